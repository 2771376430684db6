#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include <libxml/tree.h>

#include "platform/xml/padrao_xsd.h"

typedef struct _xmlSchemaType xmlSchemaType;

namespace tavil::platform {

// An XML schema set (a file with its includes and imports, read from local files only) compiled once into
// plain checks: each element's content as a sequence of particles (or, where a group is left open to any
// elements whose content is skipped, their count), each simple type as its facets (patterns
// as automata, enumerations as sets, lengths), each attribute with its use and fixed value. Aceita() walks a
// parsed document once and answers true only when it proved the document valid: a document it cannot prove
// (invalid, or holding what the model does not take) gets false, and the schema library then gives the
// verdict and its findings. Verifica() tells the two apart where it can: a value of an element or attribute
// whose declaration the walk has matched, taken as written, that breaks its type's enumeration, length or
// pattern is a definite violation (named in `achado`); whatever else it cannot prove is left undecided. A
// schema using constructs the model does not take does not compile (Compila gives null).
class ModeloSchema
{
public:
    static std::unique_ptr<ModeloSchema> Compila(const QString &arquivoSchema);
    ~ModeloSchema();
    ModeloSchema(const ModeloSchema &) = delete;
    ModeloSchema &operator=(const ModeloSchema &) = delete;

    // True only when the document is valid against the schema set.
    bool Aceita(xmlDoc *doc) const;

    enum class Veredito { Valido, Violacao, Indeciso };
    // Valido: proved valid. Violacao: a definite violation of a facet, described in `achado` (the element or
    // attribute, its value and the facet). Indeciso: neither proved valid nor a definite violation found.
    Veredito Verifica(xmlDoc *doc, QString *achado = nullptr) const;

    struct TipoSimples;
    struct TipoComplexo;
    struct Elemento;

private:
    ModeloSchema();
    friend class CompiladorSchema;
    friend class VerificacaoSchema;

    std::deque<TipoSimples> m_simples;
    std::deque<TipoComplexo> m_complexos;
    std::deque<Elemento> m_elementos;
    std::deque<PadraoXsd> m_padroes;
    // Global elements by "{namespace}name".
    std::map<std::string, const Elemento *> m_globais;
};

struct ModeloSchema::TipoSimples
{
    enum class Base { Texto, Biblioteca };
    enum class Espaco { Preserva, Troca, Colapsa };
    struct Passo
    {
        std::vector<std::string> enumeracao;    // sorted
        std::vector<const PadraoXsd *> padroes; // any one of them
        long comprimento = -1, minimo = -1, maximo = -1;
    };
    Base base = Base::Texto;
    xmlSchemaType *predefinido = nullptr; // the library's built-in type (Base::Biblioteca)
    Espaco espaco = Espaco::Preserva;
    bool identificador = false; // derived from ID: unique in the document
    // How the length facets count: characters, the octets a base64 text stands for, or not taken.
    enum class Comprimento { Caracteres, OctetosBase64, Nenhum } comprimento = Comprimento::Caracteres;
    std::vector<Passo> passos;
};

struct ModeloSchema::TipoComplexo
{
    // Qualquer: child elements of any name and namespace, as many as `modelo` counts, left unchecked.
    enum class Conteudo { Vazio, Elementos, Simples, Qualquer };
    struct Particula
    {
        enum class Tipo { Elemento, Sequencia, Escolha } tipo = Tipo::Sequencia;
        long minimo = 1, maximo = 1; // maximo -1: unbounded
        const Elemento *elemento = nullptr;
        std::vector<Particula> filhos;
    };
    struct Atributo
    {
        std::string nome;
        const TipoSimples *tipo = nullptr;
        bool obrigatorio = false;
        bool temFixo = false;
        std::string fixo;
    };
    Conteudo conteudo = Conteudo::Vazio;
    Particula modelo;
    const TipoSimples *simples = nullptr;
    std::vector<Atributo> atributos;
};

struct ModeloSchema::Elemento
{
    std::string espaco; // namespace ("" for none)
    std::string nome;
    const TipoSimples *simples = nullptr;
    const TipoComplexo *complexo = nullptr;
    // Attributes whose values are unique among the element's child elements.
    std::vector<std::string> unicos;
};

} // namespace tavil::platform
