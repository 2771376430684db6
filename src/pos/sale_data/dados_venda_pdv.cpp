/*
 * Derives a sale's totals, additional text and payment lookups from its in-memory fields on each
 * call, caching nothing, so results follow later changes to the items and payments.
 */
#include "pos/sale_data/dados_venda_pdv.h"

namespace tavil::pos {

Currency TItemVendaPdv::TotalBruto() const
{
    // For example, 0.255 x 9.90 = 2.5245 gives 2.52.
    return quantidade.multiplied(unitario, platform::RoundingMode::HalfAwayFromZero).rounded(2);
}

QString TDadosVendaPdv::ComplementoDocumento() const
{
    // Trimming serves the test alone: blank text counts as absent, but the chosen text is returned
    // with its spaces.
    if (!cabecalho.informacaoFixa.trimmed().isEmpty())
        return cabecalho.informacaoFixa;
    if (!cabecalho.informacaoNota.trimmed().isEmpty())
        return cabecalho.informacaoNota;
    return {};
}

Currency TDadosVendaPdv::TotalProdutos() const
{
    Currency soma;
    for (const TItemVendaPdv &item : itens)
        soma += item.total;
    return soma;
}

Currency TDadosVendaPdv::TotalDescontos() const
{
    Currency soma;
    for (const TItemVendaPdv &item : itens)
        soma += item.DescontoTotal();
    return soma;
}

Currency TDadosVendaPdv::TotalVenda() const
{
    Currency soma;
    // A total of 100.00 with discounts of 10.00 and 5.00 and freight of 8.00 adds 93.00. The
    // stored total is used, not TotalBruto, so an unrecorded item contributes no price.
    for (const TItemVendaPdv &item : itens)
        soma += item.total - item.DescontoTotal() + item.frete + item.seguro + item.despesas;
    return soma;
}

Currency TDadosVendaPdv::TotalPago() const
{
    Currency soma;
    for (const TPagamentoVendaPdv &pagamento : pagamentos)
        soma += pagamento.valor;
    return soma;
}

const TPagamentoVendaPdv *TDadosVendaPdv::PagamentoTefIntegrado() const
{
    // The pointer refers into `pagamentos` and is valid until that vector changes.
    for (const TPagamentoVendaPdv &pagamento : pagamentos)
        if (pagamento.cartao && (pagamento.cartao->formaEnvio == 1 || pagamento.cartao->formaEnvio == 3 ||
                                 pagamento.cartao->formaEnvio == 4))
            return &pagamento;
    return nullptr;
}

bool TDadosVendaPdv::TemPagamentoDaForma(int idForma) const
{
    for (const TPagamentoVendaPdv &pagamento : pagamentos)
        if (pagamento.idForma == idForma)
            return true;
    return false;
}

} // namespace tavil::pos
