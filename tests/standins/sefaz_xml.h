#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <libxml/tree.h>

// Small XML helpers of the tax-authority stand-in's services.
namespace tavil::test::sefaz {

inline const QString kNfe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// The first child element of that local name.
inline const xmlNode *child(const xmlNode *parent, const char *localName)
{
    for (const xmlNode *n = parent ? parent->children : nullptr; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST localName) == 0)
            return n;
    }
    return nullptr;
}

// The trimmed text of an element; empty for none.
inline QString text(const xmlNode *n)
{
    if (!n)
        return {};
    xmlChar *c = xmlNodeGetContent(n);
    const QString r = QString::fromUtf8(reinterpret_cast<const char *>(c)).trimmed();
    xmlFree(c);
    return r;
}

inline QString attribute(const xmlNode *n, const char *name)
{
    xmlChar *v = n ? xmlGetProp(const_cast<xmlNode *>(n), BAD_CAST name) : nullptr;
    const QString r = v ? QString::fromUtf8(reinterpret_cast<const char *>(v)) : QString();
    xmlFree(v);
    return r;
}

// <name>value</name>, the value escaped.
inline QString element(const QString &name, const QString &value)
{
    return QLatin1Char('<') + name + QLatin1Char('>') + value.toHtmlEscaped() + QStringLiteral("</") + name +
           QLatin1Char('>');
}

// The authority's clock as the layouts write it.
inline QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           QStringLiteral("-03:00");
}

// gzip of the bytes (best compression).
QByteArray gzipBytes(const QByteArray &data);

} // namespace tavil::test::sefaz
