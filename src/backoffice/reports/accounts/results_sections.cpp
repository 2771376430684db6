/*
 * Queries receivables, payables, cash and bank balances and stock month by month, then turns the
 * results into printed lines. CarregaSecoesMensaisResultados fills the section rows through
 * PercorreMeses, which hands each month's first and last day to a query callback and stores the
 * amount it returns. AcrescentaSecoesMensaisResultados works without the database: it formats
 * those rows and builds the subtotals from the printed values, so a sign changed while formatting
 * also reaches the totals. Both steps test the same options, so they must get the same ones; a
 * section ticked only for the second step would print zeros.
 */
#include "backoffice/reports/accounts/results_sections.h"

#include <functional>

#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/bank_account_list.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::db::Query;

namespace {

// Runs `valor` for each month of the walk with its first and last day.
void PercorreMeses(const TOpcoesResultados &o, TLinhaResultado &linha,
                   const std::function<Currency(const QDate &, const QDate &)> &valor)
{
    // Whole months are covered even when the period starts or ends mid-month: 2024-02-10 to
    // 2024-03-05 calls `valor` with 1 to 29 February and then with 1 to 31 March.
    const int ano = o.inicial.year();
    for (int m = o.inicial.month(); m <= o.final.month(); ++m) {
        const QDate primeiro(ano, m, 1);
        const Currency v = valor(primeiro, QDate(ano, m, primeiro.daysInMonth()));
        linha.saldo[m - 1] = v;
        // Adds to what the row already holds, so the row has to come in zeroed. For cumulative
        // balances this sum is no meaningful yearly amount, and the printed rows carry a dash in
        // its place.
        linha.anual += v;
    }
}

Currency soma(platform::db::Connection &c, const QString &sql, const std::vector<std::pair<QString, QDate>> &datas,
              int id = 0)
{
    Query q(c, sql);
    for (const auto &[nome, data] : datas)
        q.param(nome).setDate(data);
    // Zero stands for "no :ID in the statement"; a statement that has that parameter needs a
    // nonzero id here for it to be bound.
    if (id)
        q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    return q.eof() ? Currency() : q.field(0).asCurrency();
}

TLinhaResultado linha(const QString &descricao)
{
    TLinhaResultado l;
    l.descricao = descricao;
    return l;
}

TLinhaResultado vencidas(platform::db::Connection &c, const TOpcoesResultados &o, const QString &sql,
                         const QDate &de, const QDate &ate)
{
    TLinhaResultado l = linha(QStringLiteral("Contas Vencidas"));
    PercorreMeses(o, l, [&](const QDate &, const QDate &ultimo) {
        // An unset QDate sorts before every valid one, so the comparison alone would pick it;
        // isValid() prevents that. With a period ending 31 December and `ate` on 15 June every
        // month is cut at 15 June; with a period ending 31 May each month is cut at its own last
        // day. The start stays at `de`, so the months are cumulative.
        const QDate limite = o.final > ate && ate.isValid() ? ate : ultimo;
        return soma(c, sql, {{QStringLiteral("DE"), de}, {QStringLiteral("ATE"), limite}});
    });
    return l;
}

TLinhaImpressaResultado impressa(const TLinhaResultado &l, int nivel, bool absoluto, bool semTotal = true)
{
    TLinhaImpressaResultado r;
    r.descricao = l.descricao;
    // With `absoluto` a month of -30 is printed as 30, and subTotal then adds 30. Account balances
    // pass false, so that an overdrawn account still lowers the totals.
    for (int m = 0; m < 12; ++m)
        r.saldo[m] = absoluto && l.saldo[m] < Currency() ? -l.saldo[m] : l.saldo[m];
    r.anual = l.anual;
    r.nivel = nivel;
    r.semTotal = semTotal;
    return r;
}

TLinhaImpressaResultado titulo(const QString &texto)
{
    TLinhaImpressaResultado t;
    t.descricao = texto;
    t.nivel = 0;
    return t;
}

TLinhaImpressaResultado subTotal(const QString &descricao, const std::vector<TLinhaImpressaResultado> &partes)
{
    TLinhaImpressaResultado t;
    t.descricao = descricao;
    t.nivel = 1;
    // The yearly amount is left at zero and a dash is printed for it. An empty `partes` gives a
    // named row of zeros, which the variation line starts from.
    t.semTotal = true;
    for (const TLinhaImpressaResultado &p : partes)
        for (int m = 0; m < 12; ++m)
            t.saldo[m] += p.saldo[m];
    return t;
}

} // namespace

TSecoesMensaisResultados CarregaSecoesMensaisResultados(platform::db::Connection &c, const TOpcoesResultados &o)
{
    TSecoesMensaisResultados s;
    if (o.receber) {
        s.receber = linha(QStringLiteral("Total a receber"));
        PercorreMeses(o, s.receber, [&](const QDate &primeiro, const QDate &ultimo) {
            // A partly received account is left out here, since its received amount is neither
            // zero nor null. The overdue query below tests the settlement date instead.
            return soma(c,
                        QStringLiteral("select sum(VLR_CTAREC) from V_CONTAS_RECEBER where (VLR_RECEBIDO = 0 or "
                                       "VLR_RECEBIDO is null) and DT_VENCTO between :P and :U"),
                        {{QStringLiteral("P"), primeiro}, {QStringLiteral("U"), ultimo}});
        });
        s.vencidasReceber = vencidas(c, o,
                                     QStringLiteral("select sum(VLR_CTAREC) from V_CONTAS_RECEBER where DT_BAIXA is "
                                                    "null and DT_VENCTO >= :DE and DT_VENCTO <= :ATE and DT_VENCTO "
                                                    "<= current_date"),
                                     o.vencRecIni, o.vencRecFim);
    }
    if (o.pagar) {
        s.pagar = linha(QStringLiteral("Total a pagar"));
        PercorreMeses(o, s.pagar, [&](const QDate &primeiro, const QDate &ultimo) {
            // The state is taken as of the month's end: a bill due on 10 March and paid on 5 April
            // still counts in March. The null test on TIP_PAGTO is needed because "null not in
            // (...)" is not true in SQL and would drop unpaid bills.
            return soma(c,
                        QStringLiteral("select sum(VLR_CTAPAG) from V_CONTAS_PAGAR where (DT_PAGTO is null or "
                                       "DT_PAGTO > :U) and DT_EMISSAO <= :U and DT_VENCTO between :P and :U and "
                                       "(TIP_PAGTO is null or TIP_PAGTO not in ('E', 'C', 'B'))"),
                        {{QStringLiteral("P"), primeiro}, {QStringLiteral("U"), ultimo}});
        });
        s.vencidasPagar = vencidas(c, o,
                                   QStringLiteral("select sum(VLR_CTAPAG) from V_CONTAS_PAGAR where DT_PAGTO is null "
                                                  "and DT_VENCTO >= :DE and DT_VENCTO <= :ATE and DT_VENCTO <= "
                                                  "current_date"),
                                   o.vencPagIni, o.vencPagFim);
    }
    if (o.saldoContas) {
        TLinhaResultado caixa = linha(QStringLiteral("Caixa"));
        // A parameter that is empty or not a number becomes 0, and the balance is then asked for
        // account 0.
        const int conta = shared::LeParametro(c, QStringLiteral("CTA_CAIXA")).trimmed().toInt();
        PercorreMeses(o, caixa, [&](const QDate &, const QDate &ultimo) {
            Query q(c, QStringLiteral("select SALDO, TIPOSD from SP_MOVDIARIO_SALDO(:ID) where DT_MOVTO <= :U"));
            q.param(QStringLiteral("ID")).setInteger(conta);
            q.param(QStringLiteral("U")).setDate(ultimo);
            q.open();
            Currency v;
            // Each row overwrites the previous one, so the last row read gives the balance and the
            // result depends on the order in which the procedure returns its rows. No rows leave
            // zero.
            for (; !q.eof(); q.next())
                v = q.field(1).asString().trimmed() == QLatin1String("C") ? -q.field(0).asCurrency()
                                                                         : q.field(0).asCurrency();
            return v;
        });
        s.saldoContas.push_back(caixa);
        std::vector<std::pair<int, QString>> contas;
        for (const shared::TContaBancariaLida &b :
             shared::LeContasBancarias(c, {.situacao = shared::TFiltroContasBancarias::Situacao::Ativas,
                                          .ordem = shared::TFiltroContasBancarias::Ordem::Conta}))
            contas.emplace_back(b.id, b.descricao);
        // The init-capture copies the id because a structured binding can't portably be captured
        // by reference in a lambda. Each account runs one query per month, summing its movements
        // from the beginning rather than from the period's start.
        for (const auto &[id, descricao] : contas) {
            TLinhaResultado b = linha(descricao);
            PercorreMeses(o, b, [&, id = id](const QDate &, const QDate &ultimo) {
                return soma(c,
                            QStringLiteral("select sum(VALOR) from TB_BANCO_CTA_MOVTO where ID_CONTA = :ID and "
                                           "DT_MOVTO <= :U"),
                            {{QStringLiteral("U"), ultimo}}, id);
            });
            s.saldoContas.push_back(b);
        }
    }
    if (o.estoques) {
        s.estoques = linha(QStringLiteral("Total estoques"));
        PercorreMeses(o, s.estoques, [&](const QDate &, const QDate &ultimo) {
            // Items with a zero or negative quantity are skipped, so negative stock doesn't reduce
            // the total.
            return soma(c,
                        QStringLiteral("select sum(VPRC_CUSTO * VQTD_ATUAL) from SP_SINTEGRA_74(:U) where "
                                       "VQTD_ATUAL > 0 and VDESCRICAO <> 'PRESTAÇÃO DE SERVIÇO MUNICIPAL'"),
                        {{QStringLiteral("U"), ultimo}});
        });
    }
    return s;
}

void AcrescentaSecoesMensaisResultados(std::vector<TLinhaImpressaResultado> &r, const TOpcoesResultados &o,
                                       const TSecoesMensaisResultados &s)
{
    // Declared outside the blocks because the general total at the end needs them after their
    // sections are printed.
    TLinhaImpressaResultado saldos, receber;
    if (o.saldoContas) {
        r.push_back(titulo(QStringLiteral("SALDO DAS CONTAS")));
        std::vector<TLinhaImpressaResultado> contas;
        for (const TLinhaResultado &l : s.saldoContas)
            contas.push_back(impressa(l, 2, false));
        saldos = subTotal(QStringLiteral("Sub Total"), contas);
        if (o.resumido) {
            // the summarised layout: one line with the accounts' month balances
            TLinhaImpressaResultado total = saldos;
            // Only the copy is renamed; `saldos` stays as it is for the general total.
            total.descricao = QStringLiteral("Total contas");
            r.push_back(total);
        } else {
            r.insert(r.end(), contas.begin(), contas.end());
            r.push_back(saldos);
            TLinhaImpressaResultado variacao = subTotal(QString::fromUtf8("Variação acumulada"), {});
            // January is the base of the comparison, so it shows a dash. With 1000 in January and
            // 1300 in March, the March column shows 300.
            variacao.tracos[0] = true;
            for (int m = 1; m < 12; ++m)
                variacao.saldo[m] = saldos.saldo[m] - saldos.saldo[0];
            r.push_back(variacao);
        }
    }
    if (o.receber) {
        r.push_back(titulo(QStringLiteral("CLIENTES A RECEBER")));
        const std::vector<TLinhaImpressaResultado> partes{impressa(s.receber, 2, true),
                                                          impressa(s.vencidasReceber, 2, true)};
        r.insert(r.end(), partes.begin(), partes.end());
        receber = subTotal(QStringLiteral("Sub Total"), partes);
        r.push_back(receber);
    }
    if (o.pagar) {
        r.push_back(titulo(QStringLiteral("CONTAS A PAGAR")));
        const std::vector<TLinhaImpressaResultado> partes{impressa(s.pagar, 2, true),
                                                          impressa(s.vencidasPagar, 2, true)};
        r.insert(r.end(), partes.begin(), partes.end());
        r.push_back(subTotal(QStringLiteral("Sub Total"), partes));
    }
    TLinhaImpressaResultado estoques;
    if (o.estoques) {
        r.push_back(titulo(QStringLiteral("ESTOQUES")));
        estoques = impressa(s.estoques, 2, true);
        r.push_back(estoques);
    }
    // All three sections must be ticked, otherwise the total would mix real amounts with zero
    // rows. Payables are not subtracted from it.
    if (o.saldoContas && o.estoques && o.receber)
        r.push_back(subTotal(QStringLiteral("TOTAL GERAL DISPONIBILIDADES"), {saldos, receber, estoques}));
}

} // namespace tavil::backoffice
