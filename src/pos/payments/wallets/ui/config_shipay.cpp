/*
 * Lets the cashier view and change one register's ShiPay keys and the receivables' days to due
 * date. The constructor only builds the widgets; data is read on the first show, because idCaixa
 * is set after construction and decides which keys are loaded. btnOKClick is the one place that
 * writes, reached by the button, Esc, or Enter on the button. Keys are stored per register, while
 * the days go in without a register number.
 */
#include "pos/payments/wallets/ui/config_shipay.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>

#include "platform/db/query.h"
#include "platform/ui/modal_result.h"
#include "pos/payments/wallets/shipay_store.h"
#include "shared/routines/db/database_globals.h"

namespace tavil::pos::shipay {

TFConfigShiPay::TFConfigShiPay(QWidget *parent, platform::db::Connection *conexao)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_conexao(shared::ConexaoOuPrincipal(conexao))
{
    // The object names are kept equal to the member names, so that a child can be found by name.
    setObjectName(QStringLiteral("FConfigShiPay"));
    setWindowTitle(QStringLiteral("Configuração ShiPay"));
    auto *layout = new QVBoxLayout(this);
    auto *boasVindas = new QLabel(QStringLiteral("Seja bem-vindo à plataforma do ShiPay"));
    QFont f = boasVindas->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    boasVindas->setFont(f);
    layout->addWidget(boasVindas);
    auto *form = new QFormLayout;
    cbCaixa = new QComboBox;
    cbCaixa->setObjectName(QStringLiteral("cbCaixa"));
    cbCaixa->setEnabled(false);
    form->addRow(QStringLiteral("Caixa:"), cbCaixa);
    cbResponsavel = new QComboBox;
    cbResponsavel->setObjectName(QStringLiteral("cbResponsavel"));
    cbResponsavel->setEnabled(false);
    form->addRow(QStringLiteral("Responsável pelo Caixa:"), cbResponsavel);
    edClientId = new QPlainTextEdit;
    edClientId->setObjectName(QStringLiteral("edClientId"));
    // Tab leaves the box instead of being typed into the token.
    edClientId->setTabChangesFocus(true);
    edClientId->setFixedHeight(70);
    form->addRow(QStringLiteral("Client ID Token:"), edClientId);
    edAccessKey = new QLineEdit;
    edAccessKey->setObjectName(QStringLiteral("edAccessKey"));
    form->addRow(QStringLiteral("Usuário (access_key):"), edAccessKey);
    edSecretKey = new QLineEdit;
    edSecretKey->setObjectName(QStringLiteral("edSecretKey"));
    // Only the display is masked: text() still returns what was typed, which is what gets saved.
    edSecretKey->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Senha (secret_key):"), edSecretKey);
    edDias = new QLineEdit(QStringLiteral("1"));
    edDias->setObjectName(QStringLiteral("edDias"));
    edDias->setMaxLength(2);
    // Nothing to two digits is accepted, so the field can be left empty; btnOKClick turns that
    // into "1".
    edDias->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), edDias));
    edDias->setFixedWidth(60);
    form->addRow(QStringLiteral("Dias Vencimento Receber (valido para todos os caixas/vendas)"), edDias);
    layout->addLayout(form);
    btnOK = new QPushButton(QStringLiteral("OK"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // Without autoDefault the button leaves Enter to keyPressEvent, which decides between saving
    // and moving on.
    btnOK->setAutoDefault(false);
    layout->addWidget(btnOK, 0, Qt::AlignRight);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    resize(620, 380);
}

void TFConfigShiPay::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for instance on restoring a minimised window.
    // Loading again then would add the combo items twice and overwrite what was typed.
    if (m_mostrado || event->spontaneous())
        return;
    m_mostrado = true;
    for (const TResponsavelShiPay &r : ResponsaveisShiPay(m_conexao))
        cbResponsavel->addItem(r.nome, r.idFuncionario);
    // Stays -1 when no listed register matches idCaixa.
    int responsavel = -1;
    for (const TCaixaShiPay &c : CaixasShiPay(m_conexao)) {
        cbCaixa->addItem(QString::number(c.idPdv), c.idPdv);
        if (c.idPdv == idCaixa)
            responsavel = c.idFuncionario;
    }
    // findData gives -1 for an unknown id, which leaves the combo blank. With idCaixa 3 and a
    // listed register 3 whose employee is 7, the combos show 3 and that employee's name.
    cbCaixa->setCurrentIndex(cbCaixa->findData(idCaixa));
    cbResponsavel->setCurrentIndex(cbResponsavel->findData(responsavel));
    carrega();
    edDias->setText(LeDiasVencimentoShiPay(m_conexao));
    edClientId->setFocus();
}

void TFConfigShiPay::carrega()
{
    const TChavesShiPay c = LeChavesShiPay(m_conexao, idCaixa);
    edClientId->setPlainText(c.clientId);
    edAccessKey->setText(c.accessKey);
    edSecretKey->setText(c.secretKey);
}

void TFConfigShiPay::keyPressEvent(QKeyEvent *event)
{
    // Taken before QDialog sees it, since QDialog would turn Esc into reject() and close without
    // saving.
    if (event->key() == Qt::Key_Escape) {
        btnOKClick(); // Esc does what OK does; the window's close button saves nothing
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (focusWidget() == btnOK)
            btnOKClick();
        else
            focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFConfigShiPay::btnOKClick()
{
    // A window saves once: the flag is never cleared, so a repeated key or click after the first
    // finds nothing to do.
    if (m_gravado)
        return;
    m_gravado = true;
    // The secret key is stored exactly as typed, because a space may belong to it; the other two
    // lose surrounding blanks, such as those picked up when pasting.
    GravaChavesShiPay(
        m_conexao, idCaixa,
        {edClientId->toPlainText().trimmed(), edAccessKey->text().trimmed(), edSecretKey->text()});
    GravaDiasVencimentoShiPay(m_conexao, edDias->text().isEmpty() ? QStringLiteral("1") : edDias->text());
    done(platform::ui::mrOk);
}

} // namespace tavil::pos::shipay
