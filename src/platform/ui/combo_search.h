#pragma once

class QComboBox;

namespace tavil::platform::ui {

// Makes a space typed into a list combo box part of its search by the first letters ("São Paulo"), as any
// other letter, instead of opening the list; Alt+Down and F4 still open it.
void EspacoNaBuscaDoCombo(QComboBox *combo);

} // namespace tavil::platform::ui
