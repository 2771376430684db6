/*
 * Writes finished label bytes to a file and, separately, sends them to the printer set for this
 * station. EnviaArquivoEtiquetas takes its target from DestinoEtiquetas, which reads the settings
 * anew at each call.
 */
#include "backoffice/labels/epl2/epl2_output.h"

#include <QDir>
#include <QSaveFile>

#include "backoffice/labels/epl2/epl2_values.h"
#include "backoffice/settings/station_printers.h"
#include "platform/ini/ini_file.h"

namespace tavil::backoffice::labels {

QString GravaArquivoEtiquetas(const QString &pasta, const QString &arquivo, const QByteArray &bytes)
{
    const QString caminho = QDir(pasta).filePath(arquivo);
    QSaveFile f(caminho);
    // Without a successful commit, QSaveFile drops its temporary file and an earlier label file
    // stays as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw EEtiqueta{
            QStringLiteral("Não foi possível gravar o arquivo de etiquetas \"%1\".").arg(caminho)};
    return caminho;
}

std::optional<platform::print::TDestinoImpressao> DestinoEtiquetas(const QString &arquivoIniLocal,
                                                                   const QString &pastaLocal)
{
    platform::IniFile local(arquivoIniLocal);
    bool ok = false;
    const int termica =
        local.ReadString(QStringLiteral("Etiquetas"), QStringLiteral("Termica")).trimmed().toInt(&ok);
    // A non-numeric, zero or negative `Termica` falls through to the port in etiquetas.ini. A
    // number above 0 that matches no station printer gives nothing instead, so the labels do not
    // go to a port as a second choice.
    if (ok && termica > 0) {
        for (const TImpressoraLocal &i : LeImpressorasLocais(arquivoIniLocal))
            if (i.codigo == termica)
                return platform::print::DestinoImpressoraLocal(i.nome, i.porta);
        return std::nullopt;
    }
    platform::IniFile etiquetas(QDir(pastaLocal).filePath(QStringLiteral("etiquetas.ini")));
    return platform::print::DestinoPorta(
        etiquetas.ReadString(QStringLiteral("ETIQUETAS"), QStringLiteral("PORTA"), QStringLiteral("LPT1")));
}

bool EnviaArquivoEtiquetas(const QByteArray &bytes, const QString &arquivoIniLocal, const QString &pastaLocal,
                           const QString &nomeDocumento)
{
    const auto destino = DestinoEtiquetas(arquivoIniLocal, pastaLocal);
    return destino && platform::print::EnviaDocumentoBruto(*destino, bytes, nomeDocumento);
}

} // namespace tavil::backoffice::labels
