/*
 * Spreads an amount over invoice lines in proportion to their gross values, working in whole
 * cents. RateiaValor first gives each line its rounded share, then corrects the difference from
 * the last line backwards, and finally stores the shares and rebuilds the line totals. Discount
 * shares are capped at the line's gross value in both passes.
 */
#include "backoffice/documents/sale/rateio_nfvenda.h"

namespace tavil::backoffice::sale {

using platform::RoundingMode;

namespace {

constexpr std::int64_t kCentavo = 100; // in ten-thousandths

Currency centavos(std::int64_t c)
{
    return Currency::fromRaw(c * kCentavo);
}

std::int64_t emCentavos(Currency v)
{
    return v.rounded(2, RoundingMode::HalfAwayFromZero).raw() / kCentavo;
}

} // namespace

Currency ValorBrutoLinha(const TLinhaImpostos &linha)
{
    const Currency quantidade = linha.QTD_ITEM.isZero() ? Currency(1) : linha.QTD_ITEM;
    return quantidade.multiplied(linha.VLR_UNIT).rounded(2, RoundingMode::HalfAwayFromZero);
}

void RateiaValor(std::vector<TLinhaImpostos> &linhas, Currency montante, CampoRateio campo)
{
    if (linhas.empty())
        return;
    const bool desconto = campo == &TLinhaImpostos::VLR_DESC;
    const std::int64_t total = std::max<std::int64_t>(0, emCentavos(montante));

    std::vector<std::int64_t> brutos;
    brutos.reserve(linhas.size());
    std::int64_t soma = 0;
    for (const auto &l : linhas) {
        brutos.push_back(emCentavos(ValorBrutoLinha(l)));
        soma += brutos.back();
    }

    std::vector<std::int64_t> partes(linhas.size(), 0);
    std::int64_t distribuido = 0;
    // A sum of zero or less cannot serve as divisor; the shares then stay 0 and the correction
    // below deals with the whole total.
    if (soma > 0) {
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            // The product is formed in 128 bits so that it cannot overflow before the division. A
            // total of 10000 over three lines of 1000 gives 3333 each, leaving 1 for the last
            // line.
            std::int64_t p = brutos[i] > 0 ? platform::roundedQuotient(__int128(total) * brutos[i], soma,
                                                                       RoundingMode::HalfAwayFromZero)
                                           : 0;
            if (desconto)
                p = std::min(p, brutos[i]);
            partes[i] = p;
            distribuido += p;
        }
    }
    // What the rounding left over (or took too much) goes a cent at a time from the last line backwards.
    std::int64_t resto = total - distribuido;
    for (std::size_t k = linhas.size(); k-- > 0 && resto != 0;) {
        if (resto > 0) {
            // A discount takes only the room left on the line, so a discount above the gross
            // values stays partly undistributed.
            const std::int64_t cabe = desconto ? std::max<std::int64_t>(0, brutos[k] - partes[k]) : resto;
            const std::int64_t d = std::min(resto, cabe);
            partes[k] += d;
            resto -= d;
        } else {
            // Rounding can hand out too much: 1 cent over two equal lines gives 1 and 1, and the
            // last goes back to 0. The minimum keeps shares from turning negative.
            const std::int64_t d = std::min(-resto, partes[k]);
            partes[k] -= d;
            resto += d;
        }
    }
    if (resto > 0 && !desconto)
        partes.back() += resto;

    for (std::size_t i = 0; i < linhas.size(); ++i) {
        auto &l = linhas[i];
        l.*campo = centavos(partes[i]);
        l.VLR_TOTAL = (centavos(brutos[i]) - l.VLR_DESC).rounded(2, RoundingMode::HalfAwayFromZero);
    }
}

} // namespace tavil::backoffice::sale
