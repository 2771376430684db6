/*
 * Fits the quantity and unit price of a weighed item to a total already fixed by the scale label.
 * Both inputs are rounded to the configured decimals and their product is compared with the total;
 * on a mismatch the neighbouring pairs are tried, then the price alone is walked towards the
 * total. ValorBalanca is the one measure of a match in all these stages.
 */
#include "shared/routines/taxes/scale_fit.h"

#include <cstdlib>

#include "shared/routines/db/audit.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/taxes/document_amounts.h"
#include "shared/routines/text/numbers.h"

namespace tavil::shared {

using platform::Currency;

namespace {

// One unit of the last of `casas` decimals; 0 decimals also step 0.1.
Currency passo(int casas)
{
    // With 3 decimals the starting 1000 is divided by ten twice, leaving raw 10, which is 0.001.
    std::int64_t raw = Currency::Scale / 10;
    for (int i = 1; i < casas && i < 4; ++i)
        raw /= 10;
    return Currency::fromRaw(raw);
}

int limitaCasas(int casas)
{
    return casas < 0 ? 0 : (casas > 4 ? 4 : casas);
}

void audita(const QString &texto)
{
    // Without a main connection the audit row is skipped and the fit goes on.
    if (ConexaoPrincipal)
        RegistraAuditoria(*ConexaoPrincipal, texto, VersaoBuildAtual(), kAuditoriaErro, 0, true);
}

} // namespace

Currency ValorBalanca(Currency quantidade, Currency preco)
{
    // Scale 10^8 down to cents (10^2 in ten-thousandths): divide by 10^6, halves away from zero.
    const __int128 produto = __int128(quantidade.raw()) * __int128(preco.raw());
    const __int128 divisor = 1000000;
    __int128 centavos = produto / divisor;
    const __int128 resto = produto % divisor;
    // The remainder takes the sign of the dividend, hence one branch per direction. For 0.125 x
    // 1.00 the product is 12,500,000: 12 cents and remainder 500,000, which rounds to 13.
    if (resto * 2 >= divisor)
        ++centavos;
    else if (resto * 2 <= -divisor)
        --centavos;
    return Currency::fromRaw(std::int64_t(centavos * 100));
}

void AjustaPrecoQuantidadeBalanca(const QString &codigo, AjusteBalanca &resposta, Currency total,
                                  Currency preco, Currency quantidade)
{
    // Cleared first, so the early returns below leave both fields 0.
    resposta = AjusteBalanca();
    if (preco <= Currency())
        return;
    const int dq = limitaCasas(CasasDecimaisQtde);
    const int dp = limitaCasas(CasasDecimaisPreco);
    const Currency q0 = quantidade.rounded(dq);
    const Currency p0 = preco.rounded(dp);
    if (ValorBalanca(q0, p0) == total)
        return;

    const Currency sP = passo(dp);
    const Currency sQ = passo(dq);
    struct Candidato
    {
        Currency q, p;
        bool quantidade, preco;
    };
    // The order matters because the first match wins: changes of quantity come before those of
    // price alone. With 0.333 at 10.00 and a total of 3.34, the first pair, 0.334 at 10.00, fits
    // and the price field stays 0.
    const Candidato candidatos[] = {
        {q0 + sQ, p0, true, false}, {q0 + sQ, p0 + sP, true, true}, {q0 + sQ, p0 - sP, true, true},
        {q0 - sQ, p0, true, false}, {q0 - sQ, p0 + sP, true, true}, {q0 - sQ, p0 - sP, true, true},
        {q0, p0 + sP, false, true}, {q0, p0 - sP, false, true},
    };
    for (const Candidato &c : candidatos) {
        if (ValorBalanca(c.q, c.p) == total) {
            if (c.quantidade)
                resposta.quantidade = c.q;
            if (c.preco)
                resposta.preco = c.p;
            return;
        }
    }

    const QString detalhes = QStringLiteral(" | ") + QStringLiteral("prc ") + FormataMoeda(false, p0) +
                             QStringLiteral(" | ") + QStringLiteral("casas Qtd ") + QString::number(dq) +
                             QStringLiteral(" | ") + QStringLiteral("casas Prc ") + QString::number(dp);
    const Currency inicial = ValorBalanca(q0, p0);
    const Currency step = total >= inicial ? sP : -sP;
    Currency p = p0;
    Currency atual = inicial;
    for (int tentativas = 0;;) {
        p += step;
        const Currency anterior = atual;
        atual = ValorBalanca(q0, p);
        if (atual == total) {
            resposta.preco = p;
            return;
        }
        const bool subindoPassou = anterior < total && total < atual;
        const bool descendoPassou = anterior > total && total > atual;
        // An upward walk that jumps over the total keeps the last price below it: 2 at 1.00 with
        // total 2.05 passes 2.02, 2.04 and 2.06, and answers 1.02.
        if (subindoPassou || descendoPassou) {
            if (subindoPassou)
                resposta.preco = p - step;
            else if ((anterior - total) < (total - atual))
                resposta.preco = p - step;
            audita(QStringLiteral("Balança por PREÇO ") + codigo + detalhes);
            return;
        }
        // A quantity rounded to 0 gives 0 at any price, so the walk could neither meet nor pass
        // the total; this cap ends it.
        if (++tentativas > 1000) {
            resposta = AjusteBalanca();
            audita(QStringLiteral("Balança por PREÇO ") + QString::number(1000) +
                   QStringLiteral(" tentativas ") + codigo + detalhes);
            return;
        }
    }
}

} // namespace tavil::shared
