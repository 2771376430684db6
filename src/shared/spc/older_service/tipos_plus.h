#pragma once

#include "shared/spc/spc_registros.h"

// The older query service's types for the person products of the Plus line, with their add-on inputs.
// Each is declared once (struct and member table); its element classes are aliases under the element's name.
namespace tavil::shared::spc {

#define TAVIL_SPC_MEMBROS_FILTROCONSULTASPCPLUSMASTERSPCWS2(M)                                               \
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
TAVIL_SPC_TIPO(filtroConsultaSpcPlusMasterSPCWS2, "filtroConsultaSpcPlusMasterSPCWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCPLUSMASTERSPCWS2)

// Same members, in the same order, as filtroConsultaSpcPlusMasterSPCWS2.
TAVIL_SPC_TIPO(filtroConsultaSpcPlusMasterWS, "filtroConsultaSpcPlusMasterWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCPLUSMASTERSPCWS2)

// Same members, in the same order, as filtroConsultaSpcPlusMasterSPCWS2.
TAVIL_SPC_TIPO(filtroConsultaPerfilSpcPlusMasterWS2, "filtroConsultaPerfilSpcPlusMasterWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCPLUSMASTERSPCWS2)

// Same members, in the same order, as filtroConsultaSpcPlusMasterSPCWS2.
TAVIL_SPC_TIPO(filtroConsultaSpcPlusJuniorCCFWS2, "filtroConsultaSpcPlusJuniorCCFWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCPLUSMASTERSPCWS2)

// Same members, in the same order, as filtroConsultaSpcPlusMasterSPCWS2.
TAVIL_SPC_TIPO(filtroConsultaSpcPlusJuniorChequeNacionalWS2, "filtroConsultaSpcPlusJuniorChequeNacionalWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCPLUSMASTERSPCWS2)

#define TAVIL_SPC_MEMBROS_FILTROCONSULTASPCPLUSMAISWS2(M)                                                    \
    M(TextoObrigatorio, cpf, "cpf", kMembroObrigatorio)                                                      \
    M(Texto, cep, "cep", kMembroOpcional)                                                                    \
    M(Texto, nome, "nome", kMembroOpcional)                                                                  \
    M(DataHora, dataNascimento, "dataNascimento", kMembroOpcional)                                           \
    M(Texto, ddd, "ddd", kMembroOpcional)                                                                    \
    M(Texto, telefone, "telefone", kMembroOpcional)
TAVIL_SPC_TIPO(filtroConsultaSpcPlusMaisWS2, "filtroConsultaSpcPlusMaisWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCPLUSMAISWS2)

#define TAVIL_SPC_MEMBROS_INSUMOESCALONADOSPCPLUSMASTERPROTESTO2(M)                                          \
    M(LogicoObrigatorio, executarConsulta, "executarConsulta", kMembroObrigatorio)
TAVIL_SPC_TIPO(insumoEscalonadoSpcPlusMasterProtesto2, "insumoEscalonadoSpcPlusMasterProtesto",
               TAVIL_SPC_MEMBROS_INSUMOESCALONADOSPCPLUSMASTERPROTESTO2)

// Same members, in the same order, as insumoEscalonadoSpcPlusMasterProtesto2.
TAVIL_SPC_TIPO(insumoEscalonadoSpcPlusMasterScore2, "insumoEscalonadoSpcPlusMasterScore",
               TAVIL_SPC_MEMBROS_INSUMOESCALONADOSPCPLUSMASTERPROTESTO2)

#define TAVIL_SPC_MEMBROS_FILTROCONSULTASPCPLUSMASTERPROTESTOSCWS2(M)                                        \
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
    M(LogicoObrigatorio, preDatadoAutomatico, "preDatadoAutomatico", kMembroObrigatorio)                     \
    M(Registro<insumoEscalonadoSpcPlusMasterProtesto2>, insumoEscalonadoSpcPlusMasterProtesto,               \
      "insumoEscalonadoSpcPlusMasterProtesto", kMembroOpcional)                                              \
    M(Registro<insumoEscalonadoSpcPlusMasterScore2>, insumoEscalonadoSpcPlusMasterScore,                     \
      "insumoEscalonadoSpcPlusMasterScore", kMembroOpcional)
TAVIL_SPC_TIPO(filtroConsultaSpcPlusMasterProtestoSCWS2, "filtroConsultaSpcPlusMasterProtestoSCWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCPLUSMASTERPROTESTOSCWS2)

// Same members, in the same order, as insumoEscalonadoSpcPlusMasterProtesto2.
TAVIL_SPC_TIPO(insumoEscalonadoSpcPlusMasterProtestoSCPerfilProtesto2,
               "insumoEscalonadoSpcPlusMasterProtestoSCPerfilProtesto",
               TAVIL_SPC_MEMBROS_INSUMOESCALONADOSPCPLUSMASTERPROTESTO2)

// Same members, in the same order, as insumoEscalonadoSpcPlusMasterProtesto2.
TAVIL_SPC_TIPO(insumoEscalonadoSpcPlusMasterProtestoSCPerfilParticiapacaoEmpresa2,
               "insumoEscalonadoSpcPlusMasterProtestoSCPerfilParticiapacaoEmpresa",
               TAVIL_SPC_MEMBROS_INSUMOESCALONADOSPCPLUSMASTERPROTESTO2)

#define TAVIL_SPC_MEMBROS_FILTROCONSULTASPCPLUSMASTERPROTESTOSCPERFILWS(M)                                   \
    M(TextoObrigatorio, cpf, "cpf", kMembroObrigatorio)                                                      \
    M(Texto, cep, "cep", kMembroOpcional)                                                                    \
    M(Texto, nome, "nome", kMembroOpcional)                                                                  \
    M(Texto, cmc7Parte1, "cmc7Parte1", kMembroOpcional)                                                      \
    M(Texto, cmc7Parte2, "cmc7Parte2", kMembroOpcional)                                                      \
    M(Texto, cmc7Parte3, "cmc7Parte3", kMembroOpcional)                                                      \
    M(Inteiro, quantidade, "quantidade", kMembroOpcional)                                                    \
    M(DataHora, dataCheque, "dataCheque", kMembroOpcional)                                                   \
    M(Decimal, valor, "valor", kMembroOpcional)                                                              \
    M(LogicoObrigatorio, preDatadoAutomatico, "preDatadoAutomatico", kMembroObrigatorio)                     \
    M(Texto, ddd, "ddd", kMembroOpcional)                                                                    \
    M(Texto, telefone, "telefone", kMembroOpcional)                                                          \
    M(Registro<insumoEscalonadoSpcPlusMasterProtestoSCPerfilProtesto2>,                                      \
      insumoEscalonadoSpcPlusMasterProtestoSCPerfilProtesto,                                                 \
      "insumoEscalonadoSpcPlusMasterProtestoSCPerfilProtesto", kMembroOpcional)                              \
    M(Registro<insumoEscalonadoSpcPlusMasterProtestoSCPerfilParticiapacaoEmpresa2>,                          \
      insumoEscalonadoSpcPlusMasterProtestoSCPerfilParticiapacaoEmpresa,                                     \
      "insumoEscalonadoSpcPlusMasterProtestoSCPerfilParticiapacaoEmpresa", kMembroOpcional)
TAVIL_SPC_TIPO(filtroConsultaSpcPlusMasterProtestoSCPerfilWS, "filtroConsultaSpcPlusMasterProtestoSCPerfilWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCPLUSMASTERPROTESTOSCPERFILWS)

// Same members, in the same order, as insumoEscalonadoSpcPlusMasterProtesto2.
TAVIL_SPC_TIPO(insumoEscalonadoSpcPlusMasterNacionalProtesto2,
               "insumoEscalonadoSpcPlusMasterNacionalProtesto",
               TAVIL_SPC_MEMBROS_INSUMOESCALONADOSPCPLUSMASTERPROTESTO2)

// Same members, in the same order, as insumoEscalonadoSpcPlusMasterProtesto2.
TAVIL_SPC_TIPO(insumoEscalonadoSpcPlusMasterNacionalScore2, "insumoEscalonadoSpcPlusMasterNacionalScore",
               TAVIL_SPC_MEMBROS_INSUMOESCALONADOSPCPLUSMASTERPROTESTO2)

#define TAVIL_SPC_MEMBROS_FILTROCONSULTASPCPLUSMASTERPROTESTONACIONALWS2(M)                                  \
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
    M(LogicoObrigatorio, preDatadoAutomatico, "preDatadoAutomatico", kMembroObrigatorio)                     \
    M(Registro<insumoEscalonadoSpcPlusMasterNacionalProtesto2>,                                              \
      insumoEscalonadoSpcPlusMasterNacionalProtesto, "insumoEscalonadoSpcPlusMasterNacionalProtesto",        \
      kMembroOpcional)                                                                                       \
    M(Registro<insumoEscalonadoSpcPlusMasterNacionalScore2>, insumoEscalonadoSpcPlusMasterNacionalScore,     \
      "insumoEscalonadoSpcPlusMasterNacionalScore", kMembroOpcional)
TAVIL_SPC_TIPO(filtroConsultaSpcPlusMasterProtestoNacionalWS2,
               "filtroConsultaSpcPlusMasterProtestoNacionalWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCPLUSMASTERPROTESTONACIONALWS2)

#define TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCPLUSMASTER2(M)                                                    \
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
TAVIL_SPC_TIPO(resumoRespostaSPCPlusMaster2, "resumoRespostaSPCPlusMaster",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCPLUSMASTER2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCPLUSMASTER2(M)                                                  \
    M(Registro<resumoRespostaSPCPlusMaster2>, resumoRespostaSPCPlusMaster, "resumoRespostaSPCPlusMaster",    \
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
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)                     \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)
TAVIL_SPC_TIPO(RespostaConsultaSpcPlusMaster2, "RespostaConsultaSpcPlusMaster",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCPLUSMASTER2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTAPERFILSPCPLUSMASTER2(M)                                            \
    M(Registro<resumoRespostaSPCPlusMaster2>, resumoRespostaSPCPlusMaster, "resumoRespostaSPCPlusMaster",    \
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
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)                     \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)                       \
    M(Registro<score2>, score, "score", kMembroOpcional)
TAVIL_SPC_TIPO(RespostaConsultaPerfilSpcPlusMaster2, "RespostaConsultaPerfilSpcPlusMaster",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTAPERFILSPCPLUSMASTER2)

// Same members, in the same order, as resumoRespostaSPCPlusMaster2.
TAVIL_SPC_TIPO(resumoRespostaSPCPlusMasterProtestoSC2, "resumoRespostaSPCPlusMasterProtestoSC",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCPLUSMASTER2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCPLUSMASTERPROTESTOSC2(M)                                        \
    M(Registro<resumoRespostaSPCPlusMasterProtestoSC2>, resumoRespostaSPCPlusMasterProtestoSC,               \
      "resumoRespostaSPCPlusMasterProtestoSC", kMembroOpcional)                                              \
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
    M(Registro<score2>, score, "score", kMembroOpcional)
TAVIL_SPC_TIPO(RespostaConsultaSpcPlusMasterProtestoSC2, "RespostaConsultaSpcPlusMasterProtestoSC",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCPLUSMASTERPROTESTOSC2)

// Same members, in the same order, as resumoRespostaSPCPlusMaster2.
TAVIL_SPC_TIPO(resumoRespostaSpcPlusMasterProtestoSCPerfil2, "resumoRespostaSpcPlusMasterProtestoSCPerfil",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCPLUSMASTER2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCPLUSMASTERPROTESTOSCPERFIL2(M)                                  \
    M(Registro<resumoRespostaSpcPlusMasterProtestoSCPerfil2>, resumoRespostaSpcMixPerfil,                    \
      "resumoRespostaSpcMixPerfil", kMembroOpcional)                                                         \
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
    M(Registro<antecessora2>, antecessora, "antecessora", kMembroOpcional)                                   \
    M(Registro<capitalSocial2>, capitalSocial, "capitalSocial", kMembroOpcional)                             \
    M(Registro<agencia2>, agencia, "agencia", kMembroOpcional)                                               \
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)                     \
    M(Lista<telefone2>, telefones, "telefones", kMembroLista)                                                \
    M(Lista<grafiaEmpresa2>, grafiasEmpresa, "grafiasEmpresa", kMembroLista)                                 \
    M(Lista<telefoneConsultado2>, telefonesConsultado, "telefonesConsultado", kMembroLista)                  \
    M(Lista<protesto2>, protestos, "protestos", kMembroLista)                                                \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)
TAVIL_SPC_TIPO(RespostaConsultaSpcPlusMasterProtestoSCPerfil2,
               "RespostaConsultaSpcPlusMasterProtestoSCPerfil",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCPLUSMASTERPROTESTOSCPERFIL2)

// Same members, in the same order, as resumoRespostaSPCPlusMaster2.
TAVIL_SPC_TIPO(resumoRespostaSPCPlusMasterProtestoNacional2, "resumoRespostaSPCPlusMasterProtestoNacional",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCPLUSMASTER2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCPLUSMASTERPROTESTONACIONAL2(M)                                  \
    M(Registro<resumoRespostaSPCPlusMasterProtestoNacional2>, resumoRespostaSPCPlusMasterProtestoNacional,   \
      "resumoRespostaSPCPlusMasterProtestoNacional", kMembroOpcional)                                        \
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
    M(Registro<score2>, score, "score", kMembroOpcional)
TAVIL_SPC_TIPO(RespostaConsultaSpcPlusMasterProtestoNacional2,
               "RespostaConsultaSpcPlusMasterProtestoNacional",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCPLUSMASTERPROTESTONACIONAL2)

// Same members, in the same order, as resumoRespostaSPCPlusMaster2.
TAVIL_SPC_TIPO(resumoRespostaSPCPlusJuniorCCF2, "resumoRespostaSPCPlusJuniorCCF",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCPLUSMASTER2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCPLUSJUNIORCCF2(M)                                               \
    M(Registro<resumoRespostaSPCPlusJuniorCCF2>, resumoRespostaSPCPlusJuniorCCF,                             \
      "resumoRespostaSPCPlusJuniorCCF", kMembroOpcional)                                                     \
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
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)                     \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)
TAVIL_SPC_TIPO(RespostaConsultaSpcPlusJuniorCCF2, "RespostaConsultaSpcPlusJuniorCCF",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCPLUSJUNIORCCF2)

// Same members, in the same order, as resumoRespostaSPCPlusMaster2.
TAVIL_SPC_TIPO(resumoRespostaSPCPlusJuniorChequeNacional2, "resumoRespostaSPCPlusJuniorChequeNacional",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCPLUSMASTER2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCPLUSJUNIORCHEQUENACIONAL2(M)                                    \
    M(Registro<resumoRespostaSPCPlusJuniorChequeNacional2>, resumoRespostaSPCPlusJuniorChequeNacional,       \
      "resumoRespostaSPCPlusJuniorChequeNacional", kMembroOpcional)                                          \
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
    M(Lista<contraOrdem2>, contraOrdens, "contraOrdens", kMembroLista)                                       \
    M(Lista<contraOrdemDocumentoDiferente2>, contraOrdensDocumentoDiferente,                                 \
      "contraOrdensDocumentoDiferente", kMembroLista)                                                        \
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)                     \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)
TAVIL_SPC_TIPO(RespostaConsultaSpcPlusJuniorChequeNacional2, "RespostaConsultaSpcPlusJuniorChequeNacional",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCPLUSJUNIORCHEQUENACIONAL2)

// Same members, in the same order, as resumoRespostaSPCPlusMaster2.
TAVIL_SPC_TIPO(resumoRespostaSpcPlusMais2, "resumoRespostaSpcPlusMais",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCPLUSMASTER2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCPLUSMAIS2(M)                                                    \
    M(Registro<resumoRespostaSpcPlusMais2>, resumoRespostaSpcPlusMais, "resumoRespostaSpcPlusMais",          \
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
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)                     \
    M(Lista<protesto2>, protestos, "protestos", kMembroLista)                                                \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)
TAVIL_SPC_TIPO(RespostaConsultaSpcPlusMais2, "RespostaConsultaSpcPlusMais",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCPLUSMAIS2)

// Element classes: the same type under the name of its XML element.
using FiltroConsultaSpcPlusMasterSPCWS = filtroConsultaSpcPlusMasterSPCWS2;
using FiltroConsultaPerfilSpcPlusMasterWS = filtroConsultaPerfilSpcPlusMasterWS2;
using FiltroConsultaSpcPlusJuniorCCFWS = filtroConsultaSpcPlusJuniorCCFWS2;
using FiltroConsultaSpcPlusJuniorChequeNacionalWS = filtroConsultaSpcPlusJuniorChequeNacionalWS2;
using FiltroConsultaSpcPlusMaisWS = filtroConsultaSpcPlusMaisWS2;
using InsumoEscalonadoSpcPlusMasterProtesto = insumoEscalonadoSpcPlusMasterProtesto2;
using InsumoEscalonadoSpcPlusMasterScore = insumoEscalonadoSpcPlusMasterScore2;
using FiltroConsultaSpcPlusMasterProtestoSCWS = filtroConsultaSpcPlusMasterProtestoSCWS2;
using InsumoEscalonadoSpcPlusMasterProtestoSCPerfilProtesto =
    insumoEscalonadoSpcPlusMasterProtestoSCPerfilProtesto2;
using InsumoEscalonadoSpcPlusMasterProtestoSCPerfilParticiapacaoEmpresa =
    insumoEscalonadoSpcPlusMasterProtestoSCPerfilParticiapacaoEmpresa2;
using FiltroConsultaSpcJuridicaRelatorioWS = filtroConsultaSpcPlusMasterProtestoSCPerfilWS;
using InsumoEscalonadoSpcPlusMasterNacionalProtesto = insumoEscalonadoSpcPlusMasterNacionalProtesto2;
using InsumoEscalonadoSpcPlusMasterNacionalScore = insumoEscalonadoSpcPlusMasterNacionalScore2;
using FiltroConsultaSpcPlusMasterProtestoNacionalWS = filtroConsultaSpcPlusMasterProtestoNacionalWS2;
using ResumoRespostaSPCPlusMaster = resumoRespostaSPCPlusMaster2;
using RespostaConsultaSpcPlusMaster = RespostaConsultaSpcPlusMaster2;
using RespostaConsultaPerfilSpcPlusMaster = RespostaConsultaPerfilSpcPlusMaster2;
using ResumoRespostaSPCPlusMasterProtestoSC = resumoRespostaSPCPlusMasterProtestoSC2;
using RespostaConsultaSpcPlusMasterProtestoSC = RespostaConsultaSpcPlusMasterProtestoSC2;
using ResumoRespostaSpcPlusMasterProtestoSCPerfil = resumoRespostaSpcPlusMasterProtestoSCPerfil2;
using RespostaConsultaSpcPlusMasterProtestoSCPerfil = RespostaConsultaSpcPlusMasterProtestoSCPerfil2;
using ResumoRespostaSPCPlusMasterProtestoNacional = resumoRespostaSPCPlusMasterProtestoNacional2;
using RespostaConsultaSpcPlusMasterProtestoNacional = RespostaConsultaSpcPlusMasterProtestoNacional2;
using ResumoRespostaSPCPlusJuniorCCF = resumoRespostaSPCPlusJuniorCCF2;
using RespostaConsultaSpcPlusJuniorCCF = RespostaConsultaSpcPlusJuniorCCF2;
using ResumoRespostaSPCPlusJuniorChequeNacional = resumoRespostaSPCPlusJuniorChequeNacional2;
using RespostaConsultaSpcPlusJuniorChequeNacional = RespostaConsultaSpcPlusJuniorChequeNacional2;
using ResumoRespostaSpcPlusMais = resumoRespostaSpcPlusMais2;
using RespostaConsultaSpcPlusMais = RespostaConsultaSpcPlusMais2;

} // namespace tavil::shared::spc
