#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <libxml/parser.h>
#include <libxml/tree.h>

// Reads the codes an official layout schema accepts for an element, straight from the schema files kept in
// the shared folder, so that the tests never hold their own copy of those lists.
namespace tavil::fiscal::testes {

// What the simple type of one or more elements accepts.
struct CodigosAceitos
{
    int elementos = 0;                       // elements the path reached
    std::set<QString> enumeracao;            // xs:enumeration values (all elements together)
    std::vector<QRegularExpression> padroes; // one per derivation step; a code must match every one

    bool restringe() const { return !enumeracao.empty() || !padroes.empty(); }
    bool aceita(const QString &codigo) const
    {
        if (!enumeracao.empty() && enumeracao.count(codigo) == 0)
            return false;
        for (const QRegularExpression &padrao : padroes) {
            if (!padrao.match(codigo).hasMatch())
                return false;
        }
        return true;
    }
};

// One schema file of the layouts folder with the files it includes (same folder).
class SchemaLeiaute
{
public:
    static const SchemaLeiaute &abre(const QString &arquivo)
    {
        static std::map<QString, std::unique_ptr<SchemaLeiaute>> abertos;
        std::unique_ptr<SchemaLeiaute> &s = abertos[arquivo];
        if (!s)
            s.reset(new SchemaLeiaute(arquivo));
        return *s;
    }

    ~SchemaLeiaute()
    {
        for (xmlDocPtr doc : m_docs)
            xmlFreeDoc(doc);
    }
    SchemaLeiaute(const SchemaLeiaute &) = delete;
    SchemaLeiaute &operator=(const SchemaLeiaute &) = delete;

    bool carregado() const { return !m_docs.empty(); }

    // Path of element names from a named complex type or a global element ("TNFe/infNFe/ide/tpNF");
    // "*" stands for any element at that level ("ICMS/*/CST" reaches the CST of every ICMS group).
    CodigosAceitos codigos(const QString &caminho) const
    {
        const QStringList partes = caminho.split(QLatin1Char('/'));
        std::vector<const xmlNode *> nos;
        if (const xmlNode *tipo = procura(m_complexos, partes.front()))
            nos.push_back(tipo);
        else if (const xmlNode *elemento = procura(m_elementos, partes.front()))
            nos.push_back(elemento);
        for (qsizetype i = 1; i < partes.size(); ++i) {
            std::vector<const xmlNode *> proximos;
            for (const xmlNode *no : nos)
                filhos(conteudo(no), partes[i], proximos);
            nos = proximos;
        }
        CodigosAceitos result;
        result.elementos = int(nos.size());
        for (const xmlNode *no : nos)
            acrescentaFacetas(tipoSimples(no), result, 0);
        return result;
    }

private:
    static constexpr const char *kXs = "http://www.w3.org/2001/XMLSchema";

    explicit SchemaLeiaute(const QString &arquivo) { carrega(arquivo); }

    static bool ehXs(const xmlNode *no, const char *nome)
    {
        return no && no->type == XML_ELEMENT_NODE && no->ns &&
               xmlStrEqual(no->ns->href, reinterpret_cast<const xmlChar *>(kXs)) &&
               xmlStrEqual(no->name, reinterpret_cast<const xmlChar *>(nome));
    }

    static QString atributo(const xmlNode *no, const char *nome)
    {
        xmlChar *valor = xmlGetProp(no, reinterpret_cast<const xmlChar *>(nome));
        const QString result = valor ? QString::fromUtf8(reinterpret_cast<const char *>(valor)) : QString();
        xmlFree(valor);
        return result;
    }

    static const xmlNode *filhoXs(const xmlNode *no, const char *nome)
    {
        for (const xmlNode *c = no ? no->children : nullptr; c; c = c->next) {
            if (ehXs(c, nome))
                return c;
        }
        return nullptr;
    }

    static const xmlNode *procura(const std::map<QString, const xmlNode *> &mapa, const QString &nome)
    {
        const auto it = mapa.find(nome);
        return it == mapa.end() ? nullptr : it->second;
    }

    // A type reference in the target namespace (no prefix) gives its local name; an XML Schema built-in
    // (or any other prefix) gives the empty text.
    static QString tipoLocal(const xmlNode *no, const char *atributoTipo)
    {
        const QString qname = atributo(no, atributoTipo);
        const qsizetype doisPontos = qname.indexOf(QLatin1Char(':'));
        return doisPontos >= 0 ? QString() : qname;
    }

    void carrega(const QString &arquivo)
    {
        // Only plain file names of the layouts folder are followed.
        if (arquivo.contains(QLatin1Char('/')) || arquivo.contains(QLatin1Char('\\')) ||
            m_lidos.count(arquivo))
            return;
        m_lidos.insert(arquivo);
        const QByteArray caminho = QByteArray(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4/") + arquivo.toUtf8();
        xmlDocPtr doc = xmlReadFile(caminho.constData(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
        if (!doc)
            return;
        m_docs.push_back(doc);
        for (const xmlNode *c = xmlDocGetRootElement(doc)->children; c; c = c->next) {
            const QString nome = atributo(c, "name");
            if (ehXs(c, "element"))
                m_elementos.emplace(nome, c);
            else if (ehXs(c, "complexType"))
                m_complexos.emplace(nome, c);
            else if (ehXs(c, "simpleType"))
                m_simples.emplace(nome, c);
            else if (ehXs(c, "include"))
                carrega(atributo(c, "schemaLocation"));
        }
    }

    // Where the children of an element or complex type are declared.
    const xmlNode *conteudo(const xmlNode *no) const
    {
        if (ehXs(no, "complexType"))
            return no;
        if (const xmlNode *inline_ = filhoXs(no, "complexType"))
            return inline_;
        return procura(m_complexos, tipoLocal(no, "type"));
    }

    // The element declarations directly under `no` (through sequences and choices), by name or "*".
    void filhos(const xmlNode *no, const QString &nome, std::vector<const xmlNode *> &result) const
    {
        for (const xmlNode *c = no ? no->children : nullptr; c; c = c->next) {
            if (ehXs(c, "element")) {
                const QString ref = tipoLocal(c, "ref");
                const xmlNode *declaracao = ref.isEmpty() ? c : procura(m_elementos, ref);
                if (declaracao && (nome == QLatin1String("*") || atributo(declaracao, "name") == nome))
                    result.push_back(declaracao);
            } else if (ehXs(c, "sequence") || ehXs(c, "choice") || ehXs(c, "all")) {
                filhos(c, nome, result);
            }
        }
    }

    const xmlNode *tipoSimples(const xmlNode *elemento) const
    {
        if (const xmlNode *inline_ = filhoXs(elemento, "simpleType"))
            return inline_;
        return procura(m_simples, tipoLocal(elemento, "type"));
    }

    // Enumerations of the nearest step that has any; every step's patterns (alternatives of one step
    // joined), following named base types.
    void acrescentaFacetas(const xmlNode *tipo, CodigosAceitos &result, int profundidade) const
    {
        const xmlNode *restricao = filhoXs(tipo, "restriction");
        if (!restricao || profundidade > 8)
            return;
        std::set<QString> enumeracao;
        QStringList alternativas;
        for (const xmlNode *c = restricao->children; c; c = c->next) {
            if (ehXs(c, "enumeration"))
                enumeracao.insert(atributo(c, "value"));
            else if (ehXs(c, "pattern"))
                alternativas << QStringLiteral("(?:%1)").arg(atributo(c, "value"));
        }
        if (!alternativas.isEmpty()) {
            result.padroes.emplace_back(QStringLiteral("^(?:%1)$").arg(alternativas.join(QLatin1Char('|'))),
                                        QRegularExpression::UseUnicodePropertiesOption);
        }
        if (enumeracao.empty()) {
            CodigosAceitos base;
            acrescentaFacetas(procura(m_simples, tipoLocal(restricao, "base")), base, profundidade + 1);
            enumeracao = base.enumeracao;
            result.padroes.insert(result.padroes.end(), base.padroes.begin(), base.padroes.end());
        }
        result.enumeracao.insert(enumeracao.begin(), enumeracao.end());
    }

    std::vector<xmlDocPtr> m_docs;
    std::set<QString> m_lidos;
    std::map<QString, const xmlNode *> m_elementos;
    std::map<QString, const xmlNode *> m_complexos;
    std::map<QString, const xmlNode *> m_simples;
};

} // namespace tavil::fiscal::testes
