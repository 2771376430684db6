/*
 * Reports fiscal-printer sales in one of four layouts, for a period and an optional register
 * number. Three boxes that exclude one another select the layout, and the item layout applies when
 * none is ticked. CarregaConsultas loads m_dados by the options and ConfiguraRelatorio binds it
 * with the options read again, so the layout must stay the same between the two.
 */
#include "backoffice/reports/sales/ui/rel_vendas_ecf_form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"

namespace tavil::backoffice {

TformRelVendasECFFast::TformRelVendasECFFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelVendasECFFast"));
    setWindowTitle(QStringLiteral("Relatório de Vendas no ECF"));
    AmpliaCaixaFiltros(*this, 540, 160);
    QWidget *g = GroupBoxPrincipal1;
    auto *rotulo = new QLabel(QStringLiteral("Número do Caixa:"), g);
    rotulo->setGeometry(280, 22, 110, 20);
    EdtCaixa = new QLineEdit(g);
    EdtCaixa->setObjectName(QStringLiteral("EdtCaixa"));
    EdtCaixa->setGeometry(390, 20, 80, 24);
    EdtCaixa->setMaxLength(6);
    // Accepts digits only, at most six, and also an empty field. The edit owns the validator and
    // frees it.
    EdtCaixa->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), EdtCaixa));
    rotulo->setBuddy(EdtCaixa);
    chkFormasPgto = CaixaFiltro(g, "chkFormasPgto", QStringLiteral("Por formas de pagamento"), 10, 60);
    cbCancelados = CaixaFiltro(g, "cbCancelados", QStringLiteral("Apenas itens cancelados"), 10, 85);
    chbxTributacao = CaixaFiltro(g, "chbxTributacao", QStringLiteral("Por tributação"), 10, 110);
    // toggled also fires when code changes a box, so the rule holds for setChecked as well as for
    // a click.
    for (QCheckBox *c : {chkFormasPgto, cbCancelados, chbxTributacao})
        connect(c, &QCheckBox::toggled, this, [this, c] { OpcaoExclusiva(c); });
}

void TformRelVendasECFFast::OpcaoExclusiva(QCheckBox *marcada)
{
    for (QCheckBox *c : {chkFormasPgto, cbCancelados, chbxTributacao}) {
        if (c == marcada)
            continue;
        // Clearing a ticked box fires toggled and runs this method again for that box. By mouse
        // this does not arise, because the other two boxes are disabled while one is ticked.
        if (marcada->isChecked())
            c->setChecked(false);
        c->setEnabled(!marcada->isChecked());
    }
}

void TformRelVendasECFFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    dtpFinal->setDate(QDate::currentDate());
    // Counts back 30 days from today: on 31 March the period starts on 1 March.
    dtpInicial->setDate(QDate::currentDate().addDays(-30));
}

TOpcoesVendasECF TformRelVendasECFFast::Opcoes() const
{
    TOpcoesVendasECF o;
    o.inicial = dtpInicial->date();
    o.final = dtpFinal->date();
    o.caixa = EdtCaixa->text();
    o.layout = chkFormasPgto->isChecked()    ? TLayoutVendasECF::FormasPagto
               : cbCancelados->isChecked()   ? TLayoutVendasECF::Cancelados
               : chbxTributacao->isChecked() ? TLayoutVendasECF::Tributacao
                                             : TLayoutVendasECF::Itens;
    return o;
}

void TformRelVendasECFFast::CarregaConsultas()
{
    NovoRelatorioVendas(*this, MontaRelVendasECF);
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        m_dados = CarregaVendasECF(Conexao(), Opcoes());
    }
    AbortaSeVazio(m_dados.vendas->rowCount() == 0);
}

void TformRelVendasECFFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelVendasECF(*frxReportPrincipal, Opcoes(), m_dados);
}

} // namespace tavil::backoffice
