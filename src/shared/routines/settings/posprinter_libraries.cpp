/*
 * Reads the two library names of IMPRESSORA_USB through LeConfiguracaoInstalacao, where either one
 * falls back to its shipped value independently of the other, and passes them to the setters of
 * the printer hook.
 */
#include "shared/routines/settings/posprinter_libraries.h"

#include "platform/device/posprinter/pos_printer_hook.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::shared {

void DefineBibliotecasImpressoraUSB(const QString &pasta)
{
    const QString secao = QStringLiteral("IMPRESSORA_USB");
    platform::posprinter::SetElginLibraryName(
        LeConfiguracaoInstalacao(secao, QStringLiteral("BIBLIOTECA_ELGIN"), pasta));
    platform::posprinter::SetEpsonLibraryName(
        LeConfiguracaoInstalacao(secao, QStringLiteral("BIBLIOTECA_EPSON"), pasta));
}

} // namespace tavil::shared
