/*
 * Loads, lays out and fills the orders and quotations report in one of three shapes: a plain list,
 * orders with their items, or items summed per product. CarregaPedidos turns the options into one
 * shared filter and runs one or two queries; MontaRelPedidos builds the bands of all three shapes;
 * ConfiguraRelPedidos then binds the datasets, shows the chosen shape and sets the variables.
 * Build before configuring, because bands and texts are found again by the names given while
 * building. Load and configure with the same options, since the loaded data does not say which
 * query filled it.
 */
#include "backoffice/reports/commercial/orders_report.h"

#include <QSet>

#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::db::Query;

namespace {

// These names link the band definitions, the bracketed expressions in the texts and the setDataSet
// calls. A dataset bound under another name would not reach its bands.
const QString kDsPedidos = QStringLiteral("frxDBDSPedidos");
const QString kDsItens = QStringLiteral("frxDBDSPedidosItens");
const QString kDsAgrupados = QStringLiteral("frxDBDSPedidosAgrupados");
const QString kDsTotItens = QStringLiteral("frxDBDSTotItens");
const QString kPreco = QStringLiteral("#,##0.00");
// quantities in the program's quantity mask (the report base's variable)
const QString kQuant = QStringLiteral("MascaraQuant");
// Besides the weights, this mask formats the quantity and average price of the per-product table,
// so an average of 2.5 shows four decimals there.
const QString kPeso = QStringLiteral("#,##0.0000");

// Gives the column the period is compared with, which is also the second sort key of the items
// query. Entrega is a column of the item view vpi, so it can be used just where that view is
// joined; the other two belong to the order view vpv.
QString colunaData(DataPedidos d)
{
    // Emissao leaves the switch and reaches the final return, which also serves a value outside
    // the enumeration.
    switch (d) {
    case DataPedidos::Validade:
        return QStringLiteral("vpv.dt_valida");
    case DataPedidos::Entrega:
        return QStringLiteral("vpi.prazo_entrega");
    case DataPedidos::Emissao:
        break;
    }
    return QStringLiteral("vpv.dt_pedido");
}

// Builds the filter shared by the queries of this report, without a leading "where". The text ends
// in a line break so that callers can append "group by", "order by" or a further "and" directly.
// Each placeholder written here must be bound in vincula.
QString condicoes(const TOpcoesPedidos &o)
{
    // The plain list does not join the item view, so the chosen date counts just for items or
    // grouping. With both off and Entrega chosen, the period still compares vpv.dt_pedido.
    const QString data = colunaData(o.itens || o.agrupar ? o.data : DataPedidos::Emissao);
    // One arg call replaces both occurrences of %1. The period includes both end dates.
    QString c =
        QStringLiteral("(vpv.id_modulo = :MODULO)\r\nand %1 >= :DATAI and %1 <= :DATAF\r\n").arg(data);
    // An order that expires today is still pending, because the comparison is >=. One without an
    // expiry date drops out here, as a comparison with null is not true.
    if (o.pendentes)
        c += QStringLiteral(" and (vpv.ID_STATUS) not in (2, 9) \r\n and vpv.dt_valida >= :HOJE\r\n");
    else
        c += QStringLiteral(" and (vpv.ID_STATUS) not in (2) \r\n");
    return c;
}

// Counterpart of condicoes: HOJE is bound under the same test that writes :HOJE into the SQL, so
// the two must change together.
void vincula(Query &q, const TOpcoesPedidos &o)
{
    // toInt gives 0 for a text that is not a number, and the query then looks for module 0.
    q.param(QStringLiteral("MODULO")).setInteger(o.modulo.toInt());
    q.param(QStringLiteral("DATAI")).setDate(o.inicial);
    q.param(QStringLiteral("DATAF")).setDate(o.final);
    if (o.pendentes)
        q.param(QStringLiteral("HOJE")).setDate(o.hoje);
}

// Runs one query and returns its rows as a table. The SQL must contain condicoes of the same
// options, because those are the parameters bound here.
std::shared_ptr<rep::TableReportData> le(platform::db::Connection &c, const QString &sql,
                                         const TOpcoesPedidos &o)
{
    Query q(c, sql);
    vincula(q, o);
    return LeDadosConsulta(q);
}

// Shared by the list and the items query. VLR_TOTAL is renamed to TOTAL because the items query
// also selects the item's own VLR_TOTAL, and the two would otherwise share a name. comCabecalho
// and totalPedidos look up several of these fields by name.
const QString kColunasPedido = QStringLiteral(
    "vpv.ID_PEDIDO, vpv.DT_PEDIDO, vpv.DT_VALIDA, vpv.CLIENTE, vpv.FORMA_PAGTO, vpv.VLR_TOTAL as TOTAL,\r\n"
    "vpv.ID_MODULO, vpv.PESO_TOTAL, vpv.VLT_TOTAL_FRETE_IPI");

// Shows or hides one column, that is its heading (found by position) and its value (found by
// field). Positions count from 0 in the column list of MontaRelPedidos, so inserting a column
// there shifts the numbers passed here. Both texts must exist, as the pointers are used directly.
void mostra(rep::Report &r, const QString &tabela, int coluna, const QString &campo, bool exibir)
{
    r.findText(QStringLiteral("MMCol%1%2").arg(tabela).arg(coluna))->visible = exibir;
    r.findText(QStringLiteral("MM%1%2").arg(tabela, campo))->visible = exibir;
}

// The order's heading in the items layout: number, date, customer, due date, total, payment and weight.
QString cabecalhoPedido()
{
    // PESO_TEXTO follows the payment with no space between them, because comCabecalho puts the gap
    // inside the weight text; an order shown without weight then leaves no trailing gap.
    return QStringLiteral(
               "Número: [%1.ID_PEDIDO]  Data: [%1.DATA]  Cliente: [%1.CLIENTE]  Vencimento: "
               "[%1.VENCIMENTO]  Valor Total: [%1.VALOR]  Pagamento: [%1.FORMA_PAGTO][%1.PESO_TEXTO]")
        .arg(kDsItens);
}

// The item rows with the heading's texts of their order.
std::shared_ptr<rep::TableReportData> comCabecalho(const rep::TableReportData &d, bool peso)
{
    QStringList campos = d.fieldNames();
    // The lookup is case-sensitive and gives -1 for a missing field.
    const auto indice = [&](const char *n) { return int(campos.indexOf(QLatin1String(n))); };
    const int dtPedido = indice("DT_PEDIDO"), dtValida = indice("DT_VALIDA"),
              valor = indice("VLT_TOTAL_FRETE_IPI"), pesoTotal = indice("PESO_TOTAL");
    // The new fields go behind the query's own, so the original positions stay valid. Their order
    // must match the order in which the values are appended to each row below.
    auto r = std::make_shared<rep::TableReportData>(
        campos + QStringList{QStringLiteral("DATA"), QStringLiteral("VENCIMENTO"), QStringLiteral("VALOR"),
                             QStringLiteral("PESO_TEXTO")});
    // A fixed locale keeps the heading the same on each machine: 1234.5 becomes "1.234,50".
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (int i = 0; i < d.rowCount(); ++i) {
        QVariantList l;
        for (int f = 0; f < campos.size(); ++f)
            l << d.value(i, f);
        // A null date becomes an invalid QDate, whose text is empty, so the heading shows nothing
        // after its label.
        l << d.value(i, dtPedido).toDate().toString(QStringLiteral("dd/MM/yyyy"))
          << d.value(i, dtValida).toDate().toString(QStringLiteral("dd/MM/yyyy"))
          << br.toString(d.value(i, valor).toDouble(), 'f', 2)
          << (peso ? QStringLiteral("  Peso Total: ") + br.toString(d.value(i, pesoTotal).toDouble(), 'f', 4)
                   : QString());
        r->addRow(l);
    }
    return r;
}

// The sum of VLT_TOTAL_FRETE_IPI over the orders of the rows (each order once).
double totalPedidos(const rep::TableReportData &d)
{
    // The items query repeats an order's total on each of its item rows, so a plain sum would
    // count it several times. Order 7 of 100.00 with three items and order 8 of 50.00 with one
    // give 150.00, not 350.00.
    const int id = int(d.fieldNames().indexOf(QStringLiteral("ID_PEDIDO")));
    const int valor = int(d.fieldNames().indexOf(QStringLiteral("VLT_TOTAL_FRETE_IPI")));
    QSet<int> vistos;
    double total = 0;
    for (int i = 0; i < d.rowCount(); ++i)
        if (!vistos.contains(d.value(i, id).toInt())) {
            vistos.insert(d.value(i, id).toInt());
            total += d.value(i, valor).toDouble();
        }
    return total;
}

} // namespace

// Fills `pedidos` with the rows of whichever shape is chosen, so its fields differ between shapes.
// `totItens` has rows just in the items shape but is never null on return.
TDadosPedidos CarregaPedidos(platform::db::Connection &c, const TOpcoesPedidos &o)
{
    TDadosPedidos d;
    const QString cond = condicoes(o);
    // Grouping is tested first and wins over items; ConfiguraRelPedidos follows the same
    // precedence. The delivery date is part of the group key, so a product with two dates gives
    // two rows. VLR_TOTAL holds the average price here: 25.00 over a quantity of 10 gives 2.50.
    if (o.agrupar) {
        // a product whose quantities add up to 0 has an average price of 0
        d.pedidos =
            le(c,
               QStringLiteral(
                   "select vpi.id_identificador, vpi.descricao,  vpi.prazo_entrega, sum(vpi.qtd_item) "
                   "as qtd_item,\r\ncase when sum(vpi.qtd_item) = 0 then cast(0 as numeric(15,2)) "
                   "else cast(sum(vpi.vlr_total) / sum(vpi.qtd_item) as numeric(15,2)) end AS "
                   "vlr_total\r\nfrom v_pedido_venda vpv\r\nleft join v_ped_venda_item vpi on "
                   "vpi.id_pedido = vpv.id_pedido\r\nwhere (vpi.id_identificador is not null)\r\nand ") +
                   cond +
                   QStringLiteral("group by vpi.id_identificador, vpi.descricao, vpi.prazo_entrega\r\n"
                                  "order by vpi.id_identificador"),
               o);
    } else if (o.itens) {
        // Both item queries share this source, so they cover the same orders. The left join keeps
        // an order without items as a row with null item fields, except when the period filters by
        // delivery date, which a null cannot satisfy.
        const QString origem = QStringLiteral("from v_pedido_venda vpv\r\nleft join v_ped_venda_item vpi on "
                                              "vpi.id_pedido = vpv.id_pedido\r\nwhere ") +
                               cond;
        // ID_PEDIDO must stay the first sort key: the report starts a new group whenever it
        // changes, and an order with scattered rows would be printed in pieces.
        d.pedidos =
            le(c,
               QStringLiteral("select ") + kColunasPedido +
                   QStringLiteral(",\r\nvpi.ID_IDENTIFICADOR, vpi.DESCRICAO, vpi.QTD_ITEM, vpi.VLR_UNITARIO, "
                                  "vpi.VLR_DESCONTO, vpi.VLR_TOTAL,\r\nvpi.PRAZO_ENTREGA, vpi.PESO\r\n") +
                   origem + QStringLiteral("order by vpv.ID_PEDIDO, ") + colunaData(o.data),
               o);
        // The extra condition drops the rows that the left join adds for orders without items;
        // they would otherwise form a product with no code.
        d.totItens =
            le(c,
               QStringLiteral("select vpi.id_identificador, vpi.prazo_entrega, vpi.descricao, "
                              "sum(vpi.qtd_item) as qtd_item,\r\nsum(vpi.vlr_unitario) as vlr_unitario, "
                              "sum(vpi.vlr_total) as vlr_total\r\n") +
                   origem +
                   QStringLiteral("and vpi.id_identificador is not null\r\n"
                                  "group by vpi.id_identificador, vpi.prazo_entrega, vpi.descricao\r\n"
                                  "order by vpi.id_identificador"),
               o);
    } else {
        d.pedidos = le(c,
                       QStringLiteral("select ") + kColunasPedido +
                           QStringLiteral("\r\nfrom V_PEDIDO_VENDA vpv\r\nwhere ") + cond +
                           QStringLiteral("order by vpv.ID_PEDIDO, ") + colunaData(DataPedidos::Emissao),
                       o);
    }
    // An empty table stands in for the totals that were not queried, so callers need no null
    // check.
    if (!d.totItens)
        d.totItens = std::make_shared<rep::TableReportData>(QStringList());
    return d;
}

// Builds the bands of all shapes, which stay in the report whichever one is printed. The report
// must already have its first page. The widths in each of the four column lists add up to 718, so
// widening one column means narrowing another.
void MontaRelPedidos(rep::Report &r)
{
    rep::Band &nota = r.pages.front()->addBand(rep::BandKind::ColumnHeader, QStringLiteral("CHPeso"), 18);
    TextoLinhaRelatorio(
        nota, QStringLiteral("MMNotaPeso"), 0, 1, LarguraRelatorio,
        QStringLiteral("Para apresentar o peso no cabeçalho de cada pedido é necessário ter o produto "
                       "já cadastrado com o peso no momento que lança o pedido"))
        .style.fontSize = 7;
    // the list of orders
    rep::Band &lista = AdicionaTabelaRelatorio(
        r, {kDsPedidos,
            QStringLiteral("Pedidos"),
            QString(),
            {{QStringLiteral("Número"), QStringLiteral("ID_PEDIDO"), 60, true},
             {QStringLiteral("Data"), QStringLiteral("DT_PEDIDO"), 70, false, QStringLiteral("dd/mm/yyyy")},
             {QStringLiteral("Cliente"), QStringLiteral("CLIENTE"), 228},
             {QStringLiteral("Vencimento"), QStringLiteral("DT_VALIDA"), 70, false,
              QStringLiteral("dd/mm/yyyy")},
             {QStringLiteral("Valor Total"), QStringLiteral("VLT_TOTAL_FRETE_IPI"), 90, true, kPreco},
             {QStringLiteral("Pagamento"), QStringLiteral("FORMA_PAGTO"), 120},
             {QStringLiteral("Peso Total"), QStringLiteral("PESO_TOTAL"), 80, true, kPeso}}});
    r.findBand(QStringLiteral("HDPedidos"))->reprintOnNewPage = true;
    // The total sits under Valor Total: the columns before it take 60 + 70 + 228 + 70 = 428. It
    // prints a variable that ConfiguraRelPedidos computes.
    AdicionaLinhaRodape(lista, QStringLiteral("MMTotPedidos"), QStringLiteral("Total: "), 0,
                        {{QStringLiteral("[TotalPedidos]"), 428, 90}});
    // each order with its items
    AdicionaGrupoRelatorio(r,
                           {kDsItens,
                            QStringLiteral("Itens"),
                            QStringLiteral("ID_PEDIDO"),
                            cabecalhoPedido(),
                            {{QStringLiteral("Código"), QStringLiteral("ID_IDENTIFICADOR"), 60, true},
                             {QStringLiteral("Descrição do Item"), QStringLiteral("DESCRICAO"), 258},
                             {QStringLiteral("Quant."), QStringLiteral("QTD_ITEM"), 70, true, kQuant},
                             {QStringLiteral("Vlr. Unit."), QStringLiteral("VLR_UNITARIO"), 80, true, kPreco},
                             {QStringLiteral("Total"), QStringLiteral("VLR_TOTAL"), 90, true, kPreco},
                             {QStringLiteral("Peso"), QStringLiteral("PESO"), 80, true, kPeso},
                             {QStringLiteral("Entrega"), QStringLiteral("PRAZO_ENTREGA"), 80, false,
                              QStringLiteral("dd/mm/yyyy")}},
                            {}});
    // The heading packs up to seven values into one line, hence the small font.
    r.findText(QStringLiteral("MMGrupoItens"))->style.fontSize = 7;
    // an order's footer only closes it (no sums)
    r.findText(QStringLiteral("MMTotItens"))->visible = false;
    rep::Band &itens = AdicionaTabelaRelatorio(
        r, {kDsTotItens,
            QStringLiteral("TotItens"),
            QStringLiteral("Total dos itens"),
            {{QStringLiteral("Código"), QStringLiteral("ID_IDENTIFICADOR"), 60, true},
             {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 338},
             {QStringLiteral("Quant."), QStringLiteral("QTD_ITEM"), 80, true, kQuant},
             {QStringLiteral("Vlr. Unit."), QStringLiteral("VLR_UNITARIO"), 110, true, kPreco},
             {QStringLiteral("Total"), QStringLiteral("VLR_TOTAL"), 130, true, kPreco}}});
    // The offset is 60 + 338 + 80 + 110 = 588, the left edge of the Total column. The value is the
    // orders' total from totalPedidos, not a sum of the column above.
    AdicionaLinhaRodape(itens, QStringLiteral("MMTotalItens"), QStringLiteral("Total: "), 0,
                        {{QStringLiteral("[TotalPedidos]"), 588, 130}});
    // the items per product
    AdicionaTabelaRelatorio(r,
                            {kDsAgrupados,
                             QStringLiteral("Agrupados"),
                             QString(),
                             {{QStringLiteral("Cód. Produto"), QStringLiteral("ID_IDENTIFICADOR"), 80, true},
                              {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 358},
                              {QStringLiteral("Qtde Vendida"), QStringLiteral("QTD_ITEM"), 100, true, kPeso},
                              {QStringLiteral("Preço Médio"), QStringLiteral("VLR_TOTAL"), 100, true, kPeso},
                              {QStringLiteral("Entrega"), QStringLiteral("PRAZO_ENTREGA"), 80, false,
                               QStringLiteral("dd/mm/yyyy")}}});
    r.findBand(QStringLiteral("HDAgrupados"))->reprintOnNewPage = true;
    // Starting values for the variables, so that the footers' expressions have something to read
    // before the first configuration.
    r.setVariable(QStringLiteral("TotalPedidos"), 0.0);
    for (const char *nome : {"bEntrega", "bPendentes", "bItens", "bExibePeso", "bItensAgrupados"})
        r.setVariable(QLatin1String(nome), false);
    r.setVariable(QStringLiteral("bModulo"), QStringLiteral("4"));
}

// Prepares a report built by MontaRelPedidos for one run. It sets visibility both ways, on and
// off, so nothing depends on what an earlier run left.
void ConfiguraRelPedidos(rep::Report &r, const TOpcoesPedidos &o, const TDadosPedidos &d)
{
    // Grouping overrides the items and weight options. The delivery column gets its own flag per
    // shape: this one is for the items, the grouped table tests its own below.
    const bool itens = o.itens && !o.agrupar;
    const bool peso = o.peso && !o.agrupar;
    const bool entrega = o.entrega && itens;
    // a layout not in use gets an empty dataset with the fields its bands read
    const auto vazio = [](const char *campos) {
        return std::make_shared<rep::TableReportData>(QString::fromLatin1(campos).split(QLatin1Char(',')));
    };
    r.setDataSet(kDsPedidos,
                 !o.itens && !o.agrupar
                     ? d.pedidos
                     : vazio("ID_PEDIDO,DT_PEDIDO,CLIENTE,DT_VALIDA,VLT_TOTAL_FRETE_IPI,FORMA_PAGTO,"
                             "PESO_TOTAL"));
    // The empty version also lists the four texts made by comCabecalho, and the customer and
    // payment, because the group heading reads them besides the columns.
    r.setDataSet(kDsItens,
                 itens ? comCabecalho(*d.pedidos, peso)
                       : vazio("ID_PEDIDO,ID_IDENTIFICADOR,DESCRICAO,QTD_ITEM,VLR_UNITARIO,VLR_TOTAL,PESO,"
                               "PRAZO_ENTREGA,DATA,VENCIMENTO,VALOR,FORMA_PAGTO,PESO_TEXTO,CLIENTE"));
    r.setDataSet(kDsTotItens,
                 itens ? d.totItens : vazio("ID_IDENTIFICADOR,DESCRICAO,QTD_ITEM,VLR_UNITARIO,VLR_TOTAL"));
    r.setDataSet(kDsAgrupados, o.agrupar
                                   ? d.pedidos
                                   : vazio("ID_IDENTIFICADOR,DESCRICAO,QTD_ITEM,VLR_TOTAL,PRAZO_ENTREGA"));
    ExibeTabelaRelatorio(r, QStringLiteral("Pedidos"), !o.itens && !o.agrupar);
    ExibeTabelaRelatorio(r, QStringLiteral("TotItens"), itens);
    ExibeTabelaRelatorio(r, QStringLiteral("Agrupados"), o.agrupar);
    // The items shape is a group with heading, data and footer bands, so its three bands are
    // switched by name.
    for (const char *b : {"GH", "MD", "GF"})
        r.findBand(QLatin1String(b) + QStringLiteral("Itens"))->visible = itens;
    r.findBand(QStringLiteral("CHPeso"))->visible = peso;
    mostra(r, QStringLiteral("Pedidos"), 6, QStringLiteral("PESO_TOTAL"), peso);
    mostra(r, QStringLiteral("Itens"), 5, QStringLiteral("PESO"), peso);
    mostra(r, QStringLiteral("Itens"), 6, QStringLiteral("PRAZO_ENTREGA"), entrega);
    mostra(r, QStringLiteral("Agrupados"), 4, QStringLiteral("PRAZO_ENTREGA"), o.entrega && o.agrupar);
    // The grouped report keeps this title whatever the module and the pending option say.
    // Otherwise module 17 with pending orders gives "Relatório de Orçamentos Pendentes".
    QString titulo = QStringLiteral("Relatório de Pedidos");
    if (!o.agrupar) {
        titulo = QStringLiteral("Relatório de ") +
                 (o.modulo == QLatin1String("17") ? QStringLiteral("Orçamentos") : QStringLiteral("Pedidos"));
        if (o.pendentes)
            titulo += QStringLiteral(" Pendentes");
    }
    r.findText(QStringLiteral("MMTituloRel"))->text = titulo;
    // Grouped rows carry neither an order number nor the order's total, so there is nothing to add
    // up; the footers that print the variable are hidden then.
    r.setVariable(QStringLiteral("TotalPedidos"), o.agrupar ? 0.0 : totalPedidos(*d.pedidos));
    // These variables carry the options as given, not the flags adjusted for grouping.
    r.setVariable(QStringLiteral("bEntrega"), o.entrega);
    r.setVariable(QStringLiteral("bPendentes"), o.pendentes);
    r.setVariable(QStringLiteral("bItens"), o.itens);
    r.setVariable(QStringLiteral("bExibePeso"), o.peso);
    r.setVariable(QStringLiteral("bModulo"), o.modulo);
    r.setVariable(QStringLiteral("bItensAgrupados"), o.agrupar);
}

} // namespace tavil::backoffice
