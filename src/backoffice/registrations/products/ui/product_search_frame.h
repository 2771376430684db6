#pragma once

#include <memory>

#include <QDialog>
#include <QWidget>

#include "backoffice/registrations/products/product_search.h"

class QLineEdit;
class QMenu;
class QToolButton;
class QAction;

namespace tavil::platform::dataset {
class DataSource;
}
namespace tavil::platform::ui {
class DBGrid;
}

namespace tavil::backoffice {

// The product (or customer) search frame: one edit, a mode menu and a result grid that drops under the
// edit and reads more rows as it scrolls. Enter searches; a text that identifies one record chooses it
// (bselecionado, the frame's tag 7, the edit shows the record, the focus moves on); hosts read the chosen
// record from cdsEstoque().
class TFrPadrao_pesquisa : public QWidget
{
    Q_OBJECT
public:
    explicit TFrPadrao_pesquisa(platform::db::Connection &conexao, QWidget *parent = nullptr);
    ~TFrPadrao_pesquisa() override;

    TPesquisaPadrao &pesquisa() { return m_pesquisa; }
    platform::dataset::ClientDataSet &cdsEstoque() { return m_pesquisa.cdsEstoque(); }
    QLineEdit *EditProduto = nullptr;
    platform::ui::DBGrid *DBGridProdutos = nullptr;
    QToolButton *SpeedButtonProcuraProduto = nullptr;
    QMenu *PopupMenuPesquisaProduto = nullptr;
    QAction *CampoInteiro = nullptr, *ComecandoCom = nullptr, *Contendo = nullptr, *Novo = nullptr;
    int tag = 0;

    void setTipo(QChar tipo); // "E" products, "C" customers
    void setModo(TModoPesquisa modo);
    // Enter in the edit (key 0: choose the grid's current row without a new search).
    void EditProdutoKeyPress(int tecla);
    // Leaving the frame (products): the typed text must name a product.
    void PanelProdutoExit();
    bool resultadosVisiveis() const;

Q_SIGNALS:
    void escolhido();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void escolhe();
    void mostraResultados(bool mostra);

    TPesquisaPadrao m_pesquisa;
    std::unique_ptr<platform::dataset::DataSource> m_ds;
};

// "Pesquisa": the modal product picker holding the frame; OK when a row was confirmed.
class TFormPesquisa : public QDialog
{
    Q_OBJECT
public:
    TFormPesquisa(platform::db::Connection &conexao, const QString &texto = QString(),
                  QWidget *parent = nullptr);

    TFrPadrao_pesquisa *frame() const { return m_frame; }
    // The employee's search mode of the module (TB_FUNC_MOD_PARAMETRO_SIS.TIPO_PESQUISA: 0, 1, 2); the
    // dialog starts with the logged-in employee's mode of the module in use (ModuloAtual).
    void aplicaModoFuncionario(int idModulo, int idFuncionario);

protected:
    void showEvent(QShowEvent *evento) override;
    // F1 opens the help topic "inicial.htm".
    void keyPressEvent(QKeyEvent *evento) override;

private:
    platform::db::Connection &m_conexao;
    TFrPadrao_pesquisa *m_frame = nullptr;
};

} // namespace tavil::backoffice
