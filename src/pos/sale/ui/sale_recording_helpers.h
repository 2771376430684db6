#pragma once

#include <QString>

namespace tavil::pos::nfce {
class TfrmNFCeGravacao;
}

namespace tavil::pos {

using nfce::TfrmNFCeGravacao;

// The sale screen's routines on the open sale held by the recording form.

// Copies the registered customer (V_CLIENTES) into the open sale's customer; an id of 0 or less leaves it
// unchanged.
void CarregaClienteVenda(TfrmNFCeGravacao &gravacao, int idCliente);

// The advances of the imported pre-sales reloaded into the open sale's advances; false (with the message)
// when the sale's subtotal is not above their sum.
bool VerificaAdiantamentos(TfrmNFCeGravacao &gravacao);

// The station message (CAIXA/MENSAGEM of the station file; "||" a line break).
QString MensagemCaixaEstacao(const QString &arquivoEstacao);
// Adds the station message to the sale's informacaoComplementar unless its text (line breaks removed) is
// already there.
void AcrescentaMensagemCaixa(TfrmNFCeGravacao &gravacao, const QString &mensagemEstacao);

} // namespace tavil::pos
