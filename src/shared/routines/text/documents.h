#pragma once

#include <QString>
#include <QStringList>

// Brazilian identification numbers and contact data: CPF, CNPJ, PIS/PASEP, postal codes (CEP) and their
// states, state abbreviations and names, e-mail addresses and telephone numbers. Nothing here shows a
// message: checks answer true or false and layouts return a text.
namespace tavil::shared {

// True when the digits of the text form a valid CPF (11 digits) or CNPJ (14 digits).
bool ValidaCnpjCpf(const QString &documento);
// The digits of the text laid out as 99.999.999/9999-99 (14 digits) or 999.999.999-99 (any other count);
// empty stays empty.
QString FormataCnpjCpf(const QString &documento);
// The same layout applied to the text as received, without keeping its digits first.
QString MascaraCnpjCpf(const QString &documento);
// Lays out a digit text by kind: 0 telephone, 1 PIS, 2 CPF, 3 CEP, 4 CNPJ, 5 bank code and digit,
// 6 agency and digit, any other account and digit.
QString FormataDocumento(const QString &documento, int tipo);
// True when a text of exactly 11 digits is a valid PIS/PASEP number.
bool ValidaPIS(const QString &pis);

// True when the text is an acceptable e-mail address.
bool ValidaEmail(const QString &email);

// The digits of a telephone grouped with blanks for display.
QString FormataTelefoneExibicao(const QString &telefone);
// prefix + " (" + area code + ") " + first part + "-" + last four digits, for messaging links.
QString FormataNumeroWhatsApp(const QString &telefone, const QString &prefixo);

// The 27 state abbreviations in alphabetical order (AC ... TO), the order of the per-state columns.
const QStringList &EstadosBrasileiros();
// True for one of the 27 state abbreviations, "EX" or two blanks (in any case).
bool UfValida(const QString &uf);
// The state's name for its abbreviation (exact case); empty for anything else.
QString NomeEstado(const QString &uf);
// True when the CEP may belong to the state.
bool CepPertenceUF(const QString &cep, const QString &uf);
// The abbreviation of the state whose CEP range holds the CEP, or an empty text.
QString UfDoCep(const QString &cep);

} // namespace tavil::shared
