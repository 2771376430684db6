// The tree built straight from a plain text is the parser's tree of that text; any other text is left to
// the parser, and what the parser refuses is never built.

#include <gtest/gtest.h>

#include <QString>

#include <libxml/parser.h>

#include "arvore_igual.h"
#include "platform/xml/arvore_direta.h"
#include "platform/xml/xml_fragmento.h"

using namespace tavil::platform;
using tavil::testes::ArvoreDiferente;

namespace {

struct Doc
{
    xmlDoc *d = nullptr;
    explicit Doc(xmlDoc *doc) : d(doc) {}
    ~Doc()
    {
        if (d)
            xmlFreeDoc(d);
    }
};

xmlDoc *doParser(const QString &texto)
{
    const QByteArray utf8 = texto.toUtf8();
    return xmlReadMemory(utf8.constData(), int(utf8.size()), nullptr, nullptr, kOpcoesLeituraAssinatura);
}

} // namespace

TEST(ArvoreDireta, BuildsWhatTheParserMakesOfAPlainText)
{
    const QString nfe = QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">");
    const QString textos[] = {
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + nfe +
            QStringLiteral("<infNFe versao=\"4.00\" Id=\"NFe123\"><ide><cUF>35</cUF></ide></infNFe></NFe>"),
        QStringLiteral("<?xml version=\"1.0\"?><a/>"),
        QStringLiteral("<a x='1' y=\"2\"/>  "),
        QStringLiteral("  <a></a>"),
        nfe + QStringLiteral("<x>AÇÚCAR &amp; CAFÉ &lt;1kg&gt; &quot;ESP&quot; D&apos;OESTE</x></NFe>"),
        // texts of every length around the one kept inside its node
        nfe + QStringLiteral(
                  "<a>1</a><a>123456789012345</a><a>1234567890123456</a><a>12345678901234567</a>"
                  "<a>ÇÇÇÇÇÇÇ</a><a>ÇÇÇÇÇÇÇÇ</a><a>&amp;&amp;&amp;</a><a>   </a><a> a  b   c </a></NFe>"),
        nfe + QStringLiteral("<a> <b/> <c>x</c>y<d x=\"a b  c\"/></a></NFe>"),
        // namespaces declared below the root, an element out of any namespace
        QStringLiteral("<a><b xmlns=\"urn:b\"><c/></b><d/></a>"),
        nfe + QStringLiteral("<infNFe/><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                             "<Reference URI=\"#NFe1\"/></SignedInfo></Signature></NFe>"),
        // characters beyond the first plane, ">" and "]" in texts and attributes
        QStringLiteral("<a v=\">]]\">x > y ]] z 😀 \u00A0\u2028</a>"),
        QStringLiteral("<a.b-c_1 _x.y=\"1\"><A/></a.b-c_1>"),
        // character references, a line break and a tab among them
        QStringLiteral("<a>d&#39;Avila &#x27;&#X;&#65;&#x1F600;&#xa;&#9;&#13;&#x00E9;</a>")
            .replace(QStringLiteral("&#X;"), QString()),
    };
    for (const QString &texto : textos) {
        SCOPED_TRACE(texto.toStdString());
        Doc direta(MontaArvoreDireta(texto));
        Doc lida(doParser(texto));
        ASSERT_TRUE(lida.d);
        ASSERT_TRUE(direta.d) << "não montada";
        EXPECT_EQ(ArvoreDiferente(direta.d, lida.d), "");
    }
}

// Texts outside the plain form (the parser reads them, or refuses them): never built.
TEST(ArvoreDireta, LeavesEveryOtherTextToTheParser)
{
    struct Caso
    {
        const char *texto;
        bool bemFormado;
    };
    const Caso casos[] = {
        {"<a><!-- c --></a>", true},
        {"<a><![CDATA[x]]></a>", true},
        {"<a><?pi x?></a>", true},
        {"<!DOCTYPE a><a/>", true},
        {"<p:a xmlns:p=\"urn:p\"/>", true},
        {"<a p:x=\"1\" xmlns:p=\"urn:p\"/>", true},
        {"<a x=\"&#65;\"/>", true},
        {"<a>\n</a>", true},
        {"<a>\t</a>", true},
        {"<a>\r\n</a>", true},
        {"<a\nx=\"1\"/>", true},
        {"<a x=\"a&amp;b\"/>", true},
        {"<a x=\"\"/>", true},
        {"<a xmlns=\"\"/>", true},
        {"<a x = \"1\"/>", true},
        {"<a></a >", true},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>", true},
        {"<?xml version='1.0'?><a/>", true},
        {"<?xml version=\"1.0\" standalone=\"yes\"?><a/>", true},
        {"<a/><!-- depois -->", true},
        // not well-formed
        {"", false},
        {"   ", false},
        {"<a>", false},
        {"<a></b>", false},
        {"<a><b></a></b>", false},
        {"<a/><b/>", false},
        {"texto<a/>", false},
        {"<a/>texto", false},
        {"<a x=\"1\" x=\"2\"/>", false},
        {"<a x=\"1\"y=\"2\"/>", false},
        {"<a x=1/>", false},
        {"<a x=\"<\"/>", false},
        {"<a>&foo;</a>", false},
        {"<a>&amp</a>", false},
        {"<a>&#;</a>", false},
        {"<a>&#x;</a>", false},
        {"<a>&#0;</a>", false},
        {"<a>&#1;</a>", false},
        {"<a>&#xD800;</a>", false},
        {"<a>&#xFFFE;</a>", false},
        {"<a>&#x110000;</a>", false},
        {"<a>&#12a;</a>", false},
        {"<a>&#65</a>", false},
        {"<a>a & b</a>", false},
        {"<a>x ]]> y</a>", false},
        {"<1a/>", false},
        {"<a xmlns=\"http://www.w3.org/XML/1998/namespace\"/>", true}, // (the parser's namespace error)
        {"<a><b xmlns=\"http://www.w3.org/2000/xmlns/\"/></a>", true},
        {"<a xmlns=\"urn:x\" xmlns=\"urn:y\"/>", false},
        {"  <?xml version=\"1.0\"?><a/>", false},
        {"<a>x</a", false},
        {"<a x=\"1", false},
    };
    for (const Caso &c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        SCOPED_TRACE(c.texto);
        Doc direta(MontaArvoreDireta(texto));
        EXPECT_FALSE(direta.d);
        Doc lida(doParser(texto));
        EXPECT_EQ(lida.d != nullptr, c.bemFormado);
    }
    // Characters XML does not allow, a broken surrogate pair, and depth past what is built directly (what the
    // parser makes of them is its own matter).
    for (const QString &texto : {QStringLiteral("<a>") + QChar(0) + QStringLiteral("</a>"),
                                 QStringLiteral("<a>") + QChar(0x1F) + QStringLiteral("</a>"),
                                 QStringLiteral("<a>") + QChar(0xFFFE) + QStringLiteral("</a>"),
                                 QStringLiteral("<a>") + QChar(0xD800) + QStringLiteral("x</a>"),
                                 QStringLiteral("<a>") + QChar(0xDC00) + QStringLiteral("</a>"),
                                 QStringLiteral("<a x=\"") + QChar(0xD800) + QStringLiteral("\"/>")}) {
        Doc direta(MontaArvoreDireta(texto));
        EXPECT_FALSE(direta.d);
    }
    QString fundo;
    for (int i = 0; i < 300; ++i)
        fundo += QStringLiteral("<a>");
    for (int i = 0; i < 300; ++i)
        fundo += QStringLiteral("</a>");
    Doc direta(MontaArvoreDireta(fundo));
    EXPECT_FALSE(direta.d);
}

// A text value over the parser's limit on its UTF-8 bytes (ten million) is refused by the parser: the text
// holding it is left to the parser, which refuses it still, even when it has fewer UTF-16 units than that.
TEST(ArvoreDireta, LeavesAValueOverTheParsersLimitToTheParser)
{
    const QString enorme =
        QStringLiteral("<a><b>") + QString(3'500'000, QChar(0x20AC)) + QStringLiteral("</b></a>");
    Doc direta(MontaArvoreDireta(enorme));
    EXPECT_FALSE(direta.d);
    Doc lida(doParser(enorme));
    EXPECT_FALSE(lida.d);
}

// The comparison sees a text, a line, a namespace and an attribute that differ.
TEST(ArvoreDireta, TheComparisonSeesWhatDiffers)
{
    const std::pair<const char *, const char *> pares[] = {
        {"<a>x</a>", "<a>y</a>"},
        {"<a><b/></a>", "<a>\n<b/></a>"},
        {"<a><b/></a>", "<a>\n<b/>\n</a>"},
        {"<a xmlns=\"urn:a\"><b/></a>", "<a xmlns=\"urn:b\"><b/></a>"},
        {"<a><b xmlns=\"urn:a\"/></a>", "<a xmlns=\"urn:a\"><b/></a>"},
        {"<a x=\"1\"/>", "<a x=\"2\"/>"},
        {"<a x=\"1\" y=\"2\"/>", "<a y=\"2\" x=\"1\"/>"},
    };
    for (const auto &[direto, outro] : pares) {
        SCOPED_TRACE(direto);
        Doc a(MontaArvoreDireta(QString::fromUtf8(direto)));
        Doc b(doParser(QString::fromUtf8(outro)));
        ASSERT_TRUE(a.d && b.d);
        EXPECT_NE(ArvoreDiferente(a.d, b.d), "");
    }
}

// Where the root lies, and whether the text is already what the tree is written as: a text in that form and
// texts that leave it in one point each.
TEST(ArvoreDireta, TellsWhetherTheTextIsTheTreeWrittenOut)
{
    const std::pair<const char *, bool> casos[] = {
        {"<a x=\"1\" y=\"2\"><b>x &amp; &lt;1&gt; Ç 😀  y</b><c/></a>", true},
        {"<a xmlns=\"urn:a\" x=\"1\"><b xmlns=\"urn:b\"/></a>", true},
        {"<a><b>&quot;</b></a>", false},
        {"<a><b>&apos;</b></a>", false},
        {"<a><b>&#65;</b></a>", false},
        {"<a><b>5 > 4</b></a>", false},
        {"<a><b></b></a>", false},
        {"<a></a>", false},
        {"<a/>", false},
        {"<a ><b/></a>", false},
        {"<a><b /></a>", false},
        {"<a x=\"1\"  y=\"2\"><b/></a>", false},
        {"<a x='1'><b/></a>", false},
        {"<a x=\"1>\"><b/></a>", false},
        {"<a x=\"ç\"><b/></a>", false},
        {"<a x=\"1\" xmlns=\"urn:a\"><b/></a>", false},
    };
    const QString declaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?> ");
    for (const auto &[texto, despejado] : casos) {
        SCOPED_TRACE(texto);
        const QString completo = declaracao + QString::fromUtf8(texto) + QStringLiteral("  ");
        FormaDoTexto forma;
        Doc direta(MontaArvoreDireta(completo, &forma));
        ASSERT_TRUE(direta.d);
        EXPECT_EQ(forma.comoDespejado, despejado);
        EXPECT_EQ(forma.inicioRaiz, declaracao.size());
        EXPECT_EQ(forma.fimRaiz, completo.size() - 2);
        EXPECT_EQ(QStringView(completo).sliced(forma.fimConteudoRaiz, forma.fimRaiz - forma.fimConteudoRaiz),
                  despejado || QByteArray(texto).endsWith("</a>") ? QStringLiteral("</a>") : QString());
        if (despejado) {
            EXPECT_EQ(DespejaNoTexto(xmlDocGetRootElement(direta.d)).toStdString(), texto);
        }
    }
    FormaDoTexto forma;
    forma.comoDespejado = true;
    EXPECT_FALSE(MontaArvoreDireta(QStringLiteral("<a><!-- x --></a>"), &forma));
    EXPECT_FALSE(forma.comoDespejado);
}

// An end tag closes only the very name its element opened with; a plain text of any length between tags is
// the parser's text.
TEST(ArvoreDireta, ClosesOnlyTheNameItOpened)
{
    for (const char *outro : {"<a></ab>", "<ab></a></ab>", "<ab></a>", "<a><b></bb></b></a>", "<a></A>",
                              "<a>x</a", "<a>x</", "<a>x<"}) {
        SCOPED_TRACE(outro);
        EXPECT_FALSE(Doc(MontaArvoreDireta(QString::fromUtf8(outro))).d);
    }
    QString longo = QStringLiteral("<a><b>");
    for (int i = 0; i < 300; ++i)
        longo += QLatin1Char("az09 .,;:-_/()=+*#$%@!?'\""[i % 24]) + QStringLiteral("<c>") +
                 QString(i % 40, QLatin1Char('x')) + QStringLiteral("</c>");
    longo += QStringLiteral("</b><bb>y</bb></a>");
    Doc direta(MontaArvoreDireta(longo));
    Doc lida(doParser(longo));
    ASSERT_TRUE(direta.d && lida.d);
    EXPECT_EQ(ArvoreDiferente(direta.d, lida.d), "");
}
