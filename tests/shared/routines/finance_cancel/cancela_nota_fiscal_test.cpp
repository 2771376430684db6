#include "shared/routines/finance/cancela_nota_fiscal.h"

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "cancellation_fixture.h"

#include "backoffice/documents/purchase/save/devolucao_financeiro_nfcompra.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/credito_cliente.h"
#include "shared/routines/finance/credito_cliente_gasto.h"
#include "shared/routines/finance/credito_recebimentos.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "support/test_database.h"

using namespace tavil::shared;
using tavil::backoffice::purchase_save::GravaDevolucoesFinanceiras;
using tavil::backoffice::purchase_save::TDevolucaoFinanceira;
using tavil::platform::AnswerNo;
using tavil::platform::TDateTime;
using tavil::platform::db::Query;
using tavil::platform::db::Transaction;
using tavil::test::reais;
using tavil::test::TestDatabase;

namespace {

const QString kSucesso = QStringLiteral("Nota Fiscal cancelada com sucesso.");
const QString kBoletoTransmitido = QStringLiteral(
    "Existe boleto já transmitido para a NF excluída (123).\rExclua-o através do gerenciador do banco do "
    "boleto emitido.");
const QString kProdutos = QStringLiteral(
    "Os produtos registrados para essa nota fiscal já possuem lançamentos de venda. \rNão será permitido o "
    "cancelamento.");

class Cancelamento : public tavil::test::CancelamentoTest
{
protected:
    // The cash-back the customer had before any document, and what a sale earns (5 % of 100) and spends.
    static void cashbackDaVenda(int venda, const char *gasto)
    {
        auto g = objeto(1, venda);
        if (reais(gasto) > 0) {
            ASSERT_TRUE(g->Baixa_CashbackCli_Venda(reais(gasto), false, false).Result);
        }
        g->Gera_CashbackCli_Venda(false, reais("100"), reais("100"),
                                  TFormasPag_Cash{TFormaPag_Cash{1, QString(), reais("100"), true}},
                                  tavil::platform::Currency());
    }
    // An NFC-e item: its stock moves with the document's authorisation and is given back by the NFC-e's own
    // cancellation before this routine runs, so the sale leaves the stock as it was here.
    static void itemSemEstoque(int item, int venda, int produto, const char *quantidade)
    {
        exec(QStringLiteral(
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, CFOP, "
                 "EST_BX) values (%1, %2, %3, %4, '5102', 'S')")
                 .arg(item)
                 .arg(venda)
                 .arg(produto)
                 .arg(QString::fromLatin1(quantidade)));
    }
    // A movement of the register's closing, as the point of sale posts a day's cash.
    static void fechamentoCaixa(int venda, const char *valor)
    {
        exec(QStringLiteral(
                 "insert into TB_PDV_MOV (ID_PDV_MOV, DT_HR_ABERTURA, DT_HR_FECHAMENTO) values (%1, "
                 "current_timestamp, current_timestamp)")
                 .arg(venda));
        exec(QStringLiteral(
                 "insert into TB_PDV_VENDA (ID_PDV_VENDA, ID_NFVENDA, ID_PDV_MOV) values (%1, %1, %1)")
                 .arg(venda));
        // one posting: both rows in one transaction
        Transaction t(conexao());
        for (const auto &[conta, tipo] : {std::pair{5, "D"}, std::pair{70, "C"}})
            ASSERT_GT(LancaMovimentoDiario(conexao(), conta, TDateTime(), QStringLiteral("18:00"),
                                           QStringLiteral("Fechamento de caixa"), QString::fromLatin1(tipo),
                                           reais(valor), -1, QString(), QString(), QString(), &t),
                      0);
        t.commit();
    }
    // The store credit a customer's return of the sale gave (the payments dialog's "Crédito Loja"),
    // written by the return's save in a transaction of its own; answers the credit's receivable.
    static int creditoDaDevolucao(int venda, const char *quanto)
    {
        Query nota(conexao(),
                   QStringLiteral("select NF_NUMERO, NF_SERIE, NF_MODELO, ID_CLIENTE from TB_NFVENDA where "
                                  "ID_NFVENDA = :ID"));
        nota.param(QStringLiteral("ID")).setInteger(venda);
        nota.open();
        TDevolucaoFinanceira devolucao;
        devolucao.documento.idNFVenda = venda;
        devolucao.documento.numero = nota.field(0).asInteger();
        devolucao.documento.serie = nota.field(1).asString();
        devolucao.documento.modelo = nota.field(2).asString();
        devolucao.documento.idCliente = nota.field(3).asInteger();
        devolucao.documento.idFmapgto = 2;
        devolucao.documento.total = true;
        devolucao.creditoDialogo = true;
        devolucao.valorCreditoDialogo = reais(quanto);
        nota.close();
        Transaction t(conexao());
        EXPECT_EQ(GravaDevolucoesFinanceiras(t, {devolucao}), QString());
        t.commit();
        return valor(QStringLiteral("select max(ID_CTAREC) from TB_CRED_CLI where ID_NFVENDA_DEVOL = %1 and "
                                    "VLR_CREDITO > 0")
                         .arg(venda))
            .toInt();
    }
    // The histories of the movements after `depoisDe` that start with "Cancelamento".
    static QStringList cancelamentos(int depoisDe)
    {
        QStringList linhas;
        for (const QString &m : movimentos(depoisDe))
            if (m.section(QLatin1Char(' '), 3).startsWith(QLatin1String("Cancelamento")))
                linhas << m;
        return linhas;
    }
};

// The sale of the example: model 1, number 123, with a batch, a serial and a location, a receivable
// received in cash and one open, change kept as credit, cash-back earned and spent, two boletos and links.
TEST_F(Cancelamento, WholeSaleComesBackToItsSnapshot)
{
    insere({.credCash = "20", .validade = hoje().addDays(20)});
    const QStringList estoqueAntes = estoque();
    const QStringList dinheiroAntes = dinheiro();

    const int venda = vendaGravada(123, {{10, "2", "40", 1}, {11, "1", "27.63", 0, 1, 1}}, 1,
                                   {QStringLiteral("50"), QStringLiteral("57.63")});
    ASSERT_GT(venda, 0);
    // what its save recorded: the batch, the serial sold and the location left
    const QStringList gravado = estoque();
    for (const char *linha : {"lote 1 48.0000", "serial 1 V", "local 11/1 19.0000", "lotes de venda 1",
                              "seriais de venda 1", "locais de venda 1"})
        EXPECT_TRUE(gravado.contains(QString::fromLatin1(linha)))
            << linha << " " << gravado.join(u'|').toStdString();
    const std::vector<int> contas = recebiveisDaVenda(venda);
    ASSERT_EQ(contas.size(), 2u);
    recebeDinheiro(contas[0], "50");
    // the boletos the bank issued for both instalments, the first already transmitted
    exec(QStringLiteral(
             "insert into TB_CTAREC_BOLETO (ID_CTAREC, NOSSO_NUM, INV_TRANSMIT) values (%1, '0001', 'S')")
             .arg(contas[0]));
    exec(QStringLiteral(
             "insert into TB_CTAREC_BOLETO (ID_CTAREC, NOSSO_NUM, INV_TRANSMIT) values (%1, '0002', 'N')")
             .arg(contas[1]));
    trocoComoCredito(venda, "7,63");
    cashbackDaVenda(venda, "12");
    exec(QStringLiteral("insert into TB_NFVENDA_VINCULO (ID_NFVENDA, ID_NFVENDA_VINCULO) values (%1, 400)")
             .arg(venda));
    exec(QStringLiteral("insert into TB_CUPOM_NFVENDA (ID_CUPOM, ID_NFVENDA) values (77, %1)").arg(venda));
    exec(QStringLiteral("insert into TB_NFV_ITEM_DEVOLUCAO (ID_NFVITEM, ID_ITEM, TIPO_DOCTO, QTD_ITEM) "
                        "values (%1, 9001, 'V', 1)")
             .arg(itensDaVenda(venda).front()));
    ASSERT_NE(estoque(), estoqueAntes);
    ASSERT_NE(dinheiro(), dinheiroAntes);
    hook->clear();

    ASSERT_TRUE(CancelaNotaFiscal(venda, QStringLiteral("NFVENDA"), 3, true, true));

    EXPECT_EQ(status(QStringLiteral("NFVENDA"), venda), QStringLiteral("C"));
    EXPECT_EQ(estoque(), estoqueAntes);
    EXPECT_EQ(dinheiro(), dinheiroAntes);
    EXPECT_EQ(
        valor(QStringLiteral("select list(ID_CTAREC || ' ' || TIP_RECBTO, ', ') from (select ID_CTAREC, "
                             "TIP_RECBTO from TB_CTAREC_BAIXA order by ID_CTAREC, ID_BAIXA)")),
        QStringLiteral("%1 C, %2 C").arg(contas[0]).arg(contas[1]));
    EXPECT_EQ(valor(QStringLiteral("select OBS || ' ' || VLR_DEBITO from TB_CRED_CLI where VLR_DEBITO > 0")),
              QStringLiteral("Estorno do Troco ref. cancelamento, doc. 000000123/001/01 7.6300"));
    EXPECT_EQ(valor(QStringLiteral("select list(ID_CTAREC) from TB_CTAREC_BOLETO")),
              QString::number(contas[0]));
    for (const char *tabela : {"TB_NFVENDA_VINCULO", "TB_CUPOM_NFVENDA", "TB_NFV_ITEM_DEVOLUCAO"})
        EXPECT_EQ(contagem(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabela))), 0)
            << tabela;
    EXPECT_EQ(auditorias(QStringLiteral("Cancelamento NFVENDA 000000123/001/01")), 1);
    EXPECT_EQ(valor(QStringLiteral("select ID_FUNCIONARIO from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 12")),
              QStringLiteral("3"));
    EXPECT_EQ(hook->texts(), (QStringList{QStringLiteral("Confirma o cancelamento da nota fiscal 123/1/1?"),
                                          kBoletoTransmitido, kSucesso}));

    // A second cancellation finds nothing and changes nothing.
    const QStringList depois = fotografia();
    hook->clear();
    EXPECT_FALSE(CancelaNotaFiscal(venda, QStringLiteral("NFVENDA"), 3, true, true));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Nota fiscal não encontrada.")});
    EXPECT_EQ(fotografia(), depois);
    hook->clear();
    EXPECT_FALSE(CancelaNotaFiscal(venda, QStringLiteral("NFVENDA"), 3, false, true));
    EXPECT_TRUE(hook->texts().isEmpty());
}

// Each kind of document, made as its save makes it, is undone exactly: stock, batches, serials,
// locations, cash and bank accounts, store credit, cash-back and supplier credit are as before the
// document; the only "Cancelamento" movements are the cash reversal of a point-of-sale sale's cash part.
TEST_F(Cancelamento, EveryKindIsUndoneExactly)
{
    struct Caso
    {
        const char *nome;
        const char *tabela;
        int id;                         // 0: the key its save took
        std::function<void()> anterior; // what existed before the document
        std::function<void()> documento;
        QStringList cancelamentos;
    };
    const QString vista45 = QStringLiteral("Cancelamento valor a vista CFe 000000045/001/65");
    const QString vista47 = QStringLiteral("Cancelamento valor a vista CFe 000000047/001/65");
    const Caso casos[] = {
        {"venda modelo 1 recebida no banco",
         "NFVENDA",
         0,
         [] { insere({.credCash = "20", .validade = hoje().addDays(20)}); },
         [] {
             const int venda = vendaGravada(123, {{10, "2", "40", 1}, {11, "1", "20", 0, 1, 1}}, 1,
                                            {QStringLiteral("100")});
             ASSERT_EQ(recebiveisDaVenda(venda).size(), 1u);
             recebeBanco(recebiveisDaVenda(venda)[0], "100");
             trocoComoCredito(venda, "3");
             cashbackDaVenda(venda, "12");
         },
         {}},
        {"NFC-e em dinheiro com o caixa fechado",
         "NFVENDA",
         501,
         [] {},
         [] {
             notaVenda(501, QStringLiteral("65"), 45, 2, 1);
             itemSemEstoque(5011, 501, 10, "1");
             pagamento(501, 1, "30");
             fechamentoCaixa(501, "30");
             cashbackDaVenda(501, "0");
         },
         {QStringLiteral("5 C 30 ") + vista45, QStringLiteral("22 D 30 ") + vista45}},
        {"NFC-e por PIX",
         "NFVENDA",
         502,
         [] {},
         [] {
             notaVenda(502, QStringLiteral("65"), 46, 2, 1);
             itemSemEstoque(5021, 502, 11, "1");
             pagamento(502, 17, "40");
             recebivel(2, 502, QStringLiteral("NFVENDA"), 1, "40");
             recebeBanco(2, "40");
             fechamentoCaixa(502, "0");
         },
         {}},
        {"NFC-e em dinheiro e PIX",
         "NFVENDA",
         503,
         [] {},
         [] {
             notaVenda(503, QStringLiteral("65"), 47, 2, 1);
             itemSemEstoque(5031, 503, 10, "3");
             pagamento(503, 1, "30");
             pagamento(503, 17, "40");
             recebivel(3, 503, QStringLiteral("NFVENDA"), 1, "40");
             recebeBanco(3, "40");
             fechamentoCaixa(503, "30");
         },
         {QStringLiteral("5 C 30 ") + vista47, QStringLiteral("22 D 30 ") + vista47}},
        {"compra com contas pagas",
         "NFCOMPRA",
         0,
         [] {},
         [] {
             const int compra = compraGravada(323, "100");
             // what its save recorded: the stock, the batch, the serial, the location and the payable paid
             // from the cash
             EXPECT_EQ(
                 estoque().mid(0, 4),
                 (QStringList{QStringLiteral("estoque 10 105.0000"), QStringLiteral("estoque 11 101.0000"),
                              QStringLiteral("lote 1 50.0000"), QStringLiteral("lote 2 5.0000")}));
             EXPECT_EQ(
                 valor(QStringLiteral("select cast(QTD_LOCAL as integer) || ' ' || (select count(*) from "
                                      "TB_NFC_ITEM_LOCAIS) from TB_EST_PRODUTO_LOCAIS where ID_LOCAL = 1")),
                 QStringLiteral("21 1"));
             EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFC_SERIAL S join TB_EST_SERIAL E on "
                                            "E.ID_SERIAL = S.ID_SERIAL where E.NUM_SERIAL = 'C2'")),
                       QStringLiteral("1"));
             EXPECT_EQ(
                 valor(QStringLiteral("select sum(B.VLR_PAGO) from TB_CTAPAG_BAIXA B join TB_NFC_CTAPAG N "
                                      "on N.ID_CTAPAG = B.ID_CTAPAG where N.ID_NFCOMPRA = %1")
                           .arg(compra)),
                 QStringLiteral("100"));
         },
         {}},
        {"compra de devolução",
         "NFCOMPRA",
         910,
         [] {
             // The returned sale and the credit its return left (a receivable of the sale in credit).
             notaVenda(600, QStringLiteral("55"), 600, 2, 1);
             itemVenda(6001, 600, 10, "1");
         },
         [] {
             notaCompra(910, QStringLiteral("55"), 322, 3, 2);
             itemCompra(9101, 910, 10, "1", "1202");
             exec(QStringLiteral(
                 "insert into TB_NFC_ITEM_DEVOLUCAO (ID_NFCITEM, ID_ITEM, TIPO_DOCTO, QTD_ITEM) "
                 "values (9101, 6001, 'V', 1)"));
             creditoDaDevolucao(600, "25");
         },
         {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case on a fresh database (the hook of the previous one goes first).
        TearDown();
        SetUp();
        caso.anterior();
        const QStringList estoqueAntes = estoque();
        const QStringList dinheiroAntes = dinheiro();
        caso.documento();
        // a document a save recorded: the key it took
        const int id =
            caso.id
                ? caso.id
                : valor(QStringLiteral("select max(ID_%1) from TB_%1").arg(QString::fromLatin1(caso.tabela)))
                      .toInt();
        ASSERT_GT(id, 0);
        const int inicio = ultimoMovimento();
        hook->clear();

        ASSERT_TRUE(CancelaNotaFiscal(id, QString::fromLatin1(caso.tabela), 0, true, true));
        EXPECT_EQ(status(QString::fromLatin1(caso.tabela), id), QStringLiteral("C"));
        EXPECT_EQ(estoque(), estoqueAntes);
        EXPECT_EQ(dinheiro(), dinheiroAntes);
        EXPECT_EQ(cancelamentos(inicio), caso.cancelamentos);
        ASSERT_FALSE(hook->texts().isEmpty());
        EXPECT_EQ(hook->texts().last(), kSucesso);
    }
}

// The store credit of a return is debited again, with its audit row and the reminder of what to do by hand.
TEST_F(Cancelamento, ReturnPurchaseDebitsTheReturnCredit)
{
    notaVenda(600, QStringLiteral("55"), 600, 2, 1);
    itemVenda(6001, 600, 10, "1");
    notaCompra(910, QStringLiteral("55"), 322, 3, 2);
    itemCompra(9101, 910, 10, "1", "1202");
    exec(QStringLiteral(
        "insert into TB_NFC_ITEM_DEVOLUCAO (ID_NFCITEM, ID_ITEM, TIPO_DOCTO, QTD_ITEM) values (9101, "
        "6001, 'V', 1)"));
    const int contaDoCredito = creditoDaDevolucao(600, "25");
    ASSERT_GT(contaDoCredito, 0);
    const int baixas = contagem(QStringLiteral("select count(*) from TB_CTAREC_BAIXA"));
    hook->clear();
    ASSERT_TRUE(CancelaNotaFiscal(910, QStringLiteral("NFCOMPRA"), 4, true, true));
    EXPECT_EQ(valor(QStringLiteral("select ID_CLIENTE || ' ' || VLR_DEBITO || ' ' || ID_CTAREC || ' ' || "
                                   "ID_NFVENDA_DEVOL || ' ' || OBS from TB_CRED_CLI where VLR_DEBITO > 0")),
              QStringLiteral("1 25.0000 %1 600 Estorno ref. ao cancelamento da Devolução de NF, doc. 600")
                  .arg(contaDoCredito));
    EXPECT_EQ(auditorias(QStringLiteral("Cancelamento de nota fiscal de devolução (Compra) 000000322/1/55")),
              1);
    EXPECT_EQ(auditorias(QStringLiteral("Cancelamento NFCOMPRA 000000322/1/55")), 1);
    EXPECT_EQ(
        hook->texts(),
        (QStringList{QStringLiteral("Confirma o cancelamento da nota fiscal 322/1/55?"),
                     QStringLiteral("Exclusão de nota fiscal de devolução.\r\rApós a exclusão, efetue "
                                    "manualmente o lançamento no movimento diário e no contas a receber."),
                     kSucesso}));
    // The returned sale's payables and receivables are left to the user.
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAREC_BAIXA")), baixas);
}

// A return whose store credit the customer spent meanwhile is not cancelled: taking the credit back would
// leave it below zero. The balance is read under the lock of the customer's row by the spend's own writer;
// the cancellation writes nothing and, once rolled back, a warning says what is left and what to undo first.
// With the spend undone (its credit given back) the cancellation goes through and the credit ends at zero.
TEST_F(Cancelamento, ReturnPurchaseWhoseCreditWasSpentIsRefused)
{
    notaVenda(600, QStringLiteral("55"), 600, 2, 1);
    itemVenda(6001, 600, 10, "1");
    notaCompra(910, QStringLiteral("55"), 322, 3, 2);
    itemCompra(9101, 910, 10, "1", "1202");
    exec(QStringLiteral(
        "insert into TB_NFC_ITEM_DEVOLUCAO (ID_NFCITEM, ID_ITEM, TIPO_DOCTO, QTD_ITEM) values (9101, "
        "6001, 'V', 1)"));
    const int contaDoCredito = creditoDaDevolucao(600, "25");
    ASSERT_GT(contaDoCredito, 0);
    const auto saldo = [] {
        return valor(QStringLiteral("select SALDO from V_CRED_CLI where ID_CLIENTE = 1"));
    };
    // 10,00 of it spent on another sale's receivable
    const int outra = vendaGravada(610, {{11, "1"}}, 1, {QStringLiteral("10")});
    ASSERT_EQ(recebiveisDaVenda(outra).size(), 1u);
    const int contaDaOutra = recebiveisDaVenda(outra)[0];
    int gasto = 0;
    {
        Transaction t(conexao());
        gasto = LancaCreditoClienteGasto(t, 1, contaDaOutra, tavil::platform::Currency(10),
                                         QStringLiteral("Gasto em outra venda"));
        t.commit();
    }
    ASSERT_GT(gasto, 0);
    ASSERT_EQ(saldo(), QStringLiteral("15"));
    hook->clear();
    EXPECT_FALSE(CancelaNotaFiscal(910, QStringLiteral("NFCOMPRA"), 4, true, true));
    EXPECT_EQ(
        hook->texts(),
        (QStringList{QStringLiteral("Confirma o cancelamento da nota fiscal 322/1/55?"),
                     QStringLiteral("O crédito que a devolução deu ao cliente (25,00) já foi usado: o saldo "
                                    "disponível é 15,00.\rEstorne antes o recebimento feito com esse "
                                    "crédito.")}));
    EXPECT_NE(status(QStringLiteral("NFCOMPRA"), 910), QStringLiteral("C"));
    EXPECT_EQ(saldo(), QStringLiteral("15"));
    EXPECT_EQ(auditorias(QStringLiteral("Cancelamento NFCOMPRA 000000322/1/55")), 0);

    // the spend given back by its undo, the cancellation goes through
    {
        Transaction t(conexao());
        EXPECT_EQ(DevolveCreditoGasto(t, contaDaOutra, QStringLiteral("Gasto estornado")),
                  tavil::platform::Currency(10));
        t.commit();
    }
    hook->clear();
    ASSERT_TRUE(CancelaNotaFiscal(910, QStringLiteral("NFCOMPRA"), 4, true, true))
        << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(status(QStringLiteral("NFCOMPRA"), 910), QStringLiteral("C"));
    EXPECT_EQ(saldo(), QStringLiteral("0"));
}

// Refused cancellations write nothing at all, and tell why once nothing is held.
TEST_F(Cancelamento, RefusalsWriteNothing)
{
    struct Caso
    {
        const char *nome;
        const char *tabela;
        int id; // 0: the key its save took
        std::function<void()> prepara;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"compra com serial vendido",
         "NFCOMPRA",
         0,
         [] {
             ASSERT_GT(compraGravada(400, "100"), 0);
             // its serial sold since (the sale's own mark on it)
             exec(QStringLiteral("update TB_EST_SERIAL set STATUS = 'V' where NUM_SERIAL = 'C2'"));
         },
         {QStringLiteral(
             "Os seriais registrados para essa nota fiscal já possuem lançamentos de venda. \rNão será "
             "permitido o cancelamento.")}},
        {"movimento de estoque recusado",
         "NFVENDA",
         0,
         [] {
             const int venda = vendaGravada(700, {{11, "1", "4"}, {10, "3", "2"}}, 1, {QStringLiteral("10")});
             ASSERT_EQ(recebiveisDaVenda(venda).size(), 1u);
             recebeDinheiro(recebiveisDaVenda(venda)[0], "10");
             trocoComoCredito(venda, "2");
             cashbackDaVenda(venda, "0");
             // Stock went below zero while it was allowed; now it is not.
             exec(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = -10 where ID_IDENTIFICADOR = 10"));
         },
         {QStringLiteral("Confirma o cancelamento da nota fiscal 700/1/1?"), kProdutos}},
        {"outro mês",
         "NFVENDA",
         0,
         [] {
             ASSERT_GT(vendaGravada(701, {{10, "1"}}, 1, {}, QStringLiteral("2"), hoje().addMonths(-1)), 0);
         },
         {QStringLiteral("Não é possível cancelar nota fiscal de mês diferente do atual.")}},
        {"confirmação recusada",
         "NFVENDA",
         0,
         [this] {
             ASSERT_GT(vendaGravada(702, {{10, "1"}}, 1), 0);
             hook->answers = {AnswerNo};
         },
         {QStringLiteral("Confirma o cancelamento da nota fiscal 702/1/1?")}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case on a fresh database (the hook of the previous one goes first).
        TearDown();
        SetUp();
        caso.prepara();
        // a document a save recorded: the key it took
        const int id =
            caso.id
                ? caso.id
                : valor(QStringLiteral("select max(ID_%1) from TB_%1").arg(QString::fromLatin1(caso.tabela)))
                      .toInt();
        const QStringList antes = fotografia();
        hook->clear();
        EXPECT_FALSE(CancelaNotaFiscal(id, QString::fromLatin1(caso.tabela), 0, true, true));
        EXPECT_EQ(hook->texts(), caso.mensagens);
        EXPECT_EQ(fotografia(), antes);
        // Each refusal once the transaction is rolled back: the sale's row is free while it is read.
        for (const auto &e : hook->entries())
            EXPECT_EQ(e.writeTransactions, 0) << e.text.toStdString();
    }
}

TEST_F(Cancelamento, OnlyTheTwoDocumentTablesAreAccepted)
{
    const int venda = vendaGravada(123, {{10, "1"}}, 1);
    ASSERT_GT(venda, 0);
    const QString gravada = status(QStringLiteral("NFVENDA"), venda);
    ASSERT_NE(gravada, QStringLiteral("C"));
    hook->clear();
    for (const char *tabela : {"NFVENDA; delete from TB_NFVENDA", "nfvenda", "CLIENTE", ""})
        EXPECT_FALSE(CancelaNotaFiscal(venda, QString::fromLatin1(tabela), 0, true, true)) << tabela;
    EXPECT_EQ(status(QStringLiteral("NFVENDA"), venda), gravada);
    EXPECT_TRUE(hook->texts().isEmpty());
}

// Every step is heard in order; a failing cash-back take-back rolls the whole cancellation back.
TEST_F(Cancelamento, StepsInOrderAndACashbackFailureUndoesAll)
{
    const int venda = vendaGravada(123, {{10, "2"}}, 1);
    ASSERT_GT(venda, 0);
    std::vector<EtapaCancelamento> etapas;
    InstalaObservadorCancelamento([&](EtapaCancelamento e) { etapas.push_back(e); });
    // The hourglass is shown while the transaction runs and taken away at the end, failed or not.
    int mostrada = 0, retirada = 0;
    setIndicadorOcupado([&](bool ocupado) { ocupado ? ++mostrada : ++retirada; });
    insere({.credCash = "20", .validade = hoje().addDays(20)});
    cashbackDaVenda(venda, "12");
    falhaAoInserir(QStringLiteral("TB_CASHBACK_CLI"), QStringLiteral("new.VLR_DEB_CASH > 0"));
    const QStringList antes = fotografia();
    hook->clear();
    EXPECT_FALSE(CancelaNotaFiscal(venda, QStringLiteral("NFVENDA"), 0, true, true));
    deixaDeFalhar(QStringLiteral("TB_CASHBACK_CLI"));
    EXPECT_EQ(fotografia(), antes);
    EXPECT_EQ(hook->texts(),
              (QStringList{QStringLiteral("Confirma o cancelamento da nota fiscal 123/1/1?"),
                           QStringLiteral("Não foi possível estornar o Cashback gerado pela venda.")}));
    EXPECT_EQ(etapas, (std::vector<EtapaCancelamento>{EtapaCancelamento::Situacao, EtapaCancelamento::Estoque,
                                                      EtapaCancelamento::Contas, EtapaCancelamento::Caixa,
                                                      EtapaCancelamento::Documentos}));

    etapas.clear();
    EXPECT_TRUE(CancelaNotaFiscal(venda, QStringLiteral("NFVENDA"), 0, true, true));
    setIndicadorOcupado({});
    EXPECT_EQ(mostrada, 2);
    EXPECT_EQ(retirada, 2);
    EXPECT_EQ(etapas,
              (std::vector<EtapaCancelamento>{EtapaCancelamento::Situacao, EtapaCancelamento::Estoque,
                                              EtapaCancelamento::Contas, EtapaCancelamento::Caixa,
                                              EtapaCancelamento::Documentos, EtapaCancelamento::Cashback,
                                              EtapaCancelamento::Locais, EtapaCancelamento::Auditoria}));
}

// Two stations cancel the same sale at once: the second waits on the locked row, then finds it cancelled.
TEST_F(Cancelamento, TwoStationsCancelOnce)
{
    insere({.credCash = "20", .validade = hoje().addDays(20)});
    const QStringList estoqueAntes = estoque();
    const QStringList dinheiroAntes = dinheiro();
    const int venda = vendaGravada(123, {{10, "10", "10", 1}}, 1, {QStringLiteral("100")});
    ASSERT_GT(venda, 0);
    ASSERT_EQ(recebiveisDaVenda(venda).size(), 1u);
    recebeDinheiro(recebiveisDaVenda(venda)[0], "100");
    trocoComoCredito(venda, "4");
    cashbackDaVenda(venda, "12");
    hook->clear();

    auto &tdb = TestDatabase::instance();
    auto conexaoA = tdb.connect();
    auto conexaoB = tdb.connect();
    std::atomic<int> resultadoB{-1};
    std::thread estacaoB;
    const std::thread::id idA = std::this_thread::get_id();
    bool esperou = false;
    InstalaObservadorCancelamento([&](EtapaCancelamento e) {
        if (e != EtapaCancelamento::Situacao || std::this_thread::get_id() != idA || estacaoB.joinable())
            return;
        estacaoB = std::thread([&] {
            resultadoB = CancelaNotaFiscal(venda, QStringLiteral("NFVENDA"), 0, false, true, conexaoB.get());
        });
        esperou = tdb.waitForRunningStatement(QStringLiteral("update TB_NFVENDA set STATUS"));
    });
    const bool resultadoA =
        CancelaNotaFiscal(venda, QStringLiteral("NFVENDA"), 0, false, true, conexaoA.get());
    estacaoB.join();
    EXPECT_TRUE(esperou);
    EXPECT_TRUE(resultadoA);
    EXPECT_EQ(resultadoB, 0);
    EXPECT_EQ(estoque(), estoqueAntes);
    EXPECT_EQ(dinheiro(), dinheiroAntes);
    EXPECT_EQ(auditorias(QStringLiteral("Cancelamento NFVENDA 000000123/001/01")), 1);
    EXPECT_EQ(hook->texts(),
              (QStringList{QStringLiteral("Confirma o cancelamento da nota fiscal 123/1/1?"),
                           QStringLiteral("Confirma o cancelamento da nota fiscal 123/1/1?")}));
}

// The mirrored own entry document of a purchase: same number, series, model and date, a customer with the
// supplier's CNPJ and no NF-e of kind 1.
TEST_F(Cancelamento, MirroredSaleOfAPurchase)
{
    notaCompra(930, QStringLiteral("55"), 555, 2, 2);
    EXPECT_EQ(LocalizaNotaVendaDaCompra(930), 0);
    notaVenda(800, QStringLiteral("55"), 555, 2, 3);
    notaVenda(801, QStringLiteral("55"), 555, 2, 1); // another customer
    EXPECT_EQ(LocalizaNotaVendaDaCompra(930), 800);
    exec(QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, TIPO) values (1, 800, '1')"));
    EXPECT_EQ(LocalizaNotaVendaDaCompra(930), 0);
    exec(QStringLiteral("update TB_NFE set TIPO = '0'"));
    EXPECT_EQ(LocalizaNotaVendaDaCompra(930), 800);

    // With the mirrored sale the purchase of model 55 is not confirmed and moves no stock; the own entry
    // document (ENT_SAI 0) is cancelled with it.
    exec(QStringLiteral("update TB_NFVENDA set ENT_SAI = 0 where ID_NFVENDA = 800"));
    itemCompra(9301, 930, 10, "5");
    const QStringList estoqueAntes = estoque();
    hook->clear();
    ASSERT_TRUE(CancelaNotaFiscal(930, QStringLiteral("NFCOMPRA"), 0, true, true));
    EXPECT_EQ(hook->texts(), QStringList{kSucesso});
    EXPECT_EQ(estoque(), estoqueAntes);
    EXPECT_EQ(status(QStringLiteral("NFVENDA"), 800), QStringLiteral("C"));
    EXPECT_EQ(status(QStringLiteral("NFVENDA"), 801), QStringLiteral("N"));
}

// A batch sold by two sales: cancelling one gives back only its own quantity and leaves the other's rows.
TEST_F(Cancelamento, BatchOfAnotherSaleIsLeftAlone)
{
    const int primeira = vendaGravada(123, {{10, "2", "10", 1}});
    const int segunda = vendaGravada(124, {{10, "3", "10", 1}});
    ASSERT_GT(primeira, 0);
    ASSERT_GT(segunda, 0);
    EXPECT_EQ(valor(QStringLiteral("select QTD_ATUAL from TB_LOTE where ID_LOTE = 1")), QStringLiteral("45"));
    ASSERT_TRUE(CancelaNotaFiscal(primeira, QStringLiteral("NFVENDA"), 0, false, true));
    EXPECT_EQ(valor(QStringLiteral("select QTD_ATUAL from TB_LOTE where ID_LOTE = 1")), QStringLiteral("47"));
    EXPECT_EQ(valor(QStringLiteral("select list(I.ID_NFVENDA || ':' || L.QTIDADE) from TB_NFV_LOTE L join "
                                   "TB_NFV_ITEM I on I.ID_NFVITEM = L.ID_NFVITEM")),
              QStringLiteral("%1:3.0000").arg(segunda));
}

// A document the authority cancelled whose earned cash-back the customer already spent in a later sale: the
// cancellation is recorded and the take-back is written in full (the balance goes below zero); a take-back
// that cannot be written does not keep the sale alive: it is reported after the commit. One case per kind.
TEST_F(Cancelamento, AuthorisedDocumentWhoseCashbackWasSpentIsCancelled)
{
    for (const char *modelo : {"55", "65", "59"}) {
        SCOPED_TRACE(modelo);
        for (const bool falhaCashback : {false, true}) {
            SCOPED_TRACE(falhaCashback ? "take-back fails" : "take-back written");
            exec(QStringLiteral("delete from TB_CASHBACK_CLI"));
            exec(QStringLiteral("delete from TB_NFV_ITEM"));
            exec(QStringLiteral("delete from TB_NFVENDA"));
            // Sale 600 earns 5,00; sale 601 spends them.
            notaVenda(600, QString::fromLatin1(modelo), 600, 2, 1);
            cashbackDaVenda(600, "0");
            notaVenda(601, QString::fromLatin1(modelo), 601, 2, 1);
            {
                auto g = objeto(1, 601);
                ASSERT_TRUE(g->Baixa_CashbackCli_Venda(reais("5"), false, false).Result);
            }
            ASSERT_EQ(saldo(1).Saldo_Cash, reais("0"));
            if (falhaCashback)
                falhaAoInserir(QStringLiteral("TB_CASHBACK_CLI"), QStringLiteral("new.VLR_DEB_CASH > 0"));
            hook->clear();
            EXPECT_TRUE(CancelaNotaFiscal(600, QStringLiteral("NFVENDA"), 3, false, true));
            if (falhaCashback)
                deixaDeFalhar(QStringLiteral("TB_CASHBACK_CLI"));

            EXPECT_EQ(status(QStringLiteral("NFVENDA"), 600), QStringLiteral("C"));
            EXPECT_EQ(status(QStringLiteral("NFVENDA"), 601), QStringLiteral("N"));
            if (falhaCashback) {
                EXPECT_EQ(saldo(1).Saldo_Cash, reais("0"));
                EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                             "Não foi possível estornar o Cashback gerado pela venda.")});
            } else {
                EXPECT_EQ(saldo(1).Saldo_Cash, reais("-5"));
                EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
            }
        }
    }
}

} // namespace
