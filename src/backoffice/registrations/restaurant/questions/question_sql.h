#pragma once

#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

// The SQL fragments of the restaurant sale questions that the question list, the product registration,
// the technical sheet and the product search put into their own statements. Every text is built from
// code (aliases, fixed words); values are always bound by the caller.
namespace tavil::backoffice {

// The restaurant-model switch BRASK_NOVO, read once at start-up: the fragments below give their
// restaurant part only while it is on.
bool BraskNovo();
void DefineBraskNovo(bool ligado);
// RDB$SUP.BRASK_NOVO = 1 when that column exists, otherwise the parameter BRASK_NOVO = "S".
bool LeBraskNovo(platform::db::Connection &conexao);

// Kinds of question (TIPO) and their colours (window colour values, blue-green-red).
enum TipoPergunta : int { tpNaoDefinido = -1, tpObservacao = 0, tpAdicional = 1, tpProduto = 2 };
inline constexpr int kCorObservacao = 2162687;
inline constexpr int kCorAdicional = 16539941;
inline constexpr int kCorProduto = 5487876;
inline constexpr int kCorNaoDefinido = 16777215; // white
int CorTipoPergunta(int tipo);

// Switch off: empty. On: " <conector> coalesce(<alias>.id_categoria, 0) not in (select the pizza
// categories [of kinds 1 and 2 unless `todosTipos`]) ".
QString FiltroTipoPergunta(const QString &alias, bool todosTipos, const QString &conector);
QString FiltroTipoPergunta(const QString &alias, bool todosTipos, const QString &conector, bool braskNovo);
// " || coalesce(' - (' || tct.abreviacao || ')', '')" (or tct.descricao).
QString SufixoTamanho(bool abreviacao);
// The number of technical-sheet rows of the stock item `expressao` as qtd_ficha (0 when off or `zero`).
QString ColunaQtdFichaTecnica(const QString &expressao, bool zero, bool soma);
QString ColunaQtdFichaTecnica(const QString &expressao, bool zero, bool soma, bool braskNovo);
// The number of restaurant sizes of the favourites group `expressao` (0 when off or `zero`).
QString ColunaQtdTamanhos(const QString &expressao, bool zero, bool comAlias);
QString ColunaQtdTamanhos(const QString &expressao, bool zero, bool comAlias, bool braskNovo);

// The product description with its grid levels (over the aliases tbe, tn1 and tn2).
QString SQLDescricaoComNivel();
// The joins of a product of alias `alias` to its identifier (tei), stock item (tbe) and grid levels
// (tn1, tn2), one join a line.
QString SQLJoinProduto(const QString &alias);

// Table names of the questions.
QString Tabela_Pergunta();
QString TabelaResp_Obs();
QString TabelaResp_Adicional();
QString TabelaResp_Produto();

// The question list: the union of the four kinds with descr_tipo and opcoes_resp (the answers in their
// order joined by ", ", cut to 1000 characters). With a join table (only "TB_EST_PERGUNTA") its
// `colunas` (plain column names, optionally "x as y") come after descr_tipo and `where` (code text,
// whose values are ":NAME" parameters) limits each branch. Anything else raises std::invalid_argument.
QString SQL_Perguntas(const QStringList &colunas, const QString &where, const QString &tabelaJuncao);

} // namespace tavil::backoffice
