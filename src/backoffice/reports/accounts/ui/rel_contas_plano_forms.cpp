/*
 * Groups the rows handed over by a browse window under the chart accounts of their movements, for
 * receivables or payables. FormShow loads the accounts in use and lists them ticked,
 * CarregaConsultas groups the rows for the accounts still ticked, and ConfiguraRelatorio prints
 * the result. The flag m_pagar, fixed at construction, picks the query, the grouping and the
 * layout throughout.
 */
#include "backoffice/reports/accounts/ui/rel_contas_plano_forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "shared/routines/reports/report_base.h"

namespace tavil::backoffice {

TformRelContasPlanoContasFast::TformRelContasPlanoContasFast(bool pagar, QWidget *parent,
                                                             platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao), m_pagar(pagar)
{
    setWindowTitle(pagar ? QString::fromUtf8("Relatório de Contas à Pagar por Plano de Contas")
                         : QString::fromUtf8("Relatório de Contas à Receber / Pagar por Plano de Contas"));
    AmpliaCaixaFiltros(*this, 420, 330);
    Contas = std::make_unique<ListaNaturezas>(GroupBoxPrincipal1);
    Contas->chbOperacoes->setObjectName(QStringLiteral("clbOperacoes"));
    Contas->chbOperacoes->setGeometry(10, 20, 400, 270);
    Contas->chbxMarcarDesmarcar->setGeometry(10, 298, 400, 20);
    btnInfo->setVisible(true);
    MontaRelContasPorPlano(*frxReportPrincipal, pagar);
}

// Defined here because the header only forward declares ListaNaturezas, and unique_ptr needs the
// complete type to delete it.
TformRelContasPlanoContasFast::~TformRelContasPlanoContasFast() = default;

void TformRelContasPlanoContasFast::FormShow()
{
    TformRelPadraoFast::FormShow();
    {
        TAguardeRelatorio aguarde(QStringLiteral("Por favor, aguarde... Carregando Contas Já Utilizadas"));
        cdsPlanoContas = ContasUsadas(Conexao(), m_pagar);
    }
    // The list works with TNaturezaVenda items, so each account lends it its id and description.
    // The id leads back to the account in CarregaConsultas.
    QList<TNaturezaVenda> itens;
    for (const TContaPlano &p : cdsPlanoContas)
        itens << TNaturezaVenda{p.id, p.descricao, {}};
    Contas->Preenche(itens);
    Contas->chbxMarcarDesmarcar->setChecked(true);
}

void TformRelContasPlanoContasFast::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    std::vector<TContaPlano> marcadas;
    {
        TAguardeRelatorio aguarde;
        // Maps the ticked items back to full accounts: with accounts 3, 5 and 8 loaded and 5 and 8
        // ticked, marcadas receives those two. It relies on cdsPlanoContas from FormShow.
        for (const TNaturezaVenda &n : Contas->Marcadas())
            for (const TContaPlano &p : cdsPlanoContas)
                if (p.id == n.id)
                    marcadas.push_back(p);
        QList<QVariantMap> linhas;
        // If the opener never set the property, toList() gives an empty list and no rows are
        // grouped.
        for (const QVariant &l : property("linhasBrowse").toList())
            linhas << l.toMap();
        const ContaDaLinha conta = ContaDasMovimentacoes(Conexao(), m_pagar);
        Resultado = m_pagar ? AgrupaPagarPorPlano(LinhasBrowsePagar(linhas), marcadas, conta)
                            : AgrupaReceberPorPlano(LinhasBrowseReceber(linhas), marcadas, conta);
    }
    // Checked outside the block, after the wait notice is gone. Nothing ticked and nothing grouped
    // both count as empty.
    AbortaSeVazio(marcadas.empty() || Resultado.contas.empty());
}

void TformRelContasPlanoContasFast::ConfiguraRelatorio()
{
    TformRelPadraoFast::ConfiguraRelatorio();
    // a spreadsheet reads the receivables' dates month first
    if (!m_pagar)
        FormatoDatasContasReceberPorPlano(*frxReportPrincipal,
                                          cbTipoVisualizacao->currentIndex() == shared::tvExcel);
    ConfiguraRelContasPorPlano(*frxReportPrincipal, Resultado, m_pagar,
                               property("filtrosRelatorio").toString());
}

// Differs from the payables form only in the flag passed to the base and in the object name.
TformRelContasReceberPlanoContasFast::TformRelContasReceberPlanoContasFast(QWidget *parent,
                                                                           platform::db::Connection *conexao)
    : TformRelContasPlanoContasFast(false, parent, conexao)
{
    setObjectName(QStringLiteral("formRelContasReceberPlanoContasFast"));
}

TformRelContasPagarPlanoContasFast::TformRelContasPagarPlanoContasFast(QWidget *parent,
                                                                       platform::db::Connection *conexao)
    : TformRelContasPlanoContasFast(true, parent, conexao)
{
    setObjectName(QStringLiteral("formRelContasPagarPlanoContasFast"));
}

} // namespace tavil::backoffice
