/*
 * Reports the cash closings of a period for one register or for all of them. Creating the form
 * fills the register list from the database, and showing it sets both dates to the server's
 * current day. The load step turns these controls and a stored parameter into one filter and stops
 * with a message when nothing moved; the two tick boxes come in only when the layout is
 * configured.
 */
#include "backoffice/reports/finance/ui/rel_fechamento_caixa_form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>

#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "platform/core/message_hook.h"
#include "platform/dataset/dataset_error.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

TfrmRelFechamentoCaixaFast::TfrmRelFechamentoCaixaFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("frmRelFechamentoCaixaFast"));
    setWindowTitle(QStringLiteral("Relatório de Fechamento de Caixa"));
    AmpliaCaixaFiltros(*this, 420, 212);
    LabelDataInicial->setText(QStringLiteral("Período de :"));
    auto *rotulo = new QLabel(QStringLiteral("Caixa:"), GroupBoxPrincipal1);
    rotulo->setGeometry(10, 132, 50, 20);
    cbCaixas = new QComboBox(GroupBoxPrincipal1);
    cbCaixas->setObjectName(QStringLiteral("cbCaixas"));
    cbCaixas->setGeometry(60, 130, 120, 24);
    rotulo->setBuddy(cbCaixas);
    cbMotivo = CaixaFiltro(GroupBoxPrincipal1, "cbMotivo", QStringLiteral("Imprimir Motivo da sangria e Suprimento"),
                           10, 160);
    cbMotivo->resize(380, 20);
    cbTotalizar = CaixaFiltro(GroupBoxPrincipal1, "cbTotalizar", QStringLiteral("Totalizar por Formas de Pagamento"),
                              10, 184);
    cbTotalizar->resize(380, 20);
    MontaRelFechamentoCaixa(*frxReportPrincipal);
}

void TfrmRelFechamentoCaixaFast::FormCreate()
{
    TformRelPadraoPeriodoFast::FormCreate();
    // Runs after the base's own creation step. CarregaConsultas reads the current entry of this
    // list, so it has to be filled before the first run.
    CarregaCaixas();
}

void TfrmRelFechamentoCaixaFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    const QDate hoje = shared::LeDataHoraServidor(&Conexao(), QLatin1Char('D')).date();
    // Both ends get the same day, so the form opens on a one-day period taken from the server's
    // clock, not the workstation's.
    dtpInicial->setDate(hoje);
    dtpFinal->setDate(hoje);
}

void TfrmRelFechamentoCaixaFast::CarregaCaixas()
{
    // Emptied first, so calling this again rebuilds the list without repeating registers.
    cbCaixas->clear();
    cbCaixas->addItem(QStringLiteral("TODOS"), 0);
    for (int caixa : CaixasFechamento(Conexao()))
        cbCaixas->addItem(QString::number(caixa), caixa);
    cbCaixas->setCurrentIndex(0);
}

void TfrmRelFechamentoCaixaFast::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    TFiltroFechamentoCaixa f;
    f.inicio = dtpInicial->date();
    f.fim = dtpFinal->date();
    f.caixa = cbCaixas->currentData().toInt();
    // the point of sale's setting, read at each run
    f.pendentes = shared::LeParametro(Conexao(), QStringLiteral("NFCE_PENDENTES_FECHAMENTO")).trimmed() !=
                  QLatin1String("N");
    {
        TAguardeRelatorio aguarde;
        Dados = CarregaFechamentoCaixa(Conexao(), f);
    }
    // Tested outside the block above, so `aguarde` is destroyed before the message opens. The
    // exception then keeps an empty result from returning as a normal load.
    if (Dados.vazio()) {
        shared::MostraMensagem(QString::fromUtf8("Não houve movimentação neste período."),
                               shared::MessageKind::Information);
        throw platform::dataset::Abort();
    }
}

void TfrmRelFechamentoCaixaFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    // Neither tick reaches the query: the same loaded data serves every combination of the two.
    ConfiguraRelFechamentoCaixa(*frxReportPrincipal, Dados, cbMotivo->isChecked(), cbTotalizar->isChecked());
}

} // namespace tavil::backoffice
