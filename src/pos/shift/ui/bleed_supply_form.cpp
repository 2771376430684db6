/*
 * Runs the dialog that takes an amount out of a register or adds one to it. The constructor fixes
 * which of the two operations applies, and btnOkClick() does the rest when called by the button or
 * F3. It reads both fields, lets VerificaSangriaSuprimento judge them, asks for confirmation,
 * writes through GravaSangriaSuprimento and then offers the voucher. Each step can stop the
 * sequence and leave the dialog open with the typed text, so accept() is reached only after a
 * write that reported success.
 */
#include "pos/shift/ui/bleed_supply_form.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/core/format.h"
#include "pos/shift/ui/money_edit.h"
#include "pos/shift/vouchers/bleed_voucher.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/input_controls.h"

namespace tavil::pos {

namespace {

constexpr int kTamanhoMotivo = 2000;

} // namespace

// Only 0 selects the bleed; 1, 7 or -1 would all give a supply. The connection is held by
// reference and must outlive the dialog.
TfrmSangriaSuprimento::TfrmSangriaSuprimento(platform::db::Connection &conexao, int pSangriaSuprimento,
                                             int iCaixa, const QString &vendedor,
                                             const QString &arquivoEstacao, QWidget *parent)
    : shared::TFormPadraoCFe(parent), m_conexao(conexao),
      iSangriaSuprimento(pSangriaSuprimento == 0 ? TSangriaSuprimento::Sangria
                                                 : TSangriaSuprimento::Suprimento),
      m_caixa(iCaixa), m_vendedor(vendedor), m_arquivoEstacao(arquivoEstacao)
{
    const bool sangria = iSangriaSuprimento == TSangriaSuprimento::Sangria;
    setObjectName(QStringLiteral("frmSangriaSuprimento"));
    setWindowTitle(DescricaoSangriaSuprimento(iSangriaSuprimento));
    setFixedSize(470, 330);
    lbDescricao = new QLabel(sangria ? QStringLiteral("Informe um valor para retirada do caixa:")
                                     : QStringLiteral("Informe um valor para reforço do caixa:"),
                             this);
    lbDescricao->setObjectName(QStringLiteral("lbDescricao"));
    lbDescricao->setGeometry(16, 50, 438, 22);
    KvDBValor = new TEditValorCaixa(10, this);
    KvDBValor->setObjectName(QStringLiteral("KvDBValor"));
    KvDBValor->setGeometry(16, 76, 438, 46);
    auto *rotulo = new QLabel(QStringLiteral("Motivo"), this);
    rotulo->setGeometry(16, 130, 438, 20);
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setGeometry(16, 152, 438, 110);
    // Without this, Tab would insert a tab character in the memo and the tab order set below would
    // stop here.
    DBMemo1->setTabChangesFocus(true);
    rotulo->setBuddy(DBMemo1);
    shared::LimitaTamanhoTexto(DBMemo1, kTamanhoMotivo);
    btnSair->setText(QStringLiteral("ESC - Cancelar"));
    btnOk->setText(QStringLiteral("F3 - Gravar"));
    // Both positions count 105 as a button's width. With the dialog 470 wide, btnSair starts at
    // 236 and ends at 341, and btnOk starts at 349, which leaves a gap of 8.
    btnSair->move(width() - 2 * 105 - 24, height() - 29 - 14);
    btnOk->move(width() - 105 - 16, height() - 29 - 14);
    setTabOrder(KvDBValor, DBMemo1);
    setTabOrder(DBMemo1, btnOk);
    setTabOrder(btnOk, btnSair);
    connect(KvDBValor, &QLineEdit::returnPressed, this, [this] { DBMemo1->setFocus(); });
    connect(btnOk, &QPushButton::clicked, this, &TfrmSangriaSuprimento::btnOkClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    KvDBValor->setFocus();
    KvDBValor->selectAll();
}

void TfrmSangriaSuprimento::btnOkClick()
{
    const bool sangria = iSangriaSuprimento == TSangriaSuprimento::Sangria;
    platform::Currency valor;
    // Unreadable text is not refused here: it becomes a default Currency, so the refusal and its
    // wording come from VerificaSangriaSuprimento below.
    if (!LeValorDigitado(KvDBValor->text(), &valor))
        valor = platform::Currency();
    const QString motivo = DBMemo1->toPlainText();
    QString mensagem;
    // A refusal tied to a field sends the focus to that field. A closed register has no field to
    // correct, so the focus is left alone.
    switch (VerificaSangriaSuprimento(m_conexao, iSangriaSuprimento, m_caixa, valor, motivo, &mensagem)) {
    case TRecusaSangria::Nenhuma:
        break;
    case TRecusaSangria::MotivoObrigatorio:
        shared::MostraMensagem(mensagem, platform::MessageKind::Information);
        DBMemo1->setFocus();
        return;
    case TRecusaSangria::ValorInvalido:
        shared::MostraMensagem(mensagem, platform::MessageKind::Information);
        KvDBValor->setFocus();
        return;
    case TRecusaSangria::CaixaFechado:
        shared::MostraMensagem(mensagem, platform::MessageKind::Information);
        return;
    }
    const QString texto = platform::FormatFloat(QStringLiteral("###,##0.00"), valor);
    if (shared::CaixaMensagem((sangria ? QStringLiteral("Deseja confirmar uma sangria no valor de R$ ")
                                       : QStringLiteral("Deseja confirmar um suprimento no valor de R$ ")) +
                                  texto + QStringLiteral("?"),
                              QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    TComprovanteSangria comprovante;
    comprovante.tipo = iSangriaSuprimento;
    comprovante.iCaixa = m_caixa;
    comprovante.valor = valor.rounded(2);
    comprovante.vendedor = m_vendedor;
    comprovante.motivo = motivo;
    // Read once, after the confirmation, and used for both the voucher and the write, so the two
    // carry the same moment.
    comprovante.quando = QDateTime::currentDateTime();
    // A failed write returns before the voucher is offered and keeps the dialog open with its
    // fields intact.
    if (!GravaSangriaSuprimento(m_conexao, iSangriaSuprimento, m_caixa, valor, motivo, comprovante.quando))
        return;
    // The entry is already stored at this point. The answer decides only about printing, and both
    // answers lead to accept().
    if (shared::CaixaMensagem(
            sangria ? QStringLiteral("Sangria lançada com sucesso! Deseja imprimir o comprovante?")
                    : QStringLiteral("Suprimento lançado com sucesso! Deseja imprimir o comprovante?"),
            QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes)
        ImprimeComprovante(m_conexao, comprovante, m_arquivoEstacao);
    accept();
}

void TfrmSangriaSuprimento::keyPressEvent(QKeyEvent *evento)
{
    // F3 also works while a field has the focus, because a key that a child widget ignores is
    // passed up to its parent.
    if (evento->key() == Qt::Key_F3) {
        btnOkClick();
        return;
    }
    shared::TFormPadraoCFe::keyPressEvent(evento);
}

} // namespace tavil::pos
