/*
 * Runs four independent reads that fill the choices for a renegotiation, each turning its rows
 * into a vector in the order given by the statement. They share only the connection held by the
 * class, and an empty result gives an empty vector. Planos takes the key of a payment form, the
 * same kind of key that FormasPagamento returns as the option id.
 */
#include "backoffice/finance/receivables/consultas_renegociacao.h"

#include "platform/db/query.h"

namespace tavil::backoffice::contas {

using platform::db::Query;

std::vector<TOpcaoRenegociacao> TConsultasRenegociacao::ContasPlano(bool pagar) const
{
    // Both variants share the status, length and cash conditions, and `pagar` adds only the last
    // one. The code "1.01.02.01.01" has exactly 13 characters and passes in both, while
    // "3.01.01.01.01" passes for payables only. A code in group 4 can appear for receivables only.
    Query q(m_conexao, QStringLiteral("select ID_CTAPLA, COD_CONTA, DESCRICAO from TB_PLANO_CONTAS where "
                                      "STATUS = 'A' and char_length(trim(COD_CONTA)) >= 13 and COD_CONTA "
                                      "not starting with '1.01.01' and ") +
                           (pagar ? QStringLiteral("(COD_CONTA starting with '1' or COD_CONTA starting "
                                                   "with '2' or COD_CONTA starting with '3')")
                                  : QStringLiteral("COD_CONTA not starting with '3.01.01.01'")) +
                           QStringLiteral(" order by COD_CONTA"));
    std::vector<TOpcaoRenegociacao> contas;
    for (q.open(); !q.eof(); q.next())
        contas.push_back(
            {int(q.field(0).asInteger()),
             q.field(1).asString().trimmed() + QStringLiteral(" - ") + q.field(2).asString().trimmed()});
    return contas;
}

std::vector<TOpcaoRenegociacao> TConsultasRenegociacao::FormasPagamento() const
{
    // A form with a null STATUS counts as active here, unlike in the chart entries, where STATUS
    // must be 'A'.
    Query q(m_conexao,
            QStringLiteral("select ID_FMAPGTO, DESCRICAO from TB_FORMA_PAGTO_SIS where ID_FMAPGTO in "
                           "('3', '4') and coalesce(STATUS, 'A') = 'A' order by ID_FMAPGTO"));
    std::vector<TOpcaoRenegociacao> formas;
    // The key is compared as text in the statement and read as text, hence the trim before toInt.
    for (q.open(); !q.eof(); q.next())
        formas.push_back({q.field(0).asString().trimmed().toInt(), q.field(1).asString().trimmed()});
    return formas;
}

std::vector<TOpcaoRenegociacao> TConsultasRenegociacao::Portadores() const
{
    Query q(m_conexao,
            QStringLiteral("select ID_PORTADOR, DESCRICAO from TB_CONTA_PORTADOR order by DESCRICAO"));
    std::vector<TOpcaoRenegociacao> portadores;
    for (q.open(); !q.eof(); q.next())
        portadores.push_back({int(q.field(0).asInteger()), q.field(1).asString().trimmed()});
    return portadores;
}

std::vector<TPlanoOferecido> TConsultasRenegociacao::Planos(int idFormaPagto) const
{
    // The account comes from a subselect instead of a join condition, so a plan whose account is
    // inactive stays in the list and only its account column becomes null. The left join likewise
    // keeps a plan without a matching form row.
    Query q(m_conexao,
            QStringLiteral("select P.ID_PARCELA, P.DESCRICAO, P.N_PARCELAS, P.ENTRADA, P.INTERVALO_VAR, "
                           "P.ID_PORTADOR, (select B.ID_CONTA from TB_BANCO_CTA B where B.ID_CONTA = "
                           "P.ID_CONTA and B.STATUS = 'A'), F.DESCRICAO from TB_PARCELAMENTO P left join "
                           "TB_FORMA_PAGTO_SIS F on F.ID_FMAPGTO = P.ID_FMAPGTO where P.ID_FMAPGTO = :F "
                           "order by P.ID_PARCELA"));
    q.param(QStringLiteral("F")).setInteger(idFormaPagto);
    std::vector<TPlanoOferecido> planos;
    for (q.open(); !q.eof(); q.next()) {
        TPlanoOferecido o;
        o.descricao = q.field(1).asString().trimmed();
        o.plano.idParcela = int(q.field(0).asInteger());
        o.plano.nParcelas = int(q.field(2).asInteger());
        o.plano.entrada = q.field(3).asString();
        o.plano.intervaloVar = q.field(4).asString();
        o.plano.idPortador = int(q.field(5).asInteger());
        o.plano.idConta = int(q.field(6).asInteger());
        // The argument can be used as the form of each plan because the where clause admits no
        // other form.
        o.plano.idFormaPagto = idFormaPagto;
        o.plano.descFormaPagamento = q.field(7).asString().trimmed();
        planos.push_back(o);
    }
    return planos;
}

} // namespace tavil::backoffice::contas
