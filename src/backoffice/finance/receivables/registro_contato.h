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

// The reminder e-mail of a receivable: the default subject and body with the e-mail variables replaced
// (`documento` as typed in the window; the updated amount as today's with fine and interest), addressed to
// the customer's own e-mails and his active other contacts, no attachment.
shared::TEmailData EmailLembreteContato(platform::db::Connection &conexao, const TContaRegistro &conta,
                                        const QString &documento,
                                        const QDateTime &agora = QDateTime::currentDateTime());

} // namespace tavil::backoffice::cobranca
