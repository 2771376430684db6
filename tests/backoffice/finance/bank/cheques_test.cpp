// Post-dated cheques on the test database: the band, the drawing's amount lines, saving, sending to
// collection, the deposit, return and cash settlement in one transaction each, and the choice of cheques
// in a payables payment.
#include <limits>
#include <thread>

#include "cheques_fixture.h"

#include <algorithm>

#include "backoffice/finance/payables/estorno_pagamento.h"
#include "backoffice/finance/payables/pagamento_contas.h"
#include "shared/routines/finance/devolucao_fornecedor_contas.h"
#include "shared/routines/finance/movimenta_cheque.h"
#include "shared/routines/finance/payables.h"
#include "shared/routines/finance/postings.h"
#include "support/account_balances.h"

#include "backoffice/finance/bank/cheques_deposito.h"
#include "backoffice/finance/bank/cheques_pre.h"
#include "platform/core/currency.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/text/check_digits.h"
#include "shared/routines/text/numbers.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace tavil::test {

using namespace backoffice;
using platform::Currency;
using platform::db::Query;

// The account field of the band has ten digits, and the bank decides how many of the last ones
// count. From "0001234567", bank 341 keeps six ("234567"), 001 keeps eight, 104 keeps nine and 237
// all ten.
TEST_F(ChequesTest, TheBandGivesBankAgencyNumberAndTheAccountByBank)
{
    struct Caso
    {
        const char *banco, *conta;
    } casos[] = {{"341", "234567"}, {"104", "001234567"}, {"001", "01234567"}, {"237", "0001234567"}};
    for (const auto &c : casos) {
        const TBandaCMC7 b = LeBandaCMC7(banda(c.banco, "4321", "018", "000077", "0001234567"));
        EXPECT_EQ(b.banco, c.banco);
        EXPECT_EQ(b.agencia, "4321");
        EXPECT_EQ(b.compensacao, "018");
        EXPECT_EQ(b.numero, "000077");
        EXPECT_EQ(b.conta, QString::fromLatin1(c.conta)) << c.banco;
    }
    // The bands built by the test helper must pass the check digits, since the other tests
    // register their cheques through AplicaBanda, which refuses an invalid band.
    EXPECT_TRUE(shared::ValidaCMC7(banda("341", "1234", "018", "000001", "0000123456")));
}

// Follows one cheque of bank 104 from the refused bands to a saved row, then tries to register the
// same band again, first through the code and last by plain SQL.
TEST_F(ChequesTest, BandLeavingRefusesBlankInvalidRegisteredAndUnknownBanks)
{
    TChequePre c;
    const QString boa = banda("104", "1234", "018", "000042", "0001234567");
    QString ruim = boa;
    // The replacement depends on the digit found, so the band is sure to change: a "1" becomes "2"
    // and anything else becomes "1". The length stays the same.
    ruim[29] = ruim[29] == QLatin1Char('1') ? QLatin1Char('2') : QLatin1Char('1');
    struct Caso
    {
        QString texto;
        QString mensagem;
    } casos[] = {{QStringLiteral("  "), kBandaNaoInformada},
                 {ruim, kBandaInvalida},
                 {banda("999", "1234", "018", "000042", "0001234567"), kBancoNaoExiste}};
    for (const auto &k : casos) {
        // A fresh hook for each case lets the list be compared whole, which also shows that one
        // refusal gives one message and no more.
        reinicia();
        EXPECT_FALSE(AplicaBanda(conexao(), k.texto, true, c));
        EXPECT_EQ(mensagens(), QStringList{k.mensagem});
    }
    reinicia();
    // The band may come between "<" and ">"; c.cmc7 keeps it without them. The bank is found by
    // its code ("104" is id 3) and "000042" becomes the number 42.
    ASSERT_TRUE(AplicaBanda(conexao(), QStringLiteral("<%1>").arg(boa), true, c));
    EXPECT_EQ(c.cmc7, boa);
    EXPECT_EQ(c.idBanco, 3);
    EXPECT_EQ(c.conta, "001234567");
    EXPECT_EQ(c.numero, 42);
    c.valor = reais("250");
    c.bomPara = QDate(2025, 5, 1);
    // Eleven equal digits satisfy the CPF check-digit sums (54 x 10 mod 11 is 1, then 65 x 10 mod
    // 11 is 1), so the refusal needs the separate rule against repeated digits.
    c.cpfCnpj = QStringLiteral("111.111.111-11");
    EXPECT_FALSE(GravaChequePre(conexao(), c));
    EXPECT_EQ(mensagens(), QStringList{"CPF inválido."});
    // Typed without punctuation, the CPF is stored with its mask. The same c is saved after the
    // refusal, so a refused save leaves it usable.
    c.cpfCnpj = QStringLiteral("52998224725");
    EXPECT_TRUE(GravaChequePre(conexao(), c));
    EXPECT_EQ(le(QStringLiteral("select CPF_CNPJ || ' ' || CONTA || ' ' || VALOR from TB_CTAREC_CHEQUE")),
              "529.982.247-25 001234567 250.0000");
    EXPECT_TRUE(ChequeJaCadastrado(conexao(), boa));
    reinicia();
    // With true the band is taken as a new cheque's, and one already in the table is refused.
    EXPECT_FALSE(AplicaBanda(conexao(), boa, true, c));
    EXPECT_EQ(mensagens(), QStringList{kJaCadastrado});
    EXPECT_TRUE(AplicaBanda(conexao(), boa, false, c)); // altering keeps its own band
    // Spaces around the code are ignored.
    EXPECT_EQ(IdBancoDoCodigo(conexao(), QStringLiteral(" 341 ")), 2);
    // the database keeps a band once; cheques stored without one (as the point of sale's) stay apart
    for (int id : {801, 802})
        exec(QStringLiteral("insert into TB_CTAREC_CHEQUE (ID_CHEQUE, CMC7) values (%1, '')").arg(id));
    // The two rows above are their own check, as an exception out of exec would fail the test.
    // This one repeats the saved band in plain SQL, past ChequeJaCadastrado, so the refusal comes
    // from the database itself.
    EXPECT_ANY_THROW(
        exec(QStringLiteral("insert into TB_CTAREC_CHEQUE (ID_CHEQUE, CMC7) values (803, '%1')").arg(boa)));
}

// One document may have several receivables. Whether each was received follows its own settlement,
// not the document's.
TEST_F(ChequesTest, TheReceivablesOfAChequesDocumentSayWhetherTheyWereReceived)
{
    // 901 shares the document of 900 but gets no row in TB_CTAREC_BAIXA, while SetUp settled 900
    // in full.
    exec(QStringLiteral(
        "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
        "TIP_CTAREC, ID_CLIENTE) values (901, 'V-900', 'Venda', current_date, current_date, 300, 'D', 123)"));
    const auto contas = ContasDoDocumentoCheque(conexao(), QStringLiteral(" V-900 "));
    // Fatal on purpose: the lines below index the list, which comes with 900 before 901.
    ASSERT_EQ(contas.size(), 2u);
    EXPECT_EQ(contas[0].id, 900);
    EXPECT_TRUE(contas[0].recebida);
    EXPECT_EQ(contas[0].nome, "MARIA DA SILVA");
    EXPECT_EQ(contas[1].id, 901);
    EXPECT_FALSE(contas[1].recebida);
    EXPECT_EQ(contas[1].idCliente, 123);
    EXPECT_TRUE(ContasDoDocumentoCheque(conexao(), QStringLiteral("NADA")).empty());
}

// Covers the amount in words as split over the cheque's two lines, and the condition that enables
// OK.
TEST_F(ChequesTest, TheDrawingAndTheOkButton)
{
    const TLinhasExtenso l = LinhasExtenso(reais("1500"));
    // The words are followed by a space and a fill of "x". Two hundred of them are more than the
    // 124 characters the two lines hold together (56 and 68), so the cut always falls inside the
    // expected text.
    const QString inteiro = shared::Extenso(1500) + QLatin1Char(' ') + QString(200, QLatin1Char('x'));
    EXPECT_EQ(l.primeira.size(), 56);
    EXPECT_EQ(l.segunda.size(), 124 - 56);
    EXPECT_EQ(l.primeira + l.segunda, inteiro.left(124));
    // A zero amount leaves the line blank, without even the fill.
    EXPECT_TRUE(LinhasExtenso(Currency()).primeira.isEmpty());
    // the largest amount a cheque can hold is written out, not refused
    const TLinhasExtenso maior = LinhasExtenso(Currency::fromRaw(std::numeric_limits<std::int64_t>::max()));
    // The largest raw value, 9223372036854775807 with four decimals, is 922.337.203.685.477,5807,
    // and its cents round to 58. The words alone pass 124 characters, so no fill shows and the end
    // is cut.
    EXPECT_EQ(
        maior.primeira + maior.segunda,
        QStringLiteral(" novecentos e vinte e dois trilhões, trezentos e trinta e sete bilhões, duzentos e "
                       "três milhões, seiscentos e oitenta e cinco mil, quatrocentos e setenta e sete "
                       "reais e cinquenta e oito centavos")
            .left(124));

    // Each refused row spoils one thing: the band, the amount or the date. "0,004" is less than
    // one cent and is refused like no amount at all; text that is no number is refused quietly.
    // The band "1" passes, so only its presence matters here.
    struct Caso
    {
        const char *cmc7, *valor;
        QDate bom;
        bool ok;
    } casos[] = {{"1", "10,00", QDate(2025, 1, 1), true},
                 {"", "10,00", QDate(2025, 1, 1), false},
                 {"1", "0,004", QDate(2025, 1, 1), false},
                 {"1", "abc", QDate(2025, 1, 1), false},
                 {"1", "10,00", QDate(), false}};
    for (const auto &c : casos)
        EXPECT_EQ(HabilitaOKCheque(QString::fromLatin1(c.cmc7), QString::fromLatin1(c.valor), c.bom), c.ok)
            << c.valor;
}

// Takes one cheque through collection to its write-off, then makes a second sending fail halfway
// and checks that the tables are as they were.
TEST_F(ChequesTest, SendingToCollectionIsANewReceivableWithTwoLinkedRowsAllOrNothing)
{
    const int id = cheque("000101", "1500");
    // Returns the id of the new receivable, or 0 when the sending fails. The receivable takes its
    // customer, amount and due date from the cheque: 1500, good for 1 April 2025.
    const int nova = EnviaChequeCobranca(conexao(), id, QStringLiteral("cobrança judicial"));
    ASSERT_GT(nova, 0);
    EXPECT_EQ(linhas(QStringLiteral(
                         "select DOCUMENTO, TIP_CTAREC, ID_CLIENTE, VLR_CTAREC, DT_VENCTO, HISTORICO from "
                         "TB_CONTA_RECEBER where ID_CTAREC = %1")
                         .arg(nova)),
              QStringList{"101 D 123 1500 01/04/2025 Cheque: 101-cobrança judicial"});
    // The amount leaves cash (credit to account 5) and returns to receivables (debit to account
    // 120). Both rows must be linked to the new receivable, or the join would not find them.
    EXPECT_EQ(
        linhas(QStringLiteral("select M.TIP_MOVTO, M.ID_CTAPLA, M.VLR_MOVTO from TB_CTAREC_MOVTO L join "
                              "TB_MOVDIARIO M on M.ID_MOVTO = L.ID_MOVTO where L.ID_CTAREC = %1 order by "
                              "M.ID_MOVTO")
                   .arg(nova)),
        (QStringList{"C 5 1500", "D 120 1500"}));
    EXPECT_EQ(estado(id), 5);
    // estado() reads the view; this reads the column of the cheque's own row. The two must agree
    // after the step.
    EXPECT_EQ(numero(QStringLiteral("select ID_STATUS from TB_CTAREC_CHEQUE where ID_CHEQUE = %1").arg(id)),
              5);

    // "Baixar este Cheque": a cheque in collection is written off (cleared, "Baixado"); any other refuses
    {
        // The step writes in the caller's transaction and returns the state it reached. It has to
        // be committed before estado(), which queries without that transaction.
        platform::db::Transaction t(conexao());
        EXPECT_EQ(shared::MovimentaCheque(t, id, shared::TPassoCheque::Baixa, QDate(2025, 4, 2),
                                          QStringLiteral("Baixado")),
                  6);
        t.commit();
    }
    EXPECT_EQ(estado(id), 6);
    // The newest movement carries the description given to the step.
    EXPECT_EQ(
        linhas(QStringLiteral("select first 1 DESCRICAO from TB_CTAREC_CHEQUE_MOVTO where ID_CHEQUE = %1 "
                              "order by ID_MOVTO_CHEQUE desc")
                   .arg(id)),
        QStringList{"Baixado"});
    // The refusal is worked out from the step, the cheque's number and its state, with no database
    // access, so the states can be tried without bringing a cheque to each.
    for (const int estadoAtual : {1, 2, 4, 6})
        EXPECT_EQ(shared::RecusaPassoCheque(shared::TPassoCheque::Baixa, QStringLiteral("101"), estadoAtual),
                  QStringLiteral("O cheque nº 101 está %1 e não pode ser baixado.")
                      .arg(shared::NomeEstadoCheque(estadoAtual)));

    // a link refused: nothing of the sending is kept
    const int outro = cheque("000102", "700");
    exec(QStringLiteral("create or alter exception EX_TESTE_CHEQUE 'vinculo recusado'"));
    // Fails every insert of a link row. The counts below then tell whether the receivable and the
    // daily movements of this sending were rolled back with it.
    exec(QStringLiteral(
        "create or alter trigger TB_CTAREC_MOVTO_TESTE for TB_CTAREC_MOVTO before insert as begin "
        "exception EX_TESTE_CHEQUE; end"));
    // Counted after the first sending, whose own rows stay.
    const int antes = numero(QStringLiteral("select count(*) from TB_MOVDIARIO"));
    reinicia();
    EXPECT_EQ(EnviaChequeCobranca(conexao(), outro, QStringLiteral("x")), 0);
    // The trigger goes before the exception it uses, as Firebird does not drop an object another
    // one depends on. Both go before the checks, so later tests find the schema as it was.
    exec(QStringLiteral("drop trigger TB_CTAREC_MOVTO_TESTE"));
    exec(QStringLiteral("drop exception EX_TESTE_CHEQUE"));
    EXPECT_TRUE(mensagens().contains("Não foi possível gravar os dados."));
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_MOVDIARIO")), antes);
    // Receivable 900 and the one made for the first cheque; the failed sending adds none.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_RECEBER")), 2);
    EXPECT_EQ(estado(outro), 1);
}

// Walks one list through deposit, a repeated deposit, a return into the wrong account and a return
// into the right one. The list is read once and reused, so it soon shows a state the cheques no
// longer have.
TEST_F(ChequesTest, DepositOfThreeChequesIsOneMovementWithItsPairAndTheirStates)
{
    const int a = cheque("000201"), b = cheque("000202"), c = cheque("000203");
    // cheque() marked the three for employee 3, which is how they get into this list.
    const auto lista = ChequesMarcados(conexao(), 3);
    reinicia();
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_EQ(lista[0].codigoBanco, "341");
    EXPECT_EQ(lista[0].cliente, "MARIA DA SILVA");
    ASSERT_TRUE(ProcessaDeposito(conexao(), deposito(), lista));
    EXPECT_EQ(mensagens(), QStringList{"Dados gravados com sucesso."});
    // Three cheques of 500 make a single movement of 1500 in account 10, with cash (5) as the
    // other side.
    EXPECT_EQ(
        linhas(QStringLiteral("select TIP_MOVTO, VALOR, TIPO_LACTO, ID_CONTA, ID_CTA_DEST, HISTORICO from "
                              "TB_BANCO_CTA_MOVTO")),
        QStringList{"C 1500 D 10 5 Depósito cheques"});
    // The bank's statement shows a credit where the ledger debits the bank's chart account, 251,
    // and credits cash. The cash row adds the bank account's description to the text.
    EXPECT_EQ(
        linhas(QStringLiteral("select M.TIP_MOVTO, M.ID_CTAPLA, M.VLR_MOVTO, M.HISTORICO from "
                              "TB_BANCO_MOVDIARIO L join TB_MOVDIARIO M on M.ID_MOVTO = L.ID_MOVTO order by "
                              "M.ID_MOVTO")),
        (QStringList{"D 251 1500 Depósito cheques", "C 5 1500 Depósito cheques-ITAU CENTRO"}));
    // Although the money is one movement, each cheque gets its own state and the account it went
    // to.
    for (int id : {a, b, c}) {
        EXPECT_EQ(estado(id), 2);
        EXPECT_EQ(
            numero(QStringLiteral("select ID_CONTA from V_CHEQUESPRE_BROWSE where ID_CHEQUE = %1").arg(id)),
            10);
    }
    // A deposit that succeeds uses up the marks.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_TEMP_MARCADO")), 0);

    // the same cheque deposited again by a list read before is refused, nothing written
    reinicia();
    // The list still says the cheques are open, so the refusal must come from their state in the
    // database. The reason is shown first, then the general failure.
    EXPECT_FALSE(ProcessaDeposito(conexao(), deposito(), lista));
    EXPECT_EQ(mensagens(), (QStringList{kJaDepositado, "Não foi possível gravar os dados."}));
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_BANCO_CTA_MOVTO")), 1);
    // One row per cheque from the first deposit. Registering a cheque adds none: state 1 is the
    // state with no movement yet.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_CHEQUE_MOVTO")), 3);

    // returned into another account: refused; into the account it went to: "D" −1.500 "S"
    TChequeLista depositado;
    ASSERT_TRUE(LeChequePorBanda(conexao(), lista[0].banda, depositado));
    EXPECT_EQ(RecusaCheque(TModoDeposito::Devolucao, depositado, 11), kOutroBanco);
    // Account 0 means no account is chosen yet, so the comparison of accounts is left out and the
    // empty text means no refusal.
    EXPECT_EQ(RecusaCheque(TModoDeposito::Devolucao, depositado, 0), QString());
    reinicia();
    EXPECT_FALSE(ProcessaDeposito(conexao(), deposito(TModoDeposito::Devolucao, 11), lista));
    EXPECT_EQ(mensagens().first(), kOutroBanco);
    ASSERT_TRUE(ProcessaDeposito(conexao(), deposito(TModoDeposito::Devolucao, 10), lista));
    // A return does not erase the deposit. It adds a second movement with the opposite sign, so
    // the two amounts sum to zero.
    EXPECT_EQ(linhas(QStringLiteral(
                  "select TIP_MOVTO, VALOR, TIPO_LACTO from TB_BANCO_CTA_MOVTO order by ID_MOVBCO")),
              (QStringList{"C 1500 D", "D -1500 S"}));
    EXPECT_EQ(estado(a), 4);
    ASSERT_TRUE(LeChequePorBanda(conexao(), lista[0].banda, depositado));
    // A returned cheque cannot be returned twice, but it may be deposited again.
    EXPECT_EQ(RecusaCheque(TModoDeposito::Devolucao, depositado, 0), kJaDevolvido);
    EXPECT_EQ(RecusaCheque(TModoDeposito::Deposito, depositado, 0), QString());
}

// The bank movement, the ledger pair and the states of the three cheques stand or fall together.
TEST_F(ChequesTest, AFailureOnTheThirdChequesStateLeavesNothing)
{
    cheque("000301");
    cheque("000302");
    const int c = cheque("000303");
    exec(QStringLiteral("create or alter exception EX_TESTE_CHEQUE 'estado recusado'"));
    // The trigger refuses only the third cheque's id and lets the others through, so whatever was
    // written before the error can vanish only by the rollback.
    exec(QStringLiteral(
             "create or alter trigger TB_CTAREC_CHEQUE_MOVTO_TESTE for TB_CTAREC_CHEQUE_MOVTO before "
             "insert as begin if (new.ID_CHEQUE = %1) then exception EX_TESTE_CHEQUE; end")
             .arg(c));
    reinicia();
    // The result is kept and checked after the trigger and the exception are dropped, so a failed
    // check does not leave them behind.
    const bool ok = ProcessaDeposito(conexao(), deposito(), ChequesMarcados(conexao(), 3));
    exec(QStringLiteral("drop trigger TB_CTAREC_CHEQUE_MOVTO_TESTE"));
    exec(QStringLiteral("drop exception EX_TESTE_CHEQUE"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(mensagens().first(), "Não foi possível gravar os dados.");
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_BANCO_CTA_MOVTO")), 0);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_MOVDIARIO")), 0);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_CHEQUE_MOVTO")), 0);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from V_CHEQUESPRE_BROWSE where ID_STATUS = 1")), 3);
    // The marks survive a failed deposit, so the same choice can be tried again.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_TEMP_MARCADO")), 3);
}

// Two stations deposit the same cheque at once. The second must wait for the first and then judge
// the cheque by what the first committed, not by its own list.
TEST_F(ChequesTest, TwoConnectionsDepositingOneChequeTheSecondIsRefused)
{
    cheque("000401");
    const auto lista = ChequesMarcados(conexao(), 3);
    // A connection of its own, so that its open transaction is separate from what the fixture's
    // connection does.
    auto segunda = TestDatabase::instance().connect();
    // the first station holds the cheque in its open transaction while the second tries
    platform::db::Transaction primeira(*segunda);
    {
        // Moves the cheque to state 2 (deposited) into account 10 inside `primeira`, not yet
        // committed. Only the procedure runs, so no bank movement is written for this station.
        Query q(*segunda,
                QStringLiteral("execute procedure SP_GERA_MOV_CHEQUE (current_date, 2, %1, 'Depósito', 10)")
                    .arg(lista[0].id),
                &primeira);
        q.execute();
    }
    // Starts as true so that only a refusal by ProcessaDeposito can satisfy the check below.
    bool ok = true;
    // The thread opens its own connection and hook instead of sharing the fixture's. `ok` is
    // written there and read only after join(), so the two threads never touch it together.
    std::thread outra([&] {
        auto propria = TestDatabase::instance().connect();
        auto h = RecordingMessageHook::install();
        ok = ProcessaDeposito(*propria, deposito(), lista);
    });
    // Waits until the second station's locking statement is running. Committing sooner could let
    // the first finish before the second starts, and the wait would go untested. It is not a fatal
    // check because leaving here with the thread unjoined would end the program.
    EXPECT_TRUE(TestDatabase::instance().waitForRunningStatement(QStringLiteral("with lock")));
    // Releases the cheque; the second station then goes on and finds it deposited.
    primeira.commit();
    outra.join();
    EXPECT_FALSE(ok);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_BANCO_CTA_MOVTO")), 0);
    // The one movement is the first station's; the second added none.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_CHEQUE_MOVTO")), 1);
}

// Settling in cash is open to a cheque in state 1 only, and changes the state without any bank or
// ledger entry.
TEST_F(ChequesTest, CashSettlementAppendsAMovementAndKeepsTheHistory)
{
    const int a = cheque("000501");
    const int b = cheque("000502");
    // Brings b to "returned" through the procedure itself: state 2 into account 10, then state 4
    // with no account.
    exec(QStringLiteral("execute procedure SP_GERA_MOV_CHEQUE (current_date, 2, %1, 'Depósito', 10)").arg(b));
    exec(QStringLiteral("execute procedure SP_GERA_MOV_CHEQUE (current_date, 4, %1, 'Devolução', null)")
             .arg(b));
    TChequeLista aberto, devolvido;
    ASSERT_TRUE(LeChequePorBanda(
        conexao(), le(QStringLiteral("select CMC7 from TB_CTAREC_CHEQUE where ID_CHEQUE = %1").arg(a)),
        aberto));
    ASSERT_TRUE(LeChequePorBanda(
        conexao(), le(QStringLiteral("select CMC7 from TB_CTAREC_CHEQUE where ID_CHEQUE = %1").arg(b)),
        devolvido));
    // A returned cheque may be deposited again, but it may not be settled in cash here.
    EXPECT_EQ(RecusaCheque(TModoDeposito::LiquidacaoCaixa, devolvido, 0), kSoEmAberto);
    // The list is built by hand from a cheque read by its band, so the deposit does not depend on
    // the marks.
    ASSERT_TRUE(ProcessaDeposito(conexao(), deposito(TModoDeposito::LiquidacaoCaixa, 0), {aberto}));
    EXPECT_EQ(estado(a), 3);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_BANCO_CTA_MOVTO")), 0);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_MOVDIARIO")), 0);
    // Each step keeps its own row, oldest first; the return did not replace the deposit.
    EXPECT_EQ(
        linhas(QStringLiteral("select ID_STATUS, DESCRICAO from TB_CTAREC_CHEQUE_MOVTO where ID_CHEQUE = %1 "
                              "order by ID_MOVTO_CHEQUE")
                   .arg(b)),
        (QStringList{"2 Depósito", "4 Devolução"}));
}

// Checks the date limit from tomorrow, today and yesterday, and that each call replaces the
// employee's marks.
TEST_F(ChequesTest, GoodForTodaySelectsOpenAndReturnedChequesDueUpToToday)
{
    const int hoje = cheque("000901");
    const int amanha = cheque("000902");
    // Dates are set from the database's current_date, so the test does not depend on the day it
    // runs or on this machine's clock. Both date columns move together.
    exec(QStringLiteral(
             "update TB_CTAREC_CHEQUE set BOM_PARA = current_date + 1, DT_PREDATA = current_date + 1 "
             "where ID_CHEQUE = %1")
             .arg(amanha));
    exec(
        QStringLiteral("update TB_CTAREC_CHEQUE set BOM_PARA = current_date, DT_PREDATA = current_date where "
                       "ID_CHEQUE = %1")
            .arg(hoje));
    // cheque() had already marked both cheques, so finding only today's shows that the old marks
    // are cleared before the new ones are made.
    EXPECT_TRUE(MarcaChequesBonsParaHoje(conexao(), 3));
    EXPECT_EQ(linhas(QStringLiteral("select ID_REGISTRO from TB_TEMP_MARCADO where ID_FUNCIONARIO = 3")),
              QStringList{QString::number(hoje)});
    // one good since yesterday and still open is good for today too, as the "Bons para Hoje" filter lists it
    const int ontem = cheque("000903");
    exec(QStringLiteral(
             "update TB_CTAREC_CHEQUE set BOM_PARA = current_date - 1, DT_PREDATA = current_date - 1 "
             "where ID_CHEQUE = %1")
             .arg(ontem));
    EXPECT_TRUE(MarcaChequesBonsParaHoje(conexao(), 3));
    EXPECT_EQ(
        linhas(QStringLiteral("select ID_REGISTRO from TB_TEMP_MARCADO where ID_FUNCIONARIO = 3 order by 1")),
        (QStringList{QString::number(hoje), QString::number(ontem)}));
    exec(QStringLiteral("execute procedure SP_GERA_MOV_CHEQUE (current_date, 2, %1, 'Depósito', 10)")
             .arg(ontem));
    exec(QStringLiteral("execute procedure SP_GERA_MOV_CHEQUE (current_date, 2, %1, 'Depósito', 10)")
             .arg(hoje));
    // With both due cheques deposited, only tomorrow's is still open. Nothing is found, the result
    // is false, and the two marks of the previous call are gone as well.
    EXPECT_FALSE(MarcaChequesBonsParaHoje(conexao(), 3));
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_TEMP_MARCADO")), 0);
}

// The first half works on the choice in memory, the second writes it within a payment's
// transaction.
TEST_F(ChequesTest, TheChoiceOffersOpenAndReturnedChequesAndCountsEachOnce)
{
    const int aberto = cheque("000601", "300");
    const int depositado = cheque("000602", "300");
    const int liquidado = cheque("000603", "300");
    const int devolvido = cheque("000604", "500");
    // The four cheques end in different states: 601 open, 602 deposited, 603 settled in cash, 604
    // deposited and then returned.
    exec(QStringLiteral("execute procedure SP_GERA_MOV_CHEQUE (current_date, 2, %1, 'Depósito', 10)")
             .arg(depositado));
    exec(QStringLiteral(
             "execute procedure SP_GERA_MOV_CHEQUE (current_date, 3, %1, 'Liquidação em caixa', null)")
             .arg(liquidado));
    exec(QStringLiteral("execute procedure SP_GERA_MOV_CHEQUE (current_date, 2, %1, 'Depósito', 10)")
             .arg(devolvido));
    exec(QStringLiteral("execute procedure SP_GERA_MOV_CHEQUE (current_date, 4, %1, 'Devolução', null)")
             .arg(devolvido));

    TEscolhaCheques e;
    e.cheques = ChequesOferecidos(conexao());
    // Only 601 and 604 are offered. The calls below name them by position: 0 is 601 with 300, 1 is
    // 604 with 500.
    ASSERT_EQ(e.cheques.size(), 2u);
    EXPECT_EQ(e.cheques[0].cheque.id, aberto);
    EXPECT_EQ(e.cheques[1].cheque.id, devolvido);
    e.valorContas = reais("600");
    QStringList perguntas;
    // Answers no to the question about going beyond the amount and keeps its text, so the number
    // of questions can be checked.
    auto nao = [&](const QString &t) {
        perguntas << t;
        return false;
    };
    e.Alterna(0, nao);
    EXPECT_EQ(e.TotalEscolhido(), reais("300"));
    e.Alterna(1, nao); // 300 + 500 beyond 600: asked, refused
    EXPECT_EQ(e.TotalEscolhido(), reais("300"));
    EXPECT_EQ(perguntas.size(), 1);
    perguntas.clear();
    e.SelecionaTodos(nao); // the chosen one is not counted again, the second still does not fit
    EXPECT_EQ(perguntas.size(), 1);
    EXPECT_EQ(e.TotalEscolhido(), reais("300"));
    // With a yes the total may pass the amount due: 300 + 500 = 800 against 600.
    e.SelecionaTodos([](const QString &) { return true; });
    EXPECT_EQ(e.TotalEscolhido(), reais("800"));
    // Searches by number without leading zeros. With false the row at the given position is left
    // out, so 601, at position 0, is not found and the result is -1.
    EXPECT_EQ(e.Localiza(QStringLiteral("604"), 0, true), 1);
    EXPECT_EQ(e.Localiza(QStringLiteral("601"), 0, true), 0);
    EXPECT_EQ(e.Localiza(QStringLiteral("601"), 0, false), -1);
    // On a chosen cheque, Alterna takes it out, bringing the total from 800 back to 300.
    e.Alterna(1, nao);
    EXPECT_EQ(e.Escolhidos(), std::vector<int>{aberto});

    {
        platform::db::Transaction t(conexao());
        // Settles each chosen cheque and ties it to payment 77. The caller commits, so the choice
        // is kept or lost with the payment.
        GravaEscolhaCheques(t, e.Escolhidos(), 77, QDate(2025, 3, 10), 3);
        t.commit();
    }
    EXPECT_EQ(estado(aberto), 3);
    EXPECT_EQ(linhas(QStringLiteral("select ID_CHEQUE, ID_BAIXA from TB_CTAREC_CHEQUE_CP")),
              QStringList{QStringLiteral("%1 77").arg(aberto)});
    {
        // an error of the link fails the payment's transaction
        platform::db::Transaction t(conexao());
        // The cheque is already linked to 77, so linking it again must throw rather than report by
        // a return value; the caller then rolls back.
        EXPECT_ANY_THROW(GravaEscolhaCheques(t, {aberto}, 77, QDate(2025, 3, 10), 3));
        t.rollback();
    }
    // Just the movement of the first settlement: any written by the failed call went with the
    // rollback.
    EXPECT_EQ(
        numero(
            QStringLiteral("select count(*) from TB_CTAREC_CHEQUE_MOVTO where ID_CHEQUE = %1").arg(aberto)),
        1);
    {
        platform::db::Transaction t(conexao());
        // With -1 as the payment the cheque is settled but no link row is written, so the count
        // below stays at 1.
        GravaEscolhaCheques(t, {devolvido}, -1, QDate(2025, 3, 10), 3);
        t.commit();
    }
    EXPECT_EQ(estado(devolvido), 3);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_CHEQUE_CP")), 1);
}

// Two customers' cheques (one open, one returned by the bank) passed on to pay a supplier's payable of
// 500,00 at the payment window: both leave the cash ("LIQUIDADO EM CAIXA"). Each road that undoes that
// payment (the reversal window, the purchase's cancellation) brings them back to the state they had, in the
// cash, to be deposited or passed on again; every balance is where it was before the payment.
TEST_F(ChequesTest, ChequesPassedOnToASupplierComeBackWhenThePaymentIsUndone)
{
    // The payables account is not among the parameters SetUp writes, and paying a supplier needs
    // it.
    exec(QStringLiteral("update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, DESCRICAO, "
                        "ID_FUNCIONARIO) values (gen_id(GEN_TB_PARAMETRO_ID, 1), 'CTA_CTAS_PAGAR', '130', "
                        "'CTA_CTAS_PAGAR', 0) matching (INFORMACAO, ID_FUNCIONARIO)"));
    exec(QStringLiteral("update or insert into TB_FORNECEDOR (ID_FORNEC, NOME) values (77, 'FORNECEDOR') "
                        "matching (ID_FORNEC)"));
    // Both roads run in one test without SetUp in between, so the second pass needs new cheque
    // numbers and a new document; a repeated band would be refused.
    for (const bool pelaCompra : {false, true}) {
        SCOPED_TRACE(pelaCompra ? "cancelamento da compra" : "janela de estorno");
        const int aberto = cheque(pelaCompra ? "000711" : "000701", "300");
        const int devolvido = cheque(pelaCompra ? "000712" : "000702", "200");
        {
            platform::db::Transaction t(conexao());
            // This cheque has to reach "returned" before the payment, to show later that undoing
            // restores the state each had and not simply "open".
            shared::MovimentaCheque(t, devolvido, shared::TPassoCheque::Deposito, QDate(2025, 3, 5),
                                    QStringLiteral("Depósito"), 10);
            shared::MovimentaCheque(t, devolvido, shared::TPassoCheque::Devolucao, QDate(2025, 3, 6),
                                    QStringLiteral("Devolução"), 10);
            t.commit();
        }
        int idConta = 0;
        {
            platform::db::Transaction t(conexao());
            idConta = shared::GravaContaPagar(
                t, 77, 1, 0, pelaCompra ? QStringLiteral("P-2") : QStringLiteral("P-1"),
                QStringLiteral("Compra de mercadorias"), QStringLiteral("N"), QDate(2025, 3, 1),
                QDate(2025, 4, 1), reais("500"), 0, QString());
            t.commit();
        }
        ASSERT_GT(idConta, 0);
        // Taken once the payable exists and before it is paid, so the debt of 500 is part of what
        // must come back.
        const SaldosContas antes = FotografaSaldos(conexao());

        pagar::TContaAPagar conta;
        conta.idContaPagar = idConta;
        conta.documento = pelaCompra ? QStringLiteral("P-2") : QStringLiteral("P-1");
        conta.idFornecedor = 77;
        conta.fornecedor = QStringLiteral("FORNECEDOR");
        conta.dataBaixa =
            QDate::fromString(le(QStringLiteral("select current_date from rdb$database")), Qt::ISODate);
        conta.valor = conta.pago = reais("500");
        pagar::TDadosPagamento d;
        d.contas = {conta};
        d.total = reais("500");
        d.formaPagamento = QStringLiteral("<Cheque(s)>");
        d.historico = QStringLiteral("Pagamento");
        d.idFuncionario = 3;
        pagar::TRespostasPagamento r;
        // Called from inside the payment with its transaction and the settlement's id, so the
        // cheques are linked to that settlement and share its fate. Returning true lets the
        // payment go on; 300 + 200 covers the 500.
        r.cheques = [&](platform::db::Transaction &t, int idBaixa, Currency) {
            GravaEscolhaCheques(t, {aberto, devolvido}, idBaixa, conta.dataBaixa, 3);
            return true;
        };
        pagar::TResultadoPagamento resultado;
        ASSERT_TRUE(pagar::ProcessaPagamento(conexao(), d, r, resultado))
            << mensagens().join('|').toStdString();
        // Without this check, cheques that never left the cash would pass the ones after the
        // reversal.
        ASSERT_EQ(estado(aberto), 3);
        ASSERT_EQ(estado(devolvido), 3);

        // The cancellation works in a transaction the caller must commit; the reversal window
        // takes only the connection.
        if (pelaCompra) {
            platform::db::Transaction t(conexao());
            ASSERT_TRUE(shared::EstornaPagamentosContaPagar(t, 0, idConta, false));
            t.commit();
        } else {
            pagar::TDadosEstornoPagamento e;
            e.idContaPagar = idConta;
            e.documento = conta.documento;
            e.destino = QStringLiteral("<Dinheiro/Cheque>");
            e.idFuncionario = 3;
            ASSERT_TRUE(pagar::EstornaPagamento(conexao(), e)) << mensagens().join('|').toStdString();
        }
        // The open cheque is open again and the returned one is returned again.
        EXPECT_EQ(estado(aberto), 1);
        EXPECT_EQ(estado(devolvido), 4);
        EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_CHEQUE_CP")), 0);
        // both can be passed on again
        const std::vector<TChequeEscolha> oferecidos = ChequesOferecidos(conexao());
        // Counts these two ids instead of the whole list: in the second pass the cheques of the
        // first are also back among those offered.
        EXPECT_EQ(
            std::count_if(oferecidos.begin(), oferecidos.end(),
                          [&](const auto &o) { return o.cheque.id == aberto || o.cheque.id == devolvido; }),
            2);
        // Not const, because the cancellation needs an adjustment: the 500 is no longer owed to
        // supplier 77, so it is added back before comparing. Everything else must match as it is.
        SaldosContas depois = FotografaSaldos(conexao());
        // the cancellation closes the payable (settled "C"): it is no longer owed
        if (pelaCompra)
            depois.pagar[77] += reais("500");
        EXPECT_EQ(TextoDiferencas(antes, depois), "");
    }
}

// A customer's cheque of 300,00 passed on to pay the supplier's payable of a purchase, then the purchase
// returned whole ("cancelar as contas a pagar?" Yes): the payment stays made, the cheque stays with the
// supplier, and what it paid becomes the supplier's credit. The return cancelled, the credit is taken back
// and the payable stands paid again: every balance is where the payment left it, the cheque still passed
// on.
TEST_F(ChequesTest, AChequePassedOnToPayAPurchaseThenThePurchaseReturnedAndTheReturnCancelled)
{
    // Set again here because a test cannot rely on another having run before it.
    exec(QStringLiteral("update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, DESCRICAO, "
                        "ID_FUNCIONARIO) values (gen_id(GEN_TB_PARAMETRO_ID, 1), 'CTA_CTAS_PAGAR', '130', "
                        "'CTA_CTAS_PAGAR', 0) matching (INFORMACAO, ID_FUNCIONARIO)"));
    exec(QStringLiteral("update or insert into TB_FORNECEDOR (ID_FORNEC, NOME) values (77, 'FORNECEDOR') "
                        "matching (ID_FORNEC)"));
    const int passado = cheque("000721", "300");
    int idConta = 0;
    {
        platform::db::Transaction t(conexao());
        idConta = shared::GravaContaPagar(t, 77, 1, 0, QStringLiteral("P-3"),
                                          QStringLiteral("Compra de mercadorias"), QStringLiteral("N"),
                                          QDate(2025, 3, 1), QDate(2025, 4, 1), reais("300"), 0, QString());
        t.commit();
    }
    ASSERT_GT(idConta, 0);
    // the purchase's payable, as the purchase's billing links it
    exec(
        QStringLiteral("insert into TB_NFC_CTAPAG (ID_NFCOMPRA, ID_CTAPAG, ID_NUMPAG) values (7721, %1, '1')")
            .arg(idConta));
    pagar::TContaAPagar conta;
    conta.idContaPagar = idConta;
    conta.documento = QStringLiteral("P-3");
    conta.idFornecedor = 77;
    conta.fornecedor = QStringLiteral("FORNECEDOR");
    conta.dataBaixa =
        QDate::fromString(le(QStringLiteral("select current_date from rdb$database")), Qt::ISODate);
    conta.valor = conta.pago = reais("300");
    pagar::TDadosPagamento d;
    d.contas = {conta};
    d.total = reais("300");
    d.formaPagamento = QStringLiteral("<Cheque(s)>");
    d.historico = QStringLiteral("Pagamento");
    d.idFuncionario = 3;
    pagar::TRespostasPagamento r;
    // Runs inside the payment's transaction, as the payment window's choice of cheques does, and
    // covers the whole 300 with one cheque.
    r.cheques = [&](platform::db::Transaction &t, int idBaixa, Currency) {
        GravaEscolhaCheques(t, {passado}, idBaixa, conta.dataBaixa, 3);
        return true;
    };
    pagar::TResultadoPagamento resultado;
    ASSERT_TRUE(pagar::ProcessaPagamento(conexao(), d, r, resultado)) << mensagens().join('|').toStdString();
    ASSERT_EQ(estado(passado), 3);
    // Taken after the payment, since cancelling the return must lead back to the paid payable and
    // not to the open one.
    const SaldosContas pago = FotografaSaldos(conexao());

    // the return's save: the purchase's payables cancelled, what was paid the supplier's credit
    {
        platform::db::Transaction t(conexao());
        Currency credito;
        // Purchase 7721 leads to the payable through the link row inserted above. The amount
        // already paid comes back in `credito`.
        ASSERT_TRUE(shared::EstornaFinanceiroNFCompra(conexao(), 7721, &t, &credito));
        EXPECT_EQ(credito, reais("300"));
        // Records under return 7790 what was cancelled for purchase 7721 and the credit given. The
        // undoing below receives only 7790, so this must be saved in the same transaction as the
        // cancellation.
        shared::RegistraContasCanceladasPelaDevolucao(t, 7790, 7721, credito);
        t.commit();
    }
    const SaldosContas devolvido = FotografaSaldos(conexao());
    // The 300 paid is now the supplier's credit, and the cheque is not brought back to the cash,
    // unlike when the payment itself is undone.
    EXPECT_EQ(devolvido.fornecedores.at(77), reais("300"));
    EXPECT_EQ(estado(passado), 3);
    {
        platform::db::Transaction t(conexao());
        // Works back from the return's number alone; on failure the reason is read from
        // UltimoErroFinanceiro.
        ASSERT_TRUE(shared::DevolveContasCanceladasPelaDevolucao(t, 7790))
            << shared::UltimoErroFinanceiro().toStdString();
        t.commit();
    }
    EXPECT_EQ(estado(passado), 3);
    EXPECT_EQ(TextoDiferencas(pago, FotografaSaldos(conexao())), "");
    // The return's record is used up by the undoing.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_NFVENDA_DEVOL_NFCOMPRA")), 0);
    // TB_NFC_CTAPAG is not among the tables SetUp empties, so the link is removed by hand.
    exec(QStringLiteral("delete from TB_NFC_CTAPAG where ID_NFCOMPRA = 7721"));
}

} // namespace tavil::test
