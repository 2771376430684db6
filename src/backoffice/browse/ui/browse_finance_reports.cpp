#include "backoffice/browse/ui/browse_form.h"

#include <memory>

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QVariantMap>

#include "shared/routines/ui/form_registry.h"

// The "&Relatórios" items of the receivables, customer and cash reports of the modules; each needs its
// registered form (disabled with the hint until installed).
namespace tavil::backoffice {

void TFormBrowse::montaRelatoriosFinanceiros()
{
    // an item that opens the registered form modally with `propriedades` set
    const auto item = [this](const char *nome, const QString &texto, const char *classe,
                             QVariantMap propriedades = {}) {
        QAction *a = itemMenu(MenuRelatorios, nome, texto, [this, classe, propriedades] {
            std::unique_ptr<QWidget> form(shared::CriaFormulario(QLatin1String(classe), this));
            for (auto p = propriedades.cbegin(); p != propriedades.cend(); ++p)
                form->setProperty(p.key().toLatin1().constData(), p.value());
            if (auto *dialogo = qobject_cast<QDialog *>(form.get()))
                dialogo->exec();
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
    // the day's management report on the till account (F10 of the main window opens it too)
    if (sModulo == QLatin1String("MOVDIARIO") || sModulo == QLatin1String("CAIXA"))
        item("mniRelGerencialHoje", QStringLiteral("Gerencial de Hoje..."), "TformRelGerencialHojeFast",
             {{QStringLiteral("iContaCaixa"), m_ctx.iContaIntegracaoCAIXA}});
}

} // namespace tavil::backoffice
