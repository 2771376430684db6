#include "platform/xml/canonico_texto.h"

#include <algorithm>
#include <vector>

#include <QStringEncoder>

namespace tavil::platform {

bool AtributosCanonicos(const xmlNode *elemento, std::vector<const xmlAttr *> &atributos)
{
    atributos.clear();
    for (const xmlAttr *a = elemento->properties; a; a = a->next) {
        if (a->ns)
            return false;
        for (const xmlNode *t = a->children; t; t = t->next) {
            if (t->type != XML_TEXT_NODE)
                return false;
        }
        atributos.push_back(a);
    }
    std::sort(atributos.begin(), atributos.end(),
              [](const xmlAttr *a, const xmlAttr *b) { return xmlStrcmp(a->name, b->name) < 0; });
    return true;
}

void PoeAtributosCanonicos(SaidaBytes &saida, const std::vector<const xmlAttr *> &atributos)
{
    for (const xmlAttr *a : atributos) {
        saida.poe(' ');
        saida.poe(reinterpret_cast<const char *>(a->name));
        saida.poe("=\"");
        for (const xmlNode *t = a->children; t; t = t->next)
            PoeEscapadoCanonico(saida, t->content, true);
        saida.poe('"');
    }
}

bool CanonicoDoTexto(QStringView texto, const FormaDoTexto &forma, const xmlNode *elemento,
                     QByteArray &canonico)
{
    if (!forma.procuradoCanonico || !elemento || elemento != forma.noProcurado ||
        forma.fimProcurado > texto.size())
        return false;
    const xmlNs *ns = elemento->ns;
    std::vector<const xmlAttr *> atributos;
    if (!AtributosCanonicos(elemento, atributos))
        return false;

    const QStringView dentro =
        texto.sliced(forma.fimEtiquetaProcurado, forma.fimProcurado - forma.fimEtiquetaProcurado);
    QStringEncoder utf8(QStringEncoder::Utf8);
    const qsizetype espaco = qsizetype(utf8.requiredSpace(dentro.size()));
    SaidaBytes saida(espaco + 512);
    saida.poe('<');
    saida.poe(reinterpret_cast<const char *>(elemento->name));
    if (ns && ns->href && *ns->href) {
        saida.poe(" xmlns=\"");
        PoeEscapadoCanonico(saida, ns->href, true);
        saida.poe('"');
    }
    PoeAtributosCanonicos(saida, atributos);
    saida.poe('>');
    QByteArray r = saida.fecha();
    const qsizetype etiqueta = r.size();
    r.resize(etiqueta + espaco);
    char *fim = utf8.appendToBuffer(r.data() + etiqueta, dentro);
    if (utf8.hasError())
        return false;
    r.truncate(fim - r.constData());
    canonico = std::move(r);
    return true;
}

} // namespace tavil::platform
