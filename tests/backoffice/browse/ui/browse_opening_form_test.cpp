/*
 * Opens the back office's browse window against the test database and checks what it shows, what
 * it stores and what it asks. The suite set-up fills the business tables once, while each test
 * starts with empty per-employee settings, so a window opens as for a new employee unless the test
 * writes settings first. A test builds a context, creates the form for a module name, calls
 * FormShow, and then reads the form's public members or queries the tables the form wrote to.
 * Settings and filters have to be in place before FormShow, because that is where the window reads
 * them. Message boxes go to a recording hook, which supplies the answers and keeps the texts for
 * the checks.
 */
#include "backoffice/browse/ui/browse_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTextEdit>

#include "backoffice/browse/filter_storage.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/image_button.h"
#include "shared/routines/browse/legendas_colunas.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/text/numbers.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
using platform::db::Query;

namespace {

// The employee every window is opened for. The fixture's literal 7 in TB_FUNCIONARIO and
// TB_FUNC_DESCONTO is the same person, so both have to change together.
constexpr int kFunc = 7;

// Runs on the main connection, the one contexto() hands to the windows, so it works only after
// SetUpTestSuite has pointed that connection at the test database.
void exec(const QString &sql)
{
    Query q(*shared::ConexaoPrincipal, sql);
    q.execute();
}

// Returns the first column of the first row. No row and a null value both give an invalid
// QVariant, so a caller cannot tell the two apart; toInt() on either gives 0.
QVariant valor(const QString &sql)
{
    Query q(*shared::ConexaoPrincipal, sql);
    q.open();
    return q.eof() || q.field(0).isNull() ? QVariant() : q.field(0).asVariant();
}

// Reads one stored setting of kFunc for a module number. The column name is pasted into the
// statement because SQL parameters can stand for values but not for identifiers.
QVariant parametro(int modulo, const char *coluna)
{
    return valor(QStringLiteral("select %1 from TB_FUNC_MOD_PARAMETRO_SIS where ID_MODULO = %2 and "
                                "ID_FUNCIONARIO = %3")
                     .arg(QLatin1String(coluna))
                     .arg(modulo)
                     .arg(kFunc));
}

// Builds the context a window receives. The striping colour given here is what the first test
// expects both in the grid and in the COR_LISTRA column for an employee with nothing stored.
ContextoBrowse contexto(bool iniciais = false)
{
    ContextoBrowse c;
    c.conexao = shared::ConexaoPrincipal;
    c.iFuncionarioLogado = kFunc;
    // A fixed day makes date-dependent texts predictable: the employees' detail tab has to read
    // "Descontos 03/2026" whatever day the tests run.
    c.hoje = [] { return QDate(2026, 3, 10); };
    c.bFiltrosIniciais = iniciais;
    c.iCorListraPadrao = 0x00E0F0E0;
    return c;
}

// Kept filters of the customers: (description, condition) pairs written as the window stores them.
void gravaFiltros(const QStringList &descricoes, const QList<CondicaoFiltro> &condicoes, int inicial)
{
    exec(QStringLiteral("update or insert into TB_FUNC_MOD_PARAMETRO_SIS (ID_FUNCIONARIO, ID_MODULO) values "
                        "(%1, 1) matching (ID_FUNCIONARIO, ID_MODULO)")
             .arg(kFunc));
    Query q(*shared::ConexaoPrincipal,
            QStringLiteral("update TB_FUNC_MOD_PARAMETRO_SIS set FILTRO_INICIAL = :I, FILTRO_DESC = :D, "
                           "FILTRO_WHERE = :W where ID_MODULO = 1 and ID_FUNCIONARIO = %1")
                .arg(kFunc));
    q.param("I").setInteger(inicial);
    // The bar separates the descriptions, so a description must not contain one: "A|B" would come
    // back as two filters.
    q.param("D").setString(descricoes.join(QLatin1Char('|')));
    q.param("W").setTextBlob(CodificaFiltros(descricoes, condicoes));
    q.execute();
}

// Builds a "name contains" condition; excecao turns it into an exclusion, so the matching
// customers are left out.
CondicaoFiltro contendo(const char *texto, bool excecao = false)
{
    CondicaoFiltro c;
    c.campo = QStringLiteral("NOME");
    c.modo = ModoTexto::Contendo;
    c.texto = QString::fromUtf8(texto);
    c.excecao = excecao;
    return c;
}

// Names of the chips now in the filter strip. The search stays at direct children because each
// chip has its own label and check box inside. Sorting is by text, so with more than ten chips
// "pnl_Filtro_10" comes before "pnl_Filtro_2".
QStringList chips(TFormBrowse &j)
{
    QStringList r;
    for (QWidget *w : j.faixa->PanelFiltros->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        r << w->objectName();
    r.sort();
    return r;
}

class BrowseOpeningFormTest : public ::testing::Test
{
protected:
    // Runs once for the whole suite, so a test that adds business rows has to remove them itself
    // if other tests could notice them. Most rows use a plain insert, which needs tables that do
    // not hold these keys yet.
    static void SetUpTestSuite()
    {
        test::formsApp();
        test::useTestDatabaseAsMain();
        // Gives 130 customers, enough for three packets of 50, 50 and 30. Numbers are padded to
        // three digits, so 7 becomes "CLIENTE 007" and "CLIENTE 01" matches exactly the ten names
        // 010 to 019. Every tenth customer is inactive, 13 in all.
        for (int i = 1; i <= 130; ++i)
            exec(QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (%1, "
                                "'CLIENTE %2', '%3') matching (ID_CLIENTE)")
                     .arg(i)
                     .arg(i, 3, 10, QLatin1Char('0'))
                     .arg(i % 10 == 0 ? "I" : "A"));
        // The three limits serve particular tests. Customers 40 and 41 hold 12 and 112, to tell an
        // exact match from a partial one in the quick search; customer 15 holds 2, which lies
        // inside the "entre 1 e 2,5" filter.
        exec("update TB_CLIENTE set LIMITE = 12 where ID_CLIENTE = 40");
        exec("update TB_CLIENTE set LIMITE = 112 where ID_CLIENTE = 41");
        exec("update TB_CLIENTE set LIMITE = 2 where ID_CLIENTE = 15");
        // Rows come after the rows they refer to: stock item 50, its identifier 500, serial 900,
        // then sale 30 with item 301, and last the link between serial 900 and item 301. The
        // detail panes of the sales window follow this chain. The two discounts share day and
        // month but differ in year, to show that the year counts as well.
        const char *linhas[] = {
            "update or insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS, OBSERVACAO) values (7, "
            "'ANA', "
            "'A', 'ANOTAÇÃO DA ANA')",
            "insert into TB_FUNC_DESCONTO (ID_DESCONTO, ID_FUNCIONARIO, DT_DESCONTO, VALOR) values (1, 7, "
            "'2026-03-02', 10)",
            "insert into TB_FUNC_DESCONTO (ID_DESCONTO, ID_FUNCIONARIO, DT_DESCONTO, VALOR) values (2, 7, "
            "'2025-03-02', 20)",
            "insert into TB_FORNECEDOR (ID_FORNEC, NOME, STATUS) values (1, 'FORNECEDOR UM', 'A')",
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS) values (50, 'PARAFUSO', 'A')",
            "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (500, 50)",
            "insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL) values (900, 500, 'SN-1')",
            "insert into TB_NFVENDA (ID_NFVENDA, ID_CLIENTE, DT_EMISSAO, DT_SAIDA) values (30, 1, "
            "current_date, "
            "current_date)",
            "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM) values (301, 30, "
            "500, 2)",
            "insert into TB_NFV_SERIAL (ID_SERIAL, ID_NFVITEM) values (900, 301)",
            "insert into TB_NFCOMPRA (ID_NFCOMPRA, ID_FORNEC, DT_ENTRADA) values (40, 1, current_date)",
            "insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, DT_EMISSAO, DT_VENCTO, VLR_CTAREC) values "
            "(10, "
            "1, current_date, current_date, 100)",
            "insert into TB_CONTA_PAGAR (ID_CTAPAG, ID_FORNEC, DT_VENCTO, VLR_CTAPAG) values (20, 1, "
            "current_date, 10)",
            "insert into TB_BANCO_CTA (ID_CONTA, DESCRICAO, AGENCIA, CONTA, STATUS) values (1, 'BANCO X ', "
            "'0001', '123-4', 'A')",
            "insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, DT_MOVTO, VALOR, TIP_MOVTO) values (1, 1, "
            "current_date, 50, 'C')",
        };
        for (const char *l : linhas)
            exec(QString::fromUtf8(l));
    }
    void SetUp() override
    {
        // Emptying the settings tables is what makes each test start as a new employee; without
        // it, filters, column rows and the account in use would carry over from one test to the
        // next.
        test::TestDatabase::instance().emptyTables(
            {"TB_FUNC_MOD_PARAMETRO_SIS", "TB_FUNC_MOD_COLUNA_SIS", "TB_FUNC_MODULO", "TB_PARAMETRO"});
        // One rights row for each of the fifteen modules the first test opens. They have to be
        // written again each time because TB_FUNC_MODULO was just emptied.
        for (int m : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 19, 25, 48})
            exec(QStringLiteral(
                     "insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values (%1, %2, "
                     "'11110000')")
                     .arg(kFunc)
                     .arg(m));
        hook = test::RecordingMessageHook::install();
        // Questions a test does not prepare for are answered No. A test that needs another answer
        // puts it in hook->answers before the window asks.
        hook->defaultAnswer = platform::AnswerNo;
    }
    void TearDown() override { hook.reset(); }
    std::shared_ptr<test::RecordingMessageHook> hook;
};

} // namespace

// Covers what FormShow writes for an employee without settings: the default font and stripe
// colour, and one column row per field of the list.
TEST_F(BrowseOpeningFormTest, EveryModuleOpensForANewEmployeeWithItsDefaultFilter)
{
    struct Caso
    {
        const char *modulo;
        int tmp;
    };
    // tmp is the value FormShow has to leave in Filtro.iFiltroTmp when no filter is stored. The
    // same number belongs to different filters in different modules, so it means something only
    // next to the module name.
    const Caso casos[] = {{"CLIENTES", 98}, {"FORNECEDORES", 98}, {"ESTOQUE", 98},
                          {"NFVENDA", 1},   {"NFCOMPRA", 1},      {"MOVDIARIO", 1},
                          {"BANCOS", -1},   {"MOVBANCOS", -1},    {"CTASRECEBER", 0},
                          {"CTASPAGAR", 8}, {"FUNCIONARIOS", 0},  {"DESCONTOS", -1},
                          {"CAIXA", 0},     {"CHEQUESPRE", 0},    {"GERADORRELATORIOS", -1}};
    for (const Caso &c : casos) {
        const QString m = QString::fromLatin1(c.modulo);
        SCOPED_TRACE(c.modulo);
        const int numero = ModuloBrowsePorNome(m)->numero;
        TFormBrowse janela(m, contexto(true));
        // This module has no list statement of its own; it runs the one given in Filtro.SQL, which
        // therefore has to be set before FormShow opens the dataset.
        if (m == QLatin1String("GERADORRELATORIOS"))
            janela.Filtro.SQL = QStringLiteral("select ID_CLIENTE, NOME from TB_CLIENTE");
        janela.resize(1200, 640);
        janela.FormShow();
        EXPECT_FALSE(janela.FAbrindoSistema);
        EXPECT_EQ(parametro(numero, "FONTE_NOME"), "Arial");
        EXPECT_EQ(parametro(numero, "FONTE_TAMANHO").toInt(), 8);
        EXPECT_EQ(parametro(numero, "COR_LISTRA").toInt(), 0x00E0F0E0);
        EXPECT_EQ(janela.grade->iCorListra, 0x00E0F0E0);
        EXPECT_EQ(janela.Filtro.iFiltroTmp, c.tmp);
        ASSERT_TRUE(janela.cdsModulo.active());
        // The column rows are counted against the fields of the open dataset, so a field left
        // without a stored row shows up here, whichever module it belongs to.
        EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_FUNC_MOD_COLUNA_SIS where ID_MODULO = %1 and "
                                       "ID_FUNCIONARIO = %2")
                            .arg(numero)
                            .arg(kFunc))
                      .toInt(),
                  janela.cdsModulo.fieldCount());
        EXPECT_EQ(janela.faixa->PanelFiltros->isHidden(), m == QLatin1String("GERADORRELATORIOS"));
        ASSERT_TRUE(test::showActive(&janela));
        QApplication::processEvents();
        EXPECT_FALSE(test::saveScreenshot(&janela, QStringLiteral("TFormBrowse_") + m).isEmpty());
    }
}

// The "(I)" in front of a description marks a filter the user switched off. It is part of the
// stored text but is not shown: the chip's label reads " Nome contendo X" and its box is
// unchecked.
TEST_F(BrowseOpeningFormTest, KeptFiltersComeBackAsChipsAndASwitchedOffOneStaysOff)
{
    gravaFiltros({"Nome contendo CLIENTE 01", "Nome contendo 5", "(I)Nome contendo X"},
                 {contendo("CLIENTE 01"), contendo("5"), contendo("X")}, 99);
    TFormBrowse janela("CLIENTES", contexto());
    janela.resize(1200, 600);
    janela.FormShow();
    ASSERT_EQ(janela.Filtro.ListFiltros.size(), 3);
    // "CLIENTE 01" leaves customers 010 to 019 and "5" keeps only 015 of them. The third filter is
    // off; if it counted, the list would be empty, since no name contains an X.
    EXPECT_EQ(janela.cdsModulo.recordCount(), 1);
    EXPECT_EQ(janela.cdsModulo.fieldByName("NOME").asString(), "CLIENTE 015");
    EXPECT_EQ(chips(janela), (QStringList{"pnl_Filtro_0", "pnl_Filtro_1", "pnl_Filtro_2"}));
    auto *caixa = janela.faixa->PanelFiltros->findChild<QCheckBox *>("chk_Filtro_2");
    ASSERT_TRUE(caixa);
    EXPECT_FALSE(caixa->isChecked());
    EXPECT_TRUE(janela.faixa->PanelFiltros->findChild<QCheckBox *>("chk_Filtro_0")->isChecked());
    EXPECT_EQ(janela.faixa->PanelFiltros->findChild<QLabel *>("label_Filtro_2")->text(), " Nome contendo X");

    // the box of a chip switches its filter
    caixa->click();
    EXPECT_TRUE(janela.Filtro.Filtro_Ativo(2));
    EXPECT_EQ(janela.cdsModulo.recordCount(), 0);
    // The box is looked up by name again rather than through caixa, so the test does not depend on
    // the old widget outliving a rebuild of the strip after the first click.
    janela.faixa->PanelFiltros->findChild<QCheckBox *>("chk_Filtro_2")->click();
    EXPECT_TRUE(janela.Filtro.Filtro_Inativo_Usuario(2));
    EXPECT_EQ(janela.cdsModulo.recordCount(), 1);
}

TEST_F(BrowseOpeningFormTest, LegacyRowsAreReadAndCustomersLastRecordsBecome98)
{
    // Here FILTRO_WHERE holds plain SQL instead of what CodificaFiltros produces, and the window
    // has to accept both. Descriptions are split at the bar into two filters. The limit reads
    // "2,5" in the description but 2.500 in the SQL; customer 015, with a limit of 2, meets both
    // conditions.
    exec(QStringLiteral(
             "insert into TB_FUNC_MOD_PARAMETRO_SIS (ID_FUNCIONARIO, ID_MODULO, FILTRO_INICIAL, "
             "FILTRO_DESC, FILTRO_WHERE) values (%1, 1, 99, 'Nome igual a CLIENTE 015|Limite entre 1 e "
             "2,5', 'UPPER(NOME) =''CLIENTE 015'' and ((Cast(LIMITE as numeric(18,3))>=1.000) and "
             "(Cast(LIMITE as numeric(18,3))<=2.500))')")
             .arg(kFunc));
    {
        TFormBrowse janela("CLIENTES", contexto());
        janela.FormShow();
        EXPECT_EQ(janela.Filtro.ListFiltros,
                  (QStringList{"Nome igual a CLIENTE 015", "Limite entre 1 e 2,5"}));
        EXPECT_EQ(janela.cdsModulo.recordCount(), 1);
        EXPECT_EQ(chips(janela).size(), 2);
    }
    // The first window is destroyed before its row is changed, so the second one reads the row
    // afresh. A stored -1 described as "Últimos registros" has to become 98, both in the window
    // and in the table, while the description stays.
    exec(QStringLiteral("update TB_FUNC_MOD_PARAMETRO_SIS set FILTRO_INICIAL = -1, FILTRO_DESC = 'Últimos "
                        "registros', FILTRO_WHERE = null where ID_FUNCIONARIO = %1")
             .arg(kFunc));
    TFormBrowse janela("CLIENTES", contexto());
    janela.FormShow();
    EXPECT_EQ(janela.Filtro.iFiltroInicial, 98);
    EXPECT_EQ(parametro(1, "FILTRO_INICIAL").toInt(), 98);
    EXPECT_EQ(janela.Filtro.sBrowseTempDescricao, "Últimos registros");
    EXPECT_EQ(janela.cdsModulo.recordCount(), 35);
}

TEST_F(BrowseOpeningFormTest, PayablesAskAboutScheduledBillsBeforeAnythingElse)
{
    // This bill is set apart by TIP_CTAPAG 'A', which the suite's own bill 20 does not set. That
    // is why answering Yes leaves a single row, number 21.
    exec(
        "insert into TB_CONTA_PAGAR (ID_CTAPAG, ID_FORNEC, DT_VENCTO, VLR_CTAPAG, TIP_CTAPAG) values (21, 1, "
        "current_date, 30, 'A')");
    hook->answers = {platform::AnswerYes};
    {
        TFormBrowse janela("CTASPAGAR", contexto(true));
        janela.FormShow();
        // The scheduled-bills question has to be the first entry recorded, ahead of any other
        // message the opening may give.
        ASSERT_FALSE(hook->entries().empty());
        EXPECT_TRUE(hook->entries().front().question);
        EXPECT_EQ(hook->entries().front().text,
                  "Existem contas agendadas vencidas ou vencendo hoje.\rDeseja filtrá-las?");
        EXPECT_EQ(janela.Filtro.sBrowseTempDescricao, "Contas AGENDADAS VENCIDAS");
        EXPECT_EQ(janela.cdsModulo.recordCount(), 1);
        EXPECT_EQ(janela.cdsModulo.fieldByName("ID_CTAPAG").asInteger(), 21);
    }
    // The bill is still there, so the second window asks again; with No it falls back to filter 8,
    // the one the first test expects for this module.
    hook->answers = {platform::AnswerNo};
    TFormBrowse janela("CTASPAGAR", contexto(true));
    janela.FormShow();
    EXPECT_EQ(janela.Filtro.iFiltroTmp, 8); // the usual first filter
    // TB_CONTA_PAGAR is not emptied between tests, so without this delete the other tests that
    // open the payables would be asked about this bill too.
    exec("delete from TB_CONTA_PAGAR where ID_CTAPAG = 21");
}

TEST_F(BrowseOpeningFormTest, BankMovementsOfAllAccountsOrOfTheAccountInUse)
{
    // The employee has a stored column row for SALDO, so the window cannot rely on the column
    // being unknown: it has to keep the balance out of view itself when the movements of all
    // accounts are listed together.
    exec(QStringLiteral(
             "insert into TB_FUNC_MOD_COLUNA_SIS (ID_FUNCIONARIO, ID_MODULO, CAMPO, VALOR, TAMANHO) "
             "values (%1, 9, 'SALDO', 3, 0)")
             .arg(kFunc));
    {
        TFormBrowse janela("MOVBANCOS", contexto());
        janela.FormShow();
        EXPECT_EQ(janela.windowTitle(), "Controle Bancário - Movimento de todas as contas ");
        const platform::dataset::Field *saldo = janela.cdsModulo.findField("SALDO");
        // Three outcomes count as not shown: no such field, a field that is not visible, or a
        // field tagged 2. With one account in use the tag has to be 0, as checked further down.
        EXPECT_TRUE(!saldo || !saldo->visible() || saldo->tag() == 2);
        EXPECT_EQ(
            valor(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'BCO_MOV_EM_USO' and "
                                 "ID_FUNCIONARIO = %1")
                      .arg(kFunc)),
            "0");
    }
    ContextoBrowse ctx = contexto();
    ctx.iContaEmUso = 1;
    QString avisado;
    // Account number and bank text are joined into one string, so a single comparison checks both:
    // account 1 gives "1BANCO X ag.0001 cta. 123-4", and no account gives "0" with an empty text.
    ctx.contaEmUsoAlterada = [&](int conta, const QString &banco) {
        avisado = QString::number(conta) + banco;
    };
    TFormBrowse janela("MOVBANCOS", ctx);
    janela.FormShow();
    EXPECT_EQ(janela.windowTitle(), "Controle Bancário - Movimento da conta:  BANCO X ag.0001 cta. 123-4");
    EXPECT_EQ(avisado, "1BANCO X ag.0001 cta. 123-4");
    const platform::dataset::Field *saldo = janela.cdsModulo.findField("SALDO");
    ASSERT_TRUE(saldo);
    EXPECT_EQ(saldo->tag(), 0);
    EXPECT_EQ(saldo->displayFormat(), ",0.00");
    EXPECT_EQ(
        valor(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'BCO_MOV_EM_USO' and "
                             "ID_FUNCIONARIO = %1")
                  .arg(kFunc)),
        "1");

    // "Contas Bancárias" goes back to the account list
    QString aberto;
    // The copy keeps contaEmUsoAlterada, so this window reports to the same avisado. Going back to
    // the account list has to announce account 0, store "0" under BCO_MOV_EM_USO and ask for the
    // BANCOS module.
    ContextoBrowse volta = ctx;
    volta.abreModulo = [&](const QString &m) { aberto = m; };
    TFormBrowse outra("MOVBANCOS", volta);
    outra.FormShow();
    outra.ItensMenu.value("MenuItemContasBancarias")->trigger();
    EXPECT_EQ(aberto, "BANCOS");
    EXPECT_EQ(avisado, "0");
    EXPECT_EQ(
        valor(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'BCO_MOV_EM_USO' and "
                             "ID_FUNCIONARIO = %1")
                  .arg(kFunc)),
        "0");
}

// With iFiltroInicial at -1 a quick filter applies to the open window and stores nothing. Once an
// initial filter is kept, choosing another one replaces it: 99 becomes 8 in the table.
TEST_F(BrowseOpeningFormTest, QuickFilterItemsStoreTheInitialFilterOnlyWhenOneIsKept)
{
    TFormBrowse janela("CTASRECEBER", contexto());
    janela.FormShow();
    ASSERT_EQ(janela.Filtro.iFiltroInicial, -1);
    janela.ItensMenu.value("MenuItemAtrasadasCtasReceber")->trigger();
    EXPECT_EQ(janela.Filtro.sBrowseTempDescricao, "Contas a receber ATRASADAS");
    EXPECT_FALSE(parametro(10, "FILTRO_INICIAL").isValid());
    // The table and the window's own copy are both set to 99, because the window took its value at
    // FormShow and a change in the table does not reach it. The update needs no employee number,
    // as SetUp left the table empty and kFunc is the only employee used.
    exec(QStringLiteral("update TB_FUNC_MOD_PARAMETRO_SIS set FILTRO_INICIAL = 99 where ID_MODULO = 10"));
    janela.Filtro.iFiltroInicial = 99;
    janela.ItensMenu.value("MenuItemBaixadasCtasReceber")->trigger();
    EXPECT_EQ(parametro(10, "FILTRO_INICIAL").toInt(), 8);
    EXPECT_EQ(janela.Filtro.iFiltroTmp, 8);
    for (const char *nome :
         {"MenuItemVencendoHojeCtasReceber", "MenuItemTodasCtasReceber", "MenuItemReceberCtasReceber",
          "MenuItemJaRecebidasCtasReceber", "MenuItemAVencerCtasReceber", "MenuItemEmCarenciaCtasReceber",
          "AgrupamentodeContas1", "MenuItemBaixaCtaReceber", "Gerararquivosdecobranaparatransmisso1",
          "GerararquivosparaCartorioExpresso1", "Boletostransmitidospendentes1", "DocumentoscomQRCodePIX1"})
        EXPECT_TRUE(janela.ItensMenu.contains(nome)) << nome;

    TFormBrowse pagar("CTASPAGAR", contexto());
    pagar.FormShow();
    for (const char *nome : {"Baixarconta1", "mniDespesasFixas"})
        EXPECT_TRUE(pagar.ItensMenu.contains(nome)) << nome;
    pagar.ItensMenu.value("MenuItemAtrasadasEHojerCtasPagar")->trigger();
    EXPECT_EQ(pagar.Filtro.sBrowseTempDescricao, "Contas ATRASADAS e Vencendo HOJE");

    TFormBrowse bancos("BANCOS", contexto());
    bancos.FormShow();
    EXPECT_TRUE(bancos.ItensMenu.contains("Gerararquivosdecobranaparatransmisso1"));

    TFormBrowse clientes("CLIENTES", contexto());
    clientes.FormShow();
    ASSERT_TRUE(clientes.ItensMenu.contains("MenuItemSairClientes"));
    EXPECT_EQ(clientes.ItensMenu.value("MenuItemSairClientes")->text(), "&Sair");
}

TEST_F(BrowseOpeningFormTest, SwitchingOffAndDeletingTheOnlyFilter)
{
    // Follows one filter through its life: it starts with ten customers, is switched off by
    // gaining the "(I)" mark, and is then deleted.
    gravaFiltros({"Nome contendo CLIENTE 01"}, {contendo("CLIENTE 01")}, 99);
    TFormBrowse janela("CLIENTES", contexto());
    janela.FormShow();
    EXPECT_EQ(janela.cdsModulo.recordCount(), 10);
    EXPECT_TRUE(janela.faixa->Filtro_AlterarStatus(0, false));
    EXPECT_EQ(janela.Filtro.ListFiltros, QStringList{"(I)Nome contendo CLIENTE 01"});
    // There are 130 customers, but a freshly opened list holds only its first packet, so the count
    // is 50.
    EXPECT_EQ(janela.cdsModulo.recordCount(), 50); // the whole list again, by packets
    // Index 1 is past the end of a one-filter list; the call has to refuse it by returning false.
    // The last line of the test checks the same for deleting from an empty list.
    EXPECT_FALSE(janela.faixa->Filtro_AlterarStatus(1, true));
    EXPECT_TRUE(janela.faixa->Filtro_Excluir(0, true));
    EXPECT_TRUE(janela.Filtro.ListFiltros.isEmpty());
    // Deleting the last filter leaves 99 both in the window and in the table; it does not fall
    // back to -1.
    EXPECT_EQ(janela.Filtro.iFiltroTmp, 99);
    EXPECT_EQ(parametro(1, "FILTRO_INICIAL").toInt(), 99);
    EXPECT_TRUE(chips(janela).isEmpty());
    EXPECT_FALSE(janela.faixa->Filtro_Excluir(0, true));
}

TEST_F(BrowseOpeningFormTest, TwentyFiltersWrapIntoRowsUpTo140Pixels)
{
    TFormBrowse janela("CLIENTES", contexto());
    janela.resize(450, 600);
    janela.FormShow();
    ASSERT_TRUE(test::showActive(&janela));
    for (int i = 0; i < 20; ++i) {
        // long descriptions: the button bar keeps the window wide, the chips make the panel narrow
        janela.Filtro.ListFiltros << QStringLiteral("Nome contendo CLIENTE %1 ").arg(i) +
                                         QString(90, QLatin1Char('W'));
        // Both lists have to grow together, since a chip's index addresses its description and its
        // condition alike. They are filled by hand after FormShow, so the chips are built by the
        // explicit AjustarLabelFiltro call below.
        janela.Filtro.ListWhereBrowse << contendo("CLIENTE");
    }
    janela.faixa->AjustarLabelFiltro(janela.Filtro.LabelFiltros, false);
    // Rows are 14 pixels high and the panel stops at 140, which makes ten rows. The long texts
    // take up so much width that the twenty chips do not all fit, so some are left out instead of
    // being drawn below the edge.
    EXPECT_EQ(janela.faixa->PanelFiltros->height(), 140);
    const QStringList feitos = chips(janela);
    EXPECT_GT(feitos.size(), 0);
    EXPECT_LT(feitos.size(), 20);
    for (QWidget *w :
         janela.faixa->PanelFiltros->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        EXPECT_EQ(w->y() % 14, 0);
        EXPECT_EQ(w->height(), 14);
        EXPECT_LE(w->y() + w->height(), 140);
    }
    // The search panel may add a margin of 4 pixels above and below the chips: 140 + 8 = 148 at
    // most.
    EXPECT_LE(janela.faixa->PanelProcura->height(), 2 * 4 + 140);
    QApplication::processEvents(); // the strip laid out before the picture
    EXPECT_FALSE(test::saveScreenshot(&janela, "TFormBrowse_filtros").isEmpty());
}

TEST_F(BrowseOpeningFormTest, AnExclusionChipHasNoHintAndIgnoresDoubleClicks)
{
    CondicaoFiltro exceto = contendo("CLIENTE 0", true);
    gravaFiltros({"exceto Nome contendo CLIENTE 0", "Nome contendo 1"}, {exceto, contendo("1")}, 99);
    std::vector<std::pair<bool, int>> aberturas;
    // The dialog is registered for the whole program, not for one window, and this function
    // captures the local aberturas by reference. It has to be unregistered at the end of the test,
    // or a later double click would write to a vector that no longer exists.
    RegistraDialogoFiltroBrowse(
        [&](TFormBrowse &, bool excluir, int indice) { aberturas.emplace_back(excluir, indice); });
    TFormBrowse janela("CLIENTES", contexto());
    janela.FormShow();
    QLabel *excecao = janela.faixa->PanelFiltros->findChild<QLabel *>("label_Filtro_0");
    QLabel *comum = janela.faixa->PanelFiltros->findChild<QLabel *>("label_Filtro_1");
    ASSERT_TRUE(excecao && comum);
    EXPECT_TRUE(excecao->toolTip().isEmpty());
    EXPECT_EQ(comum->toolTip(), "Duplo clique para alterar o filtro");
    // sendEvent delivers the double click at once, so aberturas can be checked on the next line
    // without running the event loop.
    const auto duplo = [](QWidget *w) {
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    duplo(excecao);
    EXPECT_TRUE(aberturas.empty());
    duplo(comum);
    ASSERT_EQ(aberturas.size(), 1u);
    // false because the ordinary chip opens the dialog for a filter and not for an exclusion, 1
    // because it is the second entry in the list.
    EXPECT_EQ(aberturas[0], std::make_pair(false, 1));
    // Preparing the menu for chip 0 also picks the filter its actions work on: the trigger below
    // removes the exclusion and leaves "Nome contendo 1".
    janela.faixa->PopupOpcoesFiltroPopup(0);
    EXPECT_FALSE(janela.faixa->mniAlterarFiltro->isEnabled());
    EXPECT_TRUE(janela.faixa->mniExcluirFiltro->isEnabled());
    EXPECT_EQ(janela.faixa->mniStatusFiltro->text(), "Inativar Filtro");
    janela.faixa->mniExcluirFiltro->trigger();
    EXPECT_EQ(janela.Filtro.ListFiltros, QStringList{"Nome contendo 1"});
    RegistraDialogoFiltroBrowse({});
}

TEST_F(BrowseOpeningFormTest, QuickSearchWalksForwardFetchingPacketsWithoutWrappingAround)
{
    TFormBrowse janela("CLIENTES", contexto());
    janela.FormShow();
    // Ordered by ID_CLIENTE, and with ids running from 1 to 130 without gaps, the row number
    // equals the customer's id. The searches below rely on this: starting at row 100 means
    // starting at customer 100.
    janela.Filtro.sOrderByBrowse = "ID_CLIENTE";
    janela.Filtra();
    int pacotes = 0;
    // Called before another packet is read; returning false ends the search. Replacing it lets the
    // test count the packets and stand in for the user's Esc.
    janela.faixa->continuaPesquisa = [&] {
        ++pacotes;
        return true;
    };
    int colunaId = -1, colunaLimite = -1;
    for (int c = 0; c < janela.DBGridPrincipal->columnCountShown(); ++c) {
        const QString nome = janela.DBGridPrincipal->columnField(c)->fieldName();
        if (nome == "ID_CLIENTE")
            colunaId = c;
        if (nome == "LIMITE")
            colunaLimite = c;
    }
    ASSERT_GE(colunaId, 0);
    ASSERT_GE(colunaLimite, 0);
    // Puts both the dataset and the grid on the starting cell, because the search goes through the
    // current column from the current row. Grid rows count from 0 and record numbers from 1, hence
    // linha - 1. The return value is the customer the search stopped at, or the starting one when
    // nothing was found.
    const auto procura = [&](int coluna, int linha, const char *texto) {
        janela.cdsModulo.setRecNo(linha);
        janela.DBGridPrincipal->setCurrentIndex(
            janela.DBGridPrincipal->dataModel()->index(linha - 1, coluna));
        janela.faixa->ButtonedEditPesquisa->setText(QString::fromUtf8(texto));
        janela.faixa->ButtonedEditPesquisaRightButtonClick();
        return janela.cdsModulo.fieldByName("ID_CLIENTE").asInteger();
    };
    janela.cdsModulo.fetchMore(); // 100 rows read
    // Of the 100 rows read, none after row 100 is left to look at, so the third packet is fetched
    // and 112 is the first id there containing "12". From 112 the next one is 120, as 113 to 119
    // do not contain it.
    EXPECT_EQ(procura(colunaId, 100, "12"), 112);
    EXPECT_EQ(pacotes, 1); // the third packet was read as the search went
    EXPECT_EQ(janela.DBGridPrincipal->currentIndex().column(), colunaId);
    EXPECT_EQ(procura(colunaId, 112, "12"), 120);
    hook->clear();
    // Customer 130 is the only row after 129 and does not match. Matches such as 12 and 112 lie
    // above the starting row, and the search must not return to them.
    EXPECT_EQ(procura(colunaId, 129, "12"), 129); // no wrap-around
    ASSERT_EQ(hook->texts(), QStringList{"Não encontrado..."});
    EXPECT_EQ(procura(colunaLimite, 1, "12,00"), 40);
    hook->clear();
    // In the amount column the typed text has to equal the value as displayed: "12,00" finds
    // customer 40, whereas "12" finds nothing, although the limits 12 and 112 both contain it. The
    // id column accepts partial matches.
    EXPECT_EQ(procura(colunaLimite, 1, "12"), 1);
    EXPECT_EQ(hook->texts(), QStringList{"Não encontrado..."});

    // Esc on the wait popup stops before the next packet
    janela.Filtra();
    pacotes = 0;
    janela.faixa->continuaPesquisa = [&] {
        ++pacotes;
        return false;
    };
    hook->clear();
    EXPECT_EQ(procura(colunaId, 1, "130"), 1);
    EXPECT_EQ(pacotes, 1);
    EXPECT_EQ(janela.cdsModulo.recordCount(), 50);
    EXPECT_EQ(hook->texts(), QStringList{"Não encontrado..."});
}

TEST_F(BrowseOpeningFormTest, EscDuringTheQuickSearchStopsBeforeTheNextPacket)
{
    TFormBrowse janela("CLIENTES", contexto());
    janela.FormShow();
    // The window's own check is kept and called from the replacement, so the test goes through the
    // real handling of Esc: the key is sent to the grid first, and the check then has to answer
    // false.
    const std::function<bool()> padrao = janela.faixa->continuaPesquisa;
    int perguntas = 0;
    janela.faixa->continuaPesquisa = [&] {
        ++perguntas;
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(janela.DBGridPrincipal, &esc); // the key pressed while the popup shows
        return padrao();
    };
    janela.faixa->ButtonedEditPesquisa->setText("130");
    EXPECT_FALSE(janela.faixa->ButtonedEditPesquisaRightButtonClick());
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(janela.cdsModulo.recordCount(), 50);
    EXPECT_EQ(janela.cdsModulo.recNo(), 1);
}

TEST_F(BrowseOpeningFormTest, DetailPanesFollowTheCurrentRow)
{
    // DETALHES 'S' is the stored choice to show the detail panes; it has to be there before
    // FormShow. A plain insert is enough, as SetUp emptied the table.
    exec(QStringLiteral("insert into TB_FUNC_MOD_PARAMETRO_SIS (ID_FUNCIONARIO, ID_MODULO, DETALHES) values "
                        "(%1, 12, 'S')")
             .arg(kFunc));
    TFormBrowse janela("FUNCIONARIOS", contexto());
    janela.FormShow();
    janela.cdsModulo.locate("ID_FUNCIONARIO", qint64(kFunc));
    EXPECT_FALSE(janela.PanelGrids->isHidden());
    EXPECT_EQ(janela.detalhes->PageControlBrowseSecundario->tabText(1), "Descontos 03/2026");
    EXPECT_EQ(janela.detalhes->DBRichEditOBSERVACAO->toPlainText(), "ANOTAÇÃO DA ANA");
    ASSERT_TRUE(janela.detalhes->Secundario2.cds.active());
    // The context's day is 10 March 2026, so the discount of 2026-03-02 is listed and the one of
    // 2025-03-02 is not.
    EXPECT_EQ(janela.detalhes->Secundario2.cds.recordCount(), 1); // this month's only, not last year's
    EXPECT_EQ(janela.detalhes->Secundario2.cds.fieldByName("VALOR").displayFormat(), "0.00");

    exec(QStringLiteral("insert into TB_FUNC_MOD_PARAMETRO_SIS (ID_FUNCIONARIO, ID_MODULO, DETALHES) values "
                        "(%1, 5, 'S')")
             .arg(kFunc));
    TFormBrowse vendas("NFVENDA", contexto());
    vendas.FormShow();
    vendas.cdsModulo.locate("ID_NFVENDA", qint64(30));
    ASSERT_TRUE(vendas.detalhes->Secundario1.cds.active());
    EXPECT_EQ(vendas.detalhes->Secundario1.cds.recordCount(), 1);
    EXPECT_EQ(vendas.detalhes->Secundario1.cds.fieldByName("QTD_ITEM").displayFormat(), shared::sFormatoQtde);
    // Two levels of detail: sale 30 selects item 301 in the first list, and that item selects
    // serial 900 in the second.
    EXPECT_EQ(vendas.detalhes->Secundario2.cds.recordCount(), 1); // the item's serial
    EXPECT_TRUE(vendas.detalhes->PageControlBrowseSecundario->isTabVisible(1));
    EXPECT_EQ(vendas.detalhes->PageControlBrowseSecundario->tabText(2), "NFe");
    EXPECT_TRUE(vendas.detalhes->NFe.cds.active());

    TFormBrowse clientes("CLIENTES", contexto());
    clientes.FormShow();
    EXPECT_EQ(clientes.cdsModulo.fieldByName("LIMITE").displayFormat(), ",0.00");

    // the detail lists' columns in words too
    QStringList semLegenda;
    // An empty module name asks for the general caption of a field. Missing ones are gathered
    // first, so a failure names all the fields at once.
    for (const platform::dataset::ClientDataSet *cds :
         {&janela.detalhes->Secundario2.cds, &vendas.detalhes->Secundario1.cds,
          &vendas.detalhes->Secundario2.cds, &vendas.detalhes->NFe.cds})
        for (int i = 0; i < cds->fieldCount(); ++i)
            if (cds->field(i).visible() &&
                shared::LegendaColuna(QString(), cds->field(i).fieldName()).isEmpty())
                semLegenda << cds->field(i).fieldName();
    EXPECT_TRUE(semLegenda.isEmpty()) << semLegenda.join(u' ').toStdString();
}

TEST_F(BrowseOpeningFormTest, AReportGeneratorErrorIsShownAndLoggedWithItsModule)
{
    // Qt takes a plain function pointer as message handler, so the lambda cannot capture; a static
    // list is reachable without capturing. It is cleared first because it outlives a single run of
    // the test.
    static QStringList registros;
    registros.clear();
    const QtMessageHandler anterior = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &m) { registros << m; });
    TFormBrowse janela("GERADORRELATORIOS", contexto());
    janela.Filtro.SQL = QStringLiteral("delete from TB_CLIENTE");
    janela.FormShow();
    // The previous handler is put back before the checks, so their own messages, and those of
    // later tests, do not end up in registros.
    qInstallMessageHandler(anterior);
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_TRUE(hook->texts().last().startsWith(
        "Não foi possível gerar o relatório. Verifique!\r\rMensagem original: "));
    EXPECT_TRUE(std::any_of(registros.begin(), registros.end(),
                            [](const QString &r) { return r.contains("GERADORRELATORIOS"); }));
    // The user's statement was a delete, and all 130 customers have to be still there.
    EXPECT_EQ(valor("select count(*) from TB_CLIENTE").toInt(), 130);
}

// The lists' columns read the captions the lists give them, not their field names.
TEST_F(BrowseOpeningFormTest, TheListsColumnsReadTheirCaptions)
{
    const struct
    {
        const char *modulo;
        const char *campo;
        QString legenda;
    } casos[] = {
        {"MOVDIARIO", "TIPOSD", QStringLiteral("+/-")},
        {"CAIXA", "TIPOSD", QStringLiteral("+/-")},
        {"NFVENDA", "NF_NUMERO", QStringLiteral("Número")},
        {"NFVENDA", "NF_SERIE", QStringLiteral("Série")},
        {"NFVENDA", "NF_MODELO", QStringLiteral("Mod.")},
        {"CTASRECEBER", "DOCUMENTO", QStringLiteral("Documento")},
        {"CTASRECEBER", "HISTORICO", QStringLiteral("Histórico")},
        {"CTASRECEBER", "DT_BAIXA", QStringLiteral("Recebido")},
        {"CTASRECEBER", "ID_CLIENTE", QStringLiteral("Cód.Cliente")},
        {"CTASRECEBER", "VLR_CTAREC", QStringLiteral("Valor")},
        {"CTASRECEBER", "DT_VENCTO", QStringLiteral("Vencimento")},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.modulo) + " " + caso.campo);
        TFormBrowse janela(QString::fromLatin1(caso.modulo), contexto(true));
        janela.resize(1200, 640);
        janela.FormShow();
        ASSERT_TRUE(janela.cdsModulo.active());
        ASSERT_TRUE(test::showActive(&janela));
        int coluna = -1;
        // The column is searched for by field name because its position depends on the module and
        // on the stored layout. columnField can return null, and such columns are passed over.
        for (int c = 0; c < janela.DBGridPrincipal->model()->columnCount(); ++c)
            if (platform::dataset::Field *f = janela.DBGridPrincipal->columnField(c))
                if (f->fieldName() == QLatin1String(caso.campo))
                    coluna = c;
        ASSERT_GE(coluna, 0);
        EXPECT_EQ(janela.DBGridPrincipal->columnTitle(coluna), caso.legenda);
        // The comparison is case-sensitive, so the caption "Documento" passes for the field
        // DOCUMENTO, while a raw field name left as the title fails.
        for (int c = 0; c < janela.DBGridPrincipal->model()->columnCount(); ++c)
            EXPECT_NE(janela.DBGridPrincipal->columnTitle(c), QLatin1String(caso.campo));
    }
}

TEST_F(BrowseOpeningFormTest, EveryColumnOfEveryModuleHasItsCaptionFromTheDictionary)
{
    QStringList semLegenda;
    for (const ModuloBrowse &m : ModulosBrowse()) {
        SCOPED_TRACE(m.nome.toStdString());
        if (m.nome == QLatin1String("GERADORRELATORIOS"))
            continue; // the user's own statement names its columns
        TFormBrowse janela(m.nome, contexto(true));
        janela.resize(1200, 640);
        janela.FormShow();
        ASSERT_TRUE(janela.cdsModulo.active());
        QStringList legendas;
        for (int c = 0; c < janela.DBGridPrincipal->model()->columnCount(); ++c) {
            platform::dataset::Field *f = janela.DBGridPrincipal->columnField(c);
            if (!f || !f->visible())
                continue;
            const QString legenda = shared::LegendaColuna(m.nome, f->fieldName());
            // A field without a caption is noted and the loop goes on, so one run lists every gap
            // as MODULE.FIELD. Its title still takes part in the check for duplicates below.
            if (legenda.isEmpty())
                semLegenda << m.nome + QLatin1Char('.') + f->fieldName();
            else
                EXPECT_EQ(janela.DBGridPrincipal->columnTitle(c), legenda) << f->fieldName().toStdString();
            // Two visible columns of the same list must not share a title, since the user could
            // not tell them apart.
            EXPECT_FALSE(legendas.contains(janela.DBGridPrincipal->columnTitle(c)))
                << "a legenda " << janela.DBGridPrincipal->columnTitle(c).toStdString()
                << " aparece duas vezes";
            legendas << janela.DBGridPrincipal->columnTitle(c);
        }
        if (m.nome == QLatin1String("CLIENTES")) {
            // the customer's document once, as "CPF/CNPJ"
            EXPECT_TRUE(legendas.contains(QStringLiteral("CPF/CNPJ")));
            EXPECT_FALSE(legendas.contains(QStringLiteral("CPF")));
            EXPECT_FALSE(legendas.contains(QStringLiteral("CNPJ")));
        }
        if (m.nome == QLatin1String("ESTOQUE"))
            for (const char *legenda : {"Código", "Grade", "Tipo do Item", "Estoque", "NCM"})
                EXPECT_TRUE(legendas.contains(QString::fromUtf8(legenda))) << legenda;
    }
    EXPECT_TRUE(semLegenda.isEmpty()) << semLegenda.join(u' ').toStdString();
}
