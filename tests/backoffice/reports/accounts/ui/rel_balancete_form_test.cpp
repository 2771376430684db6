/*
 * Drives three report forms as a user would: the trial balance, the cancelled invoices and the
 * correlation report. Each test prepares the database, shows the form, sets its options and clicks
 * the view button. Success shows as a higher preview counter, while a refusal or an empty result
 * leaves the counter alone and adds a text to the message hook. Some tests change tables directly
 * to reach their edge cases, so the shared connection must be set up first.
 */
#include "backoffice/reports/accounts/ui/rel_balancete_form.h"
#include "backoffice/reports/accounts/ui/rel_notas_canceladas_forms.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "accounts_fixtures.h"
#include "backoffice/reports/accounts/ui/install_accounts_reports.h"
#include "commercial_test_support.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "printed_texts.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"
#include "store_month_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

// Runs one statement on the main connection, so prepara() has to come first.
void exec(const char *sql)
{
    platform::db::Query q(*shared::ConexaoPrincipal, QString::fromUtf8(sql));
    q.execute();
}

// The order is fixed: the application must exist before any widget, and the test database must be
// the main one before ConexaoPrincipal is dereferenced to load the fixture.
void prepara()
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaPlanoContasMes(*shared::ConexaoPrincipal);
    InstalaRelatoriosContabeis();
}

// Returns a pointer into the caller's vector, or null when the code is absent. It must be looked
// up again after each view click, because the form refills that vector.
const TLinhaBalancete *conta(const std::vector<TLinhaBalancete> &l, const char *codigo)
{
    for (const TLinhaBalancete &b : l)
        if (b.codigo == QLatin1String(codigo))
            return &b;
    return nullptr;
}

} // namespace

TEST(FormBalancete, OpcoesPelaJanelaEPeriodoInvertido)
{
    prepara();
    EXPECT_TRUE(shared::FormularioInstalado(QStringLiteral("TformRelBalanceteFast")));
    auto hook = test::RecordingMessageHook::install();
    rel::SemPrevia<TformRelBalanceteFast> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Balancete"));
    EXPECT_TRUE(f.rbOrdemCodigo->isChecked());
    EXPECT_FALSE(f.chbxPagRec->isChecked());
    // Keeps the form within a screen 1366 pixels wide.
    EXPECT_LE(f.width(), 1366);
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
    f.btnVisualizar->setFocus();
    // Space presses the focused button, so this run starts from the keyboard while the later ones
    // use click().
    QTest::keyClick(f.btnVisualizar, Qt::Key_Space);
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'\n').toStdString();
    const TLinhaBalancete *b = conta(f.cdsBalancete, "9.01.01.01.01");
    ASSERT_TRUE(b);
    // Debit 100 less credit 250.
    EXPECT_DOUBLE_EQ(b->Saldo().toDouble(), -150.0);
    // Idle accounts are listed as long as the hide option is off. This same account must be gone
    // after the second run.
    ASSERT_TRUE(conta(f.cdsBalancete, "9.01.01.01.02"));

    // hide the accounts without movement, only paid/received, by description: ticked with the keyboard
    f.chbxOcultarSemMov->setFocus();
    QTest::keyClick(f.chbxOcultarSemMov, Qt::Key_Space);
    f.chbxPagRec->setFocus();
    QTest::keyClick(f.chbxPagRec, Qt::Key_Space);
    QTest::mouseClick(f.rbOrdemDesc, Qt::LeftButton, {}, QPoint(8, 10));
    ASSERT_TRUE(f.rbOrdemDesc->isChecked());
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 2);
    // Looked up afresh, since the second run replaced the rows the earlier pointer referred to.
    b = conta(f.cdsBalancete, "9.01.01.01.01");
    ASSERT_TRUE(b);
    EXPECT_DOUBLE_EQ(b->debito.toDouble(), 150.0);
    EXPECT_DOUBLE_EQ(b->credito.toDouble(), 500.0);
    EXPECT_FALSE(conta(f.cdsBalancete, "9.01.01.01.02"));
    // The debits and credits of the settlements now decide the side: this account alone has 150
    // against 500.
    EXPECT_EQ(f.frxReportPrincipal->variable(QStringLiteral("TotalDC")).toString(), QStringLiteral("C"));
    test::saveScreenshot(&f, QStringLiteral("accountsreports_balancete"));

    // a reversed period is refused by the period base
    f.dtpInicial->setDate(QDate(2024, 3, 31));
    f.dtpFinal->setDate(QDate(2024, 3, 1));
    f.btnVisualizar->click();
    // The counter stays at 2, so the refused period never reached the preview. The message list
    // holding exactly one text also shows that the two earlier runs raised none.
    EXPECT_EQ(f.previas, 2);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "Período inválido.\rA data final deve ser maior ou igual a inicial.")});
}

// The debits, credits and balances, on the lines and in "Totais:", print in the program's price mask.
TEST(FormBalancete, ValoresNaMascaraDePrecoDoPrograma)
{
    prepara();
    // Three decimals for prices instead of the usual two, so a number format fixed in the layout
    // would show up. The masks are in force before the form is built and stay so until the test
    // ends.
    const test::MascarasPrograma mascaras(QStringLiteral(",0.000"), QStringLiteral(",0.0000"));
    // An optional minus, digits with dots as thousands separators, a comma and exactly three
    // decimals: "150,000" matches and "150,00" does not.
    const QRegularExpression preco(QStringLiteral("^-?[0-9.]+,[0-9]{3}$"));
    rel::SemPrevia<TformRelBalanceteFast> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 1);
    // Pairs each text object of the layout with the pattern its printed values must match: first
    // the three line columns, then the three totals.
    test::ConfereTextosImpressos(*f.frxReportPrincipal, {{"MMBalanceteVLR_DEBITO", &preco},
                                                         {"MMBalanceteVLR_CREDITO", &preco},
                                                         {"MMBalanceteVLR_SALDO", &preco},
                                                         {"MMTotBalanceteV0", &preco},
                                                         {"MMTotBalanceteV1", &preco},
                                                         {"MMTotBalanceteV2", &preco}});
    // The balance of -150 prints without its sign, as on the two-decimal report.
    EXPECT_TRUE(test::TextosImpressos(*f.frxReportPrincipal, QStringLiteral("MMBalanceteVLR_SALDO"))
                    .contains(QStringLiteral("150,000")));
}

TEST(FormNotasCanceladas, SeriesTodasENenhumaNota)
{
    prepara();
    auto hook = test::RecordingMessageHook::install();
    rel::SemPrevia<TformRelNotasCanceladasFast> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de Notas Fiscais Canceladas"));
    // The form opens on the last 30 days, which is why the period is moved to the fixture's month
    // before printing.
    EXPECT_EQ(f.dtpFinal->date(), QDate::currentDate());
    EXPECT_EQ(f.dtpInicial->date(), QDate::currentDate().addDays(-30));
    // Checked hard because item 3 is read below. "Todas" is the last entry, after the individual
    // series.
    ASSERT_EQ(f.CBSerie->count(), 4);
    EXPECT_EQ(f.CBSerie->currentText(), QStringLiteral("1/55"));
    EXPECT_EQ(f.CBSerie->itemText(3), QStringLiteral("Todas"));
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'\n').toStdString();
    EXPECT_EQ(f.SQLNotas->rowCount(), 1);
    EXPECT_EQ(f.frxReportPrincipal->variable(QStringLiteral("Serie")).toString(), QStringLiteral("1/55"));
    // series 2/65 has none in March: the no-data message
    f.CBSerie->setFocus();
    // Down moves the focused combo box one entry on, from 1/55 to 2/65, as the following assertion
    // confirms.
    QTest::keyClick(f.CBSerie, Qt::Key_Down);
    ASSERT_EQ(f.CBSerie->currentText(), QStringLiteral("2/65"));
    f.btnVisualizar->click();
    // Still 1 from the first series: an empty result gives the message and no preview.
    EXPECT_EQ(f.previas, 1);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "Não há dados para exibir.\rVerifique os dados e tente novamente.")});
    test::saveScreenshot(&f, QStringLiteral("accountsreports_notas_canceladas"));
}

TEST(FormNotasCanceladas, SemSeriesAtivasSoTodasSemEscolha)
{
    prepara();
    // With each series inactive, only the "Todas" entry remains in the list.
    exec("update TB_NFVENDA_GEN_ID set NF_STATUS = 'I'");
    rel::SemPrevia<TformRelNotasCanceladasFast> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.CBSerie->count(), 1);
    // -1 means nothing is selected, even though the list has one entry.
    EXPECT_EQ(f.CBSerie->currentIndex(), -1);
    // Makes the series active again, so that code using this table afterwards finds entries to
    // list.
    exec("update TB_NFVENDA_GEN_ID set NF_STATUS = 'A'");
}

TEST(FormCorrelacaoNSU, SemLinhasMensagemComLinhasPrevia)
{
    prepara();
    // Empties the table to force the no-data path. The row inserted later is then the only one,
    // which makes the final count of 1 exact.
    exec("delete from TB_NSUS");
    auto hook = test::RecordingMessageHook::install();
    rel::SemPrevia<TformRelCorrelacaoNSUFast> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de Correlação"));
    f.btnVisualizar->click();
    EXPECT_EQ(f.previas, 0);
    EXPECT_EQ(hook->texts().size(), 1);
    // The form stays open across the insert, so the second click has to query again to find the
    // row.
    exec("insert into TB_NSUS (NSU, MOTIVO, VALORTOT) values ('1', 'TESTE', 10)");
    f.btnVisualizar->click();
    EXPECT_EQ(f.previas, 1);
    EXPECT_EQ(f.SQLCorrelacao->rowCount(), 1);
}
