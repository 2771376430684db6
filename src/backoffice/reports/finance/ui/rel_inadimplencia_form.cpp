/*
 * Offers four delinquency sections, each with its own tick, and builds one report from those
 * chosen. FormShow fills in the default years and dates, Validacoes stops a request that asks for
 * nothing or has reversed years, and CarregaConsultas puts the results in four shared tables.
 * ConfiguraRelatorio then passes those tables on with the ticks, so it depends on a finished load.
 * Opcoes() is the one place where the fields become query options, and it takes the day from
 * m_hoje, which must be set before it is called.
 */
#include "backoffice/reports/finance/ui/rel_inadimplencia_form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "platform/core/message_hook.h"
#include "platform/dataset/dataset_error.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

namespace {

// Places a label and ties it to its field. The width is worked out from campo->x(), so the field
// must already have its geometry: for "De:" at x = 20 with its field at 60, the label gets min(70,
// 60 - 20 - 2) = 38 pixels.
QLabel *rotulo(QWidget *pai, const QString &texto, int x, int y, QWidget *campo)
{
    auto *l = new QLabel(texto, pai);
    // up to its field, never under it
    l->setGeometry(x, y, qMin(70, campo->x() - x - 2), 20);
    l->setBuddy(campo);
    return l;
}

QDateEdit *seletorData(QWidget *pai, const char *nome, int x, int y)
{
    auto *d = new QDateEdit(pai);
    d->setObjectName(QLatin1String(nome));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setGeometry(x, y, 110, 22);
    return d;
}

QSpinBox *campoAno(QWidget *pai, const char *nome, int x, int y)
{
    auto *s = new QSpinBox(pai);
    s->setObjectName(QLatin1String(nome));
    s->setRange(1900, 9999); // four digits, digits only
    s->setGeometry(x, y, 80, 22);
    return s;
}

} // namespace

// Every field is created before its label because rotulo measures the room up to it. The annual
// grid starts ticked here and not in FormShow, so an opener can untick it before showing the
// window and keep that choice.
TformRelInadimplenciaFast::TformRelInadimplenciaFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelInadimplenciaFast"));
    setWindowTitle(QStringLiteral("Relatório de Inadimplência"));
    AmpliaCaixaFiltros(*this, 460, 250);
    QWidget *g = GroupBoxPrincipal1;
    cbAno = CaixaFiltro(g, "cbAno", QStringLiteral("Inadimplência Anual"), 10, 20);
    cbAno->setChecked(true);
    spEditAnoInicial = campoAno(g, "spEditAnoInicial", 90, 46);
    rotulo(g, QStringLiteral("Ano Inicial:"), 20, 47, spEditAnoInicial);
    spEditAnoFinal = campoAno(g, "spEditAnoFinal", 260, 46);
    rotulo(g, QStringLiteral("Ano Final:"), 190, 47, spEditAnoFinal);
    cbSemCartao = CaixaFiltro(g, "cbSemCartao", QStringLiteral("Com cartão de crédito (interno)"), 20, 74);
    cbDias = CaixaFiltro(g, "cbDias", QStringLiteral("Inadimplência por intervalo de dias"), 10, 102);
    cbFaixaEtaria =
        CaixaFiltro(g, "cbFaixaEtaria", QStringLiteral("Inadimplência por faixa etária"), 10, 130);
    dtpInicio = seletorData(g, "dtpInicio", 60, 156);
    rotulo(g, QStringLiteral("De:"), 20, 157, dtpInicio);
    dtpFim = seletorData(g, "dtpFim", 230, 156);
    rotulo(g, QStringLiteral("Até:"), 190, 157, dtpFim);
    cbDataBase = CaixaFiltro(g, "cbDataBase", QStringLiteral("Inadimplência por data base"), 10, 186);
    dtpDataBaseInicio = seletorData(g, "dtpDataBaseInicio", 80, 212);
    rotulo(g, QStringLiteral("Início:"), 20, 213, dtpDataBaseInicio);
    dtpDataBaseFim = seletorData(g, "dtpDataBaseFim", 250, 212);
    rotulo(g, QStringLiteral("Fim:"), 210, 213, dtpDataBaseFim);
    MontaRelInadimplencia(*frxReportPrincipal);
}

TOpcoesInadimplencia TformRelInadimplenciaFast::Opcoes() const
{
    TOpcoesInadimplencia o;
    o.anoInicial = spEditAnoInicial->value();
    o.anoFinal = spEditAnoFinal->value();
    o.semCartao = cbSemCartao->isChecked();
    o.inicio = dtpInicio->date();
    o.fim = dtpFim->date();
    o.dataBaseInicio = dtpDataBaseInicio->date();
    o.dataBaseFim = dtpDataBaseFim->date();
    // Copied as it stands: until FormShow or CarregaConsultas has read the server's day, this is
    // an invalid date.
    o.hoje = m_hoje;
    return o;
}

void TformRelInadimplenciaFast::FormShow()
{
    TformRelPadraoFast::FormShow();
    m_hoje = shared::LeDataHoraServidor(&Conexao(), QLatin1Char('D')).date();
    // Five calendar years with both ends counted: in 2024 the fields show 2020 and 2024. The
    // difference of 4 stays under the limit at which Validacoes asks for confirmation.
    spEditAnoInicial->setValue(m_hoje.year() - 4);
    spEditAnoFinal->setValue(m_hoje.year());
    dtpInicio->setDate(QDate::currentDate().addDays(-180));
    dtpFim->setDate(QDate::currentDate().addDays(-90));
    dtpDataBaseInicio->setDate(QDate(m_hoje.year(), 1, 1));
    dtpDataBaseFim->setDate(m_hoje);
}

// Throws Abort to stop the run, after a message or a refused confirmation; a normal return means
// the choices can be loaded. The year checks apply whichever section is ticked, and the defaults
// from FormShow pass both.
void TformRelInadimplenciaFast::Validacoes()
{
    // nothing asked: no query runs
    if (!cbAno->isChecked() && !cbDias->isChecked() && !cbFaixaEtaria->isChecked() &&
        !cbDataBase->isChecked()) {
        shared::MostraMensagem(QStringLiteral("Atenção! Nenhuma configuração foi indicada, verifique!"),
                               shared::MessageKind::Information);
        throw platform::dataset::Abort();
    }
    TformRelPadraoFast::Validacoes();
    if (spEditAnoFinal->value() < spEditAnoInicial->value()) {
        shared::MostraMensagem(
            QStringLiteral("Período inválido.\rO ano final deve ser maior ou igual ao ano inicial."),
            shared::MessageKind::Information);
        spEditAnoFinal->setFocus();
        throw platform::dataset::Abort();
    }
    // The difference leaves out one of the end years: 2020 to 2024 gives 4 and passes, 2019 to
    // 2024 gives 5 and asks. "No" is the default button, and any answer other than Yes aborts with
    // the focus on the final year.
    if (spEditAnoFinal->value() - spEditAnoInicial->value() >= 5 &&
        shared::CaixaMensagem(QStringLiteral("Deseja gerar o relatório de inadimplência de mais de 5 anos?"),
                              QStringLiteral("Confirmação"),
                              platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) !=
            platform::AnswerYes) {
        spEditAnoFinal->setFocus();
        throw platform::dataset::Abort();
    }
}

void TformRelInadimplenciaFast::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    // Lets the load work when the window was never shown. It has to come before Opcoes(), which
    // copies m_hoje into the options.
    if (!m_hoje.isValid())
        m_hoje = shared::LeDataHoraServidor(&Conexao(), QLatin1Char('D')).date();
    const TOpcoesInadimplencia o = Opcoes();
    {
        // The inner block limits the life of the wait notice, so it is gone before the
        // empty-result handling below.
        TAguardeRelatorio aguarde;
        Anual = CarregaInadimplenciaAnual(Conexao(), o);
        // The first three tables are loaded whatever the ticks say, and the ticks are applied when
        // the report is configured. The reference-date table is loaded on request; otherwise the
        // pointer is reset, which drops the table of an earlier run.
        Dias = CarregaInadimplenciaDias(Conexao(), m_hoje);
        Faixa = CarregaInadimplenciaFaixa(Conexao(), o.inicio, o.fim, m_hoje);
        DataBase = cbDataBase->isChecked() ? CarregaInadimplenciaDataBase(Conexao(), o) : nullptr;
    }
    // the grid asked for without any receivable due in its years
    if (cbAno->isChecked() && Anual->rowCount() == 0)
        AbortaSeVazio(true);
}

void TformRelInadimplenciaFast::ConfiguraRelatorio()
{
    TformRelPadraoFast::ConfiguraRelatorio();
    // The ticks are given in the same order as the tables: year, days, age band, reference date.
    // DataBase is null when its box was unticked at load time.
    ConfiguraRelInadimplencia(
        *frxReportPrincipal,
        {cbAno->isChecked(), cbDias->isChecked(), cbFaixaEtaria->isChecked(), cbDataBase->isChecked()},
        Opcoes(), Anual, Dias, Faixa, DataBase);
}

} // namespace tavil::backoffice
