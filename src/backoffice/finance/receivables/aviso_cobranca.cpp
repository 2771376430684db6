/*
 * Collects the figures and names of a collection notice in one pass over the receivables, then
 * fills a message template with them. The mode chosen while loading travels in the data and
 * decides which variables the text receives, so the two functions must agree on it. Loading needs
 * the database; making the text works from the loaded data and the given time alone.
 */
#include "backoffice/finance/receivables/aviso_cobranca.h"

#include "platform/db/query.h"
#include "shared/routines/finance/receivable_codes.h"
#include "shared/routines/messaging/collection_texts.h"
#include "shared/routines/messaging/message_variables.h"

namespace tavil::backoffice::contas {

using platform::Currency;
using platform::db::Query;

TDadosAvisoCobranca CarregaDadosAviso(platform::db::Connection &conexao, int idCliente, int idCtarec)
{
    TDadosAvisoCobranca d;
    d.modoConta = idCtarec >= 1;
    QString sql = QStringLiteral(
        "select r.ID_CLIENTE, r.DOCUMENTO, r.HISTORICO, r.DT_VENCTO, r.VLR_CTAREC, p.DESCRICAO as "
        "portador_descricao, c.NOME as cliente_nome, c.FONE_CELUL as cliente_fone_celul, c.DDD_CELUL as "
        "cliente_ddd_celul from TB_CONTA_RECEBER r join TB_CONTA_PORTADOR p on p.ID_PORTADOR = r.ID_PORTADOR "
        "join TB_CLIENTE c on c.ID_CLIENTE = r.ID_CLIENTE ");
    // Both forms of the query use the same :ID parameter, holding the receivable's id in one and
    // the customer's in the other, so the binding below must follow the same flag. The ordering
    // makes the last row the one due latest, with the higher id on a tie.
    if (d.modoConta)
        sql += QStringLiteral("where r.ID_CTAREC = :ID");
    else
        sql +=
            QStringLiteral("where r.ID_CLIENTE = :ID and not exists (select 1 from TB_CTAREC_BAIXA b where "
                           "b.ID_CTAREC = r.ID_CTAREC) order by r.DT_VENCTO, r.ID_CTAREC");
    Query q(conexao, sql);
    q.param(QStringLiteral("ID")).setInteger(d.modoConta ? idCtarec : idCliente);
    for (q.open(); !q.eof(); q.next()) {
        const Currency valor = q.field(4).asCurrency();
        const QDate vencimento = q.field(3).asDate();
        const int cliente = q.field(0).asInteger();
        // Both totals are rounded to cents after each row, not once at the end. Rows of 10.234 and
        // 5.004 give 10.23 and then 15.23.
        d.soma = (d.soma + valor).rounded(2);
        d.somaAtualizada =
            (d.somaAtualizada + shared::ValorAtualizadoComJuros(
                                    cliente, platform::TDateTime::fromDate(vencimento), valor, &conexao))
                .rounded(2);
        ++d.quantidade;
        // These fields are overwritten by each row, so in account mode they describe the one
        // receivable, and with several rows the last one read.
        d.documento = q.field(1).asString();
        d.historico = q.field(2).asString();
        d.vencimento = vencimento;
        d.portador = q.field(5).asString();
        d.cliente = q.field(6).asString();
        d.fone = q.field(8).asString() + q.field(7).asString();
    }
    // Read apart from the receivables, so the company's name is filled even when no receivable was
    // found.
    Query e(conexao, QStringLiteral("select first 1 NOME, NOME_FANTA from TB_EMITENTE"));
    e.open();
    if (!e.eof())
        d.emitente =
            e.field(1).asString().trimmed().isEmpty() ? e.field(0).asString() : e.field(1).asString();
    return d;
}

QString TextoAvisoCobranca(const QString &modelo, const TDadosAvisoCobranca &d, const QDateTime &agora)
{
    // These variables hold in both modes. The rest are added below by mode, and a tag belonging to
    // the other mode is not in the list handed to the replacement.
    shared::TVariaveis v{
        {QStringLiteral("<NOME_EMITENTE>"), d.emitente.trimmed()},
        {QStringLiteral("<NOME_CLIENTE>"), d.cliente},
        {QStringLiteral("<VALOR>"), shared::ValorMensagem(d.soma)},
        {QStringLiteral("<VALOR_ATUALIZADO>"), shared::ValorMensagem(d.somaAtualizada)},
    };
    QString atualizado;
    if (d.modoConta) {
        v << shared::TVariavel{QStringLiteral("<DOCUMENTO>"), d.documento}
          << shared::TVariavel{QStringLiteral("<PORTADOR>"), d.portador}
          << shared::TVariavel{QStringLiteral("<HISTORICO>"), d.historico}
          << shared::TVariavel{QStringLiteral("<DATA_VENCIMENTO>"), shared::DataMensagem(d.vencimento)};
        // The updated amount goes before the original one in this call; both are the same currency
        // type, so swapping them would compile without a warning.
        atualizado = shared::TextoValorAtualizado(d.vencimento, d.somaAtualizada, d.soma, agora);
    } else {
        v << shared::TVariavel{QStringLiteral("<QTDE_TITULOS>"), QString::number(d.quantidade)};
        // Several receivables have no single due date, so yesterday stands in for it: with `agora`
        // on 10 May the text is made for 9 May, a date already past.
        atualizado = shared::TextoValorAtualizado(agora.date().addDays(-1), d.somaAtualizada, d.soma, agora);
    }
    // Added last because its text depends on the branch taken above.
    v << shared::TVariavel{QStringLiteral("<MSG_VALOR_ATUALIZADO>"), atualizado};
    return shared::SubstituiVariaveis(modelo, v);
}

} // namespace tavil::backoffice::contas
