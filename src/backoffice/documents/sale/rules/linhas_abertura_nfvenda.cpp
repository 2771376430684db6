/*
 * Reads the recorded lines of one sale invoice with a single wide query and rebuilds each as a row
 * of cdsNFV_Item. Two tables drive the copy: kApelidosLinha renames columns, and kColunasFilhas
 * feeds both the select list and the loop that reads it back. A row is filled in layers, stored
 * columns first, then renamed ones, then those of the line's own rows, then computed values, so a
 * later layer overrides an earlier one. Beside each line a memBC row keeps its ICMS base without
 * add-ons, and the sums and highest number go back to the caller.
 */
#include "backoffice/documents/sale/rules/linhas_abertura_nfvenda.h"

#include "backoffice/documents/lines/tax_indicator.h"
#include "backoffice/documents/sale/model/alteracao_nfvenda.h"
#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "backoffice/documents/sale/model/rotinas_nfvenda.h"
#include "backoffice/documents/sale/model/valores_lembrados_nfvenda.h"
#include "backoffice/documents/sale/rules/abertura_nfvenda.h"
#include "backoffice/documents/sale/rules/abertura_nfvenda_apoio.h"
#include "backoffice/documents/sale/rules/companheiras_linha_nfvenda.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/query_binding.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/document_routines.h"
#include "shared/routines/taxes/tributos_estado.h"

#include <algorithm>

namespace tavil::backoffice::sale_form {

using namespace abertura;
using platform::db::Transaction;

namespace {

// Line columns stored under another name.
struct Apelido
{
    // Name of the column in the result of SQLItensAbertura, either from TCI.* or one of its
    // _ABERTURA aliases.
    const char *gravado;
    // Name of the cdsNFV_Item field that receives the value.
    const char *linha;
};
// Applied from top to bottom, and the order matters where two entries fill the same field. With
// CST_ICMS '00' on the line and '20' in its ICMS row, the first entry writes '00' to CST and the
// later CST_ICMS_ABERTURA entry replaces it with '20'. The _ABERTURA entries must therefore stay
// after the plain ones.
const Apelido kApelidosLinha[] = {{"CST_ICMS", "CST"},
                                  {"ALIQ_ICMS", "POR_ICMS"},
                                  {"ALIQ_IPI", "POR_IPI"},
                                  {"ALIQ_PIS", "POR_PIS"},
                                  {"ALIQ_COFINS", "POR_COFINS"},
                                  {"VLR_ST", "VLR_ICMS_ST"},
                                  {"QTD_ATACADO", "QTD_ATACADO_ITEM"},
                                  {"TPOP", "TPOPVEIC"},
                                  {"ALIQ_ISS", "ISS"},
                                  {"PERC_COMISSAO", "POR_COMISSAO"},
                                  {"ICMS_EFETIVO_EST", "ICMS_EFETIVO"},
                                  // the ICMS as the save records it (its own row), the line's columns when
                                  // an older invoice has no such row
                                  {"CST_ICMS_ABERTURA", "CST"},
                                  {"ALIQ_ICMS_ABERTURA", "POR_ICMS"},
                                  {"POR_BC_ICMS_ABERTURA", "POR_BC_ICMS"},
                                  {"VLR_BC_ICMS_ABERTURA", "VLR_BC_ICMS"},
                                  {"VLR_ICMS_ABERTURA", "VLR_ICMS"}};

// The columns of the line's own rows (taxes, export, weapon, observation, return, purchase, origin) and the
// line field each fills; read under the field's name with kSufixoFilha, so that a column of the same name
// in TB_NFV_ITEM does not hide it, and taken over the line's column when not null.
struct ColunaFilha
{
    // SQL expression put in the select list as it stands; its prefix must be a join alias of
    // SQLItensAbertura.
    const char *coluna;
    // Serves twice, as the base of the query alias and as the field to fill, so it has to be
    // unique within the table.
    const char *linha;
};
const char *const kSufixoFilha = "_FILHA";
// Adding an entry here is enough to select the column and to load it, provided its table is
// already joined. A null leaves the value of the earlier layers in place. ICMS_EFETIVO is the
// exception: its coalesce always yields a value, so 'N' is written even when the line has no ST
// row.
const ColunaFilha kColunasFilhas[] = {{"TIP.VLR_IPI", "VLR_IPI"},
                                      {"TIP.ALIQ_IPI", "POR_IPI"},
                                      {"TIP.CST_IPI", "CST_IPI"},
                                      {"TIP.CENQ", "CENQ"},
                                      {"NVS.POR_BC_ICMS_ST", "POR_BC_ICMS_ST"},
                                      {"NVS.VLR_BC_ICMS_ST", "VLR_BC_ICMS_ST"},
                                      {"NVS.VLR_ST", "VLR_ICMS_ST"},
                                      {"NVS.MVA", "MVA"},
                                      {"NVS.ALIQ_ST_ORIG", "ALIQ_ST_ORIG"},
                                      {"NVS.ALIQ_ST_DEST", "ALIQ_ST_DEST"},
                                      {"NVS.INFORMA_ST", "INFORMA_ST"},
                                      {"NVS.VLR_ICMS_SUBSTITUTO", "VLR_ICMS_SUBSTITUTO"},
                                      {"coalesce(NVS.ICMS_EFETIVO, 'N')", "ICMS_EFETIVO"},
                                      {"NVC.ALIQ_COFINS", "POR_COFINS"},
                                      {"NVC.POR_BC_COFINS", "POR_BC_COFINS"},
                                      {"NVC.VLR_COFINS", "VLR_COFINS"},
                                      {"NVC.CST_COFINS", "CST_COFINS"},
                                      {"NVC.VLR_BC_COFINS", "VLR_BC_COFINS"},
                                      {"NVP.ALIQ_PIS", "POR_PIS"},
                                      {"NVP.POR_BC_PIS", "POR_BC_PIS"},
                                      {"NVP.VLR_PIS", "VLR_PIS"},
                                      {"NVP.CST_PIS", "CST_PIS"},
                                      {"NVP.VLR_BC_PIS", "VLR_BC_PIS"},
                                      {"ONV.ID_ITEMOS", "ID_ITEMOS"},
                                      {"TLN.ID_LOCA_ITEM_VINC", "ID_LOCA_ITEM_VINC"},
                                      {"NVO.OBSERVACAO", "OBSERVACAO"},
                                      {"ISS.ALIQ_ISS", "ISS"},
                                      {"NIE.NDRAW", "NDRAW"},
                                      {"NIE.NRE", "NRE"},
                                      {"NIE.CHNFE", "CHNFE"},
                                      {"NIE.QEXPORT", "QEXPORT"},
                                      {"NIE.VLR_UNIT_TRIBUTAVEL", "VLR_UNIT_TRIBUTAVEL"},
                                      {"NIE.QTD_TRIBUTAVEL", "QTD_TRIBUTAVEL"},
                                      {"TNFIA.TIPO", "ARMA_TIPO"},
                                      {"TNFIA.NUMERO_SERIE", "ARMA_NUMERO_SERIE"},
                                      {"TNFIA.NUMERO_SERIE_CANO", "ARMA_NUMERO_SERIE_CANO"},
                                      {"TNFIA.DESCRICAO", "ARMA_DESCRICAO"},
                                      {"NID.ID_ITEM", "ID_ITEM_DEVOLUCAO"},
                                      {"NIC.ID_ITEM", "ID_ITEM_NFC"},
                                      {"IPA.POR_FCP", "POR_FCP_UF_DEST"},
                                      {"IPA.VLR_BC_FCP_UF_DEST", "VLR_BC_FCP_UF_DEST"},
                                      {"TFCP.POR_FCP", "POR_FCP"},
                                      {"TFCP.VLR_BC_FCP", "VLR_BC_FCP"},
                                      {"TFCP.VLR_FCP", "VLR_FCP"},
                                      {"TFCP.VLR_BC_FCP_ST", "VLR_BC_FCP_ST"},
                                      {"TFCP.POR_FCP_ST", "POR_FCP_ST"},
                                      {"TFCP.VLR_FCP_ST", "VLR_FCP_ST"},
                                      {"TFCP.POR_FCP_ST_RET", "POR_FCP_ST_RET"},
                                      {"TFCP.VLR_BC_FCP_ST_RET", "VLR_BC_FCP_ST_RET"},
                                      {"TFCP.VLR_FCP_ST_RET", "VLR_FCP_ST_RET"}};

// Used both when the select is built and when the row is read, which keeps the two names in step:
// VLR_IPI becomes VLR_IPI_FILHA in both places.
QString NomeFilha(const ColunaFilha &c)
{
    return QString::fromLatin1(c.linha) + QLatin1String(kSufixoFilha);
}

// The line columns the loading sets itself (not copied as stored).
bool ColunaPropria(const QString &c)
{
    // This list guards just the plain copy of columns; the renamed and child columns are written
    // without consulting it. ID_NFVENDA is skipped and not set by the loading, while the other
    // names get their value later in the loop, some under a condition. The comparison ignores
    // case, so the case in which the query reports its names does not matter.
    static const QStringList proprias = {QStringLiteral("ID_NFVENDA"),
                                         QStringLiteral("DESCRICAO"),
                                         QStringLiteral("VLR_TOTAL"),
                                         QStringLiteral("VLR_UNIT"),
                                         QStringLiteral("VLR_TOTPROD"),
                                         QStringLiteral("VLR_TOTSERV"),
                                         QStringLiteral("VLR_TOTAL_ORIGINAL"),
                                         QStringLiteral("VLR_TOTPROD_ORIGINAL"),
                                         QStringLiteral("STATUSGRAVACAO"),
                                         QStringLiteral("QTD_ITEM"),
                                         QStringLiteral("ID_NFVITEM"),
                                         QStringLiteral("ID_ESTOQUE"),
                                         QStringLiteral("ID_KIT"),
                                         QStringLiteral("QTD_ATACADO_ITEM"),
                                         QStringLiteral("TP_PRC_ATACADO")};
    return proprias.contains(c, Qt::CaseInsensitive);
}

// Every line of the invoice with its tax, export, weapon, observation, return and origin rows: a line that
// is saved again is written whole from these columns.
QString SQLItensAbertura()
{
    // Each piece ends in a comma because the text is placed between the ICMS columns and the first
    // case expression. The first entry gives "TIP.VLR_IPI as VLR_IPI_FILHA, ".
    QString filhas;
    for (const ColunaFilha &c : kColunasFilhas)
        filhas +=
            QString::fromLatin1(c.coluna) + QStringLiteral(" as ") + NomeFilha(c) + QStringLiteral(", ");
    // The left joins keep a line that lacks a given row, but TB_EST_IDENTIFICADOR and TB_ESTOQUE
    // are inner joins, so a line without them is not returned. A table joined by ID_NFVITEM must
    // hold at most one row per line, or the line would come twice. Links to invoices and coupons
    // are reduced with max() for that reason. The two case expressions test the same conditions in
    // the same order and must change together, or the type would be paired with another document's
    // id. A product 'CAMISA' with levels 'AZUL' and 'G' reads 'CAMISA - AZUL / G'.
    return QStringLiteral(
               "select TCI.*, coalesce(TCI.ID_KIT, 0) as ID_KIT_ABERTURA, trim(TBE.DESCRICAO || (case when "
               "TN1.DESCRICAO is not null then ' - ' else '' end) || coalesce(TN1.DESCRICAO, '') || (case "
               "when "
               "TN2.DESCRICAO is not null then ' / ' else '' end) || coalesce(TN2.DESCRICAO, '')) as "
               "DESC_COM_NIVEL, "
               "TBE.ID_TIPOITEM, TBE.ID_CTI as ID_CTI_PRODUTO, TBE.ID_CTI_CFE, "
               "TBE.COD_BENEF_CFOP as COD_BENEF_CFOP_PRODUTO, TEP.COD_NCM, "
               "TEP.CONTROLA_LOCAIS as CONTROLA_LOCAIS_PRODUTO, TEP.COD_BENEF as COD_BENEF_PRODUTO, "
               "TEP.COD_BENEF_CFE as COD_BENEF_CFE_PRODUTO, TEP.CONTROLA_LOTE_VENDA, EID.ID_ESTOQUE as "
               "ID_ESTOQUE_PRODUTO, coalesce(TCI.REFERENCIA, TEP.REFERENCIA) as REFERENCIA_ABERTURA, "
               "coalesce(TII.CST_ICMS, TCI.CST_ICMS) as CST_ICMS_ABERTURA, coalesce(TII.ALIQ_ICMS, "
               "TCI.ALIQ_ICMS) "
               "as ALIQ_ICMS_ABERTURA, coalesce(TII.POR_BC_ICMS, TCI.POR_BC_ICMS) as POR_BC_ICMS_ABERTURA, "
               "coalesce(TII.VLR_BC_ICMS, TCI.VLR_BC_ICMS) as VLR_BC_ICMS_ABERTURA, coalesce(TII.VLR_ICMS, "
               "TCI.VLR_ICMS) as VLR_ICMS_ABERTURA, ") +
           filhas +
           QStringLiteral(
               // The document the line came from and the row of it the import gave the line: an order item,
               // a service-order item, a coupon (only for the lines its import left out of the stock), a
               // rental item, the linked NFC-e, SAT or NF-e.
               "case when TPVN.ID_ITEMPED is not null then '2' when ONV.ID_ITEMOS is not null then '4' "
               "when TCV.ID_CUPOM is not null and TCI.EST_BX = 'N' then '0' "
               "when TLN.ID_LOCA_ITEM_VINC is not null then '8' "
               "when TNV.NF_MODELO in ('65', '59') then '1' when TNV.NF_MODELO = '55' then '6' "
               "else null end as IMPORTACAO_TIPO_ABERTURA, "
               "case when TPVN.ID_ITEMPED is not null then TPVN.ID_ITEMPED "
               "when ONV.ID_ITEMOS is not null then ONV.ID_ITEMOS "
               "when TCV.ID_CUPOM is not null and TCI.EST_BX = 'N' then TCV.ID_CUPOM "
               "when TLN.ID_LOCA_ITEM_VINC is not null then TLN.ID_LOCA_ITEM_VINC "
               "when TNV.NF_MODELO in ('65', '59', '55') then TNVIN.ID_NF "
               "else null end as IMPORTACAO_ID_ABERTURA "
               "from TB_NFV_ITEM TCI "
               "left join TB_EST_PRODUTO TEP on TEP.ID_IDENTIFICADOR = TCI.ID_IDENTIFICADOR "
               "left join TB_NFV_ITEM_ICMS TII on TII.ID_NFVITEM = TCI.ID_NFVITEM "
               "left join TB_NFV_ITEM_IPI TIP on TIP.ID_NFVITEM = TCI.ID_NFVITEM "
               "left join TB_NFV_ITEM_ST NVS on NVS.ID_NFVITEM = TCI.ID_NFVITEM "
               "left join TB_NFV_ITEM_COFINS NVC on NVC.ID_NFVITEM = TCI.ID_NFVITEM "
               "left join TB_NFV_ITEM_PIS NVP on NVP.ID_NFVITEM = TCI.ID_NFVITEM "
               "left join TB_OS_NFVENDA ONV on ONV.ID_NFVITEM = TCI.ID_NFVITEM "
               "left join TB_LOCACAO_NFVENDA TLN on TLN.ID_NFVITEM = TCI.ID_NFVITEM "
               "join TB_EST_IDENTIFICADOR EID on EID.ID_IDENTIFICADOR = TCI.ID_IDENTIFICADOR "
               "join TB_ESTOQUE TBE on TBE.ID_ESTOQUE = EID.ID_ESTOQUE "
               "left join TB_EST_PROD_NIVEL1 TN1 on TN1.ID_NIVEL1 = TEP.ID_NIVEL1 "
               "left join TB_EST_PROD_NIVEL2 TN2 on TN2.ID_NIVEL2 = TEP.ID_NIVEL2 "
               "left join TB_NFV_ITEM_ISS ISS on ISS.ID_NFVITEM = TCI.ID_NFVITEM "
               "left join TB_NFV_ITEM_EXPORTACAO NIE on NIE.ID_NFVITEM = TCI.ID_NFVITEM "
               "left join TB_NFV_ITEM_DEVOLUCAO NID on NID.ID_NFVITEM = TCI.ID_NFVITEM "
               "left join TB_NFV_ITEM_NFCOMPRA NIC on NIC.ID_NFVITEM = TCI.ID_NFVITEM "
               "left join TB_NFV_ITEM_ICMS_PARTILHA IPA on IPA.ID_NFVITEM = TCI.ID_NFVITEM "
               "left join TB_NFV_ITEM_OBSERV NVO on NVO.ID_NFVITEM = TCI.ID_NFVITEM "
               "left join TB_PED_VENDA_NFVENDA TPVN on TPVN.ID_NFVITEM = TCI.ID_NFVITEM "
               "left join (select max(ID_NFVENDA_VINCULO) as ID_NF, ID_NFVENDA from TB_NFVENDA_VINCULO "
               "group by ID_NFVENDA) TNVIN on TNVIN.ID_NFVENDA = TCI.ID_NFVENDA "
               "left join (select max(ID_CUPOM) as ID_CUPOM, ID_NFVENDA from TB_CUPOM_NFVENDA group by "
               "ID_NFVENDA) TCV on TCV.ID_NFVENDA = TCI.ID_NFVENDA "
               "left join TB_NFV_ITEM_FCP TFCP on TFCP.ID_NFVITEM = TCI.ID_NFVITEM "
               "left join TB_NFVENDA TNV on TNV.ID_NFVENDA = TNVIN.ID_NF "
               "left join TB_NFV_ITEM_ARMA TNFIA on TNFIA.ID_NFVITEM = TCI.ID_NFVITEM "
               "where TCI.ID_NFVENDA = ? order by TCI.NUM_ITEM, TCI.ID_NFVITEM");
}

// A line of an invoice converted from managerial coupons carries no ST of its own: a tax-substitution CFOP
// without a destination rate takes the customer state's internal ST rate (the product's internal rate when
// the state has none) and the product's MVA for that state.
void CompletaSTNotaConvertida(platform::db::Connection &conexao, ClientDataSet &l, int idIdentificador,
                              const QString &ufCliente)
{
    // Works on the line being filled, so CFOP and ALIQ_ST_DEST must already have been copied to
    // it. A destination rate other than zero is kept, and in that case the MVA is left alone too.
    if (!shared::CFOPSubstituicaoTributaria(l.fieldByName(QStringLiteral("CFOP")).asString()) ||
        MoedaDs(l, "ALIQ_ST_DEST") != Currency())
        return;
    // An absent rate and a rate of zero are treated alike: both send the choice to the product's
    // internal rate. A state rate of 18 is used as it is.
    const std::optional<Currency> taxa = shared::TaxaSTDoEstado(conexao, ufCliente);
    Define(l, "ALIQ_ST_DEST",
           QVariant::fromValue(
               taxa && *taxa != Currency() ? *taxa : sale::AliquotaInternaProduto(conexao, idIdentificador)));
    // The product's own MVA is the starting value, and zero stands in when the product has no row
    // or a null MVA.
    Query m(conexao, QStringLiteral("select MVA from TB_EST_PRODUTO where ID_IDENTIFICADOR = :ID"));
    m.param(QStringLiteral("ID")).setInteger(idIdentificador);
    m.open();
    Currency mva = m.eof() || m.field(0).isNull() ? Currency() : m.field(0).asCurrency();
    // The state's MVA replaces the product's only when one is found; with no state known the
    // lookup is skipped. A product MVA of 40 and a state MVA of 55 give 55, and 40 stays when the
    // state has none.
    if (!ufCliente.isEmpty())
        mva = shared::MVADoEstado(conexao, idIdentificador, ufCliente).value_or(mva);
    Define(l, "MVA", QVariant::fromValue(mva));
}

// The line's ICMS base before the add-ons the settings put in it (the recomputation adds them again).
Currency BaseAntesDosAcrescimos(const Query &it, const TAcrescimosNaBase &base)
{
    // Starts from the base of the ICMS row, or of the line when that row has none. With freight
    // and IPI both set to enter the base, a recorded 115.00 with freight 10.00 and IPI 5.00 comes
    // back to 100.00.
    Currency bc = Moeda(it, "VLR_BC_ICMS_ABERTURA");
    if (base.frete)
        bc -= Moeda(it, "VLR_FRETE");
    if (base.seguro)
        bc -= Moeda(it, "VLR_SEGURO");
    if (base.despesas)
        bc -= Moeda(it, "VLR_DESPESA");
    // the IPI of the line's IPI row (the line's column on an older invoice), only in whole units, as the
    // base has always been kept
    const Currency ipi = Nulo(it, "VLR_IPI_FILHA") ? Moeda(it, "VLR_IPI") : Moeda(it, "VLR_IPI_FILHA");
    // The IPI comes off in full or not at all: 5.50 is subtracted whole, while 0.80 stays in the
    // base. It also stays when the line's taxes were typed by hand, or when the base is no longer
    // above zero after the other add-ons came off.
    if (base.ipi && ipi >= Currency(1) && bc > Currency() && Texto(it, "IMP_MANUAL") != QLatin1String("S"))
        bc -= ipi;
    return bc;
}

} // namespace

// Rows are added to cdsNFV_Item and memBC without clearing either, so a second call would add to
// what the first one left. valorUnitario is taken by reference and shared by all the lines, which
// lets its decision apply across the whole invoice. An invoice without lines returns zero sums and
// number 0.
TLinhasAbertura CarregaLinhasGravadas(sale::TDadosNFVenda &dados, platform::db::Connection &conexao,
                                      Transaction &t, int idNFVenda, bool clone, int idCliente,
                                      TValorUnitarioAbertura &valorUnitario)
{
    ClientDataSet &l = dados.cdsNFV_Item;
    Query it(conexao, &t);
    shared::PreparaConsulta(it, SQLItensAbertura(), {idNFVenda});
    it.open();
    // Taken once before the loop, since the column list is the same for every row.
    QStringList colunas = it.fieldNames();
    // Zeroed here because the loop adds to it line by line; without this, reopening an invoice
    // would count the earlier discounts again.
    dados.estado.cTotalDesc_Original = Currency();
    // The settings are read once, so every line's base is reduced by the same rule.
    const TAcrescimosNaBase acrescimosNaBase = LeAcrescimosNaBase(conexao);
    // The customer's state is looked up just for an invoice converted from coupons, the one case
    // that uses it below.
    const QString ufCliente = dados.estado.Prefatura ? sale::UFCliente(conexao, idCliente) : QString();
    TLinhasAbertura s;
    for (; !it.eof(); it.next()) {
        // Everything up to post() writes to this new row.
        l.append();
        // First layer: stored columns under their own names. Nulls are skipped, so the field keeps
        // what append() gave it. The list includes the query's helper aliases too, such as
        // DESC_COM_NIVEL.
        for (const QString &col : colunas) {
            if (ColunaPropria(col) || it.field(col).isNull())
                continue;
            Define(l, col, ValorGravado(it.field(col)));
        }
        // Second layer: the renamed columns. A null again leaves the field untouched, which is how
        // a missing value avoids wiping one already copied.
        for (const Apelido &a : kApelidosLinha)
            if (!Nulo(it, a.gravado))
                Define(l, a.linha, ValorGravado(it.field(QString::fromLatin1(a.gravado))));
        // Third layer, run last so that the line's own rows win. If the line has ALIQ_IPI 5 and
        // its IPI row 10, POR_IPI is first set to 5 by the alias and then to 10 here.
        for (const ColunaFilha &f : kColunasFilhas)
            if (const QString nome = NomeFilha(f); !it.field(nome).isNull())
                Define(l, f.linha, ValorGravado(it.field(nome)));
        // Without a rate in the ISS row the line gets zero, even if the alias step had just copied
        // an ALIQ_ISS from the line itself.
        if (it.field(QStringLiteral("ISS_FILHA")).isNull())
            Define(l, "ISS", QVariant::fromValue(Currency()));
        // where the line came from, with the row of its source document the import gave it
        if (const QString origem = Texto(it, "IMPORTACAO_TIPO_ABERTURA"); !origem.isEmpty()) {
            // Type and id are written as a pair. A line tied to order item 50 gets '2' and 50; a
            // line with no matching source skips both.
            Define(l, "IMPORTACAO_TIPO", origem);
            Define(l, "IMPORTACAO_ID", it.field(QStringLiteral("IMPORTACAO_ID_ABERTURA")).asVariant());
        }
        // This number ties the line to its memBC row and, for a converted invoice, to its stored
        // original price.
        const int numItem = Inteiro(it, "NUM_ITEM");
        s.maiorNumero = std::max(s.maiorNumero, numItem);
        // A clone gets a null id, so it does not point at the row of the invoice it was copied
        // from; this goes with the "I" status set further down.
        Define(l, "ID_NFVITEM", clone ? QVariant() : QVariant(Inteiro(it, "ID_NFVITEM")));
        // From here the product's present registration overrides what was copied, including the
        // description, NCM and benefit codes. REFERENCIA differs: the query prefers the one
        // recorded on the line and falls back to the product's.
        Define(l, "ID_ESTOQUE", Inteiro(it, "ID_ESTOQUE_PRODUTO"));
        Define(l, "DESCRICAO", Texto(it, "DESC_COM_NIVEL"));
        Define(l, "REFERENCIA", Texto(it, "REFERENCIA_ABERTURA"));
        Define(l, "NCM", Texto(it, "COD_NCM"));
        Define(l, "CONTROLA_LOCAIS", Texto(it, "CONTROLA_LOCAIS_PRODUTO"));
        Define(l, "COD_BENEF", Texto(it, "COD_BENEF_PRODUTO"));
        Define(l, "COD_BENEF_CFE", Texto(it, "COD_BENEF_CFE_PRODUTO"));
        // A null code leaves the field as it was instead of being turned into a number.
        if (!Nulo(it, "COD_BENEF_CFOP_PRODUTO"))
            Define(l, "COD_BENEF_CFOP", Inteiro(it, "COD_BENEF_CFOP_PRODUTO"));
        // Either condition is enough to treat the customer as a consumer. The CF-e tax code is
        // then used only if the FTaxa_CFe_NfVenda setting is also '1'; otherwise the product's
        // normal code applies.
        const bool consumidor = dados.estado.NaoContribuinte1 || dados.estado.Isento1;
        Define(l, "ID_CTI",
               consumidor && dados.estado.FTaxa_CFe_NfVenda == QLatin1String("1")
                   ? Texto(it, "ID_CTI_CFE")
                   : Texto(it, "ID_CTI_PRODUTO"));
        Currency qtd = Moeda(it, "QTD_ITEM");
        // Both conditions are needed: a line sold by lot keeps its quantity when the invoice is
        // opened for a change. The flag in the result tells the caller that at least one quantity
        // was dropped.
        if (clone && Texto(it, "CONTROLA_LOTE_VENDA") == QLatin1String("S")) {
            qtd = Currency();
            s.cloneComLote = true;
        }
        Define(l, "QTD_ITEM", QVariant::fromValue(qtd));
        // The query turns a null kit into 0, so 0 means that the line belongs to no kit.
        const int kit = Inteiro(it, "ID_KIT_ABERTURA");
        Define(l, "ID_KIT", kit);
        // decisao() is read right after this call to choose the total, so the call has to stay
        // ahead of it.
        const Currency unit =
            valorUnitario(Inteiro(it, "ID_IDENTIFICADOR"), kit, Texto(it, "CFOP"), Moeda(it, "VLR_UNIT"));
        Define(l, "VLR_UNIT", QVariant::fromValue(unit));
        // The recorded total before the discount; the discount is taken off further down.
        const Currency gravado = Moeda(it, "VLR_TOTAL");
        // the values brought up to the product's current price: the line's total follows its new unit price
        const Currency total = valorUnitario.decisao() == platform::AnswerYes
                                   ? qtd.multiplied(unit).rounded(2, platform::RoundingMode::HalfAwayFromZero)
                                   : gravado;
        const Currency desc = Moeda(it, "VLR_DESC");
        // A stored original total is used when above zero; otherwise the recorded total stands in.
        // So a line with 0 there and a total of 100.00 gets 100.00, also when its price was
        // brought up to date.
        const Currency original =
            Moeda(it, "VLR_TOTAL_ORIGINAL") > Currency() ? Moeda(it, "VLR_TOTAL_ORIGINAL") : gravado;
        // VLR_TOTAL is net of the discount, whereas the product or service total below stays
        // gross. A total of 100.00 with a discount of 10.00 gives 90.00 here and 100.00 there.
        Define(l, "VLR_TOTAL", QVariant::fromValue(total - desc));
        // Item type 9 is totalled as a service; any other type is totalled as a product and also
        // keeps its original product total.
        if (Inteiro(it, "ID_TIPOITEM") == 9) {
            Define(l, "VLR_TOTSERV", QVariant::fromValue(total));
        } else {
            Define(l, "VLR_TOTPROD", QVariant::fromValue(total));
            Define(l, "VLR_TOTPROD_ORIGINAL", QVariant::fromValue(original));
        }
        Define(l, "VLR_TOTAL_ORIGINAL", QVariant::fromValue(original));
        if (Moeda(it, "QTD_ATACADO") > Currency() && valorUnitario.decisao() != platform::AnswerYes) {
            Define(l, "QTD_ATACADO_ITEM", it.field(QStringLiteral("QTD_ATACADO")).asVariant());
            Define(l, "TP_PRC_ATACADO", Inteiro(it, "TP_PRC_ATACADO"));
        }
        // an ST typed by hand is the line's typed ST again
        if (l.fieldByName(QStringLiteral("INFORMA_ST")).asString() == QLatin1String("S")) {
            // Both values are read from the line, not from the query, so they include what the ST
            // row put there. This must therefore run after the three copying layers.
            Define(l, "VLR_BC_ICMS_ST_DG", QVariant::fromValue(MoedaDs(l, "VLR_BC_ICMS_ST")));
            Define(l, "VLR_ICMS_ST_DG", QVariant::fromValue(MoedaDs(l, "VLR_ICMS_ST")));
        } else {
            // Written as explicit zeros, so a line without typed ST does not leave these fields
            // null.
            Define(l, "VLR_BC_ICMS_ST_DG", QVariant::fromValue(Currency()));
            Define(l, "VLR_ICMS_ST_DG", QVariant::fromValue(Currency()));
        }
        // A line recorded without this flag counts as included in the invoice's bill.
        if (Nulo(it, "INCLUIR_FATURA"))
            Define(l, "INCLUIR_FATURA", QStringLiteral("S"));
        // One line with hand-typed taxes marks the whole invoice, and later lines do not lower the
        // flag.
        if (Texto(it, "IMP_MANUAL") == QLatin1String("S"))
            dados.estado.bVlrManualImp = true;
        if (dados.estado.Prefatura) {
            // Has to run before post(), while the line can still be written, and after the copying
            // layers that supply the CFOP and the destination rate it tests.
            CompletaSTNotaConvertida(conexao, l, Inteiro(it, "ID_IDENTIFICADOR"), ufCliente);
            // the coupons' prices and discounts, which the conditional discount is measured against
            Define(l, "SUBTRAI_ICMS_DESON", QStringLiteral("N"));
            // Once the managerial difference has been adjusted, the lines no longer hold the
            // coupons' values, so the originals are not captured again.
            if (!dados.estado.bAjustadaDifGerencial) {
                sale::GuardaValorOriginalItem(dados, numItem, unit, desc);
                dados.estado.cTotalDesc_Original += desc;
            }
        }
        Define(l, "STATUSGRAVACAO", clone ? QStringLiteral("I") : QStringLiteral("X"));
        l.post();
        // One memBC row is added per line, under the line's number. The base is worked out from
        // the query's values, so the changes made to the line above do not affect it.
        dados.memBC.append();
        dados.memBC.fieldByName(QStringLiteral("Cod_item")).setAsInteger(numItem);
        dados.memBC.fieldByName(QStringLiteral("BC_Original"))
            .setAsCurrency(BaseAntesDosAcrescimos(it, acrescimosNaBase));
        dados.memBC.post();
        // The sums use the recorded amounts of every line, clones included, and a discount is
        // added as a positive value.
        s.frete += Moeda(it, "VLR_FRETE");
        s.seguro += Moeda(it, "VLR_SEGURO");
        s.desconto += desc;
        s.despesa += Moeda(it, "VLR_DESPESA");
    }
    // Leaves the dataset on the first line; otherwise it would stay on the last one appended.
    l.first();
    return s;
}

} // namespace tavil::backoffice::sale_form
