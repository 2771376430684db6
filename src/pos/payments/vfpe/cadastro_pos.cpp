#include "pos/payments/vfpe/cadastro_pos.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::pos::payments {

using platform::db::Query;
using platform::db::Transaction;

std::vector<TCadastroPOS> ListaCadastroPOS(platform::db::Connection &conexao)
{
    std::vector<TCadastroPOS> r;
    Query q(conexao, QStringLiteral("select ID, NUMERO_SERIE, NOME_ADQUIRENTE, STATUS, CHAVE_REQUISICAO from "
                                    "TB_CADASTRO_POS order by ID"));
    for (q.open(); !q.eof(); q.next())
        r.push_back({int(q.field(QStringLiteral("ID")).asInteger()),
                     q.field(QStringLiteral("NUMERO_SERIE")).asString(),
                     q.field(QStringLiteral("NOME_ADQUIRENTE")).asString(),
                     q.field(QStringLiteral("STATUS")).asString(),
                     q.field(QStringLiteral("CHAVE_REQUISICAO")).asString()});
    return r;
}

void GravaCadastroPOS(platform::db::Connection &conexao, const TCadastroPOS &pos)
{
    Transaction t(conexao);
    Query q(conexao,
            pos.ID == 0
                ? QStringLiteral("insert into TB_CADASTRO_POS (NUMERO_SERIE, NOME_ADQUIRENTE, STATUS, "
                                 "CHAVE_REQUISICAO) values (:NUMERO_SERIE, :NOME_ADQUIRENTE, :STATUS, "
                                 ":CHAVE_REQUISICAO)")
                : QStringLiteral("update TB_CADASTRO_POS set NUMERO_SERIE = :NUMERO_SERIE, NOME_ADQUIRENTE = "
                                 ":NOME_ADQUIRENTE, STATUS = :STATUS, CHAVE_REQUISICAO = :CHAVE_REQUISICAO "
                                 "where ID = :ID"),
            &t);
    q.param(QStringLiteral("NUMERO_SERIE")).setString(pos.NUMERO_SERIE.trimmed());
    q.param(QStringLiteral("NOME_ADQUIRENTE")).setString(pos.NOME_ADQUIRENTE.trimmed());
    q.param(QStringLiteral("STATUS")).setString(QStringLiteral("A"));
    q.param(QStringLiteral("CHAVE_REQUISICAO")).setString(pos.CHAVE_REQUISICAO.trimmed());
    if (pos.ID != 0)
        q.param(QStringLiteral("ID")).setInteger(pos.ID);
    q.execute();
    t.commit();
}

void ExcluiCadastroPOS(platform::db::Connection &conexao, int id)
{
    Transaction t(conexao);
    Query q(conexao, QStringLiteral("delete from TB_CADASTRO_POS where ID = :ID"), &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.execute();
    t.commit();
}

int IdCadastroPOS(platform::db::Connection &conexao, const QString &numeroSerie)
{
    Query q(conexao,
            QStringLiteral("select first 1 ID from TB_CADASTRO_POS where NUMERO_SERIE = :S order by ID"));
    q.param(QStringLiteral("S")).setString(numeroSerie);
    q.open();
    return q.eof() ? 0 : int(q.field(QStringLiteral("ID")).asInteger());
}

TRecusaCadastroPOS ConfereCadastroPOS(const TCadastroPOS &pos)
{
    if (pos.NUMERO_SERIE.trimmed().isEmpty())
        return {0, QStringLiteral("Informe o número de série do POS.")};
    if (pos.NOME_ADQUIRENTE.trimmed().isEmpty())
        return {1, QStringLiteral("Informe o adquirente.")};
    if (pos.CHAVE_REQUISICAO.trimmed().isEmpty())
        return {2, QStringLiteral(
                       "Informe a \"Chave Requisição\". Caso houver alguma dúvida sobre esta chave entre "
                       "em contato com a SEFAZ.")};
    return {};
}

} // namespace tavil::pos::payments
