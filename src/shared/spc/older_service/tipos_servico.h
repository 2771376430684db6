#pragma once

#include "shared/spc/older_service/falha_servico.h"
#include "shared/spc/older_service/tipos_confirmacao.h"
#include "shared/spc/older_service/tipos_empresa.h"
#include "shared/spc/older_service/tipos_mix_master_senior_top.h"
#include "shared/spc/older_service/tipos_nacional.h"
#include "shared/spc/older_service/tipos_plus.h"
#include "shared/spc/older_service/tipos_veiculo.h"
#include "shared/spc/spc_registros.h"

// The element classes of the answer records: the same type under the name of its XML element.
namespace tavil::shared::spc {

using Consumidor = consumidor2;
using ConsumidorEndereco = consumidorEndereco2;
using ConsumidorContato = consumidorContato2;
using RegistroSPC = registroSPC2;
using Associado = associado2;
using alerta = alerta2;
using DadosBancarios = documento;
using ChequeAlerta = chequeAlerta2;
using RegistroCheque = registroCheque2;
using ChequePre = chequePre2;
using Protesto = protesto2;
using ccf = ccf2;
using Acao = acao2;
using ParticipacaoEmpresa = participacaoEmpresa2;
using Socio = socio2;
using Score = score2;
using RiskScoring = riskScoring2;
using MensagemScoring = mensagemScoring2;
using RelacionamentoCPF = relacionamentoCPF2;
using ConsumidorCiasc = consumidorCiasc2;
using endereco = endereco2;
using CEP = cep2;
using telefone = telefone2;
using TelefoneConsultado = telefoneConsultado2;
using BoletimOcorrencia = boletimOcorrencia2;
using agencia = agencia2;
using contraOrdem = contraOrdem2;
using contraOrdemDocumentoDiferente = contraOrdemDocumentoDiferente2;
using Contumacia = contumacia2;
using CapitalSocial = capitalSocial2;
using QuadroAdministrativoEmpresa = quadroAdministrativoEmpresa2;
using Antecessora = antecessora2;
using GrafiaEmpresa = grafiaEmpresa2;
using RamoAtividade = ramoAtividade2;
using RendaPresumida = rendaPresumida2;
using RelacionamentoMaisAntigoFornecedor = relacionamentoMaisAntigoFornecedor2;
using HistoricoPagamento = historicoPagamento2;
using HistoricoPagamentoFaixa = historicoPagamentoFaixa2;
using HistoricoConsulta = historicoConsulta2;
using Passagem = passagem2;
using ResumoPassagem = resumoPassagem2;
using ExcessoPassagem = excessoPassagem2;
using PassagemAConfirmar = passagemAConfirmar2;
using ConfirmacaoVenda = confirmacaoVenda2;
using ConfirmacaoPassagemAConfirmar = ConfirmacaoPassagemAConfirmar2;

} // namespace tavil::shared::spc

// Every type of the older query service: the complex types with their element classes, the fault and
// the 41 list types (lists of records own them; items travel without a wrapping element).
namespace tavil::shared::spc {

using Array_Of_mensagemScoring = Lista<mensagemScoring2>;
using Array_Of_chequePre = Lista<chequePre2>;
using Array_Of_contraOrdemDocumentoDiferente = Lista<contraOrdemDocumentoDiferente2>;
using Array_Of_registroCheque = Lista<registroCheque2>;
using Array_Of_garantiaProcedenciaVeiculo = Lista<garantiaProcedenciaVeiculo2>;
using Array_Of_informacaoFraudeVeiculo = Lista<informacaoFraudeVeiculo2>;
using Array_Of_historicoRouboFurtoVeiculo = Lista<historicoRouboFurtoVeiculo2>;
using Array_Of_ConfirmacaoPassagemAConfirmar = Lista<ConfirmacaoPassagemAConfirmar2>;
using Array_Of_restricaoVeiculo = Lista<restricaoVeiculo2>;
using Array_Of_decodificadorChassi = Lista<decodificadorChassi2>;
using Array_Of_acao = Lista<acao2>;
using Array_Of_quadroAdministrativoEmpresa = Lista<quadroAdministrativoEmpresa2>;
using Array_Of_telefoneConsultado = Lista<telefoneConsultado2>;
using Array_Of_socio = Lista<socio2>;
using Array_Of_contumacia = Lista<contumacia2>;
using Array_Of_rendaPresumida = Lista<rendaPresumida2>;
using Array_Of_grafiaEmpresa = Lista<grafiaEmpresa2>;
using Array_Of_ramoAtividade = Lista<ramoAtividade2>;
using Array_Of_historicoPagamentoFaixa = Lista<historicoPagamentoFaixa2>;
using Array_Of_participacaoEmpresa = Lista<participacaoEmpresa2>;
using Array_Of_passagemAConfirmar = Lista<passagemAConfirmar2>;
using Array_Of_contraOrdem = Lista<contraOrdem2>;
using Array_Of_historicoPagamento = Lista<historicoPagamento2>;
using Array_Of_protesto = Lista<protesto2>;
using Array_Of_historicoConsulta = Lista<historicoConsulta2>;
using Array_Of_historicoConsultaVeiculo = Lista<historicoConsultaVeiculo2>;
using Array_Of_cotacaoVeiculo = Lista<cotacaoVeiculo2>;
using Array_Of_recallVeiculo = Lista<recallVeiculo2>;
using Array_Of_inspecaoVeicular = Lista<inspecaoVeicular2>;
using Array_Of_ccf = Lista<ccf2>;
using Array_Of_resumoPassagem = Lista<resumoPassagem2>;
using Array_Of_alerta = Lista<alerta2>;
using Array_Of_chequeAlerta = Lista<chequeAlerta2>;
using Array_Of_documento = Lista<documento>;
using Array_Of_telefone = Lista<telefone2>;
using Array_Of_boletimOcorrencia = Lista<boletimOcorrencia2>;
using Array_Of_passagem = Lista<passagem2>;
using Array_Of_relacionamentoCPF = Lista<relacionamentoCPF2>;
using Array_Of_registroSPC = Lista<registroSPC2>;
using Array_Of_string = ListaTexto;
using ConfirmacaoVendaConsulta = Lista<confirmacaoVenda2>;

} // namespace tavil::shared::spc

// X(Type) for each of the 218 complex types, the answer records first.
#define TAVIL_SPC_TIPOS_COMPLEXOS(X)                                                                         \
    X(consumidor2)                                                                                           \
    X(consumidorEndereco2)                                                                                   \
    X(consumidorContato2)                                                                                    \
    X(registroSPC2)                                                                                          \
    X(associado2)                                                                                            \
    X(alerta2)                                                                                               \
    X(documento)                                                                                             \
    X(chequeAlerta2)                                                                                         \
    X(registroCheque2)                                                                                       \
    X(chequePre2)                                                                                            \
    X(protesto2)                                                                                             \
    X(ccf2)                                                                                                  \
    X(acao2)                                                                                                 \
    X(participacaoEmpresa2)                                                                                  \
    X(socio2)                                                                                                \
    X(score2)                                                                                                \
    X(riskScoring2)                                                                                          \
    X(mensagemScoring2)                                                                                      \
    X(relacionamentoCPF2)                                                                                    \
    X(consumidorCiasc2)                                                                                      \
    X(endereco2)                                                                                             \
    X(cep2)                                                                                                  \
    X(telefone2)                                                                                             \
    X(telefoneConsultado2)                                                                                   \
    X(boletimOcorrencia2)                                                                                    \
    X(agencia2)                                                                                              \
    X(contraOrdem2)                                                                                          \
    X(contraOrdemDocumentoDiferente2)                                                                        \
    X(contumacia2)                                                                                           \
    X(capitalSocial2)                                                                                        \
    X(quadroAdministrativoEmpresa2)                                                                          \
    X(antecessora2)                                                                                          \
    X(grafiaEmpresa2)                                                                                        \
    X(ramoAtividade2)                                                                                        \
    X(rendaPresumida2)                                                                                       \
    X(relacionamentoMaisAntigoFornecedor2)                                                                   \
    X(historicoPagamento2)                                                                                   \
    X(historicoPagamentoFaixa2)                                                                              \
    X(historicoConsulta2)                                                                                    \
    X(passagem2)                                                                                             \
    X(resumoPassagem2)                                                                                       \
    X(excessoPassagem2)                                                                                      \
    X(passagemAConfirmar2)                                                                                   \
    X(confirmacaoVenda2)                                                                                     \
    X(ConfirmacaoPassagemAConfirmar2)                                                                        \
    X(ConsultaSpcScWSFault2)                                                                                 \
    X(filtroConsultaSpcNacionalWS)                                                                           \
    X(filtroConsultaSpcNacionalSPCWS2)                                                                       \
    X(filtroConsultaSpcEstadualWS)                                                                           \
    X(filtroConsultaSpcNacionalRFOnlineWS)                                                                   \
    X(filtroConsultaSpcNacionalCCFWS2)                                                                       \
    X(filtroConsultaSPCNacionalPefinParcialWS2)                                                              \
    X(filtroConsultaSpcNacionalPefinChequeCCFParcialWS2)                                                     \
    X(filtroConsultaSoPefinWS2)                                                                              \
    X(filtroConsultaSpcMasterPefinWS2)                                                                       \
    X(filtroConsultaSpcMixPefinWS2)                                                                          \
    X(filtroConsultaCCFWS2)                                                                                  \
    X(filtroConsultaSoProtestoPFPJWS2)                                                                       \
    X(filtroConsultaScorePuroWS2)                                                                            \
    X(RespostaConsultaScorePuro2)                                                                            \
    X(resumoRespostaSPCNacional2)                                                                            \
    X(RespostaConsultaSpcNacional2)                                                                          \
    X(resumoRespostaSPCEstadual2)                                                                            \
    X(RespostaConsultaSpcEstadual2)                                                                          \
    X(resumoRespostaSPCNacionalRFOnline2)                                                                    \
    X(RespostaConsultaSpcNacionalRFOnline2)                                                                  \
    X(resumoRespostaSPCNacionalCCF2)                                                                         \
    X(RespostaConsultaSpcNacionalCCF2)                                                                       \
    X(resumoRespostaSPCNacionalPefinParcial2)                                                                \
    X(RespostaConsultaSpcNacionalPefinParcial2)                                                              \
    X(resumoRespostaSPCNacionalPefinChequeCCFParcial2)                                                       \
    X(RespostaConsultaSpcNacionalPefinChequeCCFParcial2)                                                     \
    X(resumoRespostaSoPefin2)                                                                                \
    X(RespostaConsultaSoPefin2)                                                                              \
    X(resumoRespostaSPCMasterPefin2)                                                                         \
    X(RespostaConsultaSpcMasterPefin2)                                                                       \
    X(resumoRespostaSpcMixPefin2)                                                                            \
    X(RespostaConsultaSpcMixPefin2)                                                                          \
    X(resumoRespostaCCF2)                                                                                    \
    X(RespostaConsultaCCF2)                                                                                  \
    X(resumoRespostaSoProtestoPFPJ2)                                                                         \
    X(RespostaConsultaSoProtestoPFPJ2)                                                                       \
    X(filtroConsultaSpcPlusMasterSPCWS2)                                                                     \
    X(filtroConsultaSpcPlusMasterWS)                                                                         \
    X(filtroConsultaPerfilSpcPlusMasterWS2)                                                                  \
    X(filtroConsultaSpcPlusJuniorCCFWS2)                                                                     \
    X(filtroConsultaSpcPlusJuniorChequeNacionalWS2)                                                          \
    X(filtroConsultaSpcPlusMaisWS2)                                                                          \
    X(insumoEscalonadoSpcPlusMasterProtesto2)                                                                \
    X(insumoEscalonadoSpcPlusMasterScore2)                                                                   \
    X(filtroConsultaSpcPlusMasterProtestoSCWS2)                                                              \
    X(insumoEscalonadoSpcPlusMasterProtestoSCPerfilProtesto2)                                                \
    X(insumoEscalonadoSpcPlusMasterProtestoSCPerfilParticiapacaoEmpresa2)                                    \
    X(filtroConsultaSpcPlusMasterProtestoSCPerfilWS)                                                         \
    X(insumoEscalonadoSpcPlusMasterNacionalProtesto2)                                                        \
    X(insumoEscalonadoSpcPlusMasterNacionalScore2)                                                           \
    X(filtroConsultaSpcPlusMasterProtestoNacionalWS2)                                                        \
    X(resumoRespostaSPCPlusMaster2)                                                                          \
    X(RespostaConsultaSpcPlusMaster2)                                                                        \
    X(RespostaConsultaPerfilSpcPlusMaster2)                                                                  \
    X(resumoRespostaSPCPlusMasterProtestoSC2)                                                                \
    X(RespostaConsultaSpcPlusMasterProtestoSC2)                                                              \
    X(resumoRespostaSpcPlusMasterProtestoSCPerfil2)                                                          \
    X(RespostaConsultaSpcPlusMasterProtestoSCPerfil2)                                                        \
    X(resumoRespostaSPCPlusMasterProtestoNacional2)                                                          \
    X(RespostaConsultaSpcPlusMasterProtestoNacional2)                                                        \
    X(resumoRespostaSPCPlusJuniorCCF2)                                                                       \
    X(RespostaConsultaSpcPlusJuniorCCF2)                                                                     \
    X(resumoRespostaSPCPlusJuniorChequeNacional2)                                                            \
    X(RespostaConsultaSpcPlusJuniorChequeNacional2)                                                          \
    X(resumoRespostaSpcPlusMais2)                                                                            \
    X(RespostaConsultaSpcPlusMais2)                                                                          \
    X(filtroConsultaSpcSeniorWS2)                                                                            \
    X(filtroConsultaSpcSeniorPlusPFPJWS2)                                                                    \
    X(filtroConsultaSpcMasterWS2)                                                                            \
    X(filtroConsultaSpcMixWS2)                                                                               \
    X(filtroConsultaSpcMixPerfilWS2)                                                                         \
    X(filtroConsultaSpcMixTopPFPJWS2)                                                                        \
    X(filtroConsultaSpcTopFisicaWS2)                                                                         \
    X(insumoEscalonadoSpcSeniorPlusParticipacaoSocietaria2)                                                  \
    X(insumoEscalonadoSpcSeniorPlusProtesto2)                                                                \
    X(filtroConsultaSpcSeniorPlusWS2)                                                                        \
    X(insumoEscalonadoSpcMixMaisProtesto2)                                                                   \
    X(filtroConsultaSpcMixMaisWS2)                                                                           \
    X(resumoRespostaSPCSenior2)                                                                              \
    X(RespostaConsultaSpcSenior2)                                                                            \
    X(resumoRespostaSPCSeniorPlus2)                                                                          \
    X(RespostaConsultaSpcSeniorPlus2)                                                                        \
    X(resumoRespostaSPCSeniorPlusPFPJ2)                                                                      \
    X(RespostaConsultaSpcSeniorPlusPFPJ2)                                                                    \
    X(resumoRespostaSPCMaster2)                                                                              \
    X(RespostaConsultaSpcMaster2)                                                                            \
    X(resumoRespostaSpcMix2)                                                                                 \
    X(RespostaConsultaSpcMix2)                                                                               \
    X(resumoRespostaSPCMixMais)                                                                              \
    X(RespostaConsultaSpcMixMais2)                                                                           \
    X(resumoRespostaSpcMixPerfil2)                                                                           \
    X(RespostaConsultaSpcMixPerfil2)                                                                         \
    X(resumoRespostaSpcMixTopPFPJ)                                                                           \
    X(RespostaConsultaSpcMixTopPFPJ2)                                                                        \
    X(resumoRespostaSpcTopFisica2)                                                                           \
    X(RespostaConsultaSpcTopFisica2)                                                                         \
    X(filtroConsultaSpcSeniorPlusPJlWS2)                                                                     \
    X(filtroConsultaSpcJuridicaJuniorWS2)                                                                    \
    X(filtroConsultaSpcJuridicaPerfilWS2)                                                                    \
    X(filtroConsultaSintesePJWS2)                                                                            \
    X(insumoEscalonadoSpcJuridicaPlenoParticipacaoSocietaria2)                                               \
    X(insumoEscalonadoSpcJuridicaPlenoProtesto2)                                                             \
    X(filtroConsultaSpcJuridicaPlenoWS2)                                                                     \
    X(insumoEscalonadoSpcJuridicaMasterProtesto2)                                                            \
    X(filtroConsultaSpcJuridicaMasterWS2)                                                                    \
    X(insumoEscalonadoSpcSeniorPJAcao2)                                                                      \
    X(insumoEscalonadoSpcSeniorPJParticipacao2)                                                              \
    X(insumoEscalonadoSpcSeniorPJScore2)                                                                     \
    X(filtroConsultaSpcSeniorPJWS2)                                                                          \
    X(insumoEscalonadoSpcJuridicaSeniorProtesto2)                                                            \
    X(filtroConsultaSpcJuridicaSeniorWS2)                                                                    \
    X(RespostaConsultaSintesePJ2)                                                                            \
    X(resumoRespostaSpcJuridicaPleno2)                                                                       \
    X(RespostaConsultaSpcJuridicaPleno2)                                                                     \
    X(resumoRespostaSpcJuridicaMaster2)                                                                      \
    X(RespostaConsultaSpcJuridicaMaster2)                                                                    \
    X(resumoRespostaSpcSeniorPlusPJ2)                                                                        \
    X(RespostaConsultaSpcSeniorPlusPJ2)                                                                      \
    X(resumoRespostaSpcSeniorPJ2)                                                                            \
    X(RespostaConsultaSpcSeniorPJ2)                                                                          \
    X(resumoRespostaSpcJuridicaJunior2)                                                                      \
    X(RespostaConsultaSpcJuridicaJunior2)                                                                    \
    X(resumoRespostaSpcJuridicaPerfil2)                                                                      \
    X(RespostaConsultaSpcJuridicaPerfil2)                                                                    \
    X(resumoRespostaSpcJuridicaSenior2)                                                                      \
    X(RespostaConsultaSpcJuridicaSenior2)                                                                    \
    X(binNacional2)                                                                                          \
    X(agregadoVeiculo2)                                                                                      \
    X(decodificadorChassi2)                                                                                  \
    X(licenciamentoVeiculo2)                                                                                 \
    X(gravacaoVeiculo2)                                                                                      \
    X(duplicidadeMotor2)                                                                                     \
    X(importacaoVeiculo2)                                                                                    \
    X(faturamentoVeiculo2)                                                                                   \
    X(garantiaProcedenciaVeiculo2)                                                                           \
    X(historicoRouboFurtoVeiculo2)                                                                           \
    X(informacaoFraudeVeiculo2)                                                                              \
    X(perdaTotalVeiculo2)                                                                                    \
    X(informacaoAcidenteVeiculo2)                                                                            \
    X(informacaoLeilaoVeiculo2)                                                                              \
    X(informacaoQuilometragemVeiculo2)                                                                       \
    X(inspecaoVeicular2)                                                                                     \
    X(recallVeiculo2)                                                                                        \
    X(historicoConsultaVeiculo2)                                                                             \
    X(informacaoDebitoVeiculo2)                                                                              \
    X(restricaoVeiculo2)                                                                                     \
    X(informacaoFinanciamentoVeiculo2)                                                                       \
    X(cotacaoVeiculo2)                                                                                       \
    X(associadoWS2)                                                                                          \
    X(filtroConsultaConfirmeTelefoneWS2)                                                                     \
    X(filtroConsultaConfirmeRGSCWS2)                                                                         \
    X(insumoEscalonadoConfirmaCadastroRendaEnderecoEmprego2)                                                 \
    X(insumoEscalonadoConfirmaCadastroEnderecoTelefone2)                                                     \
    X(insumoEscalonadoConfirmaCadastroMapaEnderecoHistorico2)                                                \
    X(filtroConsultaConfirmeCadastroWS2)                                                                     \
    X(filtroConsultaChequeNacionalWS2)                                                                       \
    X(filtroConsultaDeclaracaoAutomotivaWS2)                                                                 \
    X(filtroConsultaCheckautoSeniorWS2)                                                                      \
    X(resumoRespostaConfirmeTelefone2)                                                                       \
    X(resumoRespostaConfirmeRGSC2)                                                                           \
    X(resumoRespostaConfirmeCadastro2)                                                                       \
    X(resumoRespostaChequeNacional2)                                                                         \
    X(resumoRespostaDeclaracaoAutomotiva2)                                                                   \
    X(resumoRespostaCheckautoSenior2)                                                                        \
    X(RespostaListagemPassagemAConfirmar2)                                                                   \
    X(RespostaConfirmacaoPassagemAConfirmar2)                                                                \
    X(RespostaConsultaConfirmeTelefone2)                                                                     \
    X(RespostaConsultaConfirmeRGSC2)                                                                         \
    X(RespostaConsultaConfirmeCadastro2)                                                                     \
    X(RespostaConsultaChequeNacional2)                                                                       \
    X(RespostaConsultaDeclaracaoAutomotiva2)                                                                 \
    X(RespostaConsultaCheckautoSenior2)
