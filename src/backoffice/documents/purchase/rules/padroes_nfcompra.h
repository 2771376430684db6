#pragma once

#include <QString>

// What the back office keeps between purchases for the next new one (the main window's memory): the last
// volume kind and brand typed in a purchase and the defaults of the presence and intermediary indicators.
// The purchase's save writes them; a new purchase proposes them.
namespace tavil::backoffice::purchase_form {

struct TPadroesNFCompra
{
    QString especie, marca; // snfc_especie_ultima, snfc_marca_ultima
    QString indPres;        // sIND_PRES ("1" proposed when empty)
    QString indIntermed;    // sInd_Intermed
    QString idIntermed;     // sID_Intermed
};

// The program's values (empty at start).
TPadroesNFCompra &PadroesNFCompra();

} // namespace tavil::backoffice::purchase_form
