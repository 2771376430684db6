/*
 * Turns a typed C++ call into one SOAP exchange and a typed answer. A public operation goes to
 * Invoca, which has MontaPedido look up the operation's registered description and build the
 * message, then has Troca send it and fill a fresh result object. The templates only settle how
 * the parameter is written and which type is read; building the envelope and talking to the
 * network work through type-erased callbacks. The description must be registered before a request
 * is built, and calls on one object share its configuration, credentials and executor.
 */
#pragma once

#include <functional>
#include <type_traits>

#include <QByteArray>
#include <QString>

#include "shared/spc/consulta_spc.h"
#include "shared/spc/older_service/interface_servico.h"
#include "shared/spc/older_service/tipos_servico.h"

// The proxy of the bureau's older query service: each of its 49 operations writes its request as a
// document-style SOAP 1.1 message (UTF-8, empty SOAPAction, Basic credentials) from the registered interface
// and types, sends it to the [SPC] HOST_CONSULTA_SC host followed by "/sispc/consulta" over verified HTTPS
// and reads the answer's "resultado" into the result type. A SOAP fault raises ConsultaSpcScWSFault; an HTTP
// error without a fault, an answer that is no SOAP message, a time-out or a refused connection raise
// ErroConsultaSPC. No routine of the programs calls it yet.
namespace tavil::shared::spc {

// The operations are non-const because Invoca is, although the steps it calls are const; through a
// const proxy only MontaPedido can be used. Request and result are locals of each call, so nothing
// of one answer carries over into the next. The setter writes m_executor without a lock, so set
// the executor before threads share the object.
class ConsultaSpcScWSService
{
public:
    // Registers the service (RegistraConsultaSpcscService) when that was not done at start-up.
    ConsultaSpcScWSService(ConfiguracaoSPC configuracao, QString usuario, QString senha);
    // Taken by value and moved in, so a temporary is not copied again. Whatever the executor
    // refers to has to live as long as the proxy, or until another executor replaces it.
    void setExecutorRede(ExecutorRedeSpc executor) { m_executor = std::move(executor); }

    RespostaConsultaSpcSenior2 SPCSenior_03(const filtroConsultaSpcSeniorWS2 &filtroConsultaSpcSeniorWS);
    RespostaConsultaSpcNacionalPefinChequeCCFParcial2
    SPCNacionalPefinParcial_34(const filtroConsultaSpcNacionalPefinChequeCCFParcialWS2
                                   &filtroConsultaSpcNacionalPefinChequeCCFParcialWS);
    RespostaConsultaSpcNacionalCCF2
    SPCNacionalMaisCCF_10(const filtroConsultaSpcNacionalCCFWS2 &filtroConsultaSpcNacionalCCFWS);
    // The answer is a bare text here, not a record; it stays a null QString when the answer
    // carries no "resultado".
    QString CancelarAssociado(const QString &codigoAssociado);
    RespostaConsultaConfirmeTelefone2
    ConfirmeTelefone_91(const filtroConsultaConfirmeTelefoneWS2 &filtroConsultaConfirmeTelefoneWS);
    RespostaConsultaSpcNacionalPefinParcial2 SPCNacionalPefinParcial_37(
        const filtroConsultaSPCNacionalPefinParcialWS2 &filtroConsultaSPCNacionalPefinParcialWS);
    RespostaConsultaSpcPlusMaster2
    SPCPlusMaster_162(const filtroConsultaSpcPlusMasterSPCWS2 &filtroConsultaSpcPlusMasterSPCWS);
    RespostaConsultaSpcSeniorPlusPFPJ2
    SPCSeniorPlusPFPJ_166(const filtroConsultaSpcSeniorPlusPFPJWS2 &filtroConsultaSpcSeniorPlusPFPJWS);
    RespostaConsultaSpcJuridicaPleno2
    SPCJuridicaPleno_25(const filtroConsultaSpcJuridicaPlenoWS2 &filtroConsultaSpcJuridicaPlenoWS);
    RespostaConsultaSpcJuridicaMaster2
    SPCJuridicaMaster_26(const filtroConsultaSpcJuridicaMasterWS2 &filtroConsultaSpcJuridicaMasterWS);
    RespostaConsultaSpcNacional2
    SPCNacional_102(const filtroConsultaSpcNacionalSPCWS2 &filtroConsultaSpcNacionalSPCWS);
    RespostaConsultaSpcMaster2 SPCMaster_68(const filtroConsultaSpcMasterWS2 &filtroConsultaSpcMasterWS);
    RespostaConsultaSpcPlusMasterProtestoSCPerfil2 SPCPlusMasterProtestoSCPerfil_80(
        const filtroConsultaSpcPlusMasterProtestoSCPerfilWS &filtroConsultaSpcPlusMasterProtestoSCPerfilWS);
    RespostaConsultaSpcMix2 SpcMix_59(const filtroConsultaSpcMixWS2 &filtroConsultaSpcMixJWS);
    RespostaConsultaSpcNacionalRFOnline2
    SPCNacionalRFOnline_07(const filtroConsultaSpcNacionalRFOnlineWS &filtroConsultaSpcNacionalRFOnlineWS);
    RespostaConsultaSpcPlusMasterProtestoSC2 SPCPlusMasterProtestoSC_65(
        const filtroConsultaSpcPlusMasterProtestoSCWS2 &filtroConsultaSpcPlusMasterProtestoSCWS);
    RespostaConsultaSpcEstadual2
    SPCEstadual_01(const filtroConsultaSpcEstadualWS &filtroConsultaSpcEstadualWS);
    RespostaConsultaSpcMixTopPFPJ2
    SpcMixTopPFPJ_56(const filtroConsultaSpcMixTopPFPJWS2 &filtroConsultaSpcMixTopPFPJWS);
    RespostaConsultaSpcPlusMaster2
    SPCPlusMaster_62(const filtroConsultaSpcPlusMasterWS &filtroConsultaSpcPlusMasterWS);
    RespostaConsultaCCF2 CCF_11(const filtroConsultaCCFWS2 &filtroConsultaCCFWS);
    RespostaConsultaSpcSeniorPlusPJ2
    SPCSENIORPLUSPJ_36(const filtroConsultaSpcSeniorPlusPJlWS2 &filtroConsultaSpcSeniorPlusPJlWS);
    RespostaConsultaPerfilSpcPlusMaster2
    PerfilSPCPlusMaster_79(const filtroConsultaPerfilSpcPlusMasterWS2 &arg0);
    RespostaConsultaSpcMasterPefin2
    SPCMasterPefin_39(const filtroConsultaSpcMasterPefinWS2 &filtroConsultaSpcMasterPefinWS);
    RespostaListagemPassagemAConfirmar2 ListarPassagemAConfirmar();
    RespostaConsultaSoProtestoPFPJ2
    SoProtestoPFPJ_22(const filtroConsultaSoProtestoPFPJWS2 &filtroConsultaSoProtestoPFPJWS);
    QString CadastrarAssociado(const associadoWS2 &associadoWS);
    RespostaConsultaSpcMixPefin2
    SpcMixPefin_58(const filtroConsultaSpcMixPefinWS2 &filtroConsultaSpcMixPefinJWS);
    RespostaConsultaSpcSeniorPJ2
    SPCSeniorPJ_71(const filtroConsultaSpcSeniorPJWS2 &filtroConsultaSpcSeniorPJWS);
    RespostaConsultaSpcJuridicaJunior2
    SPCJuridicaJunior_24(const filtroConsultaSpcJuridicaJuniorWS2 &filtroConsultaSpcJuridicaJuniorWS);
    RespostaConsultaSpcJuridicaPerfil2
    SPCJuridicaPerfil_30(const filtroConsultaSpcJuridicaPerfilWS2 &filtroConsultaSpcJuridicaPerfilWS);
    RespostaConsultaSpcTopFisica2
    SPCTopFisica_70(const filtroConsultaSpcTopFisicaWS2 &filtroConsultaSpcTopFisicaJWS);
    RespostaConsultaSpcPlusJuniorChequeNacional2 SPCPlusJuniorChequeNacional_61(
        const filtroConsultaSpcPlusJuniorChequeNacionalWS2 &filtroConsultaSpcPlusJuniorChequeNacionalWS);
    RespostaConsultaSpcPlusMais2
    SpcPlusMais_57(const filtroConsultaSpcPlusMaisWS2 &filtroConsultaSpcPlusMaisWS);
    // The one operation that takes a list, which is written as repeated elements and not as a
    // single one.
    RespostaConfirmacaoPassagemAConfirmar2
    ConfirmacaoVendaConsulta(const Lista<confirmacaoVenda2> &confirmacoesVenda);
    RespostaConsultaSpcJuridicaSenior2
    SPCJuridicaSenior_27(const filtroConsultaSpcJuridicaSeniorWS2 &filtroConsultaSpcJuridicaSeniorWS);
    RespostaConsultaSpcSeniorPlus2
    SPCSeniorPlus_66(const filtroConsultaSpcSeniorPlusWS2 &filtroConsultaSpcSeniorPlusWS);
    RespostaConsultaSpcNacional2
    SPCNacional_02(const filtroConsultaSpcNacionalWS &filtroConsultaSpcNacionalWS);
    RespostaConsultaSpcPlusJuniorCCF2
    SPCPlusJuniorCCF_60(const filtroConsultaSpcPlusJuniorCCFWS2 &filtroConsultaSpcPlusJuniorCCFWS);
    RespostaConsultaSpcMixPerfil2
    SPCMixPerfil_78(const filtroConsultaSpcMixPerfilWS2 &filtroConsultaSpcMixPerfilJWS);
    RespostaConsultaConfirmeRGSC2
    ConfirmeRGSC_92(const filtroConsultaConfirmeRGSCWS2 &filtroConsultaConfirmeRGSCWS);
    RespostaConsultaSintesePJ2 SintesePJ_23(const filtroConsultaSintesePJWS2 &filtroConsultaSintesePJWS);
    RespostaConsultaDeclaracaoAutomotiva2 DeclaracaoAutomotiva_89(
        const filtroConsultaDeclaracaoAutomotivaWS2 &filtroConsultaDeclaracaoAutomotivaWS);
    RespostaConsultaChequeNacional2
    ChequeNacional_12(const filtroConsultaChequeNacionalWS2 &filtroConsultaChequeNacionalWS);
    RespostaConsultaCheckautoSenior2
    CheckautoSenior_94(const filtroConsultaCheckautoSeniorWS2 &filtroConsultaCheckautoSeniorWS);
    RespostaConsultaConfirmeCadastro2
    ConfirmeCadastro_90(const filtroConsultaConfirmeCadastroWS2 &filtroConsultaConfirmeCadastroWS);
    RespostaConsultaSpcMixMais2 SPCMixMais_69(const filtroConsultaSpcMixMaisWS2 &filtroConsultaSpcMixMaisWS);
    RespostaConsultaSoPefin2 SoPefin_38(const filtroConsultaSoPefinWS2 &filtroConsultaSoPefinWS);
    RespostaConsultaScorePuro2 ScorePuro_41(const filtroConsultaScorePuroWS2 &filtroConsultaScorePuroWS);
    RespostaConsultaSpcPlusMasterProtestoNacional2 SPCPlusMasterProtestoNacional_64(
        const filtroConsultaSpcPlusMasterProtestoNacionalWS2 &filtroConsultaSpcPlusMasterProtestoNacionalWS);

    // The request of an operation as it is sent (the parameter may be null when the operation takes none).
    template <class P> QByteArray MontaPedido(const char *operacao, const P *parametro) const
    {
        // Nothing ties the name to P at compile time: "CCF_11" with a pointer to another
        // operation's filter would compile as well. Callers of this public template have to pair
        // the two themselves.
        const OperacaoSoap &op = operacaoRegistrada(operacao);
        // The callback captures the description and the pointer by reference, so MontaEnvelope has
        // to run it before returning and must not keep it.
        return MontaEnvelope(op, [&](NoXml *elemento) {
            // A null pointer leaves the element as it was given. P cannot be deduced from a bare
            // nullptr, so such a call names it: MontaPedido<QString>("ListarPassagemAConfirmar",
            // nullptr).
            if (parametro)
                EscreveParametro(elemento, op, *parametro);
        });
    }

private:
    template <class P> static void EscreveParametro(NoXml *elemento, const OperacaoSoap &op, const P &valor)
    {
        // Null for an operation registered without a request parameter; the value is then not
        // written, even if the caller passed one.
        const ParametroSoap *p = op.parametroPedido();
        if (!p)
            return;
        // Decided at compile time, because the loop would not compile for a filter record, which
        // has no begin() and end(). The test asks TipoDe and not whether P can be iterated: a
        // QString can be iterated too, yet as a single text it must not be split into characters.
        if constexpr (TipoDe<P>() == TipoMembro::Lista || TipoDe<P>() == TipoMembro::ListaTexto) {
            // Kept in a named local because the loop uses its constData() pointer for every item.
            const QByteArray item = NomeItem(*p);
            for (const auto &i : valor)
                detalhe::EscreveValor(elemento, item.constData(), i);
        } else {
            // The temporary UTF-8 array lives until the end of this full expression, so the
            // pointer is valid during the call but must not be stored by it.
            detalhe::EscreveValor(elemento, p->nome.toUtf8().constData(), valor);
        }
    }
    // R comes first so that a caller names only the result type and lets P follow from the
    // pointer.
    template <class R, class P> R Invoca(const char *operacao, const P *parametro)
    {
        // The whole message is ready before the exchange starts, so an exception while building it
        // means nothing was sent.
        const QByteArray pedido = MontaPedido(operacao, parametro);
        // Value-initialised because the reader below may not run; the caller then gets this
        // default object and no error.
        R resultado{};
        // Fills the local in place. An exception from the exchange or the reading passes straight
        // through, so a half-read result is never returned.
        Troca(pedido, [&](const NoXml *no) { detalhe::LeValor(resultado, no); });
        return resultado;
    }

    // The element name of a list parameter's items (its ArrayItemName, else the parameter's name).
    static QByteArray NomeItem(const ParametroSoap &parametro);
    // Returns a reference, so the description is not copied for each call.
    const OperacaoSoap &operacaoRegistrada(const char *nome) const;
    // Taking std::function instead of a template parameter keeps the body out of the header, with
    // one version for all parameter types.
    QByteArray MontaEnvelope(const OperacaoSoap &op,
                             const std::function<void(NoXml *)> &escreveParametro) const;
    // Sends the request and hands the answer's "resultado" to `leResultado` (not called when absent).
    void Troca(const QByteArray &pedido, const std::function<void(const NoXml *)> &leResultado) const;

    ConfiguracaoSPC m_configuracao;
    QString m_usuario;
    QString m_senha;
    ExecutorRedeSpc m_executor;
};

} // namespace tavil::shared::spc
