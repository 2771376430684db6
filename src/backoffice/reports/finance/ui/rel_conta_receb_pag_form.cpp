/*
 * Reports the write-offs of a period, ordered by date or by account. The base form supplies the
 * date fields, the load step reads them together with the chosen order into `m_dados`, and an
 * empty result ends the run there with a message, before the layout is configured.
 */
#include "backoffice/reports/finance/ui/rel_conta_receb_pag_form.h"

#include <QGroupBox>
#include <QRadioButton>

#include <QDateEdit>

#include "backoffice/reports/commercial/ui/commercial_form_controls.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "platform/dataset/dataset_error.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

TfrmContaRecebPagCont::TfrmContaRecebPagCont(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("frmContaRecebPagCont"));
    setWindowTitle(QStringLiteral("Contas recebidas e pagas por conta"));
    AmpliaCaixaFiltros(*this, 420, 130);
    auto *grupo = new QGroupBox(QStringLiteral("Ordenar por"), GroupBoxPrincipal1);
    grupo->setObjectName(QStringLiteral("rgOrdenar"));
    grupo->setGeometry(10, 66, 400, 50);
    rbData = RadioFiltro(grupo, "rbData", QStringLiteral("Data"), 10, 22);
    rbConta = RadioFiltro(grupo, "rbConta", QStringLiteral("Conta"), 150, 22);
    rbData->setChecked(true);
    MontaRelRecebPagConta(*frxReportPrincipal);
}

void TfrmContaRecebPagCont::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        // `rbConta` alone carries the order: unchecked means by date, the option ticked at the
        // start. The surrounding block destroys `aguarde` before the message below can open.
        m_dados = CarregaRecebPagConta(Conexao(), dtpInicial->date(), dtpFinal->date(), rbConta->isChecked());
    }
    if (m_dados.Vazio()) {
        shared::MostraMensagem(QStringLiteral("Não há dados para exibir."), shared::MessageKind::Information);
        // Thrown after the message so that the load does not return normally with nothing to
        // print.
        throw platform::dataset::Abort();
    }
}

void TfrmContaRecebPagCont::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelRecebPagConta(*frxReportPrincipal, m_dados);
}

} // namespace tavil::backoffice
