#include "backoffice/reports/sales/ui/rel_resumo_cliente_estoque_form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "shared/routines/parameters/stock_write_off.h"

namespace tavil::backoffice {

TformRelResumoVendasClienteEstoque::TformRelResumoVendasClienteEstoque(QWidget *parent,
                                                                       platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao), naturezas(GroupBoxPrincipal1)
{
    setObjectName(QStringLiteral("formRelResumoVendasClienteEstoque"));
    setWindowTitle(QStringLiteral("Resumo de Vendas por Cliente"));
    AmpliaCaixaFiltros(*this, 540, 400);
    QWidget *g = GroupBoxPrincipal1;
    naturezas.chbxMarcarDesmarcar->setObjectName(QStringLiteral("cbMarcarDesmarcar"));
    cbAut = CaixaFiltro(g, "cbAut", QStringLiteral("Filtrar por data de autorização"), 10, 60);
    chbxDocGR = CriaCaixaGerencial(g);
    chbxDocGR->setGeometry(280, 60, 250, 20);
    chbxDocGR->setVisible(false);
    naturezas.chbOperacoes->setGeometry(10, 90, 520, 270);
    naturezas.chbxMarcarDesmarcar->setGeometry(10, 366, 400, 20);
    LembraCaixaAutorizacao(this, cbAut, QStringLiteral("VENDASCLIENTEESTOQUE"));
    connect(cbAut, &QCheckBox::clicked, this, [this] { cbAutClick(); });
}

void TformRelResumoVendasClienteEstoque::cbAutClick()
{
    if (cbAut->isChecked())
        chbxDocGR->setChecked(false);
    chbxDocGR->setEnabled(!cbAut->isChecked());
}

void TformRelResumoVendasClienteEstoque::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    chbxDocGR->setVisible(shared::DocumentosGRAtivos());
    cbAutClick();
    dtpFinal->setDate(QDate::currentDate());
    dtpInicial->setDate(QDate::currentDate().addDays(-30));
    naturezas.Preenche(
        NaturezasVenda(Conexao(), {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")}));
    setWindowTitle(bBrowseEstoque ? QStringLiteral("Resumo de Vendas por Item/Cliente")
                                  : QStringLiteral("Resumo de Vendas por Cliente"));
    // the summary follows the browse's filters: the information button tells so
    btnInfo->setVisible(true);
}

TOpcoesResumoClienteEstoque TformRelResumoVendasClienteEstoque::Opcoes() const
{
    TOpcoesResumoClienteEstoque o;
    o.inicial = dtpInicial->date();
    o.final = dtpFinal->date();
    o.porItem = bBrowseEstoque;
    o.identificadores = IdentificadoresDe(m_identificadores);
    const QList<TNaturezaVenda> marcadas = naturezas.Marcadas();
    o.todasNaturezas = marcadas.size() == naturezas.Todas().size();
    for (const TNaturezaVenda &n : marcadas)
        o.naturezas << n.id;
    o.porAutorizacao = cbAut->isChecked();
    o.gerencial = chbxDocGR->isChecked() && !o.porAutorizacao;
    return o;
}

void TformRelResumoVendasClienteEstoque::CarregaConsultas()
{
    NovoRelatorioVendas(*this, MontaRelResumoClienteEstoque);
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        m_linhas = CarregaResumoClienteEstoque(Conexao(), Opcoes(), &m_consultas);
    }
    AbortaSeVazio(m_linhas->rowCount() == 0);
}

void TformRelResumoVendasClienteEstoque::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelResumoClienteEstoque(*frxReportPrincipal, Opcoes(), filtrosRelatorio, m_linhas);
}

} // namespace tavil::backoffice
