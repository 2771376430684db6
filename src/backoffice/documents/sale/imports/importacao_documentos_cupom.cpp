// Importing coupons and NFC-e/SAT documents into a sale invoice.
#include "backoffice/documents/sale/imports/importacao_documentos_linhas.h"

namespace tavil::backoffice::sale_imports::importacao {

// Copies the coupon's items line by line into the invoice: a new line is opened, the product is
// loaded, and then the coupon's own description, CST, unit, quantity and values are written over
// what the product brought. That order matters, because loading the product later could replace
// the values the customer was actually charged. The header comes last, with the payment form and
// plan and the coupon's own discount and surcharge. The function has no refusal of its own and
// returns an empty text.
QString CarregaCupom(platform::db::Connection &conexao, TDadosNFVenda &dados, const TDocumentoMarcado &doc)
{
    ClientDataSet &itens = dados.cdsNFV_Item;
    // An item whose ITEM_CANCEL is null counts as not cancelled. The discount, identifier and
    // stock tables are left-joined, so an item without a discount row or without a stock record is
    // still read. The coupon's own description wins, and the stock's serves only where the coupon
    // stored none.
    Query q(conexao,
            QStringLiteral("select CI.ID_ITEMCUP, CI.ID_IDENTIF, coalesce(CI.DESCRICAO, E.DESCRICAO) as "
                           "DESCRICAO, CI.QTD_ITEM, CI.VLR_UNIT, CI.VLR_TOTAL, CI.UNI_MEDIDA, CI.VLR_ICM, "
                           "CI.CST, CI.P_S, D.VLR_DESC as VLR_DESC_NO_ITEM "
                           "from TB_CUPOM_ITEM CI "
                           "left join TB_CUPOM_ITEM_DESC D on D.ID_ITEMCUP = CI.ID_ITEMCUP "
                           "left join TB_EST_IDENTIFICADOR EI on EI.ID_IDENTIFICADOR = CI.ID_IDENTIF "
                           "left join TB_ESTOQUE E on E.ID_ESTOQUE = EI.ID_ESTOQUE "
                           "where CI.ID_CUPOM = :ID and coalesce(CI.ITEM_CANCEL, 'N') = 'N' "
                           "order by CI.ID_ITEMCUP"));
    q.param(QStringLiteral("ID")).setInteger(doc.ID);
    for (q.open(); !q.eof(); q.next()) {
        dados.NovaLinha();
        Define(itens, "IMPORTACAO_ID", doc.ID);
        Define(itens, "IMPORTACAO_TIPO", int(oiCupom));
        // A product that does not load skips the rest of the pass, so the line gets no coupon
        // values, serials or internal-sale rule, and the walk goes on with the next item.
        if (!CarregaProdutoNoItem(conexao, dados, q.field(QStringLiteral("ID_IDENTIF")).asInteger()))
            continue;
        // a coupon's line always takes the invoice's CFOP
        Define(itens, "CFOP", dados.estado.EditCFOP);
        const Currency qtd = q.field(QStringLiteral("QTD_ITEM")).asCurrency();
        const Currency desc = q.field(QStringLiteral("VLR_DESC_NO_ITEM")).asCurrency();
        // The item's discount is taken off here and goes into no discount field of the line. An
        // item of 3 units at 10.00 with a discount of 3.00 has a total of 30.00 - 3.00 = 27.00.
        const Currency total = q.field(QStringLiteral("VLR_TOTAL")).asCurrency() - desc;
        Define(itens, "DESCRICAO", q.field(QStringLiteral("DESCRICAO")).asString());
        Define(itens, "CST", q.field(QStringLiteral("CST")).asString());
        Define(itens, "UNI_MEDIDA", q.field(QStringLiteral("UNI_MEDIDA")).asString());
        DefineValor(itens, "QTD_ITEM", qtd);
        DefineValor(itens, "VLR_TOTAL", total);
        // The unit price drops by its share of the discount, so that unit times quantity still
        // agrees with the net total: 10.00 - 3.00 / 3 = 9.00, and 3 x 9.00 = 27.00. A quantity of
        // zero would divide by zero, so the unit price then stays as the coupon has it.
        DefineValor(itens, "VLR_UNIT",
                    q.field(QStringLiteral("VLR_UNIT")).asCurrency() -
                        (qtd == Currency() ? Currency() : desc / qtd));
        DefineValor(itens, "VLR_ICMS", q.field(QStringLiteral("VLR_ICM")).asCurrency());
        Define(itens, "FCI", QString());
        // Only "P" counts as a product; any other value of P_S sends the net total to the
        // services.
        if (q.field(QStringLiteral("P_S")).asString() != QLatin1String("P"))
            DefineValor(itens, "VLR_TOTSERV", total);
        else
            DefineValor(itens, "VLR_TOTPROD", total);
        itens.post();
        // The serials are looked up by the coupon and by this very item, so two items of the same
        // product each receive their own serials and not the coupon's whole set.
        SeriaisDaLinha(
            conexao, dados,
            QStringLiteral("select S.ID_SERIAL, S.NUM_SERIAL from TB_CUPOM_ITEM CI "
                           "join TB_CUPOM_SERIAL CS on CS.ID_ITEMCUP = CI.ID_ITEMCUP "
                           "join TB_EST_SERIAL S on S.ID_SERIAL = CS.ID_SERIAL "
                           "where CI.ID_CUPOM = :DOC and CI.ID_ITEMCUP = :ITEM order by S.NUM_SERIAL"),
            doc.ID, q.field(QStringLiteral("ID_ITEMCUP")).asInteger(), false);
        RegraVendaInterna(dados);
    }

    Query cupom(conexao, QStringLiteral("select VLR_DESC, VLR_ACRESC from TB_CUPOM where ID_CUPOM = :ID"));
    cupom.param(QStringLiteral("ID")).setInteger(doc.ID);
    cupom.open();
    ClientDataSet &cab = dados.CDSNFVENDA;
    // Form and plan are written outside the check below, so they are set even when the coupon's
    // header row is not found.
    DefineCabecalho(cab, "ID_FMAPGTO", 1);
    DefineCabecalho(cab, "ID_PARCELA", 1);
    if (!cupom.eof()) {
        // The coupon's discount and surcharge are added to what the header holds, not written over
        // it, because several marked coupons may go into one invoice. Two coupons with discounts
        // of 5.00 and 2.00 bring 7.00 to the header. A null amount is left out.
        if (!cupom.field(QStringLiteral("VLR_DESC")).isNull())
            SomaCabecalho(cab, "VLR_DESC", cupom.field(QStringLiteral("VLR_DESC")).asCurrency());
        if (!cupom.field(QStringLiteral("VLR_ACRESC")).isNull())
            SomaCabecalho(cab, "VLR_DESP", cupom.field(QStringLiteral("VLR_ACRESC")).asCurrency());
    }
    cab.post();
    return {};
}

// Follows the same steps as the coupon import, but the source is itself a sale document, so its
// lines come from TB_NFV_ITEM. Unit price, total and discount are copied as they stand instead of
// being netted, and the internal-sale rule is not called here.
QString CarregaNFCeSAT(platform::db::Connection &conexao, TDadosNFVenda &dados, const TDocumentoMarcado &doc)
{
    ClientDataSet &itens = dados.cdsNFV_Item;
    // The join to V_NFV_ITEM is an inner one, so a line must appear in that view to be imported,
    // while missing stock data does not drop it. The description is built from the product and its
    // two levels: "Shirt", "Blue" and "M" give "Shirt - Blue / M". The coalesce around each level
    // keeps a null level from turning the whole description into null.
    Query q(conexao,
            // The line's CST and ICMS as the sale's lines' view reads them: from the ICMS row the till and
            // the invoice write, else from the line an earlier installation stored them on.
            QStringLiteral("select I.ID_NFVITEM, I.ID_IDENTIFICADOR, V.CST_ICMS, I.UNI_MEDIDA, I.QTD_ITEM, "
                           "I.VLR_TOTAL, I.VLR_UNIT, V.VLR_ICMS, I.VLR_DESC, E.ID_TIPOITEM, "
                           "trim(N.PROD_SERV) || coalesce(' - ' || trim(N.NIVEL1), '') || "
                           "coalesce(' / ' || trim(N.NIVEL2), '') as DESC_GRADE "
                           "from TB_NFV_ITEM I "
                           "join V_NFV_ITEM V on V.ID_NFVITEM = I.ID_NFVITEM "
                           "left join V_ESTOQUE_NIVEIS N on N.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR "
                           "left join TB_ESTOQUE E on E.ID_ESTOQUE = N.ID_ESTOQUE "
                           "where I.ID_NFVENDA = :ID order by I.NUM_ITEM, I.ID_NFVITEM"));
    q.param(QStringLiteral("ID")).setInteger(doc.ID);
    for (q.open(); !q.eof(); q.next()) {
        dados.NovaLinha();
        Define(itens, "IMPORTACAO_ID", doc.ID);
        Define(itens, "IMPORTACAO_TIPO", int(oiNFCeSAT));
        if (!CarregaProdutoNoItem(conexao, dados, q.field(QStringLiteral("ID_IDENTIFICADOR")).asInteger()))
            continue;
        // an NFC-e or SAT line always takes the invoice's CFOP
        Define(itens, "CFOP", dados.estado.EditCFOP);
        const Currency total = q.field(QStringLiteral("VLR_TOTAL")).asCurrency();
        Define(itens, "DESCRICAO", q.field(QStringLiteral("DESC_GRADE")).asString());
        Define(itens, "CST", q.field(QStringLiteral("CST_ICMS")).asString());
        Define(itens, "UNI_MEDIDA", q.field(QStringLiteral("UNI_MEDIDA")).asString());
        DefineValor(itens, "QTD_ITEM", q.field(QStringLiteral("QTD_ITEM")).asCurrency());
        DefineValor(itens, "VLR_TOTAL", total);
        DefineValor(itens, "VLR_UNIT", q.field(QStringLiteral("VLR_UNIT")).asCurrency());
        DefineValor(itens, "VLR_ICMS", q.field(QStringLiteral("VLR_ICMS")).asCurrency());
        Define(itens, "FCI", QString());
        // Here the item type of the stock record decides between services and products, and not a
        // P_S column as for coupons: type 9 goes to VLR_TOTSERV, any other to VLR_TOTPROD.
        if (q.field(QStringLiteral("ID_TIPOITEM")).asInteger() == 9)
            DefineValor(itens, "VLR_TOTSERV", total);
        else
            DefineValor(itens, "VLR_TOTPROD", total);
        // The discount stays visible in the line's own field, so the unit price above must not be
        // reduced by it as well.
        DefineValor(itens, "VLR_DESC", q.field(QStringLiteral("VLR_DESC")).asCurrency());
        itens.post();
        SeriaisDaLinha(
            conexao, dados,
            QStringLiteral("select S.ID_SERIAL, S.NUM_SERIAL from TB_NFVENDA N "
                           "join TB_NFV_ITEM I on I.ID_NFVENDA = N.ID_NFVENDA "
                           "join TB_NFV_SERIAL NS on NS.ID_NFVITEM = I.ID_NFVITEM "
                           "join TB_EST_SERIAL S on S.ID_SERIAL = NS.ID_SERIAL "
                           "where N.ID_NFVENDA = :DOC and I.ID_NFVITEM = :ITEM order by S.NUM_SERIAL"),
            doc.ID, q.field(QStringLiteral("ID_NFVITEM")).asInteger(), false);
    }

    Query nf(conexao, QStringLiteral("select TOT_DESCONTO, TOT_DESPESA, TOT_SEGURO, TOT_FRETE from V_NFV "
                                     "where ID_NFVENDA = :ID"));
    nf.param(QStringLiteral("ID")).setInteger(doc.ID);
    nf.open();
    ClientDataSet &cab = dados.CDSNFVENDA;
    DefineCabecalho(cab, "ID_FMAPGTO", 1);
    DefineCabecalho(cab, "ID_PARCELA", 1);
    // The sale's discount, expenses, insurance and freight are added to the header's amounts, so
    // several marked sales add up. Expenses are taken only when above zero; the other three are
    // taken whenever they are not null.
    if (!nf.eof()) {
        if (!nf.field(QStringLiteral("TOT_DESCONTO")).isNull())
            SomaCabecalho(cab, "VLR_DESC", nf.field(QStringLiteral("TOT_DESCONTO")).asCurrency());
        if (nf.field(QStringLiteral("TOT_DESPESA")).asCurrency() > Currency())
            SomaCabecalho(cab, "VLR_DESP", nf.field(QStringLiteral("TOT_DESPESA")).asCurrency());
        if (!nf.field(QStringLiteral("TOT_SEGURO")).isNull())
            SomaCabecalho(cab, "VLR_SEGURO", nf.field(QStringLiteral("TOT_SEGURO")).asCurrency());
        if (!nf.field(QStringLiteral("TOT_FRETE")).isNull())
            SomaCabecalho(cab, "VLR_FRETE", nf.field(QStringLiteral("TOT_FRETE")).asCurrency());
    }
    cab.post();
    return {};
}

} // namespace tavil::backoffice::sale_imports::importacao
