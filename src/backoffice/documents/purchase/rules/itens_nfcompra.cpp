/*
 * Applies the item rules of a purchase: limits, sold-stock checks, deletion, the supplier's unit,
 * the location check and returned serials. NUM_ITEM ties the serial and lot rows to their item, so
 * the deletion finds them by it and the serial copy writes it. The sold checks query the database,
 * whereas deletion and copy work on the datasets in memory. GravaUnidadeFornecedor is the
 * exception that writes and commits at once.
 */
#include "backoffice/documents/purchase/rules/itens_nfcompra.h"

#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "platform/dataset/client_dataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/stock_locations.h"
#include "shared/routines/db/query_binding.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::purchase_form {

using platform::dataset::ClientDataSet;

namespace {

// The rows of `ds` (filter ignored) whose NUM_ITEM is `numItem`, from the last one.
QList<int> LinhasDoItem(const ClientDataSet &ds, int numItem)
{
    QList<int> linhas;
    const auto *f = ds.findField(QStringLiteral("NUM_ITEM"));
    if (!f || !ds.active())
        return linhas;
    // Descending order lets a caller delete while walking the list: with matches at 2 and 5,
    // removing 5 leaves 2 where it was, whereas removing 2 first would shift 5 to 4.
    for (int i = ds.recordCount() - 1; i >= 0; --i)
        if (ds.valueAt(i, f->index()).toInt() == numItem)
            linhas << i;
    return linhas;
}

} // namespace

// The count is the number of items already present: 989 still passes without a message, 990 shows
// it and returns true.
bool LimiteItensAtingido(int quantidade)
{
    if (quantidade < kLimiteItensCompra)
        return false;
    shared::MostraMensagem(QStringLiteral("O limite de itens é %1.").arg(kLimiteItensCompra),
                           platform::MessageKind::Information);
    return true;
}

// An id of zero or less is answered false without a query. Otherwise one matching row is enough,
// so the select stops at the first and an empty result means none sold.
bool SeriaisVendidosItem(platform::db::Connection &conexao, int idNFCItem)
{
    if (idNFCItem <= 0)
        return false;
    platform::db::Query q(conexao);
    shared::PreparaConsulta(
        q,
        QStringLiteral("select first 1 1 from TB_NFC_SERIAL NS join TB_EST_SERIAL S on "
                       "S.ID_SERIAL = NS.ID_SERIAL where NS.ID_NFCITEM = ? and S.STATUS = "
                       "'V'"),
        {idNFCItem});
    q.open();
    return !q.eof();
}

bool LoteVendido(platform::db::Connection &conexao, const QList<int> &idLotes)
{
    for (const int id : idLotes) {
        if (id <= 0)
            continue;
        platform::db::Query q(conexao);
        // RDB$DATABASE holds exactly one row, so the select yields one row when either exists
        // clause holds and none otherwise. The same lot id is bound twice, once for each clause.
        shared::PreparaConsulta(
            q,
            QStringLiteral("select first 1 1 from RDB$DATABASE where exists (select 1 from "
                           "TB_NFV_LOTE where ID_LOTE = ?) or exists (select 1 from "
                           "TB_CUPOM_ITEM_LOTE where ID_LOTE = ?)"),
            {id, id});
        q.open();
        if (!q.eof())
            return true;
    }
    return false;
}

TExclusaoItem ExcluiItemCompra(platform::db::Connection &conexao, purchase::TDadosNFCompra &dados)
{
    ClientDataSet &item = dados.cdsNFC_Item;
    if (!item.active() || item.isEmpty() || item.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).isNull())
        return TExclusaoItem::SemProduto;
    item.checkBrowseMode();
    const int numItem = item.fieldByName(QStringLiteral("NUM_ITEM")).asInteger();
    ClientDataSet &lotes = dados.CDSLOTE;
    ClientDataSet &seriais = dados.CDSNFC_SERIAL;
    // the lots checked before anything is removed
    QList<int> idLotes;
    if (lotes.active()) {
        const int col = lotes.fieldByName(QStringLiteral("ID_LOTE")).index();
        for (const int i : LinhasDoItem(lotes, numItem))
            idLotes << lotes.valueAt(i, col).toInt();
    }
    if (LoteVendido(conexao, idLotes)) {
        shared::MostraMensagem(kLoteVendido, platform::MessageKind::Information);
        return TExclusaoItem::LoteVendido;
    }
    // Row indexes from LinhasDoItem count from 0 and record numbers from 1, hence the i + 1. The
    // list is complete before the first deletion and relies on its descending order.
    if (seriais.active())
        for (const int i : LinhasDoItem(seriais, numItem)) {
            seriais.setRecNo(i + 1);
            seriais.deleteRecord();
        }
    if (lotes.active())
        for (const int i : LinhasDoItem(lotes, numItem)) {
            lotes.setRecNo(i + 1);
            // A lot still flagged "I" is dropped from the dataset; one with another status stays
            // there as a row flagged "D".
            if (lotes.fieldByName(QStringLiteral("STATUSGRAVACAO")).asString() == QLatin1String("I")) {
                lotes.deleteRecord();
            } else {
                lotes.edit();
                lotes.fieldByName(QStringLiteral("STATUSGRAVACAO")).setAsString(QStringLiteral("D"));
                lotes.post();
            }
        }
    // Read before ExcluiLinha, because afterwards the current row may no longer be the deleted
    // item. A NULL discount counts as zero.
    const auto &descontoItem = item.fieldByName(QStringLiteral("VLR_DESC"));
    const platform::Currency desconto = descontoItem.isNull() ? platform::Currency() : descontoItem.asCurrency();
    dados.ExcluiLinha();
    ClientDataSet &cab = dados.CDSNFCOMPRA();
    const auto &descontoNota = cab.fieldByName(QStringLiteral("VLR_DESC"));
    // A header discount that is NULL or zero is left alone. With 10.00 on the header and 2.50 on
    // the item, the header goes to 7.50.
    if (!descontoNota.isNull() && descontoNota.asCurrency() > platform::Currency()) {
        const platform::Currency novo = descontoNota.asCurrency() - desconto;
        // Only a header in browse state is put into edit; one already being edited or inserted
        // keeps its pending values. The change is not posted here.
        if (cab.state() == platform::dataset::DataSetState::Browse)
            cab.edit();
        cab.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(novo);
    }
    return TExclusaoItem::Excluido;
}

// The "UNI_MEDIDA is null" condition protects a unit already recorded: such a row is not matched,
// nothing is affected and the result is false. A blank unit or an id of zero or less returns
// before a transaction is opened.
bool GravaUnidadeFornecedor(platform::db::Connection &conexao, int idIdentificador, int idFornec,
                            const QString &codNoFornecedor, const QString &unidade)
{
    if (idIdentificador <= 0 || idFornec <= 0 || unidade.trimmed().isEmpty())
        return false;
    platform::db::Transaction t(conexao);
    platform::db::Query q(conexao, &t);
    shared::PreparaConsulta(
        q,
        QStringLiteral("update TB_ESTOQUE_FORNECEDOR set UNI_MEDIDA = ? where "
                       "ID_IDENTIFICADOR = ? and ID_FORNEC = ? and COD_NO_FORNECEDOR = ? and "
                       "UNI_MEDIDA is null"),
        {unidade.trimmed(), idIdentificador, idFornec, codNoFornecedor});
    q.execute();
    const bool gravou = q.rowsAffected() > 0;
    t.commit();
    return gravou;
}

// Reduces each item row to its number, quantity and location flag, then leaves the comparison with
// the location rows to the shared routine. A NULL quantity goes in as zero, and an inactive item
// dataset gives an empty list.
bool ConfereQuantidadesLocaisItens(const purchase::TDadosNFCompra &dados)
{
    const ClientDataSet &item = dados.cdsNFC_Item;
    std::vector<shared::TItemConferencia> itens;
    if (item.active()) {
        const int num = item.fieldByName(QStringLiteral("NUM_ITEM")).index();
        const int qtd = item.fieldByName(QStringLiteral("QTD_ITEM")).index();
        const int controla = item.fieldByName(QStringLiteral("CONTROLA_LOCAIS")).index();
        for (int i = 0; i < item.recordCount(); ++i) {
            shared::TItemConferencia c;
            c.numItem = item.valueAt(i, num).toInt();
            const QVariant q = item.valueAt(i, qtd);
            c.qtdItem = q.isValid() && !q.isNull() ? q.value<platform::Currency>() : platform::Currency();
            c.controlaLocais = item.valueAt(i, controla).toString() == QLatin1String("S");
            itens.push_back(c);
        }
    }
    auto &doc = const_cast<purchase::TDadosNFCompra &>(dados).prodLocaisDoc();
    return shared::ConfereQuantidadesLocais(doc.produtoLocais, itens);
}

// Product and NUM_ITEM are taken once from the current item, so the item must be positioned before
// the call. The serial dataset is created if it is not active; rows already in it stay and the new
// ones are appended after them.
void CopiaSeriaisParaItem(purchase::TDadosNFCompra &dados, const QList<TSerialDevolvido> &seriais)
{
    ClientDataSet &s = dados.CDSNFC_SERIAL;
    const auto &item = dados.cdsNFC_Item;
    const int produto = item.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger();
    const int numItem = item.fieldByName(QStringLiteral("NUM_ITEM")).asInteger();
    if (!s.active())
        s.createDataSet();
    for (const TSerialDevolvido &serial : seriais) {
        s.append();
        s.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(produto);
        s.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(numItem);
        s.fieldByName(QStringLiteral("ID_SERIAL")).setAsInteger(serial.idSerial);
        s.fieldByName(QStringLiteral("NUM_SERIAL")).setAsString(serial.numSerial);
        s.post();
    }
}

// The leading "0" keeps the list from being empty and lets each id be added with its comma,
// without a special first case. Serials 12 and 15 give "0,12,15"; an inactive dataset or a missing
// column gives "0".
QString ListaSeriaisDevolvidos(const ClientDataSet &seriais, int idIdentificador)
{
    QString lista = QStringLiteral("0");
    const auto *produto = seriais.findField(QStringLiteral("ID_IDENTIFICADOR"));
    const auto *serial = seriais.findField(QStringLiteral("ID_SERIAL"));
    if (!produto || !serial || !seriais.active())
        return lista;
    for (int i = 0; i < seriais.recordCount(); ++i)
        if (seriais.valueAt(i, produto->index()).toInt() == idIdentificador)
            lista += u',' + QString::number(seriais.valueAt(i, serial->index()).toInt());
    return lista;
}

} // namespace tavil::backoffice::purchase_form
