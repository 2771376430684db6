/*
 * Builds a trial balance from one query that sums debits and credits per active account over a
 * period. The rows are filtered and sorted in memory, then turned into a dataset that carries each
 * amount both signed and absolute. The report prints the absolute amounts with a D or C beside
 * them. Its totals are not report aggregates: the configuring step adds up the signed rows and
 * hands the results over as variables. That step must follow the layout, which sets the same
 * variables to starting values.
 */
#include "backoffice/reports/accounts/trial_balance.h"

#include <algorithm>

#include "backoffice/reports/accounts/accounts_layout.h"
#include "platform/db/query.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::Currency;
using platform::db::Query;

namespace {

const char *const kDsBalancete = "frxDBDSBalancete";

// Drops the sign for printing; a default Currency is zero.
Currency absoluto(Currency c)
{
    return c < Currency() ? Currency() - c : c;
}

} // namespace

// The test is strict, so a balance of exactly zero reads "C".
QString TLinhaBalancete::DC() const
{
    return Saldo() > Currency() ? QStringLiteral("D") : QStringLiteral("C");
}

// The sums are subqueries per account rather than joins, so an account without movement still
// gives a row and receipts cannot multiply payments. With `apenasPagosRecebidos` receipts form the
// debit and payments the credit, by the account and date of the receipt or payment itself, not of
// the booking it settles. Both variants must yield D and then C, because the columns are read by
// position.
std::vector<TLinhaBalancete> CarregaBalancete(platform::db::Connection &c, const TOpcoesBalancete &o)
{
    // one statement for every account: the sums of the period, each date a bound parameter
    const QString somas =
        o.apenasPagosRecebidos
            ? QStringLiteral(
                  "(select sum(recb.VLR_RECEB) from TB_CONTA_RECEBER r join TB_CTAREC_BAIXA recb on "
                  "recb.ID_CTAREC = r.ID_CTAREC where recb.ID_CTAPLA = P.ID_CTAPLA and recb.DT_BAIXA between "
                  ":dt_ini and :dt_fim) as D, "
                  "(select sum(pagb.VLR_PAGO) from TB_CONTA_PAGAR pg join TB_CTAPAG_BAIXA pagb on "
                  "pagb.ID_CTAPAG = pg.ID_CTAPAG where pagb.ID_CTAPLA = P.ID_CTAPLA and pagb.DT_BAIXA "
                  "between "
                  ":dt_ini and :dt_fim) as C ")
            : QStringLiteral("(select sum(case when M.TIP_MOVTO = 'D' then M.VLR_MOVTO else 0 end) from "
                             "TB_MOVDIARIO M where M.ID_CTAPLA = P.ID_CTAPLA and M.DT_MOVTO between :dt_ini "
                             "and :dt_fim) as D, "
                             "(select sum(case when M.TIP_MOVTO = 'C' then M.VLR_MOVTO else 0 end) from "
                             "TB_MOVDIARIO M where M.ID_CTAPLA = P.ID_CTAPLA and M.DT_MOVTO between :dt_ini "
                             "and :dt_fim) as C ");
    // Accounts whose code has kTamanhoCodigoSintetico characters or fewer are left out.
    Query q(c,
            QStringLiteral("select P.COD_CONTA, P.DESCRICAO, ") + somas +
                QStringLiteral("from TB_PLANO_CONTAS P where P.STATUS = 'A' and char_length(P.COD_CONTA) > "
                               ":tamanho order by P.ID_CTAPLA"));
    q.param(QStringLiteral("dt_ini")).setDate(o.inicial);
    q.param(QStringLiteral("dt_fim")).setDate(o.final);
    q.param(QStringLiteral("tamanho")).setInteger(kTamanhoCodigoSintetico);
    std::vector<TLinhaBalancete> linhas;
    for (q.open(); !q.eof(); q.next()) {
        TLinhaBalancete l;
        l.codigo = q.field(0).asString();
        l.conta = q.field(1).asString();
        // A sum over no rows is null in SQL and is read as zero.
        l.debito = q.field(2).isNull() ? Currency() : q.field(2).asCurrency();
        l.credito = q.field(3).isNull() ? Currency() : q.field(3).asCurrency();
        // The test looks at the two sums and not at the balance: an account with 50 on each side
        // nets to zero but stays in the list.
        if (o.ocultarSemMovimento && l.debito <= Currency() && l.credito <= Currency())
            continue;
        linhas.push_back(l);
    }
    // Codes are compared as text, so "1.10" comes before "1.2". The sort is stable, so accounts
    // with equal descriptions keep the query's ID_CTAPLA order.
    std::stable_sort(linhas.begin(), linhas.end(), [&](const TLinhaBalancete &a, const TLinhaBalancete &b) {
        return o.ordemDescricao ? a.conta < b.conta : a.codigo < b.codigo;
    });
    return linhas;
}

std::shared_ptr<rep::TableReportData> DadosBalancete(const std::vector<TLinhaBalancete> &linhas)
{
    auto d = std::make_shared<rep::TableReportData>(QStringList{
        QStringLiteral("CODIGO"), QStringLiteral("CONTA"), QStringLiteral("DEBITO"),
        QStringLiteral("CREDITO"), QStringLiteral("SALDO"), QStringLiteral("DC"),
        QStringLiteral("VLR_DEBITO"), QStringLiteral("VLR_CREDITO"), QStringLiteral("VLR_SALDO")});
    // The values must follow the order of the field names above. A balance of -50 gives SALDO -50,
    // VLR_SALDO 50 and DC "C", so the letter is what tells the side once the sign is gone.
    for (const TLinhaBalancete &l : linhas)
        d->addRow({l.codigo, l.conta, QVariant::fromValue(l.debito), QVariant::fromValue(l.credito),
                   QVariant::fromValue(l.Saldo()), l.DC(), QVariant::fromValue(absoluto(l.debito)),
                   QVariant::fromValue(absoluto(l.credito)), QVariant::fromValue(absoluto(l.Saldo()))});
    return d;
}

void MontaRelBalancete(rep::Report &r)
{
    // amounts in the program's price mask (the report base's variable)
    const QString m = QStringLiteral("MascaraPreco");
    rep::Band &rod = TabelaContabil(r, QLatin1String(kDsBalancete), QStringLiteral("Balancete"),
                                    {{"Código", "CODIGO", 110},
                                     {"Conta", "CONTA", 288},
                                     {"Débito", "VLR_DEBITO", 100, m},
                                     {"Crédito", "VLR_CREDITO", 100, m},
                                     {"Saldo(D-C)", "VLR_SALDO", 90, m},
                                     {"D/C", "DC", 30}});
    // Each total's left edge is the sum of the column widths before it: 110 + 288 = 398, then 498,
    // 598 and 688. A changed column width means moving these too.
    LinhaTotaisContabil(rod, QStringLiteral("MMTotBalancete"), QStringLiteral("Totais:"), 0,
                        {{"[TotalDebito]", 398, 100, true, m},
                         {"[TotalCredito]", 498, 100, true, m},
                         {"[TotalSaldo]", 598, 90, true, m},
                         {"[TotalDC]", 688, 30, false}});
    for (const char *v : {"TotalDebito", "TotalCredito", "TotalSaldo"})
        r.setVariable(QLatin1String(v), 0.0);
    r.setVariable(QStringLiteral("TotalDC"), QStringLiteral("D"));
}

void ConfiguraRelBalancete(rep::Report &r, const std::vector<TLinhaBalancete> &linhas)
{
    DefineTituloContabil(r, QStringLiteral("Balancete"));
    Currency debitos, creditos;
    // Only the rows passed in are added up, and with their signs, so a negative amount lowers its
    // total.
    for (const TLinhaBalancete &l : linhas) {
        debitos = debitos + l.debito;
        creditos = creditos + l.credito;
    }
    r.setDataSet(QLatin1String(kDsBalancete), DadosBalancete(linhas));
    r.setVariable(QStringLiteral("TotalDebito"), absoluto(debitos).toDouble());
    r.setVariable(QStringLiteral("TotalCredito"), absoluto(creditos).toDouble());
    // The difference is taken before the sign is dropped: debits of 300 and credits of 450 print
    // 150, and the letter below becomes "C".
    r.setVariable(QStringLiteral("TotalSaldo"), absoluto(debitos - creditos).toDouble());
    // The larger total decides the letter, and equal totals give "D".
    r.setVariable(QStringLiteral("TotalDC"),
                  absoluto(debitos) >= absoluto(creditos) ? QStringLiteral("D") : QStringLiteral("C"));
}

} // namespace tavil::backoffice
