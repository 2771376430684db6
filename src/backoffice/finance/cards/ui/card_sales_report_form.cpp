/*
 * Adds the managerial pre-sale option to the standard period report: the constructor builds the
 * layout, showing the window decides whether the option appears, and each load queries the period
 * and publishes the rows to the report.
 */
#include "backoffice/finance/cards/ui/card_sales_report_form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>

#include "shared/routines/business/issuer_facts.h"

namespace tavil::backoffice {

TformRelVendasCartao::TformRelVendasCartao(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("TformRelVendasCartao"));
    setWindowTitle(QStringLiteral("Relatório de Vendas no Cartão"));
    chbxDocGR = new QCheckBox(QStringLiteral("Considerar Pré Venda Gerencial"), GroupBoxPrincipal1);
    chbxDocGR->setObjectName(QStringLiteral("chbxDocGR"));
    chbxDocGR->setGeometry(10, 130, GroupBoxPrincipal1->width() - 20, 22);
    chbxDocGR->setChecked(false);
    MontaRelatorioVendasCartao(*frxReportPrincipal);
}

void TformRelVendasCartao::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    // Checked on every showing, so the box follows what the database holds at that moment.
    chbxDocGR->setVisible(shared::ExisteDocumentoGR(&Conexao()));
    chbxDocGR->setText(QStringLiteral("Considerar ") + QStringLiteral("Pré Venda Gerencial"));
}

void TformRelVendasCartao::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    // isHidden looks at the box's own flag, whereas isVisible would also be false while the window
    // itself is not on screen. A tick on a hidden box does not count.
    const bool considerarGR = !chbxDocGR->isHidden() && chbxDocGR->isChecked();
    qryDados = VendasCartao(Conexao(), dtpInicial->date(), dtpFinal->date(), considerarGR);
    PublicaVendasCartao(*frxReportPrincipal, qryDados);
}

void TformRelVendasCartao::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
}

} // namespace tavil::backoffice
