/*
 * Reads registered NF-e events and recipient manifestations from database views into plain row
 * lists. Correcoes and Cancelamentos differ only in view and sort column, and hand their SQL to
 * eventos, which binds the environment and fills the row type they share. Manifestacoes builds its
 * own statement, because its columns and its optional date range differ. Each query runs in a
 * transaction of its own and is read to the end, so the returned lists do not depend on an open
 * cursor.
 */
#include "issuer/events/eventos_registrados_nfe.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::issuer {

using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionOptions;

namespace {

QString texto(const Query &q, const char *campo)
{
    return q.field(QString::fromLatin1(campo)).asString().trimmed();
}

QString dataHora(const Query &q, const char *campo)
{
    // Null is tested before the conversion, so an event without a date gives an empty string.
    const auto &f = q.field(QString::fromLatin1(campo));
    return f.isNull() ? QString() : f.asDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

} // namespace

QList<TEventoRegistradoNFe> TEventosRegistradosNFe::eventos(const QString &sql, const QString &ambiente) const
{
    QList<TEventoRegistradoNFe> linhas;
    Transaction t(m_conexao, TransactionOptions::readOnlyCommitted());
    Query q(m_conexao, sql, &t);
    q.param(QStringLiteral("AMB")).setString(ambiente);
    for (q.open(); !q.eof(); q.next()) {
        TEventoRegistradoNFe l;
        // Read by position: the two views sort by differently named ids (ID_CORRECAO, ID_CANCELA),
        // so both must keep the id as their first column.
        l.id = q.field(0).asInteger();
        l.seq = q.field(QStringLiteral("NSEQEVENTO")).asInteger();
        l.idNFVenda = q.field(QStringLiteral("ID_NFVENDA")).asInteger();
        l.numero = q.field(QStringLiteral("NF_NUMERO")).asString();
        l.status = texto(q, "STATUS");
        l.statusDes = q.field(QStringLiteral("STATUS_DES")).asString();
        l.chave = texto(q, "ID_NFE");
        // Both views must supply their free text under this one name; it is kept untrimmed.
        l.texto = q.field(QStringLiteral("CORRECAO_D")).asString();
        l.protocolo = texto(q, "PROTOCOLO");
        l.dhAut = dataHora(q, "DH_AUT");
        linhas << l;
    }
    return linhas;
}

QList<TEventoRegistradoNFe> TEventosRegistradosNFe::Correcoes(const QString &ambiente) const
{
    return eventos(QStringLiteral("select * from V_NFE_CCE where AMBIENTE = :AMB order by ID_CORRECAO desc"),
                   ambiente);
}

QList<TEventoRegistradoNFe> TEventosRegistradosNFe::Cancelamentos(const QString &ambiente) const
{
    return eventos(QStringLiteral("select * from V_NFE_CANC where AMBIENTE = :AMB order by ID_CANCELA desc"),
                   ambiente);
}

QList<TManifestacaoRegistrada>
TEventosRegistradosNFe::Manifestacoes(const std::optional<TPeriodoEmissao> &periodo) const
{
    QList<TManifestacaoRegistrada> linhas;
    Transaction t(m_conexao, TransactionOptions::readOnlyCommitted());
    // The range clause and its two parameters hang on the same test; binding INICIO or FIM without
    // the clause would name a parameter the statement does not have.
    Query q(m_conexao,
            QStringLiteral("select * from V_NFE_MDE ") +
                (periodo ? QStringLiteral("where EMISSAO between :INICIO and :FIM") : QString()) +
                QStringLiteral(" order by EMISSAO desc, ID_MDE, ID_EVENTO"),
            &t);
    if (periodo) {
        q.param(QStringLiteral("INICIO")).setDate(periodo->inicio);
        q.param(QStringLiteral("FIM")).setDate(periodo->fim);
    }
    for (q.open(); !q.eof(); q.next()) {
        TManifestacaoRegistrada l;
        l.idMde = q.field(QStringLiteral("ID_MDE")).asInteger();
        l.chave = texto(q, "ID_NFE");
        l.nome = texto(q, "NOME");
        // Going through an integer drops the leading zeros: "000123" becomes "123". Empty or
        // non-numeric text converts to 0 and shows as "0".
        l.numero = QString::number(texto(q, "NF_NUMERO").toLongLong());
        l.emissao = q.field(QStringLiteral("EMISSAO")).isNull() ? QDate()
                                                                : q.field(QStringLiteral("EMISSAO")).asDate();
        l.valor = q.field(QStringLiteral("VALOR")).asDouble();
        l.status = texto(q, "STATUS");
        l.statusDes = texto(q, "STATUS_DES");
        l.tipo = texto(q, "TIP_EVENTO");
        l.desc = texto(q, "DESC_EVENTO");
        l.xml =
            q.field(QStringLiteral("XML")).isNull() ? QString() : q.field(QStringLiteral("XML")).asString();
        linhas << l;
    }
    return linhas;
}

} // namespace tavil::issuer
