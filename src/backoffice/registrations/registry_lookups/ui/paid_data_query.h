#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "backoffice/registrations/registry_lookups/verikon.h"

class QDialog;
class QWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

// What a registration form hands to the paid data query of its CNPJ/CPF.
struct TPedidoDadosPagos
{
    QString documento; // as typed
    int tag = 0;       // the record's key (0: new)
    QString tipo;      // "Cliente" or "Fornecedor"
    QString observacao;
    std::function<bool()> confirmaSobrescrita;
    std::function<void(const TUsoVerikon &)> aoUtilizar;
    std::function<int(QDialog &)> executa; // empty: exec()
};

// The paid data query of the customer and supplier forms: the terms of the maker's services are asked first
// when not accepted (nothing happens while they stay refused); a document with digits is laid out as CNPJ or
// CPF and queried with the store's CNPJ, and the view is shown when the answer can be. Gives the document as
// laid out when the query ran, nothing otherwise.
std::optional<QString> ConsultaDadosPagos(platform::db::Connection &conexao, QWidget *dono,
                                          const TPedidoDadosPagos &pedido);

} // namespace tavil::backoffice
