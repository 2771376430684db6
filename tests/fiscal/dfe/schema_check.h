#pragma once

#include <QByteArray>
#include <QString>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

// Validates a text against one of the official layout schemas read in place from the shared folder:
// the schema file named `schema` in the folder `pasta` (under the shared schemas folder). Empty when valid.
inline QString erroSchemaEm(const QString &xml, const char *pasta, const char *schema)
{
    const QByteArray caminho = QByteArray(TAVIL_SHARED_DIR "/schemas/") + pasta + '/' + schema;
    xmlSchemaParserCtxtPtr pctx = xmlSchemaNewParserCtxt(caminho.constData());
    xmlSchemaPtr s = xmlSchemaParse(pctx);
    xmlSchemaFreeParserCtxt(pctx);
    if (!s)
        return QStringLiteral("schema not loaded: ") + QString::fromUtf8(caminho);
    const QByteArray utf8 = xml.toUtf8();
    xmlDocPtr doc = xmlReadMemory(utf8.constData(), int(utf8.size()), nullptr, "UTF-8", XML_PARSE_NONET);
    QString erro;
    if (!doc) {
        erro = QStringLiteral("not well-formed");
    } else {
        xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(s);
        xmlSetStructuredErrorFunc(&erro, [](void *ctx, xmlErrorPtr e) {
            *static_cast<QString *>(ctx) += QString::fromUtf8(e->message);
        });
        const int r = xmlSchemaValidateDoc(v, doc);
        xmlSetStructuredErrorFunc(nullptr, nullptr);
        if (r != 0 && erro.isEmpty())
            erro = QStringLiteral("invalid");
        xmlSchemaFreeValidCtxt(v);
        xmlFreeDoc(doc);
    }
    xmlSchemaFree(s);
    return erro;
}

// The same against the NF-e package.
inline QString erroSchema(const QString &xml, const char *schema)
{
    return erroSchemaEm(xml, "nfe/PL_009_V4", schema);
}
