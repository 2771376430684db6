#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The stock tools of the browse window without widgets: the internal bar codes of products sold by weight
// ("Gerar Código de Barras") and the physical count of "Conferência de Estoque / Lista de Presentes" kept in
// TB_COMPARA.
namespace tavil::backoffice::labels {

// --- internal bar codes ---

// "2", the last five digits of the identifier (zeros in front when shorter), "0": seven characters.
QString CodigoBarrasInterno(int identificador);

struct TProdutoCodigoBarras
{
    int identificador = 0;
    int idEstoque = 0;
    QString descricao; // cut to 22 characters, as the list shows it
    QString uniMedida; // "UN" when the product has none
    QString codBarra;
    QString status;
    bool gerado = false; // received a code in this run
};

struct TFiltroCodigoBarras
{
    bool kg = true;
    bool ku = true;
    bool somenteSemCodigo = true; // "Produtos sem código de barras"; else "Todos Produtos"
};

// The active products among the listed ones whose unit is one of the chosen, in the list's order; with
// "Todos Produtos" the bar-code column starts empty (the code to be built replaces the stored one).
std::vector<TProdutoCodigoBarras> ProdutosCodigoBarras(platform::db::Connection &conexao,
                                                       const QList<int> &identificadores,
                                                       const TFiltroCodigoBarras &filtro);

// Builds the code of the chosen rows (positions in the list); the others stay as they are.
void GeraCodigosBarras(std::vector<TProdutoCodigoBarras> &produtos, const QList<int> &selecionados);

// A code that would be held by more than one product: the products of the run that received it and the
// stored products that already hold it.
struct TConflitoCodigoBarras
{
    QString codigo;
    QStringList produtos; // "identifier - description"
};

struct TGravacaoCodigosBarras
{
    int gravados = 0;
    std::vector<TConflitoCodigoBarras> conflitos; // when not empty nothing was stored
    // The description of the product whose update the database refused (nothing was stored).
    std::optional<QString> falhouItem;
};

// Stores the codes built in this run in one transaction. Codes given to two products of the run, or held
// by another product, are refused: nothing of the run is stored and the conflicts are returned. An update
// the database refuses stops the run and rolls everything back: the product is returned in `falhouItem`.
TGravacaoCodigosBarras GravaCodigosBarras(platform::db::Connection &conexao,
                                          const std::vector<TProdutoCodigoBarras> &produtos);

// The message of the refused codes.
QString MensagemConflitosCodigoBarras(const std::vector<TConflitoCodigoBarras> &conflitos);

// --- the stock count (TB_COMPARA) ---

// Adds a counted quantity to the product's row (created when absent) in one statement: two stations
// counting the same product at once both add. With a transaction the statement runs in it (the caller
// commits); without one it runs in its own and is retried when another station's count collides.
void SomaContagemProduto(platform::db::Connection &conexao, int identificador, double quantidade,
                         platform::db::Transaction *transacao = nullptr);
void SomaContagemCodigo(platform::db::Connection &conexao, const QString &codBarra, double quantidade,
                        platform::db::Transaction *transacao = nullptr);

// A line of a collector's file: the bar code and the quantity ("7891234567895|3", a decimal comma).
struct TLinhaContagem
{
    QString codBarra;
    double quantidade = 0;
};

// The lines of a collector's file (Windows-1252, CR LF or LF; further fields ignored). The first line that
// is empty, has no "|" or an empty code, or a quantity that does not convert stops the reading: its number
// (1-based) goes to *linhaRuim and the lines before it are returned.
std::vector<TLinhaContagem> LeArquivoContagem(const QByteArray &conteudo, int *linhaRuim);

// The warning of a file that is not of that structure.
QString MensagemEstruturaContagem();

// Adds the lines of a collector's file; false when a line stopped it (the lines before it stay counted).
bool ImportaArquivoContagem(platform::db::Connection &conexao, const QByteArray &conteudo);

// The listed products with a count of 0 (the count is emptied first by the caller's choice).
void CarregaItensContagem(platform::db::Connection &conexao, const QList<int> &identificadores);
void ExcluiContagem(platform::db::Connection &conexao, int identificador, const QString &codBarra);
void LimpaContagem(platform::db::Connection &conexao);

// A row of the comparison: a counted product found in stock.
struct TItemConferencia
{
    int identificador = 0;
    QString codBarra;
    QString produto;
    QString uniMedida;
    double prcVenda = 0;
    double qtdColetada = 0;
    double qtdEstoque = 0;
    double diferenca() const { return qtdColetada - qtdEstoque; }
};

struct TNaoEncontrado
{
    QString codBarra;
    double qtdColetada = 0;
};

// The item search of the count: active items whose description equals ("Campo inteiro"), starts with
// ("Começando com") or contains ("Contendo") the text, or whose bar code or reference (any case) is the
// text, or whose stock item or identifier is the text read as a number; ordered by description. The text
// is bound, never part of the statement.
enum class TModoProcura { CampoInteiro, ComecandoCom, Contendo };

struct TItemProcura
{
    int identificador = 0;
    QString descComNivel; // description, " - " level 1, " / " level 2
    QString codBarra;
    double qtdAtual = 0;
    double preco = 0; // promotional, else wholesale, else retail
};

std::vector<TItemProcura> ProcuraItensContagem(platform::db::Connection &conexao, const QString &texto,
                                               TModoProcura modo);

// The active customers of the gift list (identifier and name, by name).
std::vector<std::pair<int, QString>> ClientesListaPresentes(platform::db::Connection &conexao);

std::vector<TItemConferencia> ItensConferencia(platform::db::Connection &conexao);
std::vector<TNaoEncontrado> ItensNaoEncontrados(platform::db::Connection &conexao);

} // namespace tavil::backoffice::labels
