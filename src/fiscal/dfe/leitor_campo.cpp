#include "fiscal/dfe/leitor_campo.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include <QDate>
#include <QTime>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/dfe/xml_documento.h"
#include "platform/core/datetime.h"
#include "platform/core/format.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

using platform::TDateTime;
using T = TfscTipoCampo;

namespace {

// A decimal written as digits with at most one point (and a leading minus), read without copies.
template <typename Caractere> bool decimalSimples(const Caractere *valor, qsizetype tamanho, double &v)
{
    char texto[40];
    if (tamanho >= qsizetype(sizeof(texto)))
        return false;
    int pontos = 0;
    int digitos = 0;
    qsizetype i = 0;
    for (; i < tamanho; ++i) {
        const auto u = static_cast<std::make_unsigned_t<Caractere>>(valor[i]);
        if (u >= '0' && u <= '9')
            ++digitos;
        else if (u == '.')
            ++pontos;
        else if (!(u == '-' && i == 0))
            return false;
        texto[i] = char(u);
    }
    if (pontos > 1 || digitos == 0)
        return false;
    const auto [fim, erro] = std::from_chars(texto, texto + i, v);
    return erro == std::errc() && fim == texto + i;
}

bool decimalSimples(const QString &valor, double &v)
{
    return decimalSimples(reinterpret_cast<const char16_t *>(valor.constData()), valor.size(), v);
}

bool tipoDecimal(T tipo)
{
    switch (tipo) {
    case T::tcDe2:
    case T::tcDe3:
    case T::tcDe4:
    case T::tcDe5:
    case T::tcDe6:
    case T::tcDe7:
    case T::tcDe8:
    case T::tcDe10:
        return true;
    default:
        return false;
    }
}

int parteData(const QString &valor, int de, int tamanho)
{
    bool ok = false;
    const int v = valor.mid(de - 1, tamanho).trimmed().toInt(&ok);
    if (!ok)
        throw EConversaoErro(QStringLiteral("'%1' não é uma data ou hora válida").arg(valor));
    return v;
}

QVariant compoe(const QString &valor, int a, int m, int d, int h, int mi, int s, bool comData, bool comHora)
{
    QDate data = comData ? QDate(a, m, d) : TDateTime::epoch();
    QTime hora = comHora ? QTime(h, mi, s) : QTime(0, 0);
    if (!data.isValid() || !hora.isValid())
        throw EConversaoErro(QStringLiteral("'%1' não é uma data ou hora válida").arg(valor));
    if (!comData)
        return QVariant(TDateTime::fromTime(hora).value());
    return QVariant(TDateTime::fromDateTime(data, hora).value());
}

QVariant inteiro(const QString &valor, bool de64)
{
    const bool soDigitos =
        std::all_of(valor.begin(), valor.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    const QString d = soDigitos ? valor : shared::ApenasNumeros(valor);
    bool ok = false;
    if (de64) {
        const qlonglong v = d.toLongLong(&ok);
        return QVariant(ok ? v : 0LL);
    }
    const int v = d.toInt(&ok);
    return QVariant(ok ? v : 0);
}

// A decimal field's text with "." as its only decimal point: "," counts as the point and all points but
// the last are dropped ("1.234,5" -> "1234.5").
QString numeroLido(const QString &valor)
{
    QString n = valor;
    n.replace(QLatin1Char(','), QLatin1Char('.'));
    while (n.count(QLatin1Char('.')) > 1)
        n.remove(n.indexOf(QLatin1Char('.')), 1);
    return n;
}

// The text of a field held in one text node, trimmed of spaces and control characters as TiraEspacos
// trims it: in UTF-8 every byte up to 0x20 is such a character and no other character contains one.
// False when the field holds anything but one text node.
bool textoUnico(const xmlNode *no, std::string_view *saida)
{
    const xmlNode *texto = no->children;
    if (!texto || texto->next || texto->type != XML_TEXT_NODE || !texto->content)
        return false;
    const char *c = reinterpret_cast<const char *>(texto->content);
    std::size_t fim = std::strlen(c);
    std::size_t inicio = 0;
    while (inicio < fim && static_cast<unsigned char>(c[inicio]) <= 0x20)
        ++inicio;
    while (fim > inicio && static_cast<unsigned char>(c[fim - 1]) <= 0x20)
        --fim;
    *saida = std::string_view(c + inicio, fim - inicio);
    return true;
}

// Short ASCII texts come again from item to item (units, codes, "SEM GTIN"): the last ones read on the
// thread are kept by their bytes, and one read again shares the kept text instead of being made anew.
QString textoCurto(std::string_view t)
{
    struct Guardado
    {
        std::uint64_t chave = 0;
        char bytes[16];
        QString texto;
    };
    if (t.size() > sizeof(Guardado::bytes))
        return QString::fromLatin1(t.data(), qsizetype(t.size()));
    std::uint64_t chave = 0xcbf29ce484222325ull;
    for (char c : t)
        chave = (chave ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    chave = (chave ^ t.size()) | 1;
    thread_local std::array<Guardado, 64> guardados;
    Guardado &g = guardados[chave >> 58];
    if (g.chave == chave && std::size_t(g.texto.size()) == t.size() &&
        std::memcmp(g.bytes, t.data(), t.size()) == 0)
        return g.texto;
    g.texto = QString::fromLatin1(t.data(), qsizetype(t.size()));
    g.chave = chave;
    std::memcpy(g.bytes, t.data(), t.size());
    return g.texto;
}

} // namespace

namespace leitura_campo {

// A field's content as the reader takes it: its text, or its inner XML when it holds elements.
QString conteudoCampo(const xmlNode *no)
{
    for (const xmlNode *c = no->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE)
            return xmlInterno(no);
    }
    return textoNo(no);
}

// A decimal field written as the layouts write it ("-?digits[.digits]", one text node, no blanks) read
// straight into a Currency, rounding half to even past the fourth decimal as the general reading does.
// Anything else (blanks, commas, exponents, markup, too many digits) answers false and goes the long way.
bool decimalEscrito(const xmlNode *no, platform::Currency *saida)
{
    const xmlNode *texto = no->children;
    if (!texto || texto->next || texto->type != XML_TEXT_NODE || !texto->content)
        return false;
    const unsigned char *c = texto->content;
    const bool negativo = *c == '-';
    if (negativo)
        ++c;
    std::int64_t valor = 0;
    int inteiros = 0;
    for (; *c >= '0' && *c <= '9'; ++c) {
        if (++inteiros > 14)
            return false;
        valor = valor * 10 + (*c - '0');
    }
    if (inteiros == 0)
        return false;
    int casas = 0;
    int primeiroAlem = -1; // the fifth decimal, which decides the rounding
    bool restoAlem = false;
    if (*c == '.') {
        ++c;
        if (!(*c >= '0' && *c <= '9'))
            return false;
        for (; *c >= '0' && *c <= '9'; ++c) {
            if (casas < 4) {
                valor = valor * 10 + (*c - '0');
                ++casas;
            } else if (primeiroAlem < 0) {
                primeiroAlem = *c - '0';
            } else if (*c != '0') {
                restoAlem = true;
            }
        }
    }
    if (*c != '\0')
        return false;
    for (; casas < 4; ++casas)
        valor *= 10;
    if (primeiroAlem > 5 || (primeiroAlem == 5 && (restoAlem || (valor % 2) != 0)))
        ++valor;
    *saida = platform::Currency::fromRaw(negativo ? -valor : valor);
    return true;
}

} // namespace leitura_campo

using leitura_campo::conteudoCampo;
using leitura_campo::decimalEscrito;

QVariant ConverteCampoLido(T Tipo, const QString &bruto, QAnyStringView tag)
{
    const QString valor = shared::TiraEspacos(bruto);
    const bool vazio = valor.isEmpty();
    if (tipoDecimal(Tipo)) {
        if (vazio)
            return QVariant(0.0);
        bool ok = false;
        // The usual form (digits and at most one point) is read as it stands.
        if (double v = 0; decimalSimples(valor, v))
            return QVariant(v);
        const double v = numeroLido(valor).toDouble(&ok);
        return QVariant(ok ? v : 0.0);
    }
    switch (Tipo) {
    case T::tcStr:
    case T::tcEsp:
        return QVariant(valor);
    case T::tcInt:
        return vazio ? QVariant(0) : inteiro(valor, false);
    case T::tcInt64:
        return vazio ? QVariant(0LL) : inteiro(valor, true);
    case T::tcBoolStr:
    case T::tcStrOrig:
    case T::tcNumStr:
    case T::tcDe1:
        throw EFscException(QStringLiteral("Tag <") + shared::TiraEspacos(tag.toString()).toUpper() +
                            QStringLiteral("> com conteúdo inválido. ") + valor);
    default:
        break;
    }
    if (vazio)
        return QVariant(0.0);
    switch (Tipo) {
    case T::tcDat:
        return compoe(valor, parteData(valor, 1, 4), parteData(valor, 6, 2), parteData(valor, 9, 2), 0, 0, 0,
                      true, false);
    case T::tcDatHor: {
        int a, m, d, h, mi, s;
        if (!valor.contains(QLatin1Char('/'))) {
            a = parteData(valor, 1, 4);
            m = parteData(valor, 6, 2);
            d = parteData(valor, 9, 2);
            h = parteData(valor, 12, 2);
            mi = parteData(valor, 15, 2);
            bool ok = false;
            s = valor.mid(17, 2).toInt(&ok);
            if (!ok)
                s = 0;
        } else {
            d = parteData(valor, 1, 2);
            m = parteData(valor, 4, 2);
            a = parteData(valor, 7, 4);
            const QChar c11 = valor.size() > 10 ? valor.at(10) : QChar();
            const int base = (c11 == QLatin1Char('T') || c11 == QLatin1Char(' ')) ? 12 : 11;
            h = parteData(valor, base, 2);
            mi = parteData(valor, base + 3, 2);
            s = parteData(valor, base + 6, 2);
        }
        return compoe(valor, a, m, d, h, mi, s, true, true);
    }
    case T::tcHor:
        return compoe(valor, 0, 0, 0, parteData(valor, 1, 2), parteData(valor, 4, 2), parteData(valor, 7, 2),
                      false, true);
    case T::tcHorCFe:
        return compoe(valor, 0, 0, 0, parteData(valor, 1, 2), parteData(valor, 3, 2), parteData(valor, 5, 2),
                      false, true);
    case T::tcDatCFe:
        return compoe(valor, parteData(valor, 1, 4), parteData(valor, 5, 2), parteData(valor, 7, 2), 0, 0, 0,
                      true, false);
    case T::tcDatHorCFe:
        return compoe(valor, parteData(valor, 1, 4), parteData(valor, 5, 2), parteData(valor, 7, 2),
                      parteData(valor, 9, 2), parteData(valor, 11, 2), parteData(valor, 13, 2), true, true);
    case T::tcDatVcto:
        return compoe(valor, parteData(valor, 7, 4), parteData(valor, 4, 2), parteData(valor, 1, 2), 0, 0, 0,
                      true, false);
    case T::tcDatBol:
        return compoe(valor, parteData(valor, 5, 4), parteData(valor, 3, 2), parteData(valor, 1, 2), 0, 0, 0,
                      true, false);
    default:
        return QVariant(valor);
    }
}

platform::Currency ConverteDecimalLido(T Tipo, const QString &bruto, QAnyStringView tag)
{
    const double lido = ConverteCampoLido(Tipo, bruto, tag).toDouble();
    if (lido == 0 && !std::isnan(lido))
        return platform::Currency(); // empty or not a number reads 0, as every decimal field does
    // Read from the text itself, so that 9999999999999.99 is not moved by the nearest double.
    QString texto = numeroLido(shared::TiraEspacos(bruto));
    texto.replace(QLatin1Char('.'), platform::DecimalSeparator);
    platform::Currency exato;
    if (platform::TryStrToCurr(texto, &exato, platform::RoundingMode::HalfEven))
        return exato;
    if (platform::Currency::tryFromDouble(lido, &exato))
        return exato;
    throw EConversaoErro(QStringLiteral("Tag <%1> com valor numérico fora da faixa aceita: %2")
                             .arg(shared::TiraEspacos(tag.toString()), shared::TiraEspacos(bruto).left(60)));
}

QString TCampoLido::bruto() const
{
    return m_no ? conteudoCampo(m_no) : QString();
}

// (called only for a present field)
QString TCampoLido::textoPresente() const
{
    // ASCII (most fields) is the same text read as Latin-1, which converts faster.
    if (std::string_view ascii; textoAscii(&ascii))
        return textoCurto(ascii);
    if (std::string_view unico; textoUnico(m_no, &unico) && !unico.empty())
        return QString::fromUtf8(unico.data(), qsizetype(unico.size()));
    return shared::TiraEspacos(conteudoCampo(m_no));
}

bool TCampoLido::textoAscii(std::string_view *texto) const
{
    std::string_view unico;
    if (!m_no || !textoUnico(m_no, &unico) || unico.empty() ||
        !std::all_of(unico.cbegin(), unico.cend(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return false;
    *texto = unico;
    return true;
}

int TCampoLido::inteiroPresente() const
{
    // Up to nine digits cannot overflow and read as toInt reads them.
    std::string_view unico;
    if (textoUnico(m_no, &unico) && unico.size() <= 9 &&
        std::all_of(unico.cbegin(), unico.cend(), [](char c) { return c >= '0' && c <= '9'; })) {
        int v = 0;
        for (char c : unico)
            v = v * 10 + (c - '0');
        return v;
    }
    return ConverteCampoLido(T::tcInt, conteudoCampo(m_no), QLatin1StringView(m_nome)).toInt();
}

platform::Currency TCampoLido::decimalPresente(T tipo) const
{
    platform::Currency rapido;
    if (decimalEscrito(m_no, &rapido))
        return rapido;
    return ConverteDecimalLido(tipo, conteudoCampo(m_no), QLatin1StringView(m_nome));
}

double TCampoLido::realPresente(T tipo) const
{
    std::string_view unico;
    if (double v = 0; tipoDecimal(tipo) && textoUnico(m_no, &unico) &&
                      decimalSimples(unico.data(), qsizetype(unico.size()), v))
        return v;
    return ConverteCampoLido(tipo, conteudoCampo(m_no), QLatin1StringView(m_nome)).toDouble();
}

TDateTime TCampoLido::dataPresente(T tipo) const
{
    return TDateTime(ConverteCampoLido(tipo, conteudoCampo(m_no), QLatin1StringView(m_nome)).toDouble());
}

} // namespace tavil::fiscal
