#pragma once

#include <QDialog>

#include "backoffice/documents/sale_imports/devolucao_compra.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tavil::backoffice::sale_imports {

// The lines of a purchase to return to its supplier (or to import into a sale): bought, already returned and
// the quantity to return now, the only column typed. OK keeps the picker open while a line asks more than is
// available or a negative quantity.
class TFormNFVenda_Pesquisa_Devolucao : public QDialog
{
    Q_OBJECT
public:
    explicit TFormNFVenda_Pesquisa_Devolucao(platform::db::Connection &conexao, bool bItensNFC = false,
                                             QWidget *parent = nullptr);

    // Loads the lines of the purchase (by its key).
    void CarregaCompra(int idNFCompra);
    // The partial return of that purchase: its lines loaded with every quantity to return at 0 and the whole
    // return unticked, so that the user types the quantities.
    void DefineDevolucaoParcial(int idNFCompra);
    const std::vector<TLinhaDevolucao> &Linhas() const { return m_linhas; }
    int ID_NFCompra() const { return m_idNFCompra; }

    QLineEdit *edtNumero;
    QLabel *lblItens;
    QTableWidget *grdItens;
    QCheckBox *chbxDevolucaoTotal;
    QPushButton *btnOK;
    QPushButton *btnCancelar;

    void btnOKClick();

private:
    void MostraLinhas();
    void QuantidadeEditada(int linha, int coluna);

    platform::db::Connection &m_conexao;
    bool m_importacao;
    int m_idNFCompra = 0;
    std::vector<TLinhaDevolucao> m_linhas;
    bool m_preenchendo = false;
};

} // namespace tavil::backoffice::sale_imports
