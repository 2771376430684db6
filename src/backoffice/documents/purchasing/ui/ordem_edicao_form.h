#pragma once

#include <vector>

#include <QDialog>

#include "backoffice/documents/purchasing/ordem_dados.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {
class TFrPadrao_pesquisa;
}

namespace tavil::backoffice::purchasing {

// "Ordem de Compra": one line of a purchase order typed with the product search frame, quantity, unit price,
// discount and note, beside the product's history (stock, minimum, three months' average, the suggested
// quantity and the last ten purchases). With AVISAR_ITEM_LANCADO "S" a product already on the order asks
// whether to change that line instead (iItem_Agrupar).
class TFormCompra_Ordem_Edicao : public QDialog
{
    Q_OBJECT
public:
    TFormCompra_Ordem_Edicao(platform::db::Connection &conexao, int idFuncionario, QWidget *parent = nullptr);

    TFrPadrao_pesquisa *FrPadrao_pesquisa1;
    QLineEdit *edtQuantidade, *edtValorUnitario, *edtValorDesconto;
    QPlainTextEdit *memoObservacao;
    QPushButton *btnApagarObs, *btnOK, *btnCancelar;
    QGroupBox *gbHistorico;
    QLabel *lblQtdAtual, *lblQtdMinima, *lblMedia, *lblSugestao;
    QTableWidget *gridCompras;

    // The order's lines for the duplicate check, and the line being changed (Tag 1).
    std::vector<TItemOrdem> cdsItensClone;
    int Tag = 0;
    int iItem_Agrupar = 0;
    // AVISAR_ITEM_LANCADO (read on opening when empty).
    QString avisarItemLancado;

    // The chosen product.
    int idIdentificador = 0;
    QString descricao, uniMedida, referencia;

    // Fills the dialog from a line (Alterar) before it is shown.
    void CarregaLinha(const TItemOrdem &linha);
    // The values typed (valid after OK).
    Currency Quantidade() const;
    Currency ValorUnitario() const;
    Currency ValorDesconto() const;

    void FormShow();
    // A product was chosen: history, suggestion, purchases and the duplicate warning.
    void ProdutoEscolhido(int idIdentificador);
    void btnOKClick();

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void saiCampo(QLineEdit *campo);

    platform::db::Connection &m_conexao;
    int m_idFuncionario;
    bool m_mostrado = false;
};

} // namespace tavil::backoffice::purchasing
