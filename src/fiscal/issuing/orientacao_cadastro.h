#pragma once

#include <functional>

#include <QString>
#include <QStringList>

// What the user should correct in which registration when the authority refuses an NF-e or an NFC-e: one
// table of error-text fragments, titles and registration lines, with what differs by document as data of
// its rows, written as each document's failure message carries it.
namespace tavil::fiscal {

// The document whose send failed: the NF-e shows each guidance as a message of its own after the error
// text ("\r" between lines), the NFC-e appends them to its failure text with the "[n]" line marker.
enum class DocumentoOrientacao { NFe, NFCe };

struct TPedidoOrientacao
{
    DocumentoOrientacao documento = DocumentoOrientacao::NFe;
    QString mensagem;         // the error text
    bool estrangeiro = false; // the customer's city is the foreign one (NF-e's export unit)
    // The product of an item number ("<id> - <description>"; empty when not found); a failure to look it
    // up leaves the product empty.
    std::function<QString(int item)> produtoDoItem;
};

// Every guidance whose fragment the error text holds, in the table's order, each as the document's text.
QStringList OrientacoesCadastro(const TPedidoOrientacao &pedido);

// One guidance, a title and its lines, as the document writes it.
QString MontaOrientacao(const TPedidoOrientacao &pedido, const QString &titulo, const QStringList &linhas);

} // namespace tavil::fiscal
