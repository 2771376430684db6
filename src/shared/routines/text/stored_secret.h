#pragma once

#include <functional>

#include <QString>

// The one form in which the programs store the secrets of bank and payment services and the certificate's
// password in the database (the wallets' CLIENT_SECRET and DEVELOPER_KEY, the Itaú connection's SENHA, the
// PIX accounts, the ShiPay keys, the "<module>-CERT-SENHA" settings): "#GCM#" and the AES-256-GCM cipher of
// the value with the installation's key, kept outside the database in the file "tavil-banco.key" of the
// program folder (the same file on every station of the installation; docs/secrets.md). The forms of earlier
// versions still read: "#EMB#" and the reversible scramble of the stored passwords, "GCM:" and the cipher of
// the station's INI key, and a value stored in the clear; the update of the database writes them again in
// the new form, and so does their next save. Never log or show what LeSegredo returns.
namespace tavil::shared {

// The marker in front of a value in the current form.
inline const QString kMarcaSegredo = QStringLiteral("#GCM#");
// The marker of the scrambled form of earlier versions.
inline const QString kMarcaSegredoEmbaralhado = QStringLiteral("#EMB#");
// The name of the installation's key file of the stored secrets, in the program folder.
inline const QString kArquivoChaveSegredos = QStringLiteral("tavil-banco.key");

// The key file of this program folder.
QString ArquivoChaveSegredos();

// Whether the database holds secrets in the current form already (so that the installation has its key).
using TBancoTemSegredos = std::function<bool()>;

// The check ProtegeSegredo asks when this station has no key file: installed by the database layer for the
// program's database (DefineGlobaisBanco); none installed, a missing key file is made.
void InstalaVerificacaoSegredosGravados(TBancoTemSegredos verifica);

// The protected form of the typed secret (an empty secret stays empty); raises platform::ESegredo when the
// key file cannot be had. On a station without the key file, when the database (`bancoTemSegredos`, else the
// installed check) already holds secrets in the current form, no key of the station's own is made: that
// key would read nowhere else. ESegredo then says how to bring the installation's key to the station.
QString ProtegeSegredo(const QString &segredo, const TBancoTemSegredos &bancoTemSegredos = {});
// The secret of a stored value in any of the forms above (a value without a marker as it stands); raises
// platform::ESegredo when a protected value does not decipher with this station's key.
QString LeSegredo(const QString &armazenado);
// Whether the stored value is in the current form.
bool SegredoProtegido(const QString &armazenado);
// A password of the settings ("<module>-CERT-SENHA"): as LeSegredo, except that a value without a marker is
// the digits scramble those settings were stored in before.
QString LeSenhaParametro(const QString &armazenado);

} // namespace tavil::shared
