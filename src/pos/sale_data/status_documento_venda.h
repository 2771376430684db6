#pragma once

#include <QStringList>

// The final statuses of a sale's consumer document as its document row holds them: the NFC-e's
// (TB_NFE.STATUS, model "65") and the CF-e SAT's (TB_SAT.STATUS, model "59"). Every list, filter and closing
// that groups the sales by their document's status takes its codes from here.
namespace tavil::pos {

// NFC-e: authorised "100"; cancelled "101", "135", "151"; voided or denied "102", "110", "301", "302", "303".
QStringList StatusNFCeAutorizada();
QStringList StatusNFCeCancelada();
QStringList StatusNFCeInutilizadaDenegada();
// CF-e SAT: authorised "06000", cancelled "07000", voided or denied "00000".
QStringList StatusSATAutorizado();
QStringList StatusSATCancelado();
QStringList StatusSATInutilizadoDenegado();

} // namespace tavil::pos
