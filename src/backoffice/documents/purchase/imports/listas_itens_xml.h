#pragma once

#include <QString>
#include <QVector>

namespace tavil::platform::db {
class Connection;
}

// The look-up lists of the XML import's item table, without widgets: the active units (shown with their
// description and converter), the CSTs, the CSOSNs and the entry CFOPs (below 3999).
namespace tavil::backoffice {

// One entry of a look-up column's list: the value stored and the text shown.
struct TOpcaoLookupXml
{
    QString valor, texto;
};

struct TListasItensXml
{
    QVector<TOpcaoLookupXml> unidades, csts, csosns, cfops;
};

// Every value trimmed; a unit reads "DESCRIPTION UNIT converter" (the converter with a decimal comma and no
// trailing zeros; empty when the unit has none), the codes read as themselves.
TListasItensXml LeListasItensXml(platform::db::Connection &conexao);

} // namespace tavil::backoffice
