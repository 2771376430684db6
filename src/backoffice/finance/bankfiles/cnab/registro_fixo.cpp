/*
 * Builds a record by appending fields to one growing string whose length is the cursor: a field
 * must start right after it, and the line is released only at the declared width. The free
 * functions shape the values beforehand; the F pair formats a number and, unlike Z, never cuts it,
 * so a large value can exceed n characters.
 */
#include "backoffice/finance/bankfiles/cnab/registro_fixo.h"

#include <stdexcept>

namespace tavil::backoffice::bankfiles {

TRegistroFixo::TRegistroFixo(int largura) : m_largura(largura)
{
    m_texto.reserve(largura);
}

TRegistroFixo &TRegistroFixo::campo(int posicao, int tamanho, const QString &valor)
{
    // With 19 characters written only position 20 is accepted; a wrong position or a width below 1
    // throws before the text changes.
    if (posicao != m_texto.size() + 1 || tamanho <= 0)
        throw std::logic_error("campo fora de posição: " + std::to_string(posicao));
    m_texto += valor.size() >= tamanho ? valor.left(tamanho) : valor + QString(tamanho - valor.size(), u' ');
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

QString L(const QString &texto, int n)
{
    return texto.size() >= n ? texto.left(n) : texto + QString(n - texto.size(), u' ');
}

QString R(const QString &texto, int n)
{
    return texto.size() >= n ? texto.right(n) : QString(n - texto.size(), u' ') + texto;
}

QString ZR(const QString &texto, int n)
{
    return texto.size() >= n ? texto.left(n) : texto + QString(n - texto.size(), u'0');
}

QString F(const QString &texto, int n)
{
    bool ok = false;
    // Text past the 64-bit range fails to parse too and is written as zeros.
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

} // namespace tavil::backoffice::bankfiles
