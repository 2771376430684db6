/*
 * Loads and lays out two carrier reports: deliveries, either invoice by invoice or one line per
 * invoice, and the load list per product. Each report takes three steps that share data set and
 * band names: a Carrega function runs the SQL into in-memory tables, a Monta function adds bands
 * and texts to the report's first page, and a Configura function binds the tables, title and
 * variables. Configura looks up by name what Monta created, so Monta has to run first. The
 * deliveries layout holds both variants at once, and Configura shows one and hides the other.
 */
#include "backoffice/reports/commercial/deliveries_report.h"

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::db::Query;

namespace {

// These names tie three places together: the bands' dataSet, the bracketed expressions in the
// texts and the setDataSet calls. An expression resolves only if its prefix equals the name the
// table was bound under, so build new expressions from these constants. kDsLotes serves both
// reports, with different key columns: ID_NFVITEM for deliveries, ID_IDENTIFICADOR for the load
// list.
const QString kDsEntregas = QStringLiteral("frxDBDSEntregas");
const QString kDsLotes = QStringLiteral("frxDBDSLotes");
const QString kDsSintetico = QStringLiteral("frxDBDSSintetico");
const QString kDsRomaneio = QStringLiteral("frxDBDSRomaneio");
const QString kPreco = QStringLiteral("#,##0.00");
// the items' quantities in the program's price mask (the report base's variable)
const QString kMascaraPreco = QStringLiteral("MascaraPreco");

// Area code and number joined by one space, or empty when there is no number, since an area code
// alone is no phone. The outer trim covers a missing area code: "" and "33334444" give "33334444"
// without a leading space.
QString fone(const QString &ddd, const QString &numero)
{
    return numero.trimmed().isEmpty() ? QString()
                                      : (ddd.trimmed() + QLatin1Char(' ') + numero.trimmed()).trimmed();
}

// "END_TIPO END_LOGRAD, END_NUMERO - END_COMPLE - Bairro: END_BAIRRO" of the current row.
QString endereco(const Query &q)
{
    // The row behind the query must be a valid one; both callers in comCliente test eof first.
    // Number and complement bring their own separators, so an empty one leaves no stray comma or
    // dash, while the district label is written even when the district is empty. "Rua", "das
    // Flores", "120", no complement and "Centro" give "Rua das Flores, 120 - Bairro: Centro".
    QString e = q.field(QStringLiteral("END_TIPO")).asString().trimmed() + QLatin1Char(' ') +
                q.field(QStringLiteral("END_LOGRAD")).asString().trimmed();
    const QString numero = q.field(QStringLiteral("END_NUMERO")).asString().trimmed();
    if (!numero.isEmpty())
        e += QStringLiteral(", ") + numero;
    const QString complemento = q.field(QStringLiteral("END_COMPLE")).asString().trimmed();
    if (!complemento.isEmpty())
        e += QStringLiteral(" - ") + complemento;
    return e + QStringLiteral(" - Bairro: ") + q.field(QStringLiteral("END_BAIRRO")).asString().trimmed();
}

// The text stops inside the where clause, and CarregaEntregas appends the period or the single
// invoice plus the order by. The filter on TTR drops invoices without this carrier although the
// join is a left one. The coalesce keeps invoices whose STATUS is null, because null <> 'C' is not
// true in SQL and would lose them. ID_NFVITEM has to stay the first column, as the batch loop
// reads it by position, and comCliente needs ID_CLIENTE and ID_NFVENDA.
const QString kItens = QStringLiteral(
    "select VVI.ID_NFVITEM, VVI.ID_IDENTIFICADOR, F.NOME, O.OBSERVACAO, VVI.QTD_ITEM as \"QUANTIDADE\",\r\n"
    "VVI.DESCRICAO as DESC_GRADE, TEP.COD_BARRA, TNV.ID_CLIENTE, TNV.ID_NFVENDA, TNV.NF_NUMERO, "
    "TNV.NF_SERIE,\r\n"
    "TNV.NF_MODELO\r\n"
    "from v_nfv_item VVI\r\n"
    "left join TB_NFVENDA TNV on VVI.id_nfvenda = TNV.id_nfvenda\r\n"
    "left join tb_funcionario f on tnv.id_vendedor = f.id_funcionario\r\n"
    "left join tb_nfv_item_observ o on VVI.id_nfvitem = o.id_nfvitem\r\n"
    "left join tb_nfv_transportador TTR on VVI.id_nfvenda = ttr.id_nfvenda\r\n"
    "left join tb_est_produto TEP on TEP.id_identificador = VVI.id_identificador\r\n"
    "where TTR.id_Fornec = :PMIDFORNEC and coalesce(TNV.STATUS, '') <> 'C'\r\n");

// The customer's name, phones and the address the invoice delivers to (its delivery address, else the main
// one), appended to each item row.
std::shared_ptr<rep::TableReportData> comCliente(platform::db::Connection &c,
                                                 const rep::TableReportData &itens)
{
    // Both key positions are looked up in the item columns, and the new columns go after them, so
    // the positions stay valid for reading the source rows. The row built below must append its
    // ten values in exactly this order, since addRow gets values without names.
    QStringList campos = itens.fieldNames();
    const int cliente = int(campos.indexOf(QStringLiteral("ID_CLIENTE")));
    const int nota = int(campos.indexOf(QStringLiteral("ID_NFVENDA")));
    campos << QStringLiteral("NOME_CLI") << QStringLiteral("ENDERECO_CLI") << QStringLiteral("BAIRRO_CLI")
           << QStringLiteral("CIDADE_CLI") << QStringLiteral("UF_CLI") << QStringLiteral("CEP_CLI")
           << QStringLiteral("FONECOMER_CLI") << QStringLiteral("FONECEL_CLI")
           << QStringLiteral("FONERES_CLI") << QStringLiteral("FONEFAX_CLI");
    auto d = std::make_shared<rep::TableReportData>(campos);
    Query cli(c, QStringLiteral("select * from V_CLIENTES where ID_CLIENTE = :PMCLIENTE"));
    // Finds a row only when the invoice points to a complementary address that belongs to this
    // customer and has ID_TIPOEND '2'. In every other case the result is empty and the main
    // address from V_CLIENTES is used.
    Query entrega(
        c, QStringLiteral("SELECT cli.*, cid.NOME, cid.SIGLA_UF from tb_nfvenda nf\r\n"
                          "join TB_CLI_END_CMPL cli on cli.id_cli_end_cmpl = nf.id_end_cmpl\r\n"
                          "INNER JOIN TB_CIDADE_SIS cid ON cid.ID_CIDADE = cli.ID_CIDADE\r\n"
                          "WHERE cli.ID_CLIENTE = :PMCLIENTE AND cli.ID_TIPOEND = '2' and nf.id_nfvenda = "
                          ":PMNFVENDA"));
    // Both queries run once per item row, so an invoice with five items looks up its customer five
    // times. The cost grows with the items, not with the invoices.
    for (int i = 0; i < itens.rowCount(); ++i) {
        QVariantList l;
        for (int f = 0; f < itens.fieldNames().size(); ++f)
            l << itens.value(i, f);
        cli.param(QStringLiteral("PMCLIENTE")).setInteger(itens.value(i, cliente).toInt());
        cli.open();
        entrega.param(QStringLiteral("PMCLIENTE")).setInteger(itens.value(i, cliente).toInt());
        entrega.param(QStringLiteral("PMNFVENDA")).setInteger(itens.value(i, nota).toInt());
        entrega.open();
        // A customer missing from V_CLIENTES gives empty texts here instead of a read past the
        // end, so the item row is still kept.
        const auto campo = [&cli](const char *n) {
            return cli.eof() ? QString() : cli.field(QLatin1String(n)).asString();
        };
        l << campo("NOME");
        // Each branch appends five values: address, district, city, state and postal code. The
        // district is left empty because endereco already writes it into the address text. City
        // and state are named NOME and SIGLA_UF in the delivery query but CIDADE and UF in
        // V_CLIENTES, hence the separate branches.
        if (!entrega.eof())
            l << endereco(entrega) << QString() << entrega.field(QStringLiteral("NOME")).asString()
              << entrega.field(QStringLiteral("SIGLA_UF")).asString()
              << entrega.field(QStringLiteral("END_CEP")).asString();
        else if (!cli.eof())
            l << endereco(cli) << QString() << campo("CIDADE") << campo("UF") << campo("END_CEP");
        else
            l << QString() << QString() << QString() << QString() << QString();
        // The phones come from the customer's record even when the address is the delivery one.
        // Their order is commercial, mobile, residential, fax, as in the column list above.
        l << fone(campo("DDD_COMER"), campo("FONE_COMER")) << fone(campo("DDD_CELUL"), campo("FONE_CELUL"))
          << fone(campo("DDD_RESID"), campo("FONE_RESID")) << fone(campo("DDD_FAX"), campo("FONE_FAX"));
        // Both queries are closed before the next pass binds new parameters and opens them again.
        cli.close();
        entrega.close();
        d->addRow(l);
    }
    return d;
}

// For texts that need no further formatting. Where a frame, alignment or display format has to be
// set, the code calls TextoLinhaRelatorio directly and uses the object it returns.
void texto(rep::Band &b, const char *nome, double x, double y, double w, const QString &t,
           bool negrito = false)
{
    TextoLinhaRelatorio(b, QLatin1String(nome), x, y, w, t, negrito);
}

} // namespace

// Fields are read by position, name first and then phone, so the select's column order is part of
// the contract. An unknown id yields two empty strings, and the report heading then prints blank.
TTransportadora LeTransportadora(platform::db::Connection &c, int id)
{
    Query q(c, QStringLiteral(" select NOME, FONE_COMER  from V_TRANSPORTADORAS  where ID_FORNEC = :ID"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    if (q.eof())
        return {};
    return {q.field(0).asString().trimmed(), q.field(1).asString().trimmed()};
}

QString TextoFoneTransportadora(const QString &fone)
{
    return fone.trimmed().isEmpty() ? QString() : QStringLiteral("- Fone: ") + fone.trimmed();
}

// Looks at the table that CarregaEntregas filled for these options, so pass the same options to
// both. The other table is empty by construction and would report no data every time. The one-line
// variant counts only together with a period; sintetico on its own is ignored here just as in the
// loader.
bool TDadosEntregas::vazio(const TOpcoesEntregas &o) const
{
    return (o.porPeriodo && o.sintetico ? sintetico : entregas)->rowCount() == 0;
}

// Fills one of the two variants and leaves the tables of the other without columns or rows, but
// never null, so callers can dereference all three pointers. ConfiguraRelEntregas later replaces
// the unused ones with empty tables that have the expected columns.
TDadosEntregas CarregaEntregas(platform::db::Connection &c, const TOpcoesEntregas &o)
{
    TDadosEntregas d;
    // Only one of these two fixed column names ever goes into the SQL text; the dates, the carrier
    // and the invoice are bound as parameters.
    const QString data = o.dataSaida ? QStringLiteral("TNV.DT_SAIDA") : QStringLiteral("TNV.DT_EMISSAO");
    const auto periodo = [&o](Query &q) {
        q.param(QStringLiteral("DATAI")).setDate(o.inicial);
        q.param(QStringLiteral("DATAF")).setDate(o.final);
    };
    // One row per invoice. arg replaces every %1, so the selected date, the filter, the grouping
    // and the sort all use the same column. Sorting by that date first matters because GHData
    // opens a new group whenever DATA_NF changes: unsorted rows would repeat a date's heading and
    // split its totals. Both ends of the period are included.
    if (o.porPeriodo && o.sintetico) {
        Query q(c,
                QStringLiteral("select %1 AS DATA_NF, VCLI.cidade, VCLI.uf, TNV.CLIENTE, TNV.ID_NFVENDA, "
                               "TNV.NF_NUMERO,\r\nsum(TNV.QTD_VOLUME) AS QTD_VOLUME, TNV.TOT_NF\r\n"
                               "from V_NFV TNV\r\n"
                               "left join v_clientes vcli on vcli.id_cliente = tnv.id_cliente\r\n"
                               "join tb_nfv_transportador TTR on TTR.id_nfvenda = TNV.id_nfvenda\r\n"
                               "where TTR.id_Fornec = :PMIDFORNEC and coalesce(TNV.STATUS, '') <> 'C'\r\n"
                               "and %1 between :DATAI and :DATAF\r\n"
                               "group by TNV.CLIENTE, VCLI.cidade, VCLI.uf, TNV.ID_NFVENDA, TNV.NF_NUMERO, "
                               "TNV.TOT_NF, %1\r\norder by %1, TNV.ID_NFVENDA")
                    .arg(data));
        q.param(QStringLiteral("PMIDFORNEC")).setInteger(o.transportador);
        periodo(q);
        d.sintetico = LeDadosConsulta(q);
        d.entregas = std::make_shared<rep::TableReportData>(QStringList());
        d.lotes = std::make_shared<rep::TableReportData>(QStringList());
        return d;
    }
    // arg applies only to the appended piece, not to kItens. Over a period the rows are sorted by
    // invoice first, because the group GHNota breaks on ID_NFVENDA; for a single invoice the
    // product order is enough.
    QString sql = kItens;
    if (o.porPeriodo)
        sql += QStringLiteral(
                   "and %1 between :DATAI and :DATAF\r\norder by VVI.ID_NFVENDA, VVI.ID_IDENTIFICADOR")
                   .arg(data);
    else
        sql += QStringLiteral("and TNV.id_nfvenda = :PMNFVENDA\r\norder by VVI.ID_IDENTIFICADOR");
    Query q(c, sql);
    q.param(QStringLiteral("PMIDFORNEC")).setInteger(o.transportador);
    // Each form of the statement has its own parameters, so this test must match the one that
    // chose the SQL above. The dates exist only in the period form and PMNFVENDA only in the
    // other.
    if (o.porPeriodo)
        periodo(q);
    else
        q.param(QStringLiteral("PMNFVENDA")).setInteger(o.idNFVenda);
    // The dereferenced table is a temporary that lives until the end of this statement. That is
    // long enough because comCliente copies the values into a new table.
    d.entregas = comCliente(c, *LeDadosConsulta(q));
    d.lotes = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("ID_NFVITEM"), QStringLiteral("NUM_LOTE"), QStringLiteral("QTIDADE")});
    Query lotes(c, QStringLiteral("select l.num_lote, i.qtidade from tb_nfv_lote i\r\n"
                                  "inner join tb_lote l on i.id_lote = l.id_lote\r\n"
                                  "where id_nfvitem = :id_nfvitem order by l.num_lote"));
    // One batch query per item row, keyed by column 0, ID_NFVITEM. The key is stored first in each
    // batch row so that MDLotes can match it to its item. An item without batches adds nothing and
    // prints no batch line.
    for (int i = 0; i < d.entregas->rowCount(); ++i) {
        const int item = d.entregas->value(i, 0).toInt();
        lotes.param(QStringLiteral("id_nfvitem")).setInteger(item);
        for (lotes.open(); !lotes.eof(); lotes.next())
            d.lotes->addRow({item, lotes.field(0).asString(), lotes.field(1).asDouble()});
        lotes.close();
    }
    d.sintetico = std::make_shared<rep::TableReportData>(QStringList());
    return d;
}

// Two totals over the same invoices: quantity per product, and quantity per product and batch. The
// carrier, period and status conditions must stay equal in both statements, otherwise the batches
// under a product would describe other invoices than its total. The period here is always the
// issue date, both ends included.
TDadosRomaneio CarregaRomaneio(platform::db::Connection &c, int transportador, const QDate &inicial,
                               const QDate &final)
{
    TDadosRomaneio d;
    Query q(c,
            QStringLiteral("select VVI.ID_IDENTIFICADOR, SUM(VVI.QTD_ITEM) as QUANTIDADE, VVI.DESCRICAO as "
                           "DESC_GRADE, TEP.COD_BARRA\r\n"
                           "from v_nfv_item VVI\r\n"
                           "left join TB_NFVENDA TNV on VVI.id_nfvenda = TNV.id_nfvenda\r\n"
                           "left join tb_nfv_transportador TTR on VVI.id_nfvenda = ttr.id_nfvenda\r\n"
                           "left join tb_est_produto TEP on TEP.id_identificador = VVI.id_identificador\r\n"
                           "where TTR.id_Fornec = :PMIDFORNEC and coalesce(TNV.STATUS, '') <> 'C'\r\n"
                           "and TNV.DT_EMISSAO between :PMDATAINICIAL and :PMDATAFINAL\r\n"
                           "group by VVI.ID_IDENTIFICADOR, VVI.DESCRICAO, TEP.COD_BARRA\r\n"
                           "order by VVI.ID_IDENTIFICADOR"));
    // the batches of the same invoices: a cancelled invoice gives no batch line either
    Query l(c, QStringLiteral(
                   "select nfi.id_identificador, l.num_lote, sum(i.qtidade) as qtidade from tb_nfv_lote i\r\n"
                   "inner join tb_lote l on i.id_lote = l.id_lote\r\n"
                   "inner join tb_nfv_item nfi on i.id_nfvitem = nfi.id_nfvitem\r\n"
                   "inner join tb_nfvenda nf on nfi.id_nfvenda = nf.id_nfvenda\r\n"
                   "left join tb_nfv_transportador TTR on nf.id_nfvenda = ttr.id_nfvenda\r\n"
                   "where nf.DT_EMISSAO between :PMDATAINICIAL and :PMDATAFINAL\r\n"
                   "and ttr.id_fornec = :PMIDFORNEC and coalesce(nf.STATUS, '') <> 'C'\r\n"
                   "group by nfi.id_identificador, l.num_lote\r\norder by nfi.id_identificador, l.num_lote"));
    // The two statements use the same three parameter names, which lets one loop bind both and
    // keeps their filters on identical values.
    for (Query *x : {&q, &l}) {
        x->param(QStringLiteral("PMIDFORNEC")).setInteger(transportador);
        x->param(QStringLiteral("PMDATAINICIAL")).setDate(inicial);
        x->param(QStringLiteral("PMDATAFINAL")).setDate(final);
    }
    d.romaneio = LeDadosConsulta(q);
    d.lotes = LeDadosConsulta(l);
    return d;
}

// Adds the bands of both variants to the first page, which must already exist. Nothing is read
// from the database here: the texts hold expressions that are resolved at print time, after
// ConfiguraRelEntregas has bound the data.
void MontaRelEntregas(rep::Report &r)
{
    rep::ReportPage &p = *r.pages.front();
    rep::Band &linha = p.addBand(rep::BandKind::ColumnHeader, QStringLiteral("CHTransportadora"), 18);
    texto(linha, "MMTransportadora", 0, 1, LarguraRelatorio,
          QStringLiteral("[NomeTransportadora] [FoneTransportadora]"), true);
    // invoice by invoice
    rep::Band &gh = p.addBand(rep::BandKind::GroupHeader, QStringLiteral("GHNota"), 126);
    // Bands are linked by name, and MDEntregas and GFNota are only created further down. Renaming
    // one means changing each string that mentions it, including the lists in
    // ConfiguraRelEntregas.
    gh.dataBand = QStringLiteral("MDEntregas");
    gh.condition = QStringLiteral("[%1.ID_NFVENDA]").arg(kDsEntregas);
    gh.footer = QStringLiteral("GFNota");
    gh.keepTogether = true;
    const QString ds = kDsEntregas;
    rep::TextObject &nota = TextoLinhaRelatorio(
        gh, QStringLiteral("MMNota"), 0, 2, LarguraRelatorio,
        QStringLiteral(
            "Nota Fiscal - Número: [%1.NF_NUMERO]  Série: [%1.NF_SERIE]  Modelo: [%1.NF_MODELO] Vendedor: "
            "[%1.NOME]")
            .arg(ds),
        true);
    nota.fill = rep::colorFromInt(14211288);
    texto(gh, "MMCliente", 0, 20, LarguraRelatorio, QStringLiteral("Cliente: [%1.NOME_CLI]").arg(ds));
    texto(gh, "MMEndereco", 0, 36, LarguraRelatorio, QStringLiteral("Endereço: [%1.ENDERECO_CLI]").arg(ds));
    texto(gh, "MMMunicipio", 0, 52, 500, QStringLiteral("Município: [%1.CIDADE_CLI] - [%1.UF_CLI]").arg(ds));
    texto(gh, "MMCep", 500, 52, 218, QStringLiteral("CEP: [%1.CEP_CLI]").arg(ds));
    texto(
        gh, "MMFones1", 0, 68, LarguraRelatorio,
        QStringLiteral(
            "Fone Comer.: [%1.FONECOMER_CLI]   Fone Resid.: [%1.FONERES_CLI]   Cel/0800: [%1.FONECEL_CLI]   "
            "Fax.: [%1.FONEFAX_CLI]")
            .arg(ds));
    texto(gh, "MMItens", 0, 88, 200, QStringLiteral("Itens:"), true);
    // One table drives both the heading in the group band and the value in the data band, so the
    // two cannot drift apart. The last column ends at 560 + 158 = 718, the same right edge as the
    // postal code text, 500 + 218. The description starts at 160, ten units after the
    // right-aligned quantity ends at 150.
    const struct
    {
        const char *titulo, *campo;
        double x, w;
        bool direita;
    } colunas[] = {{"Ident.", "ID_IDENTIFICADOR", 0, 60, true},
                   {"Quantidade", "QUANTIDADE", 60, 90, true},
                   {"  Descrição", "DESC_GRADE", 160, 400, false},
                   {"Código de Barras", "COD_BARRA", 560, 158, false}};
    rep::Band &md = p.addBand(rep::BandKind::MasterData, QStringLiteral("MDEntregas"), AlturaLinhaRelatorio);
    md.dataSet = kDsEntregas;
    int i = 0;
    for (const auto &c : colunas) {
        // Headings are numbered and sit at height 106, at the bottom of the 126-high group header,
        // so they repeat for each invoice. Values are named after their field instead, for example
        // MMEntregasQUANTIDADE.
        rep::TextObject &t = TextoLinhaRelatorio(gh, QStringLiteral("MMColEntregas%1").arg(i++), c.x, 106,
                                                 c.w, QString::fromUtf8(c.titulo), true);
        t.frame = rep::FrameBottom;
        rep::TextObject &v =
            TextoLinhaRelatorio(md, QStringLiteral("MMEntregas%1").arg(QLatin1String(c.campo)), c.x, 0, c.w,
                                QStringLiteral("[%1.%2]").arg(ds, QLatin1String(c.campo)));
        if (c.direita)
            t.hAlign = v.hAlign = rep::HAlign::Right;
        if (QLatin1String(c.campo) == QLatin1String("QUANTIDADE"))
            v.displayFormat = kMascaraPreco;
    }
    rep::Band &lotes = p.addBand(rep::BandKind::DetailData, QStringLiteral("MDLotes"), AlturaLinhaRelatorio);
    lotes.dataSet = kDsLotes;
    lotes.master = md.name;
    // Pairs each batch row with the item that has the same ID_NFVITEM. The column must exist under
    // this name in both tables.
    lotes.masterFields = lotes.detailFields = QStringLiteral("ID_NFVITEM");
    texto(lotes, "MMLote", 60, 0, 300, QStringLiteral("Lote: [%1.NUM_LOTE]").arg(kDsLotes));
    TextoLinhaRelatorio(lotes, QStringLiteral("MMLoteQtd"), 360, 0, 200,
                        QStringLiteral("Quantidade: [%1.QTIDADE]").arg(kDsLotes))
        .displayFormat = kPreco;
    // the item's observation, only when it has one
    rep::Band &obs = p.addBand(rep::BandKind::Child, QStringLiteral("CHObs"), AlturaLinhaRelatorio);
    md.child = obs.name;
    rep::TextObject &o = TextoLinhaRelatorio(obs, QStringLiteral("MMObs"), 60, 0, 658,
                                             QStringLiteral("Obs: [%1.OBSERVACAO]").arg(ds));
    // Long observations wrap, and both the text and its band have to stretch, or the extra lines
    // would not fit the fixed line height.
    o.wordWrap = o.stretch = true;
    obs.stretch = true;
    // Runs before each print of the band and sets visible either way, so an item without an
    // observation does not inherit the state of the previous one. The closure keeps a reference to
    // the report, which therefore must not be moved or copied to another object after being built.
    obs.beforePrint = [&r](rep::Band &b) {
        b.visible = !r.value(kDsEntregas + QStringLiteral(".OBSERVACAO")).toString().trimmed().isEmpty();
    };
    rep::Band &gf = p.addBand(rep::BandKind::GroupFooter, QStringLiteral("GFNota"), 8);
    gf.addLine(QStringLiteral("LNNota"), 0, 4, LarguraRelatorio, 0);
    // one line per invoice, by date
    rep::Band &gs = p.addBand(rep::BandKind::GroupHeader, QStringLiteral("GHData"), 40);
    gs.dataBand = QStringLiteral("MDSintetico");
    gs.condition = QStringLiteral("[%1.DATA_NF]").arg(kDsSintetico);
    gs.footer = QStringLiteral("GFData");
    TextoLinhaRelatorio(gs, QStringLiteral("MMData"), 0, 2, LarguraRelatorio,
                        QStringLiteral("Data de [TipoData]: [%1.DATA_NF]").arg(kDsSintetico), true)
        .displayFormat = QStringLiteral("dd/mm/yyyy");
    rep::Band &ms = p.addBand(rep::BandKind::MasterData, QStringLiteral("MDSintetico"), AlturaLinhaRelatorio);
    ms.dataSet = kDsSintetico;
    // Here a column carries a whole expression template rather than a field name, because the city
    // column joins two fields: "[%1.CIDADE] - [%1.UF]" gets the data set name in both places.
    const struct
    {
        const char *titulo, *modelo;
        double x, w;
        bool direita;
    } sint[] = {{"Nota Fiscal", "[%1.NF_NUMERO]", 0, 80, true},
                {"Cidade", "[%1.CIDADE] - [%1.UF]", 90, 200, false},
                {"Cliente", "[%1.CLIENTE]", 290, 250, false},
                {"Volume(s)", "[%1.QTD_VOLUME]", 540, 70, true},
                {"Valor", "[%1.TOT_NF]", 610, 108, true}};
    i = 0;
    for (const auto &c : sint) {
        rep::TextObject &t = TextoLinhaRelatorio(gs, QStringLiteral("MMColSint%1").arg(i), c.x, 22, c.w,
                                                 QString::fromUtf8(c.titulo), true);
        t.frame = rep::FrameBottom;
        // The index advances only here, after the heading used it, so heading and value share a
        // number: "Valor", the fifth entry, becomes MMColSint4 and MMSint4. The lookup after the
        // loop relies on that, so inserting or reordering columns means changing it too.
        rep::TextObject &v = TextoLinhaRelatorio(ms, QStringLiteral("MMSint%1").arg(i++), c.x, 0, c.w,
                                                 QString::fromLatin1(c.modelo).arg(kDsSintetico));
        if (c.direita)
            t.hAlign = v.hAlign = rep::HAlign::Right;
    }
    r.findText(QStringLiteral("MMSint4"))->displayFormat = kPreco;
    rep::Band &gfs = p.addBand(rep::BandKind::GroupFooter, QStringLiteral("GFData"), 4);
    // The sums restart with each GHData group, giving totals per date. The names are built as Soma
    // plus the field, and the footer expressions [SomaQTD_VOLUME] and [SomaTOT_NF] must match
    // them. The footer values reuse position and width of their columns, 540/70 and 610/108, to
    // line up beneath them.
    for (const char *campo : {"QTD_VOLUME", "TOT_NF"})
        r.addAggregate(QStringLiteral("Soma%1").arg(QLatin1String(campo)), rep::AggregateFunction::Sum,
                       kDsSintetico + QLatin1Char('.') + QLatin1String(campo), ms.name,
                       rep::AggregateReset::Group, gs.name);
    AdicionaLinhaRodape(gfs, QStringLiteral("MMTotVolumes"), QStringLiteral("Quantidade Total de Volumes:"),
                        0, {{QStringLiteral("[SomaQTD_VOLUME]"), 540, 70}});
    AdicionaLinhaRodape(gfs, QStringLiteral("MMTotNotas"), QStringLiteral("Valor Total das Notas Fiscais:"),
                        1, {{QStringLiteral("[SomaTOT_NF]"), 610, 108}});
    r.findText(QStringLiteral("MMTotVolumesV0"))->displayFormat = QStringLiteral("#,##0");
    // Declares the variables with empty values so that the expressions using them have something
    // to resolve to; the real texts are set in ConfiguraRelEntregas.
    for (const char *v : {"NomeTransportadora", "FoneTransportadora", "TipoData"})
        r.setVariable(QLatin1String(v), QString());
}

// Expects a report already built by MontaRelEntregas on a base layout that contains MMTituloRel,
// since the results of findText and findBand are used without a null test. The options must be the
// ones the data was loaded with.
void ConfiguraRelEntregas(rep::Report &r, const TOpcoesEntregas &o, const TTransportadora &t,
                          const TDadosEntregas &d)
{
    // Builds a table with the named columns and no rows, for the variant that is not printed.
    // Expressions such as [frxDBDSEntregas.NOME_CLI] still find their column then. The lists below
    // have to follow the columns of kItens, comCliente and the one-line statement whenever those
    // change.
    const auto vazio = [](const char *campos) {
        return std::make_shared<rep::TableReportData>(QString::fromLatin1(campos).split(QLatin1Char(',')));
    };
    const bool sintetico = o.porPeriodo && o.sintetico;
    r.setDataSet(
        kDsEntregas,
        sintetico
            ? vazio("ID_NFVITEM,ID_IDENTIFICADOR,NOME,OBSERVACAO,QUANTIDADE,DESC_GRADE,COD_BARRA,ID_CLIENTE,"
                    "ID_NFVENDA,NF_NUMERO,NF_SERIE,NF_MODELO,NOME_CLI,ENDERECO_CLI,BAIRRO_CLI,CIDADE_CLI,"
                    "UF_CLI,CEP_CLI,FONECOMER_CLI,FONECEL_CLI,FONERES_CLI,FONEFAX_CLI")
            : d.entregas);
    r.setDataSet(kDsLotes, sintetico ? vazio("ID_NFVITEM,NUM_LOTE,QTIDADE") : d.lotes);
    r.setDataSet(kDsSintetico,
                 sintetico ? d.sintetico
                           : vazio("DATA_NF,CIDADE,UF,CLIENTE,ID_NFVENDA,NF_NUMERO,QTD_VOLUME,TOT_NF"));
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Relatório de Entregas");
    r.setVariable(QStringLiteral("NomeTransportadora"), t.nome);
    r.setVariable(QStringLiteral("FoneTransportadora"), TextoFoneTransportadora(t.fone));
    r.setVariable(QStringLiteral("TipoData"),
                  o.dataSaida ? QStringLiteral("Saída") : QStringLiteral("Emissão"));
    // Visibility is set explicitly for both groups of bands, true as well as false, so the same
    // report object can be configured again with the other variant.
    for (const char *b : {"GHNota", "MDEntregas", "MDLotes", "GFNota"})
        r.findBand(QLatin1String(b))->visible = !sintetico;
    for (const char *b : {"GHData", "MDSintetico", "GFData"})
        r.findBand(QLatin1String(b))->visible = sintetico;
}

// Builds the load list on the first page: carrier line, product table, and batches as detail rows
// of each product. The column widths 60 + 90 + 410 + 158 add up to 718, the same width as the
// deliveries layout.
void MontaRelRomaneio(rep::Report &r)
{
    rep::ReportPage &p = *r.pages.front();
    rep::Band &linha = p.addBand(rep::BandKind::ColumnHeader, QStringLiteral("CHTransportadora"), 18);
    texto(linha, "MMTransportadora", 0, 1, LarguraRelatorio,
          QStringLiteral("[NomeTransportadora] [FoneTransportadora]"), true);
    AdicionaTabelaRelatorio(
        r, {kDsRomaneio,
            QStringLiteral("Romaneio"),
            QString(),
            {{QStringLiteral("Ident."), QStringLiteral("ID_IDENTIFICADOR"), 60, true},
             {QStringLiteral("Quantidade"), QStringLiteral("QUANTIDADE"), 90, true, kMascaraPreco},
             {QStringLiteral("  Descrição"), QStringLiteral("DESC_GRADE"), 410},
             {QStringLiteral("  Código de Barras"), QStringLiteral("COD_BARRA"), 158}}});
    // The band names HDRomaneio and MDRomaneio derive from the table name "Romaneio" given to
    // AdicionaTabelaRelatorio above, so changing that name breaks these lookups and the master
    // link below. The heading is reprinted because a long list runs over several pages.
    r.findBand(QStringLiteral("HDRomaneio"))->fill = rep::colorFromInt(13421772);
    r.findBand(QStringLiteral("HDRomaneio"))->reprintOnNewPage = true;
    rep::Band &lotes =
        p.addBand(rep::BandKind::DetailData, QStringLiteral("MDLotesRomaneio"), AlturaLinhaRelatorio);
    lotes.dataSet = kDsLotes;
    lotes.master = QStringLiteral("MDRomaneio");
    lotes.masterFields = lotes.detailFields = QStringLiteral("ID_IDENTIFICADOR");
    texto(lotes, "MMLote", 60, 0, 300, QStringLiteral("Lote: [%1.NUM_LOTE]").arg(kDsLotes));
    TextoLinhaRelatorio(lotes, QStringLiteral("MMLoteQtd"), 360, 0, 200,
                        QStringLiteral("Quantidade: [%1.QTIDADE]").arg(kDsLotes))
        .displayFormat = kPreco;
    for (const char *v : {"NomeTransportadora", "FoneTransportadora"})
        r.setVariable(QLatin1String(v), QString());
}

// Needs MontaRelRomaneio to have run first. There is just one variant, so no band is hidden, and
// the tables go in as loaded, columns included, even when they have no rows.
void ConfiguraRelRomaneio(rep::Report &r, const TTransportadora &t, const TDadosRomaneio &d)
{
    r.setDataSet(kDsRomaneio, d.romaneio);
    r.setDataSet(kDsLotes, d.lotes);
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Romaneio de Cargas");
    r.setVariable(QStringLiteral("NomeTransportadora"), t.nome);
    r.setVariable(QStringLiteral("FoneTransportadora"), TextoFoneTransportadora(t.fone));
}

} // namespace tavil::backoffice
