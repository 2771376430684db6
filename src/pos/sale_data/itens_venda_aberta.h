#pragma once

// The items of the sale being rung up, as the sale screen, the imports and the closing build them and the
// recording writes them: each one is the recorded item's value for what the recorded item has (its number,
// product, quantity, unit, price, the promotion's discount and code, the spread freight, insurance and other
// costs, cost, CF, CFOP, CSOSN, reference, price table, wholesale quantity and kind, exchange-voucher mark,
// the shipment's receivable, the documents it came from, its lots and serials), with what only the open item
// keeps beside it (the product's rates and codes the recording's tax rules start from).

#include <optional>
#include <vector>

#include <QList>
#include <QString>

#include "platform/core/currency.h"
#include "pos/sale_data/dados_venda_pdv.h"
#include "pos/sale_data/produto_venda.h"

namespace tavil::pos {

struct TItemVendaAberto
{
    // In the open sale `item.desconto` stays 0: the item's own discount is `desconto` below and the
    // promotion's is `item.descontoPromocao`; the recording writes their sum. `item.cfop` is the product's
    // (empty: the recording's default), `item.tipoPrecoAtacado` the product's kind whatever the quantity.
    TItemVendaPdv item;
    int idEstoque = 0;
    int idTipoItem = 0; // 9: a service
    int idKit = 0;      // the kit the item came with; 0: none
    std::optional<int> motivoDesoneracao;
    int codigoBeneficioCfop = 0;
    Currency desconto; // the item's own discount (by hand, F8, the price table, the header's spread)
    Currency aliquotaIcms;
    std::optional<Currency> mva; // none: no substitution
    Currency aliquotaPis;
    Currency aliquotaCofins;
    std::optional<Currency> comissao; // the line's commission rate; none: the salesperson's
    Currency precoOriginal;           // the list price and discount a wholesale price replaced; 0: none
    Currency descontoOriginal;
    Currency precoAtacado; // the product's wholesale price and the quantity that gives it
    Currency quantidadeMinimaAtacado;
    Currency aliquotaTributos; // the approximate taxes' rates
    Currency aliquotaFederal;
    Currency aliquotaEstadual;
    Currency aliquotaMunicipal;
    Currency aliquotaIss;
    Currency baseIss; // the ISS base's percentage
    Currency icmsDesonerado;
    QString cst;
    QString cstPis;
    QString cstCofins;
    QString iat;
    QString ippt;
    QString codigoBarras;  // 14 digits
    QString itensPreVenda; // the pre-sale items the line stands for ("12,13"; "0" a fee)
    QString informacaoComplementar;
    QString descricao; // as the grid shows it (40 characters)
    QString ctiCfe;
    QString ctiFcp;
    QString controlaLocais; // "S": the product keeps stock locations
    QString codigoBeneficio;
    QString codigoBeneficioCfe;
    double quantidadePromocao = 0; // the units a promotion took
    // What the grid shows of the product: its unit ("UN" when the registration's has under two letters) and
    // its whole description with the grade levels.
    QString medidaCupom;
    QString descricaoCupom;

    // The item of the product at the quantity and unit price its line settled: the product's identifier,
    // stock, item type, reference, unit, CST, cost and average cost, its bar code on 14 digits (the
    // identifier when it has none), and the description and unit the grid shows.
    static TItemVendaAberto DoProduto(const TProdutoVenda &produto, Currency quantidade, Currency unitario,
                                      const QString &descricao, const QString &medida);

    bool servico() const { return idTipoItem == 9; }
    // Quantity x unit price, rounded to cents.
    Currency TotalBruto() const;
    // The item's own discount and the promotion's together: the discount its document line gives, which
    // comes off the item's tax bases.
    Currency DescontoTotal() const { return desconto + item.descontoPromocao; }

    bool operator==(const TItemVendaAberto &) const = default;
};

// An item cancelled at the counter, as it stood when cancelled: it is no longer sold, the grid still shows
// it.
struct TItemCanceladoAberto
{
    TItemVendaAberto item;
    std::optional<Currency> estorno; // the manual discount given back with it
    int aposItem = 0;                // the number of the last item rung up when it was cancelled

    bool operator==(const TItemCanceladoAberto &) const = default;
};

// The items in the order of their numbers, with the routines their callers ask of them, and the items
// cancelled, in the order cancelled.
struct TItensVendaAberta
{
    std::vector<TItemVendaAberto> linhas;
    std::vector<TItemCanceladoAberto> cancelados;

    bool vazia() const { return linhas.empty(); }
    int quantidade() const { return int(linhas.size()); }
    // The item of that number; null when none.
    TItemVendaAberto *Item(int numero);
    const TItemVendaAberto *Item(int numero) const;
    // The item's place (1 the first); 0 when none has that number.
    int Posicao(int numero) const;
    // Puts the item in its number's place; returns it there.
    TItemVendaAberto &Acrescenta(TItemVendaAberto item);
    // The item leaves with its lots and serials, with no trace; false when none has that number.
    bool Retira(int numero);
    // The item leaves the sale as cancelled (`cancelado`: how it stood): its lots and serials with it.
    void Cancela(TItemCanceladoAberto cancelado);
    // Every serial the items take, in their order.
    QList<int> Seriais() const;
    // What the items take of the lot.
    Currency QuantidadeDoLote(int idLote) const;
    // The quantity of the product the items hold.
    Currency QuantidadeDoProduto(int idIdentificador) const;
    // An item is a CFOP 5949 shipment with the NFC-e decree's benefit.
    bool TemRemessa5949Beneficiada() const;

    bool operator==(const TItensVendaAberta &) const = default;
};

} // namespace tavil::pos
