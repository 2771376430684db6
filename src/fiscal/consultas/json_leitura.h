#pragma once

#include <QLocale>
#include <QString>

#include <nlohmann/json.hpp>

namespace tavil::fiscal::json {

// The look-ups' JSON reading: a missing key (or one of another type) reads as 0 or empty text.
using Json = nlohmann::ordered_json;

// Parses the text; raises EFscException "Resposta JSON inválida: ..." when it is not JSON.
Json Le(const QString &texto);
QString Texto(const Json &objeto, const char *chave);
double Numero(const Json &valor);
double Numero(const Json &objeto, const char *chave);
const Json &Objeto(const Json &objeto, const char *chave);

} // namespace tavil::fiscal::json
