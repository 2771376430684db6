#pragma once

#include <functional>

#include <QVariant>

class QDialog;
class QEvent;
class QKeyEvent;
class QString;
class QTableWidget;
class QTableWidgetItem;

// The keys the grouped-receivables, write-off and fixed-payables windows share.
namespace tavil::backoffice {

// Enter moves to the next control unless the focus is on a button. True when the key was taken.
bool EnterProximoControle(QDialog *janela, QKeyEvent *evento);

// The keys of a list grid: Insert includes, Delete deletes, F5 reads the list again, Enter changes (when
// `alterar` is given), F6 runs `f6` (when given). True when the key was taken.
struct TTeclasGrade
{
    std::function<void()> incluir, excluir, atualiza, alterar, f6;
};
bool TeclaGradeLista(QEvent *evento, const TTeclasGrade &teclas);

// A list grid's cell showing `texto` and sorted by `chave` (a date or a number; the text when none).
QTableWidgetItem *ItemGradeLista(const QString &texto, const QVariant &chave = QVariant());

// A click on a column title sorts the grid by that column, ascending; a second click on the same title
// reverses it; the order stays when the list is read again (ReaplicaOrdemGradeLista after filling). Each
// line keeps the index of its row in the window's list (column 0's user data, set by MarcaIndiceLinha and read
// by IndiceLinhaAtual: -1 without a current line).
void OrdenaGradeListaPeloTitulo(QTableWidget *grade);
void ReaplicaOrdemGradeLista(QTableWidget *grade);
void MarcaIndiceLinha(QTableWidget *grade, int linha, int indice);
int IndiceLinhaAtual(const QTableWidget *grade);

} // namespace tavil::backoffice
