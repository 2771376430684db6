/*
 * Builds a one-day management report: the money available in the cash account and up to six
 * optional lists of what falls due or happens that day. CarregaGerencialHoje runs the queries of
 * the chosen lists, MontaRelGerencialHoje lays out all the sections whatever the choice, and
 * ConfiguraRelGerencialHoje then binds the data, sets the totals and hides the sections not
 * wanted. The lists are known throughout by one index, that of ItemGerencial, which links the
 * options, the SQL texts, the section descriptions and the loaded tables; their order must
 * therefore stay the same everywhere.
 */
#include "backoffice/reports/finance/day_report.h"

#include "backoffice/reports/finance/finance_layout.h"

#include <vector>

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::Currency;
using platform::db::Query;

namespace {

const QString kDsDisponivel = QStringLiteral("frxDBDSDisponivel");
const QString &kValor = kMascaraValorFinanceiro;

// Report names of the items: dataset, band suffix, the variable that shows it, its total variable.
// The fields the layout reads (an unchecked list is an empty dataset of them).
struct TSecaoGerencial
{
    // `total` is null for a list without a sum, and each use tests it first. `campos` is a
    // comma-separated list without blanks, because it is split as it stands into field names.
    const char *dataSet, *nome, *variavel, *total, *campos;
};
// A field added to a section's layout belongs in its last text here too, including one that is no
// database column, such as TIPO_CONTATO, which contatos computes.
const TSecaoGerencial kSecoes[kItensGerencial] = {
    {"frxDBDSContasReceber", "ContasReceber", "bContasReceber", "TotalContasReceber",
     "DOCUMENTO,HISTORICO,VLR_CTAREC,NOME"},
    {"frxDBDSChequesPre", "ChequesPre", "bChequesPre", "TotalChequesPre",
     "NUM_CHEQUE,VALOR,CLIENTE,COD_BANCO"},
    {"frxDBDSContasPagar", "ContasPagar", "bContasPagar", "TotalContasPagar",
     "DOCUMENTO,HISTORICO,VLR_CTAPAG,NOME"},
    {"frxDBDSContatos", "Contatos", "bContatosAgendados", nullptr, "HR_AGENDA,NOME,TIPO_CONTATO,ASSUNTO"},
    {"frxDBDSCliAniver", "CliAniver", "bCliAniver", nullptr,
     "DT_NASCTO,NOME,DDD_RESID,FONE_RESID,DDD_COMER,FONE_COMER,DDD_CELUL,FONE_CELUL,EMAIL_CONT"},
    {"frxDBDSFuncAniver", "FuncAniver", "bFuncAniver", nullptr, "DATA_NASCT,NOME,DDD,FONE,CELULAR,EMAIL"},
};

// The day's lists; ":PMDATAATUAL" or ":PMDIANASC"/":PMMESNASC" bound by the caller.
const char *const kSql[kItensGerencial] = {
    "select VCR.DOCUMENTO, VCR.HISTORICO, VCR.VLR_CTAREC, VCR.NOME from V_CONTAS_RECEBER VCR "
    "where (VCR.DT_BAIXA is null) and (VCR.ID_NFVENDA is null or VCR.ID_NFVENDA not in "
    "(select NFV.ID_NFVENDA from TB_NFVENDA NFV where NFV.STATUS = 'C')) and VCR.DT_VENCTO = :PMDATAATUAL "
    "order by VCR.NOME, VCR.ID_CTAREC",
    "select chb.NUM_CHEQUE, chb.VALOR, chb.CLIENTE, chb.COD_BANCO, chb.OBSERVACAO from V_CHEQUESPRE_BROWSE "
    "chb "
    "where chb.ID_STATUS not in (2, 3, 7, 8, 9) and chb.BOM_PARA = :PMDATAATUAL order by chb.CLIENTE, chb.ID_CHEQUE",
    // the view's last payment date (DT_PAGTO) is the payable's settlement; the fixed-bill models are no bills
    "select VCP.DOCUMENTO, VCP.HISTORICO, VCP.VLR_CTAPAG, VCP.NOME from V_CONTAS_PAGAR VCP "
    "where (VCP.DT_PAGTO is null) and VCP.ID_CONTA_PAGAR_FIXA is null and (VCP.ID_NFCOMPRA is null or "
    "VCP.ID_NFCOMPRA not in (select NFC.ID_NFCOMPRA from TB_NFCOMPRA NFC where NFC.STATUS = 'C')) "
    "and VCP.DT_VENCTO = :PMDATAATUAL order by VCP.NOME, VCP.ID_CTAPAG",
    "select VCC.HR_AGENDA, VCC.CONTATO, VCC.NOME, VCC.ASSUNTO, TCC.ID_FORMAS, CLI.DDD_RESID, CLI.FONE_RESID, "
    "CLI.DDD_COMER, CLI.FONE_COMER, CLI.DDD_FAX, CLI.FONE_FAX, CLI.EMAIL_CONT from V_CLI_CONT_AGENDADO VCC "
    "left join TB_CLI_CONT_AGENDADO TCC on TCC.ID_AGENDA = VCC.ID_CONTATO "
    "join TB_CLIENTE CLI on CLI.ID_CLIENTE = VCC.ID_CLIENTE "
    "where VCC.DT_AGENDA = :PMDATAATUAL and VCC.DT_CONTATO is null order by VCC.HR_AGENDA",
    "select CLI.NOME, CLI.DT_NASCTO, CLI.DDD_RESID, CLI.FONE_RESID, CLI.DDD_COMER, CLI.FONE_COMER, "
    "CLI.DDD_CELUL, "
    "CLI.FONE_CELUL, CLI.EMAIL_CONT from V_CLIENTES CLI where extract(day from CLI.DT_NASCTO) = :PMDIANASC "
    "and "
    "extract(month from CLI.DT_NASCTO) = :PMMESNASC and CLI.STATUS = 'A' order by CLI.NOME",
    "select FUN.NOME, FUN.DATA_NASCT, FUN.DDD, FUN.FONE, FUN.CELULAR, FUN.EMAIL from V_FUNCIONARIOS FUN "
    "where extract(day from FUN.DATA_NASCT) = :PMDIANASC and extract(month from FUN.DATA_NASCT) = :PMMESNASC "
    "and FUN.STATUS = 'A' order by FUN.NOME",
};

// The trim makes a field of blanks count as empty, which fone relies on.
QString texto(Query &q, const char *campo)
{
    return q.field(QLatin1String(campo)).asString().trimmed();
}

// "(area) number" of a phone pair, empty when both are.
QString fone(Query &q, const char *ddd, const char *numero)
{
    // The outer trim removes the joining blank when one half is missing: "11" and "5551234" give
    // "11 5551234", while an empty area code gives just "5551234".
    return (texto(q, ddd) + QLatin1Char(' ') + texto(q, numero)).trimmed();
}

// The contact's way: 1 phones, 2 fax, 3 e-mail, 4 letter.
QString tipoContato(Query &q)
{
    // ID_FORMAS comes from a left join and may be null; it is then read as 0 and, like any other
    // unlisted value, gives an empty text. The labels of way 1 are written even when both phone
    // numbers are empty.
    switch (q.field(QStringLiteral("ID_FORMAS")).isNull()
                ? 0
                : q.field(QStringLiteral("ID_FORMAS")).asInteger()) {
    case 1:
        return QStringLiteral("Fone: Resid.: ") + fone(q, "DDD_RESID", "FONE_RESID") +
               QStringLiteral("  Comerc.:") + fone(q, "DDD_COMER", "FONE_COMER");
    case 2:
        return QStringLiteral("Fax: ") + fone(q, "DDD_FAX", "FONE_FAX");
    case 3:
        return QStringLiteral("email: ") + texto(q, "EMAIL_CONT");
    case 4:
        return QStringLiteral("Carta");
    default:
        return QString();
    }
}

// Copies the rows into a table of its own because TIPO_CONTATO is put together from several
// columns. It opens the query itself, so the caller hands it over with the parameters bound but
// not yet opened. HR_AGENDA stays a variant instead of text, so that the layout can apply its time
// format.
std::shared_ptr<rep::TableReportData> contatos(Query &q)
{
    auto d = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("HR_AGENDA"), QStringLiteral("CONTATO"), QStringLiteral("NOME"),
                    QStringLiteral("ASSUNTO"), QStringLiteral("TIPO_CONTATO")});
    for (q.open(); !q.eof(); q.next())
        d->addRow({q.field(QStringLiteral("HR_AGENDA")).asVariant(), texto(q, "CONTATO"), texto(q, "NOME"),
                   texto(q, "ASSUNTO"), tipoContato(q)});
    return d;
}

// Runs a query of one value. Each parameter is bound only if the text names it, which lets queries
// with and without an account or a date share this helper. An SQL sum over no rows returns one row
// holding null, so null has to be turned into zero as well as an empty result.
Currency somaConsulta(platform::db::Connection &c, const QString &sql, const TOpcoesGerencialHoje &o)
{
    Query q(c, sql);
    if (q.hasParam(QStringLiteral("CONTA")))
        q.param(QStringLiteral("CONTA")).setInteger(o.contaCaixa);
    if (q.hasParam(QStringLiteral("HOJE")))
        q.param(QStringLiteral("HOJE")).setDate(o.hoje);
    q.open();
    return q.eof() || q.field(0).isNull() ? Currency() : q.field(0).asCurrency();
}

// `campo` must be a field of the table, as its position is used without a test. Currency values
// are added directly, other numbers are converted through double first, and nulls are skipped.
Currency somaCampo(const rep::TableReportData &d, const QString &campo)
{
    const int i = int(d.fieldNames().indexOf(campo));
    Currency s;
    for (int r = 0; r < d.rowCount(); ++r) {
        const QVariant v = d.value(r, i);
        if (v.metaType() == QMetaType::fromType<Currency>())
            s = s + v.value<Currency>();
        else if (!v.isNull())
            s = s + Currency::fromDouble(v.toDouble());
    }
    return s;
}

// The layout's counterpart of fone: it joins two field expressions, not values, and the report
// fills them in for each row.
QString par(const char *ds, const char *ddd, const char *numero)
{
    return CampoRelatorio(ds, ddd) + QLatin1Char(' ') + CampoRelatorio(ds, numero);
}

} // namespace

// The captions follow the order of ItemGerencial, so the same index finds a caption, its option
// and its list. The array is static, so the returned reference stays valid.
const std::array<const char *, kItensGerencial> &TextosItensGerencial()
{
    static const std::array<const char *, kItensGerencial> t{
        "Contas à Receber",   "Cheques Pré-Datados",      "Contas à Pagar",
        "Contatos Agendados", "Clientes Aniversariantes", "Funcionários Aniversariantes"};
    return t;
}

// Works out the available money in every case, but queries only the lists switched on in
// `o.itens`.
TDadosGerencialHoje CarregaGerencialHoje(platform::db::Connection &c, const TOpcoesGerencialHoje &o)
{
    TDadosGerencialHoje d;
    // the account's balance up to today: debits in, credits out, whatever the order the movements were
    // entered in (a credit balance is negative)
    d.saldoCaixa =
        somaConsulta(c,
                     QStringLiteral("select sum(case when M.TIP_MOVTO = 'D' then coalesce(M.VLR_MOVTO, 0) "
                                    "else -coalesce(M.VLR_MOVTO, 0) end) from TB_MOVDIARIO M "
                                    "where M.ID_CTAPLA = :CONTA and M.DT_MOVTO <= :HOJE"),
                     o);
    // The text names neither :CONTA nor :HOJE, so nothing is bound for it.
    d.cheques = somaConsulta(
        c,
        QStringLiteral("select sum(coalesce(chb.VALOR, 0)) as VALOR from V_CHEQUESPRE_BROWSE chb "
                       "where chb.ID_STATUS in (1, 4)"),
        o);
    d.disponivel = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("SALDO"), QStringLiteral("TIPOSALDO"), QStringLiteral("DINHEIROCHEQUE")});
    // The account balance includes the cheques, so they are taken off to leave the cash. A balance
    // of 1000 with 300 in cheques gives the rows 700 and 300, which add up to 1000 again when the
    // report totals them.
    const Currency dinheiro = d.saldoCaixa - d.cheques;
    d.disponivel->addRow({QVariant::fromValue(dinheiro),
                          d.saldoCaixa < Currency() ? QStringLiteral("C") : QStringLiteral("D"),
                          QStringLiteral("Dinheiro")});
    d.disponivel->addRow({QVariant::fromValue(d.cheques), QStringLiteral("D"), QStringLiteral("Cheques")});
    for (int i = 0; i < kItensGerencial; ++i) {
        // A list that is switched off costs no query and leaves its entry unset;
        // ConfiguraRelGerencialHoje tests for that before it uses the entry.
        if (!o.itens[i])
            continue;
        Query q(c, QLatin1String(kSql[i]));
        if (q.hasParam(QStringLiteral("PMDATAATUAL")))
            q.param(QStringLiteral("PMDATAATUAL")).setDate(o.hoje);
        // The two birthday queries name day and month together, so one test covers both
        // parameters. Comparing them separately leaves the year of birth out of the match.
        if (q.hasParam(QStringLiteral("PMDIANASC"))) {
            q.param(QStringLiteral("PMDIANASC")).setInteger(o.hoje.day());
            q.param(QStringLiteral("PMMESNASC")).setInteger(o.hoje.month());
        }
        // Has to come before q.open() below, because contatos opens the query itself.
        if (i == int(ItemGerencial::ContatosAgendados)) {
            d.itens[i] = contatos(q);
            continue;
        }
        q.open();
        d.itens[i] = LeDadosConsulta(q);
    }
    return d;
}

// Needs a report with at least one page. It reads no data: texts in square brackets are
// expressions for the report to evaluate, so the dataset, field and variable names written here
// must match those that ConfiguraRelGerencialHoje sets.
void MontaRelGerencialHoje(rep::Report &r)
{
    rep::ReportPage &pagina = *r.pages.front();
    const char *ds = "frxDBDSDisponivel";
    SecaoFinanceira(pagina, QStringLiteral("Disponivel"), kDsDisponivel,
                    QStringLiteral("Valores em Caixa no dia [DataAtual]"),
                    {{"", QStringLiteral("Valor em %1:").arg(CampoRelatorio(ds, "DINHEIROCHEQUE")), 300},
                     {"", QStringLiteral("R$ ") + CampoRelatorio(ds, "SALDO", kValor), 150, true}});
    // The total has its own band below the section. Its value sits at 300 with a width of 150, the
    // place of the SALDO column above, so the line on top of it closes that column like a written
    // sum.
    rep::Band &total = BandaUnica(pagina, QStringLiteral("MDDisponivelTot"), AlturaLinhaRelatorio + 10);
    TextoLinhaRelatorio(total, QStringLiteral("MMTotalCaixa"), 0, 2, 300, QStringLiteral("Total em Caixa:"),
                        true);
    rep::TextObject &tc = TextoLinhaRelatorio(total, QStringLiteral("MMTotalCaixaV"), 300, 2, 150,
                                              QStringLiteral("R$ [TotalCaixa %1]").arg(kValor), true);
    tc.hAlign = rep::HAlign::Right;
    tc.frame = rep::FrameTop;
    // Adds the section of one list, with a totals entry only if the list has a total variable. The
    // position 3 is shared by all lists with a total and fits because each has four columns with
    // the value last; a list laid out differently would need its own. The titles contain accented
    // letters and are decoded as UTF-8, while the names from kSecoes are plain ASCII.
    const auto s = [&](ItemGerencial item, const char *titulo, std::vector<TColunaFinanceira> colunas) {
        const TSecaoGerencial &x = kSecoes[int(item)];
        std::vector<std::pair<int, QString>> totais;
        if (x.total)
            totais.push_back({3, QStringLiteral("[%1 %2]").arg(QLatin1String(x.total), kValor)});
        SecaoFinanceira(pagina, QLatin1String(x.nome), QLatin1String(x.dataSet), QString::fromUtf8(titulo),
                        colunas, totais);
    };
    // Short names for the datasets, taken by position; each must belong to the item passed to `s`
    // together with it.
    const char *cr = kSecoes[0].dataSet, *ch = kSecoes[1].dataSet, *cp = kSecoes[2].dataSet,
               *co = kSecoes[3].dataSet, *ca = kSecoes[4].dataSet, *fa = kSecoes[5].dataSet;
    // The column widths of each of the six lists add up to 718, here 110 + 230 + 268 + 110, so the
    // sections end at the same right edge. Widening one column means narrowing another.
    s(ItemGerencial::ContasReceber, "Contas à Receber no dia [DataAtual]",
      {{"Documento", CampoRelatorio(cr, "DOCUMENTO"), 110},
       {"Histórico", CampoRelatorio(cr, "HISTORICO"), 230},
       {"Cliente", CampoRelatorio(cr, "NOME"), 268},
       {"Valor", CampoRelatorio(cr, "VLR_CTAREC", kValor), 110, true}});
    s(ItemGerencial::ChequesPre, "Cheques Bons para o dia [DataAtual]",
      {{"Num. Cheque", CampoRelatorio(ch, "NUM_CHEQUE"), 110},
       {"N. Banco", CampoRelatorio(ch, "COD_BANCO"), 80},
       {"Cliente", CampoRelatorio(ch, "CLIENTE"), 418},
       {"Valor", CampoRelatorio(ch, "VALOR", kValor), 110, true}});
    s(ItemGerencial::ContasPagar, "Contas à Pagar no dia [DataAtual]",
      {{"Documento", CampoRelatorio(cp, "DOCUMENTO"), 110},
       {"Histórico", CampoRelatorio(cp, "HISTORICO"), 230},
       {"Cliente", CampoRelatorio(cp, "NOME"), 268},
       {"Valor", CampoRelatorio(cp, "VLR_CTAPAG", kValor), 110, true}});
    s(ItemGerencial::ContatosAgendados, "Contatos Agendados para o dia [DataAtual]",
      {{"Hora", CampoRelatorio(co, "HR_AGENDA", QStringLiteral("#dhh:mm")), 50},
       {"Cliente", CampoRelatorio(co, "NOME"), 220},
       {"Forma de Contato", CampoRelatorio(co, "TIPO_CONTATO"), 260},
       {"Assunto", CampoRelatorio(co, "ASSUNTO"), 188}});
    s(ItemGerencial::CliAniver, "Clientes Aniversariantes no dia [DataAtual]",
      {{"Dt. Nascto", CampoRelatorio(ca, "DT_NASCTO", QStringLiteral("#ddd/mm/yyyy")), 70},
       {"Cliente", CampoRelatorio(ca, "NOME"), 200},
       {"Fone Resid.", par(ca, "DDD_RESID", "FONE_RESID"), 100},
       {"Fone Comerc.", par(ca, "DDD_COMER", "FONE_COMER"), 100},
       {"Celular", par(ca, "DDD_CELUL", "FONE_CELUL"), 100},
       {"email", CampoRelatorio(ca, "EMAIL_CONT"), 148}});
    s(ItemGerencial::FuncAniver, "Funcionários Aniversariantes no dia [DataAtual]",
      {{"Dt. Nascto", CampoRelatorio(fa, "DATA_NASCT", QStringLiteral("#ddd/mm/yyyy")), 70},
       {"Cliente", CampoRelatorio(fa, "NOME"), 230},
       {"Fone", par(fa, "DDD", "FONE"), 110},
       {"Celular", CampoRelatorio(fa, "CELULAR"), 110},
       {"email", CampoRelatorio(fa, "EMAIL"), 198}});
    // Gives each variable a neutral starting value, so that the names in the layout are defined
    // before any data is bound.
    r.setVariable(QStringLiteral("DataAtual"), QDate());
    r.setVariable(QStringLiteral("TotalCaixa"), 0.0);
    for (const TSecaoGerencial &x : kSecoes) {
        r.setVariable(QLatin1String(x.variavel), false);
        if (x.total)
            r.setVariable(QLatin1String(x.total), 0.0);
    }
}

// Expects `d` to come from CarregaGerencialHoje with the same options. `d.disponivel` must be set,
// since it is read without a test; a missing list is allowed and hides its section.
void ConfiguraRelGerencialHoje(rep::Report &r, const TOpcoesGerencialHoje &o, const TDadosGerencialHoje &d)
{
    if (rep::TextObject *t = r.findText(QStringLiteral("MMTituloRel")))
        t->text = QStringLiteral("Relatório Gerencial do Dia [DataAtual]");
    r.setVariable(QStringLiteral("DataAtual"), o.hoje);
    r.setDataSet(kDsDisponivel, d.disponivel);
    // Sums the cash and cheque rows back to the account balance, so the printed total always
    // agrees with the two lines above it.
    r.setVariable(QStringLiteral("TotalCaixa"), somaCampo(*d.disponivel, QStringLiteral("SALDO")).toDouble());
    for (int i = 0; i < kItensGerencial; ++i) {
        const TSecaoGerencial &x = kSecoes[i];
        const bool exibe = o.itens[i] && d.itens[i];
        r.setVariable(QLatin1String(x.variavel), o.itens[i]);
        // A hidden section still gets a dataset: an empty table with the fields its layout names,
        // so that those expressions have something to refer to.
        r.setDataSet(QLatin1String(x.dataSet), exibe ? d.itens[i]
                                                     : std::make_shared<rep::TableReportData>(
                                                           QString::fromLatin1(x.campos).split(u',')));
        ExibeSecaoFinanceira(r, QLatin1String(x.nome), exibe);
        // A section that is not shown leaves its total variable as it was, which is 0 after
        // MontaRelGerencialHoje.
        if (x.total && exibe) {
            // Only the three lists with a total get here, so the last case stands for receivables
            // alone. A further list with a total would need its own case, or its sum would look
            // for VLR_CTAREC.
            const QString campoValor = i == int(ItemGerencial::ChequesPre)    ? QStringLiteral("VALOR")
                                       : i == int(ItemGerencial::ContasPagar) ? QStringLiteral("VLR_CTAPAG")
                                                                              : QStringLiteral("VLR_CTAREC");
            r.setVariable(QLatin1String(x.total), somaCampo(*d.itens[i], campoValor).toDouble());
        }
    }
}

} // namespace tavil::backoffice
