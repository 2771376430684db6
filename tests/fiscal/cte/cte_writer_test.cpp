// The CT-e writer over a table of documents: each one read from a layout-valid text, written, checked
// against its main schema and its modal part against the modal's schema, signed with a test
// certificate, written again with its signature, verified by xmlsec1, read back by the reader and
// written once more to the same bytes.
#include "fiscal/cte/xml/cte_writer.h"

#include <functional>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "../../platform/xml/canonico_igual.h"
#include "../../platform/xml/certificado_teste.h"
#include "cte_documentos.h"
#include "cte_writer_apoio.h"
#include "fiscal/cte/xml/cte_reader.h"
#include "platform/xml/arvore_direta.h"
#include "platform/xml/assinatura_xml.h"
#include "platform/xml/canonico_texto.h"
#include "platform/xml/certificado_a1.h"
#include "platform/xml/xml_fragmento.h"
#include "schema_check.h"

using namespace tavil::fiscal;
using namespace tavil::fiscal::cte;
using namespace cte_apoio;

namespace {

// One row of the table that both tests walk. Rows are filled by position, so a new field in the
// middle shifts the initialisers of every row in Casos().
struct CasoDocumento
{
    const char *nome;
    // Holds the function, not its result: each test calls it for the row it is on and so starts
    // from its own copy of the text.
    std::function<QString()> texto;
    const char *schema;     // main schema
    const char *schemaProc; // schema of the processed form
    // Tested later by its first character, so a row without a modal part needs "" here; a null
    // pointer would be dereferenced.
    const char *modal;      // element of the modal part ("" for none)
    const char *schemaModal;
};

const std::vector<CasoDocumento> &Casos()
{
    // Built on the first call and then shared by both tests, which receive it as const.
    static const std::vector<CasoDocumento> casos = {
        {"rodoviario", cte_docs::RodoviarioEmCteProc, "cte_v4.00.xsd", "procCTe_v4.00.xsd", "rodo",
         "cteModalRodoviario_v4.00.xsd"},
        {"os_passageiros", cte_docs::CTeOSPassageiros, "cteOS_v4.00.xsd", "procCTeOS_v4.00.xsd", "rodoOS",
         "cteModalRodoviarioOS_v4.00.xsd"},
        {"aereo_perigoso", cte_docs::AereoPerigoso, "cte_v4.00.xsd", "procCTe_v4.00.xsd", "aereo",
         "cteModalAereo_v4.00.xsd"},
        {"aquaviario", cte_docs::AquaviarioConteineres, "cte_v4.00.xsd", "procCTe_v4.00.xsd", "aquav",
         "cteModalAquaviario_v4.00.xsd"},
        {"ferroviario", cte_docs::FerroviarioTrafegoMutuo, "cte_v4.00.xsd", "procCTe_v4.00.xsd", "ferrov",
         "cteModalFerroviario_v4.00.xsd"},
        {"dutoviario", cte_docs::Dutoviario, "cte_v4.00.xsd", "procCTe_v4.00.xsd", "duto",
         "cteModalDutoviario_v4.00.xsd"},
        {"multimodal", cte_docs::Multimodal, "cte_v4.00.xsd", "procCTe_v4.00.xsd", "multimodal",
         "cteMultiModal_v4.00.xsd"},
        {"gtve", cte_docs::GTVe, "GTVe_v4.00.xsd", "procGTVe_v4.00.xsd", "", ""},
        {"complemento", cte_docs::Complemento, "cte_v4.00.xsd", "procCTe_v4.00.xsd", "", ""},
        {"substituto", cte_docs::Substituto, "cte_v4.00.xsd", "procCTe_v4.00.xsd", "rodo",
         "cteModalRodoviario_v4.00.xsd"},
    };
    return casos;
}

// Keeps one certificate for the whole suite, so that it is generated and loaded once and not for
// each test.
class CTeWriterTabela : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The order matters: the certificate files are generated inside the folder, and the PFX is
        // then loaded from the path and password that the generation returned.
        s_pasta = new QTemporaryDir;
        s_teste = new tavil::testes::CertificadoTeste(tavil::testes::GeraCertificadoTeste(s_pasta->path()));
        s_cert = new tavil::platform::CertificadoA1(
            tavil::platform::CertificadoA1::CarregaPFX(s_teste->arquivoPFX, s_teste->senha));
    }
    static void TearDownTestSuite()
    {
        // Released in the reverse order of creation. Deleting the QTemporaryDir also removes the
        // folder with the certificate files and the documents written there.
        delete s_cert;
        delete s_teste;
        delete s_pasta;
    }
    static QTemporaryDir *s_pasta;
    static tavil::testes::CertificadoTeste *s_teste;
    static tavil::platform::CertificadoA1 *s_cert;
};

QTemporaryDir *CTeWriterTabela::s_pasta = nullptr;
tavil::testes::CertificadoTeste *CTeWriterTabela::s_teste = nullptr;
tavil::platform::CertificadoA1 *CTeWriterTabela::s_cert = nullptr;

// WriteOnly truncates, so a second call with the same path replaces the document. The file is
// flushed and closed when f goes out of scope, before xmlsec1 reads it. A failed ASSERT_TRUE
// leaves only this helper: the failure is recorded and the caller goes on.
void grava(const QString &caminho, const QString &texto)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
}

} // namespace

// The canonical form of infCte that signing takes from the writer's text is the library's canonical form of
// the parser's tree of that text, for every valid document of the table; a document is left to the tree only
// for an element without content, a quote or an apostrophe inside infCte.
TEST(CTeWriterCanonico, TheCanonicalFormTakenFromTheTextIsTheLibrarys)
{
    // Counts the documents whose canonical form did come from the text. Without it the test would
    // also pass if every document were left to the tree.
    int doTexto = 0;
    for (const CasoDocumento &caso : Casos()) {
        SCOPED_TRACE(caso.nome);
        TCTe cte;
        LerCTeXml(cte, comCNPJValidos(caso.texto()));
        cte.signature = TSignature();
        cte.procCTe.nProt.clear();
        cte.infCTeSupl.qrCodCTe.clear();
        TCTeW w(cte);
        ASSERT_TRUE(w.GerarXml()) << qPrintable(w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')));
        bool doTextoAqui = false;
        // An empty result means no difference; doTextoAqui is filled by the call and adds 0 or 1
        // to the count below.
        EXPECT_EQ(tavil::testes::CanonicoDoTextoDiferente(w.Gerador.ArquivoFormatoXML, "infCte", doTextoAqui),
                  "");
        doTexto += doTextoAqui;
    }
    EXPECT_GT(doTexto, 0);
}

TEST_F(CTeWriterTabela, CadaDocumentoValidoAssinadoLidoEEscritoDeNovoIgual)
{
    for (const CasoDocumento &caso : Casos()) {
        SCOPED_TRACE(caso.nome);
        TCTe cte;
        LerCTeXml(cte, comCNPJValidos(caso.texto()));
        // Start from an unsigned, unauthorised document.
        cte.signature = TSignature();
        // The table's texts may carry a protocol, as the one in processed form does; it is emptied
        // here and filled again further down.
        cte.procCTe.nProt.clear();
        cte.infCTeSupl.qrCodCTe.clear();
        // The same writer generates three times while cte changes between the calls, so the test
        // relies on each GerarXml seeing the current state of cte.
        TCTeW w(cte);
        w.IdCSRT = 1;
        w.CSRT = kCSRT;
        ASSERT_TRUE(w.GerarXml()) << qPrintable(w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')));
        const QString semAssinatura = w.Gerador.ArquivoFormatoXML;
        EXPECT_FALSE(semAssinatura.contains(QLatin1String("<Signature")));

        // The signed text itself is not kept. Its three signature values are copied into cte and
        // the writer produces the document anew, so the signature verifies only if infCte comes
        // out with the same canonical form as in the unsigned text.
        const QString assinado = tavil::platform::AssinaXml(semAssinatura, QStringLiteral("infCte"), *s_cert);
        cte.signature.DigestValue = valorElemento(assinado, "DigestValue");
        cte.signature.SignatureValue = valorElemento(assinado, "SignatureValue");
        cte.signature.X509Certificate = valorElemento(assinado, "X509Certificate");
        // Drops the three-letter prefix of the Id: "CTe3524..." gives "3524...". The URI check
        // below puts "CTe" back in front.
        const QString chave = cte.infCTe.Id.mid(3);
        // Set after signing, which is possible because the signature covers infCte alone and the
        // QR code lies outside it. The "&" must appear unescaped in the output, since it is
        // written inside CDATA.
        cte.infCTeSupl.qrCodCTe = QStringLiteral("https://dfe-portal.svrs.rs.gov.br/cte/qrCode?chCTe=") +
                                  chave + QStringLiteral("&tpAmb=2");
        ASSERT_TRUE(w.GerarXml()) << qPrintable(w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')));
        const QString comAssinatura = w.Gerador.ArquivoFormatoXML;
        EXPECT_TRUE(comAssinatura.contains(QStringLiteral("URI=\"#CTe") + chave + QLatin1Char('"')));
        EXPECT_TRUE(
            comAssinatura.contains(QStringLiteral("<qrCodCTe><![CDATA[https://dfe-portal.svrs.rs.gov.br/cte/"
                                                  "qrCode?chCTe=") +
                                   chave + QStringLiteral("&tpAmb=2]]></qrCodCTe>")));
        // An empty string from erroSchemaEm means that the text is valid.
        EXPECT_EQ(erroSchemaEm(comAssinatura, kPastaCTe, caso.schema), QString());
        if (*caso.modal) {
            EXPECT_EQ(erroSchemaEm(parteModal(comAssinatura, caso.modal), kPastaCTe, caso.schemaModal),
                      QString());
        }
        // The key in the name gives each document its own file; the processed form later
        // overwrites it.
        const QString arquivo = s_pasta->path() + QStringLiteral("/") + chave + QStringLiteral("-cte.xml");
        grava(arquivo, comAssinatura);
        QString saida;
        EXPECT_TRUE(tavil::testes::VerificaAssinaturaXmlsec1(arquivo, s_teste->arquivoPEM,
                                                             QStringLiteral("infCte"), &saida))
            << qPrintable(saida);

        // The processed form.
        TProcCTe &p = cte.procCTe;
        // p refers to the protocol inside cte, so these values reach w without further steps.
        p.tpAmb = TfscTipoAmbiente::taHomologacao;
        p.verAplic = QStringLiteral("SP-CTe-2024");
        p.chCTe = chave;
        // The value is given without an offset; the check below expects 10:21:00 to be written
        // unshifted, with -03:00 after it.
        p.dhRecbto = TDateTime::fromDateTime(QDate(2024, 3, 5), QTime(10, 21, 0));
        p.nProt = QStringLiteral("135240000012345");
        p.digVal = cte.signature.DigestValue;
        p.cStat = 100;
        p.xMotivo = QStringLiteral("Autorizado o uso do CT-e");
        ASSERT_TRUE(w.GerarXml());
        const QString processado = w.Gerador.ArquivoFormatoXML;
        EXPECT_EQ(erroSchemaEm(processado, kPastaCTe, caso.schemaProc), QString());
        EXPECT_TRUE(processado.contains(QLatin1String("<dhRecbto>2024-03-05T10:21:00-03:00</dhRecbto>")));
        grava(arquivo, processado);
        // Verified a second time because infCte now sits inside a larger document: the wrapping
        // must not alter its canonical form, for instance through namespaces.
        EXPECT_TRUE(tavil::testes::VerificaAssinaturaXmlsec1(arquivo, s_teste->arquivoPEM,
                                                             QStringLiteral("infCte"), &saida))
            << qPrintable(saida);

        // Read back and written again: the same bytes.
        TCTe lido;
        // Starts from an empty object, so signature, QR code and protocol can come only from the
        // text. Whatever the reader drops or alters shows up as a difference in the final
        // comparison.
        LerCTeXml(lido, processado);
        TCTeW w2(lido);
        // Set again because they belong to the writer and not to the document that was read; both
        // writers need the same values for the texts to match.
        w2.IdCSRT = 1;
        w2.CSRT = kCSRT;
        ASSERT_TRUE(w2.GerarXml()) << qPrintable(w2.Gerador.ListaDeAlertas.join(QLatin1Char('\n')));
        EXPECT_TRUE(textosIguais(w2.Gerador.ArquivoFormatoXML, processado));
    }
}
