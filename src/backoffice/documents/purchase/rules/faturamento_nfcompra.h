#pragma once

#include <functional>

#include <QString>

#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"
#include "shared/routines/finance/gerador_parcelas.h"

namespace tavil::platform::db {
class Connection;
}

// The billing section of the purchase invoice without widgets, over the purchase's datasets: the payment
// form, plan and chart-account selectors, the payables generated from the plan and retouched in the grid,
// the recalculations, the several-forms exchange with the payment dialog and what the cost-centre button
// checks first. The window shows it; the save reads the payables it leaves in CDSCONTA_PAGAR.
namespace tavil::backoffice::purchase {

class TDadosNFCompra;

inline const QString kMsgSelecionePlanoContas = QStringLiteral("Selecione um plano de contas.");
inline const QString kMsgTotalZeroPagamento =
    QStringLiteral("O valor para pagamento precisa ser maior que zero.");
inline const QString kMsgFormaNaoMultiplas =
    QStringLiteral("Selecione a opção \"Múltiplas\" para possibilitar "
                   "mais formas de pagamento.");

class TFaturamentoNFCompra
{
public:
    TFaturamentoNFCompra(TDadosNFCompra &dados, platform::db::Connection &conexao);
    TFaturamentoNFCompra(const TFaturamentoNFCompra &) = delete;
    TFaturamentoNFCompra &operator=(const TFaturamentoNFCompra &) = delete;

    TDadosNFCompra &dados;
    QString sNFeVersao = QStringLiteral("4.00"); // NFE-VERSAO

    // The lists: payment forms (ID_FMAPGTO as a number, DESCRICAO, UTILIZACAO), every plan (the plans'
    // columns of the payments' plan list) and the chart of accounts (ID_CTAPLA, DESCRICAO, COD_CONTA).
    platform::dataset::ClientDataSet cdsFormasPgto;
    platform::dataset::ClientDataSet CDSPARCELAMENTO;
    platform::dataset::ClientDataSet CDSPLANO_CONTAS;

    // What the selectors show: the plan selector's key (0: none) and the chart account's (not a field).
    int planoSelecionado = 0;
    int dblPlanoContas = 0;
    bool planoContasHabilitado = true;
    bool botaoCentroCustosHabilitado = true;
    bool gradeHabilitada = true;
    shared::TChavesTemporarias chaves;

    // Gives the focus to a control of the window by name ("dblParcelamento").
    std::function<void(const QString &controle)> foca;

    // Reads the setting and the three lists.
    void Abre();
    // The plans of a payment form (ID_PARCELA, DESCRICAO), in the list's order; -1: none chosen.
    std::vector<std::pair<int, QString>> PlanosDaForma(int idFmapgto) const;
    int PrimeiroPlanoDaForma(int idFmapgto) const;
    QString UtilizacaoDaForma(int idFmapgto) const;
    // The header's payment form (0: none) and its use.
    int FormaAtual() const;
    bool FormaMultipla() const { return UtilizacaoDaForma(FormaAtual()) == QLatin1String("M"); }

    // The payment form chosen (dblFormaPagtoSisChange): header, plan, chart account and cost centres.
    void SelecionaFormaPagamento(int idFmapgto);
    void dblFormaPagtoSisExit();
    // The plan chosen: header and selector, then the instalments generated (dblParcelamentoChange).
    void SelecionaParcelamento(int idParcela);
    void dblParcelamentoChange();
    // Regenerates the instalments after the items or totals changed, only while payables exist.
    void RegeneraParcelas();
    // "Recalcular todas as parcelas" (false) and "... seguintes à selecionada" (true).
    void RecalculaParcelas(bool aPartirDaAtual);
    // A value typed into the grid's current instalment (DT_VENCTO, VLR_CTAPAG); false when refused.
    bool AlteraParcela(const QString &campo, const QString &texto);
    // Enter in the bearer column: the following instalments without one take the current one's.
    void PropagaPortador();
    // Leaving the chart-account selector with `idCtaPla` shown (a change empties the cost-centre split).
    void dblPlanoContasExit(int idCtaPla);
    // Entering the billing section: a cash nature ("VISTA") picks payment form 2 and its first plan.
    void PanelFaturaEnter(const QString &natOperacao);

    // "Formas de pagamento": false (after its message) when the dialog must not open.
    bool PreparaFormasPagamento();
    // After the dialog: the payables and the mode taken from its payments; true: the "Pagamentos" mode.
    bool AplicaFormasPagamento(int idPlanoContasDialogo);
    // The chart account the cost-centre dialog splits (0 after "Selecione um plano de contas.").
    int PlanoContasCentroCustos();

    bool TemParcelas();

private:
    void gravaCabecalho(const char *campo, const QVariant &valor);
    platform::db::Connection &m_conexao;
};

} // namespace tavil::backoffice::purchase
