/*
 * Holds a purchase invoice as a group of in-memory datasets and carries values between them and
 * the plain rows of the tax computation. The constructor defines the structures, and NovaNota
 * opens them empty and fills the header defaults before lines are added. LinhasCompra,
 * CabecalhoCompra, EstadoCompra and Declaracoes give a run its input; AplicaResultado writes the
 * result back, pairing lines by position. Two tables of member pointers drive both directions, so
 * an item or header field missing from them takes no part in a run. The header row is kept in edit
 * state between operations, and the item number ties a line to its stock locations.
 */
#include "backoffice/documents/purchase/model/dados_nfcompra.h"

#include <algorithm>
#include <variant>

#include "backoffice/documents/lines/item_lots.h"
#include "platform/dataset/field.h"
#include "platform/dataset/record_members.h"
#include "shared/routines/business/stock_locations.h"

namespace tavil::backoffice::purchase {

using platform::FieldType;
using platform::dataset::ClientDataSet;
using platform::dataset::DataSetState;
using platform::dataset::defineFields;
using platform::dataset::FieldDef;
using platform::dataset::openEmpty;
using platform::dataset::postIfEditing;

namespace {

// Short aliases for the field tables below, where each entry is name, type and size. Size matters
// for text fields and is 0 for the others. The money type also serves percentages such as
// POR_ICMS, while quantities and unit prices of the items use the decimal type.
constexpr FieldType M = platform::ftCurrency; // money
constexpr FieldType D = platform::ftBCD;      // decimal (fixed point)
constexpr FieldType I = platform::ftInteger;
constexpr FieldType S = platform::ftString;
constexpr FieldType T = platform::ftDateTime;
constexpr FieldType MEMO = platform::ftMemo;

// CDSNFCOMPRA.
const FieldDef kCabecalho[] = {
    // keys and links
    {"ID_NFCOMPRA", I, 0},
    {"ID_NATOPE", I, 0},
    {"ID_COMPRADOR", I, 0},
    {"ID_FORNEC", I, 0},
    {"ID_TRANSPORTA", I, 0},
    {"NFC_TRANSPORTA", I, 0},
    {"ID_FMAPGTO", I, 0},
    {"ID_PARCELA", I, 0},
    {"ID_CTAPLA_ORIGEM", I, 0},
    {"ID_INTERMED", I, 0},
    {"ID_END_CMPL", I, 0},
    // document
    {"NF_NUMERO", I, 0},
    {"NF_SERIE", S, 3},
    {"NF_MODELO", S, 2},
    {"DT_EMISSAO", T, 0},
    {"DT_ENTRADA", T, 0},
    {"HR_ENTRADA", platform::ftTime, 0},
    {"STATUS", S, 1},
    {"ESPECIE", S, 15},
    {"MARCA", S, 15},
    {"NUM_VOLUM", S, 15},
    {"QTD_VOLUM", M, 0},
    {"PES_BRUTO", M, 0},
    {"PES_LIQUID", D, 0},
    {"TIPO_FRETE", S, 1},
    {"PLA_VEICULO", S, 7},
    {"UF_VEICULO", S, 2},
    {"ANTT", S, 20},
    {"SOMA_FRETE", S, 1},
    {"PROD_REV", S, 1},
    {"ENT_SAI", S, 1},
    {"NFE_ORIGEM", S, 44},
    {"FINALIDADE", I, 0},
    {"IMPORTADO_XML", S, 1},
    {"IND_PRES", S, 1},
    {"IND_INTERMED", I, 0},
    {"ENDERECO_ENTREGA", S, 1},
    {"UF_ENDERECO_ENTREGA", S, 2},
    {"SUBTRAI_ICMS_DESON", S, 1},
    {"CODIGO_BASE", I, 0},
    {"CODIGO_BASE_IPI", I, 0},
    // totals
    {"BASEICMS", M, 0},
    {"BASEICMSST", M, 0},
    {"BASEISS", M, 0},
    {"VLR_ICMS", M, 0},
    {"VLR_ICMS_ST", M, 0},
    {"TOT_FCP_ST", M, 0},
    {"VLR_TOTPROD", M, 0},
    {"VLR_TOTSERV", M, 0},
    {"VLR_TOTAL", M, 0},
    {"VLR_DESC", M, 0},
    {"VLR_DESP", M, 0},
    {"VLR_IPI", M, 0},
    {"VLR_ISS", M, 0},
    {"RET_IRRF", M, 0},
    {"VLR_FRETE", M, 0},
    {"VLR_SEGURO", M, 0},
    {"VLR_BC_FRETE", M, 0},
    {"VLR_BC_SEGURO", M, 0},
    {"VLR_BC_DESPESA", M, 0},
    // producer-rural reference
    {"PR_ANO_MES", S, 7},
    {"PR_NF_SERIE", S, 3},
    {"PR_NF_MODELO", S, 2},
    {"PR_NF_NUMERO", S, 9},
    // additional data
    {"INF_COMP_FIXA", MEMO, 0},
    {"INF_COMP_EDIT", MEMO, 0},
    {"INFFISCO_ID_NFEFISCO", I, 0},
    {"INFFISCO_INF_ADIC", MEMO, 0},
    {"INFFISCO_ID_NFVENDA", I, 0},
    {"INFFISCO_ID_NFCCOMPL", I, 0}};

// cdsNFC_Item.
const FieldDef kItem[] = {
    // identity
    {"ID_NFCITEM", I, 0},
    {"ID_NFCOMPRA", I, 0},
    {"NUM_ITEM", I, 0},
    {"ID_ESTOQUE", I, 0},
    {"ID_IDENTIFICADOR", I, 0},
    {"ID_KIT", I, 0},
    {"ID_CTAPLA", I, 0},
    {"ID_NFVITEM", I, 0},
    {"DESCRICAO", S, 50},
    {"NCM", S, 8},
    {"COD_CEST", S, 7},
    {"UNI_MEDIDA", S, 3},
    {"CF", S, 13},
    {"COD_NO_FORNECEDOR", S, 60},
    {"CONVERSOR", D, 0},
    {"OPERACAO", I, 0},
    {"STATUSGRAVACAO", S, 1},
    {"EST_BX", S, 1},
    {"CONTROLA_LOCAIS", S, 1},
    {"Status", S, 2},
    {"OBSERVACAO", MEMO, 0},
    // values
    {"QTD_ITEM", D, 0},
    {"VLR_UNIT", D, 0},
    {"VLR_TOTAL", M, 0},
    {"VLR_DESC", M, 0},
    {"VLR_TOTPROD", M, 0},
    {"VLR_TOTSERV", M, 0},
    {"VLR_FRETE", M, 0},
    {"VLR_SEGURO", M, 0},
    {"VLR_DESPESA", M, 0},
    {"PRC_CUSTO", M, 0},
    {"PRC_LISTA", M, 0},
    {"prc_atacado", M, 0},
    {"PRC_DOLAR", M, 0},
    // ICMS
    {"CST", S, 3},
    {"CSOSN", S, 3},
    {"CFOP", S, 4},
    {"POR_ICMS", M, 0},
    {"ALIQ_ICMS", M, 0},
    {"POR_BC_ICMS", M, 0},
    {"VLR_BC_ICMS", M, 0},
    {"VLR_ICMS", M, 0},
    {"VLR_BC_ICMS_DG", S, 1},
    {"VLR_ICMS_DIF", M, 0},
    {"ICMS_EFETIVO", S, 1},
    {"VLR_ICMS_SUBSTITUTO", M, 0},
    {"VLR_ICM_DESO", M, 0},
    {"ID_MOTIVO_DESO", I, 0},
    // ICMS-ST
    {"INFORMA_ST", S, 1},
    {"MVA", M, 0},
    {"POR_BC_ICMS_ST", M, 0},
    {"VLR_BC_ICMS_ST", M, 0},
    {"VLR_ICMS_ST", M, 0},
    {"ALIQ_ST_ORIG", M, 0},
    {"ALIQ_ST_DEST", M, 0},
    {"VLR_BC_ICMS_ST_DG", M, 0},
    {"VLR_ICMS_ST_DG", M, 0},
    {"VLR_BC_ICMS_ST_RET", M, 0},
    {"VLR_ICMS_ST_RET", M, 0},
    {"VLR_BC_FCP_ST", M, 0},
    {"POR_FCP_ST", M, 0},
    {"VLR_FCP_ST", M, 0},
    {"POR_FCP", M, 0},
    {"VLR_FCP", M, 0},
    // IPI
    {"CST_IPI", S, 3},
    {"COD_ENQ", S, 3},
    {"CENQ", S, 3},
    {"POR_IPI", M, 0},
    {"ALIQ_IPI", M, 0},
    {"VLR_IPI", M, 0},
    {"IPI_VBC", M, 0},
    {"COD_BASE", S, 2},
    // PIS/COFINS, ISS and retentions
    {"CST_PIS", S, 3},
    {"CST_COFINS", S, 3},
    {"POR_PIS", M, 0},
    {"POR_COFINS", M, 0},
    {"POR_BC_PIS", M, 0},
    {"POR_BC_COFINS", M, 0},
    {"VLR_BC_PIS", M, 0},
    {"VLR_BC_COFINS", M, 0},
    {"VLR_PIS", M, 0},
    {"VLR_COFINS", M, 0},
    {"ALIQ_ISS", M, 0},
    {"BASEISS", M, 0},
    {"VLR_ISS", M, 0},
    {"RET_PIS", M, 0},
    {"RET_CSLL", M, 0},
    {"RET_INSS", M, 0},
    {"RET_IRRF", M, 0},
    // return of a sale
    {"ID_ITEM_DEVOLUCAO", I, 0},
    {"DEV_ID_FMAPGTO", I, 0},
    {"DEV_NF_NUMERO", I, 0},
    {"DEV_NF_MODELO", S, 2},
    {"DEV_NF_SERIE", S, 3},
    {"DEV_ID_NFVENDA", I, 0},
    {"DEV_ID_IFS", I, 0},
    {"DEV_MF", S, 1},
    {"DEV_COO", I, 0},
    {"DEV_N_PARCELAS", I, 0},
    {"DEV_ID_CLIENTE", I, 0},
    {"DEV_TIPO_DOCTO", S, 1},
    {"DEV_DEV_TOTAL", platform::ftBoolean, 0},
    // vehicle and weapon details
    {"CHASSI", S, 100},
    {"NUMERO_MOTOR", S, 100},
    {"SERIE_VEICULO", S, 100},
    {"ANO_MODELO", S, 100},
    {"ANO_FABRICACAO", S, 100},
    {"COD_MARCA_MODELO", S, 100},
    {"POTENCIA_VEICULO", S, 100},
    {"CILINDRADA_VEICULO", S, 100},
    {"TIPO_PINTURA_VEICULO", S, 100},
    {"COD_COR_VEICULO", S, 100},
    {"DESC_COR_VEICULO", S, 100},
    {"CAP_LOTACAO_VEICULO", S, 100},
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
    {"ARMA_TIPO", S, 1},
    {"ARMA_NUMERO_SERIE_CANO", S, 15},
    {"ARMA_DESCRICAO", S, 255},
    {"ARMA_NUMERO_SERIE", S, 15},
    // computed
    {"EVIDENCIA", S, 1}};

// Item fields exchanged with the computation.
using MembroLinha = std::variant<Currency TLinhaCompra::*, QString TLinhaCompra::*, int TLinhaCompra::*,
                                 std::optional<int> TLinhaCompra::*>;
// Pairs a dataset field with the TLinhaCompra member that carries it. The variant lists the four
// member types in use, so a member of a fifth type needs both a new alternative here and support
// in readMember and writeMember.
struct CampoLinha
{
    const char *nome;
    MembroLinha membro;
};
// Builds the field name from the member name itself, so the two cannot drift apart. Renaming a
// member of TLinhaCompra therefore also changes the dataset field that is looked up, and kItem
// must follow.
#define TAVIL_C(n)                                                                                           \
    CampoLinha                                                                                               \
    {                                                                                                        \
#n, &TLinhaCompra::n                                                                                 \
    }
// The item fields that make the round trip: LinhasCompra reads them and AplicaResultado writes
// them back. A field of kItem that is absent here, such as VLR_TOTPROD or NCM, is neither seen nor
// changed by a run. A new computed value needs its entry here as well as its column in kItem.
const CampoLinha kCamposLinha[] = {TAVIL_C(NUM_ITEM),       TAVIL_C(ID_IDENTIFICADOR),
                                   TAVIL_C(ID_MOTIVO_DESO), TAVIL_C(CST),
                                   TAVIL_C(CSOSN),          TAVIL_C(CFOP),
                                   TAVIL_C(INFORMA_ST),     TAVIL_C(VLR_BC_ICMS_DG),
                                   TAVIL_C(QTD_ITEM),       TAVIL_C(VLR_UNIT),
                                   TAVIL_C(VLR_DESC),       TAVIL_C(VLR_TOTAL),
                                   TAVIL_C(VLR_FRETE),      TAVIL_C(VLR_SEGURO),
                                   TAVIL_C(VLR_DESPESA),    TAVIL_C(POR_ICMS),
                                   TAVIL_C(POR_BC_ICMS),    TAVIL_C(VLR_BC_ICMS),
                                   TAVIL_C(VLR_ICMS),       TAVIL_C(VLR_ICMS_DIF),
                                   TAVIL_C(POR_BC_ICMS_ST), TAVIL_C(VLR_BC_ICMS_ST),
                                   TAVIL_C(VLR_ICMS_ST),    TAVIL_C(VLR_BC_ICMS_ST_DG),
                                   TAVIL_C(VLR_ICMS_ST_DG), TAVIL_C(ALIQ_ST_ORIG),
                                   TAVIL_C(ALIQ_ST_DEST),   TAVIL_C(MVA),
                                   TAVIL_C(POR_IPI),        TAVIL_C(VLR_IPI),
                                   TAVIL_C(VLR_FCP_ST),     TAVIL_C(ALIQ_ISS),
                                   TAVIL_C(BASEISS),        TAVIL_C(POR_BC_PIS),
                                   TAVIL_C(VLR_BC_PIS),     TAVIL_C(POR_PIS),
                                   TAVIL_C(VLR_PIS),        TAVIL_C(POR_BC_COFINS),
                                   TAVIL_C(VLR_BC_COFINS),  TAVIL_C(POR_COFINS),
                                   TAVIL_C(VLR_COFINS),     TAVIL_C(RET_IRRF),
                                   TAVIL_C(RET_CSLL),       TAVIL_C(RET_INSS),
                                   TAVIL_C(VLR_ICM_DESO),   TAVIL_C(CONVERSOR),
                                   TAVIL_C(OPERACAO)};
#undef TAVIL_C

using MembroCab = std::variant<Currency TCabecalhoCompra::*, QString TCabecalhoCompra::*,
                               int TCabecalhoCompra::*, std::optional<int> TCabecalhoCompra::*>;
// The same pairing for the header, kept as its own type because a pointer to a TCabecalhoCompra
// member cannot point into TLinhaCompra.
struct CampoCab
{
    const char *nome;
    MembroCab membro;
};
// Redefined with the same name for the header's type, which is why the item version is undefined
// first.
#define TAVIL_C(n)                                                                                           \
    CampoCab                                                                                                 \
    {                                                                                                        \
#n, &TCabecalhoCompra::n                                                                             \
    }
// The header fields of the round trip. Document data such as NF_NUMERO or DT_EMISSAO is left out,
// so a computation cannot alter it.
const CampoCab kCamposCab[] = {
    TAVIL_C(TIPO_FRETE),      TAVIL_C(PROD_REV),         TAVIL_C(SUBTRAI_ICMS_DESON),
    TAVIL_C(IMPORTADO_XML),   TAVIL_C(INF_COMP_FIXA),    TAVIL_C(CODIGO_BASE),
    TAVIL_C(CODIGO_BASE_IPI), TAVIL_C(ID_CTAPLA_ORIGEM), TAVIL_C(ID_NATOPE),
    TAVIL_C(ID_FORNEC),       TAVIL_C(ID_TRANSPORTA),    TAVIL_C(VLR_TOTPROD),
    TAVIL_C(VLR_TOTSERV),     TAVIL_C(VLR_TOTAL),        TAVIL_C(VLR_DESC),
    TAVIL_C(VLR_DESP),        TAVIL_C(VLR_SEGURO),       TAVIL_C(VLR_FRETE),
    TAVIL_C(VLR_IPI),         TAVIL_C(VLR_ICMS),         TAVIL_C(VLR_ICMS_ST),
    TAVIL_C(TOT_FCP_ST),      TAVIL_C(VLR_ISS),          TAVIL_C(BASEICMS),
    TAVIL_C(BASEICMSST),      TAVIL_C(BASEISS),          TAVIL_C(RET_IRRF)};
#undef TAVIL_C

} // namespace

// Names come out in the order of the kCabecalho table, so regrouping that table also changes the
// order callers receive.
QStringList CamposCabecalhoNFCompra()
{
    QStringList n;
    for (const auto &c : kCabecalho)
        n << QString::fromLatin1(c.name);
    return n;
}

QStringList CamposItemNFCompra()
{
    QStringList n;
    for (const auto &c : kItem)
        n << QString::fromLatin1(c.name);
    return n;
}

// Defines each dataset's columns without opening a document. The order matters for the payables:
// the instalment fields must be added to the current datasets before the "old" ones are built,
// because those copy whatever columns exist at that moment.
TDadosNFCompra::TDadosNFCompra(platform::db::Connection &conexao)
    : m_prodLocaisDoc(std::make_unique<shared::TProdutoLocais>(&conexao)),
      m_locaisEditor(std::make_unique<shared::TProdutoLocais>(&conexao))
{
    defineFields(m_CDSNFCOMPRA, "CDSNFCOMPRA", kCabecalho);
    defineFields(cdsNFC_Item, "cdsNFC_Item", kItem);
    defineFields(m_CDSCONTA_PAGAR, "CDSCONTA_PAGAR",
                 {{"ID_CTAREC", I, 0},
                  {"DOCUMENTO", S, 25},
                  {"HISTORICO", S, 50},
                  {"DT_EMISSAO", platform::ftDate, 0},
                  {"DT_VENCTO", platform::ftDate, 0},
                  {"TIP_CTAREC", S, 1},
                  {"ID_PORTADOR", I, 0},
                  {"ID_PORTADOR2", I, 0},
                  {"DESCCONTA_PORTADOR", S, 40},
                  {"VLR_CTAPAG", D, 0},
                  {"ID_CONTA", I, 0}});
    // The payment dialogs' instalment fields are added to the payables as entered.
    payments::DefineCamposPagar(m_CDSCONTA_PAGAR);
    m_CDSCONTA_PAGAR.close();
    CDSCONTA_PAGAR_OLD.objectName = QStringLiteral("CDSCONTA_PAGAR_OLD");
    // The columns are taken from the finished dataset instead of a second list, so a field added
    // to the payables later reaches the OLD copy by itself.
    for (int i = 0; i < m_CDSCONTA_PAGAR.fieldCount(); ++i) {
        const auto &f = m_CDSCONTA_PAGAR.field(i);
        CDSCONTA_PAGAR_OLD.addField(f.fieldName(), f.dataType(), f.size());
    }
    m_cdsPagarTotal.objectName = QStringLiteral("cdsPagarTotal");
    payments::DefineCamposPagar(m_cdsPagarTotal);
    m_cdsPagarTotal.close();
    cdsPagarTotalold.objectName = QStringLiteral("cdsPagarTotalold");
    for (int i = 0; i < m_cdsPagarTotal.fieldCount(); ++i) {
        const auto &f = m_cdsPagarTotal.field(i);
        // The old totals mirror the current ones except for ID_CONTA, so code that copies rows
        // across by field name has to expect that column to be missing.
        if (f.fieldName() != QLatin1String("ID_CONTA"))
            cdsPagarTotalold.addField(f.fieldName(), f.dataType(), f.size());
    }
    defineFields(m_cdsPagamentos, "cdsPagamentos",
                 {{"ID_NFCOMPRA", I, 0},
                  {"ID_PARCELA", I, 0},
                  {"ID_NUMPAG", I, 0},
                  {"ID_FMANFCE", I, 0},
                  {"DESC_FORMAPAGAMENTO", S, 40},
                  {"VLR_PAGTO", D, 0},
                  {"N_PARCELAS", I, 0}});
    defineFields(m_cdsChequePre, "cdsChequePre",
                 {{"ID_CHEQUE", I, 0},
                  {"ID_CTAREC", I, 0},
                  {"ID_BANCO", I, 0},
                  {"ID_CLIENTE", I, 0},
                  {"AGENCIA", S, 10},
                  {"CONTA", S, 15},
                  {"NUM_CHEQUE", S, 15},
                  {"DT_PREDATA", platform::ftDate, 0},
                  {"CMC7", S, 40},
                  {"NUM_COMPES", S, 5},
                  {"CPF_CNPJ", S, 18},
                  {"DT_EMISSAO", platform::ftDate, 0},
                  {"OBSERVACAO", S, 200},
                  {"DOCUMENTO", S, 25},
                  {"NumSeqCheque", I, 0},
                  {"VLR_CHEQUE", D, 0},
                  {"CONFIRMADO", S, 1}});
    defineFields(
        cdsCC, "cdsCC",
        {{"ID_CC", I, 0}, {"Descricao", S, 100}, {"Percentual", D, 0}, {"Valor", M, 0}, {"ID_CtaPla", I, 0}});
    defineFields(
        CDSNFC_SERIAL, "CDSNFC_SERIAL",
        {{"ID_SERIAL", I, 0}, {"NUM_SERIAL", S, 60}, {"ID_IDENTIFICADOR", I, 0}, {"NUM_ITEM", I, 0}});
    // The lots as the line-item editor's working copy has them.
    items::CriaCDSLOTE(CDSLOTE);
    CDSLOTE.close();
    CDSLOTE.objectName = QStringLiteral("CDSLOTE");
    // Declaration rows point to their item through ID_NFCITEM. Declaracoes takes just that key,
    // VLR_IMPIMP and VLR_DESPAD from here for the computation.
    defineFields(cdsDeclaracaoImportacao, "cdsDeclaracaoImportacao",
                 {{"ID_NFCITEM", I, 0},
                  {"NUM_DECL", S, 15},
                  {"DT_REGDECL", platform::ftDate, 0},
                  {"LOC_DESEMB", S, 60},
                  {"UF_DESEMB", S, 2},
                  {"DT_DESEMB", platform::ftDate, 0},
                  {"COD_EXPORTADOR", S, 60},
                  {"NUM_ADICAO", I, 0},
                  {"SEQ_ADICAO", I, 0},
                  {"COD_FABEST", S, 60},
                  {"VLR_DESITEM", M, 0},
                  {"VLR_BCIIMPI", M, 0},
                  {"VLR_DESPAD", M, 0},
                  {"VLR_IMPIMP", M, 0},
                  {"VLR_IMPIOF", M, 0},
                  {"VAFRMM", M, 0},
                  {"ID_VIA_TRANSP", I, 0},
                  {"TPINTERMEDIO", S, 1},
                  {"CNPJ", S, 18},
                  {"UF_TERCEIRO", S, 2},
                  {"NDRAW", S, 20},
                  {"NRE", S, 12},
                  {"CHNFE", S, 44},
                  {"QEXPORT", M, 0}});
    defineFields(cdsSerialNFVenda, "cdsSerialNFVenda",
                 {{"ID_SERIAL", I, 0},
                  {"ID_IDENTIFICADOR", I, 0},
                  {"ID_NFVITEM", I, 0},
                  {"DT_BAIXA", platform::ftDate, 0},
                  {"NUM_SERIAL", S, 45}});
    defineFields(memNFVItemNFC, "memNFVItemNFC",
                 {{"ID_ITEM", I, 0}, {"ID_NFVITEM", I, 0}, {"QTD_ITEM", D, 0}, {"ID_ITEM_NFV", I, 0}});

    // An item's write status: anything but "I" and "D" goes back as "U"; the deleted items stay hidden.
    platform::dataset::useWriteStatus(cdsNFC_Item);
    // This index fixes the order in which lines are walked. LinhasCompra and AplicaResultado both
    // depend on it, since they match lines by position and not by key.
    cdsNFC_Item.setIndexFieldNames(QStringLiteral("NUM_ITEM"));
    m_cdsPagamentos.setIndexFieldNames(QStringLiteral("ID_NUMPAG"));
}

TDadosNFCompra::~TDadosNFCompra() = default;

// Finds a dataset by the exact, case-sensitive objectName given to it in the constructor, or
// returns nullptr for an unknown name. The pointer refers to a member of this object, so the
// caller must not delete it or keep it longer than the object. The list repeats the one in
// NovaNota; a new dataset belongs in both.
ClientDataSet *TDadosNFCompra::DataSet(const QString &nome)
{
    for (ClientDataSet *ds :
         {&m_CDSNFCOMPRA, &cdsNFC_Item, &m_CDSCONTA_PAGAR, &CDSCONTA_PAGAR_OLD, &m_cdsPagarTotal,
          &cdsPagarTotalold, &m_cdsPagamentos, &m_cdsChequePre, &cdsCC, &CDSNFC_SERIAL, &CDSLOTE,
          &cdsDeclaracaoImportacao, &cdsSerialNFVenda, &memNFVItemNFC})
        if (ds->objectName == nome)
            return ds;
    return nullptr;
}

// Starts a blank document: empties the datasets, appends the one header row with its defaults, and
// resets the form state and the stock locations. Whatever the previous document held in memory is
// dropped, so pending work must be saved before the call.
void TDadosNFCompra::NovaNota()
{
    for (ClientDataSet *ds :
         {&m_CDSNFCOMPRA, &cdsNFC_Item, &m_CDSCONTA_PAGAR, &CDSCONTA_PAGAR_OLD, &m_cdsPagarTotal,
          &cdsPagarTotalold, &m_cdsPagamentos, &m_cdsChequePre, &cdsCC, &CDSNFC_SERIAL, &CDSLOTE,
          &cdsDeclaracaoImportacao, &cdsSerialNFVenda, &memNFVItemNFC})
        openEmpty(*ds);
    m_CDSCONTA_PAGAR.fieldByName(QStringLiteral("VLR_CTAPAG")).setDisplayFormat(QStringLiteral(",0.00"));
    m_cdsPagarTotal.fieldByName(QStringLiteral("VLR_CTAPAG")).setDisplayFormat(QStringLiteral(",0.00"));
    // Turns on the items' filter, which keeps lines marked as deleted out of sight while they
    // remain in the dataset for saving.
    cdsNFC_Item.setFiltered(true);
    m_CDSNFCOMPRA.append();
    // Written as explicit zeros so these amounts are not null on a document that has not been
    // computed yet.
    for (const char *campo : {"VLR_DESC", "VLR_DESP", "VLR_IPI", "VLR_BC_FRETE", "VLR_BC_SEGURO"})
        m_CDSNFCOMPRA.fieldByName(QString::fromLatin1(campo)).setAsCurrency(Currency());
    // These flags are the same four for which CabecalhoCompra falls back to the TCabecalhoCompra
    // defaults when they are empty.
    m_CDSNFCOMPRA.fieldByName(QStringLiteral("TIPO_FRETE")).setAsString(QStringLiteral("0"));
    m_CDSNFCOMPRA.fieldByName(QStringLiteral("PROD_REV")).setAsString(QStringLiteral("N"));
    m_CDSNFCOMPRA.fieldByName(QStringLiteral("SUBTRAI_ICMS_DESON")).setAsString(QStringLiteral("S"));
    m_CDSNFCOMPRA.fieldByName(QStringLiteral("IMPORTADO_XML")).setAsString(QStringLiteral("N"));
    m_CDSNFCOMPRA.fieldByName(QStringLiteral("NF_NUMERO")).setAsInteger(0);
    // The appended row is posted first so that it exists as a record; the edit that follows then
    // reopens that record instead of continuing an insert.
    m_CDSNFCOMPRA.post();
    // The header stays in edit state while the form is open.
    m_CDSNFCOMPRA.edit();
    // Replacing the whole state also resets wnum_item and Tag, so neither the last item number nor
    // the new/editing mode leaks in from the previous document.
    estado = TEstadoNFCompra{};
    // Locations are found by item number, and numbering restarts with the state. Entries left from
    // the previous document would attach themselves to new items with the same number.
    m_prodLocaisDoc->produtoLocais.clear();
}

// Appends an item with the next free number and the defaults a fresh TLinhaCompra has. The number
// is one above the larger of the last number handed out and the highest one present. With items 1
// to 3, deleting item 3 and adding a line gives 4, so the new line does not inherit the locations
// of the deleted one.
void TDadosNFCompra::NovaLinha()
{
    // Settles a line still being edited before the append moves the cursor away from it.
    cdsNFC_Item.checkBrowseMode();
    cdsNFC_Item.append();
    // "I" marks the line as new for the write step; without it the line would be treated as an
    // update of a row that does not exist.
    cdsNFC_Item.fieldByName(QStringLiteral("STATUSGRAVACAO")).setAsString(QStringLiteral("I"));
    const int maior = [this] {
        int m = estado.wnum_item;
        const auto *f = cdsNFC_Item.findField(QStringLiteral("NUM_ITEM"));
        // Scans by record position, so the cursor stays on the line just appended. A null number
        // converts to 0 and cannot win. The scan matters when items were loaded with numbers that
        // wnum_item has not seen.
        for (int i = 0; f && i < cdsNFC_Item.recordCount(); ++i)
            m = std::max(m, cdsNFC_Item.valueAt(i, f->index()).toInt());
        return m;
    }();
    estado.wnum_item = maior + 1;
    cdsNFC_Item.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(estado.wnum_item);
    // Defaults come from the struct and are not repeated as literals, so a new line and the
    // fallbacks in LinhasCompra stay in step.
    const TLinhaCompra padrao;
    for (const auto &[campo, valor] :
         {std::pair{"POR_BC_ICMS", padrao.POR_BC_ICMS}, std::pair{"POR_BC_PIS", padrao.POR_BC_PIS},
          std::pair{"POR_BC_COFINS", padrao.POR_BC_COFINS}, std::pair{"CONVERSOR", padrao.CONVERSOR},
          std::pair{"VLR_BC_ICMS_ST_DG", Currency()}, std::pair{"VLR_ICMS_ST_DG", Currency()},
          std::pair{"VLR_ICMS_DIF", Currency()}})
        cdsNFC_Item.fieldByName(QString::fromLatin1(campo)).setAsCurrency(valor);
    // In spite of its VLR_ prefix this is a one-character text field, hence the string setter and
    // its place outside the amounts above.
    cdsNFC_Item.fieldByName(QStringLiteral("VLR_BC_ICMS_DG")).setAsString(padrao.VLR_BC_ICMS_DG);
    // The line is left unposted, in insert state, for the caller to fill in.
    cdsNFC_Item.fieldByName(QStringLiteral("OPERACAO")).setAsInteger(0);
}

// Acts on the item under the cursor, through its number, and marks its locations as deleted in the
// list instead of erasing them. With no current item the number passed is 0.
bool TDadosNFCompra::ExcluiLocaisDoItem()
{
    return shared::MarcaLocaisComoExcluidos(m_prodLocaisDoc->produtoLocais, NumItemAtual());
}

// Deletes the current item together with its locations, and does nothing when the dataset is
// closed or empty.
void TDadosNFCompra::ExcluiLinha()
{
    if (!cdsNFC_Item.active() || cdsNFC_Item.isEmpty())
        return;
    cdsNFC_Item.checkBrowseMode();
    // Must come before the line is deleted: the locations are found through the current item's
    // number, and after the deletion the cursor no longer stands on that item.
    ExcluiLocaisDoItem();
    platform::dataset::deleteLine(cdsNFC_Item);
}

// Adds up the items' own VLR_TOTPROD, not the header field of the same name, so it can differ from
// the header until the totals are next computed.
Currency TDadosNFCompra::SOMAPRODUTOS() const
{
    return platform::dataset::sumField(cdsNFC_Item, QStringLiteral("VLR_TOTPROD"));
}

Currency TDadosNFCompra::SOMASERVICOS() const
{
    return platform::dataset::sumField(cdsNFC_Item, QStringLiteral("VLR_TOTSERV"));
}

// Gives 0 for a closed or empty dataset and for a line without a number. That is also the value
// TCalculoImpostosNFCompra::CalculaImpostos takes as "start at the first item".
int TDadosNFCompra::NumItemAtual() const
{
    if (!cdsNFC_Item.active() || cdsNFC_Item.isEmpty())
        return 0;
    const auto &f = cdsNFC_Item.fieldByName(QStringLiteral("NUM_ITEM"));
    return f.isNull() ? 0 : int(f.asInteger());
}

// A null field reads as an empty text, so callers cannot distinguish null from empty through this
// method.
QString TDadosNFCompra::CampoCabecalho(const char *campo) const
{
    const auto &f = m_CDSNFCOMPRA.fieldByName(QString::fromLatin1(campo));
    return f.isNull() ? QString() : f.asString();
}

// Opens an edit just when the header is at rest; a running edit or insert is continued. The value
// is not posted here, so it stays pending in the header's edit until a later post, such as the one
// in AplicaResultado.
void TDadosNFCompra::GravaCampoCabecalho(const char *campo, const QVariant &valor)
{
    if (m_CDSNFCOMPRA.state() == platform::dataset::DataSetState::Browse)
        m_CDSNFCOMPRA.edit();
    m_CDSNFCOMPRA.fieldByName(QString::fromLatin1(campo)).setValue(valor);
}

// Returns one above the highest payment number, so 1, 2 and 5 give 6, and an empty or closed
// dataset gives 1. No counter is kept, unlike for the items: two calls without adding a payment in
// between return the same number.
int TDadosNFCompra::NovoNumeroPagamento()
{
    int maior = 0;
    if (const auto *f = m_cdsPagamentos.findField(QStringLiteral("ID_NUMPAG")); f && m_cdsPagamentos.active())
        for (int i = 0; i < m_cdsPagamentos.recordCount(); ++i)
            maior = std::max(maior, m_cdsPagamentos.valueAt(i, f->index()).toInt());
    return maior + 1;
}

// Copies the items into plain rows in NUM_ITEM order, the order AplicaResultado later expects.
// Though const, it settles a pending edit and moves the cursor, which is put back at the end. A
// closed dataset gives an empty list.
std::vector<TLinhaCompra> TDadosNFCompra::LinhasCompra() const
{
    std::vector<TLinhaCompra> linhas;
    // Walking the records changes the cursor and so needs a non-const dataset; the field values
    // are just read.
    auto &ds = const_cast<ClientDataSet &>(cdsNFC_Item);
    if (!ds.active())
        return linhas;
    // A line still being typed has to be settled first, because the walk would otherwise leave it
    // in the middle of an edit. The position is read afterwards, as posting can move a line within
    // the NUM_ITEM index.
    ds.checkBrowseMode();
    const int atual = ds.recNo();
    const TLinhaCompra padrao;
    for (ds.first(); !ds.eof(); ds.next()) {
        TLinhaCompra l;
        // The generic lambda is compiled once per member type in the variant, and visit picks the
        // version that fits each entry, so one loop serves amounts, texts and integers.
        for (const auto &c : kCamposLinha)
            std::visit([&](auto m) { platform::dataset::readMember(ds, c.nome, l, m); }, c.membro);
        // Lines whose flag was never filled get the same default that NovaLinha writes.
        if (l.VLR_BC_ICMS_DG.isEmpty())
            l.VLR_BC_ICMS_DG = padrao.VLR_BC_ICMS_DG;
        // A conversion factor never typed converts one to one.
        if (ds.fieldByName(QStringLiteral("CONVERSOR")).isNull())
            l.CONVERSOR = padrao.CONVERSOR;
        linhas.push_back(std::move(l));
    }
    // The position is 0 or less when there was no current record, and then there is nothing to
    // return to.
    if (atual > 0)
        ds.setRecNo(atual);
    return linhas;
}

// Reads the header as it stands, without posting, so values still pending in its open edit are
// included.
TCabecalhoCompra TDadosNFCompra::CabecalhoCompra() const
{
    TCabecalhoCompra cab;
    const TCabecalhoCompra padrao;
    for (const auto &c : kCamposCab)
        std::visit([&](auto m) { platform::dataset::readMember(m_CDSNFCOMPRA, c.nome, cab, m); }, c.membro);
    // An empty flag would match neither of its expected values, so these four fall back to the
    // struct's defaults. The other members keep what was read, even when it is empty.
    for (QString TCabecalhoCompra::*m :
         {&TCabecalhoCompra::TIPO_FRETE, &TCabecalhoCompra::PROD_REV, &TCabecalhoCompra::SUBTRAI_ICMS_DESON,
          &TCabecalhoCompra::IMPORTADO_XML})
        if ((cab.*m).isEmpty())
            cab.*m = padrao.*m;
    return cab;
}

// Translates the form's state into the names the computation uses. The result is a copy, so later
// changes on the form do not affect a run already started.
TEstadoCompra TDadosNFCompra::EstadoCompra() const
{
    const auto &s = estado;
    TEstadoCompra e;
    // Tag 0 means a new document and 1 one being edited. With another value both flags are false,
    // so the two are not opposites of each other.
    e.documentoNovo = s.Tag == 0;
    e.documentoEmEdicao = s.Tag == 1;
    e.importacaoXmlAberta = s.importacaoXmlAberta;
    e.bNFImportacao = s.bNFImportacao;
    e.bDI = s.bDI;
    e.bValorItemAlterado = s.bValorItemAlterado;
    e.bExcluirVlrICMS_BasePISCOFINS = s.bExcluirVlrICMS_BasePISCOFINS;
    // A carrier field holding nothing but spaces counts as no carrier chosen.
    e.transportadoraEscolhida = !s.dblTransportadora.trimmed().isEmpty();
    e.sDescItemAlterado = s.sDescItemAlterado;
    e.sTipoDevolucao = s.sTipoDevolucao;
    e.EditCFOP = s.EditCFOP;
    e.sEstado = s.sEstado;
    e.FTipoFrete_Orig = s.FTipoFrete_Orig;
    e.cVlr_DespOrig = s.cVlr_DespOrig;
    e.cVlr_FreteOrig = s.cVlr_FreteOrig;
    e.cVlr_SegOrig = s.cVlr_SegOrig;
    e.cValorNF_XML = s.cValorNF_XML;
    e.chavePlanoContas = s.dblPlanoContas;
    return e;
}

// Collects two amounts per import declaration row, keyed by ID_NFCITEM. A null amount becomes
// zero, and a closed dataset gives an empty map.
std::map<int, TDeclaracaoItem> TDadosNFCompra::Declaracoes() const
{
    std::map<int, TDeclaracaoItem> d;
    const auto &ds = cdsDeclaracaoImportacao;
    if (!ds.active())
        return d;
    // Column positions are looked up once, and rows are then read by index, so the cursor of the
    // declarations stays where the user left it.
    const int item = ds.fieldByName(QStringLiteral("ID_NFCITEM")).index();
    const int imp = ds.fieldByName(QStringLiteral("VLR_IMPIMP")).index();
    const int desp = ds.fieldByName(QStringLiteral("VLR_DESPAD")).index();
    for (int i = 0; i < ds.recordCount(); ++i) {
        const QVariant a = ds.valueAt(i, imp), b = ds.valueAt(i, desp);
        d[ds.valueAt(i, item).toInt()] = {a.isValid() ? a.value<Currency>() : Currency(),
                                          b.isValid() ? b.value<Currency>() : Currency()};
    }
    return d;
}

// Writes a finished run back to the items and the header. The result must come from the lines
// LinhasCompra gave, in the same order and with NUM_ITEM unchanged: lines are paired by position,
// and a changed number would move a line within the index during the walk.
void TDadosNFCompra::AplicaResultado(const TResultadoCompra &r)
{
    // Read again to have the values before the run, which writeMember takes beside the new ones.
    // The call also settles a pending item edit, so the walk below starts from posted lines.
    const std::vector<TLinhaCompra> antes = LinhasCompra();
    const TCabecalhoCompra cabAntes = CabecalhoCompra();
    const int atual = cdsNFC_Item.recNo();
    std::size_t i = 0;
    // Stops at the shortest of dataset, result and earlier rows, so a result of 2 lines for 3
    // items updates the first 2 and leaves the third as it was.
    for (cdsNFC_Item.first(); !cdsNFC_Item.eof() && i < r.linhas.size() && i < antes.size();
         cdsNFC_Item.next(), ++i) {
        for (const auto &c : kCamposLinha)
            std::visit(
                [&](auto m) {
                    platform::dataset::writeMember(cdsNFC_Item, c.nome, antes[i], r.linhas[i], m);
                },
                c.membro);
        // Each line is posted before the cursor moves on; the call is conditional because a line
        // that was never put into edit has nothing to post.
        postIfEditing(cdsNFC_Item);
    }
    if (atual > 0)
        cdsNFC_Item.setRecNo(atual);

    // The header normally is in edit already; this covers the case where something posted it in
    // the meantime.
    if (m_CDSNFCOMPRA.state() == DataSetState::Browse)
        m_CDSNFCOMPRA.edit();
    for (const auto &c : kCamposCab)
        std::visit(
            [&](auto m) { platform::dataset::writeMember(m_CDSNFCOMPRA, c.nome, cabAntes, r.cabecalho, m); },
            c.membro);
    // Posting fixes the new totals in the record, and the edit right after restores the state
    // NovaNota sets up, so the form can go on changing the header.
    postIfEditing(m_CDSNFCOMPRA);
    m_CDSNFCOMPRA.edit();

    // This total has no column in the header table, so it is kept in the form state instead.
    estado.icmsDesonerado = r.icmsDesonerado;
}

} // namespace tavil::backoffice::purchase
