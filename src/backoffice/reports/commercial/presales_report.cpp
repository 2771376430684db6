/*
 * Loads, lays out and fills the pre-sales report, whose many variants share one table of layouts.
 * CarregaPreVendas picks the queries from the options and leaves the datasets it did not load
 * null; MontaRelPreVendas builds bands for each layout and then the conference page;
 * ConfiguraRelPreVendas chooses the main layout, adds the optional blocks, and hides the layouts
 * without data. Loading and configuring test the options separately, so a new variant must be
 * added to both. The report has to be built before it is configured, and the same options must be
 * used for loading and configuring.
 */
#include "backoffice/reports/commercial/presales_report.h"

#include "backoffice/reports/commercial/presales_conference.h"

#include <stdexcept>

#include <QLocale>

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::db::Query;
using Dados = std::shared_ptr<rep::TableReportData>;

namespace {

// Also serves as a marker: MontaRelPreVendas gives a footer total to the table columns that carry
// this mask, apart from two named exceptions. Changing a column's mask can therefore add or remove
// its total.
const QString kPreco = QStringLiteral("#,##0.00");
const QString kQuant = QStringLiteral("#,##0.000");

// One layout of the A4 page: a table or, with `grupo`, a group per value of that field with its heading and
// the sums `somas`. Its bands read the dataset `dataSet`.
struct Leiaute
{
    // `nome` is the stem of the band names, of the variable "Tot" + nome and of the tests in
    // ConfiguraRelPreVendas, so renaming a layout means changing those tests too. `grupo` is null
    // for a plain table; `cabecalho` is read just for groups.
    const char *nome, *dataSet, *titulo, *grupo, *cabecalho;
    std::vector<ColunaSecao> colunas;
    // Fields summed in a group's footer. Plain tables take their totals from the "Tot" variables
    // instead.
    QStringList somas;
};

// Shortens the column lists below. Titles go through UTF-8 because of their accents; field names
// are plain ASCII.
ColunaSecao col(const char *t, const char *c, double w, bool dir = false, const QString &f = {})
{
    return {QString::fromUtf8(t), QLatin1String(c), w, dir, f};
}

// Built on the first call and shared by building and configuring, so both see the same layouts.
// The bands are added in this order, which places the attendant's items right after the attendant
// list.
const std::vector<Leiaute> &leiautes()
{
    static const std::vector<Leiaute> l{
        {"PorDia",
         "frxDBDSPreVendasDia",
         "",
         "DT_PREVENDA",
         "Data: [frxDBDSPreVendasDia.DATA]",
         {col("Nº", "NUM", 40, true), col("Pré-Venda", "DESC_CARTAO", 200),
          col("Descrição", "DESC_CARTAO", 238), col("Hora", "HORA", 80),
          col("Total R$", "TOTAL_PREVENDA", 100, true, kPreco)},
         {QStringLiteral("TOTAL_PREVENDA")}},
        {"PorDiaItem",
         "frxDBDSPreVendasItemDia",
         "",
         "DT_PREVENDA",
         "Data: [frxDBDSPreVendasItemDia.DATA]",
         {col("Nº", "NUM", 40, true), col("Pré-Venda", "ID_PREVENDA", 80, true),
          col("Item", "DESCRICAO", 438), col("Quant.", "QTD", 100, true, kQuant)},
         {QStringLiteral("QTD")}},
        {"Itens",
         "frxDBDSPreVendasItem",
         "",
         nullptr,
         nullptr,
         {col("Pré-Venda", "ID_PREVENDA", 80, true), col("Item", "DESCRICAO", 338),
          col("Total R$", "TOTAL", 100, true, kPreco), col("Vlr. Unit. R$", "PRECO_UNIT", 100, true, kPreco),
          col("Quant.", "QTD", 100, true, kQuant)},
         {QStringLiteral("TOTAL")}},
        {"Atendente",
         "frxDBDSPreVendasAtendente",
         "",
         "ID_VENDEDOR",
         "Atendente: [frxDBDSPreVendasAtendente.VENDEDOR]",
         {col("Nº", "NUM", 40, true), col("Pré-Venda", "ID_PREVENDA", 70, true), col("Data", "DATA", 70),
          col("Hora", "HORA", 60), col("Total Pré-Venda R$", "TOTAL_PREVENDA", 110, true, kPreco),
          col("Taxa de Serviço %", "PERC_TAXA", 100, true, kPreco),
          col("Comissão R$", "TX_SERVICO", 90, true, kPreco), col("Descrição", "DESCRICAOPV", 178)},
         {QStringLiteral("TOTAL_PREVENDA"), QStringLiteral("TX_SERVICO")}},
        {"AtendenteItens",
         "frxDBDSPreVendasItemAtendente",
         "Itens das pré-vendas",
         "ID_PREVENDA",
         "Pré-Venda: [frxDBDSPreVendasItemAtendente.ID_PREVENDA]",
         {col("Descrição", "DESCRICAO", 298), col("Total R$", "TOTAL", 100, true, kPreco),
          col("Vlr. Unit. R$", "PRECO_UNIT", 100, true, kPreco), col("Quant.", "QTD", 80, true, kQuant),
          col("Vendedor", "VENDEDOR", 140)},
         {}},
        {"Entregador",
         "frxDBDSPreVendasEntregador",
         "",
         "ID_ENTREGADOR",
         "Entregador: [frxDBDSPreVendasEntregador.ENTREGADOR]",
         {col("Nº", "NUM", 40, true), col("Pré-Venda", "ID_PREVENDA", 70, true), col("Data", "DATA", 70),
          col("Hora", "HORA", 60), col("Total R$", "TOTAL_PREVENDA", 110, true, kPreco),
          col("Vlr Entrega R$", "TX_SERVICO", 100, true, kPreco), col("Descrição", "DESCRICAOPV", 268)},
         {QStringLiteral("TOTAL_PREVENDA"), QStringLiteral("TX_SERVICO")}},
        {"Adiantamentos",
         "frxDBDSPreVendasAdiantamentos",
         "",
         "ID_PREVENDA",
         "[frxDBDSPreVendasAdiantamentos.NUM]  Pré-Venda: [frxDBDSPreVendasAdiantamentos.ID_PREVENDA]  "
         "[frxDBDSPreVendasAdiantamentos.DESC_CARTAO]  [frxDBDSPreVendasAdiantamentos.DATA]  "
         "[frxDBDSPreVendasAdiantamentos.HORA]",
         {col("Total R$", "VLR_FORMAPGTO", 120, true, kPreco),
          col("Forma Pagamento", "DESCRICAO_FORMAPGTO", 300)},
         {QStringLiteral("VLR_FORMAPGTO")}},
        {"Abertas",
         "frxDBDSPreVendasAbertas",
         "",
         nullptr,
         nullptr,
         {col("Nº", "NUM", 40, true), col("Pré-Venda", "ID_PREVENDA", 70, true),
          col("Descrição", "DESC_CARTAO", 198), col("Data", "DATA", 70), col("Hora", "HORA", 60),
          col("Total R$", "TOTAL_PREVENDA", 100, true, kPreco), col("Atendente", "VENDEDOR", 180)},
         {}},
        {"Lista",
         "frxDBDSPreVendas",
         "",
         nullptr,
         nullptr,
         {col("Nº", "NUM", 40, true), col("Pré-Venda", "ID_PREVENDA", 70, true), col("Data", "DATA", 70),
          col("Hora", "HORA", 60), col("Total R$", "TOTAL_PREVENDA", 100, true, kPreco),
          col("Atendente", "VENDEDOR", 160), col("Descrição", "DESCRICAOPV", 218)},
         {}},
        {"TotEntregadorBairro",
         "frxDBDSTotEntregadorBairro",
         "",
         "ENTREGADOR",
         "Entregador: [frxDBDSTotEntregadorBairro.ENTREGADOR]",
         {col("Bairro", "BAIRRO", 400), col("Total R$", "TOTAL", 120, true, kPreco)},
         {QStringLiteral("TOTAL")}},
        {"TotBairro",
         "frxDBDSTotBairro",
         "Totalizador por bairro",
         nullptr,
         nullptr,
         {col("Bairro", "BAIRRO", 400), col("Total R$", "TOTAL", 120, true, kPreco)},
         {}},
        {"TotOcupantes",
         "frxDBTotOcupantes",
         "Totalizador ocupantes",
         nullptr,
         nullptr,
         {col("Ocupantes", "NUM_PESSOAS", 120, true),
          col("Ticket Médio: ", "TICKETMEDIO", 160, true, kPreco)},
         {}},
        {"Emitidas",
         "frxDBDPVGREmitidas",
         "",
         nullptr,
         nullptr,
         {col("Nº Pré Venda Ger.", "ID_NFVENDA", 90, true), col("Data Emissão", "DATA", 80),
          col("Tipo Doc.", "TIPO_DOC", 60), col("Nº Doc. Fiscal", "NF_NUMERO", 80, true),
          col("Cliente", "CLIENTE", 298), col("Total R$", "VLR_TOTAL", 110, true, kPreco)},
         {}},
        {"Gerencial",
         "frxDBDPreVendaGerencial",
         "",
         nullptr,
         nullptr,
         {col("Número", "ID_NFVENDA", 80, true), col("Cód. Cliente", "ID_CLIENTE", 80, true),
          col("Data", "DATA", 80), col("Total R$", "TOT_NF", 110, true, kPreco),
          col("Nome Cliente", "CLIENTE", 368)},
         {}},
    };
    return l;
}

// One query with what its parameters need. `o` is a borrowed pointer, so the options must outlive
// the call to le. `nome` must be filled exactly when the SQL contains :NOME.
struct Consulta
{
    QString sql;
    const TOpcoesPreVendas *o;
    QString nome; // the bound attendant's or deliverer's name (empty: none)
};

// Runs the query and returns its rows. The SQL must contain :DATAI and :DATAF, as both are bound
// in each case.
Dados le(platform::db::Connection &c, const Consulta &k)
{
    Query q(c, k.sql);
    q.param(QStringLiteral("DATAI")).setDate(k.o->inicial);
    q.param(QStringLiteral("DATAF")).setDate(k.o->final);
    if (!k.nome.isEmpty())
        q.param(QStringLiteral("NOME")).setString(k.nome);
    return LeDadosConsulta(q);
}

// Gives -1 when the query did not return the field; completa relies on that to tell the sources
// apart.
int indice(const rep::TableReportData &d, const char *campo)
{
    return int(d.fieldNames().indexOf(QLatin1String(campo)));
}

// The rows with their running number NUM (restarting whenever `grupo` changes), the date and time as texts,
// the unit price (TOTAL - ACRESCIMO + DESCONTO) / QTD and the service-charge share TX_SERVICO x 100 /
// TOTAL_PREVENDA; a quantity or total of 0 gives 0.
Dados completa(const Dados &d, const char *grupo = nullptr)
{
    const QStringList campos = d->fieldNames();
    // The added names must stay in the order in which the values are appended to the row at the
    // end of the loop.
    auto r = std::make_shared<rep::TableReportData>(
        campos + QStringList{QStringLiteral("NUM"), QStringLiteral("DATA"), QStringLiteral("HORA"),
                             QStringLiteral("PRECO_UNIT"), QStringLiteral("PERC_TAXA")});
    // A field the query lacks gives an empty value, which turns into 0 or an empty text. That lets
    // one function complete invoices, items and pre-sales although their columns differ.
    const auto v = [&](int i, const char *campo) {
        const int f = indice(*d, campo);
        return f < 0 ? QVariant() : d->value(i, f);
    };
    int num = 0;
    QVariant anterior;
    for (int i = 0; i < d->rowCount(); ++i) {
        // The first row is tested apart because `anterior` is still empty then and would equal a
        // null key. Keys A, A, B give the numbers 1, 2, 1. A key that comes back after another one
        // starts again at 1, so rows should arrive sorted by it.
        if (grupo && (i == 0 || v(i, grupo) != anterior))
            num = 0;
        if (grupo)
            anterior = v(i, grupo);
        QVariantList l;
        for (int f = 0; f < campos.size(); ++f)
            l << d->value(i, f);
        // The fiscal documents have an issue date instead of a pre-sale date; the presence of the
        // column decides which one is read.
        const QDate data = v(i, indice(*d, "DT_PREVENDA") >= 0 ? "DT_PREVENDA" : "DT_EMISSAO").toDate();
        const double qtd = v(i, "QTD").toDouble(), total = v(i, "TOTAL_PREVENDA").toDouble();
        // With TOTAL 18, ACRESCIMO 2, DESCONTO 4 and QTD 4 the unit price is (18 - 2 + 4) / 4 = 5.
        // A TX_SERVICO of 5 on a TOTAL_PREVENDA of 50 gives 10 percent. The tests for 0 prevent a
        // division by zero, also where the query returns no such column.
        l << ++num << data.toString(QStringLiteral("dd/MM/yyyy"))
          << v(i, "HR_PREVENDA").toTime().toString(QStringLiteral("HH:mm:ss"))
          << (qtd == 0
                  ? 0.0
                  : (v(i, "TOTAL").toDouble() - v(i, "ACRESCIMO").toDouble() + v(i, "DESCONTO").toDouble()) /
                        qtd)
          << (total == 0 ? 0.0 : v(i, "TX_SERVICO").toDouble() * 100 / total);
        r->addRow(l);
    }
    return r;
}

// The text begins with " and", so it has to follow another condition. Any other status adds
// nothing, and open and closed pre-sales both pass.
QString condicaoSituacao(const TOpcoesPreVendas &o)
{
    if (o.situacao == SituacaoPreVendas::Abertas)
        return QStringLiteral(" and vpv.ABERTA = 'S'");
    if (o.situacao == SituacaoPreVendas::Fechadas)
        return QStringLiteral(" and vpv.ABERTA = 'N'");
    return {};
}

// Both end dates are included. The condition needs the pre-sale view under the alias vpv, and le
// binds its two parameters.
const QString kPeriodo = QStringLiteral("vpv.DT_PREVENDA between :DATAI and :DATAF");

Dados ocupantes(platform::db::Connection &c, const TOpcoesPreVendas &o, const QString &cond,
                const QString &nome)
{
    return le(
        c, {QStringLiteral("select sum(vpv.num_pessoas) as num_pessoas, case when sum(vpv.num_pessoas) = 0 "
                           "then cast(sum(vpv.total_prevenda) as numeric (18, 4)) else "
                           "cast(sum(vpv.total_prevenda)/sum(coalesce((vpv.num_pessoas),1)) as numeric "
                           "(18, 4)) end as ticketmedio from V_PREVENDA vpv where ") +
                kPeriodo + cond,
            &o, nome});
}

} // namespace

int TDadosPreVendas::linhasPrincipais() const
{
    // The first loaded dataset decides. When an attendant's pre-sales are loaded together with
    // their items, the items are therefore the rows counted. With nothing loaded the count is 0.
    for (const Dados &d : {emitidas, gerencial, itens, preVendas})
        if (d)
            return d->rowCount();
    return 0;
}

// Chooses between two rates given as text: `brask` when it is above 0, otherwise `preVenda`.
double TaxaServicoPreVenda(const QString &brask, const QString &preVenda)
{
    // A blank first rate gives 0 at once, and the second one is not looked at.
    if (brask.trimmed().isEmpty())
        return 0;
    // Accepts a decimal comma or point, so "10,5" is 10.5. A text with a thousands separator such
    // as "1.234,5" becomes "1.234.5" and throws, as does an empty one; callers have to expect
    // std::invalid_argument.
    const auto numero = [](const QString &s) {
        bool ok = false;
        const double v = QString(s).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
        if (!ok)
            throw std::invalid_argument(
                QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(s).toStdString());
        return v;
    };
    const double b = numero(brask);
    // "0" and "10" give 10, while "5" and "10" give 5. The second text is parsed just when it is
    // needed, so a bad value there goes unnoticed if the first rate applies.
    return b > 0 ? b : numero(preVenda);
}

// The variants are tested in turn and most return early, so the order of the tests decides which
// one wins when several options are set. Datasets that a variant does not load stay null, and
// ConfiguraRelPreVendas hides a layout whose data is null.
TDadosPreVendas CarregaPreVendas(platform::db::Connection &c, const TOpcoesPreVendas &o)
{
    TDadosPreVendas d;
    // The document's total is added up from its items: 100 less a discount of 10 plus freight of 5
    // gives 95. Null amounts other than the item's own value count as 0, since a null would make
    // the whole item's sum null.
    if (o.situacao == SituacaoPreVendas::Gerencial && o.emitidas) {
        // the fiscal documents a management pre-sale became (the invoice keeps its id); one row per document,
        // with the status of its newest NF-e record
        d.emitidas = completa(le(
            c, {QStringLiteral(
                    "select tnf.ID_NFVENDA, tnf.DT_EMISSAO, tnf.NF_NUMERO, tnf.NF_MODELO, tnf.ID_CLIENTE, "
                    "tcl.NOME as CLIENTE, case when tnf.nf_modelo = '55' then 'NF-e' when tnf.nf_modelo = '65' "
                    "then 'NFC-e' when tnf.nf_modelo = '59' then 'CF-e' else 'NFS-e' end as TIPO_DOC, "
                    "(select first 1 tne.STATUS from TB_NFE tne where tne.ID_NFVENDA = tnf.ID_NFVENDA "
                    "order by tne.ID_REGISTRO desc) as STATUS_NFE, "
                    "(select sum(i.VLR_TOTAL - coalesce(i.VLR_DESC, 0) + coalesce(i.VLR_FRETE, 0) + "
                    "coalesce(i.VLR_SEGURO, 0) + coalesce(i.VLR_DESPESA, 0) - case when tnf.SUBTRAI_ICMS_DESON "
                    "= 'S' then coalesce(i.VLR_ICM_DESO, 0) else 0 end) from TB_NFV_ITEM i "
                    "where i.ID_NFVENDA = tnf.ID_NFVENDA) as VLR_TOTAL "
                    "from TB_NFVENDA tnf inner join TB_GR_CONVERTIDO gc on gc.ID_NFVENDA = tnf.ID_NFVENDA "
                    "left join TB_CLIENTE tcl on tcl.ID_CLIENTE = tnf.ID_CLIENTE "
                    "where tnf.NF_MODELO in ('65', '59', '55', 'NS') and tnf.DT_EMISSAO between :DATAI and "
                    ":DATAF order by tnf.id_nfvenda, tnf.dt_emissao"),
                &o,
                {}}));
        return d;
    }
    // Management pre-sales are the invoice rows with model 'GR'. They are numbered straight
    // through, like the documents above, because no group is passed.
    if (o.situacao == SituacaoPreVendas::Gerencial) {
        d.gerencial =
            completa(le(c, {QStringLiteral("select ID_NFVENDA, ID_CLIENTE, CLIENTE, DT_EMISSAO, TOT_NF "
                                           "from V_NFV where NF_MODELO = 'GR' and DT_EMISSAO between "
                                           ":DATAI and :DATAF order by ID_NFVENDA"),
                            &o,
                            {}}));
        return d;
    }
    const QString situacao = condicaoSituacao(o);
    const QString itens = QStringLiteral(
        " from V_PREVENDA_ITEM vpi inner join V_PREVENDA vpv on vpv.ID_PREVENDA = vpi.ID_PREVENDA where ");
    // Cancelled items come before the other item variants, which select the items that are not
    // cancelled. This branch loads no occupant totals, so that block stays hidden even if it was
    // asked for.
    if (o.itemCancelado) {
        d.itens =
            completa(le(c, {QStringLiteral("select vpi.ID_PREVENDA, vpi.ID_ITEMPREV, vpi.DESCRICAO, vpi.QTD, "
                                           "vpi.TOTAL, vpi.ACRESCIMO, vpi.DESCONTO, vpv.DT_PREVENDA") +
                                itens + QStringLiteral("vpi.ITEM_CANCEL = 'S' and ") + kPeriodo + situacao +
                                QStringLiteral(" order by vpi.ID_PREVENDA, vpi.DESCRICAO"),
                            &o,
                            {}}));
        return d;
    }
    // Items per day and item by item differ in columns and order but take their rows from the same
    // condition, built once for the three selects.
    if (o.itemPorItem || (o.porDia && o.agruparItem)) {
        QString sql;
        const QString onde = itens + QStringLiteral("vpi.ITEM_CANCEL = 'N' and ") + kPeriodo + situacao;
        // The date is part of the key because the selects return it and it is not summed. Equal
        // descriptions merge within one pre-sale, not across pre-sales.
        const QString grupo = QStringLiteral(" group by vpi.ID_PREVENDA, vpi.DESCRICAO, vpv.DT_PREVENDA");
        if (o.porDia && o.agruparItem)
            // the day's group first, then the pre-sale
            sql = QStringLiteral(
                      "select vpi.ID_PREVENDA, vpi.DESCRICAO, vpv.DT_PREVENDA, sum(vpi.QTD) as QTD") +
                  onde + grupo + QStringLiteral(" order by vpv.DT_PREVENDA, vpi.ID_PREVENDA, vpi.DESCRICAO");
        else if (o.agrupado)
            sql = QStringLiteral(
                      "select vpi.ID_PREVENDA, vpi.DESCRICAO, vpv.DT_PREVENDA, sum(vpi.QTD) as QTD, "
                      "sum(vpi.TOTAL) as TOTAL, sum(vpi.ACRESCIMO) as ACRESCIMO, sum(vpi.DESCONTO) as "
                      "DESCONTO") +
                  onde + grupo + QStringLiteral(" order by vpi.ID_PREVENDA, vpi.DESCRICAO, vpv.DT_PREVENDA");
        else
            sql =
                QStringLiteral("select vpi.ID_PREVENDA, vpi.DESCRICAO, vpv.DT_PREVENDA, vpi.QTD, vpi.TOTAL, "
                               "vpi.ACRESCIMO, vpi.DESCONTO") +
                onde + QStringLiteral(" order by vpi.ID_PREVENDA, vpi.DESCRICAO, vpv.DT_PREVENDA");
        // Per day, the running number starts again at 1 with each date; otherwise it runs through
        // the list.
        d.itens = completa(le(c, {sql, &o, {}}), o.porDia ? "DT_PREVENDA" : nullptr);
        // Covers the pre-sales of the same period and status, whichever items they have. It is
        // loaded in any case, and the option is tested when configuring.
        d.totOcupantes = ocupantes(c, o, situacao, {});
        return d;
    }
    // the pre-sale list
    QString cond = situacao, nome;
    const bool escolhido = o.atendente != QLatin1String("Todos") && !o.atendente.isEmpty();
    // The placeholder and the name are set together, because le binds NOME when the name is not
    // empty.
    if (o.porAtendente && escolhido) {
        cond += QStringLiteral(" and vpv.VENDEDOR = :NOME");
        nome = o.atendente;
    }
    // Without a chosen name the list still leaves out the pre-sales that have no deliverer.
    if (o.porEntregador) {
        cond += QStringLiteral(" and vpv.entregador is not null");
        if (escolhido) {
            cond += QStringLiteral(" and vpv.ENTREGADOR = :NOME");
            nome = o.atendente;
        }
        if (o.totBairro) {
            // every status counts here
            const QString deliv = escolhido ? QStringLiteral(" and vpv.ENTREGADOR = :NOME") : QString();
            // The numbers in "group by 1, 2" mean the selected expressions, so rows without a
            // deliverer or district gather under the substitute texts. Sorting by deliverer first
            // keeps each one's districts together for the group in the layout.
            d.totEntregadorBairro = le(
                c,
                {QStringLiteral("select coalesce(vpv.entregador, 'Sem entregador') as entregador, "
                                "coalesce(vpv.bairro, 'Sem bairro') as bairro, sum(vpv.tx_servico) as total "
                                "from v_prevenda vpv where ") +
                     kPeriodo + deliv + QStringLiteral(" group by 1, 2 order by 1, 2"),
                 &o, nome});
            // The same amounts without the deliverer as a key, so a district served by two
            // deliverers appears once with both sums: 30 and 20 give 50.
            d.totBairro = le(c, {QStringLiteral("select coalesce(vpv.bairro, 'Sem bairro') as bairro, "
                                                "sum(vpv.tx_servico) as total from v_prevenda vpv where ") +
                                     kPeriodo + deliv + QStringLiteral(" group by 1 order by 1"),
                                 &o, nome});
        }
    }
    // Loaded beside the pre-sale list, with the same person and status filter and the same test
    // for a total above 0, so both blocks cover matching pre-sales. The seller shown is the item's
    // own, and the left join keeps items that have none. ID_PREVENDA comes first in the order
    // because the block is grouped by it.
    if (o.porAtendente && o.atendItemPorItem)
        d.itens = completa(
            le(c, {QStringLiteral("select vpi.ID_PREVENDA, vpi.DESCRICAO, vpi.QTD, vpi.TOTAL, "
                                  "vpi.ACRESCIMO, vpi.DESCONTO, pi.ID_VENDEDOR, vpv.DT_PREVENDA, "
                                  "func.nome as VENDEDOR from V_PREVENDA_ITEM vpi inner join "
                                  "V_PREVENDA vpv on vpv.ID_PREVENDA = vpi.ID_PREVENDA inner join "
                                  "TB_PREVENDA_ITEM pi on pi.ID_ITEMPREV = vpi.ID_ITEMPREV inner join "
                                  "TB_FUNCIONARIO fpv on fpv.ID_FUNCIONARIO = vpv.ID_VENDEDOR left join "
                                  "TB_FUNCIONARIO func on func.ID_FUNCIONARIO = pi.ID_VENDEDOR "
                                  "where vpi.ITEM_CANCEL = 'N' and ") +
                       kPeriodo + cond +
                       QStringLiteral(" and vpv.TOTAL_PREVENDA > 0 order by vpi.ID_PREVENDA, "
                                      "vpi.DESCRICAO"),
                   &o, nome}));
    // The description falls back to the card number when it is null. DESCRICAOPV is the field name
    // the layouts read.
    QString sql = QStringLiteral("select vpv.*, coalesce(vpv.descricao, vpv.num_cartao) as descricaopv");
    QString juncao;
    // The inner joins drop pre-sales without an advance payment and repeat a pre-sale once per
    // payment: two payments give two rows, each with its own VLR_FORMAPGTO.
    if (o.adiantamentos) {
        sql += QStringLiteral(", p.descricao as descricao_formapgto, a.vlr_pagto as vlr_formapgto");
        juncao = QStringLiteral(" inner join tb_prevenda_adiantamento a on vpv.id_prevenda=a.id_prevenda"
                                " inner join tb_forma_pagto_nfce p on a.id_fmanfce=p.id_fmanfce");
    }
    // the groups' keys first, so a group never breaks up
    const QString ordem = o.porDia         ? QStringLiteral("vpv.DT_PREVENDA, vpv.ID_PREVENDA")
                          : o.porAtendente ? QStringLiteral("func.NOME, vpv.ID_VENDEDOR, vpv.ID_PREVENDA")
                          : o.porEntregador
                              ? QStringLiteral("vpv.ENTREGADOR, vpv.ID_ENTREGADOR, vpv.ID_PREVENDA")
                              : QStringLiteral("vpv.ID_PREVENDA");
    // Tested in the same sequence as `ordem`, since the numbering works just when the rows are
    // sorted by the same key. Two attendants of the same name are sorted by name and then id, so
    // each keeps one unbroken group.
    const char *grupo = o.porDia          ? "DT_PREVENDA"
                        : o.porAtendente  ? "ID_VENDEDOR"
                        : o.porEntregador ? "ID_ENTREGADOR"
                                          : nullptr;
    // The join with TB_FUNCIONARIO supplies func.NOME for the attendant order, and being an inner
    // join it leaves out pre-sales without a matching employee. The last sort key keeps the
    // payments of one pre-sale in a fixed sequence.
    d.preVendas =
        completa(le(c, {sql + QStringLiteral(" from V_PREVENDA vpv") + juncao +
                            QStringLiteral(" inner join TB_FUNCIONARIO func on func.ID_FUNCIONARIO = "
                                           "vpv.ID_VENDEDOR where ") +
                            kPeriodo + cond + QStringLiteral(" and vpv.TOTAL_PREVENDA > 0 order by ") +
                            ordem + (o.adiantamentos ? QStringLiteral(", a.ID_PV_ADIANT") : QString()),
                        &o, nome}),
                 grupo);
    // Uses the full condition, so the people and the average follow the chosen attendant or
    // deliverer too.
    d.totOcupantes = ocupantes(c, o, cond, nome);
    return d;
}

// Builds the bands for all layouts on the first page, which must already exist, and then the
// conference page. What is printed is decided later by ConfiguraRelPreVendas.
void MontaRelPreVendas(rep::Report &r)
{
    // The height of 30 holds two lines, placed at 1 and 15.
    rep::Band &linhas =
        r.pages.front()->addBand(rep::BandKind::ColumnHeader, QStringLiteral("CHSituacao"), 30);
    TextoLinhaRelatorio(linhas, QStringLiteral("MMSituacao"), 0, 1, LarguraRelatorio,
                        QStringLiteral("[Situacao]"), true);
    TextoLinhaRelatorio(linhas, QStringLiteral("MMTipo"), 0, 15, LarguraRelatorio, QStringLiteral("[Tipo]"),
                        true);
    // A group brings its own footer with the sums from `somas`. A plain table gets a footer line
    // built here, whose value is computed outside the report.
    for (const Leiaute &l : leiautes()) {
        if (l.grupo) {
            AdicionaGrupoRelatorio(r,
                                   {QLatin1String(l.dataSet), QLatin1String(l.nome), QLatin1String(l.grupo),
                                    QString::fromUtf8(l.cabecalho), l.colunas, l.somas});
            continue;
        }
        rep::Band &rodape = AdicionaTabelaRelatorio(
            r, {QLatin1String(l.dataSet), QLatin1String(l.nome), QString::fromUtf8(l.titulo), l.colunas});
        // Follows the left edge of the current column so that the total lands under it. In "Lista"
        // the total starts at 40 + 70 + 70 + 60 = 240.
        double x = 0;
        for (const ColunaSecao &c : l.colunas) {
            // Unit prices and the average ticket are left out because adding them up means
            // nothing. Each total in a table prints the same variable, so a table can have one
            // summed price column; a second would need a variable of its own. A total in the first
            // column gets no label, as there is no room to its left.
            if (c.formato == kPreco && c.campo != QLatin1String("PRECO_UNIT") &&
                c.campo != QLatin1String("TICKETMEDIO"))
                AdicionaLinhaRodape(
                    rodape, QStringLiteral("MMTot%1%2").arg(QLatin1String(l.nome), c.campo),
                    x == 0                                                ? QString()
                    : QLatin1String(l.nome) == QLatin1String("Gerencial") ||
                            QLatin1String(l.nome) == QLatin1String("Emitidas")
                        ? QStringLiteral("Total:")
                                                                          : QStringLiteral("Totais:"),
                    0, {{QStringLiteral("[Tot%1]").arg(QLatin1String(l.nome)), x, c.largura}});
            x += c.largura;
        }
        // Set for each plain table, also for those whose footer prints no total.
        r.setVariable(QStringLiteral("Tot") + QLatin1String(l.nome), 0.0);
    }
    r.setVariable(QStringLiteral("Situacao"), QString());
    r.setVariable(QStringLiteral("Tipo"), QString());
    // Adds Page2, which ConfiguraRelPreVendas later looks up even when the conference page is not
    // wanted.
    MontaConferenciaPreVendas(r);
}

// Applies one run to the built report: it picks the main layout, gives each dataset name a table,
// switches the bands, and sets the titles, totals and option variables.
void ConfiguraRelPreVendas(rep::Report &r, const TOpcoesPreVendas &o, const TDadosPreVendas &d)
{
    const bool gerencial = o.situacao == SituacaoPreVendas::Gerencial;
    const bool abertas = o.situacao == SituacaoPreVendas::Abertas;
    // exactly one layout of the list and items, then the independent blocks
    QString principal;
    // The first match wins, so the order matters: per day comes before attendant, and attendant
    // before deliverer, as in the grouping of CarregaPreVendas. Advance payments have a layout of
    // their own just for open pre-sales.
    if (gerencial)
        principal = o.emitidas ? QStringLiteral("Emitidas") : QStringLiteral("Gerencial");
    else if (o.porDia)
        principal = o.agruparItem ? QStringLiteral("PorDiaItem") : QStringLiteral("PorDia");
    else if (o.itemPorItem || o.itemCancelado)
        principal = QStringLiteral("Itens");
    else if (o.porAtendente)
        principal = QStringLiteral("Atendente");
    else if (o.porEntregador)
        principal = QStringLiteral("Entregador");
    else if (abertas && o.adiantamentos)
        principal = QStringLiteral("Adiantamentos");
    else if (abertas)
        principal = QStringLiteral("Abertas");
    else
        principal = QStringLiteral("Lista");
    // Gives the data a layout prints, or null when it is not part of this run. The main layout is
    // tested first; the others are blocks that depend on their own options and can appear below
    // it.
    const auto dadosDe = [&](const QString &nome) -> Dados {
        if (nome == principal)
            return nome == QLatin1String("Emitidas")                                       ? d.emitidas
                   : nome == QLatin1String("Gerencial")                                    ? d.gerencial
                   : nome == QLatin1String("PorDiaItem") || nome == QLatin1String("Itens") ? d.itens
                                                                                           : d.preVendas;
        if (nome == QLatin1String("AtendenteItens") && o.porAtendente && o.atendItemPorItem)
            return d.itens;
        if (nome == QLatin1String("TotEntregadorBairro") && o.porEntregador && o.totBairro)
            return d.totEntregadorBairro;
        if (nome == QLatin1String("TotBairro") && o.porEntregador && o.totBairro)
            return d.totBairro;
        // The pointer itself may be null here, for instance with cancelled items, and the block is
        // then hidden like one that was not requested.
        if (nome == QLatin1String("TotOcupantes") && o.totOcupantes && !gerencial)
            return d.totOcupantes;
        return nullptr;
    };
    for (const Leiaute &l : leiautes()) {
        const QString nome = QLatin1String(l.nome);
        Dados dados = dadosDe(nome);
        // Null is what hides a layout. A query that ran and found no rows still shows its
        // headings.
        const bool exibe = dados != nullptr;
        if (!dados) {
            QStringList campos{QLatin1String(l.grupo ? l.grupo : "NUM"),
                               QStringLiteral("NUM"),
                               QStringLiteral("VENDEDOR"),
                               QStringLiteral("ENTREGADOR"),
                               QStringLiteral("ID_PREVENDA"),
                               QStringLiteral("DESC_CARTAO"),
                               QStringLiteral("DATA"),
                               QStringLiteral("HORA")};
            for (const ColunaSecao &c : l.colunas)
                campos << c.campo;
            // The group key, the fixed names and the columns overlap, and "PorDia" even lists
            // DESC_CARTAO twice; one entry per name is enough.
            campos.removeDuplicates();
            dados = std::make_shared<rep::TableReportData>(campos);
        }
        r.setDataSet(QLatin1String(l.dataSet), dados);
        // Groups consist of three bands switched by name, while tables go through the helper and
        // get their total here.
        if (l.grupo) {
            for (const char *b : {"GH", "MD", "GF"})
                r.findBand(QLatin1String(b) + nome)->visible = exibe;
        } else {
            ExibeTabelaRelatorio(r, nome, exibe);
            double total = 0;
            // Must be the field behind the table's summed price column in leiautes. A new table
            // with another field needs a case of its own.
            const QString campo = nome == QLatin1String("Itens")       ? QStringLiteral("TOTAL")
                                  : nome == QLatin1String("TotBairro") ? QStringLiteral("TOTAL")
                                  : nome == QLatin1String("Gerencial") ? QStringLiteral("TOT_NF")
                                  : nome == QLatin1String("Emitidas")  ? QStringLiteral("VLR_TOTAL")
                                                                       : QStringLiteral("TOTAL_PREVENDA");
            // A missing field gives -1 and skips the loop, so the total is 0; that is the case for
            // the occupants. The empty table of a hidden layout also gives 0, which replaces a
            // total left by an earlier run.
            const int f = int(dados->fieldNames().indexOf(campo));
            for (int i = 0; f >= 0 && i < dados->rowCount(); ++i)
                total += dados->value(i, f).toDouble();
            r.setVariable(QStringLiteral("Tot") + nome, total);
        }
    }
    QString titulo = QStringLiteral("Relatório de Pré-Vendas");
    if (gerencial)
        titulo = o.emitidas ? QStringLiteral("Relatório de Pré Vendas Gerenciais - Emitidas")
                            : QStringLiteral("Relatório de Pré Vendas Gerenciais");
    r.findText(QStringLiteral("MMTituloRel"))->text = titulo;
    // The management variants have no conference list, so they print on the A4 page even if the
    // conference was asked for.
    ConfiguraConferenciaPreVendas(r, principal, o.conferencia && !gerencial, titulo);
    // The band shows the status and the type of totals, which do not apply to the management
    // variants.
    r.findBand(QStringLiteral("CHSituacao"))->visible = !gerencial;
    r.setVariable(QStringLiteral("Situacao"),
                  QStringLiteral("Situação: ") + (abertas ? QStringLiteral("Abertas")
                                                  : o.situacao == SituacaoPreVendas::Fechadas
                                                      ? QStringLiteral("Fechadas")
                                                      : QStringLiteral("Todas")));
    QString tipo;
    if (o.itemPorItem)
        tipo = QStringLiteral("Item Por Item");
    else if (o.porDia)
        tipo = QStringLiteral("Totalizado Por Dia");
    else if (o.porAtendente)
        tipo = QStringLiteral("Totalizado Por Atendente: ") + o.atendente;
    else if (o.porEntregador)
        tipo = QStringLiteral("Totalizado Por Entregador: ") + o.atendente;
    r.setVariable(QStringLiteral("Tipo"), tipo);
    // The remaining variables hand the options to the report as they were given, even those that
    // the chosen layout ignores.
    r.setVariable(QStringLiteral("bAbertas"), abertas);
    r.setVariable(QStringLiteral("bFechadas"), o.situacao == SituacaoPreVendas::Fechadas);
    r.setVariable(QStringLiteral("bItemPorItem"), o.itemPorItem);
    r.setVariable(QStringLiteral("bItemPorItemCan"), o.itemCancelado);
    r.setVariable(QStringLiteral("bPorDia"), o.porDia);
    r.setVariable(QStringLiteral("bAgrupadoPorDia"), o.agruparItem);
    r.setVariable(QStringLiteral("bPorAtendente"), o.porAtendente);
    r.setVariable(QStringLiteral("bPorAtendenteItemporItem"), o.atendItemPorItem);
    r.setVariable(QStringLiteral("bPorEntregador"), o.porEntregador);
    r.setVariable(QStringLiteral("TaxaServico"), o.taxaServico);
    r.setVariable(QStringLiteral("Atendente"), o.atendente);
    r.setVariable(QStringLiteral("bToTBairro"), o.totBairro);
    r.setVariable(QStringLiteral("bTotOcupantes"), o.totOcupantes);
    r.setVariable(QStringLiteral("bGerencial"), gerencial);
    r.setVariable(QStringLiteral("bGREmitidas"), o.emitidas);
    r.setVariable(QStringLiteral("bAdiantamentos"), o.adiantamentos);
    r.setVariable(QStringLiteral("Margem_Esquerda"), 0);
}

// Lists the names of the attendants, or of the deliverers when `atendentes` is false, in
// alphabetical order from the query. CarregaPreVendas filters by name in the same way, so an entry
// can serve as the `atendente` option; people who share a name give equal entries.
QStringList PessoasPreVenda(platform::db::Connection &conexao, bool atendentes)
{
    QStringList nomes;
    Query q(conexao, atendentes ? QStringLiteral("select * from V_FUNC_VENDEDOR order by NOME")
                                : QStringLiteral("select * from V_FUNC_ENTREGADOR order by NOME"));
    // open places the query on the first row, so with no rows the loop body is skipped and the
    // list is empty.
    for (q.open(); !q.eof(); q.next())
        nomes << q.field(QStringLiteral("NOME")).asString();
    return nomes;
}

} // namespace tavil::backoffice
