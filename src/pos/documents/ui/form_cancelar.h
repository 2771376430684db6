#pragma once

#include <functional>
#include <memory>

#include "shared/routines/ui/padrao_cfe.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

class TNFCe;

// "Cancelamento de NFCe": cancels the issued-sales window's current NFC-e with a justification, optionally
// by substitution of the NFC-e issued in its place, and lists the cancellation events already sent for the
// window's environment. Two pages chosen from the left-hand menu ("Enviar", "Cancelamentos"); Esc leaves.
class TFormCancelar : public shared::TFormPadraoCFe
{
public:
    explicit TFormCancelar(platform::db::Connection &conexao, QWidget *parent = nullptr);

    // Set by the opener before showing: the row and the window's environment ("1" or "2").
    int idNFVenda = 0;
    QString numero, chave, cliente, ambiente = QStringLiteral("2");
    std::function<std::unique_ptr<TNFCe>()> criaNFCe;
    // The sale's outside payments, undone after a committed cancellation.
    std::function<void(int idNFVenda)> estornaPagamentos;
    bool Cancelada = false;
    // Runs the finder modally (default exec()); tests script it.
    std::function<int(QDialog &)> executaModal;

    void MostraEnviar();
    void MostraCancelamentos();
    void bbtProcClick();
    void chkSubstituicaoClick();
    // "...": the authorised-NFC-e finder; OK with a key fills the reference key, cancel empties it.
    void btnBuscarClick();

    QLabel *lblEnviar = nullptr, *lblCancelamentos = nullptr, *lblPlaceholder = nullptr, *lblDicaSubst = nullptr;
    QLineEdit *edtNumero = nullptr, *edtChave = nullptr, *edtCliente = nullptr, *edtChaveRef = nullptr,
              *edtProtocolo = nullptr, *edtDataHora = nullptr;
    QPlainTextEdit *mmJustificativa = nullptr, *mmJustificativaEvento = nullptr;
    QCheckBox *chkSubstituicao = nullptr;
    QPushButton *btnBuscar = nullptr, *bbtProc = nullptr;
    QStackedWidget *paginas = nullptr;
    QTableWidget *grdCancelamentos = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void leCancelamentos();
    void mostraEvento(int linha);
    void marcaMenu(bool enviar);
    platform::db::Connection &m_conexao;
    QWidget *m_marcaEnviar = nullptr, *m_marcaCancelamentos = nullptr;
};

} // namespace tavil::pos
