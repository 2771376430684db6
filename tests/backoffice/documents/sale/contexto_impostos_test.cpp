/*
 * Checks how the tax calculation of a sale invoice gets its data and what it makes of them,
 * against a test database. SetUp writes a small set of known rows; CarregaContextoImpostos reads a
 * context from them, and TCalculoImpostosNFVenda works on that context with a header, lines and
 * state. The dataset tests call CalculaImpostos instead, which loads, computes, shows warnings and
 * writes back into TDadosNFVenda. The load comes first, so a failed read leaves datasets and state
 * as they were. Expected amounts follow from the inserted rates, so changing a row changes them.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/sale/model/calculo_impostos_nfvenda.h"
#include "backoffice/documents/sale/model/contexto_impostos_nfvenda.h"
#include "backoffice/documents/sale/model/rotinas_nfvenda.h"
#include "impostos_fixture.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace {

using namespace tavil::test::venda;
using tavil::backoffice::sale::CarregaContextoImpostos;
using tavil::backoffice::sale::TDadosNFVenda;
using tavil::platform::Currency;
using tavil::platform::db::Connection;
using tavil::platform::db::Query;

void executa(Connection &c, const QString &sql)
{
    Query q(c, sql);
    q.execute();
}

// The fixture of the loader: an issuer in SP, a consumer customer (CPF) in MG, the nature 1 (CFOP 6102,
// rate code T18: 18 % in SP, 12 % to MG, base 80 % for MG), product 11 (stock 1) with its sharing code P18
// (18 % in MG), FCP code FCP (2 % in SP) and a fuel row; a customer 2 in a city of the state "ZZ".
class ContextoImpostos : public ::testing::Test
{
protected:
    // The listed tables are emptied first, so fixed ids such as customer 1 and product 11 can be
    // inserted again for each test. TB_CIDADE_SIS and TB_CFOP_SIS are not emptied, so their rows
    // go in with "update or insert". TB_PARAMETRO keeps its other rows too: four settings are
    // deleted, three come back with known values, and CASAS_DEC_PRECO stays absent.
    void SetUp() override
    {
        auto &tdb = tavil::test::TestDatabase::instance();
        Connection &c = tdb.connection();
        tdb.emptyTables({QStringLiteral("TB_EST_PRODUTO_COMBUSTIVEL"), QStringLiteral("TB_EST_PRODUTO"),
                         QStringLiteral("TB_EST_IDENTIFICADOR"), QStringLiteral("TB_ESTOQUE"),
                         QStringLiteral("TB_TAXA_UF_BC"), QStringLiteral("TB_TAXA_UF_BC_ST"),
                         QStringLiteral("TB_TAXA_UF_CST"), QStringLiteral("TB_TAXA_UF"),
                         QStringLiteral("TB_NAT_OPERACAO"), QStringLiteral("TB_CLI_PF"),
                         QStringLiteral("TB_CLI_PJ"), QStringLiteral("TB_CLIENTE"),
                         QStringLiteral("TB_EMITENTE")});
        for (const char *sql : {
                 "update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (3550308, 'SAO "
                 "PAULO', 'SP')",
                 "update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (3106200, 'BELO "
                 "HORIZONTE', "
                 "'MG')",
                 "update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (9999999, "
                 "'NENHUMA', 'ZZ')",
                 "insert into TB_EMITENTE (ID_EMITENTE, CNPJ, NOME, ID_CIDADE, SIMPLES) values (1, "
                 "'11.222.333/0001-81', 'LOJA', 3550308, 'N')",
                 "insert into TB_CLIENTE (ID_CLIENTE, NOME, ID_CIDADE) values (1, 'CONSUMIDOR MG', 3106200)",
                 "insert into TB_CLI_PF (ID_CLIENTE, CPF) values (1, '123.456.789-09')",
                 "insert into TB_CLIENTE (ID_CLIENTE, NOME, ID_CIDADE) values (2, 'CONSUMIDOR ZZ', 9999999)",
                 "insert into TB_CLI_PF (ID_CLIENTE, CPF) values (2, '987.654.321-00')",
                 "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, ID_CTI, CALCULA_IPI) values (1, "
                 "'VENDA FORA DO ESTADO', '6102', 'T18', 'N')",
                 "insert into TB_TAXA_UF (ID_CTI, DESCRICAO, BASE_ICMS, BASE_ICMSFE, BASE_ICMS_ST, UF_SP, "
                 "UF_MG) "
                 "values ('T18', 'TRIBUTADO 18', 100, 100, 100, 18, 12)",
                 "insert into TB_TAXA_UF_BC (ID_CTI, BC_UF_MG) values ('T18', 80)",
                 "insert into TB_TAXA_UF (ID_CTI, DESCRICAO, UF_MG) values ('P18', 'PARTILHA', 18)",
                 "insert into TB_TAXA_UF (ID_CTI, DESCRICAO, BASE_ICMS, BASE_ICMS_ST, UF_SP) values ('FCP', "
                 "'FCP', "
                 "100, 100, 2)",
                 "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, ID_CTI, ID_CTI_PART, "
                 "ID_CTI_FCP, "
                 "ALIQINTERNA) values (1, 'PRODUTO', 0, 'T18', 'P18', 'FCP', 17.5)",
                 "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (11, 1)",
                 "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, IPI, CST_IPI, PESO, PESO_LIQ) values (11, 5, "
                 "'50', "
                 "2.5, 2)",
                 "insert into TB_EST_PRODUTO_COMBUSTIVEL (ID_IDENTIFICADOR, QTD_TRIB_RET, ADREMRET) values "
                 "(11, 0.5, "
                 "1.2)",
                 "update or insert into TB_CFOP_SIS (CFOP, DEV_RET) values ('6102', 'N')",
                 "update or insert into TB_CFOP_SIS (CFOP, DEV_RET) values ('5102', 'N')",
                 "delete from TB_PARAMETRO where INFORMACAO in ('NFE-RATEIOICMS', 'BASE_FRETE', 'PERC_IRRF', "
                 "'CASAS_DEC_PRECO')",
                 "insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO) values "
                 "(gen_id(GEN_TB_PARAMETRO_ID, 1), "
                 "'NFE-RATEIOICMS', '80X20')",
                 "insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO) values "
                 "(gen_id(GEN_TB_PARAMETRO_ID, 1), "
                 "'BASE_FRETE', 'S')",
                 "insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO) values "
                 "(gen_id(GEN_TB_PARAMETRO_ID, 1), "
                 "'PERC_IRRF', '1,5')",
             })
            executa(c, QString::fromUtf8(sql));
    }

    Connection &conexao() { return tavil::test::TestDatabase::instance().connection(); }

    // A line of ten units at 100, so 1000 in all. Its CFOP is 5102, unlike the 6102 of the nature
    // and the state, so a test can tell that the calculation replaced it.
    static TLinhaImpostos linha()
    {
        TLinhaImpostos l;
        l.NUM_ITEM = 1;
        l.ID_ESTOQUE = 1;
        l.ID_IDENTIFICADOR = 11;
        l.ID_TIPO_ITEM = 0;
        l.CST = QStringLiteral("000");
        l.CFOP = QStringLiteral("5102");
        l.INCLUIR_FATURA = QStringLiteral("S");
        l.IMP_MANUAL = QStringLiteral("N");
        l.QTD_ITEM = R("10");
        l.VLR_UNIT = R("100");
        l.VLR_TOTAL = l.VLR_TOTPROD = R("1000");
        l.POR_FCP_UF_DEST = R("2");
        return l;
    }
    static TCabecalhoImpostos cabecalho(int cliente = 1)
    {
        TCabecalhoImpostos c;
        c.ID_NATOPE = 1;
        c.ID_CLIENTE = cliente;
        c.PROD_REV = QStringLiteral("N");
        return c;
    }
    // SP to MG makes the sale interstate, which brings the 12 % rate and the sharing with the
    // destination state into play.
    static TEstadoImpostos estado()
    {
        TEstadoImpostos e;
        e.sEstado = QStringLiteral("MG");
        e.ufEmitente = QStringLiteral("SP");
        e.EditCFOP = QStringLiteral("6102");
        return e;
    }
};

TEST_F(ContextoImpostos, CarregaOQueOCalculoUsa)
{
    const auto ctx = CarregaContextoImpostos(conexao(), cabecalho(), {linha()}, estado());
    EXPECT_EQ(ctx.emitente.UF, QStringLiteral("SP"));
    EXPECT_EQ(ctx.emitente.SIMPLES, QStringLiteral("N"));
    ASSERT_TRUE(ctx.cliente.existe);
    EXPECT_EQ(ctx.cliente.UF, QStringLiteral("MG"));
    EXPECT_EQ(ctx.cliente.CPF, QStringLiteral("123.456.789-09"));
    ASSERT_TRUE(ctx.natureza);
    EXPECT_EQ(ctx.natureza->CFOP, QStringLiteral("6102"));
    EXPECT_EQ(ctx.natureza->ID_CTI, QStringLiteral("T18"));

    const auto *t18 = ctx.taxa(QStringLiteral("T18"));
    ASSERT_NE(t18, nullptr);
    EXPECT_EQ(t18->aliquota(QStringLiteral("SP")), R("18"));
    EXPECT_EQ(t18->aliquota(QStringLiteral("MG")), R("12"));
    // The optional keeps "no reduction recorded" apart from a base of 0 %: MG has 80, while SP was
    // given no value in TB_TAXA_UF_BC.
    EXPECT_EQ(t18->bcUf.value(QStringLiteral("MG")), std::optional<Currency>(R("80")));
    EXPECT_FALSE(t18->bcUf.value(QStringLiteral("SP")).has_value());
    // P18 and FCP are named by the stock item, not by the nature, so finding them shows that the
    // loader follows the product's codes too.
    EXPECT_NE(ctx.taxa(QStringLiteral("P18")), nullptr);
    EXPECT_NE(ctx.taxa(QStringLiteral("FCP")), nullptr);

    ASSERT_EQ(ctx.produtos.count(11), 1u);
    EXPECT_EQ(ctx.produtos.at(11).IPI, R("5"));
    EXPECT_EQ(ctx.produtos.at(11).CST_IPI, QStringLiteral("50"));
    EXPECT_EQ(ctx.estoques.at(1).ID_CTI_PART, QStringLiteral("P18"));
    EXPECT_EQ(ctx.estoques.at(1).ID_CTI_FCP, QStringLiteral("FCP"));
    EXPECT_EQ(ctx.combustiveis.at(11).ADREMRET, R("1,2"));
    EXPECT_EQ(ctx.cfopsExistentes.count(QStringLiteral("6102")), 1u);
    // The key "0" matches the first digit of the line's CST "000", and 12 is the rate the
    // procedure test below expects for SP to MG with origin 0.
    EXPECT_EQ(ctx.aliquotasInterestaduais.at(QStringLiteral("0")), R("12"));
    EXPECT_EQ(ctx.parametros.NFE_RATEIOICMS, QStringLiteral("80X20"));
    EXPECT_TRUE(ctx.parametros.baseFrete);
    EXPECT_EQ(ctx.parametros.PERC_IRRF, R("1,5"));

    // The loaded context computes the interstate sale: base 80 % for MG, 12 %, and the sharing 18/12.
    const auto r = tavil::backoffice::sale::TCalculoImpostosNFVenda(ctx).CalculaImpostos(
        {linha()}, cabecalho(), estado());
    // Traced: 1000 x 80 % gives a base of 800, and 800 x 12 % = 96. The gap between 18 % and 12 %
    // is 6 %, so 48 is shared; the setting "80X20" gives 38,4 to the destination state and 9,6 to
    // the issuer's. The line's own FCP rate of 2 % on 800 gives 16.
    const auto &l = r.linhas[0];
    EXPECT_EQ(l.POR_BC_ICMS, R("80"));
    EXPECT_EQ(l.VLR_BC_ICMS, R("800"));
    EXPECT_EQ(l.VLR_ICMS, R("96"));
    EXPECT_EQ(l.CFOP, QStringLiteral("6102"));
    EXPECT_EQ(l.ALIQ_ICMS_DEST, R("18"));
    EXPECT_EQ(l.VLR_ICMS_DEST, R("38,4"));
    EXPECT_EQ(l.VLR_ICMS_REMET, R("9,6"));
    EXPECT_EQ(l.VLR_FCP_UF_DEST, R("16"));
}

TEST_F(ContextoImpostos, AliquotaInterestadualPorEstadosEOrigem)
{
    struct Caso
    {
        const char *origem, *destino;
        int procedencia;
        const char *aliquota;
    };
    // In these cases the origins 1, 2, 3 and 8 give 4 % whatever the states, while 0, 5 and 6
    // follow the pair of states. SP to MG gives 12, but SP to BA and SP to ES give 7, and ES as
    // the seller gets 12 like BA and GO. The last case sends lower-case codes, which must work as
    // well.
    const Caso casos[] = {
        {"SP", "MG", 0, "12"}, {"SP", "BA", 0, "7"},  {"SP", "ES", 0, "7"}, {"ES", "BA", 0, "12"},
        {"MG", "RJ", 0, "12"}, {"RS", "AM", 0, "7"},  {"PR", "DF", 6, "7"}, {"BA", "SP", 0, "12"},
        {"GO", "MT", 0, "12"}, {"SP", "MG", 1, "4"},  {"GO", "MT", 8, "4"}, {"RJ", "PE", 2, "4"},
        {"SC", "TO", 3, "4"},  {"SP", "MG", 5, "12"}, {"sp", "ba", 0, "7"},
    };
    // One query is reused with new parameters, so it is closed after each read, before the next
    // open.
    Query q(conexao(), QStringLiteral("select NALIQ from SP_RETORNA_ALIQ_INTER(:O, :D, :P)"));
    for (const auto &c : casos) {
        q.param(QStringLiteral("O")).setString(QString::fromLatin1(c.origem));
        q.param(QStringLiteral("D")).setString(QString::fromLatin1(c.destino));
        q.param(QStringLiteral("P")).setInteger(c.procedencia);
        q.open();
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.field(0).asCurrency(), R(c.aliquota))
            << c.origem << "->" << c.destino << " " << c.procedencia;
        q.close();
    }
    for (const char *uf : {"ZZ", "EX", ""}) {
        q.param(QStringLiteral("O")).setString(QStringLiteral("SP"));
        q.param(QStringLiteral("D")).setString(QString::fromLatin1(uf));
        q.param(QStringLiteral("P")).setInteger(0);
        // A code the procedure does not accept as a state must raise an error at open; a rate of 0
        // would slip into the tax unnoticed.
        EXPECT_THROW(q.open(), tavil::platform::db::DbError) << uf;
        q.close();
    }
}

// Fills the invoice's datasets with one line of product 11 for the customer given.
void preencheNota(TDadosNFVenda &d, int cliente)
{
    // NovaNota must come first: it creates the header record that is edited here.
    d.NovaNota();
    d.CDSNFVENDA.edit();
    d.CDSNFVENDA.fieldByName(QStringLiteral("ID_NATOPE")).setAsInteger(1);
    d.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE")).setAsInteger(cliente);
    d.CDSNFVENDA.fieldByName(QStringLiteral("PROD_REV")).setAsString(QStringLiteral("N"));
    // A freight of 30 with payer "1" and no carrier filled in sets up the two warnings of
    // CalculaImpostos, which turns the payer into "0" and the 30 into zero.
    d.CDSNFVENDA.fieldByName(QStringLiteral("VLR_FRETE")).setAsCurrency(R("30"));
    d.CDSNFVENDA.fieldByName(QStringLiteral("TIPO_FRETE")).setAsString(QStringLiteral("1"));
    d.CDSNFVENDA.post();
    d.estado.sEstado = QStringLiteral("MG");
    d.estado.ufEmitente = QStringLiteral("SP");
    d.estado.EditCFOP = QStringLiteral("6102");
    d.estado.ComboBoxFrete = QStringLiteral("1-Dest/Rem.");
    d.estado.bTransportadoraExibida = true;
    // Two identical lines, so the header's totals are twice a line's: 2000 of products and 192 of
    // ICMS.
    for (int i = 0; i < 2; ++i) {
        d.NovaLinha();
        // Looks the field up in the record NovaLinha has just opened, so it is meant for use
        // before the post below.
        auto campo = [&](const char *n) -> tavil::platform::dataset::Field & {
            return d.cdsNFV_Item.fieldByName(QString::fromLatin1(n));
        };
        campo("ID_ESTOQUE").setAsInteger(1);
        campo("ID_IDENTIFICADOR").setAsInteger(11);
        campo("ID_TIPO_ITEM").setAsInteger(0);
        campo("CST").setAsString(QStringLiteral("000"));
        campo("CFOP").setAsString(QStringLiteral("5102"));
        campo("IMP_MANUAL").setAsString(QStringLiteral("N"));
        campo("QTD_ITEM").setAsCurrency(R("10"));
        campo("VLR_UNIT").setAsCurrency(R("100"));
        campo("VLR_TOTAL").setAsCurrency(R("1000"));
        campo("VLR_TOTPROD").setAsCurrency(R("1000"));
        campo("POR_FCP_UF_DEST").setAsCurrency(R("2"));
        d.cdsNFV_Item.post();
    }
}

TEST_F(ContextoImpostos, CalculaNosDatasetsEMostraOsAvisos)
{
    TDadosNFVenda d;
    preencheNota(d, 1);
    auto hook = tavil::test::RecordingMessageHook::install();
    tavil::backoffice::sale::CalculaImpostos(d, conexao());

    EXPECT_EQ(hook->texts().size(), 2); // the freight payer becomes the issuer; no carrier CNPJ: freight 0
    const auto cab = d.CabecalhoImpostos();
    EXPECT_EQ(cab.TIPO_FRETE, QStringLiteral("0"));
    EXPECT_EQ(cab.VLR_FRETE, Currency());
    // Two lines of 96 each. The total below stays at 2000 because the 30 of freight was dropped.
    EXPECT_EQ(cab.VLR_ICMS, R("192"));
    EXPECT_EQ(cab.VLR_TOTAL, R("2000"));
    const auto linhas = d.LinhasImpostos();
    ASSERT_EQ(linhas.size(), 2u);
    // Checking the second line shows that the results are written back past the first record.
    EXPECT_EQ(linhas[1].CFOP, QStringLiteral("6102"));
    EXPECT_EQ(linhas[1].VLR_ICMS_DEST, R("38,4"));
    EXPECT_EQ(linhas[1].PARTILHA, QStringLiteral("S"));
    EXPECT_EQ(d.estado.ComboBoxFrete, QStringLiteral("0-Emitente"));
    d.cdsNFV_Item.first();
    // The calculation changes a line that is not recorded yet, and its mark must stay "I", not
    // turn into "U".
    EXPECT_EQ(d.cdsNFV_Item.fieldByName(QStringLiteral("STATUSGRAVACAO")).asString(), QStringLiteral("I"));
}

TEST_F(ContextoImpostos, LeituraQueFalhaNoMeioNaoMudaOsDatasets)
{
    TDadosNFVenda d;
    // preencheNota still writes "MG" into the state, for which a rate exists; the failure
    // therefore comes from the customer's own city in the database.
    preencheNota(d, 2); // a customer of the state "ZZ": the interstate rate cannot be read
    const auto linhasAntes = d.LinhasImpostos();
    const auto cabAntes = d.CabecalhoImpostos();
    auto hook = tavil::test::RecordingMessageHook::install();
    // A try block instead of EXPECT_THROW, because the text of the error is checked too; FAIL ends
    // the test if no error arrives.
    try {
        tavil::backoffice::sale::CalculaImpostos(d, conexao());
        FAIL() << "a leitura deveria falhar";
    } catch (const tavil::platform::db::DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("UF inválida"))) << qPrintable(e.message());
    }
    EXPECT_EQ(d.LinhasImpostos(), linhasAntes);
    EXPECT_EQ(d.CabecalhoImpostos(), cabAntes);
    // The same freight data gave two warnings in the test above, so an empty list shows that the
    // read has to succeed before a warning is shown.
    EXPECT_TRUE(hook->texts().isEmpty());
    EXPECT_EQ(d.estado.ComboBoxFrete, QStringLiteral("1-Dest/Rem."));
}

TEST_F(ContextoImpostos, RotinasDoItem)
{
    using namespace tavil::backoffice::sale;
    // The 17,5 is ALIQINTERNA of stock item 1, reached through product 11; an unknown product
    // gives zero, not an error.
    EXPECT_EQ(AliquotaInternaProduto(conexao(), 11), R("17,5"));
    EXPECT_EQ(AliquotaInternaProduto(conexao(), 999), Currency());

    TDadosNFVenda d;
    preencheNota(d, 1);
    CalculaPesos(d, conexao());
    // Ten units on each of two lines: 20 x 2,5 = 50 gross and 20 x 2 = 40 net.
    EXPECT_EQ(d.CDSNFVENDA.fieldByName(QStringLiteral("PES_BRUTO")).asCurrency(), R("50"));
    EXPECT_EQ(d.CDSNFVENDA.fieldByName(QStringLiteral("PES_LIQUID")).asCurrency(), R("40"));

    // The answer concerns the current line: type 0 is no service, type 9 is one. Later the type is
    // cleared and the product set to 404, which is not in TB_ESTOQUE, and the answer is false
    // again.
    EXPECT_TRUE(ItemNaoEhServico(d, conexao()));
    d.cdsNFV_Item.edit();
    d.cdsNFV_Item.fieldByName(QStringLiteral("ID_TIPO_ITEM")).setAsInteger(9);
    d.cdsNFV_Item.post();
    EXPECT_FALSE(ItemNaoEhServico(d, conexao()));
    d.cdsNFV_Item.edit();
    d.cdsNFV_Item.fieldByName(QStringLiteral("ID_TIPO_ITEM")).clear();
    d.cdsNFV_Item.fieldByName(QStringLiteral("ID_ESTOQUE")).setAsInteger(404);
    d.cdsNFV_Item.post();
    EXPECT_FALSE(ItemNaoEhServico(d, conexao())); // an unknown product is no product

    d.cdsNFV_Item.first();
    d.cdsNFV_Item.edit();
    // Ten units x 0,5 x 1,2 = 6, with both factors from the fuel row of product 11. The other line
    // keeps CST "000" and adds nothing.
    d.cdsNFV_Item.fieldByName(QStringLiteral("CST")).setAsString(QStringLiteral("061"));
    d.cdsNFV_Item.post();
    EXPECT_EQ(CalculaICMSMonofasicoRetido(d, conexao()), R("6"));

    TProdutoImpostos p;
    // The 10 is put in beforehand so that the empty result proves the call resets the record
    // instead of leaving it untouched.
    p.MVA = R("10");
    LeIndicadorTributacao(conexao(), 12345, p); // no such indicator: empty values
    EXPECT_EQ(p.MVA, Currency());
    EXPECT_TRUE(p.ID_CTI.isEmpty());
}

} // namespace
