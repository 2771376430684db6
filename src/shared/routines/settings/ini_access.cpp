/*
 * Reads and writes single INI values by field kind for two families of callers that differ in a
 * few rules. The four public functions only choose the family; one shared reader and one shared
 * writer do the work. Reading never reports a problem and answers with the caller's default, or
 * with today for a date. Writing shows a message and then throws when the file refuses the value.
 */
#include "shared/routines/settings/ini_access.h"

#include <QDateTime>
#include <QFileInfo>

#include "platform/core/datetime.h"
#include "platform/ini/ini_file.h"
#include "shared/routines/messages/messages.h"

namespace tavil::shared {

using platform::IniFile;
using platform::TDateTime;

// The base class gets UTF-8 for what(), while the QString is kept beside it so the text can be
// shown without converting it back.
IniWriteError::IniWriteError(const QString &mensagem)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
{
}

namespace {

// Selects three differences: whether negative integers count, whether dates are handled, and which
// message routine reports a failed write.
enum class Leitor { Parametro, Valor };

QVariant le(Leitor leitor, const QString &arquivo, const QString &secao, const QString &chave, int tipo,
            const QVariant &padrao)
{
    if (!QFileInfo::exists(arquivo))
        return padrao;
    IniFile ini(arquivo);
    switch (tipo) {
    // The empty fallback makes a missing key and a blank one the same case, and both give the
    // default.
    case platform::ftString: {
        const QString texto = ini.ReadString(secao, chave, QString());
        return texto.isEmpty() ? padrao : QVariant(texto);
    }
    // A stored -3 is returned to Parametro but gives Valor the default. A stored 0 can't be told
    // from a missing key in either family.
    case platform::ftInteger: {
        const int numero = ini.ReadInteger(secao, chave, 0);
        const bool conta = leitor == Leitor::Parametro ? numero != 0 : numero > 0;
        return conta ? QVariant(numero) : padrao;
    }
    // With a default of true, a stored "0" still reads as true. A caller that has to see a stored
    // false must pass false as the default.
    case platform::ftBoolean:
        return ini.ReadBool(secao, chave, false) ? QVariant(true) : padrao;
    case platform::ftFloat: {
        const double numero = ini.ReadFloat(secao, chave, 0.0);
        return numero > 0 ? QVariant(numero) : padrao;
    }
    // Today goes in as the fallback of the read itself, so `padrao` plays no part for Parametro,
    // whereas Valor gets nothing else.
    case platform::ftDate:
        if (leitor == Leitor::Parametro)
            return QVariant(ini.ReadDate(secao, chave, TDateTime::today()).date());
        return padrao;
    default:
        return padrao;
    }
}

// Gives WriteDate one type whatever the caller put in the variant. Anything other than the two Qt
// date types is read as a TDateTime number.
TDateTime comoData(const QVariant &valor)
{
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return TDateTime::fromDate(valor.toDate());
    case QMetaType::QDateTime:
        return TDateTime::fromDateTime(valor.toDateTime());
    default:
        return TDateTime(valor.toDouble());
    }
}

bool grava(Leitor leitor, const QString &arquivo, const QString &secao, const QString &chave, int tipo,
           const QVariant &valor)
{
    IniFile ini(arquivo);
    // Starts as true so that a kind without a branch, or a date from Valor, writes nothing and
    // still counts as success.
    bool gravou = true;
    switch (tipo) {
    case platform::ftString:
        gravou = ini.WriteString(secao, chave, valor.toString());
        break;
    case platform::ftInteger:
        gravou = ini.WriteInteger(secao, chave, valor.toInt());
        break;
    case platform::ftBoolean:
        gravou = ini.WriteBool(secao, chave, valor.toBool());
        break;
    case platform::ftFloat:
        gravou = ini.WriteFloat(secao, chave, valor.toDouble());
        break;
    case platform::ftDate:
        if (leitor == Leitor::Parametro)
            gravou = ini.WriteDate(secao, chave, comoData(valor));
        break;
    default:
        break;
    }
    // The user has already seen the general message when the exception arrives, so a caller
    // needn't show another. The exception carries the file's own error text if there is one.
    if (!gravou) {
        const QString mensagem = QStringLiteral("Não foi possível gravar o parâmetro");
        if (leitor == Leitor::Parametro)
            MostraMensagem(mensagem, MessageKind::Information);
        else
            ExibeMensagem(mensagem, MessageKind::Information);
        throw IniWriteError(ini.lastError().isEmpty() ? mensagem : ini.lastError());
    }
    return true;
}

} // namespace

QVariant LeParametroIni(const QString &arquivo, const QString &secao, const QString &chave, int tipo,
                        const QVariant &padrao)
{
    // Callers that store negative integers or dates need this reader, since LeValorIni answers
    // both with the default.
    return le(Leitor::Parametro, arquivo, secao, chave, tipo, padrao);
}

bool GravaParametroIni(const QString &arquivo, const QString &secao, const QString &chave, int tipo,
                       const QVariant &valor)
{
    return grava(Leitor::Parametro, arquivo, secao, chave, tipo, valor);
}

QVariant LeValorIni(const QString &arquivo, const QString &secao, const QString &chave, int tipo,
                    const QVariant &padrao)
{
    return le(Leitor::Valor, arquivo, secao, chave, tipo, padrao);
}

bool GravaValorIni(const QString &arquivo, const QString &secao, const QString &chave, int tipo,
                   const QVariant &valor)
{
    // A date given here returns true without being written, so a true result proves a write only
    // for the other four kinds.
    return grava(Leitor::Valor, arquivo, secao, chave, tipo, valor);
}

} // namespace tavil::shared
