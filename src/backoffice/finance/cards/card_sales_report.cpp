/*
 * Reads the card sales of a period, hands them to the report engine as a table and builds the
 * layout that prints them by card type and administrator. VendasCartao returns the summed lines,
 * PublicaVendasCartao publishes them under the name kDadosVendasCartao, and
 * MontaRelatorioVendasCartao adds bands that refer to that name and its columns as text. Amounts
 * reach the paper through report variables, which the bands fill with absolute values just before
 * they print.
 */
#include "backoffice/finance/cards/card_sales_report.h"

#include <cmath>

#include "platform/db/query.h"
#include "platform/report/report_data.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::Currency;

// Gives one line per card type, rate, administrator and day, with both end dates included. The
// rate is part of the grouping, so a day with sales at two rates gives two lines. The fee is
// worked out per sale and then summed: 200.00 at 2.5 gives 200 * 2.5 / 100 = 5.00.
std::vector<TLinhaVendaCartao> VendasCartao(platform::db::Connection &conexao, const QDate &inicial,
                                            const QDate &final, bool considerarGR)
{
    // The GR filter is code text; the dates are bound.
    const QString filtroGR =
        considerarGR ? QString() : QStringLiteral(" and coalesce(NF_MODELO, '') <> 'GR' ");
    // The filter lets through two descriptions only, so each `else` in the inner select means
    // debit. The order starts with type and administrator, the report's two group levels; without
    // it a group would be split wherever its lines were not together.
    platform::db::Query q(
        conexao,
        QStringLiteral(
            "select T.DESCRICAO, sum(T.VALOR) as VALOR, T.TAXA_CARTAO, sum(T.VLR_TAXA) as VLR_TAXA, T.DATA, "
            "T.ADMINISTRADORA from (select case when RELCARTAO.DESCRICAO = 'Cartao de Credito' then "
            "'Crédito' else 'Débito' end as DESCRICAO, RELCARTAO.VALOR, case when RELCARTAO.DESCRICAO = "
            "'Cartao de Credito' then RELCARTAO.TAXA_CREDITO else RELCARTAO.TAXA_DEBITO end as TAXA_CARTAO, "
            "case when RELCARTAO.DESCRICAO = 'Cartao de Credito' then (RELCARTAO.VALOR * "
            "RELCARTAO.TAXA_CREDITO) / 100 else (RELCARTAO.VALOR * RELCARTAO.TAXA_DEBITO) / 100 end as "
            "VLR_TAXA, RELCARTAO.DATA, TCLI.NOME as ADMINISTRADORA from V_REL_CARTAO RELCARTAO inner join "
            "TB_CLIENTE TCLI on TCLI.ID_CLIENTE = RELCARTAO.ID_CLIENTE where RELCARTAO.DATA between :INICIAL "
            "and :FINAL and ((RELCARTAO.DESCRICAO = 'Cartao de Credito') or (RELCARTAO.DESCRICAO = 'Cartao "
            "de Debito')) ") +
            filtroGR +
            QStringLiteral(") T group by T.DESCRICAO, T.TAXA_CARTAO, T.ADMINISTRADORA, T.DATA order by "
                           "T.DESCRICAO, T.ADMINISTRADORA, T.DATA"));
    q.param(QStringLiteral("INICIAL")).setDate(inicial);
    q.param(QStringLiteral("FINAL")).setDate(final);
    std::vector<TLinhaVendaCartao> linhas;
    // A null amount becomes 0, which keeps the net subtraction and the sums working. The lambda
    // reads the query's current row, so it can only be called while a row is open.
    const auto moeda = [&q](const char *campo) {
        const auto &f = q.field(QString::fromLatin1(campo));
        return f.isNull() ? Currency() : f.asCurrency();
    };
    // The braces fill the line by position, so these values must follow the member order of
    // TLinhaVendaCartao.
    for (q.open(); !q.eof(); q.next())
        linhas.push_back({q.field(QStringLiteral("DESCRICAO")).asString(), moeda("VALOR"),
                          moeda("TAXA_CARTAO"), moeda("VLR_TAXA"), q.field(QStringLiteral("DATA")).asDate(),
                          q.field(QStringLiteral("ADMINISTRADORA")).asString()});
    return linhas;
}

void PublicaVendasCartao(rep::Report &r, const std::vector<TLinhaVendaCartao> &linhas)
{
    // The names here fix the order of the values added below, in which ADMINISTRADORA comes before
    // DATA, unlike in the query. The layout finds the columns by these same names.
    auto dados = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("DESCRICAO"), QStringLiteral("VALOR"), QStringLiteral("TAXA_CARTAO"),
                    QStringLiteral("VLR_TAXA"), QStringLiteral("ADMINISTRADORA"), QStringLiteral("DATA"),
                    QStringLiteral("VLR_LIQUIDO")});
    // The net is not read from the database: 200.00 less a fee of 5.00 gives 195.00. It is
    // subtracted as Currency and only then turned into a double, which keeps binary rounding out
    // of the subtraction.
    for (const TLinhaVendaCartao &l : linhas)
        dados->addRow({l.descricao, l.valor.toDouble(), l.taxaCartao.toDouble(), l.vlrTaxa.toDouble(),
                       l.administradora, l.data, (l.valor - l.vlrTaxa).toDouble()});
    r.setDataSet(QString::fromLatin1(kDadosVendasCartao), dados);
}

namespace {

constexpr int kCorCabecalho = 14211288;

// The absolute value of a total, as the footer shows it.
double absoluto(const QVariant &v)
{
    return std::fabs(v.toDouble());
}

} // namespace

// Needs a report that already has a page, since the bands go on the first one. The callbacks keep
// a reference to `r`, so the report must stay alive, at the same address, until printing ends.
void MontaRelatorioVendasCartao(rep::Report &r)
{
    const QString ds = QString::fromLatin1(kDadosVendasCartao);
    // Builds the bracketed text the engine evaluates: "[set.FIELD]", or "[set.FIELD #mask]" when a
    // mask is given.
    const auto campo = [&ds](const char *nome, const char *mascara = nullptr) {
        return mascara ? QStringLiteral("[%1.%2 #%3]").arg(ds, QLatin1String(nome), QLatin1String(mascara))
                       : QStringLiteral("[%1.%2]").arg(ds, QLatin1String(nome));
    };
    // The title is changed only if the layout already has this object; otherwise it is left alone.
    if (rep::TextObject *titulo = r.findText(QStringLiteral("MMTituloRel")))
        titulo->text = QStringLiteral("Relatório de Vendas no Cartão");
    rep::ReportPage &pagina = *r.pages.front();

    // Bands are tied together by name: this one refers to MDDados before that band is added.
    // Renaming a band means changing every string that names it, including those given to the
    // aggregates.
    rep::Band &tipo = pagina.addBand(rep::BandKind::GroupHeader, QStringLiteral("GHTipo"), 24);
    tipo.condition = campo("DESCRICAO");
    tipo.dataBand = QStringLiteral("MDDados");
    tipo.keepTogether = true;
    rep::TextObject &tipoTexto = tipo.addText(QStringLiteral("MMTipo"), 0, 4, 718, 18, campo("DESCRICAO"));
    tipoTexto.style.bold = true;
    tipoTexto.style.fontSize = 11;

    rep::Band &adm = pagina.addBand(rep::BandKind::GroupHeader, QStringLiteral("GHAdministradora"), 40);
    adm.condition = campo("ADMINISTRADORA");
    adm.dataBand = QStringLiteral("MDDados");
    adm.footer = QStringLiteral("GFAdministradora");
    adm.keepTogether = true;
    adm.addText(QStringLiteral("MMAdministradora"), 0, 2, 718, 16, campo("ADMINISTRADORA")).style.bold = true;
    const char *titulos[] = {"Data", "Valor", "% Taxa", "Valor Taxa", "Valor Líquido"};
    // The widths add up to the 718 of the group texts: 118 + 4 * 150.
    const double larg[] = {118, 150, 150, 150, 150};
    rep::Band &md = pagina.addBand(rep::BandKind::MasterData, QStringLiteral("MDDados"), 16);
    md.dataSet = ds;
    // The date comes straight from the data set, while the amounts come from variables, so that
    // they can be shown without their sign.
    const QString linhas[] = {campo("DATA", "ddd/mm/yyyy"), QStringLiteral("[VlrValor #MascaraPreco]"),
                              QStringLiteral("[VlrTaxaCartao #MascaraPreco]"),
                              QStringLiteral("[VlrTaxa #MascaraPreco]"),
                              QStringLiteral("[VlrLiquido #MascaraPreco]")};
    const char *nomes[] = {"MMData", "MMValor", "MMTaxaCartao", "MMVlrTaxa", "MMVlrLiquido"};
    double x = 0;
    // Each pass places a title and the value below it at the same position and width, which keeps
    // the columns aligned at 0, 118, 268, 418 and 568. The four arrays run in parallel, so a new
    // column needs an entry in each, and a new loop limit.
    for (int i = 0; i < 5; ++i) {
        rep::TextObject &h = adm.addText(QStringLiteral("MMTitulo%1").arg(i), x, 21, larg[i], 17,
                                         QString::fromUtf8(titulos[i]));
        h.style.bold = true;
        h.fill = rep::colorFromInt(kCorCabecalho);
        rep::TextObject &v = md.addText(QString::fromLatin1(nomes[i]), x, 0, larg[i], 16, linhas[i]);
        if (i > 0)
            h.hAlign = v.hAlign = rep::HAlign::Right;
        x += larg[i];
    }
    // Every amount of a line as its absolute value.
    for (const char *variavel : {"VlrValor", "VlrTaxaCartao", "VlrTaxa", "VlrLiquido", "TotalValorAbs",
                                 "TotalTaxaAbs", "TotalLiquidoAbs"})
        r.setVariable(QString::fromLatin1(variavel), 0.0);
    // Copies the current row into the variables before the line prints, so a VALOR of -50.00 shows
    // as 50.00. The data set keeps its signs. `ds` is captured by copy because the local is gone
    // when the callback runs.
    md.beforePrint = [&r, ds](rep::Band &) {
        const auto v = [&r, &ds](const char *nome) {
            return absoluto(r.value(QStringLiteral("%1.%2").arg(ds, QLatin1String(nome))));
        };
        r.setVariable(QStringLiteral("VlrValor"), v("VALOR"));
        r.setVariable(QStringLiteral("VlrTaxaCartao"), v("TAXA_CARTAO"));
        r.setVariable(QStringLiteral("VlrTaxa"), v("VLR_TAXA"));
        r.setVariable(QStringLiteral("VlrLiquido"), v("VLR_LIQUIDO"));
    };

    // The aggregates add the signed fields, not the variables shown: lines of 100.00 and -30.00
    // print as 100.00 and 30.00 but total 70.00. They start again with each administrator group.
    r.addAggregate(QStringLiteral("TotalValor"), rep::AggregateFunction::Sum, ds + QStringLiteral(".VALOR"),
                   QStringLiteral("MDDados"), rep::AggregateReset::Group, QStringLiteral("GHAdministradora"));
    r.addAggregate(QStringLiteral("TotalTaxa"), rep::AggregateFunction::Sum, ds + QStringLiteral(".VLR_TAXA"),
                   QStringLiteral("MDDados"), rep::AggregateReset::Group, QStringLiteral("GHAdministradora"));
    rep::Band &rodape = pagina.addBand(rep::BandKind::GroupFooter, QStringLiteral("GFAdministradora"), 26);
    rodape.dataBand = QStringLiteral("MDDados");
    rep::TextObject &rotulo =
        rodape.addText(QStringLiteral("MMTotalAdministradora"), 0, 2, larg[0], 16, QStringLiteral("Total:"));
    rotulo.style.bold = true;
    const char *totais[][2] = {{"MMTotalValor", "[TotalValorAbs #MascaraPreco]"},
                               {"MMTotalTaxa", "[TotalTaxaAbs #MascaraPreco]"},
                               {"MMTotalLiquido", "[TotalLiquidoAbs #MascaraPreco]"}};
    // Left edges of the value, fee and net columns: 118, 418 and 568. The rate column at 268 gets
    // no total, as adding percentages would mean nothing.
    const double posicoes[] = {larg[0], larg[0] + larg[1] + larg[2], larg[0] + larg[1] + larg[2] + larg[3]};
    for (int i = 0; i < 3; ++i) {
        rep::TextObject &t = rodape.addText(QString::fromLatin1(totais[i][0]), posicoes[i], 2, 150, 16,
                                            QString::fromLatin1(totais[i][1]));
        t.hAlign = rep::HAlign::Right;
        t.style.bold = true;
        t.frame = rep::FrameTop;
    }
    // The net total is taken from the signed sums, and the sign is dropped last: -200.00 and -5.00
    // give |-195.00| = 195.00. Dropping the signs first would change the result whenever the two
    // sums had opposite signs.
    rodape.beforePrint = [&r](rep::Band &) {
        const double valor = r.value(QStringLiteral("TotalValor")).toDouble();
        const double taxa = r.value(QStringLiteral("TotalTaxa")).toDouble();
        r.setVariable(QStringLiteral("TotalValorAbs"), std::fabs(valor));
        r.setVariable(QStringLiteral("TotalTaxaAbs"), std::fabs(taxa));
        r.setVariable(QStringLiteral("TotalLiquidoAbs"), std::fabs(valor - taxa));
    };
}

} // namespace tavil::backoffice
