#pragma once

#include <QByteArray>
#include <QString>

namespace tavil::platform::device {

// The byte logs of the device drivers (receipt printer, scale).

// Control bytes by their bracketed names ("[STX]", "[ETX]", "[CR]" ...), other bytes below 32 or above 126
// as "[n]".
QString TraduzirControles(const QByteArray &bytes);

// The file of a log setting: an absolute path as it stands, a relative one in the program's log folder
// (<program folder>/log/); empty when the setting is empty.
QString CaminhoArquivoLog(const QString &arqLog);

// Appends `bytes` to the file (created 0600, its folder made when missing). A log that cannot be written
// is not an error: nothing is raised.
void AnexarAoLog(const QString &caminho, const QByteArray &bytes);

} // namespace tavil::platform::device
