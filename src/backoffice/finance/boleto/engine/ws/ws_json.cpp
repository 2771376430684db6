#include "backoffice/finance/boleto/engine/ws/ws_json.h"

#include <cmath>

#include <QDate>

#include "shared/routines/bank_api/json_fields.h"

namespace tavil::backoffice::boleto::ws_json {

std::string S(const QString &texto)
{
    return texto.toStdString();
}

double Valor(platform::Currency valor)
{
    return double(valor.raw()) / 10000.0;
}

std::string DataISO(platform::TDateTime data)
{
    return data.date().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

std::string DataBR(platform::TDateTime data)
{
    return data.date().toString(QStringLiteral("dd/MM/yyyy")).toStdString();
}

QString Texto(const Json &j, const char *chave)
{
    return j.is_object() ? shared::json_campos::texto(j, chave) : QString();
}

double Numero(const Json &j, const char *chave)
{
    return j.is_object() ? shared::json_campos::numero(j, chave) : 0;
}

long long Inteiro(const Json &j, const char *chave)
{
    return j.is_object() ? shared::json_campos::inteiro(j, chave) : 0;
}

const Json &Objeto(const Json &j, const char *chave)
{
    static const Json vazio = Json::object();
    if (!j.is_object())
        return vazio;
    const auto it = j.find(chave);
    return (it != j.end() && it->is_object()) ? *it : vazio;
}

platform::TDateTime Data(const Json &j, const char *chave)
{
    const QString t = Texto(j, chave);
    bool a = false, m = false, d = false;
    const QDate data(t.mid(0, 4).toInt(&a), t.mid(5, 2).toInt(&m), t.mid(8, 2).toInt(&d));
    if (!a || !m || !d || !data.isValid())
        return platform::TDateTime();
    return platform::TDateTime::fromDate(data);
}

QString Hora(const Json &j, const char *chave)
{
    const QString t = Texto(j, chave);
    return t.mid(11, 2) + u':' + t.mid(14, 2) + u':' + t.mid(17, 2);
}

platform::Currency Moeda(const Json &j, const char *chave)
{
    return j.is_object() ? shared::json_campos::moeda(j, chave) : platform::Currency();
}

bool Le(const QString &texto, Json &destino)
{
    QString erro;
    return shared::json_campos::leJson(texto.toUtf8(), destino, erro);
}

} // namespace tavil::backoffice::boleto::ws_json
