/*
 * Runs stock reports over a date period, on one shared pattern: CarregaConsultas loads the rows
 * into a member and ConfiguraRelatorio hands that member to frxReportPrincipal, so loading has to
 * come first. Forms with a fixed layout build it in the constructor, while the lot forms build a
 * new report in CarregaConsultas because their layout depends on choices or parameters. Dataset
 * and variable names passed as text have to match the names used in the layouts. Opcoes, where a
 * form has it, reads the controls anew on every call.
 */
#include "backoffice/reports/stock/ui/rel_movimento_forms.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/parameters/stock_write_off.h"
#include "shared/routines/reports/report_base.h"

namespace tavil::backoffice {

// The layout does not depend on any choice, so it is built once here and used again for every run.
TformRelHistoricoQtdeEstoque::TformRelHistoricoQtdeEstoque(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelHistoricoQtdeEstoque"));
    setWindowTitle(QStringLiteral("Histórico de Quantidade"));
    MontaRelHistoricoQtde(*frxReportPrincipal);
}

// iIDIdentificador has to be set before this runs; it starts at 0. Unlike the other forms here,
// this one makes no row count check of its own after loading.
void TformRelHistoricoQtdeEstoque::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    TAguardeRelatorio aguarde;
    m_linhas = CarregaHistoricoQtde(Conexao(), iIDIdentificador, dtpInicial->date(), dtpFinal->date());
}

void TformRelHistoricoQtdeEstoque::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelHistoricoQtde(*frxReportPrincipal, m_linhas, OpcoesRelatorio.mascaraQuant);
}

TProdMaisVendidos::TProdMaisVendidos(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("ProdMaisVendidos"));
    setWindowTitle(QStringLiteral("Produtos mais vendidos"));
    AmpliaCaixaFiltros(*this, 440, 200);
    QWidget *g = GroupBoxPrincipal1;
    cbMovimentacao =
        CaixaFiltro(g, "cbMovimentacao",
                    QStringLiteral("Considerar somente vendas que tiveram movimentação de estoque"), 10, 126);
    cbMovimentacao->resize(420, cbMovimentacao->height());
    chbxDocGR = CriaCaixaGerencial(g);
    chbxDocGR->setGeometry(10, 148, 300, 20);
    cbConsiderarFiltros =
        CaixaFiltro(g, "cbConsiderarFiltros", QStringLiteral("Considerar filtros"), 10, 170);
    MontaRelMaisVendidos(*frxReportPrincipal);
}

// Sets the period after the base FormShow, so these dates win: on 31 March it runs from 1 March to
// 31 March. The dates come from the local clock.
void TProdMaisVendidos::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    dtpFinal->setDate(QDate::currentDate());
    dtpInicial->setDate(QDate::currentDate().addDays(-30));
    chbxDocGR->setVisible(shared::DocumentosGRAtivos());
}

// filtros needs both the ticked box and a filter text that is not blank: with the box ticked and
// sFiltroCurva holding only spaces it is false. The ids are filled in either way.
TOpcoesMaisVendidos TProdMaisVendidos::Opcoes() const
{
    TOpcoesMaisVendidos o;
    o.inicial = dtpInicial->date();
    o.final = dtpFinal->date();
    // isVisible is true only while the form itself is on screen, so a call before it is shown
    // gives false even with the box ticked. A box hidden by FormShow cannot switch the option on.
    o.gerencial = chbxDocGR->isVisible() && chbxDocGR->isChecked();
    o.movimentacao = cbMovimentacao->isChecked();
    // a browse without a filter lists everything: the box changes nothing
    o.filtros = cbConsiderarFiltros->isChecked() && !sFiltroCurva.trimmed().isEmpty();
    o.ids = IdentificadoresDe(m_identificadores);
    return o;
}

// The options are read at load time, so the rows follow the controls as they stand now. The block
// releases aguarde before the empty check.
void TProdMaisVendidos::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        m_linhas = CarregaMaisVendidos(Conexao(), Opcoes());
    }
    AbortaSeVazio(m_linhas->rowCount() == 0);
}

void TProdMaisVendidos::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    frxReportPrincipal->setDataSet(QStringLiteral("frxDBDSProdMaisVendidos"), m_linhas);
    // findText may find no object of that name in the layout; such a name is passed over and keeps
    // no format.
    for (const char *nome : {"MMMaisVendidosQTD", "MMMaisVendidosPRC_VENDA", "MMMaisVendidosTOTAL_PRECO"})
        if (auto *t = frxReportPrincipal->findText(QLatin1String(nome)))
            t->displayFormat = OpcoesRelatorio.mascaraQuant;
}

TformRelLoteValidade::TformRelLoteValidade(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelLoteValidade"));
    setWindowTitle(QStringLiteral("Relatórios de Lotes em Estoque"));
    AmpliaCaixaFiltros(*this, GroupBoxPrincipal1->width(), 180);
    LabelDataInicial->setText(QStringLiteral("Validade de:"));
    chbxTodos =
        CaixaFiltro(GroupBoxPrincipal1, "chbxTodos", QStringLiteral("Todos os lotes em estoque"), 10, 126);
    chbxTodos->setChecked(true);
    chbxItem = CaixaFiltro(GroupBoxPrincipal1, "chbxItem", QStringLiteral("Agrupar por item"), 10, 150);
    // clicked answers the user alone; setChecked does not emit it. That is why FormShow calls
    // chbxTodosClick itself to bring the pickers in line with the box ticked above.
    connect(chbxTodos, &QCheckBox::clicked, this, [this] { chbxTodosClick(); });
}

void TformRelLoteValidade::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    chbxTodosClick();
}

// The pickers are locked while all lots are wanted. They keep their dates, which are still passed
// to CarregaLotesEstoque next to the flag that says all.
void TformRelLoteValidade::chbxTodosClick()
{
    dtpInicial->setEnabled(!chbxTodos->isChecked());
    dtpFinal->setEnabled(!chbxTodos->isChecked());
}

// The new report has to be in place before the base CarregaConsultas is called, or whatever the
// base puts into frxReportPrincipal would go away with the old object. chbxItem chooses the layout
// here, shapes the query below and sets bItens in ConfiguraRelatorio, so the three have to see the
// same state.
void TformRelLoteValidade::CarregaConsultas()
{
    // the layout of the choice, on the base with the period line
    frxReportPrincipal = std::make_unique<platform::report::Report>();
    shared::CriaRelatorioPadrao(*frxReportPrincipal);
    shared::AdicionaPeriodoRelatorio(*frxReportPrincipal);
    // The reference date for the layout is read from the database server, so it does not depend on
    // the clock of the workstation.
    MontaRelLotesEstoque(*frxReportPrincipal, chbxItem->isChecked(),
                         shared::LeDataHoraServidor(&Conexao(), u'D').date(), OpcoesRelatorio.mascaraQuant);
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        m_linhas = CarregaLotesEstoque(Conexao(), chbxTodos->isChecked(), dtpInicial->date(),
                                       dtpFinal->date(), chbxItem->isChecked());
    }
    AbortaSeVazio(m_linhas->rowCount() == 0);
}

void TformRelLoteValidade::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    frxReportPrincipal->setDataSet(QStringLiteral("frxDBDLotes"), m_linhas);
    frxReportPrincipal->setVariable(QStringLiteral("bItens"), chbxItem->isChecked());
}

TformRelTempoDeProducao::TformRelTempoDeProducao(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelTempoDeProducao"));
    setWindowTitle(QStringLiteral("Tempo de Produção"));
    MontaRelTempoProducao(*frxReportPrincipal);
}

// Opens on the last 30 days, for example 31 May to 30 June.
void TformRelTempoDeProducao::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    dtpFinal->setDate(QDate::currentDate());
    dtpInicial->setDate(QDate::currentDate().addDays(-30));
    // The end date is set once more after the start date, so it is today even if changing the
    // start has moved it.
    dtpFinal->setDate(QDate::currentDate());
}

// The period is taken straight from the two pickers, and a period without rows stops at
// AbortaSeVazio before the report is configured.
void TformRelTempoDeProducao::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        m_linhas = CarregaTempoProducao(Conexao(), dtpInicial->date(), dtpFinal->date());
    }
    AbortaSeVazio(m_linhas->rowCount() == 0);
}

void TformRelTempoDeProducao::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    frxReportPrincipal->setDataSet(QStringLiteral("frxDBDSTempoProducao"), m_linhas);
}

// The public constructor stands for the exit side; the protected one with the flag does the work
// for both sides.
TformRelLoteItemSaida::TformRelLoteItemSaida(QWidget *parent, platform::db::Connection *conexao)
    : TformRelLoteItemSaida(parent, conexao, false)
{
}

// The shared constructor has already named the form "formRelLoteItemSaida"; this body runs after
// it and puts the entry name in its place.
TformRelLoteItem::TformRelLoteItem(QWidget *parent, platform::db::Connection *conexao)
    : TformRelLoteItemSaida(parent, conexao, true)
{
    setObjectName(QStringLiteral("formRelLoteItem"));
}

// m_entrada is fixed here and later selects the layout, the loader and the controls on view.
// rbSaida holds the first option on both sides; only its caption and object name change, so code
// that looks it up by name needs "rbEntrada" for the entry form.
TformRelLoteItemSaida::TformRelLoteItemSaida(QWidget *parent, platform::db::Connection *conexao, bool entrada)
    : TformRelPadraoPeriodoFast(parent, conexao), m_entrada(entrada)
{
    setObjectName(QStringLiteral("formRelLoteItemSaida"));
    setWindowTitle(QStringLiteral("Relatório de Lotes e Validade"));
    AmpliaCaixaFiltros(*this, GroupBoxPrincipal1->width(), 210);
    QWidget *g = GroupBoxPrincipal1;
    auto *rotulo = new QLabel(QStringLiteral("Filtrado por:"), g);
    rotulo->setGeometry(10, 126, 120, 20);
    rbSaida =
        new QRadioButton(entrada ? QStringLiteral("Data de entrada") : QStringLiteral("Data de saída"), g);
    rbSaida->setObjectName(entrada ? QStringLiteral("rbEntrada") : QStringLiteral("rbSaida"));
    rbSaida->setGeometry(20, 146, 200, 20);
    // Both radio buttons have the same parent, so Qt keeps them exclusive. Opcoes therefore needs
    // to read rbValidade alone: unticked means the entry or exit date.
    rbSaida->setChecked(true);
    rbValidade = new QRadioButton(QStringLiteral("Data de validade "), g);
    rbValidade->setObjectName(QStringLiteral("rbValidade"));
    rbValidade->setGeometry(20, 166, 200, 20);
    chbxDocGR = CriaCaixaGerencial(g);
    chbxDocGR->setGeometry(10, 188, 300, 20);
}

// On the entry side the box and btnInfo are hidden, and the test of m_entrada comes first, so
// DocumentosGRAtivos is not even asked.
void TformRelLoteItemSaida::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    chbxDocGR->setVisible(!m_entrada && shared::DocumentosGRAtivos());
    btnInfo->setVisible(!m_entrada);
}

// The values are matched to the fields of TOpcoesLotesSaida by position, so a change in the order
// of that struct has to be followed here. A hidden chbxDocGR yields false, which covers the entry
// form.
TOpcoesLotesSaida TformRelLoteItemSaida::Opcoes() const
{
    return {IdentificadoresDe(m_identificadores), rbValidade->isChecked(), dtpInicial->date(),
            dtpFinal->date(), chbxDocGR->isVisible() && chbxDocGR->isChecked()};
}

// The layout is built before the base call so that the base step meets the new report. The two
// AD_ESTOQUE parameters are read on every run, so a changed field name shows up in the next
// report.
void TformRelLoteItemSaida::CarregaConsultas()
{
    // the report on the base with the period line, laid out with the names of the additional fields
    frxReportPrincipal = std::make_unique<platform::report::Report>();
    shared::CriaRelatorioPadrao(*frxReportPrincipal);
    shared::AdicionaPeriodoRelatorio(*frxReportPrincipal);
    MontaRelLotesSaida(*frxReportPrincipal, shared::LeDataHoraServidor(&Conexao(), u'D').date(),
                       shared::LeParametro(Conexao(), QStringLiteral("AD_ESTOQUE1")),
                       shared::LeParametro(Conexao(), QStringLiteral("AD_ESTOQUE2")),
                       OpcoesRelatorio.mascaraQuant, m_entrada);
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        // Both loaders take the same options and fill the same type, so the code after this point
        // does not need to know the side.
        m_lotes =
            m_entrada ? CarregaLotesEntrada(Conexao(), Opcoes()) : CarregaLotesSaida(Conexao(), Opcoes());
    }
    bTipoNormal = m_lotes.tipoNormal;
    AbortaSeVazio(m_lotes.linhas->rowCount() == 0);
}

// bTipoNormal was kept from the load, while bGerencial is read again from the controls; the two
// agree with the rows as long as the controls are not changed in between.
void TformRelLoteItemSaida::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    frxReportPrincipal->setDataSet(QStringLiteral("frxDBDSLotes"), m_lotes.linhas);
    frxReportPrincipal->setVariable(QStringLiteral("bTipoNormal"), bTipoNormal);
    frxReportPrincipal->setVariable(QStringLiteral("bGerencial"), Opcoes().gerencial);
}

} // namespace tavil::backoffice
