#pragma once

#include <memory>

#include <QIODevice>
#include <QImage>
#include <QString>
#include <QStringList>

#include "platform/core/currency.h"

// File sizes, Base64 texts of files and pictures, and the station printer's position in the list.
namespace tavil::shared {

// The file's size in bytes; -1 when it cannot be read (missing file, no access).
platform::Currency TamanhoArquivo(const QString &arquivo);

// The whole file in Base64, lines of 76 characters separated by CR LF; any error gives an empty text.
QString ConverteArquivoBase64(const QString &arquivo);

// The picture of a Base64 text (format recognised from the data); none for an empty text or data that
// is no picture.
std::unique_ptr<QImage> ImagemDeBase64(const QString &base64);
// The picture file re-saved in its own format, in Base64 with lines of 76 characters (CR LF); empty when
// the file does not exist or is no picture.
QString ImagemArquivoBase64(const QString &arquivo);
// The whole stream from its beginning as text; empty for none.
QString StreamParaTexto(QIODevice *stream);

// The index of the last name in `impressoras` equal to `nome`, case ignored the locale's way; -1 when
// none is.
int IndiceImpressora(const QString &nome, const QStringList &impressoras);
// The same over the station's print queues.
int IndiceImpressora(const QString &nome);

} // namespace tavil::shared
