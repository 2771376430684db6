/*
 * Turns PKCS#12 bytes into one object that holds the same key and certificate in OpenSSL, PEM, DER
 * and xmlsec form. Loading from a path reads the bytes and hands them to the in-memory loader,
 * which first asks a process-wide store of decoded certificates and adds to it after a successful
 * parse. DeChave builds the final object, for parsed files and for keys that come from elsewhere.
 * Failures to read, parse or build are thrown as ErroAssinaturaXml, and the store is shared
 * between threads behind a mutex.
 */
#include "platform/xml/certificado_a1.h"

#include <array>
#include <memory>
#include <mutex>
#include <vector>

#include <QFile>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/rand.h>
#include <openssl/x509.h>

#include <xmlsec/crypto.h>
#include <xmlsec/keys.h>

#include <xmlsec/openssl/evp.h>

#include "platform/xml/senha_memoria.h"
#include "platform/xml/xmlsec_inicio.h"

namespace tavil::platform {

namespace {

// Deleters for unique_ptr, so that the OpenSSL objects are freed on the throwing paths below as
// well as on return.
struct LiberaBIO
{
    void operator()(BIO *b) const { BIO_free(b); }
};
struct LiberaP12
{
    void operator()(PKCS12 *p) const { PKCS12_free(p); }
};
struct LiberaChave
{
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
};
struct LiberaX509
{
    void operator()(X509 *x) const { X509_free(x); }
};
// Frees the certificates in the stack as well as the stack itself; freeing the stack alone would
// leak them.
struct LiberaPilha
{
    void operator()(STACK_OF(X509) * s) const { sk_X509_pop_free(s, X509_free); }
};

// Old PFX files use ciphers that OpenSSL 3 keeps in its legacy provider; it is loaded (with the default
// provider, which loading another one would otherwise displace) the first time such a file is met.
void carregaProvedorLegado()
{
    // Two threads may meet an old file at once; call_once makes the second wait until both
    // providers are in, so its retry does not start too early.
    static std::once_flag uma;
    std::call_once(uma, [] {
        OSSL_PROVIDER_load(nullptr, "legacy");
        OSSL_PROVIDER_load(nullptr, "default");
    });
}

// Copies the bytes out, because BIO_get_mem_data only lends a pointer into the BIO's own buffer,
// which goes away with the BIO.
QByteArray conteudoBIO(BIO *b)
{
    char *dados = nullptr;
    const long tamanho = BIO_get_mem_data(b, &dados);
    return QByteArray(dados, int(tamanho));
}

// The certificates this process has decoded: opening a PKCS#12 file is costly by design (its key is
// derived from the password over thousands of rounds), and a run issues hundreds of documents with the
// same one. An entry is found only by the same file bytes and the same password: its mark is an HMAC of
// both under a key drawn at random when the process first decodes a file (neither the password nor a
// plain digest of it is kept). A few entries are kept; the oldest gives way.
class DecodificadosDoProcesso
{
public:
    static DecodificadosDoProcesso &instancia()
    {
        static DecodificadosDoProcesso d;
        return d;
    }

    // False (and an empty mark) when no random key could be drawn: then nothing is kept.
    bool marca(const QByteArray &pfx, const QByteArray &senhaUtf8, QByteArray &marca)
    {
        marca.clear();
        if (!m_temChave)
            return false;
        // The file's length goes first so that the border between file and password is part of the
        // mark: without it, file "ab" with password "c" and file "a" with password "bc" would both
        // be hashed as "abc".
        const quint64 tamanho = quint64(pfx.size());
        QByteArray texto;
        texto.reserve(int(sizeof tamanho) + pfx.size() + senhaUtf8.size());
        texto.append(reinterpret_cast<const char *>(&tamanho), int(sizeof tamanho));
        texto.append(pfx);
        texto.append(senhaUtf8);
        unsigned char resultado[EVP_MAX_MD_SIZE];
        unsigned int tamanhoResultado = 0;
        const bool ok = HMAC(EVP_sha256(), m_chave.data(), int(m_chave.size()),
                             reinterpret_cast<const unsigned char *>(texto.constData()), size_t(texto.size()),
                             resultado, &tamanhoResultado) != nullptr;
        // The joined text holds the password, so it is cleared before the result is checked, on
        // the failure path too.
        LimpaSegredo(texto);
        if (!ok)
            return false;
        marca = QByteArray(reinterpret_cast<const char *>(resultado), int(tamanhoResultado));
        return true;
    }

    // The copy is made under the lock. It shares the key and certificate objects with the entry,
    // so it stays usable after the entry has been dropped.
    bool procura(const QByteArray &marca, CertificadoA1 &certificado)
    {
        std::lock_guard guarda(m_trava);
        for (const Entrada &e : m_entradas) {
            if (e.marca == marca) {
                certificado = e.certificado;
                return true;
            }
        }
        return false;
    }

    void guarda(const QByteArray &marca, const CertificadoA1 &certificado)
    {
        std::lock_guard guarda(m_trava);
        // Two threads can both miss the same file and decode it in parallel; the second to arrive
        // finds the mark here, so one certificate does not take two places.
        for (const Entrada &e : m_entradas) {
            if (e.marca == marca)
                return;
        }
        // New entries go to the back, so the front is the one stored longest ago; being found does
        // not move an entry. With four kept, the fifth certificate pushes out the first.
        if (m_entradas.size() >= kMaximo)
            m_entradas.erase(m_entradas.begin());
        m_entradas.push_back({marca, certificado});
    }

private:
    DecodificadosDoProcesso() { m_temChave = RAND_bytes(m_chave.data(), int(m_chave.size())) == 1; }

    static constexpr std::size_t kMaximo = 4;
    struct Entrada
    {
        QByteArray marca;
        CertificadoA1 certificado;
    };
    std::array<unsigned char, 32> m_chave{};
    bool m_temChave = false;
    // Guards m_entradas alone; the key and its flag are set in the constructor and only read
    // afterwards.
    std::mutex m_trava;
    std::vector<Entrada> m_entradas;
};

} // namespace

CertificadoA1 CertificadoA1::CarregaPFX(const QString &arquivo, const QString &senha)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroAssinaturaXml(
            QStringLiteral("Não foi possível ler o certificado %1: %2").arg(arquivo, f.errorString()));
    return CarregaPFXMemoria(f.readAll(), senha);
}

CertificadoA1 CertificadoA1::CarregaPFXMemoria(const QByteArray &pfx, const QString &senha)
{
    QByteArray senhaUtf8 = senha.toUtf8();
    DecodificadosDoProcesso &decodificados = DecodificadosDoProcesso::instancia();
    QByteArray marca;
    if (decodificados.marca(pfx, senhaUtf8, marca)) {
        CertificadoA1 conhecido;
        if (decodificados.procura(marca, conhecido)) {
            LimpaSegredo(senhaUtf8);
            return conhecido;
        }
    }
    // One complete attempt at parsing. It builds a new BIO each time, since one already read to
    // its end would give the second attempt nothing.
    auto abre = [&](EVP_PKEY **chave, X509 **cert, STACK_OF(X509) * *cadeia) {
        std::unique_ptr<BIO, LiberaBIO> bio(BIO_new_mem_buf(pfx.constData(), int(pfx.size())));
        std::unique_ptr<PKCS12, LiberaP12> p12(d2i_PKCS12_bio(bio.get(), nullptr));
        if (!p12)
            return false;
        return PKCS12_parse(p12.get(), senhaUtf8.constData(), chave, cert, cadeia) == 1;
    };
    EVP_PKEY *chaveBruta = nullptr;
    X509 *certBruto = nullptr;
    STACK_OF(X509) *cadeiaBruta = nullptr;
    bool ok = abre(&chaveBruta, &certBruto, &cadeiaBruta);
    if (!ok) {
        // A wrong password or a damaged file also gets here, not just an old cipher: the causes
        // are not told apart, so the second attempt is made for each of them and its result
        // decides.
        ERR_clear_error();
        carregaProvedorLegado();
        ok = abre(&chaveBruta, &certBruto, &cadeiaBruta);
    }
    // Cleared only now because abre uses it by reference and may have run twice; nothing below
    // needs it.
    LimpaSegredo(senhaUtf8);
    // The raw pointers get owners before the checks below can throw.
    std::unique_ptr<EVP_PKEY, LiberaChave> chave(chaveBruta);
    std::unique_ptr<X509, LiberaX509> cert(certBruto);
    std::unique_ptr<STACK_OF(X509), LiberaPilha> cadeia(cadeiaBruta);
    ERR_clear_error();
    if (!ok)
        throw ErroAssinaturaXml(
            QStringLiteral("Não foi possível abrir o certificado: arquivo inválido ou senha incorreta"));
    if (!chave || !cert)
        throw ErroAssinaturaXml(QStringLiteral("O certificado não contém a chave privada e o certificado"));
    // The key is released because DeChave adopts it even when it throws, while the certificate is
    // duplicated there and stays owned here.
    CertificadoA1 lido = DeChave(chave.release(), cert.get());
    if (!marca.isEmpty())
        decodificados.guarda(marca, lido);
    return lido;
}

CertificadoA1 CertificadoA1::DeChave(evp_pkey_st *chaveAdotada, const x509_st *certificado)
{
    CertificadoA1 c;
    // Adopted before the null check, so that a missing certificate still frees the key;
    // EVP_PKEY_free accepts null.
    c.m_chavePrivada.reset(chaveAdotada, EVP_PKEY_free);
    if (!chaveAdotada || !certificado)
        throw ErroAssinaturaXml(QStringLiteral("O certificado não contém a chave privada e o certificado"));
    c.m_x509.reset(X509_dup(certificado), X509_free);
    if (!c.m_x509)
        throw ErroAssinaturaXml(QStringLiteral("Certificado inválido"));
    X509 *cert = c.m_x509.get();
    std::unique_ptr<BIO, LiberaBIO> bioCert(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(bioCert.get(), cert);
    c.m_certificadoPEM = conteudoBIO(bioCert.get());
    unsigned char *der = nullptr;
    const int tamanho = i2d_X509(cert, &der);
    // Given a null pointer, i2d_X509 allocates the buffer itself, which is why it is released with
    // OPENSSL_free; a result of zero or less means there is nothing to copy.
    if (tamanho > 0) {
        c.m_certificadoDER = QByteArray(reinterpret_cast<const char *>(der), tamanho);
        OPENSSL_free(der);
    }
    char nome[256] = {};
    // A subject without a common name leaves the zeroed buffer as it is, which gives an empty
    // holder name.
    X509_NAME_get_text_by_NID(X509_get_subject_name(cert), NID_commonName, nome, int(sizeof(nome)));
    c.m_titular = QString::fromUtf8(nome);

    if (!InicializaXmlSec())
        throw ErroAssinaturaXml(QStringLiteral("Não foi possível iniciar a biblioteca de assinatura XML"));
    // xmlsec takes its own reference to the key object (which may only reach a token).
    EVP_PKEY_up_ref(chaveAdotada);
    // On success the added reference belongs to dados. On failure it is still held here and has to
    // be given back, while c drops its own reference as it is destroyed.
    xmlSecKeyDataPtr dados = xmlSecOpenSSLEvpKeyAdopt(chaveAdotada);
    if (!dados) {
        EVP_PKEY_free(chaveAdotada);
        throw ErroAssinaturaXml(QStringLiteral("Chave privada do certificado inválida"));
    }
    // A shared_ptr built from a null pointer still runs a custom deleter, hence the null test.
    std::shared_ptr<xmlSecKey> chaveXmlSec(xmlSecKeyCreate(), [](xmlSecKey *k) {
        if (k)
            xmlSecKeyDestroy(k);
    });
    // The key owns dados only once it has been set; until then a failure must destroy it
    // separately.
    if (!chaveXmlSec || xmlSecKeySetValue(chaveXmlSec.get(), dados) < 0) {
        xmlSecKeyDataDestroy(dados);
        throw ErroAssinaturaXml(QStringLiteral("Chave privada do certificado inválida"));
    }
    if (xmlSecCryptoAppKeyCertLoadMemory(
            chaveXmlSec.get(), reinterpret_cast<const xmlSecByte *>(c.m_certificadoPEM.constData()),
            static_cast<xmlSecSize>(c.m_certificadoPEM.size()), xmlSecKeyDataFormatPem) < 0)
        throw ErroAssinaturaXml(QStringLiteral("Certificado inválido"));
    c.m_chave = std::move(chaveXmlSec);
    return c;
}

// Goes through a big number because a serial can be longer than the built-in integers. BN_bn2hex
// writes whole bytes, so serial 2748 comes out as "0ABC" and is cut to "ABC".
QString CertificadoA1::numeroSerie() const
{
    if (!m_x509)
        return {};
    std::unique_ptr<BIGNUM, void (*)(BIGNUM *)> bn(
        ASN1_INTEGER_to_BN(X509_get0_serialNumber(m_x509.get()), nullptr), BN_free);
    char *hex = bn ? BN_bn2hex(bn.get()) : nullptr;
    QString texto = QString::fromLatin1(hex).toUpper();
    OPENSSL_free(hex);
    // Stops at one character, so a serial of zero stays "0" and an empty text is left alone.
    while (texto.size() > 1 && texto.startsWith(QLatin1Char('0')))
        texto.remove(0, 1);
    return texto;
}

QString CertificadoA1::certificadoBase64() const
{
    return QString::fromLatin1(m_certificadoDER.toBase64());
}

} // namespace tavil::platform
