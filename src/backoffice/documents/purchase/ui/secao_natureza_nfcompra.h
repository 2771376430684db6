#pragma once

#include <optional>

#include <QList>

#include "backoffice/documents/purchase/rules/natureza_nfcompra.h"
#include "backoffice/documents/purchase/rules/pesquisa_fornecedor.h"
#include "backoffice/documents/purchase/ui/parte_nfcompra.h"
#include "platform/dataset/client_dataset.h"

class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace tavil::platform::dataset {
class DataSource;
}
namespace tavil::platform::ui {
class DBGrid;
}

namespace tavil::backoffice::purchase_form {

// The nature of operation of the purchase window: the search edit with its list and search modes, the
// invoice CFOP shown beside it, "Nova Natureza da Operação...", and what leaving the panel applies (the
// items' CFOP after another nature, the invoice CFOP by the supplier's and the delivery address's state,
// the import marks, a freight bill's origin invoices and CT-e, the return numbered in the sale sequence,
// the nature's text in the additional data, the stock write-off). Its rules are the widget-free ones of
// rules/natureza_nfcompra.h; the window routes the panel's keys to FiltraTecla and its exit to SaiDoPainel.
class TSecaoNaturezaNFCompra : public TParteNFCompra
{
public:
    // Builds the label and the CFOP into `corpo` (the emitter section's body) and the search panel over
    // the window (its list lies over the sections below).
    TSecaoNaturezaNFCompra(const TContextoParteNFCompra &contexto, QWidget *corpo);

    // Enter in the nature edit: the search; a text that is the first row's description or CFOP takes it.
    void EditNatOperacaoKeyPress();
    // The grid's current row chosen (Enter, double-click).
    void EscolheNaturezaDaLista();
    // Leaving the nature panel: the nature applied with its CFOPs, import marks, freight CT-e, return offer
    // and text.
    void PanelNatOperacaoExit();
    // The panel's exit from the focus steps, once (a focus step inside it reports the same exit again).
    void SaiDoPainel();
    // Insert in the nature edit, "Nova Natureza da Operação...".
    void mniNatOperacaoIncluirClick();
    // The CT-e of a freight bill read into the header; its carrier found or registered.
    void ImportaCTeFrete();
    // The nature the opening shows: its row current in the list, its CFOP shown (`cfopAplicado`, a
    // recorded purchase's own, else the nature's) and taken as the one the items carry.
    void CarregaNaturezaInicial(const QString &cfopAplicado);
    // The invoice CFOP shown and kept in the model's state.
    void MostraCFOP(const QString &cfop);
    // The panel's keys (true: the key was consumed).
    bool FiltraTecla(QObject *objeto, QKeyEvent *tecla);
    // The list's current row as a nature (empty when none).
    TNaturezaCompra NaturezaAtual() const;

    QWidget *PanelNatOperacao = nullptr;
    QLabel *LabelNatOperacao = nullptr;
    QLineEdit *EditNatOperacao = nullptr, *EditCFOP = nullptr;
    QToolButton *SpeedButtonPesquisaNatOperacao = nullptr;
    QAction *mniNatCampoInteiro = nullptr, *mniNatComecandoCom = nullptr, *mniNatContendo = nullptr,
            *mniNatOperacaoIncluir = nullptr;
    platform::ui::DBGrid *DBGridNatOperacao = nullptr;
    platform::dataset::ClientDataSet cdsNat_Operacao;
    TTextoNatureza textoNatureza;
    QString sBaixaEstoque;
    // Leaving the panel recomputes the taxes (not the first time, at the opening).
    bool bCalcExit_pnlOperacao = false;

private:
    platform::dataset::DataSource *dsNat_Operacao = nullptr;
    bool m_saindo = false;

    void Monta(QWidget *corpo);
    void MostraGradeNatureza(bool sim);
    void AplicaNaturezaAtual();
    void AplicaCFOPNota(const TNaturezaCompra &natureza);
    void AplicaTextoDaNatureza(const TNaturezaCompra &natureza);
    std::optional<TModoPesquisa> ModoPesquisaNatureza() const;
    QList<TNaturezaCompra> NaturezasDaLista() const;
};

} // namespace tavil::backoffice::purchase_form
