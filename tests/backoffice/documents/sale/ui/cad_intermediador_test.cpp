/*
 * Drives the intermediary registration and the invoice's intermediary dialog through their real
 * widgets against the test database. The fixture prepares the store, a logged-in employee without
 * rights and a message recorder; each test then types, clicks and sends keys, and checks the
 * widgets, the recorded messages and the stored rows. Nested dialogs never run for real: the
 * `executaDialogo` callbacks answer in their place. Recorded messages pile up, so the tests clear
 * the recorder before a step whose messages they compare as a whole.
 */
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "backoffice/documents/sale/rules/intermediador.h"
#include "backoffice/documents/sale/ui/form_nfvenda.h"
#include "backoffice/documents/sale/ui/nfvenda_dialogs.h"
#include "backoffice/documents/sale_form/nfvenda_fixture.h"
#include "backoffice/registrations/customers/ui/customer_form.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/registrations/ui/intermediary_registration.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice::sale;
using namespace tavil::test::nfvenda;
using tavil::shared::Gravar_Intermediador;
using tavil::shared::TFormCadIntermediador;

namespace {

// Compared character by character, so the space before the two carriage returns belongs to the
// expected text.
const QString kRecusaCpf = QStringLiteral(
    "Para vincular um cliente a um Intermediador/Marketplace é necessário que o cliente possua CNPJ "
    "cadastrado. \r\rSelecione um cliente com CNPJ cadastrado ou ajuste o cadastro deste cliente.");

class CadIntermediadorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One application serves every test in the process and is never deleted. QApplication
        // keeps referring to argc and argv, hence the static storage.
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_sale_ui_intermediary";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        PreparaLoja();
        // The name starts with "COMERCIO" like that of customer 2, which makes a search for that
        // word ambiguous in the tests below.
        Cliente(8, QStringLiteral("COMERCIO PAULISTA LTDA"), 3550308, QStringLiteral("11.222.333/0001-81"));
        // With no rows here employee 7 starts without module rights; DaDireitoClientes adds them
        // when a test needs them.
        test::TestDatabase::instance().emptyTables({QStringLiteral("TB_FUNC_MODULO")});
        // The logged-in employee is a global, so the former code is kept for TearDown to put back;
        // otherwise employee 7 would leak into later tests.
        codigoAnterior = shared::CodigoFuncionarioLogado;
        shared::CodigoFuncionarioLogado = 7;
        hook = test::RecordingMessageHook::install();
    }
    void TearDown() override { shared::CodigoFuncionarioLogado = codigoAnterior; }

    platform::db::Connection &conexao() { return test::TestDatabase::instance().connection(); }

    // The registration as the form registry makes it, shown offscreen; dialogs go to `resposta`.
    std::unique_ptr<TFormCadIntermediador> Abre()
    {
        // Both installations come before CriaFormulario, which looks the form up by its class
        // name. The form has no parent, so the returned pointer is its only owner; it is null when
        // the registry gives no form of this class, and callers must assert it.
        InstalaNotaFiscalVenda();
        backoffice::InstalaCadastroClientes();
        std::unique_ptr<TFormCadIntermediador> f(qobject_cast<TFormCadIntermediador *>(
            shared::CriaFormulario(QStringLiteral("TFormCadIntermediador"), nullptr)));
        EXPECT_TRUE(f);
        if (!f)
            return f;
        // `resposta` is read at each call, not copied, so a test may set it after opening the
        // form. While it is empty, each dialog counts as cancelled.
        f->executaDialogo = [this](QDialog &d) { return resposta ? resposta(d) : int(QDialog::Rejected); };
        f->show();
        QApplication::processEvents();
        return f;
    }

    static void Digita(QLineEdit *campo, const QString &texto)
    {
        // QLineEdit's setText does not emit editingFinished, so the signal is sent by hand, as if
        // the user had left the field.
        campo->setText(texto);
        Q_EMIT campo->editingFinished();
    }

    static void Tecla(QWidget *w, int tecla)
    {
        // Delivered directly and synchronously to the widget, whether or not it has the focus; the
        // result can be checked on the next line.
        QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    static void Foto(QWidget &w, const QString &nome)
    {
        w.show();
        QApplication::processEvents();
        // Saving an image does not create missing folders. TAVIL_SCREENSHOT_DIR has to be a string
        // literal, since it is joined to the file name pattern at compile time.
        QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
        EXPECT_TRUE(w.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/%1.png").arg(nome)));
    }

    static QStringList Linhas()
    {
        // Reads the table itself rather than the form's dataset, so it proves what was saved. Each
        // row becomes one text such as "8:loja-paulista", in order of ID_INTERMED.
        QStringList l;
        platform::db::Query q(test::TestDatabase::instance().connection(),
                              QStringLiteral("select ID_CLIENTE || ':' || IDENT_USUARIO from "
                                             "TB_INTERMED_MKTPLACE order by ID_INTERMED"));
        for (q.open(); !q.eof(); q.next())
            l << q.field(0).asString();
        return l;
    }

    void DaDireitoClientes()
    {
        // Employee 7 is the one SetUp logs in; the two numbers must stay the same for the right to
        // take effect.
        Executa(conexao(), QStringLiteral("insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) "
                                          "values (7, 1, '11100000')"));
    }

    std::function<int(QDialog &)> resposta;
    std::shared_ptr<test::RecordingMessageHook> hook;
    qint16 codigoAnterior = 0;
};

} // namespace

// The steps form one story and depend on their order: the registration saved midway is the
// duplicate of the next step and the row changed in the last.
TEST_F(CadIntermediadorTest, RegisteringAnIntermediary)
{
    auto f = Abre();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Intermediador/Marketplace"));
    EXPECT_EQ(f->DBGridCadastro->columnTitle(0), QStringLiteral("Cliente Intermediador da Transação"));
    EXPECT_EQ(f->DBGridCadastro->columnTitle(1),
              QStringLiteral("Nome do usuário ou identificação do perfil"));
    EXPECT_TRUE(f->cdsCadastro.isEmpty());

    // a customer with a CPF is refused
    f->BitBtnIncluirClick();
    ASSERT_TRUE(f->Editando());
    EXPECT_FALSE(f->btnClienteAlterar->isEnabled());
    // The customer's code is typed here; further down the same field accepts the start of a name
    // and a CNPJ.
    Digita(f->edtCliente, QStringLiteral("1"));
    EXPECT_EQ(f->edtCliente->text(), QStringLiteral("MARIA DA SILVA"));
    EXPECT_TRUE(f->btnClienteAlterar->isEnabled());
    f->edtUsuario->setText(QStringLiteral("perfil-maria"));
    f->BitBtnOKFichaClick();
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries()[0].text, kRecusaCpf);
    EXPECT_EQ(hook->entries()[0].kind, platform::MessageKind::Warning);
    // A refusal leaves the record open for editing, so the next step can go on with the same form.
    EXPECT_TRUE(f->Editando());

    // two companies start with "COMERCIO": the drop-down opens and nothing is chosen yet
    hook->clear();
    Digita(f->edtCliente, QStringLiteral("comercio"));
    EXPECT_TRUE(f->DBGridClientes->isVisible());
    EXPECT_EQ(f->cdsClientes.recordCount(), 2);
    // An ambiguous search also drops the customer chosen before. OK is therefore refused for lack
    // of a customer, not because of the earlier CPF.
    EXPECT_FALSE(f->btnClienteAlterar->isEnabled());
    Foto(*f, QStringLiteral("TFormCadIntermediador_ficha"));
    f->BitBtnOKFichaClick();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Informe o Cliente Intermediador da Transação.")});
    // Esc only hides; Enter takes the current row
    Tecla(f->DBGridClientes, Qt::Key_Escape);
    EXPECT_FALSE(f->DBGridClientes->isVisible());
    // Hiding the list did not empty its dataset, so it can be shown again without a new search.
    f->DBGridClientes->show();
    // Enter takes whichever row is current, so the row of customer 8 is made current first.
    ASSERT_TRUE(f->cdsClientes.locate(QStringLiteral("ID_CLIENTE"), 8));
    Tecla(f->DBGridClientes, Qt::Key_Return);
    EXPECT_FALSE(f->DBGridClientes->isVisible());
    EXPECT_EQ(f->edtCliente->text(), QStringLiteral("COMERCIO PAULISTA LTDA"));
    EXPECT_TRUE(f->btnClienteAlterar->isEnabled());

    // the seller's identification: 2 to 60 characters
    hook->clear();
    // Three characters as typed but one without the surrounding spaces: the refusal shows that the
    // minimum of 2 applies to the trimmed text.
    f->edtUsuario->setText(QStringLiteral(" x "));
    f->BitBtnOKFichaClick();
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral(
                  "Informe o nome do usuário ou identificação do perfil do vendedor no site do "
                  "intermediador entre 2 e 60 caracteres.")});
    // The upper limit is kept by the editor itself, which cuts longer text.
    EXPECT_EQ(f->edtUsuario->maxLength(), 60);
    f->edtUsuario->setText(QStringLiteral("loja-paulista"));
    hook->clear();
    f->BitBtnOKFichaClick();
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(u'|').toStdString();
    EXPECT_FALSE(f->Editando());
    EXPECT_EQ(Linhas(), QStringList{QStringLiteral("8:loja-paulista")});
    ASSERT_EQ(f->cdsCadastro.recordCount(), 1);
    EXPECT_EQ(f->cdsCadastro.fieldByName(QStringLiteral("NOME")).asString(),
              QStringLiteral("COMERCIO PAULISTA LTDA"));
    EXPECT_TRUE(f->BitBtnIncluir->isEnabled());

    // the same customer cannot be registered twice
    f->BitBtnIncluirClick();
    // Digits alone find the customer stored as 11.222.333/0001-81, so the search does not depend
    // on punctuation.
    Digita(f->edtCliente, QStringLiteral("11222333000181"));
    EXPECT_EQ(f->edtCliente->text(), QStringLiteral("COMERCIO PAULISTA LTDA"));
    f->edtUsuario->setText(QStringLiteral("outro-perfil"));
    f->BitBtnOKFichaClick();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Intermediador/Marketplace já cadastrado.")});
    // The refused record is still being edited; cancelling leaves that state before the existing
    // row is opened.
    f->BitBtnCancelarFichaClick();

    // changing a registration, its own customer kept
    hook->clear();
    f->DBGridCadastroDblClick();
    ASSERT_TRUE(f->Editando());
    EXPECT_EQ(f->edtCliente->text(), QStringLiteral("COMERCIO PAULISTA LTDA"));
    EXPECT_EQ(f->edtUsuario->text(), QStringLiteral("loja-paulista"));
    EXPECT_TRUE(f->btnClienteAlterar->isEnabled());
    f->edtUsuario->setText(QStringLiteral("loja-paulista-oficial"));
    f->BitBtnOKFichaClick();
    // The duplicate check has to leave out the record being changed, or keeping customer 8 would
    // be refused as already registered.
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(u'|').toStdString();
    // Still a single row: the change updated the registration instead of adding a second one.
    EXPECT_EQ(Linhas(), QStringList{QStringLiteral("8:loja-paulista-oficial")});
    Foto(*f, QStringLiteral("TFormCadIntermediador"));
}

TEST_F(CadIntermediadorTest, UsedIntermediaryIsNotDeleted)
{
    // With 0 as the second argument a new registration is made, and the number returned is the
    // ID_INTERMED that invoices refer to.
    const int usado = Gravar_Intermediador(conexao(), 0, 2, QStringLiteral("loja-mineira"));
    Gravar_Intermediador(conexao(), 0, 8, QStringLiteral("loja-paulista"));
    NotaGravada();
    // Ties invoice 50 to the first intermediary. This must happen after the invoice is recorded,
    // since an update that matches no row would leave the intermediary free to be deleted.
    Executa(conexao(),
            QStringLiteral("update TB_NFVENDA set IND_INTERMED = '1', ID_INTERMED = ? where "
                           "ID_NFVENDA = 50"),
            {usado});
    auto f = Abre();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->cdsCadastro.recordCount(), 2);
    ASSERT_TRUE(f->cdsCadastro.locate(QStringLiteral("CODIGO"), usado));
    f->BitBtnExcluirClick();
    ASSERT_EQ(hook->texts().size(), 1);
    // The message has to name where the intermediary is used, here the outgoing invoice.
    EXPECT_TRUE(hook->texts()[0].contains(QStringLiteral("NF saída"))) << hook->texts()[0].toStdString();
    EXPECT_EQ(f->cdsCadastro.recordCount(), 2);
    // the other one goes, after the question
    hook->clear();
    ASSERT_TRUE(f->cdsCadastro.locate(QStringLiteral("ID_CLIENTE"), 8));
    f->BitBtnExcluirClick();
    EXPECT_EQ(Linhas(), QStringList{QStringLiteral("2:loja-mineira")});
    EXPECT_EQ(f->cdsCadastro.recordCount(), 1);
}

TEST_F(CadIntermediadorTest, CustomerButtonsFollowTheRights)
{
    auto f = Abre();
    ASSERT_TRUE(f);
    int abertos = 0;
    // Stands in for the customer registration and writes straight to the database, so the form can
    // show the new names only by reading the customer again. It refers to the local counter and
    // must not be called after the test body ends.
    resposta = [&abertos](QDialog &d) {
        auto *cadastro = dynamic_cast<backoffice::TFormCadClientes *>(&d);
        if (!cadastro)
            return int(QDialog::Rejected);
        ++abertos;
        // Tag separates the two uses: 0 for a new customer, 2 for the change made here. The two
        // branches also return different results, 2 after a change and 1 after a new registration.
        if (cadastro->Tag != 0) { // the customer opened for change gets a new name
            EXPECT_EQ(cadastro->Tag, 2);
            EXPECT_FALSE(cadastro->BitBtnAnterior->isEnabled());
            EXPECT_FALSE(cadastro->BitBtnProximo->isEnabled());
            Executa(
                test::TestDatabase::instance().connection(),
                QStringLiteral("update TB_CLIENTE set NOME = 'COMERCIO MINEIRO S.A.' where ID_CLIENTE = 2"));
            return 2;
        }
        // a new company registered
        Cliente(9, QStringLiteral("LOJA NOVA LTDA"), 3550308, QStringLiteral("33.444.555/0001-81"));
        // Inserting the row does not tell the caller which customer is new; its code is handed
        // over through these members.
        cadastro->icliente = 9;
        cadastro->CDSCLIENTE.id = 9;
        return 1;
    };
    f->BitBtnIncluirClick();
    Digita(f->edtCliente, QStringLiteral("2"));
    ASSERT_TRUE(f->btnClienteAlterar->isEnabled());
    // without "11100000" in the customers' module
    f->BitBtnNovoClienteClick();
    // Neither click opens the registration, and together they leave exactly one message.
    f->btnClienteAlterarClick();
    EXPECT_EQ(abertos, 0);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Usuário sem permissão para acessar essa rotina.")});

    // The right is granted while the form is already open and the next click succeeds, so it is
    // checked at the click and not when the form opens.
    DaDireitoClientes();
    hook->clear();
    f->btnClienteAlterarClick();
    EXPECT_EQ(abertos, 1);
    EXPECT_EQ(f->edtCliente->text(), QStringLiteral("COMERCIO MINEIRO S.A."));
    f->BitBtnNovoClienteClick();
    EXPECT_EQ(abertos, 2);
    EXPECT_EQ(f->edtCliente->text(), QStringLiteral("LOJA NOVA LTDA"));
    f->edtUsuario->setText(QStringLiteral("loja-nova"));
    f->BitBtnOKFichaClick();
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(u'|').toStdString();
    // Customer 9 replaced customer 2 in the open record, so only the newly registered one is
    // saved.
    EXPECT_EQ(Linhas(), QStringList{QStringLiteral("9:loja-nova")});
}

TEST_F(CadIntermediadorTest, InvoiceDialog)
{
    InstalaNotaFiscalVenda();
    const int paulista = Gravar_Intermediador(conexao(), 0, 8, QStringLiteral("loja-paulista"));
    const int mineiro = Gravar_Intermediador(conexao(), 0, 2, QStringLiteral("loja-mineira"));
    // Built directly rather than through Abre, so it needs its own `executaDialogo`; without one,
    // `resposta` would play no part here.
    TFormNFeIntermediador d(conexao());
    int cadastros = 0;
    d.executaDialogo = [&cadastros](QDialog &janela) {
        if (dynamic_cast<TFormCadIntermediador *>(&janela))
            ++cadastros;
        return int(QDialog::Rejected);
    };
    // These two members carry the choice in and out: they are set before FormShow, which fills the
    // widgets from them, and btngravarClick writes the new choice back.
    d.FInd_Intermed = QStringLiteral("1");
    d.FID_Intermed = paulista;
    d.FormShow();
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.cbxInd_Intermed->currentIndex(), 1);
    EXPECT_TRUE(d.grpIntermediador->isEnabled());
    EXPECT_EQ(d.edtCliente->text(), QStringLiteral("COMERCIO PAULISTA LTDA"));
    EXPECT_EQ(d.edtUsuario->text(), QStringLiteral("loja-paulista"));

    // "Novo/Alterar cadastro" opens the registration
    d.btnCadastro->click();
    EXPECT_EQ(cadastros, 1);

    // two registered intermediaries start with "COMERCIO": the drop-down, then a choice
    Digita(d.edtCliente, QStringLiteral("comercio"));
    EXPECT_TRUE(d.DBGridClientes->isVisible());
    // The previous intermediary's identification is cleared as soon as the search is ambiguous, so
    // it cannot be saved beside another customer.
    EXPECT_TRUE(d.edtUsuario->text().isEmpty());
    Foto(d, QStringLiteral("TFormNFeIntermediador_lista"));
    d.btngravarClick();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Informe o Intermediador da Transação.")});
    // The result is still 0, the value a QDialog starts with: the refusal did not accept the
    // dialog.
    EXPECT_EQ(d.result(), 0);
    ASSERT_TRUE(d.cdsIntermediador.locate(QStringLiteral("ID_INTERMED"), mineiro));
    Tecla(d.DBGridClientes, Qt::Key_Return);
    EXPECT_EQ(d.edtCliente->text(), QStringLiteral("COMERCIO MINEIRO LTDA"));
    EXPECT_EQ(d.edtUsuario->text(), QStringLiteral("loja-mineira"));
    d.btngravarClick();
    EXPECT_EQ(d.FInd_Intermed, QStringLiteral("1"));
    EXPECT_EQ(d.FID_Intermed, mineiro);

    // index 0 clears and stores "0" and 0
    TFormNFeIntermediador e(conexao());
    // Starting from a stored choice shows that the values are really cleared. It also makes the
    // move to index 0 a change, without which QComboBox would not emit currentIndexChanged.
    e.FInd_Intermed = QStringLiteral("1");
    e.FID_Intermed = mineiro;
    e.FormShow();
    e.cbxInd_Intermed->setCurrentIndex(0);
    EXPECT_FALSE(e.grpIntermediador->isEnabled());
    EXPECT_TRUE(e.edtCliente->text().isEmpty());
    e.btngravarClick();
    EXPECT_EQ(e.FInd_Intermed, QStringLiteral("0"));
    EXPECT_EQ(e.FID_Intermed, 0);
}
