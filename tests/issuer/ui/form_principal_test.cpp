// Fiscor's main window through its controls: the first showing (guards, environment question, contingency
// panel, pending selection), the selections of "Exibir" and the status bar.
#include "issuer/ui/form_principal.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include "banco_teste.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil::issuer;
using namespace tavil::test::emissor;

namespace {

// Widgets need a live QApplication, which keeps references to argc and argv. Making all of them
// static lets them outlive every window of the tests. The object is built on the first call,
// reused by later ones and never deleted, so nothing depends on the order in which statics are
// destroyed at exit.
QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

// GravaParametro gives back something that tests false on success, hence ASSERT_FALSE. The
// assertion leaves only this helper: a failed write marks the test as failed, but the caller goes
// on.
void parametro(const char *chave, const char *v)
{
    ASSERT_FALSE(tavil::shared::GravaParametro(conexao(), QString::fromLatin1(chave), QString::fromUtf8(v),
                                               {}, 0, true));
}

// One id serves as the key of both rows, the invoice number and the end of the description, so a
// test can tell from "Situação 8" or from number 8 which row it sees. An empty status is stored as
// SQL null, and dias counts back from the database's current date.
void nota(int id, const char *status, const char *ambiente, int dias, const char *modelo = "55")
{
    exec(QStringLiteral(
             "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, DT_EMISSAO) "
             "values (%1, %1, '99', '%3', 'N', dateadd(-%2 day to current_date))")
             .arg(id)
             .arg(dias)
             .arg(QLatin1String(modelo)));
    exec(QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS, STATUS_DES, AMBIENTE, TIPO) "
                        "values (%1, %1, %2, 'Situação %1', '%3', '1')")
             .arg(id)
             .arg(*status ? QStringLiteral("'%1'").arg(QLatin1String(status)) : QStringLiteral("null"))
             .arg(QLatin1String(ambiente)));
}

class JanelaPrincipal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application has to exist before any test builds its TFormPrincipal.
        app();
        auto &tdb = tavil::test::TestDatabase::instance();
        conexao();
        tdb.emptyTables({"TB_PARAMETRO", "TB_NFE", "TB_NFV_ITEM", "TB_NFVENDA"});
        hook = tavil::test::RecordingMessageHook::install();
        // Questions are answered "no" by the hook, so no message box waits for a user while the
        // start-up runs.
        hook->defaultAnswer = tavil::platform::AnswerNo;
        // The handler captures this fixture, so TearDown must put the earlier one back before the
        // fixture is destroyed; otherwise a later request to end would count in a dead object.
        anterior = tavil::shared::setSolicitacaoTermino([this] { ++termino; });
        parametro("NFE-NUMSERIE", "0A1B");
        parametro("NFV_NOTAS_PENDENTES", "x");
    }
    void TearDown() override { tavil::shared::setSolicitacaoTermino(anterior); }
    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
    int termino = 0;
    tavil::shared::SolicitacaoTermino anterior;
};

// Reads column 0 from top to bottom, so a comparison checks the order of the rows as well as which
// ones are there. The numbers equal the ids given to nota.
QList<int> numeros(QTableWidget *g)
{
    QList<int> r;
    for (int i = 0; i < g->rowCount(); ++i)
        r << g->item(i, 0)->text().toInt();
    return r;
}

} // namespace

TEST_F(JanelaPrincipal, FirstShowingListsThePendingNFeOfTheEnvironment)
{
    parametro("NFE-AMBIENTE", "2");
    parametro("NFE-VERSAO", "4.00");
    parametro("NFE-EMISSAO", "6");
    const char *status[] = {"", "100", "101", "155", "102", "302", "204"};
    // Ids are index + 1: 1 has no status, 2 is "100", 3 is "101", 4 is "155", 5 is "102", 6 is
    // "302" and 7 is "204", all three days old.
    for (int i = 0; i < 7; ++i)
        nota(i + 1, status[i], "2", 3);
    // Same status as id 2 but dated today, and then a row of the other environment that must stay
    // out of every list below.
    nota(8, "100", "2", 0);
    nota(9, "", "1", 0);
    TFormPrincipal janela(conexao(), {}, QStringLiteral("2024.1.50.0"));
    janela.resize(1366, 700);
    janela.show();
    QApplication::processEvents();
    EXPECT_EQ(termino, 0);
    EXPECT_TRUE(janela.pnlContingencia->isVisible());
    EXPECT_EQ(janela.StatusPainel0->text(), QStringLiteral("v. 4.00 - Homologação"));
    // Of the two rows with "100", today's 8 is listed and the three-day-old 2 is not. The rejected
    // 7 and the unsent 1 stay pending whatever their age, and 9 is left out by its environment.
    EXPECT_EQ(numeros(janela.DBGridNFe), (QList<int>{8, 7, 1}));
    // No row was clicked yet: the first showing has already selected the top one, invoice 8.
    EXPECT_EQ(janela.StatusPainel1->text(), QStringLiteral("100 - Situação 8"));
    janela.DBGridNFe->selectRow(1);
    EXPECT_EQ(janela.StatusPainel1->text(), QStringLiteral("204 - Situação 7"));

    const QList<QAction *> itens = janela.mnuExibir->actions();
    // The entries are reached by position below, so a new or moved item in the menu needs these
    // indexes changed too.
    ASSERT_EQ(itens.size(), 7);
    EXPECT_TRUE(itens[0]->isChecked());
    itens[5]->trigger(); // "Todas NFe"
    EXPECT_TRUE(itens[5]->isChecked());
    // The selections exclude one another: checking one must uncheck the one before.
    EXPECT_FALSE(itens[0]->isChecked());
    EXPECT_EQ(numeros(janela.DBGridNFe), (QList<int>{8, 7, 6, 5, 4, 3, 2, 1}));
    QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
    janela.DBGridNFe->selectRow(3);
    janela.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/issuer_lista_nfe.png"));
    itens[2]->trigger(); // "NFe Cancelada - Status 101/151/155"
    // 155 belongs with the cancelled ones: id 4 has "155" and id 3 has "101".
    EXPECT_EQ(numeros(janela.DBGridNFe), (QList<int>{4, 3}));
}

// The NFC-e the till sends share the list with the NF-e: the "Modelo" column tells them apart.
TEST_F(JanelaPrincipal, TheModelColumnTellsTheNFCeFromTheNFe)
{
    parametro("NFE-AMBIENTE", "2");
    parametro("NFE-VERSAO", "4.00");
    nota(1, "100", "2", 0);
    nota(2, "100", "2", 0, "65");
    TFormPrincipal janela(conexao(), {}, QStringLiteral("2024.1.50.0"));
    janela.resize(1366, 700);
    janela.show();
    QApplication::processEvents();
    QTableWidget *g = janela.DBGridNFe;
    // Stays -1 when no header matches, which the assertion after the loop catches before the value
    // is used as a column.
    int modelo = -1;
    for (int c = 0; c < g->columnCount(); ++c)
        if (g->horizontalHeaderItem(c)->text() == QStringLiteral("Modelo"))
            modelo = c;
    ASSERT_GE(modelo, 0);
    // Finding the header is not enough, since a hidden column or one of zero width would still be
    // found.
    EXPECT_FALSE(g->isColumnHidden(modelo));
    EXPECT_GT(g->columnWidth(modelo), 0);
    // Keyed by invoice number, so the result does not depend on the order of the rows.
    QMap<int, QString> modelos;
    for (int i = 0; i < g->rowCount(); ++i)
        modelos[g->item(i, 0)->text().toInt()] = g->item(i, modelo)->text();
    EXPECT_EQ(modelos, (QMap<int, QString>{{1, QStringLiteral("55")}, {2, QStringLiteral("65")}}));
}

// The stored row is pending in environment 2, so the empty grid comes from the environment "0" and
// not from a lack of invoices.
TEST_F(JanelaPrincipal, UnconfiguredEnvironmentAsksAndListsNothing)
{
    parametro("NFE-AMBIENTE", "0");
    nota(1, "", "2", 0);
    TFormPrincipal janela(conexao(), {}, QStringLiteral("2024.1.50.0"));
    janela.show();
    QApplication::processEvents();
    // Has to stop the test here, because the next lines read the first entry.
    ASSERT_FALSE(hook->entries().empty());
    EXPECT_TRUE(hook->entries()[0].question);
    EXPECT_EQ(hook->entries()[0].text,
              QStringLiteral("Nota fiscal eletrônica ainda não configurada.\rConfigurar Ambiente?"));
    EXPECT_FALSE(janela.pnlContingencia->isVisible());
    EXPECT_EQ(janela.DBGridNFe->rowCount(), 0);
}

TEST_F(JanelaPrincipal, AnOlderProgramEndsAtTheFirstShowing)
{
    // The database now names 2024.9.0.0, later than the 2024.1.50.0 the window is given.
    exec(QStringLiteral("update RDB$SUP set FISCOR = '2024.9.0.0'"));
    TFormPrincipal janela(conexao(), {}, QStringLiteral("2024.1.50.0"));
    janela.show();
    QApplication::processEvents();
    EXPECT_EQ(termino, 1);
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts()[0].startsWith(QStringLiteral("Arquivo desatualizado")));
    // RDB$SUP is not among the tables SetUp empties, so the value would remain for the tests that
    // follow.
    exec(QStringLiteral("update RDB$SUP set FISCOR = null"));
}

// Started with "EventoManifesto", the main window's start-up runs without the window being shown (here the
// unconfigured environment's question, then the list), then the events window alone in its manifestation
// mode; its closing closes the main window and ends the program with 0.
TEST_F(JanelaPrincipal, EventoManifestoRunsTheStartUpThenTheEventsWindowAlone)
{
    parametro("NFE-AMBIENTE", "0");
    TArgumentosFiscor argumentos = LeArgumentosFiscor({QStringLiteral("EventoManifesto")});
    ASSERT_TRUE(argumentos.eventoManifesto);
    TFormPrincipal janela(conexao(), argumentos, QStringLiteral("2024.1.50.0"));
    QStringList abertas;
    // Keeps -1 if the timer never met a window, which makes the check for at least one question
    // fail.
    int perguntasAntes = -1;
    // closes the first modal window that opens (the events window), whenever its loop first runs
    QTimer fecha;
    // FormShow does not return while the events window is open, so the closing must come from a
    // timer, which goes on firing inside the modal loop.
    fecha.setInterval(20);
    QObject::connect(&fecha, &QTimer::timeout, [&] {
        if (QWidget *j = QApplication::activeModalWidget()) {
            // Stopped before the close, so only one window is ever closed and recorded here.
            fecha.stop();
            abertas << j->windowTitle();
            // Counted while the window is still open, which proves the question came before it.
            perguntasAntes = int(hook->entries().size());
            j->close();
        }
    });
    fecha.start();
    // Called directly instead of through show(), so the start-up runs while the main window stays
    // hidden.
    janela.FormShow();
    fecha.stop();
    EXPECT_EQ(abertas, QStringList{QStringLiteral("Eventos da Nota Fiscal Eletrônica")});
    ASSERT_GE(perguntasAntes, 1);
    EXPECT_EQ(hook->entries()[0].text,
              QStringLiteral("Nota fiscal eletrônica ainda não configurada.\rConfigurar Ambiente?"));
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(janela.CodigoSaida(), 0);
    EXPECT_EQ(termino, 0);
    exec(QStringLiteral("update RDB$SUP set FISCOR = null"));
}

// Opening "Configurar" shows or hides the contingency panel from the kind of emission stored now (another
// station may have changed it since the start).
TEST_F(JanelaPrincipal, OpeningTheSettingsShowsTheContingencyPanelOfTheStoredEmission)
{
    parametro("NFE-AMBIENTE", "2");
    parametro("NFE-VERSAO", "4.00");
    parametro("NFE-EMISSAO", "1");
    TFormPrincipal janela(conexao(), {}, QStringLiteral("2024.1.50.0"));
    janela.show();
    QApplication::processEvents();
    ASSERT_FALSE(janela.pnlContingencia->isVisible());
    // Each value calls for the opposite of the panel's state before it: hidden, then shown, hidden
    // and shown again. A panel that is never updated fails at the first case.
    const struct
    {
        const char *emissao;
        bool painel;
    } casos[] = {{"7", true}, {"1", false}, {"6", true}};
    for (const auto &caso : casos) {
        parametro("NFE-EMISSAO", caso.emissao);
        bool visto = false;
        // Queued before the call that blocks: it runs once the dialog's own loop is turning, finds
        // the dialog and cancels it so that AbreConfiguracoes can return.
        QTimer::singleShot(0, [&] {
            auto *dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialogo);
            // Read before the cancel, to show that the panel changes on opening; the check after
            // the call shows that cancelling leaves it so.
            visto = janela.pnlContingencia->isVisible();
            dialogo->findChild<QPushButton *>(QStringLiteral("bbtCancelar"))->click();
        });
        janela.AbreConfiguracoes();
        EXPECT_EQ(visto, caso.painel) << caso.emissao;
        EXPECT_EQ(janela.pnlContingencia->isVisible(), caso.painel) << caso.emissao;
    }
    EXPECT_EQ(termino, 0);
}
