#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavil::platform {

// A pattern facet of an XML schema (its regular expression language: implicitly anchored, `.` is any
// character but line feed and carriage return, `\s` the four XML blanks, `\d` the Unicode decimal digits)
// compiled once into a deterministic automaton over the text's code points, so that a value is checked in
// one pass with one table step per character. A pattern the automaton does not take (a construct it does not
// know, or too many states) is checked by the XML library's own regular expressions instead; Compilado()
// tells which.
class PadraoXsd
{
public:
    // `padrao` in UTF-8, as the schema writes it. Valido() is false when neither form compiles it.
    explicit PadraoXsd(const std::string &padrao);
    ~PadraoXsd();
    PadraoXsd(const PadraoXsd &) = delete;
    PadraoXsd &operator=(const PadraoXsd &) = delete;

    bool Valido() const { return m_compilado || m_biblioteca; }
    bool Compilado() const { return m_compilado; }
    // True when the whole of the UTF-8 text `valor` (of `tamanho` bytes, well-formed UTF-8) is in the
    // pattern's language. `valor` must end in a zero byte at `tamanho` when the pattern is not Compilado().
    bool Casa(const char *valor, size_t tamanho) const;

private:
    bool compila(const std::string &padrao);
    int classeDe(uint32_t ponto) const;

    bool m_compilado = false;
    // The code points where a class of characters begins (the first is 0); m_ascii holds the class of each
    // code point below 128.
    std::vector<uint32_t> m_inicios;
    uint8_t m_ascii[128] = {};
    int m_classes = 0;
    // State × class → next state (-1: no way on); state 0 is the start.
    std::vector<int32_t> m_transicoes;
    std::vector<bool> m_aceita;
    // State × ASCII code → next state: one step for the characters most texts are made of (kept while the
    // automaton is small).
    std::vector<int32_t> m_passoAscii;
    struct Biblioteca;
    std::unique_ptr<Biblioteca> m_biblioteca;
};

} // namespace tavil::platform
