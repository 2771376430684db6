#pragma once

#include <QDialog>
#include <QString>

#include "platform/core/currency.h"
#include "shared/payments/pos_terminals/recebimento_cartao_pos.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared::pos {

// "Recebimento - POS": the card data of a receivable settled on a stand-alone POS terminal — operation,
// brand, administrator and the transaction number the terminal printed. OK (or F3) closes with Accepted
// once a brand and an administrator are given, remembering both per user (section "CONSULTA", keys
// "BandeiraPOS" and "AdmPOS" of `sArqIni`); "Cancelar" or Esc closes with Rejected. Nothing is written to
// the database; the caller reads ObterDados after OK.
class TFormRecebimentoCartaoPOS : public QDialog
{
public:
    TFormRecebimentoCartaoPOS(platform::db::Connection &conexao, platform::Currency AValor,
                              QWidget *parent = nullptr);

    QString sArqIni; // the per-user local settings file; empty: nothing remembered

    // Fills `dados` from the choices; a brand or administrator matching no listed item leaves its fields as
    // the caller set them.
    void ObterDados(TDadosCartao &dados) const;

    QComboBox *cbOperacao, *cbBandeira, *cbAdministradora;
    QLineEdit *edtNumAut;
    QLabel *lbCartaoValor;
    QPushButton *BitBtnOK, *BitBtnCancelar;

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void FormShow();
    void BitBtnOKClick();
    bool Recusa(const QString &texto, QWidget *campo);

    platform::db::Connection &m_conexao;
    TItensCartao m_bandeiras, m_administradoras;
};

} // namespace tavil::shared::pos
