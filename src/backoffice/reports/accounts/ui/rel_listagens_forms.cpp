/*
 * These period forms load a listing between the two dates of the inherited pickers and print it.
 * The constructors build the design once; CarregaConsultas then fills the table pointer that
 * ConfiguraRelatorio passes to the report, so loading has to come first. Two of the forms adjust
 * the inherited controls after the base has shown them. An empty result goes through AbortaSeVazio
 * in two forms, while the third prints it.
 */
#include "backoffice/reports/accounts/ui/rel_listagens_forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>

#include "backoffice/reports/sales/ui/sales_form_controls.h"

namespace tavil::backoffice {

TFormRelAniversariantesFast::TFormRelAniversariantesFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("FormRelAniversariantesFast"));
    setWindowTitle(QStringLiteral("Aniversariantes"));
    AmpliaCaixaFiltros(*this, 420, 150);
    CheckBoxAniverSariantesDia = CaixaFiltro(GroupBoxPrincipal1, "CheckBoxAniverSariantesDia",
                                             QStringLiteral("Aniversariantes do dia"), 10, 120);
    // The clicked signal follows user action, not setChecked, so code that ticks the box must call
    // the handler itself to get the dates and the disabled state.
    connect(CheckBoxAniverSariantesDia, &QCheckBox::clicked, this,
            [this] { CheckBoxAniverSariantesDiaClick(); });
    MontaRelAniversariantes(*frxReportPrincipal);
}

// The index is set after the base's show, so that a choice made there does not win over it.
void TFormRelAniversariantesFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    cbTipoVisualizacao->setCurrentIndex(0);
}

// Unticking enables the pickers again but leaves both dates at today; the earlier period is not
// restored.
void TFormRelAniversariantesFast::CheckBoxAniverSariantesDiaClick()
{
    const bool dia = CheckBoxAniverSariantesDia->isChecked();
    if (dia) {
        const QDate hoje = QDate::currentDate();
        // Slots connected to the initial date do not react to this change. The final date is not
        // blocked and still signals.
        const QSignalBlocker bloqueio(dtpInicial);
        dtpInicial->setDate(hoje);
        dtpFinal->setDate(hoje);
    }
    for (QWidget *w : QList<QWidget *>{dtpInicial, dtpFinal, LabelDataInicial, LabelDataFinal})
        w->setEnabled(!dia);
}

void TFormRelAniversariantesFast::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        SQLCliente = CarregaAniversariantes(Conexao(), dtpInicial->date(), dtpFinal->date());
    }
    // Checked outside the block above, once the wait object is gone.
    AbortaSeVazio(SQLCliente->rowCount() == 0);
}

void TFormRelAniversariantesFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelAniversariantes(*frxReportPrincipal, SQLCliente);
}

TformRelAlteracaoPrecos::TformRelAlteracaoPrecos(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelAlteracaoPrecos"));
    setWindowTitle(QString::fromUtf8("Relatório de alteração de preços"));
    MontaRelAlteracaoPrecos(*frxReportPrincipal);
}

void TformRelAlteracaoPrecos::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        qryDados = CarregaAlteracaoPrecos(Conexao(), dtpInicial->date(), dtpFinal->date());
    }
    AbortaSeVazio(qryDados->rowCount() == 0);
}

void TformRelAlteracaoPrecos::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    // The multi-company setting is looked up at each layout, not kept from the constructor.
    ConfiguraRelAlteracaoPrecos(*frxReportPrincipal, qryDados, UsaMultiEmpresa(Conexao()));
}

TformRelRecebimentosParciaisFast::TformRelRecebimentosParciaisFast(QWidget *parent,
                                                                   platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelRecebimentosParciaisFast"));
    setWindowTitle(QStringLiteral("Recebimentos Parciais"));
    MontaRelRecebimentosParciais(*frxReportPrincipal);
}

// Every show replaces the period, including one typed earlier. On 14 February 2024 it becomes 1 to
// 29 February, since daysInMonth accounts for leap years.
void TformRelRecebimentosParciaisFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    const QDate hoje = QDate::currentDate();
    const QSignalBlocker bloqueio(dtpInicial);
    dtpInicial->setDate(QDate(hoje.year(), hoje.month(), 1));
    dtpFinal->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
}

void TformRelRecebimentosParciaisFast::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    TAguardeRelatorio aguarde;
    // no empty-result message: an empty period prints the header only
    qryDados = CarregaRecebimentosParciais(Conexao(), dtpInicial->date(), dtpFinal->date());
}

void TformRelRecebimentosParciaisFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelRecebimentosParciais(*frxReportPrincipal, qryDados);
}

} // namespace tavil::backoffice
