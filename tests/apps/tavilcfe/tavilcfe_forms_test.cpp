// What TavilCfe installs at start-up, seen through the routines the till's windows call.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "apps/tavilcfe/tavilcfe_forms.h"
#include "shared/routines/finance/receivables.h"

using namespace tavil;

namespace {

QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test_apps_tavilcfe_forms";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv); // never destroyed, as Qt's globals go after it
    return *a;
}

// Runs `acao` on the modal dialog once it is shown.
void quandoModal(std::function<void(QWidget *)> acao)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, acao] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        acao(modal);
    });
    timer->start();
}

// The receiving at the till ("F11 - Receber Contas") asks, as the back office does, the due date of the
// complement a partial receipt of a past-due account leaves, before its posting opens its transaction.
TEST(TavilCfeForms, ThePartialReceiptOfAPastDueAccountAsksTheComplementsDueDate)
{
    app();
    InstalaFormulariosTavilCfe();
    const QDate hoje(2024, 5, 20);
    QString titulo, texto;
    QDate sugerida;
    quandoModal([&](QWidget *d) {
        titulo = d->windowTitle();
        texto = d->findChild<QLabel *>(QStringLiteral("lblTexto"))->text();
        auto *data = d->findChild<QDateEdit *>(QStringLiteral("dtpData"));
        sugerida = data->date();
        data->setDate(hoje.addDays(15));
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    shared::AntecipaVencimentoComplemento(7, hoje.addDays(-10), hoje);
    shared::EsqueceVencimentosComplemento();
    shared::InstalaPerguntaVencimentoComplemento(nullptr);
    EXPECT_EQ(titulo, QStringLiteral("Vencimento do complemento"));
    EXPECT_EQ(texto, QStringLiteral("Informe o vencimento para o complemento"));
    EXPECT_EQ(sugerida, hoje);
}

} // namespace
