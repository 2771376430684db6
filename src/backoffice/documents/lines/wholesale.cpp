/*
 * Reprices a group of lines by its total quantity against the wholesale minimum, changing the
 * lines in place, and applies the host's price table to the current line.
 */
#include "backoffice/documents/lines/wholesale.h"

#include "backoffice/documents/lines/dataset_values.h"
#include "backoffice/documents/lines/item_host.h"
#include "platform/dataset/client_dataset.h"

namespace tavil::backoffice::items {

bool AtribuirPrecoAtacado_Venda(std::vector<TLinhaAtacado> &grupo, const TProdutoAtacado &produto,
                                Currency cPrecoAtac, Currency cQtdAtac, Currency cQtd_AbreTela)
{
    Currency T, A;
    for (const TLinhaAtacado &l : grupo) {
        T += l.qtdItem;
        A += l.qtdAtacadoItem.value_or(Currency());
    }
    // The group counts as a whole: lines of 4 and 8 reach a minimum of 10. Below it, work goes on
    // only if some line still carries a wholesale quantity.
    const bool bAtacado = T >= cQtdAtac;
    if (!bAtacado && A.isZero())
        return false;
    Currency V;
    for (TLinhaAtacado &l : grupo) {
        const Currency R = TFunc_PrcAtacado::Qtd_Aplicar(produto.tpPrcAtacado, V, l.qtdItem, T, cQtdAtac);
        if (R > Currency()) {
            // Uses the line's previous wholesale quantity, so it must come before the assignment
            // below.
            const Currency antigo =
                cQtd_AbreTela > Currency()
                    ? TFunc_PrcAtacado::Calcula_PrcAtacado_Aplicar(
                          l.qtdAtacadoItem.value_or(Currency()), cQtd_AbreTela, produto.prcVarejo, cPrecoAtac)
                    : Currency();
            l.qtdAtacadoItem = R;
            l.tpPrcAtacado = produto.tpPrcAtacado;
            const Currency novo =
                TFunc_PrcAtacado::Calcula_PrcAtacado_Aplicar(R, l.qtdItem, produto.prcVarejo, cPrecoAtac);
            // Keeps a lower price typed by hand: with novo 8, antigo 9 and no price table, 7 stays
            // unless it equals prcAtacado, while 9 becomes 8.
            if (l.vlrUnit <= novo && l.vlrUnit != antigo && l.idTabPreco < 1) {
                if (l.vlrUnit == produto.prcAtacado)
                    l.vlrUnit = novo;
            } else {
                l.vlrUnit = novo;
            }
        } else {
            const Currency qa = l.qtdAtacadoItem.value_or(Currency());
            // A price below the wholesale one is left alone.
            if (qa > Currency() && l.vlrUnit >= TFunc_PrcAtacado::Calcula_PrcAtacado_Aplicar(
                                                    qa, l.qtdItem, produto.prcVarejo, cPrecoAtac))
                l.vlrUnit = produto.prcPromocional > Currency() ? produto.prcPromocional : produto.prcVarejo;
            l.qtdAtacadoItem.reset();
            l.tpPrcAtacado.reset();
        }
    }
    // Tells whether the minimum was reached, not whether prices changed.
    return bAtacado;
}

void TabelaPrecoNaLinhaAtacado(IHospedeItem &hospede, Currency razaoDesconto)
{
    if (hospede.Tabela_Preco() <= 0)
        return;
    platform::dataset::ClientDataSet &l = hospede.Linhas();
    switch (hospede.TipoTabelaPrecoLinha()) {
    case IHospedeItem::kTabelaUnitario:
        hospede.AplicaTabelaPrecoLinha(false);
        break;
    case IHospedeItem::kTabelaDesconto:
        // A zero ratio leaves VLR_DESC as it was. Ratio 0.05, quantity 3 and price 9.90 give
        // 1.485, which half-even rounds to 1.48.
        if (razaoDesconto > Currency())
            DefineCampo(l, QStringLiteral("VLR_DESC"),
                        QVariant::fromValue((razaoDesconto * MoedaCampo(l, QStringLiteral("QTD_ITEM")) *
                                             MoedaCampo(l, QStringLiteral("VLR_UNIT")))
                                                .rounded(2, platform::RoundingMode::HalfEven)));
        break;
    case IHospedeItem::kTabelaNaoAltera:
        break;
    }
}

} // namespace tavil::backoffice::items
