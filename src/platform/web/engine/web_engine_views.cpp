// The web views of the windows that show HTML pages, on Qt WebEngine: the library platform/web opens the
// first time a view is wanted.
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "platform/web/engine/web_engine_entry.h"

namespace {

using namespace tavil::platform::web_engine_entry;

// The page of a view: asks its window before every navigation; its console messages dropped when asked.
class Pagina : public QWebEnginePage
{
public:
    Pagina(Retornos retornos, bool silenciaConsole, QObject *pai)
        : QWebEnginePage(pai), m_retornos(std::move(retornos)), m_silenciaConsole(silenciaConsole)
    {
    }

protected:
    // The window's answer is final when it gave a function; `principal` tells it whether the main
    // frame is navigating. The function may be empty here, since this page is also created just to
    // silence the console.
    bool acceptNavigationRequest(const QUrl &url, NavigationType tipo, bool principal) override
    {
        if (m_retornos.permiteNavegacao)
            return m_retornos.permiteNavegacao(url, principal);
        return QWebEnginePage::acceptNavigationRequest(url, tipo, principal);
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel nivel, const QString &mensagem, int linha,
                                  const QString &origem) override
    {
        if (!m_silenciaConsole)
            QWebEnginePage::javaScriptConsoleMessage(nivel, mensagem, linha, origem);
    }

private:
    Retornos m_retornos;
    bool m_silenciaConsole;
};

} // namespace

// C linkage keeps the exported name equal to kCria, by which the library's user looks it up.
extern "C" Q_DECL_EXPORT QWidget *tavil_motor_web_cria(QWidget *pai, unsigned sinais,
                                                       const Retornos *retornos)
{
    auto *view = new QWebEngineView(pai);
    // A copy, because the caller's structure need not outlive this call; a null pointer means no
    // callbacks.
    const Retornos r = retornos ? *retornos : Retornos{};
    // The page has to be set before the settings below, because view->settings() belongs to the
    // current page and changes made earlier would stay with the replaced one. The view is the
    // page's parent and deletes it.
    if (r.permiteNavegacao || (sinais & kSilenciaConsole))
        view->setPage(new Pagina(r, sinais & kSilenciaConsole, view));
    if (sinais & kSemMenuDeContexto)
        view->setContextMenuPolicy(Qt::NoContextMenu);
    if (sinais & kSemFocoAoNavegar)
        view->settings()->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    if (sinais & kPaginasLocaisSemRede) {
        // Local pages may read other local files, such as their images and styles, but not remote
        // addresses.
        view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
        view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    }
    // The view is also the context object, so the connection ends with it.
    if (r.enderecoMudou)
        QObject::connect(view, &QWebEngineView::urlChanged, view, r.enderecoMudou);
    return view;
}

// A null widget or one that is not a web view is ignored; with a real view the address must not be
// null.
extern "C" Q_DECL_EXPORT void tavil_motor_web_carrega(QWidget *visualizador, const QUrl *endereco)
{
    if (auto *view = qobject_cast<QWebEngineView *>(visualizador))
        view->load(*endereco);
}
