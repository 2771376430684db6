/*
 * Defines the Sicoob layout: its settings, and the check digit computed over agency, assignor code
 * and title number. The layout takes effect for its collection type once RegistraLayoutBancoob has
 * run.
 */
#include "backoffice/finance/boleto/engine/layouts/banco_bancoob.h"

#include "backoffice/finance/boleto/engine/boleto_erro.h"
#include "backoffice/finance/boleto/engine/campos_registro.h"
#include "backoffice/finance/boleto/engine/fsc_banco.h"
#include "backoffice/finance/boleto/engine/partes.h"
#include "backoffice/finance/boleto/engine/titulo.h"

namespace tavil::backoffice::boleto {

const TRegraDigitoNossoNumero RegraDigitoBancoob{
    TComposicaoDigito::NossoNumero, 0, 0, 0, QStringLiteral("0"), QStringLiteral("0"),
    QStringLiteral("3197")};

// Accepts only "0" to "9", not the digits of other scripts; an empty text passes.
bool SoDigitosDecimais(const QString &texto)
{
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

namespace {

QString ParteNumerica(const QString &nome, const QString &valor, int largura)
{
    // Fitting comes before the check, so only the kept characters count: at width 4, "1234-5"
    // passes as "1234" but "123-4" is refused.
    const QString ajustado = AjustaNumero(valor, largura);
    if (!SoDigitosDecimais(ajustado))
        throw EFscBoleto(QStringLiteral("%1 \"%2\" não é numérico: o dígito do nosso número do Sicoob não "
                                        "pode ser calculado.")
                             .arg(nome, valor));
    return ajustado;
}

} // namespace

TFscBancoob::TFscBancoob(TFscBanco *AOwner) : TFscBancoClass(AOwner)
{
    fpDigito = 0;
    fpNome = QStringLiteral("SICOOB");
    fpNumero = 756;
    // The digit's calculation uses a fixed width of 7, so changing this setting does not alter it.
    fpTamanhoMaximoNossoNum = 7;
    fpTamanhoCarteira = 1;
    fpTamanhoConta = 12;
    fpCodigosMoraAceitos = QStringLiteral("0123");
    fpLayoutVersaoArquivo = 81;
    fpLayoutVersaoLote = 40;
    fpRegraDigito = RegraDigitoBancoob;
}

QString TFscBancoob::digito(const TFscTitulo &titulo, TFscCalcDigito &calculadora) const
{
    const TFscCedente &c = Cedente();
    // Always 21 digits in this order: agency "123", code "4567" and number "89" give
    // "012300000045670000089".
    const QString texto = ParteNumerica(QStringLiteral("A agência do cedente"), c.Agencia(), 4) +
                          ParteNumerica(QStringLiteral("O código do cedente"), c.CodigoCedente, 10) +
                          ParteNumerica(QStringLiteral("O nosso número"), titulo.NossoNumero().trimmed(), 7);
    CalculaPorRegra(calculadora, fpRegraDigito, texto);
    return DigitoPorRegra(calculadora, fpRegraDigito);
}

QString TFscBancoob::CalcularDigitoVerificador(const TFscTitulo &titulo)
{
    return digito(titulo, fpModulo);
}

QString TFscBancoob::MontarCampoNossoNumero(const TFscTitulo &titulo) const
{
    // A local calculator leaves fpModulo untouched in this const method. The number is written as
    // stored, without the zeros used for the digit.
    TFscCalcDigito calculadora;
    return titulo.NossoNumero() + u'-' + digito(titulo, calculadora);
}

void RegistraLayoutBancoob()
{
    // The explicit return type is needed for the lambda to convert to the factory's pointer type.
    RegistraLayoutBanco(TFscTipoCobranca::cobBancoob, [](TFscBanco *dono) -> std::unique_ptr<TFscBancoClass> {
        return std::make_unique<TFscBancoob>(dono);
    });
}

} // namespace tavil::backoffice::boleto
