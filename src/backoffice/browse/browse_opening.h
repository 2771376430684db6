#pragma once

#include <functional>
#include <initializer_list>
#include <optional>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "backoffice/browse/browse_filter.h"
#include "platform/core/field_type.h"

namespace tavil::platform::db {
class Connection;
}

// The opening of the module browse window without widgets: the quick filters of each module and the one
// applied first, the employee's settings row, the stored filters, the value formats, the statements of the
// detail panes, the quick search's match rule and the layout of the filter chips.
namespace tavil::backoffice {

inline constexpr const char *kUltimosRegistros = "Últimos registros";
// Positions of FILTRO_INICIAL beyond a module's list.
inline constexpr int kFiltroUltimosRegistros = 98;
inline constexpr int kFiltrosLivres = 99;

// --- quick filters

// The module's quick filters in their order (empty for BANCOS, DESCONTOS, GERADORRELATORIOS and any
// other name).
QStringList FiltrosRapidosModulo(const QString &modulo);
// The name at a position of the list: 98 is "Últimos registros" in CLIENTES, FORNECEDORES and ESTOQUE;
// a position outside the list gives an empty name.
QString NomeFiltroRapido(const QString &modulo, int posicao);

struct FiltroPadrao
{
    bool existe = false;
    QString nome;       // handed to Filtra
    int iFiltroTmp = 0; // the quick filter in force after it
};
// The filter applied when the employee saved nothing and the main window applies default filters.
FiltroPadrao FiltroPadraoModulo(const QString &modulo);

// Chooses and applies the module's first filter: `filtra` reloads the window with a filter name (the
// engine's Filtra with the kept filters' condition and the order in force). The engine's lists, iFiltroTmp
// and iFiltroInicial are set as the opening asks; the initial filter is stored where the module wants it.
void AplicaFiltroInicial(TFiltroBrowse &filtro, const QString &modulo, bool bFiltrosIniciais,
                         const std::function<void(const QString &nome)> &filtra);

// --- the employee's settings row

struct PreferenciasModulo
{
    QString fonteNome = QStringLiteral("Arial");
    int fonteTamanho = 8;
    QString fonteEstilo;
    int fonteCor = 0;
    int corListra = 0; // the stripe colour (the default when the row holds 0)
    bool detalhes = false;
    int filtroInicial = -1;
};

// The employee's row of the module, created when missing with "Arial" 8, the style given, colour 0 and
// the default stripe colour (bound values). A failed creation leaves the defaults in memory.
PreferenciasModulo PreparaPreferenciasModulo(platform::db::Connection &conexao, int modulo, int idFuncionario,
                                             int corListraPadrao, const QString &estiloPadrao);

// Restores the kept filters of the row. In CLIENTES, FORNECEDORES and ESTOQUE a row whose FILTRO_DESC is
// "Últimos registros" with no condition turns the initial filter into 98 (stored in the row).
void RestauraFiltrosGravados(TFiltroBrowse &filtro, const QString &modulo);

// --- value formats

enum class ConjuntoBrowse { Principal, Itens, Grade, Descontos };

struct FormatoValor
{
    ConjuntoBrowse conjunto = ConjuntoBrowse::Principal;
    QString campo;
    QString mascara;
    bool operator==(const FormatoValor &o) const = default;
};

// The display masks of the module's value columns, from the program's price and quantity masks.
QList<FormatoValor> FormatosValoresModulo(const QString &modulo, const QString &formatoPreco,
                                          const QString &formatoQtde);

// --- detail panes

struct ComandoDetalhe
{
    QString SQL;
    shared::ParametrosFiltro Parametros;
};

// The scheduled contacts of the customer not yet made, by date and time.
ComandoDetalhe ContatosPendentesCliente(int idCliente);
// The product's serials and its grid.
ComandoDetalhe SeriaisProduto(int idEstoque);
ComandoDetalhe GradeProduto(int idEstoque);
// Products similar to the identifier (only where the similar-products view exists).
ComandoDetalhe SimilaresProduto(int idIdentificador);
// The invoice's items, the serials of one item, and the sale's NF-e rows.
ComandoDetalhe ItensNota(bool venda, int idNota);
ComandoDetalhe SeriaisItemNota(bool venda, int idNota, int idItem);
ComandoDetalhe NFeDaVenda(int idNFVenda);
// The employee's discounts of the month and year of `hoje`, and the employee's notes.
ComandoDetalhe DescontosDoMes(int idFuncionario, const QDate &hoje);
ComandoDetalhe ObservacaoFuncionario(int idFuncionario);

// --- payables, bank movements

// Whether a scheduled (A) or fixed (F) payable is due today or overdue by the server's date.
bool ExistemContasAgendadasVencidas(platform::db::Connection &conexao);
inline constexpr const char *kPerguntaContasAgendadas =
    "Existem contas agendadas vencidas ou vencendo hoje.\rDeseja filtrá-las?";

// Whether the module is one of `nomes`.
bool ModuloEntre(const QString &modulo, std::initializer_list<const char *> nomes);

// The bank movements' caption for the account in use ("" when all accounts are shown).
QString LegendaMovimentoBancario(const QString &sBancoEmUso);
// "DESCRICAO ag.AGENCIA cta. CONTA" of the account, empty when there is no such account.
QString DescricaoContaBancaria(platform::db::Connection &conexao, int idConta);
// Whether the employee placed the running balance above position 0 in the bank movements.
bool SaldoPosicionadoPeloUsuario(platform::db::Connection &conexao, int idFuncionario);

// --- quick search

// Whether a value of a grid column matches the typed text: integers when their text contains it, float and
// BCD values when their text with `casas` decimals and "," is exactly it, any other value when its text
// upper-cased contains the text upper-cased. `texto` is the value's display text for the other kinds.
bool CorrespondePesquisaRapida(platform::FieldType tipo, const QVariant &valor, const QString &texto,
                               int casas, const QString &procurado);

// --- filter chips

inline constexpr int kAlturaLinhaChip = 14;
inline constexpr int kAlturaMaximaFiltros = 140;
inline constexpr int kEspacoChips = 4;

struct PosicaoChip
{
    int x = 0, y = 0;
    bool operator==(const PosicaoChip &o) const = default;
};
struct DisposicaoChips
{
    QList<PosicaoChip> posicoes; // one per chip that fits (the rest get none)
    int altura = kAlturaLinhaChip;
};
// Places chips of the given widths in rows of 14 pixels inside a panel of `larguraPainel`: a chip that
// would pass the right edge starts a new row; when the panel would pass 140 pixels no further chip is made.
DisposicaoChips DispoeChips(const QList<int> &larguras, int larguraPainel);

// The position a chip's component name carries after its last "_", -1 when it is not a number or not
// below `quantidade`.
int IndiceDoComponente(const QString &nome, int quantidade);

} // namespace tavil::backoffice
