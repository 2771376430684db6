// Two stations at once on the test database: two payments sharing a payable, and two reversals of one
// payment.

#include <future>

#include "backoffice/finance/payables/estorno_pagamento.h"
#include "backoffice/finance/payables/lista_pagamento.h"
#include "pagamento_fixture.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/credito_fornecedor.h"
#include "shared/routines/finance/credito_fornecedor_gasto.h"
#include "shared/routines/finance/payables.h"
#include "support/test_database.h"

namespace tavil::test {
namespace {

using backoffice::pagar::TDadosPagamento;
using platform::db::Transaction;

// Station A pays payable 2 of the list of 1 and 2 that station B processes: either before B starts, or
// while B runs (B then waits on payable 2's lock and, when A commits, finds it paid). With separate payments
// B stores nothing; else it pays payable 1 and posts the gap (the 100,00 not paid) on the difference account.
TEST_F(PagamentoTest, DuasEstacoesPagandoListasQueDividemUmaConta)
{
    struct Caso
    {
        const char *separadas;
        bool enquantoBEspera;
        bool grava;
        QStringList caixaEDiferenca;
    };
    const QStringList comDiferenca{"5 | D | 100,00 | Diferença do pagamento", "1 | C | 200,00 | Pagamento"};
    const Caso casos[] = {
        {"N", false, true, comDiferenca},
        {"N", true, true, comDiferenca},
        {"S", false, false, {}},
        {"S", true, false, {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.separadas) + (caso.enquantoBEspera ? " enquanto B espera" : " antes"));
        reinicia();
        parametro(QStringLiteral("PAGAR_CONTAS_SEPARADAS"), QString::fromLatin1(caso.separadas));
        TDadosPagamento d = dados(QStringLiteral("<Dinheiro>"), "200,00",
                                  {conta(1, "100,00", "100,00"), conta(2, "100,00", "100,00")});
        d.idContaDiferenca = 5;
        auto &tdb = TestDatabase::instance();
        auto estacaoA = tdb.connect();
        auto ta = std::make_unique<Transaction>(*estacaoA);
        ASSERT_EQ(shared::LancaBaixaContaPagar(*ta, 2, hoje(), QStringLiteral("10:00"), d.contas[1].pago, {},
                                               {}, {}, 1, QStringLiteral("T"), false),
                  shared::kBaixaFeita);
        if (!caso.enquantoBEspera)
            ta->commit();
        auto estacaoB = tdb.connect();
        auto processou = std::async(std::launch::async, [&] {
            backoffice::pagar::TResultadoPagamento r;
            return backoffice::pagar::ProcessaPagamento(*estacaoB, d, {}, r);
        });
        if (caso.enquantoBEspera) {
            const bool esperou = tdb.waitForRunningStatement(QStringLiteral("with lock"), 1);
            ta->commit(); // before any assertion, so that B never waits for ever
            ASSERT_TRUE(esperou);
        }
        EXPECT_EQ(processou.get(), caso.grava);
        EXPECT_EQ(
            linhas(QStringLiteral("select ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, HISTORICO from TB_MOVDIARIO where "
                                  "ID_CTAPLA in (1, 5) order by ID_MOVTO")),
            caso.caixaEDiferenca);
        EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAPAG_BAIXA where ID_CTAPAG = 1")),
                  caso.grava ? 1 : 0);
        EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAPAG_BAIXA where ID_CTAPAG = 2")), 1);
        ta.reset();
    }
}

// Two stations reverse one payment at the same moment: one reverses it, the other waits for its lock, then
// finds no settlement and writes nothing.
TEST_F(PagamentoTest, DuasEstacoesEstornandoOMesmoPagamento)
{
    TDadosPagamento d = dados(QStringLiteral("<Dinheiro>"), "100,00", {conta(1, "100,00", "100,00")});
    ASSERT_TRUE(processa(d));
    const auto pago = saldos();
    hook->clear();
    auto &tdb = TestDatabase::instance();
    // A third connection holds the payable's row, so both reversals meet at its lock.
    auto bloqueio = tdb.connect();
    auto tb = std::make_unique<Transaction>(*bloqueio);
    {
        platform::db::Query q(
            *bloqueio, QStringLiteral("select ID_CTAPAG from TB_CONTA_PAGAR where ID_CTAPAG = 1 with lock"),
            tb.get());
        q.open();
    }
    backoffice::pagar::TDadosEstornoPagamento e;
    e.idContaPagar = 1;
    e.documento = QStringLiteral("D1-01");
    e.destino = QStringLiteral("<Dinheiro/Cheque>");
    auto estacaoA = tdb.connect();
    auto estacaoB = tdb.connect();
    auto a =
        std::async(std::launch::async, [&] { return backoffice::pagar::EstornaPagamento(*estacaoA, e); });
    auto b =
        std::async(std::launch::async, [&] { return backoffice::pagar::EstornaPagamento(*estacaoB, e); });
    const bool esperaram = tdb.waitForRunningStatement(QStringLiteral("where ID_CTAPAG = ? with lock"), 2);
    tb->rollback(); // before any assertion, so that neither waits for ever
    ASSERT_TRUE(esperaram);
    const bool ra = a.get();
    const bool rb = b.get();
    EXPECT_NE(ra, rb);
    QStringList esperadas{QStringLiteral("Dados gravados com sucesso."),
                          QStringLiteral("Não foi possível gravar os dados.\r\nNão encontramos o registro de "
                                         "baixa.\r\nOutro usuário já pode ter realizado o estorno.")};
    QStringList vistas = mensagens();
    vistas.sort();
    esperadas.sort();
    EXPECT_EQ(vistas, esperadas);
    // Reversed once: the cash got the 100,00 back once and the payables account its debit undone once.
    QStringList mudancas = diferencas(pago, saldos());
    EXPECT_EQ(mudancas, (QStringList{"plano 1: 100.0000", "plano 2: -100.0000"}));
    EXPECT_EQ(contagem(QStringLiteral(
                  "select count(*) from TB_MOVDIARIO where HISTORICO = 'Estorno pagamento D1-01'")),
              1);
}

// Two stations converting the same occurrence of a fixed bill: the second waits for the first one's lock and
// then finds the due date moved, converting nothing.
TEST_F(PagamentoTest, DuasEstacoesConvertendoAMesmaContaFixa)
{
    auto &tdb = TestDatabase::instance();
    tdb.emptyTables({"TB_CONTA_PAGAR_FIXA"});
    exec(QStringLiteral(
        "insert into TB_CONTA_PAGAR_FIXA (ID_CONTA_PAGAR_FIXA, HISTORICO, DOCUMENTO, ID_FORNEC, "
        "ID_PORTADOR, VLR_CTAPAG, DT_VENCTO, PERIODICIDADE, STATUS, ID_CTAPLA) values (50, "
        "'Aluguel', 'ALUGUEL', 1, 3, 1500, '2024-03-10', 30, 'A', 8)"));
    // Station A holds the fixed bill's row with its due date already moved, as its conversion does.
    auto estacaoA = tdb.connect();
    auto ta = std::make_unique<Transaction>(*estacaoA);
    {
        platform::db::Query q(*estacaoA,
                              QStringLiteral("update TB_CONTA_PAGAR_FIXA set DT_VENCTO = '2024-04-10' where "
                                             "ID_CONTA_PAGAR_FIXA = 50"),
                              ta.get());
        q.execute();
    }
    auto estacaoB = tdb.connect();
    auto convertida = std::async(std::launch::async, [&] {
        return backoffice::pagar::ConverteContaFixa(*estacaoB, 50, QDate(2024, 3, 10));
    });
    const bool esperou = tdb.waitForRunningStatement(QStringLiteral("with lock"), 1);
    ta->commit(); // before any assertion, so that B never waits for ever
    ASSERT_TRUE(esperou);
    EXPECT_EQ(convertida.get(), 0);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Esta conta fixa já foi convertida por outro usuário.")});
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CONTA_PAGAR")), 0);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_MOVDIARIO")), 0);
    EXPECT_EQ(valor(QStringLiteral("select DT_VENCTO from TB_CONTA_PAGAR_FIXA")),
              QStringLiteral("10/04/2024"));
}

// Station A spends the whole of supplier 1's credit (100,00, an advance from the cash) on payable 2 while
// station B pays payable 1 with that credit: A commits either before B starts (B's check refuses before its
// transaction) or while B waits on the supplier's row, whose balance B then reads as A left it. B is refused
// with the balance and writes nothing; the credit ends at 0, never below.
TEST_F(PagamentoTest, DuasEstacoesGastandoOMesmoCreditoDoFornecedor)
{
    for (const bool enquantoBEspera : {false, true}) {
        SCOPED_TRACE(enquantoBEspera ? "enquanto B espera" : "antes");
        reinicia();
        ASSERT_GT(advance(0, "100,00"), 0) << mensagens().join("|").toStdString();
        TDadosPagamento d = dados(QStringLiteral("<Adiantamento>"), "100,00", {conta(1, "100,00", "100,00")});
        const TDadosPagamento outra =
            dados(QStringLiteral("<Adiantamento>"), "100,00", {conta(2, "100,00", "100,00")});
        auto &tdb = TestDatabase::instance();
        auto estacaoA = tdb.connect();
        auto ta = std::make_unique<Transaction>(*estacaoA);
        ASSERT_EQ(shared::LancaBaixaContaPagar(*ta, 2, hoje(), QStringLiteral("10:00"), outra.contas[0].pago,
                                               {}, {}, {}, 7, QStringLiteral("T"), true),
                  shared::kBaixaFeita);
        ASSERT_GT(shared::LancaCreditoFornecedorGasto(*ta, 1, 2, {2}, test::reais("100"),
                                                      QStringLiteral("Pagto. Conta com crédito fornecedor"),
                                                      QStringLiteral("Pag. Conta com crédito fornecedor")),
                  0);
        if (!enquantoBEspera)
            ta->commit();
        auto estacaoB = tdb.connect();
        auto processou = std::async(std::launch::async, [&] {
            backoffice::pagar::TResultadoPagamento r;
            return backoffice::pagar::ProcessaPagamento(*estacaoB, d, {}, r);
        });
        if (enquantoBEspera) {
            const bool esperou = tdb.waitForRunningStatement(QStringLiteral("TB_FORNECEDOR"), 1, 20);
            ta->commit(); // before any assertion, so that B never waits for ever
            ASSERT_TRUE(esperou);
        }
        EXPECT_FALSE(processou.get());
        EXPECT_EQ(mensagens().join("|"),
                  QStringLiteral("O crédito com o fornecedor na loja é menor que o indicado para o "
                                 "pagamento.\rCrédito na loja: 0,00"));
        EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAPAG_BAIXA where ID_CTAPAG = 1")), 0);
        // the credit ledger holds the advance and A's debit only; the ledger holds no row of B
        EXPECT_EQ(linhas(QStringLiteral("select sum(VLR_CREDITO - VLR_DEBITO), count(*) from TB_CRED_FORNEC "
                                        "where ID_FORNECEDOR = 1")),
                  QStringList{QStringLiteral("0,00 | 2")});
        EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_MOVDIARIO where HISTORICO starting with "
                                          "'Pagto. Conta com crédito fornecedor, doc:'")),
                  0);
        ta.reset();
    }
}

} // namespace
} // namespace tavil::test
