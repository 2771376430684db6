/*
 * Takes the customer ledger window from a typed document to the preview, then to a CSV compared
 * with a golden copy, and last to a period with no data. One form and one message recorder serve
 * the whole test, so the document and dates entered early stay in force later and the recorder is
 * cleared between expectations. The export is steered into a temporary folder through the global
 * PastaLocal, which is emptied again once the CSV has been checked.
 */
#include "backoffice/reports/finance/ui/rel_razao_cliente_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "backoffice/reports/finance/ui/install_finance_reports.h"
#include "commercial_test_support.h"
#include "finance_fixtures.h"
#include "finance_test_support.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/ui/form_registry.h"
#include "store_month_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

TEST(FormRazaoCliente, DocumentoDigitadoPeriodoECsvPelaJanela)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaRazao();
    {
        // The store name becomes part of the CSV file name checked below. The matching clause
        // makes the statement work whether or not row 1 already exists, and the braces end the
        // query before the form is created.
        platform::db::Query q(
            *shared::ConexaoPrincipal,
            QStringLiteral("update or insert into TB_EMITENTE (ID_EMITENTE, NOME_FANTA) values "
                           "(1, 'LOJA TESTE') matching (ID_EMITENTE)"));
        q.execute();
    }
    InstalaRelatoriosFinanceiros();
    EXPECT_TRUE(shared::FormularioInstalado(QStringLiteral("TFormRelRazaoCliente")));
    QTemporaryDir dir;
    // PastaLocal carries its trailing slash. The export is expected in an Exportacao folder below
    // it.
    shared::PastaLocal = dir.path() + QLatin1Char('/');
    auto hook = test::RecordingMessageHook::install();
    rel::SemPrevia<TFormRelRazaoCliente> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório Razão Clientes (Contas a Receber)"));
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
    // a wrong document is refused when the field is left, the focus goes back to it
    f.edtCNPJCPF->setFocus();
    QTest::keyClicks(f.edtCNPJCPF, QStringLiteral("11222333000180"));
    QTest::keyClick(f.edtCNPJCPF, Qt::Key_Tab);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("CNPJ/CPF incorreto.")});
    EXPECT_TRUE(f.edtCNPJCPF->hasFocus());
    hook->clear();
    // Key clicks are inserted into the existing text, so the refused number has to be removed
    // first. The two numbers differ in the last check digit alone, 80 against 81.
    f.edtCNPJCPF->clear();
    QTest::keyClicks(f.edtCNPJCPF, QStringLiteral("11222333000181"));
    QTest::keyClick(f.edtCNPJCPF, Qt::Key_Tab);
    // Leaving the field with a valid number also formats it: 14 plain digits come back with dots,
    // slash and hyphen.
    EXPECT_EQ(f.edtCNPJCPF->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_TRUE(hook->texts().isEmpty());
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'\n').toStdString();
    EXPECT_EQ(f.Dados.movimentos->rowCount(), 5);
    EXPECT_EQ(f.SaldoAnterior(1), platform::Currency(-100));
    test::saveScreenshot(&f, QStringLiteral("financereports_razao_cliente"));
    // the CSV: the file in the export folder, its path told
    QTest::mouseClick(f.chbxCSV, Qt::LeftButton, {}, QPoint(8, f.chbxCSV->height() / 2));
    ASSERT_TRUE(f.chbxCSV->isChecked());
    f.btnVisualizar->click();
    // In the file name the slash of the document turns into a space, since it would otherwise
    // separate folders, and the dates use hyphens. The two spaces before the parenthesis belong to
    // the expected name.
    const QString esperado =
        dir.path() + QStringLiteral("/Exportacao/Relatório Razão Clientes  (11.222.333 0001-81) "
                                    "LOJA TESTE (01-03-2024 a 31-03-2024).CSV");
    EXPECT_EQ(f.ArquivoCsv.toStdString(), esperado.toStdString());
    QFile csv(esperado);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    QFile golden(QStringLiteral(TAVIL_FINANCE_GOLDEN "/razao_cliente_csv/arquivo.csv"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // Compared as raw bytes, so encoding, separators and line ends count as well as the values.
    // Neither file is opened in text mode, which keeps line ends untranslated.
    EXPECT_EQ(csv.readAll(), golden.readAll());
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Arquivo gerado em ") + esperado});
    // The setting is global while the temporary folder disappears at the end of this test, so a
    // later test must not inherit the path.
    shared::PastaLocal.clear();
    // a period without movement
    hook->clear();
    // Back to the preview path. The document is still filled in, so the empty result is for that
    // same customer in January 2023.
    f.chbxCSV->setChecked(false);
    f.dtpInicial->setDate(QDate(2023, 1, 1));
    f.dtpFinal->setDate(QDate(2023, 1, 31));
    f.btnVisualizar->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Não há dados para exibir.")});
}
