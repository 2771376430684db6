/*
 * Binds each public operation to its wire name, its parameter and its result type, and leaves all
 * the work to Invoca. The name is a string that has to repeat the method's own name, since it
 * selects the registered description the request is built from. The compiler checks the result
 * type against the signature but cannot check the string, so a wrong name shows only at run time.
 * The functions keep no state and catch nothing: failures raised during the exchange reach the
 * caller. They do not depend on one another or on any order of calls.
 */
#include "shared/spc/older_service/consulta_spc_sc_ws_service.h"

// The 49 operations of the proxy, each through the one generic exchange.
namespace tavil::shared::spc {

RespostaConsultaSpcSenior2
ConsultaSpcScWSService::SPCSenior_03(const filtroConsultaSpcSeniorWS2 &filtroConsultaSpcSeniorWS)
{
    // The pattern of the operations below: the result type is spelled out because it cannot be
    // deduced, while P follows from the address. Passing the address copies nothing, and the
    // filter only has to live until this call returns, since the exchange is finished by then.
    return Invoca<RespostaConsultaSpcSenior2>("SPCSenior_03", &filtroConsultaSpcSeniorWS);
}

RespostaConsultaSpcNacionalPefinChequeCCFParcial2 ConsultaSpcScWSService::SPCNacionalPefinParcial_34(
    const filtroConsultaSpcNacionalPefinChequeCCFParcialWS2 &filtroConsultaSpcNacionalPefinChequeCCFParcialWS)
{
    // The method and SPCNacionalPefinParcial_37 share a name up to the number, but their filters
    // and answers are different types. With _37 in this string the code would still compile and
    // would put this filter into the other operation's request.
    return Invoca<RespostaConsultaSpcNacionalPefinChequeCCFParcial2>(
        "SPCNacionalPefinParcial_34", &filtroConsultaSpcNacionalPefinChequeCCFParcialWS);
}

RespostaConsultaSpcNacionalCCF2 ConsultaSpcScWSService::SPCNacionalMaisCCF_10(
    const filtroConsultaSpcNacionalCCFWS2 &filtroConsultaSpcNacionalCCFWS)
{
    return Invoca<RespostaConsultaSpcNacionalCCF2>("SPCNacionalMaisCCF_10", &filtroConsultaSpcNacionalCCFWS);
}

QString ConsultaSpcScWSService::CancelarAssociado(const QString &codigoAssociado)
{
    // P is QString, so the code goes in as one text element and not as a record. R is QString too:
    // the text of "resultado" is returned as it was read, with no check of its meaning here.
    return Invoca<QString>("CancelarAssociado", &codigoAssociado);
}

RespostaConsultaConfirmeTelefone2 ConsultaSpcScWSService::ConfirmeTelefone_91(
    const filtroConsultaConfirmeTelefoneWS2 &filtroConsultaConfirmeTelefoneWS)
{
    return Invoca<RespostaConsultaConfirmeTelefone2>("ConfirmeTelefone_91",
                                                     &filtroConsultaConfirmeTelefoneWS);
}

RespostaConsultaSpcNacionalPefinParcial2 ConsultaSpcScWSService::SPCNacionalPefinParcial_37(
    const filtroConsultaSPCNacionalPefinParcialWS2 &filtroConsultaSPCNacionalPefinParcialWS)
{
    // The filter type is spelled with "SPC" in capitals, unlike the "Spc" of the answer type; C++
    // names are case-sensitive, so both spellings matter.
    return Invoca<RespostaConsultaSpcNacionalPefinParcial2>("SPCNacionalPefinParcial_37",
                                                            &filtroConsultaSPCNacionalPefinParcialWS);
}

RespostaConsultaSpcPlusMaster2 ConsultaSpcScWSService::SPCPlusMaster_162(
    const filtroConsultaSpcPlusMasterSPCWS2 &filtroConsultaSpcPlusMasterSPCWS)
{
    // Shares its answer type with SPCPlusMaster_62 but takes another filter type. A change to that
    // answer record therefore affects both operations.
    return Invoca<RespostaConsultaSpcPlusMaster2>("SPCPlusMaster_162", &filtroConsultaSpcPlusMasterSPCWS);
}

RespostaConsultaSpcSeniorPlusPFPJ2 ConsultaSpcScWSService::SPCSeniorPlusPFPJ_166(
    const filtroConsultaSpcSeniorPlusPFPJWS2 &filtroConsultaSpcSeniorPlusPFPJWS)
{
    // One digit away from SPCSeniorPlus_66, which has its own filter and answer types; check the
    // number as well as the words when copying a line.
    return Invoca<RespostaConsultaSpcSeniorPlusPFPJ2>("SPCSeniorPlusPFPJ_166",
                                                      &filtroConsultaSpcSeniorPlusPFPJWS);
}

RespostaConsultaSpcJuridicaPleno2 ConsultaSpcScWSService::SPCJuridicaPleno_25(
    const filtroConsultaSpcJuridicaPlenoWS2 &filtroConsultaSpcJuridicaPlenoWS)
{
    return Invoca<RespostaConsultaSpcJuridicaPleno2>("SPCJuridicaPleno_25",
                                                     &filtroConsultaSpcJuridicaPlenoWS);
}

RespostaConsultaSpcJuridicaMaster2 ConsultaSpcScWSService::SPCJuridicaMaster_26(
    const filtroConsultaSpcJuridicaMasterWS2 &filtroConsultaSpcJuridicaMasterWS)
{
    return Invoca<RespostaConsultaSpcJuridicaMaster2>("SPCJuridicaMaster_26",
                                                      &filtroConsultaSpcJuridicaMasterWS);
}

RespostaConsultaSpcNacional2
ConsultaSpcScWSService::SPCNacional_102(const filtroConsultaSpcNacionalSPCWS2 &filtroConsultaSpcNacionalSPCWS)
{
    // Returns the same record type as SPCNacional_02, so code that handles the answer can serve
    // both, while the filters are not interchangeable.
    return Invoca<RespostaConsultaSpcNacional2>("SPCNacional_102", &filtroConsultaSpcNacionalSPCWS);
}

RespostaConsultaSpcMaster2
ConsultaSpcScWSService::SPCMaster_68(const filtroConsultaSpcMasterWS2 &filtroConsultaSpcMasterWS)
{
    return Invoca<RespostaConsultaSpcMaster2>("SPCMaster_68", &filtroConsultaSpcMasterWS);
}

RespostaConsultaSpcPlusMasterProtestoSCPerfil2 ConsultaSpcScWSService::SPCPlusMasterProtestoSCPerfil_80(
    const filtroConsultaSpcPlusMasterProtestoSCPerfilWS &filtroConsultaSpcPlusMasterProtestoSCPerfilWS)
{
    // The filter type ends in "WS" and not in "WS2", as do those of operations 07, 01, 62 and 02.
    // The suffix is part of the type's name, so it cannot be made uniform here alone.
    return Invoca<RespostaConsultaSpcPlusMasterProtestoSCPerfil2>(
        "SPCPlusMasterProtestoSCPerfil_80", &filtroConsultaSpcPlusMasterProtestoSCPerfilWS);
}

RespostaConsultaSpcMix2
ConsultaSpcScWSService::SpcMix_59(const filtroConsultaSpcMixWS2 &filtroConsultaSpcMixJWS)
{
    // The parameter's C++ name ends in "JWS" while its type ends in "WS2". Only the address goes
    // on, and the element name comes from the registered parameter, so renaming the C++ parameter
    // leaves the message unchanged.
    return Invoca<RespostaConsultaSpcMix2>("SpcMix_59", &filtroConsultaSpcMixJWS);
}

RespostaConsultaSpcNacionalRFOnline2 ConsultaSpcScWSService::SPCNacionalRFOnline_07(
    const filtroConsultaSpcNacionalRFOnlineWS &filtroConsultaSpcNacionalRFOnlineWS)
{
    return Invoca<RespostaConsultaSpcNacionalRFOnline2>("SPCNacionalRFOnline_07",
                                                        &filtroConsultaSpcNacionalRFOnlineWS);
}

RespostaConsultaSpcPlusMasterProtestoSC2 ConsultaSpcScWSService::SPCPlusMasterProtestoSC_65(
    const filtroConsultaSpcPlusMasterProtestoSCWS2 &filtroConsultaSpcPlusMasterProtestoSCWS)
{
    // Three operations have closely related names: this one, _80 with "Perfil" and _64 with
    // "Nacional". Each has its own filter and answer type, so a mismatch between signature and
    // result type stops the build, but one in the string does not.
    return Invoca<RespostaConsultaSpcPlusMasterProtestoSC2>("SPCPlusMasterProtestoSC_65",
                                                            &filtroConsultaSpcPlusMasterProtestoSCWS);
}

RespostaConsultaSpcEstadual2
ConsultaSpcScWSService::SPCEstadual_01(const filtroConsultaSpcEstadualWS &filtroConsultaSpcEstadualWS)
{
    return Invoca<RespostaConsultaSpcEstadual2>("SPCEstadual_01", &filtroConsultaSpcEstadualWS);
}

RespostaConsultaSpcMixTopPFPJ2
ConsultaSpcScWSService::SpcMixTopPFPJ_56(const filtroConsultaSpcMixTopPFPJWS2 &filtroConsultaSpcMixTopPFPJWS)
{
    // The name starts with "Spc" where most operations have "SPC". XML names are case-sensitive,
    // so keep the spelling in the string exactly as it is.
    return Invoca<RespostaConsultaSpcMixTopPFPJ2>("SpcMixTopPFPJ_56", &filtroConsultaSpcMixTopPFPJWS);
}

RespostaConsultaSpcPlusMaster2
ConsultaSpcScWSService::SPCPlusMaster_62(const filtroConsultaSpcPlusMasterWS &filtroConsultaSpcPlusMasterWS)
{
    // The counterpart of SPCPlusMaster_162: the same answer type is filled, from a request made
    // with a different filter.
    return Invoca<RespostaConsultaSpcPlusMaster2>("SPCPlusMaster_62", &filtroConsultaSpcPlusMasterWS);
}

RespostaConsultaCCF2 ConsultaSpcScWSService::CCF_11(const filtroConsultaCCFWS2 &filtroConsultaCCFWS)
{
    return Invoca<RespostaConsultaCCF2>("CCF_11", &filtroConsultaCCFWS);
}

RespostaConsultaSpcSeniorPlusPJ2 ConsultaSpcScWSService::SPCSENIORPLUSPJ_36(
    const filtroConsultaSpcSeniorPlusPJlWS2 &filtroConsultaSpcSeniorPlusPJlWS)
{
    // The capitals in the operation name and the small "l" before "WS2" in the filter type are
    // part of the identifiers; tidying either here would break the match with its declaration or
    // registration.
    return Invoca<RespostaConsultaSpcSeniorPlusPJ2>("SPCSENIORPLUSPJ_36", &filtroConsultaSpcSeniorPlusPJlWS);
}

RespostaConsultaPerfilSpcPlusMaster2
ConsultaSpcScWSService::PerfilSPCPlusMaster_79(const filtroConsultaPerfilSpcPlusMasterWS2 &arg0)
{
    // The name arg0 has no effect on the request, because the parameter's element is named by the
    // registered description.
    return Invoca<RespostaConsultaPerfilSpcPlusMaster2>("PerfilSPCPlusMaster_79", &arg0);
}

RespostaConsultaSpcMasterPefin2 ConsultaSpcScWSService::SPCMasterPefin_39(
    const filtroConsultaSpcMasterPefinWS2 &filtroConsultaSpcMasterPefinWS)
{
    return Invoca<RespostaConsultaSpcMasterPefin2>("SPCMasterPefin_39", &filtroConsultaSpcMasterPefinWS);
}

RespostaListagemPassagemAConfirmar2 ConsultaSpcScWSService::ListarPassagemAConfirmar()
{
    // Both types are named because nullptr gives nothing to deduce P from. QString only stands in:
    // the template still has to compile for it, but the null pointer keeps MontaPedido from
    // writing any parameter. The answer is read as in the other operations.
    return Invoca<RespostaListagemPassagemAConfirmar2, QString>("ListarPassagemAConfirmar", nullptr);
}

RespostaConsultaSoProtestoPFPJ2 ConsultaSpcScWSService::SoProtestoPFPJ_22(
    const filtroConsultaSoProtestoPFPJWS2 &filtroConsultaSoProtestoPFPJWS)
{
    return Invoca<RespostaConsultaSoProtestoPFPJ2>("SoProtestoPFPJ_22", &filtroConsultaSoProtestoPFPJWS);
}

QString ConsultaSpcScWSService::CadastrarAssociado(const associadoWS2 &associadoWS)
{
    // The whole record is passed as one value and written under the one registered parameter name.
    // What comes back is plain text, so the caller has to interpret it; a null string means that
    // no "resultado" was read.
    return Invoca<QString>("CadastrarAssociado", &associadoWS);
}

RespostaConsultaSpcMixPefin2
ConsultaSpcScWSService::SpcMixPefin_58(const filtroConsultaSpcMixPefinWS2 &filtroConsultaSpcMixPefinJWS)
{
    // Goes through the same single-value branch as the other filters; the "JWS" in the parameter
    // name is local to the C++ code.
    return Invoca<RespostaConsultaSpcMixPefin2>("SpcMixPefin_58", &filtroConsultaSpcMixPefinJWS);
}

RespostaConsultaSpcSeniorPJ2
ConsultaSpcScWSService::SPCSeniorPJ_71(const filtroConsultaSpcSeniorPJWS2 &filtroConsultaSpcSeniorPJWS)
{
    return Invoca<RespostaConsultaSpcSeniorPJ2>("SPCSeniorPJ_71", &filtroConsultaSpcSeniorPJWS);
}

RespostaConsultaSpcJuridicaJunior2 ConsultaSpcScWSService::SPCJuridicaJunior_24(
    const filtroConsultaSpcJuridicaJuniorWS2 &filtroConsultaSpcJuridicaJuniorWS)
{
    return Invoca<RespostaConsultaSpcJuridicaJunior2>("SPCJuridicaJunior_24",
                                                      &filtroConsultaSpcJuridicaJuniorWS);
}

RespostaConsultaSpcJuridicaPerfil2 ConsultaSpcScWSService::SPCJuridicaPerfil_30(
    const filtroConsultaSpcJuridicaPerfilWS2 &filtroConsultaSpcJuridicaPerfilWS)
{
    // Four of the "SPCJuridica" operations besides this one differ from it only in the last word
    // and the number, each with a filter and answer type of its own.
    return Invoca<RespostaConsultaSpcJuridicaPerfil2>("SPCJuridicaPerfil_30",
                                                      &filtroConsultaSpcJuridicaPerfilWS);
}

RespostaConsultaSpcTopFisica2
ConsultaSpcScWSService::SPCTopFisica_70(const filtroConsultaSpcTopFisicaWS2 &filtroConsultaSpcTopFisicaJWS)
{
    return Invoca<RespostaConsultaSpcTopFisica2>("SPCTopFisica_70", &filtroConsultaSpcTopFisicaJWS);
}

RespostaConsultaSpcPlusJuniorChequeNacional2 ConsultaSpcScWSService::SPCPlusJuniorChequeNacional_61(
    const filtroConsultaSpcPlusJuniorChequeNacionalWS2 &filtroConsultaSpcPlusJuniorChequeNacionalWS)
{
    return Invoca<RespostaConsultaSpcPlusJuniorChequeNacional2>("SPCPlusJuniorChequeNacional_61",
                                                                &filtroConsultaSpcPlusJuniorChequeNacionalWS);
}

RespostaConsultaSpcPlusMais2
ConsultaSpcScWSService::SpcPlusMais_57(const filtroConsultaSpcPlusMaisWS2 &filtroConsultaSpcPlusMaisWS)
{
    return Invoca<RespostaConsultaSpcPlusMais2>("SpcPlusMais_57", &filtroConsultaSpcPlusMaisWS);
}

RespostaConfirmacaoPassagemAConfirmar2
ConsultaSpcScWSService::ConfirmacaoVendaConsulta(const Lista<confirmacaoVenda2> &confirmacoesVenda)
{
    // P is deduced as Lista<confirmacaoVenda2>, which takes the loop in EscreveParametro: three
    // confirmations give three sibling elements, in list order, all with the name from NomeItem.
    // An empty list gives none, and the request is still sent, so a caller with nothing to confirm
    // should not call.
    return Invoca<RespostaConfirmacaoPassagemAConfirmar2>("ConfirmacaoVendaConsulta", &confirmacoesVenda);
}

RespostaConsultaSpcJuridicaSenior2 ConsultaSpcScWSService::SPCJuridicaSenior_27(
    const filtroConsultaSpcJuridicaSeniorWS2 &filtroConsultaSpcJuridicaSeniorWS)
{
    return Invoca<RespostaConsultaSpcJuridicaSenior2>("SPCJuridicaSenior_27",
                                                      &filtroConsultaSpcJuridicaSeniorWS);
}

RespostaConsultaSpcSeniorPlus2
ConsultaSpcScWSService::SPCSeniorPlus_66(const filtroConsultaSpcSeniorPlusWS2 &filtroConsultaSpcSeniorPlusWS)
{
    // Not the short form of SPCSeniorPlusPFPJ_166: the filter, the answer and the wire name are
    // all different.
    return Invoca<RespostaConsultaSpcSeniorPlus2>("SPCSeniorPlus_66", &filtroConsultaSpcSeniorPlusWS);
}

RespostaConsultaSpcNacional2
ConsultaSpcScWSService::SPCNacional_02(const filtroConsultaSpcNacionalWS &filtroConsultaSpcNacionalWS)
{
    // The string keeps the leading zero of "_02"; the number is part of the name and not a value,
    // so "_2" would be another name.
    return Invoca<RespostaConsultaSpcNacional2>("SPCNacional_02", &filtroConsultaSpcNacionalWS);
}

RespostaConsultaSpcPlusJuniorCCF2 ConsultaSpcScWSService::SPCPlusJuniorCCF_60(
    const filtroConsultaSpcPlusJuniorCCFWS2 &filtroConsultaSpcPlusJuniorCCFWS)
{
    return Invoca<RespostaConsultaSpcPlusJuniorCCF2>("SPCPlusJuniorCCF_60",
                                                     &filtroConsultaSpcPlusJuniorCCFWS);
}

RespostaConsultaSpcMixPerfil2
ConsultaSpcScWSService::SPCMixPerfil_78(const filtroConsultaSpcMixPerfilWS2 &filtroConsultaSpcMixPerfilJWS)
{
    // The result object is built anew inside Invoca and returned by value, so the caller owns it
    // and may change it freely.
    return Invoca<RespostaConsultaSpcMixPerfil2>("SPCMixPerfil_78", &filtroConsultaSpcMixPerfilJWS);
}

RespostaConsultaConfirmeRGSC2
ConsultaSpcScWSService::ConfirmeRGSC_92(const filtroConsultaConfirmeRGSCWS2 &filtroConsultaConfirmeRGSCWS)
{
    return Invoca<RespostaConsultaConfirmeRGSC2>("ConfirmeRGSC_92", &filtroConsultaConfirmeRGSCWS);
}

RespostaConsultaSintesePJ2
ConsultaSpcScWSService::SintesePJ_23(const filtroConsultaSintesePJWS2 &filtroConsultaSintesePJWS)
{
    return Invoca<RespostaConsultaSintesePJ2>("SintesePJ_23", &filtroConsultaSintesePJWS);
}

RespostaConsultaDeclaracaoAutomotiva2 ConsultaSpcScWSService::DeclaracaoAutomotiva_89(
    const filtroConsultaDeclaracaoAutomotivaWS2 &filtroConsultaDeclaracaoAutomotivaWS)
{
    // A long line is split between the name and the filter only for width; the call has the same
    // two arguments as the others.
    return Invoca<RespostaConsultaDeclaracaoAutomotiva2>("DeclaracaoAutomotiva_89",
                                                         &filtroConsultaDeclaracaoAutomotivaWS);
}

RespostaConsultaChequeNacional2 ConsultaSpcScWSService::ChequeNacional_12(
    const filtroConsultaChequeNacionalWS2 &filtroConsultaChequeNacionalWS)
{
    return Invoca<RespostaConsultaChequeNacional2>("ChequeNacional_12", &filtroConsultaChequeNacionalWS);
}

RespostaConsultaCheckautoSenior2 ConsultaSpcScWSService::CheckautoSenior_94(
    const filtroConsultaCheckautoSeniorWS2 &filtroConsultaCheckautoSeniorWS)
{
    return Invoca<RespostaConsultaCheckautoSenior2>("CheckautoSenior_94", &filtroConsultaCheckautoSeniorWS);
}

RespostaConsultaConfirmeCadastro2 ConsultaSpcScWSService::ConfirmeCadastro_90(
    const filtroConsultaConfirmeCadastroWS2 &filtroConsultaConfirmeCadastroWS)
{
    // A default-constructed answer comes back when the service sends no "resultado", so a caller
    // that needs data has to look at the members and not rely on the lack of an exception.
    return Invoca<RespostaConsultaConfirmeCadastro2>("ConfirmeCadastro_90",
                                                     &filtroConsultaConfirmeCadastroWS);
}

RespostaConsultaSpcMixMais2
ConsultaSpcScWSService::SPCMixMais_69(const filtroConsultaSpcMixMaisWS2 &filtroConsultaSpcMixMaisWS)
{
    return Invoca<RespostaConsultaSpcMixMais2>("SPCMixMais_69", &filtroConsultaSpcMixMaisWS);
}

RespostaConsultaSoPefin2
ConsultaSpcScWSService::SoPefin_38(const filtroConsultaSoPefinWS2 &filtroConsultaSoPefinWS)
{
    return Invoca<RespostaConsultaSoPefin2>("SoPefin_38", &filtroConsultaSoPefinWS);
}

RespostaConsultaScorePuro2
ConsultaSpcScWSService::ScorePuro_41(const filtroConsultaScorePuroWS2 &filtroConsultaScorePuroWS)
{
    // The filter is const throughout, so the same object can be used for a second call, which
    // sends a request of its own.
    return Invoca<RespostaConsultaScorePuro2>("ScorePuro_41", &filtroConsultaScorePuroWS);
}

RespostaConsultaSpcPlusMasterProtestoNacional2 ConsultaSpcScWSService::SPCPlusMasterProtestoNacional_64(
    const filtroConsultaSpcPlusMasterProtestoNacionalWS2 &filtroConsultaSpcPlusMasterProtestoNacionalWS)
{
    // A new operation follows this form: declaration in the class, registered description under
    // the same name, and one Invoca call with the answer type and the address of the parameter.
    return Invoca<RespostaConsultaSpcPlusMasterProtestoNacional2>(
        "SPCPlusMasterProtestoNacional_64", &filtroConsultaSpcPlusMasterProtestoNacionalWS);
}

} // namespace tavil::shared::spc
