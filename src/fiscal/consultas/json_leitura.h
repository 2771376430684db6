#pragma once

#include <QLocale>
#include <QString>

#include <nlohmann/json.hpp>

namespace tavil::fiscal::json {

// The look-ups' JSON reading: a missing key (or one of another type) reads as 0 or empty text.
using Json = nlohmann::ordered_json;

// Parses the text through the one bounded reading; raises EFscException "Resposta JSON inválida: ..." when it
// is not JSON, nests too deep or holds a number out of range.
Json Le(const QString &texto);
QString Texto(const Json &objeto, const char *chave);
double Numero(const Json &valor);
double Numero(const Json &objeto, const char *chave);
const Json &Objeto(const Json &objeto, const char *chave);

// An outside whole number (a JSON number or a numeric text) of the object's key, within [minimo,
// maximo]. Raises EFscException naming the key when it is missing, not a number (1e300, "nan"), not
// whole or out of the range.
qint64 Inteiro(const Json &objeto, const char *chave, qint64 minimo, qint64 maximo);
// An outside figure as Numero reads it (a text that is no number, as the services mark a missing
// figure, reads as 0), within [minimo, maximo]; raises EFscException naming `campo` when it is not a
// finite number in the range.
double Valor(const Json &valor, const char *campo, double minimo, double maximo);

} // namespace tavil::fiscal::json
