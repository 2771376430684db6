#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The WhatsApp send link of a phone number and a text, opened in the user's browser; nothing leaves by
// itself (the user sends from the page).
namespace tavil::shared {

// The number as the link takes it: its digits, with "55" in front of 10 or 11 digits (area code and
// number); empty when the result has neither 12 nor 13 digits.
QString NumeroWhatsApp(const QString &telefone);

// The link: the web host ([WHATSAPP] WEB of the installation settings) when `metodo` is 0, the API host
// (API) otherwise, "/send?phone=" with the number, "&text=" with the trimmed text percent-encoded in
// UTF-8 (a bare "&text" for an empty one) and "&source&data".
QString LinkWhatsApp(const QString &numero, const QString &mensagem, int metodo);

// Opens the link through the desktop launcher; a number that is not 12 or 13 digits long shows
// "Telefone %s inválido. Verifique o número" and opens nothing. `WHATSAPP`/`Metodo` of tavil_local.ini
// chooses the host. The connection is not used.
class TWhatsApp
{
public:
    TWhatsApp(platform::db::Connection &conexao, const QString &telefone, const QString &mensagem);
};

} // namespace tavil::shared
