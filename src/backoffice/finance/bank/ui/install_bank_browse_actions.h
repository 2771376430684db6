#pragma once

namespace tavil::backoffice {

// The bank accounts' and bank movements' record actions of the browse window: new and alter through the
// registered account and movement forms, the account's delete (refused while it has movements), the
// movement's reversal (never a delete), the alter gates of a movement and the reconciliation of the account
// in use.
void InstalaAcoesBrowseBancos();

// The post-dated cheques' "Excluir" (asked first; a deposited, settled or written-off cheque is refused)
// and "Histórico do Cheque".
void InstalaAcoesBrowseCheques();

// The daily movement's and the cash's "Excluir": a pair typed by hand reversed in one transaction and mirrored
// into the banks; entries posted by other modules and entries of another movement date are refused.
void InstalaAcoesBrowseMovimentoDiario();

} // namespace tavil::backoffice
