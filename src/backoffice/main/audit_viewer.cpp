/*
 * Lists the audit event types, turns a type into a tree caption and back, checks a period and
 * prepares the search statement. The caption is the link between the steps: its first two
 * characters come back as the filter's type, which selects one of two statements. The caller opens
 * the prepared query.
 */
#include "backoffice/main/audit_viewer.h"

#include "platform/db/query.h"

namespace tavil::backoffice {

QString TTipoAuditoria::legenda() const
{
    // Two padded digits let TipoDoNo cut the type back out: 7 gives "07 - ...", read back as "07".
    // A three-digit number would be cut short.
    return QStringLiteral("%1 - %2").arg(id, 2, 10, QLatin1Char('0')).arg(descricao);
}

QVector<TTipoAuditoria> TiposAuditoria(platform::db::Connection &conexao)
{
    QVector<TTipoAuditoria> tipos;
    platform::db::Query q(
        conexao, QStringLiteral("select FAU.ID_AUDTIPO, FAU.DESCRICAO from TB_FUNC_AUDITORIA_TIPO_SIS "
                                "FAU where FAU.ID_AUDTIPO < 40 order by FAU.ID_AUDTIPO"));
    for (q.open(); !q.eof(); q.next())
        tipos.push_back({q.field(0).asInteger(), q.field(1).asString().trimmed()});
    return tipos;
}

QString TipoDoNo(const QString &legenda)
{
    return legenda.left(2);
}

std::optional<QString> ConferePeriodoAuditoria(const QDate &inicio, const QDate &fim)
{
    // Equal dates pass, giving a search of one day.
    if (fim < inicio)
        return QStringLiteral("Período inválido.\rA data final deve ser maior ou igual a inicial.");
    return std::nullopt;
}

void PreparaConsultaAuditoria(platform::db::Query &query, const TFiltroAuditoria &filtro)
{
    if (filtro.tipo == kTipoAlteracoesProdutos) {
        // The cast drops the time, so a change at 23:50 on the last day still falls inside the
        // period.
        query.setSql(
            QStringLiteral("select * from TB_CONVERSAOCSVESTOQUE where cast(DATA_HORA as date) between "
                           ":INICIO and :FIM order by ID_IDENTIFICADOR, DATA_HORA"));
    } else {
        QString sql = QStringLiteral(
            "select FAU.DATA, FAU.HORA, FAU.DESCRICAO, FAU.BUILD, TFU.NOME as NOMEFUNCIONARIO from "
            "TB_FUNC_AUDITORIA_SIS FAU left join TB_FUNCIONARIO TFU on TFU.ID_FUNCIONARIO = "
            "FAU.ID_FUNCIONARIO "
            "where FAU.ID_AUDTIPO = :TIPO and FAU.DATA between :INICIO and :FIM");
        // Zero counts as an employee. The same test must guard the binding below, since the
        // parameter exists only when this clause was added.
        if (filtro.idFuncionario >= 0)
            sql += QStringLiteral(" and FAU.ID_FUNCIONARIO = :FUNCIONARIO");
        sql += QStringLiteral(" order by FAU.DATA desc, FAU.HORA desc");
        query.setSql(sql);
        // "07" binds 7; text that is not a number binds -1 instead of raising an error.
        bool numero = false;
        const int tipo = filtro.tipo.trimmed().toInt(&numero);
        query.param(QStringLiteral("TIPO")).setInteger(numero ? tipo : -1);
        if (filtro.idFuncionario >= 0)
            query.param(QStringLiteral("FUNCIONARIO")).setInteger(filtro.idFuncionario);
    }
    // Both statements name these two parameters, and between includes both end dates.
    query.param(QStringLiteral("INICIO")).setDate(filtro.inicio);
    query.param(QStringLiteral("FIM")).setDate(filtro.fim);
}

} // namespace tavil::backoffice
