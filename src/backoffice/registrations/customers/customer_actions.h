#pragma once

#include <QString>

// The addresses the customer form's side buttons open, without widgets.
namespace tavil::backoffice {

// The map of the main address: the service's address (a setting) + "maps?f=q&source=s_q&hl=pt-BR&geocode=&q="
// + the street type, street and municipality without accents, the number between ", " and the state after
// "-", percent-encoded, + the service's fixed view parameters (a setting).
QString EnderecoMapaCliente(const QString &servico, const QString &vista, const QString &tipo,
                            const QString &logradouro, const QString &numero, const QString &municipio,
                            const QString &uf);

} // namespace tavil::backoffice
