/*
 * Builds a small dialog that edits a status's description and active flag, and writes nothing to
 * the database itself. The OK button and the Enter key on it both end in btnOKClick, which asks
 * the database about duplicates and accepts only when there are none. The opener sets the "id"
 * property before OK and reads the widgets afterwards.
 */
#include "backoffice/documents/purchasing/ui/status_ordem_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "backoffice/documents/purchasing/ordem_dados.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::purchasing {

TfrmCadStatusOrdemCompra::TfrmCadStatusOrdemCompra(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("frmCadStatusOrdemCompra"));
    setWindowTitle(QStringLiteral("Cadastro "));
    // Zero stands for a new status. btnOKClick reads the property back at click time, so an id set
    // after construction still counts.
    setProperty("id", 0);
    auto *f = new QFormLayout(this);
    edDescricao = new QLineEdit(this);
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    edDescricao->setMaxLength(40);
    cbAtivo = new QCheckBox(QStringLiteral("Ativo"), this);
    cbAtivo->setObjectName(QStringLiteral("cbAtivo"));
    cbAtivo->setChecked(true);
    f->addRow(QStringLiteral("Descrição"), edDescricao);
    f->addRow(QString(), cbAtivo);
    auto *botoes = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Hidden yet still connected, so rejecting is left to Esc and the window's close button.
    btnCancelar->hide();
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    f->addRow(botoes);
    connect(btnOK, &QPushButton::clicked, this, &TfrmCadStatusOrdemCompra::btnOKClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(360, 110);
}

void TfrmCadStatusOrdemCompra::btnOKClick()
{
    // The trim serves the comparison alone; edDescricao keeps the text as typed.
    if (StatusOrdemDuplicado(m_conexao, property("id").toInt(), edDescricao->text().trimmed())) {
        shared::CaixaMensagem(QStringLiteral("Esse Status já está cadastrado."), QStringLiteral("Atenção"),
                              platform::MbOk | platform::MbIconInformation);
        edDescricao->setFocus();
        return;
    }
    accept();
}

void TfrmCadStatusOrdemCompra::keyPressEvent(QKeyEvent *evento)
{
    // Enter is caught before QDialog sees it, because QDialog would press its default button and
    // confirm while the user is still in a field.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        if (focusWidget() == btnOK)
            btnOKClick();
        else
            focusNextChild();
        return;
    }
    QDialog::keyPressEvent(evento);
}

} // namespace tavil::backoffice::purchasing
