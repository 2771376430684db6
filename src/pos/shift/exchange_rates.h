#pragma once

#include <vector>

#include <QDateTime>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The exchange rates of the foreign currencies the store accepts (TB_COTACOES): the active ones as the
// rates dialog lists them, and their confirmation, all in one transaction. No widgets.
namespace tavil::pos {

struct TCotacao
{
    int codigo = 0;
    QString descricao;
    QString sigla;
    QString operacao;
    double cotacao = 0;          // six decimals
    QDateTime ultimaAtualizacao; // invalid until first confirmed
};

// The active rates ordered by code.
std::vector<TCotacao> CotacoesAtivas(platform::db::Connection &conexao);
bool ExisteCotacaoAtiva(platform::db::Connection &conexao);
// Parameter SOLICITAR_COTACOES is "S" and a rate is active: the opening asks the rates first.
bool SolicitaCotacoesNaAbertura(platform::db::Connection &conexao);
// Parameter EXIBIR_COTACOES is "S" and a rate is active: Alt+C on the sale screen shows them.
bool ExibeCotacoes(platform::db::Connection &conexao);
// Stores every rate with the server's current time as its last update, in one transaction (a failure
// leaves every rate as it was and rises to the caller).
void GravaCotacoes(platform::db::Connection &conexao, const std::vector<TCotacao> &cotacoes);

} // namespace tavil::pos
