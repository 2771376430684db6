// The filter dialog, the search dialog and the filter assistant driven offscreen over the test database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/browse/ui/filter_assistant.h"
#include "backoffice/browse/ui/filter_dialog.h"
#include "backoffice/browse/ui/search_dialog.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/kv_num_edit.h"
#include "shared/routines/browse/ui/padrao_browse.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
using platform::db::Query;

namespace {

// Serves both as the logged-in employee of the windows and as the key of the stored preferences,
// so the rows a dialog writes can be read back by this id.
constexpr int kFunc = 8;

// Runs on the shared main connection, the same one contexto() hands to the windows, so
// useTestDatabaseAsMain() must come before the first call.
void exec(const QString &sql)
{
    Query q(*shared::ConexaoPrincipal, sql);
    q.execute();
}

// Gives the first column of the first row. No row and a null value both come back as an invalid
// QVariant, so toString() yields "" and toInt() yields 0 in either case.
QVariant valor(const QString &sql)
{
    Query q(*shared::ConexaoPrincipal, sql);
    q.open();
    return q.eof() || q.field(0).isNull() ? QVariant() : q.field(0).asVariant();
}

ContextoBrowse contexto()
{
    ContextoBrowse c;
    c.conexao = shared::ConexaoPrincipal;
    c.iFuncionarioLogado = kFunc;
    // Today is pinned to 10 March 2026, so whatever the windows derive from it doesn't change with
    // the day of the run.
    c.hoje = [] { return QDate(2026, 3, 10); };
    return c;
}

// The customers of the fixture (ids from 1001) in the list, by name.
QStringList nomes(const platform::dataset::ClientDataSet &cds, const char *campo = "NOME")
{
    QStringList r;
    const platform::dataset::Field *id = cds.findField(QStringLiteral("ID_CLIENTE"));
    const platform::dataset::Field *f = cds.findField(QLatin1String(campo));
    // A list lacking either field gives an empty result. Ids up to 1000 are left out, so customers
    // that don't belong to the fixture can't disturb the expected names.
    for (int i = 0; id && f && i < cds.recordCount(); ++i)
        if (cds.valueAt(i, id->index()).toInt() > 1000)
            r << cds.valueAt(i, f->index()).toString();
    // Sorted, so the expectations don't depend on the order of the list; the customer with an
    // empty name appears as "" in first place.
    r.sort();
    return r;
}

// The caption is read from the field itself because the filter dialog is told which field to use
// by caption. The field must exist: the result of findField is used unchecked.
QString rotulo(TFormBrowse &j, const char *campo)
{
    return j.cdsModulo.findField(QLatin1String(campo))->displayLabel();
}

// The window of the customers with the fixture, opened, every filter cleared.
std::unique_ptr<TFormBrowse> clientes()
{
    // FormShow is called directly, the window itself not being shown. The filters are cleared
    // after it, and fetchAll comes last because nomes() walks just the records the dataset holds.
    auto j = std::make_unique<TFormBrowse>(QStringLiteral("CLIENTES"), contexto());
    j->resize(1100, 600);
    j->FormShow();
    j->LimpaFiltros();
    j->cdsModulo.fetchAll();
    return j;
}

// Choosing an index in code moves no focus, so the exit handler is called by hand to make the
// dialog adapt to the field. An unknown caption makes findText return -1, which leaves no field
// selected.
void escolheCampo(TFormFiltros &d, const QString &rotuloCampo)
{
    d.ComboBoxNomeCampo->setCurrentIndex(d.ComboBoxNomeCampo->findText(rotuloCampo));
    d.ComboBoxNomeCampoExit();
}

// All three boxes are set on each call, so a mode restored from the preferences or left by an
// earlier step doesn't stay checked beside the new one.
void modo(TFormFiltros &d, ModoTexto m)
{
    d.CheckBoxCampoInteiro->setChecked(m == ModoTexto::CampoInteiro);
    d.CheckBoxComecandoCom->setChecked(m == ModoTexto::ComecandoCom);
    d.CheckBoxContendo->setChecked(m == ModoTexto::Contendo);
}

// The customers are inserted once for the whole suite and shared by the tests, which only read
// them. What the dialogs store is wiped before each test, so the tests can run in any order.
class BrowseDialogsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The application object has to exist before a widget is created, and the test database
        // must be the main connection before exec() uses it.
        test::formsApp();
        test::useTestDatabaseAsMain();
        // The rows sit on the edges of the cases. For "ab", 1005 is the whole name, 1001 begins
        // with it and 1004 only contains it. The limit 2.5004 of 1003 lies just above 2.5.
        // Customers 1005 and 1006 have neither a limit nor a birth date, so ranges on those fields
        // leave them out.
        const char *linhas[] = {
            "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, LIMITE) values (1001, 'ABEL SANTOS', 'A', 1)",
            "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, LIMITE) values (1002, 'MARIA DA SILVA', 'A', "
            "2.5)",
            "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, LIMITE) values (1003, 'SILVA MARIA JOSE', "
            "'A', "
            "2.5004)",
            "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, LIMITE) values (1004, 'JOSE DAB', 'A', 3)",
            "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (1005, 'AB', 'A')",
            "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (1006, '', 'A')",
            "insert into TB_CLI_PF (ID_CLIENTE, CPF, DT_NASCTO) values (1001, '111.444.777-35', "
            "'2024-02-01')",
            "insert into TB_CLI_PF (ID_CLIENTE, CPF, DT_NASCTO) values (1002, '529.982.247-25', "
            "'1990-03-15')",
            "insert into TB_CLI_PF (ID_CLIENTE, CPF, DT_NASCTO) values (1003, '', '1985-01-10')",
            "insert into TB_CLI_PF (ID_CLIENTE, CPF, DT_NASCTO) values (1004, '', '2000-12-30')",
            "insert into TB_CLI_CONT_AGENDADO (ID_AGENDA, ID_CLIENTE, DT_AGENDA, HR_AGENDA, ASSUNTO) values "
            "(1, "
            "1001, '2026-03-01', '08:00:00', 'CEDO')",
            "insert into TB_CLI_CONT_AGENDADO (ID_AGENDA, ID_CLIENTE, DT_AGENDA, HR_AGENDA, ASSUNTO) values "
            "(2, "
            "1002, '2026-03-01', '14:30:00', 'TARDE')",
        };
        for (const char *l : linhas)
            exec(QString::fromUtf8(l));
    }
    void SetUp() override
    {
        // Closing a dialog stores its text history, its text mode and its choice of list. Without
        // emptying these tables, one test's choices would be the next one's starting state.
        test::TestDatabase::instance().emptyTables(
            {"TB_FUNC_MOD_PARAMETRO_SIS", "TB_FUNC_MOD_COLUNA_SIS", "TB_PARAMETRO"});
        hook = test::RecordingMessageHook::install();
        // A question for which a test queued no answer gets No.
        hook->defaultAnswer = platform::AnswerNo;
    }
    void TearDown() override { hook.reset(); }
    std::shared_ptr<test::RecordingMessageHook> hook;
};

} // namespace

TEST_F(BrowseDialogsTest, FilterDialogBuildsOneConditionPerFieldKind)
{
    // One row of the table below: how the dialog is filled in, the answers queued for its
    // questions, and the filter text and customers that must result.
    struct Caso
    {
        const char *nome;
        std::function<void(TFormFiltros &, TFormBrowse &)> prepara;
        // Used by the date cases, where Yes turns the range into a birthday filter and No keeps it
        // as a plain date range.
        std::deque<int> respostas;
        QString descricao;     // "" : no filter added
        QStringList esperados; // the fixture's customers left in the list
    };
    // Returns a step that runs later, once the dialog is open. It keeps only the pointer to the
    // text, which works because the callers pass string literals.
    const auto texto = [](const char *t, ModoTexto m) {
        return [t, m](TFormFiltros &d, TFormBrowse &j) {
            escolheCampo(d, rotulo(j, "NOME"));
            d.ComboBoxTexto->setEditText(QString::fromUtf8(t));
            modo(d, m);
        };
    };
    // With Yes the years are ignored: 05/01 to 20/03 takes births on 1 February 2024, 15 March
    // 1990 and 10 January 1985. A range from 28/12 to 12/01 wraps over the new year, taking 30
    // December and 10 January.
    const auto datas = [](QDate a, QDate b) {
        return [a, b](TFormFiltros &d, TFormBrowse &j) {
            escolheCampo(d, rotulo(j, "DT_NASCTO"));
            d.DateTimePickerInicial->setDate(a);
            d.DateTimePickerFinal->setDate(b);
        };
    };
    // The typed "ab" finds names stored in capitals, while the description keeps it as typed. An
    // empty text with Contendo finds just the customer whose name is empty, not the whole list.
    const QList<Caso> casos{
        {"inteiro", texto("ab", ModoTexto::CampoInteiro), {}, "NOME igual a 'ab'", {"AB"}},
        {"começando",
         texto("ab", ModoTexto::ComecandoCom),
         {},
         "NOME começando com 'ab'",
         {"AB", "ABEL SANTOS"}},
        {"contendo",
         texto("ab", ModoTexto::Contendo),
         {},
         "NOME contendo 'ab'",
         {"AB", "ABEL SANTOS", "JOSE DAB"}},
        {"vazio", texto("", ModoTexto::Contendo), {}, "NOME contendo ''", {""}},
        {"decimal",
         [](TFormFiltros &d, TFormBrowse &j) {
             // The format sets the precision of the comparison: with three decimals 2.5004 counts
             // as 2.500, so SILVA MARIA JOSE is inside a range ending at 2.5. It must be set
             // before the field is chosen.
             j.cdsModulo.findField("LIMITE")->setDisplayFormat(",0.000");
             escolheCampo(d, rotulo(j, "LIMITE"));
             d.KvNumEditInicial->setNumericValue(1);
             d.KvNumEditFinal->setNumericValue(2.5);
         },
         {},
         "LIMITE DE CRÉDITO Maior ou igual a 1 e LIMITE DE CRÉDITO Menor ou igual a 2,5",
         {"ABEL SANTOS", "MARIA DA SILVA", "SILVA MARIA JOSE"}},
        {"datas",
         datas(QDate(1985, 1, 1), QDate(1990, 12, 31)),
         {platform::AnswerNo},
         "NASCIMENTO maior ou igual a 01/01/1985 e NASCIMENTO menor  ou igual a 31/12/1990",
         {"MARIA DA SILVA", "SILVA MARIA JOSE"}},
        {"aniversario",
         datas(QDate(2026, 1, 5), QDate(2026, 3, 20)),
         {platform::AnswerYes},
         "Aniversariantes entre: 05/01 e 20/03",
         {"ABEL SANTOS", "MARIA DA SILVA", "SILVA MARIA JOSE"}},
        {"aniversario na virada",
         datas(QDate(2026, 12, 28), QDate(2027, 1, 12)),
         {platform::AnswerYes},
         "Aniversariantes entre: 28/12 e 12/01",
         {"JOSE DAB", "SILVA MARIA JOSE"}},
        {"datas invertidas", datas(QDate(1990, 1, 1), QDate(1985, 1, 1)), {}, "", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new window for each case, so a filter or a display format from the previous case
        // doesn't carry over.
        auto j = clientes();
        const QStringList antes = nomes(j->cdsModulo);
        // Cleared after the window has opened, so the messages compared below come from the dialog
        // alone.
        hook->clear();
        hook->answers = c.respostas;
        TFormFiltros d(*j);
        d.show();
        // The values are filled in after show(), because opening the dialog brings back stored
        // choices that could replace them.
        c.prepara(d, *j);
        // the descriptions carry the columns' captions upper-cased
        d.BitBtnFiltrarClick();
        // The refused case, an end date before the start date: one message, no filter added and
        // the list as it was.
        if (c.descricao.isEmpty()) {
            EXPECT_TRUE(j->Filtro.ListFiltros.isEmpty());
            EXPECT_EQ(hook->texts(), QStringList{"Data final menor que a data inicial"});
            EXPECT_EQ(nomes(j->cdsModulo), antes);
            continue;
        }
        // An ASSERT, since calling first() on an empty list would be invalid.
        ASSERT_EQ(j->Filtro.ListFiltros.size(), 1);
        EXPECT_EQ(j->Filtro.ListFiltros.first(), c.descricao);
        j->cdsModulo.fetchAll();
        EXPECT_EQ(nomes(j->cdsModulo), c.esperados);
        EXPECT_TRUE(j->Filtro.sUltimoFiltro.has_value());
    }
}

TEST_F(BrowseDialogsTest, FilterDialogTimeRangeOnAReportList)
{
    TFormBrowse j(QStringLiteral("GERADORRELATORIOS"), contexto());
    // The report list has no select of its own here, so it is given before FormShow opens the
    // data.
    j.Filtro.SQL = QStringLiteral("select ID_AGENDA, ASSUNTO, HR_AGENDA from TB_CLI_CONT_AGENDADO");
    j.FormShow();
    TFormFiltros d(j);
    d.show();
    escolheCampo(d, j.cdsModulo.findField("HR_AGENDA")->displayLabel());
    // Choosing a time field brings up the panel with the time boxes. isVisibleTo asks about the
    // panel within the dialog, whatever the state of the windows above it.
    EXPECT_TRUE(d.PanelHora->isVisibleTo(&d));
    // 07:00 to 09:00 keeps the 08:00 appointment, CEDO, and leaves out the one at 14:30.
    d.MaskEditHoraIni->setText("07:00:00");
    d.MaskEditHoraFin->setText("09:00:00");
    d.BitBtnFiltrarClick();
    ASSERT_EQ(j.Filtro.ListFiltros.size(), 1);
    EXPECT_EQ(j.Filtro.ListFiltros.first(),
              "HR_AGENDA maior ou igual a 07:00:00 e HR_AGENDA menor  ou igual a 09:00:00");
    ASSERT_EQ(j.cdsModulo.recordCount(), 1);
    EXPECT_EQ(j.cdsModulo.valueAt(0, j.cdsModulo.findField("ASSUNTO")->index()).toString(), "CEDO");
}

// Goes through the life of an OR filter: refused with one entry, accepted with two, narrowed by an
// exception filter, then reopened and altered in place.
TEST_F(BrowseDialogsTest, ExceptionAndOrRules)
{
    auto j = clientes();
    // Set before a dialog is created, as the OR and exception controls used below belong to these
    // options.
    j->Filtro.bNovasOpcoesFiltro = true;
    {
        TFormFiltros d(*j);
        d.show();
        escolheCampo(d, rotulo(*j, "NOME"));
        d.ComboBoxTexto->setEditText("ab");
        EXPECT_TRUE(d.BitBtnExcecao->isEnabled());
        // An exception takes rows away from the current list, so its button is off while the
        // choice is all records and comes back with the current ones.
        d.RadioButtonTodos->setChecked(true);
        EXPECT_FALSE(d.BitBtnExcecao->isEnabled());
        d.RadioButtonAtuais->setChecked(true);
        EXPECT_TRUE(d.BitBtnExcecao->isEnabled());
        d.cbInformarOr->setChecked(true);
        // setChecked doesn't emit clicked, so the handler is called by hand. OR entries and an
        // exception exclude each other, hence the disabled button.
        d.cbInformarOrClick();
        EXPECT_FALSE(d.BitBtnExcecao->isEnabled());
        // The first entry takes the mode the dialog opens with when nothing is stored, which the
        // final description shows as "começando com".
        d.btnIncluirOrClick();
        hook->clear();
        d.BitBtnFiltrarClick();
        EXPECT_EQ(hook->texts(), QStringList{"Para utilizar a opção \"Ou\" deve ter pelo menos 2 filtros."});
        EXPECT_TRUE(j->Filtro.ListFiltros.isEmpty());
        EXPECT_TRUE(d.isVisible());
        // a second entry on another field makes the OR filter
        modo(d, ModoTexto::ComecandoCom);
        // The refusal kept the dialog open with its entry 'ab', so adding 'maria' reaches the two
        // entries required.
        d.ComboBoxTexto->setEditText("maria");
        d.btnIncluirOrClick();
        d.BitBtnFiltrarClick();
    }
    ASSERT_EQ(j->Filtro.ListFiltros.size(), 1);
    EXPECT_EQ(j->Filtro.ListFiltros.first(), "(NOME começando com 'ab') ou (NOME começando com 'maria')");
    j->cdsModulo.fetchAll();
    EXPECT_EQ(nomes(j->cdsModulo), QStringList({"AB", "ABEL SANTOS", "MARIA DA SILVA"}));

    // an exception filter on the same list
    {
        // The exception is applied on top of the OR filter: of the three customers left, only
        // MARIA DA SILVA contains "silva" and drops out.
        TFormFiltros d(*j);
        d.show();
        escolheCampo(d, rotulo(*j, "NOME"));
        modo(d, ModoTexto::Contendo);
        d.ComboBoxTexto->setEditText("silva");
        d.BitBtnExcecaoClick();
    }
    ASSERT_EQ(j->Filtro.ListFiltros.size(), 2);
    EXPECT_EQ(j->Filtro.ListFiltros[1], "exceto NOME contendo 'silva'");
    j->cdsModulo.fetchAll();
    EXPECT_EQ(nomes(j->cdsModulo), QStringList({"AB", "ABEL SANTOS"}));

    // altering: the OR filter comes back whole, the exception one is refused
    TFormFiltros d(*j);
    // The position in ListFiltros of the filter to alter. It must be set before show(), which
    // loads that filter into the controls.
    d.Indice_Alterar = 0;
    d.show();
    EXPECT_EQ(d.iFiltro_Editando, 0);
    EXPECT_TRUE(d.cbInformarOr->isChecked());
    ASSERT_EQ(d.ListBoxFiltrosOr->count(), 2);
    EXPECT_EQ(d.ListBoxFiltrosOr->item(0)->text(), "NOME começando com 'ab'");
    EXPECT_EQ(d.ListBoxFiltrosOr->item(1)->text(), "NOME começando com 'maria'");
    // ListWhereBrowse runs parallel to ListFiltros. The conditions rebuilt from the list box must
    // equal the stored ones, or altering a filter would change it without the user touching it.
    EXPECT_EQ(d.CondicoesOr(), j->Filtro.ListWhereBrowse[0].ou);
    EXPECT_FALSE(d.BitBtnExcecao->isEnabled());
    hook->clear();
    // The refused request leaves the dialog still editing filter 0, which the last steps rely on.
    d.ListBoxFiltros->setCurrentRow(1);
    d.BitBtnAlterarFiltroClick();
    EXPECT_EQ(hook->texts(),
              QStringList{"Filtros do tipo Exceção não podem ser alterados.\r\nUse a opção Excluir Filtro "
                          "e faça o filtro novamente."});
    // the altered OR filter replaces the kept one
    d.ListBoxFiltrosOr->setCurrentRow(1);
    // Removes the selected entry, 'maria'. Adding 'jose' brings the count back to two, and the
    // result goes to position 0, so the size stays 2 with the exception filter still behind it.
    d.ExcluiEntradaOr();
    d.ComboBoxTexto->setEditText("jose");
    d.btnIncluirOrClick();
    d.BitBtnFiltrarClick();
    ASSERT_EQ(j->Filtro.ListFiltros.size(), 2);
    EXPECT_EQ(j->Filtro.ListFiltros[0], "(NOME começando com 'ab') ou (NOME começando com 'jose')");
}

TEST_F(BrowseDialogsTest, AlteringAPlainFilterRestoresItsValues)
{
    auto j = clientes();
    j->Filtro.bNovasOpcoesFiltro = true;
    {
        TFormFiltros d(*j);
        d.show();
        j->cdsModulo.findField("LIMITE")->setDisplayFormat(",0.000");
        escolheCampo(d, rotulo(*j, "LIMITE"));
        d.KvNumEditInicial->setNumericValue(1);
        d.KvNumEditFinal->setNumericValue(2.5);
        d.BitBtnFiltrarClick();
    }
    // Set again ahead of the second dialog, as the restored boxes are expected with three
    // decimals. The comma is the decimal mark: "1,000" is one, not a thousand.
    j->cdsModulo.findField("LIMITE")->setDisplayFormat(",0.000");
    TFormFiltros d(*j);
    d.Indice_Alterar = 0;
    d.show();
    EXPECT_EQ(d.ComboBoxNomeCampo->currentText(), rotulo(*j, "LIMITE"));
    EXPECT_EQ(d.KvNumEditInicial->text().trimmed(), "1,000");
    EXPECT_EQ(d.KvNumEditFinal->text().trimmed(), "2,500");
    // Only the upper bound changes. The filter keeps its place in the list, and the description
    // writes 3 without trailing zeros.
    d.KvNumEditFinal->setNumericValue(3);
    d.BitBtnFiltrarClick();
    ASSERT_EQ(j->Filtro.ListFiltros.size(), 1);
    EXPECT_EQ(j->Filtro.ListFiltros[0], "LIMITE DE CRÉDITO Maior ou igual a 1 e LIMITE DE CRÉDITO Menor ou igual a 3");
}

TEST_F(BrowseDialogsTest, HistoryAndPreferencesAreKeptOnClosing)
{
    auto j = clientes();
    {
        TFormFiltros d(*j);
        d.PermiteExcluirFiltro = false;
        d.show();
        // Turning the buttons off and on again must not re-enable the two that remove filters
        // while PermiteExcluirFiltro is false.
        d.HabilitaBotoes(false);
        d.HabilitaBotoes(true);
        EXPECT_FALSE(d.BitBtnExcluirFiltro->isEnabled());
        EXPECT_FALSE(d.BitBtnLimparFiltros->isEnabled());
        EXPECT_TRUE(d.BitBtnFiltrar->isEnabled());
        // One text more than the ten history slots, PESQUISA_0 to PESQUISA_9. The oldest, "texto
        // 0", falls out, so slot 0 holds "texto 1" and slot 9 holds "texto 10".
        for (int i = 0; i < 11; ++i)
            d.ComboBoxTexto->addItem(QStringLiteral("texto %1").arg(i));
        modo(d, ModoTexto::Contendo);
        d.RadioButtonTodos->setChecked(true);
        // Cancelling adds no filter, yet the history and the preferences are stored all the same.
        d.reject();
    }
    const QString linha =
        QStringLiteral("from TB_FUNC_MOD_PARAMETRO_SIS where ID_MODULO = 1 and ID_FUNCIONARIO = %1")
            .arg(kFunc);
    EXPECT_EQ(valor("select PESQUISA_9 " + linha).toString(), "texto 10");
    EXPECT_EQ(valor("select PESQUISA_0 " + linha).toString(), "texto 1");
    // The text mode and the choice of list are kept as employee parameters, apart from the row
    // that holds the history.
    EXPECT_EQ(shared::LeParametro(*shared::ConexaoPrincipal, "TIPO_FILTRO", kFunc), "CONTENDO");
    EXPECT_EQ(shared::LeParametro(*shared::ConexaoPrincipal, "FILTRO_TOTAL", kFunc), "S");

    // the next opening takes them back
    TFormFiltros d(*j);
    d.show();
    EXPECT_EQ(d.ComboBoxTexto->count(), 10);
    EXPECT_TRUE(d.CheckBoxContendo->isChecked());
    EXPECT_TRUE(d.RadioButtonTodos->isChecked());
}

TEST_F(BrowseDialogsTest, SearchDialogNarrowsTheListApartFromTheFilters)
{
    auto j = clientes();
    // Each search uses a new dialog, so what adds up between calls is held by the window. Returns
    // whether the search found something.
    const auto procura = [&](const QString &campo, const QString &texto, int tipo, bool todos = false) {
        TFormProcura d(*j);
        d.show();
        d.cbbNomeCampo->setCurrentIndex(d.cbbNomeCampo->findText(campo));
        d.chkPesqTodas->setChecked(todos);
        d.DefineTipoPesquisa(tipo);
        d.ComboBoxTexto->setEditText(texto);
        return d.BitBtnPesquisarClick();
    };
    // The search dialog names fields by the titles of the grid columns, unlike the filter dialog,
    // which uses the field captions. A column that isn't shown gives an empty string.
    const auto titulo = [&](const char *campo) {
        for (int c = 0; c < j->DBGridPrincipal->columnCountShown(); ++c)
            if (j->DBGridPrincipal->columnField(c)->fieldName() == QLatin1String(campo))
                return j->DBGridPrincipal->columnTitle(c);
        return QString();
    };

    // The words are looked for separately and in any order: "maria silva" finds both MARIA DA
    // SILVA and SILVA MARIA JOSE.
    EXPECT_TRUE(procura(titulo("NOME"), "maria silva", shared::mfContendo));
    j->cdsModulo.fetchAll();
    EXPECT_EQ(nomes(j->cdsModulo), QStringList({"MARIA DA SILVA", "SILVA MARIA JOSE"}));
    // a second search adds to the first
    EXPECT_TRUE(procura(titulo("NOME"), "jose", shared::mfContendo));
    j->cdsModulo.fetchAll();
    EXPECT_EQ(nomes(j->cdsModulo), QStringList({"SILVA MARIA JOSE"}));
    EXPECT_EQ(j->faixa->LabelPesquisas->text(), "Pesquisa: " + rotulo(*j, "NOME").toUpper() +
                                                    " contendo 'maria silva', " +
                                                    rotulo(*j, "NOME").toUpper() + " contendo 'jose'");
    // Searches have their own state, the where clause and the text of active searches, and never
    // enter the list of filters.
    EXPECT_TRUE(j->Filtro.ListFiltros.isEmpty());

    // nothing found: every search goes
    hook->clear();
    // A search without result drops the earlier ones as well, so all six fixture customers return
    // rather than the one left before.
    EXPECT_FALSE(procura(titulo("NOME"), "zzz", shared::mfContendo));
    EXPECT_EQ(hook->texts(), QStringList{"Não encontrado."});
    EXPECT_TRUE(j->Filtro.sPesquisasAtivas.isEmpty());
    EXPECT_TRUE(j->Filtro.sWhereBrowseProcura.SQL.isEmpty());
    j->cdsModulo.fetchAll();
    EXPECT_EQ(nomes(j->cdsModulo).size(), 6);

    // a date typed as ddmmyy
    hook->clear();
    // 010224 is read as 01/02/2024, the birth date of ABEL SANTOS, and the search text shows it in
    // full.
    EXPECT_TRUE(procura(titulo("DT_NASCTO"), "010224", shared::mfComecandoCom));
    EXPECT_TRUE(hook->texts().isEmpty());
    j->cdsModulo.fetchAll();
    EXPECT_EQ(nomes(j->cdsModulo), QStringList{"ABEL SANTOS"});
    EXPECT_TRUE(j->Filtro.sPesquisasAtivas.contains("01/02/2024"));

    // an invalid CPF in the document column: no search
    hook->clear();
    // The final 00 doesn't fit the check digits of 111444777, which are 35. The message about the
    // document comes first, then the one for the empty result.
    EXPECT_FALSE(procura(titulo("CPF_CNPJ"), "11144477700", shared::mfComecandoCom));
    EXPECT_EQ(hook->texts(), QStringList({"CPF ou CNPJ inválido.", "Não encontrado."}));
    j->cdsModulo.fetchAll();
    EXPECT_EQ(nomes(j->cdsModulo).size(), 6);

    // every field: numbers and dates are skipped quietly
    hook->clear();
    // "dab" is neither a number nor a date, so a message for each such column would turn up here
    // if they weren't passed over.
    EXPECT_TRUE(procura(titulo("NOME"), "dab", shared::mfContendo, true));
    EXPECT_TRUE(hook->texts().isEmpty());
    j->cdsModulo.fetchAll();
    EXPECT_EQ(nomes(j->cdsModulo), QStringList{"JOSE DAB"});
    EXPECT_TRUE(j->Filtro.sPesquisasAtivas.contains("<TODOS OS CAMPOS>"));

    // the filter dialog drops the searches
    TFormFiltros f(*j);
    f.show();
    escolheCampo(f, rotulo(*j, "NOME"));
    modo(f, ModoTexto::ComecandoCom);
    f.ComboBoxTexto->setEditText("a");
    // Filtering rebuilds the list without the "dab" search; had it stayed, AB and ABEL SANTOS
    // would not appear.
    f.BitBtnFiltrarClick();
    EXPECT_TRUE(j->Filtro.sPesquisasAtivas.isEmpty());
    j->cdsModulo.fetchAll();
    EXPECT_EQ(nomes(j->cdsModulo), QStringList({"AB", "ABEL SANTOS"}));

    const QString linha =
        QStringLiteral("from TB_FUNC_MOD_PARAMETRO_SIS where ID_MODULO = 1 and ID_FUNCIONARIO = %1")
            .arg(kFunc);
    // Both values come from the last search, made with mfContendo over all fields; the filter
    // dialog used afterwards doesn't overwrite them.
    EXPECT_EQ(valor("select TIPO_PESQUISA " + linha).toInt(), 2);
    EXPECT_EQ(valor("select PESQUISA_TODAS " + linha).toString(), "S");
}

TEST_F(BrowseDialogsTest, DialogScreenshots)
{
    auto j = clientes();
    {
        TFormFiltros d(*j);
        d.show();
        escolheCampo(d, rotulo(*j, "NOME"));
        d.ComboBoxTexto->setEditText("maria");
        EXPECT_FALSE(test::saveScreenshot(&d, "browse_filter_dialog").isEmpty());
    }
    j->Filtro.bNovasOpcoesFiltro = true;
    // The list is filled by hand, so an equal number of empty conditions is added to keep both
    // lists parallel. The "(I)" prefix marks an inactive filter, shown as an unchecked item.
    j->Filtro.ListFiltros << "NOME começando com 'a'"
                          << "(I)LIMITE Maior ou igual a 1 e LIMITE Menor ou igual a 2";
    j->Filtro.ListWhereBrowse << CondicaoFiltro{} << CondicaoFiltro{};
    {
        TFormFiltros d(*j);
        d.show();
        escolheCampo(d, rotulo(*j, "DT_NASCTO"));
        d.cbInformarOr->setChecked(true);
        d.cbInformarOrClick();
        EXPECT_EQ(d.ListBoxFiltros->count(), 2);
        EXPECT_EQ(d.ListBoxFiltros->item(1)->checkState(), Qt::Unchecked);
        EXPECT_FALSE(test::saveScreenshot(&d, "browse_filter_dialog_list").isEmpty());
    }
    TFormProcura p(*j);
    p.ComboBoxTexto->setEditText("silva");
    p.show();
    EXPECT_FALSE(test::saveScreenshot(&p, "browse_search_dialog").isEmpty());
}

namespace {

// A purchase-order list on the base browse form.
class TFormBrowseOrdemTeste : public shared::TFormPadraoBrowse
{
public:
    // The table name and the select have to be in place before the dataset is opened, because
    // opening runs the query.
    TFormBrowseOrdemTeste()
    {
        stabela = QStringLiteral("TB_PED_COMPRA_ORDEM");
        QRYCADASTRO->setSql(QStringLiteral("select * from V_PED_COMPRA_ORDEM"));
        CDSCADASTRO.open();
    }
};

// The assistant works on the grid's current column, so this must run before one is created. It
// picks a cell of the first row, and an unknown field leaves the selection as it was.
void selecionaColuna(shared::TFormPadraoBrowse &b, const char *campo)
{
    for (int c = 0; c < b.DBGridPrincipal->columnCountShown(); ++c)
        if (b.DBGridPrincipal->columnField(c)->fieldName() == QLatin1String(campo))
            b.DBGridPrincipal->setCurrentIndex(b.DBGridPrincipal->dataModel()->index(0, c));
}

// Unlike nomes(), this takes the whole list, which is why the test empties the order tables first.
// Sorting keeps the expectations apart from the order of the view.
QStringList fornecedores(shared::TFormPadraoBrowse &b)
{
    QStringList r;
    const auto *f = b.CDSCADASTRO.findField(QStringLiteral("NOMEFORNECEDOR"));
    for (int i = 0; i < b.CDSCADASTRO.recordCount(); ++i)
        r << b.CDSCADASTRO.valueAt(i, f->index()).toString();
    r.sort();
    return r;
}

} // namespace

TEST_F(BrowseDialogsTest, FilterAssistantOnThePurchaseOrderList)
{
    // the orders' list view with three suppliers' orders, their totals being the freight alone
    test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_PED_COMPRA_ORDEM_ITEM"), QStringLiteral("TB_PED_COMPRA_ORDEM")});
    // Frees just the three ids used below, so the inserts don't clash with suppliers already
    // there.
    exec("delete from TB_FORNECEDOR where ID_FORNEC between 901 and 903");
    exec("insert into TB_FORNECEDOR (ID_FORNEC, NOME, STATUS) values (901, 'ABRIL PAPEIS', 'A')");
    exec("insert into TB_FORNECEDOR (ID_FORNEC, NOME, STATUS) values (902, 'CASA DO ABACO', 'A')");
    exec("insert into TB_FORNECEDOR (ID_FORNEC, NOME, STATUS) values (903, 'ABC FERRAGENS', 'A')");
    exec("insert into TB_PED_COMPRA_ORDEM (ID_PED_COMPRA_ORDEM, ID_FORNEC, DT_ORDEM, VLR_FRETE) values (1, 901, "
         "'2026-03-01', 10)");
    exec("insert into TB_PED_COMPRA_ORDEM (ID_PED_COMPRA_ORDEM, ID_FORNEC, DT_ORDEM, VLR_FRETE) values (2, 902, "
         "'2026-03-02', 20)");
    exec("insert into TB_PED_COMPRA_ORDEM (ID_PED_COMPRA_ORDEM, ID_FORNEC, DT_ORDEM, VLR_FRETE) values (3, 903, "
         "'2026-03-05', 30)");
    TFormBrowseOrdemTeste b;
    b.resize(900, 400);
    b.show();
    // Selecting the supplier column makes the assistant open with the text panel; the value column
    // further down brings the numeric one.
    selecionaColuna(b, "NOMEFORNECEDOR");
    {
        TFormPadraoFiltros d(&b);
        d.show();
        EXPECT_EQ(d.LabelCampo->text(), "NOMEFORNECEDOR");
        EXPECT_TRUE(d.PanelString->isVisibleTo(&d));
        d.ComboBoxTexto->setEditText("ab");
        d.CheckBoxComecandoCom->setChecked(true);
        EXPECT_FALSE(test::saveScreenshot(&d, "browse_filter_assistant").isEmpty());
        d.BitBtnFiltrarClick();
    }
    // CASA DO ABACO has "ab" only inside the name, so "começando com" leaves it out.
    EXPECT_EQ(fornecedores(b), QStringList({"ABC FERRAGENS", "ABRIL PAPEIS"}));
    EXPECT_EQ(b.sFiltrosAtivos(), "NOMEFORNECEDOR começando com 'ab'");
    EXPECT_EQ(b.PainelBrowse(0)->text(), "Filtros:  NOMEFORNECEDOR começando com 'ab'");

    // a second condition on the value, then "Sim" replaces both
    selecionaColuna(b, "VLR_TOTAL");
    {
        TFormPadraoFiltros d(&b);
        d.show();
        EXPECT_TRUE(d.PanelNumerico->isVisibleTo(&d));
        // The filters add up: of ABRIL with 10 and ABC with 30, only ABC lies between 25 and 40.
        d.KvNumEditInicial->setNumericValue(25);
        d.KvNumEditFinal->setNumericValue(40);
        d.BitBtnFiltrarClick();
    }
    EXPECT_EQ(fornecedores(b), QStringList({"ABC FERRAGENS"}));
    EXPECT_EQ(
        b.PainelBrowse(0)->text(),
        "Filtros:  NOMEFORNECEDOR começando com 'ab', VLR_TOTAL Maior ou igual a 25 e VLR_TOTAL Menor ou igual a 40");
    selecionaColuna(b, "NOMEFORNECEDOR");
    {
        TFormPadraoFiltros d(&b);
        d.show();
        // CASA DO ABACO, with a total of 20, fails both earlier conditions, so finding it proves
        // that they were replaced and not added to.
        d.RadioButtonTodos->setChecked(true);
        d.ComboBoxTexto->setEditText("casa");
        d.CheckBoxContendo->setChecked(true);
        d.CheckBoxComecandoCom->setChecked(false);
        d.BitBtnFiltrarClick();
    }
    EXPECT_EQ(fornecedores(b), QStringList({"CASA DO ABACO"}));
    EXPECT_EQ(b.sFiltrosAtivos(), "NOMEFORNECEDOR contendo 'casa'");

    // a CPF typed as digits is laid out on leaving the box
    selecionaColuna(b, "NOMEFORNECEDOR");
    {
        TFormPadraoFiltros d(&b);
        d.show();
        d.ComboBoxTexto->setEditText("11144477735");
        // Called by hand because no focus moves. The layout depends on the digits typed, not on
        // the field, which here is the supplier's name.
        d.ComboBoxTextoExit();
        EXPECT_EQ(d.ComboBoxTexto->currentText(), "111.444.777-35");
        // Clearing ignores the text still in the box and brings back the three orders.
        d.BitBtnLimparFiltrosClick();
    }
    EXPECT_EQ(fornecedores(b).size(), 3);
    EXPECT_TRUE(b.sFiltrosAtivos().isEmpty());
}
