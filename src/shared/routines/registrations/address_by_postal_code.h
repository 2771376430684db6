#pragma once

#include <QString>

namespace tavil::platform::dataset {
class ClientDataSet;
}

// Completing an address from the postal-code history (the addresses of customers, suppliers and their
// further addresses already registered, V_HIST_CEP through HistoricoCEP).
namespace tavil::shared {

// The address parts a registration keeps beside its postal code.
struct TEnderecoPeloCEP
{
    QString tipo;       // street type (END_TIPO)
    QString logradouro; // END_LOGRAD
    QString bairro;     // END_BAIRRO
    QString idCidade;   // ID_CIDADE as text
};

// When `cep` is filled and does not end in "000" (a city's generic code) and the history knows it: the
// street type, street and district that are blank take the history's (a generic answer has none), and
// the city always takes the history's. True when the history answered.
bool CompletaEnderecoPeloCEP(const QString &cep, TEnderecoPeloCEP &endereco);

// The same on a registration dataset (END_TIPO, END_LOGRAD, END_BAIRRO, ID_CIDADE): the dataset is put in
// edit state when it is in neither edit nor insert, and its END_CEP must be filled.
void PreencheEnderecoPeloCEP(const QString &cep, platform::dataset::ClientDataSet &cadastro);

} // namespace tavil::shared
