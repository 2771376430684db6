// The sale invoice window offscreen on a private Firebird server that stops while "&Finalizar" saves (the
// save waiting inside its transaction for the series another station holds): the window says in Portuguese
// that the server cannot be reached, keeps the invoice as typed, and the next press records it.
#include <QApplication>
#include <QComboBox>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "backoffice/documents/sale/save/gravacao_nfvenda.h"
#include "backoffice/documents/sale/ui/billing_widget.h"
#include "backoffice/documents/sale/ui/form_nfvenda.h"
#include "backoffice/documents/sale/ui/natureza_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_destinatario_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_produtos_nfvenda.h"
#include "loja_servidor.h"
#include "shared/routines/db/database_globals.h"
#include "support/other_station_lock.h"
#include "support/recording_message_hook.h"
#include "support/server_database.h"
#include "venda_cartao_apoio.h"

namespace {

using namespace tavil;
namespace db = tavil::platform::db;
using test::nfvenda::GravaLoja;
using test::nfvenda::Valor;

// Adds nothing to its base, which supplies the banco used below for connection parameters and for
// killing and restarting the server.
class ServidorNaGravacaoNFVenda : public test::ServerTestSuite<>
{
};

TEST_F(ServidorNaGravacaoNFVenda, ServidorParadoNaGravacaoMantemANotaEGravaDepois)
{
    if (!qApp) {
        // QApplication keeps references to argc and argv, so they are static to outlive this
        // block; nome is a writable array because argv holds plain char pointers.
        static int argc = 1;
        static char nome[] = "test_sale_ui_servidor";
        static char *argv[] = {nome, nullptr};
        new QApplication(argc, argv);
    }
    db::Connection c(banco->params());
    c.open();
    GravaLoja(c);
    shared::ConexaoPrincipal = &c;
    auto hook = test::RecordingMessageHook::install();

    backoffice::sale::TFormNFVenda f(c);
    f.agora = [] { return QDateTime::currentDateTime(); };
    // Stands in for the modal line editor, so BitBtnNovoClick below adds its one line without
    // anyone at the screen; other dialogs are answered Rejected at once.
    f.executaEditorItem = test::nfvenda::DoisCafes;
    f.executaDialogo = [](QDialog &) { return int(QDialog::Rejected); };
    backoffice::sale::LigaFaturamentoEGravacao(f);
    ASSERT_TRUE(f.FormShow()) << hook->texts().join(u'|').toStdString();
    f.natureza->EditNatOperacao->setText(QStringLiteral("5102"));
    f.natureza->EditNatOperacaoKeyPress(Qt::Key_Return);
    f.natureza->PanelNatOperacaoExit();
    f.destinatario->EditCliente->setText(QStringLiteral("1"));
    f.destinatario->EditClienteKeyPress(Qt::Key_Return);
    f.destinatario->PanelClienteExit();
    f.produtos->BitBtnNovoClick();
    ASSERT_EQ(f.dados.cdsNFV_Item.recordCount(), 1) << hook->texts().join(u'|').toStdString();
    auto *fat = qobject_cast<backoffice::payments::TFaturamentoNFVendaWidget *>(f.SecaoFaturamento());
    ASSERT_NE(fat, nullptr);
    fat->dblFormaPagtoSis->setCurrentIndex(fat->dblFormaPagtoSis->findText(QStringLiteral("A Vista")));
    fat->dblParcelamento->setCurrentIndex(fat->dblParcelamento->findText(QStringLiteral("A Vista")));
    // findText gives -1 for a missing entry, and setting that index clears the choice, so a plan
    // that was not offered stops the test here.
    ASSERT_GE(fat->dblParcelamento->currentIndex(), 0);

    // Another station holds the series; once the window's save waits for it inside its transaction, the
    // server stops.
    test::TOutraEstacaoTravando serie(
        [&] {
            // The lock needs a connection of its own, as a transaction is not blocked by its own
            // row lock. Writing NF_PROXIMA back to itself holds the series' row without changing
            // the number.
            auto outra = std::make_unique<db::Connection>(banco->params());
            outra->open();
            return outra;
        },
        {QStringLiteral("update TB_NFVENDA_GEN_ID set NF_PROXIMA = NF_PROXIMA where NF_SERIE = '1'")});
    std::atomic<bool> parou{false};
    // The press below blocks the test's thread while it waits for the row, so a second thread
    // watches for that wait and kills the server.
    std::thread derruba([&] {
        db::Connection monitor(banco->params());
        monitor.open();
        // At most 600 looks with 50 ms between them, about 30 seconds; if the wait is never seen,
        // parou stays false and the assertion after the join fails.
        for (int i = 0; i < 600 && !parou; ++i) {
            // State 1 is a statement being executed, which leaves out the other station's finished
            // update. This query's own text also contains the table name, hence the exclusion of
            // current_connection.
            if (Valor(monitor, QStringLiteral("select count(*) from MON$STATEMENTS where MON$STATE = 1 and "
                                              "MON$ATTACHMENT_ID <> current_connection and MON$SQL_TEXT "
                                              "containing 'TB_NFVENDA_GEN_ID'"))
                    .toInt() > 0) {
                banco->server().kill();
                parou = true;
            } else {
                QThread::msleep(50);
            }
        }
    });
    hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
    f.BitBtnImprimirClick();
    // Joined before the next assertion, because an ASSERT returns from the test and destroying a
    // joinable std::thread ends the whole program.
    derruba.join();
    ASSERT_TRUE(parou.load());
    serie.libera(false);

    // With no message recorded the index is -1 and value() gives an empty string, so the
    // comparison fails instead of reading out of range.
    EXPECT_EQ(hook->texts().value(hook->texts().size() - 1),
              backoffice::sale_save::MensagemServidorInacessivel())
        << hook->texts().join(u'|').toStdString();
    for (const QString &t : hook->texts())
        EXPECT_FALSE(t.contains(QLatin1String("network")) || t.contains(QLatin1String("Error")))
            << t.toStdString();
    // The window still holds the invoice as typed.
    EXPECT_EQ(f.dados.estado.Tag, 0);
    EXPECT_EQ(f.dados.cdsNFV_Item.recordCount(), 1);
    EXPECT_EQ(f.result(), 0);

    ASSERT_TRUE(banco->server().start()) << banco->server().error().toStdString();
    db::Connection depois(banco->params());
    depois.open();
    // The killed save never committed, so a fresh connection finds no invoice.
    EXPECT_EQ(Valor(depois, QStringLiteral("select count(*) from TB_NFVENDA")), QStringLiteral("0"));

    // The next press, the server back: the invoice is recorded with the series' number.
    hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
    // The test does not reopen c, so this press has to get past the lost connection by itself.
    f.BitBtnImprimirClick();
    EXPECT_EQ(f.dados.estado.Tag, 2) << hook->texts().join(u'|').toStdString();
    // list() joins the numbers of all rows, so a second invoice would show up as an extra number
    // after 120.
    EXPECT_EQ(Valor(depois, QStringLiteral("select list(NF_NUMERO) from TB_NFVENDA")), QStringLiteral("120"));
    EXPECT_EQ(Valor(depois, QStringLiteral("select count(*) from TB_NFV_ITEM")), QStringLiteral("1"));
    // c is local to the test, so the global pointer is cleared before c is destroyed.
    shared::ConexaoPrincipal = nullptr;
}

} // namespace
