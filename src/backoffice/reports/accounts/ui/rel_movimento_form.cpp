#include "backoffice/reports/accounts/ui/rel_movimento_form.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "shared/routines/reports/report_base.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

namespace {

QRadioButton *opcao(QWidget *pai, const char *nome, const QString &texto, const QString &dica, int y)
{
    auto *r = new QRadioButton(texto, pai);
    r->setObjectName(QLatin1String(nome));
    r->setToolTip(dica);
    r->setGeometry(10, y, 380, 22);
    return r;
}

} // namespace

TFormRelMovimento::TFormRelMovimento(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("FormRelMovimento"));
    setWindowTitle(QStringLiteral("Relatório Movimento (Contabilidade)"));
    AmpliaCaixaFiltros(*this, 400, 232);
    rbDetalhado = opcao(GroupBoxPrincipal1, "rbDetalhado", QStringLiteral("Contas a receber (separado por banco)"),
                        QStringLiteral("Formato Excel"), 122);
    rbRTF = opcao(GroupBoxPrincipal1, "rbRTF", QStringLiteral("Clientes em aberto (cliente por cliente)"),
                  QStringLiteral("Formato PDF"), 146);
    rbContasPagas = opcao(GroupBoxPrincipal1, "rbContasPagas", QStringLiteral("Contas Pagas"), QString(), 170);
    btnTaxasCartao = new QPushButton(QStringLiteral("Taxas Cartões"), GroupBoxPrincipal1);
    btnTaxasCartao->setObjectName(QStringLiteral("btnTaxasCartao"));
    btnTaxasCartao->setGeometry(10, 196, 120, 26);
    btnTaxasCartao->setVisible(false);
    // the receipts per bank with the card rates and the paid payables are not built yet
    for (QWidget *w : {static_cast<QWidget *>(rbDetalhado), static_cast<QWidget *>(rbContasPagas),
                       static_cast<QWidget *>(btnTaxasCartao)}) {
        w->setEnabled(false);
        w->setToolTip(shared::kTextoNaoDisponivel);
    }
    for (QRadioButton *r : {rbDetalhado, rbRTF, rbContasPagas})
        connect(r, &QRadioButton::clicked, this, [this] { rbDetalhadoClick(); });
}

void TFormRelMovimento::rbDetalhadoClick()
{
    btnTaxasCartao->setVisible(rbDetalhado->isChecked());
}

void TFormRelMovimento::Validacoes()
{
    // the options run without the period check
    if (rbRTF->isChecked())
        return TformRelPadraoFast::Validacoes();
    TformRelPadraoPeriodoFast::Validacoes();
}

void TFormRelMovimento::CarregaConsultas()
{
    // a fresh design each time: the summary or the open receivables
    frxReportPrincipal = std::make_unique<platform::report::Report>();
    shared::CriaRelatorioPadrao(*frxReportPrincipal);
    shared::AdicionaPeriodoRelatorio(*frxReportPrincipal);
    TformRelPadraoPeriodoFast::CarregaConsultas();
    TAguardeRelatorio aguarde;
    if (rbRTF->isChecked()) {
        MontaRelClientesEmAberto(*frxReportPrincipal);
        qryContasClientesRTF = CarregaClientesEmAberto(Conexao(), dtpFinal->date());
        return;
    }
    MontaRelResumoMovimento(*frxReportPrincipal);
    Resumo = CalculaResumoMovimento(Conexao(), dtpInicial->date(), dtpFinal->date());
    qryCTA_PAGAR = CarregaPagarPorFornecedor(Conexao(), dtpInicial->date(), dtpFinal->date());
}

void TFormRelMovimento::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    if (rbRTF->isChecked())
        ConfiguraRelClientesEmAberto(*frxReportPrincipal, qryContasClientesRTF, dtpInicial->date(),
                                     dtpFinal->date());
    else
        ConfiguraRelResumoMovimento(*frxReportPrincipal, Resumo, qryCTA_PAGAR, dtpInicial->date(),
                                    dtpFinal->date());
}

} // namespace tavil::backoffice
