/*
 * Builds four stock reports: products at or below their minimum quantity, stock per location, cost
 * against sale price, and reserved products. For each one a loader turns a query into a table of
 * rows, and an assembly function lays out the bands and columns over a named data set. Except for
 * the location report, a configuring function then binds the rows, sets the report variables and
 * applies the display masks. Assembly must come before configuration, since the latter finds
 * tables and texts by the names given in the former. Where a report has two layouts, one stays
 * hidden and reads an empty table.
 */
#include "backoffice/reports/stock/stock_reports.h"

#include <algorithm>
#include <numeric>

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "backoffice/reports/stock/inventory_report.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;

namespace {

// The description of a grid product: the product's, then " - " and level 1, then " / " and level 2.
const char *kDescricaoGrade =
    "PROD_SERV || (case when id_nivel1 IS NOT NULL then ' - ' else '' end) ||coalesce(NIVEL1,'')||"
    "(case when id_nivel2 IS NOT NULL then ' / ' else '' end)||coalesce(NIVEL2,'')";

// Looks the text up by name and does nothing when it is absent, so renaming a table or a field
// leaves its column without the mask and raises no error.
void mascara(rep::Report &r, const QString &nome, const QString &formato)
{
    if (rep::TextObject *t = r.findText(nome))
        t->displayFormat = formato;
}

} // namespace

// Lists active products whose stock has reached the minimum; a product with no minimum (zero) is
// left out. With minimum 10 and stock 4 the difference is 6; with stock 10 it is 0 and the product
// is still listed. A null stock fails the comparison, so that product does not appear here,
// although CarregaQtdMinimaListados counts it as zero.
QString SqlQtdMinima(TOrdemQtdMinima ordem)
{
    QString sql =
        QStringLiteral("select ID_IDENTIFICADOR, %1 as PROD_SERV, QTD_ATUAL, QTD_MINIM, QTD_MINIM - "
                       "QTD_ATUAL as QTD_DIFERENCA from V_ESTOQUE where QTD_ATUAL <= QTD_MINIM and "
                       "QTD_MINIM > 0 and STATUS = 'A'")
            .arg(QLatin1String(kDescricaoGrade));
    switch (ordem) {
    case TOrdemQtdMinima::Descricao:
        return sql + QStringLiteral(" order by Prod_Serv");
    case TOrdemQtdMinima::Quantidade:
        return sql + QStringLiteral(" order by QTD_MINIM");
    case TOrdemQtdMinima::Identificador:
        break;
    }
    // The identifier order is also the fallback for a value outside the enumeration, so the
    // statement is sorted in every case.
    return sql + QStringLiteral(" order by ID_IDENTIFICADOR");
}

std::shared_ptr<rep::TableReportData> CarregaQtdMinima(platform::db::Connection &conexao,
                                                       TOrdemQtdMinima ordem)
{
    platform::db::Query q(conexao, SqlQtdMinima(ordem));
    return LeDadosConsulta(q);
}

// The same report restricted to the given ids. The minimum test and the sort happen here rather
// than in the statement, and STATUS is not tested, so an inactive product among the ids can be
// listed. When no row qualifies, the result still has its columns.
std::shared_ptr<rep::TableReportData> CarregaQtdMinimaListados(platform::db::Connection &conexao,
                                                               const QList<int> &ids, TOrdemQtdMinima ordem)
{
    struct Linha
    {
        int codigo;
        QString descricao;
        double atual, minima;
    };
    std::vector<Linha> linhas;
    // Each batch is a separate statement, and the rows of all batches gather in one vector before
    // any sorting.
    for (const QList<int> &lote : LotesIdentificadores(ids)) {
        QStringList numeros;
        for (int id : lote)
            numeros << QString::number(id);
        // the ids are integers of the browse's rows: the list holds only digits
        platform::db::Query q(
            conexao, QStringLiteral("select ID_IDENTIFICADOR, %1 as DESCRICAO, QTD_ATUAL, QTD_MINIM from "
                                    "V_ESTOQUE where ID_IDENTIFICADOR in (%2)")
                         .arg(QLatin1String(kDescricaoGrade), numeros.join(u',')));
        q.open();
        for (; !q.eof(); q.next()) {
            // A null quantity counts as zero: null stock with minimum 5 gives a listed product
            // with difference 5, while a null minimum drops the product in the test below.
            const double atual = q.field(2).isNull() ? 0 : q.field(2).asDouble();
            const double minima = q.field(3).isNull() ? 0 : q.field(3).asDouble();
            // Must stay equal to the condition in SqlQtdMinima: minimum above zero and stock not
            // above it.
            if (minima > 0 && minima >= atual)
                linhas.push_back({q.field(0).asInteger(), q.field(1).asString(), atual, minima});
        }
    }
    // Sorting has to wait for the last batch, because an order by in each statement would only
    // order its own batch. Descriptions compare by character code, so capitals come before small
    // letters and "Água" comes after "Zinco", which may differ from the database's order in
    // SqlQtdMinima. Equal keys keep the order in which they were read.
    std::stable_sort(linhas.begin(), linhas.end(), [ordem](const Linha &a, const Linha &b) {
        if (ordem == TOrdemQtdMinima::Descricao)
            return a.descricao < b.descricao;
        if (ordem == TOrdemQtdMinima::Quantidade)
            return a.minima < b.minima;
        return a.codigo < b.codigo;
    });
    // These names are the fields of the "Itens" table, not those of the SqlQtdMinima columns.
    // addRow fills them by position, so both lists must change together.
    auto dados = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("Codigo"), QStringLiteral("Descricao"), QStringLiteral("Qtd_Atual"),
                    QStringLiteral("Qtd_Minim"), QStringLiteral("Qtd_Diferenca")});
    for (const Linha &l : linhas)
        dados->addRow({l.codigo, l.descricao, l.atual, l.minima, l.minima - l.atual});
    return dados;
}

// Lays out two tables with the same columns over different data sets, one for each loader, and
// ConfiguraRelQtdMinima picks the one to show. The column widths of each table in these reports
// add up to 718 (here 80 + 338 + 3 x 100), so widening one column means narrowing another.
void MontaRelQtdMinima(rep::Report &r)
{
    // A starting format only; ConfiguraRelQtdMinima replaces it with the mask it receives.
    const QString quant = QStringLiteral("#,##0.000");
    AdicionaTabelaRelatorio(
        r, {QStringLiteral("frxDBDSQtdMinima"),
            QStringLiteral("QtdMinima"),
            QString(),
            {{QStringLiteral("Identif."), QStringLiteral("ID_IDENTIFICADOR"), 80, true},
             {QStringLiteral("Descrição"), QStringLiteral("PROD_SERV"), 338},
             {QStringLiteral("Qtd. Mínima"), QStringLiteral("QTD_MINIM"), 100, true, quant},
             {QStringLiteral("Estoque Atual"), QStringLiteral("QTD_ATUAL"), 100, true, quant},
             {QStringLiteral("Diferença"), QStringLiteral("QTD_DIFERENCA"), 100, true, quant}}});
    AdicionaTabelaRelatorio(
        r, {QStringLiteral("frxDBDSItens"),
            QStringLiteral("Itens"),
            QString(),
            {{QStringLiteral("Identif."), QStringLiteral("Codigo"), 80, true},
             {QStringLiteral("Descrição"), QStringLiteral("Descricao"), 338},
             {QStringLiteral("Qtd. Mínima"), QStringLiteral("Qtd_Minim"), 100, true, quant},
             {QStringLiteral("Estoque Atual"), QStringLiteral("Qtd_Atual"), 100, true, quant},
             {QStringLiteral("Diferença"), QStringLiteral("Qtd_Diferenca"), 100, true, quant}}});
    r.findText(QStringLiteral("MMTituloRel"))->text =
        QStringLiteral("Relatório de Quantidade Mínima em Estoque");
    // Gives the variable a value from assembly on, before ConfiguraRelQtdMinima sets the real one.
    r.setVariable(QStringLiteral("bFiltros"), false);
}

// The rows must match the flag: with filtros they need the columns of CarregaQtdMinimaListados
// (Codigo, Descricao...), without it those of CarregaQtdMinima (ID_IDENTIFICADOR, PROD_SERV...).
void ConfiguraRelQtdMinima(rep::Report &r, bool filtros, const std::shared_ptr<rep::TableReportData> &linhas,
                           const QString &mascaraQuant)
{
    // the band not shown reads an empty table of its own fields
    const auto consulta = std::make_shared<rep::TableReportData>(QStringList{
        QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("PROD_SERV"), QStringLiteral("QTD_ATUAL"),
        QStringLiteral("QTD_MINIM"), QStringLiteral("QTD_DIFERENCA")});
    const auto tabela = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("Codigo"), QStringLiteral("Descricao"), QStringLiteral("Qtd_Atual"),
                    QStringLiteral("Qtd_Minim"), QStringLiteral("Qtd_Diferenca")});
    // Both data sets are bound in either mode, and exactly one of them receives the real rows.
    r.setDataSet(QStringLiteral("frxDBDSQtdMinima"), filtros ? consulta : linhas);
    r.setDataSet(QStringLiteral("frxDBDSItens"), filtros ? linhas : tabela);
    r.setVariable(QStringLiteral("bFiltros"), filtros);
    ExibeTabelaRelatorio(r, QStringLiteral("QtdMinima"), !filtros);
    ExibeTabelaRelatorio(r, QStringLiteral("Itens"), filtros);
    // The names join "MM", the table name and the field name, with the field's case as in the
    // layout. Both tables get the mask, whichever is visible.
    for (const char *campo : {"MMQtdMinimaQTD_MINIM", "MMQtdMinimaQTD_ATUAL", "MMQtdMinimaQTD_DIFERENCA",
                              "MMItensQtd_Minim", "MMItensQtd_Atual", "MMItensQtd_Diferenca"})
        mascara(r, QLatin1String(campo), mascaraQuant);
}

// One row per product and location, for products with controla_locais = 'S'. The inner joins leave
// out a product that has no location row, while the left joins keep one without grid levels. The
// product's stock repeats on each of its rows.
std::shared_ptr<rep::TableReportData> CarregaLocaisEstoque(platform::db::Connection &conexao)
{
    // The sort must begin with the identifier: the report starts a new group when it changes, so
    // scattered rows would split a product into several groups with partial totals.
    platform::db::Query q(
        conexao,
        QStringLiteral(
            "select tep.id_identificador, tep.qtd_atual, te.descricao || (case when tep.id_nivel1 is not "
            "null then "
            "' - ' || coalesce(n1.descricao, '') else '' end) || (case when tep.id_nivel2 is not null then ' "
            "/ ' || "
            "coalesce(n2.descricao, '') else '' end) as prod_serv, tpl.qtd_local, tpl.qtd_reservada, "
            "tel.descricao "
            "as desc_local, tpl.local_padrao from tb_est_produto tep inner join tb_est_identificador tei on "
            "tei.id_identificador = tep.id_identificador inner join tb_estoque te on te.id_estoque = "
            "tei.id_estoque "
            "inner join tb_est_produto_locais tpl on tpl.id_identificador = tep.id_identificador inner join "
            "tb_estoque_locais tel on tel.id_local = tpl.id_local left join tb_est_prod_nivel1 n1 on "
            "n1.id_nivel1 "
            "= tep.id_nivel1 left join tb_est_prod_nivel2 n2 on n2.id_nivel2 = tep.id_nivel2 where "
            "tep.controla_locais = 'S' order by tep.id_identificador, tel.descricao"));
    return LeDadosConsulta(q);
}

// Takes the quantity mask at assembly, as this report has no configuring function; binding the
// rows to "frxDBDSLocais" is left to the caller.
void MontaRelLocaisEstoque(rep::Report &r, const QString &mascaraQuant)
{
    const QString ds = QStringLiteral("frxDBDSLocais");
    AdicionaGrupoRelatorio(
        r, {ds,
            QStringLiteral("Locais"),
            QStringLiteral("ID_IDENTIFICADOR"),
            QStringLiteral("Produto: [%1.ID_IDENTIFICADOR] - [%1.PROD_SERV]").arg(ds),
            {{QStringLiteral("Local"), QStringLiteral("DESC_LOCAL"), 368},
             {QStringLiteral("Padrão"), QStringLiteral("LOCAL_PADRAO"), 50},
             {QStringLiteral("Qtd. Reservada"), QStringLiteral("QTD_RESERVADA"), 150, true, mascaraQuant},
             {QStringLiteral("Qtd. Local"), QStringLiteral("QTD_LOCAL"), 150, true, mascaraQuant}},
            {}});
    // the group's footer: the sum of the locations and the product's stock
    rep::Band &gf = *r.findBand(QStringLiteral("GFLocais"));
    // Sums the detail rows and starts again at each product: locations with 3 and 5 print 8. The
    // product's own stock is printed as a plain field beneath, because adding it up would count it
    // once per location.
    r.addAggregate(QStringLiteral("TotLocaisQTD_LOCAL"), rep::AggregateFunction::Sum,
                   ds + QStringLiteral(".QTD_LOCAL"), QStringLiteral("MDLocais"), rep::AggregateReset::Group,
                   QStringLiteral("GHLocais"));
    r.findText(QStringLiteral("MMTotLocais"))->text = QStringLiteral("Total Locais: ");
    // 568 is the left edge of the "Qtd. Local" column (368 + 50 + 150), so the total lines up
    // under the figures it adds.
    TextoLinhaRelatorio(gf, QStringLiteral("MMTotLocaisValor"), 568, 4, 150,
                        QStringLiteral("[TotLocaisQTD_LOCAL]"), true)
        .hAlign = rep::HAlign::Right;
    // The second footer line, one line height lower, puts the product's stock next to the sum of
    // its locations for comparison.
    TextoLinhaRelatorio(gf, QStringLiteral("MMQtdEstoque"), 0, 4 + AlturaLinhaRelatorio, 300,
                        QStringLiteral("Qtd. em estoque: "), true);
    TextoLinhaRelatorio(gf, QStringLiteral("MMQtdEstoqueValor"), 568, 4 + AlturaLinhaRelatorio, 150,
                        QStringLiteral("[%1.QTD_ATUAL]").arg(ds), true)
        .hAlign = rep::HAlign::Right;
    // Two text lines with a margin of 4 above and 4 below; another line in the footer needs this
    // height raised too.
    gf.height = 8 + 2 * AlturaLinhaRelatorio;
    // The columns received their mask in the definition above; these two footer texts were added
    // separately and need it set here.
    for (const char *nome : {"MMTotLocaisValor", "MMQtdEstoqueValor"})
        mascara(r, QLatin1String(nome), mascaraQuant);
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Relatório de Estoque por Local");
}

// Reads either today's stock from the view or the stock at a base date from the procedure. Both
// branches must return the same seven columns in the same order, since a single layout prints them
// and the sort goes by position.
QString SqlCustoVenda(const TOpcoesCustoVenda &o)
{
    QString sql;
    if (o.estoqueAtual)
        sql = QStringLiteral(
                  "select EST.COD_NCM, ID_IDENTIFICADOR, EST.PROD_SERV, EST.QTD_ATUAL, EST.UNI_MEDIDA, "
                  "%1 as PRC_CUSTO, EST.PRC_VENDA from V_ESTOQUE EST where EST.QTD_ATUAL > 0 and "
                  "EST.PROD_SERV <> :SERVICO ")
                  .arg(o.custoMedio ? QStringLiteral("EST.PRC_MEDIO") : QStringLiteral("EST.PRC_CUSTO"));
    else
        sql = QStringLiteral(
                  "select S74.VCOD_NCM as COD_NCM, S74.VID_IDENTIF as ID_IDENTIFICADOR, S74.VDESCRICAO "
                  "as PROD_SERV, S74.VQTD_ATUAL as QTD_ATUAL, S74.VUNI_MEDIDA as UNI_MEDIDA, %1 as "
                  "PRC_CUSTO, S74.VPRC_VENDA_PERIODO as PRC_VENDA from SP_SINTEGRA_74(:DATA_BASE) S74 "
                  "where S74.VQTD_ATUAL > 0 and S74.VDESCRICAO <> :SERVICO ")
                  .arg(o.custoMedio ? QStringLiteral("S74.VPRC_MEDIO") : QStringLiteral("S74.VPRC_CUSTO"));
    // Position 2 is the identifier and position 3 the description in both branches; inserting a
    // column before them would change the sort without any error.
    return sql + (o.porCodigo ? QStringLiteral(" order by 2 ") : QStringLiteral(" order by 3 "));
}

std::shared_ptr<rep::TableReportData> CarregaCustoVenda(platform::db::Connection &conexao,
                                                        const TOpcoesCustoVenda &o)
{
    platform::db::Query q(conexao, SqlCustoVenda(o));
    // Both statements carry this parameter, which leaves out the product with that description.
    q.param(QStringLiteral("SERVICO")).setString(ProdutoServicoMunicipal());
    // DATA_BASE exists only in the procedure's statement, so it is bound under the same condition
    // that chose that branch.
    if (!o.estoqueAtual)
        q.param(QStringLiteral("DATA_BASE")).setDate(o.dataBase);
    return LeDadosConsulta(q);
}

// The heading and the cost column's title are expressions over the variables DataAtual and custo,
// so one layout serves both dates and both kinds of cost.
void MontaRelCustoVenda(rep::Report &r)
{
    const QString ds = QStringLiteral("frxDBDSCustoVenda");
    AdicionaTabelaRelatorio(r, {ds,
                                QStringLiteral("CustoVenda"),
                                QStringLiteral("Estoque em [DataAtual]"),
                                {{QStringLiteral("Código"), QStringLiteral("ID_IDENTIFICADOR"), 60, true},
                                 {QStringLiteral("NCM"), QStringLiteral("COD_NCM"), 70},
                                 {QStringLiteral("Descrição"), QStringLiteral("PROD_SERV"), 268},
                                 {QStringLiteral("Quantidade"), QStringLiteral("QTD_ATUAL"), 80, true},
                                 {QStringLiteral("UN"), QStringLiteral("UNI_MEDIDA"), 40},
                                 {QStringLiteral("[custo]"), QStringLiteral("PRC_CUSTO"), 100, true},
                                 {QStringLiteral("Preço Venda"), QStringLiteral("PRC_VENDA"), 100, true}}});
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Produtos Custo x Venda por Data");
    // Both variables start empty so that the expressions have something to resolve until
    // ConfiguraRelCustoVenda fills them.
    r.setVariable(QStringLiteral("DataAtual"), QString());
    r.setVariable(QStringLiteral("custo"), QString());
}

// dataAtual only fills the heading and does not select rows; it has to agree with the stock that
// CarregaCustoVenda read.
void ConfiguraRelCustoVenda(rep::Report &r, const TOpcoesCustoVenda &o, const QDate &dataAtual,
                            const std::shared_ptr<rep::TableReportData> &linhas, const QString &mascaraQuant,
                            const QString &mascaraPreco)
{
    r.setDataSet(QStringLiteral("frxDBDSCustoVenda"), linhas);
    r.setVariable(QStringLiteral("DataAtual"), dataAtual.toString(QStringLiteral("dd/MM/yyyy")));
    // The title follows the same flag that chose the cost column in SqlCustoVenda, so the options
    // passed here must be those used for loading.
    r.setVariable(QStringLiteral("custo"),
                  o.custoMedio ? QStringLiteral("Custo Médio") : QStringLiteral("Preço Custo"));
    mascara(r, QStringLiteral("MMCustoVendaQTD_ATUAL"), mascaraQuant);
    mascara(r, QStringLiteral("MMCustoVendaPRC_CUSTO"), mascaraPreco);
    mascara(r, QStringLiteral("MMCustoVendaPRC_VENDA"), mascaraPreco);
}

// Grouped mode gives one row per product and ignores the period, so its totals cover every row of
// V_RESERVAS that has a product. Detailed mode gives one row per reservation dated within the
// period, both ends included.
std::shared_ptr<rep::TableReportData> CarregaReservas(platform::db::Connection &conexao, bool agrupar,
                                                      const QDate &inicial, const QDate &final)
{
    if (agrupar) {
        // With stock 10 and reservations of 3 and 4, the row shows 7 reserved and a difference of
        // 3. Reservations of 12 would give -2, as the difference is not held at zero.
        platform::db::Query q(
            conexao,
            QStringLiteral("select res.id_produto, res.descricao, sum(res.qtd_reservada) as QTD_RESERVADA, "
                           "prd.QTD_ATUAL, prd.QTD_ATUAL - sum(res.qtd_reservada) as QTD_DIFERENCA from "
                           "V_RESERVAS res inner join tb_est_produto prd on prd.ID_IDENTIFICADOR = "
                           "res.ID_PRODUTO group by res.id_produto, res.descricao, prd.QTD_ATUAL order by "
                           "res.DESCRICAO"));
        return LeDadosConsulta(q);
    }
    // The detail layout takes TIPO, NUMERO and CLIENTE from "res.*", so those columns depend on
    // the view keeping these names.
    platform::db::Query q(
        conexao, QStringLiteral("select res.*, prd.QTD_ATUAL from V_RESERVAS res inner join tb_est_produto "
                                "prd on prd.ID_IDENTIFICADOR = res.ID_PRODUTO where dt_documento between "
                                ":DI and :DF order by res.DESCRICAO"));
    q.param(QStringLiteral("DI")).setDate(inicial);
    q.param(QStringLiteral("DF")).setDate(final);
    return LeDadosConsulta(q);
}

// As in the minimum quantity report, two tables are laid out over separate data sets and one is
// shown. The detailed one has no difference column, because its rows are single reservations and
// not a product's total.
void MontaRelReservas(rep::Report &r)
{
    // quantities in the program's quantity mask (the report base's variable)
    const QString q = QStringLiteral("MascaraQuant");
    AdicionaTabelaRelatorio(
        r, {QStringLiteral("frxDBDSReservas"),
            QStringLiteral("ReservasAgrupadas"),
            QString(),
            {{QStringLiteral("Ident."), QStringLiteral("ID_PRODUTO"), 70, true},
             {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 348},
             {QStringLiteral("Qtd Reserv."), QStringLiteral("QTD_RESERVADA"), 100, true, q},
             {QStringLiteral("Qtd Atual"), QStringLiteral("QTD_ATUAL"), 100, true, q},
             {QStringLiteral("(Atual - Res.)"), QStringLiteral("QTD_DIFERENCA"), 100, true, q}}});
    AdicionaTabelaRelatorio(r,
                            {QStringLiteral("frxDBDSReservasDetalhe"),
                             QStringLiteral("Reservas"),
                             QString(),
                             {{QStringLiteral("Ident."), QStringLiteral("ID_PRODUTO"), 55, true},
                              {QStringLiteral("Produto"), QStringLiteral("DESCRICAO"), 203},
                              {QStringLiteral("Tipo"), QStringLiteral("TIPO"), 110},
                              {QStringLiteral("Número"), QStringLiteral("NUMERO"), 60, true},
                              {QStringLiteral("Qtd Reserv."), QStringLiteral("QTD_RESERVADA"), 75, true, q},
                              {QStringLiteral("Qtd Atual"), QStringLiteral("QTD_ATUAL"), 75, true, q},
                              {QStringLiteral("Cliente"), QStringLiteral("CLIENTE"), 140}}});
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Relatório de Produtos Reservados");
    r.setVariable(QStringLiteral("bAgrupar"), true);
}

// The rows must come from CarregaReservas called with the same agrupar, since the two modes return
// different columns.
void ConfiguraRelReservas(rep::Report &r, bool agrupar, const std::shared_ptr<rep::TableReportData> &linhas,
                          const QString &mascaraQuant)
{
    // These empty tables carry the field names of each layout, so the hidden band still finds its
    // fields and prints no rows.
    const auto agrupadas = std::make_shared<rep::TableReportData>(QStringList{
        QStringLiteral("ID_PRODUTO"), QStringLiteral("DESCRICAO"), QStringLiteral("QTD_RESERVADA"),
        QStringLiteral("QTD_ATUAL"), QStringLiteral("QTD_DIFERENCA")});
    const auto detalhe = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("ID_PRODUTO"), QStringLiteral("DESCRICAO"), QStringLiteral("TIPO"),
                    QStringLiteral("NUMERO"), QStringLiteral("QTD_RESERVADA"), QStringLiteral("QTD_ATUAL"),
                    QStringLiteral("CLIENTE")});
    r.setDataSet(QStringLiteral("frxDBDSReservas"), agrupar ? linhas : agrupadas);
    r.setDataSet(QStringLiteral("frxDBDSReservasDetalhe"), agrupar ? detalhe : linhas);
    r.setVariable(QStringLiteral("bAgrupar"), agrupar);
    ExibeTabelaRelatorio(r, QStringLiteral("ReservasAgrupadas"), agrupar);
    ExibeTabelaRelatorio(r, QStringLiteral("Reservas"), !agrupar);
    // Five names, not six: the detailed table has no QTD_DIFERENCA text to format. The mask given
    // here replaces the one named by the variable at assembly.
    for (const char *nome :
         {"MMReservasAgrupadasQTD_RESERVADA", "MMReservasAgrupadasQTD_ATUAL",
          "MMReservasAgrupadasQTD_DIFERENCA", "MMReservasQTD_RESERVADA", "MMReservasQTD_ATUAL"})
        mascara(r, QLatin1String(nome), mascaraQuant);
}

} // namespace tavil::backoffice
