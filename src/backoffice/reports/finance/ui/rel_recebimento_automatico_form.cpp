/*
 * The form sets up a period report whose dates can filter by receipt or by issue. The constructor
 * adds the two radio buttons and builds the report layout once. CarregaConsultas then reads the
 * rows into Consulta and ConfiguraRelatorio hands them to that layout, so loading has to come
 * before configuring.
 */
#include "backoffice/reports/finance/ui/rel_recebimento_automatico_form.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QRadioButton>

#include "backoffice/reports/commercial/ui/commercial_form_controls.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "platform/core/message_hook.h"
#include "platform/dataset/dataset_error.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

TfrmRelRecebimentoAutomatico::TfrmRelRecebimentoAutomatico(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("frmRelRecebimentoAutomatico"));
    setWindowTitle(QStringLiteral("Relatório de contas recebidas automaticamente"));
    AmpliaCaixaFiltros(*this, 420, 130);
    auto *grupo = new QGroupBox(QStringLiteral("Filtrar data por"), GroupBoxPrincipal1);
    grupo->setObjectName(QStringLiteral("rgData"));
    grupo->setGeometry(10, 66, 400, 50);
    rbRecebimento = RadioFiltro(grupo, "rbRecebimento", QStringLiteral("Data de Recebimento"), 10, 22, 170);
    rbEmissao = RadioFiltro(grupo, "rbEmissao", QStringLiteral("Data de Emissão"), 200, 22, 170);
    // One button is checked from the start, so CarregaConsultas can tell the two choices apart by
    // looking at rbEmissao alone.
    rbRecebimento->setChecked(true);
    MontaRelRecebimentoAutomatico(*frxReportPrincipal);
}

void TfrmRelRecebimentoAutomatico::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    Consulta =
        CarregaRecebimentoAutomatico(Conexao(), dtpInicial->date(), dtpFinal->date(), rbEmissao->isChecked());
    // An empty result ends the run here: the exception leaves the method after the message is
    // shown, so the caller does not carry on to a report without rows.
    if (Consulta->rowCount() == 0) {
        shared::CaixaMensagem(QStringLiteral("Nenhum registro encontrado."), QStringLiteral("Atenção"),
                              platform::MbOk | platform::MbIconInformation);
        throw platform::dataset::Abort();
    }
}

void TfrmRelRecebimentoAutomatico::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelRecebimentoAutomatico(*frxReportPrincipal, Consulta);
}

} // namespace tavil::backoffice
