#include "backoffice/finance/banks/registro_fixo.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "platform/core/format.h"

namespace tavil::backoffice::bankfiles {

TRegistroFixo::TRegistroFixo(int largura, int primeira)
    : m_largura(largura), m_primeira(primeira), m_proprio(std::max(largura, 0), Qt::Uninitialized),
      m_texto(&m_proprio), m_inicio(0)
{
}

TRegistroFixo::TRegistroFixo(QString &destino, int largura)
    : m_largura(largura), m_primeira(1), m_texto(&destino), m_inicio(destino.size())
{
    destino.resize(m_inicio + std::max(largura, 0));
}

TRegistroFixo::TRegistroFixo(TRegistroFixo &&outro) noexcept
    : m_largura(outro.m_largura), m_primeira(outro.m_primeira), m_fim(outro.m_fim),
      m_proprio(std::move(outro.m_proprio)),
      m_texto(outro.m_texto == &outro.m_proprio ? &m_proprio : outro.m_texto), m_inicio(outro.m_inicio)
{
}

char16_t *TRegistroFixo::abreForaDoComum(int posicao, int tamanho)
{
    if (posicao != m_primeira + m_fim || tamanho <= 0)
        throw std::logic_error("campo fora de posição: " + std::to_string(posicao));
    // past the record's width: kept, refused by linha() and confere()
    if (m_inicio + m_fim + tamanho > m_texto->size())
        m_texto->resize(m_inicio + m_fim + tamanho);
    char16_t *d = reinterpret_cast<char16_t *>(m_texto->data()) + m_inicio + m_fim;
    m_fim += tamanho;
    return d;
}

TRegistroFixo &TRegistroFixo::numero(int posicao, int tamanho, qint64 valor)
{
    if (valor == 0)
        return zerosFrente(posicao, tamanho, QStringView());
    // 10 to the width: a positive number below it is written in its columns from the right, zeros in front
    static constexpr auto potencias = [] {
        std::array<quint64, 20> p{};
        p[0] = 1;
        for (std::size_t i = 1; i < p.size(); ++i)
            p[i] = p[i - 1] * 10;
        return p;
    }();
    if (valor > 0 && tamanho > 0 && (tamanho >= 20 || quint64(valor) < potencias[std::size_t(tamanho)])) {
        char16_t *d = abre(posicao, tamanho);
        int i = tamanho;
        for (quint64 v = quint64(valor); v; v /= 10)
            d[--i] = char16_t(u'0' + v % 10);
        detalhe::encheCampo(d, i, u'0');
        return *this;
    }
    char16_t texto[21];
    char16_t *fim = texto + 21, *c = fim;
    quint64 v = valor < 0 ? 0 - quint64(valor) : quint64(valor);
    do {
        *--c = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v);
    if (valor < 0)
        *--c = u'-';
    return zerosFrente(posicao, tamanho, QStringView(c, fim - c));
}

QString TRegistroFixo::linha() const
{
    confere();
    return m_texto == &m_proprio ? m_proprio : m_texto->mid(m_inicio, m_fim);
}

void TRegistroFixo::confere() const
{
    if (m_fim != m_largura)
        throw std::logic_error("registro com " + std::to_string(m_fim) + " colunas");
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

namespace {

// The date's digits in one of the records' two day patterns ("ddmmyyyy", "ddmmyy"), written without reading
// the pattern, into `t`: their count, or 0 for another pattern.
int digitosDia(platform::TDateTime data, QStringView formato, char16_t *t)
{
    const auto igual = [&](std::u16string_view padrao) {
        return std::u16string_view(formato.utf16(), std::size_t(formato.size())) == padrao;
    };
    const bool ddmmyyyy = igual(u"ddmmyyyy");
    if (!ddmmyyyy && !igual(u"ddmmyy"))
        return 0;
    // (the day, month and year worked out of the date once)
    int ano = 0, mes = 0, dia = 0;
    data.date().getDate(&ano, &mes, &dia);
    const auto dois = [](char16_t *o, int v) {
        o[0] = char16_t(u'0' + v / 10 % 10);
        o[1] = char16_t(u'0' + v % 10);
    };
    dois(t, dia);
    dois(t + 2, mes);
    if (!ddmmyyyy) {
        dois(t + 4, ano % 100);
        return 6;
    }
    dois(t + 4, ano / 100);
    dois(t + 6, ano % 100);
    return 8;
}

} // namespace

QString DataOuZeros(platform::TDateTime data, const QString &formato)
{
    if (data.value() <= 0)
        return Zeros(int(formato.size()));
    char16_t t[8];
    if (const int n = digitosDia(data, formato, t))
        return QString(reinterpret_cast<const QChar *>(t), n);
    return platform::FormatDateTime(formato, data);
}

TRegistroFixo &TRegistroFixo::dataOuZeros(int posicao, int tamanho, platform::TDateTime data,
                                          QStringView formato)
{
    // (zeros of the pattern fitted with zeros in front fill the field with zeros)
    if (data.value() <= 0)
        return zerosFrente(posicao, tamanho, QStringView());
    char16_t t[8];
    if (const int n = digitosDia(data, formato, t))
        return zerosFrente(posicao, tamanho, QStringView(t, n));
    return zerosFrente(posicao, tamanho, platform::FormatDateTime(formato.toString(), data));
}

QString LeCampo(QStringView linha, TCampoFixo c)
{
    const QStringView lido = linha.mid(c.Posicao - 1, c.Tamanho);
    // a field of one column holding a character of ASCII (a record's letter, a code) is answered from a
    // constant text: nothing is made for it
    if (c.Tamanho == 1 && lido.size() <= 1) {
        static constexpr auto ascii = [] {
            std::array<char16_t, 128> a{};
            for (std::size_t i = 0; i < a.size(); ++i)
                a[i] = char16_t(i);
            return a;
        }();
        const char16_t letra = lido.isEmpty() ? u' ' : lido.front().unicode();
        if (letra < ascii.size())
            return QString::fromRawData(reinterpret_cast<const QChar *>(&ascii[letra]), 1);
    }
    QString campo(std::max(c.Tamanho, int(lido.size())), Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(campo.data());
    std::copy_n(lido.utf16(), lido.size(), d);
    std::fill(d + lido.size(), d + campo.size(), u' ');
    return campo;
}

std::optional<platform::Currency> LeCentavos(QStringView linha, TCampoFixo c)
{
    // (the blanks past the line's end are trimmed with the field's own)
    const QStringView t = linha.mid(c.Posicao - 1, c.Tamanho).trimmed();
    if (t.isEmpty())
        return platform::Currency();
    for (const QChar ch : t)
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
    // (up to 18 digits the number is summed digit by digit; a longer one is read as the text conversion
    // reads it)
    qint64 centavos = 0;
    if (t.size() <= 18) {
        for (const QChar ch : t)
            centavos = centavos * 10 + (ch.unicode() - u'0');
    } else {
        centavos = t.toLongLong();
    }
    return platform::Currency::fromRaw(centavos * (platform::Currency::Scale / 100));
}

} // namespace tavil::backoffice::bankfiles
