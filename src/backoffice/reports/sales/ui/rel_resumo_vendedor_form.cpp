/*
 * Runs the period dialog of the sales summary per salesperson, optionally restricted to a set of
 * products. The product ids do not travel in the options: m_restricao says that a restriction
 * applies, and CarregaConsultas hands the ids to the database step before the query.
 * m_produtosGravados records that this was done, and both ways of changing the ids reset it.
 * FormShow fills the natures without the CFOPs ending in 929, which the information button
 * explains, and with bGravarCarregarOpcoes set the options are restored at showing and stored at
 * hiding.
 */
#include "backoffice/reports/sales/ui/rel_resumo_vendedor_form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "platform/db/query.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/stock_write_off.h"

namespace tavil::backoffice {

TformRelResumoVendasVendedor::TformRelResumoVendasVendedor(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao), naturezas(GroupBoxPrincipal1)
{
    setObjectName(QStringLiteral("formRelResumoVendasVendedor"));
    setWindowTitle(QStringLiteral("Resumo das Vendas por Vendedor"));
    AmpliaCaixaFiltros(*this, 420, 380);
    QWidget *g = GroupBoxPrincipal1;
    naturezas.chbOperacoes->setObjectName(QStringLiteral("clbOperacoes"));
    chbxIgnorarDevolvidos = new QCheckBox(QStringLiteral("Ignorar itens devolvidos"), g);
    chbxIgnorarDevolvidos->setObjectName(QStringLiteral("chbxIgnorarDevolvidos"));
    chbxIgnorarDevolvidos->setGeometry(10, 120, 400, 20);
    chbxDocGR = CriaCaixaGerencial(g);
    chbxDocGR->setGeometry(10, 142, 400, 20);
    chbxDocGR->setVisible(false);
    naturezas.chbOperacoes->setGeometry(10, 166, 400, 176);
    naturezas.chbxMarcarDesmarcar->setGeometry(10, 348, 400, 20);
}

// Adds one id given as text, where " 12 " yields 12. Text that is not a number adds nothing but
// still switches the restriction on, so the report can be restricted to an empty list.
void TformRelResumoVendasVendedor::AddConsultaIdentificadorProduto(const QString &identificador)
{
    m_restricao = true;
    m_produtosGravados = false;
    bool ok = false;
    const int id = identificador.trimmed().toInt(&ok);
    if (ok)
        m_produtos << id;
}

QVariantList TformRelResumoVendasVendedor::Identificadores() const
{
    QVariantList r;
    for (int id : m_produtos)
        r << id;
    return r;
}

// Replaces the ids instead of adding to them. An empty list also counts as a restriction.
void TformRelResumoVendasVendedor::DefineIdentificadores(const QVariantList &ids)
{
    m_produtos = IdentificadoresDe(ids);
    m_restricao = true;
    m_produtosGravados = false;
}

void TformRelResumoVendasVendedor::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    // Has to precede the restoring of options below, because caixasGravadas leaves the managerial
    // box out while it is hidden.
    chbxDocGR->setVisible(shared::DocumentosGRAtivos());
    btnInfo->setVisible(true);
    dtpFinal->setDate(QDate::currentDate());
    dtpInicial->setDate(QDate::currentDate().addDays(-30));
    QList<TNaturezaVenda> lista;
    for (const TNaturezaVenda &n : NaturezasVenda(
             Conexao(), {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("4")}))
        if (n.cfop.mid(1, 3) != QLatin1String("929"))
            lista << n;
    naturezas.Preenche(lista);
    // Runs after Preenche so that the stored choices meet a filled list of natures.
    if (bGravarCarregarOpcoes)
        naturezas.AplicaOpcoesDashboard(objectName(), caixasGravadas());
}

// The boxes a dashboard's form remembers, in the order they are read: the hidden "Somar Seguro, frete e
// outras despesas" is always ticked and never kept; "Considerar" only while it is shown.
QList<QPair<QCheckBox *, QString>> TformRelResumoVendasVendedor::caixasGravadas() const
{
    QList<QPair<QCheckBox *, QString>> caixas;
    for (QCheckBox *c : {chbxIgnorarDevolvidos, naturezas.chbxMarcarDesmarcar, chbxDocGR})
        if (c != chbxDocGR || !chbxDocGR->isHidden())
            caixas << qMakePair(c, c->objectName());
    return caixas;
}

void TformRelResumoVendasVendedor::hideEvent(QHideEvent *event)
{
    // Stored at hiding, while the controls still hold the user's last choices.
    if (bGravarCarregarOpcoes)
        naturezas.GravaOpcoesDashboard(objectName(), caixasGravadas());
    TformRelPadraoPeriodoFast::hideEvent(event);
}

void TformRelResumoVendasVendedor::btnInfoClick()
{
    // Looked up at each click, so the message names the nature found at that moment.
    const QString natureza = NaturezaCupomRegistrado(Conexao());
    shared::MostraMensagem(
        QStringLiteral("Este relatório não listará Notas Fiscais feitas com Natureza da Operação ") +
            natureza +
            QStringLiteral(" (CFOP 5929/6929), pois duplicaria os valores ao exibir o documento original e a "
                           "Nota Fiscal."),
        shared::MessageKind::Information);
}

TOpcoesResumoVendedor TformRelResumoVendasVendedor::Opcoes() const
{
    TOpcoesResumoVendedor o;
    o.inicial = dtpInicial->date();
    o.final = dtpFinal->date();
    o.naturezas = naturezas.Marcadas();
    o.ignorarDevolvidos = chbxIgnorarDevolvidos->isChecked();
    o.gerenciais = chbxDocGR->isChecked();
    // Only the flag goes into the options; the ids themselves are passed to
    // PreparaProdutosVendedor.
    o.restringeProdutos = m_restricao;
    o.filtro = m_filtro;
    return o;
}

void TformRelResumoVendasVendedor::CarregaConsultas()
{
    NovoRelatorioVendas(*this, MontaResumoVendedor);
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        // The ids are prepared once per list, so running the report again with another period goes
        // straight to the query. The flag is set only after the call returns, so an exception
        // there leaves the work to be repeated next time.
        if (m_restricao && !m_produtosGravados) {
            PreparaProdutosVendedor(Conexao(), m_produtos);
            m_produtosGravados = true;
        }
        m_dados = CarregaResumoVendedor(Conexao(), Opcoes());
    }
    AbortaSeVazio(m_dados.vazio);
}

void TformRelResumoVendasVendedor::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraResumoVendedor(*frxReportPrincipal, Opcoes(), m_dados);
}

} // namespace tavil::backoffice
