#pragma once

// What the receipts, the send and the closing ask of one sale's document rows, read with the sale's key
// bound: its NFC-e row, its CF-e SAT record, the cancellation key of a SAT record, whether the sale was
// issued in offline contingency, and the NFC-e row's mark of a stock movement still to make; and the issued
// NFC-e as the NFC-e view gives it (the document row of a model-65 sale whose row is not of type 0, with the
// header's number, series, customer and seller and the customer's mobile phone), by the sale's key or by the
// number it carries.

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

// The issued NFC-e: texts as stored (untrimmed); numbers 0 when null. `numero` and `serie` are the header's
// text as stored (empty when null).
struct TNFCeVenda
{
    int idRegistro = 0;
    int idNFVenda = 0;
    QString chave; // ID_NFE
    QString status;
    QString protocolo;
    QString numero;
    QString serie;
    QString modelo;
    int idCliente = 0;
    QString cliente; // the customer's name
    int idVendedor = 0;
    QString dddCelular;
    QString celular;
};

// The sale's NFC-e (the first the database gives); none when the sale has none.
std::optional<TNFCeVenda> NFCeDaVenda(platform::db::Transaction &transacao, int idNFVenda);
std::optional<TNFCeVenda> NFCeDaVenda(platform::db::Connection &conexao, int idNFVenda);
// The NFC-e (the first the database gives) that carries number `numero` of the series (compared trimmed).
std::optional<TNFCeVenda> NFCeDoNumero(platform::db::Transaction &transacao, int numero,
                                       const QString &serie);

} // namespace tavil::pos
