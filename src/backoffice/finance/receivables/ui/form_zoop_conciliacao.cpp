/*
 * Asks for a date and reads that day's transfers from two sources, one after the other, into the
 * same result, leitura. btnConciliarClick reads the first source and calls btnPraveloClick, which
 * reads the second and closes the dialog as accepted. Both reads go through leComAguarde.
 */
#include "backoffice/finance/receivables/ui/form_zoop_conciliacao.h"

#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "backoffice/finance/receivables/ui/enter_avanca.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::backoffice {

namespace {

const QString kAguarde = QStringLiteral("Aguarde, buscando dados de conciliação...");

// One source read under the wait message; its error shown after the wait closed.
template <typename Leitura> void leComAguarde(Leitura leitura)
{
    // The wait message must be closed before an error is shown, or it would still be up while the
    // user has to answer the error box. An empty text from the reader means success.
    shared::uFuncoesKv::MostraAguarde(0, kAguarde, false, false);
    const QString erro = leitura();
    shared::FechaAguarde();
    if (!erro.isEmpty())
        shared::MostraMensagem(erro, platform::MessageKind::Error);
}

} // namespace

TfrmZoopConciliacao::TfrmZoopConciliacao(shared::ConfiguracaoZoop configuracao, retorno::TOpcoesLeituraZoop opcoes,
                                         const QDate &hoje, QWidget *parent)
    : QDialog(parent), m_configuracao(std::move(configuracao)), m_opcoes(std::move(opcoes))
{
    setObjectName(QStringLiteral("TfrmZoopConciliacao"));
    setWindowTitle(QStringLiteral("Maquininha Pravelo"));
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(QStringLiteral("Informe a data para conciliação:"), this));
    // Proposes the day before the given date, so 10/05 opens with 09/05.
    dtpInicial = new QDateEdit(hoje.addDays(-1), this);
    dtpInicial->setObjectName(QStringLiteral("dtpInicial"));
    dtpInicial->setCalendarPopup(true);
    dtpInicial->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    (new TEnterAvanca(this))->vigia({dtpInicial});
    raiz->addWidget(dtpInicial);
    auto *botoes = new QHBoxLayout;
    btnConciliar = new QPushButton(QStringLiteral("Conciliar"), this);
    btnConciliar->setObjectName(QStringLiteral("btnConciliar"));
    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    for (QPushButton *b : {btnConciliar, btnSair}) {
        // In a dialog, Qt makes push buttons auto-default, so Enter in the date field could press
        // one. Turning that off leaves Enter to TEnterAvanca.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);
    connect(btnConciliar, &QPushButton::clicked, this, &TfrmZoopConciliacao::btnConciliarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(dtpInicial, btnConciliar);
    setTabOrder(btnConciliar, btnSair);
    dtpInicial->setFocus();
}

// An error in the first read is shown but does not stop the second.
void TfrmZoopConciliacao::btnConciliarClick()
{
    shared::TZoopApi api(m_configuracao);
    leComAguarde([&] { return retorno::LeTransferenciasDiretas(api, dtpInicial->date(), leitura, m_opcoes); });
    btnPraveloClick();
}

void TfrmZoopConciliacao::btnPraveloClick()
{
    shared::TZoopApi api(m_configuracao);
    leComAguarde([&] { return retorno::LeTransferenciasPravelo(api, dtpInicial->date(), leitura, m_opcoes); });
    // Closes the dialog as accepted, also after a read that reported an error; the exit button
    // rejects it instead.
    accept();
}

} // namespace tavil::backoffice
