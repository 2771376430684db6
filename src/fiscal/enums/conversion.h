#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QAnyStringView>
#include <QString>

namespace tavil::fiscal {

// One row of a conversion table: the code the XML layout carries (or a printed text) and the value.
// Codes are UTF-8 literals and are compared as text only ("01" and "1" are different codes).
template <typename E> struct CodeRow
{
    const char *code;
    E value;
};

namespace detail {

inline char16_t asciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

// Case-insensitive comparison over the whole of both texts; nothing is trimmed. Plain ASCII (every code
// of the layouts) is compared character by character; any other character goes to Unicode case folding.
inline bool sameCode(QStringView given, const char *code)
{
    const char16_t *g = given.utf16();
    const qsizetype n = given.size();
    for (qsizetype i = 0;; ++i) {
        const auto c = static_cast<unsigned char>(code[i]);
        if (c >= 0x80 || (i < n && g[i] >= 0x80))
            break;
        if (i == n || c == 0)
            return i == n && c == 0;
        if (asciiLower(g[i]) != asciiLower(c))
            return false;
    }
    return QAnyStringView::compare(QAnyStringView(given), QAnyStringView(QUtf8StringView(code)),
                                   Qt::CaseInsensitive) == 0;
}

} // namespace detail

// The reading lookup. Every row is visited, so the last row whose code matches decides. When no row
// matches, ok is false and the value of the table's FIRST row comes back (not always value number 0).
template <typename E> E TextoToEnum(bool &ok, const QString &code, std::span<const CodeRow<E>> table)
{
    int found = -1;                // no row matched yet: differs from every byte value
    const QStringView given(code); // only read where the text's size allows, so no terminator is needed
    for (const CodeRow<E> &row : table) {
        if (detail::sameCode(given, row.code))
            found = int(std::uint8_t(row.value));
    }
    ok = found >= 0;
    if (!ok)
        return table.empty() ? E{} : table.front().value;
    return static_cast<E>(std::uint8_t(found));
}

template <typename E, std::size_t N>
E TextoToEnum(bool &ok, const QString &code, const CodeRow<E> (&table)[N])
{
    return TextoToEnum<E>(ok, code, std::span<const CodeRow<E>>(table));
}

// The reading lookup of one table made once: the same answers as TextoToEnum, found by the code in
// lower case among the table's ASCII codes instead of comparing every row. Rows with other characters
// (which may fold to ASCII ones) are still compared one by one, so the last matching row still decides.
template <typename E> class IndiceCodigos
{
public:
    template <std::size_t N> explicit IndiceCodigos(const CodeRow<E> (&table)[N]) : m_table(table)
    {
        m_minusculos.reserve(N); // the keys point into these strings: no reallocation afterwards
        for (std::size_t i = 0; i < N; ++i) {
            std::string chave;
            bool ascii = true;
            for (const char *c = table[i].code; *c && ascii; ++c) {
                ascii = static_cast<unsigned char>(*c) < 0x80;
                chave += char(detail::asciiLower(char16_t(static_cast<unsigned char>(*c))));
            }
            if (!ascii) {
                m_outras.push_back(i);
                continue;
            }
            m_minusculos.push_back(std::move(chave));
            m_linha[std::string_view(m_minusculos.back())] = i; // a later row replaces an earlier one
        }
    }
    IndiceCodigos(const IndiceCodigos &) = delete;
    IndiceCodigos &operator=(const IndiceCodigos &) = delete;

    E busca(bool &ok, const QString &code) const
    {
        char curto[32];
        const qsizetype n = code.size();
        bool ascii = n < qsizetype(sizeof(curto));
        for (qsizetype i = 0; ascii && i < n; ++i) {
            const char16_t c = code.at(i).unicode();
            ascii = c < 0x80;
            curto[i] = char(detail::asciiLower(c));
        }
        if (!ascii)
            return TextoToEnum<E>(ok, code, m_table);
        int achada = -1;
        if (const auto it = m_linha.find(std::string_view(curto, std::size_t(n))); it != m_linha.end())
            achada = int(it->second);
        const QStringView given(code);
        for (std::size_t i : m_outras) {
            if (int(i) > achada && detail::sameCode(given, m_table[i].code))
                achada = int(i);
        }
        ok = achada >= 0;
        if (!ok)
            return m_table.empty() ? E{} : m_table.front().value;
        return static_cast<E>(std::uint8_t(m_table[std::size_t(achada)].value));
    }

private:
    std::span<const CodeRow<E>> m_table;
    std::vector<std::string> m_minusculos;
    std::unordered_map<std::string_view, std::size_t> m_linha;
    std::vector<std::size_t> m_outras;
};

// The writing lookup: the code of the last row holding the value, the empty text when none does.
template <typename E> QString EnumToTexto(E value, std::span<const CodeRow<E>> table)
{
    const char *result = "";
    for (const CodeRow<E> &row : table) {
        if (row.value == value)
            result = row.code;
    }
    return QString::fromUtf8(result);
}

template <typename E, std::size_t N> QString EnumToTexto(E value, const CodeRow<E> (&table)[N])
{
    return EnumToTexto<E>(value, std::span<const CodeRow<E>>(table));
}

} // namespace tavil::fiscal

// Defines a conversion from a value to its text (a code or a printed text) over one table.
#define TAVIL_FISCAL_TEXTO(Enum, ToTexto, table)                                                             \
    QString ToTexto(Enum valor)                                                                              \
    {                                                                                                        \
        return ::tavil::fiscal::EnumToTexto(valor, table);                                                   \
    }

// Defines a reading conversion (code to value, ok false for an unknown code) over one table.
#define TAVIL_FISCAL_LEITURA(Enum, StrTo, table)                                                             \
    Enum StrTo(bool &ok, const QString &codigo)                                                              \
    {                                                                                                        \
        static const ::tavil::fiscal::IndiceCodigos<Enum> indice(table);                                     \
        return indice.busca(ok, codigo);                                                                     \
    }

// Defines the writing and the reading conversion of an enumeration over one table.
#define TAVIL_FISCAL_CONVERSAO(Enum, ToStr, StrTo, table)                                                    \
    TAVIL_FISCAL_TEXTO(Enum, ToStr, table)                                                                   \
    TAVIL_FISCAL_LEITURA(Enum, StrTo, table)
