/*
 * Lets the user pick a period and sale natures, loads the matching sales and binds them to the
 * report. FormShow sets the dates and fills the nature list, and Opcoes turns the controls into
 * options. CarregaConsultas keeps the result in m_dados, which ConfiguraRelatorio then reads, so a
 * load has to come first.
 */
#include "backoffice/reports/sales/ui/rel_vendas_cfop_cliente_form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QListWidget>

#include "backoffice/reports/sales/ui/sales_form_controls.h"

namespace tavil::backoffice {

TformRelVendasPorCFOPTotCliente::TformRelVendasPorCFOPTotCliente(QWidget *parent,
                                                                 platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao), naturezas(GroupBoxPrincipal1)
{
    setObjectName(QStringLiteral("formRelVendasPorCFOPTotCliente"));
    setWindowTitle(QStringLiteral("Vendas por CFOP e totalização por cliente"));
    AmpliaCaixaFiltros(*this, 540, 400);
    naturezas.chbOperacoes->setObjectName(QStringLiteral("clbOperacoes"));
    naturezas.chbOperacoes->setGeometry(10, 120, 520, 240);
    naturezas.chbxMarcarDesmarcar->setGeometry(10, 366, 400, 20);
}

void TformRelVendasPorCFOPTotCliente::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    // Set after the base FormShow so that these dates stand. The period is the whole current month
    // and may end in the future: on 10 February 2024 it runs from the 1st to the 29th.
    const QDate hoje = QDate::currentDate();
    dtpInicial->setDate(QDate(hoje.year(), hoje.month(), 1));
    dtpFinal->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    naturezas.Preenche(NaturezasVenda(
        Conexao(), {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("4")}));
}

TOpcoesVendasCFOPCliente TformRelVendasPorCFOPTotCliente::Opcoes() const
{
    TOpcoesVendasCFOPCliente o;
    o.inicial = dtpInicial->date();
    o.final = dtpFinal->date();
    for (const TNaturezaVenda &n : naturezas.Marcadas())
        o.naturezas << n.id;
    return o;
}

void TformRelVendasPorCFOPTotCliente::CarregaConsultas()
{
    NovoRelatorioVendas(*this, MontaRelVendasCFOPCliente);
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        // The block destroys the wait popup before the empty check runs.
        TAguardeRelatorio aguarde;
        m_dados = CarregaVendasCFOPCliente(Conexao(), Opcoes());
    }
    AbortaSeVazio(m_dados.itens->rowCount() == 0);
}

void TformRelVendasPorCFOPTotCliente::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelVendasCFOPCliente(*frxReportPrincipal, m_dados);
}

} // namespace tavil::backoffice
