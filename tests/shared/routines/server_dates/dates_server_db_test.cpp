// Date texts and checks that read the database server's clock.
#include "shared/routines/server_dates/server_dates.h"

#include "platform/core/convert_error.h"
#include "platform/core/message_hook.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "support/test_database.h"
#include "support/write_transaction_guard.h"

#include <gtest/gtest.h>

using namespace tavil::shared;
using tavil::platform::MessageKind;
using tavil::platform::TDateTime;
namespace db = tavil::platform::db;

namespace {

// Records the messages instead of showing them.
class Gravador : public tavil::platform::MessageHook
{
public:
    // The guard runs before the message is recorded, with false for a plain message and true for a
    // question. The last parameter is ignored.
    void showMessage(const QString &texto, MessageKind tipo, const QString &) override
    {
        tavil::test::ConfereSemTransacaoDeEscrita(texto, false);
        mensagens.append(texto);
        tipos.append(tipo);
    }
    // Answers Yes at once, so a test never waits for a user. The question is not added to
    // mensagens, so an empty list there says nothing about questions.
    int ask(const QString &texto, const QString &, int) override
    {
        tavil::test::ConfereSemTransacaoDeEscrita(texto, true);
        return tavil::platform::AnswerYes;
    }

    // The two lists run in parallel: entry i of tipos is the kind of entry i of mensagens.
    QStringList mensagens;
    QList<MessageKind> tipos;
};

// Swaps in a recording message hook for each test and supplies dates taken from the server, so
// expected values hold even when the client's calendar differs.
class DatasServidor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gravador = std::make_shared<Gravador>();
        // The hook is global state; the one returned here is put back by TearDown.
        anterior = tavil::platform::installMessageHook(gravador);
    }
    void TearDown() override { tavil::platform::installMessageHook(anterior); }

    db::Connection &conexao() { return tavil::test::TestDatabase::instance().connection(); }

    QDate dataServidor()
    {
        // RDB$DATABASE is Firebird's system table with exactly one row, so the query yields a
        // single date.
        db::Query q(conexao(), QStringLiteral("select CURRENT_DATE as D from RDB$DATABASE"));
        q.open();
        return q.field(QStringLiteral("D")).asDate();
    }

    // The typed text of the server's date moved by some days.
    QString digitado(int dias) { return dataServidor().addDays(dias).toString(QStringLiteral("dd/MM/yyyy")); }

    std::shared_ptr<Gravador> gravador;
    std::shared_ptr<tavil::platform::MessageHook> anterior;
};

} // namespace

TEST_F(DatasServidor, SqlTextsOfDatesAndTimes)
{
    // The 59 seconds show that times are cut to the minute, not rounded: 14:30:59 becomes 14:30.
    const TDateTime dia = TDateTime::fromDateTime(QDate(2024, 3, 15), QTime(14, 30, 59));
    EXPECT_EQ(FormataDataBanco(conexao(), dia), "2024-03-15");
    // Zero means the server's current date here, but midnight for FormataHoraBanco below, where a
    // negative value asks for the server's clock instead.
    EXPECT_EQ(FormataDataBanco(conexao(), TDateTime(0)),
              dataServidor().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(FormataHoraBanco(conexao(), dia), "14:30");
    EXPECT_EQ(FormataHoraBanco(conexao(), TDateTime(0)), "00:00");
    EXPECT_EQ(FormataHoraBanco(conexao(), TDateTime::fromTime(QTime(9, 5, 59, 999))), "09:05");
    // Only the form is checked, since the minute may change between two readings of the clock.
    const QString horaServidor = FormataHoraBanco(conexao(), TDateTime(-1));
    EXPECT_TRUE(QTime::fromString(horaServidor, QStringLiteral("HH:mm")).isValid())
        << horaServidor.toStdString();
    EXPECT_EQ(FormataDataHoraBanco(conexao(), dia), "15/03/2024 14:30");
    EXPECT_TRUE(FormataDataHoraBanco(conexao(), TDateTime(0))
                    .startsWith(dataServidor().toString(QStringLiteral("dd/MM/yyyy "))) ||
                QTime::currentTime() < QTime(0, 1)); // unless midnight passed in between
}

TEST_F(DatasServidor, TypedDateTexts)
{
    // The day comes first, so 1/2/2024 is 1 February, padded to two digits.
    EXPECT_EQ(FormataDataTexto(conexao(), "1/2/2024", false), "01/02/2024");
    EXPECT_EQ(FormataDataTexto(conexao(), "", false), "");
    // The last argument decides what an empty text becomes: the server's date when true, still
    // empty when false.
    EXPECT_EQ(FormataDataTexto(conexao(), "", true), dataServidor().toString(QStringLiteral("dd/MM/yyyy")));
    // An impossible date raises an exception here and shows no message, unlike ValidaDataDigitada,
    // which warns and returns false.
    EXPECT_THROW(FormataDataTexto(conexao(), "31/02/2024", false), tavil::platform::EConvertError);
    EXPECT_TRUE(gravador->mensagens.isEmpty());
}

TEST_F(DatasServidor, ClosedConnectionFallsBackToTheLocalClock)
{
    // Built with valid parameters but not opened, so no query can run on it.
    db::Connection fechada(tavil::test::TestDatabase::instance().params());
    EXPECT_EQ(FormataDataBanco(fechada, TDateTime(0)),
              QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    // The check of a typed date lets the failure rise.
    EXPECT_ANY_THROW(ValidaDataDigitada(fechada, "01/01/2024", 10, 10, true));
}

TEST_F(DatasServidor, ValidaDataDigitadaShowsTheStandardMessages)
{
    // Not a date: rejected with a warning even with the messages off.
    EXPECT_FALSE(ValidaDataDigitada(conexao(), "31/02/2024", -1, -1, false));
    ASSERT_EQ(gravador->mensagens, QStringList{QString::fromUtf8("Data inválida")});
    EXPECT_EQ(gravador->tipos.value(0), MessageKind::Warning);
    // Both lists are emptied, otherwise the Warning above would fail the later loop that expects
    // only Information.
    gravador->mensagens.clear();
    gravador->tipos.clear();

    // The two numbers are the days allowed before and after the server's date, and -1 lifts that
    // limit, so even 1901 passes.
    EXPECT_TRUE(ValidaDataDigitada(conexao(), "01/01/1901", -1, -1, true));
    // Limits are inclusive: exactly 30 days ahead passes with 30, and the next line shows the same
    // for 30 days back.
    EXPECT_TRUE(ValidaDataDigitada(conexao(), digitado(30), 0, 30, true));
    EXPECT_TRUE(ValidaDataDigitada(conexao(), digitado(-30), 30, 0, true));
    EXPECT_TRUE(gravador->mensagens.isEmpty());

    // Five refusals whose order matches the expected list below. The text names the limit for 30
    // and 1 days, but leaves it out for 366 and for 0.
    EXPECT_FALSE(ValidaDataDigitada(conexao(), digitado(-31), 30, -1, true));
    EXPECT_FALSE(ValidaDataDigitada(conexao(), digitado(-400), 366, -1, true));
    EXPECT_FALSE(ValidaDataDigitada(conexao(), digitado(1), -1, 0, true));
    EXPECT_FALSE(ValidaDataDigitada(conexao(), digitado(2), -1, 1, true));
    EXPECT_FALSE(ValidaDataDigitada(conexao(), digitado(400), -1, 366, true));
    EXPECT_EQ(gravador->mensagens,
              (QStringList{"Data menor que a permitida (30 dia(s))", "Data menor que a permitida",
                           "Data maior que a permitida", "Data maior que a permitida (1 dia(s))",
                           "Data maior que a permitida"}));
    for (MessageKind k : gravador->tipos)
        EXPECT_EQ(k, MessageKind::Information);
    gravador->mensagens.clear();

    // A time of day on the last allowed day exceeds the upper limit; messages off shows nothing.
    EXPECT_FALSE(ValidaDataDigitada(conexao(), digitado(0) + " 10:00", -1, 0, false));
    // The same text passes as a lower limit of 0 days, because 10:00 lies after the start of that
    // day.
    EXPECT_TRUE(ValidaDataDigitada(conexao(), digitado(0) + " 10:00", 0, -1, false));
    EXPECT_TRUE(gravador->mensagens.isEmpty());
}
