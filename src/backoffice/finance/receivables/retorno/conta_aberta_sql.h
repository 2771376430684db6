#pragma once

#include <QString>

namespace tavil::backoffice::retorno {

// An open receivable R of the intakes from outside: not of kind "E", with no settlement row that has a kind.
inline const QString kCondicaoContaAberta = QStringLiteral(
    "coalesce(R.TIP_CTAREC, '') <> 'E' and not exists (select 1 from TB_CTAREC_BAIXA B where B.ID_CTAREC = "
    "R.ID_CTAREC and B.TIP_RECBTO is not null) ");

} // namespace tavil::backoffice::retorno
