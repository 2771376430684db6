/*
 * Small text and number helpers from which the banks' boleto rules are composed, with a few shared
 * rules built on them. The helpers cut, pad and clean text; the rules join their results with the
 * check digits of the shared routines. Each function depends on its arguments alone.
 */
#include "backoffice/finance/banks/pecas_boleto.h"

#include "shared/routines/text/check_digits.h"

namespace tavil::backoffice::bankfiles {

QString ComZeros(const QString &texto, int n)
{
    // Padding never cuts: a text longer than n comes back whole, so callers that need an exact
    // width cut first, as Ag4 does.
    return texto.rightJustified(n, u'0');
}

QString PrimeirosDigitos(const QString &texto, int k)
{
    return Digitos(texto).left(k);
}

QString Trecho(const QString &texto, int a, int b)
{
    return texto.mid(a - 1, b - a + 1);
}

QString DesdePosicao(const QString &texto, qsizetype posicao, int quantidade)
{
    // Only the start is clamped, not the count: position -2 with 5 characters gives characters 1
    // to 5.
    return texto.mid(qMax<qsizetype>(posicao, 1) - 1, quantidade);
}

bool EhInteiro(const QString &texto)
{
    bool ok = false;
    texto.trimmed().toLongLong(&ok);
    return ok;
}

QString Inteiro(const QString &texto, int n)
{
    return ComZeros(QString::number(texto.trimmed().toLongLong()), n);
}

QString Numero(const QString &texto, int largura)
{
    QString d = Digitos(texto);
    // One digit is always left, so "000" becomes "0" before padding.
    while (d.size() > 1 && d.front() == u'0')
        d.remove(0, 1);
    if (d.isEmpty())
        d = QStringLiteral("0");
    return d.rightJustified(largura, u'0');
}

QString Numero(qint64 valor, int largura)
{
    return QString::number(valor).rightJustified(largura, u'0');
}

qint64 InteiroOuZero(const QString &texto)
{
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

QString Ag4(const TRegistroBoleto &b)
{
    return ComZeros(PrimeirosDigitos(b.codigoAgencia, 4), 4);
}

QString ComDigitoSeparado(const QString &n)
{
    // The qMin keeps chopped within the text's length when it is empty; the result is then just
    // "-".
    return n.chopped(qMin<qsizetype>(1, n.size())) + u'-' + n.right(1);
}

QString ComDigitos10e11(const QString &campo)
{
    // The order matters, because the modulo-11 digit also covers the modulo-10 one.
    const QString com10 = campo + shared::DigitoModulo10(campo);
    return com10 + shared::DigitoModulo11(com10);
}

QString CampoLivreAgenciaCarteira(const TRegistroBoleto &b, const QString &n)
{
    const QString cedente = Digitos(b.codigoCedente);
    // With a 13-character number the parts add up to 4 + 2 + 11 + 7 + 1 = 25 characters, provided
    // the code without its digit has at most seven.
    return Ag4(b) + ComZeros(PrimeirosDigitos(b.carteira, 2), 2) + Trecho(n, 3, 13) +
           ComZeros(cedente.chopped(qMin<qsizetype>(1, cedente.size())), 7) + u'0';
}

QString FormatoDigitoSeparado(const TRegistroBoleto &, const QString &n)
{
    return ComDigitoSeparado(n);
}

QString FormatoDigitoSeparadoSeHouver(const TRegistroBoleto &, const QString &n)
{
    return n.isEmpty() ? QString() : ComDigitoSeparado(n);
}

QString AgenciaCedente(const TRegistroBoleto &b)
{
    return Ag4(b) + u'/' + b.codigoCedente;
}

QString NossoNumeroComVencimento(const QString &numero, const QString &codigoCedente,
                                 platform::TDateTime vencimento)
{
    const QString s = numero + shared::DigitoModulo11(numero) + u'4';
    const QString data = vencimento.date().toString(QStringLiteral("ddMMyy"));
    // Positions before the start and non-digits count as 0, so operands of different lengths line
    // up on the right.
    auto digitoEm = [](const QString &texto, qsizetype deTras) {
        const qsizetype i = texto.size() - 1 - deTras;
        return i >= 0 && texto.at(i).isDigit() ? texto.at(i).unicode() - '0' : 0;
    };
    QString t(s.size(), u'0');
    int vaiUm = 0;
    for (qsizetype k = 0; k < s.size(); ++k) {
        // Digits 4, 7 and 5 make 16: 6 is written and 1 carried. A carry past the leftmost digit
        // is dropped, keeping t as long as s.
        const int soma = digitoEm(s, k) + vaiUm + digitoEm(codigoCedente, k) + digitoEm(data, k);
        t[s.size() - 1 - k] = QChar(u'0' + soma % 10);
        vaiUm = soma / 10;
    }
    // The sum serves only to get the last digit; the number returned is still s.
    return s + shared::DigitoModulo11(t);
}

} // namespace tavil::backoffice::bankfiles
