/*
 * Turns one product and the print options into the texts a label shows. Both price overloads end
 * in one routine that rounds on decimal digits, and the class picks codes, bars and price from the
 * options, then derives the credit price and instalment from that price. Nothing is cached: each
 * call reads the referenced product and options again, and a typed interest or count that does not
 * convert surfaces there as EEtiqueta.
 */
#include "backoffice/labels/epl2/epl2_values.h"

#include <cstdio>

#include "platform/core/format.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::labels {

QString TextoPrecoEtiqueta(long double valor)
{
    const bool negativo = valor < 0;
    if (negativo)
        valor = -valor;
    // 18 significant digits: d.ddddddddddddddddde±x
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", valor);
    QByteArray digitos;
    int expoente = 0;
    {
        const QByteArray s(buf);
        const int e = int(s.indexOf('e'));
        // Copying digits alone skips the decimal sign, whichever one the C locale writes.
        for (int i = 0; i < e; ++i)
            if (s[i] >= '0' && s[i] <= '9')
                digitos += s[i];
        expoente = s.mid(e + 1).toInt();
    }
    // The digits hold the value as 0.<digits> × 10^(expoente + 1); keep the integer part and two decimals.
    const int inteiros = expoente + 1;
    // For 2.675 expoente is 0, so manter is 3: "267" is kept and the next digit, 5, rounds it up
    // to "268".
    const int manter = inteiros + 2;
    QByteArray mantidos;
    bool sobe = false;
    if (manter <= 0) {
        // 0.005 has expoente -3 and manter 0: no digit is kept, but the leading 5 still rounds up
        // to one centavo. Smaller exponents give zero.
        sobe = manter == 0 && digitos[0] >= '5';
    } else {
        // From 10^15 upwards the 18 digits run out, and the rounding digit at index manter must
        // exist.
        while (digitos.size() < manter + 1)
            digitos += '0';
        mantidos = digitos.left(manter);
        sobe = digitos[manter] >= '5';
    }
    // Centavos as a decimal text without separators.
    if (mantidos.isEmpty())
        mantidos = "0";
    // The carry runs leftwards through nines: 9.995 keeps "999", which becomes "000" and then
    // "1000", printed as 10,00.
    if (sobe) {
        int i = int(mantidos.size()) - 1;
        while (i >= 0) {
            if (mantidos[i] == '9') {
                mantidos[i] = '0';
                --i;
            } else {
                mantidos[i] = char(mantidos[i] + 1);
                break;
            }
        }
        if (i < 0)
            mantidos.prepend('1');
    }
    // Three digits guarantee one before the comma: "5" becomes "005", printed as 0,05.
    while (mantidos.size() < 3)
        mantidos.prepend('0');
    QByteArray inteira = mantidos.left(mantidos.size() - 2);
    while (inteira.size() > 1 && inteira[0] == '0')
        inteira.remove(0, 1);
    const QByteArray decimais = mantidos.right(2);
    QString grupos;
    for (int i = 0; i < inteira.size(); ++i) {
        if (i > 0 && (inteira.size() - i) % 3 == 0)
            grupos += platform::ThousandSeparator;
        grupos += QChar(inteira[i]);
    }
    // A negative value that rounds to zero prints without its sign.
    const bool zero = inteira == "0" && decimais == "00";
    return (negativo && !zero ? QStringLiteral("-") : QString()) + grupos + platform::DecimalSeparator +
           QString::fromLatin1(decimais);
}

QString TextoPrecoEtiqueta(platform::Currency valor)
{
    // raw() counts ten-thousandths, so 26750 stands for 2.675.
    return TextoPrecoEtiqueta(static_cast<long double>(valor.raw()) / 10000.0L);
}

long double JuroEtiqueta(const QString &texto)
{
    double v = 0;
    if (!platform::TryStrToFloat(texto, &v))
        throw EEtiqueta{QStringLiteral("O valor de \"% Juro:\" não é um número: \"%1\".").arg(texto)};
    return v;
}

int ParcelasEtiqueta(const QString &texto)
{
    int v = 0;
    // The lower bound of 1 also keeps the division in textoParcela away from zero.
    if (!platform::TryStrToInt(texto.trimmed(), &v) || v < 1)
        throw EEtiqueta{QStringLiteral("O valor de \"Parcelas:\" deve ser um número inteiro maior que zero: "
                                       "\"%1\".")
                            .arg(texto)};
    return v;
}

// Product and options are held by reference, so both must outlive this object.
TValoresEtiqueta::TValoresEtiqueta(const TProdutoEtiqueta &produto, const TOpcoesImpressao &opcoes,
                                   TFonteProdutos fonte, bool promocionalNaNota)
    : m_produto(produto), m_opcoes(opcoes), m_fonte(fonte), m_promocionalNaNota(promocionalNaNota)
{
}

QString TValoresEtiqueta::codigo() const
{
    // Unlike codigoRef, this gives an empty reference as it is, with no fall back to the
    // identifier.
    return m_opcoes.referencia ? m_produto.referencia : m_produto.identificador;
}

QString TValoresEtiqueta::codigoRef() const
{
    if (m_opcoes.referencia && !m_produto.referencia.isEmpty() && !m_opcoes.refBarras)
        return m_produto.referencia;
    return m_produto.identificador;
}

QString TValoresEtiqueta::barras() const
{
    return m_opcoes.refBarras ? m_produto.referencia : m_produto.codBarra;
}

bool TValoresEtiqueta::temBarras() const
{
    return m_opcoes.refBarras || !m_produto.codBarra.isEmpty();
}

QString TValoresEtiqueta::descricao() const
{
    return shared::TrocaAcentos(m_produto.descricao);
}

QString TValoresEtiqueta::descricaoMaiuscula() const
{
    QString d = descricao();
    for (QChar &c : d)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return d;
}

platform::Currency TValoresEtiqueta::preco() const
{
    if ((m_fonte != TFonteProdutos::NotaCompra || m_promocionalNaNota) && m_opcoes.promocional)
        return m_produto.prcPromocional;
    return m_produto.prcVenda;
}

QString TValoresEtiqueta::textoPreco() const
{
    return TextoPrecoEtiqueta(preco());
}

long double TValoresEtiqueta::aPrazo() const
{
    const long double p = static_cast<long double>(preco().raw()) / 10000.0L;
    // The result stays unrounded: 50,00 at 5% gives 52.5, and textoParcela divides that by 3 to
    // print 17,50.
    return p * (1.0L + JuroEtiqueta(m_opcoes.juro) / 100.0L);
}

QString TValoresEtiqueta::textoAPrazo() const
{
    return TextoPrecoEtiqueta(aPrazo());
}

QString TValoresEtiqueta::textoParcela() const
{
    return TextoPrecoEtiqueta(aPrazo() / ParcelasEtiqueta(m_opcoes.parcelas));
}

} // namespace tavil::backoffice::labels
