/*
 * Supplies field sources, a wallet-based check digit and the record context for layouts that share
 * this dialect. Contexto gathers the bank, title and numbering, and the sources then read their
 * values from it while a record is being assembled. The number and its digit both come from
 * NossoNumeroCorrespondente, so the two fields agree on which case applies.
 */
#include "backoffice/finance/boleto/engine/layouts/dialeto_correspondente.h"

#include "backoffice/finance/boleto/engine/banco_class.h"
#include "backoffice/finance/boleto/engine/fontes_registro.h"
#include "backoffice/finance/boleto/engine/layout_comum.h"
#include "backoffice/finance/boleto/engine/partes.h"
#include "backoffice/finance/boleto/engine/titulo.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::boleto {

using platform::TDateTime;

const TRegraDigitoNossoNumero RegraDigitoCarteiraNossoNumero{
    TComposicaoDigito::CarteiraNossoNumero, 2, 7, 0, QStringLiteral("0"), QStringLiteral("P")};

QString DigitoCarteiraNossoNumero(const QString &carteira, const QString &nossoNumero)
{
    TFscCalcDigito calculadora;
    // The same rule must go to both calls: one weighs the text, the other turns the result into
    // the printed digit. Wallet and number are joined as they come, without padding.
    CalculaPorRegra(calculadora, RegraDigitoCarteiraNossoNumero, carteira + nossoNumero);
    return DigitoPorRegra(calculadora, RegraDigitoCarteiraNossoNumero);
}

TNossoNumeroEDigito NossoNumeroCorrespondente(const TFscBancoClass &banco, const TFscTitulo &titulo)
{
    // Used only to recognise a number made of zeros, whatever its length or punctuation. An
    // ordinary number is returned as stored, and its digit is worked out from that stored text.
    const QString z = AjustaNumero(shared::ApenasNumeros(titulo.NossoNumero()), 11);
    if (titulo.NossoNumero().isEmpty())
        return {titulo.NossoNumero(), QStringLiteral("0")};
    if (banco.Cedente().ResponEmissao == TFscResponEmissao::tbBancoEmite && z == QString(11, u'0'))
        return {z, QStringLiteral("0")};
    return {titulo.NossoNumero(), DigitoCarteiraNossoNumero(titulo.Carteira(), titulo.NossoNumero())};
}

namespace correspondente {

namespace {

// The digits of a text as a whole number ("0" when there are none).
QString inteiroDosDigitos(const QString &texto)
{
    QString digitos = shared::ApenasNumeros(texto);
    // Stops at the last character, so "000" becomes "0" and not an empty text. "0012-3" becomes
    // "123".
    while (digitos.size() > 1 && digitos.startsWith(u'0'))
        digitos.remove(0, 1);
    return digitos.isEmpty() ? QStringLiteral("0") : digitos;
}

} // namespace

TValorCampo agencia(const TContextoRegistro &c)
{
    return inteiroDosDigitos(cedente(c).Agencia());
}
TValorCampo conta(const TContextoRegistro &c)
{
    return inteiroDosDigitos(cedente(c).Conta());
}
TValorCampo indicaMulta(const TContextoRegistro &c)
{
    // Any positive percentage gives "2"; CodigoMulta plays no part.
    return QString::fromLatin1(titulo(c).PercentualMulta > 0 ? "2" : "0");
}
TValorCampo nossoNumero(const TContextoRegistro &c)
{
    return NossoNumeroCorrespondente(*c.Banco, titulo(c)).NossoNumero;
}
TValorCampo digitoNossoNumero(const TContextoRegistro &c)
{
    return NossoNumeroCorrespondente(*c.Banco, titulo(c)).Digito;
}
TValorCampo valorMora(const TContextoRegistro &c)
{
    platform::Currency valor;
    if (!platform::Currency::tryFromDouble(titulo(c).ValorMoraJuros, &valor))
        valor = platform::Currency::fromRaw(-1); // refused by the amount field with its message
    return valor;
}
TValorCampo sequenciaMensagem(const TContextoRegistro &c)
{
    // The message takes the number after the current record: 3 when the detail is 2.
    return std::int64_t(c.Sequencia) + 1;
}

TContextoRegistro Contexto(const TFscBancoClass &banco, const QStringList &remessa, int numeroRemessa,
                           const TFscTitulo *t)
{
    TContextoRegistro c;
    c.Banco = &banco;
    c.Titulo = t;
    c.NumeroRemessa = numeroRemessa;
    // The next record's number, 1 for an empty list. The context stores the addresses of bank,
    // title and list, so all three must outlive it. Headers pass no title, so their sources must
    // not read one.
    c.Sequencia = int(remessa.size()) + 1;
    c.Agora = banco.Agora();
    c.Remessa = &remessa;
    return c;
}

} // namespace correspondente

} // namespace tavil::backoffice::boleto
