#pragma once

#include <QString>
#include <QStringList>

namespace tavil::shared {

// The index of the first item that holds the text (both compared in upper case), or -1. With `exato` the
// item must also equal the text exactly (case-sensitive); otherwise, with `noInicio`, the text must be
// found at the item's start. An empty text matches no item.
int IndiceItemCombo(const QStringList &itens, const QString &texto, bool noInicio, bool exato);

// The index of the first name equal to `nome` when both are in ASCII upper case, or -1.
int IndiceNomeAscii(const QStringList &nomes, const QString &nome);

} // namespace tavil::shared
