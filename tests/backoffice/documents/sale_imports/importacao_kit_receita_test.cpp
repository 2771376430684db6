#include <gtest/gtest.h>

#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "backoffice/documents/sale/imports/importacao_documentos.h"
#include "importacao_fixture.h"
#include "platform/db/query.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace {

using namespace tavil::backoffice::sale_imports;
using tavil::backoffice::sale::TDadosNFVenda;
using tavil::platform::Currency;
using tavil::platform::db::Connection;
using tavil::test::importacao::C;

// Products 11 (stock 10), 12 (no stock) and 13 (stock 5). Kit 1: 2 units of product 11 at 7,50 (15,00).
// Rental 1 (payment form 3): one unit of product 11 at cost 30,00; rental 2 already went to an NF-e.
// Prescription 1 (number 123, plan 7): frame 13 of 200,00 less 20,00 (10 %); prescription 2: lens 11 of
// 100,00 and frame 12 of 50,00, without stock for the frame; prescription 3 finished (situation 5).
class ImportacaoKitLocacaoReceita : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tavil::test::importacao::PreparaBase(
            {QStringLiteral("TB_OTICARECEITA"), QStringLiteral("TB_LOCACAO_NFVENDA"),
             QStringLiteral("TB_LOCACAO_ITEM"), QStringLiteral("TB_LOCACAO"),
             QStringLiteral("TB_EST_KIT_ITEM"), QStringLiteral("TB_EST_KIT"),
             QStringLiteral("TB_EST_PRODUTO"), QStringLiteral("TB_EST_IDENTIFICADOR"),
             QStringLiteral("TB_ESTOQUE")},
            {
                "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, PRC_CUSTO, STATUS, ID_TIPOITEM) "
                "values (1, 'CANETA', 'CX', 4, 'A', 0)",
                "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, PRC_CUSTO, STATUS, ID_TIPOITEM) "
                "values (2, 'ARMACAO ACETATO', 'UN', 60, 'A', 0)",
                "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, PRC_CUSTO, STATUS, ID_TIPOITEM) "
                "values (3, 'ARMACAO METAL', 'UN', 80, 'A', 0)",
                "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (11, 1)",
                "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (12, 2)",
                "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (13, 3)",
                "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, CST, QTD_ATUAL) values (11, '000', 10)",
                "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, CST, QTD_ATUAL) values (12, '000', 0)",
                "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, CST, QTD_ATUAL) values (13, '060', 5)",
                "insert into TB_EST_KIT (ID_KIT, DESCRICAO, STATUS) values (1, 'KIT ESCOLAR', 'A')",
                "insert into TB_EST_KIT_ITEM (ID_ESTKIT, ID_KIT, ID_IDENTIFICADOR, QTD_ITEM, VLR_ITEM, "
                "STATUS) "
                "values (71, 1, 11, 2, 7.5, 'A')",
                "insert into TB_LOCACAO (ID_LOCACAO, ID_STATUS, ID_CLIENTE, VLR_TOTAL, ID_FMAPGTO) "
                "values (1, 1, 5, 30, 3)",
                "insert into TB_LOCACAO_ITEM (ID_LOCITEM, ID_LOCACAO, QTD_ITEM, ID_IDENTIFICADOR, DESCRICAO, "
                "PRECO_CUSTO, P_S) values (81, 1, 1, 11, 'LOCACAO DE CANETA', 30, 'P')",
                "insert into TB_LOCACAO (ID_LOCACAO, ID_STATUS, IMPORTADO_NFE) values (2, 1, 'S')",
                "insert into TB_OTICARECEITA (ID_OTICARECEITA, ID_SITUACAO, NUM_RECEITA, ID_ARMACAO, "
                "VLR_ARMACAO, DESCONTO, ID_PARCELA, OBS) values (1, 1, '123', 13, 200, 20, 7, 'ENTREGAR "
                "SEXTA')",
                "insert into TB_OTICARECEITA (ID_OTICARECEITA, ID_SITUACAO, NUM_RECEITA, ID_LENTE, "
                "VLR_LENTE, "
                "ID_ARMACAO, VLR_ARMACAO) values (2, 1, '124', 11, 100, 12, 50)",
                "insert into TB_OTICARECEITA (ID_OTICARECEITA, ID_SITUACAO, NUM_RECEITA) values (3, 5, "
                "'125')",
                "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5102', 'VENDA', 'S') "
                "matching (CFOP)",
                "update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) "
                "values (gen_id(GEN_TB_PARAMETRO_ID, 1), 'VENDAS_ESTOQUE_NEGATIVO', 'N', 0) "
                "matching (INFORMACAO, ID_FUNCIONARIO)",
            });
        dados.NovaNota();
        dados.estado.EditCFOP = QStringLiteral("5102");
        hook = tavil::test::RecordingMessageHook::install();
    }

    Connection &conexao() { return tavil::test::TestDatabase::instance().connection(); }
    Currency linha(int n, const char *campo) { return tavil::test::importacao::ValorLinha(dados, n, campo); }
    QString texto(int n, const char *campo) { return tavil::test::importacao::TextoLinha(dados, n, campo); }
    QString cabecalho(const char *campo) { return tavil::test::importacao::TextoCabecalho(dados, campo); }
    // The steps the window would run, counted.
    TPassosImportacao passos()
    {
        TPassosImportacao p;
        p.CalculaImpostos = [this] { ++calculos; };
        p.AtualizaParcelas = [this] { ++parcelas; };
        p.DefineVendedor = [this](int id) { vendedor = id; };
        return p;
    }

    TDadosNFVenda dados;
    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
    int calculos = 0, parcelas = 0, vendedor = 0;
};

TEST_F(ImportacaoKitLocacaoReceita, KitTimesThree)
{
    TOpcoesImportacao opcoes;
    opcoes.QtdeKit = 3;
    const auto r = ImportaDocumentos(conexao(), dados, oiKit, {{1, 0, 0}}, passos(), opcoes);
    EXPECT_EQ(r.documentosTomados, 1);
    ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 1);
    EXPECT_EQ(linha(1, "QTD_ITEM"), C("6"));
    EXPECT_EQ(linha(1, "VLR_TOTAL"), C("45,00"));
    EXPECT_EQ(linha(1, "VLR_UNIT"), C("7,50"));
    EXPECT_EQ(linha(1, "VLR_TOTPROD"), C("45,00"));
    EXPECT_EQ(texto(1, "DESCRICAO"), QStringLiteral("CANETA"));
    EXPECT_EQ(texto(1, "IMPORTACAO_TIPO"), QStringLiteral("7"));
    EXPECT_EQ(texto(1, "ID_DAV_PREVENDA_ITEM"), QStringLiteral("71"));
    EXPECT_EQ(texto(1, "ID_PRINCIPAL_IMP"), QStringLiteral("1"));
    EXPECT_TRUE(r.fechamento);
    EXPECT_EQ(parcelas, 1);

    // The same kit again: asked; No adds nothing, Yes a second set.
    const QString pergunta =
        QStringLiteral("Este Kit já foi importado para esta venda.\rDeseja importá-lo novamente?");
    hook->clear();
    hook->answers = {tavil::platform::AnswerNo};
    const auto nao = ImportaDocumentos(conexao(), dados, oiKit, {{1, 0, 0}}, passos(), opcoes);
    EXPECT_EQ(hook->texts(), QStringList{pergunta});
    EXPECT_FALSE(nao.fechamento);
    EXPECT_EQ(dados.cdsNFV_Item.recordCount(), 1);
    // (stock for a second set: without negative stock a kit short of it is not imported)
    tavil::platform::db::Query mais(conexao(), QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 20 "
                                                              "where ID_IDENTIFICADOR = 11"));
    mais.execute();
    hook->answers = {tavil::platform::AnswerYes};
    ImportaDocumentos(conexao(), dados, oiKit, {{1, 0, 0}}, passos(), opcoes);
    EXPECT_EQ(dados.cdsNFV_Item.recordCount(), 2);
}

// Without negative stock: a kit with a product short of stock is cancelled by itself with its message and
// the next marked kit comes.
TEST_F(ImportacaoKitLocacaoReceita, KitShortOfStockIsCancelledAndTheNextMarkedKitFollows)
{
    for (const char *sql :
         {"insert into TB_EST_KIT (ID_KIT, DESCRICAO, STATUS) values (2, 'KIT ARMACAO', 'A')",
          "insert into TB_EST_KIT_ITEM (ID_ESTKIT, ID_KIT, ID_IDENTIFICADOR, QTD_ITEM, VLR_ITEM, STATUS) "
          "values (72, 2, 12, 1, 60, 'A')"}) {
        tavil::platform::db::Query q(conexao(), QString::fromUtf8(sql));
        q.execute();
    }
    const auto r = ImportaDocumentos(conexao(), dados, oiKit, {{2, 0, 0}, {1, 0, 0}}, passos());
    EXPECT_EQ(r.documentosCancelados, 1);
    EXPECT_EQ(r.documentosTomados, 1);
    ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 1);
    EXPECT_EQ(texto(1, "DESCRICAO"), QStringLiteral("CANETA"));
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(
        hook->texts()[0].startsWith(QStringLiteral("Quantidade insuficiente em estoque.\r\rItem: 12 - ")))
        << hook->texts()[0].toStdString();
    EXPECT_TRUE(hook->texts()[0].endsWith(QStringLiteral("\rQtd. estoque: 0,00\r\rQtd. Kit: 1,00\r\r"
                                                         "A importação do Kit será cancelada.")))
        << hook->texts()[0].toStdString();
}

TEST_F(ImportacaoKitLocacaoReceita, RentalLineAtCost)
{
    const auto r = ImportaDocumentos(conexao(), dados, oiLocacao, {{1, 5, 9}}, passos());
    EXPECT_EQ(r.documentosTomados, 1);
    ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 1);
    for (const char *campo : {"VLR_TOTAL", "VLR_UNIT", "VLR_TOTPROD", "VLR_CUSTO", "PRC_LISTA"})
        EXPECT_EQ(linha(1, campo), C("30,00")) << campo;
    EXPECT_EQ(linha(1, "POR_ICMS"), Currency());
    EXPECT_EQ(texto(1, "UNI_MEDIDA"), QStringLiteral("UN")); // whatever the product's own unit
    EXPECT_EQ(texto(1, "DESCRICAO"), QStringLiteral("LOCACAO DE CANETA"));
    EXPECT_EQ(texto(1, "IMPORTACAO_ID"), QStringLiteral("81"));
    EXPECT_EQ(texto(1, "IMPORTACAO_TIPO"), QStringLiteral("8"));
    // the rental's payment form 3: the invoice bills nothing, its choices locked
    EXPECT_TRUE(r.pagamentoTravado);
    EXPECT_EQ(cabecalho("ID_FMAPGTO"), QStringLiteral("1"));
    EXPECT_EQ(cabecalho("ID_PARCELA"), QStringLiteral("1"));
    EXPECT_EQ(vendedor, 9);

    hook->clear();
    const auto again = ImportaDocumentos(conexao(), dados, oiLocacao, {{2, 0, 0}}, passos());
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Esse documento já foi importado.")});
    EXPECT_EQ(again.documentosTomados, 0);
    EXPECT_EQ(dados.cdsNFV_Item.recordCount(), 1);
}

// A rental with a service among its items asks which items come: "Produtos" leaves the service out,
// "Todos" brings both; a rental of products only asks nothing.
TEST_F(ImportacaoKitLocacaoReceita, RentalWithAServiceAsksWhichItemsCome)
{
    for (const char *sql :
         {"insert into TB_LOCACAO (ID_LOCACAO, ID_STATUS, ID_CLIENTE, VLR_TOTAL) values (4, 1, 5, 50)",
          "insert into TB_LOCACAO_ITEM (ID_LOCITEM, ID_LOCACAO, QTD_ITEM, ID_IDENTIFICADOR, DESCRICAO, "
          "PRECO_CUSTO, P_S) values (91, 4, 1, 11, 'LOCACAO DE CANETA', 30, 'P')",
          "insert into TB_LOCACAO_ITEM (ID_LOCITEM, ID_LOCACAO, QTD_ITEM, ID_IDENTIFICADOR, DESCRICAO, "
          "PRECO_CUSTO, P_S) values (92, 4, 1, 13, 'MONTAGEM', 20, 'S')"}) {
        tavil::platform::db::Query q(conexao(), QString::fromUtf8(sql));
        q.execute();
    }
    struct Caso
    {
        int escolha;
        QStringList descricoes;
        const char *importados;
    };
    const Caso casos[] = {{3, {QStringLiteral("LOCACAO DE CANETA")}, "P"},
                          {4, {QStringLiteral("MONTAGEM")}, "S"},
                          {5, {QStringLiteral("LOCACAO DE CANETA"), QStringLiteral("MONTAGEM")}, "T"}};
    for (const Caso &c : casos) {
        TDadosNFVenda nota;
        nota.NovaNota();
        nota.estado.EditCFOP = QStringLiteral("5102");
        int perguntas = 0;
        TPassosImportacao p = passos();
        p.EscolheItens = [&perguntas, &c] {
            ++perguntas;
            return c.escolha;
        };
        const auto r = ImportaDocumentos(conexao(), nota, oiLocacao, {{4, 5, 0}}, p);
        EXPECT_EQ(r.documentosTomados, 1) << c.escolha;
        EXPECT_EQ(perguntas, 1) << c.escolha;
        QStringList descricoes;
        for (int i = 1; i <= nota.cdsNFV_Item.recordCount(); ++i)
            descricoes << tavil::test::importacao::TextoLinha(nota, i, "DESCRICAO");
        EXPECT_EQ(descricoes, c.descricoes) << c.escolha;
        EXPECT_EQ(nota.estado.sItensImportados, QString::fromLatin1(c.importados)) << c.escolha;
        EXPECT_EQ(r.itensLocacao, c.descricoes.size()) << c.escolha;
    }
    int perguntas = 0;
    TPassosImportacao p = passos();
    p.EscolheItens = [&perguntas] {
        ++perguntas;
        return 5;
    };
    ImportaDocumentos(conexao(), dados, oiLocacao, {{1, 5, 0}}, p);
    EXPECT_EQ(perguntas, 0);
    EXPECT_EQ(dados.cdsNFV_Item.recordCount(), 1);
}

TEST_F(ImportacaoKitLocacaoReceita, PrescriptionWithDiscountAndItsNumber)
{
    TOpcoesImportacao opcoes;
    opcoes.ImportarObservacoes = true;
    const auto r = ImportaDocumentos(conexao(), dados, oiReceita, {{1, 0, 0}}, passos(), opcoes);
    EXPECT_EQ(r.documentosTomados, 1);
    ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 1);
    EXPECT_EQ(linha(1, "VLR_UNIT"), C("200,00"));
    EXPECT_EQ(linha(1, "VLR_DESC"), C("20,00"));
    EXPECT_EQ(linha(1, "VLR_TOTAL"), C("180,00"));
    EXPECT_EQ(linha(1, "VLR_TOTPROD"), C("200,00"));
    EXPECT_EQ(linha(1, "VLR_CUSTO"), C("80,00"));
    EXPECT_EQ(texto(1, "IMPORTACAO_TIPO"), QStringLiteral("11"));
    EXPECT_EQ(texto(1, "ID_PRINCIPAL_IMP"), QStringLiteral("1"));
    EXPECT_EQ(dados.estado.TEM_ST, 1); // CST 060
    EXPECT_EQ(dados.CDSNFVENDA.fieldByName(QStringLiteral("VLR_DESC")).asCurrency(), C("20,00"));
    EXPECT_EQ(cabecalho("INF_COMP_EDIT"), QStringLiteral("ENTREGAR SEXTA\r\nNum. receita 123"));
    EXPECT_EQ(cabecalho("ID_PARCELA"), QStringLiteral("7"));
    EXPECT_EQ(cabecalho("ID_FMAPGTO"), QStringLiteral("5"));

    // a finished prescription
    hook->clear();
    ImportaDocumentos(conexao(), dados, oiReceita, {{3, 0, 0}}, passos());
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Esse documento já foi importado.")});
}

// The line of a prescription priced by a price table keeps that table.
TEST_F(ImportacaoKitLocacaoReceita, PrescriptionLinesKeepThePrescriptionsPriceTable)
{
    tavil::platform::db::Query tabela(
        conexao(), QStringLiteral("update TB_OTICARECEITA set ID_TAB_PRECO = 4 where ID_OTICARECEITA = 1"));
    tabela.execute();
    ImportaDocumentos(conexao(), dados, oiReceita, {{1, 0, 0}}, passos());
    ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 1) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(texto(1, "ID_TAB_PRECO"), QStringLiteral("4"));
}

TEST_F(ImportacaoKitLocacaoReceita, RentalAndPrescriptionLinesTakeTheDestinationSTRate)
{
    tavil::test::importacao::PreparaBase({QStringLiteral("TB_TAXAST_SIS")},
                                         {"insert into TB_TAXAST_SIS (SIGLA, TAXA) values ('MG', 18)",
                                          "insert into TB_TAXAST_SIS (SIGLA, TAXA) values ('SP', 17)"});
    // the invoice's customer's state; without a customer the emitter's (SP), whatever the destination
    struct Caso
    {
        int origem;
        int cliente;
        const char *estado;
        const char *taxa;
    };
    const Caso casos[] = {{oiLocacao, 91, "MG", "18"},
                          {oiReceita, 0, "", "17"},
                          {oiReceita, 0, "MG", "17"},
                          {oiReceita, 92, "RJ", "-"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.origem);
        dados.NovaNota();
        dados.estado.EditCFOP = QStringLiteral("5102");
        dados.estado.sEstado = QString::fromLatin1(c.estado);
        dados.estado.ufEmitente = QStringLiteral("SP");
        tavil::test::importacao::ClienteDaNota(dados, c.cliente, c.estado);
        const auto r = ImportaDocumentos(conexao(), dados, c.origem, {{1, 0, 0}}, passos());
        EXPECT_EQ(r.documentosTomados, 1);
        ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 1);
        dados.cdsNFV_Item.first();
        const auto &f = dados.cdsNFV_Item.fieldByName(QStringLiteral("ALIQ_ST_DEST"));
        EXPECT_EQ(f.isNull() ? QStringLiteral("-") : QString::number(f.asCurrency().units()),
                  QString::fromLatin1(c.taxa));
    }
    tavil::test::importacao::PreparaBase({}, {"delete from TB_CLIENTE where ID_CLIENTE in (91, 92)"});
}

TEST_F(ImportacaoKitLocacaoReceita, PrescriptionLinesTakeTheCustomerAgreementDiscount)
{
    tavil::test::importacao::PreparaBase(
        {QStringLiteral("TB_CLI_PF"), QStringLiteral("TB_CLIENTE"), QStringLiteral("TB_CLI_CONVENIO")},
        {"insert into TB_CLI_CONVENIO (ID_CONVENIO, DESCRICAO, DESCONTO) values (1, 'FUNCIONARIOS', 10)",
         "insert into TB_CLIENTE (ID_CLIENTE, NOME, ID_CONVENIO) values (7, 'JOSE', 1)",
         "insert into TB_CLIENTE (ID_CLIENTE, NOME) values (8, 'MARIA')"});
    const QString pergunta = QStringLiteral("Confirma o desconto de 10,00% ? ");
    struct Caso
    {
        int cliente;
        int resposta;
        const char *unitario, *total;
        QStringList mensagens;
    };
    // 200,00 less its own 20,00: the agreement's 10 % lowers the unit to 180,00 and the total to 160,00
    const Caso casos[] = {
        {7, tavil::platform::AnswerYes, "180,00", "160,00", {pergunta}},
        {7, tavil::platform::AnswerNo, "200,00", "180,00", {pergunta}},
        {8, tavil::platform::AnswerYes, "200,00", "180,00", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cliente);
        dados.NovaNota();
        dados.estado.EditCFOP = QStringLiteral("5102");
        hook->clear();
        hook->defaultAnswer = c.resposta;
        const auto r = ImportaDocumentos(conexao(), dados, oiReceita, {{1, c.cliente, 0}}, passos());
        EXPECT_EQ(r.documentosTomados, 1);
        ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 1);
        EXPECT_EQ(linha(1, "VLR_UNIT"), C(c.unitario));
        EXPECT_EQ(linha(1, "VLR_DESC"), C("20,00"));
        EXPECT_EQ(linha(1, "VLR_TOTAL"), C(c.total));
        EXPECT_EQ(hook->texts(), c.mensagens);
        for (const auto &e : hook->entries())
            if (e.question)
                EXPECT_EQ(e.caption, QStringLiteral("Convênio FUNCIONARIOS"));
    }
}

TEST_F(ImportacaoKitLocacaoReceita, VendaInternaBoxAfterALineWithoutProduct)
{
    // rental 3's only item names a product that is not registered
    tavil::test::importacao::PreparaBase(
        {}, {"insert into TB_LOCACAO (ID_LOCACAO, ID_STATUS, ID_CLIENTE, VLR_TOTAL) values (3, 1, 5, 10)",
             "insert into TB_LOCACAO_ITEM (ID_LOCITEM, ID_LOCACAO, QTD_ITEM, ID_IDENTIFICADOR, DESCRICAO, "
             "PRECO_CUSTO, P_S) values (82, 3, 1, 99, 'SEM CADASTRO', 10, 'P')"});
    struct Caso
    {
        const char *estado;  // the customer's state; the emitter's is SP
        bool comLinha;       // the invoice already holds rental 1's line
        int caixa;           // 1 enabled, 2 disabled and unticked, 3 disabled
        bool marcada;
    };
    const Caso casos[] = {{"MG", false, 1, true}, {"SP", false, 2, false}, {"MG", true, 3, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.estado + QString::number(c.comLinha).toStdString());
        dados.NovaNota();
        dados.estado.EditCFOP = QStringLiteral("5102");
        dados.estado.ufEmitente = QStringLiteral("SP");
        dados.estado.sEstado = QString::fromLatin1(c.estado);
        dados.estado.cbVendaInterna = true;
        dados.CDSNFVENDA.edit();
        dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE")).setAsInteger(5);
        dados.CDSNFVENDA.post();
        if (c.comLinha)
            ImportaDocumentos(conexao(), dados, oiLocacao, {{1, 5, 0}}, passos());
        ImportaDocumentos(conexao(), dados, oiLocacao, {{3, 5, 0}}, passos());
        EXPECT_EQ(dados.cdsNFV_Item.recordCount(), c.comLinha ? 1 : 0);
        EXPECT_EQ(dados.estado.iVendaInternaImportacao, c.caixa);
        EXPECT_EQ(dados.estado.cbVendaInterna, c.marcada);
    }
}

TEST_F(ImportacaoKitLocacaoReceita, PrescriptionWithoutStockCancelsOnlyItself)
{
    // Without observations: the number alone; the second prescription's lens line goes with it.
    const auto r = ImportaDocumentos(conexao(), dados, oiReceita, {{1, 0, 0}, {2, 0, 0}}, passos());
    EXPECT_EQ(r.documentosTomados, 1);
    EXPECT_EQ(r.documentosCancelados, 1);
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts().first().startsWith(QStringLiteral(
        "Quantidade insuficiente em estoque.\r\rItem: 12 - ARMACAO ACETATO\rQtd. estoque: 0\r")))
        << hook->texts().first().toStdString();
    EXPECT_TRUE(hook->texts().first().endsWith(QStringLiteral("A importação dessa receita será cancelada.")));
    ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 1);
    EXPECT_EQ(linha(1, "VLR_TOTAL"), C("180,00"));
    EXPECT_EQ(dados.estado.wnum_item, 1);
    EXPECT_EQ(cabecalho("INF_COMP_EDIT"), QStringLiteral("Num. receita 123"));
    EXPECT_TRUE(r.fechamento);

    // Only the prescription without stock: nothing stays, no closing steps.
    dados.NovaNota();
    const auto so = ImportaDocumentos(conexao(), dados, oiReceita, {{2, 0, 0}}, passos());
    EXPECT_EQ(so.documentosTomados, 0);
    EXPECT_EQ(dados.cdsNFV_Item.recordCount(), 0);
    EXPECT_FALSE(so.fechamento);
}

} // namespace

namespace {

// NFC-e 40 (authorised, model 65): 2 × 10,00 of product 11 with 1,00 of discount and 3,00 of freight;
// NFC-e 41 already linked to an invoice; 42 is an NF-e (model 55).
TEST_F(ImportacaoKitLocacaoReceita, NFCeLinesKeepTheirValuesAndDiscount)
{
    tavil::test::importacao::PreparaBase(
        {QStringLiteral("TB_NFVENDA_VINCULO"), QStringLiteral("TB_NFV_ITEM"), QStringLiteral("TB_NFVENDA")},
        {
            "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS) values (40, 501, "
            "'1', "
            "'65', 'E')",
            "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, NUM_ITEM, ID_IDENTIFICADOR, QTD_ITEM, "
            "UNI_MEDIDA, "
            "VLR_UNIT, VLR_TOTAL, VLR_DESC, VLR_FRETE, VLR_ICMS, CST_ICMS) values (401, 40, 1, 11, 2, 'CX', "
            "10, 20, "
            "1, 3, 3.6, '102')",
            "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS) values (41, 502, "
            "'1', "
            "'65', 'E')",
            "insert into TB_NFVENDA_VINCULO (ID_NFVENDA, ID_NFVENDA_VINCULO) values (90, 41)",
            "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS) values (42, 503, "
            "'1', "
            "'55', 'E')",
        });
    const auto r = ImportaDocumentos(conexao(), dados, oiNFCeSAT, {{40, 0, 3}}, passos());
    EXPECT_EQ(r.documentosTomados, 1);
    ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 1);
    EXPECT_EQ(linha(1, "VLR_TOTAL"), C("20,00"));
    EXPECT_EQ(linha(1, "VLR_UNIT"), C("10,00"));
    EXPECT_EQ(linha(1, "VLR_DESC"), C("1,00"));
    EXPECT_EQ(linha(1, "VLR_TOTPROD"), C("20,00"));
    EXPECT_EQ(linha(1, "VLR_ICMS"), C("3,60"));
    EXPECT_EQ(texto(1, "CST"), QStringLiteral("102"));
    EXPECT_EQ(texto(1, "CFOP"), QStringLiteral("5102"));
    EXPECT_EQ(texto(1, "DESCRICAO"), QStringLiteral("CANETA"));
    EXPECT_EQ(texto(1, "IMPORTACAO_ID"), QStringLiteral("40"));
    EXPECT_EQ(texto(1, "IMPORTACAO_TIPO"), QStringLiteral("1"));
    EXPECT_EQ(cabecalho("ID_FMAPGTO"), QStringLiteral("1"));
    EXPECT_EQ(cabecalho("ID_PARCELA"), QStringLiteral("1"));
    EXPECT_EQ(dados.CDSNFVENDA.fieldByName(QStringLiteral("VLR_DESC")).asCurrency(), C("1,00"));
    EXPECT_EQ(dados.CDSNFVENDA.fieldByName(QStringLiteral("VLR_FRETE")).asCurrency(), C("3,00"));
    EXPECT_TRUE(r.pagamentoTravado);
    EXPECT_TRUE(r.formasPagamentoTravadas);
    EXPECT_EQ(vendedor, 3);

    // the same NFC-e again, a linked one and an NF-e
    const struct
    {
        int id;
        const char *mensagem;
    } casos[] = {{40, "O documento selecionado já foi importado anteriormente."},
                 {41, "Esse documento já foi importado."},
                 {42, "Esse documento já foi importado."}};
    for (const auto &caso : casos) {
        hook->clear();
        const auto outra = ImportaDocumentos(conexao(), dados, oiNFCeSAT, {{caso.id, 0, 0}}, passos());
        EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8(caso.mensagem)}) << caso.id;
        EXPECT_EQ(outra.documentosTomados, 0);
    }
    EXPECT_EQ(dados.cdsNFV_Item.recordCount(), 1);
}

} // namespace
