/*
 * Lets the user tick which lists go into the report of the current day, then loads and lays them
 * out. The ticks stay in the list widget and opcoes() turns them into the option set that both
 * CarregaConsultas and ConfiguraRelatorio use. The day is kept in m_hoje, taken from the server
 * when the window is shown and again at each load.
 */
#include "backoffice/reports/finance/ui/rel_gerencial_hoje_form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>

#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "shared/routines/db/server_clock.h"

namespace tavil::backoffice {

TformRelGerencialHojeFast::TformRelGerencialHojeFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelGerencialHojeFast"));
    setWindowTitle(QStringLiteral("Relatório Gerencial de Hoje"));
    AmpliaCaixaFiltros(*this, 300, 238);
    chklbInformacoes = new QListWidget(GroupBoxPrincipal1);
    chklbInformacoes->setObjectName(QStringLiteral("chklbInformacoes"));
    chklbInformacoes->setGeometry(10, 20, 280, 170);
    // Row order matters: opcoes() matches a row to an option by its index alone, so the texts must
    // keep the order of TOpcoesGerencialHoje::itens.
    for (const char *t : TextosItensGerencial()) {
        auto *item = new QListWidgetItem(QString::fromUtf8(t), chklbInformacoes);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    chklbInformacoes->setCurrentRow(0);
    chbxMarcarDesmarcar = CaixaFiltro(GroupBoxPrincipal1, "chbxMarcarDesmarcar",
                                      QStringLiteral("Marcar/Desmarcar Todos"), 10, 200);
    chbxMarcarDesmarcar->setChecked(true);
    // clicked fires on the user's action and not on setChecked, so FormShow can tick the box
    // without running the handler.
    connect(chbxMarcarDesmarcar, &QCheckBox::clicked, this, [this] { chbxMarcarDesmarcarClick(); });
    MontaRelGerencialHoje(*frxReportPrincipal);
}

void TformRelGerencialHojeFast::FormShow()
{
    TformRelPadraoFast::FormShow();
    m_hoje = shared::LeDataHoraServidor(&Conexao(), QLatin1Char('D')).date();
    setWindowTitle(QStringLiteral("Relatório Gerencial de Hoje - ") +
                   m_hoje.toString(QStringLiteral("dd/MM/yyyy")));
    // Each showing starts with everything ticked, dropping the choice made before.
    for (int i = 0; i < chklbInformacoes->count(); ++i)
        chklbInformacoes->item(i)->setCheckState(Qt::Checked);
    chbxMarcarDesmarcar->setChecked(true);
}

void TformRelGerencialHojeFast::chbxMarcarDesmarcarClick()
{
    const Qt::CheckState estado = chbxMarcarDesmarcar->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < chklbInformacoes->count(); ++i)
        chklbInformacoes->item(i)->setCheckState(estado);
}

TOpcoesGerencialHoje TformRelGerencialHojeFast::opcoes() const
{
    TOpcoesGerencialHoje o;
    o.contaCaixa = iContaCaixa;
    // Covers a call before the server's day was read: an invalid m_hoje falls back to the
    // workstation's date.
    o.hoje = m_hoje.isValid() ? m_hoje : QDate::currentDate();
    // Reads kItensGerencial rows without a null check on item(i), so the list must hold at least
    // that many.
    for (int i = 0; i < kItensGerencial; ++i)
        o.itens[i] = chklbInformacoes->item(i)->checkState() == Qt::Checked;
    return o;
}

void TformRelGerencialHojeFast::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    // Must precede opcoes(), which copies m_hoje: a window left open past midnight then loads the
    // new day.
    m_hoje = shared::LeDataHoraServidor(&Conexao(), QLatin1Char('D')).date();
    TAguardeRelatorio aguarde;
    m_dados = CarregaGerencialHoje(Conexao(), opcoes());
}

void TformRelGerencialHojeFast::ConfiguraRelatorio()
{
    TformRelPadraoFast::ConfiguraRelatorio();
    ConfiguraRelGerencialHoje(*frxReportPrincipal, opcoes(), m_dados);
}

} // namespace tavil::backoffice
