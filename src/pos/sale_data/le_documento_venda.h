#pragma once

// What the receipts, the send and the closing ask of one sale's document rows, read with the sale's key
// bound: its NFC-e row, its CF-e SAT record, the cancellation key of a SAT record, whether the sale was
// issued in offline contingency, and the NFC-e row's mark of a stock movement still to make.

#include <optional>

#include <QString>

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::pos {

// A document row of the sale as stored (texts untrimmed), `existe` false when the sale has none: the
// NFC-e's key (ID_NFE), status and status text; or the SAT record's key, status,
// status text, record id, CF-e number (as text, empty when none) and the device session still open (none when
// empty).
struct TLinhaDocumentoVenda
{
    bool existe = false;
    QString chave;
    QString status;
    QString descricaoStatus;
    int idRegistro = 0;
    QString numeroCFe;
    std::optional<int> numeroSessao;
};

// The sale's NFC-e row (the first the database gives), in the caller's transaction or in one of its own.
TLinhaDocumentoVenda LinhaNFCeVenda(platform::db::Transaction &transacao, int idNFVenda);
TLinhaDocumentoVenda LinhaNFCeVenda(platform::db::Connection &conexao, int idNFVenda);
// The sale's SAT record (the first the database gives).
TLinhaDocumentoVenda LinhaSATVenda(platform::db::Transaction &transacao, int idNFVenda);
TLinhaDocumentoVenda LinhaSATVenda(platform::db::Connection &conexao, int idNFVenda);
// Whether any sale has a SAT record.
bool ExisteRegistroSAT(platform::db::Connection &conexao);
// The key of the cancellation of SAT record `idRegistro` (empty when none).
QString ChaveCancelamentoSAT(platform::db::Connection &conexao, int idRegistro);
// Whether the sale is linked to an offline contingency.
bool VendaEmContingencia(platform::db::Transaction &transacao, int idNFVenda);
bool VendaEmContingencia(platform::db::Connection &conexao, int idNFVenda);
// Whether the sale is linked to an offline contingency whose event is still recorded.
bool VendaEmContingenciaRegistrada(platform::db::Transaction &transacao, int idNFVenda);

// The NFC-e row's mark of an authorised document whose stock movement failed and is still to make (written by
// MarcaEstoquePendenteNFCe, grava_documento_venda.h).
bool EstoquePendenteNFCe(platform::db::Transaction &transacao, int idNFVenda);

} // namespace tavil::pos
