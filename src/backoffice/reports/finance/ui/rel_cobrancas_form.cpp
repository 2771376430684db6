/*
 * Prints the open receivables of a list of ids handed over by the opener, with two tick boxes that
 * change the result. The ids arrive through a variant property, the load step queries them into
 * `Dados`, and the configure step combines `Dados` with the filter line and the ticks.
 */
#include "backoffice/reports/finance/ui/rel_cobrancas_form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"

namespace tavil::backoffice {

TformRelCobrancasFast::TformRelCobrancasFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelCobrancasFast"));
    setWindowTitle(QString::fromUtf8("Relatório de Cobranças"));
    AmpliaCaixaFiltros(*this, 360, 80);
    chbxCidade = CaixaFiltro(GroupBoxPrincipal1, "chbxCidade", QStringLiteral("Separar por Cidade/UF"), 10, 22);
    chbxInfoCli = CaixaFiltro(GroupBoxPrincipal1, "chbxInfoCli", QString::fromUtf8("Exibir dados para cobrança"), 10, 48);
    MontaRelCobrancas(*frxReportPrincipal);
}

void TformRelCobrancasFast::FormShow()
{
    TformRelPadraoFast::FormShow();
    // its message tells that the report follows the filters on screen
    btnInfo->setVisible(true);
}

void TformRelCobrancasFast::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    TAguardeRelatorio aguarde;
    // The city tick goes to the query here and to the layout in ConfiguraRelatorio, so the two
    // steps have to see the same state. `chbxInfoCli` goes to the layout only.
    Dados = CarregaCobrancas(Conexao(), identificadores, chbxCidade->isChecked());
}

void TformRelCobrancasFast::ConfiguraRelatorio()
{
    TformRelPadraoFast::ConfiguraRelatorio();
    ConfiguraRelCobrancas(*frxReportPrincipal, Dados, filtrosRelatorio, chbxInfoCli->isChecked(),
                          chbxCidade->isChecked());
}

QVariantList TformRelCobrancasFast::identificadoresVariant() const
{
    return ValoresDe(identificadores);
}

void TformRelCobrancasFast::setIdentificadoresVariant(const QVariantList &v)
{
    // Lets an opener set the ids by property name as a QVariantList, while the form works on plain
    // ints.
    identificadores = IdentificadoresDe(v);
}

} // namespace tavil::backoffice
