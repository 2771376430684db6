#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace tavil::platform::dataset {
class ClientDataSet;
}
namespace tavil::platform::ui {
class DBGrid;
}

namespace tavil::shared {

// The column chooser ("Exibir colunas"): one ticked item per shown field of a grid's dataset. The caller
// sets DBGrid_Origem and bgravar_configuracao, runs it and, on OK, shows or hides the fields by the items'
// ticks (ItensMarcados). With bgravar_configuracao OK also stores the choice for the logged-in employee
// and the current module: the shown fields' positions 1, 2, 3 ... and -1 for the others.
class TFormColunas : public QDialog
{
    Q_OBJECT
public:
    explicit TFormColunas(QWidget *parent = nullptr);

    bool bgravar_configuracao = false;
    platform::ui::DBGrid *DBGrid_Origem = nullptr;
    platform::dataset::ClientDataSet *CDSOrigem = nullptr;

    QListWidget *CheckListBoxCampos;
    QPushButton *BitBtnSelecionarTodos;
    QPushButton *BitBtnDesmarcarTodos;
    QPushButton *BitBtnOK;
    QPushButton *BitBtnCancelar;

    // Fills the list from the grid's dataset: fields with tag 0 that have a grid column, not named
    // "N@ADA", ticked when shown; and sizes the dialog.
    void FormActivate();
    void BitBtnOKClick();
    void BitBtnCancelarClick();
    void BitBtnSelecionarTodosClick();
    void BitBtnDesmarcarTodosClick();
    // Applies and stores the choice (closing with OK).
    void FormClose();

    // The items' texts and whether each is ticked.
    QList<QPair<QString, bool>> Itens() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_preenchida = false;
};

} // namespace tavil::shared
