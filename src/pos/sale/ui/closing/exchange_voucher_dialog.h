#pragma once

#include <memory>

#include "pos/sale/closing/exchange_voucher.h"
#include "shared/routines/ui/padrao_cfe.h"

class QCheckBox;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

// "Comprovante de Troca - Itens": the sale's items with their marks (Enter or Space toggles the current
// one, "Todos" marks or clears every one); F3 confirms, Esc cancels only while "ESC - Sair" is shown.
namespace tavil::pos::fechamento {

class TFCompTroca : public shared::TFormPadraoCFe
{
public:
    TFCompTroca(platform::db::Connection &conexao, QWidget *parent = nullptr);
    ~TFCompTroca() override;

    TComprovanteTroca &regras() { return *m_regras; }
    // The source dataset's field names.
    QString sCampoID, sCampoDescricao, sCampoChecado, sCampoNumItem;
    // Shows or hides "ESC - Sair" (and what Esc does).
    void setbPode_Cancelar(bool pode);
    bool bPode_Cancelar() const { return m_podeCancelar; }

    QTableWidget *DBCtrlGrid1 = nullptr;
    QCheckBox *cbTodos = nullptr;
    QPushButton *botaoOk() const { return btnOk; }

    // The grid from the list (and the list's marks from a click on a row's box).
    void AtualizaGrade();

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void aplicaNomes();
    void alternaLinha(int linha);

    std::unique_ptr<TComprovanteTroca> m_regras;
    bool m_podeCancelar = false;
    bool m_atualizando = false;
};

} // namespace tavil::pos::fechamento
