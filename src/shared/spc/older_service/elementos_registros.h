#pragma once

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
