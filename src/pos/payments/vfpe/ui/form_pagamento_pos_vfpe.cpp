/*
 * Takes one card payment through three steps: the operator picks a terminal, sends the request and
 * types in the data from the slip. btnEnviarSolicitacaoClick fills idPagamento and opens the
 * confirmation fields; btnOkClick refuses to go on while that id is 0, then checks the fields,
 * records the payment and keeps the new id in idVFPe. Both ids and the typed text live in the
 * dialog object, so showing the same object again resumes where it stopped. Keys pressed in a
 * child widget and keys that reach the dialog itself end in the same set of actions.
 */
#include "pos/payments/vfpe/ui/form_pagamento_pos_vfpe.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "pos/payments/vfpe/cadastro_pos.h"
#include "pos/payments/vfpe/ui/form_cad_pos.h"
#include "pos/sat/pdv/tsat.h"
#include "shared/payments/pos_terminals/ui/teclas_cartao.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::pos::payments {

namespace {

QLabel *Texto(QWidget *pai, const QString &texto, int x, int y, int largura, bool negrito = false)
{
    auto *l = new QLabel(texto, pai);
    l->setGeometry(x, y, largura, 22);
    l->setWordWrap(true);
    if (negrito) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// The label starts 3 pixels below y so that its text lines up with the taller field. With an empty
// aceita the field gets no validator and only tamanho limits it. The validator is a child of the
// field and is destroyed with it.
QLineEdit *Campo(QWidget *pai, const char *nome, const QString &rotulo, int y, int tamanho,
                 const QString &aceita = {})
{
    Texto(pai, rotulo, 330, y + 3, 220);
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setGeometry(560, y, 190, 24);
    e->setMaxLength(tamanho);
    if (!aceita.isEmpty())
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(aceita), e));
    return e;
}

} // namespace

TfrmPagamentoPOSVFPe::TfrmPagamentoPOSVFPe(platform::db::Connection &conexao, QWidget *parent)
    : TFormPadraoCFe(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("frmPagamentoPOSVFPe"));
    setWindowTitle(QStringLiteral("VFP-e - Ceará"));
    resize(770, 330);
    btnOk->move(width() - 2 * 105 - 20, height() - 41);
    btnSair->move(width() - 105 - 12, height() - 41);

    Texto(this, QStringLiteral("1 - Informe o POS utilizado no pagamento"), 15, 50, 300, true);
    cbPOS = new QComboBox(this);
    cbPOS->setObjectName(QStringLiteral("cbPOS"));
    cbPOS->setGeometry(15, 76, 290, 26);
    Texto(this, QStringLiteral("Não cadastrou seus POSs?"), 15, 106, 170);
    lbCadastreAgora = Texto(this, QStringLiteral("<a href=\"#\">Cadastre agora</a>"), 185, 106, 120);
    lbCadastreAgora->setObjectName(QStringLiteral("lbCadastreAgora"));
    lbCadastreAgora->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // CadastraPOS, when set, replaces the registration dialog. The list is reloaded after either
    // one, since the terminals may have changed there.
    connect(lbCadastreAgora, &QLabel::linkActivated, this, [this] {
        if (CadastraPOS)
            CadastraPOS();
        else {
            TformCadPOS cadastro(m_conexao, this);
            cadastro.exec();
        }
        CarregaPOS();
    });

    Texto(this, QStringLiteral("2 - Envie a solicitação de pagamento"), 15, 140, 300, true);
    btnEnviarSolicitacao = new QPushButton(QStringLiteral("Enviar solicitação de pagamento"), this);
    btnEnviarSolicitacao->setObjectName(QStringLiteral("btnEnviarSolicitacao"));
    btnEnviarSolicitacao->setGeometry(15, 166, 290, 30);
    // An auto-default button in a dialog can be pressed by Enter, which here would send a payment
    // request.
    btnEnviarSolicitacao->setAutoDefault(false);
    lbStatusSolicitacao = Texto(this, QStringLiteral("Solicitação não enviada"), 15, 200, 290);
    lbStatusSolicitacao->setObjectName(QStringLiteral("lbStatusSolicitacao"));
    lbStatusSolicitacao->setStyleSheet(QStringLiteral("color: #b00000;"));

    Texto(this, QStringLiteral("3 - Solicite a confirmação do pagamento"), 15, 230, 300, true);
    btnSolicitarConfirmacao = new QPushButton(QStringLiteral("Solicitar confirmação do pagamento"), this);
    btnSolicitarConfirmacao->setObjectName(QStringLiteral("btnSolicitarConfirmacao"));
    btnSolicitarConfirmacao->setGeometry(15, 254, 290, 28);
    btnSolicitarConfirmacao->setEnabled(false);
    lbConfirmacaoIndisponivel =
        Texto(this,
              QStringLiteral(
                  "Funcionalidade não está disponível na SEFAZ. Informe os dados da confirmação ao lado."),
              15, 284, 300);
    lbConfirmacaoIndisponivel->resize(300, 36);

    edtCodigoAutorizacao =
        Campo(this, "edtCodigoAutorizacao", QStringLiteral("Código de Autorização:"), 50, 15);
    edtBin = Campo(this, "edtBin", QStringLiteral("Seis primeiros dígitos do cartão"), 80, 6,
                   QStringLiteral("[0-9]*"));
    edtDonoCartao = Campo(this, "edtDonoCartao", QStringLiteral("Dono do Cartão"), 110, 40);
    edtDataValidade = Campo(this, "edtDataValidade", QStringLiteral("Data de Validade (Ex: 01/19)"), 140, 5,
                            QStringLiteral("[0-9/]*"));
    edtUltimosDigitos = Campo(this, "edtUltimosDigitos", QStringLiteral("Quatro últimos dígitos do cartão"),
                              170, 4, QStringLiteral("[0-9]*"));
    edtNSU = Campo(this, "edtNSU", QStringLiteral("Número da Transação (NSU):"), 200, 15);
    // The fields stay locked until btnEnviarSolicitacaoClick has an id, so no confirmation is
    // typed for a request that was not sent.
    HabilitaConfirmacao(false);

    // One array gives both the tab order and the widgets watched by eventFilter; an input added to
    // the dialog has to be placed here to get both.
    QWidget *ordem[] = {cbPOS,
                        btnEnviarSolicitacao,
                        edtCodigoAutorizacao,
                        edtBin,
                        edtDonoCartao,
                        edtDataValidade,
                        edtUltimosDigitos,
                        edtNSU,
                        btnOk,
                        btnSair};
    for (size_t i = 0; i + 1 < std::size(ordem); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
    for (QWidget *w : ordem)
        w->installEventFilter(this);

    // the operator picks the terminal the card went through: the first one proposed does not enable the send
    connect(cbPOS, &QComboBox::activated, this, [this](int i) { btnEnviarSolicitacao->setEnabled(i >= 0); });
    // The activated signal above fires when the user chooses an entry, not on setCurrentIndex, so
    // the selection made by CarregaPOS leaves this button off.
    btnEnviarSolicitacao->setEnabled(false);
    connect(btnEnviarSolicitacao, &QPushButton::clicked, this, [this] { btnEnviarSolicitacaoClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
    CarregaPOS();
}

// Refills the list and restores the selection by serial number, because the position may change:
// if "B" was at index 0 and "A" is now listed before it, the index becomes 1. A serial that is
// gone falls back to the first entry, and an empty list gives -1 and turns the send off.
void TfrmPagamentoPOSVFPe::CarregaPOS()
{
    const QString atual = cbPOS->currentText();
    cbPOS->clear();
    for (const TCadastroPOS &p : ListaCadastroPOS(m_conexao))
        cbPOS->addItem(p.NUMERO_SERIE);
    const int i = cbPOS->findText(atual);
    cbPOS->setCurrentIndex(i >= 0 ? i : (cbPOS->count() ? 0 : -1));
    if (cbPOS->currentIndex() < 0)
        btnEnviarSolicitacao->setEnabled(false);
}

void TfrmPagamentoPOSVFPe::HabilitaConfirmacao(bool habilita)
{
    for (QLineEdit *e :
         {edtCodigoAutorizacao, edtBin, edtDonoCartao, edtDataValidade, edtUltimosDigitos, edtNSU})
        e->setEnabled(habilita);
}

void TfrmPagamentoPOSVFPe::btnEnviarSolicitacaoClick()
{
    if (cbPOS->currentIndex() < 0)
        return;
    shared::uFuncoesKv::MostraAguarde(0, QStringLiteral("Solicitando pagamento ao VFPe..."), false, false);
    int resultado = 0;
    // The wait popup has to close on failure too, so the exception is caught only to close it and
    // is then passed on.
    try {
        resultado =
            EnviarPagamento
                ? EnviarPagamento(cbPOS->currentText(), cValorIcms, cValor)
                : sat::TSat(iCaixa, &m_conexao).EnviarPagamento(cbPOS->currentText(), cValorIcms, cValor);
    } catch (...) {
        shared::FechaAguarde();
        throw;
    }
    shared::FechaAguarde();
    // Only 0 means that nothing was sent. A negative result such as -12 is a local id and opens
    // the confirmation fields just as a queue id of 57 does.
    idPagamento = resultado;
    if (idPagamento == 0)
        return;
    lbStatusSolicitacao->setText(QStringLiteral("Solicitação enviada"));
    lbStatusSolicitacao->setStyleSheet(QStringLiteral("color: #008000;"));
    HabilitaConfirmacao(true);
    activateWindow();
    edtCodigoAutorizacao->setFocus();
}

// The values are matched to the struct by position, so their order must follow its members.
TConfirmacaoVFPe TfrmPagamentoPOSVFPe::Confirmacao() const
{
    return {edtCodigoAutorizacao->text(), edtBin->text(), edtDonoCartao->text(), edtDataValidade->text(),
            edtUltimosDigitos->text(),    edtNSU->text()};
}

void TfrmPagamentoPOSVFPe::btnOkClick()
{
    if (idPagamento == 0) {
        shared::MostraMensagem(QStringLiteral("Solicitação de pagamento não enviada. Envie para prosseguir."),
                               platform::MessageKind::Information);
        // A disabled button cannot take the focus; it is off until a terminal has been picked.
        if (btnEnviarSolicitacao->isEnabled())
            btnEnviarSolicitacao->setFocus();
        return;
    }
    // With an id above 0 the payment is already recorded, so another OK just closes the dialog and
    // does not write a second row.
    if (idVFPe <= 0) {
        QString mensagem;
        const int falta = ConfereConfirmacao(Confirmacao(), mensagem);
        if (falta >= 0) {
            shared::MostraMensagem(mensagem, platform::MessageKind::Information);
            // Same order as the table in ConfereConfirmacao, whose result is the index here: a
            // blank card holder returns 2 and puts the focus on edtDonoCartao.
            QLineEdit *campos[] = {edtCodigoAutorizacao, edtBin, edtDonoCartao, edtDataValidade,
                                   edtUltimosDigitos,    edtNSU};
            campos[falta]->setFocus();
            return;
        }
        // If the recording throws, idVFPe stays at -1, which still passes the test above, so the
        // next OK tries again with the same request and typed data.
        idVFPe = -1;
        idVFPe = GravaPagamentoPOSVFPe(m_conexao, iCaixa, Confirmacao(), posCbAdministradora, posCbParcelas,
                                       cValor, idPagamento, cbPOS->currentText());
    }
    accept();
}

// The third action moves the focus along the tab order set in the constructor.
shared::pos::TAcoesCartao TfrmPagamentoPOSVFPe::Acoes()
{
    return {[this] { btnOkClick(); }, [this] { reject(); }, [this] { focusNextChild(); }};
}

void TfrmPagamentoPOSVFPe::keyPressEvent(QKeyEvent *evento)
{
    if (!shared::pos::TeclaDialogoCartao(this, this, evento, Acoes()))
        TFormPadraoCFe::keyPressEvent(evento);
}

// Sees the keys of the watched widgets before they do; returning true keeps a handled key from
// reaching the widget. Events of the dialog itself are left to keyPressEvent, so that one key does
// not run an action twice.
bool TfrmPagamentoPOSVFPe::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto != this && shared::pos::TeclaDialogoCartao(this, objeto, evento, Acoes()))
        return true;
    return TFormPadraoCFe::eventFilter(objeto, evento);
}

} // namespace tavil::pos::payments
