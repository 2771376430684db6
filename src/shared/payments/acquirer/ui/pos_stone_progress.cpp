/*
 * Runs one sale on the Stone POS as a modal dialog, from creating the order to handing back the
 * payment data. IniciaVenda creates the order and starts the polling; the timer, spdConcluidaClick
 * and spdCancelarClick then compete to end the dialog, each through Fecha. EstradaWebhook()
 * decides whether the status comes from the webhook service or from the order read at Stone. The
 * winning path leaves its raw reply in FsJSON_Transacao and its source in bBuscouWebHook2_0, which
 * Dados_Stone2_0 needs to parse it, so that method is called after the dialog was accepted.
 */
#include "shared/payments/acquirer/ui/pos_stone_progress.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/core/sleeper.h"
#include "shared/payments/acquirer/stone_settings.h"
#include "shared/payments/acquirer/stone_vinculos.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/ui/form_images.h"

namespace tavil::shared::acquirer {

namespace {

// Milliseconds between webhook queries. spdErroClick shows it to the user divided by 1000, here 3
// seconds, so a value that is not a whole number of seconds would be shown truncated.
constexpr int kIntervalo = 3000;
const QString kPagamento = QStringLiteral("POS Stone > Pagamento");
const QString kAguardando = QStringLiteral("\r\nAguardando o pagamento no POS");
const QString kConsta =
    QStringLiteral("A transação consta como Paga na Stone.\r\nO cancelamento deve ser feito no POS.");
const QString kNaoConcluida =
    QStringLiteral("A transação ainda não foi concluída.\r\nVerifique o andamento no POS Stone.");

QString mensagemParcial(bool cancelando)
{
    return QStringLiteral("A transação foi paga parcialmente no POS.") +
           (cancelando ? QStringLiteral("\r\nO cancelamento não é permitido nesse caso.") : QString()) +
           QStringLiteral("\r\nRealize o pagamento do valor restante no POS.");
}

// Returns the same pointer it was given, so that creating, naming and assigning a widget fit in
// one expression with the type kept. The name is read as Latin-1.
template <typename W> W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Text that is not a whole number, the empty text included, counts as one instalment: " 3 " gives
// 3, "" and "abc" give 1. A valid "0" passes through as 0.
int parcelasDe(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 1;
}

// Turns Stone's whole cents into the fixed-point type: 1234 becomes 12.34. The multiplication
// comes before the division because this is integer arithmetic; dividing first would drop the
// cents and give 12.00.
platform::Currency emReais(qint64 centavos)
{
    return platform::Currency::fromRaw(centavos * platform::Currency::Scale / 100);
}

// Labels of the texts shown in the message panel are word-wrapped; a line break is one "\n".
QString paraTela(QString texto)
{
    return texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

// Builds the controls and leaves the timer stopped; no order exists until IniciaVenda runs. A null
// connection falls back to the main one, and IniciaVenda still checks the result for null before
// using it.
TfrmPOSStoneProgress::TfrmPOSStoneProgress(platform::db::Connection *conexao, QWidget *parent)
    : TFormPadraoCFe(parent), m_conexao(conexao ? conexao : ConexaoPrincipal)
{
    setObjectName(QStringLiteral("frmPOSStoneProgress"));
    setWindowTitle(QStringLiteral("POS Stone"));
    resize(400, 287);
    setFixedSize(400, 287);
    // the dialog's own buttons do the work: the base's two and its close label are not used
    btnOk->hide();
    btnSair->hide();

    imgLogo = nomeado(new QLabel(QStringLiteral("stone"), this), "imgLogo");
    imgLogo->setAlignment(Qt::AlignCenter);
    imgLogo->setStyleSheet(QStringLiteral("color: #00a868; font-size: 26px; font-weight: bold;"));
    imgLogo->setGeometry(10, 36, 380, 40);
    lblWebhook = nomeado(new QLabel(QStringLiteral("Webhook funcionando"), this), "lblWebhook");
    lblWebhook->setGeometry(10, 76, 180, 16);
    lblWebhook->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the click is picked up in eventFilter.
    lblWebhook->installEventFilter(this);
    lblWebhook->hide();
    lblInfo = nomeado(new QLabel(QStringLiteral("Info v2.0"), this), "lblInfo");
    lblInfo->setGeometry(10, 92, 380, 16);
    lblInfo->setWordWrap(true);
    lblInfo->hide();

    pnlMensagem = nomeado(new QWidget(this), "pnlMensagem");
    pnlMensagem->setGeometry(12, 110, 376, 110);
    lbMensagem = nomeado(new QLabel(pnlMensagem), "lbMensagem");
    lbMensagem->setAlignment(Qt::AlignCenter);
    lbMensagem->setWordWrap(true);
    lbMensagem->setGeometry(0, 0, 376, 110);

    pnlBotoes = nomeado(new QWidget(this), "pnlBotoes");
    pnlBotoes->setGeometry(12, 228, 376, 48);
    auto *botoes = new QHBoxLayout(pnlBotoes);
    botoes->setContentsMargins(0, 0, 0, 0);
    spdCancelar = nomeado(new QPushButton(QStringLiteral("Cancelar Transação"), pnlBotoes), "spdCancelar");
    spdConcluida = nomeado(new QPushButton(QStringLiteral("Transação Concluída"), pnlBotoes), "spdConcluida");
    spdErro = nomeado(new QPushButton(pnlBotoes), "spdErro");
    spdErro->setFixedWidth(40);
    spdErro->setToolTip(QStringLiteral("?"));
    spdErro->hide();
    for (QPushButton *b : {spdCancelar, spdConcluida, spdErro}) {
        // In a QDialog an auto-default button is pressed by the Enter key; without this, Enter
        // could complete or cancel the transaction by accident.
        b->setAutoDefault(false);
        b->setMinimumHeight(40);
        botoes->addWidget(b);
    }
    CopiaGlifos({{spdConcluida, QStringLiteral("BitBtnAplicar")},
                 {spdCancelar, QStringLiteral("BitBtnCancelar")},
                 {spdErro, QStringLiteral("BitBtnInformacao")}});
    connect(spdConcluida, &QPushButton::clicked, this, &TfrmPOSStoneProgress::spdConcluidaClick);
    connect(spdCancelar, &QPushButton::clicked, this, &TfrmPOSStoneProgress::spdCancelarClick);
    connect(spdErro, &QPushButton::clicked, this, &TfrmPOSStoneProgress::spdErroClick);

    TimerStatus = new QTimer(this);
    TimerStatus->setObjectName(QStringLiteral("TimerStatus"));
    TimerStatus->setInterval(kIntervalo);
    connect(TimerStatus, &QTimer::timeout, this, &TfrmPOSStoneProgress::TimerStatusTimer);
}

TfrmPOSStoneProgress::~TfrmPOSStoneProgress() = default;

void TfrmPOSStoneProgress::Informa(const QString &texto)
{
    MostraMensagem(texto, MessageKind::Information);
}

// Takes the first of 12, 10 and 8 points at which the wrapped text fits the panel's height.
// Starting again from 12 on each call lets a short text grow back after a long one. If even 8
// points are too tall, the text stays at 8 and is cut off by the panel.
void TfrmPOSStoneProgress::updateMessage(const QString &texto)
{
    lbMensagem->setText(paraTela(texto));
    for (int tamanho : {12, 10, 8}) {
        QFont f = lbMensagem->font();
        f.setPointSize(tamanho);
        // The font has to be on the label before measuring, because heightForWidth() computes with
        // the label's current font.
        lbMensagem->setFont(f);
        if (lbMensagem->heightForWidth(lbMensagem->width()) <= pnlMensagem->height())
            break;
    }
    lbMensagem->setGeometry(0, 0, pnlMensagem->width(), pnlMensagem->height());
}

// Creates the order and prepares the dialog without showing it. On false the user has already been
// told why and no order is held; on true Pedido2_0_Enviado is set, which the buttons and the timer
// require before they act.
bool TfrmPOSStoneProgress::IniciaVenda(const TPreTransacao_Pag &pagamento, TStone2_0_TipoIntegracao tipo,
                                       bool imprimir)
{
    std::vector<TVinculoStone> vinculos;
    // Without a connection, or when the links cannot be read, the order is still created, with an
    // empty list of serial numbers.
    if (m_conexao) {
        if (auto meus = Select_Vinculos(*m_conexao))
            vinculos = std::move(*meus);
    }
    QStringList seriais;
    for (const auto &v : vinculos)
        seriais << v.serialPos;
    Stone.Stone2_0_ChavePrivada(SessaoStone().chavePrivada);
    lblInfo->setText(TextoPOSEnviados(vinculos));
    lblInfo->show();
    Pedido2_0_Enviado = Stone.Stone2_0_CriarPedido(tipo, pagamento, &seriais, imprimir);
    if (!Pedido2_0_Enviado) {
        TimerStatus->stop();
        Informa(MontaFalhaStone(QStringLiteral("A transação não foi criada no POS Stone.\r\n"),
                                Stone.MsgUltimoRetorno()));
        // Lets reject() and closeEvent() through, since there is no order left to protect. The
        // Rejected result also makes Dados_Stone2_0 return null.
        bFechar = true;
        setResult(QDialog::Rejected);
        return false;
    }
    // The payment must be stored before StatusWebhook below, which compares what was paid with
    // PreTransacao_Pag.valor. The integration kind is kept for PerguntaDadosManuais and for the
    // cancellation message.
    PreTransacao_Pag = pagamento;
    FStone2_0_TipoIntegracao = tipo;
    QString mensagem = kPagamento;
    // This first query doubles as a test of the webhook. If it fails, the timer is not started and
    // the message asks the user to finish with the button instead of waiting.
    m_webhookOk = StatusWebhook(Pedido2_0_Enviado->id) != tp2_0s_Erro;
    if (m_webhookOk)
        TimerStatus->start(kIntervalo);
    const bool diagnostico =
        LeConfiguracaoInstalacao(QStringLiteral("STONE"), QStringLiteral("DIAGNOSTICO")).trimmed() ==
        QLatin1String("S");
    // The label that pauses the webhook appears only when the DIAGNOSTICO setting is "S" and the
    // first query worked.
    lblWebhook->setVisible(diagnostico && m_webhookOk);
    mensagem += m_webhookOk ? kAguardando
                            : QStringLiteral("\r\nEfetue a transação e clique em \"") + spdConcluida->text() +
                                  QLatin1Char('"');
    // Replaces the text StatusWebhook may just have put in the panel.
    updateMessage(mensagem);
    return true;
}

// Blocks until the dialog ends and returns QDialog::Accepted or Rejected. When the order cannot be
// created the dialog is never shown.
int TfrmPOSStoneProgress::Realizar_Venda_POS(const TPreTransacao_Pag &pagamento,
                                             TStone2_0_TipoIntegracao tipo, bool imprimir)
{
    if (!IniciaVenda(pagamento, tipo, imprimir))
        return QDialog::Rejected;
    return exec();
}

// Queries the webhook and reflects the answer in the panel. The reply stays in Ped2_0_Webhook and
// WebHook, where callers fetch the raw text or the error afterwards. On an error the previous
// message is kept and only the error button appears.
TPedido2_0_Status TfrmPOSStoneProgress::StatusWebhook(const QString &id)
{
    Ped2_0_Webhook = WebHook.Pedido2_0(id);
    const TPedido2_0_Status status =
        TWebhooks_Manager::Pedido2_0_Status(Ped2_0_Webhook.get(), PreTransacao_Pag.valor);
    switch (status) {
    case tp2_0s_NaoPago:
        updateMessage(kPagamento + kAguardando);
        break;
    case tp2_0s_PagoParcial:
        updateMessage(kPagamento + QStringLiteral("\r\nPago parcial, aguardando o restante do pagamento"));
        break;
    case tp2_0s_Pago:
        updateMessage(kPagamento + QStringLiteral("\r\nPagamento realizado no POS"));
        break;
    default:
        break;
    }
    spdErro->setVisible(status == tp2_0s_Erro);
    // Paints the new text at once instead of waiting for the event loop: on a paid order
    // TimerStatusTimer goes on to close the order and sleep before it returns.
    if (status != tp2_0s_Erro)
        repaint();
    return status;
}

// Classifies an order read from Stone and tells the user about the cases that stop the caller.
// Returns 0 for not paid yet, 1 for partly paid, 2 for paid and 3 for cancelled. The flag
// cancelando says which button asked, and changes only the messages, not the code returned.
int TfrmPOSStoneProgress::StatusPedido(const TStone2_0_Retorno &pedido, bool cancelando)
{
    // Tested before the empty list of charges, because a cancelled order may have no charge at all
    // and would otherwise be reported as 0.
    const bool cancelado =
        pedido.status == QLatin1String("canceled") ||
        (!pedido.charges.empty() && pedido.charges.front().status == QLatin1String("canceled"));
    if (cancelado) {
        if (!cancelando)
            Informa(QStringLiteral("A transação consta como Cancelada na Stone.\r\nUse a opção \"") +
                    spdCancelar->text() + QStringLiteral("\"."));
        return 3;
    }
    if (pedido.charges.empty())
        return 0;
    platform::Currency soma;
    for (const auto &c : pedido.charges)
        soma += emReais(c.amount);
    // For a sale of 100.00, charges of 3000 and 2000 cents add up to 50.00 and give 1. With 10000
    // cents the sum is no longer below the sale, and the first charge's status decides between 0
    // and 2.
    if (soma > platform::Currency() && soma < PreTransacao_Pag.valor) {
        Informa(mensagemParcial(cancelando));
        return 1;
    }
    if (pedido.charges.front().status != QLatin1String("paid"))
        return 0;
    if (cancelando)
        Informa(kConsta);
    return 2;
}

// Returns true only if the user confirms that the payment was made and accepts typing its data in
// by hand. For ts2tp_ListagemPedido that is not offered, and the sale stays open. "No" is the
// default button, so a hasty Enter does not confirm a payment.
bool TfrmPOSStoneProgress::PerguntaDadosManuais()
{
    if (FStone2_0_TipoIntegracao == ts2tp_ListagemPedido) {
        Informa(kNaoConcluida);
        return false;
    }
    const int resposta = CaixaMensagem(
        QStringLiteral(
            "A Stone ainda não retornou dados de pagamento para essa transação.\r\n\r\nSe o pagamento já foi "
            "feito, clique em Sim para informar manualmente os dados.\r\n\r\nClique em Não se ainda não foi "
            "pago ou para aguardar a Stone retornar os dados."),
        QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2);
    if (resposta != platform::AnswerYes)
        return false;
    // Makes Dados_Stone2_0 build its entry from the sale itself; the stored reply is emptied
    // because there is nothing to parse.
    m_infManual = true;
    FsJSON_Transacao.clear();
    return true;
}

// Common exit for the dialog. The timer stops first so that no further query starts, and bFechar
// is set before done() so that closeEvent() and reject() no longer hold the dialog open.
void TfrmPOSStoneProgress::Fecha(int resultado)
{
    TimerStatus->stop();
    bFechar = true;
    done(resultado);
}

// Handles the user's statement that the payment is done by checking it first. A failed query or a
// partial payment returns with the dialog still open; a paid order, or one confirmed by hand, is
// closed at Stone and accepts the dialog.
void TfrmPOSStoneProgress::spdConcluidaClick()
{
    if (!spdConcluida->isEnabled() || !Pedido2_0_Enviado)
        return;
    spdConcluida->setEnabled(false);
    // A child of a disabled panel reports isEnabled() as false, so this also blocks the cancel
    // handler, just as that handler blocks this one. The scope guard enables the buttons again on
    // every return.
    pnlBotoes->setEnabled(false);
    const auto reativa = qScopeGuard([this] {
        spdConcluida->setEnabled(true);
        pnlBotoes->setEnabled(true);
    });
    // Clears the choice left by an earlier press, so that data confirmed by Stone is not replaced
    // by a manual entry.
    m_infManual = false;
    const QString id = Pedido2_0_Enviado->id;
    int status = 0;
    if (!EstradaWebhook()) {
        const auto pedido = Stone.Stone2_0_ObterPedido(id);
        if (!pedido) {
            Informa(MontaFalhaStone(
                QStringLiteral("Não foi possível consultar o status da transação no servidor da STONE.\r\n"),
                Stone.MsgUltimoRetorno()));
            return;
        }
        status = StatusPedido(*pedido, false);
        if (status == 1 || status == 3)
            return;
        // The reply is copied before Stone2_0_FecharPedido, since RetornoUltimaReq() refers to the
        // latest request and would then hold the answer to the close.
        if (status == 2)
            FsJSON_Transacao = Stone.RetornoUltimaReq().Retorno;
        else if (!PerguntaDadosManuais())
            return;
        // a close that fails stays in the pending-orders file: the start-up sweep closes it
        Stone.Stone2_0_FecharPedido(id, ts2sf_Pago);
        // Tells Dados_Stone2_0 that the stored text is a single order; the other branch stores a
        // list of webhook events, which has another layout.
        bBuscouWebHook2_0 = false;
    } else {
        const TPedido2_0_Status s = StatusWebhook(id);
        if (s == tp2_0s_PagoParcial) {
            Informa(mensagemParcial(false));
            return;
        }
        if (s == tp2_0s_Erro) {
            Informa(QStringLiteral("Erro ao obter o status da transação.\r\n") + WebHook.ErrorMessage());
            return;
        }
        status = s == tp2_0s_Pago ? 2 : 0;
        if (status == 2)
            FsJSON_Transacao = WebHook.RetornoEnvio();
        else if (!PerguntaDadosManuais())
            return;
        Stone.Stone2_0_FecharPedido(id, ts2sf_Pago);
        bBuscouWebHook2_0 = true;
    }
    if (status == 2)
        Informa(kConsta);
    Fecha(QDialog::Accepted);
}

// Cancels the order only after the user confirms and the current status allows it. Paid and partly
// paid orders are refused, because their cancellation or completion belongs on the terminal.
void TfrmPOSStoneProgress::spdCancelarClick()
{
    if (!spdCancelar->isEnabled() || !Pedido2_0_Enviado)
        return;
    spdCancelar->setEnabled(false);
    pnlBotoes->setEnabled(false);
    const auto reativa = qScopeGuard([this] {
        spdCancelar->setEnabled(true);
        pnlBotoes->setEnabled(true);
    });
    if (CaixaMensagem(QStringLiteral("Deseja cancelar a transação no POS Stone?"), QStringLiteral("Atenção"),
                      platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    const QString id = Pedido2_0_Enviado->id;
    if (!EstradaWebhook()) {
        const auto pedido = Stone.Stone2_0_ObterPedido(id);
        if (!pedido) {
            Informa(MontaFalhaStone(QStringLiteral("Não foi possível consultar o status da transação.\r\n"),
                                    Stone.MsgUltimoRetorno()));
            return;
        }
        // Both 0 and 3 go on to the close below: an order Stone already shows as cancelled still
        // has to be finished here.
        const int status = StatusPedido(*pedido, true);
        if (status == 1 || status == 2)
            return;
    } else {
        const TPedido2_0_Status s = StatusWebhook(id);
        if (s == tp2_0s_PagoParcial) {
            Informa(mensagemParcial(true));
            return;
        }
        if (s == tp2_0s_Pago) {
            Informa(kConsta);
            return;
        }
        if (s == tp2_0s_Erro) {
            Informa(QStringLiteral("Erro ao obter o status da transação.\r\n") + WebHook.ErrorMessage());
            return;
        }
    }
    // An "already cancelled" refusal counts as success. The error text is read only after the
    // close has failed, so it belongs to that request.
    if (!Stone.Stone2_0_FecharPedido(id, ts2sf_Cancelado) &&
        !TConst_Stone::Pedido_JaCancelado(Stone.RetornoUltimaReq().ErrorMessage)) {
        Informa(QStringLiteral("A transação não pode ser cancelada no POS Stone.\r\n\r\n") +
                TConst_Stone::Msg_RespostaStone() + Stone.MsgUltimoRetorno());
        return;
    }
    Informa(TStoneConnect_Manager::Msg_Cancelada2_0(FStone2_0_TipoIntegracao));
    Fecha(QDialog::Rejected);
}

void TfrmPOSStoneProgress::spdErroClick()
{
    if (WebHook.ErrorMessage().isEmpty())
        return;
    // While the message is up the timer may still fire; the flag keeps it from querying, which
    // could replace the error being read.
    bExibindoErro = true;
    Informa(QStringLiteral("Erro ao obter o status da transação, nova tentativa em ") +
            QString::number(kIntervalo / 1000) + QStringLiteral(" segundos.\r\n\r\n") +
            WebHook.ErrorMessage());
    bExibindoErro = false;
}

// Pauses or resumes the webhook. The timer is left as it is, since each tick asks EstradaWebhook()
// again before doing anything.
void TfrmPOSStoneProgress::lblWebhookClick()
{
    m_desativouWebhook = !m_desativouWebhook;
    if (m_desativouWebhook) {
        lblWebhook->setText(QStringLiteral("Webhook parado"));
        spdErro->hide();
        spdConcluida->show();
        updateMessage(kPagamento +
                      QStringLiteral("\r\nEfetue a transação e clique em \"Transação Concluída\""));
    } else {
        lblWebhook->setText(QStringLiteral("Webhook funcionando"));
        spdConcluida->show();
        updateMessage(kPagamento + kAguardando);
    }
}

void TfrmPOSStoneProgress::TimerStatusTimer()
{
    if (!EstradaWebhook() || !Pedido2_0_Enviado)
        return;
    if (bExibindoErro) {
        // Looks again every half second while the error is displayed, so polling resumes soon
        // after it is dismissed. The normal interval is restored after the next query.
        TimerStatus->setInterval(500);
        return;
    }
    // Stopped during the query so that ticks cannot overlap when the service is slow; it is
    // restarted below unless the order was paid.
    TimerStatus->stop();
    if (StatusWebhook(Pedido2_0_Enviado->id) == tp2_0s_Pago) {
        Stone.Stone2_0_FecharPedido(Pedido2_0_Enviado->id, ts2sf_Pago);
        // Leaves the "paid" text on screen for a second and a half before the dialog goes away.
        platform::sleepFor(std::chrono::milliseconds(1500));
        bBuscouWebHook2_0 = true;
        FsJSON_Transacao = WebHook.RetornoEnvio();
        Fecha(QDialog::Accepted);
        return;
    }
    TimerStatus->setInterval(kIntervalo);
    TimerStatus->start();
}

// Returns null unless the dialog was accepted with an order. Otherwise there is a list, which may
// be empty or incomplete if parsing failed, so callers have to tell null from empty.
std::unique_ptr<TLstDados_Stone2_0> TfrmPOSStoneProgress::Dados_Stone2_0() const
{
    if (result() != QDialog::Accepted || !Pedido2_0_Enviado)
        return nullptr;
    auto lista = std::make_unique<TLstDados_Stone2_0>();
    // A manual entry is one item for the full sale value: type 1 is debit, 2 is credit and
    // anything else voucher. No charge id, authorization code or terminal serial is filled in.
    if (m_infManual) {
        TDados_Stone2_0 d;
        d.Order_ID = Pedido2_0_Enviado->id;
        d.Amount = PreTransacao_Pag.valor;
        d.AccountFundingSource = PreTransacao_Pag.tipo == 1   ? QStringLiteral("debit")
                                 : PreTransacao_Pag.tipo == 2 ? QStringLiteral("credit")
                                                              : QStringLiteral("voucher");
        lista->Add(d);
        return lista;
    }
    const auto metadados = [](TDados_Stone2_0 &d, const TMetadata &m) {
        d.AccountFundingSource = m.AccountFundingSource;
        d.SchemeName = m.SchemeName;
        d.InstallmentQuantity = parcelasDe(m.InstallmentQuantity);
        d.AuthorizationCode = m.AuthorizationCode;
        d.TerminalSerialNumber = m.TerminalSerialNumber;
    };
    try {
        if (bBuscouWebHook2_0) {
            TStone2_0_Pedidos eventos;
            eventos.LerJson(FsJSON_Transacao.toUtf8());
            for (const TItems &e : eventos.Items) {
                // Other events of the same order are skipped, so each item stands for a paid
                // charge and takes the amount actually paid.
                if (e.Type != QLatin1String("charge.paid"))
                    continue;
                TDados_Stone2_0 d;
                d.Order_ID = e.Data.Order.Id;
                d.Cobranca_ID = e.Data.Id;
                d.Stone_ID = e.Data.Code;
                d.Amount = emReais(e.Data.PaidAmount);
                metadados(d, e.Data.Metadata);
                lista->Add(d);
            }
        } else {
            TStone2_0_Retorno pedido;
            pedido.LerJson(FsJSON_Transacao.toUtf8());
            // Walks the charges from last to first: charges A, B are listed as B, A.
            for (auto c = pedido.charges.rbegin(); c != pedido.charges.rend(); ++c) {
                TDados_Stone2_0 d;
                d.Order_ID = pedido.id;
                d.Cobranca_ID = c->id;
                d.Stone_ID = c->code;
                d.Amount = emReais(c->amount);
                metadados(d, c->metadata);
                lista->Add(d);
            }
        }
    } catch (const std::exception &e) {
        // Items added before the exception stay in the list that is returned.
        Informa(QString::fromUtf8(e.what()));
    }
    return lista;
}

// QDialog calls this for the Esc key. It is ignored until bFechar is set, so the dialog cannot be
// left while the order is still undecided; closeEvent does the same for closing the window.
void TfrmPOSStoneProgress::reject()
{
    if (bFechar)
        TFormPadraoCFe::reject();
}

void TfrmPOSStoneProgress::closeEvent(QCloseEvent *evento)
{
    if (!bFechar)
        evento->ignore();
    else
        TFormPadraoCFe::closeEvent(evento);
}

void TfrmPOSStoneProgress::lbFecharClick() {}

// The close mark is hidden after the base has run, so that nothing the base does while showing the
// dialog can bring it back.
void TfrmPOSStoneProgress::setVisible(bool visible)
{
    TFormPadraoCFe::setVisible(visible);
    // the dialog ends only through its own buttons: no close mark on the title
    lbFechar->hide();
    shFechar->hide();
}

bool TfrmPOSStoneProgress::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == lblWebhook && evento->type() == QEvent::MouseButtonRelease) {
        lblWebhookClick();
        // The release is consumed here; other events go on to the base class.
        return true;
    }
    return TFormPadraoCFe::eventFilter(objeto, evento);
}

} // namespace tavil::shared::acquirer
