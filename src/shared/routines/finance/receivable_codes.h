#pragma once

#include <QString>

#include "platform/core/currency.h"
#include "platform/core/datetime.h"

namespace tavil::platform::db {
class Connection;
}

// Document codes of receivables and the amount due today of an overdue title.
namespace tavil::shared {

// The document code of a receivable or payable of a document (MontaDocumentoTitulo unchanged).
QString MontaDocumentoConta(int numero, const QString &modelo, const QString &serie, const QString &origem);

// The code of the receivable of a fiscal-printer coupon: "T" for payment form 4, else "E"; the printer in
// 2 digits, its sequence in 2 and the coupon number (COO) in 10 (a text that is no number counts as 0).
QString DocumentoContaReceberCupom(int idFormaPagamento, int idImpressora, const QString &sequenciaImpressora,
                                   const QString &numeroCupom);

// The receivable of the goods a customer kept from a consignment: its document "C" + the kept-goods order in
// six digits + "-01" ("C000123-01"), and its reference "D" + the receivable's last four digits (zero-filled)
// + that document's last twelve characters (zero-filled): "D005700C000123-01".
QString DocumentoPendenciaConsignado(int idPedido);
QString ReferenciaPendenciaConsignado(int idContaReceber, const QString &documento);

// The amount due today (the server's date) of a title due on `vencimento`, to the cent, with the store's
// fine (PERC_MULTA, percent), daily interest (PERC_JUROS, percent a day; TIPO_JUROS "S..." simple, else
// compound) and grace days (DIAS_CARENCIA). Within the grace days the amount is unchanged; past them the
// fine and the interest of every day late are added. A setting that is no number throws EConvertError.
// The customer does not change the amount. On `conexao` (the main connection when null).
platform::Currency ValorAtualizadoComJuros(int idCliente, platform::TDateTime vencimento,
                                           platform::Currency valor,
                                           platform::db::Connection *conexao = nullptr);

} // namespace tavil::shared
