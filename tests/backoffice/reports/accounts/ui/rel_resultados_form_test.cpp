/*
 * Exercises the results report window and its account selection dialog through real key presses
 * and clicks, with the chart of accounts loaded in the test database. The window's options travel
 * through an ini file: a preview writes it, and a later window pointed at the same path restores
 * from it, so each test uses a path in its own temporary folder. The dialog keeps its choices in
 * the database instead, in a column of the accounts table. Other tests cover which boxes enable,
 * clear or exclude each other, the dates the window proposes, the yearly figures with and without
 * payments, and the help button.
 */
#include "backoffice/reports/accounts/ui/rel_resultados_form.h"
#include "backoffice/reports/accounts/ui/selecionar_contas_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "accounts_fixtures.h"
#include "backoffice/reports/accounts/ui/install_accounts_reports.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "commercial_test_support.h"
#include "forms_test_support.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"
#include "store_month_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

// Common start of the tests in this file. The test database has to become the main connection
// before the fixture, which writes through that connection, can load the chart of accounts.
void prepara()
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaPlanoContasMes(*shared::ConexaoPrincipal);
    InstalaRelatoriosContabeis();
}

// Asks the database server for the current year, because the window's first dates are expected to
// follow the server's calendar and not this machine's. RDB$DATABASE is Firebird's system table
// with a single row, so the select returns one date.
int anoServidor()
{
    platform::db::Query q(*shared::ConexaoPrincipal, QStringLiteral("select current_date from RDB$DATABASE"));
    q.open();
    return q.field(0).asDate().year();
}

} // namespace

TEST(FormResultados, PrimeiroUsoNenhumaOpcaoEOpcoesLembradas)
{
    prepara();
    EXPECT_TRUE(shared::FormularioInstalado(QStringLiteral("TformRelResultados")));
    QTemporaryDir pasta;
    // The temporary folder starts empty, so the Exportacao subfolder does not exist yet. Finding
    // the file after a preview therefore also shows that the folder was created.
    const QString ini = pasta.filePath(QStringLiteral("Exportacao/Rel_Resultados.ini"));
    auto hook = test::RecordingMessageHook::install();
    {
        rel::SemPrevia<TformRelResultados> f(nullptr, shared::ConexaoPrincipal);
        // The path is set after construction and before the window is shown. The second window
        // below does the same and still finds the saved options, so they are read no earlier than
        // this point.
        f.sArquivoIni = ini;
        ASSERT_TRUE(test::showActive(&f));
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de Resultados"));
        // The frame, title bar included, must fit a screen 768 pixels high.
        EXPECT_LE(f.frameGeometry().height(), 768);
        // first use: every option unticked, the server's year, every nature ticked
        for (QCheckBox *c :
             {f.chbxPlanoContas, f.chbxVendas, f.chbxAgruparVendas, f.chbTotGrupo, f.chbxSemCabecalho})
            EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
        EXPECT_EQ(f.dtpInicial->date(), QDate(anoServidor(), 1, 1));
        EXPECT_EQ(f.dtpFinal->date(), QDate(anoServidor(), 12, 31));
        QListWidget &naturezas = *f.Operacoes->chbOperacoes;
        ASSERT_GT(naturezas.count(), 0);
        for (int i = 0; i < naturezas.count(); ++i)
            EXPECT_EQ(naturezas.item(i)->checkState(), Qt::Checked);
        EXPECT_FALSE(naturezas.isEnabled());
        EXPECT_FALSE(f.chbxAtivo->isEnabled());
        EXPECT_TRUE(f.chbxEstoques->isEnabled());
        EXPECT_TRUE(f.chbxContasReceber->isEnabled());
        EXPECT_TRUE(f.chbxResumido->isEnabled());
        EXPECT_FALSE(f.chbxPagamento->isEnabled());
        EXPECT_FALSE(f.chbxMovDiario->isEnabled());
        // no section chosen: the message, nothing stored
        f.btnVisualizar->click();
        EXPECT_EQ(hook->texts(),
                  QStringList{QString::fromUtf8("Nenhuma opção foi selecionada para gerar o relatório.")});
        EXPECT_EQ(f.previas, 0);
        EXPECT_FALSE(QFile::exists(ini));
        // Drops the expected message, so that a failure further down prints only what came after
        // it.
        hook->clear();
        // the chart ticked enables its groups; the initial date moves the final one to its year's end
        f.chbxPlanoContas->setFocus();
        QTest::keyClick(f.chbxPlanoContas, Qt::Key_Space);
        EXPECT_TRUE(f.chbxAtivo->isEnabled());
        EXPECT_TRUE(f.sbSelecionarContas->isEnabled());
        // The final date is never set by hand: it leaves the server's year and follows to 31
        // December 2024.
        f.dtpInicial->setDate(QDate(2024, 1, 1));
        EXPECT_EQ(f.dtpFinal->date(), QDate(2024, 12, 31));
        QTest::mouseClick(f.chbxVendas, Qt::LeftButton, {}, QPoint(8, 10));
        EXPECT_TRUE(naturezas.isEnabled());
        QTest::mouseClick(f.chbTotGrupo, Qt::LeftButton, {}, QPoint(8, 10));
        // Everything is ticked on first use, so one nature must be unticked for the restored list
        // to differ from the defaults.
        naturezas.item(0)->setCheckState(Qt::Unchecked);
        test::saveScreenshot(&f, QStringLiteral("accountsreports_resultados"));
        f.btnVisualizar->click();
        ASSERT_EQ(f.previas, 1) << hook->texts().join(u'\n').toStdString();
        EXPECT_TRUE(QFile::exists(ini));
        EXPECT_TRUE(f.frxReportPrincipal->variable(QStringLiteral("bVendas")).toBool());
        EXPECT_TRUE(f.frxReportPrincipal->variable(QStringLiteral("bGrupos")).toBool());
    }
    // The first window is already destroyed here, so the state checked below can only come from
    // the ini file.
    rel::SemPrevia<TformRelResultados> outra(nullptr, shared::ConexaoPrincipal);
    outra.sArquivoIni = ini;
    ASSERT_TRUE(test::showActive(&outra));
    EXPECT_TRUE(outra.chbxVendas->isChecked());
    EXPECT_TRUE(outra.chbTotGrupo->isChecked());
    EXPECT_TRUE(outra.chbxPlanoContas->isChecked());
    EXPECT_EQ(outra.dtpInicial->date(), QDate(2024, 1, 1));
    EXPECT_EQ(outra.Operacoes->chbOperacoes->item(0)->checkState(), Qt::Unchecked);
    // The next nature still ticked shows that the list is restored item by item.
    EXPECT_EQ(outra.Operacoes->chbOperacoes->item(1)->checkState(), Qt::Checked);
}

// Unticks two accounts by keyboard, confirms, and checks that exactly those two are stored as 'N'.
// A second dialog then has to read that state back and be able to undo it.
TEST(FormSelecionarContas, DuasDesmarcadasPeloTecladoFicamN)
{
    prepara();
    TOpcoesResultados grupos;
    grupos.receita = true;
    TFormSelecionarContas d(*shared::ConexaoPrincipal, grupos);
    ASSERT_TRUE(test::showActive(&d));
    ASSERT_GE(d.dbgContas->rowCount(), 2);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecionar contas"));
    test::saveScreenshot(&d, QStringLiteral("accountsreports_selecionar_contas"));
    // space on the first two rows unticks them
    d.dbgContas->setFocus();
    // The current cell is in column 1 while the tick is in column 0, so Space has to act on the
    // row and not just on the cell that has the focus.
    d.dbgContas->setCurrentCell(0, 1);
    QTest::keyClick(d.dbgContas, Qt::Key_Space);
    d.dbgContas->setCurrentCell(1, 1);
    QTest::keyClick(d.dbgContas, Qt::Key_Space);
    EXPECT_EQ(d.dbgContas->item(0, 0)->checkState(), Qt::Unchecked);
    // Entry i of Contas is taken as the account shown in row i, which is how the two unticked rows
    // become ids.
    const QList<int> esperadas{d.Contas[0].id, d.Contas[1].id};
    d.btnOK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    platform::db::Query q(
        *shared::ConexaoPrincipal,
        QStringLiteral("select ID_CTAPLA from TB_PLANO_CONTAS where REL_RESULTADOS = 'N' order by 1"));
    QList<int> fora;
    for (q.open(); !q.eof(); q.next())
        fora << q.field(0).asInteger();
    // The query orders by id and the dialog may list accounts in another order, so the expected
    // ids are sorted before the comparison.
    QList<int> ordenadas = esperadas;
    std::sort(ordenadas.begin(), ordenadas.end());
    EXPECT_EQ(fora, ordenadas);
    // opened again: those two unticked; "Marcar/Desmarcar Todos" and OK lists every account again
    TFormSelecionarContas de_novo(*shared::ConexaoPrincipal, grupos);
    EXPECT_EQ(de_novo.dbgContas->item(0, 0)->checkState(), Qt::Unchecked);
    // Two clicks run the box once in each direction, and the second must leave the rows ticked.
    de_novo.chbxMarcarDesmarcar->click();
    de_novo.chbxMarcarDesmarcar->click();
    EXPECT_EQ(de_novo.dbgContas->item(0, 0)->checkState(), Qt::Checked);
    de_novo.btnOK->click();
    q.close();
    // Reopening runs the same select again. An empty result means that no account is left marked
    // 'N'.
    q.open();
    EXPECT_TRUE(q.eof());
}

// "Considerar pagto/receb" through the window: "Receita" opens it, ticking it takes "Ativo" and "Passivo" out
// and ticks "Considerar Mov. diário"; the statement then lists what was received and paid (hand sums of
// CarregaPagamentosResultados); the option is remembered, the daily book is not.
TEST(FormResultados, ConsiderarPagamentoEMovimentoDiarioPelaJanela)
{
    prepara();
    rel::CarregaPagamentosResultados(*shared::ConexaoPrincipal);
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("Exportacao/Rel_Resultados.ini"));
    auto hook = test::RecordingMessageHook::install();
    // Returns the yearly amount of the first printed line with this description, as text. A line
    // that is absent gives "(sem linha)", which cannot be confused with a line whose amount is
    // zero.
    const auto anual = [](const TformRelResultados &f, const char *descricao) {
        for (const TLinhaImpressaResultado &l : f.Linhas)
            if (l.descricao == QLatin1String(descricao))
                return QString::number(l.anual.toDouble());
        return QStringLiteral("(sem linha)");
    };
    const auto clica = [](QCheckBox *c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, 10)); };
    {
        rel::SemPrevia<TformRelResultados> f(nullptr, shared::ConexaoPrincipal);
        f.sArquivoIni = ini;
        ASSERT_TRUE(test::showActive(&f));
        f.dtpInicial->setDate(QDate(2024, 1, 1));
        // The chart comes first because its groups, "Ativo" among them, stay disabled until it is
        // ticked.
        clica(f.chbxPlanoContas);
        clica(f.chbxAtivo);
        // "Ativo" alone does not open the payment mode; ticking the expense box next does.
        EXPECT_FALSE(f.chbxPagamento->isEnabled()) << "no revenue or expense ticked";
        clica(f.chbxDespesa);
        ASSERT_TRUE(f.chbxPagamento->isEnabled());
        f.chbxPagamento->setFocus();
        QTest::keyClick(f.chbxPagamento, Qt::Key_Space);
        ASSERT_TRUE(f.chbxPagamento->isChecked());
        EXPECT_FALSE(f.chbxAtivo->isChecked());
        EXPECT_FALSE(f.chbxAtivo->isEnabled());
        EXPECT_FALSE(f.chbxPassivo->isEnabled());
        EXPECT_TRUE(f.chbxMovDiario->isEnabled());
        EXPECT_TRUE(f.chbxMovDiario->isChecked());
        // Revenue is ticked as well, so that both the received and the paid line can be printed.
        clica(f.chbxReceita);
        clica(f.chbxCtaPagar);
        test::saveScreenshot(&f, QStringLiteral("accountsreports_resultados_pagamento"));
        f.btnVisualizar->click();
        ASSERT_EQ(f.previas, 1) << hook->texts().join(u'\n').toStdString();
        EXPECT_EQ(anual(f, "RECEITA RECEBIDA"), QStringLiteral("325"));
        EXPECT_EQ(anual(f, "DESPESA PAGA"), QStringLiteral("560"));
        // "Ativo" was ticked earlier, but the payment mode cleared it, so its line must be missing
        // from the statement.
        EXPECT_EQ(anual(f, "ATIVO DO ANO"), QStringLiteral("(sem linha)"));
        // without the daily book: only the receipts and payments of the bookings that opened them
        clica(f.chbxMovDiario);
        f.btnVisualizar->click();
        ASSERT_EQ(f.previas, 2);
        // The daily book accounts for the difference from the first preview: 325 - 300 = 25
        // received and 560 - 500 = 60 paid.
        EXPECT_EQ(anual(f, "RECEITA RECEBIDA"), QStringLiteral("300"));
        EXPECT_EQ(anual(f, "DESPESA PAGA"), QStringLiteral("500"));
    }
    {
        // remembered: the payment mode (the daily book ticks with it)
        rel::SemPrevia<TformRelResultados> f(nullptr, shared::ConexaoPrincipal);
        f.sArquivoIni = ini;
        ASSERT_TRUE(test::showActive(&f));
        EXPECT_TRUE(f.chbxPagamento->isChecked());
        // The last preview ran with the daily book unticked, yet it opens ticked: the box follows
        // the payment mode and not its own last state.
        EXPECT_TRUE(f.chbxMovDiario->isChecked());
        EXPECT_FALSE(f.chbxAtivo->isEnabled());
        // the other sections ticked come back as well
        EXPECT_TRUE(f.chbxCtaPagar->isChecked());
        EXPECT_FALSE(f.chbxEstoques->isChecked());
        // neither revenue nor expense: the mode goes, "Ativo" comes back
        clica(f.chbxReceita);
        // Expense is still ticked, and one of the two is enough to keep the mode available. It
        // goes when the second one is cleared.
        EXPECT_TRUE(f.chbxPagamento->isEnabled());
        clica(f.chbxDespesa);
        EXPECT_FALSE(f.chbxPagamento->isChecked());
        EXPECT_FALSE(f.chbxPagamento->isEnabled());
        EXPECT_FALSE(f.chbxMovDiario->isEnabled());
        EXPECT_TRUE(f.chbxAtivo->isEnabled());
        clica(f.chbxAtivo);
        f.btnVisualizar->click();
        // This window counts its own previews, so the number starts again at 1.
        ASSERT_EQ(f.previas, 1);
        EXPECT_EQ(anual(f, "ATIVO DO ANO"), QStringLiteral("1000"));
    }
}

// The boxes' rules: "Agrupar com as receitas" and "Gerar relatório resumido" exclude each other; "Contas a
// receber" and "Contas a Pagar" propose their overdue dates (two years before the initial date, up to the
// final one) and enable them while ticked.
TEST(FormResultados, AgruparEResumidoSeExcluemEVencidasPropostas)
{
    prepara();
    QTemporaryDir pasta;
    rel::SemPrevia<TformRelResultados> f(nullptr, shared::ConexaoPrincipal);
    f.sArquivoIni = pasta.filePath(QStringLiteral("Exportacao/Rel_Resultados.ini"));
    ASSERT_TRUE(test::showActive(&f));
    const auto clica = [](QCheckBox *c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, 10)); };
    // The exclusion is tried from both sides: the summary is ticked, then unticked to free the
    // grouping, and then the grouping is ticked to lock the summary.
    clica(f.chbxResumido);
    EXPECT_FALSE(f.chbxAgruparVendas->isEnabled());
    clica(f.chbxResumido);
    EXPECT_TRUE(f.chbxAgruparVendas->isEnabled());
    clica(f.chbxAgruparVendas);
    EXPECT_FALSE(f.chbxResumido->isEnabled());
    EXPECT_FALSE(f.chbxResumido->isChecked());

    // The initial date must be set before the boxes are ticked, because the proposals derive from
    // it: 1 January 2024 less two years gives 1 January 2022, and the final date has already moved
    // to 31 December 2024.
    f.dtpInicial->setDate(QDate(2024, 1, 1));
    EXPECT_FALSE(f.dtpDataVencRecIni->isEnabled());
    f.chbxContasReceber->setFocus();
    QTest::keyClick(f.chbxContasReceber, Qt::Key_Space);
    EXPECT_TRUE(f.dtpDataVencRecIni->isEnabled());
    EXPECT_EQ(f.dtpDataVencRecIni->date(), QDate(2022, 1, 1));
    EXPECT_EQ(f.dtpDataVencRecFim->date(), QDate(2024, 12, 31));
    // Payables have their own pair of dates, which ticking receivables must leave disabled.
    EXPECT_FALSE(f.dtpDataVencPagIni->isEnabled());
    clica(f.chbxCtaPagar);
    EXPECT_TRUE(f.dtpDataVencPagFim->isEnabled());
    EXPECT_EQ(f.dtpDataVencPagIni->date(), QDate(2022, 1, 1));
    QTest::keyClick(f.chbxContasReceber, Qt::Key_Space);
    EXPECT_FALSE(f.dtpDataVencRecIni->isEnabled());
}

// Runs the window twice with different settings in tavil.ini. With an empty address the help
// button stays visible but disabled, with a tooltip saying so; with an address, one click opens
// exactly that target.
TEST(FormResultados, BotaoDeAjudaAbreOArtigoDaInstalacao)
{
    prepara();
    // The program folder is shared by the whole process, so its value is kept and put back after
    // the loop.
    const QString anterior = platform::programFolder();
    QTemporaryDir pasta;
    platform::setProgramFolder(pasta.path());
    for (const QString &artigo :
         {QString(), QStringLiteral("https://ajuda.exemplo.com.br/artigos/resultados")}) {
        SCOPED_TRACE(artigo.toStdString());
        QFile ini(pasta.filePath(QStringLiteral("tavil.ini")));
        // Truncating replaces the previous pass's setting, and the file is closed before the
        // window is built so that its content can be read from disk.
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(QStringLiteral("[CONFIG]\nARTIGO_RELATORIO_RESULTADOS=%1\n").arg(artigo).toUtf8());
        ini.close();
        // Recording starts before the click, so the address is captured in a list that the test
        // can compare.
        const auto abertos = test::recordDesktopOpens();
        rel::SemPrevia<TformRelResultados> f(nullptr, shared::ConexaoPrincipal);
        f.sArquivoIni = pasta.filePath(QStringLiteral("Rel_Resultados.ini"));
        ASSERT_TRUE(test::showActive(&f));
        auto *info = f.findChild<QPushButton *>(QStringLiteral("btnInfo"));
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->isVisible());
        EXPECT_EQ(info->isEnabled(), !artigo.isEmpty());
        if (artigo.isEmpty()) {
            EXPECT_EQ(info->toolTip(), QStringLiteral("Ainda não disponível nesta versão"));
        } else {
            QTest::mouseClick(info, Qt::LeftButton);
            EXPECT_EQ(abertos->targets, QStringList{artigo});
        }
    }
    platform::setProgramFolder(anterior);
}
