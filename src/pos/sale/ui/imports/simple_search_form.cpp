/*
 * Lays out a number field and a result grid from a TDesenho and turns their keys into calls on the
 * derived class. The window filters the events of both widgets, so Enter is handled before the
 * field or the grid sees it. Keys that the filter lets through and the focused widget ignores
 * climb to keyPressEvent, where F2 and F3 work whichever of the two has the focus.
 */
#include "pos/sale/ui/imports/simple_search_form.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "platform/core/message_hook.h"
#include "pos/sale/ui/imports/import_grid.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

// The positions below are computed from width() and height(), so setFixedSize has to come before
// them. With a 640 x 480 window the grid gets 640 - 208 = 432 by 480 - 158 = 322 and ends at 390,
// just above the hints at 396.
TFormPesquisaImportacao::TFormPesquisaImportacao(const TDesenho &d, QWidget *parent)
    : shared::TFormPadraoCFe(parent), m_nadaEncontrado(d.nadaEncontrado)
{
    setObjectName(d.nome);
    setWindowTitle(d.titulo);
    setFixedSize(d.tamanho);
    RotuloImportacao(this, d.rotuloNumero, 12, 50);
    edtNumero = new QLineEdit(this);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    edtNumero->setMaxLength(11);
    edtNumero->setAlignment(Qt::AlignRight);
    edtNumero->setGeometry(12, 68, 170, 24);
    DicasImportacao(this, QStringLiteral("- Enter para pesquisar\n- Deixar em branco para buscar todos"), 12, 98);
    RotuloImportacao(this, d.rotuloResultado, 196, 50);
    m_grade = GradeImportacao(this, d.nomeGrade, d.titulos, d.larguras);
    m_grade->setGeometry(196, 68, width() - 196 - 12, height() - 68 - 90);
    DicasImportacao(this, d.dicasResultado, 196, height() - 84, 220);
    btnOk->setText(QStringLiteral("F3 - OK"));
    btnSair->move(width() - 2 * 105 - 24, height() - 29 - 10);
    btnOk->move(width() - 105 - 16, height() - 29 - 10);
    // The lambda calls the virtual at click time, so the button, F3 and Enter in the grid all run
    // the derived class's import.
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    edtNumero->installEventFilter(this);
    m_grade->installEventFilter(this);
    edtNumero->setFocus();
}

bool TFormPesquisaImportacao::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return shared::TFormPadraoCFe::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (objeto == m_grade) {
        if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier))
            return true;
        if (enter) {
            btnOkClick();
            return true;
        }
        // Other keys go straight to the grid, so arrows and paging keep working.
        return false;
    }
    if (objeto == edtNumero && enter) {
        if (Pesquisa()) {
            m_grade->setFocus();
        } else {
            shared::MostraMensagem(m_nadaEncontrado, platform::MessageKind::Information);
            edtNumero->clear();
            edtNumero->setFocus();
        }
        // Enter is consumed on both outcomes; passed on, it could reach the dialog and press a
        // default button.
        return true;
    }
    return shared::TFormPadraoCFe::eventFilter(objeto, evento);
}

void TFormPesquisaImportacao::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_F3) {
        btnOkClick();
        return;
    }
    if (evento->key() == Qt::Key_F2) {
        edtNumero->clear();
        // The derived class forgets its own result here, while the rows are removed by this class;
        // setRowCount(0) leaves the column titles in place.
        limpaResultado();
        m_grade->setRowCount(0);
        edtNumero->setFocus();
        return;
    }
    shared::TFormPadraoCFe::keyPressEvent(evento);
}

} // namespace tavil::pos
