#pragma once

#include <stdexcept>

#include <QString>
#include <QVariant>

#include "platform/core/field_type.h"

// Single values of INI files (tavil.ini, tavil_local.ini, station and feature files) by kind, the kind
// being a field-type code: ftString 1, ftInteger 3, ftBoolean 5, ftFloat 6, ftDate 9. In the file
// booleans are "1"/"0", floats and dates are in the Brazilian regional form ("1234,5", "dd/mm/yyyy"),
// texts as they are.
namespace tavil::shared {

// A write that did not reach the file; raised after the message "Não foi possível gravar o parâmetro".
class IniWriteError : public std::runtime_error
{
public:
    explicit IniWriteError(const QString &mensagem);
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// The stored value when it counts, else `padrao`. A missing file gives `padrao` (and is not created).
// A stored value counts when it is: a non-empty text; an integer other than 0; a true boolean (a stored
// false keeps the default); a float above 0. Dates always count, today's date standing in for a missing
// or unreadable one (the default is not used). Any other kind gives the default.
// Results: QString, int, bool, double, QDate.
QVariant LeParametroIni(const QString &arquivo, const QString &secao, const QString &chave, int tipo,
                        const QVariant &padrao);

// Writes the value in the kind's form (creating the file when missing; any other kind writes nothing)
// and returns true. A failed write shows "Não foi possível gravar o parâmetro" and throws IniWriteError.
// Dates are taken from QDate, QDateTime or a TDateTime number.
bool GravaParametroIni(const QString &arquivo, const QString &secao, const QString &chave, int tipo,
                       const QVariant &valor);

// The connect routine's reader: as LeParametroIni for texts, booleans and floats; integers count only
// above 0; no date kind.
QVariant LeValorIni(const QString &arquivo, const QString &secao, const QString &chave, int tipo,
                    const QVariant &padrao);

// The connect routine's writer: as GravaParametroIni without the date kind.
bool GravaValorIni(const QString &arquivo, const QString &secao, const QString &chave, int tipo,
                   const QVariant &valor);

} // namespace tavil::shared
