#include <gtest/gtest.h>

#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "backoffice/documents/sale/imports/importacao_documentos.h"
#include "importacao_fixture.h"
#include "platform/db/query.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

#include <utility>
#include <vector>

namespace {

using namespace tavil::backoffice::sale_imports;
using tavil::backoffice::sale::TDadosNFVenda;
using tavil::platform::Currency;
using tavil::platform::dataset::ClientDataSet;
using tavil::platform::db::Connection;

// Product 21 sells by lots chosen automatically (lot 211: 3 units, lot 212: 5, later expiry); product 22 by
// lots chosen by hand (lot 221); product 23 has serials 231 (active) and 232 (sold); product 24 keeps stock
// locations.
// DAV 60: 4 × 21 with lot 212 chosen in the DAV; DAV 61: 4 × 21 without lots; DAV 62: 2 × 22 without lots;
// DAV 63: 2 × 22 with lot 221; DAV 64: 2 × 23 with serials 231 and 232; DAV 65: 3 × 24.
// Service order 70: 1 × 23 with serial 231. Coupon 80 and NFC-e 90: 1 × 23 that sold serial 232.
class ImportacaoLotesSeriais : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tavil::test::importacao::PreparaBase(
            {QStringLiteral("TB_PED_VENDA_LOTE"), QStringLiteral("TB_PED_VENDA_SERIAL"),
             QStringLiteral("TB_OS_ITEM_SERIAL"), QStringLiteral("TB_CUPOM_SERIAL"), QStringLiteral("TB_NFV_SERIAL"),
             QStringLiteral("TB_NFVENDA_VINCULO"), QStringLiteral("TB_NFV_ITEM"), QStringLiteral("TB_NFVENDA"),
             QStringLiteral("TB_CUPOM_NFVENDA"), QStringLiteral("TB_CUPOM_ITEM_DESC"),
             QStringLiteral("TB_CUPOM_ITEM"), QStringLiteral("TB_CUPOM"), QStringLiteral("TB_OS_ITEM"),
             QStringLiteral("TB_OS"), QStringLiteral("TB_PED_VENDA_ITEM"), QStringLiteral("TB_PEDIDO_VENDA"),
             QStringLiteral("TB_NAT_OPERACAO"), QStringLiteral("TB_TAXAST_SIS"), QStringLiteral("TB_EST_SERIAL"), QStringLiteral("TB_LOTE"), QStringLiteral("TB_EST_PRODUTO"),
             QStringLiteral("TB_EST_IDENTIFICADOR"), QStringLiteral("TB_ESTOQUE")},
            {
                "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, STATUS, ID_TIPOITEM) "
                "values (21, 'XAROPE', 'FR', 'A', 0)",
                "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, STATUS, ID_TIPOITEM) "
                "values (22, 'POMADA', 'UN', 'A', 0)",
                "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, STATUS, ID_TIPOITEM) "
                "values (23, 'CELULAR', 'UN', 'A', 0)",
                "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, STATUS, ID_TIPOITEM) "
                "values (24, 'CIMENTO', 'SC', 'A', 0)",
                "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (21, 21)",
                "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (22, 22)",
                "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (23, 23)",
                "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (24, 24)",
                "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, CST, QTD_ATUAL, CONTROLA_LOTE_VENDA, "
                "BAIXA_LOTE_NFV) values (21, '000', 8, 'S', 'A')",
                "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, CST, QTD_ATUAL, CONTROLA_LOTE_VENDA, "
                "BAIXA_LOTE_NFV) values (22, '000', 8, 'S', 'M')",
                "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, CST, QTD_ATUAL) values (23, '000', 8)",
                "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, CST, QTD_ATUAL, CONTROLA_LOCAIS) "
                "values (24, '000', 8, 'S')",
                "insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, DT_VALIDAD, QTD_ATUAL) "
                "values (211, 21, 'A1', dateadd(30 day to current_date), 3)",
                "insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, DT_VALIDAD, QTD_ATUAL) "
                "values (212, 21, 'A2', dateadd(60 day to current_date), 5)",
                "insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, DT_VALIDAD, QTD_ATUAL) "
                "values (221, 22, 'B1', dateadd(30 day to current_date), 6)",
                "insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL, STATUS) "
                "values (231, 23, 'SN-A', 'A')",
                "insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL, STATUS) "
                "values (232, 23, 'SN-B', 'V')",
                "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_STATUS) values (60, 1)",
                "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, DESCRICAO, QTD_ITEM, "
                "VLR_TOTAL) values (601, 60, 21, 'XAROPE', 4, 40)",
                "insert into TB_PED_VENDA_LOTE (ID_ITEMPED, ID_LOTE, QTIDADE) values (601, 212, 4)",
                "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_STATUS) values (61, 1)",
                "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, DESCRICAO, QTD_ITEM, "
                "VLR_TOTAL) values (611, 61, 21, 'XAROPE', 4, 40)",
                "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_STATUS) values (62, 1)",
                "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, DESCRICAO, QTD_ITEM, "
                "VLR_TOTAL) values (621, 62, 22, 'POMADA', 2, 20)",
                "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_STATUS) values (63, 1)",
                "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, DESCRICAO, QTD_ITEM, "
                "VLR_TOTAL) values (631, 63, 22, 'POMADA', 2, 20)",
                "insert into TB_PED_VENDA_LOTE (ID_ITEMPED, ID_LOTE, QTIDADE) values (631, 221, 2)",
                "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_STATUS) values (64, 1)",
                "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, DESCRICAO, QTD_ITEM, "
                "VLR_TOTAL) values (641, 64, 23, 'CELULAR', 2, 2000)",
                "insert into TB_PED_VENDA_SERIAL (ID_ITEMPED, ID_SERIAL) values (641, 231)",
                "insert into TB_PED_VENDA_SERIAL (ID_ITEMPED, ID_SERIAL) values (641, 232)",
                "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_STATUS) values (65, 1)",
                "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, DESCRICAO, QTD_ITEM, "
                "VLR_TOTAL) values (651, 65, 24, 'CIMENTO', 3, 90)",
                "update TB_PED_VENDA_ITEM set QTD_ATACADO_ITEM = 10, TP_PRC_ATACADO = 2 where ID_ITEMPED = 611",
                "update TB_PED_VENDA_ITEM set QTD_ATACADO_ITEM = 0, TP_PRC_ATACADO = 2 where ID_ITEMPED = 621",
                "insert into TB_TAXAST_SIS (SIGLA, TAXA) values ('MG', 18)",
                "insert into TB_TAXAST_SIS (SIGLA, TAXA) values ('SP', 17)",
                "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, ACRES_ITEM_COMP_DESO) "
                "values (3, 'VENDA COM DESONERACAO', 'S')",
                "insert into TB_OS (ID_OS, ID_STATUS, VLR_TOTAL) values (70, 1, 1000)",
                "insert into TB_OS_ITEM (ID_ITEMOS, ID_OS, ID_IDENTIFICADOR, DESCRICAO, QTD_ITEM, VLR_TOTAL, "
                "P_S, QTD_ATACADO_ITEM, TP_PRC_ATACADO) values (701, 70, 23, 'CELULAR', 1, 1000, 'P', 5, 1)",
                "insert into TB_OS_ITEM_SERIAL (ID_ITEMOS, ID_SERIAL) values (701, 231)",
                "insert into TB_CUPOM (ID_CUPOM, VLR_TOTAL) values (80, 1000)",
                "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, QTD_ITEM, VLR_UNIT, VLR_TOTAL, "
                "P_S, ITEM_CANCEL) values (801, 80, 23, 1, 1000, 1000, 'P', 'N')",
                "insert into TB_CUPOM_SERIAL (ID_ITEMCUP, ID_SERIAL) values (801, 232)",
                "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS) "
                "values (90, 15, '1', '65', 'E')",
                "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, NUM_ITEM, QTD_ITEM, "
                "VLR_UNIT, VLR_TOTAL) values (901, 90, 23, 1, 1, 1000, 1000)",
                "insert into TB_NFV_SERIAL (ID_SERIAL, ID_NFVITEM) values (232, 901)",
                "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5102', 'VENDA', 'S') "
                "matching (CFOP)",
                "update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) "
                "values (gen_id(GEN_TB_PARAMETRO_ID, 1), 'VENDAS_ESTOQUE_NEGATIVO', 'S', 0) "
                "matching (INFORMACAO, ID_FUNCIONARIO)",
            });
        dados.NovaNota();
        dados.estado.EditCFOP = QStringLiteral("5102");
        hook = tavil::test::RecordingMessageHook::install();
    }

    Connection &conexao() { return tavil::test::TestDatabase::instance().connection(); }
    void parametro(const char *nome, const char *valor)
    {
        tavil::platform::db::Query q(
            conexao(),
            QStringLiteral("update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, "
                           "ID_FUNCIONARIO) values (gen_id(GEN_TB_PARAMETRO_ID, 1), :N, :V, 0) "
                           "matching (INFORMACAO, ID_FUNCIONARIO)"));
        q.param(QStringLiteral("N")).setString(QString::fromLatin1(nome));
        q.param(QStringLiteral("V")).setString(QString::fromLatin1(valor));
        q.execute();
    }
    TPassosImportacao passos()
    {
        TPassosImportacao p;
        p.EscolheLotesItem = [this] {
            chamadas << QStringLiteral("lotes %1").arg(
                            dados.cdsNFV_Item.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger());
        };
        p.ImportaLocaisItemDAV = [this](int pedido, int produto, Currency qtd, int item, int numItem) {
            chamadas << QStringLiteral("locais %1 %2 %3 %4 %5")
                            .arg(pedido)
                            .arg(produto)
                            .arg(qtd.units())
                            .arg(item)
                            .arg(numItem);
        };
        return p;
    }
    // (ID_LOTE, QTIDADE) of the invoice's lot rows, checking each row's own fields on the way.
    std::vector<std::pair<int, int>> lotes()
    {
        std::vector<std::pair<int, int>> r;
        ClientDataSet &ds = dados.cdsLoteNFVenda;
        for (ds.first(); !ds.eof(); ds.next()) {
            EXPECT_EQ(ds.fieldByName(QStringLiteral("QTD_ATUALIZAR")).asCurrency(),
                      ds.fieldByName(QStringLiteral("QTIDADE")).asCurrency());
            EXPECT_EQ(ds.fieldByName(QStringLiteral("NUM_ITEM")).asInteger(), 1);
            EXPECT_EQ(ds.fieldByName(QStringLiteral("STATUSGRAVACAO")).asString(), QStringLiteral("I"));
            r.emplace_back(ds.fieldByName(QStringLiteral("ID_LOTE")).asInteger(),
                           ds.fieldByName(QStringLiteral("QTIDADE")).asCurrency().units());
        }
        return r;
    }
    // "ID_SERIAL NUM_SERIAL product/line" of the invoice's serial rows.
    QStringList seriais()
    {
        QStringList r;
        ClientDataSet &ds = dados.CDSNFV_SERIAL;
        for (ds.first(); !ds.eof(); ds.next())
            r << QStringLiteral("%1 %2 %3/%4")
                     .arg(ds.fieldByName(QStringLiteral("ID_SERIAL")).asInteger())
                     .arg(ds.fieldByName(QStringLiteral("NUM_SERIAL")).asString())
                     .arg(ds.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger())
                     .arg(ds.fieldByName(QStringLiteral("NUM_ITEM")).asInteger());
        return r;
    }

    TDadosNFVenda dados;
    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
    QStringList chamadas;
};

TEST_F(ImportacaoLotesSeriais, LotsOfImportedDAVLines)
{
    struct Caso
    {
        int dav;
        std::vector<std::pair<int, int>> lotes;
        QStringList chamadas;
    };
    const Caso casos[] = {
        // the DAV's own lot, not the automatic allocation
        {60, {{212, 4}}, {}},
        // no lot in the DAV: allocated by expiry
        {61, {{211, 3}, {212, 1}}, {}},
        // chosen by hand: the item editor opens on the line
        {62, {}, {QStringLiteral("lotes 22")}},
        {63, {{221, 2}}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.dav);
        dados.NovaNota();
        chamadas.clear();
        const auto r = ImportaDocumentos(conexao(), dados, oiDAV, {{c.dav, 0, 0}}, passos());
        EXPECT_EQ(r.documentosTomados, 1);
        EXPECT_EQ(dados.cdsNFV_Item.recordCount(), 1);
        EXPECT_EQ(lotes(), c.lotes);
        EXPECT_EQ(chamadas, c.chamadas);
    }
}

TEST_F(ImportacaoLotesSeriais, SerialsOfImportedLines)
{
    const QString vendido = QStringLiteral("Este serial já foi vendido ou está inativo.\rReabra o produto ID: 23 e "
                                           "informe o serial.");
    struct Caso
    {
        int origem;
        int documento;
        const char *solicitaSerial; // DAV-SOLICITA-SERIAL
        QStringList seriais;
        QStringList mensagens;
    };
    const Caso casos[] = {
        // a DAV's serials only when the DAV asks for them; a sold one is reported and left out
        {oiDAV, 64, "S", {QStringLiteral("231 SN-A 23/1")}, {vendido}},
        {oiDAV, 64, "N", {}, {}},
        {oiDAVOS, 70, "N", {QStringLiteral("231 SN-A 23/1")}, {}},
        // a coupon or NFC-e line brings the serial it sold as it stands
        {oiCupom, 80, "N", {QStringLiteral("232 SN-B 23/1")}, {}},
        {oiNFCeSAT, 90, "N", {QStringLiteral("232 SN-B 23/1")}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(c.origem).arg(c.documento).arg(c.solicitaSerial).toStdString());
        parametro("DAV-SOLICITA-SERIAL", c.solicitaSerial);
        dados.NovaNota();
        hook->clear();
        const auto r = ImportaDocumentos(conexao(), dados, c.origem, {{c.documento, 0, 0}}, passos());
        EXPECT_EQ(r.documentosTomados, 1) << r.mensagem.toStdString();
        EXPECT_EQ(dados.cdsNFV_Item.recordCount(), 1);
        EXPECT_EQ(seriais(), c.seriais);
        EXPECT_EQ(hook->texts(), c.mensagens);
    }
}

TEST_F(ImportacaoLotesSeriais, StockLocationsOfDAVLines)
{
    // only the product with stock locations asks the window for the DAV line's locations
    const auto r = ImportaDocumentos(conexao(), dados, oiDAV, {{65, 0, 0}, {61, 0, 0}}, passos());
    EXPECT_EQ(r.documentosTomados, 2);
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("locais 65 24 3 651 1")});
    // the line says so, for the save to move the locations
    EXPECT_EQ(tavil::test::importacao::TextoLinha(dados, 1, "CONTROLA_LOCAIS"), QStringLiteral("S"));
    ASSERT_GE(dados.cdsNFV_Item.recordCount(), 2);
    EXPECT_NE(tavil::test::importacao::TextoLinha(dados, 2, "CONTROLA_LOCAIS"), QStringLiteral("S"));
}

TEST_F(ImportacaoLotesSeriais, OrderLinesTakeDestinationRateWholesaleAndOriginalValue)
{
    // "UF ST QTD_ATACADO_ITEM/TP_PRC_ATACADO VALOR_ORIGINAL" of the imported line
    struct Caso
    {
        int origem;
        int documento;
        int cliente; // the invoice's customer, of the destination state; 0: none, the emitter's (SP)
        const char *estado;
        int natureza; // 3 keeps the unit value for the relief add-on
        const char *esperado;
    };
    const Caso casos[] = {
        {oiDAV, 61, 93, "MG", 3, "18 10/2 10"},
        {oiDAV, 62, 0, "", 0, "17 -/- -"},
        {oiDAVOS, 70, 94, "RJ", 3, "- 5/1 1000"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.documento);
        dados.NovaNota();
        dados.estado.EditCFOP = QStringLiteral("5102");
        dados.estado.sEstado = QString::fromLatin1(c.estado);
        dados.estado.ufEmitente = QStringLiteral("SP");
        tavil::test::importacao::ClienteDaNota(dados, c.cliente, c.estado);
        dados.CDSNFVENDA.edit();
        dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NATOPE")).setAsInteger(c.natureza);
        dados.CDSNFVENDA.post();
        const auto r = ImportaDocumentos(conexao(), dados, c.origem, {{c.documento, 0, 0}}, passos());
        EXPECT_EQ(r.documentosTomados, 1);
        ClientDataSet &itens = dados.cdsNFV_Item;
        ASSERT_EQ(itens.recordCount(), 1);
        itens.first();
        const auto texto = [&](const char *campo) {
            const auto &f = itens.fieldByName(QString::fromLatin1(campo));
            return f.isNull() ? QStringLiteral("-") : QString::number(f.asCurrency().units());
        };
        ClientDataSet &v = dados.cdsValorOriginalItem;
        QString original = QStringLiteral("-");
        if (v.recordCount() == 1) {
            v.first();
            EXPECT_EQ(v.fieldByName(QStringLiteral("NUM_ITEM")).asInteger(), 1);
            original = QString::number(v.fieldByName(QStringLiteral("VALOR_ORIGINAL")).asCurrency().units());
        }
        EXPECT_EQ(QStringLiteral("%1 %2/%3 %4")
                      .arg(texto("ALIQ_ST_DEST"), texto("QTD_ATACADO_ITEM"), texto("TP_PRC_ATACADO"), original),
                  QString::fromLatin1(c.esperado));
    }
    tavil::test::importacao::PreparaBase({}, {"delete from TB_CLIENTE where ID_CLIENTE in (93, 94)"});
}

TEST_F(ImportacaoLotesSeriais, DestinationFCPRateWhenTheSharingApplies)
{
    tavil::test::importacao::PreparaBase(
        {QStringLiteral("TB_CLI_PF"), QStringLiteral("TB_CLIENTE"), QStringLiteral("TB_EMITENTE"),
         QStringLiteral("TB_TAXA_UF")},
        {
            "update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (3550308, 'SAO PAULO', 'SP') "
            "matching (ID_CIDADE)",
            "update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (3304557, 'RIO DE JANEIRO', "
            "'RJ') matching (ID_CIDADE)",
            "insert into TB_EMITENTE (ID_EMITENTE, CNPJ, NOME, ID_CIDADE, SIMPLES) "
            "values (1, '11.222.333/0001-81', 'EMPRESA', 3550308, 'N')",
            "insert into TB_CLIENTE (ID_CLIENTE, NOME, ID_CIDADE) values (9, 'CLIENTE RJ', 3304557)",
            "insert into TB_CLI_PF (ID_CLIENTE, CPF) values (9, '123.456.789-09')",
            "insert into TB_CLIENTE (ID_CLIENTE, NOME, ID_CIDADE) values (8, 'CLIENTE SP', 3550308)",
            "insert into TB_CLI_PF (ID_CLIENTE, CPF) values (8, '987.654.321-00')",
            "insert into TB_TAXA_UF (ID_CTI, DESCRICAO, UF_RJ, UF_SP) values ('F1', 'FCP', 2.5, 1)",
            "update TB_ESTOQUE set ID_CTI_FCP = 'F1' where ID_ESTOQUE = 21",
        });
    parametro("NFE-RATEIOICMS", "100X0");
    // a customer of another state gets its state's FCP rate; one of the emitter's state leaves it untouched
    const std::pair<int, const char *> casos[] = {{9, "2,5000"}, {8, "0,0000"}};
    for (const auto &[cliente, esperado] : casos) {
        SCOPED_TRACE(cliente);
        dados.NovaNota();
        dados.estado.EditCFOP = QStringLiteral("5102");
        dados.estado.NaoContribuinte1 = true;
        dados.CDSNFVENDA.edit();
        dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE")).setAsInteger(cliente);
        dados.CDSNFVENDA.fieldByName(QStringLiteral("PROD_REV")).setAsString(QStringLiteral("N"));
        dados.CDSNFVENDA.post();
        const auto r = ImportaDocumentos(conexao(), dados, oiDAV, {{61, 0, 0}}, passos());
        EXPECT_EQ(r.documentosTomados, 1);
        dados.cdsNFV_Item.first();
        EXPECT_EQ(dados.cdsNFV_Item.fieldByName(QStringLiteral("POR_FCP_UF_DEST")).asCurrency(),
                  tavil::test::importacao::C(esperado));
    }
}

TEST_F(ImportacaoLotesSeriais, CustomerAgreementDiscount)
{
    tavil::test::importacao::PreparaBase(
        {QStringLiteral("TB_CLI_PF"), QStringLiteral("TB_CLIENTE"), QStringLiteral("TB_CLI_CONVENIO")},
        {
            "insert into TB_CLI_CONVENIO (ID_CONVENIO, DESCRICAO, DESCONTO) values (1, 'FUNCIONARIOS', 10)",
            "insert into TB_CLIENTE (ID_CLIENTE, NOME, ID_CONVENIO) values (7, 'JOSE', 1)",
            "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_STATUS, ID_CLIENTE) values (66, 1, 7)",
            "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, DESCRICAO, QTD_ITEM, "
            "VLR_TOTAL) values (661, 66, 21, 'XAROPE', 1, 100)",
            "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, DESCRICAO, QTD_ITEM, "
            "VLR_TOTAL) values (662, 66, 21, 'XAROPE', 1, 50)",
            "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, DESCRICAO, QTD_ITEM, "
            "VLR_TOTAL, EFETUOU_DESCONTO) values (663, 66, 21, 'XAROPE', 1, 30, 1)",
            "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_STATUS, ID_CLIENTE) values (67, 1, 7)",
            "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, DESCRICAO, QTD_ITEM, "
            "VLR_TOTAL, VLR_DESC) values (671, 67, 21, 'XAROPE', 1, 1, 9)",
        });
    const QString pergunta = QStringLiteral("Confirma o desconto de 10,00% ? ");
    struct Caso
    {
        int dav;
        int resposta;
        bool descontoNoTotal;
        QStringList totais;
        QStringList mensagens;
    };
    const Caso casos[] = {
        // asked once; Yes lowers every later line too, a line discounted by hand is left alone
        {66, tavil::platform::AnswerYes, true, {"90", "45", "30"}, {pergunta}},
        {66, tavil::platform::AnswerNo, true, {"100", "50", "30"}, {pergunta}},
        // the line's own discount leaves no margin: the notice, the total kept
        {67, tavil::platform::AnswerYes, false, {"10"},
         {QStringLiteral("O desconto de 10,00% referente ao convênio FUNCIONARIOS não será aplicado, pois o item "
                         "importado possui desconto de R$ 9,00, e o valor total do item seria R$ 0,00.")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.dav);
        dados.NovaNota();
        hook->clear();
        hook->defaultAnswer = c.resposta;
        TOpcoesImportacao opcoes;
        opcoes.DescontoNoTotalDAV = c.descontoNoTotal;
        const auto r = ImportaDocumentos(conexao(), dados, oiDAV, {{c.dav, 7, 0}}, passos(), opcoes);
        EXPECT_EQ(r.documentosTomados, 1);
        QStringList totais;
        ClientDataSet &itens = dados.cdsNFV_Item;
        for (itens.first(); !itens.eof(); itens.next())
            totais << QString::number(itens.fieldByName(QStringLiteral("VLR_TOTAL")).asCurrency().units());
        EXPECT_EQ(totais, c.totais);
        EXPECT_EQ(hook->texts(), c.mensagens);
        for (const auto &e : hook->entries())
            if (e.question)
                EXPECT_EQ(e.caption, QStringLiteral("Convênio FUNCIONARIOS"));
    }
    // a price table in use on the invoice: no agreement discount, no question
    dados.NovaNota();
    hook->clear();
    TOpcoesImportacao tabela;
    tabela.UsaTabelaPrecos = true;
    ImportaDocumentos(conexao(), dados, oiDAV, {{66, 7, 0}}, passos(), tabela);
    EXPECT_TRUE(hook->texts().isEmpty());
}

} // namespace
