/*
 * Takes the sale screen from program start to its first showing and releases what it holds at the
 * end. FormCreate runs the start-up in a fixed order: database, settings, guards, layout, card
 * transactions, cashier; a step that fails makes it return false. FormShow then does, once, the
 * work that belongs to the visible window, such as timers, event listening and icons. The steps
 * share the data module's connection, Configuracoes and the register number iCaixa, and leave the
 * outside world, such as ending the process or running dialogs, to replaceable hooks.
 */
#include "pos/sale/ui/main_screen.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QtDebug>

#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "platform/core/program_folder.h"
#include "platform/db/events.h"
#include "pos/nfce/nfce_contingencia_offline.h"
#include "pos/sale/screen_notices.h"
#include "pos/shift/ui/cashier_login_form.h"
#include "pos/station/api_switches.h"
#include "pos/station/bleed_limit.h"
#include "pos/station/emitente.h"
#include "pos/station/pdv.h"
#include "pos/station/register_movement.h"
#include "pos/station/startup_checks.h"
#include "pos/station/station_files.h"
#include "shared/payments/acquirer/stoneconnect_manager.h"
#include "shared/payments/tef/ui/tef_pendentes_partida.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/xml_backup.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/errors/exception_handler.h"
#include "shared/routines/finance/pending_documents.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/application.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/presentation_form.h"

namespace tavil::pos {

namespace {

// Reads through the global connection pointer, which must be set before the first call. Blanks
// around the value are dropped but the case counts: " S " is true, while "s" and an empty value
// are false.
bool parametroSim(const char *chave)
{
    return shared::LeParametro(*shared::ConexaoPrincipal, QString::fromLatin1(chave)).trimmed() ==
           QLatin1String("S");
}

} // namespace

TFormPrincipal::TFormPrincipal(shared::TDM &dm, TLinhaComando linhaComando, TGanchosPrincipal ganchos)
    : m_dm(dm), m_linhaComando(std::move(linhaComando)), m_ganchos(std::move(ganchos))
{
    // Only hooks the caller left empty get a default, so a given one is never replaced. The
    // default here doesn't return, which means the code after a call to it runs only with a hook
    // that comes back.
    if (!m_ganchos.encerraProcesso)
        m_ganchos.encerraProcesso = [](int codigo) { std::exit(codigo); };
    if (!m_ganchos.executaModal)
        m_ganchos.executaModal = [](QDialog &dialogo) { return dialogo.exec(); };
    if (!m_ganchos.abreCaixa)
        m_ganchos.abreCaixa = [this] { AbreCaixa(); };
    // This default and the one for abreCaixa capture this, so neither may be called after the
    // window is gone.
    if (!m_ganchos.enviaContingenciaPendente)
        m_ganchos.enviaContingenciaPendente = [this] { EnviaContingenciaPendente(); };
    setObjectName(QStringLiteral("FormPrincipal"));
    setWindowTitle(QStringLiteral("TAVIL CFE"));
    setWindowFlag(Qt::FramelessWindowHint);
    criaControles();
}

TFormPrincipal::~TFormPrincipal()
{
    FormDestroy();
}

// The constant false lets a start-up step end the program and report failure in one statement, and
// stops that step when the hook returns.
bool TFormPrincipal::encerra(int codigo)
{
    m_ganchos.encerraProcesso(codigo);
    return false;
}

bool TFormPrincipal::VerificaTransacoesTEFPendentes()
{
    return shared::tef::VerificaTransacoesTEFPendentes(m_dm.SQLConnPrincipal, ArquivoIniEstacao());
}

// Returns true only when every step passed and a cashier is logged in; after false the screen
// isn't ready for use. Each step relies on the earlier ones: the settings need the open
// connection, and the login needs the settings' ini path.
bool TFormPrincipal::FormCreate()
{
    // 1. An updated copy beside the program takes over.
    if (shared::ExecutaProgramaExterno(QString(), true))
        return encerra(0);

    // 2-4. Fields, globals and the exception handler.
    bNFCe_5949 = bPrimeiro_CupomAberto = bReabrindo = false;
    sAtual = platform::programFolder();
    iCaixa = 1;
    FFecharCaixa = FAvisouFecharCaixa = false;
    ValorUnitarioAlterado = platform::Currency();
    // The handler is installed only when the application object is a TAplicacao; with another kind
    // the cast gives null and the step is passed over.
    if (auto *aplicacao = dynamic_cast<shared::TAplicacao *>(qApp))
        aplicacao->DefineManipuladorExcecoes([](const QString &sender, const std::exception &erro) {
            shared::TExcecoes::ManipulaExcecoes(sender, erro);
        });
    shared::InstalaTratamentoErros();
    sSeriaisProduto.clear();
    sSerie = QStringLiteral("2");
    VersaoArquivo = shared::VersaoBuildAtual();

    // 5. The splash opens the database (a failure ends the program inside the connect routine).
    auto apresentacao = std::make_unique<shared::TFormApresentacao>(m_dm);
    apresentacao->NomePrograma = QStringLiteral("Tavil CFE");
    apresentacao->FechaSomenteComTag = true;
    apresentacao->lblAvisoLegal->hide();
    apresentacao->LabelStatus->setText(QStringLiteral("Inicializando o sistema..."));
    apresentacao->LabelStatus->show();
    apresentacao->show();
    apresentacao->repaint();
    if (!m_dm.SQLConnPrincipal.isConnected())
        return encerra(0);
    platform::db::Connection &conexao = m_dm.SQLConnPrincipal;

    // 6-7. Company and station settings.
    shared::DefineCaminhosLocais();
    TEmitente::Carregar(&conexao);
    // A failed write to the ini doesn't stop the start-up; other exceptions leave FormCreate.
    try {
        // the orders left open on the POS terminals are closed as the relay knows them
        CarregaConfiguracoesEstacao(conexao, Configuracoes, [](const QString &chave) {
            shared::acquirer::TStoneConnect_Manager stone;
            stone.Stone2_0_ChavePrivada(chave);
            stone.Stone2_0_FecharPendentes();
        });
    } catch (const shared::IniWriteError &) {
        // "Não foi possível gravar o parâmetro" was shown; the rest of the settings keep their defaults.
    }
    OrganizaRodapeTabelaPreco();

    // 9. Santa Catarina's fiscal printers.
    QString mensagem;
    // The same mensagem serves this check and the version guard, each filling it for its own
    // message. The splash is hidden first so that it doesn't stay up beside the message.
    if (ImpressorasFiscaisImpedemNFCe(conexao, TEmitente::UF, &mensagem)) {
        apresentacao->hide();
        shared::MostraMensagem(mensagem, platform::MessageKind::Information);
        return encerra(0);
    }
    // Trimming and upper-casing make a stored " sc" count as SC.
    if (TEmitente::UF.trimmed().toUpper() == QLatin1String("SC"))
        imgMenuFiscal->show();
    VerificaTipoCFe();

    // 10. The version guard.
    if (VerificaVersaoCFe(conexao, VersaoArquivo, &mensagem) == ResultadoVersao::Desatualizada) {
        apresentacao->hide();
        shared::MostraMensagem(mensagem, platform::MessageKind::Warning);
        return encerra(0);
    }

    // 11-13. Restaurant flags, the file version, the remote switches (on a thread of their own).
    bOrdemServico = true;
    bControleMesa = parametroSim("NFCE_BRASK_CONTROLE_MESA");
    bBrask_AgruparItens = parametroSim("NFCE_BRASK_AGUPAR_ITENS");
    apresentacao->LabelVersaoArquivo->setText(QStringLiteral("Versão do arquivo: ") + VersaoArquivo);
    apresentacao->LabelVersaoArquivo->show();
    // Only the connection's parameters are handed over, not the connection itself. The returned
    // thread is kept because FormDestroy has to wait for it and delete it.
    m_chavesApi = IniciaChavesEnvioApi(conexao.params());

    // 14. Layout and colour scheme.
    if (!InicializaComponentes())
        return false;

    // 15-17. Pending card transactions, the contingency state; the splash goes.
    if (!VerificaTransacoesTEFPendentes())
        return encerra(0);
    // Runs while the splash is still up, so a notice it sets can be older than the window's first
    // showing; FormShow puts such a line back.
    VerificaContingencia(false);
    apresentacao.reset();

    // 18. The cashier.
    if (!loginCaixa())
        return false;
    // The global is a qint16, so the employee id has to stay within 32767.
    shared::CodigoFuncionarioLogado = static_cast<qint16>(IdFuncionario);

    // 19-23.
    Carrega_Configuracoes();
    // Two decimals or fewer keep the fonts the layout chose.
    if (Configuracoes.iCasasDecQtde > 2)
        AjustaFontesQuantidade();
    CupomAberto(false);
    // The layout version follows the server's date, so a wrong clock on the station doesn't change
    // it.
    AplicaVersaoLayoutNFCe(conexao, shared::LeDataHoraServidor(&conexao, QLatin1Char('D')).date());
    VerificaFechamentoObrigatorio();
    // Any whole number other than 0 turns the block on: "1" gives true, while "0", an empty value
    // and a text such as "S" give false.
    FBloqueiaDescontoPromocao =
        platform::StrToIntDef(
            shared::LeParametro(conexao, QStringLiteral("NFV_BLOQ_DESCONTO_PROMOCAO")).trimmed(), 0) != 0;
    return true;
}

// Logs in either from the command line, without waiting for the user, or through the modal window.
// Both ways must end with an accepted login before the cashier's name, id and register are copied
// to the screen; otherwise the program is ended.
bool TFormPrincipal::loginCaixa()
{
    platform::db::Connection &conexao = m_dm.SQLConnPrincipal;
    AtualizaRotuloCaixa();
    TFormSenhaEntrada login(conexao, Configuracoes.sArquivoIni, this);
    login.encerraPrograma = m_ganchos.encerraProcesso;
    // A register that was given but isn't a number ends the program: "A1" stops here, while
    // leaving it out goes on with the register of the login window.
    if (m_linhaComando.presente) {
        // Driven by the command line: the employee, the password and, when given, the register.
        if (m_linhaComando.temCaixa && !m_linhaComando.caixa) {
            shared::MostraMensagem(QStringLiteral("O caixa informado na linha de comando não é um número "
                                                  "válido: \"%1\".")
                                       .arg(m_linhaComando.caixaTexto),
                                   platform::MessageKind::Warning);
            return encerra(0);
        }
        login.show(); // its first showing fills the lists
        // Has to follow show(), because the employee is looked up in the lists filled by that
        // first showing.
        if (!m_linhaComando.idFuncionario || !login.PosicionaFuncionario(*m_linhaComando.idFuncionario)) {
            qWarning().noquote()
                << "Funcionário da linha de comando não encontrado entre os operadores de caixa";
            return encerra(0);
        }
        login.DefineSenha(m_linhaComando.senha);
        // Once handed to the login, the password is overwritten with blanks and emptied, so
        // m_linhaComando doesn't carry it for the rest of the session.
        m_linhaComando.senha.fill(QLatin1Char(' '));
        m_linhaComando.senha.clear();
        login.ButtonOkClick();
        // The window was only shown, not executed, so the outcome is read from result() right
        // after the click handler returns.
        if (login.result() != QDialog::Accepted)
            return encerra(0);
        iCaixa = login.iCaixa;
        // The command line wins over the login window: with 1 there and 3 on the command line,
        // iCaixa becomes 3.
        if (m_linhaComando.caixa)
            iCaixa = *m_linhaComando.caixa;
    } else {
        m_ganchos.executaModal(login);
        if (!login.UsuarioAutorizado || login.result() != QDialog::Accepted)
            return encerra(0);
        iCaixa = login.iCaixa;
    }
    NomeFuncionario = login.NomeFuncionario;
    IdFuncionario = login.IdFuncionario;
    // Until a sale names another seller, the cashier counts as the last one.
    iIDUltimoVendedor = login.IdFuncionario;
    // Repeated because the label drawn before the login showed the register known at that time,
    // which the login may have changed.
    AtualizaRotuloCaixa();
    return true;
}

void TFormPrincipal::showEvent(QShowEvent *evento)
{
    QMainWindow::showEvent(evento);
    if (m_mostrado)
        return;
    // Set before the call, so that a second show event arriving while FormShow has a message open
    // doesn't run it again.
    m_mostrado = true;
    FormShow();
}

void TFormPrincipal::AvisaDocumentosPendentes()
{
    shared::AvisaDocumentosPendentes(QStringLiteral("65"), &m_dm.SQLConnPrincipal);
}

void TFormPrincipal::FormShow()
{
    platform::db::Connection &conexao = m_dm.SQLConnPrincipal;
    // A message line set during the start-up (the contingency line) is shown again, whatever its blinking
    // left it while the login was open.
    if (!LabelPisca->text().isEmpty())
        MostraMensagemPisca(true, LabelPisca->text(), false);
    // The credit-bureau icon only where the store queries the bureau through its service.
    imgConsultaSPC->setVisible(parametroSim("SPC_UTILIZA_CONSULTA_API"));
    sCampoAtacadoGrade =
        parametroSim("PRC_ATACADO_GRADE") ? QStringLiteral("ID_ESTOQUE") : QStringLiteral("ID_IDENTIF");
    sPadrao_EtiquetaBal = shared::LeParametro(conexao, QStringLiteral("TIPO_ETIQUETA_BALANCA"));
    HabilitaRecebimento();
    AvisaDocumentosPendentes();
    // The bleed limit: no row, null, empty or not an amount reads as 0 here (a new sale says why).
    const QString limite = shared::LeParametro(conexao, QStringLiteral("LIMITE_SANGRIA"));
    QString erroLimite;
    // A bad limit is only logged here, so the window still opens; VerificaLimiteSangria reads it
    // again and shows the reason.
    if (!LeLimiteSangria(limite, FValorLimiteSangria, &erroLimite))
        qWarning().noquote() << "Parâmetro LIMITE_SANGRIA não é um valor:" << limite.trimmed();
    sCaminhoXMLs = shared::PastaXML();
    // The contingency exit check every NFCE_TEMPO_AUTOCONTINGENCIA minutes (15 when empty).
    TimerAutoContingency->setInterval(MinutosAutoContingencia(conexao) * 60000);
    // The interval is set in either case and only the switch starts the timer. 15 minutes give 15
    // * 60000 = 900000 ms.
    if (parametroSim("NFCE_AUTOCONTINGENCIA"))
        TimerAutoContingency->start();
    else
        TimerAutoContingency->stop();
    ouveEventosContingencia();
    if (TesteCertificadoAplicavel(conexao, TEmitente::UF, TEmitente::CNPJ))
        testeCertificadoSC();
    bConexaoItau = ConexaoItauCadastrada(conexao);
    ransaesConexoIta1->setVisible(bConexaoItau);
    HabilitaArquivosPAF();
}

// Only a digest failure leads to the question; every other result, success or not, passes without
// a word.
void TFormPrincipal::testeCertificadoSC()
{
    QString erro;
    if (ExecutaTesteCertificado(m_ganchos.assinaArquivoTeste, &erro) !=
        TResultadoTesteCertificado::FalhaDigest)
        return;
    perguntaCertificado(erro);
}

void TFormPrincipal::perguntaCertificado(const QString &erro)
{
    const QString artigo = ArtigoCertificado();
    // The question is asked even when there is no article, since the message box is evaluated
    // first; the browser opens only on Yes with an article to show.
    if (shared::CaixaMensagem(PerguntaCertificadoIncorreto(erro), QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes &&
        !artigo.isEmpty())
        shared::AbreNavegador(artigo);
}

// Reads the parameter anew on each call, so a changed limit applies without a restart. An
// unreadable limit ends the test before the register is checked, and mensagem holds the text of
// whichever check refused.
bool TFormPrincipal::VerificaLimiteSangria()
{
    QString mensagem;
    if (!LeLimiteSangria(shared::LeParametro(m_dm.SQLConnPrincipal, QStringLiteral("LIMITE_SANGRIA")),
                         FValorLimiteSangria, &mensagem) ||
        !LimiteSangriaPermiteVenda(m_dm.SQLConnPrincipal, iCaixa, FValorLimiteSangria, &mensagem)) {
        shared::MostraMensagem(mensagem, platform::MessageKind::Information);
        return false;
    }
    return true;
}

// Called from the destructor. The thread is waited for before the delete, because destroying a
// running QThread aborts the program; the null pointer makes a second call harmless.
void TFormPrincipal::FormDestroy()
{
    m_eventos.reset();
    sSeriaisProduto.clear();
    if (m_chavesApi) {
        m_chavesApi->wait();
        delete m_chavesApi;
        m_chavesApi = nullptr;
    }
}

void TFormPrincipal::Carrega_Configuracoes()
{
    // The POS-terminal settings of this register (qryDaxo) belong to the terminal integration.
    FLancarSomenteCodBarras = parametroSim("NFCE_LANCAR_SOMENTE_CODBARRAS");
    FLancarSomenteReferencia = parametroSim("NFCE_LANCAR_SOMENTE_REFERENCIA");
    // The two restrictions can't both hold, so when both are "S" the bar code one wins.
    if (FLancarSomenteCodBarras && FLancarSomenteReferencia)
        FLancarSomenteReferencia = false;
}

// Longer quantities need smaller digits: 3 decimals give 26 points and 4 or more give 24. The
// caller has already ruled out 2 or fewer.
void TFormPrincipal::AjustaFontesQuantidade()
{
    const int tamanho = Configuracoes.iCasasDecQtde == 3 ? 26 : 24;
    for (QLabel *l : {LabelDisplay, LabelQtdValor, LabelUnitarioValor}) {
        QFont f = l->font();
        f.setPointSize(tamanho);
        l->setFont(f);
    }
}

// Asks the database again instead of using bConexaoItau, which is set only when the window is
// first shown. The flag picks the ending: where to find the settings, or where to see the
// transactions.
void TFormPrincipal::AvisoConexaoItau(bool bConfiguracoes)
{
    if (!ConexaoItauCadastrada(m_dm.SQLConnPrincipal))
        return;
    QString texto = QStringLiteral("Identificamos que possui cadastro na Conexão Itaú ativa!\r\r");
    if (bConfiguracoes)
        texto += QStringLiteral("Para acessar as configurações, acesse o seu TavilPro, ") +
                 QStringLiteral("vá em 'Integrações' e depois 'Conexão Itaú'.");
    else
        texto += QStringLiteral("Para consultar as transações feitas pela Conexão Itaú, vá ") +
                 QStringLiteral("em 'Caixa' e selecione 'Transações - Conexão Itaú'");
    shared::CaixaMensagem(texto, QStringLiteral("Atenção"), platform::MbOk | platform::MbIconInformation);
}

// Writes the register's name followed by its state. A movement number of 0 means the register is
// closed, and the opening time is read only for an open one.
void TFormPrincipal::AtualizaRotuloCaixa()
{
    QString texto = NumeroCaixa(iCaixa);
    const int movimento = TPdv::CaixaAberto(iCaixa, &m_dm.SQLConnPrincipal);
    if (movimento != 0) {
        const QDateTime abertura = LeAberturaMovimento(m_dm.SQLConnPrincipal, movimento).abertura;
        texto += QStringLiteral(" - Caixa Aberto em ") + abertura.toString(QStringLiteral("dd/MM/yyyy")) +
                 QStringLiteral(" às ") + abertura.toString(QStringLiteral("hh:mm:ss"));
    } else {
        texto += QStringLiteral(" - Caixa Fechado");
    }
    LabelRodapeNomeCaixa->setText(texto);
    // Draws the label at once instead of at the next pass of the event loop.
    LabelRodapeNomeCaixa->repaint();
}

} // namespace tavil::pos
