/*
 * Adds a period to the base report form: two date fields in the filter box, and their dates in the
 * report. On showing, the fields are filled from the server's date and the derived form's filters
 * are pushed below them once. A later change of the initial date proposes the final one. On
 * "Visualizar" the period is checked before any query runs, and the same two dates are then handed
 * to the report.
 */
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>

#include "platform/dataset/dataset_error.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"

namespace tavil::shared {

namespace {

QDateEdit *seletorData(QWidget *pai, const char *nome, int topo)
{
    // The locale is fixed, so dates read in Brazilian Portuguese whatever the system's language.
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    auto *seletor = new QDateEdit(pai);
    seletor->setObjectName(QLatin1String(nome));
    seletor->setLocale(brasil);
    seletor->setDisplayFormat(brasil.dateFormat(QLocale::LongFormat)); // the long date
    seletor->setCalendarPopup(true);
    seletor->setGeometry(10, topo, 258, 24);
    return seletor;
}

} // namespace

TformRelPadraoPeriodoFast::TformRelPadraoPeriodoFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelPadraoPeriodoFast"));
    setWindowTitle(QStringLiteral("Relatório Padrão Período Fast"));

    LabelDataInicial = new QLabel(QStringLiteral("Período de"), GroupBoxPrincipal1);
    LabelDataInicial->setObjectName(QStringLiteral("LabelDataInicial"));
    LabelDataInicial->setGeometry(10, 20, 200, 16);
    dtpInicial = seletorData(GroupBoxPrincipal1, "dtpInicial", 38);
    LabelDataFinal = new QLabel(QStringLiteral("Até"), GroupBoxPrincipal1);
    LabelDataFinal->setObjectName(QStringLiteral("LabelDataFinal"));
    LabelDataFinal->setGeometry(10, 70, 200, 16);
    dtpFinal = seletorData(GroupBoxPrincipal1, "dtpFinal", 88);

    // The page header this extends was created by the base constructor, which has already run.
    AdicionaPeriodoRelatorio(*frxReportPrincipal);

    connect(dtpInicial, &QDateEdit::dateChanged, this, [this] { dtpInicialChange(); });
}

void TformRelPadraoPeriodoFast::FormShow()
{
    TformRelPadraoFast::FormShow();
    const QDate hoje = LeDataHoraServidor(&Conexao(), QLatin1Char('D')).date();
    // Set by the form, not chosen by the user: no proposal of the final date.
    const QSignalBlocker bloqueio(dtpInicial);
    // With a server date of 17 March the period becomes 1 to 17 March; left to the signal, the
    // proposal would be 31 March.
    dtpInicial->setDate(QDate(hoje.year(), hoje.month(), 1));
    dtpFinal->setDate(hoje);
}

void TformRelPadraoPeriodoFast::AcomodaFiltros()
{
    // The form may be shown again, and a second pass would push filters that are already in place
    // further down.
    if (m_filtrosAcomodados)
        return;
    m_filtrosAcomodados = true;
    const QList<QWidget *> periodo{LabelDataInicial, dtpInicial, LabelDataFinal, dtpFinal};
    QRect area;
    for (QWidget *w : periodo)
        area |= w->geometry();
    QList<QWidget *> proprios;
    int topo = -1;
    // Hidden filters are moved too, so they are in the right place if the form shows them later.
    for (QObject *o : GroupBoxPrincipal1->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow() && !periodo.contains(w)) {
            proprios << w;
            if (w->geometry().intersects(area) && (topo < 0 || w->y() < topo))
                topo = w->y();
        }
    if (topo < 0)
        return;
    // The period's fields span y 20 to 111. If the first overlapping filter is at y 20, dy is 111
    // + 1 + 6 - 20 = 98: it lands at 118, those below keep their spacing, and a box of 238 grows
    // to 336.
    const int dy = area.bottom() + 1 + 6 - topo;
    for (QWidget *w : proprios)
        if (w->y() >= topo)
            w->move(w->x(), w->y() + dy);
    CresceCaixaFiltros(GroupBoxPrincipal1->width(), GroupBoxPrincipal1->height() + dy);
}

void TformRelPadraoPeriodoFast::dtpInicialChange()
{
    // Only a date the user chose proposes the final one: the dates the form sets as it opens stand.
    if (EmFormShow())
        return;
    // An initial date of 1 April proposes 30 April, and 15 April proposes 15 May; any final date
    // chosen before is replaced.
    dtpFinal->setDate(DataFinalPeriodo(dtpInicial->date()));
}

void TformRelPadraoPeriodoFast::Validacoes()
{
    TformRelPadraoFast::Validacoes();
    if (PeriodoValido(platform::TDateTime::fromDateTime(dtpInicial->dateTime()),
                      platform::TDateTime::fromDateTime(dtpFinal->dateTime())))
        return;
    MostraMensagem(MensagemPeriodoInvalido(), MessageKind::Information);
    // Leaves the user on the field to correct; the Abort then ends the click without a second
    // message.
    dtpFinal->setFocus();
    throw platform::dataset::Abort();
}

void TformRelPadraoPeriodoFast::ConfiguraRelatorio()
{
    // The base goes first, as it lays out the header that the period's subtitle is placed in.
    TformRelPadraoFast::ConfiguraRelatorio();
    ConfiguraPeriodoRelatorio(*frxReportPrincipal, dtpInicial->date(), dtpFinal->date());
}

} // namespace tavil::shared
