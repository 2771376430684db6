/*
 * Runs three small modal dialogs used around ringing up: a discount or surcharge for the next
 * item, a unit value for the next item, and the salesperson of the next receipt. Each leaves its
 * answer in public-style result fields and closes with accept or reject, so the caller reads the
 * fields after the dialog ends. Buttons and keyboard go through the same handlers, which keeps the
 * checks identical on both ways. A refused entry shows a warning and leaves the dialog open.
 */
#include "pos/sale/ui/entry/selling_dialogs.h"

#include "pos/sale/ui/entry/dialog_keys.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "platform/core/message_hook.h"
#include "platform/ui/kv_num_edit.h"
#include "pos/sale/entry/active_salespeople.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

namespace {

// The edit holds a double; rounding half away from zero turns it into an exact Currency, so the
// comparisons that follow do not depend on binary fractions.
Currency ValorDo(const platform::ui::TKvNumEdit *edit)
{
    return Currency::fromDouble(edit->NumericValue(), platform::RoundingMode::HalfAwayFromZero);
}

// Takes narrow literals with accents, which must be decoded as UTF-8 to show correctly.
void Aviso(const char *texto)
{
    shared::MostraMensagem(QString::fromUtf8(texto), platform::MessageKind::Warning);
}

// A text of the window that wraps inside its place.
QLabel *Texto(QWidget *pai, const char *nome, const QString &texto, const QRect &onde)
{
    // The parent owns the label and deletes it with the window, so callers may ignore the returned
    // pointer.
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    l->setWordWrap(true);
    l->setGeometry(onde);
    return l;
}

QComboBox *Combo(QWidget *pai, const char *nome, const QStringList &itens, const QRect &onde)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    // Filling an empty combo selects its first entry, so "Desconto" and "Porcentagem" are the
    // starting choices of the discount dialog.
    c->addItems(itens);
    c->setGeometry(onde);
    return c;
}

} // namespace

// Builds the window with its two choices and one value field shared by all four combinations. The
// "R$" and "%" labels occupy the same place, and atualizaTitulo shows one of them at a time.
TFormDescontoAcrescimo::TFormDescontoAcrescimo(QWidget *parent) : shared::TFormPadraoCFe(parent)
{
    setObjectName(QStringLiteral("FormDescontoAcrescimo"));
    setWindowTitle(QStringLiteral("Desconto / Acréscimo"));
    ComboBoxTipoOperacao =
        Combo(this, "ComboBoxTipoOperacao", {QStringLiteral("Desconto"), QStringLiteral("Acréscimo")},
              QRect(40, 80, 230, 34));
    ComboBoxFormaAplicacao =
        Combo(this, "ComboBoxFormaAplicacao", {QStringLiteral("Porcentagem"), QStringLiteral("Valor")},
              QRect(300, 80, 230, 34));
    LabelTitulo = new QLabel(this);
    LabelTitulo->setObjectName(QStringLiteral("LabelTitulo"));
    LabelTitulo->setGeometry(40, 140, 490, 30);
    LabelCifrao = new QLabel(QStringLiteral("R$"), this);
    LabelCifrao->setObjectName(QStringLiteral("LabelCifrao"));
    LabelCifrao->setGeometry(40, 180, 50, 40);
    LabelPorc = new QLabel(QStringLiteral("%"), this);
    LabelPorc->setObjectName(QStringLiteral("LabelPorc"));
    LabelPorc->setGeometry(40, 180, 50, 40);
    KvDBValor = new platform::ui::TKvNumEdit(this);
    KvDBValor->setObjectName(QStringLiteral("KvDBValor"));
    KvDBValor->setDecimals(4);
    KvDBValor->setGeometry(100, 180, 430, 40);
    // Lets this window see the field's focus changes, which eventFilter needs for its check.
    KvDBValor->installEventFilter(this);
    Texto(this, "lblDica",
          QStringLiteral("Informe o valor correspondente à operação desejada e em seguida clique em OK para "
                         "continuar. O Desconto/Acréscimo será dado sobre o próximo item lançado."),
          QRect(40, 226, 490, 56));
    connect(ComboBoxTipoOperacao, &QComboBox::currentIndexChanged, this, [this] { atualizaTitulo(); });
    connect(ComboBoxFormaAplicacao, &QComboBox::currentIndexChanged, this, [this] { atualizaTitulo(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { btnSairClick(); });
    btnSair->setText(QStringLiteral("ESC - Cancelar"));
    setTabOrder(ComboBoxTipoOperacao, ComboBoxFormaAplicacao);
    setTabOrder(ComboBoxFormaAplicacao, KvDBValor);
    setTabOrder(KvDBValor, btnOk);
    setTabOrder(btnOk, btnSair);
    // The combos took their first selection before their signals were connected, so the title and
    // symbol must be set once by hand.
    atualizaTitulo();
}

bool TFormDescontoAcrescimo::eventFilter(QObject *objeto, QEvent *evento)
{
    // Leaving the value from the keyboard checks it at once; OK checks it again.
    if (objeto == KvDBValor && evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        // Only Tab and Shift+Tab count: a mouse click on the cancel button, or another window
        // taking the focus, must not raise a warning about a half-typed value.
        if (motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason)
            KvDBValorExit();
    }
    // The event is passed on in either case, so the field still handles its own loss of focus.
    return shared::TFormPadraoCFe::eventFilter(objeto, evento);
}

// Relies on the order of the combo entries: index 0 is the discount in the first and the
// percentage in the second. Reordering either list would also change the meaning of the result in
// btnOkClick.
void TFormDescontoAcrescimo::atualizaTitulo()
{
    const bool desconto = ComboBoxTipoOperacao->currentIndex() == 0;
    const bool porcentagem = ComboBoxFormaAplicacao->currentIndex() == 0;
    LabelTitulo->setText(porcentagem ? (desconto ? QStringLiteral("Porcentagem de desconto")
                                                 : QStringLiteral("Porcentagem de acréscimo"))
                                     : (desconto ? QStringLiteral("Valor do desconto")
                                                 : QStringLiteral("Valor do acréscimo")));
    LabelCifrao->setVisible(!porcentagem);
    LabelPorc->setVisible(porcentagem);
}

void TFormDescontoAcrescimo::showEvent(QShowEvent *evento)
{
    shared::TFormPadraoCFe::showEvent(evento);
    // Each showing starts with no result, so closing the window in a way that bypasses
    // btnSairClick cannot hand over the previous answer. The two combos keep their last choice.
    iTipoDescAcre = 0;
    rDescontoAcrescimo = Currency();
    KvDBValor->setNumericValue(0);
    ComboBoxTipoOperacao->setFocus();
}

// Checks the typed value and returns false after a warning, with the field reset to zero. Zero
// passes here, so that tabbing through an empty field raises no message; btnOkClick is what
// refuses it.
bool TFormDescontoAcrescimo::KvDBValorExit()
{
    const Currency valor = ValorDo(KvDBValor);
    // Amounts up to 10 raw units are settled here, and only a negative one among them is refused;
    // the percentage limit below is not reached.
    if (valor <= Currency::fromRaw(10)) {
        if (valor < Currency()) {
            KvDBValor->setNumericValue(0);
            Aviso("O valor informado não pode ser inferior à 0 (zero).\rFavor informar o valor novamente.");
            return false;
        }
        return true;
    }
    // The upper limit holds for percentages alone; an amount in money is not capped in this
    // dialog.
    if (ComboBoxFormaAplicacao->currentIndex() == 0 && valor > Currency::fromRaw(999999)) {
        KvDBValor->setNumericValue(0);
        Aviso("A porcentagem informada não pode ultrapassar 100%.\rFavor informar o valor novamente.");
        KvDBValor->setFocus();
        KvDBValor->selectAll();
        return false;
    }
    return true;
}

void TFormDescontoAcrescimo::btnOkClick()
{
    // The check is repeated because OK can be reached without leaving the field by Tab. It must
    // come before the value is read, since a refusal resets the field.
    if (!KvDBValorExit())
        return;
    const Currency valor = ValorDo(KvDBValor);
    if (valor.isZero()) {
        Aviso("É necessário informar um valor válido para dar sequência à essa operação.");
        return;
    }
    const bool desconto = ComboBoxTipoOperacao->currentIndex() == 0;
    const bool porcentagem = ComboBoxFormaAplicacao->currentIndex() == 0;
    // Encodes both choices in one number: 1 is a percentage discount, 2 a discount in money, 3 a
    // percentage surcharge and 4 a surcharge in money. 0 is left for no operation.
    iTipoDescAcre = desconto ? (porcentagem ? 1 : 2) : (porcentagem ? 3 : 4);
    // The field takes four decimals but the result carries two: 7.1234 is handed over as 7.12.
    rDescontoAcrescimo = valor.rounded(2);
    accept();
}

void TFormDescontoAcrescimo::btnSairClick()
{
    // Clears the result before closing, so a caller that looks only at the fields also sees that
    // nothing was chosen.
    iTipoDescAcre = 0;
    rDescontoAcrescimo = Currency();
    KvDBValor->setNumericValue(0);
    reject();
}

void TFormDescontoAcrescimo::keyPressEvent(QKeyEvent *evento)
{
    // The handlers are tried in order, and the first that returns true ends the matter. The base
    // class gets only the keys neither one took, so a key is not acted on twice.
    if (!TeclaDeBotoes(
            evento, [this] { btnOkClick(); }, [this] { btnSairClick(); }) &&
        !EnterAvanca(evento, *this))
        shared::TFormPadraoCFe::keyPressEvent(evento);
}

// The result starts as the current value, so after a cancel the field still holds the price that
// was passed in.
TfmValorUnitario::TfmValorUnitario(Currency valorAtual, int casasPreco, QWidget *parent)
    : shared::TFormPadraoCFe(parent), ValorUnitarioAlterado(valorAtual)
{
    setObjectName(QStringLiteral("fmValorUnitario"));
    setWindowTitle(QStringLiteral("Valor Unitário"));
    auto *rotulo = new QLabel(QStringLiteral("Valor unitário do próximo item"), this);
    rotulo->setGeometry(40, 90, 490, 30);
    KvNumEditVlUnit = new platform::ui::TKvNumEdit(this);
    KvNumEditVlUnit->setObjectName(QStringLiteral("KvNumEditVlUnit"));
    // A price precision of zero or less falls back to two decimals; with 3, the field takes three.
    KvNumEditVlUnit->setDecimals(casasPreco > 0 ? casasPreco : 2);
    KvNumEditVlUnit->setGeometry(40, 130, 490, 40);
    KvNumEditVlUnit->setNumericValue(valorAtual.toDouble());
    Texto(this, "lblDica",
          QStringLiteral("Informe o valor unitário e em seguida clique em OK para continuar. O valor unitário "
                         "será aplicado sobre o próximo item lançado."),
          QRect(40, 185, 490, 56));
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
    setFocusProxy(KvNumEditVlUnit);
}

void TfmValorUnitario::showEvent(QShowEvent *evento)
{
    shared::TFormPadraoCFe::showEvent(evento);
    KvNumEditVlUnit->setFocus();
    // With the whole value selected, the first digit typed replaces the old price.
    KvNumEditVlUnit->selectAll();
}

void TfmValorUnitario::btnOkClick()
{
    const Currency valor = ValorDo(KvNumEditVlUnit);
    // Zero is accepted; only a negative value is refused, and the result then keeps its earlier
    // content.
    if (valor < Currency()) {
        shared::MostraMensagem(QStringLiteral("O valor informado é inválido."),
                               platform::MessageKind::Warning);
        KvNumEditVlUnit->selectAll();
        return;
    }
    ValorUnitarioAlterado = valor;
    accept();
}

void TfmValorUnitario::keyPressEvent(QKeyEvent *evento)
{
    if (!TeclaDeBotoes(
            evento, [this] { btnOkClick(); }, [this] { reject(); }) &&
        !EnterAvanca(evento, *this))
        shared::TFormPadraoCFe::keyPressEvent(evento);
}

// Loads the active salespeople once, when the window is built, and keeps each id as the data of
// its entry, so the choice does not depend on names being unique.
TFormSolicitaVendedor::TFormSolicitaVendedor(platform::db::Connection &conexao, int idUltimoVendedor,
                                             QWidget *parent)
    : shared::TFormPadraoCFe(parent)
{
    setObjectName(QStringLiteral("FormSolicitaVendedor"));
    setWindowTitle(QStringLiteral("Vendedor"));
    Texto(this, "lblAviso",
          QStringLiteral("É necessário informar o nome do vendedor para ser possível a abertura do próximo "
                         "cupom fiscal eletrônico."),
          QRect(40, 55, 490, 48));
    Texto(this, "lblVendedor", QStringLiteral("Nome do vendedor:"), QRect(40, 110, 490, 24));
    dblFuncionario = Combo(this, "dblFuncionario", {}, QRect(40, 136, 490, 34));
    for (const TVendedorAtivo &v : VendedoresAtivos(conexao))
        dblFuncionario->addItem(v.nome, v.id);
    // Preselects the last salesperson, or the first entry when that one is not in the list. With
    // ids 3, 7 and 9, a last id of 7 selects index 1 and a last id of 5 selects index 0. An empty
    // list stays without a selection.
    const int i = dblFuncionario->findData(idUltimoVendedor);
    dblFuncionario->setCurrentIndex(i >= 0 ? i : 0);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { btnSairClick(); });
    setFocusProxy(dblFuncionario);
}

void TFormSolicitaVendedor::showEvent(QShowEvent *evento)
{
    shared::TFormPadraoCFe::showEvent(evento);
    dblFuncionario->setFocus();
}

void TFormSolicitaVendedor::btnOkClick()
{
    // With nobody to choose, OK acts as a cancel, so an accepted dialog always carries an entry of
    // the list.
    if (dblFuncionario->currentIndex() < 0) {
        btnSairClick();
        return;
    }
    iIDVendedor = dblFuncionario->currentData().toInt();
    sNomeVendedor = dblFuncionario->currentText();
    accept();
}

void TFormSolicitaVendedor::btnSairClick()
{
    // -1 marks that no salesperson was chosen, and the name is replaced along with it so that the
    // two fields agree.
    iIDVendedor = -1;
    sNomeVendedor = QStringLiteral("Nenhum");
    reject();
}

void TFormSolicitaVendedor::keyPressEvent(QKeyEvent *evento)
{
    if (!TeclaDeBotoes(
            evento, [this] { btnOkClick(); }, [this] { btnSairClick(); }) &&
        !EnterAvanca(evento, *this))
        shared::TFormPadraoCFe::keyPressEvent(evento);
}

} // namespace tavil::pos
