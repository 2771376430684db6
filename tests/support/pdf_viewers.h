#pragma once

// The programs' PDF viewers open now, for the tests that check what the user is shown.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QPdfView>
#include <QThread>

#include "shared/routines/pdf_viewer/ui/visualizador_pdf.h"

namespace tavil::test {

inline QList<shared::TVisualizadorPdf *> VisualizadoresPdf()
{
    QList<shared::TVisualizadorPdf *> abertos;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<shared::TVisualizadorPdf *>(w); v && v->isVisible())
            abertos << v;
    return abertos;
}

// Lets the viewer draw its first page (it draws on a thread of its own) and says whether the page shows
// anything but paper: a dark pixel on the view.
inline bool PaginaDesenhada(shared::TVisualizadorPdf *v)
{
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < 15000) {
        QCoreApplication::processEvents();
        const QImage imagem = v->pdfView->viewport()->grab().toImage();
        for (int y = 0; y < imagem.height(); y += 2)
            for (int x = 0; x < imagem.width(); x += 2)
                if (qGray(imagem.pixel(x, y)) < 100)
                    return true;
        QThread::msleep(20);
    }
    return false;
}

// Closes them (each deletes itself on closing).
inline void FechaVisualizadoresPdf()
{
    for (shared::TVisualizadorPdf *v : VisualizadoresPdf())
        v->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace tavil::test
