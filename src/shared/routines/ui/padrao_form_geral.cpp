/*
 * Provides the frame of a data entry dialog: a content area, the buttons OK and Cancelar, a
 * two-panel status bar, and a provider, dataset and data source wired together. The first exec or
 * show runs FormCreate once, after which each showing turns on the key preview and focuses the
 * first control. Saving and closing both push a modified DBEdit into its field first. done is the
 * common exit and lets the field Modal turn a cancel into mrOk.
 */
#include "shared/routines/ui/padrao_form_geral.h"

#include <utility>

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "platform/db/query.h"
#include "platform/ui/db_edit.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/ui/control_helpers.h"
#include "shared/routines/ui/form_images.h"
#include "shared/routines/ui/key_preview.h"

namespace tavil::shared {

using namespace platform::ui;

// One connection serves both the provider's query and QRYGRAVACAO. FormCreate isn't called here
// but at the first exec or show, when the constructors of derived forms have finished.
TFPadraoFormGeral::TFPadraoFormGeral(QWidget *parent, platform::db::Connection *conexao) : QDialog(parent)
{
    platform::db::Connection &conn = ConexaoOuPrincipal(conexao);
    setObjectName(QStringLiteral("FPadraoFormGeral"));
    PreparaFormularioPadrao(this);
    m_teclas = new PreVisualizacaoTeclas(this, [this](QKeyEvent *e) {
        // FormKeyDown returns nothing, so it reports through this flag. It is cleared for each key
        // and cleared again on reading, so one key's answer can't leak into the next.
        m_teclaConsumida = false;
        FormKeyDown(e);
        // the focused control still gets the key, unless the form pressed the focused button with it
        return std::exchange(m_teclaConsumida, false);
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // PrimeiroControle prefers controls inside this widget, so a form's own controls belong here
    // and not directly on the dialog.
    m_conteudo = new QWidget(this);
    m_conteudo->setObjectName(QStringLiteral("Conteudo"));
    layout->addWidget(m_conteudo, 1);

    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(8, 6, 8, 6);
    botoes->addStretch(1);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setMinimumSize(80, 25);
    btnCancelar->setAutoDefault(false);
    // While this button is hidden, Esc does nothing in FormKeyDown; a form that wants Esc to
    // cancel has to show it.
    btnCancelar->setVisible(false);
    btngravar = new QPushButton(QStringLiteral("OK"), this);
    btngravar->setObjectName(QStringLiteral("btngravar"));
    btngravar->setToolTip(QStringLiteral("Salvar os dados"));
    btngravar->setMinimumSize(80, 25);
    btngravar->setAutoDefault(false);
    botoes->addWidget(btnCancelar);
    botoes->addWidget(btngravar);
    layout->addLayout(botoes);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (int i = 0; i < 2; ++i) {
        m_paineis[i] = new QLabel(StatusBar1);
        m_paineis[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
        m_paineis[i]->setFrameShape(QFrame::Panel);
        m_paineis[i]->setFrameShadow(QFrame::Sunken);
        StatusBar1->addWidget(m_paineis[i]);
    }
    m_paineis[0]->setFixedWidth(440);
    m_paineis[1]->setFixedWidth(50);
    layout->addWidget(StatusBar1);

    DSPALTERACAO = std::make_unique<platform::dataset::Provider>(conn);
    // Belongs to the provider and lives as long as it does.
    QRYALTERACAO = &DSPALTERACAO->query();
    CDSALTERACAO.objectName = QStringLiteral("CDSALTERACAO");
    CDSALTERACAO.setProvider(DSPALTERACAO.get());
    DSALTERACAO = new platform::dataset::DataSource(this);
    DSALTERACAO->setObjectName(QStringLiteral("DSALTERACAO"));
    DSALTERACAO->setDataSet(&CDSALTERACAO);
    QRYGRAVACAO = std::make_unique<platform::db::Query>(conn);

    resize(1240, 594);

    connect(btngravar, &QPushButton::clicked, this, [this] { btngravarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    // Needed for eventFilter to see the focus enter and leave the button.
    btngravar->installEventFilter(this);
}

TFPadraoFormGeral::~TFPadraoFormGeral()
{
    // The data source is a child object that outlives the member dataset during destruction, so it
    // lets go of it first.
    DSALTERACAO->setDataSet(nullptr);
}

// The flag goes up before FormCreate, so a nested call returns at once. It also opens the guard in
// resizeEvent.
void TFPadraoFormGeral::garanteCriacao()
{
    if (m_criado)
        return;
    m_criado = true;
    FormCreate();
}

// The current size becomes the minimum size, so a resize made before the first showing decides how
// small the window may get. The minimum has to be stored before FormConstrainedResize, which
// applies it.
void TFPadraoFormGeral::FormCreate()
{
    // Starts as a cancel; setting it to mrOk later makes done return mrOk.
    Modal = mrCancel;
    iMinHeight = height();
    iMinWidth = width();
    // Sets the proportion of the panels: at a width of 1240 they get 756 and 483 pixels, the
    // fractions being cut off.
    m_paineis[0]->setFixedWidth(int(width() * 0.61));
    m_paineis[1]->setFixedWidth(int(width() * 0.39));
    spPanel = m_paineis[1];
    bSelecionaFuncio = true;
    bLimparStatusBar = true;
    bAjustarGrid = true;
    byColRedimen = 0;
    Carrega_IconeBtn = true;
    FormConstrainedResize();
}

// painel must be 0 or 1; it is used as an index without a check.
int TFPadraoFormGeral::LarguraPainel(int painel) const
{
    return m_paineis[painel]->width();
}

QLabel *TFPadraoFormGeral::PainelStatus(int painel) const
{
    return m_paineis[painel];
}

// Walks the focus chain, which is a ring, until it comes back to the dialog. The first usable
// control in the content area wins; failing that, the first one elsewhere in the dialog, such as a
// button. The result is null when nothing can take the focus, so callers must test it.
QWidget *TFPadraoFormGeral::PrimeiroControle() const
{
    // the dialog's own controls come before the base's buttons
    QWidget *primeiroDaJanela = nullptr;
    QWidget *w = const_cast<TFPadraoFormGeral *>(this)->nextInFocusChain();
    while (w && w != this) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(const_cast<TFPadraoFormGeral *>(this)) && isAncestorOf(w)) {
            if (m_conteudo->isAncestorOf(w))
                return w;
            if (!primeiroDaJanela)
                primeiroDaJanela = w;
        }
        w = w->nextInFocusChain();
    }
    return primeiroDaJanela;
}

void TFPadraoFormGeral::FormShow()
{
    // The tab reason makes the control behave as if reached by the keyboard; a line edit, for
    // instance, selects its text.
    if (QWidget *w = PrimeiroControle())
        w->setFocus(Qt::TabFocusReason);
    if (Carrega_IconeBtn) {
        TFormImagens imagens;
        CopiaGlifo(imagens.BitBtnOK, btngravar);
        CopiaGlifo(imagens.BitBtnCancelar, btnCancelar);
    }
}

// Enter depends on what has the focus: with nothing focused it goes to the first control, a text
// memo keeps it, a button is pressed, a group box passes the focus to a radio button, and the rest
// move on like Tab.
void TFPadraoFormGeral::FormKeyDown(QKeyEvent *event)
{
    const int key = event->key();
    QWidget *focused = QApplication::focusWidget();
    if (focused && focused->window() != this)
        focused = nullptr;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!focused) {
            if (QWidget *w = PrimeiroControle())
                w->setFocus(Qt::TabFocusReason);
            return;
        }
        // The comparison is on the exact class name, so a class derived from the memo or the group
        // box is not matched, unlike the qobject_cast for buttons.
        const QByteArray cls = focused->metaObject()->className();
        if (cls == "QPlainTextEdit" || cls == "QTextEdit")
            return; // the memo takes the Enter as a line break
        if (auto *botao = qobject_cast<QPushButton *>(focused)) {
            // a focused button is pressed, as a click would
            if (botao->isEnabled())
                botao->click();
            m_teclaConsumida = true;
            return;
        }
        if (cls == "QGroupBox") {
            // a radio group: to its chosen button, or its first one
            const auto botoes = focused->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly);
            QRadioButton *alvo = nullptr;
            for (QRadioButton *b : botoes)
                if (b->isChecked())
                    alvo = b;
            if (!alvo && !botoes.isEmpty())
                alvo = botoes.first();
            if (alvo && alvo->isEnabled() && alvo->isVisible())
                alvo->setFocus(Qt::TabFocusReason);
            return;
        }
        focusNextPrevChild(true);
        return;
    }
    // Only Ctrl+G with no further modifier. The handler is called directly, so it runs even when
    // btngravar is hidden or disabled.
    if (key == Qt::Key_G && event->modifiers() == Qt::ControlModifier) {
        btngravarClick();
        return;
    }
    if (key == Qt::Key_F1) {
        AbreAjuda(QStringLiteral("inicial.htm"));
        return;
    }
    if (key == Qt::Key_Escape && !btnCancelar->isHidden())
        btnCancelarClick();
}

// Only watches: it returns false, so the button still gets its focus events.
bool TFPadraoFormGeral::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == btngravar) {
        if (event->type() == QEvent::FocusIn)
            ExibeHintNaStatusBar();
        else if (event->type() == QEvent::FocusOut)
            LimpaStatusBarHint();
    }
    return false;
}

void TFPadraoFormGeral::keyPressEvent(QKeyEvent *event)
{
    // Enter and Esc were handled by FormKeyDown; no default button, no close by Esc here
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// Applies the stored minimum again and has the panels share the bar's new width.
void TFPadraoFormGeral::FormConstrainedResize()
{
    setMinimumSize(iMinWidth, iMinHeight);
    AjustaPaineisProporcionais(StatusBar1, {m_paineis[0], m_paineis[1]});
}

void TFPadraoFormGeral::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Before FormCreate the minimum sizes and panel proportions aren't set yet, so earlier resizes
    // are left alone.
    if (m_criado)
        FormConstrainedResize();
}

// Makes pending input reach the dataset; no record is saved in this method.
void TFPadraoFormGeral::btngravarClick()
{
    // Kept before the focus moves, since afterwards focusWidget would no longer give the edit that
    // was left.
    QWidget *anterior = QApplication::focusWidget();
    // A hidden or disabled button can't take the focus, so in that case the active control just
    // loses it.
    if (btngravar->isVisible() && btngravar->isEnabled())
        btngravar->setFocus(Qt::OtherFocusReason);
    else
        LimpaControleAtivo();
    // the control left behind writes what was typed, even when the window is not the active one
    if (auto *edit = qobject_cast<platform::ui::DBEdit *>(anterior); edit && edit->isModified())
        edit->updateRecord();
    // Comes after the focus change, which can itself put the button's hint into the status bar
    // through eventFilter.
    if (spPanel)
        spPanel->clear();
}

void TFPadraoFormGeral::btnCancelarClick()
{
    done(mrCancel);
}

void TFPadraoFormGeral::LimpaStatusBarHint()
{
    if (spPanel)
        spPanel->clear();
}

// Writes what was typed into the focused DBEdit, if it is still marked modified after losing the
// focus. A control in another window is left alone.
void TFPadraoFormGeral::LimpaControleAtivo()
{
    QWidget *focused = QApplication::focusWidget();
    if (focused && focused->window() == this) {
        focused->clearFocus();
        if (auto *edit = qobject_cast<platform::ui::DBEdit *>(focused); edit && edit->isModified())
            edit->updateRecord();
    }
}

void TFPadraoFormGeral::FormHide()
{
    LimpaControleAtivo();
}

// Pending text goes into its field before the dialog closes, even when it closes by a cancel.
bool TFPadraoFormGeral::FormCloseQuery()
{
    LimpaControleAtivo();
    return true;
}

void TFPadraoFormGeral::FormClose() {}

int TFPadraoFormGeral::exec()
{
    garanteCriacao();
    return QDialog::exec();
}

// Esc or the window's close button would otherwise end in QDialog's own Rejected; here they give
// mrCancel.
void TFPadraoFormGeral::reject()
{
    done(mrCancel);
}

// A refused FormCloseQuery leaves the dialog open and its result untouched.
void TFPadraoFormGeral::done(int result)
{
    if (!FormCloseQuery())
        return;
    FormClose();
    // Checked after FormClose, so that step can still set Modal. If Modal is mrOk, a dialog closed
    // by the window's button returns mrOk in place of mrCancel.
    if (Modal == mrOk)
        result = mrOk;
    QDialog::done(result);
}

void TFPadraoFormGeral::showEvent(QShowEvent *event)
{
    garanteCriacao();
    QDialog::showEvent(event);
    // Restoring a minimised window also sends this event, as spontaneous; the focus then stays
    // where the user left it.
    if (!event->spontaneous()) {
        m_teclas->ativa(true);
        FormShow();
    }
}

void TFPadraoFormGeral::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous()) {
        // Pending text is written while the key preview is still on and before QDialog handles the
        // hide.
        FormHide();
        m_teclas->ativa(false);
    }
    QDialog::hideEvent(event);
}

} // namespace tavil::shared
