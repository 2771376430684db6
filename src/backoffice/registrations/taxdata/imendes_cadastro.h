#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The store's registration with the tax-data service, without widgets: the JSON the registration window
// sends and the store's e-mail it requires.
namespace tavil::backoffice {

// A reseller through whom the store registers with the service.
struct TRevendaIMendes
{
    QString cnpj; // digits
    QString nome, fone, email;
};
// The store's registration with the service as a JSON object: its CNPJ (digits), name, address, city, state,
// postal code, phone, contact and e-mail from V_EMITENTE (trimmed; empty without a store), no other CNPJs,
// no fees, status "N"; through a reseller also the reseller and an empty remark.
QByteArray MontaCadastroClienteIMendes(platform::db::Connection &conexao,
                                       const std::optional<TRevendaIMendes> &revenda);
// The store's contact e-mail (V_EMITENTE), trimmed; empty without one.
QString EmailEmitenteIMendes(platform::db::Connection &conexao);

} // namespace tavil::backoffice
