// The hand-written fixtures are checked against the CT-e 4.00 package before any test uses them: the
// document (or its authorised file) against its schema, and its modal group against the modal's schema
// (the document schema leaves infModal's content unchecked). The schema check's model of each schema set
// proves them valid, and on faulty copies agrees with the library both ways.
#include <gtest/gtest.h>

#include <random>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "../../platform/xml/veredito_biblioteca.h"
#include "cte_documentos.h"
#include "fiscal/dfe/xml_documento.h"
#include "platform/xml/modelo_schema.h"
#include "platform/xml/schema_validator.h"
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

namespace {

using tavil::platform::ModeloSchema;

QString caminhoSchema(const char *schema)
{
    return QStringLiteral(TAVIL_SHARED_DIR "/schemas/") + QLatin1String(kPacote) + QLatin1Char('/') +
           QLatin1String(schema);
}

} // namespace

// Each fixture and its modal group, and many faulty copies of each (one to three random changes), against
// the model of their schema set and the library. The CT-e's own schema leaves infModal open to one element
// of any kind, which the model takes unchecked, as the library does.
TEST(DocumentosCTe, OModeloDoSchemaProvaOsDocumentosValidosEConcordaComABibliotecaNasCopiasComDefeito)
{
    ASSERT_NE(ModeloSchema::Compila(caminhoSchema("cte_v4.00.xsd")), nullptr);
    std::mt19937 g(4216);
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(c.nome);
        const QString xml = c.documento();
        std::vector<std::pair<QString, const char *>> partes{{xml, c.schema}};
        if (c.schemaModal)
            partes.emplace_back(grupoDoModal(xml), c.schemaModal);
        for (const auto &[texto, nomeSchema] : partes) {
            const QString schema = caminhoSchema(nomeSchema);
            const std::unique_ptr<ModeloSchema> modelo = ModeloSchema::Compila(schema);
            if (!modelo)
                continue; // validated by the library alone
            const QByteArray utf8 = texto.toUtf8();
            {
                tavil::fiscal::XmlDocPtr doc = tavil::fiscal::LeXmlSeguro(texto);
                ASSERT_TRUE(doc) << nomeSchema;
                EXPECT_EQ(modelo->Verifica(doc.get()), ModeloSchema::Veredito::Valido) << nomeSchema;
            }
            for (int n = 0; n < 100; ++n) {
                tavil::fiscal::XmlDocPtr doc = tavil::fiscal::LeXmlSeguro(texto);
                for (unsigned k = 1 + g() % 3; k > 0; --k)
                    tavil::testes::MudaArvore(doc.get(), g);
                tavil::testes::ConfereVereditos(*modelo, doc.get(), schema,
                                                std::string(nomeSchema) + " / " + std::to_string(n));
            }
        }
    }
}

// infModal holds one element of any name and namespace, whatever it holds: none, two, or text there are
// refused; a value that breaks its field's format elsewhere is refused with the field named.
TEST(DocumentosCTe, OModalAbertoDoCTeEUmValorForaDoFormatoNaValidacao)
{
    const QString schema = caminhoSchema("cte_v4.00.xsd");
    const std::unique_ptr<ModeloSchema> modelo = ModeloSchema::Compila(schema);
    ASSERT_NE(modelo, nullptr);
    const QString original = Dutoviario();
    const qsizetype abre = original.indexOf(QStringLiteral("<infModal"));
    const qsizetype inicio = original.indexOf(QLatin1Char('>'), abre) + 1;
    const qsizetype fim = original.indexOf(QStringLiteral("</infModal>"));
    ASSERT_TRUE(abre > 0 && inicio > abre && fim > inicio);
    const QString grupo = original.mid(inicio, fim - inicio);
    struct Caso
    {
        const char *nome;
        QString conteudo;
        bool valido;
    };
    const Caso casos[] = {
        {"o grupo do modal", grupo, true},
        {"outro elemento de outro espaço",
         QStringLiteral("<x:qualquer xmlns:x=\"urn:x\" a=\"1\"><y>2</y></x:qualquer>"), true},
        {"entre comentários", QStringLiteral("<!-- a --> ") + grupo + QStringLiteral(" <!-- b -->"), true},
        {"nenhum", QString(), false},
        {"dois", grupo + grupo, false},
        {"texto", QStringLiteral("texto") + grupo, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString xml = original.left(inicio) + c.conteudo + original.mid(fim);
        tavil::fiscal::XmlDocPtr doc = tavil::fiscal::LeXmlSeguro(xml);
        ASSERT_TRUE(doc);
        EXPECT_EQ(tavil::testes::ValidaPelaBiblioteca(doc.get(), schema) == 0, c.valido);
        EXPECT_EQ(modelo->Verifica(doc.get()) == ModeloSchema::Veredito::Valido, c.valido);
        QString mensagem;
        EXPECT_EQ(tavil::platform::ValidaSchemaXml(xml, schema, mensagem), c.valido)
            << mensagem.toStdString();
    }

    QString cfop = original;
    ASSERT_TRUE(cfop.contains(QStringLiteral("<CFOP>6353</CFOP>")));
    cfop.replace(QStringLiteral("<CFOP>6353</CFOP>"), QStringLiteral("<CFOP>63</CFOP>"));
    QString mensagem;
    EXPECT_FALSE(tavil::platform::ValidaSchemaXml(cfop, schema, mensagem));
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Campo 'CFOP': o valor '63'"))) << mensagem.toStdString();
}
