#pragma once

#include <functional>

#include "pos/sale/entry/composition_sale.h"
#include "pos/sale_data/itens_venda_aberta.h"
#include "shared/routines/ui/padrao_cfe.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

// "Composição do item": the components of a composed product for the quantity to produce, with the
// choice among its compositions, the components left out and the lots and serials of those that need
// them; F3 confirms after the check, ESC cancels. Verifica_Composicao decides whether the cashier sees it
// and records the production order.
namespace tavil::pos {

class TFComposicao : public shared::TFormPadraoCFe
{
public:
    TFComposicao(platform::db::Connection &conexao, TComposicaoVenda &composicao, QWidget *parent = nullptr);

    // Shows the dialog when it must be seen (several compositions, the dialog forced, or the silent check
    // failing) through `executaModal`, and records the production when confirmed. `itensVenda`: the open
    // sale's items, whose serials and lots the pickers leave out.
    static TStatus_Composicao Verifica_Composicao(platform::db::Connection &conexao, int iid_identificador,
                                                  Currency cQtdeProduzir, bool bForcarAbrirTela,
                                                  int &AId_Comp_Producao,
                                                  const std::function<int(QDialog &)> &executaModal,
                                                  QWidget *parent = nullptr,
                                                  const TItensVendaAberta &itensVenda = TItensVendaAberta());

    // Shows the lot and serial pickers (default: exec()).
    std::function<int(QDialog &)> executaModal = [](QDialog &d) { return d.exec(); };
    bool bForcarAbrirTela = false;
    // The open sale's items: the serials they hold are not offered, and the lots they write off lower
    // the balances offered.
    TItensVendaAberta itensVenda;
    bool bCancelou = true;
    int ID_Comp_Producao = 0;
    // False when the dialog confirmed itself (nothing to show).
    bool Prepara();

    QComboBox *cbItemComposto = nullptr;
    QLabel *Label1 = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QPushButton *btnSeriaisItens = nullptr, *btnLoteItens = nullptr, *btnExcluiComposicao = nullptr;

    void btnExcluiComposicaoClick();
    void btnSeriaisItensClick();
    void btnLoteItensClick();
    void btnOkClick();
    int linhaAtual() const; // the current row in TComposicaoVenda::linhas (-1 when none)

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void preenche();
    void aoMudarLinha();

    platform::db::Connection &m_conexao;
    TComposicaoVenda &m_comp;
    std::vector<int> m_visiveis;
    bool m_confirmando = false;
};

} // namespace tavil::pos
