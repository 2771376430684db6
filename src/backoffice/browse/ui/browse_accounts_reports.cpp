#include "backoffice/browse/ui/browse_form.h"

#include <functional>
#include <memory>

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QVariantMap>

#include "shared/routines/ui/form_registry.h"

// The "&Relatórios" items of the chart-of-accounts reports and the small listings of the modules; each
// needs its registered form (disabled with the hint until installed).
namespace tavil::backoffice {

void TFormBrowse::montaRelatoriosContabeis()
{
    // an item that opens the registered form modally, owned by the window, with the properties
    // `propriedades` gives at the click
    const auto item = [this](const char *nome, const QString &texto, const char *classe,
                             std::function<QVariantMap()> propriedades = {}) {
        QAction *a = itemMenu(MenuRelatorios, nome, texto, [this, classe, propriedades] {
            std::unique_ptr<QWidget> form(shared::CriaFormulario(QLatin1String(classe), this));
            if (propriedades) {
                const QVariantMap p = propriedades();
                for (auto i = p.cbegin(); i != p.cend(); ++i)
                    form->setProperty(i.key().toLatin1().constData(), i.value());
            }
            if (auto *dialogo = qobject_cast<QDialog *>(form.get()))
                dialogo->exec();
        });
        shared::RequerFormulario(a, QLatin1String(classe));
        return a;
    };
    if (sModulo == QLatin1String("MOVDIARIO")) {
        item("mniRelBalanceteFast", QString::fromUtf8("Balancete - Por Período"), "TformRelBalanceteFast");
        item("BalanceteCentrodeCustos1", QStringLiteral("Balancete - Centro de Custos"),
             "TformRelBalanceteCCFast");
    }
    if (sModulo == QLatin1String("NFVENDA")) {
        item("mniRelNotasCanceladasFast", QStringLiteral("Notas Fiscais Canceladas"),
             "TformRelNotasCanceladasFast");
        item("mniRelCorrelacaoNSUFast", QString::fromUtf8("Correlação"), "TformRelCorrelacaoNSUFast");
    }
    if (sModulo == QLatin1String("CLIENTES"))
        item("Aniversariantes1", QStringLiteral("Aniversariantes"), "TFormRelAniversariantesFast");
    if (sModulo == QLatin1String("ESTOQUE"))
        item("Alteraodepreos1", QString::fromUtf8("Alteração de preços"), "TformRelAlteracaoPrecos");
    if (sModulo == QLatin1String("CTASRECEBER"))
        item("ContasRecebidasparcielamente1", QStringLiteral("Contas Recebidas parcialmente"),
             "TformRelRecebimentosParciaisFast");
    // the current row's employee (of the employee or of the discount); none without rows: every employee
    if (sModulo == QLatin1String("FUNCIONARIOS") || sModulo == QLatin1String("DESCONTOS"))
        item(sModulo == QLatin1String("FUNCIONARIOS") ? "otalizaodeDescontosFast1"
                                                      : "mniRelTotDescontoFuncFastDescontos",
             QString::fromUtf8("Totalização de Salário/Descontos"), "TformRelTotDescontoFuncFast", [this] {
                 if (!cdsModulo.active() || cdsModulo.isEmpty())
                     return QVariantMap{{QStringLiteral("iIDFunc"), 0}};
                 return QVariantMap{
                     {QStringLiteral("iIDFunc"), valorAtual(QStringLiteral("ID_FUNCIONARIO")).toInt()},
                     {QStringLiteral("sNomeFunc"), valorAtual(QStringLiteral("NOME")).toString()}};
             });
}

} // namespace tavil::backoffice
