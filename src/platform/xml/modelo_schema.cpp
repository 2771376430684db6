/*
 * Compiles an XSD file, with those it includes or imports, into a ModeloSchema, or gives a null
 * pointer when the schema uses something outside the subset handled here. The work has two passes:
 * loading parses the files and notes where global elements and types stand, then compiling starts
 * from the global elements and builds types on demand. This lets a declaration refer to one that
 * comes later or sits in another file. The built parts live in the model and point at each other,
 * so its containers must not move their items. A refusal anywhere is an internal exception that
 * Compila catches.
 */
#include "platform/xml/modelo_schema.h"

#include <algorithm>
#include <set>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/xmlschemastypes.h>

namespace tavil::platform {

namespace {

constexpr const char *kXs = "http://www.w3.org/2001/XMLSchema";

// Carries no detail: Compila turns it into a null result, whatever the cause.
struct NaoSuportado
{
};

// Being noreturn, it lets the code after a check rely on that check, as where an iterator is used
// right after the comparison with end().
[[noreturn]] void recusa()
{
    throw NaoSuportado{};
}

// Compares the namespace and not the prefix, so "xs:element" and "xsd:element" are alike. A null
// node gives false, which covers a document without a root.
bool ehXs(const xmlNode *no, const char *nome)
{
    return no && no->type == XML_ELEMENT_NODE && no->ns && no->ns->href &&
           xmlStrEqual(no->ns->href, BAD_CAST kXs) && xmlStrEqual(no->name, BAD_CAST nome);
}

// Tells an absent attribute from an empty one, which atributo returns alike as an empty string.
// Attributes that are in a namespace are not seen by either.
bool temAtributo(const xmlNode *no, const char *nome)
{
    return xmlHasNsProp(no, BAD_CAST nome, nullptr) != nullptr;
}

std::string atributo(const xmlNode *no, const char *nome)
{
    // libxml2 returns an allocated copy, so the text is taken into a std::string before the copy
    // is freed.
    xmlChar *v = xmlGetNoNsProp(no, BAD_CAST nome);
    std::string r = v ? reinterpret_cast<const char *>(v) : "";
    xmlFree(v);
    return r;
}

// The elements among the children of a schema element, its annotations left out; anything but elements,
// comments and blank text is not taken.
std::vector<xmlNode *> filhosDe(const xmlNode *no)
{
    std::vector<xmlNode *> r;
    for (xmlNode *f = no->children; f; f = f->next) {
        if (f->type == XML_ELEMENT_NODE) {
            // An element from another namespace is refused and not skipped, because its effect on
            // the schema is unknown here.
            if (!f->ns || !xmlStrEqual(f->ns->href, BAD_CAST kXs))
                recusa();
            if (!ehXs(f, "annotation"))
                r.push_back(f);
        } else if (f->type == XML_TEXT_NODE || f->type == XML_COMMENT_NODE) {
            continue;
        } else {
            recusa();
        }
    }
    return r;
}

// An absent attribute counts as 1, the XSD default. "unbounded" becomes -1, so callers test for an
// upper limit with maximo >= 0.
long ocorrencias(const xmlNode *no, const char *nome)
{
    if (!temAtributo(no, nome))
        return 1;
    const std::string v = atributo(no, nome);
    if (v == "unbounded")
        return -1;
    bool ok = false;
    const long n = QString::fromStdString(v).toLong(&ok);
    if (!ok || n < 0)
        recusa();
    return n;
}

// Built-in types whose values compare as their (collapsed) text.
bool comparaComoTexto(const std::string &nome)
{
    static const std::set<std::string> nomes{"anyURI", "ID", "NCName"};
    return nomes.count(nome) > 0;
}

} // namespace

// Reads the schema files and builds the model of what the documents' root elements reach.
class CompiladorSchema
{
public:
    explicit CompiladorSchema(ModeloSchema &m) : m_m(m) {}
    ~CompiladorSchema()
    {
        // The definitions hold node pointers into these trees, so the trees must live until
        // compiling is over. The model takes its names and values as string copies and does not
        // need them.
        for (xmlDoc *d : m_docs)
            xmlFreeDoc(d);
    }

    // `espacoEsperado`: the namespace the including or importing schema expects of the file (null for the
    // first file); a file without it (a schema taking its includer's namespace, say) is not taken.
    void carrega(const QString &arquivo, const std::string *espacoEsperado = nullptr)
    {
        const QString caminho = QFileInfo(arquivo).absoluteFilePath();
        // The path is noted before the file is read, so two files that include each other end the
        // recursion here, and a file reached by two routes is read once.
        if (!m_lidos.insert(caminho).second)
            return;
        xmlDoc *doc = xmlReadFile(QFile::encodeName(caminho).constData(), nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (!doc)
            recusa();
        // Stored before the checks below, so that a refusal still frees the document through the
        // destructor.
        m_docs.push_back(doc);
        xmlNode *raiz = xmlDocGetRootElement(doc);
        // Attributes are kept in the model by local name alone, so a schema that puts them in a
        // namespace by default cannot be represented.
        if (!ehXs(raiz, "schema") || atributo(raiz, "attributeFormDefault") == "qualified")
            recusa();
        // The reference stays in use while the recursion below adds more files, and the
        // definitions keep its address; a deque's emplace_back does not move the items already
        // there.
        Arquivo &a = m_arquivos.emplace_back();
        a.alvo = atributo(raiz, "targetNamespace");
        if (espacoEsperado && *espacoEsperado != a.alvo)
            recusa();
        a.qualificado = atributo(raiz, "elementFormDefault") == "qualified";
        const QString pasta = QFileInfo(caminho).path();
        for (xmlNode *f : filhosDe(raiz)) {
            const std::string nome = reinterpret_cast<const char *>(f->name);
            if (nome == "include" || nome == "import") {
                const std::string local = atributo(f, "schemaLocation");
                if (local.empty())
                    recusa();
                // An included file must have this file's own namespace, an imported one the
                // namespace that the import names. An import that names none expects a file
                // without a target namespace.
                const std::string esperado = nome == "include" ? a.alvo : atributo(f, "namespace");
                // The location is relative to the folder of the file that names it, not to the
                // first file loaded.
                carrega(QDir(pasta).filePath(QString::fromStdString(local)), &esperado);
            } else if (nome == "element") {
                // Only the position is noted: the types that the element uses may be in a file not
                // read yet.
                m_defElementos[chave(a.alvo, atributo(f, "name"))] = {f, &a};
            } else if (nome == "simpleType" || nome == "complexType") {
                m_defTipos[chave(a.alvo, atributo(f, "name"))] = {f, &a};
            } else if (nome != "attribute" && nome != "attributeGroup" && nome != "group") {
                // Global attributes and groups pass the test above without being recorded. Their
                // mere presence changes nothing, and a reference to one is refused later by
                // atributoDe, particula or tipoComplexo.
                recusa();
            }
        }
    }

    // Needs the files loaded first, since it resolves names across all of them. One element that
    // cannot be compiled refuses the whole schema.
    void compilaGlobais()
    {
        for (const auto &[k, d] : m_defElementos)
            m_m.m_globais[k] = elementoGlobal(k);
    }

private:
    struct Arquivo
    {
        std::string alvo;
        bool qualificado = false;
    };
    // Points into m_docs and m_arquivos. The file goes along because a declaration's namespace
    // depends on the file that holds it.
    struct Definicao
    {
        xmlNode *no = nullptr;
        const Arquivo *arquivo = nullptr;
    };
    using TipoSimples = ModeloSchema::TipoSimples;
    using TipoComplexo = ModeloSchema::TipoComplexo;
    using Elemento = ModeloSchema::Elemento;
    using Particula = TipoComplexo::Particula;

    // chave("urn:a", "item") gives "{urn:a}item", and an empty namespace gives "{}item", so equal
    // names from different namespaces stay apart.
    static std::string chave(const std::string &ns, const std::string &nome) { return "{" + ns + "}" + nome; }

    // "{namespace}local" of a qualified name written in a schema element.
    static std::string nomeQualificado(xmlNode *no, const std::string &valor)
    {
        const size_t doisPontos = valor.find(':');
        const std::string prefixo = doisPontos == std::string::npos ? "" : valor.substr(0, doisPontos);
        const std::string local = doisPontos == std::string::npos ? valor : valor.substr(doisPontos + 1);
        // Looked up from the node that carries the name, since a nested element may bind a prefix
        // anew. A name without a prefix takes the default namespace in scope, or none; an
        // undeclared prefix is refused.
        xmlNs *ns = xmlSearchNs(no->doc, no, prefixo.empty() ? nullptr : BAD_CAST prefixo.c_str());
        if (!ns && !prefixo.empty())
            recusa();
        return chave(ns && ns->href ? reinterpret_cast<const char *>(ns->href) : "", local);
    }

    // Builds a built-in type on its first use and returns the same object afterwards. The three
    // plain string types differ just in their white space; the others delegate to the libxml2 type
    // of that name.
    const TipoSimples *predefinido(const std::string &nome)
    {
        auto it = m_predefinidos.find(nome);
        if (it != m_predefinidos.end())
            return it->second;
        TipoSimples t;
        if (nome == "string") {
            t.espaco = TipoSimples::Espaco::Preserva;
        } else if (nome == "normalizedString") {
            t.espaco = TipoSimples::Espaco::Troca;
        } else if (nome == "token") {
            t.espaco = TipoSimples::Espaco::Colapsa;
        } else {
            xmlSchemaType *p = xmlSchemaGetPredefinedType(BAD_CAST nome.c_str(), BAD_CAST kXs);
            // (types whose values point elsewhere in the document or hang on its namespaces are the
            // library's alone)
            static const std::set<std::string> daBiblioteca{"anySimpleType", "anyType",  "IDREF",    "IDREFS",
                                                            "ENTITY",        "ENTITIES", "NOTATION", "QName"};
            if (!p || daBiblioteca.count(nome))
                recusa();
            t.base = TipoSimples::Base::Biblioteca;
            t.predefinido = p;
            t.espaco = TipoSimples::Espaco::Colapsa;
            t.identificador = nome == "ID";
            // Length is measured in characters or in decoded base64 octets. For the remaining
            // library types there is no unit, and tipoSimples then refuses length facets on them.
            t.comprimento = comparaComoTexto(nome)   ? TipoSimples::Comprimento::Caracteres
                            : nome == "base64Binary" ? TipoSimples::Comprimento::OctetosBase64
                                                     : TipoSimples::Comprimento::Nenhum;
        }
        const TipoSimples *r = &m_m.m_simples.emplace_back(std::move(t));
        m_predefinidos[nome] = r;
        // Notes whether equal values have equal text. Derived types inherit the answer, and
        // enumerations depend on it.
        m_textuais[r] =
            nome == "string" || nome == "normalizedString" || nome == "token" || comparaComoTexto(nome);
        return r;
    }

    const TipoSimples *tipoSimplesPorNome(xmlNode *no, const std::string &valor)
    {
        const std::string k = nomeQualificado(no, valor);
        // rfind from position 0 matches only at the start, which makes it a prefix test. The 2
        // stands for the braces around the namespace, so what remains is the local name.
        if (k.rfind(std::string("{") + kXs + "}", 0) == 0)
            return predefinido(k.substr(std::string(kXs).size() + 2));
        auto it = m_defTipos.find(k);
        if (it == m_defTipos.end() || !ehXs(it->second.no, "simpleType"))
            recusa();
        auto feito = m_simplesFeitos.find(k);
        if (feito != m_simplesFeitos.end())
            return feito->second;
        // Meeting a type that is still being built means that it derives from itself, which would
        // recurse without end. The test follows the cache lookup, so a finished type can be used
        // any number of times.
        if (!m_emCurso.insert(k).second)
            recusa();
        const TipoSimples *t = tipoSimples(it->second.no);
        m_emCurso.erase(k);
        m_simplesFeitos[k] = t;
        return t;
    }

    // Takes restrictions only; a list or a union is refused. The result starts as a copy of its
    // base, so it carries the base's steps and appends at most one of its own.
    const TipoSimples *tipoSimples(xmlNode *no)
    {
        const std::vector<xmlNode *> f = filhosDe(no);
        if (f.size() != 1 || !ehXs(f.front(), "restriction"))
            recusa();
        xmlNode *r = f.front();
        std::vector<xmlNode *> facetas = filhosDe(r);
        const TipoSimples *base = nullptr;
        if (temAtributo(r, "base")) {
            base = tipoSimplesPorNome(r, atributo(r, "base"));
        } else {
            // Without a base attribute the base is written inline and must come first; it is then
            // removed so that the loop below meets facets alone.
            if (facetas.empty() || !ehXs(facetas.front(), "simpleType"))
                recusa();
            base = tipoSimples(facetas.front());
            facetas.erase(facetas.begin());
        }
        TipoSimples t = *base;
        TipoSimples::Passo passo;
        bool temPasso = false;
        for (xmlNode *fa : facetas) {
            const std::string nome = reinterpret_cast<const char *>(fa->name);
            const std::string valor = atributo(fa, "value");
            if (!temAtributo(fa, "value"))
                recusa();
            if (nome == "whiteSpace") {
                // White space may only become stricter, from preserve to replace to collapse. A
                // base that collapses therefore cannot go back to "replace", while repeating the
                // base's own setting is accepted.
                if (valor == "preserve" && t.espaco != TipoSimples::Espaco::Preserva)
                    recusa();
                if (valor == "replace") {
                    if (t.espaco == TipoSimples::Espaco::Colapsa)
                        recusa();
                    t.espaco = TipoSimples::Espaco::Troca;
                } else if (valor == "collapse") {
                    t.espaco = TipoSimples::Espaco::Colapsa;
                } else if (valor != "preserve") {
                    recusa();
                }
                // White space changes the type itself and adds no step.
                continue;
            }
            temPasso = true;
            if (nome == "enumeration") {
                // The listed values are kept as strings, which is right only where equal values
                // have equal text. As decimals "1.0" and "1" are the same value, so an enumeration
                // on such a type is refused.
                if (!m_textuais[base] && !textual(t))
                    recusa();
                // Inserted in place to keep the list sorted: "b", "a", "c" end up as "a", "b",
                // "c".
                passo.enumeracao.insert(
                    std::lower_bound(passo.enumeracao.begin(), passo.enumeracao.end(), valor), valor);
            } else if (nome == "pattern") {
                // The model owns the pattern and the step keeps just its address, so the container
                // must not move it.
                const PadraoXsd &p = m_m.m_padroes.emplace_back(valor);
                if (!p.Valido())
                    recusa();
                passo.padroes.push_back(&p);
            } else if (nome == "length" || nome == "minLength" || nome == "maxLength") {
                if (t.comprimento == TipoSimples::Comprimento::Nenhum)
                    recusa();
                bool ok = false;
                const long n = QString::fromStdString(valor).toLong(&ok);
                if (!ok || n < 0)
                    recusa();
                (nome == "length"      ? passo.comprimento
                 : nome == "minLength" ? passo.minimo
                                       : passo.maximo) = n;
            } else {
                recusa();
            }
        }
        // One step per restriction keeps a difference that XSD makes: patterns within one
        // restriction are alternatives, while those of successive restrictions must all match. A
        // restriction without such facets adds no step.
        if (temPasso)
            t.passos.push_back(std::move(passo));
        const TipoSimples *r2 = &m_m.m_simples.emplace_back(std::move(t));
        m_textuais[r2] = m_textuais[base];
        return r2;
    }

    bool textual(const TipoSimples &t) const { return t.base == TipoSimples::Base::Texto; }

    // With ref and form refused, the attribute has its own name and no namespace, as the model
    // needs.
    TipoComplexo::Atributo atributoDe(xmlNode *no, const Arquivo &)
    {
        if (temAtributo(no, "ref") || temAtributo(no, "form") || !temAtributo(no, "name"))
            recusa();
        TipoComplexo::Atributo a;
        a.nome = atributo(no, "name");
        // An absent "use" means optional; "prohibited" is refused along with unknown words.
        const std::string uso = temAtributo(no, "use") ? atributo(no, "use") : "optional";
        if (uso != "optional" && uso != "required")
            recusa();
        a.obrigatorio = uso == "required";
        // Kept apart from the value because fixed="" is a real constraint, whose text looks the
        // same as no attribute.
        a.temFixo = temAtributo(no, "fixed");
        a.fixo = atributo(no, "fixed");
        const std::vector<xmlNode *> f = filhosDe(no);
        // The type comes either from the attribute or from one inline simpleType; both or neither
        // is refused.
        if (temAtributo(no, "type") && f.empty())
            a.tipo = tipoSimplesPorNome(no, atributo(no, "type"));
        else if (!temAtributo(no, "type") && f.size() == 1 && ehXs(f.front(), "simpleType"))
            a.tipo = tipoSimples(f.front());
        else
            recusa();
        return a;
    }

    // Turns an element, sequence or choice into a tree, calling itself for nested groups. Other
    // content, such as a group reference, is refused.
    Particula particula(xmlNode *no, const Arquivo &arq)
    {
        Particula p;
        p.minimo = ocorrencias(no, "minOccurs");
        p.maximo = ocorrencias(no, "maxOccurs");
        // The test on maximo lets the -1 of "unbounded" through. minOccurs="2" without maxOccurs
        // is refused, since the maximum is then 1.
        if (p.minimo < 0 || (p.maximo >= 0 && p.maximo < p.minimo))
            recusa();
        if (ehXs(no, "element")) {
            p.tipo = Particula::Tipo::Elemento;
            p.elemento = elementoLocal(no, arq);
            return p;
        }
        if (ehXs(no, "sequence"))
            p.tipo = Particula::Tipo::Sequencia;
        else if (ehXs(no, "choice"))
            p.tipo = Particula::Tipo::Escolha;
        else
            recusa();
        for (xmlNode *f : filhosDe(no))
            p.filhos.push_back(particula(f, arq));
        return p;
    }

    // A sequence of one wildcard of any namespace whose elements are skipped (a group left open for a
    // document of its own, checked apart): its occurrences in `p`. Any other wildcard is not taken.
    static bool qualquerElemento(xmlNode *grupo, Particula &p)
    {
        // False means that the group is not a lone wildcard and that p is untouched. A wildcard
        // next to other items also gives false, and particula then refuses it.
        const std::vector<xmlNode *> f = filhosDe(grupo);
        if (f.size() != 1 || !ehXs(f.front(), "any"))
            return false;
        xmlNode *any = f.front();
        if (!ehXs(grupo, "sequence") || ocorrencias(grupo, "minOccurs") != 1 ||
            ocorrencias(grupo, "maxOccurs") != 1 || atributo(any, "processContents") != "skip" ||
            (temAtributo(any, "namespace") && atributo(any, "namespace") != "##any") ||
            temAtributo(any, "notNamespace") || temAtributo(any, "notQName") || !filhosDe(any).empty())
            recusa();
        p.minimo = ocorrencias(any, "minOccurs");
        p.maximo = ocorrencias(any, "maxOccurs");
        if (p.maximo >= 0 && p.maximo < p.minimo)
            recusa();
        return true;
    }

    const TipoComplexo *tipoComplexo(xmlNode *no, const Arquivo &arq)
    {
        if ((temAtributo(no, "mixed") && atributo(no, "mixed") != "false") ||
            (temAtributo(no, "abstract") && atributo(no, "abstract") != "false"))
            recusa();
        // The pointer is used while nested types are added to the same container, so it must
        // survive that growth.
        TipoComplexo *t = &m_m.m_complexos.emplace_back();
        for (xmlNode *f : filhosDe(no)) {
            if (ehXs(f, "sequence") || ehXs(f, "choice")) {
                // A type has one content model at most: a second group, or a group after
                // simpleContent, is refused.
                if (t->conteudo != TipoComplexo::Conteudo::Vazio)
                    recusa();
                if (qualquerElemento(f, t->modelo)) {
                    t->conteudo = TipoComplexo::Conteudo::Qualquer;
                    continue;
                }
                t->conteudo = TipoComplexo::Conteudo::Elementos;
                t->modelo = particula(f, arq);
            } else if (ehXs(f, "attribute")) {
                t->atributos.push_back(atributoDe(f, arq));
            } else if (ehXs(f, "simpleContent")) {
                const std::vector<xmlNode *> e = filhosDe(f);
                if (t->conteudo != TipoComplexo::Conteudo::Vazio || e.size() != 1 ||
                    !ehXs(e.front(), "extension") || !temAtributo(e.front(), "base"))
                    recusa();
                t->conteudo = TipoComplexo::Conteudo::Simples;
                // Resolved as a simple type, so extending a complex type that has simple content
                // is refused.
                t->simples = tipoSimplesPorNome(e.front(), atributo(e.front(), "base"));
                for (xmlNode *a : filhosDe(e.front())) {
                    if (!ehXs(a, "attribute"))
                        recusa();
                    t->atributos.push_back(atributoDe(a, arq));
                }
            } else {
                recusa();
            }
        }
        return t;
    }

    // A type that contains itself, directly or through a local element, finds its own key in
    // m_emCurso and is refused; the cache is filled only once the type is complete.
    const TipoComplexo *tipoComplexoPorNome(xmlNode *no, const std::string &valor)
    {
        const std::string k = nomeQualificado(no, valor);
        auto feito = m_complexosFeitos.find(k);
        if (feito != m_complexosFeitos.end())
            return feito->second;
        auto it = m_defTipos.find(k);
        if (it == m_defTipos.end() || !ehXs(it->second.no, "complexType"))
            recusa();
        if (!m_emCurso.insert(k).second)
            recusa();
        const TipoComplexo *t = tipoComplexo(it->second.no, *it->second.arquivo);
        m_emCurso.erase(k);
        m_complexosFeitos[k] = t;
        return t;
    }

    // The type of an element declaration (named or its own), its unique constraints.
    void preencheElemento(Elemento &e, xmlNode *no, const Arquivo &arq)
    {
        for (const char *proibido : {"default", "fixed", "substitutionGroup", "block", "final"})
            if (temAtributo(no, proibido))
                recusa();
        // Written out as "false" these mean the same as when absent, so that form is accepted.
        for (const char *falso : {"nillable", "abstract"})
            if (temAtributo(no, falso) && atributo(no, falso) != "false")
                recusa();
        xmlNode *anonimo = nullptr;
        for (xmlNode *f : filhosDe(no)) {
            // The test on anonimo sends a second inline type down to the refusal at the end.
            if ((ehXs(f, "simpleType") || ehXs(f, "complexType")) && !anonimo) {
                anonimo = f;
            } else if (ehXs(f, "unique")) {
                std::string campo;
                int seletores = 0, campos = 0;
                for (xmlNode *u : filhosDe(f)) {
                    if (ehXs(u, "selector") && atributo(u, "xpath") == "./*")
                        ++seletores;
                    else if (ehXs(u, "field") && atributo(u, "xpath").rfind('@', 0) == 0)
                        campo = atributo(u, "xpath").substr(1), ++campos;
                    else
                        recusa();
                }
                // Also turns away fields that are more than a plain attribute name, such as "@a:b"
                // or "@*".
                if (seletores != 1 || campos != 1 || campo.empty() ||
                    campo.find_first_of(":/*[") != std::string::npos)
                    recusa();
                e.unicos.push_back(campo);
            } else {
                recusa();
            }
        }
        // True when a type attribute and an inline type are both present or both missing; exactly
        // one is wanted.
        if (temAtributo(no, "type") == bool(anonimo))
            recusa();
        if (anonimo) {
            if (ehXs(anonimo, "simpleType"))
                e.simples = tipoSimples(anonimo);
            else
                e.complexo = tipoComplexo(anonimo, arq);
            return;
        }
        const std::string tipo = atributo(no, "type");
        const std::string k = nomeQualificado(no, tipo);
        auto it = m_defTipos.find(k);
        // A name that is not a known complex type goes to the simple route, which covers the
        // built-in types and refuses unknown names.
        if (it != m_defTipos.end() && ehXs(it->second.no, "complexType"))
            e.complexo = tipoComplexoPorNome(no, tipo);
        else
            e.simples = tipoSimplesPorNome(no, tipo);
    }

    const Elemento *elementoGlobal(const std::string &k)
    {
        auto feito = m_elementosFeitos.find(k);
        if (feito != m_elementosFeitos.end())
            return feito->second;
        auto it = m_defElementos.find(k);
        if (it == m_defElementos.end())
            recusa();
        Elemento &e = m_m.m_elementos.emplace_back();
        // Cached before its content is filled in, so that an element which refers back to itself
        // finds this entry and does not start over. Such a reference receives an element still
        // under construction, so its address must hold.
        m_elementosFeitos[k] = &e;
        e.espaco = it->second.arquivo->alvo;
        e.nome = atributo(it->second.no, "name");
        preencheElemento(e, it->second.no, *it->second.arquivo);
        return &e;
    }

    const Elemento *elementoLocal(xmlNode *no, const Arquivo &arq)
    {
        if (temAtributo(no, "ref")) {
            if (temAtributo(no, "name") || temAtributo(no, "type"))
                recusa();
            // A reference shares the global element's object, so nothing is built twice.
            return elementoGlobal(nomeQualificado(no, atributo(no, "ref")));
        }
        if (!temAtributo(no, "name"))
            recusa();
        const std::string forma = atributo(no, "form");
        // The element's own form outweighs the file's default. An unqualified element gets an
        // empty namespace, even in a file that has a target namespace.
        const bool qualificado = forma.empty() ? arq.qualificado : forma == "qualified";
        Elemento &e = m_m.m_elementos.emplace_back();
        e.espaco = qualificado ? arq.alvo : "";
        e.nome = atributo(no, "name");
        preencheElemento(e, no, arq);
        return &e;
    }

    ModeloSchema &m_m;
    std::vector<xmlDoc *> m_docs;
    std::set<QString> m_lidos;
    std::deque<Arquivo> m_arquivos;
    std::map<std::string, Definicao> m_defElementos, m_defTipos;
    std::map<std::string, const TipoSimples *> m_predefinidos, m_simplesFeitos;
    std::map<const TipoSimples *, bool> m_textuais;
    std::map<std::string, const TipoComplexo *> m_complexosFeitos;
    std::map<std::string, const Elemento *> m_elementosFeitos;
    // Holds the keys of simple and complex types together; they cannot clash, because XSD gives
    // both kinds one set of names, as m_defTipos does.
    std::set<std::string> m_emCurso;
};

ModeloSchema::ModeloSchema() = default;
ModeloSchema::~ModeloSchema() = default;

std::unique_ptr<ModeloSchema> ModeloSchema::Compila(const QString &arquivoSchema)
{
    std::unique_ptr<ModeloSchema> m(new ModeloSchema);
    try {
        // The compiler lives only inside this block, so the parsed files are freed before the
        // model is returned. Other exceptions, such as running out of memory, are not caught here.
        CompiladorSchema c(*m);
        c.carrega(arquivoSchema);
        c.compilaGlobais();
    } catch (const NaoSuportado &) {
        // The partly built model is destroyed along with m, so a caller gets a complete model or
        // none.
        return nullptr;
    }
    return m;
}

} // namespace tavil::platform
