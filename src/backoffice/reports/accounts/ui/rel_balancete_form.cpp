/*
 * Adds the trial balance's filters to the inherited period form, and loads and prints its rows.
 * CarregaConsultas copies the filters into a TOpcoesBalancete and stores the result in
 * cdsBalancete, which ConfiguraRelatorio hands to the report layout made in the constructor.
 */
#include "backoffice/reports/accounts/ui/rel_balancete_form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QRadioButton>

#include "backoffice/reports/commercial/ui/commercial_form_controls.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"

namespace tavil::backoffice {

TformRelBalanceteFast::TformRelBalanceteFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelBalanceteFast"));
    setWindowTitle(QStringLiteral("Balancete"));
    AmpliaCaixaFiltros(*this, 420, 230);
    chbxOcultarSemMov = CaixaFiltro(GroupBoxPrincipal1, "chbxOcultarSemMov",
                                    QString::fromUtf8("Ocultar contas sem movimentação"), 10, 118);
    chbxPagRec = CaixaFiltro(GroupBoxPrincipal1, "chbxPagRec",
                             QStringLiteral("Considerar apenas Pagos/Recebidos"), 10, 142);
    chbxOcultarSemMov->resize(400, chbxOcultarSemMov->height());
    chbxPagRec->resize(400, chbxPagRec->height());
    // The box gives the two order radios a parent of their own, which makes them exclusive. It
    // ends at 168 + 54 = 222, inside the 230 asked for above.
    auto *ordem = new QGroupBox(GroupBoxPrincipal1);
    ordem->setObjectName(QStringLiteral("rgOrdem"));
    ordem->setGeometry(10, 168, 400, 54);
    rbOrdemCodigo =
        RadioFiltro(ordem, "rbOrdemCodigo", QString::fromUtf8("Ordenar por código da conta"), 10, 6, 380);
    rbOrdemDesc =
        RadioFiltro(ordem, "rbOrdemDesc", QString::fromUtf8("Ordenar por descrição da conta"), 10, 28, 380);
    // Gives the pair a starting choice, order by code, which leaves ordemDescricao false.
    rbOrdemCodigo->setChecked(true);
    MontaRelBalancete(*frxReportPrincipal);
}

void TformRelBalanceteFast::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    TAguardeRelatorio aguarde;
    TOpcoesBalancete o;
    o.inicial = dtpInicial->date();
    o.final = dtpFinal->date();
    o.apenasPagosRecebidos = chbxPagRec->isChecked();
    o.ocultarSemMovimento = chbxOcultarSemMov->isChecked();
    o.ordemDescricao = rbOrdemDesc->isChecked();
    cdsBalancete = CarregaBalancete(Conexao(), o);
}

void TformRelBalanceteFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    // Takes only the rows: hiding and ordering were already settled by the options passed to
    // CarregaBalancete.
    ConfiguraRelBalancete(*frxReportPrincipal, cdsBalancete);
}

} // namespace tavil::backoffice
