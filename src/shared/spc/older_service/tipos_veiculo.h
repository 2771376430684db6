#pragma once

#include "shared/spc/spc_registros.h"

// The older query service's types for the vehicle records.
// Each is declared once (struct and member table); its element classes are aliases under the element's name.
namespace tavil::shared::spc {

#define TAVIL_SPC_MEMBROS_BINNACIONAL2(M)                                                                    \
    M(Inteiro, renavam, "renavam", kMembroOpcional)                                                          \
    M(Texto, chassi, "chassi", kMembroOpcional)                                                              \
    M(Texto, placa, "placa", kMembroOpcional)                                                                \
    M(Texto, combustivel, "combustivel", kMembroOpcional)                                                    \
    M(Texto, marcaModelo, "marcaModelo", kMembroOpcional)                                                    \
    M(Texto, cor, "cor", kMembroOpcional)                                                                    \
    M(Inteiro, anoFabricacao, "anoFabricacao", kMembroOpcional)                                              \
    M(Texto, anoModelo, "anoModelo", kMembroOpcional)                                                        \
    M(Texto, tempoCirculacao, "tempoCirculacao", kMembroOpcional)                                            \
    M(Texto, remarcacaoChassi, "remarcacaoChassi", kMembroOpcional)                                          \
    M(Texto, numeroMotor, "numeroMotor", kMembroOpcional)                                                    \
    M(Texto, caixaCambio, "caixaCambio", kMembroOpcional)                                                    \
    M(Texto, procedenciaVeiculo, "procedenciaVeiculo", kMembroOpcional)                                      \
    M(Texto, situacaoVeiculo, "situacaoVeiculo", kMembroOpcional)                                            \
    M(Texto, ocorrencia, "ocorrencia", kMembroOpcional)                                                      \
    M(Texto, especie, "especie", kMembroOpcional)                                                            \
    M(Texto, lotacao, "lotacao", kMembroOpcional)                                                            \
    M(Texto, ufPlaca, "ufPlaca", kMembroOpcional)                                                            \
    M(Texto, categoria, "categoria", kMembroOpcional)                                                        \
    M(Texto, municipio, "municipio", kMembroOpcional)                                                        \
    M(Inteiro, cilindrada, "cilindrada", kMembroOpcional)                                                    \
    M(Texto, capacidadeMaximaTracao, "capacidadeMaximaTracao", kMembroOpcional)                              \
    M(Texto, pesoBrutoTotal, "pesoBrutoTotal", kMembroOpcional)                                              \
    M(Texto, capacidadeCarga, "capacidadeCarga", kMembroOpcional)                                            \
    M(Texto, numeroCarroceria, "numeroCarroceria", kMembroOpcional)                                          \
    M(Texto, tipoCarroceria, "tipoCarroceria", kMembroOpcional)                                              \
    M(Texto, numeroEixos, "numeroEixos", kMembroOpcional)                                                    \
    M(Texto, numeroEixosAux, "numeroEixosAux", kMembroOpcional)                                              \
    M(Texto, numeroEixosTraseiro, "numeroEixosTraseiro", kMembroOpcional)                                    \
    M(DataHora, ultimaAtualizacao, "ultimaAtualizacao", kMembroOpcional)                                     \
    M(Texto, tipoMontagem, "tipoMontagem", kMembroOpcional)                                                  \
    M(Texto, potencia, "potencia", kMembroOpcional)
TAVIL_SPC_TIPO(binNacional2, "binNacional", TAVIL_SPC_MEMBROS_BINNACIONAL2)

#define TAVIL_SPC_MEMBROS_AGREGADOVEICULO2(M)                                                                \
    M(Texto, placa, "placa", kMembroOpcional)                                                                \
    M(Texto, renavam, "renavam", kMembroOpcional)                                                            \
    M(Texto, numeroMotor, "numeroMotor", kMembroOpcional)                                                    \
    M(Texto, chassi, "chassi", kMembroOpcional)                                                              \
    M(Texto, uf, "uf", kMembroOpcional)
TAVIL_SPC_TIPO(agregadoVeiculo2, "agregadoVeiculo", TAVIL_SPC_MEMBROS_AGREGADOVEICULO2)

#define TAVIL_SPC_MEMBROS_DECODIFICADORCHASSI2(M)                                                            \
    M(Texto, rotulo, "rotulo", kMembroOpcional)                                                              \
    M(Texto, descricao, "descricao", kMembroOpcional)
TAVIL_SPC_TIPO(decodificadorChassi2, "decodificadorChassi", TAVIL_SPC_MEMBROS_DECODIFICADORCHASSI2)

#define TAVIL_SPC_MEMBROS_LICENCIAMENTOVEICULO2(M)                                                           \
    M(Texto, mes, "mes", kMembroOpcional)                                                                    \
    M(Texto, uf, "uf", kMembroOpcional)                                                                      \
    M(Texto, finalPlaca, "finalPlaca", kMembroOpcional)
TAVIL_SPC_TIPO(licenciamentoVeiculo2, "licenciamentoVeiculo", TAVIL_SPC_MEMBROS_LICENCIAMENTOVEICULO2)

#define TAVIL_SPC_MEMBROS_GRAVACAOVEICULO2(M) M(Texto, gravacao, "gravacao", kMembroOpcional)
TAVIL_SPC_TIPO(gravacaoVeiculo2, "gravacaoVeiculo", TAVIL_SPC_MEMBROS_GRAVACAOVEICULO2)

#define TAVIL_SPC_MEMBROS_DUPLICIDADEMOTOR2(M) M(Texto, duplicidade, "duplicidade", kMembroOpcional)
TAVIL_SPC_TIPO(duplicidadeMotor2, "duplicidadeMotor", TAVIL_SPC_MEMBROS_DUPLICIDADEMOTOR2)

#define TAVIL_SPC_MEMBROS_IMPORTACAOVEICULO2(M)                                                              \
    M(Texto, operacao, "operacao", kMembroOpcional)                                                          \
    M(Texto, numeroProcesso, "numeroProcesso", kMembroOpcional)                                              \
    M(Texto, cpfCnpj, "cpfCnpj", kMembroOpcional)                                                            \
    M(Texto, tipoDocumentoImportador, "tipoDocumentoImportador", kMembroOpcional)                            \
    M(Texto, numeroReda, "numeroReda", kMembroOpcional)                                                      \
    M(Inteiro, numeroDI, "numeroDI", kMembroOpcional)                                                        \
    M(Texto, codigoOrgaoSRF, "codigoOrgaoSRF", kMembroOpcional)                                              \
    M(DataHora, dataRegistroDI, "dataRegistroDI", kMembroOpcional)
TAVIL_SPC_TIPO(importacaoVeiculo2, "importacaoVeiculo", TAVIL_SPC_MEMBROS_IMPORTACAOVEICULO2)

#define TAVIL_SPC_MEMBROS_FATURAMENTOVEICULO2(M)                                                             \
    M(Texto, nomeFaturado, "nomeFaturado", kMembroOpcional)                                                  \
    M(Texto, cpfCnpj, "cpfCnpj", kMembroOpcional)                                                            \
    M(Texto, endereco, "endereco", kMembroOpcional)                                                          \
    M(DataHora, ultimaAlteracaoCrlv, "ultimaAlteracaoCrlv", kMembroOpcional)                                 \
    M(Texto, ufFaturamento, "ufFaturamento", kMembroOpcional)                                                \
    M(Texto, tipoDocumentoFaturado, "tipoDocumentoFaturado", kMembroOpcional)                                \
    M(DataHora, dataLimiteResricaoTributaria, "dataLimiteResricaoTributaria", kMembroOpcional)
TAVIL_SPC_TIPO(faturamentoVeiculo2, "faturamentoVeiculo", TAVIL_SPC_MEMBROS_FATURAMENTOVEICULO2)

#define TAVIL_SPC_MEMBROS_GARANTIAPROCEDENCIAVEICULO2(M)                                                     \
    M(Texto, empresa, "empresa", kMembroOpcional)                                                            \
    M(DataHora, dataVencimento, "dataVencimento", kMembroOpcional)                                           \
    M(DataHora, dataCertificado, "dataCertificado", kMembroOpcional)
TAVIL_SPC_TIPO(garantiaProcedenciaVeiculo2, "garantiaProcedenciaVeiculo",
               TAVIL_SPC_MEMBROS_GARANTIAPROCEDENCIAVEICULO2)

#define TAVIL_SPC_MEMBROS_HISTORICOROUBOFURTOVEICULO2(M) M(Texto, mensagem, "mensagem", kMembroOpcional)
TAVIL_SPC_TIPO(historicoRouboFurtoVeiculo2, "historicoRouboFurtoVeiculo",
               TAVIL_SPC_MEMBROS_HISTORICOROUBOFURTOVEICULO2)

#define TAVIL_SPC_MEMBROS_INFORMACAOFRAUDEVEICULO2(M)                                                        \
    M(DataHora, dataOcorrencia, "dataOcorrencia", kMembroOpcional)                                           \
    M(Texto, local_, "local", kMembroOpcional)                                                               \
    M(Texto, UF, "UF", kMembroOpcional)                                                                      \
    M(Inteiro, BO, "BO", kMembroOpcional)
TAVIL_SPC_TIPO(informacaoFraudeVeiculo2, "informacaoFraudeVeiculo",
               TAVIL_SPC_MEMBROS_INFORMACAOFRAUDEVEICULO2)

#define TAVIL_SPC_MEMBROS_PERDATOTALVEICULO2(M)                                                              \
    M(Texto, placa, "placa", kMembroOpcional)                                                                \
    M(Texto, perdaTotal, "perdaTotal", kMembroOpcional)                                                      \
    M(Texto, mensagem, "mensagem", kMembroOpcional)                                                          \
    M(DataHora, data, "data", kMembroOpcional)
TAVIL_SPC_TIPO(perdaTotalVeiculo2, "perdaTotalVeiculo", TAVIL_SPC_MEMBROS_PERDATOTALVEICULO2)

#define TAVIL_SPC_MEMBROS_INFORMACAOACIDENTEVEICULO2(M)                                                      \
    M(DataHora, dataConsulta, "dataConsulta", kMembroOpcional)                                               \
    M(Texto, descricao, "descricao", kMembroOpcional)                                                        \
    M(Texto, outros, "outros", kMembroOpcional)
TAVIL_SPC_TIPO(informacaoAcidenteVeiculo2, "informacaoAcidenteVeiculo",
               TAVIL_SPC_MEMBROS_INFORMACAOACIDENTEVEICULO2)

#define TAVIL_SPC_MEMBROS_INFORMACAOLEILAOVEICULO2(M) M(Texto, leilao, "leilao", kMembroOpcional)
TAVIL_SPC_TIPO(informacaoLeilaoVeiculo2, "informacaoLeilaoVeiculo",
               TAVIL_SPC_MEMBROS_INFORMACAOLEILAOVEICULO2)

#define TAVIL_SPC_MEMBROS_INFORMACAOQUILOMETRAGEMVEICULO2(M)                                                 \
    M(Texto, descricaoRetorno, "descricaoRetorno", kMembroOpcional)                                          \
    M(DataHora, dataDivergencia, "dataDivergencia", kMembroOpcional)                                         \
    M(DataHora, dataKm, "dataKm", kMembroOpcional)                                                           \
    M(Texto, municipio, "municipio", kMembroOpcional)                                                        \
    M(Inteiro, qtdeKm, "qtdeKm", kMembroOpcional)
TAVIL_SPC_TIPO(informacaoQuilometragemVeiculo2, "informacaoQuilometragemVeiculo",
               TAVIL_SPC_MEMBROS_INFORMACAOQUILOMETRAGEMVEICULO2)

#define TAVIL_SPC_MEMBROS_INSPECAOVEICULAR2(M)                                                               \
    M(Texto, inspecaoRealizada, "inspecaoRealizada", kMembroOpcional)                                        \
    M(DataHora, dataInspecao, "dataInspecao", kMembroOpcional)                                               \
    M(DataHora, dataEmissao, "dataEmissao", kMembroOpcional)                                                 \
    M(Texto, empresa, "empresa", kMembroOpcional)                                                            \
    M(Texto, cidade, "cidade", kMembroOpcional)                                                              \
    M(Texto, uf, "uf", kMembroOpcional)                                                                      \
    M(Texto, status, "status", kMembroOpcional)                                                              \
    M(Texto, solicitante, "solicitante", kMembroOpcional)
TAVIL_SPC_TIPO(inspecaoVeicular2, "inspecaoVeicular", TAVIL_SPC_MEMBROS_INSPECAOVEICULAR2)

#define TAVIL_SPC_MEMBROS_RECALLVEICULO2(M)                                                                  \
    M(Texto, fabricante, "fabricante", kMembroOpcional)                                                      \
    M(Texto, modelo, "modelo", kMembroOpcional)                                                              \
    M(Inteiro, fabricacaoInicial, "fabricacaoInicial", kMembroOpcional)                                      \
    M(Inteiro, fabricacaoFinal, "fabricacaoFinal", kMembroOpcional)                                          \
    M(Inteiro, convocacaoInicial, "convocacaoInicial", kMembroOpcional)                                      \
    M(Inteiro, convocaoFinal, "convocaoFinal", kMembroOpcional)                                              \
    M(Texto, origemInformacao, "origemInformacao", kMembroOpcional)                                          \
    M(Texto, dataPublicacao, "dataPublicacao", kMembroOpcional)                                              \
    M(Texto, telefone, "telefone", kMembroOpcional)                                                          \
    M(Texto, motivo, "motivo", kMembroOpcional)
TAVIL_SPC_TIPO(recallVeiculo2, "recallVeiculo", TAVIL_SPC_MEMBROS_RECALLVEICULO2)

#define TAVIL_SPC_MEMBROS_HISTORICOCONSULTAVEICULO2(M) M(DataHora, dataHora, "dataHora", kMembroOpcional)
TAVIL_SPC_TIPO(historicoConsultaVeiculo2, "historicoConsultaVeiculo",
               TAVIL_SPC_MEMBROS_HISTORICOCONSULTAVEICULO2)

#define TAVIL_SPC_MEMBROS_INFORMACAODEBITOVEICULO2(M)                                                        \
    M(Texto, licenciamento, "licenciamento", kMembroOpcional)                                                \
    M(Texto, multa, "multa", kMembroOpcional)                                                                \
    M(Texto, dpvat, "dpvat", kMembroOpcional)                                                                \
    M(Texto, ipva, "ipva", kMembroOpcional)                                                                  \
    M(Texto, valorMultas, "valorMultas", kMembroOpcional)                                                    \
    M(Texto, valorIpva, "valorIpva", kMembroOpcional)                                                        \
    M(Texto, valorLicenciamento, "valorLicenciamento", kMembroOpcional)                                      \
    M(Texto, valorDpvat, "valorDpvat", kMembroOpcional)                                                      \
    M(Texto, valorMunicipais, "valorMunicipais", kMembroOpcional)
TAVIL_SPC_TIPO(informacaoDebitoVeiculo2, "informacaoDebitoVeiculo",
               TAVIL_SPC_MEMBROS_INFORMACAODEBITOVEICULO2)

#define TAVIL_SPC_MEMBROS_RESTRICAOVEICULO2(M) M(Texto, restricao, "restricao", kMembroOpcional)
TAVIL_SPC_TIPO(restricaoVeiculo2, "restricaoVeiculo", TAVIL_SPC_MEMBROS_RESTRICAOVEICULO2)

#define TAVIL_SPC_MEMBROS_INFORMACAOFINANCIAMENTOVEICULO2(M)                                                 \
    M(Texto, nomeFinanceira, "nomeFinanceira", kMembroOpcional)                                              \
    M(DataHora, dataInclusaoIntencaoTrocaFinanc, "dataInclusaoIntencaoTrocaFinanc", kMembroOpcional)         \
    M(Texto, restricao, "restricao", kMembroOpcional)                                                        \
    M(Texto, cpfCnpj, "cpfCnpj", kMembroOpcional)                                                            \
    M(Texto, nomeFinanciado, "nomeFinanciado", kMembroOpcional)
TAVIL_SPC_TIPO(informacaoFinanciamentoVeiculo2, "informacaoFinanciamentoVeiculo",
               TAVIL_SPC_MEMBROS_INFORMACAOFINANCIAMENTOVEICULO2)

#define TAVIL_SPC_MEMBROS_COTACAOVEICULO2(M)                                                                 \
    M(Texto, codigo, "codigo", kMembroOpcional)                                                              \
    M(Inteiro, ano, "ano", kMembroOpcional)                                                                  \
    M(Texto, combustivel, "combustivel", kMembroOpcional)                                                    \
    M(Texto, valor, "valor", kMembroOpcional)                                                                \
    M(Texto, fabricante, "fabricante", kMembroOpcional)                                                      \
    M(Texto, modelo, "modelo", kMembroOpcional)                                                              \
    M(Inteiro, numeroPassageiro, "numeroPassageiro", kMembroOpcional)
TAVIL_SPC_TIPO(cotacaoVeiculo2, "cotacaoVeiculo", TAVIL_SPC_MEMBROS_COTACAOVEICULO2)

// Element classes: the same type under the name of its XML element.
using BINNacional = binNacional2;
using AgregadoVeiculo = agregadoVeiculo2;
using DecodificadorChassi = decodificadorChassi2;
using LicenciamentoVeiculo = licenciamentoVeiculo2;
using GravacaoVeiculo = gravacaoVeiculo2;
using DuplicidadeMotor = duplicidadeMotor2;
using ImportacaoVeiculo = importacaoVeiculo2;
using FaturamentoVeiculo = faturamentoVeiculo2;
using GarantiaProcedenciaVeiculo = garantiaProcedenciaVeiculo2;
using HistoricoRouboFurtoVeiculo = historicoRouboFurtoVeiculo2;
using InformacaoFraudeVeiculo = informacaoFraudeVeiculo2;
using PerdaTotalVeiculo = perdaTotalVeiculo2;
using InformacaoAcidenteVeiculo = informacaoAcidenteVeiculo2;
using InformacaoLeilaoVeiculo = informacaoLeilaoVeiculo2;
using InformacaoQuilometragemVeiculo = informacaoQuilometragemVeiculo2;
using InspecaoVeicular = inspecaoVeicular2;
using RecallVeiculo = recallVeiculo2;
using HistoricoConsultaVeiculo = historicoConsultaVeiculo2;
using InformacaoDebitoVeiculo = informacaoDebitoVeiculo2;
using RestricaoVeiculo = restricaoVeiculo2;
using InformacaoFinanciamentoVeiculo = informacaoFinanciamentoVeiculo2;
using CotacaoVeiculo = cotacaoVeiculo2;

} // namespace tavil::shared::spc
