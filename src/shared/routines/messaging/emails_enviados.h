#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The e-mails the system sent (TB_EMAIL_ENVIADO) as the sent e-mails report reads them.
namespace tavil::shared {

struct TEmailEnviado
{
    QString cliente; // the customer's name; empty for an e-mail to no customer
    std::optional<QDateTime> momento;
    QString assunto, destinatarios, mensagem, anexos;
};

// The e-mails sent on the days from `inicio` to `fim`, by customer name. A failed read raises.
std::vector<TEmailEnviado> EmailsEnviadosPeriodo(platform::db::Connection &conexao, const QDate &inicio,
                                                 const QDate &fim);

} // namespace tavil::shared
