/*
 * Loads a recorded purchase invoice from the database into the datasets of TDadosNFCompra and
 * returns a TAberturaNFCompra with the display values and the outcome. AbreNFCompraGravada drives
 * the work. It refuses first, then resets the datasets, then fills them in a fixed order: header,
 * items, carrier, and after them the tables that hang on the items and the payables. The header
 * row stays in edit through the first three steps, because the item and carrier loaders write sums
 * and carrier fields into it. RecusaAtivacaoNFCompra takes plain values and decides from supplier
 * and carrier status whether the invoice may be changed.
 */
#include "backoffice/documents/purchase/rules/abertura_nfcompra.h"

#include <functional>

#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "backoffice/documents/purchase/rules/linhas_consulta.h"
#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/stock_locations.h"
#include "shared/routines/db/query_binding.h"
#include "shared/routines/system/program_values.h"

namespace tavil::backoffice::purchase_form {

using platform::Currency;
using platform::dataset::ClientDataSet;
using platform::db::Query;
using platform::db::Transaction;
using namespace consulta;

namespace {

// The left joins keep the invoice even when it has no nature, supplier, complement or fiscal
// information row, and "first 1" holds the result to one row if a joined table has several.
// ID_FMAPGTO is cast because TB_FORMA_PAGTO_SIS is matched on text. Columns taken from the joined
// tables get aliases so that they don't collide with those of TNC.*.
const QString kSqlCabecalho =
    QStringLiteral("select first 1 TNC.*, TNO.DESCRICAO as DESCNAT_OPERACAO, TNO.CFOP as CFOP_NATUREZA, "
                   "PR.NF_NUMERO as PR_NF_NUMERO, PR.NF_SERIE as PR_NF_SERIE, PR.NF_MODELO as PR_NF_MODELO, "
                   "PR.ANO_MES as PR_ANO_MES, CMP.ID_NFVENDA as INFFISCO_ID_NFVENDA, CMP.ID_NFCCOMPL as "
                   "INFFISCO_ID_NFCCOMPL, "
                   "NIF.ID_INFFISCO as INFFISCO_ID_NFEFISCO, NIF.INF_ADIC as INFFISCO_INF_ADIC, "
                   "FP.UTILIZACAO as USO_FMAPGTO, "
                   "FRN.NOME as NOME_FORNECEDOR, FRN.STATUS as STATUS_FORNECEDOR "
                   "from TB_NFCOMPRA TNC "
                   "left join TB_NAT_OPERACAO TNO on TNO.ID_NATOPE = TNC.ID_NATOPE "
                   "left join TB_NFC_PROD_RURAL PR on PR.ID_NFCOMPRA = TNC.ID_NFCOMPRA "
                   "left join TB_NFCOMPRA_COMPL CMP on CMP.ID_NFCOMPRA = TNC.ID_NFCOMPRA "
                   "left join TB_NFE_INFFISCO NIF on NIF.ID_DOC = TNC.ID_NFCOMPRA and NIF.TIPO_DOCTO = 'E' "
                   "left join TB_FORMA_PAGTO_SIS FP on FP.ID_FMAPGTO = cast(TNC.ID_FMAPGTO as varchar(11)) "
                   "left join TB_FORNECEDOR FRN on FRN.ID_FORNEC = TNC.ID_FORNEC "
                   "where TNC.ID_NFCOMPRA = ?");

// The items with the product and the columns of the tax, observation and return tables that the item
// row does not hold itself. The CST, ICMS, ST, FCP, IPI, PIS and COFINS are read from the tax rows the
// purchase's save writes (GRAVADO_...), and only without them from the item row's own columns, where an
// earlier installation stored them.
const QString kSqlItens = QStringLiteral(
    "select TNI.*, EST.ID_ESTOQUE, EST.DESCRICAO, EST.ID_TIPOITEM, "
    "coalesce(nullif(trim(ICM.CST_ICMS), ''), TNI.CST) as GRAVADO_CST, "
    "coalesce(ICM.ALIQ_ICMS, TNI.ALIQ_ICMS) as GRAVADO_ALIQ_ICMS, "
    "coalesce(ICM.POR_BC_ICMS, TNI.POR_BC_ICMS) as GRAVADO_POR_BC_ICMS, "
    "coalesce(ICM.VLR_BC_ICMS, TNI.VLR_BC_ICMS) as GRAVADO_VLR_BC_ICMS, "
    "coalesce(nullif(ICM.VLR_ICMS, 0), TNI.VLR_ICMS) as GRAVADO_VLR_ICMS, "
    "coalesce(ST.VLR_ST, TNI.VLR_ICMS_ST) as GRAVADO_VLR_ICMS_ST, coalesce(ST.MVA, TNI.MVA) as GRAVADO_MVA, "
    "coalesce(ST.POR_BC_ICMS_ST, TNI.POR_BC_ICMS_ST) as GRAVADO_POR_BC_ICMS_ST, "
    "coalesce(FCP.VLR_FCP_ST, TNI.VLR_FCP_ST) as GRAVADO_VLR_FCP_ST, "
    "coalesce(nullif(trim(IPI.CST_IPI), ''), TNI.CST_IPI) as GRAVADO_CST_IPI, "
    "coalesce(IPI.ALIQ_IPI, TNI.ALIQ_IPI) as GRAVADO_ALIQ_IPI, "
    "coalesce(IPI.VLR_IPI, TNI.VLR_IPI) as GRAVADO_VLR_IPI, "
    "coalesce(nullif(trim(PIS.CST_PIS), ''), TNI.CST_PIS) as GRAVADO_CST_PIS, "
    "coalesce(PIS.ALIQ_PIS, TNI.ALIQ_PIS) as GRAVADO_ALIQ_PIS, "
    "coalesce(PIS.VLR_PIS, TNI.VLR_PIS) as GRAVADO_VLR_PIS, "
    "coalesce(PIS.VLR_BC_PIS, TNI.VLR_BC_PIS) as GRAVADO_VLR_BC_PIS, "
    "coalesce(nullif(trim(COF.CST_COFINS), ''), TNI.CST_COFINS) as GRAVADO_CST_COFINS, "
    "coalesce(COF.ALIQ_COFINS, TNI.ALIQ_COFINS) as GRAVADO_ALIQ_COFINS, "
    "coalesce(COF.VLR_COFINS, TNI.VLR_COFINS) as GRAVADO_VLR_COFINS, "
    "coalesce(COF.VLR_BC_COFINS, TNI.VLR_BC_COFINS) as GRAVADO_VLR_BC_COFINS, "
    "ST.VLR_BC_ICMS_ST, ST.VLR_BC_ICMS_ST_RET, ST.VLR_ICMS_ST_RET, ST.ALIQ_ST_DEST, ST.ALIQ_ST_ORIG, "
    "ST.INFORMA_ST, FCP.POR_FCP, FCP.VLR_FCP, FCP.VLR_BC_FCP_ST, FCP.POR_FCP_ST, ICM.VLR_BC_ICMS_DG, "
    "IPI.CENQ, IPI.IPI_VBC, ISS.ALIQ_ISS, ISS.VLR_ISS, ISS.RET_INSS, ISS.RET_IRRF, PIS.POR_BC_PIS, "
    "COF.POR_BC_COFINS, OBS.OBSERVACAO, DEV.ID_ITEM as ID_ITEM_DEVOLUCAO, DEV.TIPO_DOCTO as DEV_TIPO_DOCTO, "
    "coalesce(nullif(TNI.CONVERSOR, 0), nullif(UM.CONVERSOR, 0), 1) as CONVERSOR_ITEM, "
    "coalesce(TNI.OPERACAO, UM.OPERACAO, 0) as OPERACAO_ITEM "
    "from TB_NFC_ITEM TNI "
    "left join TB_UNI_MEDIDA UM on UM.UNIDADE = TNI.UNI_MEDIDA "
    "join TB_EST_IDENTIFICADOR EID on EID.ID_IDENTIFICADOR = TNI.ID_IDENTIFICADOR "
    "join TB_ESTOQUE EST on EST.ID_ESTOQUE = EID.ID_ESTOQUE "
    "left join TB_NFC_ITEM_ST ST on ST.ID_NFCITEM = TNI.ID_NFCITEM "
    "left join TB_NFC_ITEM_FCP FCP on FCP.ID_NFCITEM = TNI.ID_NFCITEM "
    "left join TB_NFC_ITEM_ICMS ICM on ICM.ID_NFCITEM = TNI.ID_NFCITEM "
    "left join TB_NFC_ITEM_IPI IPI on IPI.ID_NFCITEM = TNI.ID_NFCITEM "
    "left join TB_NFC_ITEM_ISS ISS on ISS.ID_NFCITEM = TNI.ID_NFCITEM "
    "left join TB_NFC_ITEM_PIS PIS on PIS.ID_NFCITEM = TNI.ID_NFCITEM "
    "left join TB_NFC_ITEM_COFINS COF on COF.ID_NFCITEM = TNI.ID_NFCITEM "
    "left join TB_NFC_ITEM_OBSERV OBS on OBS.ID_NFCITEM = TNI.ID_NFCITEM "
    "left join TB_NFC_ITEM_DEVOLUCAO DEV on DEV.ID_NFCITEM = TNI.ID_NFCITEM "
    "where TNI.ID_NFCOMPRA = ? order by TNI.NUM_ITEM");

// Expects `cab` open on its row. It leaves the header dataset in edit without posting, since
// CarregaItens and CarregaTransportadora still write to the same row; AbreNFCompraGravada posts it
// after them.
void CarregaCabecalho(Query &cab, purchase::TDadosNFCompra &dados, TAberturaNFCompra &r)
{
    ClientDataSet &h = dados.CDSNFCOMPRA();
    h.edit();
    // Each pair gives a query column and the dataset field that receives it under another name, so
    // QTD_VOLUME lands in QTD_VOLUM.
    CopiaLinha(cab, h,
               {{"QTD_VOLUME", "QTD_VOLUM"}, {"NUM_VOLUME", "NUM_VOLUM"}, {"PES_LIQUIDO", "PES_LIQUID"}});
    const Linha l{cab};
    r.descricaoNatureza = l.texto("DESCNAT_OPERACAO");
    r.cfopNatureza = l.texto("CFOP_NATUREZA");
    r.idFornecedor = l.inteiro("ID_FORNEC");
    r.nomeFornecedor = l.texto("NOME_FORNECEDOR");
    // Only status "A" counts as active. A null status, which is also what the left join gives when
    // the supplier row is missing, makes the supplier inactive, and RecusaAtivacaoNFCompra then
    // refuses the change.
    r.fornecedorAtivo = !l.nulo("STATUS_FORNECEDOR") && l.texto("STATUS_FORNECEDOR") == QLatin1String("A");
    r.pagamentosMultiplos = l.texto("USO_FMAPGTO") == QLatin1String("M");
    dados.estado.iID_END_CMPL = l.inteiro("ID_END_CMPL");
    // A nature without a CFOP, or none at all, leaves CFOPAntigo as it was instead of blanking it.
    if (!r.cfopNatureza.isEmpty())
        dados.estado.CFOPAntigo = r.cfopNatureza;
}

// Takes a prepared but unopened query and appends one dataset row per item. On the way it adds up
// freight, insurance, expenses and discount, and at the end writes those sums to the header, so
// the header must already be loaded and in edit.
void CarregaItens(Query &it, purchase::TDadosNFCompra &dados)
{
    ClientDataSet &l = dados.cdsNFC_Item;
    Currency frete, seguro, despesa, desconto;
    QString ultimoDG;
    int ultimoItem = 0;
    // Read as stored: the items stay "X" (unchanged) until the user or a computation changes them.
    struct SemStatus
    {
        ClientDataSet &ds;
        // Filled from l.beforePost when the guard is declared, which has to happen before the
        // handler is cleared below. The destructor puts the handler back on every way out,
        // including an exception from the query or from a post.
        ClientDataSet::Event antes;
        ~SemStatus() { ds.beforePost = antes; }
    } semStatus{l, l.beforePost};
    l.beforePost = nullptr;
    for (it.open(); !it.eof(); it.next()) {
        const Linha c{it};
        l.append();
        // ICMS only when a value was stored (the save writes 0 for a line without ICMS), IPI value and rate
        // only with a stored rate
        const std::pair<const char *, const char *> semICMS[] = {{"GRAVADO_VLR_BC_ICMS", "VLR_BC_ICMS"},
                                                                 {"GRAVADO_POR_BC_ICMS", "POR_BC_ICMS"},
                                                                 {"GRAVADO_ALIQ_ICMS", "ALIQ_ICMS"}};
        const std::pair<const char *, const char *> semIPI[] = {{"GRAVADO_VLR_IPI", "VLR_IPI"},
                                                                {"GRAVADO_ALIQ_IPI", "ALIQ_IPI"}};
        // The pairs send the GRAVADO_ columns, already resolved between tax row and item row in
        // kSqlItens, to the plain field names. The last list names the fields that the code below
        // sets itself, under its own conditions.
        CopiaLinha(it, l,
                   {{"ALIQ_PIS", "POR_PIS"},
                    {"ALIQ_COFINS", "POR_COFINS"},
                    {"ICMS_EFETIVO_EST", "ICMS_EFETIVO"},
                    {"CONVERSOR_ITEM", "CONVERSOR"},
                    {"OPERACAO_ITEM", "OPERACAO"},
                    {"GRAVADO_CST", "CST"},
                    {"GRAVADO_VLR_ICMS", "VLR_ICMS"},
                    {"GRAVADO_VLR_ICMS_ST", "VLR_ICMS_ST"},
                    {"GRAVADO_MVA", "MVA"},
                    {"GRAVADO_POR_BC_ICMS_ST", "POR_BC_ICMS_ST"},
                    {"GRAVADO_VLR_FCP_ST", "VLR_FCP_ST"},
                    {"GRAVADO_CST_IPI", "CST_IPI"},
                    {"GRAVADO_CST_PIS", "CST_PIS"},
                    {"GRAVADO_ALIQ_PIS", "POR_PIS"},
                    {"GRAVADO_VLR_PIS", "VLR_PIS"},
                    {"GRAVADO_VLR_BC_PIS", "VLR_BC_PIS"},
                    {"GRAVADO_CST_COFINS", "CST_COFINS"},
                    {"GRAVADO_ALIQ_COFINS", "POR_COFINS"},
                    {"GRAVADO_VLR_COFINS", "VLR_COFINS"},
                    {"GRAVADO_VLR_BC_COFINS", "VLR_BC_COFINS"}},
                   {"VLR_BC_ICMS", "POR_BC_ICMS", "ALIQ_ICMS", "VLR_IPI", "ALIQ_IPI", "VLR_TOTAL"});
        // kSqlItens turns a 0 in the ICMS tax row into null and then falls back to the item row.
        // With 0 in the tax row and null in the item row, GRAVADO_VLR_ICMS is null and base, base
        // percentage and rate all stay unset. With 18.00 stored, each of the three is copied if it
        // is not null itself.
        if (!c.nulo("GRAVADO_VLR_ICMS"))
            for (const auto &[gravado, campo] : semICMS)
                if (!c.nulo(gravado))
                    Define(l, QString::fromLatin1(campo), Valor(it.field(QString::fromLatin1(gravado))));
        // The rate goes into POR_ICMS as well as ALIQ_ICMS, so the two fields agree after loading.
        if (!c.nulo("GRAVADO_VLR_ICMS") && !c.nulo("GRAVADO_ALIQ_ICMS"))
            Define(l, QStringLiteral("POR_ICMS"), QVariant::fromValue(c.moeda("GRAVADO_ALIQ_ICMS")));
        // The rate decides for IPI, not the value: an IPI value stored without a rate is not
        // loaded. POR_IPI and ALIQ_IPI receive the same rate.
        if (!c.nulo("GRAVADO_ALIQ_IPI")) {
            for (const auto &[gravado, campo] : semIPI)
                if (!c.nulo(gravado))
                    Define(l, QString::fromLatin1(campo), Valor(it.field(QString::fromLatin1(gravado))));
            Define(l, QStringLiteral("POR_IPI"), QVariant::fromValue(c.moeda("GRAVADO_ALIQ_IPI")));
        }
        // The stored VLR_TOTAL is gross. A line stored as 100.00 with a discount of 10.00 gets
        // VLR_TOTAL 90.00, while VLR_TOTPROD or VLR_TOTSERV below keeps the full 100.00.
        const Currency total = c.moeda("VLR_TOTAL");
        Define(l, QStringLiteral("VLR_TOTAL"), QVariant::fromValue(total - c.moeda("VLR_DESC")));
        // The gross total goes to exactly one of the two fields and the other gets zero, so adding
        // both over all lines never counts a line twice. Item type 9 goes to the service side, any
        // other type to the product side.
        const bool servico = c.inteiro("ID_TIPOITEM") == 9;
        Define(l, QStringLiteral("VLR_TOTSERV"), QVariant::fromValue(servico ? total : Currency()));
        Define(l, QStringLiteral("VLR_TOTPROD"), QVariant::fromValue(servico ? Currency() : total));
        // Only lines marked "S" fill the two _DG fields, which receive the ST base and ST value as
        // read from the row.
        if (c.texto("INFORMA_ST") == QLatin1String("S")) {
            Define(l, QStringLiteral("VLR_BC_ICMS_ST_DG"), QVariant::fromValue(c.moeda("VLR_BC_ICMS_ST")));
            Define(l, QStringLiteral("VLR_ICMS_ST_DG"), QVariant::fromValue(c.moeda("VLR_ICMS_ST")));
        }
        Define(l, QStringLiteral("STATUSGRAVACAO"), QStringLiteral("X"));
        l.post();
        frete += c.moeda("VLR_FRETE");
        seguro += c.moeda("VLR_SEGURO");
        despesa += c.moeda("VLR_DESPESA");
        desconto += c.moeda("VLR_DESC");
        // Overwritten on each pass, so the last row wins. As the query orders by NUM_ITEM, that is
        // the highest number: items 1, 2 and 5 leave 5. Changing the order by would change what
        // ends up in wnum_item.
        ultimoItem = c.inteiro("NUM_ITEM");
        // Read as text so that a null can be told from a stored zero: only a last line with a
        // value replaces the state's sVLR_BC_ICMS_DG below.
        ultimoDG = c.texto("VLR_BC_ICMS_DG");
    }
    it.close();
    ClientDataSet &h = dados.CDSNFCOMPRA();
    // These sums replace whatever CarregaCabecalho copied from the header row. Two items with
    // freight 5.00 and 7.50 give a header freight of 12.50, and an invoice without items gets
    // zeros. The header field for expenses is VLR_DESP, while the item column is VLR_DESPESA.
    Define(h, QStringLiteral("VLR_FRETE"), QVariant::fromValue(frete));
    Define(h, QStringLiteral("VLR_SEGURO"), QVariant::fromValue(seguro));
    Define(h, QStringLiteral("VLR_DESP"), QVariant::fromValue(despesa));
    Define(h, QStringLiteral("VLR_DESC"), QVariant::fromValue(desconto));
    auto &e = dados.estado;
    // The state keeps the sums and the freight type as they were at opening, apart from the header
    // fields, which can change while the invoice is edited.
    e.cVlr_DespOrig = despesa;
    e.cVlr_FreteOrig = frete;
    e.cVlr_SegOrig = seguro;
    // A dataset without the TIPO_FRETE field and a null in it both end as an empty string.
    const auto *tipoFrete = h.findField(QStringLiteral("TIPO_FRETE"));
    e.FTipoFrete_Orig = tipoFrete && !tipoFrete->isNull() ? tipoFrete->asString() : QString();
    e.wnum_item = ultimoItem;
    if (!ultimoDG.isEmpty())
        e.sVLR_BC_ICMS_DG = ultimoDG;
}

// Builds the address in one column. "Rua", "das Flores" and "10" become "Rua das Flores, 10".
// Joining text with null gives null in SQL, so a missing street type or number also drops its
// space or comma, and the outer trim removes what is left at the ends.
const QString kSqlTransportadora = QStringLiteral(
    "select F.ID_FORNEC, F.NOME, F.STATUS, F.CNPJ, F.INSC_ESTAD, trim(coalesce(F.END_TIPO || ' ', '') || "
    "coalesce(F.END_LOGRAD, '') || coalesce(', ' || F.END_NUMERO, '')) as ENDERECO, C.NOME as MUNICIPIO, "
    "C.SIGLA_UF as UF from TB_FORNECEDOR F left join TB_CIDADE_SIS C on C.ID_CIDADE = F.ID_CIDADE "
    "where F.ID_FORNEC = ?");

// The values are matched to the members of TExibicaoTransportadora by position, so this order must
// follow the struct: cnpj, endereco, municipio, uf, ie.
TExibicaoTransportadora Exibicao(const Linha &c)
{
    return {c.texto("CNPJ"), c.texto("ENDERECO"), c.texto("MUNICIPIO"), c.texto("UF"), c.texto("INSC_ESTAD")};
}

// `q` arrives prepared with the invoice's carrier row and is then reused for the carrier's
// registration and the vehicle. Each result is closed before the next statement is prepared.
void CarregaTransportadora(Query &q, purchase::TDadosNFCompra &dados, TAberturaNFCompra &r)
{
    q.open();
    QString placa;
    if (!q.eof()) {
        const Linha c{q};
        r.idTransportadora = c.inteiro("ID_FORNEC");
        placa = c.texto("PLA_VEICULO");
        ClientDataSet &h = dados.CDSNFCOMPRA();
        Define(h, QStringLiteral("ID_TRANSPORTA"), r.idTransportadora);
        // Null plate and state are skipped, so they don't overwrite the header's fields.
        for (const char *campo : {"PLA_VEICULO", "UF_VEICULO"})
            if (!c.nulo(campo))
                Define(h, QString::fromLatin1(campo), c.texto(campo));
    }
    q.close();
    // Without a carrier, transportadoraAtiva keeps its default of true and the activation check
    // has nothing to refuse.
    if (r.idTransportadora <= 0)
        return;
    shared::PreparaConsulta(q, kSqlTransportadora, {r.idTransportadora});
    q.open();
    if (!q.eof()) {
        const Linha c{q};
        r.nomeTransportadora = c.texto("NOME");
        r.transportadoraAtiva = c.texto("STATUS") == QLatin1String("A");
        r.exibicaoTransportadora = Exibicao(c);
    } else {
        // A carrier id with no registration behind it counts as inactive. Its name stays empty, so
        // the refusal text ends after the colon.
        r.transportadoraAtiva = false;
    }
    q.close();
    // the ANTT registration of the vehicle used
    shared::PreparaConsulta(q,
                            QStringLiteral("select first 1 ANTT from TB_VEICULO_CLIENTE_FORNECEDOR where "
                                           "ID_FORNEC = ? and PLA_VEICULO = ?"),
                            {r.idTransportadora, placa});
    q.open();
    // When no vehicle row matches carrier and plate, or its ANTT is null, the header keeps the
    // ANTT it already has.
    if (!q.eof() && !Linha{q}.nulo("ANTT"))
        Define(dados.CDSNFCOMPRA(), QStringLiteral("ANTT"), Linha{q}.texto("ANTT"));
    q.close();
}

// The store's sale invoice whose entry NF-e the purchase is: same number, series, model and date, a
// customer with the supplier's CNPJ, and no NF-e of type "1" recorded for it.
int ClienteNotaPropria(Query &q, int idNFCompra)
{
    // The conditions on a number above 0 and a non-blank CNPJ keep invoices without these from
    // matching each other on empty values. Both dates are cast to date, so the time of day doesn't
    // matter. If several sale invoices match, the one with the lowest ID_NFVENDA supplies the
    // customer.
    shared::PreparaConsulta(
        q,
        QStringLiteral(
            "select first 1 V.ID_CLIENTE from TB_NFCOMPRA C join TB_FORNECEDOR F on F.ID_FORNEC = "
            "C.ID_FORNEC join TB_NFVENDA V on V.NF_NUMERO = C.NF_NUMERO and V.NF_SERIE = C.NF_SERIE and "
            "V.NF_MODELO = C.NF_MODELO and cast(V.DT_EMISSAO as date) = cast(C.DT_EMISSAO as date) "
            "left join TB_CLI_PJ PJ on PJ.ID_CLIENTE = V.ID_CLIENTE left join TB_CLI_PF PF on "
            "PF.ID_CLIENTE = V.ID_CLIENTE where C.ID_NFCOMPRA = ? and coalesce(C.NF_NUMERO, 0) > 0 and "
            "trim(coalesce(F.CNPJ, '')) <> '' and (trim(PJ.CNPJ) = trim(F.CNPJ) or trim(PF.CPF) = "
            "trim(F.CNPJ)) and not exists (select 1 from TB_NFE N where N.ID_NFVENDA = V.ID_NFVENDA and "
            "N.TIPO = '1') order by V.ID_NFVENDA"),
        {idNFCompra});
    q.open();
    const int id = q.eof() ? 0 : Linha{q}.inteiro("ID_CLIENTE");
    q.close();
    return id;
}

// The chart account of the newest debit daily movement of the purchase's first payable.
int ContaPlanoPagar(Query &q, int idNFCompra)
{
    // The inner select fixes one payable first: earliest due date, then lowest id. Only its
    // movements are looked at, so the result is 0 when that payable has no debit movement, even if
    // a later instalment has one.
    shared::PreparaConsulta(
        q,
        QStringLiteral("select first 1 M.ID_CTAPLA from TB_CTAPAG_MOVTO CM join TB_MOVDIARIO M on "
                       "M.ID_MOVTO = CM.ID_MOVTO where M.TIP_MOVTO = 'D' and CM.ID_CTAPAG = (select first 1 "
                       "CP.ID_CTAPAG from TB_NFC_CTAPAG NCP join TB_CONTA_PAGAR CP on CP.ID_CTAPAG = "
                       "NCP.ID_CTAPAG where NCP.ID_NFCOMPRA = ? order by CP.DT_VENCTO, CP.ID_CTAPAG) order "
                       "by M.DT_MOVTO desc, M.ID_MOVTO desc"),
        {idNFCompra});
    q.open();
    const int id = q.eof() ? 0 : Linha{q}.inteiro("ID_CTAPLA");
    q.close();
    return id;
}

} // namespace

// The left joins keep the lines that the inner joins of kSqlItens would silently leave out.
// EST.ID_ESTOQUE is null both when the identifier is gone and when only the product behind it is,
// so one test covers the two cases.
QStringList ItensSemProduto(platform::db::Connection &conexao, int idNFCompra)
{
    Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    Query q(conexao, &t);
    shared::PreparaConsulta(
        q,
        QStringLiteral("select TNI.NUM_ITEM, TNI.ID_IDENTIFICADOR from TB_NFC_ITEM TNI "
                       "left join TB_EST_IDENTIFICADOR EID on EID.ID_IDENTIFICADOR = TNI.ID_IDENTIFICADOR "
                       "left join TB_ESTOQUE EST on EST.ID_ESTOQUE = EID.ID_ESTOQUE "
                       "where TNI.ID_NFCOMPRA = ? and EST.ID_ESTOQUE is null order by TNI.NUM_ITEM"),
        {idNFCompra});
    QStringList faltam;
    for (q.open(); !q.eof(); q.next())
        faltam << QStringLiteral("item %1 (produto %2)")
                      .arg(Linha{q}.inteiro("NUM_ITEM"))
                      .arg(Linha{q}.texto("ID_IDENTIFICADOR"));
    return faltam;
}

TAberturaNFCompra AbreNFCompraGravada(purchase::TDadosNFCompra &dados, platform::db::Connection &conexao,
                                      int idNFCompra)
{
    TAberturaNFCompra r;
    try {
        // Runs before anything in `dados` is touched. If these lines were loaded instead, they
        // would be missing from the item dataset without a sign.
        const QStringList faltam = ItensSemProduto(conexao, idNFCompra);
        if (!faltam.isEmpty()) {
            r.mensagem =
                QStringLiteral("A nota fiscal de compra não pode ser aberta: os itens a seguir se referem a "
                               "produtos que não existem mais no cadastro.\r") +
                faltam.join(QStringLiteral("\r"));
            return r;
        }
        Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
        Query cab(conexao, &t);
        shared::PreparaConsulta(cab, kSqlCabecalho, {idNFCompra});
        cab.open();
        // The second refusal still comes before NovaNota, so an unknown id leaves the window's
        // data as it was.
        if (cab.eof()) {
            r.mensagem = QStringLiteral("Nota fiscal de compra não encontrada.");
            return r;
        }
        // These two flags are saved before NovaNota and put back after it, so they survive
        // whatever it resets. Tag must likewise be set after the call.
        const bool showing = dados.estado.bshowing;
        const bool notaFiscal = dados.estado.bNotaFiscal;
        dados.NovaNota();
        dados.estado.Tag = 1;
        dados.estado.bshowing = showing;
        dados.estado.bNotaFiscal = notaFiscal;
        CarregaCabecalho(cab, dados, r);
        cab.close();

        Query q(conexao, &t);
        shared::PreparaConsulta(q, kSqlItens, {idNFCompra});
        CarregaItens(q, dados);
        shared::PreparaConsulta(q,
                                QStringLiteral("select NT.ID_FORNEC, NT.PLA_VEICULO, NT.UF_VEICULO from "
                                               "TB_NFC_TRANSPORTADOR NT where NT.ID_NFCOMPRA = ?"),
                                {idNFCompra});
        CarregaTransportadora(q, dados, r);
        // Posts the header once the item sums and the carrier are in it, then returns it to edit,
        // the state in which the opened invoice is handed over.
        dados.CDSNFCOMPRA().post();
        dados.CDSNFCOMPRA().edit();

        // serials and lots of the items (a lot's entry is stored in the stock unit, as the lot editor
        // keeps it)
        shared::PreparaConsulta(
            q,
            QStringLiteral("select NS.ID_SERIAL, ES.NUM_SERIAL, ES.ID_IDENTIFICADOR, TNI.NUM_ITEM "
                           "from TB_NFC_SERIAL NS join TB_NFC_ITEM TNI on TNI.ID_NFCITEM = "
                           "NS.ID_NFCITEM join TB_EST_SERIAL ES on ES.ID_SERIAL = NS.ID_SERIAL "
                           "where TNI.ID_NFCOMPRA = ? order by TNI.NUM_ITEM, ES.NUM_SERIAL"),
            {idNFCompra});
        CarregaLinhas(q, dados.CDSNFC_SERIAL, {});
        shared::PreparaConsulta(
            q,
            QStringLiteral(
                "select L.ID_LOTE, L.NUM_LOTE, L.DT_VALIDAD, L.DT_FABRICACAO, L.ID_IDENTIFICADOR, "
                "L.QTD_ATUAL, NL.QTD_ENTRADA, TNI.NUM_ITEM from TB_NFC_ITEM_LOTE NL join TB_NFC_ITEM "
                "TNI on TNI.ID_NFCITEM = NL.ID_NFCITEM join TB_LOTE L on L.ID_LOTE = NL.ID_LOTE "
                "where TNI.ID_NFCOMPRA = ? "
                "order by TNI.NUM_ITEM, L.NUM_LOTE"),
            {idNFCompra});
        // The callback runs for the lot rows as they are loaded: the quantity to update starts at
        // zero and the status at "X", as for the items.
        CarregaLinhas(q, dados.CDSLOTE, {}, [&](const Linha &) {
            Define(dados.CDSLOTE, QStringLiteral("QTD_ATUALIZAR"), QVariant::fromValue(Currency()));
            Define(dados.CDSLOTE, QStringLiteral("STATUSGRAVACAO"), QStringLiteral("X"));
        });
        // the import declarations refer to the items by number while the window is open
        shared::PreparaConsulta(
            q,
            QStringLiteral("select DI.*, TNI.NUM_ITEM as NUM_ITEM_DECLARACAO from "
                           "TB_NFC_ITEM_IMPORTACAO DI join TB_NFC_ITEM TNI on TNI.ID_NFCITEM = "
                           "DI.ID_NFCITEM where TNI.ID_NFCOMPRA = ? order by TNI.NUM_ITEM"),
            {idNFCompra});
        // The item number takes the place of the database key in ID_NFCITEM. A declaration of item
        // 2 whose stored ID_NFCITEM is 5531 is loaded with 2, so it must be translated back to a
        // key when stored.
        CarregaLinhas(q, dados.cdsDeclaracaoImportacao, {{"NUM_ITEM_DECLARACAO", "ID_NFCITEM"}});

        // payables, their copy as they were, payments, cost centres
        shared::PreparaConsulta(
            q,
            QStringLiteral(
                "select CP.*, F.ID_NUMPAG, POR.DESCRICAO as DESCCONTA_PORTADOR, F.ID_FMANFCE, "
                "PA.N_PARCELAS, POR.DESCRICAO from TB_NFC_CTAPAG NCP join TB_CONTA_PAGAR CP on "
                "CP.ID_CTAPAG = NCP.ID_CTAPAG left join TB_CONTA_PORTADOR POR on POR.ID_PORTADOR = "
                "CP.ID_PORTADOR left join TB_NFCOMPRA_FMAPAGTO F on F.ID_NFCOMPRA = NCP.ID_NFCOMPRA "
                "and cast(F.ID_NUMPAG as varchar(10)) = NCP.ID_NUMPAG left join TB_PARCELAMENTO PA "
                "on PA.ID_PARCELA = F.ID_PARCELA where NCP.ID_NFCOMPRA = ? order by CP.DT_VENCTO, "
                "CP.ID_CTAPAG"),
            {idNFCompra});
        // The payables dataset uses the field names ID_CTAREC and TIP_CTAREC, so the two payable
        // columns are renamed on the way in.
        CarregaLinhas(q, dados.CDSCONTA_PAGAR(), {{"ID_CTAPAG", "ID_CTAREC"}, {"TIP_CTAPAG", "TIP_CTAREC"}});
        // The same payables query also feeds cdsPagarTotal, but only when the payment form's use
        // is "M".
        if (r.pagamentosMultiplos)
            CarregaLinhas(q, dados.cdsPagarTotal(), {});
        // Copies both payable datasets row by row and field by field into their old counterparts,
        // before the user can change anything. The source is rewound afterwards, because the loop
        // leaves it at its end.
        for (ClientDataSet *de : {&dados.CDSCONTA_PAGAR(), &dados.cdsPagarTotal()}) {
            ClientDataSet &para =
                de == &dados.CDSCONTA_PAGAR() ? dados.CDSCONTA_PAGAR_OLD : dados.cdsPagarTotalold;
            for (de->first(); !de->eof(); de->next()) {
                para.append();
                for (int i = 0; i < de->fieldCount(); ++i)
                    Define(para, de->field(i).fieldName(), de->field(i).value());
                para.post();
            }
            de->first();
        }
        shared::PreparaConsulta(
            q,
            QStringLiteral("select * from V_COMPRA_PAGAMENTOS where ID_NFCOMPRA = ? order by "
                           "ID_NUMPAG"),
            {idNFCompra});
        CarregaLinhas(q, dados.cdsPagamentos(), {});
        shared::PreparaConsulta(
            q,
            QStringLiteral("select NCC.ID_CC, CC.DESCRICAO, NCC.PERCENTUAL, NCC.VALOR, "
                           "NCC.ID_CTAPLA from TB_NFC_CENTROCUSTOS NCC join TB_CENTRO_CUSTOS "
                           "CC on CC.ID_CC = NCC.ID_CC where NCC.ID_NFCOMPRA = ? order by "
                           "CC.DESCRICAO"),
            {idNFCompra});
        CarregaLinhas(q, dados.cdsCC,
                      {{"DESCRICAO", "Descricao"},
                       {"PERCENTUAL", "Percentual"},
                       {"VALOR", "Valor"},
                       {"ID_CTAPLA", "ID_CtaPla"}});
        r.idClienteNotaPropria = ClienteNotaPropria(q, idNFCompra);
        r.idContaPlanoPagar = ContaPlanoPagar(q, idNFCompra);
        // The account goes both into the result and into the state; 0 means that no debit movement
        // was found.
        dados.estado.dblPlanoContas = r.idContaPlanoPagar;
        t.commit();
        // CarregaItens leaves the dataset on the last item appended, so it is moved back to the
        // first.
        dados.cdsNFC_Item.first();
        // the stock locations the items moved (by item number while the window is open)
        auto &locais = dados.prodLocaisDoc();
        // Ties the stock-location data to this invoice by its id, the link table and that table's
        // item key column. It has to be set before consultarProdutoLocais runs.
        locais.docVinculado = {idNFCompra, QStringLiteral("TB_NFC_ITEM_LOCAIS"),
                               QStringLiteral("ID_NFCITEM")};
        locais.idFuncionario = qint16(shared::CodigoFuncionarioLogado);
        locais.consultarProdutoLocais();
        // Set only after every read has succeeded. A database error at any earlier point ends in
        // the handler below, so callers must check `aberta` before they use `dados`.
        r.aberta = true;
    } catch (const platform::db::DbError &e) {
        // Only DbError becomes a message here; any other exception passes through to the caller.
        r.aberta = false;
        r.mensagem =
            QStringLiteral("Não foi possível ler a nota fiscal de compra.\r") + QString::fromUtf8(e.what());
    }
    return r;
}

TExibicaoTransportadora ExibicaoTransportadora(platform::db::Connection &conexao, int idFornec)
{
    // An id of zero or below means no carrier and returns empty fields without a query.
    if (idFornec <= 0)
        return {};
    Query q(conexao);
    shared::PreparaConsulta(q, kSqlTransportadora, {idFornec});
    q.open();
    return q.eof() ? TExibicaoTransportadora{} : Exibicao(Linha{q});
}

QString RecusaAtivacaoNFCompra(bool fornecedorAtivo, int idTransportadora, bool transportadoraAtiva,
                               const QString &nomeTransportadora)
{
    // The supplier is tested first, so when both are inactive only the supplier is named. A
    // carrier id of 0 skips the second test whatever the flag says. For a carrier the name follows
    // the full sentence: "Transportador inativo, essa NF não pode ser alterada.: " and then the
    // name.
    const QString texto = QStringLiteral("%1 inativo, essa NF não pode ser alterada.");
    if (!fornecedorAtivo)
        return texto.arg(QStringLiteral("Fornecedor"));
    if (idTransportadora > 0 && !transportadoraAtiva)
        return texto.arg(QStringLiteral("Transportador")) + QStringLiteral(": ") + nomeTransportadora;
    return {};
}

} // namespace tavil::backoffice::purchase_form
