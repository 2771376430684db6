/*
 * Asks for a month, a year and an optional customer document, then produces the sales file when OK
 * is pressed. btnOKClick() has LinhasVendasCpfCnpj() compose the lines and GravaVendasCpfCnpj()
 * write them. The dialog closes only on success; after an error it stays open with the values
 * still typed, ready for another try.
 */
#include "pos/documents/paf/ui/frm_vendas_cpf_cnpj.h"

#include "platform/core/message_hook.h"
#include "pos/documents/paf/ger_registro_paf_nfce.h"

#include <QApplication>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tavil::pos {

// Keeps the connection by reference, so it must outlive the dialog, but copies the software house
// data and the folder.
TfrmVendasCpfCnpj::TfrmVendasCpfCnpj(platform::db::Connection &conexao,
                                     const TSoftwareHousePAF &softwareHouse, const QString &pasta,
                                     QWidget *parent)
    : QDialog(parent), m_conexao(conexao), m_softwareHouse(softwareHouse), m_pasta(pasta)
{
    setObjectName(QStringLiteral("frmVendasCpfCnpj"));
    setWindowTitle(QStringLiteral("Vendas pelo CPF/CNPJ"));
    const QDate hoje = QDate::currentDate();
    SpinMes = new QSpinBox(this);
    SpinMes->setObjectName(QStringLiteral("SpinMes"));
    SpinMes->setRange(1, 12);
    SpinMes->setValue(hoje.month());
    SpinAno = new QSpinBox(this);
    SpinAno->setObjectName(QStringLiteral("SpinAno"));
    SpinAno->setRange(2000, 2050);
    // Keeps the starting year inside the range of the field even if the computer's clock is
    // outside it: 2051 would start as 2050.
    SpinAno->setValue(std::clamp(hoje.year(), 2000, 2050));
    edtCpfCnpj = new QLineEdit(this);
    edtCpfCnpj->setObjectName(QStringLiteral("edtCpfCnpj"));
    edtCpfCnpj->setMaxLength(14);
    // Lets in digits only, from none to 14, which covers a CPF (11) and a CNPJ (14). It does not
    // check the number itself: that happens in LinhasVendasCpfCnpj().
    edtCpfCnpj->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,14}")), edtCpfCnpj));

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Mês"), SpinMes);
    campos->addRow(QStringLiteral("Ano"), SpinAno);
    campos->addRow(QStringLiteral("CPF/CNPJ"), edtCpfCnpj);
    campos->addRow(QString(), new QLabel(QStringLiteral("* Apenas números"), this));

    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnCancelar);
    botoes->addWidget(btnOK);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);

    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // OK is not connected to accept(), because btnOKClick() decides whether the dialog may close.
    connect(btnOK, &QPushButton::clicked, this, &TfrmVendasCpfCnpj::btnOKClick);
}

void TfrmVendasCpfCnpj::btnOKClick()
{
    // Override cursors stack up, so each way out below restores exactly once, and does so before
    // its message, which would otherwise appear under the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // Agora() is called on each OK, so a repeated attempt carries its own moment. An empty
        // document asks for all identified customers.
        const QStringList linhas = LinhasVendasCpfCnpj(m_conexao, SpinMes->value(), SpinAno->value(),
                                                       edtCpfCnpj->text(), m_softwareHouse, Agora());
        // Assigned only after the file is written; if either call throws, Arquivo() still gives
        // the earlier value.
        m_arquivo = GravaVendasCpfCnpj(m_pasta, linhas).Arquivo;
        QApplication::restoreOverrideCursor();
        platform::messageHook().showMessage(
            QStringLiteral("Arquivo de vendas por CPF/CNPJ gerado com sucesso.\r") + m_arquivo,
            platform::MessageKind::Information, windowTitle());
        accept();
    } catch (const ErroRegistroPAF &e) {
        // A refusal with a message of its own, such as an invalid CPF/CNPJ, is shown as a warning
        // and the focus returns to the document field.
        QApplication::restoreOverrideCursor();
        platform::messageHook().showMessage(e.Mensagem(), platform::MessageKind::Warning, windowTitle());
        edtCpfCnpj->setFocus();
    } catch (const std::exception &e) {
        QApplication::restoreOverrideCursor();
        QString texto = QString::fromUtf8(e.what());
        // "[n]" marks a line break; any other text in brackets (a folder "CFE[1]") stays as it is
        texto.replace(QStringLiteral("[n]"), QStringLiteral("\r"));
        platform::messageHook().showMessage(texto, platform::MessageKind::Information, windowTitle());
    }
}

} // namespace tavil::pos
