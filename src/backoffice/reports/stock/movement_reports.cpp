/*
 * Loads the rows of three stock reports and lays each one out. A loader binds the period's dates,
 * runs one query and hands back an in-memory table; the matching layout function adds a table band
 * to a report that already has its title text. The two sides meet only through names: the dataset
 * name, and the field names that the columns and later lookups repeat. The quantity history has a
 * third step, which attaches the rows and adjusts bands by name, so it has to run after its layout
 * function. The other two reports get no dataset attached here.
 */
#include "backoffice/reports/stock/movement_reports.h"

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "shared/routines/db/sql_writes.h"

namespace tavil::backoffice {

namespace rep = platform::report;

// The period test sits in the ON clause of the left join, not in WHERE. That way a product without
// changes in the period still yields one row, with its id and description filled and the history
// fields null, and the report header can name it. Moved to WHERE, the test would drop that row. An
// id that matches no product gives no row at all.
std::shared_ptr<rep::TableReportData> CarregaHistoricoQtde(platform::db::Connection &conexao,
                                                           int idIdentificador, const QDate &inicial,
                                                           const QDate &final)
{
    // QTD_ALTERADA is previous minus new, times -1, so a fall is negative: from 10 to 7 gives (10
    // - 7) * -1 = -3. DATA_HORA is cast to a date before the comparison, so changes at any hour of
    // the last day are included.
    platform::db::Query q(
        conexao,
        QStringLiteral(
            "select teqh.ID, teqh.QTD_ANTERIOR, teqh.QTD_NOVA, tei.ID_IDENTIFICADOR, tes.descricao as "
            "DESCRICAO, (teqh.QTD_ANTERIOR - teqh.QTD_NOVA) * -1 as QTD_ALTERADA, cast(teqh.DATA_HORA as "
            "date) as DATA, cast(teqh.DATA_HORA as time) as HORA from tb_estoque tes inner join "
            "tb_est_identificador tei on tei.ID_ESTOQUE = tes.ID_ESTOQUE left join TB_EST_QTD_HISTORICO teqh "
            "on teqh.ID_IDENTIF = tei.ID_IDENTIFICADOR and cast(teqh.DATA_HORA as date) between :D1 and :D2 "
            "where tei.ID_IDENTIFICADOR = :ID_IDENTIF order by teqh.id"));
    q.param(QStringLiteral("D1")).setDate(inicial);
    q.param(QStringLiteral("D2")).setDate(final);
    q.param(QStringLiteral("ID_IDENTIF")).setInteger(idIdentificador);
    return LeDadosConsulta(q);
}

// Needs a report that already holds the band PHCabecalho and the text MMTituloRel, because both
// are used without a null check.
void MontaRelHistoricoQtde(rep::Report &r)
{
    const QString ds = QStringLiteral("frxDBDSHistQtde");
    rep::Band *cab = r.findBand(QStringLiteral("PHCabecalho"));
    // The product line is placed at the band's current height, which is its bottom edge. The band
    // must therefore grow only afterwards; growing it first would push the line down past the
    // space made for it.
    rep::TextObject &produto =
        TextoLinhaRelatorio(*cab, QStringLiteral("MMProdutoHist"), 0, cab->height, LarguraRelatorio,
                            QStringLiteral("[%1.ID_IDENTIFICADOR] - [%1.DESCRICAO]").arg(ds), true);
    produto.hAlign = rep::HAlign::Center;
    cab->height += AlturaLinhaRelatorio + 4;
    // The suffix "HistQtde" ends up in the names of the header band, the row band and the cell
    // texts (HDHistQtde, MDHistQtde, MMHistQtde plus the field). ConfiguraRelHistoricoQtde looks
    // them up by those names, so a change of suffix or field must be made there too. The widths
    // 100 + 80 + 180 + 179 + 179 add up to 718.
    rep::Band &rodape = AdicionaTabelaRelatorio(
        r, {ds,
            QStringLiteral("HistQtde"),
            QString(),
            {{QStringLiteral("Data"), QStringLiteral("DATA"), 100, false, QStringLiteral("dd/mm/yyyy")},
             {QStringLiteral("Hora"), QStringLiteral("HORA"), 80},
             {QStringLiteral("Qtde Movimento"), QStringLiteral("QTD_ALTERADA"), 180, true},
             {QStringLiteral("Qtde Anterior"), QStringLiteral("QTD_ANTERIOR"), 179, true},
             {QStringLiteral("Qtde Nova"), QStringLiteral("QTD_NOVA"), 179, true}}});
    r.findBand(QStringLiteral("HDHistQtde"))->reprintOnNewPage = true;
    // The message is laid out on every build of the report; whether it prints is decided later,
    // once the rows are known.
    AdicionaLinhaRodape(rodape, QStringLiteral("MMSemMovimento"),
                        QStringLiteral("Não existem movimentações para o período selecionado."), 0, {});
    // The message takes the full report width, as it stands alone in the footer in place of the
    // table.
    r.findText(QStringLiteral("MMSemMovimento"))->width = LarguraRelatorio;
    // The note belongs to the summary band, apart from the table's bands, so hiding the header and
    // rows leaves it in place.
    rep::Band &nota = r.pages.front()->addBand(rep::BandKind::Summary, QStringLiteral("SBHistQtde"), 28);
    TextoLinhaRelatorio(
        nota, QStringLiteral("MMAtencaoHist"), 0, 8, LarguraRelatorio,
        QStringLiteral("* ATENÇÃO: Inclui registros de toda movimentação no estoque, incluindo notas "
                       "canceladas e inutilizadas."))
        .style.italic = true;
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Histórico de Quantidade");
}

// Runs after MontaRelHistoricoQtde: each band and text fetched here is dereferenced directly, and
// that function creates them.
void ConfiguraRelHistoricoQtde(rep::Report &r, const std::shared_ptr<rep::TableReportData> &linhas,
                               const QString &mascaraQuant)
{
    r.setDataSet(QStringLiteral("frxDBDSHistQtde"), linhas);
    // The row count is tested first, so row 0 is read only when it exists. Looking at the first
    // row is enough: the left join gives a row without a date only when nothing matched, and then
    // it is the product's single row.
    const bool semMovimento =
        linhas->rowCount() == 0 || !linhas->value(0, linhas->fieldIndex(QStringLiteral("DATA"))).isValid();
    // without changes the header and rows go and the footer says so
    for (const char *banda : {"HDHistQtde", "MDHistQtde"})
        r.findBand(QLatin1String(banda))->visible = !semMovimento;
    // Opposite of the two bands above, so either the table or the message prints, not both.
    r.findText(QStringLiteral("MMSemMovimento"))->visible = semMovimento;
    // Only the three quantities take the caller's mask; the date keeps the format set in the
    // layout.
    for (const char *nome : {"MMHistQtdeQTD_ALTERADA", "MMHistQtdeQTD_ANTERIOR", "MMHistQtdeQTD_NOVA"})
        r.findText(QLatin1String(nome))->displayFormat = mascaraQuant;
}

// Adds up sales from three sources, invoices, coupons and manual invoices, in one query, then
// appends a column worked out in code.
std::shared_ptr<rep::TableReportData> CarregaMaisVendidos(platform::db::Connection &conexao,
                                                          const TOpcoesMaisVendidos &o)
{
    QString juncao;
    // With the filter off, o.ids is ignored and the join text stays empty, so all products count.
    if (o.filtros) {
        QList<qint64> ids;
        for (int id : o.ids)
            ids << id;
        // The ids are written through the same connection that runs the query below, which reads
        // them back through the join. A product listed twice in that table would match twice and
        // double its sums.
        shared::GravaTabelaIds(&conexao, ids, QStringLiteral("TB_TEMP_CURVA_ABC_ESTOQUE"),
                               QStringLiteral("ID_IDENTIFICADOR"));
        // The three branches all use the alias tei for the product identifier, which lets one join
        // text serve each of them.
        juncao = QStringLiteral(
            " inner join TB_TEMP_CURVA_ABC_ESTOQUE ids on ids.id_identificador = tei.id_identificador ");
    }
    // This condition and the next go into the invoice branch alone; coupons and manual invoices
    // are the same whatever these options say. With o.movimentacao on, an invoice line whose CFOP
    // has no row in tb_cfop_sis is left out as well, since the left join gives it a null est_bx.
    const QString gerencial = o.gerencial ? QString() : QStringLiteral(" and (tnf.nf_modelo <> 'GR') ");
    const QString movimento = o.movimentacao ? QStringLiteral(" and ccfop.est_bx = 'S' ") : QString();
    // UNION ALL keeps equal lines from separate sales, which a plain UNION would merge and
    // undercount. Invoice cost is per unit: 2 units at cost 3 sold for 10 give CUSTO 6 and
    // TOT_LUCRO 4. Manual invoices store the line's whole cost, so it is not multiplied; coupons
    // fall back to the product's cost, then to 0. ORDER BY 4 means QTD by position, so a column
    // added before it changes the sort.
    const QString sql =
        QStringLiteral(
            "select id_identificador, descricao, prc_venda, sum(qtd_item) as QTD, sum(total) as TOTAL, "
            "sum(custo) as "
            "CUSTO, sum(tot_lucro) as TOT_LUCRO from ("
            // invoices: a sale paid partly "Condicional" and the lines of CFOP 5929/6929 never count
            "select tei.id_identificador, tes.descricao, tes.prc_venda, tni.qtd_item, "
            "coalesce(tni.vlr_custo, 0) * "
            "tni.qtd_item as custo, tni.vlr_total as total, tni.vlr_total - coalesce(tni.vlr_custo, 0) * "
            "tni.qtd_item "
            "as tot_lucro from tb_nfv_item tni inner join tb_nfvenda tnf on tnf.id_nfvenda = tni.id_nfvenda "
            "inner join "
            "tb_est_identificador tei on tei.id_identificador = tni.id_identificador %1 inner join "
            "tb_estoque tes on "
            "tes.id_estoque = tei.id_estoque left join tb_cfop_sis ccfop on ccfop.cfop = tni.cfop where "
            "tni.vlr_total > "
            "0 and tnf.dt_emissao between :PMDATAINICIAL and :PMDATAFINAL and coalesce(tnf.status, '') not "
            "in ('C', "
            "'X') %2 and coalesce(tni.cfop, '') not in ('5929', '6929') and not exists (select 1 from "
            "tb_nfvenda_fmapagto_nfce pg inner join tb_forma_pagto_nfce fp on fp.id_fmanfce = pg.id_fmanfce "
            "where "
            "pg.id_nfvenda = tnf.id_nfvenda and fp.descricao = 'Condicional') %3 "
            "union all "
            "select tei.id_identificador, tes.descricao, tes.prc_venda, tci.qtd_item, "
            "coalesce(tci.prc_custo, "
            "tes.prc_custo, 0) * tci.qtd_item, tci.vlr_unit * tci.qtd_item, tci.vlr_unit * tci.qtd_item - "
            "coalesce(tci.prc_custo, tes.prc_custo, 0) * tci.qtd_item from tb_cupom_item tci inner join "
            "tb_cupom tc on "
            "tc.id_cupom = tci.id_cupom inner join tb_est_identificador tei on tei.id_identificador = "
            "tci.id_identif %1 "
            "inner join tb_estoque tes on tes.id_estoque = tei.id_estoque where tc.dt_cupom between "
            ":PMDATAINICIAL and "
            ":PMDATAFINAL and coalesce(tci.item_cancel, 'N') = 'N' and not exists (select 1 from "
            "tb_cupom_item_cancelado "
            "x where x.id_itemcup = tci.id_itemcup) "
            "union all "
            "select tei.id_identificador, tes.descricao, tes.prc_venda, tmi.qtd_item, "
            "coalesce(tmi.tot_custo, 0), "
            "tmi.vlr_total, tmi.vlr_total - coalesce(tmi.tot_custo, 0) from tb_nfmanual_item tmi inner join "
            "tb_nfmanual "
            "tm on tm.id_nfmanual = tmi.id_nfmanual inner join tb_est_identificador tei on "
            "tei.id_identificador = "
            "tmi.id_identificador %1 inner join tb_estoque tes on tes.id_estoque = tei.id_estoque where "
            "tm.dt_emissao "
            "between :PMDATAINICIAL and :PMDATAFINAL and coalesce(tmi.atualiza, 'S') = 'S' "
            ") group by id_identificador, descricao, prc_venda order by 4 desc, 1")
            .arg(juncao, gerencial, movimento);
    // Each date is set once by name, although the name occurs in all three branches.
    platform::db::Query q(conexao, sql);
    q.param(QStringLiteral("PMDATAINICIAL")).setDate(o.inicial);
    q.param(QStringLiteral("PMDATAFINAL")).setDate(o.final);
    auto lidos = LeDadosConsulta(q);
    // "Total Venda": the quantity at the product's current sale price
    QStringList nomes = lidos->fieldNames();
    // The new name goes last, so the loop must append its value after the copied fields.
    nomes << QStringLiteral("TOTAL_PRECO");
    auto dados = std::make_shared<rep::TableReportData>(nomes);
    const int qtd = lidos->fieldIndex(QStringLiteral("QTD"));
    const int preco = lidos->fieldIndex(QStringLiteral("PRC_VENDA"));
    for (int i = 0; i < lidos->rowCount(); ++i) {
        QVariantList linha;
        for (int c = 0; c < lidos->fieldNames().size(); ++c)
            linha << lidos->value(i, c);
        // A quantity of 3 at a current price of 2.50 gives 7.50, whatever the units were really
        // sold for; TOTAL holds that. A null price counts as 0.
        linha << lidos->value(i, qtd).toDouble() * lidos->value(i, preco).toDouble();
        dados->addRow(linha);
    }
    return dados;
}

void MontaRelMaisVendidos(rep::Report &r)
{
    const QString q = QStringLiteral("#,##0.000");
    // TOTAL, CUSTO and TOT_LUCRO are loaded but have no column here. The widths 70 + 318 + 3 x 110
    // add up to 718.
    AdicionaTabelaRelatorio(r,
                            {QStringLiteral("frxDBDSProdMaisVendidos"),
                             QStringLiteral("MaisVendidos"),
                             QString(),
                             {{QStringLiteral("Código"), QStringLiteral("ID_IDENTIFICADOR"), 70, true},
                              {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 318},
                              {QStringLiteral("Quantidade"), QStringLiteral("QTD"), 110, true, q},
                              {QStringLiteral("Preço Venda"), QStringLiteral("PRC_VENDA"), 110, true, q},
                              {QStringLiteral("Total Venda"), QStringLiteral("TOTAL_PRECO"), 110, true, q}}});
    r.findBand(QStringLiteral("HDMaisVendidos"))->reprintOnNewPage = true;
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Produtos Mais Vendidos");
}

// Both ends of the period are included and compared with the start date, so an order that ends
// after the period is still listed. The inner joins leave out an order without a matching employee
// or composition.
std::shared_ptr<rep::TableReportData> CarregaTempoProducao(platform::db::Connection &conexao,
                                                           const QDate &inicial, const QDate &final)
{
    platform::db::Query q(
        conexao,
        QStringLiteral(
            "with temp as (select p.id_comppro, p.dt_comppro, p.hr_comppro, p.dt_comppro_fim, "
            "p.hr_comppro_fim, "
            "p.tempo_producao, c.tempo_est_producao, f.nome from tb_est_comp_producao p inner join "
            "tb_funcionario f on p.id_funcionario = f.id_funcionario inner join tb_est_composicao c on "
            "p.id_composicao = c.id_composicao where (p.gerado = 'S') and (p.dt_comppro >= :DI) and "
            "(p.dt_comppro <= :DF)) select id_comppro, dt_comppro, hr_comppro, dt_comppro_fim, "
            "hr_comppro_fim, "
            "tempo_producao, tempo_est_producao, nome from temp order by id_comppro"));
    q.param(QStringLiteral("DI")).setDate(inicial);
    q.param(QStringLiteral("DF")).setDate(final);
    return LeDadosConsulta(q);
}

void MontaRelTempoProducao(rep::Report &r)
{
    const QString data = QStringLiteral("dd/mm/yyyy");
    // The eight widths add up to 718, so widening one column means narrowing another.
    AdicionaTabelaRelatorio(
        r, {QStringLiteral("frxDBDSTempoProducao"),
            QStringLiteral("TempoProducao"),
            QString(),
            {{QStringLiteral("Número"), QStringLiteral("ID_COMPPRO"), 60, true},
             {QStringLiteral("Data Início"), QStringLiteral("DT_COMPPRO"), 75, false, data},
             {QStringLiteral("Hora Início"), QStringLiteral("HR_COMPPRO"), 70},
             {QStringLiteral("Data Término"), QStringLiteral("DT_COMPPRO_FIM"), 80, false, data},
             {QStringLiteral("Hora Término"), QStringLiteral("HR_COMPPRO_FIM"), 75},
             {QStringLiteral("Tempo Estimado"), QStringLiteral("TEMPO_EST_PRODUCAO"), 90},
             {QStringLiteral("Tempo Produção"), QStringLiteral("TEMPO_PRODUCAO"), 90},
             {QStringLiteral("Funcionário"), QStringLiteral("NOME"), 178}}});
    r.findBand(QStringLiteral("HDTempoProducao"))->reprintOnNewPage = true;
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Relatório Tempo de Produção");
}

} // namespace tavil::backoffice
