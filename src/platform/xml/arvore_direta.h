#pragma once

#include <QStringView>

#include <libxml/tree.h>

namespace tavil::platform {

// The options the signer parses a text with (no network, no messages, short texts kept in their nodes).
inline constexpr int kOpcoesLeituraAssinatura =
    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT;

// The tree of a text of the plain form the system's writers make, built straight from its characters:
// exactly the tree the library's parser makes of the text in UTF-8 with kOpcoesLeituraAssinatura (the
// same nodes, names in the document's dictionary, contents, namespaces, attributes and line numbers), in
// a fraction of the time. The form: an optional declaration `<?xml version="1.0"?>` (with
// `encoding="UTF-8"`), elements and attributes of plain ASCII names without prefixes, default namespace
// declarations, text without control characters, the five predefined entities and character references in
// texts, all on one line. Anything else (comments, CDATA, processing instructions, a DTD, prefixes, line
// breaks or tabs, an entity or reference in an attribute, ...) and anything not well-formed gives null: the
// caller then parses the text, which gives the tree or the parser's refusal as before. The caller frees the
// tree with xmlFreeDoc.
//
// With `forma` given, it tells where the root lies in the text and whether the root's markup is already
// what the serializer writes of the tree (DespejaNo): one blank before each attribute, double quotes, the
// namespace declaration first, no blank before the tag's end, `<a/>` for an element without content, only
// "&amp;", "&lt;" and "&gt;" in texts and every ">" of a text written as "&gt;", attribute values of
// printable ASCII without ">".
struct FormaDoTexto
{
    bool comoDespejado = false;
    qsizetype inicioRaiz = 0;      // where the root's start tag begins
    qsizetype fimConteudoRaiz = 0; // where the root's end tag begins (its end, for "<a/>")
    qsizetype fimRaiz = 0;         // just after the root's end tag

    // The first element below the root named `procurado` (in the order of the start tags), and whether what
    // lies inside it in the text is already its canonical form: in the tags below it one blank before each
    // attribute, double quotes, the attributes in the order of their names, no namespace declaration, no
    // blank before the tag's end, no "<a/>"; in texts only "&amp;",
    // "&lt;" and "&gt;", and every ">" written as "&gt;".
    qsizetype inicioProcurado = -1;      // its "<"; -1 when there is none
    qsizetype fimEtiquetaProcurado = -1; // just after its start tag
    qsizetype fimProcurado = -1;         // just after its end tag
    bool procuradoCanonico = false;
    const xmlNode *noProcurado = nullptr; // that element in the tree built
};
xmlDoc *MontaArvoreDireta(QStringView texto, FormaDoTexto *forma = nullptr, const char *procurado = nullptr);

} // namespace tavil::platform
