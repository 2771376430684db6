/*
 * Asks for the sale's customer at closing, with the contact data, the ways of sending the receipt
 * and the notes printed on it. Leaving the name edit searches the registrations; one match is
 * taken at once, several go to a list laid over the fields. The customer taken is held in
 * m_escolhido, which drives the label, the buttons and the messenger option. Nothing on screen
 * reaches m_gravacao until btnOkClick has passed the checks; leaving through btnSairClick writes
 * nothing to the sale. An event filter on the child widgets handles the keyboard and the focus
 * changes that start searches.
 */
#include "pos/sale/ui/closing/customer_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include "platform/core/field_type.h"
#include "platform/db/connection.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/shift/ui/supervisor_form.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/connection_setup.h"
#include "shared/routines/finance/cashback.h"
#include "shared/routines/finance/credito_recebimentos.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/registrations/registration_lookups.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"
#include "shared/routines/ui/form_connection.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::pos::fechamento {

namespace {

const QString kSecao = QStringLiteral("Cliente");

QLineEdit *edit(QWidget *pai, const char *nome, const QRect &r, int limite)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setGeometry(r);
    e->setMaxLength(limite);
    return e;
}

QLabel *rotulo(QWidget *pai, const QString &texto, const QRect &r)
{
    auto *l = new QLabel(texto, pai);
    l->setGeometry(r);
    return l;
}

QPushButton *botao(QWidget *pai, const char *nome, const QString &texto, const QString &dica, const QRect &r)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    b->setGeometry(r);
    // Clicking one of these buttons leaves the focus where it is. With a focus policy, a click
    // would take it from the name edit and start the search that runs on leaving it.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QCheckBox *caixa(QWidget *pai, const char *nome, const QString &texto, const QRect &r)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setGeometry(r);
    return c;
}

} // namespace

// The controls have to exist before the sale's data is put in them, and the event filter goes on
// last, when findChildren can reach every one of them. Settings that depend on the dialog being on
// screen wait for FormShow.
TFormFechamentoCliente::TFormFechamentoCliente(TGravacaoVenda &gravacao, TContextoCliente contexto,
                                               QWidget *parent)
    : shared::TFormPadraoCFe(parent), m_gravacao(gravacao), m_ctx(std::move(contexto))
{
    setObjectName(QStringLiteral("FormFechamentoCliente"));
    setWindowTitle(QStringLiteral("Finalizando Venda - Cliente"));
    resize(640, 470);
    criaControles();
    platform::db::Connection &conexao = m_gravacao.Connection();
    const TClienteAberto &cli = m_gravacao.Aberta.cliente;
    if (!cli.nome.isEmpty()) {
        EditNomeCliente->setText(cli.nome);
        // Kept as text and only for a sale that already has a customer name; otherwise it stays
        // empty. btnOkClick hands it to the checks that compare the earlier customer with the new
        // one.
        clienteAnterior = QString::number(cli.idCliente);
    }
    EditCPFCNPJ->setText(cli.cpfCnpj);
    EditEmail->setText(cli.email);
    edtFone->setText(cli.celular);
    const int id = cli.idCliente;
    if (id > 0) {
        // The registration is read again for its other fields, but the name is replaced by the one
        // in the edit. btnOkClick takes the customer as registered only if the two names agree, so
        // with a different registered name an untouched dialog would save the sale with customer
        // id 0.
        m_escolhido = ClienteFechamentoPorId(conexao, id);
        if (m_escolhido)
            m_escolhido->nome = EditNomeCliente->text(); // the name the sale carries
        lbCliente->setText(QStringLiteral("%1 - %2").arg(id).arg(EditNomeCliente->text()));
    }
    QString infCpl = QString(m_gravacao.Aberta.cabecalho.informacaoComplementar)
                         .replace(QStringLiteral("||"), QStringLiteral("\n"));
    // The default message from the ini file is used only when the sale has no notes of its own. In
    // both sources "||" stands for a line break, so "A||B" shows as two lines.
    if (infCpl.trimmed().isEmpty()) {
        const QString mensagem =
            shared::LeParametroIni(m_ctx.arquivoIni, QStringLiteral("CAIXA"), QStringLiteral("MENSAGEM"),
                                   platform::ftString, QString())
                .toString()
                .replace(QStringLiteral("||"), QStringLiteral("\n"));
        if (!mensagem.trimmed().isEmpty())
            infCpl += mensagem;
    }
    // Leaves the cursor a fresh line after existing text. btnOkClick trims the text before saving,
    // so these line breaks don't pile up each time the dialog is opened.
    if (!infCpl.isEmpty())
        infCpl += QStringLiteral("\n");
    mmInfCpl->setPlainText(infCpl);
    // Read back from the control, not copied from infCpl, so that the comparison made on Enter
    // uses text the control has handled in the same way.
    FMsgComplementarOriginal = mmInfCpl->toPlainText();
    panelSPC->setVisible(shared::LeParametro(conexao, QStringLiteral("SPC_UTILIZA_CONSULTA_API")).trimmed() ==
                         QStringLiteral("S"));
    ajustaBotoes();
    // findChildren goes down through the nested widgets too, so the check boxes inside the group
    // are covered. A control created after this loop would get none of the keyboard handling.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

// Builds the window by hand with fixed positions. The constructor has already resized the dialog,
// and the two buttons at the bottom are placed from its width.
void TFormFechamentoCliente::criaControles()
{
    rotulo(this, QStringLiteral("Informe o cliente desta venda:"), QRect(15, 45, 300, 20));
    EditNomeCliente = edit(this, "EditNomeCliente", QRect(15, 68, 330, 26), 60);
    SpeedButtonProcura = new QToolButton(this);
    SpeedButtonProcura->setObjectName(QStringLiteral("SpeedButtonProcura"));
    SpeedButtonProcura->setText(QStringLiteral("..."));
    SpeedButtonProcura->setGeometry(348, 68, 28, 26);
    SpeedButtonProcura->setFocusPolicy(Qt::NoFocus);
    PopupMenuPesquisaCliente = new QMenu(this);
    PopupMenuPesquisaCliente->setObjectName(QStringLiteral("PopupMenuPesquisaCliente"));
    const auto item = [this](const char *nome, const QString &t) {
        QAction *a = PopupMenuPesquisaCliente->addAction(t);
        a->setObjectName(QString::fromLatin1(nome));
        a->setCheckable(true);
        return a;
    };
    PesquisarCampoInteiroCliente = item("PesquisarCampoInteiroCliente", QStringLiteral("Campo inteiro"));
    PesquisarComecandoComCliente = item("PesquisarComecandoComCliente", QStringLiteral("Começando com"));
    PesquisarContendoCliente = item("PesquisarContendoCliente", QStringLiteral("Contendo"));
    PopupMenuPesquisaCliente->addSeparator();
    ProcurarpeloNomeFantasia1 =
        item("ProcurarpeloNomeFantasia1", QStringLiteral("Procurar pelo Nome Fantasia"));
    // Only a starting choice, so that one mode is set before FormShow applies the saved one.
    PesquisarComecandoComCliente->setChecked(true);
    // The three modes exclude each other through escolheModo. The fantasy name option below is a
    // switch of its own: turning it on or off leaves the mode alone, but choosing a mode turns it
    // off.
    for (QAction *a : {PesquisarCampoInteiroCliente, PesquisarComecandoComCliente, PesquisarContendoCliente})
        connect(a, &QAction::triggered, this, [this, a] { escolheModo(a); });
    connect(ProcurarpeloNomeFantasia1, &QAction::triggered, this, [this] {
        if (!EditNomeCliente->text().trimmed().isEmpty())
            Pesquisa();
    });
    connect(SpeedButtonProcura, &QToolButton::clicked, this,
            [this] { PopupMenuPesquisaCliente->popup(QCursor::pos()); });
    BitBtnNovoCliente = botao(this, "BitBtnNovoCliente", QStringLiteral("+"), QStringLiteral("Novo cadastro"),
                              QRect(379, 68, 30, 26));
    btnClienteAlterar = botao(this, "btnClienteAlterar", QStringLiteral("✎"),
                              QStringLiteral("Alterar cadastro"), QRect(412, 68, 30, 26));
    panelSPC = new QFrame(this);
    panelSPC->setObjectName(QStringLiteral("panelSPC"));
    panelSPC->setGeometry(445, 68, 50, 26);
    sbSPC = botao(panelSPC, "sbSPC", QStringLiteral("SPC"), QString(), QRect(0, 0, 50, 26));
    btnConsultaCredito = botao(this, "btnConsultaCredito", QStringLiteral("R$"),
                               QStringLiteral("Consulta crédito do cliente na Loja"), QRect(498, 68, 40, 26));
    btnCashback = botao(this, "btnCashback", QStringLiteral("CB"),
                        QStringLiteral("Consulta Cashback do Cliente"), QRect(541, 68, 40, 26));
    // Both stay hidden until ajustaBotoes finds a customer with a credit balance or a cashback
    // programme.
    btnConsultaCredito->hide();
    btnCashback->hide();
    shared::RequerFormulario(BitBtnNovoCliente, QStringLiteral("TFormCadClientes"));
    shared::RequerFormulario(btnClienteAlterar, QStringLiteral("TFormCadClientes"));
    connect(BitBtnNovoCliente, &QPushButton::clicked, this, [this] { BitBtnNovoClienteClick(); });
    connect(btnClienteAlterar, &QPushButton::clicked, this, [this] { btnClienteAlterarClick(); });
    shared::RequerFormulario(sbSPC, QStringLiteral("TformConsultaSPC"));
    shared::RequerFormulario(btnConsultaCredito, QStringLiteral("TFinserirCreditoCliente"));
    shared::RequerFormulario(btnCashback, QStringLiteral("TFHistCashback"));
    connect(sbSPC, &QPushButton::clicked, this, [this] { sbSPCClick(); });
    connect(btnConsultaCredito, &QPushButton::clicked, this, [this] { btnConsultaCreditoClick(); });
    connect(btnCashback, &QPushButton::clicked, this, [this] { btnCashbackClick(); });
    lbCliente = new QLabel(QStringLiteral("Cliente não cadastrado"), this);
    lbCliente->setObjectName(QStringLiteral("lbCliente"));
    lbCliente->setGeometry(15, 96, 560, 18);
    rotulo(this, QStringLiteral("CPF/CNPJ"), QRect(15, 118, 150, 18));
    EditCPFCNPJ = edit(this, "EditCPFCNPJ", QRect(15, 136, 170, 26), 18);
    rotulo(this, QStringLiteral("E-mail"), QRect(195, 118, 200, 18));
    EditEmail = edit(this, "EditEmail", QRect(195, 136, 240, 26), 50);
    rotulo(this, QStringLiteral("Celular"), QRect(445, 118, 150, 18));
    edtFone = edit(this, "edtFone", QRect(445, 136, 180, 26), 50);
    groupFecharCupom = new QGroupBox(QStringLiteral("Ao fechar cupom"), this);
    groupFecharCupom->setObjectName(QStringLiteral("groupFecharCupom"));
    groupFecharCupom->setGeometry(15, 170, 610, 56);
    chkEnviaSMS = caixa(groupFecharCupom, "chkEnviaSMS", QStringLiteral("Envia SMS"), QRect(10, 22, 100, 24));
    chkEnviaWhats = caixa(groupFecharCupom, "chkEnviaWhats", QStringLiteral("Envia Link WhatsApp"),
                          QRect(110, 22, 150, 24));
    chkEnviarEmail =
        caixa(groupFecharCupom, "chkEnviarEmail", QStringLiteral("Envia e-mail"), QRect(265, 22, 100, 24));
    chkImprimir = caixa(groupFecharCupom, "chkImprimir", QStringLiteral("Imprime"), QRect(370, 22, 80, 24));
    cbMessenger =
        caixa(groupFecharCupom, "cbMessenger", QStringLiteral("Envia XML WhatsApp"), QRect(455, 22, 150, 24));
    rotulo(this, QStringLiteral("Informações Complementares (Será impresso no documento):"),
           QRect(15, 232, 500, 18));
    mmInfCpl = new QPlainTextEdit(this);
    mmInfCpl->setObjectName(QStringLiteral("mmInfCpl"));
    mmInfCpl->setGeometry(15, 252, 610, 110);
    chkEnt_Domicilio =
        caixa(this, "chkEnt_Domicilio", QStringLiteral("Entrega a domicílio"), QRect(15, 368, 200, 24));
    rotulo(this, QStringLiteral("Obrigatório em vendas a prazo ou Entrega a domicílio."),
           QRect(220, 368, 400, 24));
    // Covers the fields under the name while it is shown and is hidden the rest of the time. Its
    // rows keep the order of m_encontrados, so a row number is also the index of the customer.
    DBGridClientes = new QListWidget(this);
    DBGridClientes->setObjectName(QStringLiteral("DBGridClientes"));
    DBGridClientes->setGeometry(15, 114, 330, 200);
    DBGridClientes->hide();
    connect(DBGridClientes, &QListWidget::itemClicked, this,
            [this] { EscolheCliente(DBGridClientes->currentRow()); });
    // With a width of 640 this puts OK at 400 and the exit button at 518.
    btnOk->move(width() - 2 * 110 - 20, 420);
    btnSair->move(width() - 110 - 12, 420);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { btnSairClick(); });
    setTabOrder(EditNomeCliente, EditCPFCNPJ);
    setTabOrder(EditCPFCNPJ, EditEmail);
    setTabOrder(EditEmail, edtFone);
    setTabOrder(edtFone, chkEnviaSMS);
}

// Runs FormShow only the first time. A dialog hidden and shown again would otherwise lose the
// choices made in it to the saved settings.
void TFormFechamentoCliente::showEvent(QShowEvent *evento)
{
    shared::TFormPadraoCFe::showEvent(evento);
    if (m_mostrado)
        return;
    m_mostrado = true;
    FormShow();
}

// Loads the remembered choices and sets which options apply to the document type. For SAT, sending
// by e-mail is off and printing is on, both hidden. For the others, printing is offered only when
// bImprimir_NFCe is off; when it is on, the box is hidden and ticked.
void TFormFechamentoCliente::FormShow()
{
    const bool sat = m_ctx.tipoDocumento == QStringLiteral("SAT");
    if (sat) {
        chkEnviarEmail->hide();
        chkEnviarEmail->setChecked(false);
        chkImprimir->hide();
        chkImprimir->setChecked(true);
    } else {
        chkImprimir->setVisible(!m_ctx.bImprimir_NFCe);
        chkImprimir->setChecked(m_ctx.bImprimir_NFCe);
    }
    const auto le = [this](const char *chave, int tipo, const QVariant &padrao) {
        return shared::LeParametroIni(m_ctx.arquivoIni, kSecao, QString::fromLatin1(chave), tipo, padrao);
    };
    chkEnviaSMS->setChecked(le("SMS", platform::ftBoolean, false).toBool());
    chkEnviaWhats->setChecked(le("whats", platform::ftBoolean, false).toBool());
    chkEnviarEmail->setChecked(!sat && le("email", platform::ftBoolean, false).toBool());
    // A hidden box keeps the value forced above; the saved choice counts only where the operator
    // can see and change it.
    if (chkImprimir->isVisibleTo(this))
        chkImprimir->setChecked(le("imprime", platform::ftBoolean, false).toBool());
    // The saved number 0 means the whole field and 2 means containing; 1, a missing entry or any
    // other number falls back to starting with.
    const int modo = le("TipoPesquisa", platform::ftInteger, 1).toInt();
    escolheModo(modo == 0   ? PesquisarCampoInteiroCliente
                : modo == 2 ? PesquisarContendoCliente
                            : PesquisarComecandoComCliente);
    cbMessenger->hide();
    cbMessenger->setChecked(false);
    // The name to go back to if the supervisor's release is refused in Pesquisa.
    sClienteInf = EditNomeCliente->text();
    // Has to be read before ajustaMessenger, which decides from this flag whether the option
    // appears.
    utilizaMessenger =
        shared::LeParametro(m_gravacao.Connection(), QStringLiteral("MESSENGER_UTILIZA")).trimmed() ==
        QStringLiteral("S");
    ajustaMessenger();
    chkEnt_Domicilio->setChecked(m_gravacao.Aberta.cabecalho.indicadorPresenca == 4);
    EditNomeCliente->setFocus();
}

TModoPesquisaCliente TFormFechamentoCliente::modoPesquisa() const
{
    if (PesquisarCampoInteiroCliente->isChecked())
        return TModoPesquisaCliente::CampoInteiro;
    if (PesquisarContendoCliente->isChecked())
        return TModoPesquisaCliente::Contendo;
    return TModoPesquisaCliente::ComecandoCom;
}

// Makes the modes exclusive by hand: choosing the mode already ticked would untick it, and the
// loop ticks it again. With a name already typed, the new mode searches at once.
void TFormFechamentoCliente::escolheModo(QAction *modo)
{
    for (QAction *a : {PesquisarCampoInteiroCliente, PesquisarComecandoComCliente, PesquisarContendoCliente,
                       ProcurarpeloNomeFantasia1})
        a->setChecked(a == modo);
    if (m_mostrado && isVisible() && !EditNomeCliente->text().trimmed().isEmpty())
        Pesquisa();
}

// Every modal window of this dialog goes through here, so a function set in executaModal can stand
// in for the real exec.
int TFormFechamentoCliente::executa(QDialog &d)
{
    return executaModal ? executaModal(d) : d.exec();
}

// Ends in one of three ways: no match clears the customer and moves to the document, one match is
// taken directly, and several fill the list and wait for a choice.
void TFormFechamentoCliente::Pesquisa()
{
    platform::db::Connection &conexao = m_gravacao.Connection();
    // Replacing a wholesale customer given during the sale needs the supervisor. A refusal puts
    // the earlier name back and leaves m_escolhido as it was.
    if (bJaInformouCliente && m_gravacao.Aberta.cliente.atacado) {
        shared::CaixaMensagem(
            QStringLiteral("O cliente informado durante a venda é um cliente do tipo Atacado, "
                           "para alterar o cliente informe a senha do supervisor."),
            QStringLiteral("Morvane Software e Sistemas"), platform::MbOk | platform::MbIconInformation);
        const bool liberado = autorizaSupervisor ? autorizaSupervisor() : [this, &conexao] {
            TFormSenhaSupervisor senha(conexao, this);
            executa(senha);
            return senha.senhaValida();
        }();
        if (!liberado) {
            EditNomeCliente->setText(sClienteInf);
            return;
        }
    }
    DBGridClientes->hide();
    m_encontrados = PesquisaClientesFechamento(conexao, EditNomeCliente->text(), modoPesquisa(),
                                               ProcurarpeloNomeFantasia1->isChecked());
    if (m_encontrados.empty()) {
        // With no match, the document and e-mail left from the previous customer are cleared too,
        // so they can't be saved under the new name.
        sIDCliente.clear();
        semCliente(true);
        EditCPFCNPJ->setFocus();
        return;
    }
    sIDCliente = QString::number(m_encontrados.front().id);
    edtFone->setText(shared::CelularCliente(m_encontrados.front().id));
    if (m_encontrados.size() == 1) {
        EscolheCliente(0);
        return;
    }
    DBGridClientes->clear();
    for (const TClienteFechamento &c : m_encontrados)
        DBGridClientes->addItem(c.nome);
    DBGridClientes->setCurrentRow(0);
    // The list is shown before it takes the focus: the event filter ignores the name edit's loss
    // of focus while the list is visible, and in the other order the search could start again.
    DBGridClientes->show();
    DBGridClientes->raise();
    DBGridClientes->setFocus();
}

// limpaEdits tells the two uses apart. A failed search or a cancelled list clears the document and
// e-mail; an emptied name keeps them, so a sale can carry a document without a name. The choice is
// dropped first because both adjusting calls read it.
void TFormFechamentoCliente::semCliente(bool limpaEdits)
{
    m_escolhido.reset();
    lbCliente->setText(QStringLiteral("Cliente não cadastrado"));
    if (limpaEdits) {
        EditCPFCNPJ->clear();
        EditEmail->clear();
    }
    ajustaMessenger();
    ajustaBotoes();
}

// Takes the customer at that row of m_encontrados; a row out of range, such as -1 when nothing is
// selected, is ignored.
void TFormFechamentoCliente::EscolheCliente(int linha)
{
    if (linha < 0 || linha >= int(m_encontrados.size()))
        return;
    // A copy, because the focus changes below can lead to another search, and that search replaces
    // m_encontrados.
    const TClienteFechamento c = m_encontrados[size_t(linha)];
    EditNomeCliente->setText(c.nome);
    // Tells saiDoNome that this name is already dealt with. Without it, leaving the edit would
    // search again, and a name shared by several customers would bring the list back.
    sOldNomeCliente = c.nome;
    edtFone->setText(shared::CelularCliente(c.id));
    DBGridClientes->hide();
    EditCPFCNPJ->setText(c.cpfCnpj);
    EditEmail->setText(c.email);
    mostraCliente(c);
    EditCPFCNPJ->setFocus();
    EditCPFCNPJ->selectAll();
    corDoNome();
}

// Makes the customer the current choice and refreshes what depends on it. The edits are left to
// the caller.
void TFormFechamentoCliente::mostraCliente(const TClienteFechamento &c)
{
    m_escolhido = c;
    lbCliente->setText(QStringLiteral("%1 - %2").arg(c.id).arg(c.nome));
    ajustaMessenger();
    ajustaBotoes();
}

// The option needs an NFC-e, the feature turned on and a registered customer. It is unticked when
// hidden, or btnOkClick would pass on a tick nobody can see.
void TFormFechamentoCliente::ajustaMessenger()
{
    const bool visivel = m_ctx.tipoDocumento == QStringLiteral("NFCE") && utilizaMessenger && m_escolhido &&
                         m_escolhido->id > 0;
    cbMessenger->setVisible(visivel);
    if (!visivel)
        cbMessenger->setChecked(false);
}

// Shows the buttons that apply to the chosen customer and closes the gaps between them. Each one
// is placed after the last visible one: with the SPC panel at 445 and 50 wide, its right edge is
// 494, so credit goes to 497 and cashback, after the 40 wide credit button, to 538. With neither
// panel nor credit, cashback goes to 443, beside the edit button.
void TFormFechamentoCliente::ajustaBotoes()
{
    const int id = m_escolhido ? m_escolhido->id : 0;
    shared::DefineHabilitado(btnClienteAlterar, id > 0);
    const bool credito = id > 0 && shared::SaldoCreditoDoCliente(QString::number(id)) > platform::Currency();
    btnConsultaCredito->setVisible(credito);
    // isVisibleTo, not isVisible: the constructor calls this before the dialog is on screen, when
    // isVisible is false for every control.
    btnConsultaCredito->move(panelSPC->isVisibleTo(this) ? panelSPC->geometry().right() + 3 : panelSPC->x(),
                             btnConsultaCredito->y());
    btnCashback->setVisible(id > 0 && m_escolhido->idCashback > 0);
    QWidget *antes = credito                       ? static_cast<QWidget *>(btnConsultaCredito)
                     : panelSPC->isVisibleTo(this) ? static_cast<QWidget *>(panelSPC)
                                                   : btnClienteAlterar;
    btnCashback->move(antes->geometry().right() + 2, btnCashback->y());
}

void TFormFechamentoCliente::corDoNome()
{
    corDoNome(m_escolhido ? m_escolhido->id : 0);
}

// Red marks a customer with open accounts and near black the rest. An id of 0 skips the query, so
// an unregistered name is never red.
void TFormFechamentoCliente::corDoNome(int idCliente)
{
    QPalette p = EditNomeCliente->palette();
    const bool aberto = idCliente > 0 && ClienteComContasEmAberto(m_gravacao.Connection(), idCliente);
    p.setColor(QPalette::Text, aberto ? QColor(238, 17, 72) : QColor(6, 6, 6));
    EditNomeCliente->setPalette(p);
}

// Runs when the name edit really loses the focus. It searches only if the text differs from the
// one noted on entry or set by a choice, so passing through the field with Tab costs no search.
void TFormFechamentoCliente::saiDoNome()
{
    const QString t = EditNomeCliente->text();
    if (t.trimmed().isEmpty()) {
        EditNomeCliente->clear();
        semCliente(false);
        corDoNome();
        return;
    }
    if (t != sOldNomeCliente) {
        // Noted before the search, so that another loss of focus during it doesn't search for the
        // same text twice.
        sOldNomeCliente = t;
        Pesquisa();
    }
    corDoNome();
}

bool TFormFechamentoCliente::eventFilter(QObject *objeto, QEvent *evento)
{
    // Entering a field prepares it for editing: the name goes back to its normal colour and is
    // noted for comparison, the document loses its punctuation, and the notes scroll to the end.
    if (evento->type() == QEvent::FocusIn) {
        if (objeto == EditNomeCliente) {
            sOldNomeCliente = EditNomeCliente->text();
            EditNomeCliente->setPalette(QPalette());
        } else if (objeto == EditCPFCNPJ) {
            EditCPFCNPJ->setText(shared::ApenasNumeros(EditCPFCNPJ->text()));
            EditCPFCNPJ->selectAll();
        } else if (objeto == mmInfCpl) {
            mmInfCpl->verticalScrollBar()->setValue(mmInfCpl->verticalScrollBar()->maximum());
        }
    } else if (evento->type() == QEvent::FocusOut) {
        const auto motivo = static_cast<QFocusEvent *>(evento)->reason();
        // A change of window or an opened popup isn't leaving the field. Without this test,
        // switching to another program or opening the search menu would start a search.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
            if (objeto == EditNomeCliente && !DBGridClientes->isVisible())
                saiDoNome();
            else if (objeto == EditCPFCNPJ) {
                const QString d = shared::ApenasNumeros(EditCPFCNPJ->text());
                // Only a complete number is laid out: 11 digits for a CPF, 14 for a CNPJ. A
                // partial one stays as bare digits.
                if (d.size() == 11 || d.size() == 14)
                    EditCPFCNPJ->setText(shared::MascaraCnpjCpf(d));
            }
        }
    } else if (evento->type() == QEvent::KeyRelease && objeto == DBGridClientes &&
               DBGridClientes->isVisible()) {
        // Any key in the list: the name's colour follows the customer of the current row.
        const int linha = DBGridClientes->currentRow();
        corDoNome(linha >= 0 && linha < int(m_encontrados.size()) ? m_encontrados[size_t(linha)].id : 0);
    } else if (evento->type() == QEvent::KeyPress) {
        auto *e = static_cast<QKeyEvent *>(evento);
        const int k = e->key();
        const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
        // Escape in the list closes just the list and gives up the choice. This must come before
        // the general Escape below, which leaves the whole dialog.
        if (k == Qt::Key_Escape && objeto == DBGridClientes) {
            DBGridClientes->hide();
            semCliente(true);
            EditCPFCNPJ->setFocus();
            return true;
        }
        if (k == Qt::Key_Escape) {
            btnSairClick();
            return true;
        }
        if (k == Qt::Key_F3) {
            btnOkClick();
            return true;
        }
        if (objeto == DBGridClientes) {
            if (enter) {
                EscolheCliente(DBGridClientes->currentRow());
                return true;
            }
            // Swallowed so that the key has no effect on the list of customers found.
            if (k == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier))
                return true;
        }
        // Keeps letters and punctuation out while typing, since the layout is added on leaving.
        // Enter, Backspace and Tab are let through because they carry text too and would be
        // blocked with the rest.
        if (objeto == EditCPFCNPJ && !e->text().isEmpty() && !enter && k != Qt::Key_Backspace &&
            k != Qt::Key_Tab && !e->text().at(0).isDigit())
            return true;
        // In the notes, Enter moves on while the text is still the one shown at opening. Once it
        // has been edited, Enter breaks the line and Ctrl+Enter moves on.
        if (objeto == mmInfCpl && enter) {
            if ((e->modifiers() & Qt::ControlModifier) ||
                mmInfCpl->toPlainText() == FMsgComplementarOriginal) {
                focusNextChild();
                return true;
            }
            return false;
        }
        // Enter works as Tab in the edits and check boxes.
        if (enter && (qobject_cast<QLineEdit *>(objeto) || qobject_cast<QCheckBox *>(objeto))) {
            focusNextChild();
            return true;
        }
    }
    return shared::TFormPadraoCFe::eventFilter(objeto, evento);
}

void TFormFechamentoCliente::foca(TCampoCliente campo)
{
    switch (campo) {
    case TCampoCliente::Nome:
        EditNomeCliente->setFocus();
        break;
    case TCampoCliente::CpfCnpj:
        EditCPFCNPJ->setFocus();
        EditCPFCNPJ->selectAll();
        break;
    case TCampoCliente::Email:
        EditEmail->setFocus();
        break;
    case TCampoCliente::Fone:
        edtFone->setFocus();
        break;
    case TCampoCliente::Sms:
        chkEnviaSMS->setFocus();
        break;
    case TCampoCliente::Nenhum:
        break;
    }
}

// Shows a refusal and puts the focus on the field at fault. Returns true when the caller has to
// stop; an empty refusal returns false without showing anything.
bool TFormFechamentoCliente::recusa(const TRecusaCliente &r)
{
    if (!r)
        return false;
    shared::MostraMensagem(r.mensagem, r.tipo);
    foca(r.campo);
    return true;
}

// Gathers the screen into a TEntradaCliente, has it checked, and only then writes the sale,
// DadosEnvio and the saved choices. A refusal returns before the first write, so the sale is never
// left half changed.
void TFormFechamentoCliente::btnOkClick()
{
    // F3 confirms without leaving the document edit: laid out as leaving it would.
    const QString digitos = shared::ApenasNumeros(EditCPFCNPJ->text());
    if (digitos.size() == 11 || digitos.size() == 14)
        EditCPFCNPJ->setText(shared::MascaraCnpjCpf(digitos));
    TEntradaCliente e;
    e.nome = EditNomeCliente->text();
    e.cpfCnpj = EditCPFCNPJ->text();
    e.email = EditEmail->text();
    e.fone = edtFone->text();
    e.escolhido = m_escolhido;
    e.entregaDomicilio = chkEnt_Domicilio->isChecked();
    e.sms = chkEnviaSMS->isChecked();
    e.whats = chkEnviaWhats->isChecked();
    e.enviaEmail = chkEnviarEmail->isChecked();
    e.imprimir = chkImprimir->isChecked();
    e.clienteAnterior = clienteAnterior;
    e.vendaComItens = !m_gravacao.Aberta.itens.vazia();
    e.ufSC = m_ctx.ufEmitente == QStringLiteral("SC");
    e.imprimeNFCe = m_ctx.bImprimir_NFCe;
    // The earlier customer's type is looked up only when that customer is being replaced.
    if (TrocaClienteAnterior(e))
        e.anteriorAtacado = ClienteEhAtacado(m_gravacao.Connection(), clienteAnterior.toInt());
    if (recusa(ConfereClienteFechamento(e)))
        return;
    TClienteAberto &cli = m_gravacao.Aberta.cliente;
    cli.nome = e.nome.trimmed().left(60);
    cli.cpfCnpj = e.cpfCnpj.trimmed().left(18);
    cli.celular = e.fone.trimmed().left(50);
    cli.email = e.email.trimmed().left(60);
    // F3 can confirm a name just typed over the chosen customer's, with no search in between. The
    // names then differ and the sale gets the typed name with id 0, not wholesale, risk profile
    // "N" and no cashback, so nothing of the other customer goes along.
    const bool registrado =
        m_escolhido && m_escolhido->id > 0 && e.nome.trimmed() == m_escolhido->nome.trimmed();
    cli.idCliente = registrado ? m_escolhido->id : 0;
    cli.atacado = registrado && m_escolhido->atacado();
    cli.perfilDeRisco =
        registrado && !m_escolhido->perfilRisco.isEmpty() ? m_escolhido->perfilRisco : QStringLiteral("N");
    cli.idCashback = registrado ? m_escolhido->idCashback : 0;
    TCabecalhoVendaAberta &nota = m_gravacao.Aberta.cabecalho;
    // When m_antesCupom is set, the header's notes stay as they were, whatever the edit shows.
    if (!m_antesCupom)
        nota.informacaoComplementar =
            mmInfCpl->toPlainText().trimmed().left(TCabecalhoVendaAberta::kTamanhoInformacao);
    DadosEnvio.EnviaSMS = e.sms;
    DadosEnvio.EnviaWhats = e.whats;
    DadosEnvio.EnviaEmail = e.enviaEmail;
    DadosEnvio.Imprimir = e.imprimir;
    DadosEnvio.EnviaMsgMessenger = cbMessenger->isChecked();
    // The value 4 marks home delivery and is what FormShow looks for to tick the box again; any
    // other sale gets 1.
    nota.indicadorPresenca = e.entregaDomicilio ? 4 : 1;
    const auto grava = [this](const char *chave, int tipo, const QVariant &valor) {
        shared::GravaParametroIni(m_ctx.arquivoIni, kSecao, QString::fromLatin1(chave), tipo, valor);
    };
    grava("Entrega_Domicilio", platform::ftBoolean, e.entregaDomicilio);
    grava("TipoPesquisa", platform::ftInteger, int(modoPesquisa()));
    grava("SMS", platform::ftBoolean, e.sms);
    grava("whats", platform::ftBoolean, e.whats);
    grava("email", platform::ftBoolean, e.enviaEmail);
    // A hidden box holds a forced value, and saving it would overwrite the operator's own choice
    // for the times when the box is shown.
    if (chkImprimir->isVisibleTo(this))
        grava("imprime", platform::ftBoolean, e.imprimir);
    accept();
}

// Leaves without touching the sale. With ValidaImpCFe set, the receipt options must still pass
// their check, and a refusal keeps the dialog open; only the fields that concern the receipt are
// filled in for it.
void TFormFechamentoCliente::btnSairClick()
{
    if (ValidaImpCFe) {
        TEntradaCliente e;
        e.ufSC = m_ctx.ufEmitente == QStringLiteral("SC");
        e.imprimeNFCe = m_ctx.bImprimir_NFCe;
        e.sms = chkEnviaSMS->isChecked();
        e.whats = chkEnviaWhats->isChecked();
        e.enviaEmail = chkEnviarEmail->isChecked();
        e.imprimir = chkImprimir->isChecked();
        if (recusa(ConfereEntregaRecibo(e)))
            return;
    }
    reject();
}

void TFormFechamentoCliente::lbFecharClick()
{
    btnSairClick();
}

// Two permission strings open the customer registration: "11100000", and "11110000", which is
// turned into the first. Any other string refuses.
bool TFormFechamentoCliente::permissaoClientes() const
{
    QString p = shared::PermissoesFuncionarioModulo(m_ctx.idFuncionario, 1);
    if (p == QStringLiteral("11110000"))
        p = QStringLiteral("11100000");
    return p == QStringLiteral("11100000");
}

// Opens the registration for a new customer (id 0) or an existing one and returns the customer's
// id. Zero means no permission, no connection, no form, or a new registration that wasn't
// accepted. For an existing customer the id the form reports counts even if it was closed without
// accepting.
int TFormFechamentoCliente::abreCadastro(int id)
{
    if (!permissaoClientes()) {
        shared::MostraMensagem(QStringLiteral("Usuário sem permissão para acessar essa rotina."),
                               platform::MessageKind::Information);
        return 0;
    }
    // The registration works as the database user SUPERVISOR, whose password tavil.ini keeps.
    platform::db::Connection supervisor;
    // Starts from the parameters of the sale's connection; the user is then set for SUPERVISOR by
    // the call below.
    supervisor.params() = m_gravacao.Connection().params();
    if (!shared::ConfiguraConexaoBanco(supervisor, QStringLiteral("SUPERVISOR"), QString(), m_ctx.pastaIni,
                                       QStringLiteral("DATABASE"), QStringLiteral("FB"), true, false)) {
        shared::MostraMensagem(
            QStringLiteral("Não foi possível conectar ao banco de dados com o usuário SUPERVISOR."),
            platform::MessageKind::Warning);
        return 0;
    }
    // The forms made with this dialog as owner (the registration and what it opens) work on it meanwhile.
    shared::DefineConexaoFormularios(this, &supervisor);
    int resultado = QDialog::Rejected, gravado = 0;
    try {
        // The window lives only inside this block, so it is destroyed before the connection it
        // works on is withdrawn and closed.
        std::unique_ptr<QWidget> janela(shared::CriaFormulario(QStringLiteral("TFormCadClientes"), this));
        if (auto *d = qobject_cast<QDialog *>(janela.get())) {
            janela->setProperty("Tag", id);
            resultado = executa(*d);
            gravado = janela->property("ID_CLIENTE").toInt();
        }
    } catch (...) {
        // supervisor is a local variable: the forms must let go of its address on an exception
        // too, or they would keep a pointer to a connection that no longer exists.
        shared::DefineConexaoFormularios(this, nullptr);
        throw;
    }
    shared::DefineConexaoFormularios(this, nullptr);
    return id == 0 && resultado != QDialog::Accepted ? 0 : gravado;
}

void TFormFechamentoCliente::BitBtnNovoClienteClick()
{
    const int id = abreCadastro(0);
    if (id < 1)
        return;
    // The new customer is the one chosen (a search by its name could meet others).
    const std::optional<TClienteFechamento> c = ClienteFechamentoPorId(m_gravacao.Connection(), id);
    if (!c)
        return;
    // EscolheCliente picks by row from m_encontrados, so the new customer becomes a list of one
    // and is taken as row 0.
    m_encontrados = {*c};
    EscolheCliente(0);
}

void TFormFechamentoCliente::btnClienteAlterarClick()
{
    if (!m_escolhido || m_escolhido->id < 1)
        return;
    const int id = m_escolhido->id;
    if (abreCadastro(id) < 1)
        return;
    // Read again because the registration may have changed what the label and buttons show. Noting
    // the new name in sOldNomeCliente keeps the next exit from the edit from searching for it.
    const std::optional<TClienteFechamento> c = ClienteFechamentoPorId(m_gravacao.Connection(), id);
    if (!c)
        return;
    EditNomeCliente->setText(c->nome);
    sOldNomeCliente = c->nome;
    mostraCliente(*c);
    corDoNome();
}

void TFormFechamentoCliente::btnConsultaCreditoClick()
{
    // The supervisor is asked for when the parameter demands it, and also when the employee has no
    // right to the customer registration, so a release can stand in for the missing permission.
    const bool pedeSenha =
        shared::LeParametro(m_gravacao.Connection(), QStringLiteral("SOLICITAR_SENHA_CRED_ADIANTADO"))
                .trimmed() == QStringLiteral("1") ||
        !permissaoClientes();
    if (pedeSenha) {
        const bool liberado = autorizaSupervisor ? autorizaSupervisor() : [this] {
            TFormSenhaSupervisor senha(m_gravacao.Connection(), this);
            executa(senha);
            return senha.senhaValida();
        }();
        if (!liberado)
            return;
    }
    std::unique_ptr<QWidget> janela(shared::CriaFormulario(QStringLiteral("TFinserirCreditoCliente"), this));
    if (!janela)
        return;
    const bool escolhido = m_escolhido && m_escolhido->id > 0;
    // Without a registered choice, the form gets the first customer of the last search and the
    // typed name; an empty sIDCliente becomes 0.
    janela->setProperty("id_cliente", escolhido ? m_escolhido->id : sIDCliente.toInt());
    janela->setProperty("cliente", escolhido ? m_escolhido->nome : EditNomeCliente->text());
    if (auto *d = qobject_cast<QDialog *>(janela.get()))
        executa(*d);
}

// The button appears for any customer with a programme id; whether that programme is active is
// checked only here, on the click.
void TFormFechamentoCliente::btnCashbackClick()
{
    if (!m_escolhido || m_escolhido->id < 1 || m_escolhido->idCashback < 1)
        return;
    // Only an active programme: a programme switched off or gone takes no manual credit or debit.
    if (!shared::ProgramaCashbackAtivo(m_gravacao.Connection(), m_escolhido->idCashback))
        return;
    std::unique_ptr<QWidget> janela(shared::CriaFormulario(QStringLiteral("TFHistCashback"), this));
    if (!janela)
        return;
    janela->setProperty("id_cliente", m_escolhido->id);
    janela->setProperty("cliente", m_escolhido->nome);
    janela->setProperty("ID_CASHBACK", m_escolhido->idCashback);
    if (auto *d = qobject_cast<QDialog *>(janela.get()))
        executa(*d);
}

void TFormFechamentoCliente::sbSPCClick()
{
    // The form gets the document exactly as the edit shows it, so a registered customer isn't
    // needed for the query.
    std::unique_ptr<QWidget> janela(shared::CriaFormulario(QStringLiteral("TformConsultaSPC"), this));
    if (!janela)
        return;
    janela->setProperty("cpf_cnpj", EditCPFCNPJ->text());
    if (auto *d = qobject_cast<QDialog *>(janela.get()))
        executa(*d);
}

} // namespace tavil::pos::fechamento
