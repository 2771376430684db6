// The sale screen's keys: the command line hands every key to the key map, whose actions are the
// invisible buttons' handlers; the cash drawer and the register menu.
#include "pos/sale/ui/main_screen.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include "platform/device/posprinter/pos_printer.h"
#include "pos/sale/ui/cash_opening_receipt.h"
#include "pos/settings/supervisor_rules.h"
#include "pos/shift/exchange_rates.h"
#include "pos/shift/ui/supervisor_form.h"
#include "pos/station/cash_drawer.h"
#include "pos/station/emitente.h"
#include "pos/station/forced_closing.h"
#include "pos/station/pdv.h"
#include "pos/station/register_movement.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/document_routines.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/price_check_program.h"

namespace tavil::pos {

namespace {

// The action gets no shortcut and goes into no menu here, so it runs when code calls trigger() on
// it. The owner widget is its parent and deletes it; the object name lets it be looked up through
// findChild.
QAction *botao(QWidget *dono, const char *nome)
{
    auto *a = new QAction(dono);
    a->setObjectName(QString::fromLatin1(nome));
    return a;
}

} // namespace

// Neither timer is started here: VerificaFechamentoObrigatorio starts and stops TimerFechaCaixa
// according to its parameter. All that is created hangs from the form, so nothing has to be freed
// by hand.
void TFormPrincipal::criaBotoes()
{
    ButtonESC = botao(this, "ButtonESC");
    ButtonF1 = botao(this, "ButtonF1");
    ButtonF2 = botao(this, "ButtonF2");
    ButtonF3 = botao(this, "ButtonF3");
    ButtonF4 = botao(this, "ButtonF4");
    ButtonF6 = botao(this, "ButtonF6");
    ButtonF8 = botao(this, "ButtonF8");
    ButtonF9 = botao(this, "ButtonF9");
    // These four start disabled, in step with bCupomAberto, which starts false. F9 stays enabled
    // because its handler tests its own parameter at each press.
    for (QAction *b : {ButtonF3, ButtonF4, ButtonF6, ButtonF8})
        b->setEnabled(false);
    connect(ButtonESC, &QAction::triggered, this, &TFormPrincipal::ButtonESCClick);
    connect(ButtonF1, &QAction::triggered, this, &TFormPrincipal::ButtonF1Click);
    connect(ButtonF2, &QAction::triggered, this, &TFormPrincipal::ButtonF2Click);
    connect(ButtonF3, &QAction::triggered, this, &TFormPrincipal::ButtonF3Click);
    connect(ButtonF4, &QAction::triggered, this, &TFormPrincipal::ButtonF4Click);
    connect(ButtonF6, &QAction::triggered, this, &TFormPrincipal::ButtonF6Click);
    connect(ButtonF8, &QAction::triggered, this, &TFormPrincipal::ButtonF8Click);
    connect(ButtonF9, &QAction::triggered, this, &TFormPrincipal::ButtonF9Click);
    TimerFechaCaixa = new QTimer(this);
    TimerFechaCaixa->setObjectName(QStringLiteral("TimerFechaCaixa"));
    TimerFechaCaixa->setInterval(10000);
    connect(TimerFechaCaixa, &QTimer::timeout, this, &TFormPrincipal::VerificaFechamentoObrigatorio);
    TimerAutoContingency = new QTimer(this);
    TimerAutoContingency->setObjectName(QStringLiteral("TimerAutoContingency"));
    TimerAutoContingency->setInterval(10000);
    connect(TimerAutoContingency, &QTimer::timeout, this, &TFormPrincipal::TimerAutoContingencyTimer);
    mnuCaixa = new QMenu(this);
    mnuCaixa->setObjectName(QStringLiteral("mnuCaixa"));
    QAction *fechamento = mnuCaixa->addAction(QStringLiteral("Fechamento do Caixa"));
    fechamento->setObjectName(QStringLiteral("F9FechamentodoCaixa1"));
    connect(fechamento, &QAction::triggered, this, &TFormPrincipal::F9FechamentodoCaixa1Click);
    QAction *sangria = mnuCaixa->addAction(QStringLiteral("Sangria"));
    sangria->setObjectName(QStringLiteral("Sangria1"));
    connect(sangria, &QAction::triggered, this, &TFormPrincipal::Sangria1Click);
    QAction *suprimento = mnuCaixa->addAction(QStringLiteral("Suprimento"));
    suprimento->setObjectName(QStringLiteral("Suprimento1"));
    connect(suprimento, &QAction::triggered, this, &TFormPrincipal::Suprimento1Click);
    criaMenus();
}

// Built anew at each call, so a caller that asks again after an action sees what that action
// changed, such as the product grid having been hidden.
EstadoTeclado TFormPrincipal::estadoTeclado() const
{
    EstadoTeclado e;
    e.emVenda = bCupomAberto;
    e.gradeVisivel = DBGridProdutos->isVisible();
    e.recebimentoAtivo = imgRecebimento->isEnabled();
    e.cotacoesDisponiveis = ExibeCotacoes(m_dm.SQLConnPrincipal);
    return e;
}

// Answering true means the control never sees the event; answering false lets it through. Each
// branch is told apart by the object and the event type together, and what matches none goes to
// the base class.
bool TFormPrincipal::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == EditComando && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const int codigo = tecla->key();
        // The keys that are commands and not text. After dispatch they are swallowed: the line
        // edit would ignore a key such as F2, which would then climb to keyPressEvent and be
        // dispatched a second time. Letters and digits answer false and get typed. P and C count
        // only with Alt.
        const bool deComando =
            (codigo >= Qt::Key_F1 && codigo <= Qt::Key_F12) || codigo == Qt::Key_Escape ||
            codigo == Qt::Key_Insert ||
            ((tecla->modifiers() & Qt::AltModifier) && (codigo == Qt::Key_P || codigo == Qt::Key_C));
        // Shift+C switches the composition choice of the next item (then the key is swallowed).
        if (codigo == Qt::Key_C && (tecla->modifiers() & Qt::ShiftModifier) &&
            !(tecla->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) && m_ganchos.alternaComposicao &&
            m_ganchos.alternaComposicao())
            return true;
        // A Shift+C whose hook is empty or answers false also comes down here and is then typed as
        // an ordinary letter.
        EditComandoKeyDown(tecla);
        // Enter is dispatched as a key first and registers the item afterwards. It is swallowed
        // even when the line is empty and nothing was registered.
        if (codigo == Qt::Key_Return || codigo == Qt::Key_Enter) {
            EditComandoKeyPress(codigo);
            return true;
        }
        return deComando;
    }
    if (objeto == GridCupom && evento->type() == QEvent::KeyPress)
        return GridCupomKeyDown(static_cast<QKeyEvent *>(evento));
    // The release is passed on to the line edit as well, unlike the command keys of the press.
    if (objeto == EditComando && evento->type() == QEvent::KeyRelease) {
        EditComandoKeyUp(static_cast<QKeyEvent *>(evento)->key());
        return false;
    }
    if (objeto == imgMinimize && evento->type() == QEvent::MouseButtonRelease) {
        showMinimized();
        // Focus goes back to the command line so that typing works as soon as the window is
        // restored.
        EditComando->setFocus();
        return true;
    }
    if (objeto == imgSair && evento->type() == QEvent::MouseButtonRelease) {
        // The icon leaves the program; it never gives up an open sale.
        if (!bCupomAberto)
            ButtonESCClick();
        // Taken even when a sale is open and nothing was done: a release the label ignores climbs
        // to the window, where mouseReleaseEvent calls ButtonESCClick and would offer to cancel
        // that sale. The other icons answer true for the same reason.
        return true;
    }
    if (objeto == imgVendas && evento->type() == QEvent::MouseButtonRelease) {
        if (!bCupomAberto)
            VendasEmitidasClick();
        return true;
    }
    if (objeto == imgRecebimento && evento->type() == QEvent::MouseButtonRelease) {
        imgRecebimentoClick();
        return true;
    }
    if (objeto == imgConfiguracoes && evento->type() == QEvent::MouseButtonRelease) {
        if (!bCupomAberto)
            ConfiguracoesClick();
        return true;
    }
    return QMainWindow::eventFilter(objeto, evento);
}

// Answers true on each path, so the table's own key handling, such as its search by typed text,
// never runs.
bool TFormPrincipal::GridCupomKeyDown(QKeyEvent *evento)
{
    const int tecla = evento->key();
    QAbstractItemModel *modelo = GridCupom->model();
    // The view may have no model. That counts as zero lines, and the return on zero below keeps
    // the null model from being used.
    const int linhas = modelo ? modelo->rowCount() : 0;
    if (tecla == Qt::Key_Delete)
        return true; // the lines are never edited here
    if (tecla == Qt::Key_Up || tecla == Qt::Key_Down || tecla == Qt::Key_PageUp ||
        tecla == Qt::Key_PageDown) {
        if (linhas == 0)
            return true;
        // Both qMax calls keep the values at 1 or more: the first avoids a division by zero, the
        // second makes a page key move even when the view is lower than one row. With a viewport
        // of 200 pixels and rows of 24, a page is 8 lines.
        const int altura = qMax(1, GridCupom->verticalHeader()->defaultSectionSize());
        const int pagina = qMax(1, GridCupom->viewport()->height() / altura);
        const QModelIndex atual = GridCupom->currentIndex();
        // With no current line the movement starts from the last one: of 10 lines, Up then goes to
        // index 8.
        int linha = atual.isValid() ? atual.row() : linhas - 1;
        if (tecla == Qt::Key_Up)
            linha -= 1;
        else if (tecla == Qt::Key_Down)
            linha += 1;
        else if (tecla == Qt::Key_PageUp)
            linha -= pagina;
        else
            linha += pagina;
        // Keeps the target inside the list. With 3 lines, PageDown from index 2 by 8 gives 10,
        // which comes back to 2; Up from index 0 stays at 0.
        linha = qBound(0, linha, linhas - 1);
        GridCupom->setCurrentIndex(modelo->index(linha, 0));
        GridCupom->scrollTo(modelo->index(linha, 0));
        return true;
    }
    // Qt numbers the function keys in sequence, so the range test covers F3 to F9. F1, F2 and F10
    // to F12 pressed on the grid run nothing and just give the focus back.
    if (tecla >= Qt::Key_F3 && tecla <= Qt::Key_F9)
        EditComandoKeyDown(evento);
    EditComando->setFocus();
    // the keypad's digits arrive as the digits themselves; keys without a character add nothing
    const QString texto = evento->text();
    // Enter and Backspace do carry a text, but a control character; the isPrint test keeps it out
    // of the command. The key joins the end wherever the cursor was: "12" and a typed 3 give
    // "123".
    if (!texto.isEmpty() && texto.at(0).isPrint()) {
        EditComando->setText(EditComando->text() + texto);
        EditComando->setCursorPosition(int(EditComando->text().size()));
    }
    return true;
}

// The quick-closing flag is cleared at each key, so that a quick closing does not carry over to a
// later plain F3; executaAcao sets it again when the key asks for it.
void TFormPrincipal::EditComandoKeyDown(QKeyEvent *evento)
{
    FinalizaRapido = false;
    // The state goes in as a function and not as a value, so it can be read again between two
    // actions of the same key. m_ultimasAcoes is replaced only when the dispatch returns; a
    // handler running meanwhile still finds the previous key's actions there.
    m_ultimasAcoes = DespachaTecla([this] { return estadoTeclado(); }, evento->key(), evento->modifiers(),
                                   [this](AcaoTecla acao) { executaAcao(acao); });
}

void TFormPrincipal::EditComandoKeyPress(int tecla)
{
    // The composition switch of Shift+C comes with the item entry.
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !EditComando->text().isEmpty())
        m_ganchos.registraItem ? m_ganchos.registraItem() : naoDisponivel();
}

void TFormPrincipal::EditComandoKeyUp(int tecla)
{
    // The product search steps of this handler come with the item entry.
    if (tecla == Qt::Key_Escape)
        DBGridProdutos->hide();
    // F5 is handled here, on release, and has no case in executaAcao. The program to start comes
    // from the installation's settings.
    if (tecla == Qt::Key_F5)
        shared::IniciaConsultaPreco(
            shared::LeConfiguracaoInstalacao(QStringLiteral("PROGRAMAS"), QStringLiteral("CONSULTA_PRECO")));
}

// An empty line changes nothing, so clearing the command leaves the last text on the display.
void TFormPrincipal::EditComandoChange()
{
    if (bCupomAberto && !EditComando->text().isEmpty())
        LabelDisplay->setText(EditComando->text());
}

// The sale's keys go through trigger(), so they reach the handlers by the connections made in
// criaBotoes. There is no default case: a new AcaoTecla value does nothing until it gets its own.
void TFormPrincipal::executaAcao(AcaoTecla acao)
{
    switch (acao) {
    case AcaoTecla::OcultaGrade:
        DBGridProdutos->hide();
        break;
    case AcaoTecla::Esc:
        ButtonESC->trigger();
        break;
    case AcaoTecla::F1:
        ButtonF1->trigger();
        break;
    case AcaoTecla::F2:
        ButtonF2->trigger();
        break;
    case AcaoTecla::FinalizaRapido:
        // Must come before the trigger: the connection is direct, so ButtonF3Click runs inside it
        // and passes the flag on to finalizaVenda.
        FinalizaRapido = true;
        ButtonF3->trigger();
        break;
    case AcaoTecla::F3:
        ButtonF3->trigger();
        break;
    case AcaoTecla::F4:
        ButtonF4->trigger();
        break;
    case AcaoTecla::F6:
        ButtonF6->trigger();
        break;
    case AcaoTecla::F8:
        ButtonF8->trigger();
        break;
    case AcaoTecla::F9:
        ButtonF9->trigger();
        break;
    case AcaoTecla::MenuCaixa:
        // The icon's position is relative to PanelBotoes, so the panel's offset is added before
        // mapping to the screen. With the panel at x 0 and the icon at 10, 40 wide, the menu opens
        // at x 80 of the window. popup() returns at once; the chosen entry runs later through its
        // own connection.
        mnuCaixa->popup(mapToGlobal(
            QPoint(imgVendas->x() + PanelBotoes->x() + imgVendas->width() + 30, PanelBotoes->y() + 30)));
        break;
    case AcaoTecla::Configuracoes:
        ConfiguracoesClick();
        break;
    case AcaoTecla::Gaveta:
        AbreGaveta(true);
        break;
    case AcaoTecla::Importacao:
        ImportaDocumento();
        break;
    case AcaoTecla::Cotacoes:
        MostraCotacoes();
        break;
    case AcaoTecla::Vendas:
        VendasEmitidasClick();
        break;
    case AcaoTecla::Sobre:
        imgSobreClick();
        break;
    case AcaoTecla::Recebimento:
        imgRecebimentoClick();
        break;
    case AcaoTecla::TabelaPreco:
        m_ganchos.escolheTabelaPreco ? m_ganchos.escolheTabelaPreco() : naoDisponivel();
        break;
    }
}

void TFormPrincipal::naoDisponivel()
{
    shared::MostraMensagem(QStringLiteral("Ainda não disponível nesta versão"),
                           platform::MessageKind::Information);
}

// Also reached from the exit icon and from mouse releases on the window. What it does depends on
// bCupomAberto alone: an open sale is given up, otherwise the program is left.
void TFormPrincipal::ButtonESCClick()
{
    if (bCupomAberto) {
        platform::db::Connection &conexao = m_dm.SQLConnPrincipal;
        // The tests run from left to right, so the supervisor's window appears only when the
        // parameter is "S" and the cashier is neither 0 nor a supervisor. A refusal leaves the
        // sale open as it was.
        if (shared::LeParametro(conexao, QStringLiteral("NFCE_SENHA_DESISTENCIA_VENDA")).trimmed() ==
                QLatin1String("S") &&
            !(IdFuncionario == 0 || shared::FuncionarioSupervisor(conexao, IdFuncionario)) &&
            !AutorizacaoSupervisor(OperacaoGeral))
            return;
        CancelaVendaAtual(true);
        return;
    }
    if (shared::CaixaMensagem(QStringLiteral("Deseja sair do sistema?"), QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes)
        m_ganchos.encerraProcesso(0);
}

void TFormPrincipal::ButtonF1Click()
{
    m_ganchos.ajuda ? m_ganchos.ajuda() : naoDisponivel();
}

void TFormPrincipal::ButtonF2Click()
{
    // Tested first, so that the stock registers are not worked out for a sale that cannot open.
    if (!m_ganchos.abreCupom) {
        naoDisponivel();
        return;
    }
    // The answer is not used: the sale opens even when the stock step fails, since that step shows
    // its own messages.
    if (!bCupomAberto && TEmitente::UF.trimmed().toUpper() == QLatin1String("SC"))
        Func_AtualizaEstoquePrimeiroDocumentoFiscal(1);
    m_ganchos.abreCupom();
}

void TFormPrincipal::ButtonF3Click()
{
    OcultaFotoProduto();
    // While the product search grid is showing, F3 closes no sale; the contingency checks below
    // run all the same.
    if (!DBGridProdutos->isVisible()) {
        if (m_ganchos.finalizaVenda)
            m_ganchos.finalizaVenda(FinalizaRapido);
        else
            naoDisponivel();
    }
    VerificaContingencia(false);
    // An active timer means an automatic contingency check is under way; its step runs now instead
    // of waiting up to 10 seconds for the next tick.
    if (TimerAutoContingency->isActive())
        TimerAutoContingencyTimer();
}

void TFormPrincipal::ButtonF4Click()
{
    m_ganchos.cancelaUltimoItem ? m_ganchos.cancelaUltimoItem() : naoDisponivel();
}

void TFormPrincipal::ButtonF6Click()
{
    // Authorisation is asked here whatever the parameters say and under the cancellation code,
    // whereas ESC asks under the general code and only when its parameter is "S".
    if (!AutorizacaoSupervisor(OperacaoCancelamento))
        return;
    CancelaVendaAtual(true);
}

void TFormPrincipal::ButtonF8Click()
{
    m_ganchos.descontoAcrescimo ? m_ganchos.descontoAcrescimo() : naoDisponivel();
}

void TFormPrincipal::ButtonF9Click()
{
    // Read at each press, so a changed parameter counts from the next one. Spaces are trimmed but
    // the case matters: " S " passes, "s" does not.
    if (shared::LeParametro(m_dm.SQLConnPrincipal, QStringLiteral("NFCE_PERMITE_ALTERAR_VL_UNIT"))
            .trimmed() != QLatin1String("S")) {
        shared::MostraMensagem(
            QStringLiteral("Opção de alteração de valor unitário não está ativa nas configurações."),
            platform::MessageKind::Information);
        return;
    }
    m_ganchos.valorUnitario ? m_ganchos.valorUnitario() : naoDisponivel();
}

void TFormPrincipal::CancelaVendaAtual(bool perguntar)
{
    if (perguntar && shared::CaixaMensagem(
                         QStringLiteral("Deseja cancelar a venda atual?"), QStringLiteral("Cancelar venda"),
                         platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    // The destructor runs the rollback when the method ends, after the screen is back in its free
    // state and even if one of the steps throws. It is declared after the question, so answering
    // No undoes nothing. The hook must not throw, because an exception leaving a destructor ends
    // the program.
    struct Desfaz
    {
        const std::function<void()> &desfaz;
        ~Desfaz()
        {
            if (desfaz)
                desfaz();
        }
    } desfaz{m_ganchos.desfazVenda};
    ValorUnitarioAlterado = platform::Currency();
    OcultaFotoProduto();
    // Cleared before CupomAberto(false) and before the rollback, so both find the form with no
    // sale open.
    bCupomAberto = false;
    CupomAberto(false);
    // Removes the found products but keeps the columns and their headers, which clear() would not.
    DBGridProdutos->setRowCount(0);
}

void TFormPrincipal::AbreGaveta(bool senhaSupervisor)
{
    platform::db::Connection &conexao = m_dm.SQLConnPrincipal;
    if (senhaSupervisor) {
        TFormSenhaSupervisor senha(conexao, this);
        m_ganchos.executaModal(senha);
        // The dialog itself is asked, not the modal result, so closing it without a valid password
        // opens nothing.
        if (!senha.senhaValida())
            return;
    }
    TConfigGaveta config;
    QString erro;
    if (!LeConfigGaveta(LeitorGaveta(conexao, Configuracoes.sArquivoIni), config, &erro)) {
        shared::MostraMensagem(erro, platform::MessageKind::Warning);
        return;
    }
    // The drawer opens in one of two ways: through a print on the station's printer, or by a
    // command sent to it directly. The first ends here and never creates the printer object.
    if (!config.porComando) {
        AbreGavetaImpressao(conexao, Configuracoes.sArquivoIni);
        return;
    }
    try {
        // Created inside the try, so a failure to set up the printer is told to the cashier like a
        // failure of the command itself.
        platform::posprinter::TFscPosPrinter impressora;
        AbreGavetaComando(config, impressora);
    } catch (const std::exception &e) {
        shared::MostraMensagem(QStringLiteral("Não foi possível abrir a gaveta: ") +
                                   QString::fromUtf8(e.what()),
                               platform::MessageKind::Warning);
    }
}

void TFormPrincipal::ImprimeAberturaCaixa(int movimento)
{
    // The pos:: is needed: inside the class the plain name finds this method, which hides the free
    // function with its four arguments.
    pos::ImprimeAberturaCaixa(m_dm.SQLConnPrincipal, movimento, NomeFuncionario, Configuracoes.sArquivoIni);
}

bool TFormPrincipal::CaixaAbertoOuAbre(const QString &mensagemFechado)
{
    platform::db::Connection &conexao = m_dm.SQLConnPrincipal;
    // CaixaAberto answers the open movement's number, or 0 when there is none. A register already
    // open passes with no question and no receipt.
    if (TPdv::CaixaAberto(iCaixa, &conexao) != 0)
        return true;
    if (m_ganchos.abreCaixa)
        m_ganchos.abreCaixa();
    // Asked again because the cashier may have left the opening form without opening. If it now
    // answers 15, the receipt is that of movement 15; if still 0, the caller's message is shown.
    const int movimento = TPdv::CaixaAberto(iCaixa, &conexao);
    if (movimento == 0) {
        shared::MostraMensagem(mensagemFechado, platform::MessageKind::Information);
        return false;
    }
    AtualizaRotuloCaixa();
    // Only the printing depends on this answer; the register is open and the method answers true
    // either way.
    if (shared::CaixaMensagem(QStringLiteral("Deseja imprimir o comprovante de abertura de caixa?"),
                              QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes)
        ImprimeAberturaCaixa(movimento);
    return true;
}

void TFormPrincipal::ImportaDocumento()
{
    // The register comes first: a refused opening has already shown its message, and the import is
    // not reached.
    if (!CaixaAbertoOuAbre(QStringLiteral("Caixa fechado. Abra o caixa para importar documentos.")))
        return;
    if (m_ganchos.importaDocumento)
        m_ganchos.importaDocumento();
    else
        naoDisponivel();
}

void TFormPrincipal::F9FechamentodoCaixa1Click()
{
    if (bCupomAberto)
        return;
    platform::db::Connection &conexao = m_dm.SQLConnPrincipal;
    // Unless the parameter is "S", the closing window opens even with no open movement and only
    // register number 0 is refused. With "S" an open movement is required.
    if (shared::LeParametro(conexao, QStringLiteral("NFCE_FECHAMENTO_CAIXA_CEGAS")).trimmed() !=
        QLatin1String("S")) {
        if (iCaixa == 0) {
            shared::MostraMensagem(
                QStringLiteral("Nenhum caixa ativo, entre nas configurações e ative os caixas "
                               "necessários."),
                platform::MessageKind::Information);
            return;
        }
        fechamentoCaixa();
    } else {
        if (TPdv::CaixaAberto(iCaixa, &conexao) == 0) {
            shared::MostraMensagem(QStringLiteral("Caixa já encerrado!"), platform::MessageKind::Information);
            return;
        }
        fechamentoCaixa();
    }
    AtualizaRotuloCaixa();
    // Starts the closing-hour rule afresh, so the next movement gets its own notice. The check
    // that follows sets FFecharCaixa again at once if the register was left open past its hour.
    FFecharCaixa = FAvisouFecharCaixa = false;
    VerificaFechamentoObrigatorio();
}

void TFormPrincipal::VerificaFechamentoObrigatorio()
{
    platform::db::Connection &conexao = m_dm.SQLConnPrincipal;
    if (shared::LeParametro(conexao, QStringLiteral("NFCE_FECHAR_CAIXA_OBRIGAR")).trimmed() !=
        QLatin1String("S")) {
        // With the timer stopped, turning the parameter back on is noticed only when something
        // else calls this method, as the register closing does.
        TimerFechaCaixa->stop();
        FFecharCaixa = false;
        return;
    }
    // Tested because start() on a running timer would begin its interval again, and this method is
    // also called between ticks.
    if (!TimerFechaCaixa->isActive())
        TimerFechaCaixa->start();
    const int movimento = TPdv::CaixaAberto(iCaixa, &conexao);
    // With no open movement there is nothing to close; the timer keeps running so that a register
    // opened later is watched.
    if (movimento == 0)
        return;
    const TAberturaMovimento mov = LeAberturaMovimento(conexao, movimento);
    if (!mov.lido)
        return;
    const QString horario = shared::LeParametro(conexao, QStringLiteral("NFCE_FECHAR_CAIXA_HORARIO"));
    const QDateTime agora = m_ganchos.agora ? m_ganchos.agora() : QDateTime::currentDateTime();
    const TFechamentoObrigatorio r = RegraFechamentoObrigatorio(mov.abertura, agora, horario);
    // The text last complained about is kept. A wrong "abc" is told once and stays silent at the
    // next ticks; changing it to another wrong text brings one new message.
    if (!r.erro.isEmpty()) {
        // Said once for each wrong value, not at every tick.
        if (m_horarioInvalidoAvisado != horario)
            shared::MostraMensagem(r.erro, platform::MessageKind::Warning);
        m_horarioInvalidoAvisado = horario;
        return;
    }
    // When the rule reports no change, FFecharCaixa keeps the value of the earlier check.
    if (r.mudaFechar)
        FFecharCaixa = r.fechar;
    // With a sale open the notice waits: FAvisouFecharCaixa stays false, so a later tick shows it
    // once the sale has ended.
    if (r.avisar && !bCupomAberto && !FAvisouFecharCaixa) {
        shared::MostraMensagem(QStringLiteral("Atenção, o caixa deve ser fechado até as ") + horario +
                                   QStringLiteral("."),
                               platform::MessageKind::Warning);
        FAvisouFecharCaixa = true;
    }
}

void TFormPrincipal::keyPressEvent(QKeyEvent *evento)
{
    // Keys that reach the form itself (the command line lost the focus) take the same road.
    EditComandoKeyDown(evento);
    // The key itself adds no text to the command line; the next one is typed there. Enter
    // registers no item by this road, as only the event filter calls EditComandoKeyPress.
    EditComando->setFocus();
}

void TFormPrincipal::keyReleaseEvent(QKeyEvent *evento)
{
    QMainWindow::keyReleaseEvent(evento);
}

// A release that no child took arrives here and counts as ESC: the question to leave, or to cancel
// when a sale is open. A new clickable control must therefore consume its own release.
void TFormPrincipal::mouseReleaseEvent(QMouseEvent *evento)
{
    QMainWindow::mouseReleaseEvent(evento);
    ButtonESCClick();
}

} // namespace tavil::pos
