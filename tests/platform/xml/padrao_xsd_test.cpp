// The schema patterns' automata against the XML library's own regular expressions: on every pattern of the
// NF-e and CT-e schema packages, over texts drawn from each pattern (and changed by a character) and texts of
// its characters at random, a text the automaton takes is one the library takes. And the language itself on
// a table of cases.

#include <gtest/gtest.h>

#include <random>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <libxml/xmlregexp.h>

#include "platform/xml/padrao_xsd.h"

using tavil::platform::PadraoXsd;

namespace {

// The length goes along with the pointer, so the automaton is given the value's exact size and
// need not look for a terminator.
bool casa(const PadraoXsd &p, const std::string &v)
{
    return p.Casa(v.c_str(), v.size());
}

// One code point gives one to four bytes; going through UCS-4 lets characters above U+FFFF be
// written too.
std::string utf8(char32_t c)
{
    return QString::fromUcs4(&c, 1).toStdString();
}

// Texts drawn from a pattern's syntax (a piece repeated without bound at most 3 times more than its least);
// empty when the sampler does not know a construct.
class Sorteio
{
public:
    // Both arguments are held by reference, so the pattern and the generator must outlive the
    // sampler.
    Sorteio(const std::u32string &p, std::mt19937 &g) : m_p(p), m_g(g) {}

    // Starts over at each call, so one object can draw many texts from its pattern. True only when
    // no unknown construct was met and the whole pattern was read; a stray `)` stops the reading
    // early and gives false. On false, `saida` holds text that must not be used.
    bool texto(std::string &saida)
    {
        m_i = 0;
        m_ok = true;
        saida = expressao(true);
        return m_ok && m_i == m_p.size();
    }

private:
    // A place from 0 to n - 1. `n` must be at least 1, since 0 would wrap the upper bound round.
    size_t sorteia(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(m_g); }

    // Reads (and, when `gera`, draws) from the current place up to the end of the alternation.
    std::string expressao(bool gera)
    {
        // Each branch is first read without drawing, to learn where it starts and where the
        // alternation ends. In `SEM GTIN|[0-9]{0}|[0-9]{8}|[0-9]{12,14}` the starts are 0, 9, 18
        // and 27 and the end is 39. This reading also clears `m_ok` on an unknown construct, so a
        // pattern is given up even when the branch drawn would not have used it.
        std::vector<size_t> inicios{m_i};
        std::vector<std::string> ramos{ramo(false)};
        while (m_i < m_p.size() && m_p[m_i] == '|') {
            ++m_i;
            inicios.push_back(m_i);
            ramos.push_back(ramo(false));
        }
        if (!gera)
            return {};
        // The draw jumps back to the chosen branch, then the place returns to the end of the whole
        // alternation, where the caller expects the `)` or the end of the pattern.
        const size_t fim = m_i;
        m_i = inicios[sorteia(inicios.size())];
        std::string r = ramo(true);
        m_i = fim;
        return r;
    }

    // Stops at `|` or `)` without consuming it, which is left to `expressao` and `atomo`. An empty
    // branch gives an empty text.
    std::string ramo(bool gera)
    {
        std::string r;
        while (m_i < m_p.size() && m_p[m_i] != '|' && m_p[m_i] != ')')
            r += peca(gera);
        return r;
    }

    long numero()
    {
        long n = 0;
        while (m_i < m_p.size() && m_p[m_i] >= '0' && m_p[m_i] <= '9')
            n = n * 10 + long(m_p[m_i++] - '0');
        return n;
    }

    // The atom comes before its quantifier, so it is read once to reach the bounds and then read
    // again from `inicio` for each repetition. Each pass draws afresh: `[0-9]{2}` can give "47"
    // and not just a doubled digit.
    std::string peca(bool gera)
    {
        const size_t inicio = m_i;
        atomo(false);
        long minimo = 1, maximo = 1;
        if (m_i < m_p.size()) {
            const char32_t q = m_p[m_i];
            if (q == '?' || q == '*' || q == '+') {
                // `?` gives 0 to 1, `*` gives 0 to 3 and `+` gives 1 to 4.
                minimo = q == '+' ? 1 : 0;
                maximo = q == '?' ? 1 : minimo + 3;
                ++m_i;
            } else if (q == '{') {
                ++m_i;
                // `{8}` gives 8 to 8, `{12,14}` gives 12 to 14, and `{2,}`, with no upper number,
                // gives 2 to 5.
                minimo = maximo = numero();
                if (m_i < m_p.size() && m_p[m_i] == ',') {
                    ++m_i;
                    maximo = m_p[m_i] == '}' ? minimo + 3 : numero();
                }
                ++m_i;
            }
        }
        if (!gera)
            return {};
        const size_t fim = m_i;
        std::string r;
        // Both bounds are included. With `{0}` the count is 0 and the piece adds nothing, but the
        // place still moves past the quantifier below.
        const long vezes = minimo + long(sorteia(size_t(maximo - minimo + 1)));
        for (long n = 0; n < vezes; ++n) {
            m_i = inicio;
            r += atomo(true);
        }
        m_i = fim;
        return r;
    }

    // Gives one character the escape stands for, both outside and inside a class. `\d` draws ASCII
    // digits alone, though the language takes those of other scripts: a drawn text has to belong
    // to the language, not to cover it. An escape outside this list clears `m_ok`, and the
    // character returned is just a filler.
    char32_t escapeSimples(char32_t c)
    {
        switch (c) {
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        case 'd':
            return U'0' + char32_t(sorteia(10));
        case 's':
            return U" \t\n\r"[sorteia(4)];
        default:
            if (QStringLiteral("\\|.-^?*+{}()[]").contains(QChar(char16_t(c))))
                return c;
            m_ok = false;
            return 'x';
        }
    }

    // Consumes exactly one atom: a group, an escape, a dot, a class or a plain character. The
    // caller makes sure there is a character left. `gera` matters only to groups; the other atoms
    // return a character either way, which `peca` drops while it is just reading.
    std::string atomo(bool gera)
    {
        const char32_t c = m_p[m_i++];
        if (c == '(') {
            std::string r = expressao(gera);
            ++m_i;
            return r;
        }
        if (c == '\\')
            return utf8(escapeSimples(m_p[m_i++]));
        // Nine characters, none of them a line feed or carriage return, which the dot does not
        // match.
        if (c == '.')
            return utf8(U"aZ9 ~é\tÿĀ"[sorteia(9)]);
        if (c != '[')
            return utf8(c);
        std::vector<std::pair<char32_t, char32_t>> faixas;
        bool negada = false;
        if (m_p[m_i] == '^') {
            negada = true;
            ++m_i;
        }
        while (m_i < m_p.size() && m_p[m_i] != ']') {
            char32_t de = m_p[m_i++];
            if (de == '\\')
                de = escapeSimples(m_p[m_i++]);
            char32_t ate = de;
            // A hyphen makes a range unless the class closes right after it. In
            // `[A-Za-z0-9.:+-/)(]` the part `+-/` is therefore the range from `+` to `/`, which
            // takes in the comma, the hyphen and the dot.
            if (m_i + 1 < m_p.size() && m_p[m_i] == '-' && m_p[m_i + 1] != ']') {
                ate = m_p[m_i + 1];
                m_i += 2;
                if (ate == '\\')
                    ate = escapeSimples(m_p[m_i++]);
            }
            faixas.emplace_back(de, ate);
        }
        ++m_i;
        // A negated class is read to its end so the place stays right, but no character is drawn
        // from it: `m_ok` is cleared and `texto` reports false.
        if (negada || faixas.empty()) {
            m_ok = m_ok && !negada;
            return "x";
        }
        // Each listed item has the same chance whatever its width: in `[1,3-9]` the `1`, the comma
        // and the range `3-9` are drawn one time in three each.
        const auto [de, ate] = faixas[sorteia(faixas.size())];
        return utf8(ate > de ? de + char32_t(sorteia(size_t(ate - de + 1))) : de);
    }

    const std::u32string &m_p;
    std::mt19937 &m_g;
    size_t m_i = 0;
    bool m_ok = true;
};

// The patterns of every schema file of the packages, as written.
std::vector<std::string> padroesDosSchemas()
{
    std::vector<std::string> r;
    // Sees a pattern only when `value` is the first attribute, in double quotes, with the prefix
    // `xs:` or none.
    const QRegularExpression faceta(QStringLiteral("<(?:xs:)?pattern\\s+value=\"([^\"]*)\""));
    for (const char *pacote : {"/schemas/nfe", "/schemas/cte"}) {
        QDirIterator it(QStringLiteral(TAVIL_SHARED_DIR) + QLatin1String(pacote), {QStringLiteral("*.xsd")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString texto = QString::fromUtf8(f.readAll());
            for (auto m = faceta.globalMatch(texto); m.hasNext();) {
                QString p = m.next().captured(1);
                // The files are read as plain text and not parsed as XML, so these entities must
                // be turned back into the characters the pattern means.
                p.replace(QLatin1String("&amp;"), QLatin1String("&"))
                    .replace(QLatin1String("&lt;"), QLatin1String("<"))
                    .replace(QLatin1String("&gt;"), QLatin1String(">"))
                    .replace(QLatin1String("&quot;"), QLatin1String("\""));
                r.push_back(p.toStdString());
            }
        }
    }
    // `std::unique` drops only neighbouring repeats, hence the sort. It also makes the order
    // independent of the folder walk, so the fixed seed draws the same texts for the same set of
    // patterns.
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
}

} // namespace

TEST(PadraoXsd, TheLanguageOfThePatterns)
{
    struct Caso
    {
        const char *padrao;
        const char *valor;
        bool casa;
    };
    // A pattern must cover the whole value: with `[0-9]{2}|[0-9]{8}` both "123" and "123456789"
    // fail, though each begins with a match.
    const Caso casos[] = {
        {"[0-9]{2}|[0-9]{8}", "12", true},
        {"[0-9]{2}|[0-9]{8}", "12345678", true},
        {"[0-9]{2}|[0-9]{8}", "123", false},
        {"[0-9]{2}|[0-9]{8}", "123456789", false},
        {"[0-9]{2}|[0-9]{8}", "", false},
        {"SEM GTIN|[0-9]{0}|[0-9]{8}|[0-9]{12,14}", "", true},
        {"SEM GTIN|[0-9]{0}|[0-9]{8}|[0-9]{12,14}", "SEM GTIN", true},
        {"SEM GTIN|[0-9]{0}|[0-9]{8}|[0-9]{12,14}", "1234567890123", true},
        {"SEM GTIN|[0-9]{0}|[0-9]{8}|[0-9]{12,14}", "123456789012345", false},
        {"[!-ÿ]{1}[ -ÿ]*[!-ÿ]{1}|[!-ÿ]{1}", "AÇÚCAR & CAFÉ", true},
        {"[!-ÿ]{1}[ -ÿ]*[!-ÿ]{1}|[!-ÿ]{1}", " A", false},
        {"[!-ÿ]{1}[ -ÿ]*[!-ÿ]{1}|[!-ÿ]{1}", "AĀ", false},
        {"0|0\\.[0-9]{2}|[1-9]{1}[0-9]{0,12}(\\.[0-9]{2})?", "10.00", true},
        {"0|0\\.[0-9]{2}|[1-9]{1}[0-9]{0,12}(\\.[0-9]{2})?", "010.00", false},
        {"0|0\\.[0-9]{2}|[1-9]{1}[0-9]{0,12}(\\.[0-9]{2})?", "10.0", false},
        {"[0-9]{2}.[0-9]{2}", "12\n34", false},
        {"[0-9]{2}.[0-9]{2}", "12é34", true},
        {"a\\sb", "a\tb", true},
        {"a\\sb", "a\u00a0b", false},
        {"\\d", "\u0663", true}, // a decimal digit of another script
        {"\\d", "a", false},
        {"[A-Za-z0-9.:+-/)(]{5,20}", "a+,-./b", true},
        {"[A-Za-z0-9.:+-/)(]{5,20}", "a*bcde", false},
        {"[\\-,\\+](0[0-9])", "-03", true},
        {"[1,3-9]", ",", true},
        {"[^0-9]x", "ax", true},
        {"[^0-9]x", "1x", false},
        {"(ab)+", "ababab", true},
        {"(ab)+", "aba", false},
        {"a{2,}", "aaaaa", true},
        {"a{2,}", "a", false},
        {"x?", "", true},
        {"4\\.00", "4.00", true},
        {"4\\.00", "4x00", false},
    };
    for (const Caso &c : casos) {
        const PadraoXsd p(c.padrao);
        EXPECT_TRUE(p.Compilado()) << c.padrao;
        EXPECT_EQ(casa(p, c.valor), c.casa) << c.padrao << " / " << c.valor;
    }
    // what the automaton does not take is checked by the library
    const PadraoXsd classeSubtraida("[a-z-[aeiou]]");
    // Not compiled is not the same as invalid: the class subtraction gets no automaton, yet `Casa`
    // still answers correctly for it. `[a-` is no pattern at all, and `Valido` says so.
    EXPECT_FALSE(classeSubtraida.Compilado());
    EXPECT_TRUE(classeSubtraida.Valido());
    EXPECT_TRUE(casa(classeSubtraida, "b"));
    EXPECT_FALSE(casa(classeSubtraida, "a"));
    EXPECT_FALSE(PadraoXsd("[a-").Valido());
}

// The check runs one way. Where `casa` is true the library must agree; where it is false nothing
// is asked of the library. The other direction is covered only by the drawn texts, which a
// compiled automaton must take.
TEST(PadraoXsd, WhatTheAutomatonTakesTheLibraryTakesOnEveryPatternOfTheSchemas)
{
    const std::vector<std::string> padroes = padroesDosSchemas();
    ASSERT_FALSE(padroes.empty());
    std::mt19937 g(215);
    // Includes both sides of the U+00FF bound used by classes such as `[!-ÿ]`, a digit of another
    // script and a character outside the 16-bit range.
    const std::u32string extras = U"aZ09 \t\n\r.,-/:é\u00ff\u0100\u0663\U0001F600";
    for (const std::string &padrao : padroes) {
        const PadraoXsd p(padrao);
        ASSERT_TRUE(p.Valido()) << padrao;
        xmlRegexpPtr biblioteca = xmlRegexpCompile(reinterpret_cast<const xmlChar *>(padrao.c_str()));
        ASSERT_NE(biblioteca, nullptr) << padrao;
        // Held as code points so that the sampler and the edits below work on characters and not
        // on UTF-8 bytes.
        const std::u32string texto = QString::fromStdString(padrao).toStdU32String();
        std::u32string alfabeto = extras;
        // Each pattern character goes in with its two neighbours, so the edges of ranges are
        // tried: `0` and `9` bring in `/` and `:`, which lie just outside `[0-9]`.
        for (char32_t c : texto)
            alfabeto += {c, c + 1, c > 0 ? c - 1 : c};
        std::vector<std::string> valores;
        Sorteio sorteio(texto, g);
        std::string v;
        for (int n = 0; n < 150; ++n)
            if (sorteio.texto(v)) {
                if (p.Compilado())
                    EXPECT_TRUE(casa(p, v)) << padrao << " / " << v;
                valores.push_back(v);
                // the same text with one character changed, left out or put in
                std::u32string u = QString::fromStdString(v).toStdU32String();
                // For an empty text the place is 0: replacing and removing are skipped below, and
                // inserting gives a text of one character.
                const size_t onde = u.empty() ? 0 : g() % u.size();
                const char32_t c = alfabeto[g() % alfabeto.size()];
                std::u32string trocado = u, tirado = u, posto = u;
                if (!u.empty()) {
                    trocado[onde] = c;
                    tirado.erase(onde, 1);
                }
                posto.insert(onde, 1, c);
                for (const std::u32string &m : {trocado, tirado, posto})
                    valores.push_back(QString::fromStdU32String(m).toStdString());
            }
        // Texts of 0 to 11 characters. They also exercise the patterns from which the sampler
        // cannot draw.
        for (int n = 0; n < 300; ++n) {
            std::u32string u;
            for (size_t k = g() % 12; k > 0; --k)
                u += alfabeto[g() % alfabeto.size()];
            valores.push_back(QString::fromStdU32String(u).toStdString());
        }
        for (const std::string &valor : valores)
            if (casa(p, valor))
                EXPECT_EQ(xmlRegexpExec(biblioteca, reinterpret_cast<const xmlChar *>(valor.c_str())), 1)
                    << padrao << " / " << valor;
        // A failed EXPECT does not leave the test, so the expression is released even when a value
        // disagrees.
        xmlRegFreeRegexp(biblioteca);
    }
}
