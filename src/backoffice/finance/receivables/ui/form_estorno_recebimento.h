#pragma once

#include <functional>
#include <memory>

#include <QDialog>

#include "backoffice/finance/receivables/estorno_recebimento.h"
#include "backoffice/finance/receivables/ui/tela_estorno.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavil::platform::db {
class Connection;
}

// "Estorno de Recebimento": undoes the receipt of one receivable. The search, its checks and the reversal
// live in estorno_recebimento.h; this window binds to them. Enter on the document searches it (an empty one
// closes the window, Esc clears it and closes); "OK" reverses the receivable found, taking the money from the
// destination chosen. A committed reversal closes with OK; a rolled-back one leaves the window open on the
// same receivable.
namespace tavil::backoffice {

class TFormEstornoRecebimento : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString sDocumento MEMBER sDocumento)
public:
    explicit TFormEstornoRecebimento(platform::db::Connection *conexao = nullptr, QWidget *parent = nullptr);

    // Set by the caller before showing: the document of the browse's receivable (empty: typed here).
    QString sDocumento;
    int idFuncionario = 0;

    // The state of the last search.
    int iID_CtaRec = 0;
    contas::TDiferencaRecebimento diferenca;

    QLineEdit *EditDocumento;
    QComboBox *ComboBoxFormaPgto, *ComboBoxCodigoFormaPgto;
    QLineEdit *EditValorRecebido, *EditNomeCliente;
    QLabel *lblDiferenca;
    QPushButton *BitBtnOK, *BitBtnCancelar;

    void EditDocumentoExit();
    void ComboBoxFormaPgtoExit();
    void BitBtnOKClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void recusa();
    void mostra(const contas::TRecebimentoFeito &conta);

    platform::db::Connection *m_conexao;
    TTelaEstorno m_tela;
    QString m_documento;
    bool m_mostrado = false;
};

class TFormBrowse;

// The browse's reversal action over its current account: one whose latest settlement (`campoTipo`,
// TIP_RECBTO or TIP_PAGTO) is "B" is refused with "Conta baixada. Não é possível efetuar estorno."; with
// SENHA_ESTORNOS_CONTAS "1" the supervisor's password is asked (a refusal ends it); then the window `abre`
// makes is shown modally and the browse's list refreshed.
void EstornoDoBrowse(TFormBrowse &janela, const QString &campoTipo,
                     const std::function<std::unique_ptr<QDialog>(QWidget *dono)> &abre);

// Installs the window in the form registry under its class name and the receivables browse's "Estorno de
// Recebimento" (EstornoRecebimentoClick).
void InstalaFormularioEstornoRecebimento();

} // namespace tavil::backoffice
