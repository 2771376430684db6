#pragma once

#include <memory>

#include <QString>

namespace tavil::platform::dataset {
class ClientDataSet;
}

// Card administrators (acquirers), card brands and the bearers of receivables: a description turned into
// the registration's id (registered when new), the lists the card-payment dialogs show and two
// descriptions. Everything runs on the main connection with the descriptions bound; the searches read
// through the data module's read-only transaction and the inserts commit at once.
namespace tavil::shared {

// The administrators: every stored one with a description (in capitals, with its id), then "AMEX",
// "BANRISUL", "CIELO", "REDECARD" and "TECBAN" without id where no listed description starts with
// them; fields ID_ADMINISTRADORA (may be null) and DESCRICAO (50, required), ordered by DESCRICAO.
std::unique_ptr<platform::dataset::ClientDataSet> CriaListaAdministradoras();
// The brands in the same way (ID_BANDEIRA, DESCRICAO), with the defaults "AMERICAN EXPRESS" (prefix
// "AMERICAN"), "DINERS", "MASTERCARD" (prefix "MASTER") and "VISA".
std::unique_ptr<platform::dataset::ClientDataSet> CriaListaBandeiras();

// The id of the administrator with exactly this description (null for an empty one), registered when
// missing. A new administrator with a CNPJ is linked to the customer with that CNPJ, registered as a
// company customer named by the description when there is none (a failure there leaves it without
// customer). Errors of the administrator's insert rise.
int RetornaIdAdministradora(const QString &descricao, const QString &cnpj);
// The id of the brand with exactly this description (null for an empty one), registered when missing.
int RetornaIdBandeira(const QString &descricao);
// The id of the bearer with exactly this description, registered when missing; 1 for an empty
// description (nothing read or written).
int RetornaIdPortador(const QString &descricao);

// DESCRICAO of the bearer; empty when there is none.
QString DescricaoPortador(int idPortador);
// The description of a payment form of the system; `descricao` is left as it is when there is none.
void DescricaoFormaPagamento(const QString &codigo, QString &descricao);

} // namespace tavil::shared
