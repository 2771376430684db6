/*
 * Takes one wallet payment from choosing the wallet to its final status. The first show signs the
 * register in and fills the wallet grid; GerarQRCode creates the order and keeps its id, QR text
 * and wallet; desenhaQr shows the code and starts the timer. Each tick asks for the order in
 * idOrdem and either closes the window, stops asking, puts a question to the cashier or counts one
 * more query. The caller must set the sale's properties and lines beforehand and read the result
 * after the window closes.
 */
#include "pos/payments/wallets/ui/pag_shipay.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/core/message_hook.h"
#include "platform/core/sleeper.h"
#include "platform/db/query.h"
#include "platform/report/report_definition.h"
#include "platform/ui/modal_result.h"
#include "pos/payments/pix/ui/qr_printout.h"
#include "pos/payments/wallets/shipay_api.h"
#include "pos/payments/wallets/shipay_store.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_images.h"

namespace tavil::pos::shipay {

using namespace platform::ui;

namespace {

const QString kCaption = QStringLiteral("ShiPay");
// Used both when the wallet query returns nothing and when its answer can't be read.
const QString kAvisoCarteiras = QStringLiteral("Atenção: Verifique as carteiras cadastradas no Shipay");
// Compared with ">" against a counter that is 0 on the first query and rises after each one, so
// the first question comes on the 27th query: 27 x 3.5 s, roughly 95 s after the QR is shown.
constexpr int kMaxConsultas = 25;

// Just an explicit Yes returns true. naoPadrao puts the default on No, for questions where a
// careless Enter must not agree.
bool pergunta(const QString &texto, bool naoPadrao = false)
{
    int flags = platform::MbYesNo | platform::MbIconQuestion;
    if (naoPadrao)
        flags |= platform::MbDefButton2;
    return platform::messageHook().ask(texto, kCaption, flags) == platform::AnswerYes;
}

void aviso(const QString &texto)
{
    platform::messageHook().showMessage(texto, platform::MessageKind::Information, kCaption);
}

// Turns "1,5" into "1.5". Every comma is replaced, so the text must come without thousands
// separators.
QString comPonto(QString texto)
{
    return texto.replace(QLatin1Char(','), QLatin1Char('.'));
}

} // namespace

// The flags leave out the close button, so the user ends the window through Cancelar or Esc, which
// both run btnCancelarClick.
TFPagShipay::TFPagShipay(QWidget *parent, platform::db::Connection *conexao)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_conexao(shared::ConexaoOuPrincipal(conexao))
{
    setObjectName(QStringLiteral("FPagShipay"));
    setWindowTitle(QStringLiteral("Shipay"));
    auto *layout = new QVBoxLayout(this);

    // Not put in any layout: mensagem places it by hand over the wallet list and the QR area.
    PanelMSG = new QFrame(this);
    PanelMSG->setObjectName(QStringLiteral("PanelMSG"));
    PanelMSG->setStyleSheet(QStringLiteral("#PanelMSG { background: white; }"));
    auto *msg = new QVBoxLayout(PanelMSG);
    LabelINF = new QLabel(QStringLiteral("Seja bem-vindo à plataforma do ShiPay"));
    LabelINF->setObjectName(QStringLiteral("LabelINF"));
    LabelINF->setAlignment(Qt::AlignCenter);
    LabelINF->setWordWrap(true);
    QFont f = LabelINF->font();
    f.setPointSize(f.pointSize() + 3);
    f.setBold(true);
    LabelINF->setFont(f);
    msg->addWidget(LabelINF);
    PanelMSG->setVisible(false);

    auto *corpo = new QHBoxLayout;
    auto *esquerda = new QVBoxLayout;
    lblSelecione = new QLabel(QStringLiteral("Selecione a carteira digital..."));
    lblSelecione->setObjectName(QStringLiteral("lblSelecione"));
    esquerda->addWidget(lblSelecione);
    grdWallets = new QTableWidget(0, 1);
    grdWallets->setObjectName(QStringLiteral("grdWallets"));
    grdWallets->setHorizontalHeaderLabels({QStringLiteral("Carteira")});
    grdWallets->horizontalHeader()->setStretchLastSection(true);
    grdWallets->verticalHeader()->setVisible(false);
    grdWallets->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdWallets->setSelectionMode(QAbstractItemView::SingleSelection);
    grdWallets->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdWallets->setFixedHeight(grdWallets->horizontalHeader()->sizeHint().height() + 6 * 30 + 4); // six rows
    grdWallets->setFixedWidth(300);
    esquerda->addWidget(grdWallets);
    esquerda->addStretch(1);
    corpo->addLayout(esquerda);

    Imageqr = new QLabel;
    Imageqr->setObjectName(QStringLiteral("Imageqr"));
    Imageqr->setAlignment(Qt::AlignCenter);
    Imageqr->setFixedSize(330, 330);
    Imageqr->setFrameShape(QFrame::Box);
    corpo->addWidget(Imageqr);
    // A child of Imageqr with the same 330 x 330 size, so once shown it covers the QR completely,
    // and it disappears whenever Imageqr is hidden.
    imok = new QLabel(QStringLiteral("✔"), Imageqr);
    imok->setObjectName(QStringLiteral("imok"));
    imok->setAlignment(Qt::AlignCenter);
    imok->setGeometry(0, 0, 330, 330);
    imok->setStyleSheet(QStringLiteral("background: white; color: #2e9d47; font-size: 120pt;"));
    imok->setVisible(false);
    layout->addLayout(corpo);

    auto *botoes = new QHBoxLayout;
    btnGerar = new QPushButton(QStringLiteral("Gerar QRCode"));
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnImprimir = new QPushButton(QStringLiteral("Imprimir QR"));
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    for (QPushButton *b : {btnGerar, btnImprimir, btnCancelar}) {
        // Keeps Enter from clicking a button; with the focus on one, the key ends in
        // keyPressEvent, which swallows it.
        b->setAutoDefault(false);
        b->setMinimumSize(120, 34);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);

    tmTimeConsulta = new QTimer(this);
    tmTimeConsulta->setObjectName(QStringLiteral("tmTimeConsulta"));
    // Only the interval is set here. The timer first runs when desenhaQr starts it, as there is no
    // order to ask for before that.
    tmTimeConsulta->setInterval(3500);
    connect(tmTimeConsulta, &QTimer::timeout, this, [this] { tmTimeConsultaTimer(); });
    connect(btnGerar, &QPushButton::clicked, this, [this] { GerarQRCode(false); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    // Enter or a double click on a wallet
    connect(grdWallets, &QAbstractItemView::activated, this, [this] {
        // Activation can't create an order without a current row.
        if (grdWallets->currentRow() >= 0)
            GerarQRCode(false);
    });
    // Makes MeioPgto return an empty text until the window ends with OK.
    setResult(mrCancel);
    resize(720, 460);
}

QString TFPagShipay::MeioPgto() const
{
    if (result() != mrOk)
        return {};
    // Uses the wallet the order was created with, not the grid's current row, which the cashier
    // may have moved since.
    return MeioPagamentoShiPay(m_carteiraPedido);
}

QString TFPagShipay::carteiraAtual() const
{
    // Grid row i shows m_carteiras[i]; preencheCarteiras fills both together. With no row selected
    // currentRow() is -1 and the result is empty.
    const int i = grdWallets->currentRow();
    return i >= 0 && i < m_carteiras.size() ? m_carteiras[i] : QString();
}

// Covers the body with a message and hides what makes no sense without wallets. preencheCarteiras
// undoes this once it has at least one wallet to show.
void TFPagShipay::mensagem(const QString &texto)
{
    LabelINF->setText(texto);
    PanelMSG->setGeometry(0, 0, 690, 336);
    PanelMSG->raise();
    PanelMSG->setVisible(true);
    lblSelecione->setVisible(false);
    Imageqr->setVisible(false);
    btnImprimir->setVisible(false);
}

void TFPagShipay::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The sign-in and the wallet query run once per window, not each time the window system shows
    // it again.
    if (m_mostrado || event->spontaneous())
        return;
    m_mostrado = true;
    shared::TFormImagens imagens;
    shared::CopiaGlifo(imagens.BitBtnCancelar, btnCancelar);
    shared::CopiaGlifo(imagens.BitBtnImprimir, btnImprimir);
    // Signing in waits for the show because idPDV is set after construction. It must come before
    // EstadoShiPay() is read, since the access token found there tells whether it worked.
    TShiPay::create(m_conexao, idPDV);
    if (!EstadoShiPay().accessToken.isEmpty()) {
        TItensProduto carteiras;
        const QString resposta = carteiras.GETWallets();
        if (resposta.isEmpty())
            mensagem(kAvisoCarteiras);
        else
            preencheCarteiras(resposta);
    } else {
        mensagem(QStringLiteral(
            "Não foi possível autenticar o PDV no ShiPay.\rVerifique as credenciais de acesso de "
            "seu usuário no Menu F9 > Caixa > Shipay > Como Integrar. E tente novamente."));
    }
    grdWallets->setFocus();
    // Preselects the first wallet, so that Enter alone is enough to create the order.
    if (grdWallets->rowCount() > 0)
        grdWallets->setCurrentCell(0, 0);
}

void TFPagShipay::preencheCarteiras(const QString &resposta)
{
    std::vector<QString> nomes;
    // Cleared before reading, so an unreadable answer leaves an empty list and not the former
    // wallets.
    m_carteiras.clear();
    grdWallets->setRowCount(0);
    if (!LeCarteirasShiPay(resposta, nomes)) {
        mensagem(kAvisoCarteiras);
        return;
    }
    for (const QString &n : nomes)
        m_carteiras << n.left(50);
    grdWallets->setRowCount(int(m_carteiras.size()));
    for (int i = 0; i < m_carteiras.size(); ++i)
        grdWallets->setItem(i, 0, new QTableWidgetItem(m_carteiras[i]));
    if (!m_carteiras.isEmpty()) {
        PanelMSG->setVisible(false);
        lblSelecione->setVisible(true);
        Imageqr->setVisible(true);
        btnImprimir->setVisible(true);
    }
}

void TFPagShipay::keyPressEvent(QKeyEvent *event)
{
    // Enter is the grid's (a wallet picked); no default button
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepted so that the key goes no further; QDialog would otherwise look for a default
        // button to click.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Builds the order from the caller's properties and the selected wallet, then sends it. Just
// status 200 changes idOrdem, the QR text and the status; with another status a message is shown
// and these members keep their values. With imprimir the QR is printed as well as shown.
void TFPagShipay::GerarQRCode(bool imprimir)
{
    TItensProduto pedido;
    // The total goes with two decimals and a comma, so 12.5 becomes "12,50". The item lines below
    // go the other way, from comma to point.
    pedido.setTotal(QString::number(valor.toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    pedido.order_ref = QString::number(idNFVenda);
    pedido.setWallet(carteiraAtual());
    // The sale carries a single customer name, which fills both fields.
    pedido.setFirstnome(cliente);
    pedido.setLastnome(cliente);
    pedido.setCpf(cpf);
    pedido.setEmail(email);
    // the customer's mobile belongs to a sale: without one the phone stays unset (no placeholder either)
    if (idNFVenda > 0)
        pedido.setPhone(TelefoneClienteShiPay(m_conexao, idCliente));
    for (const TProduto &p : cdsprodutos)
        pedido.addItens(
            {NomeProdutoShiPay(m_conexao, p.id_identificador), comPonto(p.qtde), comPonto(p.valor)});
    const int status = pedido.Order(m_conexao);
    if (status == 200) {
        // Kept for MeioPgto, which is read after the window has closed.
        m_carteiraPedido = pedido.wallet();
        idOrdem = pedido.OrderId;
        qrCodeText = pedido.QrCodeText;
        statusOrder = pedido.Status;
        desenhaQr(qrCodeText, imprimir);
        return;
    }
    switch (status) {
    case 400:
        aviso(QStringLiteral("Não foi possível realizar o pagamento.\rConfira os dados e tente novamente."));
        break;
    case 401:
        aviso(QStringLiteral("Falha na autorização do pagamento.\rConfira os dados e tente novamente."));
        break;
    case 403:
        aviso(QStringLiteral("Usuário não autorizado para realizar a operação."));
        break;
    case 500:
        aviso(QStringLiteral("Erro ao criar pedido."));
        break;
    default:
        aviso(QStringLiteral("Não foi possível gerar o pagamento."));
    }
}

// Shows the QR, prints it if asked, and begins a new round of queries. Starting a timer that is
// already running restarts its interval, so printing an existing QR again also gives the customer
// the full waiting time again.
void TFPagShipay::desenhaQr(const QString &texto, bool imprimir)
{
    const QImage qr = pix::ImagemQrCodePix(texto);
    if (!qr.isNull())
        Imageqr->setPixmap(QPixmap::fromImage(qr));
    if (imprimir && !qr.isNull()) {
        auto relatorio = pix::RelatorioQrCode(qr, {});
        pix::ExportaEImprimeQr(*relatorio, QStringLiteral("QrCodeShipay.pdf"), NomeImpressora, imprime,
                               windowTitle());
    }
    tmTimeConsulta->start();
    FqtdeConsulta = 0;
}

void TFPagShipay::btnImprimirClick()
{
    // With a QR already at hand the same order is printed; a new order is created only when there
    // is none.
    if (!qrCodeText.isEmpty())
        desenhaQr(qrCodeText, true);
    else
        GerarQRCode(true);
}

void TFPagShipay::paraConsultas()
{
    tmTimeConsulta->stop();
    FqtdeConsulta = 0;
}

// The cashier takes the payment while it is still unconfirmed (OK), or the queries go on.
bool TFPagShipay::confirmaSemRetorno()
{
    // Stopped while the question is open, so no query runs behind it. The default is No, as a Yes
    // closes the window with OK although the wallet hasn't confirmed the payment.
    paraConsultas();
    if (pergunta(QStringLiteral(
                     "O pagamento será confirmado no sistema.\rA confirmação desta transação ainda não foi "
                     "confirmada pela carteira Digital, e deverá ser consultada posteriormente.\rDeseja "
                     "proseguir?"),
                 true)) {
        done(mrOk);
        return true;
    }
    FqtdeConsulta = 0;
    tmTimeConsulta->start();
    return false;
}

// One query of the current order. An approval closes the window; a rejection or cancellation stops
// the queries but leaves the window open for another try. A pending order or an empty answer is
// simply counted until the limit, when the cashier is asked. Any other status is counted without a
// message.
void TFPagShipay::tmTimeConsultaTimer()
{
    // The message boxes opened below run their own event loop, in which the timer can fire again.
    // The flag drops those ticks, so a second question can't open over the first.
    if (consultandoOrder)
        return;
    consultandoOrder = true;
    TItensProduto consulta;
    const QString resposta = consulta.statusOrder(idOrdem);
    bool terminou = false;
    if (!resposta.isEmpty()) {
        const QString status = StatusDaOrdemShiPay(resposta);
        statusOrder = status;
        if (status == QLatin1String("approved")) {
            // ShipayEnviado is also a property: a caller that sets it beforehand suppresses the
            // call, and one that reads it afterwards sees whether it was made.
            if (!ShipayEnviado) {
                TItensProduto::InformaKv(m_conexao, Serial, TemArtificio);
                ShipayEnviado = true;
            }
            imok->setVisible(true);
            imok->raise();
            tmTimeConsulta->stop();
            // Paints the check mark at once; a normal update would wait for the event loop, which
            // isn't reached before the one-second pause and done().
            imok->repaint();
            platform::sleepFor(std::chrono::milliseconds(1000));
            done(mrOk);
            terminou = true;
        } else if (status == QLatin1String("reject")) {
            aviso(QStringLiteral(
                "O Pagamento foi rejeitado.\rVerifique com sua carteira digital e tente novamente"));
            paraConsultas();
        } else if (status == QLatin1String("cancelled")) {
            aviso(QStringLiteral(
                "O Pagamento foi cancelado.\rVerifique com sua carteira digital e tente novamente"));
            paraConsultas();
        } else if (status == QLatin1String("pending") && FqtdeConsulta > kMaxConsultas) {
            tmTimeConsulta->stop();
            if (pergunta(
                    QStringLiteral("O Pagamento ainda não foi confirmado.\rDeseja continuar aguardando a "
                                   "confirmação?"))) {
                // Waiting starts over. The increment at the end of this call makes it 1, so the
                // next question comes after 26 more queries.
                FqtdeConsulta = 0;
                tmTimeConsulta->start();
            } else {
                terminou = confirmaSemRetorno();
            }
        }
    } else if (FqtdeConsulta > kMaxConsultas) {
        if (pergunta(
                QStringLiteral("Não conseguimos obter retorno da consulta.\rDeseja continuar tentando?"))) {
            FqtdeConsulta = 0;
            tmTimeConsulta->start();
        } else {
            terminou = confirmaSemRetorno();
        }
    }
    // Not counted once the window has been closed. After a rejection the counter goes from 0 to 1,
    // but desenhaQr sets it back to 0 for the next order.
    if (!terminou)
        ++FqtdeConsulta;
    consultandoOrder = false;
}

void TFPagShipay::btnCancelarClick()
{
    // Without an order there is nothing to cancel and the window closes at once. Answering No
    // keeps it open with the queries still running.
    if (!idOrdem.isEmpty()) {
        if (!pergunta(QStringLiteral("Deseja cancelar a ordem de pagamento?")))
            return;
        // No tick may ask for the order while it is being cancelled.
        tmTimeConsulta->stop();
        TItensProduto cancela;
        if (cancela.CancelOrder(idOrdem) == 200)
            aviso(QStringLiteral("Ordem cancelada com sucesso."));
    }
    done(mrCancel);
}

void TFPagShipay::reject()
{
    // QDialog calls reject() on Esc, so Esc asks the same question as the button. btnCancelarClick
    // ends with done() and not reject(), which would lead back here.
    btnCancelarClick();
}

} // namespace tavil::pos::shipay
