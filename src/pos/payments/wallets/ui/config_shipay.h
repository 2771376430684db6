#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos::shipay {

// "Configuração ShiPay": the register's ShiPay keys and the days to due date of the wallet sales'
// receivables (for every register). Enter moves on; OK and Esc save and close; the close button closes
// without saving.
class TFConfigShiPay : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int idCaixa MEMBER idCaixa)
public:
    explicit TFConfigShiPay(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    int idCaixa = 0;

    QComboBox *cbCaixa;
    QComboBox *cbResponsavel;
    QPlainTextEdit *edClientId;
    QLineEdit *edAccessKey;
    QLineEdit *edSecretKey;
    QLineEdit *edDias;
    QPushButton *btnOK;

    void btnOKClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void carrega();
    platform::db::Connection &m_conexao;
    bool m_mostrado = false;
    bool m_gravado = false;
};

} // namespace tavil::pos::shipay
