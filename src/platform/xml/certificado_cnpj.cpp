/*
 * Extracts a CNPJ from a PEM certificate, trying the subject alternative names first and the
 * common name only when they give nothing. An unreadable certificate or an absent field ends in an
 * empty string, not an exception. The first source accepts a longer run of digits and cuts it,
 * while the second wants exactly 14.
 */
#include "platform/xml/certificado_cnpj.h"

#include <memory>

#include <openssl/bio.h>
#include <openssl/objects.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace tavil::platform {

namespace {

struct Liberadores
{
    void operator()(BIO *p) const { BIO_free(p); }
    void operator()(X509 *p) const { X509_free(p); }
    void operator()(GENERAL_NAMES *p) const { GENERAL_NAMES_free(p); }
};

// Drops punctuation, so "12.345.678/0001-95" becomes "12345678000195".
QString digitos(const QString &s)
{
    QString r;
    for (QChar c : s) {
        if (c.isDigit())
            r += c;
    }
    return r;
}

QString cnpjDosNomesAlternativos(X509 *cert)
{
    std::unique_ptr<GENERAL_NAMES, Liberadores> nomes(
        static_cast<GENERAL_NAMES *>(X509_get_ext_d2i(cert, NID_subject_alt_name, nullptr, nullptr)));
    if (!nomes)
        return {};
    std::unique_ptr<ASN1_OBJECT, decltype(&ASN1_OBJECT_free)> oidCNPJ(OBJ_txt2obj("2.16.76.1.3.3", 1),
                                                                      ASN1_OBJECT_free);
    for (int i = 0; i < sk_GENERAL_NAME_num(nomes.get()); ++i) {
        const GENERAL_NAME *nome = sk_GENERAL_NAME_value(nomes.get(), i);
        // The name's content is a union, so its type has to be tested before otherName is read.
        if (nome->type != GEN_OTHERNAME || OBJ_cmp(nome->d.otherName->type_id, oidCNPJ.get()) != 0)
            continue;
        const ASN1_TYPE *valor = nome->d.otherName->value;
        const ASN1_STRING *s = nullptr;
        // These string types share the asn1_string member; a value of another type is passed over
        // and the next name is tried.
        if (valor->type == V_ASN1_OCTET_STRING || valor->type == V_ASN1_PRINTABLESTRING ||
            valor->type == V_ASN1_UTF8STRING || valor->type == V_ASN1_IA5STRING)
            s = valor->value.asn1_string;
        if (!s)
            continue;
        const QString d = digitos(QString::fromLatin1(
            reinterpret_cast<const char *>(ASN1_STRING_get0_data(s)), ASN1_STRING_length(s)));
        if (d.size() >= 14)
            return d.left(14);
    }
    return {};
}

} // namespace

QString CNPJDoCertificado(const QByteArray &certificadoPEM)
{
    std::unique_ptr<BIO, Liberadores> bio(
        BIO_new_mem_buf(certificadoPEM.constData(), int(certificadoPEM.size())));
    if (!bio)
        return {};
    std::unique_ptr<X509, Liberadores> cert(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    if (!cert)
        return {};
    const QString alternativo = cnpjDosNomesAlternativos(cert.get());
    if (!alternativo.isEmpty())
        return alternativo;
    char cn[512] = {};
    // Zero or less means that the common name is absent or empty.
    if (X509_NAME_get_text_by_NID(X509_get_subject_name(cert.get()), NID_commonName, cn, sizeof(cn) - 1) <= 0)
        return {};
    const QString nome = QString::fromUtf8(cn);
    // The last colon is used because the company's name may hold others: "LOJA:
    // SUL:12345678000195" yields the number. An 11-digit number after it gives an empty result.
    const qsizetype p = nome.lastIndexOf(QLatin1Char(':'));
    if (p < 0)
        return {};
    const QString d = digitos(nome.mid(p + 1));
    return d.size() == 14 ? d : QString();
}

} // namespace tavil::platform
