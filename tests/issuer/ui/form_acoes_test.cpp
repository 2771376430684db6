// The main window's actions through its buttons and keys, the voiding window, the range window and the
// monitor (on an injected timer), offscreen; screenshots of the range in progress and the active monitor.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "banco_teste.h"
#include "issuer/ui/form_eventos_nfe.h"
#include "issuer/ui/form_inutilizar_nfe.h"
#include "issuer/ui/form_monitor.h"
#include "issuer/ui/form_principal.h"
#include "issuer/ui/form_processar_informacoes.h"
#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/image_button.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_images.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/xml_copy/ui/form_copia_xml.h"
#include "standins/https_standin.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::issuer;
using namespace tavil::test::emissor;

namespace {

// Takes over a QApplication that already exists in the process and creates one only when there is
// none, since Qt allows a single instance. The choice is made once, on the first call; argc and
// argv are static because QApplication keeps references to them.
QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = qobject_cast<QApplication *>(QCoreApplication::instance())
                                 ? qobject_cast<QApplication *>(QCoreApplication::instance())
                                 : new QApplication(argc, argv);
    return *a;
}

// Renders the widget to a PNG in the screenshot folder. The folder is created first because save()
// does not create directories. It has to run on the GUI thread, which is why the range test calls
// it through a queued call.
void foto(QWidget &w, const char *nome)
{
    QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
    EXPECT_TRUE(w.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/%1.png").arg(QLatin1String(nome))));
}

// A sale of series 1 numbered `numero` with its NF-e row (`status` empty: pending), today, homologation.
void venda(int id, int numero, const char *status)
{
    exec(QStringLiteral(
             "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, DT_EMISSAO) "
             "values (%1, %2, '1', '55', 'N', current_date)")
             .arg(id)
             .arg(numero));
    // %1 appears twice, so ID_REGISTRO and ID_NFVENDA both receive id and a test can find the NF-e
    // row by the sale's number. An empty status becomes SQL null, not an empty string. Any other
    // code, even 155 or 110, gets the same "Autorizado" description, so only STATUS tells the rows
    // apart.
    exec(QStringLiteral(
             "insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS, STATUS_DES, AMBIENTE, TIPO) values "
             "(%1, %1, %2, %3, '2', '1')")
             .arg(id)
             .arg(*status ? QStringLiteral("'%1'").arg(QLatin1String(status)) : QStringLiteral("null"))
             .arg(*status ? QStringLiteral("'Autorizado o uso da NF-e'") : QStringLiteral("null")));
}

// Stands for the issue on the worker's own connection: the row authorised.
QString autoriza(platform::db::Connection &c, int id)
{
    // Works on the connection received, so it can run in the worker thread without touching
    // conexao(). The values derive from the id: for id 3, PROTOCOLO is 13526000003 and ID_NFE is
    // 3524 followed by the id padded with zeros to 40 digits, 44 in all. The range test builds its
    // file names from the same rule.
    platform::db::Transaction t(c);
    platform::db::Query q(
        c,
        QStringLiteral("update TB_NFE set STATUS = '100', STATUS_DES = 'Autorizado o uso da NF-e', "
                       "PROTOCOLO = '1352600000' || ID_NFVENDA, ID_NFE = '3524' || lpad(ID_NFVENDA, 40, "
                       "'0') where ID_NFVENDA = :ID"),
        &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.execute();
    // Without the commit the other connection, which status() reads through, would not see the new
    // status.
    t.commit();
    return QStringLiteral("100 - Autorizado o uso da NF-e");
}

// Tells a deleted row from a pending one: no row gives "<sem linha>", while a null STATUS compares
// equal to an empty QString. Each call opens its own transaction, so it sees what a worker has
// committed in the meantime.
QString status(int id)
{
    platform::db::Transaction t(conexao());
    platform::db::Query q(conexao(),
                          QStringLiteral("select STATUS from TB_NFE where ID_NFVENDA = %1").arg(id), &t);
    q.open();
    return q.eof() ? QStringLiteral("<sem linha>") : q.field(0).asString().trimmed();
}

// The two buttons wear the image repository's OK and Cancel glyphs.
void glifos(QPushButton *ok, QPushButton *cancelar)
{
    // Checked first because two empty images compare equal: without it a button with no icon would
    // pass if the repository returned nothing either. The pixmaps are compared as QImage, which
    // compares by content.
    EXPECT_FALSE(ok->icon().isNull());
    EXPECT_EQ(ok->icon().pixmap(24, 24).toImage(),
              shared::GlifoRepositorio(QStringLiteral("BitBtnOK")).pixmap(24, 24).toImage());
    EXPECT_EQ(cancelar->icon().pixmap(24, 24).toImage(),
              shared::GlifoRepositorio(QStringLiteral("BitBtnCancelar")).pixmap(24, 24).toImage());
}

// Runs the event loop until `feito` or 30 s.
bool espera(const std::function<bool()> &feito)
{
    // 3000 rounds of 10 ms make the 30 s. qWait keeps handling events, which the tests depend on:
    // a worker inside a BlockingQueuedConnection call stays stopped until this loop serves it, so
    // a plain sleep here would hang both threads.
    for (int i = 0; i < 3000 && !feito(); ++i)
        QTest::qWait(10);
    // Evaluates the condition once more, so a change during the last wait still counts. The
    // predicate may run many times and should only read state.
    return feito();
}

// Gives each test emptied tables, a fresh message hook and a termination request that does
// nothing. Tests insert their sales with venda() first and then call principal(), so that the
// window opens with the rows already in the database.
class AcoesJanela : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app();
        auto &tdb = test::TestDatabase::instance();
        conexao();
        tdb.emptyTables({"TB_PARAMETRO", "TB_NFE_CCE", "TB_NFE_CANC", "TB_NFE", "TB_NFV_ITEM", "TB_NFVENDA",
                         "TB_GR_CONVERTIDO"});
        hook = test::RecordingMessageHook::install();
        // A question with no prepared entry in hook->answers is answered No, so a test that wants
        // a deletion to go through has to supply the Yes itself.
        hook->defaultAnswer = platform::AnswerNo;
        anterior = shared::setSolicitacaoTermino([] {});
        // GravaParametro is expected to return a false value when the parameter is written, hence
        // ASSERT_FALSE. The environment "2" is the one venda() stores in AMBIENTE.
        for (const auto &[chave, valor] : {std::pair{"NFE-NUMSERIE", "0A1B"},
                                           {"NFV_NOTAS_PENDENTES", "x"},
                                           {"NFE-AMBIENTE", "2"},
                                           {"NFE-VERSAO", "4.00"}})
            ASSERT_FALSE(shared::GravaParametro(conexao(), QString::fromLatin1(chave),
                                                QString::fromLatin1(valor), {}, 0, true));
    }
    // Runs after the test body, also when an ASSERT ended it early. The timer factory has to go
    // because the monitor tests install lambdas that refer to their own local lists, which no
    // longer exist here.
    void TearDown() override
    {
        shared::setSolicitacaoTermino(anterior);
        DefineFabricaTemporizador({});
    }
    // Opens the main window and waits until it is active, since the tests send it keys and
    // shortcuts need an active window. Messages shown while it opened are dropped at the end, so a
    // test sees only those caused by its own actions.
    std::unique_ptr<TFormPrincipal> principal()
    {
        auto w =
            std::make_unique<TFormPrincipal>(conexao(), TArgumentosFiscor{}, QStringLiteral("2024.5.0.1"));
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        hook->clear();
        return w;
    }
    std::shared_ptr<test::RecordingMessageHook> hook;
    shared::SolicitacaoTermino anterior;
};

// Goes through deletion by button and by F11: first on a processed row, where each road has its
// own refusal text, then on a pending row with the question answered Yes.
TEST_F(AcoesJanela, ExcluirEF11PelosBotoesDaJanela)
{
    venda(1, 100, "");
    venda(2, 101, "155");
    auto w = principal();
    ASSERT_EQ(w->DBGridNFe->rowCount(), 2);
    // The row of 155 (the list is in descending number order): refused.
    w->DBGridNFe->selectRow(0);
    ASSERT_EQ(w->LinhaAtual()->numero, 101);
    QTest::mouseClick(w->Botao(QStringLiteral("ImageButtonExcluir")), Qt::LeftButton);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Nota Fiscal processada, não é permitido Excluir!\r"
                                                        "Procedimento Cancelado.")});
    // The checks compare the whole list of texts, so the button's refusal must be dropped before
    // F11 is tried on the same row.
    hook->clear();
    QTest::keyClick(w.get(), Qt::Key_F11);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Atenção:\r\rSelecione uma Nota Fiscal não processada!\r"
                                         "Nota Fiscal/Série: 101/1")});
    // The pending one: asked, answered Yes, gone from the grid and the database; the sale stays.
    w->DBGridNFe->selectRow(1);
    hook->clear();
    hook->answers = {platform::AnswerYes};
    QTest::mouseClick(w->Botao(QStringLiteral("ImageButtonExcluir")), Qt::LeftButton);
    // The row count falls from 2 to 1 without reopening the window, so the deletion also refreshes
    // the grid.
    EXPECT_EQ(w->DBGridNFe->rowCount(), 1);
    EXPECT_EQ(status(1), QStringLiteral("<sem linha>"));
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_NFVENDA where ID_NFVENDA = 1")), 1);
    // The events window (F2, F3) and the XML copy window are built.
    for (QAction *a : w->findChildren<QAction *>()) {
        if (a->text().startsWith(QStringLiteral("F2 - ")) || a->text().startsWith(QStringLiteral("F3 - "))) {
            EXPECT_TRUE(a->isEnabled()) << qPrintable(a->text());
        }
    }
    EXPECT_TRUE(w->Botao(QStringLiteral("ImageButtonBackup"))->isEnabled());
}

// F2 and the menu's "Carta de Correção e Cancelamentos" item cancel only an authorised NF-e: any other row
// gets the not-authorised message and no window; an authorised one opens the events
// window on "Enviar Cancelamento". F3 opens the window whatever the status.
TEST_F(AcoesJanela, CancelamentoSoDeNFeAutorizadaPorF2EPeloMenu)
{
    venda(1, 100, "");
    venda(2, 101, "100");
    auto w = principal();
    ASSERT_EQ(w->DBGridNFe->rowCount(), 2);
    QStringList abertas;
    // Receives each dialog the main window opens. The zero timer fires once the dialog's event
    // loop runs and closes it; without it the key or trigger that opened the dialog would not
    // return. The reference dynamic_cast throws if another kind of window arrives.
    w->AoAbrirJanela = [&](QDialog &d) {
        auto &j = dynamic_cast<TFormEventosNfe &>(d);
        abertas << QString::number(int(j.PaginaAtual()));
        QTimer::singleShot(0, &j, [&j] { j.reject(); });
    };
    QAction *menu = w->findChild<QAction *>(QStringLiteral("mniEventosCCe"));
    ASSERT_TRUE(menu);
    // the pending row (number 100, the second in descending order)
    w->DBGridNFe->selectRow(1);
    ASSERT_EQ(w->LinhaAtual()->numero, 100);
    const QString recusa =
        QStringLiteral("Atenção:\r\rNota Fiscal não autorizada.\rNota Fiscal/Série: 100/1");
    QTest::keyClick(w->DBGridNFe, Qt::Key_F2);
    menu->trigger();
    // The same refusal twice, once for the F2 key and once for the menu item; the list of opened
    // windows must still be empty after both.
    EXPECT_EQ(hook->texts(), QStringList({recusa, recusa}));
    EXPECT_TRUE(abertas.isEmpty());
    QTest::keyClick(w->DBGridNFe, Qt::Key_F3);
    EXPECT_EQ(abertas, QStringList{QString::number(int(TFormEventosNfe::EnviarCCe))});
    // the authorised one: the cancellation page, by either road
    abertas.clear();
    w->DBGridNFe->selectRow(0);
    ASSERT_EQ(w->LinhaAtual()->numero, 101);
    QAction *f2 = w->findChild<QAction *>(QStringLiteral("mniCancelamento"));
    ASSERT_TRUE(f2);
    // The action is triggered directly below, so the key is covered here by checking that the
    // shortcut belongs to this action.
    EXPECT_EQ(f2->shortcut(), QKeySequence(Qt::Key_F2));
    f2->trigger();
    menu->trigger();
    const QString cancelar = QString::number(int(TFormEventosNfe::EnviarCancelamento));
    EXPECT_EQ(abertas, QStringList({cancelar, cancelar}));
}

// Opens the copy window by the button and by the menu item, and expects both to start it with the
// NFe model and only that box ticked.
TEST_F(AcoesJanela, BackupXMLAbreACopiaNoModeloNFe)
{
    auto w = principal();
    QStringList abertas;
    w->AoAbrirJanela = [&](QDialog &d) {
        auto &j = dynamic_cast<tavil::shared::TfrmCopiaXml &>(d);
        // Reads the window after it has opened, then leaves by Escape so that the click or trigger
        // can return. Only ticked boxes add their name, so each opening contributes exactly two
        // entries: title with model, and chkNFe.
        QTimer::singleShot(0, &j, [&] {
            abertas << j.windowTitle() + QLatin1Char('|') + j.sModelo;
            for (QCheckBox *c : {j.chkNFe, j.chkNFCe, j.chkSat, j.chkCTe})
                if (c->isChecked())
                    abertas << c->objectName();
            QTest::keyClick(&j, Qt::Key_Escape);
        });
    };
    ASSERT_TRUE(w->mniCopiaXml->isEnabled());
    EXPECT_EQ(w->mniCopiaXml->text(), QStringLiteral("Backup ou cópia de arquivos XML"));
    QTest::mouseClick(w->Botao(QStringLiteral("ImageButtonBackup")), Qt::LeftButton);
    w->mniCopiaXml->trigger();
    const QStringList umaVez = {QStringLiteral("Copiar XMLs|NFe"), QStringLiteral("chkNFe")};
    EXPECT_EQ(abertas, umaVez + umaVez);
    // JanelaAberta still gives access to the dialog after it closed: it is hidden, not destroyed.
    EXPECT_FALSE(w->JanelaAberta()->isVisible());
}

TEST_F(AcoesJanela, ReenviarParaONotelioEnviaAChaveDaLinhaComoModelo55)
{
    test::HttpsStandIn servico;
    ASSERT_TRUE(servico.isRunning());
    // The handler reads this through a reference, so the test changes the service's answer between
    // two triggers by assigning to it.
    int resposta = 200;
    servico.setHandler([&resposta](const test::ReceivedRequest &) {
        test::HttpsStandIn::Answer a;
        a.status = resposta;
        a.body = "[]";
        return a;
    });
    auto &tdb = test::TestDatabase::instance();
    const QString programaAnterior = platform::programFolder();
    platform::setProgramFolder(tdb.folder()); // the upload's own connection and its settings
    {
        // The block ends the IniFile's life before the window and the upload read the settings
        // from the same tavil.ini.
        platform::IniFile ini(tdb.folder() + QStringLiteral("/tavil.ini"));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("URL_HOMOLOGACAO"),
                                    servico.baseUrl() + QStringLiteral("/rpc/v1/")));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("TOKEN_HOMOLOGACAO"),
                                    platform::EmbaralhaTexto(QStringLiteral("Token1"))));
        ASSERT_TRUE(
            ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("CA_BUNDLE"), servico.caBundle()));
        ASSERT_TRUE(ini.UpdateFile());
    }
    QTemporaryDir xml;
    // The key joins three things: the name of the file under LOG/NFE, the ID_NFE later written to
    // row 71, and so the XML that the upload has to find. Change it in one place only and the file
    // is no longer found.
    const QString chave = QStringLiteral("35240311222333000181550010000000711000000712");
    QDir().mkpath(xml.filePath(QStringLiteral("LOG/NFE")));
    {
        // The QFile closes at the end of the block, which flushes its content to disk before the
        // upload reads it.
        QFile f(xml.filePath(QStringLiteral("LOG/NFE/") + chave + QStringLiteral("-nfe.xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<nfeProc>71</nfeProc>");
    }
    for (const auto &[nome, valor] : {std::pair{QStringLiteral("API_ENVIO_NFE"), QStringLiteral("S")},
                                      {QStringLiteral("CAMINHO_XML"), xml.path()}})
        ASSERT_FALSE(shared::GravaParametro(conexao(), nome, valor, {}, 0, true));
    // Set before the window is built, because the resend items are checked as soon as it is open.
    // It is returned to null further down, as SetUp does not empty this table.
    exec(QStringLiteral("update RDB$SUP set NOTELIO_ACEITE = 'S'"));
    venda(71, 71, "100");
    // Status 110 with the "Autorizado" description that venda() writes: the refusal must come from
    // the code, not from the text.
    venda(72, 72, "110");
    exec(QStringLiteral("update TB_NFE set ID_NFE = '%1' where ID_NFVENDA = 71").arg(chave));
    auto w = principal();
    ASSERT_TRUE(w->mniReenviarNotelio->isVisible());
    ASSERT_TRUE(w->mniReenviarNotelio->isEnabled());
    ASSERT_TRUE(w->mniReenviarNotelioPopup->isEnabled());
    // Makes the row of the given sale current and leaves it so, because the resend actions work on
    // the current row. With no match it returns false and the last row stays current.
    const auto linha = [&](int id) {
        for (int i = 0; i < w->DBGridNFe->rowCount(); ++i) {
            w->DBGridNFe->setCurrentCell(i, 0);
            if (w->LinhaAtual()->idNFVenda == id)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(linha(72));
    w->mniReenviarNotelioPopup->trigger();
    ASSERT_TRUE(linha(71));
    resposta = 500;
    w->mniReenviarNotelio->trigger();
    resposta = 200;
    w->mniReenviarNotelioPopup->trigger();
    // Folder and flag are put back before the checks below, so that a failure there does not carry
    // them into the next test.
    platform::setProgramFolder(programaAnterior);
    exec(QStringLiteral("update RDB$SUP set NOTELIO_ACEITE = null"));
    // Three triggers but two requests: the row that is not authorised was refused before reaching
    // the service. The assertion also guards the back() call below against an empty list.
    ASSERT_EQ(servico.requests().size(), 2u);
    EXPECT_EQ(
        hook->texts(),
        (QStringList{
            QStringLiteral("O documento não pode ser enviado pois ainda não foi autorizado."),
            QStringLiteral("O XML não foi enviado para o Notelio.\rO Notelio recusou o XML (código 500)."),
            QStringLiteral("XML Enviado para Notelio.")}));
    bool levouOXml = false;
    const auto pedidos = servico.requests();
    // Looks at the last request, the one answered with 200, for a part named "file" holding
    // exactly the bytes written above.
    for (const auto &parte : pedidos.back().parts)
        levouOXml = levouOXml || (parte.name == "file" && parte.data == "<nfeProc>71</nfeProc>");
    EXPECT_TRUE(levouOXml);
    // ENVIO_API is filled on the sale, not on the NF-e row, and only its being non-null is
    // checked.
    EXPECT_EQ(contagem(QStringLiteral(
                  "select count(*) from TB_NFVENDA where ID_NFVENDA = 71 and ENVIO_API is not null")),
              1);
}

// Drives the voiding window from the pending note 10 through a justification that is too short, an
// end number below the start, and a range from 10 to 12 in which the second request fails.
TEST_F(AcoesJanela, InutilizarRecusasEUmPedidoPorNumero)
{
    venda(1, 10, "");
    auto w = principal();
    QList<int> pedidos;
    w->AoAbrirJanela = [&](QDialog &d) {
        auto &j = static_cast<TFormInutilizar &>(d);
        EXPECT_EQ(j.EditNumNfe->text(), QStringLiteral("10"));
        EXPECT_EQ(j.EditSerNfe->text(), QStringLiteral("1"));
        EXPECT_EQ(j.EditModNfe->text(), QStringLiteral("55"));
        EXPECT_TRUE(j.rdbInutilizar->isChecked());
        EXPECT_EQ(j.lblTitulo->text(), QStringLiteral("Inutilizar NF-e"));
        glifos(j.bbtProc, j.bbtCancelarCopia);
        // Takes the place of the real request and records each number asked for. Number 11 fails
        // with a text in erro, which the window has to collect for its final message.
        j.Inutiliza = [&](int n, QString &erro) {
            pedidos << n;
            if (n == 11) {
                erro = QStringLiteral("Não é possível inutilizar uma nota fiscal superior a próxima.");
                return false;
            }
            return true;
        };
        QTimer::singleShot(0, &j, [&] {
            j.edtNumFinal->setText(QStringLiteral("12"));
            // 14 characters, one short of the minimum. The next justification, "Numeração pulada",
            // has 16 and is accepted.
            j.EditJustificativa->setText(QStringLiteral("12345678901234"));
            QTest::mouseClick(j.bbtProc, Qt::LeftButton);
            EXPECT_EQ(hook->texts().value(0),
                      QStringLiteral("Justificativa inválida.\rMínimo 15 caracteres"));
            j.EditJustificativa->setText(QStringLiteral("Numeração pulada"));
            // 9 is below the start number 10 taken from the selected row.
            j.edtNumFinal->setText(QStringLiteral("9"));
            QTest::mouseClick(j.bbtProc, Qt::LeftButton);
            EXPECT_EQ(hook->texts().value(1),
                      QStringLiteral("Número final não pode ser menor que número inicial!"));
            EXPECT_EQ(j.focusWidget(), j.edtNumFinal);
            j.edtNumFinal->setText(QStringLiteral("12"));
            QTest::mouseClick(j.bbtProc, Qt::LeftButton);
            EXPECT_TRUE(j.isVisible()); // failures keep it open
            j.reject();
        });
    };
    QTest::keyClick(w.get(), Qt::Key_F6);
    // Exactly one 10 shows that the two refused attempts requested nothing. The absence of 12
    // shows that the run stops at the first number that fails.
    EXPECT_EQ(pedidos, (QList<int>{10, 11}));
    EXPECT_EQ(
        hook->texts().value(2),
        QStringLiteral("Algumas notas não puderam ser inutilizadas. Verifique: \r\r\nNota: 11 - Erro: Não é "
                       "possível inutilizar uma nota fiscal superior a próxima."));
}

// Runs the range 100 to 105 and cancels during the second issue. Sales 1 to 6 carry those numbers
// and sale 2, number 101, is authorised beforehand. So 100 is issued, 101 is only printed, 102 is
// finished although the cancel arrives during it, and 103 onwards stay pending.
TEST_F(AcoesJanela, FaixaEmitePendentesEmOrdemECancelarAposOSegundo)
{
    for (int i = 0; i < 6; ++i)
        venda(i + 1, 100 + i, i == 1 ? "100" : "");
    venda(7, 106, ""); // outside the range
    // the issue leaves the document's XML in the XML folder's "log" folder
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("log")));
    const QString log = pasta.path() + QStringLiteral("/log/");
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("CAMINHO_XML"), pasta.path(), {}, 0, true));
    auto w = principal();
    // The grid is in descending order, so the last row is number 100, which the range window must
    // offer as its start.
    w->DBGridNFe->selectRow(w->DBGridNFe->rowCount() - 1);
    QStringList posteriores;
    bool fotografada = false;
    w->AoAbrirJanela = [&](QDialog &d) {
        auto &j = static_cast<TFormProcessarInformacoes &>(d);
        EXPECT_EQ(j.EditDe->text(), QStringLiteral("100"));
        EXPECT_EQ(j.EditSer->text(), QStringLiteral("1"));
        glifos(j.bbtProc, j.bbtCancelarCopia);
        int emitidas = 0;
        // Runs on the worker thread with a connection of its own, which the check against
        // conexao() confirms. Widgets may be touched only through the queued call further down.
        j.Processamento().Emissor = [&](platform::db::Connection &c, int id) {
            EXPECT_NE(&c, &conexao());
            const QString r = autoriza(c, id);
            // Builds the same 44 digits that autoriza() stored in ID_NFE: 3524 and then the id
            // padded to 40. For id 1 that is 39 zeros and a 1.
            QFile xml(log + QStringLiteral("3524%1-nfe.xml").arg(id, 40, 10, QLatin1Char('0')));
            EXPECT_TRUE(xml.open(QIODevice::WriteOnly));
            xml.write("<nfeProc/>");
            // Closed before the issue returns, so that the step that makes the procNFe copies
            // finds the complete content.
            xml.close();
            // "&Cancelar" pressed while the second document is in progress
            if (++emitidas == 2)
                QMetaObject::invokeMethod(
                    &j,
                    [&] {
                        foto(j, "issuer_range_in_progress");
                        fotografada = true;
                        QTest::mouseClick(j.bbtCancelarCopia, Qt::LeftButton);
                    },
                    Qt::BlockingQueuedConnection);
            return r;
        };
        // Records the follow-up step as number, kind and status, such as "100:danfe:100". Sale 1
        // was pending when the run began, so a status of 100 here shows that the row carries its
        // new state.
        j.AcaoPosterior = [&](const TLinhaNFe &l, bool imprimir) {
            posteriores
                << QStringLiteral("%1:%2:%3").arg(l.numero).arg(imprimir ? "danfe" : "email", l.status);
        };
        // Fills in the end of the range and starts the run once the dialog is open, then waits for
        // the log to say it was cancelled. The wait has to keep the event loop running, or the
        // worker's blocking call would never be served.
        QTimer::singleShot(0, &j, [&] {
            j.EditAte->setText(QStringLiteral("105"));
            j.rdbPadrao->setChecked(true);
            QTest::mouseClick(j.bbtProc, Qt::LeftButton);
            ASSERT_TRUE(
                espera([&] { return j.memLog->toPlainText().contains(QStringLiteral("cancelado")); }));
            EXPECT_TRUE(j.isVisible());
            EXPECT_TRUE(
                j.memLog->toPlainText().contains(QStringLiteral("NF-e 102: 100 - Autorizado o uso da NF-e")));
            j.reject();
        });
    };
    QTest::mouseClick(w->Botao(QStringLiteral("ImageButtonSequencia")), Qt::LeftButton);
    EXPECT_TRUE(fotografada);
    // the row refused by F11 (authorised before the run) is printed too
    EXPECT_EQ(posteriores, (QStringList{QStringLiteral("100:danfe:100"), QStringLiteral("101:danfe:100"),
                                        QStringLiteral("102:danfe:100")}));
    // the "_v03.10" copy of each sent row, beside the layout version's own (4.00 here)
    for (const char *protocolo : {"13526000001", "13526000003"}) {
        EXPECT_TRUE(QFile::exists(log + QLatin1String(protocolo) + QStringLiteral("_v03.10-procNFe.xml")))
            << protocolo;
        EXPECT_TRUE(QFile::exists(log + QLatin1String(protocolo) + QStringLiteral("_v04.00-procNFe.xml")))
            << protocolo;
    }
    // Ids map to numbers as id + 99: sales 1 and 3 are 100 and 102, which were issued, while 4 and
    // 5 are 103 and 104, which the cancel left pending.
    EXPECT_EQ(status(1), QStringLiteral("100"));
    EXPECT_EQ(status(3), QStringLiteral("100"));
    EXPECT_EQ(status(4), QString()); // 103: untouched
    EXPECT_EQ(status(5), QString());
    // The row authorised before the run got its message.
    EXPECT_TRUE(
        hook->texts().contains(QStringLiteral("Atenção:\r\rSelecione uma Nota Fiscal não processada!\r"
                                              "Nota Fiscal/Série: 101/1")));
}

// Builds the range window directly, without the main window, with an empty row. An empty start
// number must bring the message even though the end number is filled in.
TEST_F(AcoesJanela, FaixaRecusaNumerosInvalidos)
{
    TFormProcessarInformacoes j(conexao(), TLinhaNFe{}, QStringLiteral("/"));
    j.show();
    j.EditDe->setText(QString());
    j.EditAte->setText(QStringLiteral("5"));
    QTest::mouseClick(j.bbtProc, Qt::LeftButton);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Informe os números inicial e final.")});
}

// A timer fired by the test; the intervals it was started with are kept.
class TemporizadorTeste : public TTemporizador
{
public:
    // Keeps a reference, not a copy: both timers of a monitor write to the one list, so it shows
    // the order of starts across them. The list has to outlive the timers.
    explicit TemporizadorTeste(QList<int> &inicios) : m_inicios(inicios) {}
    void Inicia(int ms) override
    {
        m_inicios << ms;
        m_ativo = true;
    }
    void Para() override { m_ativo = false; }
    bool Ativo() const override { return m_ativo; }
    // Calls the callback at once on the calling thread. Like a real timer it does nothing while
    // stopped, and it does not stop itself after firing, so a cycle that must not overlap has to
    // call Para().
    void Dispara()
    {
        if (m_ativo && Disparo)
            Disparo();
    }

private:
    QList<int> &m_inicios;
    bool m_ativo = false;
};

// Follows the monitor through start, countdown, a cycle and a second cycle. Sale 1 is already
// authorised, sale 2 is issued and sale 3 is skipped the first time as held elsewhere, all without
// a message box.
TEST_F(AcoesJanela, MonitorIntervaloCiclosSemSobreposicaoESemMensagens)
{
    QList<int> inicios;
    QList<TemporizadorTeste *> timers;
    // Keeps a plain pointer to each timer before ownership passes to the monitor, so the test can
    // fire it later. The two lists are declared before the window and therefore outlive it.
    DefineFabricaTemporizador([&](QObject *) {
        auto t = std::make_unique<TemporizadorTeste>(inicios);
        timers << t.get();
        return t;
    });
    venda(1, 100, "100"); // authorised today: no message
    venda(2, 101, "");
    venda(3, 102, "");
    TFormMonitor m(conexao(), QStringLiteral("2"), QStringLiteral("/"));
    m.show();
    ASSERT_EQ(timers.size(), 2);
    // The order of creation decides the roles: the monitor asks for its cycle timer first and the
    // one-second countdown second.
    TemporizadorTeste &ciclo = *timers[0];
    TemporizadorTeste &contagem = *timers[1];
    EXPECT_EQ(m.lblStatus->text(), QStringLiteral("Desativado"));
    EXPECT_EQ(m.lblNFeAtual->text(), QStringLiteral("0000000000"));

    // An interval of 0 is raised to 5 seconds, giving 5000 ms, while 99 is taken as it is, giving
    // 99000 ms. The 1000 in the expected list is the countdown timer, started after the cycle
    // timer.
    for (const auto &[texto, ms] : {std::pair{"0", 5000}, {"99", 99000}}) {
        inicios.clear();
        m.edtIntervalo->setText(QString::fromLatin1(texto));
        m.chkMonitorar->setChecked(true);
        EXPECT_EQ(inicios, (QList<int>{ms, 1000}));
        EXPECT_EQ(m.lblStatus->text(), QStringLiteral("Ativado"));
        m.chkMonitorar->setChecked(false);
        EXPECT_EQ(m.lblStatus->text(), QStringLiteral("Desativado"));
        EXPECT_FALSE(ciclo.Ativo());
    }
    m.edtIntervalo->setText(QStringLiteral("10"));
    m.chkMonitorar->setChecked(true);
    // One tick of the countdown takes the displayed time from 10 to 9.
    contagem.Dispara();
    EXPECT_EQ(m.lblTempo->text(), QStringLiteral("9"));

    // Atomic because the worker thread increments it and the test reads it on the GUI thread.
    std::atomic<int> emissoes{0};
    QList<int> numeros;
    m.Processamento().Emissor = [&](platform::db::Connection &c, int id) {
        ++emissoes;
        if (id == 3) {
            // Holds the worker in the middle of sale 3 while the GUI thread looks at the window,
            // so the cycle is certain to be running. Timer1Timer is called directly because
            // Dispara() would do nothing on the stopped timer.
            QMetaObject::invokeMethod(
                &m,
                [&] {
                    EXPECT_EQ(m.lblNFeAtual->text(), QStringLiteral("0000000102"));
                    // a tick while the cycle works does not start another
                    EXPECT_FALSE(ciclo.Ativo());
                    m.Timer1Timer();
                },
                Qt::BlockingQueuedConnection);
            // held by another station: the routine's information goes to the log
            tavil::shared::MostraMensagem(QStringLiteral("Esta NF-e está sendo emitida por outra estação."),
                                          platform::MessageKind::Information);
            // Returns an empty result and leaves the row untouched, so number 102 stays pending
            // for the next cycle.
            return QString();
        }
        return autoriza(c, id);
    };
    // Cleared so that the list shows only the starts made by the cycle itself.
    inicios.clear();
    ciclo.Dispara();
    ASSERT_TRUE(espera([&] { return !m.EmCiclo(); }));
    // One issue each for 101 and 102. A second cycle started by the extra tick would have raised
    // the count.
    EXPECT_EQ(emissoes, 2);
    EXPECT_EQ(inicios, QList<int>{10000}); // started again after the cycle
    EXPECT_EQ(m.lblNFeAtual->text(), QStringLiteral("0000000000"));
    // The information shown during the issue must end up in the monitor's log and not reach the
    // hook, since an unattended monitor cannot stop at a message box.
    EXPECT_TRUE(hook->texts().isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_TRUE(m.memLog->toPlainText().contains(QStringLiteral("NF-e 101: 100 - Autorizado o uso da NF-e")));
    EXPECT_TRUE(
        m.memLog->toPlainText().contains(QStringLiteral("Esta NF-e está sendo emitida por outra estação.")));
    EXPECT_EQ(status(3), QString());
    foto(m, "issuer_monitor_active");

    // The next cycle takes the skipped one again.
    m.Processamento().Emissor = [](platform::db::Connection &c, int id) { return autoriza(c, id); };
    // The timer was started again after the first cycle, so it can fire without ticking the box
    // once more.
    ciclo.Dispara();
    ASSERT_TRUE(espera([&] { return !m.EmCiclo(); }));
    EXPECT_EQ(status(3), QStringLiteral("100"));
    bool fechou = false;
    m.AoFechar = [&] { fechou = true; };
    QTest::mouseClick(m.bbtCancelar, Qt::LeftButton);
    EXPECT_TRUE(fechou);
    // Closing also switches the monitoring off, not just the window.
    EXPECT_FALSE(m.chkMonitorar->isChecked());
}

// Opened from the main window's menu, each cycle reloads the main list's pending selection: a sale recorded
// after the monitor opened is listed there when the cycle takes it.
TEST_F(AcoesJanela, MonitorRecarregaAListaDaJanelaPrincipalACadaCiclo)
{
    QList<int> inicios;
    QList<TemporizadorTeste *> timers;
    DefineFabricaTemporizador([&](QObject *) {
        auto t = std::make_unique<TemporizadorTeste>(inicios);
        timers << t.get();
        return t;
    });
    venda(1, 100, "");
    auto w = principal();
    ASSERT_EQ(w->DBGridNFe->rowCount(), 1);
    // Starts at -1 so that a cycle that never issued anything cannot be mistaken for a row count.
    int linhasNoCiclo = -1;
    w->AoAbrirJanela = [&](QDialog &d) {
        auto &m = static_cast<TFormMonitor &>(d);
        // Runs on the worker, so the main grid is read through a blocking call to the GUI thread.
        // The count is taken before the row is authorised, and the last issue of the cycle leaves
        // its value.
        m.Processamento().Emissor = [&](platform::db::Connection &c, int id) {
            QMetaObject::invokeMethod(
                &m, [&] { linhasNoCiclo = w->DBGridNFe->rowCount(); }, Qt::BlockingQueuedConnection);
            return autoriza(c, id);
        };
        QTimer::singleShot(0, &m, [&] {
            // Must come before Dispara(), which ignores a timer that has not been started.
            m.chkMonitorar->setChecked(true);
            // Inserted after the main window loaded its list with one row and before the cycle
            // starts, so only a reload can bring it into the grid.
            venda(2, 101, "");
            ASSERT_EQ(timers.size(), 2);
            timers[0]->Dispara();
            ASSERT_TRUE(espera([&] { return !m.EmCiclo(); }));
            // Closes the monitor so that the menu trigger below can return and the final checks
            // can run.
            QTest::mouseClick(m.bbtCancelar, Qt::LeftButton);
        });
    };
    QAction *menu = w->findChild<QAction *>(QStringLiteral("mniMonitor"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isEnabled());
    menu->trigger();
    EXPECT_EQ(linhasNoCiclo, 2);
    EXPECT_EQ(status(1), QStringLiteral("100"));
    EXPECT_EQ(status(2), QStringLiteral("100"));
}

} // namespace
