#pragma once

#include <functional>

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

// What the dashboards do with a clicked address or figure, without widgets: the page switches and the
// sales period of the HTML dashboard's links, and the report forms of the drill-down anchors and clicks
// with the settings they get before showing and the rights they need.
namespace tavil::backoffice {

// One setting of a report form before it shows: a property of the form, or the tick of its check box of
// that name.
struct TAjusteRelatorio
{
    QString nome;
    QVariant valor;
    bool operator==(const TAjusteRelatorio &o) const { return nome == o.nome && valor == o.valor; }
};

// A report form the dashboard asks for (opened through the form registry, modally, with the dashboard as
// owner). `modulo` names the module whose rights (full rights kept) must be exactly "11110000"; empty:
// no condition.
struct TPedidoRelatorio
{
    QString formulario;
    QList<TAjusteRelatorio> ajustes;
    QString modulo;
};

// The employee's rights in a module by its name ("NFVENDA"), full rights kept ("11110000").
using TPermissoesRelatorio = std::function<QString(const QString &modulo)>;

// Whether the employee may open the report: no condition, or the module's rights are "11110000".
bool PermiteRelatorio(const TPedidoRelatorio &pedido, const TPermissoesRelatorio &permissoes);

enum class TTipoAcaoEndereco { Nenhuma, Pagina, Relatorio, Portal };

struct TAcaoEndereco
{
    TTipoAcaoEndereco tipo = TTipoAcaoEndereco::Nenhuma;
    int pagina = 0;             // Pagina: 1 main, 2 financial, 3 sales
    QDate inicio, fim;          // Pagina: the period to use (page 2 keeps the one given)
    TPedidoRelatorio relatorio; // Relatorio: the form, allowed by the rights
};

// The anchor of an address, upper-cased: from its first "#" to its end; the whole address when it has
// none (which matches no anchor).
QString AncoraEndereco(const QString &endereco);

// Handles an address the page navigated to (TrataEndereco of the HTML dashboard). `hoje` is the local
// date, `inicio`/`fim` the current period. The sales page ("#MENU_VENDAS") takes the 10 characters after
// "DATAINICIO=" and "DATAFIM=" ("%2F" read as "/") as dd/mm/yyyy dates, the current month's first and
// last day when absent or not dates; a start after today becomes yesterday, an end after today today.
// A report anchor whose rights test fails, and an unknown anchor, give Nenhuma.
TAcaoEndereco TrataEndereco(const QString &endereco, const QDate &hoje, const QDate &inicio, const QDate &fim,
                            const TPermissoesRelatorio &permissoes);

// The report of a report anchor ("#VENDAS" ...), whatever the rights; false for any other anchor.
bool RelatorioDaAncora(const QString &ancora, TPedidoRelatorio *pedido);

// The drill-down figures of the classic dashboard and their reports (all need "11110000" in the module).
enum class TCliqueDashboard {
    SaldoContas,      // "Saldo das contas" and the account list: cash-flow report
    ResumoDiaReceber, // "A Receber"/"Recebidas" of "Resumo do dia"
    ResumoMesReceber,
    ResumoDiaPagar, // "A Pagar"/"Pagas" of "Resumo do dia"
    ResumoMesPagar,
    VendasHoje,   // the panel "Hoje"
    VendasMes,    // the panel "Mês"
    EstoqueMinimo // the stock list
};
TPedidoRelatorio RelatorioDoClique(TCliqueDashboard clique);

} // namespace tavil::backoffice
