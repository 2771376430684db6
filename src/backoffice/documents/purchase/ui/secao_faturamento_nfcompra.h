#pragma once

#include "backoffice/documents/purchase/ui/parte_nfcompra.h"

class QAction;
class QComboBox;
class QEvent;
class QLabel;
class QPushButton;
class QWidget;

namespace tavil::platform::ui {
class DBGrid;
}
namespace tavil::backoffice::payments {
class TEditorCelulas;
}
namespace tavil::backoffice::purchase {
class TFaturamentoNFCompra;
}

namespace tavil::backoffice::purchase_form {

// The billing section of the purchase window: payment form, plan and chart account over the instalments
// grid (or the payments grid when the several-forms dialog recorded more than one form), the recalculation
// buttons and menu, the several-forms and cost-centre dialogs. Its rules are the widget-free
// TFaturamentoNFCompra over the purchase's payables; the section shows its state and hands it the user's
// choices. The window routes the focus and key events of the section's widgets to Filtra.
class TSecaoFaturamentoNFCompra : public TParteNFCompra
{
public:
    TSecaoFaturamentoNFCompra(const TContextoParteNFCompra &contexto,
                              purchase::TFaturamentoNFCompra &faturamento, QWidget *corpo);

    // The selectors shown again from the billing's state.
    void Atualiza();
    // The chart account the lookup shows and the document's taxes and payables take (0: none), chosen by the
    // window rather than typed; with `habilita` the lookup is unlocked too.
    void MostraPlanoContas(int idCtaPla, bool habilita = false);
    void dblFormaPagtoSisChange(int idFmapgto);
    void dblParcelamentoChange(int idParcela);
    // Entering the section: the billing prepared for the nature shown.
    void PanelFaturaEnter();
    void BitBtnParcelasAtualizarClick();
    void BitBtnParcelasAtualizarAbaixoClick();
    void BitBtnFormasPagamentoClick();
    void BitBtnCentrodeCustosClick();
    // The section's focus and key steps (true: the key was consumed).
    bool Filtra(QWidget *w, QEvent *evento);
    // The payments grid for a payment form of use "M", the instalments otherwise.
    void AlternaModoPagamentos(bool multiplos);
    bool modoPagamentos() const { return m_gradePagamentos && !m_parcelas; }
    // The section opened or closed: what of it shows.
    void MostraSecao(bool aberta, bool abrindo);
    // A nature that fixes the payment: the form and plan selectors locked (and set to cash, plan 1).
    void TravaPagamento(bool trava);
    // The form and plan selectors with their labels enabled or not.
    void HabilitaSelecao(bool sim);

    platform::ui::DBGrid *DBGridPagamentos = nullptr, *DBGridFatura = nullptr;
    QWidget *PanelParcelas = nullptr;
    QLabel *LabelFormaPagamento = nullptr, *LabelParcelamento = nullptr;
    QComboBox *dblFormaPagamento = nullptr, *dblParcelamento = nullptr, *dblPlanoContas = nullptr;
    payments::TEditorCelulas *editorFatura = nullptr;
    QPushButton *BitBtnParcelasAtualizar = nullptr, *BitBtnParcelasAtualizarAbaixo = nullptr,
                *BitBtnFormasPagamento = nullptr, *BitBtnCentrodeCustos = nullptr;
    QAction *mniRecalcularParcelas = nullptr, *mniRecalcularParcelasAbaixo = nullptr;

private:
    purchase::TFaturamentoNFCompra &m_faturamento;
    bool m_gradePagamentos = false, m_parcelas = true;

    void Monta(QWidget *corpo);
};

} // namespace tavil::backoffice::purchase_form
