/*
 * Turns a stored notice into a local HTML file and hands a file to a replaceable loader. The first
 * show event drives the chain: text read, page built, page saved, file to show chosen, loader
 * called. Each step leaves its result in a public member, and F5 reuses the saved path without
 * touching the database. The id, folder and other page fields must therefore be set before the
 * window is shown.
 */
#include "backoffice/main/ui/notice_window.h"

#include <QKeyEvent>
#include <QUrl>
#include <QVBoxLayout>

#include "backoffice/main/web_notices.h"
#include "platform/web/web_engine.h"
#include "platform/web/web_view.h"
#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/errors/exception_handler.h"

namespace tavil::backoffice {

TFormNotificacaoWEB::TFormNotificacaoWEB(platform::db::Connection &conexao, QWidget *parent)
    : QWidget(parent, Qt::Window), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormNotificacaoWEB"));
    setWindowTitle(QStringLiteral("Notificação"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CarregaPagina = [this](const QString &arquivo) { carregaPadrao(arquivo); };
}

TFormNotificacaoWEB::~TFormNotificacaoWEB() = default;

bool TFormNotificacaoWEB::UsaNavegadorEmbutido = TFormNotificacaoWEB::TemNavegadorEmbutido();

bool TFormNotificacaoWEB::TemNavegadorEmbutido()
{
    return platform::MotorWebCompilado();
}

void TFormNotificacaoWEB::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Hiding and showing the window again raises further show events; the flag keeps the notice
    // from being read and the page written a second time.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFormNotificacaoWEB::FormShow()
{
    try {
        // An id of zero or less skips the database, and the page is built around empty text.
        HTMLSalvo = idNotificacao > 0 ? LeNotificacaoMarcandoLida(m_conexao, idNotificacao) : QString();
        TDadosPaginaNotificacao dados;
        dados.pastaPrograma = LocalArquivo;
        dados.enderecoPopup = EnderecoPopup;
        dados.serial = aSERIAL;
        dados.cnpj = aCNPJ;
        aHTML = MontaPaginaNotificacao(HTMLSalvo, dados);
        ArquivoGerado = GravaPaginaNotificacao(aHTML, PastaNotificacoes());
        ArquivoExibido = ArquivoNotificacaoExibido(LocalArquivo, ArquivoGerado);
        if (CarregaPagina)
            CarregaPagina(ArquivoExibido);
    } catch (const std::exception &erro) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), erro);
    }
}

void TFormNotificacaoWEB::Recarrega()
{
    // The path stays empty until FormShow has saved a page, so F5 does nothing if an exception
    // came before that.
    if (!ArquivoGerado.isEmpty() && CarregaPagina)
        CarregaPagina(ArquivoGerado);
}

void TFormNotificacaoWEB::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5) {
        Recarrega();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFormNotificacaoWEB::carregaPadrao(const QString &arquivo)
{
    if (UsaNavegadorEmbutido && platform::MotorWebDisponivel()) {
        if (!m_visualizador) {
            platform::OpcoesVisualizadorWeb opcoes;
            opcoes.objectName = QStringLiteral("ChromiumWindow1");
            m_visualizador = platform::CriaVisualizadorWeb(this, opcoes);
            if (m_visualizador)
                layout()->addWidget(m_visualizador);
        }
        // The view is created once and reused. If creation gave null, control falls through to the
        // browser, and the next load tries to create it again.
        if (m_visualizador) {
            platform::CarregaVisualizadorWeb(m_visualizador, QUrl::fromLocalFile(arquivo));
            return;
        }
    }
    // Without the engine the window keeps out of sight and the default browser shows the page.
    resize(0, 0);
    hide();
    shared::lancadorDesktop().abreComAplicativo(QUrl::fromLocalFile(arquivo).toString());
}

} // namespace tavil::backoffice
