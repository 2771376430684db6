#pragma once

#include "shared/spc/spc_registros.h"

// The older query service's types for the eight company products, with their add-on inputs.
// Each is declared once (struct and member table); its element classes are aliases under the element's name.
namespace tavil::shared::spc {

#define TAVIL_SPC_MEMBROS_FILTROCONSULTASPCSENIORPLUSPJLWS2(M)                                               \
    M(TextoObrigatorio, cnpj, "cnpj", kMembroObrigatorio)                                                    \
    M(Texto, cep, "cep", kMembroOpcional)                                                                    \
    M(Texto, nome, "nome", kMembroOpcional)                                                                  \
    M(Texto, ddd, "ddd", kMembroOpcional)                                                                    \
    M(Texto, telefone, "telefone", kMembroOpcional)
TAVIL_SPC_TIPO(filtroConsultaSpcSeniorPlusPJlWS2, "filtroConsultaSpcSeniorPlusPJlWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCSENIORPLUSPJLWS2)

#define TAVIL_SPC_MEMBROS_FILTROCONSULTASPCJURIDICAJUNIORWS2(M)                                              \
    M(TextoObrigatorio, cnpj, "cnpj", kMembroObrigatorio)                                                    \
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
    M(Texto, telefone, "telefone", kMembroOpcional)
TAVIL_SPC_TIPO(filtroConsultaSpcJuridicaJuniorWS2, "filtroConsultaSpcJuridicaJuniorWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCJURIDICAJUNIORWS2)

// Same members, in the same order, as filtroConsultaSpcJuridicaJuniorWS2.
TAVIL_SPC_TIPO(filtroConsultaSpcJuridicaPerfilWS2, "filtroConsultaSpcJuridicaPerfilWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCJURIDICAJUNIORWS2)

// Same members, in the same order, as filtroConsultaSpcSeniorPlusPJlWS2.
TAVIL_SPC_TIPO(filtroConsultaSintesePJWS2, "filtroConsultaSintesePJWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCSENIORPLUSPJLWS2)

#define TAVIL_SPC_MEMBROS_INSUMOESCALONADOSPCJURIDICAPLENOPARTICIPACAOSOCIETARIA2(M)                         \
    M(LogicoObrigatorio, executarConsulta, "executarConsulta", kMembroObrigatorio)
TAVIL_SPC_TIPO(insumoEscalonadoSpcJuridicaPlenoParticipacaoSocietaria2,
               "insumoEscalonadoSpcJuridicaPlenoParticipacaoSocietaria",
               TAVIL_SPC_MEMBROS_INSUMOESCALONADOSPCJURIDICAPLENOPARTICIPACAOSOCIETARIA2)

// Same members, in the same order, as insumoEscalonadoSpcJuridicaPlenoParticipacaoSocietaria2.
TAVIL_SPC_TIPO(insumoEscalonadoSpcJuridicaPlenoProtesto2, "insumoEscalonadoSpcJuridicaPlenoProtesto",
               TAVIL_SPC_MEMBROS_INSUMOESCALONADOSPCJURIDICAPLENOPARTICIPACAOSOCIETARIA2)

#define TAVIL_SPC_MEMBROS_FILTROCONSULTASPCJURIDICAPLENOWS2(M)                                               \
    M(TextoObrigatorio, cnpj, "cnpj", kMembroObrigatorio)                                                    \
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
    M(Registro<insumoEscalonadoSpcJuridicaPlenoParticipacaoSocietaria2>,                                     \
      insumoEscalonadoSpcJuridicaPlenoParticipacaoSocietaria,                                                \
      "insumoEscalonadoSpcJuridicaPlenoParticipacaoSocietaria", kMembroOpcional)                             \
    M(Registro<insumoEscalonadoSpcJuridicaPlenoProtesto2>, insumoEscalonadoSpcJuridicaPlenoProtesto,         \
      "insumoEscalonadoSpcJuridicaPlenoProtesto", kMembroOpcional)
TAVIL_SPC_TIPO(filtroConsultaSpcJuridicaPlenoWS2, "filtroConsultaSpcJuridicaPlenoWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCJURIDICAPLENOWS2)

// Same members, in the same order, as insumoEscalonadoSpcJuridicaPlenoParticipacaoSocietaria2.
TAVIL_SPC_TIPO(insumoEscalonadoSpcJuridicaMasterProtesto2, "insumoEscalonadoSpcJuridicaMasterProtesto",
               TAVIL_SPC_MEMBROS_INSUMOESCALONADOSPCJURIDICAPLENOPARTICIPACAOSOCIETARIA2)

#define TAVIL_SPC_MEMBROS_FILTROCONSULTASPCJURIDICAMASTERWS2(M)                                              \
    M(TextoObrigatorio, cnpj, "cnpj", kMembroObrigatorio)                                                    \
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
    M(Registro<insumoEscalonadoSpcJuridicaMasterProtesto2>, insumoEscalonadoSpcJuridicaMasterProtesto,       \
      "insumoEscalonadoSpcJuridicaMasterProtesto", kMembroOpcional)
TAVIL_SPC_TIPO(filtroConsultaSpcJuridicaMasterWS2, "filtroConsultaSpcJuridicaMasterWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCJURIDICAMASTERWS2)

// Same members, in the same order, as insumoEscalonadoSpcJuridicaPlenoParticipacaoSocietaria2.
TAVIL_SPC_TIPO(insumoEscalonadoSpcSeniorPJAcao2, "insumoEscalonadoSpcSeniorPJAcao",
               TAVIL_SPC_MEMBROS_INSUMOESCALONADOSPCJURIDICAPLENOPARTICIPACAOSOCIETARIA2)

// Same members, in the same order, as insumoEscalonadoSpcJuridicaPlenoParticipacaoSocietaria2.
TAVIL_SPC_TIPO(insumoEscalonadoSpcSeniorPJParticipacao2, "insumoEscalonadoSpcSeniorPJParticipacao",
               TAVIL_SPC_MEMBROS_INSUMOESCALONADOSPCJURIDICAPLENOPARTICIPACAOSOCIETARIA2)

// Same members, in the same order, as insumoEscalonadoSpcJuridicaPlenoParticipacaoSocietaria2.
TAVIL_SPC_TIPO(insumoEscalonadoSpcSeniorPJScore2, "insumoEscalonadoSpcSeniorPJScore",
               TAVIL_SPC_MEMBROS_INSUMOESCALONADOSPCJURIDICAPLENOPARTICIPACAOSOCIETARIA2)

#define TAVIL_SPC_MEMBROS_FILTROCONSULTASPCSENIORPJWS2(M)                                                    \
    M(TextoObrigatorio, cnpj, "cnpj", kMembroObrigatorio)                                                    \
    M(Texto, cep, "cep", kMembroOpcional)                                                                    \
    M(Texto, ddd, "ddd", kMembroOpcional)                                                                    \
    M(Texto, telefone, "telefone", kMembroOpcional)                                                          \
    M(Registro<insumoEscalonadoSpcSeniorPJAcao2>, insumoEscalonadoSpcSeniorPJAcao,                           \
      "insumoEscalonadoSpcSeniorPJAcao", kMembroOpcional)                                                    \
    M(Registro<insumoEscalonadoSpcSeniorPJParticipacao2>, insumoEscalonadoSpcSeniorPJParticipacao,           \
      "insumoEscalonadoSpcSeniorPJParticipacao", kMembroOpcional)                                            \
    M(Registro<insumoEscalonadoSpcSeniorPJScore2>, insumoEscalonadoSpcSeniorPJScore,                         \
      "insumoEscalonadoSpcSeniorPJScore", kMembroOpcional)
TAVIL_SPC_TIPO(filtroConsultaSpcSeniorPJWS2, "filtroConsultaSpcSeniorPJWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCSENIORPJWS2)

// Same members, in the same order, as insumoEscalonadoSpcJuridicaPlenoParticipacaoSocietaria2.
TAVIL_SPC_TIPO(insumoEscalonadoSpcJuridicaSeniorProtesto2, "insumoEscalonadoSpcJuridicaSeniorProtesto",
               TAVIL_SPC_MEMBROS_INSUMOESCALONADOSPCJURIDICAPLENOPARTICIPACAOSOCIETARIA2)

#define TAVIL_SPC_MEMBROS_FILTROCONSULTASPCJURIDICASENIORWS2(M)                                              \
    M(TextoObrigatorio, cnpj, "cnpj", kMembroObrigatorio)                                                    \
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
    M(insumoEscalonadoSpcJuridicaSeniorProtesto2, insumoEscalonadoSpcJuridicaSeniorProtesto,                 \
      "insumoEscalonadoSpcJuridicaSeniorProtesto", kMembroObrigatorio)
TAVIL_SPC_TIPO(filtroConsultaSpcJuridicaSeniorWS2, "filtroConsultaSpcJuridicaSeniorWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTASPCJURIDICASENIORWS2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASINTESEPJ2(M)                                                      \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Registro<cep2>, cep, "cep", kMembroOpcional)                                                           \
    M(Lista<telefone2>, telefones, "telefones", kMembroLista)                                                \
    M(Lista<ramoAtividade2>, ramosAtividade, "ramosAtividade", kMembroLista)
TAVIL_SPC_TIPO(RespostaConsultaSintesePJ2, "RespostaConsultaSintesePJ",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASINTESEPJ2)

#define TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCJURIDICAPLENO2(M)                                                 \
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
TAVIL_SPC_TIPO(resumoRespostaSpcJuridicaPleno2, "resumoRespostaSpcJuridicaPleno",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCJURIDICAPLENO2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCJURIDICAPLENO2(M)                                               \
    M(Registro<resumoRespostaSpcJuridicaPleno2>, resumoRespostaSpcJuridicaPleno,                             \
      "resumoRespostaSpcJuridicaPleno", kMembroOpcional)                                                     \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Lista<registroSPC2>, registrosSPC, "registrosSPC", kMembroLista)                                       \
    M(Registro<cep2>, cep, "cep", kMembroOpcional)                                                           \
    M(Lista<passagem2>, passagens, "passagens", kMembroLista)                                                \
    M(Lista<resumoPassagem2>, resumosPassagem, "resumosPassagem", kMembroLista)                              \
    M(Lista<alerta2>, alertas, "alertas", kMembroLista)                                                      \
    M(Lista<ccf2>, ccfs, "ccfs", kMembroLista)                                                               \
    M(Lista<registroCheque2>, registrosCheque, "registrosCheque", kMembroLista)                              \
    M(Lista<chequePre2>, chequesPre, "chequesPre", kMembroLista)                                             \
    M(Lista<protesto2>, protestos, "protestos", kMembroLista)                                                \
    M(Lista<contraOrdem2>, contraOrdens, "contraOrdens", kMembroLista)                                       \
    M(Registro<agencia2>, agencia, "agencia", kMembroOpcional)                                               \
    M(Lista<grafiaEmpresa2>, grafiasEmpresa, "grafiasEmpresa", kMembroLista)                                 \
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)                     \
    M(Lista<contumacia2>, contumacias, "contumacias", kMembroLista)                                          \
    M(Lista<rendaPresumida2>, rendasPresumida, "rendasPresumida", kMembroLista)                              \
    M(Lista<ramoAtividade2>, ramosAtividade, "ramosAtividade", kMembroLista)                                 \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)                       \
    M(Lista<socio2>, socios, "socios", kMembroLista)
TAVIL_SPC_TIPO(RespostaConsultaSpcJuridicaPleno2, "RespostaConsultaSpcJuridicaPleno",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCJURIDICAPLENO2)

// Same members, in the same order, as resumoRespostaSpcJuridicaPleno2.
TAVIL_SPC_TIPO(resumoRespostaSpcJuridicaMaster2, "resumoRespostaSpcJuridicaMaster",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCJURIDICAPLENO2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCJURIDICAMASTER2(M)                                              \
    M(Registro<resumoRespostaSpcJuridicaMaster2>, resumoRespostaSpcJuridicaMaster,                           \
      "resumoRespostaSpcJuridicaMaster", kMembroOpcional)                                                    \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Lista<registroSPC2>, registrosSPC, "registrosSPC", kMembroLista)                                       \
    M(Registro<cep2>, cep, "cep", kMembroOpcional)                                                           \
    M(Lista<passagem2>, passagens, "passagens", kMembroLista)                                                \
    M(Lista<resumoPassagem2>, resumosPassagem, "resumosPassagem", kMembroLista)                              \
    M(Lista<alerta2>, alertas, "alertas", kMembroLista)                                                      \
    M(Lista<ccf2>, ccfs, "ccfs", kMembroLista)                                                               \
    M(Lista<registroCheque2>, registrosCheque, "registrosCheque", kMembroLista)                              \
    M(Lista<chequePre2>, chequesPre, "chequesPre", kMembroLista)                                             \
    M(Lista<protesto2>, protestos, "protestos", kMembroLista)                                                \
    M(Lista<contraOrdem2>, contraOrdens, "contraOrdens", kMembroLista)                                       \
    M(Registro<agencia2>, agencia, "agencia", kMembroOpcional)                                               \
    M(Lista<grafiaEmpresa2>, grafiasEmpresa, "grafiasEmpresa", kMembroLista)                                 \
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)                     \
    M(Lista<contumacia2>, contumacias, "contumacias", kMembroLista)                                          \
    M(Lista<rendaPresumida2>, rendasPresumida, "rendasPresumida", kMembroLista)                              \
    M(Lista<ramoAtividade2>, ramosAtividade, "ramosAtividade", kMembroLista)                                 \
    M(Lista<acao2>, acoes, "acoes", kMembroLista)                                                            \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)                       \
    M(Lista<telefone2>, telefones, "telefones", kMembroLista)
TAVIL_SPC_TIPO(RespostaConsultaSpcJuridicaMaster2, "RespostaConsultaSpcJuridicaMaster",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCJURIDICAMASTER2)

// Same members, in the same order, as resumoRespostaSpcJuridicaPleno2.
TAVIL_SPC_TIPO(resumoRespostaSpcSeniorPlusPJ2, "resumoRespostaSpcSeniorPlusPJ",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCJURIDICAPLENO2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCSENIORPLUSPJ2(M)                                                \
    M(Registro<resumoRespostaSpcSeniorPlusPJ2>, resumoRespostaSpcSeniorPlusPJ,                               \
      "resumoRespostaSpcSeniorPlusPJ", kMembroOpcional)                                                      \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Lista<registroSPC2>, registrosSPC, "registrosSPC", kMembroLista)                                       \
    M(Registro<cep2>, cep, "cep", kMembroOpcional)                                                           \
    M(Lista<passagem2>, passagens, "passagens", kMembroLista)                                                \
    M(Lista<resumoPassagem2>, resumosPassagem, "resumosPassagem", kMembroLista)                              \
    M(Lista<alerta2>, alertas, "alertas", kMembroLista)                                                      \
    M(Lista<ccf2>, ccfs, "ccfs", kMembroLista)                                                               \
    M(Lista<registroCheque2>, registrosCheque, "registrosCheque", kMembroLista)                              \
    M(Lista<chequePre2>, chequesPre, "chequesPre", kMembroLista)                                             \
    M(Lista<protesto2>, protestos, "protestos", kMembroLista)                                                \
    M(Lista<contraOrdem2>, contraOrdens, "contraOrdens", kMembroLista)                                       \
    M(Lista<grafiaEmpresa2>, grafiasEmpresa, "grafiasEmpresa", kMembroLista)                                 \
    M(Lista<contumacia2>, contumacias, "contumacias", kMembroLista)                                          \
    M(Lista<ramoAtividade2>, ramosAtividade, "ramosAtividade", kMembroLista)                                 \
    M(Lista<acao2>, acoes, "acoes", kMembroLista)                                                            \
    M(Lista<socio2>, socios, "socios", kMembroLista)                                                         \
    M(Lista<quadroAdministrativoEmpresa2>, quadrosAdministrativoEmpresa, "quadrosAdministrativoEmpresa",     \
      kMembroLista)                                                                                          \
    M(Registro<antecessora2>, antecessora, "antecessora", kMembroOpcional)                                   \
    M(Registro<capitalSocial2>, capitalSocial, "capitalSocial", kMembroOpcional)                             \
    M(Lista<historicoPagamento2>, historicosPagamento, "historicosPagamento", kMembroLista)                  \
    M(Lista<historicoConsulta2>, historicosConsulta, "historicosConsulta", kMembroLista)                     \
    M(Registro<relacionamentoMaisAntigoFornecedor2>, relacionamentoMaisAntigoFornecedor,                     \
      "relacionamentoMaisAntigoFornecedor", kMembroOpcional)                                                 \
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)                     \
    M(Lista<participacaoEmpresa2>, paricipacoesEmpresa, "paricipacoesEmpresa", kMembroLista)                 \
    M(Registro<agencia2>, agencia, "agencia", kMembroOpcional)                                               \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)                       \
    M(Lista<telefone2>, telefones, "telefones", kMembroLista)                                                \
    M(Lista<historicoPagamentoFaixa2>, historicosPagamentoFaixa, "historicosPagamentoFaixa", kMembroLista)
TAVIL_SPC_TIPO(RespostaConsultaSpcSeniorPlusPJ2, "RespostaConsultaSpcSeniorPlusPJ",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCSENIORPLUSPJ2)

// Same members, in the same order, as resumoRespostaSpcJuridicaPleno2.
TAVIL_SPC_TIPO(resumoRespostaSpcSeniorPJ2, "resumoRespostaSpcSeniorPJ",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCJURIDICAPLENO2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCSENIORPJ2(M)                                                    \
    M(Registro<resumoRespostaSpcSeniorPJ2>, resumoRespostaSpcSeniorPJ, "resumoRespostaSpcSeniorPJ",          \
      kMembroOpcional)                                                                                       \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Lista<registroSPC2>, registrosSPC, "registrosSPC", kMembroLista)                                       \
    M(Registro<cep2>, cep, "cep", kMembroOpcional)                                                           \
    M(Lista<passagem2>, passagens, "passagens", kMembroLista)                                                \
    M(Lista<resumoPassagem2>, resumosPassagem, "resumosPassagem", kMembroLista)                              \
    M(Lista<alerta2>, alertas, "alertas", kMembroLista)                                                      \
    M(Lista<ccf2>, ccfs, "ccfs", kMembroLista)                                                               \
    M(Lista<registroCheque2>, registrosCheque, "registrosCheque", kMembroLista)                              \
    M(Lista<chequePre2>, chequesPre, "chequesPre", kMembroLista)                                             \
    M(Lista<protesto2>, protestos, "protestos", kMembroLista)                                                \
    M(Lista<contraOrdem2>, contraOrdens, "contraOrdens", kMembroLista)                                       \
    M(Lista<grafiaEmpresa2>, grafiasEmpresa, "grafiasEmpresa", kMembroLista)                                 \
    M(Lista<contumacia2>, contumacias, "contumacias", kMembroLista)                                          \
    M(Lista<ramoAtividade2>, ramosAtividade, "ramosAtividade", kMembroLista)                                 \
    M(Lista<acao2>, acoes, "acoes", kMembroLista)                                                            \
    M(Lista<socio2>, socios, "socios", kMembroLista)                                                         \
    M(Lista<quadroAdministrativoEmpresa2>, quadrosAdministrativoEmpresa, "quadrosAdministrativoEmpresa",     \
      kMembroLista)                                                                                          \
    M(Registro<antecessora2>, antecessora, "antecessora", kMembroOpcional)                                   \
    M(Registro<capitalSocial2>, capitalSocial, "capitalSocial", kMembroOpcional)                             \
    M(Lista<historicoPagamento2>, historicosPagamento, "historicosPagamento", kMembroLista)                  \
    M(Lista<historicoConsulta2>, historicosConsulta, "historicosConsulta", kMembroLista)                     \
    M(Registro<relacionamentoMaisAntigoFornecedor2>, relacionamentoMaisAntigoFornecedor,                     \
      "relacionamentoMaisAntigoFornecedor", kMembroOpcional)                                                 \
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)                     \
    M(Lista<participacaoEmpresa2>, paricipacoesEmpresa, "paricipacoesEmpresa", kMembroLista)                 \
    M(Registro<agencia2>, agencia, "agencia", kMembroOpcional)                                               \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)                       \
    M(Lista<telefone2>, telefones, "telefones", kMembroLista)                                                \
    M(Lista<relacionamentoCPF2>, relacionamentosCPF, "relacionamentosCPF", kMembroLista)                     \
    M(Registro<score2>, score, "score", kMembroOpcional)                                                     \
    M(Lista<historicoPagamentoFaixa2>, historicosPagamentoFaixa, "historicosPagamentoFaixa", kMembroLista)
TAVIL_SPC_TIPO(RespostaConsultaSpcSeniorPJ2, "RespostaConsultaSpcSeniorPJ",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCSENIORPJ2)

// Same members, in the same order, as resumoRespostaSpcJuridicaPleno2.
TAVIL_SPC_TIPO(resumoRespostaSpcJuridicaJunior2, "resumoRespostaSpcJuridicaJunior",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCJURIDICAPLENO2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCJURIDICAJUNIOR2(M)                                              \
    M(Registro<resumoRespostaSpcJuridicaJunior2>, resumoRespostaSpcJuridicaJunior,                           \
      "resumoRespostaSpcJuridicaJunior", kMembroOpcional)                                                    \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Lista<registroSPC2>, registrosSPC, "registrosSPC", kMembroLista)                                       \
    M(Registro<cep2>, cep, "cep", kMembroOpcional)                                                           \
    M(Lista<passagem2>, passagens, "passagens", kMembroLista)                                                \
    M(Lista<resumoPassagem2>, resumosPassagem, "resumosPassagem", kMembroLista)                              \
    M(Lista<alerta2>, alertas, "alertas", kMembroLista)                                                      \
    M(Lista<ccf2>, ccfs, "ccfs", kMembroLista)                                                               \
    M(Lista<registroCheque2>, registrosCheque, "registrosCheque", kMembroLista)                              \
    M(Lista<chequePre2>, chequesPre, "chequesPre", kMembroLista)                                             \
    M(Lista<protesto2>, protestos, "protestos", kMembroLista)                                                \
    M(Lista<contraOrdem2>, contraOrdens, "contraOrdens", kMembroLista)                                       \
    M(Registro<agencia2>, agencia, "agencia", kMembroOpcional)                                               \
    M(Lista<grafiaEmpresa2>, grafiasEmpresa, "grafiasEmpresa", kMembroLista)                                 \
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)                     \
    M(Lista<contumacia2>, contumacias, "contumacias", kMembroLista)                                          \
    M(Lista<rendaPresumida2>, rendasPresumida, "rendasPresumida", kMembroLista)                              \
    M(Lista<ramoAtividade2>, ramosAtividade, "ramosAtividade", kMembroLista)                                 \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)
TAVIL_SPC_TIPO(RespostaConsultaSpcJuridicaJunior2, "RespostaConsultaSpcJuridicaJunior",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCJURIDICAJUNIOR2)

// Same members, in the same order, as resumoRespostaSpcJuridicaPleno2.
TAVIL_SPC_TIPO(resumoRespostaSpcJuridicaPerfil2, "resumoRespostaSpcJuridicaPerfil",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCJURIDICAPLENO2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCJURIDICAPERFIL2(M)                                              \
    M(Registro<resumoRespostaSpcJuridicaPerfil2>, resumoRespostaSpcJuridicaPerfil,                           \
      "resumoRespostaSpcJuridicaPerfil", kMembroOpcional)                                                    \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Lista<registroSPC2>, registrosSPC, "registrosSPC", kMembroLista)                                       \
    M(Registro<cep2>, cep, "cep", kMembroOpcional)                                                           \
    M(Lista<passagem2>, passagens, "passagens", kMembroLista)                                                \
    M(Lista<resumoPassagem2>, resumosPassagem, "resumosPassagem", kMembroLista)                              \
    M(Lista<alerta2>, alertas, "alertas", kMembroLista)                                                      \
    M(Lista<ccf2>, ccfs, "ccfs", kMembroLista)                                                               \
    M(Lista<registroCheque2>, registrosCheque, "registrosCheque", kMembroLista)                              \
    M(Lista<chequePre2>, chequesPre, "chequesPre", kMembroLista)                                             \
    M(Lista<protesto2>, protestos, "protestos", kMembroLista)                                                \
    M(Lista<contraOrdem2>, contraOrdens, "contraOrdens", kMembroLista)                                       \
    M(Lista<grafiaEmpresa2>, grafiasEmpresa, "grafiasEmpresa", kMembroLista)                                 \
    M(Lista<contumacia2>, contumacias, "contumacias", kMembroLista)                                          \
    M(Lista<ramoAtividade2>, ramosAtividade, "ramosAtividade", kMembroLista)                                 \
    M(Lista<acao2>, acoes, "acoes", kMembroLista)                                                            \
    M(Lista<socio2>, socios, "socios", kMembroLista)                                                         \
    M(Lista<quadroAdministrativoEmpresa2>, quadrosAdministrativoEmpresa, "quadrosAdministrativoEmpresa",     \
      kMembroLista)                                                                                          \
    M(Registro<antecessora2>, antecessora, "antecessora", kMembroOpcional)                                   \
    M(Registro<capitalSocial2>, capitalSocial, "capitalSocial", kMembroOpcional)                             \
    M(Lista<historicoPagamento2>, historicosPagamento, "historicosPagamento", kMembroLista)                  \
    M(Lista<historicoConsulta2>, historicosConsulta, "historicosConsulta", kMembroLista)                     \
    M(Registro<relacionamentoMaisAntigoFornecedor2>, relacionamentoMaisAntigoFornecedor,                     \
      "relacionamentoMaisAntigoFornecedor", kMembroOpcional)                                                 \
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)                     \
    M(Lista<participacaoEmpresa2>, paricipacoesEmpresa, "paricipacoesEmpresa", kMembroLista)                 \
    M(Registro<agencia2>, agencia, "agencia", kMembroOpcional)                                               \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)                       \
    M(Registro<riskScoring2>, riskScoring, "riskScoring", kMembroOpcional)                                   \
    M(Lista<historicoPagamentoFaixa2>, historicosPagamentoFaixa, "historicosPagamentoFaixa", kMembroLista)
TAVIL_SPC_TIPO(RespostaConsultaSpcJuridicaPerfil2, "RespostaConsultaSpcJuridicaPerfil",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCJURIDICAPERFIL2)

// Same members, in the same order, as resumoRespostaSpcJuridicaPleno2.
TAVIL_SPC_TIPO(resumoRespostaSpcJuridicaSenior2, "resumoRespostaSpcJuridicaSenior",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTASPCJURIDICAPLENO2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCJURIDICASENIOR2(M)                                              \
    M(Registro<resumoRespostaSpcJuridicaSenior2>, resumoRespostaSpcJuridicaSenior,                           \
      "resumoRespostaSpcJuridicaSenior", kMembroOpcional)                                                    \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Lista<registroSPC2>, registrosSPC, "registrosSPC", kMembroLista)                                       \
    M(Registro<cep2>, cep, "cep", kMembroOpcional)                                                           \
    M(Lista<passagem2>, passagens, "passagens", kMembroLista)                                                \
    M(Lista<resumoPassagem2>, resumosPassagem, "resumosPassagem", kMembroLista)                              \
    M(Lista<alerta2>, alertas, "alertas", kMembroLista)                                                      \
    M(Lista<ccf2>, ccfs, "ccfs", kMembroLista)                                                               \
    M(Lista<registroCheque2>, registrosCheque, "registrosCheque", kMembroLista)                              \
    M(Lista<chequePre2>, chequesPre, "chequesPre", kMembroLista)                                             \
    M(Lista<protesto2>, protestos, "protestos", kMembroLista)                                                \
    M(Lista<contraOrdem2>, contraOrdens, "contraOrdens", kMembroLista)                                       \
    M(Registro<agencia2>, agencia, "agencia", kMembroOpcional)                                               \
    M(Lista<grafiaEmpresa2>, grafiasEmpresa, "grafiasEmpresa", kMembroLista)                                 \
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)                     \
    M(Lista<contumacia2>, contumacias, "contumacias", kMembroLista)                                          \
    M(Lista<rendaPresumida2>, rendasPresumida, "rendasPresumida", kMembroLista)                              \
    M(Lista<ramoAtividade2>, ramosAtividade, "ramosAtividade", kMembroLista)                                 \
    M(Lista<acao2>, acoes, "acoes", kMembroLista)                                                            \
    M(Lista<socio2>, socios, "socios", kMembroLista)                                                         \
    M(Lista<telefone2>, telefones, "telefones", kMembroLista)                                                \
    M(Lista<telefoneConsultado2>, telefonesConsultado, "telefonesConsultado", kMembroLista)                  \
    M(Lista<participacaoEmpresa2>, participacoesEmpresa, "participacoesEmpresa", kMembroLista)               \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)
TAVIL_SPC_TIPO(RespostaConsultaSpcJuridicaSenior2, "RespostaConsultaSpcJuridicaSenior",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTASPCJURIDICASENIOR2)

// Element classes: the same type under the name of its XML element.
using FiltroConsultaSpcSeniorPlusPJlWS = filtroConsultaSpcSeniorPlusPJlWS2;
using FiltroConsultaSpcJuridicaJuniorWS = filtroConsultaSpcJuridicaJuniorWS2;
using FiltroConsultaSpcJuridicaPerfilWS = filtroConsultaSpcJuridicaPerfilWS2;
using FiltroConsultaSintesePJWS = filtroConsultaSintesePJWS2;
using InsumoEscalonadoSpcJuridicaPlenoParticipacaoSocietaria =
    insumoEscalonadoSpcJuridicaPlenoParticipacaoSocietaria2;
using InsumoEscalonadoSpcJuridicaPlenoProtesto = insumoEscalonadoSpcJuridicaPlenoProtesto2;
using FiltroConsultaSpcJuridicaPlenoWS = filtroConsultaSpcJuridicaPlenoWS2;
using InsumoEscalonadoSpcJuridicaMasterProtesto = insumoEscalonadoSpcJuridicaMasterProtesto2;
using FiltroConsultaSpcJuridicaMasterWS = filtroConsultaSpcJuridicaMasterWS2;
using InsumoEscalonadoSpcSeniorPJAcao = insumoEscalonadoSpcSeniorPJAcao2;
using InsumoEscalonadoSpcSeniorPJParticipacao = insumoEscalonadoSpcSeniorPJParticipacao2;
using InsumoEscalonadoSpcSeniorPJScore = insumoEscalonadoSpcSeniorPJScore2;
using FiltroConsultaSpcSeniorPJWS = filtroConsultaSpcSeniorPJWS2;
using InsumoEscalonadoSpcJuridicaSeniorProtesto = insumoEscalonadoSpcJuridicaSeniorProtesto2;
using FiltroConsultaSpcJuridicaSeniorWS = filtroConsultaSpcJuridicaSeniorWS2;
using RespostaConsultaSintesePJ = RespostaConsultaSintesePJ2;
using ResumoRespostaSpcJuridicaPleno = resumoRespostaSpcJuridicaPleno2;
using RespostaConsultaSpcJuridicaPleno = RespostaConsultaSpcJuridicaPleno2;
using ResumoRespostaSpcJuridicaMaster = resumoRespostaSpcJuridicaMaster2;
using RespostaConsultaSpcJuridicaMaster = RespostaConsultaSpcJuridicaMaster2;
using ResumoRespostaSpcSeniorPlusPJ = resumoRespostaSpcSeniorPlusPJ2;
using RespostaConsultaSpcSeniorPlusPJ = RespostaConsultaSpcSeniorPlusPJ2;
using ResumoRespostaSpcSeniorPJ = resumoRespostaSpcSeniorPJ2;
using RespostaConsultaSpcSeniorPJ = RespostaConsultaSpcSeniorPJ2;
using ResumoRespostaSpcJuridicaJunior = resumoRespostaSpcJuridicaJunior2;
using RespostaConsultaSpcJuridicaJunior = RespostaConsultaSpcJuridicaJunior2;
using ResumoRespostaSpcJuridicaPerfil = resumoRespostaSpcJuridicaPerfil2;
using RespostaConsultaSpcJuridicaPerfil = RespostaConsultaSpcJuridicaPerfil2;
using ResumoRespostaSpcJuridicaSenior = resumoRespostaSpcJuridicaSenior2;
using RespostaConsultaSpcJuridicaSenior = RespostaConsultaSpcJuridicaSenior2;

} // namespace tavil::shared::spc
