/*
 * Tests the template windows for e-mail and WhatsApp: choosing a template, editing one, and
 * listing, changing and deleting them against the test database. Modal windows block the code that
 * opens them, so a test first queues its user actions with noModal and then makes the call or
 * click that opens the window; the actions run inside that window's event loop and close it. What
 * was stored is checked by loading the templates again. Message boxes go to a recording hook, so
 * tests can check that one appeared or that none did.
 */
#include "shared/routines/messaging/ui/message_templates_forms.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;

namespace {

QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test_shared_routines_messaging_ui";
    static char *argv[] = {nome, nullptr};
    // Qt allows one application object per process, so one that exists already is reused.
    static QApplication *a = QApplication::instance() ? static_cast<QApplication *>(QApplication::instance())
                                                      : new QApplication(argc, argv);
    return *a;
}

// Runs `passo` on the modal window that opens next.
void noModal(std::function<void(QWidget *)> passo)
{
    // Must be called before the window opens, because the opening call does not return until it
    // closes. The timer then fires in the window's own event loop and looks every 10 ms until a
    // modal window is active.
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, passo] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            // Stopped before the step runs, since the step may process events and the next tick
            // would start it a second time. The timer is freed with deleteLater because this code
            // runs inside its own signal.
            timer->stop();
            timer->deleteLater();
            passo(w);
        }
    });
    timer->start(10);
}

void duploClique(QListWidget *lista, const QString &texto)
{
    // value(0) gives null when no item has this text. The assert then leaves only this helper, and
    // the calling test goes on.
    QListWidgetItem *item = lista->findItems(texto, Qt::MatchExactly).value(0);
    ASSERT_NE(item, nullptr) << texto.toStdString();
    lista->setCurrentItem(item);
    // The double click itself, apart from the clicks of earlier steps.
    const QPoint ponto = lista->visualItemRect(item).center();
    // Positions are relative to the viewport, which is also where the list gets its mouse events.
    // sendEvent delivers at once, so the caller can check the effect right after.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, ponto);
    QMouseEvent e(QEvent::MouseButtonDblClick, ponto, lista->viewport()->mapToGlobal(ponto), Qt::LeftButton,
                  Qt::LeftButton, {});
    QApplication::sendEvent(lista->viewport(), &e);
}

void mostraAtiva(QWidget *w)
{
    // Focus events reach a field only while its window is active, so tests that depend on leaving
    // a field wait for activation here.
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

class JanelasModelos : public ::testing::Test
{
protected:
    platform::db::Connection &conexao = test::TestDatabase::instance().connection();
    std::shared_ptr<test::RecordingMessageHook> hook;
    void SetUp() override
    {
        app();
        ConexaoPrincipal = &conexao;
        test::TestDatabase::instance().emptyTables({"TB_EMAIL_TEMPLATES", "TB_WHATSAPP_TEMPLATES"});
        hook = test::RecordingMessageHook::install();
        QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
    }
    void TearDown() override
    {
        hook.reset();
        ConexaoPrincipal = nullptr;
    }
};

TEST_F(JanelasModelos, ChooseModeShowsAWindowOnlyForSeveralTemplates)
{
    // None: the default text, no window.
    EXPECT_EQ(EscolheModeloWhatsApp(nullptr, tmwUmaConta, tmsContaReceber),
              MensagemWhatsAppPadrao(tmwUmaConta));
    const TSelecaoEmail padrao = EscolheModeloEmail(nullptr, tmsContaReceber);
    EXPECT_EQ(padrao.assunto, AssuntoEmailPadrao());
    EXPECT_EQ(padrao.corpo, CorpoEmailPadrao());

    // Kind 0 serves tmwUmaConta and kind 1 tmwVariasContas. With one template of each kind, both
    // calls find a single match and return its text without a window.
    GravaModeloWhatsApp(conexao, {0, "uma A", "10", "A", 0, {}, {}});
    GravaModeloWhatsApp(conexao, {0, "várias", "10", "V", 1, {}, {}});
    EXPECT_EQ(EscolheModeloWhatsApp(nullptr, tmwUmaConta, tmsContaReceber), "uma A");
    EXPECT_EQ(EscolheModeloWhatsApp(nullptr, tmwVariasContas, tmsContaReceber), "várias");

    // Two: the list, the second row picked with Enter.
    GravaModeloWhatsApp(conexao, {0, "uma B", "10", "B", 0, {}, {}});
    bool mostrada = false;
    noModal([&](QWidget *w) {
        mostrada = true;
        auto *grade = w->findChild<QTableWidget *>("DBGrid1");
        EXPECT_EQ(grade->rowCount(), 2);
        EXPECT_FALSE(w->findChild<QWidget *>("pnlBotoes")->isVisible());
        grade->setCurrentCell(1, 0);
        grade->setFocus();
        QTest::keyClick(grade, Qt::Key_Return);
    });
    EXPECT_EQ(EscolheModeloWhatsApp(nullptr, tmwUmaConta, tmsContaReceber), "uma B");
    EXPECT_TRUE(mostrada);
    // Closed without a pick: empty.
    noModal([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    EXPECT_TRUE(EscolheModeloWhatsApp(nullptr, tmwUmaConta, tmsContaReceber).isEmpty());

    GravaModeloEmail(conexao, {0, "s1", "b1", "10", "E1"});
    GravaModeloEmail(conexao, {0, "s2", "b2", "10", "E2"});
    noModal([](QWidget *w) {
        auto *grade = w->findChild<QTableWidget *>("DBGrid1");
        const QPoint celula = grade->visualItemRect(grade->item(0, 0)).center();
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula);
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula);
    });
    // Both templates belong to module 10, so the list opens; the double click on row 0 yields
    // subject and body of the first.
    const TSelecaoEmail escolhido = EscolheModeloEmail(nullptr, tmsContaReceber);
    EXPECT_EQ(escolhido.assunto, "s1");
    EXPECT_EQ(escolhido.corpo, "b1");
}

TEST_F(JanelasModelos, TheEmailEditorPutsAVariableAtTheCaretOfTheFieldLastLeft)
{
    TfmCadEmailTemplate editor(conexao);
    editor.show(); // not active yet: no field was left
    EXPECT_EQ(editor.lbVariaveis->count(), 0);
    editor.cbxModulo->setCurrentIndex(editor.cbxModulo->findText("Contas a Receber"));
    EXPECT_EQ(editor.lbVariaveis->count(), 7);
    EXPECT_EQ(editor.edtAssunto->text(), AssuntoEmailPadrao());
    EXPECT_EQ(editor.edtDescricao->text(), "Modelo e-mail Contas a Receber");

    // No field left yet.
    duploClique(editor.lbVariaveis, "<VALOR>");
    EXPECT_EQ(
        hook->texts(),
        QStringList{
            "Selecione um dos campos (Descrição, Assunto, Assunto do e-mail) para incluir as variáveis!"});
    // From here focus changes are delivered, so the editor can record the field that is left and
    // its caret.
    mostraAtiva(&editor);

    editor.edtAssunto->setText("Aviso");
    editor.edtAssunto->setFocus();
    // Caret 3 lies between "Avi" and "so", which is where the variable has to appear.
    editor.edtAssunto->setCursorPosition(3);
    editor.lbVariaveis->setFocus(); // the subject is left
    duploClique(editor.lbVariaveis, "<VALOR>");
    EXPECT_EQ(editor.edtAssunto->text(), "Avi<VALOR>so");
    duploClique(editor.lbVariaveis, "<DOCUMENTO>"); // the recorded caret is not advanced
    EXPECT_EQ(editor.edtAssunto->text().toStdString(), "Avi<DOCUMENTO><VALOR>so");

    editor.edtDescricao->setFocus();
    editor.edtDescricao->setCursorPosition(0);
    // Leaving the description makes it the new target with caret 0, so the variable goes in front
    // of its text and the subject stays as it was.
    editor.lbVariaveis->setFocus();
    duploClique(editor.lbVariaveis, "<NOME_EMITENTE>");
    EXPECT_EQ(editor.edtDescricao->text().toStdString(), "<NOME_EMITENTE>Modelo e-mail Contas a Receber");
    EXPECT_EQ(editor.edtAssunto->text().toStdString(), "Avi<DOCUMENTO><VALOR>so");

    QTest::mouseClick(editor.btnOK, Qt::LeftButton);
    const QList<TModeloEmail> gravados = CarregaModelosEmail(conexao);
    ASSERT_EQ(gravados.size(), 1);
    EXPECT_EQ(gravados.first().modulo, "10");
    // The body was never touched, yet its default text is saved with the template.
    EXPECT_EQ(gravados.first().corpo, CorpoEmailPadrao());
}

TEST_F(JanelasModelos, TheWhatsAppEditorKeepsModuleKindBodyAndFooterOfAnExistingTemplate)
{
    const int id =
        GravaModeloWhatsApp(conexao, {0, "Agendado <DATA_AGENDADA>", "36", "Agenda", 0, "corpo", "rodapé"});
    TfmGridWhatsAppTemplate lista(conexao);
    mostraAtiva(&lista);
    ASSERT_EQ(lista.DBGrid1->rowCount(), 1);
    // Queued before the click on btnAlterar, which returns only after the editor is closed.
    noModal([&](QWidget *w) {
        auto *editor = dynamic_cast<TfmCadWhatsAppTemplate *>(w);
        ASSERT_NE(editor, nullptr);
        EXPECT_FALSE(editor->cbxModulo->isEnabled());
        EXPECT_FALSE(editor->cbxTipo->isVisible());
        // The body is hidden but must survive the save, as must the footer; both are checked after
        // reloading.
        EXPECT_FALSE(editor->memCorpo->isVisible());
        EXPECT_EQ(editor->height(), 297);
        EXPECT_EQ(editor->lbVariaveis->item(0)->text(), "<DATA_AGENDADA>");
        editor->memMensagem->setFocus(); // entering records it too
        editor->memMensagem->moveCursor(QTextCursor::End);
        editor->lbVariaveis->setFocus();
        duploClique(editor->lbVariaveis, "<TECNICO>");
        QTest::mouseClick(editor->btnOK, Qt::LeftButton);
    });
    lista.DBGrid1->setCurrentCell(0, 0);
    QTest::mouseClick(lista.btnAlterar, Qt::LeftButton);
    const TModeloWhatsApp m = CarregaModelosWhatsApp(conexao, {}, -1, id).value(0);
    EXPECT_EQ(m.modulo, "36");
    EXPECT_EQ(m.msg.toStdString(), "Agendado <DATA_AGENDADA><TECNICO>");
    EXPECT_EQ(m.corpo, "corpo");
    EXPECT_EQ(m.rodape, "rodapé");

    // "Novo": kind "Para uma conta" and its default text; the screenshot of the editor.
    noModal([&](QWidget *w) {
        auto *editor = dynamic_cast<TfmCadWhatsAppTemplate *>(w);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->cbxTipo->currentText(), "Para uma conta");
        EXPECT_EQ(editor->memMensagem->toPlainText(), MensagemWhatsAppPadrao(tmwUmaConta));
        // Changing the kind replaces both the variables and the default message.
        editor->cbxTipo->setCurrentIndex(1);
        EXPECT_EQ(editor->lbVariaveis->item(0)->text(), "<QTDE_TITULOS>");
        EXPECT_EQ(editor->memMensagem->toPlainText(), MensagemWhatsAppPadrao(tmwVariasContas));
        editor->grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/TfmCadWhatsAppTemplate.png"));
        QTest::mouseClick(editor->btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(lista.btnNovo, Qt::LeftButton);
    EXPECT_EQ(lista.DBGrid1->rowCount(), 2);
    // The first template belongs to module 36, so loading module 10 yields the new one.
    const TModeloWhatsApp novo = CarregaModelosWhatsApp(conexao, "10").value(0);
    EXPECT_EQ(novo.tipo, 1);
    EXPECT_TRUE(novo.corpo.isEmpty());
    EXPECT_EQ(novo.descricao, "Modelo mensagem Whatsapp Contas a Receber");

    // "Excluir" asks nothing.
    lista.DBGrid1->setCurrentCell(0, 0);
    QTest::mouseClick(lista.btnExcluir, Qt::LeftButton);
    EXPECT_EQ(lista.DBGrid1->rowCount(), 1);
    // Covers the whole test: neither editing, adding nor deleting showed a message.
    EXPECT_TRUE(hook->entries().empty());
}

TEST_F(JanelasModelos, TheListsAreInstalledUnderTheirNames)
{
    InstalaModelosMensagem();
    EXPECT_TRUE(FormularioInstalado("TfmGridEmailTemplate"));
    EXPECT_TRUE(FormularioInstalado("TfmGridWhatsAppTemplate"));
    std::unique_ptr<QWidget> w(CriaFormulario("TfmGridEmailTemplate", nullptr));
    EXPECT_NE(dynamic_cast<TfmGridEmailTemplate *>(w.get()), nullptr);
    // The registry outlives the test, so the two names are given empty entries again.
    RegistraFormulario("TfmGridEmailTemplate", {});
    RegistraFormulario("TfmGridWhatsAppTemplate", {});
}

} // namespace
