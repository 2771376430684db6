#include "platform/xml/schema_validator.h"
#include "platform/xml/modelo_schema.h"
#include "platform/xml/xml_fragmento.h"

#include <map>
#include <memory>
#include <mutex>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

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
    void operator()(xmlParserCtxt *p) const { xmlFreeParserCtxt(p); }
    void operator()(xmlDoc *p) const { xmlFreeDoc(p); }
};

void coleta(void *ctx, const xmlError *erro)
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

void coletaErro(void *ctx, xmlErrorPtr erro)
{
    coleta(ctx, erro);
}

// Schemas may only pull their includes from local files while they are compiled. The loader is
// chosen per thread: other threads parsing at the same time keep theirs.
thread_local bool t_semRede = false;
xmlExternalEntityLoader g_carregadorAnterior = nullptr;

xmlParserInputPtr carregadorSemRede(const char *url, const char *id, xmlParserCtxtPtr ctxt)
{
    if (t_semRede)
        return xmlNoNetExternalEntityLoader(url, id, ctxt);
    return g_carregadorAnterior ? g_carregadorAnterior(url, id, ctxt) : nullptr;
}

class SemRede
{
public:
    SemRede()
    {
        static std::once_flag uma;
        std::call_once(uma, [] {
            xmlInitParser();
            g_carregadorAnterior = xmlGetExternalEntityLoader();
            xmlSetExternalEntityLoader(carregadorSemRede);
        });
        t_semRede = true;
    }
    ~SemRede() { t_semRede = false; }
    SemRede(const SemRede &) = delete;
    SemRede &operator=(const SemRede &) = delete;
};

// What tells that a schema file changed: its file, size and modification time (to the nanosecond).
struct MarcaArquivo
{
    dev_t dispositivo = 0;
    ino_t inode = 0;
    off_t tamanho = 0;
    timespec alterado{};

    bool operator==(const MarcaArquivo &o) const
    {
        return dispositivo == o.dispositivo && inode == o.inode && tamanho == o.tamanho &&
               alterado.tv_sec == o.alterado.tv_sec && alterado.tv_nsec == o.alterado.tv_nsec;
    }
};

// The file's mark, read with one system call; false when there is no such file.
bool marcaDe(const QString &caminho, MarcaArquivo &marca)
{
    struct stat st;
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0)
        return false;
    marca = {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    return true;
}

// A compiled schema set: read-only once built, so validations on several threads share it.
struct SchemaCompilado
{
    MarcaArquivo marca;
    std::shared_ptr<xmlSchema> schema;
    // The same set as plain checks (null when it uses what the model does not take): a document they prove
    // valid is valid; any other is validated by the library, which gives its findings; a definite violation
    // the checks found refuses the document even where the library takes it.
    std::shared_ptr<const ModeloSchema> modelo;
};

// The compiled schema of the file; null with the reason in `mensagem` when the file is missing or
// not a valid schema. Compiling happens under the lock (it changes the parser's entity loader).
// Each validation asks the file system once whether the file changed.
SchemaCompilado schemaDe(const QString &arquivoSchema, QString &mensagem)
{
    static std::mutex trava;
    static std::map<QString, SchemaCompilado> compilados;

    const QString caminho =
        QDir::isAbsolutePath(arquivoSchema) ? arquivoSchema : QFileInfo(arquivoSchema).absoluteFilePath();
    MarcaArquivo marca;
    if (arquivoSchema.trimmed().isEmpty() || !marcaDe(caminho, marca)) {
        mensagem = QStringLiteral("Arquivo de schema não encontrado: ") + arquivoSchema;
        return {};
    }
    std::lock_guard guarda(trava);
    auto it = compilados.find(caminho);
    if (it != compilados.end() && it->second.marca == marca)
        return it->second;

    SemRede semRede;
    std::unique_ptr<xmlSchemaParserCtxt, Liberadores> pctx(
        xmlSchemaNewParserCtxt(caminho.toUtf8().constData()));
    if (!pctx) {
        mensagem = QStringLiteral("Schema inválido: ") + arquivoSchema;
        return {};
    }
    QString erroSchema;
    xmlSchemaSetParserStructuredErrors(pctx.get(), coletaErro, &erroSchema);
    std::shared_ptr<xmlSchema> schema(xmlSchemaParse(pctx.get()), Liberadores());
    if (!schema) {
        mensagem = QStringLiteral("Schema inválido: ") + arquivoSchema + QLatin1Char('\n') + erroSchema;
        return {};
    }
    SchemaCompilado &c = compilados[caminho];
    c = {marca, schema, std::shared_ptr<const ModeloSchema>(ModeloSchema::Compila(caminho))};
    return c;
}

// Validates a parsed document against a schema already compiled.
bool validaCom(const SchemaCompilado &compilado, xmlDoc *doc, QString &mensagem)
{
    if (!doc) {
        mensagem = QStringLiteral("XML mal formado");
        return false;
    }
    QString violacao;
    if (compilado.modelo && compilado.modelo->Verifica(doc, &violacao) == ModeloSchema::Veredito::Valido)
        return true;
    xmlSchema *schema = compilado.schema.get();
    std::unique_ptr<xmlSchemaValidCtxt, Liberadores> vctx(xmlSchemaNewValidCtxt(schema));
    if (!vctx) {
        mensagem = QStringLiteral("Memória insuficiente para validar o XML");
        return false;
    }
    QString achados;
    xmlSchemaSetValidStructuredErrors(vctx.get(), coletaErro, &achados);
    const int r = xmlSchemaValidateDoc(vctx.get(), doc);
    // A definite violation the model found refuses the document with its finding first, whatever the
    // library says (its pattern engine lets some values of an alternation pass: nine digits pass
    // "[0-9]{2}|[0-9]{8}"); the library's own findings, where it has any, follow.
    if (!violacao.isEmpty()) {
        mensagem = achados.isEmpty() ? violacao : violacao + QLatin1Char('\n') + achados;
        return false;
    }
    if (r != 0)
        mensagem = achados.isEmpty() ? QStringLiteral("XML inválido perante o schema.") : achados;
    return r == 0;
}

} // namespace

bool ValidaSchemaDoc(xmlDoc *doc, const QString &arquivoSchema, QString &mensagem)
{
    mensagem.clear();
    const SchemaCompilado compilado = schemaDe(arquivoSchema, mensagem);
    return compilado.schema && validaCom(compilado, doc, mensagem);
}

bool ValidaSchemaXml(const QString &xml, const QString &arquivoSchema, QString &mensagem)
{
    mensagem.clear();
    const SchemaCompilado compilado = schemaDe(arquivoSchema, mensagem);
    if (!compilado.schema)
        return false;
    const QByteArray utf8 = xml.toUtf8();
    std::unique_ptr<xmlParserCtxt, Liberadores> ctxt(xmlNewParserCtxt());
    if (!ctxt) {
        mensagem = QStringLiteral("Memória insuficiente para ler o XML");
        return false;
    }
    std::unique_ptr<xmlDoc, Liberadores> doc(
        xmlCtxtReadMemory(ctxt.get(), utf8.constData(), int(utf8.size()), nullptr, CodificacaoParaUtf8(utf8),
                          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc || !ctxt->wellFormed) {
        const xmlError *e = xmlCtxtGetLastError(ctxt.get());
        QString erro;
        if (e)
            coleta(&erro, e);
        mensagem = QStringLiteral("XML mal formado: ") + erro;
        return false;
    }
    return validaCom(compilado, doc.get(), mensagem);
}

} // namespace tavil::platform
