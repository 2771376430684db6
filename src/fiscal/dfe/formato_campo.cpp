/*
 * Turns field values held in variants into the text, empty flag and size limits of fiscal XML
 * fields, and builds the alerts raised on them. FormataCampo chooses by field kind; its decimal
 * kinds go through FormataCampoDecimal to FormataDecimal, which tries the buffer writers
 * EscreveMoeda and EscreveDouble before a slower path on digit strings. Free text has a similar
 * ladder in ConverteTextoXML: text returned untouched, one pass with a table, then whole-string
 * conversions. In both ladders the quick form must give the same text as the general one, so a
 * change of rule has to be made in each. The only shared state is constant tables and patterns
 * built on first use.
 */
#include "fiscal/dfe/formato_campo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include <QDateTime>
#include <QRegularExpression>

#include "fiscal/dfe/field_validators.h"
#include "fiscal/dfe/fsc_exception.h"
#include "platform/core/cp1252.h"
#include "platform/core/currency.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

using platform::Currency;
using platform::TDateTime;

namespace {

// A decimal number as sign, integer digits and fraction digits, exact.
struct Decimal
{
    // The sign is kept apart from the digits, so rounding works on the magnitude and treats -1.235
    // like 1.235.
    bool negativo = false;
    QString inteiro = QStringLiteral("0");
    QString fracao;
};

// Takes a comma or a point as the decimal mark, but neither thousands marks nor exponents: ",5"
// gives 0 and "5", while "1.234,56" and "1e5" are refused. `d` is left untouched on failure.
bool decimalDeTexto(const QString &texto, Decimal &d)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*([+-]?)(\d*)(?:[.,](\d*))?\s*$)"));
    const auto m = re.match(texto);
    // Every part of the pattern is optional, so an empty text, a lone "-" and a lone "." match it
    // too; asking for a digit on at least one side rejects them.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return false;
    d.negativo = m.captured(1) == QLatin1String("-");
    d.inteiro = m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2);
    d.fracao = m.captured(3);
    return true;
}

bool decimalDeValor(const QVariant &valor, Decimal &d)
{
    // Currency is read from its whole ten-thousandths, never through a double, so no digit is
    // lost. A raw value of 10050 gives "1" and "0050"; without the padding to four the fraction
    // would read as "50".
    if (valor.metaType() == QMetaType::fromType<Currency>()) {
        const qint64 raw = valor.value<Currency>().raw();
        d.negativo = raw < 0;
        // Negating in unsigned arithmetic also gives the right magnitude for the lowest qint64,
        // whose negative does not fit in the signed type.
        const quint64 a = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
        d.inteiro = QString::number(a / 10000);
        d.fracao = QStringLiteral("%1").arg(a % 10000, 4, 10, QLatin1Char('0'));
        return true;
    }
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Bool:
        return decimalDeTexto(QString::number(valor.toLongLong()), d);
    case QMetaType::Double:
    case QMetaType::Float: {
        const double v = valor.toDouble();
        if (!std::isfinite(v))
            return false;
        char buf[400];
        // Without a precision, to_chars writes the shortest digits that read back as the same
        // double. 2.675 therefore comes out as "2.675" and rounds to 2.68 at two places, although
        // the stored binary value lies slightly below it. The fixed form of any finite double fits
        // in the 400 characters.
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
        if (r.ec != std::errc())
            return false;
        return decimalDeTexto(QString::fromLatin1(buf, r.ptr - buf), d);
    }
    case QMetaType::QString:
        return decimalDeTexto(valor.toString(), d);
    default:
        if (valor.metaType() == QMetaType::fromType<TDateTime>()) {
            return decimalDeValor(QVariant(valor.value<TDateTime>().value()), d);
        }
        return false;
    }
}

// Rounds half away from zero to `casas` places.
void arredonda(Decimal &d, int casas)
{
    // `casas` must not be negative, because it indexes the fraction. Integer and kept fraction
    // digits are joined into one string so that a carry can cross the point: 9.996 at 2 places
    // becomes "999", rounds up to "000", gains a leading "1" and is split again into "10" and
    // "00".
    QString f = d.fracao;
    if (f.size() <= casas) {
        d.fracao = f.leftJustified(casas, QLatin1Char('0'));
        return;
    }
    // The first dropped digit alone decides, since the sign is not part of the string: 5 or more
    // moves away from zero.
    const bool sobe = f.at(casas) >= QLatin1Char('5');
    QString digitos = d.inteiro + f.left(casas);
    if (sobe) {
        int i = int(digitos.size()) - 1;
        for (; i >= 0; --i) {
            if (digitos[i] == QLatin1Char('9')) {
                digitos[i] = QLatin1Char('0');
            } else {
                digitos[i] = QChar(digitos[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            digitos.prepend(QLatin1Char('1'));
    }
    d.inteiro = digitos.left(digitos.size() - casas);
    d.fracao = digitos.right(casas);
    while (d.inteiro.size() > 1 && d.inteiro.startsWith(QLatin1Char('0')))
        d.inteiro.remove(0, 1);
    if (d.inteiro.isEmpty())
        d.inteiro = QStringLiteral("0");
}

bool ehZero(const Decimal &d)
{
    for (QChar c : d.inteiro + d.fracao) {
        if (c != QLatin1Char('0'))
            return false;
    }
    return true;
}

QString doisDigitos(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

QString quatroDigitos(int v)
{
    return QStringLiteral("%1").arg(v, 4, 10, QLatin1Char('0'));
}

QString textoDeValor(const QVariant &valor)
{
    // A null number or an invalid variant must count as no text; ValorComoTexto would give "0" for
    // a null integer and the field would look filled.
    if (valor.isNull() && valor.typeId() != QMetaType::QString)
        return {};
    return ValorComoTexto(valor);
}

} // namespace

QString ValorComoTexto(const QVariant &valor)
{
    if (valor.metaType() == QMetaType::fromType<Currency>()) {
        // Trailing zeros go, and the point with them when nothing follows it.
        QString t = FormataDecimal(valor, 4, QLatin1Char('.'), false);
        const qsizetype tamanho = t.size();
        // Stripping zeros is right only because the call above asks for four places without
        // suppression, so a point is always there to stop at. 100 goes from "100.0000" to "100."
        // and then "100"; with no point it would shrink to "1".
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.size() < tamanho && t.endsWith(QLatin1Char('.')))
            t.chop(1);
        return t;
    }
    if (valor.metaType() == QMetaType::fromType<TDateTime>())
        return QString::number(valor.value<TDateTime>().value());
    // Fifteen significant digits hide binary noise: the sum of 0.1 and 0.2 is quoted as 0.3.
    if (valor.typeId() == QMetaType::Double)
        return QString::number(valor.toDouble(), 'g', 15);
    return valor.toString();
}

QString RetiraAcentos(const QString &texto)
{
    // Form D splits "ç" into "c" and a combining cedilla, and the loop drops the mark. Letters
    // without such a decomposition, like "ø", pass through. Form C at the end puts back together
    // whatever else was split, Hangul syllables for example.
    const QString d = texto.normalized(QString::NormalizationForm_D);
    QString s;
    s.reserve(d.size());
    for (QChar c : d) {
        if (c.category() != QChar::Mark_NonSpacing)
            s += c;
    }
    return s.normalized(QString::NormalizationForm_C);
}

QString NoCodigoAnsi(const QString &texto)
{
    // ASCII is always in the code page: only texts with other characters are looked at one by one.
    if (std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return texto;
    QString s;
    s.reserve(texto.size());
    // Going by code points rather than QChars makes a character outside the basic plane, which
    // takes two QChars, yield one "?" instead of two.
    for (char32_t c : texto.toUcs4()) {
        if (c < 0x80) {
            s += QChar(char16_t(c));
            continue;
        }
        const QString caractere = QString::fromUcs4(&c, 1);
        s += platform::fitsCp1252(caractere) ? caractere : QStringLiteral("?");
    }
    return s;
}

namespace {

// The entity reference EscapaXML writes for the character; null for a character written as it is.
const char *entidadeDe(QChar c)
{
    // EscapaXML and both character-by-character converters take their entities from here, so a
    // change reaches all of them. The five cases are also tested by hand in textoSimples, and the
    // longest entity, six characters, sets the factor in TamanhoTextoXML.
    switch (c.unicode()) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    case '\'':
        return "&#39;";
    default:
        return nullptr;
    }
}

} // namespace

QString EscapaXML(const QString &texto)
{
    // Not to be applied twice: the "&" of an existing entity is escaped again, turning "&amp;"
    // into "&amp;amp;".
    QString s;
    s.reserve(texto.size() + 16);
    for (QChar c : texto) {
        if (const char *entidade = entidadeDe(c))
            s += QLatin1String(entidade);
        else
            s += c;
    }
    return s;
}

namespace {

// Plain text: printable ASCII without characters to escape, double blanks to squeeze, line breaks or
// blanks at the ends. Every conversion of ConverteTextoXML leaves it as it is.
bool textoSimples(const QString &texto, const OpcoesTexto &opcoes)
{
    if (texto.isEmpty())
        return true;
    if (texto.front() == QLatin1Char(' ') || texto.back() == QLatin1Char(' '))
        return false;
    char16_t anterior = 0;
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        // Control characters, DEL and everything beyond ASCII are sent on to the real conversions;
        // refusing too much here costs only time, while accepting too much would let unconverted
        // text through.
        if (u < 0x20 || u > 0x7E)
            return false;
        if (opcoes.escapar && (u == '&' || u == '<' || u == '>' || u == '"' || u == '\''))
            return false;
        if (opcoes.retirarEspacos && u == ' ' && anterior == ' ')
            return false;
        anterior = u;
    }
    return true;
}

// What each character below U+0100 becomes once its accent is taken out (when asked) and it is put in the
// code page: RetiraAcentos and NoCodigoAnsi of the character alone, worked out once. For a text of such
// characters only they work character by character: none of them combines with its neighbour (the
// canonical decompositions give one base and marks of its own, and no base composes with a base).
class TabelaLatin1
{
public:
    explicit TabelaLatin1(bool retirarAcentos)
    {
        // The entries are computed with the general functions themselves, so a change in
        // RetiraAcentos or NoCodigoAnsi reaches the table without further work.
        for (char16_t c = 0; c < 0x100; ++c) {
            const QString um(QChar{c});
            m_texto[c] = NoCodigoAnsi(retirarAcentos ? RetiraAcentos(um) : um);
        }
    }
    const QString &operator[](char16_t c) const { return m_texto[c]; }
    static const TabelaLatin1 &De(bool retirarAcentos)
    {
        // Both tables are built on the first call, whichever is asked for. Initialisation of local
        // statics is thread-safe, and the returned reference stays valid while the program runs.
        static const TabelaLatin1 semAcentos(true);
        static const TabelaLatin1 comAcentos(false);
        return retirarAcentos ? semAcentos : comAcentos;
    }

private:
    QString m_texto[0x100];
};

// RetiraAcentos (when asked), NoCodigoAnsi, EscapaXML (when asked) and runs of blanks squeezed (when
// asked) in one pass over a text of characters below U+0100; false (and nothing written) for any other.
bool convertePorCaractere(const QString &texto, const OpcoesTexto &opcoes, QString &s)
{
    // The whole text is checked before anything is written, so on false `s` is still empty and the
    // caller can start over with the general conversion.
    if (std::any_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.unicode() > 0xFF; }))
        return false;
    const TabelaLatin1 &tabela = TabelaLatin1::De(opcoes.retirarAcentos);
    s.reserve(texto.size() + 16);
    const auto poe = [&](QChar c) {
        // The test looks at the output, not at the previous input character, because the general
        // path also squeezes the text after it has been converted.
        if (opcoes.retirarEspacos && c == QLatin1Char(' ') && !s.isEmpty() && s.back() == QLatin1Char(' '))
            return;
        if (const char *entidade = opcoes.escapar ? entidadeDe(c) : nullptr) {
            s += QLatin1String(entidade);
            return;
        }
        s += c;
    };
    for (QChar c : texto) {
        if (c.unicode() < 0x80) {
            poe(c);
            continue;
        }
        // The replacement goes through `poe` as well, so it is squeezed and escaped like a
        // character that came from the text.
        for (QChar d : tabela[c.unicode()])
            poe(d);
    }
    return true;
}

} // namespace

char16_t *EscreveTextoXML(QStringView texto, bool retirarAcentos, bool retirarEspacos, char16_t *saida)
{
    // The caller provides TamanhoTextoXML(n) characters at `saida`; no terminator is written, and
    // the end is known only from the returned pointer. This early return also protects the reads
    // of the first and last written characters at the end.
    if (texto.isEmpty())
        return saida;
    const TabelaLatin1 &tabela = TabelaLatin1::De(retirarAcentos);
    char16_t *p = saida;
    // What convertePorCaractere does with one character; false for a line break or another control
    // character, which the general conversion replaces or trims.
    const auto poe = [&](char16_t c) {
        if (c < 0x20)
            return false;
        // The blank is dropped but counts as handled, hence true. `p > saida` keeps p[-1] inside
        // the buffer.
        if (retirarEspacos && c == u' ' && p > saida && p[-1] == u' ')
            return true;
        if (const char *entidade = entidadeDe(QChar(c))) {
            while (*entidade)
                *p++ = char16_t(*entidade++);
            return true;
        }
        *p++ = c;
        return true;
    };
    for (const QChar q : texto) {
        const char16_t c = q.unicode();
        if (c < 0x80) {
            if (!poe(c))
                return nullptr;
            continue;
        }
        if (c > 0xFF)
            return nullptr;
        const QString &convertido = tabela[c];
        // Only one-for-one replacements are accepted, which keeps the output within six characters
        // per input character.
        if (convertido.size() != 1 || !poe(convertido.front().unicode()))
            return nullptr;
    }
    // Judged on the result, since a blank at either end has to be trimmed by the general
    // conversion. The first character accepted always writes something, so p[-1] exists here.
    if (saida[0] <= 0x20 || p[-1] <= 0x20)
        return nullptr;
    return p;
}

QString ConverteTextoXML(const QString &texto, const OpcoesTexto &opcoes)
{
    if (textoSimples(texto, opcoes))
        return texto;
    QString s;
    if (!convertePorCaractere(texto, opcoes, s)) {
        // Accents go before the code page: "ẽ" is not in Windows-1252, yet it becomes "e" when its
        // accent is removed first, and would become "?" in the opposite order.
        s = opcoes.retirarAcentos ? RetiraAcentos(texto) : texto;
        s = NoCodigoAnsi(s);
        if (opcoes.escapar)
            s = EscapaXML(s);
        if (opcoes.retirarEspacos) {
            static const QRegularExpression brancos(QStringLiteral(" {2,}"));
            s.replace(brancos, QStringLiteral(" "));
        }
    }
    // CRLF is reduced first so that it counts as one break, not two. All this comes after
    // escaping, so `quebraLinha` goes in exactly as given: an entity or markup in it is not
    // escaped.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (opcoes.quebraLinha != QLatin1String("\n"))
        s.replace(QLatin1Char('\n'), opcoes.quebraLinha);
    return shared::TiraEspacos(s);
}

TDateTime ValorParaDataHora(const QVariant &valor)
{
    // A null variant gives the zero date, but a null or empty QString is let through to the text
    // formats, matches none and ends in EConversaoErro.
    if (!valor.isValid() || (valor.isNull() && valor.typeId() != QMetaType::QString))
        return TDateTime();
    if (valor.metaType() == QMetaType::fromType<TDateTime>())
        return valor.value<TDateTime>();
    switch (valor.typeId()) {
    case QMetaType::QDateTime:
        return TDateTime::fromDateTime(valor.toDateTime());
    case QMetaType::QDate:
        return TDateTime::fromDate(valor.toDate());
    case QMetaType::QTime:
        return TDateTime::fromTime(valor.toTime());
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return TDateTime(valor.toDouble());
    case QMetaType::QString: {
        const QString t = valor.toString().trimmed();
        for (const char *f :
             {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"}) {
            // Each format must match the whole trimmed text, so a trailing zone offset or fraction
            // of a second fails them all. The formats without a time give midnight.
            const QDateTime dt = QDateTime::fromString(t, QLatin1String(f));
            if (dt.isValid())
                return TDateTime::fromDateTime(dt);
        }
        break;
    }
    default:
        break;
    }
    throw EConversaoErro(QStringLiteral("'%1' não é uma data e hora válida").arg(valor.toString()));
}

namespace {

// A money value (the usual case) formatted from its whole ten-thousandths, with the rounding the text
// path applies (half away from zero on the digit after the last place kept); false for other values.
bool formataMoeda(const QVariant &valor, int casas, QChar separador, bool suprimirDecimais, bool *zero,
                  QString &saida)
{
    if (valor.metaType() != QMetaType::fromType<Currency>())
        return false;
    // (a separator beyond ASCII is put in after: the digits never hold a point)
    const bool ascii = separador.unicode() < 0x80;
    char texto[kTamanhoDecimalAscii];
    const qsizetype n = EscreveMoeda(valor.value<Currency>(), casas, ascii ? char(separador.unicode()) : '.',
                                     suprimirDecimais, zero, texto);
    if (n < 0)
        return false;
    saida = QString::fromLatin1(texto, n);
    // The writer puts out single bytes, so a point stands in for a wider separator until the text
    // is a QString.
    if (!ascii) {
        const qsizetype ponto = saida.indexOf(QLatin1Char('.'));
        if (ponto >= 0)
            saida[ponto] = separador;
    }
    return true;
}

// A double (quantities, unit prices) as EscreveDouble writes it; false for other values or when that
// form does not apply.
bool formataDouble(const QVariant &valor, int casas, QChar separador, bool suprimirDecimais, bool *zero,
                   QString &saida)
{
    const int tipo = valor.typeId();
    // Refusing is harmless: FormataDecimal then takes the digit-string path, which accepts any
    // QChar as separator.
    if ((tipo != QMetaType::Double && tipo != QMetaType::Float) || separador.unicode() >= 0x80)
        return false;
    char texto[kTamanhoDecimalAscii];
    const qsizetype n =
        EscreveDouble(valor.toDouble(), casas, char(separador.unicode()), suprimirDecimais, zero, texto);
    if (n < 0)
        return false;
    saida = QString::fromLatin1(texto, n);
    return true;
}

} // namespace

// Works on whole ten-thousandths in integer arithmetic. `saida` must have kTamanhoDecimalAscii
// bytes, as to_chars is given that bound, and no terminator is written. On -1 neither `zero` nor
// the buffer has been touched.
qsizetype EscreveMoeda(Currency valor, int casas, char separador, bool suprimirDecimais, bool *zero,
                       char *saida)
{
    if (casas < 0 || casas > 10)
        return -1;
    constexpr quint64 potencias[] = {1, 10, 100, 1000, 10000};
    const qint64 raw = valor.raw();
    const quint64 a = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    quint64 inteiro = 0;
    quint64 fracao = 0; // the first min(casas, 4) places; places after the fourth are zeros
    if (casas >= 4) {
        inteiro = a / 10000;
        fracao = a % 10000;
    } else {
        // Rounding happens before the split, so a carry reaches the integer part by itself. Raw
        // 99950 (9.9950) at 2 places: the divisor is 100, q is 999 with remainder 50, so q becomes
        // 1000, which splits into 10 and 0 and is written "10.00".
        const quint64 divisor = potencias[4 - casas];
        quint64 q = a / divisor;
        if (a % divisor >= divisor / 2 && divisor > 1)
            ++q;
        inteiro = q / potencias[casas];
        fracao = q % potencias[casas];
    }
    // Tested after rounding, so that -0.004 at 2 places is written "0.00" without a minus.
    const bool nulo = inteiro == 0 && fracao == 0;
    if (zero)
        *zero = nulo;
    char *p = saida;
    if (raw < 0 && !nulo)
        *p++ = '-';
    p = std::to_chars(p, saida + kTamanhoDecimalAscii, inteiro).ptr;
    if (casas == 0 || (suprimirDecimais && fracao == 0))
        return p - saida;
    *p++ = separador;
    const int digitos = casas < 4 ? casas : 4;
    // Filled from the right so that leading zeros survive: a fraction of 5 at 2 places is "05".
    // Places beyond the fourth are then filled with zeros, because money has no digits there.
    for (int i = digitos - 1; i >= 0; --i) {
        p[i] = char('0' + fracao % 10);
        fracao /= 10;
    }
    for (int i = digitos; i < casas; ++i)
        p[i] = '0';
    return p + casas - saida;
}

// Rounds the shortest decimal digits of the value, the same digits decimalDeValor uses, so both
// paths agree. NaN, infinities and more than 10 places are refused; that limit together with at
// most 309 integer digits keeps the local array and `saida` large enough.
qsizetype EscreveDouble(double v, int casas, char separador, bool suprimirDecimais, bool *zero, char *saida)
{
    if (casas < 0 || casas > 10 || !std::isfinite(v))
        return -1;
    char texto[400];
    const auto r = std::to_chars(texto, texto + sizeof texto, v, std::chars_format::fixed);
    if (r.ec != std::errc())
        return -1;
    const char *p = texto;
    const bool negativo = *p == '-';
    if (negativo)
        ++p;
    const char *fim = r.ptr;
    const char *ponto = std::find(p, fim, '.');
    // A whole number is written without a point; the fraction is then empty and its places are
    // filled with zeros below.
    const char *fracao = ponto == fim ? fim : ponto + 1;
    const qsizetype nFracao = fim - fracao;
    // The integer digits and the first `casas` fraction digits (zeros past the end), one place ahead for
    // a carry.
    char digitos[432];
    qsizetype n = 1;
    digitos[0] = '0';
    for (const char *c = p; c < ponto; ++c)
        digitos[n++] = *c;
    const qsizetype nInteiro = n - 1;
    for (int i = 0; i < casas; ++i)
        digitos[n++] = i < nFracao ? fracao[i] : '0';
    // 9.996 at 2 places is held as "0999"; the dropped "6" turns the nines into zeros and the
    // spare place into "1", giving "1000", which is written "10.00".
    if (nFracao > casas && fracao[casas] >= '5') {
        qsizetype i = n - 1;
        for (; i >= 0 && digitos[i] == '9'; --i)
            digitos[i] = '0';
        ++digitos[i]; // the place ahead holds a '0', so the carry always stops
    }
    // The spare place is printed only when a carry has reached it.
    qsizetype inicio = digitos[0] == '0' ? 1 : 0;
    const qsizetype fimInteiro = 1 + nInteiro;
    while (inicio < fimInteiro - 1 && digitos[inicio] == '0')
        ++inicio;
    bool nulo = true;
    bool fracaoZero = true;
    for (qsizetype i = inicio; i < n; ++i) {
        if (digitos[i] != '0') {
            nulo = false;
            if (i >= fimInteiro)
                fracaoZero = false;
        }
    }
    if (zero)
        *zero = nulo;
    char *q = saida;
    if (negativo && !nulo)
        *q++ = '-';
    for (qsizetype i = inicio; i < fimInteiro; ++i)
        *q++ = digitos[i];
    if (casas > 0 && !(suprimirDecimais && fracaoZero)) {
        *q++ = separador;
        for (qsizetype i = fimInteiro; i < n; ++i)
            *q++ = digitos[i];
    }
    return q - saida;
}

// Money and doubles normally finish in the quick writers. Text, integers, date-times, more than 10
// places, and doubles with a separator beyond ASCII go through Decimal. `zero` tells whether the
// rounded value is zero, not the original one.
QString FormataDecimal(const QVariant &valor, int casas, QChar separador, bool suprimirDecimais, bool *zero,
                       bool *ok)
{
    if (QString rapido; formataMoeda(valor, casas, separador, suprimirDecimais, zero, rapido) ||
                        formataDouble(valor, casas, separador, suprimirDecimais, zero, rapido)) {
        if (ok)
            *ok = true;
        return rapido;
    }
    Decimal d;
    const bool converteu = decimalDeValor(valor, d);
    if (ok)
        *ok = converteu;
    // A value that is no number is still formatted, as zero: at 2 places "abc" gives "0.00". Only
    // `ok` tells it from a real zero.
    if (!converteu)
        d = Decimal();
    arredonda(d, casas);
    const bool nulo = ehZero(d);
    if (zero)
        *zero = nulo;
    // A negative value that rounds to zero loses its sign, as it does in the quick writers.
    if (nulo)
        d.negativo = false;
    const QString sinal = d.negativo ? QStringLiteral("-") : QString();
    const bool inteiro = d.fracao.count(QLatin1Char('0')) == d.fracao.size();
    if (casas == 0 || (suprimirDecimais && inteiro))
        return sinal + d.inteiro;
    return sinal + d.inteiro + separador + d.fracao;
}

int CasasDecimais(TfscTipoCampo tipo)
{
    switch (tipo) {
    case TfscTipoCampo::tcDe1:
        return 1;
    case TfscTipoCampo::tcDe2:
        return 2;
    case TfscTipoCampo::tcDe3:
        return 3;
    case TfscTipoCampo::tcDe4:
        return 4;
    case TfscTipoCampo::tcDe5:
        return 5;
    case TfscTipoCampo::tcDe6:
        return 6;
    case TfscTipoCampo::tcDe8:
        return 8;
    case TfscTipoCampo::tcDe10:
        return 10;
    default:
        return -1;
    }
}

// Date and time kinds let EConversaoErro out for a value they cannot read. What counts as empty
// depends on the kind, and `conteudo` may hold text even when `vazio` is true: an absent date
// still yields "1899-12-30". Callers must therefore go by `vazio`, not by the length of the
// content.
CampoFormatado FormataCampo(TfscTipoCampo tipo, const QVariant &valor, int min, int max, int ocorrencias,
                            const OpcoesFormato &opcoes)
{
    using T = TfscTipoCampo;
    CampoFormatado c;
    c.min = min;
    c.max = max;
    // Wrapped in a lambda so that the conversion, which may throw, runs only for the date and time
    // kinds.
    auto data = [&] { return ValorParaDataHora(valor); };
    auto dataVazia = [](TDateTime dt) { return dt.days() == 0; };
    switch (tipo) {
    case T::tcStr:
        c.conteudo = shared::TiraEspacos(textoDeValor(valor));
        c.vazio = c.conteudo.isEmpty();
        break;
    case T::tcStrOrig:
        c.conteudo = textoDeValor(valor);
        c.vazio = c.conteudo.isEmpty();
        break;
    case T::tcNumStr: {
        const QString t = shared::TiraEspacos(textoDeValor(valor));
        // Emptiness is taken before padding; with a minimum of 4 an empty text turns into "0000"
        // and would look filled. Text longer than the minimum is not cut.
        c.vazio = t.isEmpty();
        c.conteudo = t.rightJustified(min, QLatin1Char('0'));
        break;
    }
    case T::tcEsp: {
        c.conteudo = shared::TiraEspacos(textoDeValor(valor));
        static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
        c.espInvalido = !digitos.match(c.conteudo).hasMatch();
        c.vazio = c.conteudo.isEmpty();
        break;
    }
    case T::tcInt:
    case T::tcInt64: {
        bool ok = false;
        qint64 v = 0;
        if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float) {
            // In the default rounding mode halves go to the even neighbour, so 2.5 gives 2 and 3.5
            // gives 4, unlike the decimal kinds, which round half away from zero.
            const double dv = std::nearbyint(valor.toDouble());
            ok = std::isfinite(dv);
            v = ok ? qint64(dv) : 0;
        } else {
            v = valor.toLongLong(&ok);
        }
        // A value that cannot be converted, or that exceeds 32 bits for tcInt, is written as zero
        // without any error.
        if (!ok || (tipo == T::tcInt &&
                    (v > std::numeric_limits<qint32>::max() || v < std::numeric_limits<qint32>::min())))
            v = 0;
        c.conteudo = QString::number(v).rightJustified(min, QLatin1Char('0'));
        // Zero is empty only in an optional field and only when the padded text is exactly "0":
        // with a minimum of 3 it is "000" and counts as filled.
        c.vazio = c.conteudo == QLatin1String("0") && ocorrencias == 0;
        break;
    }
    case T::tcDat: {
        const TDateTime dt = data();
        const QDate d = dt.date();
        c.conteudo = quatroDigitos(d.year()) + QLatin1Char('-') + doisDigitos(d.month()) + QLatin1Char('-') +
                     doisDigitos(d.day());
        c.vazio = dataVazia(dt);
        break;
    }
    case T::tcDatCFe: {
        const TDateTime dt = data();
        const QDate d = dt.date();
        c.conteudo = quatroDigitos(d.year()) + doisDigitos(d.month()) + doisDigitos(d.day());
        c.vazio = dataVazia(dt);
        break;
    }
    case T::tcDatVcto: {
        const TDateTime dt = data();
        const QDate d = dt.date();
        c.conteudo = doisDigitos(d.day()) + QLatin1Char('/') + doisDigitos(d.month()) + QLatin1Char('/') +
                     quatroDigitos(d.year());
        c.vazio = dataVazia(dt);
        break;
    }
    case T::tcDatHor:
    case T::tcDatHorCFe: {
        const TDateTime dt = data();
        const QDate d = dt.date();
        const QTime h = dt.time();
        // One layout serves both kinds: "2024-05-10T08:30:00", or "20240510083000" for the CFe
        // kind.
        const bool cfe = tipo == T::tcDatHorCFe;
        const QString ds = cfe ? QString() : QStringLiteral("-");
        const QString ts = cfe ? QString() : QStringLiteral(":");
        c.conteudo = quatroDigitos(d.year()) + ds + doisDigitos(d.month()) + ds + doisDigitos(d.day()) +
                     (cfe ? QString() : QStringLiteral("T")) + doisDigitos(h.hour()) + ts +
                     doisDigitos(h.minute()) + ts + doisDigitos(h.second());
        c.vazio = dataVazia(dt);
        break;
    }
    case T::tcHor:
    case T::tcHorCFe: {
        const QTime h = data().time();
        const QString ts = tipo == T::tcHor ? QStringLiteral(":") : QString();
        c.conteudo = doisDigitos(h.hour()) + ts + doisDigitos(h.minute()) + ts + doisDigitos(h.second());
        // The text stops at whole seconds, so anything below one second prints as midnight and is
        // treated as no time. A real midnight cannot be told from an absent time.
        c.vazio = h.msecsSinceStartOfDay() < 1000;
        break;
    }
    case T::tcBoolStr:
        c.conteudo = valor.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        c.vazio = false;
        break;
    case T::tcDe7:
    case T::tcDatBol:
        // Listed kinds without a format: no content, counted as given.
        c.vazio = false;
        break;
    default:
        return FormataCampoDecimal(valor, CasasDecimais(tipo), min, max, ocorrencias, opcoes);
    }
    return c;
}

CampoFormatado FormataCampoDecimal(const QVariant &valor, int casas, int min, int max, int ocorrencias,
                                   const OpcoesFormato &opcoes)
{
    CampoFormatado c;
    c.min = min;
    c.max = max;
    bool zero = true;
    c.conteudo = FormataDecimal(valor, casas, opcoes.decimalChar, opcoes.suprimirDecimais, &zero);
    // The limits given count digits only, so one place is added for the separator. With a minimum
    // of 4 and 2 places, 1.5 is "1.50" and is padded to "01.50". The raised limits are returned in
    // `c`, and AlertaCampo has to be given those.
    if (!opcoes.suprimirDecimais) {
        ++c.min;
        ++c.max;
    }
    c.conteudo = c.conteudo.rightJustified(c.min, QLatin1Char('0'));
    // Uses the rounded value: in an optional field 0.004 at 2 places is empty. In a mandatory one
    // a zero is a value.
    c.vazio = zero && ocorrencias == 0;
    return c;
}

// The number of digits alone decides the document, before any padding. A text without digits takes
// the CNPJ branch, where an empty number is not reported as invalid.
CampoCNPJCPF PreparaCNPJCPF(const QString &CNPJCPF, bool obrigatorio, bool PreencheZeros)
{
    CampoCNPJCPF r;
    r.numero = shared::ApenasNumeros(CNPJCPF);
    const qsizetype L = r.numero.size();
    r.cpf = L >= 1 && L <= 11;
    if (r.cpf) {
        // Padding comes before the check, because the check digits are computed on the full
        // length: a CPF that lost its leading zeros as a number gets them back here.
        if (PreencheZeros && L != 11)
            r.numero = r.numero.rightJustified(11, QLatin1Char('0'));
        r.documentoInvalido = !CPFValido(r.numero);
    } else {
        if (PreencheZeros && L != 14 && (obrigatorio || L > 0))
            r.numero = r.numero.rightJustified(14, QLatin1Char('0'), true);
        r.documentoInvalido = !r.numero.isEmpty() && !CNPJValido(r.numero);
    }
    const qsizetype n = r.numero.size();
    r.tamanhoInvalido = n != 0 && n != 11 && n != 14;
    return r;
}

bool TemAlertaCampo(qsizetype tamanho, bool vazio, int min, int max, int ocorrencias, bool menorSoAcimaDeUm)
{
    // These conditions must stay in step with the ones in AlertaCampo, which returns early when
    // this is false. An empty text in an optional field raises nothing, and with
    // `menorSoAcimaDeUm` a single character under a minimum of 2 passes.
    return (ocorrencias == 1 && vazio && min > 0) ||
           (tamanho > 0 && tamanho < min && (!menorSoAcimaDeUm || tamanho > 1)) || tamanho > max;
}

QString AlertaCampo(const CampoFormatado &campo, const QVariant &valor, int ocorrencias,
                    bool menorSoAcimaDeUm)
{
    QString alerta;
    const qsizetype n = campo.conteudo.size();
    if (!TemAlertaCampo(n, campo.vazio, campo.min, campo.max, ocorrencias, menorSoAcimaDeUm))
        return alerta;
    if (ocorrencias == 1 && campo.vazio && campo.min > 0)
        alerta = kAlertaNenhumValor;
    else if (n > 0 && n < campo.min && (!menorSoAcimaDeUm || n > 1))
        alerta = kAlertaTamanhoMenor;
    // Checked last, so the too-long alert replaces an earlier one. This can happen when a field
    // counts as empty but its padded content is longer than the maximum.
    if (n > campo.max)
        alerta = kAlertaTamanhoMaior;
    // Quotes the original value rather than the formatted content, and only for size alerts of a
    // field that is not empty.
    if (!alerta.isEmpty() && alerta != kAlertaNenhumValor && !campo.vazio)
        alerta += QStringLiteral(" [") + ValorComoTexto(valor) + QLatin1Char(']');
    return alerta;
}

// Replaces every occurrence of each placeholder; text whose placeholder is missing from the
// template is left out. The default template with level "N", id "B02", tag "x" and description "d"
// gives "TAG:N ID:B02/x(d) - Nenhum valor informado." for a missing value. The closing percent
// sign keeps "%TAG%" from matching inside "%TAGNIVEL%".
QString FormataAlerta(const QString &formato, const QString &tagNivel, const QString &id, const QString &tag,
                      const QString &descricao, const QString &alerta)
{
    QString s = formato;
    s.replace(QLatin1String("%TAGNIVEL%"), tagNivel);
    s.replace(QLatin1String("%TAG%"), tag);
    s.replace(QLatin1String("%ID%"), id);
    s.replace(QLatin1String("%MSG%"), alerta);
    s.replace(QLatin1String("%DESCRICAO%"), descricao.trimmed());
    return s;
}

} // namespace tavil::fiscal
