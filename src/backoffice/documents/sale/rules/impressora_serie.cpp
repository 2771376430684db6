/*
 * Finds which printer the local settings give a series, then checks that printer's kind and words
 * the warning. The check goes through the lookup, so both follow the same section order.
 */
#include "backoffice/documents/sale/rules/impressora_serie.h"

#include "platform/core/field_type.h"
#include "shared/routines/settings/ini_access.h"

namespace tavil::backoffice::sale_form {

int ImpressoraDaSerie(const QString &arquivoIni, int idSerMod)
{
    for (const char *nomeSecao : {"Nota Fiscal 1", "Nota Fiscal 2"}) {
        const QString secao = QString::fromLatin1(nomeSecao);
        const int numero =
            shared::LeParametroIni(arquivoIni, secao, QStringLiteral("Numero"), platform::ftInteger, 0)
                .toInt();
        if (numero != idSerMod)
            continue;
        const int impressora =
            shared::LeParametroIni(arquivoIni, secao, QStringLiteral("Impressora"), platform::ftInteger, 0)
                .toInt();
        // A matching section without a printer does not end the search; the second section may
        // still supply one for the same series.
        if (impressora != 0)
            return impressora;
    }
    return 0;
}

QString AvisoImpressoraSerie(const QString &arquivoIni, int idSerMod)
{
    const int impressora = ImpressoraDaSerie(arquivoIni, idSerMod);
    if (impressora == 0)
        return QStringLiteral(
            "Nenhuma impressora configurada para a impressão dessa série/modelo.\r\rUtilize o "
            "cadastro de parâmetros para informa-la.");
    // The number is padded to two digits to form the section name: 3 gives "Impressora 03" and 12
    // gives "Impressora 12".
    const QString secao = QStringLiteral("Impressora %1").arg(impressora, 2, 10, QLatin1Char('0'));
    const QString tipo =
        shared::LeParametroIni(arquivoIni, secao, QStringLiteral("Tipo"), platform::ftString, QString())
            .toString();
    // The comparison is exact, including case, and a missing kind reads as empty, so both a
    // different spelling and an absent entry bring the warning.
    if (tipo != QLatin1String("Matricial"))
        return QStringLiteral("A impressora configurada para a impressão dessa série/modelo deve ser do tipo "
                              "matricial.\r\rUtilize o cadastro de parâmetros para informa-la.");
    return {};
}

} // namespace tavil::backoffice::sale_form
