/*
 * Turns INI text into sections and keys held in memory, writes them back as text, and converts
 * single values to and from numbers and dates. Sections and keys sit in vectors, which keep their
 * order, while hashes on the lower-case names hold positions in those vectors, so both must grow
 * together. Carregar and Escrever fill the store through criarSecao; Ler, ChaveExiste and Texto
 * read it. The conversion functions share no state with the store: they take a value text and,
 * when it cannot be read, give the caller's default or throw.
 */
#include "fiscal/nfe/ini/nfe_ini_texto.h"

#include <QRegularExpression>

#include "platform/core/convert_error.h"
#include "platform/core/cp1252.h"
#include "platform/core/format.h"

namespace tavil::fiscal {

using platform::Currency;
using platform::TDateTime;

namespace {

// Trimming: every character up to the blank (controls included) goes at both ends.
QString aparar(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto[inicio] <= u' ')
        ++inicio;
    while (fim > inicio && texto[fim - 1] <= u' ')
        --fim;
    return texto.mid(inicio, fim - inicio);
}

QString apararFim(const QString &texto)
{
    qsizetype fim = texto.size();
    while (fim > 0 && texto[fim - 1] <= u' ')
        --fim;
    return texto.left(fim);
}

QString apararInicio(const QString &texto)
{
    qsizetype inicio = 0;
    while (inicio < texto.size() && texto[inicio] <= u' ')
        ++inicio;
    return texto.mid(inicio);
}

} // namespace

// Gives nullptr for an unknown name. The pointer aims into m_secoes, so it stays valid only until
// criarSecao adds another section and the vector may move its elements.
TNFeIniTexto::Secao *TNFeIniTexto::secao(const QString &nome)
{
    const auto it = m_indice.constFind(nome.toLower());
    return it == m_indice.constEnd() ? nullptr : &m_secoes[size_t(*it)];
}

const TNFeIniTexto::Secao *TNFeIniTexto::secao(const QString &nome) const
{
    const auto it = m_indice.constFind(nome.toLower());
    return it == m_indice.constEnd() ? nullptr : &m_secoes[size_t(*it)];
}

// Returns the section already held under that name in any case, or appends one. The spelling of
// the first call is the one Texto writes: after "Emit", a request for "EMIT" gives the same
// section, still named "Emit".
TNFeIniTexto::Secao &TNFeIniTexto::criarSecao(const QString &nome)
{
    if (Secao *s = secao(nome))
        return *s;
    // The size before push_back is the position the new section will take, so the index entry has
    // to be made first.
    m_indice.insert(nome.toLower(), int(m_secoes.size()));
    m_secoes.push_back(Secao{nome, {}, {}});
    return m_secoes.back();
}

void TNFeIniTexto::Carregar(const QString &texto, Escapes escapes)
{
    const auto trocar = [escapes](const QString &t) {
        return escapes == Escapes::Trocar ? IniTrocarEscapes(t) : t;
    };
    // Points into m_secoes. The vector grows only in criarSecao, and the loop renews this pointer
    // from that same call, so it does not dangle between headers.
    Secao *atual = nullptr;
    const QStringList linhas = QString(texto)
                                   .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                   .split(QRegularExpression(QStringLiteral("[\r\n]")));
    for (const QString &bruta : linhas) {
        const QString linha = aparar(bruta);
        if (linha.isEmpty() || linha.startsWith(QLatin1Char(';')))
            continue;
        // Headers are tested before "=", so "[a=b]" opens a section named "a=b" and is not read as
        // a key.
        if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
            atual = &criarSecao(trocar(aparar(linha.mid(1, linha.size() - 2))));
            continue;
        }
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (atual == nullptr || igual < 0)
            continue;
        // Splitting and trimming come before the escapes, so an escaped character cannot act as
        // layout: with Escapes::Trocar, "a\x3Db=1" gives the key "a=b", and a "\x20" at an end
        // survives as a blank.
        const QString chave = trocar(apararFim(linha.left(igual)));
        // A line such as "=5" has no key and is dropped. Keys held from an earlier Carregar count
        // as well, so loading a second text adds keys but does not replace values; Escrever does.
        if (chave.isEmpty() || atual->indice.contains(chave.toLower()))
            continue;
        atual->indice.insert(chave.toLower(), int(atual->chaves.size()));
        atual->chaves.emplace_back(chave, trocar(apararInicio(linha.mid(igual + 1))));
    }
}

bool TNFeIniTexto::SecaoExiste(const QString &nome) const
{
    return secao(nome) != nullptr;
}

bool TNFeIniTexto::ChaveExiste(const QString &nome, const QString &chave) const
{
    const Secao *s = secao(nome);
    return s != nullptr && s->indice.contains(chave.toLower());
}

QString TNFeIniTexto::Ler(const QString &nome, const QString &chave, const QString &padrao) const
{
    const Secao *s = secao(nome);
    if (s == nullptr)
        return padrao;
    const auto it = s->indice.constFind(chave.toLower());
    return it == s->indice.constEnd() ? padrao : s->chaves[size_t(*it)].second;
}

// Replaces the value of an existing key but keeps the key's first spelling and position.
void TNFeIniTexto::Escrever(const QString &nome, const QString &chave, const QString &valor)
{
    Secao &s = criarSecao(nome);
    const auto it = s.indice.constFind(chave.toLower());
    if (it != s.indice.constEnd()) {
        s.chaves[size_t(*it)].second = valor;
        return;
    }
    s.indice.insert(chave.toLower(), int(s.chaves.size()));
    s.chaves.emplace_back(chave, valor);
}

QString TNFeIniTexto::Texto() const
{
    const QString quebra = QStringLiteral("\r\n");
    QString texto;
    for (const Secao &s : m_secoes) {
        texto += QLatin1Char('[') + s.nome + QLatin1Char(']') + quebra;
        for (const auto &[chave, valor] : s.chaves)
            texto += chave + QLatin1Char('=') + valor + quebra;
    }
    return texto;
}

QString IniTrocarEscapes(const QString &texto)
{
    // Exactly two digits are taken: "\x414" becomes "A4", and "\x4" followed by no second digit
    // stays as it is.
    static const QRegularExpression escape(QStringLiteral("\\\\x([0-9A-Fa-f]{2})"));
    QString resultado;
    qsizetype ultimo = 0;
    for (auto it = escape.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Copies the stretch between the previous escape and this one. For "a\x41b" that is "a",
        // then "A" is added, ultimo becomes 5, and the return adds the remaining "b".
        resultado += texto.mid(ultimo, m.capturedStart() - ultimo);
        resultado += platform::fromCp1252(QByteArray(1, char(m.captured(1).toInt(nullptr, 16))));
        ultimo = m.capturedEnd();
    }
    return resultado + texto.mid(ultimo);
}

// --- value forms -------------------------------------------------------------------------------------

int IniInteiro(const QString &valor, int padrao)
{
    return platform::StrToIntDef(valor, padrao);
}

int IniInteiroEstrito(const QString &valor)
{
    return platform::StrToInt(valor);
}

namespace {

// The decimal in the regional form: all separators but the last dropped, the last made the decimal one.
QString textoDecimal(const QString &valor)
{
    QString texto = aparar(valor);
    // The later of the two separators is the decimal one, and -1 means there is none. In
    // "1.234,56" the comma at 5 wins, leaving "1234" and "56". A lone separator is always decimal,
    // so "1.234" is a little over one, not a thousand.
    const qsizetype ultimo =
        std::max(texto.lastIndexOf(QLatin1Char(',')), texto.lastIndexOf(QLatin1Char('.')));
    if (ultimo >= 0) {
        QString parteInteira = texto.left(ultimo);
        parteInteira.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
        texto = parteInteira + platform::DecimalSeparator + texto.mid(ultimo + 1);
    }
    return texto;
}

} // namespace

double IniDouble(const QString &valor, double padrao)
{
    double resultado = 0;
    return platform::TryStrToFloat(textoDecimal(valor), &resultado) ? resultado : padrao;
}

Currency IniDecimal(const QString &valor, Currency padrao)
{
    // Read from the text itself: exact up to the ends of the money range.
    Currency resultado;
    // Ties at the fifth decimal go to the even digit: "1,00005" gives 1.0000 and "1,00015" gives
    // 1.0002.
    return platform::TryStrToCurr(textoDecimal(valor), &resultado, platform::RoundingMode::HalfEven)
               ? resultado
               : padrao;
}

TDateTime IniData(const QString &valor)
{
    const QString texto = aparar(valor);
    if (texto.isEmpty() || texto == QLatin1String("0"))
        return TDateTime();
    // Groups 1 to 3 are day, month and year, 4 to 6 the time. The zone suffix is matched but not
    // captured, so the hour is kept as written: "01/02/2024 10:00:00-03:00" gives 10:00 on 1
    // February.
    static const QRegularExpression forma(
        QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/"
                       ".-](\\d{4})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?(?:Z|[+-]\\d{2}:\\d{2})?$"));
    const QRegularExpressionMatch m = forma.match(texto);
    if (m.hasMatch()) {
        const QDate data(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        // Groups that took no part in the match read as 0, so a bare date gets midnight and hh:nn
        // gets zero seconds.
        const QTime hora(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        // The pattern checks only digit counts; 31/02/2024 or an hour of 25 matches it, fails here
        // and reaches the throw.
        if (data.isValid() && hora.isValid())
            return TDateTime::fromDateTime(data, hora);
    }
    throw platform::EConvertError(QStringLiteral("'%1' is not a valid date").arg(valor));
}

QString IniTextoDecimal(double valor)
{
    return platform::FloatToStr(valor);
}

QString IniTextoDecimal(Currency valor)
{
    return platform::FloatToStr(valor.toDouble());
}

QString IniTextoData(TDateTime valor)
{
    return platform::FormatDateTime(QStringLiteral("dd/mm/yyyy"), valor);
}

QString IniTextoDataHora(TDateTime valor)
{
    return platform::DateTimeToStr(valor);
}

QString IniTextoDataHoraFixa(TDateTime valor)
{
    // "nn" stands for the minutes, as "mm" is the month.
    return platform::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), valor);
}

// Gives "007" for 7 at width 3. Keep numero within IniContadorMaximo(largura): 1000 at width 3 is
// cut to "100", the name of an earlier section.
QString IniContador(int numero, int largura)
{
    return QString::number(numero).rightJustified(largura, QLatin1Char('0'), true);
}

// Width 3 multiplies 1 up to 1000 and returns 999. The power itself must fit in an int, which with
// 32 bits holds up to width 9.
int IniContadorMaximo(int largura)
{
    int maximo = 1;
    for (int i = 0; i < largura; ++i)
        maximo *= 10;
    return maximo - 1;
}

} // namespace tavil::fiscal
