#pragma once

#include <cstdint>

// The eleven functions of the SiTef network's client library as this system calls them: C calling
// convention, zero-terminated single-byte texts (Windows-1252, or UTF-8 when the gestor is told so), 16- and
// 32-bit integers. The binding looks them up by these names; the tests' stand-in library defines them with
// the same types.
extern "C" {
using TavilCliSiTefConfigura = int32_t (*)(const char *enderecoIP, const char *codigoLoja,
                                           const char *numeroTerminal, int16_t configuraResultado,
                                           const char *parametrosAdicionais);
using TavilCliSiTefIniciaFuncao = int32_t (*)(int32_t modalidade, const char *valor, const char *cupomFiscal,
                                              const char *dataFiscal, const char *horario,
                                              const char *operador, const char *paramAdic);
using TavilCliSiTefContinuaFuncao = int32_t (*)(int32_t *proximoComando, int32_t *tipoCampo,
                                                int16_t *tamanhoMinimo, int16_t *tamanhoMaximo, char *buffer,
                                                int32_t tamMaxBuffer, int32_t continuaNavegacao);
using TavilCliSiTefFinalizaFuncao = void (*)(int16_t confirma, const char *cupomFiscal,
                                             const char *dataFiscal, const char *horaFiscal,
                                             const char *paramAdic);
using TavilCliSiTefMensagemPinPad = int32_t (*)(const char *mensagem);
using TavilCliSiTefPendentes = int32_t (*)(const char *dataFiscal, const char *cupomFiscal);
using TavilCliSiTefValidaCodigoBarras = int32_t (*)(const char *dados, int16_t *tipo);
using TavilCliSiTefEnviaRecebe = int32_t (*)(int16_t redeDestino, int16_t funcaoSiTef, int16_t offsetCartao,
                                             const char *dadosTx, int16_t tamDadosTx, char *dadosRx,
                                             int16_t tamMaxDadosRx, int16_t *codigoResposta,
                                             int16_t tempoEsperaRx, const char *cupomFiscal,
                                             const char *dataFiscal, const char *horario,
                                             const char *operador, int16_t tipoTransacao);
using TavilCliSiTefPresencaPinPad = int32_t (*)();
using TavilCliSiTefObtemDadoPinPad = int32_t (*)(const char *chaveAcesso, const char *identificador,
                                                 const char *entrada, char *saida);
using TavilCliSiTefLeDigitoPinPad = int32_t (*)(const char *mensagemDisplay, char *saida);
}
