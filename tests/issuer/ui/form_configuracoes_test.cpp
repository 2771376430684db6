// The settings window through its controls: opening, saving (and the program's end), refusals, the series
// page and the environment switch.
#include "issuer/ui/form_configuracoes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "banco_teste.h"
#include "issuer/ui/delegado_series_nfe.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil::issuer;
using namespace tavil::test::emissor;
using tavil::platform::db::Query;
using tavil::platform::db::Transaction;

namespace {

// Built on the first call and left undeleted, so no application destructor runs at exit among
// other statics. Later calls return the same object, as Qt allows one application object per
// process.
QApplication &app()
{
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so both are
    // static; the array ends in null as main's does.
    static int argc = 1;
    static char nome[] = "test";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

// Lets the tests pass plain literals. The call inside is qualified because, within this namespace,
// this overload hides the QString one from unqualified lookup.
QString valor(const char *chave)
{
    return tavil::test::emissor::valor(QString::fromLatin1(chave));
}

// findChild goes down the whole widget tree, so a control nested in a tab page is found by its
// object name. A missing one is reported by name without stopping the test, and null is still
// returned: callers that dereference at once rely on the name and type T both matching.
template <typename T> T *achado(QWidget &janela, const char *nome)
{
    T *w = janela.findChild<T *>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
}

// grab() renders the widget itself, with no need for a real screen. TAVIL_SCREENSHOT_DIR must be a
// string literal, since it is joined to others at compile time. The results of mkpath and save are
// not looked at: a picture that cannot be written fails no test.
void foto(QWidget &janela, const char *arquivo)
{
    QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
    janela.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/") + QLatin1String(arquivo));
}

// Each test gets its own fixture: one emitter, no parameters and no series. The message hook
// answers for the user, and replaced handlers stand in for the program's end and for the printer
// list.
class JanelaConfiguracoes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application must exist before any widget is constructed.
        app();
        auto &tdb = tavil::test::TestDatabase::instance();
        tdb.emptyTables({"TB_PARAMETRO", "TB_NFVENDA_GEN_ID", "TB_EMITENTE"});
        conexao();
        exec(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, CNPJ) values (1, '11.222.333/0001-81')"));
        hook = tavil::test::RecordingMessageHook::install();
        termino = 0;
        // The setter hands back the handler it replaces, kept for TearDown. With the counter in
        // place, a successful save raises termino instead of ending the test process.
        anterior = tavil::shared::setSolicitacaoTermino([this] { ++termino; });
        // A fixed list makes the printer choices independent of the machine that runs the tests.
        anteriorImpressoras = TFormConfiguracoes::DefineFonteImpressoras([] {
            return QStringList{"Laser", "Termica"};
        });
    }
    // The termination lambda captures this fixture, so it has to be taken out before the fixture
    // is destroyed; the printer source goes back with it.
    void TearDown() override
    {
        tavil::shared::setSolicitacaoTermino(anterior);
        TFormConfiguracoes::DefineFonteImpressoras(anteriorImpressoras);
        hook.reset();
    }
    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
    // Times the window asked for the program to end: 1 after an accepted save, 0 after a refusal.
    int termino = 0;
    tavil::shared::SolicitacaoTermino anterior;
    TFormConfiguracoes::FontePrinters anteriorImpressoras;
};

} // namespace

// Changes controls on several pages, presses "bbtGrava" once and then reads the parameters back
// from the database, so both the controls and their stored form are checked.
TEST_F(JanelaConfiguracoes, OkWritesTheSettingsAndEndsTheProgram)
{
    TFormConfiguracoes janela(conexao());
    janela.show();
    // Lets the pending show events run, so that the window has settled before its state is read.
    QApplication::processEvents();
    // SetUp emptied TB_PARAMETRO and nothing has been saved yet, so this row can come only from
    // opening the window.
    EXPECT_EQ(valor("NFE-RATEIOICMS"), QStringLiteral("0X100")); // created on opening
    EXPECT_EQ(janela.TextoStatusAmbiente(), QStringLiteral("v. 4.00 - Não Utiliza"));

    achado<QLineEdit>(janela, "edtNumSerie")->setText(QStringLiteral("0A1B2C"));
    achado<QRadioButton>(janela, "rdbHomologacao")->click();
    EXPECT_EQ(janela.TextoStatusAmbiente(), QStringLiteral("v. 4.00 - Homologação"));
    // one environment at a time, and the kind of emission is another choice the click leaves alone
    const bool normal = achado<QRadioButton>(janela, "rdbNormal")->isChecked();
    // After the click on rdbNaoUtiliza the expected states are false, false, true in the order of
    // the inner list. The order of the outer list matters as well: it ends on rdbHomologacao, the
    // choice behind the "2" expected in NFE-AMBIENTE below.
    for (const char *clicado : {"rdbNaoUtiliza", "rdbHomologacao"}) {
        achado<QRadioButton>(janela, clicado)->click();
        for (const char *r : {"rdbProducao", "rdbHomologacao", "rdbNaoUtiliza"})
            EXPECT_EQ(achado<QRadioButton>(janela, r)->isChecked(), qstrcmp(r, clicado) == 0)
                << clicado << " " << r;
        EXPECT_EQ(achado<QRadioButton>(janela, "rdbNormal")->isChecked(), normal) << clicado;
    }
    // isVisible() is false for a control on a tab page that is not current, so the page has to be
    // selected before the visibility checks.
    achado<QTabWidget>(janela, "PageControl1")->setCurrentIndex(3);
    // the printer every layout prints on is there for the full page DANFE too
    achado<QRadioButton>(janela, "rdbRetrato")->click();
    EXPECT_TRUE(achado<QComboBox>(janela, "cbxImpressora")->isVisible());
    achado<QRadioButton>(janela, "rdbSimplificada")->click();
    EXPECT_TRUE(achado<QComboBox>(janela, "cbxImpressora")->isVisible());
    EXPECT_TRUE(achado<QSpinBox>(janela, "seMargemEsquerda")->isVisible());
    // With the page current, a false here means that the simplified layout itself hides this box.
    EXPECT_FALSE(achado<QCheckBox>(janela, "chkListrado")->isVisible());
    // "Termica" is one of the two names given by the source installed in SetUp.
    achado<QComboBox>(janela, "cbxImpressora")->setCurrentText(QStringLiteral("Termica"));
    // Typed as bare digits, but expected in the database with its punctuation, 11.222.333/0001-81.
    achado<QLineEdit>(janela, "edtCNPJContador")->setText(QStringLiteral("11222333000181"));
    achado<QPushButton>(janela, "bbtGrava")->click();

    // Comparing the whole list also proves that the save showed this one message and no other.
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral(
                  "O programa será encerrado para que as configurações tenham efeito.\rAbra-o novamente.")});
    EXPECT_EQ(termino, 1);
    EXPECT_EQ(valor("NFE-NUMSERIE"), QStringLiteral("0A1B2C"));
    EXPECT_EQ(valor("NFE-AMBIENTE"), QStringLiteral("2"));
    // The last layout clicked was rdbSimplificada; with that choice the save leaves 3 here and -1
    // in NFE-DANFESIMPLIFICADA.
    EXPECT_EQ(valor("NFE-DANFE"), QStringLiteral("3"));
    EXPECT_EQ(valor("NFE-DANFESIMPLIFICADA"), QStringLiteral("-1"));
    EXPECT_EQ(valor("NFE-IMPRESSORA"), QStringLiteral("Termica"));
    // No control was touched for this one: the save writes the version by itself, which makes it a
    // good sign of whether a save went through.
    EXPECT_EQ(valor("NFE-VERSAO"), QStringLiteral("4.00"));
    EXPECT_EQ(valor("NFE-CNPJCONTADOR"), QStringLiteral("11.222.333/0001-81"));
}

// Two refusals in a row on the same window. The second fills in the serial number so that the
// first check passes and the one on the accountant's CNPJ/CPF is reached.
TEST_F(JanelaConfiguracoes, RefusalsKeepTheWindowAndWriteNothing)
{
    TFormConfiguracoes janela(conexao());
    janela.show();
    QApplication::processEvents();
    achado<QPushButton>(janela, "bbtGrava")->click();
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Número de série do certificado digital não informado.")});
    EXPECT_TRUE(janela.isVisible());

    hook->clear();
    achado<QLineEdit>(janela, "edtNumSerie")->setText(QStringLiteral("0A1B2C"));
    // Eleven digits, so the length of a CPF, but the check digits for 123456789 are 09 and not 01.
    achado<QLineEdit>(janela, "edtCNPJContador")->setText(QStringLiteral("12345678901"));
    achado<QPushButton>(janela, "bbtGrava")->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("CNPJ/CPF incorreto.")});
    EXPECT_EQ(termino, 0);
    // The serial number was acceptable by itself; its absence shows that the checks all come
    // before the first write.
    EXPECT_TRUE(valor("NFE-NUMSERIE").isEmpty());
    EXPECT_TRUE(valor("NFE-VERSAO").isEmpty());
}

// Follows one window from no environment to production: an inclusion refused, the switch, a series
// out of range, a good one and a repeated one. The hook is cleared between most steps so that each
// list of messages belongs to one action.
TEST_F(JanelaConfiguracoes, SeriesPageIncludesInProductionOnly)
{
    // This series is in the table from the start, yet the grid has 0 rows on opening and 1 after
    // the inclusion below, so 99 is not listed in either environment. It still counts in the total
    // of 2 at the end.
    exec(QStringLiteral("insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_PROXIMA, NF_STATUS) "
                        "values ('99', '55', 5, 'A')"));
    TFormConfiguracoes janela(conexao());
    janela.show();
    QApplication::processEvents();
    auto *grade = achado<QTableWidget>(janela, "DBGridSeries");
    EXPECT_EQ(grade->rowCount(), 0);
    EXPECT_FALSE(achado<QPushButton>(janela, "btnAlterar")->isEnabled());
    achado<QPushButton>(janela, "btnIncluir")->click();
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral(
                  "Para incluir uma nova Série é necessário configurar o sistema em ambiente de Produção.")});

    // Production (no homologation sale): only the completion message; then a series is included.
    hook->clear();
    // The switch starts with a question, as NoToProductionWritesNothing shows, so the Yes has to
    // be waiting before the click.
    hook->answers = {tavil::platform::AnswerYes};
    achado<QTabWidget>(janela, "PageControl1")->setCurrentIndex(1);
    achado<QRadioButton>(janela, "rdbProducao")->click();
    // The radio button writes the environment at once; "bbtGrava" has not been pressed.
    EXPECT_EQ(valor("NFE-AMBIENTE"), QStringLiteral("1"));
    // Fatal, because the next check indexes the second message.
    ASSERT_EQ(hook->texts().size(), 2);
    EXPECT_EQ(hook->texts()[1],
              QStringLiteral("Operação Concluída!\rInclua a Série da Nota que irá utilizar em Produção"));
    // Once in production, the window offers no way back to homologation.
    EXPECT_FALSE(achado<QRadioButton>(janela, "rdbHomologacao")->isEnabled());
    // The test had selected page 1; the window itself moved on to page 4, where the series are.
    EXPECT_EQ(achado<QTabWidget>(janela, "PageControl1")->currentIndex(), 4);

    hook->clear();
    achado<QPushButton>(janela, "btnIncluir")->click();
    auto *serie = achado<QLineEdit>(janela, "edtSerie");
    EXPECT_TRUE(achado<QGroupBox>(janela, "pnlFicha")->isVisible());
    // The first number of the gap between the two ranges: 889 and 900 are accepted by the rule in
    // the message, 890 to 899 are not.
    serie->setText(QStringLiteral("890"));
    achado<QPushButton>(janela, "BitBtnOKFicha")->click();
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("A série deve estar dentro da faixa: 0 à 889 e 900 à 999.")});
    // A refused series leaves the panel open for correction.
    EXPECT_TRUE(achado<QGroupBox>(janela, "pnlFicha")->isVisible());

    hook->clear();
    serie->setText(QStringLiteral("007"));
    // Return in the series field moves on to the next field instead of confirming the panel.
    QTest::keyClick(serie, Qt::Key_Return);
    auto *proxima = achado<QLineEdit>(janela, "edtProxima");
    EXPECT_TRUE(proxima->hasFocus());
    proxima->setText(QStringLiteral("150"));
    achado<QPushButton>(janela, "BitBtnOKFicha")->click();
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(grade->rowCount(), 1);
    // "007" was typed; the leading zeros are gone in what is stored and listed.
    EXPECT_EQ(grade->item(0, 0)->text(), QStringLiteral("7"));
    EXPECT_EQ(grade->item(0, 2)->text(), QStringLiteral("150"));
    EXPECT_TRUE(achado<QPushButton>(janela, "btnAlterar")->isEnabled());

    // The same series again cannot be written.
    achado<QPushButton>(janela, "btnIncluir")->click();
    // Equal to the earlier "007" once the zeros are dropped, so it collides with the row just
    // written. The hook was empty at the last check and needs no clearing here.
    serie->setText(QStringLiteral("7"));
    achado<QPushButton>(janela, "BitBtnOKFicha")->click();
    EXPECT_EQ(
        hook->texts(),
        QStringList{QStringLiteral(
            "Não foi possível gravar os dados. Verifique:\r - Série Cadastrada.\r - Dados inválidos.")});
    // The 99 inserted at the start and the 7 included through the panel; the repeated one added
    // nothing.
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_NFVENDA_GEN_ID where NF_MODELO = '55'")), 2);
    foto(janela, "issuer_series_nfe.png");
}

// The series grid: an active series in green, an inactive one in silver; the selected row bold on a silver
// background, its text grey when the series is inactive.
TEST_F(JanelaConfiguracoes, SeriesGridPaintsActiveInactiveAndSelectedRows)
{
    // A false result from GravaParametro stands for success. The row goes in before the window is
    // built, so it opens already in production and no question is asked.
    ASSERT_FALSE(tavil::shared::GravaParametro(conexao(), QStringLiteral("NFE-AMBIENTE"), QStringLiteral("1"),
                                               {}, 0, true));
    TFormConfiguracoes janela(conexao());
    janela.show();
    janela.activateWindow();
    // Item views paint the selection with the palette of an active or an inactive window, so the
    // test waits until the window is really active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    achado<QTabWidget>(janela, "PageControl1")->setCurrentIndex(4);
    auto *grade = achado<QTableWidget>(janela, "DBGridSeries");
    // series 1 active and series 2 inactive, typed in the panel
    for (const auto &[serie, ativa] : {std::pair{"1", true}, std::pair{"2", false}}) {
        achado<QPushButton>(janela, "btnIncluir")->click();
        achado<QLineEdit>(janela, "edtSerie")->setText(QString::fromLatin1(serie));
        achado<QLineEdit>(janela, "edtProxima")->setText(QStringLiteral("10"));
        // Set explicitly in both rounds, so neither series depends on the state the box has when
        // the panel opens.
        achado<QCheckBox>(janela, "chkAtivo")->setChecked(ativa);
        achado<QPushButton>(janela, "BitBtnOKFicha")->click();
    }
    // If an inclusion was refused, the messages printed here tell why.
    ASSERT_EQ(grade->rowCount(), 2) << hook->texts().join(QLatin1Char('|')).toStdString();
    // The checks below go by row number: row 0 has to be the active series and row 1 the inactive
    // one.
    ASSERT_EQ(grade->item(0, 0)->text(), QStringLiteral("1"));
    // Checks that the grid uses the project's own delegate; the cast gives null for another type,
    // and the assertion then stops before Estilo is called.
    auto *delegado = dynamic_cast<TDelegadoSeriesNFe *>(grade->itemDelegate());
    ASSERT_NE(delegado, nullptr);
    // Exact RGB values are compared. The green is the dark one: Qt::green would be (0, 255, 0) and
    // would not match.
    const QColor verde(0, 128, 0), prata(192, 192, 192), cinza(128, 128, 128);
    // Asks the delegate for the style it would paint with, which allows fonts and colours to be
    // compared without reading pixels.
    const auto estilo = [&](int linha, bool selecionada) {
        return delegado->Estilo(grade->model()->index(linha, 0), selecionada);
    };
    // An unselected row takes its colour from the Text role; a selected one uses Highlight and
    // HighlightedText, hence the different roles in the loop below.
    EXPECT_EQ(estilo(0, false).palette.color(QPalette::Text), verde);
    EXPECT_FALSE(estilo(0, false).font.bold());
    EXPECT_EQ(estilo(1, false).palette.color(QPalette::Text), prata);
    // The active series stays green when selected. The inactive one changes from silver to grey,
    // since silver text would vanish on the silver background.
    for (int linha : {0, 1}) {
        const QStyleOptionViewItem o = estilo(linha, true);
        EXPECT_TRUE(o.font.bold()) << linha;
        EXPECT_EQ(o.palette.color(QPalette::Highlight), prata) << linha;
        EXPECT_EQ(o.palette.color(QPalette::HighlightedText), linha == 0 ? verde : cinza) << linha;
    }
    // drawn: the selected row's cell on silver
    grade->selectRow(1);
    QApplication::processEvents();
    // The viewport is grabbed and not the whole table, because visualItemRect gives viewport
    // coordinates. They are used directly as image pixels, which holds at a device pixel ratio of
    // 1.
    const QImage imagem = grade->viewport()->grab().toImage();
    const QRect celula = grade->visualItemRect(grade->item(1, 2));
    // Three pixels in from the right edge keeps the sample off the grid line, on the cell's
    // background.
    EXPECT_EQ(QColor(imagem.pixel(celula.right() - 3, celula.center().y())), prata);
    const QRect outra = grade->visualItemRect(grade->item(0, 2));
    // The same point in the unselected row must differ, or a grid that is silver all over would
    // pass.
    EXPECT_NE(QColor(imagem.pixel(outra.right() - 3, outra.center().y())), prata);
    exec(QStringLiteral("delete from TB_NFVENDA_GEN_ID where NF_MODELO = '55' and NF_SERIE in ('1', '2')"));
}

// Leaving the series panel for another control of the window drops the inclusion or the change: the panel
// hides and nothing is written.
TEST_F(JanelaConfiguracoes, LeavingTheSeriesPanelDropsTheChange)
{
    // The panel needs production: in another environment "btnIncluir" only shows a message.
    ASSERT_FALSE(tavil::shared::GravaParametro(conexao(), QStringLiteral("NFE-AMBIENTE"), QStringLiteral("1"),
                                               {}, 0, true));
    TFormConfiguracoes janela(conexao());
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    achado<QTabWidget>(janela, "PageControl1")->setCurrentIndex(4);
    auto *grade = achado<QTableWidget>(janela, "DBGridSeries");
    auto *painel = achado<QGroupBox>(janela, "pnlFicha");
    auto *serie = achado<QLineEdit>(janela, "edtSerie");
    auto *proxima = achado<QLineEdit>(janela, "edtProxima");
    achado<QPushButton>(janela, "btnIncluir")->click();
    QTest::keyClicks(serie, QStringLiteral("3"));
    QTest::keyClick(serie, Qt::Key_Return);
    // Selects what the field may already hold, so that the typed 40 replaces it and is not added
    // to it.
    proxima->selectAll();
    QTest::keyClicks(proxima, QStringLiteral("40"));
    achado<QPushButton>(janela, "BitBtnOKFicha")->click();
    ASSERT_EQ(grade->rowCount(), 1);
    ASSERT_FALSE(painel->isVisible());

    // a change left for the grid
    QTest::mouseClick(achado<QPushButton>(janela, "btnAlterar"), Qt::LeftButton);
    ASSERT_TRUE(painel->isVisible());
    // A change starts in the next number, while an inclusion starts in the series.
    ASSERT_TRUE(proxima->hasFocus());
    proxima->selectAll();
    QTest::keyClicks(proxima, QStringLiteral("900"));
    // A real mouse press is what moves the focus into the grid; a programmatic click() on a button
    // would leave it where it was. The position is in viewport coordinates.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                      grade->visualItemRect(grade->item(0, 0)).center());
    EXPECT_FALSE(painel->isVisible());
    // contagem returns the number the query selects, here the stored next number: still 40, so the
    // 900 typed was dropped.
    EXPECT_EQ(contagem(QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_SERIE = '3'")), 40);

    // an inclusion left for the "Incluir" button's neighbour
    achado<QPushButton>(janela, "btnIncluir")->click();
    ASSERT_TRUE(painel->isVisible());
    QTest::keyClicks(serie, QStringLiteral("5"));
    // The focus alone is moved, without pressing the button: a press would also start a change and
    // could open the panel again.
    achado<QPushButton>(janela, "btnAlterar")->setFocus();
    EXPECT_FALSE(painel->isVisible());
    // Series 3 alone; the 5 typed in the abandoned inclusion never reached the table.
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_NFVENDA_GEN_ID where NF_MODELO = '55'")), 1);
    // The hook has not been cleared since SetUp, so this covers the whole test: dropping an edit
    // gives no warning.
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
    exec(QStringLiteral("delete from TB_NFVENDA_GEN_ID where NF_MODELO = '55' and NF_SERIE = '3'"));
}

// Starts in homologation and answers No to the question, after which the buttons and the database
// must be as before.
TEST_F(JanelaConfiguracoes, NoToProductionWritesNothing)
{
    ASSERT_FALSE(tavil::shared::GravaParametro(conexao(), QStringLiteral("NFE-AMBIENTE"), QStringLiteral("2"),
                                               {}, 0, true));
    TFormConfiguracoes janela(conexao());
    janela.show();
    QApplication::processEvents();
    hook->answers = {tavil::platform::AnswerNo};
    achado<QRadioButton>(janela, "rdbProducao")->click();
    // click() checks rdbProducao first, so the window has to put the earlier choice back after the
    // No.
    EXPECT_TRUE(achado<QRadioButton>(janela, "rdbHomologacao")->isChecked());
    EXPECT_EQ(valor("NFE-AMBIENTE"), QStringLiteral("2"));
    // The question alone: the completion message belongs to the Yes path.
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_TRUE(hook->entries()[0].question);
}

// For each state, opens a new window, checks which contingency form is offered, chooses it and
// tries to save with an impossible time.
TEST_F(JanelaConfiguracoes, ContingencyFormsFollowTheCompanysState)
{
    // One company city with its state, and which of the two contingency buttons must be enabled;
    // exactly one is true in each case.
    struct Caso
    {
        int cidade;
        const char *uf;
        bool svcan, svcrs;
    };
    for (const Caso &k : {Caso{9001, "SP", true, false}, Caso{9002, "BA", false, true}}) {
        SCOPED_TRACE(k.uf);
        // TB_CIDADE_SIS is not among the tables SetUp empties, so a row left by an earlier run is
        // updated instead of colliding on its ID.
        exec(QStringLiteral(
                 "update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (%1, 'X', '%2') "
                 "matching (ID_CIDADE)")
                 .arg(k.cidade)
                 .arg(QLatin1String(k.uf)));
        // No where clause is needed, as SetUp leaves a single emitter. The update has to come
        // before the window is built, because the state is shown on opening.
        exec(QStringLiteral("update TB_EMITENTE set ID_CIDADE = %1").arg(k.cidade));
        TFormConfiguracoes janela(conexao());
        janela.show();
        QApplication::processEvents();
        EXPECT_EQ(achado<QComboBox>(janela, "cbxUF")->currentText(), QLatin1String(k.uf));
        auto *svcan = achado<QRadioButton>(janela, "rdbSVCAN");
        auto *svcrs = achado<QRadioButton>(janela, "rdbSVCRS");
        EXPECT_EQ(svcan->isEnabled(), k.svcan);
        EXPECT_EQ(svcrs->isEnabled(), k.svcrs);
        EXPECT_FALSE(achado<QLineEdit>(janela, "edtDataContingencia")->isEnabled());
        (k.svcan ? svcan : svcrs)->click();
        EXPECT_TRUE(achado<QLineEdit>(janela, "edtDataContingencia")->isEnabled());
        // Nothing was typed: choosing the contingency form fills in the date, the time and the
        // justification.
        EXPECT_FALSE(achado<QLineEdit>(janela, "edtDataContingencia")->text().isEmpty());
        EXPECT_FALSE(achado<QLineEdit>(janela, "edtHoraContingencia")->text().isEmpty());
        EXPECT_EQ(achado<QLineEdit>(janela, "edtJustificativa")->text(),
                  QStringLiteral("Servidor sefaz inoperante"));

        // A time that forms no valid value is refused and keeps the focus.
        achado<QLineEdit>(janela, "edtNumSerie")->setText(QStringLiteral("0A1B2C"));
        // Right in shape, but 99 is beyond both 23 hours and 59 minutes.
        achado<QLineEdit>(janela, "edtHoraContingencia")->setText(QStringLiteral("99:99:99"));
        hook->clear();
        achado<QPushButton>(janela, "bbtGrava")->click();
        ASSERT_EQ(hook->texts().size(), 1);
        EXPECT_TRUE(hook->texts()[0].startsWith(QStringLiteral("Hora de entrada em contingência inválida")));
        EXPECT_TRUE(achado<QLineEdit>(janela, "edtHoraContingencia")->hasFocus());
        // The counter runs over both rounds, so this also shows that neither one ended the
        // program.
        EXPECT_EQ(termino, 0);
        // One picture is enough, taken in the SP round with the web service page in front.
        if (k.svcan) {
            achado<QTabWidget>(janela, "PageControl1")->setCurrentIndex(1);
            foto(janela, "issuer_configuracoes_webservice.png");
        }
    }
}

// Starts from a stored certificate file with the advanced settings off, then turns them on and
// saves without a serial number.
TEST_F(JanelaConfiguracoes, AdvancedCertificateSettings)
{
    ASSERT_FALSE(tavil::shared::GravaParametro(conexao(), QStringLiteral("NFE-CERT-REPOSITORIO"),
                                               QStringLiteral("1"), {}, 0, true));
    ASSERT_FALSE(tavil::shared::GravaParametro(conexao(), QStringLiteral("NFE-CERT-CAMINHO"),
                                               QStringLiteral("/cert/a1.pfx"), {}, 0, true));
    TFormConfiguracoes janela(conexao());
    janela.show();
    QApplication::processEvents();
    auto *avancado = achado<QCheckBox>(janela, "chkConfAvancada");
    auto *definir = achado<QPushButton>(janela, "btnDefinirConfiguracoes");
    // The stored path alone does not turn the advanced settings on: NFE-CONF_AVANCADA has not been
    // written yet.
    EXPECT_FALSE(definir->isEnabled());
    EXPECT_TRUE(achado<QLineEdit>(janela, "edtNumSerie")->isEnabled());
    avancado->click();
    EXPECT_TRUE(definir->isEnabled());
    // The PFX file is the certificate: no serial number to type or pick.
    EXPECT_FALSE(achado<QLineEdit>(janela, "edtNumSerie")->isEnabled());
    EXPECT_FALSE(achado<QPushButton>(janela, "btnBuscarCertificado")->isEnabled());
    achado<QPushButton>(janela, "bbtGrava")->click(); // no serial, but a certificate file
    // The same empty serial number is refused in RefusalsKeepTheWindowAndWriteNothing, where the
    // advanced settings are off.
    EXPECT_EQ(termino, 1);
    EXPECT_EQ(valor("NFE-CONF_AVANCADA"), QStringLiteral("1"));
    EXPECT_EQ(valor("NFE-CERT-CAMINHO"), QStringLiteral("/cert/a1.pfx"));
}

// Clearing the XML folder warns that the old files must follow, in two paragraphs parted by an empty line;
// nothing is written until "&OK".
TEST_F(JanelaConfiguracoes, LimparDiretorioXMLAvisaEmDoisParagrafos)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // The path is stored with its trailing slash, the form compared again at the end.
    ASSERT_FALSE(tavil::shared::GravaParametro(conexao(), QStringLiteral("CAMINHO_XML"), pasta.path() + '/',
                                               {}, 0, true));
    TFormConfiguracoes janela(conexao());
    janela.show();
    QApplication::processEvents();
    ASSERT_FALSE(janela.edtCaminhoXML->text().isEmpty());
    hook->clear();
    QTest::mouseClick(janela.btnLimparDiretorio, Qt::LeftButton);
    EXPECT_TRUE(janela.edtCaminhoXML->text().isEmpty());
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts().first().startsWith(QStringLiteral("Ao alterar o diretório dos arquivos XML")));
    // The separator is matched exactly: one \r\n closes the first paragraph and a further \n makes
    // the empty line.
    EXPECT_TRUE(hook->texts().first().contains(QStringLiteral("novo local.\r\n\nOs XMLs antigos")))
        << qPrintable(hook->texts().first());
    // an empty field has nothing to clear: no second notice
    QTest::mouseClick(janela.btnLimparDiretorio, Qt::LeftButton);
    EXPECT_EQ(hook->texts().size(), 1);
    // Closes without saving while the field is empty, so the folder must still be in the database.
    janela.reject();
    EXPECT_EQ(valor("CAMINHO_XML"), pasta.path() + '/');
    // The temporary folder is deleted when the test ends, so the parameter is emptied rather than
    // left naming it.
    EXPECT_FALSE(
        tavil::shared::GravaParametro(conexao(), QStringLiteral("CAMINHO_XML"), QString(), {}, 0, true));
}
