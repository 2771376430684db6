// The walk of a parsed document over a compiled schema model: true only with a proof of validity (each
// element's children matched to its content particles, every value within its type's facets). Values are
// checked only once their element's children have been matched to declarations (by name: the schema's
// particles attribute each child to one declaration), so a value outside its type's enumeration, length or
// pattern, taken as written, is a definite violation and is kept as the walk's finding.

#include <algorithm>
#include <cstring>
#include <deque>
#include <string_view>
#include <unordered_set>

#include <libxml/xmlschemastypes.h>

#include "platform/xml/modelo_schema.h"

#include <QString>

namespace tavil::platform {

class VerificacaoSchema
{
public:
    using TipoSimples = ModeloSchema::TipoSimples;
    using TipoComplexo = ModeloSchema::TipoComplexo;
    using Elemento = ModeloSchema::Elemento;
    using Particula = TipoComplexo::Particula;

    bool elemento(const Elemento &e, xmlNode *no)
    {
        if (e.complexo)
            return complexo(*e.complexo, no) && unicos(e, no);
        if (no->properties)
            return false;
        return valorDoElemento(*e.simples, no) && unicos(e, no);
    }

    // The first definite violation met (empty while none).
    const QString &violacao() const { return m_violacao; }

private:
    static bool branco(const xmlChar *s)
    {
        for (; s && *s; ++s)
            if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r')
                return false;
        return true;
    }

    static bool mesmoNome(const Elemento &e, const xmlNode *no)
    {
        // (most names that differ differ in their first letter)
        if (no->name[0] != static_cast<unsigned char>(e.nome[0]) ||
            std::strcmp(reinterpret_cast<const char *>(no->name), e.nome.c_str()) != 0)
            return false;
        if (!no->ns || !no->ns->href)
            return e.espaco.empty();
        return std::strcmp(reinterpret_cast<const char *>(no->ns->href), e.espaco.c_str()) == 0;
    }

    // The text of a node made of one text node (or none): in place; false when it holds anything else.
    static bool textoUnico(const xmlNode *primeiro, const char *&texto)
    {
        if (!primeiro) {
            texto = "";
            return true;
        }
        if (primeiro->next || (primeiro->type != XML_TEXT_NODE && primeiro->type != XML_CDATA_SECTION_NODE))
            return false;
        texto = primeiro->content ? reinterpret_cast<const char *>(primeiro->content) : "";
        return true;
    }

    static size_t caracteres(std::string_view s)
    {
        size_t n = 0;
        for (unsigned char c : s)
            n += (c & 0xC0) != 0x80;
        return n;
    }

    // The octets a base64 text the library took stands for.
    static size_t octetosBase64(std::string_view s)
    {
        size_t n = 0;
        for (unsigned char c : s)
            n += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                 c == '/';
        return n * 3 / 4;
    }

    static bool precisaNormalizar(std::string_view s, TipoSimples::Espaco espaco)
    {
        if (espaco == TipoSimples::Espaco::Preserva)
            return false;
        for (size_t i = 0; i < s.size(); ++i) {
            const char c = s[i];
            if (c == '\t' || c == '\n' || c == '\r')
                return true;
            if (c == ' ' && espaco == TipoSimples::Espaco::Colapsa &&
                (i == 0 || i + 1 == s.size() || s[i + 1] == ' '))
                return true;
        }
        return false;
    }

    enum class Faceta { Enumeracao, Comprimento, Padrao };

    void registraViolacao(const char *nome, bool atributo, std::string_view v, Faceta f)
    {
        if (!m_violacao.isEmpty())
            return;
        static const char *const kFacetas[] = {"não está entre os valores admitidos",
                                               "tem comprimento fora do admitido",
                                               "não segue o formato admitido"};
        m_violacao =
            QStringLiteral("%1 '%2': o valor '%3' %4 pelo schema.")
                .arg(atributo ? QStringLiteral("Atributo") : QStringLiteral("Campo"), QString::fromUtf8(nome),
                     QString::fromUtf8(v.data(), qsizetype(v.size())), QString::fromUtf8(kFacetas[int(f)]));
    }

    // `bruto` ends in a zero byte; `nome` names the element or attribute it is the value of.
    bool valor(const TipoSimples &t, const char *bruto, const char *nome = "", bool atributo = false)
    {
        // A value its type's white-space rule would change is left to the library (whether a facet then
        // applies to the text as written or as normalised is the library's to say).
        const std::string_view v(bruto);
        if (precisaNormalizar(v, t.espaco))
            return false;
        if (t.base == TipoSimples::Base::Biblioteca &&
            xmlSchemaValidatePredefinedType(t.predefinido, reinterpret_cast<const xmlChar *>(bruto),
                                            nullptr) != 0)
            return false;
        for (const TipoSimples::Passo &p : t.passos) {
            if (!p.enumeracao.empty() && !std::binary_search(p.enumeracao.begin(), p.enumeracao.end(), v)) {
                // (a built-in type's enumeration compares values, not texts: the library's to say)
                if (t.base == TipoSimples::Base::Texto)
                    registraViolacao(nome, atributo, v, Faceta::Enumeracao);
                return false;
            }
            if (p.comprimento >= 0 || p.minimo >= 0 || p.maximo >= 0) {
                const long n = t.comprimento == TipoSimples::Comprimento::OctetosBase64
                                   ? long(octetosBase64(v))
                                   : long(caracteres(v));
                if ((p.comprimento >= 0 && n != p.comprimento) || (p.minimo >= 0 && n < p.minimo) ||
                    (p.maximo >= 0 && n > p.maximo)) {
                    // (the octets of a base64 text are the library's to count where it is not plain)
                    if (t.comprimento == TipoSimples::Comprimento::Caracteres &&
                        t.base == TipoSimples::Base::Texto)
                        registraViolacao(nome, atributo, v, Faceta::Comprimento);
                    return false;
                }
            }
            if (!p.padroes.empty()) {
                bool algum = false;
                for (const PadraoXsd *padrao : p.padroes)
                    if (padrao->Casa(v.data(), v.size())) {
                        algum = true;
                        break;
                    }
                if (!algum) {
                    registraViolacao(nome, atributo, v, Faceta::Padrao);
                    return false;
                }
            }
        }
        if (t.identificador && !m_ids.insert(std::string(v)).second)
            return false;
        return true;
    }

    bool valorDoElemento(const TipoSimples &t, xmlNode *no)
    {
        const char *texto = nullptr;
        return textoUnico(no->children, texto) && valor(t, texto, reinterpret_cast<const char *>(no->name));
    }

    bool atributos(const TipoComplexo &t, xmlNode *no)
    {
        size_t obrigatoriosVistos = 0;
        for (xmlAttr *a = no->properties; a; a = a->next) {
            if (a->ns)
                return false;
            const TipoComplexo::Atributo *decl = nullptr;
            for (const TipoComplexo::Atributo &d : t.atributos)
                if (std::strcmp(reinterpret_cast<const char *>(a->name), d.nome.c_str()) == 0) {
                    decl = &d;
                    break;
                }
            const char *texto = nullptr;
            if (!decl || !textoUnico(a->children, texto) ||
                !valor(*decl->tipo, texto, reinterpret_cast<const char *>(a->name), true))
                return false;
            if (decl->temFixo && decl->fixo != texto)
                return false;
            obrigatoriosVistos += decl->obrigatorio;
        }
        size_t obrigatorios = 0;
        for (const TipoComplexo::Atributo &d : t.atributos)
            obrigatorios += d.obrigatorio;
        return obrigatoriosVistos == obrigatorios;
    }

    // Matches the particle from `pos` on, taking as many children as it can (a witness of the match: each
    // child taken gets its declaration in m_decl); false when this greedy match finds none.
    bool casa(const Particula &p, size_t &pos)
    {
        if (p.tipo == Particula::Tipo::Elemento) {
            long n = 0;
            while ((p.maximo < 0 || n < p.maximo) && pos < m_filhos->size() &&
                   mesmoNome(*p.elemento, (*m_filhos)[pos])) {
                (*m_decl)[pos] = p.elemento;
                ++pos;
                ++n;
            }
            return n >= p.minimo;
        }
        long n = 0;
        bool satisfeito = p.minimo == 0;
        while (p.maximo < 0 || n < p.maximo) {
            const size_t antes = pos;
            bool ok = true;
            if (p.tipo == Particula::Tipo::Sequencia) {
                for (const Particula &f : p.filhos)
                    if (!casa(f, pos)) {
                        ok = false;
                        break;
                    }
            } else {
                ok = false;
                bool vazia = false;
                for (const Particula &f : p.filhos) {
                    size_t tentativa = pos;
                    if (!casa(f, tentativa))
                        continue;
                    if (tentativa > pos) {
                        pos = tentativa;
                        ok = true;
                        break;
                    }
                    vazia = true;
                }
                ok = ok || vazia;
            }
            if (!ok) {
                pos = antes;
                break;
            }
            ++n;
            if (n >= p.minimo)
                satisfeito = true;
            if (pos == antes) { // an empty round: as many more as needed are empty too
                satisfeito = true;
                break;
            }
        }
        return satisfeito;
    }

    // Child elements of any kind, as many as the particle counts, their content unchecked; blank text,
    // comments and processing instructions between them.
    static bool qualquer(const Particula &p, const xmlNode *no)
    {
        long n = 0;
        for (const xmlNode *f = no->children; f; f = f->next) {
            if (f->type == XML_ELEMENT_NODE)
                ++n;
            else if (f->type == XML_TEXT_NODE) {
                if (!branco(f->content))
                    return false;
            } else if (f->type != XML_COMMENT_NODE && f->type != XML_PI_NODE) {
                return false;
            }
        }
        return n >= p.minimo && (p.maximo < 0 || n <= p.maximo);
    }

    bool complexo(const TipoComplexo &t, xmlNode *no)
    {
        if (!atributos(t, no))
            return false;
        switch (t.conteudo) {
        case TipoComplexo::Conteudo::Vazio:
            return no->children == nullptr;
        case TipoComplexo::Conteudo::Simples:
            return valorDoElemento(*t.simples, no);
        case TipoComplexo::Conteudo::Qualquer:
            return qualquer(t.modelo, no);
        case TipoComplexo::Conteudo::Elementos:
            break;
        }
        // (the children's lists of each depth are kept for the next element at that depth)
        if (m_profundidade == m_listas.size())
            m_listas.emplace_back();
        Listas &listas = m_listas[m_profundidade];
        std::vector<xmlNode *> &filhos = listas.filhos;
        filhos.clear();
        for (xmlNode *f = no->children; f; f = f->next) {
            if (f->type == XML_ELEMENT_NODE)
                filhos.push_back(f);
            else if (f->type == XML_TEXT_NODE) {
                if (!branco(f->content))
                    return false;
            } else if (f->type != XML_COMMENT_NODE && f->type != XML_PI_NODE) {
                return false;
            }
        }
        std::vector<const Elemento *> &decl = listas.decl;
        decl.assign(filhos.size(), nullptr);
        m_filhos = &filhos;
        m_decl = &decl;
        size_t pos = 0;
        const bool casou = casa(t.modelo, pos) && pos == filhos.size();
        if (!casou)
            return false;
        ++m_profundidade;
        bool validos = true;
        for (size_t i = 0; i < filhos.size() && validos; ++i)
            validos = elemento(*decl[i], filhos[i]);
        --m_profundidade;
        return validos;
    }

    bool unicos(const Elemento &e, xmlNode *no)
    {
        for (const std::string &atributo : e.unicos) {
            std::unordered_set<std::string_view> vistos;
            for (xmlNode *f = no->children; f; f = f->next) {
                if (f->type != XML_ELEMENT_NODE)
                    continue;
                for (xmlAttr *a = f->properties; a; a = a->next) {
                    if (a->ns || std::strcmp(reinterpret_cast<const char *>(a->name), atributo.c_str()) != 0)
                        continue;
                    const char *texto = nullptr;
                    if (!textoUnico(a->children, texto) || !vistos.insert(texto).second)
                        return false;
                }
            }
        }
        return true;
    }

    struct Listas
    {
        std::vector<xmlNode *> filhos;
        std::vector<const Elemento *> decl;
    };
    std::deque<Listas> m_listas;
    size_t m_profundidade = 0;
    std::vector<xmlNode *> *m_filhos = nullptr;
    std::vector<const Elemento *> *m_decl = nullptr;
    std::unordered_set<std::string> m_ids;
    QString m_violacao;
};

bool ModeloSchema::Aceita(xmlDoc *doc) const
{
    return Verifica(doc) == Veredito::Valido;
}

ModeloSchema::Veredito ModeloSchema::Verifica(xmlDoc *doc, QString *achado) const
{
    if (!doc || doc->intSubset || doc->extSubset)
        return Veredito::Indeciso;
    xmlNode *raiz = xmlDocGetRootElement(doc);
    if (!raiz)
        return Veredito::Indeciso;
    std::string chave = "{";
    if (raiz->ns && raiz->ns->href)
        chave += reinterpret_cast<const char *>(raiz->ns->href);
    chave += "}";
    chave += reinterpret_cast<const char *>(raiz->name);
    const auto it = m_globais.find(chave);
    if (it == m_globais.end())
        return Veredito::Indeciso;
    VerificacaoSchema v;
    if (v.elemento(*it->second, raiz))
        return Veredito::Valido;
    if (v.violacao().isEmpty())
        return Veredito::Indeciso;
    if (achado)
        *achado = v.violacao();
    return Veredito::Violacao;
}

} // namespace tavil::platform
