#pragma once

#include <stdexcept>

#include <QByteArray>
#include <QString>

namespace tavil::platform {

// A secret that cannot be enciphered or deciphered; the message is the system's own text.
class ESegredo : public std::runtime_error
{
public:
    explicit ESegredo(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
    {
    }
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// The secrets that the programs store (certificate and proxy passwords, the NFC-e CSC and the PFX content of
// the INI files, service keys among the parameters) are enciphered with AES-256-GCM and written as "GCM:"
// followed by the Base64 of nonce, cipher text and tag. The key is the SHA-256 of `chave` (the
// configuration's ChaveCryptINI) or, when that is empty, 32 random bytes kept in the installation's key file
// "tavil-ini.key" inside `pastaChave`, made on first use and readable by its owner only. There is never an
// empty or built-in key: when no key can be had, nothing is written and ESegredo tells why.
QString CifraSegredoIni(const QString &texto, const QByteArray &chave, const QString &pastaChave);

// The reverse; an empty text gives an empty text. The form older installations wrote is read too: the
// program's reversible digits scramble of the value (platform/core/scramble.h), as it stands or
// Base64-encoded; such a value is written in the "GCM:" form at the next save of the setting. A value that
// is in neither form, or does not decipher (another key, a changed file), raises ESegredo naming the
// setting (`nome`, "DFe/Senha").
QString DecifraSegredoIni(const QString &cifrado, const QByteArray &chave, const QString &pastaChave,
                          const QString &nome = QString());
// Whether the value is in the older form (read above, not yet written again).
bool SegredoIniFormaAntiga(const QString &valor);

// The same cipher with the key kept in the file `arquivoChave` (32 random bytes, owner-only, made on the
// first cipher when missing): the "GCM:" form of the text (an empty text stays empty).
QString CifraSegredoArquivo(const QString &texto, const QString &arquivoChave);
// The reverse. The key file is never made here: when it is missing ESegredo says `semChave`; a value that is
// not in the "GCM:" form or does not decipher with the key raises ESegredo `erro`.
QString DecifraSegredoArquivo(const QString &cifrado, const QString &arquivoChave, const QString &semChave,
                              const QString &erro);

} // namespace tavil::platform
