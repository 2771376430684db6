/*
 * Parses the services' JSON replies and reads single members from them in two manners. Texto and
 * Numero are lenient and give an empty text or 0 for what is missing, while Inteiro and Valor
 * check a range and raise through foraDaFaixa, which names the member. All the keyed readers go
 * through Objeto, which gives a null value instead of failing, so calls can be chained over absent
 * levels.
 */
#include "fiscal/consultas/json_leitura.h"

#include <cmath>

#include "fiscal/dfe/fsc_exception.h"
#include "platform/json/le_json_limitado.h"

namespace tavil::fiscal::json {

namespace {

const Json &vazio()
{
    // Static because Objeto returns a reference: a missing key needs a null value that outlives
    // the call.
    static const Json nulo;
    return nulo;
}

QString textoDoValor(const Json &v)
{
    const std::string t = v.dump();
    return QString::fromStdString(t.size() > 40 ? t.substr(0, 40) + "..." : t);
}

[[noreturn]] void foraDaFaixa(const char *campo, const Json &v)
{
    throw EFscException(
        QStringLiteral("Resposta do serviço com valor inválido ou fora da faixa em \"%1\": %2")
            .arg(QString::fromLatin1(campo), textoDoValor(v)));
}

} // namespace

Json Le(const QString &texto)
{
    const QByteArray bytes = texto.toUtf8();
    Json j;
    QString erro;
    // The figures are read through Inteiro and Valor, which name the member that is out of range.
    if (!platform::json_limitado::le(bytes.constData(), bytes.constData() + bytes.size(), j, erro,
                                     platform::json_limitado::TNumeros::ConferidosPeloLeitor))
        throw EFscException(QStringLiteral("Resposta JSON inválida: ") + erro);
    return j;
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
    // The shortest form that reads back as the same double, so 0.1 gives "0.1" and not a long tail
    // of digits.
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
        // A decimal comma is accepted: "12,5" reads as 12.5.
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

namespace tavil::fiscal::json {

qint64 Inteiro(const Json &objeto, const char *chave, qint64 minimo, qint64 maximo)
{
    const Json &v = Objeto(objeto, chave);
    qint64 r = 0;
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        // Compared while still unsigned, because a value above the qint64 range could turn
        // negative in the cast and pass the check for the maximum.
        if (u > std::uint64_t(maximo))
            foraDaFaixa(chave, v);
        r = qint64(u);
    } else if (v.is_number_integer()) {
        r = v.get<std::int64_t>();
    } else {
        bool inteiro = false;
        // Starts as NaN, so a missing key, a boolean or a text that is no number fails the
        // isfinite test below.
        double d = std::nan("");
        if (v.is_number_float()) {
            d = v.get<double>();
        } else if (v.is_string()) {
            const QString t = QString::fromStdString(v.get<std::string>()).trimmed();
            // The exact integer reading comes first, since a double loses digits above 2^53. The
            // double is the second try, for texts such as "12.0", which gives 12; "12.5" is
            // refused because it is not whole.
            r = t.toLongLong(&inteiro);
            bool ok = false;
            if (const double lido = t.toDouble(&ok); !inteiro && ok)
                d = lido;
        }
        if (!inteiro) {
            // Compared as a double first: only a finite whole value inside the range is converted.
            if (!std::isfinite(d) || d != std::floor(d) || d < double(minimo) || d > double(maximo))
                foraDaFaixa(chave, v);
            r = qint64(d);
        }
    }
    if (r < minimo || r > maximo)
        foraDaFaixa(chave, v);
    return r;
}

double Valor(const Json &valor, const char *campo, double minimo, double maximo)
{
    const double d = Numero(valor);
    // The finite test is needed on its own: a NaN makes both range comparisons false and would
    // pass them.
    if (!std::isfinite(d) || d < minimo || d > maximo)
        foraDaFaixa(campo, valor);
    return d;
}

} // namespace tavil::fiscal::json
