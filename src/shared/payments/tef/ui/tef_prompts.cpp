/*
 * Builds the operator dialogs entirely in code: each constructor creates and names its widgets,
 * and each button ends its dialog by passing a result code to done(). The prompt text, list items
 * and limits are not set here, so the caller fills them through the public members before showing
 * the dialog and reads the answer from the same members afterwards. In the dialogs that override
 * it, showEvent() then settles focus and the initial selection. The field dialog also filters keys
 * as they are typed and checks the finished text in done(), where it can refuse to close.
 */
#include "shared/payments/tef/ui/tef_prompts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "platform/ui/modal_result.h"
#include "shared/routines/messages/messages.h"

namespace tavil::shared::tef {

namespace {

// The click goes through done(), which is virtual, so a dialog that overrides it, as
// TObtemCampoSitef does, can still refuse the result. The dialog is both parent and connection
// context, so button and connection end with it.
QPushButton *Botao(QDialog *dono, const char *nome, const QString &texto, int resultado)
{
    auto *b = new QPushButton(texto, dono);
    b->setObjectName(QLatin1String(nome));
    QObject::connect(b, &QPushButton::clicked, dono, [dono, resultado] { dono->done(resultado); });
    return b;
}

QLabel *Painel(QWidget *dono, const char *nome)
{
    auto *l = new QLabel(dono);
    l->setObjectName(QLatin1String(nome));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Panel);
    l->setMinimumHeight(48);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The leading stretch pushes the buttons to the right edge. The returned layout has no parent, so
// the caller must hand it to addLayout(), which takes ownership.
QHBoxLayout *Botoes(std::initializer_list<QPushButton *> botoes)
{
    auto *h = new QHBoxLayout;
    h->addStretch();
    for (QPushButton *b : botoes)
        h->addWidget(b);
    return h;
}

// The list answers Enter with OK and a double click too.
void ListaConfirma(QDialog *dono, QListWidget *lista)
{
    QObject::connect(lista, &QListWidget::itemActivated, dono, [dono] { dono->done(mrOk); });
}

} // namespace

TMenuCliSiTEF::TMenuCliSiTEF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MenuCliSiTEF"));
    setWindowTitle(QStringLiteral("OnExibeMenu"));
    resize(520, 380);
    Panel1 = Painel(this, "Panel1");
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    QFont f = ListBox1->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    ListBox1->setFont(f);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // Stays hidden until showEvent() finds text in it, so a menu without extra text gives the list
    // the whole width.
    Memo1->setVisible(false);
    Splitter1 = new QSplitter(this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->addWidget(ListBox1);
    Splitter1->addWidget(Memo1);
    BitBtn1 = Botao(this, "BitBtn1", QStringLiteral("&OK"), mrOk);
    BitBtn2 = Botao(this, "BitBtn2", QStringLiteral("Cancelar"), mrCancel);
    BitBtn3 = Botao(this, "BitBtn3", QStringLiteral("Voltar"), platform::ui::mrRetry);
    BitBtn1->setDefault(true);
    ListaConfirma(this, ListBox1);
    auto *v = new QVBoxLayout(this);
    v->addWidget(Panel1);
    v->addWidget(Splitter1, 1);
    v->addLayout(Botoes({BitBtn1, BitBtn2, BitBtn3}));
}

// The memo text must be set before the dialog is shown, because this is where its visibility is
// decided.
void TMenuCliSiTEF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!Memo1->toPlainText().isEmpty()) {
        Memo1->setVisible(true);
        // Half the dialog less 10 pixels: at the initial width of 520 the memo gets 250. The width
        // is fixed, so a later resize changes only the list's share until the next show.
        Memo1->setFixedWidth(width() / 2 - 10);
    }
    ListBox1->setFocus();
    // A row the caller has already selected is kept. Otherwise the first one is chosen, so that OK
    // finds a current item unless the list is empty.
    if (ListBox1->count() > 0 && ListBox1->currentRow() < 0)
        ListBox1->setCurrentRow(0);
}

TObtemCampoSitef::TObtemCampoSitef(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ObtemCampoSitef"));
    setWindowTitle(QStringLiteral("OnObtemCampo"));
    resize(480, 180);
    Panel1 = Painel(this, "Panel1");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Lets eventFilter() see the key presses of Edit1 before the edit handles them.
    Edit1->installEventFilter(this);
    BitBtn1 = Botao(this, "BitBtn1", QStringLiteral("&OK"), mrOk);
    BitBtn2 = Botao(this, "BitBtn2", QStringLiteral("Cancelar"), mrCancel);
    BitBtn3 = Botao(this, "BitBtn3", QStringLiteral("Voltar"), platform::ui::mrRetry);
    BitBtn1->setDefault(true);
    auto *v = new QVBoxLayout(this);
    v->addWidget(Panel1);
    v->addWidget(Edit1);
    v->addLayout(Botoes({BitBtn1, BitBtn2, BitBtn3}));
}

// Operacao must be set before the dialog is shown. For tcDouble, any text the caller put in Edit1
// is replaced by "0,00" on each show.
void TObtemCampoSitef::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (Operacao == tcDouble)
        Edit1->setText(QStringLiteral("0,00"));
    Edit1->setFocus();
    // With everything selected, the first key typed replaces the old text, and eventFilter() lets
    // it through even when the text already has the maximum length.
    Edit1->selectAll();
}

// Returning true swallows the key and returning false lets Edit1 handle it. Only printable
// characters are judged: arrows, Backspace and Enter pass, so editing and confirming keep working.
bool TObtemCampoSitef::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != Edit1 || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    const QString texto = k->text();
    if (texto.isEmpty() || !texto.at(0).isPrint() || k->key() == Qt::Key_Backspace ||
        k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
        return false;
    const QChar c = texto.at(0);
    // The separator comes from the Brazilian locale and not from the system's, so it is a comma on
    // every station. A point or a minus sign is swallowed for tcDouble and tcCMC7.
    const QString separador = QLocale(QLocale::Portuguese, QLocale::Brazil).decimalPoint();
    if ((Operacao == tcDouble || Operacao == tcCMC7) && !c.isDigit() && QString(c) != separador)
        return true;
    // With a maximum of 6 and six characters present, a seventh is swallowed, unless a selection
    // is there for it to replace. Zero means no limit.
    if (TamanhoMaximo > 0 && Edit1->text().size() >= TamanhoMaximo && !Edit1->hasSelectedText())
        return true;
    return false;
}

// Only mrOk is checked, so Cancelar and Voltar close the dialog whatever was typed. Returning
// without calling QDialog::done() keeps the dialog open with the focus back on the field.
void TObtemCampoSitef::done(int result)
{
    if (result == mrOk) {
        const QString texto = Edit1->text();
        // With a minimum of 4, "123" shows the message and stays open. Zero turns the check off,
        // and an empty text is then accepted unless the field is a tcDouble.
        if (TamanhoMinimo > 0 && texto.size() < TamanhoMinimo) {
            MostraMensagem(QStringLiteral("O Tamanho Mínimo para este campo e: %1").arg(TamanhoMinimo),
                           MessageKind::Information);
            Edit1->setFocus();
            return;
        }
        if (Operacao == tcDouble) {
            bool ok = false;
            // Read with the same locale that eventFilter() uses for the separator: "12,50" is
            // 12.5, while an empty text or "1,2,3" fails. The value itself is dropped, since the
            // caller takes the text from Edit1.
            QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto.trimmed(), &ok);
            if (!ok) {
                MostraMensagem(QStringLiteral("Valor inválido: ") + texto, MessageKind::Information);
                Edit1->setFocus();
                return;
            }
        }
    }
    QDialog::done(result);
}

TMenuCliDTEF::TMenuCliDTEF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MenuCliDTEF"));
    setWindowTitle(QStringLiteral("TEF Direção"));
    resize(480, 340);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    pnlInformacao = Painel(this, "pnlInformacao");
    BitBtn1 = Botao(this, "BitBtn1", QStringLiteral("&OK"), mrOk);
    BitBtn2 = Botao(this, "BitBtn2", QStringLiteral("Cancelar"), mrCancel);
    BitBtn1->setDefault(true);
    ListaConfirma(this, ListBox1);
    auto *v = new QVBoxLayout(this);
    v->addWidget(ListBox1, 1);
    v->addWidget(pnlInformacao);
    v->addLayout(Botoes({BitBtn1, BitBtn2}));
}

void TMenuCliDTEF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ListBox1->setFocus();
    // As in TMenuCliSiTEF, a selection made by the caller survives and an empty list is left
    // without a current row.
    if (ListBox1->count() > 0 && ListBox1->currentRow() < 0)
        ListBox1->setCurrentRow(0);
}

// The radio buttons share one parent, so Qt keeps them mutually exclusive, and the first is
// checked at the start so that a choice always exists. OK is the only button; closing the window
// another way rejects the dialog, and the radio buttons still show a choice then, so the result
// code has to be looked at too.
TBaneseObtemInfo::TBaneseObtemInfo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BaneseObtemInfo"));
    setWindowTitle(QStringLiteral("Banese"));
    RadioButton1 = new QRadioButton(QStringLiteral("Cartão de Débito"), this);
    RadioButton2 = new QRadioButton(QStringLiteral("Cartão de Crédito"), this);
    RadioButton3 = new QRadioButton(QStringLiteral("Outros"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton1->setChecked(true);
    BitBtn1 = Botao(this, "BitBtn1", QStringLiteral("&OK"), mrOk);
    BitBtn1->setDefault(true);
    auto *v = new QVBoxLayout(this);
    v->addWidget(RadioButton1);
    v->addWidget(RadioButton2);
    v->addWidget(RadioButton3);
    v->addLayout(Botoes({BitBtn1}));
}

} // namespace tavil::shared::tef
