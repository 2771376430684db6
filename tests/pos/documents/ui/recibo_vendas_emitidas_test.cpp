// The issued-sales window's actions on the consumer's receipt, through the window offscreen: reprint,
// preview and PDF of an NFC-e and a CF-e on the station's printer queue (a private CUPS scheduler), the
// e-mail at the SMTP sink, the WhatsApp link with its refusals and its contact box, and the messenger item.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QRegularExpression>

#include "../../nfce/receipts/cupom_apoio.h"
#include "../../sat/cfe_fixture.h"
#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/db/query.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/image_button.h"
#include "pos/documents/acoes_documento.h"
#include "pos/documents/ui/form_vendas_emitidas.h"
#include "pos/settings/supervisor_rules.h"
#include "pos/station/station_files.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/taxes/document_amounts.h"
#include "standins/https_standin.h"
#include "standins/sat_signer.h"
#include "standins/smtp_sink.h"
#include "support/recording_desktop_launcher.h"
#include "support/recording_message_hook.h"
#include "support/smtp_sink_parameters.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::pos;
using namespace tavil::testes::cupom;

namespace {

// Works on a single sale, kVenda, and checks what the window's actions cause outside it. A test
// first creates the sale with NFCe(), CFe() or CFeAssinado() and then calls Janela(), because the
// new window must already list the sale for Janela() to make it current. Effects are read from
// recorders: amb holds the printed and previewed receipts, abridor the files opened, hook the
// messages and recursos the recorded uses. Mail and the archive service are answered by local
// servers that the tests start themselves.
QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test_pos_documents_recibo";
    static char *argv[] = {nome, nullptr};
    static auto *a = new QApplication(argc, argv);
    return *a;
}

class ReciboVendasEmitidas : public TesteComFila
{
protected:
    void SetUp() override
    {
        // The application must exist before any widget, so it comes ahead of the base class's
        // preparation.
        app();
        TesteComFila::SetUp();
        // The base may skip or fail in its own SetUp. The return leaves the launcher uninstalled,
        // and TearDown allows for that.
        if (IsSkipped() || HasFatalFailure())
            return;
        amb->Emitente();
        amb->Parametro(QStringLiteral("NFCE_AMBIENTE"), QStringLiteral("1"));
        // One test inserts this customer into the shared database, and a row left from an earlier
        // run would collide with it.
        amb->Sql(QStringLiteral("delete from TB_CLIENTE where ID_CLIENTE = 77"));
        anterior = shared::instalaLancadorDesktop(abridor);
        usos = shared::setRegistroUsoRecurso(
            [this](int modulo, int recurso, int quantidade) { recursos << QList<int>{modulo, recurso, quantidade}; });
    }
    void TearDown() override
    {
        // It is null when SetUp returned early, and then there is no launcher to put back.
        if (anterior)
            shared::instalaLancadorDesktop(anterior);
        // The installed callback holds a pointer to this fixture, so it has to be replaced before
        // the fixture is destroyed.
        shared::setRegistroUsoRecurso(usos);
        TesteComFila::TearDown();
    }
    // The Ambiente's NFC-e of `status`, issued today in environment 1, and the window on it.
    void NFCe(const QString &status)
    {
        amb->Venda(status);
        // Dated today so that the filter with which the window opens lists the sale; otherwise
        // locate() in Janela() would not find it.
        amb->Sql(QStringLiteral("update TB_NFVENDA set DT_EMISSAO = current_date, HR_SAIDA = '10:00:00', "
                                "STATUS = 'E' where ID_NFVENDA = %1")
                     .arg(kVenda));
        // Has to agree with the NFCE_AMBIENTE parameter that SetUp writes as "1".
        amb->Sql(QStringLiteral("update TB_NFE set AMBIENTE = '1' where ID_NFVENDA = %1").arg(kVenda));
    }
    // A CF-e of `status` without its file.
    void CFe(const QString &status)
    {
        amb->Sql(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, DT_EMISSAO, "
                                "HR_SAIDA, STATUS) values (%1, 77, '1', '59', current_date, '10:00:00', 'E')")
                     .arg(kVenda));
        amb->Sql(QStringLiteral("insert into TB_SAT (ID_REGISTRO, ID_NFVENDA, CHAVE, DT_EMISSAO, HR_EMISSAO, STATUS) "
                                "values (4, %1, 'CFe35240311222333000181590000000770000770001', current_date, "
                                "'10:00:00', '%2')")
                     .arg(kVenda)
                     .arg(status));
    }
    // An authorised CF-e signed by the stand-in device, its file in the station's SAT folder.
    void CFeAssinado()
    {
        test::SatSigner assinador;
        ASSERT_TRUE(assinador.isValid());
        fscCFe::TCFe venda;
        sat::testes::PreencheVenda(venda, 8, true);
        const QString assinado = assinador.sign(venda.GerarXML(false));
        // The key is taken from the signed XML by reading it back. The ID is "CFe" plus 44 digits,
        // so right(44) drops the prefix, and the file name adds it again.
        fscCFe::TCFe lido;
        lido.SetXMLString(assinado);
        const QString chave = lido.infCFe.ID.right(44);
        const QString arquivo =
            amb->pasta.filePath(QStringLiteral("sat/log/emitidos/CFe") + chave + QStringLiteral(".xml"));
        QDir().mkpath(QFileInfo(arquivo).path());
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(assinado.toUtf8());
        f.close();
        CFe(QStringLiteral("06000"));
        // CFe() inserted a fixed key, which is replaced here by that of the signed file. The
        // statement has no where clause, so a test that uses this helper should hold just one
        // CF-e.
        amb->Sql(QStringLiteral("update TB_SAT set CHAVE = '%1'").arg(chave));
    }
    std::unique_ptr<TFormVendasEmitidas> Janela(const char *uf = "SP")
    {
        TOpcoesVendasEmitidas o;
        o.uf = QString::fromLatin1(uf);
        o.tipoCFe = QStringLiteral("NFCE");
        // caixa is looked up when a dialog opens, not when the window is built. Without one the
        // dialog counts as cancelled, because calling an empty std::function would throw.
        o.executaModal = [this](QDialog &d) { return caixa ? caixa(d) : int(QDialog::Rejected); };
        auto j = std::make_unique<TFormVendasEmitidas>(test::TestDatabase::instance().connection(), o);
        // EXPECT, as ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(j->Lista().locate(QStringLiteral("ID_NFVENDA"), kVenda));
        return j;
    }

    std::shared_ptr<test::RecordingMessageHook> hook = test::RecordingMessageHook::install();
    std::shared_ptr<test::RecordingDesktopLauncher> abridor = std::make_shared<test::RecordingDesktopLauncher>();
    std::shared_ptr<shared::LancadorDesktop> anterior;
    // The usage callback that was registered before SetUp, kept so that TearDown can restore it.
    shared::RegistroUsoRecurso usos;
    // One entry per recorded use, as module, resource and quantity.
    QList<QList<int>> recursos;
    std::function<int(QDialog &)> caixa;
};

TEST_F(ReciboVendasEmitidas, TheNFCeIsReprintedPreviewedAndWrittenAsPdf)
{
    NFCe(QStringLiteral("100"));
    auto j = Janela();
    // The button and the menu item below lead to the same printing, so the count goes from one to
    // two. Preview and PDF must then leave it at two.
    j->Botao(QStringLiteral("ImageButtonImprimir"))->Click();
    ASSERT_EQ(amb->impressos.size(), 1) << hook->texts().join(QLatin1Char('|')).toStdString();
    // A record of a printed receipt starts with the queue's name and a bar, which proves that the
    // job went to the station's printer.
    EXPECT_TRUE(amb->impressos[0].startsWith(kFila + QLatin1Char('|')));
    j->mnuImprimir->trigger();
    EXPECT_EQ(amb->impressos.size(), 2);
    j->mnuVisualizar->trigger();
    EXPECT_EQ(amb->vistos.size(), 1);
    EXPECT_EQ(amb->impressos.size(), 2);
    j->mnuExportarPDF->trigger();
    EXPECT_TRUE(QFileInfo::exists(amb->Pdf()));
    EXPECT_EQ(abridor->abertos, QStringList{amb->Pdf()});
    EXPECT_EQ(amb->impressos.size(), 2);
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
}

// The reprinted receipt shows its items in the quantity decimals the program read at start-up (two here),
// as the sale screen shows them.
TEST_F(ReciboVendasEmitidas, TheReprintShowsTheStationsQuantityDecimals)
{
    const int casasAntes = shared::CasasDecimaisQtde;
    // A shared_ptr built with a deleter runs it even for a null pointer, so the global is restored
    // on every way out, including a failed ASSERT. A unique_ptr would skip its deleter here.
    const std::shared_ptr<void> restaura(nullptr,
                                         [casasAntes](void *) { shared::CasasDecimaisQtde = casasAntes; });
    shared::CasasDecimaisQtde = 2;
    amb->Parametro(QStringLiteral("NFCE_IMPRIME_ITENS"), QStringLiteral("S"));
    NFCe(QStringLiteral("100"));
    auto j = Janela();
    j->Botao(QStringLiteral("ImageButtonImprimir"))->Click();
    // Put back before the first assertion that can leave the test.
    amb->Parametro(QStringLiteral("NFCE_IMPRIME_ITENS"), QStringLiteral("N"));
    ASSERT_EQ(amb->textos.size(), 1) << hook->texts().join(QLatin1Char('|')).toStdString();
    QStringList quantidades;
    for (const QString &l : amb->textos.front().split(QLatin1Char('\n'))) {
        if (l.contains(QStringLiteral("MemoQCom")))
            quantidades << l.section(QLatin1Char('"'), 1, -2);
    }
    // Without this check the loop below would pass on a receipt with no quantities at all.
    ASSERT_FALSE(quantidades.isEmpty()) << amb->textos.front().toStdString();
    // "1,00" fits the pattern, while "1" and "1,000" do not.
    for (const QString &q : quantidades)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+,\\d\\d$")).match(q).hasMatch())
            << q.toStdString();
}

// "Imprimir NFCe" on a station with no receipt printer: the reason and the offer of the viewer, as the back
// office makes it; answered yes, the NFC-e is shown; answered no, nothing is printed nor said again.
TEST_F(ReciboVendasEmitidas, WithNoPrinterImprimirOffersTheViewer)
{
    amb->Estacao(QStringLiteral("IMPRESSORA"), QString());
    NFCe(QStringLiteral("100"));
    auto j = Janela();
    const QString pergunta =
        QStringLiteral("Impressora não configurada.\rFavor configurar uma impressora para "
                       "imprimir a NFCe.\r\rDeseja abrir o documento em PDF?");
    // The answer is queued before the trigger, because the question is asked and answered inside
    // that call.
    hook->answers = {platform::AnswerYes};
    j->mnuImprimir->trigger();
    EXPECT_EQ(hook->texts(), QStringList{pergunta});
    EXPECT_EQ(amb->vistos.size(), 1);
    // Clearing lets the second question be compared alone. vistos is not cleared, so its count of
    // one afterwards means that answering no opened nothing.
    hook->clear();
    hook->answers = {platform::AnswerNo};
    j->mnuImprimir->trigger();
    EXPECT_EQ(hook->texts(), QStringList{pergunta});
    EXPECT_EQ(amb->vistos.size(), 1);
    EXPECT_TRUE(amb->impressos.isEmpty());
}

TEST_F(ReciboVendasEmitidas, TheCFeIsPrintedByEveryPrintingItem)
{
    CFeAssinado();
    auto j = Janela();
    // "Visualizar NFCe" and "Exportar para PDF" print a CF-e as well
    for (QAction *a : {j->mnuImprimir, j->mnuVisualizar, j->mnuExportarPDF})
        a->trigger();
    EXPECT_EQ(amb->impressos.size(), 3) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(amb->vistos.isEmpty());
    EXPECT_TRUE(abridor->abertos.isEmpty());
}

// "Cancelar CFe SAT": once the device cancelled it, the receipt is printed on the station's queue, then the
// promotions mark; a cancellation refused prints nothing.
TEST_F(ReciboVendasEmitidas, ACancelledCFeHasItsReceiptPrinted)
{
    CFeAssinado();
    platform::IniFile ini(ArquivoIniEstacao());
    // The cancellation runs under a supervisor, whose ID is read from the station's file; the file
    // is removed again below.
    ASSERT_TRUE(ini.WriteString(QStringLiteral("SUPERVISOR"), QStringLiteral("ID"), QStringLiteral("3")));
    ASSERT_TRUE(ini.UpdateFile());
    // Confirms the supervisor's password without showing a dialog. It is registered globally,
    // hence the reset to nullptr after the last click.
    struct Pedido : IPedidoSenhaSupervisor
    {
        bool confirmaSenha() override { return true; }
    };
    DefinePedidoSenhaSupervisor(std::make_shared<Pedido>());
    // The options are built here and not by Janela(), which offers no cancelaCFe and fixes the
    // type at NFCE.
    TOpcoesVendasEmitidas o;
    o.uf = QStringLiteral("SP");
    o.tipoCFe = QStringLiteral("SAT");
    bool cancela = false;
    // Replaces the device's cancellation. It reads the flag by reference, so the same window is
    // first refused and then accepted.
    o.cancelaCFe = [&](int) { return cancela; };
    TFormVendasEmitidas j(test::TestDatabase::instance().connection(), o);
    ASSERT_TRUE(j.Lista().locate(QStringLiteral("ID_NFVENDA"), kVenda));
    j.ImageButtonCancelaClick();
    EXPECT_TRUE(amb->impressos.isEmpty());
    cancela = true;
    // The sale is made current again, as the first attempt may have reloaded the list.
    ASSERT_TRUE(j.Lista().locate(QStringLiteral("ID_NFVENDA"), kVenda));
    j.ImageButtonCancelaClick();
    DefinePedidoSenhaSupervisor(nullptr);
    QFile::remove(ArquivoIniEstacao());
    EXPECT_EQ(amb->impressos.size(), 1) << hook->texts().join(QLatin1Char('|')).toStdString();
    platform::db::Query m(test::TestDatabase::instance().connection(),
                          QStringLiteral("select count(*) from TB_NFE_SCANNTECH where IDNFE = :ID"));
    m.param(QStringLiteral("ID")).setInteger(kVenda);
    m.open();
    // Exactly one mark after two attempts: the refused cancellation wrote none.
    EXPECT_EQ(m.field(0).asInteger(), 1);
}

TEST_F(ReciboVendasEmitidas, TheEmailButtonMailsTheReceiptToTheConsumer)
{
    test::SmtpSink sink(test::SmtpSink::Modo::StartTls);
    ASSERT_TRUE(sink.isRunning());
    const QString programaAnterior = platform::programFolder();
    // tavil.ini is looked up in the program folder, so the folder is redirected to the test's own,
    // where the file names the certificate authority of the local mail server.
    platform::setProgramFolder(amb->pasta.path());
    QFile ini(amb->pasta.filePath(QStringLiteral("tavil.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[SMTP]\nCA=" + QFile::encodeName(sink.caBundle()) + "\n");
    ini.close();
    for (const auto &[chave, valor] : test::ParametrosSmtpSink(sink.port()))
        amb->Parametro(chave, valor);
    NFCe(QStringLiteral("100"));
    amb->Sql(QStringLiteral("insert into TB_NFVENDA_NOME (ID_NFVENDA, NOME, EMAIL) values (%1, 'MARIA SILVA', "
                            "'consumidor@compra.com')")
                 .arg(kVenda));
    auto j = Janela();
    j->mnuExportarPDF->trigger(); // the receipt's PDF, which the mail carries
    j->Botao(QStringLiteral("ImageButtonEmail"))->Click();
    // Restored before the assertions, so that a failing one cannot leave the redirected folder to
    // later tests.
    platform::setProgramFolder(programaAnterior);
    const auto m = sink.mensagens();
    ASSERT_EQ(m.size(), 1u) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m[0].para, std::vector<QByteArray>{"consumidor@compra.com"});
    // Both attachments are named after the access key: the document's XML and the receipt's PDF.
    EXPECT_TRUE(m[0].dados.contains((amb->chave + QStringLiteral("-nfe.xml")).toUtf8()));
    EXPECT_TRUE(m[0].dados.contains((amb->chave + QStringLiteral("-nfce.pdf")).toUtf8()));
}

TEST_F(ReciboVendasEmitidas, TheArchiveResendSaysSentOnlyAfterTheArchiveAccepted)
{
    test::HttpsStandIn servico;
    ASSERT_TRUE(servico.isRunning());
    int status = 200;
    // The handler reads status by reference at each request, so the test changes the service's
    // answer between two clicks.
    servico.setHandler([&status](const test::ReceivedRequest &) {
        test::HttpsStandIn::Answer a;
        a.status = status;
        a.body = "[]";
        return a;
    });
    auto &tdb = test::TestDatabase::instance();
    const QString programaAnterior = platform::programFolder();
    platform::setProgramFolder(tdb.folder()); // the worker's connection settings
    {
        platform::IniFile ini(tdb.folder() + QStringLiteral("/tavil.ini"));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("URL_PRODUCAO"),
                                    servico.baseUrl() + QStringLiteral("/rpc/v1/")));
        // The token is written in the scrambled form that EmbaralhaTexto produces, not as plain
        // text.
        ASSERT_TRUE(ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("TOKEN_PRODUCAO"),
                                    platform::EmbaralhaTexto(QStringLiteral("Token1"))));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("CA_BUNDLE"), servico.caBundle()));
        ASSERT_TRUE(ini.UpdateFile());
    }
    amb->Parametro(QStringLiteral("API_ENVIO_NFCE"), QStringLiteral("S"));
    amb->Sql(QStringLiteral("update RDB$SUP set NOTELIO_ACEITE = 'S'"));
    NFCe(QStringLiteral("100"));
    auto j = Janela();
    // The popup handler sets up the resend item for the current sale, so it runs before the item
    // is checked and triggered.
    j->popOpcoesPopup();
    ASSERT_TRUE(j->ReenviarparaoNotelio1->isEnabled());
    status = 500;
    j->ReenviarparaoNotelio1->trigger();
    status = 200;
    j->ReenviarparaoNotelio1->trigger();
    platform::setProgramFolder(programaAnterior);
    amb->Sql(QStringLiteral("update RDB$SUP set NOTELIO_ACEITE = 'N'"));
    // Two clicks make two requests, so the refusal with 500 was not retried on its own. The
    // messages below follow the same order: refusal first, then success.
    EXPECT_EQ(servico.requests().size(), 2u);
    EXPECT_EQ(hook->texts(),
              (QStringList{QStringLiteral("O XML não foi enviado para o Notelio.\rO Notelio recusou o XML (código 500)."),
                           QStringLiteral("XML Enviado para Notelio.")}));
}

TEST_F(ReciboVendasEmitidas, APrintingRefusalIsShownWithItsLineBreaks)
{
    NFCe(QStringLiteral("100"));
    // A queue name that the scheduler does not know, which differs from having no printer
    // configured: the user gets an information message and no offer of the viewer.
    amb->Estacao(QStringLiteral("IMPRESSORA"), QStringLiteral("NaoExiste"));
    auto j = Janela();
    j->mnuImprimir->trigger();
    EXPECT_TRUE(amb->impressos.isEmpty());
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries()[0].kind, platform::MessageKind::Information);
    EXPECT_TRUE(hook->entries()[0].text.startsWith(QStringLiteral("Impressora configurada não foi localizada.\r")))
        << hook->entries()[0].text.toStdString();
    // The marker "[n]" must have become a real line break by the time the text is shown.
    EXPECT_FALSE(hook->entries()[0].text.contains(QStringLiteral("[n]")));
}

TEST_F(ReciboVendasEmitidas, TheWhatsAppLinkIsRefusedForADocumentNotAuthorised)
{
    struct Caso
    {
        bool sat;
        const char *status;
        const char *mensagem;
    };
    const Caso casos[] = {
        {false, "", "Enviar link pelo WhatsApp disponível apenas para NFCe autorizada."},
        {false, "135", "Enviar link pelo WhatsApp disponível apenas para NFCe autorizada."},
        {true, "", "Enviar link pelo WhatsApp disponível apenas para CFe SAT autorizado."},
        {true, "07000", "Enviar link pelo WhatsApp disponível apenas para CFe SAT autorizado."},
    };
    for (const Caso &c : casos) {
        // The old environment is destroyed before the next is created. Assigning the new one
        // directly would build it while the old one still exists.
        amb.reset();
        amb = std::make_unique<Ambiente>();
        amb->Parametro(QStringLiteral("NFCE_AMBIENTE"), QStringLiteral("1"));
        hook->clear();
        if (c.sat)
            CFe(QString::fromLatin1(c.status));
        else
            NFCe(QString::fromLatin1(c.status));
        int caixas = 0;
        // The counter must stay at zero: the refusal comes before the contact box opens, and also
        // before the use is recorded.
        caixa = [&](QDialog &) {
            ++caixas;
            return int(QDialog::Rejected);
        };
        auto j = Janela();
        j->mnuEnviarLinkWhatsApp->trigger();
        EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8(c.mensagem)}) << c.status;
        EXPECT_EQ(caixas, 0);
        EXPECT_TRUE(recursos.isEmpty());
    }
}

TEST_F(ReciboVendasEmitidas, TheContactBoxProposesTheCustomersMobileAndCancelSendsNothing)
{
    NFCe(QStringLiteral("100"));
    QStringList propostas;
    caixa = [&](QDialog &d) {
        auto &box = dynamic_cast<QInputDialog &>(d);
        // Title, label and proposed text are joined into one string, so one comparison covers all
        // three.
        propostas << box.windowTitle() + QLatin1Char('|') + box.labelText() + QLatin1Char('|') + box.textValue();
        return int(QDialog::Rejected);
    };
    {
        // The sale has no customer yet, so the title ends after the blank and no number is
        // proposed. The block closes this window before the customer is added.
        auto j = Janela();
        j->mnuEnviarLinkWhatsApp->trigger();
    }
    amb->Sql(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, DDD_CELUL, FONE_CELUL) values "
                            "(77, 'MARIA SILVA', '49', '999998888')"));
    amb->Sql(QStringLiteral("update TB_NFVENDA set ID_CLIENTE = 77 where ID_NFVENDA = %1").arg(kVenda));
    {
        // A new window reads the sale with its customer. The area code 49 and the number 999998888
        // are joined into 49999998888.
        auto j = Janela();
        j->mnuEnviarLinkWhatsApp->trigger();
    }
    EXPECT_EQ(propostas, (QStringList{QStringLiteral("Contato do cliente |Celular|"),
                                      QStringLiteral("Contato do cliente MARIA SILVA|Celular|49999998888")}));
    // the use is recorded before the box opens; nothing was sent
    EXPECT_EQ(recursos, (QList<QList<int>>{{33, 152, 1}, {33, 152, 1}}));
    EXPECT_TRUE(abridor->abertos.isEmpty());
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ReciboVendasEmitidas, TheMessengerItemShowsOnlyWhenUsedAndNotOnASatStation)
{
    NFCe(QStringLiteral("100"));
    struct Caso
    {
        const char *utiliza, *tipo;
        bool visivel;
    };
    // Both conditions must hold: the parameter at "S" and a station that is not of type SAT. The
    // second and third rows each break one of them.
    for (const Caso &c : {Caso{"S", "NFCE", true}, Caso{"N", "NFCE", false}, Caso{"S", "SAT", false}}) {
        amb->Parametro(QStringLiteral("MESSENGER_UTILIZA"), QString::fromLatin1(c.utiliza));
        TOpcoesVendasEmitidas o;
        o.uf = QStringLiteral("SP");
        o.tipoCFe = QString::fromLatin1(c.tipo);
        // Built directly because Janela() fixes the station's type at NFCE, and the parameter is
        // written before the window exists.
        TFormVendasEmitidas j(test::TestDatabase::instance().connection(), o);
        j.show();
        EXPECT_EQ(j.mnuEnviarXMLWhatsApp->isVisible(), c.visivel) << c.utiliza << c.tipo;
        EXPECT_EQ(j.mnuEnviarXMLWhatsApp->isEnabled(), c.visivel);
    }
}

TEST_F(ReciboVendasEmitidas, TheMessengerOnACFeRowQueuesNothing)
{
    CFe(QStringLiteral("06000"));
    amb->Parametro(QStringLiteral("MESSENGER_UTILIZA"), QStringLiteral("S"));
    auto j = Janela();
    j->show();
    // The station is of type NFCE, so the item is enabled although the current row is a CF-e. It
    // is therefore the action itself that queues nothing, and it does so without a message.
    ASSERT_TRUE(j->mnuEnviarXMLWhatsApp->isEnabled());
    j->mnuEnviarXMLWhatsApp->trigger();
    platform::db::Query q(test::TestDatabase::instance().connection(),
                          QStringLiteral("select count(*) from TB_MENSAGENS_MESSENGER"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 0);
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
}

} // namespace
