/*
 * Works the dialogs with simulated keys and clicks, then checks the result, the messages and the
 * placing of the controls. A dialog that blocks its caller gets its input from an action queued
 * with whenModal before the call; the action runs inside the dialog's event loop and has to close
 * it, or the call wouldn't return. Messages go to a recording hook installed before each test, so
 * they can be compared as text and nobody has to dismiss a box. The supervisor password is tested
 * in two halves: the attempts with a scripted form, the stored digest with the test database.
 */
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "dialogs_test_app.h"
#include "platform/db/query.h"
#include "platform/ui/modal_result.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/security/supervisor_password.h"
#include "shared/routines/ui/custom_dialog.h"
#include "shared/routines/ui/informa_valor.h"
#include "shared/routines/ui/informacoes.h"
#include "shared/routines/ui/pergunta_texto.h"
#include "shared/routines/ui/supervisor_dialogs.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;
using namespace tavil::platform::ui;

namespace {

class DialogsTest : public ::testing::Test
{
protected:
    // The application comes first because the tests build widgets; the hook is kept in a member so
    // that they can read and clear what was recorded.
    void SetUp() override
    {
        test::dialogsApp();
        hook = test::RecordingMessageHook::install();
    }
    std::shared_ptr<test::RecordingMessageHook> hook;
};

} // namespace

TEST_F(DialogsTest, InformaValorKeepsTheLimits)
{
    TFInformaValor f;
    f.setTitulo(QStringLiteral("Data de entrega"));
    f.setTexto(QStringLiteral("Entregar em:"));
    f.setInformacao(QStringLiteral("A data não pode ser anterior à venda."));
    f.setDataMinima(QDate(2024, 5, 10));
    f.setDataMaxima(QDate(2024, 6, 30));
    // One day below the minimum. The setter takes it without complaint, as the limits are checked
    // when the user confirms.
    f.setData(QDate(2024, 5, 9));
    f.show();
    EXPECT_FALSE(f.btnOK->icon().isNull()); // glyphs from the repository
    EXPECT_FALSE(f.btnCancelar->icon().isNull());
    test::saveScreenshot(&f, QStringLiteral("TFInformaValor"));

    QTest::keyClick(f.dtpData, Qt::Key_Return);
    // A refused date leaves the dialog open for another try, with one message naming the limit
    // that was broken.
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Informe uma data maior/igual a 10/05/2024.")});
    EXPECT_EQ(hook->entries().at(0).kind, platform::MessageKind::Information);

    // Emptied so that the next comparison sees just the message of the second attempt.
    hook->clear();
    f.setData(QDate(2024, 7, 1));
    QTest::keyClick(f.dtpData, Qt::Key_Enter);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Informe uma data menor/igual a 30/06/2024.")});

    hook->clear();
    f.setData(QDate(2024, 5, 10)); // the limit itself is accepted
    // Return confirms even when the key goes to the cancel button, hence mrOk below and not
    // mrCancel.
    QTest::keyClick(f.btnCancelar, Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), mrOk);
    EXPECT_EQ(f.Data(), QDate(2024, 5, 10));
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(DialogsTest, InformaValorRequiredDateCannotBeCancelled)
{
    TFInformaValor f;
    EXPECT_FALSE(f.Obriga_Informar());
    EXPECT_TRUE(f.lblInfo->text().isEmpty());
    // While this is set, Escape, the cancel button and close() are all refused. Each leaves the
    // dialog open and adds one message, which makes the three equal entries compared below.
    f.setObriga_Informar(true);
    f.show();
    QTest::keyClick(f.dtpData, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    QTest::mouseClick(f.btnCancelar, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    f.close();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(hook->texts(), QStringList(3, QStringLiteral("É obrigatório informar a Data.")));

    // The flag is read at the moment of closing, so clearing it while the dialog is open is enough
    // to let Escape through.
    f.setObriga_Informar(false);
    QTest::keyClick(f.dtpData, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), mrCancel);
}

TEST_F(DialogsTest, InformacoesUncoversTheTechnicalText)
{
    TfrmInformacoes f;
    // One text breaks its lines with a lone carriage return, the other with a carriage return and
    // line feed; both read back with a single line feed.
    f.Preenche(QStringLiteral("Não foi possível gravar.\rVerifique."),
               QStringLiteral("ISC ERROR CODE:335544665\r\nviolation of PRIMARY or UNIQUE KEY"));
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Informações"));
    EXPECT_EQ(f.mInfo->toPlainText(), QStringLiteral("Não foi possível gravar.\nVerifique."));
    EXPECT_EQ(f.mInfoTecnica->toPlainText(),
              QStringLiteral("ISC ERROR CODE:335544665\nviolation of PRIMARY or UNIQUE KEY"));
    EXPECT_TRUE(f.mInfo->isReadOnly());
    EXPECT_EQ(f.height(), 172);
    // The technical text is already filled in and laid out, but it starts at or below the bottom
    // edge, so the window's height is what hides it.
    EXPECT_GE(f.mInfoTecnica->y(), f.height()); // below the visible area
    test::saveScreenshot(&f, QStringLiteral("TfrmInformacoes"));

    QTest::mouseClick(f.btnMaisInfo, Qt::LeftButton);
    // The button makes the window taller, from 172 to 486, which brings the lower box into view.
    EXPECT_EQ(f.height(), 486);
    EXPECT_LE(f.mInfoTecnica->geometry().bottom(), f.height());
    test::saveScreenshot(&f, QStringLiteral("TfrmInformacoes_detalhes"));

    QTest::mouseClick(f.btnOk, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), mrOk);
}

TEST_F(DialogsTest, PerguntaTextoConfirmedOrCancelled)
{
    // Starts with a text of its own, so the check after the call shows that the answer was written
    // back to the variable as well as returned.
    QString variavel = QStringLiteral("antes");
    test::whenModal([](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Título"));
        EXPECT_EQ(d->size(), QSize(320, 150));
        auto *edit = d->findChild<QLineEdit *>(QStringLiteral("edtResposta"));
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        // The label's 10 and the edit's 55 come straight from the call below, whose last argument
        // turns on the password echo.
        EXPECT_EQ(d->findChild<QLabel *>(QStringLiteral("lblPergunta"))->y(), 10);
        EXPECT_EQ(edit->y(), 55);
        QTest::keyClicks(edit, QStringLiteral("digitado"));
        test::saveScreenshot(d, QStringLiteral("PerguntaTexto"));
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    EXPECT_EQ(
        PerguntaTexto(variavel, QStringLiteral("Título"), QStringLiteral("Digite:"), true, 10, 55, true),
        QStringLiteral("digitado"));
    EXPECT_EQ(variavel, QStringLiteral("digitado"));

    // Escape throws away what was typed: "outro" is lost, and both the returned text and the
    // variable keep "digitado" from the first round.
    test::whenModal([](QWidget *d) {
        QTest::keyClicks(d->findChild<QLineEdit *>(QStringLiteral("edtResposta")), QStringLiteral("outro"));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_EQ(PerguntaTexto(variavel, QStringLiteral("T"), QStringLiteral("P"), true, 10, 40, false),
              QStringLiteral("digitado"));
    EXPECT_EQ(variavel, QStringLiteral("digitado"));
}

TEST_F(DialogsTest, PerguntaTextoOfManyLinesShowsEveryLineAboveTheEdit)
{
    // The month change's prompt: five lines above an edit placed at 60.
    QString variavel;
    test::whenModal([](QWidget *d) {
        auto *rotulo = d->findChild<QLabel *>(QStringLiteral("lblPergunta"));
        auto *edit = d->findChild<QLineEdit *>(QStringLiteral("edtResposta"));
        auto *ok = d->findChild<QPushButton *>(QStringLiteral("btnOK"));
        auto *cancelar = d->findChild<QPushButton *>(QStringLiteral("btnCancelar"));
        // Built from the size with its origin at zero, because the children's geometry is relative
        // to the dialog and not to the screen.
        const QRect area(QPoint(0, 0), d->size());
        // A label as tall as its size hint shows all its lines. From here on the order from top to
        // bottom is checked instead of fixed positions, since the height of a line depends on the
        // font.
        EXPECT_EQ(rotulo->height(), rotulo->sizeHint().height());
        EXPECT_LT(rotulo->geometry().bottom(), edit->y());
        EXPECT_LT(edit->geometry().bottom(), ok->y());
        for (QWidget *w : std::initializer_list<QWidget *>{rotulo, edit, ok, cancelar})
            EXPECT_TRUE(area.contains(w->geometry())) << w->objectName().toStdString();
        EXPECT_FALSE(ok->geometry().intersects(cancelar->geometry()));
        test::saveScreenshot(d, QStringLiteral("PerguntaTextoMudancaMes"));
        QTest::keyClicks(edit, QStringLiteral("4,5"));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    EXPECT_EQ(PerguntaTexto(
                  variavel, QStringLiteral("Informe a nova Alíquota de ICMS"),
                  QStringLiteral("Mudança de mês detectada.\n\nAlíquota de ICMS do Simples Nacional \npara "
                                 "o mês de janeiro,\ninformada pelo seu Contabilista"),
                  true, 10, 60, false),
              QStringLiteral("4,5"));
}

TEST_F(DialogsTest, PerguntaTextoWithoutCancelClosesOnlyThroughOk)
{
    QString variavel;
    test::whenModal([](QWidget *d) {
        auto *cancelar = d->findChild<QPushButton *>(QStringLiteral("btnCancelar"));
        auto *ok = d->findChild<QPushButton *>(QStringLiteral("btnOK"));
        // With the fourth argument false there is no way to cancel: the button is hidden, the
        // title bar has no close button, and both Escape and close() leave the dialog open.
        EXPECT_FALSE(cancelar->isVisible());
        EXPECT_EQ(ok->x(), 120);
        EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
        QTest::keyClicks(d->findChild<QLineEdit *>(QStringLiteral("edtResposta")), QStringLiteral("abc"));
        QTest::keyClick(d, Qt::Key_Escape);
        d->close();
        EXPECT_TRUE(d->isVisible());
        // Return in the edit counts as OK. It also ends the modal loop, without which the call
        // below wouldn't come back.
        QTest::keyClick(d->findChild<QLineEdit *>(QStringLiteral("edtResposta")), Qt::Key_Return);
    });
    EXPECT_EQ(PerguntaTexto(variavel, QStringLiteral("T"), QStringLiteral("P"), false, 10, 40, false),
              QStringLiteral("abc"));
}

TEST_F(DialogsTest, CustomDialogCaptionsInCreationOrder)
{
    test::whenModal([](QWidget *d) {
        auto *caixa = qobject_cast<QMessageBox *>(d);
        ASSERT_NE(caixa, nullptr);
        // The title passed is just two blanks, which counts as none, so the one for mtConfirmation
        // is used.
        EXPECT_EQ(caixa->windowTitle(), QStringLiteral("Confirmação"));
        QStringList legendas;
        for (QAbstractButton *b : caixa->buttons())
            legendas << b->text();
        // Sorted because the order in which QMessageBox lists its buttons depends on the
        // platform's button layout. Which caption belongs to which button is proved by the click
        // below, which has to give mrNo.
        legendas.sort();
        EXPECT_EQ(legendas, (QStringList{QStringLiteral("Cancelar"), QStringLiteral("Gravar"),
                                         QStringLiteral("Não gravar")}));
        test::saveScreenshot(d, QStringLiteral("DialogoPersonalizado"));
        for (QAbstractButton *b : caixa->buttons()) {
            if (b->text() == QStringLiteral("Não gravar"))
                b->click();
        }
    });
    // Yes and No get the two captions; Cancel keeps its own
    EXPECT_EQ(DialogoPersonalizado(QStringLiteral("Gravar as alterações?"), mtConfirmation,
                                   mbYes | mbNo | mbCancel, QStringLiteral("  "),
                                   {QStringLiteral("Gravar"), QStringLiteral("Não gravar")}),
              mrNo);

    test::whenModal([](QWidget *d) {
        auto *caixa = qobject_cast<QMessageBox *>(d);
        EXPECT_EQ(caixa->windowTitle(), QStringLiteral("Exportar"));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    // Three captions for two buttons: the extra one is ignored. Cancel is now labelled "Excel",
    // yet Escape still answers mrCancel.
    EXPECT_EQ(DialogoPersonalizado(
                  QStringLiteral("Formato?"), mtInformation, mbOK | mbCancel, QStringLiteral("Exportar"),
                  {QStringLiteral("PDF"), QStringLiteral("Excel"), QStringLiteral("a mais")}),
              mrCancel);
}

namespace {

// A login form that answers from a script.
class FormSenhaRoteiro : public TFormSenhaBase
{
public:
    // Takes its own copy of the answers, but the two pointers aim at variables of the test, which
    // have to outlive the form.
    explicit FormSenhaRoteiro(QStringList respostas, QList<int> *tags, bool *manter)
        : m_respostas(std::move(respostas)), m_tags(tags), m_manter(manter)
    {
    }
    // Notes the Tag and the flag as they stand when the form would appear, then hands out the next
    // answer. An exhausted script answers as if no password had been given. The result is mrOk in
    // either case, so the caller has to judge by sSenha.
    int ShowModal() override
    {
        m_tags->append(Tag);
        *m_manter = bnao_trocar_usuario_logado;
        sSenha = m_respostas.isEmpty() ? kSenhaNenhuma : m_respostas.takeFirst();
        return mrOk;
    }
    void SelecionaSenha() override {}

private:
    QStringList m_respostas;
    QList<int> *m_tags;
    bool *m_manter;
};

} // namespace

TEST_F(DialogsTest, SolicitaSenhaSupervisorThreeAttempts)
{
    struct Caso
    {
        QStringList respostas;
        QString usuario;
        bool modo;
        bool resultado;
        QStringList mensagens;
        // One entry for each time the form is shown. In these cases it is 1 when modo is true or
        // the user is "supervisor", otherwise 0.
        QList<int> tags;
    };
    const QString novamente = QStringLiteral("Senha inválida, digite novamente.");
    // The third case holds a good fourth answer that isn't reached: three wrong ones end the
    // request, and the last message no longer asks for another try. The fourth case gives no
    // password, which ends the request at once, without a message.
    const QList<Caso> casos = {
        {{QStringLiteral("1234")}, QStringLiteral("maria"), false, true, {}, {0}},
        {{kSenhaInvalida, QStringLiteral("1234")},
         QStringLiteral("supervisor"),
         false,
         true,
         {novamente},
         {1, 1}},
        {{kSenhaInvalida, kSenhaInvalida, kSenhaInvalida, QStringLiteral("1234")},
         QStringLiteral("joao"),
         true,
         false,
         {novamente, novamente, QStringLiteral("Senha inválida.")},
         {1, 1, 1}},
        {{kSenhaNenhuma}, QStringLiteral("joao"), false, false, {}, {0}},
    };
    for (const Caso &c : casos) {
        hook->clear();
        QList<int> tags;
        bool manter = false;
        // The lambda makes a form with the whole script, so a new form per attempt would start
        // again at the first answer. That the second case succeeds shows that one form serves all
        // the attempts.
        const auto anterior = DefineFabricaFormSenha(
            [&] { return std::make_unique<FormSenhaRoteiro>(c.respostas, &tags, &manter); });
        EXPECT_EQ(SolicitaSenhaSupervisor(c.usuario, c.modo, true), c.resultado) << c.usuario.toStdString();
        EXPECT_EQ(hook->texts(), c.mensagens);
        EXPECT_EQ(tags, c.tags);
        // It starts as false, so the form must have been shown with the flag set.
        EXPECT_TRUE(manter);
        DefineFabricaFormSenha(anterior);
    }
    EXPECT_FALSE(SolicitaSenhaSupervisor(QStringLiteral("x"), false, false)); // no login form installed
}

TEST_F(DialogsTest, ConfereSenhaSupervisorAgainstTheStoredDigest)
{
    auto &tdb = test::TestDatabase::instance();
    // The password check takes its connection from this global; it is set back to null at the end
    // so that later tests don't find it.
    ConexaoPrincipal = &tdb.connection();
    platform::db::Query grava(*ConexaoPrincipal, QStringLiteral("update RDB$SUP set PWD = :PWD"));
    // What is stored is the digest, not the password. The attempts below differ from it in letter
    // case and are still accepted.
    grava.param(QStringLiteral("PWD")).setString(HashSenhaSupervisor(QStringLiteral("Sup#2024")));
    grava.execute();

    EXPECT_TRUE(ConfereSenhaSupervisor(QStringLiteral("sup#2024"), true));
    EXPECT_TRUE(hook->texts().isEmpty());
    // The second argument decides whether a refusal is announced: the same wrong password is
    // silent here and gives a warning two checks further on.
    EXPECT_FALSE(ConfereSenhaSupervisor(QStringLiteral("errada"), false));
    EXPECT_TRUE(hook->texts().isEmpty());
    EXPECT_FALSE(ConfereSenhaSupervisor(QStringLiteral("errada"), true));
    ASSERT_EQ(hook->texts(), QStringList{QStringLiteral("Senha incorreta.")});
    EXPECT_EQ(hook->entries().at(0).kind, platform::MessageKind::Warning);

    // an empty password is asked for
    test::whenModal([](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Senha de usuário do sistema"));
        EXPECT_EQ(d->findChild<QLabel *>(QStringLiteral("lblPergunta"))->text(),
                  QStringLiteral("Digite a senha do Supervisor:"));
        auto *edit = d->findChild<QLineEdit *>(QStringLiteral("edtResposta"));
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        QTest::keyClicks(edit, QStringLiteral("SUP#2024"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    // The empty password opens the prompt, and the text typed there goes through the same
    // comparison with the stored digest.
    EXPECT_TRUE(ConfereSenhaSupervisor(QString(), true));
    ConexaoPrincipal = nullptr;
}
