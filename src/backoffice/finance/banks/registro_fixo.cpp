#include "backoffice/finance/banks/registro_fixo.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/format.h"

namespace tavil::backoffice::bankfiles {

TRegistroFixo::TRegistroFixo(int largura) : m_largura(largura)
{
    m_texto.reserve(largura);
}

TRegistroFixo &TRegistroFixo::campo(int posicao, int tamanho, const QString &valor)
{
    if (posicao != m_texto.size() + 1 || tamanho <= 0)
        throw std::logic_error("campo fora de posição: " + std::to_string(posicao));
    // (as L(valor, tamanho), written in place)
    const qsizetype n = std::min<qsizetype>(valor.size(), tamanho);
    m_texto.append(valor.constData(), n);
    if (n < tamanho)
        m_texto.resize(m_texto.size() + (tamanho - n), u' ');
    return *this;
}

QString TRegistroFixo::linha() const
{
    if (m_texto.size() != m_largura)
        throw std::logic_error("registro com " + std::to_string(m_texto.size()) + " colunas");
    return m_texto;
}

QString Digitos(const QString &texto)
{
    QString r;
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9')
            r += c;
    return r;
}

namespace {

// `texto` (already no longer than `n`) with `n - size` copies of `enche` before or after it, in one string.
QString preenchido(const QString &texto, int n, char16_t enche, bool antes)
{
    QString r(n, Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(r.data());
    const qsizetype falta = n - texto.size();
    char16_t *onde = antes ? d + falta : d;
    std::copy_n(reinterpret_cast<const char16_t *>(texto.constData()), texto.size(), onde);
    std::fill_n(antes ? d : d + texto.size(), falta, enche);
    return r;
}

} // namespace

QString Z(const QString &texto, int n)
{
    return texto.size() >= n ? texto.right(n) : preenchido(texto, n, u'0', true);
}

QString ZE(const QString &texto, int n)
{
    return texto.size() >= n ? texto.left(n) : preenchido(texto, n, u'0', true);
}

QString L(const QString &texto, int n)
{
    return texto.size() >= n ? texto.left(n) : preenchido(texto, n, u' ', false);
}

QString R(const QString &texto, int n)
{
    return texto.size() >= n ? texto.right(n) : preenchido(texto, n, u' ', true);
}

QString RE(const QString &texto, int n)
{
    return texto.size() >= n ? texto.left(n) : preenchido(texto, n, u' ', true);
}

QString ZR(const QString &texto, int n)
{
    return texto.size() >= n ? texto.left(n) : preenchido(texto, n, u'0', false);
}

QString F(const QString &texto, int n)
{
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    return F(ok ? v : 0, n);
}

QString F(qint64 valor, int n)
{
    return QStringLiteral("%1").arg(valor, n, 10, QChar(u'0'));
}

QString Brancos(int n)
{
    return QString(n, u' ');
}

QString Zeros(int n)
{
    return QString(n, u'0');
}

std::optional<QString> Centavos(platform::Currency valor, int n)
{
    const qint64 centavos = platform::roundedQuotient(valor.raw(), platform::Currency::Scale / 100,
                                                      platform::RoundingMode::HalfEven);
    const QString digitos = QString::number(centavos);
    if (centavos < 0 || digitos.size() > n)
        return std::nullopt;
    return Z(digitos, n);
}

QString DataOuZeros(platform::TDateTime data, const QString &formato)
{
    if (data.value() <= 0)
        return Zeros(int(formato.size()));
    // (the records' two day patterns, written without reading the pattern)
    const bool ddmmyyyy = formato == u"ddmmyyyy";
    if (ddmmyyyy || formato == u"ddmmyy") {
        const QDate d = data.date();
        char16_t t[8];
        auto dois = [](char16_t *o, int v) {
            o[0] = char16_t(u'0' + v / 10 % 10);
            o[1] = char16_t(u'0' + v % 10);
        };
        dois(t, d.day());
        dois(t + 2, d.month());
        if (ddmmyyyy) {
            dois(t + 4, d.year() / 100);
            dois(t + 6, d.year() % 100);
        } else {
            dois(t + 4, d.year() % 100);
        }
        return QString(reinterpret_cast<const QChar *>(t), ddmmyyyy ? 8 : 6);
    }
    return platform::FormatDateTime(formato, data);
}

QString LeCampo(const QString &linha, TCampoFixo c)
{
    return linha.mid(c.Posicao - 1, c.Tamanho).leftJustified(c.Tamanho, u' ');
}

std::optional<platform::Currency> LeCentavos(const QString &linha, TCampoFixo c)
{
    const QString t = LeCampo(linha, c).trimmed();
    if (t.isEmpty())
        return platform::Currency();
    for (const QChar ch : t)
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
    return platform::Currency::fromRaw(t.toLongLong() * (platform::Currency::Scale / 100));
}

} // namespace tavil::backoffice::bankfiles
