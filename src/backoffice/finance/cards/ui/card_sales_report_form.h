#pragma once

#include <vector>

#include "backoffice/finance/cards/card_sales_report.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;

namespace tavil::backoffice {

// "Relatório de Vendas no Cartão": for a period, the sales paid by credit or debit card per kind,
// administrator and day with the fee percent, the fee and the net; the managerial pre-sale documents count
// only when "Considerar Pré Venda Gerencial" (shown only when such documents exist) is ticked.
class TformRelVendasCartao : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelVendasCartao(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QCheckBox *chbxDocGR;
    // The rows of the last CarregaConsultas (published as frxDBDados).
    std::vector<TLinhaVendaCartao> qryDados;

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

} // namespace tavil::backoffice
