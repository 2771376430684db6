/*
 * Holds the wallet's windows: a wait window shared through g_progresso, a CPF dialog on which the
 * charge and the deposit are built, the result of a deposit, the login and the welcome page. The
 * CPF dialog creates its box and buttons without a layout; the derived constructor makes a
 * QVBoxLayout, places edCPF and then calls montaBotoes. On OK or F3, btnOKClick checks the CPF,
 * asks confere() and only then fills cpf and closes. The charge and deposit dialogs just collect
 * data; the login window is the one that calls the service, with the wait window shown meanwhile.
 */
#include "pos/payments/change_to_wallet/ui/troco_simples_forms.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "platform/ui/modal_result.h"
#include "pos/payments/change_to_wallet/troco_simples_api.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::pos::troco {

using namespace platform::ui;

namespace {

constexpr int kModuloCfe = 33;
// A QPointer turns null when the window is destroyed, also when its owner takes it along, so the
// tests below never meet a dangling pointer.
QPointer<TfrmTrocoFacilProgress> g_progresso;

// The deposit box starts with this text and confere() reads it back with "." for thousands and ","
// for decimals, so the two have to agree.
QString dinheiro(platform::Currency v)
{
    return platform::FormatFloat(QStringLiteral("###,##0.00"), v);
}

void mensagem(const QString &texto, platform::MessageKind tipo)
{
    platform::messageHook().showMessage(texto, tipo, QStringLiteral("Troco Simples"));
}

// The increase is added to the default font's size, so the texts follow the system's setting. The
// label has no parent until a layout takes it.
QLabel *texto(const QString &t, int aumento = 0, bool negrito = false)
{
    auto *l = new QLabel(t);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setPointSize(f.pointSize() + aumento);
    f.setBold(negrito);
    l->setFont(f);
    return l;
}

QString digitos(const QString &t)
{
    QString d;
    for (QChar c : t)
        if (c.isDigit())
            d += c;
    return d;
}

} // namespace

// --- wait window

TfrmTrocoFacilProgress::TfrmTrocoFacilProgress(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // The style sheet below selects the window by this name; a change here must be made there too.
    setObjectName(QStringLiteral("frmTrocoFacilProgress"));
    setFixedSize(281, 163);
    auto *layout = new QVBoxLayout(this);
    lblMensagem = texto(QString(), 2, true);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblMensagem);
    setStyleSheet(QStringLiteral("#frmTrocoFacilProgress { background: white; border: 1px solid #1b8a5a; }"));
}

void showProgress(QWidget *owner, const QString &mensagemTexto)
{
    // There is one wait window at a time: a second call reuses it with the new text, and it keeps
    // its first owner as parent.
    if (!g_progresso)
        g_progresso = new TfrmTrocoFacilProgress(owner);
    g_progresso->lblMensagem->setText(mensagemTexto.trimmed().isEmpty()
                                          ? QStringLiteral("Aguarde, processando requisição...")
                                          : mensagemTexto);
    if (owner) {
        // With an owner centred at (500, 400), the 281 x 163 window's own centre (140, 81) gives
        // the top left corner (360, 319).
        g_progresso->move(owner->geometry().center() - g_progresso->rect().center());
        // The owner takes no input while the window is up. Each call with an owner therefore needs
        // a closeProgress with the same owner, on the error paths too.
        owner->setEnabled(false);
    }
    g_progresso->show();
    g_progresso->raise();
    // Painted at once, because the caller may go straight into a long call without returning to
    // the event loop.
    g_progresso->repaint();
}

void closeProgress(QWidget *owner)
{
    // The owner is enabled before the window closes, so that it can take the focus back. Calling
    // this with no wait window open does no more than that.
    if (owner)
        owner->setEnabled(true);
    if (g_progresso) {
        g_progresso->close();
        // Deleting clears the QPointer, so the next showProgress makes a new window.
        delete g_progresso.data();
    }
}

void updateMessage(const QString &t)
{
    if (g_progresso) {
        g_progresso->lblMensagem->setText(t);
        // Repainted at once for the same reason as in showProgress.
        g_progresso->repaint();
    }
}

TfrmTrocoFacilProgress *ProgressoTrocoSimples()
{
    // Null while no wait window is open.
    return g_progresso.data();
}

// --- CPF windows

TfrmTrocoFacilCpf::TfrmTrocoFacilCpf(QWidget *owner, const QString &cpfInicial) : QDialog(owner)
{
    edCPF = new QLineEdit(cpfInicial);
    edCPF->setObjectName(QStringLiteral("edCPF"));
    // The formatted CPF, as in "111.222.333-44", has 14 characters and fits.
    edCPF->setMaxLength(15);
    edCPF->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.\\-]{0,15}")), edCPF));
    // The filter sees the box's keys before the box does, and also tells when the focus leaves it.
    edCPF->installEventFilter(this);
    btnOK = new QPushButton(QStringLiteral("F3 - OK"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnSair = new QPushButton(QStringLiteral("ESC - Sair"));
    btnSair->setObjectName(QStringLiteral("btnSair"));
    for (QPushButton *b : {btnOK, btnSair}) {
        // Without this Enter could press a button, while keyPressEvent uses it to move to the next
        // control.
        b->setAutoDefault(false);
        b->setMinimumSize(120, 34);
    }
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { done(mrCancel); });
    setResult(mrCancel);
}

void TfrmTrocoFacilCpf::montaBotoes()
{
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnOK);
    botoes->addWidget(btnSair);
    // Relies on the derived constructor having set a QVBoxLayout already; without a layout the
    // cast gives a null pointer.
    static_cast<QVBoxLayout *>(layout())->addLayout(botoes);
}

void TfrmTrocoFacilCpf::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, as when the window is restored. Selecting
    // the text again then would let the next key replace what was typed.
    if (event->spontaneous())
        return;
    edCPF->setFocus();
    edCPF->selectAll();
}

bool TfrmTrocoFacilCpf::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edCPF && evento->type() == QEvent::KeyPress) {
        // Returning true swallows the key. Keys that carry no text, such as the arrows and F3, are
        // not tested and go on, so the dialog's shortcuts work from inside the box.
        auto *k = static_cast<QKeyEvent *>(evento);
        // digits and backspace only (the layout's own marks come from leaving the box)
        if (!k->text().isEmpty() && !k->text().at(0).isDigit() && k->key() != Qt::Key_Backspace &&
            k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter && k->key() != Qt::Key_Escape &&
            k->key() != Qt::Key_Tab)
            return true;
    }
    // The event is passed on after the formatting, since the box needs it for its own state.
    if (objeto == edCPF && evento->type() == QEvent::FocusOut)
        formataCpf();
    return QDialog::eventFilter(objeto, evento);
}

void TfrmTrocoFacilCpf::formataCpf()
{
    const QString d = digitos(edCPF->text());
    // An incomplete number is left as typed. Formatting twice does no harm, because the digits are
    // taken out again first.
    if (d.size() == 11)
        edCPF->setText(shared::FormataCnpjCpf(d));
}

void TfrmTrocoFacilCpf::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F3:
        btnOKClick();
        return;
    case Qt::Key_Escape:
        done(mrCancel);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter moves on instead of confirming; the number is formatted here first, and F3 or the
        // OK button confirms.
        if (focusWidget() == edCPF || edCPF->hasFocus())
            formataCpf(); // leaving the box
        focusNextChild();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// The checks go from the simplest to the dialog's own, and each failure shows its message and
// leaves the window open.
void TfrmTrocoFacilCpf::btnOKClick()
{
    const QString d = digitos(edCPF->text());
    if (d.isEmpty()) {
        mensagem(QStringLiteral("Informe o CPF do cliente"), platform::MessageKind::Warning);
        edCPF->setFocus();
        return;
    }
    // The box admits more than eleven digits, so the length is tested first and ValidaCnpjCpf is
    // reached with exactly eleven.
    if (d.size() != 11 || !shared::ValidaCnpjCpf(d)) {
        mensagem(QStringLiteral("CPF inválido. Informe um CPF válido."), platform::MessageKind::Warning);
        edCPF->setFocus();
        return;
    }
    // The last word is the derived dialog's: the deposit checks its value here and shows its own
    // message when it refuses.
    if (!confere())
        return;
    // Filled only on acceptance and in the formatted form, so callers should read it after mrOk.
    cpf = shared::FormataCnpjCpf(d);
    done(mrOk);
}

TfrmTrocoFacilCobranca::TfrmTrocoFacilCobranca(QWidget *owner, platform::Currency valor,
                                               const QString &cpfInicial)
    : TfrmTrocoFacilCpf(owner, cpfInicial)
{
    setObjectName(QStringLiteral("frmTrocoFacilCobranca"));
    setWindowTitle(QStringLiteral("Troco Simples - Cobrança"));
    // The base class has already made edCPF and the buttons; this layout has to exist before
    // montaBotoes adds to it.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(texto(QStringLiteral("Informe o CPF para solicitar a cobrança no valor de:"), 2));
    // The value is only shown: the charge dialog offers no way to change it.
    lblValor = texto(QStringLiteral("R$ ") + dinheiro(valor), 10, true);
    lblValor->setObjectName(QStringLiteral("lblValor"));
    layout->addWidget(lblValor);
    layout->addWidget(texto(QStringLiteral("CPF")));
    layout->addWidget(edCPF);
    montaBotoes();
    resize(460, 240);
}

TfrmTrocoFacilEntrega::TfrmTrocoFacilEntrega(QWidget *owner, platform::Currency troco,
                                             platform::Currency deposito, const QString &cpfInicial)
    : TfrmTrocoFacilCpf(owner, cpfInicial), valor(deposito), m_troco(troco)
{
    // Two amounts come in: troco is the upper limit kept for confere(), deposito the value the box
    // starts with.
    setObjectName(QStringLiteral("frmTrocoFacilEntrega"));
    setWindowTitle(QStringLiteral("Troco Simples - Entrega de troco ao consumidor"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(texto(QStringLiteral("Informe os dados para depósito do troco"), 2, true));
    layout->addWidget(texto(QStringLiteral("Valor")));
    edValor = new QLineEdit(dinheiro(deposito));
    edValor->setObjectName(QStringLiteral("edValor"));
    edValor->setMaxLength(15);
    // This limits the characters only; a text such as "1,2,3" passes here and is refused by
    // confere().
    edValor->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]{0,15}")), edValor));
    layout->addWidget(edValor);
    layout->addWidget(texto(QStringLiteral("CPF")));
    layout->addWidget(edCPF);
    setTabOrder(edValor, edCPF);
    montaBotoes();
    resize(460, 260);
}

bool TfrmTrocoFacilEntrega::confere()
{
    // The dot is always taken as the thousands mark: "1.234,50" reads as 1234.50 and "10.50" as
    // 1050.
    const QString t =
        QString(edValor->text()).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // An empty box fails the conversion and gets the same message as zero.
    if (!ok || v <= 0) {
        mensagem(QStringLiteral("Informe o valor do depósito."), platform::MessageKind::Warning);
        edValor->setFocus();
        return false;
    }
    const platform::Currency deposito = platform::Currency::fromDouble(v);
    // Compared as Currency after the conversion, so a deposit of exactly the whole change is
    // accepted.
    if (deposito > m_troco) {
        mensagem(QStringLiteral("Valor de depósito não pode ser maior que o troco"),
                 platform::MessageKind::Warning);
        edValor->setFocus();
        return false;
    }
    // Replaced only when both tests pass; until then it holds the amount the dialog was opened
    // with.
    valor = deposito;
    return true;
}

// --- result of a deposit

TfrmTrocoFacilEntregaFinaliza::TfrmTrocoFacilEntregaFinaliza(QWidget *owner, const QString &detalhes,
                                                             platform::Currency valor, const QString &cpf,
                                                             bool sucesso)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmTrocoFacilEntregaFinaliza"));
    setWindowTitle(QStringLiteral("Troco Simples"));
    auto *layout = new QVBoxLayout(this);
    lblTitulo = texto(sucesso ? QStringLiteral("Parabéns! :)") : QStringLiteral("Atenção! :("), 14, true);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    layout->addWidget(lblTitulo);
    lblTexto = texto(sucesso ? QStringLiteral("Depósito de R$ ") + dinheiro(valor) +
                                   QStringLiteral(" efetuado com sucesso no CPF: ") + cpf
                             : QStringLiteral("Não foi possível depositar o troco de R$ ") + dinheiro(valor) +
                                   QStringLiteral(" no CPF: ") + cpf,
                     3);
    lblTexto->setObjectName(QStringLiteral("lblTexto"));
    layout->addWidget(lblTexto);
    // The text starts at 3, so restante has to start there too for the first tick to show 2.
    lblContador = texto(QStringLiteral("Esta tela fechará em 3"), 2);
    lblContador->setObjectName(QStringLiteral("lblContador"));
    layout->addWidget(lblContador);
    lblDetalhes = texto(QStringLiteral("Detalhes do problema:"));
    layout->addWidget(lblDetalhes);
    // The service's messages part their lines with "\r", which is changed to the line feed the
    // text box breaks at.
    mmDetalhes = new QPlainTextEdit(QString(detalhes).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    mmDetalhes->setObjectName(QStringLiteral("mmDetalhes"));
    mmDetalhes->setReadOnly(true);
    layout->addWidget(mmDetalhes, 1);
    btnSair = new QPushButton(QStringLiteral("Sair"));
    btnSair->setObjectName(QStringLiteral("btnSair"));
    layout->addWidget(btnSair, 0, Qt::AlignRight);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    tmContador = new QTimer(this);
    tmContador->setObjectName(QStringLiteral("tmContador"));
    tmContador->setInterval(1000);
    connect(tmContador, &QTimer::timeout, this, [this] { tmContadorTimer(); });
    // Success shows the countdown and closes by itself. A failure shows the details instead and,
    // as the timer is not started, stays until the user closes it.
    lblContador->setVisible(sucesso);
    lblDetalhes->setVisible(!sucesso);
    mmDetalhes->setVisible(!sucesso);
    if (sucesso)
        tmContador->start();
    resize(520, sucesso ? 400 : 505);
}

void TfrmTrocoFacilEntregaFinaliza::tmContadorTimer()
{
    // Counting from 3, the ticks show 2, 1 and 0, and the third closes the window after about
    // three seconds.
    --restante;
    lblContador->setText(QStringLiteral("Esta tela fechará em %1").arg(restante));
    if (restante <= 0) {
        tmContador->stop();
        // The countdown ends with accept() and the button with reject(), so the dialog's result
        // tells how it was closed, not whether the deposit worked.
        accept();
    }
}

// --- login

TfrmTrocoFacilLogin::TfrmTrocoFacilLogin(QWidget *owner, platform::db::Connection *conexao)
    : QDialog(owner), m_conexao(shared::ConexaoOuPrincipal(conexao))
{
    setObjectName(QStringLiteral("frmTrocoFacilLogin"));
    setWindowTitle(QStringLiteral("Troco Simples - Login"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        texto(QStringLiteral("Informe seus dados para utilizar o Troco Simples no Tavil"), 2, true));
    layout->addWidget(texto(QStringLiteral("Email:")));
    edEmail = new QLineEdit;
    edEmail->setObjectName(QStringLiteral("edEmail"));
    edEmail->setMaxLength(60);
    edEmail->setPlaceholderText(QStringLiteral("seuemail@exemplo.com.br"));
    layout->addWidget(edEmail);
    layout->addWidget(texto(QStringLiteral("Senha:")));
    edSenha = new QLineEdit;
    edSenha->setObjectName(QStringLiteral("edSenha"));
    edSenha->setMaxLength(30);
    edSenha->setEchoMode(QLineEdit::Password);
    edSenha->setPlaceholderText(QStringLiteral("senha"));
    layout->addWidget(edSenha);
    btnLogin = new QPushButton(QStringLiteral("Login"));
    btnLogin->setObjectName(QStringLiteral("btnLogin"));
    // Enter is left to keyPressEvent, which logs in only when the button has the focus.
    btnLogin->setAutoDefault(false);
    layout->addWidget(btnLogin, 0, Qt::AlignRight);
    connect(btnLogin, &QPushButton::clicked, this, [this] { btnLoginClick(); });
    resize(440, 240);
}

void TfrmTrocoFacilLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The stored login is loaded when the program shows the window. Doing it also on the window
    // system's own events would overwrite what the user is typing.
    if (event->spontaneous())
        return;
    edEmail->setText(EmailTrocoSimples());
    edSenha->setText(SenhaTrocoSimples());
    edEmail->setFocus();
}

void TfrmTrocoFacilLogin::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // In the two boxes Enter just moves on, so a half-filled form is not sent.
        if (focusWidget() == btnLogin)
            btnLoginClick();
        else
            focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmTrocoFacilLogin::btnLoginClick()
{
    if (edEmail->text().trimmed().isEmpty()) {
        mensagem(QStringLiteral("Informe o e-mail para login."), platform::MessageKind::Warning);
        edEmail->setFocus();
        return;
    }
    // The password is tested without trimming, unlike the e-mail.
    if (edSenha->text().isEmpty()) {
        mensagem(QStringLiteral("Informe a senha para login."), platform::MessageKind::Warning);
        edSenha->setFocus();
        return;
    }
    // Has to come before doLogin, which takes no arguments and reads both values back from the
    // settings. A refused login therefore stays stored and fills the boxes the next time.
    GravaLoginTrocoSimples(edEmail->text().trimmed(), edSenha->text());
    showProgress(this, QStringLiteral("Efetuando login..."));
    // Each way out closes the wait window before its message, because that is what enables this
    // form again. ETrocoSimples is caught first, as the handler for std::exception would take it
    // too. After a failure the form stays open for another try.
    try {
        TTrocoFacilApi api(m_conexao);
        api.doLogin();
        closeProgress(this);
        // The use of the login is registered only when it has not been recorded before.
        if (!shared::RecursoJaUsado(m_conexao, shared::trec122_Troco_Simples_Login))
            shared::RegistraUsoRecurso(kModuloCfe, shared::trec122_Troco_Simples_Login, 1);
        mensagem(QStringLiteral("Login efetuado com sucesso!\r\rO Troco Simples estará disponível na tela de "
                                "pagamentos quando houver troco na venda."),
                 platform::MessageKind::Information);
        accept();
    } catch (const ETrocoSimples &e) {
        closeProgress(this);
        mensagem(e.mensagem(), platform::MessageKind::Error);
    } catch (const std::exception &e) {
        closeProgress(this);
        mensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
    }
}

// --- welcome page

namespace {

QLabel *link(const QString &textoLink, const QString &nome, std::function<void()> acao, bool habilitado)
{
    // The "#" target just makes the text clickable; the click arrives as linkActivated and runs
    // acao. A disabled link is plain text with no anchor, so its action cannot run.
    auto *l = new QLabel(habilitado ? QStringLiteral("<a href=\"#\">%1</a>").arg(textoLink.toHtmlEscaped())
                                    : textoLink);
    l->setObjectName(nome);
    l->setEnabled(habilitado);
    if (!habilitado)
        l->setToolTip(shared::kTextoNaoDisponivel);
    QObject::connect(l, &QLabel::linkActivated, l, [acao = std::move(acao)] { acao(); });
    return l;
}

} // namespace

TfrmTrocoFacilPrincipal::TfrmTrocoFacilPrincipal(QWidget *owner, platform::db::Connection *conexao)
    : QDialog(owner), m_conexao(conexao)
{
    setObjectName(QStringLiteral("frmTrocoFacilPrincipal"));
    setWindowTitle(QStringLiteral("Troco Simples"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(texto(QStringLiteral("Seja bem-vindo à plataforma Troco Simples!"), 6, true));
    layout->addWidget(texto(QStringLiteral("O que você deseja fazer agora?"), 3));
    // Both addresses come from the installation's settings; an empty one leaves its link disabled,
    // with the tooltip that says so.
    const QString informacao =
        shared::LeConfiguracaoInstalacao(QStringLiteral("TROCO_SIMPLES"), QStringLiteral("INFORMACAO"))
            .trimmed();
    const QString cadastro =
        shared::LeConfiguracaoInstalacao(QStringLiteral("TROCO_SIMPLES"), QStringLiteral("CADASTRO"))
            .trimmed();
    // The address is captured by value because the click comes long after this constructor's
    // variables are gone.
    lblSaibaMais = link(
        QStringLiteral("O que é Troco Simples? Clique aqui para saber mais."), QStringLiteral("lblSaibaMais"),
        [informacao] { shared::AbreURL(informacao, true); }, !informacao.isEmpty());
    lblCadastro = link(
        QStringLiteral("Não possuo conta! Clique aqui para se cadastrar."), QStringLiteral("lblCadastro"),
        [cadastro] { shared::AbreURL(cadastro, true); }, !cadastro.isEmpty());
    lblLogin = link(
        QStringLiteral("Já sou cadastrado! Clique aqui para usar o Troco Simples com o Tavil Store."),
        QStringLiteral("lblLogin"),
        [this] {
            // The login runs modally on top of this page, which stays open whatever its result.
            TfrmTrocoFacilLogin login(this, m_conexao);
            login.exec();
        },
        true);
    for (QLabel *l : {lblSaibaMais, lblCadastro, lblLogin}) {
        l->setWordWrap(true);
        layout->addWidget(l);
    }
    btnSair = new QPushButton(QStringLiteral("Sair"));
    btnSair->setObjectName(QStringLiteral("btnSair"));
    layout->addWidget(btnSair, 0, Qt::AlignRight);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 300);
}

void InstalaFormulariosTrocoSimples()
{
    // The windows are registered by class name with a function that makes a new one under the
    // given owner, so this must run before the registry is asked for either name. The other
    // dialogs need amounts or texts and are not registered.
    shared::RegistraFormulario(QStringLiteral("TfrmTrocoFacilPrincipal"),
                               [](QWidget *dono) -> QWidget * { return new TfrmTrocoFacilPrincipal(dono); });
    shared::RegistraFormulario(QStringLiteral("TfrmTrocoFacilLogin"),
                               [](QWidget *dono) -> QWidget * { return new TfrmTrocoFacilLogin(dono); });
}

} // namespace tavil::pos::troco
