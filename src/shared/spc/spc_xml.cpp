#include "shared/spc/spc_xml.h"

#include <memory>

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace tavil::shared::spc {

namespace {

xmlNode *no(NoXml *n)
{
    return reinterpret_cast<xmlNode *>(n);
}
const xmlNode *no(const NoXml *n)
{
    return reinterpret_cast<const xmlNode *>(n);
}
NoXml *spc(xmlNode *n)
{
    return reinterpret_cast<NoXml *>(n);
}
const NoXml *spc(const xmlNode *n)
{
    return reinterpret_cast<const NoXml *>(n);
}

const xmlNode *proximoElemento(const xmlNode *n)
{
    while (n && n->type != XML_ELEMENT_NODE)
        n = n->next;
    return n;
}

[[noreturn]] void invalido(const NoXml *n, const char *oque)
{
    throw ErroXmlSpc(QStringLiteral("O elemento \"%1\" não contém %2: \"%3\".")
                         .arg(QString::fromUtf8(xml::NomeLocal(n)), QString::fromUtf8(oque), xml::TextoDe(n))
                         .toStdString());
}

} // namespace

namespace xml {

NoXml *NovoFilho(NoXml *pai, const char *nome)
{
    // Unqualified: a node of its own (xmlNewChild would give it the parent's namespace).
    return spc(xmlAddChild(
        no(pai), xmlNewDocNode(no(pai)->doc, nullptr, reinterpret_cast<const xmlChar *>(nome), nullptr)));
}

void DefineTexto(NoXml *n, const QString &texto)
{
    // xmlNodeAddContent escapes what it is given ("<", "&" ...).
    const QByteArray utf8 = texto.toUtf8();
    xmlNodeAddContentLen(no(n), reinterpret_cast<const xmlChar *>(utf8.constData()), int(utf8.size()));
}

QString TextoDe(const NoXml *n)
{
    xmlChar *conteudo = xmlNodeGetContent(no(n));
    const QString texto = QString::fromUtf8(reinterpret_cast<const char *>(conteudo));
    xmlFree(conteudo);
    return texto;
}

QByteArray NomeLocal(const NoXml *n)
{
    return QByteArray(reinterpret_cast<const char *>(no(n)->name));
}

const NoXml *PrimeiroFilho(const NoXml *n)
{
    return spc(proximoElemento(no(n)->children));
}
const NoXml *ProximoIrmao(const NoXml *n)
{
    return spc(proximoElemento(no(n)->next));
}

qint64 InteiroDe(const NoXml *n, qint64 minimo, qint64 maximo)
{
    bool ok = false;
    const qint64 valor = TextoDe(n).trimmed().toLongLong(&ok);
    if (!ok || valor < minimo || valor > maximo)
        invalido(n, "um número inteiro");
    return valor;
}

bool LogicoDe(const NoXml *n)
{
    const QString t = TextoDe(n).trimmed();
    if (t == QLatin1String("true") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("0"))
        return false;
    invalido(n, "um valor lógico");
}

QDate DataDe(const NoXml *n)
{
    const QDate data = QDate::fromString(TextoDe(n).trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    if (!data.isValid())
        invalido(n, "uma data");
    return data;
}

QString TextoData(const QDate &data)
{
    return data.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace xml

QByteArray DocumentoSpc(const char *raiz, void (*escreve)(const void *, NoXml *), const void *objeto)
{
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(xmlNewDoc(reinterpret_cast<const xmlChar *>("1.0")),
                                                       &xmlFreeDoc);
    xmlNode *elemento = xmlNewNode(nullptr, reinterpret_cast<const xmlChar *>(raiz));
    xmlDocSetRootElement(doc.get(), elemento);
    escreve(objeto, spc(elemento));
    xmlBuffer *buffer = xmlBufferCreate();
    xmlNodeDump(buffer, doc.get(), elemento, 0, 0);
    QByteArray texto(reinterpret_cast<const char *>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    return texto;
}

void DocumentoParaSpc(const QByteArray &texto, void (*le)(void *, const NoXml *), void *objeto)
{
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(texto.constData(), int(texto.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        &xmlFreeDoc);
    if (!doc || !xmlDocGetRootElement(doc.get()))
        throw ErroXmlSpc("O documento XML não está bem formado.");
    le(objeto, spc(xmlDocGetRootElement(doc.get())));
}

} // namespace tavil::shared::spc
