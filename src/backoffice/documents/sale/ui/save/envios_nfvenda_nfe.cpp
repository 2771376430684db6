/*
 * Connects the NF-e dialog to the fiscal senders. Small adapters fit the dialog's action
 * signatures to the fiscal functions and drop the arguments these do not take. They have to be
 * installed before the dialog is shown, since it unchecks and disables the options whose sender is
 * missing.
 */
#include "backoffice/documents/sale/ui/save/envios_nfvenda_nfe.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

#include "backoffice/documents/sale/ui/save/form_nfvenda_nfe.h"
#include "fiscal/issuing/envio_nfe_mensagens.h"

namespace tavil::backoffice::sale_save {

using platform::db::Connection;

// `valor` goes in as the suggested text and is replaced only on OK; an accepted empty box still
// returns true, with `valor` empty.
bool PerguntaCelularNFe(const QString &titulo, const QString &rotulo, QString &valor)
{
    QInputDialog caixa(QApplication::activeWindow());
    caixa.setObjectName(QStringLiteral("PerguntaCelularNFe"));
    caixa.setWindowTitle(titulo);
    caixa.setLabelText(rotulo);
    caixa.setTextEchoMode(QLineEdit::Normal);
    caixa.setTextValue(valor);
    if (caixa.exec() != QDialog::Accepted)
        return false;
    valor = caixa.textValue();
    return true;
}

void InstalaEnviosNFe()
{
    // The actions left empty here, such as transmission and DANFE, keep their current functions
    // when the set is installed.
    TAcoesNFVenda_NFe envios;
    // The dialog has made the DANFE and the letters' PDFs; the sender takes the files by the access key.
    envios.enviaEmail = [](Connection &c, int id, const QString &, const QStringList &, const QString &copia,
                           bool transportadora) {
        fiscal::EnviaNotaPorEmail(c, id, copia, fiscal::TfscModeloDF::moNFe, transportadora, false);
    };
    envios.enviaWhatsApp = [](Connection &c, int id) {
        fiscal::EnviaNotaPorWhatsApp(c, id, PerguntaCelularNFe);
    };
    envios.enviaMessenger = [](Connection &c, int id, const QString &) {
        fiscal::EnviaDocumentosPorWhatsApp(c, id, fiscal::TfscModeloDF::moNFe);
    };
    DefineAcoesNFVenda_NFe(envios);
}

} // namespace tavil::backoffice::sale_save
