/*
 * Reads the lists the closing windows offer, each call running one query on the connection it was
 * given. FormasAtivas passes the active rows through ClassificaFormaFechamento, so its forms match
 * the lines the totals use; FechamentosDoDia returns keys and times for one calendar day. Nothing
 * is cached or written.
 */
#include "pos/shift/consultas_fechamento.h"

#include <QTime>

#include "platform/db/query.h"

namespace tavil::pos {

using platform::db::Query;

QList<TFormaAtivaFechamento> TConsultasFechamento::FormasAtivas() const
{
    Query q(m_conexao,
            QStringLiteral("select ID_FMANFCE, DESCRICAO, ID_NFCE, STATUS from TB_FORMA_PAGTO_NFCE where "
                           "ID_FMANFCE >= 3 and (ID_FMANFCE < 10 or DESCRICAO in ('Troco Simples', "
                           "'Mercado Pago', 'Bancryp', 'Crédito Loja', 'Condicional', 'Conexão Itaú "
                           "(PIX)', 'ShiPay', 'Outros', 'Fidelidade, Créd. Virtual', 'Cashback') or "
                           "ID_NFCE in ('16', '17', '18')) order by ID_FMANFCE"));
    QList<TFormaAtivaFechamento> formas;
    for (q.open(); !q.eof(); q.next()) {
        // The status is trimmed first, so a padded "A " still counts as active; rows with another
        // status are dropped here, not in the statement.
        if (q.field(3).asString().trimmed() != QLatin1String("A"))
            continue;
        const QString descricao = q.field(1).asString().trimmed();
        formas.push_back(
            {ClassificaFormaFechamento(q.field(0).asInteger(), q.field(2).asString().trimmed(), descricao),
             descricao});
    }
    return formas;
}

QList<TFechamentoDoDia> TConsultasFechamento::FechamentosDoDia(const QDate &dia) const
{
    Query q(m_conexao,
            QStringLiteral("select ID_PDV_MOV, DT_HR_FECHAMENTO, VLR_ABERTURA from TB_PDV_MOV where "
                           "DT_HR_FECHAMENTO >= :INICIO and DT_HR_FECHAMENTO < :FIM order by "
                           "DT_HR_FECHAMENTO"));
    q.param(QStringLiteral("INICIO")).setDateTime(QDateTime(dia, QTime(0, 0)));
    // The end is exclusive: for 31 January the range stops before 1 February 00:00, so a closing
    // at exactly midnight belongs to the later day only.
    q.param(QStringLiteral("FIM")).setDateTime(QDateTime(dia.addDays(1), QTime(0, 0)));
    QList<TFechamentoDoDia> fechamentos;
    for (q.open(); !q.eof(); q.next())
        fechamentos.push_back({q.field(0).asInteger(), q.field(1).asDateTime()});
    return fechamentos;
}

} // namespace tavil::pos
