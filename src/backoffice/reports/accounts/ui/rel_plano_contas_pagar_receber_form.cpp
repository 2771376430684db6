/*
 * Compares what was received and paid in a period, by chart account. Showing the form loads the
 * accounts in use into two vectors and fills one tick list from each; a preview maps the ticks
 * back to those vectors, runs the three queries and passes their results to the report. The
 * vectors and the lists must come from the same show, since they are matched by id.
 */
#include "backoffice/reports/accounts/ui/rel_plano_contas_pagar_receber_form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

#include "backoffice/reports/sales/ui/sales_form_controls.h"

namespace tavil::backoffice {

namespace {

// The ticked accounts of `lista`, from the accounts it was filled with.
std::vector<TContaPlano> marcadas(const ListaNaturezas &lista, const std::vector<TContaPlano> &contas)
{
    // The list hands back only its own item type, so each ticked id is looked up among the
    // accounts. The result follows the order of the ticked items, and an id absent from `contas`
    // is dropped.
    std::vector<TContaPlano> r;
    for (const TNaturezaVenda &n : lista.Marcadas())
        for (const TContaPlano &p : contas)
            if (p.id == n.id)
                r.push_back(p);
    return r;
}

// Wraps the accounts in the list's item type, with id and description filled and the third field
// left empty, then ticks the list's master box.
void preenche(ListaNaturezas &lista, const std::vector<TContaPlano> &contas)
{
    QList<TNaturezaVenda> itens;
    for (const TContaPlano &p : contas)
        itens << TNaturezaVenda{p.id, p.descricao, {}};
    lista.Preenche(itens);
    lista.chbxMarcarDesmarcar->setChecked(true);
}

} // namespace

TformRelPlanoContas_Pagar_Receber::TformRelPlanoContas_Pagar_Receber(QWidget *parent,
                                                                     platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelPlanoContas_Pagar_Receber"));
    setWindowTitle(QStringLiteral("Relatório de Plano de Contas X Contas a Pagar e Receber"));
    AmpliaCaixaFiltros(*this, 420, 500);
    // The pointers come in by reference because the lambda creates the widgets they hold. For y =
    // 112 the label sits at 112, the list at 132 and the tick box at 286; the second group starts
    // at 306.
    const auto lista = [this](std::unique_ptr<ListaNaturezas> &l, QLabel *&rotulo, const char *nome,
                              const char *marcar, const QString &texto, int y) {
        rotulo = new QLabel(texto, GroupBoxPrincipal1);
        rotulo->setGeometry(10, y, 400, 18);
        l = std::make_unique<ListaNaturezas>(GroupBoxPrincipal1);
        l->chbOperacoes->setObjectName(QLatin1String(nome));
        l->chbOperacoes->setGeometry(10, y + 20, 400, 150);
        l->chbxMarcarDesmarcar->setObjectName(QLatin1String(marcar));
        l->chbxMarcarDesmarcar->setGeometry(10, y + 174, 400, 20);
    };
    lista(Receber, lblReceber, "clbOperacoesReceber", "chbxMarcarDesmarcarRec",
          QString::fromUtf8("Naturezas de Operação NF Venda"), 112);
    lista(Pagar, lblPagar, "clbOperacoesPagar", "chbxMarcarDesmarcarPag",
          QString::fromUtf8("Naturezas de Operação NF Compra"), 306);
    MontaRelPlanoContasPagarReceber(*frxReportPrincipal);
}

// Defined here because the header only forward-declares ListaNaturezas, and unique_ptr needs the
// complete type to delete it.
TformRelPlanoContas_Pagar_Receber::~TformRelPlanoContas_Pagar_Receber() = default;

void TformRelPlanoContas_Pagar_Receber::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    {
        TAguardeRelatorio aguarde(QStringLiteral("Por favor, aguarde... Carregando Contas Já Utilizadas"));
        // The flag picks the side: false for the receivables, true for the payables.
        cdsPlanoContasRec = ContasUsadas(Conexao(), false);
        cdsPlanoContasPag = ContasUsadas(Conexao(), true);
    }
    preenche(*Receber, cdsPlanoContasRec);
    preenche(*Pagar, cdsPlanoContasPag);
}

void TformRelPlanoContas_Pagar_Receber::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        const QDate i = dtpInicial->date(), f = dtpFinal->date();
        cdsContasRec = CarregaRecebidasPorPlano(Conexao(), i, f, marcadas(*Receber, cdsPlanoContasRec));
        cdsContasPag = CarregaPagasPorPlano(Conexao(), i, f, marcadas(*Pagar, cdsPlanoContasPag));
        // The differences depend on the period alone; the ticked accounts don't narrow them.
        cdsDif = CarregaDiferencas(Conexao(), i, f);
    }
    // the difference movements alone print nothing
    AbortaSeVazio(cdsContasRec.empty() && cdsContasPag.empty());
}

void TformRelPlanoContas_Pagar_Receber::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelPlanoContasPagarReceber(*frxReportPrincipal, cdsContasRec, cdsContasPag, cdsDif);
}

} // namespace tavil::backoffice
