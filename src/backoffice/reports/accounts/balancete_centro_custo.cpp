/*
 * Computes the balance per cost centre and lays it out as a report. Loading first creates a zero
 * row per active centre, or per centre and account, then runs one SQL statement per kind of
 * movement and adds or subtracts its values in memory, and finally sorts and filters the rows. The
 * report side has two steps: one builds the bands with empty notices and variables, the other
 * supplies the data and adapts texts, positions and visibility to the options. The second finds
 * its targets by the names the first gave them, so it must run after it.
 */
#include "backoffice/reports/accounts/balancete_centro_custo.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "backoffice/reports/accounts/accounts_layout.h"
#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::Currency;
using platform::db::Query;

namespace {

// Shared by the bands, the aggregate and the dataset registration, which have to agree on it.
const char *const kDsBalancete = "frxDBDSBalancete";

// The purchase invoices of the period with their cost-centre shares (nf, nfcc); by payment date each with
// the payables it gave (tcp) that have a settlement in the period — each payable once, whatever its number
// of settlements.
QString comprasDoPeriodo(bool porPagamento)
{
    QString s = QStringLiteral(
        "from TB_NFCOMPRA nf join TB_NFC_CENTROCUSTOS nfcc on nfcc.ID_NFCOMPRA = nf.ID_NFCOMPRA ");
    if (porPagamento)
        s += QStringLiteral(
            "join TB_NFC_CTAPAG tncp on tncp.ID_NFCOMPRA = nf.ID_NFCOMPRA "
            "join TB_CONTA_PAGAR tcp on tcp.ID_CTAPAG = tncp.ID_CTAPAG "
            "where exists (select 1 from TB_CTAPAG_BAIXA tcb where tcb.ID_CTAPAG = tcp.ID_CTAPAG "
            "and tcb.DT_BAIXA between :dt_ini and :dt_fim) ");
    else
        s += QStringLiteral("where nf.DT_ENTRADA between :dt_ini and :dt_fim ");
    // Both branches already hold a `where`, so the status tests can follow with `and`. The
    // returned items' statement replaces "where " in the entry-date text to insert its joins; that
    // works because the word occurs there once, while the payment text has it twice. An invoice
    // whose STATUS is null fails both tests and is left out.
    return s + QStringLiteral("and nf.STATUS <> 'C' and nf.STATUS <> 'X' ");
}

// Each statement gives rows (VALOR as a double, ID_CC, ID_CTAPLA); every value is rounded to cents.
struct TMovimentoCC
{
    QString sql;
    // True when the values are to be subtracted from the balance.
    bool negativo = false;
};

// Payment mode gives two statements, entry mode three, since returns are deducted only there. Each
// one takes :dt_ini and :dt_fim. By payment, a share of 300 in an invoice of 1000 with a paid
// payable of 500 counts 300 × 500 / 1000 = 150. The payable's full value is used, not the amount
// settled in the period.
std::vector<TMovimentoCC> movimentos(bool porPagamento)
{
    std::vector<TMovimentoCC> m;
    if (porPagamento)
        // a purchase counts in proportion to each paid payable of it
        m.push_back({QStringLiteral("select sum(cast(nfcc.VALOR as double precision) * tcp.VLR_CTAPAG / "
                                    "nullif((select T.TOTALNF from SP_TOTAL_NFC(nf.ID_NFCOMPRA, 1) T), 0)), "
                                    "nfcc.ID_CC, nfcc.ID_CTAPLA ") +
                     comprasDoPeriodo(true) + QStringLiteral("group by nfcc.ID_CC, nfcc.ID_CTAPLA")});
    else {
        // The entry-date purchases come first, then their returns. For a share of 200, 2 of 10
        // units returned, an item total of 400 and an account total of 800, the return is 200 × 2
        // / 10 × 400 / 800 = 20. The period applies to the invoice's entry date, not to a date of
        // the return. The `nullif` turns a zero divisor into null, which the loader skips, and
        // items with quantity 0 are excluded for the same reason.
        m.push_back({QStringLiteral("select sum(nfcc.VALOR), nfcc.ID_CC, nfcc.ID_CTAPLA ") +
                     comprasDoPeriodo(false) + QStringLiteral("group by nfcc.ID_CC, nfcc.ID_CTAPLA")});
        // each returned item: the centre's share of the item's account × the returned fraction × the item's
        // total over the account's total of the invoice
        m.push_back(
            {QStringLiteral(
                 "select cast(nfcc.VALOR as double precision) * dev.QTD_ITEM / nfi.QTD_ITEM * "
                 "(select T.TOTALNF from SP_TOTAL_NFC_ITEM(nf.ID_NFCOMPRA, nfi.ID_NFCITEM, 1) T) / "
                 "nullif((select sum(nfcc2.VALOR) from TB_NFC_CENTROCUSTOS nfcc2 where "
                 "nfcc2.ID_NFCOMPRA = nf.ID_NFCOMPRA and nfcc2.ID_CTAPLA = nfcc.ID_CTAPLA), 0), "
                 "nfcc.ID_CC, nfcc.ID_CTAPLA ") +
                 comprasDoPeriodo(false).replace(
                     QStringLiteral("where "),
                     QStringLiteral("join TB_NFC_ITEM nfi on nfi.ID_NFCOMPRA = nf.ID_NFCOMPRA and "
                                    "nfi.ID_CTAPLA = nfcc.ID_CTAPLA join TB_NFV_ITEM_DEVOLUCAO dev on "
                                    "dev.ID_ITEM = nfi.ID_NFCITEM where nfi.QTD_ITEM <> 0 and ")),
             true});
    }
    // the payables typed by hand
    m.push_back(
        {QStringLiteral("select sum(cpcc.VALOR), cpcc.ID_CC, tcp.ID_CTAPLA_ORIGEM from TB_CONTA_PAGAR tcp "
                        "join TB_CTAPAG_CENTROCUSTOS cpcc on cpcc.ID_CTAPAG = tcp.ID_CTAPAG where ") +
         (porPagamento ? QStringLiteral("exists (select 1 from TB_CTAPAG_BAIXA tcb where tcb.ID_CTAPAG = "
                                        "tcp.ID_CTAPAG and tcb.DT_BAIXA between :dt_ini and :dt_fim) ")
                       : QStringLiteral("tcp.DT_EMISSAO between :dt_ini and :dt_fim ")) +
         QStringLiteral("and tcp.CTA_MANUAL = 'S' and tcp.TIP_CTAPAG <> 'E' "
                        "group by cpcc.ID_CC, tcp.ID_CTAPLA_ORIGEM")});
    // In payment mode a manual payable counts its whole centre share as soon as one settlement
    // falls in the period. Its account is the payable's ID_CTAPLA_ORIGEM, as the share's own row
    // is not asked for one.
    return m;
}

// Rounds half away from zero: 10.126 becomes 10.13. This happens per result row, so two returned
// items of 0.004 each add 0, not 0.01.
Currency centavos(double v)
{
    return Currency::fromDouble(std::round(v * 100.0) / 100.0);
}

} // namespace

std::vector<TLinhaBalanceteCC> CarregaBalanceteCC(platform::db::Connection &c, const TOpcoesBalanceteCC &o)
{
    std::vector<TLinhaBalanceteCC> linhas;
    {
        // The inner joins mean that, when detailing, a centre tied to no account gets no row, and
        // one tied to three accounts gets three.
        Query q(
            c,
            o.detalhaPlanoConta
                ? QStringLiteral("select tcc.ID_CC, tcc.CODIGO, tcc.DESCRICAO, tpc.ID_CTAPLA, tpc.COD_CONTA, "
                                 "tpc.DESCRICAO from TB_CENTRO_CUSTOS tcc join TB_PLANO_CONTAS_CC tpccc on "
                                 "tpccc.ID_CC = tcc.ID_CC join TB_PLANO_CONTAS tpc on tpc.ID_CTAPLA = "
                                 "tpccc.ID_CTAPLA where tcc.STATUS = 'A'")
                : QStringLiteral("select tcc.ID_CC, tcc.CODIGO, tcc.DESCRICAO from TB_CENTRO_CUSTOS tcc "
                                 "where tcc.STATUS = 'A'"));
        for (q.open(); !q.eof(); q.next()) {
            TLinhaBalanceteCC l;
            l.idCC = q.field(0).asInteger();
            l.codigo = q.field(1).asString();
            l.descricao = q.field(2).asString();
            if (o.detalhaPlanoConta) {
                l.idCtaPla = q.field(3).asInteger();
                l.codCtaPla = q.field(4).asString();
                l.descrCtaPla = q.field(5).asString();
            }
            linhas.push_back(l);
        }
    }
    // SomaMovimentos: a value for a centre (or centre and account) the table does not hold is dropped
    std::map<std::pair<int, int>, std::size_t> indice;
    // Maps the key to a position in `linhas`, so the vector must not be reordered or shortened
    // until the movements are added. Without detailing the account part is 0 in each key.
    for (std::size_t i = 0; i < linhas.size(); ++i)
        indice[{linhas[i].idCC, linhas[i].idCtaPla}] = i;
    for (const TMovimentoCC &m : movimentos(o.porPagamento)) {
        Query q(c, m.sql);
        q.param(QStringLiteral("dt_ini")).setDate(o.inicial);
        q.param(QStringLiteral("dt_fim")).setDate(o.final);
        for (q.open(); !q.eof(); q.next()) {
            // A sum is null when none of its rows had a usable value, for example after a zero
            // divisor.
            if (q.field(0).isNull())
                continue;
            const Currency v = centavos(q.field(0).asDouble());
            // For centre 5 and account 12 the key is {5, 12} when detailing and {5, 0} otherwise,
            // which gathers the centre's accounts in one row. When detailing, a movement without
            // an account also becomes 0 and is skipped below.
            const int conta = o.detalhaPlanoConta && !q.field(2).isNull() ? q.field(2).asInteger() : 0;
            const auto i = indice.find({q.field(1).asInteger(), conta});
            if (i == indice.end() || (o.detalhaPlanoConta && conta == 0))
                continue;
            TLinhaBalanceteCC &l = linhas[i->second];
            l.saldo = m.negativo ? l.saldo - v : l.saldo + v;
        }
    }
    // The account is compared first to bring its rows together for the group header; without
    // detailing those texts are empty and the centre decides. Codes compare as text, so "10" comes
    // before "9".
    std::stable_sort(
        linhas.begin(), linhas.end(), [&](const TLinhaBalanceteCC &a, const TLinhaBalanceteCC &b) {
            return o.ordemDescricao
                       ? std::tie(a.descrCtaPla, a.descricao) < std::tie(b.descrCtaPla, b.descricao)
                       : std::tie(a.codCtaPla, a.codigo) < std::tie(b.codCtaPla, b.codigo);
        });
    // This tests the net balance, so a centre with purchases of 100 and returns of 100 also
    // disappears.
    if (o.ocultarSemMovimento)
        linhas.erase(std::remove_if(linhas.begin(), linhas.end(),
                                    [](const TLinhaBalanceteCC &l) { return l.saldo == Currency(); }),
                     linhas.end());
    return linhas;
}

// The account totals are summed before any row is written, because the group header prints its
// total above the rows and reads it from the row itself. Without detailing the rows share account
// 0, and SOMA_PC is the grand total.
std::shared_ptr<rep::TableReportData> DadosBalanceteCC(const std::vector<TLinhaBalanceteCC> &linhas)
{
    std::map<int, Currency> somas;
    for (const TLinhaBalanceteCC &l : linhas)
        somas[l.idCtaPla] = somas[l.idCtaPla] + l.saldo;
    auto d = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("SALDO"),
                    QStringLiteral("ID_CC"), QStringLiteral("ID_CTAPLA"), QStringLiteral("COD_CTAPLA"),
                    QStringLiteral("DESCR_CTAPLA"), QStringLiteral("SOMA_PC")});
    // The values must keep the order of the column names above.
    for (const TLinhaBalanceteCC &l : linhas)
        d->addRow({l.codigo, l.descricao, QVariant::fromValue(l.saldo), l.idCC, l.idCtaPla, l.codCtaPla,
                   l.descrCtaPla, QVariant::fromValue(somas[l.idCtaPla])});
    return d;
}

// Adds the bands to the first page, which must exist, and attaches them to MDBalancete. Texts that
// depend on the options are left for ConfiguraRelBalanceteCC.
void MontaRelBalanceteCC(rep::Report &r)
{
    const QString ds = QLatin1String(kDsBalancete);
    const QString m = MascaraValorContabil();
    rep::Band &cab = r.pages.front()->addBand(rep::BandKind::Header, QStringLiteral("HDBalancete"), 22);
    rep::Band &gh = r.pages.front()->addBand(rep::BandKind::GroupHeader, QStringLiteral("GHConta"), 20);
    rep::Band &md = r.pages.front()->addBand(rep::BandKind::MasterData, QStringLiteral("MDBalancete"),
                                             AlturaLinhaRelatorio);
    rep::Band &gf = r.pages.front()->addBand(rep::BandKind::GroupFooter, QStringLiteral("GFConta"), 4);
    rep::Band &rod = r.pages.front()->addBand(rep::BandKind::Footer, QStringLiteral("FTBalancete"), 4);
    md.dataSet = ds;
    cab.dataBand = gh.dataBand = gf.dataBand = rod.dataBand = md.name;
    cab.reprintOnNewPage = true;
    gh.condition = QStringLiteral("[%1.ID_CTAPLA]").arg(ds);
    gh.footer = gf.name;
    const QColor cinza = rep::colorFromInt(13421772);
    // the indent column (the accounts' groups) is 20 wide; without detailing the code moves into it
    const struct
    {
        const char *nome, *titulo;
        double x, w;
        QString modelo;
        bool valor;
    } colunas[] = {{"Codigo", "Código", 20, 120, QStringLiteral("[%1.CODIGO]").arg(ds), false},
                   {"Descricao", "Descrição", 140, 448, QStringLiteral("[%1.DESCRICAO]").arg(ds), false},
                   {"Saldo", "Saldo", 588, 130, QStringLiteral("[%1.SALDO]").arg(ds), true}};
    for (const auto &k : colunas) {
        rep::TextObject &t = TextoLinhaRelatorio(cab, QStringLiteral("MMCol%1").arg(QLatin1String(k.nome)),
                                                 k.x, 4, k.w, QString::fromUtf8(k.titulo), true);
        t.fill = cinza;
        rep::TextObject &v =
            TextoLinhaRelatorio(md, QStringLiteral("MM%1").arg(QLatin1String(k.nome)), k.x, 0, k.w, k.modelo);
        if (k.valor) {
            t.hAlign = v.hAlign = rep::HAlign::Right;
            v.displayFormat = m;
        }
    }
    TextoLinhaRelatorio(gh, QStringLiteral("MMDescrCtaPla"), 0, 2, 568,
                        QStringLiteral("[%1.DESCR_CTAPLA]").arg(ds), true);
    rep::TextObject &soma = TextoLinhaRelatorio(gh, QStringLiteral("MMSomaPC"), 588, 2, 130,
                                                QStringLiteral("[%1.SOMA_PC]").arg(ds), true);
    soma.hAlign = rep::HAlign::Right;
    soma.displayFormat = m;
    r.addAggregate(QStringLiteral("TotalSaldo"), rep::AggregateFunction::Sum, ds + QStringLiteral(".SALDO"),
                   md.name, rep::AggregateReset::Report, QString());
    LinhaTotaisContabil(rod, QStringLiteral("MMTotBalancete"), QStringLiteral("Totais:"), 0,
                        {{"[TotalSaldo]", 588, 130}});
    // The notices start at 24, below the totals line, and stay empty until the date type is known.
    for (int i = 0; i < 2; ++i)
        TextoLinhaRelatorio(rod, QStringLiteral("MMAviso%1").arg(i), 0, 24 + i * AlturaLinhaRelatorio,
                            LarguraRelatorio, QString())
            .style.italic = true;
    // Replaces the height LinhaTotaisContabil set, so it has to come after that call and leave
    // room for both notices.
    rod.height = 24 + 2 * AlturaLinhaRelatorio + 4;
    // Declares the variables with empty values; the configuration step fills them.
    for (const char *v : {"Det_PlanoConta", "bDt_Pagamento", "Dt_Tipo"})
        r.setVariable(QLatin1String(v), QString());
}

void ConfiguraRelBalanceteCC(rep::Report &r, const std::vector<TLinhaBalanceteCC> &linhas,
                             const TOpcoesBalanceteCC &o)
{
    DefineTituloContabil(r, QStringLiteral("Balancete - Centro de Custos"));
    r.setDataSet(QLatin1String(kDsBalancete), DadosBalanceteCC(linhas));
    const QString tipo = o.porPagamento ? QStringLiteral("Pagamento") : QString::fromUtf8("Lançamento");
    r.setVariable(QStringLiteral("Det_PlanoConta"),
                  o.detalhaPlanoConta ? QStringLiteral("S") : QStringLiteral("N"));
    r.setVariable(QStringLiteral("bDt_Pagamento"),
                  o.porPagamento ? QStringLiteral("S") : QStringLiteral("N"));
    r.setVariable(QStringLiteral("Dt_Tipo"), tipo);
    // Inserts the date type after the first word: "Período analisado" becomes "Período de
    // Pagamento analisado". The period must already be in the subtitle, and a second run on the
    // same text would insert the type again.
    if (rep::TextObject *t = r.findText(QStringLiteral("MMSubtituloRel"))) {
        const QString periodo = QString::fromUtf8("Período");
        if (t->text.startsWith(periodo))
            t->text = periodo + QStringLiteral(" de ") + tipo + t->text.mid(periodo.size());
    }
    // Without detailing the group would only show an empty account name and the grand total, so
    // its bands are hidden.
    for (const char *b : {"GHConta", "GFConta"})
        if (rep::Band *banda = r.findBand(QLatin1String(b)))
            banda->visible = o.detalhaPlanoConta;
    // Title and value move together into the free indent; their width stays 120.
    if (rep::TextObject *t = r.findText(QStringLiteral("MMCodigo")))
        t->left = o.detalhaPlanoConta ? 20 : 0;
    if (rep::TextObject *t = r.findText(QStringLiteral("MMColCodigo")))
        t->left = o.detalhaPlanoConta ? 20 : 0;
    const QStringList aviso =
        o.porPagamento
            ? QStringList{QString::fromUtf8(
                              "* Por data de Pagamento será considerado o valor do Contas a Pagar "
                              "(origem NF de Compra e lançado manualmente)."),
                          QString::fromUtf8("* Não será considerado Notas de Devolução de Itens.")}
            : QStringList{
                  QString::fromUtf8("* Por data de Emissão será considerado NF de Compra e Contas a Pagar "
                                    "lançadas manualmente."),
                  QString::fromUtf8("* Será descontado o valor das Notas de Devolução de Itens.")};
    // The two texts match the two MMAviso lines the layout created, by index.
    for (int i = 0; i < 2; ++i)
        if (rep::TextObject *t = r.findText(QStringLiteral("MMAviso%1").arg(i)))
            t->text = aviso.at(i);
}

} // namespace tavil::backoffice
