#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "backoffice/labels/epl2/epl2_values.h"
#include "platform/print/printer_destination.h"

// The label file of a run and its sending to the label printer.
namespace tavil::backoffice::labels {

// Writes `arquivo` in `pasta`: to a temporary name, renamed over the earlier file only when complete.
// Answers the file's path. Raises EEtiqueta ("Não foi possível gravar o arquivo de etiquetas ...").
QString GravaArquivoEtiquetas(const QString &pasta, const QString &arquivo, const QByteArray &bytes);

// The label printer: key `Termica` of section "Etiquetas" of tavil_local.ini, above 0, picks the station
// printer "Impressora NN" (its `Nome` and `Porta`, by DestinoImpressoraLocal); otherwise the key `PORTA`
// of section "ETIQUETAS" of etiquetas.ini in the local folder ("LPT1" when missing), by DestinoPorta.
// Nothing when that printer or port is missing or refused.
std::optional<platform::print::TDestinoImpressao> DestinoEtiquetas(const QString &arquivoIniLocal,
                                                                   const QString &pastaLocal);

// Sends the file's bytes to the label printer; false (nothing sent) when it is not configured, refused
// the job, or did not take all of it.
bool EnviaArquivoEtiquetas(const QByteArray &bytes, const QString &arquivoIniLocal, const QString &pastaLocal,
                           const QString &nomeDocumento);

inline const QString kImpressoraNaoConfigurada = QStringLiteral("Impressora não configurada.");

} // namespace tavil::backoffice::labels
