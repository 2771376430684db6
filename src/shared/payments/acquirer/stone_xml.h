#pragma once

#include <memory>

#include <QByteArray>

struct _xmlDoc;

// The acquirer's XML read safely: no network, no document type declaration (DTD), no entity loading.
namespace tavil::shared::acquirer {

struct LiberaDocStone
{
    void operator()(_xmlDoc *d) const;
};
using DocStone = std::unique_ptr<_xmlDoc, LiberaDocStone>;

// The document of the bytes (`codificacao` as libxml2 names it, or none: the bytes say it). A text that is
// not well-formed XML raises EExtratoStone with "XML inválido: " and the parser's message.
DocStone LeDocumentoStone(const QByteArray &bytes, const char *codificacao = nullptr);

} // namespace tavil::shared::acquirer
