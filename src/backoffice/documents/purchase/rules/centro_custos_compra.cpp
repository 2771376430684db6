/*
 * Works out how an amount is split over cost centres, and reads stored splits and the centres
 * linked to a chart account. CentrosCustoDoPlano gives rows with zero shares, CalcularValores
 * turns the shares filled in afterwards into amounts, and ValoresOk compares their sum with the
 * total. Valida_PlanoContas shows the user what CentrosForaDoPlano finds. The split itself is a
 * vector owned by the caller, and nothing here writes to the database.
 */
#include "backoffice/documents/purchase/rules/centro_custos_compra.h"

#include <algorithm>

#include "platform/db/query.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::purchase {

using platform::Currency;
using platform::db::Query;

void CalcularValores(TRateioCentroCustos &rateio, Currency total, TCalculoValores)
{
    // This return also guarantees that max_element and min_element below have a row to point at.
    if (rateio.empty())
        return;
    Currency percentuais;
    for (TCentroCustoRateio &r : rateio) {
        r.valor = (total * r.percentual / Currency(100)).rounded(2);
        percentuais += r.percentual;
    }
    // An incomplete split keeps its plain rounded amounts. With shares of 30 and 30, correcting
    // the difference would put the missing 40% on a single row.
    if (percentuais != Currency(100))
        return;
    const Currency soma = SomarValores(rateio);
    if (soma < total) {
        // Total 10.00 with shares 33.33, 33.33 and 33.34 gives 3.33 three times, 9.99 in all, so
        // the last row becomes 3.34. When shares tie, the first such row takes the difference.
        auto maior = std::max_element(rateio.begin(), rateio.end(), [](const auto &a, const auto &b) {
            return a.percentual < b.percentual;
        });
        maior->valor += total - soma;
    } else if (soma > total) {
        // Total 10.00 with shares 66.67, 16.67 and 16.66 gives 6.67, 1.67 and 1.67, 10.01 in all,
        // so the last row drops to 1.66.
        auto menor = std::min_element(rateio.begin(), rateio.end(), [](const auto &a, const auto &b) {
            return a.percentual < b.percentual;
        });
        menor->valor -= soma - total;
    }
}

Currency SomarValores(const TRateioCentroCustos &rateio)
{
    Currency soma;
    for (const TCentroCustoRateio &r : rateio)
        soma += r.valor;
    return soma;
}

bool ValoresOk(const TRateioCentroCustos &rateio, Currency total)
{
    // The comparison is exact: one cent of difference fails. An empty split passes only for a
    // total of zero.
    return SomarValores(rateio) == total;
}

TRateioCentroCustos CentrosCustoDoPlano(platform::db::Connection &conexao, int idContaPlano)
{
    // A null STATUS counts as active.
    Query q(conexao,
            QStringLiteral("select C.ID_CC, C.DESCRICAO from TB_PLANO_CONTAS_CC L join TB_CENTRO_CUSTOS C "
                           "on C.ID_CC = L.ID_CC where L.ID_CTAPLA = :ID and coalesce(C.STATUS, 'A') = 'A' "
                           "order by C.DESCRICAO"));
    q.param(QStringLiteral("ID")).setInteger(idContaPlano);
    TRateioCentroCustos r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asInteger(), q.field(1).asString().trimmed(), Currency(), Currency()});
    return r;
}

QStringList CentrosForaDoPlano(platform::db::Connection &conexao, int idContaPlano,
                               const TRateioCentroCustos &rateio)
{
    QStringList fora;
    Query q(conexao,
            QStringLiteral("select count(*) from TB_PLANO_CONTAS_CC where ID_CTAPLA = :P and ID_CC = :C"));
    for (const TCentroCustoRateio &r : rateio) {
        // One query serves all the rows, so it is closed before the next pair of ids is bound and
        // run. count(*) returns a row even when nothing matches, which is why eof is not tested.
        q.close();
        q.param(QStringLiteral("P")).setInteger(idContaPlano);
        q.param(QStringLiteral("C")).setInteger(r.idCC);
        q.open();
        if (q.field(0).asInteger() == 0)
            fora << r.descricao;
    }
    return fora;
}

bool Valida_PlanoContas(platform::db::Connection &conexao, int idContaPlano,
                        const TRateioCentroCustos &rateio)
{
    const QStringList fora = CentrosForaDoPlano(conexao, idContaPlano, rateio);
    // An empty split also ends here and is accepted.
    if (fora.isEmpty())
        return true;
    shared::MostraMensagem(
        QStringLiteral("Os centros de custos abaixo não estão vinculados ao plano de contas "
                       "selecionado:\r") +
            fora.join(QStringLiteral("\r")),
        platform::MessageKind::Information);
    return false;
}

TRateioCentroCustos CentrosCustoContaPagar(platform::db::Connection &conexao, int idContaPagar)
{
    // The left join keeps a stored row whose cost centre no longer exists, and there is no status
    // filter, so a centre made inactive since then still shows in the payable's split.
    Query q(conexao,
            QStringLiteral("select L.ID_CC, C.DESCRICAO, L.PERCENTUAL, L.VALOR from TB_CTAPAG_CENTROCUSTOS L "
                           "left join TB_CENTRO_CUSTOS C on C.ID_CC = L.ID_CC where L.ID_CTAPAG = :ID order "
                           "by L.ID_CC"));
    q.param(QStringLiteral("ID")).setInteger(idContaPagar);
    TRateioCentroCustos r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asInteger(), q.field(1).asString().trimmed(), q.field(2).asCurrency(),
                     q.field(3).asCurrency()});
    return r;
}

} // namespace tavil::backoffice::purchase
