/*
 * Six stock report forms that share one cycle: the constructor lays out the filters and prepares
 * the report, CarregaConsultas loads rows into m_linhas and checks that there are some, and
 * ConfiguraRelatorio gives those rows to the report. The load must therefore come before the
 * configure step, and filters read in both must not change in between. Each override calls the
 * base version first. Click handlers react to the user only, since setChecked emits no clicked
 * signal, so starting states are set by hand.
 */
#include "backoffice/reports/stock/ui/rel_estoque_forms.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "backoffice/reports/stock/ui/stock_form_controls.h"
#include "platform/dataset/dataset_error.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/reports/report_base.h"

namespace tavil::backoffice {

TformRelEstoqueQtdMinimaFast::TformRelEstoqueQtdMinimaFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelEstoqueQtdMinimaFast"));
    setWindowTitle(QStringLiteral("Relatório de Quantidade Mínima em Estoque"));
    QWidget *g = GroupBoxPrincipal1;
    RotuloRelatorio(g, QStringLiteral("Ordenar por:"), 10, 24);
    rDescricao = OpcaoRelatorio(g, "rDescricao", QStringLiteral("Descrição"), 20, 46);
    rQuantidade = OpcaoRelatorio(g, "rQuantidade", QStringLiteral("Quantidade mínima"), 20, 68);
    rIdentificador = OpcaoRelatorio(g, "rIdentificador", QStringLiteral("Identificador"), 20, 90);
    rIdentificador->setChecked(true);
    // Handles the three order buttons as one set; Ordem relies on no more than one being ticked,
    // as it returns at the first it finds.
    AgrupaOpcoes(this, {rDescricao, rQuantidade, rIdentificador});
    chbxFiltros = CaixaFiltro(g, "chbxFiltros", QStringLiteral("Considerar filtros"), 10, 120);
    MontaRelQtdMinima(*frxReportPrincipal);
}

// Decides on bDashboard at show time, after the opener has had the chance to set it. In dashboard
// mode the filter box is hidden and also cleared, so no tick stays behind where the user cannot
// see it.
void TformRelEstoqueQtdMinimaFast::FormShow()
{
    TformRelPadraoFast::FormShow();
    chbxFiltros->setVisible(!bDashboard);
    if (bDashboard)
        chbxFiltros->setChecked(false);
}

// Identificador is the fallback as well as the starting choice, so a state with no button ticked
// still yields a defined order.
TOrdemQtdMinima TformRelEstoqueQtdMinimaFast::Ordem() const
{
    if (rDescricao->isChecked())
        return TOrdemQtdMinima::Descricao;
    if (rQuantidade->isChecked())
        return TOrdemQtdMinima::Quantidade;
    return TOrdemQtdMinima::Identificador;
}

// Tests bDashboard again instead of trusting the cleared box, so the answer is false in dashboard
// mode even if the box is ticked by code or FormShow has not run.
bool TformRelEstoqueQtdMinimaFast::Filtros() const
{
    return !bDashboard && chbxFiltros->isChecked();
}

void TformRelEstoqueQtdMinimaFast::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        // The two loaders return different column names: Codigo and Descricao for the listed
        // products, ID_IDENTIFICADOR and PROD_SERV for the query. ConfiguraRelatorio asks Filtros
        // again to choose the band, so both calls must get the same answer or the band would look
        // for fields the rows do not have.
        m_linhas = Filtros()
                       ? CarregaQtdMinimaListados(Conexao(), IdentificadoresDe(m_identificadores), Ordem())
                       : CarregaQtdMinima(Conexao(), Ordem());
    }
    AbortaSeVazio(m_linhas->rowCount() == 0);
}

void TformRelEstoqueQtdMinimaFast::ConfiguraRelatorio()
{
    TformRelPadraoFast::ConfiguraRelatorio();
    ConfiguraRelQtdMinima(*frxReportPrincipal, Filtros(), m_linhas, OpcoesRelatorio.mascaraQuant);
}

TformRelLocaisEstoque::TformRelLocaisEstoque(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelLocaisEstoque"));
    setWindowTitle(QStringLiteral("Relatório de Estoque por Local"));
    // The quantity mask is read at construction, so OpcoesRelatorio must already hold it when the
    // base constructor returns; ConfiguraRelatorio does not pass it again.
    MontaRelLocaisEstoque(*frxReportPrincipal, OpcoesRelatorio.mascaraQuant);
}

void TformRelLocaisEstoque::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    m_linhas = CarregaLocaisEstoque(Conexao());
    AbortaSeVazio(m_linhas->rowCount() == 0);
}

void TformRelLocaisEstoque::ConfiguraRelatorio()
{
    TformRelPadraoFast::ConfiguraRelatorio();
    // The dataset name is the link between rows and bands and has to equal the one
    // MontaRelLocaisEstoque uses. The setting is repeated on each run because every load replaces
    // m_linhas with a new pointer.
    frxReportPrincipal->setDataSet(QStringLiteral("frxDBDSLocais"), m_linhas);
}

TformRelProdutoCustoVendaFast::TformRelProdutoCustoVendaFast(QWidget *parent,
                                                             platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelProdutoCustoVendaFast"));
    setWindowTitle(QStringLiteral("Produtos Custo x Venda por Data"));
    AmpliaCaixaFiltros(*this, GroupBoxPrincipal1->width(), 230);
    QWidget *g = GroupBoxPrincipal1;
    RotuloRelatorio(g, QStringLiteral("Qual custo deseja mostrar:"), 10, 24, 250);
    rdbUltimaCompra = OpcaoRelatorio(g, "rdbUltimaCompra", QStringLiteral("Custo da última compra"), 20, 46);
    rdbUltimaCompra->setChecked(true);
    rdbCustoMedio = OpcaoRelatorio(g, "rdbCustoMedio", QStringLiteral("Custo médio"), 20, 68);
    // The cost pair and the order pair share the parent g, where Qt lets ungrouped radio buttons
    // exclude one another. Each pair has its own AgrupaOpcoes call, and this one comes before the
    // order buttons are created and ticked.
    AgrupaOpcoes(this, {rdbUltimaCompra, rdbCustoMedio});
    chbxEstoqueAtual = CaixaFiltro(g, "chbxEstoqueAtual", QStringLiteral("Estoque Atual"), 10, 98);
    RotuloRelatorio(g, QStringLiteral("Data base"), 10, 124, 80);
    dtpDataBase = SeletorDataRelatorio(g, QStringLiteral("dtpDataBase"), 90, 122);
    connect(chbxEstoqueAtual, &QCheckBox::clicked, this, [this] { chbxEstoqueAtualClick(); });
    RotuloRelatorio(g, QStringLiteral("Ordenação"), 10, 156, 120);
    rdbPorDescricao = OpcaoRelatorio(g, "rdbPorDescricao", QStringLiteral("Por descrição"), 20, 178);
    rdbPorDescricao->setChecked(true);
    rdbPorCodigo = OpcaoRelatorio(g, "rdbPorCodigo", QStringLiteral("Por código"), 20, 200);
    AgrupaOpcoes(this, {rdbPorDescricao, rdbPorCodigo});
    MontaRelCustoVenda(*frxReportPrincipal);
}

// The base date starts as the server's date, not the workstation's. The handler is then called
// directly to match the date field to the box, as no click has happened yet.
void TformRelProdutoCustoVendaFast::FormShow()
{
    TformRelPadraoFast::FormShow();
    dtpDataBase->setDate(shared::LeDataHoraServidor(&Conexao(), u'D').date());
    chbxEstoqueAtualClick();
}

// Only the field is disabled; its date is kept, so unticking the box brings back the day chosen
// before.
void TformRelProdutoCustoVendaFast::chbxEstoqueAtualClick()
{
    dtpDataBase->setEnabled(!chbxEstoqueAtual->isChecked());
}

// dataBase is filled even when estoqueAtual is true, so readers of the struct must look at the
// flag before using the date.
TOpcoesCustoVenda TformRelProdutoCustoVendaFast::Opcoes() const
{
    TOpcoesCustoVenda o;
    o.custoMedio = rdbCustoMedio->isChecked();
    o.estoqueAtual = chbxEstoqueAtual->isChecked();
    o.dataBase = dtpDataBase->date();
    o.porCodigo = rdbPorCodigo->isChecked();
    return o;
}

void TformRelProdutoCustoVendaFast::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    // One copy of the options serves both the load and the date below, so the rows and m_dataAtual
    // describe the same choice.
    const TOpcoesCustoVenda o = Opcoes();
    {
        TAguardeRelatorio aguarde;
        m_linhas = CarregaCustoVenda(Conexao(), o);
    }
    // The date to print follows the stock position: with Estoque Atual ticked it is the server's
    // date at load time, otherwise the chosen base date. If the field holds the 10th and the box
    // is ticked on the 25th, m_dataAtual is the 25th.
    m_dataAtual = o.estoqueAtual ? shared::LeDataHoraServidor(&Conexao(), u'D').date() : o.dataBase;
    AbortaSeVazio(m_linhas->rowCount() == 0);
}

void TformRelProdutoCustoVendaFast::ConfiguraRelatorio()
{
    TformRelPadraoFast::ConfiguraRelatorio();
    ConfiguraRelCustoVenda(*frxReportPrincipal, Opcoes(), m_dataAtual, m_linhas, OpcoesRelatorio.mascaraQuant,
                           OpcoesRelatorio.mascaraPreco);
}

TformRelTotalizacaoEstoqueFast::TformRelTotalizacaoEstoqueFast(QWidget *parent,
                                                               platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelTotalizacaoEstoqueFast"));
    setWindowTitle(QStringLiteral("Totalização do Estoque"));
    AmpliaCaixaFiltros(*this, GroupBoxPrincipal1->width(), 170);
    QWidget *g = GroupBoxPrincipal1;
    int y = 24;
    for (const QString &t :
         {QStringLiteral("Esse relatório fará a totalização do estoque com base nas opções:"),
          QStringLiteral("Quantidade x Preço de Venda"), QStringLiteral("Quantidade x Custo de Compra"),
          QStringLiteral("Quantidade x Preço Médio"),
          QStringLiteral("Obs: as informações apresentadas são referentes aos produtos exibidos na tela.")}) {
        // The labels step down 24 pixels from y 24 to y 120. The heading, known by y, and the
        // note, known by its leading O, start at x 10; the three options are indented to 24. A new
        // option text beginning with O would lose its indent.
        QLabel *l = RotuloRelatorio(g, t, y == 24 || t.startsWith(u'O') ? 10 : 24, y, g->width() - 20);
        l->setWordWrap(true);
        y += 24;
    }
    MontaRelTotalizacaoEstoque(*frxReportPrincipal, OpcoesRelatorio.mascaraQuant,
                               OpcoesRelatorio.mascaraPreco);
}

void TformRelTotalizacaoEstoqueFast::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    // No control picks the products; the ids come from m_identificadores alone.
    m_linhas = CarregaTotalizacaoEstoque(Conexao(), IdentificadoresDe(m_identificadores));
    AbortaSeVazio(m_linhas->rowCount() == 0);
}

void TformRelTotalizacaoEstoqueFast::ConfiguraRelatorio()
{
    TformRelPadraoFast::ConfiguraRelatorio();
    frxReportPrincipal->setDataSet(QStringLiteral("frxDBDSTotEstoque"), m_linhas);
}

TformRelProdutosGradeFast::TformRelProdutosGradeFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelProdutosGradeFast"));
    setWindowTitle(QStringLiteral("Relatório de Produtos com Grade"));
    // There is no filter to read, so the mask is the only setting and is fixed here, at
    // construction.
    MontaRelProdutosGrade(*frxReportPrincipal, OpcoesRelatorio.mascaraQuant);
}

void TformRelProdutosGradeFast::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        m_linhas = CarregaProdutosGrade(Conexao());
    }
    AbortaSeVazio(m_linhas->rowCount() == 0);
}

void TformRelProdutosGradeFast::ConfiguraRelatorio()
{
    TformRelPadraoFast::ConfiguraRelatorio();
    frxReportPrincipal->setDataSet(QStringLiteral("frxDBDSProdutosGrade"), m_linhas);
}

TformRelEstoqueQtdReservadaFast::TformRelEstoqueQtdReservadaFast(QWidget *parent,
                                                                 platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelEstoqueQtdReservadaFast"));
    setWindowTitle(QStringLiteral("Relatório de Produtos Reservados"));
    QWidget *g = GroupBoxPrincipal1;
    chbxAgrupar = CaixaFiltro(g, "chbxAgrupar", QStringLiteral("Agrupar itens iguais"), 10, 24);
    chbxAgrupar->setChecked(true);
    cbPeriodo = CaixaFiltro(g, "cbPeriodo", QStringLiteral("Selecionar Período"), 10, 48);
    PanelPeriodo = new QWidget(g);
    PanelPeriodo->setObjectName(QStringLiteral("PanelPeriodo"));
    PanelPeriodo->setGeometry(10, 72, 300, 60);
    RotuloRelatorio(PanelPeriodo, QStringLiteral("Período de"), 0, 4, 80);
    RotuloRelatorio(PanelPeriodo, QStringLiteral("Até"), 0, 32, 80);
    dtpInicial = SeletorDataRelatorio(PanelPeriodo, QStringLiteral("dtpInicialReservas"), 90, 2);
    dtpFinal = SeletorDataRelatorio(PanelPeriodo, QStringLiteral("dtpFinalReservas"), 90, 30);
    // Hidden to match the starting state, with chbxAgrupar ticked and cbPeriodo not; from here on
    // the two click handlers keep the panel and the boxes in step.
    PanelPeriodo->hide();
    connect(chbxAgrupar, &QCheckBox::clicked, this, [this] { chbxAgruparClick(); });
    connect(cbPeriodo, &QCheckBox::clicked, this, [this] { cbPeriodoClick(); });
    MontaRelReservas(*frxReportPrincipal);
}

// Sets the period from the first of the server's current month to today: shown on the 17th it runs
// from the 1st to the 17th, and on the 1st both ends are the same day.
void TformRelEstoqueQtdReservadaFast::FormShow()
{
    TformRelPadraoFast::FormShow();
    const QDate hoje = shared::LeDataHoraServidor(&Conexao(), u'D').date();
    dtpInicial->setDate(QDate(hoje.year(), hoje.month(), 1));
    dtpFinal->setDate(hoje);
}

// Mirrors cbPeriodoClick. Unticking chbxAgrupar ticks cbPeriodo and shows the panel. The
// setChecked call emits no clicked signal, so the two handlers do not call each other.
void TformRelEstoqueQtdReservadaFast::chbxAgruparClick()
{
    // one of the two is always ticked
    cbPeriodo->setChecked(!chbxAgrupar->isChecked());
    PanelPeriodo->setVisible(cbPeriodo->isChecked());
}

void TformRelEstoqueQtdReservadaFast::cbPeriodoClick()
{
    chbxAgrupar->setChecked(!cbPeriodo->isChecked());
    PanelPeriodo->setVisible(cbPeriodo->isChecked());
}

void TformRelEstoqueQtdReservadaFast::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    // The period is checked only when it applies; grouped rows cover every reservation, and a
    // reversed period left in the hidden panel must not block them.
    if (cbPeriodo->isChecked() && !shared::PeriodoValido(platform::TDateTime::fromDate(dtpInicial->date()),
                                                         platform::TDateTime::fromDate(dtpFinal->date()))) {
        shared::MostraMensagem(shared::MensagemPeriodoInvalido(), shared::MessageKind::Information);
        // Leaves before aguarde is created and before the query runs, so m_linhas keeps what the
        // last load gave it.
        throw platform::dataset::Abort();
    }
    {
        TAguardeRelatorio aguarde;
        // Both dates are passed in either mode; the first flag tells the loader whether to group.
        m_linhas = CarregaReservas(Conexao(), chbxAgrupar->isChecked(), dtpInicial->date(), dtpFinal->date());
    }
    AbortaSeVazio(m_linhas->rowCount() == 0);
}

void TformRelEstoqueQtdReservadaFast::ConfiguraRelatorio()
{
    TformRelPadraoFast::ConfiguraRelatorio();
    // The grouping flag is read from the box again and must equal the one used for the load, since
    // grouped rows are sums per product and the others are single reservations.
    ConfiguraRelReservas(*frxReportPrincipal, chbxAgrupar->isChecked(), m_linhas,
                         OpcoesRelatorio.mascaraQuant);
}

} // namespace tavil::backoffice
