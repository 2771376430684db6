/*
 * Reads and confirms the rates in TB_COTACOES. The two parameter questions combine a switch set to
 * "S" with ExisteCotacaoAtiva, so neither holds while no rate is active. GravaCotacoes takes items
 * in the shape CotacoesAtivas returns, but uses only the code and the rate of each.
 */
#include "pos/shift/exchange_rates.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::pos {

using platform::db::Query;

std::vector<TCotacao> CotacoesAtivas(platform::db::Connection &conexao)
{
    std::vector<TCotacao> lista;
    Query q(conexao,
            QStringLiteral("select CODIGO, DESCRICAO, SIGLA, OPERACAO, COTACAO, ULTIMA_ATUALIZACAO from "
                           "TB_COTACOES where STATUS = 'A' order by CODIGO"));
    for (q.open(); !q.eof(); q.next()) {
        TCotacao c;
        c.codigo = q.field(0).asInteger();
        c.descricao = q.field(1).asString().trimmed();
        c.sigla = q.field(2).asString().trimmed();
        c.operacao = q.field(3).asString().trimmed();
        // A null rate becomes 0, and a null update time below leaves the date invalid, which is
        // how a rate never confirmed shows.
        c.cotacao = q.field(4).isNull() ? 0 : q.field(4).asDouble();
        if (!q.field(5).isNull())
            c.ultimaAtualizacao = q.field(5).asDateTime();
        lista.push_back(c);
    }
    return lista;
}

bool ExisteCotacaoAtiva(platform::db::Connection &conexao)
{
    Query q(conexao, QStringLiteral("select first 1 CODIGO from TB_COTACOES where STATUS = 'A'"));
    q.open();
    return !q.eof();
}

bool SolicitaCotacoesNaAbertura(platform::db::Connection &conexao)
{
    // The parameter is read first; the rates table is queried only when it is "S".
    return shared::LeParametro(conexao, QStringLiteral("SOLICITAR_COTACOES")).trimmed() ==
               QLatin1String("S") &&
           ExisteCotacaoAtiva(conexao);
}

bool ExibeCotacoes(platform::db::Connection &conexao)
{
    return shared::LeParametro(conexao, QStringLiteral("EXIBIR_COTACOES")).trimmed() == QLatin1String("S") &&
           ExisteCotacaoAtiva(conexao);
}

void GravaCotacoes(platform::db::Connection &conexao, const std::vector<TCotacao> &cotacoes)
{
    platform::db::Transaction t(conexao);
    for (const TCotacao &c : cotacoes) {
        // Each update runs in `t`, so none is kept unless the commit below is reached; an
        // exception part way skips it.
        Query q(conexao,
                QStringLiteral("update TB_COTACOES set COTACAO = :C, ULTIMA_ATUALIZACAO = current_timestamp "
                               "where CODIGO = :K"),
                &t);
        q.param(QStringLiteral("C")).setDouble(c.cotacao);
        q.param(QStringLiteral("K")).setInteger(c.codigo);
        q.execute();
    }
    t.commit();
}

} // namespace tavil::pos
