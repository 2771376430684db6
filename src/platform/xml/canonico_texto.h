#pragma once

#include <vector>

#include <QByteArray>
#include <QStringView>

#include <libxml/tree.h>

#include "platform/xml/arvore_direta.h"
#include "platform/xml/saida_bytes.h"

namespace tavil::platform {

// A text or an attribute value escaped as canonical XML writes it.
inline void PoeEscapadoCanonico(SaidaBytes &saida, const xmlChar *texto, bool atributo)
{
    saida.poeEscapado(reinterpret_cast<const char *>(texto), [atributo](char c, bool &) -> const char * {
        switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return atributo ? nullptr : "&gt;";
        case '"':
            return atributo ? "&quot;" : nullptr;
        case '\t':
            return atributo ? "&#x9;" : nullptr;
        case '\n':
            return atributo ? "&#xA;" : nullptr;
        case '\r':
            return "&#xD;";
        default:
            return nullptr;
        }
    });
}

// The attributes of an element in canonical order (by name), for the canonical form written here: false when
// one is in a namespace or holds anything but text (left to the library's canonicalizer).
bool AtributosCanonicos(const xmlNode *elemento, std::vector<const xmlAttr *> &atributos);
// Writes them as the canonical form does: ` nome="valor"` each.
void PoeAtributosCanonicos(SaidaBytes &saida, const std::vector<const xmlAttr *> &atributos);

// The canonical form (inclusive canonical XML 1.0, without comments) of the element that MontaArvoreDireta
// looked for in `texto`, taken straight from the text when what lies inside the element there is already
// that form (FormaDoTexto::procuradoCanonico): its start tag written from the tree (`elemento`, that element
// in the tree built of the text: the namespace it inherits declared, its attributes in order), then the
// text's characters in UTF-8 up to its end tag. False, with `canonico` untouched, when the text is not in
// that form: the canonical form is then written from the tree.
bool CanonicoDoTexto(QStringView texto, const FormaDoTexto &forma, const xmlNode *elemento,
                     QByteArray &canonico);

} // namespace tavil::platform
