/*
 * Reads the system settings from the CONFIG section of tavil.ini, in the given folder or, when
 * none is given, in the program folder.
 */
#include "shared/routines/db/system_settings.h"

#include <QDir>

#include "platform/core/field_type.h"
#include "platform/core/program_folder.h"
#include "shared/routines/db/ini_access.h"
#include "shared/routines/text/scramble.h"

namespace tavil::shared {

namespace {
const QString kSecao = QStringLiteral("CONFIG");

// Shipped values (the settings above override them).
const QString kSenhaAdministradorPadrao = QStringLiteral("plumbicor");

// Every setting is read as a string from the same section, so callers name only the file and the
// key.
QString le(const QString &arquivo, const QString &chave)
{
    return LeValorIni(arquivo, kSecao, chave, platform::ftString, QString()).toString();
}
} // namespace

ConfiguracaoSistema LeConfiguracaoSistema(const QString &pasta)
{
    const QString folder = pasta.isEmpty() ? platform::programFolder() : pasta;
    const QString arquivo = QDir(folder).filePath(QStringLiteral("tavil.ini"));

    ConfiguracaoSistema c;
    // This setting is kept scrambled in the file and has to be unscrambled before use; the two
    // read further down are taken as they stand.
    c.senhaAdministradorPadrao = DesembaralhaTexto(le(arquivo, QStringLiteral("SENHA_ADMIN")));
    if (c.senhaAdministradorPadrao.isEmpty())
        c.senhaAdministradorPadrao = kSenhaAdministradorPadrao;
    c.enderecoSuporte = le(arquivo, QStringLiteral("ENDERECO_SUPORTE"));
    c.siteFabricante = le(arquivo, QStringLiteral("SITE_FABRICANTE"));
    return c;
}

} // namespace tavil::shared
