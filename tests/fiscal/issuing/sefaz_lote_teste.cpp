#include "sefaz_lote_teste.h"

#include <QTemporaryDir>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <gtest/gtest.h>

#include "platform/xml/assinatura_xml.h"
#include "platform/xml/certificado_a1.h"
#include "standins/sefaz_autorizacao.h"
#include "standins/test_pki.h"

namespace tavil::test {

QByteArray AssinadoParaSefaz(const QByteArray &nfe)
{
    // Built at the first call and reused by later ones. The folder and its file are gone once the
    // lambda returns.
    static const platform::CertificadoA1 certificado = [] {
        TestPki pki;
        QTemporaryDir pasta;
        const QString pfx = pasta.filePath(QStringLiteral("cliente.pfx"));
        EXPECT_TRUE(
            TestPki::writePfx(pki.client(QStringLiteral("11222333000181")), QStringLiteral("senha"), pfx));
        return platform::CertificadoA1::CarregaPFX(pfx, QStringLiteral("senha"));
    }();
    return platform::AssinaXml(QString::fromUtf8(nfe), QStringLiteral("infNFe"), certificado).toUtf8();
}

QString EnviaLoteSefaz(SefazAuthority &sefaz, const QByteArray &documentos)
{
    const QByteArray lote =
        QByteArray("<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                   "<idLote>1</idLote><indSinc>1</indSinc>") +
        documentos + QByteArray("</enviNFe>");
    // Text that does not parse gives null: the check fails, the answer stays empty, and xmlFreeDoc
    // accepts the null.
    xmlDoc *doc = xmlReadMemory(lote.constData(), int(lote.size()), nullptr, nullptr, XML_PARSE_NONET);
    EXPECT_NE(doc, nullptr);
    const QString resposta =
        doc ? sefaz.answer(QStringLiteral("NFeAutorizacao4"), xmlDocGetRootElement(doc), lote, true, {})
            : QString();
    xmlFreeDoc(doc);
    return resposta;
}

} // namespace tavil::test
