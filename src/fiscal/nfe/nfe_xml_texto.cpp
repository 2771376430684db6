/*
 * Turns file bytes into text, normalises the XML declaration and cuts a run of concatenated NF-e
 * documents into single ones. The cutting runs a SAX parse from the current position, stops it at
 * the root's end tag and uses the byte offset reached as the cut. The callbacks report through an
 * EstadoDivisao hung on the parser context. A root that is itself a document is passed on as
 * written; a wrapper that contains an NFe is parsed again as a tree and its documents are
 * serialised one by one.
 */
#include "fiscal/nfe/nfe_xml_texto.h"

#include <cstring>

#include <QStringDecoder>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include "fiscal/nfe/fsc_exception.h"
#include "fiscal/nfe/xml_documento.h"

namespace tavil::fiscal {

namespace {

// The value of encoding="..." in a declaration at the very start of the bytes; empty when none.
QByteArray encodingDeclarado(const QByteArray &bytes)
{
    if (!bytes.startsWith("<?xml"))
        return {};
    const qsizetype fim = bytes.indexOf("?>");
    if (fim < 0)
        return {};
    const QByteArray decl = bytes.left(fim);
    const qsizetype p = decl.indexOf("encoding");
    if (p < 0)
        return {};
    // The 8 is the length of "encoding". Blanks and equals signs are skipped in any mix, so
    // encoding = 'ISO-8859-1' is read as well as the compact form.
    qsizetype i = p + 8;
    while (i < decl.size() && (decl.at(i) == ' ' || decl.at(i) == '='))
        ++i;
    if (i >= decl.size() || (decl.at(i) != '"' && decl.at(i) != '\''))
        return {};
    // The value must close with the same kind of quote that opened it; without a closing quote the
    // result is empty, as if no encoding were declared.
    const char aspa = decl.at(i);
    const qsizetype f = decl.indexOf(aspa, i + 1);
    return f < 0 ? QByteArray() : decl.mid(i + 1, f - i - 1).trimmed();
}

// Falls back to Latin-1 when Qt offers no windows-1252 decoder. The two differ only for bytes 0x80
// to 0x9F, so accented Portuguese letters come out the same.
QString windows1252(const QByteArray &bytes)
{
    QStringDecoder d("windows-1252");
    return d.isValid() ? QString(d.decode(bytes)) : QString::fromLatin1(bytes);
}

bool espaco(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// One instance serves one top-level element. If the root never closes, fim stays at -1, which
// PercorreDocumentosNFe takes as malformed input.
struct EstadoDivisao
{
    int profundidade = 0;
    long fim = -1;       // byte offset (relative to the parser's start) after the root's end tag
    QString raiz;        // local name of the root element
    bool temNFe = false; // an element named NFe was seen
};

// The parser passes the local name, so a prefixed NFe is recognised too. The root is the element
// that starts at depth 0, hence the test before the increment.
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
    // Depth 0 again means the root has closed. The offset has to be read before the stop, which
    // discards the parser's input. Without the stop, the next document would be reported as extra
    // content after the root.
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
        // The root is excluded because it is the wrapper, already known not to be a document
        // itself.
        if (n != raiz && n->type == XML_ELEMENT_NODE && ehDocumentoNFe(nomeLocal(n))) {
            saida(xmlExterno(n));
            // skip the subtree
            xmlNode *prox = n;
            // Climbs to the nearest ancestor that has a following sibling, never entering the
            // document just written. Otherwise the NFe inside an nfeProc would be delivered a
            // second time: a wrapper holding an nfeProc and then a bare NFe gives two texts, not
            // three.
            while (prox && prox != raiz && !prox->next)
                prox = prox->parent;
            n = (prox && prox != raiz) ? prox->next : nullptr;
            continue;
        }
        n = proximoElemento(n, raiz);
    }
}

} // namespace

QString DecodificaXml(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder d(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                      : QStringConverter::Utf16BE);
        return d.decode(bytes.mid(2));
    }
    const QByteArray enc = encodingDeclarado(bytes).toLower();
    // A declared UTF-8 is not taken at its word: it goes on to the check at the end, like a file
    // with no declaration. An encoding name that Qt does not know is read as windows-1252.
    if (!enc.isEmpty() && enc != "utf-8" && enc != "utf8") {
        if (enc == "iso-8859-1" || enc == "latin1" || enc == "latin-1" || enc == "iso8859-1")
            return QString::fromLatin1(bytes);
        QStringDecoder d(enc.constData());
        if (d.isValid())
            return d.decode(bytes);
        return windows1252(bytes);
    }
    // "São" saved as windows-1252 holds the byte 0xE3 followed by "o", which is not valid UTF-8,
    // so the decoder reports an error and the bytes are decoded again.
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString texto = utf8.decode(bytes);
    return utf8.hasError() ? windows1252(bytes) : texto;
}

bool DeclaraUTF8(const QString &xml)
{
    // The standard declaration is 38 characters long, with "encoding" at position 20 and "utf-8"
    // at 30, so it fits well within the 50.
    const QString inicio = xml.left(50).toLower();
    const qsizetype p = inicio.indexOf(QLatin1String("encoding"));
    return p >= 0 && inicio.indexOf(QLatin1String("utf-8"), p) > p;
}

QString RemoveDeclaracao(const QString &xml)
{
    if (!xml.startsWith(QLatin1String("<?xml")))
        return xml;
    const qsizetype fim = xml.indexOf(QLatin1String("?>"));
    if (fim < 0)
        return xml;
    qsizetype i = fim + 2;
    while (i < xml.size() && xml.at(i).isSpace())
        ++i;
    return xml.mid(i);
}

// Calling it on its own result changes nothing, because the declaration it adds passes
// DeclaraUTF8. Only the label is replaced; the characters are already Unicode, and Gravar writes
// them as UTF-8.
QString FormaUTF8(const QString &xml)
{
    if (DeclaraUTF8(xml))
        return xml;
    return kDeclaracaoUTF8 + RemoveDeclaracao(xml);
}

// Tests for presence only and verifies nothing cryptographically. Malformed XML gives false, just
// like a document without a signature.
bool TemAssinatura(const QString &xml)
{
    XmlDocPtr doc = LeXmlSeguro(xml);
    if (!doc)
        return false;
    return primeiroElemento(xmlDocGetRootElement(doc.get()),
                            [](xmlNode *n) { return nomeLocal(n) == QLatin1String("Signature"); }) != nullptr;
}

// All or nothing: if a later document is malformed, the exception discards the ones already
// collected. Callers that want those use PercorreDocumentosNFe.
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
    // Positions from here on are byte offsets into this UTF-8 copy, matching what the parser
    // counts; offsets into the QString would drift at the first accented letter.
    const QByteArray utf8 = t.toUtf8();
    qsizetype pos = 0;
    while (true) {
        // An XML declaration is legal only at the very start of the input, so blanks between
        // documents must go before the parser starts. Empty or blank text ends the loop with no
        // document and no error.
        while (pos < utf8.size() && espaco(utf8.at(pos)))
            ++pos;
        if (pos >= utf8.size())
            break;
        xmlSAXHandler sax{};
        // Without this mark libxml2 would not call the namespace-aware handlers set below. The
        // handlers left null mean that no tree is built.
        sax.initialized = XML_SAX2_MAGIC;
        sax.startElementNs = inicio;
        sax.endElementNs = fimElemento;
        sax.warning = semMensagem;
        xmlParserCtxtPtr ctx = xmlCreateMemoryParserCtxt(utf8.constData() + pos, int(utf8.size() - pos));
        if (!ctx)
            throw EFscException(QStringLiteral("XML inválido"));
        std::memcpy(ctx->sax, &sax, sizeof(sax));
        EstadoDivisao estado;
        ctx->_private = &estado;
        ctx->userData = ctx;
        // No network, no DTD, no entity substitution; the text is UTF-8 whatever it declares.
        xmlCtxtUseOptions(ctx,
                          XML_PARSE_NONET | XML_PARSE_IGNORE_ENC | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        xmlSwitchEncoding(ctx, XML_CHAR_ENCODING_UTF8);
        // The return value is not used, since stopping early on purpose also leaves the parser in
        // an error state. Success is judged by estado.fim alone.
        xmlParseDocument(ctx);
        const QString erro =
            ctx->lastError.message ? QString::fromUtf8(ctx->lastError.message).trimmed() : QString();
        // Released before anything can throw, be it the check below or the caller's callback; the
        // error text was copied out beforehand.
        xmlFreeParserCtxt(ctx);
        if (estado.fim <= 0)
            throw EFscException(QStringLiteral("XML inválido: ") + erro);
        const QByteArray trecho = utf8.mid(pos, estado.fim);
        if (ehDocumentoNFe(estado.raiz))
            saida(QString::fromUtf8(trecho));
        else if (estado.temNFe)
            documentosInternos(trecho, saida);
        // Since fim is above zero, each pass advances. With two 500-byte documents separated by a
        // line feed, pos goes from 0 to 500, the blank skip makes it 501, and the second pass ends
        // at 1001.
        pos += estado.fim;
    }
}

} // namespace tavil::fiscal
