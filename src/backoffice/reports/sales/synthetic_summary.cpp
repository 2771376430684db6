/*
 * Totals net sales, discounts and surcharges per day or per month. CarregaResumoSintetico groups
 * on a cut of the date's text and adds a readable label to each row. MontaResumoSintetico lays out
 * the single table, and ConfiguraResumoSintetico afterwards publishes the rows, their totals and
 * the heading of the first column. The loader and the configuration step agree on column
 * positions, so the two have to change together.
 */
#include "backoffice/reports/sales/synthetic_summary.h"

#include <algorithm>

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "shared/routines/text/dates.h"

namespace tavil::backoffice {

namespace rep = platform::report;

// Numbers outside 1 to 12 give an empty text and never reach NomeMes.
QString MesExtenso(int mes)
{
    return mes >= 1 && mes <= 12 ? shared::NomeMes(mes) : QString();
}

// The length of the text decides the form: "2024-03-05" becomes "05/03/2024", while "2024-03"
// becomes the name of month 3 followed by " de 2024". A month that is not a number converts to 0
// and leaves the name empty.
QString PeriodoLinhaSintetico(const QString &data)
{
    if (data.size() >= 10)
        return data.mid(8, 2) + QLatin1Char('/') + data.mid(5, 2) + QLatin1Char('/') + data.left(4);
    return MesExtenso(data.mid(5, 2).trimmed().toInt()).trimmed() + QStringLiteral(" de ") + data.left(4);
}

std::shared_ptr<rep::TableReportData> CarregaResumoSintetico(platform::db::Connection &conexao,
                                                             const TOpcoesResumoSintetico &o)
{
    // The first 10 characters of "2024-03-05" are the day and the first 7, "2024-03", are the
    // month. As the year comes first, sorting this text also sorts by time.
    const int tamanho = o.totalizaDia ? 10 : 7;
    // by issue date the product-sales base itself; by authorisation its variant without conditional sales
    const QString fonte =
        o.porAutorizacao
            ? QStringLiteral("SP_VENDAS_PERIODO_AUTORIZACAO(:DI, :DF) sp")
            : QStringLiteral("(select DT_VENDA as DATA, TOT_VENDA_LIQ, TOT_DESCO, TOT_ACRES, "
                             "VLR_DEVOLVIDO as TOT_DEVOLV, ID_NATOPE, NF_MODELO, NF_SERIE, CONDICIONAL "
                             "from SP_VENDAS_PRODUTO_ITENS(:DI, :DF, 0)) sp");
    QList<int> ids;
    for (const TNaturezaVenda &n : o.naturezas)
        ids << n.id;
    // With ignorarDevolvidos the returns of the period are taken off its net sale: sales of 1000
    // and returns of 50 give 950. Discounts and surcharges are left as they are.
    QString sql =
        QStringLiteral(
            "select substring(cast(sp.DATA as varchar(10)) from 1 for %1) as DATA, "
            "sum(coalesce(sp.TOT_VENDA_LIQ, 0))%2 as TOT_VENDA_LIQ, "
            "sum(coalesce(sp.TOT_DESCO, 0)) as TOT_DESCO, sum(coalesce(sp.TOT_ACRES, 0)) as TOT_ACRES "
            "from %3 where 1 = 1")
            .arg(tamanho)
            .arg(o.ignorarDevolvidos ? QStringLiteral(" - sum(coalesce(sp.TOT_DEVOLV, 0))") : QString(),
                 fonte);
    sql += CondicaoNaturezas(QStringLiteral("sp.ID_NATOPE"), ids);
    if (o.modelo.trimmed() != QLatin1String("-"))
        sql += QStringLiteral(" and sp.NF_MODELO = cast(:MODELO as varchar(60))");
    if (o.serie.trimmed() != QLatin1String("-"))
        sql += QStringLiteral(" and sp.NF_SERIE = cast(:SERIE as varchar(60))");
    if (!o.gerenciais)
        sql += QStringLiteral(" and sp.NF_MODELO <> 'GR'");
    // Both ones mean the first selected column, the shortened date, which must therefore stay
    // first.
    sql += QStringLiteral(" and sp.CONDICIONAL = 'N' group by 1 order by 1");
    platform::db::Query q(conexao, sql);
    AtribuiValores(q, sql,
                   {{QStringLiteral("DI"), o.inicial},
                    {QStringLiteral("DF"), o.final},
                    {QStringLiteral("MODELO"), o.modelo.trimmed()},
                    {QStringLiteral("SERIE"), o.serie.trimmed()}});
    const auto lidas = LeDadosConsulta(q);
    auto linhas = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("DATA"), QStringLiteral("PERIODO"), QStringLiteral("TOT_VENDA_LIQ"),
                    QStringLiteral("TOT_DESCO"), QStringLiteral("TOT_ACRES")});
    // The label goes in as the second column, which moves the three amounts from positions 1 to 3
    // in the query to 2 to 4 in the result.
    for (int r = 0; r < lidas->rowCount(); ++r) {
        const QString data = lidas->value(r, 0).toString();
        linhas->addRow(
            {data, PeriodoLinhaSintetico(data), lidas->value(r, 1), lidas->value(r, 2), lidas->value(r, 3)});
    }
    return linhas;
}

void MontaResumoSintetico(rep::Report &r)
{
    const QString preco = QStringLiteral("#,##0.00");
    rep::Band &rod = AdicionaTabelaRelatorio(
        r, {QStringLiteral("frxDBDResumoVendasSintetico"),
            QStringLiteral("Sintetico"),
            QString(),
            {{QStringLiteral("Mês/Ano"), QStringLiteral("PERIODO"), 218},
             {QStringLiteral("Total Venda Líquido"), QStringLiteral("TOT_VENDA_LIQ"), 170, true, preco},
             {QStringLiteral("Total Descontos"), QStringLiteral("TOT_DESCO"), 165, true, preco},
             {QStringLiteral("Total Acréscimos"), QStringLiteral("TOT_ACRES"), 165, true, preco}}});
    // The positions add up the column widths: 218, then 218 + 170 = 388, then 388 + 165 = 553. A
    // change of width above has to be repeated here.
    AdicionaLinhaRodape(rod, QStringLiteral("MMTotSintetico"), QStringLiteral("Totais:"), 0,
                        {{QStringLiteral("[TotalLiquido]"), 218, 170},
                         {QStringLiteral("[TotalDescontos]"), 388, 165},
                         {QStringLiteral("[TotalAcrescimos]"), 553, 165}});
    AdicionaNotaRodape(rod, QStringLiteral("MMNotaECF"),
                       QStringLiteral("Observação: Este relatório inclui operações de ECF."));
    AdicionaOperacoesListadas(r);
    // Starting at zero gives the footer expressions a value before any data is published.
    for (const char *v : {"TotalLiquido", "TotalDescontos", "TotalAcrescimos"})
        r.setVariable(QLatin1String(v), 0.0);
    r.setVariable(QStringLiteral("bTotalizaDia"), false);
    r.setVariable(QStringLiteral("Titulo"), QStringLiteral("'Resumo Sintético das Vendas'"));
}

void ConfiguraResumoSintetico(rep::Report &r, const TOpcoesResumoSintetico &o,
                              const std::shared_ptr<rep::TableReportData> &linhas)
{
    r.setDataSet(QStringLiteral("frxDBDResumoVendasSintetico"), linhas);
    PublicaOperacoesListadas(r, o.naturezas);
    // Positions 2, 3 and 4 are the amounts as CarregaResumoSintetico stores them. Nulls add 0, and
    // an empty table leaves all the totals at 0.
    double liquido = 0, descontos = 0, acrescimos = 0;
    for (int i = 0; i < linhas->rowCount(); ++i) {
        liquido += linhas->value(i, 2).toDouble();
        descontos += linhas->value(i, 3).toDouble();
        acrescimos += linhas->value(i, 4).toDouble();
    }
    r.setVariable(QStringLiteral("TotalLiquido"), liquido);
    r.setVariable(QStringLiteral("TotalDescontos"), descontos);
    r.setVariable(QStringLiteral("TotalAcrescimos"), acrescimos);
    r.setVariable(QStringLiteral("bTotalizaDia"), o.totalizaDia);
    // The column is laid out with the monthly heading, so it is set in both cases for a report
    // that may be configured again with the other option.
    r.findText(QStringLiteral("MMColSintetico0"))->text =
        o.totalizaDia ? QStringLiteral("Data") : QStringLiteral("Mês/Ano");
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Resumo Sintético das Vendas");
}

} // namespace tavil::backoffice
