/*
 * Tests two receivables windows through their widgets. The grouped report gets its account ids,
 * filter text and browse SQL as Qt properties before it is shown, then goes through a preview, a
 * refused period and a CSV export on the same instance, so dates and the preview count carry over
 * from step to step. The settled accounts report needs just a period and is checked by the rows of
 * its query.
 */
#include "backoffice/reports/finance/ui/rel_receber_agrupado_forms.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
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

namespace {

// Runs one statement without parameters on the main connection. The text is read as Latin-1, so
// keep the SQL literals in ASCII: an accent stored as UTF-8 would arrive as two characters.
void exec(const char *sql)
{
    platform::db::Query q(*shared::ConexaoPrincipal, QLatin1String(sql));
    q.execute();
}

} // namespace

TEST(FormReceberAgrupado, PeriodoAvisoECsvPelaJanela)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaContasMes(*shared::ConexaoPrincipal);
    // These five accounts are the ones handed to the form as identificadores below. With their
    // issue date on 1 March they all fall inside the period, which gives the five rows expected
    // later, so the two lists must stay the same.
    exec("update TB_CONTA_RECEBER set DT_EMISSAO = '2024-03-01' where ID_CTAREC in (1, 2, 3, 5, 11)");
    // The slash in the store name exercises the file name clean-up: LOJA/TESTE has to appear as
    // LOJA TESTE in the CSV path.
    exec("update or insert into TB_EMITENTE (ID_EMITENTE, NOME_FANTA) values (1, 'LOJA/TESTE') matching "
         "(ID_EMITENTE)");
    InstalaRelatoriosFinanceiros();
    EXPECT_TRUE(shared::FormularioInstalado(QStringLiteral("TfrmRelContasReceberAgrupadoCliente")));
    QTemporaryDir dir;
    shared::PastaLocal = dir.path() + QLatin1Char('/');
    auto hook = test::RecordingMessageHook::install();
    rel::SemPrevia<TfrmRelContasReceberAgrupadoCliente> f(nullptr, shared::ConexaoPrincipal);
    f.setProperty("identificadores", QVariantList{1, 2, 3, 5, 11});
    f.setProperty("filtrosRelatorio", QStringLiteral("Filtros: Vencimento de 01/03/2024"));
    // The condition on DT_VENCTO is what the form has to notice when the period box is ticked; the
    // warning further down depends on it.
    f.setProperty("sSQLBrowse",
                  QStringLiteral("with tb_temp as (select * from V_CONTAS_RECEBER) select * from "
                                 "tb_temp where DT_VENCTO >= :D1 order by NOME"));
    ASSERT_TRUE(test::showActive(&f));
    // The period panel stays hidden until its box is ticked, yet its dates already hold defaults,
    // from the first of the month to today. Just the day of the month is compared here.
    EXPECT_FALSE(f.pnlPeriodo->isVisible());
    EXPECT_EQ(f.dtpFinal->date().day(), QDate::currentDate().day());
    EXPECT_EQ(f.dtpInicial->date().day(), 1);
    // the browse's date filter is warned about, the run goes on
    QTest::mouseClick(f.chbxPeriodo, Qt::LeftButton, {}, QPoint(8, f.chbxPeriodo->height() / 2));
    ASSERT_TRUE(f.chbxPeriodo->isChecked());
    EXPECT_TRUE(f.pnlPeriodo->isVisible());
    EXPECT_TRUE(f.lblInfoPeriodo->isVisible());
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("O filtro no browse contém filtro por data, não recomendado "
                                         "gerar o relatório definindo período.")});
    hook->clear();
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'\n').toStdString();
    EXPECT_EQ(f.Consulta->rowCount(), 5);
    // The filter text received from the browse is kept, and the period is appended to it with " E
    // ".
    EXPECT_EQ(
        f.frxReportPrincipal->variable(QStringLiteral("Filtro")).toString(),
        QStringLiteral("Filtros: Vencimento de 01/03/2024 E Data de emissão/recebimento de 01/03/2024 até "
                       "31/03/2024"));
    test::saveScreenshot(&f, QStringLiteral("financereports_receber_agrupado"));
    // a final date before the initial one
    f.dtpFinal->setDate(QDate(2024, 2, 1));
    // The preview counter is cumulative, so a refusal shows as a counter still at 1 together with
    // one message.
    f.btnVisualizar->click();
    EXPECT_EQ(f.previas, 1);
    EXPECT_EQ(hook->texts().size(), 1);
    hook->clear();
    // Puts the valid end date back; with 1 February left in place the CSV run would be refused
    // too.
    f.dtpFinal->setDate(rel::kFimMes);
    // the CSV goes to the export folder and its path is told
    QTest::mouseClick(f.chbxCSV, Qt::LeftButton, {}, QPoint(8, f.chbxCSV->height() / 2));
    ASSERT_TRUE(f.chbxCSV->isChecked());
    f.btnVisualizar->click();
    const QString esperado =
        dir.path() + QStringLiteral("/Exportacao/Relatório Contas Receber Agrupado Clientes - "
                                    "LOJA TESTE (01-03-2024 a 31-03-2024).CSV"); // "/" left out
    EXPECT_EQ(f.ArquivoCsv.toStdString(), esperado.toStdString());
    EXPECT_TRUE(QFile::exists(esperado));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Arquivo gerado em ") + esperado});
    // Global state, reset because the temporary folder is removed when the test ends.
    shared::PastaLocal.clear();
}

TEST(FormContasBaixadas, PeloPeriodo)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaContasMes(*shared::ConexaoPrincipal);
    // A settlement of 25 on account 9, dated 21 March and therefore inside the period. The report
    // is expected to list that account alone.
    exec(
        "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, ID_CTAREC, TIP_RECBTO) values "
        "(20, '2024-03-21', '10:00', 25, 9, 'B')");
    InstalaRelatoriosFinanceiros();
    rel::SemPrevia<TFormRelContasBaixadas> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de Contas Baixadas"));
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 1);
    // The two columns are joined with a bar, so one line of text stands for the whole result and
    // an extra row would also fail the check.
    EXPECT_EQ(rel::Linhas(*f.Consulta, {"TIPO", "DOCUMENTO"}), "Receber|DOC9");
}
