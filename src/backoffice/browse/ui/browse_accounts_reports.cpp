#include "backoffice/browse/ui/browse_form.h"

#include <memory>

#include <QAction>
#include <QDialog>
#include <QMenu>

#include "shared/routines/ui/form_registry.h"

// The "&Relatórios" items of the chart-of-accounts reports and the small listings of the modules; each
// needs its registered form (disabled with the hint until installed).
namespace tavil::backoffice {

void TFormBrowse::montaRelatoriosContabeis()
{
    // an item that opens the registered form modally, owned by the window
    const auto item = [this](const char *nome, const QString &texto, const char *classe) {
        QAction *a = itemMenu(MenuRelatorios, nome, texto, [this, classe] {
            std::unique_ptr<QWidget> form(shared::CriaFormulario(QLatin1String(classe), this));
            if (auto *dialogo = qobject_cast<QDialog *>(form.get()))
                dialogo->exec();
        });
        shared::RequerFormulario(a, QLatin1String(classe));
        return a;
    };
    if (sModulo == QLatin1String("MOVDIARIO"))
        item("mniRelBalanceteFast", QString::fromUtf8("Balancete - Por Período"), "TformRelBalanceteFast");
    if (sModulo == QLatin1String("NFVENDA")) {
        item("mniRelNotasCanceladasFast", QStringLiteral("Notas Fiscais Canceladas"),
             "TformRelNotasCanceladasFast");
        item("mniRelCorrelacaoNSUFast", QString::fromUtf8("Correlação"), "TformRelCorrelacaoNSUFast");
    }
}

} // namespace tavil::backoffice
