/*
 * Lets the user add a cash register or edit an existing one; an id of 0 means a new register and a
 * positive id loads that record. The constructor builds the widgets, fills the employee list and
 * then sets number, employee and status from the stored record or from a proposed number. Saving,
 * by button or F3, reads both combo boxes back and passes them with the same id to
 * GravaCadastroCaixa. The number it returns is compared with the proposed one to decide whether
 * the user needs a notice. The connection is held by reference, so it has to outlive the dialog.
 */
#include "pos/shift/ui/register_form.h"

#include <exception>

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "pos/shift/register_record.h"
#include "pos/station/pdv.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

namespace {

// The label is owned by `pai`, so the caller may ignore the returned pointer. It spans x 30 to
// 140, which leaves 10 pixels before the fields at x 150.
QLabel *rotulo(QWidget *pai, const QString &texto, int y)
{
    auto *l = new QLabel(texto, pai);
    l->setGeometry(30, y, 110, 26);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

TFormCadCaixa::TFormCadCaixa(platform::db::Connection &conexao, int pIDCaixa, QWidget *parent)
    : shared::TFormPadraoCFe(parent), iIDCaixa(pIDCaixa), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormCadCaixa"));
    setWindowTitle(pIDCaixa == 0 ? QStringLiteral("Novo Caixa") : QStringLiteral("Alterar Caixa"));
    setFixedSize(462, 259);

    rotulo(this, QStringLiteral("Número:"), 70);
    lbNumCaixa = new QLabel(this);
    lbNumCaixa->setObjectName(QStringLiteral("lbNumCaixa"));
    lbNumCaixa->setGeometry(150, 70, 100, 26);
    QFont negrito = lbNumCaixa->font();
    negrito.setBold(true);
    lbNumCaixa->setFont(negrito);
    rotulo(this, QStringLiteral("Responsável:"), 110);
    dblFuncionario = new QComboBox(this);
    dblFuncionario->setObjectName(QStringLiteral("dblFuncionario"));
    dblFuncionario->setGeometry(150, 110, 280, 26);
    rotulo(this, QStringLiteral("Status:"), 150);
    cbxStatus = new QComboBox(this);
    cbxStatus->setObjectName(QStringLiteral("cbxStatus"));
    cbxStatus->setGeometry(150, 150, 140, 26);
    // The item order is a rule: index 0 means active both when the record is loaded and when it is
    // saved.
    cbxStatus->addItems({QStringLiteral("Ativo"), QStringLiteral("Inativo")});
    cbxStatus->setCurrentIndex(0);
    btnSair->setText(QStringLiteral("ESC - Cancelar"));
    btnOk->setText(QStringLiteral("F3 - Gravar"));
    // Both positions derive from the fixed size set above: btnOk lands at x 462 - 105 - 16 = 341
    // and y 259 - 29 - 14 = 216.
    btnSair->move(width() - 2 * 105 - 24, height() - 29 - 14);
    btnOk->move(width() - 105 - 16, height() - 29 - 14);
    setTabOrder(dblFuncionario, cbxStatus);
    setTabOrder(cbxStatus, btnOk);
    setTabOrder(btnOk, btnSair);
    connect(btnOk, &QPushButton::clicked, this, &TFormCadCaixa::btnOkClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);

    // The list is kept as a member besides filling the combo because btnOkClick falls back on its
    // first entry.
    m_funcionarios = FuncionariosCaixa(m_conexao);
    for (const TFuncionarioCaixa &f : m_funcionarios)
        dblFuncionario->addItem(f.nome, f.idFuncionario);
    if (iIDCaixa > 0) {
        const TCadastroCaixa caixa = LeCadastroCaixa(m_conexao, iIDCaixa);
        // A disabled combo keeps its index, so register 1 is saved with the status that was
        // loaded.
        cbxStatus->setEnabled(iIDCaixa != 1);
        lbNumCaixa->setText(NumeroCaixa(iIDCaixa));
        cbxStatus->setCurrentIndex(caixa.ativo ? 0 : 1);
        // findData looks up the id stored with each item; it gives -1, no selection, when the
        // stored employee is not in the list.
        dblFuncionario->setCurrentIndex(dblFuncionario->findData(caixa.idFuncionario));
    } else {
        // Only a proposal to display. If 4 is shown and saving returns 5, the user is told that
        // the register got 005.
        m_numeroProposto = ProximoNumeroCaixa(m_conexao);
        lbNumCaixa->setText(NumeroCaixa(m_numeroProposto));
        // Qt selects the first item added to an empty combo, so the selection must be cleared for
        // the employee to start unchosen.
        dblFuncionario->setCurrentIndex(-1);
        // The index stays at 0 from above, so a new register is saved as active.
        cbxStatus->setEnabled(false);
    }
    dblFuncionario->setFocus();
}

void TFormCadCaixa::btnOkClick()
{
    // No employee chosen: the list's first one (0 when the list is empty).
    int funcionario = 0;
    if (dblFuncionario->currentIndex() >= 0)
        funcionario = dblFuncionario->currentData().toInt();
    else if (!m_funcionarios.isEmpty())
        funcionario = m_funcionarios.first().idFuncionario;
    // An exception derived from std::exception ends in the warning and reject(), so the caller
    // sees Accepted only after a save that did not throw.
    try {
        const int numero =
            GravaCadastroCaixa(m_conexao, iIDCaixa, funcionario, cbxStatus->currentIndex() == 0);
        if (iIDCaixa == 0 && numero != m_numeroProposto)
            shared::MostraMensagem(
                QStringLiteral("Outro terminal incluiu um caixa antes deste cadastro ser "
                               "concluído. O caixa cadastrado com este terminal ficará com "
                               "o número: ") +
                    NumeroCaixa(numero) + QLatin1Char('.'),
                platform::MessageKind::Information);
        shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."),
                               platform::MessageKind::Information);
        accept();
    } catch (const std::exception &) {
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."),
                               platform::MessageKind::Warning);
        reject();
    }
}

void TFormCadCaixa::keyPressEvent(QKeyEvent *evento)
{
    // Handled before the base class sees the key, and calls the same method as the button.
    if (evento->key() == Qt::Key_F3) {
        btnOkClick();
        return;
    }
    shared::TFormPadraoCFe::keyPressEvent(evento); // Esc cancels
}

} // namespace tavil::pos
