#pragma once

#include <memory>

#include <QDialog>

#include "shared/routines/messaging/email.h"

class QListWidget;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tavil::shared {

// "Novo e-mail": the recipients, subject, body and attachments of one e-mail, edited and sent through the
// SMTP settings ("Enviar" sends once and closes; closing otherwise sends and records nothing).
class TfmEnvioEmailSMTP : public QDialog
{
public:
    explicit TfmEnvioEmailSMTP(TEnvioEmailSMTP &envio, QWidget *parent = nullptr);

    QListWidget *ListBoxDestinatario = nullptr;
    QPushButton *sbMaisDestinatario = nullptr;
    QPushButton *sbMenosDestinatario = nullptr;
    QLineEdit *edtAssunto = nullptr;
    QPlainTextEdit *RichEditBody = nullptr;
    QListWidget *ListBoxAnexos = nullptr;
    QPushButton *sbMaisAnexo = nullptr;
    QPushButton *sbMenosAnexo = nullptr;
    QPushButton *SpeedButtonEnviar = nullptr;

    // Sends what the form holds; its failure or refusal is shown. True when the server accepted it.
    bool enviar();
    void SpeedButtonEnviarClick();
    void sbMaisDestinatarioClick();
    void sbMenosDestinatarioClick();
    void sbMaisAnexoClick();
    void sbMenosAnexoClick();

private:
    TEnvioEmailSMTP &m_envio;
};

// Makes the form the one TEmail shows for the SMTP channel.
void InstalaFormularioEnvioEmailSMTP();

} // namespace tavil::shared

namespace tavil::shared {

// What every program installs at start: TEmail as the messaging routines' e-mail sender and the "Novo
// e-mail" form as the SMTP channel's window.
void InstalaEnvioMensagens();

} // namespace tavil::shared
