// The closing's customer dialog with the back office's registration form installed, as TavilCfe installs
// it: "Novo cadastro" brings the customer saved back chosen, "Alterar cadastro" keeps the chosen customer
// with its new name; both work on a connection of the database user SUPERVISOR, whose password is the
// PASSWORDS value of tavil.ini; without the customers' rights they are refused.
#include "customers_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "../closing_fixture.h"
#include "backoffice/registrations/customers/ui/customer_form.h"
#include "forms_test_support.h"
#include "platform/core/field_type.h"
#include "platform/core/scramble.h"
#include "platform/db/connection.h"
#include "pos/nfce/nfce_gravacao.h"
#include "pos/sale/closing/ui/customer_dialog.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/ui/form_connection.h"

namespace {

using tavil::backoffice::TFormCadClientes;
using tavil::pos::fechamento::TContextoCliente;
using tavil::pos::fechamento::TFormFechamentoCliente;

// Opens the customer dialog over a sale of 10,00 and stands in for the user in the registration
// form that the dialog launches. `executaModal` notes how the form was opened, lets `preenche`
// fill it in and presses OK, so the tests can check the form, the customer's row and the dialog's
// choice.
class CadastroNoFechamento : public tavil::test::CustomersTest
{
protected:
    void SetUp() override
    {
        tavil::test::formsApp();
        CustomersTest::SetUp();
        // A static local is initialised once per process, so the form is installed a single time
        // however many tests run. The comma operator discards the call's result and gives the
        // variable its value.
        static const bool instalado = (tavil::backoffice::InstalaCadastroClientes(), true);
        (void)instalado;
        // The installation's SUPERVISOR works on the database with the administrator role.
        exec("grant RDB$ADMIN to SUPERVISOR", true);
        // Cleared first so that the row below is the only one for employee 2, the one `contexto`
        // works as. The last test narrows that same row to see the refusal.
        exec("delete from TB_FUNC_MODULO where ID_FUNCIONARIO = 2");
        exec("insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values (2, 1, '11110000')");
        exec("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, ID_TIPO, ID_PAIS) values (500, 'CLIENTE QUINHENTOS', 'A', 0, 1058)");
        const QString ini = pasta.filePath(QStringLiteral("tavil.ini"));
        // Names the database of the test's own connection, so what the form saves through its
        // separate connection lands where the tests look for it.
        tavil::shared::GravaValorIni(ini, QStringLiteral("FB"), QStringLiteral("DATABASE"), tavil::platform::ftString,
                                     conexao().params().database);
        // Stored scrambled; the tests expect the form's connection to carry the plain text again.
        tavil::shared::GravaValorIni(ini, QStringLiteral("FB"), QStringLiteral("PASSWORDS"),
                                     tavil::platform::ftString, tavil::platform::EmbaralhaTexto(QStringLiteral("segredo")));
        contexto.arquivoIni = pasta.filePath(QStringLiteral("tavilcfe.ini"));
        contexto.pastaIni = pasta.path() + QLatin1Char('/');
        contexto.ufEmitente = QStringLiteral("SP");
        contexto.idFuncionario = 2;
    }

    std::unique_ptr<TFormFechamentoCliente> abre()
    {
        // The dialog works on this sale's recording, so the sale is kept in a member to outlive
        // it. Calling `abre()` again replaces the sale, so an earlier dialog must be gone by then.
        venda = std::make_unique<fechamento_teste::Fechamento>(fechamento_teste::C(10));
        auto d = std::make_unique<TFormFechamentoCliente>(*venda->gravacao, contexto);
        // Runs in place of the modal loop. `preenche` is looked up when the form opens, which is
        // why the tests may assign it after `abre()`.
        d->executaModal = [this](QDialog &janela) {
            auto *form = dynamic_cast<TFormCadClientes *>(&janela);
            // Any other dialog is cancelled and not counted in `abertos`.
            if (!form)
                return int(QDialog::Rejected);
            ++abertos;
            const tavil::platform::db::Connection &c = tavil::shared::ConexaoFormularios(form);
            // Copied while the form is open, since the connection is reached through the form and
            // the checks come after it has closed.
            usuario = c.params().user;
            senha = c.params().password;
            // Both conditions matter: the connection must be open, and it must be another object
            // than the test's own.
            supervisorAberta = c.isConnected() && &c != &conexao();
            // Set before the form is shown, so notices raised while filling or saving are kept in
            // `interacao` and can be printed when a check fails.
            form->interacao = &interacao;
            form->show();
            tag = form->Tag;
            preenche(*form);
            // The click is handled at once, so `result()` below already says whether the form
            // accepted the data, and the dialog receives that answer.
            form->BitBtnOK->click();
            form->hide();
            return form->result();
        };
        d->show();
        return d;
    }

    // A person with a CPF and an address in São Paulo.
    static void pessoa(TFormCadClientes &f, const QString &nome)
    {
        f.EditCNPJ->setText(QStringLiteral("52998224725"));
        // Setting the text from code does not move the focus, so the field's exit step is called
        // by hand.
        f.EditCNPJExit();
        f.KvDBEditNOMEPF->setText(nome);
        f.KvDBEditLogradouro->setText(QStringLiteral("Paulista"));
        f.KvDBEditCEP->setText(QStringLiteral("01310-100"));
        f.ComboBoxUF->setCurrentIndex(f.ComboBoxUF->findText(QStringLiteral("SP")));
        // `setCurrentIndex` does not emit `activated`, which Qt keeps for a choice made by the
        // user. It is emitted here so the form reacts to the state before the city is looked up.
        Q_EMIT f.ComboBoxUF->activated(f.ComboBoxUF->currentIndex());
        f.dblCIDADE_SIS->setCurrentIndex(f.dblCIDADE_SIS->findText(QStringLiteral("São Paulo")));
        Q_EMIT f.dblCIDADE_SIS->activated(f.dblCIDADE_SIS->currentIndex());
    }

    QTemporaryDir pasta;
    TContextoCliente contexto;
    std::unique_ptr<fechamento_teste::Fechamento> venda;
    // Does nothing by default, so OK is pressed on the form just as it opened.
    std::function<void(TFormCadClientes &)> preenche = [](TFormCadClientes &) {};
    // -1 means that no form was opened: 0 is the value for a new customer, and any other is the
    // customer being altered.
    int abertos = 0, tag = -1;
    QString usuario, senha;
    bool supervisorAberta = false;
};

TEST_F(CadastroNoFechamento, ANewCustomerComesBackChosen)
{
    auto d = abre();
    EXPECT_TRUE(d->BitBtnNovoCliente->isEnabled());
    // Nobody has been chosen yet, so there is no customer to alter; the button is checked again
    // after the registration, when there is one.
    EXPECT_FALSE(d->btnClienteAlterar->isEnabled());
    preenche = [](TFormCadClientes &f) { pessoa(f, QStringLiteral("CLIENTE NOVO DO CAIXA")); };
    QTest::mouseClick(d->BitBtnNovoCliente, Qt::LeftButton);
    EXPECT_EQ(abertos, 1);
    EXPECT_EQ(tag, 0);
    EXPECT_EQ(usuario, QStringLiteral("SUPERVISOR"));
    EXPECT_EQ(senha, QStringLiteral("segredo"));
    EXPECT_TRUE(supervisorAberta);
    // The id is given on saving, so it is found by name; anything above 0 shows that the row
    // exists, and the later checks compare with it.
    const int id = conta(QStringLiteral("select ID_CLIENTE from TB_CLIENTE where NOME = 'CLIENTE NOVO DO CAIXA'"));
    ASSERT_GT(id, 0) << hook->texts().join(QStringLiteral(" | ")).toStdString()
                     << interacao.avisos.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(d->EditNomeCliente->text(), QStringLiteral("CLIENTE NOVO DO CAIXA"));
    EXPECT_EQ(d->lbCliente->text(), QStringLiteral("%1 - CLIENTE NOVO DO CAIXA").arg(id));
    EXPECT_EQ(d->EditCPFCNPJ->text(), QString::fromLatin1(kCpf));
    EXPECT_TRUE(d->btnClienteAlterar->isEnabled());
    // F3 confirms the dialog; after that the chosen customer is read from the sale itself and not
    // just from the labels.
    QTest::keyClick(d->EditCPFCNPJ, Qt::Key_F3);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(venda->gravacao->cdsCliente.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger(), id);
}

TEST_F(CadastroNoFechamento, AlteringKeepsTheChoiceWithTheNewName)
{
    auto d = abre();
    // A number typed in the name field finds the customer by id, here the one inserted in SetUp.
    d->EditNomeCliente->setText(QStringLiteral("500"));
    d->Pesquisa();
    ASSERT_EQ(d->lbCliente->text(), QStringLiteral("500 - CLIENTE QUINHENTOS"));
    ASSERT_TRUE(d->btnClienteAlterar->isEnabled());
    preenche = [](TFormCadClientes &f) { pessoa(f, QStringLiteral("CLIENTE QUINHENTOS E UM")); };
    QTest::mouseClick(d->btnClienteAlterar, Qt::LeftButton);
    EXPECT_EQ(abertos, 1);
    // The form received the chosen customer's id, so it alters that row instead of adding another.
    EXPECT_EQ(tag, 500);
    EXPECT_EQ(le(QStringLiteral("select NOME from TB_CLIENTE where ID_CLIENTE = 500")),
              QStringLiteral("CLIENTE QUINHENTOS E UM"))
        << hook->texts().join(QStringLiteral(" | ")).toStdString()
        << interacao.avisos.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(d->EditNomeCliente->text(), QStringLiteral("CLIENTE QUINHENTOS E UM"));
    EXPECT_EQ(d->lbCliente->text(), QStringLiteral("500 - CLIENTE QUINHENTOS E UM"));
    QTest::keyClick(d->EditCPFCNPJ, Qt::Key_F3);
    // The name has changed but the sale still points to the same customer.
    EXPECT_EQ(venda->gravacao->cdsCliente.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger(), 500);
}

TEST_F(CadastroNoFechamento, WithoutTheCustomersRightsTheFormDoesNotOpen)
{
    // Narrowed before the dialog is created, so the rights are already reduced whenever they are
    // read.
    exec("update TB_FUNC_MODULO set NIVEL_1 = '10000000' where ID_FUNCIONARIO = 2");
    auto d = abre();
    QTest::mouseClick(d->BitBtnNovoCliente, Qt::LeftButton);
    EXPECT_EQ(abertos, 0);
    // `value(0)` gives an empty text when no message was shown, so the check then fails instead of
    // reading past the end of the list.
    EXPECT_EQ(hook->texts().value(0), QStringLiteral("Usuário sem permissão para acessar essa rotina."));
}

} // namespace
