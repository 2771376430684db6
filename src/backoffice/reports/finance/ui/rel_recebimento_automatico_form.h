#pragma once

#include <memory>

#include "backoffice/reports/finance/automatic_receipts.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QRadioButton;

namespace tavil::backoffice {

// "Relatório de contas recebidas automaticamente": the write-offs of the automatic receipts in the period,
// filtered by receipt date (`rbRecebimento`, at first) or by issue date (`rbEmissao`). The receivables browse
// opens it on the server's month up to today.
class TfrmRelRecebimentoAutomatico : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TfrmRelRecebimentoAutomatico(QWidget *parent = nullptr,
                                          platform::db::Connection *conexao = nullptr);

    QRadioButton *rbRecebimento, *rbEmissao; // rgData
    std::shared_ptr<platform::report::TableReportData> Consulta;

    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

} // namespace tavil::backoffice
