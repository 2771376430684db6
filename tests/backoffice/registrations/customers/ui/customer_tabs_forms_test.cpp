/*
 * Drives the customer windows and tabs (contacts, contract objects, prescriptions, the customer
 * form itself) through keys, clicks and direct slot calls, then checks widgets, messages and
 * database rows. A test sets the keys and Tag of a form before show(), since the form opens
 * according to them, and processes events before looking at the result. Dialogs that would block
 * are replaced through callbacks such as executaDialogo, which count or inspect what was to open
 * and return Rejected. Messages end up in hook->texts(), and questions take their reply from
 * hook->answers. The exec, conta and le helpers change and read the same database the forms work
 * on, so what a form claims to have saved is checked by SQL.
 */
#include "customer_extras_fixture.h"

#include <cups/cups.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "backoffice/registrations/customers/optical_prescriptions.h"
#include "backoffice/registrations/customers/ui/contacts_forms.h"
#include "backoffice/registrations/customers/ui/contract_objects_forms.h"
#include "backoffice/registrations/customers/ui/customer_form.h"
#include "backoffice/registrations/customers/ui/prescriptions_tab.h"
#include "forms_test_support.h"
#include "platform/report/report_error.h"
#include "platform/report/ui/report_preview.h"
#include "platform/ui/colors.h"
#include "shared/routines/messaging/sms_gateway.h"
#include "shared/routines/ui/form_registry.h"
#include "standins/cups_server.h"
#include "standins/https_standin.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

// Fixture for tests that show widgets: it adds the screenshot helper and a quick way to give
// customer 1 an object. The connection, the message hook and the SQL helpers come from
// CustomerExtrasTest.
class CustomerTabsTest : public CustomerExtrasTest
{
protected:
    // formsApp goes ahead of the base set-up, because Qt needs its application object before the
    // first widget is built. Keep this order when adding steps here.
    void SetUp() override
    {
        formsApp();
        CustomerExtrasTest::SetUp();
    }

    // Pending layout and paint events are run first, so the picture shows the window as it settles
    // and not a half-drawn state.
    static void foto(QWidget *w, const QString &nome)
    {
        QApplication::processEvents();
        saveScreenshot(w, nome);
    }

    // A new object linked to customer 1 (under contract when the period is given): the object's and the
    // link's keys.
    std::pair<int, int> objetoVinculado(const QString &descricao, const QDate &inicio = {},
                                        const QDate &fim = {})
    {
        // The object is saved first because the link row needs its key. Callers that change or
        // look up the object take first of the returned pair, those that work on the link take
        // second.
        TObjeto o;
        o.descricao = descricao;
        o.idObjeto = GravaObjeto(conexao(), o);
        TObjetoContrato v;
        v.idObjeto = o.idObjeto;
        v.idCliente = 1;
        // A default QDate is invalid, so leaving the period out gives a link with no contract. The
        // start date alone decides this: an end date passed without a start would still leave
        // emContrato false.
        v.emContrato = inicio.isValid();
        v.dtInicio = inicio;
        v.dtFim = fim;
        return {o.idObjeto, GravaObjetoContrato(conexao(), v)};
    }
};

// Covers keyboard movement in the contact dialog: Enter in an edit box must act as a step to the
// next field and never as the default OK button, which is why the dialog has to stay visible with
// no message and no row in TB_CLI_CONT_AGENDADO.
TEST_F(CustomerTabsTest, EnterNoContatoPassaAoProximoCampoSemGravar)
{
    TFormCadContatos d(conexao());
    d.iid_cliente = 1;
    d.scliente_contato = QStringLiteral("Maria");
    d.show();
    // hasFocus() is true only inside the active window, so without the activation and the event
    // run after it the focus checks below would fail whatever the dialog does.
    d.activateWindow();
    QApplication::processEvents();
    d.DBEditContato->setFocus();
    QTest::keyClick(d.DBEditContato, Qt::Key_Return);
    EXPECT_TRUE(d.DBLookupComboBoxForma->hasFocus());
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(hook->texts().isEmpty());
    // Up and Down move between the edit boxes.
    d.DBEditData->setFocus();
    QTest::keyClick(d.DBEditData, Qt::Key_Down);
    EXPECT_TRUE(d.DBEditHora->hasFocus());
    QTest::keyClick(d.DBEditHora, Qt::Key_Up);
    EXPECT_TRUE(d.DBEditData->hasFocus());
    // In the content one Enter is a line break, a second one in a row moves on.
    d.DBMemoConteudo->setFocus();
    QTest::keyClicks(d.DBMemoConteudo, QStringLiteral("Ligar"));
    QTest::keyClick(d.DBMemoConteudo, Qt::Key_Return);
    EXPECT_TRUE(d.DBMemoConteudo->hasFocus());
    // Typing between two Enters starts the count again: the Enter after "cedo" is a first one and
    // only breaks the line, and the next one, with nothing typed in between, leaves the memo.
    QTest::keyClicks(d.DBMemoConteudo, QStringLiteral("cedo"));
    QTest::keyClick(d.DBMemoConteudo, Qt::Key_Return);
    EXPECT_TRUE(d.DBMemoConteudo->hasFocus());
    QTest::keyClick(d.DBMemoConteudo, Qt::Key_Return);
    EXPECT_FALSE(d.DBMemoConteudo->hasFocus());
    // Only the beginning is compared: "Ligar", a break, "cedo", a break. What the last Enter may
    // have left at the end of the text does not matter to this check.
    EXPECT_TRUE(d.DBMemoConteudo->toPlainText().startsWith(QStringLiteral("Ligar\ncedo\n")));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(conta("select count(*) from TB_CLI_CONT_AGENDADO"), 0);
}

// Enter on the contacts list changes the current contact, as a double click does; on an empty list it opens
// nothing.
TEST_F(CustomerTabsTest, EnterNaListaDeContatosAbreOContatoAtual)
{
    TContatoAgendado c;
    c.idCliente = 1;
    c.dtAgenda = QDate(2024, 3, 20);
    c.hrAgenda = QTime(9, 30);
    c.contato = QStringLiteral("Maria");
    c.assunto = QStringLiteral("Retorno");
    c.idFormas = 1;
    c.conteudo = QStringLiteral("Ligar de manhã");
    bool efetuado = false;
    // The moment passed last is 9:00, half an hour before the 9:30 appointment, so the outcome
    // does not depend on the day the test runs. The key of the new contact is read from
    // c.idContato further down.
    ASSERT_EQ(
        GravaContato(conexao(), c, efetuado, false, nullptr, QDateTime(QDate(2024, 3, 20), QTime(9, 0))),
        ResultadoContato::Gravado);
    // Drops anything reported while saving, so the empty list expected at the end speaks only of
    // the frame.
    hook->clear();

    TFrCliente_contatos frame(conexao());
    frame.icliente = 1;
    frame.scliente_contato = QStringLiteral("Maria");
    std::vector<int> abertos;
    // Takes the place of running the contact dialog, which would wait for a user. It notes which
    // contact the dialog was prepared for; 0 entries means that no dialog was asked for.
    frame.executaDialogo = [&abertos](TFormCadContatos &d) {
        abertos.push_back(d.iid_contato);
        return int(QDialog::Rejected);
    };
    frame.rbTodos->setChecked(true);
    frame.cbPeriodo->setCurrentIndex(0);
    // April leaves out the contact of 20 March, which gives the empty list. Moving only the start
    // back to 1 March later makes the range 1 March to 30 April and brings it in.
    frame.dtpDe->setDate(QDate(2024, 4, 1));
    frame.dtpAte->setDate(QDate(2024, 4, 30));
    frame.show();
    frame.BitBtnAtualizarClick();
    ASSERT_EQ(frame.DBGridContatos->rowCount(), 0);
    frame.DBGridContatos->setFocus();
    QTest::keyClick(frame.DBGridContatos, Qt::Key_Return);
    EXPECT_TRUE(abertos.empty());

    frame.dtpDe->setDate(QDate(2024, 3, 1));
    frame.BitBtnAtualizarClick();
    ASSERT_EQ(frame.DBGridContatos->rowCount(), 1);
    frame.DBGridContatos->setFocus();
    QTest::keyClick(frame.DBGridContatos, Qt::Key_Return);
    EXPECT_EQ(abertos, std::vector<int>{c.idContato});
    // Key_Enter is the one on the numeric keypad, a different code from Key_Return, so both must
    // be handled for the list to answer to either key.
    QTest::keyClick(frame.DBGridContatos, Qt::Key_Enter);
    EXPECT_EQ(abertos.size(), 2u);
    EXPECT_TRUE(hook->texts().isEmpty());
}

// Follows a new SMS from the signature to the stored contact, with a local HTTPS server in place
// of the gateway. Sending comes before saving: a refused message leaves the dialog open with
// nothing stored, and the same dialog can then be confirmed again.
TEST_F(CustomerTabsTest, UmSMSNovoMostraAAssinaturaEnviaEGuardaOContato)
{
    HttpsStandIn gateway;
    QByteArray status = "ERRO saldo";
    // The status is captured by reference, so changing the variable between two clicks changes the
    // next answer without a new handler. Requests ending in creditos.xml get a balance of 9, all
    // others the current status.
    gateway.setHandler([&status](const ReceivedRequest &r) {
        return HttpsStandIn::Answer{200,
                                    r.path.endsWith("creditos.xml")
                                        ? QByteArray("<r><saldo>9</saldo></r>")
                                        : "<r><status>" + status + "</status></r>",
                                    "application/xml"};
    });
    TFormCadContatos d(conexao());
    d.iid_cliente = 1;
    d.iid_contato = 0;
    d.iid_formacontato = kFormaContatoSMS;
    d.scliente_contato = QStringLiteral("Maria");
    // Takes the sending data from the database as usual and replaces only the dispatch, pointing
    // it at the local server and its certificate bundle. The inner function holds copies of c and
    // e because both are gone once this one returns; gateway can stay a reference since it
    // outlives the dialog.
    d.envioSMS = [&gateway, this](int idCliente) {
        TEnvioSMSContato e = EnvioSMSDoSistema(conexao(), idCliente);
        shared::TConfiguracaoGatewaySMS c;
        c.endereco = gateway.baseUrl();
        c.caBundle = gateway.caBundle();
        e.dispara = [c, e](const QString &o, const QString &de, const QString &m) {
            const auto r = shared::DisparaSMS(o, de, m, e.serial, e.cnpj, 0, c);
            return std::make_pair(r.resposta, r.aviso);
        };
        return e;
    };
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.DBMemoConteudo->toPlainText(), QStringLiteral("\nAtt.\n\nÓTICA CENTRAL"));
    EXPECT_EQ(d.BitBtnOK->text(), QStringLiteral("Enviar"));
    // Opened with the SMS kind already set in iid_formacontato, the dialog locks the kind, date
    // and time. When the user picks SMS from the list instead, the kind stays open to change, as
    // the next test shows.
    EXPECT_FALSE(d.DBLookupComboBoxForma->isEnabled());
    EXPECT_FALSE(d.DBEditData->isEnabled());
    EXPECT_FALSE(d.DBEditHora->isEnabled());
    EXPECT_TRUE(d.LabelCaracteres->isVisible());
    d.DBEditAssunto->setText(QStringLiteral("Óculos pronto"));
    foto(&d, QStringLiteral("TFormCadContatos_SMS"));

    d.BitBtnOKClick();
    EXPECT_TRUE(d.isVisible());
    // The gateway's own status text comes first in the message, followed by the notice that
    // nothing was sent.
    EXPECT_EQ(hook->texts().last(), QStringLiteral("ERRO saldo\no SMS não foi enviado."));
    EXPECT_EQ(conta("select count(*) from TB_CLI_CONT_AGENDADO"), 0);

    status = "OK";
    d.BitBtnOKClick();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // A sent SMS leaves two traces: a row in TB_SMS and a contact of kind 6 that already carries
    // its contact date, so it counts as done and not as pending.
    EXPECT_EQ(conta("select count(*) from TB_SMS"), 1);
    EXPECT_EQ(
        conta("select count(*) from TB_CLI_CONT_AGENDADO where DT_CONTATO is not null and ID_FORMAS = 6"), 1);

    // The contact just sent is now used from the list window. Its frame is set to show all
    // contacts before show(), so the finished one is listed too.
    TFormCliente_Contatos janela(conexao());
    janela.icodigo = 1;
    janela.scliente_nome = QStringLiteral("MARIA");
    janela.FrCliente_contatos1->rbTodos->setChecked(true);
    janela.show();
    QApplication::processEvents();
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Contatos do cliente: MARIA"));
    EXPECT_EQ(janela.FrCliente_contatos1->DBGridContatos->rowCount(), 1);
    foto(&janela, QStringLiteral("TFormCliente_Contatos"));
    // Cleared so that the comparison of the whole list proves the refusal is the only message: no
    // confirmation is asked before it.
    hook->clear();
    janela.FrCliente_contatos1->BitBtnContatoExcluirClick();
    EXPECT_EQ(hook->texts(), QStringList{"Mensagens de SMS enviadas não podem ser excluídas."});
}

// A new SMS takes 144 characters at most, typed or pasted, and the counter follows; another kind of contact
// takes any length.
TEST_F(CustomerTabsTest, ConteudoDeUmSMSNovoParaNos144Caracteres)
{
    TFormCadContatos d(conexao());
    d.iid_cliente = 1;
    d.iid_contato = 0;
    d.scliente_contato = QStringLiteral("Maria");
    d.show();
    d.activateWindow();
    QApplication::processEvents();
    // Six characters over the SMS limit, so the full text fits while the kind is free and the cut
    // to 144 can be seen afterwards.
    const QString longo(150, QLatin1Char('a'));
    d.DBMemoConteudo->setFocus();
    QTest::keyClicks(d.DBMemoConteudo, longo);
    EXPECT_EQ(d.DBMemoConteudo->toPlainText(), longo);

    // Choosing the SMS kind cuts the content to 144 and from then on nothing more is taken.
    d.DBLookupComboBoxForma->setFocus();
    const int sms = d.DBLookupComboBoxForma->findData(kFormaContatoSMS);
    // findData gives -1 when the kind is missing. Asking for more than 0 also rules out the first
    // entry, so the selection below is a real change.
    ASSERT_GT(sms, 0);
    d.DBLookupComboBoxForma->setCurrentIndex(sms);
    // Qt emits activated only when the user chooses an entry, not on setCurrentIndex, so the
    // signal is sent by hand to make the dialog react to the new kind.
    Q_EMIT d.DBLookupComboBoxForma->activated(sms);
    EXPECT_EQ(d.DBMemoConteudo->toPlainText(), QString(144, QLatin1Char('a')));
    d.DBMemoConteudo->setFocus();
    d.DBMemoConteudo->moveCursor(QTextCursor::End);
    QTest::keyClicks(d.DBMemoConteudo, QStringLiteral("bcd"));
    EXPECT_EQ(d.DBMemoConteudo->toPlainText(), QString(144, QLatin1Char('a')));
    // The counter shows what is left, not what was typed: 144 less 144 gives 0.
    EXPECT_EQ(d.LabelCaracteres->text(), QStringLiteral("Número de Caracteres: 0"));
    d.DBMemoConteudo->moveCursor(QTextCursor::End);
    // Inserted text does not pass through key events, so a limit that only filtered keys would let
    // these six characters in. The size staying at 144 shows that the text itself is held to the
    // limit.
    d.DBMemoConteudo->insertPlainText(QStringLiteral("colado"));
    EXPECT_EQ(d.DBMemoConteudo->toPlainText().size(), 144);
    // Deleting makes room again.
    QTest::keyClick(d.DBMemoConteudo, Qt::Key_Backspace);
    QTest::keyClicks(d.DBMemoConteudo, QStringLiteral("z"));
    // One Backspace takes 144 down to 143, which leaves room for exactly the one letter typed
    // after it.
    EXPECT_EQ(d.DBMemoConteudo->toPlainText(), QString(143, QLatin1Char('a')) + QLatin1Char('z'));
    EXPECT_EQ(d.BitBtnOK->text(), QStringLiteral("Enviar"));

    // Chosen in the list, the SMS kind can be left again: another kind takes any length once more.
    ASSERT_TRUE(d.DBLookupComboBoxForma->isEnabled());
    EXPECT_TRUE(d.DBEditData->isEnabled());
    const int telefone = d.DBLookupComboBoxForma->findData(1);
    d.DBLookupComboBoxForma->setCurrentIndex(telefone);
    Q_EMIT d.DBLookupComboBoxForma->activated(telefone);
    EXPECT_FALSE(d.LabelCaracteres->isVisible());
    EXPECT_EQ(d.BitBtnOK->text(), QStringLiteral("Ok"));
    d.DBMemoConteudo->moveCursor(QTextCursor::End);
    QTest::keyClicks(d.DBMemoConteudo, QStringLiteral("mais"));
    // The 144 characters kept from the SMS plus the four of "mais" make 148; text lost in the
    // earlier cut does not come back.
    EXPECT_EQ(d.DBMemoConteudo->toPlainText().size(), 148);
    EXPECT_EQ(conta("select count(*) from TB_CLI_CONT_AGENDADO"), 0);
}

// Checks which identifiers the link dialog and the grid show, when an expired contract is listed,
// and how the object dialog opens for an object already linked to a customer.
TEST_F(CustomerTabsTest, OTerceiroIdentificadorSemNomeFicaEscondidoEOContratoVencidoSoComACaixa)
{
    // The identifiers get their labels from these parameters, and number 3 is left without one.
    // The boxes are counted from zero, so the missing DAVOS-IDENT3 hides edtIdent[2] while
    // edtIdent[3] stays visible for 'Cor'.
    exec("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) values (1, "
         "'DAVOS-IDENT1', "
         "'Placa', 0)");
    exec("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) values (2, "
         "'DAVOS-IDENT2', "
         "'Chassi', 0)");
    exec("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) values (3, "
         "'DAVOS-IDENT4', "
         "'Cor', 0)");
    // The period ended yesterday relative to the current day, so the link counts as expired on any
    // day the test runs.
    const int idObjeto = objetoVinculado(QStringLiteral("Fiat Uno"), QDate::currentDate().addDays(-60),
                                         QDate::currentDate().addDays(-1))
                             .first;

    TFormCadObjetoContrato d(conexao());
    d.Tag = 0;
    d.idCliente = 1;
    d.show();
    QApplication::processEvents();
    EXPECT_TRUE(d.edtIdent[0]->isVisible());
    EXPECT_FALSE(d.edtIdent[2]->isVisible());
    EXPECT_TRUE(d.edtIdent[3]->isVisible());
    // The customer is fixed because idCliente was set before show(). Without it the customer box
    // and its search button are open to use, which the search menu test relies on.
    EXPECT_FALSE(d.edtCliente->isEnabled());
    d.edtObjeto->edit->setText(QStringLiteral("fiat"));
    // Procura fills the list from the typed text without regard to case, "fiat" finding "Fiat
    // Uno"; only Escolhe makes the entry the chosen object, and saving needs a chosen one.
    d.edtObjeto->Procura();
    EXPECT_EQ(d.edtObjeto->lista->count(), 1);
    d.edtObjeto->Escolhe(0);
    EXPECT_EQ(d.edtObjeto->edit->text(), QStringLiteral("Fiat Uno"));
    d.edtIdent[0]->setText(QStringLiteral("XYZ-9876"));
    foto(&d, QStringLiteral("TFormCadObjetoContrato"));
    d.btnOKClick();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Dados gravados com sucesso."));

    TframeObjetosEmContrato frame(conexao());
    frame.idCliente = 1;
    frame.consultarDados();
    frame.resize(700, 300);
    frame.show();
    QApplication::processEvents();
    // Grid columns follow the same rule as the boxes: column 3 belongs to the unnamed third
    // identifier, column 1 to the first.
    EXPECT_TRUE(frame.grdObjetos->isColumnHidden(3));
    EXPECT_FALSE(frame.grdObjetos->isColumnHidden(1));
    // Customer 1 now has two links to the same object. The one just saved has no contract and
    // cannot expire, so it is listed at once; the first, which ended yesterday, appears only when
    // the box is ticked.
    EXPECT_EQ(frame.grdObjetos->rowCount(), 1);
    frame.cbExibirVencidos->setChecked(true);
    EXPECT_EQ(frame.grdObjetos->rowCount(), 2);
    foto(&frame, QStringLiteral("TframeObjetosEmContrato"));

    TFormCadObjeto objeto(conexao());
    objeto.Tag = 1;
    objeto.idObjeto = idObjeto;
    objeto.show();
    QApplication::processEvents();
    // The description is closed here for an object that has links. The object without any link in
    // the test about Enter opens with this box enabled and focused.
    EXPECT_FALSE(objeto.edtDescricao->isEnabled());
    // Opened in the program's common look: its labels in Arial, dark grey; the "Ativo" box as it was.
    EXPECT_EQ(objeto.lblTipo->palette().color(QPalette::WindowText), QColor(0x33, 0x33, 0x33));
    EXPECT_EQ(objeto.lblTipo->font().family(), QStringLiteral("Arial"));
    // Compared with the application's default palette for this widget instead of a fixed colour,
    // so the check holds under any desktop theme.
    EXPECT_EQ(objeto.cbAtivo->palette().color(QPalette::WindowText),
              QApplication::palette(objeto.cbAtivo).color(QPalette::WindowText));
    EXPECT_EQ(d.lblIdent[0]->palette().color(QPalette::WindowText), QColor(0x33, 0x33, 0x33));
    foto(&objeto, QStringLiteral("TFormCadObjeto"));
}

TEST_F(CustomerTabsTest, SairDoObjetoSemEscolherMostraDefinirERecusaAGravacao)
{
    exec("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) values (1, "
         "'DAVOS-IDENT1', 'Placa', 0)");
    objetoVinculado(QStringLiteral("Fogao"));
    TFormCadObjetoContrato d(conexao());
    d.Tag = 0;
    d.idCliente = 1;
    d.show();
    d.activateWindow();
    QApplication::processEvents();
    // The check on leaving the box needs the focus to be there first. If it started elsewhere,
    // moving to the identifier would not count as leaving the object.
    ASSERT_TRUE(d.edtObjeto->edit->hasFocus());
    // A text typed but never taken from the list.
    d.edtObjeto->edit->setText(QStringLiteral("Fog"));
    d.edtIdent[0]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(d.edtObjeto->edit->text(), QStringLiteral("<Definir>"));
    // The box is reset to <Definir> but does not pull the focus back; the missing object is
    // refused only on saving.
    EXPECT_TRUE(d.edtIdent[0]->hasFocus());
    d.btnOKClick();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Indique o Objeto."));
    // The single row is the link made at the start of the test, so the refused save added none.
    EXPECT_EQ(conta("select count(*) from TB_OS_OBJETO_CONTRATO"), 1);

    // Taken from the list, the object stays as chosen.
    d.edtObjeto->edit->setText(QStringLiteral("fog"));
    d.edtObjeto->Procura();
    d.edtObjeto->Escolhe(0);
    d.edtIdent[0]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(d.edtObjeto->edit->text(), QStringLiteral("Fogao"));
}

// Follows the contract dates from empty to saved, along with the keys the identifiers accept. The
// minimum date of each date box stands for an empty date, which is why the checks compare with
// minimumDate().
TEST_F(CustomerTabsTest, DatasVaziasDoContratoSePreenchemAoEntrarEEnterAvancaNosCampos)
{
    exec("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) values (1, "
         "'DAVOS-IDENT1', 'Placa', 0)");
    exec("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) values (2, "
         "'DAVOS-IDENT2', 'Chassi', 0)");
    const int idObjeto = objetoVinculado(QStringLiteral("Trator")).first;
    TFormCadObjetoContrato d(conexao());
    d.Tag = 0;
    d.idCliente = 1;
    d.idObjeto = idObjeto;
    // Fixes the dialog's idea of today, so the dates it fills in can be compared with constants.
    d.hoje = [] { return QDate(2024, 5, 10); };
    showActive(&d);
    // Ticking the contract leaves both dates empty: saving asks for the start.
    d.cbEmContrato->setChecked(true);
    QApplication::processEvents();
    EXPECT_EQ(d.edtDtInicio->date(), d.edtDtInicio->minimumDate());
    EXPECT_EQ(d.edtDtFim->date(), d.edtDtFim->minimumDate());
    d.btnOKClick();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Informe a data de Início do Contrato."));
    // Entering each empty date fills it in.
    d.edtDtInicio->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(d.edtDtInicio->date(), QDate(2024, 5, 10));
    // Each date is filled only when its own box is entered; giving the start a value leaves the
    // end empty.
    EXPECT_EQ(d.edtDtFim->date(), d.edtDtFim->minimumDate());
    QTest::keyClick(d.edtDtInicio, Qt::Key_Return);
    EXPECT_TRUE(d.edtDtFim->hasFocus());
    // Thirty days after 10 May: 21 days reach 31 May and the other 9 reach 9 June. Enter in the
    // start box moves here, and the arrival of the focus fills the date.
    EXPECT_EQ(d.edtDtFim->date(), QDate(2024, 6, 9));
    // A date already there stays when entered again.
    d.edtDtInicio->setDate(QDate(2024, 5, 1));
    d.edtDtInicio->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(d.edtDtInicio->date(), QDate(2024, 5, 1));
    // The identifiers: Enter moves on, Delete and Ctrl keys do nothing, Backspace erases.
    d.edtIdent[0]->setFocus();
    d.edtIdent[0]->setText(QStringLiteral("ABC1234"));
    // With the cursor before the first letter, a Delete that got through would leave "BC1234". In
    // the same way Ctrl+X is tried with all the text selected, where it would empty the box.
    d.edtIdent[0]->setCursorPosition(0);
    QTest::keyClick(d.edtIdent[0], Qt::Key_Delete);
    EXPECT_EQ(d.edtIdent[0]->text(), QStringLiteral("ABC1234"));
    d.edtIdent[0]->selectAll();
    QTest::keyClick(d.edtIdent[0], Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(d.edtIdent[0]->text(), QStringLiteral("ABC1234"));
    // After the seventh and last character, so Backspace takes the 4 and leaves "ABC123", the
    // value looked for in the saved row.
    d.edtIdent[0]->setCursorPosition(7);
    QTest::keyClick(d.edtIdent[0], Qt::Key_Backspace);
    EXPECT_EQ(d.edtIdent[0]->text(), QStringLiteral("ABC123"));
    QTest::keyClick(d.edtIdent[0], Qt::Key_Return);
    EXPECT_TRUE(d.edtIdent[1]->hasFocus());
    d.btnOKClick();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Dados gravados com sucesso."));
    // The start is the one typed by hand, 1 May, while the end is still 9 June: changing the start
    // afterwards does not move an end date already filled.
    EXPECT_EQ(conta("select count(*) from TB_OS_OBJETO_CONTRATO where DT_INICIO = '2024-05-01' and DT_FIM = "
                    "'2024-06-09' and IDENT1 = 'ABC123'"),
              1);
}

TEST_F(CustomerTabsTest, EnterNoObjetoLevaDaDescricaoAoTipoEDoAtivoAoOKComACorDaEdicao)
{
    TObjeto novo;
    novo.descricao = QStringLiteral("Betoneira");
    const int id = GravaObjeto(conexao(), novo);
    TFormCadObjeto objeto(conexao());
    objeto.Tag = 1;
    objeto.idObjeto = id;
    showActive(&objeto);
    ASSERT_TRUE(objeto.edtDescricao->hasFocus());
    // The colour of the box being edited. It has to travel with the focus, so both boxes are
    // compared before and after Enter: one takes it while the other goes back to white.
    const QColor foco = platform::ui::colorFromTColor(13291711);
    EXPECT_EQ(objeto.edtDescricao->palette().color(QPalette::Base), foco);
    EXPECT_EQ(objeto.edtTipo->edit->palette().color(QPalette::Base), QColor(Qt::white));
    QTest::keyClick(objeto.edtDescricao, Qt::Key_Return);
    EXPECT_TRUE(objeto.edtTipo->edit->hasFocus());
    EXPECT_EQ(objeto.edtDescricao->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(objeto.edtTipo->edit->palette().color(QPalette::Base), foco);
    objeto.cbAtivo->setFocus();
    QTest::keyClick(objeto.cbAtivo, Qt::Key_Return);
    EXPECT_TRUE(objeto.btnOK->hasFocus());
}

TEST_F(CustomerTabsTest, OMenuDePesquisaDoClienteDoVinculoTrocaOModoEPesquisaDeNovo)
{
    TFormCadObjetoContrato d(conexao());
    d.Tag = 0;
    d.show();
    QApplication::processEvents();
    ASSERT_TRUE(d.btnPesquisaCliente->isEnabled());
    // Without a mode of the employee: names beginning with the text.
    d.edtCliente->edit->setText(QStringLiteral("ARI"));
    d.edtCliente->Procura();
    EXPECT_EQ(d.edtCliente->lista->count(), 0);
    d.mniPesquisaCliente[2]->trigger();
    EXPECT_TRUE(d.mniPesquisaCliente[2]->isChecked());
    EXPECT_FALSE(d.mniPesquisaCliente[1]->isChecked());
    EXPECT_EQ(d.edtCliente->lista->count(), 1);
    EXPECT_EQ(d.edtCliente->lista->item(0)->text(), QStringLiteral("MARIA"));
    // The choice stays for the next dialog; the employee's default mode is put back at the end.
    TFormCadObjetoContrato outro(conexao());
    EXPECT_EQ(outro.ModoPesquisaCliente(), 2);
    // The mode is kept outside the dialogs: setting it through one is seen at once by the other.
    // It would therefore outlast this test if it were not set back to 1.
    outro.EscolheModoPesquisaCliente(1);
    EXPECT_EQ(d.ModoPesquisaCliente(), 1);
}

// A link already used by an order can be neither changed nor deleted; the grid can only mark it
// inactive, and its row remains in the table.
TEST_F(CustomerTabsTest, UmVinculoUsadoPorUmaOSSoSeInativaPeloQuadro)
{
    const int usado = objetoVinculado(QStringLiteral("Geladeira")).second;
    exec(QStringLiteral("insert into TB_OS (ID_OS, ID_OBJETO_CONTRATO) values (71, %1)").arg(usado));

    TframeObjetosEmContrato frame(conexao());
    int abertos = 0;
    // Counts the dialogs the frame asks to open and closes them as rejected, so 0 proves that
    // Alterar stopped before building on the link.
    frame.executaDialogo = [&](QDialog &) { return ++abertos, int(QDialog::Rejected); };
    frame.idCliente = 1;
    frame.consultarDados();
    ASSERT_EQ(frame.grdObjetos->rowCount(), 1);
    const QString aviso = QStringLiteral("Objeto lançado em DAV-OS não é possível alterar ou excluir!");

    // Alterar stops at the notice: the link dialog never opens.
    frame.btnAlterarClick();
    EXPECT_EQ(hook->texts(), QStringList{aviso});
    EXPECT_EQ(abertos, 0);

    // Excluir offers only to inactivate it; No keeps it as it was.
    hook->clear();
    hook->answers = {platform::AnswerNo};
    frame.btnExcluirClick();
    EXPECT_EQ(hook->texts(),
              (QStringList{aviso, QStringLiteral("O Objeto \"Geladeira\" já possui vínculo com "
                                                 "OS.\r\r\nDeseja inativar esse item?")}));
    EXPECT_EQ(frame.grdObjetos->rowCount(), 1);
    hook->answers = {platform::AnswerYes};
    frame.btnExcluirClick();
    EXPECT_EQ(frame.grdObjetos->rowCount(), 0);
    EXPECT_EQ(le(QStringLiteral("select STATUS from TB_OS_OBJETO_CONTRATO where ID_OBJETO_CONTRATO = %1")
                     .arg(usado)),
              QStringLiteral("I"));
    // The row is still there with STATUS 'I', so the order that refers to it keeps a valid link,
    // while the grid no longer lists it.
    EXPECT_EQ(conta("select count(*) from TB_OS_OBJETO_CONTRATO"), 1);
    // Takes away the order inserted above, which would otherwise go on pointing at the link.
    exec("delete from TB_OS where ID_OS = 71");
}

TEST_F(CustomerTabsTest, OMenuDeModoDePesquisaDaReceitaTrocaABuscaDosProdutos)
{
    // The prescriptions tab is shown when ID_RAMO is 26, and the value has to be in place before
    // the customer form is built and opened.
    exec("update TB_EMITENTE set ID_RAMO = 26");
    exec("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, PRC_VENDA, ID_TIPOITEM, GRADE_SERIE) values (3, "
         "'LENTE POLICARBONATO', 120, 0, 'N')");
    // A product that the pickers can find is spread over three tables: the stock item, its
    // identifier and the product row of that identifier.
    exec("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (3, 3)");
    exec("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR) values (3)");
    TFormCadClientes form(conexao());
    form.Tag = 1;
    form.show();
    QApplication::processEvents();
    form.PageControlClientes->setCurrentIndex(form.PageControlClientes->indexOf(form.TabSheetReceitas));
    QApplication::processEvents();
    TframeReceitas &r = *form.frameReceitas;
    // No module row nor parameter: "Começando com", the only one ticked.
    EXPECT_EQ(r.modoPesquisa, 1);
    EXPECT_TRUE(r.mniModoPesquisa[1]->isChecked());
    EXPECT_FALSE(r.mniModoPesquisa[0]->isChecked());
    EXPECT_FALSE(r.mniModoPesquisa[2]->isChecked());
    auto *botao = r.findChild<QToolButton *>(QStringLiteral("edtLentePesquisa"));
    ASSERT_TRUE(botao);
    EXPECT_FALSE(botao->isEnabled());
    // Answers the question about the first prescription number in place of a user.
    r.perguntaNumeroInicial = [] { return qint64(0); };
    r.btnInserirClick();
    EXPECT_TRUE(botao->isEnabled());
    r.seletores[0].texto->setText(QStringLiteral("lente"));
    r.ProcuraProduto(0);
    EXPECT_EQ(r.seletores[0].resultados.size(), 1u);
    // "Campo inteiro": the same text no longer finds the lens by its beginning.
    r.mniModoPesquisa[0]->trigger();
    EXPECT_EQ(r.modoPesquisa, 0);
    EXPECT_FALSE(r.mniModoPesquisa[1]->isChecked());
    // The text is set again before each search because a search can write the description it found
    // into the box, as the one for code 1 does in the totals test.
    r.seletores[0].texto->setText(QStringLiteral("lente"));
    r.ProcuraProduto(0);
    EXPECT_TRUE(r.seletores[0].resultados.empty());
    // "policarb" lies in the middle of LENTE POLICARBONATO, so neither the whole field nor the
    // beginning would match; only mode 2 finds it.
    r.mniModoPesquisa[2]->trigger();
    r.seletores[0].texto->setText(QStringLiteral("policarb"));
    r.ProcuraProduto(0);
    EXPECT_EQ(r.seletores[0].resultados.size(), 1u);
}

// The keys of the prescription tab: moving in a picker's results shows the description in its box, Enter
// takes it and moves on to its value; Delete empties the price table; Insert in the doctors registers one.
TEST_F(CustomerTabsTest, TeclasDaAbaDeReceitasNosSeletoresTabelaEMedico)
{
    exec("update TB_EMITENTE set ID_RAMO = 26");
    for (const char *sql :
         {"insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, PRC_VENDA, ID_TIPOITEM, GRADE_SERIE) values (4, "
          "'ARMACAO ACETATO', 80, 0, 'N')",
          "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (4, 4)",
          "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR) values (4)",
          "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, PRC_VENDA, ID_TIPOITEM, GRADE_SERIE) values (5, "
          "'ARMACAO METAL', 50, 0, 'N')",
          "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (5, 5)",
          "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR) values (5)",
          "insert into TB_EST_TAB_PRECO (ID_TAB_PRECO, DESCRICAO, STATUS, OPERACAO, ALTERAR, VL_OPERACAO) "
          "values (7, 'ATACADO', 'A', 1, 0, 10)"})
        exec(sql);
    TFormCadClientes form(conexao());
    form.Tag = 1;
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    form.PageControlClientes->setCurrentIndex(form.PageControlClientes->indexOf(form.TabSheetReceitas));
    QApplication::processEvents();
    TframeReceitas &r = *form.frameReceitas;
    int medicos = 0;
    r.executaDialogo = [&medicos](QDialog &) { return ++medicos, int(QDialog::Rejected); };
    // Set before the new prescription is started, so the price table box is open for the Delete
    // check.
    r.bUsarTabelaPreco = true;
    r.btnInserirClick();
    ASSERT_TRUE(r.Editando());

    QLineEdit *armacao = r.seletores[2].texto;
    QListWidget *lista = r.seletores[2].lista;
    armacao->setFocus();
    QTest::keyClicks(armacao, QStringLiteral("armacao"));
    QTest::keyClick(armacao, Qt::Key_Return);
    // Two matches keep the list open with the focus in it, which the key checks need; with several
    // results nothing is taken until the user chooses.
    ASSERT_EQ(lista->count(), 2);
    EXPECT_TRUE(lista->hasFocus());
    QTest::keyClick(lista, Qt::Key_Down);
    EXPECT_EQ(armacao->text(), lista->item(1)->text());
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_FALSE(lista->isVisible());
    EXPECT_TRUE(r.seletores[2].valor->hasFocus());
    // The price tells which frame was taken: 50,00 belongs to ARMACAO METAL, the second entry
    // reached with Down, while the first costs 80.
    EXPECT_EQ(r.seletores[2].valor->text(), QStringLiteral("50,00"));

    ASSERT_TRUE(r.dblTabelaPreco->isEnabled());
    r.dblTabelaPreco->setCurrentIndex(r.dblTabelaPreco->findData(7));
    r.dblTabelaPreco->setFocus();
    QTest::keyClick(r.dblTabelaPreco, Qt::Key_Delete);
    EXPECT_EQ(r.dblTabelaPreco->currentData().toInt(), 0);

    // The supplier registration is another module's window: a plain dialog stands for it here.
    const auto anterior = shared::RegistraFormulario(
        QStringLiteral("TFormCadFornecedores"), [](QWidget *dono) -> QWidget * { return new QDialog(dono); });
    r.dblMedico->setFocus();
    QTest::keyClick(r.dblMedico, Qt::Key_Insert);
    // The previous factory goes back as soon as the key has been handled, since the registry is
    // shared and would hand the plain dialog to later users of that name.
    shared::RegistraFormulario(QStringLiteral("TFormCadFornecedores"), anterior);
    EXPECT_EQ(medicos, 1);

    // Saved, "Imprimir" on the A4 form shows the receipt in the preview window.
    r.edtNumReceita->setText(QStringLiteral("R-77"));
    ASSERT_TRUE(r.GravaReceita(false));
    QString titulo;
    int paginas = 0;
    QTimer relogio;
    // click() on the print button does not return while the preview is open, so the preview has to
    // be read and closed from inside its own event loop. This timer does it, trying every 50 ms
    // until the window is visible, and it stops before reject() so that it acts once.
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<platform::report::ReportPreview *>(w); p && p->isVisible()) {
                relogio.stop();
                paginas = p->pageCount();
                titulo = p->windowTitle();
                p->reject();
                return;
            }
    });
    relogio.start(50);
    ASSERT_TRUE(r.btnImprimir->isEnabled());
    r.btnImprimir->click();
    // Needed if no preview ever showed: the timer would still be running, and paginas stays 0,
    // which fails the check below.
    relogio.stop();
    EXPECT_GE(paginas, 1) << titulo.toStdString();
}

// Takes one prescription from the form to its receipt: totals, saving along with the customer, PDF
// on A4 and roll paper, e-mail and finally a print queue. The later steps work on the row saved by
// the customer's OK button, so their order matters.
TEST_F(CustomerTabsTest, AbaDeReceitasDaOticaCalculaOsTotaisGravaComOClienteEImprimeOComprovante)
{
    exec("update TB_EMITENTE set ID_RAMO = 26");
    exec("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, PRC_VENDA, ID_TIPOITEM, GRADE_SERIE) values (1, "
         "'LENTE CR39', "
         "100, 0, 'N')");
    exec("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (1, 1)");
    exec("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_BARRA) values (1, '7890000000017')");
    exec("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, PRC_VENDA, ID_TIPOITEM, GRADE_SERIE) values (2, "
         "'ARMACAO "
         "METAL', 50, 0, 'N')");
    exec("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (2, 2)");
    exec("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR) values (2)");

    TFormCadClientes form(conexao());
    form.Tag = 1;
    form.show();
    QApplication::processEvents();
    const int aba = form.PageControlClientes->indexOf(form.TabSheetReceitas);
    ASSERT_TRUE(form.PageControlClientes->isTabVisible(aba));
    form.PageControlClientes->setCurrentIndex(aba);
    QApplication::processEvents();
    TframeReceitas &r = *form.frameReceitas;
    int perguntas = 0;
    r.perguntaNumeroInicial = [&] { return ++perguntas, qint64(0); };
    r.btnInserirClick();
    EXPECT_TRUE(r.Editando());
    EXPECT_FALSE(r.btnInserir->isEnabled());
    r.btnGerarNumeroClick();
    EXPECT_EQ(r.edtNumReceita->text(), QStringLiteral("000000"));
    // A number is taken as the item's code: 1 finds LENTE CR39, and the description replaces it in
    // the box without a call to EscolheProduto.
    r.seletores[0].texto->setText(QStringLiteral("1"));
    r.ProcuraProduto(0);
    EXPECT_EQ(r.seletores[0].texto->text(), QStringLiteral("LENTE CR39"));
    // Only a value is given here, with no product chosen: it enters the subtotal but, as the
    // discount shows, not the base of the percentage.
    r.seletores[1].valor->setText(QStringLiteral("30,00"));
    r.seletores[2].texto->setText(QStringLiteral("arm"));
    r.ProcuraProduto(2);
    r.EscolheProduto(2, 0, true);
    // A negative discount is a percentage, turned into an amount when the box is left. The lens
    // and the frame give 100 + 50 = 150, and 10 percent of that is 15,00. The subtotal also has
    // the 30 typed by hand, 180, so the total is 180 - 15 = 165.
    r.edtDesconto->setText(QStringLiteral("-10"));
    r.DescontoExit();
    EXPECT_EQ(r.edtDesconto->text(), QStringLiteral("15,00"));
    EXPECT_EQ(r.lblSubtotal->text(), QStringLiteral("Subtotal R$: 180,00"));
    EXPECT_EQ(r.lblTotal->text(), QStringLiteral("Total R$: 165,00"));
    r.edtOlhos[QStringLiteral("LONG_OD_DNP")]->setText(QStringLiteral("32"));
    r.edtOlhos[QStringLiteral("LONG_OE_DNP")]->setText(QStringLiteral("31,5"));
    // setText does not emit editingFinished, so it is sent by hand to have the sum worked out: 32
    // + 31,5 = 63,5.
    Q_EMIT r.edtOlhos[QStringLiteral("LONG_OE_DNP")]->editingFinished();
    EXPECT_EQ(r.edtOlhos[QStringLiteral("LONG_DP")]->text(), QStringLiteral("63,5"));
    foto(&form, QStringLiteral("TFormCadClientes_Receitas"));

    // The customer's OK saves the prescription being edited as well, with no separate save on the
    // tab. The discount is stored as the amount 15, not as the 10 percent typed.
    form.BitBtnOKClick();
    EXPECT_EQ(
        conta("select count(*) from TB_OTICARECEITA where ID_CLIENTE = 1 and NUM_RECEITA = '000000' and "
              "ID_LENTE = 1 and ID_ARMACAO = 2 and DESCONTO = 15"),
        1);

    const QString pdf =
        QDir(QStringLiteral(TAVIL_SCREENSHOT_DIR)).filePath(QStringLiteral("comprovante_receita.pdf"));
    // A receipt left by an earlier run would pass the size check even if none were written now.
    QFile::remove(pdf);
    ASSERT_TRUE(GeraComprovanteReceitaPDF(
        conexao(),
        r.Atual().idOticaReceita > 0 ? r.Atual().idOticaReceita
                                     : le("select max(ID_OTICARECEITA) from TB_OTICARECEITA").toInt(),
        false, pdf));
    EXPECT_GT(QFile(pdf).size(), 1000);
    {
        // The A4 form lays the items and both eyes out as grids, with the page count in the header.
        QProcess texto;
        texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(texto.waitForFinished(60000));
        // All white space is removed because pdftotext pads the columns of the layout with spaces.
        // The expected texts are therefore written without spaces too.
        const QString conteudo = QString::fromUtf8(texto.readAllStandardOutput())
                                     .remove(QRegularExpression(QStringLiteral("\\s")));
        for (const char *esperado :
             {"FICHADEATENDIMENTO-PEDIDO", "CódigodeBarras", "LENTECR39", "OlhoDireito", "OlhoEsquerdo",
              "%Visão", "Adição", "Página1/1", "180,00", "165,00"})
            EXPECT_TRUE(conteudo.contains(QString::fromUtf8(esperado))) << esperado;
    }
    const QString bobina =
        QDir(QStringLiteral(TAVIL_SCREENSHOT_DIR)).filePath(QStringLiteral("comprovante_receita_bobina.pdf"));
    EXPECT_TRUE(GeraComprovanteReceitaPDF(
        conexao(), le("select max(ID_OTICARECEITA) from TB_OTICARECEITA").toInt(), true, bobina));

    // "E-mail": the receipt's PDF to the customer's contact e-mail by the configured channel, here the
    // desktop's mail client (a recording xdg-email first on PATH); without an e-mail nothing is composed.
    {
        QTemporaryDir pastaCliente;
        QFile script(pastaCliente.filePath(QStringLiteral("xdg-email")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes each argument followed by a bar into the file chamada beside itself,
        // so the order and the limits of the arguments can be checked, even where a value contains
        // spaces or line breaks.
        script.write(
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\"; done > \"$(dirname \"$0\")/chamada\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray pathAnterior = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(pastaCliente.path()) + ":" + pathAnterior);
        // With 'N' here the message goes to the desktop's mail client, which is what the recording
        // script replaces.
        exec("update TB_PARAMETRO set CONTEUDO = 'N' where INFORMACAO = 'SMTP_ENVIO'");
        exec("update TB_CLIENTE set EMAIL_CONT = null where ID_CLIENTE = 1");
        hook->clear();
        r.btnEmailClick();
        EXPECT_EQ(hook->texts(), QStringList{"Cliente sem e-mail cadastrado."});
        exec("update TB_CLIENTE set EMAIL_CONT = 'cliente@otica.com' where ID_CLIENTE = 1");
        ASSERT_TRUE(r.btnEmail->isEnabled());
        QTest::mouseClick(r.btnEmail, Qt::LeftButton);
        // PATH belongs to the whole process, so it is put back as soon as the click is done and
        // before the recorded call is examined.
        qputenv("PATH", pathAnterior);
        QFile chamada(pastaCliente.filePath(QStringLiteral("chamada")));
        ASSERT_TRUE(chamada.open(QIODevice::ReadOnly));
        const QString argumentos = QString::fromUtf8(chamada.readAll());
        EXPECT_TRUE(
            argumentos.startsWith(QStringLiteral("--utf8|--subject|Ficha de Atendimento- Ótica|--body|Este "
                                                 "e-mail é referente a Ficha de Atendimento - Ótica - Número "
                                                 "[000000]\r\nEmitida para:[")))
            << argumentos.toStdString();
        EXPECT_TRUE(argumentos.contains(QStringLiteral("comprovante.pdf|")));
        EXPECT_TRUE(argumentos.endsWith(QStringLiteral("|cliente@otica.com|")));
    }

    // The station's roll printer: the receipt goes to its CUPS queue without a dialog (a private scheduler).
    if (!test::CupsTestServer::isInstalled())
        GTEST_SKIP() << "cupsd or lpadmin is not installed (packages cups-daemon, cups-client)";
    test::CupsTestServer cups;
    ASSERT_TRUE(cups.start() && cups.addRawQueue(QStringLiteral("Bobina_Receitas")))
        << cups.error().toStdString() << cups.logTail().toStdString();
    // Both are set: the variable is what libcups reads for its default server, and cupsSetServer
    // changes the one already in use by the calling thread.
    qputenv("CUPS_SERVER", cups.address().toUtf8());
    cupsSetServer(cups.address().toUtf8().constData());
    const int receita = le("select max(ID_OTICARECEITA) from TB_OTICARECEITA").toInt();
    // An unknown queue must end in an exception and leave no job behind, instead of printing
    // somewhere else.
    EXPECT_THROW(ImprimeComprovanteReceitaBobina(conexao(), receita, QStringLiteral("Nao_Existe"), 0),
                 platform::report::ReportError);
    EXPECT_TRUE(cups.jobs().empty());
    ASSERT_TRUE(ImprimeComprovanteReceitaBobina(conexao(), receita, QStringLiteral("Bobina_Receitas"), 3));
    const auto trabalhos = cups.jobs();
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].queue, QStringLiteral("Bobina_Receitas"));
    EXPECT_EQ(trabalhos[0].title, QStringLiteral("FICHA DE ATENDIMENTO - PEDIDO"));
    const QByteArray documento = cups.document(trabalhos[0].id);
    // A raw queue passes the data on unfiltered, so the spooled document still begins with the PDF
    // mark.
    EXPECT_TRUE(documento.startsWith("%PDF")) << documento.left(40).toStdString();
    // The variable is removed before the null server is set, because null makes libcups go back to
    // its default, which would otherwise be read from the variable again.
    qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

TEST_F(CustomerTabsTest, NovoEAlterarCadastroDoVinculoPedemDireitoCompletoEEscolhemOCliente)
{
    // Any earlier row for this employee and module goes first, so the level inserted next is the
    // only one that counts.
    exec("delete from TB_FUNC_MODULO where ID_FUNCIONARIO = 2 and ID_MODULO = 1");
    exec("insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values (2, 1, '00001000')");
    TFormCadObjetoContrato d(conexao());
    int abertos = 0;
    // The starting values, -1 here and true below, are the opposite of what is expected at the
    // end, so the checks cannot pass if the customer form was never opened.
    int tagAberta = -1;
    bool anteriorHabilitado = true;
    d.executaDialogo = [&](QDialog &dialogo) {
        auto *cadastro = qobject_cast<TFormCadClientes *>(&dialogo);
        if (!cadastro)
            return int(QDialog::Rejected);
        ++abertos;
        tagAberta = cadastro->Tag;
        // The form is shown without running it, so its buttons take the state they have when open
        // and can be read without waiting for a user.
        cadastro->show();
        anteriorHabilitado = cadastro->BitBtnAnterior->isEnabled();
        return int(QDialog::Rejected);
    };
    d.show();
    QApplication::processEvents();
    // The right is checked before anything else: with the first level no form is opened. Once the
    // level allows it, changing a customer still needs one to be chosen, and that has its own
    // message.
    d.AbreCadastroCliente(true);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Usuário sem permissão para acessar essa rotina."));
    EXPECT_EQ(abertos, 0);
    exec("update TB_FUNC_MODULO set NIVEL_1 = '11100000' where ID_FUNCIONARIO = 2 and ID_MODULO = 1");
    d.AbreCadastroCliente(false);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Nenhum cliente informado!"));
    // An outdated name is put in on purpose. After the form closes, even as rejected, the key
    // stays 1 and the name is read again from TB_CLIENTE.
    d.edtCliente->Define(1, QStringLiteral("NOME ANTIGO"));
    d.AbreCadastroCliente(false);
    EXPECT_EQ(abertos, 1);
    EXPECT_EQ(tagAberta, 1);
    EXPECT_FALSE(anteriorHabilitado);
    EXPECT_EQ(d.edtCliente->chave, 1);
    EXPECT_EQ(d.edtCliente->edit->text(), le("select NOME from TB_CLIENTE where ID_CLIENTE = 1").trimmed());
    exec("delete from TB_FUNC_MODULO where ID_FUNCIONARIO = 2 and ID_MODULO = 1");
}

// Opens each of the three tabs for a picture, then checks that the prescriptions tab depends on
// ID_RAMO: present with 26, hidden with 1.
TEST_F(CustomerTabsTest, FormularioDoClienteComSuasAbas)
{
    exec("update TB_EMITENTE set ID_RAMO = 26");
    TFormCadClientes form(conexao());
    form.Tag = 1;
    form.show();
    QApplication::processEvents();
    for (QWidget *aba : {form.TabSheetContatos, form.TabSheetObjetos, form.TabSheetReceitas}) {
        form.PageControlClientes->setCurrentWidget(aba);
        foto(&form, QStringLiteral("TFormCadClientes_") + aba->objectName());
    }
    EXPECT_TRUE(form.FrCliente_contatos1->BitBtnContatoIncluir->isEnabled());
    exec("update TB_EMITENTE set ID_RAMO = 1");
    // A second form is built after the change, so the check covers what a form decides when it
    // opens and asks nothing of the one already on screen.
    TFormCadClientes outro(conexao());
    outro.Tag = 1;
    outro.show();
    QApplication::processEvents();
    EXPECT_FALSE(
        outro.PageControlClientes->isTabVisible(outro.PageControlClientes->indexOf(outro.TabSheetReceitas)));
}

} // namespace
} // namespace tavil::test
