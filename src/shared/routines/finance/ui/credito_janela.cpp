/*
 * Builds the dialog from which the credit windows derive and handles its keyboard; loading the
 * data and posting are left to the derived class. The column list given to the constructor fixes
 * where each history column stands, and the cells are reached through coluna(), so the order can
 * differ from window to window. Events of the three inputs pass through eventFilter, which sends
 * the amount's keys to TeclaValor and its loss of focus to SaiValor. preencheHistorico stores the
 * key of each posting in its row and idLinhaAtual reads it back, which lets a derived class act on
 * the selected posting.
 */
#include "shared/routines/finance/ui/credito_janela.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/core/format.h"

namespace tavil::shared {

using platform::Currency;

namespace {

QString valorTexto(Currency valor)
{
    return platform::FormatFloat(QStringLiteral(",0.00"), valor);
}

QString titulo(TJanelaCredito::Coluna c)
{
    switch (c) {
    case TJanelaCredito::ColObs:
        return QStringLiteral("Observação");
    case TJanelaCredito::ColCredito:
        return QStringLiteral("Crédito");
    case TJanelaCredito::ColDebito:
        return QStringLiteral("Débito");
    case TJanelaCredito::ColData:
        return QStringLiteral("Data");
    }
    return QString();
}

} // namespace

// The widgets are children of the dialog and are deleted with it. `colunas` has to hold all four
// columns: coluna() gives -1 for one left out, and the cells written there would not appear.
TJanelaCredito::TJanelaCredito(QWidget *parent, const QString &legendaConta, const QString &legendaSaldo,
                               const QList<Coluna> &colunas, bool pontoMilhar)
    : QDialog(parent), m_colunas(colunas), m_pontoMilhar(pontoMilhar)
{
    auto *layout = new QVBoxLayout(this);
    auto *cabecalho = new QHBoxLayout;
    lblCodigo = new QLabel(this);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    lblNome = new QLabel(this);
    QFont negrito = lblNome->font();
    negrito.setBold(true);
    lblCodigo->setFont(negrito);
    lblNome->setFont(negrito);
    cabecalho->addWidget(lblCodigo);
    cabecalho->addWidget(lblNome, 1);
    layout->addLayout(cabecalho);

    auto *campos = new QFormLayout;
    EditValorCredito = new QLineEdit(QStringLiteral("0,00"), this);
    EditValorCredito->setObjectName(QStringLiteral("EditValorCredito"));
    EditValorCredito->setAlignment(Qt::AlignRight);
    // Without the filter the amount would accept letters and would not be reformatted on leaving.
    EditValorCredito->installEventFilter(this);
    campos->addRow(QStringLiteral("Insira o valor de crédito desejado"), EditValorCredito);
    DBLookupComboBoxConta = new QComboBox(this);
    DBLookupComboBoxConta->setObjectName(QStringLiteral("DBLookupComboBoxConta"));
    DBLookupComboBoxConta->installEventFilter(this);
    campos->addRow(legendaConta, DBLookupComboBoxConta);
    Editobs = new QLineEdit(this);
    Editobs->setObjectName(QStringLiteral("Editobs"));
    Editobs->setMaxLength(200);
    Editobs->installEventFilter(this);
    campos->addRow(QStringLiteral("Observação"), Editobs);
    lblSaldo = new QLabel(QStringLiteral("0,00"), this);
    lblSaldo->setObjectName(QStringLiteral("lblSaldo"));
    lblSaldo->setFont(negrito);
    campos->addRow(legendaSaldo, lblSaldo);
    layout->addLayout(campos);

    DBGridHistorico = new QTableWidget(0, int(colunas.size()), this);
    DBGridHistorico->setObjectName(QStringLiteral("DBGridHistorico"));
    QStringList titulos;
    for (const Coluna c : colunas)
        titulos << titulo(c);
    DBGridHistorico->setHorizontalHeaderLabels(titulos);
    DBGridHistorico->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridHistorico->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridHistorico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridHistorico->verticalHeader()->hide();
    DBGridHistorico->setColumnWidth(coluna(ColObs), 300);
    DBGridHistorico->setColumnWidth(coluna(ColData), 140);
    DBGridHistorico->horizontalHeader()->setStretchLastSection(true);
    DBGridHistorico->setContextMenuPolicy(Qt::CustomContextMenu);
    DBGridHistorico->setMinimumSize(640, 220);
    layout->addWidget(DBGridHistorico, 1);
    PopupMenuHistorico = new QMenu(this);
    // A table reports this position relative to its viewport, not to the whole widget; mapping
    // from the table itself would shift the menu by the height of the header.
    connect(DBGridHistorico, &QWidget::customContextMenuRequested, this, [this](const QPoint &ponto) {
        PopupMenuHistorico->popup(DBGridHistorico->viewport()->mapToGlobal(ponto));
    });

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnOK);
    layout->addLayout(botoes);
    // Only "OK" is wired here; the action of btnConfirmar has to be connected by the derived
    // class.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

// Turns a column's meaning into its position: with the list {ColData, ColObs, ColCredito,
// ColDebito}, ColObs gives 1.
int TJanelaCredito::coluna(Coluna c) const
{
    return int(m_colunas.indexOf(c));
}

// With m_pontoMilhar, "1.234,56" is read as "1234,56"; without it the same text does not read and
// gives 0, so a caller cannot tell a bad text from a typed zero.
Currency TJanelaCredito::valorDigitado() const
{
    QString texto = EditValorCredito->text().trimmed();
    if (m_pontoMilhar)
        texto.remove(QLatin1Char('.'));
    return platform::StrToCurrDef(texto, Currency());
}

// The index is tested first because the data of no item would convert to 0, which is a possible
// key of its own and must stay distinct from "none chosen".
int TJanelaCredito::contaEscolhida() const
{
    return DBLookupComboBoxConta->currentIndex() < 0 ? -1 : DBLookupComboBoxConta->currentData().toInt();
}

void TJanelaCredito::mostraCabecalho(int id, const QString &nome)
{
    // Pads on the left, so 42 shows as "000042"; a number longer than six digits is shown whole.
    lblCodigo->setText(QString::number(id).rightJustified(6, QLatin1Char('0')));
    lblNome->setText(nome);
}

void TJanelaCredito::preencheHistorico(const std::vector<TLancamentoCredito> &historico, int atual)
{
    // Dropping the rows also deletes their items, which the table owns, so a reload never mixes
    // old and new postings.
    DBGridHistorico->setRowCount(0);
    // Stays at the first row when no posting has the key `atual`.
    int linhaAtual = 0;
    for (const TLancamentoCredito &l : historico) {
        const int linha = DBGridHistorico->rowCount();
        DBGridHistorico->insertRow(linha);
        auto *obs = new QTableWidgetItem(l.obs);
        obs->setData(Qt::UserRole, l.id);
        if (l.id == atual)
            linhaAtual = linha;
        DBGridHistorico->setItem(linha, coluna(ColObs), obs);
        // The amounts are stored as formatted text for display only; anything that needs the
        // number has to go back to the posting by its key.
        for (const auto &[c, v] : {std::pair{ColCredito, l.credito}, std::pair{ColDebito, l.debito}}) {
            auto *item = new QTableWidgetItem(valorTexto(v));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGridHistorico->setItem(linha, coluna(c), item);
        }
        DBGridHistorico->setItem(
            linha, coluna(ColData),
            new QTableWidgetItem(l.data.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))));
    }
    // With no postings there is no current cell, and idLinhaAtual then answers 0.
    if (DBGridHistorico->rowCount() > 0)
        DBGridHistorico->setCurrentCell(linhaAtual, coluna(ColObs));
}

int TJanelaCredito::idLinhaAtual() const
{
    // With no current row the row number is -1, for which the table returns no item.
    const QTableWidgetItem *item = DBGridHistorico->item(DBGridHistorico->currentRow(), coluna(ColObs));
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void TJanelaCredito::limpaEntradas()
{
    EditValorCredito->setText(QStringLiteral("0,00"));
    Editobs->clear();
    // Clears the list directly instead of through LimpaConta, so an override of that method does
    // not run after a posting.
    DBLookupComboBoxConta->setCurrentIndex(-1);
}

void TJanelaCredito::LimpaConta()
{
    DBLookupComboBoxConta->setCurrentIndex(-1);
}

void TJanelaCredito::SaiValor()
{
    // Rewrites the text even when it does not read as a number, which then becomes zero. The mask
    // has no thousands mark, so valorDigitado can read the result again in both modes.
    EditValorCredito->setText(platform::FormatFloat(QStringLiteral("0.0000"), valorDigitado()));
}

// Only digits, ",", ".", Backspace, Enter and Esc; a second "," after the first character is refused.
bool TJanelaCredito::TeclaValor(QKeyEvent *event)
{
    const int tecla = event->key();
    // These keys go on to the field unchanged; swallowing them would block correction, moving the
    // cursor, closing with Esc and leaving with Tab.
    if (tecla == Qt::Key_Backspace || tecla == Qt::Key_Escape || tecla == Qt::Key_Delete ||
        tecla == Qt::Key_Left || tecla == Qt::Key_Right || tecla == Qt::Key_Home || tecla == Qt::Key_End ||
        tecla == Qt::Key_Tab)
        return false;
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        DBLookupComboBoxConta->setFocus();
        return true;
    }
    // Function keys and the like carry no text and are swallowed here. Ctrl+V ends up refused too,
    // here or by the character test below, so the keyboard cannot paste letters into the amount.
    const QString texto = event->text();
    if (texto.size() != 1)
        return true;
    const QChar c = texto.at(0);
    if (c == QLatin1Char(',') && EditValorCredito->text().indexOf(QLatin1Char(',')) > 0)
        return true;
    // True means the key is swallowed, hence the negation: "5" gives false and reaches the field,
    // "a" gives true and is lost.
    return !(c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.'));
}

// Answering true stops the event. For Enter this matters beyond moving the focus: if the key went
// on to QDialog, it could press the default button.
bool TJanelaCredito::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        if (watched == EditValorCredito)
            return TeclaValor(tecla);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (watched == DBLookupComboBoxConta && tecla->key() == Qt::Key_Delete) {
            LimpaConta();
            return true;
        }
        if (watched == DBLookupComboBoxConta && enter) {
            Editobs->setFocus();
            return true;
        }
        if (watched == Editobs && enter) {
            btnConfirmar->setFocus();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == EditValorCredito) {
        // The event still goes on to the base class below, so the field finishes its own handling
        // of the lost focus.
        SaiValor();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tavil::shared
