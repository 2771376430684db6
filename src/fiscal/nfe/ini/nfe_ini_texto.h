#pragma once

#include <vector>

#include <QHash>
#include <QString>

#include "platform/core/currency.h"
#include "platform/core/datetime.h"

// The text layout and the value forms of the NF-e INI document (one whole NF-e or NFC-e as INI text).
namespace tavil::fiscal {

// An INI held in memory, in the NF-e INI document's layout. Reading: each line is trimmed; "[name]"
// opens a section (a later header of the same name continues it); inside a section "key=value" gives
// the key before the first "=" (trailing blanks removed) and the value after it (leading blanks
// removed), the first occurrence of a key winning; blank lines, lines starting with ";" and lines
// before the first section are ignored. Section and key names are compared without regard to case.
// Values are kept as they stand (no quote is removed). Writing keeps the sections in the order of
// their creation and the keys in the order of their first writing.
class TNFeIniTexto
{
public:
    // Escapes::Trocar: in names and values, "\x" followed by two hexadecimal digits stands for the
    // Windows-1252 character of that code. The escapes are replaced once the lines are taken apart, so an
    // escaped line break stays inside its value.
    enum class Escapes { Manter, Trocar };

    TNFeIniTexto() = default;
    explicit TNFeIniTexto(const QString &texto, Escapes escapes = Escapes::Manter)
    {
        Carregar(texto, escapes);
    }

    // Adds the sections and keys of the text to those already held.
    void Carregar(const QString &texto, Escapes escapes = Escapes::Manter);

    bool SecaoExiste(const QString &secao) const;
    bool ChaveExiste(const QString &secao, const QString &chave) const;
    // The value of a key present in the section, even when empty; `padrao` when it is absent.
    QString Ler(const QString &secao, const QString &chave, const QString &padrao = {}) const;

    // Creates the section and the key when needed; an existing key keeps its place.
    void Escrever(const QString &secao, const QString &chave, const QString &valor);

    // "[name]" then "key=value" lines per section, every line ending with CR LF, no empty line.
    QString Texto() const;

private:
    struct Secao
    {
        QString nome;
        std::vector<std::pair<QString, QString>> chaves;
        QHash<QString, int> indice; // lower-case key -> position in `chaves`
    };
    Secao *secao(const QString &nome);
    const Secao *secao(const QString &nome) const;
    Secao &criarSecao(const QString &nome);

    std::vector<Secao> m_secoes;
    QHash<QString, int> m_indice; // lower-case section name -> position in `m_secoes`
};

// The text with every "\x" + two hexadecimal digits replaced by that Windows-1252 character, in one
// pass from the left (a character an escape gives never starts another escape).
QString IniTrocarEscapes(const QString &texto);

// --- value forms -------------------------------------------------------------------------------------

// Integer: decimal digits with a sign, hexadecimal after "0x" (or "$"); anything else gives `padrao`.
int IniInteiro(const QString &valor, int padrao);
// The same, raising platform::EConvertError when the value is not a whole number.
int IniInteiroEstrito(const QString &valor);
// Decimal: both "," and "." separate the decimals; with several separators all but the last are
// dropped (1.234,56 and 1,234.56 read 1234.56); empty or malformed gives `padrao`.
double IniDouble(const QString &valor, double padrao);
// The decimal read exactly and rounded to four places (half to even); malformed, NaN, infinite or beyond
// the money range gives `padrao`.
platform::Currency IniDecimal(const QString &valor, platform::Currency padrao);
// Date or date-time: "0" or empty is the empty date; otherwise dd/mm/yyyy ("-" or "." may stand for
// "/"), optionally followed by a blank and hh:nn or hh:nn:ss, a trailing "Z" or "+hh:mm"/"-hh:mm"
// being ignored. Anything else raises platform::EConvertError.
platform::TDateTime IniData(const QString &valor);

// Shortest general decimal form (up to 15 significant digits, decimal comma, no grouping: 1234,5; 0).
QString IniTextoDecimal(double valor);
QString IniTextoDecimal(platform::Currency valor);
QString IniTextoData(platform::TDateTime valor);         // dd/mm/yyyy; the empty date is 30/12/1899
QString IniTextoDataHora(platform::TDateTime valor);     // dd/mm/yyyy hh:nn:ss, no time at midnight
QString IniTextoDataHoraFixa(platform::TDateTime valor); // dd/mm/yyyy hh:nn:ss always

// Name of a numbered section: the counter in decimal, left-padded with zeros to `largura` and cut to
// its leading digits when longer.
QString IniContador(int numero, int largura);
// The largest counter a width can hold (9, 99, 999).
int IniContadorMaximo(int largura);

// Reading the values of one INI text in the forms the event imports use: texts trimmed, numbers with
// their defaults, and the end of a numbered run of sections.
class TLeitorIniTexto
{
public:
    explicit TLeitorIniTexto(const TNFeIniTexto &ini) : m_ini(ini) {}

    bool existe(const QString &secao) const { return m_ini.SecaoExiste(secao); }
    QString str(const QString &secao, const char *chave, const QString &padrao = {}) const
    {
        return m_ini.Ler(secao, QLatin1String(chave), padrao).trimmed();
    }
    int inteiro(const QString &secao, const char *chave, int padrao) const
    {
        return IniInteiro(str(secao, chave), padrao);
    }
    platform::Currency decimal(const QString &secao, const char *chave) const
    {
        return IniDecimal(str(secao, chave), platform::Currency());
    }
    double real(const QString &secao, const char *chave) const { return IniDouble(str(secao, chave), 0); }
    // A run's section ends the run when the key is missing, empty or "FIM".
    bool fim(const QString &secao, const char *chave) const
    {
        const QString v = str(secao, chave, QStringLiteral("FIM"));
        return v.isEmpty() || v.compare(QLatin1String("FIM"), Qt::CaseInsensitive) == 0;
    }

private:
    const TNFeIniTexto &m_ini;
};

} // namespace tavil::fiscal
