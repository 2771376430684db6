// The NFC-e build facing the offline contingency: the decision table, the stored document of an ended
// contingency loaded as it stands, and the batch number.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fiscal/webservices/fsc_nfe.h"
#include "platform/db/query.h"
#include "pos/nfce/nfce.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

using tavil::pos::EGeracaoNFCe;
using tavil::pos::TNFCe;
using Situacao = TNFCe::TSituacaoContingencia;

namespace {

// The key's digits agree with the XML stored further down: 35 state, 2403 year and month,
// 11222333000181 CNPJ, 65 model, 001 series, 000000123 number, 9 emission type, 10203040 random
// code, 5 check digit. Change one side and the other must follow.
const QString kChave = QStringLiteral("35240311222333000181650010000001239102030405");

void executa(const QString &sql)
{
    tavil::platform::db::Query q(tavil::test::TestDatabase::instance().connection(), sql);
    q.execute();
}

// The contingency rows: one open (for every station) and/or one ended, the sale 10 linked to one of them.
void prepara(bool aberta, int ligadaA)
{
    auto &tdb = tavil::test::TestDatabase::instance();
    tavil::shared::ConexaoPrincipal = &tdb.connection();
    // Each case starts from empty tables, so a contingency or a link left by the case before
    // cannot change the decision.
    tdb.emptyTables({"TB_NFCE_NFVENDA_CONTING", "TB_NFCE_CONTING", "TB_NFE"});
    // Row 1 is written in every case and has already ended. With no link to it, as in
    // prepara(false, 0), it must leave the sale in the normal state.
    executa(
        QStringLiteral("insert into TB_NFCE_CONTING (ID_CONTING, DT_HR_ENTRADA, DT_HR_SAIDA, MOTIVO) values "
                       "(1, '2024-03-15 09:00:00', '2024-03-15 11:00:00', 'Queda da internet')"));
    if (aberta)
        executa(QStringLiteral("insert into TB_NFCE_CONTING (ID_CONTING, DT_HR_ENTRADA, MOTIVO) values "
                               "(2, '2024-03-16 08:30:00', 'SEFAZ fora do ar')"));
    // ligadaA is the ID_CONTING to link, and 0 means no link. A link to 2 goes with aberta = true,
    // since row 2 exists only then.
    if (ligadaA > 0)
        executa(QStringLiteral("insert into TB_NFCE_NFVENDA_CONTING (ID_CONTING, ID_NFVENDA) values (%1, 10)")
                    .arg(ligadaA));
    executa(QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFE, ID_NFVENDA) values (1, '%1', 10)")
                .arg(kChave));
}

} // namespace

// Four combinations give four outcomes: nothing open and no link is Normal; open and not linked is
// EmContingencia; open and linked to it is refused; ended and linked is RecarregaXML. Each block
// builds its own TNFCe, so fields filled by one case are not read by the next.
TEST(ContingenciaNFCe, TabelaDeDecisao)
{
    auto &conexao = tavil::test::TestDatabase::instance().connection();
    {
        prepara(false, 0);
        TNFCe nfce(nullptr, &conexao);
        EXPECT_EQ(nfce.VerificaContingencia(10), Situacao::Normal);
        EXPECT_EQ(nfce.iIDConting, 0);
        EXPECT_FALSE(nfce.bNotaContingencia);
    }
    {
        prepara(true, 0);
        TNFCe nfce(nullptr, &conexao);
        EXPECT_EQ(nfce.VerificaContingencia(10), Situacao::EmContingencia);
        // The open row is the one reported, not the ended row 1, and its entry time and reason
        // come along with it.
        EXPECT_EQ(nfce.iIDConting, 2);
        EXPECT_EQ(nfce.hContingencia, QDateTime(QDate(2024, 3, 16), QTime(8, 30)));
        EXPECT_EQ(nfce.sMotivoContingencia, QStringLiteral("SEFAZ fora do ar"));
    }
    {
        prepara(true, 2);
        TNFCe nfce(nullptr, &conexao);
        try {
            nfce.VerificaContingencia(10);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "sem recusa";
        } catch (const EGeracaoNFCe &e) {
            EXPECT_EQ(e.mensagem(),
                      QStringLiteral("Esta nota fiscal já foi gerada em contingência. Só é possível "
                                     "enviá-la quando retornar ao estado normal de emissão."));
        }
    }
    {
        prepara(false, 1);
        TNFCe nfce(nullptr, &conexao);
        EXPECT_EQ(nfce.VerificaContingencia(10), Situacao::RecarregaXML);
        EXPECT_TRUE(nfce.bNotaContingencia);
    }
}

// The file of the ended contingency is loaded byte for byte (also under folders of another case); without
// it the build stops with its message.
TEST(ContingenciaNFCe, XMLGuardadoCarregadoComoEsta)
{
    auto &conexao = tavil::test::TestDatabase::instance().connection();
    prepara(false, 1);
    QTemporaryDir pasta;
    // A false result from GravaParametro is the success here, hence ASSERT_FALSE.
    ASSERT_FALSE(
        tavil::shared::GravaParametro(conexao, QStringLiteral("CAMINHO_XML"), pasta.path(), {}, 0, true));
    TNFCe nfce(nullptr, &conexao);
    ASSERT_EQ(nfce.VerificaContingencia(10), Situacao::RecarregaXML);

    {
        // First the load without a file. The same nfce object is used again below, so this refusal
        // must not spoil the later load.
        tavil::fiscal::TFscNFe nfe;
        try {
            nfce.CarregaXMLContingencia(10, nfe);
            ADD_FAILURE() << "sem recusa";
        } catch (const EGeracaoNFCe &e) {
            EXPECT_EQ(
                e.mensagem(),
                QStringLiteral("Não foi possível localizar o arquivo XML referente à esta nota gerada em "
                               "contingência. Sem o arquivo, é impossível enviar a nota para a SEFAZ."));
        }
        // The refusal leaves no half-built document in the component.
        EXPECT_EQ(nfe.NotasFiscais.Count(), 0);
    }

    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
        "<infNFe versao=\"4.00\" Id=\"NFe" +
        kChave.toLatin1() +
        "\"><ide><cUF>35</cUF><cNF>10203040</cNF><natOp>VENDA</natOp><mod>65</mod><serie>1</serie>"
        "<nNF>123</nNF><dhEmi>2024-03-15T10:20:30-03:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest>"
        "<cMunFG>3550308</cMunFG><tpImp>4</tpImp><tpEmis>9</tpEmis><cDV>5</cDV><tpAmb>2</tpAmb>"
        "<finNFe>1</finNFe><indFinal>1</indFinal><indPres>1</indPres><procEmi>0</procEmi>"
        "<verProc>f-1.0.</verProc><dhCont>2024-03-15T09:00:00-03:00</dhCont>"
        "<xJust>Queda da internet no caixa</xJust></ide></infNFe></NFe>";
    // The send tests use the folder "logNFCe", while here it is "LogNFCE". On a case-sensitive
    // file system the load works only if the lookup ignores case.
    ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("LogNFCE/NFCe")));
    QFile f(pasta.path() + QStringLiteral("/LogNFCE/NFCe/") + kChave + QStringLiteral("-nfe.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml);
    // Closed before the load, so the buffered bytes are on disk when the file is read.
    f.close();

    tavil::fiscal::TFscNFe nfe;
    nfce.CarregaXMLContingencia(10, nfe);
    ASSERT_EQ(nfe.NotasFiscais.Count(), 1);
    // The whole text is compared, so parsing the document and writing it out again would fail here
    // on a mere change of spacing or attribute order.
    EXPECT_EQ(nfe.NotasFiscais.Items(0).XMLOriginal().toUtf8(), xml);
    // Date and time are taken from dhEmi as written, 2024-03-15T10:20:30-03:00, and not from the
    // current clock.
    EXPECT_EQ(nfce.dEmissao, QDate(2024, 3, 15));
    EXPECT_EQ(nfce.hEmissao, QTime(10, 20, 30));
}

// The number joins the two-digit year, the model, the series and the document number without
// padding: 25, 65, 1 and 1234 give "256511234". Month and day play no part. For the 2020 date no
// year digits are expected, so 65, 2 and 7 give "6527".
TEST(ContingenciaNFCe, NumeroDoLote)
{
    EXPECT_EQ(tavil::pos::NumeroLoteNFCe(QDate(2025, 6, 1), QStringLiteral("65"), QStringLiteral("1"), 1234),
              QStringLiteral("256511234"));
    EXPECT_EQ(tavil::pos::NumeroLoteNFCe(QDate(2020, 1, 1), QStringLiteral("65"), QStringLiteral("2"), 7),
              QStringLiteral("6527"));
}
