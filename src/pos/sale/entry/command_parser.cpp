/*
 * Turns the text typed on the sale's command line into a structured command, and decodes
 * quantities and totals from scale labels. `AnalisaComando` tries the forms in a fixed order
 * (cancel, value, quantity, plain code) and the first that fits wins. Nothing here touches the
 * database or keeps state: every result depends only on the arguments, and refusals come back as
 * message text.
 */
#include "pos/sale/entry/command_parser.h"

#include "platform/core/format.h"

namespace tavil::pos {

using platform::Currency;

namespace {

// True for an empty text as well, so a lone "-" counts as a cancel command and yields the item
// number "000".
bool SoDigitos(const QString &texto)
{
    for (QChar c : texto)
        if (!c.isDigit())
            return false;
    return true;
}

bool TemDigito(const QString &texto)
{
    for (QChar c : texto)
        if (c.isDigit())
            return true;
    return false;
}

QString ComVirgula(QString texto)
{
    return texto.replace(u'.', u',').trimmed();
}

TComandoVenda Invalido(const char *mensagem)
{
    TComandoVenda c;
    c.tipo = TTipoComando::Invalido;
    c.erro = QString::fromUtf8(mensagem);
    return c;
}

} // namespace

QString NumeroItemCupom(const QString &numero)
{
    return (QStringLiteral("000") + numero).right(3);
}

QString NumeroItemCupom(int numero)
{
    return NumeroItemCupom(QString::number(numero));
}

TComandoVenda AnalisaComando(const QString &textoDigitado)
{
    const QString texto = textoDigitado.trimmed();
    TComandoVenda c;
    if (texto.startsWith(u'-') && SoDigitos(texto.mid(1))) {
        c.tipo = TTipoComando::CancelaItem;
        c.numeroItem = NumeroItemCupom(texto.mid(1));
        return c;
    }
    const qsizetype cifrao = texto.indexOf(u'$');
    // A "$" with no digit before it is not a value command: "$123" falls through and ends up as
    // the plain code "$123".
    if (cifrao >= 0 && TemDigito(texto.left(cifrao))) {
        c.codigo = texto.mid(cifrao + 1).trimmed();
        if (c.codigo.isEmpty())
            return Invalido(kMsgItemNaoInformado);
        Currency valor;
        if (!platform::TryStrToCurr(ComVirgula(texto.left(cifrao)), &valor))
            return Invalido(kMsgValorTotalInvalido);
        c.tipo = TTipoComando::VendaPorValor;
        c.valor = valor;
        return c;
    }
    const qsizetype asterisco = texto.indexOf(u'*');
    if (asterisco >= 0) {
        const QString antes = texto.left(asterisco);
        c.codigo = texto.mid(asterisco + 1).trimmed();
        c.tipo = TTipoComando::VendaPorQuantidade;
        // Without a digit before the "*", as in "*123", the command is still a sale by quantity,
        // but `quantidadeDigitada` stays false and an empty code is accepted.
        if (TemDigito(antes)) {
            if (c.codigo.isEmpty())
                return Invalido(kMsgItemNaoInformado);
            Currency quantidade;
            if (!platform::TryStrToCurr(ComVirgula(antes), &quantidade))
                return Invalido(kMsgQuantidadeInvalida);
            c.quantidadeDigitada = true;
            c.quantidade = quantidade;
            c.textoQuantidade = ComVirgula(antes);
        }
        return c;
    }
    c.codigo = texto;
    return c;
}

// Text that is not a number skips the fraction check but still goes through the length check.
QString ValidaQuantidadeDigitada(const QString &textoQuantidade, bool vendaFracionada, const QString &unidade)
{
    const QString texto = ComVirgula(textoQuantidade);
    Currency quantidade;
    // `raw()` counts in fractions of a unit, so a remainder by `Scale` means decimals: 2,0 leaves
    // none and passes, 1,5 leaves half a unit and is refused.
    if (platform::TryStrToCurr(texto, &quantidade) && !vendaFracionada &&
        quantidade.raw() % Currency::Scale != 0)
        return QStringLiteral("Não é permitida a venda fracionada para a unidade de medida ") + unidade +
               QStringLiteral(".");
    const qsizetype virgula = texto.indexOf(u',');
    // Characters before the comma are counted, not the value: "99999,5" has five and passes,
    // "100000" has six and is refused. Leading zeros and a sign count too.
    if ((virgula < 0 ? texto : texto.left(virgula)).size() >= 6)
        return QString::fromUtf8(kMsgQuantidadeAcima);
    return QString();
}

QString ValidaQuantidadeDigitada(Currency quantidade, bool vendaFracionada, const QString &unidade)
{
    return ValidaQuantidadeDigitada(platform::CurrToStr(quantidade), vendaFracionada, unidade);
}

bool EhEtiquetaBalanca(const QString &codigoDigitado, const QString &codBarraProduto)
{
    const QString codigo = codigoDigitado.trimmed();
    return codBarraProduto.trimmed().startsWith(u'2') && codigo.startsWith(u'2') && codigo.size() > 11 &&
           TemDigito(codigo.mid(6, 7));
}

// With the code "2000010012345" the six characters taken are "001234", giving 1234: a total of
// 12.34 for "PRC", 1.234 for "KG" or 1234 units for "KU". With no digits the number is 0.
TEtiquetaPdv LeEtiquetaPdv(const QString &codigoDigitado, const QString &padrao, const QString &unidade,
                           Currency unitario)
{
    QString digitos;
    for (QChar ch : codigoDigitado.trimmed().mid(6, 6))
        if (ch.isDigit())
            digitos += ch;
    const qint64 numero = digitos.toLongLong();
    TEtiquetaPdv e;
    const QString u = unidade.trimmed().toUpper();
    if (padrao.trimmed().toUpper() == QLatin1String("PRC")) {
        e.etiquetaPreco = true;
        e.total = Currency::fromRaw(numero * 100);
        // The price must be above zero to divide by; otherwise only the total is returned. A total
        // of 12.34 at 5.00 per unit gives a quantity of 2.468.
        if (unitario > Currency()) {
            e.alterouQuantidade = true;
            e.quantidade = e.total.divided(unitario, platform::RoundingMode::HalfAwayFromZero);
        }
    } else if (u == QLatin1String("KG")) {
        e.alterouQuantidade = true;
        e.quantidade = Currency::fromRaw(numero * 10); // grams: ten-thousandths of a kilogram × 10
    } else if (u == QLatin1String("KU")) {
        e.alterouQuantidade = true;
        e.quantidade = Currency(qint64(numero));
    }
    return e;
}

} // namespace tavil::pos
