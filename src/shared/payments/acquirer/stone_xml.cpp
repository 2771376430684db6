/*
 * Turns the bytes of an acquirer document into a libxml2 tree owned by a smart pointer, and raises
 * EExtratoStone for text that does not parse, has no root element or carries a DTD.
 */
#include "shared/payments/acquirer/stone_xml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include "shared/payments/acquirer/stone_extrato.h"

namespace tavil::shared::acquirer {

namespace {
struct LiberaCtxt
{
    void operator()(xmlParserCtxt *c) const { xmlFreeParserCtxt(c); }
};
} // namespace

void LiberaDocStone::operator()(_xmlDoc *d) const
{
    xmlFreeDoc(d);
}

DocStone LeDocumentoStone(const QByteArray &bytes, const char *codificacao)
{
    std::unique_ptr<xmlParserCtxt, LiberaCtxt> ctxt(xmlNewParserCtxt());
    if (!ctxt)
        throw EExtratoStone(QStringLiteral("Não foi possível iniciar a leitura do XML."));
    // XML_PARSE_HUGE lifts the built-in size limits of libxml2. The NOERROR and NOWARNING flags
    // keep the parser from printing; the message is taken from the context below instead.
    DocStone doc(
        xmlCtxtReadMemory(ctxt.get(), bytes.constData(), int(bytes.size()), nullptr, codificacao,
                          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE));
    if (!doc || !xmlDocGetRootElement(doc.get())) {
        const xmlError *erro = xmlCtxtGetLastError(ctxt.get());
        const QString mensagem = erro && erro->message ? QString::fromUtf8(erro->message).trimmed()
                                                       : QStringLiteral("documento vazio.");
        throw EExtratoStone(
            QStringLiteral("XML inválido: ") + mensagem +
            (erro && erro->line > 0 ? QStringLiteral(" (linha %1)").arg(erro->line) : QString()));
    }
    // A DOCTYPE does not by itself make the parse fail, so it is refused here; doc frees the tree
    // when this throws.
    if (doc->intSubset || doc->extSubset)
        throw EExtratoStone(QStringLiteral("XML inválido: declarações de documento (DTD) não são aceitas."));
    return doc;
}

} // namespace tavil::shared::acquirer
