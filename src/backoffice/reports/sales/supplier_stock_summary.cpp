/*
 * Sums purchases over a selection of suppliers or products that may be too long for one statement.
 * CarregaResumoFornecedorEstoque splits the ids into batches, runs SqlResumoFornecedorEstoque for
 * each and sorts the collected rows in memory, since no single query sees them all.
 * MontaRelResumoFornecedorEstoque lays out a supplier grouping and an item grouping in the same
 * report. ConfiguraRelResumoFornecedorEstoque, which must run after it, feeds one of them, hides
 * the other and computes the grand totals from the loaded rows.
 */
#include "backoffice/reports/sales/supplier_stock_summary.h"

#include <algorithm>

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::db::Query;

namespace {

const QString kFornecedor = QStringLiteral("frxDBDSResumoCompras");
const QString kItem = QStringLiteral("frxDBDSResumoComprasItem");
// amounts in the program's price mask, quantities in its quantity mask (the report base's variables)
const QString kPreco = QStringLiteral("MascaraPreco");
// The order matters: the sort in CarregaResumoFornecedorEstoque reads positions 0 to 3 as supplier
// id, supplier name, item id and description.
const QStringList kCampos{QStringLiteral("ID_FORNEC"),        QStringLiteral("FORNECEDOR"),
                          QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("DESCRICAO"),
                          QStringLiteral("QTD_ITEM"),         QStringLiteral("TOT_COMPRA"),
                          QStringLiteral("TOT_DESCO"),        QStringLiteral("TOT_ACRES")};

// A piece of a select list for a grouped query whose source is called src. Its outer spaces keep
// it apart from the text around it. With the additional values, a purchase of 100 with 10 of
// freight, 5 of IPI and 3 of tot_icm_deso costs 112. Discounts and surcharges stay in columns of
// their own and do not alter TOT_COMPRA.
QString custo(const TOpcoesResumoFornecedorEstoque &o)
{
    return QStringLiteral(" coalesce(sum(src.tot_compra),0) ") +
           (o.valoresAdicionais
                ? QStringLiteral("+ sum(tot_frete) + sum(tot_seguro) + sum(tot_despesa) + sum(tot_ipi) "
                                 "+ sum(tot_st) - sum(tot_icm_deso)")
                : QString()) +
           QStringLiteral(" as TOT_COMPRA, coalesce(sum(src.tot_desco),0) as TOT_DESCO, "
                          "coalesce(sum(src.tot_acres),0) as TOT_ACRES ");
}

// A null amount counts as 0, and a table without rows gives 0.
double soma(const rep::TableReportData &d, const QString &campo)
{
    double s = 0;
    for (int r = 0; r < d.rowCount(); ++r)
        s += d.value(r, d.fieldIndex(campo)).toDouble();
    return s;
}

} // namespace

// The ids in lote are suppliers or products depending on porItem, so the options and the batch
// must agree. Neither form has an order clause, because the caller sorts after joining the
// batches.
QString SqlResumoFornecedorEstoque(const TOpcoesResumoFornecedorEstoque &o, const QList<int> &lote)
{
    if (!o.porItem)
        return QStringLiteral(" select src.ID_FORNEC, src.FORNECEDOR, src.ID_IDENTIFICADOR, src.DESCRICAO, "
                              "coalesce(sum(src.qtd_item),0) as QTD_ITEM,") +
               custo(o) +
               QStringLiteral(
                   " from SP_COMPRAS_FORNEC_ESTOQUE(:DI, :DF) src where src.id_fornec in (%1) group by "
                   "src.ID_FORNEC, src.FORNECEDOR, src.ID_IDENTIFICADOR, src.DESCRICAO ")
                   .arg(ListaInteiros(lote));
    // The conversion divides when operacao is 1 and multiplies otherwise: with a conversor of 12,
    // a quantity of 24 becomes 2 in the first case and 288 in the second.
    const QString quantidade =
        o.fatorConversao
            ? QStringLiteral("case when src.operacao = 1 then coalesce(sum(src.qtd_item/src.conversor),0) "
                             "else coalesce(sum(src.qtd_item*src.conversor),0) end ")
            : QStringLiteral(" coalesce(sum(src.qtd_item),0) ");
    // Two levels of grouping are needed because the case tests operacao outside the sum, which
    // forces it into the inner group by. The outer query then merges those partial rows into one
    // per supplier and product: partial quantities of 2 and 30 come out as a single row of 32.
    return QStringLiteral(
               "select id_fornec, fornecedor, id_identificador, descricao, sum(qtd_item) as qtd_item, "
               "sum(tot_compra) as tot_compra, sum(tot_desco) as tot_desco, sum(tot_acres) as tot_acres "
               "from ( select src.ID_FORNEC, src.FORNECEDOR, src.ID_IDENTIFICADOR, src.DESCRICAO, ") +
           quantidade + QStringLiteral(" as QTD_ITEM,") + custo(o) +
           QStringLiteral(
               " from SP_COMPRAS_FORNEC_ESTOQUE(:DI, :DF) src where src.id_identificador in (%1) group by "
               "src.ID_IDENTIFICADOR, src.DESCRICAO, src.ID_FORNEC, src.FORNECEDOR, src.operacao, "
               "src.conversor) x group by id_fornec, fornecedor, id_identificador, descricao")
               .arg(ListaInteiros(lote));
}

// The counter is optional. When given, it is reset first, so it reads 0 if there was nothing to
// query, and otherwise holds the number of statements run.
std::shared_ptr<rep::TableReportData> CarregaResumoFornecedorEstoque(platform::db::Connection &conexao,
                                                                     const TOpcoesResumoFornecedorEstoque &o,
                                                                     int *consultas)
{
    QList<QVariantList> linhas;
    QList<int> ids = o.identificadores;
    std::sort(ids.begin(), ids.end());
    if (consultas)
        *consultas = 0;
    // Rows of different batches are appended and never added together. The totals per supplier and
    // product are therefore right only while an id belongs to a single batch.
    for (const QList<int> &lote : LotesIdentificadores(ids)) {
        const QString sql = SqlResumoFornecedorEstoque(o, lote);
        Query q(conexao, sql);
        AtribuiValores(q, sql, {{QStringLiteral("DI"), o.inicial}, {QStringLiteral("DF"), o.final}});
        const auto d = LeDadosConsulta(q);
        if (consultas)
            ++*consultas;
        // Values are fetched by field name and stored in the order of kCampos, so the row
        // positions do not depend on the select list.
        for (int r = 0; r < d->rowCount(); ++r) {
            QVariantList l;
            for (const QString &campo : kCampos)
                l << d->value(r, d->fieldIndex(campo));
            linhas << l;
        }
    }
    // The first two parts of the key keep each printed group in one block. The id settles equal
    // names: two suppliers with the same name and ids 7 and 12 stay apart instead of having their
    // items mixed. Names compare by character code, so capitals come before small letters and
    // "Água" comes after "Zinco".
    const auto chave = [&](const QVariantList &l) {
        const QString fornecedor = l[1].toString(), descricao = l[3].toString();
        const qint64 idFornec = l[0].toLongLong(), idItem = l[2].toLongLong();
        return o.porItem ? std::tuple(descricao, idItem, fornecedor, idFornec)
                         : std::tuple(fornecedor, idFornec, descricao, idItem);
    };
    std::stable_sort(linhas.begin(), linhas.end(),
                     [&](const QVariantList &a, const QVariantList &b) { return chave(a) < chave(b); });
    // The table has its eight fields even when no row was found, and the configuration step relies
    // on them.
    auto t = std::make_shared<rep::TableReportData>(kCampos);
    for (const QVariantList &l : linhas)
        t->addRow(l);
    return t;
}

// The two groupings mirror each other, supplier over items and item over suppliers, and share the
// same quantity and cost columns and sums.
void MontaRelResumoFornecedorEstoque(rep::Report &r)
{
    AdicionaLinhaFiltro(r);
    const ColunaSecao quantidade{QStringLiteral("Quantidade"), QStringLiteral("QTD_ITEM"), 80, true,
                                 QStringLiteral("MascaraQuant")};
    const ColunaSecao custo{QStringLiteral("Custo Compra"), QStringLiteral("TOT_COMPRA"), 90, true, kPreco};
    const QStringList somas{QStringLiteral("QTD_ITEM"), QStringLiteral("TOT_COMPRA")};
    AdicionaGrupoRelatorio(r,
                           {kFornecedor,
                            QStringLiteral("Fornecedor"),
                            QStringLiteral("ID_FORNEC"),
                            QStringLiteral("Fornecedor: [%1.ID_FORNEC] - [%1.FORNECEDOR]").arg(kFornecedor),
                            {{QStringLiteral("Ident."), QStringLiteral("ID_IDENTIFICADOR"), 50, true},
                             {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 250},
                             quantidade,
                             custo},
                            somas});
    AdicionaGrupoRelatorio(r, {kItem,
                               QStringLiteral("Item"),
                               QStringLiteral("ID_IDENTIFICADOR"),
                               QStringLiteral("Item: [%1.ID_IDENTIFICADOR] - [%1.DESCRICAO]").arg(kItem),
                               {{QStringLiteral("Cod."), QStringLiteral("ID_FORNEC"), 50, true},
                                {QStringLiteral("Fornecedor"), QStringLiteral("FORNECEDOR"), 250},
                                quantidade,
                                custo},
                               somas});
    // These lines print variables filled by ConfiguraRelResumoFornecedorEstoque, as they cover the
    // whole report and not one group.
    AdicionaTotaisResumo(r, QStringLiteral("SBResumo"),
                         {{QStringLiteral("Total Acréscimos:"), QStringLiteral("TotalAcrescimos")},
                          {QStringLiteral("Total Descontos:"), QStringLiteral("TotalDescontos")},
                          {QStringLiteral("Total Custo:"), QStringLiteral("TotalCusto")}},
                         kPreco);
    r.setVariable(QStringLiteral("Filtro"), QString());
    r.setVariable(QStringLiteral("bBrowseFornecedores"), false);
    r.setVariable(QStringLiteral("bBrowseEstoque"), false);
}

// The rows must be a valid table, possibly an empty one, because its field names and sums are read
// without a null test.
void ConfiguraRelResumoFornecedorEstoque(rep::Report &r, const TOpcoesResumoFornecedorEstoque &o,
                                         const QString &filtro,
                                         const std::shared_ptr<rep::TableReportData> &linhas)
{
    // Copying the field names lets the hidden grouping resolve its columns while having no rows to
    // print.
    const auto vazio = std::make_shared<rep::TableReportData>(linhas->fieldNames());
    r.setDataSet(kFornecedor, o.porItem ? vazio : linhas);
    r.setDataSet(kItem, o.porItem ? linhas : vazio);
    // Header, data and footer bands are switched together, since a band left visible would belong
    // to the grouping that has no data.
    for (const char *b : {"GHFornecedor", "MDFornecedor", "GFFornecedor"})
        r.findBand(QLatin1String(b))->visible = !o.porItem;
    for (const char *b : {"GHItem", "MDItem", "GFItem"})
        r.findBand(QLatin1String(b))->visible = o.porItem;
    // The sums run over all the rows, whichever grouping prints. Total cost is the plain sum of
    // TOT_COMPRA, with the discounts and surcharges shown beside it and not netted.
    r.setVariable(QStringLiteral("TotalAcrescimos"), soma(*linhas, QStringLiteral("TOT_ACRES")));
    r.setVariable(QStringLiteral("TotalDescontos"), soma(*linhas, QStringLiteral("TOT_DESCO")));
    r.setVariable(QStringLiteral("TotalCusto"), soma(*linhas, QStringLiteral("TOT_COMPRA")));
    r.setVariable(QStringLiteral("Filtro"), filtro);
    r.setVariable(QStringLiteral("bBrowseFornecedores"), !o.porItem);
    r.setVariable(QStringLiteral("bBrowseEstoque"), o.porItem);
    r.findText(QStringLiteral("MMTituloRel"))->text =
        o.porItem ? QStringLiteral("Resumo de Compras por Item/Fornecedor")
                  : QStringLiteral("Resumo de Compras por Fornecedor");
}

} // namespace tavil::backoffice
