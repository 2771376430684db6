#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QVariant>

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::dataset {
class ClientDataSet;
class Provider;
} // namespace tavil::platform::dataset

// The sale question registration without widgets: the words and SQL pieces of each kind of answer, the
// load of the answers (observations typed for the question; add-ons or products as candidates, the
// question's answers marked "S"), the option limits and the save of a question with its answers in ONE
// transaction.
namespace tavil::backoffice {

// "Adicional"/"Adicionais", "Produto"/"Produtos", empty for observations.
QString Cadastro_Listar(int tipo, bool singular);
QString Campo_Descricao(int tipo, bool comoSQL, bool comTamanho);
QString Campo_Valor(int tipo, bool comoSQL);
QString Campo_IDTamanho(int tipo, bool comoSQL);
QString Campo_FK_Resp(int tipo);
QString Tabela_Resp(int tipo);
QString Tabela_Listar(int tipo);
QString Join_Tabela_Listar(int tipo);
QString Where_Tabela_Listar(int tipo, const QString &operador);
QString OrdemTipo(int tipo);

// The statement that loads the answers of a kind (parameter :id_pergunta).
QString SQLCarregaRespostas(int tipo);
// Empties `respostas` and loads the answers of the kind for the question (0: a new one) through
// `provedor`; indexed by OrdemTipo and filtered on MARCADO = 'S'. For add-ons and products returns false
// when no candidate exists at all.
bool CarregaRespostas(platform::db::Connection &conexao, platform::dataset::Provider &provedor,
                      platform::dataset::ClientDataSet &respostas, int tipo, int idPergunta);
// Switches the MARCADO = 'S' filter on or off.
void FiltraMarcados(platform::dataset::ClientDataSet &respostas, bool ligado);
// "Nenhum Adicional ativo foi encontrado.\r\nCadastre os Adicionais." (or products).
QString MensagemSemCandidatos(int tipo);

// The option limits: with `qtdRespostas` answers a value may not exceed that number (digits: its length);
// without answers both are limited to one character and become 0.
struct TLimiteOpcoes
{
    int maximo = 0;
    int digitos = 1;
};
TLimiteOpcoes LimiteOpcoes(int qtdRespostas);
int AplicaLimite(int valor, const TLimiteOpcoes &limite, int qtdRespostas);
// "A quantidade máxima de <oque> deve ser zero ou maior que a quantidade mínima." when 0 < maximo < minimo.
QString ValidaMinimoMaximo(int minimo, int maximo, const QString &oque);

// The question as the form edits it.
struct TDadosPergunta
{
    int idPergunta = 0; // 0: a new question (key drawn at the save)
    QString pergunta;
    int tipo = 0; // TipoPergunta
    bool obrigatoria = false;
    int respMin = 0, respMax = 0;
    int itensMin = 0, itensMax = 0;
};

// Writes the question and its answers (the rows of `respostas`, filter switched off while it runs) in one
// transaction: TIPO -1 with 0/0 and null item limits when no answer is marked; observation answers with
// ORDEM 1..n in the order of ORDEM, the unmarked ones deleted; add-on and product answers rewritten from
// the marked rows. Returns the question's key; raises (nothing stored) on any failure.
int GravaPergunta(platform::db::Connection &conexao, const TDadosPergunta &dados,
                  platform::dataset::ClientDataSet &respostas);

// True when an item asks the question (TB_EST_PERGUNTA has it).
bool PerguntaEmUso(platform::db::Connection &conexao, int idPergunta);
// The items that ask a question, with their size (DESC_COM_NIVEL), for the grid "Produtos vinculados".
QString SQLProdutosVinculados(int tipo);
// Those items' captions for a question of the kind.
QStringList ProdutosVinculados(platform::db::Connection &conexao, int tipo, int idPergunta);

// The stored question (every limit as stored, 0 when empty); nothing when there is no such question.
std::optional<TDadosPergunta> LePergunta(platform::db::Connection &conexao, int idPergunta);

// The category chooser of the answers of a kind: "<Todas>" (key -1) first, then the categories the
// candidates use by name, then "<Sem Categoria>" (key 0) when a candidate has none.
struct TCategoriaEmUso
{
    QString descricao;
    QVariant idCategoria;
};
std::vector<TCategoriaEmUso> CategoriasEmUso(platform::db::Connection &conexao, int tipo);

} // namespace tavil::backoffice
