/*
 * Decides whether a sale or purchase invoice may be returned automatically, by a chain of checks
 * that stops at the first refusal and shows its message. The sale side runs first, then the
 * purchase side, each only when its id is above 0. The checks read a parameter and then look for
 * blocking item rows through one small query helper; nothing is written.
 */
#include "backoffice/document_actions/devolucao_automatica.h"

#include <QString>

#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::document_actions {

using platform::MessageKind;
using platform::db::Connection;
using platform::db::Query;

namespace {

const QString kConfiguracao = QStringLiteral(
    "Acesse Configurações / Parâmetros / Nota Fiscal / botão Devolução Automática e efetue a configuração solicitada.");
const QString kJaDevolvida = QStringLiteral("A devolução automática só pode ser efetuada quando nenhum item da nota foi "
                                            "devolvido. Encontrada devolução para esta nota.");
const QString kLote = QStringLiteral("A nota possui itens controlados por lote. Não é possível efetuar a devolução "
                                     "automática. Por favor, faça o lançamento manual da nota de devolução.");
const QString kSerial = QStringLiteral("A nota possui itens controlados por serial. Não é possível efetuar a devolução "
                                       "automática. Por favor, faça o lançamento manual da nota de devolução.");

// True when the query gives at least one row. The SQL must name its parameter :ID; the callers
// select "first 1 1" because only the presence of a row matters, not its content.
bool existe(Connection &conexao, const QString &sql, int id)
{
    Query q(conexao, sql);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    return !q.eof();
}

} // namespace

bool PermiteDevolucaoNota(Connection &conexao, int idNFVenda, int idNFCompra)
{
    // Stays false when both ids are 0 or less, so a call without an invoice is refused without a
    // message.
    bool permite = false;
    if (idNFVenda > 0) {
        const auto recusa = [](const QString &texto) {
            shared::MostraMensagem(texto, MessageKind::Warning);
            return false;
        };
        // Without this parameter the return cannot be launched, so it is tested before the item
        // queries; a value of blanks counts as empty.
        if (shared::LeParametro(conexao, QStringLiteral("DEVOL_AUTO_VENDA_ID_NATOPER")).trimmed().isEmpty())
            return recusa(kConfiguracao);
        // One returned item is enough to refuse: the automatic return takes the invoice only while
        // it is untouched.
        if (existe(conexao,
                   QStringLiteral("select first 1 1 from TB_NFC_ITEM_DEVOLUCAO D join TB_NFV_ITEM I on I.ID_NFVITEM = "
                                  "D.ID_ITEM where D.TIPO_DOCTO = 'V' and I.ID_NFVENDA = :ID"),
                   idNFVenda))
            return recusa(kJaDevolvida);
        // The sale goes by the product's own flag, whereas the purchase below looks for numbered
        // lot rows of the product.
        if (existe(conexao,
                   QStringLiteral("select first 1 1 from TB_NFV_ITEM I join TB_EST_PRODUTO P on P.ID_IDENTIFICADOR = "
                                  "I.ID_IDENTIFICADOR where I.ID_NFVENDA = :ID and P.CONTROLA_LOTE_VENDA = 'S'"),
                   idNFVenda))
            return recusa(kLote);
        // The join is on the product, not on the invoice, so a numbered serial of the product
        // blocks the return whichever document it came with. Null and blank serials do not count.
        if (existe(conexao,
                   QStringLiteral("select first 1 1 from TB_NFV_ITEM I join TB_EST_SERIAL S on S.ID_IDENTIFICADOR = "
                                  "I.ID_IDENTIFICADOR where I.ID_NFVENDA = :ID and coalesce(trim(S.NUM_SERIAL), '') <> ''"),
                   idNFVenda))
            return recusa(kSerial);
        permite = true;
    }
    if (idNFCompra > 0) {
        // Captures `permite` as it stands here: false when only a purchase is asked for, true when
        // a sale has already passed in the same call. A purchase refusal answers with that value,
        // except for the missing parameter, which answers false outright.
        const auto informa = [permite](const QString &texto) {
            shared::MostraMensagem(texto, MessageKind::Information);
            return permite;
        };
        if (shared::LeParametro(conexao, QStringLiteral("DEVOL_AUTO_COMPRA_ID_NATOPER")).trimmed().isEmpty()) {
            shared::MostraMensagem(kConfiguracao, MessageKind::Warning);
            return false;
        }
        if (existe(conexao,
                   QStringLiteral("select first 1 1 from TB_NFV_ITEM_DEVOLUCAO D join TB_NFC_ITEM I on I.ID_NFCITEM = "
                                  "D.ID_ITEM where I.ID_NFCOMPRA = :ID"),
                   idNFCompra))
            return informa(kJaDevolvida);
        if (existe(conexao,
                   QStringLiteral("select first 1 1 from TB_NFC_ITEM I join TB_LOTE L on L.ID_IDENTIFICADOR = "
                                  "I.ID_IDENTIFICADOR where I.ID_NFCOMPRA = :ID and coalesce(trim(L.NUM_LOTE), '') <> ''"),
                   idNFCompra))
            return informa(kLote);
        if (existe(conexao,
                   QStringLiteral("select first 1 1 from TB_NFC_ITEM I join TB_EST_SERIAL S on S.ID_IDENTIFICADOR = "
                                  "I.ID_IDENTIFICADOR where I.ID_NFCOMPRA = :ID and coalesce(trim(S.NUM_SERIAL), '') <> ''"),
                   idNFCompra))
            return informa(kSerial);
        permite = true;
    }
    return permite;
}

} // namespace tavil::backoffice::document_actions
