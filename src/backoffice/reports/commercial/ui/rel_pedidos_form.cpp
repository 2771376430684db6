/*
 * Collects the filters for the orders report, which becomes the quotes report when FModulo is
 * "17", and passes them on to the loader and the layout. The click handlers keep the option boxes
 * consistent, and Opcoes then turns the controls into one TOpcoesPedidos. CarregaConsultas has to
 * run before ConfiguraRelatorio, because it fills the m_dados that the layout receives. An empty
 * result ends the run in CarregaConsultas with a message and an Abort exception.
 */
#include "backoffice/reports/commercial/ui/rel_pedidos_form.h"

#include "backoffice/reports/commercial/ui/commercial_form_controls.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QRadioButton>

#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "platform/dataset/dataset_error.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

TformRelPedidosFast::TformRelPedidosFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelPedidosFast"));
    setWindowTitle(QStringLiteral("Relatório de Pedidos"));
    AmpliaCaixaFiltros(*this, 440, 304);
    QWidget *g = GroupBoxPrincipal1;
    chbItens = CaixaFiltro(g, "chbItens", QStringLiteral("Exibir Itens"), 10, 66);
    chbPeso = CaixaFiltro(g, "chbPeso", QStringLiteral("Exibir Peso"), 220, 66);
    cbAgrupaItens = CaixaFiltro(g, "cbAgrupaItens", QStringLiteral("Agrupar Itens"), 10, 90);
    cbDataEntrega = CaixaFiltro(g, "cbDataEntrega", QStringLiteral("Exibir Data de Entrega"), 220, 90);
    auto *datas = new QGroupBox(QStringLiteral("Filtrar por"), g);
    datas->setObjectName(QStringLiteral("rgDatas"));
    datas->setGeometry(10, 116, 420, 52);
    rdbDtEmissao = RadioFiltro(datas, "rdbDtEmissao", QStringLiteral("Data Emissão"), 10, 22);
    rdbDtValidade = RadioFiltro(datas, "rdbDtValidade", QStringLiteral("Data Validade"), 145, 22);
    rdbDtEntrega = RadioFiltro(datas, "rdbDtEntrega", QStringLiteral("Data Entrega"), 280, 22);
    rdbDtEmissao->setChecked(true);
    // Radio buttons exclude each other within one parent widget, so the status pair needs its own
    // box to stay independent of the three date choices.
    auto *situacao = new QGroupBox(QStringLiteral("Situação"), g);
    situacao->setObjectName(QStringLiteral("rgSituacao"));
    situacao->setGeometry(10, 174, 420, 52);
    rdbTodos = RadioFiltro(situacao, "rdbTodos", QStringLiteral("Todos"), 10, 22);
    rdbPendentes = RadioFiltro(situacao, "rdbPendentes", QStringLiteral("Pendentes"), 145, 22);
    rdbPendentes->setChecked(true);
    cbAgrupaItens->setEnabled(false);
    rdbDtEntrega->setEnabled(false);
    cbDataEntrega->setEnabled(false);
    // clicked is emitted for user clicks and not for setChecked, so the handlers can change each
    // other's boxes without calling one another.
    connect(cbAgrupaItens, &QCheckBox::clicked, this, [this] { cbAgrupaItensClick(); });
    connect(chbItens, &QCheckBox::clicked, this, [this] { chbItensClick(); });
    connect(cbDataEntrega, &QCheckBox::clicked, this, [this] { chbItensClick(); });
    DesceAbaixoDoPeriodo(*this);
    MontaRelPedidos(*frxReportPrincipal);
}

void TformRelPedidosFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    if (FModulo == QLatin1String("17"))
        setWindowTitle(QStringLiteral("Relatório de Orçamentos"));
    dtpInicial->setDate(QDate::currentDate().addDays(-30));
    dtpFinal->setDate(QDate::currentDate());
}

void TformRelPedidosFast::cbAgrupaItensClick()
{
    const bool agrupar = cbAgrupaItens->isChecked();
    if (agrupar) {
        chbPeso->setChecked(false);
        cbDataEntrega->setChecked(false);
    }
    chbPeso->setEnabled(!agrupar);
    // The delivery date needs items that are listed and not grouped. With chbItens ticked, ticking
    // cbAgrupaItens turns this off and unticking it turns it on again.
    cbDataEntrega->setEnabled(!agrupar && chbItens->isChecked());
}

void TformRelPedidosFast::chbItensClick()
{
    const bool itens = chbItens->isChecked();
    cbAgrupaItens->setEnabled(itens);
    if (!itens)
        cbAgrupaItens->setChecked(false);
    // Clearing cbAgrupaItens from code does not run cbAgrupaItensClick, so the weight box that
    // grouping had disabled is given back here. The date choice returns to the issue date because
    // rdbDtEntrega is disabled below and must not stay selected; a validity choice is reset as
    // well.
    if (!itens) {
        rdbDtEmissao->setChecked(true);
        cbDataEntrega->setChecked(false);
        chbPeso->setEnabled(true);
    }
    rdbDtEntrega->setEnabled(itens);
    cbDataEntrega->setEnabled(itens && !cbAgrupaItens->isChecked());
}

TOpcoesPedidos TformRelPedidosFast::Opcoes() const
{
    TOpcoesPedidos o;
    o.modulo = FModulo;
    o.inicial = dtpInicial->date();
    o.final = dtpFinal->date();
    // The issue date is the fallback when neither of the other two radios is checked.
    o.data = rdbDtValidade->isChecked()  ? DataPedidos::Validade
             : rdbDtEntrega->isChecked() ? DataPedidos::Entrega
                                         : DataPedidos::Emissao;
    o.pendentes = rdbPendentes->isChecked();
    o.itens = chbItens->isChecked();
    o.peso = chbPeso->isChecked();
    o.agrupar = cbAgrupaItens->isChecked();
    o.entrega = cbDataEntrega->isChecked();
    return o;
}

void TformRelPedidosFast::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    TOpcoesPedidos o = Opcoes();
    // Opcoes leaves hoje unset; the current day is taken from the database server here, not from
    // the workstation clock.
    o.hoje = shared::LeDataHoraServidor(&Conexao(), QLatin1Char('D')).date();
    m_dados = CarregaPedidos(Conexao(), o);
    // m_dados already holds the new, empty result at this point. The exception leaves the method,
    // so a caller that lets it pass does not reach the layout step.
    if (m_dados.pedidos->rowCount() == 0) {
        shared::MostraMensagem(TextoSemDadosRelatorio(), shared::MessageKind::Information);
        throw platform::dataset::Abort();
    }
}

void TformRelPedidosFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    // The controls are read again, so they must still stand as they did when m_dados was loaded.
    TOpcoesPedidos o = Opcoes();
    ConfiguraRelPedidos(*frxReportPrincipal, o, m_dados);
}

} // namespace tavil::backoffice
