/*
 * Asks the user for a start and an end date and hands them back as a pair.
 * PerguntaPeriodoRecebimento runs the dialog, the constructor fills in the starting dates, and
 * btnOKClick lets it close as accepted once the dates pass its checks.
 */
#include "backoffice/finance/receivables/ui/form_periodo_recebimento.h"

#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "backoffice/finance/receivables/ui/enter_avanca.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

namespace {

QDateEdit *dataLonga(QWidget *pai, const char *nome, const QDate &data)
{
    auto *d = new QDateEdit(data, pai);
    d->setObjectName(QLatin1String(nome));
    // The locale goes in before the format, because the long date pattern is read back from the
    // widget's own locale.
    d->setCalendarPopup(true);
    d->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    d->setDisplayFormat(d->locale().dateFormat(QLocale::LongFormat));
    d->setMinimumWidth(260);
    return d;
}

} // namespace

TfrmPeriodoRecebimento::TfrmPeriodoRecebimento(const QDate &inicio, const QDate &hoje, QWidget *parent)
    : QDialog(parent), m_hoje(hoje)
{
    setObjectName(QStringLiteral("TfrmPeriodoRecebimento"));
    setWindowTitle(QStringLiteral("Período para Recebimento"));
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(
        new QLabel(QStringLiteral("Selecione abaixo o período de recebimento para realizar a baixa das contas:"), this));
    auto *linha = new QHBoxLayout;
    const QDate ontem = hoje.addDays(-1);
    // With hoje on 10 March, an inicio of 10 March opens as 9 March to 9 March, while 1 March is
    // kept.
    dtpInicio = dataLonga(this, "dtpInicio", inicio > ontem ? ontem : inicio);
    dtpFim = dataLonga(this, "dtpFim", ontem);
    linha->addWidget(dtpInicio);
    linha->addWidget(new QLabel(QStringLiteral("até"), this));
    linha->addWidget(dtpFim);
    raiz->addLayout(linha);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // Otherwise QDialog could press OK when Enter is typed in a date field.
    btnOK->setAutoDefault(false);
    raiz->addWidget(btnOK, 0, Qt::AlignRight);
    connect(btnOK, &QPushButton::clicked, this, &TfrmPeriodoRecebimento::btnOKClick);
    (new TEnterAvanca(this))->vigia({dtpInicio, dtpFim});
    setTabOrder(dtpInicio, dtpFim);
    setTabOrder(dtpFim, btnOK);
    dtpInicio->setFocus();
}

void TfrmPeriodoRecebimento::btnOKClick()
{
    // A refusal shows its message, returns the focus to the field at fault and leaves the dialog
    // open.
    const auto recusa = [](const QString &texto, QDateEdit *campo) {
        shared::MostraMensagem(texto, platform::MessageKind::Information);
        campo->setFocus();
    };
    // Only dates after m_hoje are refused, so today itself is accepted although the dialog
    // proposes yesterday.
    if (dtpInicio->date() > m_hoje)
        return recusa(QStringLiteral("Data início maior que a data atual."), dtpInicio);
    if (dtpFim->date() > m_hoje)
        return recusa(QStringLiteral("Data fim maior que a data atual."), dtpFim);
    if (dtpInicio->date() > dtpFim->date())
        return recusa(QStringLiteral("Data início maior que a data final."), dtpInicio);
    accept();
}

std::optional<std::pair<QDate, QDate>> PerguntaPeriodoRecebimento(QWidget *parent, const QDate &inicio,
                                                                  const QDate &hoje)
{
    // The dialog lives on the stack, so the dates are copied out before it goes; closing it or Esc
    // gives nullopt.
    TfrmPeriodoRecebimento f(inicio, hoje, parent);
    if (f.exec() != QDialog::Accepted)
        return std::nullopt;
    return std::make_pair(f.dtpInicio->date(), f.dtpFim->date());
}

} // namespace tavil::backoffice
