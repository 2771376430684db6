// Write -> read -> write over every document of the writer's table: the second text is byte for byte
// the first; an authorised document gives back its protocol.
#include <gtest/gtest.h>

#include "fiscal/nfe/xml/nfe_reader.h"
#include "fiscal/nfe/xml/nfe_writer.h"
#include "nfe_writer_docs.h"

using namespace tavil::fiscal;

namespace {

// Returns the XML of a tree. The parameter is not const because writing also changes the tree: it
// builds the access key and stores it in infNFe.ID, which the protocol test below depends on.
QString escreve(TNFe &nfe)
{
    TNFeW w(nfe);
    w.GerarXml();
    return w.Gerador.ArquivoFormatoXML;
}

} // namespace

TEST(NFeRoundTrip, WriteReadWriteGivesIdenticalBytes)
{
    const auto casos = tavil::testes::nfe::DocumentosValidos();
    ASSERT_FALSE(casos.isEmpty());
    qsizetype lidos = 0;
    for (const auto &caso : casos) {
        std::unique_ptr<TNFe> origem = caso.monta();
        const QString primeira = escreve(*origem);
        // Two empty texts would compare as equal, so an empty first text has to stop the test
        // here.
        ASSERT_FALSE(primeira.isEmpty()) << caso.nome.toStdString();

        // A fresh tree for each document keeps values of the previous one from hiding a field the
        // reader misses.
        TNFe lido;
        TNFeR leitor(lido);
        leitor.Leitor().setArquivo(primeira);
        ASSERT_TRUE(leitor.LerXml()) << caso.nome.toStdString();
        const QString segunda = escreve(lido);
        EXPECT_EQ(segunda, primeira) << caso.nome.toStdString();
        ++lidos;
    }
    EXPECT_EQ(lidos, casos.size());
}

TEST(NFeRoundTrip, AuthorisedDocumentGivesBackItsProtocol)
{
    std::unique_ptr<TNFe> origem = tavil::testes::nfe::DocumentoBase(55);
    escreve(*origem); // builds the key
    // This needs the key, so it has to come after the first writing. That text is thrown away.
    origem->Signature.URI = QStringLiteral("#") + origem->infNFe.ID;
    origem->Signature.DigestValue = QStringLiteral("qdHfrKxK2nDf6Gdn6yp4+gBGPwE=");
    origem->Signature.SignatureValue = QStringLiteral("U2lnbmF0dXJl");
    origem->Signature.X509Certificate = QStringLiteral("Q2VydGlmaWNhZG8=");
    TProcNFe &p = origem->procNFe;
    p.Versao = QStringLiteral("4.00");
    p.tpAmb = TfscTipoAmbiente::taHomologacao;
    p.verAplic = QStringLiteral("SP_NFE_PL009_V4");
    // Drops the three letters NFe, since the protocol carries the bare 44 digits.
    p.chNFe = origem->infNFe.ID.mid(3);
    p.dhRecbto = TDateTime::fromDateTime(QDate(2024, 3, 15), QTime(10, 21, 5));
    p.nProt = QStringLiteral("135240000012345");
    p.digVal = origem->Signature.DigestValue;
    p.cStat = 100;
    p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    const QString primeira = escreve(*origem);
    // Makes sure the filled protocol was really written; without it the comparisons below would
    // have nothing to read back.
    ASSERT_TRUE(primeira.contains(QLatin1String("<protNFe")));

    TNFe lido;
    lido.SetXMLString(primeira);
    EXPECT_EQ(lido.procNFe.cStat, 100);
    EXPECT_EQ(lido.procNFe.nProt, p.nProt);
    EXPECT_EQ(lido.procNFe.chNFe, p.chNFe);
    EXPECT_EQ(lido.procNFe.dhRecbto, p.dhRecbto);
    EXPECT_EQ(lido.procNFe.digVal, p.digVal);
    EXPECT_EQ(lido.Signature.SignatureValue, origem->Signature.SignatureValue);
    lido.procNFe.Versao = p.Versao; // the wrapper's version is the writer's, not read back
    // Comparing the full text also covers the fields not checked one by one, such as the signature
    // reference and the certificate.
    EXPECT_EQ(escreve(lido), primeira);
}
