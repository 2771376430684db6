/*
 * Forecasts how much of each product must be bought to last until a given date, and finds the
 * supplier by which that forecast can be narrowed. The options become one SQL statement; its rows
 * are read, extended with the daily average and the need, and handed to the report. The layout is
 * built once with fixed object names, and the configuration step then looks those names up to set
 * data, variables, widths and masks, so building must come before configuring. The supplier search
 * classifies the typed text first and lets that class decide which columns are compared.
 */
#include "backoffice/reports/stock/purchase_forecast.h"

#include <algorithm>

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "shared/routines/db/sql_writes.h"
#include "shared/routines/text/documents.h"

namespace tavil::backoffice {

namespace rep = platform::report;

namespace {

const QString kDados = QStringLiteral("frxDBDSPrevCompra");

// Keeps only the characters 0 to 9, so "3333-4444" gives "33334444" and a text without digits
// gives an empty string.
QString digitos(const QString &texto)
{
    QString d;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            d += c;
    return d;
}

} // namespace

// The parameters :DATAI and :DATAF are in every statement, but :FORNEC only when a supplier is
// set; the caller must bind by the same test.
QString SqlPrevisaoCompra(const TOpcoesPrevisaoCompra &o)
{
    // The test for the preferred supplier sits in the join, not in the where clause, so a product
    // without one stays in the list with null supplier fields.
    QString sql = QStringLiteral(
        "select svg.ID_IDENTIFICADOR, svg.DESCRICAO, coalesce(sum(svg.QTD_ITEM), 0) as QTD_ITEM, "
        "coalesce(sum(svg.QTD_COND), 0) as QTD_COND, tfe.ID_FORNEC, svg.QTD_MINIM, tfo.NOME_FANTA, tfo.NOME, "
        "tfo.FONE_COMER, tfo.FONE_0800, tfo.CONTATO, tfo.EMAIL_CONT, svg.PRC_CUSTO, svg.QTD_ATUAL "
        "from sp_vendas_produto_geral(:DATAI, :DATAF) svg "
        "left join tb_est_fornecedor tfe on svg.id_estoque = tfe.id_estoque and tfe.preferencial = 1 "
        "left join tb_fornecedor tfo on tfe.id_fornec = tfo.id_fornec ");
    QStringList condicoes;
    // bought from the supplier: a condition, so that a product bought twice sells once
    if (o.fornecedor > 0)
        condicoes << QStringLiteral(
            "exists (select 1 from tb_nfc_item tnci inner join tb_cfop_sis tcf on tcf.cfop = tnci.cfop and "
            "tcf.descricao like 'Compra%' inner join tb_nfcompra tnc on tnc.id_nfcompra = tnci.id_nfcompra "
            "and "
            "tnc.id_fornec = :FORNEC and coalesce(tnc.status, '') <> 'C' where tnci.id_identificador = "
            "svg.id_identificador)");
    // Without the option only products at or below their minimum remain: a minimum of 10 keeps a
    // stock of 10 and drops a stock of 11.
    if (!o.qtdMinimaMenor)
        condicoes << QStringLiteral("svg.qtd_minim >= svg.qtd_atual");
    // Reads the ids from the temporary table, which must be filled on the same connection before
    // the statement runs; CarregaPrevisaoCompra does that.
    if (o.filtroEstoque)
        condicoes << QStringLiteral(
            "svg.id_identificador in (select id_identificador from TB_TEMP_CURVA_ABC_ESTOQUE)");
    if (!condicoes.isEmpty())
        sql += QStringLiteral("where ") + condicoes.join(QStringLiteral(" and ")) + u' ';
    sql += QStringLiteral(
        "group by svg.ID_IDENTIFICADOR, svg.DESCRICAO, tfe.ID_FORNEC, svg.QTD_MINIM, "
        "tfo.NOME_FANTA, tfo.NOME, tfo.FONE_COMER, tfo.FONE_0800, tfo.CONTATO, tfo.EMAIL_CONT, "
        "svg.PRC_CUSTO, svg.QTD_ATUAL ");
    // Tests the sold quantity alone, so a product that only has conditional quantity in the period
    // is dropped too.
    if (!o.semMovimentacao)
        sql += QStringLiteral("having coalesce(sum(svg.qtd_item), 0) > 0 ");
    // The report starts a new group whenever ID_FORNEC changes, so a supplier's rows must be
    // adjacent. The id after the name keeps two suppliers with the same name from interleaving.
    sql += o.fornecedorPreferencial ? QStringLiteral("order by tfo.nome, tfe.id_fornec, svg.DESCRICAO")
                                    : QStringLiteral("order by svg.DESCRICAO");
    return sql;
}

// Counts the difference between the dates, not both ends: 1 to 31 January gives 30. Equal or
// reversed dates give 1, which also keeps the divisions by this value away from zero.
int DiasPrevisao(const TOpcoesPrevisaoCompra &o)
{
    return std::max<qint64>(1, o.inicial.daysTo(o.final));
}

// With 60 sold in 30 days the average is 2 a day; 15 days ahead need 30, and a stock of 10 plus 5
// conditional leaves 15 to buy. With a stock of 40 the result would be negative and becomes 0. The
// value is not rounded, and a negative stock raises the need.
double NecessidadeCompra(double vendido, double atual, double condicional, const TOpcoesPrevisaoCompra &o)
{
    const double media = vendido / DiasPrevisao(o);
    const double necessidade = media * double(o.atual.daysTo(o.prevista)) - (atual + condicional);
    return necessidade > 0 ? necessidade : 0;
}

std::shared_ptr<rep::TableReportData> CarregaPrevisaoCompra(platform::db::Connection &conexao,
                                                            const TOpcoesPrevisaoCompra &o)
{
    // This has to precede the query, whose condition reads the table written here.
    if (o.filtroEstoque) {
        QList<qint64> ids;
        for (int id : o.ids)
            ids << id;
        shared::GravaTabelaIds(&conexao, ids, QStringLiteral("TB_TEMP_CURVA_ABC_ESTOQUE"),
                               QStringLiteral("ID_IDENTIFICADOR"));
    }
    platform::db::Query q(conexao, SqlPrevisaoCompra(o));
    q.param(QStringLiteral("DATAI")).setDate(o.inicial);
    q.param(QStringLiteral("DATAF")).setDate(o.final);
    // The placeholder exists only under this same condition in SqlPrevisaoCompra.
    if (o.fornecedor > 0)
        q.param(QStringLiteral("FORNEC")).setInteger(o.fornecedor);
    const auto lidos = LeDadosConsulta(q);
    // The two computed fields go after the statement's own, so each row below must append its
    // values in the same order: MEDIA, then NECESSARIO.
    QStringList nomes = lidos->fieldNames();
    nomes << QStringLiteral("MEDIA") << QStringLiteral("NECESSARIO");
    auto dados = std::make_shared<rep::TableReportData>(nomes);
    const int vendido = lidos->fieldIndex(QStringLiteral("QTD_ITEM"));
    const int condicional = lidos->fieldIndex(QStringLiteral("QTD_COND"));
    const int atual = lidos->fieldIndex(QStringLiteral("QTD_ATUAL"));
    for (int i = 0; i < lidos->rowCount(); ++i) {
        QVariantList linha;
        for (int c = 0; c < lidos->fieldNames().size(); ++c)
            linha << lidos->value(i, c);
        // A null quantity converts to 0, so a product without a stock value is treated as having
        // none.
        const double v = lidos->value(i, vendido).toDouble();
        linha << v / DiasPrevisao(o)
              << NecessidadeCompra(v, lidos->value(i, atual).toDouble(),
                                   lidos->value(i, condicional).toDouble(), o);
        dados->addRow(linha);
    }
    return dados;
}

// Expects a report that already has a page and the title object. The column numbers and field
// names that form the object names here are looked up again by ConfiguraRelPrevisaoCompra, so
// reordering or renaming a column means changing both.
void MontaRelPrevisaoCompra(rep::Report &r)
{
    const QString q = QStringLiteral("#,##0.000");
    const QString p = QStringLiteral("#,##0.00");
    rep::ReportPage &pagina = *r.pages.front();
    rep::Band &gh = pagina.addBand(rep::BandKind::GroupHeader, QStringLiteral("GHPrevCompra"), 20);
    // This key is only the starting value; the configuration replaces it by a constant when the
    // list is not split by supplier.
    gh.condition = QStringLiteral("[%1.ID_FORNEC]").arg(kDados);
    gh.dataBand = QStringLiteral("MDPrevCompra");
    gh.footer = QStringLiteral("GFPrevCompra");
    gh.keepTogether = true;
    // The column titles live in this header, so repeating it keeps them at the top when a group
    // runs on to another page.
    gh.reprintOnNewPage = true;
    // The widths add up to 718, the same right edge as the supplier lines of the footer (130 +
    // 588).
    const std::vector<ColunaSecao> colunas = {
        {QStringLiteral("Código"), QStringLiteral("ID_IDENTIFICADOR"), 50},
        {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 203},
        {QStringLiteral("Est. Atual"), QStringLiteral("QTD_ATUAL"), 70, true, q},
        {QStringLiteral("Est. Cond."), QStringLiteral("QTD_COND"), 70, true, q},
        {QStringLiteral("Qtd. Mínima"), QStringLiteral("QTD_MINIM"), 70, true, q},
        {QStringLiteral("Média [DiasPeriodo] Dias"), QStringLiteral("MEDIA"), 90, true, q},
        {QStringLiteral("Necessário"), QStringLiteral("NECESSARIO"), 80, true, q},
        {QStringLiteral("Custo (R$)"), QStringLiteral("PRC_CUSTO"), 85, true, p}};
    rep::Band &md =
        pagina.addBand(rep::BandKind::MasterData, QStringLiteral("MDPrevCompra"), AlturaLinhaRelatorio);
    md.dataSet = kDados;
    // The running sum puts the columns at 0, 50, 253, 323, 393, 463, 553 and 633; the
    // configuration uses 253 and 323 as literals when it moves the stock column.
    double x = 0;
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        const ColunaSecao &c = colunas[i];
        rep::TextObject &t = TextoLinhaRelatorio(gh, QStringLiteral("MMColPrevCompra%1").arg(i), x, 4,
                                                 c.largura, c.titulo, true);
        t.frame = rep::FrameBottom;
        rep::TextObject &v = TextoLinhaRelatorio(md, QStringLiteral("MMPrevCompra") + c.campo, x, 0,
                                                 c.largura, QStringLiteral("[%1.%2]").arg(kDados, c.campo));
        v.displayFormat = c.formato;
        if (c.direita)
            t.hAlign = v.hAlign = rep::HAlign::Right;
        x += c.largura;
    }
    rep::Band &gf = pagina.addBand(rep::BandKind::GroupFooter, QStringLiteral("GFPrevCompra"), 4);
    gf.dataBand = md.name;
    const QString ds = kDados;
    const std::vector<std::pair<QString, QString>> fornecedor = {
        {QStringLiteral("Cód. - Razão Social.:"), QStringLiteral("[%1.ID_FORNEC] - [%1.NOME]").arg(ds)},
        {QStringLiteral("Fone Comercial:"), QStringLiteral("[%1.FONE_COMER]").arg(ds)},
        {QStringLiteral("Fone 0800:"), QStringLiteral("[%1.FONE_0800]").arg(ds)},
        {QStringLiteral("email:"), QStringLiteral("[%1.EMAIL_CONT]").arg(ds)},
        {QStringLiteral("Contato:"), QStringLiteral("[%1.CONTATO]").arg(ds)},
        {QStringLiteral("Nome Fantasia:"), QStringLiteral("[%1.NOME_FANTA]").arg(ds)}};
    TextoLinhaRelatorio(gf, QStringLiteral("MMFornecedorPreferencial"), 0, 4, 300,
                        QStringLiteral("Fornecedor Preferencial"), true);
    // The first line holds the footer's title, so the supplier's lines start one line lower; y
    // then grows with each pair and finally gives the band its height.
    double y = 4 + AlturaLinhaRelatorio;
    int n = 0;
    for (const auto &[rotulo, valor] : fornecedor) {
        TextoLinhaRelatorio(gf, QStringLiteral("MMFornRotulo%1").arg(n), 0, y, 130, rotulo, true);
        // The counter advances only here, after the label has used it, so a label and its value
        // carry the same number.
        TextoLinhaRelatorio(gf, QStringLiteral("MMFornValor%1").arg(n++), 130, y, 588, valor);
        y += AlturaLinhaRelatorio;
    }
    gf.height = y + 6;
    rep::Band &nota = pagina.addBand(rep::BandKind::Summary, QStringLiteral("SBPrevCompra"), 30);
    rep::TextObject &t =
        TextoLinhaRelatorio(nota, QStringLiteral("MMNotaCondicional"), 0, 8, LarguraRelatorio,
                            QStringLiteral("* Para o cálculo da previsão de compra, o Estoque Condicional é "
                                           "considerado como Estoque Atual e desconsiderado da Quantidade "
                                           "Vendida"));
    t.style.italic = true;
    t.wordWrap = true;
    t.height = 2 * AlturaLinhaRelatorio;
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Relatório de Previsão de Compra");
    // Unlike the title, the subtitle may be absent from the report; its text is extended, not
    // replaced.
    if (rep::TextObject *sub = r.findText(QStringLiteral("MMSubtituloRel")))
        sub->text += QStringLiteral(" - Necessidade de Estoque até [DataPrevista]");
    // The variables start empty and receive their values in ConfiguraRelPrevisaoCompra.
    for (const char *v : {"DataAtual", "DataPrevista", "bExibe_Cond", "DiasPeriodo"})
        r.setVariable(QLatin1String(v), QString());
}

// Needs the layout of MontaRelPrevisaoCompra in the report, as most lookups are used without a
// null check. Every property is set for both outcomes of each option, so a later call with other
// options leaves nothing behind from the earlier one.
void ConfiguraRelPrevisaoCompra(rep::Report &r, const TOpcoesPrevisaoCompra &o,
                                const std::shared_ptr<rep::TableReportData> &linhas,
                                const QString &mascaraQuant, const QString &mascaraPreco)
{
    r.setDataSet(kDados, linhas);
    const int cond = linhas->fieldIndex(QStringLiteral("QTD_COND"));
    bool exibeCond = false;
    // Stops at the first row with a conditional quantity other than zero; without rows the answer
    // stays "N".
    for (int i = 0; i < linhas->rowCount() && !exibeCond; ++i)
        exibeCond = linhas->value(i, cond).toDouble() != 0;
    r.setVariable(QStringLiteral("DataAtual"), o.atual.toString(QStringLiteral("dd/MM/yyyy")));
    r.setVariable(QStringLiteral("DataPrevista"), o.prevista.toString(QStringLiteral("dd/MM/yyyy")));
    r.setVariable(QStringLiteral("bExibe_Cond"), exibeCond ? QStringLiteral("S") : QStringLiteral("N"));
    r.setVariable(QStringLiteral("DiasPeriodo"), DiasPrevisao(o));
    // without conditional stock its column goes and the description takes its width
    for (const char *nome : {"MMColPrevCompra3", "MMPrevCompraQTD_COND"})
        r.findText(QLatin1String(nome))->visible = exibeCond;
    // 273 is the description's 203 plus the 70 of the hidden conditional column.
    for (const char *nome : {"MMColPrevCompra1", "MMPrevCompraDESCRICAO"})
        r.findText(QLatin1String(nome))->width = exibeCond ? 203 : 273;
    // When the conditional column is hidden the stock moves from 253 to 323, taking its place, so
    // the columns from 393 on need no change.
    for (const char *nome : {"MMColPrevCompra2", "MMPrevCompraQTD_ATUAL"}) {
        rep::TextObject *t = r.findText(QLatin1String(nome));
        t->left = exibeCond ? 253 : 323;
    }
    for (const char *nome : {"MMColPrevCompra3", "MMPrevCompraQTD_COND"})
        r.findText(QLatin1String(nome))->left = 323;
    r.findBand(QStringLiteral("SBPrevCompra"))->visible = exibeCond;
    // per preferred supplier or one plain list: the group's key and footer only with the option
    rep::Band *gh = r.findBand(QStringLiteral("GHPrevCompra"));
    // A constant key never changes, so the whole list forms one group and the header with the
    // column titles is still printed.
    gh->condition =
        o.fornecedorPreferencial ? QStringLiteral("[%1.ID_FORNEC]").arg(kDados) : QStringLiteral("1");
    r.findBand(QStringLiteral("GFPrevCompra"))->visible = o.fornecedorPreferencial;
    for (const char *nome : {"MMPrevCompraQTD_ATUAL", "MMPrevCompraQTD_COND", "MMPrevCompraQTD_MINIM",
                             "MMPrevCompraMEDIA", "MMPrevCompraNECESSARIO"})
        r.findText(QLatin1String(nome))->displayFormat = mascaraQuant;
    r.findText(QStringLiteral("MMPrevCompraPRC_CUSTO"))->displayFormat = mascaraPreco;
}

// The order of the tests matters and the limits apply to the trimmed text as well as its digits.
// "123" is a code, "3333-4444" (9 characters, 8 digits) a phone and 14 digits with punctuation a
// document; six plain digits fit none of these and are searched as a name.
TCriterioFornecedor CriterioFornecedor(const QString &texto)
{
    const QString t = texto.trimmed();
    const QString d = digitos(t);
    if (!t.isEmpty() && t.size() <= 5 && d.size() == t.size() && !t.contains(u' '))
        return TCriterioFornecedor::Codigo;
    if (t.size() >= 7 && t.size() <= 10 && d.size() >= 7 && d.size() <= 10)
        return TCriterioFornecedor::Telefone;
    if (d.size() == 14 || d.size() == 11)
        return TCriterioFornecedor::Documento;
    return TCriterioFornecedor::Nome;
}

// Builds the statement with "?" marks and a parallel list of values, which must stay in step
// because they are matched by position. A blank text counts as a name without words and so lists
// all active suppliers.
QList<TFornecedorEncontrado> PesquisaFornecedores(platform::db::Connection &conexao, const QString &texto,
                                                  bool nomeFantasia)
{
    QString sql = QStringLiteral("select VFO.NOME, VFO.NOME_FANTA, VFO.ID_FORNEC, VFO.CNPJ, VFO.FONE_COMER, "
                                 "VFO.FONE_FAX from V_FORNECEDORES VFO where VFO.STATUS = 'A' ");
    QVariantList valores;
    const QString d = digitos(texto);
    const QString campoNome = nomeFantasia ? QStringLiteral("VFO.NOME_FANTA") : QStringLiteral("VFO.NOME");
    switch (CriterioFornecedor(texto)) {
    case TCriterioFornecedor::Codigo:
        sql += QStringLiteral("and VFO.ID_FORNEC = ? order by VFO.ID_FORNEC");
        // The code has at most five digits here, so the conversion cannot overflow.
        valores << d.toInt();
        break;
    case TCriterioFornecedor::Telefone: {
        // Stored phones may be formatted or plain, so both forms are tried on the three phone
        // columns; the six values follow the order of the six marks.
        const QString fone = shared::FormataTelefoneExibicao(d);
        sql += QStringLiteral(
            "and (VFO.FONE_COMER = ? or VFO.FONE_FAX = ? or VFO.FONE_CELUL = ? or VFO.FONE_COMER = ? "
            "or VFO.FONE_FAX = ? or VFO.FONE_CELUL = ?) order by VFO.FONE_COMER");
        valores << fone << fone << fone << d << d << d;
        break;
    }
    case TCriterioFornecedor::Documento:
        sql += QStringLiteral("and VFO.CNPJ = ? order by VFO.CNPJ");
        valores << shared::FormataCnpjCpf(d);
        break;
    case TCriterioFornecedor::Nome: {
        // Each word adds its own condition, so all must occur but in any order. An apostrophe
        // becomes a wildcard: "casa d'agua" searches for %CASA% and %D%AGUA%. The collation
        // ignores case and accents.
        const QStringList palavras = texto.toUpper().replace(u'\'', u'%').split(u' ', Qt::SkipEmptyParts);
        for (const QString &p : palavras) {
            sql += QStringLiteral("and upper(%1) collate UNICODE_CI_AI like ? ").arg(campoNome);
            valores << QStringLiteral("%") + p + QStringLiteral("%");
        }
        sql += QStringLiteral("order by ") + campoNome;
        break;
    }
    }
    // each "?" becomes the named parameter :P<n>, in order
    QString texto2;
    int n = 0;
    // The typed text goes only into the values, so every "?" found here is a placeholder.
    for (QChar c : sql)
        texto2 += c == u'?' ? QStringLiteral(":P%1").arg(n++) : QString(c);
    platform::db::Query q(conexao, texto2);
    for (int i = 0; i < valores.size(); ++i) {
        const QVariant &v = valores[i];
        platform::db::Param &p = q.param(QStringLiteral("P%1").arg(i));
        // Only the supplier's code is stored as an integer; the other values are bound as text.
        if (v.typeId() == QMetaType::Int)
            p.setInteger(v.toInt());
        else
            p.setString(v.toString());
    }
    q.open();
    QList<TFornecedorEncontrado> lista;
    // The struct begins with the id, which the statement selects third, hence field 2 before
    // fields 0 and 1.
    for (; !q.eof(); q.next())
        lista.append({q.field(2).asInteger(), q.field(0).asString(), q.field(1).asString(),
                      q.field(3).asString(), q.field(4).asString(), q.field(5).asString()});
    return lista;
}

// Compares whole values, case included, after trimming. Blank text is refused first, since it
// would otherwise equal an empty phone or trade name. The document is reformatted from its digits,
// so it matches whether or not it was typed with punctuation.
bool FornecedorDoTexto(const QString &texto, const TFornecedorEncontrado &f)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    return t == f.nome || t == f.nomeFantasia || t == QString::number(f.id) || t == f.foneComer ||
           t == f.foneFax || (!f.cnpj.isEmpty() && shared::FormataCnpjCpf(digitos(t)) == f.cnpj);
}

} // namespace tavil::backoffice
