#pragma once

#include <functional>

#include <QString>

#include "shared/routines/ui/padrao_cfe.h"

class QLineEdit;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

class TFormFechamentoDeCaixa;

// "Fechamento de caixa" blind: the cashier types the cash, card slips, PIX and cheques counted before seeing
// what the system expects; F3 closes the register through the closing form with these counts stored beside
// the movement. When NFCE_MOSTRAR_CAIXA_CEGAS is "S" the closing form is shown afterwards with the expected
// amounts, the counts and the differences; otherwise the cashier sees only the success message.
class TfrmFechamentoCego : public shared::TFormPadraoCFe
{
public:
    TfrmFechamentoCego(platform::db::Connection &conexao, int idFuncionario, const QString &nomeFuncionario,
                       int iCaixa, const QString &arquivoEstacao, QWidget *parent = nullptr);

    bool EhNFCe = false;
    // Runs the after-closing view modally (default: exec()); tests look at it there.
    std::function<void(TFormFechamentoDeCaixa &)> mostraFechamento;

    void btnOkClick();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool normaliza(QLineEdit *edit);

    platform::db::Connection &m_conexao;
    int m_idFuncionario;
    QString m_nomeFuncionario, m_arquivoEstacao;
    int iCaixa;
    QLineEdit *edDinheiro = nullptr, *edCartaoCredito = nullptr, *edCartaoDebito = nullptr, *edPIX = nullptr,
              *edCheque = nullptr;
};

} // namespace tavil::pos
