/*
 * Works out a cash flow over a period and lays it out: bank and cash balances, receipts and
 * payments per day with a running balance, and an optional detail by day and kind.
 * CarregaFluxoCaixa gathers the balances first, since the running balance starts from them, then
 * the daily rows and the single accounts. MontaRelFluxoCaixa creates the bands and gives the
 * variables start values. ConfiguraRelFluxoCaixa, called after it, binds the tables, sets the
 * figures and shows or hides the detail.
 */
#include "backoffice/reports/finance/cash_flow.h"

#include "backoffice/reports/finance/finance_layout.h"
#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::Currency;
using platform::db::Query;

namespace {

const char *const kDsBancos = "frxDBDSBancos";
const char *const kDsFluxo = "frxDBDSFluxo";
const char *const kDsContas = "frxDBDSContas";

// A sum over no rows comes back as null; reading it as zero keeps the balances defined.
Currency moeda(Query &q, int i)
{
    return q.field(i).isNull() ? Currency() : q.field(i).asCurrency();
}

// Stores the amount as a Currency, the type ConfiguraRelFluxoCaixa reads back with
// value<Currency>().
QVariant v(Currency c)
{
    return QVariant::fromValue(c);
}

// Anything but a positive whole number of at most four characters counts as 0 days: "15" gives 15,
// while "-3", "abc" and "12345" give 0. The limit also keeps the sum of two such values far from
// int overflow.
int diasParametro(platform::db::Connection &c, const char *nome)
{
    const QString t = shared::LeParametro(c, QLatin1String(nome)).trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && n > 0 && t.size() <= 4 ? n : 0;
}

QString descricaoTipo(const QString &tipo)
{
    // The trim is needed because the query casts the kind to char(9), which pads 'PAGAR' with
    // blanks to nine characters. A kind not listed here gets an empty description.
    const QString t = tipo.trimmed().toUpper();
    return t == QLatin1String("RECEBER")     ? QString::fromUtf8("Conta à Receber")
           : t == QLatin1String("PAGAR")     ? QString::fromUtf8("Conta à Pagar")
           : t == QLatin1String("CHEQUEPRE") ? QString::fromUtf8("Cheques pré-datados")
                                             : QString();
}

} // namespace

// Covers all movements of the account, with no date limit. 'D' adds, and anything else, a null
// kind included, subtracts: a 'D' of 100 and another movement of 30 give 70. An account without
// movements gives zero.
Currency SaldoContaCaixa(platform::db::Connection &c, int conta)
{
    Query q(c, QStringLiteral(
                   "select sum(case when M.TIP_MOVTO = 'D' then coalesce(M.VLR_MOVTO, 0) "
                   "else -coalesce(M.VLR_MOVTO, 0) end) from TB_MOVDIARIO M where M.ID_CTAPLA = :CONTA"));
    q.param(QStringLiteral("CONTA")).setInteger(conta);
    q.open();
    return q.eof() ? Currency() : moeda(q, 0);
}

QString TextoCarenciaFluxo(int diasCarencia, int diasCompensacao)
{
    // With 3 and 2 the text reads "3 dia(s) de carência + 2 de compensação". The (*) refers to the
    // column title "Data (*)" in the daily table.
    return QStringLiteral("(*) Considerando %1 dia(s) de carência + %2 de compensação")
        .arg(diasCarencia)
        .arg(diasCompensacao);
}

TDadosFluxoCaixa CarregaFluxoCaixa(platform::db::Connection &c, const TOpcoesFluxoCaixa &o)
{
    TDadosFluxoCaixa d;
    d.diasCarencia = diasParametro(c, "DIAS_CARENCIA");
    d.diasCompensacao = diasParametro(c, "DIAS_COMPENSACAO");
    // A zero saldoCaixa in the options stands for "not given", and the balance then comes from the
    // movements of o.contaCaixa. Another value is taken as it is.
    d.saldoCaixa = o.saldoCaixa == Currency() ? SaldoContaCaixa(c, o.contaCaixa) : o.saldoCaixa;
    {
        // Counts from the first day with no upper limit, so cheques dated after o.final are part
        // of this sum.
        Query q(c, QStringLiteral("select sum(coalesce(chb.VALOR, 0)) from V_CHEQUESPRE_BROWSE chb "
                                  "where chb.ID_STATUS in (1, 4) and chb.BOM_PARA >= :INICIAL"));
        q.param(QStringLiteral("INICIAL")).setDate(o.inicial);
        q.open();
        d.chequesCompensar = q.eof() ? Currency() : moeda(q, 0);
    }
    d.bancos = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("DESCRICAO"), QStringLiteral("AGENCIA"), QStringLiteral("CONTA"),
                    QStringLiteral("SD_TALAO")});
    {
        Query q(c, QStringLiteral("select DESCRICAO, AGENCIA, CONTA, SD_TALAO from TB_BANCO_CTA "
                                  "where STATUS = 'A' order by ID_CONTA"));
        for (q.open(); !q.eof(); q.next()) {
            // Added up from the listed rows, so the total agrees with the printed accounts and
            // leaves out those whose status is not 'A'.
            d.totalBancos = d.totalBancos + moeda(q, 3);
            d.bancos->addRow(
                {q.field(0).asString(), q.field(1).asString(), q.field(2).asString(), v(moeda(q, 3))});
        }
    }
    d.fluxo = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("DATA"), QStringLiteral("VLR_REC"), QStringLiteral("VLR_PAG"),
                    QStringLiteral("VLR_DIF"), QStringLiteral("SALDO")});
    {
        Query q(c, QStringLiteral(
                       "select f.DATA, sum(coalesce(f.VLR_RECEBER, 0)), sum(coalesce(f.VLR_PAGAR, 0)), "
                       "sum(coalesce(f.VLR_CHEQUE, 0)) from SP_FLUXO(:PMDTINICIAL, :PMDTFINAL) f "
                       "group by f.DATA order by f.DATA"));
        q.param(QStringLiteral("PMDTINICIAL")).setDate(o.inicial);
        q.param(QStringLiteral("PMDTFINAL")).setDate(o.final);
        // The opening balance is taken once the cash, cheque and bank figures above are filled in;
        // keep this block below them.
        Currency saldo = d.TotalGeral();
        for (q.open(); !q.eof(); q.next()) {
            // Cheques count as receipts. From an opening balance of 1000, a day with 200
            // receivable, 50 in cheques and 100 payable gives 250, 100 and 150, and a balance of
            // 1150, from which the next row goes on. This holds only while the rows come in date
            // order.
            const Currency receber = moeda(q, 1) + moeda(q, 3), pagar = moeda(q, 2), dif = receber - pagar;
            saldo = saldo + dif;
            d.fluxo->addRow({q.field(0).asVariant(), v(receber), v(pagar), v(dif), v(saldo)});
        }
    }
    // DT_VENCTO is the day a row is listed under and DT_VENCTO_1 the date of the document itself;
    // they can differ only for receivables.
    d.contas = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("DT_VENCTO"), QStringLiteral("TIPO"), QStringLiteral("DOCUMENTO"),
                    QStringLiteral("DT_VENCTO_1"), QStringLiteral("VLR_CTAREC"), QStringLiteral("NOME"),
                    QStringLiteral("DESCRICAO"), QStringLiteral("TIPO_DESC"), QStringLiteral("GRUPO")});
    {
        // a receivable falls on its due date moved by the grace and clearing days
        Query q(
            c,
            QStringLiteral(
                "select * from (select dateadd(day, :DIAS, R.DT_VENCTO) as DT_VENCTO, "
                "cast('RECEBER' as char(9)) as TIPO, R.DOCUMENTO, R.DT_VENCTO as DT_VENCTO_1, R.VLR_CTAREC, "
                "R.NOME, R.DESCRICAO from V_CONTAS_RECEBER R where R.DT_BAIXA is null and (R.ID_NFVENDA is "
                "null "
                "or R.ID_NFVENDA not in (select NF.ID_NFVENDA from TB_NFVENDA NF where NF.STATUS = 'C')) "
                "and dateadd(day, :DIAS, R.DT_VENCTO) between :INICIAL and :FINAL "
                "union select Q.BOM_PARA, cast('CHEQUEPRE' as char(9)), cast(Q.NUM_CHEQUE as varchar(12)), "
                "Q.BOM_PARA, Q.VALOR, Q.CLIENTE, Q.BANCO from V_CHEQUESPRE_BROWSE Q "
                "where Q.ID_STATUS not in (2, 3, 7, 8, 9) and Q.BOM_PARA between :INICIAL and :FINAL "
                "union select P.DT_VENCTO, cast('PAGAR' as char(9)), P.DOCUMENTO, P.DT_VENCTO, P.VLR_CTAPAG, "
                "P.NOME, P.HISTORICO from V_CONTAS_PAGAR P where P.DT_PAGTO is null and "
                "P.ID_CONTA_PAGAR_FIXA is null and (P.ID_NFCOMPRA is null or P.ID_NFCOMPRA not in "
                "(select NC.ID_NFCOMPRA from TB_NFCOMPRA NC where NC.STATUS = 'C')) "
                "and P.DT_VENCTO between :INICIAL and :FINAL) x order by 1, 2, 3"));
        // :DIAS stands in both the column and the filter, so the moved date also decides what is
        // selected. With 3 + 2 days and a period from the 12th to the 20th, a receivable due on
        // the 10th is listed on the 15th, while one due on the 18th moves to the 23rd and is left
        // out. Cheques and payables keep their dates.
        q.param(QStringLiteral("DIAS")).setInteger(d.diasCarencia + d.diasCompensacao);
        q.param(QStringLiteral("INICIAL")).setDate(o.inicial);
        q.param(QStringLiteral("FINAL")).setDate(o.final);
        // GRUPO joins the listed day in ISO form with the kind, so one group is one kind on one
        // day. The order by date and kind keeps the rows of a group next to each other.
        for (q.open(); !q.eof(); q.next())
            d.contas->addRow({q.field(0).asVariant(), q.field(1).asString(), q.field(2).asString(),
                              q.field(3).asVariant(), v(moeda(q, 4)), q.field(5).asString(),
                              q.field(6).asString(), descricaoTipo(q.field(1).asString()),
                              q.field(0).asDate().toString(Qt::ISODate) + q.field(1).asString()});
    }
    return d;
}

void MontaRelFluxoCaixa(rep::Report &r)
{
    rep::ReportPage &pagina = *r.pages.front();
    const QString &m = kMascaraValorFinanceiro;
    SecaoFinanceira(pagina, QStringLiteral("Bancos"), QLatin1String(kDsBancos), QString(),
                    {{"Banco", CampoRelatorio(kDsBancos, "DESCRICAO"), 300},
                     {"Agência", CampoRelatorio(kDsBancos, "AGENCIA"), 110},
                     {"Conta", CampoRelatorio(kDsBancos, "CONTA"), 150},
                     {"Saldo", CampoRelatorio(kDsBancos, "SD_TALAO", m), 158, true}});
    rep::Band &totais = BandaUnica(pagina, QStringLiteral("MDTotais"), 4);
    int linha = 0;
    // The variable name makes both the text's name and its expression: "TotalBancos" gives
    // MMTotalBancos showing [TotalBancos]. linha puts each pair one line lower.
    for (const auto &[rotulo, variavel] :
         {std::pair{"Total Bancos:", "TotalBancos"}, std::pair{"Total Caixa:", "TotalCaixa"},
          std::pair{"Total Geral:", "TotalGeral"}, std::pair{"Cheques à Compensar:", "ChequesCompensar"}})
        AdicionaLinhaRodape(totais, QStringLiteral("MM%1").arg(QLatin1String(variavel)),
                            QString::fromUtf8(rotulo), linha++,
                            {{QStringLiteral("[%1]").arg(QLatin1String(variavel)), 300, 150}});
    // The numbers 1 to 3 place the totals by column, counted from 0. SALDO gets none, as it is a
    // running balance and adding its days up would mean nothing. The widths come to 718, as in the
    // bank and detail tables.
    SecaoFinanceira(pagina, QStringLiteral("Fluxo"), QLatin1String(kDsFluxo), QString(),
                    {{"Data (*)", CampoRelatorio(kDsFluxo, "DATA", QStringLiteral("#ddd/mm/yyyy")), 118},
                     {"Total a Receber", CampoRelatorio(kDsFluxo, "VLR_REC", m), 150, true},
                     {"Total a Pagar", CampoRelatorio(kDsFluxo, "VLR_PAG", m), 150, true},
                     {"Diferença", CampoRelatorio(kDsFluxo, "VLR_DIF", m), 150, true},
                     {"Saldo", CampoRelatorio(kDsFluxo, "SALDO", m), 150, true}},
                    {{1, QStringLiteral("[TotalReceber %1]").arg(m)},
                     {2, QStringLiteral("[TotalPagar %1]").arg(m)},
                     {3, QStringLiteral("[TotalDiferenca %1]").arg(m)}});
    rep::Band &nota = BandaUnica(pagina, QStringLiteral("MDTextoCarencia"), 22);
    TextoLinhaRelatorio(nota, QStringLiteral("MMTextoCarencia"), 0, 2, LarguraRelatorio,
                        QStringLiteral("[TextoCarencia]"))
        .style.italic = true;
    // the detail per day and kind
    rep::Band &tit = BandaUnica(pagina, QStringLiteral("MDDetalheTitulo"), 30);
    TextoLinhaRelatorio(tit, QStringLiteral("MMDetalheTitulo"), 0, 10, LarguraRelatorio,
                        QStringLiteral("Detalhamento de contas por dia"), true)
        .style.fontSize = 10;
    // The prefix "Contas" is also part of the names looked up later, such as MMTotContas and
    // GHContas, so changing it means changing those. Rows group on GRUPO, while the header shows
    // the day and the kind's description.
    AdicionaGrupoRelatorio(
        r, {QLatin1String(kDsContas),
            QStringLiteral("Contas"),
            QStringLiteral("GRUPO"),
            QStringLiteral("[%1.DT_VENCTO #ddd/mm/yyyy] - [%1.TIPO_DESC]").arg(QLatin1String(kDsContas)),
            {{QStringLiteral("Documento"), QStringLiteral("DOCUMENTO"), 110},
             {QStringLiteral("Data do Vencto."), QStringLiteral("DT_VENCTO_1"), 90, false,
              QStringLiteral("dd/mm/yyyy")},
             {QStringLiteral("Valor"), QStringLiteral("VLR_CTAREC"), 100, true, QStringLiteral("#,##0.00")},
             {QStringLiteral("Nome do Cliente/Fornecedor"), QStringLiteral("NOME"), 230},
             {QString::fromUtf8("Descrição"), QStringLiteral("DESCRICAO"), 188}},
            {QStringLiteral("VLR_CTAREC")}});
    // each kind of a day closes with "Total: R$ " and its sum
    r.findText(QStringLiteral("MMTotContas"))->text =
        QStringLiteral("Total: R$ [TotContasVLR_CTAREC %1]").arg(kMascaraValorFinanceiro);
    // The sum already stands in the text of MMTotContas, so the separate total is hidden to avoid
    // printing it twice.
    r.findText(QStringLiteral("MMTotContasV0"))->visible = false;
    // Start values, so that the variables used in the texts are defined before
    // ConfiguraRelFluxoCaixa sets the real figures.
    for (const char *n : {"TotalBancos", "TotalCaixa", "TotalGeral", "ChequesCompensar", "SaldoCaixa",
                          "TotalReceber", "TotalPagar", "TotalDiferenca"})
        r.setVariable(QLatin1String(n), 0.0);
    r.setVariable(QStringLiteral("bDetalhado"), false);
    r.setVariable(QStringLiteral("TextoCarencia"), QString());
}

// Takes the result of CarregaFluxoCaixa, whose tables exist even without rows; d.fluxo is read
// here without a null test.
void ConfiguraRelFluxoCaixa(rep::Report &r, bool detalhado, const TDadosFluxoCaixa &d)
{
    if (rep::TextObject *t = r.findText(QStringLiteral("MMTituloRel")))
        t->text = QStringLiteral("Fluxo de Caixa");
    r.setDataSet(QLatin1String(kDsBancos), d.bancos);
    r.setDataSet(QLatin1String(kDsFluxo), d.fluxo);
    r.setDataSet(QLatin1String(kDsContas), d.contas);
    Currency receber, pagar, dif;
    // Positions 1 to 3 are VLR_REC, VLR_PAG and VLR_DIF of the daily table. The sums are made in
    // Currency and turned into double only when stored as variables, so no binary rounding builds
    // up from row to row.
    for (int i = 0; i < d.fluxo->rowCount(); ++i) {
        receber = receber + d.fluxo->value(i, 1).value<Currency>();
        pagar = pagar + d.fluxo->value(i, 2).value<Currency>();
        dif = dif + d.fluxo->value(i, 3).value<Currency>();
    }
    const auto var = [&r](const char *n, Currency c) { r.setVariable(QLatin1String(n), c.toDouble()); };
    var("TotalBancos", d.totalBancos);
    var("TotalCaixa", d.TotalCaixa());
    var("TotalGeral", d.TotalGeral());
    var("ChequesCompensar", d.chequesCompensar);
    var("SaldoCaixa", d.saldoCaixa);
    var("TotalReceber", receber);
    var("TotalPagar", pagar);
    var("TotalDiferenca", dif);
    r.setVariable(QStringLiteral("bDetalhado"), detalhado);
    r.setVariable(QStringLiteral("TextoCarencia"), TextoCarenciaFluxo(d.diasCarencia, d.diasCompensacao));
    // Only the visibility depends on detalhado; the detail table is bound either way. A band that
    // is not found is skipped.
    for (const char *b : {"MDDetalheTitulo", "GHContas", "MDContas", "GFContas"})
        if (rep::Band *banda = r.findBand(QLatin1String(b)))
            banda->visible = detalhado;
}

} // namespace tavil::backoffice
