#include "backoffice/reports/accounts/ui/rel_finance_summary_forms.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>

#include "accounts_fixtures.h"
#include "backoffice/reports/accounts/ui/install_accounts_reports.h"
#include "commercial_test_support.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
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
    rel::CarregaResumoPlanoMes(*shared::ConexaoPrincipal);
    InstalaRelatoriosContabeis();
}

const QString kSemDados = QStringLiteral("Não há dados para exibir.\rVerifique os dados e tente novamente.");

int linhaDaConta(const platform::report::TableReportData &d, const QString &tipo, const QString &conta)
{
    for (int i = 0; i < d.rowCount(); ++i)
        if (rel::valor(d, i, "TIPO") == tipo && rel::valor(d, i, "COD_CONTA") == conta)
            return i;
    return -1;
}

} // namespace

TEST(FormPlanoContasResumido, PeriodoInvalidoSemDadosEManuais)
{
    prepara();
    for (const char *c : {"TformRelPagamentosFast", "TformRelMovDiarioFast", "TformRelPlanodeContasFast"})
        EXPECT_TRUE(shared::FormularioInstalado(QLatin1String(c))) << c;
    auto hook = test::RecordingMessageHook::install();
    rel::SemPrevia<TformRelPlanodeContasFast> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de Plano de Contas - Resumido"));
    EXPECT_FALSE(f.chbxManuais->isChecked());
    f.dtpInicial->setDate(rel::kFimMes);
    f.dtpFinal->setDate(rel::kInicioMes);
    f.btnVisualizar->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "Período inválido.\rA data final deve ser maior ou igual a inicial.")});
    EXPECT_EQ(f.previas, 0);
    hook->clear();
    f.dtpInicial->setDate(QDate(2023, 1, 1));
    f.dtpFinal->setDate(QDate(2023, 1, 31));
    f.btnVisualizar->click();
    EXPECT_EQ(hook->texts(), QStringList{kSemDados});
    EXPECT_EQ(f.previas, 0);
    EXPECT_TRUE(f.isVisible());
    hook->clear();
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'\n').toStdString();
    const int receita =
        linhaDaConta(*f.QRYPlanodeContas, QStringLiteral("ENTRADAS"), QStringLiteral("3.09.01.01.91"));
    ASSERT_GE(receita, 0);
    EXPECT_EQ(rel::valor(*f.QRYPlanodeContas, receita, "VALOR"), QStringLiteral("330"));
    EXPECT_FALSE(f.frxReportPrincipal->variable(QStringLiteral("bManuais")).toBool());
    // only the entries typed by hand, ticked from the keyboard
    f.chbxManuais->setFocus();
    QTest::keyClick(f.chbxManuais, Qt::Key_Space);
    ASSERT_TRUE(f.chbxManuais->isChecked());
    test::saveScreenshot(&f, QStringLiteral("accountsreports_plano_contas_resumido"));
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 2);
    const int manual =
        linhaDaConta(*f.QRYPlanodeContas, QStringLiteral("ENTRADAS"), QStringLiteral("3.09.01.01.91"));
    ASSERT_GE(manual, 0);
    EXPECT_EQ(rel::valor(*f.QRYPlanodeContas, manual, "VALOR"), QStringLiteral("300"));
    EXPECT_EQ(rel::valor(*f.QRYPlanodeContas, manual, "TIPO_CONTA"), QStringLiteral("Receita"));
    EXPECT_TRUE(f.frxReportPrincipal->variable(QStringLiteral("bManuais")).toBool());
}

TEST(FormMovDiario, PeriodoSemMovimentoEMes)
{
    prepara();
    auto hook = test::RecordingMessageHook::install();
    rel::SemPrevia<TformRelMovDiarioFast> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Relatório de Movimento Diário"));
    f.dtpInicial->setDate(QDate(2023, 1, 1));
    f.dtpFinal->setDate(QDate(2023, 1, 31));
    f.btnVisualizar->click();
    EXPECT_EQ(hook->texts(), QStringList{kSemDados});
    EXPECT_EQ(f.previas, 0);
    f.dtpInicial->setDate(QDate(2024, 3, 11));
    f.dtpFinal->setDate(QDate(2024, 3, 11));
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 1);
    ASSERT_EQ(f.SQLMovDiario->rowCount(), 1);
    EXPECT_EQ(rel::valor(*f.SQLMovDiario, 0, "HISTORICO"), QStringLiteral("ESTORNO MANUAL"));
}

TEST(FormPagamentos, LinhasDoBrowseEDadosParaPagamento)
{
    prepara();
    auto hook = test::RecordingMessageHook::install();
    platform::db::Query q(*shared::ConexaoPrincipal, QStringLiteral("select * from V_CONTAS_PAGAR"));
    q.open();
    QVariantList linhas;
    for (; !q.eof(); q.next()) {
        QVariantMap m;
        for (int c = 0; c < q.fieldCount(); ++c)
            m.insert(q.fieldNames().at(c), q.field(c).asVariant());
        linhas << m;
    }
    rel::SemPrevia<TformRelPagamentosFast> f(nullptr, shared::ConexaoPrincipal);
    f.setProperty("linhasBrowse", linhas);
    f.setProperty("filtrosRelatorio", QStringLiteral("Filtros: Todos"));
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de Pagamentos"));
    EXPECT_TRUE(f.btnInfo->isVisible());
    EXPECT_FALSE(f.chbxInfoFor->isChecked());
    EXPECT_EQ(f.chbxInfoFor->text(), QStringLiteral("Exibir dados para pagamento"));
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'\n').toStdString();
    QStringList documentos;
    for (int i = 0; i < f.cdsContasPagar->rowCount(); ++i)
        documentos << rel::valor(*f.cdsContasPagar, i, "DOCUMENTO");
    EXPECT_EQ(documentos, (QStringList{QStringLiteral("ALFA31"), QStringLiteral("ALFA30"),
                                       QStringLiteral("PAG3"), QString(), QStringLiteral("PAG4")}));
    EXPECT_FALSE(f.frxReportPrincipal->variable(QStringLiteral("bInfoFor")).toBool());
    EXPECT_EQ(f.frxReportPrincipal->variable(QStringLiteral("Filtro")).toString(),
              QStringLiteral("Filtros: Todos"));
    QTest::mouseClick(f.chbxInfoFor, Qt::LeftButton, {}, QPoint(8, 10));
    ASSERT_TRUE(f.chbxInfoFor->isChecked());
    test::saveScreenshot(&f, QStringLiteral("accountsreports_pagamentos"));
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 2);
    EXPECT_TRUE(f.frxReportPrincipal->variable(QStringLiteral("bInfoFor")).toBool());
    // every payable paid: the report prints with no row and no message
    hook->clear();
    f.setProperty("linhasBrowse", QVariantList{});
    f.btnVisualizar->click();
    EXPECT_EQ(f.previas, 3);
    EXPECT_EQ(f.cdsContasPagar->rowCount(), 0);
    EXPECT_TRUE(hook->texts().isEmpty());
}
