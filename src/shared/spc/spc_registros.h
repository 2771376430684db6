#pragma once

#include "shared/spc/spc_xml.h"

// The credit bureau's answer records: the consumer with its address and phones, negative records, alerts,
// cheque records, pre-dated cheques, protests, cheque-fund (CCF) entries, lawsuits, company participations
// and partners, scores and the risk scoring, and the service's fault. Pure data: each struct carries its
// member table (name, XML name, kind, flags, order) for the generic XML writer and reader.
namespace tavil::shared::spc {

#define TAVIL_SPC_MEMBROS_ASSOCIADO2(M)                                                                      \
    M(Texto, razaoSocial, "razaoSocial", kMembroOpcional)                                                    \
    M(Texto, nomeFantasia, "nomeFantasia", kMembroOpcional)                                                  \
    M(Texto, municipio, "municipio", kMembroOpcional)                                                        \
    M(Texto, nomeCDLOrigem, "nomeCDLOrigem", kMembroOpcional)                                                \
    M(Texto, telefone, "telefone", kMembroOpcional)
TAVIL_SPC_TIPO(associado2, "associado", TAVIL_SPC_MEMBROS_ASSOCIADO2)

#define TAVIL_SPC_MEMBROS_CONSUMIDORENDERECO2(M)                                                             \
    M(Texto, cep, "cep", kMembroOpcional)                                                                    \
    M(Texto, logradouro, "logradouro", kMembroOpcional)                                                      \
    M(Inteiro, numero, "numero", kMembroOpcional)                                                            \
    M(Texto, complemento, "complemento", kMembroOpcional)                                                    \
    M(Texto, bairro, "bairro", kMembroOpcional)                                                              \
    M(Texto, cidade, "cidade", kMembroOpcional)                                                              \
    M(Texto, uf, "uf", kMembroOpcional)
TAVIL_SPC_TIPO(consumidorEndereco2, "consumidorEndereco", TAVIL_SPC_MEMBROS_CONSUMIDORENDERECO2)

#define TAVIL_SPC_MEMBROS_CONSUMIDORCONTATO2(M)                                                              \
    M(Texto, dddFixo, "dddFixo", kMembroOpcional)                                                            \
    M(Texto, numeroFixo, "numeroFixo", kMembroOpcional)                                                      \
    M(Texto, dddCelular, "dddCelular", kMembroOpcional)                                                      \
    M(Texto, numeroCelular, "numeroCelular", kMembroOpcional)
TAVIL_SPC_TIPO(consumidorContato2, "consumidorContato", TAVIL_SPC_MEMBROS_CONSUMIDORCONTATO2)

#define TAVIL_SPC_MEMBROS_CONSUMIDOR2(M)                                                                     \
    M(Texto, cpfCnpj, "cpfCnpj", kMembroOpcional)                                                            \
    M(Texto, nome, "nome", kMembroOpcional)                                                                  \
    M(Texto, situacaoDocumento, "situacaoDocumento", kMembroOpcional)                                        \
    M(Texto, sexo, "sexo", kMembroOpcional)                                                                  \
    M(Texto, rg, "rg", kMembroOpcional)                                                                      \
    M(DataHora, dataNascimento, "dataNascimento", kMembroOpcional)                                           \
    M(Texto, estadoCivil, "estadoCivil", kMembroOpcional)                                                    \
    M(Texto, nomePai, "nomePai", kMembroOpcional)                                                            \
    M(Texto, nomeMae, "nomeMae", kMembroOpcional)                                                            \
    M(Texto, localTrabalho, "localTrabalho", kMembroOpcional)                                                \
    M(Texto, nacionalidade, "nacionalidade", kMembroOpcional)                                                \
    M(Registro<consumidorEndereco2>, consumidorEndereco, "consumidorEndereco", kMembroOpcional)              \
    M(Registro<consumidorContato2>, consumidorContato, "consumidorContato", kMembroOpcional)                 \
    M(DataHora, dataReceitaFederal, "dataReceitaFederal", kMembroOpcional)                                   \
    M(DataHora, dataFundacao, "dataFundacao", kMembroOpcional)                                               \
    M(Texto, nomeFantasia, "nomeFantasia", kMembroOpcional)                                                  \
    M(Texto, capitalSocial, "capitalSocial", kMembroOpcional)                                                \
    M(Texto, codigoNaturezaJuridica, "codigoNaturezaJuridica", kMembroOpcional)                              \
    M(Texto, descricaoNaturezaJuridica, "descricaoNaturezaJuridica", kMembroOpcional)                        \
    M(ListaTexto, atividadesSecundarias, "atividadesSecundarias", kMembroLista)                              \
    M(Texto, porte, "porte", kMembroOpcional)                                                                \
    M(Texto, email, "email", kMembroOpcional)                                                                \
    M(Texto, socios, "socios", kMembroOpcional)
TAVIL_SPC_TIPO(consumidor2, "consumidor", TAVIL_SPC_MEMBROS_CONSUMIDOR2)

#define TAVIL_SPC_MEMBROS_REGISTROSPC2(M)                                                                    \
    M(DataHora, dataPublicacao, "dataPublicacao", kMembroOpcional)                                           \
    M(DataHora, dataVencimento, "dataVencimento", kMembroOpcional)                                           \
    M(Texto, contrato, "contrato", kMembroOpcional)                                                          \
    M(Texto, motivoRegistro, "motivoRegistro", kMembroOpcional)                                              \
    M(DataHora, dataCompra, "dataCompra", kMembroOpcional)                                                   \
    M(Texto, valor, "valor", kMembroOpcional)                                                                \
    M(Registro<associado2>, associado, "associado", kMembroOpcional)                                         \
    M(Texto, origemRegistro, "origemRegistro", kMembroOpcional)                                              \
    M(Texto, modalidadeCredito, "modalidadeCredito", kMembroOpcional)
TAVIL_SPC_TIPO(registroSPC2, "registroSPC", TAVIL_SPC_MEMBROS_REGISTROSPC2)

#define TAVIL_SPC_MEMBROS_DOCUMENTO(M)                                                                       \
    M(Texto, numero, "numero", kMembroOpcional)                                                              \
    M(Texto, tipo, "tipo", kMembroOpcional)
TAVIL_SPC_TIPO(documento, "documento", TAVIL_SPC_MEMBROS_DOCUMENTO)

#define TAVIL_SPC_MEMBROS_CHEQUEALERTA2(M)                                                                   \
    M(Texto, banco, "banco", kMembroOpcional)                                                                \
    M(Texto, agencia, "agencia", kMembroOpcional)                                                            \
    M(Texto, contaCorrente, "contaCorrente", kMembroOpcional)                                                \
    M(Texto, chequeInicial, "chequeInicial", kMembroOpcional)                                                \
    M(Texto, chequeFinal, "chequeFinal", kMembroOpcional)
TAVIL_SPC_TIPO(chequeAlerta2, "chequeAlerta", TAVIL_SPC_MEMBROS_CHEQUEALERTA2)

#define TAVIL_SPC_MEMBROS_ALERTA2(M)                                                                         \
    M(Texto, motivoAlerta, "motivoAlerta", kMembroOpcional)                                                  \
    M(DataHora, dataHoraAlerta, "dataHoraAlerta", kMembroOpcional)                                           \
    M(Lista<documento>, documentos, "documentos", kMembroLista)                                              \
    M(Texto, telefoneContato1, "telefoneContato1", kMembroOpcional)                                          \
    M(Texto, telefoneContato2, "telefoneContato2", kMembroOpcional)                                          \
    M(Texto, numeroBO, "numeroBO", kMembroOpcional)                                                          \
    M(Texto, cidadeBO, "cidadeBO", kMembroOpcional)                                                          \
    M(Texto, ufBO, "ufBO", kMembroOpcional)                                                                  \
    M(DataHora, dataBO, "dataBO", kMembroOpcional)                                                           \
    M(DataHora, dataExpedicaoNovaRg, "dataExpedicaoNovaRg", kMembroOpcional)                                 \
    M(DataHora, dataExpedicaoNovoCPF, "dataExpedicaoNovoCPF", kMembroOpcional)                               \
    M(DataHora, dataExpedicaoNovaCNH, "dataExpedicaoNovaCNH", kMembroOpcional)                               \
    M(Texto, cartaoCredito, "cartaoCredito", kMembroOpcional)                                                \
    M(Texto, bandeira, "bandeira", kMembroOpcional)                                                          \
    M(Lista<chequeAlerta2>, chequesAlertas, "chequesAlertas", kMembroLista)
TAVIL_SPC_TIPO(alerta2, "alerta", TAVIL_SPC_MEMBROS_ALERTA2)

#define TAVIL_SPC_MEMBROS_REGISTROCHEQUE2(M)                                                                 \
    M(DataHora, dataRegistro, "dataRegistro", kMembroOpcional)                                               \
    M(Decimal, valorRegistro, "valorRegistro", kMembroOpcional)                                              \
    M(Registro<associado2>, associado, "associado", kMembroOpcional)                                         \
    M(Texto, banco, "banco", kMembroOpcional)                                                                \
    M(Texto, agencia, "agencia", kMembroOpcional)                                                            \
    M(Texto, conta, "conta", kMembroOpcional)                                                                \
    M(Texto, motivoRegistro, "motivoRegistro", kMembroOpcional)                                              \
    M(DataHora, dataEmissao, "dataEmissao", kMembroOpcional)                                                 \
    M(DataHora, dataVencimento, "dataVencimento", kMembroOpcional)                                           \
    M(DataHora, dataPublicacao, "dataPublicacao", kMembroOpcional)
TAVIL_SPC_TIPO(registroCheque2, "registroCheque", TAVIL_SPC_MEMBROS_REGISTROCHEQUE2)

#define TAVIL_SPC_MEMBROS_CHEQUEPRE2(M)                                                                      \
    M(Texto, ano, "ano", kMembroOpcional)                                                                    \
    M(Texto, mes, "mes", kMembroOpcional)                                                                    \
    M(Texto, quantidade, "quantidade", kMembroOpcional)                                                      \
    M(Texto, valorTotal, "valorTotal", kMembroOpcional)
TAVIL_SPC_TIPO(chequePre2, "chequePre", TAVIL_SPC_MEMBROS_CHEQUEPRE2)

#define TAVIL_SPC_MEMBROS_PROTESTO2(M)                                                                       \
    M(Texto, cartorio, "cartorio", kMembroOpcional)                                                          \
    M(DataHora, data, "data", kMembroOpcional)                                                               \
    M(Texto, endereco, "endereco", kMembroOpcional)                                                          \
    M(Texto, valor, "valor", kMembroOpcional)                                                                \
    M(Texto, cidadeEstado, "cidadeEstado", kMembroOpcional)                                                  \
    M(Texto, telefone, "telefone", kMembroOpcional)                                                          \
    M(Inteiro, quantidade, "quantidade", kMembroOpcional)                                                    \
    M(Texto, naturezaAnotacao, "naturezaAnotacao", kMembroOpcional)                                          \
    M(Texto, mensagemInativo, "mensagemInativo", kMembroOpcional)
TAVIL_SPC_TIPO(protesto2, "protesto", TAVIL_SPC_MEMBROS_PROTESTO2)

#define TAVIL_SPC_MEMBROS_CCF2(M)                                                                            \
    M(DataHora, dataUltimaOcorrencia, "dataUltimaOcorrencia", kMembroOpcional)                               \
    M(Texto, alineaDevolucao, "alineaDevolucao", kMembroOpcional)                                            \
    M(Inteiro, quantidadeCheques, "quantidadeCheques", kMembroOpcional)                                      \
    M(Texto, banco, "banco", kMembroOpcional)                                                                \
    M(Texto, agencia, "agencia", kMembroOpcional)                                                            \
    M(Texto, nomeConsumidor, "nomeConsumidor", kMembroOpcional)                                              \
    M(DataHora, dataInclusao, "dataInclusao", kMembroOpcional)                                               \
    M(Texto, mensagem, "mensagem", kMembroOpcional)
TAVIL_SPC_TIPO(ccf2, "ccf", TAVIL_SPC_MEMBROS_CCF2)

#define TAVIL_SPC_MEMBROS_ACAO2(M)                                                                           \
    M(Texto, vara, "vara", kMembroOpcional)                                                                  \
    M(Texto, cidade, "cidade", kMembroOpcional)                                                              \
    M(Texto, uf, "uf", kMembroOpcional)                                                                      \
    M(DataHora, dataOcorrencia, "dataOcorrencia", kMembroOpcional)                                           \
    M(DataHora, dataInclusao, "dataInclusao", kMembroOpcional)                                               \
    M(Texto, autor, "autor", kMembroOpcional)                                                                \
    M(Texto, tipo, "tipo", kMembroOpcional)                                                                  \
    M(Texto, valor, "valor", kMembroOpcional)
TAVIL_SPC_TIPO(acao2, "acao", TAVIL_SPC_MEMBROS_ACAO2)

#define TAVIL_SPC_MEMBROS_SOCIO2(M)                                                                          \
    M(Texto, nome, "nome", kMembroOpcional)                                                                  \
    M(Texto, documento, "documento", kMembroOpcional)                                                        \
    M(Texto, cargo, "cargo", kMembroOpcional)                                                                \
    M(DataHora, dataEntrada, "dataEntrada", kMembroOpcional)                                                 \
    M(Texto, participacao, "participacao", kMembroOpcional)
TAVIL_SPC_TIPO(socio2, "socio", TAVIL_SPC_MEMBROS_SOCIO2)

#define TAVIL_SPC_MEMBROS_PARTICIPACAOEMPRESA2(M)                                                            \
    M(Texto, nome, "nome", kMembroOpcional)                                                                  \
    M(Texto, documento, "documento", kMembroOpcional)                                                        \
    M(Lista<socio2>, socios, "socios", kMembroLista)
TAVIL_SPC_TIPO(participacaoEmpresa2, "participacaoEmpresa", TAVIL_SPC_MEMBROS_PARTICIPACAOEMPRESA2)

#define TAVIL_SPC_MEMBROS_SCORE2(M)                                                                          \
    M(Texto, indice, "indice", kMembroOpcional)                                                              \
    M(Texto, probabilidade, "probabilidade", kMembroOpcional)                                                \
    M(Texto, mensagemInterpretativaProbabilidade, "mensagemInterpretativaProbabilidade", kMembroOpcional)    \
    M(Texto, mensagemInterpretativaScore, "mensagemInterpretativaScore", kMembroOpcional)                    \
    M(Texto, horizonte, "horizonte", kMembroOpcional)                                                        \
    M(Texto, classeRisco, "classeRisco", kMembroOpcional)                                                    \
    M(Texto, mensagemSemaforo, "mensagemSemaforo", kMembroOpcional)
TAVIL_SPC_TIPO(score2, "score", TAVIL_SPC_MEMBROS_SCORE2)

#define TAVIL_SPC_MEMBROS_MENSAGEMSCORING2(M)                                                                \
    M(DataHora, dataInformacao, "dataInformacao", kMembroOpcional)                                           \
    M(Texto, mensagem, "mensagem", kMembroOpcional)
TAVIL_SPC_TIPO(mensagemScoring2, "mensagemScoring", TAVIL_SPC_MEMBROS_MENSAGEMSCORING2)

#define TAVIL_SPC_MEMBROS_RISKSCORING2(M)                                                                    \
    M(Decimal, fatorPrinad, "fatorPrinad", kMembroOpcional)                                                  \
    M(Decimal, fatorRiskscoring, "fatorRiskscoring", kMembroOpcional)                                        \
    M(Inteiro, fatorHorizonteTempo, "fatorHorizonteTempo", kMembroOpcional)                                  \
    M(Texto, mensagemInterpretacao, "mensagemInterpretacao", kMembroOpcional)                                \
    M(Texto, mensagemPrinad, "mensagemPrinad", kMembroOpcional)                                              \
    M(Texto, mensagemRegistrado, "mensagemRegistrado", kMembroOpcional)                                      \
    M(Lista<mensagemScoring2>, mensagens, "mensagens", kMembroLista)
TAVIL_SPC_TIPO(riskScoring2, "riskScoring", TAVIL_SPC_MEMBROS_RISKSCORING2)

#define TAVIL_SPC_MEMBROS_CONSULTASPCSCWSFAULT2(M)                                                           \
    M(Texto, faultString, "faultString", kMembroOpcional)                                                    \
    M(Texto, faultCode, "faultCode", kMembroOpcional)
TAVIL_SPC_TIPO(ConsultaSpcScWSFault2, "ConsultaSpcScWSFault", TAVIL_SPC_MEMBROS_CONSULTASPCSCWSFAULT2)

// The records of the older query service that the query path does not fill.
#define TAVIL_SPC_MEMBROS_RELACIONAMENTOCPF2(M)                                                              \
    M(Texto, cpf, "cpf", kMembroOpcional)                                                                    \
    M(Texto, rg, "rg", kMembroOpcional)                                                                      \
    M(Texto, uf, "uf", kMembroOpcional)                                                                      \
    M(Texto, nome, "nome", kMembroOpcional)                                                                  \
    M(DataHora, dataNascimento, "dataNascimento", kMembroOpcional)                                           \
    M(Texto, nomePai, "nomePai", kMembroOpcional)                                                            \
    M(Texto, nomeMae, "nomeMae", kMembroOpcional)
TAVIL_SPC_TIPO(relacionamentoCPF2, "relacionamentoCPF", TAVIL_SPC_MEMBROS_RELACIONAMENTOCPF2)

#define TAVIL_SPC_MEMBROS_CONSUMIDORCIASC2(M)                                                                \
    M(Texto, nome, "nome", kMembroOpcional)                                                                  \
    M(DataHora, dataNascimento, "dataNascimento", kMembroOpcional)                                           \
    M(Texto, cpf, "cpf", kMembroOpcional)                                                                    \
    M(Texto, sexo, "sexo", kMembroOpcional)                                                                  \
    M(Texto, naturalidade, "naturalidade", kMembroOpcional)                                                  \
    M(Texto, nomeMae, "nomeMae", kMembroOpcional)                                                            \
    M(Texto, nomePai, "nomePai", kMembroOpcional)                                                            \
    M(InteiroObrigatorio, rg, "rg", kMembroObrigatorio)                                                      \
    M(Texto, emissao, "emissao", kMembroOpcional)                                                            \
    M(Texto, orgao, "orgao", kMembroOpcional)                                                                \
    M(Texto, sigla, "sigla", kMembroOpcional)                                                                \
    M(Texto, ufRg, "ufRg", kMembroOpcional)                                                                  \
    M(Texto, validade, "validade", kMembroOpcional)                                                          \
    M(Texto, nacionalidade, "nacionalidade", kMembroOpcional)
TAVIL_SPC_TIPO(consumidorCiasc2, "consumidorCiasc", TAVIL_SPC_MEMBROS_CONSUMIDORCIASC2)

#define TAVIL_SPC_MEMBROS_ENDERECO2(M)                                                                       \
    M(Texto, cep, "cep", kMembroOpcional)                                                                    \
    M(Texto, logradouro, "logradouro", kMembroOpcional)                                                      \
    M(Texto, numero, "numero", kMembroOpcional)                                                              \
    M(Texto, complemento, "complemento", kMembroOpcional)                                                    \
    M(Texto, bairro, "bairro", kMembroOpcional)                                                              \
    M(Texto, cidade, "cidade", kMembroOpcional)                                                              \
    M(Texto, uf, "uf", kMembroOpcional)
TAVIL_SPC_TIPO(endereco2, "endereco", TAVIL_SPC_MEMBROS_ENDERECO2)

#define TAVIL_SPC_MEMBROS_CEP2(M)                                                                            \
    M(Texto, cep, "cep", kMembroOpcional)                                                                    \
    M(Texto, rua, "rua", kMembroOpcional)                                                                    \
    M(Texto, bairro, "bairro", kMembroOpcional)                                                              \
    M(Texto, cidade, "cidade", kMembroOpcional)
TAVIL_SPC_TIPO(cep2, "cep", TAVIL_SPC_MEMBROS_CEP2)

#define TAVIL_SPC_MEMBROS_TELEFONE2(M)                                                                       \
    M(Texto, assinante, "assinante", kMembroOpcional)                                                        \
    M(Texto, dddTelefone, "dddTelefone", kMembroOpcional)                                                    \
    M(Registro<endereco2>, endereco, "endereco", kMembroOpcional)
TAVIL_SPC_TIPO(telefone2, "telefone", TAVIL_SPC_MEMBROS_TELEFONE2)

#define TAVIL_SPC_MEMBROS_TELEFONECONSULTADO2(M)                                                             \
    M(Texto, dddTelefone, "dddTelefone", kMembroOpcional)                                                    \
    M(DataHora, dataPrimeiraConsulta, "dataPrimeiraConsulta", kMembroOpcional)                               \
    M(DataHora, dataUltimaConsulta, "dataUltimaConsulta", kMembroOpcional)                                   \
    M(Inteiro64, quantidadeConsulta, "quantidadeConsulta", kMembroOpcional)
TAVIL_SPC_TIPO(telefoneConsultado2, "telefoneConsultado", TAVIL_SPC_MEMBROS_TELEFONECONSULTADO2)

#define TAVIL_SPC_MEMBROS_BOLETIMOCORRENCIA2(M)                                                              \
    M(Texto, delegaciaOcorrencia, "delegaciaOcorrencia", kMembroOpcional)                                    \
    M(Texto, numeroOcorrencia, "numeroOcorrencia", kMembroOpcional)                                          \
    M(DataHora, dataFato, "dataFato", kMembroOpcional)                                                       \
    M(Texto, fatoRegistrado, "fatoRegistrado", kMembroOpcional)                                              \
    M(Texto, participante, "participante", kMembroOpcional)                                                  \
    M(Texto, filiacaoMae, "filiacaoMae", kMembroOpcional)                                                    \
    M(Texto, filiacaoPai, "filiacaoPai", kMembroOpcional)                                                    \
    M(Texto, municipio, "municipio", kMembroOpcional)                                                        \
    M(Texto, estado, "estado", kMembroOpcional)                                                              \
    M(Texto, sexoComunicante, "sexoComunicante", kMembroOpcional)                                            \
    M(Texto, nacionalidadeComunicante, "nacionalidadeComunicante", kMembroOpcional)                          \
    M(Texto, grauInstrucaoComunicante, "grauInstrucaoComunicante", kMembroOpcional)                          \
    M(Texto, cnhNumero, "cnhNumero", kMembroOpcional)                                                        \
    M(Texto, rg, "rg", kMembroOpcional)                                                                      \
    M(Texto, cpf, "cpf", kMembroOpcional)                                                                    \
    M(Texto, endereco, "endereco", kMembroOpcional)                                                          \
    M(Texto, telefone, "telefone", kMembroOpcional)                                                          \
    M(Texto, relatoOcorrencia, "relatoOcorrencia", kMembroOpcional)                                          \
    M(Texto, objetoEnvolvido, "objetoEnvolvido", kMembroOpcional)                                            \
    M(Texto, registroLavradoPor, "registroLavradoPor", kMembroOpcional)                                      \
    M(Texto, pais, "pais", kMembroOpcional)                                                                  \
    M(Texto, estadoCivilComunicante, "estadoCivilComunicante", kMembroOpcional)                              \
    M(Texto, profissaoComunicante, "profissaoComunicante", kMembroOpcional)
TAVIL_SPC_TIPO(boletimOcorrencia2, "boletimOcorrencia", TAVIL_SPC_MEMBROS_BOLETIMOCORRENCIA2)

#define TAVIL_SPC_MEMBROS_AGENCIA2(M)                                                                        \
    M(Texto, numeroBanco, "numeroBanco", kMembroOpcional)                                                    \
    M(Texto, nomeBanco, "nomeBanco", kMembroOpcional)                                                        \
    M(Texto, numero, "numero", kMembroOpcional)                                                              \
    M(Registro<endereco2>, endereco, "endereco", kMembroOpcional)
TAVIL_SPC_TIPO(agencia2, "agencia", TAVIL_SPC_MEMBROS_AGENCIA2)

#define TAVIL_SPC_MEMBROS_CONTRAORDEM2(M)                                                                    \
    M(DataHora, dataOcorrencia, "dataOcorrencia", kMembroOpcional)                                           \
    M(Texto, motivo, "motivo", kMembroOpcional)                                                              \
    M(Texto, banco, "banco", kMembroOpcional)                                                                \
    M(Texto, agencia, "agencia", kMembroOpcional)                                                            \
    M(Texto, conta, "conta", kMembroOpcional)                                                                \
    M(Texto, chequeInicial, "chequeInicial", kMembroOpcional)                                                \
    M(Texto, chequeFinal, "chequeFinal", kMembroOpcional)
TAVIL_SPC_TIPO(contraOrdem2, "contraOrdem", TAVIL_SPC_MEMBROS_CONTRAORDEM2)

#define TAVIL_SPC_MEMBROS_CONTRAORDEMDOCUMENTODIFERENTE2(M)                                                  \
    M(DataHora, dataOcorrencia, "dataOcorrencia", kMembroOpcional)                                           \
    M(Texto, motivo, "motivo", kMembroOpcional)                                                              \
    M(Texto, banco, "banco", kMembroOpcional)                                                                \
    M(Texto, agencia, "agencia", kMembroOpcional)                                                            \
    M(Texto, conta, "conta", kMembroOpcional)                                                                \
    M(Texto, chequeInicial, "chequeInicial", kMembroOpcional)                                                \
    M(Texto, chequeFinal, "chequeFinal", kMembroOpcional)
TAVIL_SPC_TIPO(contraOrdemDocumentoDiferente2, "contraOrdemDocumentoDiferente",
               TAVIL_SPC_MEMBROS_CONTRAORDEMDOCUMENTODIFERENTE2)

#define TAVIL_SPC_MEMBROS_CONTUMACIA2(M)                                                                     \
    M(Texto, banco, "banco", kMembroOpcional)                                                                \
    M(Texto, agencia, "agencia", kMembroOpcional)                                                            \
    M(Texto, codigoMotivo, "codigoMotivo", kMembroOpcional)                                                  \
    M(Texto, chequeInicial, "chequeInicial", kMembroOpcional)                                                \
    M(Texto, chequeFinal, "chequeFinal", kMembroOpcional)                                                    \
    M(DataHora, dataInclusao, "dataInclusao", kMembroOpcional)                                               \
    M(DataHora, dataOcorrencia, "dataOcorrencia", kMembroOpcional)                                           \
    M(Texto, informante, "informante", kMembroOpcional)                                                      \
    M(Texto, origem, "origem", kMembroOpcional)                                                              \
    M(Texto, descricaoMotivo, "descricaoMotivo", kMembroOpcional)
TAVIL_SPC_TIPO(contumacia2, "contumacia", TAVIL_SPC_MEMBROS_CONTUMACIA2)

#define TAVIL_SPC_MEMBROS_CAPITALSOCIAL2(M)                                                                  \
    M(DataHora, dataUltimaAlteracao, "dataUltimaAlteracao", kMembroOpcional)                                 \
    M(Texto, capital, "capital", kMembroOpcional)                                                            \
    M(Texto, capitalAutorizado, "capitalAutorizado", kMembroOpcional)                                        \
    M(Texto, origem, "origem", kMembroOpcional)                                                              \
    M(Texto, capitalRealizado, "capitalRealizado", kMembroOpcional)                                          \
    M(Texto, nacionalidade, "nacionalidade", kMembroOpcional)                                                \
    M(Texto, natureza, "natureza", kMembroOpcional)
TAVIL_SPC_TIPO(capitalSocial2, "capitalSocial", TAVIL_SPC_MEMBROS_CAPITALSOCIAL2)

#define TAVIL_SPC_MEMBROS_QUADROADMINISTRATIVOEMPRESA2(M)                                                    \
    M(Texto, documento, "documento", kMembroOpcional)                                                        \
    M(Texto, nome, "nome", kMembroOpcional)                                                                  \
    M(Texto, cargo, "cargo", kMembroOpcional)                                                                \
    M(DataHora, dataInicial, "dataInicial", kMembroOpcional)                                                 \
    M(DataHora, dataFinal, "dataFinal", kMembroOpcional)                                                     \
    M(Texto, estadoCivil, "estadoCivil", kMembroOpcional)                                                    \
    M(Texto, nacionalidade, "nacionalidade", kMembroOpcional)
TAVIL_SPC_TIPO(quadroAdministrativoEmpresa2, "quadroAdministrativoEmpresa",
               TAVIL_SPC_MEMBROS_QUADROADMINISTRATIVOEMPRESA2)

#define TAVIL_SPC_MEMBROS_ANTECESSORA2(M)                                                                    \
    M(DataHora, dataAlteracao, "dataAlteracao", kMembroOpcional)                                             \
    M(Texto, razaoSocial, "razaoSocial", kMembroOpcional)
TAVIL_SPC_TIPO(antecessora2, "antecessora", TAVIL_SPC_MEMBROS_ANTECESSORA2)

#define TAVIL_SPC_MEMBROS_GRAFIAEMPRESA2(M) M(Texto, razaoSocial, "razaoSocial", kMembroOpcional)
TAVIL_SPC_TIPO(grafiaEmpresa2, "grafiaEmpresa", TAVIL_SPC_MEMBROS_GRAFIAEMPRESA2)

#define TAVIL_SPC_MEMBROS_RAMOATIVIDADE2(M)                                                                  \
    M(Texto, tipoAtividadePrimaria, "tipoAtividadePrimaria", kMembroOpcional)                                \
    M(Texto, tipoAtividadeSecundaria, "tipoAtividadeSecundaria", kMembroOpcional)                            \
    M(Texto, percentualCompra, "percentualCompra", kMembroOpcional)                                          \
    M(Inteiro, quantidadeEmpregado, "quantidadeEmpregado", kMembroOpcional)                                  \
    M(Texto, percentualVenda, "percentualVenda", kMembroOpcional)                                            \
    M(Inteiro, quantidadeFiliais, "quantidadeFiliais", kMembroOpcional)
TAVIL_SPC_TIPO(ramoAtividade2, "ramoAtividade", TAVIL_SPC_MEMBROS_RAMOATIVIDADE2)

#define TAVIL_SPC_MEMBROS_RENDAPRESUMIDA2(M)                                                                 \
    M(Texto, descricaoFaixa, "descricaoFaixa", kMembroOpcional)                                              \
    M(Texto, probabilidadeFaixa, "probabilidadeFaixa", kMembroOpcional)
TAVIL_SPC_TIPO(rendaPresumida2, "rendaPresumida", TAVIL_SPC_MEMBROS_RENDAPRESUMIDA2)

#define TAVIL_SPC_MEMBROS_RELACIONAMENTOMAISANTIGOFORNECEDOR2(M)                                             \
    M(DataHora, relacionamento, "relacionamento", kMembroOpcional)
TAVIL_SPC_TIPO(relacionamentoMaisAntigoFornecedor2, "relacionamentoMaisAntigoFornecedor",
               TAVIL_SPC_MEMBROS_RELACIONAMENTOMAISANTIGOFORNECEDOR2)

#define TAVIL_SPC_MEMBROS_HISTORICOPAGAMENTO2(M)                                                             \
    M(Texto, periodo, "periodo", kMembroOpcional)                                                            \
    M(Texto, quantidade, "quantidade", kMembroOpcional)                                                      \
    M(Texto, percentual, "percentual", kMembroOpcional)
TAVIL_SPC_TIPO(historicoPagamento2, "historicoPagamento", TAVIL_SPC_MEMBROS_HISTORICOPAGAMENTO2)

#define TAVIL_SPC_MEMBROS_HISTORICOPAGAMENTOFAIXA2(M)                                                        \
    M(Texto, descricaoPeriodo, "descricaoPeriodo", kMembroOpcional)                                          \
    M(Decimal, percentualPeriodoAte, "percentualPeriodoAte", kMembroOpcional)                                \
    M(Decimal, percentualPeriodoDe, "percentualPeriodoDe", kMembroOpcional)                                  \
    M(Inteiro, quantidadePeriodoAte, "quantidadePeriodoAte", kMembroOpcional)                                \
    M(Inteiro, quantidadePeriodoDe, "quantidadePeriodoDe", kMembroOpcional)
TAVIL_SPC_TIPO(historicoPagamentoFaixa2, "historicoPagamentoFaixa",
               TAVIL_SPC_MEMBROS_HISTORICOPAGAMENTOFAIXA2)

#define TAVIL_SPC_MEMBROS_HISTORICOCONSULTA2(M)                                                              \
    M(DataHora, data, "data", kMembroOpcional)                                                               \
    M(Texto, quantidadeEmpresa, "quantidadeEmpresa", kMembroOpcional)                                        \
    M(Texto, quantidadeFinanceira, "quantidadeFinanceira", kMembroOpcional)
TAVIL_SPC_TIPO(historicoConsulta2, "historicoConsulta", TAVIL_SPC_MEMBROS_HISTORICOCONSULTA2)

#define TAVIL_SPC_MEMBROS_PASSAGEM2(M)                                                                       \
    M(DataHora, dataConsulta, "dataConsulta", kMembroOpcional)                                               \
    M(Texto, cidadeCdlOrigem, "cidadeCdlOrigem", kMembroOpcional)                                            \
    M(Texto, opcao, "opcao", kMembroOpcional)                                                                \
    M(Registro<associado2>, associado, "associado", kMembroOpcional)                                         \
    M(Texto, statusVenda, "statusVenda", kMembroOpcional)
TAVIL_SPC_TIPO(passagem2, "passagem", TAVIL_SPC_MEMBROS_PASSAGEM2)

#define TAVIL_SPC_MEMBROS_RESUMOPASSAGEM2(M)                                                                 \
    M(Texto, quantidade, "quantidade", kMembroOpcional)                                                      \
    M(Texto, ano, "ano", kMembroOpcional)
TAVIL_SPC_TIPO(resumoPassagem2, "resumoPassagem", TAVIL_SPC_MEMBROS_RESUMOPASSAGEM2)

#define TAVIL_SPC_MEMBROS_EXCESSOPASSAGEM2(M)                                                                \
    M(Texto, excessoDia, "excessoDia", kMembroOpcional)                                                      \
    M(Texto, excessoPeriodo, "excessoPeriodo", kMembroOpcional)
TAVIL_SPC_TIPO(excessoPassagem2, "excessoPassagem", TAVIL_SPC_MEMBROS_EXCESSOPASSAGEM2)

#define TAVIL_SPC_MEMBROS_PASSAGEMACONFIRMAR2(M)                                                             \
    M(DataHora, dataConsulta, "dataConsulta", kMembroOpcional)                                               \
    M(Texto, cpfCnpj, "cpfCnpj", kMembroOpcional)                                                            \
    M(Texto, nome, "nome", kMembroOpcional)                                                                  \
    M(Texto, opcao, "opcao", kMembroOpcional)                                                                \
    M(Texto, protocolo, "protocolo", kMembroOpcional)
TAVIL_SPC_TIPO(passagemAConfirmar2, "passagemAConfirmar", TAVIL_SPC_MEMBROS_PASSAGEMACONFIRMAR2)

#define TAVIL_SPC_MEMBROS_CONFIRMACAOVENDA2(M)                                                               \
    M(Texto, protocolo, "protocolo", kMembroOpcional)                                                        \
    M(LogicoObrigatorio, statusVenda, "statusVenda", kMembroObrigatorio)
TAVIL_SPC_TIPO(confirmacaoVenda2, "confirmacaoVenda", TAVIL_SPC_MEMBROS_CONFIRMACAOVENDA2)

#define TAVIL_SPC_MEMBROS_CONFIRMACAOPASSAGEMACONFIRMAR2(M)                                                  \
    M(Texto, protocolo, "protocolo", kMembroOpcional)                                                        \
    M(Texto, mensagem, "mensagem", kMembroOpcional)                                                          \
    M(LogicoObrigatorio, erro, "erro", kMembroObrigatorio)
TAVIL_SPC_TIPO(ConfirmacaoPassagemAConfirmar2, "ConfirmacaoPassagemAConfirmar",
               TAVIL_SPC_MEMBROS_CONFIRMACAOPASSAGEMACONFIRMAR2)

} // namespace tavil::shared::spc
