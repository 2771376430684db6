#pragma once

#include <QString>

#include "pos/shift/bleed_supply.h"
#include "shared/routines/ui/padrao_cfe.h"

class QLabel;
class QPlainTextEdit;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

class TEditValorCaixa;

// "Sangria" / "Suprimento": the amount and the reason of a bleed or supply of the register's open movement.
// F3 checks, asks for the confirmation, writes everything in one transaction and offers the voucher; a
// refusal leaves the dialog open with nothing written. Esc closes without saving.
class TfrmSangriaSuprimento : public shared::TFormPadraoCFe
{
public:
    // `vendedor`: the logged-in employee's name; `arquivoEstacao`: the station settings file (printer keys).
    TfrmSangriaSuprimento(platform::db::Connection &conexao, int pSangriaSuprimento, int iCaixa,
                          const QString &vendedor, const QString &arquivoEstacao, QWidget *parent = nullptr);

    void btnOkClick();

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    platform::db::Connection &m_conexao;
    TSangriaSuprimento iSangriaSuprimento;
    int m_caixa;
    QString m_vendedor, m_arquivoEstacao;
    QLabel *lbDescricao = nullptr;
    TEditValorCaixa *KvDBValor = nullptr;
    QPlainTextEdit *DBMemo1 = nullptr;
};

} // namespace tavil::pos
