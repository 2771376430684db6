// The NFC-e series dialog: new series, a new next number, the refusals and a series held by a recording.
#include "pos/nfce/ui/form_cad_serie_nfce.h"

#include <gtest/gtest.h>

#include <future>
#include <ostream>
#include <thread>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

// Readable failures of texts and lists of texts.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
// Googletest finds these overloads by argument-dependent lookup. The Qt types live in the global
// namespace, so the functions must too; inside the anonymous namespace below they would not be
// found.
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << "{ " << l.join(QStringLiteral(" ; ")).toStdString() << " }";
}

using namespace tavil;
using pos::TFormCadSerieNFCe;

namespace {

// Built on the first call and kept for the whole process. QApplication holds references to argc
// and argv, so these must be static as well.
QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test_pos_nfce_serie";
    static char *argv[] = {nome, nullptr};
    static auto *a = new QApplication(argc, argv);
    return *a;
}

platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

void executa(const QString &sql)
{
    platform::db::Query q(conexao(), sql);
    q.execute();
}

// Gives one text per row, "series|model|next number|type|status". Model sorts before series, so
// the model 55 row comes first and series 1 of model 65 is at index 1, where later tests look for
// it.
QStringList series()
{
    platform::db::Query q(conexao(),
                          QStringLiteral("select NF_SERIE, NF_MODELO, NF_PROXIMA, NF_TIPO, NF_STATUS from "
                                         "TB_NFVENDA_GEN_ID order by NF_MODELO, NF_SERIE"));
    q.open();
    QStringList r;
    for (; !q.eof(); q.next())
        r << QStringLiteral("%1|%2|%3|%4|%5")
                 .arg(q.field(0).asString().trimmed(), q.field(1).asString().trimmed(), q.field(2).asString(),
                      q.field(3).asString(), q.field(4).asString());
    return r;
}

class SerieNFCe : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application must exist before a test creates its first widget.
        app();
        test::TestDatabase::instance().emptyTables({"TB_NFVENDA", "TB_NFVENDA_GEN_ID"});
        executa(QStringLiteral(
            "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_PROXIMA, NF_TIPO, NF_STATUS) "
            "values ('1', '65', 101, 'E', 'A')"));
        // A row of another model, which every test expects to find untouched.
        executa(QStringLiteral(
            "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_PROXIMA, NF_TIPO, NF_STATUS) "
            "values ('2', '55', 7, 'E', 'A')"));
        hook = test::RecordingMessageHook::install();
    }

    // Types into the dialog (shown, not run modally) and presses F3.
    void grava(TFormCadSerieNFCe &f, const QString &serie, const QString &proxima)
    {
        // show returns at once, where exec would block until the dialog closed. A refusal leaves
        // the dialog open, so grava can be called again on the same one.
        f.show();
        auto *edtSerie = f.findChild<QLineEdit *>(QStringLiteral("edtSerie"));
        auto *edtProxima = f.findChild<QLineEdit *>(QStringLiteral("edtProximaNF"));
        // The series is locked when an existing one is being changed; the serie argument is then
        // ignored and the tests pass {}.
        if (edtSerie->isEnabled()) {
            edtSerie->clear();
            QTest::keyClicks(edtSerie, serie);
        }
        // Typed keys would otherwise be added to the number already loaded, such as 101.
        edtProxima->clear();
        QTest::keyClicks(edtProxima, proxima);
        QTest::keyClick(&f, Qt::Key_F3);
    }

    std::shared_ptr<test::RecordingMessageHook> hook;
};

} // namespace

TEST_F(SerieNFCe, NovaSerieAteOitocentosEOitentaENove)
{
    {
        TFormCadSerieNFCe f(conexao());
        // One above the limit: 890 is refused and the dialog stays open, while 889 below is
        // accepted.
        grava(f, QStringLiteral("890"), QStringLiteral("1"));
        EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Série não pode ser maior que \"889\".")});
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.sSerieCadastrada.isEmpty());
    }
    TFormCadSerieNFCe f(conexao());
    grava(f, QStringLiteral("889"), QStringLiteral("15"));
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.sSerieCadastrada, QStringLiteral("889"));
    // The new row takes the typed 15 as its next number, together with model 65, type E and status
    // A; the two earlier rows keep their values.
    EXPECT_EQ(series(), (QStringList{QStringLiteral("2|55|7|E|A"), QStringLiteral("1|65|101|E|A"),
                                     QStringLiteral("889|65|15|E|A")}));
}

TEST_F(SerieNFCe, SerieExistenteEVaziosRecusados)
{
    TFormCadSerieNFCe f(conexao());
    grava(f, QStringLiteral("1"), QStringLiteral("5"));
    // A leading zero does not make a new series: "01" is refused as a duplicate of "1".
    grava(f, QStringLiteral("01"), QStringLiteral("5"));
    grava(f, QString(), QStringLiteral("5"));
    grava(f, QStringLiteral("3"), QString());
    // The last attempt left the next number empty; after refusing it the dialog has put a 1 in the
    // field.
    EXPECT_EQ(f.findChild<QLineEdit *>(QStringLiteral("edtProximaNF"))->text(), QStringLiteral("1"));
    // One message for each of the four attempts, in order. Each attempt stops at its first
    // problem.
    EXPECT_EQ(hook->texts(), (QStringList{QStringLiteral("Já existe cadastro para esta série/modelo."),
                                          QStringLiteral("Já existe cadastro para esta série/modelo."),
                                          QStringLiteral("Série deve ser informada."),
                                          QStringLiteral("Número da próxima NF deve ser informado.")}));
    EXPECT_TRUE(f.sSerieCadastrada.isEmpty());
    EXPECT_EQ(series().size(), 2);
}

TEST_F(SerieNFCe, SoDigitosEEscNaoGrava)
{
    TFormCadSerieNFCe f(conexao());
    f.show();
    auto *edtSerie = f.findChild<QLineEdit *>(QStringLiteral("edtSerie"));
    // Letters are dropped while typing, so "a1b2c3d" leaves the three digits 123.
    QTest::keyClicks(edtSerie, QStringLiteral("a1b2c3d"));
    EXPECT_EQ(edtSerie->text(), QStringLiteral("123"));
    // Enter moves on to the next number
    QTest::keyClick(edtSerie, Qt::Key_Return);
    // The next keys go to whatever widget has the focus, so the test must stop if it is not the
    // number field.
    ASSERT_EQ(f.focusWidget(), f.findChild<QLineEdit *>(QStringLiteral("edtProximaNF")));
    QTest::keyClicks(f.focusWidget(), QStringLiteral("x9"));
    EXPECT_EQ(f.findChild<QLineEdit *>(QStringLiteral("edtProximaNF"))->text(), QStringLiteral("9"));
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_TRUE(f.sSerieCadastrada.isEmpty());
    EXPECT_EQ(series().size(), 2);
}

TEST_F(SerieNFCe, ProximoNumeroAcimaDoUltimoLancado)
{
    executa(QStringLiteral(
        "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO) values (1, 120, '1', '65')"));
    // Same series but model 55. Its number 500 must not count: 121 is accepted further down
    // although it is lower.
    executa(QStringLiteral(
        "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO) values (2, 500, '1', '55')"));
    TFormCadSerieNFCe f(conexao());
    // Set before the dialog is shown, this makes it change an existing series: the series field is
    // locked and the stored next number 101 is loaded.
    f.sSerieCadastrada = QStringLiteral("1");
    f.show();
    auto *edtSerie = f.findChild<QLineEdit *>(QStringLiteral("edtSerie"));
    EXPECT_FALSE(edtSerie->isEnabled());
    EXPECT_EQ(edtSerie->text(), QStringLiteral("1"));
    EXPECT_EQ(f.findChild<QLineEdit *>(QStringLiteral("edtProximaNF"))->text(), QStringLiteral("101"));
    QDir().mkpath(QStringLiteral("screenshots"));
    f.grab().save(QStringLiteral("screenshots/pos_serie_nfce.png"));

    // Equal to the last number issued is not enough: 120 is refused and the row keeps 101, while
    // 121 is accepted from the same dialog.
    grava(f, {}, QStringLiteral("120"));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "O próximo número deve ser maior que o último número de NFC-e lançado "
                                 "para esta série.\r\rÚltimo número lançado: 120")});
    EXPECT_EQ(series().at(1), QStringLiteral("1|65|101|E|A"));
    grava(f, {}, QStringLiteral("121"));
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(series().at(1), QStringLiteral("1|65|121|E|A"));
    EXPECT_EQ(f.sSerieCadastrada, QStringLiteral("1"));
}

// A recording at another station holds the series row: the change is refused at once and nothing is written.
TEST_F(SerieNFCe, SerieTravadaPorUmaGravacao)
{
    // The other station: its own connection and thread, holding the row until it is let go.
    std::promise<void> travou;
    // The two promises fix the order: travou tells that the row is locked, solta lets the other
    // station go.
    std::promise<void> solta;
    std::thread estacao([&] {
        auto c = test::TestDatabase::instance().connect();
        // "with lock" holds the row until this transaction ends, so the rollback below is what
        // frees it.
        platform::db::Transaction gravacao(*c);
        platform::db::Query q(
            *c,
            QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_SERIE = '1' and "
                           "NF_MODELO = '65' with lock"),
            &gravacao);
        q.open();
        travou.set_value();
        solta.get_future().wait();
        q.close();
        gravacao.rollback();
    });
    // Without this wait the dialog could save before the other station has the row, and there
    // would be nothing to refuse.
    travou.get_future().wait();
    TFormCadSerieNFCe f(conexao());
    f.sSerieCadastrada = QStringLiteral("1");
    grava(f, {}, QStringLiteral("300"));
    // Reached only once grava has returned. If the dialog waited for the lock instead of refusing,
    // the test would hang here, since the lock is released by this very call.
    solta.set_value();
    // The join comes before the ASSERT below: leaving the test with a thread still joinable would
    // end the whole process.
    estacao.join();
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts().first().contains(QStringLiteral("sendo usada na gravação de uma venda")))
        << qPrintable(hook->texts().first());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(series().at(1), QStringLiteral("1|65|101|E|A"));
}
