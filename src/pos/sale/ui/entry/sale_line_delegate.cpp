/*
 * Paints a sale line entirely by hand: the model's text is parsed into its fields, then each field
 * is drawn in a rectangle and font derived from the row's own size, so the layout follows the grid
 * when it is resized. Fonte sets a size from the row height, and Cabe narrows it where a long text
 * could overrun its column. The base class's paint is not called, so no selection or focus mark
 * appears.
 */
#include "pos/sale/ui/entry/sale_line_delegate.h"

#include <QPainter>

#include "pos/sale/entry/grid_line.h"
#include "pos/sale/sale_schemes.h"
#include "pos/sale/ui/scheme_pictures.h"

namespace tavil::pos {

namespace {

const QColor kCinzaAzulado(73, 84, 101); // the secondary texts

QFont Fonte(int altura, bool negrito)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(std::max(6, altura));
    f.setBold(negrito);
    return f;
}

// Shrinks the font until the text fits the width.
QFont Cabe(QFont f, const QString &texto, int largura)
{
    // Stops at 6 pixels, the same floor as Fonte, so a very long text can still be wider than its
    // place.
    while (f.pixelSize() > 6 && QFontMetrics(f).horizontalAdvance(texto) > largura)
        f.setPixelSize(f.pixelSize() - 1);
    return f;
}

} // namespace

void TDelegateLinhaCupom::paint(QPainter *p, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    const TLinhaCupom l = LeLinhaCupom(index.data().toString());
    const QRect r = option.rect;
    // Columns are counted in tenths of the width: in a row 1000 wide, cw is 100, the description
    // starts at 110 and the total ends at 990.
    const int cw = qRound(r.width() / 10.0), rh = qRound(r.height() / 10.0);
    const bool par = index.row() % 2 == 0;
    p->save();
    p->fillRect(r, CorDoEsquema(par ? CorEsquemaFundoAlternado : CorEsquemaFundo));
    const QColor texto = CorDoEsquema(CorEsquemaTexto);
    const auto escreve = [&](const QFont &f, const QColor &cor, const QRect &area, int alinhamento,
                             const QString &s) {
        p->setFont(f);
        p->setPen(cor);
        // Areas are given relative to the row; the shift puts them at its place in the view.
        p->drawText(area.translated(r.topLeft()), alinhamento | Qt::TextSingleLine, s);
    };
    if (l.item != QLatin1String("000") && !l.item.isEmpty())
        escreve(Fonte(r.height() / 3, true), par ? texto : kCinzaAzulado, QRect(0, rh, cw, r.height() / 2),
                Qt::AlignHCenter | Qt::AlignTop, l.item);
    const int xDesc = qRound(1.1 * cw);
    const int fimTotal = r.width() - qRound(0.1 * cw);
    if (l.especial()) {
        // Measured with four extra spaces and a narrower limit than the area drawn (630 against
        // 680 at width 1000), which keeps the text clear of the total.
        const QFont f = Cabe(Fonte(qRound(r.height() / 2.7), true), QStringLiteral("    ") + l.descricao,
                             fimTotal - qRound(1.6 * cw) - 2 * cw);
        escreve(f, l.desconto() ? texto : kCinzaAzulado,
                QRect(xDesc, 0, fimTotal - xDesc - 2 * cw, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                l.descricao);
    } else {
        escreve(Cabe(Fonte(qRound(r.height() / 2.7), true), l.descricao, fimTotal - xDesc - 2 * cw),
                kCinzaAzulado, QRect(xDesc, 0, fimTotal - xDesc, r.height() / 2),
                Qt::AlignLeft | Qt::AlignVCenter, l.descricao);
        const QFont menor = Fonte(qRound(r.height() / 4.5), false);
        const int baixo = r.height() / 2;
        escreve(menor, kCinzaAzulado, QRect(xDesc, baixo, qRound(3.5 * cw), baixo),
                Qt::AlignLeft | Qt::AlignVCenter, l.codigo);
        const int fimQtd = qRound(4.6 * cw + 1.6 * cw);
        escreve(menor, kCinzaAzulado, QRect(qRound(4.6 * cw), baixo, qRound(1.6 * cw), baixo),
                Qt::AlignRight | Qt::AlignVCenter, l.quantidade);
        const int xUnidade = fimQtd + qRound(0.15 * cw);
        escreve(menor, kCinzaAzulado, QRect(xUnidade, baixo, cw, baixo), Qt::AlignLeft | Qt::AlignVCenter,
                l.medida);
        // Fitted to half a cw less than its area, because the unit of measure starts at the same
        // left edge.
        escreve(Cabe(Fonte(qRound(r.height() / 3.9), true), l.unitario, qRound(1.9 * cw) - cw / 2), texto,
                QRect(xUnidade, baixo, qRound(1.9 * cw), baixo), Qt::AlignRight | Qt::AlignVCenter,
                l.unitario);
    }
    escreve(Cabe(Fonte(qRound(r.height() / 3.1), true), l.total, 2 * cw), kCinzaAzulado,
            QRect(fimTotal - 2 * cw, 0, 2 * cw, r.height()), Qt::AlignRight | Qt::AlignVCenter, l.total);
    p->restore();
}

} // namespace tavil::pos
