#pragma once

#include "platform/core/currency.h"

#include <QString>
#include <QtGlobal>

namespace tavil::shared {

// The unit-price text of price labels: "Preço por <unit>: R$ <price per unit>". Reference-unit kinds:
// 0 none, 1 Grama, 2 Quilo, 3 Unidade, 4 Mililitro, 5 Litro, 6 Metro; grams and millilitres are priced per
// Quilo and Litro. Empty for kind 0 (or unknown), a price not above 0 or a content of 0.
QString TextoPrecoPorUnidade(int tipoUnidade, platform::Currency preco, platform::Currency conteudo);

// The 1-based position of the first character that is not 0 to 9; for a text of digits only the
// position of its last character; 255 for an empty text (a longer text is capped at 255).
quint8 PosicaoPrimeiroNaoDigito(const QString &texto);

} // namespace tavil::shared
