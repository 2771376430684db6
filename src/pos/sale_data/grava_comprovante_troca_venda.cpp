/*
 * Records exchange vouchers at two levels: a mark on the items of a sale and a mark on the sale's
 * header. The item mark joins the transaction of the caller and takes effect with its commit,
 * while the header mark commits by itself. Neither reports whether a row was found.
 */
#include "pos/sale_data/grava_comprovante_troca_venda.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::pos {

// With `porProduto` false and `chave` 3, only item number 3 is marked; with it true, each item of
// product 3 in the sale is.
void GravaMarcaComprovanteTroca(platform::db::Transaction &transacao, int idNFVenda, bool porProduto,
                                int chave, const QString &marca)
{
    // Only the two column names the program knows are written into the statement; every value is bound.
    const QString coluna = porProduto ? QStringLiteral("ID_IDENTIFICADOR") : QStringLiteral("NUM_ITEM");
    platform::db::Query q(transacao.connection(),
                          QStringLiteral("update TB_NFV_ITEM set IMP_COMP_TROCA = :MARCA where ") + coluna +
                              QStringLiteral(" = :CHAVE and ID_NFVENDA = :ID_NFVENDA"),
                          &transacao);
    q.param(QStringLiteral("MARCA")).setString(marca);
    q.param(QStringLiteral("CHAVE")).setInteger(chave);
    q.param(QStringLiteral("ID_NFVENDA")).setInteger(idNFVenda);
    q.execute();
}

void MarcaComprovanteTrocaImpresso(platform::db::Connection &conexao, int idNFVenda)
{
    platform::db::Transaction t(conexao);
    platform::db::Query u(
        conexao, QStringLiteral("update TB_NFVENDA set IMP_COMP_TROCA = 'S' where ID_NFVENDA = :ID_NFVENDA"),
        &t);
    u.param(QStringLiteral("ID_NFVENDA")).setInteger(idNFVenda);
    u.execute();
    // The mark lasts only from this commit on, independent of any transaction the caller has open.
    t.commit();
}

} // namespace tavil::pos
