/*
 * Three stock report forms follow one path: the constructor lays the filter controls in
 * GroupBoxPrincipal1 and a first layout in frxReportPrincipal, CarregaConsultas reads the rows
 * into m_linhas, and ConfiguraRelatorio hands them to the report. CarregaConsultas therefore has
 * to run before ConfiguraRelatorio. The choices are read from the controls when the rows are
 * loaded, not stored as they change. The form of composition lots differs in building its report
 * anew on every load, because its layout depends on a choice.
 */
#include "backoffice/reports/stock/ui/rel_rastreabilidade_forms.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "backoffice/reports/stock/composition_traceability.h"
#include "backoffice/reports/stock/ui/stock_form_controls.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/reports/report_base.h"

namespace tavil::backoffice {

TformRelDocImportados::TformRelDocImportados(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelDocImportados"));
    setWindowTitle(QStringLiteral("Relatório de documentos importados"));
    AmpliaCaixaFiltros(*this, GroupBoxPrincipal1->width(), 170);
    QWidget *g = GroupBoxPrincipal1;
    RotuloRelatorio(g, QStringLiteral("Período de:"), 10, 24, 80);
    RotuloRelatorio(g, QStringLiteral("Até:"), 10, 54, 80);
    dtpInicial = SeletorDataRelatorio(g, QStringLiteral("dtpInicial"), 90, 22);
    dtpFinal = SeletorDataRelatorio(g, QStringLiteral("dtpFinal"), 90, 52);
    rbDav = OpcaoRelatorio(g, "rbDav", QStringLiteral("DAV"), 10, 86, 100);
    rbDav->setChecked(true);
    rbDavOS = OpcaoRelatorio(g, "rbDavOS", QStringLiteral("DavOS"), 120, 86, 100);
    // With both buttons in one exclusive group and rbDav checked at the start, one of them stays
    // checked, so Opcoes needs to read rbDavOS alone.
    AgrupaOpcoes(this, {rbDav, rbDavOS});
    chbxPorItens = CaixaFiltro(g, "chbxPorItens", QStringLiteral("Detalhar por itens"), 10, 114);
    // Connected only after both date edits exist, since the handler writes dtpFinal. dateChanged
    // also fires for setDate called in code, not just for the user's edits.
    connect(dtpInicial, &QDateEdit::dateChanged, this, [this] { dtpInicialChange(); });
    MontaRelDocImportados(*frxReportPrincipal);
}

// Proposes the current month up to today: if the server says 17 March, the period becomes 1 to 17
// March. It runs after the base's FormShow, so these dates are the ones left in the edits.
void TformRelDocImportados::FormShow()
{
    TformRelPadraoFast::FormShow();
    const QDate hoje = shared::LeDataHoraServidor(&Conexao(), u'D').date();
    // set by the form, not chosen by the user: no proposal of the final date
    const QSignalBlocker bloqueio(dtpInicial);
    dtpInicial->setDate(QDate(hoje.year(), hoje.month(), 1));
    dtpFinal->setDate(hoje);
}

// Replaces whatever final date was there, even one the user typed. Nothing listens to dtpFinal, so
// a final date chosen afterwards stays until the initial date changes again.
void TformRelDocImportados::dtpInicialChange()
{
    dtpFinal->setDate(shared::DataFinalPeriodo(dtpInicial->date()));
}

// The values follow the field order of TOpcoesDocImportados. Both loading and configuring call
// this, so the controls must keep their state between the two for the layout to match the rows.
TOpcoesDocImportados TformRelDocImportados::Opcoes() const
{
    return {dtpInicial->date(), dtpFinal->date(), rbDavOS->isChecked(), chbxPorItens->isChecked()};
}

void TformRelDocImportados::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    {
        // The inner block ends the life of this object before the check for an empty result runs.
        TAguardeRelatorio aguarde;
        m_linhas = CarregaDocImportados(Conexao(), Opcoes());
    }
    // m_linhas has already been replaced here, so after an empty result the rows of an earlier run
    // are gone.
    AbortaSeVazio(m_linhas->rowCount() == 0);
}

void TformRelDocImportados::ConfiguraRelatorio()
{
    TformRelPadraoFast::ConfiguraRelatorio();
    ConfiguraRelDocImportados(*frxReportPrincipal, Opcoes(), m_linhas, OpcoesRelatorio.mascaraQuant,
                              OpcoesRelatorio.mascaraPreco);
    frxReportPrincipal->setVariable(QStringLiteral("MascaraQuant"), OpcoesRelatorio.mascaraQuant);
    frxReportPrincipal->setVariable(QStringLiteral("MascaraPreco"), OpcoesRelatorio.mascaraPreco);
}

TformRelComposicaoLotes::TformRelComposicaoLotes(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelComposicaoLotes"));
    setWindowTitle(QStringLiteral("Relatório de Lotes na Composição"));
    AmpliaCaixaFiltros(*this, GroupBoxPrincipal1->width(), 180);
    rbOrdem = OpcaoRelatorio(GroupBoxPrincipal1, "rbOrdem", QStringLiteral("Por Ordem de Composição"), 10, 126,
                             250);
    rbOrdem->setChecked(true);
    rbProduto =
        OpcaoRelatorio(GroupBoxPrincipal1, "rbProduto", QStringLiteral("Por produto produzido"), 10, 150, 250);
    AgrupaOpcoes(this, {rbOrdem, rbProduto});
    // The `true` stands for the order layout and agrees with rbOrdem being checked above.
    MontaRelComposicaoLotes(*frxReportPrincipal, true, OpcoesRelatorio.mascaraPreco);
}

// The report is replaced before the base loads anything, as building on the old one would add a
// second layout to the bands already there. The assignment destroys the previous report, so no
// pointer or reference to it or its bands may be kept across a load.
void TformRelComposicaoLotes::CarregaConsultas()
{
    // the layout of the choice, on the base with the period line
    frxReportPrincipal = std::make_unique<platform::report::Report>();
    shared::CriaRelatorioPadrao(*frxReportPrincipal);
    shared::AdicionaPeriodoRelatorio(*frxReportPrincipal);
    MontaRelComposicaoLotes(*frxReportPrincipal, rbOrdem->isChecked(), OpcoesRelatorio.mascaraPreco);
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        // rbOrdem picks both the layout above and the rows here; the two must agree, because the
        // layout names the columns it prints.
        m_linhas = CarregaComposicaoLotes(Conexao(), dtpInicial->date(), dtpFinal->date(), rbOrdem->isChecked());
    }
    AbortaSeVazio(m_linhas->rowCount() == 0);
}

void TformRelComposicaoLotes::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    frxReportPrincipal->setDataSet(QStringLiteral("frxDBLotes"), m_linhas);
    frxReportPrincipal->setVariable(QStringLiteral("bOrdem"), rbOrdem->isChecked());
}

TFRelComposicaoSaldos::TFRelComposicaoSaldos(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("FRelComposicaoSaldos"));
    setWindowTitle(QStringLiteral("Relatório de Composição % - Saldos de Produtos"));
    AmpliaCaixaFiltros(*this, 440, 250);
    QWidget *g = GroupBoxPrincipal1;
    auto *nota = new QLabel(
        QStringLiteral("As informações são referentes aos produtos que fazem parte de Composição com Controle "
                       "por %.\nA Qtd Desmontar refere-se ao saldo que será gerado ao desmontar o produto "
                       "composto, conforme percentuais informados no cadastro da Composição."),
        g);
    nota->setObjectName(QStringLiteral("lblObservacao"));
    nota->setWordWrap(true);
    nota->setGeometry(10, 20, 420, 80);
    RotuloRelatorio(g, QStringLiteral("Ordenação"), 10, 106, 200);
    rdbPorDescricao = OpcaoRelatorio(g, "rdbPorDescricao", QStringLiteral("Por descrição"), 20, 128);
    rdbPorDescricao->setChecked(true);
    rdbPorCodigo = OpcaoRelatorio(g, "rdbPorCodigo", QStringLiteral("Por código"), 20, 150);
    // This group must exist before rdbTodos is checked below. Qt makes ungrouped radio buttons of
    // one parent exclude each other, so checking rdbTodos would otherwise clear rdbPorDescricao.
    AgrupaOpcoes(this, {rdbPorDescricao, rdbPorCodigo});
    RotuloRelatorio(g, QStringLiteral("Exibir Itens da Composição"), 10, 178, 250);
    rdbTodos = OpcaoRelatorio(g, "rdbTodos", QStringLiteral("Todos"), 20, 200);
    rdbTodos->setChecked(true);
    rdbComSaldo = OpcaoRelatorio(g, "rdbComSaldo", QStringLiteral("Com Saldo"), 20, 222);
    AgrupaOpcoes(this, {rdbTodos, rdbComSaldo});
    MontaRelComposicaoSaldos(*frxReportPrincipal, OpcoesRelatorio.mascaraQuant);
}

void TFRelComposicaoSaldos::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        // One button of each pair is enough: false means order by description and all items, the
        // two defaults.
        m_linhas = CarregaComposicaoSaldos(Conexao(), rdbPorCodigo->isChecked(), rdbComSaldo->isChecked());
    }
    AbortaSeVazio(m_linhas->rowCount() == 0);
}

void TFRelComposicaoSaldos::ConfiguraRelatorio()
{
    TformRelPadraoFast::ConfiguraRelatorio();
    frxReportPrincipal->setDataSet(QStringLiteral("frxDBDSSaldos"), m_linhas);
}

} // namespace tavil::backoffice
