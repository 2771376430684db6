#pragma once

#include <QString>

#include "platform/core/currency.h"

// The totals section's typed header amounts without widgets: the spreading of a typed freight, expense
// or discount over the items after its question, the ceiling of an amount and the refusal of negatives.
namespace tavil::backoffice::purchase {

class TDadosNFCompra;

inline const QString kMsgValorInvalido = QStringLiteral("Valor inválido.");
inline const QString kMsgValorNegativo = QStringLiteral("Este campo não pode aceitar valor negativo.");
// The ceiling of a typed freight, insurance or expense.
inline constexpr platform::Currency kLimiteValorCabecalho = platform::Currency::fromRaw(9999999990000LL);

// A header amount spread over the items: its field, the items' field, the label (the question's caption)
// and the question.
struct TRateioCabecalho
{
    QString campoCabecalho, campoItem, rotulo, pergunta;
};
const TRateioCabecalho &RateioFrete();
const TRateioCabecalho &RateioDespesas();
const TRateioCabecalho &RateioDesconto();
// The spreading of a header field (null for insurance and the other amounts).
const TRateioCabecalho *RateioDoCampo(const QString &campoCabecalho);

// A typed amount for a spread field: over a current value other than 0 a different value other than 0
// asks the question first (No: false, the header and the items as they were); otherwise, or after Yes,
// the header takes it and it is spread over the items in proportion to their gross values.
bool RateiaValorDigitado(TDadosNFCompra &dados, const TRateioCabecalho &rateio, platform::Currency valor);

// Leaving an amount: an empty field becomes 0; with `limita` a value above the ceiling shows "Valor
// inválido." and becomes the ceiling. The value left in the field.
platform::Currency SaiValorCabecalho(TDadosNFCompra &dados, const QString &campo, bool limita);

// The header fields whose negative value is refused (freight, insurance, expenses, gross weight, volumes).
bool CampoSemNegativo(const QString &campo);
// A negative value of such a field shows its message and becomes 0; true when it did.
bool RecusaNegativo(TDadosNFCompra &dados, const QString &campo);

} // namespace tavil::backoffice::purchase
