#pragma once

#include <QDialog>
#include <QList>

#include "pos/settings/item_types.h"

class QTableWidget;
class QPushButton;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// "Tipos de Item": every item type with its mark "Exibe" (shown at the point of sale). A double click (or
// Space) on a row flips its mark; "OK" writes every row in one transaction and closes; "Cancelar" and Esc
// close without writing.
class TFrmExibirTipoItem : public QDialog
{
public:
    explicit TFrmExibirTipoItem(platform::db::Connection &conexao, QWidget *parent = nullptr);

    void btnOkClick();
    // Flips the mark of the current row.
    void DBGrid1DblClick();
    const QList<TTipoItemExibido> &tipos() const { return cdsTipoItem; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostraLinha(int linha);

    platform::db::Connection &m_conexao;
    QList<TTipoItemExibido> cdsTipoItem;
    QTableWidget *DBGrid1 = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;
};

} // namespace tavil::pos
