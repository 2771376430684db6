#pragma once

#include <QList>

#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"
#include "pos/sale_data/itens_venda_aberta.h"
#include "shared/routines/business/composition_records.h"
#include "shared/routines/ui/padrao_cfe.h"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

// The lot picker of an item: the product's lots (the caller's dataset: ID_LOTE, NUM_LOTE, DT_VALIDAD,
// QTD_ATUAL, QTD_BAIXA) with the balances less what other lines of the sale already take; the cashier types
// the quantity of each lot. OK writes QTD_BAIXA (and the lowered QTD_ATUAL) back into the caller's dataset.
namespace tavil::pos {

class TfrmBaixaLote : public shared::TFormPadraoCFe
{
public:
    // `lotesVenda`: the lots the open sale's items take.
    TfrmBaixaLote(platform::db::Connection &conexao, platform::dataset::ClientDataSet &cdsLotes,
                  TItensVendaAberta lotesVenda = {}, int iID_Identificador = 0, QWidget *parent = nullptr);

    platform::Currency cQtd;      // the exact total required; 0: any total above zero
    bool bApenasComSaldo = false; // only lots with a balance
    bool fechaSozinho = false;    // a composed product without lots: the message was shown, nothing to pick

    QTableWidget *DBGrid1 = nullptr;
    QLineEdit *edtPesquisa = nullptr;
    QLabel *lblQtde = nullptr;
    // In place of the usual heading when the lots are those of an imported line: "Quantidade sendo
    // importada: " with its quantity, and the product's description (hidden otherwise).
    QLabel *lblInforme = nullptr, *lblDocImportado = nullptr, *lblDescImportado = nullptr;
    void MostraImportacao(platform::Currency quantidade, const QString &descricao);

    // The lots chosen before for the same line (a composition's component opened again): their quantities
    // are filled in when the dialog shows; every other lot starts at 0.
    void MarcaLotes(std::vector<shared::TLoteBaixaItem> lotes) { m_marcados = std::move(lotes); }

    // The quantity to take from a shown row (the grid's editable column).
    void DefineQuantidade(int linha, platform::Currency quantidade);
    platform::Currency Total() const;
    void btnPesquisarClick();
    void btnOkClick();

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct Lote
    {
        int recNo = 0;
        QString numero;
        QString validade;
        platform::Currency atual, baixa;
    };
    void preenche();
    // Enter in the quantity: the next row's quantity, or OK after the last row.
    void avancaLinha();
    platform::Currency quantidadeDaLinha(int linha) const;

    platform::dataset::ClientDataSet &m_lotes;
    TItensVendaAberta m_lotesVenda;
    QList<Lote> m_linhas;
    std::vector<shared::TLoteBaixaItem> m_marcados;
};

} // namespace tavil::pos
