/*
 * Finds elements in a libxml2 tree and converts their text, so that readers of the portal's
 * answers can chain calls without testing each node. A missing element travels as a null pointer,
 * which the searches and the converters accept. The searches either stay among the direct children
 * or descend through the whole subtree. Returned nodes are pointers into the document and are not
 * to be freed by the caller.
 */
#include "fiscal/gnre/gnre_xml.h"

#include "fiscal/dfe/formato_campo.h"
#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/dfe/leitor.h"
#include "fiscal/dfe/xml_documento.h"

namespace tavil::fiscal::gnre::xml {

namespace {

// libxml2 keeps the prefix in the node's namespace and not in its name, so comparing the name
// ignores prefixes.
bool chama(const xmlNode *n, const char *nome)
{
    return n && n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST nome) == 0;
}

void coleta(const xmlNode *pai, const char *nome, std::vector<xmlNode *> &saida)
{
    for (xmlNode *c = pai ? pai->children : nullptr; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        if (chama(c, nome))
            saida.push_back(c);
        else
            coleta(c, nome, saida);
    }
}

// Goes depth first, so the match is the first in document order and not the shallowest: in a(b(x),
// x) it returns the x inside b. Use filho when the level matters.
xmlNode *primeiro(const xmlNode *pai, const char *nome)
{
    for (xmlNode *c = pai ? pai->children : nullptr; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        if (chama(c, nome))
            return c;
        if (xmlNode *achado = primeiro(c, nome))
            return achado;
    }
    return nullptr;
}

} // namespace

xmlNode *busca(const xmlNode *raiz, const char *nome)
{
    return primeiro(raiz, nome);
}

xmlNode *filho(const xmlNode *pai, const char *nome)
{
    for (xmlNode *c = pai ? pai->children : nullptr; c; c = c->next) {
        if (chama(c, nome))
            return c;
    }
    return nullptr;
}

std::vector<xmlNode *> filhos(const xmlNode *pai, const char *nome)
{
    std::vector<xmlNode *> r;
    for (xmlNode *c = pai ? pai->children : nullptr; c; c = c->next) {
        if (chama(c, nome))
            r.push_back(c);
    }
    return r;
}

std::vector<xmlNode *> todos(const xmlNode *raiz, const char *nome)
{
    std::vector<xmlNode *> r;
    coleta(raiz, nome, r);
    return r;
}

QString texto(const xmlNode *no)
{
    return no ? textoNo(no).trimmed() : QString();
}

// An unreadable text such as "12a" gives 0, the same as a real zero.
int inteiro(const xmlNode *no)
{
    bool ok = false;
    const int v = texto(no).toInt(&ok);
    return ok ? v : 0;
}

// The element's name goes along to the conversion. Unlike in lerData, no exception is caught here.
platform::Currency decimal(const xmlNode *no)
{
    return ConverteDecimalLido(TfscTipoCampo::tcDe2, texto(no), no ? nomeLocal(no) : QString());
}

namespace {
platform::TDateTime lerData(const QString &t)
{
    if (t.isEmpty())
        return {};
    try {
        return ValorParaDataHora(t);
    } catch (const fiscal::EConversaoErro &) {
        return {};
    }
}
} // namespace

platform::TDateTime data(const xmlNode *no)
{
    return lerData(texto(no));
}

platform::TDateTime dataHora(const xmlNode *no)
{
    // "yyyy-mm-ddThh:mm:ss" or with a blank instead of the T; a zone after it is not taken.
    QString t = texto(no).left(19);
    // The size test keeps a date without time as it is; "2024-05-10 08:30:00-03:00" has been cut
    // to 19 characters and gets its T at index 10.
    if (t.size() > 10)
        t[10] = QLatin1Char('T');
    return lerData(t);
}

// Fields whose code does not occur keep their earlier content, and a repeated code leaves the last
// value. A tipo of 31 matches index 4 of the table and fills campos[4].
void lerValores(const xmlNode *item, const std::array<platform::Currency *, 10> &campos)
{
    static constexpr int kCodigos[] = {11, 12, 21, 22, 31, 32, 41, 42, 51, 52};
    for (const xmlNode *v : filhos(item, "valor")) {
        const int tipo = atributo(v, "tipo").toInt();
        for (std::size_t i = 0; i < campos.size(); ++i) {
            if (kCodigos[i] == tipo && campos[i])
                *campos[i] = decimal(v);
        }
    }
}

QString atributo(const xmlNode *no, const char *nome)
{
    // The qualifier is needed: unqualified, the name would find this function itself.
    return no ? fiscal::atributo(no, nome).trimmed() : QString();
}

xmlNode *raiz(TLeitor &leitor, const char *nome)
{
    xmlDoc *doc = leitor.Documento();
    xmlNode *r = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (!r)
        return nullptr;
    // Tested apart because busca looks only below the node it is given.
    if (xmlStrcmp(r->name, BAD_CAST nome) == 0)
        return r;
    return busca(r, nome);
}

} // namespace tavil::fiscal::gnre::xml
