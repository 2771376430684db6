// TGravaItensVenda: one item of the value into TB_NFV_ITEM and its child rows.
#include "pos/sale_data/grava_itens_venda.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sale_data/parametros_gravacao.h"

namespace tavil::pos {

using platform::db::Param;
using platform::db::Query;

// One statement per table, prepared on its first run.
struct TGravaItensVenda::Comandos
{
    // Each statement gets the same transaction, so an item, its child rows and its stock changes
    // are committed or undone together. Columns the till does not calculate are fixed in the text,
    // such as PRC_LISTA at 0 and EST_BX at 'S', and have no parameter. The short parameter names
    // are local to each statement: :P is a percentage in several of them, but the order's item in
    // `pedido` and the pre-sale's item in `preVenda`.
    explicit Comandos(platform::db::Transaction &t)
        : chave(t.connection(), QStringLiteral("select next value for GEN_TB_NFV_ITEM_ID from RDB$DATABASE"),
                &t),
          item(
              t.connection(),
              QStringLiteral(
                  "insert into TB_NFV_ITEM (ID_NFVITEM, ID_IDENTIFICADOR, ID_NFVENDA, NUM_ITEM, QTD_ITEM, "
                  "UNI_MEDIDA, VLR_TOTAL, VLR_DESC, VLR_CUSTO, VLR_MEDIO, PRC_LISTA, CF, VLR_FRETE, "
                  "VLR_SEGURO, "
                  "VLR_DESPESA, RET_PIS_COF_CSLL, RET_IRRF, COD_ENQ, COD_BASE, CFOP, CSOSN, NPED_COMPRA, "
                  "ITEM_COMPRA, VLR_TOTTRIB, EST_BX, VLR_TRIB_FED, VLR_TRIB_EST, VLR_TRIB_MUN, VLR_UNIT, "
                  "REFERENCIA, CODPROMOSCANNTECH, ID_MOTIVO_DESO, VLR_ICM_DESO, VLR_DESC_SCANN, "
                  "ID_TAB_PRECO, "
                  "IMP_COMP_TROCA, QTD_ATACADO, TP_PRC_ATACADO, ID_CTAREC_NFCE5949) values (:ID_NFVITEM, "
                  ":ID_IDENTIFICADOR, :ID_NFVENDA, :NUM_ITEM, :QTD_ITEM, :UNI_MEDIDA, :VLR_TOTAL, :VLR_DESC, "
                  ":VLR_CUSTO, :VLR_MEDIO, 0, :CF, :VLR_FRETE, :VLR_SEGURO, :VLR_DESPESA, 0, 0, '', '', "
                  ":CFOP, "
                  ":CSOSN, '', 0, :VLR_TOTTRIB, 'S', :VLR_TRIB_FED, :VLR_TRIB_EST, :VLR_TRIB_MUN, :VLR_UNIT, "
                  ":REFERENCIA, :CODPROMOSCANNTECH, :ID_MOTIVO_DESO, :VLR_ICM_DESO, :VLR_DESC_SCANN, "
                  ":ID_TAB_PRECO, :IMP_COMP_TROCA, :QTD_ATACADO, :TP_PRC_ATACADO, :ID_CTAREC_NFCE5949)"),
              &t),
          iss(t.connection(),
              QStringLiteral(
                  "insert into TB_NFV_ITEM_ISS (ID_NFVITEM, ALIQ_ISS, VLR_ISS, VLR_BC_ISS, RET_INSS, "
                  "RET_IRRF) values (:I, :A, :V, :B, 0, 0)"),
              &t),
          observacao(
              t.connection(),
              QStringLiteral("insert into TB_NFV_ITEM_OBSERV (ID_NFVITEM, OBSERVACAO) values (:I, :O)"), &t),
          substituicao(
              t.connection(),
              QStringLiteral("insert into TB_NFV_ITEM_ST (ID_NFVITEM, ALIQ_ST_DEST, ALIQ_ST_ORIG, MVA, "
                             "VLR_ST, INFORMA_ST, POR_BC_ICMS_ST, VLR_BC_ICMS_ST) values (:I, :A, 0, "
                             ":M, :V, 'N', :P, :B)"),
              &t),
          icms(t.connection(),
               QStringLiteral("insert into TB_NFV_ITEM_ICMS (ID_NFVITEM, ALIQ_ICMS, CST_ICMS, POR_BC_ICMS, "
                              "VLR_BC_ICMS, VLR_ICMS, COD_BENEFICIO) values (:I, :A, :C, :P, :B, :V, :CB)"),
               &t),
          fcp(t.connection(),
              QStringLiteral("insert into TB_NFV_ITEM_FCP (ID_NFVITEM, POR_FCP, VLR_FCP, VLR_BC_FCP) values "
                             "(:I, :P, :V, :B)"),
              &t),
          cofins(t.connection(),
                 QStringLiteral("insert into TB_NFV_ITEM_COFINS (ID_NFVITEM, ALIQ_COFINS, CST_COFINS, "
                                "POR_BC_COFINS, VLR_COFINS, VLR_BC_COFINS) values (:I, :A, :C, :P, :V, :B)"),
                 &t),
          pis(t.connection(),
              QStringLiteral(
                  "insert into TB_NFV_ITEM_PIS (ID_NFVITEM, ALIQ_PIS, CST_PIS, POR_BC_PIS, VLR_PIS, "
                  "VLR_BC_PIS) values (:I, :A, :C, :P, :V, :B)"),
              &t),
          comissao(
              t.connection(),
              QStringLiteral("insert into TB_NFV_ITEM_COMISSAO (ID_NFVITEM, POR_COMISSAO) values (:I, :P)"),
              &t),
          lote(
              t.connection(),
              QStringLiteral(
                  "insert into TB_NFV_LOTE (ID_LOTE, ID_NFVITEM, DT_BAIXA, QTIDADE) values (:L, :I, :D, :Q)"),
              &t),
          baixaLote(
              t.connection(),
              QStringLiteral("update TB_LOTE set QTD_ATUAL = QTD_ATUAL - cast(:Q as numeric(14,2)) where "
                             "ID_LOTE = :L"),
              &t),
          serial(t.connection(),
                 QStringLiteral(
                     "insert into TB_NFV_SERIAL (ID_SERIAL, ID_NFVITEM, DT_BAIXA) values (:S, :I, :D)"),
                 &t),
          vendeSerial(t.connection(),
                      QStringLiteral("update TB_EST_SERIAL set STATUS = 'V' where ID_SERIAL = :S"), &t),
          fcpInterno(
              t.connection(),
              QStringLiteral("insert into TB_NFV_ITEM_ICMS_PARTILHA (ID_NFVITEM, VLR_BC_ICMS_DEST, POR_FCP, "
                             "ALIQ_ICMS_DEST, ALIQ_INTEREST, POR_PARTILHA, VLR_FCP, VLR_ICMS_DEST, "
                             "VLR_ICMS_REMET) values (:I, 0, :P, 0, 0, 0, :V, 0, 0)"),
              &t),
          precoAtacado(t.connection(),
                       QStringLiteral("insert into TB_NFV_ITEM_PRCATACADO (ID_NFVITEM, PRC_ORIGINAL, "
                                      "DESC_ORIGINAL) values (:I, :P, :D)"),
                       &t),
          pedido(t.connection(),
                 QStringLiteral("insert into TB_PED_VENDA_NFVENDA (ID_ITEMPED, ID_NFVITEM) values (:P, :I)"),
                 &t),
          preVenda(
              t.connection(),
              QStringLiteral("insert into TB_PREVENDA_ITEM_IMPORTADO (DOCUMENTO, NUM_DOCTO, ID_ITEMPREV) "
                             "values ('N', :N, :P)"),
              &t),
          os(t.connection(),
             QStringLiteral("insert into TB_OS_NFVENDA (ID_NFVITEM, ID_ITEMOS) values (:I, :O)"), &t)
    {
    }

    // Members are initialised in this order, whatever the order of the constructor's list, so keep
    // the two alike when adding a statement.
    Query chave, item, iss, observacao, substituicao, icms, fcp, cofins, pis, comissao, lote, baixaLote,
        serial, vendeSerial, fcpInterno, precoAtacado, pedido, preVenda, os;
};

// One object serves the whole sale: Grava is called once per item and reuses the statements made
// here. They are given the transaction's address, so the transaction has to outlive this object.
TGravaItensVenda::TGravaItensVenda(platform::db::Transaction &transacao, int idNFVenda, QDate dataBaixa)
    : m_transacao(transacao), m_idNFVenda(idNFVenda), m_dataBaixa(dataBaixa),
      m_comandos(std::make_unique<Comandos>(transacao))
{
}

// Defined here and not in the class because the unique_ptr can only destroy Comandos where that
// type is complete.
TGravaItensVenda::~TGravaItensVenda() = default;

namespace {

// Serves both PIS and COFINS, whose statements use the same six parameter names. Renaming one in
// either statement means renaming it in the other and here.
void GravaContribuicao(Query &q, int idItem, const TContribuicaoItemVendaPdv &c)
{
    q.param(QStringLiteral("I")).setInteger(idItem);
    q.param(QStringLiteral("A")).setCurrency(c.aliquota);
    q.param(QStringLiteral("C")).setString(c.cst);
    q.param(QStringLiteral("P")).setCurrency(c.percentualBase);
    q.param(QStringLiteral("V")).setCurrency(c.valor);
    q.param(QStringLiteral("B")).setCurrency(c.base);
    q.execute();
}

} // namespace

// Draws the item's key, inserts the item row and then the child rows that carry that key. An
// optional part that is absent, or a list that is empty, simply leaves its table without a row.
// Nothing is committed here, and a second call with the same item would insert it again under a
// new key.
int TGravaItensVenda::Grava(const TItemVendaPdv &i)
{
    Comandos &c = *m_comandos;
    // The key is taken before the insert because every child row below needs it. RDB$DATABASE has
    // exactly one row, so one value is drawn per item. Generators stand outside transactions, so a
    // rollback leaves a gap in the keys.
    c.chave.open();
    const int id = c.chave.field(0).asInteger();
    // Closed at once so that the next item can open the same statement again.
    c.chave.close();

    Query &q = c.item;
    const auto p = [&q](const char *n) -> Param & { return q.param(QString::fromLatin1(n)); };
    p("ID_NFVITEM").setInteger(id);
    p("ID_IDENTIFICADOR").setInteger(i.idIdentificador);
    p("ID_NFVENDA").setInteger(m_idNFVenda);
    p("NUM_ITEM").setInteger(i.numero);
    p("QTD_ITEM").setCurrency(i.quantidade);
    p("UNI_MEDIDA").setString(i.unidade);
    p("VLR_TOTAL").setCurrency(i.total);
    // The discount is worked out by the item itself and not read from a field; VLR_DESC_SCANN
    // further down records the promotion's discount on its own.
    p("VLR_DESC").setCurrency(i.DescontoTotal());
    p("VLR_CUSTO").setCurrency(i.custo);
    p("VLR_MEDIO").setCurrency(i.custoMedio);
    p("CF").setString(i.cf);
    p("VLR_FRETE").setCurrency(i.frete);
    p("VLR_SEGURO").setCurrency(i.seguro);
    p("VLR_DESPESA").setCurrency(i.despesas);
    p("CFOP").setString(i.cfop);
    p("CSOSN").setString(i.csosn);
    p("VLR_TOTTRIB").setCurrency(i.tributosAproximados);
    p("VLR_TRIB_FED").setCurrency(i.tributosFederais);
    p("VLR_TRIB_EST").setCurrency(i.tributosEstaduais);
    p("VLR_TRIB_MUN").setCurrency(i.tributosMunicipais);
    p("VLR_UNIT").setCurrency(i.unitario);
    p("REFERENCIA").setString(i.referencia);
    p("CODPROMOSCANNTECH").setInteger(i.codigoPromocao);
    // The relief is recorded with its reason only when there is some.
    if (i.icmsDesonerado != Currency()) {
        p("ID_MOTIVO_DESO").setInteger(i.motivoDesoneracao);
        p("VLR_ICM_DESO").setCurrency(i.icmsDesonerado);
    } else {
        // Both are set to null, not to zero, so an item without relief has neither a reason nor an
        // amount. Setting them in this branch too matters because the same statement serves item
        // after item.
        p("ID_MOTIVO_DESO").setNull();
        p("VLR_ICM_DESO").setNull();
    }
    p("VLR_DESC_SCANN").setCurrency(i.descontoPromocao);
    InteiroPositivoOuNulo(p("ID_TAB_PRECO"), i.idTabelaPreco);
    p("IMP_COMP_TROCA").setString(i.comprovanteTroca ? QStringLiteral("S") : QStringLiteral("N"));
    // The wholesale quantity and its price type are stored as a pair, decided by the quantity
    // alone. A quantity of 12 stores both; a quantity of 0 stores neither, even if
    // `tipoPrecoAtacado` has a value.
    if (i.quantidadeAtacado > Currency()) {
        p("QTD_ATACADO").setCurrency(i.quantidadeAtacado);
        p("TP_PRC_ATACADO").setInteger(i.tipoPrecoAtacado);
    } else {
        p("QTD_ATACADO").setNull();
        p("TP_PRC_ATACADO").setNull();
    }
    InteiroPositivoOuNulo(p("ID_CTAREC_NFCE5949"), i.idContaReceberRemessa);
    // The item row goes in before the child rows, which refer to it by `id`.
    q.execute();

    // The ISS row exists only for an item that has this tax. Its two withholding columns are fixed
    // at 0 in the statement.
    if (i.iss) {
        c.iss.param(QStringLiteral("I")).setInteger(id);
        c.iss.param(QStringLiteral("A")).setCurrency(i.iss->aliquota);
        c.iss.param(QStringLiteral("V")).setCurrency(i.iss->valor);
        c.iss.param(QStringLiteral("B")).setCurrency(i.iss->base);
        c.iss.execute();
    }
    // An empty note makes no row, so a reader of TB_NFV_ITEM_OBSERV has to allow for items without
    // one.
    if (!i.observacao.isEmpty()) {
        c.observacao.param(QStringLiteral("I")).setInteger(id);
        c.observacao.param(QStringLiteral("O")).setString(i.observacao);
        c.observacao.execute();
    }
    // The amount and the base bound here are the retained ones, and the rate is the destination's.
    // The origin rate and INFORMA_ST are constants in the statement.
    if (i.substituicao) {
        c.substituicao.param(QStringLiteral("I")).setInteger(id);
        c.substituicao.param(QStringLiteral("M")).setCurrency(i.substituicao->mva);
        c.substituicao.param(QStringLiteral("P")).setCurrency(i.substituicao->percentualBase);
        c.substituicao.param(QStringLiteral("A")).setCurrency(i.substituicao->aliquotaDestino);
        c.substituicao.param(QStringLiteral("V")).setCurrency(i.substituicao->valorRetido);
        c.substituicao.param(QStringLiteral("B")).setCurrency(i.substituicao->baseRetida);
        c.substituicao.execute();
    }
    if (i.icms) {
        c.icms.param(QStringLiteral("I")).setInteger(id);
        c.icms.param(QStringLiteral("A")).setCurrency(i.icms->aliquota);
        c.icms.param(QStringLiteral("C")).setString(i.icms->cst);
        c.icms.param(QStringLiteral("P")).setCurrency(i.icms->percentualBase);
        c.icms.param(QStringLiteral("B")).setCurrency(i.icms->base);
        c.icms.param(QStringLiteral("V")).setCurrency(i.icms->valor);
        // The benefit code is optional even when the item has ICMS, so it can be null while the
        // CST beside it is bound as text.
        TextoOuNulo(c.icms.param(QStringLiteral("CB")), i.icms->codigoBeneficio);
        c.icms.execute();
    }
    // This FCP has a base and a table of its own; `fcpInterno` below is a separate value written
    // to another table, and an item may have either, both or neither.
    if (i.fcp) {
        c.fcp.param(QStringLiteral("I")).setInteger(id);
        c.fcp.param(QStringLiteral("P")).setCurrency(i.fcp->percentual);
        c.fcp.param(QStringLiteral("V")).setCurrency(i.fcp->valor);
        c.fcp.param(QStringLiteral("B")).setCurrency(i.fcp->base);
        c.fcp.execute();
    }
    if (i.cofins)
        GravaContribuicao(c.cofins, id, *i.cofins);
    if (i.pis)
        GravaContribuicao(c.pis, id, *i.pis);
    // Only a percentage above zero makes a row, so no commission shows as a missing row and not as
    // 0.
    if (i.comissao > Currency()) {
        c.comissao.param(QStringLiteral("I")).setInteger(id);
        c.comissao.param(QStringLiteral("P")).setCurrency(i.comissao);
        c.comissao.execute();
    }
    // Each lot takes two steps: a row that ties it to the item with the quantity taken, and a
    // reduction of the lot's stock. Both must stay in the same transaction, or the stock would no
    // longer agree with the recorded lots.
    for (const TLoteItemVendaPdv &l : i.lotes) {
        c.lote.param(QStringLiteral("L")).setInteger(l.idLote);
        c.lote.param(QStringLiteral("I")).setInteger(id);
        // The date comes from the constructor, so the lots and serials of one sale share it even
        // if the recording runs past midnight.
        c.lote.param(QStringLiteral("D")).setDate(m_dataBaixa);
        // The link row gets the quantity unrounded, while the stock update gets it with two
        // decimals: for 1.234 the row is given 1.234 and the stock falls by 1.23.
        c.lote.param(QStringLiteral("Q")).setCurrency(l.quantidade);
        c.lote.execute();
        // The lot's stock has two decimals.
        c.baixaLote.param(QStringLiteral("Q")).setCurrency(l.quantidade.rounded(2));
        c.baixaLote.param(QStringLiteral("L")).setInteger(l.idLote);
        // The server subtracts from the quantity it holds, with no earlier read here, so two
        // entries for the same lot add up: 2 and 3 lower it by 5.
        c.baixaLote.execute();
    }
    // As with lots, the link row and the change to the stock record go together: the serial is
    // tied to the item and its own record gets the status 'V'.
    for (int s : i.seriais) {
        c.serial.param(QStringLiteral("S")).setInteger(s);
        c.serial.param(QStringLiteral("I")).setInteger(id);
        c.serial.param(QStringLiteral("D")).setDate(m_dataBaixa);
        c.serial.execute();
        c.vendeSerial.param(QStringLiteral("S")).setInteger(s);
        c.vendeSerial.execute();
    }
    // Uses the ICMS sharing table for the FCP percentage and amount alone; the statement fills the
    // sharing's base, rates and amounts with 0.
    if (i.fcpInterno) {
        c.fcpInterno.param(QStringLiteral("I")).setInteger(id);
        c.fcpInterno.param(QStringLiteral("P")).setCurrency(i.fcpInterno->percentual);
        c.fcpInterno.param(QStringLiteral("V")).setCurrency(i.fcpInterno->valor);
        c.fcpInterno.execute();
    }
    // Keeps the original price and discount beside the item, whose own row holds the unit price
    // and discount of the sale.
    if (i.precoAtacado) {
        c.precoAtacado.param(QStringLiteral("I")).setInteger(id);
        c.precoAtacado.param(QStringLiteral("P")).setCurrency(i.precoAtacado->precoOriginal);
        c.precoAtacado.param(QStringLiteral("D")).setCurrency(i.precoAtacado->descontoOriginal);
        c.precoAtacado.execute();
    }
    // An id of 0 or less means that the item did not come from an order, and no link is made.
    if (i.idItemPedido > 0) {
        c.pedido.param(QStringLiteral("P")).setInteger(i.idItemPedido);
        c.pedido.param(QStringLiteral("I")).setInteger(id);
        c.pedido.execute();
    }
    // One sold item can gather several pre-sale items, so there is a row for each. NUM_DOCTO
    // receives the key of the sold item, not the sale's: item 501 made from pre-sale items 7 and 8
    // gives ('N', 501, 7) and ('N', 501, 8).
    for (int itemPreVenda : i.itensPreVenda) {
        c.preVenda.param(QStringLiteral("N")).setInteger(id);
        c.preVenda.param(QStringLiteral("P")).setInteger(itemPreVenda);
        c.preVenda.execute();
    }
    // A service order links through a single item, unlike the pre-sale's list, and again only a
    // positive id counts.
    if (i.idItemOs > 0) {
        c.os.param(QStringLiteral("I")).setInteger(id);
        c.os.param(QStringLiteral("O")).setInteger(i.idItemOs);
        c.os.execute();
    }
    // The caller gets the generated key because the value passed in is const and does not receive
    // it.
    return id;
}

} // namespace tavil::pos
