#pragma once

#include <span>

#include <QString>

#include "backoffice/finance/boleto/engine/campos_registro.h"

// The field tables of the default remittance records (headers and trailers of CNAB 400 and CNAB 240,
// the tail of the CNAB 240 file header) and the small pieces the bank layouts share with them.
namespace tavil::backoffice::boleto {

class TFscBancoClass;
class TFscCedente;

struct TabelasRegistrosPadrao
{
    static const std::span<const TCampoRegistro> Header400;
    static const std::span<const TCampoRegistro> Trailer400;
    static const std::span<const TCampoRegistro> HeaderArquivo240;
    static const std::span<const TCampoRegistro> HeaderLote240;
    static const std::span<const TCampoRegistro> TrailerLote240;
    static const std::span<const TCampoRegistro> TrailerArquivo240;
    static const std::span<const TCampoRegistro> ComplementoHeader240; // 69 columns
};

// The account field of the CNAB 240 headers (14): the layout's code when it gives one, else the account
// with 12 digits, its digit and the agency-and-account digit.
QString CampoContaHeader240(const TFscBancoClass &banco);
// Before the CNAB 240 headers: a two-character account digit with no agency-and-account digit gives its
// last character to DigitoVerificadorAgenciaConta.
void AjustaDigitoAgenciaConta(TFscCedente &cedente);

} // namespace tavil::backoffice::boleto
