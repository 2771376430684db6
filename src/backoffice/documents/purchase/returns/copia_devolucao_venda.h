#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "backoffice/documents/purchase/returns/pesquisa_devolucao_venda.h"

namespace tavil::backoffice::purchase {
class TDadosNFCompra;
}

// The lines a customer brings back, copied from the chosen sale (a fiscal coupon or a sale document) into
// the purchase being edited: one purchase item per line with a quantity to return, carrying the sale's
// price and its taxes scaled to that quantity, the lots sold matched to the item, the serials chosen, the
// stock locations of the sale line and the return fields that link the entry to the sale.
namespace tavil::backoffice::purchase_returns {

// What the return picker answered.
struct TEscolhaDevolucao
{
    TDocumentoVenda documento;
    std::vector<TItemDevolucao> itens; // QTD_DISPONIVEL: the quantity to return
    std::vector<TSerialDevolvido> seriais;
    bool devolucaoTotal = false; // "Devolução total"
};

// How the purchase takes it: the nature's CFOP and default CSOSN, and whether the ICMS base of a coupon
// line leaves out its discount (the totals' "Desconto" box).
struct TDestinoDevolucao
{
    QString cfop;
    QString csosnNatureza;
    bool descontoForaBaseICMS = false;
};

struct TCopiaDevolucao
{
    // Why nothing was copied (the same coupon or sale document chosen twice); empty when copied.
    QString recusa;
    // One warning per line left out (a product missing or inactive), the others still copied.
    QStringList avisos;
    int copiados = 0;
    // The sum of what the copied lines had returned before.
    Currency qtdDevolvida;
    // The items whose lots must be split by hand ("3, 5 e 8" in the closing message).
    std::vector<int> itensAjustar;
    // "NF referente a devolução ..." for the additional information (empty: none).
    QString referencia;
};

// "Cupom fiscal já foi selecionado para devolução." / "Nota fiscal já foi selecionada para devolução."
// when an item of the purchase already returns that document, else empty.
QString DocumentoJaSelecionado(purchase::TDadosNFCompra &dados, const TDocumentoVenda &doc);

// The reference line of a returned document: the coupon's "CF", the NFC-e, the SAT, or (only under
// "Devolução", never for a remittance's "Retorno") the sale invoice.
QString ReferenciaDocumentoDevolvido(const TDocumentoVenda &doc, bool retorno);

// The state a sale to be delivered went to: with `ENDERECO_ENTREGA` "S", the state of the customer's first
// delivery address (type "2"); empty when the sale has no delivery or the customer no such address.
QString UFEntregaVenda(platform::db::Connection &conexao, int idNFVenda);

// The return's CFOP by where the goods went: the first digit "2" when delivered in another state than the
// store's, "1" in the store's own; unchanged without a delivery state.
QString CFOPPelaEntrega(const QString &cfop, const QString &ufEntrega, const QString &ufEmitente);

// Copies the chosen lines into `dados` (items appended after the form's counter, lots, serials, locations,
// header sums grown). Reads only committed rows.
TCopiaDevolucao CopiaDevolucaoVenda(purchase::TDadosNFCompra &dados, platform::db::Connection &conexao,
                                    const TEscolhaDevolucao &escolha, const TDestinoDevolucao &destino,
                                    bool retorno = false);

} // namespace tavil::backoffice::purchase_returns
