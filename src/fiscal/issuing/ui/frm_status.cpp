/*
 * Shows the status of a blocking NF-e call in one borderless window. InstalaStatusNFe registers a
 * callback, and a text it receives is posted to the user-interface thread, which creates the
 * window on first need and shows the text, or hides the window when the text is empty. Becoming
 * visible triggers showEvent, which reads the environment, colours the labels and centres the
 * window.
 */
#include "fiscal/issuing/ui/frm_status.h"

#include <QThread>

#include "platform/ui/gui_thread.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "fiscal/issuing/configura_componente_nfe.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"

namespace tavil::fiscal {

namespace {

// The Window colour is painted only on a label with autoFillBackground on, which the constructor
// sets for both labels.
void fundo(QLabel *label, const QColor &cor)
{
    QPalette p = label->palette();
    p.setColor(QPalette::Window, cor);
    p.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(p);
}

} // namespace

TfrmStatus::TfrmStatus(QWidget *parent) : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(QStringLiteral("frmStatus"));
    resize(420, 120);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    QFont negrito = font();
    negrito.setBold(true);
    lblTitulo = new QLabel(QStringLiteral("Aguarde o seguinte procedimento sendo realizado"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setFont(negrito);
    lblTitulo->setAutoFillBackground(true);
    lblTitulo->setAlignment(Qt::AlignCenter);
    fundo(lblTitulo, QColor(0, 128, 128));
    lblStatus = new QLabel(QStringLiteral("Status do Serviço"), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    // lblTitulo already holds its own copy of the font, so enlarging negrito here changes
    // lblStatus alone.
    negrito.setPointSize(negrito.pointSize() + 2);
    lblStatus->setFont(negrito);
    lblStatus->setAutoFillBackground(true);
    lblStatus->setAlignment(Qt::AlignCenter);
    lblStatus->setWordWrap(true);
    layout->addWidget(lblTitulo);
    layout->addWidget(lblStatus, 1);
}

void TfrmStatus::AplicaAmbiente(bool producao)
{
    if (producao) {
        fundo(lblTitulo, QColor(0, 128, 0));
        fundo(lblStatus, QColor(0, 159, 0));
    } else {
        fundo(lblTitulo, QColor(128, 0, 0));
        fundo(lblStatus, QColor(210, 0, 0));
    }
}

void TfrmStatus::showEvent(QShowEvent *event)
{
    // The parameter is read again when a hidden window is shown, not when a visible one merely
    // gets new text.
    bool producao = false;
    try {
        producao = shared::LeParametro(shared::ConexaoOuPrincipal(nullptr), QStringLiteral("NFE-AMBIENTE")) ==
                   QLatin1String("1");
    } catch (const std::exception &) {
        // Without a database the window keeps the homologation colours.
    }
    AplicaAmbiente(producao);
    // For an available area of 1920x1080 at (0,0) and a 420x120 window: (959,539) - (209,59) moves
    // it to (750,480).
    if (QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    QWidget::showEvent(event);
}

void InstalaStatusNFe()
{
    // A worker's issue (Fiscor's range and monitor) has its status shown by the user-interface thread.
    DefineExibicaoStatusNFe([](const QString &texto) {
        // Decided in the calling thread, before posting: inside the posted lambda the current
        // thread would no longer tell who asked.
        const bool principal = !QCoreApplication::instance() ||
                               QThread::currentThread() == QCoreApplication::instance()->thread();
        // Captured by value, because the lambda may run after the caller's text is gone.
        platform::postToGuiThread([texto, principal] {
            static TfrmStatus *janela = nullptr;
            if (texto.isEmpty()) {
                if (janela)
                    janela->hide();
            } else {
                if (!janela)
                    janela = new TfrmStatus(); // lives until the program ends
                janela->lblStatus->setText(texto);
                janela->show();
                janela->raise();
            }
            // A call blocking the user-interface thread would leave the window unpainted; this
            // also dispatches other pending events.
            if (principal)
                QApplication::processEvents();
        });
    });
}

} // namespace tavil::fiscal
