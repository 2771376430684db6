// The NF-e dialog after the save, offscreen, on the fixture sale sent to the tax-authority stand-in.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "../../../../fiscal/issuing/sefaz_teste.h"
#include "../../../../fiscal/issuing/venda_fixture.h"
#include "../../../../platform/xml/certificado_teste.h"
#include "backoffice/documents/sale/save/apos_gravacao_nfvenda.h"
#include "backoffice/documents/sale/ui/save/envios_nfvenda_nfe.h"
#include "backoffice/documents/sale/ui/save/form_nfvenda_nfe.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/core/sleeper.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/modal_result.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/xml_backup.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/ui/form_registry.h"
#include "standins/https_standin.h"
#include "standins/sefaz_standin.h"
#include "standins/smtp_sink.h"
#include "standins/test_pki.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"
#include "support/widget_overlaps.h"

using namespace tavil;
using namespace tavil::backoffice::sale_save;
using platform::db::Query;
using platform::db::Transaction;

namespace {

const QString kSchemas = QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4");

// Creates the one QApplication of the process on the first call and hands back the same object
// afterwards. It is deliberately not deleted, so widgets and statics can rely on it until the
// process ends.
QApplication &app()
{
    // QApplication keeps a reference to argc and uses argv for its whole life, so both must be
    // static rather than locals of this call.
    static int argc = 1;
    static char nome[] = "test";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

// Runs one statement in a transaction of its own and commits it before returning, so the change is
// already in the database when the dialog is opened next.
void executa(const QString &sql)
{
    Transaction t(*shared::ConexaoPrincipal);
    Query q(*shared::ConexaoPrincipal, sql, &t);
    q.execute();
    t.commit();
}

// Returns the first column of the first row as text. No row and a null column both give an empty
// string, so a test that expects an empty value accepts either case. Trimming removes the padding
// of fixed-width columns.
QString valor(const QString &sql)
{
    Transaction t(*shared::ConexaoPrincipal);
    Query q(*shared::ConexaoPrincipal, sql, &t);
    q.open();
    return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
}

// GravaParametro answers false on success here. The ASSERT leaves only this helper when it fails:
// the calling test is marked as failed but goes on running.
void parametro(const char *chave, const QString &v)
{
    ASSERT_FALSE(shared::GravaParametro(*shared::ConexaoPrincipal, QLatin1String(chave), v, {}, 0, true));
}

// Saves a picture of the widget for a person to look at; nothing compares it with an earlier one.
// The folder is created first because saving an image does not create missing directories.
void foto(QWidget &w, const char *nome)
{
    QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
    EXPECT_TRUE(w.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/%1.png").arg(QLatin1String(nome))));
}

// Shares the certificate and the test PKI across the suite and rebuilds the rest per test. The
// DANFE action installed here captures the fixture object, so it must be gone before that object
// is destroyed; TearDown sees to it.
class DialogoNFe : public ::testing::Test
{
protected:
    // The temporary folder must exist before the certificate, which is generated inside it.
    // Teardown deletes in the reverse order, so the folder outlives the certificate that uses it.
    static void SetUpTestSuite()
    {
        app();
        s_pasta = new QTemporaryDir;
        s_cert = new testes::CertificadoTeste(testes::GeraCertificadoTeste(s_pasta->path()));
        s_pki = new test::TestPki;
    }
    static void TearDownTestSuite()
    {
        delete s_pki;
        delete s_cert;
        delete s_pasta;
    }

    void SetUp() override
    {
        auto &tdb = test::TestDatabase::instance();
        sefaz = std::make_unique<test::SefazStandIn>(*s_pki, kSchemas);
        ASSERT_TRUE(sefaz->isRunning());
        testes::issuing::PreparaVendaExemplo(tdb, *s_cert);
        // Tests add their own sharing rows, and one left behind would make the GNRE box appear in
        // a test that expects it hidden. The other two tables are refilled just below with known
        // rows.
        tdb.emptyTables({"TB_CFOP_SIS", "TB_NFVENDA_GEN_ID", "TB_NFV_ITEM_ICMS_PARTILHA"});
        pasta = tdb.folder();
        platform::setProgramFolder(pasta);
        test::ConfiguraSefazTeste(*shared::ConexaoPrincipal, pasta, *s_pki, *sefaz, kSchemas);
        executa("insert into TB_CFOP_SIS (CFOP, EST_BX) values ('5102', 'S')");
        executa("insert into TB_CFOP_SIS (CFOP, EST_BX) values ('5405', 'S')");
        executa("update TB_EST_PRODUTO set QTD_ATUAL = 10");
        executa(
            "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS, NF_PROXIMA) values ('1', '55', "
            "'A', 130)");
        // Waits that go through the platform sleeper return at once, so pauses between attempts
        // cost the tests no time. The previous sleeper is kept for TearDown.
        anteriorSono = platform::setSleeper([](std::chrono::milliseconds) {});
        // The DANFE as PDF instead of the printer: the file is what the test keeps.
        TAcoesNFVenda_NFe acoes;
        // The current action is fetched before the replacement is installed. Looked up inside the
        // lambda instead, it would find the lambda itself and recurse without end.
        const auto danfeReal = AcoesNFVenda_NFe().danfe;
        // Passes the call on with the last argument forced to true, whatever the dialog asked for,
        // and notes the returned path. The length of danfes therefore counts the DANFEs made in
        // the test.
        acoes.danfe = [this, danfeReal](platform::db::Connection &c, int id, bool) {
            danfes << danfeReal(c, id, true);
            return danfes.last();
        };
        anteriores = DefineAcoesNFVenda_NFe(acoes);
    }
    // Runs even after a failed ASSERT in the test body. It puts back the actions found before
    // SetUp, which also covers tests that install further senders themselves.
    void TearDown() override
    {
        RestauraAcoesNFVenda_NFe(anteriores);
        platform::setSleeper(anteriorSono);
        platform::setProgramFolder(QString());
    }

    // Opens the dialog on invoice 100 without a modal loop, so the call returns and the test can
    // operate the widgets directly. The number is appended to the label's own prefix, and FormShow
    // is called explicitly after show. The form has no parent, so the returned pointer owns it;
    // calling again gives a fresh dialog that reads the current data.
    std::unique_ptr<TFormNFVenda_NFe> abre()
    {
        auto form = std::make_unique<TFormNFVenda_NFe>(nullptr, shared::ConexaoPrincipal);
        form->iID_NFVenda = 100;
        form->lblNFNumero->setText(form->lblNFNumero->text() + QStringLiteral("123"));
        form->show();
        form->FormShow();
        return form;
    }

    static QTemporaryDir *s_pasta;
    static testes::CertificadoTeste *s_cert;
    static test::TestPki *s_pki;
    std::unique_ptr<test::SefazStandIn> sefaz;
    QString pasta;
    QStringList danfes;
    TAcoesNFVenda_NFe anteriores;
    platform::Sleeper anteriorSono;
};

// Static members need a definition outside the class. They stay null until SetUpTestSuite fills
// them.
QTemporaryDir *DialogoNFe::s_pasta = nullptr;
testes::CertificadoTeste *DialogoNFe::s_cert = nullptr;
test::TestPki *DialogoNFe::s_pki = nullptr;

} // namespace

// Covers the whole normal path: tick, transmit, print, remember the choices, then reopen on the
// same invoice, by now authorised, to see that a second OK cannot send it twice.
TEST_F(DialogoNFe, TransmiteAutorizaImprimeEGuardaAsEscolhas)
{
    auto hook = test::RecordingMessageHook::install();
    auto form = abre();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Nota Fiscal Eletrônica"));
    EXPECT_EQ(form->lblNFNumero->text(), QStringLiteral("Nota fiscal número: 123"));
    // A new installation: nothing remembered yet, so "Transmitir NFe" starts unchecked.
    auto *transmitir = form->findChild<QCheckBox *>(QStringLiteral("chbxTransmitir"));
    ASSERT_NE(transmitir, nullptr);
    EXPECT_TRUE(transmitir->isEnabled());
    transmitir->click();
    EXPECT_TRUE(transmitir->isChecked());
    EXPECT_TRUE(form->chbxImprimir->isChecked());
    EXPECT_TRUE(form->chbxImprimir->isEnabled());
    // The senders have not been installed: disabled with the notice.
    EXPECT_FALSE(form->chbxEmail->isEnabled());
    EXPECT_EQ(form->chbxEmail->toolTip(), shared::kTextoNaoDisponivel);
    EXPECT_FALSE(form->chkWhats->isEnabled());
    EXPECT_FALSE(form->cbMessenger->isEnabled());
    // isVisibleTo asks whether the box itself was hidden within the form, apart from whether the
    // form is on screen.
    EXPECT_FALSE(form->chbxGNRE->isVisibleTo(form.get()));
    foto(*form, "nfvenda_nfe_dialogo");

    QTest::mouseClick(form->btngravar, Qt::LeftButton);
    // The answer text begins with the authority's status code. The hook's messages are printed on
    // failure because they carry the reason for a refusal.
    EXPECT_TRUE(form->RespostaTransmissao().startsWith(QLatin1String("100")))
        << qPrintable(form->RespostaTransmissao() + hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(valor("select STATUS from TB_NFE where ID_NFVENDA = 100"), QStringLiteral("100"));
    EXPECT_EQ(form->result(), int(platform::ui::mrOk));
    // Must stop the test when no DANFE was made, since first() on an empty list is invalid.
    ASSERT_EQ(danfes.size(), 1);
    QFile pdf(danfes.first());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << qPrintable(danfes.first());
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    // QFile::copy refuses to overwrite, so the copy kept by a previous run has to be removed or
    // the next line would fail.
    QFile::remove(QStringLiteral(TAVIL_SCREENSHOT_DIR "/nfvenda_nfe_danfe.pdf"));
    EXPECT_TRUE(QFile::copy(danfes.first(), QStringLiteral(TAVIL_SCREENSHOT_DIR "/nfvenda_nfe_danfe.pdf")));
    EXPECT_EQ(shared::LeParametro(*shared::ConexaoPrincipal, QStringLiteral("NFE-TRANSMITIR")), "S");
    EXPECT_EQ(shared::LeParametro(*shared::ConexaoPrincipal, QStringLiteral("NFE-DANFE-IMPRIMIR")), "S");

    // Opened again on the authorised invoice: transmission checked and disabled; OK prints, sends nothing.
    const auto pedidos = sefaz->requests().size();
    auto outra = abre();
    EXPECT_TRUE(outra->chbxTransmitir->isChecked());
    EXPECT_FALSE(outra->chbxTransmitir->isEnabled());
    EXPECT_TRUE(outra->chbxImprimir->isChecked());
    QTest::mouseClick(outra->btngravar, Qt::LeftButton);
    EXPECT_EQ(sefaz->requests().size(), pedidos);
    EXPECT_EQ(danfes.size(), 2);
    EXPECT_EQ(outra->result(), int(platform::ui::mrOk));
}

// Unticking the transmission has to clear and disable everything that depends on an authorised
// invoice. The parameters make the boxes start ticked, so the change is visible.
TEST_F(DialogoNFe, DesmarcarTransmissaoDesligaAsOutras)
{
    parametro("NFE-TRANSMITIR", "S");
    parametro("NFE-DANFE-ENVIAR", "S");
    parametro("NFE-WHATS", "S");
    TAcoesNFVenda_NFe envios;
    // The senders do nothing: the dialog enables the e-mail and WhatsApp boxes once such actions
    // are defined, and this test does not press OK.
    envios.enviaEmail = [](platform::db::Connection &, int, const QString &, const QStringList &,
                           const QString &, bool) {};
    envios.enviaWhatsApp = [](platform::db::Connection &, int) {};
    DefineAcoesNFVenda_NFe(envios);
    // A DIFAL share for a customer in MG: the GNRE box is offered.
    executa("insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (3106200, 'BELO HORIZONTE', 'MG')");
    executa("insert into TB_NFV_ITEM_ICMS_PARTILHA (ID_NFVITEM, VLR_ICMS_DEST, VLR_FCP) values (1, 3.5, 0)");
    executa("update TB_CLIENTE set ID_CIDADE = 3106200 where ID_CLIENTE = 1");
    auto form = abre();
    EXPECT_TRUE(form->chbxTransmitir->isChecked());
    EXPECT_TRUE(form->chbxEmail->isEnabled());
    EXPECT_TRUE(form->chbxEmail->isChecked());
    EXPECT_TRUE(form->cbTransp->isEnabled()); // the fixture sale has a carrier
    EXPECT_TRUE(form->chkWhats->isChecked());
    EXPECT_TRUE(form->chbxGNRE->isVisibleTo(form.get()));
    EXPECT_TRUE(form->chbxGNRE->isEnabled());

    // A single click on the first box must reach the other four by itself. The trace below names
    // the box that fails, as the loop shares its assertions.
    form->chbxTransmitir->click();
    for (QCheckBox *c : {form->chbxImprimir, form->chbxEmail, form->chkWhats, form->chbxGNRE}) {
        SCOPED_TRACE(c->objectName().toStdString());
        EXPECT_FALSE(c->isChecked());
        EXPECT_FALSE(c->isEnabled());
    }
    EXPECT_FALSE(form->cbTransp->isEnabled());
    foto(*form, "nfvenda_nfe_sem_transmissao");

    // The same invoice for a customer in SP never shows the guide.
    executa("update TB_CLIENTE set ID_CIDADE = 3550308 where ID_CLIENTE = 1");
    auto sp = abre();
    EXPECT_FALSE(sp->chbxGNRE->isVisibleTo(sp.get()));
    EXPECT_FALSE(sp->chbxGNRE->isChecked());
}

// A customer of the store's state whose goods the invoice delivered in another state: the sharing went to
// the delivery's state, and the GNRE box follows it; the same invoice without its delivery address used is
// a sale within the store's state and never shows the guide.
TEST_F(DialogoNFe, GuiaDaPartilhaPelaUFDaEntrega)
{
    parametro("NFE-TRANSMITIR", "S");
    // Deletes the extra address when the test ends, even through a failed assertion. Being
    // declared before the forms, it is destroyed after them, so the row exists as long as they do.
    struct Endereco
    {
        ~Endereco() { executa("delete from TB_CLI_END_CMPL where ID_CLI_END_CMPL = 7"); }
    } endereco;
    executa("insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (3106200, 'BELO HORIZONTE', 'MG')");
    executa("insert into TB_NFV_ITEM_ICMS_PARTILHA (ID_NFVITEM, VLR_ICMS_DEST, VLR_FCP) values (1, 3.5, 0)");
    executa("insert into TB_CLI_END_CMPL (ID_CLI_END_CMPL, ID_CLIENTE, END_CEP, END_TIPO, END_NUMERO, "
            "END_LOGRAD, END_BAIRRO, ID_CIDADE, ID_TIPOEND) values (7, 1, '30130-000', 'AVENIDA', '1500', "
            "'AFONSO PENA', 'CENTRO', 3106200, 2)");
    executa("update TB_NFVENDA set ENDERECO_ENTREGA = 'S', ID_END_CMPL = 7 where ID_NFVENDA = 100");
    // Checks the premise of the test: the customer really is in SP, so MG can come only from the
    // delivery address.
    EXPECT_EQ(valor("select UF from V_CLIENTES where ID_CLIENTE = 1"), QStringLiteral("SP"));
    auto form = abre();
    EXPECT_TRUE(form->chbxGNRE->isVisibleTo(form.get()));
    EXPECT_TRUE(form->chbxGNRE->isEnabled());

    // The address id 7 remains on the invoice and only the flag changes, which shows that the
    // flag, not the presence of an address, decides which state counts.
    executa("update TB_NFVENDA set ENDERECO_ENTREGA = 'N' where ID_NFVENDA = 100");
    auto semEntrega = abre();
    EXPECT_FALSE(semEntrega->chbxGNRE->isVisibleTo(semEntrega.get()));
}

TEST_F(DialogoNFe, TransmissaoRecusadaDeixaODialogoAbertoEAsEscolhasVoltam)
{
    auto hook = test::RecordingMessageHook::install();
    test::SefazAuthorisationScript recusa;
    recusa.batchCStat = 225;
    sefaz->authorisation(recusa);
    auto form = abre();
    form->chbxTransmitir->click();
    // The click toggles the box, so it ends ticked only if it started unticked. Stopping here
    // avoids testing a refusal when nothing was sent at all.
    ASSERT_TRUE(form->chbxTransmitir->isChecked());
    form->chbxImprimir->click(); // no DANFE this time
    QTest::mouseClick(form->btngravar, Qt::LeftButton);
    EXPECT_FALSE(form->RespostaTransmissao().startsWith(QLatin1String("100")));
    EXPECT_TRUE(form->isVisible());
    // OK tries again, and the dialog says where else the invoice can be sent from.
    EXPECT_TRUE(form->btngravar->isEnabled());
    EXPECT_EQ(form->btngravar->text(), QStringLiteral("Tentar novamente"));
    EXPECT_TRUE(form->lblFalhaTransmissao->isVisible());
    EXPECT_TRUE(form->lblFalhaTransmissao->text().contains(QStringLiteral("Fiscor")));
    EXPECT_TRUE(form->lblFalhaTransmissao->text().contains(QStringLiteral("Notas Fiscais de Venda")));
    EXPECT_TRUE(danfes.isEmpty());
    EXPECT_FALSE(hook->texts().isEmpty()); // the transmission told why
    EXPECT_TRUE(form->btnCancelar->isVisible());
    foto(*form, "nfvenda_nfe_recusada");
    // The key goes where the keyboard sends it: the focused control of the dialog, when it has one.
    QWidget *focado = QApplication::focusWidget();
    QTest::keyClick(focado && focado->window() == form.get() ? focado : form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), int(platform::ui::mrCancel));
    // Nothing undid the invoice.
    EXPECT_EQ(valor("select count(*) from TB_NFVENDA where ID_NFVENDA = 100"), QStringLiteral("1"));

    // The next invoice starts with the same choices.
    auto proxima = abre();
    // The choices were stored although the transmission was refused and the dialog cancelled:
    // transmission ticked, printing unticked, just as they stood when OK was pressed.
    EXPECT_TRUE(proxima->chbxTransmitir->isChecked());
    EXPECT_FALSE(proxima->chbxImprimir->isChecked());
}

// A refused transmission tried again from the same dialog once the authority accepts: authorised, closed.
TEST_F(DialogoNFe, TransmissaoRecusadaTentadaDeNovoAutoriza)
{
    // The authorised XML an earlier test of this binary left for the same invoice goes first.
    QDir(pasta + QStringLiteral("/log")).removeRecursively();
    auto hook = test::RecordingMessageHook::install();
    test::SefazAuthorisationScript recusa;
    recusa.batchCStat = 225;
    sefaz->authorisation(recusa);
    auto form = abre();
    form->chbxTransmitir->click();
    form->chbxImprimir->click();
    QTest::mouseClick(form->btngravar, Qt::LeftButton);
    ASSERT_TRUE(form->isVisible());
    ASSERT_TRUE(form->btngravar->isEnabled());

    // A default script accepts, and it replaces the refusal. Only the authority's behaviour
    // changes between the attempts; the dialog and the invoice stay the same.
    sefaz->authorisation(test::SefazAuthorisationScript{});
    // Space presses the button that has the focus, so the retry is also exercised from the
    // keyboard.
    form->btngravar->setFocus();
    QTest::keyClick(form->btngravar, Qt::Key_Space);
    EXPECT_TRUE(form->RespostaTransmissao().startsWith(QLatin1String("100"))) << qPrintable(
        form->RespostaTransmissao() + QLatin1Char('\n') + hook->texts().join(QLatin1Char('\n')));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), int(platform::ui::mrOk));
    EXPECT_EQ(valor("select STATUS from TB_NFE where ID_NFVENDA = 100"), QStringLiteral("100"));
}

// The first transmission's answer lost: "Tentar novamente" is answered that the authority holds this very
// invoice; its situation is queried without a question, and the dialog closes on the authorised invoice.
TEST_F(DialogoNFe, RespostaPerdidaTentadaDeNovoFicaAutorizadaPelaConsulta)
{
    QDir(pasta + QStringLiteral("/log")).removeRecursively();
    auto hook = test::RecordingMessageHook::install();
    test::SefazAnswer queda;
    queda.kind = test::SefazAnswer::Kind::Dropped;
    // The answers are used in order: the first call to the authorisation service loses its
    // connection, the second gets a normal answer.
    sefaz->script(QStringLiteral("NFeAutorizacao4"), {queda, test::SefazAnswer{}});
    auto form = abre();
    form->chbxTransmitir->click();
    form->chbxImprimir->click();
    QTest::mouseClick(form->btngravar, Qt::LeftButton);
    ASSERT_TRUE(form->isVisible()) << qPrintable(form->RespostaTransmissao() + QLatin1Char('\n') +
                                                 hook->texts().join(QLatin1Char('\n')));
    EXPECT_FALSE(form->RespostaTransmissao().startsWith(QLatin1String("100")));
    ASSERT_EQ(form->btngravar->text(), QStringLiteral("Tentar novamente"));

    // Forgets the messages of the lost attempt, so the emptiness check below speaks only of the
    // retry.
    hook->clear();
    QTest::mouseClick(form->btngravar, Qt::LeftButton);
    EXPECT_TRUE(form->RespostaTransmissao().startsWith(QLatin1String("100"))) << qPrintable(
        form->RespostaTransmissao() + QLatin1Char('\n') + hook->texts().join(QLatin1Char('\n')));
    EXPECT_TRUE(hook->entries().empty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    // The last request must be the query, not another authorisation: that is where the final
    // status and the protocol checked below come from.
    EXPECT_EQ(sefaz->requests().back().service, QStringLiteral("NFeConsultaProtocolo4"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), int(platform::ui::mrOk));
    EXPECT_EQ(valor("select STATUS from TB_NFE where ID_NFVENDA = 100"), QStringLiteral("100"));
    EXPECT_FALSE(valor("select PROTOCOLO from TB_NFE where ID_NFVENDA = 100").isEmpty());
}

// The remembered choices are confirmed from the keyboard: the dialog opens on OK and Enter presses it.
TEST_F(DialogoNFe, EnterNoOKFocadoTransmite)
{
    QDir(pasta + QStringLiteral("/log")).removeRecursively();
    auto hook = test::RecordingMessageHook::install();
    // Setting the choices beforehand spares the test any click on a box, which could move the
    // focus away from OK.
    parametro("NFE-TRANSMITIR", QStringLiteral("S"));
    parametro("NFE-DANFE-IMPRIMIR", QStringLiteral("N"));
    auto form = abre();
    form->activateWindow();
    // Without an active window there is no focus widget, and the key press below would be sent to
    // a null pointer.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_TRUE(form->chbxTransmitir->isChecked());
    ASSERT_EQ(QApplication::focusWidget(), form->btngravar);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(form->RespostaTransmissao().startsWith(QLatin1String("100")))
        << qPrintable(form->RespostaTransmissao() + hook->texts().join(QLatin1Char('\n')));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), int(platform::ui::mrOk));
    EXPECT_EQ(valor("select STATUS from TB_NFE where ID_NFVENDA = 100"), QStringLiteral("100"));
}

// After a refusal the window holds the failure text below the boxes without squeezing them, and the keyboard
// is on "Tentar novamente", whole on its button.
TEST_F(DialogoNFe, RecusaMostraOTextoSemApertarAsCaixas)
{
    auto hook = test::RecordingMessageHook::install();
    test::SefazAuthorisationScript recusa;
    recusa.batchCStat = 225;
    sefaz->authorisation(recusa);
    parametro("NFE-TRANSMITIR", QStringLiteral("S"));
    parametro("NFE-DANFE-IMPRIMIR", QStringLiteral("N"));
    auto form = abre();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(form->isVisible());
    ASSERT_TRUE(form->lblFalhaTransmissao->isVisible());
    // Lets the layout settle after the failure label appears; sizes read earlier could still be
    // those of the dialog without it.
    QApplication::processEvents();
    foto(*form, "nfvenda_nfe_recusada_teclado");
    EXPECT_EQ(QApplication::focusWidget(), form->btngravar);
    EXPECT_TRUE(test::SobreposicoesJanela(form.get()).isEmpty())
        << test::SobreposicoesJanela(form.get()).join(QLatin1Char('\n')).toStdString();
    // Hidden boxes are skipped because the layout gives them no space, so their height says
    // nothing about squeezing.
    for (QCheckBox *c : form->GroupBox1->findChildren<QCheckBox *>())
        if (c->isVisible())
            EXPECT_GE(c->height(), c->minimumSizeHint().height()) << c->objectName().toStdString();
    EXPECT_GE(form->btngravar->width(), form->btngravar->sizeHint().width());
    // The text wraps, so the height it needs depends on the width it was given. A label lower than
    // that would cut off its last lines.
    EXPECT_GE(form->lblFalhaTransmissao->height(),
              form->lblFalhaTransmissao->heightForWidth(form->lblFalhaTransmissao->width()));
    EXPECT_TRUE(form->rect().contains(form->btngravar->geometry()));
}

// Checks that installing the dialog adds its two steps without dropping those already defined, and
// that the steps open the right dialog for a sale and for an entry invoice.
TEST_F(DialogoNFe, InstaladoComoEtapaDaGravacao)
{
    // A copy of the steps to put back at the end; they are process-wide and the fixture's TearDown
    // does not restore them.
    const auto anterioresEtapas = EtapasAposGravacaoNFVenda();
    TEtapasAposGravacaoNFVenda comImpressao = anterioresEtapas;
    bool impressoes = false;
    comImpressao.abreImpressoesVenda = [&](int, bool) { impressoes = true; };
    DefineEtapasAposGravacaoNFVenda(comImpressao);
    InstalaDialogoNFe();
    ASSERT_TRUE(bool(EtapasAposGravacaoNFVenda().dialogoNFe));
    EXPECT_TRUE(bool(EtapasAposGravacaoNFVenda().abreImpressoesVenda)); // the other parts stay
    QString numero;
    // The step opens the dialog modally and blocks until it closes. The timer fires inside the
    // dialog's own event loop, reads what is needed while the form is open, and closes it with
    // Escape so the call below can return.
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<TFormNFVenda_NFe *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        numero = form->lblNFNumero->text();
        QTest::keyClick(form, Qt::Key_Escape);
    });
    EtapasAposGravacaoNFVenda().dialogoNFe(100, 123, false);
    EXPECT_EQ(numero, QStringLiteral("Nota fiscal número: 123"));
    // Escape must leave no transmission behind: there is no status for the invoice.
    EXPECT_EQ(valor("select STATUS from TB_NFE where ID_NFVENDA = 100"), QString());
    // A purchase's entry invoice opens the same dialog, titled as an entry invoice.
    ASSERT_TRUE(bool(EtapasAposGravacaoNFVenda().dialogoNFeEntrada));
    int idEntrada = 0;
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<TFormNFVenda_NFe *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        numero = form->lblNFNumero->text();
        idEntrada = form->iID_NFVenda;
        QTest::keyClick(form, Qt::Key_Escape);
    });
    // the certificate's serial is read again from the settings before the dialog issues anything
    parametro("NFE-NUMSERIE", QStringLiteral("5A3F"));
    // A value unlike the stored one. Finding 5A3F afterwards proves that the step read the
    // parameter again instead of keeping what was in memory.
    fiscal::NumeroSerieCertificado = QStringLiteral("ANTERIOR");
    EtapasAposGravacaoNFVenda().dialogoNFeEntrada(100, 41);
    EXPECT_EQ(numero, QStringLiteral("Nota fiscal de entrada Nº : 41"));
    EXPECT_EQ(idEntrada, 100);
    EXPECT_EQ(fiscal::NumeroSerieCertificado, QStringLiteral("5A3F"));
    parametro("NFE-NUMSERIE", QString());
    fiscal::NumeroSerieCertificado.clear();
    DefineEtapasAposGravacaoNFVenda(anterioresEtapas);
    // The print step was kept, but neither cancelled dialog called it.
    EXPECT_FALSE(impressoes);
}

namespace {

// The opener of the WhatsApp links: keeps what it was asked to open.
class Abridor : public shared::LancadorDesktop
{
public:
    QStringList abertos;
    bool iniciaPrograma(const QString &, const QStringList &, const QString &) override { return false; }
    // Answers true so the caller takes the link as opened; the target is kept for the assertions.
    bool abreComAplicativo(const QString &alvo) override
    {
        abertos << alvo;
        return true;
    }
};

// The names of a message's attachments, in order.
QStringList anexos(const QByteArray &dados)
{
    QStringList r;
    for (qsizetype p = dados.indexOf("filename="); p >= 0; p = dados.indexOf("filename=", p + 1))
        r << QString::fromUtf8(dados.mid(p + 10, dados.indexOf('"', p + 10) - p - 10));
    return r;
}

} // namespace

// The installed senders through the dialog: the authorised NF-e reaches the SMTP sink with its DANFE and
// XML (written by the transmission and the DANFE under folders whose case differs from the senders'
// names), the WhatsApp link opens with the number typed in the input box, the documents are queued.
TEST_F(DialogoNFe, OsEnviosInstaladosMandamANotaAutorizada)
{
    auto hook = test::RecordingMessageHook::install();
    test::SmtpSink sink{test::SmtpSink::Modo::StartTls};
    test::HttpsStandIn encurtador;
    // Answers with the same short link whatever is asked, so the link expected in the WhatsApp
    // text is known in advance.
    encurtador.setHandler([](const test::ReceivedRequest &) {
        return test::HttpsStandIn::Answer{200, R"({"shortUrl":"https://t.test/q1"})"};
    });
    auto abridor = std::make_shared<Abridor>();
    auto lancadorAnterior = shared::instalaLancadorDesktop(abridor);
    auto &tdb = test::TestDatabase::instance();
    tdb.emptyTables({"TB_EMAIL_ENVIADO", "TB_MENSAGENS_MESSENGER"});
    {
        // The settings point the senders at the local servers and give them the CA bundles that
        // vouch for those servers' certificates. UpdateFile writes the file, and the block closes
        // it before the dialog runs.
        platform::IniFile ini(pasta + QStringLiteral("/tavil.ini"));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("SMTP"), QStringLiteral("CA"), sink.caBundle()));
        ASSERT_TRUE(
            ini.WriteString(QStringLiteral("ENCURTADOR"), QStringLiteral("SERVICO"), encurtador.baseUrl()));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("ENCURTADOR"), QStringLiteral("TOKEN_SERVICO"), "abc"));
        ASSERT_TRUE(
            ini.WriteString(QStringLiteral("ENCURTADOR"), QStringLiteral("CA"), encurtador.caBundle()));
        ASSERT_TRUE(ini.UpdateFile());
    }
    QDir().mkpath(pasta + QStringLiteral("/whatsapp"));
    // The port is the one the sink is listening on. The password is stored through EmbaralhaTexto,
    // unlike the other values, which go in as they are.
    const QList<std::pair<const char *, QString>> parametros = {
        {"SMTP_ENVIO", QStringLiteral("S")},
        {"SMTP_HOST", QStringLiteral("127.0.0.1")},
        {"SMTP_PORT", QString::number(sink.port())},
        {"SMTP_USER", QStringLiteral("usuario")},
        {"SMTP_PWD", platform::EmbaralhaTexto(QStringLiteral("segredo"))},
        {"SMTP_TLS", QStringLiteral("S")},
        {"SMTP_FROM", QStringLiteral("loja@modelo.com.br")},
        {"NFE-CC_EMAIL", QStringLiteral("copia@loja.com.br")},
        {"MESSENGER_UTILIZA", QStringLiteral("S")},
        {"NFE-MESSENGER", QStringLiteral("S")},
        {"MESSENGER_NUM_PADRAO", QStringLiteral("49 33334444")},
        {"MESSENGER_CAMINHO_ARQUIVOS", pasta + QStringLiteral("/whatsapp")}};
    for (const auto &[chave, v] : parametros)
        parametro(chave, v);
    executa("update TB_CLIENTE set DDD_CELUL = '49', FONE_CELUL = '999997777' where ID_CLIENTE = 1");
    // Must come before the dialog is opened, as a dialog opened without senders shows their boxes
    // disabled.
    InstalaEnviosNFe();
    // A new sale's files: none left by the tests before.
    for (const char *log : {"log", "LOG"})
        QDir(shared::PastaXML() + QLatin1String(log)).removeRecursively();

    auto form = abre();
    form->chbxTransmitir->click();
    ASSERT_TRUE(form->chbxTransmitir->isChecked());
    EXPECT_TRUE(form->chbxEmail->isEnabled());
    EXPECT_TRUE(form->chbxEmail->isChecked());
    EXPECT_TRUE(form->chbxEmail->toolTip().isEmpty());
    EXPECT_TRUE(form->cbMessenger->isEnabled());
    EXPECT_TRUE(form->cbMessenger->isChecked());
    ASSERT_TRUE(form->chkWhats->isEnabled());
    form->chkWhats->click();
    form->chbxImprimir->click(); // the DANFE only for the messages

    // The customer has no mobile: the input box asks for it.
    QString tituloCaixa;
    // Looks for the input box and, while it is not there yet, schedules itself again in 10 ms. It
    // is a std::function because a plain lambda could not name itself, and it must outlive the
    // click below, since the timers call it by reference.
    std::function<void()> responde = [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *caixa = qobject_cast<QInputDialog *>(w);
                caixa && caixa->objectName() == QLatin1String("PerguntaCelularNFe") && caixa->isVisible()) {
                tituloCaixa = caixa->windowTitle();
                caixa->setTextValue(QStringLiteral("(49) 99999-8888"));
                caixa->accept();
                return;
            }
        QTimer::singleShot(10, responde);
    };
    QTimer::singleShot(0, responde);
    // The click returns only after transmission, DANFE and sending are done; the input box opens
    // within it and is answered by the timer.
    QTest::mouseClick(form->btngravar, Qt::LeftButton);
    // Put back before the next ASSERT, which could leave the test early with the recording
    // launcher still installed.
    shared::instalaLancadorDesktop(lancadorAnterior);
    ASSERT_TRUE(form->RespostaTransmissao().startsWith(QLatin1String("100")))
        << qPrintable(form->RespostaTransmissao() + hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(form->result(), int(platform::ui::mrOk));
    const QString chave = valor("select ID_NFE from TB_NFE where ID_NFVENDA = 100");
    // An NF-e access key has 44 digits. The file names expected below are built from it, so a
    // wrong key would make those failures misleading.
    ASSERT_EQ(chave.size(), 44);

    // E-mail: to the customer and the copy address, the DANFE first, the XML, the authorised file with
    // the protocol.
    const auto m = sink.mensagens();
    // Exactly one message for both recipients. The check has to stop the test, because m[0] is
    // read next.
    ASSERT_EQ(m.size(), 1u) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(m[0].para, (std::vector<QByteArray>{"cliente@exemplo.com.br", "copia@loja.com.br"}));
    const QString protocolo = valor("select PROTOCOLO from TB_NFE where ID_NFVENDA = 100");
    EXPECT_EQ(anexos(m[0].dados),
              (QStringList{chave + QStringLiteral("-nfe.pdf"), chave + QStringLiteral("-nfe.xml"),
                           protocolo + QStringLiteral("_v04.00-procNFe.xml")}))
        << qPrintable(anexos(m[0].dados).join(QLatin1Char(',')) + QLatin1Char(' ') +
                      danfes.join(QLatin1Char(',')));
    // The log holds one row per message sent, not one per recipient.
    EXPECT_EQ(valor("select count(*) from TB_EMAIL_ENVIADO"), QStringLiteral("1"));

    // WhatsApp: the number typed, the short link of the query page.
    EXPECT_EQ(tituloCaixa, QStringLiteral("Contato do cliente CLIENTE DE TESTE"));
    ASSERT_EQ(abridor->abertos.size(), 1);
    // The typed (49) 99999-8888 is reduced to its digits, 49999998888, and gets the country code
    // 55 in front, giving 5549999998888. Including the text parameter in the match ensures that no
    // further digit follows.
    EXPECT_TRUE(abridor->abertos[0].contains(QStringLiteral("phone=5549999998888&text=")))
        << qPrintable(abridor->abertos[0]);
    // The short link travels inside a query parameter, so its colon and slashes must appear as %3A
    // and %2F.
    EXPECT_TRUE(abridor->abertos[0].contains(QStringLiteral("https%3A%2F%2Ft.test%2Fq1")));

    // Messenger: the text and one row per file (DANFE and XML).
    EXPECT_EQ(valor("select count(*) from TB_MENSAGENS_MESSENGER"), QStringLiteral("3"));
    EXPECT_EQ(valor("select count(*) from TB_MENSAGENS_MESSENGER where CAMINHO_ARQUIVO containing '" + chave +
                    "-nfe.xml'"),
              QStringLiteral("1"));
}
