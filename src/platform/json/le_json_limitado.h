#pragma once

#include <climits>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include <QString>

// The one reading of a JSON text from outside (a service's answer, a received row): a text nesting objects
// and lists deeper than kProfundidadeMaxima is refused before it is parsed, so that no reader, copy or writer
// of the value ever walks a deeper one (brackets inside strings are not counted); a value holding a number
// beyond the 64-bit integer range is refused too, unless its reader checks each number itself. For either
// JSON type of the library (plain or ordered).
namespace tavil::platform::json_limitado {

// The deepest nesting of objects and lists a text may hold; no answer of a service comes near it.
inline constexpr int kProfundidadeMaxima = 40;

inline const QString kAninhamentoExcessivo =
    QStringLiteral("resposta inválida: mais de %1 níveis de objetos e listas").arg(kProfundidadeMaxima);
inline const QString kNumeroForaDoIntervalo =
    QStringLiteral("a resposta traz um número fora do intervalo aceito");
inline const QString kNaoEhJson = QStringLiteral("a resposta não é um JSON válido");

// Whether the text nests objects and lists no deeper than kProfundidadeMaxima.
bool profundidadeAceita(const char *inicio, const char *fim);

// Whether a number fits a 64-bit signed integer.
template <typename J> bool numeroNoIntervalo(const J &n)
{
    if (n.is_number_unsigned())
        return n.template get<unsigned long long>() <= static_cast<unsigned long long>(LLONG_MAX);
    if (n.is_number_float()) {
        const double v = n.template get<double>();
        // 2^63 is exactly representable; every double below it and at or above -2^63 converts
        return std::isfinite(v) && v >= -9223372036854775808.0 && v < 9223372036854775808.0;
    }
    return true;
}

// Every number of the value, at any depth, within the 64-bit integer range (walked without recursion).
template <typename J> bool numerosNoIntervalo(const J &j)
{
    std::vector<const J *> pendentes{&j};
    while (!pendentes.empty()) {
        const J *v = pendentes.back();
        pendentes.pop_back();
        if (v->is_number() && !numeroNoIntervalo(*v))
            return false;
        if (v->is_structured())
            for (const J &filho : *v)
                pendentes.push_back(&filho);
    }
    return true;
}

// What the reading does with the numbers: holds them to the 64-bit integer range, or leaves them to a reader
// that checks every number it takes, naming its member.
enum class TNumeros { NoIntervalo, ConferidosPeloLeitor };

// The value of the text; false (with `erro` set) when it is not JSON (`destino` then discarded), nests too
// deep or holds a number out of range (`destino` then null).
template <typename J>
bool le(const char *inicio, const char *fim, J &destino, QString &erro,
        TNumeros numeros = TNumeros::NoIntervalo)
{
    if (!profundidadeAceita(inicio, fim)) {
        destino = J();
        erro = kAninhamentoExcessivo;
        return false;
    }
    destino = J::parse(inicio, fim, nullptr, false);
    if (destino.is_discarded()) {
        erro = kNaoEhJson;
        return false;
    }
    if (numeros == TNumeros::NoIntervalo && !numerosNoIntervalo(destino)) {
        destino = J();
        erro = kNumeroForaDoIntervalo;
        return false;
    }
    return true;
}

} // namespace tavil::platform::json_limitado
