#pragma once

#include <QString>

class QCheckBox;
class QPushButton;
class QWidget;

// The small pieces the tax data windows build with: a button and a check box with their object names, and
// the program's build for the audit of what a window writes.
namespace tavil::backoffice::taxdata_ui {

QPushButton *Botao(const QString &texto, const char *nome, QWidget *pai);
QCheckBox *Caixa(const QString &texto, const char *nome, QWidget *pai);
QString Build();

} // namespace tavil::backoffice::taxdata_ui
