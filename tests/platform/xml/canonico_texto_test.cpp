// The signed element's canonical form taken from its text is, byte for byte, what the library's own
// canonicalisation (inclusive XML 1.0, without comments, the enveloped signature left out) makes of the
// parser's tree of that text; where the text is not in that form it is not taken from the text.

#include <gtest/gtest.h>

#include <QString>

#include "canonico_igual.h"
#include "platform/xml/arvore_direta.h"
#include "platform/xml/canonico_texto.h"

using namespace tavil::platform;
using tavil::testes::CanonicoDaBiblioteca;

TEST(CanonicoDoTexto, IsTheLibrarysCanonicalFormOfTheParsersTree)
{
    const QString nfe = QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">");
    const std::pair<QString, bool> casos[] = {
        // the fiscal form: attributes out of order on the signed element, the namespace it inherits
        {nfe + QStringLiteral("<infNFe versao=\"4.00\" Id=\"NFe35\"><ide><cUF>35</cUF><natOp>VENDA &amp; CIA "
                              "&lt;X&gt; ÇÃO 😀 \"q\" 'a' ]] \u00A0</natOp></ide><det nItem=\"1\"><prod>"
                              "<cProd>1</cProd><xProd>  a  b </xProd></prod></det><det nItem=\"2\"></det>"
                              "<infAdic><obsCont xCampo=\"x\" zz=\"y\"><xTexto>t</xTexto></obsCont></infAdic>"
                              "</infNFe></NFe>"),
         true},
        {QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>  ") + nfe +
             QStringLiteral("<infNFe Id=\"NFe1\" versao=\"4.00\"><a>1</a></infNFe><Signature xmlns=\"http://"
                            "www.w3.org/2000/09/xmldsig#\"><SignedInfo/></Signature></NFe>  "),
         true},
        // a declaration of its own (the same as above it, or another), none at all, one from further up
        {QStringLiteral("<NFe xmlns=\"urn:a\"><infNFe xmlns=\"urn:a\" versao=\"1\"><a>1</a></infNFe></NFe>"),
         true},
        {QStringLiteral("<NFe xmlns=\"urn:a\"><infNFe xmlns=\"urn:b\" versao=\"1\"><a>1</a></infNFe></NFe>"),
         true},
        {QStringLiteral("<NFe><infNFe z=\"1\" a=\"2\"><a>1</a></infNFe></NFe>"), true},
        {QStringLiteral("<a xmlns=\"urn:a\"><x><infNFe Id=\"1\"><c>1</c></infNFe></x></a>"), true},
        {QStringLiteral("<a><x xmlns=\"urn:x\"/><infNFe Id=\"1\"><c>1</c></infNFe></a>"), true},
        // its own attributes as the canonical form writes them: a quote, ">", characters beyond ASCII
        {QStringLiteral("<a><infNFe v='x\"y' w=\"1>2\" c=\"ç😀\" b=\"a  b\"><c>1</c></infNFe></a>"), true},
        // an element without content inside it, and the element itself without any
        {QStringLiteral("<a><infNFe Id=\"1\"><c></c><d>1</d></infNFe></a>"), true},
        {QStringLiteral("<a><infNFe Id=\"1\"></infNFe></a>"), true},
        // what lies outside it does not matter; the first of its name is the one
        {QStringLiteral("<a x='1'  y=\"2\"><p>5 > 4 &quot;</p><q/><infNFe Id=\"1\">ok</infNFe><r/></a>"),
         true},
        {QStringLiteral("<a><infNFe Id=\"1\"><infNFe>dentro</infNFe></infNFe><infNFe>outro</infNFe></a>"),
         true},
        {QStringLiteral("<a><c><infNFe Id=\"1\">x</infNFe></c><infNFe/></a>"), true},
        // texts out of the canonical form inside it: taken from the tree
        {QStringLiteral("<a><infNFe Id=\"1\"><c/></infNFe></a>"), false},
        {QStringLiteral("<a><infNFe Id=\"1\"/></a>"), false},
        {QStringLiteral("<a><infNFe Id=\"1\"><c>&quot;</c></infNFe></a>"), false},
        {QStringLiteral("<a><infNFe Id=\"1\"><c>&apos;</c></infNFe></a>"), false},
        {QStringLiteral("<a><infNFe Id=\"1\"><c>&#65;</c></infNFe></a>"), false},
        {QStringLiteral("<a><infNFe Id=\"1\"><c>&#x9;</c></infNFe></a>"), false},
        {QStringLiteral("<a><infNFe Id=\"1\"><c>5 > 4</c></infNFe></a>"), false},
        {QStringLiteral("<a><infNFe Id=\"1\">&quot;</infNFe></a>"), false},
        {QStringLiteral("<a><infNFe Id=\"1\"><c z=\"1\" a=\"2\">x</c></infNFe></a>"), false},
        {QStringLiteral("<a><infNFe Id=\"1\"><c a=\"1\" a.b=\"2\" A=\"3\">x</c></infNFe></a>"), false},
        {QStringLiteral("<a><infNFe Id=\"1\"><c a='1'>x</c></infNFe></a>"), false},
        {QStringLiteral("<a><infNFe Id=\"1\"><c a=\"1\"  b=\"2\">x</c></infNFe></a>"), false},
        {QStringLiteral("<a><infNFe Id=\"1\"><c a=\"1\" >x</c></infNFe></a>"), false},
        {QStringLiteral("<a><infNFe Id=\"1\"><c >x</c></infNFe></a>"), false},
        {QStringLiteral("<a xmlns=\"urn:a\"><infNFe Id=\"1\"><c xmlns=\"urn:a\">x</c></infNFe></a>"), false},
        {QStringLiteral("<a><infNFe Id=\"1\"><c xmlns=\"urn:c\">x</c></infNFe></a>"), false},
        // no such element
        {QStringLiteral("<a><infCte Id=\"1\">x</infCte></a>"), false},
    };
    for (const auto &[texto, doTexto] : casos) {
        SCOPED_TRACE(texto.toStdString());
        FormaDoTexto forma;
        const XmlDocPtr direta(MontaArvoreDireta(texto, &forma, "infNFe"));
        ASSERT_TRUE(direta) << "não montada";
        const xmlNode *elemento =
            tavil::testes::PrimeiroElemento(xmlDocGetRootElement(direta.get()), "infNFe");
        QByteArray canonico;
        ASSERT_EQ(CanonicoDoTexto(texto, forma, elemento, canonico), doTexto);
        if (doTexto) {
            const QByteArray biblioteca = CanonicoDaBiblioteca(texto, "infNFe");
            ASSERT_FALSE(biblioteca.isEmpty());
            EXPECT_EQ(canonico.toStdString(), biblioteca.toStdString());
        }
    }
    // (the library's form of the first: the inherited namespace declared, the attributes in order)
    EXPECT_TRUE(
        CanonicoDaBiblioteca(casos[0].first, "infNFe")
            .startsWith(
                "<infNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" Id=\"NFe35\" versao=\"4.00\"><ide>"));
}
