#include "backoffice/finance/banks/registro_fixo.h"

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
    m_texto += L(valor, tamanho);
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

QString Z(const QString &texto, int n)
{
    return texto.size() >= n ? texto.right(n) : QString(n - texto.size(), u'0') + texto;
}

QString ZE(const QString &texto, int n)
{
    return texto.size() >= n ? texto.left(n) : QString(n - texto.size(), u'0') + texto;
}

QString L(const QString &texto, int n)
{
    return texto.size() >= n ? texto.left(n) : texto + QString(n - texto.size(), u' ');
}

QString R(const QString &texto, int n)
{
    return texto.size() >= n ? texto.right(n) : QString(n - texto.size(), u' ') + texto;
}

QString RE(const QString &texto, int n)
{
    return texto.size() >= n ? texto.left(n) : QString(n - texto.size(), u' ') + texto;
}

QString ZR(const QString &texto, int n)
{
    return texto.size() >= n ? texto.left(n) : texto + QString(n - texto.size(), u'0');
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
