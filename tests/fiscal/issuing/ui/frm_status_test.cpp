// The status window: green in production, red in homologation (read from NFE-AMBIENTE when shown), the
// status text of the component, hidden on stIdle.
#include "fiscal/issuing/ui/frm_status.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QThread>

#include <gtest/gtest.h>

#include "fiscal/issuing/configura_componente_nfe.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

using namespace tavil::fiscal;

namespace {

// The application is built on the first call and never deleted, so the tests share one instance.
// QApplication keeps references to argc and argv for as long as it lives, which is why all three
// variables are static.
QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

// Samples two pixels inside the label's left edge at mid height, away from centred text. The
// label's geometry is relative to its parent, so the label must be a direct child of the grabbed
// window.
QColor corNoMeio(QWidget &janela, QLabel *label)
{
    const QImage imagem = janela.grab().toImage();
    return imagem.pixelColor(label->geometry().left() + 2, label->geometry().center().y());
}

} // namespace

TEST(TfrmStatus, VerdeEmProducaoEVermelhoEmHomologacao)
{
    app();
    auto &tdb = tavil::test::TestDatabase::instance();
    tavil::shared::ConexaoPrincipal = &tdb.connection();
    QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
    struct Caso
    {
        const char *ambiente;
        QColor status;
        const char *arquivo;
    };
    const Caso casos[] = {{"1", QColor(0, 159, 0), "frm_status_producao.png"},
                          {"2", QColor(210, 0, 0), "frm_status_homologacao.png"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ambiente);
        // Written before the window is shown, since the colour is chosen at that moment. A true
        // result means the write failed.
        ASSERT_FALSE(tavil::shared::GravaParametro(tdb.connection(), QStringLiteral("NFE-AMBIENTE"),
                                                   QString::fromLatin1(c.ambiente), {}, 0, true));
        TfrmStatus janela;
        janela.lblStatus->setText(TextoStatusNFe(TStatusFscNFe::stNFeRecepcao));
        janela.show();
        QApplication::processEvents();
        EXPECT_EQ(janela.lblStatus->objectName(), QStringLiteral("lblStatus"));
        EXPECT_EQ(corNoMeio(janela, janela.lblStatus), c.status);
        janela.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/") + QString::fromLatin1(c.arquivo));
    }
}

TEST(TfrmStatus, GanchoMostraEEscondeAJanela)
{
    app();
    InstalaStatusNFe();
    ExibeStatusNFe(TStatusFscNFe::stNFeConsulta);
    // The hook hands back no pointer, so the window is looked for among the top-level widgets.
    TfrmStatus *janela = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *s = qobject_cast<TfrmStatus *>(w))
            janela = s;
    ASSERT_NE(janela, nullptr);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(janela->lblStatus->text(), QStringLiteral("Consultando Nota Fiscal..."));
    // Idle hides the window without destroying it: the pointer is still read on the next line.
    ExibeStatusNFe(TStatusFscNFe::stIdle);
    EXPECT_FALSE(janela->isVisible());
    DefineExibicaoStatusNFe({});
}

TEST(TfrmStatus, StatusDeUmaThreadDeTrabalhoMostradoPelaInterface)
{
    app();
    InstalaStatusNFe();
    QThread *trabalho = QThread::create([] { ExibeStatusNFe(TStatusFscNFe::stNFeRecepcao); });
    trabalho->start();
    // The interface thread is blocked here and handles no events, so the worker's call must return
    // without waiting for it. The window appears once processEvents runs below.
    trabalho->wait();
    delete trabalho;
    QApplication::processEvents();
    TfrmStatus *janela = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *s = qobject_cast<TfrmStatus *>(w))
            if (s->isVisible())
                janela = s;
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->thread(), QApplication::instance()->thread());
    EXPECT_EQ(janela->lblStatus->text(), TextoStatusNFe(TStatusFscNFe::stNFeRecepcao));
    ExibeStatusNFe(TStatusFscNFe::stIdle);
    EXPECT_FALSE(janela->isVisible());
    DefineExibicaoStatusNFe({});
}
