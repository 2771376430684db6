#include "pos/nfce/receipts/nfce_danfe.h"

#include "pos/nfce/receipts/consulta_cupom.h"
#include "pos/nfce/receipts/cupom_layouts.h"

namespace tavil::pos {

void TfrmNFCeDanfe::ImprimeComprovantePrazo(int, platform::Currency) {}
void TfrmNFCeDanfe::ImprimeSAT(int) {}
void TfrmNFCeDanfe::ImprimeNFCeTeste() {}
bool TfrmNFCeDanfe::ImprimeNoTerminalPOS(const QString &) { return false; }

std::unique_ptr<platform::report::Report> LayoutPrazo() { return {}; }
std::unique_ptr<platform::report::Report> LayoutNFCeTeste() { return {}; }

} // namespace tavil::pos
