#pragma once

class QComboBox;

namespace tavil::platform::ui {

// Makes a space typed into a list combo box part of its search by the first letters ("São Paulo"), as any
// other letter, instead of opening the list; Alt+Down and F4 still open it.
void EspacoNaBuscaDoCombo(QComboBox *combo);

// The first letters typed into a list combo box choose the first item they begin ("01" chooses
// "01 - ..."); a letter the chosen item already begins with keeps it, where the plain combo would move on to
// the next item with that letter, and letters no item begins with change nothing: a stray key leaves the
// choice as it was.
void BuscaPeloInicioNoCombo(QComboBox *combo);

} // namespace tavil::platform::ui
