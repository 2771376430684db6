/*
 * Table-driven tests that resolve a web service address and a schema file from a requested
 * version, through one fiscal::TFscNFe set up afresh for each test. The version is an in/out
 * argument: the caller passes the highest one it accepts and reads back the one found, so both
 * results are checked. Address cases run through verifica, first against the built-in table and
 * then against a small table with redirections and loops. The schema test changes PathSchemas
 * midway, so its lookups in the populated folder must come before the one that expects an
 * exception.
 */
#include <gtest/gtest.h>

#include "fixture_webservices.h"

namespace tavil::testes {
namespace {

using fiscal::EFscException;
using fiscal::TfscTipoAmbiente;

// One lookup and its expected outcome. The tables fill it by position, so a reordered or inserted
// field shifts the values in each row. A row expects either success, with erro left as {}, or an
// exception, with url left as {} and versaoEsperada as 0.
struct Resolucao
{
    const char *nome;
    QString modelo;
    QString uf;
    TfscTipoAmbiente ambiente;
    QString servico;
    double versao;
    QString url; // expected address (empty when an error is expected)
    // Version the lookup must write back; compared only when the call returns normally, so the 0
    // in error rows is just a filler.
    double versaoEsperada;
    // Compared in full with the exception's text. Being empty is what marks a row as a success, so
    // an unexpected exception in such a row fails against the empty string and shows its message.
    QString erro; // expected error text
};

// gtest builds a new fixture for each test, so configuration changed in one test does not reach
// the next.
class TabelaServicosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with paths
        // built from a directory that was not created.
        ASSERT_TRUE(dir.isValid());
        nfe.Config().Dados.Arquivos.PathSchemas = kSchemasNFe;
    }
    // Taking the array by reference lets N be deduced, so rows can be added to a table without
    // keeping a count.
    template <size_t N> void verifica(const Resolucao (&casos)[N])
    {
        for (const Resolucao &c : casos) {
            // Adds the row's name to any failure below. The checks are EXPECT, not ASSERT, so one
            // bad row does not hide the rest.
            SCOPED_TRACE(c.nome);
            // The lookup overwrites its version argument, so it gets a copy; the row itself is
            // const.
            double versao = c.versao;
            QString url, servico, acao;
            // The try sits inside the loop so that an expected exception ends only its own row.
            try {
                nfe.LerServicoDeParams(c.modelo, c.uf, c.ambiente, c.servico, versao, url, servico, acao);
                // Reached only when nothing was thrown, which is a failure for a row that names an
                // error.
                EXPECT_TRUE(c.erro.isEmpty()) << "esperava erro";
                EXPECT_EQ(url, c.url);
                EXPECT_DOUBLE_EQ(versao, c.versaoEsperada);
            } catch (const EFscException &e) {
                EXPECT_EQ(e.mensagem(), c.erro);
            }
        }
    }

    // Declared before nfe, so it is destroyed after it and the directory outlives the object
    // configured with paths inside it.
    QTemporaryDir dir;
    fiscal::TFscNFe nfe;
};

TEST_F(TabelaServicosTest, BuiltInTableResolvesThroughItsRedirections)
{
    // The file is never created, so the lookups are answered by the built-in table.
    nfe.Config().Arquivos.IniServicos = dir.filePath(QStringLiteral("nao-existe.ini"));
    // The version found can be well below the one asked: SP's NFeDistribuicaoDFe is asked at 4.0
    // and comes back as 1.01, and RecepcaoEvento as 1.0. The error texts show how the section name
    // is composed: model NFe, UF XX and taProducao give NFe_XX_P.
    const Resolucao casos[] = {
        {"AC usa SVRS",
         QStringLiteral("NFe"),
         QStringLiteral("AC"),
         TfscTipoAmbiente::taProducao,
         QStringLiteral("NFeAutorizacao"),
         4.0,
         QStringLiteral("https://nfe.svrs.rs.gov.br/ws/NfeAutorizacao/NFeAutorizacao4.asmx"),
         4.0,
         {}},
        {"MA usa SVAN",
         QStringLiteral("NFe"),
         QStringLiteral("MA"),
         TfscTipoAmbiente::taHomologacao,
         QStringLiteral("NfeStatusServico"),
         4.0,
         QStringLiteral("https://hom.sefazvirtual.fazenda.gov.br/NFeStatusServico4/NFeStatusServico4.asmx"),
         4.0,
         {}},
        {"SVC-AN",
         QStringLiteral("NFe"),
         QStringLiteral("SVC-AN"),
         TfscTipoAmbiente::taProducao,
         QStringLiteral("NfeStatusServico"),
         4.0,
         QStringLiteral("https://www.sefazvirtual.fazenda.gov.br/NFeStatusServico4/NFeStatusServico4.asmx"),
         4.0,
         {}},
        {"SP distribuição vai ao AN",
         QStringLiteral("NFe"),
         QStringLiteral("SP"),
         TfscTipoAmbiente::taProducao,
         QStringLiteral("NFeDistribuicaoDFe"),
         4.0,
         QStringLiteral("https://www1.nfe.fazenda.gov.br/NFeDistribuicaoDFe/NFeDistribuicaoDFe.asmx"),
         1.01,
         {}},
        {"evento na versão 1.00",
         QStringLiteral("NFe"),
         QStringLiteral("SP"),
         TfscTipoAmbiente::taProducao,
         QStringLiteral("RecepcaoEvento"),
         4.0,
         QStringLiteral("https://nfe.fazenda.sp.gov.br/ws/nferecepcaoevento4.asmx"),
         1.0,
         {}},
        {"NFC-e de CE usa SVRS",
         QStringLiteral("NFCe"),
         QStringLiteral("CE"),
         TfscTipoAmbiente::taProducao,
         QStringLiteral("NfeStatusServico"),
         4.0,
         QStringLiteral("https://nfce.svrs.rs.gov.br/ws/NfeStatusServico/NfeStatusServico4.asmx"),
         4.0,
         {}},
        {"modelo vazio",
         QString(),
         QStringLiteral("SP"),
         TfscTipoAmbiente::taProducao,
         QStringLiteral("NfeStatusServico"),
         4.0,
         {},
         0,
         QStringLiteral("ModeloDFe não pode ser vazio")},
        {"UF vazia",
         QStringLiteral("NFe"),
         QString(),
         TfscTipoAmbiente::taProducao,
         QStringLiteral("NfeStatusServico"),
         4.0,
         {},
         0,
         QStringLiteral("UF não pode ser vazia")},
        {"seção ausente",
         QStringLiteral("NFe"),
         QStringLiteral("XX"),
         TfscTipoAmbiente::taProducao,
         QStringLiteral("NfeStatusServico"),
         4.0,
         {},
         0,
         QStringLiteral("Sessão \"NFe_XX_P\", não encontrada no arquivo \"FscNFeServicos\"")},
        {"serviço sem endereço",
         QStringLiteral("NFCe"),
         QStringLiteral("SP"),
         TfscTipoAmbiente::taProducao,
         QStringLiteral("NFeDistribuicaoDFe"),
         4.0,
         {},
         0,
         QStringLiteral("URL para o serviço \"NFeDistribuicaoDFe\" não encontrada na sessão \"NFCe_SP_P\" no "
                        "arquivo \"FscNFeServicos\"")},
    };
    verifica(casos);
}

TEST_F(TabelaServicosTest, FileTableVersionFallbackAndCircularRedirections)
{
    // AA points to itself, while BB and CC point to each other. DD has keys of its own plus a Usar
    // to EE, which ends the chain. One DD key is in lower case on purpose, to exercise the
    // comparison without case.
    usaTabela(nfe, dir.path(),
              QStringLiteral("[NFe_AA_P]\nUsar=NFe_AA_P\n"
                             "[NFe_BB_P]\nUsar=NFe_CC_P\n"
                             "[NFe_CC_P]\nUsar=NFe_BB_P\n"
                             "[NFe_DD_P]\nNfeConsultaCadastro_2.00=https://dd/"
                             "cad2\nnfeconsultacadastro_3.10=https://dd/cad31\n"
                             "NfeStatusServico_4.00=https://dd/sta\nUsar=NFe_EE_P\n"
                             "[NFe_EE_P]\nNfeInutilizacao_4.00=https://ee/inu\n"));
    // A section's own key is tried before its Usar: NfeStatusServico stops at DD, while
    // NfeInutilizacao goes on to EE. When the whole chain fails, the message names the last
    // section reached, so XConsulta asked of DD reports NFe_EE_P. In the BB loop it names
    // NFe_BB_P, where the lookup began and to which it returns.
    const Resolucao casos[] = {
        {"redireciona para si",
         QStringLiteral("NFe"),
         QStringLiteral("AA"),
         TfscTipoAmbiente::taProducao,
         QStringLiteral("NfeStatusServico"),
         4.0,
         {},
         0,
         QStringLiteral(
             "Redirecionamento circular detectado: Sessão \"NFe_AA_P\" no arquivo \"FscNFeServicos\"")},
        {"duas seções em círculo",
         QStringLiteral("NFe"),
         QStringLiteral("BB"),
         TfscTipoAmbiente::taProducao,
         QStringLiteral("NfeStatusServico"),
         4.0,
         {},
         0,
         QStringLiteral(
             "Redirecionamento circular detectado: Sessão \"NFe_BB_P\" no arquivo \"FscNFeServicos\"")},
        {"serviço ausente em toda a cadeia",
         QStringLiteral("NFe"),
         QStringLiteral("DD"),
         TfscTipoAmbiente::taProducao,
         QStringLiteral("XConsulta"),
         4.0,
         {},
         0,
         QStringLiteral("URL para o serviço \"XConsulta\" não encontrada na sessão \"NFe_EE_P\" no arquivo "
                        "\"FscNFeServicos\"")},
        {"chave própria ganha do Usar",
         QStringLiteral("NFe"),
         QStringLiteral("DD"),
         TfscTipoAmbiente::taProducao,
         QStringLiteral("NfeStatusServico"),
         4.0,
         QStringLiteral("https://dd/sta"),
         4.0,
         {}},
        {"o que falta vem do Usar",
         QStringLiteral("NFe"),
         QStringLiteral("DD"),
         TfscTipoAmbiente::taProducao,
         QStringLiteral("NfeInutilizacao"),
         4.0,
         QStringLiteral("https://ee/inu"),
         4.0,
         {}},
    };
    verifica(casos);
    // Single-section lookup: the highest version not above the one asked, keys compared without case.
    double versao = 4.0;
    QString url;
    // DD offers 2.00 and 3.10; with a limit of 4.0 both qualify and 3.10 wins.
    nfe.LerServicoChaveDeParams(QStringLiteral("NFe_DD_P"), QStringLiteral("NfeConsultaCadastro"), versao,
                                url);
    EXPECT_EQ(url, QStringLiteral("https://dd/cad31"));
    EXPECT_DOUBLE_EQ(versao, 3.10);
    // Must be set again, since the previous call left 3.10 here. With a limit of 3.0, 3.10 is too
    // high and 2.00 is chosen.
    versao = 3.0;
    nfe.LerServicoChaveDeParams(QStringLiteral("NFe_DD_P"), QStringLiteral("NfeConsultaCadastro"), versao,
                                url);
    EXPECT_EQ(url, QStringLiteral("https://dd/cad2"));
    EXPECT_DOUBLE_EQ(versao, 2.0);
}

TEST_F(TabelaServicosTest, SchemaFinderOverThePublishedPackage)
{
    struct Caso
    {
        QString nome;
        double versao;
        QString arquivo;
        double versaoEsperada;
    };
    // The same rule applied to file names: 4.01 falls back to v4.00 and 3.50 to v3.10. With
    // nothing at or below the limit, as for consStatServ at 2.0, or with an unknown name, the
    // result is an empty string and the version becomes 0, without an exception.
    const Caso casos[] = {
        {QStringLiteral("consStatServ"), 4.0, QStringLiteral("consStatServ_v4.00.xsd"), 4.0},
        {QStringLiteral("consStatServ"), 4.01, QStringLiteral("consStatServ_v4.00.xsd"), 4.0},
        {QStringLiteral("consStatServ"), 3.50, QStringLiteral("consStatServ_v3.10.xsd"), 3.10},
        {QStringLiteral("consStatServ"), 2.0, QString(), 0},
        {QStringLiteral("nfe"), 4.0, QStringLiteral("nfe_v4.00.xsd"), 4.0},
        {QStringLiteral("naoExiste"), 4.0, QString(), 0},
    };
    for (const Caso &c : casos) {
        double v = c.versao;
        const QString r = nfe.LocalizarSchema(c.nome, v);
        // The folder prefix belongs only to the second branch of the conditional, so a missing
        // schema is expected as an empty string and not as a bare folder path.
        EXPECT_EQ(r, c.arquivo.isEmpty() ? QString() : kSchemasNFe + QLatin1Char('/') + c.arquivo)
            << c.nome.toStdString() << " " << c.versao;
        EXPECT_DOUBLE_EQ(v, c.versaoEsperada) << c.nome.toStdString() << " " << c.versao;
    }
    // Starting from the layout value instead of a name must lead to the same file as the first row
    // above.
    EXPECT_EQ(nfe.GerarNomeArqSchema(fiscal::TLayOut::LayNfeStatusServico, 4.0),
              kSchemasNFe + QStringLiteral("/consStatServ_v4.00.xsd"));

    // This test puts nothing in the temporary directory, so the folder holds no schema at all.
    // That case throws, unlike a name missing from a populated folder.
    nfe.Config().Dados.Arquivos.PathSchemas = dir.path();
    double v = 4.0;
    try {
        nfe.LocalizarSchema(QStringLiteral("consStatServ"), v);
        // Without this, a call that returned normally would let the test pass, because the only
        // check is in the catch.
        FAIL() << "sem erro";
    } catch (const EFscException &e) {
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral("Nenhum arquivo de Schema encontrado na pasta: \r\n") + dir.path() +
                      QLatin1Char('/') +
                      QStringLiteral(
                          "\r\nPara instalar os pacotes de schemas NF-e, NFC-e e CT-e, execute: tavil-setup "
                          "PASTA_DE_DADOS --schemas PASTA_DOS_PACOTES (\"make run\" já o faz)."));
    }
}

} // namespace
} // namespace tavil::testes
