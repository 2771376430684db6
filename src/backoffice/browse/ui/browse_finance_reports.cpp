#include "backoffice/browse/ui/browse_form.h"

#include <functional>
#include <memory>
#include <optional>

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QVariantMap>

#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

// The "&Relatórios" items of the receivables, customer and cash reports of the modules; each needs its
// registered form (disabled with the hint until installed).
namespace tavil::backoffice {

QAction *TFormBrowse::itemRelatorio(const char *nome, const QString &texto, const char *classe,
                                   std::function<std::optional<QVariantMap>()> propriedades)
{
    QAction *a = itemMenu(MenuRelatorios, nome, texto, [this, classe, propriedades] {
        const std::optional<QVariantMap> p = propriedades ? propriedades() : QVariantMap();
        if (!p)
            return;
        std::unique_ptr<QWidget> form(shared::CriaFormulario(QLatin1String(classe), this));
        if (!form)
            return;
        for (auto i = p->cbegin(); i != p->cend(); ++i)
            form->setProperty(i.key().toLatin1().constData(), i.value());
        if (auto *dialogo = qobject_cast<QDialog *>(form.get()))
            dialogo->exec();
    });
    shared::RequerFormulario(a, QLatin1String(classe));
    return a;
}

void TFormBrowse::montaRelatoriosFinanceiros()
{
    const auto item = [this](const char *nome, const QString &texto, const char *classe,
                             std::function<std::optional<QVariantMap>()> propriedades = {}) {
        return itemRelatorio(nome, texto, classe, std::move(propriedades));
    };
    const auto contaCaixa = [this]() -> std::optional<QVariantMap> {
        return QVariantMap{{QStringLiteral("iContaCaixa"), m_ctx.iContaIntegracaoCAIXA}};
    };
    // the one-page summaries of the period, over every account (the browse's filter is not applied)
    if (sModulo == QLatin1String("CTASRECEBER"))
        item("ResumodeContasaReceber1", QString::fromUtf8("Resumo de Contas à Receber"),
             "TformRelResumoContasReceberFast");
    // the automatic receipts (the period base opens on the server's month up to today, as asked)
    if (sModulo == QLatin1String("CTASRECEBER"))
        item("RelRecebimentoAutomatico1", QStringLiteral("Relatório de contas recebidas automaticamente"),
             "TfrmRelRecebimentoAutomatico");
    if (sModulo == QLatin1String("CTASPAGAR"))
        item("ResumodeContasaPagar1", QString::fromUtf8("Resumo de Contas à Pagar"),
             "TformRelResumoContasPagarFast");
    if (sModulo == QLatin1String("MOVDIARIO"))
        item("mniRelBalanceteSaldoFast", QStringLiteral("Balancete - Saldo das Contas"),
             "TformRelBalanceteSaldoFast");
    if (sModulo == QLatin1String("CAIXA")) {
        // the current row's day of the cash account; the item tells that day when the menu opens
        QAction *dia = item(
            "mniRelCaixaDiaFast", QStringLiteral("Caixa do Dia "), "TformRelCaixaDiaFast",
            [this]() -> std::optional<QVariantMap> {
                if (!cdsModulo.active() || cdsModulo.isEmpty()) {
                    shared::MostraMensagem(QStringLiteral("Não há dados a exibir."),
                                           shared::MessageKind::Information);
                    return std::nullopt;
                }
                return QVariantMap{{QStringLiteral("dtDia"), valorAtual(QStringLiteral("DT_MOVTO")).toDate()},
                                   {QStringLiteral("iContaCaixa"), m_ctx.iContaIntegracaoCAIXA}};
            });
        connect(MenuRelatorios, &QMenu::aboutToShow, dia, [this, dia] {
            const bool linhas = cdsModulo.active() && !cdsModulo.isEmpty();
            dia->setText(
                QStringLiteral("Caixa do Dia ") +
                (linhas
                     ? valorAtual(QStringLiteral("DT_MOVTO")).toDate().toString(QStringLiteral("dd/MM/yyyy"))
                     : QString()));
            if (shared::FormularioInstalado(QStringLiteral("TformRelCaixaDiaFast")))
                dia->setEnabled(linhas);
        });
    }
    // the cash flow from the cash account's last running balance (signed: a credit balance is negative)
    if (sModulo == QLatin1String("CAIXA"))
        item("mniRelFluxoCaixaFast", QStringLiteral("Fluxo de Caixa"), "TformRelFluxoCaixaFast",
             [this]() -> std::optional<QVariantMap> {
                 if (!cdsModulo.active() || cdsModulo.isEmpty()) {
                     shared::MostraMensagem(QStringLiteral("Não há dados a exibir."),
                                            shared::MessageKind::Information);
                     return std::nullopt;
                 }
                 cdsModulo.last();
                 return QVariantMap{{QStringLiteral("cSaldoCaixa"),
                                     cdsModulo.fieldByName(QStringLiteral("SALDO")).asFloat()}};
             });
    // the day's management report on the till account (F10 of the main window opens it too)
    if (sModulo == QLatin1String("MOVDIARIO") || sModulo == QLatin1String("CAIXA"))
        item("mniRelGerencialHoje", QStringLiteral("Gerencial de Hoje..."), "TformRelGerencialHojeFast",
             contaCaixa);
}

} // namespace tavil::backoffice
