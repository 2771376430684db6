// The station settings the sale screen gathers at start-up: the station files, the created parameters, the
// certificate-number and layout-version migrations.
#include <gtest/gtest.h>

#include <QDir>

#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/emitente.h"
#include "pos/station/station_settings.h"
#include "shared/routines/text/numbers.h"
#include "station_fixture.h"

namespace {

using namespace tavil;
using namespace tavil::pos;
using namespace estacao_teste;

// Its digits alone, 12345678000195, form part of the company file's name and of the certificate
// keys used below.
constexpr const char *kCNPJ = "12.345.678/0001-95";

// The column is pasted into the SQL, which lets callers pass an expression such as
// coalesce(CONTEUDO, ''); pass literals only. The key is bound as a value. Only rows with
// ID_FUNCIONARIO 0 are seen.
QString linha(const QString &chave, const char *coluna)
{
    db::Query q(conexao(), QStringLiteral("select %1 from TB_PARAMETRO where INFORMACAO = :I and "
                                          "ID_FUNCIONARIO = 0")
                               .arg(QString::fromLatin1(coluna)));
    q.param(QStringLiteral("I")).setString(chave);
    q.open();
    return q.eof() ? QStringLiteral("<sem linha>") : q.field(0).asString();
}

// Runs the start-up load against a clean folder and clean tables. A test writes its files and
// parameters first, then calls carrega and examines the returned settings, the static TCFeDados
// fields, the parameter rows and the files the load has rewritten.
class ConfiguracoesEstacao : public ::testing::Test
{
protected:
    // TEmitente and TCFeDados are static and keep their values between tests in one process, so
    // they are cleared along with the files and tables.
    void SetUp() override
    {
        PastaLocalTeste::pasta();
        PastaLocalTeste::limpa();
        test::TestDatabase::instance().emptyTables({"TB_EMITENTE", "TB_PARAMETRO"});
        TEmitente::Limpar();
        TCFeDados::Limpar();
    }
    // The row must exist before TEmitente reads it, and the settings are loaded last. Each call
    // inserts company 1 again, so a test that loads twice empties TB_EMITENTE in between.
    void carrega(const QString &uf, TConfiguracoesEstacao &cfg)
    {
        empresaTeste(uf, QString::fromLatin1(kCNPJ));
        TEmitente::Carregar(&conexao());
        CarregaConfiguracoesEstacao(conexao(), cfg);
    }
    static QString geral() { return PastaLocalTeste::pasta() + QStringLiteral("tavilcfe.ini"); }
    static QString daEmpresa()
    {
        return PastaLocalTeste::pasta() + QStringLiteral("tavilcfe_12345678000195.ini");
    }
};

TEST_F(ConfiguracoesEstacao, SemArquivoDaEmpresaAsChavesVaoParaOGeral)
{
    TConfiguracoesEstacao cfg;
    carrega(QStringLiteral("SP"), cfg);
    EXPECT_EQ(cfg.sArquivoIni, geral());
    EXPECT_EQ(cfg.sArquivoIniEmpresa, geral());
    EXPECT_FALSE(QFile::exists(daEmpresa()));
    const QByteArray texto = le(geral());
    // MINIIMPRESSORA written empty, SAT/LOCAL absent written "S", TIPOCFE written "NFCE".
    for (const char *esperado : {"MINIIMPRESSORA=S", "LOCAL=S", "TIPOCFE=NFCE"})
        EXPECT_TRUE(texto.contains(esperado)) << esperado << "\n" << texto.toStdString();
    EXPECT_TRUE(TCFeDados::bSatLocal);

    // With the company's file, the company's keys are there.
    PastaLocalTeste::limpa();
    escreve(daEmpresa(), "[SAT]\r\nLOCAL=N\r\nSERVERIP=10.0.0.5\r\nSERVERPORTA=7000\r\n");
    // Only the company is emptied; the parameters created by the first load stay, as they would at
    // a second start.
    test::TestDatabase::instance().emptyTables({"TB_EMITENTE"});
    carrega(QStringLiteral("SP"), cfg);
    EXPECT_EQ(cfg.sArquivoIniEmpresa, daEmpresa());
    EXPECT_FALSE(TCFeDados::bSatLocal);
    EXPECT_EQ(TCFeDados::sSatServidorIP, "10.0.0.5");
    EXPECT_EQ(TCFeDados::sSatServidorPorta, "7000");
    EXPECT_TRUE(le(daEmpresa()).contains("TIPOCFE=NFCE"));
    // The general file that received TIPOCFE in the first load was removed above, so finding the
    // key there now would mean it was written to the wrong file.
    EXPECT_FALSE(le(geral()).contains("TIPOCFE"));
}

TEST_F(ConfiguracoesEstacao, ParametrosCriadosComPadraoEDescricao)
{
    parametro(QStringLiteral("NFCE_AMBIENTE"), QStringLiteral("2"));
    TConfiguracoesEstacao cfg;
    carrega(QStringLiteral("SC"), cfg);
    EXPECT_EQ(cfg.sAmbienteNFCe, "2"); // a stored value stays
    EXPECT_EQ(linha(QStringLiteral("NFCE_AMBIENTE"), "CONTEUDO"), "2");
    // Walks the program's own list, so a parameter added to it is checked without touching this
    // test. NFCE_AMBIENTE is skipped because it was preset to "2".
    for (const TParametroCriado &p : ParametrosCriadosCFe()) {
        const QString chave = QString::fromLatin1(p.chave);
        if (chave == QLatin1String("NFCE_AMBIENTE"))
            continue;
        EXPECT_EQ(linha(chave, "coalesce(CONTEUDO, '')"), QString::fromUtf8(p.padrao)) << p.chave;
        // The description is compared only when the list gives one and the default is not empty;
        // the second condition looks at the default's first character.
        if (p.descricao && *p.padrao) {
            EXPECT_EQ(linha(chave, "DESCRICAO"), QString::fromUtf8(p.descricao)) << p.chave;
        }
    }
    EXPECT_EQ(cfg.sTipoPesquisaProduto, "CONTENDO");
    EXPECT_EQ(cfg.sImportarServicos, "S");
    EXPECT_TRUE(cfg.bOcultaTrocoSimples);
    EXPECT_TRUE(cfg.bImprimir_NFCe);

    // A value a user emptied is written again at the next start.
    parametro(QStringLiteral("NFCE_IMPRESSAO_REDUZIDA"), QString());
    parametro(QStringLiteral("TIPO_PESQUISA_FISCAL"), QString());
    test::TestDatabase::instance().emptyTables({"TB_EMITENTE"});
    carrega(QStringLiteral("SC"), cfg);
    EXPECT_EQ(linha(QStringLiteral("NFCE_IMPRESSAO_REDUZIDA"), "CONTEUDO"), "S");
    EXPECT_EQ(cfg.sTipoPesquisaProduto, "CONTENDO");
}

TEST_F(ConfiguracoesEstacao, CasasDecimaisEChavesDaEstacao)
{
    struct Caso
    {
        const char *preco, *qtde;
        int casasPreco, casasQtde;
    };
    // Zero, a non-number and an empty text all give 2 decimal places, while "3" and "4" are kept.
    for (const Caso &c : {Caso{"0", "abc", 2, 2}, Caso{"3", "4", 3, 4}, Caso{"", "", 2, 2}}) {
        // The framework runs SetUp once per test, not per case, so it is called by hand; otherwise
        // the company insert and the parameters would meet those of the previous case.
        SetUp();
        parametro(QStringLiteral("CASAS_DEC_PRECO"), QString::fromLatin1(c.preco));
        parametro(QStringLiteral("CASAS_DEC_QTDE"), QString::fromLatin1(c.qtde));
        escreve(geral(), "[CAIXA]\r\nQTD=S\r\nBALANCA=1\r\nIGNORAF2=N\r\nSOLICITAVENDEDOR=S\r\n"
                         "LogoEmpresa=logo.png\r\n[NFCE]\r\nMINIIMPRESSORA=N\r\n");
        TConfiguracoesEstacao cfg;
        carrega(QStringLiteral("SC"), cfg);
        EXPECT_EQ(cfg.iCasasDecPreco, c.casasPreco) << c.preco;
        EXPECT_EQ(cfg.iCasasDecQtde, c.casasQtde) << c.qtde;
        // The load also sets the shared price format, which must agree with the decimals in cfg.
        EXPECT_EQ(shared::CasasDecimaisFormato(shared::sFormatoPreco), c.casasPreco);
        EXPECT_TRUE(cfg.bSolicitaQtd);
        // Both "S" and "1" switch a key on. The photo setting, with no key written for it here,
        // comes out off.
        EXPECT_TRUE(cfg.bBalanca);
        EXPECT_FALSE(cfg.bIgnoraF2);
        EXPECT_FALSE(cfg.bFotoProduto);
        EXPECT_TRUE(cfg.bSolicitaVendedor);
        // An existing "N" is kept; the "S" seen in the first test is only filled in where the key
        // has no value.
        EXPECT_TRUE(le(geral()).contains("MINIIMPRESSORA=N"));
        // A bare logo name is resolved against the program's folder, not the station's local
        // folder.
        EXPECT_EQ(cfg.sCaminhoLogoEmpresa,
                  QDir(platform::programFolder()).filePath(QStringLiteral("logo.png")));
    }
}

TEST_F(ConfiguracoesEstacao, NumeroDoCertificadoVaiParaOParametro)
{
    const QString parametroCert = QStringLiteral("NUMCERTIFICADO12345678000195");
    // The oldest place (NUMSERIECERTIFICADO) and the company's key of the station file.
    escreve(geral(), "[NFCE]\r\nNUMSERIECERTIFICADO=5A01\r\n");
    TConfiguracoesEstacao cfg;
    carrega(QStringLiteral("SC"), cfg);
    EXPECT_EQ(linha(parametroCert, "CONTEUDO"), "5A01");
    EXPECT_EQ(TCFeDados::sNumCertificado, "5A01");
    const QByteArray texto = le(geral());
    // The keys stay in the file but are emptied once the number is in the parameter. The line end
    // in the pattern proves the value is gone, and the two patterns can't match each other's line.
    EXPECT_TRUE(texto.contains("NUMSERIECERTIFICADO=\r\n")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("NUMSERIECERTIFICADO12345678000195=\r\n")) << texto.toStdString();

    // A newer number in the company's key replaces the parameter's.
    escreve(geral(), "[NFCE]\r\nNUMSERIECERTIFICADO12345678000195=7B02\r\n");
    test::TestDatabase::instance().emptyTables({"TB_EMITENTE"});
    carrega(QStringLiteral("SC"), cfg);
    // The parameter still held 5A01 from the first load, so 7B02 shows that a number in the file
    // wins over the stored one.
    EXPECT_EQ(linha(parametroCert, "CONTEUDO"), "7B02");
    EXPECT_EQ(TCFeDados::sNumCertificado, "7B02");

    // Nothing in the file: the parameter stays.
    PastaLocalTeste::limpa();
    test::TestDatabase::instance().emptyTables({"TB_EMITENTE"});
    carrega(QStringLiteral("SC"), cfg);
    EXPECT_EQ(TCFeDados::sNumCertificado, "7B02");
}

TEST_F(ConfiguracoesEstacao, VersaoDoLayoutDaNFCe)
{
    struct Caso
    {
        const char *nfe, *nfce, *data;
        QDate hoje;
        const char *depois;
    };
    // Today's date is passed in, so the result doesn't depend on the clock. The texts are
    // day/month/year: "10/03/2025" is this very day and already switches the version, "11/03/2025"
    // does not yet.
    const QDate dia(2025, 3, 10);
    const Caso casos[] = {
        {"", "3.10", "", dia, "3.10"},           // no change date: unchanged
        {"4.00", "", "", dia, "4.00"},           // NFE-VERSAO copied
        {"", "", "10/03/2025", dia, "4.00"},     // empty with a change date
        {"", "3.10", "11/03/2025", dia, "3.10"}, // date still ahead
        {"", "3.10", "10/03/2025", dia, "4.00"}, // on the date
        {"", "3.10", "01/01/2025", dia, "4.00"}, // after it
        {"", "3.10", "31/02/2025", dia, "3.10"}, // not a date: logged, unchanged
    };
    for (const Caso &c : casos) {
        // Emptying the parameters is enough between cases: the function is given only the
        // connection and the date, and no company or station file is set up.
        test::TestDatabase::instance().emptyTables({"TB_PARAMETRO"});
        parametro(QStringLiteral("NFE-VERSAO"), QString::fromLatin1(c.nfe));
        parametro(QStringLiteral("NFCE_VERSAO"), QString::fromLatin1(c.nfce));
        parametro(QStringLiteral("NFCE-DT_MUDAR_VERSAO"), QString::fromLatin1(c.data));
        AplicaVersaoLayoutNFCe(conexao(), c.hoje);
        EXPECT_EQ(linha(QStringLiteral("NFCE_VERSAO"), "coalesce(CONTEUDO, '')"), c.depois)
            << c.nfe << "|" << c.nfce << "|" << c.data;
    }
}

} // namespace
