/*
 * Reverses what a cancelled invoice moved in each stock location: the rows linked to the document
 * are loaded, each movement is undone through shared::TProdutoLocais, then the link rows are
 * deleted. All of it runs in the caller's transaction, which is not committed here, so after a
 * false return the iterations already done are still pending in it.
 */
#include "backoffice/registrations/products/cancelled_document_locations.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/stock_locations.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"

namespace tavil::backoffice {

using platform::db::Query;
using platform::db::Transaction;

bool DesfazLocaisDocumentoCancelado(Transaction &transacao, int idDocumento, bool venda)
{
    shared::TProdutoLocais locais(&transacao.connection(), &transacao);
    locais.docVinculado.codigo = idDocumento;
    locais.docVinculado.tabela =
        venda ? QStringLiteral("TB_NFV_ITEM_LOCAIS") : QStringLiteral("TB_NFC_ITEM_LOCAIS");
    locais.docVinculado.coluna = venda ? QStringLiteral("ID_NFVITEM") : QStringLiteral("ID_NFCITEM");
    if (!locais.consultarProdutoLocais())
        return false;
    // Table and column come from the fixed pair above.
    Query exclui(transacao.connection(),
                 QStringLiteral("delete from %1 where %2 = :ID_VINCULO_ITEM")
                     .arg(locais.docVinculado.tabela, locais.docVinculado.coluna),
                 &transacao);
    for (int i = int(locais.produtoLocais.size()) - 1; i >= 0; --i) {
        shared::TProdutoLocal &entrada = *locais.produtoLocais[size_t(i)];
        // The quantity is a signed change: 3 units sold come back as +3, 3 units purchased leave
        // as -3.
        entrada.qtdLocal = venda ? entrada.qtdMovimentada : -entrada.qtdMovimentada;
        if (!locais.alterarProduto(i))
            return false;
        // The delete goes by item, so an item spread over two locations reaches it twice and the
        // second finds nothing; the loop walks rows already in memory.
        exclui.param(QStringLiteral("ID_VINCULO_ITEM")).setInteger(entrada.idVinculoItem);
        exclui.execute();
    }
    return true;
}

void InstalaLocaisCancelamento()
{
    shared::InstalaLocaisCancelamento(&DesfazLocaisDocumentoCancelado);
}

} // namespace tavil::backoffice
