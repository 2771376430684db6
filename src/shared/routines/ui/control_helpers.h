#pragma once

#include <QList>
#include <QString>

class QAbstractItemView;
class QComboBox;
class QLabel;
class QStatusBar;
class QWidget;

namespace tavil::platform::dataset {
class DataSource;
}

namespace tavil::shared {

// Gives the focus to the control when it exists and can take it (visible, enabled, on a visible window):
// true; otherwise does nothing and returns false.
bool FocaControle(QWidget *controle);

// Selects the first item whose text, trimmed and in upper case, equals the given text trimmed and in upper
// case: true. No such item: false and the selection and the displayed text are cleared. When `fonte` is
// given and its dataset is being edited or inserted, the chosen item as stored (empty when none) is
// written into the field `campo`.
bool SelecionaItemComboBanco(QComboBox *combo, const QString &texto,
                             platform::dataset::DataSource *fonte = nullptr,
                             const QString &campo = QString());

// The panels of a status bar resized in proportion to their widths so that together they take the width the
// bar gives them (its own, less its fixed spaces and the gaps between panels), never more: side by side,
// none drawn over the next.
void AjustaPaineisProporcionais(QStatusBar *barra, const QList<QLabel *> &paineis);

// A grid whose cells are typed one after the other keeps Tab and Shift+Tab for its cells; Ctrl+Tab and
// Ctrl+Shift+Tab leave it for the next or the previous control.
void GradeDeDigitacao(QAbstractItemView *grade);

} // namespace tavil::shared
