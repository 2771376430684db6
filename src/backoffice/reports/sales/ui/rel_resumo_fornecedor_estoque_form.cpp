/*
 * Runs the period dialog of the purchase summary, which comes either per supplier or per product
 * and supplier. bBrowseEstoque picks the variant and has to be set before FormShow, which derives
 * the title and the conversion box from it. Opcoes turns the controls into one options value that
 * both the loading and the layout steps use. CarregaConsultas fills m_linhas and
 * ConfiguraRelatorio hands those rows to the report, so loading has to come first.
 */
#include "backoffice/reports/sales/ui/rel_resumo_fornecedor_estoque_form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>

#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"

namespace tavil::backoffice {

TformRelResumoComprasFornecedorEstoque::TformRelResumoComprasFornecedorEstoque(
    QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelResumoComprasFornecedorEstoque"));
    setWindowTitle(QStringLiteral("Resumo de Compras por Fornecedor"));
    AmpliaCaixaFiltros(*this, 540, 120);
    QWidget *g = GroupBoxPrincipal1;
    CheckBoxValorAdic =
        CaixaFiltro(g, "CheckBoxValorAdic", QStringLiteral("Incluir valores adicionais no Custo"), 10, 60);
    CheckBoxValorAdic->setFixedWidth(300);
    CheckBoxFatorConv =
        CaixaFiltro(g, "CheckBoxFatorConv", QStringLiteral("Considerar fator de conversão"), 10, 85);
    CheckBoxFatorConv->setFixedWidth(300);
    // Stays hidden here because bBrowseEstoque is a property set after construction; FormShow
    // decides.
    CheckBoxFatorConv->setVisible(false);
}

void TformRelResumoComprasFornecedorEstoque::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    dtpFinal->setDate(QDate::currentDate());
    // Set after the base FormShow so that these dates are the ones left in the fields: on 31 March
    // the period runs from 1 March to 31 March.
    dtpInicial->setDate(QDate::currentDate().addDays(-30));
    CheckBoxValorAdic->setChecked(false);
    CheckBoxFatorConv->setChecked(false);
    CheckBoxFatorConv->setVisible(bBrowseEstoque);
    setWindowTitle(bBrowseEstoque ? QStringLiteral("Resumo de Compras por Item/Fornecedor")
                                  : QStringLiteral("Resumo de Compras por Fornecedor"));
    // the summary follows the browse's filters: the information button tells so
    btnInfo->setVisible(true);
}

TOpcoesResumoFornecedorEstoque TformRelResumoComprasFornecedorEstoque::Opcoes() const
{
    TOpcoesResumoFornecedorEstoque o;
    o.inicial = dtpInicial->date();
    o.final = dtpFinal->date();
    o.porItem = bBrowseEstoque;
    o.identificadores = IdentificadoresDe(m_identificadores);
    o.valoresAdicionais = CheckBoxValorAdic->isChecked();
    // The factor counts only in the product variant, so a tick on the hidden box has no effect.
    o.fatorConversao = bBrowseEstoque && CheckBoxFatorConv->isChecked();
    return o;
}

void TformRelResumoComprasFornecedorEstoque::CarregaConsultas()
{
    NovoRelatorioVendas(*this, MontaRelResumoFornecedorEstoque);
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        // The inner block destroys aguarde before the empty check below runs.
        TAguardeRelatorio aguarde;
        m_linhas = CarregaResumoFornecedorEstoque(Conexao(), Opcoes());
    }
    AbortaSeVazio(m_linhas->rowCount() == 0);
}

void TformRelResumoComprasFornecedorEstoque::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelResumoFornecedorEstoque(*frxReportPrincipal, Opcoes(), filtrosRelatorio, m_linhas);
}

} // namespace tavil::backoffice
