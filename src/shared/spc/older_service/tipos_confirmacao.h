#pragma once

#include "shared/spc/older_service/tipos_veiculo.h"
#include "shared/spc/spc_registros.h"

// The older query service's types for member administration, sale confirmations, the confirmation products,
// the national cheque and the vehicle products. Each is declared once (struct and member table); its element
// classes are aliases under the element's name.
namespace tavil::shared::spc {

#define TAVIL_SPC_MEMBROS_ASSOCIADOWS2(M)                                                                    \
    M(TextoObrigatorio, codigo, "codigo", kMembroObrigatorio)                                                \
    M(TextoObrigatorio, senha, "senha", kMembroObrigatorio)                                                  \
    M(TextoObrigatorio, tipoAssociado, "tipoAssociado", kMembroObrigatorio)                                  \
    M(TextoObrigatorio, cpfCnpj, "cpfCnpj", kMembroObrigatorio)                                              \
    M(TextoObrigatorio, tipoEmpresa, "tipoEmpresa", kMembroObrigatorio)                                      \
    M(TextoObrigatorio, tipoFiliacao, "tipoFiliacao", kMembroObrigatorio)                                    \
    M(TextoObrigatorio, razaoSocial, "razaoSocial", kMembroObrigatorio)                                      \
    M(TextoObrigatorio, nomeFantasia, "nomeFantasia", kMembroObrigatorio)                                    \
    M(TextoObrigatorio, dataFundacao, "dataFundacao", kMembroObrigatorio)                                    \
    M(DataObrigatoria, numeroFuncionarios, "numeroFuncionarios", kMembroObrigatorio)                         \
    M(TextoObrigatorio, dataInauguracao, "dataInauguracao", kMembroObrigatorio)                              \
    M(InteiroObrigatorio, numeroCategoria, "numeroCategoria", kMembroObrigatorio)                            \
    M(InteiroObrigatorio, cnaeRamoAtividade, "cnaeRamoAtividade", kMembroObrigatorio)                        \
    M(Inteiro64Obrigatorio, codigoNaturezaJuridica, "codigoNaturezaJuridica", kMembroObrigatorio)            \
    M(TextoObrigatorio, inscricaoEstadual, "inscricaoEstadual", kMembroObrigatorio)                          \
    M(InteiroObrigatorio, dddTelefone, "dddTelefone", kMembroObrigatorio)                                    \
    M(InteiroObrigatorio, telefone, "telefone", kMembroObrigatorio)                                          \
    M(TextoObrigatorio, email, "email", kMembroObrigatorio)                                                  \
    M(Inteiro64Obrigatorio, cep, "cep", kMembroObrigatorio)                                                  \
    M(TextoObrigatorio, rua, "rua", kMembroObrigatorio)                                                      \
    M(Texto, numero, "numero", kMembroOpcional)                                                              \
    M(Texto, complemento, "complemento", kMembroOpcional)                                                    \
    M(TextoObrigatorio, bairro, "bairro", kMembroObrigatorio)                                                \
    M(TextoObrigatorio, cidade, "cidade", kMembroObrigatorio)                                                \
    M(TextoObrigatorio, uf, "uf", kMembroObrigatorio)                                                        \
    M(TextoObrigatorio, nomeContato, "nomeContato", kMembroObrigatorio)                                      \
    M(TextoObrigatorio, nascimentoContato, "nascimentoContato", kMembroObrigatorio)                          \
    M(TextoObrigatorio, cpfContato, "cpfContato", kMembroObrigatorio)                                        \
    M(InteiroObrigatorio, dddCelularContato, "dddCelularContato", kMembroObrigatorio)                        \
    M(InteiroObrigatorio, celularContato, "celularContato", kMembroObrigatorio)                              \
    M(InteiroObrigatorio, dddTelefoneContato, "dddTelefoneContato", kMembroObrigatorio)                      \
    M(InteiroObrigatorio, telefoneContato, "telefoneContato", kMembroObrigatorio)                            \
    M(TextoObrigatorio, emailContato, "emailContato", kMembroObrigatorio)                                    \
    M(TextoObrigatorio, cargoContato, "cargoContato", kMembroObrigatorio)                                    \
    M(TextoObrigatorio, tipoRelacao, "tipoRelacao", kMembroObrigatorio)                                      \
    M(Inteiro64Obrigatorio, codigoPlanoAssociado, "codigoPlanoAssociado", kMembroObrigatorio)                \
    M(ListaTexto, permissoes, "permissoes", kMembroLista)
TAVIL_SPC_TIPO(associadoWS2, "associadoWS", TAVIL_SPC_MEMBROS_ASSOCIADOWS2)

#define TAVIL_SPC_MEMBROS_FILTROCONSULTACONFIRMETELEFONEWS2(M)                                               \
    M(TextoObrigatorio, cpfCnpj, "cpfCnpj", kMembroObrigatorio)                                              \
    M(Texto, cep, "cep", kMembroOpcional)                                                                    \
    M(Texto, ddd, "ddd", kMembroOpcional)                                                                    \
    M(Texto, telefone, "telefone", kMembroOpcional)
TAVIL_SPC_TIPO(filtroConsultaConfirmeTelefoneWS2, "filtroConsultaConfirmeTelefoneWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTACONFIRMETELEFONEWS2)

#define TAVIL_SPC_MEMBROS_FILTROCONSULTACONFIRMERGSCWS2(M)                                                   \
    M(TextoObrigatorio, cpfCnpj, "cpfCnpj", kMembroObrigatorio)                                              \
    M(Texto, cep, "cep", kMembroOpcional)                                                                    \
    M(Texto, nome, "nome", kMembroOpcional)                                                                  \
    M(DataHora, dataNascimento, "dataNascimento", kMembroOpcional)                                           \
    M(TextoObrigatorio, rg, "rg", kMembroObrigatorio)                                                        \
    M(TextoObrigatorio, uf, "uf", kMembroObrigatorio)
TAVIL_SPC_TIPO(filtroConsultaConfirmeRGSCWS2, "filtroConsultaConfirmeRGSCWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTACONFIRMERGSCWS2)

#define TAVIL_SPC_MEMBROS_INSUMOESCALONADOCONFIRMACADASTRORENDAENDERECOEMPREGO2(M)                           \
    M(LogicoObrigatorio, executarConsulta, "executarConsulta", kMembroObrigatorio)
TAVIL_SPC_TIPO(insumoEscalonadoConfirmaCadastroRendaEnderecoEmprego2,
               "insumoEscalonadoConfirmaCadastroRendaEnderecoEmprego",
               TAVIL_SPC_MEMBROS_INSUMOESCALONADOCONFIRMACADASTRORENDAENDERECOEMPREGO2)

// Same members, in the same order, as insumoEscalonadoConfirmaCadastroRendaEnderecoEmprego2.
TAVIL_SPC_TIPO(insumoEscalonadoConfirmaCadastroEnderecoTelefone2,
               "insumoEscalonadoConfirmaCadastroEnderecoTelefone",
               TAVIL_SPC_MEMBROS_INSUMOESCALONADOCONFIRMACADASTRORENDAENDERECOEMPREGO2)

// Same members, in the same order, as insumoEscalonadoConfirmaCadastroRendaEnderecoEmprego2.
TAVIL_SPC_TIPO(insumoEscalonadoConfirmaCadastroMapaEnderecoHistorico2,
               "insumoEscalonadoConfirmaCadastroMapaEnderecoHistorico",
               TAVIL_SPC_MEMBROS_INSUMOESCALONADOCONFIRMACADASTRORENDAENDERECOEMPREGO2)

#define TAVIL_SPC_MEMBROS_FILTROCONSULTACONFIRMECADASTROWS2(M)                                               \
    M(TextoObrigatorio, cpfCnpj, "cpfCnpj", kMembroObrigatorio)                                              \
    M(Texto, cep, "cep", kMembroOpcional)                                                                    \
    M(Texto, nome, "nome", kMembroOpcional)                                                                  \
    M(DataHora, dataNascimento, "dataNascimento", kMembroOpcional)                                           \
    M(Texto, rg, "rg", kMembroOpcional)                                                                      \
    M(Texto, uf, "uf", kMembroOpcional)                                                                      \
    M(Registro<insumoEscalonadoConfirmaCadastroRendaEnderecoEmprego2>,                                       \
      insumoEscalonadoConfirmaCadastroRendaEnderecoEmprego,                                                  \
      "insumoEscalonadoConfirmaCadastroRendaEnderecoEmprego", kMembroOpcional)                               \
    M(Registro<insumoEscalonadoConfirmaCadastroEnderecoTelefone2>,                                           \
      insumoEscalonadoConfirmaCadastroEnderecoTelefone, "insumoEscalonadoConfirmaCadastroEnderecoTelefone",  \
      kMembroOpcional)                                                                                       \
    M(Registro<insumoEscalonadoConfirmaCadastroMapaEnderecoHistorico2>,                                      \
      insumoEscalonadoConfirmaCadastroMapaEnderecoHistorico,                                                 \
      "insumoEscalonadoConfirmaCadastroMapaEnderecoHistorico", kMembroOpcional)
TAVIL_SPC_TIPO(filtroConsultaConfirmeCadastroWS2, "filtroConsultaConfirmeCadastroWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTACONFIRMECADASTROWS2)

#define TAVIL_SPC_MEMBROS_FILTROCONSULTACHEQUENACIONALWS2(M)                                                 \
    M(TextoObrigatorio, cpfCnpj, "cpfCnpj", kMembroObrigatorio)                                              \
    M(Texto, cep, "cep", kMembroOpcional)                                                                    \
    M(Texto, cmc7Parte1, "cmc7Parte1", kMembroOpcional)                                                      \
    M(Texto, cmc7Parte2, "cmc7Parte2", kMembroOpcional)                                                      \
    M(Texto, cmc7Parte3, "cmc7Parte3", kMembroOpcional)                                                      \
    M(Inteiro, quantidade, "quantidade", kMembroOpcional)                                                    \
    M(DataHora, dataCheque, "dataCheque", kMembroOpcional)                                                   \
    M(Decimal, valor, "valor", kMembroOpcional)                                                              \
    M(LogicoObrigatorio, preDatadoAutomatico, "preDatadoAutomatico", kMembroObrigatorio)
TAVIL_SPC_TIPO(filtroConsultaChequeNacionalWS2, "filtroConsultaChequeNacionalWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTACHEQUENACIONALWS2)

#define TAVIL_SPC_MEMBROS_FILTROCONSULTADECLARACAOAUTOMOTIVAWS2(M)                                           \
    M(TextoObrigatorio, placa, "placa", kMembroObrigatorio)                                                  \
    M(Texto, ufPlaca, "ufPlaca", kMembroOpcional)                                                            \
    M(Texto, chassi, "chassi", kMembroOpcional)                                                              \
    M(Texto, ufChassi, "ufChassi", kMembroOpcional)                                                          \
    M(Texto, crlv, "crlv", kMembroOpcional)                                                                  \
    M(Texto, ufCrlv, "ufCrlv", kMembroOpcional)                                                              \
    M(Texto, motor, "motor", kMembroOpcional)
TAVIL_SPC_TIPO(filtroConsultaDeclaracaoAutomotivaWS2, "filtroConsultaDeclaracaoAutomotivaWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTADECLARACAOAUTOMOTIVAWS2)

// Same members, in the same order, as filtroConsultaDeclaracaoAutomotivaWS2.
TAVIL_SPC_TIPO(filtroConsultaCheckautoSeniorWS2, "filtroConsultaCheckautoSeniorWS",
               TAVIL_SPC_MEMBROS_FILTROCONSULTADECLARACAOAUTOMOTIVAWS2)

#define TAVIL_SPC_MEMBROS_RESUMORESPOSTACONFIRMETELEFONE2(M)                                                 \
    M(DataHora, data, "data", kMembroOpcional)                                                               \
    M(Texto, protocolo, "protocolo", kMembroOpcional)                                                        \
    M(Texto, erroConsulta, "erroConsulta", kMembroOpcional)
TAVIL_SPC_TIPO(resumoRespostaConfirmeTelefone2, "resumoRespostaConfirmeTelefone",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTACONFIRMETELEFONE2)

// Same members, in the same order, as resumoRespostaConfirmeTelefone2.
TAVIL_SPC_TIPO(resumoRespostaConfirmeRGSC2, "resumoRespostaConfirmeRGSC",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTACONFIRMETELEFONE2)

// Same members, in the same order, as resumoRespostaConfirmeTelefone2.
TAVIL_SPC_TIPO(resumoRespostaConfirmeCadastro2, "resumoRespostaConfirmeCadastro",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTACONFIRMETELEFONE2)

#define TAVIL_SPC_MEMBROS_RESUMORESPOSTACHEQUENACIONAL2(M)                                                   \
    M(DataHora, data, "data", kMembroOpcional)                                                               \
    M(Texto, protocolo, "protocolo", kMembroOpcional)                                                        \
    M(Texto, erroConsulta, "erroConsulta", kMembroOpcional)                                                  \
    M(DataHora, dataUltimoRegistroCheque, "dataUltimoRegistroCheque", kMembroOpcional)                       \
    M(Texto, quantidadeRegistrosCheque, "quantidadeRegistrosCheque", kMembroOpcional)                        \
    M(DataHora, dataUltimaPassagem, "dataUltimaPassagem", kMembroOpcional)                                   \
    M(Texto, quantidadePassagens, "quantidadePassagens", kMembroOpcional)                                    \
    M(DataHora, dataUltimoAlerta, "dataUltimoAlerta", kMembroOpcional)                                       \
    M(Texto, quantidadeAlertas, "quantidadeAlertas", kMembroOpcional)
TAVIL_SPC_TIPO(resumoRespostaChequeNacional2, "resumoRespostaChequeNacional",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTACHEQUENACIONAL2)

// Same members, in the same order, as resumoRespostaConfirmeTelefone2.
TAVIL_SPC_TIPO(resumoRespostaDeclaracaoAutomotiva2, "resumoRespostaDeclaracaoAutomotiva",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTACONFIRMETELEFONE2)

// Same members, in the same order, as resumoRespostaConfirmeTelefone2.
TAVIL_SPC_TIPO(resumoRespostaCheckautoSenior2, "resumoRespostaCheckautoSenior",
               TAVIL_SPC_MEMBROS_RESUMORESPOSTACONFIRMETELEFONE2)

#define TAVIL_SPC_MEMBROS_RESPOSTALISTAGEMPASSAGEMACONFIRMAR2(M)                                             \
    M(Lista<passagemAConfirmar2>, passagensAConfirmar, "passagensAConfirmar", kMembroLista)                  \
    M(DataHora, data, "data", kMembroOpcional)                                                               \
    M(Texto, quantidade, "quantidade", kMembroOpcional)
TAVIL_SPC_TIPO(RespostaListagemPassagemAConfirmar2, "RespostaListagemPassagemAConfirmar",
               TAVIL_SPC_MEMBROS_RESPOSTALISTAGEMPASSAGEMACONFIRMAR2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONFIRMACAOPASSAGEMACONFIRMAR2(M)                                          \
    M(DataHora, data, "data", kMembroOpcional)                                                               \
    M(Texto, quantidade, "quantidade", kMembroOpcional)                                                      \
    M(Lista<ConfirmacaoPassagemAConfirmar2>, confirmacoesPassagemAConfirmar,                                 \
      "confirmacoesPassagemAConfirmar", kMembroLista)
TAVIL_SPC_TIPO(RespostaConfirmacaoPassagemAConfirmar2, "RespostaConfirmacaoPassagemAConfirmar",
               TAVIL_SPC_MEMBROS_RESPOSTACONFIRMACAOPASSAGEMACONFIRMAR2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTACONFIRMETELEFONE2(M)                                               \
    M(Registro<resumoRespostaConfirmeTelefone2>, resumoRespostaConfirmeTelefone,                             \
      "resumoRespostaConfirmeTelefone", kMembroOpcional)                                                     \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Lista<telefone2>, telefones, "telefones", kMembroLista)
TAVIL_SPC_TIPO(RespostaConsultaConfirmeTelefone2, "RespostaConsultaConfirmeTelefone",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTACONFIRMETELEFONE2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTACONFIRMERGSC2(M)                                                   \
    M(Registro<resumoRespostaConfirmeRGSC2>, resumoRespostaConfirmeRGSC, "resumoRespostaConfirmeRGSC",       \
      kMembroOpcional)                                                                                       \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Registro<consumidorCiasc2>, consumidorCiasc, "consumidorCiasc", kMembroOpcional)
TAVIL_SPC_TIPO(RespostaConsultaConfirmeRGSC2, "RespostaConsultaConfirmeRGSC",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTACONFIRMERGSC2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTACONFIRMECADASTRO2(M)                                               \
    M(Registro<resumoRespostaConfirmeCadastro2>, resumoRespostaConfirmeCadastro,                             \
      "resumoRespostaConfirmeCadastro", kMembroOpcional)                                                     \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Lista<telefone2>, telefones, "telefones", kMembroLista)                                                \
    M(Registro<consumidorCiasc2>, consumidorCiasc, "consumidorCiasc", kMembroOpcional)
TAVIL_SPC_TIPO(RespostaConsultaConfirmeCadastro2, "RespostaConsultaConfirmeCadastro",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTACONFIRMECADASTRO2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTACHEQUENACIONAL2(M)                                                 \
    M(Registro<resumoRespostaChequeNacional2>, resumoRespostaChequeNacional, "resumoRespostaChequeNacional", \
      kMembroOpcional)                                                                                       \
    M(Registro<consumidor2>, consumidor, "consumidor", kMembroOpcional)                                      \
    M(Registro<cep2>, cep, "cep", kMembroOpcional)                                                           \
    M(Lista<relacionamentoCPF2>, relacionamentosCPF, "relacionamentosCPF", kMembroLista)                     \
    M(Lista<registroCheque2>, registrosCheque, "registrosCheque", kMembroLista)                              \
    M(Lista<passagem2>, passagens, "passagens", kMembroLista)                                                \
    M(Lista<resumoPassagem2>, resumosPassagem, "resumosPassagem", kMembroLista)                              \
    M(Lista<alerta2>, alertas, "alertas", kMembroLista)                                                      \
    M(Lista<ccf2>, ccfs, "ccfs", kMembroLista)                                                               \
    M(Lista<contraOrdem2>, contraOrdens, "contraOrdens", kMembroLista)                                       \
    M(Lista<contraOrdemDocumentoDiferente2>, contraOrdensDocumentoDiferente,                                 \
      "contraOrdensDocumentoDiferente", kMembroLista)                                                        \
    M(Registro<agencia2>, agencia, "agencia", kMembroOpcional)                                               \
    M(Lista<chequePre2>, chequesPre, "chequesPre", kMembroLista)                                             \
    M(Lista<boletimOcorrencia2>, boletinsOcorrencia, "boletinsOcorrencia", kMembroLista)                     \
    M(Registro<excessoPassagem2>, excessoPassagem, "excessoPassagem", kMembroOpcional)
TAVIL_SPC_TIPO(RespostaConsultaChequeNacional2, "RespostaConsultaChequeNacional",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTACHEQUENACIONAL2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTADECLARACAOAUTOMOTIVA2(M)                                           \
    M(Registro<resumoRespostaDeclaracaoAutomotiva2>, resumoRespostaDeclaracaoAutomotiva,                     \
      "resumoRespostaDeclaracaoAutomotiva", kMembroOpcional)                                                 \
    M(Registro<binNacional2>, binNacional, "binNacional", kMembroOpcional)                                   \
    M(Lista<historicoRouboFurtoVeiculo2>, historicosRouboFurto, "historicosRouboFurto", kMembroLista)        \
    M(Registro<perdaTotalVeiculo2>, perdaTotalVeiculo, "perdaTotalVeiculo", kMembroOpcional)                 \
    M(Registro<informacaoDebitoVeiculo2>, informacaoDebitoVeiculo, "informacaoDebitoVeiculo",                \
      kMembroOpcional)                                                                                       \
    M(Registro<importacaoVeiculo2>, importacaoVeiculo, "importacaoVeiculo", kMembroOpcional)                 \
    M(Registro<informacaoFinanciamentoVeiculo2>, informacaoFinanciamentoVeiculo,                             \
      "informacaoFinanciamentoVeiculo", kMembroOpcional)                                                     \
    M(Registro<faturamentoVeiculo2>, faturamentoVeiculo, "faturamentoVeiculo", kMembroOpcional)              \
    M(Lista<restricaoVeiculo2>, restricoesVeiculo, "restricoesVeiculo", kMembroLista)
TAVIL_SPC_TIPO(RespostaConsultaDeclaracaoAutomotiva2, "RespostaConsultaDeclaracaoAutomotiva",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTADECLARACAOAUTOMOTIVA2)

#define TAVIL_SPC_MEMBROS_RESPOSTACONSULTACHECKAUTOSENIOR2(M)                                                \
    M(Registro<resumoRespostaCheckautoSenior2>, resumoRespostaCheckautoSenior,                               \
      "resumoRespostaCheckautoSenior", kMembroOpcional)                                                      \
    M(Lista<decodificadorChassi2>, decodificadoresChassi, "decodificadoresChassi", kMembroLista)             \
    M(Registro<informacaoAcidenteVeiculo2>, informacaoAcidenteVeiculo, "informacaoAcidenteVeiculo",          \
      kMembroOpcional)                                                                                       \
    M(Registro<informacaoQuilometragemVeiculo2>, informacaoQuilometragemVeiculo,                             \
      "informacaoQuilometragemVeiculo", kMembroOpcional)                                                     \
    M(Registro<informacaoLeilaoVeiculo2>, informacaoLeilaoVeiculo, "informacaoLeilaoVeiculo",                \
      kMembroOpcional)                                                                                       \
    M(Registro<duplicidadeMotor2>, duplicidadeMotor, "duplicidadeMotor", kMembroOpcional)                    \
    M(Lista<informacaoFraudeVeiculo2>, informacoesFraudeVeiculo, "informacoesFraudeVeiculo", kMembroLista)   \
    M(Lista<garantiaProcedenciaVeiculo2>, garantiasProcedenciaVeiculo, "garantiasProcedenciaVeiculo",        \
      kMembroLista)                                                                                          \
    M(Registro<gravacaoVeiculo2>, gravacaoVeiculo, "gravacaoVeiculo", kMembroOpcional)                       \
    M(Lista<recallVeiculo2>, recallsVeiculo, "recallsVeiculo", kMembroLista)                                 \
    M(Lista<inspecaoVeicular2>, inspecoesVeicular, "inspecoesVeicular", kMembroLista)                        \
    M(Registro<agregadoVeiculo2>, agregadoVeiculo, "agregadoVeiculo", kMembroOpcional)                       \
    M(Lista<cotacaoVeiculo2>, cotacoesVeiculo, "cotacoesVeiculo", kMembroLista)                              \
    M(Registro<licenciamentoVeiculo2>, licenciamentoVeiculo, "licenciamentoVeiculo", kMembroOpcional)        \
    M(Lista<historicoConsultaVeiculo2>, historicosConsultaVeiculo, "historicosConsultaVeiculo",              \
      kMembroLista)                                                                                          \
    M(Registro<informacaoDebitoVeiculo2>, informacaoDebitoVeiculo, "informacaoDebitoVeiculo", kMembroOpcional)
TAVIL_SPC_TIPO(RespostaConsultaCheckautoSenior2, "RespostaConsultaCheckautoSenior",
               TAVIL_SPC_MEMBROS_RESPOSTACONSULTACHECKAUTOSENIOR2)

// Element classes: the same type under the name of its XML element.
using AssociadoWS = associadoWS2;
using FiltroConsultaConfirmeTelefoneWS = filtroConsultaConfirmeTelefoneWS2;
using FiltroConsultaConfirmeRGSCWS = filtroConsultaConfirmeRGSCWS2;
using InsumoEscalonadoConfirmaCadastroRendaEnderecoEmprego =
    insumoEscalonadoConfirmaCadastroRendaEnderecoEmprego2;
using InsumoEscalonadoConfirmaCadastroEnderecoTelefone = insumoEscalonadoConfirmaCadastroEnderecoTelefone2;
using InsumoEscalonadoConfirmaCadastroMapaEnderecoHistorico =
    insumoEscalonadoConfirmaCadastroMapaEnderecoHistorico2;
using FiltroConsultaConfirmeCadastroWS = filtroConsultaConfirmeCadastroWS2;
using FiltroConsultaChequeNacionalWS = filtroConsultaChequeNacionalWS2;
using FiltroConsultaDeclaracaoAutomotivaWS = filtroConsultaDeclaracaoAutomotivaWS2;
using FiltroConsultaCheckautoSeniorWS = filtroConsultaCheckautoSeniorWS2;
using ResumoRespostaConfirmeTelefone = resumoRespostaConfirmeTelefone2;
using ResumoRespostaConfirmeRGSC = resumoRespostaConfirmeRGSC2;
using ResumoRespostaConfirmeCadastro = resumoRespostaConfirmeCadastro2;
using ResumoRespostaChequeNacional = resumoRespostaChequeNacional2;
using ResumoRespostaDeclaracaoAutomotiva = resumoRespostaDeclaracaoAutomotiva2;
using ResumoRespostaCheckautoSenior = resumoRespostaCheckautoSenior2;
using RespostaListagemPassagemAConfirmar = RespostaListagemPassagemAConfirmar2;
using RespostaConfirmacaoPassagemAConfirmar = RespostaConfirmacaoPassagemAConfirmar2;
using RespostaConsultaConfirmeTelefone = RespostaConsultaConfirmeTelefone2;
using RespostaConsultaConfirmeRGSC = RespostaConsultaConfirmeRGSC2;
using RespostaConsultaConfirmeCadastro = RespostaConsultaConfirmeCadastro2;
using RespostaConsultaChequeNacional = RespostaConsultaChequeNacional2;
using RespostaConsultaDeclaracaoAutomotiva = RespostaConsultaDeclaracaoAutomotiva2;
using RespostaConsultaCheckautoSenior = RespostaConsultaCheckautoSenior2;

} // namespace tavil::shared::spc
