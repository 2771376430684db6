#include "fiscal/consultas/json_leitura.h"

#include "fiscal/dfe/fsc_exception.h"

namespace tavil::fiscal::json {

namespace {

const Json &vazio()
{
    static const Json nulo;
    return nulo;
}

} // namespace

Json Le(const QString &texto)
{
    try {
        return Json::parse(texto.toStdString());
    } catch (const Json::exception &e) {
        throw EFscException(QStringLiteral("Resposta JSON inválida: ") + QString::fromUtf8(e.what()));
    }
}

const Json &Objeto(const Json &objeto, const char *chave)
{
    if (!objeto.is_object())
        return vazio();
    const auto achado = objeto.find(chave);
    return achado == objeto.end() ? vazio() : *achado;
}

QString Texto(const Json &objeto, const char *chave)
{
    const Json &v = Objeto(objeto, chave);
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    if (v.is_number_integer())
        return QString::number(v.get<long long>());
    if (v.is_number())
        return QString::number(v.get<double>(), 'g', QLocale::FloatingPointShortest);
    return {};
}

double Numero(const Json &v)
{
    if (v.is_number())
        return v.get<double>();
    if (v.is_string()) {
        QString t = QString::fromStdString(v.get<std::string>()).trimmed();
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double r = t.toDouble(&ok);
        return ok ? r : 0;
    }
    return 0;
}

double Numero(const Json &objeto, const char *chave)
{
    return Numero(Objeto(objeto, chave));
}

} // namespace tavil::fiscal::json
