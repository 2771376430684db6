#pragma once

// What TavilStore's census reaches and what it walked: the menus and pop-ups a store reaches on a window, the
// items' names as the golden list writes them, and a module's row as the grid menu's rules read it.

#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QString>
#include <QStringList>

#include "backoffice/browse/ui/browse_form.h"

namespace tavil::backoffice::test_censo {

// A pop-up is reached on its own; a menu of a menu bar or a sub-menu when its item shows in a menu reached.
inline bool MenuAlcancado(QMenu *menu)
{
    const QList<QObject *> onde = menu->menuAction()->associatedObjects();
    if (onde.isEmpty())
        return true;
    if (!menu->menuAction()->isVisible())
        return false;
    for (QObject *o : onde) {
        if (auto *pai = qobject_cast<QMenu *>(o); pai && MenuAlcancado(pai))
            return true;
        if (auto *barra = qobject_cast<QMenuBar *>(o); barra && barra->isVisibleTo(barra->window()))
            return true;
    }
    return false;
}

// The leaf items of every menu and pop-up of `janela` (the menu bar's and those made on it) that a store
// reaches (visible), by name, `prefixo` before each; the menus under another window of the program's left
// out, and `fora` (walked on their own) too.
inline QStringList ItensAlcancaveis(QWidget *janela, const QString &prefixo, const QList<QMenu *> &fora = {})
{
    QStringList nomes;
    for (QMenu *menu : janela->findChildren<QMenu *>()) {
        QWidget *dono = menu->parentWidget();
        while (dono && dono != janela && !qobject_cast<TFormBrowse *>(dono))
            dono = dono->parentWidget();
        if (dono != janela || fora.contains(menu))
            continue;
        if (!MenuAlcancado(menu))
            continue;
        for (QAction *a : menu->actions())
            if (!a->isSeparator() && !a->menu() && a->isVisible())
                nomes << prefixo + (a->objectName().isEmpty() ? a->text() : a->objectName());
    }
    nomes.removeDuplicates();
    return nomes;
}

// The items walked, by name (the golden list's first column).
inline QSet<QString> NomesPercorridos(const QStringList &linhas)
{
    QSet<QString> nomes;
    for (const QString &l : linhas)
        nomes.insert(l.section(QLatin1Char('\t'), 0, 0));
    return nomes;
}

// A row of a module's list as the grid menu's rules read it: its key and the columns that decide which
// record actions it offers.
inline QString RotuloLinha(const TFormBrowse &browse)
{
    // a cheque's row names the receivable it paid too: the cheque's own key first
    static const char *const kChaves[] = {"ID_CHEQUE",   "ID_CTAREC", "ID_CTAPAG", "ID_NFVENDA",
                                          "ID_NFCOMPRA", "ID_MOVTO",  "ID_MOVBCO"};
    static const char *const kEstado[] = {"STATUS",     "ID_STATUS", "NF_MODELO",    "ENT_SAI",   "CFOP",
                                          "TIP_CTAPAG", "VLR_PAGTO", "VLR_RECEBIDO", "VLR_DEBITO"};
    QStringList partes;
    for (const char *c : kChaves)
        if (const auto *f = browse.cdsModulo.findField(c); f && !f->isNull()) {
            partes << QString::fromLatin1(c) + QLatin1Char('=') + f->asString();
            break;
        }
    if (partes.isEmpty())
        partes << QStringLiteral("linha %1").arg(browse.cdsModulo.recNo());
    for (const char *c : kEstado)
        if (const auto *f = browse.cdsModulo.findField(c);
            f && !f->isNull() && !f->asString().trimmed().isEmpty())
            partes << QString::fromLatin1(c) + QLatin1Char('=') + f->asString().trimmed();
    return partes.join(QLatin1Char(' '));
}

} // namespace tavil::backoffice::test_censo
