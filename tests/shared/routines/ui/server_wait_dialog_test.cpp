// The notice of a server out of reach while the reconnect keeps trying: shown with the text of the tries,
// the program's windows held behind it, "Encerrar o programa" ending the tries, taken away once they end.
#include <gtest/gtest.h>

#include <thread>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "dialogs_test_app.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/ui/server_wait_dialog.h"

using namespace tavil;
using namespace tavil::shared;

namespace {

TFormEsperaServidor *aviso()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = dynamic_cast<TFormEsperaServidor *>(w); f && f->isVisible())
            return f;
    return nullptr;
}

} // namespace

TEST(EsperaServidor, AvisoDasTentativasEncerrarTerminaEAvisoSaiNoFim)
{
    test::dialogsApp();
    const EsperaReconexao anterior = setEsperaReconexao({});
    InstalaEsperaReconexao();
    const std::chrono::milliseconds pausa(30);
    const QString texto =
        QStringLiteral("O servidor Firebird está fora de alcance (tentativa 4 de reconectar).\r"
                       "O sistema continua tentando.");

    // A try told: the notice, its text on lines of its own, the other windows held.
    EXPECT_TRUE(EsperaNovaTentativaReconexao(texto, 4, pausa));
    TFormEsperaServidor *f = aviso();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->LabelAviso->text(), QString(texto).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    EXPECT_EQ(f->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(f->ButtonEncerrar->text(), QStringLiteral("Encerrar o programa"));
    EXPECT_LE(f->width(), 1366);
    EXPECT_LE(f->height(), 768);
    test::saveScreenshot(f, QStringLiteral("espera_servidor"));
    // Esc does not end the tries; the next one updates the same notice.
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_TRUE(EsperaNovaTentativaReconexao(texto + QStringLiteral(" 5"), 5, pausa));
    EXPECT_EQ(aviso(), f);
    EXPECT_TRUE(f->LabelAviso->text().endsWith(QStringLiteral(" 5")));

    // "Encerrar o programa" during a wait ends it at once.
    QTimer::singleShot(5, f, [f] { QTest::mouseClick(f->ButtonEncerrar, Qt::LeftButton); });
    EXPECT_FALSE(EsperaNovaTentativaReconexao(texto, 6, std::chrono::milliseconds(60000)));

    // The tries over: the notice goes.
    EXPECT_TRUE(EsperaNovaTentativaReconexao(QString(), 0, std::chrono::milliseconds(0)));
    QApplication::processEvents();
    EXPECT_EQ(aviso(), nullptr);

    // Another thread waits the pause without a notice.
    bool continua = false;
    std::thread outra([&] { continua = EsperaNovaTentativaReconexao(texto, 4, pausa); });
    outra.join();
    EXPECT_TRUE(continua);
    EXPECT_EQ(aviso(), nullptr);
    setEsperaReconexao(anterior);
}
