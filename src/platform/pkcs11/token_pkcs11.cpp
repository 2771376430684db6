// The RSA object of a token key is reached through OpenSSL's RSA interface (deprecated in 3.0, still the
// one that the token's key method lives in).
#define OPENSSL_SUPPRESS_DEPRECATED
#include "platform/pkcs11/token_pkcs11.h"

#include <map>
#include <memory>
#include <mutex>

#include <QFile>

#include <libp11.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include "platform/xml/certificado_cnpj.h"
#include "platform/xml/senha_memoria.h"

namespace tavil::platform {

namespace {

// PKCS#11 return values the PIN check gives.
constexpr unsigned long kPinIncorreto = 0xA0; // CKR_PIN_INCORRECT
constexpr unsigned long kPinBloqueado = 0xA4; // CKR_PIN_LOCKED
constexpr unsigned long kPinInvalido = 0xA1;  // CKR_PIN_INVALID
constexpr unsigned long kPinTamanho = 0xA2;   // CKR_PIN_LEN_RANGE

// A loaded module with its slots. Kept for the run: the keys handed out reach the token through it.
struct Modulo
{
    // The slot array belongs to `ctx` and is read once, when the module is loaded; both public
    // functions walk this same array.
    PKCS11_CTX *ctx = nullptr;
    PKCS11_SLOT *slots = nullptr;
    unsigned int quantos = 0;
    // Held by CertificadosDoToken and CertificadoDoToken for their whole run, the PIN question
    // included. It is not recursive, so a `pedir` that calls either of them for the same module
    // would deadlock.
    std::mutex uso;
    // Certificates already found, by serial number: the key objects stay valid for the run.
    std::map<QString, CertificadoA1> achados;
};

// Guards the map of modules, and only inside carregaModulo: it is released before a module's `uso`
// is taken, so a PIN question on one module does not hold up another.
std::mutex g_modulos;
// Never freed: a module unloaded while the program ends could pull the library from under OpenSSL's
// own clean-up.
std::map<QString, std::shared_ptr<Modulo>> &modulos()
{
    static auto *m = new std::map<QString, std::shared_ptr<Modulo>>();
    return *m;
}

// Modules are keyed by the path exactly as given. Only a loaded module enters the map, so a failed
// load is tried again on the next call.
std::shared_ptr<Modulo> carregaModulo(const QString &caminho)
{
    std::lock_guard guarda(g_modulos);
    auto &mapa = modulos();
    if (auto achado = mapa.find(caminho); achado != mapa.end())
        return achado->second;
    if (caminho.trimmed().isEmpty())
        throw ErroToken(ErroToken::Tipo::Modulo,
                        QStringLiteral("O módulo PKCS#11 do token não foi configurado (PKCS11_MODULO)."));
    auto m = std::make_shared<Modulo>();
    m->ctx = PKCS11_CTX_new();
    const QByteArray nome = QFile::encodeName(caminho);
    if (!m->ctx || PKCS11_CTX_load(m->ctx, nome.constData()) != 0) {
        ERR_clear_error();
        if (m->ctx)
            PKCS11_CTX_free(m->ctx);
        throw ErroToken(ErroToken::Tipo::Modulo,
                        QStringLiteral("Não foi possível carregar o módulo PKCS#11 %1.").arg(caminho));
    }
    // Slots that can't be listed are not an error here: the module is kept with zero slots, so
    // CertificadosDoToken gives an empty list and CertificadoDoToken ends in NaoEncontrado.
    if (PKCS11_enumerate_slots(m->ctx, &m->slots, &m->quantos) != 0) {
        ERR_clear_error();
        m->slots = nullptr;
        m->quantos = 0;
    }
    mapa.emplace(caminho, m);
    return m;
}

// The reason of the last PKCS#11 failure in OpenSSL's error queue (0 when none), queue emptied.
unsigned long motivoPKCS11()
{
    // ERR_get_error hands out the oldest entry first, so the value left when the queue runs dry is
    // the newest.
    unsigned long motivo = 0;
    while (const unsigned long e = ERR_get_error())
        motivo = ERR_GET_REASON(e);
    return motivo;
}

// PKCS#11 labels are padded with blanks to a fixed width, hence the trim. A slot without a token
// or label gives an empty string.
QString rotulo(const PKCS11_SLOT *slot)
{
    return slot->token && slot->token->label ? QString::fromUtf8(slot->token->label).trimmed() : QString();
}

// Logs in to the token of `slot` or throws; the caller holds the module's `uso`. The 0 passed to
// both libp11 calls selects the ordinary user, not the security officer.
void entra(PKCS11_SLOT *slot, const QString &pin, const PedidoPIN &pedir)
{
    int logado = 0;
    if (PKCS11_is_logged_in(slot, 0, &logado) == 0 && logado)
        return;
    // Entries left by earlier calls must go, or motivoPKCS11 could take one of them for the reason
    // of a refused login.
    ERR_clear_error();
    const QString nomeToken = rotulo(slot);
    SenhaEmMemoria senha(pin);
    // A PIN given by the caller wins, and `pedir` is called only without one. Giving up and
    // answering with an empty PIN both end in SemPIN, before the token sees any attempt.
    if (senha.isEmpty() && pedir) {
        const std::optional<QString> dada = pedir(nomeToken);
        if (dada)
            senha = *dada;
    }
    if (senha.isEmpty())
        throw ErroToken(
            ErroToken::Tipo::SemPIN,
            QStringLiteral("Informe o PIN do token \"%1\" para usar o certificado.").arg(nomeToken));
    QByteArray claro = senha.utf8();
    const int r = PKCS11_login(slot, 0, claro.constData());
    // Runs before the result is examined, so that the paths that throw go through it as well.
    LimpaSegredo(claro);
    if (r == 0)
        return;
    switch (motivoPKCS11()) {
    case kPinIncorreto:
    case kPinInvalido:
    case kPinTamanho:
        throw ErroToken(ErroToken::Tipo::PINIncorreto,
                        QStringLiteral("O PIN informado para o token \"%1\" está incorreto.").arg(nomeToken));
    case kPinBloqueado:
        throw ErroToken(
            ErroToken::Tipo::PINBloqueado,
            QStringLiteral("O PIN do token \"%1\" está bloqueado; desbloqueie-o com o programa do "
                           "fabricante.")
                .arg(nomeToken));
    // Any other reason, or an empty queue (0), also counts as PINIncorreto for callers that look
    // at tipo(); only the sentence differs.
    default:
        throw ErroToken(ErroToken::Tipo::PINIncorreto,
                        QStringLiteral("O token \"%1\" recusou o PIN informado.").arg(nomeToken));
    }
}

// The XML signature library tells a key that can sign by its private exponent, which a token never
// gives out: an RSA key of a token gets a placeholder that nothing computes with (the token's key
// method makes every private operation).
bool marcaComoPrivada(EVP_PKEY *chave)
{
    // Keys of other types, such as EC, are left untouched and accepted.
    if (EVP_PKEY_get_base_id(chave) != EVP_PKEY_RSA)
        return true;
    // get1 adds a reference to the RSA object, and the unique_ptr drops just that one.
    std::unique_ptr<RSA, void (*)(RSA *)> rsa(EVP_PKEY_get1_RSA(chave), RSA_free);
    if (!rsa)
        return false;
    if (RSA_get0_d(rsa.get()))
        return true;
    BIGNUM *marcador = BN_new();
    // The null modulus and public exponent leave the key's existing ones in place. RSA_set0_key
    // takes ownership of `marcador` only when it succeeds, so it is freed here only on failure.
    if (!marcador || BN_set_word(marcador, 1) != 1 ||
        RSA_set0_key(rsa.get(), nullptr, nullptr, marcador) != 1) {
        BN_free(marcador);
        return false;
    }
    return true;
}

// Goes through a big number to get hexadecimal text, then through NormalizaNumeroSerie so both
// sides of a comparison have one form: the bytes 0A 1B print as "0A1B" and become "A1B".
QString serieDe(const X509 *x509)
{
    std::unique_ptr<BIGNUM, void (*)(BIGNUM *)> bn(ASN1_INTEGER_to_BN(X509_get0_serialNumber(x509), nullptr),
                                                   BN_free);
    char *hex = bn ? BN_bn2hex(bn.get()) : nullptr;
    const QString texto = QString::fromLatin1(hex);
    OPENSSL_free(hex);
    return NormalizaNumeroSerie(texto);
}

// Gives the first entry of that kind in the name (-1 starts the search before entry 0), or an
// empty string when there is none or it can't be converted.
QString textoNome(const X509_NAME *nome, int nid)
{
    const int i = X509_NAME_get_index_by_NID(nome, nid, -1);
    if (i < 0)
        return {};
    const ASN1_STRING *valor = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nome, i));
    unsigned char *utf8 = nullptr;
    const int n = ASN1_STRING_to_UTF8(&utf8, valor);
    if (n < 0)
        return {};
    const QString texto = QString::fromUtf8(reinterpret_cast<const char *>(utf8), n);
    OPENSSL_free(utf8);
    return texto;
}

QByteArray pemDe(X509 *x509)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    if (!bio || PEM_write_bio_X509(bio.get(), x509) != 1)
        return {};
    char *dados = nullptr;
    const long n = BIO_get_mem_data(bio.get(), &dados);
    // `dados` points into the BIO's own memory, so the bytes are copied before the BIO is freed.
    return QByteArray(dados, int(n));
}

QDate validadeDe(const X509 *x509)
{
    struct tm t = {};
    if (ASN1_TIME_to_tm(X509_get0_notAfter(x509), &t) != 1)
        return {};
    // struct tm counts years from 1900 and months from 0: 126, 2, 31 is 31 March 2026. The day is
    // the one in UTC, as certificates store it. A time that can't be read gives an invalid QDate.
    return QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

} // namespace

QList<CertificadoNoToken> CertificadosDoToken(const QString &modulo)
{
    const std::shared_ptr<Modulo> m = carregaModulo(modulo);
    std::lock_guard guarda(m->uso);
    QList<CertificadoNoToken> lista;
    for (unsigned int i = 0; i < m->quantos; ++i) {
        PKCS11_SLOT *slot = &m->slots[i];
        if (!slot->token || !slot->token->initialized)
            continue;
        PKCS11_CERT *certs = nullptr;
        unsigned int nCerts = 0;
        // A token that can't be read is passed over, so the others are still listed.
        if (PKCS11_enumerate_certs(slot->token, &certs, &nCerts) != 0) {
            ERR_clear_error();
            continue;
        }
        for (unsigned int c = 0; c < nCerts; ++c) {
            X509 *x509 = certs[c].x509;
            if (!x509)
                continue;
            CertificadoNoToken k;
            k.numeroSerie = serieDe(x509);
            k.titular = textoNome(X509_get_subject_name(x509), NID_commonName);
            k.cnpj = CNPJDoCertificado(pemDe(x509));
            // "EMPRESA LTDA:12345678000195" becomes "EMPRESA LTDA". A colon in first place is left
            // alone, since cutting there would leave no name.
            if (const qsizetype doisPontos = k.titular.lastIndexOf(QLatin1Char(':')); doisPontos > 0)
                k.titular = k.titular.left(doisPontos).trimmed();
            k.validade = validadeDe(x509);
            k.certificadora = textoNome(X509_get_issuer_name(x509), NID_commonName);
            if (k.certificadora.isEmpty())
                k.certificadora = textoNome(X509_get_issuer_name(x509), NID_organizationName);
            k.rotuloToken = rotulo(slot);
            lista.append(k);
        }
    }
    ERR_clear_error();
    return lista;
}

// "00:a1 0f" gives "A10F". Characters such as blanks and colons are dropped first, so that zeros
// before and after them count as one leading run.
QString NormalizaNumeroSerie(const QString &numeroSerie)
{
    QString r;
    for (const QChar c : numeroSerie) {
        if (c.isDigit() || (c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F')))
            r += c.toUpper();
    }
    // The last digit is kept, so a serial number of zeros gives "0" and not an empty string.
    while (r.size() > 1 && r.startsWith(QLatin1Char('0')))
        r.remove(0, 1);
    return r;
}

CertificadoA1 CertificadoDoToken(const QString &modulo, const QString &numeroSerie, const QString &pin,
                                 const PedidoPIN &pedir)
{
    const QString procurado = NormalizaNumeroSerie(numeroSerie);
    const std::shared_ptr<Modulo> m = carregaModulo(modulo);
    std::lock_guard guarda(m->uso);
    // A hit needs neither PIN nor token. Only successes are stored, so a call that failed on the
    // PIN starts over next time.
    if (auto achado = m->achados.find(procurado); achado != m->achados.end())
        return achado->second;
    for (unsigned int i = 0; i < m->quantos; ++i) {
        PKCS11_SLOT *slot = &m->slots[i];
        if (!slot->token || !slot->token->initialized)
            continue;
        PKCS11_CERT *certs = nullptr;
        unsigned int nCerts = 0;
        if (PKCS11_enumerate_certs(slot->token, &certs, &nCerts) != 0) {
            ERR_clear_error();
            continue;
        }
        for (unsigned int c = 0; c < nCerts; ++c) {
            if (!certs[c].x509 || serieDe(certs[c].x509) != procurado)
                continue;
            // Done only once the certificate has matched, so no PIN is asked for a token that
            // doesn't hold it. A throw from here ends the search without trying later slots.
            entra(slot, pin, pedir);
            // The private keys are listed only after the login.
            PKCS11_KEY *chaves = nullptr;
            unsigned int nChaves = 0;
            PKCS11_enumerate_keys(slot->token, &chaves, &nChaves);
            // libp11 pairs the key with the certificate by their shared ID. The listing's own
            // result isn't checked: a missing key is caught below as Chave.
            PKCS11_KEY *chave = PKCS11_find_key(&certs[c]);
            EVP_PKEY *objeto = chave ? PKCS11_get_private_key(chave) : nullptr;
            ERR_clear_error();
            if (!objeto || !marcaComoPrivada(objeto))
                throw ErroToken(
                    ErroToken::Tipo::Chave,
                    QStringLiteral("A chave privada do certificado %1 não foi encontrada no token \"%2\".")
                        .arg(procurado, rotulo(slot)));
            // Our own reference: the library keeps its object with the key.
            EVP_PKEY_up_ref(objeto);
            const CertificadoA1 certificado = CertificadoA1::DeChave(objeto, certs[c].x509);
            m->achados.emplace(procurado, certificado);
            return certificado;
        }
    }
    throw ErroToken(ErroToken::Tipo::NaoEncontrado,
                    QStringLiteral("Nenhum token do módulo %1 tem o certificado de número de série %2.")
                        .arg(modulo, procurado));
}

} // namespace tavil::platform
