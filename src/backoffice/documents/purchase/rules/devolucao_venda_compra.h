#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}
namespace tavil::backoffice::purchase {
class TDadosNFCompra;
}

// The return of a sale as the store's own entry NF-e: the nature and series of the automatic return, the
// sale's customer as supplier, every item of the sale with its taxes and the header's freight, insurance,
// expenses and discount as their sums. A partial return takes only the nature and its CFOP; its items are
// chosen afterwards.
namespace tavil::backoffice::purchase_form {

struct TDevolucaoVendaCompra
{
    bool aplicada = false; // a sale was given
    QString mensagem;      // why the sale could not be read (nothing else applied then)
    int idNatureza = 0;
    QString descricaoNatureza, cfopNatureza;
    // The sale read (a complete return only).
    int idNFVenda = 0, idCliente = 0, numeroVenda = 0, idFormaPagamentoVenda = 0;
    QString modeloVenda, serieVenda;
    QString documentoCliente; // CNPJ, else CPF; empty when the customer has neither
    // The first active supplier with the customer's document (0 none) and whether there was more than one.
    int idFornecedor = 0;
    bool variosFornecedores = false;
    int itens = 0;
    // "NF referente a devolução ..." by the sale's model.
    QString referencia;
    int contaCancelamento = 0; // CTA_VENDA_CANCELAMENTO as an integer (0 when not a number)
};

// The chart account a customer's return is booked to: CTA_VENDA_CANCELAMENTO as an integer, 0 when it is
// not a number.
int ContaCancelamentoVenda(platform::db::Connection &conexao);

// The reference line of the returned sale's model: "65" NFC-e, "59" SAT, else the sale invoice.
QString ReferenciaDevolucaoVenda(const QString &modelo, int numero);

// Reads sale `idNFVenda` and applies its return to `dados` (a new document): nature
// DEVOL_AUTO_VENDA_ID_NATOPER, number 0, model 55, series DEVOL_AUTO_VENDA_SERIE, the state of an own
// electronic invoice; for a complete return also the items (each a new ID_NFCITEM of GEN_TB_NFC_ITEM_ID,
// linked to its sale item, "V", total return) and the header sums. Nothing is applied for `idNFVenda` <= 0.
// A series that is not a number, a sale not found or a failed read leave `dados` as it was, with the reason
// in `mensagem`.
TDevolucaoVendaCompra DevolucaoAutomaticaVenda(purchase::TDadosNFCompra &dados,
                                               platform::db::Connection &conexao, int idNFVenda,
                                               bool parcial);

} // namespace tavil::backoffice::purchase_form
