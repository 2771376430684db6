#pragma once

#include <QString>

namespace tavil::platform::dataset {
class ClientDataSet;
}

// The fiscal payment code (the NF-e/NFC-e payment group) of a payment form known by its description, and
// the short texts the histories put in front of a document.
namespace tavil::shared {

// "16" "Depósito Bancário", "17" "Pagamento Instantâneo (PIX)", "18" "Transf. bancária, Carteira
// Digital", "19" "Fidelidade, Créd. Virtual" and "Cashback", "05" "Crédito Loja"; empty for any other.
QString CodigoFormaPagamentoNFCe(const QString &descricao);
// The code of the description in the field of the dataset's current row.
QString DescricaoFormaPagamentoNFCe(const platform::dataset::ClientDataSet &dados, const QString &campo);

// "Créd. Loja " for the description "Crédito Loja", "Cashback " for "Cashback"; otherwise by code: "17"
// "PIX ", "18" "Tf./cart. D ", "16" "Dp. banc ", "19" "Créd. Vir. ", anything else empty.
QString AbreviaFormaPagamento(const QString &codigo, const QString &descricao);
// AbreviaFormaPagamento of the field's code, with no description.
QString DescricaoCurtaFormaPagamento(const platform::dataset::ClientDataSet &dados, const QString &campo);

// Whether a point-of-sale payment is money the register's drawer takes (the cash account's side of the sale
// when the register posts its sales directly, and what the sale's cancellation takes out of the cash
// account again): every form but the term sale (5), the cards (3, 4), the charge to the customer's change
// wallet (11, posted by its own pair on the wallet's account), the wallet "Sem Pagamento" (14), the bank
// deposit, PIX and transfer (fiscal codes 16 to 18), and the virtual credit, store credit, cash-back and
// "Conexão Itaú (PIX)" forms, which post through receivables or the customer's balances.
bool PagamentoEntraNaGaveta(int idForma, const QString &codigoNfce, const QString &descricao);

// The first row of the payments whose description field `campo`, lower-cased, is "crédito loja" (the
// store-credit payment a customer change drops): its record number, 0 when there is none. The current row
// is left on the row found.
int LinhaPagamentoCreditoLoja(platform::dataset::ClientDataSet &pagamentos, const QString &campo);
// Whether a payment form's description is the store credit's ("Crédito Loja", any case).
bool EhPagamentoCreditoLoja(const QString &descricao);

} // namespace tavil::shared
