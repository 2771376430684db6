#pragma once

#include <functional>

#include <QDialog>

#include "backoffice/documents/purchasing/analise.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice::purchasing {

class TFormCompra_Ordem;

// "Análise de Cotação de Compra": one row per quotation item, one column per supplier asked; the typed
// unit prices give each row's winner (green) or tie (orange). "Selecionar itens vencidos" selects what the
// chosen supplier won, "Emitir ordem" opens a purchase order to it with the selected rows, "OK" writes the
// offers.
class TFormCompra_Analise : public QDialog
{
    Q_OBJECT
public:
    TFormCompra_Analise(platform::db::Connection &conexao, int idFuncionario, int iorcamento,
                        QWidget *parent = nullptr);

    // Fixed columns of the grid: the item's key (hidden), ident., quantity, brand, description and the
    // winner (hidden); the suppliers' columns follow.
    static constexpr int kPrimeiraColunaFornecedor = 6;

    QLabel *lblCotacao, *lblData, *lblHora, *lblDescricao, *pnlVencedor, *pnlEmpate;
    QTableWidget *gridAnalise;
    QLineEdit *edtPesquisa;
    QComboBox *dblFornecedor;
    QPushButton *btnSelecionarTodos, *btnSelecionarVencidos, *btnEmitirOrdem, *btnEmitirVencedores, *btnOK;
    QStatusBar *StatusBar1;
    QLabel *pnlStatus0, *pnlStatus1;

    // How the order form runs (tests drive it); the result of exec().
    std::function<int(TFormCompra_Ordem &)> ExecutaOrdem;

    const TAnaliseCotacao &Analise() const { return m_analise; }

    void FormShow();
    void btnSelecionarTodosClick();
    void btnSelecionarVencidosClick();
    void btnEmitirOrdemClick();
    void btnOKClick();
    void Pesquisa(const QString &texto);
    // Paints the row's cells: the winner green, the ties orange, the fixed columns grey.
    void PintaLinha(int linha);

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montaGrade();
    void celulaMudou(int linha, int coluna);
    std::vector<int> linhasSelecionadas() const;

    platform::db::Connection &m_conexao;
    int m_idFuncionario;
    int m_iorcamento;
    TAnaliseCotacao m_analise;
    bool m_mostrado = false;
    bool m_montando = false;
};

} // namespace tavil::backoffice::purchasing
