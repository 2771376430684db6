#include "backoffice/finance/boleto/digits/boleto_campos.h"

#include <algorithm>
#include <vector>

#include <QDate>

#include "backoffice/finance/banks/tabela_bancos.h"
#include "backoffice/finance/boleto/digits/boleto_digits.h"
#include "shared/routines/finance/boleto_numbers.h"
#include "shared/routines/text/check_digits.h"

namespace tavil::backoffice::boleto {

namespace {

using shared::DigitoModulo10;
using shared::DigitoModulo11;

// The digit characters of a text, in order.
QString Digitos(const QString &texto)
{
    QString r;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            r += c;
    return r;
}

// Zero-filled on the left to at least n characters.
QString Z(const QString &texto, int n)
{
    return texto.rightJustified(n, u'0');
}

// The first k digit characters of a text.
QString PrimeirosDigitos(const QString &texto, int k)
{
    return Digitos(texto).left(k);
}

// Characters a to b, counted from 1.
QString Trecho(const QString &texto, int a, int b)
{
    return texto.mid(a - 1, b - a + 1);
}

bool EhInteiro(const QString &texto)
{
    bool ok = false;
    texto.trimmed().toLongLong(&ok);
    return ok;
}

// A whole number written with n digits (the value was checked before; 0 when it is not one).
QString Inteiro(const QString &texto, int n)
{
    return Z(QString::number(texto.trimmed().toLongLong()), n);
}

QString Ag4(const TRegistroBoleto &b)
{
    return Z(PrimeirosDigitos(b.codigoAgencia, 4), 4);
}

QString CodigoBanco(const TRegistroBoleto &b)
{
    return b.banco.left(3);
}

enum class TCarteiraCaixa { Posicoes17, SigcbSr, SigcbCr, SicobCr, Outra };

TCarteiraCaixa CarteiraCaixa(const TRegistroBoleto &b)
{
    if (b.nossoNumeroCaixa17Posicoes)
        return TCarteiraCaixa::Posicoes17;
    if (b.carteira == u"SIGCB SR")
        return TCarteiraCaixa::SigcbSr;
    if (b.carteira == u"SIGCB CR")
        return TCarteiraCaixa::SigcbCr;
    if (b.carteira == u"SICOB CR")
        return TCarteiraCaixa::SicobCr;
    return TCarteiraCaixa::Outra;
}

bool CaixaSigcb(const TRegistroBoleto &b)
{
    const TCarteiraCaixa c = CarteiraCaixa(b);
    return c == TCarteiraCaixa::SigcbSr || c == TCarteiraCaixa::SigcbCr;
}

// ---- full nosso número

QString CompletoCaixa(const TRegistroBoleto &b)
{
    QString base;
    switch (CarteiraCaixa(b)) {
    case TCarteiraCaixa::Posicoes17:
        base = u'9' + Z(b.nossoNumero, 17);
        break;
    case TCarteiraCaixa::SigcbSr:
        base = QStringLiteral("24") + Z(b.nossoNumero, 15);
        break;
    case TCarteiraCaixa::SigcbCr:
        base = QStringLiteral("14") + Z(b.nossoNumero, 15);
        break;
    case TCarteiraCaixa::SicobCr:
        base = u'9' + Z(b.nossoNumero, 9);
        break;
    case TCarteiraCaixa::Outra:
        base = u'8' + Z(b.nossoNumero, 14);
        break;
    }
    return base + (CaixaSigcb(b) ? DigitoModulo11(base) : shared::DigitoModulo11Minimo1(base));
}

QString CompletoInalterado(const TRegistroBoleto &b)
{
    return b.nossoNumero;
}

QString CompletoBesc(const TRegistroBoleto &b)
{
    const QString n13 = Z(b.nossoNumero, 13);
    const QString d1 = shared::DigitoModulo11X(n13);
    return n13 + d1 + u'3' + shared::DigitoModulo11X(n13 + d1 + u'3');
}

QString CompletoCarteiraMais11(const TRegistroBoleto &b)
{
    const QString base = Z(Digitos(b.carteira), 2) + Z(Digitos(b.nossoNumero.left(11)), 11);
    return base + shared::DigitoNossoNumero(base, false);
}

QString CompletoUnicred(const TRegistroBoleto &b)
{
    const QString base = Z(Digitos(Trecho(b.nossoNumero, 2, 11)), 10);
    return base + DigitoModulo11(base);
}

QString CompletoCredisis(const TRegistroBoleto &b)
{
    return QStringLiteral("097") + DigitoModulo11(Digitos(b.cnpjEmitente)) + Inteiro(b.codigoAgencia, 4) +
           Inteiro(b.convenio, 6) + Inteiro(b.nossoNumero, 6);
}

// ---- printed nosso número

QString ComDigitoSeparado(const QString &n)
{
    return n.chopped(qMin<qsizetype>(1, n.size())) + u'-' + n.right(1);
}

// ---- free fields

QString LivreCaixa(const TRegistroBoleto &b, const QString &n)
{
    switch (CarteiraCaixa(b)) {
    case TCarteiraCaixa::Posicoes17:
        return u'1' + Inteiro(b.codigoCedente, 6) + Trecho(n, 1, 18);
    case TCarteiraCaixa::SigcbSr:
    case TCarteiraCaixa::SigcbCr: {
        QString beneficiario;
        if (b.codigoCedente.size() < 7) {
            beneficiario = Inteiro(Digitos(b.codigoCedente), 6);
            beneficiario += DigitoModulo11(beneficiario);
        } else {
            beneficiario = Inteiro(Digitos(b.codigoCedente).left(7), 7);
        }
        const QString campo = beneficiario + Trecho(n, 3, 5) + Trecho(n, 1, 1) + Trecho(n, 6, 8) +
                              Trecho(n, 2, 2) + Trecho(n, 9, 17);
        return campo + DigitoModulo11(campo);
    }
    case TCarteiraCaixa::SicobCr: {
        const QString convenio = Digitos(b.convenio);
        return Trecho(n, 1, 10) + Z(convenio.left(4), 4) + Z(convenio.mid(4, 3), 3) +
               Z(Digitos(b.codigoCedente), 8);
    }
    case TCarteiraCaixa::Outra:
        break;
    }
    return Inteiro(Digitos(b.codigoCedente), 5).left(5) + Ag4(b) + QStringLiteral("87") + Trecho(n, 2, 15);
}

QString LivreBancoDoBrasil(const TRegistroBoleto &b, const QString &n)
{
    if (b.tipoCarteira == u"1 (nosso n.c/17 posições)" || b.tipoCarteira == u"2 (nosso n.c/17 posições)")
        return QStringLiteral("000000") + b.nossoNumero + b.carteira.left(2);
    if (b.tipoCarteira == u"1 (nosso n.c/11 posições)")
        return Trecho(n, 1, 11) + Z(b.codigoAgencia.chopped(qMin<qsizetype>(2, b.codigoAgencia.size())), 4) +
               Z(b.codigoConta.chopped(qMin<qsizetype>(1, b.codigoConta.size())), 8) + b.carteira.left(2);
    return {};
}

// The 23 characters followed by their modulo-10 digit and the modulo-11 digit of the 24.
QString ComDigitos10e11(const QString &campo)
{
    const QString com10 = campo + DigitoModulo10(campo);
    return com10 + DigitoModulo11(com10);
}

QString LivreBesc(const TRegistroBoleto &b, const QString &n)
{
    return ComDigitos10e11(Inteiro(b.codigoCedente, 5).left(5) + Trecho(n, 1, 3) + QStringLiteral("25") +
                           Trecho(n, 4, 13) + QStringLiteral("027"));
}

QString LivreHsbc(const TRegistroBoleto &b, const QString &n)
{
    const QDate venc = b.dtVencimento.date();
    return Inteiro(b.codigoCedente, 7) + n.chopped(qMin<qsizetype>(3, n.size())) +
           Z(QString::number(venc.dayOfYear()), 3) + QString::number(venc.year()).right(1) + u'2';
}

QString LivreSicoob(const TRegistroBoleto &b, const QString &n)
{
    const int carteira = b.carteira.left(1).toInt(); // 0 when it is not a number
    bool ok = false;
    int tipo = b.tipoCarteira.left(1).toInt(&ok);
    if (!ok)
        tipo = 1;
    return QString::number(carteira) + b.codigoAgencia.left(4) + Z(QString::number(tipo), 2) +
           Z(Digitos(b.codigoCedente), 7) + Trecho(n, 1, 8) + u'0' +
           Z(Digitos(b.numeroDocumento).right(2), 2);
}

QString LivreSicredi(const TRegistroBoleto &b, const QString &)
{
    const QString campo = QStringLiteral("11") + b.nossoNumero + Ag4(b) + Z(b.postoBeneficiario, 2) +
                          (QStringLiteral("00000") + Digitos(b.codigoCedente)).right(5) +
                          QStringLiteral("10");
    return campo + DigitoModulo11(campo);
}

QString LivreItau(const TRegistroBoleto &b, const QString &n)
{
    const QString carteira = CarteiraFormatada(b);
    const QString agencia = Digitos(b.codigoAgencia);
    const QString conta = b.codigoConta.chopped(qMin<qsizetype>(1, b.codigoConta.size()));
    const QString numero = Digitos(Trecho(n, 4, 11));
    return carteira + numero + DigitoModulo10(agencia + conta + carteira + numero) + agencia + Z(conta, 5) +
           DigitoModulo10(agencia + conta) + QStringLiteral("000");
}

QString LivreSantander(const TRegistroBoleto &b, const QString &n)
{
    return u'9' + Z(Digitos(b.codCedenteCarteira), 7) + n + u'0' + b.tipoCarteira.left(3);
}

QString LivreBradesco(const TRegistroBoleto &b, const QString &n)
{
    const QString cedente = Digitos(b.codigoCedente);
    return Ag4(b) + Z(PrimeirosDigitos(b.carteira, 2), 2) + Trecho(n, 3, 13) +
           Z(cedente.chopped(qMin<qsizetype>(1, cedente.size())), 7) + u'0';
}

QString LivreUnicred(const TRegistroBoleto &b, const QString &n)
{
    return Ag4(b) + Z(Digitos(b.codigoConta), 10) + n;
}

// Count characters from a 1-based position that may fall before the text (then from its start).
QString DesdePosicao(const QString &texto, qsizetype posicao, int quantidade)
{
    return texto.mid(qMax<qsizetype>(posicao, 1) - 1, quantidade);
}

QString LivreNordeste(const TRegistroBoleto &b, const QString &)
{
    return Ag4(b) + Z(Digitos(b.codigoConta), 8) +
           DesdePosicao(Z(b.nossoNumero, 8), b.nossoNumero.size() - 7, 8) +
           Z(PrimeirosDigitos(b.carteira, 2), 2) + QStringLiteral("000");
}

QString LivreBanrisul(const TRegistroBoleto &b, const QString &)
{
    const QString campo = QStringLiteral("21") + Ag4(b) + Z(Digitos(b.codigoCedente.left(7)), 7) +
                          DesdePosicao(Digitos(b.nossoNumero), b.nossoNumero.size() - 9, 8) +
                          QStringLiteral("40");
    return campo + shared::DuploDigitoVerificador(campo);
}

QString LivreAilos(const TRegistroBoleto &b, const QString &)
{
    return Z(PrimeirosDigitos(b.convenio, 6), 6) + Z(Digitos(b.codigoConta), 8) +
           Digitos(b.nossoNumero).right(9) + Z(PrimeirosDigitos(b.carteira, 2), 2);
}

QString LivreSafra(const TRegistroBoleto &b, const QString &)
{
    return u'7' + Inteiro(b.codigoAgencia, 5) + Inteiro(b.codigoConta, 9) + Z(Digitos(b.nossoNumero), 9) +
           u'2';
}

QString LivreCredisis(const TRegistroBoleto &, const QString &n)
{
    return QStringLiteral("00000") + n;
}

QString LivreBanestes(const TRegistroBoleto &b, const QString &n)
{
    return ComDigitos10e11(Trecho(n, 1, 8) + Inteiro(b.codigoConta, 11) + QStringLiteral("4021"));
}

// ---- the bank's rows

using bankfiles::TAgenciaBeneficiario;
using bankfiles::TBoletoBanco;
using bankfiles::TCampoCarteira;
using bankfiles::TCampoLivreBoleto;
using bankfiles::TExigenciaBoleto;
using bankfiles::TFormatoNossoNumero;
using bankfiles::TNossoNumeroBoleto;

// The boleto rows of the record's bank, null when no bank's file gives its digits.
const TBoletoBanco *RegraDoBanco(const TRegistroBoleto &b)
{
    const bankfiles::TBanco *banco = bankfiles::Banco(CodigoBanco(b));
    return banco && banco->Boleto.Digitos ? &banco->Boleto : nullptr;
}

QString Completo(const TBoletoBanco &regra, const TRegistroBoleto &b)
{
    switch (regra.NossoNumero) {
    case TNossoNumeroBoleto::Inalterado:
        return CompletoInalterado(b);
    case TNossoNumeroBoleto::Zeros:
        return Z(b.nossoNumero, regra.LarguraNossoNumero);
    case TNossoNumeroBoleto::CarteiraMais11:
        return CompletoCarteiraMais11(b);
    case TNossoNumeroBoleto::Caixa:
        return CompletoCaixa(b);
    case TNossoNumeroBoleto::Credisis:
        return CompletoCredisis(b);
    case TNossoNumeroBoleto::Unicred:
        return CompletoUnicred(b);
    case TNossoNumeroBoleto::Besc:
        return CompletoBesc(b);
    }
    return {};
}

QString Livre(TCampoLivreBoleto regra, const TRegistroBoleto &b, const QString &n)
{
    switch (regra) {
    case TCampoLivreBoleto::Nenhum:
        return {};
    case TCampoLivreBoleto::BancoDoBrasil:
        return LivreBancoDoBrasil(b, n);
    case TCampoLivreBoleto::Nordeste:
        return LivreNordeste(b, n);
    case TCampoLivreBoleto::Banestes:
        return LivreBanestes(b, n);
    case TCampoLivreBoleto::Besc:
        return LivreBesc(b, n);
    case TCampoLivreBoleto::Santander:
        return LivreSantander(b, n);
    case TCampoLivreBoleto::Banrisul:
        return LivreBanrisul(b, n);
    case TCampoLivreBoleto::Bradesco:
        return LivreBradesco(b, n);
    case TCampoLivreBoleto::Ailos:
        return LivreAilos(b, n);
    case TCampoLivreBoleto::Credisis:
        return LivreCredisis(b, n);
    case TCampoLivreBoleto::Caixa:
        return LivreCaixa(b, n);
    case TCampoLivreBoleto::Unicred:
        return LivreUnicred(b, n);
    case TCampoLivreBoleto::Itau:
        return LivreItau(b, n);
    case TCampoLivreBoleto::Hsbc:
        return LivreHsbc(b, n);
    case TCampoLivreBoleto::Safra:
        return LivreSafra(b, n);
    case TCampoLivreBoleto::Sicredi:
        return LivreSicredi(b, n);
    case TCampoLivreBoleto::Sicoob:
        return LivreSicoob(b, n);
    }
    return {};
}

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
    switch (regra ? regra->Formato : TFormatoNossoNumero::Inalterado) {
    case TFormatoNossoNumero::Inalterado:
        break;
    case TFormatoNossoNumero::DigitoSeparado:
        return ComDigitoSeparado(n);
    case TFormatoNossoNumero::DigitoSeparadoSeHouver:
        return n.isEmpty() ? QString() : ComDigitoSeparado(n);
    case TFormatoNossoNumero::Hsbc:
        return n.chopped(qMin<qsizetype>(3, n.size())) + u'-' + n.right(3);
    case TFormatoNossoNumero::Besc:
        return Trecho(n, 1, 5) + u'.' + Trecho(n, 6, 9) + u'.' + Trecho(n, 10, 13) + u'.' + Trecho(n, 14, 16);
    case TFormatoNossoNumero::Sicredi:
        return Trecho(n, 1, 2) + u'/' + Trecho(n, 3, 8) + u'-' + Trecho(n, 9, 9);
    case TFormatoNossoNumero::Itau:
        return Trecho(n, 1, 3) + u'/' + Trecho(n, 4, 11) + u'-' + Trecho(n, 12, 12);
    case TFormatoNossoNumero::Bradesco:
        return Trecho(n, 1, 2) + u'/' + Trecho(n, 3, 13) + u'-' + Trecho(n, 14, 14);
    case TFormatoNossoNumero::Nordeste:
        return ComDigitoSeparado(n) + QStringLiteral("     ") + boleto.carteira;
    case TFormatoNossoNumero::Banrisul:
        return Trecho(n, 1, 8) + u'-' + Trecho(n, 9, 10);
    }
    return n;
}

QString CampoLivre(const TRegistroBoleto &boleto)
{
    const TBoletoBanco *regra = RegraDoBanco(boleto);
    if (!regra)
        return {};
    return Livre(regra->CampoLivre, boleto, Completo(*regra, boleto));
}

QString CarteiraFormatada(const TRegistroBoleto &boleto)
{
    const TBoletoBanco *regra = RegraDoBanco(boleto);
    if (!regra || !regra->CarteirasCaixa)
        return boleto.carteira;
    switch (CarteiraCaixa(boleto)) {
    case TCarteiraCaixa::Posicoes17:
        return QStringLiteral("01");
    case TCarteiraCaixa::SigcbCr:
        return QStringLiteral("RG");
    case TCarteiraCaixa::SigcbSr:
        return QStringLiteral("SR");
    default:
        return QStringLiteral("CR");
    }
}

QString AgenciaCodigoBeneficiario(const TRegistroBoleto &boleto)
{
    const TRegistroBoleto &b = boleto;
    const TBoletoBanco *regra = RegraDoBanco(boleto);
    const QString conta = b.codigoConta.chopped(qMin<qsizetype>(1, b.codigoConta.size()));
    switch (regra ? regra->AgenciaBeneficiario : TAgenciaBeneficiario::Padrao) {
    case TAgenciaBeneficiario::Padrao:
        break;
    case TAgenciaBeneficiario::Santander:
        return b.codigoAgencia + u'/' + b.codCedenteCarteira;
    case TAgenciaBeneficiario::Caixa: {
        if (CaixaSigcb(b)) {
            const QString cedente = Z(Digitos(b.codigoCedente), 6);
            return Ag4(b) + u'/' + cedente + u'-' + DigitoModulo11(cedente);
        }
        const QString texto =
            Ag4(b) + u'.' + Z(Digitos(b.convenio).mid(4), 3) + u'.' + Z(Digitos(b.codigoCedente), 8);
        return texto + u'-' + DigitoModulo11(Digitos(texto));
    }
    case TAgenciaBeneficiario::AgenciaCedente:
        return Ag4(b) + u'/' + b.codigoCedente;
    case TAgenciaBeneficiario::Sicredi:
        return Ag4(b) + u'.' + Z(b.postoBeneficiario, 2) + u'.' + Z(Digitos(b.codigoCedente), 5);
    case TAgenciaBeneficiario::Bradesco: {
        const QString ct = Digitos(b.codigoConta);
        return Ag4(b) + u'-' + b.codigoAgencia.right(1) + u'/' +
               Z(ct.chopped(qMin<qsizetype>(1, ct.size())), 7) + u'-' + ct.right(1);
    }
    }
    return b.codigoAgencia + u'/' + conta + u'-' + b.codigoConta.right(1);
}

QString NossoNumeroHSBC(const QString &numero, const QString &codigoCedente, platform::TDateTime vencimento)
{
    const QString s = numero + DigitoModulo11(numero) + u'4';
    const QString data = vencimento.date().toString(QStringLiteral("ddMMyy"));
    auto digitoEm = [](const QString &texto, qsizetype deTras) {
        const qsizetype i = texto.size() - 1 - deTras;
        return i >= 0 && texto.at(i).isDigit() ? texto.at(i).unicode() - '0' : 0;
    };
    QString t(s.size(), u'0');
    int vaiUm = 0;
    for (qsizetype k = 0; k < s.size(); ++k) {
        const int soma = digitoEm(s, k) + vaiUm + digitoEm(codigoCedente, k) + digitoEm(data, k);
        t[s.size() - 1 - k] = QChar(u'0' + soma % 10);
        vaiUm = soma / 10;
    }
    return s + DigitoModulo11(t);
}

QString ValidaConfiguracaoBoleto(const TRegistroBoleto &boleto)
{
    const TBoletoBanco *regra = RegraDoBanco(boleto);
    if (!regra)
        return {};
    std::vector<TExigenciaBoleto> exigencias(regra->Exigencias);
    if (regra->CarteirasCaixa && CarteiraCaixa(boleto) == TCarteiraCaixa::Posicoes17)
        exigencias.push_back({TCampoCarteira::Cedente, true, "código do beneficiário"});
    if (regra->CarteirasCaixa && CarteiraCaixa(boleto) == TCarteiraCaixa::SicobCr)
        exigencias.push_back({TCampoCarteira::Convenio, false, "convênio"});
    for (const TExigenciaBoleto &e : exigencias) {
        const QString &valor = ValorCarteira(boleto, e.Campo);
        const bool bom = e.Inteiro ? EhInteiro(valor) : !Digitos(valor).isEmpty();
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
    if (centavos > Q_INT64_C(9999999999))
        return QStringLiteral(
            "Valor do boleto acima do limite do código de barras (10 dígitos de centavos).");
    return {};
}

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
    const QString codigo = CodigoBarrasBoleto(CodigoBanco(boleto), FatorVencimento(boleto.dtVencimento),
                                              Z(QString::number(boleto.valorTituloCentavos), 10), livre);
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
    return NossoNumeroComDigitosBanestes(nossoNumero).sliced(nossoNumero.size());
}

QString NossoNumeroComDigitosBanestes(const QString &nossoNumero)
{
    // the second digit is of the number followed by the first
    QString numero;
    numero.reserve(nossoNumero.size() + 2);
    numero += nossoNumero;
    numero += shared::DigitoModulo11Pesos(numero, 2, 13);
    numero += shared::DigitoModulo11Pesos(numero, 2, 13);
    return numero;
}

QString DigitoNossoNumeroCredisis(const QString &nossoNumero)
{
    return DigitoModulo11Pesos2a9(nossoNumero, QStringLiteral("1"), QStringLiteral("0"));
}

QString DigitoNossoNumeroUnicred(const QString &nossoNumero)
{
    return DigitoModulo11Pesos2a9(nossoNumero, QStringLiteral("0"), QStringLiteral("0"));
}

} // namespace tavil::backoffice::boleto
