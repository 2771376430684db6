/*
 * Lists, filters, adds, changes and deletes a customer's scheduled contacts, and sends one as an
 * SMS. The window wraps a frame that reads the rows into m_lista, draws them in the grid under the
 * same index and opens the contact dialog for a row or a new contact. The dialog loads or starts
 * the contact in FormShow, keeps it in m_contato and passes it to GravaContato on OK; an accepted
 * result makes the frame read its list again. Callers must fill the public id and name fields
 * before showing a window, because FormShow reads them then.
 */
#include "backoffice/registrations/customers/ui/contacts_forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/registrations/customers/ui/customer_form.h"
#include "backoffice/registrations/customers/ui/customer_form_internal.h"
#include "platform/dataset/client_dataset.h"
#include "platform/db/query.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/input_controls.h"

namespace tavil::backoffice {

using namespace formulario_clientes;
using platform::MessageKind;

namespace {

// Date and hour come through the database connection rather than from the workstation clock, so
// contacts entered at different stations share one time base.
QDateTime agoraServidor(platform::db::Connection &conexao)
{
    return shared::LeDataHoraServidor(&conexao, QLatin1Char(' ')).toDateTime();
}

// The name only feeds the opening text of an SMS, so a failed read yields an empty string and the
// dialog still opens.
QString nomeFantasia(platform::db::Connection &conexao)
{
    try {
        return shared::NomeEmitente(&conexao, true);
    } catch (const std::exception &) {
        return QString();
    }
}

} // namespace

// --- the dialog ---

TFormCadContatos::TFormCadContatos(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormCadContatos"));
    setWindowTitle(QStringLiteral("Cadastro de Contatos"));
    auto *form = new QFormLayout;
    DBEditContato = nomeado(new QLineEdit(this), "DBEditContato");
    DBEditContato->setMaxLength(60);
    DBLookupComboBoxForma = nomeado(new QComboBox(this), "DBLookupComboBoxForma");
    DBEditData = nomeado(new QLineEdit(this), "DBEditData");
    // The mask demands digits but knows no calendar: 31/02/2024 can be typed. That is why
    // BitBtnOKClick gives the raw text to ValidaContato before it parses the date.
    DBEditData->setInputMask(QStringLiteral("99/99/9999;_"));
    DBEditHora = nomeado(new QLineEdit(this), "DBEditHora");
    DBEditHora->setInputMask(QStringLiteral("99:99;_"));
    DBEditAssunto = nomeado(new QLineEdit(this), "DBEditAssunto");
    DBEditAssunto->setMaxLength(50);
    DBMemoConteudo = nomeado(new QPlainTextEdit(this), "DBMemoConteudo");
    // Tab leaves the box instead of inserting a tab character, as in the other fields.
    DBMemoConteudo->setTabChangesFocus(true);
    cbEfetuado = nomeado(new QCheckBox(QStringLiteral("Efetuado"), this), "cbEfetuado");
    LabelCaracteres = nomeado(new QLabel(this), "LabelCaracteres");
    form->addRow(QStringLiteral("Contato:"), DBEditContato);
    form->addRow(QStringLiteral("Forma:"), DBLookupComboBoxForma);
    auto *quando = new QHBoxLayout;
    quando->addWidget(DBEditData);
    quando->addWidget(new QLabel(QStringLiteral("Hora:"), this));
    quando->addWidget(DBEditHora);
    quando->addWidget(cbEfetuado);
    form->addRow(QStringLiteral("Data:"), quando);
    form->addRow(QStringLiteral("Assunto:"), DBEditAssunto);
    form->addRow(QStringLiteral("Conteúdo:"), DBMemoConteudo);
    form->addRow(QString(), LabelCaracteres);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(botoesOkCancelar(this, "BitBtnOK", BitBtnOK, BitBtnCancelar));
    BitBtnCancelar->setObjectName(QStringLiteral("BitBtnCancelar"));
    connect(BitBtnOK, &QPushButton::clicked, this, &TFormCadContatos::BitBtnOKClick);
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // clicked and activated fire on user action only. The setChecked and setCurrentIndex calls in
    // FormShow therefore neither stamp a contact date nor switch the SMS mode.
    connect(cbEfetuado, &QCheckBox::clicked, this, &TFormCadContatos::cbEfetuadoClick);
    connect(DBLookupComboBoxForma, &QComboBox::activated, this, &TFormCadContatos::FormaExit);
    // textChanged also fires when the code sets the text, so atualizaContador itself tests whether
    // a counter is due.
    connect(DBMemoConteudo, &QPlainTextEdit::textChanged, this, &TFormCadContatos::atualizaContador);
    // The sender is built when a message is about to go out, not here. Replacing this function
    // before OK changes how the SMS leaves.
    envioSMS = [this](int idCliente) { return EnvioSMSDoSistema(m_conexao, idCliente); };
    // The buttons are left out, so Enter on a button still presses it.
    for (QWidget *w : std::initializer_list<QWidget *>{DBEditContato, DBLookupComboBoxForma, DBEditData,
                                                       DBEditHora, cbEfetuado, DBEditAssunto, DBMemoConteudo})
        w->installEventFilter(this);
}

// Enter moves to the next field (in the content only a second Enter in a row does); Up and Down move
// between the edit boxes; F1 opens the help.
bool TFormCadContatos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (tecla == Qt::Key_F1) {
        shared::AbreAjuda(QStringLiteral("inicial.htm"));
        return true;
    }
    // The content needs its own path because Enter also breaks lines there. Typing a word and
    // Enter sets the flag and lets the break in; a second Enter is swallowed and moves the focus,
    // so the text gains one line break, not two.
    if (objeto == DBMemoConteudo) {
        if (!enter) {
            // Any other key ends the run: Enter, a letter, Enter gives two line breaks and keeps
            // the focus here.
            m_enterNoConteudo = false;
            return false;
        }
        if (!m_enterNoConteudo) {
            m_enterNoConteudo = true;
            return false;
        }
        m_enterNoConteudo = false;
        focusNextChild();
        return true;
    }
    // Returning true keeps Enter from reaching QDialog, which would press the default button and
    // could save a half-filled contact.
    if (enter) {
        focusNextChild();
        return true;
    }
    // Limited to line edits because the arrows already have a meaning in the combo box, where they
    // change the entry.
    if (qobject_cast<QLineEdit *>(objeto) && (tecla == Qt::Key_Up || tecla == Qt::Key_Down)) {
        tecla == Qt::Key_Up ? focusPreviousChild() : focusNextChild();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFormCadContatos::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A later show, for example after the window was hidden, must not run FormShow again: it would
    // overwrite what the user typed with the stored contact.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFormCadContatos::FormShow()
{
    DBLookupComboBoxForma->clear();
    // The blank entry with id 0 stays at index 0. It stands for no kind chosen and is the fallback
    // when a kind is not in the list.
    DBLookupComboBoxForma->addItem(QString(), 0);
    for (const auto &[id, descricao] : FormasContato(m_conexao))
        DBLookupComboBoxForma->addItem(descricao, id);
    // Id 0, or an id for which CarregaContato returns nothing, leads to a new contact built from
    // the caller's fields.
    const auto carregado = iid_contato ? CarregaContato(m_conexao, iid_contato) : std::nullopt;
    if (carregado) {
        m_contato = *carregado;
    } else {
        const QDateTime agora = agoraServidor(m_conexao);
        m_contato = TContatoAgendado{};
        m_contato.idCliente = iid_cliente;
        m_contato.dtAgenda = agora.date();
        // Seconds are dropped because the edit shows hours and minutes: 14:35:48 becomes 14:35.
        m_contato.hrAgenda = QTime(agora.time().hour(), agora.time().minute());
        m_contato.contato = scliente_contato;
        m_contato.idFormas = iid_formacontato;
    }
    DBEditContato->setText(m_contato.contato);
    DBEditAssunto->setText(m_contato.assunto);
    DBEditData->setText(m_contato.dtAgenda.toString(QStringLiteral("dd/MM/yyyy")));
    DBEditHora->setText(m_contato.hrAgenda.toString(QStringLiteral("HH:mm")));
    DBMemoConteudo->setPlainText(m_contato.conteudo);
    // findData returns -1 for an unknown kind, and qMax turns that into index 0, the blank entry.
    DBLookupComboBoxForma->setCurrentIndex(qMax(0, DBLookupComboBoxForma->findData(m_contato.idFormas)));
    // A contact counts as done when it has a contact date; the check box has no stored value of
    // its own here.
    cbEfetuado->setChecked(m_contato.dtContato.isValid());
    BitBtnOK->setText(QStringLiteral("Ok"));
    // Either the caller asked for an SMS or the loaded contact is one. m_contato must be filled by
    // now, since entraModoSMS tells a stored message from a new one by its id.
    if (iid_formacontato == kFormaContatoSMS || m_contato.idFormas == kFormaContatoSMS) {
        // Opened as an SMS: its kind, date and hour are fixed.
        entraModoSMS();
        DBLookupComboBoxForma->setEnabled(false);
        DBEditData->setEnabled(false);
        DBEditHora->setEnabled(false);
    } else
        LabelCaracteres->hide();
}

void TFormCadContatos::entraModoSMS()
{
    // The flag goes first because setting the text below triggers atualizaContador, which does
    // nothing outside the SMS mode.
    m_modoSMS = true;
    iid_formacontato = kFormaContatoSMS;
    DBLookupComboBoxForma->setCurrentIndex(qMax(0, DBLookupComboBoxForma->findData(kFormaContatoSMS)));
    // A stored SMS can be read but its text cannot be edited, so it needs neither limit nor
    // counter.
    if (m_contato.idContato != 0) {
        DBMemoConteudo->setReadOnly(true);
        LabelCaracteres->hide();
    } else {
        // The opening text is built from what the box already holds, so words typed before the
        // user switched to SMS are passed on to it.
        DBMemoConteudo->setPlainText(
            ConteudoInicialSMS(DBMemoConteudo->toPlainText(), nomeFantasia(m_conexao)));
        shared::LimitaTamanhoTexto(DBMemoConteudo, kLimiteCaracteresSMS);
        LabelCaracteres->show();
        atualizaContador();
    }
    ajustaOk();
}

// Undoes the limit, the counter and the button caption when the user picks another kind. The flag
// is cleared first so that later text changes leave the counter alone.
void TFormCadContatos::saiModoSMS()
{
    m_modoSMS = false;
    shared::LimitaTamanhoTexto(DBMemoConteudo, 0);
    LabelCaracteres->hide();
    BitBtnOK->setText(QStringLiteral("Ok"));
}

void TFormCadContatos::FormaExit()
{
    // Leaving is conditional on the mode, so moving between two ordinary kinds touches nothing.
    if (DBLookupComboBoxForma->currentData().toInt() == kFormaContatoSMS)
        entraModoSMS();
    else if (m_modoSMS)
        saiModoSMS();
}

void TFormCadContatos::atualizaContador()
{
    if (!m_modoSMS || m_contato.idContato != 0)
        return;
    const QString texto = DBMemoConteudo->toPlainText();
    LabelCaracteres->setText(TextoContadorSMS(texto));
    // Red starts one character past the limit; a text exactly at the limit is still black.
    LabelCaracteres->setStyleSheet(texto.size() > kLimiteCaracteresSMS ? QStringLiteral("color: red")
                                                                       : QStringLiteral("color: black"));
}

void TFormCadContatos::ajustaOk()
{
    // In the SMS mode the caption tells what the click will do: "Enviar" sends, while a contact
    // already marked as done is just saved. Outside it the caption is left alone.
    if (m_modoSMS)
        BitBtnOK->setText(cbEfetuado->isChecked() ? QStringLiteral("OK") : QStringLiteral("Enviar"));
}

void TFormCadContatos::cbEfetuadoClick()
{
    // The stamp is taken on the first tick and kept in m_contato. Ticking at 10:05, unticking and
    // ticking again at 10:20 still gives 10:05; a contact loaded with a date keeps that date.
    if (cbEfetuado->isChecked() && !m_contato.dtContato.isValid()) {
        const QDateTime agora = agoraServidor(m_conexao);
        m_contato.dtContato = agora.date();
        m_contato.hrContato = QTime(agora.time().hour(), agora.time().minute());
    }
    ajustaOk();
}

// Copies the fields into m_contato, validates, parses the dates, then saves. A refusal at either
// stage leaves the dialog open with the user's input in place.
void TFormCadContatos::BitBtnOKClick()
{
    m_contato.contato = DBEditContato->text();
    m_contato.assunto = DBEditAssunto->text();
    m_contato.idFormas = DBLookupComboBoxForma->currentData().toInt();
    m_contato.conteudo = DBMemoConteudo->toPlainText();
    // A new message is cut to the limit before it is validated, so the text that is checked is the
    // text that is saved. A shorter one is unchanged.
    if (m_modoSMS && m_contato.idContato == 0)
        m_contato.conteudo = m_contato.conteudo.left(kLimiteCaracteresSMS);
    bool efetuado = cbEfetuado->isChecked();
    // One reading of the clock serves both the validation and the save, so the two cannot fall on
    // different days around midnight.
    const QDateTime agora = agoraServidor(m_conexao);
    const TFalhaContato falha =
        ValidaContato(m_contato, efetuado, DBEditData->text(), DBEditHora->text(), agora.date());
    if (falha) {
        shared::MostraMensagem(falha.mensagem, falha.tipo);
        // The failure names its field by object name. Renaming a control in the constructor would
        // break this lookup, and the focus would then stay where it was.
        if (auto *w = findChild<QWidget *>(falha.campo))
            w->setFocus();
        return;
    }
    // Parsed after the validation, because fromString returns an invalid value for a text it
    // cannot read.
    m_contato.dtAgenda = QDate::fromString(DBEditData->text(), QStringLiteral("dd/MM/yyyy"));
    m_contato.hrAgenda = QTime::fromString(DBEditHora->text(), QStringLiteral("HH:mm"));
    // Drops a stamp left over from a box that was ticked and then unticked, or from a stored
    // contact now reopened.
    if (!efetuado) {
        m_contato.dtContato = QDate();
        m_contato.hrContato = QTime();
    }
    // The pointer stays null when nothing is to be sent: an ordinary contact, one marked as done,
    // or no sender set. It must outlive the GravaContato call, which receives it as a raw pointer.
    std::unique_ptr<TEnvioSMSContato> envio;
    if (m_modoSMS && !efetuado && envioSMS)
        envio = std::make_unique<TEnvioSMSContato>(envioSMS(m_contato.idCliente));
    const ResultadoContato r = GravaContato(m_conexao, m_contato, efetuado, m_modoSMS, envio.get(), agora);
    if (r == ResultadoContato::SMSRecusado)
        return; // the dialog stays open
    cbEfetuado->setChecked(efetuado);
    // The id is handed back to the caller, which can read it after the dialog closes.
    iid_contato = m_contato.idContato;
    m_modoSMS = false;
    // Gravado alone counts as accepted, and that is what makes the frame reload its list.
    done(r == ResultadoContato::Gravado ? QDialog::Accepted : QDialog::Rejected);
}

// --- the frame ---

TFrCliente_contatos::TFrCliente_contatos(platform::db::Connection &conexao, QWidget *parent)
    : QWidget(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FrCliente_contatos"));
    auto *v = new QVBoxLayout(this);
    auto *filtros = new QHBoxLayout;
    rbAgendados = nomeado(new QRadioButton(QStringLiteral("Agendados"), this), "rbAgendados");
    rbEfetuados = nomeado(new QRadioButton(QStringLiteral("Efetuados"), this), "rbEfetuados");
    rbTodos = nomeado(new QRadioButton(QStringLiteral("Todos"), this), "rbTodos");
    cbPeriodo = nomeado(new QComboBox(this), "cbPeriodo");
    // The position of an entry is cast straight to PeriodoContatos, so the order here must follow
    // that enumeration.
    cbPeriodo->addItems({QStringLiteral("Período"), QStringLiteral("Mês Atual"),
                         QStringLiteral("Últimos 10 dias"), QStringLiteral("Últimos 15 dias"),
                         QStringLiteral("Últimos 30 dias")});
    dtpDe = nomeado(new QDateEdit(this), "dtpDe");
    dtpAte = nomeado(new QDateEdit(this), "dtpAte");
    for (QDateEdit *d : {dtpDe, dtpAte}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    BitBtnAtualizar = nomeado(new QPushButton(QStringLiteral("Atualizar"), this), "BitBtnAtualizar");
    filtros->addWidget(new QLabel(QStringLiteral("Filtro:"), this));
    for (QWidget *w :
         std::initializer_list<QWidget *>{rbAgendados, rbEfetuados, rbTodos, cbPeriodo, dtpDe,
                                          new QLabel(QStringLiteral("até"), this), dtpAte, BitBtnAtualizar})
        filtros->addWidget(w);
    filtros->addStretch();
    v->addLayout(filtros);
    DBGridContatos = grade(this, "DBGridContatos",
                           {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Contato"),
                            QStringLiteral("Assunto")});
    v->addWidget(DBGridContatos);
    auto *botoes = new QHBoxLayout;
    BitBtnContatoIncluir = nomeado(new QPushButton(QStringLiteral("Incluir"), this), "BitBtnContatoIncluir");
    BitBtnContatoAlterar = nomeado(new QPushButton(QStringLiteral("Alterar"), this), "BitBtnContatoAlterar");
    BitBtnContatoExcluir = nomeado(new QPushButton(QStringLiteral("Excluir"), this), "BitBtnContatoExcluir");
    BitBtnExportar = nomeado(new QPushButton(QStringLiteral("Exportar"), this), "BitBtnExportar");
    BitBtnExportar->hide();
    for (QPushButton *b : {BitBtnContatoIncluir, BitBtnContatoAlterar, BitBtnContatoExcluir, BitBtnExportar})
        botoes->addWidget(b);
    botoes->addStretch();
    v->addLayout(botoes);
    // The starting filter is set before the signals are connected. cbPeriodoChange is called by
    // hand because setCurrentIndex does not emit activated, and it already needs a working
    // connection to read today's date.
    rbAgendados->setChecked(true);
    cbPeriodo->setCurrentIndex(1);
    cbPeriodoChange();
    connect(BitBtnAtualizar, &QPushButton::clicked, this, &TFrCliente_contatos::BitBtnAtualizarClick);
    connect(BitBtnContatoIncluir, &QPushButton::clicked, this,
            &TFrCliente_contatos::BitBtnContatoIncluirClick);
    connect(BitBtnContatoAlterar, &QPushButton::clicked, this,
            &TFrCliente_contatos::BitBtnContatoAlterarClick);
    connect(BitBtnContatoExcluir, &QPushButton::clicked, this,
            &TFrCliente_contatos::BitBtnContatoExcluirClick);
    connect(DBGridContatos, &QTableWidget::cellDoubleClicked, this,
            &TFrCliente_contatos::BitBtnContatoAlterarClick);
    DBGridContatos->installEventFilter(this);
    for (QRadioButton *rb : {rbAgendados, rbEfetuados, rbTodos})
        connect(rb, &QRadioButton::clicked, this, &TFrCliente_contatos::BitBtnAtualizarClick);
    connect(cbPeriodo, &QComboBox::activated, this, &TFrCliente_contatos::cbPeriodoChange);
    // Keeps the range from turning over: with 01/05 to 10/05 shown, moving the start to 20/05
    // moves the end to 20/05 as well. Changing the end date has no such effect on the start.
    connect(dtpDe, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        if (d > dtpAte->date())
            dtpAte->setDate(d);
    });
}

bool TFrCliente_contatos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DBGridContatos && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Enter is swallowed even on an empty list; otherwise it would travel on to the
            // surrounding dialog and could press its default button.
            if (!m_lista.empty())
                BitBtnContatoAlterarClick();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

FiltroContatos TFrCliente_contatos::filtro() const
{
    if (rbEfetuados->isChecked())
        return FiltroContatos::Efetuados;
    if (rbTodos->isChecked())
        return FiltroContatos::Todos;
    return FiltroContatos::Agendados;
}

void TFrCliente_contatos::cbPeriodoChange()
{
    // Fills the two dates from the chosen period. The list is not read again here; that waits for
    // the refresh button or a click on a filter.
    const auto periodo = PeriodoContatos(cbPeriodo->currentIndex());
    // The first entry means a free range, so the dates the user typed stay.
    if (periodo == PeriodoContatos::Periodo)
        return;
    const QDate hoje = shared::LeDataHoraServidor(&m_conexao, QLatin1Char('D')).date();
    const auto [de, ate] = DatasPeriodoContatos(periodo, hoje, dtpDe->date(), dtpAte->date());
    // The end date goes first so that, with a range in order, the start date's handler finds
    // nothing to push.
    dtpAte->setDate(ate);
    dtpDe->setDate(de);
}

void TFrCliente_contatos::BitBtnAtualizarClick()
{
    // Grid row i must remain m_lista[i]: changing and deleting look the contact up by row number.
    // Sorting the grid alone would make them act on the wrong contact.
    m_lista = ListaContatos(m_conexao, icliente, filtro(), dtpDe->date(), dtpAte->date());
    DBGridContatos->setRowCount(int(m_lista.size()));
    for (int i = 0; i < int(m_lista.size()); ++i) {
        const TContatoAgendado &c = m_lista[size_t(i)];
        poeLinha(DBGridContatos, i,
                 {c.dtAgenda.toString(QStringLiteral("dd/MM/yyyy")),
                  c.hrAgenda.toString(QStringLiteral("HH:mm")), c.contato, c.assunto});
    }
    // Gives the buttons a current row to work on as soon as the list is filled.
    if (!m_lista.empty())
        DBGridContatos->selectRow(0);
    const bool temLinhas = !m_lista.empty();
    BitBtnContatoAlterar->setEnabled(temLinhas);
    BitBtnContatoExcluir->setEnabled(temLinhas);
    BitBtnExportar->setEnabled(temLinhas);
}

int TFrCliente_contatos::abre(TFormCadContatos &dialogo)
{
    // A cancelled dialog leaves the list and the selected row as they were.
    const int r = executaDialogo ? executaDialogo(dialogo) : dialogo.exec();
    if (r == QDialog::Accepted)
        BitBtnAtualizarClick();
    return r;
}

void TFrCliente_contatos::BitBtnContatoIncluirClick()
{
    TFormCadContatos dialogo(m_conexao, this);
    dialogo.iid_cliente = icliente;
    dialogo.iid_contato = 0;
    dialogo.scliente_contato = scliente_contato;
    abre(dialogo);
}

void TFrCliente_contatos::BitBtnContatoAlterarClick()
{
    // currentRow is -1 when no cell is current, so both ends of the range are tested before the
    // vector is indexed.
    const int linha = DBGridContatos->currentRow();
    if (linha < 0 || linha >= int(m_lista.size()))
        return;
    TFormCadContatos dialogo(m_conexao, this);
    dialogo.iid_cliente = icliente;
    // The id is what identifies the contact; the dialog reads the rest from the database again, so
    // a stale row here does no harm to what is edited.
    dialogo.iid_contato = m_lista[size_t(linha)].idContato;
    dialogo.iid_formacontato = m_lista[size_t(linha)].idFormas;
    dialogo.scliente_contato = scliente_contato;
    abre(dialogo);
}

void TFrCliente_contatos::BitBtnContatoExcluirClick()
{
    const int linha = DBGridContatos->currentRow();
    if (linha < 0 || linha >= int(m_lista.size()))
        return;
    // The list is read again when ExcluiContato reports true; otherwise the row stays on screen.
    if (ExcluiContato(m_conexao, m_lista[size_t(linha)]))
        BitBtnAtualizarClick();
}

// --- the window ---

TFormCliente_Contatos::TFormCliente_Contatos(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormCliente_Contatos"));
    setWindowTitle(QStringLiteral("Contatos do cliente"));
    FrCliente_contatos1 = new TFrCliente_contatos(conexao, this);
    FrCliente_contatos1->setObjectName(QStringLiteral("FrCliente_contatos1"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(FrCliente_contatos1);
    auto *fechar = nomeado(new QPushButton(QStringLiteral("Fechar"), this), "BitBtnCancelar");
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    auto *h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(fechar);
    v->addLayout(h);
    resize(720, 420);
}

void TFormCliente_Contatos::showEvent(QShowEvent *event)
{
    // Unlike the contact dialog, this runs at each show, so reopening the same window brings a
    // fresh list.
    QDialog::showEvent(event);
    FormShow();
}

void TFormCliente_Contatos::FormShow()
{
    // The customer id has to be in the frame before the refresh, which queries by it. The contact
    // name is not passed here; the caller sets it on the frame directly.
    FrCliente_contatos1->icliente = icodigo;
    FrCliente_contatos1->BitBtnAtualizarClick();
    setWindowTitle(QStringLiteral("Contatos do cliente: ") + scliente_nome);
}

void InstalaContatosClientes()
{
    // ConexaoPrincipal is dereferenced inside the functions, when a window opens, so registering
    // does not need a connection yet.
    shared::RegistraFormulario(QStringLiteral("TFormCliente_Contatos"), [](QWidget *dono) -> QWidget * {
        return new TFormCliente_Contatos(*shared::ConexaoPrincipal, dono);
    });
    RegistraManipuladorBrowse(QStringLiteral("MenuItemContatosClienteClick"), [](TFormBrowse &janela) {
        // With no records there is no current customer whose fields could be read.
        if (janela.cdsModulo.isEmpty())
            return;
        TFormCliente_Contatos form(*shared::ConexaoPrincipal, &janela);
        form.icodigo = janela.cdsModulo.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger();
        form.scliente_nome = janela.cdsModulo.fieldByName(QStringLiteral("NOME")).asString();
        form.FrCliente_contatos1->scliente_contato =
            janela.cdsModulo.fieldByName(QStringLiteral("NOME")).asString();
        form.exec();
    });
    // Skips the list and opens the dialog straight away as a new SMS: contact id 0 and the SMS
    // kind make FormShow enter the SMS mode with kind, date and hour locked.
    RegistraManipuladorBrowse(QStringLiteral("MenuItemEnviarSMSClienteClick"), [](TFormBrowse &janela) {
        if (janela.cdsModulo.isEmpty())
            return;
        TFormCadContatos dialogo(*shared::ConexaoPrincipal, &janela);
        dialogo.iid_cliente = janela.cdsModulo.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger();
        dialogo.iid_contato = 0;
        dialogo.iid_formacontato = kFormaContatoSMS;
        dialogo.scliente_contato = janela.cdsModulo.fieldByName(QStringLiteral("NOME")).asString();
        dialogo.exec();
    });
}

} // namespace tavil::backoffice
