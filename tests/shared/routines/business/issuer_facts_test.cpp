/*
 * Tests the answers the program gives about the issuing company, its documents, series, products
 * and registry addresses. Each IssuerFacts test starts from emptied tables, inserts the rows it
 * needs through executa and checks how the answers change with them. The fixture sets
 * ConexaoPrincipal, because many calls pass a null connection or none at all. The flag behind
 * DocumentosGRAtivos outlives the rows, so it is reset on both sides of a test. The last test
 * works on plain text and needs no database.
 */
#include "shared/routines/business/issuer_facts.h"

#include "platform/core/program_folder.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/parameters/stock_write_off.h"

#include "support/test_database.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace tavil::shared;
using tavil::platform::db::Connection;

namespace {

Connection &conexao()
{
    return tavil::test::TestDatabase::instance().connection();
}

void executa(const QString &sql)
{
    conexao().executeImmediate(sql);
}

class IssuerFacts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ConexaoPrincipal = &conexao();
        tavil::test::TestDatabase::instance().emptyTables(
            {"TB_PARAMETRO", "TB_EMITENTE", "TB_CIDADE_SIS", "TB_NFVENDA", "TB_NFCOMPRA", "TB_GR_CONVERTIDO",
             "TB_NFVENDA_GEN_ID", "TB_NAT_OPERACAO", "TB_ESTOQUE", "TB_NFC_ITEM", "TB_NFV_ITEM",
             "TB_CUPOM_ITEM", "TB_PED_VENDA_ITEM", "TB_OS_ITEM", "TB_PREVENDA_ITEM"});
        // The flag lives in the process and not in the database, so emptying the tables does not
        // reset it. A test that found a GR document would otherwise leave it on for the next.
        DefineDocumentosGRAtivos(false);
    }
    void TearDown() override
    {
        ConexaoPrincipal = nullptr;
        DefineDocumentosGRAtivos(false);
    }

    // The state is reached through the city, so tests change it later by updating TB_CIDADE_SIS.
    // Both rows have the fixed number 1, so call this once per test. The CNPJ is stored with
    // blanks around it, which CnpjEmitente must trim. An apostrophe in an argument would break the
    // SQL.
    static void emitente(const char *uf, const char *nome, const char *fantasia)
    {
        executa(
            QStringLiteral("insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (1, 'CIDADE', '%1')")
                .arg(QLatin1String(uf)));
        executa(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, CNPJ, NOME, NOME_FANTA, ID_CIDADE) "
                               "values (1, ' 11222333000181 ', '%1', '%2', 1)")
                    .arg(QLatin1String(nome), QLatin1String(fantasia)));
    }
};

} // namespace

TEST_F(IssuerFacts, EmptyDatabase)
{
    EXPECT_EQ(UfEmitente(&conexao()), QString());
    EXPECT_EQ(NomeEmitente(nullptr, true), QString());
    EXPECT_EQ(CnpjEmitente(nullptr), QString());
    // Without a company the state is unknown, and an unknown state counts as allowed.
    EXPECT_TRUE(UFPermiteNotaFormulario());
    EXPECT_FALSE(ExisteNFCeEmitidaSC());
    EXPECT_FALSE(ExisteDocumentoGR(nullptr));
    EXPECT_FALSE(DocumentosGRAtivos());
    EXPECT_FALSE(ExisteVendaModelo77(nullptr));
    EXPECT_EQ(UltimaNaturezaOperacao(QStringLiteral("NFVENDA")), QString());
    EXPECT_FALSE(ProdutoNaoEhServico(1));
    EXPECT_FALSE(ProdutoTemMovimentos(1));
}

TEST_F(IssuerFacts, Company)
{
    emitente("SC", " LOJA LTDA ", "  ");
    EXPECT_EQ(UfEmitente(nullptr), QStringLiteral("SC"));
    // The trade name is two blanks, which counts as empty. With false the answer is then empty;
    // with true it falls back to the company name, trimmed. Once the trade name is filled in
    // below, true returns that instead.
    EXPECT_EQ(NomeEmitente(nullptr, false), QString());
    EXPECT_EQ(NomeEmitente(nullptr, true), QStringLiteral("LOJA LTDA"));
    EXPECT_EQ(CnpjEmitente(nullptr), QStringLiteral("11222333000181"));
    EXPECT_FALSE(UFPermiteNotaFormulario());
    EXPECT_FALSE(ExisteNFCeEmitidaSC());
    executa(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_MODELO, STATUS) values (1, '65', 'C')"));
    EXPECT_FALSE(ExisteNFCeEmitidaSC());
    executa(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_MODELO, STATUS) values (2, '65', 'E')"));
    EXPECT_TRUE(ExisteNFCeEmitidaSC());
    executa(QStringLiteral("update TB_EMITENTE set NOME_FANTA = 'LOJA'"));
    EXPECT_EQ(NomeEmitente(nullptr, true), QStringLiteral("LOJA"));
    executa(QStringLiteral("update TB_CIDADE_SIS set SIGLA_UF = 'PR'"));
    EXPECT_TRUE(UFPermiteNotaFormulario());
    // The model 65 sale with status E is still stored, so it is the move from SC to PR that turns
    // the answer to false.
    EXPECT_FALSE(ExisteNFCeEmitidaSC());
    for (const char *uf : {"AL", "MS"}) {
        executa(QStringLiteral("update TB_CIDADE_SIS set SIGLA_UF = '%1'").arg(QLatin1String(uf)));
        EXPECT_FALSE(UFPermiteNotaFormulario()) << uf;
    }
}

TEST_F(IssuerFacts, Documents)
{
    // This row is enough by itself: no sale with number 5 exists at this point.
    executa(QStringLiteral("insert into TB_GR_CONVERTIDO (ID_NFVENDA) values (5)"));
    EXPECT_TRUE(ExisteDocumentoGR(nullptr));
    EXPECT_TRUE(DocumentosGRAtivos());
    executa(QStringLiteral("delete from TB_GR_CONVERTIDO"));
    EXPECT_FALSE(ExisteDocumentoGR(nullptr));
    EXPECT_TRUE(DocumentosGRAtivos()); // never cleared by the check
    executa(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_MODELO) values (1, 'GR')"));
    EXPECT_TRUE(ExisteDocumentoGR(&conexao()));
    EXPECT_FALSE(ExisteVendaModelo77(nullptr));
    executa(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_MODELO) values (2, '77')"));
    EXPECT_TRUE(ExisteVendaModelo77(nullptr));
}

TEST_F(IssuerFacts, ActiveSeries)
{
    struct Caso
    {
        const char *nome;
        const char *serie;
        const char *modelo;
        bool producao;
        bool homologacao;
    };
    // Series 1 is active for both model 55 and model 65, so the case "outro modelo" is refused for
    // its model and not for lack of an active row.
    executa(QStringLiteral(
        "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS) values ('1', '55', 'A')"));
    executa(QStringLiteral(
        "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS) values ('2', '55', 'I')"));
    executa(QStringLiteral(
        "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS) values ('1', '65', 'A')"));
    // With environment 1, an empty series and model pass although no row has an empty series,
    // while an inactive series, an absent one and model 65 fail. With environment 2 all five cases
    // pass, whatever the rows say.
    const Caso casos[] = {
        {"modelo padrão", "", "", true, true},     {"série ativa", "1", "55", true, true},
        {"série inativa", "2", "55", false, true}, {"outro modelo", "1", "65", false, true},
        {"série ausente", "9", "", false, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        GravaParametro(conexao(), QStringLiteral("NFE-AMBIENTE"), QStringLiteral("1"), QString());
        EXPECT_EQ(ExisteSerieNFeAtiva(QString::fromLatin1(caso.serie), QString::fromLatin1(caso.modelo)),
                  caso.producao);
        GravaParametro(conexao(), QStringLiteral("NFE-AMBIENTE"), QStringLiteral("2"), QString());
        EXPECT_EQ(ExisteSerieNFeAtiva(QString::fromLatin1(caso.serie), QString::fromLatin1(caso.modelo)),
                  caso.homologacao);
    }
}

TEST_F(IssuerFacts, LastNatureAndProducerFlag)
{
    executa(QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO) values (0, 'NENHUMA')"));
    executa(QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO) values (1, 'VENDA')"));
    executa(QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO) values (2, 'DEVOLUCAO')"));
    // UltimaNaturezaOperacao passes over sale 3, whose nature is 0, and sale 2, whose ENT_SAI is
    // 0, and arrives at sale 1 and VENDA. UltimoProdRev takes sale 3 in spite of its nature and
    // returns X.
    executa(QStringLiteral(
        "insert into TB_NFVENDA (ID_NFVENDA, ENT_SAI, ID_NATOPE, PROD_REV) values (1, 1, 1, 'P')"));
    executa(QStringLiteral(
        "insert into TB_NFVENDA (ID_NFVENDA, ENT_SAI, ID_NATOPE, PROD_REV) values (2, 0, 2, 'R')"));
    executa(QStringLiteral(
        "insert into TB_NFVENDA (ID_NFVENDA, ENT_SAI, ID_NATOPE, PROD_REV) values (3, 1, 0, 'X')"));
    executa(QStringLiteral("insert into TB_NFCOMPRA (ID_NFCOMPRA, ID_NATOPE, PROD_REV) values (1, 2, 'R')"));
    EXPECT_EQ(UltimaNaturezaOperacao(QStringLiteral("NFVENDA")), QStringLiteral("VENDA"));
    EXPECT_EQ(UltimaNaturezaOperacao(QStringLiteral("NFCOMPRA")), QStringLiteral("DEVOLUCAO"));
    EXPECT_EQ(UltimaNaturezaOperacao(QStringLiteral("NFVENDA TNV; --")), QString());
    EXPECT_EQ(UltimoProdRev(QStringLiteral("NFVENDA")), QStringLiteral("X"));
    EXPECT_EQ(UltimoProdRev(QStringLiteral("NFCOMPRA")), QStringLiteral("R"));
    EXPECT_EQ(UltimoProdRev(QStringLiteral("CLIENTE")), QString());
}

TEST_F(IssuerFacts, ProductQuestions)
{
    // Of the types used here, 9 is treated as a service. A null type counts as not a service,
    // which a plain SQL comparison would miss, because null <> 9 is not true.
    executa(QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, ID_TIPOITEM) values (1, 0)"));
    executa(QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, ID_TIPOITEM) values (2, 9)"));
    executa(QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, ID_TIPOITEM) values (3, null)"));
    EXPECT_TRUE(ProdutoNaoEhServico(1));
    EXPECT_FALSE(ProdutoNaoEhServico(2));
    EXPECT_TRUE(ProdutoNaoEhServico(3));

    // Each number from 11 to 16 occurs in exactly one item table, so a table left out of the check
    // makes one number fail, and the message names it. TB_CUPOM_ITEM and TB_PREVENDA_ITEM call the
    // column ID_IDENTIF. No TB_ESTOQUE row has these numbers, so the item tables alone decide.
    const char *const itens[] = {
        "insert into TB_NFC_ITEM (ID_NFCITEM, ID_IDENTIFICADOR) values (1, 11)",
        "insert into TB_NFV_ITEM (ID_NFVITEM, ID_IDENTIFICADOR) values (1, 12)",
        "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_IDENTIF) values (1, 13)",
        "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_IDENTIFICADOR) values (1, 14)",
        "insert into TB_OS_ITEM (ID_ITEMOS, ID_IDENTIFICADOR) values (1, 15)",
        "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_IDENTIF) values (1, 16)",
    };
    for (const char *sql : itens)
        executa(QString::fromLatin1(sql));
    for (int id = 11; id <= 16; ++id)
        EXPECT_TRUE(ProdutoTemMovimentos(id)) << id;
    EXPECT_FALSE(ProdutoTemMovimentos(17));
}

TEST_F(IssuerFacts, RegistryAddresses)
{
    QTemporaryDir programa;
    tavil::platform::setProgramFolder(programa.path());
    QFile ini(programa.filePath(QStringLiteral("tavil.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[CONSULTA_CADASTRO]\nSP=https://sp.example/\nNACIONAL=https://nacional.example/\n"
              "CNPJ=https://cnpj.example/\n");
    ini.close();
    EXPECT_EQ(UrlConsultaCadastroUF(QStringLiteral("SP")), QStringLiteral("https://sp.example/"));
    // The state is matched with its case, so sp is handled like the unknown XX and gets the
    // NACIONAL address. An empty state gets the CNPJ address.
    EXPECT_EQ(UrlConsultaCadastroUF(QStringLiteral("sp")), QStringLiteral("https://nacional.example/"));
    EXPECT_EQ(UrlConsultaCadastroUF(QStringLiteral("XX")), QStringLiteral("https://nacional.example/"));
    EXPECT_EQ(UrlConsultaCadastroUF(QString()), QStringLiteral("https://cnpj.example/"));
    // A state without its own setting takes the shipped value.
    EXPECT_EQ(UrlConsultaCadastroUF(QStringLiteral("RJ")), QStringLiteral("http://www.sintegra.gov.br/"));
    // The fixture does not touch the program folder, so the test resets it here, before programa
    // deletes the directory.
    tavil::platform::setProgramFolder(QString());
}

// The company's Simples Nacional option as the company form stores it, and the rule the items' tax situation
// follows (a CSOSN only with the option and the regime code "1").
TEST_F(IssuerFacts, SimplesNacionalOption)
{
    // Two kinds of missing answer are kept apart: no company row gives SemEmpresa, and a company
    // with SIMPLES not filled in gives NaoInformada. Neither counts as opting in.
    EXPECT_EQ(OpcaoSimplesEmitente(conexao()), TOpcaoSimples::SemEmpresa);
    EXPECT_FALSE(EmitenteOptanteSimples(conexao()));
    emitente("SP", "LOJA LTDA", "LOJA");
    EXPECT_EQ(OpcaoSimplesEmitente(conexao()), TOpcaoSimples::NaoInformada);
    EXPECT_FALSE(EmitenteOptanteSimples(conexao()));
    executa(QStringLiteral("update TB_EMITENTE set SIMPLES = 'S'"));
    EXPECT_EQ(OpcaoSimplesEmitente(conexao()), TOpcaoSimples::Optante);
    EXPECT_TRUE(EmitenteOptanteSimples(conexao()));
    executa(QStringLiteral("update TB_EMITENTE set SIMPLES = 'N'"));
    {
        tavil::platform::db::Transaction t(conexao(),
                                           tavil::platform::db::TransactionOptions::readOnlyCommitted());
        EXPECT_EQ(OpcaoSimplesEmitente(conexao(), &t), TOpcaoSimples::NaoOptante);
        EXPECT_FALSE(EmitenteOptanteSimples(conexao(), &t));
    }
}

TEST(OpcaoSimplesTexto, OptionAndRegimeCode)
{
    // Blanks around the option and the regime code are ignored, and a small s or n counts like the
    // capital. X is treated like an empty option. S with code 2, 3 or none still gives Optante,
    // but peloSimples needs S and code 1 together.
    const struct
    {
        const char *simples, *crt;
        TOpcaoSimples opcao;
        bool peloSimples;
    } casos[] = {
        {"S", "1", TOpcaoSimples::Optante, true},      {" S ", " 1 ", TOpcaoSimples::Optante, true},
        {"S", "2", TOpcaoSimples::Optante, false},     {"S", "3", TOpcaoSimples::Optante, false},
        {"S", "", TOpcaoSimples::Optante, false},      {"N", "1", TOpcaoSimples::NaoOptante, false},
        {"", "1", TOpcaoSimples::NaoInformada, false}, {"X", "1", TOpcaoSimples::NaoInformada, false},
        {"s", "1", TOpcaoSimples::Optante, true},      {"n", "1", TOpcaoSimples::NaoOptante, false}};
    for (const auto &c : casos) {
        const TOpcaoSimples opcao = OpcaoSimples(QString::fromLatin1(c.simples));
        EXPECT_EQ(opcao, c.opcao) << c.simples;
        EXPECT_EQ(TributacaoPeloSimples(opcao, QString::fromLatin1(c.crt)), c.peloSimples)
            << c.simples << "/" << c.crt;
    }
    // None of the texts above yields SemEmpresa, so it is passed directly: code 1 does not help
    // without a company.
    EXPECT_FALSE(TributacaoPeloSimples(TOpcaoSimples::SemEmpresa, QStringLiteral("1")));
}
