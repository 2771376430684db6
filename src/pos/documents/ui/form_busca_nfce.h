#pragma once

#include "shared/routines/ui/padrao_cfe.h"

class QKeyEvent;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// "Busca NFC-e": the authorised NFC-e of the configured environment (NFCE_AMBIENTE), newest first, those
// issued in contingency marked "Contingência"; OK (button, double click, Enter) hands back the current row's
// key, Esc leaves.
class TFormBuscaNFCE : public shared::TFormPadraoCFe
{
public:
    explicit TFormBuscaNFCE(platform::db::Connection &conexao, QWidget *parent = nullptr);

    QString sAmbiente;
    // The current row's ID_NFE (empty without rows).
    QString ChaveAtual() const;

    QTableWidget *grdNFCe = nullptr;

protected:
    // F3 is OK, Esc leaves; Enter in the list is OK.
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void leLista(platform::db::Connection &conexao);
};

} // namespace tavil::pos
