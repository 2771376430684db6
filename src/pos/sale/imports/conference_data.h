#pragma once

#include <vector>

#include <QString>

#include "platform/core/currency.h"

// What the conference printout of a table, tab or delivery order shows, without widgets or printer: the item
// lines (equal items grouped, pizza portions under their item, cancelled ones kept or left out), the
// document's totals with the value per occupant, the title and the payments of a delivery-platform order.
namespace tavil::pos {

using platform::Currency;

struct TItemConferencia
{
    int idItemPrev = 0;
    QString descricao, descricaoPaf, medida;
    Currency qtd, total, desconto;
    bool cancelado = false;
};

struct TPorcaoConferencia
{
    int idItemPrev = 0, idItemPizza = 0;
    QString porcao, item;
};

struct TAdicionalConferencia
{
    int idItemPrev = 0, idItemPizza = 0; // 0: an addition of the whole item
    Currency qtd;
    QString texto;
};

// A printed line: an item (idItemPizza 0) or a pizza portion ("* " portion and flavour).
struct TLinhaConferencia
{
    int sequencia = 0;
    int idItemPrev = 0, idItemPizza = 0;
    QString descricao, descricaoPaf, medida;
    Currency qtd, total, desconto;
    bool cancelado = false;
    bool temAdicional = false;
    Currency unitario() const; // (total + discount) / quantity; 0 without quantity
};

// The lines in print order. With `agrupar` an item without additions joins an earlier line of the same
// description and cancel flag that has none either (pizza items always stand alone); without
// `imprimeCancelados` cancelled lines are left out.
std::vector<TLinhaConferencia> LinhasConferencia(const std::vector<TItemConferencia> &itens,
                                                 const std::vector<TPorcaoConferencia> &porcoes,
                                                 const std::vector<TAdicionalConferencia> &adicionais, bool agrupar,
                                                 bool imprimeCancelados);
// The additions printed under a line.
std::vector<TAdicionalConferencia> AdicionaisDaLinha(const std::vector<TAdicionalConferencia> &adicionais,
                                                     const TLinhaConferencia &linha);

// "Conferência de Mesa - 7"; a tab and an order get "Conta Cliente (...)" in Santa Catarina (`sc`); an order
// is named by its id.
QString TituloConferencia(const QString &tipo, const QString &descCartao, int idPreVenda, bool sc);

struct TDocumentoConferencia
{
    QString tipo; // "M", "C", "P"
    QString descCartao, vendedor;
    Currency txCover, vlrBruto, totalComAdicionais, txServico, acrescimos, desconto, adiantamento;
    int numPessoas = 0;
};

struct TResumoConferencia
{
    QString numMesa, atendente;
    Currency totalItens, subtotal, taxaServico, couvert, adicional, desconto, adiantamento, totalPagar;
    int ocupantes = 0;        // tables only (at least 1); 0: no occupants line
    Currency valorOcupantes;  // the amount to pay per occupant
    QString naoFiscal1, naoFiscal2;
    QString tipoTaxa;         // "Entrega" for an order, else "Serviço"
};

TResumoConferencia ResumoConferencia(const TDocumentoConferencia &doc, bool sc);

// A payment row of a delivery-platform order (TB_PAGAMENTOS_IFOOD).
struct TPagamentoIfoodLido
{
    QString descricao;
    Currency valor, valorPago;
    bool pedidoPago = false;
};

struct TPagamentoIfoodConferencia
{
    QString tipoPagamento, bandeira; // "Dinheiro" / "Cartão"; the brand (not printed for cash)
    Currency valor, valorPago, troco; // valorPago and troco 0 when nothing more was given
    bool imprimeBandeira = true, imprimeValorPago = true;
};

struct TIfoodConferencia
{
    QString titulo, mensagem; // "Pedido Ifood:", "Pago on-line - NÃO COBRAR" or "Cobrar na entrega R$: 42.00"
    std::vector<TPagamentoIfoodConferencia> pagamentos;
};

// The block of an order that came from the delivery platform; empty when it has no payment rows. Whether the
// brand and the amount given are printed is decided per row.
TIfoodConferencia IfoodConferencia(const std::vector<TPagamentoIfoodLido> &linhas);

} // namespace tavil::pos
