// The status window shows the NFC-e's texts while a component configured by ConfiguraFscNFe works, and hides
// when it is idle; the screenshot goes to <build>/screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>

#include "fiscal/issuing/configura_componente_nfe.h"
#include "fiscal/issuing/ui/frm_status.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "pos/nfce/nfce.h"
#include "pos/station/cfe_dados.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

using namespace tavil;

// The order is the test: the display is installed first, ConfiguraFscNFe then prepares the
// component, and SetStatus alone drives what the window shows.
TEST(StatusNFCe, JanelaMostraOsTextosDaNFCe)
{
    static int argc = 1;
    static char nome[] = "test_pos_nfce_status";
    static char *argv[] = {nome, nullptr};
    // QApplication keeps references to argc and argv, so both are static like the object itself,
    // which is never deleted.
    static auto *app = new QApplication(argc, argv);
    (void)app;
    auto &tdb = test::TestDatabase::instance();
    shared::ConexaoPrincipal = &tdb.connection();
    pos::TCFeDados::sTipoDispositivo = QStringLiteral("NFCE_DESKTOP");
    fiscal::InstalaStatusNFe();
    pos::TNFCe nfce(nullptr, &tdb.connection());
    fiscal::TFscNFe nfe;
    nfce.ConfiguraFscNFe(nfe);
    nfe.SetStatus(fiscal::TStatusFscNFe::stNFeRecepcao);
    fiscal::TfrmStatus *janela = nullptr;
    // The test is never handed the window, so it looks among the top-level widgets once the first
    // status is set; with no match the ASSERT ends the test before the pointer is used.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *s = qobject_cast<fiscal::TfrmStatus *>(w))
            janela = s;
    ASSERT_NE(janela, nullptr);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(janela->lblStatus->text(), QStringLiteral("Enviando dados da NFC-e..."));
    // Pending layout and paint events run first, so that the grab shows the finished window.
    QApplication::processEvents();
    QDir().mkpath(QStringLiteral("screenshots"));
    janela->grab().save(QStringLiteral("screenshots/pos_nfce_status.png"));
    // The same pointer is read again: a new status changes the label of the existing window.
    nfe.SetStatus(fiscal::TStatusFscNFe::stNFeCancelamento);
    EXPECT_EQ(janela->lblStatus->text(), QStringLiteral("Enviando cancelamento de NFC-e..."));
    nfe.SetStatus(fiscal::TStatusFscNFe::stIdle);
    EXPECT_FALSE(janela->isVisible());
    // The display is set outside any object and would outlast this test, so it gets an empty value
    // at the end.
    fiscal::DefineExibicaoStatusNFe({});
}
