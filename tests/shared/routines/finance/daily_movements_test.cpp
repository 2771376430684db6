/*
 * Exercises the daily ledger and bank postings and the chart-of-accounts lookups against the test
 * database. Ledger tests write through comContrapartida, which posts a row and its opposite half
 * in one transaction, and then read the stored columns back as text. Reversals go through
 * estornaOsDois, so both halves are undone together. Refusals are checked by the returned 0 or
 * false, the recorded message and the absence of new rows.
 */
#include "shared/routines/finance/daily_movements.h"

#include "finance_fixture.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <functional>

using namespace tavil::shared;
using tavil::platform::Currency;
using tavil::platform::TDateTime;
using tavil::platform::db::Transaction;
using tavil::test::FinanceTest;
using tavil::test::reais;

namespace {

// The time of day stays at zero: a posting takes its time as a separate text.
TDateTime dia(int ano, int mes, int d)
{
    return TDateTime::fromDate(QDate(ano, mes, d));
}

// Account 11 takes the other half of every posting the tests write on account 10.
constexpr int kContrapartida = 11;

class DailyMovements : public FinanceTest
{
protected:
    // Reads one stored column as text, which fixes the form of the expected values: a NULL comes
    // back as "<null>", a date as 01/03/2024 and an amount with a decimal point, as 12.34. The
    // column name goes into the statement unchanged, so it must be a literal from the test.
    static QString coluna(int id, const char *coluna)
    {
        return valor(QStringLiteral("select %1 from TB_MOVDIARIO where ID_MOVTO = %2")
                         .arg(QLatin1String(coluna))
                         .arg(id));
    }

    // The row `escreve` writes in a transaction of its own, with the posting's other half as every caller
    // writes it: the same amount of the opposite kind ("C" for a debit, "D" for anything else) on account
    // 11, at the row's date and time, history "Contrapartida", in the same transaction, then committed.
    // Answers the row's key (0, nothing written, when refused).
    static int comContrapartida(const std::function<int(Transaction *)> &escreve)
    {
        Transaction t(conexao());
        const int id = escreve(&t);
        // A refused posting ends here, before the commit, and hands the 0 to the test.
        if (id <= 0)
            return id;
        // The row is read inside the same transaction, because it is not committed yet and another
        // one would not see it.
        tavil::platform::db::Query q(
            conexao(),
            QStringLiteral(
                "select TIP_MOVTO, VLR_MOVTO, DT_MOVTO, HR_MOVTO from TB_MOVDIARIO where ID_MOVTO = :ID"),
            &t);
        q.param(QStringLiteral("ID")).setInteger(id);
        q.open();
        const QString oposto =
            q.field(0).asString().trimmed() == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D");
        const Currency v = q.field(1).asCurrency();
        const TDateTime data = TDateTime::fromDate(q.field(2).asDate());
        // A row may have no time; the other half then gets an empty text.
        const QString hora = q.field(3).isNull() ? QString() : q.field(3).asString();
        q.close();
        // The assertion is an EXPECT because gtest's ASSERT macros return without a value and so
        // cannot stand in a function that returns one.
        EXPECT_GT(InsereMovimentoDiario(conexao(), kContrapartida, hora, data,
                                        QStringLiteral("Contrapartida"), oposto, v, -1, QString(), &t),
                  0);
        t.commit();
        return id;
    }

    // The key of the other half comContrapartida wrote for `id`.
    static int contrapartidaDe(int id)
    {
        // Relies on keys growing and on the other half being written right after its row: the
        // lowest later key on account 11 is the match, even when more postings have followed.
        return contagem(QStringLiteral("select min(ID_MOVTO) from TB_MOVDIARIO where ID_MOVTO > %1 and "
                                       "ID_CTAPLA = %2")
                            .arg(id)
                            .arg(kContrapartida));
    }

    // Both halves reversed in one transaction.
    static bool estornaOsDois(int id)
    {
        Transaction t(conexao());
        const int outra = contrapartidaDe(id);
        // When the first half is refused, the second is not attempted and nothing is committed, so
        // the ledger is not left with one side reversed.
        if (!EstornaMovimentoDiario(conexao(), id, &t))
            return false;
        // Account 10 is reversed before account 11, and the lists expected by the reversal test
        // follow that order.
        EXPECT_TRUE(EstornaMovimentoDiario(conexao(), outra, &t));
        t.commit();
        return true;
    }
};

TEST_F(DailyMovements, CeilingAcceptsTheLimitAndRefusesOneCentMore)
{
    const int id = comContrapartida([](Transaction *t) {
        return InsereMovimentoDiario(conexao(), 10, QStringLiteral("10:15"), dia(2024, 3, 1),
                                     QStringLiteral("Limite"), QStringLiteral("C"), reais("999999999,00"), -1,
                                     QString(), t);
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(coluna(id, "VLR_MOVTO"), QStringLiteral("999999999"));
    EXPECT_TRUE(hook->texts().isEmpty());

    // The highest key before the refused calls; finding it unchanged afterwards shows that neither
    // call left a row.
    const int antes = ultimoMovimento();
    EXPECT_EQ(InsereMovimentoDiario(conexao(), 10, QStringLiteral("10:15"), dia(2024, 3, 1),
                                    QStringLiteral("Acima"), QStringLiteral("C"), reais("999999999,01"), -1,
                                    QString()),
              0);
    // Both entry points apply the same ceiling, so the same message is expected twice.
    EXPECT_EQ(LancaMovimentoDiario(conexao(), 10, dia(2024, 3, 1), QStringLiteral("10:15"),
                                   QStringLiteral("Acima"), QStringLiteral("C"), reais("999999999,01"), -1,
                                   QString(), QString(), QString()),
              0);
    EXPECT_EQ(ultimoMovimento(), antes);
    EXPECT_EQ(hook->texts(), (QStringList{QStringLiteral("Valor maior que o permitido."),
                                          QStringLiteral("Valor maior que o permitido.")}));

    // Negative amounts are not refused.
    EXPECT_GT(comContrapartida([](Transaction *t) {
                  return InsereMovimentoDiario(conexao(), 10, QStringLiteral("10:15"), dia(2024, 3, 1),
                                               QStringLiteral("Neg"), QStringLiteral("D"),
                                               reais("-5000000000,00"), -1, QString(), t);
              }),
              0);
}

TEST_F(DailyMovements, RowColumnsFollowTheArguments)
{
    struct Caso
    {
        QString historico;
        int vinculado;
        QString dataReal;
        QString historicoGravado;
        QString vinculadoGravado;
        QString dataRealGravada;
    };
    // 55 letters, 5 spaces and 15 letters make 75 characters. Cutting to 60 leaves the 55 X and
    // the spaces, and the stored text has the X alone, so trimming must also happen after the cut.
    const QString longo =
        QString(55, QLatin1Char('X')) + QStringLiteral("     ") + QString(15, QLatin1Char('Y'));
    ASSERT_EQ(longo.size(), 75);
    // A blank history is stored as one space. A linked key of -1 means none and becomes NULL,
    // while 0 is stored as 0. An empty real date takes the posting date.
    const Caso casos[] = {
        {QString(), -1, QString(), QStringLiteral(" "), QStringLiteral("<null>"),
         QStringLiteral("01/03/2024")},
        {QStringLiteral("   "), 0, QStringLiteral("05/03/2024"), QStringLiteral(" "), QStringLiteral("0"),
         QStringLiteral("05/03/2024")},
        {longo, 77, QString(), QString(55, QLatin1Char('X')), QStringLiteral("77"),
         QStringLiteral("01/03/2024")},
        {QStringLiteral("  Venda a vista  "), -1, QString(), QStringLiteral("Venda a vista"),
         QStringLiteral("<null>"), QStringLiteral("01/03/2024")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.historico.toStdString());
        const int id = comContrapartida([&](Transaction *t) {
            return InsereMovimentoDiario(conexao(), 10, QStringLiteral("08:30"), dia(2024, 3, 1), c.historico,
                                         QStringLiteral("D"), reais("12,34"), c.vinculado, c.dataReal, t);
        });
        ASSERT_GT(id, 0);
        EXPECT_EQ(coluna(id, "HISTORICO"), c.historicoGravado);
        EXPECT_EQ(coluna(id, "ID_MOVTO_VINC"), c.vinculadoGravado);
        EXPECT_EQ(coluna(id, "DT_MOVTO_REAL"), c.dataRealGravada);
        EXPECT_EQ(coluna(id, "DT_MOVTO"), QStringLiteral("01/03/2024"));
        EXPECT_EQ(coluna(id, "HR_MOVTO"), QStringLiteral("08:30"));
        EXPECT_EQ(coluna(id, "ID_CTAPLA"), QStringLiteral("10"));
        EXPECT_EQ(coluna(id, "TIP_MOVTO"), QStringLiteral("D"));
        EXPECT_EQ(coluna(id, "VLR_MOVTO"), QStringLiteral("12.34"));
        // This entry point has no argument for the document or the unidentified deposit, so both
        // columns stay NULL.
        EXPECT_EQ(coluna(id, "CPF_CNPJ"), QStringLiteral("<null>"));
        EXPECT_EQ(coluna(id, "DEP_NAO_IDENTIFICADO"), QStringLiteral("<null>"));
    }
}

TEST_F(DailyMovements, PostingDateZeroIsTheServersDate)
{
    const int id = comContrapartida([](Transaction *t) {
        // A default TDateTime is the zero date, which the routine replaces with the server's
        // current date.
        return InsereMovimentoDiario(conexao(), 10, QStringLiteral("08:30"), TDateTime(),
                                     QStringLiteral("Hoje"), QStringLiteral("C"), reais("1"), -1, QString(),
                                     t);
    });
    EXPECT_EQ(coluna(id, "DT_MOVTO"), hoje().toString(QStringLiteral("dd/MM/yyyy")));
}

TEST_F(DailyMovements, LancaWritesCpfAndUnidentifiedDepositOnlyWhenGiven)
{
    const int com = comContrapartida([](Transaction *t) {
        // The date comes before the time here, the reverse of InsereMovimentoDiario.
        return LancaMovimentoDiario(conexao(), 10, dia(2024, 3, 1), QStringLiteral("09:00"), QString(),
                                    QStringLiteral("C"), reais("5"), -1, QStringLiteral("02/03/2024"),
                                    QStringLiteral("S"), QStringLiteral("123.456.789-09"), t);
    });
    EXPECT_EQ(coluna(com, "DEP_NAO_IDENTIFICADO"), QStringLiteral("S"));
    EXPECT_EQ(coluna(com, "CPF_CNPJ"), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(coluna(com, "DT_MOVTO_REAL"), QStringLiteral("02/03/2024"));
    EXPECT_EQ(coluna(com, "HISTORICO"), QString()); // a blank history is trimmed here

    const int sem = comContrapartida([](Transaction *t) {
        // "N" is not stored: the column holds "S" or stays NULL, so a query for ordinary postings
        // must test for NULL. An empty document is left NULL too.
        return LancaMovimentoDiario(conexao(), 10, dia(2024, 3, 1), QStringLiteral("09:00"),
                                    QStringLiteral("x"), QStringLiteral("C"), reais("5"), -1, QString(),
                                    QStringLiteral("N"), QString(), t);
    });
    EXPECT_EQ(coluna(sem, "DEP_NAO_IDENTIFICADO"), QStringLiteral("<null>"));
    EXPECT_EQ(coluna(sem, "CPF_CNPJ"), QStringLiteral("<null>"));
}

TEST_F(DailyMovements, RowJoinsTheCallersTransaction)
{
    int id = 0;
    {
        Transaction t(conexao());
        // Given a transaction, the routine writes in it and leaves commit and rollback to the
        // caller. The row can be counted inside, and after the rollback it is gone.
        id = InsereMovimentoDiario(conexao(), 10, QStringLiteral("08:30"), dia(2024, 3, 1),
                                   QStringLiteral("Tx"), QStringLiteral("C"), reais("1"), -1, QString(), &t);
        ASSERT_GT(id, 0);
        tavil::platform::db::Query dentro(
            conexao(), QStringLiteral("select count(*) from TB_MOVDIARIO where ID_MOVTO = %1").arg(id), &t);
        dentro.open();
        EXPECT_EQ(dentro.field(0).asInteger(), 1);
        t.rollback();
    }
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_MOVDIARIO where ID_MOVTO = %1").arg(id)), 0);
}

TEST_F(DailyMovements, ReversalPostsTheOppositeKindAtTheServersDate)
{
    struct Caso
    {
        const char *tipo;
        const char *estorno;
    };
    // Any kind other than "D" is reversed as a debit, so "X" gives "D" just as "C" does.
    for (const Caso c : {Caso{"C", "D"}, Caso{"D", "C"}, Caso{"X", "D"}}) {
        SCOPED_TRACE(c.tipo);
        const int id = comContrapartida([&](Transaction *t) {
            return LancaMovimentoDiario(conexao(), 10, dia(2024, 1, 10), QStringLiteral("09:00"),
                                        QStringLiteral("Ref. NF 12"), QString::fromLatin1(c.tipo),
                                        reais("45,60"), -1, QString(), QString(),
                                        QStringLiteral("12.345.678/0001-95"), t);
        });
        // Taken after both original halves are written, so what lies above this key is the
        // reversal alone.
        const int antes = ultimoMovimento();
        ASSERT_TRUE(estornaOsDois(id));
        // The first new key belongs to account 10's reversal. With no new row the coalesce gives
        // 0, and the next assertion stops the test.
        const int estorno =
            contagem(QStringLiteral("select coalesce(min(ID_MOVTO), 0) from TB_MOVDIARIO where ID_MOVTO > %1")
                         .arg(antes));
        ASSERT_GT(estorno, antes);
        // The text is built from "Estorno-", the original date and the old history, where "Ref. "
        // gives way to one space: "Ref. NF 12" becomes " NF 12". Account 11's kind is the opposite
        // of account 10's, so the reversals balance as well.
        EXPECT_EQ(
            movimentos(antes),
            (QStringList{QStringLiteral("10 %1 45.6 Estorno-10/01/2024- NF 12").arg(QLatin1String(c.estorno)),
                         QStringLiteral("11 %1 45.6 Estorno-10/01/2024-Contrapartida")
                             .arg(QLatin1String(c.estorno) == QLatin1String("D") ? "C" : "D")}));
        // The reversal is dated today; the original date survives in its history text. The
        // customer's document is carried over, but no link to the reversed row is stored.
        EXPECT_EQ(coluna(estorno, "DT_MOVTO"), hoje().toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(coluna(estorno, "CPF_CNPJ"), QStringLiteral("12.345.678/0001-95"));
        EXPECT_EQ(coluna(estorno, "ID_MOVTO_VINC"), QStringLiteral("<null>"));
        EXPECT_EQ(coluna(id, "HISTORICO"), QStringLiteral("Ref. NF 12")); // the reversed row is unchanged
    }
    // Any letter case of "Ref. " is replaced; the result is cut to 60.
    const int id = comContrapartida([](Transaction *t) {
        return LancaMovimentoDiario(conexao(), 10, dia(2024, 1, 10), QString(),
                                    QStringLiteral("REF. a ref. b"), QStringLiteral("C"), reais("1"), -1,
                                    QString(), QString(), QString(), t);
    });
    const int antes = ultimoMovimento();
    ASSERT_TRUE(estornaOsDois(id));
    // Both occurrences are replaced, whatever their case: "REF. a ref. b" turns into " a  b", with
    // two spaces before the b.
    EXPECT_EQ(movimentos(antes), (QStringList{QStringLiteral("10 D 1 Estorno-10/01/2024- a  b"),
                                              QStringLiteral("11 C 1 Estorno-10/01/2024-Contrapartida")}));

    EXPECT_FALSE(EstornaMovimentoDiario(conexao(), 987654));
}

TEST_F(DailyMovements, ReversalOfAnAmountOverTheLimitIsRefused)
{
    const int id = comContrapartida([](Transaction *t) {
        return LancaMovimentoDiario(conexao(), 10, dia(2024, 1, 10), QString(), QStringLiteral("Grande"),
                                    QStringLiteral("C"), reais("1"), -1, QString(), QString(), QString(), t);
    });
    // an amount an earlier installation let through, on both halves
    exec(QStringLiteral("update TB_MOVDIARIO set VLR_MOVTO = 1000000000 where ID_MOVTO in (%1, %2)")
             .arg(id)
             .arg(contrapartidaDe(id)));
    // The reversal posts through the same ceiling, so 1000000000 is refused and reported once.
    EXPECT_FALSE(EstornaMovimentoDiario(conexao(), id));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Valor maior que o permitido.")});
}

TEST_F(DailyMovements, BankMovementIsWrittenOnceForAnExistingId)
{
    // Key 0 asks for a new movement. The 120-character history is cut to 100 on the way in.
    const int id =
        InsereMovimentoBancario(conexao(), 0, 3, dia(2024, 4, 2), QString(120, QLatin1Char('H')),
                                QStringLiteral("C"), reais("250,5"), 7, QStringLiteral("E"), QString());
    ASSERT_GT(id, 0);
    // Joining a NULL with || makes the whole result NULL in SQL, so each column that may be empty
    // is wrapped in coalesce.
    const QString sql =
        QStringLiteral("select HISTORICO || '|' || ID_CONTA || '|' || TIP_MOVTO || '|' || VALOR || '|' "
                       "|| DT_MOVTO || '|' || DT_PREDATA || '|' || coalesce(DT_COMPENS, 'null') || '|' "
                       "|| coalesce(DT_SALDO, 'null') || '|' || ID_CTA_DEST || '|' || TIPO_LACTO || '|' "
                       "|| coalesce(DT_REC_PAGTO, 'null') from TB_BANCO_CTA_MOVTO where ID_MOVBCO = %1");
    EXPECT_EQ(valor(sql.arg(id)),
              QString(100, QLatin1Char('H')) +
                  QStringLiteral("|3|C|250.5000|2024-04-02|2024-04-02|null|null|7|E|null"));

    // A key that already exists is returned as it is and none of the new values are written, so a
    // repeated call does no harm: the table still holds one row.
    EXPECT_EQ(InsereMovimentoBancario(conexao(), id, 9, dia(2024, 4, 3), QStringLiteral("outro"),
                                      QStringLiteral("D"), reais("1"), 0, QStringLiteral("E"), QString()),
              id);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_BANCO_CTA_MOVTO")), 1);

    const int comData =
        InsereMovimentoBancario(conexao(), 0, 3, dia(2024, 4, 2), QStringLiteral("pgto"), QStringLiteral("D"),
                                reais("1"), 0, QStringLiteral("E"), QStringLiteral("28/03/2024"));
    EXPECT_EQ(
        valor(
            QStringLiteral("select DT_REC_PAGTO from TB_BANCO_CTA_MOVTO where ID_MOVBCO = %1").arg(comData)),
        QStringLiteral("28/03/2024"));
    // Any error answers 0 without a message.
    EXPECT_EQ(InsereMovimentoBancario(conexao(), 0, 3, dia(2024, 4, 2), QStringLiteral("x"),
                                      QStringLiteral("CC"), reais("1"), 0, QStringLiteral("E"), QString()),
              0);
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(DailyMovements, ChartOfAccountsLookUps)
{
    // Stored with spaces around the code, to show that the lookup returns it trimmed.
    contaPlano(10, QStringLiteral(" 1.1.01 "), QStringLiteral("Caixa"));
    contaPlano(20, QStringLiteral("1.1.02"), QStringLiteral("Banco do Brasil"));
    exec(QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS) values (4, 20, 'A')"));

    EXPECT_EQ(CodigoContaPlano(QStringLiteral("10")), QStringLiteral("1.1.01"));
    EXPECT_EQ(CodigoContaPlano(QString()), QStringLiteral("0"));
    EXPECT_EQ(CodigoContaPlano(QStringLiteral("99")), QStringLiteral("0"));
    // The text starts with an existing key, but as a whole it is no key, so it finds nothing and
    // gives "0".
    EXPECT_EQ(CodigoContaPlano(QStringLiteral("10 or 1=1")), QStringLiteral("0"));
    EXPECT_EQ(IdContaPlano(QStringLiteral(" 1.1.02 ")), QStringLiteral("20"));
    EXPECT_EQ(IdContaPlano(QStringLiteral("9.9")), QStringLiteral("0"));
    // Quotes in the code are compared as ordinary characters and match no account.
    EXPECT_EQ(IdContaPlano(QStringLiteral("' or ''='")), QStringLiteral("0"));
    EXPECT_EQ(DescricaoContaPlano(20), QStringLiteral("Banco do Brasil"));
    EXPECT_EQ(DescricaoContaPlano(99), QString());
    // An account counts as a bank one when a row in TB_BANCO_CTA points to it: 20 is used by bank
    // account 4, and 10 by none. IdContaPlanoBanco goes the other way, from bank account to ledger
    // account, with 0 for an unknown one.
    EXPECT_TRUE(ContaPlanoEhBancaria(20));
    EXPECT_FALSE(ContaPlanoEhBancaria(10));
    EXPECT_EQ(IdContaPlanoBanco(4), 20);
    EXPECT_EQ(IdContaPlanoBanco(5), 0);
}

} // namespace
