#pragma once

#include <QDateTime>

#include "shared/routines/ui/padrao_cfe.h"

class QDateEdit;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// "Selecione a Data do Fechamento": the closings of any register on the picked date (today at first); the
// list is read again when the date changes or Enter is pressed on it. F3 with a closing selected keeps its
// movement (iIDCaixa) and closing time (dDataCaixa) and closes with Accepted.
class TfrmFiltroFechamento : public shared::TFormPadraoCFe
{
public:
    explicit TfrmFiltroFechamento(platform::db::Connection &conexao, QWidget *parent = nullptr);

    int iIDCaixa = 0;
    QDateTime dDataCaixa;

    void CarregaFechamentos();
    void btnOkClick();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    platform::db::Connection &m_conexao;
    QDateEdit *dtpData = nullptr;
    QTableWidget *DBGrid1 = nullptr;
};

} // namespace tavil::pos
