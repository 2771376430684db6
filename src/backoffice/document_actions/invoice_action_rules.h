#pragma once

#include <optional>

#include <QDate>
#include <QString>

#include "platform/core/message_hook.h"

namespace tavil::platform::db {
class Connection;
}

// The gates the sale and purchase invoice modules pass before they alter, cancel or show an invoice. They
// only read (TB_NFE, the parameters, the supplier); the work is done by the forms and routines they lead to.
namespace tavil::backoffice::document_actions {

// The current row of the sale-invoice list.
struct TLinhaNFVenda
{
    int id = 0;
    QString numero, serie, modelo;
    QString entSai;           // "0": an entry document kept in the sale table
    QString status;           // first letter "C" cancelled, "I" printed, "X" voided
    QString statusVisualizar; // "Emitida", "Impressa" ...
    QString statusNFe;        // the last NF-e status code
    int idConversao = 0;
};

// The current row of the purchase-invoice list.
struct TLinhaNFCompra
{
    int id = 0;
    int idFornecedor = 0;
    QString modelo, status;
    int idConversao = 0;
};

// The display status of a sale's letter: "E" "Emitida", "I" "Impressa", "C" "Cancelada", "X" "Inutilizada".
QString StatusVisualizarNFVenda(const QString &status);

// The sale and purchase rows as stored (the list may not carry every column): number, series, model,
// direction, status, the last NF-e status; none when the row is gone. `idConversao` is left 0 (the caller
// takes it from the list when it has the column).
std::optional<TLinhaNFVenda> LeLinhaNFVenda(platform::db::Connection &conexao, int idNFVenda);
std::optional<TLinhaNFCompra> LeLinhaNFCompra(platform::db::Connection &conexao, int idNFCompra);

// A refusal: its text and kind (warning or information).
struct TRecusa
{
    QString texto;
    platform::MessageKind tipo = platform::MessageKind::Warning;
};

// The NF-e status as the gates read it: "150" (authorised late) counts as "100", "151" and "155" (cancelled
// late or outside the period) as "101".
QString StatusNFeEfetivo(const QString &status);
// Whether the authority has settled the status (authorised, cancelled, voided, denied), read effectively.
bool StatusNFeDefinitivo(const QString &status);

// The settled status of the sale's NF-e rows (TB_NFE, ID_NFVENDA bound), or empty when it has none.
QString StatusNFeDefinitivoDaVenda(platform::db::Connection &conexao, int idNFVenda);

// Why the sale may not be altered, in the order the checks run; none: the sale form may open on it.
// `idUltimaConvertida`: ID_ULTIMA_NFVENDA_CONV read for the employee (0 when empty).
std::optional<TRecusa> RecusaAlteracaoNFVenda(platform::db::Connection &conexao, const TLinhaNFVenda &linha,
                                             int idUltimaConvertida);

// The way a sale is cancelled.
enum class TViaCancelamento {
    Recusado,        // a refusal message, nothing done
    BancoDeDados,    // the invoice-cancel routine (models other than 55)
    Inutilizacao,    // an NF-e never authorised: its number is voided
    CancelamentoNFe, // an authorised NF-e: cancelled at the authority
};

struct TCancelamentoNFVenda
{
    TViaCancelamento via = TViaCancelamento::Recusado;
    std::optional<TRecusa> recusa;
    // The supervisor's password is asked first (NFE_SENHA_CANCELAMENTO "S", an issued or printed model 55
    // or 1).
    bool pedeSupervisor = false;
};
TCancelamentoNFVenda DecideCancelamentoNFVenda(const TLinhaNFVenda &linha, bool senhaCancelamento);

// The DANFE is shown only for an authorised or cancelled NF-e.
std::optional<TRecusa> RecusaDanfe(const TLinhaNFVenda &linha);

// The purchase: silently refused (nothing happens) for a cancelled purchase and for a supplier that is no
// longer there; refused with a message for a converted one, one before the database's conversion
// (`idUltimaConvertida`: ID_ULTIMA_NFCOMPRA_CONV) and one whose own entry NF-e the authority has settled.
struct TAlteracaoNFCompra
{
    bool permitida = false;
    std::optional<TRecusa> recusa; // none with permitida false: refused silently
};
TAlteracaoNFCompra VerificaAlteracaoNFCompra(platform::db::Connection &conexao, const TLinhaNFCompra &linha,
                                             int idUltimaConvertida);

// The integer of a parameter text (0 when empty or not a number).
int ParametroInteiro(const QString &valor);

} // namespace tavil::backoffice::document_actions
