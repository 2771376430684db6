/*
 * Voids a range of NF-e numbers one by one and returns to the user only when the whole range was
 * tried. The constructor prefills the fields from the current row, and showEvent then overwrites
 * them with properties set by the caller before showing. bbtProcClick copies the fields, has
 * RecusaInutilizacao check them, and hands InutilizaFaixa the replaceable function Inutiliza plus
 * a progress callback. The window accepts only when no number failed; otherwise it stays open for
 * another try.
 */
#include "issuer/ui/form_inutilizar_nfe.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <QVariant>

#include <utility>

#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_images.h"

namespace tavil::issuer {

TFormInutilizar::TFormInutilizar(platform::db::Connection &conexao, const TLinhaNFe &atual, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormInutilizar"));
    setWindowTitle(QStringLiteral("Inutilizar "));
    auto *l = new QVBoxLayout(this);
    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = lblTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    lblTitulo->setFont(f);
    l->addWidget(lblTitulo);
    rdbInutilizar = new QRadioButton(QStringLiteral("Inutilizar NF-e"), this);
    rdbInutilizar->setObjectName(QStringLiteral("rdbInutilizar"));
    rdbCancelar = new QRadioButton(QStringLiteral("Cancelar NF-e"), this);
    rdbCancelar->setObjectName(QStringLiteral("rdbCancelar"));
    // Hidden and left out of the layout, so voiding is the one choice the user sees.
    rdbCancelar->hide();
    l->addWidget(rdbInutilizar);
    auto titulo = [this] {
        lblTitulo->setText(rdbInutilizar->isChecked() ? rdbInutilizar->text() : rdbCancelar->text());
    };
    connect(rdbInutilizar, &QRadioButton::toggled, this, titulo);
    auto *form = new QFormLayout;
    auto edit = [this](const char *nome, int max) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(max);
        return e;
    };
    // One validator serves both number fields. Zero digits also match, so an empty field is valid
    // and leaving it still emits editingFinished.
    const auto *digitos =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), this);
    EditNumNfe = edit("EditNumNfe", 6);
    EditNumNfe->setValidator(digitos);
    edtNumFinal = edit("edtNumFinal", 6);
    edtNumFinal->setValidator(digitos);
    EditSerNfe = edit("EditSerNfe", 3);
    EditModNfe = edit("EditModNfe", 2);
    EditJustificativa = edit("EditJustificativa", 255);
    EditJustificativa->setPlaceholderText(QStringLiteral("mínimo 15 caracteres"));
    form->addRow(QStringLiteral("Número Inicial:"), EditNumNfe);
    form->addRow(QStringLiteral("Número Final:"), edtNumFinal);
    form->addRow(QStringLiteral("Série"), EditSerNfe);
    form->addRow(QStringLiteral("Modelo"), EditModNfe);
    form->addRow(QStringLiteral("Justificativa"), EditJustificativa);
    l->addLayout(form);
    labelAguarde = new QLabel(this);
    labelAguarde->setObjectName(QStringLiteral("labelAguarde"));
    labelAguarde->hide();
    l->addWidget(labelAguarde);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    bbtProc = new QPushButton(QStringLiteral("&Processar"), this);
    bbtProc->setObjectName(QStringLiteral("bbtProc"));
    bbtProc->setAutoDefault(false);
    bbtCancelarCopia = new QPushButton(QStringLiteral("&Cancelar"), this);
    bbtCancelarCopia->setObjectName(QStringLiteral("bbtCancelarCopia"));
    bbtCancelarCopia->setAutoDefault(false);
    botoes->addWidget(bbtProc);
    botoes->addWidget(bbtCancelarCopia);
    shared::CopiaGlifos(
        {{bbtProc, QStringLiteral("BitBtnOK")}, {bbtCancelarCopia, QStringLiteral("BitBtnCancelar")}});
    l->addLayout(botoes);
    connect(bbtProc, &QPushButton::clicked, this, &TFormInutilizar::bbtProcClick);
    connect(bbtCancelarCopia, &QPushButton::clicked, this, &QDialog::reject);
    // leaving the initial number fills an empty final number
    connect(EditNumNfe, &QLineEdit::editingFinished, this, [this] {
        if (edtNumFinal->text().isEmpty())
            edtNumFinal->setText(EditNumNfe->text());
    });
    for (QLineEdit *e : {EditNumNfe, edtNumFinal, EditSerNfe, EditModNfe, EditJustificativa})
        e->installEventFilter(this);

    // Series, model and justification are read from the fields at each call; only the number comes
    // from the caller. The function captures this, so a copy of it must not outlive the window.
    Inutiliza = [this](int numero, QString &erro) {
        return InutilizaNumeracaoNFe(m_conexao, numero, EditSerNfe->text().trimmed().toInt(),
                                     EditModNfe->text().trimmed().toInt(),
                                     EditJustificativa->text().trimmed(), erro);
    };
    EditSerNfe->setText(atual.serie);
    EditModNfe->setText(atual.modelo.isEmpty() ? QStringLiteral("55") : atual.modelo);
    // A row number of 0 leaves the field blank. setText does not emit editingFinished, so the
    // final number stays empty until the user leaves this field: with 120 here, tabbing out puts
    // 120 in edtNumFinal.
    if (atual.numero)
        EditNumNfe->setText(QString::number(atual.numero));
    rdbInutilizar->setChecked(true);
    titulo();
    resize(460, sizeHint().height());
}

// The properties are set on the finished object, too late for the constructor, so they are applied
// here. This runs at each show, and a property still set then replaces what was typed.
void TFormInutilizar::showEvent(QShowEvent *ev)
{
    const std::pair<const char *, QLineEdit *> campos[] = {{"numeroInicial", EditNumNfe},
                                                           {"numeroFinal", edtNumFinal},
                                                           {"serie", EditSerNfe},
                                                           {"modelo", EditModNfe}};
    const bool bloqueado = property("bloqueado").toBool();
    for (const auto &[nome, campo] : campos) {
        // An unset property gives an invalid QVariant and keeps the current text; one holding an
        // empty string is valid and clears the field.
        const QVariant valor = property(nome);
        if (valor.isValid())
            campo->setText(valor.toString().trimmed());
        if (bloqueado)
            campo->setEnabled(false);
    }
    QDialog::showEvent(ev);
    if (bloqueado)
        EditJustificativa->setFocus();
}

// Enter walks through the fields instead of submitting: from the justification to bbtProc, from
// the others to the next widget. Returning true keeps the key from the line edit, but the focus
// change still makes EditNumNfe emit editingFinished and fill the final number.
bool TFormInutilizar::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(ev);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (obj == EditJustificativa)
                bbtProc->setFocus();
            else
                focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(obj, ev);
}

void TFormInutilizar::bbtProcClick()
{
    const TPedidoInutilizacao pedido{EditNumNfe->text(), edtNumFinal->text(), EditSerNfe->text(),
                                     EditModNfe->text(), EditJustificativa->text()};
    TCampoInutilizacao campo = TCampoInutilizacao::Nenhum;
    // An empty text means the request is accepted. On refusal nothing was voided yet, and focus
    // moves only if the final number is the cause.
    if (const QString recusa = RecusaInutilizacao(pedido, &campo); !recusa.isEmpty()) {
        shared::MostraMensagem(recusa, platform::MessageKind::Information);
        if (campo == TCampoInutilizacao::NumeroFinal)
            edtNumFinal->setFocus();
        return;
    }
    // Both ends count: 100 to 104 shows 0/5, and equal numbers show 0/1.
    labelAguarde->setText(QStringLiteral("Aguarde. Processando NFes: 0/%1")
                              .arg(edtNumFinal->text().toInt() - EditNumNfe->text().toInt() + 1));
    labelAguarde->show();
    bbtProc->setEnabled(false);
    const QStringList falhas = InutilizaFaixa(pedido, Inutiliza, [this](int posicao, int total) {
        labelAguarde->setText(QStringLiteral("Aguarde. Processando NFes: %1/%2").arg(posicao).arg(total));
        // The range runs on the GUI thread, so this call repaints the label. User input is
        // excluded because Inutiliza reads the fields again for each number, and an edit halfway
        // would change the rest of the range.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    labelAguarde->hide();
    bbtProc->setEnabled(true);
    shared::MostraMensagem(MensagemFimInutilizacao(falhas), platform::MessageKind::Information);
    if (falhas.isEmpty())
        accept();
}

} // namespace tavil::issuer
