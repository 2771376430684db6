/*
 * Tests the Messenger settings frame and the message history window against the test database.
 * Clicks and keys are sent to the real widgets, and the outcome is read back from the parameter,
 * message and audit tables and from the recorded message boxes. In the settings test, changes by
 * button or checkbox are stored at once, while the typed number waits for a timer. The history
 * test is one long sequence: its stages build on the rows, filters and chosen status left by
 * earlier ones, so its steps cannot be reordered freely.
 */
#include "shared/routines/messaging/ui/messenger_forms.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;
using platform::db::Query;

namespace {

QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test_shared_routines_messaging_ui";
    static char *argv[] = {nome, nullptr};
    // A second QApplication in one process is not allowed, so an existing one is taken.
    static QApplication *a = QApplication::instance() ? static_cast<QApplication *>(QApplication::instance())
                                                      : new QApplication(argc, argv);
    return *a;
}

class JanelasMessenger : public ::testing::Test
{
protected:
    platform::db::Connection &conexao = test::TestDatabase::instance().connection();
    std::shared_ptr<test::RecordingMessageHook> hook;
    void SetUp() override
    {
        app();
        ConexaoPrincipal = &conexao;
        test::TestDatabase::instance().emptyTables(
            {"TB_MENSAGENS_MESSENGER", "TB_PARAMETRO", "TB_FUNC_AUDITORIA_SIS", "TB_APARELHO_STATUS"});
        hook = test::RecordingMessageHook::install();
        QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
    }
    void TearDown() override
    {
        hook.reset();
        ConexaoPrincipal = nullptr;
    }
    // Runs a statement past the windows under test, as another program working on the same tables
    // would.
    void exec(const QString &sql)
    {
        Query q(conexao, sql);
        q.execute();
    }
    QString parametro(const QString &nome) { return LeParametro(conexao, nome); }
    // Reads the table itself, by ID_MENSAGEM, so the positions compared do not depend on the
    // filter or sorting of the grid.
    QStringList status()
    {
        QStringList s;
        Query q(conexao, "select STATUS from TB_MENSAGENS_MESSENGER order by ID_MENSAGEM");
        for (q.open(); !q.eof(); q.next())
            s << q.field(0).asString();
        return s;
    }
    QStringList auditoria()
    {
        QStringList s;
        Query q(conexao, "select DESCRICAO from TB_FUNC_AUDITORIA_SIS order by ID_AUDITORIA");
        for (q.open(); !q.eof(); q.next())
            s << q.field(0).asString();
        return s;
    }
};

TEST_F(JanelasMessenger, TheSettingsFrameStoresEachChangeAndTheNumberAfterTheLastKeyRelease)
{
    // Both parameters have to be stored before the frame is created, since it shows them from the
    // start.
    ASSERT_FALSE(GravaParametro(conexao, kParamMessengerPasta, "/srv/messenger", "Pasta"));
    ASSERT_FALSE(GravaParametro(conexao, kParamMessengerUtiliza, "S", "Utiliza"));
    TframeConfigMessenger frame(conexao);
    frame.resize(560, 200);
    frame.show();
    EXPECT_EQ(frame.edtDiretorio->text(), "/srv/messenger");
    EXPECT_TRUE(frame.edtDiretorio->isReadOnly());
    EXPECT_TRUE(frame.chkUtilizaEnvioAutomatico->isChecked());
    EXPECT_TRUE(frame.tmrGrava->isActive());
    // Two seconds; the test calls tmrGravaTimer itself instead of waiting for them.
    EXPECT_EQ(frame.tmrGrava->interval(), 2000);
    frame.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/TframeConfigMessenger.png"));

    QTest::mouseClick(frame.chkUtilizaEnvioAutomatico, Qt::LeftButton);
    EXPECT_EQ(parametro(kParamMessengerUtiliza), "N");
    // Replaces the folder picker, so the click gets a path without opening a dialog.
    frame.EscolheDiretorio = [](QWidget *) { return QStringLiteral("/mnt/rede/whats"); };
    QTest::mouseClick(frame.btnLocalizarDiretorio, Qt::LeftButton);
    EXPECT_EQ(parametro(kParamMessengerPasta), "/mnt/rede/whats");
    QTest::mouseClick(frame.btnLimparDiretorio, Qt::LeftButton);
    EXPECT_TRUE(parametro(kParamMessengerPasta).isEmpty());
    EXPECT_TRUE(frame.edtDiretorio->text().isEmpty());

    // A key press stops the timer, its release starts it again; nothing is stored until it fires.
    frame.tmrGravaTimer(); // the one firing after creation: an empty number stays empty
    EXPECT_FALSE(frame.tmrGrava->isActive());
    EXPECT_TRUE(parametro(kParamMessengerNumero).isEmpty());
    // Press and release are sent apart to check the timer between them. The press already types
    // the digit, so with the nine that follow the field holds 4933221100.
    QTest::keyPress(frame.edtNumeroPadrao, Qt::Key_4);
    EXPECT_FALSE(frame.tmrGrava->isActive());
    QTest::keyRelease(frame.edtNumeroPadrao, Qt::Key_4);
    EXPECT_TRUE(frame.tmrGrava->isActive());
    QTest::keyClicks(frame.edtNumeroPadrao, "933221100");
    EXPECT_TRUE(frame.tmrGrava->isActive());
    EXPECT_TRUE(parametro(kParamMessengerNumero).isEmpty());
    // The ten digits are stored in groups of two, four and four: 49 3322 1100.
    frame.tmrGravaTimer();
    EXPECT_FALSE(frame.tmrGrava->isActive());
    EXPECT_EQ(parametro(kParamMessengerNumero), "49 3322 1100");
}

TEST_F(JanelasMessenger, TheHistoryFiltersColoursAndChangesOnlyWhatItMay)
{
    // One row per status; only the ERRO row gets an error text, the others null.
    for (const char *s : {"PENDENTE", "ERRO", "PROCESSADO", "CANCELADO"})
        exec(QStringLiteral(
                 "insert into TB_MENSAGENS_MESSENGER (NUMERO_ORIGEM, NUMERO_DESTINO, MENSAGEM, "
                 "ID_FUNCIONARIO, "
                 "STATUS, ERRO) values ('+55 (49) 3322-1100', '(48) 9999-0000', 'Mensagem %1', 1, '%1', %2)")
                 .arg(QLatin1String(s), qstrcmp(s, "ERRO") == 0 ? QStringLiteral("'Número inexistente'")
                                                                : QStringLiteral("null")));
    // Each row is moved back by its id in seconds, which gives four different moments. With ids 1
    // to 4, PENDENTE is one second old and CANCELADO four, so newest first equals the order of
    // insertion.
    exec("update TB_MENSAGENS_MESSENGER set CREATED_AT = dateadd(-ID_MENSAGEM second to current_timestamp)");
    TformHistoricoMensagens janela(conexao);
    janela.show();
    EXPECT_EQ(janela.grdMensagens->rowCount(), 4);
    // Newest first; a title click sorts by the moment, a second one reverses it.
    const auto mensagens = [&janela] {
        QStringList m;
        // Column 4 is the status, different in each row, so its sequence identifies the order of
        // the rows.
        for (int i = 0; i < janela.grdMensagens->rowCount(); ++i)
            m << janela.grdMensagens->item(i, 4)->text();
        return m;
    };
    const QStringList recentes{"PENDENTE", "ERRO", "PROCESSADO", "CANCELADO"};
    EXPECT_EQ(mensagens(), recentes);
    QHeaderView *titulos = janela.grdMensagens->horizontalHeader();
    const QPoint data(titulos->sectionViewportPosition(2) + 5, titulos->height() / 2);
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, data);
    const QStringList primeiro = mensagens();
    // Whichever way the first click sorts is accepted; the second must give its exact reverse.
    EXPECT_TRUE(primeiro == recentes || primeiro == QStringList(recentes.crbegin(), recentes.crend()));
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, data);
    EXPECT_EQ(mensagens(), QStringList(primeiro.crbegin(), primeiro.crend()));
    EXPECT_EQ(janela.StatusBar->text(), "Quantidade de registros filtrados: 4");
    janela.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/TformHistoricoMensagens.png"));
    for (int i = 0; i < 4; ++i) {
        // The clicks have changed the order, so rows are recognised by their text and not by
        // index.
        QTableWidgetItem *st = janela.grdMensagens->item(i, 4);
        if (st->text() == "PENDENTE")
            EXPECT_EQ(st->foreground().color(), QColor(Qt::blue));
        if (st->text() == "ERRO") {
            EXPECT_EQ(st->foreground().color(), QColor(Qt::red));
            // Making the row current fills the error and message boxes.
            janela.grdMensagens->setCurrentCell(i, 0);
            EXPECT_EQ(janela.memErro->toPlainText(), "Número inexistente");
            EXPECT_EQ(janela.memMensagem->toPlainText(), "Mensagem ERRO");
        }
        if (st->text() == "CANCELADO")
            EXPECT_TRUE(st->font().strikeOut());
    }

    // Filter: typed text turns to capitals and is bound.
    QTest::keyClicks(janela.edtMensagem, "mensagem p");
    EXPECT_EQ(janela.edtMensagem->text(), "MENSAGEM P");
    QTest::mouseClick(janela.btnFiltrar, Qt::LeftButton);
    // "Mensagem PENDENTE" and "Mensagem PROCESSADO" match although the filter is in capitals, so
    // case is ignored.
    EXPECT_EQ(janela.grdMensagens->rowCount(), 2);

    // No status chosen.
    QTest::mouseClick(janela.btnGravar, Qt::LeftButton);
    EXPECT_EQ(hook->texts(), QStringList{"Nenhum Status selecionado!"});

    // Only "PROCESSADO" rows: asked, nothing changed, audited with 0.
    janela.cbxStatus->setCurrentText("PROCESSADO");
    janela.edtMensagem->clear();
    QTest::mouseClick(janela.btnFiltrar, Qt::LeftButton);
    ASSERT_EQ(janela.grdMensagens->rowCount(), 1);
    janela.cbxAlterarStatus->setCurrentText("PENDENTE");
    // Drops the earlier refusal, so the three entries counted next come from this click alone.
    hook->clear();
    QTest::mouseClick(janela.btnGravar, Qt::LeftButton);
    const auto entradas = hook->entries();
    ASSERT_EQ(entradas.size(), 3u);
    EXPECT_TRUE(entradas[0].question);
    EXPECT_EQ(entradas[0].text,
              "Foram encontrados registros filtrados com o status \"PROCESSADO\". Essas mensagens não "
              "podem ter seus status alterado. \n\nDeseja continuar ignorando esses registros?");
    EXPECT_TRUE(entradas[1].question);
    EXPECT_EQ(entradas[2].text, "Dados gravados com sucesso.");
    EXPECT_EQ(status(), (QStringList{"PENDENTE", "ERRO", "PROCESSADO", "CANCELADO"}));
    // An audit entry is written even when no row was changed.
    EXPECT_EQ(auditoria(), QStringList{"Alterado STATUS das mensagens para PENDENTE. Quantidade: 0"});

    // Everything listed: the service finishes the pending row after the load; it is left alone.
    janela.cbxStatus->setCurrentIndex(0);
    QTest::mouseClick(janela.btnFiltrar, Qt::LeftButton);
    // The grid still shows PENDENTE for this row, so saving has to go by the status in the table
    // at that moment.
    exec("update TB_MENSAGENS_MESSENGER set STATUS = 'PROCESSADO' where STATUS = 'PENDENTE'");
    janela.cbxAlterarStatus->setCurrentText("CANCELADO");
    // The first answer accepts skipping the PROCESSADO rows, the second confirms the change.
    hook->answers = {platform::AnswerYes, platform::AnswerYes};
    QTest::mouseClick(janela.btnGravar, Qt::LeftButton);
    EXPECT_EQ(status(), (QStringList{"PROCESSADO", "CANCELADO", "PROCESSADO", "CANCELADO"}));
    // Two of the four rows are PROCESSADO by now. The other two count, including the one that was
    // CANCELADO already.
    EXPECT_EQ(auditoria().last(), "Alterado STATUS das mensagens para CANCELADO. Quantidade: 2");

    // "No" to the confirmation changes nothing.
    janela.cbxAlterarStatus->setCurrentText("PENDENTE");
    hook->answers = {platform::AnswerYes, platform::AnswerNo};
    QTest::mouseClick(janela.btnGravar, Qt::LeftButton);
    EXPECT_EQ(status(), (QStringList{"PROCESSADO", "CANCELADO", "PROCESSADO", "CANCELADO"}));

    // An empty list.
    janela.dtpInicial->setDate(QDate::currentDate().addDays(-10));
    // The rows are only seconds old, so a range that ended nine days ago holds none of them.
    janela.dtpFinal->setDate(QDate::currentDate().addDays(-9));
    QTest::mouseClick(janela.btnFiltrar, Qt::LeftButton);
    hook->clear();
    QTest::mouseClick(janela.btnGravar, Qt::LeftButton);
    EXPECT_EQ(hook->texts(), QStringList{"Nenhum registro filtrado!"});
}

TEST_F(JanelasMessenger, TheHistoryIsInstalledForTheMainMenu)
{
    InstalaHistoricoMensagens();
    EXPECT_TRUE(FormularioInstalado("TformHistoricoMensagens"));
    // Empties the entry, so the history window does not stay registered after this test.
    RegistraFormulario("TformHistoricoMensagens", {});
}

} // namespace
