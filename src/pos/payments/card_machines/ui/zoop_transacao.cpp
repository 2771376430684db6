/*
 * Runs one card payment inside a modal window and returns its result. IniciaZoop opens the window
 * over the overlay; the first show queues cobrar(), which hands the amount to the payment object.
 * That object asks its questions through the callbacks set in the constructor and reports progress
 * and the end by signals. The end arrives in terminado(), which copies the result into the public
 * fields and closes the window. The fields are therefore to be read after exec() returns.
 */
#include "pos/payments/card_machines/ui/zoop_transacao.h"

#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QVBoxLayout>

#include "pos/payments/card_machines/ui/zoop_tipo_transacao.h"
#include "shared/payments/tef/ui/form_efeito.h"

namespace tavil::pos::zoop {

TfrmZoopTransacao::TfrmZoopTransacao(double valor, TConfigZoop config, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_valor(valor), m_pagamento(std::move(config))
{
    setObjectName(QStringLiteral("TfrmZoopTransacao"));
    setWindowTitle(QStringLiteral("Maquininha Pravelo"));
    setFixedSize(523, 141);
    // "3bb0ff" read as red, green and blue bytes
    const QString cor = QStringLiteral("3bb0ff");
    // The pairs give 59, 176 and 255. The selector uses the object name set above, which keeps the
    // background off the child widgets; the two names must match.
    setStyleSheet(
        QStringLiteral("#TfrmZoopTransacao { background: rgb(%1, %2, %3); } QLabel { color: white; }")
            .arg(cor.mid(0, 2).toInt(nullptr, 16))
            .arg(cor.mid(2, 2).toInt(nullptr, 16))
            .arg(cor.mid(4, 2).toInt(nullptr, 16)));
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Maquininha Pravelo"));
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    titulo->setAlignment(Qt::AlignCenter);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 6);
    titulo->setFont(f);
    layout->addWidget(titulo);
    m_mensagem = new QLabel(QStringLiteral("Aguarde, processando pagamento..."));
    m_mensagem->setObjectName(QStringLiteral("lblMensagem"));
    m_mensagem->setAlignment(Qt::AlignCenter);
    m_mensagem->setWordWrap(true);
    // The font is the title's, still bold: 6 points up and 4 down leave the message 2 above the
    // base size, as 9, 15, 11.
    f.setPointSize(f.pointSize() - 4);
    m_mensagem->setFont(f);
    layout->addWidget(m_mensagem);

    // The type dialog has no way to cancel, so both values are read without checking exec(). The
    // pair is credit or not, then the instalment text.
    m_pagamento.EscolheTipo = [this](double v) {
        TfrmZoopTipoTransacao d(v, this);
        d.exec();
        return std::pair<bool, QString>{d.Credito(), d.Parcela()};
    };
    m_pagamento.PedeTexto = [this](const QString &titulo, const QString &texto) {
        bool ok = false;
        const QString v = QInputDialog::getText(this, titulo, texto, QLineEdit::Normal, QString(), &ok);
        // Cancelling and confirming an empty box both give an empty string, so the payment object
        // cannot tell them apart.
        return ok ? v : QString();
    };
    m_pagamento.Aviso = [this](const QString &texto) {
        QMessageBox::information(this, windowTitle(), texto);
    };
    connect(&m_pagamento, &TPagamentoZoop::Mensagem, m_mensagem, &QLabel::setText);
    connect(&m_pagamento, &TPagamentoZoop::Terminado, this, &TfrmZoopTransacao::terminado);
}

void TfrmZoopTransacao::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A window can get more than one show event, for instance when it is hidden and shown again;
    // the flag keeps the charge from starting twice.
    if (m_iniciado)
        return;
    m_iniciado = true;
    // Queued so that the charge starts from the event loop, after this show event has been
    // handled, and not inside it.
    QMetaObject::invokeMethod(this, &TfrmZoopTransacao::cobrar, Qt::QueuedConnection);
}

void TfrmZoopTransacao::keyPressEvent(QKeyEvent *e)
{
    // Passed on to QDialog, Esc would call reject() and close the window in mid-payment.
    if (e->key() == Qt::Key_F4 || e->key() == Qt::Key_Escape) {
        e->accept(); // the window closes only when the payment ends
        return;
    }
    QDialog::keyPressEvent(e);
}

// A failure is shown first and then ended as not approved. This method does not close the window
// itself; that is left to terminado().
void TfrmZoopTransacao::cobrar()
{
    try {
        m_pagamento.Cobrar(m_valor);
    } catch (const qr::EPagamentoQr &e) {
        QMessageBox::critical(this, windowTitle(), TextoFalhaZoop(e.mensagem()));
        m_pagamento.EncerraNaoAprovado();
    }
}

void TfrmZoopTransacao::terminado()
{
    // accept() below follows for refused payments too, so the return of exec() says nothing about
    // the outcome; bStatusTransacao does.
    const TResultadoZoop &r = m_pagamento.Resultado();
    bStatusTransacao = r.aprovado;
    sBandeira = r.bandeira.toUpper();
    sAdministradora = r.administradora.toUpper();
    sNumTransacao = r.transacao;
    sTipoOperacao = r.tipoOperacao;
    iNumParcelas = r.parcelas;
    // The overlay goes before the window closes. IniciaZoop hides it again after exec(), which
    // also covers an exec() that ends by another path.
    shared::tef::TFormEfeito::EsconderEfeito();
    accept();
}

TResultadoZoop IniciaZoop(double valor, TConfigZoop config, QWidget *parent)
{
    TfrmZoopTransacao janela(valor, std::move(config), parent);
    // The fixed size set in the constructor makes this work before the window is shown. On an
    // available area of 1920 x 1040 at the origin the centre is (959, 519), the window's own is
    // (261, 70), and it moves to (698, 449).
    if (const QScreen *tela = janela.screen())
        janela.move(tela->availableGeometry().center() - janela.rect().center());
    shared::tef::TFormEfeito::MostrarEfeito();
    janela.exec();
    shared::tef::TFormEfeito::EsconderEfeito();
    // If terminado() never ran, the fields still hold their initial values and the result reads as
    // not approved with 0 instalments.
    TResultadoZoop r;
    r.aprovado = janela.bStatusTransacao;
    r.bandeira = janela.sBandeira;
    r.administradora = janela.sAdministradora;
    r.transacao = janela.sNumTransacao;
    r.tipoOperacao = janela.sTipoOperacao;
    r.parcelas = janela.iNumParcelas;
    return r;
}

} // namespace tavil::pos::zoop
