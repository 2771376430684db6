#pragma once

#include <utility>

#include <QList>
#include <QString>

#include "platform/core/scramble.h"

namespace tavil::test {

// The general parameters that send the programs' e-mail to the SMTP sink stand-in on `porta` (STARTTLS,
// user "usuario", sender loja@modelo.com.br). The sink's authority goes to [SMTP] CA of tavil.ini.
inline QList<std::pair<QString, QString>> ParametrosSmtpSink(int porta)
{
    return {{QStringLiteral("SMTP_ENVIO"), QStringLiteral("S")},
            {QStringLiteral("SMTP_HOST"), QStringLiteral("127.0.0.1")},
            {QStringLiteral("SMTP_PORT"), QString::number(porta)},
            {QStringLiteral("SMTP_USER"), QStringLiteral("usuario")},
            {QStringLiteral("SMTP_PWD"), platform::EmbaralhaTexto(QStringLiteral("segredo"))},
            {QStringLiteral("SMTP_TLS"), QStringLiteral("S")},
            {QStringLiteral("SMTP_FROM"), QStringLiteral("loja@modelo.com.br")}};
}

} // namespace tavil::test
