#pragma once

#include "shared/spc/spc_registros.h"

// The older query service's types for the person products: the national and state checks, the cheque-fund
// (CCF) variants, the negative-record products, the protest-only and the score-only queries. Each is declared
// once (struct and member table); its element classes are aliases under the element's name.
namespace tavil::shared::spc {

#define TAVIL_SPC_MEMBROS_FILTROCONSULTASPCNACIONALWS(M)                                                     \
    M(TextoObrigatorio, cpfCnpj, "cpfCnpj", kMembroObrigatorio)                                              \
    M(Texto, cep, "cep", kMembroOpcional)                                                                    \
    M(Texto, nome, "nome", kMembroOpcional)                                                                  \
    M(DataHora, dataNascimento, "dataNascimento", kMembroOpcional)
TAVIL_SPC_TIPO(filtroConsultaSpcNacionalWS, "filtroConsultaSpcNacionalWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCNACIONALWS)

// Same members, in the same order, as filtroConsultaSpcNacionalWS.
TAVIL_SPC_TIPO(filtroConsultaSpcNacionalSPCWS2, "filtroConsultaSpcNacionalSPCWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCNACIONALWS)

// Same members, in the same order, as filtroConsultaSpcNacionalWS.
TAVIL_SPC_TIPO(filtroConsultaSpcEstadualWS, "filtroConsultaSpcEstadualWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCNACIONALWS)

#define TAVIL_SPC_MEMBROS_FILTROCONSULTASPCNACIONALRFONLINEWS(M)                                             \
    M(TextoObrigatorio, cpfCnpj, "cpfCnpj", kMembroObrigatorio)                                              \
    M(Texto, cep, "cep", kMembroOpcional)                                                                    \
    M(Texto, nome, "nome", kMembroOpcional)                                                                  \
    M(DataHora, dataNascimento, "dataNascimento", kMembroOpcional)                                           \
    M(Texto, ddd, "ddd", kMembroOpcional)                                                                    \
    M(Texto, telefone, "telefone", kMembroOpcional)
TAVIL_SPC_TIPO(filtroConsultaSpcNacionalRFOnlineWS, "filtroConsultaSpcNacionalRFOnlineWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCNACIONALRFONLINEWS)

// Same members, in the same order, as filtroConsultaSpcNacionalWS.
TAVIL_SPC_TIPO(filtroConsultaSpcNacionalCCFWS2, "filtroConsultaSpcNacionalCCFWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCNACIONALWS)

// Same members, in the same order, as filtroConsultaSpcNacionalRFOnlineWS.
TAVIL_SPC_TIPO(filtroConsultaSPCNacionalPefinParcialWS2, "filtroConsultaSPCNacionalPefinParcialWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCNACIONALRFONLINEWS)

#define TAVIL_SPC_MEMBROS_FILTROCONSULTASPCNACIONALPEFINCHEQUECCFPARCIALWS2(M)                               \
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
TAVIL_SPC_TIPO(filtroConsultaSpcNacionalPefinChequeCCFParcialWS2,
               "filtroConsultaSpcNacionalPefinChequeCCFParcialWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCNACIONALPEFINCHEQUECCFPARCIALWS2)

// Same members, in the same order, as filtroConsultaSpcNacionalRFOnlineWS.
TAVIL_SPC_TIPO(filtroConsultaSoPefinWS2, "filtroConsultaSoPefinWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCNACIONALRFONLINEWS)

// Same members, in the same order, as filtroConsultaSpcNacionalRFOnlineWS.
TAVIL_SPC_TIPO(filtroConsultaSpcMasterPefinWS2, "filtroConsultaSpcMasterPefinWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCNACIONALRFONLINEWS)

#define TAVIL_SPC_MEMBROS_FILTROCONSULTASPCMIXPEFINWS2(M)                                                    \
    M(TextoObrigatorio, cpf, "cpf", kMembroObrigatorio)                                                      \
    M(Texto, cep, "cep", kMembroOpcional)                                                                    \
    M(Texto, nome, "nome", kMembroOpcional)                                                                  \
    M(DataHora, dataNascimento, "dataNascimento", kMembroOpcional)                                           \
    M(Texto, ddd, "ddd", kMembroOpcional)                                                                    \
    M(Texto, telefone, "telefone", kMembroOpcional)
TAVIL_SPC_TIPO(filtroConsultaSpcMixPefinWS2, "filtroConsultaSpcMixPefinWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCMIXPEFINWS2)

#define TAVIL_SPC_MEMBROS_FILTROCONSULTACCFWS2(M)                                                            \
    M(TextoObrigatorio, cpfCnpj, "cpfCnpj", kMembroObrigatorio)                                              \
    M(Texto, cep, "cep", kMembroOpcional)                                                                    \
    M(Texto, cmc7Parte1, "cmc7Parte1", kMembroOpcional)                                                      \
    M(Texto, cmc7Parte2, "cmc7Parte2", kMembroOpcional)                                                      \
    M(Texto, cmc7Parte3, "cmc7Parte3", kMembroOpcional)                                                      \
    M(Inteiro, quantidade, "quantidade", kMembroOpcional)                                                    \
    M(DataHora, dataCheque, "dataCheque", kMembroOpcional)                                                   \
    M(Decimal, valor, "valor", kMembroOpcional)                                                              \
    M(LogicoObrigatorio, preDatadoAutomatico, "preDatadoAutomatico", kMembroObrigatorio)
TAVIL_SPC_TIPO(filtroConsultaCCFWS2, "filtroConsultaCCFWS", TAVIL_SPC_MEMBROS_FILTROCONSULTACCFWS2)

#define TAVIL_SPC_MEMBROS_FILTROCONSULTASOPROTESTOPFPJWS2(M)                                                 \
    M(TextoObrigatorio, cpfCnpj, "cpfCnpj", kMembroObrigatorio)                                              \
    M(Texto, cep, "cep", kMembroOpcional)                                                                    \
    M(Texto, nome, "nome", kMembroOpcional)                                                                  \
    M(Texto, ddd, "ddd", kMembroOpcional)                                                                    \
    M(Texto, telefone, "telefone", kMembroOpcional)
TAVIL_SPC_TIPO(filtroConsultaSoProtestoPFPJWS2, "filtroConsultaSoProtestoPFPJWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASOPROTESTOPFPJWS2)

#define TAVIL_SPC_MEMBROS_FILTROCONSULTASCOREPUROWS2(M)                                                      \
    M(TextoObrigatorio, cpf, "cpf", kMembroObrigatorio)                                                      \
    M(Texto, cep, "cep", kMembroOpcional)                                                                    \
    M(Texto, ddd, "ddd", kMembroOpcional)                                                                    \
    M(Texto, telefone, "telefone", kMembroOpcional)
TAVIL_SPC_TIPO(filtroConsultaScorePuroWS2, "filtroConsultaScorePuroWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASCOREPUROWS2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASCOREPURO2(M)                                                      \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Registro<score2>, score, "score", kMembroOpcional)
TAVIL_SPC_TIPO(RespostaConsultaScorePuro2, "RespostaConsultaScorePuro",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASCOREPURO2)

#define TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCNACIONAL2(M)                                                      \
    M(DataHora, data, "data", kMembroOpcional)                                                               \
    M(Texto, protocolo, "protocolo", kMembroOpcional)                                                        \
    M(Texto, erroConsulta, "erroConsulta", kMembroOpcional)                                                  \
    M(DataHora, dataUltimoRegistroSPC, "dataUltimoRegistroSPC", kMembroOpcional)                             \
    M(Texto, quantidadeRegistrosSPC, "quantidadeRegistrosSPC", kMembroOpcional)                              \
    M(DataHora, dataUltimaPassagem, "dataUltimaPassagem", kMembroOpcional)                                   \
    M(Texto, quantidadePassagens, "quantidadePassagens", kMembroOpcional)                                    \
    M(DataHora, dataUltimoAlerta, "dataUltimoAlerta", kMembroOpcional)                                       \
    M(Texto, quantidadeAlertas, "quantidadeAlertas", kMembroOpcional)
TAVIL_SPC_TIPO(resumoRespostaSPCNacional2, "resumoRespostaSPCNacional",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCNACIONAL2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCNACIONAL2(M)                                                    \
    M(Registro<resumoRespostaSPCNacional2>, resumoRespostaSPCNacional, "resumoRespostaSPCNacional",          \
      kMembroOpcional)                                                                                       \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Lista<registroSPC2>, registrosSPC, "registrosSPC", kMembroLista)                                       \
    M(Lista<relacionamentoCPF2>, relacionamentosCPF, "relacionamentosCPF", kMembroLista)                     \
    M(Registro<cep2>, cep, "cep", kMembroOpcional)                                                           \
    M(Lista<passagem2>, passagens, "passagens", kMembroLista)                                                \
    M(Lista<resumoPassagem2>, resumosPassagem, "resumosPassagem", kMembroLista)                              \
    M(Lista<alerta2>, alertas, "alertas", kMembroLista)                                                      \
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)                     \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)
TAVIL_SPC_TIPO(RespostaConsultaSpcNacional2, "RespostaConsultaSpcNacional",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCNACIONAL2)

// Same members, in the same order, as resumoRespostaSPCNacional2.
TAVIL_SPC_TIPO(resumoRespostaSPCEstadual2, "resumoRespostaSPCEstadual",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCNACIONAL2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCESTADUAL2(M)                                                    \
    M(Registro<resumoRespostaSPCEstadual2>, resumoRespostaSPCEstadual, "resumoRespostaSPCEstadual",          \
      kMembroOpcional)                                                                                       \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Lista<registroSPC2>, registrosSPC, "registrosSPC", kMembroLista)                                       \
    M(Lista<relacionamentoCPF2>, relacionamentosCPF, "relacionamentosCPF", kMembroLista)                     \
    M(Registro<cep2>, cep, "cep", kMembroOpcional)                                                           \
    M(Lista<passagem2>, passagens, "passagens", kMembroLista)                                                \
    M(Lista<resumoPassagem2>, resumosPassagem, "resumosPassagem", kMembroLista)                              \
    M(Lista<alerta2>, alertas, "alertas", kMembroLista)                                                      \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)
TAVIL_SPC_TIPO(RespostaConsultaSpcEstadual2, "RespostaConsultaSpcEstadual",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCESTADUAL2)

// Same members, in the same order, as resumoRespostaSPCNacional2.
TAVIL_SPC_TIPO(resumoRespostaSPCNacionalRFOnline2, "resumoRespostaSPCNacionalRFOnline",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCNACIONAL2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCNACIONALRFONLINE2(M)                                            \
    M(Registro<resumoRespostaSPCNacionalRFOnline2>, resumoRespostaSPCNacionalRFOnline,                       \
      "resumoRespostaSPCNacionalRFOnline", kMembroOpcional)                                                  \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Lista<registroSPC2>, registrosSPC, "registrosSPC", kMembroLista)                                       \
    M(Lista<relacionamentoCPF2>, relacionamentosCPF, "relacionamentosCPF", kMembroLista)                     \
    M(Lista<passagem2>, passagens, "passagens", kMembroLista)                                                \
    M(Lista<resumoPassagem2>, resumosPassagem, "resumosPassagem", kMembroLista)                              \
    M(Lista<alerta2>, alertas, "alertas", kMembroLista)                                                      \
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)                     \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)
TAVIL_SPC_TIPO(RespostaConsultaSpcNacionalRFOnline2, "RespostaConsultaSpcNacionalRFOnline",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCNACIONALRFONLINE2)

// Same members, in the same order, as resumoRespostaSPCNacional2.
TAVIL_SPC_TIPO(resumoRespostaSPCNacionalCCF2, "resumoRespostaSPCNacionalCCF",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCNACIONAL2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCNACIONALCCF2(M)                                                 \
    M(Registro<resumoRespostaSPCNacionalCCF2>, resumoRespostaSPCNacional, "resumoRespostaSPCNacional",       \
      kMembroOpcional)                                                                                       \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Lista<registroSPC2>, registrosSPC, "registrosSPC", kMembroLista)                                       \
    M(Lista<relacionamentoCPF2>, relacionamentosCPF, "relacionamentosCPF", kMembroLista)                     \
    M(Registro<cep2>, cep, "cep", kMembroOpcional)                                                           \
    M(Lista<passagem2>, passagens, "passagens", kMembroLista)                                                \
    M(Lista<resumoPassagem2>, resumosPassagem, "resumosPassagem", kMembroLista)                              \
    M(Lista<alerta2>, alertas, "alertas", kMembroLista)                                                      \
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)                     \
    M(Lista<ccf2>, ccfs, "ccfs", kMembroLista)                                                               \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)
TAVIL_SPC_TIPO(RespostaConsultaSpcNacionalCCF2, "RespostaConsultaSpcNacionalCCF",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCNACIONALCCF2)

// Same members, in the same order, as resumoRespostaSPCNacional2.
TAVIL_SPC_TIPO(resumoRespostaSPCNacionalPefinParcial2, "resumoRespostaSPCNacionalPefinParcial",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCNACIONAL2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCNACIONALPEFINPARCIAL2(M)                                        \
    M(Registro<resumoRespostaSPCNacionalPefinParcial2>, resumoRespostaSPCNacionalPefinParcial,               \
      "resumoRespostaSPCNacionalPefinParcial", kMembroOpcional)                                              \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Lista<registroSPC2>, registrosSPC, "registrosSPC", kMembroLista)                                       \
    M(Lista<relacionamentoCPF2>, relacionamentosCPF, "relacionamentosCPF", kMembroLista)                     \
    M(Registro<cep2>, cep, "cep", kMembroOpcional)                                                           \
    M(Lista<passagem2>, passagens, "passagens", kMembroLista)                                                \
    M(Lista<alerta2>, alertas, "alertas", kMembroLista)                                                      \
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)                     \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)
TAVIL_SPC_TIPO(RespostaConsultaSpcNacionalPefinParcial2, "RespostaConsultaSpcNacionalPefinParcial",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCNACIONALPEFINPARCIAL2)

// Same members, in the same order, as resumoRespostaSPCNacional2.
TAVIL_SPC_TIPO(resumoRespostaSPCNacionalPefinChequeCCFParcial2,
               "resumoRespostaSPCNacionalPefinChequeCCFParcial", TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCNACIONAL2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCNACIONALPEFINCHEQUECCFPARCIAL2(M)                               \
    M(Registro<resumoRespostaSPCNacionalPefinChequeCCFParcial2>,                                             \
      resumoRespostaSPCNacionalPefinChequeCCFParcial, "resumoRespostaSPCNacionalPefinChequeCCFParcial",      \
      kMembroOpcional)                                                                                       \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Lista<registroSPC2>, registrosSPC, "registrosSPC", kMembroLista)                                       \
    M(Lista<relacionamentoCPF2>, relacionamentosCPF, "relacionamentosCPF", kMembroLista)                     \
    M(Registro<cep2>, cep, "cep", kMembroOpcional)                                                           \
    M(Lista<passagem2>, passagens, "passagens", kMembroLista)                                                \
    M(Lista<alerta2>, alertas, "alertas", kMembroLista)                                                      \
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)                     \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)                       \
    M(Lista<ccf2>, ccfs, "ccfs", kMembroLista)                                                               \
    M(Registro<agencia2>, agencia, "agencia", kMembroOpcional)                                               \
    M(Lista<registroCheque2>, registrosCheque, "registrosCheque", kMembroLista)
TAVIL_SPC_TIPO(RespostaConsultaSpcNacionalPefinChequeCCFParcial2,
               "RespostaConsultaSpcNacionalPefinChequeCCFParcial",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCNACIONALPEFINCHEQUECCFPARCIAL2)

// Same members, in the same order, as resumoRespostaSPCNacional2.
TAVIL_SPC_TIPO(resumoRespostaSoPefin2, "resumoRespostaSoPefin", TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCNACIONAL2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASOPEFIN2(M)                                                        \
    M(Registro<resumoRespostaSoPefin2>, resumoRespostaSoPefin, "resumoRespostaSoPefin", kMembroOpcional)     \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Lista<registroSPC2>, registrosSPC, "registrosSPC", kMembroLista)                                       \
    M(Lista<relacionamentoCPF2>, relacionamentosCPF, "relacionamentosCPF", kMembroLista)                     \
    M(Registro<cep2>, cep, "cep", kMembroOpcional)                                                           \
    M(Lista<passagem2>, passagens, "passagens", kMembroLista)                                                \
    M(Lista<alerta2>, alertas, "alertas", kMembroLista)                                                      \
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)                     \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)                       \
    M(Lista<telefone2>, telefones, "telefones", kMembroLista)
TAVIL_SPC_TIPO(RespostaConsultaSoPefin2, "RespostaConsultaSoPefin",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASOPEFIN2)

#define TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCMASTERPEFIN2(M)                                                   \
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
TAVIL_SPC_TIPO(resumoRespostaSPCMasterPefin2, "resumoRespostaSPCMasterPefin",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCMASTERPEFIN2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCMASTERPEFIN2(M)                                                 \
    M(Registro<resumoRespostaSPCMasterPefin2>, resumoRespostaSPCMasterPefin, "resumoRespostaSPCMasterPefin", \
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
    M(Lista<telefone2>, telefones, "telefones", kMembroLista)
TAVIL_SPC_TIPO(RespostaConsultaSpcMasterPefin2, "RespostaConsultaSpcMasterPefin",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCMASTERPEFIN2)

// Same members, in the same order, as resumoRespostaSPCMasterPefin2.
TAVIL_SPC_TIPO(resumoRespostaSpcMixPefin2, "resumoRespostaSpcMixPefin",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCMASTERPEFIN2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCMIXPEFIN2(M)                                                    \
    M(Registro<resumoRespostaSpcMixPefin2>, resumoRespostaSpcMixPefin, "resumoRespostaSpcMixPefin",          \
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
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)                       \
    M(Lista<telefone2>, telefones, "telefones", kMembroLista)
TAVIL_SPC_TIPO(RespostaConsultaSpcMixPefin2, "RespostaConsultaSpcMixPefin",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCMIXPEFIN2)

#define TAVIL_SPC_MEMBROS_RESUMORESPOSTACCF2(M)                                                              \
    M(DataHora, data, "data", kMembroOpcional)                                                               \
    M(Texto, protocolo, "protocolo", kMembroOpcional)                                                        \
    M(Texto, erroConsulta, "erroConsulta", kMembroOpcional)
TAVIL_SPC_TIPO(resumoRespostaCCF2, "resumoRespostaCCF", TAVIL_SPC_MEMBROS_RESUMORESPOSTACCF2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTACCF2(M)                                                            \
    M(Registro<resumoRespostaCCF2>, resumoRespostaCCF, "resumoRespostaCCF", kMembroOpcional)                 \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Lista<ccf2>, ccfs, "ccfs", kMembroLista)                                                               \
    M(Registro<cep2>, cep, "cep", kMembroOpcional)                                                           \
    M(Lista<alerta2>, alertas, "alertas", kMembroLista)                                                      \
    M(Lista<relacionamentoCPF2>, relacionamentosCPF, "relacionamentosCPF", kMembroLista)                     \
    M(Registro<agencia2>, agencia, "agencia", kMembroOpcional)                                               \
    M(Lista<registroCheque2>, registrosCheque, "registrosCheque", kMembroLista)                              \
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)
TAVIL_SPC_TIPO(RespostaConsultaCCF2, "RespostaConsultaCCF", TAVIL_SPC_MEMBROS_RESPOSTACONSULTACCF2)

#define TAVIL_SPC_MEMBROS_RESUMORESPOSTASOPROTESTOPFPJ2(M)                                                   \
    M(DataHora, data, "data", kMembroOpcional)                                                               \
    M(Texto, protocolo, "protocolo", kMembroOpcional)                                                        \
    M(Texto, erroConsulta, "erroConsulta", kMembroOpcional)                                                  \
    M(DataHora, dataUltimoProtesto, "dataUltimoProtesto", kMembroOpcional)                                   \
    M(Texto, quantidadeProtesto, "quantidadeProtesto", kMembroOpcional)
TAVIL_SPC_TIPO(resumoRespostaSoProtestoPFPJ2, "resumoRespostaSoProtestoPFPJ",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASOPROTESTOPFPJ2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASOPROTESTOPFPJ2(M)                                                 \
    M(Registro<resumoRespostaSoProtestoPFPJ2>, resumoRespostaSoProtestoPFPJ, "resumoRespostaSoProtestoPFPJ", \
      kMembroOpcional)                                                                                       \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Lista<protesto2>, protestos, "protestos", kMembroLista)
TAVIL_SPC_TIPO(RespostaConsultaSoProtestoPFPJ2, "RespostaConsultaSoProtestoPFPJ",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASOPROTESTOPFPJ2)

// Element classes: the same type under the name of its XML element.
using FiltroConsultaSpcNacionalSPCWS = filtroConsultaSpcNacionalSPCWS2;
using FiltroConsultaSpcNacionalCCFWS = filtroConsultaSpcNacionalCCFWS2;
using FiltroConsultaSPCNacionalPefinParcialWS = filtroConsultaSPCNacionalPefinParcialWS2;
using FiltroConsultaSpcNacionalPefinChequeCCFParcialWS = filtroConsultaSpcNacionalPefinChequeCCFParcialWS2;
using FiltroConsultaSoPefinWS = filtroConsultaSoPefinWS2;
using FiltroConsultaSpcMasterPefinWS = filtroConsultaSpcMasterPefinWS2;
using FiltroConsultaSpcMixPefinWS = filtroConsultaSpcMixPefinWS2;
using FiltroConsultaCCFWS = filtroConsultaCCFWS2;
using FiltroConsultaSoProtestoPFPJWS = filtroConsultaSoProtestoPFPJWS2;
using FiltroConsultaScorePuroWS = filtroConsultaScorePuroWS2;
using RespostaConsultaScorePuro = RespostaConsultaScorePuro2;
using ResumoRespostaSPCNacional = resumoRespostaSPCNacional2;
using RespostaConsultaSpcNacional = RespostaConsultaSpcNacional2;
using ResumoRespostaSPCEstadual = resumoRespostaSPCEstadual2;
using RespostaConsultaSpcEstadual = RespostaConsultaSpcEstadual2;
using ResumoRespostaSPCNacionalRFOnline = resumoRespostaSPCNacionalRFOnline2;
using RespostaConsultaSpcNacionalRFOnline = RespostaConsultaSpcNacionalRFOnline2;
using ResumoRespostaSPCNacionalCCF = resumoRespostaSPCNacionalCCF2;
using RespostaConsultaSpcNacionalCCF = RespostaConsultaSpcNacionalCCF2;
using ResumoRespostaSPCNacionalPefinParcial = resumoRespostaSPCNacionalPefinParcial2;
using RespostaConsultaSpcNacionalPefinParcial = RespostaConsultaSpcNacionalPefinParcial2;
using ResumoRespostaSPCNacionalPefinChequeCCFParcial = resumoRespostaSPCNacionalPefinChequeCCFParcial2;
using RespostaConsultaSpcNacionalPefinChequeCCFParcial = RespostaConsultaSpcNacionalPefinChequeCCFParcial2;
using ResumoRespostaSoPefin = resumoRespostaSoPefin2;
using RespostaConsultaSoPefin = RespostaConsultaSoPefin2;
using ResumoRespostaSPCMasterPefin = resumoRespostaSPCMasterPefin2;
using RespostaConsultaSpcMasterPefin = RespostaConsultaSpcMasterPefin2;
using ResumoRespostaSpcMixPefin = resumoRespostaSpcMixPefin2;
using RespostaConsultaSpcMixPefin = RespostaConsultaSpcMixPefin2;
using ResumoRespostaCCF = resumoRespostaCCF2;
using RespostaConsultaCCF = RespostaConsultaCCF2;
using ResumoRespostaSoProtestoPFPJ = resumoRespostaSoProtestoPFPJ2;
using RespostaConsultaSoProtestoPFPJ = RespostaConsultaSoProtestoPFPJ2;

} // namespace tavil::shared::spc
