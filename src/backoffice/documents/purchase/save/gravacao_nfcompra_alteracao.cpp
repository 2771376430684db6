/*
 * Takes the stored header and items of a purchase into memory and uses that snapshot to decide
 * which rows of an alteration are touched and how the effects of the old rows are taken back.
 * leGravada has to run first, because the comparisons and reversals work from cabecalhoGravado and
 * gravados, not from the tables being rewritten. itemMudou, removeItemGravado and mantemItem also
 * read the current row of itens, so the caller places that cursor on the matching item before
 * calling them. Products whose average must be replayed gather in produtosRecalcular, which
 * recalculaCustosAlteracao works through once the item rows are in their new state.
 */
#include "backoffice/documents/purchase/save/gravacao_nfcompra_impl.h"

#include "shared/routines/db/audit.h"
#include "shared/routines/finance/average_cost.h"
#include "shared/routines/system/program_values.h"

// The save of an altered purchase: what the database held is read first; the serials of the items that
// are rewritten or deleted are removed (their sale uses kept), each such item's old row goes with its child
// rows (its lots taken back, a deleted item's stock reversed); unchanged items keep their rows under their
// new running number; the products changed get their average cost replayed and their cost and prices set.
namespace tavil::backoffice::purchase_save {

using namespace campos;
using platform::RoundingMode;

namespace {

// Compares as money with two decimals, so noise below a cent is no change: 10.004 and 10.00 are
// equal, while 10.005 rounds to 10.01 and differs from 10.00.
bool difere(Currency a, Currency b)
{
    return a.rounded(2, RoundingMode::HalfAwayFromZero) != b.rounded(2, RoundingMode::HalfAwayFromZero);
}

// A null column reads as zero, so an amount that was never stored compares equal to a zero in the
// window.
Currency moedaCampo(const Query &q, int i)
{
    return q.field(i).isNull() ? Currency() : q.field(i).asCurrency();
}

} // namespace

// The item's quantity in the stock's unit, which is what a reversal must move. With 24 stored and
// a conversor of 12, operacao 1 gives 24 / 12 = 2 and any other operacao gives 24 x 12 = 288.
Currency TItemGravadoCompra::quantidadeEstoque() const
{
    // Without a factor the quantity is taken as it is, which also keeps the division below from
    // meeting a zero.
    if (conversor.isZero())
        return qtdItem;
    return operacao == 1 ? qtdItem.divided(conversor, RoundingMode::HalfAwayFromZero)
                         : qtdItem.multiplied(conversor, RoundingMode::HalfAwayFromZero);
}

// Fills cabecalhoGravado and gravados with the purchase as stored. It must run before any of these
// rows is updated or deleted, because later steps compare with these values and reverse stock by
// them.
void TGravacaoNFCompra::Impl::leGravada()
{
    Connection &c = t.connection();
    Query h(c,
            QStringLiteral("select NF_NUMERO, NF_SERIE, NF_MODELO, ID_FORNEC, ID_FMAPGTO, ID_PARCELA, TIPO_FRETE "
                           "from TB_NFCOMPRA where ID_NFCOMPRA = :ID"),
            &t);
    h.param(QStringLiteral("ID")).setInteger(id);
    h.open();
    // Without a stored header there is nothing to alter, so the save stops here before a single
    // row is touched.
    if (h.eof())
        throw TFalhaEtapaCompra{QStringLiteral("Nota fiscal de compra não encontrada."), QString()};
    auto &cg = cabecalhoGravado;
    cg.numero = int(h.field(0).asInteger());
    cg.serie = h.field(1).asString();
    cg.modelo = h.field(2).asString();
    cg.fornecedor = int(h.field(3).asInteger());
    cg.fmapgto = int(h.field(4).asInteger());
    cg.parcela = int(h.field(5).asInteger());
    cg.tipoFrete = h.field(6).asString();
    h.close();

    // The left joins keep an item that has no row in a tax table; its amount then arrives as null
    // and is read as zero. The factor comes from the item, then from its unit, then 1, with a
    // stored 0 treated like null. The total is taken net of the discount, the figure itemMudou
    // sets against VLR_TOTAL of the window's item.
    Query q(c,
            QStringLiteral(
                "select I.ID_NFCITEM, I.ID_IDENTIFICADOR, I.QTD_ITEM, "
                "coalesce(nullif(I.CONVERSOR, 0), nullif(U.CONVERSOR, 0), 1), coalesce(I.OPERACAO, U.OPERACAO, 0), "
                "I.CFOP, I.EST_BX, ICM.CST_ICMS, coalesce(I.VLR_TOTAL, 0) - coalesce(I.VLR_DESC, 0), I.VLR_FRETE, "
                "I.VLR_SEGURO, I.VLR_DESPESA, IPI.VLR_IPI, ST.VLR_ST, FCP.VLR_FCP_ST, PIS.VLR_PIS, COF.VLR_COFINS "
                "from TB_NFC_ITEM I left join TB_UNI_MEDIDA U on U.UNIDADE = I.UNI_MEDIDA "
                "left join TB_NFC_ITEM_ICMS ICM on ICM.ID_NFCITEM = I.ID_NFCITEM "
                "left join TB_NFC_ITEM_IPI IPI on IPI.ID_NFCITEM = I.ID_NFCITEM "
                "left join TB_NFC_ITEM_ST ST on ST.ID_NFCITEM = I.ID_NFCITEM "
                "left join TB_NFC_ITEM_FCP FCP on FCP.ID_NFCITEM = I.ID_NFCITEM "
                "left join TB_NFC_ITEM_PIS PIS on PIS.ID_NFCITEM = I.ID_NFCITEM "
                "left join TB_NFC_ITEM_COFINS COF on COF.ID_NFCITEM = I.ID_NFCITEM where I.ID_NFCOMPRA = :ID"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    // The snapshot is keyed by ID_NFCITEM. Should a join return an item twice, emplace keeps the
    // first row and ignores the second.
    for (q.open(); !q.eof(); q.next()) {
        TItemGravadoCompra i;
        i.id = int(q.field(0).asInteger());
        i.idIdentificador = int(q.field(1).asInteger());
        i.qtdItem = moedaCampo(q, 2);
        i.conversor = moedaCampo(q, 3);
        i.operacao = int(q.field(4).asInteger());
        i.cfop = q.field(5).asString();
        i.estBx = q.field(6).asString();
        i.cst = q.field(7).asString();
        i.vlrTotal = moedaCampo(q, 8);
        i.frete = moedaCampo(q, 9);
        i.seguro = moedaCampo(q, 10);
        i.despesa = moedaCampo(q, 11);
        i.ipi = moedaCampo(q, 12);
        i.icmsSt = moedaCampo(q, 13);
        i.fcpSt = moedaCampo(q, 14);
        i.pis = moedaCampo(q, 15);
        i.cofins = moedaCampo(q, 16);
        gravados.emplace(i.id, i);
    }
}

// Tells whether the current row of itens differs from its stored row in product, CST, quantity or
// any amount compared below. It reads the window's cursor, so the caller must have placed it on
// the item that belongs to the stored one passed in.
bool TGravacaoNFCompra::Impl::itemMudou(const TItemGravadoCompra &a) const
{
    // The freight mode belongs to the header, so a change of it marks every item as changed, even
    // one whose own fields are all equal.
    if (texto(cab, "TIPO_FRETE") != cabecalhoGravado.tipoFrete)
        return true;
    if (inteiro(itens, "ID_IDENTIFICADOR") != a.idIdentificador || texto(itens, "CST") != a.cst ||
        difere(moeda(itens, "QTD_ITEM"), a.qtdItem))
        return true;
    // The amounts as the item's rows store them.
    Currency st;
    // The ST amount counts only with a destination rate above zero, and INFORMA_ST chooses which
    // of two fields holds it. Without the rate the amount stays zero whatever the fields contain,
    // and a negative one is also taken as zero.
    if (moeda(itens, "ALIQ_ST_DEST") > Currency()) {
        st = moeda(itens, texto(itens, "INFORMA_ST") == QLatin1String("S") ? "VLR_ICMS_ST_DG" : "VLR_ICMS_ST");
        if (st < Currency())
            st = Currency();
    }
    // An amount whose CST is blank counts as zero. A VLR_IPI of 5.00 with an empty CST_IPI
    // therefore equals a stored item that has no IPI row.
    const auto comCst = [this](const char *cst, const char *valor) {
        return texto(itens, cst).trimmed().isEmpty() ? Currency() : moeda(itens, valor);
    };
    const Currency fcp = moeda(itens, "VLR_FCP_ST") > Currency() ? moeda(itens, "VLR_FCP_ST") : Currency();
    return difere(moeda(itens, "VLR_TOTAL"), a.vlrTotal) || difere(moeda(itens, "VLR_FRETE"), a.frete) ||
           difere(moeda(itens, "VLR_SEGURO"), a.seguro) || difere(moeda(itens, "VLR_DESPESA"), a.despesa) ||
           difere(comCst("CST_IPI", "VLR_IPI"), a.ipi) || difere(st, a.icmsSt) || difere(fcp, a.fcpSt) ||
           difere(comCst("CST_PIS", "VLR_PIS"), a.pis) || difere(comCst("CST_COFINS", "VLR_COFINS"), a.cofins);
}

// Removes the serials of stored items that are marked D or U, and notes in usosSeriais which sale
// items used them. The walk leaves itens at its end, so a later step has to position the cursor
// again.
void TGravacaoNFCompra::Impl::limpaSeriais()
{
    Connection &c = t.connection();
    std::vector<int> idsItens;
    for (itens.first(); !itens.eof(); itens.next()) {
        const QChar st = status(itens);
        // A line added in the window has no entry in gravados and thus no stored serials to
        // remove; a line without a product is skipped as well.
        if (inteiro(itens, "ID_IDENTIFICADOR") >= 1 && (st == QLatin1Char('D') || st == QLatin1Char('U')) &&
            gravados.count(inteiro(itens, "ID_NFCITEM")))
            idsItens.push_back(inteiro(itens, "ID_NFCITEM"));
    }
    for (const int idItem : idsItens) {
        struct Serial
        {
            int id, ident;
            QString numero;
        };
        // The serials are read into memory first, so the query is finished before its own rows are
        // deleted below.
        std::vector<Serial> seriais;
        {
            Query q(c,
                    QStringLiteral("select S.ID_SERIAL, S.ID_IDENTIFICADOR, S.NUM_SERIAL from TB_NFC_SERIAL N join "
                                   "TB_EST_SERIAL S on S.ID_SERIAL = N.ID_SERIAL where N.ID_NFCITEM = :I"),
                    &t);
            q.param(QStringLiteral("I")).setInteger(idItem);
            for (q.open(); !q.eof(); q.next())
                seriais.push_back({int(q.field(0).asInteger()), int(q.field(1).asInteger()), q.field(2).asString()});
        }
        for (const auto &s : seriais) {
            Query usos(c, QStringLiteral("select ID_NFVITEM from TB_NFV_SERIAL where ID_SERIAL = :S"), &t);
            usos.param(QStringLiteral("S")).setInteger(s.id);
            // The use is kept by product and serial number rather than by ID_SERIAL, since that
            // key disappears with the rows deleted next.
            for (usos.open(); !usos.eof(); usos.next())
                usosSeriais.push_back({s.ident, s.numero, int(usos.field(0).asInteger())});
            usos.close();
            // Both link tables are emptied before TB_EST_SERIAL, the row they point to.
            executa(QStringLiteral("delete from TB_NFV_SERIAL where ID_SERIAL = :S"), {{"S", s.id}});
            executa(QStringLiteral("delete from TB_NFC_SERIAL where ID_SERIAL = :S"), {{"S", s.id}});
            executa(QStringLiteral("delete from TB_EST_SERIAL where ID_SERIAL = :S"), {{"S", s.id}});
        }
    }
}

// Deletes one stored item with its child rows and returns the links to sales that the rewritten
// item will need again. With excluido set, the stock is reversed too and the product is queued for
// the cost replay; for a rewritten item neither happens here. The cursor of itens must be on this
// item, because its NUM_ITEM is used to find the lots.
TVinculosItemCompra TGravacaoNFCompra::Impl::removeItemGravado(const TItemGravadoCompra &antigo, bool excluido)
{
    Connection &c = t.connection();
    const int idItem = antigo.id;
    TVinculosItemCompra v;
    // A table name cannot be a bound parameter, so it is put into the text from this fixed list.
    for (const char *tabela : {"TB_NFC_ITEM_ST", "TB_NFC_ITEM_FCP", "TB_NFC_ITEM_ICMS", "TB_NFC_ITEM_COFINS",
                               "TB_NFC_ITEM_PIS", "TB_NFC_ITEM_IPI", "TB_NFC_ITEM_ISS", "TB_NFC_ITEM_IMPORTACAO",
                               "TB_NFC_ITEM_DEVOLUCAO"})
        executa(QStringLiteral("delete from %1 where ID_NFCITEM = :ID").arg(QLatin1String(tabela)), {{"ID", idItem}});
    {
        // The return links are read before the delete below, or they would be lost. A null
        // quantity stays an empty QVariant, so it can be told from a stored zero.
        Query q(c, QStringLiteral("select ID_NFVITEM, TIPO_DOCTO, QTD_ITEM from TB_NFV_ITEM_DEVOLUCAO where ID_ITEM = :ID"),
                &t);
        q.param(QStringLiteral("ID")).setInteger(idItem);
        for (q.open(); !q.eof(); q.next())
            v.devolucoes.push_back({int(q.field(0).asInteger()), q.field(1).asString(),
                                    q.field(2).isNull() ? QVariant() : QVariant::fromValue(q.field(2).asCurrency())});
    }
    executa(QStringLiteral("delete from TB_NFV_ITEM_DEVOLUCAO where ID_ITEM = :ID"), {{"ID", idItem}});
    executa(QStringLiteral("delete from TB_NFC_ITEM_OBSERV where ID_NFCITEM = :ID"), {{"ID", idItem}},
            QStringLiteral("Erro na exclusão da tabela de observações do item."));

    // The lots get back what this item put in; a lot the user removed (or of a deleted item) goes when
    // nothing else uses it and it holds no stock.
    struct LoteItem
    {
        int id;
        Currency quantidade;
    };
    std::vector<LoteItem> lotes;
    {
        Query q(c, QStringLiteral("select ID_LOTE, QTD_ENTRADA from TB_NFC_ITEM_LOTE where ID_NFCITEM = :ID"), &t);
        q.param(QStringLiteral("ID")).setInteger(idItem);
        for (q.open(); !q.eof(); q.next())
            lotes.push_back({int(q.field(0).asInteger()), moedaCampo(q, 1)});
    }
    // This must come before the check for other uses further down: that check looks in
    // TB_NFC_ITEM_LOTE, and the item's own row would make its lot seem to be in use.
    executa(QStringLiteral("delete from TB_NFC_ITEM_LOTE where ID_NFCITEM = :ID"), {{"ID", idItem}},
            QStringLiteral("Erro na exclusão da tabela de itens de lote."));
    auto &cdsLote = g.m_dados.CDSLOTE;
    const int numItem = inteiro(itens, "NUM_ITEM");
    for (const auto &l : lotes) {
        // The quantity is lowered by what this item had entered: a lot at 10 that got 4 from it
        // goes to 6.
        executa(QStringLiteral("update TB_LOTE set QTD_ATUAL = coalesce(QTD_ATUAL, 0) - :Q where ID_LOTE = :ID"),
                {{"Q", QVariant::fromValue(l.quantidade)}, {"ID", l.id}});
        // The lots of a deleted item are candidates for removal at once; those of a rewritten item
        // only when the window marks that very lot as D.
        bool removido = excluido;
        if (!removido && cdsLote.active()) {
            const bool filtrado = cdsLote.filtered();
            // The filter is lifted because it could hide the row being looked for, and its former
            // state is put back after the search. The cursor of cdsLote is not restored.
            cdsLote.setFiltered(false);
            for (cdsLote.first(); !cdsLote.eof() && !removido; cdsLote.next())
                removido = inteiro(cdsLote, "NUM_ITEM") == numItem && inteiro(cdsLote, "ID_LOTE") == l.id &&
                           status(cdsLote) == QLatin1Char('D');
            cdsLote.setFiltered(filtrado);
        }
        if (!removido)
            continue;
        // Kept while another document uses it or it still holds stock.
        const bool usado =
            le(QStringLiteral("select first 1 1 from RDB$DATABASE where exists (select 1 from TB_NFC_ITEM_LOTE where "
                              "ID_LOTE = :L) or exists (select 1 from TB_NFV_LOTE where ID_LOTE = :L) or exists "
                              "(select 1 from TB_CUPOM_ITEM_LOTE where ID_LOTE = :L) or exists (select 1 from TB_LOTE "
                              "where ID_LOTE = :L and coalesce(QTD_ATUAL, 0) > 0)"),
               {{"L", l.id}})
                .isValid();
        // The one-row system table RDB$DATABASE yields a value only if one of the four conditions
        // holds. A lot left at 6 therefore stays, while one left at 0 with no other use is
        // deleted.
        if (!usado)
            executa(QStringLiteral("delete from TB_LOTE where ID_LOTE = :L"), {{"L", l.id}});
    }
    executa(QStringLiteral("delete from TB_NFC_ITEM_LOCAIS where ID_NFCITEM = :ID"), {{"ID", idItem}},
            QStringLiteral("Erro na exclusão da tabela de Locais."));
    // Only a rewritten item hands its sale link on; for a deleted one the link is just dropped by
    // the delete below.
    if (!excluido) {
        Query q(c, QStringLiteral("select first 1 ID_NFVITEM, QTD_ITEM from TB_NFV_ITEM_NFCOMPRA where ID_ITEM = :ID"),
                &t);
        q.param(QStringLiteral("ID")).setInteger(idItem);
        q.open();
        if (!q.eof()) {
            v.nfvItem = int(q.field(0).asInteger());
            v.qtdNfvItem = moedaCampo(q, 1);
        }
    }
    executa(QStringLiteral("delete from TB_NFV_ITEM_NFCOMPRA where ID_ITEM = :ID"), {{"ID", idItem}});
    // The item's own row goes last, after the child rows that refer to it.
    executa(QStringLiteral("delete from TB_NFC_ITEM where ID_NFCITEM = :ID"), {{"ID", idItem}});
    if (excluido) {
        // The reversal uses the stored product, CFOP, EST_BX and quantity, not the window's, since
        // those describe the entry being undone. A stored 24 with conversor 12 and operacao 1
        // moves -2.
        movimentaEstoque(antigo.idIdentificador, antigo.cfop, antigo.estBx, 0, -antigo.quantidadeEstoque());
        produtosRecalcular.insert(antigo.idIdentificador);
    }
    return v;
}

// Keeps the stored row of an item and gives it its new running number. The cursor of itens must be
// on the same item, as for itemMudou.
void TGravacaoNFCompra::Impl::mantemItem(const TItemGravadoCompra &antigo, int numero)
{
    // The last condition spares a write when the number is already right; a null number counts as
    // 0 and is thus filled in.
    executa(QStringLiteral("update TB_NFC_ITEM set NUM_ITEM = :N where ID_NFCITEM = :ID and coalesce(NUM_ITEM, 0) <> :N"),
            {{"N", numero}, {"ID", antigo.id}});
    if (!itemMudou(antigo))
        return;
    // The freight mode changed: the unit cost the average is replayed over.
    const int numItem = inteiro(itens, "NUM_ITEM");
    // The line is looked up by the window's NUM_ITEM, not by the new running number passed in,
    // because linhas is keyed by the former.
    if (linhas.count(numItem)) {
        const auto custo = backoffice::purchase::CustoUnitarioItem(linhas.at(numItem), g.m_contexto.custo,
                                                                   g.m_dados.estado.ComboBoxFrete,
                                                                   g.m_contexto.cnpjTransportadora);
        // When no cost can be worked out, null is stored in place of the old value, so a cost from
        // the previous freight mode does not survive.
        executa(QStringLiteral("update TB_NFC_ITEM set PRC_CUSTO = :C where ID_NFCITEM = :ID"),
                {{"C", custo ? QVariant::fromValue(*custo) : QVariant()}, {"ID", antigo.id}});
    }
    produtosRecalcular.insert(antigo.idIdentificador);
}

// Replays the average of each product in produtosRecalcular, then updates cost and prices from the
// lines. The item rows must already be in their final state, because the new average is also
// written onto them.
void TGravacaoNFCompra::Impl::recalculaCustosAlteracao()
{
    if (!g.m_contexto.atualizaCusto || inteiro(cab, "ID_FMAPGTO") == 1 || produtosRecalcular.empty())
        return;
    Connection &c = t.connection();
    for (const int ident : produtosRecalcular) {
        // No entry left to replay (the answer 0): the stored average stays.
        const Currency medio = shared::RecalculaCustoMedio(t, ident, Currency());
        if (medio.isZero())
            continue;
        gravaCustoMedio(ident, 0, medio);
        // An average above the maximum is not written to the purchase's items, which then keep the
        // PRC_MEDIO they have.
        if (medio <= shared::kCustoMedioMaximo)
            executa(QStringLiteral("update TB_NFC_ITEM set PRC_MEDIO = :M where ID_NFCOMPRA = :NFC and "
                                   "ID_IDENTIFICADOR = :ID"),
                    {{"M", QVariant::fromValue(medio)}, {"NFC", id}, {"ID", ident}});
    }
    // Cost and prices of the live items of those products, when active.
    for (itens.first(); !itens.eof(); itens.next()) {
        // A product on two live lines passes here twice, in the order of itens, each time with the
        // cost of its own line.
        const int ident = inteiro(itens, "ID_IDENTIFICADOR");
        if (ident < 1 || status(itens) == QLatin1Char('D') || !produtosRecalcular.count(ident) ||
            !linhas.count(inteiro(itens, "NUM_ITEM")))
            continue;
        // A null STATUS counts as active; a product with any status other than A returns no row
        // and is skipped.
        Query p(c,
                QStringLiteral(
                    "select E.ID_ESTOQUE, E.PRC_VENDA, E.PRC_ATACADO, E.MARGEM_LB, E.MARGEM_LB_ATAC from "
                    "TB_EST_IDENTIFICADOR I join TB_ESTOQUE E on E.ID_ESTOQUE = I.ID_ESTOQUE where "
                    "I.ID_IDENTIFICADOR = :ID and coalesce(E.STATUS, 'A') = 'A'"),
                &t);
        p.param(QStringLiteral("ID")).setInteger(ident);
        p.open();
        if (p.eof())
            continue;
        const int idEstoque = int(p.field(0).asInteger());
        const Currency venda = moedaCampo(p, 1), atacado = moedaCampo(p, 2), margem = moedaCampo(p, 3),
                       margemAtacado = moedaCampo(p, 4);
        p.close();
        atualizaCustoPrecos(linhas.at(inteiro(itens, "NUM_ITEM")), idEstoque, venda, atacado, margem, margemAtacado);
    }
}

// Writes one audit entry for the series and one for the model, each only if it changed. The old
// values come from the snapshot, as the header row may already hold the new ones.
void TGravacaoNFCompra::Impl::auditaSerieModelo()
{
    const auto &ctx = g.m_contexto;
    const QString numero = QString::number(inteiro(cab, "NF_NUMERO"));
    const auto audita = [&](const QString &o, const QString &antes, const QString &agora) {
        // Blanks at the ends do not count, so a stored series padded to "1  " equals "1" and
        // leaves no entry.
        if (antes.trimmed() == agora.trimmed())
            return;
        // A failed audit entry stops the save, so a change of series or model is not kept without
        // its trace.
        if (!shared::GravaAuditoria(t.connection(),
                                    QStringLiteral("Alteração de %1 na NF de compra %2, de: %3 para: %4")
                                        .arg(o, numero, antes.trimmed(), agora.trimmed()),
                                    ctx.versaoPrograma, 11, qint16(ctx.idFuncionario), &t))
            throw TFalhaEtapaCompra{QString(), QStringLiteral("Falha ao gravar a auditoria da alteração.")};
    };
    audita(QStringLiteral("série"), cabecalhoGravado.serie, texto(cab, "NF_SERIE"));
    audita(QStringLiteral("modelo"), cabecalhoGravado.modelo, texto(cab, "NF_MODELO"));
}

} // namespace tavil::backoffice::purchase_save
