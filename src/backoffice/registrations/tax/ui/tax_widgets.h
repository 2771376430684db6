#pragma once

#include <QHash>
#include <QString>

#include "backoffice/registrations/tax/estados.h"

class QComboBox;
class QTableWidget;
class QWidget;

// Widget helpers of the tax windows.
namespace tavil::backoffice {

// A one-row grid with a column per state (titled by the state).
QTableWidget *GradeEstados(QWidget *parent, const QString &nome);
void EscreveGradeEstados(QTableWidget *grade, const QHash<QString, ValorOpcional> &valores);
void EscreveGradeEstados(QTableWidget *grade, const QHash<QString, QString> &textos);
QHash<QString, ValorOpcional> LeGradeValores(QTableWidget *grade);
QHash<QString, QString> LeGradeTextos(QTableWidget *grade);

// A decimal as shown (",0.00" or with `decimais`), empty for none; and read back (none when blank).
QString TextoValor(const ValorOpcional &valor, int decimais = 2);
ValorOpcional LeTextoValor(const QString &texto);

// Fills a combo with "code - description" items of a query whose first two columns are the code and its
// description (an empty first item for "none"); the code is the item's data.
void CarregaCombo(QComboBox *combo, const QString &sql, bool itemVazio = true);
// Selects the item whose code is `codigo` (the empty item when none).
void SelecionaCodigo(QComboBox *combo, const QString &codigo);
QString CodigoSelecionado(const QComboBox *combo);

} // namespace tavil::backoffice
