#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include "platform/core/currency.h"
#include "platform/core/datetime.h"

// The JSON of the bank interfaces: bodies written with their keys in the order added, answers read with
// forgiving member readers (a missing member reads empty or 0, a missing object as one without keys) and
// the date and money conversions the interfaces share.
namespace tavil::backoffice::boleto::ws_json {

using Json = nlohmann::ordered_json;

std::string S(const QString &texto);
// A money value in currency units (the four-decimal fields divided by 10 000).
double Valor(platform::Currency valor);
// "YYYY-MM-DD" and "DD/MM/YYYY" of the date part.
std::string DataISO(platform::TDateTime data);
std::string DataBR(platform::TDateTime data);

QString Texto(const Json &j, const char *chave);
double Numero(const Json &j, const char *chave);
long long Inteiro(const Json &j, const char *chave);
// The member when it is an object, else an empty object.
const Json &Objeto(const Json &j, const char *chave);
// Characters 1-4, 6-7 and 9-10 as year, month and day; 0 when they form no valid date.
platform::TDateTime Data(const Json &j, const char *chave);
// Characters 12-13, 15-16 and 18-19 joined by ":".
QString Hora(const Json &j, const char *chave);
// The member as money (a number or a text holding one); what cannot be an amount throws
// platform::EValorForaDoIntervalo.
platform::Currency Moeda(const Json &j, const char *chave);

// The answer as a JSON value; false when it is not JSON.
bool Le(const QString &texto, Json &destino);

} // namespace tavil::backoffice::boleto::ws_json
