// Schema validation, signature verification and the certificate's CNPJ.
#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "certificado_teste.h"
#include "platform/xml/assinatura_xml.h"
#include "platform/xml/certificado_a1.h"
#include "platform/xml/certificado_cnpj.h"
#include "platform/xml/schema_validator.h"
#include "platform/xml/signature_verifier.h"

using namespace tavil::platform;

namespace {

const QString kSchemaStatus =
    QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4/consStatServ_v4.00.xsd");

// The tests lean on its parts: `dados` has the Id a signature refers to and `raiz` has none, and
// "10.00" is the text they replace to alter a signed document.
const QString kDocumento = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><raiz "
                                          "xmlns=\"urn:teste\"><dados Id=\"D1\"><valor>10.00</valor>"
                                          "<nome>Ação</nome></dados></raiz>");

// A certificate whose only CNPJ is in the subject alternative name, as ICP-Brasil company certificates
// carry it.
QByteArray certificadoComNomeAlternativo(const char *cnpj)
{
    // The key and the certificate are released by OpenSSL's own functions when the function
    // returns.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> chave(EVP_RSA_gen(2048), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    // The field counts from zero, so 2 means X.509 version 3, the one that allows extensions.
    X509_set_version(cert.get(), 2);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
    X509_set_pubkey(cert.get(), chave.get());
    // This points inside the certificate: the entry added goes straight into it, and the name must
    // not be freed here. The common name has no digits, so a CNPJ found later can only come from
    // the extension.
    X509_NAME *nome = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("EMPRESA"),
                               -1, -1, 0);
    // Issuer and subject are the same name, and the certificate is signed below with its own key,
    // which makes it self-signed.
    X509_set_issuer_name(cert.get(), nome);
    const QByteArray valor = QByteArray("otherName:2.16.76.1.3.3;UTF8:") + cnpj;
    X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, valor.constData());
    EXPECT_NE(ext, nullptr);
    // The certificate stores a copy of the extension, so the original is still ours to free.
    X509_add_ext(cert.get(), ext, -1);
    X509_EXTENSION_free(ext);
    // The signature covers the names, the validity, the key and the extension, so it has to come
    // after all of them are set.
    X509_sign(cert.get(), chave.get(), EVP_sha256());
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert.get());
    char *dados = nullptr;
    // `dados` points into the BIO's own memory, so the bytes are copied into `pem` before the BIO
    // is freed.
    const long n = BIO_get_mem_data(bio, &dados);
    const QByteArray pem(dados, int(n));
    BIO_free(bio);
    return pem;
}

} // namespace

// Each kind of failure is told apart by its message: a value the schema refuses names the element,
// while broken XML and an absent schema file have openings of their own.
TEST(ValidacaoSchema, ValidInvalidAndMissingSchema)
{
    QString msg;
    const QString valido =
        QStringLiteral("<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                       "<tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>");
    EXPECT_TRUE(ValidaSchemaXml(valido, kSchemaStatus, msg)) << msg.toStdString();
    EXPECT_TRUE(msg.isEmpty());

    QString invalido = valido;
    invalido.replace(QStringLiteral("<tpAmb>2</tpAmb>"), QStringLiteral("<tpAmb>7</tpAmb>"));
    EXPECT_FALSE(ValidaSchemaXml(invalido, kSchemaStatus, msg));
    EXPECT_TRUE(msg.contains(QLatin1String("tpAmb"))) << msg.toStdString();

    EXPECT_FALSE(ValidaSchemaXml(QStringLiteral("<consStatServ"), kSchemaStatus, msg));
    EXPECT_TRUE(msg.startsWith(QStringLiteral("XML mal formado"))) << msg.toStdString();

    EXPECT_FALSE(ValidaSchemaXml(valido, QStringLiteral("/nao/existe.xsd"), msg));
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Arquivo de schema não encontrado"))) << msg.toStdString();

    // Entities are not substituted: the element stays without the text the entity would give it.
    const QString comEntidade =
        QStringLiteral("<!DOCTYPE consStatServ [<!ENTITY x \"STATUS\">]>"
                       "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                       "<tpAmb>2</tpAmb><cUF>35</cUF><xServ>&x;</xServ></consStatServ>");
    EXPECT_FALSE(ValidaSchemaXml(comEntidade, kSchemaStatus, msg));
}

// A schema file replaced (as an update installs one) is compiled again; the same file named relative to
// the current folder is the same schema; a folder is no schema.
TEST(ValidacaoSchema, AReplacedSchemaFileIsCompiledAgain)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("codigo.xsd"));
    // The new text is written beside the schema and then takes its name, so the path ends up
    // holding another file and not the old one rewritten. Closing first puts all of the text on
    // disk, and the old file is removed because `QFile::rename` does not overwrite.
    const auto grava = [&](const char *padrao) {
        const QString novo = arquivo + QStringLiteral(".novo");
        QFile f(novo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                           "<xs:element name=\"codigo\"><xs:simpleType><xs:restriction base=\"xs:string\">"
                           "<xs:pattern value=\"") +
                padrao + "\"/></xs:restriction></xs:simpleType></xs:element></xs:schema>");
        f.close();
        QFile::remove(arquivo);
        ASSERT_TRUE(QFile::rename(novo, arquivo));
    };
    const QString numeros = QStringLiteral("<codigo>123</codigo>");
    const QString letras = QStringLiteral("<codigo>abc</codigo>");
    QString msg;

    // The two patterns take opposite texts: "123" passes only the first and "abc" only the second.
    // A compiled schema kept from before the replacement would fail both expectations that follow
    // the second `grava`.
    grava("[0-9]+");
    EXPECT_TRUE(ValidaSchemaXml(numeros, arquivo, msg)) << msg.toStdString();
    EXPECT_FALSE(ValidaSchemaXml(letras, arquivo, msg));

    grava("[a-z]{1,5}");
    EXPECT_TRUE(ValidaSchemaXml(letras, arquivo, msg)) << msg.toStdString();
    EXPECT_FALSE(ValidaSchemaXml(numeros, arquivo, msg));

    // The current folder belongs to the whole process, so it is put back before the test ends. The
    // checks in between are EXPECTs, which let the test go on to that step even when one fails.
    const QString atual = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(pasta.path()));
    EXPECT_TRUE(ValidaSchemaXml(letras, QStringLiteral("codigo.xsd"), msg)) << msg.toStdString();
    EXPECT_FALSE(ValidaSchemaXml(numeros, QStringLiteral("./codigo.xsd"), msg));
    EXPECT_FALSE(ValidaSchemaXml(letras, QStringLiteral("outro.xsd"), msg));
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Arquivo de schema não encontrado"))) << msg.toStdString();
    ASSERT_TRUE(QDir::setCurrent(atual));

    // A folder exists, so it is reported as an invalid schema and not as a missing file.
    EXPECT_FALSE(ValidaSchemaXml(letras, pasta.path(), msg));
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Schema inválido"))) << msg.toStdString();
}

// Starts from one correctly signed document and spoils one thing at a time: the signed content,
// the signature value, the element asked for, and finally the presence of a signature.
TEST(VerificacaoAssinatura, SignedAlteredAndMisreferenced)
{
    QTemporaryDir pasta;
    const auto teste = tavil::testes::GeraCertificadoTeste(pasta.path());
    const CertificadoA1 cert = CertificadoA1::CarregaPFX(teste.arquivoPFX, teste.senha);
    const QString assinado = AssinaXml(kDocumento, QStringLiteral("dados"), cert);

    QString msg;
    EXPECT_TRUE(VerificaAssinaturaXml(assinado, QStringLiteral("dados"), msg)) << msg.toStdString();

    // The signature itself is untouched here, but the digest of `dados` no longer matches the one
    // that was signed.
    QString alterado = assinado;
    alterado.replace(QStringLiteral("10.00"), QStringLiteral("11.00"));
    EXPECT_FALSE(VerificaAssinaturaXml(alterado, QStringLiteral("dados"), msg));
    EXPECT_FALSE(msg.isEmpty());

    QString valorTrocado = assinado;
    // 16 is the length of `<SignatureValue>`, so `p` is the first character of the encoded
    // signature. Swapping it between `A` and `B` always changes it and keeps it valid Base64, so
    // the value still decodes but to other bytes.
    const qsizetype p = valorTrocado.indexOf(QLatin1String("<SignatureValue>")) + 16;
    valorTrocado[p] = valorTrocado.at(p) == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_FALSE(VerificaAssinaturaXml(valorTrocado, QStringLiteral("dados"), msg));

    EXPECT_FALSE(VerificaAssinaturaXml(assinado, QStringLiteral("raiz"), msg)); // no Id on that element
    EXPECT_FALSE(VerificaAssinaturaXml(kDocumento, QStringLiteral("dados"), msg));
    EXPECT_EQ(msg, QStringLiteral("Assinatura não encontrada"));
}

// A signature whose reference carries a transform besides the two of the layouts (here an XPath filter
// that leaves <valor> out of the digest) does not vouch for the element as it stands: it is refused,
// even after <valor> was changed.
TEST(VerificacaoAssinatura, TransformsOtherThanTheLayoutsAreRefused)
{
    QTemporaryDir pasta;
    const auto teste = tavil::testes::GeraCertificadoTeste(pasta.path());
    const QString modelo = pasta.path() + QStringLiteral("/modelo.xml");
    const QString saida = pasta.path() + QStringLiteral("/assinado.xml");
    QFile f(modelo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A template for xmlsec1, which fills in the empty digest, signature value and certificate.
    // The XPath keeps the nodes that are not `valor` or inside it. It needs the prefix `t` because
    // an XPath 1.0 name without a prefix means no namespace, and `valor` is in `urn:teste`.
    f.write("<raiz xmlns=\"urn:teste\"><dados Id=\"D1\"><valor>10.00</valor></dados>"
            "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
            "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
            "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
            "<Reference URI=\"#D1\"><Transforms>"
            "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
            "<Transform Algorithm=\"http://www.w3.org/TR/1999/REC-xpath-19991116\">"
            "<XPath xmlns:t=\"urn:teste\">not(ancestor-or-self::t:valor)</XPath></Transform>"
            "</Transforms><DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>"
            "<DigestValue/></Reference></SignedInfo><SignatureValue/>"
            "<KeyInfo><X509Data><X509Certificate/></X509Data></KeyInfo></Signature></raiz>");
    f.close();
    QProcess xmlsec;
    // Error output is joined to the normal output, so a failed run shows its reason in the
    // assertion below.
    xmlsec.setProcessChannelMode(QProcess::MergedChannels);
    // The document has no DTD to say which attribute is an ID, so `--id-attr:Id dados` tells the
    // tool; without it `#D1` would point to nothing.
    xmlsec.start(QStringLiteral("xmlsec1"),
                 {QStringLiteral("--sign"), QStringLiteral("--pkcs12"), teste.arquivoPFX,
                  QStringLiteral("--pwd"), teste.senha, QStringLiteral("--id-attr:Id"),
                  QStringLiteral("dados"), QStringLiteral("--output"), saida, modelo});
    // Also false when the tool cannot be started, so this test needs `xmlsec1` on the path.
    ASSERT_TRUE(xmlsec.waitForFinished(30000));
    ASSERT_EQ(xmlsec.exitCode(), 0) << xmlsec.readAll().toStdString();
    QFile assinado(saida);
    ASSERT_TRUE(assinado.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(assinado.readAll());

    QString msg;
    EXPECT_FALSE(VerificaAssinaturaXml(xml, QStringLiteral("dados"), msg));
    // With `valor` outside the digest, going from 10.00 to 99.00 leaves digest and signature value
    // mathematically right. Only a check of the transforms themselves can refuse this document.
    QString alterado = xml;
    alterado.replace(QStringLiteral("10.00"), QStringLiteral("99.00"));
    EXPECT_FALSE(VerificaAssinaturaXml(alterado, QStringLiteral("dados"), msg));
    EXPECT_FALSE(msg.isEmpty());
}

// Takes the CNPJ from each of the two places in turn. The second certificate's common name is just
// "EMPRESA", so its number must be read from the alternative name. Bytes that are no certificate
// give an empty string.
TEST(CertificadoCNPJ, FromCommonNameOrAlternativeName)
{
    QTemporaryDir pasta;
    const auto teste = tavil::testes::GeraCertificadoTeste(pasta.path());
    const CertificadoA1 cert = CertificadoA1::CarregaPFX(teste.arquivoPFX, teste.senha);
    EXPECT_EQ(CNPJDoCertificado(cert.certificadoPEM()), QStringLiteral("11222333000181"));
    EXPECT_EQ(CNPJDoCertificado(certificadoComNomeAlternativo("44555666000181")),
              QStringLiteral("44555666000181"));
    EXPECT_EQ(CNPJDoCertificado("não é um certificado"), QString());
}
