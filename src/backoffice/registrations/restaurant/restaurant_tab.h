#pragma once

#include <optional>
#include <vector>

#include <QList>
#include <QString>

#include "backoffice/registrations/restaurant/questions/sale_questions.h"
#include "backoffice/registrations/products/product_checks.h"
#include "backoffice/registrations/products/product_writer.h"
#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The product form's restaurant tab without widgets: its rows (sizes of the favourites group, technical
// sheet, sale questions), how they are read, the rules that lock or refuse changes, the cost of the sheet
// and the save step. Every routine does nothing while the restaurant module (BRASK_NOVO) is off.
namespace tavil::backoffice {

using platform::Currency;

struct TFavorito
{
    int idFavorito = 0;
    QString descricao;
    bool pizza = false;
    QList<int> categoriasPizza;
};

struct TTamanhoProduto
{
    int idTamanho = 0;
    QString descricao, abreviacao;
    QString tamanho;         // "Médio (M)"
    bool cadastrado = false; // the product has a TB_EST_TAMANHO row for it
    Currency prcCusto, prcVenda;
    QString status = QStringLiteral("I");
    QString statusCarregado = QStringLiteral("I");
};

struct TItemFichaTecnica
{
    int idIdentInsumo = 0;
    QString descComNivel, uniMedida;
    Currency qtd, prcCustoCad, prcCusto, percCusto;
    int idTamanho = 0; // 0: the product has no sizes
    int ordem = 0;
    bool salvo = false;
};

struct TPerguntaProduto
{
    int idPergunta = 0;
    QString pergunta, descrTipo, opcoesResp;
    int tipo = 0;
    int idTamanho = 0; // 0: every size ("<TODOS>")
    int ordem = 0;
};

struct TDadosRestaurante
{
    int idEstoque = 0; // 0: a new product
    int idFavorito = 0, idCategoria = 0;
    int ultFavorito = -1, ultCategoria = -1;
    bool atlzCustoFichaTecnica = false; // CUSTO_FICHATEC_ITEM_TAMANHO "S"
    bool excluiuFichaTecnica = false, excluiuPergunta = false;
    // The product is a grid product (GRADE_SERIE "G", or "Grade" chosen on the form): it may not have sizes.
    bool produtoGrade = false;
    std::vector<TFavorito> favoritos;
    std::vector<TTamanhoProduto> tamanhos;
    std::vector<TItemFichaTecnica> ficha;
    std::vector<TPerguntaProduto> perguntas;

    const TFavorito *favorito() const;
    bool grupoPizza() const;
    int tamanhoIndice(int idTamanho) const;
};

inline const QString kTodos = QStringLiteral("<TODOS>");

// --- loading
// The favourites groups the product may join: every group that is not a combo kit.
std::vector<TFavorito> LeFavoritos(platform::db::Connection &conexao);
std::vector<TTamanhoProduto> LeTamanhosGrupo(platform::db::Connection &conexao, int idFavorito,
                                             int idEstoque);
std::vector<TItemFichaTecnica> LeFichaTecnica(platform::db::Connection &conexao, int idEstoque);
std::vector<TPerguntaProduto> LePerguntas(platform::db::Connection &conexao, int idEstoque);
// The whole tab of a product (its group and category as stored).
TDadosRestaurante CarregaAbaRestaurante(platform::db::Connection &conexao, int idEstoque, int idFavorito,
                                        int idCategoria);

// --- the favourites group
// Whether the group may still change: a stored product with a stored size keeps its group.
bool HabilitaFavorito(const TDadosRestaurante &d);
// Whether the category may change: not for a stored product of a pizza group with a category.
bool HabilitaCategoria(const TDadosRestaurante &d, bool produtoGravado);
QString MensagemTrocaGrupoTamanho(const TDadosRestaurante &d, bool semAntigos, bool semNovos);
// The change of group to `idFavorito`: empty when accepted (sizes reloaded, sheet and questions emptied
// when the sizes changed), else the refusal (the old group stays).
struct TTrocaGrupo
{
    bool recarregou = false;
    QString recusa;
};
TTrocaGrupo CarregaTamanhos(platform::db::Connection &conexao, TDadosRestaurante &d, int idFavorito);

// --- the add-on categories
struct TCategoriaAdicional
{
    int idCategoria = 0;
    QString descricao;
};
std::vector<TCategoriaAdicional> LeCategorias(platform::db::Connection &conexao);
// The active add-ons of a category by name: the add-on's name and its value.
struct TAdicionalCategoria
{
    QString adicional;
    Currency valor;
};
std::vector<TAdicionalCategoria> LeAdicionaisCategoria(platform::db::Connection &conexao, int idCategoria);
// The categories the category list offers for the product's group, with the caption above the group: a
// pizza group offers only its pizza categories ("Escolha entre"); a pizza group without them, or whose
// categories are not registered, offers every category and asks to configure them ("Configure"); any other
// group offers every category with no caption. A chosen category the list no longer offers is cleared
// (`categoriaLimpa`), and the add-ons follow.
struct TCategoriasDoGrupo
{
    std::vector<TCategoriaAdicional> lista;
    QString legenda;
    bool categoriaLimpa = false;
};
TCategoriasDoGrupo FiltraCategoriasGrupo(TDadosRestaurante &d, const std::vector<TCategoriaAdicional> &todas);

// A grid product cannot be sold by size: with the module on, sizes loaded and the product a grid product
// (or "Grade" being chosen), the refusal "Grade não pode ser usado com Grupo de Favoritos com controle de
// Tamanho." (Pizza for a pizza group; the two sides the other way round when the sizes are being loaded);
// empty otherwise.
QString GradeConflitaTamanho(const std::vector<TTamanhoProduto> &tamanhos, bool pizza, bool produtoGrade,
                             bool escolhendoGrade);
// "Indisponível para venda" is shown above the sheet and the questions of a size whose status is "I".
bool TamanhoIndisponivel(const TDadosRestaurante &d, int idTamanho);

// --- checks
bool PossuiComposicao(platform::db::Connection &conexao, int idEstoque);
QString ValidaFichaComComposicao(platform::db::Connection &conexao, int idEstoque);
QString ValidaTamanhoComComposicao(platform::db::Connection &conexao, int idEstoque, bool pizza);
QString ComponeKit(platform::db::Connection &conexao, int idEstoque, bool pizza);
bool UsadoEmFichaTecnica(platform::db::Connection &conexao, int idEstoque);
// The product form's check of a changed item type: a stored product that is an ingredient of some
// technical sheet keeps a type the sheets allow. Gives the refusal, empty when the change may go.
QString ConfereTipoItemFichaTecnica(platform::db::Connection &conexao, int idEstoque, int tipoCarregado,
                                    int tipoNovo);
bool FavoritoNaoPizza(const TDadosRestaurante &d);

// --- technical sheet
// The total cost of the size's rows (each row's cost to the price decimals) and each row's share; with
// atlzCustoFichaTecnica and a total above 0 the size's cost (or, without sizes, *custoProduto) becomes it.
Currency CalculaCustoFichaTecnica(TDadosRestaurante &d, int idTamanho, int casasPreco,
                                  Currency *custoProduto);
// Removes a row and renumbers the rows of its size 1..n.
void ExcluiItemFicha(TDadosRestaurante &d, std::size_t indice);
// Moves a row up or down among the rows of its size (nothing at the edges).
void MoveItemFicha(TDadosRestaurante &d, std::size_t indice, bool paraCima);
void MovePergunta(TDadosRestaurante &d, std::size_t indice, bool paraCima);
void ExcluiPergunta(TDadosRestaurante &d, std::size_t indice);

// --- "Copiar de outro tamanho"
// Why the sheet (`ficha`) or the questions of size `idTamanho` cannot take another size's rows: the
// questions on "<TODOS>", nothing stored for any size, or rows only in this size. Empty: the copy may go on.
QString ImpedimentoCopiaTamanho(const TDadosRestaurante &d, bool ficha, int idTamanho);
// The rows of size `idTamanho` are replaced by `copia` (each taking that size); a stored product's old rows
// are deleted at the save.
void SubstituiFichaDoTamanho(TDadosRestaurante &d, int idTamanho, std::vector<TItemFichaTecnica> copia);
void SubstituiPerguntasDoTamanho(TDadosRestaurante &d, int idTamanho, std::vector<TPerguntaProduto> copia);

// --- questions
// "Já há perguntas cadastradas na opção <TODOS>.\r\nPara cadastrar por tamanho, ..." (or the reverse).
QString AvisaPerguntasExistentes(bool comboEmTamanho);
// The refusal of choosing a size (comboEmTamanho) or "<TODOS>" for the questions, or empty.
QString ValidaEscolhaTamanhoPerguntas(const TDadosRestaurante &d, bool comboEmTamanho);
// Adds the question for the size (0: every size); true when it was there already (refreshed).
bool DefinePergunta(TDadosRestaurante &d, const TPerguntaProduto &pergunta, int idTamanho);
QString MensagemPerguntaRepetida();
// The unsaved question list in asking order, for "Simular" (the rows of the size and those for every size).
std::vector<TLinhaSimulacao> ListaSimulacao(const TDadosRestaurante &d);

// --- save
// The restaurant checks of the save: refusals and questions through `interacao` (false stops the save).
struct TRecusaRestaurante
{
    QString mensagem;
    QString foco;
};
std::optional<TRecusaRestaurante> ValidaRestaurante(platform::db::Connection &conexao,
                                                    const TDadosRestaurante &d, int idIdentificador,
                                                    TInteracaoProduto &interacao);
// Sizes (never deleted: an unavailable one is kept with "I"), sheet and questions in the product's save
// transaction; ORDEM restarts at 1 at each size.
EtapaGravacaoProduto GravaDadosRestaurante(const TDadosRestaurante &d, int casasPreco);

} // namespace tavil::backoffice
