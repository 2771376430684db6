#pragma once

#include "backoffice/reports/accounts/movement_by_account.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;

namespace tavil::backoffice {

// "Relatório de Movimento por Conta": revenues and expenses per account and day, then the till and banks;
// in detail, in detail per account, or by entries and exits.
class TformRelMovimentoPorConta : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelMovimentoPorConta(QWidget *parent = nullptr,
                                       platform::db::Connection *conexao = nullptr);

    QCheckBox *chbxDetalhado, *chbxAgruparConta, *chbxAgruparEntSai, *chbxDataReal;
    TMovimentoConta Dados;

    TLayoutMovimentoConta Layout() const;
    void chbxDetalhadoClick();
    void chbxAgruparEntSaiClick();
    // The rows of the chosen layout and the report laid out for it.
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

} // namespace tavil::backoffice
