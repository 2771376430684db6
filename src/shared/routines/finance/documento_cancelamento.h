#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"
#include "platform/core/message_hook.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The document a cancellation (CancelaNotaFiscal) works on: what is read of it before the transaction, the
// refusal that stops a step, the checks of its row, and the texts its steps share.
namespace tavil::shared::cancelamento {

inline constexpr int kAuditoriaCancelamento = 12;

inline const QString kNaoGravou = QStringLiteral("Não foi possível gravar os dados.");
inline const QString kNaoEncontrada = QStringLiteral("Nota fiscal não encontrada.");
inline const QString kFalhaContas = QStringLiteral("Não foi possível efetuar o cancelamento das contas.");

// What the cancellation knows of the document before its transaction starts.
struct DocumentoCancelamento
{
    bool venda = true;
    int id = 0;
    int numero = 0;
    QString serie;
    QString modelo;
    int formaPagamento = 0;
    QString cfopNatureza;
    QDate emissao;
    int idCliente = 0;
    QString numeroSerieModelo; // the text of the confirmation
    QString textoDocumento;    // Q: the text of histories and the audit row
    bool cupomGerencial = false;
    bool convertida = false;
    bool pontoDeVenda = false; // models 65, 59, the managerial coupon, converted sales
    // The payment split of a point-of-sale sale.
    platform::Currency prazo, credito, debito, vista, dinheiro;
    bool pagamentoReceber = false; // a payment at sight recorded through receivables of kind NFVENDA
    QChar caixa = QLatin1Char('D');
    // Purchases.
    int idNotaEspelho = 0;
    std::vector<int> vendasDevolvidas; // sales whose items this purchase returns
};

// A refusal inside the transaction: its message is shown once the transaction is rolled back (the rows
// it locked, the sale's among them, are free again).
struct FalhaCancelamento
{
    QString mensagem;
    platform::MessageKind tipo = platform::MessageKind::Information;
};

// Stops the cancellation with a message shown after the rollback.
[[noreturn]] void Para(const QString &mensagem);
// The same, the message shown as a warning.
[[noreturn]] void ParaComAviso(const QString &mensagem);

// The model as two digits when it is a number ("65"), else as written ("NS").
QString DigitosOuTexto(const QString &modelo);
// The number in the text, 0 when it is none.
int InteiroOuZero(const QString &texto);
// The code the document's receivables are referenced by, for one origin ("NFVENDA", "NFCECREDITO", …).
QString CodigoDocumento(const DocumentoCancelamento &d, const QString &origem);

// Reads what the cancellation needs and asks what must be asked before the transaction (a sale outside the
// server's month, a purchase with a serial sold, the confirmation). Answers false (after its message) when
// the cancellation must not go on.
bool PreparaDocumento(platform::db::Connection &c, DocumentoCancelamento &d, bool mensagens);

// The status set to "C" only on a row still not cancelled (the row stays locked until the end); false when
// another station cancelled it first.
bool MarcaCancelada(platform::db::Transaction &t, const DocumentoCancelamento &d);

// Whether the document is cancelled now (read in a transaction of its own).
bool JaCancelada(platform::db::Connection &c, const DocumentoCancelamento &d);

} // namespace tavil::shared::cancelamento
