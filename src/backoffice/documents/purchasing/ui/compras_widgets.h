#pragma once

#include <functional>
#include <vector>

#include <QDateTime>

#include <QString>

#include "backoffice/documents/purchasing/ordem_dados.h"

class QComboBox;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace tavil::platform::report {
class Report;
}

// Small pieces the purchasing windows share: named controls, combo boxes over option lists, read-only
// grids and the program's caption for message boxes.
namespace tavil::backoffice::purchasing {

// The program's own caption (message boxes that name a company elsewhere).
QString TituloMensagens();
// A line edit with an object name; amounts are right-aligned.
QLineEdit *CriaCampo(QWidget *pai, const char *nome, bool valor = false, int tamanho = 0);
// Fills the combo box with the options (item data: the id), keeping none chosen.
void PreencheCombo(QComboBox *combo, const std::vector<TOpcao> &opcoes);
// Chooses the option of `id` (none when absent).
void EscolheNoCombo(QComboBox *combo, int id);
int IdDoCombo(const QComboBox *combo);
// A read-only, row-selecting grid with the column titles given.
QTableWidget *CriaGrade(QWidget *pai, const char *nome, const QStringList &titulos);
// Sets a cell's text (right-aligned when asked).
void DefineCelula(QTableWidget *grade, int linha, int coluna, const QString &texto, bool direita = false);
// The row's index into the form's list (kept in the first cell's user data); -1 without a current row.
int IndiceDaLinha(const QTableWidget *grade);
// After filling a grid of `linhas` rows: `linhaAtual` current, or the last row when none was found.
void DefineLinhaAtual(QTableWidget *grade, int linhaAtual, int linhas);
// The server's date and time on the connection (the forms' clock).
std::function<QDateTime()> RelogioServidor(platform::db::Connection &conexao);
// The report preview over `dono`, with the exports the base report form offers.
std::function<void(platform::report::Report &)> PreVisualizacao(QWidget *dono);

// "Por favor, aguarde..." while the report's data load; the popup goes with the object.
class TAguardeRelatorio
{
public:
    TAguardeRelatorio();
    ~TAguardeRelatorio();
    TAguardeRelatorio(const TAguardeRelatorio &) = delete;
    TAguardeRelatorio &operator=(const TAguardeRelatorio &) = delete;
};

// The negative-value check of a field: shows the message and gives the field the focus again.
bool ConfereNegativo(QLineEdit *campo);

} // namespace tavil::backoffice::purchasing
