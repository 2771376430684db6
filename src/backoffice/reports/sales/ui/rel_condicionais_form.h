#pragma once

#include <memory>

#include "backoffice/reports/sales/conditional_report.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;
class QRadioButton;

namespace tavil::backoffice {

// "Condicionais": the conditional sales of a period, open/pending or cancelled, per sale or item by item.
class TfrmRelCondicionais : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TfrmRelCondicionais(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QCheckBox *chkDetalhado;
    QRadioButton *rbAbertas;
    QRadioButton *rbCanceladas;

    TOpcoesCondicionais Opcoes() const;
    const std::shared_ptr<platform::report::TableReportData> &Linhas() const { return m_linhas; }

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    std::shared_ptr<platform::report::TableReportData> m_linhas;
};

} // namespace tavil::backoffice
