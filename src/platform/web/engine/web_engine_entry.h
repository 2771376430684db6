#pragma once

// What the web engine's library (opened at run time by platform/web) offers: two functions, found by
// name, over Qt's own types only, so the library carries nothing of the project and the programs load
// Qt WebEngine only through it.

#include <functional>

class QUrl;
class QWidget;

namespace tavil::platform::web_engine_entry {

// How the view behaves (bits of the second argument of Cria).
constexpr unsigned kSemMenuDeContexto = 1u << 0;
constexpr unsigned kSemFocoAoNavegar = 1u << 1;
constexpr unsigned kPaginasLocaisSemRede = 1u << 2;
constexpr unsigned kSilenciaConsole = 1u << 3;

// What the view asks and tells its window (copied by the view).
struct Retornos
{
    std::function<bool(const QUrl &, bool)> permiteNavegacao; // empty: every navigation
    std::function<void(const QUrl &)> enderecoMudou;
};

// A view inside the parent (which owns it).
using Cria = QWidget *(*)(QWidget *pai, unsigned sinais, const Retornos *retornos);
// Loads the address in a view Cria made.
using Carrega = void (*)(QWidget *visualizador, const QUrl *endereco);

inline constexpr const char *kCria = "tavil_motor_web_cria";
inline constexpr const char *kCarrega = "tavil_motor_web_carrega";

} // namespace tavil::platform::web_engine_entry
