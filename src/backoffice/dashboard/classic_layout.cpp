/*
 * Turns a screen size into the classic dashboard's margins, fonts, row counts and banner split.
 * The width is judged first and the height after it; whatever no range matches keeps the struct's
 * defaults, so changing a default also changes those screens.
 */
#include "backoffice/dashboard/classic_layout.h"

namespace tavil::backoffice {

TLayoutDashboardClassico LayoutDashboardClassico(const QSize &tela)
{
    TLayoutDashboardClassico l;
    const int w = tela.width();
    const int h = tela.height();
    if (w >= 1024 && w <= 1152) {
        l.margens = QMargins(3, 2, 3, 1);
        l.cabecalhoQtdMinima = QStringLiteral("Qtd. Mínima         ");
        l.larguraDescricao = 210;
        l.reducaoQtdAtual = 50;
    } else if (w >= 1153 && w <= 1399) {
        l.larguraDescricao = 280;
    } else if (w > 1400) {
        l.margens = QMargins(10, 10, 10, 10);
    }
    if (w >= 1024 && w <= 1279) {
        l.fonteTavil = 15;
        l.fonteRegistrado = 8;
        l.fonteTextos = 13;
    } else if (w >= 1280 && w <= 1600) {
        l.fonteTavil = 17;
        l.fonteRegistrado = 9;
        l.fonteTextos = 15;
    }
    if (h > 960) {
        l.bannerLinhaSuperior = 17;
        if (w == 1400 && h == 1050)
            l.bannerLinhaSuperior = 15;
        else if (h == 1050)
            l.bannerLinhaSuperior = 18;
    } else {
        l.compacto = true;
        l.linhasContas = 4;
        l.alturaLinhaContas = 22;
        l.linhasEstoque = 4;
        // Has to follow the width rules, because it narrows the margins they chose: 1280 x 800
        // arrives with the default 5, 3, 5, 3 and leaves with 2, 1, 2, 1.
        l.margens = QMargins(qMin(l.margens.left(), 2), 1, qMin(l.margens.right(), 2), 1);
        l.bannerLinhaSuperior = 23;
        if (h == 900 && w >= 1440 && w <= 1600)
            l.bannerLinhaSuperior = 24;
        else if (h == 960)
            l.bannerLinhaSuperior = 17;
        else if (h >= 864 && h <= 899)
            l.bannerLinhaSuperior = 18;
    }
    return l;
}

int EsquerdaPainelHoje(int larguraArea, int larguraHoje, int larguraMes)
{
    // An area of 1000 with panels of 180 and 220 gives 500 - 200 = 300; the result can go below 0
    // when the pair is wider than the area.
    return larguraArea / 2 - (larguraHoje + larguraMes) / 2;
}

} // namespace tavil::backoffice
