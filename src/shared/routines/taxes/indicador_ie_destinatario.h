#pragma once

#include <QString>

// Who the recipient of a sale is for the ICMS: a contributor ("1"), exempt ("2") or not a contributor ("9").
// The NF-e's recipient indicator and the interstate sharing of the ICMS (the destination state's group, which
// goes exactly with a recipient who is not a contributor) are both decided here.
namespace tavil::shared {

struct TDestinatarioICMS
{
    QString cpfCnpj;   // the customer's CNPJ, else its CPF (masked or digits)
    QString inscricao; // its state registration, else its identity (a rural producer's begins with "PR")
    // The invoice's own indicator ("1", "2" or "9"; empty when it has none) and whether it decides: the
    // store's setting NFE_TIPO_CONTRIBUINTE_CLI "N" keeps the indicator the invoice was saved with.
    QString indicadorDaNota;
    bool indicadorDaNotaDecide = false;
};

// The setting NFE_TIPO_CONTRIBUINTE_CLI as read: "N" keeps the invoice's indicator.
bool IndicadorDaNotaDecide(const QString &tipoContribuinteCli);

// The invoice's indicator when it decides and is one of the three codes; otherwise from the registration:
// neither a company (14 digits) nor a rural producer: "9"; a registration "ISENTO"/"ISENTA": "2"; a
// registration without digits: "9"; any other: "1".
QString IndicadorIEDestinatario(const TDestinatarioICMS &d);

// The recipient is not an ICMS contributor (the indicator above is "9").
bool DestinatarioNaoContribuinte(const TDestinatarioICMS &d);

} // namespace tavil::shared
