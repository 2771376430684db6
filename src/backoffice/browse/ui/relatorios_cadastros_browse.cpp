/*
 * Adds the report entries of the stock, customer, employee and discount modules. Each entry pairs
 * a registered report with a function that itemRelatorio() calls at the click, so the properties
 * come from the row current at that moment. That function also settles what an empty list means: a
 * message and no report, a report on everyone, or a report without a customer.
 */
#include "backoffice/browse/ui/relatorios_cadastros_browse.h"

#include "backoffice/browse/ui/browse_form.h"

#include <optional>

#include <QAction>
#include <QMenu>

#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

namespace {

using Propriedades = std::function<std::optional<QVariantMap>()>;

} // namespace

void TRelatoriosCadastrosBrowse::Monta()
{
    const QString &sModulo = modulo();
    // An empty function: itemRelatorio() then opens the report with no properties set and without
    // looking at the current row.
    const Propriedades nada;
    // the current row's values, or "Não há dados a exibir." and nothing on an empty list
    const auto daLinha = [this](std::function<QVariantMap()> valores) -> Propriedades {
        // Both captures are copies of what is needed later, because valores and daLinha itself are
        // gone by the time of the click.
        return [this, valores]() -> std::optional<QVariantMap> {
            if (!temLinhaAtual()) {
                shared::MostraMensagem(QStringLiteral("Não há dados a exibir."),
                                       platform::MessageKind::Information);
                return std::nullopt;
            }
            // Reached only with a current row, so valores can read its columns without checking
            // again.
            return valores();
        };
    };
    // the totals of one employee (the current row's) or of all when the list is empty
    const Propriedades totalFuncionario = [this]() -> std::optional<QVariantMap> {
        // On an empty list only iIDFunc = 0 is passed, without a name; with employee 12 current,
        // iIDFunc is 12 and sNomeFunc is the trimmed NOME.
        if (!temLinhaAtual())
            return QVariantMap{{QStringLiteral("iIDFunc"), 0}};
        return QVariantMap{
            {QStringLiteral("iIDFunc"), valorAtual(QStringLiteral("ID_FUNCIONARIO")).toInt()},
            {QStringLiteral("sNomeFunc"), valorAtual(QStringLiteral("NOME")).toString().trimmed()}};
    };

    if (sModulo == QLatin1String("ESTOQUE"))
        itemRelatorio("Alteraodepreos1", QStringLiteral("Alteração de preços"), "TformRelAlteracaoPrecos",
                      nada);
    if (sModulo == QLatin1String("CLIENTES")) {
        itemRelatorio("mniRelHistoricoClienteFast", QStringLiteral("Histórico do Cliente"),
                      "TformRelClienteFichaFast", daLinha([this] {
                          // bHistorico is fixed to true, so this entry asks the customer report
                          // for the history.
                          return QVariantMap{{QStringLiteral("bHistorico"), true},
                                             {QStringLiteral("iIDCliente"),
                                              valorAtual(QStringLiteral("ID_CLIENTE")).toInt()}};
                      }));
        itemRelatorio("Aniversariantes1", QStringLiteral("Aniversariantes"), "TFormRelAniversariantesFast",
                      nada);
        // the customers with any agreement
        itemRelatorio("RelConvenios", QStringLiteral("Convênios"), "TformRelConveniosFast", [] {
            return QVariantMap{{QStringLiteral("sIDConvenio"), QStringLiteral("> 0")}};
        });
        itemRelatorio("Emailsenviados1", QStringLiteral("E-mails enviados"), "TfmRelEmails", nada);
        // Unlike the history above, this report also opens on an empty list, so it does not go
        // through daLinha.
        itemRelatorio("Renegociao1", QStringLiteral("Renegociação"), "TformRelResumoRenegociacao",
                      [this]() -> std::optional<QVariantMap> {
                          const int id =
                              temLinhaAtual() ? valorAtual(QStringLiteral("ID_CLIENTE")).toInt() : 0;
                          // Fidcliente is left out altogether, not set to 0, when there is no
                          // customer: id 7 gives one property, id 0 gives an empty map.
                          return id > 0 ? QVariantMap{{QStringLiteral("Fidcliente"), id}} : QVariantMap();
                      });
    }
    if (sModulo == QLatin1String("FUNCIONARIOS"))
        itemRelatorio("otalizaodeDescontosFast1", QStringLiteral("Totalização de Salário/Descontos"),
                      "TformRelTotDescontoFuncFast", totalFuncionario);
    // The same report and the same function serve this module, with ID_FUNCIONARIO and NOME read
    // from the discount row. The item name differs from the one used for the employees.
    if (sModulo == QLatin1String("DESCONTOS"))
        itemRelatorio("mniRelTotDescontoFuncFastDescontos",
                      QStringLiteral("Totalização de Salário/Descontos"), "TformRelTotDescontoFuncFast",
                      totalFuncionario);
}

} // namespace tavil::backoffice
