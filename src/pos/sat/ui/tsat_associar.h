#pragma once

#include <functional>

#include "pos/sat/ui/form_sat_dialogo.h"

class QPlainTextEdit;
class QRadioButton;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos::sat {

// The association of the software-house signature with the SAT device: the signature pasted or read from
// a file, the software-house CNPJ chosen (legacy or current); on the device's success the signature is
// stored in RDB$SUP and the CNPJ in the parameter NFCE-CNPJ_SAT.
class TfrmSatAssociarAssinatura : public TFormSatDialogo
{
public:
    explicit TfrmSatAssociarAssinatura(int iNumCaixa = 0, platform::db::Connection *pConnection = nullptr,
                                       QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QPlainTextEdit *mmSign = nullptr;
    QPushButton *btnAtivarSat = nullptr;
    QPushButton *Button1 = nullptr;
    QRadioButton *rbPravelo = nullptr;
    QRadioButton *rbMorvane = nullptr;

    // The open chooser (folder) -> chosen path, empty when cancelled.
    std::function<QString(const QString &pasta)> EscolheArquivo;
    // The legacy and the current software-house CNPJ (installation settings).
    static QString CNPJLegado();
    static QString CNPJAtual();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void EscolheCNPJ();
    void Button1Click();
    void btnAtivarSatClick();
    QString Parametro(const QString &chave);

    int m_caixa = 0;
    platform::db::Connection *m_conexao = nullptr;
};

} // namespace tavil::pos::sat
