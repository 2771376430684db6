/*
 * Builds the two dialogs used to follow up open accounts and drives them from the database helpers
 * in the cobranca namespace. The registration dialog loads one account, lets the user write a text
 * and pick a form of contact, stores the record and then starts the reminder that the form calls
 * for. The contact type dialog switches between browsing and editing: carrega refills the list,
 * navega and edita set what is visible and enabled, and m_idEditado carries the id from the
 * opening of the panel to OK or Cancelar. Both rely on the combo box index being the ordinal of
 * the form of contact.
 */
#include "backoffice/finance/receivables/ui/registro_contato_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/finance/receivables/ui/messenger_cobranca_forms.h"
#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messaging/sms_sender.h"
#include "shared/routines/text/code_tables.h"

namespace tavil::backoffice {

namespace {

// Names the widget and hands the same pointer back with its concrete type, so that creating,
// naming and assigning fit in one expression.
template <typename T> T *nomeado(T *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Ordinal of the last entry in the form list. Selecting it turns the record into a plain comment,
// and it also ends the loop in NomesFormasContato, so a new form needs both uses checked.
constexpr int FormaNenhum = 7;

} // namespace

QStringList NomesFormasContato()
{
    QStringList nomes;
    // The bound is inclusive: ordinals 0 to 7 give eight names. No name may be skipped or sorted,
    // because the combo boxes pass currentIndex() straight to TipoContatoParaTexto.
    for (int i = 0; i <= FormaNenhum; ++i)
        nomes << shared::TipoContatoParaDescricao(i);
    return nomes;
}

// --- the registration

TfmRegistroContatoFinanceiro::TfmRegistroContatoFinanceiro(QWidget *owner, bool AComments_Only,
                                                           int idFuncionario, int idTipoContato,
                                                           int aID_ContaRec,
                                                           platform::db::Connection &conexao)
    : QDialog(owner), FID_Funcionario(idFuncionario), FID_Tipo_Contato(idTipoContato),
      FID_ContaRec(aID_ContaRec), m_conexao(conexao)
{
    setObjectName(QStringLiteral("fmRegistroContatoFinanceiro"));
    setWindowTitle(QStringLiteral("Registro de Contato Financeiro"));
    resize(620, 460);
    auto *v = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    // Adds one named line to the form. The third argument makes the field read-only.
    auto edit = [this, f](const char *nome, const QString &rotulo, bool somenteLeitura) {
        auto *e = nomeado(new QLineEdit(this), nome);
        e->setReadOnly(somenteLeitura);
        f->addRow(rotulo, e);
        return e;
    };
    edtCliente = edit("edtCliente", QStringLiteral("Cliente"), true);
    edtCnpjCpf = edit("edtCnpjCpf", QStringLiteral("CNPJ/CPF"), true);
    // The one account field the user can change. Its text goes into the e-mail and SMS reminders
    // in place of the loaded value; it is not written back to m_conta.
    edtDocumento = edit("edtDocumento", QStringLiteral("Documento"), false);
    edtHistorico = edit("edtHistorico", QStringLiteral("Histórico"), true);
    edtDataEmissao = edit("edtDataEmissao", QStringLiteral("Data Emissão"), true);
    edtDataVencimento = edit("edtDataVencimento", QStringLiteral("Data Vencimento"), true);
    edtPortador = edit("edtPortador", QStringLiteral("Portador"), true);
    edtValor = edit("edtValor", QStringLiteral("Valor"), true);
    cbxFormaContato = nomeado(new QComboBox(this), "cbxFormaContato");
    cbxFormaContato->addItems(NomesFormasContato());
    f->addRow(QStringLiteral("Forma do Contato"), cbxFormaContato);
    v->addLayout(f);
    lblObservacao = nomeado(new QLabel(QStringLiteral("Observação"), this), "lblObservacao");
    v->addWidget(lblObservacao);
    memObservacao = nomeado(new QPlainTextEdit(this), "memObservacao");
    memObservacao->installEventFilter(this);
    v->addWidget(memObservacao, 1);
    auto *h = new QHBoxLayout;
    h->addStretch();
    btnRegistrarContato =
        nomeado(new QPushButton(QStringLiteral("Registrar Contato"), this), "btnRegistrarContato");
    h->addWidget(btnRegistrarContato);
    v->addLayout(h);
    connect(btnRegistrarContato, &QPushButton::clicked, this, [this] { btnRegistrarContatoClick(); });
    connect(cbxFormaContato, &QComboBox::currentIndexChanged, this, [this] { cbxFormaContatoChange(); });

    // FID_Cliente and FValor are copies taken from the loaded account. The SMS branch of
    // enviaLembrete puts them back into its own copy, so a caller that changes these public fields
    // changes that reminder.
    m_conta = cobranca::CarregaContaRegistro(conexao, aID_ContaRec);
    FID_Cliente = m_conta.idCliente;
    FValor = m_conta.valor;
    edtCliente->setText(m_conta.cliente);
    edtCnpjCpf->setText(m_conta.cnpjCpf);
    edtDocumento->setText(m_conta.documento);
    edtHistorico->setText(m_conta.historico);
    edtDataEmissao->setText(m_conta.emissao.toString(QStringLiteral("dd/MM/yyyy")));
    edtDataVencimento->setText(m_conta.vencimento.toString(QStringLiteral("dd/MM/yyyy")));
    edtPortador->setText(m_conta.portador);
    edtValor->setText(platform::FormatFloat(QStringLiteral("R$ #,#0.00"), m_conta.valor));

    // A comment starts at index 7. A contact starts at the form stored for its type, or at index 0
    // when the lookup finds none.
    int forma = FormaNenhum;
    if (!AComments_Only) {
        const std::optional<QString> codigo = cobranca::FormaTipoContato(conexao, idTipoContato);
        forma = codigo ? shared::TextoParaTipoContato(*codigo) : 0;
    }
    cbxFormaContato->setCurrentIndex(forma);
    // A comment has no form to choose, so the combo box stays locked on that entry.
    cbxFormaContato->setEnabled(!AComments_Only);
    // Called directly because setCurrentIndex emits nothing when the index stays the same. The box
    // is already at 0 after addItems, so a contact of form 0 would otherwise never pass through
    // the handler.
    cbxFormaContatoChange();
}

void TfmRegistroContatoFinanceiro::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus is set after the base handler has run, so typing starts in the text and not in the
    // first field of the form.
    memObservacao->setFocus();
}

// Lets the keyboard leave the text box with two Enters. With "abc" the first Enter passes through
// and gives "abc\n"; the second finds that line break at the end and moves to the button.
// Returning true swallows the second key, so no further line is added. The test looks at the end
// of the whole text, not at the cursor, and an empty text does not match.
bool TfmRegistroContatoFinanceiro::eventFilter(QObject *objeto, QEvent *event)
{
    if (objeto == memObservacao && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            memObservacao->toPlainText().endsWith(QLatin1Char('\n'))) {
            btnRegistrarContato->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, event);
}

// Adapts label, button caption and font to the entry chosen: a comment is written in italics, a
// contact in upright type. It changes only the appearance; what is stored comes from the index
// read in btnRegistrarContatoClick.
void TfmRegistroContatoFinanceiro::cbxFormaContatoChange()
{
    const bool comentario = cbxFormaContato->currentIndex() == FormaNenhum;
    lblObservacao->setText(comentario ? QStringLiteral("Comentário") : QStringLiteral("Observação"));
    btnRegistrarContato->setText(comentario ? QStringLiteral("Registrar Comentário")
                                            : QStringLiteral("Registrar Contato"));
    QFont fonte = memObservacao->font();
    fonte.setItalic(comentario);
    memObservacao->setFont(fonte);
}

void TfmRegistroContatoFinanceiro::btnRegistrarContatoClick()
{
    // The one-letter code, not the index, is what gets stored and what enviaLembrete compares.
    // RegistraContato stands outside the try block: if it throws, neither the reminder nor
    // accept() is reached.
    const QString forma = shared::TipoContatoParaTexto(cbxFormaContato->currentIndex());
    cobranca::RegistraContato(
        m_conexao, {FID_ContaRec, FID_Tipo_Contato, memObservacao->toPlainText(), forma, FID_Funcionario});
    try {
        enviaLembrete(forma); // after the commit: a failed send keeps the contact
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Warning);
    }
    accept(); // recorded: a second click would record it twice
}

// Starts the reminder that fits the code: "W" opens a modal dialog, "E" prepares an e-mail and "S"
// an SMS. With another code, a comment's included, nothing is sent. An exception raised here
// travels to btnRegistrarContatoClick, which shows it as a warning and still closes the dialog.
void TfmRegistroContatoFinanceiro::enviaLembrete(const QString &forma)
{
    if (forma == QLatin1String("W")) {
        TfmCobrancaAvisoWhats aviso(this, FID_Cliente, FID_ContaRec, m_conexao);
        aviso.exec();
    } else if (forma == QLatin1String("E")) {
        // E-mail reminders are sent only when the parameter is exactly "1" after trimming. With
        // another value the contact remains recorded and the method ends quietly.
        if (shared::LeParametro(m_conexao, QStringLiteral("ENVIAR_EMAIL_COBRANCA")).trimmed() !=
            QLatin1String("1"))
            return;
        const shared::TEmailData email =
            cobranca::EmailLembreteContato(m_conexao, m_conta, edtDocumento->text());
        shared::TEmail(m_conexao, email, FID_Cliente);
    } else if (forma == QLatin1String("S")) {
        // Works on a copy, so that the client and value held in the public fields reach the SMS
        // while m_conta keeps what was loaded.
        cobranca::TContaRegistro conta = m_conta;
        conta.idCliente = FID_Cliente;
        conta.valor = FValor;
        cobranca::LembreteSMSConta(m_conexao, conta, edtDocumento->text());
    }
}

// --- the contact types

TfmCadTipoContato::TfmCadTipoContato(QWidget *owner, platform::db::Connection &conexao)
    : QDialog(owner), m_conexao(conexao)
{
    setObjectName(QStringLiteral("fmCadTipoContato"));
    setWindowTitle(QStringLiteral("Cadastro de Tipos de Contatos"));
    // Only the width is fixed here. The height belongs to the mode: navega sets 215 and edita 390,
    // to make room for the panel.
    setFixedWidth(560);
    auto *v = new QVBoxLayout(this);
    auto *h = new QHBoxLayout;
    grdTipos = nomeado(new QTableWidget(0, 3, this), "grdTipos");
    grdTipos->setHorizontalHeaderLabels(
        {QStringLiteral("Descrição"), QStringLiteral("DE"), QStringLiteral("ATÉ")});
    grdTipos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTipos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTipos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdTipos->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdTipos->verticalHeader()->hide();
    h->addWidget(grdTipos, 1);
    auto *botoes = new QVBoxLayout;
    btnIncluir = nomeado(new QPushButton(QStringLiteral("Incluir"), this), "btnIncluir");
    btnAlterar = nomeado(new QPushButton(QStringLiteral("Alterar"), this), "btnAlterar");
    btnExcluir = nomeado(new QPushButton(QStringLiteral("Excluir"), this), "btnExcluir");
    botoes->addWidget(btnIncluir);
    botoes->addWidget(btnAlterar);
    botoes->addWidget(btnExcluir);
    botoes->addStretch();
    h->addLayout(botoes);
    v->addLayout(h, 1);

    pnlEdicao = nomeado(new QWidget(this), "pnlEdicao");
    auto *f = new QFormLayout(pnlEdicao);
    edtDescricao = nomeado(new QLineEdit(pnlEdicao), "edtDescricao");
    f->addRow(QStringLiteral("Descrição"), edtDescricao);
    cbxFormaContato = nomeado(new QComboBox(pnlEdicao), "cbxFormaContato");
    cbxFormaContato->addItems(NomesFormasContato());
    f->addRow(QStringLiteral("Forma de Contato Padrão"), cbxFormaContato);
    chkVencendoHoje = nomeado(new QCheckBox(QStringLiteral("Vencendo hoje"), pnlEdicao), "chkVencendoHoje");
    f->addRow(chkVencendoHoje);
    grpVencimento = nomeado(new QGroupBox(QStringLiteral("Vencimento em"), pnlEdicao), "grpVencimento");
    auto *g = new QHBoxLayout(grpVencimento);
    edtDiasDe = nomeado(new QSpinBox(grpVencimento), "edtDiasDe");
    edtDiasAte = nomeado(new QSpinBox(grpVencimento), "edtDiasAte");
    // The default upper limit of a QSpinBox is 99, and setValue clamps silently. Without the wider
    // range a band such as 100 to 180 days would show as 99 to 99 and be saved that way.
    for (QSpinBox *s : {edtDiasDe, edtDiasAte})
        s->setRange(0, 9999);
    g->addWidget(edtDiasDe);
    g->addWidget(new QLabel(QStringLiteral("até"), grpVencimento));
    g->addWidget(edtDiasAte);
    g->addWidget(new QLabel(QStringLiteral("dias"), grpVencimento));
    g->addStretch();
    f->addRow(grpVencimento);
    auto *ok = new QHBoxLayout;
    ok->addStretch();
    btnOK = nomeado(new QPushButton(QStringLiteral("OK"), pnlEdicao), "btnOK");
    btnCancelar = nomeado(new QPushButton(QStringLiteral("Cancelar"), pnlEdicao), "btnCancelar");
    ok->addWidget(btnOK);
    ok->addWidget(btnCancelar);
    f->addRow(ok);
    v->addWidget(pnlEdicao);

    connect(btnIncluir, &QPushButton::clicked, this, [this] { btnIncluirClick(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    // clicked fires on user action but not on setChecked. The code can therefore tick or clear the
    // box while filling the panel without running the handler, and must set the visibility of the
    // day group itself.
    connect(chkVencendoHoje, &QCheckBox::clicked, this, [this] { chkVencendoHojeClick(); });
    connect(grdTipos, &QTableWidget::cellDoubleClicked, this, [this] {
        if (!m_editando)
            btnAlterarClick();
    });
    // Moving to another row runs navega again, which re-evaluates the Alterar and Excluir buttons
    // for the new row.
    connect(grdTipos, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_editando)
            navega();
    });
    // carrega keeps the grid's signals blocked, so navega has to follow it to bring the buttons in
    // line with the selected row. The other callers of carrega do the same.
    carrega();
    navega();
}

// Reads the list again and selects the row whose id is manterId. If that id is absent, or is the
// default 0, the first row is taken; an empty list selects none. Grid row i must show
// m_tipos.at(i), since idAtual and btnAlterarClick use the row number as an index into the list.
void TfmCadTipoContato::carrega(int manterId)
{
    m_tipos = cobranca::CarregaTiposContato(m_conexao);
    // Holds back currentCellChanged until the method returns, so navega does not run while the
    // rows are only partly filled.
    QSignalBlocker bloqueio(grdTipos);
    grdTipos->setRowCount(int(m_tipos.size()));
    int linha = m_tipos.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_tipos.size(); ++i) {
        const cobranca::TTipoContato &t = m_tipos.at(i);
        grdTipos->setItem(i, 0, new QTableWidgetItem(t.descricao));
        grdTipos->setItem(i, 1, new QTableWidgetItem(QString::number(t.de)));
        grdTipos->setItem(i, 2, new QTableWidgetItem(QString::number(t.ate)));
        if (t.id == manterId)
            linha = i;
    }
    if (linha >= 0)
        grdTipos->setCurrentCell(linha, 0);
}

// Returns 0 when no valid row is current, which callers read as "nothing to change or delete".
int TfmCadTipoContato::idAtual() const
{
    const int linha = grdTipos->currentRow();
    return linha >= 0 && linha < m_tipos.size() ? m_tipos.at(linha).id : 0;
}

// Enters browsing mode: closes the panel and gives the grid back. Alterar and Excluir need a
// selected type, while Incluir also works on an empty list.
void TfmCadTipoContato::navega()
{
    m_editando = false;
    pnlEdicao->hide();
    setFixedHeight(215);
    grdTipos->setEnabled(true);
    btnIncluir->setEnabled(true);
    btnAlterar->setEnabled(idAtual() > 0);
    btnExcluir->setEnabled(idAtual() > 0);
    grdTipos->setFocus();
}

// Enters editing mode. The grid and its buttons are locked so that the selected row and
// m_idEditado cannot drift apart before OK or Cancelar. The callers fill the panel first.
void TfmCadTipoContato::edita()
{
    m_editando = true;
    setFixedHeight(390);
    pnlEdicao->show();
    grdTipos->setEnabled(false);
    btnIncluir->setEnabled(false);
    btnAlterar->setEnabled(false);
    btnExcluir->setEnabled(false);
    edtDescricao->setFocus();
}

void TfmCadTipoContato::btnIncluirClick()
{
    const cobranca::TBandaDias banda = cobranca::PropostaNovoTipo(m_tipos);
    // Zero marks a new type; btnOKClick passes it on as the id of the record to save.
    m_idEditado = 0;
    edtDescricao->clear();
    chkVencendoHoje->setChecked(false);
    grpVencimento->show();
    edtDiasDe->setValue(banda.de);
    edtDiasAte->setValue(banda.ate);
    // Proposes the form of the last type saved in this dialog. Until the first save the value is
    // -1 and the combo box keeps its current entry.
    if (FUltFormaContato >= 0)
        cbxFormaContato->setCurrentIndex(FUltFormaContato);
    edita();
}

void TfmCadTipoContato::btnAlterarClick()
{
    const int linha = grdTipos->currentRow();
    if (linha < 0 || linha >= m_tipos.size())
        return;
    const cobranca::TTipoContato &t = m_tipos.at(linha);
    m_idEditado = t.id;
    edtDescricao->setText(t.descricao);
    cbxFormaContato->setCurrentIndex(shared::TextoParaTipoContato(t.forma));
    edtDiasDe->setValue(t.de);
    edtDiasAte->setValue(t.ate);
    // Due today is stored as the band 0 to 0 and has no flag of its own. So 0/0 ticks the box and
    // hides the day fields, while 0/5 leaves them visible.
    chkVencendoHoje->setChecked(t.de == 0 && t.ate == 0);
    grpVencimento->setVisible(!chkVencendoHoje->isChecked());
    edita();
}

// Ticking the box writes 0 into both day fields, because btnOKClick reads them even while they are
// hidden. Clearing it shows them again, still at 0.
void TfmCadTipoContato::chkVencendoHojeClick()
{
    grpVencimento->setVisible(!chkVencendoHoje->isChecked());
    if (chkVencendoHoje->isChecked()) {
        edtDiasDe->setValue(0);
        edtDiasAte->setValue(0);
    }
}

void TfmCadTipoContato::btnOKClick()
{
    cobranca::TTipoContato t{m_idEditado, edtDescricao->text().trimmed(),
                             shared::TipoContatoParaTexto(cbxFormaContato->currentIndex()),
                             edtDiasDe->value(), edtDiasAte->value()};
    // A refused record keeps the panel open with everything the user typed; nothing is saved or
    // reloaded.
    const QString erro = cobranca::ValidaTipoContato(t);
    if (!erro.isEmpty()) {
        shared::MostraMensagem(erro, platform::MessageKind::Warning);
        edtDescricao->setFocus();
        return;
    }
    // The id returned by the save, not m_idEditado, picks the row after the reload, because a new
    // type had id 0 until now.
    const int id = cobranca::GravaTipoContato(m_conexao, t);
    FUltFormaContato = cbxFormaContato->currentIndex();
    carrega(id);
    navega();
}

void TfmCadTipoContato::btnCancelarClick()
{
    // Returns to the type that was being changed. After a cancelled Incluir the id is 0, so the
    // first row is selected.
    carrega(m_idEditado);
    navega();
}

void TfmCadTipoContato::btnExcluirClick()
{
    const int id = idAtual();
    if (id <= 0)
        return;
    // Stays disabled while the question is open; navega enables it again at the end if a type is
    // selected.
    btnExcluir->setEnabled(false);
    if (shared::CaixaMensagem(QStringLiteral("Tem certeza que deseja excluir?"), QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes) {
        const QString erro = cobranca::ExcluiTipoContato(m_conexao, id);
        if (!erro.isEmpty())
            shared::MostraMensagem(erro, platform::MessageKind::Warning);
    }
    // Runs after every answer. The same row is selected again if the type still exists, otherwise
    // the first one.
    carrega(id);
    navega();
}

} // namespace tavil::backoffice
