#include "backoffice/reports/finance/register_closing.h"

#include <gtest/gtest.h>

#include "finance_fixtures.h"
#include "finance_test_support.h"
#include "platform/report/prepared_report.h"
#include "report_test_support.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

TFiltroFechamentoCaixa filtro(const QDate &inicio, const QDate &fim, int caixa = 0, bool pendentes = true)
{
    TFiltroFechamentoCaixa f;
    f.inicio = inicio;
    f.fim = fim;
    f.caixa = caixa;
    f.pendentes = pendentes;
    return f;
}

const QDate kDia10{2024, 3, 10}, kDia11{2024, 3, 11}, kDia12{2024, 3, 12};

// The colour the object of that name printed in (the first one found).
QColor corDe(const platform::report::PreparedReport &p, const QString &nome)
{
    for (const auto &pagina : p.pages)
        for (const auto &b : pagina.bands)
            for (const auto &o : b.objects)
                if (o.name == nome)
                    return o.style.color;
    return {};
}

} // namespace

TEST(FechamentoCaixa, TiposTotaisEDiferencasDoCaixaCego)
{
    rel::CarregaFechamentosPdv(rel::conexao());
    EXPECT_EQ(CaixasFechamento(rel::conexao()), (QList<int>{1, 2, 3, 1234})); // 1234: the store month's register
    const TDadosFechamentoCaixa d = CarregaFechamentoCaixa(rel::conexao(), filtro(kDia10, kDia10));
    // the cancelled and the denied sales never count; zero kinds (receipts into banks) are not listed
    EXPECT_EQ(rel::Linhas(*d.fechamento, {"TIPOVENDA", "ID_PDV_MOV", "CAIXA", "ID_FMANFCE", "DESCRICAO", "VLR_TOTAL",
                                          "NOME"}),
              "0|10|1|1|Dinheiro|650|ANA VENDEDORA\n"
              "0|10|1|3|Cartão de Crédito|200|ANA VENDEDORA\n"
              "0|10|1|95|Abertura|100|ANA VENDEDORA\n"
              "0|10|1|96|Suprimento|50|ANA VENDEDORA\n"
              "0|10|1|97|Sangria|-30|ANA VENDEDORA\n"
              "0|10|1|98|Troco Crédito Cliente|5|ANA VENDEDORA\n"
              "0|10|1|99|Recebimento|40|ANA VENDEDORA\n"
              "0|10|1|101|Recebimento de Contas Crédito Cliente|-40|ANA VENDEDORA\n"
              "1|3|3|1|Dinheiro|25|ANA VENDEDORA");
    // a receipt on store credit nets to 0: the grand total is the sales, the float, supply and bleed and the
    // change as credit
    EXPECT_EQ(rel::Linhas(*d.movimentos, {"TIPOVENDA", "ID_PDV_MOV", "TOTAL_GAVETA", "TOTAL_GERAL", "TOTAL_ENTRADA",
                                          "CEGO", "DIF_DINHEIRO", "DIF_CHEQUE", "DIF_CREDITO", "DIF_DEBITO", "DIF_PIX"}),
              "0|10|775.00|975.00|775.00|1|-10.00|0.00|0.00|0.00|0.00\n"
              "1|3|25.00|25.00|25.00|0|0.00|0.00|0.00|0.00|0.00");
    EXPECT_EQ(rel::Linhas(*d.motivos, {"ID_PDV_MOV", "DESCRICAO", "VALOR", "MOTIVO"}),
              "10|Suprimento|50|TROCO INICIAL\n10|Sangria|30|DEPOSITO NO COFRE");
    EXPECT_EQ(rel::Linhas(*d.cego, {"ID_PDV_MOV", "ESPECIE", "VALOR"}),
              "10|DINHEIRO|805\n10|CARTÃO DE CRÉDITO|200");
    EXPECT_EQ(rel::Linhas(*d.totais, {"ID_FMANFCE", "VLR_TOTAL"}),
              "1|675\n3|200\n95|100\n96|50\n97|-30\n98|5\n99|40\n101|-40");

    platform::report::Report r;
    rel::PreparaBase(r, kDia10, kDia10);
    MontaRelFechamentoCaixa(r);
    ConfiguraRelFechamentoCaixa(r, d, true, true);
    const QString t = rel::GeraPdf(r, QStringLiteral("fechamento_caixa"));
    for (const char *e : {"Fechamento de Caixa", "10 - Abertura : 10/03/2024 08:00:00 - Fechamento : 10/03/2024 18:00:00",
                          "Usuário : 1 - ANA VENDEDORA", "Caixa : 1", "Forma de pagamento", "Dinheiro :", "650,00",
                          "Sangria :", "-30,00", "Recebimento de Contas Crédito Cliente :", "-40,00",
                          "Valores informados no fechamento de caixa as cegas", "DINHEIRO :", "805,00", "Diferença",
                          "-10,00", "Motivo Sangria e Suprimento:", "TROCO INICIAL", "DEPOSITO NO COFRE",
                          "Total na Gaveta :", "775,00", "Total Geral :", "975,00",
                          "Total de Entrada no Caixa Geral :", "Vendas APP NFCe",
                          "Aplicativo NFCe não possui abertura e fechamento de caixa", "Totalizador", "675,00"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    EXPECT_EQ(t.indexOf(QStringLiteral("Recebimento de Contas Bancos")), -1);
    EXPECT_EQ(t.indexOf(QStringLiteral("999,00")), -1);
    // 10,00 short in cash prints red, the exact card total green
    EXPECT_EQ(corDe(r.prepared(), QStringLiteral("MMDifDinheiroV")), QColor(Qt::red));
    EXPECT_EQ(corDe(r.prepared(), QStringLiteral("MMDifCreditoV")), QColor(0, 128, 0));
    rel::ComparaGolden(QStringLiteral(TAVIL_FINANCE_GOLDEN), QStringLiteral("fechamento_caixa"), r);

    // without the reasons and the totals per kind
    platform::report::Report s;
    rel::PreparaBase(s, kDia10, kDia10);
    MontaRelFechamentoCaixa(s);
    ConfiguraRelFechamentoCaixa(s, d, false, false);
    const QString ts = rel::GeraPdf(s, QStringLiteral("fechamento_caixa_resumido"));
    for (const char *e : {"TROCO INICIAL", "Motivo Sangria e Suprimento:", "Totalizador"})
        EXPECT_EQ(ts.indexOf(QString::fromUtf8(e)), -1) << e;
}

TEST(FechamentoCaixa, MovimentoQueAtravessaAMeiaNoiteCaixaEPendentes)
{
    rel::CarregaFechamentosPdv(rel::conexao());
    // opened on the 11th, closed on the 12th: on the 12th only its sales (by closing day) are listed; the
    // NF-e without status counts while pending documents count
    const TDadosFechamentoCaixa dia12 = CarregaFechamentoCaixa(rel::conexao(), filtro(kDia12, kDia12));
    EXPECT_EQ(rel::Linhas(*dia12.fechamento, {"ID_PDV_MOV", "ID_FMANFCE", "VLR_TOTAL"}),
              "11|1|70\n11|2|15\n11|17|30");
    const TDadosFechamentoCaixa autorizadas =
        CarregaFechamentoCaixa(rel::conexao(), filtro(kDia12, kDia12, 0, false));
    EXPECT_EQ(rel::Linhas(*autorizadas.fechamento, {"ID_PDV_MOV", "ID_FMANFCE", "VLR_TOTAL"}),
              "11|1|70\n11|17|30");
    // on the 11th its opening only (no sale closed that day)
    EXPECT_EQ(rel::Linhas(*CarregaFechamentoCaixa(rel::conexao(), filtro(kDia11, kDia11)).fechamento,
                          {"ID_PDV_MOV", "ID_FMANFCE", "VLR_TOTAL"}),
              "11|95|20");
    // register 2 alone: neither register 1's movement nor the app sales of register 3
    const TDadosFechamentoCaixa caixa2 = CarregaFechamentoCaixa(rel::conexao(), filtro(kDia10, kDia12, 2));
    EXPECT_EQ(rel::Linhas(*caixa2.fechamento, {"ID_PDV_MOV", "CAIXA", "ID_FMANFCE", "VLR_TOTAL"}),
              "11|2|1|70\n11|2|2|15\n11|2|17|30\n11|2|95|20");
    EXPECT_EQ(rel::Linhas(*caixa2.movimentos, {"ID_PDV_MOV", "TOTAL_GAVETA", "TOTAL_GERAL", "TOTAL_ENTRADA", "CEGO"}),
              "11|105.00|135.00|85.00|0");
    // nothing in the period
    EXPECT_TRUE(CarregaFechamentoCaixa(rel::conexao(), filtro(QDate(2024, 4, 1), QDate(2024, 4, 30))).vazio());
}
