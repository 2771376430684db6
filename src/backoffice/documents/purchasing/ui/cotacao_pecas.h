#pragma once

#include <functional>
#include <vector>

#include <QDialog>
#include <QWidget>

#include "backoffice/documents/purchasing/cotacao_dados.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice::purchasing {

// "Orçamento": one quotation item — a product among the active ones, the quantity and the brand.
class TFormCompra_Orcamento_Edicao : public QDialog
{
    Q_OBJECT
public:
    TFormCompra_Orcamento_Edicao(const std::vector<TProdutoEstoque> &produtos, QWidget *parent = nullptr);

    QComboBox *dblProduto;
    QLineEdit *edtQuantidade, *edtMarca;
    QPushButton *btnOK, *btnCancelar;

    void CarregaItem(const TItemCotacao &item);
    // The item as typed (valid after OK); the product's description and unit from the list.
    void CopiaPara(TItemCotacao &item) const;
    void btnOKClick();

private:
    const std::vector<TProdutoEstoque> &m_produtos;
};

// "Filtro de Produtos do Estoque": the active products with their stock figures, several chosen at once,
// and "Incluir na cotação" with the quantity suggested from the last 90 days' sales.
class TFREstoque_pesquisa : public QWidget
{
    Q_OBJECT
public:
    TFREstoque_pesquisa(platform::db::Connection &conexao, QWidget *parent = nullptr);

    QLineEdit *edtPesquisa, *edtDias;
    QPushButton *btnPesquisar, *btnIncluirNaCotacao;
    QToolButton *btnRecolher;
    QTableWidget *gridProdutos;
    QWidget *painel;

    std::vector<TProdutoEstoque> produtos;
    // Receives each chosen product with its suggested quantity, in the list's order.
    std::function<void(const TProdutoEstoque &, int sugestao)> IncluiNaCotacao;
    // The server's date (read from the database by default).
    std::function<QDate()> Hoje;

    void btnPesquisarClick();
    void btnIncluirNaCotacaoClick();
    // Moves to the first product whose identifier (a text with a digit) or description begins with it.
    void Localiza(const QString &texto);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::backoffice::purchasing
