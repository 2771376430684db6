/*
 * Builds the sales-by-customer report in three stages that share dataset, band, text and variable
 * names. CarregaVendasCliente turns the filter options into a bound query, keeps the rows of the
 * selected customers, adds derived columns and sums totals per salesperson and per group.
 * MontaRelVendasCliente lays out the bands, which refer to those columns and to report variables
 * by name. ConfiguraRelVendasCliente must run on a report already laid out, since it looks objects
 * up by name, hands over the datasets and computes the grand totals. GruposVendasCliente
 * separately reads the group descriptions.
 */
#include "backoffice/reports/commercial/sales_by_customer.h"

#include <map>
#include <stdexcept>

#include <QLocale>
#include <QSet>

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::db::Query;

namespace {

// These names are used twice: as the key given to setDataSet and inside bracket expressions such
// as [frxDBDSVendas.CLIENTE]. Both uses go through the constants, so a rename stays consistent.
const QString kDsVendas = QStringLiteral("frxDBDSVendas");
const QString kDsVendedor = QStringLiteral("frxDBDSVendedor");
const QString kDsGrupos = QStringLiteral("frxDBDGrupos");
const QString kPreco = QStringLiteral("#,##0.00");

// Brazilian notation with two decimals, so 1234.5 becomes "1.234,50". It is used for amounts
// embedded in text, where no report format mask applies.
QString moeda(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// The conditions of the main statement and the description of the filters (values bound by name).
struct TCondicoes
{
    // Joined with "and" after a literal "where". The list is never empty because condicoes adds
    // one of the two id_cliente conditions in either case.
    QStringList sql;
    QString descricao;
};

// Each optional filter adds its SQL condition and its description together, so the printed filter
// line follows what was queried. The values appear only as named placeholders; the caller must
// bind each one that ended up in the text.
TCondicoes condicoes(const TOpcoesVendasCliente &o)
{
    TCondicoes c;
    if (!o.vendedor.trimmed().isEmpty()) {
        c.sql << QStringLiteral("trim(VENDEDOR) = :VENDEDOR");
        c.descricao += QStringLiteral("Vendedor: ") + o.vendedor.trimmed() + QStringLiteral("; ");
    }
    if (!o.grupo.trimmed().isEmpty()) {
        c.sql << QStringLiteral("trim(GRUPO) = :GRUPO");
        c.descricao += QStringLiteral("Grupo: ") + o.grupo.trimmed() + QStringLiteral("; ");
    }
    // Customer 0 passes only with this option. CarregaVendasCliente applies the option again row
    // by row, together with the list of chosen customers, which is not part of the SQL.
    if (o.clientesDiversos) {
        c.sql << QStringLiteral("id_cliente >= 0");
        c.descricao += QStringLiteral("Exibindo Clientes Diversos; ");
    } else
        c.sql << QStringLiteral("id_cliente > 0");
    // The capitalised form is for the description only; the TIPO condition is bound with o.tipo
    // unchanged.
    const QString tipo = shared::CapitalizaPalavras(o.tipo);
    if (!o.tipo.isEmpty()) {
        c.sql << QStringLiteral("TIPO = :TIPO");
        // With a number given, the type is written in front of that number further down, so it is
        // left out here to avoid showing it twice.
        if (o.numero.isEmpty())
            c.descricao += tipo + QStringLiteral("; ");
    }
    if (!o.numero.isEmpty()) {
        c.sql << QStringLiteral("NF_NUMERO = :NUMERO");
        c.descricao += tipo + QStringLiteral(" número: ") + o.numero + QStringLiteral("; ");
    }
    // Both ends are included. The times are bound as hh:mm:ss text, the same format shown in the
    // description.
    if (o.porHora) {
        c.sql << QStringLiteral("HR_EMISSAO between :HRI and :HRF");
        c.descricao += QStringLiteral(" Por hora: ") + o.horaInicial.toString(QStringLiteral("hh:mm:ss")) +
                       QStringLiteral(" às ") + o.horaFinal.toString(QStringLiteral("hh:mm:ss")) +
                       QStringLiteral("; ");
    }
    if (!o.gerencial)
        c.sql << QStringLiteral("NF_MODELO <> 'GR'");
    return c;
}

// Text such as "12a", or a number beyond the int range, throws std::invalid_argument before the
// query is opened. An empty number does not get this far, because the :NUMERO placeholder is
// written only when o.numero has text.
int numeroDigitado(const TOpcoesVendasCliente &o)
{
    bool ok = false;
    const int n = o.numero.toInt(&ok);
    if (!ok)
        throw std::invalid_argument("Número do documento inválido.");
    return n;
}

// Binds what the main statement and the payment-plan statement have in common. The SQL text itself
// tells whether :NUMERO exists, so sql must be the same text the query was built from.
void vinculaComuns(Query &q, const QString &sql, const TOpcoesVendasCliente &o)
{
    q.param(QStringLiteral("DATAI")).setDate(o.inicial);
    q.param(QStringLiteral("DATAF")).setDate(o.final);
    if (sql.contains(QLatin1String(":NUMERO")))
        q.param(QStringLiteral("NUMERO")).setInteger(numeroDigitado(o));
}

// The payment plans of each customer's documents of the period (salesperson, group, time and browse aside).
std::shared_ptr<rep::TableReportData> formasPagamento(platform::db::Connection &c,
                                                      const TOpcoesVendasCliente &o)
{
    // Translates the document type into model codes for the invoice half of the statement. NFVenda
    // is the complement of the other two, so every non-null model belongs to exactly one of the
    // three types. An empty type adds no restriction.
    QString modelo;
    if (o.tipo == QLatin1String("NFCe"))
        modelo = QStringLiteral(" and tn.nf_modelo = '65'");
    else if (o.tipo == QLatin1String("Doc"))
        modelo = QStringLiteral(" and tn.nf_modelo in ('GR', '77')");
    else if (o.tipo == QLatin1String("NFVenda"))
        modelo = QStringLiteral(" and tn.nf_modelo not in ('65', 'GR', '77')");
    const bool cupom = o.tipo == QLatin1String("CUPOM");
    const QString numero = o.numero.isEmpty() ? QString() : QStringLiteral(" and tn.nf_numero = :NUMERO");
    // Each payment line counts with its own amount: a document paid 60 and 40 gives two amounts,
    // under their respective plans. The left joins keep a document without payment lines, which
    // then counts with its whole total from sp_total_nfv under plan 1. For the same reason the
    // 'Condicional' test also accepts a null description. The exists clause demands at least one
    // item whose id_ctarec_nfce5949 is null.
    const QString notas =
        QStringLiteral(
            "select tn.id_cliente, tpa.descricao as parcelamento,\r\n"
            "sum(coalesce(tpg.vlr_pagto, (select t.totalnf from sp_total_nfv(tn.id_nfvenda) t))) as "
            "vlr_total\r\n"
            "from tb_nfvenda tn\r\n"
            "left join tb_nfvenda_fmapagto_nfce tpg on tpg.id_nfvenda = tn.id_nfvenda\r\n"
            "left join tb_parcelamento tpa on tpa.id_parcela = coalesce(tpg.id_parcela, 1)\r\n"
            "left join tb_forma_pagto_nfce tfp on tfp.id_fmanfce = tpg.id_fmanfce\r\n"
            "where tn.dt_emissao between :DATAI and :DATAF and coalesce(tn.status, '') not in ('C', 'X')\r\n"
            "and coalesce(tn.nf_modelo, '') <> 'NS' and (tfp.descricao is null or tfp.descricao <> "
            "'Condicional')\r\n"
            "and exists (select 1 from tb_nfv_item i where i.id_nfvenda = tn.id_nfvenda and "
            "i.id_ctarec_nfce5949 is null)") +
        modelo + (cupom ? QString() : numero) +
        (o.gerencial ? QString() : QStringLiteral(" and tn.nf_modelo <> 'GR'")) +
        QStringLiteral("\r\ngroup by tn.id_cliente, tpa.descricao");
    // Gives one row per coupon item, left for the outer select to sum. The value is quantity times
    // price plus the item's share of the surcharge, less its own discount and its share of the
    // coupon discount: 2 x 10.00 + 1.00 - (3.00 + 0.50) = 17.50. Cancelled coupons and cancelled
    // items are left out.
    const QString cupons =
        QStringLiteral(
            "select tc.id_cliente, tpa.descricao as parcelamento,\r\n"
            "cast(coalesce(ci.qtd_item, 0) * coalesce(ci.vlr_unit, 0) as numeric(18,4)) + "
            "coalesce(ra.acres_rateio, 0) - (coalesce(cd.vlr_desc, 0) + coalesce(rd.desc_rateio, 0)) as "
            "vlr_total\r\n"
            "from tb_cupom tc\r\n"
            "join tb_parcelamento tpa on tpa.id_parcela = tc.id_parcela\r\n"
            "join tb_cupom_item ci on ci.id_cupom = tc.id_cupom\r\n"
            "left join tb_cupom_item_desc cd on cd.id_itemcup = ci.id_itemcup\r\n"
            "left join sp_rateio_desconto_item(tc.id_cupom) rd on rd.id_itemcup = ci.id_itemcup\r\n"
            "left join sp_rateio_acrescimo_item(tc.id_cupom) ra on ra.id_itemcup = ci.id_itemcup\r\n"
            "where tc.dt_cupom between :DATAI and :DATAF and coalesce(tc.ind_cancel, 'N') <> 'S'\r\n"
            "and coalesce(ci.item_cancel, 'N') <> 'S'") +
        (o.numero.isEmpty() ? QString() : QStringLiteral(" and tc.coo = :NUMERO"));
    // An empty type takes both halves, CUPOM only the coupons and any other type only the
    // invoices. At least one half is therefore present and the derived table is never empty SQL.
    QStringList partes;
    if (o.tipo.isEmpty() || !cupom)
        partes << notas;
    if (o.tipo.isEmpty() || cupom)
        partes << cupons;
    // "union all" matters because two coupon items with the same customer, plan and value are
    // separate sales, and a plain union would merge them into one. The outer grouping joins a plan
    // used on both invoices and coupons. CarregaVendasCliente reads the three columns by position,
    // so their order must stay.
    const QString sql =
        QStringLiteral("select id_cliente, parcelamento, sum(vlr_total) as vlr_total from (\r\n") +
        partes.join(QStringLiteral("\r\nunion all\r\n")) +
        QStringLiteral("\r\n) group by id_cliente, parcelamento order by id_cliente, parcelamento");
    Query q(c, sql);
    vinculaComuns(q, sql, o);
    return LeDadosConsulta(q);
}

// One row per key with the sum of its values, in key order.
std::shared_ptr<rep::TableReportData> totais(const std::map<QString, double> &m, const char *chave)
{
    // The key column's name has to match the field used by the table in MontaRelVendasCliente,
    // VENDEDOR or GRUPO. With no sales the table has its columns but no rows.
    auto d =
        std::make_shared<rep::TableReportData>(QStringList{QLatin1String(chave), QStringLiteral("TOTAL")});
    for (const auto &[k, v] : m)
        d->addRow({k, v});
    return d;
}

// Adds an aggregate of a row value over the rows whose PARCELAMENTO is `parcelamento`, reset per customer.
void totalCliente(rep::Report &r, const QString &nome, const QString &parcelamento)
{
    // The expression is left empty because compute supplies the value. GHCliente is the group that
    // resets the sum.
    rep::Aggregate &a =
        r.addAggregate(nome, rep::AggregateFunction::Sum, QString(), QStringLiteral("MDVendas"),
                       rep::AggregateReset::Group, QStringLiteral("GHCliente"));
    // The lambda holds a reference to the report, so the report must stay alive and at the same
    // address while the aggregate can be evaluated. The plan kind is copied in, since the argument
    // is gone by then.
    a.compute = [&r, parcelamento]() -> QVariant {
        // A row of another kind adds zero: the VISTA total skips a PRAZO row of 50.00. An empty
        // parcelamento disables the test and sums every row.
        if (!parcelamento.isEmpty() &&
            r.value(kDsVendas + QStringLiteral(".PARCELAMENTO")).toString().trimmed() != parcelamento)
            return 0.0;
        return r.value(kDsVendas + QStringLiteral(".VALOR_CLIENTE")).toDouble();
    };
}

} // namespace

// Reads the period's rows first, then the payment plans if requested, and joins the two in memory
// by customer id. The returned rows keep the order in which the statement delivered them.
TDadosVendasCliente CarregaVendasCliente(platform::db::Connection &c, const TOpcoesVendasCliente &o)
{
    const TCondicoes cond = condicoes(o);
    const QString sql = QStringLiteral("select * from sp_clientes_prod_parce(:DATAI, :DATAF)\r\nwhere ") +
                        cond.sql.join(QStringLiteral("\r\nand "));
    Query q(c, sql);
    vinculaComuns(q, sql, o);
    // The name is cut to 45 characters, and the second trim removes a space that the cut may leave
    // at the end.
    if (sql.contains(QLatin1String(":VENDEDOR")))
        q.param(QStringLiteral("VENDEDOR")).setString(o.vendedor.trimmed().left(45).trimmed());
    if (sql.contains(QLatin1String(":GRUPO")))
        q.param(QStringLiteral("GRUPO")).setString(o.grupo.trimmed());
    if (sql.contains(QLatin1String(":TIPO")))
        q.param(QStringLiteral("TIPO")).setString(o.tipo);
    // Depends on the same flag that made condicoes write :HRI and :HRF, so the placeholders and
    // their values appear together.
    if (o.porHora) {
        q.param(QStringLiteral("HRI")).setString(o.horaInicial.toString(QStringLiteral("hh:mm:ss")));
        q.param(QStringLiteral("HRF")).setString(o.horaFinal.toString(QStringLiteral("hh:mm:ss")));
    }
    const auto brutas = LeDadosConsulta(q);
    // The derived columns follow the statement's own. Their order here must be the order in which
    // the row loop appends values to l, or values would land under the wrong names.
    QStringList campos = brutas->fieldNames();
    campos << QStringLiteral("DOCUMENTO") << QStringLiteral("DATA_HORA") << QStringLiteral("LIQUIDO")
           << QStringLiteral("VALOR_VENDA") << QStringLiteral("VALOR_CLIENTE") << QStringLiteral("FORMAS");
    TDadosVendasCliente d;
    d.filtro = cond.descricao;
    d.vendas = std::make_shared<rep::TableReportData>(campos);
    // When plans are not requested, an empty table with the same three fields stands in. The loop
    // below then does nothing and FORMAS stays empty for each customer.
    d.formas =
        o.formasPagamento
            ? formasPagamento(c, o)
            : std::make_shared<rep::TableReportData>(QStringList{
                  QStringLiteral("ID_CLIENTE"), QStringLiteral("PARCELAMENTO"), QStringLiteral("VLR_TOTAL")});
    // each customer's plans as lines of text ("PARCELAMENTO" and the value), in the plans' name order
    std::map<int, QString> formas;
    // One line per plan, for example a plan with 1234.5 ends in ": R$ 1.234,50" and a line break.
    // The plan query is not limited to the chosen customers; entries for others are simply not
    // used.
    for (int i = 0; i < d.formas->rowCount(); ++i)
        formas[d.formas->value(i, 0).toInt()] += d.formas->value(i, 1).toString().trimmed() +
                                                 QStringLiteral(": R$ ") +
                                                 moeda(d.formas->value(i, 2).toDouble()) + QLatin1Char('\n');
    const QSet<int> listados(o.clientes.begin(), o.clientes.end());
    // Resolves column positions once, before the row loop. The comparison is case-sensitive and an
    // absent name gives -1, so the names must match those the statement returns.
    const auto f = [&](const char *n) { return int(brutas->fieldNames().indexOf(QLatin1String(n))); };
    const int cliente = f("ID_CLIENTE"), numero = f("NF_NUMERO"), serie = f("NF_SERIE"),
              modelo = f("NF_MODELO"), tipo = f("TIPO"), data = f("DT_EMISSAO"), hora = f("HR_EMISSAO"),
              qtd = f("QTD_ITEM"), unit = f("VLR_UNIT"), desc = f("VLR_DESC"), total = f("VLR_TOTAL"),
              frete = f("VLR_FRETE"), seguro = f("VLR_SEGURO"), despesa = f("VLR_DESPESA"),
              deso = f("VLR_ICM_DESO"), ipi = f("VLR_IPI"), acrescimo = f("ACRESCIMO"),
              vendedor = f("VENDEDOR"), grupo = f("GRUPO");
    std::map<QString, double> porVendedor, porGrupo;
    for (int i = 0; i < brutas->rowCount(); ++i) {
        const int id = brutas->value(i, cliente).toInt();
        // Ids below 1, including a null id read as 0, depend on clientesDiversos alone. Any other
        // id must be in o.clientes, so an empty list selects no identified customer.
        if (!(id < 1 ? o.clientesDiversos : listados.contains(id)))
            continue;
        // Starts with a copy of the raw values, so the layout can use both the statement's columns
        // and the derived ones.
        QVariantList l;
        for (int k = 0; k < brutas->fieldNames().size(); ++k)
            l << brutas->value(i, k);
        const auto v = [&](int k) { return brutas->value(i, k).toDouble(); };
        // Freight, insurance, other expenses and IPI add to the sale while the relieved ICMS
        // reduces it: 10 + 2 + 3 + 5 - 4 = 16.
        const double adicionais = v(frete) + v(seguro) + v(despesa) + v(ipi) - v(deso);
        // Quantity times price less the discount: 2 x 50.00 - 5.00 = 95.00. Surcharge and
        // additional charges stay out, and the item line prints this figure.
        const double liquido = v(qtd) * v(unit) - v(desc);
        const QString t = brutas->value(i, tipo).toString().trimmed();
        // A coupon is identified by its number alone, other documents by number/series/model.
        // VALOR_VENDA starts from the net item value computed above, whereas VALOR_CLIENTE starts
        // from the statement's VLR_TOTAL; both then add the surcharge and the additional charges.
        // Looking up formas[id] creates an empty entry for a customer without plans, and the trim
        // drops the last line break.
        l << (t == QLatin1String("CUPOM") ? brutas->value(i, numero).toString()
                                          : QStringLiteral("%1/%2/%3")
                                                .arg(brutas->value(i, numero).toString(),
                                                     brutas->value(i, serie).toString().trimmed(),
                                                     brutas->value(i, modelo).toString().trimmed()))
          << brutas->value(i, data).toDate().toString(QStringLiteral("dd/MM/yyyy")) +
                 (brutas->value(i, hora).toString().isEmpty()
                      ? QString()
                      : QStringLiteral(" - ") + brutas->value(i, hora).toString())
          << liquido << liquido + v(acrescimo) + adicionais << v(total) + v(acrescimo) + adicionais
          << formas[id].trimmed();
        d.vendas->addRow(l);
        // The salesperson sum includes the additional charges but the group sum does not, and
        // neither includes the surcharge. A row with VLR_TOTAL 95 and charges of 16 adds 111 to
        // its salesperson and 95 to its group, so the two tables need not reach the same sum.
        porVendedor[brutas->value(i, vendedor).toString().trimmed()] += v(total) + adicionais;
        porGrupo[brutas->value(i, grupo).toString().trimmed()] += v(total);
    }
    d.vendedores = totais(porVendedor, "VENDEDOR");
    d.grupos = totais(porGrupo, "GRUPO");
    return d;
}

// Needs no data: it fixes the structure and the names, and leaves contents to
// ConfiguraRelVendasCliente. Names passed as strings, such as dataBand, footer and aggregate
// names, must match the bands and aggregates created further down.
void MontaRelVendasCliente(rep::Report &r)
{
    AdicionaLinhaFiltro(r);
    rep::ReportPage &pagina = *r.pages.front();
    rep::Band &gc = pagina.addBand(rep::BandKind::GroupHeader, QStringLiteral("GHCliente"), 20);
    gc.dataBand = QStringLiteral("MDVendas");
    gc.condition = QStringLiteral("[%1.ID_CLIENTE]").arg(kDsVendas);
    gc.footer = QStringLiteral("GFCliente");
    gc.fill = rep::colorFromInt(13421772);
    TextoLinhaRelatorio(gc, QStringLiteral("MMCliente"), 0, 2, LarguraRelatorio,
                        QStringLiteral("Cliente: [%1.ID_CLIENTE] - [%1.CLIENTE]").arg(kDsVendas), true);
    rep::Band &gd = pagina.addBand(rep::BandKind::GroupHeader, QStringLiteral("GHDocumento"), 38);
    gd.dataBand = QStringLiteral("MDVendas");
    // Type and number together form the key, so a coupon 15 and an NFCe 15 of the same customer
    // are distinct documents.
    gd.condition = QStringLiteral("[%1.TIPO][%1.NF_NUMERO]").arg(kDsVendas);
    gd.footer = QStringLiteral("GFDocumento");
    gd.keepTogether = true;
    TextoLinhaRelatorio(
        gd, QStringLiteral("MMDocumento"), 0, 2, LarguraRelatorio,
        QStringLiteral("[%1.DOCUMENTO]  [%1.TIPO]  Data/Hora: [%1.DATA_HORA]  Vendedor: [%1.VENDEDOR]  "
                       "Parcelamento: [%1.DESC_PARCELAMENTO]  Parcelas: [%1.N_PARCELAS]  Grupo: "
                       "[%1.GRUPO]")
            .arg(kDsVendas))
        .style.fontSize = 7;
    rep::Band &md =
        pagina.addBand(rep::BandKind::MasterData, QStringLiteral("MDVendas"), AlturaLinhaRelatorio);
    md.dataSet = kDsVendas;
    // The widths add up to 718, as do those of the two summary tables. The last column starts at
    // 628 and is 90 wide, the position the document totals below use to line up with it. "Vlr.
    // Total" shows the derived LIQUIDO, not the statement's VLR_TOTAL.
    const std::vector<ColunaSecao> colunas{
        {QStringLiteral("Ident."), QStringLiteral("ID_IDENTIFICADOR"), 60, true},
        {QStringLiteral("Produto"), QStringLiteral("PRODUTO"), 318},
        {QStringLiteral("Quant."), QStringLiteral("QTD_ITEM"), 80, true, QStringLiteral("#,##0.000")},
        {QStringLiteral("Valor Unit."), QStringLiteral("VLR_UNIT"), 90, true, kPreco},
        {QStringLiteral("Desconto"), QStringLiteral("VLR_DESC"), 80, true, kPreco},
        {QStringLiteral("Vlr. Total"), QStringLiteral("LIQUIDO"), 90, true, kPreco}};
    AdicionaColunasRelatorio(gd, 20, md, QStringLiteral("Vendas"), kDsVendas, colunas);
    rep::Band &fd = pagina.addBand(rep::BandKind::GroupFooter, QStringLiteral("GFDocumento"), 4);
    // Creates DocVLR_TOTAL, DocVALOR_VENDA and DocACRESCIMO, restarted for each document. The
    // footer texts refer to them by these composed names, so a field added here also needs its own
    // footer line.
    for (const char *campo : {"VLR_TOTAL", "VALOR_VENDA", "ACRESCIMO"})
        r.addAggregate(QStringLiteral("Doc%1").arg(QLatin1String(campo)), rep::AggregateFunction::Sum,
                       kDsVendas + QLatin1Char('.') + QLatin1String(campo), QStringLiteral("MDVendas"),
                       rep::AggregateReset::Group, QStringLiteral("GHDocumento"));
    AdicionaLinhaRodape(fd, QStringLiteral("MMDocProdutos"), QStringLiteral("Total dos Produtos:"), 0,
                        {{QStringLiteral("[DocVLR_TOTAL #,##0.00]"), 628, 90}});
    AdicionaLinhaRodape(fd, QStringLiteral("MMDocVenda"), QStringLiteral("Total da Venda (*):"), 1,
                        {{QStringLiteral("[DocVALOR_VENDA #,##0.00]"), 628, 90}});
    AdicionaLinhaRodape(fd, QStringLiteral("MMDocAcrescimos"), QStringLiteral("Total de Acréscimos:"), 2,
                        {{QStringLiteral("[DocACRESCIMO #,##0.00]"), 628, 90}});
    // the customer's totals by payment kind, or its plans
    rep::Band &fc = pagina.addBand(rep::BandKind::GroupFooter, QStringLiteral("GFCliente"), 40);
    // Lets the footer grow beyond its 40 units when a customer has many plans.
    fc.stretch = true;
    totalCliente(r, QStringLiteral("CliVista"), QStringLiteral("VISTA"));
    totalCliente(r, QStringLiteral("CliPrazo"), QStringLiteral("PRAZO"));
    totalCliente(r, QStringLiteral("CliOutros"), QStringLiteral("OUTROS"));
    // The empty kind makes this the sum over all of the customer's rows, shown beside the list of
    // plans.
    totalCliente(r, QStringLiteral("CliTotal"), QString());
    rep::TextObject &linha = TextoLinhaRelatorio(
        fc, QStringLiteral("MMTotalCliente"), 0, 4, LarguraRelatorio,
        QStringLiteral(
            "Total de vendas | A Vista: R$: [CliVista #,##0.00]  A Prazo: R$: [CliPrazo #,##0.00] Outros: "
            "R$: [CliOutros #,##0.00]"),
        true);
    // This line and the plan texts occupy the same place in the footer. Their two variables are
    // set to opposite values, so only one version prints.
    linha.visibleWhen = QStringLiteral("bSemFormasPagamento");
    // the customer's plans, one a line under the corner caption, by the plan's name
    TextoLinhaRelatorio(fc, QStringLiteral("MMTitFormasCliente"), 0, 4, 400, QStringLiteral("PARCELAMENTO"),
                        true)
        .visibleWhen = QStringLiteral("bFormasPagamento");
    rep::TextObject &planos =
        TextoLinhaRelatorio(fc, QStringLiteral("MMFormasCliente"), 0, 4 + AlturaLinhaRelatorio, 400,
                            QStringLiteral("[%1.FORMAS]").arg(kDsVendas));
    // FORMAS holds one line per plan, so the text must be able to grow. It is repeated identically
    // on each row of the customer, so it does not matter which row is current when the footer
    // prints.
    planos.wordWrap = planos.stretch = true;
    planos.visibleWhen = QStringLiteral("bFormasPagamento");
    rep::TextObject &totalPlanos =
        TextoLinhaRelatorio(fc, QStringLiteral("MMTotalPlanos"), 418, 4, 300,
                            QStringLiteral("Total de vendas: R$: [CliTotal #,##0.00]"), true);
    totalPlanos.visibleWhen = QStringLiteral("bFormasPagamento");
    // per salesperson and per group
    rep::Band &fv =
        AdicionaTabelaRelatorio(r, {kDsVendedor,
                                    QStringLiteral("Vendedor"),
                                    QStringLiteral("Total por Vendedor"),
                                    {{QStringLiteral("Vendedor"), QStringLiteral("VENDEDOR"), 500},
                                     {QStringLiteral("R$"), QStringLiteral("TOTAL"), 218, true, kPreco}}});
    // Explains the (*) printed next to "Total da Venda". The text mirrors the VALOR_VENDA
    // calculation in CarregaVendasCliente and has to change with it.
    AdicionaNotaRodape(
        fv, QStringLiteral("MMNotaVendedor"),
        QStringLiteral("(*) Valor total da venda é composto por: total dos itens + acrescimos + frete + "
                       "seguro + outras despesas + ipi - descontos - icms de desoneração. "));
    AdicionaTabelaRelatorio(r, {kDsGrupos,
                                QStringLiteral("Grupo"),
                                QStringLiteral("Total por Grupo"),
                                {{QStringLiteral("Grupo"), QStringLiteral("GRUPO"), 500},
                                 {QStringLiteral("R$"), QStringLiteral("TOTAL"), 218, true, kPreco}}});
    // the grand totals
    const std::vector<std::pair<QString, QString>> linhas{
        {QStringLiteral("Total Geral:"), QStringLiteral("TotalGeral")},
        {QStringLiteral("Total de Vendas A Prazo:"), QStringLiteral("TotalPrazo")},
        {QStringLiteral("Total de Vendas A Vista:"), QStringLiteral("TotalVista")},
        {QStringLiteral("Total NF/NFe/NFCe:"), QStringLiteral("TotalNF")},
        {QStringLiteral("Total Cupom Fiscal:"), QStringLiteral("TotalCupom")},
        {QStringLiteral("Total Outros:"), QStringLiteral("TotalOutros")},
        {QStringLiteral("Total de Acréscimo:"), QStringLiteral("TotalAcrescimo")},
        {QStringLiteral("Total de Descontos:"), QStringLiteral("TotalDescontos")},
        {QStringLiteral("Total Pré Venda Gerencial:"), QStringLiteral("TotalGerencial")}};
    // The second name of each pair is the report variable that ConfiguraRelVendasCliente fills, so
    // the two lists must agree.
    AdicionaTotaisResumo(r, QStringLiteral("SBTotalGeral"), linhas);
    // These text objects are looked up by name and used directly, so the summary totals must have
    // been added first.
    for (const char *nome : {"MMTotalGerencial", "MMTotalGerencialV0"})
        r.findText(QLatin1String(nome))->visibleWhen = QStringLiteral("bGerencial");
    AdicionaNotaGerencial(r);
    // Starting values for a report that has not been configured yet: totals by payment kind, no
    // plans and no management figures.
    r.setVariable(QStringLiteral("bFormasPagamento"), false);
    r.setVariable(QStringLiteral("bSemFormasPagamento"), true);
    r.setVariable(QStringLiteral("bGerencial"), false);
    r.setVariable(QStringLiteral("Titulo"), QStringLiteral("Relatório de Vendas por Cliente"));
}

// Puts one run's data into the finished layout. The grand totals are computed here from the
// filtered rows rather than by report aggregates, so they cover just the customers kept by the
// loader.
void ConfiguraRelVendasCliente(rep::Report &r, const TOpcoesVendasCliente &o, const TDadosVendasCliente &d)
{
    r.setDataSet(kDsVendas, d.vendas);
    r.setDataSet(kDsVendedor, d.vendedores);
    r.setDataSet(kDsGrupos, d.grupos);
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Relatório de Vendas por Cliente");
    r.setVariable(QStringLiteral("Filtro"), d.filtro);
    r.setVariable(QStringLiteral("bFormasPagamento"), o.formasPagamento);
    r.setVariable(QStringLiteral("bSemFormasPagamento"), !o.formasPagamento);
    r.setVariable(QStringLiteral("bGerencial"), o.gerencial);
    // the grand totals: without the surcharges, by payment kind and document kind
    const auto f = [&](const char *n) { return int(d.vendas->fieldNames().indexOf(QLatin1String(n))); };
    double geral = 0, prazo = 0, vista = 0, outros = 0, nf = 0, cupom = 0, gerencial = 0, acrescimo = 0,
           descontos = 0;
    for (int i = 0; i < d.vendas->rowCount(); ++i) {
        // Removing the surcharge leaves VLR_TOTAL plus the additional charges: 95 + 16 + 4 = 115,
        // less 4 gives 111. The salesperson table sums the same figure, so its rows add up to
        // TotalGeral, apart from floating-point rounding.
        const double valor =
            d.vendas->value(i, f("VALOR_CLIENTE")).toDouble() - d.vendas->value(i, f("ACRESCIMO")).toDouble();
        const QString parcelamento = d.vendas->value(i, f("PARCELAMENTO")).toString().trimmed();
        const QString tipo = d.vendas->value(i, f("TIPO")).toString().trimmed();
        const bool gr = d.vendas->value(i, f("NF_MODELO")).toString().trimmed() == QLatin1String("GR");
        // Every row goes to the general total and to exactly one payment kind, so VISTA, PRAZO and
        // the rest add up to it. Any other text, including an empty one, counts as "outros".
        geral += valor;
        (parcelamento == QLatin1String("VISTA")   ? vista
         : parcelamento == QLatin1String("PRAZO") ? prazo
                                                  : outros) += valor;
        // The second split, by document, also adds up to the general total. A Doc row counts as
        // management only with model GR; with another model it joins the NF total.
        if (tipo == QLatin1String("CUPOM"))
            cupom += valor;
        else if (tipo == QLatin1String("Doc") && gr)
            gerencial += valor;
        else
            nf += valor;
        // Surcharges and discounts are reported on their own lines. The surcharge was taken out of
        // valor above, so adding it to TotalGeral does not count it twice.
        acrescimo += d.vendas->value(i, f("ACRESCIMO")).toDouble();
        descontos += d.vendas->value(i, f("VLR_DESC")).toDouble();
    }
    for (const auto &[nome, valor] :
         std::vector<std::pair<const char *, double>>{{"TotalGeral", geral},
                                                      {"TotalPrazo", prazo},
                                                      {"TotalVista", vista},
                                                      {"TotalNF", nf},
                                                      {"TotalCupom", cupom},
                                                      {"TotalOutros", outros},
                                                      {"TotalAcrescimo", acrescimo},
                                                      {"TotalDescontos", descontos},
                                                      {"TotalGerencial", gerencial}})
        r.setVariable(QLatin1String(nome), valor);
    // Visibility is assigned on every call, so a report configured again for another run does not
    // keep the earlier state.
    r.findBand(QStringLiteral("SBGerencial"))->visible = o.gerencial;
}

// Supplies descriptions rather than ids because the group filter compares trimmed text. They come
// in alphabetical order as the database sorts them, repeated descriptions are kept, and an empty
// table gives an empty list.
QStringList GruposVendasCliente(platform::db::Connection &conexao)
{
    QStringList grupos;
    Query q(conexao, QStringLiteral("select TEG.ID_GRUPO, TEG.DESCRICAO from TB_EST_GRUPO TEG order "
                                    "by TEG.DESCRICAO"));
    // Field positions count from zero, so 1 is DESCRICAO. The trim matches the trim(GRUPO)
    // comparison in condicoes.
    for (q.open(); !q.eof(); q.next())
        grupos << q.field(1).asString().trimmed();
    return grupos;
}

} // namespace tavil::backoffice
