/*
 * Lets the user type, request, store and delete the credentials of a payment connection, in a
 * dialog with two stacked panels. The first show loads the stored row into the panels. Sending the
 * registration panel puts the service's answer into the credential fields, but only OK writes them
 * to the database. `campos()` gathers both panels into one TConfigConexaoItau, which the
 * validation, the sending and the saving share. After a save or a delete, `informa()` starts the
 * timer that closes the dialog. State and city are kept in step through focus events caught in
 * `eventFilter()`, with `m_ufAoEntrar` as the state to compare with.
 */
#include "backoffice/finance/bankfiles/ui/itau_connection_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/core/message_hook.h"
#include "shared/payments/itau_pix/itau_api.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::backoffice {

using shared::pix::MensagemAtencao;

namespace {

// The object name given here is the one the widget can be looked up by. The length limit also cuts
// text set by the program, such as a stored value loaded with setText.
QLineEdit *edita(QWidget *dono, const char *nome, int tamanho)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    return e;
}

// cbUF is filled from this list, so an index here is also an index in the box and the two must
// stay in the same order. indexOf gives 0 for "AC", 27 for "EX" and -1 for an unknown code, which
// leaves the box with nothing chosen.
const QStringList kUFs = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                          "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO", "EX"};

// The wait popup closes when the action ends, also after an error.
struct AguardeEnvio
{
    AguardeEnvio()
    {
        shared::uFuncoesKv::MostraAguarde(0, QStringLiteral("Enviando registro..."), false, false);
    }
    ~AguardeEnvio() { shared::FechaAguarde(); }
};

} // namespace

// A plain QLabel has neither a click signal nor the look of a link, so the hand cursor and the
// blue text tell the user that it can be clicked.
TLinkConexao::TLinkConexao(const QString &texto, const char *nome, QWidget *dono) : QLabel(texto, dono)
{
    setObjectName(QString::fromLatin1(nome));
    setCursor(Qt::PointingHandCursor);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(0, 102, 204));
    setPalette(p);
}

// Works on a copy of the font, since font() gives read-only access; `leaveEvent` undoes the change
// in the same way.
void TLinkConexao::enterEvent(QEnterEvent *event)
{
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    QLabel::enterEvent(event);
}

void TLinkConexao::leaveEvent(QEvent *event)
{
    QFont f = font();
    f.setUnderline(false);
    setFont(f);
    QLabel::leaveEvent(event);
}

// The click counts when the button is released, and the right and middle buttons do nothing. The
// base handler runs first, because a slot tied to `clicked` may switch panels or open a question.
void TLinkConexao::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && isEnabled())
        Q_EMIT clicked();
}

// Builds both panels, then the buttons, then the connections. The stored row is not read here;
// that waits for the first show, so the dialog can be created without loading it.
TfrmConfigConexaoItau::TfrmConfigConexaoItau(QWidget *parent, platform::db::Connection *conexao)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("TfrmConfigConexaoItau"));
    setWindowTitle(QStringLiteral("Integrações - Conexão Itaú"));
    auto *raiz = new QVBoxLayout(this);
    pnlPaineis = new QStackedWidget(this);
    pnlPaineis->setObjectName(QStringLiteral("pnlPaineis"));
    raiz->addWidget(pnlPaineis, 1);

    // Credentials panel.
    pnlCredenciais = new QWidget;
    // The panel is created without a parent; addWidget at the end of its block hands it to the
    // stacked widget, which then owns it. `pnlCadastro` follows the same path.
    pnlCredenciais->setObjectName(QStringLiteral("pnlCredenciais"));
    auto *fc = new QFormLayout(pnlCredenciais);
    edtUsuario = edita(pnlCredenciais, "edtUsuario", 200);
    edtSenha = edita(pnlCredenciais, "edtSenha", 200);
    edtSenha->setEchoMode(QLineEdit::Password);
    memClientId = new QPlainTextEdit(pnlCredenciais);
    memClientId->setObjectName(QStringLiteral("memClientId"));
    // Without this, Tab would insert a tab character into the client ID instead of moving to the
    // next field.
    memClientId->setTabChangesFocus(true);
    memClientId->setMaximumHeight(70);
    fc->addRow(QStringLiteral("Usuário (Access_key)"), edtUsuario);
    fc->addRow(QStringLiteral("Senha (Secret_key)"), edtSenha);
    fc->addRow(QStringLiteral("Client ID Token"), memClientId);
    auto *cadastro = new QHBoxLayout;
    cadastro->addWidget(new QLabel(QStringLiteral("Não possui cadastro?"), pnlCredenciais));
    lblQueroCadastrar =
        new TLinkConexao(QStringLiteral("Quero me cadastrar!"), "lblQueroCadastrar", pnlCredenciais);
    cadastro->addWidget(lblQueroCadastrar);
    cadastro->addStretch();
    fc->addRow(cadastro);
    lblVejaComoUsar =
        new TLinkConexao(QStringLiteral("Veja como usar a solução"), "lblVejaComoUsar", pnlCredenciais);
    lblAcessarPortal =
        new TLinkConexao(QStringLiteral("Acessar Portal - Conexão Itaú"), "lblAcessarPortal", pnlCredenciais);
    lblExcluirCadastro =
        new TLinkConexao(QStringLiteral("Excluir cadastro"), "lblExcluirCadastro", pnlCredenciais);
    fc->addRow(lblVejaComoUsar);
    fc->addRow(lblAcessarPortal);
    fc->addRow(lblExcluirCadastro);
    pnlPaineis->addWidget(pnlCredenciais);

    // Registration panel.
    pnlCadastro = new QWidget;
    pnlCadastro->setObjectName(QStringLiteral("pnlCadastro"));
    auto *fr = new QFormLayout(pnlCadastro);
    edtCpfCnpj = edita(pnlCadastro, "edtCpfCnpj", 18);
    edtFantasia = edita(pnlCadastro, "edtFantasia", 100);
    edtCep = edita(pnlCadastro, "edtCep", 10);
    edtLogradouro = edita(pnlCadastro, "edtLogradouro", 100);
    edtNumero = edita(pnlCadastro, "edtNumero", 20);
    edtComplemento = edita(pnlCadastro, "edtComplemento", 100);
    edtBairro = edita(pnlCadastro, "edtBairro", 100);
    cbUF = new QComboBox(pnlCadastro);
    cbUF->setObjectName(QStringLiteral("cbUF"));
    cbUF->addItems(kUFs);
    // Filling an empty box selects its first entry, so without this line "AC" would look like a
    // choice the user had made.
    cbUF->setCurrentIndex(-1);
    cbMunicipio = new QComboBox(pnlCadastro);
    cbMunicipio->setObjectName(QStringLiteral("cbMunicipio"));
    edtEmail = edita(pnlCadastro, "edtEmail", 150);
    edtTelefone = edita(pnlCadastro, "edtTelefone", 30);
    edtEmailAcesso = edita(pnlCadastro, "edtEmailAcesso", 150);
    btnInformacao = new QToolButton(pnlCadastro);
    btnInformacao->setObjectName(QStringLiteral("btnInformacao"));
    btnInformacao->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    fr->addRow(QStringLiteral("CPF/CNPJ"), edtCpfCnpj);
    fr->addRow(QStringLiteral("Nome Fantasia"), edtFantasia);
    fr->addRow(QStringLiteral("CEP"), edtCep);
    fr->addRow(QStringLiteral("Logradouro"), edtLogradouro);
    fr->addRow(QStringLiteral("Número"), edtNumero);
    fr->addRow(QStringLiteral("Complemento"), edtComplemento);
    fr->addRow(QStringLiteral("Bairro"), edtBairro);
    fr->addRow(QStringLiteral("UF"), cbUF);
    fr->addRow(QStringLiteral("Município"), cbMunicipio);
    fr->addRow(QStringLiteral("E-mail"), edtEmail);
    fr->addRow(QStringLiteral("Telefone"), edtTelefone);
    auto *portal = new QHBoxLayout;
    portal->addWidget(edtEmailAcesso, 1);
    portal->addWidget(btnInformacao);
    fr->addRow(QStringLiteral("E-mail para acesso ao \nPortal Conexão Itaú"), portal);
    pnlExplicacao = new QWidget(pnlCadastro);
    pnlExplicacao->setObjectName(QStringLiteral("pnlExplicacao"));
    pnlExplicacao->setAutoFillBackground(true);
    auto *le = new QVBoxLayout(pnlExplicacao);
    auto *texto =
        new QLabel(QStringLiteral("Informe o e-mail com que a loja vai acessar o Portal Conexão Itaú. Ele "
                                  "recebe as credenciais do cadastro e é o usuário do portal, onde ficam as "
                                  "transações e as credenciais da loja."),
                   pnlExplicacao);
    texto->setWordWrap(true);
    le->addWidget(texto);
    btnOkExplicacao = new QPushButton(QStringLiteral("OK"), pnlExplicacao);
    btnOkExplicacao->setObjectName(QStringLiteral("btnOkExplicacao"));
    le->addWidget(btnOkExplicacao, 0, Qt::AlignRight);
    pnlExplicacao->hide();
    fr->addRow(pnlExplicacao);
    pnlPaineis->addWidget(pnlCadastro);

    auto *botoes = new QHBoxLayout;
    btnVoltar = new QPushButton(QStringLiteral("Voltar"), this);
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    btnEnviar = new QPushButton(QStringLiteral("Enviar"), this);
    btnEnviar->setObjectName(QStringLiteral("btnEnviar"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    botoes->addStretch();
    botoes->addWidget(btnVoltar);
    botoes->addWidget(btnEnviar);
    botoes->addWidget(btnOK);
    raiz->addLayout(botoes);
    // Push buttons inside a QDialog are auto-default, so Enter in a field could press one of them.
    // Here Enter moves to the next field, so these buttons give that role up.
    for (QPushButton *b : {btnVoltar, btnEnviar, btnOK, btnOkExplicacao}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // The dialog opens on the credentials panel, where going back and sending have no use.
    // `QueroCadastrarClick` shows both buttons and `btnVoltarClick` hides them again.
    btnVoltar->hide();
    btnEnviar->hide();

    // One shot of 3000 ms: the dialog closes by itself 3 seconds after the last call of
    // `informa()`.
    tmrFechar = new QTimer(this);
    tmrFechar->setSingleShot(true);
    tmrFechar->setInterval(3000);
    connect(tmrFechar, &QTimer::timeout, this, &TfrmConfigConexaoItau::tmrFecharTimer);
    connect(btnOK, &QPushButton::clicked, this, &TfrmConfigConexaoItau::btnOKClick);
    connect(btnEnviar, &QPushButton::clicked, this, &TfrmConfigConexaoItau::btnEnviarClick);
    connect(btnVoltar, &QPushButton::clicked, this, &TfrmConfigConexaoItau::btnVoltarClick);
    connect(lblQueroCadastrar, &TLinkConexao::clicked, this, &TfrmConfigConexaoItau::QueroCadastrarClick);
    connect(lblExcluirCadastro, &TLinkConexao::clicked, this, &TfrmConfigConexaoItau::ExcluirCadastroClick);
    connect(btnInformacao, &QToolButton::clicked, this, [this] { MostraExplicacao(true); });
    connect(btnOkExplicacao, &QPushButton::clicked, this, [this] { MostraExplicacao(false); });
    // The addresses of the maker's article and of the service's portal are installation settings.
    const std::pair<TLinkConexao *, QString> enderecos[] = {
        {lblVejaComoUsar, QStringLiteral("ENDERECO_ARTIGO")},
        {lblAcessarPortal, QStringLiteral("ENDERECO_PORTAL")}};
    for (const auto &[link, chave] : enderecos) {
        const QString endereco =
            shared::LeConfiguracaoInstalacao(QStringLiteral("CONEXAO_ITAU"), chave).trimmed();
        // A link without a configured address stays visible but disabled, and its tooltip says
        // why. The value was trimmed, so one made of blanks counts as empty too.
        if (endereco.isEmpty()) {
            link->setEnabled(false);
            link->setToolTip(shared::kTextoNaoDisponivel);
        } else {
            // The address is captured by value, because the local string is gone by the time the
            // user clicks.
            connect(link, &TLinkConexao::clicked, this, [endereco] { shared::AbreURL(endereco, false); });
        }
    }
    // The event filter takes Enter away from the field but moves the focus, and losing the focus
    // ends the editing, so the check of the CEP still runs.
    connect(edtCep, &QLineEdit::editingFinished, this, &TfrmConfigConexaoItau::SaiCep);
    // Must come after all fields exist, since findChildren sees only what has been created under
    // this dialog. The memo is neither a line edit nor a combo box, so it gets no filter and Enter
    // starts a new line there.
    for (QWidget *w : findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w))
            w->installEventFilter(this);
    setFixedWidth(530 + raiz->contentsMargins().left() + raiz->contentsMargins().right());
}

// The connection given to the constructor wins; without one the application's main connection is
// used, which must therefore be set before the first show.
platform::db::Connection &TfrmConfigConexaoItau::conexao() const
{
    return m_conexao ? *m_conexao : *shared::ConexaoPrincipal;
}

// Loads once per dialog object. A dialog that is hidden and shown again keeps what the user has
// typed instead of reading the stored row over it.
void TfrmConfigConexaoItau::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_carregado) {
        m_carregado = true;
        carrega();
    }
}

// Without a stored row the credential fields stay as they are and the delete link is hidden, as
// there is nothing to delete.
void TfrmConfigConexaoItau::carrega()
{
    const auto linha = LeConfigConexaoItau(conexao());
    lblExcluirCadastro->setVisible(linha.has_value());
    if (linha) {
        edtUsuario->setText(linha->usuario);
        edtSenha->setText(linha->senha);
        memClientId->setPlainText(linha->clientId);
    }
    // A stored row may hold credentials typed by hand and no registration data. An empty CPF/CNPJ
    // is the sign of that, and then the registration panel is proposed from the issuer's data
    // instead.
    mostraCadastro(linha && !linha->cpfCnpj.isEmpty() ? *linha : DadosEmitenteConexaoItau(conexao()));
    pnlPaineis->setCurrentWidget(pnlCredenciais);
    edtUsuario->setFocus();
}

// Setting the boxes from here does not run `SaiUf()` or `EntraMunicipio()`, which hang on focus
// events, so the city list has to be filled in this method.
void TfrmConfigConexaoItau::mostraCadastro(const TConfigConexaoItau &c)
{
    edtCpfCnpj->setText(c.cpfCnpj);
    edtFantasia->setText(c.fantasia);
    edtCep->setText(c.cep);
    edtLogradouro->setText(c.logradouro);
    edtNumero->setText(c.numero);
    edtComplemento->setText(c.complemento);
    edtBairro->setText(c.bairro);
    // An unknown or empty state gives index -1: no state is chosen and the city list stays empty.
    cbUF->setCurrentIndex(int(kUFs.indexOf(c.uf)));
    cbMunicipio->clear();
    if (cbUF->currentIndex() >= 0) {
        cbMunicipio->addItems(NomesMunicipiosDaUF(conexao(), c.uf));
        // findText gives -1 for a city that is not in the state's list. The list is then filled
        // but nothing is chosen, and the user has to pick one.
        cbMunicipio->setCurrentIndex(cbMunicipio->findText(c.municipio));
    }
    edtEmail->setText(c.email);
    edtTelefone->setText(c.telefone);
    edtEmailAcesso->setText(c.emailAcesso);
}

// Reads both panels, whichever is showing, so a save from the credentials panel also carries the
// registration data. A box with nothing chosen gives an empty string. Nothing is trimmed or
// checked here; the callers do the checks.
TConfigConexaoItau TfrmConfigConexaoItau::campos() const
{
    TConfigConexaoItau c;
    c.usuario = edtUsuario->text();
    c.senha = edtSenha->text();
    c.clientId = memClientId->toPlainText();
    c.cpfCnpj = edtCpfCnpj->text();
    c.fantasia = edtFantasia->text();
    c.cep = edtCep->text();
    c.logradouro = edtLogradouro->text();
    c.numero = edtNumero->text();
    c.complemento = edtComplemento->text();
    c.bairro = edtBairro->text();
    c.uf = cbUF->currentIndex() >= 0 ? cbUF->currentText() : QString();
    c.municipio = cbMunicipio->currentIndex() >= 0 ? cbMunicipio->currentText() : QString();
    c.email = edtEmail->text();
    c.telefone = edtTelefone->text();
    c.emailAcesso = edtEmailAcesso->text();
    return c;
}

// The other fields were already proposed by `carrega()`, so the focus goes straight to the portal
// e-mail. OK stays available on this panel.
void TfrmConfigConexaoItau::QueroCadastrarClick()
{
    pnlPaineis->setCurrentWidget(pnlCadastro);
    btnEnviar->show();
    btnVoltar->show();
    edtEmailAcesso->setFocus();
}

// Also the way back to the credentials after a successful sending and after an OK with missing
// credentials. Closing the explanation first matters: it re-enables OK, which would otherwise stay
// disabled on the credentials panel.
void TfrmConfigConexaoItau::btnVoltarClick()
{
    MostraExplicacao(false);
    pnlPaineis->setCurrentWidget(pnlCredenciais);
    btnEnviar->hide();
    btnVoltar->hide();
    edtUsuario->setFocus();
}

// While the explanation is open its own OK is the one to use, so the dialog's OK is disabled.
// Ctrl+G looks at that same state and is blocked with it.
void TfrmConfigConexaoItau::MostraExplicacao(bool mostra)
{
    pnlExplicacao->setVisible(mostra);
    btnOK->setEnabled(!mostra);
    edtEmailAcesso->setEnabled(!mostra);
    btnInformacao->setEnabled(!mostra);
}

// Takes the field name reported by `ValidaEnvioRegistro`. A name that is not in the table leaves
// the focus where it is, so a newly validated field needs a row here.
void TfrmConfigConexaoItau::focaCampo(const QString &nome)
{
    const std::pair<QString, QWidget *> campos[] = {{QStringLiteral("cpfCnpj"), edtCpfCnpj},
                                                    {QStringLiteral("fantasia"), edtFantasia},
                                                    {QStringLiteral("email"), edtEmail},
                                                    {QStringLiteral("emailAcesso"), edtEmailAcesso}};
    for (const auto &[n, w] : campos)
        if (n == nome)
            w->setFocus();
}

// Validates, registers with the service and copies the answer into the credential fields. Nothing
// is stored yet: if the user leaves without OK, the received credentials are not in the database.
void TfrmConfigConexaoItau::btnEnviarClick()
{
    const TConfigConexaoItau c = campos();
    if (const auto falha = ValidaEnvioRegistro(c)) {
        MensagemAtencao(falha->mensagem);
        focaCampo(falha->campo);
        return;
    }
    std::optional<TCredenciaisItau> cred;
    {
        // The block ends the popup's life right after the call, before the panels change, and an
        // exception closes it as well.
        AguardeEnvio aguarde;
        cred = RegistraConexaoItau(c, LeParceiroItau());
    }
    // Without credentials the registration panel stays open with its data, so the user can correct
    // it and send again.
    if (!cred)
        return;
    edtUsuario->setText(cred->usuario);
    edtSenha->setText(cred->senha);
    memClientId->setPlainText(cred->clientId);
    btnVoltarClick();
}

// Shows a result without blocking: show() returns at once and the timer goes on running. The OK of
// this small window closes only that window; the dialog itself waits for the timer.
void TfrmConfigConexaoItau::informa(const QString &texto)
{
    // Built on the first use and kept for the next ones. It is a child of this dialog, which
    // deletes it.
    if (!frmInformacao) {
        frmInformacao = new QDialog(this);
        frmInformacao->setObjectName(QStringLiteral("frmInformacao"));
        frmInformacao->setWindowTitle(QStringLiteral("Informação"));
        auto *l = new QVBoxLayout(frmInformacao);
        lblInformacao = new QLabel(frmInformacao);
        lblInformacao->setObjectName(QStringLiteral("lblInformacao"));
        l->addWidget(lblInformacao);
        auto *ok = new QPushButton(QStringLiteral("OK"), frmInformacao);
        connect(ok, &QPushButton::clicked, frmInformacao, &QDialog::close);
        l->addWidget(ok, 0, Qt::AlignCenter);
    }
    lblInformacao->setText(texto);
    tmrFechar->start();
    frmInformacao->show();
}

// Ends with accept(), so a caller that ran the dialog with exec() gets Accepted after a save and
// after a delete alike. The stop covers a direct call while the timer is still running.
void TfrmConfigConexaoItau::tmrFecharTimer()
{
    tmrFechar->stop();
    if (frmInformacao)
        frmInformacao->close();
    accept();
}

// Checks the three credentials, stores everything and starts the delayed close. A failed write
// keeps the dialog open with the typed data, and the reason is added to the message.
void TfrmConfigConexaoItau::btnOKClick()
{
    const TConfigConexaoItau c = campos();
    if (!CredenciaisPreenchidas(c)) {
        MensagemAtencao(QStringLiteral("Existe algum campo que não foi informado.\rVerifique os dados."));
        // The missing field may be on the panel that is not showing, so the credentials are
        // brought to the front.
        btnVoltarClick();
        return;
    }
    QString erro;
    if (!GravaConfigConexaoItau(conexao(), c, &erro)) {
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados.\r") + erro,
                               platform::MessageKind::Warning);
        return;
    }
    // A stored row exists from now on, so it can be deleted.
    lblExcluirCadastro->show();
    informa(QStringLiteral("Dados gravados com sucesso"));
}

// Any answer other than Yes leaves the row alone. After a delete the fields keep their text, and
// the dialog closes through the timer.
void TfrmConfigConexaoItau::ExcluirCadastroClick()
{
    if (shared::CaixaMensagem(QStringLiteral("Deseja continuar a exclusão do cadastro?"),
                              QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    QString erro;
    if (!ExcluiConfigConexaoItau(conexao(), &erro)) {
        shared::MostraMensagem(QStringLiteral("Não foi possível excluir o cadastro.\r") + erro,
                               platform::MessageKind::Warning);
        return;
    }
    informa(QStringLiteral("Cadastro excluído com sucesso"));
}

// Checks the CEP and, when it determines a state, chooses that state as if the user had done it. A
// message stops the rest, so state and city stay as they were.
void TfrmConfigConexaoItau::SaiCep()
{
    // The qualified name is needed: inside the class, plain `SaiCep` means this method and hides
    // the free function.
    const TRegraCep r = backoffice::SaiCep(edtCep->text());
    if (!r.mensagem.isEmpty()) {
        MensagemAtencao(r.mensagem);
        return;
    }
    if (r.uf.isEmpty())
        return;
    // Remembers the old state before changing it, as entering the box would do. With "SP" chosen
    // and a CEP from "RJ", `SaiUf()` then sees a change and clears the city; if the CEP is also
    // from "SP", the city stays.
    m_ufAoEntrar = cbUF->currentText();
    cbUF->setCurrentIndex(int(kUFs.indexOf(r.uf)));
    SaiUf();
}

// Runs when the user leaves the state box and when the CEP has set it. A mismatch with the CEP is
// only reported; the chosen state is kept.
void TfrmConfigConexaoItau::SaiUf()
{
    if (cbUF->currentIndex() < 0)
        return;
    const QString mensagem = backoffice::SaiUf(edtCep->text(), cbUF->currentText());
    if (!mensagem.isEmpty())
        MensagemAtencao(mensagem);
    // A city belongs to its state, so a change empties the list. `EntraMunicipio()` fills it again
    // for the new state when the user gets there.
    if (cbUF->currentText() != m_ufAoEntrar)
        cbMunicipio->clear();
}

// Fills the city list on demand, so the database is asked only when the user enters the box and no
// city is chosen.
void TfrmConfigConexaoItau::EntraMunicipio()
{
    if (cbUF->currentIndex() < 0) {
        cbMunicipio->clear();
        return;
    }
    // A chosen city means that the list already fits the state, since `SaiUf()` clears it on a
    // change.
    if (cbMunicipio->currentIndex() >= 0)
        return;
    cbMunicipio->clear();
    cbMunicipio->addItems(NomesMunicipiosDaUF(conexao(), cbUF->currentText()));
    cbMunicipio->setCurrentIndex(-1);
}

void TfrmConfigConexaoItau::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        if (btnVoltar->isVisible())
            reject();
        return;
    }
    // Ctrl+G does the same as OK and must respect its disabled state, because a direct call of the
    // slot would not check it.
    if (event->key() == Qt::Key_G && event->modifiers().testFlag(Qt::ControlModifier)) {
        if (btnOK->isEnabled())
            btnOKClick();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        shared::AbreAjuda(QStringLiteral("inicial.htm"));
        return;
    }
    QDialog::keyPressEvent(event);
}

// Notes the state on entering its box, compares it on leaving, and prepares the city list on
// entry. The focus events are only observed and go on to the widget.
bool TfrmConfigConexaoItau::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cbUF && event->type() == QEvent::FocusIn)
        m_ufAoEntrar = cbUF->currentText();
    if (watched == cbUF && event->type() == QEvent::FocusOut)
        SaiUf();
    if (watched == cbMunicipio && event->type() == QEvent::FocusIn)
        EntraMunicipio();
    if (event->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(event);
        // Main and keypad Enter both act like Tab. Returning true ends the event here, so neither
        // the field nor the dialog sees the key.
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && watched != memClientId) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A form created through the registry gets no connection of its own, so it works on the main one.
void InstalaFormularioConexaoItau()
{
    shared::RegistraFormulario(QStringLiteral("TfrmConfigConexaoItau"),
                               [](QWidget *dono) -> QWidget * { return new TfrmConfigConexaoItau(dono); });
}

} // namespace tavil::backoffice
