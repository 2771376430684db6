/*
 * Checks the reports that group receivables and payables by account of the chart. Two of the forms
 * work on rows handed over by a browse, imitated here by reading a view into a list and setting it
 * as a property before the form is shown. The third form takes a period and has one account list
 * for each side. In all of them the ticked accounts decide what prints, and a selection without
 * results gives a message in place of the preview.
 */
#include "backoffice/reports/accounts/ui/rel_contas_plano_forms.h"
#include "backoffice/reports/accounts/ui/rel_plano_contas_pagar_receber_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "accounts_fixtures.h"
#include "backoffice/reports/accounts/ui/install_accounts_reports.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "commercial_test_support.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/reports/report_base.h"
#include "shared/routines/ui/form_registry.h"
#include "store_month_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
using platform::Currency;
namespace rel = tavil::testes::relatorios;

namespace {

// Executes at once on the main connection, so the test database must already be in place.
void exec(const QString &sql)
{
    platform::db::Query q(*shared::ConexaoPrincipal, sql);
    q.execute();
}

// Receivable 50 (DOC50, 300,00, received 100,00 on account 901) with two complements 51 and 52 (received
// 10,00 and 15,00), on top of the chart fixture.
void prepara()
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaPlanoContasMes(*shared::ConexaoPrincipal);
    // Receivables go in before the settlements that point to them through ID_CTAREC. Rows 51 and
    // 52 repeat the document of row 50 and fill INV_REFERENCIA, which row 50 leaves out.
    for (
        const char *s :
        {"insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, ID_CLIENTE, "
         "ID_PORTADOR, TIP_CTAREC, HISTORICO) values (50, 'DOC50', '2024-03-01', '2024-03-30', 300, 1, 1, "
         "'N', "
         "'PARCELA')",
         "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, ID_CLIENTE, "
         "ID_PORTADOR, TIP_CTAREC, HISTORICO, INV_REFERENCIA) values (51, 'DOC50', '2024-03-02', "
         "'2024-03-30', "
         "10, 1, 1, 'N', 'JUROS', '123456789012345678')",
         "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, ID_CLIENTE, "
         "ID_PORTADOR, TIP_CTAREC, HISTORICO, INV_REFERENCIA) values (52, 'DOC50', '2024-03-03', "
         "'2024-03-30', "
         "15, 1, 1, 'N', 'MULTA', '123456789012345679')",
         "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, ID_CTAREC, TIP_RECBTO, "
         "ID_CTAPLA) "
         "values (50, '2024-03-10', '10:00', 100, 50, 'P', 901)",
         "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, ID_CTAREC, TIP_RECBTO, "
         "ID_CTAPLA) "
         "values (51, '2024-03-10', '10:00', 10, 51, 'N', 901)",
         "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, ID_CTAREC, TIP_RECBTO, "
         "ID_CTAPLA) "
         "values (52, '2024-03-10', '10:00', 15, 52, 'N', 901)"})
        exec(QLatin1String(s));
    InstalaRelatoriosContabeis();
}

// Returns one map per row, keyed by column name, which is the shape the forms expect in
// linhasBrowse. The view name is put into the text because SQL parameters can stand for values but
// not for identifiers.
QVariantList linhasDaView(const char *view)
{
    platform::db::Query q(*shared::ConexaoPrincipal,
                          QStringLiteral("select * from %1").arg(QLatin1String(view)));
    q.open();
    QVariantList linhas;
    // Runs until the end of the result, so an empty view gives an empty list.
    for (; !q.eof(); q.next()) {
        QVariantMap m;
        for (int c = 0; c < q.fieldCount(); ++c)
            m.insert(q.fieldNames().at(c), q.field(c).asVariant());
        linhas << m;
    }
    return linhas;
}

// Finds the first row whose text matches exactly, or -1. Callers assert on the result before using
// it as an index.
int itemDaConta(const QListWidget &l, const QString &descricao)
{
    for (int i = 0; i < l.count(); ++i)
        if (l.item(i)->text() == descricao)
            return i;
    return -1;
}

// Shared by the tests that untick all accounts. The carriage return inside it is part of the
// compared text.
const QString kSemDados = QStringLiteral("Não há dados para exibir.\rVerifique os dados e tente novamente.");

} // namespace

TEST(FormContasReceberPlano, DoisComplementosSomamEContaSemMovimento)
{
    prepara();
    EXPECT_TRUE(shared::FormularioInstalado(QStringLiteral("TformRelContasReceberPlanoContasFast")));
    EXPECT_TRUE(shared::FormularioInstalado(QStringLiteral("TformRelContasPagarPlanoContasFast")));
    auto hook = test::RecordingMessageHook::install();
    rel::SemPrevia<TformRelContasReceberPlanoContasFast> f(nullptr, shared::ConexaoPrincipal);
    // The rows and the filter text are set before the form is shown, in the way the form would
    // receive them from a browse.
    f.setProperty("linhasBrowse", linhasDaView("V_CONTAS_RECEBER"));
    f.setProperty("filtrosRelatorio", QStringLiteral("Filtros: Nenhum"));
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(),
              QString::fromUtf8("Relatório de Contas à Receber / Pagar por Plano de Contas"));
    QListWidget &lista = *f.Contas->chbOperacoes;
    EXPECT_EQ(lista.objectName(), QStringLiteral("clbOperacoes"));
    EXPECT_TRUE(f.btnInfo->isVisible());
    const int banco = itemDaConta(lista, QStringLiteral("BANCO TESTE"));
    const int sintetico = itemDaConta(lista, QStringLiteral("GRUPO SINTETICO"));
    ASSERT_GE(banco, 0);
    ASSERT_GE(sintetico, 0);
    // All accounts start ticked, so the single click on the master box that follows clears the
    // whole list.
    for (int i = 0; i < lista.count(); ++i)
        EXPECT_EQ(lista.item(i)->checkState(), Qt::Checked);
    // nothing ticked: the message, no report
    QTest::mouseClick(f.Contas->chbxMarcarDesmarcar, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_EQ(lista.item(banco)->checkState(), Qt::Unchecked);
    f.btnVisualizar->click();
    EXPECT_EQ(f.previas, 0);
    EXPECT_EQ(hook->texts(), QStringList{kSemDados});
    // Drops the expected message, so that anything printed by the next assertion comes from the
    // second run.
    hook->clear();
    // BANCO TESTE with its receivables and an account without rows: receivable 2 moves to GRUPO SINTETICO,
    // so tick an account that has none here: the synthetic one once its receivable is not listed
    lista.item(banco)->setCheckState(Qt::Checked);
    lista.item(sintetico)->setCheckState(Qt::Checked);
    // A copy of the rows without receivable 2, the only one on GRUPO SINTETICO. That account is
    // then ticked but has nothing to list.
    QVariantList semDois;
    for (const QVariant &l : f.property("linhasBrowse").toList())
        if (l.toMap().value(QStringLiteral("ID_CTAREC")).toInt() != 2)
            semDois << l;
    // Replacing the rows after the form is shown works because they are read when the view button
    // is clicked.
    f.setProperty("linhasBrowse", semDois);
    test::saveScreenshot(&f, QStringLiteral("accountsreports_contas_receber_plano"));
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'\n').toStdString();
    // Points into the form's result, so it holds only until the next run.
    const TContaPorPlano *doc50 = nullptr;
    for (const TContaPorPlano &c : f.Resultado.contas)
        if (c.linha.id == 50)
            doc50 = &c;
    ASSERT_TRUE(doc50);
    // 100 received on receivable 50 itself, plus 10 on complement 51 and 15 on complement 52.
    EXPECT_EQ(doc50->recebidoTotal, Currency::fromDouble(125)) << "both complements add";
    for (const TContaPorPlano &c : f.Resultado.contas)
        EXPECT_NE(c.linha.id, 51) << "a complement is not a record of its own";
    // Exactly one ticked account ended up without rows. BANCO TESTE must not be here, since it has
    // receivables.
    ASSERT_EQ(f.Resultado.semMovimento.size(), 1u);
    EXPECT_EQ(f.Resultado.semMovimento[0].descricao, QStringLiteral("GRUPO SINTETICO"));
    EXPECT_EQ(f.frxReportPrincipal->variable(QStringLiteral("Filtro")).toString(),
              QStringLiteral("Filtros: Nenhum"));
    // The complements leave the main list but still print, through a data set of their own that
    // holds rows 51 and 52.
    const auto *compl_ = f.frxReportPrincipal->dataSet(QStringLiteral("frxDBDSContasCompl"));
    ASSERT_TRUE(compl_);
    EXPECT_EQ(compl_->rowCount(), 2);
}

// The spreadsheet view writes the receivables' dates month first, the other views day first.
TEST(FormContasReceberPlano, DatasMesPrimeiroNaPlanilha)
{
    prepara();
    rel::SemPrevia<TformRelContasReceberPlanoContasFast> f(nullptr, shared::ConexaoPrincipal);
    f.setProperty("linhasBrowse", linhasDaView("V_CONTAS_RECEBER"));
    ASSERT_TRUE(test::showActive(&f));
    // The date fields of both the receivables and their complements, since each has its own text
    // objects.
    const QStringList datas{QStringLiteral("MMContasDT_EMISSAO"), QStringLiteral("MMContasDT_VENCTO"),
                            QStringLiteral("frxDBDSContasComplDT_EMISSAO"),
                            QStringLiteral("frxDBDSContasComplDT_VENCTO")};
    // The spreadsheet view comes first and the normal one second on the same form, so the format
    // has to be set back to day first and not just changed once.
    for (const auto &[visualizacao, formato] :
         {std::pair{shared::tvExcel, "mm/dd/yyyy"}, std::pair{shared::tvNormal, "dd/mm/yyyy"}}) {
        // The view constant doubles as the combo box index, so the entries must keep the same
        // order as the constants.
        f.cbTipoVisualizacao->setCurrentIndex(visualizacao);
        f.btnVisualizar->click();
        for (const QString &nome : datas) {
            const auto *t = f.frxReportPrincipal->findText(nome);
            ASSERT_TRUE(t) << nome.toStdString();
            EXPECT_EQ(t->displayFormat, QLatin1String(formato)) << nome.toStdString();
        }
    }
    EXPECT_EQ(f.previas, 2);
}

TEST(FormContasPagarPlano, TipoFNuncaListado)
{
    prepara();
    // Changed after the fixture is loaded and before the view is read, so the rows handed to the
    // form already carry the new type.
    exec(QStringLiteral("update TB_CONTA_PAGAR set TIP_CTAPAG = 'F' where ID_CTAPAG = 2"));
    auto hook = test::RecordingMessageHook::install();
    rel::SemPrevia<TformRelContasPagarPlanoContasFast> f(nullptr, shared::ConexaoPrincipal);
    f.setProperty("linhasBrowse", linhasDaView("V_CONTAS_PAGAR"));
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Relatório de Contas à Pagar por Plano de Contas"));
    ASSERT_GE(itemDaConta(*f.Contas->chbOperacoes, QStringLiteral("BANCO TESTE")), 0);
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'\n').toStdString();
    // Collecting the ids lets one comparison show both that payable 1 is listed and that nothing
    // else is.
    std::vector<int> ids;
    for (const TContaPorPlano &c : f.Resultado.contas)
        ids.push_back(c.linha.id);
    EXPECT_EQ(ids, std::vector<int>{1}) << "payable 2 is of type F";
    // Gives payable 2 its ordinary type again after the check.
    exec(QStringLiteral("update TB_CONTA_PAGAR set TIP_CTAPAG = 'N' where ID_CTAPAG = 2"));
}

TEST(FormPlanoContasPagarReceber, UmaListaDesmarcadaAindaImprimeAsDuasNao)
{
    prepara();
    auto hook = test::RecordingMessageHook::install();
    // No browse rows are set on this form; it loads its own data for the period chosen below.
    rel::SemPrevia<TformRelPlanoContas_Pagar_Receber> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de Plano de Contas X Contas a Pagar e Receber"));
    EXPECT_EQ(f.lblReceber->text(), QString::fromUtf8("Naturezas de Operação NF Venda"));
    EXPECT_EQ(f.Receber->chbOperacoes->objectName(), QStringLiteral("clbOperacoesReceber"));
    EXPECT_EQ(f.Pagar->chbOperacoes->objectName(), QStringLiteral("clbOperacoesPagar"));
    // Both sides list the same account, so each one has its own tick for it.
    ASSERT_GE(itemDaConta(*f.Receber->chbOperacoes, QStringLiteral("BANCO TESTE")), 0);
    ASSERT_GE(itemDaConta(*f.Pagar->chbOperacoes, QStringLiteral("BANCO TESTE")), 0);
    // The frame geometry includes the title bar, so the whole window has to fit a height of 768
    // pixels.
    EXPECT_LE(f.frameGeometry().height(), 768);
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
    test::saveScreenshot(&f, QStringLiteral("accountsreports_plano_contas_pagar_receber"));
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'\n').toStdString();
    EXPECT_FALSE(f.cdsContasRec.empty());
    // the receivables' list unticked: the payables still print
    QTest::mouseClick(f.Receber->chbxMarcarDesmarcar, Qt::LeftButton, {}, QPoint(8, 10));
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 2);
    // An unticked side is emptied while the other still has rows, and one filled side is enough
    // for the preview.
    EXPECT_TRUE(f.cdsContasRec.empty());
    EXPECT_FALSE(f.cdsContasPag.empty());
    QTest::mouseClick(f.Pagar->chbxMarcarDesmarcar, Qt::LeftButton, {}, QPoint(8, 10));
    f.btnVisualizar->click();
    // With both lists unticked the counter stays at 2. The single message also shows that the two
    // runs before this one raised none.
    EXPECT_EQ(f.previas, 2);
    EXPECT_EQ(hook->texts(), QStringList{kSemDados});
}
