/*
 * Reports customer contacts of a period, narrowed by two independent choices: the kind of contact
 * and the customers covered. The opener supplies the current customer and the listed ids through
 * properties, and showing the form sets the dates and the customer's name. The load step gathers
 * it all into one filter record, and the configure step gives the layout the rows along with both
 * choices.
 */
#include "backoffice/reports/finance/ui/rel_contatos_clientes_form.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGroupBox>
#include <QRadioButton>

#include "backoffice/reports/commercial/ui/commercial_form_controls.h"
#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "shared/routines/db/server_clock.h"

namespace tavil::backoffice {

TformRelContatosClientesFast::TformRelContatosClientesFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelContatosClientesFast"));
    setWindowTitle(QStringLiteral("Contatos do Cliente"));
    AmpliaCaixaFiltros(*this, 440, 250);
    QWidget *g = GroupBoxPrincipal1;
    RadioButtonAgendados = RadioFiltro(g, "RadioButtonAgendados", QStringLiteral("Agendados"), 10, 128, 110);
    RadioButtonEfetuados = RadioFiltro(g, "RadioButtonEfetuados", QStringLiteral("Efetuados"), 130, 128, 110);
    RadioButtonTodos = RadioFiltro(g, "RadioButtonTodos", QStringLiteral("Todos"), 250, 128, 110);
    RadioButtonAgendados->setChecked(true);
    RadioGroup1 = new QGroupBox(QStringLiteral("Clientes"), g);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(10, 154, 420, 88);
    // Created without text because the customer's name is not known yet; FormShow fills it in.
    rbSelecionado = RadioFiltro(RadioGroup1, "rbSelecionado", QString(), 10, 20, 400);
    rbTodos = RadioFiltro(RadioGroup1, "rbTodos", QStringLiteral("Todos"), 10, 42, 400);
    rbFiltrados = RadioFiltro(RadioGroup1, "rbFiltrados", QStringLiteral("Filtrados"), 10, 64, 400);
    rbSelecionado->setChecked(true);
    // Two sets of options, the customers' inside the box that sits among the kinds of contact: each set its
    // own group, so that Tab reaches the chosen option of each (a set of loose options would take in the
    // box's too and leave it no stop).
    auto *tipos = new QButtonGroup(this);
    for (QRadioButton *b : {RadioButtonAgendados, RadioButtonEfetuados, RadioButtonTodos})
        tipos->addButton(b);
    auto *clientes = new QButtonGroup(this);
    for (QRadioButton *b : {rbSelecionado, rbTodos, rbFiltrados})
        clientes->addButton(b);
    MontaRelContatos(*frxReportPrincipal);
}

void TformRelContatosClientesFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    const QDate hoje = shared::LeDataHoraServidor(&Conexao(), QLatin1Char('D')).date();
    // Goes to the first of the month and then 30 days back, not one calendar month: on 15 March
    // 2024 it starts from 1 March and gives 31 January 2024. The server's clock is used, so a
    // wrong workstation date does not shift the period.
    dtpInicial->setDate(QDate(hoje.year(), hoje.month(), 1).addDays(-30));
    dtpFinal->setDate(hoje);
    // Cuts the name to its first 40 characters for the option's label; `sNomeCliente` itself stays
    // whole.
    rbSelecionado->setText(sNomeCliente.left(40));
}

TSelecaoContatos TformRelContatosClientesFast::SelecaoCliente() const
{
    // Tests two of the three options and lets the last case stand for the rest, so the result is
    // `Selecionado` even if no button were checked. That matches the option ticked in the
    // constructor.
    return rbTodos->isChecked()       ? TSelecaoContatos::Todos
           : rbFiltrados->isChecked() ? TSelecaoContatos::Filtro
                                      : TSelecaoContatos::Selecionado;
}

TTipoContato TformRelContatosClientesFast::TipoContato() const
{
    // Same pattern as SelecaoCliente: `Agendados` is both the starting option and the fallback.
    return RadioButtonEfetuados->isChecked() ? TTipoContato::Efetuados
           : RadioButtonTodos->isChecked()   ? TTipoContato::Todos
                                             : TTipoContato::Agendados;
}

void TformRelContatosClientesFast::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    TFiltroContatos f;
    f.inicio = dtpInicial->date();
    f.fim = dtpFinal->date();
    f.selecao = SelecaoCliente();
    // The single customer and the id list are both filled in whatever the choice; `f.selecao`
    // tells which kind of selection is meant.
    f.cliente = iIDCliente;
    f.filtrados = identificadores;
    f.tipo = TipoContato();
    {
        TAguardeRelatorio aguarde;
        Contatos = CarregaContatos(Conexao(), f);
    }
    // Comes after the block above so that `aguarde` is already gone when an empty result is
    // handled.
    AbortaSeVazio(Contatos->rowCount() == 0);
}

void TformRelContatosClientesFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    // Both choices are read from the buttons again here, not kept from the load, so they describe
    // the loaded rows only while the buttons stay unchanged between the two steps.
    ConfiguraRelContatos(*frxReportPrincipal, Contatos, SelecaoCliente(), TipoContato());
}

QVariantList TformRelContatosClientesFast::identificadoresVariant() const
{
    return ValoresDe(identificadores);
}

void TformRelContatosClientesFast::setIdentificadoresVariant(const QVariantList &v)
{
    identificadores = IdentificadoresDe(v);
}

} // namespace tavil::backoffice
