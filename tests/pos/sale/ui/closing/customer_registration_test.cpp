// The closing's dialogs with the back office's customer forms installed, as TavilCfe installs them:
// "Novo cadastro" brings the customer saved back chosen, "Alterar cadastro" keeps the chosen customer
// with its new name; both work on a connection of the database user SUPERVISOR, whose password is the
// PASSWORDS value of tavil.ini; without the customers' rights they are refused. The instalments' limit
// shared by the companies opens the per-company limit form with the purchase and the customer.
#include "customers_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "../../closing/closing_fixture.h"
#include "backoffice/registrations/customers/ui/customer_dialogs.h"
#include "backoffice/registrations/customers/ui/customer_form.h"
#include "forms_test_support.h"
#include "platform/core/field_type.h"
#include "platform/core/scramble.h"
#include "platform/db/connection.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/ui/closing/customer_dialog.h"
#include "pos/sale/ui/closing/instalment_dialog.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/ui/form_connection.h"
#include "standins/https_standin.h"

namespace {

using tavil::backoffice::TFormCadClientes;
using tavil::pos::fechamento::TContextoCliente;
using tavil::pos::fechamento::TFormFechamentoCliente;

// Each test opens the customer dialog through abre(), sets preenche to decide what the
// registration form receives, and clicks a button of the dialog. The hook installed in abre() then
// copies what it saw of the form into abertos, tag, usuario, senha and supervisorAberta, because
// the form itself is not at hand once the click has returned.
class CadastroNoFechamento : public tavil::test::CustomersTest
{
protected:
    void SetUp() override
    {
        tavil::test::formsApp();
        CustomersTest::SetUp();
        // A function-local static runs the installation once per process, however many tests of
        // this class are set up.
        static const bool instalado = (tavil::backoffice::InstalaCadastroClientes(), true);
        (void)instalado;
        // The installation's SUPERVISOR works on the database with the administrator role.
        exec("grant RDB$ADMIN to SUPERVISOR", true);
        // Employee 2 is the one the context names below, so any earlier rights are removed before
        // the row that these tests rely on goes in.
        exec("delete from TB_FUNC_MODULO where ID_FUNCIONARIO = 2");
        exec("insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values (2, 1, '11110000')");
        exec("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, ID_TIPO, ID_PAIS) values (500, 'CLIENTE QUINHENTOS', 'A', 0, 1058)");
        const QString ini = pasta.filePath(QStringLiteral("tavil.ini"));
        tavil::shared::GravaValorIni(ini, QStringLiteral("FB"), QStringLiteral("DATABASE"), tavil::platform::ftString,
                                     conexao().params().database);
        // The password is stored scrambled, while the tests expect the plain text back from the
        // connection's parameters; that shows it was read from this file and unscrambled on the
        // way.
        tavil::shared::GravaValorIni(ini, QStringLiteral("FB"), QStringLiteral("PASSWORDS"),
                                     tavil::platform::ftString, tavil::platform::EmbaralhaTexto(QStringLiteral("segredo")));
        contexto.arquivoIni = pasta.filePath(QStringLiteral("tavilcfe.ini"));
        // The folder is handed over with its trailing slash, and it is the one where tavil.ini was
        // just written.
        contexto.pastaIni = pasta.path() + QLatin1Char('/');
        contexto.ufEmitente = QStringLiteral("SP");
        contexto.idFuncionario = 2;
    }

    std::unique_ptr<TFormFechamentoCliente> abre()
    {
        // The fixture owns the sale and the dialog works on its recording object, so the sale must
        // outlive the dialog. A second call here replaces the sale, so a dialog from an earlier
        // call must be gone by then.
        venda = std::make_unique<fechamento_teste::Fechamento>(fechamento_teste::C(10));
        auto d = std::make_unique<TFormFechamentoCliente>(*venda->gravacao, contexto);
        // This stands in for the modal loop: the form is shown, filled and confirmed inside the
        // call, so a click on the dialog's button returns only when the whole registration is
        // over.
        d->executaModal = [this](QDialog &janela) {
            // Any other dialog is answered as cancelled and not counted, so abertos stays 0 unless
            // the customer form itself was requested.
            auto *form = dynamic_cast<TFormCadClientes *>(&janela);
            if (!form)
                return int(QDialog::Rejected);
            ++abertos;
            const tavil::platform::db::Connection &c = tavil::shared::ConexaoFormularios(form);
            usuario = c.params().user;
            senha = c.params().password;
            // Comparing addresses proves that the form has a connection of its own instead of
            // borrowing the test's. It is checked here, while the form is still open.
            supervisorAberta = c.isConnected() && &c != &conexao();
            form->interacao = &interacao;
            form->show();
            tag = form->Tag;
            preenche(*form);
            // The click goes through the form's own validation and saving; the result it leaves is
            // handed back just as a modal run would return it.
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
        // Setting the text in code does not make the field lose focus, so the exit handler is
        // called by hand.
        f.EditCNPJExit();
        f.KvDBEditNOMEPF->setText(nome);
        f.KvDBEditLogradouro->setText(QStringLiteral("Paulista"));
        f.KvDBEditCEP->setText(QStringLiteral("01310-100"));
        f.ComboBoxUF->setCurrentIndex(f.ComboBoxUF->findText(QStringLiteral("SP")));
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so it is emitted here. The state is activated before the city is looked up in its own
        // list.
        Q_EMIT f.ComboBoxUF->activated(f.ComboBoxUF->currentIndex());
        f.dblCIDADE_SIS->setCurrentIndex(f.dblCIDADE_SIS->findText(QStringLiteral("São Paulo")));
        Q_EMIT f.dblCIDADE_SIS->activated(f.dblCIDADE_SIS->currentIndex());
    }

    QTemporaryDir pasta;
    TContextoCliente contexto;
    std::unique_ptr<fechamento_teste::Fechamento> venda;
    // By default nothing is typed, and OK is clicked on the form as it opened.
    std::function<void(TFormCadClientes &)> preenche = [](TFormCadClientes &) {};
    // The tag starts at -1 because 0 is a real value: it is what the form carries for a new
    // customer.
    int abertos = 0, tag = -1;
    QString usuario, senha;
    bool supervisorAberta = false;
};

TEST_F(CadastroNoFechamento, ANewCustomerComesBackChosen)
{
    auto d = abre();
    EXPECT_TRUE(d->BitBtnNovoCliente->isEnabled());
    EXPECT_FALSE(d->btnClienteAlterar->isEnabled());
    // Setting this after abre() still works, since the hook reads the member at the moment the
    // form opens.
    preenche = [](TFormCadClientes &f) { pessoa(f, QStringLiteral("CLIENTE NOVO DO CAIXA")); };
    QTest::mouseClick(d->BitBtnNovoCliente, Qt::LeftButton);
    EXPECT_EQ(abertos, 1);
    EXPECT_EQ(tag, 0);
    EXPECT_EQ(usuario, QStringLiteral("SUPERVISOR"));
    EXPECT_EQ(senha, QStringLiteral("segredo"));
    EXPECT_TRUE(supervisorAberta);
    // The database gives the new customer its number, so it is looked up by name and then compared
    // with what the dialog shows.
    const int id = conta(QStringLiteral("select ID_CLIENTE from TB_CLIENTE where NOME = 'CLIENTE NOVO DO CAIXA'"));
    ASSERT_GT(id, 0) << hook->texts().join(QStringLiteral(" | ")).toStdString()
                     << interacao.avisos.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(d->EditNomeCliente->text(), QStringLiteral("CLIENTE NOVO DO CAIXA"));
    EXPECT_EQ(d->lbCliente->text(), QStringLiteral("%1 - CLIENTE NOVO DO CAIXA").arg(id));
    EXPECT_EQ(d->EditCPFCNPJ->text(), QString::fromLatin1(kCpf));
    EXPECT_TRUE(d->btnClienteAlterar->isEnabled());
    // F3 confirms the closing dialog, and only after that is the number checked in the open sale.
    QTest::keyClick(d->EditCPFCNPJ, Qt::Key_F3);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(venda->gravacao->Aberta.cliente.idCliente, id);
}

TEST_F(CadastroNoFechamento, AlteringKeepsTheChoiceWithTheNewName)
{
    auto d = abre();
    // The number typed in the name field finds the customer by its code. The search is called
    // directly, without a key press.
    d->EditNomeCliente->setText(QStringLiteral("500"));
    d->Pesquisa();
    ASSERT_EQ(d->lbCliente->text(), QStringLiteral("500 - CLIENTE QUINHENTOS"));
    ASSERT_TRUE(d->btnClienteAlterar->isEnabled());
    preenche = [](TFormCadClientes &f) { pessoa(f, QStringLiteral("CLIENTE QUINHENTOS E UM")); };
    QTest::mouseClick(d->btnClienteAlterar, Qt::LeftButton);
    EXPECT_EQ(abertos, 1);
    // The form receives the chosen customer's number as its tag, where a new registration has 0.
    EXPECT_EQ(tag, 500);
    EXPECT_EQ(le(QStringLiteral("select NOME from TB_CLIENTE where ID_CLIENTE = 500")),
              QStringLiteral("CLIENTE QUINHENTOS E UM"))
        << hook->texts().join(QStringLiteral(" | ")).toStdString()
        << interacao.avisos.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(d->EditNomeCliente->text(), QStringLiteral("CLIENTE QUINHENTOS E UM"));
    EXPECT_EQ(d->lbCliente->text(), QStringLiteral("500 - CLIENTE QUINHENTOS E UM"));
    QTest::keyClick(d->EditCPFCNPJ, Qt::Key_F3);
    EXPECT_EQ(venda->gravacao->Aberta.cliente.idCliente, 500);
}

TEST_F(CadastroNoFechamento, WithoutTheCustomersRightsTheFormDoesNotOpen)
{
    // The rights are cut before the dialog is built, so it cannot have taken the wider ones from
    // SetUp.
    exec("update TB_FUNC_MODULO set NIVEL_1 = '10000000' where ID_FUNCIONARIO = 2");
    auto d = abre();
    QTest::mouseClick(d->BitBtnNovoCliente, Qt::LeftButton);
    EXPECT_EQ(abertos, 0);
    // value(0) gives an empty text when no message was shown, so a missing refusal fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(hook->texts().value(0), QStringLiteral("Usuário sem permissão para acessar essa rotina."));
}

// Limit 500,00 with 450,00 open: 40,00 in instalments fits alone, not with 150,00 owed in another company.
TEST_F(CadastroNoFechamento, TheLimitSharedByTheCompaniesOpensTheLimitForm)
{
    // The rows below use fixed numbers, so both tables are emptied first to keep existing rows
    // from clashing or adding other choices.
    tavil::test::TestDatabase::instance().emptyTables({"TB_PARCELAMENTO", "TB_FORMA_PAGTO_SIS"});
    // With these rows 450 + 40 = 490 stays within 500; the 150,00 that the relay reports brings it
    // to 640, which is over.
    for (const char *sql :
         {"update TB_CLIENTE set LIMITE = 500 where ID_CLIENTE = 500",
          "insert into TB_CLI_PF (ID_CLIENTE, CPF) values (500, '529.982.247-25')",
          "insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, VLR_CTAREC, DT_EMISSAO, DT_VENCTO) values "
          "(9500, 500, 450, current_date, current_date + 30)",
          "insert into TB_FORMA_PAGTO_SIS (ID_FMAPGTO, DESCRICAO) values ('3', 'A Prazo')",
          "insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, ID_FMAPGTO, N_PARCELAS, ENTRADA, STATUS, "
          "INTERVALO_VAR, PERCENT_JUROS, INTERVALO) values (1, '2x', 3, 2, 'N', 'A', '030 030', 0, 30)",
          "insert into TB_MULTI_EMPRESA (ID_EMPRESA, SERIAL, PRODUTO, VERSAO, DESCRICAO, ATIVO) values "
          "(1, '000001', 'T', '120', 'LOJA NORTE', 'A')"})
        exec(QString::fromLatin1(sql));
    tavil::test::HttpsStandIn relay;
    // The same answer is given to whatever request arrives; amounts come as text with a decimal
    // comma.
    relay.setHandler([](const tavil::test::ReceivedRequest &) {
        return tavil::test::HttpsStandIn::Answer{
            200, R"({"status_consulta_limite_credito":"403","consulta_limite_credito":[)"
                 R"({"limite_em_uso":"150,00","limite_cadastrado":"1000,00","id_cliente_origem":"77"}]})"};
    });
    tavil::pos::fechamento::TFormFechamentoParcelamento d(conexao());
    d.cValorParcelar = tavil::platform::Currency(40);
    d.idCliente = 500;
    d.multiEmpresa = true;
    d.relay = {relay.baseUrl(), relay.caBundle(), 10};
    d.show();
    int aberto = 0, tagLimite = -1, idLimite = 0;
    QString cliente, compra;
    QStringList empresas;
    // The limit form blocks inside the key press further down, so the look at it must be queued
    // beforehand: the timer fires in that form's event loop. If another window is active there,
    // aberto stays 0.
    QTimer::singleShot(0, [&] {
        auto *f = qobject_cast<tavil::backoffice::TFormLimiteCredito *>(QApplication::activeModalWidget());
        if (!f)
            return;
        ++aberto;
        tagLimite = f->Tag;
        idLimite = f->iID_Cliente;
        cliente = f->lblCliente->text();
        // A hidden label yields an empty text, so the later comparison also proves that the
        // purchase value is shown.
        compra = f->lblValorCompra->isVisibleTo(f) ? f->lblValorCompra->text() : QString();
        for (int r = 0; r < f->grdEmpresas->rowCount(); ++r)
            empresas << f->grdEmpresas->item(r, 0)->text() + QLatin1Char(' ') + f->grdEmpresas->item(r, 2)->text();
        // Closing the form ends its modal loop and lets the key press return; without it the test
        // would hang.
        f->reject();
    });
    QTest::keyClick(&d, Qt::Key_F3);
    EXPECT_EQ(aberto, 1) << hook->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(tagLimite, 1);
    EXPECT_EQ(idLimite, 500);
    EXPECT_EQ(cliente, QStringLiteral("529.982.247-25 - CLIENTE QUINHENTOS"));
    EXPECT_EQ(compra, QStringLiteral("R$ 40,00"));
    // The local company comes first with the 450,00 open in this database, then the other one,
    // named by its TB_MULTI_EMPRESA row, with the relay's 150,00.
    EXPECT_EQ(empresas, (QStringList{QStringLiteral("LOJA (Local) 450,00"), QStringLiteral("LOJA NORTE 150,00")}));
    // Leaving the limit form by cancel must not let the instalments through.
    EXPECT_NE(d.result(), QDialog::Accepted);
}

} // namespace
