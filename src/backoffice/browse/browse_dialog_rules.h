#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QStringList>

#include "backoffice/browse/filter_condition.h"
#include "platform/core/field_type.h"

namespace tavil::platform::db {
class Connection;
}

// Rules of the filter and search dialogs of the browse windows that need no widget: the kind of a
// list's field, the text history and the matching modes kept per employee, and the checks of what is
// typed.
namespace tavil::backoffice {

// The kind of condition a field of the list takes; nullopt for the kinds that build none.
std::optional<TipoCampoFiltro> TipoCampoDoDataSet(platform::FieldType tipo);
// The decimals of the numeric edits: 0 for whole numbers, else those of the display format.
int DecimaisDoCampo(TipoCampoFiltro tipo, const QString &formatoExibicao);
// The fields of a list that conditions may name (those of a kind that builds one).
struct CampoLista
{
    QString nome;
    platform::FieldType tipo;
    QString formato;
};
CamposBrowse CamposDaLista(const QList<CampoLista> &campos);

// The length limit of the text box of a text field: 14 when the field's name holds "CPF", 18 when it
// holds "CNPJ", else the field's size.
int LimiteTextoCampo(const QString &nomeComponente, int tamanho);
// A name holds a mark ("CPF", "CNPJ", "NASC"), upper case.
bool NomeContem(const QString &nomeComponente, const char *marca);

// --- the text history (PESQUISA_0 .. PESQUISA_9 of the employee's module row) ---

// The ten columns to write for the drop-down's items: the newest (last) item in PESQUISA_n with n the
// smaller of the count - 1 and 9, the one before in n - 1 ..., older items beyond ten dropped, a blank
// item leaving its column empty. Items are cut to the column's 60 characters.
QStringList ColunasHistorico(const QStringList &itens);
// Writes the history (and PESQUISA_TODAS when given) in the employee's module row, created when
// missing; every value bound. A failed write is dropped: false.
bool GravaHistoricoPesquisa(platform::db::Connection &conexao, int modulo, int idFuncionario,
                            const QStringList &itens, std::optional<bool> pesquisaTodas = std::nullopt);

struct PreferenciasPesquisa
{
    QStringList historico;         // the non-blank PESQUISA_0 .. PESQUISA_9, in column order
    bool pesquisaTodas = false;    // PESQUISA_TODAS "S"
    std::optional<int> tipoModulo; // TIPO_PESQUISA of the row: 0 whole field, 1 starting, 2 containing
};
// The module row's search settings (the defaults when there is no row or it cannot be read).
PreferenciasPesquisa LePreferenciasPesquisa(platform::db::Connection &conexao, int modulo, int idFuncionario);

// --- matching modes kept per employee ---

// TIPO_FILTRO of the employee: "INTEIRO", "CONTENDO", else starting with.
ModoTexto ModoTextoDoTipoFiltro(const QString &tipoFiltro);
// Stores TIPO_FILTRO and FILTRO_TOTAL for the employee (with their fixed descriptions).
void GravaPreferenciasFiltro(platform::db::Connection &conexao, int idFuncionario, ModoTexto modo,
                             bool limparExistentes);
// The search mode of the dialog (2 whole field, 1 starting with, 0 containing) from the module row's
// TIPO_PESQUISA (0, 1, 2) or, when empty, the employee's TIPO_PESQUISA parameter ("INTEIRO",
// "CONTENDO", else starting with).
int ModoPesquisaInicial(std::optional<int> tipoModulo, const QString &parametro);
// TIPO_PESQUISA stored for a search mode: 0 whole field, 2 containing, else 1.
int TipoPesquisaGravar(int modoPesquisa);

// --- what is typed ---

// A date typed in a search: 6 characters without "/" as ddmmyy, 8 as ddmmyyyy, 2 get a "/" appended;
// then read as dd/mm/yyyy (or dd/mm/yy). Invalid: a null date.
QDate DataDigitada(const QString &texto, const QDate &hoje);
// The final date after the initial one moved past it: the end of that month when the initial date is
// the first of a month, else one month after it.
QDate DataFinalAjustada(const QDate &inicial);
// A time typed as "hh:mm:ss" (blanks read as zeros): the time in that form, or nullopt when invalid.
std::optional<QString> HoraDigitada(const QString &texto);
// The digits of a valid CPF or CNPJ laid out (999.999.999-99, 99.999.999/9999-99); nullopt otherwise.
std::optional<QString> DocumentoFormatado(const QString &texto);

} // namespace tavil::backoffice
