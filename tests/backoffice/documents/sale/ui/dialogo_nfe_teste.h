#pragma once

// The sale's NF-e dialog driven as a clerk sends the NF-e: "Transmitir NFe" ticked, "Imprimir" as asked, OK;
// a dialog still open after OK (a refusal shown in it) is closed with "Cancelar", the refusal it showed kept
// in `recusa` when given.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "backoffice/documents/sale/ui/save/form_nfvenda_nfe.h"

namespace tavil::test {

inline void TransmiteNoDialogoNFe(backoffice::sale_save::TFormNFVenda_NFe &d, bool imprimir,
                                  QString *recusa = nullptr)
{
    if (!d.chbxTransmitir->isChecked())
        d.chbxTransmitir->click();
    if (d.chbxImprimir->isChecked() != imprimir)
        d.chbxImprimir->click();
    d.btngravar->click();
    if (!d.isVisible())
        return;
    if (recusa && d.lblFalhaTransmissao->isVisible())
        *recusa = d.lblFalhaTransmissao->text();
    d.btnCancelar->click();
}

} // namespace tavil::test
