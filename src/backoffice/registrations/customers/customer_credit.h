#pragma once

#include <optional>

#include <QString>

#include "platform/core/currency.h"

// The credit figures of the customer form's "Dados adicionais" page, without widgets.
namespace tavil::backoffice {

// The available-credit label: its text, colour (0xRRGGBB) and whether it is to be shown (nothing: its
// visibility is left as it was).
struct TLimiteDisponivel
{
    QString texto;
    unsigned cor = 0;
    std::optional<bool> visivel;

    bool operator==(const TLimiteDisponivel &) const = default;
};

inline constexpr unsigned kCorIlimitado = 0x0080C0;
inline constexpr unsigned kCorDisponivel = 0x007700;
inline constexpr unsigned kCorUltrapassado = 0xEE1148;

// Limit 0 (or none) reads "Ilimitado"; otherwise the credit available when the form loaded the customer,
// moved by the change of the limit since: "Disponível" or "Ultrapassado" (followed directly by "(local)"
// when the limit is kept per company), ": " and the amount without sign as money.
TLimiteDisponivel CalculaLimiteDisponivel(std::optional<platform::Currency> limiteCarregado,
                                          std::optional<platform::Currency> limiteAtual,
                                          platform::Currency disponivelCarregado, bool limiteMultiempresa);

// "Média de atraso: " + the average days late with one decimal + " Dias".
QString TextoMediaAtraso(platform::Currency media);

} // namespace tavil::backoffice
