#include "backoffice/reports/accounts/ui/rel_listagens_forms.h"
#include "backoffice/reports/accounts/ui/rel_tot_desconto_func_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "accounts_fixtures.h"
#include "backoffice/reports/accounts/ui/install_accounts_reports.h"
#include "commercial_test_support.h"
#include "forms_test_support.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"
#include "store_month_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

void prepara()
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaListagensMes(*shared::ConexaoPrincipal);
    InstalaRelatoriosContabeis();
}

QStringList nomes(const platform::report::TableReportData &d)
{
    QStringList l;
    for (int i = 0; i < d.rowCount(); ++i)
        l << rel::valor(d, i, "NOME");
    return l;
}

const QString kSemDados = QStringLiteral("Não há dados para exibir.\rVerifique os dados e tente novamente.");

} // namespace

TEST(FormTotDescontoFunc, UmFuncionarioCaixasExclusivasEFechaAposPrevia)
{
    prepara();
    for (const char *c : {"TformRelTotDescontoFuncFast", "TFormRelAniversariantesFast",
                          "TformRelAlteracaoPrecos", "TformRelRecebimentosParciaisFast"})
        EXPECT_TRUE(shared::FormularioInstalado(QLatin1String(c))) << c;
    auto hook = test::RecordingMessageHook::install();
    rel::SemPrevia<TformRelTotDescontoFuncFast> f(nullptr, shared::ConexaoPrincipal);
    f.setProperty("iIDFunc", 2);
    f.setProperty("sNomeFunc", QStringLiteral("BRUNO CAIXA"));
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de Salário/Descontos"));
    EXPECT_EQ(f.LabelDataInicial->text(), QStringLiteral("Período de:"));
    EXPECT_TRUE(f.chbxFuncionario->isVisible());
    EXPECT_EQ(f.chbxFuncionario->text(), QStringLiteral("BRUNO CAIXA"));
    EXPECT_TRUE(f.chbxFuncionario->isChecked());
    EXPECT_FALSE(f.chbxTodosFuncionarios->isChecked());
    // the two boxes exclude each other, from the keyboard
    f.chbxTodosFuncionarios->setFocus();
    QTest::keyClick(f.chbxTodosFuncionarios, Qt::Key_Space);
    EXPECT_TRUE(f.chbxTodosFuncionarios->isChecked());
    EXPECT_FALSE(f.chbxFuncionario->isChecked());
    QTest::keyClick(f.chbxTodosFuncionarios, Qt::Key_Space);
    EXPECT_TRUE(f.chbxFuncionario->isChecked());
    // the initial date proposes the final one
    f.dtpInicial->setDate(QDate(2024, 2, 1));
    EXPECT_EQ(f.dtpFinal->date(), QDate(2024, 2, 29));
    f.dtpInicial->setDate(QDate(2024, 1, 15));
    EXPECT_EQ(f.dtpFinal->date(), QDate(2024, 2, 15));
    // a reversed period: the message, the focus on the final date, the form stays
    f.dtpInicial->setDate(rel::kFimMes);
    f.dtpFinal->setDate(rel::kInicioMes);
    f.btnVisualizar->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "Período inválido.\rA data final deve ser maior ou igual a inicial.")});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.dtpFinal);
    // only "E" entries in March
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
    test::saveScreenshot(&f, QStringLiteral("accountsreports_tot_desconto_func"));
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'\n').toStdString();
    ASSERT_EQ(f.cdsFunc->rowCount(), 1);
    EXPECT_EQ(rel::valor(*f.cdsFunc, 0, "HISTORICO"), QStringLiteral("Nenhum desconto no período"));
    EXPECT_EQ(f.frxReportPrincipal->variable(QStringLiteral("MesAno")).toString(),
              QStringLiteral("De 01/03/2024 até 31/03/2024"));
    EXPECT_FALSE(f.isVisible()) << "the form closes after its preview";
}

TEST(FormTotDescontoFunc, SemLinhaTodosOsFuncionariosEInativoSemDados)
{
    prepara();
    auto hook = test::RecordingMessageHook::install();
    {
        rel::SemPrevia<TformRelTotDescontoFuncFast> f(nullptr, shared::ConexaoPrincipal);
        ASSERT_TRUE(test::showActive(&f));
        EXPECT_FALSE(f.chbxFuncionario->isVisible());
        EXPECT_TRUE(f.chbxTodosFuncionarios->isChecked());
        EXPECT_FALSE(f.chbxTodosFuncionarios->isEnabled());
        EXPECT_EQ(f.chbxTodosFuncionarios->y(), f.chbxFuncionario->y()) << "moved up into the freed place";
        f.dtpInicial->setDate(rel::kInicioMes);
        f.dtpFinal->setDate(rel::kFimMes);
        f.btnVisualizar->click();
        ASSERT_EQ(f.previas, 1);
        EXPECT_EQ(nomes(*f.cdsFunc),
                  (QStringList{QStringLiteral("ANA VENDEDORA"), QStringLiteral("ANA VENDEDORA"),
                               QStringLiteral("BRUNO CAIXA")}));
    }
    rel::SemPrevia<TformRelTotDescontoFuncFast> inativo(nullptr, shared::ConexaoPrincipal);
    inativo.setProperty("iIDFunc", 3);
    inativo.setProperty("sNomeFunc", QStringLiteral("CARLA INATIVA"));
    ASSERT_TRUE(test::showActive(&inativo));
    inativo.dtpInicial->setDate(rel::kInicioMes);
    inativo.dtpFinal->setDate(rel::kFimMes);
    inativo.btnVisualizar->click();
    EXPECT_EQ(inativo.previas, 0);
    EXPECT_EQ(hook->texts(), QStringList{kSemDados});
    EXPECT_TRUE(inativo.isVisible());
}

TEST(FormAniversariantes, ViradaDoAnoEAniversariantesDoDia)
{
    prepara();
    auto hook = test::RecordingMessageHook::install();
    rel::SemPrevia<TFormRelAniversariantesFast> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Aniversariantes"));
    EXPECT_EQ(f.cbTipoVisualizacao->currentIndex(), 0);
    f.dtpInicial->setDate(QDate(2024, 12, 20));
    f.dtpFinal->setDate(QDate(2025, 1, 10));
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'\n').toStdString();
    EXPECT_EQ(nomes(*f.SQLCliente), (QStringList{QStringLiteral("NATAL"), QStringLiteral("JANEIRO CINCO")}));
    // the day's birthdays: both dates today and the period disabled; nobody born today here
    QTest::mouseClick(f.CheckBoxAniverSariantesDia, Qt::LeftButton, {}, QPoint(8, 10));
    ASSERT_TRUE(f.CheckBoxAniverSariantesDia->isChecked());
    EXPECT_EQ(f.dtpInicial->date(), QDate::currentDate());
    EXPECT_EQ(f.dtpFinal->date(), QDate::currentDate());
    EXPECT_FALSE(f.dtpInicial->isEnabled());
    EXPECT_FALSE(f.LabelDataFinal->isEnabled());
    test::saveScreenshot(&f, QStringLiteral("accountsreports_aniversariantes"));
    const bool alguem = QDate::currentDate().month() == 3 && QDate::currentDate().day() == 10;
    f.btnVisualizar->click();
    if (!alguem) {
        EXPECT_EQ(f.previas, 1);
        EXPECT_EQ(hook->texts(), QStringList{kSemDados});
    }
    QTest::mouseClick(f.CheckBoxAniverSariantesDia, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_TRUE(f.dtpInicial->isEnabled());
}

TEST(FormAlteracaoPrecos, PeriodoENenhumaAlteracao)
{
    prepara();
    auto hook = test::RecordingMessageHook::install();
    rel::SemPrevia<TformRelAlteracaoPrecos> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de alteração de preços"));
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'\n').toStdString();
    EXPECT_EQ(f.qryDados->rowCount(), 3);
    EXPECT_FALSE(f.frxReportPrincipal->variable(QStringLiteral("bMultiempresa")).toBool());
    f.dtpInicial->setDate(QDate(2023, 1, 1));
    f.dtpFinal->setDate(QDate(2023, 1, 31));
    f.btnVisualizar->click();
    EXPECT_EQ(f.previas, 1);
    EXPECT_EQ(hook->texts(), QStringList{kSemDados});
}

TEST(FormRecebimentosParciais, MesCorrenteEPeriodoVazioSemMensagem)
{
    prepara();
    auto hook = test::RecordingMessageHook::install();
    rel::SemPrevia<TformRelRecebimentosParciaisFast> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Recebimentos Parciais"));
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(f.dtpInicial->date(), QDate(hoje.year(), hoje.month(), 1));
    EXPECT_EQ(f.dtpFinal->date(), QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 1);
    EXPECT_EQ(f.qryDados->rowCount(), 2);
    f.dtpInicial->setDate(QDate(2023, 1, 1));
    f.dtpFinal->setDate(QDate(2023, 1, 31));
    f.btnVisualizar->click();
    EXPECT_EQ(f.previas, 2) << "no empty-result message";
    EXPECT_TRUE(hook->texts().isEmpty());
}
