#pragma once

#include <span>

#include <QString>

#include "backoffice/finance/boleto/engine/campos_registro.h"

// The default remittance records (the fields of the CNAB 400 header after its opening, the profile of the
// CNAB 240 headers and trailers; registros_febraban400.h writes the CNAB 400 opening and trailer) and the
// small pieces the bank layouts share with them.
namespace tavil::backoffice::boleto {

class TFscBancoClass;
class TFscCedente;
struct TPerfilFebraban240;

struct TabelasRegistrosPadrao
{
    static const std::span<const TCampoRegistro> CorpoHeader400; // from position 27, after the opening
};

// The default CNAB 240 headers and trailers: FEBRABAN's records (febraban240.h) with what the engine writes
// otherwise (the agreement, the branch's digits and digit, the account field below, the density,
// "REMESSA-PRODUCAO" reserved to the company, the trailers' counts and total). Built on first use.
const TPerfilFebraban240 &PerfilPadrao240();

// The account field of the CNAB 240 headers (14): the layout's code when it gives one, else the account
// with 12 digits, its digit and the agency-and-account digit.
QString CampoContaHeader240(const TFscBancoClass &banco);
// Before the CNAB 240 headers: a two-character account digit with no agency-and-account digit gives its
// last character to DigitoVerificadorAgenciaConta.
void AjustaDigitoAgenciaConta(TFscCedente &cedente);

} // namespace tavil::backoffice::boleto
