#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// Freeing a restaurant table or tab whose consumption is empty or fully cancelled: the question and the
// writes. The card, the document and an order's delivery are freed in ONE transaction, so a failure
// leaves all three as they were.
namespace tavil::pos {

// The nouns of the document kind: "Mesa" with "a"/"a"/"a", "Comanda" likewise.
struct TNomesCartao
{
    QString nome;  // sNomeCartao
    QString ea;    // sCartao_EA: "dess" + ea
    QString oa;    // sCartao_OA: "liberar " + oa + " " + nome
};

// The nouns of a table ("M") or a tab (any other kind).
TNomesCartao NomesCartao(QChar tipo);

// "Esta Mesa encontra-se fechada." (the document shown is already in the sale or closed).
QString MensagemDocumentoFechado(const TNomesCartao &nomes);
// "Esta Mesa já foi encerrada." (closed by another station meanwhile).
QString MensagemDocumentoEncerrado(const TNomesCartao &nomes);
// "Esta mesa já foi importada na nota atual." / "Esta comanda …" / "Este pedido …" ("P").
QString MensagemJaImportado(QChar tipo);

// The free question. `temItens` the item list has rows (all cancelled); `cover` the document has a
// cover above 0 and no cover product is configured (the cover alone cannot be the sale).
QString PerguntaLiberacao(const TNomesCartao &nomes, bool temItens, bool cover);

// The card holding the document free (no document, no movement time, status "L"); in the document mode the
// document "E" and, for an order, its delivery "9".
void LiberaPreVenda(platform::db::Connection &conexao, int idPreVenda, bool modoDocumento, bool pedido);

} // namespace tavil::pos
