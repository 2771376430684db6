/*
 * Cuts a text of concatenated XML documents by running a new libxml2 SAX parse from the current
 * byte position and stopping it when the root element closes. The callbacks keep depth, root name
 * and end offset in a state struct hung on the parser context; the loop uses that offset to slice
 * the text and to place the next parse. A root that is itself an NF-e document is passed on as
 * written, while another root is parsed again into a tree and searched, but only if an NFe was
 * seen inside it.
 */
#include "fiscal/nfe/xml/nfe_xml_texto.h"

#include <cstring>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/dfe/xml_documento.h"

namespace tavil::fiscal {

namespace {

bool espaco(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

struct EstadoDivisao
{
    int profundidade = 0;
    long fim = -1;       // byte offset (relative to the parser's start) after the root's end tag
    QString raiz;        // local name of the root element
    bool temNFe = false; // an element named NFe was seen
};

void inicio(void *ctx, const xmlChar *nome, const xmlChar *, const xmlChar *, int, const xmlChar **, int, int,
            const xmlChar **)
{
    auto *c = static_cast<xmlParserCtxtPtr>(ctx);
    auto *e = static_cast<EstadoDivisao *>(c->_private);
    const QString n = QString::fromUtf8(reinterpret_cast<const char *>(nome));
    if (e->profundidade == 0)
        e->raiz = n;
    if (n == QLatin1String("NFe"))
        e->temNFe = true;
    ++e->profundidade;
}

void fimElemento(void *ctx, const xmlChar *, const xmlChar *, const xmlChar *)
{
    auto *c = static_cast<xmlParserCtxtPtr>(ctx);
    auto *e = static_cast<EstadoDivisao *>(c->_private);
    // For <a><b/></a> the depth runs 1, 2, 1, 0, and only the last step records the offset.
    // Parsing stops there because reading on would meet the next document as extra content after
    // the root.
    if (--e->profundidade == 0) {
        e->fim = xmlByteConsumed(c);
        xmlStopParser(c);
    }
}

void semMensagem(void *, const char *, ...) {}

bool ehDocumentoNFe(const QString &nome)
{
    return nome == QLatin1String("NFe") || nome == QLatin1String("nfeProc") ||
           nome == QLatin1String("procNFe");
}

// The documents held by a wrapper element of another kind, each written out with its namespaces.
void documentosInternos(const QByteArray &trecho, const std::function<void(const QString &)> &saida)
{
    QString erro;
    XmlDocPtr doc = LeXmlSeguro(trecho, &erro);
    if (!doc)
        throw EFscException(QStringLiteral("XML inválido: ") + erro);
    xmlNode *raiz = xmlDocGetRootElement(doc.get());
    for (xmlNode *n = raiz; n;) {
        if (n != raiz && n->type == XML_ELEMENT_NODE && ehDocumentoNFe(nomeLocal(n))) {
            saida(xmlExterno(n));
            // skip the subtree
            xmlNode *prox = n;
            // Climbs to the nearest ancestor with a next sibling, or to the root, which ends the
            // walk. Descending instead would hand over the NFe inside an nfeProc a second time.
            while (prox && prox != raiz && !prox->next)
                prox = prox->parent;
            n = (prox && prox != raiz) ? prox->next : nullptr;
            continue;
        }
        n = proximoElemento(n, raiz);
    }
}

} // namespace

QStringList DivideDocumentosNFe(const QString &texto)
{
    QStringList saida;
    PercorreDocumentosNFe(texto, [&saida](const QString &documento) { saida.append(documento); });
    return saida;
}

void PercorreDocumentosNFe(const QString &texto, const std::function<void(const QString &)> &saida)
{
    QString t = texto;
    if (t.startsWith(QChar(0xFEFF)))
        t.remove(0, 1);
    const QByteArray utf8 = t.toUtf8();
    qsizetype pos = 0;
    while (true) {
        while (pos < utf8.size() && espaco(utf8.at(pos)))
            ++pos;
        if (pos >= utf8.size())
            break;
        xmlSAXHandler sax{};
        sax.initialized = XML_SAX2_MAGIC;
        sax.startElementNs = inicio;
        sax.endElementNs = fimElemento;
        sax.warning = semMensagem;
        xmlParserCtxtPtr ctx = xmlCreateMemoryParserCtxt(utf8.constData() + pos, int(utf8.size() - pos));
        if (!ctx)
            throw EFscException(QStringLiteral("XML inválido"));
        // Copied into the handler the context already owns, so it is freed with the context.
        // Fields left null drop their events, and no tree is built in this pass.
        std::memcpy(ctx->sax, &sax, sizeof(sax));
        EstadoDivisao estado;
        // The callbacks receive the context itself, which fimElemento needs for xmlByteConsumed
        // and xmlStopParser, so the state travels in _private.
        ctx->_private = &estado;
        ctx->userData = ctx;
        // No network, no DTD, no entity substitution; the text is UTF-8 whatever it declares.
        xmlCtxtUseOptions(ctx,
                          XML_PARSE_NONET | XML_PARSE_IGNORE_ENC | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        xmlSwitchEncoding(ctx, XML_CHAR_ENCODING_UTF8);
        xmlParseDocument(ctx);
        const QString erro =
            ctx->lastError.message ? QString::fromUtf8(ctx->lastError.message).trimmed() : QString();
        // Freed before the throw and before saida runs, so an exception from either leaks nothing;
        // the error text was copied first because it belongs to the context.
        xmlFreeParserCtxt(ctx);
        // The offset is still -1 when the root never closed or no root was found.
        if (estado.fim <= 0)
            throw EFscException(QStringLiteral("XML inválido: ") + erro);
        const QByteArray trecho = utf8.mid(pos, estado.fim);
        if (ehDocumentoNFe(estado.raiz))
            saida(QString::fromUtf8(trecho));
        else if (estado.temNFe)
            documentosInternos(trecho, saida);
        // With "<NFe/>\n<NFe/>" the first pass ends at 6, the line break moves pos to 7, and the
        // second pass adds 6 to reach 13, the end.
        pos += estado.fim;
    }
}

} // namespace tavil::fiscal
