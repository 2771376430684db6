#pragma once

#include <QDialog>
#include <QList>

class QPushButton;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos::fechamento {

// "Resumo adiantamentos": the advance payments already received for the pre-sales imported into the sale
// (payment form, amount, remark) in the order they were recorded. F3, Esc and "OK" close it; it only shows.
class TFResumoAdiantamentos : public QDialog
{
public:
    // One pre-sale, or the pre-sales imported into the sale (each id bound as a value).
    TFResumoAdiantamentos(QWidget *dono, platform::db::Connection &AConexao, int AId_Prevenda);
    TFResumoAdiantamentos(QWidget *dono, platform::db::Connection &AConexao, const QList<int> &AIn_Id_Prevenda);

    QTableWidget *DBGrid1;
    QPushButton *btnOK;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void carrega(platform::db::Connection &conexao, const QList<int> &preVendas);
};

} // namespace tavil::pos::fechamento
