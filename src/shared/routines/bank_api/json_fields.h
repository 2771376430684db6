#pragma once

#include <climits>
#include <cmath>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QString>

#include "platform/core/valor_recebido.h"
#include "platform/json/le_json_limitado.h"

// Reading and writing the members of the data objects of the bank and PIX answers. Readers take a
// missing or null member as empty (0, "", false) and accept a number written as a text and the other
// way round; dates and date-times are ISO 8601 in UTC. An answer read with leJson (and its object and list
// forms) holds no number beyond the 64-bit integer range and no nesting deeper than kProfundidadeMaxima:
// such an answer is refused as not readable.
namespace tavil::shared::json_campos {

using Json = nlohmann::ordered_json;

namespace json_limitado = platform::json_limitado;
using json_limitado::kAninhamentoExcessivo;
using json_limitado::kNumeroForaDoIntervalo;
using json_limitado::kProfundidadeMaxima;
using json_limitado::numeroNoIntervalo;

inline QString texto(const Json &j, const char *chave)
{
    const auto it = j.find(chave);
    if (it == j.end() || it->is_null())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    if (it->is_number_integer())
        return QString::number(it->get<long long>());
    if (it->is_number())
        return QString::number(it->get<double>(), 'g', 17);
    if (it->is_boolean())
        return it->get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    // an object or a list is no text: it reads empty (and is never written out, whatever its depth)
    return {};
}

inline double numero(const Json &j, const char *chave)
{
    const auto it = j.find(chave);
    if (it == j.end() || it->is_null())
        return 0;
    if (it->is_number())
        return it->get<double>();
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>())
            .trimmed()
            .replace(QLatin1Char(','), QLatin1Char('.'))
            .toDouble();
    if (it->is_boolean())
        return it->get<bool>() ? 1 : 0;
    return 0;
}

// A number beyond the 64-bit range (only in a value not read with leJson) raises std::range_error.
inline long long inteiro(const Json &j, const char *chave)
{
    const auto it = j.find(chave);
    if (it == j.end() || it->is_null())
        return 0;
    if (it->is_number() && !numeroNoIntervalo(*it))
        throw std::range_error(kNumeroForaDoIntervalo.toStdString());
    if (it->is_number_integer())
        return it->get<long long>();
    if (it->is_number())
        return static_cast<long long>(it->get<double>());
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>()).trimmed().toLongLong();
    return 0;
}

// An amount of an answer as money, through the one checked reading of outside amounts: a missing or null
// member reads 0, a number or a text holding one is read; anything else, or what money cannot hold, throws
// platform::EValorForaDoIntervalo naming the member.
inline platform::Currency moeda(const Json &j, const char *chave)
{
    const auto it = j.find(chave);
    if (it == j.end() || it->is_null())
        return {};
    const QString origem = QString::fromUtf8(chave);
    if (it->is_number_unsigned()) {
        const unsigned long long u = it->get<unsigned long long>();
        if (u > static_cast<unsigned long long>(LLONG_MAX))
            throw platform::EValorForaDoIntervalo(origem);
        return platform::ValorRecebido(static_cast<long long>(u), origem);
    }
    if (it->is_number_integer())
        return platform::ValorRecebido(it->get<long long>(), origem);
    if (it->is_number())
        return platform::ValorRecebido(it->get<double>(), origem);
    if (it->is_string())
        return platform::ValorRecebido(QString::fromStdString(it->get<std::string>()), origem);
    throw platform::EValorForaDoIntervalo(origem);
}

// Runs the reading of an answer's members: false, with the reason in `erro`, when one of its amounts cannot
// be money (platform::EValorForaDoIntervalo), so that a data object never holds part of a refused answer.
template <typename Leitura> bool leValores(QString &erro, Leitura &&leitura)
{
    try {
        leitura();
        return true;
    } catch (const platform::EValorForaDoIntervalo &e) {
        erro = QString::fromStdString(e.what());
        return false;
    }
}

inline bool booleano(const Json &j, const char *chave)
{
    const auto it = j.find(chave);
    if (it == j.end() || it->is_null())
        return false;
    if (it->is_boolean())
        return it->get<bool>();
    if (it->is_number())
        return it->get<double>() != 0;
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>())
                   .compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    return false;
}

inline QDateTime dataHora(const Json &j, const char *chave)
{
    const QString t = texto(j, chave);
    if (t.isEmpty())
        return {};
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(t, Qt::ISODate);
    return d;
}

// ISO 8601 in UTC with milliseconds; an empty date-time as the zero date.
inline std::string escreveDataHora(const QDateTime &d)
{
    if (!d.isValid())
        return "1899-12-30T00:00:00.000Z";
    return d.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")).toStdString();
}

inline std::string s(const QString &t)
{
    return t.toStdString();
}

// A JSON value read from an answer's body; false (with `erro` set) when the body is not JSON, nests too
// deep or holds a number out of range.
inline bool leJson(const QByteArray &corpo, Json &destino, QString &erro)
{
    return json_limitado::le(corpo.constData(), corpo.constData() + corpo.size(), destino, erro);
}

// The same for the readers that take the parser's exceptions: a body that is not readable raises a JSON parse
// error holding the reason.
inline Json leJsonOuLanca(const QByteArray &corpo)
{
    Json j;
    QString erro;
    if (!leJson(corpo, j, erro))
        throw Json::parse_error::create(101, 0, erro.toStdString(), nullptr);
    return j;
}

// The same for the readers holding the plain (unordered) JSON type.
inline bool leJsonSimples(const QByteArray &corpo, nlohmann::json &destino, QString &erro)
{
    return json_limitado::le(corpo.constData(), corpo.constData() + corpo.size(), destino, erro);
}

// The same, raising a JSON parse error holding the reason when the body is not readable.
inline nlohmann::json leJsonSimplesOuLanca(const QByteArray &corpo)
{
    nlohmann::json j;
    QString erro;
    if (!leJsonSimples(corpo, j, erro))
        throw nlohmann::json::parse_error::create(101, 0, erro.toStdString(), nullptr);
    return j;
}

// A JSON object read from an answer; false (with `erro` set) for anything else.
inline bool leObjeto(const QByteArray &corpo, Json &destino, QString &erro)
{
    if (!leJson(corpo, destino, erro))
        return false;
    if (!destino.is_object()) {
        erro = QStringLiteral("a resposta não é um objeto JSON");
        return false;
    }
    return true;
}

// A JSON array read from an answer, an empty body standing for an empty list.
inline bool leLista(const QByteArray &corpo, Json &destino, QString &erro)
{
    if (corpo.trimmed().isEmpty()) {
        destino = Json::array();
        return true;
    }
    if (!leJson(corpo, destino, erro))
        return false;
    if (!destino.is_array()) {
        erro = QStringLiteral("a resposta não é uma lista");
        return false;
    }
    return true;
}

} // namespace tavil::shared::json_campos
