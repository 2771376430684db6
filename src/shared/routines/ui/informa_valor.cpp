/*
 * Asks for one date in a dialog of fixed size, with optional limits and a flag that makes an
 * answer compulsory. The caller sets the texts, the date and the limits, runs the dialog and reads
 * Data afterwards. Enter, Escape, the two buttons and the window's close button all lead to
 * btnOKClick or btnCancelarClick, which decide whether done is called.
 */
#include "shared/routines/ui/informa_valor.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "platform/ui/modal_result.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_images.h"

namespace tavil::shared {

TFInformaValor::TFInformaValor(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FInformaValor"));
    setWindowTitle(QStringLiteral("Título"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    lblTexto = new QLabel(QStringLiteral("Texto"), this);
    lblTexto->setObjectName(QStringLiteral("lblTexto"));
    lblTexto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dtpData = new QDateEdit(QDate::currentDate(), this);
    dtpData->setObjectName(QStringLiteral("dtpData"));
    dtpData->setCalendarPopup(true);
    dtpData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpData->setMinimumWidth(140);
    lblInfo = new QLabel(QStringLiteral("Info"), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton *b : {btnOK, btnCancelar}) {
        b->setMinimumSize(80, 24);
        b->setAutoDefault(false);
    }

    auto *grade = new QGridLayout;
    grade->addWidget(lblTexto, 0, 0);
    grade->addWidget(dtpData, 0, 1);
    grade->addWidget(lblInfo, 1, 0, 1, 2);
    grade->setColumnStretch(0, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnCancelar);
    botoes->addWidget(btnOK);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(grade);
    raiz->addStretch(1);
    raiz->addLayout(botoes);
    setMinimumSize(450, 121);
    resize(450, 121);
    // The larger value wins in each dimension: a hint of 480 x 110 gives 480 x 121. It is computed
    // once, with the initial texts, so a longer text set later does not enlarge the window.
    setFixedSize(sizeHint().expandedTo(QSize(450, 121)));

    // creation
    FObriga_Informar = false;
    setInformacao(QString());
    // An invalid QDate means no limit on that side.
    FDataMinima = QDate();
    FDataMaxima = QDate();

    // showing: the glyphs of the repository
    CopiaGlifos({{btnCancelar, QStringLiteral("BitBtnCancelar")}, {btnOK, QStringLiteral("BitBtnOK")}});

    connect(btnOK, &QPushButton::clicked, this, &TFInformaValor::btnOKClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TFInformaValor::btnCancelarClick);
    // the form sees the keys first
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

void TFInformaValor::setTitulo(const QString &titulo)
{
    setWindowTitle(titulo);
}

void TFInformaValor::setTexto(const QString &texto)
{
    lblTexto->setText(texto);
}

void TFInformaValor::setInformacao(const QString &informacao)
{
    lblInfo->setText(informacao);
}

QDate TFInformaValor::Data() const
{
    return dtpData->date();
}

void TFInformaValor::setData(const QDate &data)
{
    dtpData->setDate(data);
}

void TFInformaValor::btnOKClick()
{
    // Both limits are inclusive: with a minimum on the 10th, the 10th passes, while the 9th brings
    // the message, returns the focus to the field and leaves the dialog open.
    const QDate data = dtpData->date();
    if (FDataMinima.isValid() && data < FDataMinima) {
        MostraMensagem(QStringLiteral("Informe uma data maior/igual a %1.")
                           .arg(FDataMinima.toString(QStringLiteral("dd/MM/yyyy"))),
                       platform::MessageKind::Information);
        dtpData->setFocus();
        return;
    }
    if (FDataMaxima.isValid() && data > FDataMaxima) {
        MostraMensagem(QStringLiteral("Informe uma data menor/igual a %1.")
                           .arg(FDataMaxima.toString(QStringLiteral("dd/MM/yyyy"))),
                       platform::MessageKind::Information);
        dtpData->setFocus();
        return;
    }
    done(platform::ui::mrOk);
}

void TFInformaValor::btnCancelarClick()
{
    // With this flag set, Cancel, Escape and the close button only show the message, and the
    // dialog ends through an accepted date.
    if (FObriga_Informar) {
        MostraMensagem(QStringLiteral("É obrigatório informar a Data."), platform::MessageKind::Information);
        return;
    }
    // Closes with done and not reject, because reject is overridden to call this method and the
    // two would recurse without end.
    done(platform::ui::mrCancel);
}

// Returns true for a key it has used up, which tells both callers not to pass it on.
bool TFInformaValor::FormKeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        btnOKClick();
        return true;
    case Qt::Key_Escape:
        btnCancelarClick();
        return true;
    default:
        return false;
    }
}

bool TFInformaValor::eventFilter(QObject *watched, QEvent *event)
{
    // Runs before the child widget sees the key, so Enter confirms even while btnCancelar has the
    // focus. Children created after the constructor has run are not watched.
    if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Covers keys delivered to the dialog itself, on which no filter is installed. Escape is taken
// here before QDialog would turn it into reject.
void TFInformaValor::keyPressEvent(QKeyEvent *event)
{
    if (!FormKeyDown(event))
        QDialog::keyPressEvent(event);
}

void TFInformaValor::reject()
{
    // the window's close button goes through Cancel too, so a required date cannot be skipped
    btnCancelarClick();
}

} // namespace tavil::shared
