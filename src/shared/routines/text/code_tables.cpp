/*
 * Converts between short codes, row positions and Portuguese captions for four small enumerations.
 * Each enumeration is one constant array whose row index is its ordinal, and the public functions
 * just pick an array and hand it to a shared template. Texts go through ordinalDoCodigo; ordinals
 * go through linhaDoOrdinal, which does the range check for both the code and the caption lookup.
 * Inserting or reordering rows therefore changes the numbers that callers hold.
 */
#include "shared/routines/text/code_tables.h"

#include <array>
#include <cstddef>

namespace tavil::shared {

namespace {

struct Linha
{
    const char *codigo;
    const char *descricao;
};

constexpr std::array<Linha, 8> tiposContato{{{"T", "Telefone"},
                                             {"M", "Telegram"},
                                             {"W", "WhatsApp"},
                                             {"F", "Facebook"},
                                             {"I", "Instagram"},
                                             {"S", "SMS"},
                                             {"E", "E-Mail"},
                                             {"N", "Nenhum"}}};

// The blank row comes first so that an empty or unknown code means no unit. The text "kg" gives 2,
// and 2 gives back "KG" or "Quilo".
constexpr std::array<Linha, 7> unidadesReferencia{{{"", ""},
                                                   {"G", "Grama"},
                                                   {"KG", "Quilo"},
                                                   {"UN", "Unidade"},
                                                   {"ML", "Mililitro"},
                                                   {"L", "Litro"},
                                                   {"M", "Metro"}}};

// Row order must follow TModuloSistema, because the public functions cast straight between index
// and enumerator: "36" is row 1, which is tmsOSAgenda.
constexpr std::array<Linha, 2> modulosSistema{{{"10", "Contas a Receber"}, {"36", "OS - Agendamento"}}};

// Here each code equals its ordinal. The captions stay empty because no function reads them for
// this table.
constexpr std::array<Linha, 2> tiposMsgWhatsApp{{{"0", ""}, {"1", ""}}};

template <std::size_t N> int ordinalDoCodigo(const std::array<Linha, N> &tabela, const QString &codigo)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (codigo.compare(QString::fromUtf8(tabela[i].codigo), Qt::CaseInsensitive) == 0)
            return int(i);
    }
    // A miss returns the same 0 as a match on the first row, so callers cannot tell the two apart.
    return 0;
}

template <std::size_t N> const Linha *linhaDoOrdinal(const std::array<Linha, N> &tabela, int ordinal)
{
    if (ordinal < 0 || std::size_t(ordinal) >= N)
        return nullptr;
    // The pointer leads into a constant table that lives as long as the program, so nobody frees
    // it.
    return &tabela[std::size_t(ordinal)];
}

template <std::size_t N> QString codigoDoOrdinal(const std::array<Linha, N> &tabela, int ordinal)
{
    const Linha *linha = linhaDoOrdinal(tabela, ordinal);
    return linha ? QString::fromUtf8(linha->codigo) : QString();
}

template <std::size_t N> QString descricaoDoOrdinal(const std::array<Linha, N> &tabela, int ordinal)
{
    const Linha *linha = linhaDoOrdinal(tabela, ordinal);
    return linha ? QString::fromUtf8(linha->descricao) : QString();
}

} // namespace

int TextoParaTipoContato(const QString &codigo)
{
    return ordinalDoCodigo(tiposContato, codigo);
}

QString TipoContatoParaTexto(int tipo)
{
    return codigoDoOrdinal(tiposContato, tipo);
}

QString TipoContatoParaDescricao(int tipo)
{
    return descricaoDoOrdinal(tiposContato, tipo);
}

int TextoParaUnidadeReferencia(const QString &codigo)
{
    return ordinalDoCodigo(unidadesReferencia, codigo);
}

QString UnidadeReferenciaParaTexto(int unidade)
{
    return codigoDoOrdinal(unidadesReferencia, unidade);
}

QString UnidadeReferenciaParaDescricao(int unidade)
{
    return descricaoDoOrdinal(unidadesReferencia, unidade);
}

TModuloSistema TextoParaModuloSistema(const QString &codigo)
{
    return TModuloSistema(ordinalDoCodigo(modulosSistema, codigo));
}

QString ModuloSistemaParaTexto(TModuloSistema modulo)
{
    return codigoDoOrdinal(modulosSistema, int(modulo));
}

QString ModuloSistemaParaDescricao(TModuloSistema modulo)
{
    return descricaoDoOrdinal(modulosSistema, int(modulo));
}

TTipoMsgWhatsApp TextoParaTipoMsgWhatsApp(const QString &codigo)
{
    return TTipoMsgWhatsApp(ordinalDoCodigo(tiposMsgWhatsApp, codigo));
}

QString TipoMsgWhatsAppParaTexto(TTipoMsgWhatsApp tipo)
{
    return codigoDoOrdinal(tiposMsgWhatsApp, int(tipo));
}

} // namespace tavil::shared
