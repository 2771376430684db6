/*
 * Applies price tables to document lines and checks what changes in the line, what result comes
 * back and which message the user sees. Before each test the fixture refills the table of price
 * tables with four known rows, and Picker builds a picker with one of them selected. The picker
 * reads the document's other lines through a pointer to the fixture's itens, so a test can fill or
 * change them before or after building it. From there a test either passes a line to
 * Aplicar_TabelaPrecos or asks whether a line may be added, changed or deleted. Messages pile up
 * in hook during a test and are read by position.
 */
#include <gtest/gtest.h>

#include "price_tables_fixture.h"
#include "shared/routines/prices/price_table_picker.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using platform::Currency;
using shared::TLinhaTabelaPreco;
using shared::TPesqTabelaPrecos;

namespace {

// Reads a decimal written with a comma, so "10,5" is ten and a half. A text that does not parse
// fails the test and is named in the failure.
Currency C(const char *texto)
{
    Currency c;
    EXPECT_TRUE(Currency::tryParse(QString::fromLatin1(texto), &c)) << texto;
    return c;
}

class AplicacaoTabelaPreco : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = test::TestDatabase::instance();
        tdb.emptyTables({QStringLiteral("TB_EST_TAB_PRECO")});
        conexao = &tdb.connection();
        // 1: 10 % off above 10 units through the discount; 2: 5 % surcharge through the unit value;
        // 3: 5 % off through the unit value; 4: inactive 10 % off.
        test::InsereTabelaPreco(*conexao, 1, QStringLiteral("Atacado 10"), 0, 0, QStringLiteral("10"),
                                QStringLiteral("10"));
        test::InsereTabelaPreco(*conexao, 2, QStringLiteral("Acrescimo 5"), 1, 1, QStringLiteral("5"));
        test::InsereTabelaPreco(*conexao, 3, QStringLiteral("Desconto unitario 5"), 0, 1,
                                QStringLiteral("5"));
        test::InsereTabelaPreco(*conexao, 4, QStringLiteral("Velha"), 0, 0, QStringLiteral("10"), {},
                                QStringLiteral("I"));
        hook = test::RecordingMessageHook::install();
    }

    // Gives a picker with the table already selected. Use of tables is switched on before the
    // selection, and the last argument of setTabelaPreco lets an inactive table through, without
    // which table 4 could not be tested. The check on Selecionada keeps a refused selection from
    // passing for a table that applied nothing.
    std::unique_ptr<TPesqTabelaPrecos> Picker(int tabela)
    {
        auto p = std::make_unique<TPesqTabelaPrecos>(*conexao);
        p->setUsar_Tab_Preco(true);
        p->DataSet_Itens = &itens;
        p->setTabelaPreco(tabela, false, true);
        EXPECT_EQ(p->Selecionada(), tabela);
        return p;
    }

    // Borrowed from the shared test database, not owned.
    platform::db::Connection *conexao = nullptr;
    std::shared_ptr<test::RecordingMessageHook> hook;
    // The document's lines, written in the tests as line number, item, table applied (0 for none),
    // quantity, unit value, discount and the value that the active-row rule looks at.
    std::vector<TLinhaTabelaPreco> itens;
};

TEST_F(AplicacaoTabelaPreco, MinimumQuantityCountsTheEarlierLinesOfTheItem)
{
    struct Caso
    {
        const char *anteriores; // quantity on the earlier line of the same item
        shared::TAlterar_TabPreco alterou;
        const char *percentual;
        const char *desconto;
        QString aviso;
    };
    // Table 1 gives 10 % on what goes beyond 10 units, and the new line has 5 units at 10,00. With
    // 8 before it the total is 13, so 3 units qualify: 3 x 10,00 x 10 % = 3,00, which over the
    // line's 50,00 is 6 %. With 12 before it all 5 qualify, giving 5,00 and the full 10 %. With 4
    // the total of 9 stays below the minimum.
    const Caso casos[] = {
        {"8", shared::tatp_Desconto_Item, "6", "3",
         QStringLiteral(
             "O Desconto de 10% da Tabela de Preços será aplicado apenas sobre 3 quantidades.\r\n\r\n"
             "O Desconto efetivo aplicado será de 6,00%.")},
        {"12", shared::tatp_Desconto_Item, "10", "5", {}},
        {"4", shared::tatp_NaoAlterou, "0", "0", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.anteriores);
        // The hook is shared by all the cases, so the notice of one must not be left for the next.
        hook->clear();
        itens = {{1, 7, 0, C(c.anteriores), C("10"), Currency(), {}},
                 {2, 9, 0, C("100"), C("10"), Currency(), {}}}; // another item does not count
        auto p = Picker(1);
        TLinhaTabelaPreco nova{3, 7, 0, C("5"), C("10"), Currency(), {}};
        const auto r = p->Aplicar_TabelaPrecos(nova, true, -1, false, true, true);
        EXPECT_EQ(r.Alterou, c.alterou);
        EXPECT_EQ(r.Percentual_Efetivo, C(c.percentual));
        EXPECT_EQ(r.Valor_Aplicado, C(c.desconto));
        EXPECT_EQ(nova.cVl_Desconto, C(c.desconto));
        // A line that gets nothing from the table is not marked with it either, which matters
        // later, when marked lines lock earlier ones.
        EXPECT_EQ(nova.iID_Tab_Preco, c.alterou == shared::tatp_NaoAlterou ? 0 : 1);
        // An empty notice in the case stands for no message at all.
        EXPECT_EQ(hook->texts(), c.aviso.isEmpty() ? QStringList{} : QStringList{c.aviso});
    }
}

TEST_F(AplicacaoTabelaPreco, UnitValueTablesRaiseOrLowerThePrice)
{
    struct Caso
    {
        int tabela;
        const char *unitario;
        const char *percentual;
        const char *aplicado;
    };
    // On a unit value of 10,00, 5 % is 0,50: table 2 raises it to 10,50 and table 3 lowers it to
    // 9,50. The effective percentage carries the sign, -5 for the reduction, while the amount
    // applied is 0,50 in both.
    const Caso casos[] = {{2, "10,5", "5", "0,5"}, {3, "9,5", "-5", "0,5"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tabela);
        auto p = Picker(c.tabela);
        TLinhaTabelaPreco linha{1, 7, 0, C("1"), C("10"), Currency(), {}};
        const auto r = p->Aplicar_TabelaPrecos(linha, true, 1, false, false, true);
        EXPECT_EQ(r.Alterou, shared::tatp_VlrUnitario_Item);
        EXPECT_EQ(linha.cVl_Unit, C(c.unitario));
        EXPECT_EQ(r.Percentual_Efetivo, C(c.percentual));
        EXPECT_EQ(r.Valor_Aplicado, C(c.aplicado));
        EXPECT_EQ(linha.iID_Tab_Preco, c.tabela);
    }
}

TEST_F(AplicacaoTabelaPreco, TestRunGivesTheSameResultAndChangesNothing)
{
    itens = {{1, 7, 0, C("8"), C("10"), Currency(), {}}};
    auto p = Picker(1);
    TLinhaTabelaPreco nova{2, 7, 0, C("5"), C("10"), Currency(), {}};
    // The fourth argument makes this a test run. It comes first, on an untouched line, so that the
    // real run below starts from the same values and the two results can be compared.
    const auto teste = p->Aplicar_TabelaPrecos(nova, true, -1, true, true, true);
    EXPECT_EQ(nova.cVl_Desconto, Currency());
    EXPECT_EQ(nova.iID_Tab_Preco, 0);
    EXPECT_TRUE(hook->texts().isEmpty());
    const auto real = p->Aplicar_TabelaPrecos(nova, true, -1, false, true, false);
    EXPECT_EQ(teste.Alterou, real.Alterou);
    EXPECT_EQ(teste.Percentual_Efetivo, real.Percentual_Efetivo);
    EXPECT_EQ(teste.Valor_Aplicado, real.Valor_Aplicado);
}

TEST_F(AplicacaoTabelaPreco, InactiveTableAppliesNothingAndSaysSoOutsideTestRuns)
{
    // The inactive table can be selected, as on a document that already had it, but it must not be
    // applied to new lines.
    auto p = Picker(4);
    TLinhaTabelaPreco linha{1, 7, 0, C("1"), C("10"), Currency(), {}};
    EXPECT_EQ(p->Aplicar_TabelaPrecos(linha, true, 1, true, false, true).Alterou, shared::tatp_NaoAlterou);
    EXPECT_TRUE(hook->texts().isEmpty());
    EXPECT_EQ(p->Aplicar_TabelaPrecos(linha, true, 1, false, false, true).Alterou, shared::tatp_NaoAlterou);
    // The list holds one text although the table was applied twice: the test run kept quiet.
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Atenção:\r\nA tabela de preço está inativa e não será "
                                         "aplicada em novos itens/quantidades desse documento.")});
    EXPECT_EQ(linha.cVl_Desconto, Currency());
}

TEST_F(AplicacaoTabelaPreco, SurchargeOnTheUnitValueIsRefusedUnderThePafRules)
{
    auto p = std::make_unique<TPesqTabelaPrecos>(*conexao);
    p->setUsar_Tab_Preco(true);
    // Set before the table is chosen, because the selection itself depends on it: a surcharge has
    // no place in a discount field, so table 2 is turned down and none is selected.
    p->bAplicar_Sempre_CampoDesconto = true;
    p->setTabelaPreco(2, false, false);
    EXPECT_EQ(p->Selecionada(), 0);
    EXPECT_TRUE(hook->texts().value(0).contains(QStringLiteral("\"Acrescimo 5\" não pode ser selecionada.")));
    // A discount through the unit value is taken and goes through the discount field.
    p->setTabelaPreco(3, false, false);
    EXPECT_EQ(p->Selecionada(), 3);
    // Table 3 is set up to change the unit value; the effective target is what this rule turns
    // into the discount.
    EXPECT_EQ(p->Tabela_Preco().Alterar_Efetivo, shared::tatp_Desconto_Item);
    TLinhaTabelaPreco linha{1, 7, 0, C("2"), C("10"), Currency(), {}};
    const auto r = p->Aplicar_TabelaPrecos(linha, true, 1, false, false, true);
    EXPECT_EQ(r.Alterou, shared::tatp_Desconto_Item);
    // 2 units x 10,00 x 5 % = 1,00 goes into the discount, and the unit value stays at 10,00.
    EXPECT_EQ(linha.cVl_Desconto, C("1"));
    EXPECT_EQ(linha.cVl_Unit, C("10"));
}

TEST_F(AplicacaoTabelaPreco, DeletingTheFirstOfTwoDependentLinesIsRefused)
{
    // Both lines have table 1 applied. Together they make 12 units, above the minimum of 10, but
    // either one alone has 6, so the second line's discount rests on the first being there.
    itens = {{1, 7, 1, C("6"), C("10"), Currency(), {}}, {2, 7, 1, C("6"), C("10"), Currency(), {}}};
    auto p = Picker(1);
    int linha = 0;
    EXPECT_FALSE(p->PodeExcluir_Item(1, &linha));
    // The number handed back is that of the later line that stands in the way, not of the line
    // asked about.
    EXPECT_EQ(linha, 2);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "Há lançamento posterior desse item com Tabela de Preço aplicada.\r\n\r\n"
                                 "Exclua primeiramente o último item com Tabela de Preço aplicada.")});
    // Nothing comes after the last line, so it can go; lines are undone from the end backwards.
    EXPECT_TRUE(p->PodeExcluir_Item(2));
    // The quantity of the first line is locked too, that of the last is not.
    EXPECT_FALSE(p->PodeAlterarQtd_Item(1));
    EXPECT_TRUE(p->PodeAlterarQtd_Item(2));
}

TEST_F(AplicacaoTabelaPreco, LinesWithoutMinimumTablesDoNotLock)
{
    // The same two lines under table 2, which has no minimum: neither line's price depends on the
    // other's quantity.
    itens = {{1, 7, 2, C("6"), C("10"), Currency(), {}}, {2, 7, 2, C("6"), C("10"), Currency(), {}}};
    auto p = Picker(2);
    EXPECT_TRUE(p->PodeExcluir_Item(1));
    EXPECT_TRUE(p->PodeAlterarQtd_Item(1));
    // A later line under another table with a minimum (asked of the database) still locks.
    itens[1].iID_Tab_Preco = 1;
    // The picker still has table 2 selected and was not rebuilt; it sees the changed line through
    // its pointer to itens.
    EXPECT_FALSE(p->PodeExcluir_Item(1));
}

TEST_F(AplicacaoTabelaPreco, NewItemIsRefusedWhileALineHasNoQuantity)
{
    itens = {{1, 7, 0, C("3"), C("10"), Currency(), {}}, {2, 8, 0, Currency(), C("10"), Currency(), {}}};
    auto p = Picker(1);
    int linha = 0;
    EXPECT_TRUE(p->ItemAnterior_SemQtde(1, true, &linha));
    EXPECT_EQ(linha, 2);
    EXPECT_TRUE(hook->texts().value(0).contains(QStringLiteral("Há itens com quantidade zerada.")));
    // Changing the first line: only earlier lines of the same item count.
    EXPECT_FALSE(p->ItemAnterior_SemQtde(1, false));
}

TEST_F(AplicacaoTabelaPreco, InactiveRowsOfTheRuleDoNotCount)
{
    itens = {{1, 7, 0, C("12"), C("10"), Currency(), QStringLiteral("N")}};
    auto p = Picker(1);
    // Names the field and the value that make a line count. Without the rule the earlier 12 units
    // would count and the table would apply; with it the line marked "N" is left out, and the new
    // line's 5 units stay below the minimum of 10.
    p->Regra_ItemAtivo = {QStringLiteral("ATIVO"), QStringLiteral("S")};
    TLinhaTabelaPreco nova{2, 7, 0, C("5"), C("10"), Currency(), QStringLiteral("S")};
    EXPECT_EQ(p->Aplicar_TabelaPrecos(nova, true, -1, true, true, false).Alterou, shared::tatp_NaoAlterou);
}

TEST_F(AplicacaoTabelaPreco, CashierValueAgainstTheTable)
{
    auto p = Picker(1);
    // What the table would give: 6 %, or 3,00 in money. The second argument of the calls below
    // says which of the two the typed value is compared with.
    shared::TResult_Aplicacao tabela{shared::tatp_Desconto_Item, C("6"), C("3")};
    EXPECT_EQ(p->Operacao_Usuario_TabPreco(QStringLiteral("Desconto"), true, C("10"), tabela),
              shared::tou_Usuario);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral(
                  "O Desconto informado manualmente (10,0000%) é maior e por isso será aplicado "
                  "ao item.\r\n\r\nO Desconto da Tabela de Preço (6,0000%) é menor e será "
                  "ignorado.")});
    // Now an amount: 2,00 is less than the table's 3,00, so the table wins. In the next call the
    // two are equal and the table wins again; the user's value has to be greater to be taken.
    EXPECT_EQ(p->Operacao_Usuario_TabPreco(QStringLiteral("Desconto"), false, C("2"), tabela),
              shared::tou_TabelaPreco);
    EXPECT_EQ(p->Operacao_Usuario_TabPreco(QStringLiteral("Desconto"), false, C("3"), tabela),
              shared::tou_TabelaPreco);
    // The third message, one for each comparison: even a tie is told to the user.
    EXPECT_TRUE(hook->texts().value(2).contains(QStringLiteral("são iguais (R$ 3,00).")));
}

TEST_F(AplicacaoTabelaPreco, RemovedTableNoticeFollowsWhereTheTableGoes)
{
    EXPECT_EQ(Picker(1)->Tabela_Preco().Alterar, shared::tatp_Desconto_Item);
    // Each call uses a picker that lives for just that statement; the messages stay in the hook in
    // the order of the calls.
    Picker(1)->Msg_TabelaRemovida();
    Picker(3)->Msg_TabelaRemovida();
    EXPECT_TRUE(hook->texts().value(0).endsWith(QStringLiteral("O valor do desconto será zerado.")));
    EXPECT_TRUE(hook->texts().value(1).endsWith(
        QStringLiteral("O valor unitário será alterado para o valor do cadastro.")));
}

} // namespace
