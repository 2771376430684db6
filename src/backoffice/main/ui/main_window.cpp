#include "backoffice/main/ui/main_window.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QWheelEvent>

#include "backoffice/main/program_state.h"
#include "backoffice/main/startup_parameters.h"
#include "platform/core/program_folder.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/errors/exception_handler.h"
#include "shared/routines/system/file_version.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/ui/application.h"

namespace tavil::backoffice {

bool TrataRodaMouse::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    const QWidget *foco = QApplication::focusWidget();
    if (!foco)
        return false;
    if (foco->objectName() == QLatin1String("CancelB") &&
        QString::fromLatin1(foco->metaObject()->className()) == QLatin1String("QPushButton"))
        return false;
    return RodaMouseParaSetas::eventFilter(watched, event);
}

TForm_Principal::TForm_Principal(shared::TDM &dm, QWidget *parent) : QMainWindow(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("Form_Principal"));
    auto *fundo = new QLabel(this);
    fundo->setObjectName(QStringLiteral("PanelFundo"));
    fundo->setAlignment(Qt::AlignCenter);
    setCentralWidget(fundo);
    resize(1024, 600);
}

TForm_Principal::~TForm_Principal()
{
    if (m_rodaMouse)
        qApp->removeEventFilter(m_rodaMouse);
}

bool TForm_Principal::FormCreate(const QStringList &argumentos, TGanchosInicio ganchos)
{
    m_argumentos = argumentos;
    if (!argumentos.value(0).isEmpty()) {
        sUsuarioGerencial = argumentos.value(0);
        sSenhaGerencial = argumentos.value(1);
    }
    bIniciou = false;
    bdeactive = false;
    setWindowTitle(QStringLiteral("TavilPro"));
    bEnviandoSMS = false;
    if (!m_rodaMouse) {
        m_rodaMouse = new TrataRodaMouse(this);
        qApp->installEventFilter(m_rodaMouse);
    }
    if (auto *aplicacao = dynamic_cast<shared::TAplicacao *>(qApp))
        aplicacao->DefineManipuladorExcecoes([](const QString &sender, const std::exception &erro) {
            shared::TExcecoes::ManipulaExcecoes(sender, erro);
        });
    shared::InstalaTratamentoErros();

    sAtual = platform::programFolder();
    TCriacaoPrincipal criacao(m_dm.SQLConnPrincipal, sAtual, ModoDiagnostico(), std::move(ganchos));
    const bool continua = criacao.Executa(Estado);
    if (!continua)
        return false;
    sVersaoExe = Estado.sVersaoExe;
    sCNPJEmitente = Estado.sCNPJEmitente;
    sFantasiaEmitente = Estado.sFantasiaEmitente;
    novoDash = Estado.novoDash;
    dDataUltimoAcesso = Estado.dDataUltimoAcesso;
    dDataeHoraDoServidor = Estado.dDataeHoraDoServidor;
    sResponseApi = Estado.sResponseApi;
    Parametros = Estado.parametros;
    aplicaParametros();
    if (!sFantasiaEmitente.isEmpty())
        setWindowTitle(windowTitle() + QStringLiteral(" - ") + sFantasiaEmitente);
    sBancoEmUso.clear();
    return true;
}

void TForm_Principal::LeParametros()
{
    Parametros = backoffice::LeParametros(m_dm.SQLConnPrincipal, iFuncionarioLogado, shared::ArquivoIniLocal);
    aplicaParametros();
}

void TForm_Principal::aplicaParametros()
{
    PublicaParametros(Parametros);
    sInventario = Parametros.sInventario;
    iContaEmUso = Parametros.iContaEmUso;
}

void TForm_Principal::HabilitaNFePAF()
{
    // The PAF profile matters only beside a fiscal printer of another platform, whose marker file never
    // exists here: the profile is read and the message never shown.
    PerfilPAF(m_dm.SQLConnPrincipal, Estado.ufEmitente);
    if (!ModoSomenteNFe(m_argumentos.value(0), shared::ExecutavelPrograma()))
        return;
    bModoSomenteNFe = true;
    menuBar()->hide();
    resize(width(), 145);
}

} // namespace tavil::backoffice
