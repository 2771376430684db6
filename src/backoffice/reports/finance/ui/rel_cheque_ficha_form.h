#pragma once

#include "backoffice/reports/finance/cheque_sheet.h"
#include "shared/routines/reports/ui/rel_padrao_fast.h"

namespace tavil::backoffice {

// "Dados do Cheque Pré-Datado": the cheque `iIDCheque` (set by the post-dated cheques list, its current row)
// drawn with its CMC-7 fields, its other data and its movements.
class TformRelChequeFichaFast : public shared::TformRelPadraoFast
{
    Q_OBJECT
    Q_PROPERTY(int iIDCheque MEMBER iIDCheque)
public:
    explicit TformRelChequeFichaFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    int iIDCheque = 0;
    TDadosChequeFicha Dados;

    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

} // namespace tavil::backoffice
