#pragma once

#include <QString>

// Checks of the codes and numbers the NF-e layout carries, and the document-number checks the fiscal
// writers use to raise alerts. Every check answers without raising.
namespace tavil::fiscal {

bool CNPJValido(const QString &cnpj);
bool CPFValido(const QString &cpf);
// CNPJ check when the text has more than 11 digits, else CPF check.
bool CNPJCPFValido(const QString &documento);
bool IEValida(const QString &ie, const QString &uf);
bool GTINValido(const QString &gtin);
// The GS1 prefix of a GTIN is one that GS1 has assigned to a member organisation.
bool PrefixoGTINValido(const QString &gtin);

// Exactly 4 digits, the last two a month 01..12 ("YYMM").
bool AnoMesValido(const QString &anoMes);
bool CodigoUFValido(int codigo);  // IBGE state codes, 90 and 91 included
bool UFValida(const QString &uf); // the 27 abbreviations and "EX", exact case
bool CodigoMunicipioValido(int codigo);
// 1 for a listed country code, 0 when only its check digit holds, -1 otherwise.
int CodigoPaisValido(int codigo);
bool CodigoListaServicoValido(int item);
bool ModeloNFReferenciadaValido(int modelo, double versaoLayout);
// `anoAtual` defaults to the current year; tests pass it.
bool NumeroREValido(const QString &re, int anoAtual = 0);
bool NumeroDrawbackValido(const QString &ato, int anoAtual = 0);
bool NumeroRECOPIValido(const QString &recopi);
bool NVEValido(const QString &nve);
bool ISUFValida(const QString &isuf);
// Not empty and only digits.
bool TextoNumerico(const QString &texto);

// Modulo 11 of the digits taken from the right, weights from `primeiro` to `ultimo` and again;
// 0 when the remainder is 0 or 1, else 11 - remainder. A non-digit counts as 0.
int Modulo11(const QString &numero, int primeiro = 2, int ultimo = 9);

} // namespace tavil::fiscal
