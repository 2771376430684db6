/*
 * Runs the dialog that enters, alters or sends to collection one post-dated cheque, with m_cheque
 * as the record behind the fields and the drawing. The caller sets the public members first;
 * showEvent then fills the fields from them, once. After that, focus changes drive the work:
 * focoMudou passes the field just left to saiDe, which checks it and, for most fields, ends in
 * DesenhaCheque, where the fields are read back, the cheque redrawn and the OK button judged
 * again. BitBtnOKClick closes the form according to FTag and soColeta, and a new or altered cheque
 * leaves its value in cValorDoCheque.
 */
#include "backoffice/finance/bank/ui/cheque_pre_form.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "backoffice/finance/bank/ui/treasury_widgets.h"
#include "backoffice/finance/receivables/ui/form_duplicidade.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/finance/ui/cheque_drawing.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/desktop_helpers.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;
using tesouraria::controle;

// FTag, iid_CtaRec and the other inputs are still at their defaults here, so whatever depends on
// them waits for showEvent. Without a connection argument the main one is taken, as it stands at
// this moment.
TFormCadChequePre::TFormCadChequePre(platform::db::Connection *conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao ? conexao : shared::ConexaoPrincipal)
{
    setObjectName(QStringLiteral("TFormCadChequePre"));
    setWindowTitle(QStringLiteral("Cheque Pré-Datado"));
    // Set before the caller gets the object, so a caller can replace the picker or empty it;
    // PanelDocumentoExit copes with an empty one.
    escolheConta = EscolhaDuplicidadeNaTela(this);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QGridLayout;
    PanelDocumento = controle<QFrame>(QStringLiteral("PanelDocumento"), this);
    auto *doc = new QGridLayout(PanelDocumento);
    EditDocumento = controle<QLineEdit>(QStringLiteral("EditDocumento"), PanelDocumento);
    LabelCliente = controle<QLabel>(QStringLiteral("LabelCliente"), PanelDocumento);
    doc->addWidget(new QLabel(QStringLiteral("Documento:"), PanelDocumento), 0, 0);
    doc->addWidget(EditDocumento, 0, 1);
    doc->addWidget(LabelCliente, 0, 2);
    raiz->addWidget(PanelDocumento);
    PanelCMC7 = controle<QFrame>(QStringLiteral("PanelCMC7"), this);
    auto *banda = new QGridLayout(PanelCMC7);
    EditCMC7 = controle<QLineEdit>(QStringLiteral("EditCMC7"), PanelCMC7);
    EditCMC7->setMaxLength(34);
    EditCMC7->setMinimumWidth(300);
    banda->addWidget(new QLabel(QStringLiteral("Banda Magnética:"), PanelCMC7), 0, 0);
    banda->addWidget(EditCMC7, 0, 1);
    raiz->addWidget(PanelCMC7);
    EditValor = tesouraria::campoValor(QStringLiteral("EditValor"), this);
    EditCPFCNPJ = controle<QLineEdit>(QStringLiteral("EditCPFCNPJ"), this);
    EditEmissao = tesouraria::campoData(QStringLiteral("EditEmissao"), this);
    SpinEditDias = controle<QSpinBox>(QStringLiteral("SpinEditDias"), this);
    SpinEditDias->setRange(0, 9999);
    EditBomPara = tesouraria::campoData(QStringLiteral("EditBomPara"), this);
    EditObservacao = controle<QLineEdit>(QStringLiteral("EditObservacao"), this);
    EditObservacao->setMaxLength(50);
    EditHistorico = controle<QLineEdit>(QStringLiteral("EditHistorico"), this);
    const QStringList rotulos{QStringLiteral("Valor:"),    QStringLiteral("CPF/CNPJ:"),
                              QStringLiteral("Emissão:"),  QStringLiteral("Dias:"),
                              QStringLiteral("Bom para:"), QStringLiteral("Observação:"),
                              QStringLiteral("Histórico:")};
    // Must keep the same order and length as rotulos, because the loop pairs them by index.
    QWidget *ws[] = {EditValor,   EditCPFCNPJ,    EditEmissao,  SpinEditDias,
                     EditBomPara, EditObservacao, EditHistorico};
    for (int i = 0; i < 7; ++i) {
        // Four fields to a row, each label one grid row above its field: i = 5 gives 5 / 4 * 2 =
        // 2, so the label sits at row 2, column 1 and the field at row 3, column 1.
        campos->addWidget(new QLabel(rotulos[i], this), i / 4 * 2, i % 4);
        campos->addWidget(ws[i], i / 4 * 2 + 1, i % 4);
        ws[i]->installEventFilter(this);
    }
    EditCMC7->installEventFilter(this);
    installEventFilter(this); // F1 from any control
    EditDocumento->installEventFilter(this);
    raiz->addLayout(campos);

    auto *painel = new shared::TDesenhoChequePanel(this);
    painel->setFrameShape(QFrame::Box);
    painel->setStyleSheet(QStringLiteral("#PanelCheque { background: #f4f0dc; }"));
    PanelCheque = painel;
    desenho = painel;
    raiz->addWidget(PanelCheque);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    BitBtnOK = controle<QPushButton>(QStringLiteral("BitBtnOK"), this);
    BitBtnOK->setText(QStringLiteral("OK"));
    BitBtnCancelar = controle<QPushButton>(QStringLiteral("BitBtnCancelar"), this);
    BitBtnCancelar->setText(QStringLiteral("Cancelar"));
    for (QPushButton *b : {BitBtnOK, BitBtnCancelar}) {
        // QDialog clicks an auto-default button on Enter; with this off, Enter stays free for
        // moving between the fields.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFormCadChequePre::BitBtnOKClick);
    connect(BitBtnCancelar, &QPushButton::clicked, this, [this] {
        if (shared::CaixaMensagem(QStringLiteral("Cancelar ?"),
                                  QStringLiteral("Cancelar o cadastro do cheque"),
                                  platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes)
            QDialog::reject();
    });
    // The focus test limits this to days entered in the spin box. Without it, the days that saiDe
    // derives from EditBomPara would be written back over the date just typed.
    connect(SpinEditDias, &QSpinBox::valueChanged, this, [this](int dias) {
        if (dias > 0 && SpinEditDias->hasFocus())
            tesouraria::mostraData(EditBomPara, QDate::currentDate().addDays(dias));
    });
    // The signal belongs to the whole application, so changes of focus in other windows arrive too
    // and focoMudou has to filter them.
    connect(qApp, &QApplication::focusChanged, this, &TFormCadChequePre::focoMudou);
    resize(760, 520);
}

TFormCadChequePre::~TFormCadChequePre()
{
    // The child widgets are destroyed by the base class, after m_saida and the other members are
    // gone; a focus change at that point must no longer reach focoMudou.
    disconnect(qApp, &QApplication::focusChanged, this, &TFormCadChequePre::focoMudou);
}

void TFormCadChequePre::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Qt sends a show event on each showing; a second load would overwrite what the user has
    // typed.
    if (m_mostrado)
        return;
    m_mostrado = true;
    EditHistorico->setEnabled(FTag == 2);
    if (iid_CtaRec > 0) {
        PanelDocumento->setEnabled(false);
        if (const auto documento = DocumentoDaContaCheque(*m_conexao, iid_CtaRec)) {
            EditDocumento->setText(documento->documento);
            LabelCliente->setText(documento->cliente);
        }
    }
    m_cheque.idContaReceber = iid_CtaRec;
    m_cheque.valor = cValorDoCheque;
    if (FTag != 0 && iid_ChequePre > 0) {
        if (!CarregaChequePre(*m_conexao, iid_ChequePre, m_cheque)) {
            // exec() starts its event loop only after the show event, so a direct reject here
            // would come too early to end it. Queued, the call runs inside the loop and closes the
            // form.
            QMetaObject::invokeMethod(
                this, [this] { QDialog::reject(); }, Qt::QueuedConnection);
            return;
        }
        EditCMC7->setText(m_cheque.cmc7);
        tesouraria::mostraValor(EditValor, m_cheque.valor);
        EditCPFCNPJ->setText(m_cheque.cpfCnpj);
        tesouraria::mostraData(EditEmissao, m_cheque.emissao);
        tesouraria::mostraData(EditBomPara, m_cheque.bomPara);
        EditObservacao->setText(m_cheque.observacao);
    } else
        tesouraria::mostraValor(EditValor, cValorDoCheque);
    // Sending to collection changes nothing on the cheque itself, so the history text is the one
    // field left open.
    if (FTag == 2) {
        for (QWidget *w :
             std::initializer_list<QWidget *>{PanelDocumento, PanelCMC7, EditValor, EditCPFCNPJ, EditEmissao,
                                              SpinEditDias, EditBomPara, EditObservacao})
            w->setEnabled(false);
        EditHistorico->setFocus();
    } else if (iid_CtaRec > 0)
        EditCMC7->setFocus();
    else
        EditDocumento->setFocus();
    DesenhaCheque();
}

// Copies only what the user types freely. The band enters m_cheque through AplicaBanda and the
// account through PanelDocumentoExit or showEvent, so neither is read from its field here.
void TFormCadChequePre::leCampos()
{
    m_cheque.valor = tesouraria::leValor(EditValor);
    m_cheque.cpfCnpj = EditCPFCNPJ->text().trimmed();
    m_cheque.emissao = tesouraria::leData(EditEmissao);
    m_cheque.bomPara = tesouraria::leData(EditBomPara);
    m_cheque.observacao = EditObservacao->text();
}

void TFormCadChequePre::DesenhaCheque()
{
    leCampos();
    // The qualifier is needed: the unqualified name would find this method instead of the free
    // function. The fields are read first, so the drawing shows what is on screen.
    desenho->mostra(backoffice::DesenhaCheque(*m_conexao, m_cheque), m_cheque.cmc7);
    HabilitaOKCheque();
}

// Judges the band held in m_cheque, not the text in EditCMC7, so a newly typed band counts only
// after PanelCMC7Exit has applied it.
void TFormCadChequePre::HabilitaOKCheque()
{
    BitBtnOK->setEnabled(
        backoffice::HabilitaOKCheque(m_cheque.cmc7, EditValor->text(), tesouraria::leData(EditBomPara)));
}

void TFormCadChequePre::PanelCMC7Exit()
{
    // A refused band turns OK off and takes the focus back, and nothing is redrawn.
    if (!AplicaBanda(*m_conexao, EditCMC7->text(), FTag == 0, m_cheque)) {
        BitBtnOK->setEnabled(false);
        EditCMC7->setFocus();
        return;
    }
    EditCMC7->setText(m_cheque.cmc7);
    if (FTag != 0)
        EditCMC7->setEnabled(false);
    // A new cheque without an issue date gets the server's date, not the workstation's. It goes
    // into the field, before DesenhaCheque, because leCampos would replace a date set only in
    // m_cheque.
    if (FTag == 0 && !m_cheque.emissao.isValid()) {
        tesouraria::mostraData(EditEmissao, shared::DataHoraServidor(m_conexao, u'D').date());
    }
    DesenhaCheque();
}

// Ties the cheque to a receivable account. iid_CtaRec and m_cheque change only when a matching,
// already received account is found; every other way out leaves them as they were.
void TFormCadChequePre::PanelDocumentoExit()
{
    const QString doc = EditDocumento->text().trimmed();
    if (doc.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("O Documento deve ser preenchido."), MessageKind::Warning);
        return;
    }
    const auto contas = ContasDoDocumentoCheque(*m_conexao, doc);
    if (contas.empty()) {
        shared::MostraMensagem(QStringLiteral("Esta conta a receber não foi encontrada."),
                               MessageKind::Information);
        return;
    }
    // One document can match several accounts. Without a picker the first is used; with one, the
    // picker is called even for a single match.
    int id = contas.front().id;
    if (escolheConta) {
        std::vector<contas::TContaDuplicada> candidatos;
        for (const auto &c : contas)
            candidatos.push_back(
                {c.id, c.documento, c.historico, c.vencimento, c.nome, c.valor, 0, QString()});
        id = escolheConta(candidatos);
    }
    // A negative id means that no account was chosen; the typed document goes to the clipboard
    // before the field is cleared, so it can be pasted again.
    if (id < 0) {
        QApplication::clipboard()->setText(doc);
        EditDocumento->clear();
        return;
    }
    for (const auto &c : contas) {
        if (c.id != id)
            continue;
        if (!c.recebida) {
            shared::MostraMensagem(QStringLiteral("Esta conta não foi recebida."), MessageKind::Information);
            EditDocumento->setFocus();
            return;
        }
        LabelCliente->setText(c.nome);
        iid_CtaRec = c.id;
        m_cheque.idContaReceber = c.id;
    }
}

void TFormCadChequePre::BitBtnOKClick()
{
    leCampos();
    // Collection passes only the cheque's id and the history text, and the form stays open unless
    // the result is positive.
    if (FTag == 2) {
        if (EnviaChequeCobranca(*m_conexao, m_cheque.id, EditHistorico->text()) > 0)
            accept();
        return;
    }
    // Nothing is written in this mode. The receiving later counts the smaller of this value and
    // what is still due: a cheque of 100.00 against 80.00 counts as 80.00.
    if (soColeta && FTag == 0) {
        if (ValidaChequePre(m_cheque)) {
            cValorDoCheque = m_cheque.valor;
            accept();
        }
        return;
    }
    if (GravaChequePre(*m_conexao, m_cheque)) {
        cValorDoCheque = m_cheque.valor;
        // A saved alteration also ends as Rejected, so the dialog result does not tell it from a
        // cancel; the cheque browse ignores the result and refreshes either way.
        if (FTag == 1)
            QDialog::reject();
        else
            accept();
    }
}

bool TFormCadChequePre::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_F1) {
            shared::AbreAjuda(QStringLiteral("cheques.htm"));
            return true;
        }
        // The dialog filters itself too, and keys ignored by a child travel up to it, hence the
        // test against this. Down moves on only from the band, since in the spin box it lowers the
        // number.
        if (objeto != this && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter ||
                               (objeto == EditCMC7 && tecla == Qt::Key_Down))) {
            focusNextChild();
            return true;
        }
        // Returning true keeps Escape from reaching QDialog, which would close the form.
        if (objeto == EditCMC7 && tecla == Qt::Key_Escape) {
            EditCMC7->clear();
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFormCadChequePre::focoMudou(QWidget *antes, QWidget *agora)
{
    // Moving to Cancel skips the leaving checks, so a field with a refused value cannot keep the
    // user in the form.
    if (!m_saida.trata(this, antes, agora) || agora == BitBtnCancelar)
        return;
    m_saida.executa([&] { saiDe(antes, agora); });
}

// Observação and Histórico have no step here: neither affects the OK button, and both are read
// when OK is clicked.
void TFormCadChequePre::saiDe(QWidget *antes, QWidget *agora)
{
    if (antes == EditCMC7)
        PanelCMC7Exit();
    else if (antes == EditDocumento && iid_CtaRec <= 0)
        PanelDocumentoExit();
    else if (antes == EditValor) {
        // The value is put back to zero before the redraw, so leCampos never takes the negative
        // amount into m_cheque.
        if (tesouraria::leValor(EditValor) < Currency()) {
            shared::MostraMensagem(QStringLiteral("Este campo não pode aceitar valor negativo."),
                                   MessageKind::Information);
            tesouraria::mostraValor(EditValor, Currency());
            EditValor->setFocus();
        }
        DesenhaCheque();
    } else if (antes == EditBomPara) {
        const QDate bom = tesouraria::leData(EditBomPara);
        // A date 30 days ahead sets 30. A past date gives a negative count, which the spin box
        // range raises to 0, and the date stays as typed.
        if (bom.isValid())
            SpinEditDias->setValue(int(QDate::currentDate().daysTo(bom)));
        DesenhaCheque();
    } else if (antes == EditCPFCNPJ || antes == EditEmissao || antes == SpinEditDias)
        DesenhaCheque();
}

} // namespace tavil::backoffice
