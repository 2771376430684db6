#pragma once

#include <array>

#include <QString>
#include <QStringList>

#include "platform/core/currency.h"

// The card fees of the movement report without widgets: 21 percents, one per card brand and kind of
// payment, kept as typed (decimal comma) in "TaxasCartaoRel.ini" beside the program, section
// "TAXAS_CARTAO_REL".
namespace tavil::backoffice {

struct TTaxaCartaoRel
{
    const char *marca;   // the brand's caption ("Mastercard")
    const char *rotulo;  // the field's label ("Crédito À Vista (%)")
    const char *edit;    // the objectName of its field ("edtMastercardCredito")
    const char *chave;   // the INI key ("Master_Credito")
    const char *inicial; // the text the field starts with ("1,69")
};

inline constexpr int kQuantidadeTaxasCartao = 21;
// The 21 rows in their order (Mastercard, Visa, Hipercard, Elo, American Express: four each; Diners Club).
const std::array<TTaxaCartaoRel, kQuantidadeTaxasCartao> &TaxasCartaoRel();

inline constexpr const char *kSecaoTaxasCartao = "TAXAS_CARTAO_REL";
// The program folder + "TaxasCartaoRel.ini".
QString ArquivoTaxasCartaoRel();

// The texts the fields show: the file's non-empty value for each key, else the row's initial text.
QStringList LeTaxasCartaoRel(const QString &arquivo);

// A percent typed with a decimal comma ("2,1", "-0,5", "3"; blanks around it allowed, no thousands points).
// False for anything else, *out untouched.
bool ConverteTaxaCartao(const QString &texto, platform::Currency *out);

// The index of the first non-empty text that is not a percent; -1 when all are.
int PrimeiraTaxaInvalida(const QStringList &textos);

// Writes the non-empty texts (trimmed) under their keys, every change at once through a temporary file
// renamed over the old one; the keys of empty texts keep what the file holds. False, with the file as it
// was and the message "Não foi possível gravar o parâmetro", when the file could not be written.
bool GravaTaxasCartaoRel(const QString &arquivo, const QStringList &textos);

} // namespace tavil::backoffice
