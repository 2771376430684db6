/*
 * Looks up the open consignment behind an NFC-e being returned, works out which goods stay with
 * the customer, and checks that a second return is total. ConsignadoDaVenda fills the
 * TConsignadoVenda that the message and the check read, while ItensNovoPedido works from the
 * picker's quantities alone.
 */
#include "backoffice/documents/purchase/returns/consignado_devolucao.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace tavil::backoffice::purchase_returns {

TConsignadoVenda ConsignadoDaVenda(platform::db::Connection &conexao, const TDocumentoVenda &doc)
{
    TConsignadoVenda c;
    if (doc.cupom || doc.ID_NFVENDA <= 0 || doc.NF_MODELO.trimmed() != QLatin1String("65"))
        return c;
    // The coalesce keeps rows whose status is null: a plain comparison with 'T' would drop them.
    platform::db::Query q(conexao, QStringLiteral("select ID_PED_VENDA, STATUS_DEVOLUCAO from TB_CONSIGNADO "
                                                  "where ID_NFCE = :ID and coalesce(STATUS_DEVOLUCAO, '') <> 'T'"));
    q.param(QStringLiteral("ID")).setInteger(doc.ID_NFVENDA);
    q.open();
    if (q.eof())
        return c;
    c.existe = true;
    c.ID_PED_VENDA = q.field(QStringLiteral("ID_PED_VENDA")).asInteger();
    c.STATUS_DEVOLUCAO = q.field(QStringLiteral("STATUS_DEVOLUCAO")).asString().trimmed();
    return c;
}

QString TextoConsignado(const TConsignadoVenda &c)
{
    return QStringLiteral("NFCe relacionada ao pedido de venda consignado nº ") + QString::number(c.ID_PED_VENDA);
}

std::vector<TItemNovoPedido> ItensNovoPedido(const std::vector<TItemDevolucao> &itens, bool reparcelar)
{
    std::vector<TItemNovoPedido> r;
    for (const auto &i : itens) {
        // An item with nothing returnable has nothing to keep.
        if (i.QTD_ORIGINAL <= Currency())
            continue;
        // QTD_DISPONIVEL holds the quantity being returned. With 5 returnable and 2 returned, 3
        // are kept, or all 5 when reparcelar is set.
        if (i.QTD_DISPONIVEL < i.QTD_ORIGINAL)
            r.push_back({i.ID_ITEM, i.ID_IDENTIFICADOR,
                         reparcelar ? i.QTD_ORIGINAL : i.QTD_ORIGINAL - i.QTD_DISPONIVEL, i.QTD_ORIGINAL});
        else if (reparcelar)
            r.push_back({i.ID_ITEM, i.ID_IDENTIFICADOR, i.QTD_ORIGINAL, i.QTD_ORIGINAL});
    }
    return r;
}

// An empty answer means the return may go on.
QString ConfereDevolucaoConsignado(const TConsignadoVenda &c, bool devolucaoTotal)
{
    if (c.existe && c.STATUS_DEVOLUCAO == QLatin1String("P") && !devolucaoTotal)
        return QStringLiteral("Já foi efetuada uma devolução parcial para essa venda consignada. É necessário "
                              "efetuar devolução total dos itens pendentes.");
    return QString();
}

} // namespace tavil::backoffice::purchase_returns
