#pragma once

#include <functional>

#include <QString>

// A secret kept in tavil.ini (a service's client secret, password or token): written in the protected form
// of every stored secret ("#GCM#", the installation's key file tavil-banco.key; docs/secrets.md). A value of
// an earlier installation, in the reversible scramble of the stored passwords, is read once and written back
// in the protected form; while that cannot be done (no key file on a station of an installation that has
// one, a folder that cannot be written) it is still read as it stands. Never log or show what it returns.
namespace tavil::shared {

// The secret of [secao] chave of the tavil.ini in `pasta` (empty: the program's folder); empty when unset or
// when a protected value does not decipher on this station (the reason goes to the warning log).
QString LeSegredoInstalacao(const QString &secao, const QString &chave, const QString &pasta = QString());

// The same for a secret of a station's own INI file `arquivo` (a dialog's settings file): a value of an
// earlier form (`antigo` gives its secret from it: a scramble, a value in the clear) is read once and written
// back in the protected form. Empty when the file or the value is missing or when a protected value does not
// decipher on this station. What writes such a secret writes ProtegeSegredo's form.
QString LeSegredoArquivoIni(const QString &arquivo, const QString &secao, const QString &chave,
                            const std::function<QString(const QString &)> &antigo);

} // namespace tavil::shared
