/*
 * Builds the settings dialog for the Bancryp payment and saves what it holds. The constructor lays
 * out the widgets and then fills them from the INI settings; the button leads to confirmar, which
 * hands both texts to GravaConfigBancryp. The dialog closes as accepted when that succeeds and
 * stays open with the typed text when it fails.
 */
#include "pos/payments/qr_libraries/ui/config_bancrypt.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/program_folder.h"
#include "platform/crypto/secret_cipher.h"
#include "pos/payments/qr_libraries/bancryp_qr.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::pos::qr {

TfrmConfigBancrypt::TfrmConfigBancrypt(platform::db::Connection &conexao, const QString &pasta,
                                       QWidget *parent)
    : QDialog(parent), m_conexao(conexao), m_pasta(pasta)
{
    setObjectName(QStringLiteral("TfrmConfigBancrypt"));
    setWindowTitle(QStringLiteral("Bancryp"));
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Seja bem-vindo à plataforma do Bancryp"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    titulo->setFont(f);
    layout->addWidget(titulo);
    for (const auto &t :
         {QStringLiteral("Com a Bancryp e o token XBANC você poderá utilizar Bitcoins e"),
          QStringLiteral("diversas criptomoedas nas maquininhas em locais físicos e desfrutar de "),
          QStringLiteral("serviços que só um criptobanco pode oferecer.")})
        layout->addWidget(new QLabel(t));
    layout->addWidget(new QLabel(QStringLiteral("SECRET")));
    m_secret = new QLineEdit;
    m_secret->setObjectName(QStringLiteral("edSECRET"));
    m_secret->setEchoMode(QLineEdit::Password);
    layout->addWidget(m_secret);
    m_apiKey = new QLineEdit;
    m_apiKey->setObjectName(QStringLiteral("edAPIKEY"));
    // The key is not shown but still has to be carried: confirmar writes this field back, and an
    // empty one would blank APIKEY and set the payment form's STATUS to "I".
    m_apiKey->setVisible(false);
    layout->addWidget(m_apiKey);
    auto *confirmar = new QPushButton(QStringLiteral("Confirmar"));
    confirmar->setObjectName(QStringLiteral("btnConfirmar"));
    confirmar->setDefault(true);
    layout->addWidget(confirmar);
    connect(confirmar, &QPushButton::clicked, this, &TfrmConfigBancrypt::confirmar);

    try {
        const auto c = LeConfigBancryp(pasta);
        m_apiKey->setText(c.apiKey);
        m_secret->setText(c.secret);
    } catch (const platform::ESegredo &e) {
        // LeConfigBancryp threw before returning anything, so the key is read again directly, with
        // the same folder fallback. The secret field stays empty, while the key survives a later
        // save.
        m_apiKey->setText(
            shared::LeConfiguracaoInstalacao(QStringLiteral("BANCRYP"), QStringLiteral("APIKEY"),
                                             pasta.isEmpty() ? platform::programFolder() : pasta)
                .trimmed());
        QMessageBox::warning(this, QStringLiteral("Bancryp"), e.mensagem());
    }
}

void TfrmConfigBancrypt::confirmar()
{
    try {
        GravaConfigBancryp(m_conexao, m_apiKey->text(), m_secret->text(), m_pasta);
        accept();
    } catch (const std::exception &e) {
        // The exception is handled here because Qt does not support exceptions leaving a slot
        // through its event loop. Since accept comes after the save, it is not reached on failure.
        QMessageBox::critical(this, QStringLiteral("Bancryp"),
                              QStringLiteral("Não foi possível gravar as configurações.\n") +
                                  QString::fromUtf8(e.what()));
    }
}

} // namespace tavil::pos::qr
