/*
 * Edits the status, shortcut key and cash-back of one payment form. The constructor loads the
 * record into m_forma and fills the fields, while the list of keys is loaded when the dialog is
 * first shown. Saving copies m_forma, overlays the fields and passes the copy to
 * GravaFormaPagamento, which may refuse with a text or throw; in both cases the dialog stays open.
 * The dialog must have been shown before btnOkClick runs, because the key is taken from the list
 * loaded then.
 */
#include "pos/settings/ui/payment_form_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shared/routines/errors/exception_handler.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

TFormCadFormasPagamento::TFormCadFormasPagamento(platform::db::Connection &conexao, int pIDFmaNfce,
                                                 QWidget *parent)
    : shared::TFormPadraoCFe(parent), iIDFmaNfce(pIDFmaNfce), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormCadFormasPagamento"));
    setWindowTitle(QStringLiteral("Pagamentos"));
    // Set before the buttons are placed, since their positions come from width() and height():
    // btnSair lands at x = 460 - 210 - 24 = 226 and btnOk at 460 - 105 - 16 = 339, both at y =
    // 217.
    setFixedSize(460, 260);
    btnSair->setText(QStringLiteral("ESC - Cancelar"));
    btnOk->setText(QStringLiteral("F3 - Gravar"));
    btnSair->move(width() - 2 * 105 - 24, height() - 29 - 14);
    btnOk->move(width() - 105 - 16, height() - 29 - 14);
    connect(btnOk, &QPushButton::clicked, this, &TFormCadFormasPagamento::btnOkClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);

    auto *area = new QWidget(this);
    area->setGeometry(16, 48, width() - 32, 150);
    auto *grade = new QGridLayout(area);
    auto rotulo = [&](const char *texto, int linha) { grade->addWidget(new QLabel(QString::fromUtf8(texto)), linha, 0); };
    rotulo("Descrição:", 0);
    edtDescricao = new QLineEdit;
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setReadOnly(true);
    edtDescricao->setEnabled(false);
    grade->addWidget(edtDescricao, 0, 1);
    rotulo("Status:", 1);
    cbxStatus = new QComboBox;
    cbxStatus->setObjectName(QStringLiteral("cbxStatus"));
    cbxStatus->addItems({QStringLiteral("Ativa"), QStringLiteral("Inativa")});
    grade->addWidget(cbxStatus, 1, 1);
    rotulo("Comandos:", 2);
    cbComandos = new QComboBox;
    cbComandos->setObjectName(QStringLiteral("cbComandos"));
    grade->addWidget(cbComandos, 2, 1);
    rotulo("Gera Cashback:", 3);
    cbbCashback = new QComboBox;
    cbbCashback->setObjectName(QStringLiteral("cbbCashback"));
    cbbCashback->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    grade->addWidget(cbbCashback, 3, 1);

    // When no record is found, m_forma keeps its defaults and the fields stay as built.
    if (const auto f = CarregaFormaPagamento(m_conexao, iIDFmaNfce)) {
        m_forma = *f;
        edtDescricao->setText(m_forma.descricao);
        cbxStatus->setCurrentIndex(m_forma.ativa ? 0 : 1);
        cbbCashback->setCurrentIndex(m_forma.geraCashback ? 0 : 1);
        // Cash-back is shown but locked for forms that do not allow it.
        cbbCashback->setEnabled(m_forma.cashbackPermitido);
        sID_NFCe = m_forma.idNfce;
        id_comando = m_forma.idComandos;
    }
    // Set outside the block so that a save carries the requested ID whether or not a record was
    // loaded.
    m_forma.idFmaNfce = iIDFmaNfce;
}

void TFormCadFormasPagamento::showEvent(QShowEvent *evento)
{
    shared::TFormPadraoCFe::showEvent(evento);
    // A dialog can receive several show events; reloading on a later one would throw away the key
    // the user has picked.
    if (m_mostrado)
        return;
    m_mostrado = true;
    cbComandos->clear();
    // The blank entry at index 0 lets the user remove the key.
    cbComandos->addItem(QString());
    cbComandos->addItems(TeclasComando(m_conexao));
    // An empty key, or one missing from the list, gives index -1, nothing selected.
    cbComandos->setCurrentIndex(m_forma.tecla.isEmpty() ? -1 : cbComandos->findText(m_forma.tecla));
}

void TFormCadFormasPagamento::btnOkClick()
{
    // Works on a copy, so a refused save leaves m_forma as loaded and the fields not edited here
    // are passed along unchanged.
    TFormaPagamentoEdicao f = m_forma;
    // Status and cash-back are recognised by their caption, so these texts must match the items
    // added in the constructor.
    f.ativa = cbxStatus->currentText() != QLatin1String("Inativa");
    // Both -1 (nothing selected) and 0 (the blank entry) are saved as no key.
    f.tecla = cbComandos->currentIndex() > 0 ? cbComandos->currentText() : QString();
    f.geraCashback = cbbCashback->currentText() == QLatin1String("Sim");
    QString recusa;
    try {
        recusa = GravaFormaPagamento(m_conexao, f);
    } catch (const std::exception &e) {
        // Nothing was written (one transaction); the dialog stays open.
        shared::TExcecoes::ManipulaExcecoes(objectName(), e);
        return;
    }
    if (!recusa.isEmpty()) {
        shared::MostraMensagem(recusa, platform::MessageKind::Warning);
        // Relies on the wording of the refusal: a text starting with "A tecla" is taken to concern
        // the key and moves the focus there.
        if (!f.tecla.isEmpty() && recusa.startsWith(QLatin1String("A tecla")))
            cbComandos->setFocus();
        return;
    }
    shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), platform::MessageKind::Information);
    accept();
}

// Esc and F3 are handled before the base class sees them and do the same as the two buttons.
void TFormCadFormasPagamento::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (evento->key() == Qt::Key_F3) {
        btnOkClick();
        return;
    }
    shared::TFormPadraoCFe::keyPressEvent(evento);
}

} // namespace tavil::pos
