/*
 * Adds up a money field by walking the dataset's own cursor from first to last row, in Currency
 * rather than floating point. One function can round each value and guard the cursor position; the
 * other is the bare walk, with the after-scroll event left attached.
 */
#include "shared/routines/data/field_totals.h"

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"

namespace tavil::shared {

using platform::Currency;
using platform::dataset::ClientDataSet;

namespace {

// The value rounded to 10^digito (digito -4 or below: already exact).
Currency arredonda(Currency valor, int digito)
{
    if (digito <= -4)
        return valor;
    // Raw values count ten-thousandths, so digit -2 gives a factor of 100. For 1.2350 the raw
    // 12350 / 100 is 123.5, which goes to the even 124 and back to 12400, or 1.24; 1.2250 gives
    // 122.5, then 122, or 1.22.
    std::int64_t fator = 1;
    for (int i = -4; i < digito; ++i)
        fator *= 10;
    return Currency::fromRaw(platform::roundedQuotient(valor.raw(), fator, platform::RoundingMode::HalfEven) *
                             fator);
}

// Puts the dataset's after-scroll event and row back when the walk ends, also by an exception.
class PosicaoGuardada
{
public:
    PosicaoGuardada(ClientDataSet &dataSet, bool ativa) : m_dataSet(dataSet), m_ativa(ativa)
    {
        if (!m_ativa)
            return;
        m_evento = std::move(m_dataSet.afterScroll);
        m_dataSet.afterScroll = nullptr;
        m_linha = m_dataSet.recNo();
    }
    ~PosicaoGuardada()
    {
        if (!m_ativa)
            return;
        // The destructor may run while another exception unwinds, when a second one would end the
        // program, so a failed return to the row is ignored.
        try {
            m_dataSet.setRecNo(m_linha);
        } catch (...) {
        }
        // Reattached only after the move, so that returning to the row does not fire the event.
        m_dataSet.afterScroll = std::move(m_evento);
    }
    PosicaoGuardada(const PosicaoGuardada &) = delete;
    PosicaoGuardada &operator=(const PosicaoGuardada &) = delete;

private:
    ClientDataSet &m_dataSet;
    bool m_ativa;
    ClientDataSet::Event m_evento;
    int m_linha = 0;
};

} // namespace

Currency SomaCampo(ClientDataSet &dataSet, const QString &campo, int digito, bool mantemPosicao)
{
    if (dataSet.isEmpty())
        return Currency();
    // Done before the guard is created, so the row number saved is the one after any pending edit
    // is posted.
    dataSet.checkBrowseMode();
    PosicaoGuardada guarda(dataSet, mantemPosicao);
    Currency soma;
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        const Currency valor = dataSet.fieldByName(campo).asCurrency();
        // Digit 0 means no rounding here, although arredonda itself would round to whole units for
        // it.
        soma += digito != 0 ? arredonda(valor, digito) : valor;
    }
    return soma;
}

Currency TotalizaCampo(ClientDataSet &dataSet, const QString &campo)
{
    Currency soma;
    for (dataSet.first(); !dataSet.eof(); dataSet.next())
        soma += dataSet.fieldByName(campo).asCurrency();
    return soma;
}

} // namespace tavil::shared
