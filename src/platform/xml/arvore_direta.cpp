#include "platform/xml/arvore_direta.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <libxml/globals.h>

#include <libxml/dict.h> // (after the tree's types)
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

namespace tavil::platform {

namespace {

// Deeper documents are left to the parser (which refuses them past its own limit); so are texts that could
// hold a text or attribute value over the parser's limit on its UTF-8 bytes (a character is at most 3 bytes).
constexpr std::size_t kProfundidadeMaxima = 200;
constexpr qsizetype kTamanhoMaximo = XML_MAX_TEXT_LENGTH / 3;

// `c` in UTF-8 from `o`; the end of what was written.
char *poeUtf8(char32_t c, char *o)
{
    if (c < 0x80) {
        *o++ = char(c);
    } else if (c < 0x800) {
        *o++ = char(0xC0 | (c >> 6));
        *o++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *o++ = char(0xE0 | (c >> 12));
        *o++ = char(0x80 | ((c >> 6) & 0x3F));
        *o++ = char(0x80 | (c & 0x3F));
    } else {
        *o++ = char(0xF0 | (c >> 18));
        *o++ = char(0x80 | ((c >> 12) & 0x3F));
        *o++ = char(0x80 | ((c >> 6) & 0x3F));
        *o++ = char(0x80 | (c & 0x3F));
    }
    return o;
}

// What each ASCII character may be: the start of a name, a letter of one, a character that ends or breaks a
// plain text.
enum : unsigned char { kInicio = 1, kLetra = 2, kForaDoTexto = 4 };
struct TiposAscii
{
    unsigned char tipo[128];
};
inline constexpr TiposAscii kAscii = [] {
    TiposAscii t{};
    for (int c = 0; c < 128; ++c) {
        const bool inicio = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        const bool letra = inicio || (c >= '0' && c <= '9') || c == '-' || c == '.';
        t.tipo[c] =
            static_cast<unsigned char>((inicio ? kInicio : 0) | (letra ? kLetra : 0) |
                                       (c < 0x20 || c == '<' || c == '&' || c == '>' ? kForaDoTexto : 0));
    }
    return t;
}();

bool inicioDeNome(char16_t c)
{
    return c < 128 && (kAscii.tipo[c] & kInicio);
}

bool letraDeNome(char16_t c)
{
    return c < 128 && (kAscii.tipo[c] & kLetra);
}

struct Trecho
{
    const char16_t *inicio = nullptr;
    qsizetype tamanho = 0;

    bool igual(const char *ascii) const
    {
        const std::size_t n = std::strlen(ascii);
        if (std::size_t(tamanho) != n)
            return false;
        for (std::size_t i = 0; i < n; ++i) {
            if (inicio[i] != char16_t(ascii[i]))
                return false;
        }
        return true;
    }
    // (names are short: compared here rather than by a call)
    bool igual(const Trecho &outro) const
    {
        if (tamanho != outro.tamanho)
            return false;
        for (qsizetype i = 0; i < tamanho; ++i) {
            if (inicio[i] != outro.inicio[i])
                return false;
        }
        return true;
    }
    // Ordered as the canonical form orders attribute names (byte by byte: the names are ASCII).
    bool antes(const Trecho &outro) const
    {
        const qsizetype n = std::min(tamanho, outro.tamanho);
        for (qsizetype i = 0; i < n; ++i) {
            if (inicio[i] != outro.inicio[i])
                return inicio[i] < outro.inicio[i];
        }
        return tamanho < outro.tamanho;
    }
};

// Bytes appended to a buffer that keeps its room from one text to the next (never cleared byte by byte).
class Bytes
{
public:
    void limpa() { m_tamanho = 0; }
    std::size_t size() const { return m_tamanho; }
    bool empty() const { return m_tamanho == 0; }
    const char *data() const { return m_dados.get(); }
    // Room for `n` more bytes, written from the pointer returned and then confirmed with `ate`.
    char *abre(std::size_t n)
    {
        if (m_tamanho + n + 1 > m_capacidade) {
            const std::size_t nova = std::max(m_capacidade * 2, m_tamanho + n + 64);
            std::unique_ptr<char[]> maior(new char[nova]);
            if (m_tamanho)
                std::memcpy(maior.get(), m_dados.get(), m_tamanho);
            m_dados = std::move(maior);
            m_capacidade = nova;
        }
        return m_dados.get() + m_tamanho;
    }
    void ate(const char *fim) { m_tamanho = std::size_t(fim - m_dados.get()); }
    void poe(char c) { *abre(1) = c, ++m_tamanho; }
    // Zero-ended (for the library's calls).
    const char *c_str()
    {
        *abre(0) = 0;
        return m_dados.get();
    }
    bool igual(const char *texto) const
    {
        return std::strlen(texto) == m_tamanho && std::memcmp(texto, m_dados.get(), m_tamanho) == 0;
    }

private:
    std::unique_ptr<char[]> m_dados;
    std::size_t m_tamanho = 0;
    std::size_t m_capacidade = 0;
};

struct Atributo
{
    Trecho nome;
    Trecho valor;
};

struct Aberto
{
    xmlNode *elemento = nullptr;
    xmlNs *padrao = nullptr; // the default namespace in scope inside it
    Trecho nome;
    bool comFilhos = false;
};

class Montador
{
public:
    Montador(QStringView texto, const char *procurado)
        : m_p(reinterpret_cast<const char16_t *>(texto.data())), m_inicio(m_p), m_fim(m_p + texto.size()),
          m_procurado(procurado)
    {
    }

    ~Montador()
    {
        if (m_doc)
            xmlFreeDoc(m_doc);
    }

    xmlDoc *monta(FormaDoTexto *forma)
    {
        if (m_fim - m_p > kTamanhoMaximo || !declaracao())
            return nullptr;
        pulaBrancos();
        if (m_p >= m_fim || *m_p != u'<')
            return nullptr;
        const char16_t *inicioRaiz = m_p;
        // The document and its root (its attributes and namespaces) are the parser's own, from the text up
        // to the root's start tag, closed there: a few dozen bytes.
        bool vazia = false;
        if (!etiqueta(vazia) || !atributosSimples())
            return nullptr;
        const char16_t *fimAtributos = m_p - (vazia ? 2 : 1);
        Bytes esqueleto;
        if (!utf8(m_inicio, fimAtributos, esqueleto))
            return nullptr;
        esqueleto.poe('/');
        esqueleto.poe('>');
        m_doc = xmlReadMemory(esqueleto.data(), int(esqueleto.size()), nullptr, nullptr,
                              kOpcoesLeituraAssinatura);
        xmlNode *raiz = m_doc ? xmlDocGetRootElement(m_doc) : nullptr;
        if (!raiz || raiz->children || !m_doc->dict || raiz->line != 1)
            return nullptr;
        m_dict = m_doc->dict;
        if (vazia) {
            m_comoDespejado = false;
            m_fimConteudoRaiz = m_p;
        } else {
            m_abertos.push_back({raiz, xmlSearchNs(m_doc, raiz, nullptr), m_nome});
            if (!conteudo())
                return nullptr;
        }
        const char16_t *fimRaiz = m_p;
        pulaBrancos();
        if (m_p != m_fim)
            return nullptr;
        if (forma) {
            forma->comoDespejado = m_comoDespejado;
            forma->inicioRaiz = inicioRaiz - m_inicio;
            forma->fimConteudoRaiz = m_fimConteudoRaiz - m_inicio;
            forma->fimRaiz = fimRaiz - m_inicio;
            if (m_inicioProcurado && m_fimProcurado) {
                forma->inicioProcurado = m_inicioProcurado - m_inicio;
                forma->fimEtiquetaProcurado = m_fimEtiquetaProcurado - m_inicio;
                forma->fimProcurado = m_fimProcurado - m_inicio;
                forma->procuradoCanonico = m_procuradoCanonico;
                forma->noProcurado = m_noProcurado;
            }
        }
        xmlDoc *pronto = m_doc;
        m_doc = nullptr;
        return pronto;
    }

private:
    // `<?xml version="1.0"?>`, with `encoding="UTF-8"`, or none.
    bool declaracao()
    {
        static const char16_t *const formas[] = {u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                                 u"<?xml version=\"1.0\"?>"};
        if (m_fim - m_p < 2 || m_p[0] != u'<' || m_p[1] != u'?')
            return true;
        for (const char16_t *forma : formas) {
            const std::size_t n = std::char_traits<char16_t>::length(forma);
            if (std::size_t(m_fim - m_p) >= n && std::memcmp(m_p, forma, n * sizeof(char16_t)) == 0) {
                m_p += n;
                return true;
            }
        }
        return false;
    }

    void pulaBrancos()
    {
        while (m_p < m_fim && *m_p == u' ')
            ++m_p;
    }

    bool nome(Trecho &t)
    {
        if (m_p >= m_fim || !inicioDeNome(*m_p))
            return false;
        t.inicio = m_p;
        while (m_p < m_fim && letraDeNome(*m_p))
            ++m_p;
        t.tamanho = m_p - t.inicio;
        return t.tamanho < 256;
    }

    // A start tag from its "<": the name in m_nome, the attributes in m_atributos; `vazia` for "/>".
    bool etiqueta(bool &vazia)
    {
        ++m_p;
        if (!nome(m_nome))
            return false;
        m_atributos.clear();
        m_etiquetaCanonica = true;
        m_etiquetaDeclara = false;
        Trecho ultimo; // the last attribute that is not a declaration
        for (;;) {
            if (m_p >= m_fim)
                return false;
            const char16_t *antes = m_p;
            const bool branco = *m_p == u' ';
            pulaBrancos();
            if (m_p >= m_fim)
                return false;
            const bool fim = *m_p == u'>' || *m_p == u'/';
            if (m_p - antes != (fim ? 0 : 1)) {
                m_comoDespejado = false;
                m_etiquetaCanonica = false;
            }
            if (*m_p == u'>') {
                ++m_p;
                vazia = false;
                return true;
            }
            if (*m_p == u'/') {
                if (m_p + 1 >= m_fim || m_p[1] != u'>')
                    return false;
                m_p += 2;
                vazia = true;
                return true;
            }
            Atributo a;
            if (!branco || !nome(a.nome) || m_p + 1 >= m_fim || *m_p != u'=')
                return false;
            const char16_t aspas = *++m_p;
            if (aspas != u'"' && aspas != u'\'')
                return false;
            const bool declaracao = a.nome.igual("xmlns");
            if (aspas != u'"' || (declaracao && !m_atributos.empty())) {
                m_comoDespejado = false;
                m_etiquetaCanonica = false;
            }
            if (declaracao) {
                m_etiquetaDeclara = true;
            } else {
                if (ultimo.inicio && !ultimo.antes(a.nome))
                    m_etiquetaCanonica = false;
            }
            a.valor.inicio = ++m_p;
            while (m_p < m_fim && *m_p != aspas) {
                // Entities, markup and characters the parser would normalise are left to it.
                if (*m_p < 0x20 || *m_p == u'&' || *m_p == u'<')
                    return false;
                if (*m_p > 0x7E || *m_p == u'>')
                    m_comoDespejado = false;
                ++m_p;
            }
            if (m_p >= m_fim)
                return false;
            a.valor.tamanho = m_p - a.valor.inicio;
            ++m_p;
            for (const Atributo &antes : m_atributos) {
                if (antes.nome.igual(a.nome))
                    return false;
            }
            m_atributos.push_back(a);
            if (!declaracao)
                ultimo = a.nome;
        }
    }

    // The attributes of the tag just read: each value not empty, at most one default namespace declared, and
    // that one neither empty nor a reserved name.
    bool atributosSimples()
    {
        bool declarou = false;
        for (const Atributo &a : m_atributos) {
            m_valor.limpa();
            if (a.valor.tamanho == 0 || !utf8(a.valor.inicio, a.valor.inicio + a.valor.tamanho, m_valor))
                return false;
            if (!a.nome.igual("xmlns"))
                continue;
            if (declarou || m_valor.igual("http://www.w3.org/XML/1998/namespace") ||
                m_valor.igual("http://www.w3.org/2000/xmlns/"))
                return false;
            declarou = true;
        }
        return true;
    }

    // Appends the characters in UTF-8; false on a character XML does not allow or a broken pair.
    static bool utf8(const char16_t *p, const char16_t *fim, Bytes &saida)
    {
        char *o = saida.abre(3 * std::size_t(fim - p));
        for (; p < fim; ++p) {
            const char32_t c = *p;
            if (c < 0x20)
                return false;
            if (c >= 0xD800 && c <= 0xDFFF) {
                if (c > 0xDBFF || p + 1 >= fim || p[1] < 0xDC00 || p[1] > 0xDFFF)
                    return false;
                ++p;
                o = poeUtf8(0x10000 + ((c - 0xD800) << 10) + (char32_t(*p) - 0xDC00), o);
            } else {
                if (c == 0xFFFE || c == 0xFFFF)
                    return false;
                o = poeUtf8(c, o);
            }
        }
        saida.ate(o);
        return true;
    }

    // The name in the document's dictionary, looked up there once per distinct name (a document repeats
    // a few dozen names over and over).
    const xmlChar *internado(const Trecho &t)
    {
        const std::size_t chave = (std::size_t(t.tamanho) * 31 + t.inicio[0] * 7 +
                                   t.inicio[t.tamanho - 1] * 3 + t.inicio[t.tamanho / 2]) %
                                  kNomesGuardados;
        NomeGuardado &g = m_nomes[chave];
        if (g.nome && g.texto.igual(t))
            return g.nome;
        char nome[256];
        for (qsizetype i = 0; i < t.tamanho; ++i)
            nome[i] = char(t.inicio[i]);
        const xmlChar *r = xmlDictLookup(m_dict, reinterpret_cast<const xmlChar *>(nome), int(t.tamanho));
        if (r)
            g = {t, r};
        return r;
    }

    static void pendura(xmlNode *pai, xmlNode *no)
    {
        no->parent = pai;
        if (!pai->children) {
            pai->children = no;
        } else {
            pai->last->next = no;
            no->prev = pai->last;
        }
        pai->last = no;
    }

    // A node of the type, on the first line of this document, all else empty (each field set: clearing
    // the whole block is slower for a node this size).
    xmlNode *novoNo(xmlElementType tipo, const xmlChar *nome)
    {
        auto *no = static_cast<xmlNode *>(xmlMalloc(sizeof(xmlNode)));
        if (!no)
            return nullptr;
        no->_private = nullptr;
        no->type = tipo;
        no->name = nome;
        no->children = nullptr;
        no->last = nullptr;
        no->parent = nullptr;
        no->next = nullptr;
        no->prev = nullptr;
        no->doc = m_doc;
        no->ns = nullptr;
        no->content = nullptr;
        no->properties = nullptr;
        no->nsDef = nullptr;
        no->psvi = nullptr;
        no->line = 1;
        no->extra = 0;
        return no;
    }

    // A text node of `n` bytes that `escreve(destino, n)` writes, as the parser makes one: a short text
    // kept inside the node, a longer one in a block of its own size.
    template <class Escreve> xmlNode *noDeTexto(std::size_t n, Escreve escreve)
    {
        xmlNode *no = novoNo(XML_TEXT_NODE, xmlStringText);
        if (!no)
            return nullptr;
        if (n < 2 * sizeof(void *)) {
            // (the room of the two fields a text node does not use, from `properties` on)
            static_assert(offsetof(xmlNode, nsDef) == offsetof(xmlNode, properties) + sizeof(void *));
            auto *dentro = reinterpret_cast<xmlChar *>(no) + offsetof(xmlNode, properties);
            escreve(reinterpret_cast<char *>(dentro), n);
            dentro[n] = 0;
            no->content = dentro;
        } else {
            auto *conteudo = static_cast<xmlChar *>(xmlMallocAtomic(n + 1));
            if (!conteudo) {
                xmlFree(no);
                return nullptr;
            }
            escreve(reinterpret_cast<char *>(conteudo), n);
            conteudo[n] = 0;
            no->content = conteudo;
        }
        if (m_registro)
            m_registro(no);
        return no;
    }

    // A character reference ("&#39;", "&#x27;") from its "&", written in UTF-8; m_p is left on its ";".
    bool referencia()
    {
        const bool hexa = m_p + 2 < m_fim && m_p[2] == u'x';
        const char16_t *d = m_p + (hexa ? 3 : 2);
        char32_t c = 0;
        int digitos = 0;
        for (; d < m_fim && *d != u';'; ++d, ++digitos) {
            int v = -1;
            if (*d >= u'0' && *d <= u'9')
                v = *d - u'0';
            else if (hexa && *d >= u'a' && *d <= u'f')
                v = *d - u'a' + 10;
            else if (hexa && *d >= u'A' && *d <= u'F')
                v = *d - u'A' + 10;
            if (v < 0 || digitos >= 7)
                return false;
            c = c * (hexa ? 16 : 10) + char32_t(v);
        }
        if (d >= m_fim || digitos == 0)
            return false;
        const bool permitido = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                               (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
        if (!permitido)
            return false;
        m_texto.ate(poeUtf8(c, m_texto.abre(4)));
        m_p = d;
        return true;
    }

    // A text that is not written as the tree is written out, nor as its canonical form.
    void foraDaForma()
    {
        m_comoDespejado = false;
        if (m_dentroDoProcurado)
            m_procuradoCanonico = false;
    }

    // The text up to the next "<", its entities and character references replaced.
    bool texto()
    {
        // Most texts are printable ASCII without entities: their characters are their bytes.
        const char16_t *fim = m_p;
        bool especial = false; // beyond ASCII, an entity, ">" or a control character
        // (the first character that is not plain text decides: the general loop below reads the rest)
        for (; fim < m_fim; ++fim) {
            const char16_t c = *fim;
            if (c >= 128 || (kAscii.tipo[c] & kForaDoTexto)) {
                especial = c != u'<';
                break;
            }
        }
        if (fim < m_fim && !especial) {
            const char16_t *inicio = m_p;
            xmlNode *no = noDeTexto(std::size_t(fim - inicio), [inicio](char *o, std::size_t n) {
                for (std::size_t i = 0; i < n; ++i)
                    o[i] = char(inicio[i]);
            });
            if (!no)
                return false;
            m_p = fim;
            pendura(m_abertos.back().elemento, no);
            m_abertos.back().comFilhos = true;
            return true;
        }
        m_texto.limpa();
        const char16_t *corrido = m_p;
        for (; m_p < m_fim && *m_p != u'<'; ++m_p) {
            if (*m_p == u'&') {
                if (!utf8(corrido, m_p, m_texto))
                    return false;
                static const struct
                {
                    const char16_t *nome;
                    char valor;
                } entidades[] = {
                    {u"&amp;", '&'}, {u"&lt;", '<'}, {u"&gt;", '>'}, {u"&quot;", '"'}, {u"&apos;", '\''}};
                if (m_p + 1 < m_fim && m_p[1] == u'#') {
                    foraDaForma();
                    if (!referencia())
                        return false;
                    corrido = m_p + 1;
                    continue;
                }
                bool achou = false;
                for (const auto &e : entidades) {
                    const std::size_t n = std::char_traits<char16_t>::length(e.nome);
                    if (std::size_t(m_fim - m_p) >= n &&
                        std::memcmp(m_p, e.nome, n * sizeof(char16_t)) == 0) {
                        if (e.valor == '"' || e.valor == '\'')
                            foraDaForma();
                        m_texto.poe(e.valor);
                        m_p += n - 1;
                        achou = true;
                        break;
                    }
                }
                if (!achou)
                    return false;
                corrido = m_p + 1;
            } else if (*m_p == u'>') {
                foraDaForma();
                if (m_p - m_inicio >= 2 && m_p[-1] == u']' && m_p[-2] == u']')
                    return false; // "]]>" is not allowed in a text
            }
        }
        if (m_p >= m_fim || !utf8(corrido, m_p, m_texto))
            return false;
        xmlNode *no =
            noDeTexto(m_texto.size(), [this](char *o, std::size_t n) { std::memcpy(o, m_texto.data(), n); });
        if (!no)
            return false;
        pendura(m_abertos.back().elemento, no);
        m_abertos.back().comFilhos = true;
        return true;
    }

    bool elemento()
    {
        const char16_t *inicio = m_p;
        bool vazia = false;
        if (!etiqueta(vazia) || !atributosSimples())
            return false;
        if (m_dentroDoProcurado) {
            if (vazia || !m_etiquetaCanonica || m_etiquetaDeclara)
                m_procuradoCanonico = false;
        } else if (m_procurado && !m_inicioProcurado && m_nome.igual(m_procurado)) {
            // (its own start tag is written from the tree)
            m_inicioProcurado = inicio;
            m_fimEtiquetaProcurado = m_p;
            m_procuradoCanonico = !vazia;
            if (vazia) {
                m_fimProcurado = m_p;
            } else {
                m_dentroDoProcurado = true;
                m_profundidadeProcurado = m_abertos.size() + 1;
            }
        }
        // (an element as the parser's xmlNewDocNodeEatName makes it)
        const xmlChar *nomeNo = internado(m_nome);
        xmlNode *el = nomeNo ? novoNo(XML_ELEMENT_NODE, nomeNo) : nullptr;
        if (!el)
            return false;
        if (inicio == m_inicioProcurado)
            m_noProcurado = el;
        if (m_registro)
            m_registro(el);
        pendura(m_abertos.back().elemento, el);
        m_abertos.back().comFilhos = true;
        xmlNs *padrao = m_abertos.back().padrao;
        for (const Atributo &a : m_atributos) {
            if (!a.nome.igual("xmlns"))
                continue;
            m_valor.limpa();
            utf8(a.valor.inicio, a.valor.inicio + a.valor.tamanho, m_valor);
            padrao = xmlNewNs(el, reinterpret_cast<const xmlChar *>(m_valor.c_str()), nullptr);
            if (!padrao)
                return false;
        }
        el->ns = padrao;
        for (const Atributo &a : m_atributos) {
            if (a.nome.igual("xmlns"))
                continue;
            m_valor.limpa();
            utf8(a.valor.inicio, a.valor.inicio + a.valor.tamanho, m_valor);
            char nome[256];
            for (qsizetype i = 0; i < a.nome.tamanho; ++i)
                nome[i] = char(a.nome.inicio[i]);
            nome[a.nome.tamanho] = 0;
            if (!xmlNewNsProp(el, nullptr, reinterpret_cast<const xmlChar *>(nome),
                              reinterpret_cast<const xmlChar *>(m_valor.c_str())))
                return false;
        }
        if (!vazia) {
            if (m_abertos.size() >= kProfundidadeMaxima)
                return false;
            // (field by field: a copy of the whole record costs a string move of the processor)
            Aberto &aberto = m_abertos.emplace_back();
            aberto.elemento = el;
            aberto.padrao = padrao;
            aberto.nome = m_nome;
        }
        return true;
    }

    // Everything inside the root, up to its end tag.
    bool conteudo()
    {
        while (!m_abertos.empty()) {
            if (m_p >= m_fim)
                return false;
            if (*m_p != u'<') {
                if (!texto())
                    return false;
                continue;
            }
            if (m_p + 1 >= m_fim)
                return false;
            if (m_p[1] == u'/') {
                if (!m_abertos.back().comFilhos)
                    m_comoDespejado = false; // written back as "<a/>"
                if (m_abertos.size() == 1)
                    m_fimConteudoRaiz = m_p;
                m_p += 2;
                // The name it opened with and ">" (anything else is left to the parser).
                const Trecho &aberto = m_abertos.back().nome;
                if (m_fim - m_p <= aberto.tamanho || m_p[aberto.tamanho] != u'>' ||
                    !aberto.igual(Trecho{m_p, aberto.tamanho}))
                    return false;
                m_p += aberto.tamanho + 1;
                if (m_dentroDoProcurado && m_abertos.size() == m_profundidadeProcurado) {
                    m_dentroDoProcurado = false;
                    m_fimProcurado = m_p;
                }
                m_abertos.pop_back();
                continue;
            }
            if (!elemento())
                return false;
        }
        return true;
    }

    // What the library calls for every node made (looked up once: it is a per-thread setting).
    const xmlRegisterNodeFunc m_registro = xmlRegisterNodeDefaultValue;
    const char16_t *m_p;
    const char16_t *const m_inicio;
    const char16_t *const m_fim;
    xmlDoc *m_doc = nullptr;
    xmlDict *m_dict = nullptr;
    bool m_comoDespejado = true;
    const char16_t *m_fimConteudoRaiz = nullptr;
    Trecho m_nome;
    bool m_etiquetaCanonica = false; // the tag just read is written as the canonical form writes it
    bool m_etiquetaDeclara = false;  // it declares a default namespace
    // The element looked for: where it lies, and whether it is in its canonical form.
    const char *const m_procurado;
    const char16_t *m_inicioProcurado = nullptr;
    xmlNode *m_noProcurado = nullptr; // the element made at m_inicioProcurado
    const char16_t *m_fimEtiquetaProcurado = nullptr;
    const char16_t *m_fimProcurado = nullptr;
    bool m_procuradoCanonico = false;
    bool m_dentroDoProcurado = false;
    std::size_t m_profundidadeProcurado = 0;
    std::vector<Atributo> m_atributos;
    std::vector<Aberto> m_abertos;
    struct NomeGuardado
    {
        Trecho texto; // where the name was met in the text
        const xmlChar *nome = nullptr;
    };
    static constexpr std::size_t kNomesGuardados = 251;
    NomeGuardado m_nomes[kNomesGuardados];
    Bytes m_texto;
    Bytes m_valor;
};

} // namespace

xmlDoc *MontaArvoreDireta(QStringView texto, FormaDoTexto *forma, const char *procurado)
{
    if (forma)
        *forma = {};
    Montador m(texto, procurado);
    return m.monta(forma);
}

} // namespace tavil::platform
