/*
 * Ranks salespeople over a period, with three radio buttons choosing which accounts count. No
 * click handlers are needed: contas reads the choice when loading and again when laying out.
 * CarregaConsultas must succeed before ConfiguraRelatorio, which passes on the m_ranking it
 * stored.
 */
#include "backoffice/reports/commercial/ui/rel_ranking_vendedores_form.h"

#include "backoffice/reports/commercial/ui/commercial_form_controls.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QRadioButton>

#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "platform/dataset/dataset_error.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

TformRelRankingVendedores::TformRelRankingVendedores(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelRankingVendedores"));
    setWindowTitle(QStringLiteral("Ranking de Vendedores"));
    AmpliaCaixaFiltros(*this, 420, 224);
    auto *grupo = new QGroupBox(GroupBoxPrincipal1);
    grupo->setObjectName(QStringLiteral("rgContas"));
    grupo->setGeometry(10, 66, 400, 90);
    // The buttons share grupo as parent, which is what makes them exclude each other.
    const auto botao = [grupo](const char *nome, const QString &texto, int y) {
        auto *b = new QRadioButton(texto, grupo);
        b->setObjectName(QLatin1String(nome));
        b->setGeometry(10, y, 380, 20);
        return b;
    };
    rbRecebidos = botao("rbRecebidos", QStringLiteral("Contas Recebidas"), 8);
    rbNaoRecebidas = botao("rbNaoRecebidas", QStringLiteral("Contas Não Recebidas"), 34);
    rbTodas = botao("rbTodas", QStringLiteral("Todas as contas (por data de emissão)"), 60);
    rbTodas->setChecked(true);
    DesceAbaixoDoPeriodo(*this);
    MontaRelRankingVendedores(*frxReportPrincipal);
}

void TformRelRankingVendedores::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    // The period is reset at each showing; on 31 March it runs from 1 March to 31 March.
    dtpInicial->setDate(QDate::currentDate().addDays(-30));
    dtpFinal->setDate(QDate::currentDate());
}

ContasComissao TformRelRankingVendedores::contas() const
{
    // "Todas" is the fallback when neither of the first two is checked.
    return rbRecebidos->isChecked()      ? ContasComissao::Recebidas
           : rbNaoRecebidas->isChecked() ? ContasComissao::NaoRecebidas
                                         : ContasComissao::Todas;
}

void TformRelRankingVendedores::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        // aguarde lives only in this block, so it is gone before the message below appears.
        TAguardeRelatorio aguarde;
        m_ranking = CarregaRankingVendedores(Conexao(), contas(), dtpInicial->date(), dtpFinal->date());
    }
    // m_ranking is null until the first load. An empty result is stored too, but the exception
    // then leaves the method.
    if (m_ranking->rowCount() == 0) {
        shared::MostraMensagem(TextoSemDadosRelatorio(), shared::MessageKind::Information);
        throw platform::dataset::Abort();
    }
}

void TformRelRankingVendedores::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    // The account choice is read afresh, so it must not have changed since the load.
    ConfiguraRelRankingVendedores(*frxReportPrincipal, contas(), m_ranking);
}

} // namespace tavil::backoffice
