/*
 * Parses a small document with libxml2 and checks which names ExisteNoFilhoXML finds among the
 * direct children of a node.
 */
#include "shared/routines/data/xml_helpers.h"

#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

using namespace tavil::shared;

TEST(ExisteNoFilhoXML, ExactChildElementNames)
{
    // Without whitespace between the tags, the root's first child is infNFe itself and not a text
    // node.
    const char xml[] = "<NFe xmlns:x=\"urn:x\"><infNFe><ide/>texto<x:det/></infNFe></NFe>";
    // The size leaves out the terminating NUL.
    xmlDocPtr doc = xmlReadMemory(xml, int(sizeof(xml) - 1), nullptr, "UTF-8", XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr);
    const xmlNode *raiz = xmlDocGetRootElement(doc);
    EXPECT_TRUE(ExisteNoFilhoXML(raiz, QStringLiteral("infNFe")));
    EXPECT_FALSE(ExisteNoFilhoXML(raiz, QStringLiteral("infnfe"))); // case-sensitive
    EXPECT_FALSE(ExisteNoFilhoXML(raiz, QStringLiteral("ide")));    // a grandchild
    const xmlNode *inf = raiz->children;
    EXPECT_TRUE(ExisteNoFilhoXML(inf, QStringLiteral("ide")));
    // libxml2 keeps prefix and local name apart, yet the name is matched in its prefixed form.
    EXPECT_TRUE(ExisteNoFilhoXML(inf, QStringLiteral("x:det")));
    EXPECT_FALSE(ExisteNoFilhoXML(inf, QStringLiteral("text"))); // text nodes are not children by name
    EXPECT_FALSE(ExisteNoFilhoXML(nullptr, QStringLiteral("ide")));
    xmlFreeDoc(doc);
}
