#pragma once

#include <QDate>
#include <QString>

// The filter dialog of the issued-sales list without widgets: what the dialog shows for the grid column
// the user is on, and the checks of OK.
namespace tavil::pos {

// How the dialog asks for the value of one column.
struct TColunaFiltroVendas
{
    bool porTexto = false; // the text group; false: the period group
    QString filtro;        // the filter key given back
    QString tituloGrupo;   // the text group's caption
    QString rotulo;        // the label's caption
    bool apenasDigitos = false;
    int tamanhoMaximo = 0; // 0: no limit
    // What typing lets through besides digits: "" anything, "digitos" digits only, "valor" digits and ",".
    QString filtroDigitacao;
};

// The design captions of the text group, kept by columns that set none.
inline const QString kTituloGrupoFiltroPadrao = QStringLiteral("Filtro por Numero do CFe");
inline const QString kRotuloFiltroPadrao = QStringLiteral("Numero CFe");

TColunaFiltroVendas ColunaFiltroVendas(const QString &coluna);

// Whether typing the character is let through under the typing filter (backspace always).
bool AceitaTeclaFiltro(const QString &filtroDigitacao, QChar c);

// OK with the text group: the refusal ("" when the text passes) and, when it passes, the text to give
// back (commas of an amount become points).
struct TResultadoFiltroTexto
{
    QString recusa;
    QString texto;
};
TResultadoFiltroTexto ValidaFiltroTexto(const QString &coluna, const QString &texto);

// The period shown when no period was set (the zero date): the last 30 days up to `hoje`.
QDate InicioPeriodoPadrao(const QDate &hoje);

} // namespace tavil::pos
