/*
 * Loads and lays out the movement by account in four layouts, from a financial procedure and,
 * except in the receipts and expenses layout, from a bank and cash view as well. The loader picks
 * the date column and the SQL for the layout, and comSaldos adds a balance and a running total to
 * each row. The builder then makes one table or group per data set, with sums whose names the
 * totals lines quote. Loading, building and configuring must all be given the same layout, since
 * fields, bands and variables depend on it.
 */
#include "backoffice/reports/accounts/movement_by_account.h"

#include "backoffice/reports/accounts/accounts_layout.h"
#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/core/currency.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::Currency;
using platform::db::Query;
using Layout = TLayoutMovimentoConta;

namespace {

const char *const kDsConsulta = "frxDBDConsulta";
const char *const kDsBancos = "frxDBDBancos";

// The query's rows with SALDO (receipts − expenses) and TOTAL, its running sum, restarted when the column
// `grupo` changes (-1: never).
std::shared_ptr<rep::TableReportData> comSaldos(Query &q, int grupo)
{
    // The query must select both RECEITAS and DESPESAS, as their positions are used below without
    // a check.
    q.open();
    QStringList campos = q.fieldNames();
    const int rec = int(campos.indexOf(QStringLiteral("RECEITAS"))),
              desp = int(campos.indexOf(QStringLiteral("DESPESAS")));
    campos << QStringLiteral("SALDO") << QStringLiteral("TOTAL");
    auto d = std::make_shared<rep::TableReportData>(campos);
    Currency total;
    QVariant anterior;
    bool primeira = true;
    for (; !q.eof(); q.next()) {
        QVariantList l;
        for (int c = 0; c < q.fieldCount(); ++c) {
            const platform::db::Field f = q.field(c);
            // A null stays null in the row but counts as an empty Currency in the balance. The two
            // money columns are stored as Currency because the subtraction below reads them back
            // as that type.
            l << (f.isNull()              ? QVariant()
                  : c == rec || c == desp ? QVariant::fromValue(f.asCurrency())
                                          : f.asVariant());
        }
        // With grupo 2, balances of 100 and -30 for one account give totals of 100 and 70, and a
        // following account with 20 starts again at 20. Only the previous row is compared, so the
        // query has to deliver each group's rows together.
        if (grupo >= 0 && (primeira || l.at(grupo) != anterior))
            total = Currency();
        primeira = false;
        if (grupo >= 0)
            anterior = l.at(grupo);
        const Currency saldo = l.at(rec).value<Currency>() - l.at(desp).value<Currency>();
        total = total + saldo;
        l << QVariant::fromValue(saldo) << QVariant::fromValue(total);
        d->addRow(l);
    }
    return d;
}

// Turns the TIPO of each row into two columns; without the coalesce, an account with entries on
// one side only would get null on the other. The bank view already has both columns, so
// kSomasBancos merely adds them up.
const QString kSomas =
    QStringLiteral("coalesce(sum(case when TIPO = 'ENTRADAS' then VALOR end), 0) as RECEITAS, "
                   "coalesce(sum(case when TIPO = 'SAIDAS' then VALOR end), 0) as DESPESAS");
const QString kSomasBancos =
    QStringLiteral("coalesce(sum(RECEITAS), 0) as RECEITAS, coalesce(sum(DESPESAS), 0) as DESPESAS");

// The totals line of a section ("Consulta" or "Bancos") under the receipts, expenses and balance columns.
void linhaTotais(rep::Band &rodape, const QString &nome)
{
    // The positions hold for each layout that uses this line, because the columns before
    // "Receitas" take 358 in all of them: 80 + 100 + 178, 80 + 128 + 150 or 80 + 90 + 188. The
    // running TOTAL gets no sum, since adding up running totals would mean nothing.
    static const std::vector<TValorContabil> consulta{{"[TotConsultaRECEITAS]", 358, 90},
                                                      {"[TotConsultaDESPESAS]", 448, 90},
                                                      {"[TotConsultaSALDO]", 538, 90}};
    static const std::vector<TValorContabil> bancos{
        {"[TotBancosRECEITAS]", 358, 90}, {"[TotBancosDESPESAS]", 448, 90}, {"[TotBancosSALDO]", 538, 90}};
    LinhaTotaisContabil(rodape, QStringLiteral("MMTot") + nome, QStringLiteral("Totais:"), 0,
                        nome == QLatin1String("Bancos") ? bancos : consulta);
}

} // namespace

// A table that was not loaded counts as empty, which matters for the receipts and expenses layout,
// where `bancos` stays null.
bool TMovimentoConta::vazio() const
{
    return (!consulta || consulta->rowCount() == 0) && (!bancos || bancos->rowCount() == 0);
}

TMovimentoConta CarregaMovimentoConta(platform::db::Connection &c, const QDate &inicial, const QDate &final,
                                      TLayoutMovimentoConta layout, bool dataReal)
{
    // The procedures and the view name the movement's day differently, hence `d` for the former
    // and `v` for the latter. By the real date the time becomes a null column rather than
    // disappearing, so the positions in "group by" and "order by" stay the same.
    const QString d = dataReal ? QStringLiteral("DT_MOVTO_REAL") : QStringLiteral("DATA");
    const QString v = dataReal ? QStringLiteral("DT_MOVTO_REAL") : QStringLiteral("DT_MOVTO");
    const QString h = dataReal ? QString() : QStringLiteral("HR_MOVTO, ");
    const QString hs = dataReal ? QStringLiteral("cast(null as varchar(8)) as HR_MOVTO, ") : h;
    // the period on the chosen day (the procedures return rows of either day in the period)
    const QString periodo = QStringLiteral(" where %1 between :DATAI and :DATAF ").arg(d);
    const auto abre = [&](const QString &sql, int grupo) {
        Query q(c, sql);
        q.param(QStringLiteral("DATAI")).setDate(inicial);
        q.param(QStringLiteral("DATAF")).setDate(final);
        return comSaldos(q, grupo);
    };
    TMovimentoConta r;
    // Gives one row per day, account and type, sorted by TIPO first because the report groups on
    // it. The coalesce keeps entries without a history: "null not starting with" is unknown and
    // would drop them. No balances are computed, so the rows skip comSaldos.
    if (layout == Layout::EntradasSaidas) {
        Query q(c, QStringLiteral(
                       "select %1 as DATA, COD_CONTA, DESCRICAO, TIPO, sum(VALOR) as VALOR, 0 as RECEITAS, "
                       "0 as DESPESAS from SP_REL_FINANCEIRO(:DATAI, :DATAF)")
                           .arg(d) +
                       periodo +
                       QStringLiteral(
                           "and coalesce(HISTORICO, '') not starting with 'Estorno' group by 1, 2, 3, 4 "
                           "order by TIPO, 1, COD_CONTA"));
        q.param(QStringLiteral("DATAI")).setDate(inicial);
        q.param(QStringLiteral("DATAF")).setDate(final);
        r.consulta = LeDadosConsulta(q);
        return r;
    }
    const QString bancosPeriodo =
        QStringLiteral(" from V_REL_FINAN_BANCOS_CAIXA where %1 between :DATAI and :DATAF ").arg(v);
    // Grouping goes by column position. The accounts query has date, code and description in 1 to
    // 3; in the bank query the two sums take 2 and 3, so code and description move to 4 and 5.
    // With -1 the total runs on through the whole section.
    if (layout == Layout::Padrao) {
        r.consulta =
            abre(QStringLiteral("select %1 as DATA, COD_CONTA, DESCRICAO, %2 from SP_REL_FINANCEIRO(:DATAI, "
                                ":DATAF)")
                         .arg(d, kSomas) +
                     periodo + QStringLiteral("group by 1, 2, 3 order by 1, 2"),
                 -1);
        r.bancos = abre(QStringLiteral("select %1 as DATA, %2, COD_CONTA, DESCRICAO").arg(v, kSomasBancos) +
                            bancosPeriodo + QStringLiteral("group by 1, 4, 5 order by 1, 4"),
                        -1);
        return r;
    }
    const bool porConta = layout == Layout::DetalhadoPorConta;
    // "order by 3" counts from 1 and the group index 2 from 0, so both mean COD_CONTA: the rows
    // come sorted by account and the total restarts with each one.
    r.consulta =
        abre(QStringLiteral("select %1 as DATA, HORA, COD_CONTA, DESCRICAO, DOCUMENTO, HISTORICO, %2 "
                            "from SP_REL_FINANCEIRO_DETALHADO(:DATAI, :DATAF)")
                     .arg(d, kSomas) +
                 periodo +
                 (porConta ? QStringLiteral("group by 1, 2, 3, 4, 5, 6 order by 3, 1, 2")
                           : QStringLiteral("group by 1, 2, 3, 4, 5, 6 order by 1, 2, 3")),
             porConta ? 2 : -1);
    // `hs` ends in a comma and a blank, so it can stand right before the sums. The columns are
    // then date 1, time 2, sums 3 and 4, code 5, description 6 and history 7.
    r.bancos = abre(
        QStringLiteral("select %1 as DATA, %2%3, COD_CONTA, DESCRICAO, HISTORICO").arg(v, hs, kSomasBancos) +
            bancosPeriodo +
            (dataReal ? QStringLiteral("group by 1, 2, 5, 6, 7 ")
                      : QStringLiteral("group by 1, 2, 5, 6, 7 ")) +
            (porConta ? QStringLiteral("order by 6, 1, 2, 5") : QStringLiteral("order by 1, 2, 6")),
        porConta ? 6 : -1);
    return r;
}

void MontaRelMovimentoConta(rep::Report &r, TLayoutMovimentoConta layout)
{
    const QString m = MascaraValorContabil();
    const QString data = QStringLiteral("dd/mm/yyyy");
    const QString dc = QLatin1String(kDsConsulta), db = QLatin1String(kDsBancos);
    // Names the sums by prefix and field, as in "TotBancosSALDO"; linhaTotais quotes these names
    // in brackets, so the two must change together.
    const auto somas = [&r](const QString &ds, const QString &banda, const QString &prefixo,
                            rep::AggregateReset reset, const QString &resetBand) {
        for (const char *c : {"RECEITAS", "DESPESAS", "SALDO"})
            r.addAggregate(prefixo + QLatin1String(c), rep::AggregateFunction::Sum,
                           ds + QLatin1Char('.') + QLatin1String(c), banda, reset, resetBand);
    };
    switch (layout) {
    case Layout::EntradasSaidas: {
        rep::Band &gf = GrupoContabil(r, dc, QStringLiteral("Tipo"), QStringLiteral("TIPO"),
                                      {QStringLiteral("[%1.TIPO]").arg(dc)},
                                      {{"Data", "DATA", 90, data},
                                       {"Código", "COD_CONTA", 130},
                                       {"Conta", "DESCRICAO", 378},
                                       {"Valor", "VALOR", 120, m}});
        r.addAggregate(QStringLiteral("TotTipo"), rep::AggregateFunction::Sum, dc + QStringLiteral(".VALOR"),
                       QStringLiteral("MDTipo"), rep::AggregateReset::Group, QStringLiteral("GHTipo"));
        LinhaTotaisContabil(gf, QStringLiteral("MMTotTipo"), QStringLiteral("Total:"), 0,
                            {{"[TotTipo]", 598, 120}});
        // Tells the reader of the printout about the "Estorno" filter in this layout's query.
        rep::Band &nota = r.pages.front()->addBand(rep::BandKind::Summary, QStringLiteral("SBNota"), 24);
        TextoLinhaRelatorio(nota, QStringLiteral("MMNotaEstorno"), 0, 6, LarguraRelatorio,
                            QString::fromUtf8("* Não considera lançamentos de estorno"));
        return;
    }
    case Layout::Padrao:
    case Layout::Detalhado: {
        const bool detalhado = layout == Layout::Detalhado;
        std::vector<TColunaContabil> cols =
            detalhado ? std::vector<TColunaContabil>{{"Data", "DATA", 80, data},
                                                     {"Histórico", "HISTORICO", 128},
                                                     {"Conta", "DESCRICAO", 150},
                                                     {"Receitas", "RECEITAS", 90, m},
                                                     {"Despesas", "DESPESAS", 90, m},
                                                     {"Saldo", "SALDO", 90, m}}
                      : std::vector<TColunaContabil>{
                            {"Data", "DATA", 80, data},      {"Código", "COD_CONTA", 100},
                            {"Conta", "DESCRICAO", 178},     {"Receitas", "RECEITAS", 90, m},
                            {"Despesas", "DESPESAS", 90, m}, {"Saldo", "SALDO", 90, m},
                            {"Total", "TOTAL", 90, m}};
        // One column list serves both data sets, so it may name only fields that both queries
        // return.
        for (const auto &[ds, nome] :
             {std::pair{dc, QStringLiteral("Consulta")}, std::pair{db, QStringLiteral("Bancos")}}) {
            rep::Band &ft = TabelaContabil(r, ds, nome, cols);
            if (nome == QLatin1String("Bancos"))
                TituloTabelaContabil(r, nome, QStringLiteral("PLANO DE CONTAS - CAIXA E BANCOS"));
            somas(ds, QStringLiteral("MD") + nome, QStringLiteral("Tot") + nome, rep::AggregateReset::Report,
                  {});
            linhaTotais(ft, nome);
        }
        return;
    }
    case Layout::DetalhadoPorConta: {
        const std::vector<TColunaContabil> cols{
            {"Data", "DATA", 80, data},      {"Documento", "DOCUMENTO", 90},  {"Histórico", "HISTORICO", 188},
            {"Receitas", "RECEITAS", 90, m}, {"Despesas", "DESPESAS", 90, m}, {"Saldo", "SALDO", 90, m},
            {"Total", "TOTAL", 90, m}};
        // The group field has to be the first sort column of its query, COD_CONTA for the accounts
        // and DESCRICAO for the banks; otherwise an account's rows would be split over several
        // groups.
        for (const auto &[ds, nome, campo] :
             {std::tuple{dc, QStringLiteral("Consulta"), QStringLiteral("COD_CONTA")},
              std::tuple{db, QStringLiteral("Bancos"), QStringLiteral("DESCRICAO")}}) {
            std::vector<TColunaContabil> c = cols;
            // The bank query returns no DOCUMENTO, so the history takes that place and the
            // account's description the next. The widths of 90 and 188 are kept, which leaves the
            // value columns above their totals.
            if (nome == QLatin1String("Bancos"))
                c[1] = {"Histórico", "HISTORICO", 90};
            if (nome == QLatin1String("Bancos"))
                c[2] = {"Conta", "DESCRICAO", 188};
            rep::Band &gf = GrupoContabil(r, ds, nome, campo,
                                          {QStringLiteral("[%1.COD_CONTA] [%1.DESCRICAO]").arg(ds)}, c);
            if (nome == QLatin1String("Bancos"))
                if (rep::Band *gh = r.findBand(QStringLiteral("GHBancos")))
                    TextoLinhaRelatorio(*gh, QStringLiteral("MMTituloBancos"), 300, 4, 418,
                                        QStringLiteral("PLANO DE CONTAS - CAIXA E BANCOS"), true);
            somas(ds, QStringLiteral("MD") + nome, QStringLiteral("Tot") + nome, rep::AggregateReset::Group,
                  QStringLiteral("GH") + nome);
            linhaTotais(gf, nome);
        }
        return;
    }
    }
}

void ConfiguraRelMovimentoConta(rep::Report &r, const TMovimentoConta &dados, TLayoutMovimentoConta layout)
{
    DefineTituloContabil(r, QStringLiteral("Relatório de Movimento por Conta"));
    r.setDataSet(QLatin1String(kDsConsulta), dados.consulta);
    // The receipts and expenses layout has no bank table and no band that refers to one.
    if (dados.bancos)
        r.setDataSet(QLatin1String(kDsBancos), dados.bancos);
    r.setVariable(QStringLiteral("bDetalhado"),
                  layout == Layout::Detalhado || layout == Layout::DetalhadoPorConta);
    r.setVariable(QStringLiteral("bAgrupadoRecDesp"), layout == Layout::EntradasSaidas);
    r.setVariable(QStringLiteral("bAgruparPorConta"), layout == Layout::DetalhadoPorConta);
}

} // namespace tavil::backoffice
