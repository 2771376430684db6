/*
 * Runs the small read queries behind the purchase invoice form, each through a Query made for that
 * call, so no result is cached between calls. Single values pass through primeiro() and id/name
 * lists through lista(), while the supplier look-ups open their own query to tell a missing record
 * from an empty one. The static members read nothing themselves: they return SQL text or prepare a
 * query that the caller still has to open.
 */
#include "backoffice/documents/purchase/rules/cadastros_nfcompra.h"

#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/query_binding.h"

namespace tavil::backoffice::purchase_form {

using platform::db::Query;

namespace {

// The first row's column as text; empty without a row.
QString primeiro(Query &q, const QString &coluna)
{
    // The query is opened here, so its parameters must be bound before the call, as
    // DescricaoPortador does.
    q.open();
    return q.eof() ? QString() : q.field(coluna).asString();
}

} // namespace

QString TCadastrosNFCompra::UfEmitente() const
{
    Query q(m_conexao, QStringLiteral("select first 1 UF, ID_CIDADE from V_EMITENTE"));
    return primeiro(q, QStringLiteral("UF"));
}

QString TCadastrosNFCompra::CidadeEmitente() const
{
    Query q(m_conexao, QStringLiteral("select first 1 ID_CIDADE from V_EMITENTE"));
    return primeiro(q, QStringLiteral("ID_CIDADE"));
}

QString TCadastrosNFCompra::CnpjEmitente() const
{
    Query q(m_conexao, QStringLiteral("select first 1 CNPJ from TB_EMITENTE"));
    return primeiro(q, QStringLiteral("CNPJ"));
}

// Rows keep the order the SQL gives them, so each caller brings its own "order by". `id` and
// `nome` must name columns that the select returns.
QList<TOpcaoCadastro> TCadastrosNFCompra::lista(const QString &sql, const char *id, const char *nome) const
{
    QList<TOpcaoCadastro> r;
    Query q(m_conexao, sql);
    for (q.open(); !q.eof(); q.next())
        r.push_back({int(q.field(QString::fromLatin1(id)).asInteger()),
                     q.field(QString::fromLatin1(nome)).asString()});
    return r;
}

QList<TOpcaoCadastro> TCadastrosNFCompra::Compradores() const
{
    return lista(
        QStringLiteral("select VFC.ID_FUNCIONARIO, VFC.NOME from V_FUNC_COMPRADOR VFC order by VFC.NOME"),
        "ID_FUNCIONARIO", "NOME");
}

QList<TOpcaoCadastro> TCadastrosNFCompra::Transportadoras() const
{
    return lista(QStringLiteral("select VTR.ID_FORNEC, VTR.NOME from V_TRANSPORTADORAS VTR "
                                "where VTR.STATUS = 'A' order by VTR.NOME"),
                 "ID_FORNEC", "NOME");
}

QList<TOpcaoCadastro> TCadastrosNFCompra::Portadores() const
{
    // Unlike the carriers, the bearers are not filtered by any status.
    return lista(QStringLiteral("select ID_PORTADOR, DESCRICAO from TB_CONTA_PORTADOR order by DESCRICAO"),
                 "ID_PORTADOR", "DESCRICAO");
}

QString TCadastrosNFCompra::DescricaoPortador(int idPortador) const
{
    Query q(m_conexao, QStringLiteral("select DESCRICAO from TB_CONTA_PORTADOR where ID_PORTADOR = :P"));
    q.param(QStringLiteral("P")).setInteger(idPortador);
    return primeiro(q, QStringLiteral("DESCRICAO"));
}

std::optional<QString> TCadastrosNFCompra::NomeFornecedor(int idFornec) const
{
    Query q(m_conexao);
    shared::PreparaConsulta(q, QStringLiteral("select NOME from TB_FORNECEDOR where ID_FORNEC = ?"),
                            {idFornec});
    // eof is tested here rather than through primeiro(), because the caller must be able to tell
    // an unknown supplier from one whose name is empty.
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.field(QStringLiteral("NOME")).asString();
}

TParteFornecedor TCadastrosNFCompra::ParteFornecedor(int idFornec) const
{
    TParteFornecedor r;
    // Without a usable id no query runs. The default result, `informado` false and empty texts, is
    // the same one an id that is not found gives.
    if (idFornec <= 0)
        return r;
    Query q(m_conexao);
    shared::PreparaConsulta(
        q, QStringLiteral("select SIGLA_UF, CNPJ from V_FORNECEDORES where ID_FORNEC = ?"), {idFornec});
    q.open();
    if (q.eof())
        return r;
    r.informado = true;
    r.uf = q.field(QStringLiteral("SIGLA_UF")).asString().trimmed();
    r.cnpj = q.field(QStringLiteral("CNPJ")).asString();
    return r;
}

void TCadastrosNFCompra::CarregaSeriesProprias(platform::dataset::ClientDataSet &series,
                                               bool soModelo55) const
{
    // Only the exact text "2" selects homologation; any other value is handled as production.
    const bool homologacao =
        shared::LeParametro(m_conexao, QStringLiteral("NFE-AMBIENTE")) == QLatin1String("2");
    // A series with no next number yet yields NF_PROXIMA 0 instead of null. SERIEMODELO joins the
    // two texts, so series 1 of model 55 reads "1/55".
    QString sql =
        QStringLiteral("select ID_SERMOD, NF_SERIE, NF_MODELO, coalesce(NF_PROXIMA, 0) as NF_PROXIMA, "
                       "NF_SERIE || '/' || NF_MODELO as SERIEMODELO from TB_NFVENDA_GEN_ID");
    // Without `soModelo55` no filter applies, so inactive series, other models and series 99 are
    // all loaded. The homologation branch does not test NF_STATUS, so series 99 is offered there
    // whatever its status.
    if (soModelo55)
        sql += homologacao
                   ? QStringLiteral(" where NF_SERIE = '99' and NF_MODELO = '55'")
                   : QStringLiteral(" where NF_STATUS = 'A' and NF_MODELO = '55' and NF_SERIE <> '99'");
    // The leading space is needed, since this clause follows either the table name or one of the
    // where clauses directly.
    sql += QStringLiteral(" order by NF_SERIE");
    shared::CarregaDataSet(m_conexao, series, sql, {});
}

QString TCadastrosNFCompra::SqlComprasOrigem()
{
    // CHECADO is a constant made by the query, not a stored column. The id in the ordering settles
    // purchases issued on the same date, the higher id first.
    return QStringLiteral(
        "select cast('N' as char(1)) as CHECADO, ID_NFCOMPRA, NF_NUMERO, NF_SERIE, NF_MODELO, FORNECEDOR, "
        "DT_EMISSAO from V_NFC where STATUS <> 'C' order by DT_EMISSAO desc, ID_NFCOMPRA desc");
}

void TCadastrosNFCompra::PreparaVendasDoNumero(Query &q, qlonglong numero)
{
    // One number can exist in several series or models, so more than one row may come back and the
    // caller has to let one be chosen.
    shared::PreparaConsulta(
        q,
        QStringLiteral("select ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, CLIENTE, DT_EMISSAO "
                       "from V_NFV where STATUS <> 'C' and NF_NUMERO = ? and NF_MODELO <> 'GR' "
                       "order by DT_EMISSAO desc, ID_NFVENDA desc"),
        {numero});
}

void TCadastrosNFCompra::PreparaVendaDoId(Query &q, int idNFVenda)
{
    // The column list matches PreparaVendasDoNumero, so the same code can read either result;
    // change both together.
    shared::PreparaConsulta(
        q,
        QStringLiteral("select ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, CLIENTE, DT_EMISSAO "
                       "from V_NFV where ID_NFVENDA = ?"),
        {idNFVenda});
}

QString TCadastrosNFCompra::SqlDeclaracaoImportacaoVazia()
{
    // The select is only wanted for its columns: it relies on no item having the id -1, and
    // `select *` makes the shape follow the table.
    return QStringLiteral("select * from TB_NFC_ITEM_IMPORTACAO where ID_NFCITEM = -1");
}

} // namespace tavil::backoffice::purchase_form
