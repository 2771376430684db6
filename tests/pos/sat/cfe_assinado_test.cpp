// A CF-e and a cancellation signed in the test as a device signs them (enveloped RSA-SHA1 over infCFe,
// with a key of the test authority), read and written back: xmlsec1 still verifies them.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "cfe_fixture.h"
#include "platform/xml/assinatura_xml.h"
#include "platform/xml/certificado_a1.h"
#include "standins/test_pki.h"

namespace tavil::pos::sat::testes {
namespace {

class CFeAssinado : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pasta.isValid());
        const test::TestCertificate cert = m_pki.client(QStringLiteral("11222333000181"));
        m_pfx = m_pasta.filePath(QStringLiteral("sat.pfx"));
        ASSERT_TRUE(test::TestPki::writePfx(cert, QStringLiteral("senha"), m_pfx));
        m_ca = m_pasta.filePath(QStringLiteral("ac.pem"));
        ASSERT_TRUE(test::TestPki::writeFile(m_pki.authority().certificatePEM, m_ca));
    }

    QString assina(const QString &xml)
    {
        const platform::CertificadoA1 cert =
            platform::CertificadoA1::CarregaPFX(m_pfx, QStringLiteral("senha"));
        return platform::AssinaXml(xml, QStringLiteral("infCFe"), cert);
    }

    // xmlsec1 over the text written to a file, the device's authority trusted.
    bool verifica(const QString &xml, QString *mensagens)
    {
        const QString arquivo = m_pasta.filePath(QStringLiteral("verificar.xml"));
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        f.write(xml.toUtf8());
        f.close();
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("xmlsec1"),
                {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), m_ca,
                 QStringLiteral("--id-attr:Id"), QStringLiteral("infCFe"), arquivo});
        if (!p.waitForFinished(60000))
            return false;
        *mensagens = QString::fromUtf8(p.readAll());
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QTemporaryDir m_pasta;
    test::TestPki m_pki;
    QString m_pfx;
    QString m_ca;
};

TEST_F(CFeAssinado, SignedSaleReadAndWrittenBackStillVerifies)
{
    fscCFe::TCFe venda;
    PreencheVenda(venda, 8, true);
    DaISSQNAoServico(venda);
    const QString assinado = assina(venda.GerarXML(false));
    QString msg;
    ASSERT_TRUE(verifica(assinado, &msg)) << msg.toStdString();

    fscCFe::TCFe lido;
    lido.SetXMLString(assinado);
    EXPECT_EQ(lido.signature.URI, QStringLiteral("#CFe35260111222333000181599000123450000123456789"));
    EXPECT_FALSE(lido.signature.DigestValue.isEmpty());
    EXPECT_FALSE(lido.signature.X509Certificate.isEmpty());
    EXPECT_EQ(lido.AsXMLString(), assinado); // saved and printed as the device signed it
    EXPECT_TRUE(verifica(lido.AsXMLString(), &msg)) << msg.toStdString();
    // generated again from the tree, signature block included
    const QString regerado = lido.GerarXML(false);
    EXPECT_TRUE(regerado.contains(QStringLiteral("<Signature xmlns=")));
    EXPECT_TRUE(verifica(regerado, &msg)) << msg.toStdString();
}

TEST_F(CFeAssinado, SignedCancellationReadAndWrittenBackStillVerifies)
{
    fscCFeCanc::TCFeCanc canc;
    PreencheCancelamento(canc, 0.08);
    const QString assinado = assina(canc.GerarXML(false));
    QString msg;
    ASSERT_TRUE(verifica(assinado, &msg)) << msg.toStdString();
    fscCFeCanc::TCFeCanc lido;
    lido.SetXMLString(assinado);
    EXPECT_FALSE(lido.signature.SignatureValue.isEmpty());
    EXPECT_EQ(lido.AsXMLString(), assinado);
    EXPECT_TRUE(verifica(lido.AsXMLString(), &msg)) << msg.toStdString();
    EXPECT_TRUE(verifica(lido.GerarXML(false), &msg)) << msg.toStdString();
}

} // namespace
} // namespace tavil::pos::sat::testes
