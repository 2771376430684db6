/*
 * Indexes the element names of a parsed document, so that field names can be settled by comparing
 * dictionary pointers instead of text. TCatalogoNomes::monta walks the tree once and fills two
 * open-addressing tables: first element by name pointer, and number of spellings by case-folded
 * key. TNomesCampos prepares a list of field names with their keys, and TMapaCampos::monta
 * resolves that list against a built catalogue. Wherever pointers cannot give a certain answer the
 * result is Geral, or a null map, and the caller must match by name. The pointers kept belong to
 * the document and its dictionary, so catalogue and maps must not be used after either is gone.
 */
#include "fiscal/dfe/leitor_catalogo.h"

#include <atomic>
#include <cstring>
#include <stdexcept>
#include <string>

#include <libxml/dict.h>

#include "fiscal/dfe/leitor.h"
#include "fiscal/dfe/xml_documento.h"

namespace tavil::fiscal {

// Folds only ASCII capitals, so "vProd" and "VPROD" share a key. The keys kept by TNomesCampos are
// looked up in the catalogue's table, so both sides must go on using this same function.
std::uint64_t TCatalogoNomes::chaveMinuscula(const char *nome, std::size_t tamanho)
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < tamanho; ++i) {
        const auto c = static_cast<unsigned char>(nome[i]);
        h = (h ^ (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c)) * 0x100000001b3ull;
    }
    return h | 1; // never 0, which marks a free slot
}

void TCatalogoNomes::limpa()
{
    m_primeiros.clear();
    m_nomes = 0;
    m_minusculos.clear();
}

// The mask works as a remainder only because the table size is a power of two: 512, then doubled.
std::size_t TCatalogoNomes::lugar(const xmlChar *nome) const
{
    return std::size_t(EspalhaPonteiro(nome) >> 32) & (m_primeiros.size() - 1);
}

// Gives the slot that holds this pointer, or the free slot where it belongs. The probing ends
// because monta keeps at least half the slots free; the table must not be empty.
std::size_t TCatalogoNomes::procura(const xmlChar *nome) const
{
    const std::size_t mascara = m_primeiros.size() - 1;
    std::size_t i = lugar(nome);
    while (m_primeiros[i].first && m_primeiros[i].first != nome)
        i = (i + 1) & mascara;
    return i;
}

void TCatalogoNomes::monta(xmlNode *raiz, bool interna)
{
    limpa();
    m_primeiros.assign(512, {nullptr, nullptr});
    for (xmlNode *n = raiz; n; n = proximoElemento(n, raiz)) {
        if (n->type != XML_ELEMENT_NODE || !n->name)
            continue;
        // A name already in the table is a dictionary copy: each distinct pointer is looked at once.
        std::size_t i = procura(n->name);
        if (m_primeiros[i].first)
            continue;
        // Renaming a node to its own name makes libxml2 store the dictionary's copy. The pointer
        // changes, so the slot is searched again: an earlier element may already have entered that
        // copy.
        if (interna && n->doc && n->doc->dict && !xmlDictOwns(n->doc->dict, n->name)) {
            xmlNodeSetName(n, n->name);
            i = procura(n->name);
            if (m_primeiros[i].first)
                continue;
        }
        m_primeiros[i] = {n->name, n};
        // The 257th distinct name makes 514 > 512 and doubles the table to 1024.
        if (2 * ++m_nomes > m_primeiros.size()) {
            // Grown keeping document order: entries move, first elements stay first.
            std::vector<std::pair<const xmlChar *, xmlNode *>> antigos(m_primeiros.size() * 2,
                                                                       {nullptr, nullptr});
            // After the swap m_primeiros is the larger, empty table, which is the one procura must
            // probe while the old entries are put back.
            antigos.swap(m_primeiros);
            for (const auto &[nome, no] : antigos) {
                if (nome)
                    m_primeiros[procura(nome)] = {nome, no};
            }
        }
    }
    // At least twice as many slots as names, so that probing meets a free one: 20 names need 40
    // and get 64.
    std::size_t tamanho = 16;
    while (tamanho < 2 * m_nomes)
        tamanho *= 2;
    m_minusculos.assign(tamanho, {0, 0});
    // Counts distinct spellings, not elements: many "vProd" count 1, while "vProd" and "VPROD"
    // together count 2. Different names whose keys collide are also added up, which can only lead
    // to the general match.
    for (const auto &[nome, no] : m_primeiros) {
        if (!nome)
            continue;
        const std::uint64_t chave =
            chaveMinuscula(reinterpret_cast<const char *>(nome), std::size_t(xmlStrlen(nome)));
        for (std::size_t i = std::size_t(chave >> 40) & (tamanho - 1);; i = (i + 1) & (tamanho - 1)) {
            if (m_minusculos[i].first == chave) {
                ++m_minusculos[i].second;
                break;
            }
            if (m_minusculos[i].first == 0) {
                m_minusculos[i] = {chave, 1};
                break;
            }
        }
    }
}

// Compares pointers, not text: the name must be the dictionary's copy, and an equal string stored
// elsewhere is not found.
xmlNode *TCatalogoNomes::primeiro(const xmlChar *nome) const
{
    if (m_primeiros.empty() || !nome)
        return nullptr;
    const std::size_t mascara = m_primeiros.size() - 1;
    for (std::size_t i = lugar(nome);; i = (i + 1) & mascara) {
        if (m_primeiros[i].first == nome)
            return m_primeiros[i].second;
        if (!m_primeiros[i].first)
            return nullptr;
    }
}

// Needs a table filled by monta, since the search for an unknown key stops only at a free slot;
// resolveSimples checks montado() first.
int TCatalogoNomes::contagemMinuscula(std::uint64_t chave) const
{
    const std::size_t mascara = m_minusculos.size() - 1;
    for (std::size_t i = std::size_t(chave >> 40) & mascara;; i = (i + 1) & mascara) {
        if (m_minusculos[i].first == chave)
            return m_minusculos[i].second;
        if (m_minusculos[i].first == 0)
            return 0;
    }
}

TCatalogoNomes::Caixa TCatalogoNomes::resolve(const char *nome, std::size_t tamanho,
                                              const xmlDict *dicionario, const xmlChar **exato) const
{
    *exato = nullptr;
    if (!simples(nome, tamanho))
        return Caixa::Geral;
    return resolveSimples(nome, tamanho, chaveMinuscula(nome, tamanho), dicionario, exato);
}

// An empty name, a blank ("det nItem"), a prefix colon or a non-ASCII byte makes a name not
// simple; the key folds ASCII letters only.
bool TCatalogoNomes::simples(const char *nome, std::size_t tamanho)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(nome);
    for (std::size_t i = 0; i < tamanho; ++i) {
        if (bytes[i] <= 0x20 || bytes[i] >= 0x7F || bytes[i] == ':')
            return false;
    }
    return tamanho > 0;
}

// With "vProd" as the document's only spelling, "vProd" gives Unico, "VPROD" gives Geral and a
// name whose key is not there gives Ausente. Ausente is certain, because equal names in any case
// have equal keys. The caller must have checked simples and pass the key of this very name.
TCatalogoNomes::Caixa TCatalogoNomes::resolveSimples(const char *nome, std::size_t tamanho,
                                                     std::uint64_t chave, const xmlDict *dicionario,
                                                     const xmlChar **exato) const
{
    *exato = nullptr;
    if (!montado() || !dicionario)
        return Caixa::Geral;
    const int formas = contagemMinuscula(chave);
    if (formas == 0)
        return Caixa::Ausente;
    if (formas > 1)
        return Caixa::Geral;
    // xmlDictExists only looks the name up and adds nothing, so the dictionary stays as it was
    // despite the cast.
    const xmlChar *copia = xmlDictExists(const_cast<xmlDict *>(dicionario),
                                         reinterpret_cast<const xmlChar *>(nome), int(tamanho));
    // The one form in the document must be this very name (the dictionary also holds attribute names).
    if (!copia || !primeiro(copia))
        return Caixa::Geral;
    *exato = copia;
    return Caixa::Unico;
}

// One name that needs the general match voids the whole map (null). An absent name does not: its
// entry in m_nomes stays null and it takes no slot.
std::unique_ptr<TMapaCampos> TMapaCampos::monta(const TNomesCampos &nomes, const TCatalogoNomes &catalogo,
                                                const xmlDict *dicionario)
{
    auto mapa = std::make_unique<TMapaCampos>();
    mapa->m_nomes.assign(std::size_t(nomes.size()), nullptr);
    for (int i = 0; i < nomes.size(); ++i) {
        const char *nome = nomes.nome(i);
        const xmlChar *exato = nullptr;
        if (!nomes.simples(i))
            return nullptr;
        switch (catalogo.resolveSimples(nome, nomes.tamanho(i), nomes.chave(i), dicionario, &exato)) {
        case TCatalogoNomes::Caixa::Ausente:
            break;
        case TCatalogoNomes::Caixa::Unico:
            mapa->m_nomes[std::size_t(i)] = exato;
            ++mapa->m_presentes;
            break;
        case TCatalogoNomes::Caixa::Geral:
            return nullptr;
        }
    }
    std::size_t tamanho = 16;
    while (tamanho < std::size_t(4 * mapa->m_presentes))
        tamanho *= 2;
    mapa->m_mascara = tamanho - 1;
    mapa->m_lugares.assign(tamanho, {nullptr, -1});
    for (int i = 0; i < nomes.size(); ++i) {
        const xmlChar *nome = mapa->m_nomes[std::size_t(i)];
        if (!nome)
            continue;
        // No test for an equal pointer is needed, since TNomesCampos refuses repeated names and so
        // each resolved pointer is distinct.
        for (std::size_t j = mapa->lugar(nome);; j = (j + 1) & mapa->m_mascara) {
            if (!mapa->m_lugares[j].first) {
                mapa->m_lugares[j] = {nome, i};
                break;
            }
        }
    }
    return mapa;
}

TNomesCampos::TNomesCampos(std::initializer_list<const char *> nomes) : m_id(novoId())
{
    for (const char *nome : nomes)
        acrescenta(nome);
}

// Atomic, so tables built on different threads still get different numbers.
int TNomesCampos::novoId()
{
    static std::atomic<int> proximo{0};
    return proximo++;
}

void TNomesCampos::acrescenta(const char *nome)
{
    // The lower-case text has its own heap string because m_posicao and m_porInicial keep views
    // into it; the views stay valid when m_minusculos grows and moves its pointers.
    auto chave = std::make_unique<std::string>(nome);
    for (char &c : *chave) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    const bool novo = m_posicao.emplace(std::string_view(*chave), int(m_nomes.size())).second;
    // Names that differ only in case count as repeated, since posicao could return just one of
    // them.
    if (!novo)
        throw std::logic_error(std::string("field name repeated in a table: ") + nome);
    // Only the pointer is kept, so the caller's text must outlive the table, as a string literal
    // does.
    m_nomes.push_back(nome);
    m_tamanhos.push_back(std::strlen(nome));
    m_chaves.push_back(TCatalogoNomes::chaveMinuscula(nome, m_tamanhos.back()));
    m_simples.push_back(TCatalogoNomes::simples(nome, m_tamanhos.back()));
    if (!chave->empty()) {
        const auto inicial = static_cast<unsigned char>((*chave)[0]);
        m_iniciais[inicial] = true;
        if (inicial >= 'a' && inicial <= 'z')
            m_iniciais[inicial - 'a' + 'A'] = true;
        m_porInicial[inicial].emplace_back(std::string_view(*chave), int(m_nomes.size()) - 1);
    }
    m_minusculos.push_back(std::move(chave));
}

// Returns the name's index in the table, or -1. The bucket already settles the first letter, so
// comparison starts at the second; the final zero test keeps "vProdX" from matching "vprod".
int TNomesCampos::posicao(const xmlChar *nome) const
{
    if (!nome || !*nome)
        return -1;
    const auto minusculo = [](xmlChar c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c); };
    for (const auto &[chave, lugar] : m_porInicial[static_cast<unsigned char>(minusculo(nome[0]))]) {
        std::size_t i = 1;
        // the keys hold no zero byte, so the name's end stops the comparison
        while (i < chave.size() && minusculo(nome[i]) == chave[i])
            ++i;
        if (i == chave.size() && nome[i] == 0)
            return lugar;
    }
    return -1;
}

} // namespace tavil::fiscal
