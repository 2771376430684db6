/*
 * Supports the writer tests by preparing sample texts and taking written XML apart. Samples first
 * pass through the CNPJ replacement; written text can then be searched for one element's value,
 * cut down to its modal part, or compared with an expected text. The functions share no state, and
 * the lookups answer with an empty string when nothing is found.
 */
#include "cte_writer_apoio.h"

#include <functional>

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace cte_apoio {

QString comCNPJValidos(QString texto)
{
    static const std::pair<const char *, const char *> trocas[] = {
        {"77888999000155", "77888999000181"}, {"99888777000166", "99888777000100"},
        {"55666777000199", "55666777000181"}, {"33444555000122", "33444555000181"},
        {"33444555000203", "33444555000262"}, {"22333444000155", "22333444000181"}};
    // No replacement is itself a number to be replaced, so the order of the pairs does not matter.
    // The exchange is on plain text and also reaches a number inside a longer one, such as an
    // access key.
    for (const auto &[de, para] : trocas)
        texto.replace(QLatin1String(de), QLatin1String(para));
    return texto;
}

QString valorElemento(const QString &xml, const char *nome)
{
    const QByteArray bytes = xml.toUtf8();
    // NONET keeps the parser from loading anything over the network.
    xmlDoc *doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, "UTF-8", XML_PARSE_NONET);
    if (!doc)
        return {};
    QString valor;
    // A std::function because the lambda calls itself. It goes depth first, so the first match in
    // document order wins, and true stops every level of the search.
    std::function<bool(xmlNode *)> procura = [&](xmlNode *n) {
        for (; n; n = n->next) {
            if (n->type == XML_ELEMENT_NODE &&
                xmlStrEqual(n->name, reinterpret_cast<const xmlChar *>(nome))) {
                // Joins the text of all descendants. libxml2 allocates the buffer, so it is copied
                // before being freed.
                xmlChar *c = xmlNodeGetContent(n);
                valor = QString::fromUtf8(reinterpret_cast<const char *>(c));
                xmlFree(c);
                return true;
            }
            if (n->type == XML_ELEMENT_NODE && procura(n->children))
                return true;
        }
        return false;
    };
    procura(xmlDocGetRootElement(doc));
    xmlFreeDoc(doc);
    return valor;
}

QString parteModal(const QString &xml, const char *modal)
{
    const QString abre = QStringLiteral("<") + QString::fromLatin1(modal) + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + QString::fromLatin1(modal) + QLatin1Char('>');
    // Looks for the opening tag without attributes; one that has them gives an empty result.
    const qsizetype i = xml.indexOf(abre);
    const qsizetype f = xml.indexOf(fecha);
    if (i < 0 || f < 0)
        return {};
    return QStringLiteral("<") + QString::fromLatin1(modal) +
           QStringLiteral(" xmlns=\"http://www.portalfiscal.inf.br/cte\">") +
           xml.mid(i + abre.size(), f - i - abre.size()) + fecha;
}

::testing::AssertionResult textosIguais(const QString &obtido, const QString &esperado)
{
    if (obtido == esperado)
        return ::testing::AssertionSuccess();
    // Ends at the first difference, or at the shorter length when one text begins with the other.
    qsizetype i = 0;
    while (i < obtido.size() && i < esperado.size() && obtido[i] == esperado[i])
        ++i;
    // Shows 160 characters of each text, starting 60 before the difference.
    return ::testing::AssertionFailure()
           << "diferem na posição " << i << "\n obtido:   ..."
           << qPrintable(obtido.mid(qMax<qsizetype>(0, i - 60), 160)) << "\n esperado: ..."
           << qPrintable(esperado.mid(qMax<qsizetype>(0, i - 60), 160));
}

} // namespace cte_apoio
