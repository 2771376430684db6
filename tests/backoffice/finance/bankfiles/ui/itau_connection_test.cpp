/*
 * Tests the Itaú Pix registration at two levels: the functions that read, validate, save and
 * delete it, and the window that calls them. HTTP requests are answered by a local server object,
 * whose recorded requests and forced answers let the tests check both the traffic and the
 * failures. Results are checked directly in three tables that must change together: the
 * configuration row, the instalment plan and the status of payment form 900. The fixture resets
 * these before each test, so the tests do not depend on their order.
 */
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "backoffice/finance/bankfiles/itau_connection.h"
#include "backoffice/finance/bankfiles/ui/itau_connection_form.h"
#include "forms_test_support.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "shared/payments/itau_pix/itau_api.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/text/stored_secret.h"
#include "standins/itau_pix_standin.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
using namespace tavil::test;

namespace {

// Given to the server object in SetUp and expected back twice: from LeParceiroItau and as the
// access_key of the first request.
const QString kChaveParceiro = QStringLiteral("Rk7TxnQ2s_Hd81Fm0ePcZy");
const QString kProdutoPdv = QStringLiteral("3c5f0a82-e7d9-4a16-b0c4-1f8e2d6b9a57");

// Provides the database rows, a temporary program folder, the answering server and the message
// recorder. Test windows are locals of the test bodies, so they are destroyed before TearDown
// clears the global connection.
class ItauConnection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        formsApp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a valid
        // folder.
        ASSERT_TRUE(pasta.isValid());
        platform::setProgramFolder(pasta.path());
        // The server object gets the same folder that was just set as the program folder;
        // LeParceiroItau, called without arguments, later returns its partner values and address.
        itau.configura(pasta.path());
        itau.parceiro(kChaveParceiro, kProdutoPdv);
        shared::pix::DefineEnderecoConexaoItau(QString());
        // The windows are built without a connection argument, so the global one has to be set
        // before any of them opens.
        shared::ConexaoPrincipal = &TestDatabase::instance().connection();
        // The statements run in list order: old rows go first, and the cities come before the
        // company that refers to city 9001. Payment form 900 is put back to 'I' even when a
        // previous test left it 'A'. Cleaning here rather than in TearDown also covers a run that
        // was interrupted.
        for (const char *sql :
             {"delete from TB_CONFIG_CONEXAOITAU",
              "delete from TB_PARCELAMENTO where DESCRICAO = 'Conexão Itaú(PIX)'", "delete from TB_EMITENTE",
              "delete from TB_CIDADE_SIS where ID_CIDADE between 9001 and 9010",
              "update or insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO, STATUS) values "
              "(900, '17', "
              "'Conexão Itaú (PIX)', 'I') matching (ID_FMANFCE)",
              "insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (9001, 'CURITIBA', 'PR')",
              "insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (9002, 'LONDRINA', 'PR')",
              "insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (9003, 'CAMPINAS', 'SP')",
              "insert into TB_EMITENTE (ID_EMITENTE, CNPJ, NOME_FANTA, END_CEP, END_LOGRAD, END_NUMERO, "
              "END_COMPLE, "
              "END_BAIRRO, EMAIL_CONT, DDD_COMER, FONE_COMER, ID_CIDADE) values (1, '11.222.333/0001-81', "
              "'LOJA "
              "TESTE', '80010-000', 'RUA XV', '100', 'SALA 2', 'CENTRO', 'loja@teste.com.br', '41', "
              "'33334444', 9001)"})
            exec(QString::fromUtf8(sql));
    }

    void TearDown() override
    {
        platform::setProgramFolder(QString());
        shared::ConexaoPrincipal = nullptr;
    }

    static platform::db::Connection &conexao() { return TestDatabase::instance().connection(); }

    static void exec(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        q.execute();
    }

    // Returns the first column of the first row as text. With no row it gives a marker instead of
    // an empty string, so a missing row cannot pass for an empty value.
    static QString le(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        q.open();
        return q.eof() ? QStringLiteral("<nenhum>") : q.field(0).asString();
    }

    // A registration that can be saved: address and contact data come from the company row, the
    // credentials are fixed. The client ID ends in a line break on purpose, to show that saving
    // trims it.
    TConfigConexaoItau completa() const
    {
        TConfigConexaoItau c = DadosEmitenteConexaoItau(conexao());
        c.usuario = QStringLiteral("ak-9");
        c.senha = QStringLiteral("sk-9");
        c.clientId = QStringLiteral("cid-9\r\n");
        c.emailAcesso = QStringLiteral("portal@teste.com.br");
        return c;
    }

    // The last message shown, or an empty string when there was none, so a missing message fails
    // the comparison instead of reading past an empty list.
    QString ultima() const { return mensagens->texts().isEmpty() ? QString() : mensagens->texts().last(); }

    // Declared before the server object, so it is destroyed after it: the folder outlives the
    // server that was configured with it.
    QTemporaryDir pasta;
    ItauPixStandIn itau;
    // Installed while gtest constructs the fixture, before SetUp, so messages are already being
    // recorded when the first window opens.
    std::shared_ptr<RecordingMessageHook> mensagens = RecordingMessageHook::install();
};

TEST_F(ItauConnection, TheCompanyRecordPrefillsTheRegistration)
{
    const auto c = DadosEmitenteConexaoItau(conexao());
    EXPECT_EQ(c.cpfCnpj, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(c.uf, QStringLiteral("PR"));
    EXPECT_EQ(c.municipio, QStringLiteral("CURITIBA"));
    // Area code '41' and number '33334444' are joined with one space.
    EXPECT_EQ(c.telefone, QStringLiteral("41 33334444"));
    // Of the three cities inserted only the two of PR are returned; CAMPINAS belongs to SP.
    EXPECT_EQ(NomesMunicipiosDaUF(conexao(), QStringLiteral("PR")),
              (QStringList{QStringLiteral("CURITIBA"), QStringLiteral("LONDRINA")}));
    // Without a saved row the reader returns no value at all, not a blank configuration; the
    // company data is only a suggestion.
    EXPECT_FALSE(LeConfigConexaoItau(conexao()).has_value());
}

TEST_F(ItauConnection, SavingTwiceKeepsOnePlanAndTheSecretIsProtected)
{
    ASSERT_TRUE(GravaConfigConexaoItau(conexao(), completa()));
    // The plan's key is kept so that the second save can be shown to reuse the same row, not to
    // delete it and insert another.
    const QString plano =
        le(QStringLiteral("select ID_PARCELA from TB_PARCELAMENTO where DESCRICAO = 'Conexão Itaú(PIX)'"));
    ASSERT_TRUE(GravaConfigConexaoItau(conexao(), completa()));
    // Count, key, payment form and interval are read as one string: '1/<key>/11/001' means one
    // plan, with its key unchanged.
    EXPECT_EQ(
        le(QStringLiteral("select count(*) || '/' || min(ID_PARCELA) || '/' || min(ID_FMAPGTO) || '/' || "
                          "min(INTERVALO_VAR) from TB_PARCELAMENTO where DESCRICAO = 'Conexão Itaú(PIX)'")),
        QStringLiteral("1/%1/11/001").arg(plano));
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_CONFIG_CONEXAOITAU")), QStringLiteral("1"));
    // Saving also activates the payment form, which SetUp left as 'I'.
    EXPECT_EQ(le(QStringLiteral("select STATUS from TB_FORMA_PAGTO_NFCE where ID_FMANFCE = 900")),
              QStringLiteral("A"));
    // The column must not hold the typed secret, yet LeSegredo has to recover it; checking only
    // one of the two would miss plain storage or an unreadable value.
    const QString senha = le(QStringLiteral("select SENHA from TB_CONFIG_CONEXAOITAU"));
    EXPECT_NE(senha, QStringLiteral("sk-9"));
    EXPECT_EQ(shared::LeSegredo(senha), QStringLiteral("sk-9"));
    // completa() passed 'cid-9' followed by a carriage return and line feed; only the text is
    // stored.
    EXPECT_EQ(le(QStringLiteral("select CLIENTID from TB_CONFIG_CONEXAOITAU")), QStringLiteral("cid-9"));
    const auto lida = LeConfigConexaoItau(conexao());
    ASSERT_TRUE(lida.has_value());
    EXPECT_EQ(lida->senha, QStringLiteral("sk-9"));
    EXPECT_EQ(lida->emailAcesso, QStringLiteral("portal@teste.com.br"));

    // A plain secret an earlier version stored still reads.
    exec(QStringLiteral("update TB_CONFIG_CONEXAOITAU set SENHA = 'claro'"));
    EXPECT_EQ(LeConfigConexaoItau(conexao())->senha, QStringLiteral("claro"));

    // Deleting removes the row and switches the payment form back to 'I'.
    ASSERT_TRUE(ExcluiConfigConexaoItau(conexao()));
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_CONFIG_CONEXAOITAU")), QStringLiteral("0"));
    EXPECT_EQ(le(QStringLiteral("select STATUS from TB_FORMA_PAGTO_NFCE where ID_FMANFCE = 900")),
              QStringLiteral("I"));
}

// The trigger makes the configuration row's write fail, so anything the save did to the plan or
// the payment form has to be undone with it.
TEST_F(ItauConnection, AFailingSaveLeavesPlanRowAndPaymentFormAsBefore)
{
    exec(QStringLiteral("create or alter exception E_TESTE_ITAU 'recusada pelo teste'"));
    exec(QStringLiteral(
        "create or alter trigger TB_CONFIG_CONEXAOITAU_TESTE for TB_CONFIG_CONEXAOITAU active before "
        "insert or update as begin exception E_TESTE_ITAU; end"));
    QString erro;
    // EXPECT, not ASSERT, so that the test continues to the trigger's removal even if the save
    // succeeds. A trigger left behind would make every later save in this database fail.
    EXPECT_FALSE(GravaConfigConexaoItau(conexao(), completa(), &erro));
    exec(QStringLiteral("drop trigger TB_CONFIG_CONEXAOITAU_TESTE"));
    // The database's own text has to reach the caller through the error argument.
    EXPECT_TRUE(erro.contains(QStringLiteral("recusada pelo teste")));
    EXPECT_EQ(
        le(QStringLiteral("select count(*) from TB_PARCELAMENTO where DESCRICAO = 'Conexão Itaú(PIX)'")),
        QStringLiteral("0"));
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_CONFIG_CONEXAOITAU")), QStringLiteral("0"));
    EXPECT_EQ(le(QStringLiteral("select STATUS from TB_FORMA_PAGTO_NFCE where ID_FMANFCE = 900")),
              QStringLiteral("I"));
}

TEST_F(ItauConnection, RegistrationRulesAndBody)
{
    TConfigConexaoItau c;
    // Validation reports one problem at a time: a blank record stops at the CPF/CNPJ, and once
    // that and the trade name are filled the e-mail is next. A CPF/CNPJ of '1' gets past this
    // step.
    EXPECT_EQ(ValidaEnvioRegistro(c)->campo, QStringLiteral("cpfCnpj"));
    c.cpfCnpj = QStringLiteral("1");
    c.fantasia = QStringLiteral("F");
    EXPECT_EQ(ValidaEnvioRegistro(c)->mensagem,
              QStringLiteral("Favor informe um e-mail.\rVerifique os dados."));
    // An empty CEP counts as not informed: neither rule complains. With 80010-000, which belongs
    // to PR, choosing SP is refused and the message names the chosen state, SP.
    EXPECT_TRUE(SaiCep(QString()).mensagem.isEmpty());
    EXPECT_EQ(SaiCep(QStringLiteral("80010-000")).uf, QStringLiteral("PR"));
    EXPECT_EQ(SaiUf(QStringLiteral("80010-000"), QStringLiteral("SP")),
              QStringLiteral("Estado errado para o CEP do endereço principal: SP."));
    EXPECT_TRUE(SaiUf(QString(), QStringLiteral("SP")).isEmpty());

    auto corpo = QJsonDocument::fromJson(CorpoRegistroItau(completa(), QStringLiteral("papel"))).object();
    EXPECT_EQ(corpo.value(QStringLiteral("user_role_id")).toString(), QStringLiteral("papel"));
    EXPECT_EQ(corpo.value(QStringLiteral("store_pos_names")).toArray(), QJsonArray{QStringLiteral("Caixa1")});
    EXPECT_TRUE(corpo.value(QStringLiteral("terms_accepted")).toBool());
    // The user name serves as full name when there is one; below, with it cleared, the portal
    // e-mail takes its place.
    EXPECT_EQ(corpo.value(QStringLiteral("user_full_name")).toString(), QStringLiteral("ak-9"));
    auto semAcesso = completa();
    semAcesso.usuario.clear();
    semAcesso.senha.clear();
    corpo = QJsonDocument::fromJson(CorpoRegistroItau(semAcesso, QString())).object();
    // An empty role is left out of the body entirely, not sent as an empty value.
    EXPECT_FALSE(corpo.contains(QStringLiteral("user_role_id")));
    EXPECT_EQ(corpo.value(QStringLiteral("user_full_name")).toString(),
              QStringLiteral("portal@teste.com.br"));
    // toString() gives an empty string for an absent key too, so this holds whether the password
    // is omitted or sent empty.
    EXPECT_EQ(corpo.value(QStringLiteral("user_password")).toString(), QString());
}

TEST_F(ItauConnection, ThePartnerValuesComeFromTheSettings)
{
    const auto p = LeParceiroItau();
    EXPECT_EQ(p.chaveAcesso, kChaveParceiro);
    EXPECT_EQ(p.idProdutoPdv, kProdutoPdv);
    // The fixture hands over only the access key and the product, so the role is the one value
    // here it does not choose.
    EXPECT_EQ(p.idPapelUsuario, QStringLiteral("6a0e4d1b-73c8-4f95-8e2a-c4b19f07d36e"));
    EXPECT_EQ(p.endereco, itau.baseUrl());
}

// --- the window

TEST_F(ItauConnection, WindowRegistersThroughTheStandInAndWritesOnlyOnOk)
{
    TfrmConfigConexaoItau f;
    ASSERT_TRUE(showActive(&f));
    EXPECT_EQ(f.pnlPaineis->currentWidget(), f.pnlCredenciais);
    // Nothing is saved yet, so there is nothing to delete and the link stays hidden.
    EXPECT_FALSE(f.lblExcluirCadastro->isVisible());
    EXPECT_EQ(f.edtSenha->echoMode(), QLineEdit::Password);
    saveScreenshot(&f, QStringLiteral("TfrmConfigConexaoItau_credenciais"));
    QTest::mouseClick(f.lblQueroCadastrar, Qt::LeftButton);
    EXPECT_EQ(f.pnlPaineis->currentWidget(), f.pnlCadastro);
    EXPECT_TRUE(f.btnEnviar->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.edtEmailAcesso);
    EXPECT_EQ(f.edtCpfCnpj->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(f.cbUF->currentText(), QStringLiteral("PR"));
    EXPECT_EQ(f.cbMunicipio->currentText(), QStringLiteral("CURITIBA"));
    EXPECT_EQ(f.edtTelefone->text(), QStringLiteral("41 33334444"));
    saveScreenshot(&f, QStringLiteral("TfrmConfigConexaoItau_cadastro"));

    // The explanation panel disables OK, the portal e-mail and the picture.
    QTest::mouseClick(f.btnInformacao, Qt::LeftButton);
    EXPECT_TRUE(f.pnlExplicacao->isVisible());
    EXPECT_FALSE(f.btnOK->isEnabled());
    QTest::mouseClick(f.btnOkExplicacao, Qt::LeftButton);
    EXPECT_TRUE(f.btnOK->isEnabled());

    QTest::mouseClick(f.btnEnviar, Qt::LeftButton);
    // The contact e-mail is already filled from the company, so this refusal concerns only the
    // access e-mail.
    EXPECT_EQ(ultima(), QStringLiteral("Favor informe um e-mail para acesso.\rVerifique os dados."));
    EXPECT_EQ(mensagens->entries().back().caption, QStringLiteral("Atenção"));
    QTest::keyClicks(f.edtEmailAcesso, QStringLiteral("portal@teste.com.br"));
    QTest::mouseClick(f.btnEnviar, Qt::LeftButton);
    EXPECT_EQ(f.pnlPaineis->currentWidget(), f.pnlCredenciais);
    EXPECT_EQ(f.edtUsuario->text(), QStringLiteral("ak-1"));
    EXPECT_EQ(f.edtSenha->text(), QStringLiteral("sk-1"));
    EXPECT_EQ(f.memClientId->toPlainText(), QStringLiteral("cid-1"));
    // A successful registration only fills the fields; the database stays untouched until OK.
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_CONFIG_CONEXAOITAU")), QStringLiteral("0"));
    const auto pedidos = itau.requests();
    // Fatal on a wrong count, because the lines below index both entries. Two also proves that the
    // refused first click sent nothing.
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].path, QByteArray("/pdvsysauth"));
    EXPECT_EQ(
        QJsonDocument::fromJson(pedidos[0].body).object().value(QStringLiteral("access_key")).toString(),
        kChaveParceiro);
    EXPECT_EQ(pedidos[1].path, QByteArray("/registration/pub"));
    // The registration carries a bearer token, so the authorization request has to come first.
    EXPECT_EQ(pedidos[1].header("Authorization"), QByteArray("Bearer sys-token-1"));
    const auto corpo = QJsonDocument::fromJson(pedidos[1].body).object();
    EXPECT_EQ(corpo.value(QStringLiteral("store_city")).toString(), QStringLiteral("CURITIBA"));
    EXPECT_EQ(corpo.value(QStringLiteral("user_email")).toString(), QStringLiteral("portal@teste.com.br"));

    QTest::mouseClick(f.btnOK, Qt::LeftButton);
    // Fatal, because the next line dereferences the label.
    ASSERT_NE(f.lblInformacao, nullptr);
    EXPECT_EQ(f.lblInformacao->text(), QStringLiteral("Dados gravados com sucesso"));
    EXPECT_TRUE(f.tmrFechar->isActive());
    EXPECT_EQ(f.tmrFechar->interval(), 3000);
    EXPECT_EQ(le(QStringLiteral(
                  "select USUARIO || '/' || CLIENTID || '/' || EMAILACESSO from TB_CONFIG_CONEXAOITAU")),
              QStringLiteral("ak-1/cid-1/portal@teste.com.br"));
    // Calls the timer's handler directly instead of waiting the three seconds; it accepts the
    // dialog and hides the notice.
    f.tmrFecharTimer();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_FALSE(f.frmInformacao->isVisible());
}

// Each case forces one answer, sends the registration and expects its message, with the fields,
// the panel and the table unchanged.
TEST_F(ItauConnection, RegistrationFailuresChangeNothing)
{
    struct Caso
    {
        const char *prefixo;
        ItauPixStandIn::Answer resposta;
        QString mensagem;
    };
    // nested deeper than any answer: refused by the one bounded reading, never walked
    const QByteArray funda = R"({"access_token": )" + QByteArray(100000, '[') + QByteArray(100000, ']') + '}';
    // The first two cases fail at authorization, the last two at registration after a normal
    // authorization. The fourth is a 200 that brings both keys but no client ID: it still counts
    // as a failure, and 'ak-x' must not reach the user field.
    const Caso casos[] = {
        {"/pdvsysauth",
         {200, funda, "application/json"},
         QStringLiteral(
             "Erro ao processar os dados: \r\rA resposta da Conexão Itaú não é um documento JSON.")},
        {"/pdvsysauth",
         {401, R"({"message": "Unauthorized"})", "application/json"},
         QStringLiteral(
             "Não foi possível autorizar as credenciais, verifique o cadastro da Conexão Itaú e tente "
             "novamente.")},
        {"/registration/pub",
         {400, R"({"message": "Customer already in the database"})", "application/json"},
         QStringLiteral("Suas credenciais já foram enviadas, verifique seu e-mail.")},
        {"/registration/pub",
         {200, R"({"customer_access_key": "ak-x", "customer_secret_key": "sk-x"})", "application/json"},
         QStringLiteral(
             "A Conexão Itaú não devolveu o Client ID do cadastro. Verifique seu e-mail ou acesse o portal "
             "da Conexão Itaú.")},
    };
    for (const auto &c : casos) {
        itau.forca(c.prefixo, c.resposta);
        TfrmConfigConexaoItau f;
        ASSERT_TRUE(showActive(&f));
        // A marker value: if a failed registration wrote to the credentials, it would be
        // overwritten.
        f.edtUsuario->setText(QStringLiteral("anterior"));
        QTest::mouseClick(f.lblQueroCadastrar, Qt::LeftButton);
        f.edtEmailAcesso->setText(QStringLiteral("portal@teste.com.br"));
        QTest::mouseClick(f.btnEnviar, Qt::LeftButton);
        EXPECT_EQ(ultima(), c.mensagem) << c.prefixo;
        EXPECT_EQ(f.edtUsuario->text(), QStringLiteral("anterior")) << c.prefixo;
        EXPECT_EQ(f.pnlPaineis->currentWidget(), f.pnlCadastro);
        // The forced answer is withdrawn before the next case. With /pdvsysauth still failing, the
        // registration cases would never get to their own request.
        itau.forca(c.prefixo, std::nullopt);
    }
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_CONFIG_CONEXAOITAU")), QStringLiteral("0"));
}

// The first window sits in its own block so that it is gone before the row is saved; the second
// then opens with a stored registration.
TEST_F(ItauConnection, WindowOkNeedsTheCredentialsAndDeleteDeactivatesThePaymentForm)
{
    {
        TfrmConfigConexaoItau f;
        ASSERT_TRUE(showActive(&f));
        QTest::mouseClick(f.lblQueroCadastrar, Qt::LeftButton);
        QTest::mouseClick(f.btnOK, Qt::LeftButton);
        EXPECT_EQ(ultima(), QStringLiteral("Existe algum campo que não foi informado.\rVerifique os dados."));
        // OK pressed on the registration panel returns to the credentials, where the missing
        // fields are.
        EXPECT_EQ(f.pnlPaineis->currentWidget(), f.pnlCredenciais);
        EXPECT_EQ(
            le(QStringLiteral("select count(*) from TB_PARCELAMENTO where DESCRICAO = 'Conexão Itaú(PIX)'")),
            QStringLiteral("0"));
    }
    ASSERT_TRUE(GravaConfigConexaoItau(conexao(), completa()));
    TfrmConfigConexaoItau f;
    ASSERT_TRUE(showActive(&f));
    EXPECT_TRUE(f.lblExcluirCadastro->isVisible());
    EXPECT_EQ(f.edtSenha->text(), QStringLiteral("sk-9"));
    EXPECT_EQ(f.memClientId->toPlainText(), QStringLiteral("cid-9"));
    // The answer is set before the click, because the confirmation is asked while the click is
    // being handled.
    mensagens->answers = {platform::AnswerYes};
    QTest::mouseClick(f.lblExcluirCadastro, Qt::LeftButton);
    EXPECT_EQ(mensagens->entries().back().text, QStringLiteral("Deseja continuar a exclusão do cadastro?"));
    EXPECT_EQ(f.lblInformacao->text(), QStringLiteral("Cadastro excluído com sucesso"));
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_CONFIG_CONEXAOITAU")), QStringLiteral("0"));
    EXPECT_EQ(le(QStringLiteral("select STATUS from TB_FORMA_PAGTO_NFCE where ID_FMANFCE = 900")),
              QStringLiteral("I"));
    // Deletion leaves the instalment plan in place; only the configuration row and the payment
    // form's status change.
    EXPECT_EQ(
        le(QStringLiteral("select count(*) from TB_PARCELAMENTO where DESCRICAO = 'Conexão Itaú(PIX)'")),
        QStringLiteral("1"));
}

TEST_F(ItauConnection, CepAndStateRulesInTheWindow)
{
    TfrmConfigConexaoItau f;
    ASSERT_TRUE(showActive(&f));
    QTest::mouseClick(f.lblQueroCadastrar, Qt::LeftButton);
    // A CEP of another state selects the CEP's state and empties the municipality.
    f.edtCep->setFocus();
    // The field already holds the company's CEP, so it is selected for the typing to replace it.
    // The Tab then leaves the field, which is when the CEP is checked.
    f.edtCep->selectAll();
    QTest::keyClicks(f.edtCep, QStringLiteral("13010-000"));
    QTest::keyClick(f.edtCep, Qt::Key_Tab);
    EXPECT_EQ(f.cbUF->currentText(), QStringLiteral("SP"));
    // The list stays empty until the combo box gets the focus, which loads the new state's cities:
    // for SP only CAMPINAS, hence the 1 below.
    EXPECT_EQ(f.cbMunicipio->count(), 0);
    f.cbMunicipio->setFocus();
    EXPECT_EQ(f.cbMunicipio->count(), 1);
    // Leaving and entering again repeats the loading; a list that was appended to instead of
    // rebuilt would now count 2.
    f.edtNumero->setFocus();
    f.cbMunicipio->setFocus();
    EXPECT_EQ(f.cbMunicipio->count(), 1); // each municipality once
    // An empty CEP is not checked; an unknown one is refused.
    const auto antes = mensagens->texts().size();
    f.edtCep->setFocus();
    f.edtCep->clear();
    QTest::keyClick(f.edtCep, Qt::Key_Tab);
    EXPECT_EQ(mensagens->texts().size(), antes);
    f.edtCep->setFocus();
    QTest::keyClicks(f.edtCep, QStringLiteral("123"));
    QTest::keyClick(f.edtCep, Qt::Key_Tab);
    EXPECT_EQ(ultima(), QStringLiteral("CEP inválido."));
}

// Esc is tried on both panels: on the credentials the window stays open, on the registration panel
// it closes as rejected.
TEST_F(ItauConnection, KeysOfTheWindow)
{
    TfrmConfigConexaoItau f;
    ASSERT_TRUE(showActive(&f));
    // Esc closes only while "Voltar" shows.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    f.edtUsuario->setText(QStringLiteral("ak-7"));
    f.edtSenha->setText(QStringLiteral("sk-7"));
    f.memClientId->setPlainText(QStringLiteral("cid-7"));
    // Ctrl+G is "OK".
    QTest::keyClick(f.edtUsuario, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(le(QStringLiteral("select USUARIO from TB_CONFIG_CONEXAOITAU")), QStringLiteral("ak-7"));
    // Runs the closing step at once, so the first window is finished before the second one opens.
    f.tmrFecharTimer();
    TfrmConfigConexaoItau g;
    ASSERT_TRUE(showActive(&g));
    QTest::mouseClick(g.lblQueroCadastrar, Qt::LeftButton);
    QTest::keyClick(g.edtEmailAcesso, Qt::Key_Escape);
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(g.result(), QDialog::Rejected);
}

} // namespace
