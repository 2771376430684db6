#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace tavil::platform::db {
class Connection;
}

// The widget-free rules of the module browse window: its module table, the rights applied to its
// buttons and menus, the colour of each grid cell, the order a title click gives and the column rows
// kept when the window is left.
namespace tavil::backoffice {

struct ModuloBrowse
{
    QString nome;    // "CLIENTES"
    int numero = 0;  // NumeroModulo
    QString legenda; // window caption
    QString dataSet; // name of the grid's dataset
    QString origem;  // its source
    QString menu;    // name of the module's main menu
};

// The modules the browse window shows, in the order of the table above.
const QList<ModuloBrowse> &ModulosBrowse();
// The module by its identifier (exact text); nullptr for any other.
const ModuloBrowse *ModuloBrowsePorNome(const QString &nome);

// --- rights

bool PerfilCompleto(const QString &p);     // "11100000", "11110000"
bool PerfilVisualizacao(const QString &p); // "00001000", "00011000"

// What the rights leave enabled. Items named by group: the module's "Visualizar" items, its registration
// sub-menus, the "Editar" groups (every item but "&Sair"), the mail and message items, the finance buttons.
struct EstadoPermissoes
{
    bool novo = true, alterar = true, excluir = true, visualizar = true, imprimir = true;
    bool filtrar = true, caixaPesquisa = true;
    bool itensVisualizar = true;     // every module's "Visualizar" item
    bool subCadastros = true;        // registration sub-menus (conventions, categories, groups ...)
    bool relatoriosVendas = true;    // the sales reports
    bool gruposEditar = true;        // false: DesabilitaItensMenu on every "Editar" group
    bool itensMensagens = true;      // e-mail, SMS, letters, labels, boleto set-up, reconciliation items
    bool botoesFinanceiros = true;   // Pagar/Receber Contas, Boleto, Conciliação
    bool itensFiltrarSeguem = false; // the "Filtrar" items take ImageButtonFiltrar's state
    bool itensConsultaExtras = true; // SubGrupos1, Locais1, Portador2
};

// AplicaPermissoes: `perfil` the employee's profile in the module, `perfilNFVenda` in "NFVENDA";
// `listaVazia` and `status` (the current row's STATUS, null when the dataset has no such field) matter
// to the invoice modules.
EstadoPermissoes RegrasPermissoes(const QString &perfil, const QString &perfilNFVenda, const QString &modulo,
                                  bool listaVazia, const QVariant &status);

// --- cell colours

// Colour values as the settings keep them (red in the low byte).
namespace cores {
inline constexpr int laranja = 33023;
inline constexpr int vermelhoClaro = 8421631;
inline constexpr int cinza = 8487297;
inline constexpr int carmesim = 4723182;
inline constexpr int verdeNF = 37120;
inline constexpr int verdeEscuro = 30464;
inline constexpr int roxo = 0x800080;
inline constexpr int vermelho = 0x0000FF;
inline constexpr int azul = 0xFF0000;
inline constexpr int verde = 0x008000;
inline constexpr int preto = 0;
inline constexpr int amarelo = 0x00FFFF;
} // namespace cores

// What the module and status rules give one cell; -1: the grid's own colour.
struct CorCelula
{
    int fonte = -1;
    int fundo = -1;
    bool negrito = false;
};

// The values of the row being drawn, by field name (null when the dataset has no such field).
using ValorCampo = std::function<QVariant(const QString &campo)>;

struct ContextoCor
{
    QDate hoje;        // the server's date
    int carencia = 0;  // grace days of collection
    int fonteCor = -1; // the employee's font colour (FONTE_COR)
    bool celulaSelecionada = false;
    // CLIENTES: whether the customer has open receivables (asked for the selected cell only)
    std::function<bool(int idCliente)> clienteEmAberto;
};

CorCelula RegraCorCelula(const QString &modulo, const QString &campoColuna, const ValorCampo &valor,
                         const ContextoCor &ctx);

// A receivable settled by cash-back: ID_BAIXA above 0 and a HISTORICO holding "Cashback" in any case.
bool RecebidaComCashback(const ValorCampo &valor);

// --- ordering

// Whether a title click on the field orders the module's list (CAIXA: only DT_REAL and DT_MOVTO).
bool PodeOrdenarColuna(const QString &modulo, const QString &campo);

struct OrdemColuna
{
    QString ordem; // the new ORDER BY list
    QString campo; // the column whose title gets the marker
    bool descendente = false;
    QString aviso; // a message to show first (empty none)
};

// The order a title click gives: the field ascending, or descending when it already orders ascending;
// NOME_CLI orders by CODIGO_CLI; SALDO cannot order (the issue date orders instead, with a message).
OrdemColuna DefineOrdemColuna(const QString &ordemAtual, const QString &campo, bool temDataEmissao);

// The title with the order marker: "»" ascending, "«" descending; `MarcadorRemovido` strips one.
QString TituloComMarcador(const QString &titulo, bool descendente);
QString MarcadorRemovido(const QString &titulo);

// --- column rows

struct ColunaJanela
{
    QString campo;
    int posicao = 0; // index in the grid
    int largura = 0;
    bool visivel = true;
    int tag = 0; // the field's Tag
};

struct GravacaoColuna
{
    QString campo;
    int posicao = 0;
    int largura = 0;
    bool operator==(const GravacaoColuna &o) const = default;
};

// FormDeactivate: the rows to write for the grid's columns given the widths stored (nullopt: no row).
QList<GravacaoColuna>
ColunasAGravarNaSaida(const QList<ColunaJanela> &colunas,
                      const std::function<std::optional<int>(const QString &)> &larguraGravada);
// Column moves and the columns dialog: every column, visible ones with their index and width, hidden
// ones -1 with their width.
QList<GravacaoColuna> ColunasAGravarNaMudanca(const QList<ColunaJanela> &colunas);

// --- settings

// The font style as stored: "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut" joined.
QString EstiloFonteTexto(bool negrito, bool italico, bool sublinhado, bool riscado);

// With multi-company sharing in use (TB_MULTI_CONFIG.UTILIZA_MULTI_EMPRESA "1"), the registrations of
// CLIENTES, ESTOQUE and FORNECEDORES are only made inactive: true when Excluir must refuse.
bool ExclusaoSomenteInativacao(platform::db::Connection &conexao, const QString &modulo);
inline constexpr const char *kMensagemExclusaoMultiEmpresa =
    "Com o recurso Central de Compartilhamento ativado\ré permitido apenas inativação do cadastro.";

} // namespace tavil::backoffice
