#pragma once

#include <memory>

#include "backoffice/reports/accounts/accountant_report.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QRadioButton;

namespace tavil::backoffice {

// "Relatório Movimento (Contabilidade)": for the period, with no option chosen, the accountant's one-page
// summary with the payables per supplier on page 2; with "Clientes em aberto (cliente por cliente)" the open
// receivables per customer at the final date (no period check then). The receipts per bank and the paid
// payables are not built in this version: their options are disabled.
class TFormRelMovimento : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TFormRelMovimento(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QRadioButton *rbDetalhado;
    QRadioButton *rbRTF;
    QRadioButton *rbContasPagas;
    QPushButton *btnTaxasCartao;

    TResumoMovimento Resumo;
    std::shared_ptr<platform::report::TableReportData> qryCTA_PAGAR, qryContasClientesRTF;

    void Validacoes() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
    void rbDetalhadoClick();
};

} // namespace tavil::backoffice
