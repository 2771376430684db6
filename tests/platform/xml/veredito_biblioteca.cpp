/*
 * Obtains libxml2's own verdict on a tree and holds the schema model and the program's validation
 * against it. `ConfereVereditos` runs all three on the same tree and chooses its expectations by
 * the model's verdict. `MudaArvore` edits a tree in place, so callers apply it first and compare
 * the verdicts afterwards.
 */
#include "veredito_biblioteca.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <libxml/xmlschemas.h>

#include "platform/xml/schema_validator.h"

namespace tavil::testes {

int ValidaPelaBiblioteca(xmlDoc *doc, const QString &arquivoSchema, QString *achados)
{
    static std::map<QString, xmlSchema *> schemas;
    // The reference is to the map's own slot, so a schema compiled below stays for the rest of the
    // run and later changes to the file are not seen. A file that fails to compile leaves null
    // there: the call returns -1 and the next one tries again.
    xmlSchema *&schema = schemas[arquivoSchema];
    if (!schema) {
        xmlSchemaParserCtxt *p = xmlSchemaNewParserCtxt(arquivoSchema.toUtf8().constData());
        schema = xmlSchemaParse(p);
        xmlSchemaFreeParserCtxt(p);
    }
    if (!schema)
        return -1;
    xmlSchemaValidCtxt *v = xmlSchemaNewValidCtxt(schema);
    // The handler is a plain function pointer and cannot capture, so `achados` travels as its
    // context. When it is null the messages are dropped.
    xmlSchemaSetValidStructuredErrors(
        v,
        [](void *ctx, xmlErrorPtr e) {
            if (ctx && e && e->message)
                *static_cast<QString *>(ctx) += QString::fromUtf8(e->message);
        },
        achados);
    // 0 is valid, a positive number is a validation error and a negative one an internal failure,
    // so callers compare with 0.
    const int r = xmlSchemaValidateDoc(v, doc);
    xmlSchemaFreeValidCtxt(v);
    return r;
}

platform::ModeloSchema::Veredito ConfereVereditos(const platform::ModeloSchema &modelo, xmlDoc *doc,
                                                  const QString &arquivoSchema, const std::string &onde)
{
    using Veredito = platform::ModeloSchema::Veredito;
    QString achado;
    const Veredito v = modelo.Verifica(doc, &achado);
    const bool bibliotecaAceita = ValidaPelaBiblioteca(doc, arquivoSchema) == 0;
    QString mensagem;
    const bool aceito = platform::ValidaSchemaDoc(doc, arquivoSchema, mensagem);
    switch (v) {
    case Veredito::Valido:
        EXPECT_TRUE(bibliotecaAceita) << onde;
        EXPECT_TRUE(aceito) << onde << ": " << mensagem.toStdString();
        break;
    case Veredito::Violacao:
        EXPECT_FALSE(aceito) << onde;
        EXPECT_TRUE(mensagem.startsWith(achado)) << onde << ": " << mensagem.toStdString();
        // The library may take a tree the model refuses only over a pattern. That case is
        // recognised by the end of the message, so rewording it in the model breaks this check.
        if (bibliotecaAceita) {
            EXPECT_TRUE(achado.endsWith(QStringLiteral("não segue o formato admitido pelo schema.")))
                << onde << ": " << achado.toStdString();
        }
        break;
    case Veredito::Indeciso:
        EXPECT_EQ(aceito, bibliotecaAceita) << onde << ": " << mensagem.toStdString();
        break;
    }
    return v;
}

namespace {

// Collects descendants in document order, without the starting node. The root element is therefore
// never among those changed.
void elementosDe(xmlNode *no, std::vector<xmlNode *> &todos)
{
    for (xmlNode *f = no->children; f; f = f->next)
        if (f->type == XML_ELEMENT_NODE) {
            todos.push_back(f);
            elementosDe(f, todos);
        }
}

xmlNode *proximoElemento(xmlNode *no)
{
    for (xmlNode *f = no->next; f; f = f->next)
        if (f->type == XML_ELEMENT_NODE)
            return f;
    return nullptr;
}

} // namespace

void MudaArvore(xmlDoc *doc, std::mt19937 &g)
{
    std::vector<xmlNode *> todos;
    elementosDe(xmlDocGetRootElement(doc), todos);
    if (todos.empty())
        return;
    // These are bare pointers into the tree, and a removal frees one of them with its descendants.
    // The list therefore serves one change and is built anew at each call.
    xmlNode *no = todos[g() % todos.size()];
    static const char *const textos[] = {"", "X", "0", "1.00", "ISENTO", " 1", "99999999999999999999", "SP"};
    switch (g() % 6) {
    case 0:
        xmlUnlinkNode(no);
        xmlFreeNode(no);
        break;
    case 1:
        xmlAddNextSibling(no, xmlCopyNode(no, 1));
        break;
    case 2:
        // The next element is found before unlinking, which clears `no->next`. With children a, b,
        // c and a drawn, the order becomes b, a, c; a last element stays where it is.
        if (xmlNode *depois = proximoElemento(no)) {
            xmlUnlinkNode(no);
            xmlAddNextSibling(depois, no);
        }
        break;
    case 3:
        xmlNodeSetName(no, BAD_CAST(std::string(reinterpret_cast<const char *>(no->name)) + "x").c_str());
        break;
    case 4:
        // Only an element whose sole child is text gets a new value, so elements with children
        // keep their structure.
        if (no->children && no->children->type == XML_TEXT_NODE && !no->children->next) {
            std::string v = reinterpret_cast<const char *>(no->children->content);
            if (g() % 2 && !v.empty())
                v.erase(g() % v.size(), 1);
            else
                v = textos[g() % std::size(textos)];
            xmlNodeSetContent(no, BAD_CAST v.c_str());
        }
        break;
    default:
        // Changes the first attribute only, or adds one to an element that has none.
        if (no->properties)
            xmlSetProp(no, no->properties->name, BAD_CAST textos[g() % std::size(textos)]);
        else
            xmlSetProp(no, BAD_CAST "nItem", BAD_CAST "1");
        break;
    }
}

} // namespace tavil::testes
