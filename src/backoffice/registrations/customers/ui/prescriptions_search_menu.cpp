#include "backoffice/registrations/customers/ui/prescriptions_tab.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace tavil::backoffice {

// The search-mode menu that the pickers' buttons drop down: choosing an item ticks it alone and the next
// search of a lens or frame uses it.
void TframeReceitas::CriaMenuPesquisa()
{
    menuPesquisa = new QMenu(this);
    menuPesquisa->setObjectName(QStringLiteral("menuPesquisa"));
    auto *grupoModos = new QActionGroup(menuPesquisa);
    const char *modos[] = {"Campo inteiro", "Começando com", "Contendo"};
    for (int m = 0; m < 3; ++m) {
        QAction *a = menuPesquisa->addAction(QString::fromUtf8(modos[m]));
        a->setCheckable(true);
        grupoModos->addAction(a);
        mniModoPesquisa[size_t(m)] = a;
        connect(a, &QAction::triggered, this, [this, m] { DefineModoPesquisa(m); });
    }
}

void TframeReceitas::DefineModoPesquisa(int modo)
{
    modoPesquisa = (modo >= 0 && modo <= 2) ? modo : 1;
    for (int m = 0; m < 3; ++m)
        mniModoPesquisa[size_t(m)]->setChecked(m == modoPesquisa);
}

} // namespace tavil::backoffice
