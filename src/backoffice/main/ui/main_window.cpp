/*
 * Builds the main window and carries a session from start to closing. The constructor makes the
 * menus, buttons and callable functions; FormCreate then runs the creation steps and copies their
 * results out of Estado; FormShow logs the employee in, applies the permissions and does the
 * opening tasks. That order is needed, because each stage reads what the one before it stored.
 * Permissions pass through aplicaEstado, which records them and sets the matching item and button.
 * Closing goes through closeEvent to FormClose, which can still refuse it.
 */
#include "backoffice/main/ui/main_window.h"

#include "backoffice/main/ui/company_form.h"
#include "backoffice/main/ui/login_forms.h"
#include "backoffice/main/ui/notice_window.h"
#include "backoffice/reports/stock/inventory_report.h"

#include <optional>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "backoffice/main/consultas_principal.h"
#include "backoffice/main/main_permissions.h"
#include "backoffice/main/web_notices.h"
#include "platform/core/bool_text.h"
#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "platform/db/read_transaction_scope.h"
#include "platform/ui/image_button.h"
#include "shared/document_archive/archive_service.h"
#include "shared/document_archive/terms_report.h"
#include "shared/document_archive/ui/notelio_forms.h"
#include "shared/routines/browse/ui/browse_controls.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/installation_serial.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messaging/sms_thread.h"
#include "shared/routines/security/user_passwords.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/desktop_probes.h"
#include "shared/routines/system/system_info.h"
#include "shared/routines/taxes/tax_code_rules.h"
#include "shared/routines/ui/form_images.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/supervisor_dialogs.h"
#include "shared/routines/ui/user_account_hooks.h"

#include "backoffice/main/program_state.h"
#include "backoffice/main/startup_parameters.h"
#include "backoffice/registrations/restaurant/questions/question_sql.h"
#include "platform/core/program_folder.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/errors/exception_handler.h"
#include "shared/routines/system/file_version.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/ui/application.h"

namespace tavil::backoffice {

// Installed on the application, so it sees the events of every widget. Wheel events go to the base
// class for treatment, except when nothing has the focus or the focus is on the button named
// CancelB; those two cases return false, which lets the event go its normal way.
bool TrataRodaMouse::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    const QWidget *foco = QApplication::focusWidget();
    if (!foco)
        return false;
    // The class name is compared exactly, so a class derived from QPushButton does not get the
    // exception even if it carries the same object name.
    if (foco->objectName() == QLatin1String("CancelB") &&
        QString::fromLatin1(foco->metaObject()->className()) == QLatin1String("QPushButton"))
        return false;
    return RodaMouseParaSetas::eventFilter(watched, event);
}

namespace {

// One button of the bar. The name becomes the object name and the key in m_botoes, used by Botao
// and by the permissions. The caption has accents and is therefore read as UTF-8, while the other
// two texts are plain Latin-1.
struct BotaoPrincipal
{
    const char *nome;
    const char *legenda;
    const char *glifo;
};

// The 17 picture buttons, left to right.
const std::vector<BotaoPrincipal> &botoesPrincipais()
{
    // Renaming an entry here makes Botao return null for the old name, and several callers use its
    // result without a test. The list is built at the first call and then shared.
    static const std::vector<BotaoPrincipal> lista{
        {"ImageButtonClientes", "Clientes", "BitBtnCliente"},
        {"ImageButtonFornecedores", "Fornecedores", "BitBtnFornecedor"},
        {"ImageButtonEstoque", "Estoque", "BitBtnGrade"},
        {"ImageButtonDAVs", "DAVs", "BitBtnFicha"},
        {"ImageButtonNFVenda", "Nota Fiscal de Venda", "BitBtnXML"},
        {"ImageButtonCaixa", "Caixa", "BitBtnCalculadora"},
        {"ImageButtonBancos", "Bancos", "BitBtnBoleto"},
        {"ImageButtonCtasPagar", "Contas a Pagar", "BitBtnMenos1"},
        {"ImageButtonCtasReceber", "Contas a Receber", "BitBtnMais1"},
        {"ImageButtonConfiguracoes", "Configurações", "BitBtnConfigurar"},
        {"ImageButtonCadastros", "Cadastros", "BitBtnIncluir"},
        {"ImageButtonBackup", "Cópia de Segurança", "BitBtnAbrir"},
        {"ImageButtonNFe", "NF-e", "BitBtnCertificado"},
        {"ImageButtonCompras", "Compras", "BitBtnEntrega"},
        {"ImageButtonChequesPre", "Cheques Pré-datados", "BitBtnAdiar"},
        {"ImageButtonDashboard", "Dashboard", "BitBtnRegua"},
        {"ImageButtonMEI", "MEI", "BitBtnInformacao"},
    };
    return lista;
}

// Shown by LembretesInventario at the first access of a new year while the inventory flag is "N".
const QString kTextoInventarioAnual = QStringLiteral(
    "Atenção!\n\nA cada final de ano deve-se imprimir o inventário do estoque conforme \nDecr. Lei 3.000 de "
    "26/03/1999 - DOU 29/03/1999 - RET 17/06/1999 Sec.  \nIV Art.190 § II, Art.261 e Art.527 § II.\n\nEntre "
    "em "
    "contato com seu contabilista e verifique a necessidade da emissão deste relatório.\nFaça isso pelo "
    "sistema "
    "no dia 31/12 antes de lançar novas compras ou vendas.\nPara imprimir o inventário pelo sistema, entre "
    "no "
    "controle de estoque, clique no menu Arquivo - Inventário.\n\n");

// Shown by LembretesInventario on the 31st of December while the inventory flag is "N".
const QString kTextoInventarioLimite = QStringLiteral(
    "Atenção!\n\nHoje é a data limite para impressão do inventário.\n\nPara imprimir o inventário pelo "
    "sistema, entre no controle de estoque, clique no menu Arquivo - Inventário.\nPara maiores informações, "
    "consulte seu contabilista.\n");

} // namespace

// Keeps a reference to the data module, which must outlive the window. Nothing is read from the
// database here; the functions assigned below use the connection only when they are called.
TForm_Principal::TForm_Principal(shared::TDM &dm, QWidget *parent) : QMainWindow(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("Form_Principal"));
    // Lets other code ask for the permissions to be applied again, with -1 standing for the logged
    // employee. The function holds this window, so the destructor has to take it out.
    shared::DefineReaplicacaoPermissoes([this] { HabilitarOpcoesPermitidasUsuario(-1); });
    criaMenus();
    criaBotoes();
    criaBackup();
    ligaAcoes();
    // The whole screen's free area (the window opens maximised), never less than 1024 x 600.
    const QScreen *tela = QGuiApplication::primaryScreen();
    // Example: a free area of 1366 by 728 is used as it is, while one of 800 by 560 is raised to
    // 1024 by 600. Without a screen the minimum is used.
    const QRect livre = tela ? tela->availableGeometry() : QRect(0, 0, 1024, 600);
    resize(qMax(1024, livre.width()), qMax(600, livre.height()));
    setWindowState(windowState() | Qt::WindowMaximized);
    // True only when the company record was confirmed. FormShow closes the window on false.
    AbreCadastroEmitente = [this] {
        TFormCadEmitente cadastro(m_dm.SQLConnPrincipal, this);
        return cadastro.exec() == QDialog::Accepted;
    };
    // The terms window is modal, so callers can read the answer again as soon as this returns, as
    // mnuNotelioClick does.
    ExibeTermosArquivo = [this] {
        shared::TfrmNotelioTermos termos(nullptr, &m_dm.SQLConnPrincipal);
        termos.exec();
    };
    AbreBaseConhecimento = [this] { mniBasedeconhecimentoClick(); };
    AbreRelatorioGerencialHoje = [this] { RelatorioGerencialHoje(); };
    ExibeNotificacoes = [this] { ExibeNotificacaoWeb(); };
    // The dashboard at opening: the button's action, then the focus on the dashboard that opened.
    AbreDashboard = [this] {
        ImageButtonDashboardClick();
        // The classes are listed in the order in which the button's action tries them; the first
        // one found open gets the focus and the search stops.
        for (const QString &classe : {QStringLiteral("TfrmDashboard2020"), QStringLiteral("TFormDashboard")})
            if (QWidget *dashboard = FormularioAberto(classe)) {
                dashboard->setFocus();
                break;
            }
    };
}

// Builds the central widget: the scrolling button bar on top and the module area below, which
// takes the remaining height through its stretch of 1. It fills m_botoes, so Botao finds nothing
// before this has run.
void TForm_Principal::criaBotoes()
{
    auto *corpo = new QWidget(this);
    corpo->setObjectName(QStringLiteral("PanelFundo"));
    auto *layout = new QVBoxLayout(corpo);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *painel = new QWidget(corpo);
    painel->setObjectName(QStringLiteral("PanelBotoes"));
    auto *linha = new QHBoxLayout(painel);
    linha->setContentsMargins(2, 2, 2, 2);
    linha->setSpacing(2);
    for (const BotaoPrincipal &b : botoesPrincipais()) {
        auto *botao = new platform::ui::TImageButton(painel);
        botao->setObjectName(QString::fromLatin1(b.nome));
        shared::AplicaGlifoBotao(botao, QString::fromLatin1(b.glifo), QString::fromUtf8(b.legenda), 72);
        m_botoes.insert(botao->objectName(), botao);
        linha->addWidget(botao);
    }
    linha->addStretch();
    // The bar scrolls sideways one button (96 pixels) per step when the window is narrower than it.
    auto *rolagem = new QScrollArea(corpo);
    rolagem->setObjectName(QStringLiteral("PageScrollerBotoes"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    rolagem->horizontalScrollBar()->setSingleStep(96);
    // The panel keeps its own width and is scrolled instead of being fitted to the area. That is
    // why adjustSize is called below, once all the buttons are in it.
    rolagem->setWidgetResizable(false);
    rolagem->setWidget(painel);
    painel->adjustSize();
    // The height of the scroll bar is reserved even while the bar is hidden, so its appearance in
    // a narrow window does not cover the lower part of the buttons.
    rolagem->setFixedHeight(painel->sizeHint().height() +
                            rolagem->horizontalScrollBar()->sizeHint().height());
    layout->addWidget(rolagem);
    // The version picture, hidden until FormActivate places it in the bar's right corner (over no button).
    auto *versao = new QLabel(corpo);
    versao->setObjectName(QStringLiteral("ImageVersao"));
    versao->setFixedSize(120, 60);
    versao->setScaledContents(true);
    versao->hide();
    m_areaModulo = new QWidget(corpo);
    m_areaModulo->setObjectName(QStringLiteral("PanelModulo"));
    layout->addWidget(m_areaModulo, 1);
    setCentralWidget(corpo);
}

// Gives null for an unknown name. Callers such as ExibeItensModulosAdicionais use the result
// directly, so the names they pass must have been registered in m_itens.
QAction *TForm_Principal::Item(const QString &nome) const
{
    return m_itens.value(nome);
}

platform::ui::TImageButton *TForm_Principal::Botao(const QString &nome) const
{
    return m_botoes.value(nome);
}

// The recorded permission comes first, and the state of the item or button is asked only when none
// is recorded. Once recorded, disabling the widget elsewhere does not change this answer. An
// unknown name counts as not enabled.
bool TForm_Principal::Habilitado(const QString &nome) const
{
    if (m_permitidos.contains(nome))
        return m_permitidos.value(nome);
    if (const QAction *acao = Item(nome))
        return acao->isEnabled();
    if (const auto *botao = Botao(nome))
        return botao->isEnabled();
    return false;
}

// Records the permission even when no item or button has that name, so Habilitado can still answer
// for it. A name borne by both an item and a button changes both.
void TForm_Principal::aplicaEstado(const QString &nome, bool habilitado)
{
    m_permitidos.insert(nome, habilitado);
    if (QAction *acao = Item(nome))
        acao->setEnabled(habilitado);
    if (auto *botao = Botao(nome))
        botao->setEnabled(habilitado);
}

// The loop sets the enabled states afresh and could switch back on something that is not
// available. DesabilitaIndisponiveis therefore has to run after it, followed by the NF-e mode,
// which also decides which buttons are visible.
void TForm_Principal::HabilitarOpcoesPermitidasUsuario(int idFuncionario)
{
    const int id = idFuncionario == -1 ? iFuncionarioLogado : idFuncionario;
    const QHash<QString, bool> estado = OpcoesPermitidasUsuario(id);
    for (auto it = estado.cbegin(); it != estado.cend(); ++it)
        aplicaEstado(it.key(), it.value());
    DesabilitaIndisponiveis();
    HabilitaNFePAF();
}

// Two ways in: an employee id and password from the command line, with a single attempt and no
// window shown, or the password form, with up to three. Success leaves the user's name in
// sUsuarioLogado.
bool TForm_Principal::Login()
{
    if (!sUsuarioGerencial.isEmpty()) {
        // The command line: the employee id must be one of the listed users exactly, and the logged
        // employee is the one whose password was checked.
        auto form = std::make_unique<TFormSenha>(m_dm.SQLConnPrincipal);
        form->CarregaUsuarios();
        // The upper-case copy is taken before the stored password is blanked, so the rest of this
        // branch must use the copy. A second call no longer finds the password in sSenhaGerencial.
        const QString senha = sSenhaGerencial.toUpper();
        sSenhaGerencial.fill(QLatin1Char(' '));
        sSenhaGerencial.clear();
        bool ok = false;
        // The whole text must be a number: " 12 " gives 12, while "12a" clears ok and is refused,
        // as is a number that is not among the loaded users.
        const int id = sUsuarioGerencial.trimmed().toInt(&ok);
        if (!ok || !form->SelecionaUsuario(id)) {
            shared::MostraMensagem(QStringLiteral("Senha inválida."), platform::MessageKind::Information);
            return false;
        }
        form->EditSenha->setText(senha);
        // Runs the form's own check as if OK had been pressed, without showing the form; the
        // result is then read from the dialog.
        form->BitBtnOKClick();
        if (form->result() != QDialog::Accepted)
            return false;
        sUsuarioLogado = form->sUsuario;
        return true;
    }
    // The setter returns the factory that was installed, so reading it means swapping in an empty
    // one and putting the old one back. Leaving out the next line would leave the program without
    // a password form.
    auto fabrica = shared::DefineFabricaFormSenha({});
    shared::DefineFabricaFormSenha(fabrica);
    std::unique_ptr<shared::TFormSenhaBase> form = fabrica ? fabrica() : nullptr;
    if (!form)
        return false;
    // The title exists only in TFormSenha; a form of another class from the factory keeps its own.
    if (auto *dialogo = dynamic_cast<TFormSenha *>(form.get()))
        dialogo->sTituloForm = QStringLiteral("Usuário");
    // Only a wrong password uses up an attempt. Cancelling or leaving the password empty ends the
    // login at once, and after the third wrong one the answer is false.
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        // Emptied before each showing, so that the text of the previous attempt is not taken for a
        // new answer.
        form->sSenha.clear();
        form->ShowModal();
        if (form->sSenha == shared::kSenhaNenhuma || form->sSenha.isEmpty())
            return false;
        if (form->sSenha != shared::kSenhaInvalida) {
            sUsuarioLogado = form->sUsuario;
            return true;
        }
    }
    return false;
}

// Does the opening work in the numbered order and answers whether the program may go on. False
// comes from three places: the conversion of old documents, a refused login and a missing company
// record that was not filled in.
bool TForm_Principal::FormShow()
{
    auto &conexao = m_dm.SQLConnPrincipal;
    // What is read before the login shares one read-only transaction.
    std::optional<platform::db::ReadTransactionScope> leituras(std::in_place, conexao);
    // 1. The new restaurant module.
    try {
        // If this read fails, the plain parameter decides, and only "S" turns the module on.
        bBraskNovo = LeBraskNovo(conexao);
    } catch (const std::exception &) {
        bBraskNovo = shared::LeParametro(conexao, QStringLiteral("BRASK_NOVO")) == QLatin1String("S");
    }
    // the sale questions' SQL fragments give their restaurant part while it is on
    DefineBraskNovo(bBraskNovo);
    // 2. and 3. Documents of model 77: the conversion program lives outside the system.
    Botao(QStringLiteral("ImageButtonMEI"))->hide();
    if (shared::ExisteVendaModelo77(&conexao)) {
        const QString programa = QDir(sAtual).filePath(QStringLiteral("SupportTavil"));
        // Without an executable conversion program in the folder, the opening goes on and no
        // message is shown.
        if (QFileInfo(programa).isExecutable()) {
            shared::MostraMensagem(
                QStringLiteral(
                    "Foram identificados documentos MEI (modelo 77) em sua base de dados. É necessário que "
                    "sejam convertidos para documentos de Pré Venda Gerencial (modelo GR).\r\rInforme a "
                    "senha de supervisor e siga os procedimentos indicados."),
                platform::MessageKind::Information);
            // An answer of 0 ends the opening here, before the login.
            if (ShellExecuteAndWait(QStringLiteral("open"), programa, QStringLiteral("Converte_MEI_GR"),
                                    sAtual, 1, true) == 0)
                return false;
        }
    } else {
        shared::ExisteDocumentoGR(&conexao);
    }

    // 4. and 20. The corner picture and the PIX intermediary's address (its staging address while [PIX]
    // HOMOLOGACAO is "S"). The default browser's program is asked only when wanted (NavegadorPadraoPrograma).
    if (auto *versao = findChild<QLabel *>(QStringLiteral("ImageVersao")))
        versao->setPixmap(shared::ImagemCanto());
    sUrlApiPix =
        shared::LeConfiguracaoInstalacao(QStringLiteral("PIX"), QStringLiteral("HOMOLOGACAO")) ==
                QLatin1String("S")
            ? shared::LeConfiguracaoInstalacao(QStringLiteral("PIX"), QStringLiteral("ENDERECO_HOMOLOGACAO"))
            : shared::LeConfiguracaoInstalacao(QStringLiteral("PIX"), QStringLiteral("ENDERECO"));

    // The scope is held in an optional so that it can end here, before the method does: the login
    // below writes to the database, which does not fit in a read-only transaction.
    leituras.reset();
    // 5. The login; any error counts as a refused login.
    try {
        // closeEvent reads bAcesso too: while it is false, the window closes without going through
        // FormClose.
        bAcesso = Login();
        if (bAcesso) {
            shared::GravaParametroIni(shared::ArquivoIniLocal, QStringLiteral("Usuario"),
                                      QStringLiteral("Nome"), 1, sUsuarioLogado);
            // The supervisor gets neither an address record nor an own account in use. The name is
            // compared trimmed and in upper case, so the way it was typed does not matter.
            if (sUsuarioLogado.trimmed().toUpper() != shared::kUsuarioSupervisor) {
                TConsultasPrincipal(conexao).GravaIPFuncionario(iFuncionarioLogado, shared::IPLocal());
                // Replaces the account that aplicaParametros had set before the employee was
                // known. A text that is not a number gives 0, and then the bank button opens the
                // list of accounts instead of the movements.
                iContaEmUso =
                    shared::LeParametro(conexao, QStringLiteral("BCO_MOV_EM_USO"), iFuncionarioLogado)
                        .trimmed()
                        .toInt();
            }
            const QString nome = TConsultasPrincipal(conexao).NomeFuncionario(iFuncionarioLogado);
            if (!nome.isEmpty())
                setWindowTitle(windowTitle() + QStringLiteral(" - Usuário: ") + nome);
            // Inside the try on purpose: if the permissions cannot be read, the login counts as
            // refused and the window does not open with unknown rights.
            HabilitarOpcoesPermitidasUsuario();
        }
    } catch (const std::exception &) {
        bAcesso = false;
    }
    if (!bAcesso)
        return false;

    // 6. and 7.
    LembretesInventario();
    HabilitarOpcoesPermitidasUsuario();
    // 8. The diagnostic mode shows the database and the tax regime in the caption.
    if (ModoDiagnostico())
        setWindowTitle(windowTitle() + QStringLiteral(" - ") + conexao.params().database +
                       QStringLiteral(" - Simples Nacional: ") +
                       platform::BoolToStr(shared::EmitenteSimplesNacional()));
    // 9. and 10. The company: its Simples rate of the month, or its record when there is none yet.
    bool temEmitente = false;
    if (const auto emitente = TConsultasPrincipal(conexao).Emitente()) {
        temEmitente = true;
        if (emitente->simples == QLatin1String("S"))
            shared::AliquotaICMSSimplesMes(&conexao, false);
    }
    // Without a company record the registration form must be confirmed. A function that is not set
    // and a cancelled form have the same effect.
    if (!temEmitente && !(AbreCadastroEmitente && AbreCadastroEmitente())) {
        // The login has already succeeded, so this close passes through FormClose, with its
        // questions and its closing records.
        close();
        return false;
    }
    // 11. The document-archive terms.
    termosArquivo();
    // 12. to 14.
    ExibeItensModoDiagnostico();
    manutencaoParametros();
    HabilitaNFePAF();
    // 15. and 16. The dashboard at opening and the notices.
    DashboardNaAbertura();
    if (ExibeNotificacoes)
        ExibeNotificacoes();
    // 17.
    ExibeItensModulosAdicionais();
    // 18. and 19. The message a failed copy left, and the scheduled copy.
    ShowKvBErrorLog();
    IniciaThreadBackup();
    // Set last: the windows shown during the opening take the focus from this one, and
    // FormDeactivate must not count that as a deactivation.
    bIniciou = true;
    return true;
}

// Three items are shown without a condition, while the bank connection depends on
// ConexaoItauDisponivel, which reads the database.
void TForm_Principal::ExibeItensModulosAdicionais()
{
    for (const char *item : {"OrdemdeServio1", "EmissordeNFSe1", "TavilBrask1"})
        Item(QString::fromLatin1(item))->setVisible(true);
    Item(QStringLiteral("ConexoIta1"))->setVisible(ConexaoItauDisponivel());
}

// Shows the terms when no answer is stored and then starts the sending of an answer that is still
// pending. An error is reported and does not stop the opening.
void TForm_Principal::termosArquivo()
{
    try {
        // Only an empty answer opens the window. A stored answer of another kind, a refusal
        // included, is respected here; the Notelio menu is the place that offers the terms again.
        const bool semResposta = shared::AceiteTermosNotelio(m_dm.SQLConnPrincipal).isEmpty();
        if (semResposta && ExibeTermosArquivo)
            ExibeTermosArquivo();
        // Tested after the window, so an answer given a moment ago can be sent in the same start.
        if (shared::TThreadEnviaTermosApi::EnvioTermosPendente(m_dm.SQLConnPrincipal))
            shared::TThreadEnviaTermosApi::Inicia();
    } catch (const std::exception &erro) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), erro);
    }
}

void TForm_Principal::manutencaoParametros()
{
    auto &conexao = m_dm.SQLConnPrincipal;
    if (dDataeHoraDoServidor.date() >= QDate(2019, 1, 1) &&
        shared::LeParametro(conexao, QStringLiteral("NFE-RATEIOICMS")) != QLatin1String("0X100"))
        shared::GravaParametro(conexao, QStringLiteral("NFE-RATEIOICMS"), QStringLiteral("100X0"), QString());
    // Written at every start, whatever was stored before, unlike the defaults below, which only
    // fill empty parameters.
    shared::GravaParametro(conexao, QStringLiteral("MULTI_EMPRESA_ATIVO"), QStringLiteral("N"), QString());
    const struct
    {
        const char *chave;
        const char *valor;
        const char *descricao;
    } padroes[] = {
        {"NFE_SUBTRAIR_ICMS_DESON", "S",
         "Subtrair o valor do ICMS Desonerado do total da Nota Fiscal de Venda"},
        {"NFE_SENHA_CANCELAMENTO", "N", "Solicitar senha de supervisor para efetuar cancelamento de NFe"},
        {"BLOQUEAR_VENDA_PRAZO_DIAS", "0",
         "Bloquear vendas prazo - cliente contas vencidas a mais dos dias configurado. Libera com senha "
         "super"},
    };
    // Example: a BLOQUEAR_VENDA_PRAZO_DIAS of "30" stays "30", while an empty one becomes "0".
    // Adding a row here is enough to give a new parameter its default at the next start.
    for (const auto &p : padroes)
        if (shared::LeParametro(conexao, QString::fromLatin1(p.chave)).isEmpty())
            shared::GravaParametro(conexao, QString::fromLatin1(p.chave), QString::fromLatin1(p.valor),
                                   QString::fromUtf8(p.descricao));
}

// Gives two reminders about the yearly inventory: one at the first access of a new year and one in
// December, counted in days until the 31st. The flag sInventario is "N" while the inventory is
// still due and "S" once it is not.
void TForm_Principal::LembretesInventario()
{
    auto &conexao = m_dm.SQLConnPrincipal;
    const QDate servidor = dDataeHoraDoServidor.date();
    const QDate ultimo = dDataUltimoAcesso.value() == 0 ? QDate() : dDataUltimoAcesso.date();
    // Without an earlier access the year becomes 1899, which the next test refuses, so a first
    // access does not bring the reminder of a past year.
    const int anoUltimo = ultimo.isValid() ? ultimo.year() : 1899;
    if (servidor.year() > anoUltimo && anoUltimo > 1899) {
        if (sInventario == QLatin1String("N")) {
            // A failed read leaves the flag at "N", so in doubt the reminder is shown.
            try {
                const std::optional<QDate> ultimoMovimento =
                    TConsultasPrincipal(conexao).UltimoMovimentoDiario();
                // No movement at all, or a last one already in the server's year, settles the flag
                // as "S". A last movement in the year before keeps "N", and the reminder follows.
                if (!ultimoMovimento || ultimoMovimento->year() >= servidor.year())
                    sInventario = QStringLiteral("S");
            } catch (const std::exception &) {
            }
        }
        if (sInventario == QLatin1String("N"))
            shared::MostraMensagem(kTextoInventarioAnual, platform::MessageKind::Information);
    }
    // The rest applies from the 11th to the 31st of December.
    if (servidor.month() != 12 || servidor.day() <= 10)
        return;
    // On the last day the countdown question gives way to the deadline text, which appears only
    // while the flag is "N".
    if (servidor.day() == 31) {
        if (sInventario == QLatin1String("N"))
            shared::MostraMensagem(kTextoInventarioLimite, platform::MessageKind::Information);
        return;
    }
    if (ModoDiagnostico())
        return;
    const QString ano = QString::number(servidor.year());
    // The parameter holds the year in which the user declined the reminder. It silences the rest
    // of that December, and the next year no longer matches it, so the question returns by itself.
    if (shared::LeParametro(conexao, QStringLiteral("INVENTARIO_MENSAGEM_ANUAL")) != ano) {
        // Example: on the 20th the text says 31 - 20 = 11 days.
        const QString pergunta =
            QStringLiteral(
                "Faltam %1 dias\n\npara o dia 31/12 (data limite para impressão do inventário).\n\nPara "
                "imprimir o inventário pelo sistema, entre no controle de estoque, clique no menu Arquivo - "
                "Inventário.\nPara maiores informações, consulte seu contabilista.\n\nDeseja continuar "
                "recebendo essa mensagem diariamente?")
                .arg(31 - servidor.day());
        if (platform::messageHook().ask(pergunta, QStringLiteral("Atenção"),
                                        platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerNo)
            shared::GravaParametro(conexao, QStringLiteral("INVENTARIO_MENSAGEM_ANUAL"), ano, QString());
        // Whichever answer was given, the inventory now counts as due, so the deadline text will
        // appear on the 31st unless an inventory is produced and turns the flag to "S". FormClose
        // stores the value.
        sInventario = QStringLiteral("N");
    }
}

// Does the closing work and returns false only when the user chooses to let the SMS sending go on.
// After that question the closing is no longer called off: failures in the steps that are caught
// here do not bring the window back.
bool TForm_Principal::FormClose()
{
    auto &conexao = m_dm.SQLConnPrincipal;
    EncerraServidorDashboard();
    if (bEnviandoSMS || shared::EnviandoSMS()) {
        // With m_semPerguntas set, the question is skipped and the sending is interrupted
        // directly.
        if (!m_semPerguntas &&
            shared::CaixaMensagem(
                QStringLiteral("Existem SMS sendo enviados em segundo plano.\nInterromper o envio ?"),
                QStringLiteral("Confirmação"),
                platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
            return false;
        // The thread stops between two messages.
        shared::InterrompeEnvioSMS();
    }
    // The as_const keeps the loop from detaching the shared container. Hidden buttons take no
    // clicks while processEvents below handles what is waiting.
    for (auto *botao : std::as_const(m_botoes))
        botao->hide();
    // The dashboard of the module area goes with the window (a failure to free it does not stop the closing).
    try {
        liberaFormulario(QStringLiteral("TfrmDashboard2020"));
        liberaFormulario(QStringLiteral("TFormDashboard"));
    } catch (...) {
    }
    QCoreApplication::processEvents();
    try {
        // Writes an empty address over the one the login stored, so the employee no longer appears
        // with a station.
        TConsultasPrincipal(conexao).GravaIPFuncionario(iFuncionarioLogado, QString());
    } catch (const std::exception &erro) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), erro);
    }
    // The copy at closing is left out when the window closes without questions, even if the
    // parameter asks for it.
    if (!m_semPerguntas &&
        shared::LeParametro(conexao, QStringLiteral("BACKUP_COMANDO")).trimmed() == QLatin1String("S")) {
        if (FazerBackupAgora)
            FazerBackupAgora();
    }
    // Stores the flag as the reminders or a produced inventory left it, for the logged employee,
    // so that the next session starts from it.
    shared::GravaParametro(conexao, QStringLiteral("INVENTARIO"), sInventario,
                           QStringLiteral("Impressão do Inventário"), iFuncionarioLogado);
    return true;
}

// Opens the notice window when there is an unread notice in the database or the fixed notice file
// in the program folder. With the file alone, the form keeps its own size and receives no notice
// id.
void TForm_Principal::ExibeNotificacaoWeb()
{
    try {
        const auto notificacao = PrimeiraNotificacaoWebNaoLida(m_dm.SQLConnPrincipal);
        if (!notificacao && !ExisteArquivoNotificacaoFixo(sAtual))
            return;
        const QString serial = shared::SerialInstalacao(m_dm.SQLConnPrincipal);
        auto *form = new TFormNotificacaoWEB(m_dm.SQLConnPrincipal, this);
        // The window is not modal and outlives this method, so it deletes itself on closing; if it
        // is still open at the end, it goes with its parent.
        form->setAttribute(Qt::WA_DeleteOnClose);
        if (notificacao) {
            form->idNotificacao = notificacao->id;
            // Both measures must be positive; a notice that gives only one of them is shown in the
            // form's default size.
            if (notificacao->largura > 0 && notificacao->altura > 0)
                form->resize(notificacao->largura, notificacao->altura);
        }
        form->LocalArquivo = sAtual;
        form->aSERIAL = serial;
        form->aCNPJ = sCNPJEmitente;
        form->EnderecoPopup =
            shared::LeConfiguracaoInstalacao(QStringLiteral("NOTIFICACAO"), QStringLiteral("ENDERECO_POPUP"));
        if (CarregaPaginaNotificacao)
            form->CarregaPagina = CarregaPaginaNotificacao;
        FormNotificacao = form;
        form->show();
        form->activateWindow();
        form->setFocus();
    } catch (...) {
        // A notice that cannot be shown is left for the next start.
    }
}

// Does nothing when the report's class is not installed, so the F10 key is simply without effect
// there.
void TForm_Principal::RelatorioGerencialHoje()
{
    const QString classe = QStringLiteral("TformRelGerencialHojeFast");
    if (!shared::FormularioInstalado(classe))
        return;
    try {
        // The pointer frees the form on every way out, an exception during exec included.
        std::unique_ptr<QWidget> relatorio(shared::CriaFormulario(classe, this));
        if (!relatorio)
            return;
        relatorio->setProperty("iContaCaixa", Parametros.iContaIntegracaoCAIXA);
        if (auto *dialogo = qobject_cast<QDialog *>(relatorio.get()))
            dialogo->exec();
    } catch (const std::exception &erro) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), erro);
    }
}

void TForm_Principal::closeEvent(QCloseEvent *event)
{
    // Two cases close without further work: nobody logged in, so there is nothing to record, or
    // FormClose has already run, so a second close event does not repeat its questions and its
    // copy.
    if (!bAcesso || m_fechando) {
        event->accept();
        return;
    }
    if (!FormClose()) {
        event->ignore();
        return;
    }
    // Set only after FormClose agreed; a refused closing must go through all of it again next
    // time.
    m_fechando = true;
    event->accept();
}

void TForm_Principal::SairClick()
{
    close();
}

// Ends the session without waiting for the user. The flag must be set before close, because
// FormClose reads it to skip the SMS question and the copy.
void TForm_Principal::EncerraSemPerguntar()
{
    m_semPerguntas = true;
    // The other windows are hidden, not closed, so they receive no close event in which they could
    // ask something or refuse.
    for (QWidget *janela : QApplication::topLevelWidgets())
        if (janela != this && janela->isVisible())
            janela->hide();
    close();
}

// Runs whenever the window becomes active, through changeEvent, and recomputes what depends on the
// screen and the window width: the task bar's rectangle, the width of the button bar and the place
// of the version picture.
void TForm_Principal::FormActivate()
{
    // The task bar's rectangle: the strip of the screen its available area leaves out at the bottom.
    if (const QScreen *tela = screen()) {
        const QRect todo = tela->geometry();
        const QRect livre = tela->availableGeometry();
        // Example: on a screen 768 high with the lowest 40 rows taken, the bottoms are 767 and
        // 727, so the strip starts at row 728 and is 767 - 727 = 40 high. A bar at another edge
        // gives an empty rectangle.
        recRetangulo = livre.bottom() < todo.bottom() ? QRect(todo.left(), livre.bottom() + 1, todo.width(),
                                                              todo.bottom() - livre.bottom())
                                                      : QRect();
    }
    move(0, 0);
    auto *painel = findChild<QWidget *>(QStringLiteral("PanelBotoes"));
    auto *rolagem = findChild<QScrollArea *>(QStringLiteral("PageScrollerBotoes"));
    const int larguraTela = screen() ? screen()->size().width() : width();
    // On screens up to 800 wide the bar keeps the size it was built with. On wider ones the panel
    // gets a fixed width and the scroll area is limited to the window: in a window of 1366 it
    // shows at most 1361 of the 1575 pixels and scrolls the rest.
    if (painel && rolagem && larguraTela > 800) {
        painel->setFixedWidth(1575);
        painel->setAutoFillBackground(true);
        painel->setPalette(rolagem->palette());
        rolagem->setMinimumWidth(0);
        rolagem->setMaximumWidth(width() - 5);
    }
    auto *versao = findChild<QLabel *>(QStringLiteral("ImageVersao"));
    const auto *backup = Botao(QStringLiteral("ImageButtonBackup"));
    if (!versao || !backup)
        return;
    // Example: with the backup button at 1100, the picture needs a window of at least 1316. At
    // 1320 it is placed from 1195 to 1315, five pixels from the right edge. The button's position
    // is relative to the panel, so scrolling does not change the test.
    if (width() < backup->x() + 216) {
        versao->hide();
    } else {
        versao->move(width() - 125, 0);
        // The picture shares its parent with the scroll area and overlaps it, so it has to be
        // brought to the front.
        versao->raise();
        versao->show();
    }
}

void TForm_Principal::FormDeactivate()
{
    if (bIniciou)
        bdeactive = true;
}

void TForm_Principal::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Qt sends the same event for gaining and losing activation, so isActiveWindow tells which of
    // the two happened.
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            FormActivate();
        else
            FormDeactivate();
    }
}

// F1 and F10 are taken only while their function is set; otherwise the key goes on to the base
// class, like the others.
void TForm_Principal::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && AbreBaseConhecimento) {
        AbreBaseConhecimento();
        return;
    }
    if (event->key() == Qt::Key_F10 && AbreRelatorioGerencialHoje) {
        AbreRelatorioGerencialHoje();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// Operation and Show have no effect here and remain for the callers' sake. An empty Parameter
// gives no argument at all, not an empty one, and a text with spaces is passed as a single
// argument.
int TForm_Principal::ShellExecuteAndWait(const QString &Operation, const QString &FileName,
                                         const QString &Parameter, const QString &Directory, int Show,
                                         bool bWait)
{
    Q_UNUSED(Operation);
    Q_UNUSED(Show);
    return shared::ExecutaEAguarda(FileName, Parameter.isEmpty() ? QStringList() : QStringList{Parameter},
                                   Directory, bWait);
}

// The two functions installed elsewhere hold this window, so they are replaced by empty ones
// before it goes; a later call would otherwise reach a destroyed object.
TForm_Principal::~TForm_Principal()
{
    shared::DefineReaplicacaoPermissoes({});
    InstalaMarcaInventario({});
    encerraBackup();
    // Taken off the application because the filter was created as a child of this window and is
    // deleted with it.
    if (m_rodaMouse)
        qApp->removeEventFilter(m_rodaMouse);
}

// Prepares the program before the window is shown: arguments, error handling, then the creation
// steps. False means the start must stop, either because an updated copy took over or because a
// step refused to go on.
bool TForm_Principal::FormCreate(const QStringList &argumentos, TGanchosInicio ganchos)
{
    // Kept for HabilitaNFePAF, which looks at the first argument again after each application of
    // permissions.
    m_argumentos = argumentos;
    // "TAVIL_NF" names the NF-e-only mode, not an employee to log in
    if (!argumentos.value(0).isEmpty() && !ModoSomenteNFe(argumentos.value(0), QString())) {
        // A missing argument reads as an empty text, so a user given without a password still
        // takes the command-line way in Login.
        sUsuarioGerencial = argumentos.value(0);
        sSenhaGerencial = argumentos.value(1);
    }
    bIniciou = false;
    bdeactive = false;
    // an updated copy beside the program ("<program>1") runs in its place
    if (shared::ExecutaProgramaExterno(shared::ExecutavelPrograma(), true)) {
        Estado.encerrado = true;
        // A given function replaces the real exit and may return, which is why the return below is
        // needed.
        ganchos.encerraProcesso ? ganchos.encerraProcesso(0) : std::exit(0);
        return false;
    }
    setWindowTitle(QStringLiteral("TavilStore"));
    bEnviandoSMS = false;
    // Only one filter may be installed: with two, a second call of this method would have each
    // wheel event treated twice.
    if (!m_rodaMouse) {
        m_rodaMouse = new TrataRodaMouse(this);
        qApp->installEventFilter(m_rodaMouse);
    }
    if (auto *aplicacao = dynamic_cast<shared::TAplicacao *>(qApp))
        aplicacao->DefineManipuladorExcecoes([](const QString &sender, const std::exception &erro) {
            shared::TExcecoes::ManipulaExcecoes(sender, erro);
        });
    shared::InstalaTratamentoErros();

    // Set before the creation steps, which receive it as the folder to work in.
    sAtual = platform::programFolder();
    // The hooks are moved into the object here, so ganchos must not be used after this line.
    TCriacaoPrincipal criacao(m_dm.SQLConnPrincipal, sAtual, ModoDiagnostico(), std::move(ganchos));
    // Fills Estado. When it answers false, the copies below are not made and the window keeps its
    // earlier values.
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
    aplicaEstadoAtualizacao(Estado.instalaVersaoNovaHabilitado, Estado.verificaAtualizacaoHabilitado);
    // Must come before aplicaParametros, which works from this copy.
    Parametros = Estado.parametros;
    aplicaParametros();
    if (!sFantasiaEmitente.isEmpty())
        setWindowTitle(windowTitle() + QStringLiteral(" - ") + sFantasiaEmitente);
    // With no name stored, the next FinanceiroClick picks the first active account.
    sBancoEmUso.clear();
    if (Estado.notaFiscalEletronica)
        MostraBotaoNotaEletronica();
    // The boolean texts of the whole program.
    platform::DefineTextosBooleanos(QStringLiteral("NÃO"), QStringLiteral("SIM"));
    return true;
}

// Reads the parameters again for the employee now logged in. The namespace prefix is required:
// without it the name would find this method and not the free function that does the reading.
void TForm_Principal::LeParametros()
{
    Parametros = backoffice::LeParametros(m_dm.SQLConnPrincipal, iFuncionarioLogado, shared::ArquivoIniLocal);
    aplicaParametros();
}

// Shared by FormCreate and LeParametros, so values read at start and values read again take effect
// in the same way. Parametros must already hold the new values.
void TForm_Principal::aplicaParametros()
{
    PublicaParametros(Parametros);
    sInventario = Parametros.sInventario;
    // an inventory produced: the year-end reminder is then not shown, and the flag is stored at closing
    InstalaMarcaInventario([this] { sInventario = QStringLiteral("S"); });
    // This value lasts until the login, where FormShow reads the employee's own account.
    iContaEmUso = Parametros.iContaEmUso;
    // Trimmed here because EstoqueClick compares it exactly with "S" before offering to
    // synchronise.
    sUsuario_IMendes = shared::LeParametro(m_dm.SQLConnPrincipal, QStringLiteral("IMENDES")).trimmed();
}

} // namespace tavil::backoffice
