#pragma once

#include <vector>

#include "backoffice/registrations/prices/price_readjustment.h"
#include "shared/routines/reports/ui/rel_padrao_fast.h"

// "Relatório de alteração de preços": the changed rows of a readjustment with the price before and
// after it, on the report base.
namespace tavil::backoffice {

class TformRelAlterPrecos : public shared::TformRelPadraoFast
{
    Q_OBJECT
public:
    // The form over the readjustment's working rows (the rows with a new price are printed).
    static std::unique_ptr<TformRelAlterPrecos> CreateWithCDS(QWidget *owner,
                                                              const std::vector<TLinhaReajuste> &linhas,
                                                              int casasDecPreco,
                                                              platform::db::Connection *conexao = nullptr);

    explicit TformRelAlterPrecos(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    void CarregaConsultas() override;

private:
    std::vector<TLinhaReajuste> m_linhas;
    int m_casas = 2;
};

} // namespace tavil::backoffice
