/*
 * Loads the plans a payment form offers, one plan's description and a customer's preferred due
 * day, each by its own query on the connection given to the constructor. Nothing is cached, so
 * each call sees the database as it is then. The plans come back as the shared plan type, with
 * null numbers turned into 0, ready for the instalment table to be built from them.
 */
#include "pos/sale/closing/instalment_plans.h"

#include "platform/dataset/field.h"
#include "platform/db/query.h"

namespace tavil::pos::fechamento {

using platform::db::Query;

namespace {

bool porId(const QString &forma)
{
    return forma == QLatin1String("3") || forma == QLatin1String("4");
}

} // namespace

TPlanosDaForma TPlanosParcelamento::Planos(const QString &forma, bool soHoje, bool entrada) const
{
    // These filters go into the join's ON clause, not into the WHERE: a form whose plans are all
    // filtered out still returns its own row, and with it its description.
    QString filtros;
    if (soHoje)
        filtros = QStringLiteral(" and ((TBP.N_PARCELAS = 0) or (TBP.N_PARCELAS = 1)) and TBP.INTERVALO = 0");
    if (forma == QLatin1String("3"))
        filtros +=
            entrada ? QStringLiteral(" and TBP.ENTRADA = 'S'") : QStringLiteral(" and TBP.ENTRADA = 'N'");
    Query q(m_conexao,
            QStringLiteral(
                "select TBP.ID_PARCELA, TBP.DESCRICAO, TBP.N_PARCELAS, TBP.ENTRADA, TBP.INTERVALO_VAR, "
                "TBP.PERCENT_JUROS, TBP.ID_PORTADOR, TBC.ID_CONTA, TBFPS.DESCRICAO from TB_FORMA_PAGTO_SIS "
                "TBFPS left join TB_PARCELAMENTO TBP on TBP.ID_FMAPGTO = TBFPS.ID_FMAPGTO and TBP.STATUS = "
                "'A'%1 left join TB_BANCO_CTA TBC on TBC.ID_CONTA = TBP.ID_CONTA and TBC.STATUS = 'A' "
                "where %2 order by TBP.ID_PARCELA")
                .arg(filtros, porId(forma) ? QStringLiteral("TBFPS.ID_FMAPGTO = :FORMA")
                                           : QStringLiteral("TBFPS.DESCRICAO = :FORMA")));
    q.param(QStringLiteral("FORMA")).setString(forma);
    TPlanosDaForma r;
    r.descricaoForma = forma;
    for (q.open(); !q.eof(); q.next()) {
        r.descricaoForma = q.field(8).asString();
        // A null plan id is the left join's row for a form without matching plans: the description
        // was taken above, but there is no plan to add.
        if (q.field(0).isNull())
            continue;
        shared::TPlanoParcelas p;
        p.ID_PARCELA = q.field(0).asInteger();
        p.DESCRICAO = q.field(1).asString();
        p.N_PARCELAS = q.field(2).isNull() ? 0 : q.field(2).asInteger();
        p.ENTRADA = q.field(3).asString().trimmed();
        p.INTERVALO_VAR = q.field(4).asString();
        p.PERCENT_JUROS = q.field(5).isNull() ? 0 : q.field(5).asCurrency().toDouble();
        p.ID_PORTADOR = q.field(6).isNull() ? 0 : q.field(6).asInteger();
        // Read from the joined account, not from the plan, so a plan that points to an inactive
        // account gets 0 here.
        p.ID_CONTA = q.field(7).isNull() ? 0 : q.field(7).asInteger();
        r.planos.push_back(p);
    }
    return r;
}

std::optional<QString> TPlanosParcelamento::DescricaoPlano(int idParcela) const
{
    // The plan's status is not tested, so an order that refers to a plan no longer active still
    // gets its description.
    Query q(m_conexao, QStringLiteral("select DESCRICAO from TB_PARCELAMENTO where ID_PARCELA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idParcela);
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.field(0).asString();
}

int TPlanosParcelamento::DiaMelhorVencimento(int idCliente) const
{
    // No customer is answered without a query; 0 also stands for a customer with no day
    // registered.
    if (idCliente <= 0)
        return 0;
    Query q(m_conexao,
            QStringLiteral("select coalesce(DT_MELHOR_VENCTO, 0) from TB_CLIENTE where ID_CLIENTE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCliente);
    q.open();
    return q.eof() ? 0 : q.field(0).asInteger();
}

} // namespace tavil::pos::fechamento
