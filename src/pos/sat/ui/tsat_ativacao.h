#pragma once

#include <functional>
#include <memory>

#include "pos/sat/ui/form_sat_dialogo.h"

class QComboBox;
class QPlainTextEdit;
class QGroupBox;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos::sat {

class TSat;

// The activation of the SAT device with the new activation code (typed twice) and the kind of certificate;
// for the ICP-Brasil kinds the certificate request (CSR) is shown, can be saved under the data folder's
// "sat", and the certificate received is sent to the device.
class TfrmSatAtivacao : public TFormSatDialogo
{
public:
    explicit TfrmSatAtivacao(int iNumCaixa = 0, platform::db::Connection *pConnection = nullptr,
                             QWidget *parent = nullptr);
    ~TfrmSatAtivacao() override;

    int icaixa = 0;
    std::unique_ptr<TSat> aSat;
    QLabel *lbSiteSat = nullptr;
    QLineEdit *edtCodigoAtivacao = nullptr;
    QLineEdit *edtCodigoAtivacaoConf = nullptr;
    QComboBox *cbTipoCertificado = nullptr;
    QLabel *lbCnpj = nullptr;
    QLabel *lbUf = nullptr;
    QPushButton *btnAtivarSat = nullptr;
    QPlainTextEdit *mmCSR = nullptr;
    QPushButton *btnSalvarCSR = nullptr;
    QGroupBox *pnCertificado = nullptr;
    QPlainTextEdit *mmCertificado = nullptr;
    QPushButton *btnComunicarCertificado = nullptr;
    QPushButton *lbTestarComunicacao = nullptr;

    // The save chooser (folder, suggested name) -> chosen path, empty when cancelled.
    std::function<QString(const QString &pasta, const QString &nome)> EscolheArquivo;
    static QString PastaSat();
    static QString NomeSugerido();
    // True once the device was activated here.
    bool bAtivado = false;

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void AtualizaCertificado();
    void btnAtivarSatClick();
    void btnSalvarCSRClick();
    void btnComunicarCertificadoClick();
    void lbTestarComunicacaoClick();

    platform::db::Connection *m_conexao = nullptr;
};

} // namespace tavil::pos::sat
