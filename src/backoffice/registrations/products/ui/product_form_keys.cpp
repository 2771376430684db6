// The product form's keys: Enter and the arrows between controls, Ctrl+G to save, Ctrl+arrows for
// "Anterior"/"Próximo", F1, the characters the description, the notes and the NF-e item text refuse, the
// double Enter of the two texts, the letters the serial grid's composition column takes and the
// description's tip.
#include "backoffice/registrations/products/ui/product_batches_tab.h"
#include "backoffice/registrations/products/ui/product_form.h"
#include "backoffice/registrations/products/ui/product_grid_tab.h"
#include "backoffice/registrations/products/ui/product_registration_fields.h"
#include "backoffice/registrations/products/ui/product_registration_tab.h"
#include "backoffice/registrations/products/ui/product_serials_tab.h"
#include "backoffice/registrations/products/ui/product_tax_tab.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>

#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_helpers.h"

namespace tavil::backoffice {

namespace {

// Handles the form's keyboard in a filter installed on the whole application, which sees a key
// before the control does. eventFilter passes on what is not a key for the focused control of this
// window, then tries the shortcuts, the refused characters, the free texts and the serial grid, in
// that order. What remains is decided by AcaoTeclaFormularioProduto from the key and the kind of
// control that tipoControle reports. Returning true consumes the key, so each early return also
// keeps it from the later steps.
bool DentroDeGrade(const QWidget *w)
{
    // The walk begins at the widget itself, so the grid counts as well as an editor opened inside
    // one of its cells.
    for (; w; w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(w))
            return true;
    return false;
}

} // namespace

// Call it after the tabs are built, since it reads their edits. The property set here is what
// tipoControle uses to tell these search and account edits from the others.
void TFormCadEstoque::instalaTeclas()
{
    for (QLineEdit *e : {abaLotes->EditBuscaLote, abaSeriais->edtBuscaSerial, abaTributos->EditPlanoConta})
        if (e)
            e->setProperty("editSimples", true);
    qApp->installEventFilter(this);
}

// The order of the tests decides the result. The grid comes first, or a cell's editor would be
// taken for an ordinary edit; the check box comes before the button because QCheckBox is itself a
// QAbstractButton.
ControleTecla TFormCadEstoque::tipoControle(QWidget *w) const
{
    if (DentroDeGrade(w))
        return ControleTecla::Grade;
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->property("editSimples").toBool() ? ControleTecla::EditSimples : ControleTecla::Edit;
    if (qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w))
        return ControleTecla::Texto;
    if (qobject_cast<QCheckBox *>(w))
        return w == abaCadastro->registro->DBCheckBoxStatus || w == abaGrade->DBCheckBoxAtivoGrade
                   ? ControleTecla::CaixaAtivo
                   : ControleTecla::CaixaMarcacao;
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->view() && c->view()->isVisible() ? ControleTecla::ComboAberto : ControleTecla::Combo;
    if (qobject_cast<QAbstractButton *>(w))
        return ControleTecla::Botao;
    return ControleTecla::Outro;
}

bool TFormCadEstoque::eventFilter(QObject *objeto, QEvent *evento)
{
    const auto tipo = evento->type();
    if (tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease)
        return QDialog::eventFilter(objeto, evento);
    auto *w = qobject_cast<QWidget *>(objeto);
    // Only the control that has the focus (a key it leaves goes on to its parents, seen here again).
    if (!w || w->window() != this || (QApplication::focusWidget() && w != QApplication::focusWidget()))
        return QDialog::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    // The tip waits for the release because at the press the edit does not yet hold the pasted
    // text.
    if (tipo == QEvent::KeyRelease) {
        // A pasted description with refused characters shows the tip; a clean one hides it.
        if (QLineEdit *descricao = abaCadastro->KvDBEditDescricao; w == descricao) {
            if (const auto dica = DicaCaracteresDescricao(descricao->text()))
                shared::ExibeBalaoDica(descricao, dica->first, dica->second, 1);
            else
                shared::OcultaBalaoDica(descricao);
        }
        return QDialog::eventFilter(objeto, evento);
    }
    const int k = tecla->key();
    if (k == Qt::Key_F1) {
        shared::AbreAjuda(QStringLiteral("Estoque.htm"));
        return true;
    }
    if (k == Qt::Key_G && tecla->modifiers() == Qt::ControlModifier) { // saves, as every registration form
        // The key is consumed even when the button is disabled or hidden, so it does not reach the
        // focused control.
        if (BitBtnOK->isEnabled() && BitBtnOK->isVisible())
            BitBtnOK->click();
        return true;
    }
    if ((k == Qt::Key_Left || k == Qt::Key_Right) && tecla->modifiers() == Qt::ControlModifier) {
        shared::NavegaBotoesPorSetas(BitBtnProximo, BitBtnAnterior, k, tecla->modifiers());
        return true;
    }
    const bool textoLivre = w == abaCadastro->registro->DBRichEditObservacao ||
                            w == abaCadastro->registro->DBRichEditInfComplementar;
    // Stopped at the press, so a refused character never enters the text.
    if ((w == abaCadastro->KvDBEditDescricao || textoLivre) && CaractereRecusadoDigitado(tecla->text()))
        return true;
    if (textoLivre) {
        if (EnterMudaDeControleNoTexto(k, shared::PrimeiroEnterEmTexto)) {
            focusNextChild();
            return true;
        }
        // The free texts end here, so an Enter that does not change control stays a line break and
        // the general rules below are not applied.
        return QDialog::eventFilter(objeto, evento);
    }
    // The serial grid's "Composição" column takes only the status letters (upper-cased), Backspace and Enter.
    if (w == abaSeriais->gridSeriais && abaSeriais->gridSeriais->currentColumn() == 4 &&
        (!tecla->text().isEmpty() || k == Qt::Key_Backspace)) {
        const auto aceita = TeclaColunaComposicaoSerial(k, tecla->text());
        if (!aceita)
            return true;
        // A lower-case letter is replaced by a new key press with the accepted text. That event
        // passes through this filter too, and the comparison is what ends the repetition: text
        // that already equals its accepted form goes on to the grid.
        if (*aceita != tecla->text()) {
            QKeyEvent maiuscula(QEvent::KeyPress, k, tecla->modifiers(), *aceita);
            QApplication::sendEvent(w, &maiuscula);
            return true;
        }
    }
    if (w == abaSeriais->gridSeriais && abaSeriais->DBGridEst_produtoKeyDown(k, tecla->modifiers()))
        return true;
    switch (AcaoTeclaFormularioProduto(k, tipoControle(w))) {
    case AcaoTecla::ProximoControle:
        focusNextChild();
        return true;
    case AcaoTecla::ControleAnterior:
        focusPreviousChild();
        return true;
    case AcaoTecla::Nenhuma:
        break;
    }
    // No rule claimed the key, so the control handles it as usual.
    return QDialog::eventFilter(objeto, evento);
}

// A QDialog answers Enter by clicking its default button. Accepting the key here keeps an Enter
// that no control used from doing that; other keys keep the dialog's own handling.
void TFormCadEstoque::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

} // namespace tavil::backoffice
