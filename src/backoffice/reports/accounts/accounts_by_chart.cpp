/*
 * Sorts receivable or payable rows under their chart accounts, attaches complement rows to the
 * records they complete, and prints the result with totals per account. Browse rows become plain
 * structures, the grouping asks a lookup function for the account of each, and its result is
 * turned into four data sets for the report. Receivables and payables share this path, with a
 * pagar flag switching fields, captions and a few rules. The same flag has to be used from loading
 * to printing, because it also chooses the data set name and the key that links complements.
 */
#include "backoffice/reports/accounts/accounts_by_chart.h"

#include <algorithm>
#include <set>

#include "backoffice/reports/accounts/accounts_layout.h"
#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "shared/routines/reports/report_base.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::Currency;
using platform::db::Query;

namespace {

// The layout builds its [data set.field] expressions from these names and
// ConfiguraRelContasPorPlano registers the data under them, so both have to use the same constant.
// kDsCompl is also the prefix of the complement text objects' names.
const char *const kDsRec = "frxDBDSContasRec";
const char *const kDsPag = "frxDBDSContasPag";
const char *const kDsCompl = "frxDBDSContasCompl";
const char *const kDsTotais = "frxDBDSTotaisPlano";
const char *const kDsSemMov = "frxDBDSPlanoContasImprime";

// Turns one browse row into the common structure. A column missing from the map does not fail: it
// reads as empty text, id 0 or an invalid date.
TLinhaBrowseConta linhaBrowse(const QVariantMap &m, bool pagar)
{
    const auto t = [&m](const char *c) { return m.value(QLatin1String(c)).toString(); };
    TLinhaBrowseConta l;
    l.id = m.value(QLatin1String(pagar ? "ID_CTAPAG" : "ID_CTAREC")).toInt();
    l.tipoConta = t("TIP_CTAPAG");
    l.invReferencia = t("INV_REFERENCIA");
    l.documento = t("DOCUMENTO");
    l.historico = t("HISTORICO");
    l.emissao = m.value(QStringLiteral("DT_EMISSAO")).toDate();
    l.vencto = m.value(QStringLiteral("DT_VENCTO")).toDate();
    l.idPessoa = m.value(QLatin1String(pagar ? "ID_FORNEC" : "ID_CLIENTE")).toInt();
    l.nome = t("NOME");
    l.valor = MoedaLinhaBrowse(m.value(QLatin1String(pagar ? "VLR_CTAPAG" : "VLR_CTAREC")));
    l.recebido = MoedaLinhaBrowse(m.value(QLatin1String(pagar ? "VLR_PAGTO" : "VLR_RECEBIDO")));
    l.tipoBaixa = t(pagar ? "TIP_PAGTO" : "TIP_RECBTO");
    return l;
}

// The rules both kinds share: the ticked account of each row, the complement test, the merging, the order
// and the ticked accounts left without rows.
TResultadoPorPlano agrupa(const std::vector<TLinhaBrowseConta> &linhas,
                          const std::vector<TContaPlano> &marcadas, const ContaDaLinha &conta, bool pagar,
                          const std::function<bool(const TLinhaBrowseConta &)> &complemento)
{
    std::set<int> ticadas;
    for (const TContaPlano &p : marcadas)
        ticadas.insert(p.id);
    TResultadoPorPlano r;
    for (const TLinhaBrowseConta &l : linhas) {
        // A row is dropped when the lookup finds no account, when the account's id is not positive
        // or when the account is not ticked.
        const std::optional<TContaPlano> p = conta(l.id);
        if (!p || p->id <= 0 || !ticadas.count(p->id))
            continue;
        // This comes before the complement test, so a payable of type F reaches neither the
        // records nor the complements.
        if (pagar && l.tipoConta == QLatin1String("F"))
            continue;
        // A complement gets no line among the records; its received amount reaches the totals only
        // through the merge below.
        if (complemento(l)) {
            r.complementos.push_back(l);
            continue;
        }
        TContaPorPlano c;
        c.linha = l;
        // For kind B the received amount is cleared in the copy, before recebidoTotal is taken
        // from it, so both start at zero. The rows passed in stay unchanged.
        if (l.tipoBaixa == QLatin1String("B"))
            c.linha.recebido = Currency();
        c.plano = *p;
        c.recebidoTotal = c.linha.recebido;
        r.contas.push_back(c);
    }
    // each complement completes the first listed record of its document
    for (const TLinhaBrowseConta &k : r.complementos) {
        // The search runs before the sort, so "first" means first in browse order. Sorting earlier
        // could attach the complement to another record of the same document.
        const auto alvo = std::find_if(r.contas.begin(), r.contas.end(), [&k](const TContaPorPlano &c) {
            return c.linha.documento == k.documento;
        });
        // A complement whose document has no record here stays in r.complementos but adds to no
        // total.
        if (alvo == r.contas.end())
            continue;
        alvo->temComplemento = true;
        alvo->documentoCmpl = k.documento;
        alvo->historicoCmpl = k.historico;
        alvo->emissaoCmpl = k.emissao;
        alvo->venctoCmpl = k.vencto;
        alvo->valorCmpl = k.valor;
        alvo->recebidoCmpl = k.recebido;
        // A receivable can gather several complements: 100 received plus complements of 20 and 30
        // gives 150, while the Cmpl fields keep the last one. A payable has at most one, because
        // its document has exactly two rows, so its own amount plus that one is enough.
        alvo->recebidoTotal = pagar ? alvo->linha.recebido + k.recebido : alvo->recebidoTotal + k.recebido;
    }
    // Rows of one account have to end up adjacent: the report groups on the account id, and the
    // totals start a new entry whenever it changes. Documents compare as text, so "10" comes
    // before "9". Full ties keep their browse order.
    std::stable_sort(r.contas.begin(), r.contas.end(), [](const TContaPorPlano &a, const TContaPorPlano &b) {
        if (a.plano.id != b.plano.id)
            return a.plano.id < b.plano.id;
        if (a.linha.emissao != b.linha.emissao)
            return a.linha.emissao < b.linha.emissao;
        return a.linha.documento < b.linha.documento;
    });
    // Checked against the listed records alone, so an account whose rows were all complements or
    // skipped payables counts as having no movement. The order is that of the ticked list.
    for (const TContaPlano &p : marcadas)
        if (std::none_of(r.contas.begin(), r.contas.end(),
                         [&p](const TContaPorPlano &c) { return c.plano.id == p.id; }))
            r.semMovimento.push_back(p);
    return r;
}

} // namespace

QString TextoContaPlano(const TContaPlano &p)
{
    return p.conta + QStringLiteral(" - ") + p.descricao;
}

Currency MoedaLinhaBrowse(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    return Currency::fromDouble(v.toDouble());
}

// A receivable is a complement when its invReferencia has exactly 18 characters; what the
// characters are is not looked at.
TResultadoPorPlano AgrupaReceberPorPlano(const std::vector<TLinhaBrowseConta> &linhas,
                                         const std::vector<TContaPlano> &marcadas, const ContaDaLinha &conta)
{
    return agrupa(linhas, marcadas, conta, false,
                  [](const TLinhaBrowseConta &l) { return l.invReferencia.size() == 18; });
}

// A payable is a complement when its history contains "(Complemento)", in that exact case, and
// exactly two rows share its document, itself included. With three such rows it stays an ordinary
// record. The count runs over the whole browse list, before unticked accounts or type F are left
// out.
TResultadoPorPlano AgrupaPagarPorPlano(const std::vector<TLinhaBrowseConta> &linhas,
                                       const std::vector<TContaPlano> &marcadas, const ContaDaLinha &conta)
{
    return agrupa(linhas, marcadas, conta, true, [&linhas](const TLinhaBrowseConta &l) {
        if (!l.historico.contains(QLatin1String("(Complemento)")))
            return false;
        return std::count_if(linhas.begin(), linhas.end(),
                             [&l](const TLinhaBrowseConta &o) { return o.documento == l.documento; }) == 2;
    });
}

std::vector<TLinhaBrowseConta> LinhasBrowseReceber(const QList<QVariantMap> &linhas)
{
    std::vector<TLinhaBrowseConta> r;
    for (const QVariantMap &m : linhas)
        r.push_back(linhaBrowse(m, false));
    return r;
}

std::vector<TLinhaBrowseConta> LinhasBrowsePagar(const QList<QVariantMap> &linhas)
{
    std::vector<TLinhaBrowseConta> r;
    for (const QVariantMap &m : linhas)
        r.push_back(linhaBrowse(m, true));
    return r;
}

std::vector<TContaPlano> ContasUsadas(platform::db::Connection &c, bool pagar)
{
    Query q(c, pagar ? QStringLiteral("select * from SP_RETORNA_PCTAPLAG order by DESCRICAO")
                     : QStringLiteral("select * from SP_RETORNA_CTAPLAG order by DESCRICAO"));
    std::vector<TContaPlano> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(QStringLiteral("ID")).asInteger(), q.field(QStringLiteral("CONTA")).asString(),
                     q.field(QStringLiteral("DESCRICAO")).asString()});
    return r;
}

// Returns a function that looks up one record's account, running the query at each call, so the
// connection has to be still open then. Copies of the function share one query through the shared
// pointer, so they must not be used at the same time.
ContaDaLinha ContaDasMovimentacoes(platform::db::Connection &c, bool pagar)
{
    auto q =
        std::make_shared<Query>(c, pagar ? QStringLiteral("select * from SP_RETORNA_PCTAPLA(:PMCONTAPAG)")
                                         : QStringLiteral("select * from SP_RETORNA_CTAPLA(:PMCONTAREC)"));
    const QString parametro = pagar ? QStringLiteral("PMCONTAPAG") : QStringLiteral("PMCONTAREC");
    return [q, parametro](int id) -> std::optional<TContaPlano> {
        // The query is closed before the new id is bound, so that the open below runs it again
        // instead of staying on the previous record's result.
        q->close();
        q->param(parametro).setInteger(id);
        q->open();
        // No row means no account, which makes agrupa leave the record out. If there are several,
        // the first counts.
        if (q->eof())
            return std::nullopt;
        return TContaPlano{q->field(QStringLiteral("ID")).asInteger(),
                           q->field(QStringLiteral("CONTA")).asString(),
                           q->field(QStringLiteral("DESCRICAO")).asString()};
    };
}

// The last two names have to match the text objects MontaRelContasPorPlano creates for the
// complements, built there as data set name plus field.
void FormatoDatasContasReceberPorPlano(rep::Report &r, bool planilha)
{
    shared::DefineFormatoDataRelatorio(r,
                                       {QStringLiteral("MMContasDT_EMISSAO"),
                                        QStringLiteral("MMContasDT_VENCTO"),
                                        QLatin1String(kDsCompl) + QStringLiteral("DT_EMISSAO"),
                                        QLatin1String(kDsCompl) + QStringLiteral("DT_VENCTO")},
                                       planilha);
}

// Builds the layout without data: the records grouped by account, their complements, the totals
// per account and the accounts without movement. The field names used here have to exist in the
// data sets ConfiguraRelContasPorPlano fills.
void MontaRelContasPorPlano(rep::Report &r, bool pagar)
{
    LinhaFiltroContabil(r);
    const QString ds = QLatin1String(pagar ? kDsPag : kDsRec);
    const QString m = MascaraValorContabil();
    const QString data = QStringLiteral("dd/mm/yyyy");
    const auto campo = [&ds](const char *c) { return QStringLiteral("[%1.%2]").arg(ds, QLatin1String(c)); };
    rep::Band &gf = GrupoContabil(
        r, ds, QStringLiteral("Contas"), QStringLiteral("ID_CTAPLA"),
        {QStringLiteral("Plano de Conta: %1 - %2").arg(campo("CONTA_CTAPLA"), campo("DESC_CTAPLA"))},
        {{"Documento", "DOCUMENTO", 90},
         {"Emissão", "DT_EMISSAO", 66, data},
         {"Vencimento", "DT_VENCTO", 66, data},
         {"Histórico", "HISTORICO", 190},
         {pagar ? "Fornecedor" : "  Cliente", "PESSOA", 146},
         {"Vlr Conta", "VALOR", 80, m},
         {pagar ? "Vlr Pago" : "Vlr Recebido", "RECEBIDO", 80, m}});
    if (rep::Band *gh = r.findBand(QStringLiteral("GHContas")))
        gh->reprintOnNewPage = true;
    // the complements under the record they complete
    rep::ReportPage &pagina = *r.pages.front();
    rep::Band &cmpl =
        pagina.addBand(rep::BandKind::DetailData, QStringLiteral("MDContasCompl"), AlturaLinhaRelatorio);
    cmpl.dataSet = QLatin1String(kDsCompl);
    cmpl.master = QStringLiteral("MDContas");
    // Payables link by record id, since their complement row is stored with the id of the record
    // it completes. Receivable complements keep their own id, so there the document is the link.
    cmpl.masterFields = cmpl.detailFields = QLatin1String(pagar ? "ID_CTAPAG" : "DOCUMENTO");
    const QString dc = QLatin1String(kDsCompl);
    struct Col
    {
        const char *campo;
        double x, w;
        QString formato;
    };
    // The positions line up with the record columns above: the dates at 90 and 156, the amounts at
    // 558 and 638. The history takes 336, the 190 of the history plus the 146 of the person
    // column, as complements print no name.
    for (const Col &c :
         {Col{"DT_EMISSAO", 90, 66, data}, Col{"DT_VENCTO", 156, 66, data}, Col{"HISTORICO", 222, 336, {}},
          Col{"VALOR", 558, 80, m}, Col{"RECEBIDO", 638, 80, m}}) {
        rep::TextObject &t =
            TextoLinhaRelatorio(cmpl, QStringLiteral("%1%2").arg(dc, QLatin1String(c.campo)), c.x, 0, c.w,
                                QStringLiteral("[%1.%2]").arg(dc, QLatin1String(c.campo)));
        t.displayFormat = c.formato;
        // The money format doubles as the mark of an amount column, so just those are aligned
        // right.
        if (c.formato == m)
            t.hAlign = rep::HAlign::Right;
    }
    r.addAggregate(QStringLiteral("TotGrupoValor"), rep::AggregateFunction::Sum,
                   ds + QStringLiteral(".VALOR"), QStringLiteral("MDContas"), rep::AggregateReset::Group,
                   QStringLiteral("GHContas"));
    // Sums RECEBIDO_TOTAL instead of the printed RECEBIDO, because the complement lines are in
    // another data set and their receipts would be missing from the group total.
    r.addAggregate(QStringLiteral("TotGrupoRecebido"), rep::AggregateFunction::Sum,
                   ds + QStringLiteral(".RECEBIDO_TOTAL"), QStringLiteral("MDContas"),
                   rep::AggregateReset::Group, QStringLiteral("GHContas"));
    std::vector<TValorContabil> totais{{"[TotGrupoValor]", 558, 80}, {"[TotGrupoRecebido]", 638, 80}};
    if (!pagar) {
        // For receivables, the complements' share of the receipts gets a total of its own, placed
        // one 80-wide column left of the value total: 558 - 80 = 478.
        r.addAggregate(QStringLiteral("TotGrupoCompl"), rep::AggregateFunction::Sum,
                       ds + QStringLiteral(".RECEBIDO_CMPL"), QStringLiteral("MDContas"),
                       rep::AggregateReset::Group, QStringLiteral("GHContas"));
        totais.insert(totais.begin(), {"[TotGrupoCompl]", 478, 80});
    }
    LinhaTotaisContabil(gf, QStringLiteral("MMTotContas"), QStringLiteral("Totais:"), 0, totais);

    // the totals per account, then the ticked accounts without rows
    const QString dt = QLatin1String(kDsTotais);
    // The account column gives up 80 for the extra balance column of receivables, so both tables
    // are 638 wide: 478 + 2 * 80 or 398 + 3 * 80.
    std::vector<TColunaContabil> cols{{"Conta", "CONTA", pagar ? 478.0 : 398.0},
                                      {"Vlr Conta", "VALOR", 80, m},
                                      {pagar ? "Vlr Pago" : "Vlr Recebido", "RECEBIDO", 80, m}};
    if (!pagar)
        cols.push_back({"Saldo", "SALDO", 80, m});
    rep::Band &ft = TabelaContabil(r, dt, QStringLiteral("TotaisPlano"), cols);
    TituloTabelaContabil(r, QStringLiteral("TotaisPlano"), QStringLiteral("Totais por Plano de Conta"));
    // The balance is summed for payables too, though not printed there; this works because the
    // totals data set carries SALDO in both cases.
    for (const char *c : {"VALOR", "RECEBIDO", "SALDO"})
        r.addAggregate(QStringLiteral("TotGeral%1").arg(QLatin1String(c)), rep::AggregateFunction::Sum,
                       dt + QLatin1Char('.') + QLatin1String(c), QStringLiteral("MDTotaisPlano"));
    std::vector<TValorContabil> geral{{"[TotGeralVALOR]", pagar ? 478.0 : 398.0, 80},
                                      {"[TotGeralRECEBIDO]", pagar ? 558.0 : 478.0, 80}};
    if (!pagar)
        geral.push_back({"[TotGeralSALDO]", 558, 80});
    LinhaTotaisContabil(ft, QStringLiteral("MMTotGeral"), QStringLiteral("Total Geral:"), 0, geral);
    TabelaContabil(r, QLatin1String(kDsSemMov), QStringLiteral("SemMov"), {{"Conta", "CONTA", 718}});
    TituloTabelaContabil(r, QStringLiteral("SemMov"),
                         QString::fromUtf8("Contas Selecionadas Sem Movimentação"));
}

// Fills the data sets the layout names. It expects res.contas in the order agrupa leaves them,
// with the records of an account together.
void ConfiguraRelContasPorPlano(rep::Report &r, const TResultadoPorPlano &res, bool pagar,
                                const QString &filtro)
{
    DefineTituloContabil(r, pagar ? QString::fromUtf8("Relatório de Contas à Pagar por Plano de Contas")
                                  : QString::fromUtf8("Relatório de Contas à Receber por Plano de Contas"));
    r.setVariable(QStringLiteral("Filtro"), filtro);
    const QString id = QLatin1String(pagar ? "ID_CTAPAG" : "ID_CTAREC");
    auto contas = std::make_shared<rep::TableReportData>(QStringList{
        id, QStringLiteral("DOCUMENTO"), QStringLiteral("HISTORICO"), QStringLiteral("DT_EMISSAO"),
        QStringLiteral("DT_VENCTO"), QStringLiteral("PESSOA"), QStringLiteral("VALOR"),
        QStringLiteral("RECEBIDO"), QStringLiteral("ID_CTAPLA"), QStringLiteral("CONTA_CTAPLA"),
        QStringLiteral("DESC_CTAPLA"), QStringLiteral("RECEBIDO_CMPL"), QStringLiteral("RECEBIDO_TOTAL")});
    const QStringList camposCompl{id,
                                  QStringLiteral("DOCUMENTO"),
                                  QStringLiteral("DT_EMISSAO"),
                                  QStringLiteral("DT_VENCTO"),
                                  QStringLiteral("HISTORICO"),
                                  QStringLiteral("VALOR"),
                                  QStringLiteral("RECEBIDO")};
    auto compl_ = std::make_shared<rep::TableReportData>(camposCompl);
    std::vector<std::pair<TContaPlano, std::pair<Currency, Currency>>> porConta;
    for (const TContaPorPlano &c : res.contas) {
        // Recovers the complements' part from the two amounts: a total of 150 with 100 on the
        // record itself gives 50, and 0 where nothing was merged.
        const Currency cmpl = c.recebidoTotal - c.linha.recebido;
        contas->addRow({c.linha.id, c.linha.documento, c.linha.historico, c.linha.emissao, c.linha.vencto,
                        c.linha.nome, QVariant::fromValue(c.linha.valor),
                        QVariant::fromValue(c.linha.recebido), c.plano.id, c.plano.conta, c.plano.descricao,
                        QVariant::fromValue(cmpl), QVariant::fromValue(c.recebidoTotal)});
        // Comparing with the last entry alone is enough because the records are sorted by account;
        // unsorted ones would give the same account several total lines.
        if (porConta.empty() || porConta.back().first.id != c.plano.id)
            porConta.push_back({c.plano, {}});
        // Records of 100 and 50 with 100 and 20 received give 150, 120 and a balance of 30. The
        // value of a complement is not added, just what was received on it.
        porConta.back().second.first = porConta.back().second.first + c.linha.valor;
        porConta.back().second.second = porConta.back().second.second + c.recebidoTotal;
        // payables: the merged complement as the child line of its record
        if (pagar && c.temComplemento)
            compl_->addRow({c.linha.id, c.documentoCmpl, c.emissaoCmpl, c.venctoCmpl, c.historicoCmpl,
                            QVariant::fromValue(c.valorCmpl), QVariant::fromValue(c.recebidoCmpl)});
    }
    // receivables: every complement of a listed document under it
    if (!pagar)
        for (const TLinhaBrowseConta &k : res.complementos)
            compl_->addRow({k.id, k.documento, k.emissao, k.vencto, k.historico, QVariant::fromValue(k.valor),
                            QVariant::fromValue(k.recebido)});
    auto totais = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("CONTA"), QStringLiteral("VALOR"), QStringLiteral("RECEBIDO"),
                    QStringLiteral("SALDO")});
    for (const auto &[p, v] : porConta)
        totais->addRow({TextoContaPlano(p), QVariant::fromValue(v.first), QVariant::fromValue(v.second),
                        QVariant::fromValue(v.first - v.second)});
    auto semMov = std::make_shared<rep::TableReportData>(QStringList{QStringLiteral("CONTA")});
    for (const TContaPlano &p : res.semMovimento)
        semMov->addRow({TextoContaPlano(p)});
    r.setDataSet(QLatin1String(pagar ? kDsPag : kDsRec), contas);
    r.setDataSet(QLatin1String(kDsCompl), compl_);
    r.setDataSet(QLatin1String(kDsTotais), totais);
    r.setDataSet(QLatin1String(kDsSemMov), semMov);
    // Shows the table of accounts without movement only when there are some, so its title does not
    // stand over an empty list.
    ExibeTabelaRelatorio(r, QStringLiteral("SemMov"), !res.semMovimento.empty());
}

} // namespace tavil::backoffice
