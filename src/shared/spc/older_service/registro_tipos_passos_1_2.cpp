/*
 * Fills the type registry with its first two hundred entries by plain calls, one per type, with no
 * branches or loops. Each step first sets the step name that its entries will carry, then appends
 * lists and classes to the registry it is given. Position carries meaning: procuraTipo returns the
 * first class held for a C++ type, so an entry named with a final 2 goes ahead of the element
 * class of the same stem. The external name given with such an entry supplies its XML name and
 * keeps the 2 out of the XML.
 */
#include "shared/spc/older_service/registro_tipos.h"

#include "shared/spc/older_service/tipos_servico.h"

// The first two registration steps of the older service's types, in their fixed order (at most 100
// each).
namespace tavil::shared::spc {

// Adds exactly 100 entries, 39 lists and then 61 classes, so the step is at the limit of 100 and
// has no room for another type. Nothing checks for duplicates: each call appends, and running the
// step twice on one registry would double its entries. Pointers obtained earlier from procura or
// procuraTipo may dangle afterwards, because the appends can reallocate the vector.
void RegistraTiposSoapSpc1(RegistroTiposSoap &r, const QString &ns)
{
    // Must come before the registrations, because each of them copies the current step name into
    // its entry. Without it the entries would carry the name of the step that ran before, or an
    // empty one.
    r.IniciaPasso(QStringLiteral("RegistraTiposSoapSpc1"));
    // A list entry is made from the list type alone: its type_index goes to tipo and that of its
    // value_type to tipoItem. The member table and the external name stay empty, so nomeXml()
    // returns the name given here. The item's class need not be registered yet, since no lookup
    // takes place: this is entry 1 of step 1, while mensagemScoring2 comes only in step 2.
    r.RegisterXSInfo<Array_Of_mensagemScoring>(ns, QStringLiteral("Array_Of_mensagemScoring"));
    r.RegisterXSInfo<Array_Of_chequePre>(ns, QStringLiteral("Array_Of_chequePre"));
    r.RegisterXSInfo<Array_Of_contraOrdemDocumentoDiferente>(
        ns, QStringLiteral("Array_Of_contraOrdemDocumentoDiferente"));
    r.RegisterXSInfo<Array_Of_registroCheque>(ns, QStringLiteral("Array_Of_registroCheque"));
    r.RegisterXSInfo<Array_Of_garantiaProcedenciaVeiculo>(
        ns, QStringLiteral("Array_Of_garantiaProcedenciaVeiculo"));
    r.RegisterXSInfo<Array_Of_informacaoFraudeVeiculo>(ns,
                                                       QStringLiteral("Array_Of_informacaoFraudeVeiculo"));
    r.RegisterXSInfo<Array_Of_historicoRouboFurtoVeiculo>(
        ns, QStringLiteral("Array_Of_historicoRouboFurtoVeiculo"));
    // The one list of this step with a capital after "Array_Of_". It is separate from
    // Array_Of_passagemAConfirmar below, and procura compares whole names with their case, so
    // neither is found under the other's name.
    r.RegisterXSInfo<Array_Of_ConfirmacaoPassagemAConfirmar>(
        ns, QStringLiteral("Array_Of_ConfirmacaoPassagemAConfirmar"));
    r.RegisterXSInfo<Array_Of_restricaoVeiculo>(ns, QStringLiteral("Array_Of_restricaoVeiculo"));
    r.RegisterXSInfo<Array_Of_decodificadorChassi>(ns, QStringLiteral("Array_Of_decodificadorChassi"));
    r.RegisterXSInfo<Array_Of_acao>(ns, QStringLiteral("Array_Of_acao"));
    r.RegisterXSInfo<Array_Of_quadroAdministrativoEmpresa>(
        ns, QStringLiteral("Array_Of_quadroAdministrativoEmpresa"));
    r.RegisterXSInfo<Array_Of_telefoneConsultado>(ns, QStringLiteral("Array_Of_telefoneConsultado"));
    r.RegisterXSInfo<Array_Of_socio>(ns, QStringLiteral("Array_Of_socio"));
    r.RegisterXSInfo<Array_Of_contumacia>(ns, QStringLiteral("Array_Of_contumacia"));
    r.RegisterXSInfo<Array_Of_rendaPresumida>(ns, QStringLiteral("Array_Of_rendaPresumida"));
    r.RegisterXSInfo<Array_Of_grafiaEmpresa>(ns, QStringLiteral("Array_Of_grafiaEmpresa"));
    r.RegisterXSInfo<Array_Of_ramoAtividade>(ns, QStringLiteral("Array_Of_ramoAtividade"));
    r.RegisterXSInfo<Array_Of_historicoPagamentoFaixa>(ns,
                                                       QStringLiteral("Array_Of_historicoPagamentoFaixa"));
    r.RegisterXSInfo<Array_Of_participacaoEmpresa>(ns, QStringLiteral("Array_Of_participacaoEmpresa"));
    r.RegisterXSInfo<Array_Of_passagemAConfirmar>(ns, QStringLiteral("Array_Of_passagemAConfirmar"));
    r.RegisterXSInfo<Array_Of_contraOrdem>(ns, QStringLiteral("Array_Of_contraOrdem"));
    // This name is the beginning of Array_Of_historicoPagamentoFaixa, registered above. The
    // shorter one is still found correctly, because procura tests for equality and not for a
    // prefix; the same goes for Array_Of_historicoConsulta and Array_Of_historicoConsultaVeiculo
    // below.
    r.RegisterXSInfo<Array_Of_historicoPagamento>(ns, QStringLiteral("Array_Of_historicoPagamento"));
    r.RegisterXSInfo<Array_Of_protesto>(ns, QStringLiteral("Array_Of_protesto"));
    r.RegisterXSInfo<Array_Of_historicoConsulta>(ns, QStringLiteral("Array_Of_historicoConsulta"));
    r.RegisterXSInfo<Array_Of_historicoConsultaVeiculo>(ns,
                                                        QStringLiteral("Array_Of_historicoConsultaVeiculo"));
    r.RegisterXSInfo<Array_Of_cotacaoVeiculo>(ns, QStringLiteral("Array_Of_cotacaoVeiculo"));
    r.RegisterXSInfo<Array_Of_recallVeiculo>(ns, QStringLiteral("Array_Of_recallVeiculo"));
    r.RegisterXSInfo<Array_Of_inspecaoVeicular>(ns, QStringLiteral("Array_Of_inspecaoVeicular"));
    r.RegisterXSInfo<Array_Of_ccf>(ns, QStringLiteral("Array_Of_ccf"));
    r.RegisterXSInfo<Array_Of_resumoPassagem>(ns, QStringLiteral("Array_Of_resumoPassagem"));
    r.RegisterXSInfo<Array_Of_alerta>(ns, QStringLiteral("Array_Of_alerta"));
    r.RegisterXSInfo<Array_Of_chequeAlerta>(ns, QStringLiteral("Array_Of_chequeAlerta"));
    r.RegisterXSInfo<Array_Of_documento>(ns, QStringLiteral("Array_Of_documento"));
    r.RegisterXSInfo<Array_Of_telefone>(ns, QStringLiteral("Array_Of_telefone"));
    r.RegisterXSInfo<Array_Of_boletimOcorrencia>(ns, QStringLiteral("Array_Of_boletimOcorrencia"));
    r.RegisterXSInfo<Array_Of_passagem>(ns, QStringLiteral("Array_Of_passagem"));
    r.RegisterXSInfo<Array_Of_relacionamentoCPF>(ns, QStringLiteral("Array_Of_relacionamentoCPF"));
    // Entry 39, the last list of the step. procuraTipo looks only at entries of kind Classe, so a
    // list type passed to it gives null; lists are reached by name through procura or by walking
    // registros().
    r.RegisterXSInfo<Array_Of_registroSPC>(ns, QStringLiteral("Array_Of_registroSPC"));
    // Here nome is "RespostaConsultaSpcMixTopPFPJ2" and nomeExterno is
    // "RespostaConsultaSpcMixTopPFPJ", so nomeXml() returns the form without the 2. If the third
    // argument were left out, the 2 would become part of the XML name. The call also runs
    // InfoMembros for the type and keeps the result in the entry, so the member table is fixed at
    // this moment.
    r.RegisterXSClass<RespostaConsultaSpcMixTopPFPJ2>(ns, QStringLiteral("RespostaConsultaSpcMixTopPFPJ2"),
                                                      QStringLiteral("RespostaConsultaSpcMixTopPFPJ"));
    // Without an external name nomeXml() falls back to nome and gives the same text as the entry
    // above. An XML name therefore does not identify one entry by itself, whereas procura compares
    // nome and finds exactly this entry for "RespostaConsultaSpcMixTopPFPJ".
    r.RegisterXSClass<RespostaConsultaSpcMixTopPFPJ>(ns, QStringLiteral("RespostaConsultaSpcMixTopPFPJ"));
    // Keep the entry with the 2 first in each pair. Where both share one C++ type, swapping them
    // would make procuraTipo return the element class, and RegisterExternalPropName would then
    // record that class's name as the owner of a member.
    r.RegisterXSClass<RespostaConsultaSpcPlusMasterProtestoSC2>(
        ns, QStringLiteral("RespostaConsultaSpcPlusMasterProtestoSC2"),
        QStringLiteral("RespostaConsultaSpcPlusMasterProtestoSC"));
    r.RegisterXSClass<RespostaConsultaSpcPlusMasterProtestoSC>(
        ns, QStringLiteral("RespostaConsultaSpcPlusMasterProtestoSC"));
    r.RegisterXSClass<RespostaConsultaSpcEstadual2>(ns, QStringLiteral("RespostaConsultaSpcEstadual2"),
                                                    QStringLiteral("RespostaConsultaSpcEstadual"));
    r.RegisterXSClass<RespostaConsultaSpcEstadual>(ns, QStringLiteral("RespostaConsultaSpcEstadual"));
    r.RegisterXSClass<RespostaConsultaSpcSeniorPlusPJ2>(ns,
                                                        QStringLiteral("RespostaConsultaSpcSeniorPlusPJ2"),
                                                        QStringLiteral("RespostaConsultaSpcSeniorPlusPJ"));
    r.RegisterXSClass<RespostaConsultaSpcSeniorPlusPJ>(ns, QStringLiteral("RespostaConsultaSpcSeniorPlusPJ"));
    r.RegisterXSClass<RespostaConsultaCCF2>(ns, QStringLiteral("RespostaConsultaCCF2"),
                                            QStringLiteral("RespostaConsultaCCF"));
    r.RegisterXSClass<RespostaConsultaCCF>(ns, QStringLiteral("RespostaConsultaCCF"));
    // No code strips the 2: the external name is a literal of its own. A slip between the two
    // strings compiles and shows up only in what nomeXml() returns, so a new pair needs both
    // written out with the same stem.
    r.RegisterXSClass<RespostaConsultaSpcPlusMasterProtestoSCPerfil2>(
        ns, QStringLiteral("RespostaConsultaSpcPlusMasterProtestoSCPerfil2"),
        QStringLiteral("RespostaConsultaSpcPlusMasterProtestoSCPerfil"));
    r.RegisterXSClass<RespostaConsultaSpcPlusMasterProtestoSCPerfil>(
        ns, QStringLiteral("RespostaConsultaSpcPlusMasterProtestoSCPerfil"));
    r.RegisterXSClass<RespostaConsultaSpcNacionalRFOnline2>(
        ns, QStringLiteral("RespostaConsultaSpcNacionalRFOnline2"),
        QStringLiteral("RespostaConsultaSpcNacionalRFOnline"));
    r.RegisterXSClass<RespostaConsultaSpcNacionalRFOnline>(
        ns, QStringLiteral("RespostaConsultaSpcNacionalRFOnline"));
    r.RegisterXSClass<RespostaConsultaSpcMix2>(ns, QStringLiteral("RespostaConsultaSpcMix2"),
                                               QStringLiteral("RespostaConsultaSpcMix"));
    r.RegisterXSClass<RespostaConsultaSpcMix>(ns, QStringLiteral("RespostaConsultaSpcMix"));
    r.RegisterXSClass<RespostaConsultaSpcSeniorPJ2>(ns, QStringLiteral("RespostaConsultaSpcSeniorPJ2"),
                                                    QStringLiteral("RespostaConsultaSpcSeniorPJ"));
    r.RegisterXSClass<RespostaConsultaSpcSeniorPJ>(ns, QStringLiteral("RespostaConsultaSpcSeniorPJ"));
    // The template argument and the strings are independent. The type decides tipo, falha and the
    // member table, the strings decide the names, and the compiler checks only the first. A copied
    // call with the type left unchanged would register the wrong members under the new name.
    r.RegisterXSClass<RespostaConsultaSpcJuridicaJunior2>(
        ns, QStringLiteral("RespostaConsultaSpcJuridicaJunior2"),
        QStringLiteral("RespostaConsultaSpcJuridicaJunior"));
    r.RegisterXSClass<RespostaConsultaSpcJuridicaJunior>(ns,
                                                         QStringLiteral("RespostaConsultaSpcJuridicaJunior"));
    r.RegisterXSClass<RespostaConsultaSpcTopFisica2>(ns, QStringLiteral("RespostaConsultaSpcTopFisica2"),
                                                     QStringLiteral("RespostaConsultaSpcTopFisica"));
    r.RegisterXSClass<RespostaConsultaSpcTopFisica>(ns, QStringLiteral("RespostaConsultaSpcTopFisica"));
    r.RegisterXSClass<RespostaConsultaSpcJuridicaPerfil2>(
        ns, QStringLiteral("RespostaConsultaSpcJuridicaPerfil2"),
        QStringLiteral("RespostaConsultaSpcJuridicaPerfil"));
    r.RegisterXSClass<RespostaConsultaSpcJuridicaPerfil>(ns,
                                                         QStringLiteral("RespostaConsultaSpcJuridicaPerfil"));
    r.RegisterXSClass<RespostaConsultaPerfilSpcPlusMaster2>(
        ns, QStringLiteral("RespostaConsultaPerfilSpcPlusMaster2"),
        QStringLiteral("RespostaConsultaPerfilSpcPlusMaster"));
    r.RegisterXSClass<RespostaConsultaPerfilSpcPlusMaster>(
        ns, QStringLiteral("RespostaConsultaPerfilSpcPlusMaster"));
    r.RegisterXSClass<RespostaConsultaSpcMasterPefin2>(ns, QStringLiteral("RespostaConsultaSpcMasterPefin2"),
                                                       QStringLiteral("RespostaConsultaSpcMasterPefin"));
    r.RegisterXSClass<RespostaConsultaSpcMasterPefin>(ns, QStringLiteral("RespostaConsultaSpcMasterPefin"));
    r.RegisterXSClass<RespostaConsultaSpcMixPefin2>(ns, QStringLiteral("RespostaConsultaSpcMixPefin2"),
                                                    QStringLiteral("RespostaConsultaSpcMixPefin"));
    r.RegisterXSClass<RespostaConsultaSpcMixPefin>(ns, QStringLiteral("RespostaConsultaSpcMixPefin"));
    r.RegisterXSClass<RespostaConsultaSoProtestoPFPJ2>(ns, QStringLiteral("RespostaConsultaSoProtestoPFPJ2"),
                                                       QStringLiteral("RespostaConsultaSoProtestoPFPJ"));
    r.RegisterXSClass<RespostaConsultaSoProtestoPFPJ>(ns, QStringLiteral("RespostaConsultaSoProtestoPFPJ"));
    // From here the two halves of a pair also differ in their first letter. Their XML names are
    // "insumoEscalonadoSpcSeniorPJParticipacao" and "InsumoEscalonadoSpcSeniorPJParticipacao",
    // which are distinct because XML names are case-sensitive, unlike the Resposta pairs above,
    // whose halves share one XML name.
    r.RegisterXSClass<insumoEscalonadoSpcSeniorPJParticipacao2>(
        ns, QStringLiteral("insumoEscalonadoSpcSeniorPJParticipacao2"),
        QStringLiteral("insumoEscalonadoSpcSeniorPJParticipacao"));
    r.RegisterXSClass<InsumoEscalonadoSpcSeniorPJParticipacao>(
        ns, QStringLiteral("InsumoEscalonadoSpcSeniorPJParticipacao"));
    r.RegisterXSClass<insumoEscalonadoSpcSeniorPJScore2>(ns,
                                                         QStringLiteral("insumoEscalonadoSpcSeniorPJScore2"),
                                                         QStringLiteral("insumoEscalonadoSpcSeniorPJScore"));
    r.RegisterXSClass<InsumoEscalonadoSpcSeniorPJScore>(ns,
                                                        QStringLiteral("InsumoEscalonadoSpcSeniorPJScore"));
    r.RegisterXSClass<insumoEscalonadoSpcSeniorPJAcao2>(ns,
                                                        QStringLiteral("insumoEscalonadoSpcSeniorPJAcao2"),
                                                        QStringLiteral("insumoEscalonadoSpcSeniorPJAcao"));
    r.RegisterXSClass<InsumoEscalonadoSpcSeniorPJAcao>(ns, QStringLiteral("InsumoEscalonadoSpcSeniorPJAcao"));
    r.RegisterXSClass<insumoEscalonadoSpcPlusMasterProtesto2>(
        ns, QStringLiteral("insumoEscalonadoSpcPlusMasterProtesto2"),
        QStringLiteral("insumoEscalonadoSpcPlusMasterProtesto"));
    r.RegisterXSClass<InsumoEscalonadoSpcPlusMasterProtesto>(
        ns, QStringLiteral("InsumoEscalonadoSpcPlusMasterProtesto"));
    r.RegisterXSClass<insumoEscalonadoSpcPlusMasterProtestoSCPerfilProtesto2>(
        ns, QStringLiteral("insumoEscalonadoSpcPlusMasterProtestoSCPerfilProtesto2"),
        QStringLiteral("insumoEscalonadoSpcPlusMasterProtestoSCPerfilProtesto"));
    r.RegisterXSClass<InsumoEscalonadoSpcPlusMasterProtestoSCPerfilProtesto>(
        ns, QStringLiteral("InsumoEscalonadoSpcPlusMasterProtestoSCPerfilProtesto"));
    // The spelling "Particiapacao" occurs in the types and strings of both halves and goes into
    // the XML name as it stands. Changing it in a string would change what nomeXml() returns and
    // the key that procura needs.
    r.RegisterXSClass<insumoEscalonadoSpcPlusMasterProtestoSCPerfilParticiapacaoEmpresa2>(
        ns, QStringLiteral("insumoEscalonadoSpcPlusMasterProtestoSCPerfilParticiapacaoEmpresa2"),
        QStringLiteral("insumoEscalonadoSpcPlusMasterProtestoSCPerfilParticiapacaoEmpresa"));
    r.RegisterXSClass<InsumoEscalonadoSpcPlusMasterProtestoSCPerfilParticiapacaoEmpresa>(
        ns, QStringLiteral("InsumoEscalonadoSpcPlusMasterProtestoSCPerfilParticiapacaoEmpresa"));
    r.RegisterXSClass<insumoEscalonadoSpcPlusMasterScore2>(
        ns, QStringLiteral("insumoEscalonadoSpcPlusMasterScore2"),
        QStringLiteral("insumoEscalonadoSpcPlusMasterScore"));
    r.RegisterXSClass<InsumoEscalonadoSpcPlusMasterScore>(
        ns, QStringLiteral("InsumoEscalonadoSpcPlusMasterScore"));
    // The Resposta classes resume after the insumo run. Grouping has no effect on lookups, which
    // go by name or by C++ type; only the order between entries of the same type or the same name
    // matters.
    r.RegisterXSClass<RespostaConsultaSpcNacionalCCF2>(ns, QStringLiteral("RespostaConsultaSpcNacionalCCF2"),
                                                       QStringLiteral("RespostaConsultaSpcNacionalCCF"));
    r.RegisterXSClass<RespostaConsultaSpcNacionalCCF>(ns, QStringLiteral("RespostaConsultaSpcNacionalCCF"));
    r.RegisterXSClass<RespostaConsultaSpcNacionalPefinChequeCCFParcial2>(
        ns, QStringLiteral("RespostaConsultaSpcNacionalPefinChequeCCFParcial2"),
        QStringLiteral("RespostaConsultaSpcNacionalPefinChequeCCFParcial"));
    r.RegisterXSClass<RespostaConsultaSpcNacionalPefinChequeCCFParcial>(
        ns, QStringLiteral("RespostaConsultaSpcNacionalPefinChequeCCFParcial"));
    // Registered without a second half in this step, so the key for procura is
    // "consumidorContato2" although the XML name is "consumidorContato". The same holds for
    // chequeAlerta2 and associado2 below.
    r.RegisterXSClass<consumidorContato2>(ns, QStringLiteral("consumidorContato2"),
                                          QStringLiteral("consumidorContato"));
    // The agencia and endereco pairs work like the Resposta pairs, in lower case: both halves
    // yield one XML name, "agencia" or "endereco", and only nome tells them apart.
    r.RegisterXSClass<agencia2>(ns, QStringLiteral("agencia2"), QStringLiteral("agencia"));
    r.RegisterXSClass<agencia>(ns, QStringLiteral("agencia"));
    r.RegisterXSClass<filtroConsultaConfirmeTelefoneWS2>(ns,
                                                         QStringLiteral("filtroConsultaConfirmeTelefoneWS2"),
                                                         QStringLiteral("filtroConsultaConfirmeTelefoneWS"));
    // A single entry with neither a 2 nor an external name: nome and XML name are the same text,
    // so procura finds it under its XML name.
    r.RegisterXSClass<documento>(ns, QStringLiteral("documento"));
    r.RegisterXSClass<chequeAlerta2>(ns, QStringLiteral("chequeAlerta2"), QStringLiteral("chequeAlerta"));
    r.RegisterXSClass<associado2>(ns, QStringLiteral("associado2"), QStringLiteral("associado"));
    r.RegisterXSClass<endereco2>(ns, QStringLiteral("endereco2"), QStringLiteral("endereco"));
    r.RegisterXSClass<endereco>(ns, QStringLiteral("endereco"));
    // falha is derived from whether the C++ type has std::exception as a base, which is settled at
    // compile time; the word Fault in the name plays no part. The other half,
    // ConsultaSpcScWSFault, is registered only in step 2, so step 1 has to run before step 2 for
    // this entry to stay the first of the two.
    r.RegisterXSClass<ConsultaSpcScWSFault2>(ns, QStringLiteral("ConsultaSpcScWSFault2"),
                                             QStringLiteral("ConsultaSpcScWSFault"));
    r.RegisterXSClass<filtroConsultaSoProtestoPFPJWS2>(ns, QStringLiteral("filtroConsultaSoProtestoPFPJWS2"),
                                                       QStringLiteral("filtroConsultaSoProtestoPFPJWS"));
}

// Adds another 100 entries, 99 classes and a single list, behind whatever the registry already
// holds. After step 1 on an empty registry, the first entry made here has index 100 in registros()
// and the last has index 199.
void RegistraTiposSoapSpc2(RegistroTiposSoap &r, const QString &ns)
{
    // Entries already stored keep their step name, since each holds its own copy; only those made
    // from here on carry the new one.
    r.IniciaPasso(QStringLiteral("RegistraTiposSoapSpc2"));
    // The halves of this pair have the XML names "historicoPagamentoFaixa" and
    // "HistoricoPagamentoFaixa". Case is the only difference between them, so code that looks up
    // or compares these names must not fold case.
    r.RegisterXSClass<historicoPagamentoFaixa2>(ns, QStringLiteral("historicoPagamentoFaixa2"),
                                                QStringLiteral("historicoPagamentoFaixa"));
    r.RegisterXSClass<HistoricoPagamentoFaixa>(ns, QStringLiteral("HistoricoPagamentoFaixa"));
    r.RegisterXSClass<participacaoEmpresa2>(ns, QStringLiteral("participacaoEmpresa2"),
                                            QStringLiteral("participacaoEmpresa"));
    r.RegisterXSClass<ParticipacaoEmpresa>(ns, QStringLiteral("ParticipacaoEmpresa"));
    r.RegisterXSClass<riskScoring2>(ns, QStringLiteral("riskScoring2"), QStringLiteral("riskScoring"));
    r.RegisterXSClass<RiskScoring>(ns, QStringLiteral("RiskScoring"));
    // This filter has an element class beside it, written with a capital F. Others further down,
    // such as filtroConsultaSpcNacionalCCFWS2, have no second half in this step, so the presence
    // of one cannot be assumed from the name.
    r.RegisterXSClass<filtroConsultaSpcSeniorPJWS2>(ns, QStringLiteral("filtroConsultaSpcSeniorPJWS2"),
                                                    QStringLiteral("filtroConsultaSpcSeniorPJWS"));
    r.RegisterXSClass<FiltroConsultaSpcSeniorPJWS>(ns, QStringLiteral("FiltroConsultaSpcSeniorPJWS"));
    r.RegisterXSClass<score2>(ns, QStringLiteral("score2"), QStringLiteral("score"));
    r.RegisterXSClass<Score>(ns, QStringLiteral("Score"));
    // The small l before "WS" belongs to the name in both halves of the pair. nomeXml() returns
    // "filtroConsultaSpcSeniorPlusPJlWS" for this entry, and a lookup spelled without the l gives
    // null.
    r.RegisterXSClass<filtroConsultaSpcSeniorPlusPJlWS2>(ns,
                                                         QStringLiteral("filtroConsultaSpcSeniorPlusPJlWS2"),
                                                         QStringLiteral("filtroConsultaSpcSeniorPlusPJlWS"));
    r.RegisterXSClass<FiltroConsultaSpcSeniorPlusPJlWS>(ns,
                                                        QStringLiteral("FiltroConsultaSpcSeniorPlusPJlWS"));
    r.RegisterXSClass<historicoPagamento2>(ns, QStringLiteral("historicoPagamento2"),
                                           QStringLiteral("historicoPagamento"));
    r.RegisterXSClass<HistoricoPagamento>(ns, QStringLiteral("HistoricoPagamento"));
    // Second half of the pair begun by ConsultaSpcScWSFault2 in step 1. Both have the XML name
    // "ConsultaSpcScWSFault", and this one is what procura returns for that text. Where the two
    // share a C++ type, procuraTipo keeps returning the step 1 entry.
    r.RegisterXSClass<ConsultaSpcScWSFault>(ns, QStringLiteral("ConsultaSpcScWSFault"));
    // The only list of this step and the only entry of both steps placed in the XML Schema
    // namespace instead of ns. Passing ns here would file the list of strings under the service's
    // own namespace.
    r.RegisterXSInfo<Array_Of_string>(kNamespaceEsquemaXml, QStringLiteral("Array_Of_string"));
    // Not to be confused with associado2 from step 1: the XML names are "associadoWS" and
    // "associado", and each entry has its own member table.
    r.RegisterXSClass<associadoWS2>(ns, QStringLiteral("associadoWS2"), QStringLiteral("associadoWS"));
    // A stem that already begins with a capital leaves nothing but the 2 to separate the halves,
    // so both have the XML name "RespostaConsultaSpcSenior". RespostaListagemPassagemAConfirmar
    // further down behaves the same way.
    r.RegisterXSClass<RespostaConsultaSpcSenior2>(ns, QStringLiteral("RespostaConsultaSpcSenior2"),
                                                  QStringLiteral("RespostaConsultaSpcSenior"));
    r.RegisterXSClass<RespostaConsultaSpcSenior>(ns, QStringLiteral("RespostaConsultaSpcSenior"));
    r.RegisterXSClass<filtroConsultaSpcSeniorWS2>(ns, QStringLiteral("filtroConsultaSpcSeniorWS2"),
                                                  QStringLiteral("filtroConsultaSpcSeniorWS"));
    r.RegisterXSClass<FiltroConsultaSpcSeniorWS>(ns, QStringLiteral("FiltroConsultaSpcSeniorWS"));
    r.RegisterXSClass<registroSPC2>(ns, QStringLiteral("registroSPC2"), QStringLiteral("registroSPC"));
    r.RegisterXSClass<RegistroSPC>(ns, QStringLiteral("RegistroSPC"));
    r.RegisterXSClass<relacionamentoCPF2>(ns, QStringLiteral("relacionamentoCPF2"),
                                          QStringLiteral("relacionamentoCPF"));
    r.RegisterXSClass<RelacionamentoCPF>(ns, QStringLiteral("RelacionamentoCPF"));
    r.RegisterXSClass<resumoRespostaSPCSenior2>(ns, QStringLiteral("resumoRespostaSPCSenior2"),
                                                QStringLiteral("resumoRespostaSPCSenior"));
    r.RegisterXSClass<ResumoRespostaSPCSenior>(ns, QStringLiteral("ResumoRespostaSPCSenior"));
    // No second half follows in this step, so a procura for "consumidor" does not find this entry;
    // it has to ask for "consumidor2".
    r.RegisterXSClass<consumidor2>(ns, QStringLiteral("consumidor2"), QStringLiteral("consumidor"));
    r.RegisterXSClass<registroCheque2>(ns, QStringLiteral("registroCheque2"),
                                       QStringLiteral("registroCheque"));
    r.RegisterXSClass<RegistroCheque>(ns, QStringLiteral("RegistroCheque"));
    r.RegisterXSClass<resumoRespostaSPCNacionalPefinChequeCCFParcial2>(
        ns, QStringLiteral("resumoRespostaSPCNacionalPefinChequeCCFParcial2"),
        QStringLiteral("resumoRespostaSPCNacionalPefinChequeCCFParcial"));
    r.RegisterXSClass<ResumoRespostaSPCNacionalPefinChequeCCFParcial>(
        ns, QStringLiteral("ResumoRespostaSPCNacionalPefinChequeCCFParcial"));
    r.RegisterXSClass<resumoRespostaSPCNacionalCCF2>(ns, QStringLiteral("resumoRespostaSPCNacionalCCF2"),
                                                     QStringLiteral("resumoRespostaSPCNacionalCCF"));
    r.RegisterXSClass<ResumoRespostaSPCNacionalCCF>(ns, QStringLiteral("ResumoRespostaSPCNacionalCCF"));
    // This filter and the next are registered only in the form with the 2. Their XML names lack
    // it, so a name read from XML cannot be passed to procura as it is; the entry has to be found
    // by its own name, by type, or by comparing nomeXml().
    r.RegisterXSClass<filtroConsultaSpcNacionalCCFWS2>(ns, QStringLiteral("filtroConsultaSpcNacionalCCFWS2"),
                                                       QStringLiteral("filtroConsultaSpcNacionalCCFWS"));
    r.RegisterXSClass<filtroConsultaSpcNacionalPefinChequeCCFParcialWS2>(
        ns, QStringLiteral("filtroConsultaSpcNacionalPefinChequeCCFParcialWS2"),
        QStringLiteral("filtroConsultaSpcNacionalPefinChequeCCFParcialWS"));
    r.RegisterXSClass<resumoRespostaSoProtestoPFPJ2>(ns, QStringLiteral("resumoRespostaSoProtestoPFPJ2"),
                                                     QStringLiteral("resumoRespostaSoProtestoPFPJ"));
    r.RegisterXSClass<ResumoRespostaSoProtestoPFPJ>(ns, QStringLiteral("ResumoRespostaSoProtestoPFPJ"));
    r.RegisterXSClass<passagemAConfirmar2>(ns, QStringLiteral("passagemAConfirmar2"),
                                           QStringLiteral("passagemAConfirmar"));
    r.RegisterXSClass<PassagemAConfirmar>(ns, QStringLiteral("PassagemAConfirmar"));
    r.RegisterXSClass<filtroConsultaSpcMixPefinWS2>(ns, QStringLiteral("filtroConsultaSpcMixPefinWS2"),
                                                    QStringLiteral("filtroConsultaSpcMixPefinWS"));
    r.RegisterXSClass<RespostaListagemPassagemAConfirmar2>(
        ns, QStringLiteral("RespostaListagemPassagemAConfirmar2"),
        QStringLiteral("RespostaListagemPassagemAConfirmar"));
    r.RegisterXSClass<RespostaListagemPassagemAConfirmar>(
        ns, QStringLiteral("RespostaListagemPassagemAConfirmar"));
    r.RegisterXSClass<filtroConsultaPerfilSpcPlusMasterWS2>(
        ns, QStringLiteral("filtroConsultaPerfilSpcPlusMasterWS2"),
        QStringLiteral("filtroConsultaPerfilSpcPlusMasterWS"));
    r.RegisterXSClass<relacionamentoMaisAntigoFornecedor2>(
        ns, QStringLiteral("relacionamentoMaisAntigoFornecedor2"),
        QStringLiteral("relacionamentoMaisAntigoFornecedor"));
    r.RegisterXSClass<RelacionamentoMaisAntigoFornecedor>(
        ns, QStringLiteral("RelacionamentoMaisAntigoFornecedor"));
    // "SPC" is in capitals in this pair but written "Spc" in resumoRespostaSpcMixPefin2 below.
    // Both spellings end up in XML names and in lookup keys, so they cannot be made uniform
    // without changing those.
    r.RegisterXSClass<resumoRespostaSPCMasterPefin2>(ns, QStringLiteral("resumoRespostaSPCMasterPefin2"),
                                                     QStringLiteral("resumoRespostaSPCMasterPefin"));
    r.RegisterXSClass<ResumoRespostaSPCMasterPefin>(ns, QStringLiteral("ResumoRespostaSPCMasterPefin"));
    r.RegisterXSClass<filtroConsultaSpcMasterPefinWS2>(ns, QStringLiteral("filtroConsultaSpcMasterPefinWS2"),
                                                       QStringLiteral("filtroConsultaSpcMasterPefinWS"));
    r.RegisterXSClass<resumoRespostaSpcMixPefin2>(ns, QStringLiteral("resumoRespostaSpcMixPefin2"),
                                                  QStringLiteral("resumoRespostaSpcMixPefin"));
    r.RegisterXSClass<ResumoRespostaSpcMixPefin>(ns, QStringLiteral("ResumoRespostaSpcMixPefin"));
    r.RegisterXSClass<resumoRespostaSpcJuridicaPerfil2>(ns,
                                                        QStringLiteral("resumoRespostaSpcJuridicaPerfil2"),
                                                        QStringLiteral("resumoRespostaSpcJuridicaPerfil"));
    r.RegisterXSClass<ResumoRespostaSpcJuridicaPerfil>(ns, QStringLiteral("ResumoRespostaSpcJuridicaPerfil"));
    r.RegisterXSClass<filtroConsultaSpcJuridicaPerfilWS2>(
        ns, QStringLiteral("filtroConsultaSpcJuridicaPerfilWS2"),
        QStringLiteral("filtroConsultaSpcJuridicaPerfilWS"));
    r.RegisterXSClass<resumoRespostaSpcTopFisica2>(ns, QStringLiteral("resumoRespostaSpcTopFisica2"),
                                                   QStringLiteral("resumoRespostaSpcTopFisica"));
    r.RegisterXSClass<ResumoRespostaSpcTopFisica>(ns, QStringLiteral("ResumoRespostaSpcTopFisica"));
    // The list for this stem was the very first entry of step 1, yet a procura for
    // "mensagemScoring2" gives null until this call has run. Code that goes from a list to its
    // item's class therefore has to wait until the steps are complete.
    r.RegisterXSClass<mensagemScoring2>(ns, QStringLiteral("mensagemScoring2"),
                                        QStringLiteral("mensagemScoring"));
    r.RegisterXSClass<MensagemScoring>(ns, QStringLiteral("MensagemScoring"));
    r.RegisterXSClass<filtroConsultaSpcTopFisicaWS2>(ns, QStringLiteral("filtroConsultaSpcTopFisicaWS2"),
                                                     QStringLiteral("filtroConsultaSpcTopFisicaWS"));
    r.RegisterXSClass<FiltroConsultaSpcTopFisicaWS>(ns, QStringLiteral("FiltroConsultaSpcTopFisicaWS"));
    r.RegisterXSClass<resumoRespostaSpcJuridicaJunior2>(ns,
                                                        QStringLiteral("resumoRespostaSpcJuridicaJunior2"),
                                                        QStringLiteral("resumoRespostaSpcJuridicaJunior"));
    r.RegisterXSClass<ResumoRespostaSpcJuridicaJunior>(ns, QStringLiteral("ResumoRespostaSpcJuridicaJunior"));
    r.RegisterXSClass<filtroConsultaSpcJuridicaJuniorWS2>(
        ns, QStringLiteral("filtroConsultaSpcJuridicaJuniorWS2"),
        QStringLiteral("filtroConsultaSpcJuridicaJuniorWS"));
    r.RegisterXSClass<resumoRespostaSpcSeniorPJ2>(ns, QStringLiteral("resumoRespostaSpcSeniorPJ2"),
                                                  QStringLiteral("resumoRespostaSpcSeniorPJ"));
    r.RegisterXSClass<ResumoRespostaSpcSeniorPJ>(ns, QStringLiteral("ResumoRespostaSpcSeniorPJ"));
    r.RegisterXSClass<historicoConsulta2>(ns, QStringLiteral("historicoConsulta2"),
                                          QStringLiteral("historicoConsulta"));
    r.RegisterXSClass<HistoricoConsulta>(ns, QStringLiteral("HistoricoConsulta"));
    r.RegisterXSClass<resumoRespostaSpcMix2>(ns, QStringLiteral("resumoRespostaSpcMix2"),
                                             QStringLiteral("resumoRespostaSpcMix"));
    r.RegisterXSClass<ResumoRespostaSpcMix>(ns, QStringLiteral("ResumoRespostaSpcMix"));
    // No 2 and no external name: nomeXml() returns nome itself,
    // "filtroConsultaSpcNacionalRFOnlineWS". filtroConsultaSpcPlusMasterWS and
    // filtroConsultaSpcEstadualWS below are registered in the same way, unlike the filters around
    // them.
    r.RegisterXSClass<filtroConsultaSpcNacionalRFOnlineWS>(
        ns, QStringLiteral("filtroConsultaSpcNacionalRFOnlineWS"));
    r.RegisterXSClass<filtroConsultaSpcMixWS2>(ns, QStringLiteral("filtroConsultaSpcMixWS2"),
                                               QStringLiteral("filtroConsultaSpcMixWS"));
    r.RegisterXSClass<filtroConsultaSpcPlusMasterProtestoSCWS2>(
        ns, QStringLiteral("filtroConsultaSpcPlusMasterProtestoSCWS2"),
        QStringLiteral("filtroConsultaSpcPlusMasterProtestoSCWS"));
    r.RegisterXSClass<resumoRespostaSPCNacionalRFOnline2>(
        ns, QStringLiteral("resumoRespostaSPCNacionalRFOnline2"),
        QStringLiteral("resumoRespostaSPCNacionalRFOnline"));
    r.RegisterXSClass<ResumoRespostaSPCNacionalRFOnline>(ns,
                                                         QStringLiteral("ResumoRespostaSPCNacionalRFOnline"));
    r.RegisterXSClass<resumoRespostaSpcPlusMasterProtestoSCPerfil2>(
        ns, QStringLiteral("resumoRespostaSpcPlusMasterProtestoSCPerfil2"),
        QStringLiteral("resumoRespostaSpcPlusMasterProtestoSCPerfil"));
    r.RegisterXSClass<ResumoRespostaSpcPlusMasterProtestoSCPerfil>(
        ns, QStringLiteral("ResumoRespostaSpcPlusMasterProtestoSCPerfil"));
    // Only the form with the 2 is registered in this step, as with antecessora2 and cep2 below;
    // the XML names are "capitalSocial", "antecessora" and "cep".
    r.RegisterXSClass<capitalSocial2>(ns, QStringLiteral("capitalSocial2"), QStringLiteral("capitalSocial"));
    r.RegisterXSClass<telefoneConsultado2>(ns, QStringLiteral("telefoneConsultado2"),
                                           QStringLiteral("telefoneConsultado"));
    r.RegisterXSClass<TelefoneConsultado>(ns, QStringLiteral("TelefoneConsultado"));
    r.RegisterXSClass<antecessora2>(ns, QStringLiteral("antecessora2"), QStringLiteral("antecessora"));
    r.RegisterXSClass<resumoRespostaCCF2>(ns, QStringLiteral("resumoRespostaCCF2"),
                                          QStringLiteral("resumoRespostaCCF"));
    r.RegisterXSClass<ResumoRespostaCCF>(ns, QStringLiteral("ResumoRespostaCCF"));
    r.RegisterXSClass<filtroConsultaCCFWS2>(ns, QStringLiteral("filtroConsultaCCFWS2"),
                                            QStringLiteral("filtroConsultaCCFWS"));
    r.RegisterXSClass<quadroAdministrativoEmpresa2>(ns, QStringLiteral("quadroAdministrativoEmpresa2"),
                                                    QStringLiteral("quadroAdministrativoEmpresa"));
    r.RegisterXSClass<QuadroAdministrativoEmpresa>(ns, QStringLiteral("QuadroAdministrativoEmpresa"));
    r.RegisterXSClass<resumoRespostaSpcSeniorPlusPJ2>(ns, QStringLiteral("resumoRespostaSpcSeniorPlusPJ2"),
                                                      QStringLiteral("resumoRespostaSpcSeniorPlusPJ"));
    r.RegisterXSClass<ResumoRespostaSpcSeniorPlusPJ>(ns, QStringLiteral("ResumoRespostaSpcSeniorPlusPJ"));
    r.RegisterXSClass<filtroConsultaSpcPlusMasterWS>(ns, QStringLiteral("filtroConsultaSpcPlusMasterWS"));
    r.RegisterXSClass<filtroConsultaSpcEstadualWS>(ns, QStringLiteral("filtroConsultaSpcEstadualWS"));
    // Written with "SPC", whereas resumoRespostaSpcPlusMasterProtestoSCPerfil2 above has "Spc".
    // The two stems look like a name and its extension, but they differ in case as well, so one
    // key cannot be built from the other by adding "Perfil".
    r.RegisterXSClass<resumoRespostaSPCPlusMasterProtestoSC2>(
        ns, QStringLiteral("resumoRespostaSPCPlusMasterProtestoSC2"),
        QStringLiteral("resumoRespostaSPCPlusMasterProtestoSC"));
    r.RegisterXSClass<ResumoRespostaSPCPlusMasterProtestoSC>(
        ns, QStringLiteral("ResumoRespostaSPCPlusMasterProtestoSC"));
    // These two names differ by more than their first letter: this one ends in "TopPFPJ", the next
    // in "Top". Neither has a 2 or an external name, so each has its own nome as XML name. If they
    // share a C++ type, procuraTipo returns this one because it comes first.
    r.RegisterXSClass<resumoRespostaSpcMixTopPFPJ>(ns, QStringLiteral("resumoRespostaSpcMixTopPFPJ"));
    r.RegisterXSClass<ResumoRespostaSpcMixTop>(ns, QStringLiteral("ResumoRespostaSpcMixTop"));
    r.RegisterXSClass<resumoRespostaSPCEstadual2>(ns, QStringLiteral("resumoRespostaSPCEstadual2"),
                                                  QStringLiteral("resumoRespostaSPCEstadual"));
    r.RegisterXSClass<ResumoRespostaSPCEstadual>(ns, QStringLiteral("ResumoRespostaSPCEstadual"));
    r.RegisterXSClass<filtroConsultaSpcMixTopPFPJWS2>(ns, QStringLiteral("filtroConsultaSpcMixTopPFPJWS2"),
                                                      QStringLiteral("filtroConsultaSpcMixTopPFPJWS"));
    r.RegisterXSClass<cep2>(ns, QStringLiteral("cep2"), QStringLiteral("cep"));
    r.RegisterXSClass<excessoPassagem2>(ns, QStringLiteral("excessoPassagem2"),
                                        QStringLiteral("excessoPassagem"));
    r.RegisterXSClass<boletimOcorrencia2>(ns, QStringLiteral("boletimOcorrencia2"),
                                          QStringLiteral("boletimOcorrencia"));
    // Entry 100 of the step. Neither step registers member names; RegisterExternalPropName looks
    // up the owner through procuraTipo and stores an empty owner name and namespace when the class
    // is not there yet, so such calls have to come after the class they refer to.
    r.RegisterXSClass<consumidorEndereco2>(ns, QStringLiteral("consumidorEndereco2"),
                                           QStringLiteral("consumidorEndereco"));
}

} // namespace tavil::shared::spc
