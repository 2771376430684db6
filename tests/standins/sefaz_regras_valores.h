#pragma once

#include <QByteArray>
#include <QString>

struct _xmlNode;

namespace tavil::test {

// The authority's arithmetic rules over one NFe element as received: the NFC-e's billing group (760), per
// item the product of quantity and unit price (629, 630) and of ICMS base and rate (528), every ICMSTot total
// against the sum of its items (531 to 609, 685, 795, 859 to 863) and vNF against its formula (610), and
// the payments against vNF (899, 865, 866, 869), and the interstate sharing of each item (793, 815) and its
// totals (798, 799, 800). Read from the XML alone, with exact decimal arithmetic.
struct SefazRecusa
{
    int cStat = 0; // 0: the document passes every rule
    QString xMotivo;
};

SefazRecusa RegrasDeValoresNFe(const _xmlNode *nfe);
// The same over a document's text (an NFe element, or a text that holds one, such as nfeProc).
SefazRecusa RegrasDeValoresNFe(const QByteArray &xml);

} // namespace tavil::test
