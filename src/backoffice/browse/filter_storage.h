#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "backoffice/browse/filter_condition.h"

// The stored form of the kept filters in the employee's settings row of a module: FILTRO_DESC holds the
// descriptions joined by "|" (what older programs read), FILTRO_WHERE the structured conditions with
// their exact descriptions, after a marker line. Rows written the old way (conditions as SQL text joined
// by " and ") are read back into structures; a condition that does not read is dropped with its
// description and never run.
namespace tavil::backoffice {

inline constexpr const char *kMarcaFiltrosGravados = "#TAVIL-FILTROS-1";

struct FiltrosGravados
{
    QStringList descricoes;
    QList<CondicaoFiltro> condicoes;
};

// FILTRO_WHERE for the pairs (descriptions with their state marks).
QString CodificaFiltros(const QStringList &descricoes, const QList<CondicaoFiltro> &condicoes);

// The pairs stored in a row; conditions on fields that are not in `campos` are dropped with their
// descriptions. A row with FILTRO_DESC filled and FILTRO_WHERE empty gives nothing.
FiltrosGravados DecodificaFiltros(const QString &filtroDesc, const QString &filtroWhere,
                                  const CamposBrowse &campos);

// The old way of splitting FILTRO_WHERE: at each " and " unless a ">=" comes between the scan position
// and it. A birthday condition cut apart this way is joined again.
QStringList DivideCondicoesAntigas(const QString &filtroWhere);

// Reads one condition written as SQL text by older programs (the forms of the filter dialog), with its
// description; nullopt when it does not read (exception forms, unknown fields, other texts).
std::optional<CondicaoFiltro> LeCondicaoAntiga(const QString &condicao, const QString &descricao,
                                               const CamposBrowse &campos);

} // namespace tavil::backoffice
