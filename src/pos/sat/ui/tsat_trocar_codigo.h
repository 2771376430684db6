#pragma once

#include <functional>

#include "pos/sat/ui/form_sat_dialogo.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos::sat {

class TSat;

// The change of the SAT device's activation code: the current activation (or emergency) code and the new
// code twice; on the device's success the new code is stored in the station file.
class TfrmSatTrocarCodigoAtivacao : public TFormSatDialogo
{
public:
    // `iNumCaixa` the register of the TSat made for the change.
    explicit TfrmSatTrocarCodigoAtivacao(int iNumCaixa, platform::db::Connection *pConnection = nullptr,
                                         QWidget *parent = nullptr);

    QRadioButton *rbCodigoAtivacao = nullptr;
    QRadioButton *rbCodigoEmergencia = nullptr;
    QLabel *lbTipoCodigo = nullptr;
    QLineEdit *edtCodigoAtual = nullptr;
    QLineEdit *edtNovoCodigoAtivacao = nullptr;
    QLineEdit *edtNovoCodigoAtivacaoConf = nullptr;
    QPushButton *btnTrocarCodigoAtivacao = nullptr;

    // True once the device accepted a new code.
    bool bTrocado = false;

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void AtualizaTipoCodigo();
    void btnTrocarCodigoAtivacaoClick();

    int m_caixa = 0;
    platform::db::Connection *m_conexao = nullptr;
};

} // namespace tavil::pos::sat
