/*
 * Pins the exact Portuguese wording and the yes/no answers that the card reconciliation panel
 * functions give for one row on one day. Each test builds a row with venda() and a day state with
 * diaDoze(), then changes the fields that matter. Blanks at the ends of the expected texts count,
 * so trimming one in the panel fails a test.
 */
#include <gtest/gtest.h>

#include "backoffice/finance/cards/card_recon_panel.h"

using namespace tavil::backoffice;
using tavil::platform::Currency;

namespace {

EstadoConciliacaoDia diaDoze(bool conciliado = true)
{
    EstadoConciliacaoDia e;
    e.dia = QDate(2024, 5, 12);
    e.hoje = QDate(2024, 5, 20);
    // With false the last reconciled day stays unset, the only difference between a reconciled 12
    // May and a pending one.
    if (conciliado)
        e.dtUltimoDia_Conciliado = QDate(2024, 5, 12);
    return e;
}

LinhaConciliacaoCartao venda()
{
    LinhaConciliacaoCartao r;
    r.ID_CTAREC = 1;
    r.ADM_DT_EMISSAO = QDate(2024, 5, 12);
    r.ADM_VLR_PARCELA = Currency(100);
    return r;
}

} // namespace

TEST(CardReconPanel, CancellationMarksOfTheSalesPanel)
{
    const auto e = diaDoze();
    auto parcial = venda();
    // Issued two days before the day shown; the expected text then also names the sale date.
    parcial.ADM_DT_EMISSAO = QDate(2024, 5, 10);
    // The whole 100,00 is cancelled, yet ADM_CANCELADA stays unset, so the text still has to say
    // partial.
    parcial.ADM_VLR_CANCELADO = Currency(100);
    parcial.ADM_DT_CANCELADO = QStringLiteral("2024-05-10,2024-05-12");
    EXPECT_EQ(TextoCancelamentoVenda(parcial, e),
              QStringLiteral(" Canc. parcial Stone (100,00) em 10/05/24 e 12/05/24 (venda 10/05/24) "));
    auto inteira = venda();
    inteira.ADM_VLR_CANCELADO = Currency(100);
    inteira.ADM_DT_CANCELADO = QStringLiteral("2024-05-12");
    inteira.ADM_CANCELADA = true;
    EXPECT_EQ(TextoCancelamentoVenda(inteira, e), QStringLiteral(" Cancelada Stone "));
    auto aposPaga = venda();
    aposPaga.ADM_DT_CANC_POS_BX = QDate(2024, 5, 12);
    EXPECT_EQ(TextoCancelamentoVenda(aposPaga, e), QStringLiteral(" Canc. Stone após ser paga "));
    EXPECT_TRUE(TextoCancelamentoVenda(venda(), e).isEmpty());
    EXPECT_EQ(DatasCancelamento(parcial), QStringLiteral("10/05/24 e 12/05/24"));
    // With three dates a comma separates the first two and " e " joins the last.
    parcial.ADM_DT_CANCELADO = QStringLiteral("2024-05-10,2024-05-12,2024-05-15");
    EXPECT_EQ(DatasCancelamento(parcial), QStringLiteral("10/05/24, 12/05/24 e 15/05/24"));
}

TEST(CardReconPanel, ReceiptPanelTexts)
{
    auto r = venda();
    r.STONE_ID = QStringLiteral("K1");
    r.NUM_AUT = QStringLiteral("A1");
    EXPECT_EQ(MontaTextoIdentificacao(r), QStringLiteral("Stone ID: K1, Aut.: A1"));
    // Without the Stone ID neither its label nor the comma may remain.
    r.STONE_ID.clear();
    EXPECT_EQ(MontaTextoIdentificacao(r), QStringLiteral("Aut.: A1"));
    r.BANCO_BX_AGENCIA = QStringLiteral("0001");
    r.BANCO_BX_CONTA = QStringLiteral("12345-6");
    r.BANCO_BX_COD = QStringLiteral("341");
    r.BANCO_BX_NOME = QStringLiteral("Itaú");
    EXPECT_EQ(TextoBancoPagamento(r), QStringLiteral("Ag. 0001 Conta 12345-6 (341 - Itaú)"));
    r.ADM_DT_PGTO_SEM_ANTECIPA = QDate(2024, 5, 20);
    EXPECT_EQ(TextoAntecipacao(r), QStringLiteral(" Antecipado do dia 20/05/24 "));
    EXPECT_EQ(RotuloPagoAdm(diaDoze()), QStringLiteral("Pago Adm: "));
    EXPECT_EQ(RotuloPagoAdm(diaDoze(false)), QStringLiteral("Prev. Adm: "));
    r.BCANCELADA = true;
    EXPECT_EQ(TextoCancelamentoRecebimento(r, diaDoze()), QStringLiteral(" Cancelada "));
    // Due on the day shown: a forecast while that day is pending, no longer one once it is
    // reconciled.
    r.ADM_DT_VENCTO = QDate(2024, 5, 12);
    EXPECT_TRUE(PrevisaoPagamentoDia(r, diaDoze(false)));
    EXPECT_FALSE(PrevisaoPagamentoDia(r, diaDoze(true)));
}
