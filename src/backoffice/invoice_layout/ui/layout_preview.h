#pragma once

#include <vector>

#include <QPoint>
#include <QWidget>

#include "backoffice/invoice_layout/invoice_layout.h"

class QLabel;
class QScrollArea;

namespace tavil::backoffice {

// "Layout da Nota Fiscal": the layout of the series edited in TFormConfNF as it falls on the pre-printed
// form, one label per placed element at its line and column, in its section's colour, with its sample.
// A label may be dragged to read the line and column of another spot; nothing stored changes.
class TFormLayOutDaNotaFiscal : public QWidget
{
    Q_OBJECT
public:
    explicit TFormLayOutDaNotaFiscal(QWidget *parent = nullptr);

    QScrollArea *ScrollBox;
    QWidget *PanelCentral;
    QWidget *PanelEsquerda, *PanelDireita;
    QLabel *LabelFim; // one character kept beyond the paper, so the window scrolls to it

    // Redraws the whole layout from the rows (nothing while the window is hidden).
    void FormClick(const std::vector<TLinhaLayoutNF> &linhas);
    // Right of `form`, same top and height, as wide as the rest of the screen.
    void FormActivate(const QWidget *form);
    // The label of the element named `informacao` bold at 12 points for 300 ms; all others lose the bold.
    void DestacaElemento(const QString &informacao);
    // The element labels drawn (named "_" + ID_NF).
    QList<QLabel *> Rotulos() const;

    int tamanhoFonte = 8; // 8 normal pitch, 6 compressed
    int divisor = 150;    // 150 for 1/6 inch, 175 for 1/8, 200 for 7/72
    double alturaCaractere = 0;
    double larguraCaractere = 0;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void medeLarguraCaractere();
    QLabel *criaRotulo(const TLinhaLayoutNF &linha, const QString &texto);
    void posicionaMargens();
    void atualizaDica(QLabel *rotulo);
    int tamanhoFonteNaPosicao(int linha, int coluna) const;

    std::vector<TLinhaLayoutNF> m_linhas;
    bool m_capturando = false;
    QPoint m_pontoInicial;
};

// The text colour of a section (GRUPO "1" to "8"; others red).
QColor CorGrupoLayout(const QString &grupo);
// The text a label shows for the row (sample formatted by the mask, fixed text, cut sample).
QString TextoElementoLayout(const TLinhaLayoutNF &linha);

} // namespace tavil::backoffice
