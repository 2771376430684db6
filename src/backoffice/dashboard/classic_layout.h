#pragma once

#include <QMargins>
#include <QSize>
#include <QString>

// The classic dashboard's layout rules by the screen's size, without widgets.
namespace tavil::backoffice {

struct TLayoutDashboardClassico
{
    QMargins margens{5, 3, 5, 3}; // the window's inner margin
    int linhasContas = 5;         // rows the account list shows
    int alturaLinhaContas = 0;    // 0: the designed height
    int linhasEstoque = 0;        // 0: as many as fit
    bool compacto = false;        // height 960 or less
    QString cabecalhoQtdMinima = QStringLiteral("Qtd. Mínima                     ");
    int larguraDescricao = 0; // 0: the designed width
    int reducaoQtdAtual = 0;  // pixels taken from the current-quantity column
    int fonteTavil = 20, fonteRegistrado = 10, fonteTextos = 18; // the banner's captions ("Tavil", "Meu")
    int bannerLinhaSuperior = 17; // percent of the banner's first row (the second takes the rest)
};

// The layout for a screen of that size (widths and heights in pixels).
TLayoutDashboardClassico LayoutDashboardClassico(const QSize &tela);

// The left edge of the panel "Hoje" when the panels "Hoje" and "Mês" are centred as a pair in an area of
// that width ("Mês" starts 200 pixels to the right of it).
int EsquerdaPainelHoje(int larguraArea, int larguraHoje, int larguraMes);

} // namespace tavil::backoffice
