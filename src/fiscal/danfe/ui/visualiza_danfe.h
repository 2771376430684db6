#pragma once

#include <QDialog>
#include <QImage>

#include "platform/report/prepared_report.h"

class QLabel;
class QToolButton;

namespace tavil::fiscal {

// The preview of prepared printout pages: one page at a time, navigation, printing through Qt's print
// dialog and export to PDF.
class TVisualizaDANFE : public QDialog
{
    Q_OBJECT
public:
    TVisualizaDANFE(const platform::report::PreparedReport &paginas, const QString &titulo,
                    QWidget *parent = nullptr);

    int pageCount() const { return m_paginas.pageCount(); }
    int currentPage() const { return m_pagina; } // 1-based
    void showPage(int pagina);
    QImage pageImage() const { return m_imagem; }
    // Writes the pages as PDF; false when nothing was written.
    bool exportaPdf(const QString &arquivo);

private:
    void desenha();

    platform::report::PreparedReport m_paginas;
    int m_pagina = 1;
    QImage m_imagem;
    QLabel *m_vista;
    QLabel *m_rotulo;
    QToolButton *m_anterior, *m_proxima;
};

// Makes every DANFE component show its previews in TVisualizaDANFE (modal); printing stays as it was.
void InstalaVisualizacaoDANFE();

} // namespace tavil::fiscal
