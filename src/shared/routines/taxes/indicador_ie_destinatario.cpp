/*
 * Classifies a sale's recipient for the ICMS by the first rule that matches, a stored invoice code
 * coming before anything derived from the registration. DestinatarioNaoContribuinte takes its
 * answer from that same code, so the two cannot disagree.
 */
#include "shared/routines/taxes/indicador_ie_destinatario.h"

#include "shared/routines/text/text_normalization.h"

namespace tavil::shared {

bool IndicadorDaNotaDecide(const QString &tipoContribuinteCli)
{
    return tipoContribuinteCli.trimmed() == QLatin1String("N");
}

QString IndicadorIEDestinatario(const TDestinatarioICMS &d)
{
    const QString nota = d.indicadorDaNota.trimmed();
    if (d.indicadorDaNotaDecide &&
        (nota == QLatin1String("1") || nota == QLatin1String("2") || nota == QLatin1String("9")))
        return nota;
    const QString rg = d.inscricao.trimmed();
    // Runs before the exemption test, so "ISENTO" beside an 11-digit CPF gives "9", not "2".
    if (ApenasNumeros(d.cpfCnpj).size() != 14 && !rg.startsWith(QLatin1String("PR")))
        return QStringLiteral("9");
    const QString maiusculo = rg.toUpper();
    if (maiusculo == QLatin1String("ISENTO") || maiusculo == QLatin1String("ISENTA"))
        return QStringLiteral("2");
    return ApenasNumeros(rg).isEmpty() ? QStringLiteral("9") : QStringLiteral("1");
}

bool DestinatarioNaoContribuinte(const TDestinatarioICMS &d)
{
    return IndicadorIEDestinatario(d) == QLatin1String("9");
}

} // namespace tavil::shared
