#include "pos/sale_data/le_documento_venda.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::pos {

using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionOptions;

namespace {

int inteiro(const Query &q, const QString &campo)
{
    return q.field(campo).isNull() ? 0 : int(q.field(campo).asInteger());
}

// `le` in a read-only transaction of its own.
template <typename F> auto numaTransacao(Connection &conexao, F le)
{
    Transaction t(conexao, TransactionOptions::readOnlyCommitted());
    auto r = le(t);
    t.commit();
    return r;
}

} // namespace

TLinhaDocumentoVenda LinhaNFCeVenda(Transaction &transacao, int idNFVenda)
{
    Query q(transacao.connection(),
            QStringLiteral("select first 1 ID_NFE, STATUS, STATUS_DES from TB_NFE where ID_NFVENDA = :ID"),
            &transacao);
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    q.open();
    TLinhaDocumentoVenda l;
    if (!q.eof()) {
        l.existe = true;
        l.chave = q.field(QStringLiteral("ID_NFE")).asString();
        l.status = q.field(QStringLiteral("STATUS")).asString();
        l.descricaoStatus = q.field(QStringLiteral("STATUS_DES")).asString();
    }
    return l;
}

TLinhaDocumentoVenda LinhaNFCeVenda(Connection &conexao, int idNFVenda)
{
    return numaTransacao(conexao, [&](Transaction &t) { return LinhaNFCeVenda(t, idNFVenda); });
}

TLinhaDocumentoVenda LinhaSATVenda(Transaction &transacao, int idNFVenda)
{
    Query q(transacao.connection(),
            QStringLiteral("select first 1 ID_REGISTRO, CHAVE, STATUS, STATUS_DES, NUMERO_CFE, NUMERO_SESSAO "
                           "from TB_SAT where ID_NFVENDA = :ID"),
            &transacao);
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    q.open();
    TLinhaDocumentoVenda l;
    if (!q.eof()) {
        l.existe = true;
        l.idRegistro = inteiro(q, QStringLiteral("ID_REGISTRO"));
        l.chave = q.field(QStringLiteral("CHAVE")).asString();
        l.status = q.field(QStringLiteral("STATUS")).asString();
        l.descricaoStatus = q.field(QStringLiteral("STATUS_DES")).asString();
        l.numeroCFe = q.field(QStringLiteral("NUMERO_CFE")).asString();
        if (!q.field(QStringLiteral("NUMERO_SESSAO")).isNull())
            l.numeroSessao = int(q.field(QStringLiteral("NUMERO_SESSAO")).asInteger());
    }
    return l;
}

TLinhaDocumentoVenda LinhaSATVenda(Connection &conexao, int idNFVenda)
{
    return numaTransacao(conexao, [&](Transaction &t) { return LinhaSATVenda(t, idNFVenda); });
}

bool ExisteRegistroSAT(Connection &conexao)
{
    return numaTransacao(conexao, [&](Transaction &t) {
        Query q(conexao, QStringLiteral("select first 1 ID_REGISTRO from TB_SAT"), &t);
        q.open();
        return !q.eof();
    });
}

QString ChaveCancelamentoSAT(Connection &conexao, int idRegistro)
{
    return numaTransacao(conexao, [&](Transaction &t) {
        Query q(conexao, QStringLiteral("select CHAVE from TB_SAT_CANC where ID_REGISTRO = :ID"), &t);
        q.param(QStringLiteral("ID")).setInteger(idRegistro);
        q.open();
        return q.eof() ? QString() : q.field(0).asString();
    });
}

bool VendaEmContingencia(Transaction &transacao, int idNFVenda)
{
    Query q(transacao.connection(),
            QStringLiteral("select count(*) from TB_NFCE_NFVENDA_CONTING where ID_NFVENDA = :ID"),
            &transacao);
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    q.open();
    return q.field(0).asInteger() > 0;
}

bool VendaEmContingencia(Connection &conexao, int idNFVenda)
{
    return numaTransacao(conexao, [&](Transaction &t) { return VendaEmContingencia(t, idNFVenda); });
}

bool VendaEmContingenciaRegistrada(Transaction &transacao, int idNFVenda)
{
    Query q(transacao.connection(),
            QStringLiteral("select lig.ID_NFVENDA from TB_NFCE_NFVENDA_CONTING lig "
                           "inner join TB_NFCE_CONTING con on con.ID_CONTING = lig.ID_CONTING "
                           "where lig.ID_NFVENDA = :ID"),
            &transacao);
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    q.open();
    return !q.eof();
}

bool EstoquePendenteNFCe(Transaction &transacao, int idNFVenda)
{
    Query q(transacao.connection(),
            QStringLiteral("select first 1 1 from TB_NFE where ID_NFVENDA = :V and ESTOQUE_PENDENTE = 'S'"),
            &transacao);
    q.param(QStringLiteral("V")).setInteger(idNFVenda);
    q.open();
    return !q.eof();
}

} // namespace tavil::pos
