/*
 * Summarises quantity, cost, net sales and gross profit per customer and product, grouped by
 * customer or by item. The ids chosen are queried in batches; the rows of the batches are brought
 * into one field order, completed with phones and margin, sorted in memory and returned as a
 * table. The builder adds both groupings to the report, and the configuring step feeds one, hides
 * the other and computes the closing totals. The loader reads cells by their position in the field
 * list, so that list and the loader must change together.
 */
#include "backoffice/reports/sales/customer_stock_summary.h"

#include <algorithm>

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "backoffice/reports/sales/sales_summary.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::db::Query;

namespace {

// One data set per grouping, so that the unused one can be left empty while the other holds the
// rows.
const QString kDados = QStringLiteral("frxDBDSResumoVendas");
const QString kDadosItem = QStringLiteral("frxDBDSResumoVendasItem");
// amounts in the program's price mask, quantities in its quantity mask (the report base's variables)
const QString kPreco = QStringLiteral("MascaraPreco");
const QString kQuant = QStringLiteral("MascaraQuant");
// The order matters: the first ten fields are read from the query and the last two are computed.
// Positions 0 to 3 build the sort key, and 5 and 6 (cost and net sale) the margin, so a field
// inserted among them shifts those indexes.
const QStringList kCampos{
    QStringLiteral("ID_CLIENTE"),    QStringLiteral("CLIENTE"),   QStringLiteral("ID_IDENTIFICADOR"),
    QStringLiteral("DESCRICAO"),     QStringLiteral("QTD_ITEM"),  QStringLiteral("TOT_CUSTO"),
    QStringLiteral("TOT_VENDA_LIQ"), QStringLiteral("TOT_LUCRO"), QStringLiteral("TOT_DESCO"),
    QStringLiteral("TOT_ACRES"),     QStringLiteral("FONES"),     QStringLiteral("MARGEM")};

// The spaces at both ends separate this text from the pieces it is joined to. The coalesce stands
// outside the sum because a sum over nulls alone is itself null.
const char *kSomas =
    " coalesce(sum(srv.qtd_item), 0) as QTD_ITEM, coalesce(sum(srv.tot_custo), 0) as TOT_CUSTO, "
    "coalesce(sum(srv.tot_venda_liq), 0) as TOT_VENDA_LIQ, coalesce(sum(srv.tot_lucro), 0) as "
    "TOT_LUCRO, coalesce(sum(srv.tot_desco), 0) as TOT_DESCO, coalesce(sum(srv.tot_acres), 0) as "
    "TOT_ACRES ";

// A column the query does not have gives an empty text. The loader relies on this, as the query by
// item brings no phone columns.
QString texto(const rep::TableReportData &d, int r, const char *campo)
{
    const int c = d.fieldIndex(QLatin1String(campo));
    return c < 0 ? QString() : d.value(r, c).toString().trimmed();
}

} // namespace

// Joins the home and mobile phones that are filled in: area code 11 with 5550100, plus 5550199
// without a code, gives "(11) 5550100 - 5550199". An area code without a phone is dropped, and
// with no phone at all the result is empty.
QString FonesCliente(const QString &dddResid, const QString &foneResid, const QString &dddCelul,
                     const QString &foneCelul)
{
    QStringList fones;
    for (const auto &[ddd, fone] : {std::pair{dddResid, foneResid}, std::pair{dddCelul, foneCelul}})
        if (!fone.trimmed().isEmpty())
            fones << (ddd.trimmed().isEmpty() ? fone.trimmed()
                                              : QStringLiteral("(%1) %2").arg(ddd.trimmed(), fone.trimmed()));
    return fones.join(QStringLiteral(" - "));
}

// The batch holds product ids when grouping by item and customer ids otherwise; the caller must
// match it to porItem, since both are plain integers and a mix-up would go unnoticed. Both
// procedures are queried through the alias srv with the same two dates.
QString SqlResumoClienteEstoque(const TOpcoesResumoClienteEstoque &o, const QList<int> &lote)
{
    const QString proc = o.porAutorizacao ? QStringLiteral("SP_VENDAS_CLIENTE_ESTOQUE_AUTOR")
                                          : QStringLiteral("SP_VENDAS_CLIENTE_ESTOQUE");
    // The extra conditions start with " and", so they must come after the where clause. With all
    // natures chosen the list of natures is ignored.
    QString condicoes =
        o.todasNaturezas ? QString() : CondicaoNaturezas(QStringLiteral("srv.id_natope"), o.naturezas);
    // managerial documents left out unless asked for; never a condition by authorisation (they have none)
    if (!o.porAutorizacao && !o.gerencial)
        condicoes += QStringLiteral(" and srv.NF_MODELO <> 'GR'");
    // The arg call applies to this fragment alone, so the conditions added afterwards are not
    // scanned for place markers.
    if (o.porItem)
        return QStringLiteral(" select srv.ID_IDENTIFICADOR, srv.DESCRICAO, srv.ID_CLIENTE, srv.CLIENTE,") +
               QLatin1String(kSomas) +
               QStringLiteral("from %1(:DI, :DF) srv where srv.id_identificador in (%2) ")
                   .arg(proc, ListaInteiros(lote)) +
               condicoes +
               QStringLiteral(" group by srv.ID_IDENTIFICADOR, srv.DESCRICAO, srv.ID_CLIENTE, srv.CLIENTE ");
    // The left join keeps sales whose customer has no row in tb_cliente; their phones come out
    // null and print as empty. The phone columns are repeated in the group by because they are
    // selected without an aggregate.
    return QStringLiteral(
               " select srv.ID_CLIENTE, srv.CLIENTE, tbc.ddd_resid, tbc.fone_resid, tbc.DDD_CELUL, "
               "tbc.FONE_CELUL, srv.ID_IDENTIFICADOR, srv.DESCRICAO,") +
           QLatin1String(kSomas) +
           QStringLiteral("from %1(:DI, :DF) srv left join tb_cliente tbc on srv.id_cliente = tbc.id_cliente "
                          "where srv.id_cliente in (%2) ")
               .arg(proc, ListaInteiros(lote)) +
           condicoes +
           QStringLiteral(
               " group by srv.ID_CLIENTE, srv.CLIENTE, tbc.ddd_resid, tbc.fone_resid, tbc.DDD_CELUL, "
               "tbc.FONE_CELUL, srv.ID_IDENTIFICADOR, srv.DESCRICAO ");
}

// Runs one query per batch and merges the results. The optional counter receives the number of
// queries run and may be null.
std::shared_ptr<rep::TableReportData> CarregaResumoClienteEstoque(platform::db::Connection &conexao,
                                                                  const TOpcoesResumoClienteEstoque &o,
                                                                  int *consultas)
{
    QList<QVariantList> linhas;
    QList<int> ids = o.identificadores;
    // Sorts a copy, so the options keep their order. The order of ids does not decide the order of
    // the report, which is set by the sort on names further down.
    std::sort(ids.begin(), ids.end());
    if (consultas)
        *consultas = 0;
    // The batched id is one of the grouping columns, so with distinct ids the sums of a customer
    // and product pair come whole from one batch, and rows can be appended without adding them up
    // again.
    for (const QList<int> &lote : LotesIdentificadores(ids)) {
        const QString sql = SqlResumoClienteEstoque(o, lote);
        Query q(conexao, sql);
        AtribuiValores(q, sql, {{QStringLiteral("DI"), o.inicial}, {QStringLiteral("DF"), o.final}});
        const auto d = LeDadosConsulta(q);
        if (consultas)
            ++*consultas;
        for (int r = 0; r < d->rowCount(); ++r) {
            QVariantList l;
            // Cells are fetched by name because the two queries return their columns in different
            // orders: the one by item starts with the product, the other with the customer.
            for (const QString &campo : kCampos.mid(0, 10))
                l << d->value(r, d->fieldIndex(campo));
            // Adds the phones at position 10 and the margin at 11, the last two fields of the
            // list. The margin is worked out from the net sale, l[6], and the cost, l[5].
            l << FonesCliente(texto(*d, r, "DDD_RESID"), texto(*d, r, "FONE_RESID"),
                              texto(*d, r, "DDD_CELUL"), texto(*d, r, "FONE_CELUL"))
              << MargemResumoVendas(l[6].toDouble(), l[5].toDouble());
            linhas << l;
        }
    }
    // per customer: name, id, description, product; per item: description, product, name, customer
    const auto chave = [&](const QVariantList &l) {
        // The ids break ties between equal names: customers 7 and 9 with the same name would
        // otherwise have their rows mixed by description, and the groups, which break on the id,
        // would split.
        const QString cliente = l[1].toString(), descricao = l[3].toString();
        const qint64 idCliente = l[0].toLongLong(), idItem = l[2].toLongLong();
        return o.porItem ? std::tuple(descricao, idItem, cliente, idCliente)
                         : std::tuple(cliente, idCliente, descricao, idItem);
    };
    // Needed because the queries have no order by and the rows arrive batch by batch, while the
    // groups need neighbouring rows.
    std::stable_sort(linhas.begin(), linhas.end(),
                     [&](const QVariantList &a, const QVariantList &b) { return chave(a) < chave(b); });
    auto t = std::make_shared<rep::TableReportData>(kCampos);
    for (const QVariantList &l : linhas)
        t->addRow(l);
    return t;
}

void MontaRelResumoClienteEstoque(rep::Report &r)
{
    AdicionaLinhaFiltro(r);
    // Value columns shared by both groupings; each grouping puts its own two leading columns in
    // front, so a change here shows in both layouts.
    const std::vector<ColunaSecao> valores{
        {QStringLiteral("Quantidade"), QStringLiteral("QTD_ITEM"), 75, true, kQuant},
        {QStringLiteral("Custo Compra"), QStringLiteral("TOT_CUSTO"), 80, true, kPreco},
        {QStringLiteral("Vendido Por"), QStringLiteral("TOT_VENDA_LIQ"), 80, true, kPreco},
        {QStringLiteral("Lucro Bruto"), QStringLiteral("TOT_LUCRO"), 80, true, kPreco},
        {QStringLiteral("%"), QStringLiteral("MARGEM"), 45, true, kPreco}};
    std::vector<ColunaSecao> cliente{{QStringLiteral("Ident."), QStringLiteral("ID_IDENTIFICADOR"), 50, true},
                                     {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 150}};
    cliente.insert(cliente.end(), valores.begin(), valores.end());
    // The quantity is not totalled per customer, where the lines are different products; the
    // grouping by item below does total it, since its lines share one product.
    AdicionaGrupoRelatorio(
        r, {kDados,
            QStringLiteral("Cliente"),
            QStringLiteral("ID_CLIENTE"),
            QStringLiteral("Cliente: [%1.ID_CLIENTE] - [%1.CLIENTE] | Fones: [%1.FONES]").arg(kDados),
            cliente,
            {QStringLiteral("TOT_CUSTO"), QStringLiteral("TOT_VENDA_LIQ"), QStringLiteral("TOT_LUCRO")}});
    std::vector<ColunaSecao> item{{QStringLiteral("Cód."), QStringLiteral("ID_CLIENTE"), 50, true},
                                  {QStringLiteral("Cliente"), QStringLiteral("CLIENTE"), 150}};
    item.insert(item.end(), valores.begin(), valores.end());
    AdicionaGrupoRelatorio(r, {kDadosItem,
                               QStringLiteral("Item"),
                               QStringLiteral("ID_IDENTIFICADOR"),
                               QStringLiteral("Item: [%1.ID_IDENTIFICADOR] - [%1.DESCRICAO]").arg(kDadosItem),
                               item,
                               {QStringLiteral("QTD_ITEM"), QStringLiteral("TOT_CUSTO"),
                                QStringLiteral("TOT_VENDA_LIQ"), QStringLiteral("TOT_LUCRO")}});
    // the closing totals, line by line from 0
    AdicionaTotaisResumo(r, QStringLiteral("SBResumo"),
                         {{QStringLiteral("Total Acréscimos:"), QStringLiteral("TotalAcrescimos")},
                          {QStringLiteral("Total Descontos:"), QStringLiteral("TotalDescontos")},
                          {QStringLiteral("Total Geral (Líquido):"), QStringLiteral("TotalLiquido")}},
                         kPreco);
    // The band is dereferenced straight from the lookup, so it must exist by now; keep this after
    // the closing totals, which name the same band.
    rep::Band &resumo = *r.findBand(QStringLiteral("SBResumo"));
    AdicionaNotaRodape(resumo, QStringLiteral("MMObservacao"),
                       QStringLiteral("Observação: Este relatório inclui operações de ECF."));
    // Neutral values until ConfiguraRelResumoClienteEstoque sets the real ones.
    r.setVariable(QStringLiteral("Filtro"), QString());
    r.setVariable(QStringLiteral("bBrowseClientes"), false);
    r.setVariable(QStringLiteral("bBrowseEstoque"), false);
}

void ConfiguraRelResumoClienteEstoque(rep::Report &r, const TOpcoesResumoClienteEstoque &o,
                                      const QString &filtro,
                                      const std::shared_ptr<rep::TableReportData> &linhas)
{
    // Takes over the field names of the loaded rows, so the hidden grouping still finds its
    // columns but has no rows to print.
    const auto vazio = std::make_shared<rep::TableReportData>(linhas->fieldNames());
    r.setDataSet(kDados, o.porItem ? vazio : linhas);
    r.setDataSet(kDadosItem, o.porItem ? linhas : vazio);
    // The three bands of each grouping are switched on or off together and in both directions, so
    // a report shown by item can be set back to customers.
    for (const char *b : {"GHCliente", "MDCliente", "GFCliente"})
        r.findBand(QLatin1String(b))->visible = !o.porItem;
    for (const char *b : {"GHItem", "MDItem", "GFItem"})
        r.findBand(QLatin1String(b))->visible = o.porItem;
    // the closing totals, line by line from 0
    double acrescimos = 0, descontos = 0, liquido = 0;
    // Sums the loaded rows themselves, so the totals do not depend on which grouping shows them.
    // The net total adds up TOT_VENDA_LIQ as loaded; surcharges and discounts are totalled beside
    // it and not applied to it again. Without rows the three stay at 0.
    for (int i = 0; i < linhas->rowCount(); ++i) {
        acrescimos += linhas->value(i, linhas->fieldIndex(QStringLiteral("TOT_ACRES"))).toDouble();
        descontos += linhas->value(i, linhas->fieldIndex(QStringLiteral("TOT_DESCO"))).toDouble();
        liquido += linhas->value(i, linhas->fieldIndex(QStringLiteral("TOT_VENDA_LIQ"))).toDouble();
    }
    r.setVariable(QStringLiteral("TotalAcrescimos"), acrescimos);
    r.setVariable(QStringLiteral("TotalDescontos"), descontos);
    r.setVariable(QStringLiteral("TotalLiquido"), liquido);
    r.setVariable(QStringLiteral("Filtro"), filtro);
    // These two flags are opposites and follow the same option as the visible bands.
    r.setVariable(QStringLiteral("bBrowseClientes"), !o.porItem);
    r.setVariable(QStringLiteral("bBrowseEstoque"), o.porItem);
    r.findText(QStringLiteral("MMTituloRel"))->text =
        o.porItem ? QStringLiteral("Resumo de Vendas por Item/Cliente")
                  : QStringLiteral("Resumo de Vendas por Cliente");
}

} // namespace tavil::backoffice
