/*
 * Reads the sent e-mails of a period, with the customer's name joined in, into a vector of plain
 * records. Fields are fetched by name, so the column order behind the `*` does not matter.
 */
#include "shared/routines/messaging/emails_enviados.h"

#include "platform/db/query.h"

namespace tavil::shared {

std::vector<TEmailEnviado> EmailsEnviadosPeriodo(platform::db::Connection &conexao, const QDate &inicio,
                                                 const QDate &fim)
{
    std::vector<TEmailEnviado> emails;
    // The cast drops the time of day, so an e-mail sent at 23:59 on the last day is still
    // included. The left join keeps e-mails whose customer has no matching row.
    platform::db::Query q(
        conexao, QStringLiteral("select tb_email_enviado.*,  tb_cliente.nome nome_cliente from "
                                "tb_email_enviado left join tb_cliente on tb_cliente.id_cliente = "
                                "tb_email_enviado.id_cliente where cast(tb_email_enviado.data_hora_envio as "
                                "date) between :data_inicial and :data_final order by tb_cliente.nome"));
    q.param(QStringLiteral("data_inicial")).setDate(inicio);
    q.param(QStringLiteral("data_final")).setDate(fim);
    for (q.open(); !q.eof(); q.next()) {
        TEmailEnviado e;
        e.cliente = q.field(QStringLiteral("NOME_CLIENTE")).asString();
        const platform::db::Field momento = q.field(QStringLiteral("DATA_HORA_ENVIO"));
        // A null timestamp leaves the optional empty, which keeps it distinct from a real date.
        if (!momento.isNull())
            e.momento = momento.asDateTime();
        e.assunto = q.field(QStringLiteral("ASSUNTO")).asString();
        e.destinatarios = q.field(QStringLiteral("DESTINATARIOS")).asString();
        e.mensagem = q.field(QStringLiteral("MENSAGEM")).asString();
        e.anexos = q.field(QStringLiteral("ANEXOS")).asString();
        emails.push_back(e);
    }
    return emails;
}

} // namespace tavil::shared
