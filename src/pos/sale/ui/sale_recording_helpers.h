#pragma once

#include <QString>

namespace tavil::pos {

class TGravacaoVenda;

// The sale screen's routines on the open sale held by the sale's recording (the registered customer is
// read into it by CarregaClienteVenda, pos/sale/recording/gravacao_venda.h).

// The advances of the imported pre-sales reloaded into the open sale's advances; false (with the message)
// when the sale's subtotal is not above their sum.
bool VerificaAdiantamentos(TGravacaoVenda &gravacao);

// The station message (CAIXA/MENSAGEM of the station file; "||" a line break).
QString MensagemCaixaEstacao(const QString &arquivoEstacao);
// Adds the station message to the sale's informacaoComplementar unless its text (line breaks removed) is
// already there.
void AcrescentaMensagemCaixa(TGravacaoVenda &gravacao, const QString &mensagemEstacao);

} // namespace tavil::pos
