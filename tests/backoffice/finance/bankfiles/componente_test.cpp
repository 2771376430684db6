/*
 * Checks the remittance path that hands the titles to the boleto engine, from its small helpers up
 * to full runs against the test database. A plain test covers the digit split, the bank names and
 * the choice of this path; another builds the adapter directly and looks at what reached the
 * engine. The run tests seed a wallet with addCarteira, load its row with linha, call
 * GerarArquivoCarteira and then read the tables back, so they depend on the database and the
 * temporary program folder that RemessaDbTest prepares.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "backoffice/finance/bankfiles/remittance/remessa_carteira.h"
#include "backoffice/finance/bankfiles/remittance/transmissao_boleto.h"
#include "backoffice/finance/boleto/engine/boleto.h"
#include "backoffice/finance/boleto/engine/boleto_erro.h"
#include "backoffice/finance/boleto/engine/partes.h"
#include "backoffice/finance/boleto/engine/titulo.h"
#include "remessa_db_fixture.h"
#include "remessa_fixture.h"

using namespace tavil;
using namespace tavil::backoffice::bankfiles;
using namespace Qt::StringLiterals;
namespace bol = tavil::backoffice::boleto;

namespace {

class Componente : public test::RemessaDbTest
{
};

// Starts from the shared wallet fixture. With Cnab and TipoCart both on 400, the bank code is left
// to decide whether the wallet takes this path, as 021 and 341 show below.
TCarteiraRemessa carteiraComponente(const char *codBanco, const char *agencia = "1234-5")
{
    TCarteiraRemessa w = test::remessa::carteira(codBanco);
    w.Agencia = QString::fromLatin1(agencia);
    w.Cnab = u"400"_s;
    w.TipoCart = u"CNAB 400"_s;
    return w;
}

} // namespace

TEST(TransmissaoBoleto, NumberAndDigitAndBanks)
{
    // The last character is the digit and the rest the number, so 12345 gives 1234 and 5. A lone
    // character is all digit, and an empty text gives two empty parts.
    const std::tuple<const char *, const char *, const char *> casos[] = {
        {"12345", "1234", "5"}, {"5", "", "5"}, {"", "", ""}};
    for (const auto &[texto, numero, digito] : casos) {
        const TNumeroDigito d = SeparaNumeroDigito(QString::fromLatin1(texto));
        EXPECT_EQ(d.Numero, QString::fromLatin1(numero));
        EXPECT_EQ(d.Digito, QString::fromLatin1(digito));
    }
    // 341 has no name here: DescricaoBanco answers an empty text for it, and EhCaminhoComponente
    // turns it away below. For the other banks the name also serves as the folder for their files.
    const std::pair<const char *, const char *> bancos[] = {
        {"133", "CRESOL"},   {"084", "UNIPRIME"}, {"136", "UNICRED"}, {"422", "SAFRA"},
        {"097", "CREDISIS"}, {"021", "BANESTES"}, {"341", ""}};
    for (const auto &[codigo, descricao] : bancos)
        EXPECT_EQ(DescricaoBanco(QString::fromLatin1(codigo)), QString::fromLatin1(descricao));
    TCarteiraRemessa cresol = carteiraComponente("133");
    EXPECT_TRUE(EhCaminhoComponente(cresol));
    // Cnab stays on 400 here, so the refusal shows that the wallet type counts as well as the
    // bank.
    cresol.TipoCart = u"CNAB 240"_s;
    EXPECT_FALSE(EhCaminhoComponente(cresol));
    EXPECT_TRUE(EhCaminhoComponente(carteiraComponente("021")));
    EXPECT_FALSE(EhCaminhoComponente(carteiraComponente("341")));
}

// What the adapter hands the engine: the branch split (Safra keeps every digit), the payer by CNPJ when it
// has 14 digits, a write-off request before a resend, Safra's ten-digit document and its interest.
TEST_F(Componente, AdapterFillsTheEngine)
{
    struct Caso
    {
        const char *banco;
        int agencia; // Cedente().Agencia(), zero-filled by the engine to its bank's width
        const char *documento;
        double mora;
    };
    // The branch is 1234-5 in both cases. Safra gets 12345 as the number and still 5 as the digit,
    // while Cresol gets 1234 and 5. The interest of 3 reaches the engine as 4.5 for Safra; for
    // Cresol the field stays 0.
    const Caso casos[] = {{"422", 12345, "0000000123", 4.5}, {"133", 1234, "123", 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.banco);
        TCarteiraRemessa w = carteiraComponente(c.banco);
        w.Juros = test::remessa::reais("3");
        TFscTransmissaoBoleto a(conexao(), w, programa());
        EXPECT_EQ(a.Boleto().Cedente().Agencia().toInt(), c.agencia);
        EXPECT_EQ(a.Boleto().Cedente().AgenciaDigito, u"5");
        EXPECT_EQ(a.Boleto().Cedente().Conta().toInt(), 12345);
        EXPECT_EQ(a.Boleto().Cedente().ContaDigito, u"6");
        // No title has been added yet, so building the adapter must be enough to create the bank's
        // folder.
        EXPECT_TRUE(QDir(QDir(programa()).filePath(DescricaoBanco(w.CodBanco))).exists());
        TTituloRemessa t = test::remessa::titulo();
        t.Documento = u"123"_s;
        // Status 11 asks for a write-off and R for a resend. With both set the adapter has to
        // choose, and the occurrence checked below must be the write-off.
        t.IdStatus = 11;
        t.InvTransmit = u"R"_s;
        TSacadoRemessa s = test::remessa::sacado();
        s.Cnpj = u"98.765.432/0001-10"_s;
        a.AdicionaTitulo(t, s, platform::TDateTime::fromDate(QDate(2026, 12, 30)));
        const bol::TFscTitulo &b = *a.Boleto().ListadeBoletos().GetObject(0);
        EXPECT_EQ(b.Sacado.CNPJCPF, u"98765432000110");
        EXPECT_EQ(b.Sacado.Pessoa, bol::TFscPessoa::pJuridica);
        EXPECT_EQ(b.OcorrenciaOriginal.Tipo, bol::TFscTipoOcorrencia::toRemessaBaixar);
        EXPECT_EQ(b.NumeroDocumento, QString::fromLatin1(c.documento));
        EXPECT_DOUBLE_EQ(b.ValorMoraJuros, c.mora);
    }
    TCarteiraRemessa semJuros = carteiraComponente("422");
    // An unset interest must give 0 even at Safra, where 3 gave 4.5 above. The payer fixture is
    // left unchanged this time, which covers the natural person as well.
    semJuros.Juros = {};
    TFscTransmissaoBoleto a(conexao(), semJuros, programa());
    a.AdicionaTitulo(test::remessa::titulo(), test::remessa::sacado(), {});
    EXPECT_DOUBLE_EQ(a.Boleto().ListadeBoletos().GetObject(0)->ValorMoraJuros, 0);
    EXPECT_EQ(a.Boleto().ListadeBoletos().GetObject(0)->Sacado.Pessoa, bol::TFscPessoa::pFisica);
    EXPECT_EQ(PedidoComponente(test::remessa::titulo()), TPedidoComponente::Registrar);
}

// A Safra wallet and a Cresol "CNAB 400" wallet through the run: the engine's file in the bank's folder,
// the entries marked, the write-off request removed, NUM_REMESSA + 1 and the audit row with the file.
TEST_F(Componente, RunWritesTheEngineFileAndMarksEveryTitle)
{
    const std::pair<const char *, const char *> casos[] = {{"422", "SAFRA"}, {"133", "CRESOL"}};
    int n = 0;
    for (const auto &[banco, pasta] : casos) {
        SCOPED_TRACE(banco);
        // n is raised before each call, so the wallets get ids 9001 and 9002 and the titles 11 to
        // 13 and 21 to 23. The second bank runs with the first one's rows still in the tables.
        const int id = addCarteira(++n, banco, "CNAB 400", "400", "1", "1234-5");
        TLinhaCarteira l = linha(id);
        const TRemessaGerada r = GerarArquivoCarteira(conexao(), l, LeEmitenteRemessa(conexao()), opcoes());
        ASSERT_EQ(r.Resultado, TResultadoRemessa::Gerado) << r.Mensagem.toStdString();
        // The single boleto, the grouped one and the write-off request each count as a title.
        EXPECT_EQ(r.Titulos, 3);
        EXPECT_TRUE(r.Caminho.startsWith(QDir(programa()).filePath(QString::fromLatin1(pasta)) + u'/'));
        EXPECT_TRUE(QFile::exists(r.Caminho));
        // The run also stores the path in the row it was given, so l has it without being loaded
        // again.
        EXPECT_EQ(l.CaminhoNormal, r.Caminho);
        const int base = n * 10;
        // The date is the server clock's 31 December, not the station's 30 December.
        EXPECT_EQ(
            le(u"select INV_TRANSMIT || ' ' || DT_TRANSMIT from TB_CTAREC_BOLETO where ID_CTAREC = %1"_s.arg(
                base + 1)),
            u"S 2026-12-31");
        EXPECT_EQ(
            le(u"select INV_TRANSMIT from TB_CTAREC_AGRUPA_BOLETO where ID_RECAGRUPA = %1"_s.arg(base + 2)),
            u"S");
        EXPECT_EQ(le(u"select count(*) from TB_CTAREC_ADIC where ID_CTAREC = %1"_s.arg(base + 3)), u"0");
        EXPECT_EQ(le(u"select NUM_REMESSA from TB_BANCO_CARTEIRA where ID_CTA_CART = %1"_s.arg(id)), u"42");
        EXPECT_EQ(
            le(u"select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 40 and "
               "cast(DESCRICAO as varchar(300)) = '%1'"_s.arg(QString::fromLatin1(pasta) + u'=' + r.Caminho)),
            u"1");
        // A second run finds nothing because the two pending boletos are now S and the write-off
        // request is gone.
        EXPECT_EQ(GerarArquivoCarteira(conexao(), l, LeEmitenteRemessa(conexao()), opcoes()).Resultado,
                  TResultadoRemessa::NadaEncontrado);
    }
}

// The engine's refusal rolls the run back: nothing marked, no file, the number kept.
TEST_F(Componente, WalletWithoutAgencyIsRefused)
{
    const int id = addCarteira(1, "422", "CNAB 400", "400", "1", "");
    TLinhaCarteira l = linha(id);
    try {
        GerarArquivoCarteira(conexao(), l, LeEmitenteRemessa(conexao()), opcoes());
        // FAIL leaves the test at once, so the state checks below run only after a refusal.
        FAIL() << "sem recusa";
    } catch (const std::exception &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), u"Agência não informada");
    }
    // With n = 1 the titles are 11 to 13. The boleto is still N and the write-off request still
    // there, so a later run can pick them up once the branch is filled in.
    EXPECT_EQ(le("select INV_TRANSMIT from TB_CTAREC_BOLETO where ID_CTAREC = 11"), u"N");
    EXPECT_EQ(le("select count(*) from TB_CTAREC_ADIC where ID_CTAREC = 13"), u"1");
    EXPECT_EQ(le(u"select NUM_REMESSA from TB_BANCO_CARTEIRA where ID_CTA_CART = %1"_s.arg(id)), u"41");
    EXPECT_EQ(le("select count(*) from TB_FUNC_AUDITORIA_SIS"), u"0");
    // Counts files and not the folder, which may already exist when the engine refuses.
    EXPECT_TRUE(QDir(QDir(programa()).filePath(u"SAFRA"_s)).entryList(QDir::Files).isEmpty());
}
