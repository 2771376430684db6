#include "backoffice/finance/boleto/engine/retorno_ws.h"

#include "fiscal/enums/conversion.h"

namespace tavil::backoffice::boleto {

namespace {

using fiscal::CodeRow;

const CodeRow<TOperacao> TabelaOperacao[] = {
    {"INCLUI_BOLETO", TOperacao::tpInclui},       {"ALTERA_BOLETO", TOperacao::tpAltera},
    {"BAIXA_BOLETO", TOperacao::tpBaixa},         {"CONSULTA_BOLETO", TOperacao::tpConsulta},
    {"GERA_TICKET", TOperacao::tpTicket},         {"CONSULTA_BOLETO_DETALHE", TOperacao::tpConsultaDetalhe},
    {"PIX_CRIAR", TOperacao::tpPIXCriar},         {"PIX_CANCELAR", TOperacao::tpPIXCancelar},
    {"PIX_CONSULTAR", TOperacao::tpPIXConsultar}, {"CANCELAR_BOLETO", TOperacao::tpCancelar},
};

const CodeRow<TMetodoHTTP> TabelaMetodoHTTP[] = {
    {"POST", TMetodoHTTP::htPOST}, {"GET", TMetodoHTTP::htGET},       {"PATCH", TMetodoHTTP::htPATCH},
    {"PUT", TMetodoHTTP::htPUT},   {"DELETE", TMetodoHTTP::htDELETE},
};

} // namespace

TFscBoletoRejeicao *TFscBoletoRetornoWS::CriarRejeicaoLista()
{
    auto rejeicao = std::make_unique<TFscBoletoRejeicao>();
    TFscBoletoRejeicao *criada = rejeicao.get();
    ListaRejeicao.Add(std::move(rejeicao));
    return criada;
}

QString OperacaoToTexto(TOperacao operacao)
{
    return fiscal::EnumToTexto(operacao, TabelaOperacao);
}

QString MetodoHTTPToTexto(TMetodoHTTP metodo)
{
    return fiscal::EnumToTexto(metodo, TabelaMetodoHTTP);
}

} // namespace tavil::backoffice::boleto
