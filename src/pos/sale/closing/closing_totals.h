#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QString>

#include "platform/core/currency.h"
#include "pos/sale_data/cabecalho_aberto.h"
#include "pos/sale_data/documentos_importados_venda.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::pos {
class TGravacaoVenda;
}

// The totals of the sale's closing hub without widgets, over the open sale's header and
// items: the ICMS waived on CST 20, 40 and 41 items, a total typed over the sale turned into discount or
// expenses, the total the header gives (opening, F8, a refused discount), the agreement discount and the
// undoing of promotions and price changes when the cashier leaves the hub.
namespace tavil::pos::fechamento {

using platform::Currency;

// The parameters read when the hub opens.
struct TParametrosDesoneracao
{
    QString cst20;    // NFCE_DESONERACAO_CST20
    QString cst4041;  // NFCE_DESONERACAO_CST4041
    QString subtrair; // NFCE_SUBTRAIR_ICMS_DESON: "N" keeps the waived ICMS in the total
    bool subtrai() const { return subtrair != QStringLiteral("N"); }

    static TParametrosDesoneracao Le(platform::db::Connection &conexao);
};

// The tax rule's ICMS rate (VerificaAliquota) and base percentage (VerificaBaseICMS).
using TAliquotaICMS = std::function<Currency(const QString &cti, bool sempreBuscar)>;
using TBaseICMS = std::function<Currency(const QString &cti)>;

// Writes each item's VLR_ICMS_DESONE (the items that do not count keep theirs) and answers the sum; with
// the parameter "N" the header's subtraiIcmsDesonerado becomes "N". The relief is due on what an item is sold
// for: the item's value less its own discount and, with a header discount, less the share of it the
// recording spreads to the item (round2(discount × the item's net / subtotal)).
Currency CalculaICMSDesonerado(TGravacaoVenda &gravacao, const TParametrosDesoneracao &parametros,
                               const QString &ufEmitente, const TAliquotaICMS &aliquota,
                               const TBaseICMS &base, Currency descontoCabecalho = Currency());
// The items' relief for a header discount, written to the items (CalculaICMSDesonerado with the discount).
using TDesoneradoComDesconto = std::function<Currency(Currency descontoCabecalho)>;

// The hub's opening total: round2(subtotal − waived ICMS), the waived ICMS only when subtracted.
Currency TotalAbertura(Currency subtotal, Currency desonerado, bool subtrai);
// The total the header gives: round2(subtotal + freight + insurance + expenses − discount), less the
// waived ICMS when subtracted. The F8 dialog and a refused discount both recompute with it.
Currency TotalDoCabecalho(const TCabecalhoVendaAberta &nota, Currency desonerado, bool subtrai);
// A total typed over the sale: the header's freight and insurance become 0 and the difference to
// subtotal becomes discount (less the waived ICMS, expenses when that goes below 0) or expenses (plus the
// waived ICMS when it is subtracted). Sets the header. With `desoneradoCom` the discount and the relief are
// found together, the relief on the items net of that discount, so that subtotal − discount − relief is the
// typed total; without a discount the relief is the items' whole one again. Answers the relief in force.
Currency AplicaTotalDigitado(TCabecalhoVendaAberta &nota, Currency total, Currency desonerado,
                             const TDesoneradoComDesconto &desoneradoCom = {});
// The header's discount × 100 / its subtotal (0 with no subtotal).
Currency PercentualDesconto(const TCabecalhoVendaAberta &nota);

// The customer's agreement with a discount above 0.
struct TConvenio
{
    Currency percentual;
    QString descricao;
};
std::optional<TConvenio> DescontoConvenio(platform::db::Connection &conexao, int idCliente);
// "O cliente selecionado possui um desconto de …": the question of the agreement discount.
QString PerguntaConvenio(const TConvenio &convenio);
// Yes to the question: discount round2(subtotal × % / 100), no freight, insurance or expenses; answers the
// new total round2(subtotal − subtotal × % / 100). Sets the header.
Currency AplicaConvenio(TCabecalhoVendaAberta &nota, Currency percentual);
// An imported order of the sale had an item that already received a discount.
bool PedidoComDesconto(platform::db::Connection &conexao,
                       const std::vector<TDocumentoImportadoVenda> &pedidos);

// Leaving the hub: the items' promotion marks go (the sale screen then recomputes without promotions) ...
void DesfazPromocoes(TGravacaoVenda &gravacao);
// ... and, with no imported order, service order or pre-sale, each item with an original price gets it
// back with its original discount; subtotal moves by each item's round2(qty × price) − round2(discount),
// before and after, as the sale's total routine sums it.
void CancelaDescontos(TGravacaoVenda &gravacao);

// The exchange-rate strip: "Cotação  >  " and one line per active rate with the total converted.
QString TextoCotacoes(platform::db::Connection &conexao, Currency total, bool *haCotacoes = nullptr);

} // namespace tavil::pos::fechamento
