/*
 * Arms a repeating timer that looks through the top-level windows for a visible ReportPreview,
 * runs the given action on it and rejects it, so that the click which opened the preview can
 * return.
 */
#include "preview_test_support.h"

#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "platform/report/ui/report_preview.h"

namespace tavil::test {

void naPrevisualizacao(std::function<void(platform::report::ReportPreview *)> acao)
{
    auto *timer = new QTimer;
    auto tentativas = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, acao, tentativas] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *p = qobject_cast<platform::report::ReportPreview *>(w);
            if (p && p->isVisible()) {
                // Stopped before acao runs, because an action that processes events would
                // otherwise let another tick run it again.
                timer->stop();
                timer->deleteLater();
                acao(p);
                p->reject();
                return;
            }
        }
        if (++*tentativas > 500) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the preview did not show";
        }
    });
    timer->start(20);
}

} // namespace tavil::test
