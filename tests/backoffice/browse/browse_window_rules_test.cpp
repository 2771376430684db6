/*
 * Calls the browse window's rule functions with plain values and checks what they return:
 * permission flags, cell colours, sort orders, column settings to store, module data and the help
 * image position. The larger rule sets are laid out as tables of cases, and a loop feeds one row
 * at a time to the function and compares the fields of the result. Colour rules read a record
 * through a function from field name to value, which linha builds from a map. Two tests query the
 * shared test database instead, emptying the tables they use first and inserting their own rows.
 */
#include "backoffice/browse/browse_window_rules.h"

#include <gtest/gtest.h>

#include <QMap>

#include "platform/db/query.h"
#include "support/test_database.h"

using namespace tavil::backoffice;

namespace {

// One row of the permission table: four inputs, then the nine flags expected back. Rows are filled
// by position, so reordering the flags here changes what the literals below mean without a compile
// error.
struct CasoPermissao
{
    const char *perfil;
    const char *modulo;
    bool vazia;
    QVariant status;
    bool novo, alterar, excluir, visualizar, imprimir, filtrar, pesquisa, gruposEditar, filtrarSeguem;
};

} // namespace

// The profile is a string of digits whose position matters. The fourth digit makes a difference
// when it stands alone: 00000000 still filters, searches and edits groups, while 00010000 loses
// all three. Next to other digits it changes nothing: 01000000 and 01010000 give the same flags,
// as do 11100000 and 11110000.
TEST(RegrasPermissoes, TableOfTheEightProfiles)
{
    // An invalid QVariant stands for a record without a status. It is kept apart from
    // QVariant(""), which has its own NFVENDA row and must leave Alterar and Excluir enabled on a
    // list that is not empty.
    const QVariant semStatus;
    const QList<CasoPermissao> casos{
        // perfil      modulo      vazia status  novo   alter  excl   visu   impr   filt   pesq   editar segue
        {"00000000", "CLIENTES", false, semStatus, false, false, false, false, false, true, true, true,
         false},
        {"00010000", "CLIENTES", false, semStatus, false, false, false, false, false, false, false, false,
         false},
        {"01000000", "CLIENTES", false, semStatus, false, false, false, false, false, true, true, false,
         true},
        {"01010000", "CLIENTES", false, semStatus, false, false, false, false, false, true, true, false,
         true},
        {"11100000", "CLIENTES", false, semStatus, true, true, true, true, true, true, true, true, false},
        {"11110000", "CLIENTES", false, semStatus, true, true, true, true, true, true, true, true, false},
        {"00001000", "CLIENTES", false, semStatus, false, true, false, false, true, false, false, false,
         false},
        {"00011000", "CLIENTES", false, semStatus, false, true, false, false, true, false, false, false,
         false},
        // invoices: cancelled, voided and empty lists lose Alterar and Excluir
        {"11100000", "NFVENDA", false, QVariant("C - Cancelada"), true, false, false, true, true, true, true,
         true, false},
        {"11100000", "NFVENDA", false, QVariant("X"), true, false, false, true, true, true, true, true,
         false},
        {"11100000", "NFVENDA", true, semStatus, true, false, false, true, true, true, true, true, false},
        {"11100000", "NFVENDA", false, QVariant(""), true, true, true, true, true, true, true, true, false},
        {"11100000", "NFCOMPRA", false, QVariant("E"), true, true, true, true, true, true, true, true, false},
        // DESCONTOS never enables Alterar
        {"11110000", "DESCONTOS", false, semStatus, true, false, true, true, true, true, true, true, false},
    };
    for (const CasoPermissao &c : casos) {
        SCOPED_TRACE(std::string(c.perfil) + " " + c.modulo);
        // The second profile stays at 11100000, so differences between rows come from the first
        // profile, the module, the empty-list flag or the status. The flag that follows the second
        // profile, relatoriosVendas, is left to the next test.
        const EstadoPermissoes e = RegrasPermissoes(c.perfil, "11100000", c.modulo, c.vazia, c.status);
        EXPECT_EQ(e.novo, c.novo);
        EXPECT_EQ(e.alterar, c.alterar);
        EXPECT_EQ(e.excluir, c.excluir);
        EXPECT_EQ(e.visualizar, c.visualizar);
        EXPECT_EQ(e.imprimir, c.imprimir);
        EXPECT_EQ(e.filtrar, c.filtrar);
        EXPECT_EQ(e.caixaPesquisa, c.pesquisa);
        EXPECT_EQ(e.gruposEditar, c.gruposEditar);
        EXPECT_EQ(e.itensFiltrarSeguem, c.filtrarSeguem);
    }
}

// Here the roles are swapped: the first profile is fixed at 11100000 and the second one varies,
// which shows that full rights in the first do not open the sales reports.
TEST(RegrasPermissoes, SalesReportsFollowTheSalesProfile)
{
    // A lone 1 in the fourth place is enough for the reports, although the same digits as first
    // profile take filtering and searching away in the table above.
    for (const char *p : {"11100000", "11110000", "00010000"})
        EXPECT_TRUE(RegrasPermissoes("11100000", p, "CLIENTES", false, {}).relatoriosVendas) << p;
    for (const char *p : {"00000000", "01000000", "00001000"})
        EXPECT_FALSE(RegrasPermissoes("11100000", p, "CLIENTES", false, {}).relatoriosVendas) << p;
}

namespace {

// Builds the field reader that RegraCorCelula asks for values. The lambda holds its own copy of
// the map, so it stays valid after a temporary map passed by the caller is gone. A field absent
// from the map yields an invalid QVariant, so a row lists just the fields its rule depends on.
ValorCampo linha(const QMap<QString, QVariant> &valores)
{
    return [valores](const QString &campo) { return valores.value(campo); };
}

// One row of the colour table. The trailing members have defaults, so a row that stops after fonte
// still expects no background (-1), no bold and an empty column name. The column comes last
// because just the CAIXA rows need it.
struct CasoCor
{
    const char *descricao;
    const char *modulo;
    QMap<QString, QVariant> valores;
    int fonte;
    int fundo = -1;
    bool negrito = false;
    const char *coluna = "";
};

} // namespace

TEST(RegraCorCelula, TableOfModuleAndStatusColours)
{
    // A fixed day keeps the results independent of when the test runs; the due dates below are
    // offsets from it, and the same day goes into the context.
    const QDate hoje(2026, 3, 10);
    // Stock is compared after rounding to a whole number, with halves going to the even side: 5.4
    // becomes 5 and reaches the minimum of 5, while 5.5 and 5.6 become 6 and keep the default
    // colour. A minimum of 0 switches the warning off, even at -3. The MARCADO row shows that the
    // mark wins over the green of a received amount.
    const QList<CasoCor> casos{
        {"receivable due yesterday, 3 grace days",
         "CTASRECEBER",
         {{"DT_VENCTO", hoje.addDays(-1)}},
         cores::laranja},
        {"receivable due 4 days ago", "CTASRECEBER", {{"DT_VENCTO", hoje.addDays(-4)}}, cores::vermelho},
        {"receivable due today", "CTASRECEBER", {{"DT_VENCTO", hoje}}, cores::azul},
        {"receivable due tomorrow", "CTASRECEBER", {{"DT_VENCTO", hoje.addDays(1)}}, -1},
        {"receivable received", "CTASRECEBER", {{"DT_VENCTO", hoje}, {"VLR_RECEBIDO", 10.0}}, cores::verde},
        {"receivable settled by cash-back",
         "CTASRECEBER",
         {{"DT_VENCTO", hoje}, {"ID_BAIXA", 4}, {"HISTORICO", "Baixa por CASHBACK"}},
         cores::verde},
        {"receivable marked",
         "CTASRECEBER",
         {{"DT_VENCTO", hoje}, {"VLR_RECEBIDO", 10.0}, {"MARCADO", "S"}},
         cores::azul,
         cores::amarelo,
         true},
        {"payable of kind F next month",
         "CTASPAGAR",
         {{"TIP_CTAPAG", "F"}, {"DT_VENCTO", hoje.addMonths(1)}},
         cores::laranja},
        {"payable paid", "CTASPAGAR", {{"TIP_CTAPAG", "F"}, {"VLR_PAGTO", 1.0}}, cores::verde},
        {"payable overdue", "CTASPAGAR", {{"DT_VENCTO", hoje.addDays(-2)}}, cores::vermelho},
        {"stock 5.4 against 5", "ESTOQUE", {{"QTD_MINIMA", 5.0}, {"QTD_ATUAL", 5.4}}, cores::carmesim},
        {"stock 5.6 against 5", "ESTOQUE", {{"QTD_MINIMA", 5.0}, {"QTD_ATUAL", 5.6}}, -1},
        {"stock 5.5 rounds to even", "ESTOQUE", {{"QTD_MINIMA", 5.0}, {"QTD_ATUAL", 5.5}}, -1},
        {"stock without a minimum", "ESTOQUE", {{"QTD_MINIMA", 0.0}, {"QTD_ATUAL", -3.0}}, -1},
        {"inactive stock grade", "ESTOQUE", {{"STATUS", "A"}, {"STATUS_GRADE", "I"}}, cores::cinza},
        {"authorised NF-e", "NFVENDA", {{"STATUS", "E"}, {"STATUS_NFE", "100"}}, cores::verdeNF},
        {"NF-e not authorised", "NFVENDA", {{"STATUS", "E"}, {"STATUS_NFE", "204"}}, -1},
        {"cancelled invoice", "NFCOMPRA", {{"STATUS", "C"}}, cores::vermelhoClaro},
        {"inactive customer", "FORNECEDORES", {{"STATUS", "I"}}, cores::cinza},
        {"bank entry", "MOVBANCOS", {{"TIPO_LACTO", "E"}}, cores::vermelho},
        {"cheque status 5", "CHEQUESPRE", {{"ID_STATUS", 5}}, cores::laranja},
        {"cash credit balance", "CAIXA", {{"TIPOSD", "C"}}, cores::carmesim, -1, false, "SALDO"},
        {"cash other column", "CAIXA", {{"TIPOSD", "C"}}, cores::verdeEscuro, -1, false, "HISTORICO"},
    };
    ContextoCor ctx;
    ctx.hoje = hoje;
    // Three days of grace apply to receivables: due on 9 March is still orange on the 10th, due on
    // 6 March is four days late and red. The payable two days late is red at once, so the grace
    // does not reach it.
    ctx.carencia = 3;
    for (const CasoCor &c : casos) {
        SCOPED_TRACE(c.descricao);
        const CorCelula cor = RegraCorCelula(c.modulo, c.coluna, linha(c.valores), ctx);
        // Font, background and bold are compared for each row, so a rule that starts setting a
        // background where the row relies on the defaults also fails.
        EXPECT_EQ(cor.fonte, c.fonte);
        EXPECT_EQ(cor.fundo, c.fundo);
        EXPECT_EQ(cor.negrito, c.negrito);
    }
}

// Counts how often the rule calls the customer lookup. An unselected cell must return -1 without
// calling it, and each selected cell calls it once.
TEST(RegraCorCelula, CustomersAskOnlyForTheSelectedCell)
{
    int perguntas = 0;
    ContextoCor ctx;
    ctx.fonteCor = 0x123456;
    // The lambda captures the counter by reference, so perguntas has to live as long as ctx. It
    // answers true for customer 7 alone.
    ctx.clienteEmAberto = [&](int id) {
        ++perguntas;
        return id == 7;
    };
    const ValorCampo devedor = linha({{"ID_CLIENTE", 7}});
    EXPECT_EQ(RegraCorCelula("CLIENTES", "NOME", devedor, ctx).fonte, -1);
    EXPECT_EQ(perguntas, 0);
    ctx.celulaSelecionada = true;
    EXPECT_EQ(RegraCorCelula("CLIENTES", "NOME", devedor, ctx).fonte, cores::vermelho);
    // Customer 8 has nothing open, so the selected cell takes the context's fonteCor instead of
    // red or -1.
    EXPECT_EQ(RegraCorCelula("CLIENTES", "NOME", linha({{"ID_CLIENTE", 8}}), ctx).fonte, 0x123456);
    EXPECT_EQ(perguntas, 2);
}

// The new order depends on the current one: with none, NOME gives "NOME"; clicking it again gives
// "NOME DESC"; once more returns to "NOME". Clicking a different column starts ascending. The
// result of one call is fed into the next, so the order of these steps matters.
TEST(Ordenacao, TitleClicksToggleAndMapColumns)
{
    OrdemColuna o = OrdenaPorColuna("CLIENTES", "", "NOME");
    EXPECT_EQ(o.ordem, "NOME");
    EXPECT_FALSE(o.descendente);
    o = OrdenaPorColuna("CLIENTES", o.ordem, "NOME");
    EXPECT_EQ(o.ordem, "NOME DESC");
    EXPECT_TRUE(o.descendente);
    EXPECT_EQ(OrdenaPorColuna("CLIENTES", o.ordem, "NOME").ordem, "NOME"); // a third click ascends again
    EXPECT_EQ(OrdenaPorColuna("CLIENTES", "NOME", "CIDADE").ordem, "CIDADE");
    // A direction that arrives with the field name is kept and written in upper case, even with no
    // current order.
    EXPECT_EQ(OrdenaPorColuna("CLIENTES", "", "CIDADE desc").ordem, "CIDADE DESC");

    // The column clicked is not always the one sorted by. A name column sorts by its code, and a
    // date column adds the time as a second key. marcada is the single column reported back in
    // campo: for "DT_MOVTO,HR_MOVTO" that is DT_MOVTO.
    struct Troca
    {
        const char *modulo, *campo, *ordem, *marcada;
    };
    for (const Troca &t : {Troca{"CTASRECEBER", "NOME_CLI", "CODIGO_CLI", "CODIGO_CLI"},
                           Troca{"ESTOQUE", "NOME_GRU", "CODIGO_GRU", "CODIGO_GRU"},
                           Troca{"ESTOQUE", "NOME_FOR", "CODIGO_FOR", "CODIGO_FOR"},
                           Troca{"CTASPAGAR", "NOMECONTA_PLA", "CODIGO_PLA", "CODIGO_PLA"},
                           Troca{"MOVDIARIO", "DT_MOVTO", "DT_MOVTO,HR_MOVTO", "DT_MOVTO"},
                           Troca{"NFVENDA", "DT_SAIDA", "DT_SAIDA,HR_SAIDA", "DT_SAIDA"},
                           Troca{"NFCOMPRA", "DT_ENTRADA", "DT_ENTRADA,HR_ENTRADA", "DT_ENTRADA"}}) {
        o = OrdenaPorColuna(t.modulo, "", t.campo);
        EXPECT_EQ(o.ordem, t.ordem) << t.campo;
        EXPECT_EQ(o.campo, t.marcada) << t.campo;
    }
    // In SQL, DESC applies to one column of the list, so it has to be repeated on each part.
    // "DT_MOVTO,HR_MOVTO DESC" would leave the dates ascending and reverse just the times within a
    // day.
    EXPECT_EQ(OrdenaPorColuna("MOVDIARIO", "DT_MOVTO,HR_MOVTO", "DT_MOVTO").ordem,
              "DT_MOVTO DESC,HR_MOVTO DESC");
    // SALDO in MOVBANCOS cannot be used for sorting: the order falls back to DT_MOVTO and aviso
    // carries a message.
    o = OrdenaPorColuna("MOVBANCOS", "", "SALDO");
    EXPECT_EQ(o.ordem, "DT_MOVTO");
    EXPECT_FALSE(o.aviso.isEmpty());
    // CAIXA never turns to descending by a second click
    EXPECT_EQ(OrdenaPorColuna("CAIXA", "DT_REAL", "DT_REAL").ordem, "DT_REAL");

    EXPECT_EQ(TituloComMarcador("Nome", false), "» Nome");
    // A marker already in the title is replaced, not stacked, so repeated clicks do not lengthen
    // the title.
    EXPECT_EQ(TituloComMarcador("» Nome", true), "« Nome");
    EXPECT_EQ(MarcadorRemovido("« Nome"), "Nome");

    EXPECT_TRUE(PodeOrdenarColuna("CAIXA", "DT_REAL"));
    EXPECT_TRUE(PodeOrdenarColuna("CAIXA", "DT_MOVTO"));
    // HISTORICO is refused in CAIXA and accepted in CLIENTES, so the restriction belongs to the
    // module and not to the column name.
    EXPECT_FALSE(PodeOrdenarColuna("CAIXA", "HISTORICO"));
    EXPECT_TRUE(PodeOrdenarColuna("CLIENTES", "HISTORICO"));
}

// Compares two ways of saving the same columns: on leaving the window just the differences are
// written, on a change every column is.
TEST(ColunasJanela, LeavingWritesOnlyChangedStoredWidthsAndNewlyHiddenColumns)
{
    const QList<ColunaJanela> colunas{
        {"ID_CLIENTE", 0, 60, true, 0}, // stored 60: unchanged
        {"NOME", 1, 250, true, 0},      // stored 200: changed
        {"CIDADE", 2, 90, true, 0},     // no stored row
        {"FONE", 3, 80, false, 0},      // hidden
        {"MARCADO", 4, 20, false, 2},   // hidden by the program
    };
    const QMap<QString, int> gravadas{{"ID_CLIENTE", 60}, {"NOME", 200}, {"FONE", 80}, {"MARCADO", 20}};
    // Returning nullopt tells "no stored row" apart from a stored width. CIDADE depends on this:
    // having no row, it is left out of the writes on leaving.
    const auto gravar = ColunasAGravarNaSaida(colunas, [&](const QString &c) -> std::optional<int> {
        if (!gravadas.contains(c))
            return std::nullopt;
        return gravadas.value(c);
    });
    // NOME is written because 250 differs from the stored 200. FONE still has its stored width of
    // 80 but is now hidden, so it goes out with position -1 and width 0. MARCADO, hidden by the
    // program, is skipped.
    const QList<GravacaoColuna> esperado{{"NOME", 1, 250}, {"FONE", -1, 0}};
    EXPECT_EQ(gravar, esperado);

    // On a change the hidden columns also get position -1, but keep their real widths of 80 and 20
    // instead of 0.
    const QList<GravacaoColuna> mudanca{
        {"ID_CLIENTE", 0, 60}, {"NOME", 1, 250}, {"CIDADE", 2, 90}, {"FONE", -1, 80}, {"MARCADO", -1, 20}};
    EXPECT_EQ(ColunasAGravarNaMudanca(colunas), mudanca);
}

TEST(ConfiguracoesJanela, FontStyleAsStored)
{
    // The style names are joined without a separator, and no style at all gives an empty string.
    EXPECT_EQ(EstiloFonteTexto(true, true, true, false), "fsBoldfsItalicfsUnderline");
    EXPECT_EQ(EstiloFonteTexto(false, false, false, false), "");
}

TEST(ModulosBrowse, TableCarriesEveryModuleWithItsNumber)
{
    EXPECT_EQ(ModulosBrowse().size(), 15);
    // ASSERT stops the test here if the lookup fails, before the next line dereferences the
    // pointer. The lower-case name below returns nullptr, so callers have to pass the exact
    // spelling.
    ASSERT_NE(ModuloBrowsePorNome("CAIXA"), nullptr);
    EXPECT_EQ(ModuloBrowsePorNome("CAIXA")->numero, 19);
    EXPECT_EQ(ModuloBrowsePorNome("CLIENTES")->legenda, "Cadastro de Clientes");
    EXPECT_EQ(ModuloBrowsePorNome("clientes"), nullptr);
}

TEST(ExclusaoMultiEmpresa, OnlyRegistrationsWithSharingInUse)
{
    auto &conn = tavil::test::TestDatabase::instance().connection();
    // The database instance is shared, so rows left by another test could turn the first
    // expectation true. It has to see the table empty, before the insert below.
    tavil::test::TestDatabase::instance().emptyTables({"TB_MULTI_CONFIG"});
    EXPECT_FALSE(ExclusaoSomenteInativacao(conn, "CLIENTES"));
    tavil::platform::db::Query q(conn,
                                 "insert into TB_MULTI_CONFIG (CNPJ, UTILIZA_MULTI_EMPRESA) values (1, 1)");
    q.execute();
    for (const char *m : {"CLIENTES", "ESTOQUE", "FORNECEDORES"})
        EXPECT_TRUE(ExclusaoSomenteInativacao(conn, m)) << m;
    // The same configuration row is in place, yet CTASRECEBER is still deleted normally: the
    // module counts as well as the setting.
    EXPECT_FALSE(ExclusaoSomenteInativacao(conn, "CTASRECEBER"));
}

// Three conditions meet in the inserted rows. Employee 1 is active with roles 4 and 5, employee 2
// lacks role 5, and employee 3 has both roles but status I.
TEST(EventosAuditoria, ActiveEmployeesWithRoleFourAndSupervisor)
{
    auto &conn = tavil::test::TestDatabase::instance().connection();
    tavil::test::TestDatabase::instance().emptyTables({"TB_FUNC_PAPEL", "TB_FUNCIONARIO"});
    for (const char *sql : {"insert into TB_FUNCIONARIO (ID_FUNCIONARIO, STATUS) values (1, 'A')",
                            "insert into TB_FUNCIONARIO (ID_FUNCIONARIO, STATUS) values (2, 'A')",
                            "insert into TB_FUNCIONARIO (ID_FUNCIONARIO, STATUS) values (3, 'I')",
                            "insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (1, 4)",
                            "insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (1, 5)",
                            "insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (2, 4)",
                            "insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (3, 4)",
                            "insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (3, 5)"}) {
        tavil::platform::db::Query q(conn, sql);
        q.execute();
    }
    // Id 0 passes although no employee row was inserted for it.
    EXPECT_TRUE(PodeVerEventosAuditoria(conn, 0));
    EXPECT_TRUE(PodeVerEventosAuditoria(conn, 1));
    EXPECT_FALSE(PodeVerEventosAuditoria(conn, 2)); // no supervisor role
    EXPECT_FALSE(PodeVerEventosAuditoria(conn, 3)); // inactive
    EXPECT_FALSE(PodeVerEventosAuditoria(conn, 9)); // not in the list
}

TEST(ImagemAjuda, HiddenOnNarrowWindows)
{
    // The limit is exclusive: a width of 1000 gives -1, meaning no position, and 1001 is the first
    // width that gets one.
    EXPECT_EQ(PosicaoImagemAjuda(1000, 826), -1);
    EXPECT_EQ(PosicaoImagemAjuda(1001, 826), 922);
}
