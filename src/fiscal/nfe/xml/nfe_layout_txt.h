#pragma once

#include <QString>
#include <QStringList>

namespace tavil::fiscal {

// The TXT layout of the NF-e for a layout version ("1.10", "2.00", "3.10" or "4.00"): one line per TXT
// record ("<element ID>", spaces, record name, then "|" + field + "¨" per field), upper-cased, each
// line ending in LF CR. Any other version gives an empty text.
QString LayoutTXTNFe(const QString &versao);
// The same lines without their ends, as the tag writer's TXT template takes them.
QStringList LinhasLayoutTXTNFe(const QString &versao);

} // namespace tavil::fiscal
