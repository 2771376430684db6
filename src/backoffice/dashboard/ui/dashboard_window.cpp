/*
 * Runs the HTML dashboard window, from the request for a page to its display. A request shows the
 * waiting page and arms a timer; the timer starts a worker that loads the figures, and the result
 * returns to the main thread, where the page is built, written and opened. Addresses the page asks
 * for come back as new requests, reports or the portal. The request number m_pedido discards
 * results that a newer request has overtaken, and the shared flag m_cancela tells a running worker
 * to stop. Closing takes two passes, because the web view has to be gone before the window is.
 */
#include "backoffice/dashboard/ui/dashboard_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "backoffice/dashboard/dashboard_pages.h"
#include "platform/db/connection.h"
#include "platform/web/web_view.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::backoffice {

namespace {

const QString kDescricaoExibe = QStringLiteral("Exibir módulo Dashboard na abertura do Tavil");

QString comBarra(const QString &pasta)
{
    return pasta.endsWith(u'/') ? pasta : pasta + u'/';
}

// Runs on the worker thread, so it works only on the values passed to it and touches no widget.
// False means that no complete set of figures exists; the caller then remembers the type for F5.
// An unknown type also gives false.
bool montaPaginaTipo(int tipo, const platform::db::ConnectionParams &parametros,
                     const TPeriodoDashboard &periodo, TResultadosDashboard &resultados,
                     const TEsperaDashboard &espera)
{
    switch (tipo) {
    case PaginaPrincipal:
        return MontaDashboardPrincipal(parametros, periodo, resultados, espera);
    case PaginaFinanceiro:
        return MontaDashboardFinanceiro(parametros, periodo, resultados, espera);
    case PaginaVendas:
        return MontaDashboardVendas(parametros, periodo, resultados, espera);
    default:
        return false;
    }
}

} // namespace

TfrmDashboard2020::TfrmDashboard2020(TContextoDashboard contexto, QWidget *parent)
    : QWidget(parent), m_ctx(std::move(contexto))
{
    // FormCreate
    setObjectName(QStringLiteral("frmDashboard2020"));
    setWindowTitle(QStringLiteral("Dashboard"));
    resize(1380, 679);
    LocalArquivo = comBarra(m_ctx.pastaPrograma);
    // Workers receive this copy of the parameters, so they need no access to the main connection.
    if (m_ctx.conexao)
        ParamentrosDeConexao = m_ctx.conexao->params();
    // Guarantees that hoje can be called without a check everywhere below.
    if (!m_ctx.hoje)
        m_ctx.hoje = [] { return QDate::currentDate(); };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *pnlExibir = new QWidget(this);
    pnlExibir->setObjectName(QStringLiteral("pnlExibir"));
    auto *barra = new QHBoxLayout(pnlExibir);
    barra->setContentsMargins(6, 2, 6, 2);
    chbxExibir = new QCheckBox(QStringLiteral("Mostrar Dashboard na abertura"), pnlExibir);
    chbxExibir->setObjectName(QStringLiteral("chbxExibir"));
    barra->addWidget(chbxExibir);
    barra->addStretch(1);
    // The browser's area (CEFWindowParent1) above the bottom bar.
    m_areaNavegador = new QWidget(this);
    m_areaNavegador->setObjectName(QStringLiteral("CEFWindowParent1"));
    auto *area = new QVBoxLayout(m_areaNavegador);
    area->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_areaNavegador, 1);
    layout->addWidget(pnlExibir);
    connect(chbxExibir, &QCheckBox::clicked, this, [this] { chbxExibirClick(); });

    Action1 = new QAction(this);
    Action1->setObjectName(QStringLiteral("Action1"));
    Action1->setShortcut(Qt::Key_F5);
    // F5 acts only while the focus is in this window or one of its children, leaving the key free
    // for the other modules.
    Action1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(Action1);
    connect(Action1, &QAction::triggered, this, [this] { Action1Execute(); });

    m_carregapagina = new QTimer(this);
    m_carregapagina->setObjectName(QStringLiteral("carregapagina"));
    m_carregapagina->setInterval(1000);
    m_carregapagina->setSingleShot(true);
    connect(m_carregapagina, &QTimer::timeout, this, [this] { carregapaginaTimer(); });
    // While a page is built: the closing and the main window's deactivation end the loaders' wait.
    m_vigia = new QTimer(this);
    m_vigia->setInterval(100);
    // Polls on the main thread, because desativado reads the main window's state; the worker sees
    // only the atomic flag. A deactivation therefore reaches the loaders after about 100 ms at
    // most while the event loop is running.
    connect(m_vigia, &QTimer::timeout, this, [this] {
        if (m_cancela && (FClosing || (m_ctx.desativado && m_ctx.desativado())))
            m_cancela->store(true, std::memory_order_release);
    });

    // The view is looked up at each call, so this can be set before criaVisualizador has made one.
    CarregaEndereco = [this](const QUrl &url) { platform::CarregaVisualizadorWeb(m_visualizador, url); };
}

TfrmDashboard2020::~TfrmDashboard2020()
{
    // The worker shares ownership of the flag, so it can still read the request to stop after the
    // window is gone.
    if (m_cancela)
        m_cancela->store(true, std::memory_order_release);
    if (m_ctx.defineAtivo)
        m_ctx.defineAtivo(false);
}

QString TfrmDashboard2020::ArquivoPagina() const
{
    return QDir(m_ctx.pastaPagina).filePath(QStringLiteral("dashboard.html"));
}

QString TfrmDashboard2020::ArquivoEspera() const
{
    return LocalArquivo + QStringLiteral("load.html");
}

void TfrmDashboard2020::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events also come when a hidden window returns; the set-up and the first build must run
    // only once.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmDashboard2020::FormShow()
{
    if (m_ctx.defineAtivo)
        m_ctx.defineAtivo(true);
    const QDate hoje = m_ctx.hoje();
    DataInicio = QDate(hoje.year(), hoje.month(), 1);
    // The last day is found from the next month, whatever the month's length: with 10 February in
    // a leap year, the start is 1 February, one month on is 1 March, and one day back is 29
    // February.
    DataFim = DataInicio.addMonths(1).addDays(-1);
    TipoPaginaAbrir = PaginaPrincipal;
    criaVisualizador();
    // setChecked does not emit clicked, the signal chbxExibirClick is connected to, so reading the
    // setting does not write it back.
    if (m_ctx.conexao)
        chbxExibir->setChecked(shared::LeParametro(*m_ctx.conexao, QStringLiteral("EXIBE_DASHBOARD"),
                                                   m_ctx.iFuncionarioLogado) == QLatin1String("S"));
    const auto acesso = [this](const char *modulo) {
        return !m_ctx.acessoModulo || m_ctx.acessoModulo(QString::fromLatin1(modulo));
    };
    Permissoes.bancos = acesso("BANCOS");
    Permissoes.vendas = acesso("NFVENDA");
    // The accounts area joins receivables and payables, so it needs a right in both modules.
    Permissoes.contas = acesso("CTASRECEBER") && acesso("CTASPAGAR");
    Permissoes.estoque = acesso("ESTOQUE");
    Permissoes.caixa = acesso("CAIXA");
    // The browser exists: the first page.
    CarregaPaginaDashboard();
}

void TfrmDashboard2020::criaVisualizador()
{
    if (m_visualizador)
        return;
    platform::OpcoesVisualizadorWeb opcoes;
    opcoes.objectName = QStringLiteral("Chromium1");
    opcoes.semMenuDeContexto = true;
    opcoes.semFocoAoNavegar = true;
    opcoes.paginasLocaisSemRede = true;
    opcoes.silenciaConsole = true;
    // Every navigation is asked of the window (gone: refused).
    QPointer<TfrmDashboard2020> janela(this);
    opcoes.permiteNavegacao = [janela](const QUrl &url, bool principal) {
        return janela && janela->NavegacaoPermitida(url, principal);
    };
    // A fragment changed inside the page (the address-change event) is handled too.
    opcoes.enderecoMudou = [janela](const QUrl &url) {
        // The two page files are loaded without a fragment, so their own loading is not mistaken
        // for a request here.
        if (janela && url.hasFragment())
            janela->TrataEndereco(url.toString(QUrl::FullyEncoded));
    };
    m_visualizador = platform::CriaVisualizadorWeb(m_areaNavegador, opcoes);
    if (m_visualizador)
        m_areaNavegador->layout()->addWidget(m_visualizador);
}

void TfrmDashboard2020::CarregaPaginaDashboard()
{
    if (TipoPaginaAbrir != 0 && CarregaEndereco)
        CarregaEndereco(QUrl::fromLocalFile(ArquivoEspera()));
    ++m_pedido; // a build still running for an older request is dropped
    // Starting a running timer begins its second anew: requests in quick succession end in one
    // build, for the last type set.
    m_carregapagina->start();
}

void TfrmDashboard2020::carregapaginaTimer()
{
    m_carregapagina->stop();
    if (TipoPaginaAbrir == 0 || FClosing)
        return;
    const int tipo = TipoPaginaAbrir;
    // Zero means nothing is pending, so another timeout without a new request starts no second
    // build.
    TipoPaginaAbrir = 0;
    m_paginaInterrompida = 0;
    const quint64 pedido = m_pedido;
    if (m_cancela)
        m_cancela->store(true, std::memory_order_release);
    // Each build gets its own flag. Resetting the old one to false would set the previous worker
    // going again, since that worker still holds it.
    m_cancela = std::make_shared<std::atomic<bool>>(false);
    if (m_ctx.marcaIniciou)
        m_ctx.marcaIniciou();
    TPeriodoDashboard periodo;
    periodo.DataInicio = DataInicio;
    periodo.DataFim = DataFim;
    periodo.Hoje = m_ctx.hoje();
    periodo.iContaIntegracaoCAIXA = m_ctx.iContaIntegracaoCAIXA;
    m_vigia->start();
    QPointer<TfrmDashboard2020> vivo(this);
    // Everything is captured by value. The worker fills its own copy of Resultados, so the window
    // keeps its present figures until a complete set replaces them. The window pointer is only
    // carried along here and is followed on the main thread.
    ExecutaEmSegundoPlano([vivo, pedido, tipo, periodo, cancela = m_cancela,
                           parametros = ParamentrosDeConexao, resultados = Resultados]() mutable {
        TEsperaDashboard espera;
        espera.interrompe = [cancela] { return cancela->load(std::memory_order_acquire); };
        const bool completo = montaPaginaTipo(tipo, parametros, periodo, resultados, espera);
        QCoreApplication *aplicacao = QCoreApplication::instance();
        if (!aplicacao)
            return;
        // Posted to the application object, since the window may be destroyed before the call is
        // delivered; whether it still exists is checked on the main thread, where it is also
        // destroyed.
        QMetaObject::invokeMethod(
            aplicacao,
            [vivo, pedido, tipo, completo, resultados] {
                if (!vivo)
                    return;
                if (completo)
                    vivo->paginaCarregada(pedido, tipo, resultados);
                else if (pedido == vivo->m_pedido)
                    vivo->m_paginaInterrompida = tipo;
                // Only the latest request may stop the watch. If build 3 ends after request 4 was
                // made, the watch must go on for build 4.
                if (pedido == vivo->m_pedido)
                    vivo->m_vigia->stop();
            },
            Qt::QueuedConnection);
    });
}

void TfrmDashboard2020::paginaCarregada(quint64 pedido, int tipo, const TResultadosDashboard &resultados)
{
    // An overtaken result is dropped whole, so older figures cannot replace newer ones.
    if (pedido != m_pedido || FClosing)
        return;
    // The main window lost the focus while the page was built: nothing is written (F5 builds it again).
    if ((m_cancela && m_cancela->load()) || (m_ctx.desativado && m_ctx.desativado())) {
        m_paginaInterrompida = tipo;
        return;
    }
    // The order matters: MontaPagina reads Resultados, GravaPagina writes the aHTML it produced,
    // and AbrePagina loads that file. The signal comes last, when the counters are already up to
    // date.
    Resultados = resultados;
    MontaPagina(tipo);
    GravaPagina();
    AbrePagina();
    ++PaginasMontadas;
    UltimaPaginaMontada = tipo;
    Q_EMIT paginaMontada(tipo);
}

void TfrmDashboard2020::MontaPagina(int tipo)
{
    TPaginaDashboard pagina(Resultados, Permissoes, DataInicio, DataFim, m_ctx.hoje());
    // The trailing slash keeps the program folder in the base address: "css/a.css" against "/app/"
    // gives "/app/css/a.css", but against "/app" it would give "/css/a.css".
    pagina.DefineEnderecoBase(QUrl::fromLocalFile(LocalArquivo).toString(QUrl::FullyEncoded));
    aHTML = pagina.MontaPagina(tipo);
}

bool TfrmDashboard2020::GravaPagina()
{
    // The user's own folder, readable by the user only; a failed write leaves the page as it was.
    QDir().mkpath(m_ctx.pastaPagina);
    QFile::setPermissions(m_ctx.pastaPagina,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return TPaginaDashboard::GravaPagina(aHTML, ArquivoPagina());
}

void TfrmDashboard2020::AbrePagina()
{
    if (CarregaEndereco)
        CarregaEndereco(QUrl::fromLocalFile(ArquivoPagina()));
}

void TfrmDashboard2020::Action1Execute()
{
    // The type stays noted until carregapaginaTimer begins the build, so pressing F5 again in the
    // meantime only restarts the timer. Otherwise F5 reloads the file on disk without querying the
    // database.
    if (m_paginaInterrompida != 0) {
        TipoPaginaAbrir = m_paginaInterrompida;
        CarregaPaginaDashboard();
        return;
    }
    AbrePagina();
}

void TfrmDashboard2020::chbxExibirClick()
{
    if (!m_ctx.conexao)
        return;
    shared::GravaParametro(*m_ctx.conexao, QStringLiteral("EXIBE_DASHBOARD"),
                           chbxExibir->isChecked() ? QStringLiteral("S") : QStringLiteral("N"),
                           kDescricaoExibe, m_ctx.iFuncionarioLogado);
}

void TfrmDashboard2020::FormDeactivate()
{
    if (m_ctx.marcaDesativado)
        m_ctx.marcaDesativado();
}

void TfrmDashboard2020::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The event comes both on gaining and on losing activation; only the loss counts.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        FormDeactivate();
}

void TfrmDashboard2020::TrataEndereco(const QString &endereco)
{
    // The qualified name picks the free function, which only decides on the action; unqualified,
    // the name would mean this method.
    const TAcaoEndereco acao =
        backoffice::TrataEndereco(endereco, m_ctx.hoje(), DataInicio, DataFim, m_ctx.permissoesRelatorio);
    switch (acao.tipo) {
    case TTipoAcaoEndereco::Nenhuma:
        return;
    case TTipoAcaoEndereco::Pagina:
        // The period must be in place before the build is armed, because the timer copies it for
        // the worker.
        DataInicio = acao.inicio;
        DataFim = acao.fim;
        TipoPaginaAbrir = acao.pagina;
        CarregaPaginaDashboard();
        return;
    case TTipoAcaoEndereco::Relatorio:
        AbreRelatorioDashboard(acao.relatorio, this);
        return;
    case TTipoAcaoEndereco::Portal:
        if (m_ctx.abreNavegador)
            m_ctx.abreNavegador(m_ctx.enderecoPortal);
        return;
    }
}

bool TfrmDashboard2020::NavegacaoPermitida(const QUrl &url, bool quadroPrincipal)
{
    // Addresses of inner frames are refused outright and do not reach TrataEndereco.
    if (!quadroPrincipal)
        return false;
    // A query or fragment marks a request even on the page's own file: "dashboard.html?x=1" is
    // refused here and passed on to TrataEndereco, while plain "dashboard.html" in the user's
    // folder loads.
    if (url.isLocalFile() && !url.hasQuery() && !url.hasFragment()) {
        const QString arquivo = QDir::cleanPath(url.toLocalFile());
        if (arquivo == QDir::cleanPath(ArquivoPagina()) || arquivo == QDir::cleanPath(ArquivoEspera()))
            return true;
    }
    // Handled after the engine's call returns (a report opens a modal window).
    QTimer::singleShot(0, this,
                       [this, endereco = url.toString(QUrl::FullyEncoded)] { TrataEndereco(endereco); });
    return false;
}

void TfrmDashboard2020::closeEvent(QCloseEvent *event)
{
    // FormCloseQuery: the first request closes the browser; the window closes once it is gone.
    if (!FCanClose) {
        event->ignore();
        // Further close requests are ignored while the view is being destroyed.
        if (FClosing)
            return;
        // From here on the timer starts no build and paginaCarregada discards what arrives.
        FClosing = true;
        if (m_cancela)
            m_cancela->store(true, std::memory_order_release);
        if (!m_visualizador) {
            FCanClose = true;
            // Queued so that the second close begins after this event has been dealt with;
            // FCanClose then lets it through.
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
            return;
        }
        // Connected before deletion is requested. The pointer is cleared because the view no
        // longer exists once this has run.
        connect(m_visualizador, &QObject::destroyed, this, [this] {
            m_visualizador = nullptr;
            FCanClose = true;
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        });
        m_visualizador->deleteLater();
        return;
    }
    event->accept();
    FormClose();
}

void TfrmDashboard2020::FormClose()
{
    if (m_ctx.defineAtivo)
        m_ctx.defineAtivo(false);
    aHTML.clear();
    // Deferred, because closeEvent of this same object is still running.
    deleteLater();
}

} // namespace tavil::backoffice
