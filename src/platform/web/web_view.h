#pragma once

#include <functional>

#include <QString>

class QUrl;
class QWidget;

// The web views of the windows that show HTML pages. The engine (Qt WebEngine, the largest library the
// programs could load) is opened with its own small library the first time a view is made, so a program
// that never shows a page never loads it.
namespace tavil::platform {

struct OpcoesVisualizadorWeb
{
    QString objectName;
    bool semMenuDeContexto = false;
    bool semFocoAoNavegar = false;     // a page loaded does not take the keyboard
    bool paginasLocaisSemRede = false; // a local page reads local files, never the network
    bool silenciaConsole = false;      // the page's console messages are dropped
    // Asked before every navigation (the address, whether it is the page's own frame); empty: all allowed.
    std::function<bool(const QUrl &, bool)> permiteNavegacao;
    // Told when the address changes.
    std::function<void(const QUrl &)> enderecoMudou;
};

// A web view inside `pai` (which owns it), or nullptr when the build has no engine or its library cannot
// be opened here (the window shows its page another way).
QWidget *CriaVisualizadorWeb(QWidget *pai, const OpcoesVisualizadorWeb &opcoes);

// Loads the address in a view made by CriaVisualizadorWeb.
void CarregaVisualizadorWeb(QWidget *visualizador, const QUrl &endereco);

// Whether the engine's library is open in this process.
bool BibliotecaMotorWebAberta();

} // namespace tavil::platform
