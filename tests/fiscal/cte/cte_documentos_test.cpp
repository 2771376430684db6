// The hand-written fixtures are checked against the CT-e 4.00 package before any test uses them: the
// document (or its authorised file) against its schema, and its modal group against the modal's schema
// (the document schema leaves infModal's content unchecked).
#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "cte_documentos.h"
#include "fiscal/dfe/xml_documento.h"
#include "schema_check.h"

using namespace cte_docs;

namespace {

constexpr const char *kPacote = "cte/PL_CTe_400";

// The first child element of infModal as standalone XML (its namespace declared on it).
QString grupoDoModal(const QString &xml)
{
    tavil::fiscal::XmlDocPtr doc = tavil::fiscal::LeXmlSeguro(xml);
    if (!doc)
        return {};
    xmlNode *infModal = tavil::fiscal::primeiroElemento(xmlDocGetRootElement(doc.get()), [](xmlNode *n) {
        return tavil::fiscal::nomeLocal(n) == QLatin1String("infModal");
    });
    for (xmlNode *c = infModal ? infModal->children : nullptr; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE)
            return tavil::fiscal::xmlExterno(c);
    }
    return {};
}

struct Caso
{
    const char *nome;
    QString (*documento)();
    const char *schema;
    const char *schemaModal; // null: no modal group
};

const Caso kCasos[] = {
    {"rodoviario em cteProc", RodoviarioEmCteProc, "procCTe_v4.00.xsd", "cteModalRodoviario_v4.00.xsd"},
    {"CT-e OS de passageiros", CTeOSPassageiros, "cteOS_v4.00.xsd", "cteModalRodoviarioOS_v4.00.xsd"},
    {"GTV-e", GTVe, "GTVe_v4.00.xsd", nullptr},
    {"aereo com perigosos", AereoPerigoso, "cte_v4.00.xsd", "cteModalAereo_v4.00.xsd"},
    {"aquaviario com conteineres", AquaviarioConteineres, "cte_v4.00.xsd", "cteModalAquaviario_v4.00.xsd"},
    {"ferroviario com trafego mutuo", FerroviarioTrafegoMutuo, "cte_v4.00.xsd",
     "cteModalFerroviario_v4.00.xsd"},
    {"dutoviario", Dutoviario, "cte_v4.00.xsd", "cteModalDutoviario_v4.00.xsd"},
    {"multimodal", Multimodal, "cte_v4.00.xsd", "cteMultiModal_v4.00.xsd"},
    {"complemento", Complemento, "cte_v4.00.xsd", nullptr},
    {"substituto", Substituto, "cte_v4.00.xsd", "cteModalRodoviario_v4.00.xsd"},
};

} // namespace

TEST(DocumentosCTe, CadaDocumentoEValidoNoPacote400)
{
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(c.nome);
        const QString xml = c.documento();
        EXPECT_EQ(erroSchemaEm(xml, kPacote, c.schema), QString());
        if (c.schemaModal) {
            const QString modal = grupoDoModal(xml);
            ASSERT_FALSE(modal.isEmpty());
            EXPECT_EQ(erroSchemaEm(modal, kPacote, c.schemaModal), QString());
        }
    }
}

TEST(DocumentosCTe, AVerificacaoRecusaUmDocumentoInvalido)
{
    QString xml = Dutoviario();
    xml.replace(QStringLiteral("<cUF>35</cUF>"), QStringLiteral("<cUF>99</cUF>"));
    EXPECT_NE(erroSchemaEm(xml, kPacote, "cte_v4.00.xsd"), QString());
}
