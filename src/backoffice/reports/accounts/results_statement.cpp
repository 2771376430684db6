/*
 * Loads sales and chart-of-accounts amounts by month, arranges them into the printed lines of the
 * results report and binds those lines to the report layout. The loaders reduce query rows to key,
 * month and amount, and SaldoMeses pivots these into rows of twelve months plus a yearly sum.
 * LinhasResultados then works on loaded rows alone, adding headings, totals, percentages and the
 * operating result. MontaRelResultados builds the columns and ConfiguraRelResultados supplies the
 * data under the same field names, so the two must change together. A line's level drives both
 * bold type and empty cells.
 */
#include "backoffice/reports/accounts/results_statement.h"

#include <algorithm>
#include <functional>

#include "backoffice/reports/accounts/accounts_layout.h"
#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_data.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::Currency;
using platform::db::Query;

namespace {

// The columns, the bold test before printing and the data set all refer to the data by this name,
// so it has to be the same in all three.
const char *const kDs = "frxDBDResultados";

// Turns a null amount into zero, so the sums that follow never start from a null.
Currency moeda(const platform::db::Field &f)
{
    return f.isNull() ? Currency() : f.asCurrency();
}

// The ids as an integer list for "in (...)" (never text from outside).
QString listaIds(const QList<int> &ids)
{
    // {3, 7} becomes "3,7". An empty list gives an empty string, which would make "in ()" invalid
    // SQL, so the caller has to handle that case first.
    QStringList l;
    for (int id : ids)
        l << QString::number(id);
    return l.join(QLatin1Char(','));
}

// Adds rows month by month through pointers, which must not be null. An empty list gives a zero
// row with the description, and the kind and parent of the result stay unset.
TLinhaResultado somaLinhas(const QString &descricao, const std::vector<const TLinhaResultado *> &linhas)
{
    TLinhaResultado t;
    t.descricao = descricao;
    for (const TLinhaResultado *l : linhas) {
        for (int m = 0; m < 12; ++m)
            t.saldo[m] = t.saldo[m] + l->saldo[m];
        t.anual = t.anual + l->anual;
    }
    return t;
}

TLinhaImpressaResultado impressa(const TLinhaResultado &l, int nivel, const QString &percentual = {})
{
    // The values are matched to the members by position, so this line depends on the order in
    // which the struct declares them. Members not listed keep their defaults, and signs are kept
    // as they come.
    return {l.descricao, l.saldo, l.anual, percentual, nivel};
}

TLinhaImpressaResultado titulo(const QString &texto)
{
    TLinhaImpressaResultado t;
    t.descricao = texto;
    // Level 0 marks a heading: ConfiguraRelResultados leaves its month and total cells empty
    // instead of printing zeros.
    t.nivel = 0;
    return t;
}

} // namespace

QString MesAbreviado(int mes)
{
    static const char *const nomes[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun",
                                        "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
    // Months count from 1 and the array from 0, so 1 gives "Jan" and 12 gives "Dez". Anything
    // outside that range gives an empty string instead of reading past the array.
    return mes >= 1 && mes <= 12 ? QLatin1String(nomes[mes - 1]) : QString();
}

bool TLinhaResultado::vazia() const
{
    // Tests the months and not the yearly sum: 100 in March and -100 in April add up to zero, yet
    // the row is not empty.
    return std::all_of(saldo.begin(), saldo.end(), [](const Currency &c) { return c == Currency(); });
}

std::vector<TLinhaResultado> SaldoMeses(const std::vector<TValorMes> &valores)
{
    std::vector<TLinhaResultado> r;
    for (const TValorMes &v : valores) {
        // Rows come out in the order their keys first appear, so the sorting done by the query
        // decides the order of the report lines. Keys are compared exactly, including case.
        auto linha = std::find_if(r.begin(), r.end(),
                                  [&v](const TLinhaResultado &l) { return l.descricao == v.chave; });
        if (linha == r.end()) {
            r.push_back({});
            r.back().descricao = v.chave;
            // push_back may move the vector's storage and invalidate iterators, so the position is
            // taken again after it.
            linha = r.end() - 1;
        }
        // The row already exists at this point, so a key whose only month is out of range still
        // gives a row of zeros.
        if (v.mes < 1 || v.mes > 12)
            continue;
        // Repeated entries for one key and month add up: March 10 and March 5 give 15 in saldo[2]
        // and 15 in the yearly sum.
        linha->saldo[v.mes - 1] = linha->saldo[v.mes - 1] + v.valor;
        linha->anual = linha->anual + v.valor;
    }
    return r;
}

TVendasResultados CarregaVendasResultados(platform::db::Connection &c, const QDate &inicial,
                                          const QDate &final, const QList<int> &naturezas, bool porGrupo)
{
    // With no operation types chosen nothing may be counted, so the condition is one that is
    // always false. The spaces at both ends are needed because the text is joined directly between
    // the table name or alias and "group by".
    const QString filtro = naturezas.isEmpty()
                               ? QStringLiteral(" where 1 = 2 ")
                               : QStringLiteral(" where svp.ID_NATOPE in (%1) ").arg(listaIds(naturezas));
    TVendasResultados r;
    {
        // The first column becomes the key of SaldoMeses: one row per product group, or a single
        // "Total Vendas" row. The left joins keep sales of products without a group, which are
        // gathered under "Sem Grupo". Only the month number is selected, so the same month of two
        // different years would share a column.
        Query q(c, porGrupo ? QStringLiteral("select coalesce(esg.DESCRICAO, 'Sem Grupo') as DESCRICAO, "
                                             "extract(month from svp.DATA) as MES, "
                                             "coalesce(sum(svp.TOT_VENDA_LIQ), 0) as TOT_VENDA_LIQ "
                                             "from SP_VENDAS_REL_RESULTADOS(:DATAI, :DATAF) svp "
                                             "join TB_EST_IDENTIFICADOR esi on esi.ID_IDENTIFICADOR = "
                                             "svp.ID_IDENTIFICADOR "
                                             "left join TB_ESTOQUE est on est.ID_ESTOQUE = esi.ID_ESTOQUE "
                                             "left join TB_EST_GRUPO esg on esg.ID_GRUPO = est.ID_GRUPO") +
                                  filtro + QStringLiteral("group by 1, 2 order by 1, 2")
                            : QStringLiteral(
                                  "select 'Total Vendas' as DESCRICAO, extract(month from svp.DATA) as MES, "
                                  "coalesce(sum(svp.TOT_VENDA_LIQ), 0) as TOT_VENDA_LIQ "
                                  "from SP_VENDAS_REL_RESULTADOS(:DATAI, :DATAF) svp") +
                                  filtro + QStringLiteral("group by 1, 2 order by 2"));
        q.param(QStringLiteral("DATAI")).setDate(inicial);
        q.param(QStringLiteral("DATAF")).setDate(final);
        std::vector<TValorMes> v;
        for (q.open(); !q.eof(); q.next())
            v.push_back({q.field(0).asString().trimmed(), q.field(1).asInteger(), moeda(q.field(2))});
        r.vendas = SaldoMeses(v);
    }
    // One pass brings both profit and cost, which are then split into two lists with a fixed key
    // each, so each list pivots into one row at most.
    Query q(c, QStringLiteral(
                   "select extract(month from svp.DATA) as MES, coalesce(sum(svp.TOT_LUCRO), 0), "
                   "coalesce(sum(svp.TOT_CUSTO), 0) from SP_VENDAS_REL_RESULTADOS(:DATAI, :DATAF) svp") +
                   filtro + QStringLiteral("group by 1"));
    q.param(QStringLiteral("DATAI")).setDate(inicial);
    q.param(QStringLiteral("DATAF")).setDate(final);
    std::vector<TValorMes> lucro, custo;
    for (q.open(); !q.eof(); q.next()) {
        lucro.push_back(
            {QStringLiteral("LUCRO BRUTO MERCADORIAS"), q.field(0).asInteger(), moeda(q.field(1))});
        custo.push_back({QStringLiteral("CUSTO DAS MERCADORIAS"), q.field(0).asInteger(), moeda(q.field(2))});
    }
    // Without sales SaldoMeses returns nothing and front() would be invalid, so a named row of
    // zeros takes its place. The report then still prints both lines, and the result can subtract
    // the cost without a check.
    const auto uma = [](const std::vector<TValorMes> &v, const char *nome) {
        std::vector<TLinhaResultado> l = SaldoMeses(v);
        if (l.empty()) {
            TLinhaResultado vazia;
            vazia.descricao = QLatin1String(nome);
            return vazia;
        }
        return l.front();
    };
    r.lucro = uma(lucro, "LUCRO BRUTO MERCADORIAS");
    r.custo = uma(custo, "CUSTO DAS MERCADORIAS");
    return r;
}

namespace {

// The histories of the payables' own bookings that are no expense of the period.
const char *const kHistoricosFora =
    " and coalesce(tm.HISTORICO, '') not like 'Estorno de pgto parcial%' and coalesce(tm.HISTORICO, '') not "
    "like 'Estorno compra%' and coalesce(tm.HISTORICO, '') not like 'Pgto doc.%' and coalesce(tm.HISTORICO, "
    "'') not like 'Baixa de conta incobrável%' and not exists (select 1 from TB_CTAPAG_BAIXA_MOVTO bm where "
    "bm.ID_MOVTO = tm.ID_MOVTO)";

// Payment mode of an expense account: its debits that opened a payable count at each payment of the period
// (the paid amount on the payment's date; cancelled payments, bills and payables of type "E" left out);
// with the daily book, its debits tied to no payable count on their own date. Month, amount.
QString consultaDespesaPaga()
{
    // A debit whose payable was paid with 100 in March and 50 in April counts as 100 in March and
    // 50 in April, whatever the date of the debit itself. The second part of the union covers only
    // debits without a payable link, so no debit is counted in both parts. :K switches that part
    // on or off without changing the statement, and the cast gives the parameter a definite type.
    return QStringLiteral(
               "select extract(month from x.DATA), coalesce(sum(x.VALOR), 0) from ("
               "select tm.ID_MOVTO, tb.ID_BAIXA, tb.DT_BAIXA as DATA, coalesce(tb.VLR_PAGO, 0) as VALOR "
               "from TB_MOVDIARIO tm join TB_CTAPAG_MOVTO cm on cm.ID_MOVTO = tm.ID_MOVTO "
               "join TB_CONTA_PAGAR cp on cp.ID_CTAPAG = cm.ID_CTAPAG "
               "join TB_CTAPAG_BAIXA tb on tb.ID_CTAPAG = cp.ID_CTAPAG "
               "where tm.ID_CTAPLA = :ID and tm.TIP_MOVTO = 'D' and coalesce(cp.TIP_CTAPAG, '') <> 'E' "
               "and coalesce(tb.TIP_PAGTO, '') not in ('C', 'B') and tb.DT_BAIXA between :DATAI and :DATAF") +
           QLatin1String(kHistoricosFora) +
           QStringLiteral(
               " union all select tm.ID_MOVTO, 0, tm.DT_MOVTO, coalesce(tm.VLR_MOVTO, 0) from TB_MOVDIARIO tm "
               "where cast(:K as integer) = 1 and tm.ID_CTAPLA = :ID and tm.TIP_MOVTO = 'D' "
               "and tm.DT_MOVTO between :DATAI and :DATAF "
               "and not exists (select 1 from TB_CTAPAG_MOVTO cm where cm.ID_MOVTO = tm.ID_MOVTO)") +
           QLatin1String(kHistoricosFora) + QStringLiteral(") x group by 1");
}

// Payment mode of a revenue account: what the receipts of the period credit less what they debit.
const char *const kConsultaReceitaRecebida =
    "select MES, coalesce(sum(VLR_C - VLR_D), 0) from SP_REL_RES_CTA_RECEITA(:DATAI, :DATAF, :ID, :K) group by 1";

// The account's monthly query, open for the period.
void abreDoMes(Query &q, int id, const TOpcoesResultados &o)
{
    // The same query object serves one account after another, so the previous result is closed
    // before the new parameters are set. Other parameters, such as :K, are not touched here and
    // must already be bound.
    q.close();
    q.param(QStringLiteral("ID")).setInteger(id);
    q.param(QStringLiteral("DATAI")).setDate(o.inicial);
    q.param(QStringLiteral("DATAF")).setDate(o.final);
    q.open();
}

// One row per listed account whose months are not all zero (left out only then), from its month values.
std::vector<TLinhaResultado>
linhasDasContas(platform::db::Connection &c, const TOpcoesResultados &o,
                const std::function<std::vector<TValorMes>(const TContaResultado &)> &valores)
{
    std::vector<TLinhaResultado> r;
    for (const TContaResultado &conta : ContasResultados(c, o, false)) {
        // Every value of one call carries the account's own description, so the pivot yields at
        // most one row. Two accounts with the same description stay separate because each gets its
        // own call.
        std::vector<TLinhaResultado> l = SaldoMeses(valores(conta));
        if (l.empty() || l.front().vazia())
            continue;
        // SaldoMeses fills only the description and the amounts. The kind and parent are added
        // here because LinhasResultados groups and totals by them.
        l.front().tipo = conta.tipo;
        l.front().descPai = conta.descPai;
        r.push_back(l.front());
    }
    return r;
}

// "Considerar pagto/receb": expense and revenue accounts by what was paid and received in each month; the
// other groups have no amounts in this mode.
std::vector<TLinhaResultado> PlanoContasPorPagamento(platform::db::Connection &c, const TOpcoesResultados &o)
{
    Query despesa(c, consultaDespesaPaga());
    Query receita(c, QLatin1String(kConsultaReceitaRecebida));
    // :K stays the same for all accounts, so it is bound once, before the loop; abreDoMes sets
    // only the account and the dates.
    for (Query *q : {&despesa, &receita})
        q->param(QStringLiteral("K")).setInteger(o.movDiario ? 1 : 0);
    return linhasDasContas(c, o, [&](const TContaResultado &conta) {
        std::vector<TValorMes> v;
        Query *q = conta.tipo == QLatin1String("Despesa")   ? &despesa
                   : conta.tipo == QLatin1String("Receita") ? &receita
                                                            : nullptr;
        // A kind without a query returns no values, and linhasDasContas drops an account with
        // none, so it gets no line at all.
        if (!q)
            return v;
        for (abreDoMes(*q, conta.id, o); !q->eof(); q->next())
            v.push_back({conta.descricao, q->field(0).asInteger(), moeda(q->field(1))});
        return v;
    });
}

} // namespace

std::vector<TLinhaResultado> CarregaPlanoContasResultados(platform::db::Connection &c,
                                                          const TOpcoesResultados &o)
{
    if (o.pagamento)
        return PlanoContasPorPagamento(c, o);
    Query q(c,
            QStringLiteral("select extract(month from DT_MOVTO), "
                           "coalesce(sum(case when TIP_MOVTO = 'D' then VLR_MOVTO else 0 end), 0), "
                           "coalesce(sum(case when TIP_MOVTO = 'C' then VLR_MOVTO else 0 end), 0) "
                           "from TB_MOVDIARIO where ID_CTAPLA = :ID and DT_MOVTO between :DATAI and :DATAF "
                           "group by 1"));
    // The lambda shares the single query `q`, reopened for each account, so each account's rows
    // are read to the end before the next one starts.
    return linhasDasContas(c, o, [&](const TContaResultado &conta) {
        // Puts each kind on its natural side, so that its usual balance is positive. Debits of 300
        // and credits of 50 give 250 for an expense account and -250 for a revenue account.
        const bool devedora = conta.tipo == QLatin1String("Ativo") || conta.tipo == QLatin1String("Despesa");
        std::vector<TValorMes> v;
        for (abreDoMes(q, conta.id, o); !q.eof(); q.next()) {
            const Currency d = moeda(q.field(1)), cr = moeda(q.field(2));
            v.push_back({conta.descricao, q.field(0).asInteger(), devedora ? d - cr : cr - d});
        }
        return v;
    });
}

QString PercentualResultado(const Currency &parte, const Currency &total)
{
    // Avoids the division by zero when the kind's yearly total is zero, for instance when its
    // accounts cancel each other out.
    if (total == Currency())
        return QStringLiteral("0,00");
    // The arithmetic is in floating point, which is enough for a displayed text of two decimals:
    // 25 of 200 gives "12,50". The number is formatted with a point first, which is then replaced
    // by the decimal comma.
    return QString::number(parte.toDouble() / total.toDouble() * 100.0, 'f', 2)
        .replace(QLatin1Char('.'), QLatin1Char(','));
}

std::vector<TLinhaImpressaResultado> LinhasResultados(const TOpcoesResultados &o,
                                                      const TVendasResultados &vendas,
                                                      const std::vector<TLinhaResultado> &contasDoPlano)
{
    std::vector<TLinhaImpressaResultado> r;
    const bool plano = o.planoContas;
    std::vector<TLinhaResultado> contas;
    // Grouped sales are copied in as revenue accounts under the parent "VENDAS" and placed before
    // the chart's rows. In the detailed layout they therefore count in the revenue total, its
    // percentages and the operating result.
    if (o.vendas && o.agrupar)
        for (TLinhaResultado v : vendas.vendas) {
            v.tipo = QStringLiteral("Receita");
            v.descPai = QStringLiteral("VENDAS");
            contas.push_back(v);
        }
    if (plano)
        contas.insert(contas.end(), contasDoPlano.begin(), contasDoPlano.end());
    if (o.resumido && (plano || (o.vendas && o.agrupar))) {
        // the summarised layout: one line per ticked group of the chart's accounts, cost, profit and result
        r.push_back(titulo(QStringLiteral("PLANO DE CONTAS")));
        // Adds up the chart's accounts of one kind. When the chart is not ticked the list stays
        // empty and the group is a row of zeros, so the result below can be computed without a
        // special case.
        const auto grupo = [&contasDoPlano, plano](const char *tipo) {
            std::vector<const TLinhaResultado *> doTipo;
            if (plano)
                for (const TLinhaResultado &l : contasDoPlano)
                    if (l.tipo == QLatin1String(tipo))
                        doTipo.push_back(&l);
            TLinhaResultado t = somaLinhas(QLatin1String(tipo), doTipo);
            return t;
        };
        // These two keep their signs for the operating result; the loop below changes only the
        // copies it prints.
        const TLinhaResultado receita = grupo("Receita"), despesa = grupo("Despesa");
        const std::pair<bool, TLinhaResultado> grupos[] = {
            {o.ativo, grupo("Ativo")}, {o.passivo, grupo("Passivo")}, {o.receita, receita}, {o.despesa, despesa}};
        for (const auto &[marcado, l] : grupos)
            if (plano && marcado) {
                TLinhaImpressaResultado linha = impressa(l, 1);
                // The yearly amount is rebuilt from the absolute months. Months of -30 and 50
                // print as 30 and 50 with a total of 80, where the signed sum would be 20.
                linha.anual = Currency();
                for (Currency &v : linha.saldo) {
                    if (v < Currency())
                        v = -v;
                    linha.anual = linha.anual + v;
                }
                r.push_back(linha);
            }
        if (o.vendas) {
            r.push_back(impressa(vendas.custo, 2));
            r.push_back(impressa(vendas.lucro, 2));
        }
        TLinhaResultado resultado;
        resultado.descricao = QStringLiteral("RESULTADO OPERACIONAL");
        // Uses the signed group totals, whether or not the groups are ticked for printing. A month
        // with revenue 1000, expense 400 and cost 350 gives 250, and the yearly amount is the sum
        // of the months.
        for (int m = 0; m < 12; ++m) {
            resultado.saldo[m] = receita.saldo[m] - despesa.saldo[m] -
                                 (o.vendas ? vendas.custo.saldo[m] : Currency());
            resultado.anual = resultado.anual + resultado.saldo[m];
        }
        r.push_back(impressa(resultado, 1));
    } else if (plano || (o.vendas && o.agrupar)) {
        r.push_back(titulo(QStringLiteral("PLANO DE CONTAS")));
        // the kinds in the order the rows come (sales first when grouped), then each parent
        QStringList tipos;
        for (const TLinhaResultado &l : contas)
            if (!tipos.contains(l.tipo))
                tipos << l.tipo;
        // These lists and the ones below hold pointers into `contas`, so nothing may be added to
        // or removed from that vector from here on.
        std::vector<const TLinhaResultado *> despesas, receitas;
        for (const QString &tipo : tipos) {
            std::vector<const TLinhaResultado *> doTipo;
            QStringList pais;
            for (const TLinhaResultado &l : contas)
                if (l.tipo == tipo) {
                    doTipo.push_back(&l);
                    if (!pais.contains(l.descPai))
                        pais << l.descPai;
                }
            // This total is also the base of the percentages: the parents and their accounts are
            // all measured against the yearly amount of the kind, not the accounts against their
            // parent.
            const TLinhaResultado totTipo = somaLinhas(tipo, doTipo);
            r.push_back(impressa(totTipo, 1));
            // Parents appear in the order of their first account, even if their accounts are not
            // adjacent. With a kind total of 800, a parent of 200 shows "25,00" and an account of
            // 50 inside it shows "6,25".
            for (const QString &pai : pais) {
                std::vector<const TLinhaResultado *> doPai;
                for (const TLinhaResultado *l : doTipo)
                    if (l->descPai == pai)
                        doPai.push_back(l);
                const TLinhaResultado totPai = somaLinhas(pai, doPai);
                r.push_back(impressa(totPai, 1, PercentualResultado(totPai.anual, totTipo.anual)));
                for (const TLinhaResultado *l : doPai)
                    r.push_back(impressa(*l, 2, PercentualResultado(l->anual, totTipo.anual)));
            }
            // Kept for the operating result after the loop. If a kind has no rows its list stays
            // empty and counts as zero.
            if (tipo == QLatin1String("Despesa"))
                despesas = doTipo;
            if (tipo == QLatin1String("Receita"))
                receitas = doTipo;
        }
        // Both lines are printed for information with sales ticked. Only the cost enters the
        // result below; subtracting it and adding the profit as well would count the margin twice.
        if (o.vendas) {
            r.push_back(impressa(vendas.custo, 2));
            r.push_back(impressa(vendas.lucro, 2));
        }
        // revenues − expenses − cost of the goods sold
        TLinhaResultado resultado = somaLinhas(QStringLiteral("RESULTADO OPERACIONAL"), receitas);
        const TLinhaResultado desp = somaLinhas({}, despesas);
        for (int m = 0; m < 12; ++m)
            resultado.saldo[m] =
                resultado.saldo[m] - desp.saldo[m] - (o.vendas ? vendas.custo.saldo[m] : Currency());
        // somaLinhas left the yearly sum of the revenues alone here, so it is reset and rebuilt
        // from the months after expenses and cost are taken off.
        resultado.anual = Currency();
        for (const Currency &v : resultado.saldo)
            resultado.anual = resultado.anual + v;
        r.push_back(impressa(resultado, 1));
    }
    // This section doesn't depend on the chart or the layout chosen above. The heading line is the
    // sum of all loaded sales rows, and with group totals ticked each row follows as a detail line
    // at level 2.
    if (o.vendas) {
        r.push_back(titulo(QStringLiteral("VENDAS")));
        std::vector<const TLinhaResultado *> todas;
        for (const TLinhaResultado &v : vendas.vendas)
            todas.push_back(&v);
        r.push_back(impressa(
            somaLinhas(o.totGrupo ? QStringLiteral("Grupo de Produtos") : QStringLiteral("Total Vendas"),
                       todas),
            1));
        if (o.totGrupo)
            for (const TLinhaResultado *v : todas)
                r.push_back(impressa(*v, 2));
    }
    return r;
}

void MontaRelResultados(rep::Report &r)
{
    // The report must already have a page, since front() on an empty list is undefined.
    rep::ReportPage &pagina = *r.pages.front();
    pagina.paperWidth = 440;
    pagina.paperHeight = 590;
    const QString m = MascaraValorContabil();
    std::vector<TColunaContabil> cols{{"Descrição", "DESCRICAO", 295}};
    // These names must match the fields that ConfiguraRelResultados declares for the data set,
    // SALDO1 for January up to SALDO12 for December.
    static const char *const campos[] = {"SALDO1", "SALDO2", "SALDO3", "SALDO4",  "SALDO5",  "SALDO6",
                                         "SALDO7", "SALDO8", "SALDO9", "SALDO10", "SALDO11", "SALDO12"};
    static const char *const meses[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun",
                                        "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
    // The headings hold only the month here; ConfiguraRelResultados adds the year later, once the
    // period is known.
    for (int i = 0; i < 12; ++i)
        cols.push_back({meses[i], campos[i], 94, m});
    cols.push_back({"Total", "SALDO_ANUAL", 102, m});
    cols.push_back({"%", "PERC", 38, QStringLiteral("#")});
    TabelaContabil(r, QLatin1String(kDs), QStringLiteral("Resultados"), cols);
    // section titles and totals in bold
    if (rep::Band *md = r.findBand(QStringLiteral("MDResultados")))
        md->beforePrint = [&r](rep::Band &b) {
            // Runs before each row is printed and reads the level of the current one: headings (0)
            // and totals (1) are bold, detail lines (2) are not. The flag is set in both
            // directions because the same text objects are used for every row. The report is
            // captured by reference, so the callback must not outlive it.
            const bool negrito = r.value(QStringLiteral("%1.NIVEL").arg(QLatin1String(kDs))).toInt() < 2;
            for (auto &o : b.objects)
                if (auto *t = dynamic_cast<rep::TextObject *>(o.get()))
                    t->style.bold = negrito;
        };
}

void ConfiguraRelResultados(rep::Report &r, const TOpcoesResultados &o,
                            const std::vector<TLinhaImpressaResultado> &linhas)
{
    DefineTituloContabil(r, QStringLiteral("Relatório de Resultados"));
    // Fixes the column order of the data set: description, twelve months, yearly amount,
    // percentage and level, 16 fields in all. The values of each row below are added by position
    // and must follow the same order.
    QStringList campos{QStringLiteral("DESCRICAO")};
    for (int i = 1; i <= 12; ++i)
        campos << QStringLiteral("SALDO%1").arg(i);
    campos << QStringLiteral("SALDO_ANUAL") << QStringLiteral("PERC") << QStringLiteral("NIVEL");
    auto d = std::make_shared<rep::TableReportData>(campos);
    for (const TLinhaImpressaResultado &l : linhas) {
        QVariantList v{l.descricao};
        // Three cases per month: a heading gets an empty cell, a month marked in `tracos` gets a
        // dash and any other gets its amount. The heading test comes first, so a heading never
        // shows a dash.
        for (int m = 0; m < 12; ++m)
            v << (l.nivel == 0 ? QVariant()
                  : l.tracos[m] ? QVariant(QStringLiteral("-"))
                                : QVariant::fromValue(l.saldo[m]));
        // A row marked `semTotal` shows a dash, because its yearly sum is either not computed or
        // not meaningful. The level goes last, for the bold test before printing.
        v << (l.nivel == 0 ? QVariant() : l.semTotal ? QVariant(QStringLiteral("-")) : QVariant::fromValue(l.anual))
          << l.percentual << l.nivel;
        d->addRow(v);
    }
    r.setDataSet(QLatin1String(kDs), d);
    const QString ano = QString::number(o.inicial.year());
    // Writes month and year into the column headings, such as "Mar-2024". All twelve take the
    // initial date's year, and a heading the layout doesn't contain is skipped.
    for (int i = 1; i <= 12; ++i)
        if (rep::TextObject *t = r.findText(QStringLiteral("MMColResultados%1").arg(i)))
            t->text = MesAbreviado(i) + QLatin1Char('-') + ano;
    // Passes the ticked options to the report as variables under fixed names; a layout that uses
    // one of them depends on its exact spelling.
    for (const auto &[nome, valor] :
         std::vector<std::pair<const char *, bool>>{{"bPlanoC", o.planoContas},
                                                    {"bAtivo", o.ativo},
                                                    {"bPassivo", o.passivo},
                                                    {"bDespesa", o.despesa},
                                                    {"bReceita", o.receita},
                                                    {"bVendas", o.vendas},
                                                    {"bGrupos", o.totGrupo},
                                                    {"bCtaReceber", o.receber},
                                                    {"bEstoque", o.estoques},
                                                    {"bSaldoContas", o.saldoContas},
                                                    {"bResumido", o.resumido},
                                                    {"bSemCabecalho", o.semCabecalho}})
        r.setVariable(QLatin1String(nome), valor);
    // without the heading: the page header's company and title lines hidden (for spreadsheets)
    if (rep::Band *ph = r.findBand(QStringLiteral("PHCabecalho")))
        ph->visible = !o.semCabecalho;
}

} // namespace tavil::backoffice
