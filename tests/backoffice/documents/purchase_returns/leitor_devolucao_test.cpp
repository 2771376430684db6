/*
 * Checks the reading list a user fills while returning consigned items: adding readings, changing
 * quantities, the final check, the text search and the decoding of scale labels. Itens supplies
 * the same three sold lines to the tests that need them, and everything runs in memory without a
 * database. Refusals come back as message text, with an empty string meaning success.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/purchase/returns/leitor_devolucao.h"

namespace {

using namespace tavil::backoffice::purchase_returns;

// The consigned sale: CANETA AZUL sold 2 (line 501), CANETA VERMELHA 3 (line 502), BORRACHA 1 (line 503).
std::vector<TItemDevolucao> Itens()
{
    const auto item = [](int linha, int ident, int estoque, const char *desc, const char *barra, int qtd) {
        TItemDevolucao i;
        i.ID_ITEM = linha;
        i.ID_IDENTIFICADOR = ident;
        i.ID_ESTOQUE = estoque;
        i.DESC_GRADE = QString::fromLatin1(desc);
        i.COD_BARRA = QString::fromLatin1(barra);
        i.REFERENCIA = QStringLiteral("R-%1").arg(ident);
        // The three quantities start equal, so the limit in these tests is the full quantity sold.
        i.QTD_ITEM = i.QTD_DISPONIVEL = i.QTD_ORIGINAL = Currency(qtd);
        return i;
    };
    // The order matters, since Adiciona and the search results refer to items by position: 0 is
    // CANETA AZUL, 1 CANETA VERMELHA and 2 BORRACHA.
    return {item(501, 3001, 31, "CANETA AZUL", "7890000000011", 2),
            item(502, 3002, 32, "CANETA VERMELHA", "7890000000028", 3),
            item(503, 3003, 33, "BORRACHA", "7890000000035", 1)};
}

TEST(LeitorDevolucao, TerceiraLeituraDeUmItemVendidoDuasVezesERecusada)
{
    TLeituraDevolucao l(Itens());
    EXPECT_EQ(l.Adiciona(0), QString());
    EXPECT_EQ(l.Adiciona(0), QString());
    EXPECT_EQ(l.Adiciona(0), QStringLiteral("Quantidade informada é maior que a vendida."));
    // Each accepted reading is an entry of its own and the refused third adds none. QuantidadeLida
    // sums the entries of a line, 1 + 1 = 2, and gives zero for a line never read.
    EXPECT_EQ(l.Lidos().size(), 2u);
    EXPECT_EQ(l.QuantidadeLida(501), Currency(2));
    EXPECT_EQ(l.QuantidadeLida(502), Currency());
}

TEST(LeitorDevolucao, QuantidadeAcimaDaVendidaVoltaAAnterior)
{
    TLeituraDevolucao l(Itens());
    l.Adiciona(1);
    // The index here is the position in the list of readings, not in Itens: item 1 was the first
    // one read, so it sits at 0.
    EXPECT_EQ(l.AlteraQuantidade(0, Currency(4)),
              QStringLiteral("Quantidade informada é maior que a vendida."));
    // The refused 4 exceeds the 3 sold, and the entry keeps the 1 it had from the reading.
    EXPECT_EQ(l.Lidos()[0].QTD, Currency(1));
    EXPECT_EQ(l.AlteraQuantidade(0, Currency(3)), QString());
    EXPECT_EQ(l.QuantidadeLida(502), Currency(3));
    // Zero is accepted while editing and stopped only by ConfereOK, which names the item; the
    // negative quantity below is also caught there.
    EXPECT_EQ(l.AlteraQuantidade(0, Currency()), QString());
    EXPECT_EQ(l.ConfereOK(),
              QStringLiteral("Não foi informada a quantidade a ser devolvida para o item CANETA "
                             "VERMELHA.\r\rInforme a quantidade ou remova o item da listagem."));
    l.AlteraQuantidade(0, Currency(-1));
    EXPECT_EQ(l.ConfereOK(), QStringLiteral("Existe um item com quantidade negativa, favor verificar"));
    l.Remove(0);
    // With its only entry removed the list is empty, and an empty list passes the check.
    EXPECT_EQ(l.ConfereOK(), QString());
}

// Expected values are positions in Itens. Letter case is ignored, Contendo finds the words in any
// order, as "verm can" shows, and the bar code, stock id, identifier and reference are searched
// besides the description.
TEST(LeitorDevolucao, PesquisaPorModoECodigos)
{
    const auto itens = Itens();
    const struct
    {
        const char *texto;
        TModoPesquisaLeitor modo;
        std::vector<int> esperado;
    } casos[] = {{"caneta", TModoPesquisaLeitor::ComecandoCom, {0, 1}},
                 {"caneta", TModoPesquisaLeitor::CampoInteiro, {}},
                 {"caneta azul", TModoPesquisaLeitor::CampoInteiro, {0}},
                 {"verm can", TModoPesquisaLeitor::Contendo, {1}},
                 {"7890000000035", TModoPesquisaLeitor::ComecandoCom, {2}},
                 {"32", TModoPesquisaLeitor::ComecandoCom, {1}},
                 {"3003", TModoPesquisaLeitor::ComecandoCom, {2}},
                 {"r-3001", TModoPesquisaLeitor::CampoInteiro, {0}},
                 {"' or 1=1", TModoPesquisaLeitor::Contendo, {}}};
    for (const auto &c : casos)
        EXPECT_EQ(PesquisaItensLeitor(itens, QString::fromLatin1(c.texto), c.modo), c.esperado) << c.texto;
    EXPECT_TRUE(LeituraIdentificaItem(itens[0], QStringLiteral("caneta azul")));
    EXPECT_TRUE(LeituraIdentificaItem(itens[0], QStringLiteral("7890000000011")));
    EXPECT_TRUE(LeituraIdentificaItem(itens[0], QStringLiteral("31")));
    // Identifying an item takes the whole description or a whole code, so the shared beginning
    // "caneta" is not enough.
    EXPECT_FALSE(LeituraIdentificaItem(itens[0], QStringLiteral("caneta")));
}

TEST(LeitorDevolucao, EtiquetaDeBalanca)
{
    // The five digits after the leading 2 are 00123, and the code is returned without its leading
    // zeros.
    EXPECT_EQ(CodigoEtiquetaBalanca(QStringLiteral("2001230001509")), QStringLiteral("123"));
    EXPECT_EQ(CodigoEtiquetaBalanca(QStringLiteral("7891234567895")), QString());
    // Differs from the first label only in the seventh digit, 1 instead of 0, and that alone makes
    // the result empty.
    EXPECT_EQ(CodigoEtiquetaBalanca(QStringLiteral("2001231001509")), QString());
    EXPECT_EQ(CodigoEtiquetaBalanca(QStringLiteral("20012")), QString());
}

} // namespace
