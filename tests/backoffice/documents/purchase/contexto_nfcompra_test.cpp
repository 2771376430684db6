/*
 * Exercises the loading of a purchase's tax context from a real database and the run that applies
 * the tax computation to the form's datasets. The fixture rebuilds a small set of master data
 * before each test. Some tests then pass plain header, line and state structures to
 * CarregaContextoCompra, while others fill a TDadosNFCompra and call CalculaImpostos on it.
 * Messages are recorded by a hook that has to be installed before the call under test. The last
 * test works on the schema alone: it inserts rows, reads a view and counts columns.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/purchase/model/calculo_dados_nfcompra.h"
#include "backoffice/documents/purchase/model/contexto_nfcompra.h"
#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "impostos_compra_fixture.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace {

using namespace tavil::test::compra;
using tavil::backoffice::purchase::CarregaContextoCompra;
using tavil::backoffice::purchase::TDadosNFCompra;
using tavil::platform::db::Connection;
using tavil::platform::db::Query;

// Runs one statement without naming a transaction, unlike the bulk insert in
// ProdutosEmMaisDeUmLote, which passes its own to each Query. It returns nothing, so it suits
// inserts, updates and deletes but not a select.
void executa(Connection &c, const QString &sql)
{
    Query q(c, sql);
    q.execute();
}

// The fixture: an emitter in Curitiba (PR, normal regime); supplier 1 a taxpayer in PR; carrier 2 without
// CNPJ; nature 1 "COMPRA PARA REVENDA" (CFOP 1102, rate code T18: 18 % in PR and SP, ST base 80 % for
// PR, ISS 5 %); products 11 (goods, the nature's code), 12 (goods, code D33 with deferral 33,33 %, MVA
// 40) and 13 (a service); the IRRF rate 1,5 % above 10,00; CFOP 1202 a return.
class ContextoCompra : public ::testing::Test
{
protected:
    // Runs before each test, so a test may add rows or change the datasets without affecting the
    // next one's master data. The ids inserted here are the ones cabecalho(), linhas() and
    // preenche() refer to; a changed id has to be changed there as well.
    void SetUp() override
    {
        auto &tdb = tavil::test::TestDatabase::instance();
        // The inserts below use fixed ids, and the tests count products and rate codes exactly, so
        // these tables must start empty. The city, CFOP and parameter tables are not in the list,
        // which is why their rows are written with "update or insert" or deleted by name first.
        tdb.emptyTables({QStringLiteral("TB_EST_PRODUTO"), QStringLiteral("TB_EST_IDENTIFICADOR"),
                         QStringLiteral("TB_ESTOQUE"), QStringLiteral("TB_TAXA_UF_BC"),
                         QStringLiteral("TB_TAXA_UF_BC_ST"), QStringLiteral("TB_TAXA_UF_CST"),
                         QStringLiteral("TB_TAXA_UF"), QStringLiteral("TB_NAT_OPERACAO"),
                         QStringLiteral("TB_FORNECEDOR"), QStringLiteral("TB_EMITENTE")});
        // The order matters where one row builds on another: the city comes before the emitter and
        // the suppliers, which get their state through ID_CIDADE, and each stock row comes before
        // its identifier. Numeric columns take a decimal point (33.33), whereas the parameters are
        // texts with a decimal comma ('1,5'), the form the load has to parse.
        for (const char *sql : {
                 "update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (4106902, "
                 "'CURITIBA', "
                 "'PR')",
                 "insert into TB_EMITENTE (ID_EMITENTE, CNPJ, NOME, ID_CIDADE, SIMPLES) values (1, "
                 "'11.222.333/0001-81', 'LOJA', 4106902, 'N')",
                 "insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ, INSC_ESTAD, ID_CIDADE) values (1, "
                 "'FORNECEDOR PR', '22.333.444/0001-55', '1234567890', 4106902)",
                 "insert into TB_FORNECEDOR (ID_FORNEC, NOME, ID_CIDADE) values (2, 'TRANSPORTES', 4106902)",
                 "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, ID_CTI, RET_PIS_COF_CSLL, "
                 "RET_INSS, "
                 "RET_IRRF) values (1, 'COMPRA PARA REVENDA', '1102', 'T18', 'N', 'n', 'S')",
                 "insert into TB_TAXA_UF (ID_CTI, DESCRICAO, BASE_ICMS, BASE_ICMSFE, BASE_ICMS_ST, BASE_ISS, "
                 "ISS, "
                 "POR_DIF, UF_PR, UF_SP) values ('T18', 'TRIBUTADO 18', 100, 100, 100, 100, 5, 0, 18, 18)",
                 "insert into TB_TAXA_UF_BC_ST (ID_CTI, BC_ST_UF_PR) values ('T18', 80)",
                 "insert into TB_TAXA_UF (ID_CTI, DESCRICAO, BASE_ICMS, POR_DIF, UF_PR) values ('D33', "
                 "'DIFERIDO', 100, 33.33, 18)",
                 "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM) values (1, 'PRODUTO', 0)",
                 "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, ID_CTI) values (2, 'DIFERIDO', "
                 "0, "
                 "'D33')",
                 "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM) values (3, 'SERVICO', 9)",
                 "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (11, 1)",
                 "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (12, 2)",
                 "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (13, 3)",
                 "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR) values (11)",
                 "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, MVA) values (12, 40)",
                 "update or insert into TB_CFOP_SIS (CFOP, DEV_RET) values ('1102', 'N')",
                 "update or insert into TB_CFOP_SIS (CFOP, DEV_RET) values ('1202', 'S')",
                 "delete from TB_PARAMETRO where INFORMACAO in ('PERC_IRRF', 'LIMITE_IRRF', "
                 "'NFC_SOMAR_IMPORTACAO_BASE_ICMS')",
                 "insert into TB_PARAMETRO (ID_PARAMETRO, ID_FUNCIONARIO, INFORMACAO, CONTEUDO) values "
                 "(gen_id(GEN_TB_PARAMETRO_ID, 1), 0, 'PERC_IRRF', '1,5')",
                 "insert into TB_PARAMETRO (ID_PARAMETRO, ID_FUNCIONARIO, INFORMACAO, CONTEUDO) values "
                 "(gen_id(GEN_TB_PARAMETRO_ID, 1), 0, 'LIMITE_IRRF', '10')",
                 "insert into TB_PARAMETRO (ID_PARAMETRO, ID_FUNCIONARIO, INFORMACAO, CONTEUDO) values "
                 "(gen_id(GEN_TB_PARAMETRO_ID, 1), 0, 'NFC_SOMAR_IMPORTACAO_BASE_ICMS', 'S')",
             })
            executa(tdb.connection(), QString::fromUtf8(sql));
    }

    Connection &conexao() { return tavil::test::TestDatabase::instance().connection(); }

    // The header that matches the fixture's rows: nature 1, supplier 1 and carrier 2. The
    // remaining fields keep their defaults, as the load is only asked to find the master data
    // these keys point to.
    static TCabecalhoCompra cabecalho()
    {
        TCabecalhoCompra c;
        c.ID_NATOPE = 1;
        c.ID_FORNEC = 1;
        c.ID_TRANSPORTA = 2;
        return c;
    }
    // The number given to item() becomes both NUM_ITEM and ID_IDENTIFICADOR, so 11, 12 and 13 find
    // the fixture's three products. The service line gets an ICMS rate of 0.
    static std::vector<TLinhaCompra> linhas() { return {item(11), item(12, "051"), item(13, "000", "0")}; }

    // A purchase in the datasets: items 11 (10 × 10,00, CST 000 at 18 %) and 13 (a service of 100,00),
    // freight 10,00 paid by the recipient with carrier 2 chosen.
    static void preenche(TDadosNFCompra &d)
    {
        // NovaNota has to come first: it opens the datasets and leaves the header in edit state,
        // which is why the header fields below are set without a call to edit().
        d.NovaNota();
        auto &cab = d.CDSNFCOMPRA();
        cab.fieldByName(QStringLiteral("ID_NATOPE")).setAsInteger(1);
        cab.fieldByName(QStringLiteral("ID_FORNEC")).setAsInteger(1);
        cab.fieldByName(QStringLiteral("ID_TRANSPORTA")).setAsInteger(2);
        cab.fieldByName(QStringLiteral("TIPO_FRETE")).setAsString(QStringLiteral("1"));
        cab.fieldByName(QStringLiteral("VLR_FRETE")).setAsCurrency(Currency(10));
        cab.fieldByName(QStringLiteral("INF_COMP_FIXA")).setAsString(QStringLiteral("Texto do usuário"));
        // The state holds what the form knows outside the datasets. The original freight type
        // repeats the header's "1", and a carrier name that is not blank is what makes
        // EstadoCompra() report a carrier as chosen.
        d.estado.EditCFOP = QStringLiteral("1102");
        d.estado.sEstado = d.estado.ufEmitente = QStringLiteral("PR");
        d.estado.FTipoFrete_Orig = QStringLiteral("1");
        d.estado.dblTransportadora = QStringLiteral("TRANSPORTES");
        // Each tuple is identifier, quantity, unit price, ICMS rate and whether it is a service.
        // Both lines come to 100,00 (10 × 10,00 and 1 × 100,00), so goods and services weigh the
        // same in the expected totals.
        for (const auto &[id, qtd, unit, icms, servico] :
             {std::tuple{11, "10", "10", "18", false}, std::tuple{13, "1", "100", "0", true}}) {
            d.NovaLinha();
            auto &i = d.cdsNFC_Item;
            const Currency total = R(qtd).multiplied(R(unit));
            i.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(id);
            i.fieldByName(QStringLiteral("QTD_ITEM")).setAsCurrency(R(qtd));
            i.fieldByName(QStringLiteral("VLR_UNIT")).setAsCurrency(R(unit));
            i.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(total);
            // The line's total goes to one of two fields: services to VLR_TOTSERV, goods to
            // VLR_TOTPROD. The separate header totals of 100,00 each, checked after the
            // computation, depend on this split.
            i.fieldByName(QString::fromLatin1(servico ? "VLR_TOTSERV" : "VLR_TOTPROD")).setAsCurrency(total);
            i.fieldByName(QStringLiteral("CST")).setAsString(QStringLiteral("000"));
            i.fieldByName(QStringLiteral("CFOP")).setAsString(QStringLiteral("1102"));
            i.fieldByName(QStringLiteral("POR_ICMS")).setAsCurrency(R(icms));
            i.post();
        }
        // Posting the second line leaves the cursor there. Going back to the first gives the
        // computation a known current item, which CalculaNosDatasetsEMostraOsAvisos expects to
        // find again as number 1.
        d.cdsNFC_Item.first();
    }
};

// Checks the loaded context field by field against the rows of SetUp, then loads again with
// another CFOP in the state. The state is therefore not const.
TEST_F(ContextoCompra, CarregaOQueOCalculoUsa)
{
    TEstadoCompra est = estado("PR");
    const auto ctx = CarregaContextoCompra(conexao(), cabecalho(), linhas(), est);
    EXPECT_EQ(ctx.emitente.UF, QStringLiteral("PR"));
    EXPECT_EQ(ctx.emitente.SIMPLES, QStringLiteral("N"));
    EXPECT_EQ(ctx.emitente.CNPJ, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(ctx.fornecedor.CNPJ, QStringLiteral("22.333.444/0001-55"));
    EXPECT_EQ(ctx.fornecedor.INSC_ESTAD, QStringLiteral("1234567890"));
    EXPECT_EQ(ctx.fornecedor.UF, QStringLiteral("PR"));
    // The carrier row exists but has no CNPJ, and the context reports that as an empty text. The
    // computation's handling of the freight in CalculaNosDatasetsEMostraOsAvisos starts from this
    // case.
    EXPECT_TRUE(ctx.cnpjTransportadora.isEmpty());
    ASSERT_TRUE(ctx.natureza);
    EXPECT_EQ(ctx.natureza->DESCRICAO, QStringLiteral("COMPRA PARA REVENDA"));
    EXPECT_EQ(ctx.natureza->ID_CTI, QStringLiteral("T18"));
    // The flag comes back in lower case, exactly as it was stored, so whoever reads it must not
    // count on an upper-case letter.
    EXPECT_EQ(ctx.natureza->RET_INSS, QStringLiteral("n"));
    EXPECT_EQ(ctx.natureza->RET_IRRF, QStringLiteral("S"));

    ASSERT_EQ(ctx.produtos.size(), 3u);
    EXPECT_EQ(ctx.produtos.at(11).ID_TIPOITEM, 0);
    // Product 11 has no rate code of its own and the load leaves the field empty instead of
    // copying the nature's T18 into it. Falling back to the nature is left to the user of the
    // context.
    EXPECT_TRUE(ctx.produtos.at(11).ID_CTI.isEmpty());
    EXPECT_EQ(ctx.produtos.at(12).MVA, Currency(40));
    EXPECT_EQ(ctx.produtos.at(12).ID_CTI, QStringLiteral("D33"));
    EXPECT_EQ(ctx.produtos.at(13).ID_TIPOITEM, 9);

    // Two codes for three products: T18 comes from the nature and D33 from product 12. Codes are
    // gathered from both places, and products without one add nothing.
    ASSERT_EQ(ctx.taxas.size(), 2u);
    const auto *t18 = ctx.taxa(QStringLiteral("T18"));
    ASSERT_NE(t18, nullptr);
    EXPECT_EQ(t18->uf.value(QStringLiteral("PR")), Currency(18));
    // The ST base per state is optional, so a state without a value can be told apart from one
    // with a base of zero. Only PR was filled, with 80; SP has to come back without a value.
    EXPECT_EQ(t18->bcStUf.value(QStringLiteral("PR")), std::optional<Currency>(Currency(80)));
    EXPECT_FALSE(t18->bcStUf.value(QStringLiteral("SP")).has_value());
    EXPECT_EQ(t18->ISS, Currency(5));
    EXPECT_EQ(t18->BASE_ISS, Currency(100));
    EXPECT_EQ(ctx.taxa(QStringLiteral("D33"))->POR_DIF, R("33,33"));

    // The parameter texts '1,5' and '10' arrive as amounts, and the 'S' of the third parameter as
    // true.
    EXPECT_EQ(ctx.PERC_IRRF, R("1,5"));
    EXPECT_EQ(ctx.LIMITE_IRRF, Currency(10));
    EXPECT_TRUE(ctx.somarImportacaoBaseIcms);
    // The set holds the CFOPs marked as returns. The state's 1102 is stored with DEV_RET 'N', so
    // it is looked up but not added.
    EXPECT_TRUE(ctx.cfopsDevolucao.empty());
    EXPECT_TRUE(ctx.declaracoes.empty());

    // With 1202, stored with DEV_RET 'S', the same header and lines give a set of one. The lines
    // still carry 1102, so the entry can only come from the state's CFOP.
    est.EditCFOP = QStringLiteral("1202");
    EXPECT_EQ(CarregaContextoCompra(conexao(), cabecalho(), linhas(), est).cfopsDevolucao,
              std::set<QString>{QStringLiteral("1202")});
}

// Keys that are not set, and a product that does not exist (99), are no error: the matching parts
// of the context stay empty. The emitter is loaded all the same, since it does not depend on the
// header.
TEST_F(ContextoCompra, SemCadastrosOContextoFicaVazio)
{
    TCabecalhoCompra cab; // no nature, supplier or carrier
    const auto ctx = CarregaContextoCompra(conexao(), cab, {item(99)}, estado());
    EXPECT_FALSE(ctx.natureza);
    EXPECT_TRUE(ctx.produtos.empty());
    EXPECT_TRUE(ctx.taxas.empty());
    EXPECT_TRUE(ctx.fornecedor.CNPJ.isEmpty());
    EXPECT_EQ(ctx.emitente.UF, QStringLiteral("PR"));
}

TEST_F(ContextoCompra, ProdutosEmMaisDeUmLote)
{
    Connection &c = conexao();
    {
        // One transaction covers the 1202 inserts. The block ends after the commit, so the
        // transaction and its two queries are gone before the load reads the rows.
        tavil::platform::db::Transaction t(c);
        Query e(c,
                QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, ID_CTI) "
                               "values (:ID, 'PRODUTO', 0, 'T18')"),
                &t);
        Query i(c,
                QStringLiteral(
                    "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (:ID, :ID)"),
                &t);
        // For each id the stock row goes in before the identifier that refers to it. The second
        // statement uses :ID twice, and setting the parameter once fills both places.
        for (int id = 1001; id <= 1601; ++id)
            for (Query *q : {&e, &i}) {
                q->param(QStringLiteral("ID")).setInteger(id);
                q->execute();
            }
        t.commit();
    }
    std::vector<TLinhaCompra> itens;
    for (int id = 1001; id <= 1601; ++id)
        itens.push_back(item(id));
    // The range 1001 to 1601 includes both ends, hence 601 products. Looking up the last one, with
    // its own code T18, shows that the end of the list is read too and not just counted.
    const auto ctx = CarregaContextoCompra(c, cabecalho(), itens, estado("PR"));
    EXPECT_EQ(ctx.produtos.size(), 601u);
    EXPECT_EQ(ctx.produtos.at(1601).ID_CTI, QStringLiteral("T18"));
}

// Runs the whole path: datasets to structures, context from the database, computation, and results
// written back. The expected values follow from the two lines of preenche() and the fixture's
// rates.
TEST_F(ContextoCompra, CalculaNosDatasetsEMostraOsAvisos)
{
    TDadosNFCompra d(conexao());
    preenche(d);
    auto hook = tavil::test::RecordingMessageHook::install();
    // The returned text is for errors only. It stays empty here although two notices are shown, so
    // a caller cannot learn of the notices from it.
    EXPECT_TRUE(tavil::backoffice::purchase::CalculaImpostos(d, conexao()).isEmpty());

    // A carrier without CNPJ: the payer becomes the emitter, then the freight is cleared.
    ASSERT_EQ(hook->texts().size(), 2);
    EXPECT_TRUE(hook->texts()[1].startsWith(QStringLiteral("CNPJ do transportador está em branco")));
    const auto cab = d.CabecalhoCompra();
    EXPECT_EQ(cab.TIPO_FRETE, QStringLiteral("0"));
    EXPECT_EQ(cab.VLR_FRETE, Currency());
    // Paraná taxpayer, CST 000 at 18 % with the class's deferral 0: 18 − 18 × 0,3333333 = 12,0000 %.
    EXPECT_EQ(cab.VLR_ICMS, Currency(12));
    EXPECT_EQ(cab.BASEICMS, Currency(100));
    // ISS is 5 % of the 100,00 service alone. The goods line takes no part in BASEISS, just as the
    // service takes none in BASEICMS.
    EXPECT_EQ(cab.VLR_ISS, Currency(5));
    EXPECT_EQ(cab.BASEISS, Currency(100));
    EXPECT_EQ(cab.VLR_TOTPROD, Currency(100));
    EXPECT_EQ(cab.VLR_TOTSERV, Currency(100));
    // 100,00 of goods plus 100,00 of services. The freight of 10,00 typed in preenche() is missing
    // because it was cleared before the totals were formed.
    EXPECT_EQ(cab.VLR_TOTAL, Currency(200));
    // 1,5 % of the 100,00 service. The retained 1,50 is below the limit of 10,00 and is still
    // kept, so the limit does not act on the retained amount.
    EXPECT_EQ(cab.RET_IRRF, R("1,5"));
    // The computation adds its own lines to the note, and the user's text has to survive as the
    // first one. The deferred ICMS of 6,00 is the difference between 18,00 at the full rate and
    // the 12,00 charged.
    const QStringList nota = cab.INF_COMP_FIXA.split(QLatin1Char('\n'));
    EXPECT_EQ(nota.first(), QStringLiteral("Texto do usuário"));
    EXPECT_TRUE(nota.contains(QStringLiteral("Valor do ICMS Diferido - R$ 6,00")));
    EXPECT_TRUE(nota.contains(QStringLiteral("RETENÇÃO IRRF 1,5% R$ 1,50")));
    const auto linhas = d.LinhasCompra();
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].VLR_ICMS, Currency(12));
    EXPECT_EQ(linhas[0].VLR_FRETE, Currency());
    EXPECT_EQ(linhas[1].ALIQ_ISS, Currency(5));
    EXPECT_EQ(linhas[1].RET_IRRF, R("1,5"));
    // Writing the results back goes through the lines, yet the current item and the header's edit
    // state must be as before, because the form stays open on them.
    EXPECT_EQ(d.NumItemAtual(), 1);
    EXPECT_EQ(d.CDSNFCOMPRA().state(), tavil::platform::dataset::DataSetState::Edit);

    // A second run keeps one deferral line and the same ISS.
    hook->clear();
    tavil::backoffice::purchase::CalculaImpostos(d, conexao());
    const auto cab2 = d.CabecalhoCompra();
    // The note already holds the deferral line from the first run, and the computation has to
    // replace it. Plain appending would give a count of 2 here.
    EXPECT_EQ(cab2.INF_COMP_FIXA.count(QStringLiteral("Valor do ICMS Diferido - ")), 1);
    EXPECT_EQ(cab2.VLR_ISS, Currency(5));
    EXPECT_TRUE(hook->texts().isEmpty()); // the freight is 0 now
}

// A failed read must leave the purchase untouched. The header and lines are copied before the run
// and compared whole afterwards, so one changed field is enough to fail the test.
TEST_F(ContextoCompra, LeituraQueFalhaNaoMudaOsDatasets)
{
    TDadosNFCompra d(conexao());
    preenche(d);
    d.estado.EditCFOP = QStringLiteral("110299"); // longer than any CFOP: the last read of the run fails
    const auto linhasAntes = d.LinhasCompra();
    const auto cabAntes = d.CabecalhoCompra();
    auto hook = tavil::test::RecordingMessageHook::install();
    const QString erro = tavil::backoffice::purchase::CalculaImpostos(d, conexao());
    EXPECT_FALSE(erro.isEmpty());
    // The error reaches the user exactly once, with the same text the function returns. A caller
    // that showed the returned text as well would repeat the message.
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_EQ(hook->texts().first(), erro);
    EXPECT_EQ(hook->entries().front().kind, tavil::platform::MessageKind::Error);
    EXPECT_EQ(d.LinhasCompra(), linhasAntes);
    EXPECT_EQ(d.CabecalhoCompra(), cabAntes);
}

// Two cases in which the computation does nothing and reports no error: while the form is opening
// (bshowing) and when the item dataset is closed. The comparison is sensitive, because a real run
// on this data would clear the freight of 10,00 and raise notices.
TEST_F(ContextoCompra, NadaDuranteAAberturaOuSemItens)
{
    TDadosNFCompra d(conexao());
    preenche(d);
    const auto cabAntes = d.CabecalhoCompra();
    auto hook = tavil::test::RecordingMessageHook::install();
    d.estado.bshowing = true;
    EXPECT_TRUE(tavil::backoffice::purchase::CalculaImpostos(d, conexao()).isEmpty());
    EXPECT_EQ(d.CabecalhoCompra(), cabAntes);
    d.estado.bshowing = false;
    d.cdsNFC_Item.close();
    EXPECT_TRUE(tavil::backoffice::purchase::CalculaImpostos(d, conexao()).isEmpty());
    EXPECT_EQ(d.CabecalhoCompra(), cabAntes);
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(ContextoCompra, TabelasEVisaoDosPagamentosDaCompra)
{
    Connection &c = conexao();
    // The order of these statements counts: gen_id with 1 takes a new number, while gen_id with 0
    // returns the current one without advancing. The COFINS and ISS rows thus get the same
    // ID_NFCITEM as the PIS row inserted before them.
    for (const char *sql : {
             "update or insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, DESCRICAO, ID_NFCE) values (3, "
             "'CARTAO', "
             "'03')",
             "update or insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, N_PARCELAS) values (5, '3X', 3)",
             "insert into TB_NFCOMPRA_FMAPAGTO (ID_NUMPAG, ID_NFCOMPRA, ID_FMANFCE, ID_PARCELA, VLR_PAGTO) "
             "values (gen_id(GEN_TB_NFCOMPRA_FMAPAGTO_ID, 1), 77, 3, 5, 90.5)",
             "insert into TB_NFC_ITEM_PIS (ID_NFCITEM, CST_PIS, ALIQ_PIS, POR_BC_PIS, VLR_BC_PIS, VLR_PIS) "
             "values (gen_id(GEN_TB_NFC_ITEM_ID, 1), '50', 1.65, 100, 100, 1.65)",
             "insert into TB_NFC_ITEM_COFINS (ID_NFCITEM, CST_COFINS, ALIQ_COFINS, VLR_COFINS) values "
             "(gen_id(GEN_TB_NFC_ITEM_ID, 0), '50', 7.6, 7.6)",
             "insert into TB_NFC_ITEM_ISS (ID_NFCITEM, ALIQ_ISS, VLR_ISS, RET_INSS, RET_IRRF) values "
             "(gen_id(GEN_TB_NFC_ITEM_ID, 0), 5, 5, 11, 1.5)",
             "insert into TB_NFC_CENTROCUSTOS (ID_NFCOMPRA, ID_CC, PERCENTUAL, VALOR, ID_CTAPLA) values "
             "(gen_id(GEN_TB_NFCOMPRA_ID, 1), 1, 100, 90.5, 4)",
             "insert into TB_NFCOMPRA_COMPL (ID_NFCCOMPL, ID_NFCOMPRA, ID_NFVENDA, FINALIDADE) values (1, "
             "77, 9, "
             "'3')",
         })
        executa(c, QString::fromUtf8(sql));
    // The fields are read by position below, so the checks follow the order of this select list.
    // The description 'CARTAO' and the 3 instalments are not in the payment row; the view brings
    // them in through ID_FMANFCE and ID_PARCELA.
    Query q(c, QStringLiteral("select ID_NFCOMPRA, ID_PARCELA, ID_FMANFCE, DESC_FORMAPAGAMENTO, VLR_PAGTO, "
                              "N_PARCELAS from V_COMPRA_PAGAMENTOS where ID_NFCOMPRA = 77"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(0).asInteger(), 77);
    EXPECT_EQ(q.field(1).asInteger(), 5);
    EXPECT_EQ(q.field(2).asInteger(), 3);
    EXPECT_EQ(q.field(3).asString(), QStringLiteral("CARTAO"));
    EXPECT_EQ(q.field(4).asCurrency(), R("90,5"));
    EXPECT_EQ(q.field(5).asInteger(), 3);
    // The header and item columns the purchase keeps.
    Query cols(
        c, QStringLiteral("select count(*) from RDB$RELATION_FIELDS where (RDB$RELATION_NAME = 'TB_NFCOMPRA' "
                          "and RDB$FIELD_NAME in ('CODIGO_BASE', 'CODIGO_BASE_IPI', 'SUBTRAI_ICMS_DESON', "
                          "'INF_COMP_FIXA', 'ID_PARCELA')) or (RDB$RELATION_NAME = 'TB_NFC_ITEM_ICMS' and "
                          "RDB$FIELD_NAME in ('VLR_BC_ICMS_DG', 'VLR_ICMS_DIF_XML', 'CST_ICMS'))"));
    cols.open();
    // Five header columns plus three ICMS item columns. The system table has one row per column of
    // a table, so a missing or renamed column lowers the count below 8.
    EXPECT_EQ(cols.field(0).asInteger(), 8);
}

} // namespace
