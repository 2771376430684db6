#pragma once

#include <QByteArray>
#include <QString>

#include "platform/core/datetime.h"

namespace tavil::pos::fscCFe {

// An issue date-time with its day and time-of-day views: writing the day keeps the time (the written
// value's fraction dropped), writing the time keeps the day (the written value's whole days dropped).
class TDataHoraEmissao
{
public:
    platform::TDateTime dEmi() const;
    platform::TDateTime hEmi() const;
    void setdEmi(platform::TDateTime dia);
    void sethEmi(platform::TDateTime hora);
    platform::TDateTime dhEmi() const { return m_dhEmi; }
    void limpaEmissao() { m_dhEmi = platform::TDateTime(); }

private:
    platform::TDateTime m_dhEmi;
};

// The text of a CF-e file: a byte-order mark selects its encoding, else UTF-8 when the bytes are UTF-8,
// else Windows-1252. Throws fiscal::EFscException when the file cannot be read.
QString LeTextoArquivoCFe(const QString &arquivo);
// The same rule for bytes already in memory (a document decoded from a device's answer).
QString DecodificaTextoCFe(const QByteArray &bytes);
// Writes the text as UTF-8, replacing the file (an existing file stays untouched when the text is
// empty); throws fiscal::EFscException when the file cannot be created or written.
void GravaTextoArquivoCFe(const QString &arquivo, const QString &texto);

} // namespace tavil::pos::fscCFe
