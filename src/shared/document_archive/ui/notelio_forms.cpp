/*
 * Two dialogs for the document-archive service: one records the yes or no to its terms, the other
 * signs the company up or shows that it already is. Both build their widgets in the constructor
 * and keep a pointer to the connection, which must outlive them. The sign-up dialog picks its page
 * from the stored NOTELIO_EMAIL parameter and turns to the other page after a successful sign-up.
 * Its labels work as links through an event filter. The terms link opens the replaceable
 * AbreTermos and then reads the acceptance back from the database, so the two dialogs share state
 * only through stored data.
 */
#include "shared/document_archive/ui/notelio_forms.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "platform/ui/modal_result.h"
#include "shared/document_archive/archive_service.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::shared {

namespace {

// Shown by lbTermosClick just before it closes the sign-up dialog, which is why it names the menu
// that leads back.
const QString kAvisoTermos =
    QStringLiteral("Para utilizar o serviço Notelio é necessário aceitar os termos de uso.\r\rCaso mudar de "
                   "ideia, acesse o menu "
                   "Configurações -> Notelio, aceite os termos e efetue seu cadastro.");

QWidget *cabecalho(QWidget *pai)
{
    auto *banda = new QWidget(pai);
    banda->setObjectName(QStringLiteral("pnCabecalho"));
    banda->setAutoFillBackground(true);
    // The object-name selector keeps the blue on the band itself, while the QLabel rule reaches
    // the labels inside it.
    banda->setStyleSheet(QStringLiteral("#pnCabecalho { background: #2C69BC; } QLabel { color: white; }"));
    auto *l = new QVBoxLayout(banda);
    auto *titulo = new QLabel(QStringLiteral("Notelio"), banda);
    titulo->setStyleSheet(QStringLiteral("font-size: 22pt; font-weight: bold; color: white;"));
    l->addWidget(titulo);
    l->addWidget(new QLabel(QStringLiteral("Visualize suas notas emitidas de onde estiver"), banda));
    l->addWidget(new QLabel(QStringLiteral("Baixe ou envie seus arquivos XMLs em qualquer lugar"), banda));
    return banda;
}

void centraliza(QWidget *janela)
{
    // Call this after setFixedSize, because rect() supplies the size. A 514 x 582 window on a free
    // area of 1920 x 1040 at the origin goes to 959 - 256 = 703 and 519 - 290 = 229. Without a
    // screen the window stays where it is.
    if (const QScreen *tela = QGuiApplication::primaryScreen())
        janela->move(tela->availableGeometry().center() - janela->rect().center());
}

QString textoTermos()
{
    return QStringLiteral(
        "TERMOS DE USO DO MÓDULO NOTELIO\n\n"
        "1. O Notelio guarda uma cópia dos arquivos XML dos documentos fiscais (NF-e, NFC-e e CF-e SAT) "
        "emitidos, "
        "cancelados ou inutilizados pelo sistema, para que a empresa os visualize e baixe de onde "
        "estiver.\n\n"
        "2. Ao aceitar estes termos, a empresa autoriza o envio automático desses arquivos ao serviço, pela "
        "internet e de forma segura, a cada documento emitido.\n\n"
        "3. Os arquivos enviados são usados somente para a consulta e o download pela própria empresa e não "
        "são "
        "repassados a terceiros, exceto por determinação legal.\n\n"
        "4. O acesso ao site é feito com o e-mail e a senha cadastrados pela empresa, que é responsável por "
        "mantê-"
        "los em sigilo.\n\n"
        "5. A guarda dos arquivos XML exigida pela legislação continua sendo obrigação da empresa; o Notelio "
        "é "
        "uma cópia adicional.\n\n"
        "6. A empresa pode deixar de aceitar estes termos a qualquer momento, no menu Configurações -> "
        "Notelio; "
        "a partir de então nenhum arquivo é enviado.");
}

} // namespace

// --- TfrmNotelioTermos

TfrmNotelioTermos::TfrmNotelioTermos(QWidget *parent, platform::db::Connection *conexao)
    : QDialog(parent), m_conexao(&ConexaoOuPrincipal(conexao))
{
    setObjectName(QStringLiteral("frmNotelioTermos"));
    setWindowTitle(QStringLiteral("Notelio"));
    // With only the title hint set there is no close button, so the answer goes through Confirmar.
    // Escape still rejects the dialog, and then nothing is stored.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    setFixedSize(514, 582);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 8);
    l->addWidget(cabecalho(this));
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(12, 4, 12, 0);
    auto *titulo = new QLabel(QStringLiteral("Termos de uso"), this);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold;"));
    corpo->addWidget(titulo);
    corpo->addWidget(new QLabel(QStringLiteral("Por favor, leia os termos de uso do módulo Notelio"), this));
    Memo = new QPlainTextEdit(this);
    Memo->setReadOnly(true);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setPlainText(textoTermos());
    corpo->addWidget(Memo, 1);
    // Radio buttons under the same parent exclude each other by default, so no button group is
    // needed. Both can still be unmarked until the first choice.
    rdbAceito = new QRadioButton(QStringLiteral("Eu aceito os termos de uso"), this);
    rdbNaoAceito = new QRadioButton(QStringLiteral("Eu não aceito os termos de uso"), this);
    corpo->addWidget(rdbAceito);
    corpo->addWidget(rdbNaoAceito);
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnConfirmar);
    corpo->addLayout(botoes);
    l->addLayout(corpo, 1);
    centraliza(this);
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmNotelioTermos::ConfirmarClick);

    // Kept for ConfirmarClick, which hands it on beside the new answer. A value other than S or N
    // leaves both buttons unmarked.
    sAceiteInicio = AceiteTermosNotelio(*m_conexao);
    // the answer is the user's own act: only an answer given before comes marked
    rdbAceito->setChecked(sAceiteInicio == QLatin1String("S"));
    rdbNaoAceito->setChecked(sAceiteInicio == QLatin1String("N"));
}

void TfrmNotelioTermos::ConfirmarClick()
{
    // Possible when no earlier answer was stored. The dialog stays open, so a missing choice is
    // not taken as a refusal.
    if (!rdbAceito->isChecked() && !rdbNaoAceito->isChecked()) {
        MostraMensagem(QStringLiteral("Marque se aceita ou não os termos de uso."),
                       platform::MessageKind::Information);
        rdbAceito->setFocus();
        return;
    }
    const QString resposta = rdbAceito->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    GravaAceiteTermosNotelio(*m_conexao, resposta, sAceiteInicio, CodigoFuncionarioLogado);
    // Both answers close with mrOk. A caller that needs to know which one was given must read the
    // stored answer, as lbTermosClick does.
    done(platform::ui::mrOk);
}

// --- TfrmNotelio

std::function<int(QWidget *)> TfrmNotelio::AbreTermos = [](QWidget *parent) {
    // The dialog lives on the stack and exec() blocks until it closes, so any answer is already
    // stored when this returns.
    TfrmNotelioTermos termos(parent);
    return termos.exec();
};

TfrmNotelio::TfrmNotelio(QWidget *parent, platform::db::Connection *conexao)
    : QDialog(parent), m_conexao(&ConexaoOuPrincipal(conexao))
{
    setObjectName(QStringLiteral("frmNotelio"));
    setWindowTitle(QStringLiteral("Notelio"));
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    setFixedSize(442, 423);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 6);
    l->addWidget(cabecalho(this));

    paginas = new QStackedWidget(this);
    // The two pages are created without a parent; paginas takes ownership when they are added to
    // it below.
    pnRegistro = new QWidget;
    auto *reg = new QVBoxLayout(pnRegistro);
    auto *intro =
        new QLabel(QStringLiteral("Com o Notelio você acessa os XMLs de todos os documentos fiscais emitidos "
                                  "pelo sistema. Cadastre-se informando um e-mail e uma senha."),
                   pnRegistro);
    intro->setWordWrap(true);
    reg->addWidget(intro);
    edtEmail = new QLineEdit(pnRegistro);
    edtSenha = new QLineEdit(pnRegistro);
    edtSenha->setEchoMode(QLineEdit::Password);
    edtSenhaConfirmacao = new QLineEdit(pnRegistro);
    edtSenhaConfirmacao->setEchoMode(QLineEdit::Password);
    // The filter turns Return into a step to the next widget. Without it, Return in a field would
    // go on to the dialog and press its default button.
    for (auto [rotulo, campo] :
         {std::pair{QStringLiteral("Email:"), edtEmail}, std::pair{QStringLiteral("Senha:"), edtSenha},
          std::pair{QStringLiteral("Confirmar senha:"), edtSenhaConfirmacao}}) {
        reg->addWidget(new QLabel(rotulo, pnRegistro));
        reg->addWidget(campo);
        campo->installEventFilter(this);
    }
    btnCadastrar = new QPushButton(QStringLiteral("Cadastrar"), pnRegistro);
    reg->addWidget(btnCadastrar, 0, Qt::AlignRight);
    reg->addStretch();
    pnRegistrado = new QWidget;
    auto *regd = new QVBoxLayout(pnRegistrado);
    auto *ja =
        new QLabel(QStringLiteral("Você já está cadastrado no Notelio para visualizar todos os XMLs de "
                                  "documentos fiscais emitidos por sua empresa através do Tavil Store."),
                   pnRegistrado);
    ja->setWordWrap(true);
    regd->addWidget(ja);
    regd->addWidget(new QLabel(QStringLiteral("Acesse o site: "), pnRegistrado));
    // Read once and used for both links, so the registered page and the footer show the same
    // address.
    const QString site = LeConfiguracaoNotelio().site;
    // The label's text is also the address that lbUrlXmlClick opens, so changing the text changes
    // the target of both links.
    lbUrlXml = new QLabel(site, pnRegistrado);
    lbUrlXml->setStyleSheet(QStringLiteral("color: #2C69BC; text-decoration: underline;"));
    lbUrlXml->setCursor(Qt::PointingHandCursor);
    lbUrlXml->installEventFilter(this);
    regd->addWidget(lbUrlXml);
    lbAcesso = new QLabel(pnRegistrado);
    lbAcesso->setWordWrap(true);
    regd->addWidget(lbAcesso);
    regd->addStretch();
    paginas->addWidget(pnRegistro);
    paginas->addWidget(pnRegistrado);
    l->addWidget(paginas, 1);

    auto *rodape = new QHBoxLayout;
    rodape->setContentsMargins(12, 0, 12, 0);
    lbLinkRodape = new QLabel(site, this);
    lbLinkRodape->setCursor(Qt::PointingHandCursor);
    lbLinkRodape->installEventFilter(this);
    lbTermos = new QLabel(QStringLiteral("Termos de Uso"), this);
    lbTermos->setStyleSheet(QStringLiteral("color: #2C69BC; text-decoration: underline;"));
    lbTermos->setCursor(Qt::PointingHandCursor);
    lbTermos->installEventFilter(this);
    rodape->addWidget(lbLinkRodape);
    rodape->addStretch();
    rodape->addWidget(lbTermos);
    l->addLayout(rodape);
    centraliza(this);
    connect(btnCadastrar, &QPushButton::clicked, this, &TfrmNotelio::btnCadastrarClick);

    // The view: registered when the company's e-mail is stored.
    const QString email = LeParametro(*m_conexao, QStringLiteral("NOTELIO_EMAIL"), 0).trimmed();
    // The value was trimmed, so a parameter holding only blanks counts as not registered.
    if (!email.isEmpty()) {
        mostraRegistrado(email);
    } else {
        paginas->setCurrentWidget(pnRegistro);
        // The footer link belongs to the sign-up page only, and an unconfigured site leaves
        // nothing to show.
        lbLinkRodape->setVisible(!site.isEmpty());
        // Only a suggestion: the user can overwrite it, and btnCadastrarClick validates whatever
        // is in the field.
        const QString emailEmitente = EmailContatoEmitente(*m_conexao);
        if (!emailEmitente.isEmpty())
            edtEmail->setText(emailEmitente);
    }
}

bool TfrmNotelio::RegistradoVisivel() const
{
    // Looks at the page on show and not at the stored parameter, so the answer changes as soon as
    // mostraRegistrado has run.
    return paginas->currentWidget() == pnRegistrado;
}

// Serves the constructor with the stored address and btnCadastrarClick with the one just typed. It
// changes the display only and stores nothing.
void TfrmNotelio::mostraRegistrado(const QString &email)
{
    paginas->setCurrentWidget(pnRegistrado);
    // Finishes the sentence begun by the "Acesse o site: " label and the link above this one.
    lbAcesso->setText(QStringLiteral("e informe seu e-mail (") + email + QStringLiteral(") e senha."));
    // The registered page has its own link to the same site.
    lbLinkRodape->setVisible(false);
}

void TfrmNotelio::btnCadastrarClick()
{
    // The checks run in order and the first failure puts the focus on the field to correct.
    // Nothing is sent until all three pass. The address is trimmed here and again when sent, while
    // the password goes exactly as typed.
    if (!ValidaEmail(edtEmail->text().trimmed())) {
        MostraMensagem(QStringLiteral("Informe um e-mail válido."), platform::MessageKind::Warning);
        edtEmail->setFocus();
        edtEmail->selectAll();
        return;
    }
    // The limit counts characters of any kind, not just digits: "abc12" has 5 and is refused,
    // "abc123" has 6 and passes.
    if (edtSenha->text().size() < 6) {
        MostraMensagem(QStringLiteral("Informe uma senha de no mínimo 6 dígitos."),
                       platform::MessageKind::Warning);
        edtSenha->setFocus();
        return;
    }
    if (edtSenha->text() != edtSenhaConfirmacao->text()) {
        MostraMensagem(QStringLiteral("Senha e confirmação não conferem."), platform::MessageKind::Warning);
        edtSenha->setFocus();
        return;
    }
    // Declared outside the block so that the result outlives the wait popup.
    ResultadoCadastroNotelio resultado;
    {
        QPointer<TFormAguarde> aguarde;
        MostraAguardeEm(aguarde, 0, QStringLiteral("Efetuando cadastro no Notelio. Aguarde..."), false,
                        false);
        // Closes the popup on leaving the block, also when CadastraNotelio throws. It is declared
        // after aguarde and so destroyed before it, which keeps the reference valid. The block
        // ends before any message is shown, so the popup is gone by then.
        struct Fecha
        {
            QPointer<TFormAguarde> &a;
            ~Fecha() { LiberaComponente(a); }
        } fecha{aguarde};
        resultado = CadastraNotelio(*m_conexao, LeConfiguracaoNotelio(), edtEmail->text().trimmed(),
                                    edtSenha->text());
    }
    // The dialog stays on the sign-up page with its fields filled, ready for another try.
    if (!resultado.sucesso) {
        MostraMensagem(resultado.mensagem, platform::MessageKind::Information);
        return;
    }
    mostraRegistrado(edtEmail->text().trimmed());
}

void TfrmNotelio::lbTermosClick()
{
    // The dialog's result is ignored and the stored acceptance decides. That also covers a terms
    // dialog left with Escape: if the terms were accepted before, they still are and this window
    // stays open.
    AbreTermos(this);
    if (!TermosNotelioAceitos(*m_conexao)) {
        MostraMensagem(kAvisoTermos, platform::MessageKind::Information);
        done(platform::ui::mrCancel);
    }
}

void TfrmNotelio::lbUrlXmlClick()
{
    // Serves the footer link too. With no site configured the text is empty and the click does
    // nothing.
    if (!lbUrlXml->text().isEmpty())
        AbreURL(lbUrlXml->text(), true);
}

void TfrmNotelio::keyPressEvent(QKeyEvent *event)
{
    // Ends with mrCancel explicitly, the same result that lbTermosClick gives when the terms are
    // not accepted.
    if (event->key() == Qt::Key_Escape) {
        done(platform::ui::mrCancel);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfrmNotelio::eventFilter(QObject *objeto, QEvent *evento)
{
    // These labels are plain text without a click signal, so the mouse release stands in for one.
    // Returning true ends the event here, which matters because lbTermosClick may already have
    // closed the dialog.
    if (evento->type() == QEvent::MouseButtonRelease) {
        if (objeto == lbTermos) {
            lbTermosClick();
            return true;
        }
        if (objeto == lbUrlXml || objeto == lbLinkRodape) {
            lbUrlXmlClick();
            return true;
        }
    }
    // The type is tested first because the cast to QKeyEvent is valid only for key events.
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Return) {
        if (auto *campo = qobject_cast<QWidget *>(objeto)) {
            // The Tab reason makes a line edit select its text on arrival, as if the user had
            // pressed Tab.
            campo->nextInFocusChain()->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace tavil::shared
