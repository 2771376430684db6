#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <libxml/tree.h>

namespace tavil::fiscal {

// A pointer's bits spread over the word (its top bits pick a slot of a table of a power of two).
inline std::uint64_t EspalhaPonteiro(const void *p)
{
    return std::uint64_t(reinterpret_cast<std::uintptr_t>(p)) * 0x9E3779B97F4A7C15ull;
}

// The field names of a group, for reading them all in one pass over the group (TLeitor::rCampos): a
// reader keeps one table per group for the life of the program. Names are matched in any case, as
// TLeitor::rCampo matches them; a name appears once.
class TNomesCampos
{
public:
    TNomesCampos(std::initializer_list<const char *> nomes);
    template <typename Campo> explicit TNomesCampos(const std::vector<Campo> &campos) : m_id(novoId())
    {
        for (const Campo &c : campos)
            acrescenta(c.nome);
    }
    TNomesCampos(const TNomesCampos &) = delete;
    TNomesCampos &operator=(const TNomesCampos &) = delete;

    int size() const { return int(m_nomes.size()); }
    // The table's own number in the process (from 0), by which a reader keeps what it resolved of it.
    int id() const { return m_id; }
    const char *nome(int i) const { return m_nomes[std::size_t(i)]; }
    std::size_t tamanho(int i) const { return m_tamanhos[std::size_t(i)]; }
    // The key of the name's lower-case form (TCatalogoNomes::chaveMinuscula).
    std::uint64_t chave(int i) const { return m_chaves[std::size_t(i)]; }
    // The name is plain (TCatalogoNomes::simples).
    bool simples(int i) const { return m_simples[std::size_t(i)]; }
    // The position of an element's local name (any case) among the names; -1 when it is none of them.
    int posicao(const xmlChar *nome) const;
    // False when no name starts as this one does (any case): posicao would answer -1.
    bool podeSer(const xmlChar *nome) const { return nome && m_iniciais[*nome]; }

private:
    static int novoId();
    void acrescenta(const char *nome);

    int m_id;
    std::vector<const char *> m_nomes;
    std::vector<std::size_t> m_tamanhos;
    std::vector<std::uint64_t> m_chaves;
    std::vector<bool> m_simples;
    std::vector<std::unique_ptr<std::string>> m_minusculos; // the keys of m_posicao
    std::unordered_map<std::string_view, int> m_posicao;
    // The lower-case names by their first byte: a name read is compared only with the few that start
    // as it does, without copying it.
    std::array<std::vector<std::pair<std::string_view, int>>, 256> m_porInicial;
    std::array<bool, 256> m_iniciais{};
};

// The element names of one parsed document, gathered in one walk from its root: each distinct name (the
// document dictionary's own copy) with its first element in document order, and how many distinct names
// share each form in lower case. A name asked for in any case is then known to be absent, or to be only
// the name as written (found by comparing the dictionary's pointer), without looking at the elements.
class TCatalogoNomes
{
public:
    // How a name matched in any case stands in the document.
    enum class Caixa : std::uint8_t {
        Ausente, // no element of the document has it in any case
        Unico,   // the elements that have it in any case are the ones named exactly so
        Geral    // other forms in case, or a name that is not plain: match element by element
    };

    // Walks the document from its root. With `interna`, an element name that is not its dictionary's own
    // copy (a tree built or changed by other code) is made one first, as the parser makes them.
    void monta(xmlNode *raiz, bool interna);
    bool montado() const { return !m_primeiros.empty(); }
    void limpa();
    // The first element whose name is this dictionary copy; null when none.
    xmlNode *primeiro(const xmlChar *nome) const;
    // A plain name (bytes up to 0x20, ':' and others beyond ASCII make it Geral) matched in any case; with
    // Unico, *exato is the dictionary's copy of the name as written.
    Caixa resolve(const char *nome, std::size_t tamanho, const xmlDict *dicionario,
                  const xmlChar **exato) const;
    // The same for a name known to be plain, with its key in lower case (chaveMinuscula) made beforehand.
    Caixa resolveSimples(const char *nome, std::size_t tamanho, std::uint64_t chave,
                         const xmlDict *dicionario, const xmlChar **exato) const;
    // The name has only bytes a plain name may have (none up to 0x20, no ':', nothing beyond ASCII).
    static bool simples(const char *nome, std::size_t tamanho);
    // The key of a name's lower-case form (only A-Z fold, as every match in any case of the readers folds).
    static std::uint64_t chaveMinuscula(const char *nome, std::size_t tamanho);

private:
    // The slot holding the name, or the free one where it would go.
    std::size_t procura(const xmlChar *nome) const;
    std::size_t lugar(const xmlChar *nome) const;
    int contagemMinuscula(std::uint64_t chave) const;

    // Open addressing by the name's pointer, kept at most half full.
    std::vector<std::pair<const xmlChar *, xmlNode *>> m_primeiros;
    std::size_t m_nomes = 0;
    // The lower-case forms' keys (a hash) with how many distinct names have each; two forms sharing a key
    // only count more, which sends a name to the general match.
    std::vector<std::pair<std::uint64_t, int>> m_minusculos;
};

// One field table's names resolved in one catalogued document: each name's dictionary copy, and the
// position of each such copy, so that a group is read comparing pointers. Made only when every name of
// the table is Ausente or Unico.
class TMapaCampos
{
public:
    // Null when some name of the table needs the general match.
    static std::unique_ptr<TMapaCampos> monta(const TNomesCampos &nomes, const TCatalogoNomes &catalogo,
                                              const xmlDict *dicionario);
    // The dictionary copy of the name at position i; null when no element has it.
    const xmlChar *nome(int i) const { return m_nomes[std::size_t(i)]; }
    // The position of an element's name (a dictionary copy); -1 when it is none of the table's.
    int posicao(const xmlChar *nome) const
    {
        if (m_presentes == 0)
            return -1;
        for (std::size_t i = lugar(nome);; i = (i + 1) & m_mascara) {
            if (m_lugares[i].first == nome)
                return m_lugares[i].second;
            if (!m_lugares[i].first)
                return -1;
        }
    }
    // No name of the table is in the document.
    bool vazio() const { return m_presentes == 0; }

private:
    std::size_t lugar(const xmlChar *nome) const
    {
        return std::size_t(EspalhaPonteiro(nome) >> 40) & m_mascara;
    }

    std::vector<const xmlChar *> m_nomes;
    std::vector<std::pair<const xmlChar *, int>> m_lugares;
    std::size_t m_mascara = 0;
    int m_presentes = 0;
};

} // namespace tavil::fiscal
