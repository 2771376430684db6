#pragma once

#include "shared/routines/ui/padrao_cfe.h"

class QLineEdit;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::shared {
class TfraPesqTabelaPrecos;
}

// "Tabela de Preços" of the sale screen (Alt+P): the price-table frame listing the tables, the grid
// focused; F3 or Enter takes the highlighted table when the frame allows it and accepts the change from the
// table in use; ESC leaves the table in use as it was. The screen keeps one window while a table is in
// use.
namespace tavil::pos {

class TFTabelaPrecos : public shared::TFormPadraoCFe
{
public:
    explicit TFTabelaPrecos(platform::db::Connection &conexao, QWidget *parent = nullptr);

    // The table the sale uses (0 none), given to the frame (with the change message when asked).
    void setTabelaPreco(int id, bool mensagem);
    int TabelaPreco_Selecionada() const { return FTabelaPreco_Selecionada; }
    // The frame's current table.
    int Tabela_Preco() const;
    QString NomeTabela() const;
    shared::TfraPesqTabelaPrecos &frame() const { return *fraPesqTabelaPrecos; }

    shared::TfraPesqTabelaPrecos *fraPesqTabelaPrecos = nullptr;
    QLineEdit *edtOk = nullptr; // off screen: only catches the focus, Enter confirms

    void btnOkClick();

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void done(int resultado) override;

private:
    int FTabelaPreco_Selecionada = 0;
};

} // namespace tavil::pos
