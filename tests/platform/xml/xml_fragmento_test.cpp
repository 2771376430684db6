/*
 * Checks how one element of a parsed libxml2 document is written out as text, and which encoding
 * the parser is told for text already in UTF-8. Elements are compared with hand-written literals
 * where namespaces from their ancestors matter, and with xmlNodeDump's own output where the exact
 * bytes matter. The encoding answer is compared as a name and then handed to a real parse. Nodes
 * belong to their document, which a unique_ptr frees, so they are used only while it lives.
 */
#include <memory>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <gtest/gtest.h>

#include "platform/xml/xml_fragmento.h"

namespace tavil::platform {
namespace {

// Walks depth first, a node before its children and these before its next sibling, so the first
// match in document order wins. libxml2 keeps the prefix out of name, so "b" also finds p:b. A
// null start gives null, which ends the recursion at the leaves.
const xmlNode *procura(const xmlNode *n, const char *nome)
{
    for (; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST nome) == 0)
            return n;
        if (const xmlNode *achado = procura(n->children, nome))
            return achado;
    }
    return nullptr;
}

TEST(XmlFragmento, ElementBecomesSelfContainedWithItsOwnMarkupUnchanged)
{
    struct Caso
    {
        const char *documento;
        const char *elemento;
        const char *esperado;
    };
    // Declarations inherited from ancestors are added only when the element needs them: the second
    // case gains urn:x, the third gains p for its name and q for its attribute, while in the
    // fourth r declares its own default and takes neither s nor z.
    const Caso casos[] = {
        {"<a xmlns=\"urn:x\"><b xmlns=\"urn:y\" v=\"1\"><c/></b></a>", "b",
         "<b xmlns=\"urn:y\" v=\"1\"><c/></b>"},
        {"<a xmlns=\"urn:x\"><b><c/></b></a>", "b", "<b xmlns=\"urn:x\"><c/></b>"},
        {"<p:a xmlns:p=\"urn:p\" xmlns:q=\"urn:q\"><p:b q:v=\"1\"/></p:a>", "b",
         "<p:b xmlns:p=\"urn:p\" xmlns:q=\"urn:q\" q:v=\"1\"/>"},
        {"<s:E xmlns:s=\"urn:s\" xmlns:z=\"urn:z\"><s:B><r xmlns=\"urn:r\"/></s:B></s:E>", "r",
         "<r xmlns=\"urn:r\"/>"},
        {"<a xmlns=\"urn:x\"><b><d:s xmlns:d=\"urn:d\"><d:t/></d:s></b></a>", "b",
         "<b xmlns=\"urn:x\"><d:s xmlns:d=\"urn:d\"><d:t/></d:s></b>"},
    };
    for (const Caso &c : casos) {
        std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
            xmlReadMemory(c.documento, int(strlen(c.documento)), nullptr, nullptr, XML_PARSE_NONET),
            xmlFreeDoc);
        ASSERT_TRUE(doc) << c.documento;
        auto *elemento = const_cast<xmlNode *>(procura(xmlDocGetRootElement(doc.get()), c.elemento));
        ASSERT_TRUE(elemento);
        EXPECT_EQ(XmlDoElemento(elemento), QString::fromUtf8(c.esperado)) << c.documento;
    }
}

// A node is written byte for byte as the library writes it: plain documents (escapes in texts and
// attributes, empty elements, prefixes, accents) and those the library has to write itself (comments,
// processing instructions, CDATA, attribute values beyond ASCII without a declared encoding).
TEST(DespejaNo, IgualAoDaBiblioteca)
{
    // Neighbouring literals with no comma between them join, so the first four make two documents;
    // a comma added there would leave halves that do not parse.
    const char *documentos[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe xmlns=\"urn:nfe\"><infNFe versao=\"4.00\" Id=\"N1\">"
        "<x>A&amp;B &lt;c&gt; \"d\" 'e' a\xC3\xA7\xC3\xA3o&#13;\n\tf</x><vazio></vazio><v/></infNFe></NFe>",
        "<p:a xmlns:p=\"urn:p\" xmlns=\"urn:d\" xmlns:q='urn:q'><p:b q:v=\"&lt;&amp;&gt;&quot;'&#9;&#10;&#13;\" w='1'>"
        "<c xmlns=\"\">t</c></p:b></p:a>",
        "<a v=\"a\xC3\xA7\xC3\xA3o\"><b>x</b></a>",
        "<a><!-- nota --><?pi dados?><![CDATA[<cru>]]><b/></a>",
    };
    for (const char *documento : documentos) {
        std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
            xmlReadMemory(documento, int(strlen(documento)), nullptr, nullptr, XML_PARSE_NONET), xmlFreeDoc);
        ASSERT_TRUE(doc) << documento;
        xmlNode *raiz = xmlDocGetRootElement(doc.get());
        std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buffer(xmlBufferCreate(), xmlBufferFree);
        // Level 0 and format 0 keep the library from adding indentation that is not in the
        // document.
        xmlNodeDump(buffer.get(), doc.get(), raiz, 0, 0);
        const QByteArray esperado(reinterpret_cast<const char *>(xmlBufferContent(buffer.get())),
                                  xmlBufferLength(buffer.get()));
        EXPECT_EQ(DespejaNo(raiz), esperado) << documento;
        EXPECT_EQ(DespejaNoTexto(raiz), QString::fromUtf8(esperado)) << documento;
    }
}

} // namespace
} // namespace tavil::platform

namespace tavil::platform {
namespace {

// A text already in UTF-8 is read as it is unless its declaration names another encoding; then the
// parser must be told, or an accented letter would be read as two Latin-1 characters.
TEST(CodificacaoParaUtf8, SoForcaQuandoADeclaracaoNomeiaOutra)
{
    struct Caso
    {
        const char *texto;
        const char *esperado;
    };
    const Caso casos[] = {
        {"<a/>", nullptr},
        {"<?xml version=\"1.0\"?><a/>", nullptr},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", nullptr},
        {"\xEF\xBB\xBF<?xml version='1.0' encoding = 'utf-8'?><a/>", nullptr},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>", "UTF-8"},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><a/>", "UTF-8"},
        {"<?xml version=\"1.0\" encoding=ISO-8859-1?><a/>", "UTF-8"},
    };
    for (const Caso &c : casos) {
        const char *obtido = CodificacaoParaUtf8(QByteArray(c.texto));
        // EXPECT_STREQ compares contents and takes two null pointers as equal, which the cases
        // expecting no encoding need.
        EXPECT_STREQ(obtido, c.esperado) << c.texto;
    }

    // The word is 4 characters in 6 bytes here; read as its declaration says, it would come out as
    // 6 characters.
    const QByteArray latin =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>ação</a>").toUtf8();
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(xmlReadMemory(latin.constData(), int(latin.size()),
                                                                     nullptr, CodificacaoParaUtf8(latin),
                                                                     XML_PARSE_NONET),
                                                       xmlFreeDoc);
    ASSERT_TRUE(doc);
    xmlChar *texto = xmlNodeGetContent(xmlDocGetRootElement(doc.get()));
    // Not an ASSERT, since a mismatch must still reach the xmlFree of the copy xmlNodeGetContent
    // allocated.
    EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char *>(texto)), QStringLiteral("ação"));
    xmlFree(texto);
}

} // namespace
} // namespace tavil::platform
