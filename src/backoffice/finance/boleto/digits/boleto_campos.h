#pragma once

#include <QString>
#include <QtGlobal>

#include "backoffice/finance/banks/registro_boleto.h"
#include "platform/core/datetime.h"

// The bank fields of a boleto: the full and the printed nosso número, the 25-digit free field, the bar code
// and the typeable line, the printed wallet and the "Agência/Código Beneficiário" text, for the banks the
// wallets can name, each by the rules its bank's file gives. No database and no widgets: every value the
// bank rules read comes in the record.
namespace tavil::backoffice::boleto {

// One boleto row with the wallet values its bank rules read.
using bankfiles::TRegistroBoleto;

QString NossoNumeroCompleto(const TRegistroBoleto &boleto);
QString FormataNossoNumero(const TRegistroBoleto &boleto);
// Empty for a bank outside the list (and for a Banco do Brasil wallet type without a free field).
QString CampoLivre(const TRegistroBoleto &boleto);
QString CarteiraFormatada(const TRegistroBoleto &boleto);
QString AgenciaCodigoBeneficiario(const TRegistroBoleto &boleto);

// The HSBC nosso número of a 13-digit number, the beneficiary code and the due date (16 characters).
QString NossoNumeroHSBC(const QString &numero, const QString &codigoCedente, platform::TDateTime vencimento);

// The message of a wallet whose values the bank rules cannot read, before anything is composed:
// "Configuração da carteira inválida para o boleto: agência." (conta, convênio, código do beneficiário);
// empty when the record can be composed.
QString ValidaConfiguracaoBoleto(const TRegistroBoleto &boleto);

// The refusal of a value the bar code cannot hold (negative, or beyond 10 digits of cents); empty when
// it fits.
QString ValidaValorBoleto(qint64 centavos);

// The codes of one boleto, or the refusal that leaves it without codes.
struct TCodigosBoleto
{
    bool ok = false;
    QString mensagem; // the refusal when not ok
    QString nossoNumeroCompleto;
    QString campoLivre;
    QString codigoBarras;
    QString linhaDigitavel;
};

// Composes the codes: refused with the wallet message above, with "Tamanho da linha digitável
// inválido.\rVerifique a configuração do boleto." for an unknown bank or a code that is not 44 digits,
// and with "Valor do boleto acima do limite do código de barras (10 dígitos de centavos)." (or a negative
// value) — a refused boleto gets no code at all.
TCodigosBoleto ComporCodigosBoleto(const TRegistroBoleto &boleto);
// The bar code and line of the record; empty when ComporCodigosBoleto refuses it.
QString CodigoBarrasBoleto(const TRegistroBoleto &boleto);
QString LinhaDigitavelBoleto(const TRegistroBoleto &boleto);

// The nosso-número check digits the banks' remittances write beside the number (the bank's own, which no
// record profile says):
// - Banestes: two digits of the 8-digit number, modulo 11 with the weights 2 to 13 from the right (remainders
//   0 and 1 give "0"), the second over the number followed by the first;
// - CrediSIS: weights 2 to 9 from the right, modulo 11; remainder 0 gives "1", 1 gives "0";
// - Unicred: weights 2 to 9 from the right, modulo 11; remainders 0 and 1 give "0".
// Otherwise 11 - remainder; a character that is not a digit weighs nothing but takes its weight.
QString DigitosNossoNumeroBanestes(const QString &nossoNumero);
// The number followed by its two Banestes digits.
QString NossoNumeroComDigitosBanestes(const QString &nossoNumero);
QString DigitoNossoNumeroCredisis(const QString &nossoNumero);
QString DigitoNossoNumeroUnicred(const QString &nossoNumero);

} // namespace tavil::backoffice::boleto
