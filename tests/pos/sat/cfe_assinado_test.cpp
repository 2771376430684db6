// A CF-e and a cancellation signed in the test as a device signs them, read and written back: xmlsec1
// still verifies them.
#include <gtest/gtest.h>

#include "cfe_fixture.h"
#include "standins/sat_signer.h"

namespace tavil::pos::sat::testes {
namespace {

TEST(CFeAssinado, SignedSaleReadAndWrittenBackStillVerifies)
{
    const test::SatSigner sat;
    ASSERT_TRUE(sat.isValid());
    fscCFe::TCFe venda;
    PreencheVenda(venda, 8, true);
    DaISSQNAoServico(venda);
    const QString assinado = sat.sign(venda.GerarXML(false));
    QString msg;
    ASSERT_TRUE(sat.verify(assinado, &msg)) << msg.toStdString();

    fscCFe::TCFe lido;
    lido.SetXMLString(assinado);
    EXPECT_EQ(lido.signature.URI, QStringLiteral("#CFe35260111222333000181599000123450000123456789"));
    EXPECT_FALSE(lido.signature.DigestValue.isEmpty());
    EXPECT_FALSE(lido.signature.X509Certificate.isEmpty());
    EXPECT_EQ(lido.AsXMLString(), assinado); // saved and printed as the device signed it
    EXPECT_TRUE(sat.verify(lido.AsXMLString(), &msg)) << msg.toStdString();
    // generated again from the tree, signature block included
    const QString regerado = lido.GerarXML(false);
    EXPECT_TRUE(regerado.contains(QStringLiteral("<Signature xmlns=")));
    EXPECT_TRUE(sat.verify(regerado, &msg)) << msg.toStdString();
}

TEST(CFeAssinado, SignedCancellationReadAndWrittenBackStillVerifies)
{
    const test::SatSigner sat;
    ASSERT_TRUE(sat.isValid());
    fscCFeCanc::TCFeCanc canc;
    PreencheCancelamento(canc, 0.08);
    const QString assinado = sat.sign(canc.GerarXML(false));
    QString msg;
    ASSERT_TRUE(sat.verify(assinado, &msg)) << msg.toStdString();
    fscCFeCanc::TCFeCanc lido;
    lido.SetXMLString(assinado);
    EXPECT_FALSE(lido.signature.SignatureValue.isEmpty());
    EXPECT_EQ(lido.AsXMLString(), assinado);
    EXPECT_TRUE(sat.verify(lido.AsXMLString(), &msg)) << msg.toStdString();
    EXPECT_TRUE(sat.verify(lido.GerarXML(false), &msg)) << msg.toStdString();
}

} // namespace
} // namespace tavil::pos::sat::testes
