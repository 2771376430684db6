/*
 * Computes new grid column widths in proportion to the current ones, without touching a widget.
 */
#include "shared/routines/controls/column_widths.h"

#include <cmath>

namespace tavil::shared {

QVector<int> LargurasProporcionais(const QVector<int> &larguras, int primeiraColuna, int larguraGrade)
{
    QVector<int> resultado = larguras;
    if (primeiraColuna < 0 || primeiraColuna >= larguras.size())
        return resultado;
    const double fixa = (primeiraColuna == 1) ? larguras.at(0) : 0;
    double total = 0;
    for (int i = primeiraColuna; i < larguras.size(); ++i)
        total += larguras.at(i);
    // Also keeps the division by total below from dividing by zero.
    if (total <= 0)
        return resultado;
    // Widths 100 and 300 from column 0 in a grid of 840 leave 800, giving 200 and 600.
    const double disponivel = (larguraGrade < total) ? total - 40 : larguraGrade - fixa - 40;
    for (int i = primeiraColuna; i < larguras.size(); ++i) {
        const double parte = larguras.at(i) * 100.0 / total;
        // the default rounding mode rounds halves to even
        resultado[i] = int(std::nearbyint(parte * disponivel / 100.0));
    }
    return resultado;
}

} // namespace tavil::shared
