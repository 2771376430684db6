/*
 * Turns a schema pattern into lookup tables once, then matches texts by walking them. The
 * constructor decodes the pattern to code points, Leitor parses those into a tree of No, Nfa
 * expands the tree into an automaton with empty steps, and compila() makes that deterministic over
 * classes of characters. NaoSuportado, or a false from compila(), drops the pattern to the XML
 * library's engine; the tables may then be half filled, so Casa() tests m_compilado before it
 * touches them. Matching changes no member.
 */
#include "platform/xml/padrao_xsd.h"

#include <algorithm>
#include <map>

#include <libxml/xmlregexp.h>
#include <libxml/xmlunicode.h>

namespace tavil::platform {

// Defined here so that the header needs no libxml2 include. It owns the compiled expression and
// frees it.
struct PadraoXsd::Biblioteca
{
    xmlRegexpPtr regexp = nullptr;
    ~Biblioteca()
    {
        if (regexp)
            xmlRegFreeRegexp(regexp);
    }
};

namespace {

constexpr uint32_t kUltimoPonto = 0x10FFFF;
// Counted repeats are expanded by copying, so nested ones multiply: "(a{1000}){1000}" would need a
// million states. This bound stops that early.
constexpr size_t kMaxEstadosNfa = 20000;
constexpr size_t kMaxEstadosDfa = 4000;
// At 1024 states the ASCII table has 1024 × 128 entries of 4 bytes, 512 KiB. Larger automata go
// through the class table instead.
constexpr size_t kMaxEstadosTabelaAscii = 1024;

// A set of code points as sorted, disjoint, non-adjacent closed ranges.
using Faixas = std::vector<std::pair<uint32_t, uint32_t>>;

// Sorts by start and merges ranges that overlap or touch. The four blanks come out as 09-0A, 0D,
// 20. The +1 cannot overflow, as code points end at 0x10FFFF.
Faixas normaliza(Faixas f)
{
    std::sort(f.begin(), f.end());
    Faixas r;
    for (const auto &[a, b] : f) {
        if (!r.empty() && a <= r.back().second + 1)
            r.back().second = std::max(r.back().second, b);
        else
            r.emplace_back(a, b);
    }
    return r;
}

// Emits the gaps between ranges, so the input must already be sorted and disjoint. For 0A and 0D
// it gives 0-09, 0B-0C and 0E-10FFFF. An empty input gives the whole code space, and a range
// ending at the last point leaves no tail.
Faixas complemento(const Faixas &f)
{
    Faixas r;
    uint32_t proximo = 0;
    for (const auto &[a, b] : f) {
        if (a > proximo)
            r.emplace_back(proximo, a - 1);
        proximo = b + 1;
    }
    if (proximo <= kUltimoPonto)
        r.emplace_back(proximo, kUltimoPonto);
    return r;
}

// The Unicode decimal digits as the XML library classes them, gathered once.
const Faixas &digitos()
{
    // The first call tests over a million code points, hence the static. Its initialization is
    // thread-safe, so patterns may be compiled on several threads.
    static const Faixas faixas = [] {
        Faixas f;
        for (uint32_t c = 0; c <= kUltimoPonto; ++c)
            if (xmlUCSIsCatNd(int(c)))
                f.emplace_back(c, c);
        return normaliza(f);
    }();
    return faixas;
}

const Faixas &brancos()
{
    static const Faixas f = normaliza({{0x20, 0x20}, {0x09, 0x09}, {0x0A, 0x0A}, {0x0D, 0x0D}});
    return f;
}

// `faixas` serves only Conjunto, and the two bounds only Repeticao, which has exactly one child. A
// Sequencia without children matches the empty text.
struct No
{
    enum Tipo { Conjunto, Sequencia, Alternativa, Repeticao } tipo = Sequencia;
    Faixas faixas;
    std::vector<No> filhos;
    int minimo = 1;
    int maximo = 1; // -1: no bound
};

// Thrown by Leitor and by Nfa::novo(), caught in the PadraoXsd constructor. It means "let the
// library try", not that the pattern is invalid.
struct NaoSuportado
{
};

// The pattern's syntax read into a tree; what is not taken raises NaoSuportado.
class Leitor
{
public:
    explicit Leitor(std::vector<uint32_t> pontos) : m_p(std::move(pontos)) {}

    No leTudo()
    {
        No n = expressao();
        // expressao() also stops at a ')' that no group opened, as in "a)b"; the leftover text is
        // refused here.
        if (m_i != m_p.size())
            throw NaoSuportado{};
        return n;
    }

private:
    bool fim() const { return m_i >= m_p.size(); }
    uint32_t atual() const { return m_p[m_i]; }

    // Recursive descent: expressao() calls ramo(), which calls peca(), then atomo(), which comes
    // back here for a group. A lone branch is returned without an Alternativa node, which saves
    // two automaton states.
    No expressao()
    {
        No alt;
        alt.tipo = No::Alternativa;
        alt.filhos.push_back(ramo());
        while (!fim() && atual() == '|') {
            ++m_i;
            alt.filhos.push_back(ramo());
        }
        return alt.filhos.size() == 1 ? std::move(alt.filhos.front()) : alt;
    }

    No ramo()
    {
        No seq;
        seq.tipo = No::Sequencia;
        // The branch may be empty: "a|" yields a second branch that matches the empty text.
        // Testing fim() first also guarantees atomo() a character to read.
        while (!fim() && atual() != '|' && atual() != ')')
            seq.filhos.push_back(peca());
        return seq;
    }

    int numero()
    {
        if (fim() || atual() < '0' || atual() > '9')
            throw NaoSuportado{};
        long v = 0;
        while (!fim() && atual() >= '0' && atual() <= '9') {
            v = v * 10 + long(atual() - '0');
            // Checked at every digit, so `v` cannot overflow however long the number is.
            if (v > 1000)
                throw NaoSuportado{};
            ++m_i;
        }
        return int(v);
    }

    No peca()
    {
        No atomo = this->atomo();
        if (fim())
            return atomo;
        int minimo = 1, maximo = 1;
        switch (atual()) {
        case '?':
            minimo = 0;
            ++m_i;
            break;
        case '*':
            minimo = 0;
            maximo = -1;
            ++m_i;
            break;
        case '+':
            maximo = -1;
            ++m_i;
            break;
        case '{':
            ++m_i;
            minimo = numero();
            maximo = minimo;
            if (!fim() && atual() == ',') {
                ++m_i;
                // "{2,}" has no upper bound and "{2}" keeps both bounds equal. "{,5}" is refused,
                // since numero() requires a digit.
                maximo = !fim() && atual() == '}' ? -1 : numero();
            }
            if (fim() || atual() != '}' || (maximo >= 0 && maximo < minimo))
                throw NaoSuportado{};
            ++m_i;
            break;
        default:
            return atomo;
        }
        // A second quantifier directly after the first, as in "a+?" or "a{2}*", is left to the
        // library.
        if (!fim() && (atual() == '?' || atual() == '*' || atual() == '+' || atual() == '{'))
            throw NaoSuportado{};
        No r;
        r.tipo = No::Repeticao;
        r.minimo = minimo;
        r.maximo = maximo;
        r.filhos.push_back(std::move(atomo));
        return r;
    }

    static No conjunto(Faixas f)
    {
        No n;
        n.tipo = No::Conjunto;
        n.faixas = normaliza(std::move(f));
        return n;
    }

    // After a backslash: the set it stands for.
    Faixas escape()
    {
        if (fim())
            throw NaoSuportado{};
        const uint32_t c = atual();
        ++m_i;
        switch (c) {
        case 'n':
            return {{'\n', '\n'}};
        case 'r':
            return {{'\r', '\r'}};
        case 't':
            return {{'\t', '\t'}};
        case '\\':
        case '|':
        case '.':
        case '-':
        case '^':
        case '?':
        case '*':
        case '+':
        case '{':
        case '}':
        case '(':
        case ')':
        case '[':
        case ']':
            return {{c, c}};
        case 's':
            return brancos();
        case 'S':
            return complemento(brancos());
        case 'd':
            return digitos();
        case 'D':
            return complemento(digitos());
        // Escapes such as \i, \c, \w and \p{...} end here, so patterns using them run on the
        // library's engine.
        default:
            throw NaoSuportado{};
        }
    }

    No atomo()
    {
        const uint32_t c = atual();
        switch (c) {
        case '(': {
            ++m_i;
            No n = expressao();
            if (fim() || atual() != ')')
                throw NaoSuportado{};
            ++m_i;
            return n;
        }
        case '[':
            ++m_i;
            return conjunto(classe());
        case '.':
            ++m_i;
            // The two ranges are written in ascending order because complemento() does not sort.
            return conjunto(complemento({{'\n', '\n'}, {'\r', '\r'}}));
        case '\\':
            ++m_i;
            return conjunto(escape());
        case '?':
        case '*':
        case '+':
        case '{':
        case '}':
        case ')':
        case ']':
        case '^':
        case '$':
            throw NaoSuportado{};
        default:
            ++m_i;
            return conjunto({{c, c}});
        }
    }

    // One character of a class (`simples`: not an escape that stands for a set), after '['.
    Faixas itemDeClasse(bool &simples, uint32_t &ponto)
    {
        const uint32_t c = atual();
        if (c == '[')
            throw NaoSuportado{};
        ++m_i;
        if (c == '\\') {
            Faixas f = escape();
            // Only a single code point can bound a range. "\n" qualifies; "\s" and "\d" hold
            // several points and do not.
            simples = f.size() == 1 && f.front().first == f.front().second;
            ponto = simples ? f.front().first : 0;
            return f;
        }
        simples = true;
        ponto = c;
        return {{c, c}};
    }

    // Starts just after '[' and consumes the closing ']'. An empty class, "[]" or "[^]", is
    // refused.
    Faixas classe()
    {
        bool negada = false;
        if (!fim() && atual() == '^') {
            negada = true;
            ++m_i;
        }
        Faixas f;
        bool primeiro = true;
        while (true) {
            if (fim())
                throw NaoSuportado{};
            if (atual() == ']' && !primeiro)
                break;
            if (atual() == ']')
                throw NaoSuportado{};
            // a '-' opening or closing the class is itself; "-[" would subtract a class
            if (atual() == '-') {
                if (m_i + 1 < m_p.size() && m_p[m_i + 1] == '[')
                    throw NaoSuportado{};
                // Covers "[-a]", "[^-a]" and "[a-]". A '-' elsewhere that does not join two
                // characters, as the second one in "[a-c-e]", is refused below.
                if (primeiro || (m_i + 1 < m_p.size() && m_p[m_i + 1] == ']')) {
                    f.emplace_back('-', '-');
                    ++m_i;
                    primeiro = false;
                    continue;
                }
                throw NaoSuportado{};
            }
            bool simples = false;
            uint32_t de = 0;
            Faixas item = itemDeClasse(simples, de);
            primeiro = false;
            // Reads "a-f" as one range. The lookahead leaves a '-' before ']' or '[' to the next
            // turn of the loop, which takes it as itself or refuses it.
            if (simples && !fim() && atual() == '-' && m_i + 1 < m_p.size() && m_p[m_i + 1] != ']' &&
                m_p[m_i + 1] != '[') {
                ++m_i;
                bool simplesAte = false;
                uint32_t ate = 0;
                itemDeClasse(simplesAte, ate);
                if (!simplesAte || ate < de)
                    throw NaoSuportado{};
                f.emplace_back(de, ate);
                continue;
            }
            f.insert(f.end(), item.begin(), item.end());
        }
        ++m_i;
        // Normalizing must come before the complement, as the items were collected in the order
        // written.
        f = normaliza(std::move(f));
        return negada ? complemento(f) : f;
    }

    std::vector<uint32_t> m_p;
    size_t m_i = 0;
};

// The code points of a UTF-8 text; false when it is not well-formed.
bool pontosDe(const char *s, size_t n, std::vector<uint32_t> &pontos)
{
    for (size_t i = 0; i < n;) {
        // In and out parameter: the bytes available going in, the bytes the character took coming
        // out.
        int tamanho = int(n - i);
        const int c = xmlGetUTF8Char(reinterpret_cast<const unsigned char *>(s + i), &tamanho);
        if (c < 0 || tamanho <= 0)
            return false;
        pontos.push_back(uint32_t(c));
        i += size_t(tamanho);
    }
    return true;
}

// A Thompson automaton: each state has steps on a set (by index) and steps on nothing.
struct Nfa
{
    struct Estado
    {
        std::vector<std::pair<int, int>> passos; // set index, next state
        std::vector<int> vazios;
    };
    std::vector<Estado> estados;
    std::vector<Faixas> conjuntos;

    // States are named by index because this call may move the whole vector; a reference to an
    // Estado held across it would dangle.
    int novo()
    {
        if (estados.size() >= kMaxEstadosNfa)
            throw NaoSuportado{};
        estados.emplace_back();
        return int(estados.size() - 1);
    }

    // The fragment for `n`, from `de` to the returned end state.
    int monta(const No &n, int de)
    {
        switch (n.tipo) {
        case No::Conjunto: {
            const int ate = novo();
            conjuntos.push_back(n.faixas);
            estados[size_t(de)].passos.emplace_back(int(conjuntos.size() - 1), ate);
            return ate;
        }
        case No::Sequencia: {
            int atual = de;
            for (const No &f : n.filhos)
                atual = monta(f, atual);
            return atual;
        }
        case No::Alternativa: {
            const int ate = novo();
            for (const No &f : n.filhos) {
                const int inicio = novo();
                estados[size_t(de)].vazios.push_back(inicio);
                const int fim = monta(f, inicio);
                estados[size_t(fim)].vazios.push_back(ate);
            }
            return ate;
        }
        case No::Repeticao: {
            const No &corpo = n.filhos.front();
            int atual = de;
            // The mandatory copies are chained first. For "a{2,4}" that is two copies, then two
            // optional ones, with an empty step to the end before each and after the last, so 2, 3
            // or 4 repeats get out.
            for (int i = 0; i < n.minimo; ++i)
                atual = monta(corpo, atual);
            if (n.maximo < 0) {
                // With no upper bound, one more copy loops on `volta`, which also leads to the
                // end: "a+" is one mandatory copy followed by zero or more.
                const int volta = novo();
                estados[size_t(atual)].vazios.push_back(volta);
                const int fim = monta(corpo, volta);
                estados[size_t(fim)].vazios.push_back(volta);
                const int ate = novo();
                estados[size_t(volta)].vazios.push_back(ate);
                return ate;
            }
            const int ate = novo();
            for (int i = n.minimo; i < n.maximo; ++i) {
                estados[size_t(atual)].vazios.push_back(ate);
                atual = monta(corpo, atual);
            }
            estados[size_t(atual)].vazios.push_back(ate);
            return ate;
        }
        }
        return de;
    }

    // Adds every state reachable by empty steps. The input must hold no duplicates. `visto` ends
    // the walk on cycles such as "(a*)*", and the sorted result serves as map key and for binary
    // search.
    void fecho(std::vector<int> &conjunto) const
    {
        std::vector<int> pilha = conjunto;
        std::vector<bool> visto(estados.size());
        for (int s : conjunto)
            visto[size_t(s)] = true;
        while (!pilha.empty()) {
            const int s = pilha.back();
            pilha.pop_back();
            for (int v : estados[size_t(s)].vazios)
                if (!visto[size_t(v)]) {
                    visto[size_t(v)] = true;
                    conjunto.push_back(v);
                    pilha.push_back(v);
                }
        }
        std::sort(conjunto.begin(), conjunto.end());
    }
};

} // namespace

PadraoXsd::PadraoXsd(const std::string &padrao)
{
    try {
        m_compilado = compila(padrao);
    } catch (const NaoSuportado &) {
        m_compilado = false;
    }
    if (!m_compilado) {
        m_biblioteca = std::make_unique<Biblioteca>();
        m_biblioteca->regexp = xmlRegexpCompile(reinterpret_cast<const xmlChar *>(padrao.c_str()));
        // Dropping the holder makes Valido() false, and Casa() then answers false for every text.
        if (!m_biblioteca->regexp)
            m_biblioteca.reset();
    }
}

// Must stay in this file: unique_ptr needs the complete Biblioteca to destroy it.
PadraoXsd::~PadraoXsd() = default;

bool PadraoXsd::compila(const std::string &padrao)
{
    std::vector<uint32_t> pontos;
    if (!pontosDe(padrao.data(), padrao.size(), pontos))
        return false;
    const No arvore = Leitor(std::move(pontos)).leTudo();
    Nfa nfa;
    const int inicio = nfa.novo();
    const int final = nfa.monta(arvore, inicio);

    // The classes: the stretches between every bound of every set.
    std::vector<uint32_t> limites{0};
    // A range opens a class at its first point and another just past its last. "[0-9]{2}" gives
    // starts 0, 0x30 and 0x3A: three classes, with the digits as class 1.
    for (const Faixas &f : nfa.conjuntos)
        for (const auto &[a, b] : f) {
            limites.push_back(a);
            if (b < kUltimoPonto)
                limites.push_back(b + 1);
        }
    std::sort(limites.begin(), limites.end());
    limites.erase(std::unique(limites.begin(), limites.end()), limites.end());
    m_inicios = limites;
    m_classes = int(limites.size());
    // Class numbers are stored in the uint8_t entries of m_ascii.
    if (m_classes > 255)
        return false;
    // Needs m_inicios set and m_transicoes still empty; that emptiness makes classeDe() search the
    // bounds instead of reading the table being filled.
    for (uint32_t c = 0; c < 128; ++c)
        m_ascii[c] = uint8_t(classeDe(c));
    // Which classes each set holds.
    std::vector<std::vector<bool>> cobre(nfa.conjuntos.size(), std::vector<bool>(size_t(m_classes)));
    for (size_t s = 0; s < nfa.conjuntos.size(); ++s)
        for (int k = 0; k < m_classes; ++k) {
            // No set's bound falls inside a class, so its first point speaks for all of it.
            const uint32_t p = m_inicios[size_t(k)];
            for (const auto &[a, b] : nfa.conjuntos[s])
                if (p >= a && p <= b) {
                    cobre[s][size_t(k)] = true;
                    break;
                }
        }

    // Subset construction: each deterministic state is a set of Nfa states, numbered by its
    // position in `fila`. Rows are appended in that same order, so state e starts at e × m_classes
    // in m_transicoes.
    std::map<std::vector<int>, int> ids;
    std::vector<std::vector<int>> fila;
    std::vector<int> primeiro{inicio};
    nfa.fecho(primeiro);
    ids[primeiro] = 0;
    fila.push_back(primeiro);
    for (size_t atual = 0; atual < fila.size(); ++atual) {
        // A copy, since the push_back below may reallocate `fila`.
        const std::vector<int> estado = fila[atual];
        m_aceita.push_back(std::binary_search(estado.begin(), estado.end(), final));
        for (int k = 0; k < m_classes; ++k) {
            std::vector<int> proximo;
            for (int s : estado)
                for (const auto &[conj, alvo] : nfa.estados[size_t(s)].passos)
                    if (cobre[size_t(conj)][size_t(k)])
                        proximo.push_back(alvo);
            if (proximo.empty()) {
                m_transicoes.push_back(-1);
                continue;
            }
            // Two steps can reach the same state, and fecho() would keep the repeat, making equal
            // sets look like different keys.
            std::sort(proximo.begin(), proximo.end());
            proximo.erase(std::unique(proximo.begin(), proximo.end()), proximo.end());
            nfa.fecho(proximo);
            auto [it, novo] = ids.emplace(proximo, int(fila.size()));
            if (novo) {
                if (fila.size() >= kMaxEstadosDfa)
                    return false;
                fila.push_back(std::move(proximo));
            }
            m_transicoes.push_back(it->second);
        }
    }
    if (m_aceita.size() <= kMaxEstadosTabelaAscii) {
        m_passoAscii.resize(m_aceita.size() * 128);
        // Folds the class lookup into the table. For "[0-9]{2}", state 0 goes to 1 on '0' to '9'
        // and to -1 on other ASCII codes.
        for (size_t e = 0; e < m_aceita.size(); ++e)
            for (uint32_t c = 0; c < 128; ++c)
                m_passoAscii[e * 128 + c] = m_transicoes[e * size_t(m_classes) + m_ascii[c]];
    }
    return true;
}

int PadraoXsd::classeDe(uint32_t ponto) const
{
    if (ponto < 128 && !m_transicoes.empty())
        return m_ascii[ponto];
    // Takes the last start not above the point. With starts 0, 0x30 and 0x3A, 0x35 falls in class
    // 1. The start at 0 keeps the result from being negative.
    const auto it = std::upper_bound(m_inicios.begin(), m_inicios.end(), ponto);
    return int(it - m_inicios.begin()) - 1;
}

bool PadraoXsd::Casa(const char *valor, size_t tamanho) const
{
    // The library reads up to the zero byte and ignores `tamanho`. Only 1 is a match; a negative
    // error result counts as none.
    if (!m_compilado)
        return m_biblioteca &&
               xmlRegexpExec(m_biblioteca->regexp, reinterpret_cast<const xmlChar *>(valor)) == 1;
    const auto *s = reinterpret_cast<const unsigned char *>(valor);
    int32_t estado = 0;
    size_t i = 0;
    // (a run of ASCII characters, one table step each)
    if (!m_passoAscii.empty()) {
        const int32_t *passo = m_passoAscii.data();
        for (; i < tamanho && s[i] < 0x80; ++i) {
            estado = passo[size_t(estado) * 128 + s[i]];
            if (estado < 0)
                return false;
        }
    }
    // Takes over at the first non-ASCII byte, or from the start when there is no ASCII table, and
    // runs to the end, so it must handle ASCII too.
    while (i < tamanho) {
        uint32_t ponto = s[i];
        if (ponto < 0x80) {
            ++i;
            estado = m_passoAscii.empty() ? m_transicoes[size_t(estado) * size_t(m_classes) + m_ascii[ponto]]
                                          : m_passoAscii[size_t(estado) * 128 + ponto];
        } else {
            int n = int(tamanho - i);
            const int c = xmlGetUTF8Char(s + i, &n);
            if (c < 0 || n <= 0)
                return false;
            i += size_t(n);
            estado = m_transicoes[size_t(estado) * size_t(m_classes) + size_t(classeDe(uint32_t(c)))];
        }
        if (estado < 0)
            return false;
    }
    // Ending the text is not enough: with "[0-9]{2}", "1" stops in a state that does not accept.
    // An empty text is judged by state 0.
    return m_aceita[size_t(estado)];
}

} // namespace tavil::platform
