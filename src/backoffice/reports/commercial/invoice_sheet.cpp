/*
 * Gathers everything the printed sheet of one sale invoice shows into in-memory tables.
 * CarregaFichaNFVenda is the entry point: it reads the invoice header first, then uses the
 * customer, number, model, series and tax-sharing totals found there to load or build the other
 * parts. The SQL and text functions above it hold the statements and wording and keep no state. An
 * unknown invoice raises no error here: the header table simply has no row, and values read from
 * it become null, zero or empty.
 */
#include "backoffice/reports/commercial/invoice_sheet.h"

#include <QSet>

#include "backoffice/reports/registrations/report_sections.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "shared/routines/finance/receivable_codes.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::db::Query;

QStringList SecoesFichaNFVenda()
{
    return {QStringLiteral("Destinatário"),
            QStringLiteral("Dados dos Produtos/Serviços"),
            QStringLiteral("Cálculo dos Impostos"),
            QStringLiteral("Transportador/Volumes Transportados"),
            QStringLiteral("Fatura"),
            QStringLiteral("Dados Adicionais")};
}

// Returns one invoice's header with its totals. An invoice not yet numbered shows its id:
// NF_NUMERO 0 with id 845 prints 845. The receivables' document key is built from this same
// column, so changing the case expression also changes which instalments are found. The two
// subqueries sum per invoice before joining, so several items cannot multiply the header row, and
// the left joins keep invoices without an NF-e, tax sharing or FCP. PMIDNFVENDA occurs three times
// under one name.
QString SQLNotaFiscalFicha()
{
    return QStringLiteral(
        "select distinct case when v.nf_numero = 0 then v.id_nfvenda else v.nf_numero end as nf_numero, "
        "v.ID_NFVENDA, v.NF_SERIE, v.NF_MODELO, v.ID_NATOPE, v.NAT_OPERACAO, v.CFOP, v.QTD_VOLUME, "
        "v.NUM_VOLUME, v.ESPECIE, v.MARCA, v.PES_LIQUIDO, v.PES_BRUTO, v.TIPO_FRETE, v.ID_CLIENTE, v.CLIENTE, "
        "v.DT_EMISSAO, v.ID_PARCELA, v.ID_VENDEDOR, fu.NOME as VENDEDOR, v.DT_SAIDA, v.HR_SAIDA, "
        "v.TOT_DESCONTO, v.TOT_FRETE, v.TOT_SEGURO, v.TOT_DESPESA, v.TOT_ICMS, v.TOT_ST, v.TOT_PIS, v.TOT_IPI, "
        "v.TOT_ISS, v.TOT_COFINS, v.TOT_BC_ST, v.TOT_BC_ICMS, v.TOT_BC_ISS, v.TOT_SERVICO, v.TOT_PRODUTO, "
        "v.TOT_NF, v.TOT_VLR_ICM_DESO, v.PARCELAMENTO, v.STATUS, v.LOC_EMBARQ, v.UF_EMBARQ, v.LOC_DESPACHO, "
        "v.ID_FMAPGTO, v.TOT_TOTTRIB, v.TOT_TRIB_FED, v.TOT_TRIB_EST, v.TOT_TRIB_MUN, v.PROD_REV, v.IND_PRES, "
        "v.IND_IE_DEST, v.VLR_TROCO, v.TOT_PIS_PRODUTO, v.TOT_PIS_SERVICO, v.TOT_COFINS_PRODUTO, "
        "v.TOT_COFINS_SERVICO, v.TOT_RET_PIS_COF_CSLL, v.SUBTRAI_ICMS_DESON, v.TOT_FCP_ST, "
        "tfcp.TOT_FCP, tfcp.TOT_FCP_ST_RET, tb_nfe.id_nfe, "
        "cast(c.justificativa as varchar(200)) as justificativa, "
        "tpar.tot_partilha_remet, tpar.tot_partilha_dest, tpar.tot_partilha_fcp "
        "from V_NFV v "
        "left join TB_FUNCIONARIO fu on fu.ID_FUNCIONARIO = v.ID_VENDEDOR "
        "left join tb_nfe on tb_nfe.id_nfvenda = v.id_nfvenda "
        "left join tb_nfe_canc c on c.id_registro = tb_nfe.id_registro "
        "left join (select i.id_nfvenda, sum(p.VLR_ICMS_REMET) as TOT_PARTILHA_REMET, "
        "sum(p.VLR_ICMS_DEST) as TOT_PARTILHA_DEST, sum(p.VLR_FCP) as TOT_PARTILHA_FCP "
        "from TB_NFV_ITEM_ICMS_PARTILHA p join tb_nfv_item i on i.id_nfvitem = p.id_nfvitem "
        "where i.id_nfvenda = :PMIDNFVENDA group by i.id_nfvenda) tpar on tpar.id_nfvenda = v.id_nfvenda "
        "left join (select i.id_nfvenda, sum(f.VLR_FCP) as TOT_FCP, sum(f.VLR_FCP_ST_RET) as TOT_FCP_ST_RET "
        "from tb_nfv_item_fcp f join tb_nfv_item i on i.id_nfvitem = f.id_nfvitem "
        "where i.id_nfvenda = :PMIDNFVENDA group by i.id_nfvenda) tfcp on tfcp.id_nfvenda = v.id_nfvenda "
        "where v.ID_NFVENDA = :PMIDNFVENDA ");
}

// Both forms return the same column names, so CarregaFichaNFVenda can read either. The summary
// form has one row per item and fills the serial and batch columns with constants. The full form
// repeats an item for each combination of serial and batch: two serials and no batch give two
// rows. The coalesce on the discount matters because 100 minus null would be null, not 100.
QString SQLItensFicha(bool resumo)
{
    if (resumo)
        return QStringLiteral(
            "select nfi.*, ' ' as SERIAL, ' ' as NUM_LOTE, cast(0 as numeric(15,4)) as QTIDADE, "
            "cast('01.01.2018' as date) as DT_VALIDAD, "
            "i2.VLR_TOTAL - coalesce(i2.VLR_DESC, 0) as VLR_LIQUIDO, i2.RET_PIS_COF_CSLL as RET_PIS_COF_CSLL_ITEM, "
            "i2.RET_IRRF as RET_IRRF_ITEM, tp.DESCRICAO as DESCR_TAB_PRECO "
            "from V_NFV_ITEM nfi "
            "join tb_nfv_item i2 on i2.id_nfvitem = nfi.id_nfvitem "
            "left join tb_est_tab_preco tp on tp.id_tab_preco = i2.id_tab_preco "
            "where nfi.ID_NFVENDA = :PMIDNFVENDA "
            "order by nfi.ID_NFVITEM");
    // every item prints, with or without serials and batches
    return QStringLiteral("select nfi.*, nfs.NUM_SERIAL as SERIAL, tl.num_lote, tnl.qtidade, tl.dt_validad, "
                          "i2.VLR_TOTAL - coalesce(i2.VLR_DESC, 0) as VLR_LIQUIDO, i2.RET_PIS_COF_CSLL as RET_PIS_COF_CSLL_ITEM, i2.RET_IRRF as RET_IRRF_ITEM, tp.DESCRICAO as DESCR_TAB_PRECO "
                          "from V_NFV_ITEM nfi "
                          "join tb_nfv_item i2 on i2.id_nfvitem = nfi.id_nfvitem "
                          "left join tb_est_tab_preco tp on tp.id_tab_preco = i2.id_tab_preco "
                          "left join v_nfv_item_serial nfs on nfs.ID_NFVITEM = nfi.ID_NFVITEM "
                          "left join tb_nfv_lote tnl on tnl.id_nfvitem = nfi.id_nfvitem "
                          "left join tb_lote tl on tl.id_lote = tnl.id_lote "
                          "where nfi.ID_NFVENDA = :PMIDNFVENDA "
                          "order by nfi.ID_NFVITEM, nfs.NUM_SERIAL");
}

// The meaning of a freight code depends on the NF-e layout. Under "4.00", codes 0 to 4 have their
// own text, and anything else, null and non-numeric included, falls to text 9. In other versions
// only 0, 1, 2 and 9 are known and the rest gives an empty string. So code "3" prints a text under
// 4.00 and nothing otherwise.
QString TextoFretePorConta(const QVariant &tipoFrete, const QString &versaoNFe)
{
    const QString t = tipoFrete.isNull() ? QString() : tipoFrete.toString().trimmed();
    if (versaoNFe.trimmed() == QLatin1String("4.00")) {
        static const char *const textos[] = {"0-Contrat. Frete p/conta do Remet.(CIF)",
                                             "1-Contrat. Frete p/conta do Dest.(FOB)",
                                             "2-Contrat. Frete p/conta de Terceiros",
                                             "3-Transp. Próprio p/conta do Remet.",
                                             "4-Transp. Próprio p/conta do Dest."};
        bool ok = false;
        // toInt returns 0 on failure, and 0 is a valid code, so ok has to be tested or an empty
        // freight type would print as code 0.
        const int n = t.toInt(&ok);
        if (ok && n >= 0 && n <= 4)
            return QString::fromUtf8(textos[n]);
        return QStringLiteral("9-Sem Ocorrência de Transporte.");
    }
    if (t == QLatin1String("0"))
        return QStringLiteral("0-Emitente");
    if (t == QLatin1String("1"))
        return QStringLiteral("1-Dest/Rem");
    if (t == QLatin1String("2"))
        return QStringLiteral("2-Terceiros");
    if (t == QLatin1String("9"))
        return QStringLiteral("9-Sem frete");
    return {};
}

// Without any positive amount the text comes back untouched, not even trimmed. With at least one,
// all three lines are written, zeros included: amounts 0, 30 and 0 still give three lines. The
// line break is added only after existing text, so the result never starts with an empty line.
QString IncluiPartilhaICMS(const QString &descCmpl, double remetente, double destino, double fcp)
{
    if (!(remetente > 0 || destino > 0 || fcp > 0))
        return descCmpl;
    const auto valor = [](double v) {
        return platform::FormatFloat(QStringLiteral("###,###,##0.00"), v);
    };
    QString r = descCmpl.trimmed();
    if (!r.isEmpty())
        r += QLatin1Char('\n');
    return r + QStringLiteral("Valor da partilha ICMS da UF Remetente: R$ ") + valor(remetente) +
           QLatin1Char('\n') + QStringLiteral("Valor da partilha ICMS da UF Destino: R$ ") + valor(destino) +
           QLatin1Char('\n') + QStringLiteral("Valor do FCP UF Destino: R$ ") + valor(fcp);
}

namespace {

// Runs `sql` with the invoice (PMIDNFVENDA) or a text (DOC) bound.
std::shared_ptr<rep::TableReportData> le(platform::db::Connection &conexao, const QString &sql, int id,
                                         const QString &documento = QString())
{
    Query q(conexao, sql);
    // The choice rests on null, not on empty: leaving out the argument binds the id, while any
    // non-null text, even an empty one, binds DOC. The statement must contain the parameter that
    // gets chosen.
    if (documento.isNull())
        q.param(QStringLiteral("PMIDNFVENDA")).setInteger(id);
    else
        q.param(QStringLiteral("DOC")).setString(documento);
    return LeDadosConsulta(q);
}

// A tolerant read: an unknown column or a row past the end gives a null QVariant, which converts
// to 0 or an empty string. The name is compared exactly, so it must be uppercase, as Firebird
// returns unquoted names.
QVariant campo(const rep::TableReportData &d, int linha, const QString &nome)
{
    const int c = d.fieldNames().indexOf(nome);
    return c < 0 || linha >= d.rowCount() ? QVariant() : d.value(linha, c);
}

// The recipient as the sheet prints it: the CNPJ and state registration of a company, else the CPF and
// identity number.
std::shared_ptr<rep::TableReportData> cliente(platform::db::Connection &conexao, int id)
{
    Query q(conexao, QStringLiteral(
                         "select c.NOME, pj.CNPJ, pj.INSC_ESTAD, pf.CPF, pf.IDENTIDADE, c.END_TIPO, c.END_LOGRAD, "
                         "c.END_NUMERO, c.END_COMPLE, c.END_BAIRRO, c.END_CEP, cid.NOME as CIDADE, cid.SIGLA_UF, "
                         "c.DDD_COMER, c.FONE_COMER, c.DDD_CELUL, c.FONE_CELUL "
                         "from TB_CLIENTE c left join TB_CLI_PJ pj on pj.ID_CLIENTE = c.ID_CLIENTE "
                         "left join TB_CLI_PF pf on pf.ID_CLIENTE = c.ID_CLIENTE "
                         "left join TB_CIDADE_SIS cid on cid.ID_CIDADE = c.ID_CIDADE "
                         "where c.ID_CLIENTE = :PMIDCLIENTE"));
    q.param(QStringLiteral("PMIDCLIENTE")).setInteger(id);
    // These names match the addRow call below by position. ROT_DOC and ROT_IE carry the labels, so
    // the layout needs no test for company or person. A customer that is not found leaves the
    // table with its columns and no row.
    auto d = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("NOME"), QStringLiteral("ROT_DOC"), QStringLiteral("DOC"),
                    QStringLiteral("ENDERECO"), QStringLiteral("MUNICIPIO"), QStringLiteral("MUNICIPIO_UF"),
                    QStringLiteral("CEP"), QStringLiteral("ROT_IE"), QStringLiteral("IE"),
                    QStringLiteral("FONE")});
    q.open();
    if (!q.eof()) {
        const auto t = [&q](const char *nome) { return q.field(QLatin1String(nome)).asString().trimmed(); };
        // A filled CNPJ decides that the customer is a company, not the mere presence of a
        // TB_CLI_PJ row. With a blank CNPJ the sheet shows CPF and identity number.
        const bool pj = !t("CNPJ").isEmpty();
        // Each optional part brings its own separator, so missing parts leave no trace: "Rua",
        // "das Flores", "120" and district "Centro" give "Rua das Flores, 120 - Centro".
        QString endereco = (t("END_TIPO") + QLatin1Char(' ') + t("END_LOGRAD")).trimmed();
        if (!t("END_NUMERO").isEmpty())
            endereco += QStringLiteral(", ") + t("END_NUMERO");
        if (!t("END_COMPLE").isEmpty())
            endereco += QStringLiteral(" - ") + t("END_COMPLE");
        if (!t("END_BAIRRO").isEmpty())
            endereco += QStringLiteral(" - ") + t("END_BAIRRO");
        const QString ddd = t("DDD_COMER").isEmpty() && t("FONE_COMER").isEmpty() ? t("DDD_CELUL") : t("DDD_COMER");
        const QString fone = t("FONE_COMER").isEmpty() ? t("FONE_CELUL") : t("FONE_COMER");
        d->addRow({t("NOME"), pj ? QStringLiteral("CNPJ:") : QStringLiteral("CPF:"), pj ? t("CNPJ") : t("CPF"),
                   endereco, t("CIDADE"), t("CIDADE") + QLatin1Char('-') + t("SIGLA_UF"), t("END_CEP"),
                   pj ? QStringLiteral("IE:") : QStringLiteral("RG:"), pj ? t("INSC_ESTAD") : t("IDENTIDADE"),
                   ddd.isEmpty() ? fone : QStringLiteral("(%1) %2").arg(ddd, fone)});
    }
    q.close();
    return d;
}

} // namespace

// The header must be loaded first because the customer, the document key and the tax-sharing
// amounts are taken from it. itemResumo selects the summary item statement and leaves the serials
// table empty. All tables are created in every case, so no pointer in the result is null.
TDadosFichaNFVenda CarregaFichaNFVenda(platform::db::Connection &conexao, int id, bool itemResumo)
{
    const int nf = id;
    TDadosFichaNFVenda d;
    d.nota = le(conexao, SQLNotaFiscalFicha(), nf);
    d.cliente = cliente(conexao, campo(*d.nota, 0, QStringLiteral("ID_CLIENTE")).toInt());

    // one row per item (its first row), the serials and batches as detail rows, the observations appended
    const auto linhas = le(conexao, SQLItensFicha(itemResumo), nf);
    QStringList campos = linhas->fieldNames();
    campos << QStringLiteral("OBSERVACAO");
    d.itens = std::make_shared<rep::TableReportData>(campos);
    // The TEM_ columns are 0/1 flags saying whether the serial, the batch and a positive batch
    // quantity exist, so the layout can decide what to print without testing the texts itself.
    d.seriais = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("ID_NFVITEM"), QStringLiteral("SERIAL"), QStringLiteral("NUM_LOTE"),
                    QStringLiteral("QTIDADE"), QStringLiteral("DT_VALIDAD"),
                    QStringLiteral("TEM_SERIAL"), QStringLiteral("TEM_LOTE"), QStringLiteral("TEM_QTDE")});
    const int cItem = linhas->fieldNames().indexOf(QStringLiteral("ID_NFVITEM"));
    QSet<qlonglong> vistos;
    Query obs(conexao, QStringLiteral("select vobs.observacao from v_nfv_item_obs vobs "
                                      "where vobs.id_nfvitem = :ID"));
    for (int i = 0; i < linhas->rowCount(); ++i) {
        const QVariant item = linhas->value(i, cItem);
        const auto valor = [&](const char *nome) { return campo(*linhas, i, QLatin1String(nome)); };
        const QString serial = valor("SERIAL").toString().trimmed();
        const QString lote = valor("NUM_LOTE").toString().trimmed();
        // This must stay before the duplicate test below, since the repeated rows of an item are
        // the ones that carry its further serials and batches. Item 51 with three batches arrives
        // as three rows: all three are added here, but only the first goes on to the item table.
        if (!itemResumo && (!serial.isEmpty() || !lote.isEmpty()))
            d.seriais->addRow({item, serial, lote, valor("QTIDADE"), valor("DT_VALIDAD"), serial.isEmpty() ? 0 : 1,
                               lote.isEmpty() ? 0 : 1, valor("QTIDADE").toDouble() > 0 ? 1 : 0});
        if (vistos.contains(item.toLongLong()))
            continue;
        vistos.insert(item.toLongLong());
        QString observacao;
        obs.param(QStringLiteral("ID")).setInteger(item.toLongLong());
        // An item may have several observation rows. They are joined with spaces, and the leading
        // space is trimmed when the value is appended as the last column, OBSERVACAO.
        for (obs.open(); !obs.eof(); obs.next())
            observacao += QLatin1Char(' ') + obs.field(0).asString();
        obs.close();
        QVariantList linha;
        for (int c = 0; c < linhas->fieldNames().size(); ++c)
            linha << linhas->value(i, c);
        linha << observacao.trimmed();
        d.itens->addRow(linha);
    }

    d.transportadora = le(conexao,
                          QStringLiteral("select v.*, t.ANTT from V_TRANSPORTADOR_NFV v "
                                         "join TB_NFV_TRANSPORTADOR t on t.ID_NFVENDA = v.ID_NFVENDA "
                                         "where v.ID_NFVENDA = :PMIDNFVENDA"),
                          nf);
    // Builds the reference under which the invoice's receivables are looked up. Without a header
    // row the key stays empty, which the query below handles separately.
    const QString documento =
        d.nota->rowCount() == 0
            ? QString()
            : shared::MontaDocumentoConta(campo(*d.nota, 0, QStringLiteral("NF_NUMERO")).toInt(),
                                          campo(*d.nota, 0, QStringLiteral("NF_MODELO")).toString(),
                                          campo(*d.nota, 0, QStringLiteral("NF_SERIE")).toString(),
                                          QStringLiteral("NFVENDA"));
    // Finds the instalments by prefix, so one document key returns all receivables whose
    // INV_REFERENCIA begins with it. An empty prefix would match every receivable in the database,
    // and a null one would make le bind the wrong parameter, so a control character is bound when
    // there is no key. The payment number is numeric on one side and text on the other, hence the
    // cast and trim. The inner joins leave out receivables without a payment form.
    d.fatura = le(conexao,
                  QStringLiteral("select VCR.ID_CTAREC, VCR.DOCUMENTO, VCR.VLR_CTAREC, VCR.DT_VENCTO, "
                                 "VCR.INV_REFERENCIA, tbp.DESCRICAO from V_CONTAS_RECEBER VCR "
                                 "inner join TB_NFVENDA_FMAPAGTO_NFCE tbf "
                                 "on cast(tbf.ID_NUMPAG as varchar(12)) = trim(VCR.ID_NUMPAG) "
                                 "inner join TB_FORMA_PAGTO_NFCE tbp on tbp.ID_FMANFCE = tbf.ID_FMANFCE "
                                 "where VCR.INV_REFERENCIA starting with :DOC order by VCR.DOCUMENTO"),
                  0, documento.isEmpty() ? QStringLiteral("\x01") : documento);

    // The complement lines, then the text typed on the invoice, as its NF-e gives them.
    const auto cmpl =
        le(conexao,
           QStringLiteral("select DESC_CMPL from (select ID_CMPL, DESC_CMPL from V_NFV_CMPL where "
                          "ID_NFVENDA = :PMIDNFVENDA union all select 3, INF_COMP_EDIT from "
                          "TB_NFVENDA where ID_NFVENDA = :PMIDNFVENDA and trim(coalesce("
                          "INF_COMP_EDIT, '')) <> '') order by ID_CMPL"),
           nf);
    QStringList textos;
    for (int i = 0; i < cmpl->rowCount(); ++i)
        textos << cmpl->value(i, 0).toString().trimmed();
    const auto soma = [&](const char *nome) { return campo(*d.nota, 0, QLatin1String(nome)).toDouble(); };
    // The table gets exactly one row, even when there is no text at all, with the lines joined by
    // line breaks. The sharing totals are null for invoices without such records and count as 0,
    // in which case IncluiPartilhaICMS adds nothing.
    d.complemento = std::make_shared<rep::TableReportData>(QStringList{QStringLiteral("DESC_CMPL")});
    d.complemento->addRow({IncluiPartilhaICMS(textos.join(QLatin1Char('\n')), soma("TOT_PARTILHA_REMET"),
                                              soma("TOT_PARTILHA_DEST"), soma("TOT_PARTILHA_FCP"))});
    return d;
}

} // namespace tavil::backoffice
