// The product form's layout by item type and the item-type change rule, without widgets.
#include <gtest/gtest.h>

#include "backoffice/registrations/products/product_layout.h"
#include "backoffice/registrations/products/product_record.h"

namespace tavil::test {
namespace {

using namespace backoffice;

TEST(ProductLayoutTest, ServiceAndGoodsShowTheirOwnFields)
{
    const auto servico = LayoutPorTipoItem(9, true, QStringLiteral("N"), true, false);
    EXPECT_TRUE(servico.camposServico);
    EXPECT_FALSE(servico.camposProduto);
    EXPECT_FALSE(servico.pickersBeneficio);
    EXPECT_EQ(servico.legendaPromocao, QStringLiteral("Atacado"));
    EXPECT_FALSE(servico.grupoPromocional);
    EXPECT_FALSE(servico.abasProduto);
    EXPECT_FALSE(servico.abaLotes);
    EXPECT_TRUE(servico.gradeSerieNenhum);
    EXPECT_FALSE(servico.gradeSerieHabilitada);
    EXPECT_TRUE(servico.taxasIss);

    const auto produto = LayoutPorTipoItem(0, true, QStringLiteral("N"), true, false);
    EXPECT_FALSE(produto.camposServico);
    EXPECT_TRUE(produto.camposProduto);
    EXPECT_TRUE(produto.pickersBeneficio);
    EXPECT_EQ(produto.legendaPromocao, QStringLiteral("Preço Promocional / Atacado"));
    EXPECT_TRUE(produto.abasProduto);
    EXPECT_TRUE(produto.abaLotes);
    EXPECT_TRUE(produto.gradeSerieHabilitada);
    EXPECT_FALSE(produto.taxasIss);

    // "Serial" hides the batches even for goods; no benefit table hides its pickers; a stored product or
    // controlled batches keep the serial/grid choice.
    EXPECT_FALSE(LayoutPorTipoItem(0, true, QStringLiteral("S"), true, false).abaLotes);
    EXPECT_FALSE(LayoutPorTipoItem(0, true, QStringLiteral("N"), false, false).pickersBeneficio);
    EXPECT_FALSE(LayoutPorTipoItem(0, false, QStringLiteral("N"), true, false).gradeSerieHabilitada);
    EXPECT_FALSE(LayoutPorTipoItem(4, true, QStringLiteral("N"), true, true).gradeSerieHabilitada);
}

TEST(ProductLayoutTest, AStoredProductKeepsBeingGoodsOrService)
{
    struct Caso
    {
        int anterior, novo;
        bool produtoNovo;
        QString mensagem;
    };
    const QString troca =
        QStringLiteral("Não é possível alterar o tipo de item\rde Produto para Serviço (e vice-versa)");
    const Caso casos[] = {
        {0, -1, true, QStringLiteral("Campo Tipo de Item: deve ser selecionado.")},
        {0, 4, false, QString()},
        {0, 9, false, troca},
        {9, 0, false, troca},
        {0, 9, true, QString()},
        {9, 9, false, QString()},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ConfereTrocaTipoItem(c.anterior, c.novo, c.produtoNovo).value_or(QString()), c.mensagem)
            << c.anterior << " -> " << c.novo;
}

// Where the quantity is typed: never for a serial product nor for an employee without stock rights; a new
// product always; a stored one without a fiscal printer, or with one only a grid product registered today
// whose item has no movements.
TEST(ProductLayoutTest, QuantityIsTypedOnlyWhereItMayChange)
{
    const QDate hoje(2026, 5, 4);
    struct Caso
    {
        const char *nome;
        bool novo, impressora, movimentos;
        const char *gradeSerie;
        QDate cadastro;
        const char *permissoes;
        int funcionario;
        bool digitavel;
    } casos[] = {
        {"novo", true, true, false, "N", hoje, "11100000", 1, true},
        {"novo serial", true, false, false, "S", hoje, "11100000", 1, false},
        {"sem direito no estoque", true, false, false, "N", hoje, "00000000", 1, false},
        {"funcionario 0", true, false, false, "N", hoje, "00000000", 0, true},
        {"guardado sem impressora", false, false, true, "N", hoje.addDays(-9), "11100000", 1, true},
        {"guardado com impressora", false, true, false, "N", hoje, "11100000", 1, false},
        {"grade de hoje com impressora", false, true, false, "G", hoje, "11100000", 1, true},
        {"grade de hoje movimentada", false, true, true, "G", hoje, "11100000", 1, false},
        {"grade antiga com impressora", false, true, false, "G", hoje.addDays(-1), "11100000", 1, false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TCadastroProduto c;
        c.itens.emplace_back();
        c.itens.front().idIdentificador = caso.novo ? 0 : 7;
        if (!caso.novo)
            c.carregado = c.estoque;
        c.estoque.gradeSerie = QLatin1String(caso.gradeSerie);
        c.estoque.dtCadastro = caso.cadastro;
        const bool digitavel = QuantidadeEditavel(
            c, caso.impressora,
            [&](int id) {
                EXPECT_EQ(id, 7);
                return caso.movimentos;
            },
            hoje, QLatin1String(caso.permissoes), caso.funcionario);
        EXPECT_EQ(digitavel, caso.digitavel);
    }
}

// With fiscal documents in use (a fiscal printer, or an NFC-e issued in SC) an identifier with movements
// keeps its unit and IPPT; a product without a unit may still choose one.
TEST(ProductLayoutTest, MovedIdentifierKeepsItsUnitAndIppt)
{
    struct Caso
    {
        const char *nome;
        bool documentos, movimentos;
        int id;
        const char *unidade;
        bool unidadeTravada, ipptTravado;
    } casos[] = {{"sem documentos fiscais", false, true, 7, "UN", false, false},
                 {"sem movimentos", true, false, 7, "UN", false, false},
                 {"novo", true, true, 0, "UN", false, false},
                 {"movimentado", true, true, 7, "UN", true, true},
                 {"movimentado sem unidade", true, true, 7, "", false, true}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TCadastroProduto c;
        c.estoque.idTipoItem = 0;
        c.estoque.uniMedida = QLatin1String(caso.unidade);
        c.itens.emplace_back();
        c.itens.front().idIdentificador = caso.id;
        const auto travas = TravasPorMovimento(c, caso.documentos, [&](int) { return caso.movimentos; });
        EXPECT_EQ(travas.unidade, caso.unidadeTravada);
        EXPECT_EQ(travas.ippt, caso.ipptTravado);
    }
}

} // namespace
} // namespace tavil::test
