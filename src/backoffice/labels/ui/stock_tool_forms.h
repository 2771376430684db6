#pragma once

#include <vector>

#include <QDialog>

#include "backoffice/labels/stock_tools.h"

class QCheckBox;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice::labels {

// "Gerar Código de Barras": the listed products (property "identificadores", set before it is shown) sold
// by "KG" or "KU" get the internal code "2" + the last five digits of the identifier + "0"; "Gravar" stores
// the codes of the run in one transaction, or none when two products would share a code.
class TFormEstoque_Codigo_Barras : public QDialog
{
    Q_OBJECT
public:
    TFormEstoque_Codigo_Barras(platform::db::Connection &conexao, QWidget *parent = nullptr);
    QCheckBox *cbxKG = nullptr, *cbxKU = nullptr;
    QRadioButton *rbTodosProdutos = nullptr, *rbSemCodigo = nullptr;
    QTableWidget *gridProdutos = nullptr;
    QPushButton *btnSelecionarTodos = nullptr, *btnAplicarCodigoBarras = nullptr, *btngravar = nullptr;
    const std::vector<TProdutoCodigoBarras> &produtos() const { return m_produtos; }

    void spdbtnAtualizarClick(); // builds the list again (every change of the parameters)
    void btnSelecionarTodosClick();
    void btnAplicarCodigoBarrasClick();
    void btnGravarClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void mostra();
    platform::db::Connection &m_conexao;
    std::vector<TProdutoCodigoBarras> m_produtos;
    bool m_mostrado = false;
    bool m_atualizando = false;
};

// "Gerar arquivo do Terminal de Consulta": the product file of the chosen maker's price-check terminal in
// "terminal" of the local folder (property "pasta", the local folder when not set).
class TFormTerminal : public QDialog
{
    Q_OBJECT
public:
    TFormTerminal(platform::db::Connection &conexao, QWidget *parent = nullptr);
    QRadioButton *rbPreco_Varejo = nullptr, *rbPreco_Atacado = nullptr;
    QCheckBox *chbxPreco_Promo = nullptr, *chbxSeparar = nullptr;
    QRadioButton *rdbElgin = nullptr, *rdbGertec = nullptr, *rdbSmak = nullptr, *rdbSweda = nullptr;
    QPushButton *BitBtnGerar = nullptr;
    QString sarquivo_caminho; // the file written last

    void BitBtnGerarClick();

private:
    platform::db::Connection &m_conexao;
};

// Registers both dialogs in the form registry.
void InstalaFerramentasEstoque();

} // namespace tavil::backoffice::labels
