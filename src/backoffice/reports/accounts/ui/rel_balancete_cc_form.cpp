/*
 * Lets the user choose a period, an order and a date basis for the cost centre balance, then loads
 * and prints it. The constructor adds the filters to the inherited period form and builds the
 * report layout once. CarregaConsultas turns the filters into options and keeps the rows in
 * cdsBalancete, from which ConfiguraRelatorio feeds the report, so loading must come first.
 */
#include "backoffice/reports/accounts/ui/rel_balancete_cc_form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QRadioButton>

#include "backoffice/reports/commercial/ui/commercial_form_controls.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"

namespace tavil::backoffice {

TformRelBalanceteCCFast::TformRelBalanceteCCFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelBalanceteCCFast"));
    setWindowTitle(QStringLiteral("Balancete - Centro de Custos"));
    // Makes room for the controls below: the lowest, pnlData, ends at 230 + 58 = 288, within the
    // 300 asked for.
    AmpliaCaixaFiltros(*this, 440, 300);
    chbxOcultarSemMov = CaixaFiltro(GroupBoxPrincipal1, "chbxOcultarSemMov",
                                    QString::fromUtf8("Ocultar Centro de Custos sem movimentação"), 10, 118);
    chbxOcultarSemMov->resize(420, chbxOcultarSemMov->height());
    // Radio buttons exclude one another within the same parent. The order pair lives in this box
    // and the date pair in pnlData, so a choice in one leaves the other alone.
    auto *ordem = new QGroupBox(GroupBoxPrincipal1);
    ordem->setObjectName(QStringLiteral("rgOrdem"));
    ordem->setGeometry(10, 144, 420, 54);
    rbOrdemCodigo = RadioFiltro(ordem, "rbOrdemCodigo",
                                QString::fromUtf8("Ordenar por código do Centro de Custos"), 10, 6, 400);
    rbOrdemDesc = RadioFiltro(ordem, "rbOrdemDesc",
                              QString::fromUtf8("Ordenar por descrição do Centro de Custos"), 10, 28, 400);
    rbOrdemCodigo->setChecked(true);
    cbDetalha_PlanoConta = CaixaFiltro(GroupBoxPrincipal1, "cbDetalha_PlanoConta",
                                       QStringLiteral("Detalhar por Plano de Contas"), 10, 204);
    cbDetalha_PlanoConta->resize(420, cbDetalha_PlanoConta->height());
    pnlData = new QFrame(GroupBoxPrincipal1);
    pnlData->setObjectName(QStringLiteral("pnlData"));
    pnlData->setFrameShape(QFrame::StyledPanel);
    pnlData->setGeometry(10, 230, 420, 58);
    pnlData->setAutoFillBackground(true);
    rb_DtEmissao =
        RadioFiltro(pnlData, "rb_DtEmissao", QString::fromUtf8("Todos por data de Lançamento"), 10, 6, 400);
    rb_DtPagamento = RadioFiltro(pnlData, "rb_DtPagamento",
                                 QStringLiteral("Apenas Pagos por data de Pagamento"), 10, 30, 400);
    rb_DtEmissao->setChecked(true);
    MontaRelBalanceteCC(*frxReportPrincipal);
}

// Reads the widgets anew on each call. Only one radio of each pair is read, as the other is its
// opposite.
TOpcoesBalanceteCC TformRelBalanceteCCFast::opcoes() const
{
    TOpcoesBalanceteCC o;
    o.inicial = dtpInicial->date();
    o.final = dtpFinal->date();
    o.ocultarSemMovimento = chbxOcultarSemMov->isChecked();
    o.ordemDescricao = rbOrdemDesc->isChecked();
    o.detalhaPlanoConta = cbDetalha_PlanoConta->isChecked();
    o.porPagamento = rb_DtPagamento->isChecked();
    return o;
}

void TformRelBalanceteCCFast::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    TAguardeRelatorio aguarde;
    cdsBalancete = CarregaBalanceteCC(Conexao(), opcoes());
}

void TformRelBalanceteCCFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    // The options go along with the rows, so the filters should still be as they were when the
    // rows were loaded.
    ConfiguraRelBalanceteCC(*frxReportPrincipal, cdsBalancete, opcoes());
}

} // namespace tavil::backoffice
