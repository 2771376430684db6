#pragma once

#include <vector>

#include <QDialog>

#include "backoffice/labels/stock_tools.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;

namespace tavil::platform::report {
class Report;
}

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice::labels {

// "Conferência de Estoque / Lista de Presentes": a physical count added up in TB_COMPARA (typed product by
// product, imported from a collector's file, or the products the stock browse lists, property
// "identificadores"), compared with the stock, printed as the differences or as a customer's gift list.
class TFEstoque_conferencia : public QDialog
{
    Q_OBJECT
public:
    TFEstoque_conferencia(platform::db::Connection &conexao, QWidget *parent = nullptr);
    QLineEdit *edtCodigo = nullptr, *edtQuantidade = nullptr;
    QToolButton *btnProcura = nullptr;
    QAction *PesquisarCampoInteiroProduto = nullptr, *PesquisarComecandoComProduto = nullptr,
            *PesquisarContendoProduto = nullptr;
    QTableWidget *dbgProcuraItem = nullptr, *dbgProdutos = nullptr, *dbgProdNaoEncontrado = nullptr;
    QCheckBox *chbxSolicitaQuantidade = nullptr;
    QPushButton *btnGravar = nullptr, *btnExcluir = nullptr, *btnImportarArquivo = nullptr,
                *btnLimpar = nullptr, *btnFiltros = nullptr, *BitBtnNaoEncontrado = nullptr,
                *btnGerar = nullptr;
    QRadioButton *rbDiferenca = nullptr, *rbLista = nullptr;
    QComboBox *dbcbCliente = nullptr;
    QLabel *lblCliente = nullptr;
    QFrame *pnlNaoEncontrado = nullptr;

    const std::vector<TItemConferencia> &itens() const { return m_itens; }

    void btnProcuraItemClick();
    void escolheItem(int linha); // a found item: double click or Enter in the search grid
    void chbxSolicitaQuantidadeClick();
    void btnGravarClick();
    // Imports the file at that path (the file dialog's choice).
    void importaArquivo(const QString &caminho);
    void btnImportarArquivoClick();
    void btnFiltrosClick();
    void btnExcluirClick();
    void btnLimparClick();
    void rbDiferencaClick();
    // Builds the chosen printout from the rows as they stand (edits of "Qtd Coletada" included).
    void montaRelatorio(platform::report::Report &relatorio);
    void btnGerarClick();
    void reabre();
    // A click on a title of the comparison: the rows ordered by that column.
    void ordenaPorColuna(int coluna);
    // A click on a title of the not-found list: its rows ordered by that column, the title in bold.
    void ordenaNaoEncontrados(int coluna);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // Esc moves to the previous control and never closes the window.
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void mostraItens();
    void mostraNaoEncontrados();
    void recalculaLinha(int linha);
    platform::db::Connection &m_conexao;
    std::vector<TItemConferencia> m_itens;
    std::vector<TNaoEncontrado> m_naoEncontrados;
    int m_ordemNaoEncontrados = -1; // the column the not-found list is ordered by
    std::vector<TItemProcura> m_procura;
    int m_procuraAtual = -1;
    bool m_mostrado = false;
    bool m_preenchendo = false;
};

// Registers the window in the form registry.
void InstalaConferenciaEstoque();

} // namespace tavil::backoffice::labels
