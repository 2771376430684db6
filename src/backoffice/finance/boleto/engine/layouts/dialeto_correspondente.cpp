#include "backoffice/finance/boleto/engine/layouts/dialeto_correspondente.h"

#include "backoffice/finance/boleto/engine/banco_class.h"
#include "backoffice/finance/boleto/engine/layouts/layout_comum.h"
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
    CalculaPorRegra(calculadora, RegraDigitoCarteiraNossoNumero, carteira + nossoNumero);
    return DigitoPorRegra(calculadora, RegraDigitoCarteiraNossoNumero);
}

TNossoNumeroEDigito NossoNumeroCorrespondente(const TFscBancoClass &banco, const TFscTitulo &titulo)
{
    const QString z = AjustaNumero(shared::ApenasNumeros(titulo.NossoNumero()), 11);
    if (titulo.NossoNumero().isEmpty())
        return {titulo.NossoNumero(), QStringLiteral("0")};
    if (banco.Cedente().ResponEmissao == TFscResponEmissao::tbBancoEmite && z == QString(11, u'0'))
        return {z, QStringLiteral("0")};
    return {titulo.NossoNumero(), DigitoCarteiraNossoNumero(titulo.Carteira(), titulo.NossoNumero())};
}

namespace correspondente {

namespace {

const TFscCedente &cedente(const TContextoRegistro &c)
{
    return c.Banco->Cedente();
}
const TFscTitulo &titulo(const TContextoRegistro &c)
{
    return *c.Titulo;
}
// The digits of a text as a whole number ("0" when there are none).
QString inteiroDosDigitos(const QString &texto)
{
    QString digitos = shared::ApenasNumeros(texto);
    while (digitos.size() > 1 && digitos.startsWith(u'0'))
        digitos.remove(0, 1);
    return digitos.isEmpty() ? QStringLiteral("0") : digitos;
}

} // namespace

TValorCampo carteira(const TContextoRegistro &c)
{
    return std::int64_t(InteiroDoTexto(titulo(c).Carteira()));
}
TValorCampo agencia(const TContextoRegistro &c)
{
    return inteiroDosDigitos(cedente(c).Agencia());
}
TValorCampo conta(const TContextoRegistro &c)
{
    return inteiroDosDigitos(cedente(c).Conta());
}
TValorCampo contaDigito(const TContextoRegistro &c)
{
    return cedente(c).ContaDigito;
}
TValorCampo seuNumero(const TContextoRegistro &c)
{
    return titulo(c).SeuNumero;
}
TValorCampo indicaMulta(const TContextoRegistro &c)
{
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
TValorCampo distribuicao(const TContextoRegistro &c)
{
    return c.Banco->DefineCarteiraEnvio(titulo(c));
}
TValorCampo ocorrencia(const TContextoRegistro &c)
{
    return c.Banco->TipoOcorrenciaToCodRemessa(titulo(c).OcorrenciaOriginal.Tipo);
}
TValorCampo numeroDocumento(const TContextoRegistro &c)
{
    return titulo(c).NumeroDocumento;
}
TValorCampo vencimento(const TContextoRegistro &c)
{
    return titulo(c).Vencimento();
}
TValorCampo valorDocumento(const TContextoRegistro &c)
{
    return titulo(c).ValorDocumento();
}
TValorCampo dataDocumento(const TContextoRegistro &c)
{
    return titulo(c).DataDocumento;
}
TValorCampo valorMora(const TContextoRegistro &c)
{
    platform::Currency valor;
    if (!platform::Currency::tryFromDouble(titulo(c).ValorMoraJuros, &valor))
        valor = platform::Currency::fromRaw(-1); // refused by the amount field with its message
    return valor;
}
TValorCampo dataDesconto(const TContextoRegistro &c)
{
    const TDateTime data = titulo(c).DataDesconto;
    if (data.value() >= TDateTime::fromDate(QDate(2000, 1, 1)).value())
        return data;
    return TDateTime();
}
TValorCampo valorDesconto(const TContextoRegistro &c)
{
    return titulo(c).ValorDesconto;
}
TValorCampo valorIOF(const TContextoRegistro &c)
{
    return titulo(c).ValorIOF;
}
TValorCampo valorAbatimento(const TContextoRegistro &c)
{
    return titulo(c).ValorAbatimento;
}
TValorCampo inscricaoSacado(const TContextoRegistro &c)
{
    return c.Banco->DefineTipoSacado(titulo(c));
}
TValorCampo cnpjCpfSacado(const TContextoRegistro &c)
{
    return shared::ApenasNumeros(titulo(c).Sacado.CNPJCPF);
}
TValorCampo nomeSacado(const TContextoRegistro &c)
{
    return titulo(c).Sacado.NomeSacado;
}
TValorCampo cepSacado(const TContextoRegistro &c)
{
    return titulo(c).Sacado.CEP;
}
TValorCampo nomeCedente(const TContextoRegistro &c)
{
    return cedente(c).Nome;
}
TValorCampo numeroBanco(const TContextoRegistro &c)
{
    return std::int64_t(c.Banco->fpNumero);
}
TValorCampo nomeBanco(const TContextoRegistro &c)
{
    return c.Banco->fpNome;
}
TValorCampo agora(const TContextoRegistro &c)
{
    return c.Agora;
}
TValorCampo numeroRemessa(const TContextoRegistro &c)
{
    return std::int64_t(c.NumeroRemessa);
}
TValorCampo sequencia(const TContextoRegistro &c)
{
    return std::int64_t(c.Sequencia);
}
TValorCampo sequenciaMensagem(const TContextoRegistro &c)
{
    return std::int64_t(c.Sequencia) + 1;
}

TContextoRegistro Contexto(const TFscBancoClass &banco, const QStringList &remessa, int numeroRemessa,
                           const TFscTitulo *t)
{
    TContextoRegistro c;
    c.Banco = &banco;
    c.Titulo = t;
    c.NumeroRemessa = numeroRemessa;
    c.Sequencia = int(remessa.size()) + 1;
    c.Agora = banco.Agora();
    c.Remessa = &remessa;
    return c;
}

} // namespace correspondente

} // namespace tavil::backoffice::boleto
