#pragma once

#include <QByteArray>
#include <QString>

#include "platform/device/posprinter/pos_types.h"

namespace tavil::platform::posprinter {

// The text in the printer's code page. The text is first reduced to Windows-1252 (the ANSI code page);
// a letter the target page lacks prints as its plain letter, any other character as "?". With pcNone
// every letter loses its diacritic and every byte but BS, LF, CR and 0x20..0x7E becomes a space.
QByteArray ConverterParaPagina(const QString &texto, TFscPosPaginaCodigo pagina);

// The letter without its diacritic (Latin-1 letters), the character itself when it has none.
QChar LetraSemAcento(QChar c);

} // namespace tavil::platform::posprinter
