#include "backoffice/browse/ui/browse_form.h"

#include <QAction>
#include <QMenu>

#include "shared/routines/ui/form_registry.h"

// The "&Relatórios" items of the receivables, customer and cash reports of the modules; each needs its
// registered form (disabled with the hint until installed).
namespace tavil::backoffice {

void TFormBrowse::montaRelatoriosFinanceiros()
{
    const auto item = [this](const char *nome, const QString &texto, const char *classe) {
        QAction *a = itemMenu(MenuRelatorios, nome, texto, [this, classe] {
            shared::AbreFormularioRegistrado(QLatin1String(classe), shared::TModoAbertura::Modal, this);
        });
        shared::RequerFormulario(a, QLatin1String(classe));
    };
    // the one-page summaries of the period, over every account (the browse's filter is not applied)
    if (sModulo == QLatin1String("CTASRECEBER"))
        item("ResumodeContasaReceber1", QString::fromUtf8("Resumo de Contas à Receber"),
             "TformRelResumoContasReceberFast");
    if (sModulo == QLatin1String("CTASPAGAR"))
        item("ResumodeContasaPagar1", QString::fromUtf8("Resumo de Contas à Pagar"),
             "TformRelResumoContasPagarFast");
}

} // namespace tavil::backoffice
