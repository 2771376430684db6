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
// The reports menu: enabled when the profile's fourth flag is "1".
bool RelatoriosHabilitados(const QString &p);
// The module's reports menu item (miRelatoriosClientes ...); empty for modules without one.
QString ItemMenuRelatorios(const QString &modulo);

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

// A number of a row (0 for a null): exact values of NUMERIC columns included.
double NumeroCampo(const QVariant &valor);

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

// The caption of the details entry of the module's "Exibir" menu: "&Detalhes" in the customers, stock,
// suppliers, employees and invoice modules, "Detalhes" in the receivables and payables; the other modules
// carry the details panel's own "Mostrar Detalhes".
QString LegendaDetalhesModulo(const QString &modulo);

// The text a cell of the module's list shows for its field's text: the cash module's "+/-" column (TIPOSD)
// shows a debit "D" as "+" and a credit "C" as "-", anything else as stored.
QString TextoCelulaModulo(const QString &modulo, const QString &campo, const QString &texto);

// A receivable settled by cash-back: ID_BAIXA above 0 and a HISTORICO holding "Cashback" in any case.
bool RecebidaComCashback(const ValorCampo &valor);

// --- ordering

// Whether a title click on the field orders the module's list (CAIXA: only DT_REAL and DT_MOVTO).
bool PodeOrdenarColuna(const QString &modulo, const QString &campo);

struct OrdemColuna
{
    QString ordem; // the new ORDER BY list
    QString campo; // the field that orders (after substitutions): its column gets the marker
    bool descendente = false;
    QString aviso; // a message to show first (empty none)
};

// OrdenaPorColuna: the order a title click on `campo` (optionally followed by " DESC") gives, from the
// order in force: ascending, descending on a second click on the same column (not in CAIXA); name columns
// order by their codes (NOME_CLI by CODIGO_CLI, NOME_GRU by CODIGO_GRU, NOME_PRE and NOME_FOR by
// CODIGO_FOR, NUMCONTA_PLA and NOMECONTA_PLA by CODIGO_PLA); SALDO cannot order (DT_MOVTO does, with a
// message); dates of MOVDIARIO, NFCOMPRA and NFVENDA take their time column too.
OrdemColuna OrdenaPorColuna(const QString &modulo, const QString &ordemAtual, const QString &campo);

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

// The employee's module settings row (TB_FUNC_MOD_PARAMETRO_SIS), written with bound values; the row is
// created when missing. Each gives true when stored; a failed write is dropped (false).
struct FonteGrade
{
    QString nome = QStringLiteral("Arial");
    int tamanho = 8;
    QString estilo; // EstiloFonteTexto
    int cor = 0;
};
bool GravaFonteModulo(platform::db::Connection &conexao, int modulo, int idFuncionario,
                      const FonteGrade &fonte);
bool GravaCorListra(platform::db::Connection &conexao, int modulo, int idFuncionario, int cor);
bool GravaTipoPesquisa(platform::db::Connection &conexao, int modulo, int idFuncionario, int tipo);
// The stripe colour and font stored (the defaults when there is no row).
struct AparenciaModulo
{
    FonteGrade fonte;
    int corListra = 0;
    bool detalhes = false;
};
AparenciaModulo LeAparenciaModulo(platform::db::Connection &conexao, int modulo, int idFuncionario);

// "&Gravar Filtros": the initial filter stored when the entry becomes checked (the fixed filter in force,
// 99 for the free filters when none is) or unchecked (-1).
int FiltroInicialAGravar(bool marcado, int iFiltroTmp);

// Whether the employee may see the audit events: no employee logged in (0), or an active employee holding
// role 4 together with the supervisor role 5.
bool PodeVerEventosAuditoria(platform::db::Connection &conexao, int idFuncionario);

// The help hint for new users: the feature-use description of the module ("Acessos_Modulo_Clientes" ...;
// empty for modules without one) and whether it was used more than twice (a failed read counts as not),
// the log's row named with spaces for the underscores or as given.
QString DescricaoRecursoAjuda(const QString &modulo);
bool RecursoAjudaConhecido(platform::db::Connection &conexao, const QString &descricao);

// Where the help image goes: hidden (-1) when the window is narrower than the Conciliação button's left
// edge plus 175 pixels, else its left edge (the window's width minus 79).
int PosicaoImagemAjuda(int larguraJanela, int esquerdaConciliacao);

// With multi-company sharing in use (TB_MULTI_CONFIG.UTILIZA_MULTI_EMPRESA "1"), the registrations of
// CLIENTES, ESTOQUE and FORNECEDORES are only made inactive: true when Excluir must refuse.
bool ExclusaoSomenteInativacao(platform::db::Connection &conexao, const QString &modulo);
inline constexpr const char *kMensagemExclusaoMultiEmpresa =
    "Com o recurso Central de Compartilhamento ativado\ré permitido apenas inativação do cadastro.";

} // namespace tavil::backoffice
