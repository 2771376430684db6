#include "pos/sale_data/grava_documento_venda.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::pos {

using platform::db::Query;
using platform::db::Transaction;

void GravaChaveNFCe(Transaction &transacao, int idNFVenda, const QString &chave)
{
    Query k(transacao.connection(), QStringLiteral("update TB_NFE set ID_NFE = :K where ID_NFVENDA = :V"),
            &transacao);
    k.param(QStringLiteral("K")).setString(chave);
    k.param(QStringLiteral("V")).setInteger(idNFVenda);
    k.execute();
}

void GravaVinculoContingencia(Transaction &transacao, int idNFVenda, int idContingencia)
{
    Query l(transacao.connection(),
            QStringLiteral("insert into TB_NFCE_NFVENDA_CONTING (ID_NFVENDA, ID_CONTING) values (:V, :C)"),
            &transacao);
    l.param(QStringLiteral("V")).setInteger(idNFVenda);
    l.param(QStringLiteral("C")).setInteger(idContingencia);
    l.execute();
}

void MarcaEstoquePendenteNFCe(Transaction &transacao, int idNFVenda, bool pendente)
{
    Query u(transacao.connection(),
            QStringLiteral("update TB_NFE set ESTOQUE_PENDENTE = :P where ID_NFVENDA = :V"), &transacao);
    if (pendente)
        u.param(QStringLiteral("P")).setString(QStringLiteral("S"));
    else
        u.param(QStringLiteral("P")).setNull();
    u.param(QStringLiteral("V")).setInteger(idNFVenda);
    u.execute();
}

void GravaSessaoSAT(Transaction &transacao, int idNFVenda, std::optional<int> sessao)
{
    Query q(transacao.connection(),
            QStringLiteral("update TB_SAT set NUMERO_SESSAO = :S where ID_NFVENDA = :ID"), &transacao);
    if (sessao)
        q.param(QStringLiteral("S")).setInteger(*sessao);
    else
        q.param(QStringLiteral("S")).setNull();
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    q.execute();
}

} // namespace tavil::pos
