#include "backoffice/reports/sales/ui/rel_condicionais_form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QRadioButton>

#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"

namespace tavil::backoffice {

TfrmRelCondicionais::TfrmRelCondicionais(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("frmRelCondicionais"));
    setWindowTitle(QStringLiteral("Condicionais"));
    QWidget *g = GroupBoxPrincipal1;
    chkDetalhado = new QCheckBox(QStringLiteral("Detalhado"), g);
    chkDetalhado->setObjectName(QStringLiteral("chkDetalhado"));
    chkDetalhado->setGeometry(10, 120, 250, 20);
    rbAbertas = new QRadioButton(QStringLiteral("Abertas/Pendentes"), g);
    rbAbertas->setObjectName(QStringLiteral("rbAbertas"));
    rbAbertas->setGeometry(10, 146, 250, 20);
    rbAbertas->setChecked(true);
    rbCanceladas = new QRadioButton(QStringLiteral("Canceladas"), g);
    rbCanceladas->setObjectName(QStringLiteral("rbCanceladas"));
    rbCanceladas->setGeometry(10, 168, 250, 20);
}

void TfrmRelCondicionais::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    dtpInicial->setDate(dtpFinal->date().addMonths(-1));
}

TOpcoesCondicionais TfrmRelCondicionais::Opcoes() const
{
    return {dtpInicial->date(), dtpFinal->date(), chkDetalhado->isChecked(), rbCanceladas->isChecked()};
}

void TfrmRelCondicionais::CarregaConsultas()
{
    NovoRelatorioVendas(*this, MontaRelCondicionais);
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        m_linhas = CarregaCondicionais(Conexao(), Opcoes());
    }
    AbortaSeVazio(m_linhas->rowCount() == 0);
}

void TfrmRelCondicionais::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelCondicionais(*frxReportPrincipal, Opcoes(), m_linhas);
}

} // namespace tavil::backoffice
