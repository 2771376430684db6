/*
 * Adds the chart-of-accounts reports and small listings to the "&Relatórios" menu by module name,
 * and opens each as a modal form created through the form registry. A click first runs the item's
 * property function, if it has one, then creates the form, copies the map into its Qt properties
 * and executes it. Reports over the browse's rows receive the rows themselves from linhasListadas,
 * together with the filter text, instead of a list of ids. The other items pass no properties.
 */
#include "backoffice/browse/ui/relatorios_contabeis_browse.h"

#include <functional>
#include <memory>

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QVariantMap>

#include "backoffice/browse/ui/browse_form.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

QVariantList TRelatoriosContabeisBrowse::linhasListadas()
{
    platform::dataset::ClientDataSet &cdsModulo = m_janela.cdsModulo;
    QVariantList linhas;
    // A closed dataset gives an empty list, so the caller gets no error and no rows.
    if (!cdsModulo.active())
        return linhas;
    // Brings in the rows not read yet; otherwise recordCount below would cover just the ones
    // already loaded.
    cdsModulo.fetchAll();
    const QStringList campos = cdsModulo.fieldNames();
    for (int r = 0; r < cdsModulo.recordCount(); ++r) {
        QVariantMap linha;
        // Column c of valueAt is paired with name c of fieldNames, so both must follow the same
        // order. Reading by index also avoids moving the current record.
        for (int c = 0; c < campos.size(); ++c)
            linha.insert(campos.at(c), cdsModulo.valueAt(r, c));
        linhas.append(linha);
    }
    return linhas;
}

void TRelatoriosContabeisBrowse::Monta()
{
    const QString &sModulo = modulo();
    // an item that opens the registered form modally, owned by the window, with the properties
    // `propriedades` gives at the click
    const auto relatorio = [this](const char *nome, const QString &texto, const char *classe,
                                  std::function<QVariantMap()> propriedades = {}) {
        QAction *a = item(menuRelatorios(), nome, texto, [this, classe, propriedades] {
            // Calling an empty std::function throws, so an item registered without one gets an
            // empty map here.
            const QVariantMap p = propriedades ? propriedades() : QVariantMap();
            if (p.contains(QStringLiteral("#cancelar")))
                return;
            // The window is the parent, yet the unique_ptr destroys the form once the handler
            // ends; Qt then takes it off the parent's child list, so it is not deleted a second
            // time with the window.
            std::unique_ptr<QWidget> form(shared::CriaFormulario(QLatin1String(classe), &m_janela));
            // The properties are set before exec so that the form has them when it shows. A key
            // that matches no declared property becomes a dynamic one, and the text made by
            // toLatin1 lives until the call ends.
            for (auto i = p.cbegin(); i != p.cend(); ++i)
                form->setProperty(i.key().toLatin1().constData(), i.value());
            // Only a QDialog can be executed modally here; another kind of widget is destroyed
            // without being shown.
            if (auto *dialogo = qobject_cast<QDialog *>(form.get()))
                dialogo->exec();
        });
        shared::RequerFormulario(a, QLatin1String(classe));
        return a;
    };
    const auto listados = [this]() -> QVariantMap {
        if (!temLinhaAtual()) {
            shared::MostraMensagem(QStringLiteral("Não há dados a exibir."),
                                   platform::MessageKind::Information);
            return {{QStringLiteral("#cancelar"), true}};
        }
        // Rows and filter text are gathered at the same click, so they describe the same list:
        // three listed payables give a linhasBrowse of three maps.
        return {{QStringLiteral("linhasBrowse"), linhasListadas()},
                {QStringLiteral("filtrosRelatorio"), m_janela.Filtro.getFiltros_Relatorios()}};
    };
    if (sModulo == QLatin1String("MOVDIARIO")) {
        relatorio("mniRelBalanceteFast", QString::fromUtf8("Balancete - Por Período"),
                  "TformRelBalanceteFast");
        relatorio("BalanceteCentrodeCustos1", QStringLiteral("Balancete - Centro de Custos"),
                  "TformRelBalanceteCCFast");
        relatorio("mniRelMovDiarioFast", QString::fromUtf8("Movimento Diário"), "TformRelMovDiarioFast");
        relatorio("mniRelPlanoContasFast", QStringLiteral("Plano de Contas - Resumido"),
                  "TformRelPlanodeContasFast");
        relatorio("mniRelResultados", QStringLiteral("Resultados"), "TformRelResultados");
        relatorio("mniRelMovimentoPorConta", QStringLiteral("Movimento por Conta"),
                  "TformRelMovimentoPorConta");
        relatorio("PlanodeContasXContasaPagareReceber1",
                  QStringLiteral("Contas a Receber / Pagar por Plano de Contas"),
                  "TformRelPlanoContas_Pagar_Receber");
    }
    // the listed payables and the filters in force; an empty list opens nothing
    if (sModulo == QLatin1String("CTASPAGAR")) {
        relatorio("mniRelPagamentosFast", QStringLiteral("Pagamentos"), "TformRelPagamentosFast", listados);
        relatorio("mniRelContasPagarPlanoContasFast", QStringLiteral("Plano de Contas"),
                  "TformRelContasPagarPlanoContasFast", listados);
    }
    if (sModulo == QLatin1String("CTASRECEBER"))
        relatorio("mniRelContasReceberPlanoContasFast", QStringLiteral("Plano de Contas"),
                  "TformRelContasReceberPlanoContasFast", listados);
    // received and paid of a period per account, over every settlement (not the browse's rows)
    if (sModulo == QLatin1String("CTASRECEBER") || sModulo == QLatin1String("CTASPAGAR"))
        relatorio("mniRelPlanoContasPagarReceber",
                  QStringLiteral("Contas a Receber / Pagar por Plano de Contas"),
                  "TformRelPlanoContas_Pagar_Receber");
    if (sModulo == QLatin1String("NFVENDA")) {
        relatorio("mniRelNotasCanceladasFast", QStringLiteral("Notas Fiscais Canceladas"),
                  "TformRelNotasCanceladasFast");
        relatorio("mniRelCorrelacaoNSUFast", QString::fromUtf8("Correlação"), "TformRelCorrelacaoNSUFast");
    }
    if (sModulo == QLatin1String("CTASRECEBER"))
        relatorio("ContasRecebidasparcielamente1", QStringLiteral("Contas Recebidas parcialmente"),
                  "TformRelRecebimentosParciaisFast");
}

} // namespace tavil::backoffice
