/*
 * Stores one payment of a sale as one to three rows that share the payment's key: the payment
 * itself, then its card data if present, then the cash withdrawn if there was some. The statements
 * run in the caller's transaction, so the rows are kept or dropped together with the sale.
 */
#include "pos/sale_data/grava_pagamento_venda.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sale_data/parametros_gravacao.h"

namespace tavil::pos {

// `pagamento.id` must already hold the payment's new key, because nothing is generated here. The
// function only inserts, so writing the same payment again means removing its rows first.
void GravaPagamentoVenda(platform::db::Transaction &transacao, int idNFVenda,
                         const TPagamentoVendaPdv &pagamento)
{
    platform::db::Query q(
        transacao.connection(),
        QStringLiteral(
            "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, VLR_PAGTO, ID_NFVENDA, ID_FMANFCE, ID_PARCELA, "
            "MEIO_PAGTO, TEF_BIN, TEF_CODIGO_CARTAO, TEF_CODIGO_AUTORIZACAO, PIX_COD_AUTORIZACAO, "
            "TRANSACAO_CONFIRMADA) values (:ID_NUMPAG, :VLR_PAGTO, :ID_NFVENDA, :ID_FMANFCE, :ID_PARCELA, "
            ":MEIO_PAGTO, :TEF_BIN, :TEF_CODIGO_CARTAO, :TEF_CODIGO_AUTORIZACAO, :PIX_COD_AUTORIZACAO, "
            ":TRANSACAO_CONFIRMADA)"),
        &transacao);
    q.param(QStringLiteral("ID_NUMPAG")).setInteger(pagamento.id);
    q.param(QStringLiteral("VLR_PAGTO")).setCurrency(pagamento.valor);
    q.param(QStringLiteral("ID_NFVENDA")).setInteger(idNFVenda);
    q.param(QStringLiteral("ID_FMANFCE")).setInteger(pagamento.idForma);
    q.param(QStringLiteral("ID_PARCELA")).setInteger(pagamento.idParcelamento);
    // Shortcut for the optional texts: the parameter has the same name as its column, and
    // TextoOuNulo turns an empty value into null. It holds `q` by reference, so it is used only
    // before the statement runs.
    const auto texto = [&q](const char *coluna, const QString &valor) {
        TextoOuNulo(q.param(QString::fromLatin1(coluna)), valor);
    };
    texto("MEIO_PAGTO", pagamento.meio);
    texto("TEF_BIN", pagamento.tefBin);
    texto("TEF_CODIGO_CARTAO", pagamento.tefCodigoCartao);
    texto("TEF_CODIGO_AUTORIZACAO", pagamento.tefAutorizacao);
    texto("PIX_COD_AUTORIZACAO", pagamento.pixAutorizacao);
    texto("TRANSACAO_CONFIRMADA", pagamento.transacaoConfirmada);
    q.execute();

    // The card part is optional and is dereferenced only after this test; a payment without it
    // gets no TB_NFCE_BANDEIRA row at all, rather than a row of nulls.
    if (pagamento.cartao) {
        const TCartaoPagamentoVendaPdv &c = *pagamento.cartao;
        platform::db::Query b(
            transacao.connection(),
            QStringLiteral(
                "insert into TB_NFCE_BANDEIRA (ID_NUMPAG, ID_BANDEIRA, ID_ADMINISTRADORA, NUM_AUT, "
                "FORMA_ENVIO, STONE_ID, POS_SERIAL, PEDIDO_ID, COBRANCA_ID, INF_MANUAL) values "
                "(:ID_NUMPAG, :ID_BANDEIRA, :ID_ADMINISTRADORA, :NUM_AUT, :FORMA_ENVIO, :STONE_ID, "
                ":POS_SERIAL, :PEDIDO_ID, :COBRANCA_ID, :INF_MANUAL)"),
            &transacao);
        b.param(QStringLiteral("ID_NUMPAG")).setInteger(pagamento.id);
        // Brand and administrator keys count only when positive; a 0 is stored as null instead of
        // pointing at a key that does not exist.
        InteiroPositivoOuNulo(b.param(QStringLiteral("ID_BANDEIRA")), c.idBandeira);
        InteiroPositivoOuNulo(b.param(QStringLiteral("ID_ADMINISTRADORA")), c.idAdministradora);
        // A card's transaction number is kept as taken; an identified PIX has none.
        if (pagamento.idForma == 3 || pagamento.idForma == 4)
            b.param(QStringLiteral("NUM_AUT")).setString(c.numeroAutorizacao);
        else
            b.param(QStringLiteral("NUM_AUT")).setNull();
        // Written as it is, zero included, unlike the two keys above and the texts below, which
        // become null when they hold nothing.
        b.param(QStringLiteral("FORMA_ENVIO")).setInteger(c.formaEnvio);
        TextoOuNulo(b.param(QStringLiteral("STONE_ID")), c.stoneId);
        TextoOuNulo(b.param(QStringLiteral("POS_SERIAL")), c.posSerial);
        TextoOuNulo(b.param(QStringLiteral("PEDIDO_ID")), c.pedidoId);
        TextoOuNulo(b.param(QStringLiteral("COBRANCA_ID")), c.cobrancaId);
        TextoOuNulo(b.param(QStringLiteral("INF_MANUAL")), c.informacaoManual);
        b.execute();
    }
    // Strictly above zero, as a default Currency is zero: a withdrawal of 20.00 adds a row, while
    // 0.00 adds none. The amount is kept apart from VLR_PAGTO and is not added to it here.
    if (pagamento.saque > Currency()) {
        platform::db::Query s(
            transacao.connection(),
            QStringLiteral("insert into TB_NFVENDA_FMAPAGTO_NFCE_SAQUE (ID_NUMPAG, VLR_SAQUE) "
                           "values (:I, :V)"),
            &transacao);
        s.param(QStringLiteral("I")).setInteger(pagamento.id);
        s.param(QStringLiteral("V")).setCurrency(pagamento.saque);
        s.execute();
    }
}

} // namespace tavil::pos
