/*
 * Checks the questions and refusals shown when orders are chosen for import into a sale, and which
 * lines of a service order may come in. For marked orders, one evaluation returns the decision,
 * the full text and whether the sellers differ, so the caller can act without examining the list
 * again. Refusals come first; otherwise warnings are placed before one closing question. The
 * functions work on plain values, with no database or screen.
 */
#include <gtest/gtest.h>

#include "pos/sale/imports/order_choice.h"
#include "pos/sale/imports/service_order_rules.h"

namespace {

using namespace tavil::pos;
using D = DecisaoDavsMarcados;

// The second argument selects the wording: 4 gives a sales order and 17 a quotation.
TEST(EscolhaDavs, SingleOrderQuestionNamesTheKind)
{
    EXPECT_EQ(PerguntaImportaDav(123, 4), QStringLiteral("Deseja importar o pedido de venda nº 123 para finalizar a venda?"));
    EXPECT_EQ(PerguntaImportaDav(124, 17), QStringLiteral("Deseja importar o orçamento nº 124 para finalizar a venda?"));
}

TEST(EscolhaDavs, MarkedOrders)
{
    // The expected messages are assembled from these pieces, so the table shows which warnings
    // apply and in what order: instalments, then sellers, then the question.
    const QString final = QStringLiteral("Deseja importar os registros marcados para finalizar a venda?");
    const QString parcelas = QStringLiteral("Não é possível importar o parcelamento para o documento fiscal quando "
                                            "importado múltiplos documentos.\r\n\r\n");
    const QString vendedores = QStringLiteral(
        "Os DAVs selecionados possuem vendedores diferentes, ao seguir com a importação o documento fiscal ficará "
        "vinculado ao usuário logado no Caixa. Caso necessite que fique vinculado ao vendedor do DAV importe "
        "individualmente ou agrupados do mesmo vendedor.\r\n\r\n");
    // In the marked pairs the second number is the seller, so 4, 4 and 7 count as different.
    // Observations with several orders are refused outright, while instalments with several orders
    // just add a warning; a single order triggers neither.
    struct Caso
    {
        std::vector<TDavMarcado> marcados;
        bool obs, parcelas;
        D decisao;
        QString mensagem;
        bool diferentes;
    } casos[] = {
        {{}, false, true, D::NenhumMarcado, QStringLiteral("Nenhum registro marcado para importação."), false},
        {{{1, 4}, {2, 4}, {3, 4}}, true, false, D::ObservacaoMultiplos,
         QStringLiteral("Não é possível importar a observação para o documento fiscal quando importado múltiplos "
                        "documentos."),
         false},
        {{{1, 4}}, true, true, D::Pergunta, final, false}, // one order keeps its observation and instalments
        {{{1, 4}, {2, 4}}, false, true, D::Pergunta, parcelas + final, false},
        {{{1, 4}, {2, 4}, {3, 7}}, false, false, D::Pergunta, vendedores + final, true},
        {{{1, 4}, {2, 7}}, false, true, D::Pergunta, parcelas + vendedores + final, true},
    };
    // The case is identified by its size in a failure text, and the count returned must equal the
    // number of marked orders, including zero for the empty list.
    for (const Caso &c : casos) {
        const auto r = AvaliaDavsMarcados(c.marcados, c.obs, c.parcelas);
        EXPECT_EQ(r.decisao, c.decisao) << c.marcados.size();
        EXPECT_EQ(r.mensagem, c.mensagem) << c.marcados.size();
        EXPECT_EQ(r.vendedoresDiferentes, c.diferentes) << c.marcados.size();
        EXPECT_EQ(r.marcados, int(c.marcados.size()));
    }
}

TEST(EscolhaDavs, ServiceOrderLinesAndNothingImported)
{
    // A line with 0 can be imported whatever the switch says in this check, while one with 9 needs
    // the switch on.
    EXPECT_TRUE(LinhaOsImportavel(0, false));
    EXPECT_FALSE(LinhaOsImportavel(9, false));
    EXPECT_TRUE(LinhaOsImportavel(9, true));
    using tavil::platform::Currency;
    // The longer explanation needs both conditions, a zero amount and services switched off. With
    // an amount of 50, or with services enabled, that reason would not hold, so the short text is
    // used.
    EXPECT_EQ(MensagemNenhumItemOs(Currency(0), false),
              QStringLiteral("Nenhum item do DAV-OS foi importado.\r\n\r\nO DAV-OS possuí apenas serviço e a "
                             "importação dos serviços não está habilitada."));
    EXPECT_EQ(MensagemNenhumItemOs(Currency(50), false), QStringLiteral("Nenhum item do DAV-OS foi importado."));
    EXPECT_EQ(MensagemNenhumItemOs(Currency(0), true), QStringLiteral("Nenhum item do DAV-OS foi importado."));
}

} // namespace
