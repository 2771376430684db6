#pragma once

#include <exception>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"
#include "platform/core/message_hook.h"

namespace tavil::platform::db {
class Connection;
class Query;
class Transaction;
} // namespace tavil::platform::db

// What the receivable and payable saves share: the server's clock read in the save's transaction, the
// procedure that moves an account's postings to its new chart account, the status date's check and the
// local credit limit written after the save.
namespace tavil::backoffice::contas {

struct TRelogio
{
    QDate data;
    QString hora; // "HH:nn"
};
TRelogio RelogioServidor(platform::db::Transaction &transacao);

// A parameter bound as the value when above 0, else null.
void InteiroOuNulo(platform::db::Query &q, const QString &nome, int valor);

// SP_ATUALIZA_CTA_MOVDIARIO / SP_ATUALIZA_CTP_MOVDIARIO (a name from the code) with the account's id and
// its new chart account, fenced by a savepoint: its errors are ignored and leave nothing of it.
void AtualizaMovimentosConta(platform::db::Transaction &transacao, const QString &procedimento, int idConta,
                             int idContaPlano);

// A status date within 365 days around the server's date (ValidaDataDigitada, with its messages).
bool DataStatusValida(platform::db::Connection &conexao, const QDate &data);

// The text of an error that escaped a save's steps (a database error's own message).
QString TextoDoErro(const std::exception &erro);

// The end of a save: a commit with "Dados gravados com sucesso.", or a rollback with "Não foi possível gravar
// os dados." (of the kind given; none when `semMensagem`) followed by the error's text when there is one.
// Answers whether it committed.
bool ConcluiGravacao(platform::db::Transaction &transacao, bool ok, const QString &erro, bool semMensagem,
                     platform::MessageKind tipoFalha);

// TB_CLIENTE.LIMITE of the customer replaced, in a transaction of its own; a failure shows "Não foi
// possível fazer alteração do limite na base local".
bool AlteraLimiteLocal(platform::db::Connection &conexao, int idCliente, platform::Currency limite);

} // namespace tavil::backoffice::contas
