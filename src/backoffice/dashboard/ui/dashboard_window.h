#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include "backoffice/dashboard/dashboard_page.h"
#include "backoffice/dashboard/dashboard_results.h"
#include "backoffice/dashboard/ui/dashboard_context.h"
#include "platform/db/connection.h"

class QAction;
class QCheckBox;
class QTimer;

namespace tavil::backoffice {

// The HTML dashboard in the main window's module area: an embedded web view that shows "load.html" of
// the program folder while a page is built and then the page built for this user ("dashboard.html" in
// the user's private folder, its files read from the program folder through the page's base address).
// The view navigates only to those two files: every other address the page asks for (its links, its date
// form) is refused and handled by TrataEndereco. Pages are built on a worker thread (the loaders run on
// connections of their own) and handed back to the window; a build that finds the window closing, or
// the main window inactive, writes nothing.
class TfrmDashboard2020 : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmDashboard2020(TContextoDashboard contexto, QWidget *parent = nullptr);
    ~TfrmDashboard2020() override;

    bool FCanClose = false;
    bool FClosing = false;
    QStringList aHTML;
    QString LocalArquivo; // the program folder, with a trailing separator
    QDate DataInicio, DataFim;
    int TipoPaginaAbrir = 0;
    platform::db::ConnectionParams ParamentrosDeConexao;
    TPermissoesDashboard Permissoes;
    TResultadosDashboard Resultados;

    // The page built for this user and the waiting page.
    QString ArquivoPagina() const;
    QString ArquivoEspera() const;

    // Shows an address in the view (tests may replace it).
    std::function<void(const QUrl &)> CarregaEndereco;

    void FormShow();
    // Shows the waiting page and arms the build of the pending page type.
    void CarregaPaginaDashboard();
    void carregapaginaTimer();
    // F5: the page file again (a page whose build was interrupted is built again).
    void Action1Execute();
    void chbxExibirClick();
    void FormDeactivate();
    // Handles an address the page navigated to: page switches, the sales period, reports and the portal.
    void TrataEndereco(const QString &endereco);
    // Whether the view may go to the address (the page built and the waiting page only); any other main
    // frame address goes to TrataEndereco.
    bool NavegacaoPermitida(const QUrl &url, bool quadroPrincipal);

    // Builds the page of a type from Resultados into aHTML, writes it and loads it.
    void MontaPagina(int tipo);
    bool GravaPagina();
    void AbrePagina();

    QCheckBox *chbxExibir = nullptr;
    QAction *Action1 = nullptr;
    QWidget *Visualizador() const { return m_visualizador; }
    // How many pages were built and shown, and the last one's type.
    int PaginasMontadas = 0;
    int UltimaPaginaMontada = 0;

Q_SIGNALS:
    void paginaMontada(int tipo);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void criaVisualizador();
    void paginaCarregada(quint64 pedido, int tipo, const TResultadosDashboard &resultados);
    void FormClose();

    TContextoDashboard m_ctx;
    QWidget *m_areaNavegador = nullptr;
    QWidget *m_visualizador = nullptr;
    QTimer *m_carregapagina = nullptr;
    QTimer *m_vigia = nullptr;
    bool m_mostrado = false;
    quint64 m_pedido = 0;
    int m_paginaInterrompida = 0;
    std::shared_ptr<std::atomic<bool>> m_cancela;
};

} // namespace tavil::backoffice
