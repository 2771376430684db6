#pragma once

#include "pos/sale/imports/order_lines_import.h"

// A service order (DAV-OS) brought into the open sale: its header (the sale's list of service orders, the
// seller step, the term plan, the registered customer), its lines (goods always, services only when the
// station imports them; the service order's serials as recorded, the product's lots and default location)
// and the price-table notice. Nothing is written to the service order.
namespace tavil::pos {

// AbreCupomDavOs. `opcoes.importaServico` is NFCE_CONSIDERA_SERVICO_DAV "S". No line imported: "Nenhum
// item do DAV-OS foi importado." (with the services sentence for a service order of services only) and
// the sale keeps what it had, the service order in its list. A database error takes out what this import
// added before it propagates.
TResultadoImportacaoDav AbreCupomDavOs(TVendaPdv &venda, int idOs, bool validaVendedor,
                                       const TOpcoesImportacaoDav &opcoes, const TAcoesImportacaoDav &acoes);

// The service orders the open sale holds.
QList<int> OrdensServicoImportadas(const TGravacaoVenda &gravacao);

} // namespace tavil::pos
