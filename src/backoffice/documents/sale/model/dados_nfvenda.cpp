/*
 * Holds a sale invoice in memory as a set of client datasets and translates between them and the
 * plain records the tax computation works on. The constructor defines the fields, NovaNota opens
 * the datasets empty and restarts the state, and NovaLinha adds numbered lines. For a tax run, the
 * lines, the header and the screen state are copied out, and AplicaResultado later writes the
 * results back. Two tables of name and member pairs drive the copying in both directions. Lines
 * are matched by position, so their order and number must not change between copying out and
 * writing back.
 */
#include "backoffice/documents/sale/model/dados_nfvenda.h"

#include <variant>

#include "platform/dataset/field.h"
#include "platform/dataset/record_members.h"

namespace tavil::backoffice::sale {

using platform::FieldType;
using platform::dataset::ClientDataSet;
using platform::dataset::DataSetState;

namespace {

using DefCampo = platform::dataset::FieldDef;

// These one-letter types keep the field tables below to one short row per field. The number after
// the type is the length of a string field and is 0 for the other types.
constexpr FieldType M = platform::ftCurrency; // money
constexpr FieldType D = platform::ftBCD;      // decimal (fixed point)
constexpr FieldType I = platform::ftInteger;
constexpr FieldType S = platform::ftString;
constexpr FieldType P = platform::ftSmallint;

// CDSNFVENDA.
const DefCampo kCabecalho[] = {{"ID_NFVENDA", I, 0},
                               {"ID_NATOPE", I, 0},
                               {"ID_VENDEDOR", I, 0},
                               {"ID_CLIENTE", I, 0},
                               {"ID_PARCELA", I, 0},
                               {"ID_FMAPGTO", I, 0},
                               {"ID_TRANSPORTA", I, 0},
                               {"NF_NUMERO", I, 0},
                               {"NF_SERIE", S, 3},
                               {"NF_MODELO", S, 2},
                               {"DT_EMISSAO", platform::ftDateTime, 0},
                               {"DT_SAIDA", platform::ftDateTime, 0},
                               {"HR_SAIDA", platform::ftTime, 0},
                               {"QTD_VOLUM", M, 0},
                               {"ESPECIE", S, 15},
                               {"MARCA", S, 15},
                               {"NUM_VOLUM", S, 15},
                               {"TIPO_FRETE", S, 1},
                               {"PES_LIQUID", M, 0},
                               {"PES_BRUTO", M, 0},
                               {"ENT_SAI", S, 1},
                               {"BASEICMS", M, 0},
                               {"VLR_ICMS", M, 0},
                               {"BASEICMSST", M, 0},
                               {"VLR_ICMS_ST", M, 0},
                               {"VLR_FCP_ST", M, 0},
                               {"VLR_FCP_ST_RET", M, 0},
                               {"VLR_TOTPROD", M, 0},
                               {"VLR_TOTSERV", M, 0},
                               {"VLR_TOTAL", M, 0},
                               {"VLR_FRETE", M, 0},
                               {"VLR_SEGURO", M, 0},
                               {"VLR_DESC", M, 0},
                               {"VLR_DESP", M, 0},
                               {"VLR_IPI", M, 0},
                               {"BASEISS", M, 0},
                               {"VLR_ISS", M, 0},
                               {"RET_IRRF", M, 0},
                               {"ANTT", S, 20},
                               {"PLA_VEICULO", S, 7},
                               {"UF_VEICULO", S, 2},
                               {"STATUS", S, 1},
                               {"PROD_REV", S, 1},
                               {"INF_COMP_FIXA", platform::ftMemo, 0},
                               {"INF_COMP_EDIT", platform::ftMemo, 0},
                               {"IND_IE_DEST", S, 1},
                               {"IND_PRES", S, 20},
                               {"ENDERECO_ENTREGA", S, 1},
                               {"VLR_INCLUIR_FATURA", M, 0},
                               {"VLR_TROCO", M, 0},
                               {"VLR_JUROS_PARCELAMENTO", M, 0},
                               {"SUBTRAI_ICMS_DESON", S, 1},
                               {"ID_FORNEC_RETIRADA", I, 0},
                               {"ID_CLIENTE_ENTREGA", I, 0},
                               {"IND_INTERMED", S, 1},
                               {"ID_INTERMED", I, 0},
                               {"NOTA_EMPENHO_COMPRA", S, 22},
                               {"PEDIDO_COMPRA", S, 60},
                               {"CONTRATO_COMPRA", S, 60},
                               {"ID_CTAPLA_ORIGEM", I, 0},
                               {"IMPOSTOS_AJUSTADOS_GR", S, 1},
                               {"ID_END_CMPL", I, 0},
                               {"VENDA_INTERNA", I, 0},
                               {"UF_EMBARQ", S, 2},
                               {"LOC_EMBARQ", S, 60},
                               {"LOC_DESPACHO", S, 60}};

// cdsNFV_Item: the lines' fields by group, then the interstate sharing kept on the line.
const DefCampo kItem[] = {
    // line and product
    {"ID_NFVITEM", I, 0},
    {"ID_NFVENDA", I, 0},
    {"NUM_ITEM", I, 0},
    {"ID_ESTOQUE", I, 0},
    {"ID_IDENTIFICADOR", I, 0},
    {"REFERENCIA", S, 20},
    {"DESCRICAO", S, 50},
    {"UNI_MEDIDA", S, 3},
    {"NCM", S, 8},
    {"CFOP", S, 4},
    {"CF", S, 13},
    {"COD_ENQ", S, 3},
    {"CENQ", S, 3},
    {"COD_BASE", S, 2},
    {"FCI", S, 36},
    {"ID_CTI", S, 3},
    {"ID_TIPO_ITEM", I, 0},
    {"ID_KIT", I, 0},
    {"ID_TRIBUTACAO", I, 0},
    {"ID_PRINCIPAL_IMP", I, 0},
    {"CONTROLA_LOCAIS", S, 20},
    {"COD_BENEF", S, 20},
    {"COD_BENEF_CFE", S, 20},
    {"COD_BENEF_CFOP", I, 0},
    {"ID_TAB_PRECO", I, 0},
    {"QTD_ATACADO_ITEM", D, 0},
    {"TP_PRC_ATACADO", I, 0},
    {"STATUSGRAVACAO", S, 1},
    {"INCLUIR_FATURA", S, 1},
    {"EST_BX", S, 1},
    {"IMP_MANUAL", S, 1},
    {"OBSERVACAO", S, 500},
    // quantities and values
    {"QTD_ITEM", D, 0},
    {"VLR_UNIT", D, 0},
    {"VLR_DESC", D, 0},
    {"VLR_TOTAL", M, 0},
    {"VLR_TOTAL_ORIGINAL", M, 0},
    {"VLR_TOTPROD", M, 0},
    {"VLR_TOTPROD_ORIGINAL", M, 0},
    {"VLR_TOTSERV", M, 0},
    {"PRC_CUSTO", M, 0},
    {"PRC_LISTA", M, 0},
    {"VLR_CUSTO", M, 0},
    {"VLR_MEDIO", D, 0},
    {"VLR_FRETE", M, 0},
    {"VLR_SEGURO", M, 0},
    {"VLR_DESPESA", M, 0},
    {"QTD_TRIBUTAVEL", D, 0},
    {"VLR_UNIT_TRIBUTAVEL", platform::ftFMTBcd, 0},
    // ICMS
    {"CST", S, 3},
    {"CSOSN", S, 3},
    {"POR_BC_ICMS", M, 0},
    {"VLR_BC_ICMS", M, 0},
    {"POR_ICMS", M, 0},
    {"VLR_ICMS", M, 0},
    {"ICMS_EFETIVO", S, 1},
    {"VLR_ICM_DESO", M, 0},
    {"ID_MOTIVO_DESO", I, 0},
    {"SUBTRAI_ICMS_DESON", S, 1},
    {"PORC_DIFERIMENTO", M, 0},
    {"ALIQINTERNA", platform::ftFloat, 0},
    {"VLR_ICMS_MONO_RETEN", D, 0},
    // ST
    {"INFORMA_ST", S, 1},
    {"MVA", M, 0},
    {"MVA_ST", M, 0},
    {"POR_BC_ICMS_ST", M, 0},
    {"VLR_BC_ICMS_ST", M, 0},
    {"VLR_ICMS_ST", M, 0},
    {"ALIQ_ST_ORIG", M, 0},
    {"ALIQ_ST_DEST", M, 0},
    {"VLR_ICMS_ST_DG", M, 0},
    {"VLR_BC_ICMS_ST_DG", M, 0},
    {"VLR_ICMS_SUBSTITUTO", M, 0},
    {"VLR_BC_ICMS_ST_RET", I, 0},
    {"VLR_ICMS_ST_RET", I, 0},
    // FCP
    {"POR_FCP", M, 0},
    {"VLR_BC_FCP", M, 0},
    {"VLR_FCP", M, 0},
    {"VLR_BC_FCP_ST", M, 0},
    {"POR_FCP_ST", M, 0},
    {"VLR_FCP_ST", M, 0},
    {"VLR_BC_FCP_ST_RET", M, 0},
    {"POR_FCP_ST_RET", M, 0},
    {"VLR_FCP_ST_RET", M, 0},
    {"POR_FCP_UF_DEST", M, 0},
    {"VLR_FCP_UF_DEST", M, 0},
    {"VLR_BC_FCP_UF_DEST", M, 0},
    // IPI, PIS, COFINS
    {"CST_IPI", S, 3},
    {"POR_IPI", M, 0},
    {"VLR_IPI", M, 0},
    {"VLR_BC_IPI", M, 0},
    {"IPI_VBC", M, 0},
    {"CST_PIS", S, 3},
    {"POR_BC_PIS", M, 0},
    {"VLR_BC_PIS", M, 0},
    {"POR_PIS", M, 0},
    {"VLR_PIS", M, 0},
    {"CST_COFINS", S, 3},
    {"POR_BC_COFINS", M, 0},
    {"VLR_BC_COFINS", M, 0},
    {"POR_COFINS", M, 0},
    {"VLR_COFINS", M, 0},
    {"VALOR_PIS_COFINS_MANUAL", S, 20},
    // ISS and withholdings
    {"POR_BC_ISS", M, 0},
    {"ISS", M, 0},
    {"POR_ISS", M, 0},
    {"VLR_BC_ISS", M, 0},
    {"VLR_ISS", M, 0},
    {"RET_CSLL", M, 0},
    {"RET_INSS", M, 0},
    {"RET_IRRF", M, 0},
    {"RET_PIS", M, 0},
    {"RET_PIS_COF_CSLL", D, 0},
    // commission
    {"VLR_BC_COMISSAO", M, 0},
    {"POR_COMISSAO", M, 0},
    {"VLR_COMISSAO", M, 0},
    {"OBS_COMISSAO", S, 50},
    // origins and links
    {"IMPORTACAO_ID", I, 0},
    {"IMPORTACAO_TIPO", S, 2},
    {"ID_DAV_PREVENDA_ITEM", I, 0},
    {"nped_dav", S, 15},
    {"item_dav", I, 0},
    {"ID_ITEMOS", I, 0},
    {"ID_LOCA_ITEM_VINC", I, 0},
    {"NPED_COMPRA", S, 15},
    {"ITEM_COMPRA", I, 0},
    {"ID_ITEM_DEVOLUCAO", I, 0},
    {"ID_ITEM_NFC", I, 0},
    {"DEV_ID_NFCOMPRA", I, 0},
    {"DEV_INTEGRAL", S, 1},
    {"DEV_FORMA_PAGTO", P, 0},
    // export
    {"NDRAW", S, 11},
    {"NRE", S, 12},
    {"CHNFE", S, 44},
    {"QEXPORT", M, 0},
    // vehicle
    {"CHASSI", S, 100},
    {"NUMERO_MOTOR", S, 100},
    {"SERIE_VEICULO", S, 100},
    {"ANO_MODELO", S, 100},
    {"ANO_FABRICACAO", S, 100},
    {"COD_MARCA_MODELO", S, 100},
    {"POTENCIA_VEICULO", S, 100},
    {"CILINDRADA_VEICULO", S, 100},
    {"TIPO_PINTURA_VEICULO", S, 100},
    {"CAP_LOTACAO_VEICULO", I, 0},
    {"COD_COR_VEICULO", S, 100},
    {"DESC_COR_VEICULO", S, 100},
    {"TPOPVEIC", S, 2},
    {"VIN", S, 1},
    {"tpVeic", S, 2},
    {"espVeic", S, 1},
    {"condVeic", S, 1},
    {"tpComb", S, 2},
    {"tpRest", S, 1},
    {"cCorDENTRAN", S, 2},
    {"PESO_BRUTO_VEICULO", D, 0},
    {"PESO_LIQ_VEICULO", D, 0},
    {"DIST_ENTRE_EIXO", D, 0},
    {"CAPACIDADE_TRACAO", D, 0},
    // weapon
    {"ARMA_TIPO", P, 0},
    {"ARMA_NUMERO_SERIE", S, 20},
    {"ARMA_NUMERO_SERIE_CANO", S, 15},
    {"ARMA_DESCRICAO", S, 255},
    // interstate sharing (DIFAL) computed with the taxes; the save writes its row when PARTILHA is "S"
    {"PARTILHA", S, 1},
    {"VLR_BC_ICMS_DEST", M, 0},
    {"ALIQ_ICMS_DEST", M, 0},
    {"ALIQ_INTEREST", M, 0},
    {"POR_PARTILHA", M, 0},
    {"VLR_ICMS_DEST", M, 0},
    {"VLR_ICMS_REMET", M, 0}};

// Takes the short field lists written inline in the constructor; the overload below takes the two
// long named tables.
void defineCampos(ClientDataSet &ds, const char *nome, std::initializer_list<DefCampo> campos)
{
    platform::dataset::defineFields(ds, nome, campos);
}

// N is deduced from the array itself, so rows can be added to a table without a count to keep in
// step.
template <std::size_t N> void defineCampos(ClientDataSet &ds, const char *nome, const DefCampo (&campos)[N])
{
    platform::dataset::defineFields(ds, nome, campos);
}

using platform::dataset::openEmpty;

// Line fields exchanged with the computation.
using Membro =
    std::variant<Currency TLinhaImpostos::*, std::optional<Currency> TLinhaImpostos::*,
                 QString TLinhaImpostos::*, int TLinhaImpostos::*, std::optional<int> TLinhaImpostos::*>;
// Ties a dataset field name to the record member that mirrors it. The variant lists the member
// types the copying can handle, so a member of another type won't compile in the table until its
// pointer type is added to Membro and the read and write routines can deal with it.
struct CampoLinha
{
    const char *nome;
    Membro membro;
};

// Makes the field name out of the member's own spelling, so the two can't differ. A wrong member
// name fails at compile time, but the compiler can't tell whether kItem defines a field of that
// name; a new entry needs both.
#define TAVIL_C(n)                                                                                           \
    CampoLinha                                                                                               \
    {                                                                                                        \
#n, &TLinhaImpostos::n                                                                               \
    }
// This one table serves both directions: LinhasImpostos reads these fields and AplicaResultado
// hands the same ones to the writer. Adding an entry therefore lets the computation change the
// field as well as see it. Line fields left out, such as DESCRICAO or NCM, take no part in the
// exchange.
const CampoLinha kCamposLinha[] = {TAVIL_C(NUM_ITEM),
                                   TAVIL_C(ID_ESTOQUE),
                                   TAVIL_C(ID_IDENTIFICADOR),
                                   TAVIL_C(ID_TIPO_ITEM),
                                   TAVIL_C(ID_TRIBUTACAO),
                                   TAVIL_C(ID_ITEM_DEVOLUCAO),
                                   TAVIL_C(DEV_ID_NFCOMPRA),
                                   TAVIL_C(ID_MOTIVO_DESO),
                                   TAVIL_C(CST),
                                   TAVIL_C(CSOSN),
                                   TAVIL_C(CFOP),
                                   TAVIL_C(CST_IPI),
                                   TAVIL_C(CST_PIS),
                                   TAVIL_C(CST_COFINS),
                                   TAVIL_C(IMP_MANUAL),
                                   TAVIL_C(INFORMA_ST),
                                   TAVIL_C(VALOR_PIS_COFINS_MANUAL),
                                   TAVIL_C(INCLUIR_FATURA),
                                   TAVIL_C(IMPORTACAO_TIPO),
                                   TAVIL_C(QTD_ITEM),
                                   TAVIL_C(VLR_UNIT),
                                   TAVIL_C(VLR_DESC),
                                   TAVIL_C(VLR_TOTAL),
                                   TAVIL_C(VLR_TOTPROD),
                                   TAVIL_C(VLR_TOTSERV),
                                   TAVIL_C(VLR_FRETE),
                                   TAVIL_C(VLR_SEGURO),
                                   TAVIL_C(VLR_DESPESA),
                                   TAVIL_C(POR_ICMS),
                                   TAVIL_C(POR_BC_ICMS),
                                   TAVIL_C(VLR_BC_ICMS),
                                   TAVIL_C(VLR_ICMS),
                                   TAVIL_C(POR_BC_ICMS_ST),
                                   TAVIL_C(VLR_BC_ICMS_ST),
                                   TAVIL_C(VLR_ICMS_ST),
                                   TAVIL_C(VLR_BC_ICMS_ST_DG),
                                   TAVIL_C(VLR_ICMS_ST_DG),
                                   TAVIL_C(ALIQ_ST_ORIG),
                                   TAVIL_C(ALIQ_ST_DEST),
                                   TAVIL_C(MVA),
                                   TAVIL_C(POR_IPI),
                                   TAVIL_C(VLR_IPI),
                                   TAVIL_C(VLR_BC_IPI),
                                   TAVIL_C(ISS),
                                   TAVIL_C(POR_BC_ISS),
                                   TAVIL_C(VLR_BC_ISS),
                                   TAVIL_C(VLR_ISS),
                                   TAVIL_C(POR_BC_PIS),
                                   TAVIL_C(VLR_BC_PIS),
                                   TAVIL_C(POR_PIS),
                                   TAVIL_C(VLR_PIS),
                                   TAVIL_C(POR_BC_COFINS),
                                   TAVIL_C(VLR_BC_COFINS),
                                   TAVIL_C(POR_COFINS),
                                   TAVIL_C(VLR_COFINS),
                                   TAVIL_C(RET_INSS),
                                   TAVIL_C(RET_IRRF),
                                   TAVIL_C(RET_CSLL),
                                   TAVIL_C(RET_PIS_COF_CSLL),
                                   TAVIL_C(PORC_DIFERIMENTO),
                                   TAVIL_C(POR_FCP),
                                   TAVIL_C(VLR_BC_FCP),
                                   TAVIL_C(VLR_FCP),
                                   TAVIL_C(VLR_BC_FCP_ST),
                                   TAVIL_C(POR_FCP_ST),
                                   TAVIL_C(VLR_FCP_ST),
                                   TAVIL_C(VLR_BC_FCP_ST_RET),
                                   TAVIL_C(POR_FCP_ST_RET),
                                   TAVIL_C(VLR_FCP_ST_RET),
                                   TAVIL_C(VLR_ICM_DESO),
                                   TAVIL_C(VLR_ICMS_MONO_RETEN),
                                   TAVIL_C(PARTILHA),
                                   TAVIL_C(POR_FCP_UF_DEST),
                                   TAVIL_C(VLR_FCP_UF_DEST),
                                   TAVIL_C(VLR_BC_FCP_UF_DEST),
                                   TAVIL_C(VLR_BC_ICMS_DEST),
                                   TAVIL_C(ALIQ_ICMS_DEST),
                                   TAVIL_C(POR_PARTILHA),
                                   TAVIL_C(VLR_ICMS_DEST),
                                   TAVIL_C(VLR_ICMS_REMET),
                                   TAVIL_C(ALIQ_INTEREST)};
#undef TAVIL_C

using MembroCab = std::variant<Currency TCabecalhoImpostos::*, QString TCabecalhoImpostos::*,
                               int TCabecalhoImpostos::*, std::optional<int> TCabecalhoImpostos::*>;
// The header's counterpart of CampoLinha. Its variant has no optional Currency, so the header's
// money members are plain Currency and carry no separate unset state into the computation.
struct CampoCab
{
    const char *nome;
    MembroCab membro;
};
// The same macro name now builds header entries. The #undef after the line table is what makes
// this second definition legal.
#define TAVIL_C(n)                                                                                           \
    CampoCab                                                                                                 \
    {                                                                                                        \
#n, &TCabecalhoImpostos::n                                                                           \
    }
// As with the lines, the table is used for reading and for writing back, and its names must also
// exist in kCabecalho. The ids are included, so the computation has to return them unchanged
// unless it means to alter the invoice.
const CampoCab kCamposCab[] = {TAVIL_C(ID_NATOPE),
                               TAVIL_C(ID_CLIENTE),
                               TAVIL_C(ID_TRANSPORTA),
                               TAVIL_C(ID_CTAPLA_ORIGEM),
                               TAVIL_C(PROD_REV),
                               TAVIL_C(TIPO_FRETE),
                               TAVIL_C(SUBTRAI_ICMS_DESON),
                               TAVIL_C(IMPOSTOS_AJUSTADOS_GR),
                               TAVIL_C(INF_COMP_FIXA),
                               TAVIL_C(VLR_TOTPROD),
                               TAVIL_C(VLR_TOTSERV),
                               TAVIL_C(VLR_TOTAL),
                               TAVIL_C(VLR_DESC),
                               TAVIL_C(VLR_DESP),
                               TAVIL_C(VLR_SEGURO),
                               TAVIL_C(VLR_FRETE),
                               TAVIL_C(VLR_ISS),
                               TAVIL_C(VLR_IPI),
                               TAVIL_C(VLR_ICMS),
                               TAVIL_C(VLR_ICMS_ST),
                               TAVIL_C(VLR_FCP_ST),
                               TAVIL_C(VLR_FCP_ST_RET),
                               TAVIL_C(BASEICMS),
                               TAVIL_C(BASEICMSST),
                               TAVIL_C(BASEISS),
                               TAVIL_C(RET_IRRF)};
#undef TAVIL_C

using platform::dataset::postIfEditing;

// R is the line or the header record, and V is the concrete member pointer left once std::visit
// has opened the variant. One template thus covers both tables and all their member types.
template <typename R, typename V> void le(const ClientDataSet &ds, const char *nome, R &row, V membro)
{
    platform::dataset::readMember(ds, nome, row, membro);
}

// Passes the record as it was and as it should become, not just the new value, so a field the
// computation left alone can be told from one it changed.
template <typename R, typename V>
void grava(ClientDataSet &ds, const char *nome, const R &antes, const R &depois, V membro)
{
    platform::dataset::writeMember(ds, nome, antes, depois, membro);
}

} // namespace

// Lists the names straight from the table that defines the dataset, in the same order, so the list
// follows when a field is added or removed.
QStringList CamposItemNFVenda()
{
    QStringList n;
    for (const auto &c : kItem)
        n << QString::fromLatin1(c.name);
    return n;
}

// Same approach for the header's fields, taken from kCabecalho.
QStringList CamposCabecalhoNFVenda()
{
    QStringList n;
    for (const auto &c : kCabecalho)
        n << QString::fromLatin1(c.name);
    return n;
}

// Defines the structure of the datasets and sets up the line status and the sort orders, but adds
// no rows; NovaNota opens them for use. A dataset added here also belongs in NovaNota's list, or
// its rows would carry over from one invoice to the next.
TDadosNFVenda::TDadosNFVenda()
{
    defineCampos(CDSNFVENDA, "CDSNFVENDA", kCabecalho);
    defineCampos(cdsNFV_Item, "cdsNFV_Item", kItem);
    // NovaLinha fills this field with "S", so a line created there meets the requirement from the
    // start. Lines added by another route have to set it themselves.
    cdsNFV_Item.fieldByName(QStringLiteral("INCLUIR_FATURA")).setRequired(true);
    // The order of these three fields matters: EstadoImpostos reads them by column number, with 0
    // as the line number, 1 as the value and 2 as the discount.
    defineCampos(cdsValorOriginalItem, "cdsValorOriginalItem",
                 {{"NUM_ITEM", I, 0}, {"VALOR_ORIGINAL", M, 0}, {"VLR_DESC_ORIGINAL", M, 0}});
    // Also read by column number in EstadoImpostos, so Cod_item has to stay first and BC_Original
    // second.
    defineCampos(memBC, "memBC", {{"Cod_item", I, 0}, {"BC_Original", M, 0}});
    defineCampos(cdsLoteExclusao, "cdsLoteExclusao",
                 {{"NUM_ITEM", I, 0}, {"QTD_ATUALIZAR", M, 0}, {"ID_LOTE", I, 0}});
    defineCampos(cdsRetReferenciar, "cdsRetReferenciar", {{"ID_NFCOMPRA", I, 0}});
    defineCampos(cdsJurosParcelamento, "cdsJurosParcelamento",
                 {{"ID_PARCELAMENTO", M, 0}, {"PERCENT_JUROS", M, 0}, {"VALOR_PARC", M, 0}});
    defineCampos(memItemMensagem, "memItemMensagem", {{"ID_IDENTIFICADOR", I, 0}});
    defineCampos(cdsLoteNFVenda, "cdsLoteNFVenda",
                 {{"ID_IDENTIFICADOR", I, 0},
                  {"ID_LOTE", I, 0},
                  {"NUM_LOTE", S, 30},
                  {"NUM_ITEM", I, 0},
                  {"DT_VALIDAD", platform::ftDate, 0},
                  {"QTD_ATUAL", D, 0},
                  {"QTIDADE", D, 0},
                  {"QTD_ATUALIZAR", D, 0},
                  {"ID_NFVITEM", I, 0},
                  {"STATUSGRAVACAO", S, 1}});
    defineCampos(
        CDSNFV_SERIAL, "CDSNFV_SERIAL",
        {{"ID_SERIAL", I, 0}, {"NUM_SERIAL", S, 60}, {"ID_IDENTIFICADOR", I, 0}, {"NUM_ITEM", I, 0}});
    defineCampos(CDSNFVENDA_VINCULO_MANUAL, "CDSNFVENDA_VINCULO_MANUAL",
                 {{"ID_NFVVINCMAN", I, 0},
                  {"CHAVE", S, 44},
                  {"DT_EMISSAO", platform::ftDate, 0},
                  {"MODELO", S, 2},
                  {"SERIE", S, 3},
                  {"NUMERO", I, 0},
                  {"FINALIDADE", S, 1},
                  {"CNPJ", S, 18},
                  {"UF", S, 2},
                  {"TIPO", S, 1},
                  {"STATUSGRAVACAO", S, 1}});
    defineCampos(CDSCONTA_RECEBER, "CDSCONTA_RECEBER",
                 {{"ID_CTAREC", I, 0},
                  {"HISTORICO", S, 50},
                  {"DT_EMISSAO", platform::ftDate, 0},
                  {"DT_VENCTO", platform::ftDate, 0},
                  {"INV_REFERENCIA", S, 18},
                  {"TIP_CTAREC", S, 1},
                  {"ID_CLIENTE", I, 0},
                  {"ID_PORTADOR", I, 0},
                  {"VLR_CTAREC", D, 0},
                  {"NSU_CARTAO", S, 32},
                  {"ID_conta", I, 0},
                  {"vlr_debito", D, 0},
                  {"DOCUMENTO", S, 25},
                  {"DESC_FORMAPAGAMENTO", S, 100},
                  {"VLR_PAGTO", D, 0},
                  {"ID_FMANFCE", I, 0},
                  {"ID_NUMPAG", I, 0},
                  {"N_PARCELAS", I, 0},
                  {"ID_PARCELA", I, 0},
                  {"MEIO_PAGTO", S, 2},
                  {"DT_VENCTO_ORIG", platform::ftDate, 0},
                  {"DESCRICAO", S, 40}});
    defineCampos(cdsPagamentos, "cdsPagamentos",
                 {{"ID_NFVENDA", I, 0},
                  {"ID_PARCELA", P, 0},
                  {"ID_NUMPAG", I, 0},
                  {"ID_FMANFCE", P, 0},
                  {"DESC_FORMAPAGAMENTO", S, 40},
                  {"VLR_PAGTO", D, 0},
                  {"ID_BANDEIRA", I, 0},
                  {"BANDEIRA", S, 30},
                  {"ID_ADMINISTRADORA", I, 0},
                  {"ADMINISTRADORA", S, 30},
                  {"NUM_AUT", S, 32},
                  {"FORMA_ENVIO", P, 0},
                  {"N_PARCELAS", P, 0},
                  {"PERCENT_JUROS", M, 0},
                  {"CNPJ", S, 18},
                  {"MEIO_PAGTO", S, 2},
                  {"ID_NFCE", S, 2},
                  {"POS_SERIAL", S, 20},
                  {"PIX_COD_AUTORIZACAO", S, 100},
                  {"TEF_BIN", S, 6},
                  {"TEF_CODIGO_CARTAO", S, 4},
                  {"TEF_CODIGO_AUTORIZACAO", S, 25},
                  {"VLR_SAQUE", D, 0},
                  {"TRANSACAO_CONFIRMADA", S, 1},
                  {"GERA_CASHBACK", S, 1}});

    // A line's write status: anything but "I" and "D" goes back as "U"; the deleted lines stay hidden.
    platform::dataset::useWriteStatus(cdsNFV_Item);
    // Lines are walked in NUM_ITEM order. Both LinhasImpostos and AplicaResultado rely on this,
    // because a result is matched to its line by position and not by its number.
    cdsNFV_Item.setIndexFieldNames(QStringLiteral("NUM_ITEM"));
    // Payments are kept in the order of their own sequence number, whatever order they were added
    // in.
    cdsPagamentos.setIndexFieldNames(QStringLiteral("ID_NUMPAG"));
}

// Starts an empty invoice. The list covers every dataset the constructor defines, so no lots,
// serials, payments or links of the previous invoice remain.
void TDadosNFVenda::NovaNota()
{
    for (ClientDataSet *ds : {&CDSNFVENDA, &cdsNFV_Item, &cdsValorOriginalItem, &memBC, &cdsLoteExclusao,
                              &cdsRetReferenciar, &cdsJurosParcelamento, &memItemMensagem, &cdsLoteNFVenda,
                              &CDSNFV_SERIAL, &CDSCONTA_RECEBER, &cdsPagamentos, &CDSNFVENDA_VINCULO_MANUAL})
        openEmpty(*ds);
    // Deleted lines stay in the dataset and are merely hidden, so filtering has to be on before
    // lines are walked or added up.
    cdsNFV_Item.setFiltered(true);
    CDSNFVENDA.append();
    // These amounts start as an explicit zero, while header amounts not listed here, such as
    // BASEICMS, are left unset until something fills them.
    for (const char *campo : {"VLR_FRETE", "VLR_SEGURO", "VLR_DESC", "VLR_DESP", "VLR_IPI"})
        CDSNFVENDA.fieldByName(QString::fromLatin1(campo)).setAsCurrency(Currency());
    CDSNFVENDA.fieldByName(QStringLiteral("ENT_SAI")).setAsString(QStringLiteral("1"));
    CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE")).setAsInteger(0);
    CDSNFVENDA.fieldByName(QStringLiteral("NF_NUMERO")).setAsInteger(0);
    // Posting leaves a real header row in browse state, which the computation can read and
    // AplicaResultado can put into edit.
    CDSNFVENDA.post();
    // Replaces the whole state at once. The line counter wnum_item goes back to its initial value
    // too, so numbering starts over, and so do the discount totals and message flags of the last
    // invoice.
    estado = TEstadoNFVenda{};
}

// Appends a line with its starting values and leaves it unposted, so the caller can go on filling
// it. The dataset must already be open, and the next call here or to LinhasImpostos settles the
// pending line first.
void TDadosNFVenda::NovaLinha()
{
    // A line still being edited is settled before another is appended, so its changes aren't mixed
    // up with the new row.
    cdsNFV_Item.checkBrowseMode();
    cdsNFV_Item.append();
    // Has to be set here: the status rule set up in the constructor turns values other than "I"
    // and "D" into "U", and the new line would then be saved as a change to an existing one.
    cdsNFV_Item.fieldByName(QStringLiteral("STATUSGRAVACAO")).setAsString(QStringLiteral("I"));
    cdsNFV_Item.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(++estado.wnum_item);
    cdsNFV_Item.fieldByName(QStringLiteral("INCLUIR_FATURA")).setAsString(QStringLiteral("S"));
    for (const char *campo : {"VLR_BC_ICMS_ST_DG", "VLR_ICMS_ST_DG"})
        cdsNFV_Item.fieldByName(QString::fromLatin1(campo)).setAsCurrency(Currency());
    // a new line's PIS and COFINS are charged on its whole value, its other taxes start at nothing
    for (const char *campo : {"POR_BC_PIS", "POR_BC_COFINS"})
        cdsNFV_Item.fieldByName(QString::fromLatin1(campo)).setAsCurrency(Currency(100));
    // Explicit zeros, as opposed to tax fields not named in this method, such as VLR_PIS, which
    // stay unset until they are computed or entered.
    for (const char *campo :
         {"ISS", "VLR_ISS", "VLR_BC_ISS", "VLR_BC_ICMS", "VLR_ICMS", "POR_ICMS", "VLR_IPI", "POR_IPI"})
        cdsNFV_Item.fieldByName(QString::fromLatin1(campo)).setAsCurrency(Currency());
}

// Works on the current line. It goes through the shared routine and not a plain delete, because
// under the write status a deleted line may have to stay in the dataset, hidden and marked "D",
// for the save to act on.
void TDadosNFVenda::ExcluiLinha()
{
    platform::dataset::deleteLine(cdsNFV_Item);
}

// Adds up the lines as they stand in the dataset. VLR_TOTPROD is among the fields the computation
// writes back, so the sum can differ before and after AplicaResultado.
Currency TDadosNFVenda::SOMAPRODUTOS() const
{
    return platform::dataset::sumField(cdsNFV_Item, QStringLiteral("VLR_TOTPROD"));
}

// The service side of the same sum, taken from a separate field, so the two totals can be shown or
// taxed apart.
Currency TDadosNFVenda::SOMASERVICOS() const
{
    return platform::dataset::sumField(cdsNFV_Item, QStringLiteral("VLR_TOTSERV"));
}

// Returns 0 as "no line" when the dataset is closed, is empty or has no number on the current row.
// The open and empty checks come first because there is no current row to read a field from
// otherwise.
int TDadosNFVenda::NumItemAtual() const
{
    if (!cdsNFV_Item.active() || cdsNFV_Item.isEmpty())
        return 0;
    const auto &f = cdsNFV_Item.fieldByName(QStringLiteral("NUM_ITEM"));
    return f.isNull() ? 0 : int(f.asInteger());
}

// Copies the lines into plain records, one for each visible line, in NUM_ITEM order. A closed
// dataset gives an empty list. Although declared const, it settles a pending edit and moves the
// cursor for a while, so handlers attached to the dataset may run.
std::vector<TLinhaImpostos> TDadosNFVenda::LinhasImpostos() const
{
    std::vector<TLinhaImpostos> linhas;
    // Walking the rows moves the cursor, which a const dataset doesn't allow. The cast is well
    // defined as long as the TDadosNFVenda object itself was not created const.
    auto &ds = const_cast<ClientDataSet &>(cdsNFV_Item);
    if (!ds.active())
        return linhas;
    // Comes before the position is taken, since posting a pending line can move it within the
    // NUM_ITEM order. It also makes the values just typed part of the copy.
    ds.checkBrowseMode();
    const int atual = ds.recNo();
    for (ds.first(); !ds.eof(); ds.next()) {
        TLinhaImpostos l;
        // The visit opens each entry's variant, so the read is compiled for the member's real type
        // and no conversion code is needed here.
        for (const auto &c : kCamposLinha)
            std::visit([&](auto m) { le(ds, c.nome, l, m); }, c.membro);
        linhas.push_back(std::move(l));
    }
    // Puts the user back on the line they were on. With no current record there is no position to
    // return to, and the step is skipped.
    if (atual > 0)
        ds.setRecNo(atual);
    return linhas;
}

// Reads the header where it stands, without posting it first. AplicaResultado leaves the header in
// edit state, so from the second run on this usually happens in the middle of an edit.
TCabecalhoImpostos TDadosNFVenda::CabecalhoImpostos() const
{
    TCabecalhoImpostos cab;
    for (const auto &c : kCamposCab)
        std::visit([&](auto m) { le(CDSNFVENDA, c.nome, cab, m); }, c.membro);
    return cab;
}

// Copies the screen state the computation depends on, partly under other names: ComboBoxFrete
// becomes textoFrete and dblPlanoContas becomes chavePlanoContas. Most of it travels one way; the
// few values a run may change are copied back at the end of AplicaResultado, so a new value of
// that kind must be added in both places.
TEstadoImpostos TDadosNFVenda::EstadoImpostos() const
{
    TEstadoImpostos e;
    const auto &s = estado;
    e.bCamposImpostosManual = s.bCamposImpostosManual;
    e.bDescontoCondicional = s.bDescontoCondicional;
    e.bVlrManualImp = s.bVlrManualImp;
    e.Prefatura = s.Prefatura;
    e.bAjustadaDifGerencial = s.bAjustadaDifGerencial;
    e.MostrouMSG_CliUF = s.MostrouMSG_CliUF;
    e.cTotalDescDif = s.cTotalDescDif;
    e.cTotalDesc_Original = s.cTotalDesc_Original;
    e.cTotalDesc_IPI = s.cTotalDesc_IPI;
    e.cTotalDesc_ST = s.cTotalDesc_ST;
    e.cTotalDesc_FCP_ST = s.cTotalDesc_FCP_ST;
    e.TEM_ST = s.TEM_ST;
    // The context loader also uses this state code, with the issuer's and the customer's, to find
    // the destination of the interstate rates.
    e.sEstado = s.sEstado;
    e.ufEmitente = s.ufEmitente;
    e.vendaInterna = s.cbVendaInterna;
    e.naoContribuinte = s.NaoContribuinte1;
    e.isento = s.Isento1;
    // The loader takes this CFOP's first digit when it builds the candidates for the lines, so it
    // has to be current before the context is loaded.
    e.EditCFOP = s.EditCFOP;
    e.textoFrete = s.ComboBoxFrete;
    e.transportadoraExibida = s.bTransportadoraExibida;
    e.chavePlanoContas = s.dblPlanoContas;
    e.iCtaPlaConjugada = s.iCtaPlaConjugada;
    e.sItensImportados = s.sItensImportados;
    // Turns the rows into a map from item number to original base. If two rows share a number, the
    // later one wins, and a dataset not opened yet leaves the map empty.
    if (memBC.active())
        for (int i = 0; i < memBC.recordCount(); ++i)
            e.memBC[memBC.valueAt(i, 0).toInt()] = memBC.valueAt(i, 1).value<Currency>();
    // Keeps two amounts for each line number: a row with 3, 120.00 and 5.00 becomes entry 3 with
    // the value 120.00 and the discount 5.00.
    if (cdsValorOriginalItem.active())
        for (int i = 0; i < cdsValorOriginalItem.recordCount(); ++i)
            e.valoresOriginais[cdsValorOriginalItem.valueAt(i, 0).toInt()] = {
                cdsValorOriginalItem.valueAt(i, 1).value<Currency>(),
                cdsValorOriginalItem.valueAt(i, 2).value<Currency>()};
    return e;
}

// Writes a finished run back to the lines, the header and the state. The result must hold the
// lines in the order LinhasImpostos gave them, and no line may be added, removed or renumbered in
// between, because nothing here compares NUM_ITEM.
void TDadosNFVenda::AplicaResultado(const TResultadoImpostos &r)
{
    // Read again now, so the comparison is with what the dataset holds at this moment. The call
    // also settles a line being edited and restores the cursor, so the position taken two lines
    // below is the user's own.
    const std::vector<TLinhaImpostos> antes = LinhasImpostos();
    const TCabecalhoImpostos cabAntes = CabecalhoImpostos();
    const int atual = cdsNFV_Item.recNo();
    std::size_t i = 0;
    // Stops at the shortest of the dataset, the result and the earlier copy. With three lines and
    // two results, the third line keeps its values and no index runs past the end. NUM_ITEM is
    // both the sort key and one of the written fields, so the computation has to return it
    // unchanged, or a row could move during the walk.
    for (cdsNFV_Item.first(); !cdsNFV_Item.eof() && i < r.linhas.size() && i < antes.size();
         cdsNFV_Item.next(), ++i) {
        for (const auto &c : kCamposLinha)
            std::visit([&](auto m) { grava(cdsNFV_Item, c.nome, antes[i], r.linhas[i], m); }, c.membro);
        // Finishes this row before the cursor moves on. The call is conditional because a row in
        // which nothing changed need not have entered edit state.
        postIfEditing(cdsNFV_Item);
    }
    if (atual > 0)
        cdsNFV_Item.setRecNo(atual);

    // A header already being edited or inserted is left as it is, so the user's unposted entries
    // stay in the record and are posted together with the computed amounts.
    if (CDSNFVENDA.state() == DataSetState::Browse)
        CDSNFVENDA.edit();
    for (const auto &c : kCamposCab)
        std::visit([&](auto m) { grava(CDSNFVENDA, c.nome, cabAntes, r.cabecalho, m); }, c.membro);
    postIfEditing(CDSNFVENDA);
    // The post stores the computed values and ends the edit, so the header is opened again at once
    // and the user can go on typing. Callers should expect the header in edit state after this
    // method.
    CDSNFVENDA.edit();

    auto &s = estado;
    // From here on, only values a run may change are taken over. Inputs such as sEstado or
    // EditCFOP are left alone, so a change the user made to them is not overwritten by the copy
    // the run started from.
    s.MostrouMSG_CliUF = r.estado.MostrouMSG_CliUF;
    s.bAjustadaDifGerencial = r.estado.bAjustadaDifGerencial;
    s.cTotalDescDif = r.estado.cTotalDescDif;
    s.cTotalDesc_IPI = r.estado.cTotalDesc_IPI;
    s.cTotalDesc_ST = r.estado.cTotalDesc_ST;
    s.cTotalDesc_FCP_ST = r.estado.cTotalDesc_FCP_ST;
    s.TEM_ST = r.estado.TEM_ST;
    s.ComboBoxFrete = r.estado.textoFrete;
    s.dblPlanoContas = r.estado.chavePlanoContas;
    // Replaces the previous run's sums as a whole; nothing is accumulated from one run to the
    // next.
    s.somasImpostos = r.somas;
    // The flag is raised here and never lowered: if one run asks for editable tax fields and the
    // next doesn't, they stay editable. NovaNota resets it along with the rest of the state.
    if (r.editaImpostosCabecalho)
        s.bImpostosCabecalhoEditaveis = true;
}

} // namespace tavil::backoffice::sale
