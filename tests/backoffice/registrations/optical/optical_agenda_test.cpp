/*
 * Checks the optical agenda and the prescription reports against rows written by the fixture's
 * receita(). MontaAgenda turns a month into display lines, LinhaDoDia finds the line of a given
 * day, and DetalheReceita reads one prescription in full. The report functions share one
 * TFiltroReceitas, which the last test changes step by step, so each query there depends on the
 * fields set before it.
 */
#include "optical_fixture.h"

#include "backoffice/registrations/optical/optical_agenda.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

TEST_F(OpticalTest, DoisReagendamentosNoMesmoDiaDaoDuasLinhasEOFinalizadoNuncaAparece)
{
    receita(1, 1, "2024-03-12", "null", 1);
    receita(2, 2, "2024-03-12", "null", 2);
    // Situation 5 shares the day with the two prescriptions above. If it were not left out, the
    // 12th would have three lines and the month 33.
    receita(3, 2, "2024-03-12", "null", 5);
    // With no rescheduling date, this prescription appears only on its due date, as an expected
    // delivery.
    receita(4, 1, "null", "2024-03-15", 1);
    const auto linhas = MontaAgenda(conexao(), 3, 2024);
    // A day without entries still takes one line, so March gives 31. The second entry on the 12th
    // adds one, while the one on the 15th fills a line that exists anyway.
    ASSERT_EQ(linhas.size(), 31u + 1u); // one day with two lines
    const int dia12 = LinhaDoDia(linhas, 12);
    ASSERT_GE(dia12, 0);
    EXPECT_EQ(linhas[size_t(dia12)].dia, QStringLiteral("12 (Ter)"));
    EXPECT_EQ(linhas[size_t(dia12)].texto, QStringLiteral("Reagendamento - ANA"));
    // Only the first line of a day carries the day label. LinhaDoDia returns that line, so further
    // entries are reached by adding to its index, and the 13th starts two lines below.
    EXPECT_TRUE(linhas[size_t(dia12) + 1].dia.isEmpty());
    EXPECT_EQ(linhas[size_t(dia12) + 1].texto, QStringLiteral("Reagendamento - BETO"));
    EXPECT_EQ(linhas[size_t(dia12) + 1].situacao, 2);
    EXPECT_EQ(linhas[size_t(dia12) + 2].dia, QStringLiteral("13 (Qua)"));
    EXPECT_TRUE(linhas[size_t(dia12) + 2].texto.isEmpty());
    for (const TLinhaAgenda &l : linhas)
        EXPECT_NE(l.idReceita, 3);
    EXPECT_EQ(linhas[size_t(LinhaDoDia(linhas, 15))].texto, QStringLiteral("Prev. entrega - ANA"));
    EXPECT_EQ(linhas.front().dia, QStringLiteral("01 (Sex)"));

    const TDetalheReceita d = DetalheReceita(conexao(), 1);
    EXPECT_EQ(d.cliente, QStringLiteral("ANA"));
    EXPECT_EQ(d.vendedor, QStringLiteral("CARLA"));
    EXPECT_EQ(d.medico, QStringLiteral("DR. DIAS"));
    EXPECT_EQ(d.lente, QStringLiteral("LENTE CR39"));
    EXPECT_TRUE(d.lente2.isEmpty());
    EXPECT_EQ(d.armacao, QStringLiteral("ARMACAO METAL"));
    // Lens 100 plus frame 50 less discount 15, the amounts that receita() writes, gives 135.
    EXPECT_EQ(d.total, platform::Currency::fromDouble(135));
}

TEST_F(OpticalTest, MesesDomingosEFeriados)
{
    int mes = 1, ano = 2024;
    // Month and year are changed in place and must move together: January 2024 less one is
    // December 2023, and one more step returns to the start.
    MoveMes(mes, ano, -1);
    EXPECT_EQ(mes, 12);
    EXPECT_EQ(ano, 2023);
    MoveMes(mes, ano, 1);
    EXPECT_EQ(mes, 1);
    EXPECT_EQ(ano, 2024);
    EXPECT_EQ(TituloMes(12, 2023), QStringLiteral("Dezembro de 2023"));
    EXPECT_TRUE(DiaNaoUtil(QDate(2024, 3, 10)));  // Sunday
    EXPECT_TRUE(DiaNaoUtil(QDate(2024, 4, 21)));  // Tiradentes
    // Good Friday moves with Easter, which was 31 March in 2024, so it has to be worked out for
    // each year.
    EXPECT_TRUE(DiaNaoUtil(QDate(2024, 3, 29)));  // Good Friday
    EXPECT_FALSE(DiaNaoUtil(QDate(2024, 3, 12))); // a Tuesday
    EXPECT_EQ(DiaSemana(QDate(2024, 3, 16)), QStringLiteral("Sáb"));
}

TEST_F(OpticalTest, RelatoriosFiltramPorVendedorEAgrupam)
{
    exec("insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (5, 'DUDA', 'A')");
    receita(1, 1, "2024-03-12", "2024-04-01", 1, "2024-03-02", 3);
    receita(2, 2, "2024-03-20", "2024-04-05", 2, "2024-03-05", 5);
    // Dated 5 May, this prescription lies outside the March filter, although it has the same
    // seller as the first.
    receita(3, 2, "null", "2024-04-09", 1, "2024-05-05", 3);
    TFiltroReceitas f;
    f.de = QDate(2024, 3, 1);
    f.ate = QDate(2024, 3, 31);
    f.agrupa = AgrupaReceitas::Vendedor;
    f.totaliza = TotalizaReceitas::FormaPagto;
    auto linhas = ConsultaReceitas(conexao(), f);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].agrupador, QStringLiteral("CARLA"));
    EXPECT_EQ(linhas[1].agrupador, QStringLiteral("DUDA"));
    // From here the filter keeps only seller 3, so the rows, and the totals after them, come down
    // to prescription 1.
    f.vendedor = 3;
    linhas = ConsultaReceitas(conexao(), f);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].numero, QStringLiteral("000001"));
    const auto totais = TotaisReceitas(conexao(), f);
    ASSERT_EQ(totais.size(), 1u);
    EXPECT_EQ(totais[0].totalizador, QStringLiteral("3X CARTAO"));
    EXPECT_EQ(totais[0].total, platform::Currency::fromDouble(135));
    const auto itens = ItensReceita(conexao(), 1);
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0].descricao, QStringLiteral("LENTE CR39"));
    EXPECT_EQ(itens[0].liquido + itens[1].liquido, platform::Currency::fromDouble(135));

    // Seller 0 means no restriction. With false the range applies to the due date: 1 and 5 April
    // fall inside 1 to 6 April and 9 April does not.
    f.vendedor = 0;
    f.de = QDate(2024, 4, 1);
    f.ate = QDate(2024, 4, 6);
    const auto vencimentos = ConsultaReagendamentos(conexao(), f, false);
    ASSERT_EQ(vencimentos.size(), 2u);
    EXPECT_EQ(vencimentos[1].cliente, QStringLiteral("BETO"));
    EXPECT_EQ(vencimentos[1].vendedor, QStringLiteral("DUDA"));
    f.de = QDate(2024, 3, 1);
    f.ate = QDate(2024, 3, 15);
    // With true the range applies to the rescheduling date: 12 March is inside, 20 March is
    // outside, and the empty date does not match.
    EXPECT_EQ(ConsultaReagendamentos(conexao(), f, true).size(), 1u);

    const QString item = TextoItemFiltro(QStringLiteral(" CARLA "), 3);
    // Sixty characters for the name and six for the zero-padded key. ChaveItemFiltro gets the key
    // back from this text.
    EXPECT_EQ(item.size(), 66);
    EXPECT_TRUE(item.endsWith(QStringLiteral("000003")));
    EXPECT_EQ(ChaveItemFiltro(item), 3);
    // DUDA is an employee too but has no TB_FUNC_PAPEL row, so only CARLA is offered as a seller.
    EXPECT_EQ(VendedoresFiltro(conexao()).size(), 1u);
    EXPECT_EQ(MedicosFiltro(conexao()).front().nome, QStringLiteral("DR. DIAS"));
}

} // namespace
} // namespace tavil::test
