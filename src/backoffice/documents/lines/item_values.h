#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::dataset {
class ClientDataSet;
}

// Prices, totals and quantity rules of one invoice line in the line-item editor.
namespace tavil::backoffice::items {

using platform::Currency;

// Editor modes (the form's Tag).
inline constexpr int kModoVenda = 10;
inline constexpr int kModoCompra = 20;

// The prices of the chosen product (a row of the search result).
struct TPrecosProduto
{
    std::optional<Currency> prcPromocional;
    std::optional<Currency> prcAtacado;
    Currency prcVarejo;
    Currency prcCusto;
};

// The product's reference price for the line: purchase: cost; sale on an exit transfer: cost; otherwise
// promotion, wholesale for customer category 11, the kit's price, else the normal price.
Currency PrecoReferencia(const TPrecosProduto &precos, int modo, bool saidaTransferencia, int clienteIdTipo,
                         std::optional<Currency> precoKit);

// Gross value: quantity (rounded to the quantity decimals; 1 when 0 on a complement or purchase
// adjustment) x unit price, to cents. With a reference price above the unit price, the reference is used.
Currency CalculaValorBruto(Currency unitario, Currency quantidade, bool complementoOuAjuste,
                           std::optional<Currency> referencia = std::nullopt);

// CalculaTotalItem on the line's current record (fields QTD_ITEM, VLR_UNIT, VLR_DESC, VLR_TOTAL,
// VLR_TOTPROD, VLR_TOTSERV and, sale, VLR_TOTAL_ORIGINAL, VLR_TOTPROD_ORIGINAL). False (and VLR_TOTAL
// cleared) when the total came out negative: the caller shows "Valor inválido.".
struct TCalculoTotal
{
    int modo = kModoVenda;
    bool servico = false;
    bool complementoOuAjuste = false;
    Currency precoReferencia;
    std::optional<Currency> precoKit; // bkit: the kit's price replaces the unit price
};
bool CalculaTotalItem(platform::dataset::ClientDataSet &linha, const TCalculoTotal &calculo);
inline constexpr const char *kMsgValorInvalido = "Valor inválido.";

// The unit price of a typed total: total / quantity to four decimals (0 when either is 0).
Currency UnitarioPeloTotal(Currency total, Currency quantidade);

// "Não é permitida a venda fracionada para a unidade de medida <UN>." when a fractional quantity is typed
// for a unit whose VENDA_FRACIONADA is "N"; empty when allowed.
QString RecusaVendaFracionada(Currency quantidade, const QString &unidade, const QString &vendaFracionada);

// The other lines of the invoice seen by the stock check.
struct TLinhaEstoque
{
    int numItem = 0;
    int idIdentificador = 0;
    Currency quantidade;
    std::optional<Currency> quantidadeLida; // the value loaded (none for a new line)
    QString estBx;
    QString statusGravacao;
};
std::vector<TLinhaEstoque> LinhasParaEstoque(const platform::dataset::ClientDataSet &linhas);

// Quantities of the other lines of the same product and the credited old quantities (lines changed since
// loaded whose EST_BX is "N", of the same product, and the line's own old quantity when it is not new).
struct TOutrasLinhas
{
    Currency outras;
    Currency creditada;
};
TOutrasLinhas SomaOutrasLinhas(const std::vector<TLinhaEstoque> &linhas, int numItem, int idIdentificador);

// The text of ConfirmaSemSaldo: stock, what dismantling gives, reserve, the exit of this invoice and the
// question.
QString TextoConfirmaSemSaldo(Currency estoque, std::optional<Currency> desmontar, Currency reserva,
                              Currency saidaNota, const QString &pergunta);
inline constexpr const char *kPerguntaSemSaldo =
    "Não há quantidade suficiente em estoque.\rDeseja dar sequência na venda do item?";
// The question of a sale lot asked to give more than its balance: the balance, the exit and
// kPerguntaSemSaldo.
QString TextoConfirmaSaidaLote(Currency saldo, Currency saida);
inline constexpr const char *kPerguntaReserva = "Deseja dar sequência na venda do item?";

// A zero unit price is accepted for the tax pseudo-products and for complements.
bool AceitaPrecoZero(const QString &descricao, bool complemento);

} // namespace tavil::backoffice::items
