/*
 * Runs a report on a worker thread behind a modal box that offers to cancel it. The box closes
 * only when the worker says it has ended; Cancel, Esc and the close button merely ask the
 * execution to stop.
 */
#include "backoffice/reports/user_sql/ui/report_wait_dialog.h"

#include <exception>
#include <thread>

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavil::backoffice {

TFormAguardeRelatorio::TFormAguardeRelatorio(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAguardeRelatorio"));
    setWindowTitle(QStringLiteral("Gerador de Relatório"));
    setModal(true);
    auto *l = new QVBoxLayout(this);
    lblMensagem = new QLabel(QStringLiteral("Executando o relatório, aguarde..."), this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    l->addWidget(lblMensagem);
    l->addWidget(btnCancelar, 0, Qt::AlignHCenter);
    connect(btnCancelar, &QPushButton::clicked, this, [this] { cancela(); });
    resize(340, 110);
}

// Does nothing before an execution is attached or once it has ended. Otherwise it only passes the
// request on; the box stays until the worker returns.
void TFormAguardeRelatorio::cancela()
{
    if (!m_execucao || m_terminou)
        return;
    lblMensagem->setText(QStringLiteral("Cancelando, aguarde..."));
    btnCancelar->setEnabled(false);
    m_execucao->Cancela();
}

void TFormAguardeRelatorio::reject()
{
    if (m_terminou)
        QDialog::reject();
    else
        cancela();
}

void TFormAguardeRelatorio::closeEvent(QCloseEvent *event)
{
    if (m_terminou) {
        QDialog::closeEvent(event);
        return;
    }
    // Closing now would end exec while the worker is still running, so the event is refused and
    // turned into a cancel request.
    event->ignore();
    cancela();
}

int TFormAguardeRelatorio::Executa(QWidget *dono, const platform::db::ConnectionParams &parametros,
                                   const QString &sql, const shared::ParametrosFiltro &datas)
{
    TExecucaoRelatorio execucao(parametros);
    TFormAguardeRelatorio caixa(dono);
    caixa.m_execucao = &execucao;
    int linhas = 0;
    std::exception_ptr erro;
    std::thread trabalho([&] {
        try {
            linhas = execucao.Executa(sql, datas);
        } catch (...) {
            // An exception must not leave the thread function, which would end the program, so it
            // is kept for the caller's thread.
            erro = std::current_exception();
        }
        // Queued, so the box is touched only in its own thread. If the worker ends before exec
        // starts, the call waits for the event loop and still closes the box.
        QMetaObject::invokeMethod(
            &caixa,
            [&caixa] {
                caixa.m_terminou = true;
                caixa.accept();
            },
            Qt::QueuedConnection);
    });
    caixa.exec();
    // The worker uses these locals by reference, so it must end before they are read or destroyed.
    trabalho.join();
    if (erro)
        std::rethrow_exception(erro);
    return linhas;
}

} // namespace tavil::backoffice
