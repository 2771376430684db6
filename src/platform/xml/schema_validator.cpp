#include "platform/xml/schema_validator.h"

#include <memory>

#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlschemas.h>

namespace tavil::platform {

namespace {

struct Liberadores
{
    void operator()(xmlSchemaParserCtxt *p) const { xmlSchemaFreeParserCtxt(p); }
    void operator()(xmlSchema *p) const { xmlSchemaFree(p); }
    void operator()(xmlSchemaValidCtxt *p) const { xmlSchemaFreeValidCtxt(p); }
    void operator()(xmlDoc *p) const { xmlFreeDoc(p); }
};

void coleta(void *ctx, xmlErrorPtr erro)
{
    if (!erro || !erro->message)
        return;
    auto *texto = static_cast<QString *>(ctx);
    if (!texto->isEmpty())
        *texto += QLatin1Char('\n');
    if (erro->line > 0)
        *texto += QStringLiteral("Linha %1: ").arg(erro->line);
    *texto += QString::fromUtf8(erro->message).trimmed();
}

// Schemas may only pull their includes from local files while they are parsed.
class SemRede
{
public:
    SemRede() : m_anterior(xmlGetExternalEntityLoader())
    {
        xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
    }
    ~SemRede() { xmlSetExternalEntityLoader(m_anterior); }

private:
    xmlExternalEntityLoader m_anterior;
};

} // namespace

bool ValidaSchemaXml(const QString &xml, const QString &arquivoSchema, QString &mensagem)
{
    mensagem.clear();
    if (arquivoSchema.trimmed().isEmpty() || !QFileInfo::exists(arquivoSchema)) {
        mensagem = QStringLiteral("Arquivo de schema não encontrado: ") + arquivoSchema;
        return false;
    }
    std::unique_ptr<xmlSchema, Liberadores> schema;
    {
        SemRede semRede;
        std::unique_ptr<xmlSchemaParserCtxt, Liberadores> pctx(
            xmlSchemaNewParserCtxt(QFileInfo(arquivoSchema).absoluteFilePath().toUtf8().constData()));
        if (!pctx) {
            mensagem = QStringLiteral("Schema inválido: ") + arquivoSchema;
            return false;
        }
        QString erroSchema;
        xmlSchemaSetParserStructuredErrors(pctx.get(), coleta, &erroSchema);
        schema.reset(xmlSchemaParse(pctx.get()));
        if (!schema) {
            mensagem = QStringLiteral("Schema inválido: ") + arquivoSchema + QLatin1Char('\n') + erroSchema;
            return false;
        }
    }
    const QByteArray utf8 = xml.toUtf8();
    QString erroLeitura;
    xmlSetStructuredErrorFunc(&erroLeitura, coleta);
    std::unique_ptr<xmlDoc, Liberadores> doc(xmlReadMemory(utf8.constData(), int(utf8.size()), nullptr,
                                                           "UTF-8", XML_PARSE_NONET | XML_PARSE_NOWARNING));
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (!doc) {
        mensagem = QStringLiteral("XML mal formado: ") + erroLeitura;
        return false;
    }
    std::unique_ptr<xmlSchemaValidCtxt, Liberadores> vctx(xmlSchemaNewValidCtxt(schema.get()));
    xmlSchemaSetValidStructuredErrors(vctx.get(), coleta, &mensagem);
    const int r = xmlSchemaValidateDoc(vctx.get(), doc.get());
    if (r != 0 && mensagem.isEmpty())
        mensagem = QStringLiteral("XML inválido perante o schema.");
    return r == 0;
}

} // namespace tavil::platform
