/*
 * Lets the user queue SMS messages for a filtered list and look after the queue. A browse handler
 * checks that sending is allowed, copies the browse's rows into a vector and opens a modal dialog
 * on it. That dialog checks the credit when `ServidorSMS()` is 0, writes one queue row per
 * customer or account and, after the last row, starts the background sending once. The history
 * window loads the queue into an in-memory dataset for its grid, and can delete by filter or start
 * the sending again. `InstalaJanelasSMS` connects all of this to the browse windows and the form
 * registry.
 */
#include "backoffice/finance/receivables/ui/sms_forms.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/receivables/sms_queue.h"
#include "platform/core/message_hook.h"
#include "platform/dataset/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messaging/sms_thread.h"
#include "shared/routines/registrations/registration_lookups.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/ui/form_helpers.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

namespace {

// The credit activation is a request of the SMS gateway the system does not make: instead of a question
// whose "Sim" would change nothing, the balance is shown with the notice.
QString TextoAtivacaoIndisponivel(const QString &saldo, int quantidade)
{
    return TextoSaldoSMS(saldo, quantidade) + QStringLiteral("Ativar créditos: ") +
           shared::kTextoNaoDisponivel + QLatin1Char('.');
}

// Hands back the same pointer with its own type, so a widget can be created, named and assigned in
// one expression. The object name is what `findChild` and style sheets look for.
template <typename T> T *nomeado(T *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

void informa(const QString &texto)
{
    shared::MostraMensagem(texto, shared::MessageKind::Information);
}

bool pergunta(const QString &texto)
{
    // Only an explicit Yes counts as agreement; whatever else the box answers is taken as a
    // refusal.
    return shared::CaixaMensagem(texto, QStringLiteral("Confirmação"),
                                 platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes;
}

QDate dataServidor(platform::db::Connection &conexao)
{
    // Uses the server's day, so the history opens on the same period whatever the workstation's
    // clock says.
    return shared::DataHoraServidor(&conexao, u'D').date();
}

} // namespace

// --- TFormCadSMS

TFormCadSMS::TFormCadSMS(platform::db::Connection &conexao, std::vector<int> clientes, QWidget *parent)
    : QDialog(parent), m_conexao(conexao), m_clientes(std::move(clientes))
{
    setObjectName(QStringLiteral("FormCadSMS"));
    setWindowTitle(QStringLiteral("SMS"));
    resize(520, 360);
    auto *l = new QGridLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Assunto"), this), 0, 0);
    edtAssunto = nomeado(new QLineEdit(this), "edtAssunto");
    edtAssunto->setMaxLength(50);
    l->addWidget(edtAssunto, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("Conteúdo"), this), 1, 0, Qt::AlignTop);
    mmoConteudo = nomeado(new QPlainTextEdit(this), "mmoConteudo");
    // Without this, Tab would insert a tab character into the message instead of moving on to the
    // next control.
    mmoConteudo->setTabChangesFocus(true);
    l->addWidget(mmoConteudo, 1, 1);
    lblCaracteres = nomeado(new QLabel(this), "lblCaracteres");
    l->addWidget(lblCaracteres, 2, 1);
    lblAguarde = nomeado(new QLabel(this), "lblAguarde");
    l->addWidget(lblAguarde, 3, 0, 1, 2);
    ProgressBar1 = nomeado(new QProgressBar(this), "ProgressBar1");
    l->addWidget(ProgressBar1, 4, 0, 1, 2);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOK = nomeado(new QPushButton(QStringLiteral("OK"), this), "btnOK");
    btnCancelar = nomeado(new QPushButton(QStringLiteral("Cancelar"), this), "btnCancelar");
    // Push buttons in a QDialog are auto-default, so Enter in another control could press one of
    // them. With that off, Enter is left to the key handling in `eventFilter`.
    btnOK->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    l->addLayout(botoes, 5, 0, 1, 2);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(mmoConteudo, &QPlainTextEdit::textChanged, this, [this] { AtualizaContador(); });
    // The filter sees the keys before the widgets do. It is installed on all four so that F1 opens
    // the help from whichever has the focus.
    edtAssunto->installEventFilter(this);
    mmoConteudo->installEventFilter(this);
    btnOK->installEventFilter(this);
    btnCancelar->installEventFilter(this);
    // `textChanged` has not fired yet, so the label would stay blank until the first key was
    // typed.
    AtualizaContador();
}

// Shows the characters left, not those used. A text exactly at the limit shows 0 in black; ten
// characters more show -10 in red. Typing is not stopped at the limit.
void TFormCadSMS::AtualizaContador()
{
    const int n = ContaCaracteresSMS(mmoConteudo->toPlainText());
    lblCaracteres->setText(QStringLiteral("Número de Caracteres: ") + QString::number(kTamanhoSMS - n));
    lblCaracteres->setStyleSheet(n > kTamanhoSMS ? QStringLiteral("color: red")
                                                 : QStringLiteral("color: black"));
}

// Returning true swallows the key, so the focused widget never gets it; a key not handled here
// goes on to the base class and then to the widget as usual.
bool TFormCadSMS::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        if (tecla == Qt::Key_F1) {
            shared::AbreAjuda(QStringLiteral("inicial.htm"));
            return true;
        }
        if (objeto == edtAssunto && (enter || tecla == Qt::Key_Down)) {
            mmoConteudo->setFocus();
            return true;
        }
        if (objeto == edtAssunto && tecla == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
        if (objeto == mmoConteudo) {
            if (enter && m_enterNoConteudo) {
                // The second Enter in a row leaves the box (the first one's line break taken back).
                m_enterNoConteudo = false;
                // `textCursor()` returns a copy of the cursor, but an edit made through it still
                // changes the document, so there is no need to set it back.
                mmoConteudo->textCursor().deletePreviousChar();
                btnOK->setFocus();
                return true;
            }
            // Remembers only whether the last key in the text was Enter. Enter, Enter leaves the
            // box, while Enter, A, Enter keeps both line breaks, because the A clears the flag.
            m_enterNoConteudo = enter;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// The steps run from the cheapest to the one that writes: permission, required fields, credit,
// queue, start of the sending. An empty field keeps the window open for correction, while a
// refusal at the permission or credit step closes it before any row is queued.
void TFormCadSMS::btnOKClick()
{
    // The browse handler asks this before opening the window too; it is asked again here because
    // the click comes later, after the user has written the message.
    if (!LiberaEnvioSMS()) {
        reject();
        return;
    }
    // Trimming serves the test only: a subject of blanks is refused, but an accepted one is queued
    // exactly as typed. The same goes for the text below.
    if (edtAssunto->text().trimmed().isEmpty()) {
        informa(QStringLiteral("Campo Assunto deve ser preenchido."));
        edtAssunto->setFocus();
        return;
    }
    if (mmoConteudo->toPlainText().trimmed().isEmpty()) {
        informa(QStringLiteral("Campo Conteúdo deve ser preenchido."));
        mmoConteudo->setFocus();
        return;
    }
    // OK stays disabled from here on. Each later exit either closes the window or, when a row
    // cannot be queued, enables the button again.
    btnOK->setEnabled(false);
    lblAguarde->setText(QStringLiteral("Aguarde, calculando a quantidade de SMS a enviar."));
    const int quantidade = int(m_clientes.size());
    ProgressBar1->setMaximum(quantidade);
    ProgressBar1->setValue(0);
    // Only the value 0 goes through the credit query and its questions. With any other value the
    // list is queued straight away, without a confirmation.
    if (ServidorSMS() == 0) {
        // The gateway's credit: "SEM SALDO" shown; too little asks to activate credits (queried again);
        // enough asks to send. Anything else closes without queueing.
        QString saldo = ConsultaSaldoSMS(m_conexao, 0);
        if (saldo.trimmed() == QLatin1String("SEM SALDO")) {
            informa(saldo);
            reject();
            return;
        }
        if (DecideCreditoSMS(saldo, quantidade, false) == TDecisaoCreditoSMS::AtivarCreditos) {
            if (!AtivaCreditos) {
                informa(TextoAtivacaoIndisponivel(saldo, quantidade));
                reject();
                return;
            }
            if (!pergunta(TextoSaldoSMS(saldo, quantidade) + QStringLiteral("Ativar créditos ?"))) {
                reject();
                return;
            }
            if (AtivaCreditos)
                AtivaCreditos();
            // The earlier answer is out of date once credits have been activated. The decision
            // below has to use the new balance, and if that is still too low the window closes.
            saldo = ConsultaSaldoSMS(m_conexao, 0);
        }
        // The order matters: the question is evaluated only when the decision is `Enviar`, so the
        // user is never asked to confirm a sending the credit does not cover.
        if (DecideCreditoSMS(saldo, quantidade, false) != TDecisaoCreditoSMS::Enviar ||
            !pergunta(TextoSaldoSMS(saldo, quantidade) + QStringLiteral("Enviar ?"))) {
            reject();
            return;
        }
    }
    // Each customer of the list gets a call, with the mobile looked up at that moment. Customers
    // without one are not skipped here, unlike in `TFormEnviaSMS::avanca`, which selects by it.
    for (const int cliente : m_clientes) {
        try {
            EnfileiraSMS(m_conexao, cliente, edtAssunto->text(), mmoConteudo->toPlainText(),
                         shared::CelularCliente(cliente));
        } catch (const std::exception &e) {
            // The first failure ends the loop: the customers after it are not tried, the sending
            // is not started, and the window stays open with the text still in it.
            informa(QStringLiteral("Não foi possível gravar o SMS.\r") + QString::fromUtf8(e.what()));
            btnOK->setEnabled(true);
            return;
        }
        ProgressBar1->setValue(ProgressBar1->value() + 1);
    }
    // Started once, after the whole list has been queued. From here the dialog has no further part
    // in the sending and can close.
    IniciaEnvioFilaSMS(m_conexao);
    informa(TextoSMSEmSegundoPlano());
    accept();
}

// --- TFormEnviaSMS

TFormEnviaSMS::TFormEnviaSMS(platform::db::Connection &conexao, std::vector<TContaSMS> contas,
                             QWidget *parent)
    : QDialog(parent), m_conexao(conexao), m_contas(std::move(contas))
{
    setObjectName(QStringLiteral("FormEnviaSMS"));
    setWindowTitle(QStringLiteral("Envio de SMS"));
    resize(480, 260);
    auto *l = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Envia SMS para os clientes filtrados."), this);
    l->addWidget(titulo);
    lblMensagem = nomeado(new QLabel(this), "lblMensagem");
    lblMensagem->setWordWrap(true);
    l->addWidget(lblMensagem, 1);
    ProgressBar1 = nomeado(new QProgressBar(this), "ProgressBar1");
    l->addWidget(ProgressBar1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnAvancar = nomeado(new QPushButton(QStringLiteral("Avançar"), this), "btnAvancar");
    btnCancelar = nomeado(new QPushButton(QStringLiteral("Cancelar"), this), "btnCancelar");
    botoes->addWidget(btnAvancar);
    botoes->addWidget(btnCancelar);
    l->addLayout(botoes);
    connect(btnAvancar, &QPushButton::clicked, this, [this] { btnAvancarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// One button drives the whole window through `m_passo`: 0 selects and asks, 1 queues, any other
// value closes with Accepted. A confirmed first click passes through both 0 and 1, since `avanca`
// calls `envia` itself; the next click finds 2 and closes.
void TFormEnviaSMS::btnAvancarClick()
{
    if (m_passo == 0)
        avanca();
    else if (m_passo == 1)
        envia();
    else
        accept();
}

void TFormEnviaSMS::avanca()
{
    // Enabled again only at the end of `envia`. A return on the way that does not close the window
    // therefore leaves the user with the cancel button.
    btnAvancar->setEnabled(false);
    lblMensagem->setText(QStringLiteral("Aguarde, calculando o número de SMSs a enviar..."));
    m_ids.clear();
    // Any amount received excludes the account, even a partial one: 100,00 with 30,00 already
    // received gets no reminder. The selection is per account, so a customer with two open
    // accounts is counted, and reminded, twice.
    for (const TContaSMS &c : m_contas)
        if (c.recebido == platform::Currency() && !shared::CelularCliente(c.idCliente).isEmpty())
            m_ids.push_back(c.idCtaRec);
    const int quantidade = int(m_ids.size());
    // Leaves before the credit is queried, since there would be nothing to spend it on.
    if (quantidade == 0) {
        informa(QStringLiteral("Número de SMS a enviar: 0"));
        reject();
        return;
    }
    // Unlike `TFormCadSMS`, this window asks for confirmation on this path too, showing the number
    // of messages because there is no balance to show.
    if (ServidorSMS() != 0) {
        if (!pergunta(QStringLiteral("A quantidade de SMS a ser enviada é: ") + QString::number(quantidade) +
                      QStringLiteral("\nEnviar ?"))) {
            reject();
            return;
        }
    } else {
        QString saldo = ConsultaSaldoSMS(m_conexao, 0);
        if (saldo.trimmed() == QLatin1String("SEM SALDO")) {
            informa(saldo);
            reject();
            return;
        }
        if (saldo.trimmed() == QLatin1String("-3")) {
            informa(QStringLiteral("Erro de conexão. Verifiquea sua internet."));
            return; // no way forward: only "Cancelar"
        }
        if (DecideCreditoSMS(saldo, quantidade, true) == TDecisaoCreditoSMS::AtivarCreditos) {
            if (!AtivaCreditos) {
                informa(TextoAtivacaoIndisponivel(saldo, quantidade));
                return; // the window stays with only "Cancelar"
            }
            if (!pergunta(TextoSaldoSMS(saldo, quantidade) + QStringLiteral("Ativar créditos ?")))
                return; // the window stays with only "Cancelar"
            if (AtivaCreditos)
                AtivaCreditos();
            saldo = ConsultaSaldoSMS(m_conexao, 0);
        }
        if (DecideCreditoSMS(saldo, quantidade, true) != TDecisaoCreditoSMS::Enviar)
            return;
        if (!pergunta(TextoSaldoSMS(saldo, quantidade) + QStringLiteral("Enviar ?"))) {
            reject();
            return;
        }
    }
    m_passo = 1;
    btnAvancar->setText(QStringLiteral("Enviar"));
    envia();
}

// Works from the ids chosen by `avanca`, so it needs that step to have run first; with no ids it
// would queue nothing.
void TFormEnviaSMS::envia()
{
    if (!LiberaEnvioSMS()) {
        reject();
        return;
    }
    btnAvancar->setEnabled(false);
    lblMensagem->setText(QStringLiteral("Preparando os SMSs para envio."));
    ProgressBar1->setMaximum(int(m_ids.size()));
    ProgressBar1->setValue(0);
    // Read once before the loop, as the issuer's name is the same in every reminder.
    const QString fantasia = shared::FantasiaEmitente(m_conexao);
    for (const int id : m_ids) {
        // `m_ids` holds account ids, not positions in the vector, so the account's data has to be
        // found again for each message.
        const auto conta = std::find_if(m_contas.begin(), m_contas.end(),
                                        [id](const TContaSMS &c) { return c.idCtaRec == id; });
        if (conta == m_contas.end())
            continue;
        try {
            EnfileiraSMS(
                m_conexao, conta->idCliente, shared::kAssuntoContasReceber,
                TextoLembreteReceber(fantasia, conta->documento, conta->valor, conta->vencimento, hoje),
                shared::CelularCliente(conta->idCliente));
        } catch (const std::exception &ex) {
            // The step stays at 1 and the button stays disabled, so after a failure the window can
            // only be left, and the sending is not started.
            informa(QStringLiteral("Não foi possível gravar o SMS.\r") + QString::fromUtf8(ex.what()));
            return;
        }
        ProgressBar1->setValue(ProgressBar1->value() + 1);
    }
    m_passo = 2;
    btnAvancar->setText(QStringLiteral("OK"));
    btnAvancar->setEnabled(true);
    // The rows are already in the queue by now, so cancelling could no longer take them back; the
    // same button, now "OK", closes the window.
    btnCancelar->setEnabled(false);
    IniciaEnvioFilaSMS(m_conexao);
    ProgressBar1->hide();
    lblMensagem->setText(TextoSMSEmSegundoPlano());
    btnAvancar->setFocus();
}

// --- TFSMS_Historico

TFSMS_Historico::TFSMS_Historico(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FSMS_Historico"));
    setWindowTitle(QStringLiteral("Histórico de envio de SMS"));
    resize(900, 520);
    auto *l = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    auto *grupo = nomeado(new QGroupBox(QStringLiteral("Filtro"), this), "rgFiltro");
    auto *lg = new QHBoxLayout(grupo);
    m_grupo = new QButtonGroup(this);
    // Names and captions run in parallel, and the index becomes the button's id in the group.
    // `Filtro()` returns that id to the history query and the deletion, so changing the order here
    // changes which rows both of them act on.
    const char *nomes[] = {"rbAEnviar", "rbEnviado", "rbSemCelular", "rbTodos"};
    const QString textos[] = {QStringLiteral("A Enviar"), QStringLiteral("Enviado"),
                              QStringLiteral("S/ Celular"), QStringLiteral("Todos")};
    for (int i = 0; i < 4; ++i) {
        rgFiltro[i] = nomeado(new QRadioButton(textos[i], grupo), nomes[i]);
        m_grupo->addButton(rgFiltro[i], i);
        lg->addWidget(rgFiltro[i]);
    }
    topo->addWidget(grupo);
    lblDe = new QLabel(QStringLiteral("De"), this);
    dtpDe = nomeado(new QDateEdit(this), "dtpDe");
    lblAte = new QLabel(QStringLiteral("à"), this);
    dtpAte = nomeado(new QDateEdit(this), "dtpAte");
    for (QDateEdit *d : {dtpDe, dtpAte}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    topo->addWidget(lblDe);
    topo->addWidget(dtpDe);
    topo->addWidget(lblAte);
    topo->addWidget(dtpAte);
    btnAtualizar = nomeado(new QPushButton(QStringLiteral("Atualizar"), this), "btnAtualizar");
    topo->addWidget(btnAtualizar);
    topo->addStretch();
    l->addLayout(topo);
    cdsSMS.objectName = QStringLiteral("cdsSMS");
    // The fields are declared by hand because the dataset is filled in memory, not by a query. The
    // names must match those in the grid's columns and in `Carrega`.
    cdsSMS.addField(QStringLiteral("DT_SMS"), platform::ftDate);
    cdsSMS.addField(QStringLiteral("HORA"), platform::ftTime);
    cdsSMS.addField(QStringLiteral("MENSAGEM"), platform::ftString, 500);
    cdsSMS.addField(QStringLiteral("TELEFONE"), platform::ftString, 20);
    cdsSMS.addField(QStringLiteral("STATUS"), platform::ftString, 13);
    cdsSMS.addField(QStringLiteral("ID_CLIENTE"), platform::ftInteger);
    cdsSMS.addField(QStringLiteral("ASSUNTO"), platform::ftString, 100);
    cdsSMS.createDataSet();
    m_fonte = new platform::dataset::DataSource(this);
    m_fonte->setDataSet(&cdsSMS);
    grdSMS = nomeado(new platform::ui::DBGrid(this), "grdSMS");
    grdSMS->setDataSource(m_fonte);
    grdSMS->setColumns({{QStringLiteral("DT_SMS"), QStringLiteral("Data"), 80},
                        {QStringLiteral("HORA"), QStringLiteral("Hora"), 50},
                        {QStringLiteral("MENSAGEM"), QStringLiteral("Mensagem"), 330},
                        {QStringLiteral("TELEFONE"), QStringLiteral("Telefone"), 110},
                        {QStringLiteral("STATUS"), QStringLiteral("Status"), 80},
                        {QStringLiteral("ID_CLIENTE"), QStringLiteral("Cliente"), 60},
                        {QStringLiteral("ASSUNTO"), QStringLiteral("Assunto"), 150}});
    // A title click orders by that column, a second one reverses it.
    connect(grdSMS, &platform::ui::DBGrid::titleClick, this,
            [this](int coluna) { shared::OrdenaGridPelaColuna(grdSMS, coluna, true); });
    l->addWidget(grdSMS, 1);
    auto *botoes = new QHBoxLayout;
    btnExcluir = nomeado(new QPushButton(QStringLiteral("Excluir"), this), "btnExcluir");
    btnExcluir->setToolTip(QStringLiteral("Eliminar os registros selecionados"));
    btnEnviar = nomeado(new QPushButton(QStringLiteral("Enviar"), this), "btnEnviar");
    btnFechar = nomeado(new QPushButton(QStringLiteral("Fechar"), this), "btnFechar");
    botoes->addWidget(btnExcluir);
    botoes->addStretch();
    botoes->addWidget(btnEnviar);
    botoes->addWidget(btnFechar);
    l->addLayout(botoes);

    // The dates are set before the first load, because a new QDateEdit starts in the year 2000 and
    // `Carrega` reads both of them.
    const QDate hoje = dataServidor(conexao);
    dtpDe->setDate(hoje);
    dtpAte->setDate(hoje);
    rgFiltro[0]->setChecked(true);
    connect(m_grupo, &QButtonGroup::idClicked, this, [this](int) { Carrega(); });
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { Carrega(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
    connect(btnEnviar, &QPushButton::clicked, this, [this] { btnEnviarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // `idClicked` fires for the user's clicks, not for `setChecked` above, so the first load has
    // to be called explicitly.
    Carrega();
}

int TFSMS_Historico::Filtro() const
{
    // `checkedId()` is -1 when no button is checked; that case is treated as filter 0, "A Enviar".
    return std::max(0, m_grupo->checkedId());
}

void TFSMS_Historico::Carrega()
{
    // The period controls are shown only for "Enviado", whose id is 1.
    const bool datas = Filtro() == 1;
    for (QWidget *w : {static_cast<QWidget *>(lblDe), static_cast<QWidget *>(dtpDe),
                       static_cast<QWidget *>(lblAte), static_cast<QWidget *>(dtpAte)})
        w->setVisible(datas);
    // Returns before the dataset is touched, so the grid keeps the rows of the previous load.
    if (dtpAte->date() < dtpDe->date()) {
        informa(QStringLiteral("Período inválido.\nA data final deve ser maior ou igual a inicial."));
        return;
    }
    const std::vector<TLinhaHistoricoSMS> linhas =
        HistoricoSMS(m_conexao, Filtro(), dtpDe->date(), dtpAte->date());
    // Closing and creating it again empties the dataset but keeps the fields declared in the
    // constructor; otherwise each load would add its rows to the earlier ones.
    cdsSMS.close();
    cdsSMS.createDataSet();
    for (const TLinhaHistoricoSMS &r : linhas) {
        cdsSMS.append();
        // An invalid date or time is stored as a null value, which leaves the field empty.
        cdsSMS.fieldByName(QStringLiteral("DT_SMS"))
            .setValue(r.data.isValid() ? QVariant(r.data) : QVariant());
        cdsSMS.fieldByName(QStringLiteral("HORA")).setValue(r.hora.isValid() ? QVariant(r.hora) : QVariant());
        cdsSMS.fieldByName(QStringLiteral("MENSAGEM")).setValue(r.mensagem);
        cdsSMS.fieldByName(QStringLiteral("TELEFONE")).setValue(r.telefone);
        cdsSMS.fieldByName(QStringLiteral("STATUS")).setValue(r.status);
        cdsSMS.fieldByName(QStringLiteral("ID_CLIENTE")).setAsInteger(r.idCliente);
        cdsSMS.fieldByName(QStringLiteral("ASSUNTO")).setValue(r.assunto);
        cdsSMS.post();
    }
    // Makes the loaded rows the dataset's base data instead of pending inserts. The cursor is on
    // the last appended row by then, so it is moved back to the top.
    cdsSMS.mergeChangeLog();
    cdsSMS.first();
    // Only waiting messages can be sent, so the button needs the "A Enviar" filter and at least
    // one row.
    btnEnviar->setEnabled(Filtro() == 0 && !linhas.empty());
}

void TFSMS_Historico::btnExcluirClick()
{
    if (shared::CaixaMensagem(QStringLiteral("Confirma a exclusão do histórico filtrado acima?"),
                              QStringLiteral("Remover registros"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    try {
        // Deletes by filter and period, as the controls stand at this moment, and not by the rows
        // marked in the grid.
        ExcluiHistoricoSMS(m_conexao, Filtro(), dtpDe->date(), dtpAte->date());
    } catch (const std::exception &) {
        informa(QStringLiteral("Não foi possível excluir."));
        return;
    }
    // Reads the history again, so the grid and the send button reflect what is left.
    Carrega();
}

// Queues nothing: it only starts the sending of what is already waiting. The registry opens this
// window without checking the permission, so the check is made here.
void TFSMS_Historico::btnEnviarClick()
{
    if (!LiberaEnvioSMS()) {
        reject();
        return;
    }
    IniciaEnvioFilaSMS(m_conexao);
    informa(TextoSMSEmSegundoPlano());
    accept();
}

// Registers handlers by name and opens nothing itself. The main connection is dereferenced inside
// the handlers, so it has to exist when a window is opened, not when this runs.
void InstalaJanelasSMS()
{
    // The customers browse's "Consulta Saldo SMS" / "Saldo SMS": the balance of the station's sending choice.
    RegistraManipuladorBrowse(
        QStringLiteral("MenuItemConsultaSaldoSMSClientesClick"), [](TFormBrowse &janela) {
            // Passes the station's own choice to the query, whereas the sending dialogs always ask
            // with 0, because they query only in that case.
            const QString saldo = ConsultaSaldoSMS(*janela.Contexto().conexao, ServidorSMS());
            shared::MostraMensagem(QStringLiteral("Saldo SMS: ") + saldo, platform::MessageKind::Information);
        });
    shared::RegistraFormulario(QStringLiteral("TFSMS_Historico"), [](QWidget *dono) -> QWidget * {
        return new TFSMS_Historico(*shared::ConexaoPrincipal, dono);
    });
    // The browse's filtered list, in its order.
    RegistraManipuladorBrowse(QStringLiteral("EnviarSMSClientesFiltradosClick"), [](TFormBrowse &janela) {
        if (!LiberaEnvioSMS())
            return;
        std::vector<int> clientes;
        platform::dataset::ClientDataSet &cds = janela.cdsModulo;
        // Runs over the browse's own dataset, not a copy. It starts with `first()` because the
        // user may be on any row, and it leaves the cursor past the last one.
        for (cds.first(); !cds.eof(); cds.next())
            clientes.push_back(cds.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger());
        // The list is moved into the dialog, so `clientes` must not be used afterwards. The dialog
        // lives on the stack and is destroyed when the handler ends, before its parent window.
        TFormCadSMS form(*shared::ConexaoPrincipal, std::move(clientes), &janela);
        form.exec();
    });
    RegistraManipuladorBrowse(QStringLiteral("EnviarSMSContasFiltradasClick"), [](TFormBrowse &janela) {
        if (!LiberaEnvioSMS())
            return;
        std::vector<TContaSMS> contas;
        platform::dataset::ClientDataSet &cds = janela.cdsModulo;
        // Copies the values of each row, so the dialog no longer depends on the browse's cursor.
        // Paid accounts are copied as well; `avanca` is what leaves them out.
        for (cds.first(); !cds.eof(); cds.next()) {
            TContaSMS c;
            c.idCtaRec = cds.fieldByName(QStringLiteral("ID_CTAREC")).asInteger();
            c.idCliente = cds.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger();
            c.documento = cds.fieldByName(QStringLiteral("DOCUMENTO")).asString();
            c.valor = cds.fieldByName(QStringLiteral("VLR_CTAREC")).asCurrency();
            c.recebido = cds.fieldByName(QStringLiteral("VLR_RECEBIDO")).asCurrency();
            c.vencimento = cds.fieldByName(QStringLiteral("DT_VENCTO")).asDate();
            contas.push_back(c);
        }
        TFormEnviaSMS form(*shared::ConexaoPrincipal, std::move(contas), &janela);
        form.exec();
    });
}

} // namespace tavil::backoffice
