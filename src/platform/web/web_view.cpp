/*
 * Opens the engine's library on first need and passes view creation and loading to its two
 * functions. CriaVisualizadorWeb and CarregaVisualizadorWeb both go through abre, which fills
 * g_entradas once under g_mutex. The options of the window become bits and callbacks on the way.
 */
#include "platform/web/web_view.h"

#include <mutex>

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QUrl>
#include <QWidget>

#include "platform/web/engine/web_engine_entry.h"

namespace tavil::platform {

namespace {

struct Entradas
{
    bool aberta = false;
    web_engine_entry::Cria cria = nullptr;
    web_engine_entry::Carrega carrega = nullptr;
};

std::mutex g_mutex;
Entradas g_entradas;
bool g_tentada = false;

// The library beside the program (as installed), else the build's own.
Entradas abre()
{
    // Held during the whole load, so a second thread waits for the result instead of seeing a
    // half-finished attempt.
    std::lock_guard lock(g_mutex);
    if (g_tentada)
        return g_entradas;
    // Set before trying, so a failure is remembered too and the library is not searched for again
    // in this process.
    g_tentada = true;
#ifdef TAVIL_COM_WEBENGINE
    QStringList caminhos{
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(TAVIL_WEB_ENGINE_MODULE_NAME))};
#ifdef TAVIL_WEB_ENGINE_MODULE_BUILT
    caminhos << QStringLiteral(TAVIL_WEB_ENGINE_MODULE_BUILT);
#endif
    for (const QString &caminho : caminhos) {
        QLibrary biblioteca(caminho);
        if (!biblioteca.load())
            continue;
        auto cria = reinterpret_cast<web_engine_entry::Cria>(biblioteca.resolve(web_engine_entry::kCria));
        auto carrega =
            reinterpret_cast<web_engine_entry::Carrega>(biblioteca.resolve(web_engine_entry::kCarrega));
        // Both functions or neither: a library offering just one is unloaded and the next path is
        // tried. The one kept stays loaded after `biblioteca` goes, because QLibrary's destructor
        // does not unload, so the pointers remain valid.
        if (cria && carrega) {
            g_entradas = {true, cria, carrega};
            break;
        }
        biblioteca.unload();
    }
#endif
    return g_entradas;
}

} // namespace

QWidget *CriaVisualizadorWeb(QWidget *pai, const OpcoesVisualizadorWeb &opcoes)
{
    const Entradas e = abre();
    // Null tells the caller that no view can be made.
    if (!e.cria)
        return nullptr;
    unsigned sinais = 0;
    if (opcoes.semMenuDeContexto)
        sinais |= web_engine_entry::kSemMenuDeContexto;
    if (opcoes.semFocoAoNavegar)
        sinais |= web_engine_entry::kSemFocoAoNavegar;
    if (opcoes.paginasLocaisSemRede)
        sinais |= web_engine_entry::kPaginasLocaisSemRede;
    if (opcoes.silenciaConsole)
        sinais |= web_engine_entry::kSilenciaConsole;
    web_engine_entry::Retornos retornos;
    retornos.permiteNavegacao = opcoes.permiteNavegacao;
    retornos.enderecoMudou = opcoes.enderecoMudou;
    // `retornos` lives only until this function returns; the view keeps its own copy.
    QWidget *visualizador = e.cria(pai, sinais, &retornos);
    if (visualizador)
        visualizador->setObjectName(opcoes.objectName);
    return visualizador;
}

void CarregaVisualizadorWeb(QWidget *visualizador, const QUrl &endereco)
{
    const Entradas e = abre();
    if (visualizador && e.carrega)
        e.carrega(visualizador, &endereco);
}

// Only reports: unlike the functions above it never starts a load, so it is false until one of
// them has succeeded in opening the library.
bool BibliotecaMotorWebAberta()
{
    std::lock_guard lock(g_mutex);
    return g_entradas.aberta;
}

} // namespace tavil::platform
