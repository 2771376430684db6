#pragma once

#include <QString>

// SQL pieces of the restaurant model that the point of sale and the back office put into their product
// statements. Every text is built from code (aliases, expressions); no typed value goes into them.
namespace tavil::shared {

// Off: empty. On: " <conector> coalesce(<alias>.id_categoria, 0) not in (the pizza categories [of kinds 1
// and 2 unless `todosTipos`]) ".
QString FiltroTipoPergunta(const QString &alias, bool todosTipos, const QString &conector, bool braskNovo);
// The number of technical-sheet rows of the stock item `expressao` as qtd_ficha (0 when off or `zero`;
// summed with `soma`).
QString ColunaQtdFichaTecnica(const QString &expressao, bool zero, bool soma, bool braskNovo);
// The number of restaurant sizes of the favourites group `expressao` (0 when off or `zero`), named
// QTD_TAMANHOS with `comAlias`.
QString ColunaQtdTamanhos(const QString &expressao, bool zero, bool comAlias, bool braskNovo);

} // namespace tavil::shared
