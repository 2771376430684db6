#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The sale-time questions of one item without widgets: which questions are asked (by size), their answers,
// the texts of the question step, the ticking and quantity rules, the checks of "Próximo", the stored
// answers and the summary with its totals.
namespace tavil::backoffice {

using platform::Currency;

struct TResposta
{
    int ID_Resposta = 0;
    int ID_ObsAdicProd = 0;
    QString Resposta;
    int Qtd = 0;
    Currency VlrUnit;
    int ID_Tamanho = 0;
    QString Tamanho;
};
using TArrayOfResposta = std::vector<TResposta>;

struct TPergunta
{
    int Tipo = 0;
    Currency Qtd_Item;
    TArrayOfResposta Respostas;
};
using TArrayOfPergunta = std::vector<TPergunta>;

// One question as asked.
struct TPerguntaVenda
{
    int idPergunta = 0;
    QString pergunta;
    int tipo = 0;
    QString obrigatoria;
    int respMin = 0, respMax = 0, itensMin = 0, itensMax = 0;
    int idTamanho = 0; // 0: for every size
    int ordem = 0;
};

// One answer offered.
struct TOpcaoResposta
{
    int idResposta = 0;
    int idObsAdicProd = 0;
    QString resposta, respImprimir;
    int ordem = 0;
    int qtdMax = 0;
    std::optional<Currency> prcPromocional;
    Currency prcVenda;
    int idPergunta = 0;
    int idTamanho = 0;
    QString tamanho, descrTamanho;
};

// A row of an unsaved question list (the product form's simulation): idTamanho 0 = every size.
struct TLinhaSimulacao
{
    int idPergunta = 0;
    int idTamanho = 0;
};

struct TCargaPerguntas
{
    QString recusa;       // shown in red instead of a question; empty when questions are asked
    QString descricao;    // the product with its grid levels
    QString tamanhoTexto; // "Médio (M)" when a size is chosen
    QByteArray foto;
    std::vector<TPerguntaVenda> perguntas; // the questions asked, in order
    std::vector<TOpcaoResposta> respostas; // the answers of every question read
};

// Reads the questions of the item (identifier) for the size (0: none) from TB_EST_PERGUNTA, or from
// `simulacao` when given; every value bound.
TCargaPerguntas CarregaPerguntasVenda(platform::db::Connection &conexao, int idIdentificador, int idTamanho,
                                      Currency vlrUnit, const std::vector<TLinhaSimulacao> *simulacao);
// The answers of a question in offering order (ORDEM, the answer, or the answer and the size).
std::vector<TOpcaoResposta> RespostasDaPergunta(const TCargaPerguntas &carga, const TPerguntaVenda &pergunta);

QString TextoObrigatoria(const TPerguntaVenda &p);
QString TextoOpcoes(const TPerguntaVenda &p, bool comLimites);
QString TextoQtdItens(const TPerguntaVenda &p);
// The information line: TextoObrigatoria, ". " TextoOpcoes(with limits), ". " TextoQtdItens.
QString TextoInformacao(const TPerguntaVenda &p);
// The check box's text: the answer and size, and for add-ons and products " - " and the price
// ("de x por y" with a promotional price).
QString TextoOpcao(const TOpcaoResposta &r, int tipo);

// Ticks or unticks answer `indice` (already toggled in `marcados`) under the question's maximum: with a
// maximum of 1 the others are unticked; above 1, reaching it disables the unticked ones. Returns which boxes
// are enabled.
std::vector<bool> AplicaMarcacao(std::vector<bool> &marcados, int indice, int respMax);
int QtdMais(int atual, int qtdMax);
int QtdMenos(int atual);
// Leaving the quantity edit: empty, non-numeric or non-positive gives 1; above the maximum the maximum.
int QtdDigitada(const QString &texto, int qtdMax);
// The refusal of "Próximo" (empty: go on).
QString ValidaProximo(const TPerguntaVenda &p, int marcadas, int somaQtd);
// The answers stored for a question from the ticked boxes (quantities of add-ons and products).
TPergunta GuardaRespostas(const TPerguntaVenda &p, Currency qtdVenda,
                          const std::vector<TOpcaoResposta> &opcoes, const std::vector<bool> &marcados,
                          const std::vector<int> &quantidades);

// A line of the summary: TIPO 0 item, 1 observations, 2 add-ons, 3 products, 4 total; TIPO_REG 1 an answer.
struct TLinhaResumo
{
    QString descricao;
    Currency qtd, vlrUnit, vlrTotal;
    int tipo = 0, indice = 0, tipoReg = 0;
};
// The summary ordered by TIPO and insertion.
std::vector<TLinhaResumo> MontaResumo(const QString &itemTexto, Currency qtdVenda, Currency vlrUnit,
                                      const TArrayOfPergunta &perguntas);

} // namespace tavil::backoffice
