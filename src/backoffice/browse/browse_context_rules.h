#pragma once

#include <functional>

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include "backoffice/browse/browse_window_rules.h"
#include "shared/routines/browse/grid_column_rows.h"

namespace tavil::platform::db {
class Connection;
}

// The record actions of the browse grid's context menu: which items a row offers to which employee, the
// employee's marks behind the batch actions (receiving, paying, boletos, deposits) and their total, and
// the print and export helpers shared by every module.
namespace tavil::backoffice {

// --- the context menu

// The items of the grid's context menu, by their names.
struct ItemContexto
{
    const char *nome;
    const char *legenda;
};
const QList<ItemContexto> &ItensMenuContexto();

// The state of one item after the opening rules.
struct EstadoItem
{
    bool visivel = false;
    bool habilitado = true;
};

// What the menu offers for the current row.
struct MenuContexto
{
    QHash<QString, EstadoItem> itens; // by item name; every item of ItensMenuContexto is present
    QString legendaDesmarcarTodas;    // MenuItemDesMarcarTodas's caption

    bool visivel(const QString &nome) const { return itens.value(nome).visivel; }
    bool habilitado(const QString &nome) const { return itens.value(nome).habilitado; }
    // The visible items' names, in the menu's order.
    QStringList visiveis() const;
};

// What the rules ask beside the row: the employee's profile of the module, the employee (0: none logged in,
// the supervisor), whether "Excluir" is enabled, and the two CFOP tests (return CFOPs, entry remittances).
struct EntradaMenuContexto
{
    QString modulo;
    QString perfil;
    int idFuncionario = 0;
    bool excluirHabilitado = false;
    bool linhaAtual = true; // the list has a current row
    std::function<bool(const QString &cfop)> cfopDevolucaoRetorno;
    std::function<bool(const QString &cfop)> cfopEntradaRemessaRetorno;
};

// PopupMenuContextoPopup: the items shown and enabled for the row.
MenuContexto RegrasMenuContexto(const EntradaMenuContexto &entrada, const ValorCampo &linha);

// A receivable still to be received: nothing received (VLR_RECEBIDO 0 or null), no debit (VLR_DEBITO 0 or
// null) and not settled by cash-back.
bool TituloReceberEmAberto(const ValorCampo &linha);
// A payable the employee may mark on its own: neither an advance ("A") nor a fixed payable ("F") and nothing
// paid (VLR_PAGTO 0 or null).
bool TituloPagarMarcavel(const ValorCampo &linha);

// --- marks

// The "all" marking actions' decision for one row of the list.
enum class AcaoMarcarTodas {
    Alternar, // toggle the employee's mark
    Remover,  // unmark it (it is marked but may not be)
    Nada,
};
// "CTASRECEBER": open titles toggle, marked others are unmarked; "CTASPAGAR": unpaid toggle, marked paid
// ones are unmarked; "CHEQUESPRE": cheques of a status other than 2, 3, 5 and 6 toggle.
AcaoMarcarTodas AcaoMarcarTodasLinha(const QString &modulo, const ValorCampo &linha);

// The marked record's key field of the module ("ID_CTAREC", "ID_CTAPAG", "ID_CHEQUE"; empty otherwise).
QString CampoMarcado(const QString &modulo);

// Desmarca_Todas: removes every employee's marks of the module; false when the statement fails.
bool Desmarca_Todas(platform::db::Connection &conexao, int modulo);

// The total of the employee's marked titles as the totals tab shows it: "Total de contas a Pagar : " or
// "Total de contas a Receber : " with the sum ("0.00"); empty for other modules. Errors propagate.
QString TextoTotalizaMarcados(platform::db::Connection &conexao, const QString &modulo, int idFuncionario);

// Clears the PIX charge of a receivable (identifier, code and account); false when the update fails.
bool LimpaDadosPixReceber(platform::db::Connection &conexao, int idCtarec);

// --- print and export

// The page's title of the module ("Relatório de Clientes" ...); empty for modules without one.
QString TituloImpressaoModulo(const QString &modulo);

// The CSV file of the report generator: the folder (a trailing "/" added when missing) and the report's
// name with path separators and ".." removed (and "relatorio" when nothing is left), then ".csv".
QString ArquivoExportacaoCSV(const QString &pasta, const QString &nomeRelatorio);

// Restoring the employee's column rows after a print: one row to write per row read now.
struct RestauracaoColuna
{
    QString campo;
    int posicao = 0;
    int largura = 0;
    bool tornarVisivel = false; // the field is shown again (its saved position is not negative)
};
// For a row found in the saved copy: its saved position and width; a row the chooser created: hidden
// (-1) with its width.
QVector<RestauracaoColuna> ColunasARestaurar(const QVector<shared::TColunaGrid> &salvas,
                                             const QVector<shared::TColunaGrid> &atuais);

} // namespace tavil::backoffice
