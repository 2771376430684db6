/*
 * Checks what a list module does when it opens: which quick filter it starts with, what is stored
 * for next time, and the statements and display rules around the list. The tests on
 * BrowseOpeningTest run against the shared test database; abre replays the opening sequence there
 * and returns what happened, and coluna reads back the settings row that sequence left. The
 * settings table is emptied before each of them, but changes to other tables outlive a test, so
 * edits there can reach later ones. The tests at the end use plain TEST and exercise functions
 * that need no connection.
 */
#include "backoffice/browse/browse_opening.h"

#include "backoffice/browse/filter_storage.h"
#include "browse_fixture.h"
#include "platform/core/currency.h"
#include "shared/routines/browse/module_rights.h"

namespace tavil::test {

using backoffice::AplicaFiltroInicial;
using backoffice::ConjuntoBrowse;
using backoffice::FormatoValor;
using backoffice::TFiltroBrowse;

namespace {

// The helpers all work for employee 3, the iFuncionarioLogado of contexto(). The number is written
// out in their SQL, so changing it in one place alone would make them read or update a row the
// opening did not use.
class BrowseOpeningTest : public BrowseEngineTest
{
protected:
    // The module opened as the window does: settings row, kept filters, then the first filter; the names
    // handed to the reload are collected.
    struct Abertura
    {
        // Gets one entry per reload, even when the name is empty. Comparing it with a one-element
        // list therefore also proves that the opening reloads exactly once.
        QStringList nomes;
        int iFiltroTmp = 0;
        int iFiltroInicial = 0;
    };
    static Abertura abre(const QString &modulo, bool iniciais)
    {
        const auto ctx = contexto();
        // The settings row has to exist before the kept filters are restored from it. Tests that
        // store an initial filter have already called this for the module, so here it meets an
        // existing row and must leave FILTRO_INICIAL as it was.
        backoffice::PreparaPreferenciasModulo(conn(), shared::NumeroModulo(modulo), ctx.iFuncionarioLogado,
                                              1234, QString());
        TFiltroBrowse f(ctx);
        backoffice::RestauraFiltrosGravados(f, modulo);
        Abertura a;
        AplicaFiltroInicial(f, modulo, iniciais, [&](const QString &nome) {
            a.nomes << nome;
            // The reload runs on the engine being opened, with the where and order it holds at
            // that moment, so the filter really reaches the database instead of just being named.
            f.Filtra(modulo, f.sWhereBrowse(), nome, f.sOrderByBrowse);
        });
        // Read after the filter is applied, since that step can replace the restored position:
        // payables saved with 99 come out as 8.
        a.iFiltroTmp = f.iFiltroTmp;
        a.iFiltroInicial = f.iFiltroInicial;
        return a;
    }
    // Returns an invalid QVariant when the row is missing or the column is null. toInt() turns
    // that into 0, so a test that must tell null from 0 checks isValid(). The column name is
    // spliced into the text because SQL cannot bind identifiers; the module number is bound.
    static QVariant coluna(const QString &modulo, const char *nome)
    {
        platform::db::Query q(conn(),
                              QStringLiteral("select %1 from TB_FUNC_MOD_PARAMETRO_SIS where ID_MODULO = "
                                             ":M and ID_FUNCIONARIO = 3")
                                  .arg(QLatin1String(nome)));
        q.param(QStringLiteral("M")).setInteger(shared::NumeroModulo(modulo));
        q.open();
        return q.eof() || q.field(0).isNull() ? QVariant() : q.field(0).asVariant();
    }
    // Updates without inserting: if PreparaPreferenciasModulo has not created the row first, no
    // row matches and the value is silently lost.
    static void filtroInicial(const QString &modulo, int valor)
    {
        platform::db::Query q(conn(),
                              QStringLiteral("update TB_FUNC_MOD_PARAMETRO_SIS set FILTRO_INICIAL = :I "
                                             "where ID_MODULO = :M and ID_FUNCIONARIO = 3"));
        q.param(QStringLiteral("I")).setInteger(valor);
        q.param(QStringLiteral("M")).setInteger(shared::NumeroModulo(modulo));
        q.execute();
    }
};

} // namespace

// Settings start empty, so each module in the loop gets a newly created row and has no saved
// choice to follow. A module without a default still reloads once, with an empty name and position
// -1.
TEST_F(BrowseOpeningTest, ANewEmployeeGetsTheModulesDefaultQuickFilter)
{
    struct Caso
    {
        const char *modulo;
        const char *nome; // with default filters
        int tmp;
    };
    // The position belongs to the module, not to the name: "Últimos registros" is 98 for
    // customers, suppliers and stock but 1 for purchases.
    const Caso casos[] = {
        {"CLIENTES", "Últimos registros", 98},
        {"FORNECEDORES", "Últimos registros", 98},
        {"ESTOQUE", "Últimos registros", 98},
        {"NFVENDA", "TEMPORÁRIO-Notas emitidas HOJE", 1},
        {"NFCOMPRA", "Últimos registros", 1},
        {"MOVDIARIO", "TEMPORÁRIO-DO MÊS", 1},
        {"MOVBANCOS", "", -1},
        {"CTASRECEBER", "TEMPORÁRIO-Contas Vencendo HOJE", 0},
        {"CTASPAGAR", "TEMPORÁRIO-Contas ATRASADAS e Vencendo HOJE", 8},
        {"FUNCIONARIOS", "TEMPORÁRIO-Somente os Funcionários ATIVOS", 0},
        {"CAIXA", "TEMPORÁRIO-Lançamentos do DIA", 0},
        {"CHEQUESPRE", "TEMPORÁRIO-Cheques Bons para Hoje", 0},
        {"BANCOS", "", -1},
        {"DESCONTOS", "", -1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modulo);
        const QString m = QString::fromLatin1(c.modulo);
        const Abertura a = abre(m, true);
        // The names hold accented letters, so they are decoded as UTF-8; read as Latin-1, "Ú"
        // would become two characters and the comparison would fail.
        EXPECT_EQ(a.nomes, QStringList{QString::fromUtf8(c.nome)});
        EXPECT_EQ(a.iFiltroTmp, c.tmp);
        EXPECT_EQ(coluna(m, "FONTE_NOME"), "Arial");
        EXPECT_EQ(coluna(m, "FONTE_TAMANHO").toInt(), 8);
        // 1234 is the colour abre passes when it prepares the row, which shows that the argument
        // is what gets stored.
        EXPECT_EQ(coluna(m, "COR_LISTRA").toInt(), 1234);
        // nothing was saved: no initial filter is stored by the default
        EXPECT_FALSE(coluna(m, "FILTRO_INICIAL").isValid());
    }
    // without default filters the kept (empty) filters are applied; the purchases show all their notes
    const Abertura compras = abre(QStringLiteral("NFCOMPRA"), false);
    // The loop has already created this module's row and left its initial filter null, so the flag
    // makes the difference: position 2 with no name, where the default gave 1 and "Últimos
    // registros".
    EXPECT_EQ(compras.nomes, QStringList{QString()});
    EXPECT_EQ(compras.iFiltroTmp, 2);
}

TEST_F(BrowseOpeningTest, SavedInitialFiltersAreAppliedAndTheDefaultStoredWhereTheModuleKeepsIt)
{
    struct Caso
    {
        const char *modulo;
        int salvo;
        const char *nome;
        int tmp;
        int gravado; // FILTRO_INICIAL afterwards
    };
    // Modules treat 99 differently. Receivables, payables and sales replace it with their default
    // and store that (0, 8 and 0); customers keep 99 in both places; purchases open at 0 while 99
    // stays stored. The sales default has the same name as for a new employee, but position 0
    // instead of 1.
    const Caso casos[] = {
        {"CTASRECEBER", 4, "TEMPORÁRIO-Contas a receber ATRASADAS", 4, 4},
        {"CTASRECEBER", 99, "TEMPORÁRIO-Contas Vencendo HOJE", 0, 0},
        {"CTASPAGAR", 99, "TEMPORÁRIO-Contas ATRASADAS e Vencendo HOJE", 8, 8},
        {"NFVENDA", 99, "TEMPORÁRIO-Notas emitidas HOJE", 0, 0},
        {"CLIENTES", 99, "", 99, 99},
        {"CLIENTES", 98, "Últimos registros", 98, 98},
        {"NFCOMPRA", 99, "", 0, 99},
        {"MOVBANCOS", 1, "TEMPORÁRIO-Lançamentos COMPENSADOS", 1, 1},
        {"CAIXA", 7, "", 7, 7}, // a position beyond the list: no quick filter
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.modulo) + " " + std::to_string(c.salvo));
        const QString m = QString::fromLatin1(c.modulo);
        backoffice::PreparaPreferenciasModulo(conn(), shared::NumeroModulo(m), 3, 0, QString());
        // Receivables and customers appear twice and their rows survive from one case to the next,
        // so the saved value must be overwritten before every opening.
        filtroInicial(m, c.salvo);
        const Abertura a = abre(m, true);
        EXPECT_EQ(a.nomes, QStringList{QString::fromUtf8(c.nome)});
        EXPECT_EQ(a.iFiltroTmp, c.tmp);
        EXPECT_EQ(coluna(m, "FILTRO_INICIAL").toInt(), c.gravado);
    }
}

// Covers filters kept as text and conditions in the settings row, beside the initial filter
// number. Module 1 is CLIENTES, written as a literal in the SQL here.
TEST_F(BrowseOpeningTest, KeptFreeFiltersStandAndCustomersLastRecordsBecome98)
{
    const auto ctx = contexto();
    backoffice::PreparaPreferenciasModulo(conn(), 1, 3, 0, QString());
    {
        TFiltroBrowse f(ctx);
        const backoffice::CamposBrowse campos = f.CamposModulo(QStringLiteral("CLIENTES"));
        backoffice::CondicaoFiltro nome;
        nome.campo = QStringLiteral("NOME");
        nome.modo = backoffice::ModoTexto::Contendo;
        nome.texto = QStringLiteral("LOJA");
        platform::db::Query q(conn(),
                              QStringLiteral("update TB_FUNC_MOD_PARAMETRO_SIS set FILTRO_INICIAL = 99, "
                                             "FILTRO_DESC = :D, FILTRO_WHERE = :W where ID_MODULO = 1 and "
                                             "ID_FUNCIONARIO = 3"));
        q.param(QStringLiteral("D")).setString(QStringLiteral("Nome contendo LOJA"));
        // The descriptions and the conditions are encoded as two lists with one entry each; the
        // same description also goes into FILTRO_DESC.
        q.param(QStringLiteral("W"))
            .setTextBlob(backoffice::CodificaFiltros({QStringLiteral("Nome contendo LOJA")}, {nome}));
        q.execute();
    }
    const Abertura livres = abre(QStringLiteral("CLIENTES"), true);
    // Default filters are allowed in this opening, yet no quick filter replaces the kept
    // condition: the single reload has no name and 99 stands.
    EXPECT_EQ(livres.nomes, QStringList{QString()});
    EXPECT_EQ(livres.iFiltroTmp, 99);

    // "Últimos registros" kept without a condition
    exec("update TB_FUNC_MOD_PARAMETRO_SIS set FILTRO_INICIAL = -1, FILTRO_DESC = 'Últimos registros', "
         "FILTRO_WHERE = null where ID_MODULO = 1 and ID_FUNCIONARIO = 3");
    // Here the filters are restored without applying an initial filter, so the change from -1 to
    // 98 must come from RestauraFiltrosGravados itself, which also writes it back to the row.
    TFiltroBrowse f(ctx);
    backoffice::RestauraFiltrosGravados(f, QStringLiteral("CLIENTES"));
    EXPECT_EQ(f.iFiltroInicial, 98);
    EXPECT_EQ(f.iFiltroTmp, 98);
    // The description alone must not turn into a free filter, because there is no condition behind
    // it.
    EXPECT_TRUE(f.ListFiltros.isEmpty());
    EXPECT_EQ(coluna(QStringLiteral("CLIENTES"), "FILTRO_INICIAL").toInt(), 98);
    // other modules keep their initial filter
    backoffice::PreparaPreferenciasModulo(conn(), 12, 3, 0, QString());
    // No employee is named in the where clause; the table was emptied at the start and this module
    // has been prepared for one employee, so a single row changes.
    exec("update TB_FUNC_MOD_PARAMETRO_SIS set FILTRO_DESC = 'Últimos registros' where ID_MODULO = 12");
    TFiltroBrowse g(ctx);
    backoffice::RestauraFiltrosGravados(g, QStringLiteral("FUNCIONARIOS"));
    // The same description converts nothing here. No initial filter was stored for this row, and
    // the engine reports that as -1.
    EXPECT_EQ(g.iFiltroInicial, -1);
}

TEST_F(BrowseOpeningTest, ScheduledPayablesDueAreFound)
{
    // the fixture holds a scheduled payable due yesterday
    EXPECT_TRUE(backoffice::ExistemContasAgendadasVencidas(conn()));
    // Moving the overdue row to tomorrow leaves nothing due, which also shows that no other row
    // was making the first check true.
    exec("update TB_CONTA_PAGAR set DT_VENCTO = current_date + 1 where ID_CTAPAG = 22");
    EXPECT_FALSE(backoffice::ExistemContasAgendadasVencidas(conn()));
    // Due today already counts, so the limit is inclusive.
    exec("update TB_CONTA_PAGAR set DT_VENCTO = current_date where ID_CTAPAG = 23");
    EXPECT_TRUE(backoffice::ExistemContasAgendadasVencidas(conn()));
    // These rows are built once per binary and SetUp does not rebuild them, so 22 returns to
    // yesterday and 23 to a future date. The checks use EXPECT, which lets the test reach this
    // point after a mismatch.
    exec("update TB_CONTA_PAGAR set DT_VENCTO = current_date - 1 where ID_CTAPAG = 22");
    exec("update TB_CONTA_PAGAR set DT_VENCTO = current_date + 9 where ID_CTAPAG = 23");
}

TEST_F(BrowseOpeningTest, TheEmployeesPaneListsThisMonthsDiscountsOnly)
{
    exec("update TB_FUNCIONARIO set OBSERVACAO = 'ANOTACAO' where ID_FUNCIONARIO = 3");
    // Of the four rows, 80 matches and each of the others fails on one point: 81 is the same month
    // a year earlier, 82 is the last day of the month before, and 83 belongs to another employee.
    exec("insert into TB_FUNC_DESCONTO (ID_DESCONTO, ID_FUNCIONARIO, DT_DESCONTO, VALOR) values (80, 3, "
         "'2026-03-02', 10)");
    exec("insert into TB_FUNC_DESCONTO (ID_DESCONTO, ID_FUNCIONARIO, DT_DESCONTO, VALOR) values (81, 3, "
         "'2025-03-02', 20)");
    exec("insert into TB_FUNC_DESCONTO (ID_DESCONTO, ID_FUNCIONARIO, DT_DESCONTO, VALOR) values (82, 3, "
         "'2026-02-28', 30)");
    exec("insert into TB_FUNC_DESCONTO (ID_DESCONTO, ID_FUNCIONARIO, DT_DESCONTO, VALOR) values (83, 4, "
         "'2026-03-05', 40)");
    // The reference date is passed in, so the result does not depend on the day the test runs.
    const backoffice::ComandoDetalhe c = backoffice::DescontosDoMes(3, QDate(2026, 3, 10));
    // Hides the fixture's ids(), which needs a filter engine; this statement runs on a plain
    // query.
    QStringList ids;
    {
        platform::db::Query q(conn(), c.SQL);
        shared::VinculaParametrosFiltro(q, c.Parametros);
        for (q.open(); !q.eof(); q.next())
            ids << q.field(QStringLiteral("ID_DESCONTO")).asString();
    }
    // The rows go before the result is checked; the identifiers were copied into the list and the
    // query ended with its block.
    exec("delete from TB_FUNC_DESCONTO where ID_DESCONTO between 80 and 83");
    EXPECT_EQ(ids, QStringList{"80"});
    const backoffice::ComandoDetalhe obs = backoffice::ObservacaoFuncionario(3);
    platform::db::Query q(conn(), obs.SQL);
    shared::VinculaParametrosFiltro(q, obs.Parametros);
    q.open();
    EXPECT_EQ(q.field(0).asString(), "ANOTACAO");
}

TEST_F(BrowseOpeningTest, DetailStatementsBindTheirKeys)
{
    const auto linhas = [](const backoffice::ComandoDetalhe &c) {
        // Customer 2 is the key this looks for: a statement with the value written into its text
        // would contain "= 2", while a bound one carries it in Parametros.
        EXPECT_FALSE(c.SQL.contains(QLatin1String("= 2"))) << c.SQL.toStdString();
        platform::db::Query q(conn(), c.SQL);
        shared::VinculaParametrosFiltro(q, c.Parametros);
        int n = 0;
        for (q.open(); !q.eof(); q.next())
            ++n;
        return n;
    };
    EXPECT_EQ(linhas(backoffice::ContatosPendentesCliente(2)), 1);
    // A contact counts as pending while its date is null; setting a date takes the count from 1 to
    // 0, and the null is put back afterwards for the shared data.
    exec("update TB_CLI_CONT_AGENDADO set DT_CONTATO = current_date where ID_AGENDA = 1");
    EXPECT_EQ(linhas(backoffice::ContatosPendentesCliente(2)), 0);
    exec("update TB_CLI_CONT_AGENDADO set DT_CONTATO = null where ID_AGENDA = 1");
    EXPECT_EQ(linhas(backoffice::SeriaisProduto(50)), 1);
    EXPECT_EQ(linhas(backoffice::GradeProduto(51)), 1);
    EXPECT_EQ(linhas(backoffice::ItensNota(true, 31)), 1);
    EXPECT_EQ(linhas(backoffice::SeriaisItemNota(true, 31, 311)), 1);
    EXPECT_EQ(linhas(backoffice::SeriaisItemNota(false, 41, 411)), 1);
    // A key without rows must still give a statement that binds and opens, and simply yields
    // nothing.
    EXPECT_EQ(linhas(backoffice::ItensNota(false, 40)), 0);
    EXPECT_EQ(linhas(backoffice::NFeDaVenda(30)), 0);
}

TEST(BrowseOpeningRules, ValueFormatsFollowThePriceAndQuantityMasks)
{
    using C = ConjuntoBrowse;
    // The price mask has three decimals and the quantity mask four, so swapping the two arguments
    // would show up in the cases that expect p or q.
    const QString p = QStringLiteral(",0.000"), q = QStringLiteral(",0.0000");
    const auto tem = [](const QList<FormatoValor> &l, const FormatoValor &f) { return l.contains(f); };
    struct Caso
    {
        const char *modulo;
        C conjunto;
        const char *campo;
        QString mascara;
    };
    const Caso casos[] = {
        {"CLIENTES", C::Principal, "LIMITE", ",0.00"},
        {"ESTOQUE", C::Principal, "PRC_VENDA", p},
        {"ESTOQUE", C::Principal, "QTD_ATUAL", q},
        {"ESTOQUE", C::Principal, "PESO", ",0.0000"},
        {"ESTOQUE", C::Grade, "QTD_RESERV", q},
        {"NFVENDA", C::Principal, "TOT_NF", ",0.00"},
        {"NFVENDA", C::Principal, "HR_SAIDA", "HH:nn"},
        {"NFVENDA", C::Principal, "QTD_VOLUME", q},
        {"NFVENDA", C::Itens, "VLR_UNIT", p},
        {"NFVENDA", C::Itens, "QTD_ITEM", q},
        {"NFCOMPRA", C::Principal, "HR_ENTRADA", "HH:nn"},
        {"NFCOMPRA", C::Itens, "VLR_TOTAL", ",0.00"},
        {"MOVDIARIO", C::Principal, "HR_MOVTO", "HH:nn"},
        {"CAIXA", C::Principal, "SALDO", ",0.00"},
        {"CHEQUESPRE", C::Principal, "VALOR", p},
        {"DESCONTOS", C::Principal, "VALOR", p},
        {"FUNCIONARIOS", C::Principal, "SALARIO", "0.00"},
        {"FUNCIONARIOS", C::Descontos, "VALOR", "0.00"},
        {"BANCOS", C::Principal, "SD_BANCO", ",0.00"},
        {"MOVBANCOS", C::Principal, "SALDO", ",0.00"},
        {"CTASRECEBER", C::Principal, "VLR_DEBITO", ",0.00"},
        {"CTASPAGAR", C::Principal, "VLR_PAGTO", ",0.00"},
    };
    for (const Caso &c : casos) {
        const auto l = backoffice::FormatosValoresModulo(QString::fromLatin1(c.modulo), p, q);
        // Set, field and mask must all match one entry; further entries in the list do not matter.
        EXPECT_TRUE(tem(l, FormatoValor{c.conjunto, QString::fromLatin1(c.campo), c.mascara}))
            << c.modulo << " " << c.campo;
    }
    // the purchases leave these as they are
    const auto compra = backoffice::FormatosValoresModulo(QStringLiteral("NFCOMPRA"), p, q);
    // These names must be absent from every set of the purchases, whatever the mask, although
    // sales items do format VLR_UNIT.
    for (const char *campo : {"TOT_ST", "VLR_UNIT", "PRC_LISTA", "POR_BC_ICMS"})
        for (const FormatoValor &f : compra)
            EXPECT_NE(f.campo, QLatin1String(campo));
    EXPECT_TRUE(backoffice::FormatosValoresModulo(QStringLiteral("GERADORRELATORIOS"), p, q).isEmpty());
}

TEST(BrowseOpeningRules, QuickSearchMatchesByFieldKind)
{
    using namespace platform;
    struct Caso
    {
        FieldType tipo;
        QVariant valor;
        // Left empty in the numeric cases, which still match: numbers are compared through the
        // value and the decimals, while text and dates use the displayed text.
        QString texto;
        int casas;
        const char *procurado;
        bool casa;
    };
    // Integers match on any run of digits, so "12" is found in 112 and 120 but not in 21. Decimal
    // values need the whole formatted number: 12 matches "12,00", but neither "12" nor a value of
    // 112 does. Text ignores case, accented letters included, and a null value does not match even
    // an empty search.
    const Caso casos[] = {
        {ftInteger, qint64(112), {}, 2, "12", true},
        {ftInteger, qint64(120), {}, 2, "12", true},
        {ftInteger, qint64(21), {}, 2, "12", false},
        {ftBCD, QVariant::fromValue(Currency::fromDouble(12)), {}, 2, "12,00", true},
        {ftBCD, QVariant::fromValue(Currency::fromDouble(12)), {}, 2, "12", false},
        {ftBCD, QVariant::fromValue(Currency::fromDouble(112)), {}, 2, "12,00", false},
        {ftFloat, 3.5, {}, 3, "3,500", true},
        {ftString, QStringLiteral("Caixa d'água"), QStringLiteral("Caixa d'água"), 2, "D'ÁG", true},
        {ftDate, QDate(2026, 3, 1), QStringLiteral("01/03/2026"), 2, "03/20", true},
        {ftString, QVariant(), {}, 2, "", false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(backoffice::CorrespondePesquisaRapida(c.tipo, c.valor, c.texto, c.casas,
                                                        QString::fromUtf8(c.procurado)),
                  c.casa)
            << c.procurado << " " << c.valor.toString().toStdString();
}

TEST(BrowseOpeningRules, ChipsWrapInRowsOf14UpTo140)
{
    const QList<int> vinte(20, 90);
    const backoffice::DisposicaoChips d = backoffice::DispoeChips(vinte, 200);
    // two chips per row (90 + 4 + 90 <= 200), ten rows allowed: 140 / 14
    ASSERT_EQ(d.posicoes.size(), 20);
    EXPECT_EQ(d.altura, 140);
    // The second chip starts after the first one's 90 pixels and a gap of 4. A third would end at
    // 278, past the 200 available, so it opens the next row.
    EXPECT_EQ(d.posicoes[1], (backoffice::PosicaoChip{94, 0}));
    EXPECT_EQ(d.posicoes[2], (backoffice::PosicaoChip{0, 14}));
    const backoffice::DisposicaoChips estreita = backoffice::DispoeChips(vinte, 100);
    EXPECT_EQ(estreita.posicoes.size(), 10); // one per row: the eleventh would pass 140 pixels
    EXPECT_EQ(estreita.altura, 140);
    // The tenth row starts at 9 * 14 = 126 and ends exactly at the limit of 140.
    EXPECT_EQ(estreita.posicoes.last(), (backoffice::PosicaoChip{0, 126}));
    // With no chips the area still keeps the height of one row.
    EXPECT_EQ(backoffice::DispoeChips({}, 100).altura, 14);
}

// The number at the end of the name must lie from 0 to one below the count, so with 4 filters 3 is
// accepted and 4 is not. A suffix that is not a number and a negative one also give -1.
TEST(BrowseOpeningRules, ComponentNamesGiveTheFilterIndex)
{
    EXPECT_EQ(backoffice::IndiceDoComponente(QStringLiteral("label_Filtro_3"), 4), 3);
    EXPECT_EQ(backoffice::IndiceDoComponente(QStringLiteral("label_Filtro_4"), 4), -1);
    EXPECT_EQ(backoffice::IndiceDoComponente(QStringLiteral("label_Filtro_Temporario"), 4), -1);
    EXPECT_EQ(backoffice::IndiceDoComponente(QStringLiteral("pnl_Filtro_-1"), 4), -1);
}

} // namespace tavil::test
