// A purchase save, and then its alteration, whose database server dies after the items, stock and payables,
// before the commit: on a private Firebird server stopped by the save's observer.
#include <gtest/gtest.h>

#include <QDate>

#include "backoffice/documents/lines/item_lots.h"
#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "backoffice/documents/purchase/rules/abertura_nfcompra.h"
#include "backoffice/documents/purchase/save/gravacao_nfcompra.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "standins/firebird_server.h"
#include "support/recording_message_hook.h"
#include "support/server_database.h"

namespace {

using namespace tavil;
using namespace tavil::backoffice::purchase_save;
using tavil::backoffice::purchase::TDadosNFCompra;
using platform::Currency;
namespace db = tavil::platform::db;

// Stops the database server in the middle of a save. The save reports its stages through Etapa;
// items are counted as they pass, and at Confirmacao, when the rows are written but not yet
// committed, the server is killed if parar is set. The same observer serves a failing save and the
// one that follows, with parar switched between them.
class ParaServidor : public IObservadorGravacaoNFCompra
{
public:
    explicit ParaServidor(test::FirebirdTestServer &s) : servidor(s) {}
    // Only a reference: the server belongs to the test database, which has to outlive the
    // observer. Restarting it uses the same object, so the reference holds across a kill and a
    // start.
    test::FirebirdTestServer &servidor;
    bool parar = true;
    // Runs on over every save made with this observer; it is never reset, so its value is only
    // plain after the first one.
    int itens = 0;
    void Etapa(TEtapaGravacaoNFCompra etapa, int, int, const QString &) override
    {
        if (etapa == TEtapaGravacaoNFCompra::Item)
            ++itens;
        if (parar && etapa == TEtapaGravacaoNFCompra::Confirmacao)
            servidor.kill();
    }
};

class GravacaoCompraServidor : public ::testing::Test
{
protected:
    // A server of its own for each test: each test reads whole tables, and each stops the server.
    void SetUp() override
    {
        // If the server does not come up, the fatal failure skips the test body, but TearDown
        // still runs and frees the object.
        banco = new test::ServerTestDatabase;
        ASSERT_TRUE(banco->ok()) << banco->error().toStdString();
    }
    void TearDown() override
    {
        delete banco;
        banco = nullptr;
    }
    // Each statement commits in its own transaction, so the connections opened later see the
    // seeded rows.
    static void executa(db::Connection &c, const QString &sql)
    {
        db::Transaction t(c);
        db::Query q(c, sql, &t);
        q.execute();
        t.commit();
    }
    // Reads the first column of the first row over a new connection, so it sees only what was
    // committed and does not depend on the connection the save used. No row and a null both come
    // back as an empty string. The server must be running: after a kill, start it before calling
    // this.
    static QString valor(const QString &sql)
    {
        db::Connection c(banco->params());
        c.open();
        db::Query q(c, sql);
        q.open();
        return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString();
    }
    // Static so that the static helpers, and the lambdas without captures that call them, can
    // reach it. It is replaced for each test.
    static inline test::ServerTestDatabase *banco = nullptr;
};

// Adds one typed line to the purchase and posts it. The lines carry CFOP 1102; the return test
// changes it afterwards.
void item(TDadosNFCompra &d, int ident, const char *desc, int qtd, int total)
{
    d.NovaLinha();
    auto &i = d.cdsNFC_Item;
    i.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(ident);
    i.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QString::fromLatin1(desc));
    i.fieldByName(QStringLiteral("QTD_ITEM")).setAsCurrency(Currency(qtd));
    // Integer division: 70 / 10 gives 7, 50 / 5 gives 10 and 30 / 5 gives 6. Use totals that are
    // multiples of the quantity, or the unit value loses its fraction.
    i.fieldByName(QStringLiteral("VLR_UNIT")).setAsCurrency(Currency(total / qtd));
    i.fieldByName(QStringLiteral("VLR_TOTPROD")).setAsCurrency(Currency(total));
    i.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(Currency(total));
    i.fieldByName(QStringLiteral("CST")).setAsString(QStringLiteral("000"));
    i.fieldByName(QStringLiteral("CST_IPI")).setAsString(QStringLiteral("49"));
    i.fieldByName(QStringLiteral("CFOP")).setAsString(QStringLiteral("1102"));
    i.post();
}

TEST_F(GravacaoCompraServidor, ServidorParadoAntesDaConfirmacaoNaoDeixaNadaEACompraGravaDepois)
{
    auto hook = test::RecordingMessageHook::install();
    {
        db::Connection c(banco->params());
        c.open();
        // The starting point of all later figures: 10 units in stock at an average of 5,00, cost
        // 5,00 and sale price 12,00.
        for (const char *sql :
             {"insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, PRC_CUSTO, PRC_VENDA, MARGEM_LB) values "
              "(1, 'PARAFUSO', 0, 5, 12, 30)",
              "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (11, 1)",
              "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, PRC_MEDIO) values (11, 10, 5)",
              "update or insert into TB_CFOP_SIS (CFOP, EST_BX, DEV_RET) values ('1102', 'S', 'N')",
              "insert into TB_FORNECEDOR (ID_FORNEC, NOME, STATUS) values (123, 'DISTRIBUIDORA ALFA LTDA', 'A')"})
            executa(c, QString::fromLatin1(sql));
        shared::GravaParametro(c, QStringLiteral("CTA_CAIXA"), QStringLiteral("5"), QString());
        shared::GravaParametro(c, QStringLiteral("CTA_CTAS_PAGAR"), QStringLiteral("40"), QString());
    }
    // The connection that stands for the station: it loads the purchase and makes every save,
    // while the checks go through valor on connections of their own.
    db::Connection conexao(banco->params());
    conexao.open();
    TDadosNFCompra d(conexao);
    d.NovaNota();
    auto &cab = d.CDSNFCOMPRA();
    cab.edit();
    cab.fieldByName(QStringLiteral("NF_NUMERO")).setAsInteger(1234);
    cab.fieldByName(QStringLiteral("NF_SERIE")).setAsString(QStringLiteral("1"));
    cab.fieldByName(QStringLiteral("NF_MODELO")).setAsString(QStringLiteral("55"));
    cab.fieldByName(QStringLiteral("ID_FORNEC")).setAsInteger(123);
    cab.fieldByName(QStringLiteral("ID_FMAPGTO")).setAsInteger(5);
    cab.fieldByName(QStringLiteral("ID_PARCELA")).setAsInteger(3);
    cab.fieldByName(QStringLiteral("DT_EMISSAO")).setValue(QDateTime(QDate(2026, 12, 20), QTime()));
    cab.fieldByName(QStringLiteral("VLR_TOTPROD")).setAsCurrency(Currency(70));
    cab.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(Currency(70));
    cab.post();
    d.estado.ComboBoxFrete = QStringLiteral("9 - Sem frete");
    d.estado.EditCFOP = QStringLiteral("1102");
    item(d, 11, "PARAFUSO", 10, 70);
    // The lot dataset gets its columns here, so this comes before the first append.
    backoffice::items::CriaCDSLOTE(d.CDSLOTE);
    d.CDSLOTE.append();
    d.CDSLOTE.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(1);
    d.CDSLOTE.fieldByName(QStringLiteral("NUM_LOTE")).setAsString(QStringLiteral("L-9"));
    // The lot takes the whole quantity of the item, 10 units.
    d.CDSLOTE.fieldByName(QStringLiteral("QTD_ENTRADA")).setAsCurrency(Currency(10));
    d.CDSLOTE.fieldByName(QStringLiteral("STATUSGRAVACAO")).setAsString(QStringLiteral("I"));
    d.CDSLOTE.post();
    auto &p = d.CDSCONTA_PAGAR();
    // Two instalments of 35,00, due on 20 January and 20 February 2027, which add up to the note's
    // 70,00 and match nParcelasPlano below.
    for (int n = 1; n <= 2; ++n) {
        p.append();
        p.fieldByName(QStringLiteral("DT_VENCTO")).setValue(QDateTime(QDate(2026, 12, 20).addMonths(n), QTime()));
        p.fieldByName(QStringLiteral("VLR_CTAPAG")).setAsCurrency(Currency(35));
        p.post();
    }
    TContextoGravacaoNFCompra ctx;
    ctx.gfrNatureza = QStringLiteral("F");
    ctx.idParcela = 3;
    ctx.nParcelasPlano = 2;
    ctx.idPlanoContas = 60;

    ParaServidor obs(banco->server());
    // The commit cannot go through with the server gone, so Grava returns false instead of
    // throwing.
    EXPECT_FALSE(TGravacaoNFCompra(d, conexao, ctx, &obs).Grava());
    // Proof that the save got past the item before it failed; a failure at the very start would
    // leave the same empty tables and prove nothing.
    EXPECT_EQ(obs.itens, 1);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Não foi possível gravar os dados."));
    // Everything below reads the database, so the server has to be up again first.
    ASSERT_TRUE(banco->server().start()) << banco->server().error().toStdString();

    // None of the tables the save writes may keep a row; the table name is printed with a failure
    // to tell which one did.
    for (const char *t : {"TB_NFCOMPRA", "TB_NFC_ITEM", "TB_NFC_ITEM_ICMS", "TB_NFC_ITEM_IPI", "TB_NFC_ITEM_LOTE",
                          "TB_LOTE", "TB_CONTA_PAGAR", "TB_NFC_CTAPAG", "TB_NFCOMPRA_FMAPAGTO", "TB_MOVDIARIO",
                          "TB_CTAPAG_MOVTO", "TB_CTAPAG_BAIXA"})
        EXPECT_EQ(valor(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(t))), QStringLiteral("0"))
            << t;
    // Stock and average price are updated in place, not inserted, so they are compared with the
    // seeded values instead of counted.
    EXPECT_EQ(valor(QStringLiteral("select cast(QTD_ATUAL as integer) || ' ' || cast(PRC_MEDIO as numeric(18,2)) "
                                   "from TB_EST_PRODUTO")),
              QStringLiteral("10 5.00"));
    EXPECT_EQ(valor(QStringLiteral("select cast(PRC_CUSTO as numeric(18,2)) || ' ' || cast(PRC_VENDA as "
                                   "numeric(18,2)) from TB_ESTOQUE")),
              QStringLiteral("5.00 12.00"));

    // The purchase is still as typed: the next save (the connection opened again) stores it whole.
    EXPECT_EQ(d.cdsNFC_Item.recordCount(), 1);
    // Same data object and same connection, only the observer now lets the commit through.
    obs.parar = false;
    ASSERT_TRUE(TGravacaoNFCompra(d, conexao, ctx, &obs).Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')));
    // One item, not two: the failed attempt left nothing that the second could duplicate.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFC_ITEM")), QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("select cast(QTD_ATUAL as integer) from TB_LOTE")), QStringLiteral("10"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_CONTA_PAGAR")), QStringLiteral("2"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_CTAPAG_MOVTO")), QStringLiteral("4"));
    // 10 units at 5,00 and 10 at 7,00 make 120,00 over 20 units, an average of 6,00.
    EXPECT_EQ(valor(QStringLiteral("select cast(QTD_ATUAL as integer) || ' ' || cast(PRC_MEDIO as numeric(18,2)) "
                                   "from TB_EST_PRODUTO")),
              QStringLiteral("20 6.00"));

    // The recorded purchase opened for a change (12 units for 84,00, two instalments of 42,00), the server
    // killed again before the commit: the purchase stays as recorded, its stock, lot and payables too.
    const auto retrato = [] {
        return valor(QStringLiteral("select list(ID_NFCITEM || ':' || cast(QTD_ITEM as integer), ',') from TB_NFC_ITEM")) +
               QLatin1Char('|') + valor(QStringLiteral("select list(ID_CTAPAG || ':' || cast(VLR_CTAPAG as integer), ',') "
                                                       "from TB_CONTA_PAGAR")) +
               QLatin1Char('|') + valor(QStringLiteral("select cast(QTD_ATUAL as integer) from TB_EST_PRODUTO")) +
               QLatin1Char('|') + valor(QStringLiteral("select cast(QTD_ATUAL as integer) from TB_LOTE")) +
               QLatin1Char('|') + valor(QStringLiteral("select count(*) from TB_MOVDIARIO"));
    };
    // Taken after the good save and before the alteration, as the state the killed alteration has
    // to leave behind.
    const QString gravada = retrato();
    // The table holds a single purchase at this point, so no filter is needed.
    const int id = valor(QStringLiteral("select ID_NFCOMPRA from TB_NFCOMPRA")).toInt();
    // A new data object loaded from the database, so the alteration starts from the recorded rows
    // and not from what was typed above.
    TDadosNFCompra alterada(conexao);
    ASSERT_TRUE(backoffice::purchase_form::AbreNFCompraGravada(alterada, conexao, id).aberta);
    alterada.estado.ComboBoxFrete = QStringLiteral("9 - Sem frete");
    alterada.estado.EditCFOP = QStringLiteral("1102");
    auto &i = alterada.cdsNFC_Item;
    i.first();
    i.edit();
    i.fieldByName(QStringLiteral("QTD_ITEM")).setAsCurrency(Currency(12));
    i.fieldByName(QStringLiteral("VLR_TOTPROD")).setAsCurrency(Currency(84));
    i.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(Currency(84));
    i.post();
    auto &lote = alterada.CDSLOTE;
    // Quantity, lot and instalments are changed together so that the note stays consistent: 12
    // units at 7,00 make 84,00, the lot holds 12, and two instalments of 42,00 cover the total.
    lote.first();
    lote.edit();
    lote.fieldByName(QStringLiteral("QTD_ENTRADA")).setAsCurrency(Currency(12));
    lote.post();
    auto &parcelas = alterada.CDSCONTA_PAGAR();
    for (parcelas.first(); !parcelas.eof(); parcelas.next()) {
        parcelas.edit();
        parcelas.fieldByName(QStringLiteral("VLR_CTAPAG")).setAsCurrency(Currency(42));
        parcelas.post();
    }
    auto &cabecalho = alterada.CDSNFCOMPRA();
    // Any edit still pending on the header is settled before a new one begins.
    cabecalho.checkBrowseMode();
    cabecalho.edit();
    cabecalho.fieldByName(QStringLiteral("VLR_TOTPROD")).setAsCurrency(Currency(84));
    cabecalho.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(Currency(84));
    cabecalho.post();
    // Armed again: the earlier good save had switched the kill off.
    obs.parar = true;
    EXPECT_FALSE(TGravacaoNFCompra(alterada, conexao, ctx, &obs).Grava());
    ASSERT_TRUE(banco->server().start()) << banco->server().error().toStdString();
    // An alteration replaces existing rows, so here the test is equality with the snapshot, not
    // empty tables.
    EXPECT_EQ(retrato(), gravada);

    // Saved again, the change is stored: 2 more units, the lot of 12, the payables rewritten.
    obs.parar = false;
    ASSERT_TRUE(TGravacaoNFCompra(alterada, conexao, ctx, &obs).Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')));
    // 10 seeded units plus the 12 of the altered purchase. Adding the 12 without taking back the
    // first 10 would give 32.
    EXPECT_EQ(valor(QStringLiteral("select cast(QTD_ATUAL as integer) from TB_EST_PRODUTO")), QStringLiteral("22"));
    // The lot follows the same rule: 12, not 10 + 12.
    EXPECT_EQ(valor(QStringLiteral("select cast(QTD_ATUAL as integer) from TB_LOTE")), QStringLiteral("12"));
    // Two rows, so the old instalments of 35 are gone and not left beside the new ones.
    EXPECT_EQ(valor(QStringLiteral("select list(cast(VLR_CTAPAG as integer), ',') from TB_CONTA_PAGAR")),
              QStringLiteral("42,42"));
}

// A customer's return of two NFC-e (one paid in cash kept as store credit, one whose cash leaves the till),
// the server killed after the credit and the movements were written, before the commit: nothing of them
// stays, and the next save, whose questions are asked again before it, writes each once.
TEST_F(GravacaoCompraServidor, ServidorParadoDepoisDoCreditoDaDevolucaoNaoDeixaCreditoNemMovimento)
{
    auto hook = test::RecordingMessageHook::install();
    {
        db::Connection c(banco->params());
        c.open();
        for (const char *sql :
             {"update or insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, PRC_CUSTO, PRC_VENDA, MARGEM_LB) "
              "values (2, 'LIXA', 0, 5, 10, 30)",
              "update or insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (21, 2)",
              "update or insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, PRC_MEDIO) values (21, 10, 5)",
              "update or insert into TB_CFOP_SIS (CFOP, EST_BX, DEV_RET) values ('1202', 'S', 'S')",
              "update or insert into TB_FORNECEDOR (ID_FORNEC, NOME, STATUS) values (124, 'CLIENTE FORNECEDOR', 'A')",
              "update or insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (60, 'CLIENTE', 'A')",
              // NFC-e 123 and 124 of customer 60, paid 50,00 and 30,00 in cash
              "update or insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO) values (1, '01', 'Dinheiro')",
              "update or insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_CLIENTE, STATUS, "
              "DT_EMISSAO, ID_FMAPGTO) values (700, 123, '1', '65', 60, 'E', '2026-12-10', 2)",
              "update or insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_CLIENTE, STATUS, "
              "DT_EMISSAO, ID_FMAPGTO) values (701, 124, '1', '65', 60, 'E', '2026-12-10', 2)",
              "update or insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO) values "
              "(1, 700, 1, 50)",
              "update or insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO) values "
              "(2, 701, 1, 30)"})
            executa(c, QString::fromLatin1(sql));
        shared::GravaParametro(c, QStringLiteral("CTA_CAIXA"), QStringLiteral("5"), QString());
        // Account 88 is the one contagens filters on to count the cancellation movements.
        shared::GravaParametro(c, QStringLiteral("CTA_VENDA_CANCELAMENTO"), QStringLiteral("88"), QString());
    }
    // Four counts in one string: credits, receivables, movements on account 88 and return links.
    // RDB$DATABASE is Firebird's table with a single row, which makes the select return exactly
    // one line.
    const auto contagens = [] {
        return valor(QStringLiteral("select (select count(*) from TB_CRED_CLI) || ' ' || (select count(*) from "
                                    "TB_CONTA_RECEBER) || ' ' || (select count(*) from TB_MOVDIARIO where ID_CTAPLA "
                                    "= 88) || ' ' || (select count(*) from TB_NFC_ITEM_DEVOLUCAO) from RDB$DATABASE"));
    };
    // Compared with itself later, so the test does not assume that these tables start empty.
    const QString antes = contagens();
    db::Connection conexao(banco->params());
    conexao.open();
    TDadosNFCompra d(conexao);
    d.NovaNota();
    auto &cab = d.CDSNFCOMPRA();
    cab.edit();
    cab.fieldByName(QStringLiteral("NF_NUMERO")).setAsInteger(4321);
    cab.fieldByName(QStringLiteral("NF_SERIE")).setAsString(QStringLiteral("1"));
    cab.fieldByName(QStringLiteral("NF_MODELO")).setAsString(QStringLiteral("55"));
    cab.fieldByName(QStringLiteral("ID_FORNEC")).setAsInteger(124);
    cab.fieldByName(QStringLiteral("ID_FMAPGTO")).setAsInteger(1);
    cab.fieldByName(QStringLiteral("ID_PARCELA")).setAsInteger(1);
    cab.fieldByName(QStringLiteral("DT_EMISSAO")).setValue(QDateTime(QDate(2026, 12, 20), QTime()));
    cab.fieldByName(QStringLiteral("VLR_TOTPROD")).setAsCurrency(Currency(80));
    cab.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(Currency(80));
    cab.post();
    d.estado.ComboBoxFrete = QStringLiteral("9 - Sem frete");
    d.estado.EditCFOP = QStringLiteral("1202");
    // Sale, sale line and value: 50 from sale 700 and 30 from sale 701, together the 80,00 of the
    // note. Both lines return 5 units of the same product, at 10,00 and 6,00.
    for (const auto &[venda, linha, valorVenda] : {std::tuple{700, 7001, 50}, std::tuple{701, 7011, 30}}) {
        item(d, 21, "LIXA", 5, valorVenda);
        auto &i = d.cdsNFC_Item;
        // The line was already posted by item, so the cursor goes back to it and it is edited
        // again for the return fields.
        i.last();
        i.edit();
        i.fieldByName(QStringLiteral("CFOP")).setAsString(QStringLiteral("1202"));
        i.fieldByName(QStringLiteral("ID_ITEM_DEVOLUCAO")).setAsInteger(linha);
        i.fieldByName(QStringLiteral("DEV_TIPO_DOCTO")).setAsString(QStringLiteral("V"));
        i.fieldByName(QStringLiteral("DEV_DEV_TOTAL")).setValue(true);
        i.fieldByName(QStringLiteral("DEV_ID_CLIENTE")).setAsInteger(60);
        i.fieldByName(QStringLiteral("DEV_ID_FMAPGTO")).setAsInteger(2);
        i.fieldByName(QStringLiteral("DEV_ID_NFVENDA")).setAsInteger(venda);
        i.fieldByName(QStringLiteral("DEV_NF_NUMERO")).setAsInteger(venda - 577); // 123, 124
        i.fieldByName(QStringLiteral("DEV_NF_SERIE")).setAsString(QStringLiteral("1"));
        i.fieldByName(QStringLiteral("DEV_NF_MODELO")).setAsString(QStringLiteral("65"));
        i.post();
    }
    // The questions before each save: 123's cash kept as credit; 124's cash taken out of the till.
    const QStringList perguntas{
        QStringLiteral("Deseja deixar o valor de 50,00, já pago pelo cliente de crédito na loja?"),
        QStringLiteral("Deseja deixar o valor de 30,00, já pago pelo cliente de crédito na loja?"),
        QStringLiteral("Deseja cancelar a movimentação financeira (contas a receber, movimento diário, livro caixa) "
                       "da nota fiscal de venda nº 124 a ser devolvida?")};
    // Asks the financial questions as they come before a save, and gives back the decisions. The
    // hook is cleared first, so the texts compared are those of this round alone, and the function
    // can be called again for the second save.
    const auto decide = [&] {
        hook->clear();
        // Answers are taken in order: yes keeps the 50,00 of note 123 as credit, no refuses it for
        // the 30,00 of note 124, and yes cancels the movements of 124. Note 123 gets no third
        // question, since its money stays as credit.
        hook->answers = {platform::AnswerYes, platform::AnswerNo, platform::AnswerYes};
        TOpcoesDevolucaoFinanceira o;
        o.cfop = QStringLiteral("1202");
        o.valorNota = Currency(80);
        const auto decisoes = DecideDevolucoesFinanceiras(d, conexao, o);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a lambda that returns one.
        EXPECT_EQ(hook->texts(), perguntas);
        return decisoes;
    };
    const std::vector<TDevolucaoFinanceira> decisoes = decide();
    // One decision for each returned sale, not for each question.
    ASSERT_EQ(decisoes.size(), 2u);
    TContextoGravacaoNFCompra ctx;
    ctx.gfrNatureza = QStringLiteral("N");
    ctx.idParcela = 1;
    // The save takes the decisions from the context, so they have to be there before Grava is
    // called.
    ctx.devolucoesFinanceiras = decisoes;

    ParaServidor obs(banco->server());
    EXPECT_FALSE(TGravacaoNFCompra(d, conexao, ctx, &obs).Grava());
    ASSERT_TRUE(banco->server().start()) << banco->server().error().toStdString();
    // The credit, its receivable, the movements and the return links go back together with the
    // note, as they share its transaction.
    EXPECT_EQ(contagens(), antes);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFCOMPRA where NF_NUMERO = 4321")), QStringLiteral("0"));

    obs.parar = false;
    // Needed before decide, which reads through this connection; the save that could open it again
    // only comes later.
    conexao.reconnect(); // the station's connection died with the server
    ctx.devolucoesFinanceiras = decide(); // asked again
    // Set after decide, which fills the queue with its own three answers; put earlier, this one
    // would be overwritten.
    hook->answers = {platform::AnswerNo}; // no receipt printed
    ASSERT_TRUE(TGravacaoNFCompra(d, conexao, ctx, &obs).Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')));
    // A single credit, for sale 700: neither a second copy from the failed save nor one for sale
    // 701, whose credit was refused.
    EXPECT_EQ(valor(QStringLiteral("select list(cast(VLR_CREDITO as integer) || ' ' || ID_NFVENDA_DEVOL) from "
                                   "TB_CRED_CLI")),
              QStringLiteral("50 700"));
    // The 30,00 of sale 701 gives one credit and one debit entry. A leftover of the first attempt
    // would show as a second pair.
    EXPECT_EQ(valor(QStringLiteral("select list(TIP_MOVTO || cast(VLR_MOVTO as integer)) from TB_MOVDIARIO where "
                                   "HISTORICO starting with 'Devolução valor a vista CFe'")),
              QStringLiteral("C30,D30"));
    // The receipt question appears once the save that created a credit succeeds, and it is what
    // the queued no answers.
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Deseja imprimir o Comprovante de crédito?")));
}

} // namespace
