#pragma once

#include <functional>

#include <QDate>
#include <QString>

#include "fiscal/nfe/model/nfe_document_tree.h"
#include "platform/core/currency.h"
#include "pos/sale_data/dados_venda_pdv.h"

// The payment group of the NFC-e built from the sale's value: one detPag per payment whose form and plan
// are registered, the change, the PIX notes, the card details, the Rio Grande do Sul decree on
// integrated payments and the payments' excess over the total. The NF-e's payment rule
// (fiscal::PreenchePagamentos) differs from this one in nearly every step, so the NFC-e keeps its own.
namespace tavil::pos {

struct TDadosPagamentosNFCe
{
    platform::Currency totalNF; // TOT_NF of the sale
    bool versao400 = true;      // layout 4.00: the change is written
    QString ufEmitente;
    QString cnpjEmitente;
    bool decreto56670 = false; // NFCE_DECRETO_56670 "S"
    bool homologacao = false;
    QDate hoje;                     // invalid: today
    bool convertidaDeCupom = false; // the sale was converted from managerial coupons
};

// Fills nfe.pag, pag.vTroco and the PIX notes of nfe.InfAdic.obsCont from the sale's payments and its
// change; payments over TOT_NF with no change recorded send the excess as the change (vNF stays what the
// items add up to). A payment whose form or plan has no
// registered row is left out of the document. The change is added to the first cash row only (payments less
// change equal the total). An integrated PIX whose card administrator has no registered CPF/CNPJ shows the
// notice through the message hook and carries the issuer's CNPJ. False when a payment code was not known
// (that row carries the first code).
bool PreenchePagamentosNFCe(fiscal::TNFe &nfe, const TDadosVendaPdv &venda, const TDadosPagamentosNFCe &d);

} // namespace tavil::pos
