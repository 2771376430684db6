/*
 * Checks the report of sales made on ECF registers in its four layouts: sold items, cancelled
 * items, payment forms and ICMS rates. Each test loads the store month and then the coupons, and
 * mes builds the options for a layout and an optional register. The same coupons must give the
 * same total of 142 by item, by payment and by rate, which ties those layouts together. The last
 * test renders each layout and compares it with its golden result.
 */
#include "backoffice/reports/sales/ecf_report.h"

#include <gtest/gtest.h>

#include "platform/report/report_objects.h"
#include "report_test_support.h"
#include "store_month_fixture.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

// An empty caixa, the default, means no filter by register.
TOpcoesVendasECF mes(TLayoutVendasECF layout, const QString &caixa = QString())
{
    TOpcoesVendasECF o;
    o.inicial = rel::kInicioMes;
    o.final = rel::kFimMes;
    o.layout = layout;
    o.caixa = caixa;
    return o;
}

TEST(RelVendasECF, LayoutsECaixas)
{
    rel::CarregaMesLoja(conexao());
    rel::CarregaCuponsECF(conexao());
    struct Caso
    {
        const char *nome;
        TLayoutVendasECF layout;
        QString caixa;
        int linhas;
        double total;
    };
    // Rows are items or payments depending on the layout, but the three views of valid sales all
    // total 142: 100 on register 001 and 42 on 002. Text without a digit, such as " x ", sets no
    // filter. The text with apostrophes does contain digits, so it filters, is compared as a plain
    // value and matches no register.
    const Caso casos[] = {
        {"itens vendidos", TLayoutVendasECF::Itens, "", 3, 142},
        {"itens do caixa 001", TLayoutVendasECF::Itens, "001", 2, 100},
        {"caixa sem dígito lista todos", TLayoutVendasECF::Itens, " x ", 3, 142},
        // the cancelled items, those of the cancelled coupon too
        {"itens cancelados", TLayoutVendasECF::Cancelados, "", 2, 50},
        {"por forma de pagamento", TLayoutVendasECF::FormasPagto, "", 3, 142},
        {"formas do caixa 002", TLayoutVendasECF::FormasPagto, "002", 1, 42},
        {"por tributação", TLayoutVendasECF::Tributacao, "", 3, 142},
        {"caixa digitado com apóstrofo", TLayoutVendasECF::Itens, "1' or '1'='1", 0, 0},
    };
    for (const Caso &c : casos) {
        const TDadosVendasECF d = CarregaVendasECF(conexao(), mes(c.layout, c.caixa));
        EXPECT_EQ(d.vendas->rowCount(), c.linhas) << c.nome;
        EXPECT_DOUBLE_EQ(rel::SomaCampo(*d.vendas, "VLR_TOTAL"), c.total) << c.nome;
    }
    const TDadosVendasECF itens = CarregaVendasECF(conexao(), mes(TLayoutVendasECF::Itens));
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*itens.vendas, "CUSTO_COMPRA"), 65.0);
    EXPECT_EQ(rel::ValoresCampo(*itens.vendas, "DESCRICAO").first(),
              QStringLiteral("110 - BONE")); // by coupon, then description
}

TEST(RelVendasECF, PagamentosComTrocoEEstornoEAliquotas)
{
    rel::CarregaMesLoja(conexao());
    rel::CarregaCuponsECF(conexao());
    const TDadosVendasECF f = CarregaVendasECF(conexao(), mes(TLayoutVendasECF::FormasPagto));
    // the change of COO 900 comes off its first payment only; the reversal of COO 901 is left out
    EXPECT_EQ(rel::ValoresCampo(*f.vendas, "COO"), (QStringList{"900", "900", "901"}));
    EXPECT_EQ(rel::ValoresCampo(*f.vendas, "DESCRICAO"),
              (QStringList{"CARTAO CREDITO", "DINHEIRO", "DINHEIRO"}));
    // The payments of COO 900 come to 50 + 50 = 100 once the change is taken off, equal to its
    // items of 55 and 45. Change taken off both payments would leave them short of the items.
    EXPECT_EQ(rel::ValoresCampo(*f.vendas, "VLR_TOTAL"), (QStringList{"50", "50", "42"}));
    // the name typed on the coupon, else the customer's
    EXPECT_EQ(rel::ValoresCampo(*f.vendas, "CLIENTE"),
              (QStringList{"CONSUMIDOR ANA", "CONSUMIDOR ANA", "JOAO SOUZA"}));
    EXPECT_EQ(rel::ValoresCampo(*f.resumo, "DESCRICAO"), (QStringList{"CARTAO CREDITO", "DINHEIRO"}));
    // The summary merges the payments of different coupons by form: DINHEIRO is 50 + 42 = 92.
    EXPECT_EQ(rel::ValoresCampo(*f.resumo, "VLR_TOTAL"), (QStringList{"50", "92"}));
    const TDadosVendasECF t = CarregaVendasECF(conexao(), mes(TLayoutVendasECF::Tributacao));
    // Rates are in numeric order; sorted as text, 18 would come before 7.
    EXPECT_EQ(rel::ValoresCampo(*t.resumo, "ALI_ICM"), (QStringList{"7", "18"}));
    // The rates split the same sales: 45 + 97 = 142.
    EXPECT_EQ(rel::ValoresCampo(*t.resumo, "VLR_TOTAL"), (QStringList{"45", "97"}));
}

TEST(RelVendasECF, PaginasDosQuatroLayouts)
{
    rel::CarregaMesLoja(conexao());
    rel::CarregaCuponsECF(conexao());
    struct Caso
    {
        TLayoutVendasECF layout;
        const char *nome, *linha, *total;
    };
    // The amounts looked for differ by layout: the full total for items, the cancelled sum, and
    // for the last two a line of the summary, 92 in cash and 97 at 18%.
    const Caso casos[] = {
        {TLayoutVendasECF::Itens, "vendas_ecf_itens", "Custo Compra", "142,00"},
        {TLayoutVendasECF::Cancelados, "vendas_ecf_cancelados", "Cancelados", "50,00"},
        {TLayoutVendasECF::FormasPagto, "vendas_ecf_formas", "Formas de Pagameto", "92,00"},
        {TLayoutVendasECF::Tributacao, "vendas_ecf_tributacao", "Tributação - Alíquota ICMS", "97,00"},
    };
    for (const Caso &c : casos) {
        const TOpcoesVendasECF o = mes(c.layout);
        platform::report::Report r;
        rel::PreparaBase(r, o.inicial, o.final);
        MontaRelVendasECF(r);
        ConfiguraRelVendasECF(r, o, CarregaVendasECF(conexao(), o));
        const QString texto = rel::GeraPdf(r, QLatin1String(c.nome));
        // The expected texts hold accented letters in UTF-8, so they are converted with fromUtf8;
        // the case names are plain ASCII, for which QLatin1String is enough.
        for (const char *t : {"Relatório de Vendas no ECF", c.linha, c.total})
            EXPECT_NE(texto.indexOf(QString::fromUtf8(t)), -1) << c.nome << ": " << t;
        rel::ComparaGolden(QStringLiteral(TAVIL_SALES_GOLDEN), QLatin1String(c.nome), r);
    }
}

} // namespace
