#include "shared/spc/older_service/registro_tipos.h"

#include "shared/spc/older_service/tipos_servico.h"

// The last three registration steps of the older service's types, in their fixed order (at most 100
// each).
namespace tavil::shared::spc {

void RegistraTiposSoapSpc3(RegistroTiposSoap &r, const QString &ns)
{
    r.IniciaPasso(QStringLiteral("RegistraTiposSoapSpc3"));
    r.RegisterXSClass<telefone2>(ns, QStringLiteral("telefone2"), QStringLiteral("telefone"));
    r.RegisterXSClass<telefone>(ns, QStringLiteral("telefone"));
    r.RegisterXSClass<resumoPassagem2>(ns, QStringLiteral("resumoPassagem2"),
                                       QStringLiteral("resumoPassagem"));
    r.RegisterXSClass<ResumoPassagem>(ns, QStringLiteral("ResumoPassagem"));
    r.RegisterXSClass<passagem2>(ns, QStringLiteral("passagem2"), QStringLiteral("passagem"));
    r.RegisterXSClass<Passagem>(ns, QStringLiteral("Passagem"));
    r.RegisterXSClass<ccf2>(ns, QStringLiteral("ccf2"), QStringLiteral("ccf"));
    r.RegisterXSClass<ccf>(ns, QStringLiteral("ccf"));
    r.RegisterXSClass<alerta2>(ns, QStringLiteral("alerta2"), QStringLiteral("alerta"));
    r.RegisterXSClass<alerta>(ns, QStringLiteral("alerta"));
    r.RegisterXSClass<RespostaConsultaConfirmeTelefone2>(ns,
                                                         QStringLiteral("RespostaConsultaConfirmeTelefone2"),
                                                         QStringLiteral("RespostaConsultaConfirmeTelefone"));
    r.RegisterXSClass<RespostaConsultaConfirmeTelefone>(ns,
                                                        QStringLiteral("RespostaConsultaConfirmeTelefone"));
    r.RegisterXSClass<filtroConsultaSpcJuridicaMasterWS2>(
        ns, QStringLiteral("filtroConsultaSpcJuridicaMasterWS2"),
        QStringLiteral("filtroConsultaSpcJuridicaMasterWS"));
    r.RegisterXSClass<socio2>(ns, QStringLiteral("socio2"), QStringLiteral("socio"));
    r.RegisterXSClass<Socio>(ns, QStringLiteral("Socio"));
    r.RegisterXSClass<RespostaConsultaSpcJuridicaMaster2>(
        ns, QStringLiteral("RespostaConsultaSpcJuridicaMaster2"),
        QStringLiteral("RespostaConsultaSpcJuridicaMaster"));
    r.RegisterXSClass<RespostaConsultaSpcJuridicaMaster>(ns,
                                                         QStringLiteral("RespostaConsultaSpcJuridicaMaster"));
    r.RegisterXSClass<insumoEscalonadoSpcJuridicaMasterProtesto2>(
        ns, QStringLiteral("insumoEscalonadoSpcJuridicaMasterProtesto2"),
        QStringLiteral("insumoEscalonadoSpcJuridicaMasterProtesto"));
    r.RegisterXSClass<InsumoEscalonadoSpcJuridicaMasterProtesto>(
        ns, QStringLiteral("InsumoEscalonadoSpcJuridicaMasterProtesto"));
    r.RegisterXSClass<contumacia2>(ns, QStringLiteral("contumacia2"), QStringLiteral("contumacia"));
    r.RegisterXSClass<grafiaEmpresa2>(ns, QStringLiteral("grafiaEmpresa2"), QStringLiteral("grafiaEmpresa"));
    r.RegisterXSClass<GrafiaEmpresa>(ns, QStringLiteral("GrafiaEmpresa"));
    r.RegisterXSClass<ramoAtividade2>(ns, QStringLiteral("ramoAtividade2"), QStringLiteral("ramoAtividade"));
    r.RegisterXSClass<RamoAtividade>(ns, QStringLiteral("RamoAtividade"));
    r.RegisterXSClass<rendaPresumida2>(ns, QStringLiteral("rendaPresumida2"),
                                       QStringLiteral("rendaPresumida"));
    r.RegisterXSClass<RendaPresumida>(ns, QStringLiteral("RendaPresumida"));
    r.RegisterXSClass<resumoRespostaSpcJuridicaMaster2>(ns,
                                                        QStringLiteral("resumoRespostaSpcJuridicaMaster2"),
                                                        QStringLiteral("resumoRespostaSpcJuridicaMaster"));
    r.RegisterXSClass<ResumoRespostaSpcJuridicaMaster>(ns, QStringLiteral("ResumoRespostaSpcJuridicaMaster"));
    r.RegisterXSClass<RespostaConsultaSpcMaster2>(ns, QStringLiteral("RespostaConsultaSpcMaster2"),
                                                  QStringLiteral("RespostaConsultaSpcMaster"));
    r.RegisterXSClass<RespostaConsultaSpcMaster>(ns, QStringLiteral("RespostaConsultaSpcMaster"));
    r.RegisterXSClass<filtroConsultaSpcMasterWS2>(ns, QStringLiteral("filtroConsultaSpcMasterWS2"),
                                                  QStringLiteral("filtroConsultaSpcMasterWS"));
    r.RegisterXSClass<filtroConsultaSpcPlusMasterProtestoSCPerfilWS>(
        ns, QStringLiteral("filtroConsultaSpcPlusMasterProtestoSCPerfilWS"));
    r.RegisterXSClass<resumoRespostaSPCMaster2>(ns, QStringLiteral("resumoRespostaSPCMaster2"),
                                                QStringLiteral("resumoRespostaSPCMaster"));
    r.RegisterXSClass<ResumoRespostaSPCMaster>(ns, QStringLiteral("ResumoRespostaSPCMaster"));
    r.RegisterXSClass<filtroConsultaSpcNacionalSPCWS2>(ns, QStringLiteral("filtroConsultaSpcNacionalSPCWS2"),
                                                       QStringLiteral("filtroConsultaSpcNacionalSPCWS"));
    r.RegisterXSClass<acao2>(ns, QStringLiteral("acao2"), QStringLiteral("acao"));
    r.RegisterXSClass<resumoRespostaSPCNacional2>(ns, QStringLiteral("resumoRespostaSPCNacional2"),
                                                  QStringLiteral("resumoRespostaSPCNacional"));
    r.RegisterXSClass<ResumoRespostaSPCNacional>(ns, QStringLiteral("ResumoRespostaSPCNacional"));
    r.RegisterXSClass<RespostaConsultaSpcNacional2>(ns, QStringLiteral("RespostaConsultaSpcNacional2"),
                                                    QStringLiteral("RespostaConsultaSpcNacional"));
    r.RegisterXSClass<RespostaConsultaSpcNacional>(ns, QStringLiteral("RespostaConsultaSpcNacional"));
    r.RegisterXSClass<contraOrdem2>(ns, QStringLiteral("contraOrdem2"), QStringLiteral("contraOrdem"));
    r.RegisterXSClass<contraOrdem>(ns, QStringLiteral("contraOrdem"));
    r.RegisterXSClass<RespostaConsultaSpcPlusMaster2>(ns, QStringLiteral("RespostaConsultaSpcPlusMaster2"),
                                                      QStringLiteral("RespostaConsultaSpcPlusMaster"));
    r.RegisterXSClass<RespostaConsultaSpcPlusMaster>(ns, QStringLiteral("RespostaConsultaSpcPlusMaster"));
    r.RegisterXSClass<filtroConsultaSpcPlusMasterSPCWS2>(ns,
                                                         QStringLiteral("filtroConsultaSpcPlusMasterSPCWS2"),
                                                         QStringLiteral("filtroConsultaSpcPlusMasterSPCWS"));
    r.RegisterXSClass<FiltroConsultaSpcPlusMasterSPCWS>(ns,
                                                        QStringLiteral("FiltroConsultaSpcPlusMasterSPCWS"));
    r.RegisterXSClass<chequePre2>(ns, QStringLiteral("chequePre2"), QStringLiteral("chequePre"));
    r.RegisterXSClass<resumoRespostaSPCPlusMaster2>(ns, QStringLiteral("resumoRespostaSPCPlusMaster2"),
                                                    QStringLiteral("resumoRespostaSPCPlusMaster"));
    r.RegisterXSClass<ResumoRespostaSPCPlusMaster>(ns, QStringLiteral("ResumoRespostaSPCPlusMaster"));
    r.RegisterXSClass<filtroConsultaSPCNacionalPefinParcialWS2>(
        ns, QStringLiteral("filtroConsultaSPCNacionalPefinParcialWS2"),
        QStringLiteral("filtroConsultaSPCNacionalPefinParcialWS"));
    r.RegisterXSClass<resumoRespostaConfirmeTelefone2>(ns, QStringLiteral("resumoRespostaConfirmeTelefone2"),
                                                       QStringLiteral("resumoRespostaConfirmeTelefone"));
    r.RegisterXSClass<ResumoRespostaConfirmeTelefone>(ns, QStringLiteral("ResumoRespostaConfirmeTelefone"));
    r.RegisterXSClass<resumoRespostaSPCNacionalPefinParcial2>(
        ns, QStringLiteral("resumoRespostaSPCNacionalPefinParcial2"),
        QStringLiteral("resumoRespostaSPCNacionalPefinParcial"));
    r.RegisterXSClass<ResumoRespostaSPCNacionalPefinParcial>(
        ns, QStringLiteral("ResumoRespostaSPCNacionalPefinParcial"));
    r.RegisterXSClass<RespostaConsultaSpcNacionalPefinParcial2>(
        ns, QStringLiteral("RespostaConsultaSpcNacionalPefinParcial2"),
        QStringLiteral("RespostaConsultaSpcNacionalPefinParcial"));
    r.RegisterXSClass<RespostaConsultaSpcNacionalPefinParcial>(
        ns, QStringLiteral("RespostaConsultaSpcNacionalPefinParcial"));
    r.RegisterXSClass<filtroConsultaSpcSeniorPlusPFPJWS2>(
        ns, QStringLiteral("filtroConsultaSpcSeniorPlusPFPJWS2"),
        QStringLiteral("filtroConsultaSpcSeniorPlusPFPJWS"));
    r.RegisterXSClass<FiltroConsultaSpcSeniorPlusPFPJWS>(ns,
                                                         QStringLiteral("FiltroConsultaSpcSeniorPlusPFPJWS"));
    r.RegisterXSClass<insumoEscalonadoSpcJuridicaPlenoProtesto2>(
        ns, QStringLiteral("insumoEscalonadoSpcJuridicaPlenoProtesto2"),
        QStringLiteral("insumoEscalonadoSpcJuridicaPlenoProtesto"));
    r.RegisterXSClass<InsumoEscalonadoSpcJuridicaPlenoProtesto>(
        ns, QStringLiteral("InsumoEscalonadoSpcJuridicaPlenoProtesto"));
    r.RegisterXSClass<insumoEscalonadoSpcJuridicaPlenoParticipacaoSocietaria2>(
        ns, QStringLiteral("insumoEscalonadoSpcJuridicaPlenoParticipacaoSocietaria2"),
        QStringLiteral("insumoEscalonadoSpcJuridicaPlenoParticipacaoSocietaria"));
    r.RegisterXSClass<InsumoEscalonadoSpcJuridicaPlenoParticipacaoSocietaria>(
        ns, QStringLiteral("InsumoEscalonadoSpcJuridicaPlenoParticipacaoSocietaria"));
    r.RegisterXSClass<resumoRespostaSpcJuridicaPleno2>(ns, QStringLiteral("resumoRespostaSpcJuridicaPleno2"),
                                                       QStringLiteral("resumoRespostaSpcJuridicaPleno"));
    r.RegisterXSClass<ResumoRespostaSpcJuridicaPleno>(ns, QStringLiteral("ResumoRespostaSpcJuridicaPleno"));
    r.RegisterXSClass<RespostaConsultaSpcJuridicaPleno2>(ns,
                                                         QStringLiteral("RespostaConsultaSpcJuridicaPleno2"),
                                                         QStringLiteral("RespostaConsultaSpcJuridicaPleno"));
    r.RegisterXSClass<RespostaConsultaSpcJuridicaPleno>(ns,
                                                        QStringLiteral("RespostaConsultaSpcJuridicaPleno"));
    r.RegisterXSClass<resumoRespostaSPCSeniorPlusPFPJ2>(ns,
                                                        QStringLiteral("resumoRespostaSPCSeniorPlusPFPJ2"),
                                                        QStringLiteral("resumoRespostaSPCSeniorPlusPFPJ"));
    r.RegisterXSClass<ResumoRespostaSPCSeniorPlusPFPJ>(ns, QStringLiteral("ResumoRespostaSPCSeniorPlusPFPJ"));
    r.RegisterXSClass<RespostaConsultaSpcSeniorPlusPFPJ2>(
        ns, QStringLiteral("RespostaConsultaSpcSeniorPlusPFPJ2"),
        QStringLiteral("RespostaConsultaSpcSeniorPlusPFPJ"));
    r.RegisterXSClass<RespostaConsultaSpcSeniorPlusPFPJ>(ns,
                                                         QStringLiteral("RespostaConsultaSpcSeniorPlusPFPJ"));
    r.RegisterXSClass<filtroConsultaSpcJuridicaPlenoWS2>(ns,
                                                         QStringLiteral("filtroConsultaSpcJuridicaPlenoWS2"),
                                                         QStringLiteral("filtroConsultaSpcJuridicaPlenoWS"));
    r.RegisterXSClass<protesto2>(ns, QStringLiteral("protesto2"), QStringLiteral("protesto"));
    r.RegisterXSClass<Protesto>(ns, QStringLiteral("Protesto"));
    r.RegisterXSClass<ChequePre>(ns, QStringLiteral("ChequePre"));
    r.RegisterXSClass<ChequeAlerta>(ns, QStringLiteral("ChequeAlerta"));
    r.RegisterXSClass<BoletimOcorrencia>(ns, QStringLiteral("BoletimOcorrencia"));
    r.RegisterXSClass<CapitalSocial>(ns, QStringLiteral("CapitalSocial"));
    r.RegisterXSClass<CEP>(ns, QStringLiteral("CEP"));
    r.RegisterXSClass<Consumidor>(ns, QStringLiteral("Consumidor"));
    r.RegisterXSClass<DadosBancarios>(ns, QStringLiteral("DadosBancarios"));
    r.RegisterXSClass<ConsumidorContato>(ns, QStringLiteral("ConsumidorContato"));
    r.RegisterXSClass<Contumacia>(ns, QStringLiteral("Contumacia"));
    r.RegisterXSClass<ConsumidorEndereco>(ns, QStringLiteral("ConsumidorEndereco"));
    r.RegisterXSClass<AssociadoWS>(ns, QStringLiteral("AssociadoWS"));
    r.RegisterXSClass<resumoRespostaSoPefin2>(ns, QStringLiteral("resumoRespostaSoPefin2"),
                                              QStringLiteral("resumoRespostaSoPefin"));
    r.RegisterXSClass<ResumoRespostaSoPefin>(ns, QStringLiteral("ResumoRespostaSoPefin"));
    r.RegisterXSClass<RespostaConsultaSoPefin2>(ns, QStringLiteral("RespostaConsultaSoPefin2"),
                                                QStringLiteral("RespostaConsultaSoPefin"));
    r.RegisterXSClass<RespostaConsultaSoPefin>(ns, QStringLiteral("RespostaConsultaSoPefin"));
    r.RegisterXSClass<RespostaConsultaScorePuro2>(ns, QStringLiteral("RespostaConsultaScorePuro2"),
                                                  QStringLiteral("RespostaConsultaScorePuro"));
    r.RegisterXSClass<RespostaConsultaScorePuro>(ns, QStringLiteral("RespostaConsultaScorePuro"));
    r.RegisterXSClass<filtroConsultaScorePuroWS2>(ns, QStringLiteral("filtroConsultaScorePuroWS2"),
                                                  QStringLiteral("filtroConsultaScorePuroWS"));
    r.RegisterXSClass<RespostaConsultaSpcMixMais2>(ns, QStringLiteral("RespostaConsultaSpcMixMais2"),
                                                   QStringLiteral("RespostaConsultaSpcMixMais"));
    r.RegisterXSClass<RespostaConsultaSpcMixMais>(ns, QStringLiteral("RespostaConsultaSpcMixMais"));
    r.RegisterXSClass<insumoEscalonadoSpcMixMaisProtesto2>(
        ns, QStringLiteral("insumoEscalonadoSpcMixMaisProtesto2"),
        QStringLiteral("insumoEscalonadoSpcMixMaisProtesto"));
    r.RegisterXSClass<InsumoEscalonadoSpcMixMaisProtesto>(
        ns, QStringLiteral("InsumoEscalonadoSpcMixMaisProtesto"));
    r.RegisterXSClass<filtroConsultaSoPefinWS2>(ns, QStringLiteral("filtroConsultaSoPefinWS2"),
                                                QStringLiteral("filtroConsultaSoPefinWS"));
    r.RegisterXSClass<resumoRespostaSPCMixMais>(ns, QStringLiteral("resumoRespostaSPCMixMais"));
    r.RegisterXSClass<ResumoRespostaNovoSPCMixMais>(ns, QStringLiteral("ResumoRespostaNovoSPCMixMais"));
    r.RegisterXSClass<filtroConsultaSpcPlusMasterProtestoNacionalWS2>(
        ns, QStringLiteral("filtroConsultaSpcPlusMasterProtestoNacionalWS2"),
        QStringLiteral("filtroConsultaSpcPlusMasterProtestoNacionalWS"));
    r.RegisterXSClass<Acao>(ns, QStringLiteral("Acao"));
}

void RegistraTiposSoapSpc4(RegistroTiposSoap &r, const QString &ns)
{
    r.IniciaPasso(QStringLiteral("RegistraTiposSoapSpc4"));
    r.RegisterXSClass<Associado>(ns, QStringLiteral("Associado"));
    r.RegisterXSClass<Antecessora>(ns, QStringLiteral("Antecessora"));
    r.RegisterXSClass<insumoEscalonadoSpcPlusMasterNacionalScore2>(
        ns, QStringLiteral("insumoEscalonadoSpcPlusMasterNacionalScore2"),
        QStringLiteral("insumoEscalonadoSpcPlusMasterNacionalScore"));
    r.RegisterXSClass<InsumoEscalonadoSpcPlusMasterNacionalScore>(
        ns, QStringLiteral("InsumoEscalonadoSpcPlusMasterNacionalScore"));
    r.RegisterXSClass<insumoEscalonadoSpcPlusMasterNacionalProtesto2>(
        ns, QStringLiteral("insumoEscalonadoSpcPlusMasterNacionalProtesto2"),
        QStringLiteral("insumoEscalonadoSpcPlusMasterNacionalProtesto"));
    r.RegisterXSClass<InsumoEscalonadoSpcPlusMasterNacionalProtesto>(
        ns, QStringLiteral("InsumoEscalonadoSpcPlusMasterNacionalProtesto"));
    r.RegisterXSClass<resumoRespostaSPCPlusMasterProtestoNacional2>(
        ns, QStringLiteral("resumoRespostaSPCPlusMasterProtestoNacional2"),
        QStringLiteral("resumoRespostaSPCPlusMasterProtestoNacional"));
    r.RegisterXSClass<ResumoRespostaSPCPlusMasterProtestoNacional>(
        ns, QStringLiteral("ResumoRespostaSPCPlusMasterProtestoNacional"));
    r.RegisterXSClass<RespostaConsultaSpcPlusMasterProtestoNacional2>(
        ns, QStringLiteral("RespostaConsultaSpcPlusMasterProtestoNacional2"),
        QStringLiteral("RespostaConsultaSpcPlusMasterProtestoNacional"));
    r.RegisterXSClass<RespostaConsultaSpcPlusMasterProtestoNacional>(
        ns, QStringLiteral("RespostaConsultaSpcPlusMasterProtestoNacional"));
    r.RegisterXSClass<ExcessoPassagem>(ns, QStringLiteral("ExcessoPassagem"));
    r.RegisterXSClass<FiltroConsultaSpcMixPefinWS>(ns, QStringLiteral("FiltroConsultaSpcMixPefinWS"));
    r.RegisterXSClass<FiltroConsultaSpcMixTopPFPJWS>(ns, QStringLiteral("FiltroConsultaSpcMixTopPFPJWS"));
    r.RegisterXSClass<FiltroConsultaSpcJuridicaRelatorioWS>(
        ns, QStringLiteral("FiltroConsultaSpcJuridicaRelatorioWS"));
    r.RegisterXSClass<FiltroConsultaSpcMasterWS>(ns, QStringLiteral("FiltroConsultaSpcMasterWS"));
    r.RegisterXSClass<FiltroConsultaSpcMasterPefinWS>(ns, QStringLiteral("FiltroConsultaSpcMasterPefinWS"));
    r.RegisterXSClass<FiltroConsultaSpcMixWS>(ns, QStringLiteral("FiltroConsultaSpcMixWS"));
    r.RegisterXSClass<FiltroConsultaSpcPlusMasterProtestoSCWS>(
        ns, QStringLiteral("FiltroConsultaSpcPlusMasterProtestoSCWS"));
    r.RegisterXSClass<FiltroConsultaSpcPlusMasterProtestoNacionalWS>(
        ns, QStringLiteral("FiltroConsultaSpcPlusMasterProtestoNacionalWS"));
    r.RegisterXSClass<FiltroConsultaSpcNacionalPefinChequeCCFParcialWS>(
        ns, QStringLiteral("FiltroConsultaSpcNacionalPefinChequeCCFParcialWS"));
    r.RegisterXSClass<FiltroConsultaSpcNacionalCCFWS>(ns, QStringLiteral("FiltroConsultaSpcNacionalCCFWS"));
    r.RegisterXSClass<FiltroConsultaSpcNacionalSPCWS>(ns, QStringLiteral("FiltroConsultaSpcNacionalSPCWS"));
    r.RegisterXSClass<FiltroConsultaSpcJuridicaPlenoWS>(ns,
                                                        QStringLiteral("FiltroConsultaSpcJuridicaPlenoWS"));
    r.RegisterXSClass<FiltroConsultaConfirmeTelefoneWS>(ns,
                                                        QStringLiteral("FiltroConsultaConfirmeTelefoneWS"));
    r.RegisterXSClass<FiltroConsultaCCFWS>(ns, QStringLiteral("FiltroConsultaCCFWS"));
    r.RegisterXSClass<FiltroConsultaPerfilSpcPlusMasterWS>(
        ns, QStringLiteral("FiltroConsultaPerfilSpcPlusMasterWS"));
    r.RegisterXSClass<FiltroConsultaSpcJuridicaJuniorWS>(ns,
                                                         QStringLiteral("FiltroConsultaSpcJuridicaJuniorWS"));
    r.RegisterXSClass<FiltroConsultaSoProtestoPFPJWS>(ns, QStringLiteral("FiltroConsultaSoProtestoPFPJWS"));
    r.RegisterXSClass<FiltroConsultaSpcJuridicaPerfilWS>(ns,
                                                         QStringLiteral("FiltroConsultaSpcJuridicaPerfilWS"));
    r.RegisterXSClass<FiltroConsultaSpcJuridicaMasterWS>(ns,
                                                         QStringLiteral("FiltroConsultaSpcJuridicaMasterWS"));
    r.RegisterXSClass<FiltroConsultaScorePuroWS>(ns, QStringLiteral("FiltroConsultaScorePuroWS"));
    r.RegisterXSClass<FiltroConsultaSPCNacionalPefinParcialWS>(
        ns, QStringLiteral("FiltroConsultaSPCNacionalPefinParcialWS"));
    r.RegisterXSClass<FiltroConsultaSoPefinWS>(ns, QStringLiteral("FiltroConsultaSoPefinWS"));
    r.RegisterXSClass<resumoRespostaSPCPlusJuniorCCF2>(ns, QStringLiteral("resumoRespostaSPCPlusJuniorCCF2"),
                                                       QStringLiteral("resumoRespostaSPCPlusJuniorCCF"));
    r.RegisterXSClass<ResumoRespostaSPCPlusJuniorCCF>(ns, QStringLiteral("ResumoRespostaSPCPlusJuniorCCF"));
    r.RegisterXSClass<RespostaConsultaSpcPlusJuniorCCF2>(ns,
                                                         QStringLiteral("RespostaConsultaSpcPlusJuniorCCF2"),
                                                         QStringLiteral("RespostaConsultaSpcPlusJuniorCCF"));
    r.RegisterXSClass<RespostaConsultaSpcPlusJuniorCCF>(ns,
                                                        QStringLiteral("RespostaConsultaSpcPlusJuniorCCF"));
    r.RegisterXSClass<RespostaConsultaSpcMixPerfil2>(ns, QStringLiteral("RespostaConsultaSpcMixPerfil2"),
                                                     QStringLiteral("RespostaConsultaSpcMixPerfil"));
    r.RegisterXSClass<RespostaConsultaSpcMixPerfil>(ns, QStringLiteral("RespostaConsultaSpcMixPerfil"));
    r.RegisterXSClass<filtroConsultaSpcMixPerfilWS2>(ns, QStringLiteral("filtroConsultaSpcMixPerfilWS2"),
                                                     QStringLiteral("filtroConsultaSpcMixPerfilWS"));
    r.RegisterXSClass<FiltroConsultaSpcMixPerfilWS>(ns, QStringLiteral("FiltroConsultaSpcMixPerfilWS"));
    r.RegisterXSClass<resumoRespostaSPCSeniorPlus2>(ns, QStringLiteral("resumoRespostaSPCSeniorPlus2"),
                                                    QStringLiteral("resumoRespostaSPCSeniorPlus"));
    r.RegisterXSClass<ResumoRespostaSPCSeniorPlus>(ns, QStringLiteral("ResumoRespostaSPCSeniorPlus"));
    r.RegisterXSClass<RespostaConsultaSpcSeniorPlus2>(ns, QStringLiteral("RespostaConsultaSpcSeniorPlus2"),
                                                      QStringLiteral("RespostaConsultaSpcSeniorPlus"));
    r.RegisterXSClass<RespostaConsultaSpcSeniorPlus>(ns, QStringLiteral("RespostaConsultaSpcSeniorPlus"));
    r.RegisterXSClass<filtroConsultaSpcPlusJuniorCCFWS2>(ns,
                                                         QStringLiteral("filtroConsultaSpcPlusJuniorCCFWS2"),
                                                         QStringLiteral("filtroConsultaSpcPlusJuniorCCFWS"));
    r.RegisterXSClass<FiltroConsultaSpcPlusJuniorCCFWS>(ns,
                                                        QStringLiteral("FiltroConsultaSpcPlusJuniorCCFWS"));
    r.RegisterXSClass<filtroConsultaSpcNacionalWS>(ns, QStringLiteral("filtroConsultaSpcNacionalWS"));
    r.RegisterXSClass<resumoRespostaSpcMixPerfil2>(ns, QStringLiteral("resumoRespostaSpcMixPerfil2"),
                                                   QStringLiteral("resumoRespostaSpcMixPerfil"));
    r.RegisterXSClass<ResumoRespostaSpcMixPerfil>(ns, QStringLiteral("ResumoRespostaSpcMixPerfil"));
    r.RegisterXSClass<RespostaConsultaSintesePJ2>(ns, QStringLiteral("RespostaConsultaSintesePJ2"),
                                                  QStringLiteral("RespostaConsultaSintesePJ"));
    r.RegisterXSClass<RespostaConsultaSintesePJ>(ns, QStringLiteral("RespostaConsultaSintesePJ"));
    r.RegisterXSClass<filtroConsultaSintesePJWS2>(ns, QStringLiteral("filtroConsultaSintesePJWS2"),
                                                  QStringLiteral("filtroConsultaSintesePJWS"));
    r.RegisterXSClass<FiltroConsultaSintesePJWS>(ns, QStringLiteral("FiltroConsultaSintesePJWS"));
    r.RegisterXSClass<RespostaConsultaDeclaracaoAutomotiva2>(
        ns, QStringLiteral("RespostaConsultaDeclaracaoAutomotiva2"),
        QStringLiteral("RespostaConsultaDeclaracaoAutomotiva"));
    r.RegisterXSClass<RespostaConsultaDeclaracaoAutomotiva>(
        ns, QStringLiteral("RespostaConsultaDeclaracaoAutomotiva"));
    r.RegisterXSClass<filtroConsultaDeclaracaoAutomotivaWS2>(
        ns, QStringLiteral("filtroConsultaDeclaracaoAutomotivaWS2"),
        QStringLiteral("filtroConsultaDeclaracaoAutomotivaWS"));
    r.RegisterXSClass<FiltroConsultaDeclaracaoAutomotivaWS>(
        ns, QStringLiteral("FiltroConsultaDeclaracaoAutomotivaWS"));
    r.RegisterXSClass<RespostaConsultaConfirmeRGSC2>(ns, QStringLiteral("RespostaConsultaConfirmeRGSC2"),
                                                     QStringLiteral("RespostaConsultaConfirmeRGSC"));
    r.RegisterXSClass<RespostaConsultaConfirmeRGSC>(ns, QStringLiteral("RespostaConsultaConfirmeRGSC"));
    r.RegisterXSClass<filtroConsultaConfirmeRGSCWS2>(ns, QStringLiteral("filtroConsultaConfirmeRGSCWS2"),
                                                     QStringLiteral("filtroConsultaConfirmeRGSCWS"));
    r.RegisterXSClass<FiltroConsultaConfirmeRGSCWS>(ns, QStringLiteral("FiltroConsultaConfirmeRGSCWS"));
    r.RegisterXSClass<consumidorCiasc2>(ns, QStringLiteral("consumidorCiasc2"),
                                        QStringLiteral("consumidorCiasc"));
    r.RegisterXSClass<ConsumidorCiasc>(ns, QStringLiteral("ConsumidorCiasc"));
    r.RegisterXSClass<resumoRespostaConfirmeRGSC2>(ns, QStringLiteral("resumoRespostaConfirmeRGSC2"),
                                                   QStringLiteral("resumoRespostaConfirmeRGSC"));
    r.RegisterXSClass<ResumoRespostaConfirmeRGSC>(ns, QStringLiteral("ResumoRespostaConfirmeRGSC"));
    r.RegisterXSClass<insumoEscalonadoSpcSeniorPlusProtesto2>(
        ns, QStringLiteral("insumoEscalonadoSpcSeniorPlusProtesto2"),
        QStringLiteral("insumoEscalonadoSpcSeniorPlusProtesto"));
    r.RegisterXSClass<InsumoEscalonadoSpcSeniorPlusProtesto>(
        ns, QStringLiteral("InsumoEscalonadoSpcSeniorPlusProtesto"));
    r.RegisterXSClass<RespostaConsultaSpcPlusMais2>(ns, QStringLiteral("RespostaConsultaSpcPlusMais2"),
                                                    QStringLiteral("RespostaConsultaSpcPlusMais"));
    r.RegisterXSClass<RespostaConsultaSpcPlusMais>(ns, QStringLiteral("RespostaConsultaSpcPlusMais"));
    r.RegisterXSClass<filtroConsultaSpcPlusMaisWS2>(ns, QStringLiteral("filtroConsultaSpcPlusMaisWS2"),
                                                    QStringLiteral("filtroConsultaSpcPlusMaisWS"));
    r.RegisterXSClass<FiltroConsultaSpcPlusMaisWS>(ns, QStringLiteral("FiltroConsultaSpcPlusMaisWS"));
    r.RegisterXSInfo<ConfirmacaoVendaConsulta>(ns, QStringLiteral("ConfirmacaoVendaConsulta"));
    r.RegisterXSClass<resumoRespostaSpcPlusMais2>(ns, QStringLiteral("resumoRespostaSpcPlusMais2"),
                                                  QStringLiteral("resumoRespostaSpcPlusMais"));
    r.RegisterXSClass<ResumoRespostaSpcPlusMais>(ns, QStringLiteral("ResumoRespostaSpcPlusMais"));
    r.RegisterXSClass<RespostaConsultaSpcPlusJuniorChequeNacional2>(
        ns, QStringLiteral("RespostaConsultaSpcPlusJuniorChequeNacional2"),
        QStringLiteral("RespostaConsultaSpcPlusJuniorChequeNacional"));
    r.RegisterXSClass<RespostaConsultaSpcPlusJuniorChequeNacional>(
        ns, QStringLiteral("RespostaConsultaSpcPlusJuniorChequeNacional"));
    r.RegisterXSClass<filtroConsultaSpcPlusJuniorChequeNacionalWS2>(
        ns, QStringLiteral("filtroConsultaSpcPlusJuniorChequeNacionalWS2"),
        QStringLiteral("filtroConsultaSpcPlusJuniorChequeNacionalWS"));
    r.RegisterXSClass<FiltroConsultaSpcPlusJuniorChequeNacionalWS>(
        ns, QStringLiteral("FiltroConsultaSpcPlusJuniorChequeNacionalWS"));
    r.RegisterXSClass<contraOrdemDocumentoDiferente2>(ns, QStringLiteral("contraOrdemDocumentoDiferente2"),
                                                      QStringLiteral("contraOrdemDocumentoDiferente"));
    r.RegisterXSClass<contraOrdemDocumentoDiferente>(ns, QStringLiteral("contraOrdemDocumentoDiferente"));
    r.RegisterXSClass<resumoRespostaSPCPlusJuniorChequeNacional2>(
        ns, QStringLiteral("resumoRespostaSPCPlusJuniorChequeNacional2"),
        QStringLiteral("resumoRespostaSPCPlusJuniorChequeNacional"));
    r.RegisterXSClass<ResumoRespostaSPCPlusJuniorChequeNacional>(
        ns, QStringLiteral("ResumoRespostaSPCPlusJuniorChequeNacional"));
    r.RegisterXSClass<confirmacaoVenda2>(ns, QStringLiteral("confirmacaoVenda2"),
                                         QStringLiteral("confirmacaoVenda"));
    r.RegisterXSClass<ConfirmacaoVenda>(ns, QStringLiteral("ConfirmacaoVenda"));
    r.RegisterXSClass<resumoRespostaSpcJuridicaSenior2>(ns,
                                                        QStringLiteral("resumoRespostaSpcJuridicaSenior2"),
                                                        QStringLiteral("resumoRespostaSpcJuridicaSenior"));
    r.RegisterXSClass<ResumoRespostaSpcJuridicaSenior>(ns, QStringLiteral("ResumoRespostaSpcJuridicaSenior"));
    r.RegisterXSClass<RespostaConsultaSpcJuridicaSenior2>(
        ns, QStringLiteral("RespostaConsultaSpcJuridicaSenior2"),
        QStringLiteral("RespostaConsultaSpcJuridicaSenior"));
    r.RegisterXSClass<RespostaConsultaSpcJuridicaSenior>(ns,
                                                         QStringLiteral("RespostaConsultaSpcJuridicaSenior"));
    r.RegisterXSClass<insumoEscalonadoSpcSeniorPlusParticipacaoSocietaria2>(
        ns, QStringLiteral("insumoEscalonadoSpcSeniorPlusParticipacaoSocietaria2"),
        QStringLiteral("insumoEscalonadoSpcSeniorPlusParticipacaoSocietaria"));
    r.RegisterXSClass<InsumoEscalonadoSpcSeniorPlusParticipacaoSocietaria>(
        ns, QStringLiteral("InsumoEscalonadoSpcSeniorPlusParticipacaoSocietaria"));
    r.RegisterXSClass<filtroConsultaSpcSeniorPlusWS2>(ns, QStringLiteral("filtroConsultaSpcSeniorPlusWS2"),
                                                      QStringLiteral("filtroConsultaSpcSeniorPlusWS"));
    r.RegisterXSClass<FiltroConsultaSpcSeniorPlusWS>(ns, QStringLiteral("FiltroConsultaSpcSeniorPlusWS"));
    r.RegisterXSClass<ConfirmacaoPassagemAConfirmar2>(ns, QStringLiteral("ConfirmacaoPassagemAConfirmar2"),
                                                      QStringLiteral("ConfirmacaoPassagemAConfirmar"));
    r.RegisterXSClass<ConfirmacaoPassagemAConfirmar>(ns, QStringLiteral("ConfirmacaoPassagemAConfirmar"));
    r.RegisterXSClass<RespostaConfirmacaoPassagemAConfirmar2>(
        ns, QStringLiteral("RespostaConfirmacaoPassagemAConfirmar2"),
        QStringLiteral("RespostaConfirmacaoPassagemAConfirmar"));
    r.RegisterXSClass<RespostaConfirmacaoPassagemAConfirmar>(
        ns, QStringLiteral("RespostaConfirmacaoPassagemAConfirmar"));
    r.RegisterXSClass<insumoEscalonadoSpcJuridicaSeniorProtesto2>(
        ns, QStringLiteral("insumoEscalonadoSpcJuridicaSeniorProtesto2"),
        QStringLiteral("insumoEscalonadoSpcJuridicaSeniorProtesto"));
    r.RegisterXSClass<InsumoEscalonadoSpcJuridicaSeniorProtesto>(
        ns, QStringLiteral("InsumoEscalonadoSpcJuridicaSeniorProtesto"));
    r.RegisterXSClass<filtroConsultaSpcJuridicaSeniorWS2>(
        ns, QStringLiteral("filtroConsultaSpcJuridicaSeniorWS2"),
        QStringLiteral("filtroConsultaSpcJuridicaSeniorWS"));
}

void RegistraTiposSoapSpc5(RegistroTiposSoap &r, const QString &ns)
{
    r.IniciaPasso(QStringLiteral("RegistraTiposSoapSpc5"));
    r.RegisterXSClass<FiltroConsultaSpcJuridicaSeniorWS>(ns,
                                                         QStringLiteral("FiltroConsultaSpcJuridicaSeniorWS"));
    r.RegisterXSClass<resumoRespostaDeclaracaoAutomotiva2>(
        ns, QStringLiteral("resumoRespostaDeclaracaoAutomotiva2"),
        QStringLiteral("resumoRespostaDeclaracaoAutomotiva"));
    r.RegisterXSClass<ResumoRespostaDeclaracaoAutomotiva>(
        ns, QStringLiteral("ResumoRespostaDeclaracaoAutomotiva"));
    r.RegisterXSClass<inspecaoVeicular2>(ns, QStringLiteral("inspecaoVeicular2"),
                                         QStringLiteral("inspecaoVeicular"));
    r.RegisterXSClass<InspecaoVeicular>(ns, QStringLiteral("InspecaoVeicular"));
    r.RegisterXSClass<recallVeiculo2>(ns, QStringLiteral("recallVeiculo2"), QStringLiteral("recallVeiculo"));
    r.RegisterXSClass<RecallVeiculo>(ns, QStringLiteral("RecallVeiculo"));
    r.RegisterXSClass<cotacaoVeiculo2>(ns, QStringLiteral("cotacaoVeiculo2"),
                                       QStringLiteral("cotacaoVeiculo"));
    r.RegisterXSClass<CotacaoVeiculo>(ns, QStringLiteral("CotacaoVeiculo"));
    r.RegisterXSClass<agregadoVeiculo2>(ns, QStringLiteral("agregadoVeiculo2"),
                                        QStringLiteral("agregadoVeiculo"));
    r.RegisterXSClass<AgregadoVeiculo>(ns, QStringLiteral("AgregadoVeiculo"));
    r.RegisterXSClass<informacaoFraudeVeiculo2>(ns, QStringLiteral("informacaoFraudeVeiculo2"),
                                                QStringLiteral("informacaoFraudeVeiculo"));
    r.RegisterExternalPropName<informacaoFraudeVeiculo2>(QStringLiteral("local_"),
                                                         QStringLiteral("[ExtName=\"local\"]"));
    r.RegisterXSClass<InformacaoFraudeVeiculo>(ns, QStringLiteral("InformacaoFraudeVeiculo"));
    r.RegisterXSClass<duplicidadeMotor2>(ns, QStringLiteral("duplicidadeMotor2"),
                                         QStringLiteral("duplicidadeMotor"));
    r.RegisterXSClass<DuplicidadeMotor>(ns, QStringLiteral("DuplicidadeMotor"));
    r.RegisterXSClass<gravacaoVeiculo2>(ns, QStringLiteral("gravacaoVeiculo2"),
                                        QStringLiteral("gravacaoVeiculo"));
    r.RegisterXSClass<GravacaoVeiculo>(ns, QStringLiteral("GravacaoVeiculo"));
    r.RegisterXSClass<garantiaProcedenciaVeiculo2>(ns, QStringLiteral("garantiaProcedenciaVeiculo2"),
                                                   QStringLiteral("garantiaProcedenciaVeiculo"));
    r.RegisterXSClass<GarantiaProcedenciaVeiculo>(ns, QStringLiteral("GarantiaProcedenciaVeiculo"));
    r.RegisterXSClass<licenciamentoVeiculo2>(ns, QStringLiteral("licenciamentoVeiculo2"),
                                             QStringLiteral("licenciamentoVeiculo"));
    r.RegisterXSClass<LicenciamentoVeiculo>(ns, QStringLiteral("LicenciamentoVeiculo"));
    r.RegisterXSClass<RespostaConsultaConfirmeCadastro2>(ns,
                                                         QStringLiteral("RespostaConsultaConfirmeCadastro2"),
                                                         QStringLiteral("RespostaConsultaConfirmeCadastro"));
    r.RegisterXSClass<RespostaConsultaConfirmeCadastro>(ns,
                                                        QStringLiteral("RespostaConsultaConfirmeCadastro"));
    r.RegisterXSClass<insumoEscalonadoConfirmaCadastroMapaEnderecoHistorico2>(
        ns, QStringLiteral("insumoEscalonadoConfirmaCadastroMapaEnderecoHistorico2"),
        QStringLiteral("insumoEscalonadoConfirmaCadastroMapaEnderecoHistorico"));
    r.RegisterXSClass<InsumoEscalonadoConfirmaCadastroMapaEnderecoHistorico>(
        ns, QStringLiteral("InsumoEscalonadoConfirmaCadastroMapaEnderecoHistorico"));
    r.RegisterXSClass<filtroConsultaSpcMixMaisWS2>(ns, QStringLiteral("filtroConsultaSpcMixMaisWS2"),
                                                   QStringLiteral("filtroConsultaSpcMixMaisWS"));
    r.RegisterXSClass<FiltroConsultaSpcMixMaisWS>(ns, QStringLiteral("FiltroConsultaSpcMixMaisWS"));
    r.RegisterXSClass<resumoRespostaConfirmeCadastro2>(ns, QStringLiteral("resumoRespostaConfirmeCadastro2"),
                                                       QStringLiteral("resumoRespostaConfirmeCadastro"));
    r.RegisterXSClass<ResumoRespostaConfirmeCadastro>(ns, QStringLiteral("ResumoRespostaConfirmeCadastro"));
    r.RegisterXSClass<filtroConsultaConfirmeCadastroWS2>(ns,
                                                         QStringLiteral("filtroConsultaConfirmeCadastroWS2"),
                                                         QStringLiteral("filtroConsultaConfirmeCadastroWS"));
    r.RegisterXSClass<FiltroConsultaConfirmeCadastroWS>(ns,
                                                        QStringLiteral("FiltroConsultaConfirmeCadastroWS"));
    r.RegisterXSClass<historicoConsultaVeiculo2>(ns, QStringLiteral("historicoConsultaVeiculo2"),
                                                 QStringLiteral("historicoConsultaVeiculo"));
    r.RegisterXSClass<HistoricoConsultaVeiculo>(ns, QStringLiteral("HistoricoConsultaVeiculo"));
    r.RegisterXSClass<insumoEscalonadoConfirmaCadastroEnderecoTelefone2>(
        ns, QStringLiteral("insumoEscalonadoConfirmaCadastroEnderecoTelefone2"),
        QStringLiteral("insumoEscalonadoConfirmaCadastroEnderecoTelefone"));
    r.RegisterXSClass<InsumoEscalonadoConfirmaCadastroEnderecoTelefone>(
        ns, QStringLiteral("InsumoEscalonadoConfirmaCadastroEnderecoTelefone"));
    r.RegisterXSClass<insumoEscalonadoConfirmaCadastroRendaEnderecoEmprego2>(
        ns, QStringLiteral("insumoEscalonadoConfirmaCadastroRendaEnderecoEmprego2"),
        QStringLiteral("insumoEscalonadoConfirmaCadastroRendaEnderecoEmprego"));
    r.RegisterXSClass<InsumoEscalonadoConfirmaCadastroRendaEnderecoEmprego>(
        ns, QStringLiteral("InsumoEscalonadoConfirmaCadastroRendaEnderecoEmprego"));
    r.RegisterXSClass<informacaoLeilaoVeiculo2>(ns, QStringLiteral("informacaoLeilaoVeiculo2"),
                                                QStringLiteral("informacaoLeilaoVeiculo"));
    r.RegisterXSClass<InformacaoLeilaoVeiculo>(ns, QStringLiteral("InformacaoLeilaoVeiculo"));
    r.RegisterXSClass<informacaoFinanciamentoVeiculo2>(ns, QStringLiteral("informacaoFinanciamentoVeiculo2"),
                                                       QStringLiteral("informacaoFinanciamentoVeiculo"));
    r.RegisterXSClass<InformacaoFinanciamentoVeiculo>(ns, QStringLiteral("InformacaoFinanciamentoVeiculo"));
    r.RegisterXSClass<importacaoVeiculo2>(ns, QStringLiteral("importacaoVeiculo2"),
                                          QStringLiteral("importacaoVeiculo"));
    r.RegisterXSClass<ImportacaoVeiculo>(ns, QStringLiteral("ImportacaoVeiculo"));
    r.RegisterXSClass<restricaoVeiculo2>(ns, QStringLiteral("restricaoVeiculo2"),
                                         QStringLiteral("restricaoVeiculo"));
    r.RegisterXSClass<RestricaoVeiculo>(ns, QStringLiteral("RestricaoVeiculo"));
    r.RegisterXSClass<faturamentoVeiculo2>(ns, QStringLiteral("faturamentoVeiculo2"),
                                           QStringLiteral("faturamentoVeiculo"));
    r.RegisterXSClass<FaturamentoVeiculo>(ns, QStringLiteral("FaturamentoVeiculo"));
    r.RegisterXSClass<historicoRouboFurtoVeiculo2>(ns, QStringLiteral("historicoRouboFurtoVeiculo2"),
                                                   QStringLiteral("historicoRouboFurtoVeiculo"));
    r.RegisterXSClass<HistoricoRouboFurtoVeiculo>(ns, QStringLiteral("HistoricoRouboFurtoVeiculo"));
    r.RegisterXSClass<binNacional2>(ns, QStringLiteral("binNacional2"), QStringLiteral("binNacional"));
    r.RegisterXSClass<BINNacional>(ns, QStringLiteral("BINNacional"));
    r.RegisterXSClass<informacaoDebitoVeiculo2>(ns, QStringLiteral("informacaoDebitoVeiculo2"),
                                                QStringLiteral("informacaoDebitoVeiculo"));
    r.RegisterXSClass<InformacaoDebitoVeiculo>(ns, QStringLiteral("InformacaoDebitoVeiculo"));
    r.RegisterXSClass<perdaTotalVeiculo2>(ns, QStringLiteral("perdaTotalVeiculo2"),
                                          QStringLiteral("perdaTotalVeiculo"));
    r.RegisterXSClass<PerdaTotalVeiculo>(ns, QStringLiteral("PerdaTotalVeiculo"));
    r.RegisterXSClass<filtroConsultaChequeNacionalWS2>(ns, QStringLiteral("filtroConsultaChequeNacionalWS2"),
                                                       QStringLiteral("filtroConsultaChequeNacionalWS"));
    r.RegisterXSClass<FiltroConsultaChequeNacionalWS>(ns, QStringLiteral("FiltroConsultaChequeNacionalWS"));
    r.RegisterXSClass<decodificadorChassi2>(ns, QStringLiteral("decodificadorChassi2"),
                                            QStringLiteral("decodificadorChassi"));
    r.RegisterXSClass<DecodificadorChassi>(ns, QStringLiteral("DecodificadorChassi"));
    r.RegisterXSClass<resumoRespostaCheckautoSenior2>(ns, QStringLiteral("resumoRespostaCheckautoSenior2"),
                                                      QStringLiteral("resumoRespostaCheckautoSenior"));
    r.RegisterXSClass<ResumoRespostaCheckautoSenior>(ns, QStringLiteral("ResumoRespostaCheckautoSenior"));
    r.RegisterXSClass<informacaoQuilometragemVeiculo2>(ns, QStringLiteral("informacaoQuilometragemVeiculo2"),
                                                       QStringLiteral("informacaoQuilometragemVeiculo"));
    r.RegisterXSClass<InformacaoQuilometragemVeiculo>(ns, QStringLiteral("InformacaoQuilometragemVeiculo"));
    r.RegisterXSClass<informacaoAcidenteVeiculo2>(ns, QStringLiteral("informacaoAcidenteVeiculo2"),
                                                  QStringLiteral("informacaoAcidenteVeiculo"));
    r.RegisterXSClass<InformacaoAcidenteVeiculo>(ns, QStringLiteral("InformacaoAcidenteVeiculo"));
    r.RegisterXSClass<resumoRespostaChequeNacional2>(ns, QStringLiteral("resumoRespostaChequeNacional2"),
                                                     QStringLiteral("resumoRespostaChequeNacional"));
    r.RegisterXSClass<ResumoRespostaChequeNacional>(ns, QStringLiteral("ResumoRespostaChequeNacional"));
    r.RegisterXSClass<RespostaConsultaChequeNacional2>(ns, QStringLiteral("RespostaConsultaChequeNacional2"),
                                                       QStringLiteral("RespostaConsultaChequeNacional"));
    r.RegisterXSClass<RespostaConsultaChequeNacional>(ns, QStringLiteral("RespostaConsultaChequeNacional"));
    r.RegisterXSClass<RespostaConsultaCheckautoSenior2>(ns,
                                                        QStringLiteral("RespostaConsultaCheckautoSenior2"),
                                                        QStringLiteral("RespostaConsultaCheckautoSenior"));
    r.RegisterXSClass<RespostaConsultaCheckautoSenior>(ns, QStringLiteral("RespostaConsultaCheckautoSenior"));
    r.RegisterXSClass<filtroConsultaCheckautoSeniorWS2>(ns,
                                                        QStringLiteral("filtroConsultaCheckautoSeniorWS2"),
                                                        QStringLiteral("filtroConsultaCheckautoSeniorWS"));
    r.RegisterXSClass<FiltroConsultaCheckautoSeniorWS>(ns, QStringLiteral("FiltroConsultaCheckautoSeniorWS"));
}

} // namespace tavil::shared::spc
