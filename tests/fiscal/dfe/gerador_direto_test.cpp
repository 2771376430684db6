// The typed field writers against the general routine with the value in a variant: the same text and
// the same alerts over every kind, value, limit and option that matters.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "fiscal/dfe/formato_campo.h"
#include "fiscal/dfe/gerador.h"
#include "platform/core/currency.h"

using namespace tavil::fiscal;
using tavil::platform::Currency;
using T = TfscTipoCampo;

namespace {

// One combination of limits for a field, handed to the writers in this order: smallest size,
// largest size and occurrences.
struct Limites
{
    int min, max, ocorrencias;
};

// A named change to a new writer. The name goes into the failure message, so a mismatch can be
// traced to the setting that caused it.
struct Opcao
{
    const char *nome;
    std::function<void(TGerador &)> ajusta;
};

// The settings under which both paths are compared. Each entry starts from a new writer and does
// not add to the one before, so a failure belongs to one entry. The first changes nothing and
// shows whether a difference needs a setting at all. The list is built once and shared by the
// tests.
const std::vector<Opcao> &opcoes()
{
    static const std::vector<Opcao> o = {
        {"padrão", [](TGerador &) {}},
        {"acentos mantidos", [](TGerador &g) { g.Opcoes.RetirarAcentos = false; }},
        {"brancos mantidos", [](TGerador &g) { g.Opcoes.RetirarEspacos = false; }},
        {"quebra de linha em ;", [](TGerador &g) { g.Opcoes.QuebraLinha = QStringLiteral(";"); }},
        {"quebra de linha mantida", [](TGerador &g) { g.Opcoes.QuebraLinha = QStringLiteral("\n"); }},
        {"identado",
         [](TGerador &g) {
             // Indentation is tested with a width of 2, which needs both settings.
             g.Opcoes.IdentarXML = true;
             g.Opcoes.TamanhoIdentacao = 2;
         }},
        {"decimais suprimidos", [](TGerador &g) { g.Opcoes.SuprimirDecimais = true; }},
        {"vírgula decimal", [](TGerador &g) { g.Opcoes.DecimalChar = QLatin1Char(','); }},
        {"separador fora do ASCII", [](TGerador &g) { g.Opcoes.DecimalChar = QChar(0x00B7); }},
        {"separador a escapar", [](TGerador &g) { g.Opcoes.DecimalChar = QLatin1Char('&'); }},
        {"vazio por extenso", [](TGerador &g) { g.Opcoes.TagVaziaNoFormatoResumido = false; }},
        {"somente validar", [](TGerador &g) { g.Opcoes.SomenteValidar = true; }},
        {"prefixo", [](TGerador &g) { g.Prefixo = QStringLiteral("nfe:"); }},
        {"imagem TXT",
         [](TGerador &g) { g.LayoutArquivoTXT = {QStringLiteral("<H01>|campo|nome\u00A8|valor\u00A8|")}; }},
    };
    return o;
}

// Besides ordinary ranges there are a fixed size (2 to 2), a maximum of zero, a negative minimum
// and a maximum below the minimum. Both paths have to treat such limits alike, even where they
// make no sense for a real field.
const std::vector<Limites> kLimitesTexto = {{1, 60, 1}, {0, 60, 0}, {2, 2, 1}, {5, 10, 0}, {0, 0, 1},
                                            {3, 5, 1},  {1, 3, 2},  {0, 4, 0}, {-1, 3, 1}, {0, -1, 0}};
// Numeric fields get minimums of 6 and 9 to bring in padding or size alerts for short values, and
// maximums of 3 and 5 that longer numbers exceed.
const std::vector<Limites> kLimitesNumero = {{0, 15, 1}, {1, 15, 1}, {0, 15, 0}, {1, 5, 1}, {0, 3, 1},
                                             {6, 15, 1}, {9, 15, 0}, {0, 0, 0},  {1, 2, 2}, {0, 0, 1}};

// Writes one field through `escreve` with the writer in a group (the alerts carry the group path) and gives
// the text and the alerts.
QString escrito(const Opcao &opcao, const QString &tag,
                const std::function<void(TGerador &, const QString &)> &escreve)
{
    // A new writer for each call, so no alert, text or group path carries over. The option has to
    // be applied before the first group, because the prefix and the indentation already affect the
    // opening tags.
    TGerador g;
    opcao.ajusta(g);
    g.wGrupo(QStringLiteral("det nItem=\"1\""), QStringLiteral("H01"));
    g.wGrupo(QStringLiteral("prod"));
    escreve(g, tag);
    g.wGrupo(QStringLiteral("/prod"));
    // XML, alerts and TXT image are joined into one string, so a single comparison covers all
    // three. The separator lines show in a failure which part differs and keep text of one part
    // from passing as text of another.
    return g.ArquivoFormatoXML + QStringLiteral("\n--\n") + g.ListaDeAlertas.join(QLatin1Char('\n')) +
           QStringLiteral("\n--\n") + g.ArquivoFormatoTXT;
}

// Every option × tag × limit: the typed writer against wCampo with the variant.
template <typename Valor>
void comparaComAGeral(
    const char *tipo, T kind, const std::vector<Valor> &valores, const std::vector<Limites> &limites,
    const std::function<void(TGerador &, T, const QString &, Limites, const Valor &)> &direto,
    const std::function<QVariant(const Valor &)> &variante)
{
    // Runs the full product of options, tags, limits and values. For the text test that is 14 x 3
    // x 10 x 27 = 11340 pairs, so one more value in a list adds hundreds of comparisons. The
    // general routine supplies the expected result; no expected text is written down, and a change
    // made equally to both paths passes here.
    for (const Opcao &opcao : opcoes()) {
        // A tag with a leading blank and an empty tag are included because the writers have to
        // agree on these forms as well.
        for (const QString &tag : {QStringLiteral("xCampo"), QStringLiteral(" xCampo"), QStringLiteral("")}) {
            for (const Limites &l : limites) {
                for (const Valor &v : valores) {
                    // The value reaches the general routine as a variant, while the typed writer
                    // below receives it in its own type. Kind, tag, limits and description are the
                    // same on both sides.
                    const QString geral = escrito(opcao, tag, [&](TGerador &g, const QString &t) {
                        g.wCampo(kind, QStringLiteral("I99"), t, l.min, l.max, l.ocorrencias, variante(v),
                                 QStringLiteral("Descrição do campo"));
                    });
                    const QString tipado =
                        escrito(opcao, tag, [&](TGerador &g, const QString &t) { direto(g, kind, t, l, v); });
                    // Converted to std::string so that a failure prints readable text, with the
                    // whole combination after it to repeat the case.
                    EXPECT_EQ(tipado.toStdString(), geral.toStdString())
                        << tipo << " " << int(kind) << ", " << opcao.nome << ", tag '" << tag.toStdString()
                        << "', " << l.min << "/" << l.max << "/" << l.ocorrencias << ", valor "
                        << variante(v).toString().toStdString();
                }
            }
        }
    }
}

// A typed numeric writer of the tag writer, by the type of its value.
template <typename Valor>
using EscritorTipado = void (TGerador::*)(T, const QString &, const QString &, int, int, int, Valor,
                                          const QString &);

// The typed numeric writer against the general routine for each kind.
template <typename Valor>
void comparaPorTipo(const char *tipo, std::initializer_list<T> kinds, const std::vector<Valor> &valores,
                    EscritorTipado<Valor> escritor, const std::function<QVariant(const Valor &)> &variante)
{
    // The member pointer is called with the kind under test, so one typed writer is checked for
    // several kinds, including ones that do not suit its type, such as text for a number.
    for (const T kind : kinds) {
        comparaComAGeral<Valor>(
            tipo, kind, valores, kLimitesNumero,
            [escritor](TGerador &g, T k, const QString &tag, Limites l, const Valor &v) {
                (g.*escritor)(k, QStringLiteral("I99"), tag, l.min, l.max, l.ocorrencias, v,
                              QStringLiteral("Descrição do campo"));
            },
            variante);
    }
}

} // namespace

// Typed text writer against the general routine, over the values where trimming, joining of
// blanks, accent removal, escaping and line breaks can interact.
TEST(TGeradorDireto, TextFieldsAreWhatTheGeneralRoutineWrites)
{
    // Null and empty strings are separate entries, because a variant can tell them apart. The 130
    // X exceed the largest limit of 60, and the characters outside Latin-1, the control
    // characters, the no-break spaces and the combining accent probe the borders of a conversion
    // working character by character.
    const std::vector<QString> valores = {
        QString(),
        QStringLiteral(""),
        QStringLiteral("ABC"),
        QStringLiteral("0"),
        QStringLiteral(" ABC"),
        QStringLiteral("ABC "),
        QStringLiteral("   "),
        QStringLiteral("A  B"),
        QStringLiteral("A   B  C"),
        QStringLiteral("A & B"),
        QStringLiteral("&<>\"'"),
        QStringLiteral("&amp; já escapado"),
        QStringLiteral("Ação ÇÃO ñ ü"),
        QStringLiteral("café & chá  com  açúcar"),
        QStringLiteral("linha\nquebrada"),
        QStringLiteral("a\r\nb\rc"),
        QStringLiteral("tab\there"),
        QStringLiteral("x\u00A0y"),
        QStringLiteral("\u00A0x\u00A0"),
        QStringLiteral("€ euro"),
        QStringLiteral("日本"),
        QStringLiteral("ÿ¼½"),
        QString(QChar(0x0080)) + QStringLiteral("x"),
        QStringLiteral("DEL\x7F"),
        QStringLiteral("e\u0301 combinado"),
        QString(130, QLatin1Char('X')),
        QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"),
    };
    // The kind is not used by the typed call, since wCampoStr has no such parameter; the general
    // side gets tcStr.
    comparaComAGeral<QString>(
        "texto", T::tcStr, valores, kLimitesTexto,
        [](TGerador &g, T, const QString &tag, Limites l, const QString &v) {
            g.wCampoStr(QStringLiteral("I99"), tag, l.min, l.max, l.ocorrencias, v,
                        QStringLiteral("Descrição do campo"));
        },
        [](const QString &v) { return QVariant(v); });
}

// Has loops of its own because the shared comparison does not pass the flag that switches the text
// conversion off.
TEST(TGeradorDireto, UnconvertedTextIsWhatTheGeneralRoutineWrites)
{
    // Values that a conversion would alter: outer blanks, markup, an entity already escaped, an
    // accent and a line break.
    const std::vector<QString> valores = {QString(), QStringLiteral("ABC"), QStringLiteral(" A "),
                                          QStringLiteral("<b>&amp;</b>"), QStringLiteral("Ação\nx")};
    for (const Opcao &opcao : opcoes()) {
        for (const Limites &l : kLimitesTexto) {
            for (const QString &v : valores) {
                const auto geral =
                    escrito(opcao, QStringLiteral("xCampo"), [&](TGerador &g, const QString &t) {
                        // The final false leaves the text unconverted; the typed call below has to
                        // receive the same flag or the two would differ by design.
                        g.wCampo(T::tcStr, QStringLiteral("I99"), t, l.min, l.max, l.ocorrencias, QVariant(v),
                                 QStringLiteral("Descrição"), false);
                    });
                const auto tipado =
                    escrito(opcao, QStringLiteral("xCampo"), [&](TGerador &g, const QString &t) {
                        g.wCampoStr(QStringLiteral("I99"), t, l.min, l.max, l.ocorrencias, v,
                                    QStringLiteral("Descrição"), false);
                    });
                EXPECT_EQ(tipado.toStdString(), geral.toStdString())
                    << opcao.nome << ", " << l.min << "/" << l.max << "/" << l.ocorrencias << ", valor "
                    << v.toStdString();
            }
        }
    }
}

// Fields that hold digits as text, such as "5102", where leading zeros count. The limits are
// chosen around these values: 4 to 4 fits "5102" exactly, "12345" is one too long, and 5 to 8
// makes "5102" too short.
TEST(TGeradorDireto, DigitFieldsAreWhatTheGeneralRoutineWrites)
{
    // "٣٤" consists of digits by Unicode but not by ASCII, so the two paths must use the same
    // notion of a digit. The blank, the line break and the minus sign check that one odd character
    // is judged alike at either end.
    const std::vector<QString> valores = {QString(),
                                          QStringLiteral("5102"),
                                          QStringLiteral("0000"),
                                          QStringLiteral("12345"),
                                          QStringLiteral("51a2"),
                                          QStringLiteral(" 5102"),
                                          QStringLiteral("5102\n"),
                                          QStringLiteral("٣٤"),
                                          QStringLiteral("-12")};
    comparaComAGeral<QString>(
        "dígitos", T::tcEsp, valores, {{4, 4, 1}, {0, 4, 0}, {0, 21, 1}, {5, 8, 1}, {1, 3, 2}},
        [](TGerador &g, T, const QString &tag, Limites l, const QString &v) {
            g.wCampoEsp(QStringLiteral("I99"), tag, l.min, l.max, l.ocorrencias, v,
                        QStringLiteral("Descrição do campo"));
        },
        [](const QString &v) { return QVariant(v); });
}

// Integers on both sides of the 32-bit limits: 2147483647 is the largest int and 2147483648 the
// first value beyond it, and likewise below zero. A detour through int would show up here.
TEST(TGeradorDireto, IntegerFieldsAreWhatTheGeneralRoutineWrites)
{
    // The smallest qint64 ends the list because it has no positive counterpart, so making it
    // positive before printing its digits would overflow.
    const std::vector<qint64> valores = {0,
                                         1,
                                         -1,
                                         42,
                                         -42,
                                         1058,
                                         2147483647,
                                         2147483648LL,
                                         -2147483648LL,
                                         -2147483649LL,
                                         std::numeric_limits<qint64>::max(),
                                         std::numeric_limits<qint64>::min()};
    // Text and two-decimal kinds are included, so an integer is also written where the kind asks
    // for decimals.
    comparaPorTipo<qint64>("inteiro", {T::tcInt, T::tcInt64, T::tcStr, T::tcDe2}, valores,
                           &TGerador::wCampoInt, [](const qint64 &v) { return QVariant(v); });
}

// Money with kinds from one to ten decimals, plus text and integer, so digits have to be rounded
// away for some kinds and filled with zeros for others.
TEST(TGeradorDireto, MoneyFieldsAreWhatTheGeneralRoutineWrites)
{
    // Pairs such as 50 and -50 check that rounding treats both signs as the general routine does.
    // The last entry is min() + 1, the lowest raw value whose negation still fits a qint64.
    const std::vector<Currency> valores = {Currency(),
                                           Currency(1),
                                           Currency::fromRaw(15000),
                                           Currency::fromRaw(-15000),
                                           Currency::fromRaw(50),
                                           Currency::fromRaw(-50),
                                           Currency::fromRaw(-1),
                                           Currency::fromRaw(4),
                                           Currency::fromRaw(5),
                                           Currency::fromRaw(99995),
                                           Currency::fromRaw(1234567891234),
                                           Currency::fromRaw(-1234567891234),
                                           Currency::fromRaw(std::numeric_limits<qint64>::max()),
                                           Currency::fromRaw(std::numeric_limits<qint64>::min() + 1)};
    comparaPorTipo<Currency>(
        "moeda", {T::tcDe1, T::tcDe2, T::tcDe3, T::tcDe4, T::tcDe6, T::tcDe10, T::tcDe7, T::tcStr, T::tcInt},
        valores, &TGerador::wCampoDec, [](const Currency &v) { return QVariant::fromValue(v); });
}

TEST(TGeradorDireto, MoneyThroughTheTemplateIsWhatTheGeneralRoutineWrites)
{
    // (the money overload of wCampo takes the typed path; with an attribute, or the text left unconverted,
    // the general one)
    for (const Opcao &opcao : opcoes()) {
        for (const Currency v : {Currency(), Currency::fromRaw(123456), Currency::fromRaw(-5)}) {
            for (const QString &atributo : {QString(), QStringLiteral("moeda=\"BRL\"")}) {
                for (const bool converte : {true, false}) {
                    // The argument type selects the path: wrapped in a variant the value takes the
                    // general one, and passed as Currency, as below, it takes the money overload.
                    // The name of the method is the same in both calls.
                    const QString geral =
                        escrito(opcao, QStringLiteral("vBC"), [&](TGerador &g, const QString &t) {
                            g.wCampo(T::tcDe2, QStringLiteral("N15"), t, 1, 15, 1, QVariant::fromValue(v),
                                     QStringLiteral("Valor"), converte, atributo);
                        });
                    const QString tipado =
                        escrito(opcao, QStringLiteral("vBC"), [&](TGerador &g, const QString &t) {
                            g.wCampo(T::tcDe2, QStringLiteral("N15"), t, 1, 15, 1, v, QStringLiteral("Valor"),
                                     converte, atributo);
                        });
                    EXPECT_EQ(tipado.toStdString(), geral.toStdString())
                        << opcao.nome << ", " << atributo.toStdString()
                        << (converte ? "" : ", sem conversão");
                }
            }
        }
    }
}

// Doubles for two, four, seven and ten decimals and for text, with the values where formatting by
// different routes tends to part.
TEST(TGeradorDireto, DoubleFieldsAreWhatTheGeneralRoutineWrites)
{
    // 0.125 lies exactly halfway at two decimals and 0.00000000005 is half a unit of the tenth.
    // -0.0 and -0.004 ask whether a zero keeps its sign. 1e20 is beyond qint64, so a route through
    // scaled integers can't hold it. NaN and the infinities have no digits at all.
    const std::vector<double> valores = {0.0,
                                         -0.0,
                                         1.0 / 3,
                                         2.5,
                                         -2.5,
                                         0.125,
                                         -0.004,
                                         12.3456789012345,
                                         0.00000000005,
                                         -0.00000000005,
                                         1e-7,
                                         1e20,
                                         -1e300,
                                         99.99999999999,
                                         std::numeric_limits<double>::quiet_NaN(),
                                         std::numeric_limits<double>::infinity(),
                                         -std::numeric_limits<double>::infinity(),
                                         std::numeric_limits<double>::denorm_min()};
    comparaPorTipo<double>("double", {T::tcDe2, T::tcDe4, T::tcDe10, T::tcDe7, T::tcStr}, valores,
                           &TGerador::wCampoDbl, [](const double &v) { return QVariant(v); });
}

// Follows TagNivel, the text of open groups that the alerts carry. It is edited as text and is not
// a strict stack, which shows when names repeat or closings do not match.
TEST(TGeradorDireto, TheGroupPathLosesTheFirstOpeningOfEachClosedGroup)
{
    // The prefix, the groups in the order they are written, and the path expected after the last
    // one.
    struct Caso
    {
        const char *prefixo;
        std::vector<const char *> grupos;
        const char *caminho;
    };
    // With a, b, a open, closing a removes the first one and leaves "<b><a>". Names match in full,
    // so closing a does not touch "<ab>", and closing an unopened y changes nothing. Groups
    // starting with det are special: "/detExport" cuts the path from the opening "<det nItem"
    // onwards and takes the inner b with it, leaving "<a>". The entries with "<" and a bare "/"
    // fix the result for empty or odd names.
    const std::vector<Caso> casos = {
        {"", {"det nItem=\"1\"", "prod", "/prod"}, "<det nItem=\"1\">"},
        {"",
         {"det nItem=\"1\"", "imposto", "ICMS", "ICMS00", "/ICMS00", "/ICMS"},
         "<det nItem=\"1\"><imposto>"},
        {"", {"det nItem=\"1\"", "imposto", "/imposto", "/det"}, ""},
        {"", {"a", "b", "a", "/a"}, "<b><a>"},
        {"", {"a", "ab", "/a"}, "<ab>"},
        {"", {"ab", "a", "/a"}, "<ab>"},
        {"", {"x", "/y"}, "<x>"},
        {"", {"nfeProc versao=\"4.00\"", "NFe xmlns=\"x\"", "/NFe", "/nfeProc"}, "<nfeProc versao=\"4.00\">"},
        {"", {"a", "detPag", "/detPag", "/a"}, ""},
        {"", {"a", "det nItem=\"2\"", "b", "/detExport"}, "<a>"},
        {"", {"<", "/<"}, ""},
        {"", {"/"}, ""},
        {"nfe:", {"a", "b", "/b"}, "<nfe:a>"},
    };
    for (const Caso &c : casos) {
        TGerador g;
        g.Prefixo = QString::fromUtf8(c.prefixo);
        // Keeps the NFe element with its namespace out of the path, which is why the nfeProc case
        // expects that group alone.
        g.IgnorarTagNivel = QStringLiteral("|NFe xmlns|");
        for (const char *grupo : c.grupos)
            g.wGrupo(QString::fromUtf8(grupo));
        EXPECT_EQ(g.TagNivel.toStdString(), c.caminho) << c.prefixo << " " << c.grupos.back();
    }
}

// wFimGrupo takes the bare name where wGrupo takes the name with a slash. Both have to leave the
// same path, indentation level, XML and TXT image.
TEST(TGeradorDireto, ClosingAGroupByItsNameIsClosingItsEndTag)
{
    // Balanced groups alternate with repeated names, closings without an opening and a lone "/",
    // which becomes an empty name for wFimGrupo.
    const std::vector<std::vector<const char *>> sequencias = {
        {"det nItem=\"1\"", "prod", "/prod", "/det"},
        {"a", "b", "a", "/a", "/b", "/a"},
        {"a", "ab", "/a", "/ab"},
        {"nfeProc versao=\"4.00\"", "NFe xmlns=\"x\"", "/NFe", "/nfeProc"},
        {"a", "det nItem=\"2\"", "b", "/detExport", "/a"},
        {"x", "/y", "/"},
    };
    // Settings that affect closing a group.
    const std::vector<Opcao> ajustes = {
        {"padrão", [](TGerador &) {}},
        {"identado", [](TGerador &g) { g.Opcoes.IdentarXML = true; }},
        {"lista com barra",
         [](TGerador &g) {
             // The ignore lists contain "/a" and "/b" with the slash, so closing by name has to
             // look a group up in the same form as the end tag.
             g.IgnorarTagNivel = QStringLiteral("|NFe xmlns|/a|");
             g.IgnorarTagIdentacao = QStringLiteral("/b|prod");
             g.Opcoes.IdentarXML = true;
         }},
        {"prefixo", [](TGerador &g) { g.Prefixo = QStringLiteral("nfe:"); }},
        {"imagem TXT",
         [](TGerador &g) { g.LayoutArquivoTXT = {QStringLiteral("<H01>|nItem|nItem\u00A8|")}; }},
    };
    for (const Opcao &ajuste : ajustes) {
        for (const auto &grupos : sequencias) {
            TGerador porTexto;
            TGerador porNome;
            for (TGerador *g : {&porTexto, &porNome}) {
                // Set before the adjustment, so that the entry with its own ignore list can
                // replace this one.
                g->IgnorarTagNivel = QStringLiteral("|NFe xmlns|");
                ajuste.ajusta(*g);
            }
            for (const char *grupo : grupos) {
                const QString texto = QString::fromUtf8(grupo);
                porTexto.wGrupo(texto);
                // The same sequence goes to both writers; closings differ in the call used, and
                // openings are identical.
                if (texto.startsWith(QLatin1Char('/')))
                    porNome.wFimGrupo(texto.mid(1));
                else
                    porNome.wGrupo(texto);
                // Compared after each group, so the message names the first step at which the
                // writers part. The texts follow once the sequence is complete.
                EXPECT_EQ(porNome.TagNivel.toStdString(), porTexto.TagNivel.toStdString())
                    << ajuste.nome << ", " << grupo;
                EXPECT_EQ(porNome.Opcoes.NivelIdentacao, porTexto.Opcoes.NivelIdentacao)
                    << ajuste.nome << ", " << grupo;
            }
            EXPECT_EQ(porNome.ArquivoFormatoXML.toStdString(), porTexto.ArquivoFormatoXML.toStdString())
                << ajuste.nome;
            EXPECT_EQ(porNome.ArquivoFormatoTXT.toStdString(), porTexto.ArquivoFormatoTXT.toStdString())
                << ajuste.nome;
        }
    }
}
