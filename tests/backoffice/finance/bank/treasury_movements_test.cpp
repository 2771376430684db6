/*
 * These tests drive bank movements, transfers, cash entries and account reconciliations against a
 * live test database and judge them by the rows left behind. A test builds a movement, hands it to
 * a save function, then reads the bank rows, the daily rows and the links between them back with
 * SQL. Balances are checked separately through a snapshot that compares the stored bank balances
 * with their movements. The reconciliation tests start from seeded movements and also cover a
 * failing procedure, two competing connections and the files that hold postponed work. Order
 * matters within a test, since later steps often rely on rows that earlier ones posted.
 */
#include "treasury_fixture.h"

#include <random>
#include <thread>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "backoffice/finance/bank/bank_movements.h"
#include "backoffice/finance/bank/cash_movement.h"
#include "backoffice/finance/bank/reconciliation.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/dataset_error.h"
#include "platform/dataset/dataset_file.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"
#include "support/account_balances.h"
#include "support/test_database.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;
using platform::Currency;

// Shared helpers for the posting tests. Reconciliation derives from this class too, so a change
// here reaches both groups.
class Movements : public TreasuryMovementsTest
{
protected:
    // Derives the entry type and the sign from the kind, so a test can pass a plain positive
    // amount: Cheque with 80 is posted as -80. A movement loaded from the database still carries
    // its key, and saving it here changes the stored row instead of adding one.
    TGravacaoMovimento grava(const TMovimentoBancario &m, TTipoMovimento tipo)
    {
        return GravaMovimentoBancario(conexao(), m, m.idConta, m.idContaDestino,
                                      TipoLancamentoDoMovimento(tipo), ValorDoMovimento(tipo, m.valor));
    }

    // "letter account amount" of every daily row, by key.
    QStringList diarios()
    {
        // The rows come back in key order, so tests can compare by position and see which row was
        // posted first. The four-argument arg() fills all places in one pass, so a percent sign
        // followed by a digit in a history is not taken for a place marker.
        QStringList r;
        platform::db::Query q(conexao(),
                              QStringLiteral("select TIP_MOVTO, ID_CTAPLA, VLR_MOVTO, HISTORICO from "
                                             "TB_MOVDIARIO order by ID_MOVTO"));
        for (q.open(); !q.eof(); q.next())
            r << QStringLiteral("%1 %2 %3 %4")
                     .arg(q.field(0).asString(), q.field(1).asString(),
                          q.field(2).asCurrency().toPlainString(), q.field(3).asString());
        return r;
    }

    void confere()
    {
        // The snapshot is read anew at each call, so this judges the books as they stand after the
        // latest posting. On failure the message lists the accounts that disagree.
        const SaldosContas s = FotografaSaldos(conexao());
        EXPECT_TRUE(s.bancosConferem()) << s.divergencias().join(' ').toStdString();
    }
};

TEST_F(Movements, KindsAndHistories)
{
    // The kind's word is put in front only when the history does not already begin with it. Saque
    // plus "pagamento" gives "Saque pagamento".
    EXPECT_EQ(HistoricoComPrefixo(TTipoMovimento::Saque, QStringLiteral("pagamento")),
              QStringLiteral("Saque pagamento"));
    // An abbreviated form counts as the prefix already being there, so this does not become
    // "Depósito Dep. caixa".
    EXPECT_EQ(HistoricoComPrefixo(TTipoMovimento::Deposito, QStringLiteral("Dep. caixa")),
              QStringLiteral("Dep. caixa"));
    // Lower case is recognised as well, and the typed spelling is kept as it is.
    EXPECT_EQ(HistoricoComPrefixo(TTipoMovimento::Deposito, QStringLiteral("depósito do dia")),
              QStringLiteral("depósito do dia"));
    EXPECT_EQ(HistoricoComPrefixo(TTipoMovimento::Cheque, QStringLiteral("123")),
              QStringLiteral("Cheque 123"));
    EXPECT_EQ(HistoricoComPrefixo(TTipoMovimento::Transferencia, QStringLiteral("Transf. reserva")),
              QStringLiteral("Transf. reserva"));
    // The kind alone decides the sign, whatever sign comes in: a cheque turns 80 into -80 and a
    // deposit turns -150 into 150. An amount that is already signed can therefore go through again
    // without flipping.
    EXPECT_EQ(ValorDoMovimento(TTipoMovimento::Cheque, reais("80")), reais("-80"));
    EXPECT_EQ(ValorDoMovimento(TTipoMovimento::Deposito, reais("-150")), reais("150"));

    TMovimentoBancario m = entrada(QStringLiteral("x"), "1");
    EXPECT_TRUE(CamposPreenchidos(m));
    // Each lambda spoils one field in a fresh copy of a valid movement, so each refusal is down to
    // that field. A history of two blanks counts as empty.
    for (auto muda : std::vector<std::function<void(TMovimentoBancario &)>>{
             [](auto &x) { x.idConta = 0; }, [](auto &x) { x.historico = QStringLiteral("  "); },
             [](auto &x) { x.valor = Currency(); }, [](auto &x) { x.idContaDestino = 0; }}) {
        TMovimentoBancario c = m;
        muda(c);
        EXPECT_FALSE(CamposPreenchidos(c));
    }
    // An empty result means the change is allowed. The letters E and R refuse by themselves even
    // when not cleared, while a D is refused here because the second argument says it has been
    // cleared.
    EXPECT_EQ(RecusaAlteracaoMovimento(QStringLiteral("E"), false),
              QStringLiteral("Este lançamento é um estorno e não pode ser alterado."));
    EXPECT_EQ(RecusaAlteracaoMovimento(QStringLiteral("R"), false),
              QStringLiteral("Este lançamento é um crédito de recebimento e não pode ser alterado."));
    EXPECT_EQ(RecusaAlteracaoMovimento(QStringLiteral("D"), true),
              QStringLiteral("Este lançamento já foi compensado e não pode ser alterado."));
    EXPECT_TRUE(RecusaAlteracaoMovimento(QStringLiteral("T"), false).isEmpty());
}

// One row of the table below: the input first, then what the database must hold afterwards.
struct CasoMovimento
{
    TTipoMovimento tipo;
    const char *historico, *valor;
    // tipMovto is the letter on the bank row, letraBanco the one on the daily row of account 201,
    // and letraContra the one on the daily row of account 301. The bank row and its own daily row
    // carry opposite letters: a deposit is C in the bank table but D on 201 and C on 301.
    const char *historicoGravado, *valorGravado, *tipMovto, *tipoLacto, *letraBanco, *letraContra;
};

TEST_F(Movements, EachKindWritesOneRowAndItsLinkedPair)
{
    const CasoMovimento casos[] = {
        {TTipoMovimento::Deposito, "do dia", "150", "Depósito do dia", "150.0000", "C", "D", "D", "C"},
        {TTipoMovimento::Cheque, "123", "80", "Cheque 123", "-80.0000", "D", "C", "C", "D"},
        {TTipoMovimento::Saque, "pagamento", "30", "Saque pagamento", "-30.0000", "D", "S", "C", "D"},
        {TTipoMovimento::Deposito, "Dep. caixa", "10", "Dep. caixa", "10.0000", "C", "D", "D", "C"},
    };
    // The tables are emptied on each round because the queries below expect a single bank row and
    // exactly one pair of daily rows.
    for (const CasoMovimento &c : casos) {
        // emptied through the test database, so the case before is judged on its books first
        TestDatabase::instance().emptyTables({QStringLiteral("TB_BANCO_MOVDIARIO"),
                                              QStringLiteral("TB_BANCO_CTA_MOVTO"),
                                              QStringLiteral("TB_MOVDIARIO")});
        const TGravacaoMovimento r = grava(entrada(QString::fromUtf8(c.historico), c.valor), c.tipo);
        ASSERT_TRUE(r.gravado) << c.historico;
        EXPECT_EQ(r.mensagens, QStringList{kDadosGravados});
        // All columns are joined into one text, so one comparison covers the row; the first case
        // must read "Depósito do dia|150.0000|C|D|301". In SQL a null in any part makes the whole
        // text null, so a column left unset also fails here.
        EXPECT_EQ(
            le(QStringLiteral("select HISTORICO || '|' || VALOR || '|' || TIP_MOVTO || '|' || TIPO_LACTO || "
                              "'|' || ID_CTA_DEST from TB_BANCO_CTA_MOVTO")),
            QStringLiteral("%1|%2|%3|%4|301")
                .arg(QString::fromUtf8(c.historicoGravado), QLatin1String(c.valorGravado),
                     QLatin1String(c.tipMovto), QLatin1String(c.tipoLacto)));
        // Daily rows hold the amount without a sign and leave the direction to the letter. The
        // cheque of 80 is -80.0000 on the bank row but 80.0000 on both daily rows. The history on
        // the 301 side also gets the suffix "-BANCO A".
        const QString v = reais(c.valor).toPlainString();
        EXPECT_EQ(
            diarios(),
            (QStringList{QStringLiteral("%1 201 %2 %3")
                             .arg(QLatin1String(c.letraBanco), v, QString::fromUtf8(c.historicoGravado)),
                         QStringLiteral("%1 301 %2 %3-BANCO A")
                             .arg(QLatin1String(c.letraContra), v, QString::fromUtf8(c.historicoGravado))}))
            << c.historico;
        // One link for each daily row of the pair, both leading to the single bank row.
        EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_BANCO_MOVDIARIO")), 2);
        confere();
    }
}

TEST_F(Movements, ATransferWritesTwoLegsAndOneDailyRowEach)
{
    const TGravacaoMovimento r =
        GravaTransferencia(conexao(), entrada(QStringLiteral("reserva"), "500", 1, 2), 1, 2, reais("500"));
    ASSERT_TRUE(r.gravado);
    ASSERT_EQ(r.movimentos.size(), 2);
    // ID_CTA_DEST holds the chart account of the opposite side, not the bank account number: the
    // leg of account 1 names 202 and the leg of account 2 names 201. The inner order by puts the
    // debit leg first, the same order as in r.movimentos.
    EXPECT_EQ(
        le(QStringLiteral("select list(ID_CONTA || ' ' || VALOR || ' ' || TIP_MOVTO || ' ' || ID_CTA_DEST "
                          "|| ' ' || TIPO_LACTO || ' ' || HISTORICO, ';') from (select * from "
                          "TB_BANCO_CTA_MOVTO order by ID_MOVBCO)")),
        QStringLiteral("1 -500.0000 D 202 T Transferência reserva;2 500.0000 C 201 T Transferência reserva"));
    EXPECT_EQ(diarios(), (QStringList{QStringLiteral("D 202 500.0000 Transferência reserva"),
                                      QStringLiteral("C 201 500.0000 Transferência reserva")}));
    // Unlike a deposit, where one bank row has two daily rows, each leg here has one daily row and
    // so one link.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_BANCO_MOVDIARIO")), 2);
    const SaldosContas s = FotografaSaldos(conexao());
    // Nothing has been cleared yet, so talao already counts movements that still await
    // reconciliation.
    EXPECT_EQ(s.bancos.at(1).talao, reais("-500"));
    EXPECT_EQ(s.bancos.at(2).talao, reais("500"));
    confere();

    // The same account on both sides is refused, with an audit row.
    const TGravacaoMovimento mesmo =
        GravaTransferencia(conexao(), entrada(QStringLiteral("x"), "5", 1, 1), 1, 1, reais("5"));
    EXPECT_FALSE(mesmo.gravado);
    EXPECT_EQ(mesmo.mensagens.last(),
              QStringLiteral("Não foi possível gravar os dados.\rUm registro de auditoria foi gravado."));
    // The audit row stays although the transfer itself was refused, so it does not go away with
    // the failed save.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 2")), 1);
}

TEST_F(Movements, ChangingADepositMovesEverySumToTheNewAmount)
{
    const TGravacaoMovimento r = grava(entrada(QStringLiteral("venda"), "150"), TTipoMovimento::Deposito);
    ASSERT_TRUE(r.gravado);
    // Loading the row brings its key along, which is what makes the next save a change and not a
    // second deposit.
    TMovimentoBancario m = *CarregaMovimentoBancario(conexao(), r.movimentos[0]);
    m.valor = reais("120");
    ASSERT_TRUE(grava(m, TTipoMovimento::Deposito).gravado);
    // The old amount must leave no trace in any sum: from 150 to 120 the bank account shows 120,
    // account 201 shows 120 and account 301 shows -120, so the pair still nets to zero. The bank
    // row is changed in place, hence the count of one.
    const SaldosContas s = FotografaSaldos(conexao());
    EXPECT_EQ(s.bancos.at(1).talao, reais("120"));
    EXPECT_EQ(s.planos.at(201), reais("120"));
    EXPECT_EQ(s.planos.at(301), reais("-120"));
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_BANCO_CTA_MOVTO")), 1);
    // the links name the current pair only
    EXPECT_EQ(
        le(QStringLiteral("select sum(iif(M.TIP_MOVTO = 'D', M.VLR_MOVTO, -M.VLR_MOVTO)) || ' ' || count(*) "
                          "from TB_BANCO_MOVDIARIO L join TB_MOVDIARIO M on M.ID_MOVTO = L.ID_MOVTO where "
                          "M.ID_CTAPLA = 201")),
        QStringLiteral("120.0000 1"));
    confere();

    // A change of the dates only posts nothing new.
    const int linhas = numero(QStringLiteral("select count(*) from TB_MOVDIARIO"));
    // Loaded again so that the date is the one difference from what is stored.
    m = *CarregaMovimentoBancario(conexao(), r.movimentos[0]);
    m.valor = m.valor.abs();
    m.emissao = m.emissao.addDays(-1);
    ASSERT_TRUE(grava(m, TTipoMovimento::Deposito).gravado);
    // The daily rows depend on amount and accounts, so moving the issue date back one day must not
    // post a reversal and a new pair.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_MOVDIARIO")), linhas);

    // A cleared movement is not changed.
    exec(QStringLiteral("update TB_BANCO_CTA_MOVTO set DT_COMPENS = current_date"));
    // This copy was loaded before the clearing date was written, so the refusal has to come from
    // the stored row and not from the movement passed in.
    m.valor = reais("1");
    const TGravacaoMovimento recusa = grava(m, TTipoMovimento::Deposito);
    EXPECT_FALSE(recusa.gravado);
    EXPECT_EQ(recusa.mensagens.first(),
              QStringLiteral("Este lançamento já foi compensado e não pode ser alterado."));
}

TEST_F(Movements, ChangingATransferReversesItAndPostsItAgain)
{
    const TGravacaoMovimento r =
        GravaTransferencia(conexao(), entrada(QStringLiteral("reserva"), "500", 1, 2), 1, 2, reais("500"));
    ASSERT_TRUE(r.gravado);
    // Either leg may be picked for editing. Given the credit leg, the function returns the key of
    // the debit leg, which is the one a change must pass on.
    EXPECT_EQ(MovimentoEditado(conexao(), r.movimentos[1]), r.movimentos[0]); // edited from its debit leg
    // The last argument names the debit leg of the transfer being replaced. With it, the save
    // reverses the old transfer and posts the new one; without it, a further transfer would be
    // added.
    const TGravacaoMovimento n = GravaTransferencia(
        conexao(), entrada(QStringLiteral("reserva"), "300", 1, 2), 1, 2, reais("300"), r.movimentos[0]);
    ASSERT_TRUE(n.gravado) << n.mensagens.join(' ').toStdString();
    // The new legs are inserted with higher keys; the old rows are not overwritten.
    EXPECT_GT(n.movimentos[0], r.movimentos[1]);
    // In key order: the two original legs, now retyped from T to E, their two reversal rows, and
    // the two new legs. The retyping marks a transfer as already reversed.
    EXPECT_EQ(
        le(QStringLiteral("select list(TIPO_LACTO, '') from (select TIPO_LACTO from TB_BANCO_CTA_MOVTO order "
                          "by ID_MOVBCO)")),
        QStringLiteral("EEEETT"));
    const SaldosContas s = FotografaSaldos(conexao());
    // Account 1 goes -500, +500, -300 and ends at -300; account 2 mirrors it.
    EXPECT_EQ(s.bancos.at(1).talao, reais("-300"));
    EXPECT_EQ(s.bancos.at(2).talao, reais("300"));
    EXPECT_EQ(s.planos.at(201), reais("-300"));
    EXPECT_EQ(s.planos.at(202), reais("300"));
    confere();
    // every daily row is linked to its bank row
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_MOVDIARIO M where not exists (select 1 from "
                                    "TB_BANCO_MOVDIARIO L where L.ID_MOVTO = M.ID_MOVTO)")),
              0);

    // A reversed transfer is not reversed again, and a cleared leg refuses the reversal: nothing is kept.
    EXPECT_THROW(exec(QStringLiteral("execute procedure SP_ESTORNO_TRANSFERENCIA(%1)").arg(r.movimentos[0])),
                 platform::db::DbError);
    // The leg that gets cleared is the credit one, while the change below passes the debit leg.
    // One cleared leg is thus enough to block the whole transfer.
    exec(QStringLiteral("update TB_BANCO_CTA_MOVTO set DT_COMPENS = current_date where ID_MOVBCO = %1")
             .arg(n.movimentos[1]));
    const int antes = numero(QStringLiteral("select count(*) from TB_BANCO_CTA_MOVTO"));
    const TGravacaoMovimento recusa = GravaTransferencia(
        conexao(), entrada(QStringLiteral("reserva"), "1", 1, 2), 1, 2, reais("1"), n.movimentos[0]);
    EXPECT_FALSE(recusa.gravado);
    // An equal count shows that no reversal rows and no new legs stayed, and the T below shows
    // that the original leg was not left retyped.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_BANCO_CTA_MOVTO")), antes);
    EXPECT_EQ(le(QStringLiteral("select TIPO_LACTO from TB_BANCO_CTA_MOVTO where ID_MOVBCO = %1")
                     .arg(n.movimentos[0])),
              QStringLiteral("T"));
}

TEST_F(Movements, AnAmountAboveTheCeilingLeavesNoRow)
{
    // One cent above the highest amount accepted. The last line of this test posts exactly
    // 999.999.999,00 and must succeed, so the limit itself is allowed.
    const TGravacaoMovimento r =
        grava(entrada(QStringLiteral("alto"), "999.999.999,01"), TTipoMovimento::Deposito);
    EXPECT_FALSE(r.gravado);
    // The reason for the refusal reaches the hook, while the result carries the general messages.
    // value(0) gives an empty text when nothing was caught, so the test fails with a comparison
    // and does not stop on an index.
    EXPECT_EQ(hook->texts().value(0), QStringLiteral("Valor maior que o permitido."));
    EXPECT_EQ(
        r.mensagens,
        (QStringList{QStringLiteral("O sistema não gravou o lançamento no movimento diário"), kNaoGravou}));
    // The message speaks of the daily posting, yet the bank row must be gone too: both are kept or
    // dropped together.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_BANCO_CTA_MOVTO")), 0);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_MOVDIARIO")), 0);
    const TGravacaoMovimento t = GravaTransferencia(
        conexao(), entrada(QStringLiteral("alto"), "999.999.999,01", 1, 2), 1, 2, reais("999.999.999,01"));
    EXPECT_FALSE(t.gravado);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_BANCO_CTA_MOVTO")), 0);
    EXPECT_TRUE(grava(entrada(QStringLiteral("teto"), "999.999.999,00"), TTipoMovimento::Deposito).gravado);
}

TEST_F(Movements, TheKindOfABankMovementIsChecked)
{
    // The database itself refuses an unknown letter, so the rule also holds for rows written
    // without the save functions.
    EXPECT_THROW(
        exec(QStringLiteral("insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, VALOR, TIPO_LACTO) values "
                            "(900, 1, 1, 'X')")),
        platform::db::DbError);
    // These seven letters are accepted. The generator supplies the keys so the inserts in the loop
    // do not collide.
    for (const char *k : {"C", "D", "S", "T", "P", "R", "E"})
        exec(QStringLiteral("insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, VALOR, TIPO_LACTO) values "
                            "(gen_id(GEN_TB_BANCO_CTA_MOVTO_ID, 1), 1, 1, '%1')")
                 .arg(QLatin1String(k)));
    // A row an earlier installation stored with another letter is still cleared; its kind is not rewritten.
    exec(QStringLiteral("alter trigger TB_BANCO_CTA_MOVTO_TIPO inactive"));
    // The check is off just long enough to store the letter N, and is on again before the updates
    // below, which have to run under it.
    exec(QStringLiteral(
        "insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, VALOR, TIPO_LACTO) values (901, 1, 1, "
        "'N')"));
    exec(QStringLiteral("alter trigger TB_BANCO_CTA_MOVTO_TIPO active"));
    // Passes because the letter is not touched, although N would be refused on insert. Without
    // this allowance such a row could not be reconciled.
    exec(QStringLiteral("update TB_BANCO_CTA_MOVTO set DT_COMPENS = current_date where ID_MOVBCO = 901"));
    // Changing the letter brings the check back, even on a row whose present letter is not in the
    // list.
    EXPECT_THROW(exec(QStringLiteral("update TB_BANCO_CTA_MOVTO set TIPO_LACTO = 'Y' where ID_MOVBCO = 901")),
                 platform::db::DbError);
}

// ---- the cash entry

TEST_F(Movements, CashExitToABankAccountPostsThePairAndOneBankMovement)
{
    // Chart account 5, passed to both the check and the save, is the cash side of the pair. The
    // two labels are texts for messages about a missing account.
    const TMovimentoCaixa m = depositoDoCaixa("50");
    EXPECT_TRUE(
        ValidaMovimentoCaixa(conexao(), m, 5, QStringLiteral("Conta Entrada:"), QStringLiteral("Conta:"))
            .mensagem.isEmpty());
    const TGravacaoMovimento r = GravaMovimentoCaixa(conexao(), m, 5);
    ASSERT_TRUE(r.gravado) << r.mensagens.join(' ').toStdString();
    // Account 201 belongs to bank account 1, so its row gets a bank movement, while account 5 has
    // none. The D on 201 becomes a C on the bank row, as with a deposit.
    EXPECT_EQ(diarios(), (QStringList{QStringLiteral("D 201 50.0000 Depósito do caixa"),
                                      QStringLiteral("C 5 50.0000 Depósito do caixa")}));
    // For a cash entry r.movimentos holds keys of daily rows, not of bank rows as in the bank
    // functions. The first is the entry row, the second the exit row, and the exit row points to
    // the entry row.
    EXPECT_EQ(numero(QStringLiteral("select ID_MOVTO_VINC from TB_MOVDIARIO where TIP_MOVTO = 'C'")),
              r.movimentos[0]);
    EXPECT_EQ(le(QStringLiteral(
                  "select list(ID_CONTA || ' ' || TIP_MOVTO || ' ' || VALOR || ' ' || TIPO_LACTO) from "
                  "TB_BANCO_CTA_MOVTO")),
              QStringLiteral("1 C 50.0000 D"));
    EXPECT_EQ(le(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'CAIXA_ENT_SAIDA'")),
              QStringLiteral("S"));
    confere();

    // Altering: two reversal rows, the reversal bank movement, the new pair dated today.
    TMovimentoCaixa alterado;
    // The key and the cash mode are enough for loading: the other fields, including the linked
    // entry row, are filled from the stored pair.
    alterado.idMovimento = r.movimentos[1];
    alterado.modoCaixa = true;
    ASSERT_TRUE(CarregaMovimentoCaixa(conexao(), alterado));
    EXPECT_EQ(alterado.idMovimentoVinculado, r.movimentos[0]);
    EXPECT_EQ(alterado.idContaEntrada, 201);
    EXPECT_EQ(alterado.valor, reais("50"));
    alterado.entrada = false;
    alterado.idContaSaida = 201;
    alterado.valor = reais("70");
    alterado.data = hoje;
    const TGravacaoMovimento a = GravaMovimentoCaixa(conexao(), alterado, 5);
    ASSERT_TRUE(a.gravado) << a.mensagens.join(' ').toStdString();
    const QStringList linhas = diarios();
    // The original pair of 50 stays, its reversal repeats the amount with the letters swapped, and
    // the new pair of 70 follows. Nothing is overwritten or deleted.
    ASSERT_EQ(linhas.size(), 6);
    EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("D 5 50.0000 Estorno-"))) << linhas[2].toStdString();
    EXPECT_TRUE(linhas[3].startsWith(QStringLiteral("C 201 50.0000 Estorno-"))) << linhas[3].toStdString();
    EXPECT_EQ(linhas[4], QStringLiteral("D 201 70.0000 Depósito do caixa"));
    // Three pairs exist by now, but a single row still holds a link.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_MOVDIARIO where ID_MOVTO_VINC is not null")), 1);
    // The original bank row keeps its D here, unlike a reversed transfer, whose legs are retyped
    // to E. Only the reversal row is E, with -50, so the account adds up as 50 - 50 + 70 = 70.
    EXPECT_EQ(
        le(QStringLiteral(
            "select list(TIP_MOVTO || ' ' || VALOR || ' ' || TIPO_LACTO || ' ' || HISTORICO, ';') "
            "from (select * from TB_BANCO_CTA_MOVTO order by ID_MOVBCO)")),
        QStringLiteral("C 50.0000 D Depósito do caixa;D -50.0000 E Estorno Depósito do caixa;C 70.0000 D "
                       "Depósito do caixa"));
    const SaldosContas s = FotografaSaldos(conexao());
    EXPECT_EQ(s.planos.at(201), reais("70"));
    EXPECT_EQ(s.planos.at(5), reais("-70"));
    EXPECT_EQ(s.bancos.at(1).talao, reais("70"));
    confere();
}

TEST_F(Movements, CashChecksRefuseWithTheirMessages)
{
    TMovimentoCaixa m;
    m.idContaEntrada = 201;
    m.idContaSaida = 202;
    m.historicoEntrada = m.historicoSaida = QStringLiteral("x");
    m.valor = reais("1");
    m.data = hoje;
    // Returns the message alone; an empty one means the entry passed. Each case below spoils one
    // field of a copy of m, so the message can be tied to that field.
    const auto valida = [&](const TMovimentoCaixa &x) {
        return ValidaMovimentoCaixa(conexao(), x, 5, QStringLiteral("Conta Entrada:"),
                                    QStringLiteral("Conta Saída:"))
            .mensagem;
    };
    // The unspoiled entry has to pass first, otherwise the refusals below would prove nothing.
    EXPECT_TRUE(valida(m).isEmpty());
    TMovimentoCaixa c = m;
    c.idContaEntrada = 0;
    EXPECT_EQ(valida(c), QStringLiteral("Campo Conta Entrada: deve ser selecionado."));
    c = m;
    c.idContaSaida = 201;
    EXPECT_EQ(valida(c), QStringLiteral("Selecione contas diferentes para entrada e saída."));
    c = m;
    c.data = hoje.addDays(1);
    EXPECT_EQ(valida(c), QStringLiteral("Data maior que a atual."));
    // Bank account 2 stands behind chart account 202, the exit side of m, so the message names the
    // exit. It is made active again because m is saved next.
    exec(QStringLiteral("update TB_BANCO_CTA set STATUS = 'I' where ID_CONTA = 2"));
    EXPECT_EQ(valida(m), QStringLiteral("A conta de saída possui um banco com cadastro inativo."));
    exec(QStringLiteral("update TB_BANCO_CTA set STATUS = 'A' where ID_CONTA = 2"));

    // Between two bank accounts: two bank movements "T".
    ASSERT_TRUE(GravaMovimentoCaixa(conexao(), m, 5).gravado);
    // Both chart accounts belong to banks here, so the entry gives two bank movements typed T, not
    // the single D of a cash deposit.
    EXPECT_EQ(
        le(QStringLiteral("select list(ID_CONTA || TIPO_LACTO, ' ') from (select * from TB_BANCO_CTA_MOVTO "
                          "order by ID_MOVBCO)")),
        QStringLiteral("1T 2T"));
    // Back-dating while later movements exist is refused; today passes.
    c = m;
    // This check depends on the save above: it takes a stored movement of today for a date three
    // days back to be refused.
    c.data = hoje.addDays(-3);
    EXPECT_EQ(valida(c), QStringLiteral("Existe(m) lançamento(s) com data superior a data informada."));
    EXPECT_TRUE(valida(m).isEmpty());
    // A refused amount rolls the pair back.
    c = m;
    // Saved without calling the check first, so the refusal arises while posting. The message ends
    // with a full stop, unlike the one for bank movements, and both are compared exactly.
    c.valor = reais("999.999.999,01");
    const TGravacaoMovimento r = GravaMovimentoCaixa(conexao(), c, 5);
    EXPECT_FALSE(r.gravado);
    EXPECT_EQ(
        r.mensagens,
        (QStringList{QStringLiteral("O sistema não gravou o lançamento no movimento diário."), kNaoGravou}));
    // The two rows are the pair saved earlier; the refused entry added none.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_MOVDIARIO")), 2);
}

// ---- a walk over entries, changes, transfers, a reversal and a reconciliation

TEST_F(Movements, RandomWalkKeepsEveryBalanceEqualToItsRows)
{
    // The fixed seed makes a failing step come up again on the next run. The standard does not
    // prescribe how the distributions map the numbers, so another standard library may walk a
    // different path.
    std::mt19937 gerador(8816);
    // Operations are 0 for a cheque, 1 for a deposit, 2 for a change, 3 for a transfer and 4 for
    // the reversal of a transfer.
    std::uniform_int_distribution<int> operacao(0, 4), centavos(1, 90000), conta12(1, 2);
    std::vector<int> simples;
    std::vector<int> debitosTransferencia;
    for (int passo = 0; passo < 60; ++passo) {
        // Until something has been posted the step is forced to be a cheque. Operation 2 can then
        // rely on simples having an element; the modulo by its size would otherwise divide by
        // zero.
        const int op = simples.empty() ? 0 : operacao(gerador);
        // The raw value counts ten-thousandths, so cents are multiplied by 100: 12345 cents become
        // raw 1234500, which is 123.4500. Amounts run from 0.01 to 900.00, far below the ceiling.
        const Currency valor = Currency::fromRaw(std::int64_t(centavos(gerador)) * 100);
        const int c = conta12(gerador);
        TGravacaoMovimento r;
        if (op == 0 || op == 1) {
            TMovimentoBancario m = entrada(QStringLiteral("p%1").arg(passo), "1", c, op == 0 ? 301 : 302);
            m.valor = valor;
            r = grava(m, op == 0 ? TTipoMovimento::Cheque : TTipoMovimento::Deposito);
            if (r.gravado)
                simples.push_back(r.movimentos[0]);
        } else if (op == 2) {
            // A change hits the amount and the opposite account at once, so the sums of 301 and
            // 302 both have to follow. The kind is worked out from the stored type, which gives
            // the new positive amount its right sign.
            TMovimentoBancario m = *CarregaMovimentoBancario(conexao(), simples[gerador() % simples.size()]);
            m.valor = valor;
            m.idContaDestino = m.idContaDestino == 301 ? 302 : 301;
            r = grava(m, TipoMovimentoDoLancamento(m.tipoLancamento));
        } else if (op == 3) {
            // 3 - c is the other bank account: 1 gives 2 and 2 gives 1.
            TMovimentoBancario m = entrada(QStringLiteral("t%1").arg(passo), "1", c, 3 - c);
            r = GravaTransferencia(conexao(), m, c, 3 - c, valor);
            if (r.gravado)
                debitosTransferencia.push_back(r.movimentos[0]);
        } else if (!debitosTransferencia.empty()) {
            // The key is taken off the list before the reversal, since the procedure refuses to
            // reverse a transfer twice.
            const int d = debitosTransferencia.back();
            debitosTransferencia.pop_back();
            exec(QStringLiteral("execute procedure SP_ESTORNO_TRANSFERENCIA(%1)").arg(d));
            // The procedure is called directly and gives no result object. A failure would leave
            // through an exception, so reaching this line means it worked.
            r.gravado = true;
        } else {
            // No transfer is left to reverse, so nothing was posted and there is nothing to check.
            continue;
        }
        ASSERT_TRUE(r.gravado) << "passo " << passo << " " << r.mensagens.join(' ').toStdString();
        // Checked after each posting and not once at the end, so a failure names the step that
        // broke the books.
        const SaldosContas s = FotografaSaldos(conexao());
        ASSERT_TRUE(s.bancosConferem())
            << "passo " << passo << ": " << s.divergencias().join(' ').toStdString();
        // each chart account is the sum of its rows: the pair always nets zero
        Currency total;
        for (const auto &[id, saldo] : s.planos)
            total += saldo;
        ASSERT_EQ(total, Currency()) << "passo " << passo;
        // each bank account's chart account mirrors its movements
        ASSERT_EQ(s.planos.count(201) ? s.planos.at(201) : Currency(), s.bancos.at(1).soma)
            << "passo " << passo;
        ASSERT_EQ(s.planos.count(202) ? s.planos.at(202) : Currency(), s.bancos.at(2).soma)
            << "passo " << passo;
    }
    // The reconciliation of account 1 clears half of its movements.
    auto lista = MovimentosAConciliar(conexao(), 1);
    ASSERT_FALSE(lista.empty());
    // Marks positions 0, 2, 4 and so on; with an odd number of movements one more is marked than
    // left.
    for (size_t i = 0; i < lista.size(); i += 2)
        lista[i].compensacao = hoje;
    ASSERT_TRUE(GravaConciliacao(conexao(), 1, hoje, lista).gravado);
    const SaldosContas s = FotografaSaldos(conexao());
    EXPECT_TRUE(s.bancosConferem()) << s.divergencias().join(' ').toStdString();
    // Up to here no movement was cleared; after the save the banco balance of account 1 must have
    // moved away from zero.
    EXPECT_NE(s.bancos.at(1).banco, Currency());
}

// ---- the reconciliation

class Reconciliation : public Movements
{
protected:
    void SetUp() override
    {
        // The base setup has to run first, as the movements are seeded into the database it
        // prepares.
        Movements::SetUp();
        movimentosAConciliar(3); // the cheque post-dated three days ahead
    }

    std::vector<TMovimentoConciliacao> marcados()
    {
        // Dates movements 2 and 3 as cleared yesterday, in memory only; the database changes when
        // the list is saved. Movement 4 stays in the list without a date and must come out of a
        // save untouched.
        auto lista = MovimentosAConciliar(conexao(), 1);
        for (auto &m : lista)
            if (m.idMovimento == 2 || m.idMovimento == 3)
                m.compensacao = hoje.addDays(-1);
        return lista;
    }
};

TEST_F(Reconciliation, TheDifferenceAndTheDates)
{
    // Four movements are seeded, and number 1 is left out because it was cleared before.
    EXPECT_EQ(MovimentosAConciliar(conexao(), 1).size(), 3u);
    // The opening balance plus the marked sum is set against the statement balance: 1000 + 300 -
    // 1300 = 0. One cent more on the statement already shows as a difference.
    EXPECT_EQ(TextoDiferenca(CalculaDiferenca(reais("1000"), reais("1300"), reais("300"))),
              QStringLiteral("R$ 0,00"));
    EXPECT_NE(TextoDiferenca(CalculaDiferenca(reais("1000"), reais("1300,01"), reais("300"))),
              QStringLiteral("R$ 0,00"));
    // Without a marked sum there is nothing to compare, so the difference is zero whatever the two
    // balances are.
    EXPECT_EQ(CalculaDiferenca(reais("1000"), reais("5"), std::nullopt), Currency());
    EXPECT_EQ(CalculaDiferenca(reais("0"), reais("1"), reais("0,99995")),
              Currency()); // the sum taken to cents

    const QDate ultima = hoje.addDays(-10);
    // The statement date must lie strictly after the last reconciliation, and may be today but not
    // later. A null date stands for an account not yet reconciled and sets no lower limit.
    EXPECT_EQ(RecusaDataExtrato(ultima, ultima, hoje),
              QStringLiteral("Esta data não deve ser igual ou menor do que a data da última conciliação."));
    EXPECT_EQ(RecusaDataExtrato(hoje.addDays(1), ultima, hoje),
              QStringLiteral("Esta data não deve ser maior do que a data atual."));
    EXPECT_TRUE(RecusaDataExtrato(hoje, ultima, hoje).isEmpty());
    EXPECT_TRUE(RecusaDataExtrato(hoje, QDate(), hoje).isEmpty());

    QString msg;
    // A clearing date past the statement date is pulled back to it.
    EXPECT_EQ(AjustaDataCompensacao(hoje, hoje.addDays(-1), ultima, &msg), hoje.addDays(-1));
    EXPECT_EQ(msg,
              QStringLiteral(
                  "A data de compensação não pode ser maior do que a data do último lançamento do extrato."));
    // Too early a date is also set to the statement date, not to the first day allowed, and being
    // equal to the last reconciliation already counts as too early.
    EXPECT_EQ(AjustaDataCompensacao(ultima, hoje, ultima, &msg), hoje);
    EXPECT_EQ(msg,
              QStringLiteral(
                  "A data de compensação não pode ser menor ou igual do que a data da última conciliação."));
    // A date within the range is returned as it is, and the message left over from the call before
    // is emptied.
    EXPECT_EQ(AjustaDataCompensacao(hoje.addDays(-2), hoje, ultima, &msg), hoje.addDays(-2));
    EXPECT_TRUE(msg.isEmpty());
}

TEST_F(Reconciliation, SavingDatesTheMarkedMovementsAndMovesTheLastReconciliation)
{
    const TResultadoConciliacao r = GravaConciliacao(conexao(), 1, hoje.addDays(-1), marcados());
    ASSERT_TRUE(r.gravado) << r.mensagens.join(' ').toStdString();
    // Each group gives the key, the days since clearing with -1 for none, and the days since
    // DT_PREDATA. Cheque 3 was dated three days ahead and now reads 1, the clearing date; movement
    // 2 keeps its 5 because that date was already earlier. Movements 1 and 4 are unchanged.
    EXPECT_EQ(
        le(QStringLiteral("select list(ID_MOVBCO || ' ' || coalesce(current_date - DT_COMPENS, -1) || ' ' || "
                          "(current_date - DT_PREDATA), ';') from (select * from TB_BANCO_CTA_MOVTO order by "
                          "ID_MOVBCO)")),
        QStringLiteral("1 15 20;2 1 5;3 1 1;4 -1 3")); // the cheque post-dated later took the clearing date
    EXPECT_EQ(le(QStringLiteral("select current_date - DT_ULTCONC from TB_BANCO_CTA where ID_CONTA = 1")),
              QStringLiteral("1"));
    // The two balances differ by 40 while one movement of the account is still uncleared.
    const SaldoBancario b = FotografaSaldos(conexao()).bancos.at(1);
    EXPECT_EQ(b.banco, reais("1300"));
    EXPECT_EQ(b.talao, reais("1260"));
    EXPECT_EQ(MovimentosAConciliar(conexao(), 1).size(), 1u);
    // The same date again is refused.
    EXPECT_FALSE(GravaConciliacao(conexao(), 1, hoje.addDays(-1), {}).gravado);
    // An account without uncleared movements: only the balances and the date move.
    EXPECT_TRUE(GravaConciliacao(conexao(), 2, hoje, {}).gravado);
    EXPECT_EQ(le(QStringLiteral("select DT_ULTCONC - current_date from TB_BANCO_CTA where ID_CONTA = 2")),
              QStringLiteral("0"));
}

TEST_F(Reconciliation, AFailingProcedureKeepsEveryDate)
{
    procedimentoFalha();
    const TResultadoConciliacao r = GravaConciliacao(conexao(), 1, hoje.addDays(-1), marcados());
    // Restored before the checks, which need nothing from the broken procedure.
    procedimentoRestaura();
    EXPECT_FALSE(r.gravado);
    EXPECT_EQ(r.mensagens, QStringList{kNaoGravou});
    // All three movements are uncleared again, so the dates on 2 and 3 were undone along with the
    // failed step.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_BANCO_CTA_MOVTO where DT_COMPENS is null")), 3);
    EXPECT_EQ(le(QStringLiteral("select current_date - DT_ULTCONC from TB_BANCO_CTA where ID_CONTA = 1")),
              QStringLiteral("10"));
    // Still three days ahead: the shift of the post-dated cheque is undone too.
    EXPECT_EQ(
        le(QStringLiteral("select current_date - DT_PREDATA from TB_BANCO_CTA_MOVTO where ID_MOVBCO = 3")),
        QStringLiteral("-3"));
}

TEST_F(Reconciliation, TwoConnectionsSavingOneAccountTheSecondKeepsNothing)
{
    auto outra = TestDatabase::instance().connect();
    // the second station read the same list before the first one saved
    const auto lista2 = marcados();
    ASSERT_TRUE(GravaConciliacao(conexao(), 1, hoje.addDays(-1), marcados()).gravado);
    // The second save uses today, which is later than the yesterday just stored, so the date rule
    // alone would let it through. What stops it is that a movement in its list has been cleared
    // meanwhile.
    const TResultadoConciliacao r = GravaConciliacao(*outra, 1, hoje, lista2);
    EXPECT_FALSE(r.gravado);
    EXPECT_EQ(r.mensagens.first(),
              QStringLiteral("O movimento Depósito 1 já foi compensado por outro usuário."));
    // One day back is the first station's date; had the second save left anything, this would read
    // 0.
    EXPECT_EQ(le(QStringLiteral("select current_date - DT_ULTCONC from TB_BANCO_CTA where ID_CONTA = 1")),
              QStringLiteral("1"));
    EXPECT_EQ(
        le(QStringLiteral("select current_date - DT_COMPENS from TB_BANCO_CTA_MOVTO where ID_MOVBCO = 2")),
        QStringLiteral("1"));

    // While the first one's save is open the second one waits on the account row, then finds the work done.
    exec(QStringLiteral("update TB_BANCO_CTA set DT_ULTCONC = current_date - 10 where ID_CONTA = 1"));
    // Puts movements 2 and 3 back to uncleared, so the next list holds 2, 3 and 4 again.
    exec(QStringLiteral("update TB_BANCO_CTA_MOVTO set DT_COMPENS = null where ID_MOVBCO in (2, 3)"));
    // Stands for the save of the first station, held open until the second one is waiting.
    platform::db::Transaction aberta(conexao());
    {
        // Locks the account row, on which the second station's save then has to wait.
        platform::db::Query trava(conexao(),
                                  QStringLiteral("select ID_CONTA from TB_BANCO_CTA where ID_CONTA = 1 "
                                                 "with lock"),
                                  &aberta);
        trava.open();
        // Other connections do not see this clearing date until the commit, so the second station
        // still reads movement 4 as uncleared.
        platform::db::Query marca(
            conexao(),
            QStringLiteral("update TB_BANCO_CTA_MOVTO set DT_COMPENS = current_date - 2 where "
                           "ID_MOVBCO = 4"),
            &aberta);
        marca.execute();
    }
    TResultadoConciliacao segunda;
    // The thread opens its own connection, so it competes with the open transaction as another
    // station would. Its result goes into segunda, which is read only after the join.
    std::thread estacao([&] {
        auto c = TestDatabase::instance().connect();
        auto lista = MovimentosAConciliar(*c, 1);
        for (auto &m : lista)
            m.compensacao = hoje.addDays(-1);
        segunda = GravaConciliacao(*c, 1, hoje, lista);
    });
    // The commit must wait until the second station is stuck on the lock. Committed sooner,
    // movement 4 could already be missing from its list and no conflict would arise. A failed
    // expectation does not leave the test, so commit and join still run; destroying a thread that
    // was not joined ends the program.
    EXPECT_TRUE(TestDatabase::instance().waitForRunningStatement(QStringLiteral("with lock")));
    aberta.commit();
    estacao.join();
    EXPECT_FALSE(segunda.gravado);
    EXPECT_EQ(segunda.mensagens.first(),
              QStringLiteral("O movimento Cheque 10 já foi compensado por outro usuário."));
    // Movements 2 and 3 are still open, so the dates the second station had set on them were not
    // kept.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_BANCO_CTA_MOVTO where DT_COMPENS is null")), 2);
}

TEST_F(Reconciliation, PostponementFilesKeepTheDatasetsUntilDeleted)
{
    // The directory and whatever is still in it go away at the end of the test.
    QTemporaryDir pasta;
    const QString base = pasta.path() + QLatin1Char('/');
    // Both numbers are padded to four digits and the punctuation is dropped from the document
    // number, so "12.345.678/0001-90" and "12345678000190" lead to the same file. The calls
    // further down rely on that.
    const QString cbl =
        ArquivoAdiado(base, 7, QStringLiteral("12.345.678/0001-90"), 1, QStringLiteral(".CBL"));
    EXPECT_TRUE(cbl.endsWith(QStringLiteral("TVL_U0007_12345678000190_0001.CBL")));

    platform::dataset::ClientDataSet movs;
    movs.addField(QStringLiteral("ID_MOVBCO"), platform::ftInteger);
    movs.addField(QStringLiteral("DT_COMPENS"), platform::ftDate);
    movs.addField(QStringLiteral("HISTORICO"), platform::ftString, 100);
    movs.addField(QStringLiteral("VALOR"), platform::ftBCD, 4);
    movs.createDataSet();
    for (int i = 1; i <= 2; ++i) {
        movs.append();
        movs.fieldByName(QStringLiteral("ID_MOVBCO")).setAsInteger(i);
        // The second record keeps a null date, to see that null comes back as null and not as some
        // default date.
        if (i == 1)
            movs.fieldByName(QStringLiteral("DT_COMPENS")).setValue(hoje);
        // The accent and the cedilla test the text encoding of the file; the four decimals below
        // test that the amount is not rounded.
        movs.fieldByName(QStringLiteral("HISTORICO")).setAsString(QStringLiteral("Depósito ç %1").arg(i));
        movs.fieldByName(QStringLiteral("VALOR")).setAsCurrency(reais("-1234,5678"));
        movs.post();
    }
    platform::dataset::SalvaDataSetArquivo(movs, cbl);
    // The group and other read bits must both be off, so other accounts on the machine cannot read
    // the file.
    EXPECT_EQ(QFile::permissions(cbl) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());

    platform::dataset::ClientDataSet lido; // no fields: takes the file's
    platform::dataset::CarregaDataSetArquivo(lido, cbl);
    ASSERT_EQ(lido.recordCount(), 2);
    EXPECT_EQ(lido.fieldCount(), 4);
    lido.first();
    EXPECT_EQ(lido.fieldByName(QStringLiteral("DT_COMPENS")).asDate(), hoje);
    EXPECT_EQ(lido.fieldByName(QStringLiteral("VALOR")).asCurrency(), reais("-1234,5678"));
    EXPECT_EQ(lido.fieldByName(QStringLiteral("HISTORICO")).asString(), QStringLiteral("Depósito ç 1"));
    lido.next();
    EXPECT_TRUE(lido.fieldByName(QStringLiteral("DT_COMPENS")).isNull());
    // Loaded records count as the starting state and not as pending edits, though they were
    // appended before being saved.
    EXPECT_EQ(lido.changeCount(), 0);

    QFile ruim(base + QStringLiteral("ruim.CBT"));
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
    ruim.write("nao e json");
    ruim.close();
    // Broken content and a missing file raise the same error type, so a caller can handle both in
    // one place.
    EXPECT_THROW(platform::dataset::CarregaDataSetArquivo(lido, ruim.fileName()),
                 platform::dataset::DataSetError);
    EXPECT_THROW(platform::dataset::CarregaDataSetArquivo(lido, base + QStringLiteral("nenhum")),
                 platform::dataset::DataSetError);

    // The temporary QFile is closed as soon as it is destroyed, which leaves an empty file with
    // the second extension.
    QFile(ArquivoAdiado(base, 7, QStringLiteral("12345678000190"), 1, QStringLiteral(".CBT")))
        .open(QIODevice::WriteOnly);
    // One call removes both extensions for the same user number, document and account.
    ApagaArquivosAdiados(base, 7, QStringLiteral("12345678000190"), 1);
    EXPECT_FALSE(QFile::exists(cbl));
    EXPECT_FALSE(
        QFile::exists(ArquivoAdiado(base, 7, QStringLiteral("12345678000190"), 1, QStringLiteral(".CBT"))));
    ApagaArquivosAdiados(base, 7, QStringLiteral("12345678000190"), 1); // none left: nothing happens
}

} // namespace
} // namespace tavil::test
