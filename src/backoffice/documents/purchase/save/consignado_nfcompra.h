// A consigned sale coming back through a purchase: the consignment closed ("T" whole, "P" partial, "R"
// re-instaled), and for a partial or re-instaled return the new sales order of the goods the customer keeps
// with its totals row and its link to the consigned order; for a partial return also the reversal of the
// consigned sale's receipts and the receivable of the kept goods with its two daily movements. Everything
// runs in the save's transaction; a failure fails the save with its message.
#pragma once

#include <vector>

#include <QDateTime>
#include <QString>

#include "platform/core/currency.h"
#include "shared/routines/finance/receivable_codes.h"

namespace tavil::platform::db {
class Transaction;
}

namespace tavil::backoffice::purchase_save {

// An item the customer keeps: the consigned order's item with that product and quantity sold.
struct TItemPedidoConsignado
{
    int idIdentificador = 0;
    platform::Currency qtdOriginal, qtd;
};

struct TDevolucaoConsignado
{
    int idNFVenda = 0; // the consigned sale (TB_CONSIGNADO.ID_NFCE); 0: no consignment
    QString tipo;      // "T", "P" or "R"
    bool reparcelar = false;
    std::vector<TItemPedidoConsignado> itensNovoPedido;
};

struct TResultadoConsignado
{
    QString falha; // empty: done
    int idPedidoNovo = 0;
    int idContaReceber = 0;
};

// ControlesConsignado for the saved purchase `idNFCompra` entered at `entrada`.
TResultadoConsignado GravaControlesConsignado(platform::db::Transaction &t, const TDevolucaoConsignado &d,
                                              int idNFCompra, const QDateTime &entrada);

// The consignment's receivable codes (shared with the point of sale's recording), and
// "Ref. pendência NF consignada 000000456/001/65".
using shared::DocumentoPendenciaConsignado;
using shared::ReferenciaPendenciaConsignado;
QString HistoricoPendenciaConsignado(int numero, const QString &serie, const QString &modelo);

} // namespace tavil::backoffice::purchase_save
