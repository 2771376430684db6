#pragma once

#include <QDialog>

#include "backoffice/documents/purchase/returns/leitor_devolucao.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tavil::backoffice::purchase_returns {

// "Informe os itens para devolução": the goods of a consigned sale read one by one with the bar-code reader
// (or typed by identifier or description). Each read code found among the sale's items becomes a row of
// quantity 1; a quantity is corrected in the list, never past what was sold. Nothing is written here: after
// "F3 - OK" the picker reads the quantities read per sale line.
class TForm_DevolucaoPesquisaLeitor : public QDialog
{
    Q_OBJECT
public:
    TForm_DevolucaoPesquisaLeitor(std::vector<TItemDevolucao> itens, QWidget *parent = nullptr);

    const TLeituraDevolucao &Leitura() const { return m_leitura; }

    QLabel *lblInforme;
    QLineEdit *EditProduto;
    QPushButton *SpeedButtonProcuraProduto;
    QAction *PesquisarCampoInteiro, *PesquisarComecandoCom, *PesquisarContendo;
    QTableWidget *DBGridProdutos; // the sale's items found for the text, shown under the field
    QTableWidget *dbgItens;       // the rows read
    QPushButton *btnOK, *btnCancelar;
    QAction *Excluir1;

    // Enter in the code field (Escape empties it).
    void EditProdutoKeyPress();
    // Leaving the code field with a description typed: added when it names an item.
    void PanelProdutoExit();
    void Excluir1Click();
    void btnOKClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TModoPesquisaLeitor modo() const;
    void MostraProdutos(const std::vector<int> &indices);
    void FechaProdutos();
    void AdicionarItens(int indice);
    void MostraLidos();
    void QuantidadeEditada(int linha, int coluna);
    void EscolheProduto(int linha);

    TLeituraDevolucao m_leitura;
    std::vector<int> m_produtos;
    bool m_preenchendo = false;
};

} // namespace tavil::backoffice::purchase_returns
