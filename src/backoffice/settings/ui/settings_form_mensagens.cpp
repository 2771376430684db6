// The settings form's pages of messages: e-mail, SMS and WhatsApp, and the test e-mail.
#include "backoffice/settings/ui/settings_form_pages_apoio.h"

#include "shared/routines/messaging/ui/messenger_forms.h"

namespace tavil::backoffice {

// Builds the messages page, keeps its controls consistent with each other, and performs two
// actions beyond plain settings: switching the SMS route and sending a test e-mail. montaMensagens
// extends controls that already exist, so those must be built before it runs; AplicaRegraEmail
// then derives the enabled states from the two mail switches. The test goes through one shared
// callback, envioEmailTeste(), and does nothing while none is installed. The installer hands back
// the previous callback so that a caller can restore it later.
EnvioEmailTeste InstalaEnvioEmailTeste(EnvioEmailTeste envio)
{
    EnvioEmailTeste anterior = envioEmailTeste();
    envioEmailTeste() = std::move(envio);
    return anterior;
}

// --- "E-mail / SMS / WhatsApp" ---

void TFormParametrizacoes::montaMensagens(QWidget *conteudo, QVBoxLayout *layout,
                                          const QHash<QString, QGroupBox *> &grupos)
{
    // The title is the lookup key: if no group carries exactly this text, value() returns a null
    // pointer, which the next line dereferences.
    QGroupBox *smtp = grupos.value(QStringLiteral("Configuração SMTP"));
    smtp->setObjectName(QStringLiteral("gbSMTP"));
    auto *v = static_cast<QVBoxLayout *>(smtp->layout());
    ButtonMostraSenha = nomeado(new QPushButton(QStringLiteral("Mostrar Senha"), smtp), "ButtonMostraSenha");
    v->addWidget(ButtonMostraSenha);
    chkEnvioEmailTeste =
        nomeado(new QCheckBox(QStringLiteral("Enviar e-mail de testes"), smtp), "chkEnvioEmailTeste");
    v->addWidget(chkEnvioEmailTeste);
    Controle(QStringLiteral("edtPaswd"))->setToolTip(QStringLiteral("Informe no máximo 20 caracteres."));
    Controle(QStringLiteral("edtShortenerToken"))->setVisible(false);
    for (QLabel *r : conteudo->findChildren<QLabel *>())
        if (r->text() == QLatin1String("Token Bitly - Encurtador de URL"))
            r->setVisible(false);
    // filtroPaginasProprias reacts to FocusIn on this field by calling edtEmailCopyEnter, which
    // depends on the filter being installed here.
    Controle(QStringLiteral("edtEmailCopy"))->installEventFilter(this);
    connect(ButtonMostraSenha, &QPushButton::clicked, this, [this] { ButtonMostraSenhaClick(); });
    // clicked fires on user action and not on setChecked, so loading has to call AplicaRegraEmail
    // itself.
    connect(Controle<QCheckBox>(QStringLiteral("chkUsaSMTP")), &QCheckBox::clicked, this,
            [this] { AplicaRegraEmail(); });
    connect(Controle<QCheckBox>(QStringLiteral("chkOutlook")), &QCheckBox::clicked, this,
            [this] { AplicaRegraEmail(); });

    auto *modelos = new QHBoxLayout;
    Button1 = nomeado(new QPushButton(QStringLiteral("Cadastro de Modelos de E-mail"), conteudo), "Button1");
    btnCadModWhatsApp = nomeado(new QPushButton(QStringLiteral("Cadastro de Modelos de WhatsApp"), conteudo),
                                "btnCadModWhatsApp");
    modelos->addWidget(Button1);
    modelos->addWidget(btnCadModWhatsApp);
    layout->addLayout(modelos);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(btnCadModWhatsApp, &QPushButton::clicked, this, [this] { btnCadModWhatsAppClick(); });

    // The caller passes a two-element array: position 0 is the default and matches the stored
    // value 0, position 1 the stored value 1. Sharing g as parent makes the pair exclusive.
    auto grupoRadio = [&](const QString &titulo, const char *nome, QRadioButton **botoes, const QString &a,
                          const QString &b) {
        auto *g = nomeado(new QGroupBox(titulo, conteudo), nome);
        auto *h = new QHBoxLayout(g);
        botoes[0] = new QRadioButton(a, g);
        botoes[1] = new QRadioButton(b, g);
        botoes[0]->setChecked(true);
        h->addWidget(botoes[0]);
        h->addWidget(botoes[1]);
        layout->addWidget(g);
    };
    grupoRadio(QStringLiteral("SMS"), "rdgrpSMS", rdgrpSMS, QStringLiteral("Enviar via servidor Morvane"),
               QStringLiteral("Enviar via modem Daruma"));
    auto *whats =
        nomeado(new QGroupBox(QStringLiteral("Configurações WhatsApp"), conteudo), "gbConfigWhatsApp");
    auto *wl = new QVBoxLayout(whats);
    layout->addWidget(whats);
    grupoRadio(QStringLiteral("WhatsApp"), "rdgrpWhatsApp", rdgrpWhatsApp, QStringLiteral("WhatsWeb"),
               QStringLiteral("WhatsApp Desktop"));
    // grupoRadio appended this group to the page layout; adding it here moves it inside the
    // WhatsApp box. It is found by object name because the lambda returns nothing.
    wl->addWidget(conteudo->findChild<QGroupBox *>(QStringLiteral("rdgrpWhatsApp")));
    // The messenger's folder, automatic sending and default number, each stored when changed.
    wl->addWidget(new shared::TframeConfigMessenger(conexao(), whats));
}

void TFormParametrizacoes::AplicaRegraEmail()
{
    auto *smtp = Controle<QCheckBox>(QStringLiteral("chkUsaSMTP"));
    auto *outlook = Controle<QCheckBox>(QStringLiteral("chkOutlook"));
    // A checked switch locks the other one, so the user must clear the first before choosing the
    // second. With SMTP checked, Outlook is disabled and the SMTP fields below are enabled.
    outlook->setEnabled(!smtp->isChecked());
    smtp->setEnabled(!outlook->isChecked());
    const bool usa = smtp->isChecked();
    for (const char *nome : {"edtFrom", "edtSMTP_Host", "edtPort", "edtUser", "edtPaswd", "edtEmailCopy",
                             "chkSSL", "chkTLS", "chkConfirmaLeitura"})
        Controle(QString::fromLatin1(nome))->setEnabled(usa);
    ButtonMostraSenha->setEnabled(usa);
    // The callback is tested each time the rule runs, so one installed later enables the box at
    // the next run.
    chkEnvioEmailTeste->setEnabled(usa && static_cast<bool>(envioEmailTeste()));
    pnlContasAtraso->setVisible(true);
    PageControlParametros->setTabVisible(int(NomesPaginasParametrizacoes().indexOf(QStringLiteral("tsSPC"))),
                                         true);
}

void TFormParametrizacoes::ButtonMostraSenhaClick()
{
    auto *senha = Controle<QLineEdit>(QStringLiteral("edtPaswd"));
    if (senha->echoMode() == QLineEdit::Password) {
        senha->setEchoMode(QLineEdit::Normal);
        ButtonMostraSenha->setText(QStringLiteral("Ocultar Senha"));
    } else {
        senha->setEchoMode(QLineEdit::Password);
        ButtonMostraSenha->setText(QStringLiteral("Mostrar Senha"));
    }
}

void TFormParametrizacoes::edtEmailCopyEnter()
{
    auto *copia = Controle<QLineEdit>(QStringLiteral("edtEmailCopy"));
    // The sender is suggested when the field is empty; an address already there is kept, and a
    // cleared field is filled again at the next focus.
    if (copia->text().isEmpty())
        copia->setText(Controle<QLineEdit>(QStringLiteral("edtFrom"))->text());
}

void TFormParametrizacoes::Button1Click()
{
    shared::AbreFormularioRegistrado(kModelosEmail, shared::TModoAbertura::Modal, this);
}

void TFormParametrizacoes::btnCadModWhatsAppClick()
{
    shared::AbreFormularioRegistrado(kModelosWhatsApp, shared::TModoAbertura::Modal, this);
}

// carregaPaginasProprias calls this too, so a callback set by then also hears the loaded value,
// not just later changes.
void TFormParametrizacoes::defineServidorSMS(int valor)
{
    iServidorSMS = valor;
    if (AoDefinirServidorSMS)
        AoDefinirServidorSMS(valor);
}

// Stores the route and configures the modem when switching to it. Example: iServidorSMS is 0 and
// the modem is selected; 1 is written, setup returns 0, then the radio button, the file and
// iServidorSMS all go back to 0.
void TFormParametrizacoes::gravaServidorSMS()
{
    const QString arquivo = shared::ArquivoIniLocal;
    // A failed write is swallowed, so iServidorSMS still follows the choice for this run.
    auto grava = [&](int valor) {
        try {
            shared::GravaParametroIni(arquivo, QStringLiteral("SMS"), QStringLiteral("Servidor"),
                                      platform::ftInteger, valor);
        } catch (const shared::IniWriteError &) {
        }
    };
    if (!rdgrpSMS[1]->isChecked()) {
        grava(0);
        defineServidorSMS(0);
        return;
    }
    grava(1);
    if (iServidorSMS == 1)
        return;
    shared::MostraMensagem(
        QStringLiteral(
            "O sistema irá configurar o modem DARUMA. \nEsta operação pode demorar alguns segundos."),
        MessageKind::Information);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BitBtnOK->setEnabled(false);
    BitBtnCancelar->setEnabled(false);
    // With no callback set the result is 0, handled like a failed setup; 1 alone means success.
    const int resultado = LeConfiguracaoModem ? LeConfiguracaoModem() : 0;
    QApplication::restoreOverrideCursor();
    BitBtnOK->setEnabled(true);
    BitBtnCancelar->setEnabled(true);
    if (resultado == 1) {
        defineServidorSMS(1);
        return;
    }
    shared::MostraMensagem(
        QStringLiteral("Não foi possível configurar o modem DARUMA. Verifique as conexões."),
        MessageKind::Information);
    rdgrpSMS[0]->setChecked(true);
    grava(0);
    defineServidorSMS(0);
}

void TFormParametrizacoes::enviaEmailTeste()
{
    const EnvioEmailTeste &envio = envioEmailTeste();
    if (!envio)
        return;
    const QString arquivo = QDir::current().absoluteFilePath(QStringLiteral("teste.xml"));
    QFile xml(arquivo);
    if (xml.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        // The temporary stream flushes when it is destroyed at the end of the statement, before
        // the file is closed.
        QTextStream(&xml) << "<teste>XML de Teste</teste>\n";
        xml.close();
    }
    envio(Controle<QLineEdit>(QStringLiteral("edtFrom"))->text(), QStringLiteral("Kv - Configuração SMTP"),
          QStringLiteral("Teste configuração de envio de email."), {arquivo});
}

} // namespace tavil::backoffice
