/*
 * Sets up the Sicredi layout and builds its nosso-número field and check digit. Both the stored
 * and the printed digit come from the same split of the title into year, generation code and
 * sequence, so the digit always belongs to the text beside it. RegistraLayoutSicredi must run
 * before the cobSicred type can yield this layout.
 */
#include "backoffice/finance/boleto/engine/layouts/banco_sicredi.h"

#include "backoffice/finance/boleto/engine/campos_registro.h"
#include "backoffice/finance/boleto/engine/fsc_banco.h"
#include "backoffice/finance/boleto/engine/partes.h"
#include "backoffice/finance/boleto/engine/titulo.h"

namespace tavil::backoffice::boleto {

TFscBancoSicredi::TFscBancoSicredi(TFscBanco *AOwner) : TFscBancoClass(AOwner)
{
    fpNumero = 748;
    fpDigito = 10;
    fpNome = QStringLiteral("Sicredi");
    fpTamanhoMaximoNossoNum = 5;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 5;
    fpTamanhoCarteira = 1;
    fpCodigosMoraAceitos = QStringLiteral("AB0123");
    fpCodigosGeracaoAceitos = QStringLiteral("023456789");
    fpLayoutVersaoArquivo = 81;
    fpLayoutVersaoLote = 40;
}

QString TFscBancoSicredi::GetLocalPagamento() const
{
    return QStringLiteral("Pagável preferencialmente nas cooperativas de crédito do %1").arg(fpNome);
}

TFscBancoSicredi::Partes TFscBancoSicredi::partes(const TFscTitulo &titulo) const
{
    const QString &geracao = titulo.CodigoGeracao;
    // With the bank issuing, "242" splits into year "24" and generation "2", and the document date
    // is not used. In the other cases the year comes from the date and the code goes in whole.
    if (Cedente().ResponEmissao == TFscResponEmissao::tbBancoEmite && geracao.size() == 3)
        return {geracao.left(2), geracao.mid(2, 1), titulo.NossoNumero().right(5)};
    return {titulo.DataDocumento.date().toString(QStringLiteral("yy")), geracao,
            titulo.NossoNumero().right(5)};
}

QString TFscBancoSicredi::digito(const TFscTitulo &titulo, TFscCalcDigito &calculadora) const
{
    const TFscCedente &c = Cedente();
    const Partes p = partes(titulo);
    calculadora.CalculoPadrao();
    // The order of the pieces is part of the calculation, since each digit's weight depends on its
    // place.
    calculadora.Documento = c.Agencia() + AjustaNumero(c.AgenciaDigito, 2) +
                            AjustaNumero(c.CodigoCedente, 5) + p.ano + p.geracao + p.sequencia;
    calculadora.Calcular();
    return QString::number(calculadora.DigitoFinal);
}

QString TFscBancoSicredi::CalcularDigitoVerificador(const TFscTitulo &titulo)
{
    return digito(titulo, fpModulo);
}

QString TFscBancoSicredi::MontarCampoNossoNumero(const TFscTitulo &titulo) const
{
    const QString nosso = titulo.NossoNumero().trimmed();
    // The bank has yet to assign a number here, so the field stays empty. Otherwise year 24,
    // generation 2 and sequence 00001 print as "24/200001-" plus the digit.
    if (Cedente().ResponEmissao == TFscResponEmissao::tbBancoEmite &&
        (nosso.isEmpty() || nosso == QStringLiteral("00000")))
        return QString();
    const Partes p = partes(titulo);
    // The same weighing on a calculator of its own: printing the field leaves the layout's untouched.
    TFscCalcDigito calculadora;
    return p.ano + u'/' + p.geracao + p.sequencia + u'-' + digito(titulo, calculadora);
}

void RegistraLayoutSicredi()
{
    RegistraLayoutBanco(TFscTipoCobranca::cobSicred, [](TFscBanco *dono) -> std::unique_ptr<TFscBancoClass> {
        return std::make_unique<TFscBancoSicredi>(dono);
    });
}

} // namespace tavil::backoffice::boleto
