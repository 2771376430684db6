/*
 * Builds a check list from the serials in stock that the open sale has not taken, and hands back
 * the ticked ones as numbers or as ids. Rows carry the serial's number as their text and nothing
 * else, so that text links a row to its entry in m_seriais, and the ids are looked up again
 * through it. Each change of a tick re-evaluates the OK button, and OK then compares the count
 * with cQtde_Marcar. A caller sets cQtde_Marcar and any earlier choice after construction, and
 * should read bExibirTela before showing the window.
 */
#include "pos/sale/ui/entry/serial_picker.h"

#include "pos/sale/ui/entry/dialog_keys.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

TFormSeriais::TFormSeriais(platform::db::Connection &conexao, QList<TSerialEstoque> seriais,
                           int idIdentificador, const QString &sDescricaoProduto,
                           const QList<int> &seriaisVenda, QWidget *parent)
    : shared::TFormPadraoCFe(parent), m_seriais(std::move(seriais))
{
    setObjectName(QStringLiteral("FormSeriais"));
    setWindowTitle(QStringLiteral("Seriais"));
    resize(570, 460);
    auto *texto =
        new QLabel(QStringLiteral("Esse produto possui alguns números de série vinculados à ele em sua "
                                  "tabela de estoque.\nSelecione abaixo o(s) número(s) de série "
                                  "desejado(s) para a venda e em seguida clique em OK para dar "
                                  "sequência à essa operação."),
                   this);
    texto->setWordWrap(true);
    texto->setGeometry(20, 50, 530, 60);
    LabelProduto = new QLabel(sDescricaoProduto, this);
    LabelProduto->setObjectName(QStringLiteral("LabelProduto"));
    LabelProduto->setStyleSheet(QStringLiteral("font-weight: bold"));
    LabelProduto->setGeometry(20, 112, 530, 22);
    auto *rotulo = new QLabel(QStringLiteral("Seriais em estoque desse produto:"), this);
    rotulo->setGeometry(20, 138, 300, 22);
    EditSerial = new QLineEdit(this);
    EditSerial->setObjectName(QStringLiteral("EditSerial"));
    EditSerial->setGeometry(20, 164, 420, 30);
    ButtonPesquisa = new QPushButton(QStringLiteral("Pesquisar"), this);
    ButtonPesquisa->setObjectName(QStringLiteral("ButtonPesquisa"));
    ButtonPesquisa->setGeometry(450, 164, 100, 30);
    CheckListBoxSeriais = new QListWidget(this);
    CheckListBoxSeriais->setObjectName(QStringLiteral("CheckListBoxSeriais"));
    CheckListBoxSeriais->setGeometry(20, 200, 530, 200);
    // The parameter was moved into m_seriais by the initialiser list, so from here on only the
    // member holds the serials. Serials of the open sale stay in m_seriais but get no row.
    for (const TSerialEstoque &s : m_seriais) {
        if (seriaisVenda.contains(s.idSerial))
            continue;
        auto *item = new QListWidgetItem(s.numero, CheckListBoxSeriais);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // An empty list has two outcomes. With an active composition the product must be composed
    // first: the message appears here, during construction, and bExibirTela turns false for the
    // caller. Without one the flag stays true and the window has an empty list.
    if (CheckListBoxSeriais->count() == 0) {
        if (TemComposicaoAtiva(conexao, idIdentificador)) {
            bExibirTela = false;
            shared::MostraMensagem(
                QStringLiteral("Produto composto controlado por serial, efetue a composição "
                               "através do módulo Composição."),
                platform::MessageKind::Information);
        }
    }
    BotoesNoRodape(*this, btnOk, btnSair);
    btnSair->setText(QStringLiteral("ESC - Cancelar"));
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
    connect(ButtonPesquisa, &QPushButton::clicked, this, [this] { ButtonPesquisaClick(); });
    // Enter in the search field only moves the focus to the button; the search itself runs on the
    // button's click. qOverload picks the setFocus that takes no focus reason.
    connect(EditSerial, &QLineEdit::returnPressed, ButtonPesquisa, qOverload<>(&QWidget::setFocus));
    // Connected after the rows are filled, so setting them up does not call atualizaOk once per
    // row.
    connect(CheckListBoxSeriais, &QListWidget::itemChanged, this, [this] { atualizaOk(); });
}

void TFormSeriais::atualizaOk()
{
    // One tick is enough to enable the button; whether the count is the right one is decided in
    // btnOkClick.
    btnOk->setEnabled(!getSeriais_Marcados().isEmpty());
}

QStringList TFormSeriais::getSeriais_Marcados() const
{
    QStringList r;
    for (int i = 0; i < CheckListBoxSeriais->count(); ++i)
        if (CheckListBoxSeriais->item(i)->checkState() == Qt::Checked)
            r << CheckListBoxSeriais->item(i)->text();
    return r;
}

// Ids are translated to numbers through m_seriais and then to rows. An id that is unknown or has
// no row is passed over, and existing ticks are kept.
void TFormSeriais::MarcaSeriais(const QList<int> &idsSeriais)
{
    for (const TSerialEstoque &s : m_seriais) {
        if (!idsSeriais.contains(s.idSerial))
            continue;
        for (int i = 0; i < CheckListBoxSeriais->count(); ++i)
            if (CheckListBoxSeriais->item(i)->text() == s.numero)
                CheckListBoxSeriais->item(i)->setCheckState(Qt::Checked);
    }
}

// The result follows the order of the rows, not the order of ticking, and the ids are returned as
// decimal text.
QStringList TFormSeriais::getIDSeriais_Marcados() const
{
    QStringList r;
    for (const QString &numero : getSeriais_Marcados())
        for (const TSerialEstoque &s : m_seriais)
            if (s.numero == numero)
                r << QString::number(s.idSerial);
    return r;
}

// Ignores case and prefers a serial equal to the text; only without one does it look for serials
// containing it. Neither loop stops at a hit, so the last match wins: for "b1" with rows "AB1" and
// "AB12", nothing is equal, both contain it, and "AB12" becomes current. The search never ticks a
// row.
void TFormSeriais::ButtonPesquisaClick()
{
    const QString texto = EditSerial->text().toUpper();
    int achado = -1;
    for (int i = 0; i < CheckListBoxSeriais->count(); ++i)
        if (CheckListBoxSeriais->item(i)->text().toUpper() == texto)
            achado = i;
    if (achado < 0)
        for (int i = 0; i < CheckListBoxSeriais->count(); ++i)
            if (CheckListBoxSeriais->item(i)->text().toUpper().contains(texto))
                achado = i;
    // Without a match the current row and the focus stay where they were.
    if (achado < 0)
        return;
    CheckListBoxSeriais->setCurrentRow(achado);
    CheckListBoxSeriais->setFocus();
}

void TFormSeriais::btnOkClick()
{
    const int marcados = int(getSeriais_Marcados().size());
    // The count is enforced only for a quantity above zero. With cQtde_Marcar 3 and two rows
    // ticked the message appears and the window stays open with its ticks; with 0 the count is not
    // compared.
    if (cQtde_Marcar > platform::Currency() && platform::Currency(marcados) != cQtde_Marcar) {
        shared::MostraMensagem(QStringLiteral("A quantidade de seriais necessário para esse item é ") +
                                   platform::CurrToStr(cQtde_Marcar) +
                                   QStringLiteral(".\r\nA quantidade total de "
                                                  "seriais marcados é ") +
                                   QString::number(marcados) +
                                   QStringLiteral(".\r\n\r\nAjuste a quantidade de seriais marcados."),
                               platform::MessageKind::Information);
        return;
    }
    accept();
}

void TFormSeriais::keyPressEvent(QKeyEvent *evento)
{
    // The keyboard calls btnOkClick directly, without passing through the button, so its enabled
    // state has to be tested here.
    const auto ok = [this] {
        if (btnOk->isEnabled())
            btnOkClick();
    };
    if (!TeclaDeBotoes(evento, ok, [this] { reject(); }))
        shared::TFormPadraoCFe::keyPressEvent(evento);
}

} // namespace tavil::pos
