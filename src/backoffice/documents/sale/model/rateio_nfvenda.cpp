/*
 * Splits one amount over invoice lines in whole cents, weighting each line by its gross value.
 * RateiaValor turns the Currency values into cent counts and passes them to
 * shared::RateiaCentavos. The shares come back by line index and are written through the member
 * pointer the caller chose, after which the line total is rebuilt.
 */
#include "backoffice/documents/sale/model/rateio_nfvenda.h"

#include "shared/routines/taxes/rateio_centavos.h"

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
    // Rounding first makes the raw value a multiple of 100, so the division loses nothing: 12.345
    // has raw 123450, is rounded to 123500 and gives 1235.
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
    for (const auto &l : linhas)
        brutos.push_back(emCentavos(ValorBrutoLinha(l)));

    const std::vector<std::int64_t> partes = shared::RateiaCentavos(brutos, total, desconto);

    for (std::size_t i = 0; i < linhas.size(); ++i) {
        auto &l = linhas[i];
        // The share must be stored before VLR_TOTAL is computed, because `campo` may be VLR_DESC
        // itself.
        l.*campo = centavos(partes[i]);
        l.VLR_TOTAL = (centavos(brutos[i]) - l.VLR_DESC).rounded(2, RoundingMode::HalfAwayFromZero);
    }
}

} // namespace tavil::backoffice::sale
