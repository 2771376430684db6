/*
 * Keeps the rows of TB_STONE_VINCULO, which tie a computer name to a POS serial number, and words
 * the message about the terminals a payment was sent to. The listing queries share the column list
 * kColunas and the reader le; Select_Vinculos finds this computer's name and hands it to
 * VinculosDaMaquina. The insert and the delete each open and commit a transaction of their own.
 */
#include "shared/payments/acquirer/stone_vinculos.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/system/system_info.h"

namespace tavil::shared::acquirer {

namespace {

// le reads these columns by name, so the two must change together. Callers append their clauses
// with a leading space.
const QString kColunas =
    QStringLiteral("select ID_STONE_VINCULO, NOME_MAQUINA, DESCRICAO, SERIAL_POS from TB_STONE_VINCULO");

// The query is opened here, so its parameters must be set before the call. No rows give an empty
// list.
std::vector<TVinculoStone> le(platform::db::Query &q)
{
    std::vector<TVinculoStone> linhas;
    for (q.open(); !q.eof(); q.next())
        linhas.push_back({q.field(QStringLiteral("ID_STONE_VINCULO")).asInteger(),
                          q.field(QStringLiteral("NOME_MAQUINA")).asString(),
                          q.field(QStringLiteral("DESCRICAO")).asString(),
                          q.field(QStringLiteral("SERIAL_POS")).asString()});
    return linhas;
}

// An empty text is stored as null, so a link without a description holds no empty string.
void atribui(platform::db::Query &q, const QString &nome, const QString &texto)
{
    if (texto.isEmpty())
        q.param(nome).setNull();
    else
        q.param(nome).setString(texto);
}

} // namespace

// nullopt means the computer's name could not be had; an empty list means the name is known but
// has no links.
std::optional<std::vector<TVinculoStone>> Select_Vinculos(platform::db::Connection &conexao)
{
    const QString nome = NomeComputador();
    if (nome.isEmpty())
        return std::nullopt;
    return VinculosDaMaquina(conexao, nome);
}

std::vector<TVinculoStone> VinculosDaMaquina(platform::db::Connection &conexao, const QString &nomeMaquina)
{
    platform::db::Query q(conexao,
                          kColunas + QStringLiteral(" where NOME_MAQUINA = :NOME order by ID_STONE_VINCULO"));
    q.param(QStringLiteral("NOME")).setString(nomeMaquina);
    return le(q);
}

std::vector<TVinculoStone> TodosVinculosStone(platform::db::Connection &conexao)
{
    platform::db::Query q(conexao, kColunas + QStringLiteral(" order by ID_STONE_VINCULO"));
    return le(q);
}

bool VinculoStoneExiste(platform::db::Connection &conexao, const QString &nomeMaquina,
                        const QString &serialPos)
{
    platform::db::Query q(conexao, QStringLiteral("select count(*) as QTD from TB_STONE_VINCULO "
                                                  "where NOME_MAQUINA = :NOME and SERIAL_POS = :SERIAL"));
    q.param(QStringLiteral("NOME")).setString(nomeMaquina);
    q.param(QStringLiteral("SERIAL")).setString(serialPos);
    q.open();
    // count(*) without grouping returns one row even when nothing matches, so the field is read
    // without testing eof.
    return q.field(QStringLiteral("QTD")).asInteger() > 0;
}

// Does not look for an existing pair itself; VinculoStoneExiste answers that beforehand.
void InsereVinculoStone(platform::db::Connection &conexao, const QString &nomeMaquina,
                        const QString &descricao, const QString &serialPos)
{
    // Declared before the query, which receives its address, so the transaction outlives the
    // query. If execute throws, commit is not reached.
    platform::db::Transaction t(conexao);
    platform::db::Query q(conexao,
                          QStringLiteral("insert into TB_STONE_VINCULO (NOME_MAQUINA, DESCRICAO, SERIAL_POS) "
                                         "values (:NOME, :DESCRICAO, :SERIAL)"),
                          &t);
    q.param(QStringLiteral("NOME")).setString(nomeMaquina);
    atribui(q, QStringLiteral("DESCRICAO"), descricao);
    q.param(QStringLiteral("SERIAL")).setString(serialPos);
    q.execute();
    t.commit();
}

// An id that matches no row deletes nothing, and the transaction is still committed.
void ExcluiVinculoStone(platform::db::Connection &conexao, int id)
{
    platform::db::Transaction t(conexao);
    platform::db::Query q(conexao,
                          QStringLiteral("delete from TB_STONE_VINCULO where ID_STONE_VINCULO = :ID"), &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.execute();
    t.commit();
}

// No links means the payment went to all terminals. One name stands alone, two read "A e B" and
// three read "A, B e C".
QString TextoPOSEnviados(const std::vector<TVinculoStone> &vinculos)
{
    if (vinculos.empty())
        return QStringLiteral("A transação foi enviada a todos os POS do estabelecimento");
    QStringList nomes;
    for (const auto &v : vinculos)
        nomes << v.nomeParaOperador();
    QString lista = nomes.last();
    // mid leaves out the last name, which follows " e " instead of a comma.
    if (nomes.size() > 1)
        lista = QStringList(nomes.mid(0, nomes.size() - 1)).join(QStringLiteral(", ")) +
                QStringLiteral(" e ") + nomes.last();
    // From two names on, "ao" becomes "aos".
    return QStringLiteral("A transação foi enviada ao") +
           (nomes.size() >= 2 ? QStringLiteral("s") : QString()) + QStringLiteral(" POS ") + lista;
}

} // namespace tavil::shared::acquirer
