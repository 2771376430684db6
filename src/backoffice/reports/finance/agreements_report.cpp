/*
 * Reads what customers under an agreement owe and have bought, and lays it out as a grouped
 * report. CarregaConvenios runs three queries and returns two tables with one column layout: the
 * receivables, and the items of invoices and coupons merged into one sorted list.
 * MontaRelConvenios creates bands that refer to those tables by data set name;
 * ConfiguraRelConvenios, called after it, binds the tables to the names and shows or hides the
 * item bands. The rows must stay sorted by agreement and customer, because the bands group on
 * those codes.
 */
#include "backoffice/reports/finance/agreements_report.h"

#include "backoffice/reports/finance/finance_layout.h"
#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "shared/routines/finance/receivable_codes.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::Currency;
using platform::db::Query;

namespace {

// These names tie three places together: the dataSet of the master bands, the field expressions in
// the texts and the setDataSet calls in ConfiguraRelConvenios. They have to be the same in all
// three.
const char *const kDsContas = "frxDBDSCliConvenio";
const char *const kDsItens = "frxDBDSItens";

// The position of each name matters: rows are filled by position, and the sort in CarregaConvenios
// reads 7 (DT_EMISSAO) and 10 (NUMERO) by number. Inserting or moving a column means changing the
// row lists of both loaders and those indexes.
QStringList campos()
{
    return {QStringLiteral("ID_CONVENIO"), QStringLiteral("DESCRICAO"),  QStringLiteral("ID_CLIENTE"),
            QStringLiteral("NOME"),        QStringLiteral("TIPO"),       QStringLiteral("DOCUMENTO"),
            QStringLiteral("HISTORICO"),   QStringLiteral("DT_EMISSAO"), QStringLiteral("VLR_CTAREC"),
            QStringLiteral("DT_VENCTO"),   QStringLiteral("NUMERO"),     QStringLiteral("PRODUTO"),
            QStringLiteral("QTD_ITEM"),    QStringLiteral("VLR_UNIT"),   QStringLiteral("VLR_TOTAL"),
            QStringLiteral("VLR_DESC"),    QStringLiteral("ID_NFVITEM"), QStringLiteral("VLR_ATUAL")};
}

// The text begins with a blank and "and", so it has to follow an existing where condition.
QString filtroConvenio(int convenio)
{
    return convenio > 0 ? QStringLiteral(" and CV.ID_CONVENIO = :CONVENIO") : QStringLiteral(" and CV.ID_CONVENIO > 0");
}

void parametros(Query &q, const QDate &inicio, const QDate &fim, int convenio)
{
    q.param(QStringLiteral("DATAI")).setDate(inicio);
    q.param(QStringLiteral("DATAF")).setDate(fim);
    // The same test as in filtroConvenio: :CONVENIO stands in the SQL only when one agreement is
    // chosen.
    if (convenio > 0)
        q.param(QStringLiteral("CONVENIO")).setInteger(convenio);
}

// A null amount becomes a zero Currency, so the column keeps one type and can be summed.
QVariant moeda(Query &q, int i)
{
    return QVariant::fromValue(q.field(i).isNull() ? Currency() : q.field(i).asCurrency());
}

// The item rows of one statement: ID_CONVENIO, DESCRICAO, ID_CLIENTE, NOME, DATA, NUMERO, PRODUTO, QTD_ITEM,
// VLR_UNIT, VLR_TOTAL, VLR_DESC, ID_ITEM.
void leItens(Query &q, rep::TableReportData &d)
{
    // The invoice and coupon queries select in the same order, so one reader serves both. Columns
    // that belong to receivables get an empty value or a zero Currency, which keeps the row at the
    // 18 positions of campos().
    for (q.open(); !q.eof(); q.next())
        d.addRow({q.field(0).asInteger(), q.field(1).asString(), q.field(2).asInteger(), q.field(3).asString(),
                  QStringLiteral("I"), QString(), QString(), q.field(4).asVariant(), QVariant::fromValue(Currency()),
                  QVariant(), q.field(5).asString(), q.field(6).asString(), q.field(7).asDouble(), moeda(q, 8),
                  moeda(q, 9), moeda(q, 10), q.field(11).asInteger(), QVariant::fromValue(Currency())});
}

// A group header on the rows of `dados` with `condicao`.
rep::Band &grupo(rep::ReportPage &p, const QString &nome, const QString &dados, const QString &condicao, double altura)
{
    rep::Band &g = p.addBand(rep::BandKind::GroupHeader, nome, altura);
    // The data band is given by name, so a header can be added before that band exists, as
    // MontaRelConvenios does.
    g.dataBand = dados;
    g.condition = condicao;
    return g;
}

// Ties the footer to its data band only; the caller still has to store its name in the footer
// field of the group header.
rep::Band &rodape(rep::ReportPage &p, const QString &nome, const QString &dados, double altura)
{
    rep::Band &f = p.addBand(rep::BandKind::GroupFooter, nome, altura);
    f.dataBand = dados;
    return f;
}

// Column titles at `y` and the matching values on the data band.
void colunas(rep::Band &cab, rep::Band &dados, const QString &prefixo, double y, const std::vector<TColunaFinanceira> &cs)
{
    double x = 0;
    int i = 0;
    // Title and value of a column share x and the number i, which moves on only in the second
    // call. With prefix "Contas" and widths 100 and 80, the second column gives MMColContas1 and
    // MMContas1 at x 100, and the third starts at 180.
    for (const TColunaFinanceira &c : cs) {
        rep::TextObject &t = TextoLinhaRelatorio(cab, QStringLiteral("MMCol%1%2").arg(prefixo).arg(i), x, y, c.largura,
                                                 QString::fromUtf8(c.titulo), true);
        t.frame = rep::FrameBottom;
        rep::TextObject &v =
            TextoLinhaRelatorio(dados, QStringLiteral("MM%1%2").arg(prefixo).arg(i++), x, 0, c.largura, c.modelo);
        // The title is aligned with its figures, so both end at the same right edge.
        if (c.direita)
            t.hAlign = v.hAlign = rep::HAlign::Right;
        x += c.largura;
    }
}

rep::TextObject &totalEm(rep::Band &b, const QString &nome, double x, double largura, const QString &modelo)
{
    rep::TextObject &t = TextoLinhaRelatorio(b, nome, x, 2, largura, modelo, true);
    t.hAlign = rep::HAlign::Right;
    t.frame = rep::FrameTop;
    return t;
}

} // namespace

// Blanks around the sign and the code are dropped: " = 12" becomes "= 12", then "12", and gives
// 12. "> 0" fails the first test and gives 0. So do "= 0", "= -3" and whatever toInt rejects, such
// as "= 12a" or a number too large for int.
int ConvenioSelecionado(const QString &sIDConvenio)
{
    const QString s = sIDConvenio.trimmed();
    if (!s.startsWith(QLatin1Char('=')))
        return 0;
    bool ok = false;
    const int codigo = s.mid(1).trimmed().toInt(&ok);
    return ok && codigo > 0 ? codigo : 0;
}

// Both tables are returned non-null, even when no row matches. The inner joins leave out customers
// without an agreement, and as a customer has a single ID_CONVENIO, its rows fall under one
// agreement. In the receivables query the null test on ID_NFVENDA is needed beside "not in": a
// null compared with a list that has rows is not true, so receivables without an invoice key would
// be lost.
TDadosConvenios CarregaConvenios(platform::db::Connection &c, const QDate &inicio, const QDate &fim, int convenio)
{
    TDadosConvenios d;
    d.contas = std::make_shared<rep::TableReportData>(campos());
    d.itens = std::make_shared<rep::TableReportData>(campos());
    // open receivables due in the period, none of a cancelled sale invoice
    Query r(c, QStringLiteral("select CV.ID_CONVENIO, CV.DESCRICAO, CLI.ID_CLIENTE, CLI.NOME, VCR.DOCUMENTO, "
                              "VCR.HISTORICO, VCR.DT_EMISSAO, VCR.VLR_CTAREC, VCR.DT_VENCTO "
                              "from V_CONTAS_RECEBER VCR "
                              "join TB_CLIENTE CLI on CLI.ID_CLIENTE = VCR.ID_CLIENTE "
                              "join TB_CLI_CONVENIO CV on CV.ID_CONVENIO = CLI.ID_CONVENIO "
                              "where VCR.DT_BAIXA is null and VCR.DT_VENCTO between :DATAI and :DATAF "
                              "and (VCR.ID_NFVENDA is null or VCR.ID_NFVENDA not in (select NFV.ID_NFVENDA "
                              "from TB_NFVENDA NFV where NFV.STATUS = 'C'))") +
                   filtroConvenio(convenio) +
                   QStringLiteral(" order by CV.ID_CONVENIO, CV.DESCRICAO, CLI.ID_CLIENTE, CLI.NOME, VCR.DT_EMISSAO, "
                                  "VCR.DOCUMENTO"));
    parametros(r, inicio, fim, convenio);
    // The order by starts with the group columns, so each agreement and customer forms one
    // unbroken run. Scattered rows would open the same customer's group several times.
    for (r.open(); !r.eof(); r.next()) {
        // A null amount counts as zero, both in its own column and as the base of the updated
        // amount.
        const Currency valor = r.field(7).isNull() ? Currency() : r.field(7).asCurrency();
        // Worked out here row by row, so the report only has to add up VLR_ATUAL. Field 8 holds a
        // date in each row, since the between on DT_VENCTO drops nulls.
        const Currency atual = shared::ValorAtualizadoComJuros(0, platform::TDateTime::fromDate(r.field(8).asDate()),
                                                               valor, &c);
        d.contas->addRow({r.field(0).asInteger(), r.field(1).asString(), r.field(2).asInteger(), r.field(3).asString(),
                          QStringLiteral("C"), r.field(4).asString(), r.field(5).asString(), r.field(6).asVariant(),
                          QVariant::fromValue(valor), r.field(8).asVariant(), QString(), QString(), QVariant(),
                          QVariant(), QVariant(), QVariant(), QVariant(), QVariant::fromValue(atual)});
    }
    // the items of the sale invoices and of the coupons of the period
    const QString ordem = QStringLiteral(" order by 1, 2, 3, 4, 5, 6");
    // The cast turns the invoice number into text, as the coupon query does with COO, so both fit
    // the NUMERO column and can be compared with each other.
    Query nf(c, QStringLiteral("select CV.ID_CONVENIO, CV.DESCRICAO, CLI.ID_CLIENTE, CLI.NOME, NFV.DT_EMISSAO, "
                               "cast(NFV.NF_NUMERO as varchar(20)), I.PRODUTO, I.QTD_ITEM, I.VLR_UNIT, I.VLR_TOTAL, "
                               "I.VLR_DESC, I.ID_NFVITEM "
                               "from V_NFV_ITEM I join TB_NFVENDA NFV on NFV.ID_NFVENDA = I.ID_NFVENDA "
                               "join TB_CLIENTE CLI on CLI.ID_CLIENTE = NFV.ID_CLIENTE "
                               "join TB_CLI_CONVENIO CV on CV.ID_CONVENIO = CLI.ID_CONVENIO "
                               "where coalesce(NFV.STATUS, '') <> 'C' and NFV.DT_EMISSAO between :DATAI and :DATAF") +
                    filtroConvenio(convenio) + ordem);
    parametros(nf, inicio, fim, convenio);
    leItens(nf, *d.itens);
    // A coupon with a null IND_CANCEL counts as not cancelled: coalesce makes it 'N', while a bare
    // <> 'S' would drop the row. ID_ITEMCUP lands in the ID_NFVITEM column, so that column alone
    // does not tell a coupon item from an invoice item.
    Query cf(c, QStringLiteral("select CV.ID_CONVENIO, CV.DESCRICAO, CLI.ID_CLIENTE, CLI.NOME, TC.DT_CUPOM, "
                               "cast(TC.COO as varchar(20)), I.DESCRICAO, I.QTD_ITEM, I.VLR_UNIT, I.VLR_TOTAL, "
                               "I.VLR_DESC, I.ID_ITEMCUP "
                               "from V_CUPOM_ITEM I join TB_CUPOM TC on TC.ID_CUPOM = I.ID_CUPOM "
                               "join TB_CLIENTE CLI on CLI.ID_CLIENTE = TC.ID_CLIENTE "
                               "join TB_CLI_CONVENIO CV on CV.ID_CONVENIO = CLI.ID_CONVENIO "
                               "where coalesce(TC.IND_CANCEL, 'N') <> 'S' and TC.DT_CUPOM between :DATAI and :DATAF") +
                    filtroConvenio(convenio) + ordem);
    parametros(cf, inicio, fim, convenio);
    auto cupons = std::make_shared<rep::TableReportData>(campos());
    leItens(cf, *cupons);
    // both kinds of items in the report's order: agreement, customer, date, number
    std::vector<QVariantList> todas;
    // Invoice rows are copied first, which decides ties in the stable sort below.
    for (const auto *t : {d.itens.get(), cupons.get()})
        for (int i = 0; i < t->rowCount(); ++i) {
            QVariantList l;
            for (int f = 0; f < t->fieldNames().size(); ++f)
                l << t->value(i, f);
            todas.push_back(l);
        }
    // Each query is sorted by itself, but putting one after the other would split a customer into
    // two runs; this sort joins them. The codes at 0 and 2 compare as numbers, so 9 comes before
    // 10, and the names as text. Rows with equal keys keep their query order, invoice items ahead
    // of coupon items.
    std::stable_sort(todas.begin(), todas.end(), [](const QVariantList &a, const QVariantList &b) {
        for (int f : {0, 1, 2, 3}) {
            const bool numero = f == 0 || f == 2;
            if (numero ? a[f].toInt() != b[f].toInt() : a[f].toString() != b[f].toString())
                return numero ? a[f].toInt() < b[f].toInt() : a[f].toString() < b[f].toString();
        }
        if (a[7].toDate() != b[7].toDate())
            return a[7].toDate() < b[7].toDate();
        // NUMERO compares as text, so "10" comes before "9".
        return a[10].toString() < b[10].toString();
    });
    // Starts an empty table for the merged rows; appending to the old one would list the invoice
    // items twice.
    d.itens = std::make_shared<rep::TableReportData>(campos());
    for (const QVariantList &l : todas)
        d.itens->addRow(l);
    return d;
}

// Needs a report with at least one page and works on the first. It writes names and expressions
// only and reads no data. Band references are used after further bands have been added, so the
// code relies on addBand leaving earlier references valid.
void MontaRelConvenios(rep::Report &r)
{
    rep::ReportPage &p = *r.pages.front();
    const QString m = kMascaraValorFinanceiro;
    // the items' figures in the program's price mask (the report base's variable)
    const QString preco = QStringLiteral("#MascaraPreco");
    const auto campo = [](const char *ds, const char *f, const QString &mascara = {}) {
        return CampoRelatorio(ds, f, mascara);
    };
    // the receivables: by agreement and customer
    grupo(p, QStringLiteral("GHConvenio"), QStringLiteral("MDContas"), campo(kDsContas, "ID_CONVENIO"), 4);
    // The height leaves room for two lines: the names at y 6 and the column titles one line below.
    // The agreement's name is printed here because the agreement header carries no text.
    rep::Band &cli = grupo(p, QStringLiteral("GHCliente"), QStringLiteral("MDContas"), campo(kDsContas, "ID_CLIENTE"),
                           8 + 2 * AlturaLinhaRelatorio);
    cli.keepTogether = true;
    TextoLinhaRelatorio(cli, QStringLiteral("MMCliente"), 0, 6, 400, QStringLiteral("Cliente: ") + campo(kDsContas, "NOME"),
                        true);
    TextoLinhaRelatorio(cli, QStringLiteral("MMConvenio"), 400, 6, LarguraRelatorio - 400,
                        QString::fromUtf8("Convênio: ") + campo(kDsContas, "DESCRICAO"), true);
    rep::Band &contas = p.addBand(rep::BandKind::MasterData, QStringLiteral("MDContas"), AlturaLinhaRelatorio);
    contas.dataSet = QLatin1String(kDsContas);
    // The widths fix the x of the totals below: Valor starts at 100 + 80 + 238 = 418 and Valor
    // Atual at 418 + 110 = 528. Changing a width means moving the totals too.
    colunas(cli, contas, QStringLiteral("Contas"), 6 + AlturaLinhaRelatorio,
            {{"Documento", campo(kDsContas, "DOCUMENTO"), 100},
             {"Vencimento", campo(kDsContas, "DT_VENCTO", QStringLiteral("#ddd/mm/yyyy")), 80},
             {"Histórico", campo(kDsContas, "HISTORICO"), 238},
             {"Valor", campo(kDsContas, "VLR_CTAREC", m), 110, true},
             {"Valor Atual", campo(kDsContas, "VLR_ATUAL", m), 110, true},
             {"Dt. Emissão", campo(kDsContas, "DT_EMISSAO", QStringLiteral("#ddd/mm/yyyy")), 80, true}});
    rep::Band &fimCli = rodape(p, QStringLiteral("GFCliente"), QStringLiteral("MDContas"), AlturaLinhaRelatorio + 6);
    cli.footer = fimCli.name;
    TextoLinhaRelatorio(fimCli, QStringLiteral("MMTotCliente"), 0, 2, 300, QStringLiteral("Totais:"), true);
    totalEm(fimCli, QStringLiteral("MMTotValor"), 418, 110, QStringLiteral("[TotValorCliente %1]").arg(m));
    totalEm(fimCli, QStringLiteral("MMTotAtual"), 528, 110, QStringLiteral("[TotAtualCliente %1]").arg(m));
    rep::Band &fimConv = rodape(p, QStringLiteral("GFConvenio"), QStringLiteral("MDContas"), AlturaLinhaRelatorio + 10);
    // The reference to this header was not kept when it was added, so the band is fetched by name.
    p.findBand(QStringLiteral("GHConvenio"))->footer = fimConv.name;
    TextoLinhaRelatorio(fimConv, QStringLiteral("MMTotConvenio"), 0, 4, 418, QString::fromUtf8("Total à Receber: "), true)
        .hAlign = rep::HAlign::Right;
    // The agreement total covers the updated amounts, hence its place under Valor Atual; the
    // original amounts are totalled per customer only.
    totalEm(fimConv, QStringLiteral("MMTotConvenioV"), 528, 110, QStringLiteral("[TotAtualConvenio %1]").arg(m));
    const QString ds = QLatin1String(kDsContas) + QLatin1Char('.');
    // The aggregate names must match those in brackets in the total texts. Each sum runs over the
    // MDContas rows and restarts with its group: two customers of one agreement with updated
    // amounts of 100 and 50 show 100 and 50, and TotAtualConvenio shows 150.
    r.addAggregate(QStringLiteral("TotValorCliente"), rep::AggregateFunction::Sum, ds + QStringLiteral("VLR_CTAREC"),
                   QStringLiteral("MDContas"), rep::AggregateReset::Group, QStringLiteral("GHCliente"));
    r.addAggregate(QStringLiteral("TotAtualCliente"), rep::AggregateFunction::Sum, ds + QStringLiteral("VLR_ATUAL"),
                   QStringLiteral("MDContas"), rep::AggregateReset::Group, QStringLiteral("GHCliente"));
    r.addAggregate(QStringLiteral("TotAtualConvenio"), rep::AggregateFunction::Sum, ds + QStringLiteral("VLR_ATUAL"),
                   QStringLiteral("MDContas"), rep::AggregateReset::Group, QStringLiteral("GHConvenio"));
    // the items sold
    grupo(p, QStringLiteral("GHConvenioItens"), QStringLiteral("MDItens"), campo(kDsItens, "ID_CONVENIO"), 4);
    // Same structure as the receivables, but with band names of its own, because
    // ConfiguraRelConvenios switches this section by name.
    rep::Band &cliItens = grupo(p, QStringLiteral("GHClienteItens"), QStringLiteral("MDItens"),
                                campo(kDsItens, "ID_CLIENTE"), 8 + 2 * AlturaLinhaRelatorio);
    cliItens.keepTogether = true;
    TextoLinhaRelatorio(cliItens, QStringLiteral("MMClienteItens"), 0, 6, 400,
                        QStringLiteral("Itens vendidos para o Cliente: ") + campo(kDsItens, "NOME"), true);
    TextoLinhaRelatorio(cliItens, QStringLiteral("MMConvenioItens"), 400, 6, LarguraRelatorio - 400,
                        QString::fromUtf8("Convênio: ") + campo(kDsItens, "DESCRICAO"), true);
    rep::Band &itens = p.addBand(rep::BandKind::MasterData, QStringLiteral("MDItens"), AlturaLinhaRelatorio);
    itens.dataSet = QLatin1String(kDsItens);
    // Valor total starts at 90 + 408 + 110 = 608, the x of the total below. The two blanks before
    // the product keep it apart from the right-aligned quantity.
    colunas(cliItens, itens, QStringLiteral("Itens"), 6 + AlturaLinhaRelatorio,
            {{"Quantidade", campo(kDsItens, "QTD_ITEM", preco), 90, true},
             {"Descrição do produto", QStringLiteral("  ") + campo(kDsItens, "PRODUTO"), 408},
             {"Valor unitário", campo(kDsItens, "VLR_UNIT", preco), 110, true},
             {"Valor total", campo(kDsItens, "VLR_TOTAL", preco), 110, true}});
    rep::Band &fimItens = rodape(p, QStringLiteral("GFClienteItens"), QStringLiteral("MDItens"), AlturaLinhaRelatorio + 6);
    cliItens.footer = fimItens.name;
    TextoLinhaRelatorio(fimItens, QStringLiteral("MMTotItens"), 0, 2, 300, QStringLiteral("Total:"), true);
    totalEm(fimItens, QStringLiteral("MMTotItensV"), 608, 110,
            QStringLiteral("[TotItensCliente %1]").arg(preco));
    r.addAggregate(QStringLiteral("TotItensCliente"), rep::AggregateFunction::Sum,
                   QLatin1String(kDsItens) + QStringLiteral(".VLR_TOTAL"), QStringLiteral("MDItens"),
                   rep::AggregateReset::Group, QStringLiteral("GHClienteItens"));
}

// MontaRelConvenios must have run on this report, since the band lookups below are used without a
// null test. The title text may be absent and is then skipped.
void ConfiguraRelConvenios(rep::Report &r, const TDadosConvenios &d, bool itens)
{
    if (rep::TextObject *t = r.findText(QStringLiteral("MMTituloRel")))
        t->text = QString::fromUtf8("Relatório de Convênios");
    r.setVariable(QStringLiteral("bItens"), itens);
    r.setDataSet(QLatin1String(kDsContas), d.contas);
    r.setDataSet(QLatin1String(kDsItens), d.itens);
    // The four item bands switch together. Their visibility is set for true and false alike, so a
    // report can be configured again with the other choice.
    for (const char *b : {"GHConvenioItens", "GHClienteItens", "MDItens", "GFClienteItens"})
        r.findBand(QLatin1String(b))->visible = itens;
}

} // namespace tavil::backoffice
