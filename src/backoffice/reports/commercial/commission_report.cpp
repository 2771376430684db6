/*
 * Works out sellers' commissions and prints them by document or by item. CarregaComissoes runs the
 * statement for each seller, fonte gathers the amounts of a row, and CalculaComissao turns them
 * into a base value and a commission; the results fill two tables, one for documents and one for
 * cancelled totals. MontaRelatorioComissoes builds both layouts and the default variables once,
 * and ConfiguraRelatorioComissoes then attaches a run's tables and shows the layout that fits the
 * options. Loader and configurer both pass the options through OpcoesEfetivas, so they must be
 * given the same ones.
 */
#include "backoffice/reports/commercial/commission_report.h"

#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "shared/routines/registrations/sellers.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::Currency;
using platform::db::Query;

namespace {

// These names link the bands to the tables attached later and also prefix the field expressions,
// such as the name followed by .TIPO_DOCTO.
const QString kDsComissao = QStringLiteral("frxDBSComissao");
const QString kDsCancelados = QStringLiteral("frxDBDCancelados");
// Compared with the trimmed document type from the query, both when loading and when choosing the
// text colour, so it must match the statement's text exactly.
const QString kVendaGerencial = QStringLiteral("Venda Ger.");

// a / b, 0 when b is 0
Currency razao(Currency a, Currency b)
{
    // Keeps a document with nothing receivable from causing a division by zero. What a result of 0
    // leads to depends on the caller: it makes the factor 0 in one case of CalculaComissao and 1
    // in the other.
    return b.isZero() ? Currency() : a.divided(b);
}

QStringList camposComissao()
{
    // The order is a contract with CarregaComissoes, which adds its values by position: twelve
    // names here, twelve values there.
    return {QStringLiteral("DT_EMISSAO"),  QStringLiteral("TIPO_DOCTO"),    QStringLiteral("NUM_DOCTO"),
            QStringLiteral("CLIENTE"),     QStringLiteral("VALOR"),         QStringLiteral("COMISSAO"),
            QStringLiteral("ID_VENDEDOR"), QStringLiteral("NOME_VENDEDOR"), QStringLiteral("NUM_ITEM"),
            QStringLiteral("DESC_ITEM"),   QStringLiteral("QTD_ITEM"),      QStringLiteral("POR_COMISSAO")};
}

QStringList camposCancelados()
{
    // Filled by position in CarregaComissoes in this same order.
    return {QStringLiteral("ID_VENDEDOR"), QStringLiteral("NOME"), QStringLiteral("VALOR"),
            QStringLiteral("COMISSAO")};
}

Currency moeda(const Query &q, const char *campo)
{
    // A column the statement does not have counts as 0. This lets fonte read both the commission
    // statement and the cancelled one, even if they return different columns.
    const int i = q.fieldIndex(QLatin1String(campo));
    return i < 0 ? Currency() : q.field(i).asCurrency();
}

TFonteComissao fonte(const Query &q)
{
    TFonteComissao s;
    s.valor = moeda(q, "VALOR");
    s.frete = moeda(q, "FRETE");
    s.freteEmitente = moeda(q, "FRETE_EMITENTE");
    s.seguro = moeda(q, "VLR_SEGURO");
    s.despesa = moeda(q, "VLR_DESPESA");
    s.impostos = moeda(q, "IMPOSTOS");
    s.percCondicional = moeda(q, "PERC_CONDICIONAL");
    s.porComissao = moeda(q, "VPOR_COMISSAO");
    s.recebidoPeriodo = moeda(q, "VLR_RECEBIDO_PERIODO");
    s.receber = moeda(q, "VLR_RECEBER");
    s.recebido = moeda(q, "VLR_RECEBIDO");
    return s;
}

// Called again for each seller on the same query, so both statements must use these three
// parameter names.
void vincula(Query &q, int vendedor, const QDate &inicial, const QDate &final)
{
    q.param(QStringLiteral("id_vend")).setInteger(vendedor);
    q.param(QStringLiteral("datai")).setDate(inicial);
    q.param(QStringLiteral("dataf")).setDate(final);
}

QVariant v(Currency c)
{
    return QVariant::fromValue(c);
}

// One seller group (document or item layout) with the returns total in its footer.
void adicionaLayout(rep::Report &r, const QString &nome, const std::vector<ColunaSecao> &colunas,
                    const QString &rotuloTotais, const QString &rotuloDevolucoes, double xValor,
                    double largura)
{
    // Both layouts group on ID_VENDEDOR, so a seller's rows have to be adjacent; CarregaComissoes
    // ensures this by loading one seller at a time.
    AdicionaGrupoRelatorio(r, {kDsComissao,
                               nome,
                               QStringLiteral("ID_VENDEDOR"),
                               QStringLiteral("Vendedor: [%1.NOME_VENDEDOR]").arg(kDsComissao),
                               colunas,
                               {QStringLiteral("VALOR"), QStringLiteral("COMISSAO")}});
    rep::Band &gh = *r.findBand(QStringLiteral("GH") + nome);
    gh.fill = rep::colorFromInt(13421772);
    gh.reprintOnNewPage = true;
    r.findText(QStringLiteral("MMTot") + nome)->text = rotuloTotais;
    const QString devolucoes = QStringLiteral("TotDev") + nome;
    // The sum is tied to the detail band of this layout and restarts with each group header,
    // giving one returns total per seller.
    rep::Aggregate &a = r.addAggregate(devolucoes, rep::AggregateFunction::Sum, QString(),
                                       QStringLiteral("MD") + nome, rep::AggregateReset::Group, gh.name);
    // Evaluated for the current row. Returns pass on their VALOR and other types 0, so a sale of
    // 500 followed by a "Dev. NF" row adds only the latter's amount. The lambda keeps a reference
    // to the report, which must stay at the same address while the callback can run.
    a.compute = [&r]() -> QVariant {
        const QString tipo = r.value(kDsComissao + QStringLiteral(".TIPO_DOCTO")).toString();
        if (tipo == QLatin1String("Dev. NF") || tipo == QLatin1String("Dev. CF"))
            return r.value(kDsComissao + QStringLiteral(".VALOR"));
        return QVariant::fromValue(Currency());
    };
    AdicionaLinhaRodape(
        *r.findBand(QStringLiteral("GF") + nome), QStringLiteral("MMDev") + nome, rotuloDevolucoes, 1,
        {{QStringLiteral("[%1]").arg(devolucoes), xValor, largura, QStringLiteral("MascaraPreco")}});
    // a managerial sale prints grey while documents of other kinds are listed too
    rep::Band &md = *r.findBand(QStringLiteral("MD") + nome);
    md.beforePrint = [&r](rep::Band &b) {
        // bTipoNormal is off when managerial sales are the only kind, and then they print black.
        // The loader does not turn it on for the item layout either.
        const bool cinza = r.value(QStringLiteral("bTipoNormal")).toBool() &&
                           r.value(kDsComissao + QStringLiteral(".TIPO_DOCTO")).toString() == kVendaGerencial;
        // The colour is set in both cases because the same text objects serve every row; setting
        // only grey would leave the rows after a managerial sale grey too.
        for (auto &o : b.objects)
            if (o->kind() == rep::ObjectKind::Text)
                static_cast<rep::TextObject &>(*o).style.color = cinza ? QColor(Qt::gray) : QColor(Qt::black);
    };
}

} // namespace

// Works in a fixed order: add the chosen charges, remove the conditional part, apply the
// percentage, then scale value and commission by the received or open portion. k selects that last
// step and matters only when the base is Comissoes: 1 takes the part received in the period, 2 the
// part still open, and other values leave the amounts whole.
TValorComissao CalculaComissao(const TOpcoesComissao &o, int k, const TFonteComissao &s)
{
    TValorComissao t;
    t.valor = s.valor;
    if (o.frete)
        t.valor += s.frete;
    if (o.freteEmitente)
        t.valor += s.freteEmitente;
    if (o.seguro)
        t.valor += s.seguro;
    if (o.despesas)
        t.valor += s.despesa;
    if (o.impostos)
        t.valor += s.impostos;
    // The percentage is a fraction of 1: with 0.25, a value of 200 becomes 200 * 0.75 = 150. This
    // comes before the commission is taken, so the conditional part earns none.
    if (s.percCondicional > Currency()) {
        t.condicional = true;
        t.valor = t.valor.multiplied(Currency(1) - s.percCondicional);
    }
    const bool comissoes = o.base == BaseComissao::Comissoes;
    // The rate comes from the row when working from recorded commissions, otherwise one percentage
    // from the options serves all rows. A base of 150 at 4 gives a commission of 6.
    t.porComissao = comissoes ? s.porComissao : o.percentual;
    t.comissao = t.valor.multiplied(t.porComissao).divided(Currency(100));
    // For k = 1, with 300 received in the period out of 1200 receivable, the factor is 0.25; for k
    // = 2, with 300 already received of 1200, it is 0.75. If receber is 0, the first case gives 0
    // and the second 1. A row with nothing received keeps the factor 1 when k is 1.
    Currency fator = Currency(1);
    if (comissoes && k == 1 && s.recebido > Currency())
        fator = razao(s.recebidoPeriodo, s.receber);
    else if (comissoes && k == 2)
        fator = Currency(1) - razao(s.recebido, s.receber);
    // Value and commission are scaled alike, so the rate printed beside them still fits: 150 and 6
    // with a factor of 0.25 become 37.50 and 1.50.
    if (fator != Currency(1)) {
        t.valor = fator.multiplied(t.valor);
        t.comissao = fator.multiplied(t.comissao);
    }
    return t;
}

bool DocumentoTodoCondicional(const TFonteComissao &s)
{
    return s.percCondicional.units() > 0;
}

// Describes the same switches CalculaComissao applies, so a new charge there needs a phrase here.
// The discounts and surcharges appear whatever the options are.
QString MontaFormula(const TOpcoesComissao &o)
{
    QString f = QStringLiteral("Valor do Item, -Descontos, ");
    if (o.frete)
        f += QStringLiteral("+Frete (todos), ");
    if (o.freteEmitente)
        f += QStringLiteral("+Frete (por conta do emitente), ");
    if (o.seguro)
        f += QStringLiteral("+Seguro, ");
    if (o.despesas)
        f += QStringLiteral("+Despesas, ");
    f += QStringLiteral("+Acréscimos, ");
    if (o.impostos)
        f += QStringLiteral("+IPI, +ICMS-ST, -ICMS Desonerado, +FCP-ST, ");
    // Each piece ends in a comma and a space. trimmed drops the space and chop the comma, so with
    // no option chosen the text ends in "+Acréscimos".
    f = f.trimmed();
    f.chop(1);
    return f;
}

// Writes the switches in the form LeOpcoesBase reads. Each code carries its own two semicolons, so
// freight and insurance together give "Opções: ;FRT;;SEG;".
QString TextoOpcoesBase(const TOpcoesComissao &o)
{
    QString t = QStringLiteral("Opções: ");
    if (o.frete)
        t += QStringLiteral(";FRT;");
    if (o.freteEmitente)
        t += QStringLiteral(";FRT_EMIT;");
    if (o.seguro)
        t += QStringLiteral(";SEG;");
    if (o.despesas)
        t += QStringLiteral(";DESP;");
    if (o.impostos)
        t += QStringLiteral(";IMP;");
    return t;
}

// An empty text leaves the options as they were. Any other text sets all five, and a missing code
// means off; TextoOpcoesBase always writes its prefix, so a saved choice of nothing is still read
// back as nothing.
void LeOpcoesBase(const QString &texto, TOpcoesComissao &o)
{
    if (texto.isEmpty())
        return;
    // The closing semicolon is part of the search, so ";FRT_EMIT;" is not mistaken for ";FRT;".
    o.frete = texto.contains(QLatin1String(";FRT;"));
    o.freteEmitente = texto.contains(QLatin1String(";FRT_EMIT;"));
    o.seguro = texto.contains(QLatin1String(";SEG;"));
    o.despesas = texto.contains(QLatin1String(";DESP;"));
    o.impostos = texto.contains(QLatin1String(";IMP;"));
}

QList<TVendedorComissao> VendedoresComissao(platform::db::Connection &conexao)
{
    QList<TVendedorComissao> r;
    for (const shared::TVendedor &v : shared::Vendedores(conexao))
        r.append({v.id, v.nome});
    return r;
}

// Loads the sellers in the order of the list, which is also their order in the report. A seller
// without documents adds no row to comissao. Both tables are always created, so the report can
// attach them even when they are empty.
TDadosComissao CarregaComissoes(platform::db::Connection &conexao, const TOpcoesComissao &opcoes,
                                const QDate &inicial, const QDate &final,
                                const QList<TVendedorComissao> &vendedores, bool gerenciais)
{
    const TOpcoesComissao o = OpcoesEfetivas(opcoes);
    TDadosComissao d;
    d.comissao = std::make_shared<rep::TableReportData>(camposComissao());
    d.cancelados = std::make_shared<rep::TableReportData>(camposCancelados());
    const TSQLComissao sql = SQLComissoes(o);
    Query q(conexao, sql.sql);
    // The pointer doubles as the switch: it stays empty when cancelled documents are not totalled,
    // and the loop below skips that part.
    std::unique_ptr<Query> cancelados;
    if (o.totalizarCancelados)
        cancelados = std::make_unique<Query>(conexao, SQLCancelados(o));
    for (const TVendedorComissao &vend : vendedores) {
        // PreencheComissoes
        vincula(q, vend.id, inicial, final);
        // One query serves all sellers. It is closed after the loop so that the next pass binds
        // new parameters and opens it afresh.
        for (q.open(); !q.eof(); q.next()) {
            const TFonteComissao s = fonte(q);
            const TValorComissao t = CalculaComissao(o, sql.recebimento, s);
            // The two flags are updated before the skip below, so a document left out of the table
            // can still bring up the note on conditional payments or count as another kind of
            // document.
            d.temCondicional = d.temCondicional || t.condicional;
            const QString tipo = q.field(QStringLiteral("VTIPO_DOCTO")).asString().trimmed();
            if (!o.itemPorItem && gerenciais && tipo != kVendaGerencial)
                d.tipoNormal = true;
            if (DocumentoTodoCondicional(s))
                continue;
            // Values follow camposComissao: eight here, three for the item and the rate last.
            QVariantList l{q.field(QStringLiteral("VDT_EMISSAO")).asDate(),
                           tipo,
                           q.field(QStringLiteral("VNUM_DOCTO")).asInt64(),
                           q.field(QStringLiteral("VCLIENTE")).asString(),
                           v(t.valor),
                           v(t.comissao),
                           vend.id,
                           vend.nome};
            if (o.itemPorItem)
                l << q.field(QStringLiteral("VNUM_ITEM")).asInteger()
                  << q.field(QStringLiteral("VDESCRICAO")).asString()
                  << v(q.field(QStringLiteral("VQTD_ITEM")).asCurrency());
            else
                l << QVariant() << QString() << v(Currency());
            l << v(t.porComissao);
            d.comissao->addRow(l);
        }
        q.close();
        // TotalizaCancelados
        if (!cancelados)
            continue;
        vincula(*cancelados, vend.id, inicial, final);
        cancelados->open();
        if (!cancelados->eof()) {
            // Passing 0 for k means no scaling by receipts: a cancelled document counts with its
            // whole value. Only the first row is read, so the statement is expected to return one
            // total per seller.
            const TValorComissao t = CalculaComissao(o, 0, fonte(*cancelados));
            d.cancelados->addRow({vend.id, cancelados->field(QStringLiteral("VENDEDOR")).asString(),
                                  v(t.valor), v(t.comissao)});
        }
        cancelados->close();
    }
    return d;
}

// Works on the first page, which must already exist. The line starts out empty because its text is
// chosen while printing.
void AdicionaLinhaContas(rep::Report &r)
{
    rep::ReportPage &pagina = *r.pages.front();
    rep::Band &tipo = pagina.addBand(rep::BandKind::ColumnHeader, QStringLiteral("CHTipo"), 18);
    rep::TextObject &mmTipo =
        TextoLinhaRelatorio(tipo, QStringLiteral("MMTipo"), 0, 1, LarguraRelatorio, QString(), true);
    mmTipo.hAlign = rep::HAlign::Center;
    // Reading the variables at print time lets the same layout serve later runs with other
    // options. bContasRecebidas is tested first, and the text for all accounts is what remains
    // when neither flag is set; bTodasContas itself is not consulted.
    mmTipo.beforePrint = [&r](rep::ReportObject &ob) {
        auto &t = static_cast<rep::TextObject &>(ob);
        if (r.value(QStringLiteral("bContasRecebidas")).toBool())
            t.text = QStringLiteral("Contas Recebidas");
        else if (r.value(QStringLiteral("bContasNaoRecebidas")).toBool())
            t.text = QStringLiteral("Contas Não Recebidas");
        else
            t.text = QStringLiteral("Todas as Contas (Por Data de Emissão)");
    };
}

// Builds every part a run might need, both layouts included, since the options are not known here.
// ConfiguraRelatorioComissoes finds the parts again by the suffixes Doc, Item and Cancelados.
void MontaRelatorioComissoes(rep::Report &r)
{
    rep::ReportPage &pagina = *r.pages.front();
    AdicionaLinhaContas(r);
    // amounts in the program's price mask, quantities in its quantity mask (the report base's variables)
    const QString preco = QStringLiteral("MascaraPreco");
    // The last two numbers place the returns total under the Total column: the widths before it
    // add up to 70 + 70 + 60 + 318 = 518, and the column is 100 wide. Changing a width means
    // changing them too.
    adicionaLayout(
        r, QStringLiteral("Doc"),
        {{QStringLiteral("Data"), QStringLiteral("DT_EMISSAO"), 70, false, QStringLiteral("dd/mm/yyyy")},
         {QStringLiteral("Tipo"), QStringLiteral("TIPO_DOCTO"), 70},
         {QStringLiteral("Doc"), QStringLiteral("NUM_DOCTO"), 60, true},
         {QStringLiteral("Cliente"), QStringLiteral("CLIENTE"), 318},
         {QStringLiteral("Total"), QStringLiteral("VALOR"), 100, true, preco},
         {QStringLiteral("Comissão"), QStringLiteral("COMISSAO"), 100, true, preco}},
        QStringLiteral("Totais:"), QStringLiteral("Totais Devoluções:"), 518, 100);
    // Same rule for the item layout: 62 + 56 + 50 + 230 + 70 = 468, with a Total column 90 wide.
    adicionaLayout(
        r, QStringLiteral("Item"),
        {{QStringLiteral("Data"), QStringLiteral("DT_EMISSAO"), 62, false, QStringLiteral("dd/mm/yyyy")},
         {QStringLiteral("Tipo"), QStringLiteral("TIPO_DOCTO"), 56},
         {QStringLiteral("Doc"), QStringLiteral("NUM_DOCTO"), 50, true},
         {QStringLiteral("Descrição"), QStringLiteral("DESC_ITEM"), 230},
         {QStringLiteral("Quantidade"), QStringLiteral("QTD_ITEM"), 70, true, QStringLiteral("MascaraQuant")},
         {QStringLiteral("Total"), QStringLiteral("VALOR"), 90, true, preco},
         {QStringLiteral("Comissão"), QStringLiteral("COMISSAO"), 90, true, preco},
         {QStringLiteral("%"), QStringLiteral("POR_COMISSAO"), 70, true, preco}},
        QStringLiteral("Totais Líquidos:"), QStringLiteral("Total Devoluções:"), 468, 90);
    // the cancelled invoices per salesperson
    TabelaRelatorio cancelados{
        kDsCancelados,
        QStringLiteral("Cancelados"),
        QStringLiteral("Documentos cancelados"),
        {{QStringLiteral("Vendedor"), QStringLiteral("NOME"), 418},
         {QStringLiteral("Valor venda"), QStringLiteral("VALOR"), 150, true, preco},
         {QStringLiteral("Valor comissão"), QStringLiteral("COMISSAO"), 150, true, preco}}};
    rep::Band &ft = AdicionaTabelaRelatorio(r, cancelados);
    r.findBand(QStringLiteral("HDCancelados"))->fill = rep::colorFromInt(13421772);
    // Creates TotCanceladosVALOR and TotCanceladosCOMISSAO, the names the footer text below refers
    // to in brackets. Their positions follow the columns: 418, then 418 + 150 = 568.
    for (const char *campo : {"VALOR", "COMISSAO"})
        r.addAggregate(QStringLiteral("TotCancelados%1").arg(QLatin1String(campo)),
                       rep::AggregateFunction::Sum, kDsCancelados + QLatin1Char('.') + QLatin1String(campo),
                       QStringLiteral("MDCancelados"));
    AdicionaLinhaRodape(ft, QStringLiteral("MMTotCancelados"), QStringLiteral("Totais:"), 0,
                        {{QStringLiteral("[TotCanceladosVALOR]"), 418, 150, preco},
                         {QStringLiteral("[TotCanceladosCOMISSAO]"), 568, 150, preco}});
    // the summary: formula and notes
    rep::Band &sb = pagina.addBand(rep::BandKind::Summary, QStringLiteral("SBComissao"), 108);
    rep::TextObject &formula = TextoLinhaRelatorio(sb, QStringLiteral("MMFormula"), 0, 4, LarguraRelatorio,
                                                   QStringLiteral("Fórmula de Cálculo: [Formula]"), true);
    formula.wordWrap = true;
    formula.height = 2 * AlturaLinhaRelatorio;
    rep::TextObject &g1 = TextoLinhaRelatorio(
        sb, QStringLiteral("MMGerencial1"), 0, 38, LarguraRelatorio,
        QStringLiteral("Documentos Gerenciais são tratados com o tipo \"Venda Ger.\""), true);
    rep::TextObject &g2 = TextoLinhaRelatorio(
        sb, QStringLiteral("MMGerencial2"), 0, 54, LarguraRelatorio,
        QStringLiteral("Existem Documentos Gerenciais pendentes de autorização. Para evitar divergências, "
                       "verifique os documentos e faça a emissão fiscal dos mesmos."));
    g2.wordWrap = true;
    g2.height = 2 * AlturaLinhaRelatorio;
    // One variable governs both lines, so the explanation of the type and the warning appear or
    // vanish together.
    g1.visibleWhen = g2.visibleWhen = QStringLiteral("bGerencial");
    TextoLinhaRelatorio(sb, QStringLiteral("MMCondicional"), 0, 88, LarguraRelatorio,
                        QStringLiteral("Valores pagos na forma de pagamento Condicional são ignorados"))
        .visibleWhen = QStringLiteral("bTemCondicional");
    // The flags get a value here because the visibility conditions and print callbacks above refer
    // to several of them by name. Each one is set again for a run in ConfiguraRelatorioComissoes.
    for (const char *nome :
         {"bContasRecebidas", "bContasNaoRecebidas", "bTodasContas", "bTemCondicional", "bItemPorItem",
          "bApartirComissao", "bGerencial", "bTipoNormal", "bTotCancelados"})
        r.setVariable(QLatin1String(nome), false);
    r.setVariable(QStringLiteral("Formula"), QString());
}

// Needs a report prepared by MontaRelatorioComissoes, as it looks up existing bands and texts. It
// assigns every flag, true or false, so nothing from an earlier run remains.
void ConfiguraRelatorioComissoes(rep::Report &r, const TOpcoesComissao &opcoes, const TDadosComissao &d,
                                 bool gerenciais)
{
    // The same adjustment the loader makes, so headings, formula and visible bands agree with the
    // way the rows were calculated.
    const TOpcoesComissao o = OpcoesEfetivas(opcoes);
    r.setDataSet(kDsComissao, d.comissao);
    r.setDataSet(kDsCancelados, d.cancelados);
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Relatório de Comissões");
    r.setVariable(QStringLiteral("bContasRecebidas"), o.contas == ContasComissao::Recebidas);
    r.setVariable(QStringLiteral("bContasNaoRecebidas"), o.contas == ContasComissao::NaoRecebidas);
    r.setVariable(QStringLiteral("bTodasContas"), o.contas == ContasComissao::Todas);
    r.setVariable(QStringLiteral("bTemCondicional"), d.temCondicional);
    r.setVariable(QStringLiteral("bItemPorItem"), o.itemPorItem);
    r.setVariable(QStringLiteral("bApartirComissao"), o.base == BaseComissao::Comissoes);
    r.setVariable(QStringLiteral("bGerencial"), gerenciais);
    r.setVariable(QStringLiteral("bTipoNormal"), d.tipoNormal);
    r.setVariable(QStringLiteral("bTotCancelados"), o.totalizarCancelados);
    r.setVariable(QStringLiteral("Formula"), MontaFormula(o));
    // Header, detail and footer of one layout switch together. Both layouts read the same table,
    // so leaving both visible would print each document twice.
    for (const char *b : {"GH", "MD", "GF"}) {
        r.findBand(QLatin1String(b) + QStringLiteral("Doc"))->visible = !o.itemPorItem;
        r.findBand(QLatin1String(b) + QStringLiteral("Item"))->visible = o.itemPorItem;
    }
    // Follows the option and not the row count, so a run that asks for cancelled documents and
    // finds none still has the table switched on.
    ExibeTabelaRelatorio(r, QStringLiteral("Cancelados"), o.totalizarCancelados);
}

} // namespace tavil::backoffice
