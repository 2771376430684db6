/*
 * Looks up installation settings in two layers, tavil.ini first and then the padrao.ini embedded
 * in the program, and builds refusal texts for addresses that are not https.
 * LeConfiguracaoInstalacao joins the two layers, and LeConfiguracaoSistema uses it for the keys of
 * CONFIG. Nothing is cached except the flag behind InstalacaoInterna, so other lookups see an
 * edited tavil.ini at the next call.
 */
#include "shared/routines/settings/system_settings.h"

#include <QDir>
#include <QFile>

#include "platform/core/field_type.h"
#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "shared/routines/settings/ini_access.h"

// The resource lives in this static library: make sure the linker keeps it.
static void iniciaRecursoPadrao()
{
    // The macro declares a function that must be found in the global namespace, so this wrapper
    // has to stay outside tavil::shared.
    Q_INIT_RESOURCE(shipped_settings);
}

namespace tavil::shared {

namespace {
const QString kSecao = QStringLiteral("CONFIG");

// The shipped values live in config/padrao.ini, built into the program as a resource.
QString padrao(const QString &secao, const QString &chave)
{
    // The static initialiser registers the resource once, at the first lookup; it must come before
    // the file is opened.
    static const bool iniciado = (iniciaRecursoPadrao(), true);
    Q_UNUSED(iniciado);
    QFile arquivo(QStringLiteral(":/tavil/padrao.ini"));
    if (!arquivo.open(QIODevice::ReadOnly))
        return QString();
    // The "=" belongs to the prefix so that a key does not match a longer one: "SITE=" does not
    // fit "SITE_FABRICANTE=...". It also means the embedded file must have no space before the
    // "=".
    const QString prefixo = chave + QLatin1Char('=');
    bool naSecao = false;
    for (const QByteArray &bruta : arquivo.readAll().split('\n')) {
        // Trimming drops the CR of a CR LF file too, which would otherwise spoil the comparison
        // with the section header.
        const QString linha = QString::fromUtf8(bruta).trimmed();
        if (linha.startsWith(QLatin1Char('[')))
            naSecao = linha.compare(QLatin1Char('[') + secao + QLatin1Char(']'), Qt::CaseInsensitive) == 0;
        else if (naSecao && linha.startsWith(prefixo, Qt::CaseInsensitive))
            return linha.mid(prefixo.size()).trimmed();
    }
    return QString();
}

} // namespace

QString LeConfiguracaoInstalacao(const QString &secao, const QString &chave, const QString &pasta)
{
    const QString folder = pasta.isEmpty() ? platform::programFolder() : pasta;
    const QString arquivo = QDir(folder).filePath(QStringLiteral("tavil.ini"));
    const QString valor = LeValorIni(arquivo, secao, chave, platform::ftString, QString()).toString();
    // An empty value counts as missing, so a shipped value cannot be blanked out in tavil.ini.
    return valor.isEmpty() ? padrao(secao, chave) : valor;
}

QString RecusaEnderecoSemHttps(const QString &endereco, const QString &secao, const QString &chave)
{
    const QString e = endereco.trimmed();
    if (e.isEmpty() || e.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return {};
    return QStringLiteral("O endereço [%1] %2 do tavil.ini não é https: credenciais e tokens só são enviados "
                          "por https. Corrija o endereço nessa configuração.")
        .arg(secao, chave);
}

QString RecusaSemHttps(const QString &endereco, const QString &destino)
{
    // Unlike RecusaEnderecoSemHttps, an empty address is refused here.
    if (endereco.trimmed().startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return {};
    return QStringLiteral(
               "O endereço %1 não é https: credenciais e tokens só são enviados %2 por https. Nada "
               "foi enviado.")
        .arg(endereco.trimmed(), destino);
}

ConfiguracaoSistema LeConfiguracaoSistema(const QString &pasta)
{
    ConfiguracaoSistema c;
    // The password is the one value stored scrambled; the shipped one passes through the same
    // unscrambling, so both files must hold that form.
    c.senhaAdministradorPadrao =
        platform::DesembaralhaTexto(LeConfiguracaoInstalacao(kSecao, QStringLiteral("SENHA_ADMIN"), pasta));
    c.enderecoSuporte = LeConfiguracaoInstalacao(kSecao, QStringLiteral("ENDERECO_SUPORTE"), pasta);
    c.siteFabricante = LeConfiguracaoInstalacao(kSecao, QStringLiteral("SITE_FABRICANTE"), pasta);
    c.programaCapturaFoto = LeConfiguracaoInstalacao(kSecao, QStringLiteral("CAPTURA_FOTO"), pasta).trimmed();
    // " s " also counts as yes; other values, "SIM" included, give false.
    c.instalacaoInterna =
        LeConfiguracaoInstalacao(kSecao, QStringLiteral("INSTALACAO_INTERNA"), pasta).trimmed().toUpper() ==
        QLatin1String("S");
    return c;
}

bool InstalacaoInterna()
{
    // A change to tavil.ini takes effect here after a restart.
    static const bool interna = LeConfiguracaoSistema().instalacaoInterna;
    return interna;
}

} // namespace tavil::shared
