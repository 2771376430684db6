/*
 * Keeps the bearers of TB_CONTA_PORTADOR through bound statements, holding no state between calls.
 * The save and the delete do not call the checks themselves, so a caller asks PortadorDuplicado
 * before GravaPortador and RecusaExclusaoPortador before ExcluiPortador. The save alone opens an
 * explicit transaction, because a new bearer needs an insert and then a read of its key.
 */
#include "backoffice/finance/bank/bearers.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/payment_form_list.h"

namespace tavil::backoffice {

using platform::db::Connection;
using platform::db::Query;

// The row with key `id` is left out of the search, so bearer 7 saved again under its own name is
// no duplicate. A new bearer passes 0.
bool PortadorDuplicado(Connection &conexao, const QString &descricao, int id)
{
    Query q(conexao,
            QStringLiteral(
                "select 1 from TB_CONTA_PORTADOR where DESCRICAO = :DESCRICAO and ID_PORTADOR <> :ID"));
    q.param(QStringLiteral("DESCRICAO")).setString(descricao.trimmed());
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    return !q.eof();
}

int GravaPortador(Connection &conexao, const TPortador &portador)
{
    platform::db::Transaction t(conexao);
    const bool novo = portador.id == 0;
    Query q(
        conexao,
        novo ? QStringLiteral("insert into TB_CONTA_PORTADOR (ID_PORTADOR, DESCRICAO, ID_FMAPGTO) values (0, "
                              ":DESCRICAO, :FMA)")
             : QStringLiteral("update TB_CONTA_PORTADOR set DESCRICAO = :DESCRICAO, ID_FMAPGTO = :FMA where "
                              "ID_PORTADOR = :ID"),
        &t);
    // Only the update statement has an :ID parameter; the insert writes 0 and leaves the key to
    // the trigger.
    if (!novo)
        q.param(QStringLiteral("ID")).setInteger(portador.id);
    q.param(QStringLiteral("DESCRICAO")).setString(portador.descricao.trimmed().left(50));
    // A blank payment form is stored as null, not as an empty key.
    if (portador.idFormaPagamento.trimmed().isEmpty())
        q.param(QStringLiteral("FMA")).setNull();
    else
        q.param(QStringLiteral("FMA")).setString(portador.idFormaPagamento.trimmed());
    q.execute();
    int id = portador.id;
    if (novo) { // the trigger gave the key; the name is unique
        // Reads inside `t`, since the inserted row is not yet committed. The name is trimmed and
        // cut to 50 exactly as it was stored: a name of 60 characters is found by its first 50.
        Query k(conexao,
                QStringLiteral("select ID_PORTADOR from TB_CONTA_PORTADOR where DESCRICAO = :DESCRICAO"), &t);
        k.param(QStringLiteral("DESCRICAO")).setString(portador.descricao.trimmed().left(50));
        k.open();
        id = k.field(0).asInteger();
    }
    t.commit();
    return id;
}

QString RecusaExclusaoPortador(Connection &conexao, int id)
{
    // The order decides the answer: a bearer used in both tables is refused with "Contas a Pagar"
    // only.
    static const std::pair<const char *, const char *> usos[] = {
        {"select first 1 1 from TB_CONTA_PAGAR where ID_PORTADOR = :ID", "Contas a Pagar"},
        {"select first 1 1 from TB_CONTA_RECEBER where ID_PORTADOR = :ID", "Contas a Receber"}};
    for (const auto &[sql, nome] : usos) {
        Query q(conexao, QString::fromLatin1(sql));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.open();
        if (!q.eof())
            return QStringLiteral("Existem lançamentos referentes a este cadastro na tabela: ") +
                   QString::fromUtf8(nome) + QLatin1Char('.');
    }
    return {};
}

void ExcluiPortador(Connection &conexao, int id)
{
    Query q(conexao, QStringLiteral("delete from TB_CONTA_PORTADOR where ID_PORTADOR = :ID"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.execute();
}

std::vector<std::pair<QString, QString>> FormasPagamentoPortador(Connection &conexao)
{
    Query q(conexao, shared::ListaFormasPagamento({QStringLiteral("N"), QStringLiteral("A")}));
    std::vector<std::pair<QString, QString>> r;
    // The id is trimmed here as GravaPortador trims it before storing, so the two compare equal.
    for (q.open(); !q.eof(); q.next())
        r.emplace_back(q.field(0).asString().trimmed(), q.field(1).asString());
    return r;
}

QString ConsultaListaPortadores()
{
    return QStringLiteral("select CTP.ID_PORTADOR as CODIGO, CTP.DESCRICAO, CTP.ID_FMAPGTO from "
                          "TB_CONTA_PORTADOR CTP order by CTP.DESCRICAO");
}

} // namespace tavil::backoffice
