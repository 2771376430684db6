#pragma once

#include "backoffice/reports/finance/account_movements.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QRadioButton;

namespace tavil::backoffice {

// "Contas recebidas e pagas por conta": the write-offs of the period ordered by date or by account
// ("Ordenar por"), the sums per account and the balance.
class TfrmContaRecebPagCont : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TfrmContaRecebPagCont(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QRadioButton *rbData, *rbConta; // rgOrdenar
    const TDadosRecebPagConta &Dados() const { return m_dados; }

    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    TDadosRecebPagConta m_dados;
};

} // namespace tavil::backoffice
