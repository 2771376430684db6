/*
 * Moves the cost-centre split between cdsCC and an in-memory list, checks it before the save and
 * recomputes it for writing. RateioDoCdsCC and ItensCentroCustos gather the rows and item totals,
 * a TCentroCustosRateio applies the rules to them, and RateioParaCdsCC puts the list back.
 * ConfereCentrosCustos refills cdsCC, while RecalculaRateio hands its list to the caller and
 * leaves the rows of cdsCC as they are. The readers move the dataset cursors and finish on the
 * first row.
 */
#include "backoffice/documents/purchase/save/campos_nfcompra.h"
#include "backoffice/documents/purchase/save/centros_custos_nfcompra.h"
#include "backoffice/documents/purchase/save/conferencia_nfcompra_impl.h"
#include "platform/dataset/field.h"

// The purchase's cost-centre split as the checks and the writer see it: cdsCC as the split's rows, the
// items' chart accounts and totals, the per-item checks and the recomputation before the rows are written.
namespace tavil::backoffice::purchase_save {

using namespace campos;
using platform::Currency;
using platform::RoundingMode;

shared::TRateioCentroCustos RateioDoCdsCC(platform::dataset::ClientDataSet &cc)
{
    shared::TRateioCentroCustos r;
    if (!cc.active())
        return r;
    // The values must follow the order of the split line's fields; an empty ID_CtaPla is read as
    // 0.
    for (cc.first(); !cc.eof(); cc.next())
        r.push_back({inteiro(cc, "ID_CC"), texto(cc, "Descricao"), moeda(cc, "Percentual"), moeda(cc, "Valor"),
                     inteiro(cc, "ID_CtaPla")});
    cc.first();
    return r;
}

void RateioParaCdsCC(const shared::TRateioCentroCustos &rateio, platform::dataset::ClientDataSet &cc)
{
    if (!cc.active())
        return;
    // Deleting from the first row until nothing is left does not depend on where the cursor lands
    // after a deletion.
    while (!cc.isEmpty()) {
        cc.first();
        cc.deleteRecord();
    }
    for (const auto &l : rateio) {
        cc.append();
        cc.fieldByName(QStringLiteral("ID_CC")).setAsInteger(l.idCC);
        cc.fieldByName(QStringLiteral("Descricao")).setAsString(l.descricao);
        cc.fieldByName(QStringLiteral("Percentual")).setAsCurrency(l.percentual);
        cc.fieldByName(QStringLiteral("Valor")).setAsCurrency(l.valor);
        // A 0 means no account, so the field is left unset and an empty ID_CtaPla comes back empty
        // after the trip through RateioDoCdsCC.
        if (l.idCtaPla > 0)
            cc.fieldByName(QStringLiteral("ID_CtaPla")).setAsInteger(l.idCtaPla);
        cc.post();
    }
    cc.first();
}

std::vector<shared::TItemCentroCustos> ItensCentroCustos(platform::dataset::ClientDataSet &itens)
{
    std::vector<shared::TItemCentroCustos> r;
    // Rows with an empty or zero ID_IDENTIFICADOR take no part in the split.
    for (itens.first(); !itens.eof(); itens.next())
        if (inteiro(itens, "ID_IDENTIFICADOR") >= 1)
            r.push_back({inteiro(itens, "ID_CTAPLA"), moeda(itens, "VLR_TOTAL")});
    itens.first();
    return r;
}

std::optional<shared::TRateioCentroCustos> RecalculaRateio(platform::db::Connection &conexao,
                                                           TDadosNFCompra &dados, int idPlanoContas,
                                                           platform::db::Transaction *transacao)
{
    if (idPlanoContas < 1)
        return std::nullopt;
    shared::TRateioCentroCustos rateio = RateioDoCdsCC(dados.cdsCC);
    const auto itens = ItensCentroCustos(dados.cdsNFC_Item);
    // The item list is passed by address, so it has to outlive objeto. The total is rounded to
    // cents, 10.005 giving 10.01.
    shared::TCentroCustosRateio objeto(
        conexao, rateio, &itens,
        moeda(dados.CDSNFCOMPRA(), "VLR_TOTAL").rounded(2, RoundingMode::HalfAwayFromZero), idPlanoContas,
        transacao);
    if (objeto.PlanoDeContaPorItem()) {
        // Shares are redone before values, since new shares make the old values stale; when the
        // shares already close, only the values may need redoing.
        if (!objeto.ValidarPercentuaisItens(false)) {
            objeto.CalcularPercentuaisItens();
            objeto.CalcularValoresItens();
        } else if (!objeto.ValoresOkItens()) {
            objeto.CalcularValoresItens();
        }
    } else if (objeto.QtdCentroCustos() > 0) {
        // Three shares of 33.33 add up to 99.99, not 100, so shares and values are both redone;
        // 33.33, 33.33 and 33.34 keep their shares.
        if (objeto.SomarPercentuais().rounded(2, RoundingMode::HalfAwayFromZero) != Currency(100)) {
            objeto.CalcularPercentuais(true);
            objeto.CalcularValores(shared::TCalculoValores::tcvlr_Todos);
        } else if (!objeto.ValoresOk()) {
            objeto.CalcularValores(shared::TCalculoValores::tcvlr_Todos);
        }
    } else {
        return std::nullopt;
    }
    return rateio;
}

namespace conferencia {

TFalhaOpcional ConfereCentrosCustos(TDadosNFCompra &dados, platform::db::Connection &conexao,
                                    const TContextoGravacaoNFCompra &ctx)
{
    if (!dados.cdsCC.active())
        return std::nullopt;
    shared::TRateioCentroCustos rateio = RateioDoCdsCC(dados.cdsCC);
    const auto itens = ItensCentroCustos(dados.cdsNFC_Item);
    shared::TCentroCustosRateio objeto(conexao, rateio, &itens,
                                       moeda(dados.CDSNFCOMPRA(), "VLR_TOTAL").rounded(2, RoundingMode::HalfAwayFromZero),
                                       ctx.idPlanoContas);
    TFalhaOpcional recusa;
    if (objeto.PlanoDeContaPorItem()) {
        // Accounts must be present on all items before their centres are examined, and only the
        // first problem is reported. planoItensAtual is read right after the failed test, as the
        // index of the account to name.
        if (!objeto.VerificarTodosItensTemPlanoConta())
            recusa = falha(QStringLiteral("Alguns itens possuem plano de contas e outro(s) não.\r\nPara fazer o rateio "
                                          "corretamente, todos os itens devem possuir plano de contas, verifique."),
                           platform::MessageKind::Information);
        else if (!objeto.ValidarSePlanoContaItensTemCC())
            recusa = falha(QStringLiteral("O plano de contas \"%1\" informado no item não possui centro de custos.")
                               .arg(objeto.CDSPlanoContaItens[std::size_t(objeto.planoItensAtual)].descricao),
                           platform::MessageKind::Information);
    }
    // The rows go back to cdsCC on a refusal too, which is why the refusals above are kept in a
    // variable instead of returned at once.
    RateioParaCdsCC(rateio, dados.cdsCC);
    return recusa;
}

} // namespace conferencia

} // namespace tavil::backoffice::purchase_save
