/*
 * Duplicates a recorded sale inside the database with insert ... select statements, so the copied
 * rows never pass through the program. ListaCamposTabela builds the column lists at run time;
 * columns that must differ in the copy are left out of them and mostly supplied as parameters or
 * literals. The caller provides the new keys, and ChavesItensVenda tells it which items to copy
 * one by one. The writes go through the caller's transaction, and nothing here commits it.
 */
#include "pos/sale_data/copia_venda.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::pos {

using platform::db::Query;
using platform::db::Transaction;

namespace {

QString identificador(const QString &nome)
{
    QString n = nome.trimmed();
    // An embedded quote is doubled, so A"B becomes "A""B" and stays one identifier. Quoting also
    // makes the name case-sensitive, so table and key names must come in the catalogue's upper
    // case.
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// insert into <tabela> (<chave>, <colunas>) select :NOVA, <colunas> from <tabela> where <chave> = :ORIGEM
void copiaLinhas(Transaction &t, const QString &tabela, const QString &chave, int nova, int origem)
{
    const QString colunas = ListaCamposTabela(t.connection(), tabela, {chave});
    // The comma belongs to the list, so a table holding just its key column still gives a
    // well-formed statement with nothing after the key.
    const QString lista = colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas;
    // %3 fills both column lists, which keeps targets and sources aligned. If no row matches the
    // origin nothing is inserted; if several match, each is copied.
    Query q(t.connection(),
            QStringLiteral("insert into %1 (%2%3) select :NOVA%3 from %1 where %2 = :ORIGEM")
                .arg(identificador(tabela), identificador(chave), lista),
            &t);
    q.param(QStringLiteral("NOVA")).setInteger(nova);
    q.param(QStringLiteral("ORIGEM")).setInteger(origem);
    q.execute();
}

} // namespace

QString ListaCamposTabela(platform::db::Connection &c, const QString &tabela, const QStringList &excluir)
{
    QStringList fora;
    // Exclusions are compared in upper case, so callers may write them in either case.
    for (const QString &e : excluir)
        fora << e.trimmed().toUpper();
    Query q(c, QStringLiteral("select trim(rdb$field_name) as campo from rdb$relation_fields where "
                              "rdb$relation_name = :TABELA order by rdb$field_position"));
    q.param(QStringLiteral("TABELA")).setString(tabela.trimmed().toUpper());
    q.open();
    QStringList campos;
    // A table the catalogue does not know gives no rows, hence an empty string rather than an
    // error.
    for (; !q.eof(); q.next()) {
        const QString campo = q.field(0).asString().trimmed();
        if (!fora.contains(campo.toUpper()))
            campos << identificador(campo);
    }
    return campos.join(QStringLiteral(", "));
}

void CopiaCabecalhoVenda(Transaction &transacao, int nova, int origem, int numero, const QString &serie,
                         const QString &modelo)
{
    platform::db::Connection &c = transacao.connection();
    // These names, except INF_COMP_FIXA, are set by the insert below and would appear twice if
    // left in the list. INF_COMP_FIXA is set nowhere, so the new row takes the column's default.
    // Other columns, DT_SAIDA and HR_SAIDA among them, keep the origin's values.
    const QString colunas = ListaCamposTabela(c, QStringLiteral("TB_NFVENDA"),
                                              {QStringLiteral("ID_NFVENDA"), QStringLiteral("NF_NUMERO"),
                                               QStringLiteral("NF_SERIE"), QStringLiteral("NF_MODELO"),
                                               QStringLiteral("DT_EMISSAO"), QStringLiteral("STATUS"),
                                               QStringLiteral("INF_COMP_FIXA")});
    {
        Query q(
            c,
            QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, DT_EMISSAO, "
                           "STATUS, %1) select :NOVA, :NUMERO, :SERIE, :MODELO, current_date, 'E', %1 from "
                           "TB_NFVENDA where ID_NFVENDA = :ORIGEM")
                .arg(colunas),
            &transacao);
        q.param(QStringLiteral("NOVA")).setInteger(nova);
        q.param(QStringLiteral("NUMERO")).setInteger(numero);
        q.param(QStringLiteral("SERIE")).setString(serie);
        q.param(QStringLiteral("MODELO")).setString(modelo);
        q.param(QStringLiteral("ORIGEM")).setInteger(origem);
        q.execute();
    }
    copiaLinhas(transacao, QStringLiteral("TB_NFVENDA_NOME"), QStringLiteral("ID_NFVENDA"), nova, origem);
}

std::vector<int> ChavesItensVenda(Transaction &transacao, int idNFVenda)
{
    Query q(transacao.connection(),
            QStringLiteral("select ID_NFVITEM from TB_NFV_ITEM where ID_NFVENDA = :ID order by ID_NFVITEM"),
            &transacao);
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    std::vector<int> itens;
    // The keys are all collected before returning, so the caller can then insert items into the
    // same table without this loop meeting them.
    for (q.open(); !q.eof(); q.next())
        itens.push_back(q.field(0).asInteger());
    return itens;
}

void CopiaItemVenda(Transaction &transacao, int novoItem, int novaVenda, int origem)
{
    const QString colunasItem =
        ListaCamposTabela(transacao.connection(), QStringLiteral("TB_NFV_ITEM"),
                          {QStringLiteral("ID_NFVITEM"), QStringLiteral("ID_NFVENDA")});
    Query q(transacao.connection(),
            QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, %1) select :ITEM, :VENDA, %1 "
                           "from TB_NFV_ITEM where ID_NFVITEM = :ORIGEM")
                .arg(colunasItem),
            &transacao);
    q.param(QStringLiteral("ITEM")).setInteger(novoItem);
    q.param(QStringLiteral("VENDA")).setInteger(novaVenda);
    q.param(QStringLiteral("ORIGEM")).setInteger(origem);
    q.execute();
    // The lots go in after the item because they carry its new key; serials are left to
    // CopiaSeriaisItemVenda.
    copiaLinhas(transacao, QStringLiteral("TB_NFV_LOTE"), QStringLiteral("ID_NFVITEM"), novoItem, origem);
}

void CopiaSeriaisItemVenda(Transaction &transacao, int novoItem, int origem)
{
    copiaLinhas(transacao, QStringLiteral("TB_NFV_SERIAL"), QStringLiteral("ID_NFVITEM"), novoItem, origem);
}

void MarcaSaidaVenda(Transaction &transacao, int idNFVenda)
{
    // On a copied sale this replaces the exit date and time CopiaCabecalhoVenda carried over from
    // the origin.
    Query s(transacao.connection(),
            QStringLiteral("update TB_NFVENDA set DT_SAIDA = current_date, HR_SAIDA = current_time where "
                           "ID_NFVENDA = :ID"),
            &transacao);
    s.param(QStringLiteral("ID")).setInteger(idNFVenda);
    s.execute();
}

} // namespace tavil::pos
