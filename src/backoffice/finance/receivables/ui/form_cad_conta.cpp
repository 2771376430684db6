/*
 * Implements the base dialog for editing a receivable or a payable account, with `m_lado` choosing
 * the captions, lengths and messages. Rules run when the focus moves: eventFilter handles single
 * fields such as dates and amount, while focoMudou watches the whole application to notice the
 * focus leaving a panel. Both stop once `bFechando` is set, so closing never triggers validation
 * messages. The derived dialog supplies FormShow, AtualizaBotoes and the exit handlers for the
 * document and the counterpart, which this class calls at the right moments.
 */
#include "backoffice/finance/receivables/ui/form_cad_conta.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "backoffice/finance/receivables/cadastros_conta.h"
#include "backoffice/finance/receivables/conta_receber.h"
#include "backoffice/finance/receivables/ui/caixa_pesquisa_conta.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "shared/routines/browse/ui/browse_controls.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/system/program_values.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;

namespace {

// A null widget counts as outside, so focus that leaves the application is treated as having left
// the panel.
bool Dentro(const QWidget *w, const QWidget *painel)
{
    return w && (w == painel || painel->isAncestorOf(w));
}

} // namespace

// Builds the widgets and connects the rules, but loads no record; that is left to FormShow. A null
// `conexao` is stored as it is and resolved by conexao() at each use.
TFormCadConta::TFormCadConta(contas::TLadoConta lado, platform::db::Connection *conexao, QWidget *parent)
    : QDialog(parent), m_lado(lado), m_conexao(conexao)
{
    const bool receber = lado == contas::TLadoConta::Receber;
    idFuncionario = shared::CodigoFuncionarioLogado;
    abreAjuda = [](const QString &topico) { shared::AbreAjuda(topico); };
    topicoAjuda = receber ? QStringLiteral("receber.htm") : QStringLiteral("pagar.htm");
    resize(620, 600);
    auto *raiz = new QVBoxLayout(this);

    PanelDocumento = new QFrame(this);
    PanelDocumento->setObjectName(QStringLiteral("PanelDocumento"));
    m_formularioDocumento = new QFormLayout(PanelDocumento);
    m_formularioDocumento->setContentsMargins(4, 4, 4, 4);
    LabelDocumento = new QLabel(QStringLiteral("Documento:"), PanelDocumento);
    EditDocumento = new QLineEdit(PanelDocumento);
    EditDocumento->setObjectName(QStringLiteral("EditDocumento"));
    EditDocumento->setMaxLength(receber ? 12 : 25);
    m_formularioDocumento->addRow(LabelDocumento, EditDocumento);
    raiz->addWidget(PanelDocumento);

    PanelPrincipal = new QFrame(this);
    PanelPrincipal->setObjectName(QStringLiteral("PanelPrincipal"));
    m_formulario = new QFormLayout(PanelPrincipal);
    m_formulario->setContentsMargins(4, 4, 4, 4);
    caixaContraparte = new TCaixaPesquisaConta(
        TCaixaPesquisaConta::TTipoCaixa::Contraparte, lado,
        receber ? QStringLiteral("EditCliente") : QStringLiteral("EditFornecedor"), PanelPrincipal);
    caixaContraparte->defineConexao(conexao);
    caixaPlanoConta = new TCaixaPesquisaConta(TCaixaPesquisaConta::TTipoCaixa::ContaPlano, lado,
                                              QStringLiteral("EditPlanoConta"), PanelPrincipal);
    caixaPlanoConta->defineConexao(conexao);
    caixaPlanoConta->inteiroNaGrade = !receber;
    LabelConta = new QLabel(QStringLiteral("Conta:"), PanelPrincipal);
    LabelConta->setObjectName(QStringLiteral("LabelConta"));
    const auto data = [this](const char *nome) {
        auto *e = new QLineEdit(PanelPrincipal);
        e->setObjectName(QString::fromLatin1(nome));
        // The mask keeps the slashes in place and shows blanks as spaces. An untouched box
        // therefore still has text, but Data() reads it as an invalid date.
        e->setInputMask(QStringLiteral("99/99/9999; "));
        e->setMaximumWidth(100);
        e->installEventFilter(this);
        return e;
    };
    DT_EMISSAO = data("DT_EMISSAO");
    DT_VENCTO = data("DT_VENCTO");
    edtValor = new QLineEdit(PanelPrincipal);
    edtValor->setObjectName(receber ? QStringLiteral("VLR_CTAREC") : QStringLiteral("VLR_CTAPAG"));
    edtValor->setAlignment(Qt::AlignRight);
    edtValor->setMaximumWidth(160);
    edtValor->installEventFilter(this);
    dblPortador = new QComboBox(PanelPrincipal);
    dblPortador->setObjectName(QStringLiteral("dblPortador"));
    dblConta = new QComboBox(PanelPrincipal);
    dblConta->setObjectName(QStringLiteral("dblConta"));
    HISTORICO = new QLineEdit(PanelPrincipal);
    HISTORICO->setObjectName(QStringLiteral("HISTORICO"));
    HISTORICO->setMaxLength(receber ? 100 : 50);
    DBMemo1 = new QPlainTextEdit(PanelPrincipal);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    // Tab moves on to the next field instead of inserting a tab character in the notes.
    DBMemo1->setTabChangesFocus(true);
    DBMemo1->setFixedHeight(60);
    DBMemo1->installEventFilter(this);

    m_formulario->addRow(receber ? QStringLiteral("Cliente:") : QStringLiteral("Fornecedor:"),
                         caixaContraparte);
    m_formulario->addRow(LabelConta, caixaPlanoConta);
    auto *datas = new QHBoxLayout;
    datas->addWidget(DT_EMISSAO);
    datas->addWidget(new QLabel(QStringLiteral("Vencimento:"), PanelPrincipal));
    datas->addWidget(DT_VENCTO);
    datas->addStretch();
    m_formulario->addRow(QStringLiteral("Emissão:"), datas);
    m_formulario->addRow(QStringLiteral("Valor:"), edtValor);
    m_formulario->addRow(QStringLiteral("Portador:"), dblPortador);
    m_formulario->addRow(QStringLiteral("Conta Bancária:"), dblConta);
    m_formulario->addRow(QStringLiteral("Histórico:"), HISTORICO);
    m_formulario->addRow(QStringLiteral("Observação:"), DBMemo1);
    raiz->addWidget(PanelPrincipal);

    PanelReplicar = new QFrame(this);
    PanelReplicar->setObjectName(QStringLiteral("PanelReplicar"));
    PanelReplicar->setFrameShape(QFrame::StyledPanel);
    auto *replicar = new QHBoxLayout(PanelReplicar);
    SpinEditParcelas = new QSpinBox(PanelReplicar);
    SpinEditParcelas->setObjectName(QStringLiteral("SpinEditParcelas"));
    SpinEditParcelas->setRange(0, 100);
    SpinEditDias = new QSpinBox(PanelReplicar);
    SpinEditDias->setObjectName(QStringLiteral("SpinEditDias"));
    SpinEditDias->setRange(0, 100);
    CheckBoxMesmoDia = new QCheckBox(QStringLiteral("Vencimento no mesmo dia:"), PanelReplicar);
    CheckBoxMesmoDia->setObjectName(QStringLiteral("CheckBoxMesmoDia"));
    CheckBoxMesmoDia->setLayoutDirection(Qt::RightToLeft);
    replicar->addWidget(new QLabel(QStringLiteral("Número de Parcelas adicionais:"), PanelReplicar));
    replicar->addWidget(SpinEditParcelas);
    replicar->addWidget(new QLabel(QStringLiteral("Dias de intervalo:"), PanelReplicar));
    replicar->addWidget(SpinEditDias);
    replicar->addWidget(CheckBoxMesmoDia);
    replicar->addStretch();
    // Parcelas() reports the panel's hidden state, so additional installments count as switched
    // off until something shows it.
    PanelReplicar->hide();
    SpinEditParcelas->installEventFilter(this);
    SpinEditDias->installEventFilter(this);
    // Suggests an interval as soon as the count changes, then lets the keyboard reach the interval
    // and same-day controls only when there are installments to space out. With a count of 0, Tab
    // skips both.
    connect(SpinEditParcelas, &QSpinBox::valueChanged, this, [this] {
        PanelReplicarEntra();
        const bool comParcelas = SpinEditParcelas->value() > 0;
        SpinEditDias->setFocusPolicy(comParcelas ? Qt::StrongFocus : Qt::NoFocus);
        CheckBoxMesmoDia->setFocusPolicy(comParcelas ? Qt::StrongFocus : Qt::NoFocus);
    });
    SpinEditDias->setFocusPolicy(Qt::NoFocus);
    CheckBoxMesmoDia->setFocusPolicy(Qt::NoFocus);
    // A due date on the same day of each month makes the interval meaningless, so its box is
    // disabled. Unticking on a receivable with 0 days puts 30 there; a payable keeps its 0 at this
    // point.
    connect(CheckBoxMesmoDia, &QCheckBox::toggled, this, [this, receber](bool marcado) {
        SpinEditDias->setEnabled(!marcado);
        if (!marcado && receber && SpinEditDias->value() == 0)
            SpinEditDias->setValue(30);
    });
    raiz->addWidget(PanelReplicar);

    auto *botoes = new QHBoxLayout;
    BitBtnParcelasAdicionais = new QPushButton(QStringLiteral("Parcelas"), this);
    BitBtnParcelasAdicionais->setObjectName(QStringLiteral("BitBtnParcelasAdicionais"));
    BitBtnOK = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    BitBtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtnCancelar->setObjectName(QStringLiteral("BitBtnCancelar"));
    // Lets eventFilter follow the mouse over Cancel, which IgnoraSaida needs.
    BitBtnCancelar->installEventFilter(this);
    // Enter is handled by keyPressEvent, where it means "next field" unless a button has the
    // focus. A default button would press OK from the middle of the form.
    for (QPushButton *b : {BitBtnParcelasAdicionais, BitBtnOK, BitBtnCancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    botoes->addWidget(BitBtnParcelasAdicionais);
    botoes->addStretch();
    botoes->addWidget(BitBtnOK);
    botoes->addWidget(BitBtnCancelar);
    raiz->addLayout(botoes);
    connect(BitBtnCancelar, &QPushButton::clicked, this, &TFormCadConta::BitBtnCancelarClick);

    EditDocumento->installEventFilter(this);
    // This signal is sent for every focus change in the application, so focoMudou has to discard
    // those that do not start inside this dialog.
    connect(qApp, &QApplication::focusChanged, this, &TFormCadConta::focoMudou);
    // Moves on only when the choice came from a search, so setting the box by code does not steal
    // the focus. A disabled chart-account box is skipped in favour of the due date.
    connect(caixaContraparte, &TCaixaPesquisaConta::escolhido, this, [this](int, bool porPesquisa) {
        if (!porPesquisa)
            return;
        if (caixaPlanoConta->edit->isEnabled())
            caixaPlanoConta->edit->setFocus();
        else
            DT_VENCTO->setFocus();
    });
    connect(caixaPlanoConta, &TCaixaPesquisaConta::escolhido, this, [this](int, bool porPesquisa) {
        if (porPesquisa && DT_EMISSAO->isEnabled())
            DT_EMISSAO->setFocus();
    });
    // Read once here and used as "today" by the date rules, so they follow the server's calendar
    // rather than the workstation's.
    m_dataServidor = shared::LeDataHoraServidor(m_conexao, 'D').date();
}

TFormCadConta::~TFormCadConta()
{
    // Hiding the dialog while it is destroyed moves the focus: no exit check runs then.
    bFechando = true;
    // The derived part is already destroyed at this point, and the child widgets go next. A focus
    // change then must not reach focoMudou, whose handlers are pure virtual in this class.
    disconnect(qApp, nullptr, this, nullptr);
}

platform::db::Connection &TFormCadConta::conexao() const
{
    return m_conexao ? *m_conexao : *shared::ConexaoPrincipal;
}

// Blank, incomplete or impossible dates such as 31/02/2024 give an invalid QDate, so callers test
// isValid() before comparing.
QDate TFormCadConta::Data(const QLineEdit *edit) const
{
    return QDate::fromString(edit->text(), QStringLiteral("dd/MM/yyyy"));
}

void TFormCadConta::DefineData(QLineEdit *edit, const QDate &data)
{
    edit->setText(data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

// Text that does not parse counts as zero, so ValorExit answers letters and an empty box with the
// same "required" message.
Currency TFormCadConta::Valor() const
{
    Currency c;
    if (!Currency::tryParse(edtValor->text().trimmed(), &c))
        return Currency();
    // Money to the cent, as the box shows it.
    return c.rounded(2);
}

void TFormCadConta::DefineValor(Currency valor)
{
    edtValor->setText(platform::FormatFloat(QStringLiteral(",0.00"), valor));
}

// Uses isHidden() because isVisible() would also be false while the dialog itself is not on
// screen, even with the panel switched on.
contas::TParcelasAdicionais TFormCadConta::Parcelas() const
{
    return {!PanelReplicar->isHidden(), SpinEditParcelas->value(), SpinEditDias->value(),
            CheckBoxMesmoDia->isChecked()};
}

// Refills both lists from scratch, which drops the current selection, so PosicionaCombo has to be
// called afterwards. The blank first line carries id 0 and stands for "none"; PosicionaCombo
// depends on it being at index 0.
void TFormCadConta::CarregaListasComuns(int idContaDoRegistro)
{
    dblPortador->clear();
    dblPortador->addItem(QString(), 0);
    const contas::TCadastrosConta cadastros(conexao());
    for (const contas::TOpcaoConta &p : cadastros.Portadores())
        dblPortador->addItem(p.descricao, p.id);
    dblConta->clear();
    dblConta->addItem(QString(), 0);
    for (const contas::TOpcaoConta &b : cadastros.ContasBancarias(idContaDoRegistro))
        dblConta->addItem(b.descricao, b.id);
}

void TFormCadConta::CarregaTipoPesquisaModulo()
{
    const std::optional<contas::TModoPesquisa> modo =
        contas::CarregaTipoPesquisa(conexao(), idFuncionario, contas::ModuloConta(m_lado));
    // Without a stored preference the boxes keep the search mode they already have.
    if (!modo)
        return;
    caixaContraparte->defineModo(*modo);
    caixaPlanoConta->defineModo(*modo);
}

void TFormCadConta::AplicaPermissaoConsulta(const QList<QWidget *> &controles)
{
    shared::BloqueiaControlesSomenteConsulta(controles, contas::ModuloConta(m_lado), idFuncionario);
}

int TFormCadConta::IdCombo(const QComboBox *combo) const
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

// An id missing from the list selects the blank first line. For example, id 7 without a match
// gives index 0, and IdCombo then returns 0.
void TFormCadConta::PosicionaCombo(QComboBox *combo, int id)
{
    const int i = combo->findData(id);
    combo->setCurrentIndex(i < 0 ? 0 : i);
}

// Cancel counts only when it has the focus and the mouse is over it, which is what a click looks
// like. Reaching it with Tab still runs the checks.
bool TFormCadConta::IgnoraSaida() const
{
    return bFechando || (m_mouseNoCancelar && QApplication::focusWidget() == BitBtnCancelar);
}

// Compares with the due date first and with the server date only if that passes, so at most one
// message appears. With issue 10/05, due 05/05 and server date 03/05, the issue date becomes
// 03/05. Equal dates are accepted, and an invalid issue date skips both tests.
void TFormCadConta::DT_EMISSAOExit()
{
    AtualizaBotoes();
    const QDate emissao = Data(DT_EMISSAO);
    const QDate vencimento = Data(DT_VENCTO);
    if (emissao.isValid() && vencimento.isValid() && vencimento < emissao) {
        shared::MostraMensagem(
            QStringLiteral("A data de EMISSÃO não deve ser posterior a data de VENCIMENTO.\nO "
                           "Sistema assumirá a Data ATUAL."),
            MessageKind::Information);
        DefineData(DT_EMISSAO, m_dataServidor);
    } else if (emissao.isValid() && emissao > m_dataServidor) {
        shared::MostraMensagem(
            QStringLiteral("A data de EMISSÃO não deve ser posterior a data atual.\nO Sistema "
                           "assumirá a Data ATUAL."),
            MessageKind::Information);
        DefineData(DT_EMISSAO, m_dataServidor);
    }
}

// Same comparison as in DT_EMISSAOExit, but here the due date gives way: with issue 10/05 and due
// 05/05, the due date becomes 10/05.
void TFormCadConta::DT_VENCTOExit()
{
    AtualizaBotoes();
    const QDate emissao = Data(DT_EMISSAO);
    const QDate vencimento = Data(DT_VENCTO);
    if (emissao.isValid() && vencimento.isValid() && emissao > vencimento) {
        shared::MostraMensagem(
            QStringLiteral("A data de VENCIMENTO não deve ser anterior a data de EMISSÃO.\nO "
                           "Sistema assumirá a de EMISSÃO."),
            MessageKind::Information);
        DefineData(DT_VENCTO, emissao);
    }
}

// A negative amount is replaced by zero and the focus is sent back to the box. Zero only warns and
// lets the user move on. A positive amount is rewritten in the display format, already rounded to
// the cent by Valor().
void TFormCadConta::ValorExit()
{
    if (IgnoraSaida())
        return;
    const Currency v = Valor();
    if (v < Currency()) {
        shared::MostraMensagem(QStringLiteral("Este campo não pode aceitar valor negativo."),
                               MessageKind::Information);
        DefineValor(Currency());
        edtValor->setFocus();
    } else if (v == Currency()) {
        shared::MostraMensagem(m_lado == contas::TLadoConta::Receber
                                   ? QStringLiteral("É necessário preencher o campo "
                                                    "valor.")
                                   : QStringLiteral("É necessário preencher o campo "
                                                    "valor"),
                               MessageKind::Information);
    } else {
        DefineValor(v);
    }
    AtualizaBotoes();
}

// An empty box only warns. Text typed without a choice from the grid has no id yet, so it is
// searched now; the grid is closed again afterwards because the focus has already left the box.
void TFormCadConta::PanelPlanoContaExit()
{
    caixaPlanoConta->FechaGrade();
    const QString texto = caixaPlanoConta->edit->text().trimmed();
    if (texto.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("É necessário preencher o campo de Plano de Contas"),
                               MessageKind::Information);
        return;
    }
    if (caixaPlanoConta->idEscolhido() == 0) {
        caixaPlanoConta->Pesquisa();
        caixaPlanoConta->FechaGrade();
    }
}

// Fills in only an interval of 0, so a number the user typed is kept, and does nothing when the
// same-day option is ticked. The result is held to the spin box's range: a computed 120 becomes
// 100 and a negative one becomes 0.
void TFormCadConta::PanelReplicarEntra()
{
    if (SpinEditDias->value() == 0 && !CheckBoxMesmoDia->isChecked())
        SpinEditDias->setValue(qBound(0, contas::IntervaloInicial(Data(DT_EMISSAO), Data(DT_VENCTO)), 100));
}

// Asks for confirmation only when a document is typed and OK is enabled, that is, when there is
// something ready to lose. Any answer other than yes keeps the dialog open.
void TFormCadConta::BitBtnCancelarClick()
{
    if (!EditDocumento->text().trimmed().isEmpty() && BitBtnOK->isEnabled() &&
        shared::CaixaMensagem(QStringLiteral("Deseja cancelar a operação?"),
                              QStringLiteral("Abandonar alterações"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    reject();
}

// Show events can come more than once for the same dialog. The flag is raised before FormShow, so
// a further show event arriving while it runs does not start it again.
void TFormCadConta::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (m_mostrado)
        return;
    m_mostrado = true;
    FormShow();
}

// Accept and reject both pass through here. The flag must go up before the focus is cleared,
// because clearing it sends the FocusOut that would otherwise run the exit rules and show messages
// on a closing dialog.
void TFormCadConta::done(int resultado)
{
    bFechando = true;
    if (QWidget *w = QApplication::focusWidget(); w && isAncestorOf(w))
        w->clearFocus();
    QDialog::done(resultado);
}

// The window's own close button arrives here and leads to reject() without the question that
// BitBtnCancelarClick asks.
void TFormCadConta::closeEvent(QCloseEvent *evento)
{
    bFechando = true;
    QDialog::closeEvent(evento);
}

// Esc goes through BitBtnCancelarClick because QDialog's own handling would reject without asking.
// Enter presses a focused button and otherwise moves to the next field. F1 is consumed even when
// no help opener is set.
void TFormCadConta::keyPressEvent(QKeyEvent *evento)
{
    const int k = evento->key();
    if (k == Qt::Key_F1) {
        if (abreAjuda)
            abreAjuda(topicoAjuda);
        return;
    }
    if (k == Qt::Key_Escape) {
        BitBtnCancelarClick();
        return;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (auto *botao = qobject_cast<QPushButton *>(QApplication::focusWidget())) {
            botao->click();
            return;
        }
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(evento);
}

bool TFormCadConta::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only records whether the mouse is over the button; returning false lets the button handle
    // its events as usual.
    if (objeto == BitBtnCancelar) {
        if (evento->type() == QEvent::Enter)
            m_mouseNoCancelar = true;
        else if (evento->type() == QEvent::Leave)
            m_mouseNoCancelar = false;
        return false;
    }
    // The application's focus widget is already the new one when FocusOut arrives, which is how
    // ValorExit can tell that the user is clicking Cancel. The event is not consumed, so the field
    // still handles its own loss of focus.
    if (evento->type() == QEvent::FocusOut && !bFechando) {
        if (objeto == DT_EMISSAO)
            DT_EMISSAOExit();
        else if (objeto == DT_VENCTO)
            DT_VENCTOExit();
        else if (objeto == edtValor)
            ValorExit();
        else if (objeto == DBMemo1)
            DBMemo1->setPlainText(DBMemo1->toPlainText());
    }
    // Dates start with the cursor on the first digit of the mask. Entering either spin box offers
    // the suggested interval, and the notes lose leading and trailing blanks, including newlines
    // left at the end.
    if (evento->type() == QEvent::FocusIn) {
        if (objeto == DT_EMISSAO || objeto == DT_VENCTO)
            static_cast<QLineEdit *>(objeto)->setCursorPosition(0);
        else if (objeto == SpinEditParcelas || objeto == SpinEditDias)
            PanelReplicarEntra();
        else if (objeto == DBMemo1)
            DBMemo1->setPlainText(DBMemo1->toPlainText().trimmed());
    }
    if (evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const int k = tecla->key();
        // The two quote keys are dropped before the box sees them. Down and Enter move the focus,
        // and that change is what makes focoMudou call PanelDocumentoExit.
        if (objeto == EditDocumento) {
            if (tecla->text() == QStringLiteral("\"") || tecla->text() == QStringLiteral("'"))
                return true;
            if (k == Qt::Key_Down || k == Qt::Key_Return || k == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
        }
        // Consumed here because the line edit would pass Enter up to keyPressEvent, which would
        // advance the focus a second time.
        if (objeto == edtValor && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
            focusNextChild();
            return true;
        }
        if (objeto == DBMemo1) {
            // Enter adds a line unless the notes are empty or already end in a newline. After
            // "abc", the first Enter gives a new line and the second leaves the box. The test
            // looks at the end of the text, not at the cursor.
            if ((k == Qt::Key_Return || k == Qt::Key_Enter)) {
                const QString t = DBMemo1->toPlainText();
                if (t.isEmpty() || t.endsWith(u'\n')) {
                    focusNextChild();
                    return true;
                }
            }
            if (k == Qt::Key_A && (tecla->modifiers() & Qt::ControlModifier)) {
                DBMemo1->selectAll();
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Runs at most one exit handler per change, for the panel the focus came from. Moves between
// widgets of the same panel do not count as leaving it.
void TFormCadConta::focoMudou(QWidget *antes, QWidget *depois)
{
    if (bFechando || !antes || !isAncestorOf(antes))
        return;
    // The document check is also skipped for a click on Cancel, so a half-typed document can be
    // abandoned. The two search boxes look only at `bFechando`.
    if (Dentro(antes, PanelDocumento) && !Dentro(depois, PanelDocumento) && !IgnoraSaida())
        PanelDocumentoExit();
    else if (Dentro(antes, caixaContraparte) && !Dentro(depois, caixaContraparte) && !bFechando)
        PanelContraparteExit();
    else if (Dentro(antes, caixaPlanoConta) && !Dentro(depois, caixaPlanoConta) && !bFechando)
        PanelPlanoContaExit();
    // Entering a search box refreshes the buttons, after the exit handler above so that its result
    // is taken into account.
    if ((Dentro(depois, caixaContraparte) && !Dentro(antes, caixaContraparte)) ||
        (Dentro(depois, caixaPlanoConta) && !Dentro(antes, caixaPlanoConta)))
        AtualizaBotoes();
}

} // namespace tavil::backoffice
