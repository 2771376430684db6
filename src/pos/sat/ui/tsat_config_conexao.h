#pragma once

#include "pos/sat/ui/form_sat_dialogo.h"

class QComboBox;
class QGroupBox;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos::sat {

// The SAT device's network set-up: wired or Wi-Fi, DHCP, PPPoE or fixed address, proxy; sent to the
// device. A device not yet activated gets the default activation code for that call only (in memory; the
// station file is never touched).
class TfrmSatConfigConexao : public TFormSatDialogo
{
public:
    TfrmSatConfigConexao(QWidget *AOwner, bool pSatAtivo, int iNumCaixa = 0,
                         platform::db::Connection *pConnection = nullptr);

    bool bSatAtivo = false;
    QComboBox *cbTipoRede = nullptr;
    QGroupBox *pnWifi = nullptr;
    QLineEdit *edtNomeWifi = nullptr;
    QComboBox *cbTipoSenhaWifi = nullptr;
    QLabel *lbSenhaWifi = nullptr;
    QLineEdit *edtSenhaWifi = nullptr;
    QComboBox *cbTipoConexao = nullptr;
    QGroupBox *pnPPPoE = nullptr;
    QLineEdit *edtUsuarioPPPoE = nullptr;
    QLineEdit *edtSenhaPPPoE = nullptr;
    QGroupBox *pnIP = nullptr;
    QLineEdit *edtIp = nullptr;
    QLineEdit *edtMascara = nullptr;
    QLineEdit *edtGateway = nullptr;
    QLineEdit *edtDNS = nullptr;
    QLineEdit *edtDNSSec = nullptr;
    QComboBox *cbProxy = nullptr;
    QGroupBox *pnProxy = nullptr;
    QLineEdit *edtIpProxy = nullptr;
    QLineEdit *edtPortaProxy = nullptr;
    QLineEdit *edtUsuarioProxy = nullptr;
    QLineEdit *edtSenhaProxy = nullptr;
    QPushButton *btnConfiguraRede = nullptr;

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void AtualizaPaineis();
    void btnConfiguraRedeClick();

    int m_caixa = 0;
    platform::db::Connection *m_conexao = nullptr;
};

} // namespace tavil::pos::sat
