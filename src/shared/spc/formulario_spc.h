#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "shared/spc/consulta_spc.h"

// The widget-free side of the query form "Consulta SPC/CDL": the products the employee may query, a
// product's extra inputs, the settings read at creation, and the texts of the boxes and tabs.
namespace tavil::shared::spc {

struct ProdutoSPC
{
    int id = 0;
    QString descricao;
};

struct InsumoSPC
{
    int id = 0;
    QString descricao;
    QString referencia; // DESC_REFERENCIA_WS
    QString codigo;     // CODIGO_INSUMO_WS, may be empty
};

// The active products of origin 2 linked to the employee (every one for employee 0), highest code first.
std::vector<ProdutoSPC> ProdutosDoFuncionario(platform::db::Connection &conexao, int idFuncionario);
std::vector<InsumoSPC> InsumosDoProduto(platform::db::Connection &conexao, int idCadConsulta);
// "DESC_REFERENCIA_WS" or "DESC_REFERENCIA_WS|codigo".
QString ChaveAdicional(const InsumoSPC &insumo);

struct ParametrosFormSPC
{
    QString usuario;
    QString senhaEmbaralhada; // decoded only to build the request
    int diasCarenciaConsulta = 0;
    bool permiteReconsulta = false;
    TAmbiente ambiente = TAmbiente::homolog;
};
// The employee's own SPC_USUARIO/SPC_SENHA rows, else the employee's TB_FUNCIONARIO login; the grace days of
// SPC_DIAS_CARENCIA_CONSULTA (a text that is no whole number counts as 0); SPC_PERMITE_RECONSULTA_SPC "S" of
// the employee; SPC_AMBIENTE "1" of the shared row for production.
ParametrosFormSPC CarregaParametros(platform::db::Connection &conexao, int idFuncionario);

// Display rules: a date as "dd/mm/yyyy" (empty when absent); an amount of the bureau ("1234.5") as
// "R$ 1.234,50" (empty when absent; a text that is no amount is shown as it came).
QString TextoDataSPC(const DataHora &data);
QString TextoMoedaSPC(const Texto &valor);

// The rows of the tabs, one text per column in the table's order of the form.
struct TabelaSPC
{
    QStringList colunas;    // the table's columns
    QStringList titulos;    // the grid's titles
    std::vector<int> ordem; // the columns the grid shows, in its order
    std::vector<QStringList> linhas;
};
TabelaSPC TabelaProtestos(const TRetornosSPC &r);
TabelaSPC TabelaRegistrosCheque(const TRetornosSPC &r);
TabelaSPC TabelaRegistrosSPC(const TRetornosSPC &r);
TabelaSPC TabelaCCFs(const TRetornosSPC &r);
TabelaSPC TabelaAcoes(const TRetornosSPC &r);
TabelaSPC TabelaParticipacoes(const TRetornosSPC &r);
// The score rows; `mensagem` gets the last row's message.
TabelaSPC TabelaScore(const TRetornosSPC &r, QString *mensagem);

} // namespace tavil::shared::spc
