/*
 * Reads the front tills with one joined query and copies each row into a TCaixaFrente, in till
 * order.
 */
#include "shared/routines/business/front_tills.h"

#include "platform/db/query.h"

namespace tavil::shared {

QList<TCaixaFrente> CaixasFrente(platform::db::Connection &conexao, bool soAtivos)
{
    // The left join keeps a till whose employee is missing from TB_FUNCIONARIO; an inner join
    // would drop it from the list.
    platform::db::Query q(
        conexao,
        QStringLiteral("select P.ID_PDV, coalesce(P.ID_FUNCIONARIO, 0) as ID_FUNCIONARIO, P.STATUS, "
                       "F.ID_FUNCIONARIO as FUNCIONARIO, F.NOME from TB_PDV P left join TB_FUNCIONARIO "
                       "F on F.ID_FUNCIONARIO = P.ID_FUNCIONARIO where P.REGIME = 'F'") +
            (soAtivos ? QStringLiteral(" and P.STATUS = 'A'") : QString()) +
            QStringLiteral(" order by P.ID_PDV"));
    QList<TCaixaFrente> caixas;
    for (q.open(); !q.eof(); q.next()) {
        TCaixaFrente c;
        c.id = q.field(QStringLiteral("ID_PDV")).asInteger();
        c.idFuncionario = q.field(QStringLiteral("ID_FUNCIONARIO")).asInteger();
        c.ativo = q.field(QStringLiteral("STATUS")).asString().trimmed() == QLatin1String("A");
        // Judged by the joined key and not by the till's own column: a till given to employee 7,
        // with no such row in TB_FUNCIONARIO, has idFuncionario 7 but temFuncionario false.
        c.temFuncionario = !q.field(QStringLiteral("FUNCIONARIO")).isNull();
        c.funcionario = q.field(QStringLiteral("NOME")).asString().trimmed();
        caixas << c;
    }
    return caixas;
}

} // namespace tavil::shared
