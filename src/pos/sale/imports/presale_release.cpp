/*
 * Builds the Portuguese texts about a table, tab or order and performs the writes that free a
 * table or tab. NomesCartao gives the noun with its endings, which the caller passes to the
 * message builders and to PerguntaLiberacao; the already-imported message picks whole sentences
 * instead. LiberaPreVenda is independent of the texts: it asks nothing itself, so the question
 * must be answered before it is called.
 */
#include "pos/sale/imports/presale_release.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::pos {

using platform::db::Query;

TNomesCartao NomesCartao(QChar tipo)
{
    // A kind other than "M", "P" included, falls through to the tab's nouns.
    if (tipo == QLatin1Char('M'))
        return {QStringLiteral("Mesa"), QStringLiteral("a"), QStringLiteral("a")};
    return {QStringLiteral("Comanda"), QStringLiteral("a"), QStringLiteral("a")};
}

QString MensagemDocumentoFechado(const TNomesCartao &n)
{
    return QStringLiteral("Est") + n.ea + QStringLiteral(" ") + n.nome + QStringLiteral(" encontra-se fechad") + n.oa +
           QStringLiteral(".");
}

QString MensagemDocumentoEncerrado(const TNomesCartao &n)
{
    return QStringLiteral("Est") + n.ea + QStringLiteral(" ") + n.nome + QStringLiteral(" já foi encerrad") + n.oa +
           QStringLiteral(".");
}

QString MensagemJaImportado(QChar tipo)
{
    if (tipo == QLatin1Char('P'))
        return QStringLiteral("Este pedido já foi importado na nota atual.");
    return tipo == QLatin1Char('M') ? QStringLiteral("Esta mesa já foi importada na nota atual.")
                                    : QStringLiteral("Esta comanda já foi importada na nota atual.");
}

QString PerguntaLiberacao(const TNomesCartao &n, bool temItens, bool cover)
{
    QString t = temItens ? QStringLiteral("Todos os itens dess") + n.ea + QStringLiteral(" ") + n.nome +
                               QStringLiteral(" estão cancelados.")
                         : QStringLiteral("Ess") + n.ea + QStringLiteral(" ") + n.nome +
                               QStringLiteral(" não tem nenhum item.");
    // This paragraph ends in a line break and the question starts with one, which leaves a blank
    // line between them.
    if (cover)
        t += QStringLiteral("\r\nPara importar apenas com a taxa Couvert configure a opção \"Usar taxa Couvert "
                            "como item\" no Tavil Brask.\r\n");
    return t + QStringLiteral("\r\nDeseja liberar ") + n.oa + QStringLiteral(" ") + n.nome + QStringLiteral("?");
}

void LiberaPreVenda(platform::db::Connection &conexao, int idPreVenda, bool modoDocumento, bool pedido)
{
    platform::db::Transaction t(conexao);
    auto executa = [&](const char *sql) {
        Query q(conexao, QString::fromLatin1(sql), &t);
        q.param(QStringLiteral("ID")).setInteger(idPreVenda);
        q.execute();
    };
    try {
        // The row is found by the same column it clears, so a second run matches no card.
        executa("update TB_PREVENDA_CARTAO set ID_PREVENDA = null, HORA_MOVIMENTO = null, STATUS = 'L' "
                "where ID_PREVENDA = :ID");
        if (modoDocumento) {
            executa("update TB_PREVENDA set STATUS = 'E' where ID_PREVENDA = :ID");
            // Reached in the document mode only: `pedido` alone changes nothing.
            if (pedido)
                executa("update TB_PREVENDA_ENTREGA set STATUS = '9' where ID_PREVENDA = :ID");
        }
        t.commit();
    } catch (...) {
        // A failed commit may already have ended the transaction, hence the test before the
        // rollback.
        if (t.isActive())
            t.rollback();
        throw;
    }
}

} // namespace tavil::pos
