/*
 * Turns a password into a self-describing text of four parts and later checks a typed password
 * against it. Writing and checking share one derivation, so the salt and count read back from the
 * text reproduce the digest exactly. The combined check looks at the shape of the stored value
 * first: 32 hexadecimal digits go to the MD5 comparison, everything else to the salted one.
 */
#include "shared/routines/security/password_hash.h"

#include <stdexcept>

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace tavil::shared {

namespace {

constexpr const char *kPrefixo = "pbkdf2-sha256";
constexpr int kTamanhoSal = 16;
constexpr int kTamanhoDigest = 32;
// Bounds the work a stored text can demand, as the count is read from the text itself. A count
// given to GeraHashSenha must stay within it too, because ConfereHashSenha refuses a higher one.
constexpr int kMaximoIteracoes = 10000000;

// Throws when the derivation fails, so a buffer still filled with zeros is never taken for a
// digest.
QByteArray deriva(const QByteArray &senha, const QByteArray &sal, int iteracoes)
{
    QByteArray digest(kTamanhoDigest, '\0');
    if (PKCS5_PBKDF2_HMAC(senha.constData(), int(senha.size()),
                          reinterpret_cast<const unsigned char *>(sal.constData()), int(sal.size()),
                          iteracoes, EVP_sha256(), int(digest.size()),
                          reinterpret_cast<unsigned char *>(digest.data())) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return digest;
}

} // namespace

QString GeraHashSenha(const QByteArray &senha, int iteracoes)
{
    QByteArray sal(kTamanhoSal, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(sal.data()), int(sal.size())) != 1)
        throw std::runtime_error("random source failed");
    const QByteArray digest = deriva(senha, sal, iteracoes);
    // The base64 alphabet has neither '$' nor '%', so the parts can't disturb the split on reading
    // or the remaining placeholders here. 16 salt bytes become 24 characters and 32 digest bytes
    // become 44.
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(kPrefixo))
        .arg(iteracoes)
        .arg(QString::fromLatin1(sal.toBase64()), QString::fromLatin1(digest.toBase64()));
}

bool ConfereHashSenha(const QByteArray &senha, const QString &armazenado)
{
    // The split keeps empty parts, so "pbkdf2-sha256$1000$$" still has four and is refused further
    // down for its empty salt.
    const QStringList partes = armazenado.trimmed().split(u'$');
    if (partes.size() != 4 || partes.at(0) != QLatin1String(kPrefixo))
        return false;
    bool ok = false;
    const int iteracoes = partes.at(1).toInt(&ok);
    if (!ok || iteracoes < 1 || iteracoes > kMaximoIteracoes)
        return false;
    // Without the abort option the decoder would skip foreign characters and let a damaged part
    // through as different bytes.
    const auto sal =
        QByteArray::fromBase64Encoding(partes.at(2).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto esperado =
        QByteArray::fromBase64Encoding(partes.at(3).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // The length has to be settled here, since the comparison below reads 32 bytes from both
    // sides.
    if (!sal || !esperado || sal.decoded.isEmpty() || esperado.decoded.size() != kTamanhoDigest)
        return false;
    const QByteArray digest = deriva(senha, sal.decoded, iteracoes);
    // CRYPTO_memcmp takes the same time wherever the first difference lies, unlike operator==.
    return CRYPTO_memcmp(digest.constData(), esperado.decoded.constData(), std::size_t(kTamanhoDigest)) == 0;
}

bool SenhaLegadaMD5(const QString &armazenado)
{
    static const QRegularExpression md5(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return md5.match(armazenado.trimmed()).hasMatch();
}

bool ConfereSenhaArmazenada(const QByteArray &senha, const QString &armazenado)
{
    if (!SenhaLegadaMD5(armazenado))
        return ConfereHashSenha(senha, armazenado);
    // Both sides are brought to capitals because toHex writes small letters. The pattern has
    // already fixed the stored text at 32 characters, the length compared.
    const QByteArray digest = QCryptographicHash::hash(senha, QCryptographicHash::Md5).toHex().toUpper();
    const QByteArray guardado = armazenado.trimmed().toUpper().toLatin1();
    return CRYPTO_memcmp(digest.constData(), guardado.constData(), std::size_t(digest.size())) == 0;
}

} // namespace tavil::shared
