/*
 * Settled receivables and payables are read for a date range, matched to a chart account, kept
 * when that account is ticked, and laid out as tables of totals with a balance. The two settlement
 * loaders pass their own SQL through one helper that binds the dates and filters the rows; the
 * difference movements have their own query and ignore the ticks. MontaRelPlanoContasPagarReceber
 * builds the bands and declares the variables, and ConfiguraRelPlanoContasPagarReceber later fills
 * the datasets and variables under the same names. Grand totals are summed from the rows passed
 * in, independently of the per-account tables.
 */
#include "backoffice/reports/accounts/received_paid_by_chart.h"

#include <algorithm>
#include <set>

#include "backoffice/reports/accounts/accounts_layout.h"
#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::Currency;
using platform::db::Query;

namespace {

// These names tie the bands built for the layout to the tables set later, so both steps must use
// the same constants.
const char *const kDsRec = "frxDBDSContasRec";
const char *const kDsPag = "frxDBDSContasPag";
const char *const kDsDif = "frxDBDif";

// A null amount becomes a default Currency instead of being converted.
Currency moeda(const platform::db::Field &f)
{
    return f.isNull() ? Currency() : f.asCurrency();
}

// The settled rows of `sql` (id, amount) whose account is ticked.
std::vector<TBaixaPlano> baixasMarcadas(platform::db::Connection &c, const QString &sql, const QDate &inicial,
                                        const QDate &final, const std::vector<TContaPlano> &marcadas,
                                        bool pagar)
{
    // Only ids are compared, so an account ticked twice counts once, and an empty list of ticked
    // accounts yields no rows.
    std::set<int> ticadas;
    for (const TContaPlano &p : marcadas)
        ticadas.insert(p.id);
    // The SQL passed in must name its parameters DT_INI and DT_FIM and return the id first and the
    // amount second.
    Query q(c, sql);
    q.param(QStringLiteral("DT_INI")).setDate(inicial);
    q.param(QStringLiteral("DT_FIM")).setDate(final);
    // The flag must agree with the table behind the SQL, false for receivable ids and true for
    // payable ids, because the lookup is given just the bare id.
    const ContaDaLinha conta = ContaDasMovimentacoes(c, pagar);
    std::vector<TBaixaPlano> r;
    for (q.open(); !q.eof(); q.next()) {
        const int id = q.field(0).asInteger();
        const std::optional<TContaPlano> p = conta(id);
        // A settlement without an account, or with an account id of zero or less, is dropped here
        // and therefore is missing from the grand totals too.
        if (p && p->id > 0 && ticadas.count(p->id))
            r.push_back({id, moeda(q.field(1)), *p});
    }
    return r;
}

std::shared_ptr<rep::TableReportData> tabela(const std::vector<TBaixaPlano> &totais)
{
    // The bands print CONTA and VALOR by these names, and each row must list its values in this
    // column order.
    auto d = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("ID_CTAPLA"), QStringLiteral("CONTA"), QStringLiteral("VALOR")});
    for (const TBaixaPlano &t : totais)
        d->addRow({t.plano.id, TextoContaPlano(t.plano), QVariant::fromValue(t.valor)});
    return d;
}

Currency soma(const std::vector<TBaixaPlano> &b)
{
    Currency s;
    for (const TBaixaPlano &x : b)
        s = s + x.valor;
    return s;
}

} // namespace

// For example, movement 7 "Juros" 10.00, movement 7 again and movement 8 "Juros" 5.00 give one row
// of 15.00 that keeps the ids and account of the first.
std::vector<TMovimentoDiferenca> AgrupaDiferencas(const std::vector<TMovimentoDiferenca> &movimentos)
{
    std::set<int> tomados;
    std::vector<TMovimentoDiferenca> r;
    for (const TMovimentoDiferenca &m : movimentos) {
        // Repeats are discarded before the merge by description; otherwise a movement shared by
        // two settlements would add its amount twice.
        if (!tomados.insert(m.idMovto).second)
            continue;
        // The key is the exact description, not the account id, so two accounts with equal texts
        // share a row here, while TotaisPorConta would keep them apart.
        const auto igual = std::find_if(r.begin(), r.end(), [&m](const TMovimentoDiferenca &x) {
            return x.plano.descricao == m.plano.descricao;
        });
        if (igual != r.end())
            igual->valor = igual->valor + m.valor;
        else
            r.push_back(m);
    }
    return r;
}

std::vector<TBaixaPlano> CarregaRecebidasPorPlano(platform::db::Connection &c, const QDate &inicial,
                                                  const QDate &final,
                                                  const std::vector<TContaPlano> &marcadas)
{
    // In SQL a null TIP_RECBTO fails the <> tests, so such a row is left out as well. The order by
    // id decides which account appears first in the totals.
    return baixasMarcadas(
        c,
        QStringLiteral("select ID_CTAREC, VLR_RECEBIDO from V_CONTAS_RECEBER where DT_BAIXA >= "
                       ":DT_INI and DT_BAIXA <= :DT_FIM and TIP_RECBTO <> 'C' and TIP_RECBTO "
                       "<> 'B' order by ID_CTAREC"),
        inicial, final, marcadas, false);
}

std::vector<TBaixaPlano> CarregaPagasPorPlano(platform::db::Connection &c, const QDate &inicial,
                                              const QDate &final, const std::vector<TContaPlano> &marcadas)
{
    // "is distinct from" keeps payables whose TIP_CTAPAG is null, which a plain <> would drop; a
    // null TIP_PAGTO is still left out.
    return baixasMarcadas(c,
                          QStringLiteral("select ID_CTAPAG, VLR_PAGTO from V_CONTAS_PAGAR where DT_PAGTO >= "
                                         ":DT_INI and DT_PAGTO <= :DT_FIM and TIP_PAGTO <> 'C' and TIP_PAGTO "
                                         "<> 'B' and TIP_CTAPAG is distinct from 'F' order by ID_CTAPAG"),
                          inicial, final, marcadas, true);
}

std::vector<TMovimentoDiferenca> CarregaDiferencas(platform::db::Connection &c, const QDate &inicial,
                                                   const QDate &final)
{
    // The inner joins omit a receipt whose movement or account does not exist, and the > 0 test
    // also removes nulls. Ordering by ID_BAIXA makes the lowest receipt supply the ids of a merged
    // row.
    Query q(c, QStringLiteral("select BAIXA.ID_BAIXA, MOV.ID_MOVTO, MOV.ID_CTAPLA, PLANO.DESCRICAO, "
                              "PLANO.COD_CONTA, MOV.VLR_MOVTO as VLR_RECEB from TB_CTAREC_BAIXA BAIXA "
                              "join TB_MOVDIARIO MOV on MOV.ID_MOVTO = BAIXA.ID_MOVDIARIO_DIF "
                              "join TB_PLANO_CONTAS PLANO on PLANO.ID_CTAPLA = MOV.ID_CTAPLA "
                              "where BAIXA.DT_BAIXA between :prIni and :prFim and BAIXA.ID_MOVDIARIO_DIF > 0 "
                              "order by BAIXA.ID_BAIXA"));
    q.param(QStringLiteral("prIni")).setDate(inicial);
    q.param(QStringLiteral("prFim")).setDate(final);
    std::vector<TMovimentoDiferenca> m;
    // Fields are taken by their position in the select, which differs from the struct order: the
    // movement is 1, the receipt 0, and the account code (4) goes before its description (3).
    for (q.open(); !q.eof(); q.next())
        m.push_back({q.field(1).asInteger(),
                     q.field(0).asInteger(),
                     {q.field(2).asInteger(), q.field(4).asString(), q.field(3).asString()},
                     moeda(q.field(5))});
    return AgrupaDiferencas(m);
}

// Rows on accounts 5, 9 and 5 worth 10, 20 and 30 become account 5 with 40, then account 9 with
// 20.
std::vector<TBaixaPlano> TotaisPorConta(const std::vector<TBaixaPlano> &baixas)
{
    std::vector<TBaixaPlano> r;
    for (const TBaixaPlano &b : baixas) {
        const auto i =
            std::find_if(r.begin(), r.end(), [&b](const TBaixaPlano &x) { return x.plano.id == b.plano.id; });
        // The total gets id 0 because it may stand for several settlements.
        if (i == r.end())
            r.push_back({0, b.valor, b.plano});
        else
            i->valor = i->valor + b.valor;
    }
    return r;
}

void MontaRelPlanoContasPagarReceber(rep::Report &r)
{
    const QString m = MascaraValorContabil();
    struct Secao
    {
        // modelo is the bracketed form of variavel, so the two must be renamed together or the
        // total would refer to another variable.
        const char *ds, *nome, *titulo, *valor, *rodape, *variavel, *modelo;
    };
    for (const Secao &s :
         {Secao{kDsRec, "Recebidas", "Contas Recebidas - Totais por Plano de Conta", "Vlr Recebido",
                "Total Geral:", "cRecebidas", "[cRecebidas]"},
          Secao{kDsPag, "Pagas", "Contas Pagas - Totais por Plano de Conta", "Vlr Pago",
                "Total Geral:", "cPagas", "[cPagas]"},
          Secao{kDsDif, "Diferenca", "Contas Recebidas - Totais de diferença por Plano de Conta",
                "Vlr Recebido", "Total de recebimentos:", "cDiferenca", "[cDiferenca]"}}) {
        const QString nome = QLatin1String(s.nome);
        // The amount column follows one 598 wide, and the totals repeat 598 and 120 to line up
        // with it; change these numbers together.
        rep::Band &ft = TabelaContabil(r, QLatin1String(s.ds), nome,
                                       {{"Conta", "CONTA", 598}, {s.valor, "VALOR", 120, m}});
        // The difference title has accented letters, which would be garbled if its UTF-8 bytes
        // were read as Latin-1 like the other texts.
        TituloTabelaContabil(r, nome, QString::fromUtf8(s.titulo));
        LinhaTotaisContabil(ft, QStringLiteral("MMTot") + nome, QLatin1String(s.rodape), 0,
                            {{s.modelo, 598, 120}});
        // The zero gives the total's expression a defined variable before the real amounts are
        // set.
        r.setVariable(QLatin1String(s.variavel), 0.0);
        // The balance takes a second totals row, index 1, under the total of the paid section.
        // Both sides are wrapped so that the texts are compared, not the pointers.
        if (QLatin1String(s.nome) == QLatin1String("Pagas"))
            LinhaTotaisContabil(ft, QStringLiteral("MMSaldo"), QStringLiteral("Saldo:"), 1,
                                {{"[cSaldo]", 598, 120}});
        if (QLatin1String(s.nome) == QLatin1String("Diferenca"))
            LinhaTotaisContabil(ft, QStringLiteral("MMSaldoRecebido"), QStringLiteral("Saldo Recebido:"), 1,
                                {{"[cSaldoRecebido]", 598, 120}});
    }
    // The two balances belong to no entry of the section list, so they are declared after the
    // loop.
    r.setVariable(QStringLiteral("cSaldo"), 0.0);
    r.setVariable(QStringLiteral("cSaldoRecebido"), 0.0);
}

void ConfiguraRelPlanoContasPagarReceber(rep::Report &r, const std::vector<TBaixaPlano> &recebidas,
                                         const std::vector<TBaixaPlano> &pagas,
                                         const std::vector<TMovimentoDiferenca> &diferencas)
{
    DefineTituloContabil(r, QStringLiteral("Relatório de Contas Recebidas / Pagas por Plano de Contas"));
    r.setDataSet(QLatin1String(kDsRec), tabela(TotaisPorConta(recebidas)));
    r.setDataSet(QLatin1String(kDsPag), tabela(TotaisPorConta(pagas)));
    // Differences are expected already grouped and so skip TotaisPorConta; they are copied into
    // the settlement type just to reuse tabela and soma.
    std::vector<TBaixaPlano> dif;
    for (const TMovimentoDiferenca &d : diferencas)
        dif.push_back({d.idMovto, d.valor, d.plano});
    r.setDataSet(QLatin1String(kDsDif), tabela(dif));
    // Subtractions are done in Currency and converted to double at the end. With 100 received, 60
    // paid and 5 of differences, cSaldo is 40 and cSaldoRecebido is 35.
    const Currency rec = soma(recebidas), pag = soma(pagas), tdif = soma(dif);
    r.setVariable(QStringLiteral("cRecebidas"), rec.toDouble());
    r.setVariable(QStringLiteral("cPagas"), pag.toDouble());
    r.setVariable(QStringLiteral("cDiferenca"), tdif.toDouble());
    r.setVariable(QStringLiteral("cSaldo"), (rec - pag).toDouble());
    r.setVariable(QStringLiteral("cSaldoRecebido"), (rec - pag - tdif).toDouble());
}

} // namespace tavil::backoffice
