// The bank-interface result model and its two conversions.

#include <gtest/gtest.h>

#include "backoffice/finance/boleto/engine/retorno_ws.h"

using namespace tavil::backoffice::boleto;

// The result's parts are reachable straight from a new object, with no allocation by the caller:
// DadosRet holds TituloRet and IDBoleto, and TituloRet holds both parties.
TEST(RetornoWS, NovoResultadoTemTodasAsPartes)
{
    TFscBoletoRetornoWS r;
    EXPECT_TRUE(r.ListaRejeicao.isEmpty());
    EXPECT_EQ(r.HTTPResultCode, 0);
    EXPECT_TRUE(r.CodRetorno.isEmpty());
    EXPECT_TRUE(r.JSON.isEmpty());
    EXPECT_FALSE(r.indicadorContinuidade);
    r.DadosRet.TituloRet.Sacado.NomeSacado = QStringLiteral("Cliente");
    r.DadosRet.TituloRet.SacadoAvalista.NomeAvalista = QStringLiteral("Avalista");
    r.DadosRet.IDBoleto.LinhaDig = QStringLiteral("linha");
    EXPECT_EQ(r.DadosRet.TituloRet.Sacado.NomeSacado, QStringLiteral("Cliente"));

    // CriarRejeicaoLista returns a pointer to an item already in the list. Both codes are written
    // after the second creation, so the first pointer must survive the list growing, and the
    // indexes must follow creation order.
    TFscBoletoRejeicao *primeira = r.CriarRejeicaoLista();
    TFscBoletoRejeicao *segunda = r.CriarRejeicaoLista();
    primeira->Codigo = QStringLiteral("1");
    segunda->Codigo = QStringLiteral("2");
    ASSERT_EQ(r.ListaRejeicao.Count(), 2);
    EXPECT_NE(primeira, segunda);
    EXPECT_EQ(r.ListaRejeicao.GetObject(0)->Codigo, QStringLiteral("1"));
    EXPECT_EQ(r.ListaRejeicao.GetObject(1)->Codigo, QStringLiteral("2"));
    // An index equal to the count throws instead of returning null.
    EXPECT_THROW(r.ListaRejeicao.GetObject(2), std::out_of_range);
}

TEST(RetornoWS, TextosDaOperacaoEDoMetodo)
{
    // The last row casts 99, which has no enumerator in this table, to pin the fallback: an
    // unknown operation gives empty text and no exception.
    const std::pair<TOperacao, const char *> operacoes[] = {
        {TOperacao::tpInclui, "INCLUI_BOLETO"},
        {TOperacao::tpAltera, "ALTERA_BOLETO"},
        {TOperacao::tpBaixa, "BAIXA_BOLETO"},
        {TOperacao::tpConsulta, "CONSULTA_BOLETO"},
        {TOperacao::tpConsultaDetalhe, "CONSULTA_BOLETO_DETALHE"},
        {TOperacao::tpPIXCriar, "PIX_CRIAR"},
        {TOperacao::tpPIXCancelar, "PIX_CANCELAR"},
        {TOperacao::tpPIXConsultar, "PIX_CONSULTAR"},
        {TOperacao::tpCancelar, "CANCELAR_BOLETO"},
        {TOperacao::tpTicket, "GERA_TICKET"},
        {TOperacao(99), ""}};
    for (const auto &[operacao, texto] : operacoes)
        EXPECT_EQ(OperacaoToTexto(operacao), QString::fromLatin1(texto));
    EXPECT_EQ(MetodoHTTPToTexto(TMetodoHTTP::htPATCH), QStringLiteral("PATCH"));
    EXPECT_EQ(MetodoHTTPToTexto(TMetodoHTTP::htDELETE), QStringLiteral("DELETE"));
    // The method conversion has the same fallback, so a caller sees an unknown value as an empty
    // string.
    EXPECT_EQ(MetodoHTTPToTexto(TMetodoHTTP(9)), QString());
}
