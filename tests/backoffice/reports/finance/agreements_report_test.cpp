/*
 * Checks the agreements report from the filter text its opener sends to the printed pages. The
 * filter becomes an agreement number, that number limits the load, and the load returns two
 * tables, open accounts and sold items, which the layout joins by client. The data is loaded once
 * for the general case and used for two reports, with and without the items.
 */
#include "backoffice/reports/finance/agreements_report.h"

#include <gtest/gtest.h>

#include "finance_fixtures.h"
#include "finance_test_support.h"
#include "report_test_support.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

// The filter arrives as a piece of a condition, and just a plain equality with a number is taken
// from it. Anything else gives 0, which the load treats as no choice of agreement.
TEST(Convenios, SelecaoDoAbridorSoComoNumero)
{
    EXPECT_EQ(ConvenioSelecionado(QStringLiteral(" = 5")), 5);
    EXPECT_EQ(ConvenioSelecionado(QStringLiteral("> 0")), 0);
    // Text after the number discards the whole filter; the 5 in front of it is not kept.
    EXPECT_EQ(ConvenioSelecionado(QStringLiteral(" = 5 or 1=1")), 0);
    EXPECT_EQ(ConvenioSelecionado(QString()), 0);
}

TEST(Convenios, AbertasDoPeriodoEItensVendidosPorConvenioECliente)
{
    rel::CarregaConvenios();
    // no fine: the updated value equals the amount
    rel::Exec(QStringLiteral("delete from TB_PARAMETRO where INFORMACAO in ('PERC_MULTA', 'PERC_JUROS')"));
    // The 0 loads both agreements. Within a client the accounts do not follow the due date: DOC5
    // of 25/03 comes before DOC9 of 16/03.
    const TDadosConvenios d = CarregaConvenios(rel::conexao(), rel::kInicioMes, rel::kFimMes, 0);
    // received (1, 2, 6, 8, 11), of the cancelled invoice (12) and due out of March (7, 10) are left out
    EXPECT_EQ(rel::Linhas(*d.contas, {"ID_CONVENIO", "DESCRICAO", "NOME", "TIPO", "DOCUMENTO", "DT_VENCTO", "VLR_CTAREC",
                                      "VLR_ATUAL"}),
              "1|EMPRESA ALFA|MARIA SILVA|C|DOC4|2024-03-18|60.00|60.00\n"
              "2|SINDICATO|JOAO SOUZA|C|DOC3|2024-03-10|150.00|150.00\n"
              "2|SINDICATO|JOAO SOUZA|C|DOC5|2024-03-25|80.00|80.00\n"
              "2|SINDICATO|JOAO SOUZA|C|DOC9|2024-03-16|25.00|25.00");
    // the cancelled invoice 6 and the cancelled coupon 61 sold nothing; the coupon comes in its date's place
    EXPECT_EQ(rel::Linhas(*d.itens, {"ID_CONVENIO", "NOME", "TIPO", "DT_EMISSAO", "NUMERO", "PRODUTO", "VLR_TOTAL"}),
              "1|MARIA SILVA|I|2024-03-05|1001|CAMISETA|100.00\n"
              "1|MARIA SILVA|I|2024-03-05|1001|BONE|30.00\n"
              "1|MARIA SILVA|I|2024-03-07|600|PULSEIRA|20.00\n"
              "1|MARIA SILVA|I|2024-03-15|3001|CAMISETA|45.00\n"
              "1|MARIA SILVA|I|2024-03-18|0|BONE|25.00\n"
              "2|JOAO SOUZA|I|2024-03-10|2001|CAMISETA|50.00\n"
              "2|JOAO SOUZA|I|2024-03-12|2002|BONE|60.00\n"
              "2|JOAO SOUZA|I|2024-03-21|1003|CAMISETA|40.00\n"
              "2|JOAO SOUZA|I|2024-03-22|2003|CAMISETA|80.00\n"
              "2|JOAO SOUZA|I|2024-03-25|1004|CAMISETA|100.00");
    // one agreement
    const TDadosConvenios sindicato = CarregaConvenios(rel::conexao(), rel::kInicioMes, rel::kFimMes, 2);
    EXPECT_EQ(rel::ValoresCampo(*sindicato.contas, "ID_CLIENTE").join(u','), QStringLiteral("2,2,2"));
    // Items follow the issue date and not the number: 2002 of 12/03, 1003 of 21/03, then 2003 of
    // 22/03.
    EXPECT_EQ(rel::Linhas(*sindicato.itens, {"NUMERO"}), "2001\n2002\n1003\n2003\n1004");

    platform::report::Report r;
    rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
    MontaRelConvenios(r);
    ConfiguraRelConvenios(r, d, true);
    const QString t = rel::GeraPdf(r, QStringLiteral("convenios"));
    // The totals are those of the rows above: 150.00 + 80.00 + 25.00 = 255.00 for the accounts of
    // agreement 2, and 220.00 and 330.00 for the items of the two clients.
    for (const char *e : {"Relatório de Convênios", "Cliente: MARIA SILVA", "Convênio: EMPRESA ALFA", "Documento",
                          "Vencimento", "Valor Atual", "Dt. Emissão", "Totais:", "Total à Receber:", "255,00",
                          "Itens vendidos para o Cliente: MARIA SILVA", "Descrição do produto", "Valor unitário",
                          "PULSEIRA", "Total:", "220,00", "330,00"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_FINANCE_GOLDEN), QStringLiteral("convenios"), r);

    // without the items
    platform::report::Report s;
    rel::PreparaBase(s, rel::kInicioMes, rel::kFimMes);
    MontaRelConvenios(s);
    // The same data still holds the items, so it is the flag that keeps them off the page.
    ConfiguraRelConvenios(s, d, false);
    EXPECT_EQ(rel::GeraPdf(s, QStringLiteral("convenios_sem_itens")).indexOf(QStringLiteral("Itens vendidos")), -1);
}
