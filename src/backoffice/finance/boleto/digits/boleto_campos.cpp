/*
 * Turns one boleto record into its printed and coded fields, by looking up the rules of the
 * record's bank and applying them. The bank is found from the first three characters of `banco`; a
 * rule is either a function of that bank or a general form chosen by an enum. ComporCodigosBoleto
 * is the main path: it checks the wallet values, then the amount, then builds the free field, the
 * bar code and the line, and stops at the first refusal. The check digits at the end depend only
 * on the number they are given. Nothing is kept between calls.
 */
#include "backoffice/finance/boleto/digits/boleto_campos.h"

#include <algorithm>
#include <vector>

#include "backoffice/finance/banks/pecas_boleto.h"
#include "backoffice/finance/banks/tabela_bancos.h"
#include "backoffice/finance/boleto/digits/boleto_digits.h"
#include "shared/routines/finance/boleto_numbers.h"
#include "shared/routines/text/check_digits.h"

namespace tavil::backoffice::boleto {

namespace {

using bankfiles::ComZeros;
using bankfiles::Digitos;
using bankfiles::TBoletoBanco;
using bankfiles::TCampoCarteira;
using bankfiles::TExigenciaBoleto;
using bankfiles::TNossoNumeroBoleto;

QString CodigoBanco(const TRegistroBoleto &b)
{
    return b.banco.left(3);
}

// Wallet in 2 digits plus number in 11, followed by the check digit of those 13. Wallet "9" and
// number "123" give the base "0900000000123". Only the first 11 characters of the number are read.
QString CompletoCarteiraMais11(const TRegistroBoleto &b)
{
    const QString base = ComZeros(Digitos(b.carteira), 2) + ComZeros(Digitos(b.nossoNumero.left(11)), 11);
    return base + shared::DigitoNossoNumero(base, false);
}

// The boleto rows of the record's bank, null when no bank's file gives its digits.
const TBoletoBanco *RegraDoBanco(const TRegistroBoleto &b)
{
    const bankfiles::TBanco *banco = bankfiles::Banco(CodigoBanco(b));
    // A bank that is in the table but has no digit rules is treated like an unknown one, so
    // callers have a single null case to handle.
    return banco && banco->Boleto.Digitos ? &banco->Boleto : nullptr;
}

QString Completo(const TBoletoBanco &regra, const TRegistroBoleto &b)
{
    // The bank's own function takes precedence; the general forms below are used only when it has
    // none.
    if (regra.NossoNumeroDoBanco)
        return regra.NossoNumeroDoBanco(b);
    switch (regra.NossoNumero) {
    case TNossoNumeroBoleto::Inalterado:
        return b.nossoNumero;
    case TNossoNumeroBoleto::Zeros:
        return ComZeros(b.nossoNumero, regra.LarguraNossoNumero);
    case TNossoNumeroBoleto::CarteiraMais11:
        return CompletoCarteiraMais11(b);
    }
    return {};
}

// Returns a reference into `b`, so the result must not outlive the record.
const QString &ValorCarteira(const TRegistroBoleto &b, TCampoCarteira campo)
{
    switch (campo) {
    case TCampoCarteira::Agencia:
        return b.codigoAgencia;
    case TCampoCarteira::Conta:
        return b.codigoConta;
    case TCampoCarteira::Convenio:
        return b.convenio;
    case TCampoCarteira::Cedente:
        return b.codigoCedente;
    case TCampoCarteira::CedenteCarteira:
        break;
    }
    return b.codCedenteCarteira;
}

bool SoDigitos(const QString &texto)
{
    // Empty text is refused explicitly, since the size comparison alone would accept it.
    return !texto.isEmpty() && Digitos(texto).size() == texto.size();
}

} // namespace

QString NossoNumeroCompleto(const TRegistroBoleto &boleto)
{
    const TBoletoBanco *regra = RegraDoBanco(boleto);
    return regra ? Completo(*regra, boleto) : QString();
}

QString FormataNossoNumero(const TRegistroBoleto &boleto)
{
    const QString n = NossoNumeroCompleto(boleto);
    const TBoletoBanco *regra = RegraDoBanco(boleto);
    // Without a format, or without a rule, the full number is printed as it is; for an unknown
    // bank that is empty text.
    return regra && regra->Formato ? regra->Formato(boleto, n) : n;
}

QString CampoLivre(const TRegistroBoleto &boleto)
{
    const TBoletoBanco *regra = RegraDoBanco(boleto);
    if (!regra || !regra->CampoLivre)
        return {};
    // The bank's function receives the full number already composed, so it need not build it
    // again.
    return regra->CampoLivre(boleto, Completo(*regra, boleto));
}

QString CarteiraFormatada(const TRegistroBoleto &boleto)
{
    const TBoletoBanco *regra = RegraDoBanco(boleto);
    return regra && regra->CarteiraImpressa ? regra->CarteiraImpressa(boleto) : boleto.carteira;
}

QString AgenciaCodigoBeneficiario(const TRegistroBoleto &boleto)
{
    const TRegistroBoleto &b = boleto;
    const TBoletoBanco *regra = RegraDoBanco(boleto);
    if (regra && regra->AgenciaBeneficiario)
        return regra->AgenciaBeneficiario(b);
    // The last character of the account is printed as its digit: agency "1234" and account "56789"
    // give "1234/5678-9". The qMin keeps an empty account from being chopped by one, and the text
    // is then "1234/-".
    const QString conta = b.codigoConta.chopped(qMin<qsizetype>(1, b.codigoConta.size()));
    return b.codigoAgencia + u'/' + conta + u'-' + b.codigoConta.right(1);
}

QString NossoNumeroHSBC(const QString &numero, const QString &codigoCedente, platform::TDateTime vencimento)
{
    return bankfiles::NossoNumeroComVencimento(numero, codigoCedente, vencimento);
}

QString ValidaConfiguracaoBoleto(const TRegistroBoleto &boleto)
{
    const TBoletoBanco *regra = RegraDoBanco(boleto);
    if (!regra)
        return {};
    // A copy of the bank's fixed requirements, because those that depend on this record's wallet
    // are appended to it. The first one not met decides the message.
    std::vector<TExigenciaBoleto> exigencias(regra->Exigencias);
    if (regra->ExigenciasDaCarteira)
        for (const TExigenciaBoleto &e : regra->ExigenciasDaCarteira(boleto))
            exigencias.push_back(e);
    for (const TExigenciaBoleto &e : exigencias) {
        const QString &valor = ValorCarteira(boleto, e.Campo);
        // An integer requirement tests the whole value with EhInteiro; the other kind is satisfied
        // by a single digit anywhere in it.
        const bool bom = e.Inteiro ? bankfiles::EhInteiro(valor) : !Digitos(valor).isEmpty();
        if (!bom)
            return QStringLiteral("Configuração da carteira inválida para o boleto: %1.")
                .arg(QString::fromUtf8(e.Nome));
    }
    return {};
}

QString ValidaValorBoleto(qint64 centavos)
{
    if (centavos < 0)
        return QStringLiteral("Valor do boleto não pode ser negativo.");
    // The largest value that fits is 9999999999 cents, that is 99,999,999.99.
    if (centavos > Q_INT64_C(9999999999))
        return QStringLiteral(
            "Valor do boleto acima do limite do código de barras (10 dígitos de centavos).");
    return {};
}

// The checks run before any code is built, and the fields are filled only after all of them pass.
// On refusal `mensagem` is set and the codes stay empty, which is what the two short forms below
// pass on.
TCodigosBoleto ComporCodigosBoleto(const TRegistroBoleto &boleto)
{
    TCodigosBoleto r;
    r.mensagem = ValidaConfiguracaoBoleto(boleto);
    if (!r.mensagem.isEmpty())
        return r;
    r.mensagem = ValidaValorBoleto(boleto.valorTituloCentavos);
    if (!r.mensagem.isEmpty())
        return r;
    const QString livre = CampoLivre(boleto);
    const QString codigo =
        CodigoBarrasBoleto(CodigoBanco(boleto), FatorVencimento(boleto.dtVencimento),
                           ComZeros(QString::number(boleto.valorTituloCentavos), 10), livre);
    // A full code has 3 + 1 + 1 + 4 + 10 + 25 = 44 characters, so a bank code or free field of the
    // wrong width shows up in the length. SoDigitos also stops letters and blanks that a length
    // check would accept.
    if (livre.isEmpty() || !SoDigitos(codigo) || !LinhaDigitavelValida(codigo)) {
        r.mensagem = MensagemLinhaDigitavelInvalida();
        return r;
    }
    r.ok = true;
    r.nossoNumeroCompleto = NossoNumeroCompleto(boleto);
    r.campoLivre = livre;
    r.codigoBarras = codigo;
    r.linhaDigitavel = LinhaDigitavelBoleto(codigo);
    return r;
}

QString CodigoBarrasBoleto(const TRegistroBoleto &boleto)
{
    return ComporCodigosBoleto(boleto).codigoBarras;
}

QString LinhaDigitavelBoleto(const TRegistroBoleto &boleto)
{
    return ComporCodigosBoleto(boleto).linhaDigitavel;
}

namespace {

// The modulo-11 digit with the weights 2 to 9 from the rightmost character (then 2 again); the remainders
// 0 and 1 give `resto0` and `resto1`, any other r gives 11 - r.
QString DigitoModulo11Pesos2a9(const QString &numero, const QString &resto0, const QString &resto1)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        // digitValue is -1 for a character that is not a digit; the max turns it into 0 while the
        // weight still moves on. For "12" the sum is 2*2 + 1*3 = 7, and the digit is 11 - 7 = 4.
        soma += std::max(0, numero.at(i).digitValue()) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    if (resto == 0)
        return resto0;
    if (resto == 1)
        return resto1;
    return QString::number(11 - resto);
}

} // namespace

QString DigitosNossoNumeroBanestes(const QString &nossoNumero)
{
    // Drops the original number from the front, leaving just the two digits.
    return NossoNumeroComDigitosBanestes(nossoNumero).sliced(nossoNumero.size());
}

QString NossoNumeroComDigitosBanestes(const QString &nossoNumero)
{
    // the second digit is of the number followed by the first (both written in place)
    const qsizetype n = nossoNumero.size();
    // The buffer starts uninitialized, so the order matters: copy the number, write the first
    // digit, then compute the second over n + 1 characters. Each view covers only what has been
    // written.
    QString numero(n + 2, Qt::Uninitialized);
    QChar *d = numero.data();
    std::copy_n(nossoNumero.constData(), n, d);
    d[n] = QChar(u'0' + shared::ValorDigitoModulo11Pesos(QStringView(d, n), 2, 13));
    d[n + 1] = QChar(u'0' + shared::ValorDigitoModulo11Pesos(QStringView(d, n + 1), 2, 13));
    return numero;
}

// The remainder 0 gives "1" here: "0" sums to 0 and gets "1", while "6" sums to 12, remainder 1,
// and gets "0".
QString DigitoNossoNumeroCredisis(const QString &nossoNumero)
{
    return DigitoModulo11Pesos2a9(nossoNumero, QStringLiteral("1"), QStringLiteral("0"));
}

QString DigitoNossoNumeroUnicred(const QString &nossoNumero)
{
    return DigitoModulo11Pesos2a9(nossoNumero, QStringLiteral("0"), QStringLiteral("0"));
}

} // namespace tavil::backoffice::boleto
