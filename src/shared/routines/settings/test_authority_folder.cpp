/*
 * Switches a program folder to a test authority by copying its services table and then recording
 * its certificate path in tavil.ini. The steps are not undone: if the settings cannot be written,
 * the copied table stays in place.
 */
#include "shared/routines/settings/test_authority_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/ini/ini_file.h"

namespace tavil::shared {

QString ApontaParaAutoridadeDeTeste(const QString &pastaStandIn, const QString &pastaPrograma)
{
    // Made absolute because the certificate path is stored in tavil.ini and must not depend on the
    // working folder of whoever reads it.
    const QDir standIn(QFileInfo(pastaStandIn).absoluteFilePath());
    const QString servicos = standIn.filePath(QStringLiteral("FscNFeServicos.ini"));
    const QString ca = standIn.filePath(QStringLiteral("ca.pem"));
    // Both files are checked before the first write, so an incomplete source folder leaves the
    // program folder unchanged.
    for (const QString &arquivo : {servicos, ca})
        if (!QFileInfo(arquivo).isFile())
            return QStringLiteral("Arquivo %1 não encontrado: inicie o sefaz-standin com --pasta %2 antes.")
                .arg(arquivo, standIn.path());
    QFile origem(servicos);
    if (!origem.open(QIODevice::ReadOnly))
        return QStringLiteral("Não foi possível ler %1.").arg(servicos);
    // Read completely before the destination is truncated.
    const QByteArray tabela = origem.readAll();
    const QString destino = QDir(pastaPrograma).filePath(QStringLiteral("FscNFeServicos.ini"));
    QFile saida(destino);
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate) || saida.write(tabela) != tabela.size())
        return QStringLiteral("Não foi possível gravar %1.").arg(destino);
    saida.close();
    platform::IniFile ini(QDir(pastaPrograma).filePath(QStringLiteral("tavil.ini")));
    if (!ini.WriteString(QStringLiteral("FISCAL"), QStringLiteral("CA_BUNDLE"), ca) || !ini.UpdateFile())
        return QStringLiteral("Não foi possível gravar [FISCAL] CA_BUNDLE em %1.").arg(ini.fileName());
    return {};
}

} // namespace tavil::shared
