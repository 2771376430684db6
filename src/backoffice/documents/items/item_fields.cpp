/*
 * Holds the rules for values typed into an invoice item, without keeping state; the Valida
 * functions return an empty string when the value passes, otherwise the message to show.
 */
#include "backoffice/documents/items/item_fields.h"

#include <algorithm>

#include "shared/routines/browse/module_rights.h"

namespace tavil::backoffice::items {

// A negative entry is a percentage of the gross: -10 on 2 units of 50.00 gives 100.00 * 10 / 100 =
// 10.00. Empty text means no discount, unparsable text gives nullopt.
std::optional<Currency> DescontoDigitado(const QString &texto, Currency qtd, Currency unitario)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return Currency();
    Currency valor;
    if (!Currency::tryParse(t, &valor))
        return std::nullopt;
    if (valor >= Currency())
        return valor;
    const Currency bruto = qtd * unitario;
    return (bruto * -valor / Currency(100)).rounded(2, platform::RoundingMode::HalfEven);
}

// A discount equal to the total already counts as exceeding it.
bool DescontoExcedeTotal(Currency desconto, Currency qtd, Currency unitario)
{
    return qtd > Currency() && desconto >= qtd * unitario;
}

bool UnitarioForaDoLimite(Currency unitario)
{
    return unitario < Currency() || unitario > Currency(999999999);
}

// atual is never cut: with 8 characters and a limit of 10, the first 2 of extra go in.
QString AnexaAteLimite(const QString &atual, const QString &extra, int limite)
{
    const int espaco = std::max(0, limite - int(atual.size()));
    return atual + extra.left(espaco);
}

QString ValidaChassi(const QString &chassi)
{
    return chassi.size() <= 16 ? QString::fromUtf8(kMsgChassi) : QString();
}

QString ValidaAno(const QString &ano)
{
    return ano.size() < 4 ? QString::fromUtf8(kMsgAno) : QString();
}

// Empty text passes.
bool SoDigitos(const QString &texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); });
}

bool AceitaCaracterTributavel(const QString &textoAtual, QChar c)
{
    if (c == QLatin1Char(','))
        return !textoAtual.contains(QLatin1Char(','));
    return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(' ');
}

bool PodeAbrirCadastroProduto(const QString &permissoes)
{
    return permissoes == QLatin1String(shared::kAcessoCompleto) ||
           permissoes == QLatin1String(shared::kAcessoCompletoRelatorios);
}

} // namespace tavil::backoffice::items
