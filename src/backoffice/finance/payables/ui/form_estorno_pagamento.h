#pragma once

#include <QDialog>

#include "backoffice/finance/payables/estorno_pagamento.h"
#include "backoffice/finance/receivables/ui/tela_estorno.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavil::platform::db {
class Connection;
}

// "Estorno de Pagamento": undoes the payment of one payable. The search, its checks and the reversal live in
// estorno_pagamento.h; this window binds to them. Enter on the document searches it (an empty one closes
// the window); "OK" reverses the payable found, into the destination chosen. A committed reversal closes
// with OK; a rolled-back one leaves the window open on the same payable.
namespace tavil::backoffice {

class TFormEstornoPagamento : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString sDocumento MEMBER sDocumento)
public:
    explicit TFormEstornoPagamento(platform::db::Connection *conexao = nullptr, QWidget *parent = nullptr);

    // Set by the caller before showing: the document of the browse's payable (empty: typed here).
    QString sDocumento;
    int idFuncionario = 0;

    // The state of the last search.
    int iID_CtaPag = 0;
    pagar::TDiferencaPagamento diferenca;

    QLineEdit *EditDocumento;
    QComboBox *ComboBoxFormaPgto, *ComboBoxCodigoFormaPgto;
    QLineEdit *EditValorPago, *EditNomeFornecedor;
    QLabel *lblDiferenca;
    QPushButton *BitBtnOK, *BitBtnCancelar;

    void EditDocumentoExit();
    void BitBtnOKClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void recusa();
    void mostra(const pagar::TContaPaga &conta);

    platform::db::Connection *m_conexao;
    TTelaEstorno m_tela;
    QString m_documento;
    bool m_mostrado = false;
};

// Installs the window in the form registry under its class name and the payables browse's "Estorno de
// Pagamento" (EstornoPagamentoClick).
void InstalaFormularioEstornoPagamento();

} // namespace tavil::backoffice
