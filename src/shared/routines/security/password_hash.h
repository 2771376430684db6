#pragma once

#include <QByteArray>
#include <QString>

// Digests of passwords that are only checked (never read back): salted PBKDF2-SHA256, stored as
// "pbkdf2-sha256$<iterations>$<salt, base64>$<digest, base64>".
namespace tavil::shared {

inline constexpr int kIteracoesHashSenha = 600000;

// The stored form of `senha` (the bytes the caller chose to protect) with a new random salt. Throws
// std::runtime_error when the system's random source fails.
QString GeraHashSenha(const QByteArray &senha, int iteracoes = kIteracoesHashSenha);

// True when `senha` gives the digest of the stored form. A stored form that is not one of ours (empty,
// another format, a damaged value) never matches.
bool ConfereHashSenha(const QByteArray &senha, const QString &armazenado);

// A stored value in the form older databases kept: the MD5 digest as 32 hexadecimal digits.
bool SenhaLegadaMD5(const QString &armazenado);
// True when `senha` gives the stored value in either form: the salted digest, or the older MD5 digest
// (compared without regard to case). The caller replaces an older value that matched by GeraHashSenha's.
bool ConfereSenhaArmazenada(const QByteArray &senha, const QString &armazenado);

} // namespace tavil::shared
