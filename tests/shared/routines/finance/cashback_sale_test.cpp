// Cash-back of a sale: the share of the payments that earns, earning (and taking back the difference of an
// edited document), redemption spread over the credits, two stations redeeming at once, annulment of a
// cancelled sale and conversion of a balance between programmes.
#include <future>

#include <gtest/gtest.h>

#include "cashback_fixture.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sale_data/dados_venda_pdv.h"
#include "pos/sale_data/grava_pagamento_venda.h"
#include "shared/routines/messages/messages.h"
#include "support/account_balances.h"
#include "support/test_database.h"

namespace tavil::test {
namespace {

using platform::Currency;
using platform::db::Transaction;
using shared::TCashbackCliGravacao;
using shared::TFormaPag_Cash;
using shared::TFormasPag_Cash;
using shared::tocash_Cashback;
using shared::tocash_Pontos;

class CashbackVenda : public CashbackTest
{
protected:
    // Numbers the forms from 1 in list order and leaves the description empty. That is where the
    // leading 1 and 2 in texts such as "1 60 S; 2 40 N" come from. The flag says whether the form
    // earns.
    static TFormasPag_Cash formas(std::initializer_list<std::pair<const char *, bool>> valores)
    {
        TFormasPag_Cash lista;
        int id = 1;
        for (const auto &[valor, gera] : valores)
            lista.push_back(TFormaPag_Cash{id++, QString(), reais(valor), gera});
        return lista;
    }

    static QString obsSis(int id)
    {
        return valor(
            QStringLiteral("select OBS_SIS from TB_CASHBACK_CLI where ID_CASHBACK_CLI = %1").arg(id));
    }
    // A date selected alone comes back from `valor` as dd/MM/yyyy, so expected values are
    // formatted that way.
    static QString validade(int id)
    {
        return valor(
            QStringLiteral("select VALIDADE from TB_CASHBACK_CLI where ID_CASHBACK_CLI = %1").arg(id));
    }

    // The note is number 123, series 1, model 65 whatever the sale, so the sale key alone tells
    // notes apart. The annulment pads these into "NFC-e 000000123/001/65".
    static shared::TDados_NF nota(int venda)
    {
        return shared::TDados_NF{venda, QStringLiteral("123"), QStringLiteral("1"), QStringLiteral("65")};
    }
};

TEST_F(CashbackVenda, ShareOfThePaymentsThatEarns)
{
    struct Caso
    {
        TFormasPag_Cash formas;
        const char *gera;
        const char *naoGera;
        const char *obs;
    };
    // Mixed payments give fractions, 60 / (60 + 40) = 0,6, but payments that all earn give 100,
    // and none earning gives 0 and 100. Code that reads these fields must handle both scales. With
    // 1 and 2 the share is cut to four decimals, 0,3333, and the two parts still add up to 1. An
    // empty list counts as not earning.
    const std::vector<Caso> casos = {
        {formas({{"60", true}, {"40", false}}), "0,6", "0,4", "1 60 S; 2 40 N"},
        {formas({{"30", true}, {"70,5", true}}), "100", "0", "1 30 S; 2 70,5 S"},
        {formas({{"30", false}}), "0", "100", "1 30 N"},
        {{}, "0", "100", ""},
        {formas({{"1", true}, {"2", false}}), "0,3333", "0,6667", "1 1 S; 2 2 N"},
    };
    // One object serves all the cases and has no customer or programme set: the share depends on
    // the list alone.
    TCashbackCliGravacao g;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.obs);
        const shared::TPercentual_Cash p = g.Percentual_GeraCash(caso.formas);
        EXPECT_EQ(p.Percentual_Gera, reais(caso.gera));
        EXPECT_EQ(p.Percentual_NaoGera, reais(caso.naoGera));
        EXPECT_EQ(p.ObsFormas, QString::fromLatin1(caso.obs));
    }
}

TEST_F(CashbackVenda, EarnsOnTheShareThatEarns)
{
    // An earlier credit gives the customer a balance, so the total in the message can be told
    // apart from the amount just earned.
    insere({.credCash = "10"});
    auto g = objeto(1, 10);
    // The arguments are: not a simulation, items 90, document 100, the payments, and 2 already
    // paid in cash-back. Programme 1 works on the document, so the base is 100 * 0,6 = 60 and 5%
    // of it is 3. Using the items by mistake would give 2,70.
    const shared::TGera_Cashback r = g->Gera_CashbackCli_Venda(
        false, reais("90"), reais("100"), formas({{"60", true}, {"40", false}}), reais("2"));
    EXPECT_EQ(r.Valor_Gerado, reais("3"));
    EXPECT_EQ(r.Msg_Gerado, QStringLiteral("Cashback gerado: R$ 3,00 (vide regulamento)"));
    // The save puts the new key on the object, which is how the test finds the posting.
    const int id = g->id_cashback_cli;
    EXPECT_EQ(resumo(id), QStringLiteral("3.0000/0.0000 0/0 usado 0.0000/0 estorno 0.0000/0 N"));
    // The system note keeps the whole calculation: the formula, the payment forms and how the base
    // was reduced to the share that earns.
    EXPECT_EQ(obsSis(id), QStringLiteral("(Tot. Doc. * %Cash) 60 * 5% = 3 | 1 60 S; 2 40 N | 100*60%"));
    EXPECT_EQ(validade(id), TCashbackCliGravacao::getValidade(30).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(valor(QStringLiteral("select ID_NFVENDA || ' ' || OBSERVACAO from TB_CASHBACK_CLI where "
                                   "ID_CASHBACK_CLI = %1")
                        .arg(id)),
              QStringLiteral("10 Venda 10"));
    // The total: the balance with this earning (13,00) less what the sale paid in cash-back.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "Atenção !\r\n\r\nCliente com Cashback Ativo.\r\n\r\nO Cashback dessa "
                                 "compra é de R$ 3,00.\r\n\r\nSaldo Total: R$ 11,00.")});
}

TEST_F(CashbackVenda, EarningCases)
{
    // The last argument, 0, makes programme 3 work on the items' total instead of the document's.
    programa(3, tocash_Cashback, "2,5", "0", 30, 0);
    struct Caso
    {
        const char *nome;
        int programa;
        const char *itens;
        const char *documento;
        TFormasPag_Cash formas;
        const char *gerado;
        const char *obsSis;
    };
    // A null obsSis marks a case that must write nothing and say nothing. Points are cut, not
    // rounded: 95 / 10 = 9,5 gives 9, and 9,99 / 10 gives none. Items of 33,30 at 2,5% are 0,8325,
    // stored as 0,83 although the document is 40. In the last case the base is 0,01 * 0,001 /
    // 10,001, about 0,000001, which vanishes at four decimals.
    const std::vector<Caso> casos = {
        {"pontos", 2, "0", "95", formas({{"95", true}}), "9",
         "(Tot. Doc. / Fat. 1 Ponto) 95 / 10 = 9 | 1 95 S"},
        {"base dos itens", 3, "33,30", "40", formas({{"40", true}}), "0,83",
         "(Tot. Itens * %Cash) 33,3 * 2,5% = 0,83 | 1 40 S"},
        {"nada gera", 1, "100", "100", formas({{"100", false}}), "0", nullptr},
        {"base zero", 1, "100", "0", formas({{"100", true}}), "0", nullptr},
        {"menos de um ponto", 2, "0", "9,99", formas({{"9,99", true}}), "0", nullptr},
        {"parte que gera arredonda a zero", 1, "0,01", "0,01", formas({{"0,001", true}, {"10", false}}), "0",
         nullptr},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The customer is moved to the programme the posting object uses, so the two agree in each
        // round.
        clienteNoPrograma(1, caso.programa);
        hook->clear();
        const int antes = ultimoLancamento();
        auto g = objeto(caso.programa, 20);
        const shared::TGera_Cashback r = g->Gera_CashbackCli_Venda(
            false, reais(caso.itens), reais(caso.documento), caso.formas, Currency());
        EXPECT_EQ(r.Valor_Gerado, reais(caso.gerado));
        if (!caso.obsSis) {
            EXPECT_EQ(ultimoLancamento(), antes);
            EXPECT_TRUE(hook->texts().isEmpty());
            EXPECT_TRUE(r.Msg_Gerado.isEmpty());
            continue;
        }
        EXPECT_EQ(obsSis(ultimoLancamento()), QString::fromLatin1(caso.obsSis));
        EXPECT_EQ(hook->texts().size(), 1);
    }
    // Rows pile up over the cases. The 9 points of the first one still count here although the
    // last case left the customer in a money programme.
    EXPECT_EQ(saldo(1).Saldo_Pontos, 9);
}

TEST_F(CashbackVenda, PointsEarningAndSimulation)
{
    // The first argument of the earning call asks for a simulation: it returns the same value and
    // message as the real one but posts nothing and shows nothing, so a caller can preview the
    // result.
    clienteNoPrograma(1, 2);
    auto simulado = objeto(2, 30);
    shared::TGera_Cashback r =
        simulado->Gera_CashbackCli_Venda(true, reais("95"), reais("95"), formas({{"95", true}}), Currency());
    // In a points programme Valor_Gerado carries a number of points, not an amount of money.
    EXPECT_EQ(r.Valor_Gerado, Currency(9));
    EXPECT_EQ(r.Msg_Gerado, QStringLiteral("Cashback gerado: 9 pontos (vide regulamento)"));
    EXPECT_EQ(ultimoLancamento(), 0);
    EXPECT_TRUE(hook->texts().isEmpty());

    auto g = objeto(2, 30);
    r = g->Gera_CashbackCli_Venda(false, reais("95"), reais("95"), formas({{"95", true}}), reais("1"));
    EXPECT_EQ(r.Valor_Gerado, Currency(9));
    EXPECT_EQ(resumo(g->id_cashback_cli),
              QStringLiteral("0.0000/0.0000 9/0 usado 0.0000/0 estorno 0.0000/0 N"));
    // 9 points less the 10 points that R$ 1,00 paid.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "Atenção !\r\n\r\nCliente com Cashback Ativo.\r\n\r\nO Cashback dessa "
                                 "compra é de 9 pontos.\r\n\r\nSaldo Total: -1 pontos.")});
}

TEST_F(CashbackVenda, EditedDocumentThatEarnsLessTakesTheDifferenceBack)
{
    // The sale's own credit expired yesterday, so the test shows that taking back still reaches an
    // expired credit. The second row, without a sale, must stay as it is.
    const int credito = insere({.credCash = "5", .validade = hoje().addDays(-1), .nfvenda = 40});
    insere({.credCash = "20"});
    auto g = objeto(1, 40);
    // Marks the call as the difference of an edited document. The totals are then differences and
    // may be negative: -40 * 5% = -2.
    g->bDiferenca = true;
    const shared::TGera_Cashback r =
        g->Gera_CashbackCli_Venda(false, reais("-40"), reais("-40"), formas({{"60", true}}), Currency());
    EXPECT_EQ(r.Valor_Gerado, reais("-2"));
    // Taking back leaves two traces: the original credit gets 2 in its reversed column and a
    // separate debit of 2 is posted.
    EXPECT_EQ(resumo(credito), QStringLiteral("5.0000/0.0000 0/0 usado 0.0000/0 estorno 2.0000/0 N"));
    // The two rows inserted above have consecutive keys, so starting after credito + 1 skips both
    // and leaves what the call wrote.
    EXPECT_EQ(lancamentos(credito + 1).last(),
              QStringLiteral("0.0000/2.0000 0/0 usado 0.0000/0 estorno 0.0000/0 N"));
    // The expired credit counts what was taken back of it: 2,00 + 20,00 - 2,00.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "Atenção !\r\n\r\nCliente com Cashback Ativo.\r\n\r\nO Cashback ESTORNADO "
                                 "da diferença dessa compra é de R$ 2,00.\r\n\r\nSaldo Total: R$ 20,00.")});
}

TEST_F(CashbackVenda, FailedEarningIsRecordedAndTheSaleGoesOn)
{
    // The condition is tested against the row being inserted, and '1 = 1' makes all inserts into
    // this table fail.
    falhaAoInserir(QStringLiteral("TB_CASHBACK_CLI"), QStringLiteral("1 = 1"));
    // The document's save keeps what the earning tells and shows it after its commit.
    shared::TMensagensAdiadas mensagens;
    Transaction documento(conexao());
    auto g = objeto(1, 50);
    // Puts the earning inside the document's transaction, so its failure has to be undone without
    // ending that transaction.
    g->Transacao = &documento;
    const shared::TGera_Cashback r =
        g->Gera_CashbackCli_Venda(false, reais("100"), reais("100"), formas({{"100", true}}), Currency());
    deixaDeFalhar(QStringLiteral("TB_CASHBACK_CLI"));
    EXPECT_EQ(r.Valor_Gerado, Currency());
    EXPECT_TRUE(r.Msg_Gerado.isEmpty());
    // If the failed earning had closed the transaction, the sale itself would be lost with it.
    EXPECT_TRUE(documento.isActive());
    documento.commit();
    mensagens.Mostra();
    // The user gets one general sentence. The cause goes to the audit table, and that row must be
    // there although the posting was undone.
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Não foi possível gerar o Cashback para essa venda.")});
    EXPECT_EQ(auditorias(QStringLiteral("Gera_CashbackCli_Venda - ")), 1);
    EXPECT_EQ(ultimoLancamento(), 0);
}

// --- redemption ---

TEST_F(CashbackVenda, RedemptionUsesTheCreditsDueFirst)
{
    // The credits are inserted against their due order, so taking them by key would fail the test.
    // Of 30, the one due in a week gives its 20 and the one due next month the other 10. The
    // expired and the reversed credit hold 20 each and must stay untouched.
    const int proximoMes = insere({.credCash = "20", .validade = hoje().addDays(30)});
    const int semana = insere({.credCash = "20", .validade = hoje().addDays(7)});
    const int vencido = insere({.credCash = "20", .validade = hoje().addDays(-1)});
    const int estornado = insere({.credCash = "20", .estornado = "S"});
    auto g = objeto(1, 60);
    // The second argument turns the call into a take-back, and the third says that the amount is
    // already in points.
    const shared::TBaixa_Credito b = g->Baixa_CashbackCli_Venda(reais("30"), false, false);
    EXPECT_TRUE(b.Result);
    // Nothing came from an expired credit, so this part of the result is zero. A take-back can
    // make it positive.
    EXPECT_EQ(b.Baixa_Expirado, Currency());
    EXPECT_EQ(resumo(semana), QStringLiteral("20.0000/0.0000 0/0 usado 20.0000/0 estorno 0.0000/0 N"));
    EXPECT_EQ(resumo(proximoMes), QStringLiteral("20.0000/0.0000 0/0 usado 10.0000/0 estorno 0.0000/0 N"));
    EXPECT_EQ(resumo(vencido), QStringLiteral("20.0000/0.0000 0/0 usado 0.0000/0 estorno 0.0000/0 N"));
    EXPECT_EQ(resumo(estornado), QStringLiteral("20.0000/0.0000 0/0 usado 0.0000/0 estorno 0.0000/0 S"));
    EXPECT_EQ(resumo(g->id_cashback_cli),
              QStringLiteral("0.0000/30.0000 0/0 usado 0.0000/0 estorno 0.0000/0 N"));
    EXPECT_EQ(valor(QStringLiteral("select ID_NFVENDA from TB_CASHBACK_CLI where ID_CASHBACK_CLI = %1")
                        .arg(g->id_cashback_cli)),
              QStringLiteral("60"));
}

TEST_F(CashbackVenda, TheSalesOwnCreditsGoFirst)
{
    // The older credit is due first, yet the credit earned on sale 61 goes before it: 5 = 3 from
    // the sale's own credit + 2 from the older one. The due order applies after that.
    const int antigo = insere({.credCash = "20", .validade = hoje().addDays(2)});
    const int daVenda = insere({.credCash = "3", .validade = hoje().addDays(30), .nfvenda = 61});
    auto g = objeto(1, 61);
    EXPECT_TRUE(g->Baixa_CashbackCli_Venda(reais("5"), false, false).Result);
    EXPECT_EQ(resumo(daVenda), QStringLiteral("3.0000/0.0000 0/0 usado 3.0000/0 estorno 0.0000/0 N"));
    EXPECT_EQ(resumo(antigo), QStringLiteral("20.0000/0.0000 0/0 usado 2.0000/0 estorno 0.0000/0 N"));
}

TEST_F(CashbackVenda, PointsRedemptionAndTakeBacks)
{
    clienteNoPrograma(1, 2);
    const int pontos = insere({.programa = 2, .credPontos = 300});
    auto g = objeto(2, 62);
    // Money into points at the value of one point.
    EXPECT_TRUE(g->Baixa_CashbackCli_Venda(reais("10,05"), false, false).Result);
    // 10,05 / 0,10 = 100,5, cut to 100 whole points.
    EXPECT_EQ(g->Vlr_Deb_Pontos, 100);
    // Here 7 means seven points and is not divided by the point's value, so the credit ends at 100
    // + 7 = 107 used.
    EXPECT_TRUE(g->Baixa_CashbackCli_Venda(Currency(7), false, true).Result);
    EXPECT_EQ(resumo(pontos), QStringLiteral("0.0000/0.0000 300/0 usado 0.0000/107 estorno 0.0000/0 N"));
    // Less than a point: nothing.
    const int antes = ultimoLancamento();
    // 0,05 / 0,10 is half a point, which cuts to zero: the call answers false and posts nothing.
    EXPECT_FALSE(g->Baixa_CashbackCli_Venda(reais("0,05"), false, false).Result);
    EXPECT_EQ(ultimoLancamento(), antes);

    // A take-back runs over the sale's credits, newest first, the last one taking what remains.
    const int velho = insere({.programa = 2, .credPontos = 4, .validade = hoje().addDays(-3), .nfvenda = 63});
    const int novo = insere({.programa = 2, .credPontos = 5, .validade = hoje().addDays(9), .nfvenda = 63});
    auto estorno = objeto(2, 63);
    // 12 points are taken back from credits of 5 and 4. The newer one gives its 5 and the last one
    // takes the other 7, more than its own 4, so the full amount is recorded even when the sale
    // earned less.
    const shared::TBaixa_Credito b = estorno->Baixa_CashbackCli_Venda(Currency(12), true, true);
    EXPECT_TRUE(b.Result);
    EXPECT_EQ(resumo(novo), QStringLiteral("0.0000/0.0000 5/0 usado 0.0000/0 estorno 0.0000/5 N"));
    EXPECT_EQ(resumo(velho), QStringLiteral("0.0000/0.0000 4/0 usado 0.0000/0 estorno 0.0000/7 N"));
    // Reports how much of the take-back fell on expired credits, here the 7 on the one that ended
    // three days ago.
    EXPECT_EQ(b.Baixa_Expirado, Currency(7));
}

TEST_F(CashbackVenda, FailedRedemptionAnswersFalseAndLeavesNothing)
{
    const int credito = insere({.credCash = "20"});
    // A take-back needs the sale whose credits it reverses. Without one it does not throw to the
    // caller: it answers false and leaves the reason in the audit table.
    auto semVenda = objeto(1, 0);
    EXPECT_FALSE(semVenda->Baixa_CashbackCli_Venda(reais("5"), true, false).Result);
    EXPECT_EQ(
        auditorias(QStringLiteral("Baixa_CashbackCli_Venda - Baixa de estorno permitido apenas com ID da NF "
                                  "Venda.")),
        1);

    // Just debit rows fail, so the call gets as far as posting its debit. A mark it made on the
    // credit before that must be undone too.
    falhaAoInserir(QStringLiteral("TB_CASHBACK_CLI"), QStringLiteral("new.VLR_DEB_CASH > 0"));
    Transaction documento(conexao());
    auto g = objeto(1, 64);
    g->Transacao = &documento;
    EXPECT_FALSE(g->Baixa_CashbackCli_Venda(reais("5"), false, false).Result);
    deixaDeFalhar(QStringLiteral("TB_CASHBACK_CLI"));
    // The caller commits after the failure, so whatever the redemption had not undone by itself
    // would become permanent and show up in the next checks.
    documento.commit();
    EXPECT_EQ(lancamentos(), QStringList{resumo(credito)});
    EXPECT_EQ(resumo(credito), QStringLiteral("20.0000/0.0000 0/0 usado 0.0000/0 estorno 0.0000/0 N"));
    // One row from the call without a sale and one from the failed insert.
    EXPECT_EQ(auditorias(QStringLiteral("Baixa_CashbackCli_Venda - ")), 2);
    EXPECT_TRUE(hook->texts().isEmpty());
}

// Two stations redeem 30,00 each from one credit of 50,00: the second waits for the first one's lock and
// takes only what is left when the first commits, everything when it gives up.
// A redemption above the customer's balance is refused and posts nothing; a take-back is not held to it.
TEST_F(CashbackVenda, RedemptionAboveTheBalanceIsRefused)
{
    // A credit without a due date counts in the balance, so 10 is available.
    const int credito = insere({.credCash = "10"});
    auto g = objeto(1, 72);
    const int antes = ultimoLancamento();
    EXPECT_FALSE(g->Baixa_CashbackCli_Venda(reais("15"), false, false).Result);
    EXPECT_EQ(ultimoLancamento(), antes);
    EXPECT_EQ(resumo(credito), QStringLiteral("10.0000/0.0000 0/0 usado 0.0000/0 estorno 0.0000/0 N"));
    EXPECT_EQ(saldo(1).Saldo_Cash, reais("10"));
    // The limit is inclusive: redeeming exactly the balance is accepted and brings it to zero. The
    // refused call before it has left the object usable.
    EXPECT_TRUE(g->Baixa_CashbackCli_Venda(reais("10"), false, false).Result);
    EXPECT_EQ(saldo(1).Saldo_Cash, Currency());
}

// Station A redeems 30 of 50 and keeps its transaction open while station B asks for another 30. B
// has to judge the balance after A's outcome. Judging it before would let both through and leave
// the customer at -10.
TEST_F(CashbackVenda, TwoStationsNeverTakeTheBalanceBelowZero)
{
    for (bool primeiraConfirma : {true, false}) {
        SCOPED_TRACE(primeiraConfirma ? "a primeira confirma" : "a primeira desiste");
        // The rounds need a fresh database, so the test calls SetUp and TearDown itself.
        // GoogleTest has already run SetUp once before the body.
        SetUp();
        const int credito = insere({.credCash = "50"});
        auto &tdb = TestDatabase::instance();
        auto estacaoA = tdb.connect();
        auto ta = std::make_unique<Transaction>(*estacaoA);
        // Object and transaction must belong to the same connection, here station A's. The object
        // gets a plain pointer, so `ta` has to stay alive while the object uses it.
        TCashbackCliGravacao a(estacaoA.get());
        a.Transacao = ta.get();
        a.id_cliente = 1;
        a.id_cashback = 1;
        a.id_nfvenda = 70;
        ASSERT_TRUE(a.Baixa_CashbackCli_Venda(reais("30"), false, false).Result);
        auto resultadoB = std::async(std::launch::async, [&tdb] {
            auto estacaoB = tdb.connect();
            TCashbackCliGravacao b(estacaoB.get());
            b.id_cliente = 1;
            b.id_cashback = 1;
            b.id_nfvenda = 71;
            // B opens and closes its own transaction through the object, whereas A works in one
            // supplied from outside.
            b.IniciarTransacao();
            const bool r = b.Baixa_CashbackCli_Venda(reais("30"), false, false).Result;
            b.FinalizarTransacao();
            return r;
        });
        // Waits until B's locking statement is running, so that A's commit or rollback decides
        // what B finds. Ending A's transaction earlier would make the two redemptions merely
        // follow one another.
        ASSERT_TRUE(tdb.waitForRunningStatement(QStringLiteral("with lock"), 1));
        if (primeiraConfirma)
            ta->commit();
        else
            ta->rollback();
        // After the first one's 30,00 only 20,00 are left: the second redemption is refused, and the
        // balance never goes below 0.
        EXPECT_EQ(resultadoB.get(), !primeiraConfirma);
        // The same figures hold in both rounds: the 30 used are A's when it commits and B's when A
        // gives up. Just one redemption ever counts.
        EXPECT_EQ(resumo(credito), QStringLiteral("50.0000/0.0000 0/0 usado 30.0000/0 estorno 0.0000/0 N"));
        EXPECT_EQ(saldo(1).Saldo_Cash, reais("20"));
        // The transaction must go before TearDown, while its connection is still there.
        ta.reset();
        TearDown();
    }
    // GoogleTest runs TearDown once more after the body, so it needs a matching SetUp.
    SetUp();
}

// --- annulment of a cancelled sale ---

TEST_F(CashbackVenda, AnnulmentGivesTheBalanceBack)
{
    struct Caso
    {
        const char *nome;
        int programa;
        bool gera;
        const char *resgate; // money spent in cash-back ("0": none)
    };
    // Earning, spending and both together, once in money and once in points. They differ because
    // the annulment has to convert and post in the unit of the programme.
    const Caso casos[] = {
        {"ganhou em dinheiro", 1, true, "0"},   {"resgatou em dinheiro", 1, false, "12"},
        {"ambos em dinheiro", 1, true, "12"},   {"ganhou em pontos", 2, true, "0"},
        {"resgatou em pontos", 2, false, "12"}, {"ambos em pontos", 2, true, "12"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        exec(QStringLiteral("delete from TB_CASHBACK_CLI"));
        clienteNoPrograma(1, caso.programa);
        // The opening credit must cover the redemption: 200 points at 0,10 are worth R$ 20,00,
        // enough for the 12 spent, as is the credit of 20 in money.
        if (caso.programa == 2)
            insere({.programa = 2, .credPontos = 200, .validade = hoje().addDays(20)});
        else
            insere({.credCash = "20", .validade = hoje().addDays(20)});
        const shared::TSaldo_Cash antes = saldo(1);

        auto venda = objeto(caso.programa, 80);
        // Spending comes before earning. The other way round the redemption would first use the
        // credit the sale itself had just earned.
        if (reais(caso.resgate) > 0) {
            ASSERT_TRUE(venda->Baixa_CashbackCli_Venda(reais(caso.resgate), false, false).Result);
        }
        if (caso.gera)
            venda->Gera_CashbackCli_Venda(false, reais("100"), reais("100"), formas({{"100", true}}),
                                          Currency());
        // Guards against an empty test: had the sale changed nothing, the balance would trivially
        // match afterwards. With both in money it is 20 - 12 + 5 = 13.
        EXPECT_NE(saldo(1).Saldo_FatorCadastro, antes.Saldo_FatorCadastro);
        ASSERT_TRUE(TCashbackCliGravacao::TemCashbacksDocVenda({80}));

        const int ultimo = ultimoLancamento();
        TCashbackCliGravacao::Anula_CashbackCli_Venda(nota(80), QStringLiteral("Cancelamento"));
        const shared::TSaldo_Cash depois = saldo(1);
        EXPECT_EQ(depois.Saldo_Cash, antes.Saldo_Cash);
        EXPECT_EQ(depois.Saldo_Pontos, antes.Saldo_Pontos);
        // Postings after `ultimo` come from the annulment. "distinct" folds them into one text, so
        // a posting with a different history would show up as a second entry.
        EXPECT_EQ(valor(QStringLiteral(
                            "select list(distinct OBSERVACAO) from TB_CASHBACK_CLI where ID_CASHBACK_CLI "
                            "> %1")
                            .arg(ultimo)),
                  QStringLiteral("Cancelamento NFC-e 000000123/001/65"));
        // Undone once: a second annulment finds nothing left.
        EXPECT_FALSE(TCashbackCliGravacao::TemCashbacksDocVenda({80}));
        const int depoisDaAnulacao = ultimoLancamento();
        TCashbackCliGravacao::Anula_CashbackCli_Venda(nota(80), QStringLiteral("Cancelamento"));
        EXPECT_EQ(ultimoLancamento(), depoisDaAnulacao);
    }
}

TEST_F(CashbackVenda, AnnulmentDebitsWhatWasEarnedAndCreditsWhatWasSpent)
{
    insere({.credCash = "20", .validade = hoje().addDays(20)});
    // Redeeming first and earning second makes the last key the earned credit, which the checks at
    // the end depend on.
    auto venda = objeto(1, 81);
    ASSERT_TRUE(venda->Baixa_CashbackCli_Venda(reais("12"), false, false).Result);
    venda->Gera_CashbackCli_Venda(false, reais("100"), reais("100"), formas({{"100", true}}), Currency());
    const int ultimo = ultimoLancamento();
    TCashbackCliGravacao::Anula_CashbackCli_Venda(nota(81), QStringLiteral("Cancelada"));
    // The debit of the 5 earned is posted before the credit of the 12 spent.
    EXPECT_EQ(lancamentos(ultimo),
              (QStringList{QStringLiteral("0.0000/5.0000 0/0 usado 0.0000/0 estorno 0.0000/0 N"),
                           QStringLiteral("12.0000/0.0000 0/0 usado 0.0000/0 estorno 0.0000/0 N")}));
    // ultimo + 2 is the credit given back. It gets a new term of 30 days from the programme
    // instead of the due date of the credit that had been spent.
    EXPECT_EQ(validade(ultimo + 2),
              TCashbackCliGravacao::getValidade(30).toString(QStringLiteral("dd/MM/yyyy")));
    // The annulment's debit is taken from the sale's own credit, which ends fully used, so the
    // older credit of 20 is not touched by it.
    EXPECT_EQ(resumo(ultimo), QStringLiteral("5.0000/0.0000 0/0 usado 5.0000/0 estorno 0.0000/0 N"));
}

TEST_F(CashbackVenda, AnnulmentBelongsToTheCancellation)
{
    insere({.credCash = "20", .validade = hoje().addDays(20)});
    auto venda = objeto(1, 82);
    venda->Gera_CashbackCli_Venda(false, reais("100"), reais("100"), formas({{"100", true}}), Currency());
    const QStringList antes = lancamentos();

    {
        Transaction cancelamento(conexao());
        TCashbackCliGravacao::Anula_CashbackCli_Venda(nota(82), QStringLiteral("Cancelamento"),
                                                      &cancelamento);
        // The check must run in the cancellation's transaction to see the annulment, which is not
        // committed yet. The rollback then brings back the same postings as before.
        EXPECT_FALSE(TCashbackCliGravacao::TemCashbacksDocVenda({82}, &cancelamento));
        cancelamento.rollback();
    }
    EXPECT_EQ(lancamentos(), antes);

    // The take-back fails: the annulment raises, the cancellation rolls back, the audit row stays.
    falhaAoInserir(QStringLiteral("TB_CASHBACK_CLI"), QStringLiteral("new.VLR_DEB_CASH > 0"));
    {
        Transaction cancelamento(conexao());
        // Unlike a redemption at the till, which answers false, the annulment raises. A
        // cancellation must not go on while the customer keeps the cash-back of the cancelled
        // sale.
        EXPECT_THROW(TCashbackCliGravacao::Anula_CashbackCli_Venda(nota(82), QStringLiteral("Cancelamento"),
                                                                   &cancelamento),
                     shared::ECashback);
        cancelamento.rollback();
    }
    // Without a transaction from the caller the failure raises as well, and the comparison below
    // shows that nothing remains.
    EXPECT_THROW(TCashbackCliGravacao::Anula_CashbackCli_Venda(nota(82), QStringLiteral("Cancelamento")),
                 shared::ECashback);
    deixaDeFalhar(QStringLiteral("TB_CASHBACK_CLI"));
    EXPECT_EQ(lancamentos(), antes);
    // One row for each of the two failed annulments. They bear the name of the redemption routine,
    // because the annulment takes back through it.
    EXPECT_EQ(auditorias(QStringLiteral("Baixa_CashbackCli_Venda - ")), 2);
    // The sale still has cash-back to annul, so the cancellation can be tried again.
    EXPECT_TRUE(TCashbackCliGravacao::TemCashbacksDocVenda({82}));
}

// Cash-back earned on one sale and spent on the next, then both sales cancelled, the first one first: its
// annulment takes back what it earned although the next sale spent it (the customer then owes it to the
// programme); the next one's annulment credits what it spent. Every balance is where it was before the first
// sale, in the programme and in the books.
TEST_F(CashbackVenda, EarnedOnOneSaleSpentOnTheNextThenBothCancelled)
{
    exec(QStringLiteral("delete from TB_CASHBACK_CLI"));
    clienteNoPrograma(1, 1);
    // Takes the account balances before the first sale, for the comparison at the end.
    const SaldosContas livros = FotografaSaldos(conexao());
    const shared::TSaldo_Cash antes = saldo(1);
    auto primeira = objeto(1, 83);
    primeira->Gera_CashbackCli_Venda(false, reais("100"), reais("100"), formas({{"100", true}}), Currency());
    const Currency ganho = saldo(1).Saldo_Cash - antes.Saldo_Cash;
    // Programme 1 pays 5 on a sale of 100. If nothing were earned, the second sale would have
    // nothing to spend and the later checks would prove nothing.
    ASSERT_GT(ganho, Currency());
    auto segunda = objeto(1, 84);
    ASSERT_TRUE(segunda->Baixa_CashbackCli_Venda(ganho, false, false).Result);
    EXPECT_EQ(saldo(1).Saldo_Cash, antes.Saldo_Cash);

    TCashbackCliGravacao::Anula_CashbackCli_Venda(nota(83), QStringLiteral("Cancelamento"));
    // The balance falls to 5 below the starting point. A redemption is limited to the balance, but
    // this debit is not, since the credit was already spent on sale 84.
    EXPECT_EQ(saldo(1).Saldo_Cash, antes.Saldo_Cash - ganho);
    TCashbackCliGravacao::Anula_CashbackCli_Venda(
        shared::TDados_NF{84, QStringLiteral("124"), QStringLiteral("1"), QStringLiteral("65")},
        QStringLiteral("Cancelamento"));
    EXPECT_EQ(saldo(1).Saldo_Cash, antes.Saldo_Cash);
    EXPECT_EQ(TextoDiferencas(livros, FotografaSaldos(conexao())), "");
}

TEST_F(CashbackVenda, CashbacksOfSeveralSales)
{
    // Programme 3 has its own term and point value, so the columns of the result show that they
    // come from the posting's programme and not from the customer's.
    programa(3, tocash_Pontos, "2", "0,5", 45);
    insere({.credCash = "5", .nfvenda = 90});
    insere({.debCash = "2", .nfvenda = 90});
    insere({.programa = 3, .credPontos = 7, .nfvenda = 91});
    insere({.credCash = "4", .nfvenda = 92});
    insere({.debCash = "4", .nfvenda = 92}); // nets to zero: left out
    insere({.cliente = 2, .credCash = "1", .nfvenda = 93});
    // the payment forms the store's set-up gives it, and the sale's payments as the till records them: 2,00
    // of cash-back (form 20) and 50,00 in cash (form 1)
    exec(QStringLiteral("update or insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO, STATUS, "
                        "GERA_CASHBACK) values (1, '01', 'Dinheiro', 'A', 'S') matching (ID_FMANFCE)"));
    exec(QStringLiteral("update or insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO, STATUS, "
                        "GERA_CASHBACK) values (20, '19', 'Cashback', 'A', 'N') matching (ID_FMANFCE)"));
    {
        // Both payments are committed before the query, so it can find them from outside this
        // transaction.
        Transaction gravacao(conexao());
        pos::GravaPagamentoVenda(gravacao, 90,
                                 pos::TPagamentoVendaPdv{.id = 1, .idForma = 20, .valor = reais("2")});
        pos::GravaPagamentoVenda(gravacao, 90,
                                 pos::TPagamentoVendaPdv{.id = 2, .idForma = 1, .valor = reais("50")});
        gravacao.commit();
    }
    // The list mixes order, repeats sale 90 and holds 0 and -4. The answer has one row per sale,
    // in key order, and the repeat must not double the amounts.
    auto q = TCashbackCliGravacao::getCashbacksDocVenda({91, 90, 0, 92, 90, -4});
    QStringList linhas;
    for (; !q->eof(); q->next())
        linhas << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                      .arg(q->field(QStringLiteral("ID_NFVENDA")).asString(),
                           q->field(QStringLiteral("ID_CASHBACK")).asString(),
                           q->field(QStringLiteral("ID_CLIENTE")).asString(),
                           q->field(QStringLiteral("DIAS_VENC")).asString(),
                           q->field(QStringLiteral("VLR_SALDO_CASH")).asString(),
                           q->field(QStringLiteral("VLR_SALDO_PONTOS")).asString(),
                           q->field(QStringLiteral("VLR_RESGATE_1PONTO")).asString(),
                           q->field(QStringLiteral("VLR_PAGO_CASH")).asString());
    // For sale 90 the money balance is 5 - 2 = 3, and the last column is 2: the cash-back payment
    // is counted and the 50 in cash is not. Sale 91 has 7 points, programme 3's 45 days and a
    // point worth 0.5. Sale 92 is absent because 4 - 4 leaves nothing.
    EXPECT_EQ(linhas,
              (QStringList{QStringLiteral("90 1 1 30 3 0 0 2"), QStringLiteral("91 3 1 45 0 7 0.5 0")}));
    EXPECT_FALSE(TCashbackCliGravacao::TemCashbacksDocVenda({92}));
    EXPECT_FALSE(TCashbackCliGravacao::TemCashbacksDocVenda({}));
    EXPECT_TRUE(TCashbackCliGravacao::TemCashbacksDocVenda({93}));
    // The payments go before the forms they were recorded with. The form table is not among those
    // CashbackTest::SetUp empties, so these rows are removed by hand.
    exec(QStringLiteral("delete from TB_NFVENDA_FMAPAGTO_NFCE"));
    exec(QStringLiteral("delete from TB_FORMA_PAGTO_NFCE where ID_FMANFCE in (1, 20)"));
}

// --- conversion between programmes ---

TEST_F(CashbackVenda, ConvertsMoneyToPointsAndBack)
{
    // The credit was earned in programme 1 and the customer then moves to programme 2. The object
    // carries the new programme and the second argument of ConverterSaldo names the old one.
    const int credito = insere({.credCash = "12,5", .validade = hoje().addDays(10)});
    clienteNoPrograma(1, 2);
    auto g = objeto(2, 0);
    // No answer was queued, and the conversion still goes ahead. At 0,10 a point, 12,50 becomes
    // 125 points.
    EXPECT_TRUE(g->ConverterSaldo(tocash_Pontos, 1));
    EXPECT_EQ(hook->texts(),
              (QStringList{QStringLiteral("Deseja converter o saldo de Cashback de R$ 12,50 para pontos?"),
                           QStringLiteral("Saldo de R$ 12,50 convertido para 125 pontos.")}));
    EXPECT_EQ(hook->entries().front().caption, QStringLiteral("Atenção"));
    EXPECT_EQ(resumo(credito), QStringLiteral("12.5000/0.0000 0/0 usado 12.5000/0 estorno 0.0000/0 N"));
    EXPECT_EQ(obsSis(ultimoLancamento()), QStringLiteral("(Vlr / Fat. 1 Ponto) 12,5 / 0,1 = 125"));
    // A conversion is two postings with the same history: a debit in the old programme and a
    // credit in the new one. The inner select fixes their order before list() joins them.
    EXPECT_EQ(valor(QStringLiteral("select list(ID_CASHBACK || ':' || OBSERVACAO, '; ') from (select * from "
                                   "TB_CASHBACK_CLI where ID_CASHBACK_CLI > %1 order by ID_CASHBACK_CLI)")
                        .arg(credito)),
              QStringLiteral("1:Saldo convertido de R$ para pontos; 2:Saldo convertido de R$ para pontos"));
    shared::TSaldo_Cash s = saldo(1);
    EXPECT_EQ(s.Saldo_Cash, Currency());
    EXPECT_EQ(s.Saldo_Pontos, 125);

    hook->clear();
    clienteNoPrograma(1, 1);
    auto volta = objeto(1, 0);
    // On the way back the point value comes from programme 2, the one being left, since programme
    // 1 has none: 125 * 0,1 = 12,50. The round trip loses nothing.
    EXPECT_TRUE(volta->ConverterSaldo(tocash_Cashback, 2));
    EXPECT_EQ(hook->texts(),
              (QStringList{QStringLiteral("Deseja converter o saldo de Cashback de 125 pontos para R$?"),
                           QStringLiteral("Saldo de 125 pontos convertido para R$ 12,50.")}));
    EXPECT_EQ(obsSis(ultimoLancamento()), QStringLiteral("(Pontos * Fat. 1 Ponto) 125 * 0,1 = 12,5"));
    s = saldo(1);
    EXPECT_EQ(s.Saldo_Cash, reais("12,5"));
    EXPECT_EQ(s.Saldo_Pontos, 0);
}

TEST_F(CashbackVenda, ConversionDeclinedOrFailedWritesNothing)
{
    insere({.credCash = "12,5"});
    clienteNoPrograma(1, 2);
    const QStringList antes = lancamentos();

    // After a No there is a single text, the question itself, and no posting.
    hook->answers = {platform::AnswerNo};
    EXPECT_FALSE(objeto(2, 0)->ConverterSaldo(tocash_Pontos, 1));
    EXPECT_EQ(hook->texts().size(), 1);
    EXPECT_EQ(lancamentos(), antes);

    hook->clear();
    // Just the credit in points fails, so a debit already made in the old programme has to be
    // undone. Otherwise the customer would lose the balance without getting the points.
    falhaAoInserir(QStringLiteral("TB_CASHBACK_CLI"), QStringLiteral("new.VLR_CRED_PONTOS > 0"));
    EXPECT_FALSE(objeto(2, 0)->ConverterSaldo(tocash_Pontos, 1));
    deixaDeFalhar(QStringLiteral("TB_CASHBACK_CLI"));
    // Stops here if the error message is absent, because the next lines read the entry at index 1.
    ASSERT_EQ(hook->texts().size(), 2);
    EXPECT_EQ(hook->texts().at(1), QStringLiteral("Erro ao converter saldo de R$  para pontos."));
    EXPECT_EQ(hook->entries().at(1).kind, platform::MessageKind::Error);
    EXPECT_EQ(auditorias(QStringLiteral("ConverterSaldo - ")), 1);
    EXPECT_EQ(lancamentos(), antes);

    // The write-off fails: the same message, nothing written.
    hook->clear();
    // The opposite half fails now. Leaving the new credit in place would give the customer the
    // same balance twice.
    falhaAoInserir(QStringLiteral("TB_CASHBACK_CLI"), QStringLiteral("new.VLR_DEB_CASH > 0"));
    EXPECT_FALSE(objeto(2, 0)->ConverterSaldo(tocash_Pontos, 1));
    deixaDeFalhar(QStringLiteral("TB_CASHBACK_CLI"));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Erro ao converter saldo de R$  para pontos."));
    EXPECT_EQ(lancamentos(), antes);

    // Nothing to convert: the same kind, no balance, the same programme.
    hook->clear();
    // Source and target are the same programme, so the call answers false before asking the user.
    EXPECT_FALSE(objeto(2, 0)->ConverterSaldo(tocash_Pontos, 2));
    clienteNoPrograma(1, 1);
    EXPECT_FALSE(objeto(1, 0)->ConverterSaldo(tocash_Cashback, 1));
    programa(3, tocash_Cashback, "3");
    // Programmes 1 and 3 are different but both pay in money, so there is no unit to convert.
    EXPECT_FALSE(objeto(1, 0)->ConverterSaldo(tocash_Cashback, 3));
    clienteNoPrograma(1, 2);
    exec(QStringLiteral("delete from TB_CASHBACK_CLI"));
    // The kinds differ here, but with no postings left the balance is zero and the question is not
    // asked either.
    EXPECT_FALSE(objeto(2, 0)->ConverterSaldo(tocash_Pontos, 1));
    EXPECT_TRUE(hook->texts().isEmpty());
}

} // namespace
} // namespace tavil::test
