// The remittance run of a wallet of the bank added by its file alone (bancos/999_banco_teste.cpp): the file
// written in the bank's own folder under its own name, every title marked, the number advanced and the
// audit rows, as for the program's banks.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "backoffice/finance/bankfiles/remittance/remessa_carteira.h"
#include "remessa_db_fixture.h"

namespace tavil::test {

using namespace backoffice::bankfiles;
using namespace Qt::StringLiterals;

namespace {

class RemessaBancoNovo : public RemessaDbTest
{
};

} // namespace

TEST_F(RemessaBancoNovo, ItsWalletsRunWritesItsFileAndMarksItsTitles)
{
    const int id = addCarteira(1, "999", "1", "240", "1");
    TLinhaCarteira l = linha(id);
    EXPECT_EQ(l.QtdBoletos, 2);
    EXPECT_EQ(l.QtdBaixar, 1);
    const TRemessaGerada r = GerarArquivoCarteira(conexao(), l, LeEmitenteRemessa(conexao()), opcoes());
    ASSERT_EQ(r.Resultado, TResultadoRemessa::Gerado) << r.Mensagem.toStdString();
    const QString esperado = QDir(programa()).filePath(u"TESTE/311226.TXT"_s);
    EXPECT_EQ(r.Caminho, esperado);
    EXPECT_EQ(r.Titulos, 3);

    QFile f(esperado);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList linhas;
    for (const QByteArray &b : f.readAll().split('\n'))
        if (!b.isEmpty())
            linhas << QString::fromLatin1(b.chopped(1));
    ASSERT_GE(linhas.size(), 8);
    for (const QString &x : linhas) {
        EXPECT_EQ(x.size(), 240);
        EXPECT_EQ(x.left(3), u"999"_s);
    }
    EXPECT_EQ(linhas[0].mid(102, 30).trimmed(), u"BANCO TESTE"_s);
    EXPECT_EQ(linhas[0].mid(157, 6), u"000042"_s);
    QStringList movimentos;
    for (const QString &x : linhas)
        if (x.mid(13, 1) == u"P")
            movimentos << x.mid(15, 2);
    EXPECT_EQ(movimentos.join(u' '), u"01 01 02"_s);

    EXPECT_EQ(le(u"select NUM_REMESSA from TB_BANCO_CARTEIRA where ID_CTA_CART = %1"_s.arg(id)), u"42"_s);
    EXPECT_EQ(le(u"select INV_TRANSMIT from TB_CTAREC_BOLETO where ID_CTAREC = 11"_s), u"S"_s);
    EXPECT_EQ(le(u"select count(*) from TB_CTAREC_ADIC where ID_CTAREC = 13"_s), u"0"_s);
    // the profile's second audit row (the path alone) beside the wallet's
    EXPECT_EQ(
        le(u"select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 40 and DESCRICAO containing '%1'"_s
               .arg(esperado)),
        u"2"_s);
    EXPECT_EQ(GerarArquivoCarteira(conexao(), l, LeEmitenteRemessa(conexao()), opcoes()).Resultado,
              TResultadoRemessa::NadaEncontrado);
}

} // namespace tavil::test
