/*
 * Drives the pre-sales report form, where a status choice and a set of mutually exclusive report
 * kinds decide which other boxes can be ticked. SituacaoClick, ConferenciaClick and OpcaoClick
 * each adjust the boxes they govern and finish, directly or through one another, in
 * atualizaDependentes, which settles the sub-options and the person list. Opcoes turns the
 * resulting state into one options value, used for both loading and layout. CarregaConsultas must
 * come before ConfiguraRelatorio, since it sets cTaxaServico and m_dados.
 */
#include "backoffice/reports/commercial/ui/rel_prevendas_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "backoffice/reports/commercial/presales_report.h"
#include "backoffice/reports/commercial/ui/commercial_form_controls.h"
#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "platform/dataset/dataset_error.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

namespace {

const QString kAindaNao = QStringLiteral("Ainda não disponível nesta versão");

// Clears and disables (or enables) a box.
void habilita(QCheckBox *c, bool sim)
{
    // Enabling leaves the tick as it was, while disabling removes it for good: a box that is
    // enabled again later comes back unticked. setChecked does not emit clicked, so the click
    // handlers can use this without setting each other off.
    c->setEnabled(sim);
    if (!sim)
        c->setChecked(false);
}

} // namespace

TformRelPreVendasFast::TformRelPreVendasFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelPreVendasFast"));
    setWindowTitle(QStringLiteral("Relatório de Pré-Vendas"));
    AmpliaCaixaFiltros(*this, 500, 390);
    QWidget *g = GroupBoxPrincipal1;
    auto *situacao = new QGroupBox(QStringLiteral("Situação"), g);
    situacao->setObjectName(QStringLiteral("rgSituacao"));
    situacao->setGeometry(10, 10, 480, 76);
    rdbAbertas = RadioFiltro(situacao, "rdbAbertas", QStringLiteral("Abertas"), 10, 22, 110);
    rdbFechadas = RadioFiltro(situacao, "rdbFechadas", QStringLiteral("Fechadas"), 130, 22, 110);
    rdbTodas = RadioFiltro(situacao, "rdbTodas", QStringLiteral("Todas"), 250, 22, 150);
    rbPreVendaGerencial =
        RadioFiltro(situacao, "rbPreVendaGerencial", QStringLiteral("Pré Venda Gerencial"), 10, 48, 150);
    chbxPreVendaGerEmitida =
        CaixaFiltro(situacao, "chbxPreVendaGerEmitida", QStringLiteral("Emitidas"), 170, 48);
    chbxPreVendaGerEmitida->setEnabled(false); // only with the management radio
    rdbTodas->setChecked(true);
    chkItemPorItem = CaixaFiltro(g, "chkItemPorItem", QStringLiteral("Item por Item"), 10, 94);
    chkAgrupadoItemItem = CaixaFiltro(g, "chkAgrupadoItemItem", QStringLiteral("Agrupado"), 250, 94);
    chkPorDia = CaixaFiltro(g, "chkPorDia", QStringLiteral("Totalizar por dia"), 10, 118);
    chkAgrupadoItemData = CaixaFiltro(g, "chkAgrupadoItemData", QStringLiteral("Agrupar por item"), 250, 118);
    chkPorAtendente = CaixaFiltro(g, "chkPorAtendente", QStringLiteral("Por atendente"), 10, 142);
    cbAtendItemPorItem = CaixaFiltro(g, "cbAtendItemPorItem", QStringLiteral("Item por item"), 250, 142);
    chkPorEntregador = CaixaFiltro(g, "chkPorEntregador", QStringLiteral("Por entregador"), 10, 166);
    chkTotBairro = CaixaFiltro(g, "chkTotBairro", QStringLiteral("Totalizar por bairro"), 250, 166);
    chkItemCancelado = CaixaFiltro(g, "chkItemCancelado", QStringLiteral("Item por Item cancelado"), 10, 190);
    chkAdiantamentos = CaixaFiltro(g, "chkAdiantamentos", QStringLiteral("Com Adiantamentos"), 250, 190);
    chkTotOcupantes = CaixaFiltro(g, "chkTotOcupantes", QStringLiteral("Totalizar ocupantes"), 10, 214);
    cbConferencia = CaixaFiltro(g, "cbConferencia", QStringLiteral("Impressão de Conferência"), 250, 214);
    connect(cbConferencia, &QCheckBox::clicked, this, [this] { ConferenciaClick(); });
    lblAtendente = new QLabel(QStringLiteral("Atendente"), g);
    lblAtendente->setObjectName(QStringLiteral("lblAtendente"));
    lblAtendente->setGeometry(10, 242, 80, 20);
    cbxAtendente = new QComboBox(g);
    cbxAtendente->setObjectName(QStringLiteral("cbxAtendente"));
    cbxAtendente->setGeometry(90, 240, 300, 24);
    lblAtendente->setBuddy(cbxAtendente);
    // The clicked box is captured by value, so one handler can tell which of the seven boxes it is
    // serving.
    for (QCheckBox *c : exclusivas() + QList<QCheckBox *>{chkTotOcupantes})
        connect(c, &QCheckBox::clicked, this, [this, c] { OpcaoClick(c); });
    for (QCheckBox *c : {chkAgrupadoItemItem, chkAgrupadoItemData, cbAtendItemPorItem, chkTotBairro})
        connect(c, &QCheckBox::clicked, this, [this] { atualizaDependentes(); });
    for (QRadioButton *r : {rdbAbertas, rdbFechadas, rdbTodas, rbPreVendaGerencial})
        connect(r, &QRadioButton::clicked, this, [this] { SituacaoClick(); });
    DesceAbaixoDoPeriodo(*this, 110);
    // Brings the boxes in line with the initial "Todas" status: chkAdiantamentos and the four
    // sub-options start disabled and the person list hidden. It touches nearly every control, so
    // it has to stay after their creation.
    SituacaoClick();
    MontaRelPreVendas(*frxReportPrincipal);
}

// The kinds of which one at most stays ticked after a click. chkTotOcupantes is left out because
// it can be combined with some of them; see OpcaoClick.
QList<QCheckBox *> TformRelPreVendasFast::exclusivas() const
{
    return {chkItemPorItem, chkPorDia, chkPorAtendente, chkItemCancelado, chkPorEntregador, chkAdiantamentos};
}

void TformRelPreVendasFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    dtpInicial->setDate(QDate::currentDate().addDays(-30));
    dtpFinal->setDate(QDate::currentDate());
    // The management status and its "Emitidas" box are offered only when the database reports such
    // documents.
    const bool gr = shared::ExisteDocumentoGR(&Conexao());
    rbPreVendaGerencial->setVisible(gr);
    chbxPreVendaGerEmitida->setVisible(gr);
}

void TformRelPreVendasFast::atualizaDependentes()
{
    // Each sub-option follows its parent kind and loses its tick when the parent is cleared.
    // Callers therefore change the parents first and call this last.
    const bool gerencial = rbPreVendaGerencial->isChecked();
    habilita(chkAgrupadoItemItem, !gerencial && chkItemPorItem->isChecked());
    habilita(chkAgrupadoItemData, !gerencial && chkPorDia->isChecked());
    habilita(cbAtendItemPorItem, !gerencial && chkPorAtendente->isChecked());
    habilita(chkTotBairro, !gerencial && chkPorEntregador->isChecked());
    // One combo box serves both attendants and deliverers, so either kind shows it. OpcaoClick
    // does the filling; here only the visibility changes.
    const bool lista = chkPorAtendente->isChecked() || chkPorEntregador->isChecked();
    lblAtendente->setVisible(lista);
    cbxAtendente->setVisible(lista);
}

void TformRelPreVendasFast::OpcaoClick(QCheckBox *clicada)
{
    // Ticking a kind clears the other five. Ticking chkTotOcupantes clears all six, as none of
    // them equals the clicked box. The reverse does not hold: with chkTotOcupantes ticked, a click
    // on chkPorDia keeps both, and of the kinds only chkItemCancelado removes it. Unticking a box
    // leaves the rest alone.
    if (clicada->isChecked())
        for (QCheckBox *c : exclusivas())
            c->setChecked(c == clicada);
    if (clicada == chkItemCancelado && clicada->isChecked())
        chkTotOcupantes->setChecked(false);
    // the attendants' or deliverers' list, "Todos" first
    cbxAtendente->clear();
    cbxAtendente->addItem(QStringLiteral("Todos"));
    if (chkPorAtendente->isChecked() || chkPorEntregador->isChecked()) {
        // The two kinds exclude each other, so if it is not the attendant kind it must be the
        // deliverer kind.
        const bool atendente = chkPorAtendente->isChecked();
        lblAtendente->setText(atendente ? QStringLiteral("Atendente") : QStringLiteral("Entregador"));
        cbxAtendente->addItems(PessoasPreVenda(Conexao(), atendente));
    }
    cbxAtendente->setCurrentIndex(0);
    atualizaDependentes();
}

void TformRelPreVendasFast::SituacaoClick()
{
    const bool gerencial = rbPreVendaGerencial->isChecked();
    // Runs before cbConferencia is read: the management status clears that box, so conferencia
    // below is false in that case.
    habilita(cbConferencia, !gerencial);
    const bool conferencia = cbConferencia->isChecked();
    // Management status disables all seven boxes. With the conference print on, only
    // chkItemPorItem and chkPorDia stay available; otherwise all seven are enabled for the moment.
    for (QCheckBox *c : exclusivas() + QList<QCheckBox *>{chkTotOcupantes})
        habilita(c, !gerencial && (!conferencia || c == chkItemPorItem || c == chkPorDia));
    // Narrows what the loop has just enabled: advances go with open pre-sales only, so moving from
    // "Abertas" to "Fechadas" also removes that tick. In the other two modes the loop has already
    // disabled the box.
    if (!gerencial && !conferencia)
        habilita(chkAdiantamentos, rdbAbertas->isChecked());
    habilita(chbxPreVendaGerEmitida, gerencial);
    atualizaDependentes();
}

void TformRelPreVendasFast::ConferenciaClick()
{
    // the conference page lists only the item-by-item and per-day layouts besides the plain lists
    if (cbConferencia->isChecked()) {
        for (QCheckBox *c : exclusivas() + QList<QCheckBox *>{chkTotOcupantes})
            if (c != chkItemPorItem && c != chkPorDia)
                habilita(c, false);
        // These two stay enabled, so their ticks are cleared separately and the conference print
        // starts from the plain list.
        chkItemPorItem->setChecked(false);
        chkPorDia->setChecked(false);
    } else {
        // chkItemPorItem and chkPorDia are not listed because the conference print does not
        // disable them; a tick on either survives the switch back.
        for (QCheckBox *c : {chkPorAtendente, chkPorEntregador, chkItemCancelado, chkTotOcupantes})
            habilita(c, true);
        habilita(chkAdiantamentos, rdbAbertas->isChecked());
    }
    // Called for its side effects: it resets the person list and updates the sub-options. After
    // switching on, chkItemPorItem is unticked, so the exclusion step is skipped.
    OpcaoClick(chkItemPorItem);
}

bool TformRelPreVendasFast::conferenciaVisivel() const
{
    // isHidden reports an explicit hide, whereas isVisible is also false while the form itself is
    // not shown. The property can therefore be read correctly before the form opens.
    return !cbConferencia->isHidden();
}

void TformRelPreVendasFast::DefineConferenciaVisivel(bool visivel)
{
    cbConferencia->setVisible(visivel);
    // Unticking from code emits no clicked signal, so the handler is called by hand; without it
    // the kinds disabled by the conference print would stay disabled.
    if (!visivel && cbConferencia->isChecked()) {
        cbConferencia->setChecked(false);
        ConferenciaClick();
    }
}

TOpcoesPreVendas TformRelPreVendasFast::Opcoes() const
{
    TOpcoesPreVendas o;
    o.inicial = dtpInicial->date();
    o.final = dtpFinal->date();
    o.situacao = rbPreVendaGerencial->isChecked() ? SituacaoPreVendas::Gerencial
                 : rdbAbertas->isChecked()        ? SituacaoPreVendas::Abertas
                 : rdbFechadas->isChecked()       ? SituacaoPreVendas::Fechadas
                                                  : SituacaoPreVendas::Todas;
    o.emitidas = chbxPreVendaGerEmitida->isChecked();
    o.itemPorItem = chkItemPorItem->isChecked();
    o.agrupado = chkAgrupadoItemItem->isChecked();
    o.porDia = chkPorDia->isChecked();
    o.agruparItem = chkAgrupadoItemData->isChecked();
    o.porAtendente = chkPorAtendente->isChecked();
    o.atendItemPorItem = cbAtendItemPorItem->isChecked();
    o.porEntregador = chkPorEntregador->isChecked();
    o.totBairro = chkTotBairro->isChecked();
    o.itemCancelado = chkItemCancelado->isChecked();
    o.adiantamentos = chkAdiantamentos->isChecked();
    o.totOcupantes = chkTotOcupantes->isChecked();
    // isVisible also requires the parent widgets to be shown, so this is false while the form is
    // not on screen.
    o.conferencia = cbConferencia->isVisible() && cbConferencia->isChecked();
    o.atendente =
        cbxAtendente->currentText().isEmpty() ? QStringLiteral("Todos") : cbxAtendente->currentText();
    o.taxaServico = cTaxaServico;
    return o;
}

void TformRelPreVendasFast::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    // Cleared first so that the rate of an earlier run does not carry over to a kind that uses
    // none. It must be settled before Opcoes copies it below.
    cTaxaServico = 0;
    if (chkPorAtendente->isChecked() || chkPorEntregador->isChecked()) {
        // a value that is not a number reaches the global handler
        cTaxaServico =
            TaxaServicoPreVenda(shared::LeParametro(Conexao(), QStringLiteral("BRASK_TAXA_SERVICO")),
                                shared::LeParametro(Conexao(), QStringLiteral("PREVENDA_TAXA_SERVICO")));
    }
    {
        // The inner block destroys aguarde before the empty check runs, and also when loading
        // throws.
        TAguardeRelatorio aguarde;
        m_dados = CarregaPreVendas(Conexao(), Opcoes());
    }
    AbortaSeVazio(m_dados.linhasPrincipais() == 0);
}

void TformRelPreVendasFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelPreVendas(*frxReportPrincipal, Opcoes(), m_dados);
}

} // namespace tavil::backoffice
