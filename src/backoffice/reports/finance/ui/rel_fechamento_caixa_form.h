#pragma once

#include "backoffice/reports/finance/register_closing.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;
class QComboBox;

namespace tavil::backoffice {

// "Relatório de Fechamento de Caixa": the closed register movements of the period (both dates today at
// first) of one register or of all ("TODOS"), with the reasons of supplies and bleeds (`cbMotivo`) and the
// totals per payment form (`cbTotalizar`) when ticked. Opened from the cash module's "Fechamento de Caixa".
class TfrmRelFechamentoCaixaFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TfrmRelFechamentoCaixaFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QComboBox *cbCaixas;
    QCheckBox *cbMotivo, *cbTotalizar;
    TDadosFechamentoCaixa Dados;

    void FormCreate() override;
    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
    // "TODOS" first, then each register number
    void CarregaCaixas();
};

} // namespace tavil::backoffice
