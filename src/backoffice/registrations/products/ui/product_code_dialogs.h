#pragma once

#include <optional>
#include <vector>

#include <QDialog>

#include "backoffice/registrations/products/product_photos.h"
#include "backoffice/registrations/products/product_side_data.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace tavil::backoffice {

// "Selecione o CEST": the CEST codes of the goods row's NCM, the longest match first; a double click or
// Enter closes the dialog with the current row chosen.
class TFormSelecionaCEST : public QDialog
{
    Q_OBJECT
public:
    TFormSelecionaCEST(platform::db::Connection &conexao, const QString &ncm, const QString &codCest,
                       QWidget *parent = nullptr);
    QTableWidget *dbgSeleciona = nullptr;
    // The CEST of the current row (empty without rows).
    QString cestEscolhido() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    std::vector<TCestNcm> m_linhas;
};

// "Quantidade de Produto por Empresa": read-only quantities of an identifier in each company.
class TfmEstProdutoEmpresa : public QDialog
{
    Q_OBJECT
public:
    TfmEstProdutoEmpresa(platform::db::Connection &conexao, int idIdentificador, int casasQtde,
                         QWidget *parent = nullptr);
    QTableWidget *grid = nullptr;
};

// "Produtos Similares": the similar products of iId_Identificador (F6 of the line-item editor). "Confirmar",
// Enter or a double click close with OK when a row is current (an empty list cannot be confirmed); the
// caller reads the chosen row. Opened through the form registry ("TFBuscaSimilares", installed by
// InstalaCadastroEstoque), the caller sets the property "iId_Identificador" (which lists that product's
// rows) and reads "DESCRICAO", the chosen row's description (empty without a row).
class TFBuscaSimilares : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int iId_Identificador READ iId_Identificador WRITE setIId_Identificador)
    Q_PROPERTY(QString DESCRICAO READ descricaoEscolhida)
public:
    TFBuscaSimilares(platform::db::Connection &conexao, int iId_Identificador, QWidget *parent = nullptr);
    QTableWidget *dbgSimilares = nullptr;
    QPushButton *btnConfirmar = nullptr;
    // The current row (none for an empty list).
    std::optional<TSimilarEscolha> escolhido() const;
    void btnConfirmarClick();
    int iId_Identificador() const { return m_idIdentificador; }
    // Lists the similar products of another identifier.
    void setIId_Identificador(int idIdentificador);
    QString descricaoEscolhida() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    platform::db::Connection &m_conexao;
    int m_idIdentificador = 0;
    QString m_mascara;
    std::vector<TSimilarEscolha> m_linhas;
};

// "Gerar Referência" of the product browse: the browse's products (property "identificadores", set before it
// is shown) without a reference, or all of them, get "RF" + the identifier in eight digits; "Gravar" writes
// them in one transaction and closes.
class TFormEstoque_Codigo_Referencia : public QDialog
{
    Q_OBJECT
public:
    TFormEstoque_Codigo_Referencia(platform::db::Connection &conexao, QWidget *parent = nullptr);
    QRadioButton *rbTodos = nullptr, *rbSemReferencia = nullptr;
    QTableWidget *grid = nullptr;
    QPushButton *btnSelecionarTodos = nullptr, *btnGerar = nullptr, *btnGravar = nullptr;
    QLabel *lblStatus = nullptr;
    const std::vector<TLinhaReferencia> &linhas() const { return m_linhas; }

    // Builds the working list again (at show and on every change of "Gerar referência para:").
    void Aplicar();
    void btnSelecionarTodosClick();
    void btnGerarClick();
    void btnGravarClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void mostra();
    void leSelecao();
    platform::db::Connection &m_conexao;
    std::vector<TLinhaReferencia> m_linhas;
    bool m_mostrado = false;
};

} // namespace tavil::backoffice
