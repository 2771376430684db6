#pragma once

#include "shared/spc/spc_registros.h"

// The older query service's types for the person products of the Mix, Master, Senior and Top lines, with
// their add-on inputs. Each is declared once (struct and member table); its element classes are aliases under
// the element's name.
namespace tavil::shared::spc {

#define TAVIL_SPC_MEMBROS_FILTROCONSULTASPCSENIORWS2(M)                                                      \
    M(TextoObrigatorio, cpfCnpj, "cpfCnpj", kMembroObrigatorio)                                              \
    M(Texto, cep, "cep", kMembroOpcional)                                                                    \
    M(Texto, nome, "nome", kMembroOpcional)                                                                  \
    M(DataHora, dataNascimento, "dataNascimento", kMembroOpcional)                                           \
    M(Texto, ddd, "ddd", kMembroOpcional)                                                                    \
    M(Texto, telefone, "telefone", kMembroOpcional)
TAVIL_SPC_TIPO(filtroConsultaSpcSeniorWS2, "filtroConsultaSpcSeniorWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCSENIORWS2)

// Same members, in the same order, as filtroConsultaSpcSeniorWS2.
TAVIL_SPC_TIPO(filtroConsultaSpcSeniorPlusPFPJWS2, "filtroConsultaSpcSeniorPlusPFPJWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCSENIORWS2)

#define TAVIL_SPC_MEMBROS_FILTROCONSULTASPCMASTERWS2(M)                                                      \
    M(TextoObrigatorio, cpfCnpj, "cpfCnpj", kMembroObrigatorio)                                              \
    M(Texto, cep, "cep", kMembroOpcional)                                                                    \
    M(Texto, nome, "nome", kMembroOpcional)                                                                  \
    M(DataHora, dataNascimento, "dataNascimento", kMembroOpcional)                                           \
    M(Texto, ddd, "ddd", kMembroOpcional)                                                                    \
    M(Texto, telefone, "telefone", kMembroOpcional)                                                          \
    M(Texto, cmc7Parte1, "cmc7Parte1", kMembroOpcional)                                                      \
    M(Texto, cmc7Parte2, "cmc7Parte2", kMembroOpcional)                                                      \
    M(Texto, cmc7Parte3, "cmc7Parte3", kMembroOpcional)                                                      \
    M(Inteiro, quantidade, "quantidade", kMembroOpcional)                                                    \
    M(DataHora, dataCheque, "dataCheque", kMembroOpcional)                                                   \
    M(Decimal, valor, "valor", kMembroOpcional)                                                              \
    M(LogicoObrigatorio, preDatadoAutomatico, "preDatadoAutomatico", kMembroObrigatorio)
TAVIL_SPC_TIPO(filtroConsultaSpcMasterWS2, "filtroConsultaSpcMasterWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCMASTERWS2)

#define TAVIL_SPC_MEMBROS_FILTROCONSULTASPCMIXWS2(M)                                                         \
    M(TextoObrigatorio, cpf, "cpf", kMembroObrigatorio)                                                      \
    M(Texto, cep, "cep", kMembroOpcional)                                                                    \
    M(Texto, nome, "nome", kMembroOpcional)                                                                  \
    M(DataHora, dataNascimento, "dataNascimento", kMembroOpcional)                                           \
    M(Texto, ddd, "ddd", kMembroOpcional)                                                                    \
    M(Texto, telefone, "telefone", kMembroOpcional)
TAVIL_SPC_TIPO(filtroConsultaSpcMixWS2, "filtroConsultaSpcMixWS", TAVIL_SPC_MEMBROS_FILTROCONSULTASPCMIXWS2)

#define TAVIL_SPC_MEMBROS_FILTROCONSULTASPCMIXPERFILWS2(M)                                                   \
    M(TextoObrigatorio, cpf, "cpf", kMembroObrigatorio)                                                      \
    M(Texto, cep, "cep", kMembroOpcional)                                                                    \
    M(Texto, cmc7Parte1, "cmc7Parte1", kMembroOpcional)                                                      \
    M(Texto, cmc7Parte2, "cmc7Parte2", kMembroOpcional)                                                      \
    M(Texto, cmc7Parte3, "cmc7Parte3", kMembroOpcional)                                                      \
    M(Inteiro, quantidade, "quantidade", kMembroOpcional)                                                    \
    M(DataHora, dataCheque, "dataCheque", kMembroOpcional)                                                   \
    M(Decimal, valor, "valor", kMembroOpcional)                                                              \
    M(LogicoObrigatorio, preDatadoAutomatico, "preDatadoAutomatico", kMembroObrigatorio)                     \
    M(Texto, ddd, "ddd", kMembroOpcional)                                                                    \
    M(Texto, telefone, "telefone", kMembroOpcional)
TAVIL_SPC_TIPO(filtroConsultaSpcMixPerfilWS2, "filtroConsultaSpcMixPerfilWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCMIXPERFILWS2)

// Same members, in the same order, as filtroConsultaSpcMasterWS2.
TAVIL_SPC_TIPO(filtroConsultaSpcMixTopPFPJWS2, "filtroConsultaSpcMixTopPFPJWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCMASTERWS2)

#define TAVIL_SPC_MEMBROS_FILTROCONSULTASPCTOPFISICAWS2(M)                                                   \
    M(TextoObrigatorio, cpf, "cpf", kMembroObrigatorio)                                                      \
    M(Texto, cep, "cep", kMembroOpcional)                                                                    \
    M(Texto, cmc7Parte1, "cmc7Parte1", kMembroOpcional)                                                      \
    M(Texto, cmc7Parte2, "cmc7Parte2", kMembroOpcional)                                                      \
    M(Texto, cmc7Parte3, "cmc7Parte3", kMembroOpcional)                                                      \
    M(Inteiro, quantidade, "quantidade", kMembroOpcional)                                                    \
    M(DataHora, dataCheque, "dataCheque", kMembroOpcional)                                                   \
    M(Decimal, valor, "valor", kMembroOpcional)                                                              \
    M(LogicoObrigatorio, preDatadoAutomatico, "preDatadoAutomatico", kMembroObrigatorio)                     \
    M(Texto, nome, "nome", kMembroOpcional)                                                                  \
    M(DataHora, dataNascimento, "dataNascimento", kMembroOpcional)                                           \
    M(Texto, ddd, "ddd", kMembroOpcional)                                                                    \
    M(Texto, telefone, "telefone", kMembroOpcional)
TAVIL_SPC_TIPO(filtroConsultaSpcTopFisicaWS2, "filtroConsultaSpcTopFisicaWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCTOPFISICAWS2)

#define TAVIL_SPC_MEMBROS_INSUMOESCALONADOSPCSENIORPLUSPARTICIPACAOSOCIETARIA2(M)                            \
    M(LogicoObrigatorio, executarConsulta, "executarConsulta", kMembroObrigatorio)
TAVIL_SPC_TIPO(insumoEscalonadoSpcSeniorPlusParticipacaoSocietaria2,
               "insumoEscalonadoSpcSeniorPlusParticipacaoSocietaria",
               TAVIL_SPC_MEMBROS_INSUMOESCALONADOSPCSENIORPLUSPARTICIPACAOSOCIETARIA2)

// Same members, in the same order, as insumoEscalonadoSpcSeniorPlusParticipacaoSocietaria2.
TAVIL_SPC_TIPO(insumoEscalonadoSpcSeniorPlusProtesto2, "insumoEscalonadoSpcSeniorPlusProtesto",
               TAVIL_SPC_MEMBROS_INSUMOESCALONADOSPCSENIORPLUSPARTICIPACAOSOCIETARIA2)

#define TAVIL_SPC_MEMBROS_FILTROCONSULTASPCSENIORPLUSWS2(M)                                                  \
    M(TextoObrigatorio, cpfCnpj, "cpfCnpj", kMembroObrigatorio)                                              \
    M(Texto, cep, "cep", kMembroOpcional)                                                                    \
    M(Texto, nome, "nome", kMembroOpcional)                                                                  \
    M(DataHora, dataNascimento, "dataNascimento", kMembroOpcional)                                           \
    M(Texto, ddd, "ddd", kMembroOpcional)                                                                    \
    M(Texto, telefone, "telefone", kMembroOpcional)                                                          \
    M(Registro<insumoEscalonadoSpcSeniorPlusParticipacaoSocietaria2>,                                        \
      insumoEscalonadoSpcSeniorPlusParticipacaoSocietaria,                                                   \
      "insumoEscalonadoSpcSeniorPlusParticipacaoSocietaria", kMembroOpcional)                                \
    M(Registro<insumoEscalonadoSpcSeniorPlusProtesto2>, insumoEscalonadoSpcSeniorPlusProtesto,               \
      "insumoEscalonadoSpcSeniorPlusProtesto", kMembroOpcional)
TAVIL_SPC_TIPO(filtroConsultaSpcSeniorPlusWS2, "filtroConsultaSpcSeniorPlusWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCSENIORPLUSWS2)

// Same members, in the same order, as insumoEscalonadoSpcSeniorPlusParticipacaoSocietaria2.
TAVIL_SPC_TIPO(insumoEscalonadoSpcMixMaisProtesto2, "insumoEscalonadoSpcMixMaisProtesto",
               TAVIL_SPC_MEMBROS_INSUMOESCALONADOSPCSENIORPLUSPARTICIPACAOSOCIETARIA2)

#define TAVIL_SPC_MEMBROS_FILTROCONSULTASPCMIXMAISWS2(M)                                                     \
    M(TextoObrigatorio, cpfCnpj, "cpfCnpj", kMembroObrigatorio)                                              \
    M(Texto, cep, "cep", kMembroOpcional)                                                                    \
    M(Texto, nome, "nome", kMembroOpcional)                                                                  \
    M(DataHora, dataNascimento, "dataNascimento", kMembroOpcional)                                           \
    M(Texto, ddd, "ddd", kMembroOpcional)                                                                    \
    M(Texto, telefone, "telefone", kMembroOpcional)                                                          \
    M(Registro<insumoEscalonadoSpcMixMaisProtesto2>, insumoEscalonadoSpcMixMaisProtesto,                     \
      "insumoEscalonadoSpcMixMaisProtesto", kMembroOpcional)
TAVIL_SPC_TIPO(filtroConsultaSpcMixMaisWS2, "filtroConsultaSpcMixMaisWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCMIXMAISWS2)

#define TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCSENIOR2(M)                                                        \
    M(DataHora, data, "data", kMembroOpcional)                                                               \
    M(Texto, protocolo, "protocolo", kMembroOpcional)                                                        \
    M(Texto, erroConsulta, "erroConsulta", kMembroOpcional)                                                  \
    M(DataHora, dataUltimoRegistroSPC, "dataUltimoRegistroSPC", kMembroOpcional)                             \
    M(Texto, quantidadeRegistrosSPC, "quantidadeRegistrosSPC", kMembroOpcional)                              \
    M(DataHora, dataUltimaPassagem, "dataUltimaPassagem", kMembroOpcional)                                   \
    M(Texto, quantidadePassagens, "quantidadePassagens", kMembroOpcional)                                    \
    M(DataHora, dataUltimoAlerta, "dataUltimoAlerta", kMembroOpcional)                                       \
    M(Texto, quantidadeAlertas, "quantidadeAlertas", kMembroOpcional)
TAVIL_SPC_TIPO(resumoRespostaSPCSenior2, "resumoRespostaSPCSenior",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCSENIOR2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCSENIOR2(M)                                                      \
    M(Registro<resumoRespostaSPCSenior2>, resumoRespostaSPCSenior, "resumoRespostaSPCSenior",                \
      kMembroOpcional)                                                                                       \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Lista<registroSPC2>, registrosSPC, "registrosSPC", kMembroLista)                                       \
    M(Lista<relacionamentoCPF2>, relacionamentosCPF, "relacionamentosCPF", kMembroLista)                     \
    M(Registro<cep2>, cep, "cep", kMembroOpcional)                                                           \
    M(Lista<passagem2>, passagens, "passagens", kMembroLista)                                                \
    M(Lista<resumoPassagem2>, resumosPassagem, "resumosPassagem", kMembroLista)                              \
    M(Lista<alerta2>, alertas, "alertas", kMembroLista)                                                      \
    M(Lista<ccf2>, ccfs, "ccfs", kMembroLista)                                                               \
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)                     \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)                       \
    M(Lista<telefone2>, telefones, "telefones", kMembroLista)
TAVIL_SPC_TIPO(RespostaConsultaSpcSenior2, "RespostaConsultaSpcSenior",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCSENIOR2)

#define TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCSENIORPLUS2(M)                                                    \
    M(DataHora, data, "data", kMembroOpcional)                                                               \
    M(Texto, protocolo, "protocolo", kMembroOpcional)                                                        \
    M(Texto, erroConsulta, "erroConsulta", kMembroOpcional)                                                  \
    M(DataHora, dataUltimoRegistroSPC, "dataUltimoRegistroSPC", kMembroOpcional)                             \
    M(Texto, quantidadeRegistrosSPC, "quantidadeRegistrosSPC", kMembroOpcional)                              \
    M(DataHora, dataUltimoRegistroCheque, "dataUltimoRegistroCheque", kMembroOpcional)                       \
    M(Texto, quantidadeRegistrosCheque, "quantidadeRegistrosCheque", kMembroOpcional)                        \
    M(DataHora, dataUltimaPassagem, "dataUltimaPassagem", kMembroOpcional)                                   \
    M(Texto, quantidadePassagens, "quantidadePassagens", kMembroOpcional)                                    \
    M(DataHora, dataUltimoAlerta, "dataUltimoAlerta", kMembroOpcional)                                       \
    M(Texto, quantidadeAlertas, "quantidadeAlertas", kMembroOpcional)
TAVIL_SPC_TIPO(resumoRespostaSPCSeniorPlus2, "resumoRespostaSPCSeniorPlus",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCSENIORPLUS2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCSENIORPLUS2(M)                                                  \
    M(Registro<resumoRespostaSPCSeniorPlus2>, resumoRespostaSPCSeniorPlus, "resumoRespostaSPCSeniorPlus",    \
      kMembroOpcional)                                                                                       \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Lista<registroSPC2>, registrosSPC, "registrosSPC", kMembroLista)                                       \
    M(Lista<relacionamentoCPF2>, relacionamentosCPF, "relacionamentosCPF", kMembroLista)                     \
    M(Registro<cep2>, cep, "cep", kMembroOpcional)                                                           \
    M(Lista<passagem2>, passagens, "passagens", kMembroLista)                                                \
    M(Lista<resumoPassagem2>, resumosPassagem, "resumosPassagem", kMembroLista)                              \
    M(Lista<alerta2>, alertas, "alertas", kMembroLista)                                                      \
    M(Lista<ccf2>, ccfs, "ccfs", kMembroLista)                                                               \
    M(Lista<registroCheque2>, registrosCheque, "registrosCheque", kMembroLista)                              \
    M(Lista<chequePre2>, chequesPre, "chequesPre", kMembroLista)                                             \
    M(Lista<protesto2>, protestos, "protestos", kMembroLista)                                                \
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)                     \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)                       \
    M(Lista<telefone2>, telefones, "telefones", kMembroLista)                                                \
    M(Lista<socio2>, socios, "socios", kMembroLista)
TAVIL_SPC_TIPO(RespostaConsultaSpcSeniorPlus2, "RespostaConsultaSpcSeniorPlus",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCSENIORPLUS2)

// Same members, in the same order, as resumoRespostaSPCSeniorPlus2.
TAVIL_SPC_TIPO(resumoRespostaSPCSeniorPlusPFPJ2, "resumoRespostaSPCSeniorPlusPFPJ",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCSENIORPLUS2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCSENIORPLUSPFPJ2(M)                                              \
    M(Registro<resumoRespostaSPCSeniorPlusPFPJ2>, resumoRespostaSPCSeniorPlusPFPJ,                           \
      "resumoRespostaSPCSeniorPlusPFPJ", kMembroOpcional)                                                    \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Lista<registroSPC2>, registrosSPC, "registrosSPC", kMembroLista)                                       \
    M(Lista<relacionamentoCPF2>, relacionamentosCPF, "relacionamentosCPF", kMembroLista)                     \
    M(Registro<cep2>, cep, "cep", kMembroOpcional)                                                           \
    M(Lista<passagem2>, passagens, "passagens", kMembroLista)                                                \
    M(Lista<resumoPassagem2>, resumosPassagem, "resumosPassagem", kMembroLista)                              \
    M(Lista<alerta2>, alertas, "alertas", kMembroLista)                                                      \
    M(Lista<ccf2>, ccfs, "ccfs", kMembroLista)                                                               \
    M(Lista<registroCheque2>, registrosCheque, "registrosCheque", kMembroLista)                              \
    M(Lista<chequePre2>, chequesPre, "chequesPre", kMembroLista)                                             \
    M(Lista<protesto2>, protestos, "protestos", kMembroLista)                                                \
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)                     \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)                       \
    M(Lista<telefone2>, telefones, "telefones", kMembroLista)
TAVIL_SPC_TIPO(RespostaConsultaSpcSeniorPlusPFPJ2, "RespostaConsultaSpcSeniorPlusPFPJ",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCSENIORPLUSPFPJ2)

// Same members, in the same order, as resumoRespostaSPCSeniorPlus2.
TAVIL_SPC_TIPO(resumoRespostaSPCMaster2, "resumoRespostaSPCMaster",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCSENIORPLUS2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCMASTER2(M)                                                      \
    M(Registro<resumoRespostaSPCMaster2>, resumoRespostaSPCMaster, "resumoRespostaSPCMaster",                \
      kMembroOpcional)                                                                                       \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Lista<registroSPC2>, registrosSPC, "registrosSPC", kMembroLista)                                       \
    M(Lista<relacionamentoCPF2>, relacionamentosCPF, "relacionamentosCPF", kMembroLista)                     \
    M(Registro<cep2>, cep, "cep", kMembroOpcional)                                                           \
    M(Lista<passagem2>, passagens, "passagens", kMembroLista)                                                \
    M(Lista<resumoPassagem2>, resumosPassagem, "resumosPassagem", kMembroLista)                              \
    M(Lista<alerta2>, alertas, "alertas", kMembroLista)                                                      \
    M(Lista<ccf2>, ccfs, "ccfs", kMembroLista)                                                               \
    M(Lista<registroCheque2>, registrosCheque, "registrosCheque", kMembroLista)                              \
    M(Lista<chequePre2>, chequesPre, "chequesPre", kMembroLista)                                             \
    M(Lista<protesto2>, protestos, "protestos", kMembroLista)                                                \
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)                     \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)                       \
    M(Lista<telefone2>, telefones, "telefones", kMembroLista)
TAVIL_SPC_TIPO(RespostaConsultaSpcMaster2, "RespostaConsultaSpcMaster",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCMASTER2)

// Same members, in the same order, as resumoRespostaSPCSeniorPlus2.
TAVIL_SPC_TIPO(resumoRespostaSpcMix2, "resumoRespostaSpcMix", TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCSENIORPLUS2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCMIX2(M)                                                         \
    M(Registro<resumoRespostaSpcMix2>, resumoRespostaSpcMix, "resumoRespostaSpcMix", kMembroOpcional)        \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Lista<registroSPC2>, registrosSPC, "registrosSPC", kMembroLista)                                       \
    M(Lista<relacionamentoCPF2>, relacionamentosCPF, "relacionamentosCPF", kMembroLista)                     \
    M(Registro<cep2>, cep, "cep", kMembroOpcional)                                                           \
    M(Lista<passagem2>, passagens, "passagens", kMembroLista)                                                \
    M(Lista<resumoPassagem2>, resumosPassagem, "resumosPassagem", kMembroLista)                              \
    M(Lista<alerta2>, alertas, "alertas", kMembroLista)                                                      \
    M(Lista<chequePre2>, chequesPre, "chequesPre", kMembroLista)                                             \
    M(Lista<ccf2>, ccfs, "ccfs", kMembroLista)                                                               \
    M(Lista<registroCheque2>, registrosCheque, "registrosCheque", kMembroLista)                              \
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)                     \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)
TAVIL_SPC_TIPO(RespostaConsultaSpcMix2, "RespostaConsultaSpcMix", TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCMIX2)

// Same members, in the same order, as resumoRespostaSPCSeniorPlus2.
TAVIL_SPC_TIPO(resumoRespostaSPCMixMais, "resumoRespostaSPCMixMais",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCSENIORPLUS2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCMIXMAIS2(M)                                                     \
    M(Registro<::tavil::shared::spc::resumoRespostaSPCMixMais>, resumoRespostaSPCMixMais,                    \
      "resumoRespostaSPCMixMais", kMembroOpcional)                                                           \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Lista<registroSPC2>, registrosSPC, "registrosSPC", kMembroLista)                                       \
    M(Lista<relacionamentoCPF2>, relacionamentosCPF, "relacionamentosCPF", kMembroLista)                     \
    M(Registro<cep2>, cep, "cep", kMembroOpcional)                                                           \
    M(Lista<passagem2>, passagens, "passagens", kMembroLista)                                                \
    M(Lista<resumoPassagem2>, resumosPassagem, "resumosPassagem", kMembroLista)                              \
    M(Lista<alerta2>, alertas, "alertas", kMembroLista)                                                      \
    M(Lista<ccf2>, ccfs, "ccfs", kMembroLista)                                                               \
    M(Lista<registroCheque2>, registrosCheque, "registrosCheque", kMembroLista)                              \
    M(Lista<chequePre2>, chequesPre, "chequesPre", kMembroLista)                                             \
    M(Lista<protesto2>, protestos, "protestos", kMembroLista)                                                \
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)                     \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)                       \
    M(Lista<telefone2>, telefones, "telefones", kMembroLista)
TAVIL_SPC_TIPO(RespostaConsultaSpcMixMais2, "RespostaConsultaSpcMixMais",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCMIXMAIS2)

// Same members, in the same order, as resumoRespostaSPCSeniorPlus2.
TAVIL_SPC_TIPO(resumoRespostaSpcMixPerfil2, "resumoRespostaSpcMixPerfil",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCSENIORPLUS2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCMIXPERFIL2(M)                                                   \
    M(Registro<resumoRespostaSpcMixPerfil2>, resumoRespostaSpcMixPerfil, "resumoRespostaSpcMixPerfil",       \
      kMembroOpcional)                                                                                       \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Lista<registroSPC2>, registrosSPC, "registrosSPC", kMembroLista)                                       \
    M(Lista<relacionamentoCPF2>, relacionamentosCPF, "relacionamentosCPF", kMembroLista)                     \
    M(Registro<cep2>, cep, "cep", kMembroOpcional)                                                           \
    M(Lista<passagem2>, passagens, "passagens", kMembroLista)                                                \
    M(Lista<resumoPassagem2>, resumosPassagem, "resumosPassagem", kMembroLista)                              \
    M(Lista<alerta2>, alertas, "alertas", kMembroLista)                                                      \
    M(Lista<chequePre2>, chequesPre, "chequesPre", kMembroLista)                                             \
    M(Lista<ccf2>, ccfs, "ccfs", kMembroLista)                                                               \
    M(Lista<registroCheque2>, registrosCheque, "registrosCheque", kMembroLista)                              \
    M(Lista<contumacia2>, contumacias, "contumacias", kMembroLista)                                          \
    M(Registro<score2>, score, "score", kMembroOpcional)                                                     \
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)                     \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)                       \
    M(Lista<telefone2>, telefones, "telefones", kMembroLista)
TAVIL_SPC_TIPO(RespostaConsultaSpcMixPerfil2, "RespostaConsultaSpcMixPerfil",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCMIXPERFIL2)

// Same members, in the same order, as resumoRespostaSPCSeniorPlus2.
TAVIL_SPC_TIPO(resumoRespostaSpcMixTopPFPJ, "resumoRespostaSpcMixTopPFPJ",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCSENIORPLUS2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCMIXTOPPFPJ2(M)                                                  \
    M(Registro<::tavil::shared::spc::resumoRespostaSpcMixTopPFPJ>, resumoRespostaSpcMixTopPFPJ,              \
      "resumoRespostaSpcMixTopPFPJ", kMembroOpcional)                                                        \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Lista<registroSPC2>, registrosSPC, "registrosSPC", kMembroLista)                                       \
    M(Lista<relacionamentoCPF2>, relacionamentosCPF, "relacionamentosCPF", kMembroLista)                     \
    M(Registro<cep2>, cep, "cep", kMembroOpcional)                                                           \
    M(Lista<passagem2>, passagens, "passagens", kMembroLista)                                                \
    M(Lista<resumoPassagem2>, resumosPassagem, "resumosPassagem", kMembroLista)                              \
    M(Lista<alerta2>, alertas, "alertas", kMembroLista)                                                      \
    M(Lista<ccf2>, ccfs, "ccfs", kMembroLista)                                                               \
    M(Lista<registroCheque2>, registrosCheque, "registrosCheque", kMembroLista)                              \
    M(Lista<chequePre2>, chequesPre, "chequesPre", kMembroLista)                                             \
    M(Lista<protesto2>, protestos, "protestos", kMembroLista)                                                \
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)                     \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)                       \
    M(Lista<telefone2>, telefones, "telefones", kMembroLista)
TAVIL_SPC_TIPO(RespostaConsultaSpcMixTopPFPJ2, "RespostaConsultaSpcMixTopPFPJ",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCMIXTOPPFPJ2)

// Same members, in the same order, as resumoRespostaSPCSeniorPlus2.
TAVIL_SPC_TIPO(resumoRespostaSpcTopFisica2, "resumoRespostaSpcTopFisica",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCSENIORPLUS2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCTOPFISICA2(M)                                                   \
    M(Registro<resumoRespostaSpcTopFisica2>, resumoRespostaSpcTopFisica, "resumoRespostaSpcTopFisica",       \
      kMembroOpcional)                                                                                       \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Lista<registroSPC2>, registrosSPC, "registrosSPC", kMembroLista)                                       \
    M(Lista<relacionamentoCPF2>, relacionamentosCPF, "relacionamentosCPF", kMembroLista)                     \
    M(Registro<cep2>, cep, "cep", kMembroOpcional)                                                           \
    M(Lista<passagem2>, passagens, "passagens", kMembroLista)                                                \
    M(Lista<resumoPassagem2>, resumosPassagem, "resumosPassagem", kMembroLista)                              \
    M(Lista<alerta2>, alertas, "alertas", kMembroLista)                                                      \
    M(Lista<chequePre2>, chequesPre, "chequesPre", kMembroLista)                                             \
    M(Lista<ccf2>, ccfs, "ccfs", kMembroLista)                                                               \
    M(Lista<registroCheque2>, registrosCheque, "registrosCheque", kMembroLista)                              \
    M(Lista<contumacia2>, contumacias, "contumacias", kMembroLista)                                          \
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)                     \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)                       \
    M(Lista<telefone2>, telefones, "telefones", kMembroLista)
TAVIL_SPC_TIPO(RespostaConsultaSpcTopFisica2, "RespostaConsultaSpcTopFisica",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCTOPFISICA2)

// Element classes: the same type under the name of its XML element.
using FiltroConsultaSpcSeniorWS = filtroConsultaSpcSeniorWS2;
using FiltroConsultaSpcSeniorPlusPFPJWS = filtroConsultaSpcSeniorPlusPFPJWS2;
using FiltroConsultaSpcMasterWS = filtroConsultaSpcMasterWS2;
using FiltroConsultaSpcMixWS = filtroConsultaSpcMixWS2;
using FiltroConsultaSpcMixPerfilWS = filtroConsultaSpcMixPerfilWS2;
using FiltroConsultaSpcMixTopPFPJWS = filtroConsultaSpcMixTopPFPJWS2;
using FiltroConsultaSpcTopFisicaWS = filtroConsultaSpcTopFisicaWS2;
using InsumoEscalonadoSpcSeniorPlusParticipacaoSocietaria =
    insumoEscalonadoSpcSeniorPlusParticipacaoSocietaria2;
using InsumoEscalonadoSpcSeniorPlusProtesto = insumoEscalonadoSpcSeniorPlusProtesto2;
using FiltroConsultaSpcSeniorPlusWS = filtroConsultaSpcSeniorPlusWS2;
using InsumoEscalonadoSpcMixMaisProtesto = insumoEscalonadoSpcMixMaisProtesto2;
using FiltroConsultaSpcMixMaisWS = filtroConsultaSpcMixMaisWS2;
using ResumoRespostaSPCSenior = resumoRespostaSPCSenior2;
using RespostaConsultaSpcSenior = RespostaConsultaSpcSenior2;
using ResumoRespostaSPCSeniorPlus = resumoRespostaSPCSeniorPlus2;
using RespostaConsultaSpcSeniorPlus = RespostaConsultaSpcSeniorPlus2;
using ResumoRespostaSPCSeniorPlusPFPJ = resumoRespostaSPCSeniorPlusPFPJ2;
using RespostaConsultaSpcSeniorPlusPFPJ = RespostaConsultaSpcSeniorPlusPFPJ2;
using ResumoRespostaSPCMaster = resumoRespostaSPCMaster2;
using RespostaConsultaSpcMaster = RespostaConsultaSpcMaster2;
using ResumoRespostaSpcMix = resumoRespostaSpcMix2;
using RespostaConsultaSpcMix = RespostaConsultaSpcMix2;
using ResumoRespostaNovoSPCMixMais = resumoRespostaSPCMixMais;
using RespostaConsultaSpcMixMais = RespostaConsultaSpcMixMais2;
using ResumoRespostaSpcMixPerfil = resumoRespostaSpcMixPerfil2;
using RespostaConsultaSpcMixPerfil = RespostaConsultaSpcMixPerfil2;
using ResumoRespostaSpcMixTop = resumoRespostaSpcMixTopPFPJ;
using RespostaConsultaSpcMixTopPFPJ = RespostaConsultaSpcMixTopPFPJ2;
using ResumoRespostaSpcTopFisica = resumoRespostaSpcTopFisica2;
using RespostaConsultaSpcTopFisica = RespostaConsultaSpcTopFisica2;

} // namespace tavil::shared::spc
