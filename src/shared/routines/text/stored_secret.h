#pragma once

#include <QString>

// The one form in which the programs store the secrets of bank and payment services in the database (the
// wallets' CLIENT_SECRET and DEVELOPER_KEY, the Itaú connection's SENHA, the PIX accounts): the reversible
// scramble of the stored passwords behind a marker. A value without the marker is a secret stored in the
// clear by an earlier version: it still reads as it stands, and is protected by its next save. Never log or
// show what LeSegredo returns.
namespace tavil::shared {

// The marker in front of a protected value.
inline const QString kMarcaSegredo = QStringLiteral("#EMB#");

// The protected form of the typed secret (an empty secret stays empty).
QString ProtegeSegredo(const QString &segredo);
// The secret of a stored value: a protected one unscrambled, a plain one as it stands.
QString LeSegredo(const QString &armazenado);
// Whether the stored value is in the protected form.
bool SegredoProtegido(const QString &armazenado);

} // namespace tavil::shared
