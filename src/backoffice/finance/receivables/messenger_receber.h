#pragma once

#include <functional>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/core/currency.h"
#include "shared/routines/messaging/messenger_queue.h"

namespace tavil::platform::db {
class Connection;
}

// The messenger send list of receivables: the rows it messages, the messages it makes of a template (one per
// receivable, or one per customer with the receivables grouped) and their queueing in one transaction.
namespace tavil::backoffice::contas {

struct TRegistroMessenger
{
    int idCtarec = 0;
    QString documento;
    QString nome; // the customer
    QString historico;
    QDate vencimento;
    platform::Currency valor;
    QString descricao; // the bearer
    int idCliente = 0;
    QString notaFiscal;
    QString ddd;
    QString fone;
    QString celular() const { return ddd + fone; }
};

// The receivables of V_CONTAS_RECEBER with those ids, in the ids' order.
QList<TRegistroMessenger> CarregaRegistrosMessenger(platform::db::Connection &conexao, const QList<int> &ids);

// The rows ordered by customer (stable), as the list shows and walks them.
QList<TRegistroMessenger> OrdenaPorCliente(QList<TRegistroMessenger> registros);

// "<code> - <name>" of each customer (once) whose mobile has neither 10 nor 11 digits.
QStringList ClientesSemCelular(const QList<TRegistroMessenger> &registros);

struct TModeloLista
{
    QString msg;    // header
    QString corpo;  // one line per receivable
    QString rodape; // footer
    bool vazio() const { return msg.isEmpty() && corpo.isEmpty() && rodape.isEmpty(); }
};

// The amount of a row updated with fine and interest (ValorAtualizadoComJuros by default).
using TValorAtualizado = std::function<platform::Currency(const TRegistroMessenger &)>;

// The variables of a row, replaced in one pass: <HISTORICO>, <PORTADOR>, <DOCUMENTO>, <DATA_VENCIMENTO>,
// <VALOR>, <NOME_CLIENTE>, <NOME_EMITENTE> (the legal name), <NOTA_FISCAL> and, only when the text holds it,
// <VALOR_ATUALIZADO>.
QString TextoRegistroMessenger(const QString &texto, const TRegistroMessenger &r, const QString &emitente,
                               const TValorAtualizado &valorAtualizado);

// The messages of the rows (walked in customer order): rows without a valid mobile are skipped; each message
// is the header and footer of its first row and one body line (ending CR LF) per row of its group:
// header + CR + lines + CR + footer. Without grouping a group is one row.
QList<shared::TMensagemFila> MontaMensagensReceber(const QList<TRegistroMessenger> &registros,
                                                   const TModeloLista &modelo, bool agrupa,
                                                   const QString &emitente,
                                                   const TValorAtualizado &valorAtualizado);

} // namespace tavil::backoffice::contas
