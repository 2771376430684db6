/*
 * Collects the period and the layout boxes, loads the sale documents and binds them to the report.
 * CarregaConsultas fills m_dados and the public totalGeralDoc, and ConfiguraRelatorio uses m_dados
 * afterwards. Opcoes reads the controls afresh on each call, and both steps call it, so the
 * controls must not change between loading and binding.
 */
#include "backoffice/reports/sales/ui/rel_vendas_dfe_form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>

#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "shared/routines/parameters/stock_write_off.h"

namespace tavil::backoffice {

TformRelVendasDFe::TformRelVendasDFe(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelVendasDFe"));
    setWindowTitle(QStringLiteral("Vendas por DFe"));
    AmpliaCaixaFiltros(*this, 540, 160);
    QWidget *g = GroupBoxPrincipal1;
    chbxTotalizarDia = CaixaFiltro(g, "chbxTotalizarDia", QStringLiteral("Totalizar por dia"), 10, 60);
    chbxLocacoes = CaixaFiltro(g, "chbxLocacoes", QStringLiteral("Exibir as locações"), 10, 85);
    chbxLocacoes->setChecked(true);
    cbVendaGerencial =
        CaixaFiltro(g, "cbVendaGerencial", QStringLiteral("Considerar Venda Gerencial"), 280, 60);
    // Stays hidden until FormShow knows whether managerial documents are active.
    cbVendaGerencial->setVisible(false);
    cbFormaPagto =
        CaixaFiltro(g, "cbFormaPagto", QStringLiteral("Por formas de pagamento e parcelamento"), 10, 110);
    cbFormaPagto->setFixedWidth(400);
    cbDataAut = CaixaFiltro(g, "cbDataAut", QStringLiteral("Filtrar por data de autorização"), 280, 85);
    cbDataAut->setVisible(false);
    // The box is hidden, yet Opcoes still passes its state on as porAutorizacao, so the remembered
    // setting affects the load.
    LembraCaixaAutorizacao(this, cbDataAut, QStringLiteral("VENDASDFE"));
}

void TformRelVendasDFe::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    cbVendaGerencial->setVisible(shared::DocumentosGRAtivos());
    cbDataAut->setVisible(false);
    totalGeralDoc = 0;
}

TOpcoesVendasDFe TformRelVendasDFe::Opcoes() const
{
    TOpcoesVendasDFe o;
    o.inicial = dtpInicial->date();
    o.final = dtpFinal->date();
    o.totalizarDia = chbxTotalizarDia->isChecked();
    o.locacoes = chbxLocacoes->isChecked();
    o.gerencial = cbVendaGerencial->isChecked();
    o.formasPagto = cbFormaPagto->isChecked();
    o.porAutorizacao = cbDataAut->isChecked();
    return o;
}

void TformRelVendasDFe::CarregaConsultas()
{
    NovoRelatorioVendas(*this, MontaRelVendasDFe);
    TformRelPadraoPeriodoFast::CarregaConsultas();
    // Zeroed before the load and set again after the empty check, so a run that stops in between
    // leaves 0 here and not the total of the previous run.
    totalGeralDoc = 0;
    m_dados = CarregaVendasDFe(Conexao(), Opcoes());
    AbortaSeVazio(m_dados.dados->rowCount() == 0);
    totalGeralDoc = m_dados.totalGeralDoc;
}

void TformRelVendasDFe::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelVendasDFe(*frxReportPrincipal, Opcoes(), m_dados);
}

} // namespace tavil::backoffice
