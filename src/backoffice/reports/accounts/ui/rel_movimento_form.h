#pragma once

#include <memory>

#include "backoffice/reports/accounts/accountant_files.h"
#include "backoffice/reports/accounts/accountant_report.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QRadioButton;

namespace tavil::backoffice {

class TFormTaxasCartoesRel;

// "Relatório Movimento (Contabilidade)": for the period, with no option chosen, the accountant's one-page
// summary with the payables per supplier on page 2; with "Clientes em aberto (cliente por cliente)" the open
// receivables per customer at the final date; with "Contas a receber (separado por banco)" the spreadsheets
// of the receipts per receiving account and of the deposits, written into "Exportacao" of the local folder
// with the card rates of "Taxas Cartões"; with "Contas Pagas" the payments of the period, previewed and written
// there as a spreadsheet too (the options skip the period check).
class TFormRelMovimento : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TFormRelMovimento(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    ~TFormRelMovimento() override;

    QRadioButton *rbDetalhado;
    QRadioButton *rbRTF;
    QRadioButton *rbContasPagas;
    QPushButton *btnTaxasCartao;

    TResumoMovimento Resumo;
    std::shared_ptr<platform::report::TableReportData> qryCTA_PAGAR, qryContasClientesRTF, qryPagas;
    QString sFantasia;

    void Validacoes() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
    void rbDetalhadoClick();
    void btnTaxasCartaoClick();
    // The rates of the dialog's last opening: those of its "OK", 0 when it closed without one or was never
    // opened (only recorded fees count then).
    TTaxasCartaoMovimento Taxas() const;

private:
    std::unique_ptr<TFormTaxasCartoesRel> m_taxas;
};

} // namespace tavil::backoffice
