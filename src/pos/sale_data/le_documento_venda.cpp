/*
 * Reads a sale's fiscal document rows and contingency links, one query per question. The work is
 * done by the functions that take a Transaction, which see whatever the caller has already written
 * in it. Where a Connection overload exists, it wraps the same read in a short read-only
 * transaction through numaTransacao. The NFC-e view lookups share one column list and one row
 * reader and differ only in their condition. Absence is an ordinary answer, given as `existe`
 * false, an empty optional, an empty string or false.
 */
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

// Null becomes 0, so callers cannot tell a null column from a stored zero; where that matters, the
// null test is made separately, as for NUMERO_SESSAO.
int inteiro(const Query &q, const QString &campo)
{
    return q.field(campo).isNull() ? 0 : int(q.field(campo).asInteger());
}

QString texto(const Query &q, const QString &campo)
{
    return q.field(campo).isNull() ? QString() : q.field(campo).asString();
}

// The first issued NFC-e the statement gives.
std::optional<TNFCeVenda> primeiraNFCe(Query &q)
{
    // Opening happens here, so the caller must have bound the parameters already. The names read
    // below have to match the columns selected in kColunasNFCe.
    q.open();
    if (q.eof())
        return std::nullopt;
    TNFCeVenda n;
    n.idRegistro = inteiro(q, QStringLiteral("ID_REGISTRO"));
    n.idNFVenda = inteiro(q, QStringLiteral("ID_NFVENDA"));
    n.chave = texto(q, QStringLiteral("ID_NFE"));
    n.status = texto(q, QStringLiteral("STATUS"));
    n.protocolo = texto(q, QStringLiteral("PROTOCOLO"));
    n.numero = texto(q, QStringLiteral("NF_NUMERO"));
    n.serie = texto(q, QStringLiteral("NF_SERIE"));
    n.modelo = texto(q, QStringLiteral("NF_MODELO"));
    n.idCliente = inteiro(q, QStringLiteral("ID_CLIENTE"));
    n.cliente = texto(q, QStringLiteral("CLIENTE"));
    n.idVendedor = inteiro(q, QStringLiteral("ID_VENDEDOR"));
    n.dddCelular = texto(q, QStringLiteral("DDD_CELUL"));
    n.celular = texto(q, QStringLiteral("FONE_CELUL"));
    return n;
}

// `le` in a read-only transaction of its own.
template <typename F> auto numaTransacao(Connection &conexao, F le)
{
    Transaction t(conexao, TransactionOptions::readOnlyCommitted());
    // The result is taken before the commit and returned by value, so `le` should give back plain
    // data and not something still tied to the query or the transaction.
    auto r = le(t);
    t.commit();
    return r;
}

// The issued NFC-e's columns, the condition to follow.
const QString kColunasNFCe = QStringLiteral(
    "select first 1 ID_REGISTRO, ID_NFVENDA, ID_NFE, STATUS, PROTOCOLO, NF_NUMERO, NF_SERIE, NF_MODELO, "
    "ID_CLIENTE, CLIENTE, ID_VENDEDOR, DDD_CELUL, FONE_CELUL from V_NFCE ");

} // namespace

TLinhaDocumentoVenda LinhaNFCeVenda(Transaction &transacao, int idNFVenda)
{
    Query q(transacao.connection(),
            QStringLiteral("select first 1 ID_NFE, STATUS, STATUS_DES from TB_NFE where ID_NFVENDA = :ID"),
            &transacao);
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    q.open();
    // Starts with `existe` false and the other members at their defaults, which is what the caller
    // receives when the query gives no row. `idRegistro`, `numeroCFe` and `numeroSessao` stay at
    // their defaults for an NFC-e even when a row is found.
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
    // Passing the Transaction selects the other overload, so this is a delegation and not a
    // recursion.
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
        // The optional is filled only for a non-null column, which keeps "no session" distinct
        // from a session numbered 0; the helper that turns null into 0 would lose that.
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
        // One row is enough to answer, so the query stops at the first and needs no count over the
        // table.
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
        // An empty result covers both a missing cancellation row and a row whose key is stored
        // empty.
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
    // An aggregate without grouping gives exactly one row, even for an unlinked sale, so the field
    // is read without testing eof.
    return q.field(0).asInteger() > 0;
}

bool VendaEmContingencia(Connection &conexao, int idNFVenda)
{
    return numaTransacao(conexao, [&](Transaction &t) { return VendaEmContingencia(t, idNFVenda); });
}

bool VendaEmContingenciaRegistrada(Transaction &transacao, int idNFVenda)
{
    // The inner join drops links whose contingency row no longer exists. A sale with only such a
    // link gives false here while VendaEmContingencia, which counts the links alone, gives true.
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
    // A null ESTOQUE_PENDENTE does not satisfy the comparison, so an unmarked row counts as not
    // pending, the same as a sale with no row.
    Query q(transacao.connection(),
            QStringLiteral("select first 1 1 from TB_NFE where ID_NFVENDA = :V and ESTOQUE_PENDENTE = 'S'"),
            &transacao);
    q.param(QStringLiteral("V")).setInteger(idNFVenda);
    q.open();
    return !q.eof();
}

std::optional<TNFCeVenda> NFCeDaVenda(Transaction &transacao, int idNFVenda)
{
    // The shared select ends in a space and has no where clause, so the condition can be appended
    // directly. It also has no ordering, so with several matches the database decides which one
    // comes first.
    Query q(transacao.connection(), kColunasNFCe + QStringLiteral("where ID_NFVENDA = :ID"), &transacao);
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    return primeiraNFCe(q);
}

std::optional<TNFCeVenda> NFCeDaVenda(Connection &conexao, int idNFVenda)
{
    return numaTransacao(conexao, [&](Transaction &t) { return NFCeDaVenda(t, idNFVenda); });
}

std::optional<TNFCeVenda> NFCeDoNumero(Transaction &transacao, int numero, const QString &serie)
{
    Query q(transacao.connection(),
            kColunasNFCe + QStringLiteral("where NF_NUMERO = :N and trim(NF_SERIE) = :S"), &transacao);
    // Only the column is trimmed in the condition: a series stored as " 1" is found by "1", but a
    // `serie` passed with a leading space finds nothing.
    q.param(QStringLiteral("N")).setInteger(numero);
    q.param(QStringLiteral("S")).setString(serie);
    return primeiraNFCe(q);
}

} // namespace tavil::pos
