/*
 * Loads and lays out two stock reports, a valuation of a given list of products and a list of
 * products with a grid. For each, a Carrega function returns a table and a Monta function builds
 * bands bound to it by dataset and column names, so a column renamed in one must be renamed in the
 * other. The valuation multiplies in code and lets the report add up the totals; the grid report
 * leaves joins and order to its SQL statement.
 */
#include "backoffice/reports/stock/valuation_reports.h"

#include <QHash>

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/core/currency.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;

// Works in two passes: the rows are collected by id, then added in the order of `ids`. An id the
// view doesn't return is left out, an id listed twice gives two rows, and an empty list gives an
// empty table.
std::shared_ptr<rep::TableReportData> CarregaTotalizacaoEstoque(platform::db::Connection &conexao,
                                                                const QList<int> &ids)
{
    auto dados = std::make_shared<rep::TableReportData>(QStringList{
        QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("PROD_SERV"), QStringLiteral("QTD_ATUAL"),
        QStringLiteral("PRC_VENDA"), QStringLiteral("PRC_CUSTO"), QStringLiteral("CUSTO_MEDIO"),
        QStringLiteral("TOT_VENDA"), QStringLiteral("TOT_CUSTO"), QStringLiteral("TOT_MEDIO")});
    // Needed because the ids are read in several statements without an order by, so rows may
    // arrive in any order.
    QHash<int, QVariantList> porId;
    for (const QList<int> &lote : LotesIdentificadores(ids)) {
        platform::db::Query q(
            conexao, QStringLiteral("select ID_IDENTIFICADOR, PROD_SERV, QTD_ATUAL, PRC_VENDA, PRC_CUSTO, "
                                    "PRC_MEDIO from V_ESTOQUE where ID_IDENTIFICADOR in (%1)")
                         .arg(ListaInteiros(lote)));
        q.open();
        for (; !q.eof(); q.next()) {
            // A null quantity, price or cost counts as zero, so the product is still listed, with
            // zero in the totals that depend on it.
            const auto valor = [&q](int i) {
                return q.field(i).isNull() ? platform::Currency() : q.field(i).asCurrency();
            };
            const platform::Currency qtd = valor(2), venda = valor(3), custo = valor(4), medio = valor(5);
            // The values must keep the order of the column list above; PRC_MEDIO fills
            // CUSTO_MEDIO. The products are worked out in Currency and only then turned into
            // double: quantity 3 at price 2.50 gives 7.50 in TOT_VENDA.
            porId.insert(q.field(0).asInteger(),
                         {q.field(0).asInteger(), q.field(1).asString(), qtd.toDouble(), venda.toDouble(),
                          custo.toDouble(), medio.toDouble(), (venda * qtd).toDouble(),
                          (custo * qtd).toDouble(), (medio * qtd).toDouble()});
        }
    }
    // exactly the rows the browse lists, in its order
    for (int id : ids)
        if (porId.contains(id))
            dados->addRow(porId.value(id));
    return dados;
}

void MontaRelTotalizacaoEstoque(rep::Report &r, const QString &mascaraQuant, const QString &mascaraPreco)
{
    const QString ds = QStringLiteral("frxDBDSTotEstoque");
    rep::Band &rodape = AdicionaTabelaRelatorio(
        r, {ds,
            QStringLiteral("TotEstoque"),
            QString(),
            {{QStringLiteral("Código"), QStringLiteral("ID_IDENTIFICADOR"), 55, true},
             {QStringLiteral("Descrição"), QStringLiteral("PROD_SERV"), 223},
             {QStringLiteral("Quantidade"), QStringLiteral("QTD_ATUAL"), 80, true, mascaraQuant},
             {QStringLiteral("Unitário"), QStringLiteral("PRC_VENDA"), 80, true, mascaraPreco},
             {QStringLiteral("Qtd x Preço"), QStringLiteral("TOT_VENDA"), 95, true, mascaraPreco},
             {QStringLiteral("Qtd x Custo"), QStringLiteral("TOT_CUSTO"), 90, true, mascaraPreco},
             {QStringLiteral("Qtd x C. Médio"), QStringLiteral("TOT_MEDIO"), 95, true, mascaraPreco}}});
    // The band and text names looked up here and below are made from the "TotEstoque" passed
    // above. Changing that name means changing these lookups too, as their results are used
    // without a check.
    r.findBand(QStringLiteral("HDTotEstoque"))->reprintOnNewPage = true;
    // Makes the sums TotTOT_VENDA, TotTOT_CUSTO and TotTOT_MEDIO over the rows of MDTotEstoque;
    // the footer refers to them by exactly these names.
    for (const char *campo : {"TOT_VENDA", "TOT_CUSTO", "TOT_MEDIO"})
        r.addAggregate(QStringLiteral("Tot%1").arg(QLatin1String(campo)), rep::AggregateFunction::Sum,
                       ds + QStringLiteral(".") + QLatin1String(campo), QStringLiteral("MDTotEstoque"));
    // Each total sits under its column: the first four widths, 55 + 223 + 80 + 80, give 438, then
    // 438 + 95 = 533 and 533 + 90 = 623. A changed column width has to be carried over here.
    AdicionaLinhaRodape(rodape, QStringLiteral("MMTotEstoque"), QStringLiteral("Totais:"), 0,
                        {{QStringLiteral("[TotTOT_VENDA]"), 438, 95},
                         {QStringLiteral("[TotTOT_CUSTO]"), 533, 90},
                         {QStringLiteral("[TotTOT_MEDIO]"), 623, 95}});
    // One pass for each of the three footer values, V0 to V2; another total needs a higher limit.
    for (int i = 0; i < 3; ++i)
        r.findText(QStringLiteral("MMTotEstoqueV%1").arg(i))->displayFormat = mascaraPreco;
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Totalização do Estoque");
}

// The inner join drops products without an identifier, while the left joins keep those without
// stock record, group or levels, with quantity 0 when there is none. The supplier is the first by
// PREFERENCIAL descending, then by name. ID_ESTOQUE in the order keeps two products of the same
// description from mixing their rows.
std::shared_ptr<rep::TableReportData> CarregaProdutosGrade(platform::db::Connection &conexao)
{
    platform::db::Query q(
        conexao,
        QStringLiteral(
            "select e.ID_ESTOQUE, e.DESCRICAO as PROD_SERV, e.UNI_MEDIDA, g.DESCRICAO as GRUPO, (select "
            "first 1 "
            "f.NOME from TB_EST_FORNECEDOR ef inner join TB_FORNECEDOR f on f.ID_FORNEC = ef.ID_FORNEC where "
            "ef.ID_ESTOQUE = e.ID_ESTOQUE order by ef.PREFERENCIAL desc, f.NOME) as FORNECEDOR, n1.DESCRICAO "
            "as NIVEL1, n2.DESCRICAO as NIVEL2, coalesce(p.QTD_ATUAL, 0) as QTD_ATUAL from TB_ESTOQUE e "
            "inner "
            "join TB_EST_IDENTIFICADOR i on i.ID_ESTOQUE = e.ID_ESTOQUE left join TB_EST_PRODUTO p on "
            "p.ID_IDENTIFICADOR = i.ID_IDENTIFICADOR left join TB_EST_GRUPO g on g.ID_GRUPO = e.ID_GRUPO "
            "left "
            "join TB_EST_PROD_NIVEL1 n1 on n1.ID_NIVEL1 = p.ID_NIVEL1 left join TB_EST_PROD_NIVEL2 n2 on "
            "n2.ID_NIVEL2 = p.ID_NIVEL2 where e.GRADE_SERIE = 'G' and e.STATUS = 'A' order by e.DESCRICAO, "
            "e.ID_ESTOQUE, n1.DESCRICAO, n2.DESCRICAO"));
    return LeDadosConsulta(q);
}

void MontaRelProdutosGrade(rep::Report &r, const QString &mascaraQuant)
{
    const QString ds = QStringLiteral("frxDBDSProdutosGrade");
    // A new group starts when ID_ESTOQUE changes, which relies on the query returning a product's
    // rows together. arg puts the dataset name in place of every %1 in the heading, and QTD_ATUAL
    // is totalled per group.
    AdicionaGrupoRelatorio(
        r, {ds,
            QStringLiteral("Grade"),
            QStringLiteral("ID_ESTOQUE"),
            QStringLiteral("Produto: [%1.ID_ESTOQUE] - [%1.PROD_SERV]    Un. Medida: [%1.UNI_MEDIDA]    "
                           "Grupo: [%1.GRUPO]    Fornec. Preferencial: [%1.FORNECEDOR]    Grades")
                .arg(ds),
            {{QStringLiteral("Cor"), QStringLiteral("NIVEL1"), 300},
             {QStringLiteral("Tamanho"), QStringLiteral("NIVEL2"), 268},
             {QStringLiteral("Quantidade"), QStringLiteral("QTD_ATUAL"), 150, true, mascaraQuant}},
            {QStringLiteral("QTD_ATUAL")}});
    r.findBand(QStringLiteral("GHGrade"))->keepTogether = true;
    r.findText(QStringLiteral("MMTotGrade"))->text = QStringLiteral("Total:");
    r.findText(QStringLiteral("MMTotGradeV0"))->displayFormat = mascaraQuant;
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Relatório de Produtos com Grade");
}

} // namespace tavil::backoffice
