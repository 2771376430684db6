// "Eventos da Nota Fiscal Eletrônica" and "Comprovante de Entrega" offscreen, driven by their controls
// against the tax-authority stand-in: the correction letter and the cancellation of the issued fixture sale,
// the manifestation list with the "EventoManifesto" road (confirmation, the injected delay, the download, the
// file and IMPORTAR_AGORA), the tip, and a delivery receipt.
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QDirIterator>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <iostream>

#include "eventos_teste.h"
#include "fiscal/issuing/mde_nfe.h"
#include "issuer/events/envio_eventos_nfe.h"
#include "issuer/ui/form_comprovante_entrega.h"
#include "issuer/ui/form_eventos_nfe.h"
#include "issuer/ui/form_principal.h"
#include "issuer/ui/programa_fiscor.h"
#include "platform/core/scramble.h"
#include "platform/ini/ini_file.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/ui/form_images.h"
#include "standins/smtp_sink.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::issuer;
using tavil::test::eventos::ChaveFornecedor;
using tavil::test::eventos::EventosNFe;
using tavil::test::eventos::ProcNFe;

namespace {

// QApplication keeps references to argc and argv for its whole life, so both are static. The
// object is built on the first call, shared by all tests of the program and never deleted.
QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

// An unsaved picture marks the test as failed but lets it run on. The same name overwrites the
// earlier picture.
void foto(QWidget &w, const char *nome)
{
    QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
    EXPECT_TRUE(w.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/%1.png").arg(QLatin1String(nome))));
}

// Adds to the events fixture what the window tests need: the application object, control over the
// versions recorded in RDB$SUP, and rows for the manifestation list.
class JanelaEventos : public EventosNFe
{
protected:
    void SetUp() override
    {
        // No widget can be built before the application object exists, so it is created ahead of
        // everything else.
        app();
        EventosNFe::SetUp();
    }
    // RDB$SUP's build and recorded program version, as the schema upgrade and the start-up write them.
    void restauraSup(const QString &build, const QString &fiscor)
    {
        // The version is either the bare word null or a quoted text, so the quotes are part of the
        // argument: an empty fiscor gives FISCOR = null, 2024.1.50.0 gives FISCOR = '2024.1.50.0'.
        executa(QStringLiteral("update RDB$SUP set BUILD_BD = '%1', FISCOR = %2")
                    .arg(build, fiscor.isEmpty() ? QStringLiteral("null")
                                                 : QLatin1Char('\'') + fiscor + QLatin1Char('\'')));
    }
    // Adds a supplier's NF-e that has no event yet, with the CNPJ that ChaveFornecedor puts in its
    // keys. The issue date is the database's own current date. The name is placed between quotes
    // as it is, so it must hold no apostrophe.
    void lista(const QString &chave, const char *nome)
    {
        executa(QStringLiteral(
                    "insert into TB_NFE_MDE (ID_MDE, ID_NFE, CNPJ, NOME, EMISSAO, VALOR) values (0, '") +
                chave + QStringLiteral("', '11444777000161', '") + QLatin1String(nome) +
                QStringLiteral("', current_date, 1234.5)"));
    }
};

// Takes one letter through the whole window: refused as too short, accepted, listed, written as
// PDF and mailed. The steps build on each other: the grid has a row because of the sending, and
// the mail finds a PDF to attach because the PDF button was pressed first.
TEST_F(JanelaEventos, CartaDeCorrecaoPelaJanela)
{
    emiteVenda();
    auto hook = test::RecordingMessageHook::install();
    // The number after the environment picks the opening page: 1 the correction letter, 2 the
    // cancellation, 3 the manifestation list. The flag after it turns on the "EventoManifesto"
    // mode, and the last argument is the key that mode works on.
    TFormEventosNfe w(*shared::ConexaoPrincipal, linha(), QStringLiteral("2"), 1, false, QString());
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Eventos da Nota Fiscal Eletrônica"));
    EXPECT_EQ(w.PaginaAtual(), TFormEventosNfe::EnviarCCe);
    EXPECT_EQ(w.edNumero1->text(), QStringLiteral("123"));
    EXPECT_EQ(w.edChave1->text(), linha().chave);
    EXPECT_TRUE(w.lblDicaCorrecao->isVisible());
    // The hint lies in the way of the memo until it is used: a click on it must hand the keys to
    // the memo and hide the hint, or the typing below would go nowhere.
    QTest::mouseClick(w.lblDicaCorrecao, Qt::LeftButton);
    EXPECT_TRUE(w.memoCorrecao->hasFocus());
    EXPECT_FALSE(w.lblDicaCorrecao->isVisible());
    // These are 14 characters, one below the minimum of 15, so the first "Processar" must refuse
    // them and leave the text in place.
    QTest::keyClicks(w.memoCorrecao, QStringLiteral("12345678901234"));
    QTest::mouseClick(w.BitBtnProc1, Qt::LeftButton);
    EXPECT_TRUE(
        hook->texts().last().startsWith(QStringLiteral("Atenção:\r\rA Correção deve possuir no mínimo 15")));
    EXPECT_EQ(w.PaginaAtual(), TFormEventosNfe::EnviarCCe);
    EXPECT_TRUE(w.memoCorrecao->hasFocus());
    // One more character makes exactly 15, the shortest text accepted. It lands at the end because
    // the refusal kept both the text and the focus, which is why the list later shows
    // 123456789012345.
    QTest::keyClicks(w.memoCorrecao, QStringLiteral("5"));
    foto(w, "eventos_carta_correcao");
    QTest::mouseClick(w.BitBtnProc1, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Concluído!"));
    EXPECT_EQ(w.PaginaAtual(), TFormEventosNfe::CCeEnviadas);
    ASSERT_EQ(w.DBGridCCe->rowCount(), 1);
    // 135 is the tax authority's status for an event registered and linked to its NF-e.
    EXPECT_EQ(w.DBGridCCe->item(0, 2)->text(), QStringLiteral("135"));
    EXPECT_EQ(w.memoCorrecaoLista->toPlainText(), QStringLiteral("123456789012345"));
    foto(w, "eventos_cce_enviadas");
    // "&Gerar PDF" of the listed letter writes its PDF.
    QTest::mouseClick(w.btnGerarPDFCCe, Qt::LeftButton);
    // The whole folder tree is searched by the end of the name, so the check does not depend on
    // the subfolder the PDF is written to.
    bool pdf = false;
    for (QDirIterator it(pasta, {QStringLiteral("*procEventoNFe.pdf")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        pdf = !it.next().isEmpty();
    EXPECT_TRUE(pdf) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    // On a failure the files that do exist are listed, to show where the PDF went or that none was
    // written.
    if (!pdf)
        for (QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            std::cerr << qPrintable(it.next()) << "\n";
    // Ctrl+Delete in a grid does nothing.
    QTest::keyClick(w.DBGridCCe, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(w.DBGridCCe->rowCount(), 1);

    // "&Enviar e-mail" of the listed letter reaches the SMTP sink, with the copy address.
    test::SmtpSink sink{test::SmtpSink::Modo::StartTls};
    {
        // The sink answers over StartTls with its own certificate, so its authority has to be
        // named in tavil.ini before the client connects. The inner block ends the ini object
        // before the mail is sent.
        platform::IniFile ini(pasta + QStringLiteral("/tavil.ini"));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("SMTP"), QStringLiteral("CA"), sink.caBundle()));
        ASSERT_TRUE(ini.UpdateFile());
    }
    // The settings the mail is sent with, written to the database as the program reads them. The
    // port is the one the sink is listening on, and SMTP_PWD goes in scrambled while the other
    // values are plain text.
    const QList<std::pair<const char *, QString>> smtp = {
        {"SMTP_ENVIO", QStringLiteral("S")},
        {"SMTP_HOST", QStringLiteral("127.0.0.1")},
        {"SMTP_PORT", QString::number(sink.port())},
        {"SMTP_USER", QStringLiteral("usuario")},
        {"SMTP_PWD", platform::EmbaralhaTexto(QStringLiteral("segredo"))},
        {"SMTP_TLS", QStringLiteral("S")},
        {"SMTP_FROM", QStringLiteral("loja@modelo.com.br")},
        {"NFE-CC_EMAIL", QStringLiteral("contador@escritorio.com")}};
    for (const auto &[chave, valor] : smtp)
        parametro(chave, valor);
    // The main recipient comes from the customer's row, the copy from the NFE-CC_EMAIL setting;
    // the checks below look for both.
    executa(QStringLiteral("update TB_CLIENTE set EMAIL_NFE = 'nfe@cliente.com'"));
    QTest::mouseClick(w.btnEmailCCe, Qt::LeftButton);
    const auto m = sink.mensagens();
    // This has to stop the test on failure, because the following lines read m[0].
    ASSERT_EQ(m.size(), 1u) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_TRUE(m[0].dados.contains("nfe@cliente.com"));
    EXPECT_TRUE(m[0].dados.contains("contador@escritorio.com"));
    // It carries the letter as the sending stored it and the PDF the button has just written.
    QList<QByteArray> anexos;
    // Walks the raw message from one "filename=" to the next. The 9 is the length of that word, so
    // each piece runs from just after it to the end of the line and keeps the quotes around the
    // name, as the expected list does.
    for (qsizetype p = m[0].dados.indexOf("filename="); p >= 0; p = m[0].dados.indexOf("filename=", p + 1))
        anexos << m[0].dados.mid(p + 9, m[0].dados.indexOf("\r\n", p) - p - 9);
    const QByteArray chaveNFe = linha().chave.toLatin1();
    // The two names order their parts differently. The XML has the event type 110110, the key and
    // then 01; the PDF has the key first and then 11011001. The list comparison also fixes the
    // order of the attachments, XML before PDF.
    EXPECT_EQ(anexos, (QList<QByteArray>{"\"110110" + chaveNFe + "01-procEventoNFe.xml\"",
                                         "\"" + chaveNFe + "11011001-procEventoNFe.pdf\""}));
    // Settings stay in the database after the test, so these two are emptied for the tests that
    // follow.
    for (const char *chave : {"SMTP_ENVIO", "NFE-CC_EMAIL"})
        parametro(chave, QString());
}

// The window opens with the keys on the page it shows, never on the page buttons; a page opened by its
// button takes them too.
TEST_F(JanelaEventos, AbreComOFocoNaPaginaMostrada)
{
    emiteVenda();
    auto hook = test::RecordingMessageHook::install();
    TFormEventosNfe w(*shared::ConexaoPrincipal, linha(), QStringLiteral("2"), 1, false, QString());
    w.show();
    // Qt reports a focus widget only while one of the application's windows is active, so the
    // focus cannot be checked before this and the wait below.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The current page is looked up at each call, so the same check serves before and after the
    // page changes. With no focus at all it answers false.
    const auto naPagina = [&w] {
        QWidget *foco = QApplication::focusWidget();
        return foco && w.pgcEventos->currentWidget()->isAncestorOf(foco);
    };
    EXPECT_TRUE(naPagina()) << (QApplication::focusWidget()
                                    ? QApplication::focusWidget()->objectName().toStdString()
                                    : "nenhum");
    EXPECT_TRUE(w.lblDicaCorrecao->isVisible()); // the hint stays until the memo is reached
    // Opens the page from the keyboard: the focus starts on the page button itself, and Space
    // presses it. The page must then take the focus away from that button.
    w.lblCCe->setFocus();
    QTest::keyClick(w.lblCCe, Qt::Key_Space);
    EXPECT_EQ(w.PaginaAtual(), TFormEventosNfe::CCeEnviadas);
    EXPECT_TRUE(naPagina()) << (QApplication::focusWidget()
                                    ? QApplication::focusWidget()->objectName().toStdString()
                                    : "nenhum");
}

// Follows a cancellation that is accepted: the window moves to the list of cancellations and the
// NF-e ends with status 101.
TEST_F(JanelaEventos, CancelamentoPelaJanela)
{
    emiteVenda();
    auto hook = test::RecordingMessageHook::install();
    TFormEventosNfe w(*shared::ConexaoPrincipal, linha(), QStringLiteral("2"), 2, false, QString());
    // The window was built with a copy of the row that still says 100. This callback gives it the
    // row as it stands in the database after the cancellation.
    w.LeLinhaAtual = [this] { return linha(); };
    w.show();
    EXPECT_EQ(w.PaginaAtual(), TFormEventosNfe::EnviarCancelamento);
    QTest::keyClicks(w.memoJustificativa, QStringLiteral("Venda cancelada pelo cliente"));
    QTest::mouseClick(w.BitBtnProc2, Qt::LeftButton);
    EXPECT_EQ(w.PaginaAtual(), TFormEventosNfe::Cancelamentos)
        << qPrintable(hook->texts().join(QLatin1Char('\n')));
    ASSERT_EQ(w.DBGridCanc->rowCount(), 1);
    EXPECT_EQ(w.memoJustificativaLista->toPlainText(), QStringLiteral("Venda cancelada pelo cliente"));
    // linha() reads the database, so this shows that the new status was written and not merely
    // displayed.
    EXPECT_EQ(linha().status, QStringLiteral("101"));
}

// A cancellation whose call fails shows the error and stays on "Enviar Cancelamento" with the justification
// as typed, for another try; nothing is recorded and the NF-e stays authorised.
TEST_F(JanelaEventos, CancelamentoComFalhaFicaNaPaginaDeEnvio)
{
    emiteVenda();
    auto hook = test::RecordingMessageHook::install();
    TFormEventosNfe w(*shared::ConexaoPrincipal, linha(), QStringLiteral("2"), 2, false, QString());
    // Counts how often the window asks for the row again. It does so after a cancellation that
    // went through, so the count must stay at zero here.
    int releituras = 0;
    w.LeLinhaAtual = [this, &releituras] {
        ++releituras;
        return linha();
    };
    w.show();
    test::SefazAnswer falha;
    // The sale is already issued when the failure is scripted, and the script names the event
    // service, so the failing call is the one for the cancellation.
    falha.kind = test::SefazAnswer::Kind::Http500Fault;
    sefaz->script(QStringLiteral("NFeRecepcaoEvento4"), {falha});
    QTest::keyClicks(w.memoJustificativa, QStringLiteral("Venda cancelada pelo cliente"));
    QTest::mouseClick(w.BitBtnProc2, Qt::LeftButton);
    // Exactly one message: the error is told once, with no closing message after it.
    EXPECT_EQ(hook->texts().size(), 1) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(w.PaginaAtual(), TFormEventosNfe::EnviarCancelamento);
    EXPECT_EQ(w.memoJustificativa->toPlainText(), QStringLiteral("Venda cancelada pelo cliente"));
    EXPECT_EQ(releituras, 0);
    EXPECT_EQ(w.DBGridCanc->rowCount(), 0);
    EXPECT_EQ(linha().status, QStringLiteral("100"));
}

// The complete "EventoManifesto" road in one click on "Processar": the confirmation is sent, the
// delay is asked for, the XML is downloaded and saved, the row is marked and the window closes
// with Accepted.
TEST_F(JanelaEventos, EventoManifestoConfirmaBaixaGravaEFecha)
{
    auto hook = test::RecordingMessageHook::install();
    const QString chave = ChaveFornecedor(1201), outra = ChaveFornecedor(1202);
    lista(chave, "Fornecedor Confirmado");
    lista(outra, "Fornecedor Sem Evento");
    // -1 is the stored form of a ticked box: the window must open with chkDownloadImportacao
    // checked because of it.
    parametro("NFC_EVENTO_DOWNLOAD_IMPORTACAO", QStringLiteral("-1"));
    // The delay between confirmation and download, in seconds. It must reach AguardaDownload as
    // the number 5.
    parametro("NFE-SLEEP_MDE_DOWNLOAD", QStringLiteral("5"));
    test::SefazEventScript roteiro;
    roteiro.keyStatus[chave] = 135;
    sefaz->events(roteiro);
    const QByteArray proc = ProcNFe(chave, QStringLiteral("Fornecedor Confirmado"), 1234.5);
    test::SefazDistributionScript s;
    s.documents = {{QStringLiteral("procNFe_v4.00.xsd"), proc}};
    sefaz->distribution(s);

    TFormEventosNfe w(*shared::ConexaoPrincipal, TLinhaNFe{}, QStringLiteral("2"), 3, true, chave);
    QList<int> esperas;
    // Takes the place of the real wait: it notes the seconds asked for and runs the rest of the
    // work at once. The download is therefore over when the click on "Processar" returns, and the
    // checks can follow directly.
    w.AguardaDownload = [&](int segundos, std::function<void()> depois) {
        esperas << segundos;
        depois();
    };
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.PaginaAtual(), TFormEventosNfe::Manifestacao);
    // In this mode the page buttons are hidden, so the user is held to the manifestation.
    EXPECT_FALSE(w.lblCCe->isVisible());
    EXPECT_TRUE(w.chkDownloadImportacao->isChecked());
    ASSERT_EQ(w.DBGridMDe->rowCount(), 2);
    // The command line's key is selected; a row without 210200 has "Download XML" disabled.
    const int linhaOutra = w.DBGridMDe->item(0, 0)->text() == QStringLiteral("Fornecedor Sem Evento") ? 0 : 1;
    // The order of the rows is not assumed. The row without an event is found by its supplier
    // name, and as there are two rows the other one is 1 - linhaOutra: 0 gives 1, and 1 gives 0.
    w.DBGridMDe->setCurrentCell(linhaOutra, 0);
    EXPECT_FALSE(w.btnDownloadXML->isEnabled());
    w.DBGridMDe->setCurrentCell(1 - linhaOutra, 0);
    EXPECT_EQ(w.edChaveMDe->text(), chave);
    foto(w, "eventos_manifestacao_lista");
    QTest::mouseClick(w.btnManifestar, Qt::LeftButton);
    EXPECT_EQ(w.PaginaAtual(), TFormEventosNfe::EnviarManifestacao);
    // Confirmation is preselected, so "Processar" can be pressed without choosing a manifestation
    // first.
    EXPECT_TRUE(w.rbConfirmacao->isChecked());
    EXPECT_TRUE(w.chkDownloadImportacao->isEnabled());
    QTest::mouseClick(w.BitBtnProc3, Qt::LeftButton);
    // One entry of 5 shows both that the delay was asked for once and that the setting was used.
    EXPECT_EQ(esperas, QList<int>{5});
    EXPECT_EQ(w.result(), int(QDialog::Accepted)) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_FALSE(w.isVisible());
    QFile f(pasta + QStringLiteral("/XML/Distribuicao/") + chave + QStringLiteral(".xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file must hold the document byte for byte, without being parsed and written out again.
    EXPECT_EQ(f.readAll(), proc);
    // The mark goes with a completed download; the refused download in the next test leaves it at
    // zero or null.
    EXPECT_EQ(texto(QStringLiteral("select IMPORTAR_AGORA from TB_NFE_MDE where ID_NFE = '") + chave +
                    QLatin1Char('\'')),
              QStringLiteral("1"));
    // In this mode the saving is silent: the message with the path of the file must not appear
    // among those recorded.
    for (const QString &t : hook->texts())
        EXPECT_FALSE(t.contains(QLatin1String("XML salvo em:"))) << qPrintable(t);
    // Processing must not change the stored choice of the box, so it is read back after the window
    // has closed.
    EXPECT_EQ(shared::LeParametro(*shared::ConexaoPrincipal, QStringLiteral("NFC_EVENTO_DOWNLOAD_IMPORTACAO"),
                                  0, true),
              QStringLiteral("-1"));
}

// In "EventoManifesto" mode a confirmation whose download is refused (an entry NF-e) keeps the window open,
// writes no file and ends on the reloaded list page.
TEST_F(JanelaEventos, EventoManifestoDownloadRecusadoVoltaALista)
{
    auto hook = test::RecordingMessageHook::install();
    const QString chave = ChaveFornecedor(1203);
    lista(chave, "Fornecedor Entrada");
    parametro("NFC_EVENTO_DOWNLOAD_IMPORTACAO", QStringLiteral("-1"));
    // The delay setting is emptied and AguardaDownload is left as the window has it. The checks
    // come straight after the click, so the download must be over by then.
    parametro("NFE-SLEEP_MDE_DOWNLOAD", QString());
    test::SefazEventScript roteiro;
    roteiro.keyStatus[chave] = 135;
    sefaz->events(roteiro);
    test::SefazDistributionScript s;
    // The last argument is tpNF 0, an entry NF-e. The confirmation itself is accepted with 135; it
    // is the downloaded document that is turned down.
    s.documents = {
        {QStringLiteral("procNFe_v4.00.xsd"), ProcNFe(chave, QStringLiteral("Fornecedor Entrada"), 1, 0)}};
    sefaz->distribution(s);

    TFormEventosNfe w(*shared::ConexaoPrincipal, TLinhaNFe{}, QStringLiteral("2"), 3, true, chave);
    w.show();
    QApplication::processEvents();
    ASSERT_EQ(w.DBGridMDe->rowCount(), 1);
    QTest::mouseClick(w.btnManifestar, Qt::LeftButton);
    ASSERT_EQ(w.PaginaAtual(), TFormEventosNfe::EnviarManifestacao);
    ASSERT_TRUE(w.rbConfirmacao->isChecked());
    QTest::mouseClick(w.BitBtnProc3, Qt::LeftButton);
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Este não é um documento de compra de mercadorias."));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.PaginaAtual(), TFormEventosNfe::Manifestacao);
    ASSERT_EQ(w.DBGridMDe->rowCount(), 1);
    // The confirmation stays recorded although its download was refused: the reloaded list shows
    // event 210200 for the row.
    EXPECT_EQ(w.edEventoMDe->text(), QStringLiteral("210200 - Confirmação da Operação"));
    EXPECT_FALSE(
        QFile::exists(pasta + QStringLiteral("/XML/Distribuicao/") + chave + QStringLiteral(".xml")));
    // A mark never written is null, and coalesce lets it count as 0.
    EXPECT_EQ(texto(QStringLiteral("select coalesce(IMPORTAR_AGORA, 0) from TB_NFE_MDE where ID_NFE = '") +
                    chave + QLatin1Char('\'')),
              QStringLiteral("0"));
}

TEST_F(JanelaEventos, FiltrarDeixaNaListaSoAsNotasEmitidasNoPeriodo)
{
    auto hook = test::RecordingMessageHook::install();
    const QString chave = ChaveFornecedor(1251);
    lista(chave, "Fornecedor do Periodo");
    // The date is read back from the row and not taken from the computer's clock, because the
    // database filled it in and the two could differ around midnight. Cast to ten characters it
    // has the form 2026-12-01, which Qt::ISODate reads.
    const QDate emissao =
        QDate::fromString(texto(QStringLiteral("select cast(EMISSAO as varchar(10)) from TB_NFE_MDE where "
                                               "ID_NFE = '") +
                                chave + QLatin1Char('\'')),
                          Qt::ISODate);
    ASSERT_TRUE(emissao.isValid());

    TFormEventosNfe w(*shared::ConexaoPrincipal, TLinhaNFe{}, QStringLiteral("2"), 3, false, QString());
    w.show();
    QApplication::processEvents();
    ASSERT_EQ(w.DBGridMDe->rowCount(), 1);
    // The period starts the day after the issue, so the only row falls just outside it.
    w.dtInicio->setDate(emissao.addDays(1));
    w.dtFim->setDate(emissao.addDays(30));
    QTest::mouseClick(w.btnFiltrar, Qt::LeftButton);
    EXPECT_EQ(w.DBGridMDe->rowCount(), 0);
    // The fields below the grid must be cleared with the list, or they would go on showing a key
    // that is no longer in it.
    EXPECT_TRUE(w.edChaveMDe->text().isEmpty());
    // Both ends of the period are kept.
    w.dtInicio->setDate(emissao);
    // Start and end are both the day of issue, so the row is found only if the two limits belong
    // to the period.
    w.dtFim->setDate(emissao);
    QTest::mouseClick(w.btnFiltrar, Qt::LeftButton);
    ASSERT_EQ(w.DBGridMDe->rowCount(), 1);
    EXPECT_EQ(w.DBGridMDe->item(0, 0)->text(), QStringLiteral("Fornecedor do Periodo"));
    // The 1234.5 stored by lista is shown with a point for the thousands, a comma and two
    // decimals.
    EXPECT_EQ(w.DBGridMDe->item(0, 3)->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(w.edChaveMDe->text(), chave);
}

// Two rules outside the "EventoManifesto" mode: an entry NF-e is refused by the download button
// too, and the tip is not shown again once the user has ticked it away.
TEST_F(JanelaEventos, EntradaNaoECompraEDicaSomeDepoisDeMarcada)
{
    auto hook = test::RecordingMessageHook::install();
    const QString chave = ChaveFornecedor(1301);
    lista(chave, "Fornecedor Entrada");
    // Writes the confirmation straight into the table instead of sending it. Type 210200 with
    // status 135 is enough to enable the download button. The select takes ID_MDE from the row
    // that lista has just added, so the event belongs to it.
    executa(
        QStringLiteral("insert into TB_NFE_MDE_EVENTOS (ID_EVENTO, ID_MDE, STATUS, TIP_EVENTO, DESC_EVENTO) "
                       "select 0, ID_MDE, '135', '210200', 'Confirmação da Operação' from TB_NFE_MDE"));
    // With the setting emptied the tip counts as not yet dismissed; a value left by an earlier
    // test would keep it from showing.
    parametro("NFC_EVENTO_MSG_MANIFESTE_FACIL", QString());
    test::SefazDistributionScript s;
    s.documents = {{QStringLiteral("procNFe_v4.00.xsd"), ProcNFe(chave, QStringLiteral("F"), 1, 0)}};
    sefaz->distribution(s);
    TFormEventosNfe w(*shared::ConexaoPrincipal, TLinhaNFe{}, QStringLiteral("2"), 3, false, QString());
    int dicas = 0;
    // Stands in for the tip's own dialog and answers as if the user had ticked not to see it
    // again, which must be stored as -1.
    w.MostraDica = [&](bool &naoMostrar) {
        ++dicas;
        naoMostrar = true;
    };
    w.show();
    ASSERT_EQ(w.DBGridMDe->rowCount(), 1);
    EXPECT_TRUE(w.btnDownloadXML->isEnabled());
    QTest::mouseClick(w.btnDownloadXML, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Este não é um documento de compra de mercadorias."));
    // The box for download and import belongs to the "EventoManifesto" mode and stays hidden here.
    EXPECT_FALSE(w.chkDownloadImportacao->isVisible());
    QTest::mouseClick(w.btnManifestar, Qt::LeftButton);
    // Goes back to the list so that the manifestation can be opened a second time. The count of
    // one below shows that the second opening brought no tip.
    QTest::mouseClick(w.lblNotasEmitidas, Qt::LeftButton);
    QTest::mouseClick(w.btnManifestar, Qt::LeftButton);
    EXPECT_EQ(dicas, 1);
    EXPECT_EQ(shared::LeParametro(*shared::ConexaoPrincipal, QStringLiteral("NFC_EVENTO_MSG_MANIFESTE_FACIL"),
                                  0, true),
              QStringLiteral("-1"));
}

// "Operação não realizada" with a justification too short: told, nothing sent or written, and the window
// goes back to the list page as after every other ending of "&Processar", the text still typed.
TEST_F(JanelaEventos, ManifestacaoSemJustificativaVoltaALista)
{
    auto hook = test::RecordingMessageHook::install();
    lista(ChaveFornecedor(1303), "Fornecedor Justificativa");
    TFormEventosNfe w(*shared::ConexaoPrincipal, TLinhaNFe{}, QStringLiteral("2"), 3, false, QString());
    // Answers the tip with nothing, so that no dialog stands between the click and the sending
    // page.
    w.MostraDica = [](bool &) {};
    w.show();
    ASSERT_EQ(w.DBGridMDe->rowCount(), 1);
    QTest::mouseClick(w.btnManifestar, Qt::LeftButton);
    ASSERT_EQ(w.PaginaAtual(), TFormEventosNfe::EnviarManifestacao);
    w.rbNaoRealizada->setChecked(true);
    // 12 characters, below the minimum of 15.
    QTest::keyClicks(w.memoJustificativaManif, QStringLiteral("curta demais"));
    // The requests are counted before and after the click; an equal count shows that the text was
    // refused before any call was made.
    const int antes = pedidos("RecepcaoEvento");
    QTest::mouseClick(w.BitBtnProc3, Qt::LeftButton);
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_TRUE(hook->texts().last().startsWith(
        QStringLiteral("Atenção:\r\rA Manifestação deve possuir no mínimo 15 e no máximo 255 caracteres")))
        << qPrintable(hook->texts().last());
    EXPECT_EQ(pedidos("RecepcaoEvento"), antes);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_NFE_MDE_EVENTOS")), 0);
    EXPECT_EQ(w.PaginaAtual(), TFormEventosNfe::Manifestacao);
    EXPECT_EQ(w.memoJustificativaManif->toPlainText(), QStringLiteral("curta demais"));
}

// "Enviar Manifestação" has no label of its own: its bar, the sixth, is the one in colour and no label is
// bold; on the list page "Notas Emitidas" is the marked one again.
TEST_F(JanelaEventos, EnviarManifestacaoMarcaASextaBarra)
{
    lista(ChaveFornecedor(1302), "Fornecedor Barra");
    TFormEventosNfe w(*shared::ConexaoPrincipal, TLinhaNFe{}, QStringLiteral("2"), 3, false, QString());
    w.MostraDica = [](bool &) {};
    w.show();
    ASSERT_EQ(w.PaginaAtual(), TFormEventosNfe::Manifestacao);
    EXPECT_TRUE(w.lblNotasEmitidas->font().bold());
    // The colour #EA7500 in a bar's or button's style sheet is what marks the current page, so the
    // test looks for it by its text.
    EXPECT_FALSE(w.barEnviarManifestacao->styleSheet().contains(QLatin1String("#EA7500")));
    QTest::mouseClick(w.btnManifestar, Qt::LeftButton);
    ASSERT_EQ(w.PaginaAtual(), TFormEventosNfe::EnviarManifestacao);
    EXPECT_TRUE(w.barEnviarManifestacao->isVisible());
    EXPECT_TRUE(w.barEnviarManifestacao->styleSheet().contains(QLatin1String("#EA7500")));
    // All five page buttons are checked, so none keeps the mark of the page just left, "Notas
    // Emitidas" included.
    for (QPushButton *b :
         {w.lblCCe, w.lblEnviarCCe, w.lblCancelamentos, w.lblEnviarCancelamento, w.lblNotasEmitidas}) {
        EXPECT_FALSE(b->font().bold()) << qPrintable(b->text());
        EXPECT_FALSE(b->styleSheet().contains(QLatin1String("#EA7500"))) << qPrintable(b->text());
    }
    QTest::mouseClick(w.lblNotasEmitidas, Qt::LeftButton);
    EXPECT_FALSE(w.barEnviarManifestacao->styleSheet().contains(QLatin1String("#EA7500")));
}

// In the manifestation mode the command line's key row is selected again each time the window becomes the
// active one (after another window had the focus), until the first manifestation is processed.
TEST_F(JanelaEventos, EventoManifestoReselecionaAChaveAoReativar)
{
    const QString chave = ChaveFornecedor(1501), outra = ChaveFornecedor(1502);
    lista(chave, "Fornecedor Argumento");
    lista(outra, "Fornecedor Outro");
    TFormEventosNfe w(*shared::ConexaoPrincipal, TLinhaNFe{}, QStringLiteral("2"), 3, true, chave);
    w.show();
    w.activateWindow();
    // The selection is tied to the window becoming active, so the test must wait for that before
    // it looks at the row.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_EQ(w.DBGridMDe->rowCount(), 2);
    EXPECT_EQ(w.edChaveMDe->text(), chave);
    // Takes the row that is not the key's: with two rows, current row 0 gives 1 and row 1 gives 0.
    // The 0 at the end applies when the expectation above has already failed.
    const int linhaOutra = w.edChaveMDe->text() == chave ? 1 - w.DBGridMDe->currentRow() : 0;
    w.DBGridMDe->setCurrentCell(linhaOutra, 0);
    ASSERT_EQ(w.edChaveMDe->text(), outra);
    // A second window takes the activation away, so that coming back to the first one is a real
    // change and not a repeated call on a window already active.
    QWidget outraJanela;
    outraJanela.resize(200, 100);
    outraJanela.show();
    outraJanela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outraJanela));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The user's move to the other row is undone on return: the key given at the start is selected
    // again.
    EXPECT_EQ(w.edChaveMDe->text(), chave);
}

// Runs the road as the program does, from the version check to the end of the window, with a
// running version newer than the recorded one.
TEST_F(JanelaEventos, FiscorEventoManifestoTerminaComZero)
{
    const QString chave = ChaveFornecedor(1401);
    lista(chave, "Fornecedor");
    QString titulo;
    // ExecutaEventoManifesto shows a modal window and returns after it closes. The timer is queued
    // beforehand and fires inside that window's event loop, where it notes the title and closes
    // it; without it the call would wait for a user.
    QTimer::singleShot(0, [&] {
        if (QWidget *j = QApplication::activeModalWidget()) {
            titulo = j->windowTitle();
            j->close();
        }
    });
    // Kept to be put back at the end, because the run is expected to record its own version.
    const QString fiscor = texto(QStringLiteral("select FISCOR from RDB$SUP"));
    EXPECT_EQ(ExecutaEventoManifesto(*shared::ConexaoPrincipal, chave, QStringLiteral("2099.1.0.0")), 0);
    EXPECT_EQ(titulo, QStringLiteral("Eventos da Nota Fiscal Eletrônica"));
    // The running version 2099.1.0.0 is higher than the recorded one, so it is let through and
    // becomes the recorded one.
    EXPECT_EQ(texto(QStringLiteral("select FISCOR from RDB$SUP")), QStringLiteral("2099.1.0.0"));
    // SetUp does not restore RDB$SUP, so a version of 2099 left there would make the following
    // runs look outdated. The build is written back as it was read.
    restauraSup(texto(QStringLiteral("select BUILD_BD from RDB$SUP")), fiscor);
}

// The manifestation road is guarded like the main window: an old database build or a program older than
// the one recorded shows its warning and ends the program before the events window opens.
TEST_F(JanelaEventos, FiscorEventoManifestoRecusaBancoOuProgramaAntigo)
{
    const QString chave = ChaveFornecedor(1402);
    lista(chave, "Fornecedor");
    const QString build = texto(QStringLiteral("select BUILD_BD from RDB$SUP"));
    const QString fiscor = texto(QStringLiteral("select FISCOR from RDB$SUP"));
    int termino = 0;
    // Counts the requests to end the program instead of letting them end the test run. The
    // previous handler is kept and put back at the end.
    auto anterior = shared::setSolicitacaoTermino([&termino] { ++termino; });
    // One refusal: the database build and the program version recorded in RDB$SUP, the version
    // that is running, and the start of the warning expected.
    struct Caso
    {
        const char *build, *fiscor, *atual, *inicio;
    };
    // In the first case the database build is too old and no program version is recorded, so the
    // warning can come only from the build. In the second the running 2024.1.49.9 is below the
    // recorded 2024.1.50.0, since 49 is less than 50 in the third part.
    const Caso casos[] = {
        {"2023.999.99", "", "2024.1.50.0", "Base de Dados desatualizada, atualize!"},
        {"2024.002.44", "2024.1.50.0", "2024.1.49.9", "Arquivo desatualizado, atualize o arquivo"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.build);
        auto hook = test::RecordingMessageHook::install();
        restauraSup(QString::fromLatin1(k.build), QString::fromLatin1(k.fiscor));
        // Set to zero for each case, so that the expected count of one belongs to this case alone.
        termino = 0;
        bool abriu = false;
        // If the events window did open, this closes it, so that a failure shows up in abriu and
        // does not leave the test waiting in a modal loop.
        QTimer::singleShot(0, [&] {
            if (QWidget *j = QApplication::activeModalWidget()) {
                abriu = true;
                j->close();
            }
        });
        EXPECT_EQ(ExecutaEventoManifesto(*shared::ConexaoPrincipal, chave, QString::fromLatin1(k.atual)), 0);
        // When no window opens, no event loop may have run and the timer can still be pending. It
        // has to fire here, while abriu exists: its function holds a reference to that variable,
        // which is gone after this round.
        QApplication::processEvents();
        EXPECT_FALSE(abriu);
        // Asked for exactly once, together with a single warning; the return value is 0 for a
        // refusal as well.
        EXPECT_EQ(termino, 1);
        ASSERT_EQ(hook->texts().size(), 1);
        EXPECT_TRUE(hook->texts().first().startsWith(QString::fromUtf8(k.inicio)));
    }
    shared::setSolicitacaoTermino(anterior);
    // Puts back the build and version read at the top, as later tests run against the same RDB$SUP
    // row.
    restauraSup(build, fiscor);
}

// Goes through the refusals in turn, each with its own message, and corrects one input at a time
// until the receipt is accepted. The fields keep their values between attempts, so each click
// tests just what was changed since the last one.
TEST_F(JanelaEventos, ComprovanteDeEntregaPelaJanela)
{
    emiteVenda();
    auto hook = test::RecordingMessageHook::install();
    const TLinhaNFe l = linha();
    TfmEventoComprovanteEntrega w(*shared::ConexaoPrincipal, l.chave, l.idRegistro);
    const QDateTime agora = QDateTime::currentDateTime();
    // The window's clock is fixed to one moment, so that "one minute ahead" does not become the
    // present while the test runs.
    w.Agora = [&] { return agora; };
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Comprovante de Entrega"));
    EXPECT_EQ(w.pgcComprovante->currentWidget(), w.tsEnviar);
    const QString maiusculo = pasta + QStringLiteral("/recibo.JPG");
    const QString certo = pasta + QStringLiteral("/recibo.jpg");
    QImage imagem(64, 48, QImage::Format_RGB32);
    imagem.fill(Qt::darkCyan);
    ASSERT_TRUE(imagem.save(certo, "JPG"));
    // The same picture under an upper-case ending: its content is a valid JPG, so the refusal
    // comes from the name.
    QFile::copy(certo, maiusculo);
    QString escolhido = maiusculo;
    // Replaces the file dialog. The variable is captured by reference, so assigning escolhido
    // later changes what the next click on the picture picks.
    w.EscolheImagem = [&] { return escolhido; };
    QTest::mouseClick(w.imgComprovante, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Apenas é permitido informar imagens jpg."));
    // A time one minute ahead is refused.
    const QDateTime adiante = agora.addSecs(60);
    w.edtDataConclusao->setText(adiante.toString(QStringLiteral("dd/MM/yyyy")));
    // Seconds are dropped, but the time stays in the future: with the clock at 10:15:40 the field
    // gets 10:16, still 20 seconds ahead.
    w.edtHoraConclusao->setText(adiante.toString(QStringLiteral("hh:mm")));
    QTest::keyClicks(w.edtDocumento, QStringLiteral("12.345.678-9"));
    QTest::keyClicks(w.edtNome, QStringLiteral("Maria Recebedora"));
    escolhido = certo;
    QTest::mouseClick(w.imgComprovante, Qt::LeftButton);
    QTest::mouseClick(w.btnProcessar, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Data/Hora de entrega deve ser menor ou igual à data/hora atual."));
    EXPECT_TRUE(w.edtDataConclusao->hasFocus());
    // Half an hour back. The date is set again along with the time, because shortly after midnight
    // this falls on the previous day.
    const QDateTime antes = agora.addSecs(-1800);
    w.edtDataConclusao->setText(antes.toString(QStringLiteral("dd/MM/yyyy")));
    w.edtHoraConclusao->setText(antes.toString(QStringLiteral("hh:mm")));
    // Just above the limit. The field lets the value in, and the check is made when the receipt is
    // processed.
    w.edtLatitude->setValue(90.000001);
    QTest::mouseClick(w.btnProcessar, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Latitude inválida."));
    // Exactly 90 is still valid; the count below looks for this value in the stored row.
    w.edtLatitude->setValue(90);
    foto(w, "comprovante_entrega");
    QTest::mouseClick(w.btnProcessar, Qt::LeftButton);
    EXPECT_EQ(w.result(), int(QDialog::Accepted)) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_NFE_COMP_ENTREGA where STATUS = '135' and "
                                      "LATITUDE = 90")),
              1);
    // The saved picture is the chosen file's own bytes.
    QFile escolhida(certo),
        salva(pasta + QStringLiteral("/log/ImagensComprovantes/") + l.chave + QLatin1Char('_') +
              QString::number(w.IdEmEdicao()) + QStringLiteral(".jpg"));
    // The picture's name is built from the NF-e's key and the id of the receipt being edited, so
    // the id must still be available from the window after it has closed.
    ASSERT_TRUE(escolhida.open(QIODevice::ReadOnly));
    ASSERT_TRUE(salva.open(QIODevice::ReadOnly));
    EXPECT_EQ(salva.readAll(), escolhida.readAll());

    // Opened again: the list, and "Novo Comprovante" refused after a registered receipt.
    TfmEventoComprovanteEntrega de_novo(*shared::ConexaoPrincipal, l.chave, l.idRegistro);
    de_novo.show();
    EXPECT_EQ(de_novo.pgcComprovante->currentWidget(), de_novo.tsLista);
    EXPECT_EQ(de_novo.DBGridComprovantes->rowCount(), 1);
    QTest::mouseClick(de_novo.btnNovoComprovante, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Já existe um evento de comprovante de entrega para esta nota fiscal."));
}

} // namespace

// F3 on Fiscor's main window, on the issued NF-e's row: the events window opens as the program opens it,
// with the keys in the correction letter's page (never on the page buttons) and Tab walking that page's
// fields to the letter's text.
TEST_F(JanelaEventos, F3DaJanelaPrincipalAbreComOFocoNaCarta)
{
    emiteVenda();
    // the environment the sale's save records with its NF-e (the main window lists the configured one's)
    executa(QStringLiteral("update TB_NFE set AMBIENTE = '2' where ID_REGISTRO = 1"));
    // A guard, because a failed ASSERT returns from the test at once and the row must get its null
    // back in that case too.
    const auto volta = qScopeGuard(
        [this] { executa(QStringLiteral("update TB_NFE set AMBIENTE = null where ID_REGISTRO = 1")); });
    auto hook = test::RecordingMessageHook::install();
    // Questions raised while the main window starts are answered with No, so the test does not
    // depend on which ones appear.
    hook->defaultAnswer = platform::AnswerNo;
    TFormPrincipal principal(*shared::ConexaoPrincipal, TArgumentosFiscor{}, QStringLiteral("2024.5.0.1"));
    principal.show();
    QApplication::setActiveWindow(&principal);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principal));
    principal.Seleciona(TSelecaoNFe::Autorizadas);
    ASSERT_EQ(principal.DBGridNFe->rowCount(), 1) << hook->texts().join(u'|').toStdString();
    principal.DBGridNFe->selectRow(0);
    principal.DBGridNFe->setFocus();
    QString aberta, foco;
    QStringList depoisDoTab;
    bool focoNaPagina = false;
    // Called with the window before its event loop runs. The work is queued with a zero timer and
    // so happens inside that loop; passing &d as context drops it if the window is destroyed
    // first.
    principal.AoAbrirJanela = [&](QDialog &d) {
        QTimer::singleShot(0, &d, [&] {
            aberta = d.objectName();
            // the desktop hands the keys to the window it maps
            d.activateWindow();
            QApplication::setActiveWindow(&d);
            QCoreApplication::processEvents();
            auto *paginas = d.findChild<QStackedWidget *>(QStringLiteral("pgcEventos"));
            QWidget *f = QApplication::focusWidget();
            foco = f ? f->objectName() : QString();
            // Taken before Tab is pressed, as it describes where the opening itself put the focus.
            focoNaPagina = paginas && f && paginas->currentWidget()->isAncestorOf(f);
            // Tab walks the page's fields on to the letter's text
            for (int i = 0; i < 12 && QApplication::focusWidget() &&
                            QApplication::focusWidget()->objectName() != QLatin1String("memoCorrecao");
                 ++i) {
                // At most 12 steps, so a tab order that never reaches memoCorrecao ends in a
                // failed check and not in an endless loop. Each stop is noted, to show afterwards
                // that no page button, named with lbl, was among them.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                depoisDoTab << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                            : QString());
            }
            // Ends the modal loop; until then the F3 key press below does not return.
            QTest::keyClick(&d, Qt::Key_Escape);
        });
    };
    QTest::keyClick(principal.DBGridNFe, Qt::Key_F3);
    EXPECT_EQ(aberta, QStringLiteral("FormEventosNfe"));
    EXPECT_TRUE(focoNaPagina) << foco.toStdString();
    EXPECT_FALSE(foco.startsWith(QLatin1String("lbl"))) << foco.toStdString();
    // An empty list would mean that the focus was already in the memo or nowhere, and last() needs
    // at least one entry.
    ASSERT_FALSE(depoisDoTab.isEmpty());
    EXPECT_EQ(depoisDoTab.last().toStdString(), "memoCorrecao") << depoisDoTab.join(u' ').toStdString();
    EXPECT_TRUE(depoisDoTab.filter(QRegularExpression(QStringLiteral("^lbl"))).isEmpty())
        << depoisDoTab.join(u' ').toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Closing the window by its title bar or by Esc ends it with OK, as "&Fechar" does.
TEST_F(JanelaEventos, FecharDeQualquerFormaTerminaComOK)
{
    auto hook = test::RecordingMessageHook::install();
    for (const char *como : {"fechar", "titulo", "esc"}) {
        // A blank row is enough here, since the ways of closing do not depend on the NF-e.
        TFormEventosNfe w(*shared::ConexaoPrincipal, TLinhaNFe{}, QStringLiteral("2"), 1, false, QString());
        w.show();
        QApplication::processEvents();
        if (QLatin1String(como) == QLatin1String("fechar"))
            QTest::mouseClick(w.btnFechar, Qt::LeftButton);
        else if (QLatin1String(como) == QLatin1String("titulo"))
            w.close();
        else
            QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible()) << como;
        // QDialog by itself ends with Rejected on Esc and on the title bar's close, so this holds
        // only because the window changes both.
        EXPECT_EQ(w.result(), int(QDialog::Accepted)) << como;
    }
}

// The window's buttons wear the image repository's glyphs.
TEST_F(JanelaEventos, BotoesComOsGlifosDoRepositorio)
{
    auto hook = test::RecordingMessageHook::install();
    TFormEventosNfe w(*shared::ConexaoPrincipal, TLinhaNFe{}, QStringLiteral("2"), 1, false, QString());
    // QIcon has no comparison of its own, so both icons are drawn at 24 by 24 and the images are
    // compared.
    const auto glifo = [](const QString &nome) {
        return shared::GlifoRepositorio(nome).pixmap(24, 24).toImage();
    };
    // The three "Processar" buttons share one glyph; the others have one each.
    const QList<std::pair<QPushButton *, const char *>> botoes = {
        {w.BitBtnProc1, "BitBtnProcessar"}, {w.BitBtnProc2, "BitBtnProcessar"},
        {w.BitBtnProc3, "BitBtnProcessar"}, {w.btnImprimirCCe, "BitBtnImprimir"},
        {w.btnGerarPDFCCe, "BitBtnPDF"},    {w.btnEmailCCe, "BitBtnEmail"},
        {w.btnDownloadXML, "BitBtnXML"},    {w.btnFiltrar, "BitBtnFiltro"},
        {w.BitBtnBusca, "BitBtnProcurar"},  {w.btnManifestar, "BitBtnAplicar"},
        {w.btnFechar, "BitBtnCancelar"}};
    for (const auto &[botao, nome] : botoes) {
        // Checked separately because two null icons give equal empty images: a glyph absent from
        // both sides would pass the comparison below.
        EXPECT_FALSE(botao->icon().isNull()) << botao->objectName().toStdString();
        EXPECT_EQ(botao->icon().pixmap(24, 24).toImage(), glifo(QString::fromLatin1(nome)))
            << botao->objectName().toStdString();
    }
}

// Printing a listed letter leaves the main list on the letter's NF-e alone, even when the selection shown
// did not hold it.
TEST_F(JanelaEventos, CartaListadaDeixaAListaPrincipalSoNaNotaDaCarta)
{
    emiteVenda();
    executa(QStringLiteral("update TB_NFE set AMBIENTE = '2' where ID_REGISTRO = 1"));
    const auto volta = qScopeGuard(
        [this] { executa(QStringLiteral("update TB_NFE set AMBIENTE = null where ID_REGISTRO = 1")); });
    auto hook = test::RecordingMessageHook::install();
    hook->defaultAnswer = platform::AnswerNo;
    // The letter is sent directly, without its window, as this test is about what happens after a
    // letter has been listed.
    ASSERT_EQ(EnviaCartaCorrecao(*shared::ConexaoPrincipal, linha(),
                                 QStringLiteral("Corrige o endereço de entrega do cliente")),
              TDesfechoEventoNFe::Gravado)
        << qPrintable(hook->texts().join(QLatin1Char('\n')));
    TFormPrincipal principal(*shared::ConexaoPrincipal, TArgumentosFiscor{}, QStringLiteral("2024.5.0.1"));
    principal.show();
    QApplication::setActiveWindow(&principal);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principal));
    // the cancelled ones: the authorised NF-e is not among them
    principal.Seleciona(TSelecaoNFe::Canceladas);
    ASSERT_EQ(principal.DBGridNFe->rowCount(), 0);
    // -1 means that the window never opened or has no such grid, which keeps these apart from a
    // grid with no letters.
    int cartas = -1;
    principal.AoAbrirJanela = [&](QDialog &d) {
        QTimer::singleShot(0, &d, [&] {
            auto *grade = d.findChild<QTableWidget *>(QStringLiteral("DBGridCCe"));
            cartas = grade ? grade->rowCount() : -1;
            // The PDF button is taken as the printing of the letter. Both steps are done inside
            // the modal window, which accept() then ends.
            if (auto *pdf = d.findChild<QPushButton *>(QStringLiteral("btnGerarPDFCCe")))
                pdf->click();
            d.accept();
        });
    };
    // F3 has to open the window even though the main list is empty and no row is selected.
    QTest::keyClick(principal.DBGridNFe, Qt::Key_F3);
    EXPECT_EQ(cartas, 1);
    ASSERT_EQ(principal.DBGridNFe->rowCount(), 1) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    // Column 6 holds the key, which shows that the single row is the letter's own NF-e.
    EXPECT_EQ(principal.DBGridNFe->item(0, 6)->text(), linha().chave);
}
