/*
 * Shows prepared report pages in a dialog, one at a time, each drawn into an image when it is
 * displayed. The navigation buttons go through showPage, which settles the page number, has
 * desenha redraw the image and then updates the label and buttons. Printing and PDF export work
 * from m_paginas, so they take the whole report and not the image on screen.
 * InstalaVisualizacaoDANFE plugs the dialog into the DANFE output handlers.
 */
#include "fiscal/danfe/ui/visualiza_danfe.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "fiscal/danfe/nfe_danfe_fr.h"
#include "platform/report/report_output.h"
#include "platform/report/report_render.h"
#include "platform/report/ui/report_preview.h"

namespace tavil::fiscal {

TVisualizaDANFE::TVisualizaDANFE(const platform::report::PreparedReport &paginas, const QString &titulo,
                                 QWidget *parent)
    : QDialog(parent), m_paginas(paginas)
{
    setWindowTitle(titulo);
    auto *layout = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    m_anterior = new QToolButton(this);
    m_anterior->setText(QStringLiteral("<"));
    m_proxima = new QToolButton(this);
    m_proxima->setText(QStringLiteral(">"));
    m_rotulo = new QLabel(this);
    auto *imprimir = new QToolButton(this);
    imprimir->setText(QStringLiteral("Imprimir"));
    auto *pdf = new QToolButton(this);
    pdf->setText(QStringLiteral("PDF"));
    barra->addWidget(m_anterior);
    barra->addWidget(m_rotulo);
    barra->addWidget(m_proxima);
    barra->addStretch();
    barra->addWidget(imprimir);
    barra->addWidget(pdf);
    layout->addLayout(barra);
    auto *rolagem = new QScrollArea(this);
    m_vista = new QLabel(rolagem);
    rolagem->setWidget(m_vista);
    // The label keeps its own size inside the scroll area, so desenha has to resize it whenever
    // the page image changes.
    rolagem->setWidgetResizable(false);
    layout->addWidget(rolagem, 1);
    connect(m_anterior, &QToolButton::clicked, this, [this] { showPage(m_pagina - 1); });
    connect(m_proxima, &QToolButton::clicked, this, [this] { showPage(m_pagina + 1); });
    connect(imprimir, &QToolButton::clicked, this,
            [this] { platform::report::printWithDialog(m_paginas, this); });
    connect(pdf, &QToolButton::clicked, this, [this] {
        const QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar PDF"), QString(),
                                                             QStringLiteral("PDF (*.pdf)"));
        if (!arquivo.isEmpty())
            exportaPdf(arquivo);
    });
    resize(900, 1000);
    showPage(1);
}

void TVisualizaDANFE::showPage(int pagina)
{
    // Without pages the clamp's upper bound would be 0, below its lower bound of 1, which
    // std::clamp does not allow.
    if (m_paginas.pages.empty())
        return;
    // With 3 pages, a request for 0 gives 1 and a request for 4 gives 3, so desenha can index with
    // m_pagina unchecked.
    m_pagina = std::clamp(pagina, 1, pageCount());
    desenha();
    m_rotulo->setText(QStringLiteral("Página %1 de %2").arg(m_pagina).arg(pageCount()));
    m_anterior->setEnabled(m_pagina > 1);
    m_proxima->setEnabled(m_pagina < pageCount());
}

void TVisualizaDANFE::desenha()
{
    const auto &pagina = m_paginas.pages[std::size_t(m_pagina - 1)];
    m_imagem = QImage(QSize(int(pagina.width), int(pagina.height)), QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so the white goes in before anything is drawn.
    m_imagem.fill(Qt::white);
    QPainter p(&m_imagem);
    p.setRenderHint(QPainter::Antialiasing);
    platform::report::renderPage(p, pagina, 96);
    p.end();
    m_vista->setPixmap(QPixmap::fromImage(m_imagem));
    m_vista->resize(m_imagem.size());
}

bool TVisualizaDANFE::exportaPdf(const QString &arquivo)
{
    return platform::report::exportPdf(m_paginas, arquivo);
}

void InstalaVisualizacaoDANFE()
{
    // Starts from the handlers in force and replaces only visualizar, so the others are registered
    // again unchanged.
    TSaidaDANFE saida = SaidaDANFE();
    saida.visualizar = [](const platform::report::PreparedReport &paginas, const QString &titulo) {
        TVisualizaDANFE janela(paginas, titulo);
        janela.exec();
    };
    DefineSaidaDANFE(saida);
}

} // namespace tavil::fiscal
