#include "platform/xml/assinatura_xml.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "certificado_teste.h"

using namespace tavil::platform;
using tavil::testes::GeraCertificadoTeste;
using tavil::testes::VerificaAssinaturaXmlsec1;

namespace {

const QString kDoc =
    QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" "
                   "Id=\"NFe123\"><ide><natOp>VENDA &amp; TROCA</natOp></ide></infNFe></NFe>");

void grava(const QString &caminho, const QString &texto)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
}

} // namespace

TEST(AssinaturaXml, AssinaComCertificadosAtualELegadoEXmlsec1Confirma)
{
    QTemporaryDir pasta;
    for (bool legado : {false, true}) {
        SCOPED_TRACE(legado ? "legado" : "atual");
        const auto teste = GeraCertificadoTeste(pasta.path(), legado);
        const CertificadoA1 cert = CertificadoA1::CarregaPFX(teste.arquivoPFX, teste.senha);
        EXPECT_EQ(cert.titular(), QStringLiteral("EMPRESA DE TESTE LTDA:11222333000181"));

        const QString assinado = AssinaXml(kDoc, QStringLiteral("infNFe"), cert);
        // One line, the signature last inside NFe, the reference to the signed element, the certificate.
        EXPECT_FALSE(assinado.contains(QLatin1Char('\n'))) << qPrintable(assinado);
        EXPECT_FALSE(assinado.startsWith(QLatin1String("<?xml")));
        EXPECT_TRUE(assinado.endsWith(QLatin1String("</Signature></NFe>")));
        EXPECT_TRUE(assinado.contains(QLatin1String("<Reference URI=\"#NFe123\">")));
        EXPECT_TRUE(assinado.contains(QLatin1String("rsa-sha1")));
        EXPECT_TRUE(assinado.contains(QStringLiteral("<X509Certificate>") + cert.certificadoBase64()));

        const QString arquivo = pasta.path() + QStringLiteral("/assinado.xml");
        grava(arquivo, assinado);
        QString saida;
        EXPECT_TRUE(VerificaAssinaturaXmlsec1(arquivo, teste.arquivoPEM, QStringLiteral("infNFe"), &saida))
            << qPrintable(saida);

        // A changed byte inside the signed element breaks the signature.
        grava(arquivo, QString(assinado).replace(QLatin1String("TROCA"), QLatin1String("TROCO")));
        EXPECT_FALSE(VerificaAssinaturaXmlsec1(arquivo, teste.arquivoPEM, QStringLiteral("infNFe")));
    }
}

TEST(AssinaturaXml, SenhaErradaElementoAusenteEDtdSaoRecusados)
{
    QTemporaryDir pasta;
    const auto teste = GeraCertificadoTeste(pasta.path());
    try {
        CertificadoA1::CarregaPFX(teste.arquivoPFX, QStringLiteral("errada"));
        FAIL() << "senha errada aceita";
    } catch (const ErroAssinaturaXml &e) {
        EXPECT_FALSE(e.mensagem().contains(QLatin1String("errada"))); // the password is never echoed
    }
    EXPECT_THROW(CertificadoA1::CarregaPFX(pasta.path() + QStringLiteral("/nao-existe.pfx"), teste.senha),
                 ErroAssinaturaXml);

    const CertificadoA1 cert = CertificadoA1::CarregaPFX(teste.arquivoPFX, teste.senha);
    EXPECT_THROW(AssinaXml(kDoc, QStringLiteral("infCTe"), cert), ErroAssinaturaXml);
    EXPECT_THROW(AssinaXml(QStringLiteral("<NFe><infNFe>"), QStringLiteral("infNFe"), cert),
                 ErroAssinaturaXml);
    // An external entity is never loaded: such a document is refused instead of signed.
    const QString comEntidade = QStringLiteral("<!DOCTYPE NFe [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>"
                                               "<NFe><infNFe Id=\"NFe1\"><a>&x;</a></infNFe></NFe>");
    EXPECT_THROW(AssinaXml(comEntidade, QStringLiteral("infNFe"), cert), ErroAssinaturaXml);
    // With an XML declaration in, the declaration comes out in UTF-8.
    EXPECT_TRUE(AssinaXml(QStringLiteral("<?xml version=\"1.0\"?>") + kDoc, QStringLiteral("infNFe"), cert)
                    .startsWith(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe")));
}
