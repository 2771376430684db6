/*
 * Computes delinquency rates, the share of the value due that was not received, and lays them out
 * as a report in four sections. The Carrega functions sum due and received amounts over one shared
 * SQL derived table, turn them into rates through TaxaInadimplencia and return in-memory tables.
 * MontaRelInadimplencia builds the bands; ConfiguraRelInadimplencia has to run after it on the
 * same report, because it looks those bands up by name. That second step fills the variables,
 * pivots the yearly rates into a month-by-year grid, rebuilds the grid's columns, sets up the
 * chart and binds the datasets.
 */
#include "backoffice/reports/finance/delinquency.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <QPainter>

#include "backoffice/reports/finance/finance_layout.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::Currency;

namespace {

// The layout expressions and the setDataSet calls both take these names, as in
// "[frxDBDSInadimplenciaGrade.MES]", so a name has to stay the same on both sides.
const char *const kDsAnual = "frxDBDSInadimplencia";
const char *const kDsGrade = "frxDBDSInadimplenciaGrade";
const char *const kDsDias = "frxDBDSInadimplenciaDias";
const char *const kDsFaixa = "frxDBDSInadimplenciaFaixa";
const char *const kDsDataBase = "frxDBDSDataBase";

// Indexed by month minus one; the literals are UTF-8 and go through QString::fromUtf8 because of
// the "ç".
const char *const kMeses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                              "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
// Printed labels, keys of the sums per band and row order at once. The first seven run parallel to
// the limits in FaixaEtaria; the last takes whatever fits none of them.
const char *const kFaixas[] = {"18 a 24 anos", "25 a 29 anos", "30 a 39 anos", "40 a 49 anos",
                               "50 a 64 anos", "65 a 84 anos", "85 a 99 anos", "Sem Faixa"};

// The receivables counted, as the derived table "tcr" (ID_CTAREC, DT_VENCTO, ID_CLIENTE, VLR, RECEBIDO,
// CARTAO); with `limite` only the write-offs up to :DataLimite count as received. An uncollectable write-off
// ("B") is no receipt.
QString recebiveis(bool limite)
{
    // Discounts and renegotiated amounts count as received, while surcharges and interest are
    // taken off: 105 received with 5 of interest counts as 100 against the receivable's value. One
    // write-off of type "C" drops the whole receivable, from the due side too. The text ends in a
    // space because callers append their "where" or "left join" straight to it, and a caller that
    // passes `limite` has to bind :DataLimite.
    return QStringLiteral(
               "(select r.ID_CTAREC, r.DT_VENCTO, r.ID_CLIENTE, coalesce(r.VLR_CTAREC, 0) as VLR, "
               "coalesce((select sum(coalesce(b.VLR_RECEB, 0) + coalesce(b.VLR_DESC, 0) + "
               "coalesce(b.VLR_RENEG, 0) - "
               "coalesce(b.VLR_ACRESC, 0) - coalesce(b.VLR_JURO, 0)) from TB_CTAREC_BAIXA b "
               "where b.ID_CTAREC = r.ID_CTAREC and coalesce(b.TIP_RECBTO, '') not in ('C', 'B')") +
           (limite ? QStringLiteral(" and b.DT_BAIXA <= :DataLimite") : QString()) +
           QStringLiteral("), 0) as RECEBIDO, "
                          "case when exists (select 1 from TB_CUPOM_CTAREC cc join TB_CUPOM cu on "
                          "cu.ID_CUPOM = cc.ID_CUPOM "
                          "join TB_PARCELAMENTO pa on pa.ID_PARCELA = cu.ID_PARCELA where cc.ID_CTAREC = "
                          "r.ID_CTAREC and "
                          "pa.ID_FMAPGTO = 4) or exists (select 1 from TB_NFV_CTAREC nc join TB_NFVENDA nv "
                          "on nv.ID_NFVENDA = "
                          "nc.ID_NFVENDA where nc.ID_CTAREC = r.ID_CTAREC and nv.ID_FMAPGTO = 4) then 'S' "
                          "else 'N' end as CARTAO "
                          "from TB_CONTA_RECEBER r where coalesce(r.TIP_CTAREC, '') <> 'E' and not exists "
                          "(select 1 from "
                          "TB_CTAREC_BAIXA c where c.ID_CTAREC = r.ID_CTAREC and c.TIP_RECBTO = 'C')) tcr ");
}

// A SQL sum over no rows is null, not zero; reading it as zero lets a period without receivables
// still give a normal row.
Currency moeda(const platform::db::Query &q, int i)
{
    return q.field(i).isNull() ? Currency() : q.field(i).asCurrency();
}

// The column order here is the cell order of linhaTaxa; change both together.
std::shared_ptr<rep::TableReportData> tabelaTaxas(const char *rotulo)
{
    return std::make_shared<rep::TableReportData>(
        QStringList{QLatin1String(rotulo), QStringLiteral("INADIMPLENCIA"), QStringLiteral("VLR_RECEBER"),
                    QStringLiteral("VLR_RECEBIDO")});
}

// An invalid `rotulo` adds no cell at all, which suits the table without a label column. The rate
// is taken from the unrounded sums; only the two amounts shown beside it are rounded to cents.
QVariantList linhaTaxa(const QVariant &rotulo, Currency devido, Currency recebido)
{
    QVariantList l;
    if (rotulo.isValid())
        l << rotulo;
    l << QVariant::fromValue(TaxaInadimplencia(devido, recebido)) << QVariant::fromValue(devido.rounded(2))
      << QVariant::fromValue(recebido.rounded(2));
    return l;
}

} // namespace

// With 200 due and 150 received the result is 100 - 15000 / 200 = 25.00. Receiving more than was
// due gives a negative rate: 210 against 200 yields -5.00.
Currency TaxaInadimplencia(Currency devido, Currency recebido)
{
    // Nothing due counts as a rate of zero, which also keeps the division below from a zero
    // divisor.
    if (devido == Currency())
        return {};
    return (Currency(100) - (recebido * Currency(100)) / devido).rounded(2);
}

QString FaixaEtaria(int idade)
{
    // Both ends are inclusive and the bands leave no gap between whole years: 29 falls in the
    // second band, 30 in the third.
    const int limites[][2] = {{18, 24}, {25, 29}, {30, 39}, {40, 49}, {50, 64}, {65, 84}, {85, 99}};
    for (int i = 0; i < 7; ++i)
        if (idade >= limites[i][0] && idade <= limites[i][1])
            return QString::fromUtf8(kFaixas[i]);
    // Reached below 18 and above 99. The text has to equal the last entry of kFaixas, since
    // CarregaInadimplenciaFaixa looks its sums up by that label.
    return QStringLiteral("Sem Faixa");
}

// Gives one row per month and year of the span, then one average row per year. If the query finds
// nothing, the table has its fields but no rows, so the grid stays empty instead of showing zeros.
std::shared_ptr<rep::TableReportData> CarregaInadimplenciaAnual(platform::db::Connection &c,
                                                                const TOpcoesInadimplencia &o)
{
    // The sums are grouped before the rate is taken, so a month's rate weighs receivables by value
    // and is not an average of single rates.
    platform::db::Query q(
        c, QStringLiteral("select extract(month from tcr.DT_VENCTO), extract(year from tcr.DT_VENCTO), "
                          "sum(tcr.VLR), sum(tcr.RECEBIDO) from ") +
               recebiveis(false) +
               QStringLiteral("where extract(year from tcr.DT_VENCTO) between :AnoI and :AnoF "
                              "and tcr.CARTAO <> :Cartao group by 1, 2"));
    q.param(QStringLiteral("AnoI")).setInteger(o.anoInicial);
    q.param(QStringLiteral("AnoF")).setInteger(o.anoFinal);
    // CARTAO is either 'S' or 'N'. Comparing with 'S' leaves the card receivables out, while 'H'
    // matches neither value and so lets them all through without a second form of the query.
    q.param(QStringLiteral("Cartao")).setString(o.semCartao ? QStringLiteral("S") : QStringLiteral("H"));
    std::map<std::pair<int, int>, Currency> taxas; // (month, year)
    for (q.open(); !q.eof(); q.next())
        taxas[{q.field(0).asInteger(), q.field(1).asInteger()}] = TaxaInadimplencia(moeda(q, 2), moeda(q, 3));
    auto d = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("MES_VENCIMENTO"), QStringLiteral("ANO_VENCIMENTO"), QStringLiteral("MES"),
                    QStringLiteral("INADIMPLENCIA")});
    if (taxas.empty())
        return d;
    std::map<int, Currency> somas;
    for (int mes = 1; mes <= 12; ++mes)
        for (int ano = o.anoInicial; ano <= o.anoFinal; ++ano) {
            // the current month and every later one are not over yet
            const bool aberto = ano > o.hoje.year() || (ano == o.hoje.year() && mes >= o.hoje.month());
            // Months without receivables are missing from the query result; find() tells them
            // apart without adding entries to the map, and they go in as zero.
            const auto it = taxas.find({mes, ano});
            const Currency taxa = aberto || it == taxas.end() ? Currency() : it->second;
            somas[ano] += taxa;
            d->addRow({mes, ano, QString::fromUtf8(kMeses[mes - 1]), QVariant::fromValue(taxa)});
        }
    // Month 13 marks the average: it sorts after December, and ConfiguraRelInadimplencia picks the
    // chart's values by it. The divisor is 12 whatever the number of months with a rate, so
    // monthly rates adding up to 60 give 5.
    for (int ano = o.anoInicial; ano <= o.anoFinal; ++ano)
        d->addRow({13, ano, QStringLiteral("Média"),
                   QVariant::fromValue(
                       (somas[ano] / Currency(12)).rounded(4, platform::RoundingMode::HalfAwayFromZero))});
    return d;
}

// Runs the same query once per band, each time without card receivables. As the select has no
// "group by", it returns one row even when nothing matches, so each band gets its line.
std::shared_ptr<rep::TableReportData> CarregaInadimplenciaDias(platform::db::Connection &c, const QDate &hoje)
{
    // `de` is the larger number because it lies further back and becomes the lower bound of
    // "between". For 180 and 90 the due dates run from today - 180 to today - 90, both included.
    const struct
    {
        const char *tipo;
        int de, ate; // days before today
    } faixas[] = {{"1 a 89 dias", 89, 2}, {"90 a 180 dias", 180, 90}, {"181 ou mais dias", 99999, 181}};
    auto d = tabelaTaxas("TIPO");
    for (const auto &f : faixas) {
        platform::db::Query q(
            c, QStringLiteral("select sum(tcr.VLR), sum(tcr.RECEBIDO) from ") + recebiveis(false) +
                   QStringLiteral("where tcr.DT_VENCTO between :De and :Ate and tcr.CARTAO <> 'S'"));
        q.param(QStringLiteral("De")).setDate(hoje.addDays(-f.de));
        q.param(QStringLiteral("Ate")).setDate(hoje.addDays(-f.ate));
        q.open();
        d->addRow(linhaTaxa(QLatin1String(f.tipo), moeda(q, 0), moeda(q, 1)));
    }
    return d;
}

// Takes the receivables due from `inicio` to `fim`, without those paid by card, and splits them by
// the customer's age on `hoje`, not on the due date.
std::shared_ptr<rep::TableReportData> CarregaInadimplenciaFaixa(platform::db::Connection &c,
                                                                const QDate &inicio, const QDate &fim,
                                                                const QDate &hoje)
{
    // The left join keeps receivables whose customer has no TB_CLI_PF row; their birth date comes
    // out null and they end up in "Sem Faixa".
    platform::db::Query q(
        c, QStringLiteral("select pf.DT_NASCTO, sum(tcr.VLR), sum(tcr.RECEBIDO) from ") + recebiveis(false) +
               QStringLiteral("left join TB_CLI_PF pf on pf.ID_CLIENTE = tcr.ID_CLIENTE "
                              "where tcr.DT_VENCTO between :Inicio and :Fim and tcr.CARTAO <> 'S' "
                              "group by 1"));
    q.param(QStringLiteral("Inicio")).setDate(inicio);
    q.param(QStringLiteral("Fim")).setDate(fim);
    // The query groups by birth date, so many rows fall in the same band; due and received are
    // added up here and the rate is taken only from the band's totals.
    std::map<QString, std::pair<Currency, Currency>> somas;
    for (q.open(); !q.eof(); q.next()) {
        // a missing birth date (or no person row) is far outside every band
        const int idade =
            q.field(0).isNull() ? 999 : int(std::lround(double(q.field(0).asDate().daysTo(hoje)) / 365.24));
        auto &s = somas[FaixaEtaria(idade)];
        s.first += moeda(q, 1);
        s.second += moeda(q, 2);
    }
    auto d = tabelaTaxas("FAIXA_ETARIA");
    // Walking kFaixas fixes the row order and gives all eight bands a line: operator[] creates a
    // zero pair for a band without receivables, which then shows a rate of zero.
    for (const char *f : kFaixas) {
        const auto s = somas[QString::fromUtf8(f)];
        d->addRow(linhaTaxa(QString::fromUtf8(f), s.first, s.second));
    }
    return d;
}

// Shows the position as it stood at the end of the period: receipts after `dataBaseFim` do not
// count. A receivable of 100 due within the period and paid the day after it ends still weighs in
// with 100 due and 0 received.
std::shared_ptr<rep::TableReportData> CarregaInadimplenciaDataBase(platform::db::Connection &c,
                                                                   const TOpcoesInadimplencia &o)
{
    platform::db::Query q(
        c, QStringLiteral("select sum(tcr.VLR), sum(tcr.RECEBIDO) from ") + recebiveis(true) +
               QStringLiteral("where tcr.DT_VENCTO between :Inicio and :Fim and tcr.CARTAO <> :Cartao"));
    q.param(QStringLiteral("DataLimite")).setDate(o.dataBaseFim);
    q.param(QStringLiteral("Inicio")).setDate(o.dataBaseInicio);
    q.param(QStringLiteral("Fim")).setDate(o.dataBaseFim);
    q.param(QStringLiteral("Cartao")).setString(o.semCartao ? QStringLiteral("S") : QStringLiteral("H"));
    q.open();
    auto d = std::make_shared<rep::TableReportData>(QStringList{
        QStringLiteral("INADIMPLENCIA"), QStringLiteral("VLR_RECEBER"), QStringLiteral("VLR_RECEBIDO")});
    // The empty first argument is an invalid QVariant, so the row has three cells, matching the
    // three fields above.
    d->addRow(linhaTaxa({}, moeda(q, 0), moeda(q, 1)));
    return d;
}

namespace {

// Only "%1" and "%2" are filled in by arg(); the lone "%" at the end of the first text has no
// digit after it and is printed as it is.
const QString kTaxa = QStringLiteral("[%1.INADIMPLENCIA #n#,##0.00] %");
const QString kReais = QStringLiteral("R$ [%1.%2 #n#,##0.00]");

// Adds a section with a label column and three value columns, then heightens its heading band to
// `altura` to make room for a note. A null `rotulo` leaves the label cell empty, for a dataset
// without a label field.
void secaoTaxas(rep::ReportPage &p, const QString &nome, const char *ds, const char *rotulo,
                const QString &titulo, const char *campoRotulo, double altura)
{
    const QString d = QLatin1String(ds);
    SecaoFinanceira(
        p, nome, d, titulo,
        {{campoRotulo, rotulo ? QStringLiteral("[%1.%2]").arg(d, QLatin1String(rotulo)) : QString(), 220},
         {"Inadimplência", kTaxa.arg(d), 160, true},
         {"Valor Período", kReais.arg(d, QStringLiteral("VLR_RECEBER")), 160, true},
         {"Valor Recebido", kReais.arg(d, QStringLiteral("VLR_RECEBIDO")), 160, true}});
    // the section's note under its title
    rep::Band *cab = p.findBand(QStringLiteral("MD%1Cab").arg(nome));
    // The column headings move down to the new bottom edge, 2 units above it, leaving free the
    // space at 24 where MontaRelInadimplencia places its notes. They are recognised by the "MMCol"
    // prefix alone.
    cab->height = altura;
    for (const auto &o : cab->objects)
        if (o->name.startsWith(QStringLiteral("MMCol")))
            o->top = altura - AlturaLinhaRelatorio - 2;
}

} // namespace

// Lays out what does not depend on data, on the report's first page, which must exist already. The
// order of the calls is the order of the sections.
void MontaRelInadimplencia(rep::Report &r)
{
    rep::ReportPage &p = *r.pages.front();
    // 1. the month-by-year grid; its year columns are laid out for the span (ConfiguraRelInadimplencia)
    rep::Band &cabAnual = BandaUnica(p, QStringLiteral("MDAnualCab"), 44);
    TextoLinhaRelatorio(cabAnual, QStringLiteral("MMTitAnual"), 0, 6, LarguraRelatorio,
                        QStringLiteral("Inadimplência Anual"), true)
        .style.fontSize = 10;
    rep::Band &grade = p.addBand(rep::BandKind::MasterData, QStringLiteral("MDAnual"), AlturaLinhaRelatorio);
    // The band repeats over the pivoted grid, not over the table CarregaInadimplenciaAnual
    // returns, which has one row per month and year.
    grade.dataSet = QLatin1String(kDsGrade);
    // the yearly averages as bars
    rep::Band &grafico = BandaUnica(p, QStringLiteral("MDGrafico"), 170);
    rep::CustomObject &barras = grafico.addCustom(QStringLiteral("GraficoInadimplencia"), 40, 10, 600, 150);
    barras.value = QString();
    // 2. by days overdue
    secaoTaxas(p, QStringLiteral("Dias"), kDsDias, "TIPO", QStringLiteral("Inadimplência por Dias"),
               "Período", 62);
    TextoLinhaRelatorio(
        *p.findBand(QStringLiteral("MDDiasCab")), QStringLiteral("MMNotaDias"), 0, 24, LarguraRelatorio,
        QStringLiteral("Inadimplência real = Títulos com mais de 90 dias de atraso e menos de 180"));
    // 3. by age band
    secaoTaxas(p, QStringLiteral("Faixa"), kDsFaixa, "FAIXA_ETARIA",
               QStringLiteral("Inadimplência por Faixa Etária"), "Faixa Etária", 62);
    TextoLinhaRelatorio(*p.findBand(QStringLiteral("MDFaixaCab")), QStringLiteral("MMPeriodoFaixa"), 0, 24,
                        LarguraRelatorio, QStringLiteral("Período analisado: [DataInicio] até [DataFim]"));
    // 4. by reference date
    secaoTaxas(p, QStringLiteral("DataBase"), kDsDataBase, nullptr,
               QStringLiteral("Inadimplência por Data Base"), "", 62);
    TextoLinhaRelatorio(*p.findBand(QStringLiteral("MDDataBaseCab")), QStringLiteral("MMPeriodoDataBase"), 0,
                        24, LarguraRelatorio,
                        QStringLiteral("Período analisado: [DataInicioDataBase] até [DataFimDataBase]"));
    // Gives the variables a neutral start, since the period texts above refer to some of them;
    // ConfiguraRelInadimplencia sets the real values.
    for (const char *v : {"bPorAno", "bPorDias", "bPorFaixaEtaria", "bPorDataBase"})
        r.setVariable(QLatin1String(v), false);
    for (const char *v : {"DataInicio", "DataFim", "DataInicioDataBase", "DataFimDataBase"})
        r.setVariable(QLatin1String(v), QString());
}

// Takes the tables already loaded; a null one stands for a section that was not loaded. The grid's
// columns are cleared and rebuilt on each call, so the same report can be configured again for
// another span of years.
void ConfiguraRelInadimplencia(rep::Report &r, const TSecoesInadimplencia &s, const TOpcoesInadimplencia &o,
                               const std::shared_ptr<rep::TableReportData> &anual,
                               const std::shared_ptr<rep::TableReportData> &dias,
                               const std::shared_ptr<rep::TableReportData> &faixa,
                               const std::shared_ptr<rep::TableReportData> &dataBase)
{
    if (rep::TextObject *t = r.findText(QStringLiteral("MMTituloRel")))
        t->text = QStringLiteral("Relatório de Inadimplência");
    r.setVariable(QStringLiteral("bPorAno"), s.porAno);
    r.setVariable(QStringLiteral("bPorDias"), s.porDias);
    r.setVariable(QStringLiteral("bPorFaixaEtaria"), s.porFaixaEtaria);
    r.setVariable(QStringLiteral("bPorDataBase"), s.porDataBase);
    const QString fmt = QStringLiteral("dd/MM/yyyy");
    r.setVariable(QStringLiteral("DataInicio"), o.inicio.toString(fmt));
    r.setVariable(QStringLiteral("DataFim"), o.fim.toString(fmt));
    r.setVariable(QStringLiteral("DataInicioDataBase"), o.dataBaseInicio.toString(fmt));
    r.setVariable(QStringLiteral("DataFimDataBase"), o.dataBaseFim.toString(fmt));

    // the grid: one line per month and the average, one column per year
    const int anos = std::max(0, o.anoFinal - o.anoInicial + 1);
    QStringList campos{QStringLiteral("MES")};
    // Field names carry the year, such as "A2021", and the cell expressions further down are built
    // by the same pattern.
    for (int a = 0; a < anos; ++a)
        campos << QStringLiteral("A%1").arg(o.anoInicial + a);
    auto grade = std::make_shared<rep::TableReportData>(campos);
    std::vector<std::pair<QString, double>> medias;
    if (anual) {
        const int cMes = 0, cAno = 1, cNome = 2, cTaxa = 3;
        // Keyed by month number, so the lines come out from January to December with the average,
        // month 13, last.
        std::map<int, QVariantList> linhas;
        for (int i = 0; i < anual->rowCount(); ++i) {
            QVariantList &l = linhas[anual->value(i, cMes).toInt()];
            // A month's first row creates its line: the name in cell 0 and a zero for each year,
            // so that years without a row still have a cell.
            if (l.isEmpty()) {
                l << anual->value(i, cNome);
                for (int a = 0; a < anos; ++a)
                    l << QVariant::fromValue(Currency());
            }
            // Cell 0 holds the name, hence the + 1: in a span starting in 2021, the year 2022 goes
            // to cell 2. Years outside the span are passed over.
            const int coluna = anual->value(i, cAno).toInt() - o.anoInicial + 1;
            if (coluna >= 1 && coluna <= anos)
                l[coluna] = anual->value(i, cTaxa);
            if (anual->value(i, cMes).toInt() == 13)
                medias.emplace_back(anual->value(i, cAno).toString(),
                                    anual->value(i, cTaxa).value<Currency>().toDouble());
        }
        for (const auto &[mes, l] : linhas)
            grade->addRow(l);
    }
    rep::Band *cab = r.findBand(QStringLiteral("MDAnualCab"));
    rep::Band *md = r.findBand(QStringLiteral("MDAnual"));
    // Only the title survives; the headings of an earlier call would otherwise remain beside the
    // new ones.
    std::erase_if(cab->objects, [](const auto &obj) { return obj->name != QLatin1String("MMTitAnual"); });
    md->objects.clear();
    const double largMes = 120;
    // Years share the width left beside the month column, but none gets more than 110, so a short
    // span is not stretched across the page. The test for zero years avoids a division by zero.
    const double larg = anos > 0 ? std::min(110.0, (LarguraRelatorio - largMes) / anos) : 0;
    TextoLinhaRelatorio(*cab, QStringLiteral("MMCanto"), 0, 26, largMes,
                        QStringLiteral("Inadimplência (%)  Mês / Ano"), true)
        .frame = rep::FrameBottom;
    TextoLinhaRelatorio(*md, QStringLiteral("MMGradeMes"), 0, 0, largMes,
                        QStringLiteral("[%1.MES]").arg(QLatin1String(kDsGrade)));
    for (int a = 0; a < anos; ++a) {
        const double x = largMes + a * larg;
        rep::TextObject &t = TextoLinhaRelatorio(*cab, QStringLiteral("MMAno%1").arg(a), x, 26, larg,
                                                 QString::number(o.anoInicial + a), true);
        t.hAlign = rep::HAlign::Right;
        t.frame = rep::FrameBottom;
        TextoLinhaRelatorio(
            *md, QStringLiteral("MMGrade%1").arg(a), x, 0, larg,
            QStringLiteral("[%1.A%2 #n0.00]").arg(QLatin1String(kDsGrade)).arg(o.anoInicial + a))
            .hAlign = rep::HAlign::Right;
    }
    if (auto *barras =
            dynamic_cast<rep::CustomObject *>(r.findObject(QStringLiteral("GraficoInadimplencia")))) {
        // The averages as text too, in the form "2021=12.50;2022=8.00", with a point as decimal
        // separator.
        QStringList valor;
        for (const auto &[ano, taxa] : medias)
            valor << QStringLiteral("%1=%2").arg(ano, QString::number(taxa, 'f', 2));
        barras->value = valor.join(QLatin1Char(';'));
        // `medias` is captured by copy because the function runs when the report is drawn, after
        // this local vector is gone.
        barras->draw = [medias](QPainter &pintor, const QRectF &area, const QString &) {
            pintor.save();
            pintor.setPen(QPen(Qt::black, 0.8));
            // Keeps 14 units below the axis for the years and 12 above the tallest bar for its
            // percentage.
            const double base = area.bottom() - 14, topo = area.top() + 12;
            pintor.drawLine(QPointF(area.left(), base), QPointF(area.right(), base));
            double maximo = 0;
            for (const auto &m : medias)
                maximo = std::max(maximo, m.second);
            // Each year gets an equal slot, with its bar on the middle 60 percent: a slot of 100
            // has a bar of 60 starting 20 in.
            const double passo = medias.empty() ? 0 : area.width() / double(medias.size());
            QFont fonte = pintor.font();
            fonte.setPointSizeF(6);
            pintor.setFont(fonte);
            for (std::size_t i = 0; i < medias.size(); ++i) {
                // Heights are relative to the largest average, not to 100 percent: averages of 5
                // and 10 fill half and all of the space. If no average is above zero, the bars
                // stay flat on the axis.
                const double h = maximo > 0 ? (base - topo) * medias[i].second / maximo : 0;
                const QRectF barra(area.left() + i * passo + passo * 0.2, base - h, passo * 0.6, h);
                pintor.fillRect(barra, QColor(70, 110, 170));
                pintor.drawRect(barra);
                pintor.drawText(QRectF(barra.left() - 10, base + 1, barra.width() + 20, 12), Qt::AlignCenter,
                                medias[i].first);
                pintor.drawText(
                    QRectF(barra.left() - 10, base - h - 11, barra.width() + 20, 10), Qt::AlignCenter,
                    platform::FormatFloat(QStringLiteral("0.00"), medias[i].second) + QStringLiteral(" %"));
            }
            pintor.restore();
        };
    }
    r.setDataSet(QLatin1String(kDsGrade), grade);
    // a section without data still names its fields (without rows)
    const auto ou = [](const std::shared_ptr<rep::TableReportData> &d,
                       std::shared_ptr<rep::TableReportData> vazio) { return d ? d : vazio; };
    r.setDataSet(QLatin1String(kDsAnual),
                 ou(anual, std::make_shared<rep::TableReportData>(
                               QStringList{QStringLiteral("MES_VENCIMENTO"), QStringLiteral("ANO_VENCIMENTO"),
                                           QStringLiteral("MES"), QStringLiteral("INADIMPLENCIA")})));
    r.setDataSet(QLatin1String(kDsDias), ou(dias, tabelaTaxas("TIPO")));
    r.setDataSet(QLatin1String(kDsFaixa), ou(faixa, tabelaTaxas("FAIXA_ETARIA")));
    r.setDataSet(QLatin1String(kDsDataBase),
                 ou(dataBase, std::make_shared<rep::TableReportData>(
                                  QStringList{QStringLiteral("INADIMPLENCIA"), QStringLiteral("VLR_RECEBER"),
                                              QStringLiteral("VLR_RECEBIDO")})));
    // The yearly section is made of three separate bands, so all three have to be switched
    // together.
    for (const char *b : {"MDAnualCab", "MDAnual", "MDGrafico"})
        r.findBand(QLatin1String(b))->visible = s.porAno;
    ExibeSecaoFinanceira(r, QStringLiteral("Dias"), s.porDias);
    ExibeSecaoFinanceira(r, QStringLiteral("Faixa"), s.porFaixaEtaria);
    // This section also needs its table: chosen but not loaded, it stays hidden, whereas the
    // others follow the choice alone.
    ExibeSecaoFinanceira(r, QStringLiteral("DataBase"), s.porDataBase && dataBase);
}

} // namespace tavil::backoffice
