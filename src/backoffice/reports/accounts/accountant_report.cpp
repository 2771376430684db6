/*
 * Reads sales, receipts, card fees and open balances from the database and turns them into two
 * reports. For each report, one function lays out bands whose text holds bracketed names, and a
 * later one puts values and data sets under those names, so a name or column changed on one side
 * has to change on the other. The summary layout also blanks its variables, so it has to run
 * before the values are set. The loading functions work from a connection and dates, and nothing
 * is kept between calls.
 */
#include "backoffice/reports/accounts/accountant_report.h"

#include "backoffice/reports/accounts/accounts_layout.h"
#include "backoffice/reports/registrations/report_sections.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "shared/routines/finance/chart_accounts.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::Currency;
using platform::db::Query;

namespace {

// A receipt that counts: not a cancellation nor a bill (a receipt without kind is an ordinary one).
const char *const kRecebimentoValido =
    "coalesce(tcb.TIP_RECBTO, '') <> 'C' and coalesce(tcb.TIP_RECBTO, '') <> 'B'";

// Runs a query that yields a single amount. The SQL passed in has to use both :D1 and :D2, as both
// are bound here by name.
Currency soma(platform::db::Connection &c, const QString &sql, const QDate &d1, const QDate &d2)
{
    Query q(c, sql);
    q.param(QStringLiteral("D1")).setDate(d1);
    q.param(QStringLiteral("D2")).setDate(d2);
    q.open();
    // A sum without group by gives one row even when nothing matches, so the eof branch covers
    // just a result with no row at all.
    return q.eof() ? Currency() : q.field(0).asCurrency();
}

// The condition is appended after the final "and", so one that contains "or" has to bring its own
// brackets. It can test the invoice (tnv), the item (i) or the payment term (tpar). Each part of
// the amount is coalesced on its own because one null, say a missing freight, would otherwise make
// the whole line null and drop it from the sum.
Currency vendas(platform::db::Connection &c, const char *condicao, const QDate &d1, const QDate &d2)
{
    return soma(c,
                QStringLiteral("select sum(coalesce(i.VLR_TOTAL, 0) + coalesce(i.VLR_FRETE, 0) + "
                               "coalesce(i.VLR_SEGURO, 0) + coalesce(i.VLR_DESPESA, 0) - coalesce(i.VLR_DESC, 0)) "
                               "from TB_NFVENDA tnv join TB_NFV_ITEM i on i.ID_NFVENDA = tnv.ID_NFVENDA "
                               "join TB_PARCELAMENTO tpar on tpar.ID_PARCELA = tnv.ID_PARCELA "
                               "where coalesce(tnv.STATUS, '') <> 'C' and tnv.DT_EMISSAO between :D1 and :D2 "
                               "and ") +
                    QLatin1String(condicao),
                d1, d2);
}

// The account number is filled in by arg() before the history condition is appended, so the %
// signs of its like patterns are not scanned as place markers. Conditions with "or" come in
// brackets: "and" binds tighter, and without them the dates and the account would restrict just
// the first or last alternative.
Currency taxas(platform::db::Connection &c, const char *historico, const QDate &d1, const QDate &d2)
{
    return soma(c,
                QStringLiteral("select sum(VLR_MOVTO) from TB_MOVDIARIO where DT_MOVTO between :D1 and :D2 "
                               "and ID_CTAPLA = %1 and ")
                        .arg(shared::kContaTaxasCartao) +
                    QLatin1String(historico),
                d1, d2);
}

QString valor(Currency v)
{
    return platform::FormatFloat(QStringLiteral("#,##0.00"), v);
}

// In Qt formats MM is the month and mm the minutes, so the capitals matter. An invalid date gives
// empty text.
QString data(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// A receivable issued on 5 March with an ordinary receipt on 10 April counts at 31 March and no
// longer at 10 April. Receipts of kind E, C or B exclude it whatever their date. Where the kind is
// null the "in" test is not true, so the receipt's date alone decides. The full VLR_CTAREC is
// summed, not a remainder.
Currency SaldoReceberAte(platform::db::Connection &c, const QDate &d)
{
    // each receivable once, however many receipts it has
    Query q(c, QStringLiteral("select sum(tcr.VLR_CTAREC) from TB_CONTA_RECEBER tcr where tcr.DT_EMISSAO <= :D "
                              "and not exists (select 1 from TB_CTAREC_BAIXA tbc where tbc.ID_CTAREC = "
                              "tcr.ID_CTAREC and (tbc.DT_BAIXA <= :D or tbc.TIP_RECBTO in ('E', 'C', 'B')))"));
    q.param(QStringLiteral("D")).setDate(d);
    q.open();
    return q.eof() ? Currency() : q.field(0).asCurrency();
}

TResumoMovimento CalculaResumoMovimento(platform::db::Connection &c, const QDate &d1, const QDate &d2)
{
    TResumoMovimento r;
    r.totalPrazo = vendas(c, "tpar.N_PARCELAS > 0", d1, d2);
    // Term 1 is kept out of the cash sales here; the next line adds its sales of operations 1 and
    // 2 to the credit total.
    r.totalVista = vendas(c, "tpar.N_PARCELAS = 0 and tnv.ID_PARCELA <> 1", d1, d2);
    r.totalPrazo += vendas(c, "(tnv.ID_NATOPE = 1 or tnv.ID_NATOPE = 2) and tpar.ID_PARCELA = 1", d1, d2);
    {
        // Both kinds are coalesced because a comparison with null is not true in SQL: without it,
        // receipts or receivables that have no kind would drop out. The three sums are read below
        // by position, so their order in the select matters.
        Query q(c, QStringLiteral("select sum(tcb.VLR_RECEB), sum(tcb.VLR_JURO), sum(tcb.VLR_ACRESC) "
                                  "from TB_CTAREC_BAIXA tcb join TB_CONTA_RECEBER tcr on tcr.ID_CTAREC = "
                                  "tcb.ID_CTAREC where tcb.DT_BAIXA between :D1 and :D2 and ") +
                       QLatin1String(kRecebimentoValido) +
                       QStringLiteral(" and coalesce(tcr.TIP_CTAREC, '') <> 'E'"));
        q.param(QStringLiteral("D1")).setDate(d1);
        q.param(QStringLiteral("D2")).setDate(d2);
        q.open();
        if (!q.eof()) {
            r.totalRecebido = q.field(0).asCurrency();
            r.juros = q.field(1).asCurrency();
            r.outras = q.field(2).asCurrency();
        }
    }
    // Needs both totals set above: receipts of 1,000.00 with cash sales of 300.00 leave 700.00 of
    // instalments.
    r.parcelas = r.totalRecebido - r.totalVista;
    r.american = taxas(c, "(HISTORICO like '%american%')", d1, d2);
    r.bndes = taxas(c, "(HISTORICO like '%BNDES%')", d1, d2);
    r.redecard = taxas(c,
                       "((HISTORICO like '%Mastercard%') or (HISTORICO like '%Diners%') or (HISTORICO like "
                       "'%Visa%') or (HISTORICO like '%Hipercard%') or (HISTORICO like '%Cabal%'))",
                       d1, d2);
    r.cieloVisa = taxas(c, "((HISTORICO like '%cielo%') or (HISTORICO like '%elo%'))", d1, d2);
    r.taxaCartao = r.american + r.redecard + r.cieloVisa + r.bndes;
    // The opening balance is taken at the end of the day before the period, the closing one on its
    // last day: for 1 to 31 May, at 30 April and 31 May.
    r.receber1 = SaldoReceberAte(c, d1.addDays(-1));
    r.receber2 = SaldoReceberAte(c, d2);
    return r;
}

std::shared_ptr<rep::TableReportData> CarregaPagarPorFornecedor(platform::db::Connection &c, const QDate &d1,
                                                                const QDate &d2)
{
    // The procedure's rows are added up per supplier. Grouping by id as well as name keeps two
    // suppliers of the same name apart. The amounts have to stay third and fourth, as
    // ConfiguraRelResumoMovimento totals them by column index.
    Query q(c, QStringLiteral("select WID_FORNEC, WNOME, sum(WVLR_PAGAR) as WVLR_PAGAR, sum(WVLR_PAGO) as "
                              "WVLR_PAGO from SP_REL_FORNEC(:D1, :D2) group by WID_FORNEC, WNOME order by WNOME"));
    q.param(QStringLiteral("D1")).setDate(d1);
    q.param(QStringLiteral("D2")).setDate(d2);
    return LeDadosConsulta(q);
}

void MontaRelResumoMovimento(rep::Report &r)
{
    rep::ReportPage &p = *r.pages.front();
    // Each row pairs a caption with the variable printed beside it; recuo marks the brands that
    // make up the card total. Captions may hold variables too, such as the date in both balance
    // lines.
    static const struct
    {
        const char *rotulo, *variavel;
        bool recuo;
    } linhas[] = {{"Saldo a receber até [vDt_anterior]", "vReceber1", false},
                  {"Total de Vendas a PRAZO", "vTotal_Prazo", false},
                  {"Total RECEBIDO", "vTotal_Recebido", false},
                  {"Total de Vendas a VISTA", "vTotal_Vista", false},
                  {"Total de PARCELAS RECEBIDAS", "vParcelas", false},
                  {"Total de JUROS cobrado", "vJuros", false},
                  {"Total de OUTRAS DESPESAS", "vOutras", false},
                  {"Total de DESPESAS COM CARTÃO", "vCartao", false},
                  {"AMERICAN", "vAmerican", true},
                  {"REDECARD", "vRedecard", true},
                  {"CIELO", "vCieloVisa", true},
                  {"BNDES", "vBNDES", true},
                  {"Saldo a receber até [vData_Final]", "vReceber2", false}};
    const int n = int(std::size(linhas));
    // The height follows the table: 13 rows give 8 + 13 * 20 = 268, and the last row starts at 4 +
    // 12 * 20 = 244. A row added to the table needs no other change to the layout here.
    rep::Band &b = p.addBand(rep::BandKind::MasterData, QStringLiteral("MDResumo"), 8 + n * 20.0);
    b.rowCount = 1;
    for (int i = 0; i < n; ++i) {
        const double y = 4 + i * 20.0;
        // An indented caption starts at 40 and is 340 wide, so it still ends at 380, short of the
        // currency sign at 400.
        const double x = linhas[i].recuo ? 40 : 0;
        rep::TextObject &rot = b.addText(QStringLiteral("MMRotResumo%1").arg(i), x, y, 380 - x, 18,
                                         QString::fromUtf8(linhas[i].rotulo));
        rot.style.bold = !linhas[i].recuo;
        b.addText(QStringLiteral("MMRSResumo%1").arg(i), 400, y, 30, 18, QStringLiteral("R$"));
        rep::TextObject &v = b.addText(QStringLiteral("MMValResumo%1").arg(i), 430, y, 120, 18,
                                       QStringLiteral("[%1]").arg(QLatin1String(linhas[i].variavel)));
        v.hAlign = rep::HAlign::Right;
        r.setVariable(QLatin1String(linhas[i].variavel), QString());
    }
    for (const char *v : {"vDt_anterior", "vData_Inicial", "vData_Final"})
        r.setVariable(QLatin1String(v), QString());

    // page 2: the payables per supplier
    const QString m = MascaraValorContabil();
    rep::Band &ft = TabelaContabil(r, QStringLiteral("Pagar"), QStringLiteral("Pagar"),
                                   {{"Código", "WID_FORNEC", 60},
                                    {"Fornecedor", "WNOME", 418},
                                    {"Valor Pagar (R$)", "WVLR_PAGAR", 120, m},
                                    {"Valor Pago (R$)", "WVLR_PAGO", 120, m}});
    TituloTabelaContabil(r, QStringLiteral("Pagar"), QStringLiteral("Contas a Pagar"));
    // The header band exists only once TabelaContabil has built the table, so this has to follow
    // it. Starting a page here is what separates the payables from the summary.
    if (rep::Band *hd = r.findBand(QStringLiteral("HDPagar")))
        hd->startNewPage = true;
    // The positions follow the column widths above: 60 + 418 = 478 for the first amount, then 478
    // + 120 = 598.
    LinhaTotaisContabil(ft, QStringLiteral("MMTotPagar"), QStringLiteral("Total"), 0,
                        {{"[TotPagar]", 478, 120}, {"[TotPago]", 598, 120}});
}

// The summary carries no dates of its own, so d1 and d2 have to be those it was calculated with,
// or the captions would name other days than the balances. pagar is dereferenced and must not be
// null.
void ConfiguraRelResumoMovimento(rep::Report &r, const TResumoMovimento &s,
                                 const std::shared_ptr<rep::TableReportData> &pagar, const QDate &d1,
                                 const QDate &d2)
{
    DefineTituloContabil(r, QStringLiteral("Relatório do Movimento"));
    const struct
    {
        const char *variavel;
        Currency valor;
    } valores[] = {{"vTotal_Prazo", s.totalPrazo},   {"vTotal_Vista", s.totalVista},
                   {"vTotal_Recebido", s.totalRecebido}, {"vParcelas", s.parcelas},
                   {"vJuros", s.juros},               {"vOutras", s.outras},
                   {"vCartao", s.taxaCartao},         {"vAmerican", s.american},
                   {"vRedecard", s.redecard},         {"vCieloVisa", s.cieloVisa},
                   {"vBNDES", s.bndes},               {"vReceber1", s.receber1},
                   {"vReceber2", s.receber2}};
    for (const auto &v : valores)
        r.setVariable(QLatin1String(v.variavel), valor(v.valor));
    r.setVariable(QStringLiteral("vDt_anterior"), data(d1.addDays(-1)));
    r.setVariable(QStringLiteral("vData_Inicial"), data(d1));
    r.setVariable(QStringLiteral("vData_Final"), data(d2));
    r.setDataSet(QStringLiteral("Pagar"), pagar);
    double pagarTotal = 0, pagoTotal = 0;
    for (int i = 0; i < pagar->rowCount(); ++i) {
        pagarTotal += pagar->value(i, 2).toDouble();
        pagoTotal += pagar->value(i, 3).toDouble();
    }
    r.setVariable(QStringLiteral("TotPagar"), pagarTotal);
    r.setVariable(QStringLiteral("TotPago"), pagoTotal);
}

std::shared_ptr<rep::TableReportData> CarregaClientesEmAberto(platform::db::Connection &c, const QDate &d2)
{
    // A null kind is tested separately because null <> 'E' is not true and would drop the row. A
    // CNPJ of blanks is trimmed to empty, turned into null and replaced by the CPF. The amount
    // stays the first column, since the total is read from column 0.
    Query q(c, QStringLiteral("select sum(VLR_CTAREC) as VLR_CTAREC, NOME, coalesce(nullif(trim(CNPJ), ''), CPF) "
                              "as CPF_CNPJ from V_CONTAS_RECEBER where DT_EMISSAO <= :D2 and (DT_BAIXA is null "
                              "or DT_BAIXA > :D2) and ((TIP_RECBTO is null) or ((TIP_RECBTO <> 'E') and "
                              "(TIP_RECBTO <> 'C') and (TIP_RECBTO <> 'B'))) group by NOME, CPF, CNPJ "
                              "order by NOME"));
    q.param(QStringLiteral("D2")).setDate(d2);
    return LeDadosConsulta(q);
}

void MontaRelClientesEmAberto(rep::Report &r)
{
    LinhaFiltroContabil(r);
    rep::Band &ft = TabelaContabil(r, QStringLiteral("Clientes"), QStringLiteral("Clientes"),
                                   {{"Nome do Cliente", "NOME", 418},
                                    {"CNPJ / CPF", "CPF_CNPJ", 160},
                                    {"Valor a Receber (R$)", "VLR_CTAREC", 140, MascaraValorContabil()}});
    // The total sits under the amount column: 418 + 160 = 578.
    LinhaTotaisContabil(ft, QStringLiteral("MMTotClientes"), QStringLiteral("Total"), 0,
                        {{"[TotReceber]", 578, 140}});
}

// d1 appears just in the texts; the rows depend on the final date, so d2 has to be the date given
// to CarregaClientesEmAberto. clientes must not be null.
void ConfiguraRelClientesEmAberto(rep::Report &r, const std::shared_ptr<rep::TableReportData> &clientes,
                                  const QDate &d1, const QDate &d2)
{
    DefineTituloContabil(r, QStringLiteral("Relatório de Contas a Receber (Quenbar)"));
    r.setVariable(QStringLiteral("vDataInicial"), data(d1));
    r.setVariable(QStringLiteral("vDataFinal"), data(d2));
    r.setVariable(QStringLiteral("Filtro"),
                  QStringLiteral("Período analisado, de %1 até %2").arg(data(d1), data(d2)));
    r.setDataSet(QStringLiteral("Clientes"), clientes);
    double total = 0;
    for (int i = 0; i < clientes->rowCount(); ++i)
        total += clientes->value(i, 0).toDouble();
    r.setVariable(QStringLiteral("TotReceber"), total);
}

} // namespace tavil::backoffice
