#include "pos/sale_data/grava_pagamento_venda.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sale_data/parametros_gravacao.h"

namespace tavil::pos {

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
}

} // namespace tavil::pos
