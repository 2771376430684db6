#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "platform/core/currency.h"
#include "shared/routines/messaging/email.h"

namespace tavil::platform::db {
class Connection;
}

// What the contact registration shows of its receivable and the collection e-mail it sends, without
// widgets.
namespace tavil::backoffice::cobranca {

struct TContaRegistro
{
    int idCtarec = 0;
    int idCliente = 0;
    QString cliente;
    QString cnpjCpf; // the CNPJ, or the CPF when the CNPJ is empty
    QString documento;
    QString historico;
    QDate emissao;
    QDate vencimento;
    QString portador;
    platform::Currency valor;
};
// The receivable from V_CONTAS_RECEBER (id 0 when there is none).
TContaRegistro CarregaContaRegistro(platform::db::Connection &conexao, int idCtarec);

// TextoCobrancaContaReceber: `modelo` with the collection variables of the receivable replaced, each
// occurrence as written (exact case): <DOCUMENTO> (`documento`), <VALOR>, <VALOR_ATUALIZADO> (with fine and
// interest at `agora`), <DATA_VENCIMENTO>, <NOME_EMITENTE>, <MSG_VENCIDA_VENCENDO> and <MSG_VALOR_ATUALIZADO>.
QString TextoCobrancaContaReceber(platform::db::Connection &conexao, const TContaRegistro &conta,
                                  const QString &documento, const QString &modelo,
                                  const QDateTime &agora = QDateTime::currentDateTime());

// The collection e-mail of the receivable with the chosen subject and body (TextoCobrancaContaReceber of
// each), addressed to the customer's own e-mails and his active other contacts, no attachment yet.
shared::TEmailData EmailCobrancaConta(platform::db::Connection &conexao, const TContaRegistro &conta,
                                      const QString &assunto, const QString &corpo,
                                      const QDateTime &agora = QDateTime::currentDateTime());

// The reminder e-mail of a receivable: the default subject and body with the e-mail variables replaced
// (`documento` as typed in the window; the updated amount as today's with fine and interest), addressed to
// the customer's own e-mails and his active other contacts, no attachment.
shared::TEmailData EmailLembreteContato(platform::db::Connection &conexao, const TContaRegistro &conta,
                                        const QString &documento,
                                        const QDateTime &agora = QDateTime::currentDateTime());

// The SMS reminder of the receivable (`documento` as given): the installation's serial, the issuer's CNPJ and
// way of sending handed to the reminder routine, which checks the credit and the mobile, asks, sends and
// says how it went.
void LembreteSMSConta(platform::db::Connection &conexao, const TContaRegistro &conta, const QString &documento);

} // namespace tavil::backoffice::cobranca
