/*
 * Turns texts into "GCM:" strings and back with OpenSSL, the key coming from a given byte string
 * or from a key file. The public functions settle the empty text and the form of the value first,
 * and only then turn to a key. `decifra` reports a value it cannot decipher as an empty optional,
 * which its caller turns into ESegredo with its own message, while a key that cannot be had raises
 * ESegredo from `chaveDoArquivo` directly. No key is kept between calls, so a key file is read
 * again at each use.
 */
#include "platform/crypto/secret_cipher.h"

#include <functional>
#include <memory>
#include <optional>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"

namespace tavil::platform {

namespace {

// The contexts below never set a nonce length, so this must stay at 12, OpenSSL's default for GCM.
// With the 16 bytes of the tag, the shortest value possible is 28 bytes, that of an empty text.
constexpr int kNonce = 12;
constexpr int kTag = 16;
// The colon is neither a digit nor a Base64 character, so a value in the older form can never
// begin like this.
const QString kPrefixo = QStringLiteral("GCM:");

// Frees the context on every way out, the throws and early returns included.
struct LiberaCtx
{
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
};

// The 32 bytes of the key file `nome`; a missing file is made when `criar`, else ESegredo `semArquivo`.
QByteArray chaveDoArquivo(const QString &nome, bool criar = true, const QString &semArquivo = QString())
{
    QFile f(nome);
    if (f.exists()) {
        // One of these bits is enough to refuse the file before it is read: mode 0600 passes, 0640
        // does not.
        const QFileDevice::Permissions outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ReadOther | QFileDevice::WriteOther;
        if (f.permissions() & outros)
            throw ESegredo(QStringLiteral("O arquivo de chave %1 pode ser lido por outros usuários; "
                                          "restrinja o acesso ao dono.")
                               .arg(nome));
        if (!f.open(QIODevice::ReadOnly))
            throw ESegredo(QStringLiteral("Não foi possível ler o arquivo de chave %1.").arg(nome));
        const QByteArray chave = f.readAll();
        // `cifra` and `decifra` hand the key to AES-256 without checking its length, so it is
        // checked here. A line break added by a text editor makes 33 bytes and is refused.
        if (chave.size() != 32)
            throw ESegredo(QStringLiteral("O arquivo de chave %1 é inválido.").arg(nome));
        return chave;
    }
    if (!criar)
        throw ESegredo(semArquivo);
    QByteArray chave(32, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(chave.data()), 32) != 1)
        throw ESegredo(QStringLiteral("Não foi possível gerar a chave de cifragem."));
    QDir().mkpath(QFileInfo(nome).absolutePath());
    // The order matters. NewOnly fails if the file has appeared meanwhile, so a key already in use
    // is not overwritten, which would leave its values undecipherable. The permissions are
    // narrowed before the key is written, and the flush brings a write error out here, before the
    // key is used.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || f.write(chave) != 32 ||
        !f.flush())
        throw ESegredo(QStringLiteral("Não foi possível gravar o arquivo de chave %1.").arg(nome));
    return chave;
}

// A non-empty `chave` wins, and the key file is then neither read nor made. Hashing brings a
// `chave` of any length to the 32 bytes the cipher needs.
QByteArray chaveDe(const QByteArray &chave, const QString &pastaChave)
{
    if (!chave.isEmpty())
        return QCryptographicHash::hash(chave, QCryptographicHash::Sha256);
    const QString pasta = pastaChave.isEmpty() ? programFolder() : pastaChave;
    return chaveDoArquivo(QDir(pasta).filePath(QStringLiteral("tavil-ini.key")));
}

// Builds nonce, cipher text and tag in one buffer: "abc" takes 31 bytes, the nonce at 0 to 11, the
// cipher text at 12 to 14 and the tag at 15 to 30. The nonce is drawn anew at each call, since
// repeating one under the same key breaks GCM; the same text therefore gives a different result
// each time, and results cannot be compared to see whether two texts are equal.
QString cifra(const QString &texto, const QByteArray &k)
{
    const QByteArray claro = texto.toUtf8();
    QByteArray saida(kNonce + claro.size() + kTag, '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(saida.data());
    if (RAND_bytes(nonce, kNonce) != 1)
        throw ESegredo(QStringLiteral("Não foi possível cifrar o valor."));
    std::unique_ptr<EVP_CIPHER_CTX, LiberaCtx> ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    int fim = 0;
    // The tag can be read only after EncryptFinal. GCM adds no padding, so the cipher text is as
    // long as the UTF-8 text and the tag's place is known beforehand.
    if (!ctx ||
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                           reinterpret_cast<const unsigned char *>(k.constData()), nonce) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nonce + kNonce, &n,
                          reinterpret_cast<const unsigned char *>(claro.constData()),
                          int(claro.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), nonce + kNonce + n, &fim) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTag, nonce + kNonce + claro.size()) != 1)
        throw ESegredo(QStringLiteral("Não foi possível cifrar o valor."));
    return kPrefixo + QString::fromLatin1(saida.toBase64());
}

// The text of a "GCM:" value; an empty optional when it does not decipher with the key `k` (given when
// asked).
std::optional<QString> decifra(const QString &cifrado, const std::function<QByteArray()> &k)
{
    const QByteArray dados = QByteArray::fromBase64(cifrado.mid(kPrefixo.size()).toLatin1());
    // Also keeps `tamanho` below from going negative.
    if (dados.size() < kNonce + kTag)
        return std::nullopt;
    // Asked for only now, so a value that is too short fails without touching the key file.
    const QByteArray chave = k();
    const auto *nonce = reinterpret_cast<const unsigned char *>(dados.constData());
    const int tamanho = int(dados.size()) - kNonce - kTag;
    QByteArray claro(tamanho, '\0');
    QByteArray tag = dados.right(kTag);
    std::unique_ptr<EVP_CIPHER_CTX, LiberaCtx> ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    int fim = 0;
    // DecryptFinal compares the tag, which must be set before it. Until it succeeds the bytes in
    // `claro` are unverified, so they are returned only after every step has passed.
    if (!ctx ||
        EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                           reinterpret_cast<const unsigned char *>(chave.constData()), nonce) != 1 ||
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(claro.data()), &n, nonce + kNonce,
                          tamanho) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTag, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(claro.data()) + n, &fim) != 1)
        return std::nullopt;
    return QString::fromUtf8(claro);
}

// The older form: five characters (digits, perhaps a minus sign) per character of the value, exactly
// what the scramble gives for the text it gives back.
std::optional<QString> desembaralhado(const QString &texto)
{
    static const QRegularExpression digitos(QStringLiteral("^[-0-9]+$"));
    if (texto.size() < 5 || texto.size() % 5 != 0 || !digitos.match(texto).hasMatch())
        return std::nullopt;
    const QString claro = DesembaralhaTexto(texto);
    // A plain number such as "12345" also fits the pattern; scrambling the result again and
    // comparing tells the scramble's own output from other digits.
    if (claro.isEmpty() || EmbaralhaTexto(claro) != texto)
        return std::nullopt;
    return claro;
}

// The value as it stands is tried first, because digits are valid Base64 too. Decoding stops at
// the first bad character instead of skipping it, so text that is not Base64 is turned down.
std::optional<QString> formaAntiga(const QString &valor)
{
    if (auto claro = desembaralhado(valor))
        return claro;
    const auto base64 =
        QByteArray::fromBase64Encoding(valor.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!base64 || base64.decoded.isEmpty())
        return std::nullopt;
    return desembaralhado(QString::fromLatin1(base64.decoded));
}

} // namespace

// False also for an empty value and for text in neither form, which DecifraSegredoIni refuses
// unless it is empty.
bool SegredoIniFormaAntiga(const QString &valor)
{
    return !valor.startsWith(kPrefixo) && formaAntiga(valor.trimmed()).has_value();
}

QString CifraSegredoIni(const QString &texto, const QByteArray &chave, const QString &pastaChave)
{
    // An empty text needs no key, so no key file is made for it.
    if (texto.isEmpty())
        return {};
    return cifra(texto, chaveDe(chave, pastaChave));
}

QString DecifraSegredoIni(const QString &cifrado, const QByteArray &chave, const QString &pastaChave,
                          const QString &nome)
{
    if (cifrado.isEmpty())
        return {};
    const QString erro =
        nome.isEmpty()
            ? QStringLiteral("Não foi possível decifrar um valor protegido do arquivo de configuração.")
            : QStringLiteral("Não foi possível decifrar o valor protegido %1 do arquivo de configuração.")
                  .arg(nome);
    if (!cifrado.startsWith(kPrefixo)) {
        if (auto claro = formaAntiga(cifrado.trimmed()))
            return *claro;
        throw ESegredo(erro);
    }
    if (auto claro = decifra(cifrado, [&] { return chaveDe(chave, pastaChave); }))
        return *claro;
    throw ESegredo(erro);
}

QString CifraSegredoArquivo(const QString &texto, const QString &arquivoChave)
{
    if (texto.isEmpty())
        return {};
    return cifra(texto, chaveDoArquivo(arquivoChave));
}

QString DecifraSegredoArquivo(const QString &cifrado, const QString &arquivoChave, const QString &semChave,
                              const QString &erro)
{
    if (cifrado.isEmpty())
        return {};
    if (!cifrado.startsWith(kPrefixo))
        throw ESegredo(erro);
    // The key file is not created here, since a new random key could not decipher a value written
    // earlier.
    if (auto claro = decifra(cifrado, [&] { return chaveDoArquivo(arquivoChave, false, semChave); }))
        return *claro;
    throw ESegredo(erro);
}

} // namespace tavil::platform
