#pragma once

#include "shared/routines/reports/ui/rel_padrao_fast.h"

class QDateEdit;

namespace tavil::shared {

// Base of the report forms that cover a period: "Período de" dtpInicial "Até" dtpFinal in the filter box,
// the page-header subtitle MMSubtituloRel with the period and the report variables DataInicial and
// DataFinal. It opens on the current month up to the database server's date; choosing an initial date
// proposes the final one (DataFinalPeriodo); a final date before the initial one is refused.
class TformRelPadraoPeriodoFast : public TformRelPadraoFast
{
    Q_OBJECT
public:
    explicit TformRelPadraoPeriodoFast(QWidget *parent = nullptr,
                                       platform::db::Connection *conexao = nullptr);

    QLabel *LabelDataInicial;
    QDateEdit *dtpInicial;
    QLabel *LabelDataFinal;
    QDateEdit *dtpFinal;

    void FormShow() override;
    void Validacoes() override;
    void ConfiguraRelatorio() override;
    // The user chose a new initial date.
    void dtpInicialChange();

protected:
    // The derived form's own filters stand under the period: those placed where the period is drawn, and
    // every one placed below the first of them, go down by as much, and the filter box grows.
    void AcomodaFiltros() override;

private:
    bool m_filtrosAcomodados = false;
};

} // namespace tavil::shared
