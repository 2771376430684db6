#pragma once

#include <QString>

#include "backoffice/finance/boleto/engine/banco_class.h"
#include "backoffice/finance/boleto/engine/calc_digito.h"
#include "backoffice/finance/boleto/engine/campos_registro.h"

// What the correspondent's dialect of CNAB 400 shares between the Cresol SC/RS and Uniprime layouts: the
// nosso-número digit (wallet and number together, weights 2 to 7 from the right, modulo 11, remainder 1
// written "P", 0 written "0"), the nosso-número field and the field sources both detail and message
// records read.
namespace tavil::backoffice::boleto {

class TFscTitulo;

// The digit row of wallet and nosso número, weights 2 to 7, "P" for the remainder 1.
extern const TRegraDigitoNossoNumero RegraDigitoCarteiraNossoNumero;
QString DigitoCarteiraNossoNumero(const QString &carteira, const QString &nossoNumero);

// The nosso número of the detail and its digit: eleven zeros and "0" when the bank emits and the number
// is zero, otherwise the number and its digit; an empty number has the digit "0".
TNossoNumeroEDigito NossoNumeroCorrespondente(const TFscBancoClass &banco, const TFscTitulo &titulo);

namespace correspondente {

TValorCampo agencia(const TContextoRegistro &c);
TValorCampo conta(const TContextoRegistro &c);
TValorCampo indicaMulta(const TContextoRegistro &c);
TValorCampo nossoNumero(const TContextoRegistro &c);
TValorCampo digitoNossoNumero(const TContextoRegistro &c);
TValorCampo valorMora(const TContextoRegistro &c);
// (The sources the layouts read alike are in fontes_registro.h.)
// The message record's sequence: the detail's plus 1.
TValorCampo sequenciaMensagem(const TContextoRegistro &c);

// The context of a record appended to `remessa`.
TContextoRegistro Contexto(const TFscBancoClass &banco, const QStringList &remessa, int numeroRemessa = 0,
                           const TFscTitulo *titulo = nullptr);

} // namespace correspondente

} // namespace tavil::backoffice::boleto
