/*
 * Splits one quantity into rows of colour, size and amount held in CDSALTERACAO; the table widget
 * is a plain copy, redrawn from that list after each change. Incluir and Alterar only set
 * m_editando and open the entry panel, and nothing enters the list until btnConfirmaClick has
 * passed the entry through ConfirmaCombinacaoGrade. OK first confirms an entry still open and then
 * closes the dialog only if ConfereTotalGrade accepts the rows. Grid row numbers are used directly
 * as list indexes, so both must keep the same order.
 */
#include "backoffice/documents/purchase/imports/ui/form_visualiza_xml_item.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tavil::backoffice {

namespace {

// Gives four fixed decimals with a comma and no thousands separator: 1234.5 becomes "1234,5000".
// btnConfirmaClick can read this form back, which lets Alterar put it straight into the quantity
// field.
QString quantidadeTexto(const Currency &c)
{
    QString t = QString::number(c.toDouble(), 'f', 4);
    return t.replace(u'.', u',');
}

// The blank entry carries id 0, which btnConfirmaClick reads as no level chosen. It has to stay
// first, because Incluir and Alterar select index 0 to show a blank choice.
void preencheNiveis(QComboBox *combo, const QVector<TNivelGradeXml> &niveis)
{
    combo->addItem(QString(), 0);
    for (const auto &n : niveis)
        combo->addItem(n.descricao, n.id);
}

} // namespace

TFNFCompraVisualizaXML_Item::TFNFCompraVisualizaXML_Item(platform::db::Connection &conexao, int idEstoque,
                                                         const Currency &quantidade, int recno,
                                                         QWidget *parent)
    : QDialog(parent), m_conexao(conexao), m_idEstoque(idEstoque), m_quantidade(quantidade), m_recno(recno)
{
    setObjectName(QStringLiteral("FNFCompraVisualizaXML_Item"));
    setWindowTitle(QStringLiteral("Importação de item - XML de Nota fiscal"));
    setFixedSize(734, 353);
    auto *raiz = new QVBoxLayout(this);
    auto *topo =
        new QLabel(QStringLiteral("Quantidade do item a distribuir: %1").arg(quantidadeTexto(quantidade)));
    topo->setObjectName(QStringLiteral("LabelQuantidadeItem"));
    raiz->addWidget(topo);

    auto *meio = new QHBoxLayout;
    // The widgets are created without a parent; once their layout is part of the dialog's layout
    // the dialog owns them, so nothing here is deleted by hand.
    DBGridItens = new QTableWidget(0, 3);
    DBGridItens->setObjectName(QStringLiteral("DBGridItens"));
    DBGridItens->setHorizontalHeaderLabels(
        {QStringLiteral("Cor"), QStringLiteral("Tamanho"), QStringLiteral("Quantidade")});
    DBGridItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridItens->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing into a cell would change the table but not CDSALTERACAO, so changes go through the
    // entry panel instead.
    DBGridItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridItens->horizontalHeader()->setStretchLastSection(true);
    DBGridItens->setColumnWidth(0, 220);
    DBGridItens->setColumnWidth(1, 220);
    meio->addWidget(DBGridItens, 1);
    auto *lateral = new QVBoxLayout;
    btnIncluir = new QPushButton(QStringLiteral("Incluir"));
    btnIncluir->setObjectName(QStringLiteral("btnIncluir"));
    btnAlterar = new QPushButton(QStringLiteral("Alterar"));
    btnAlterar->setObjectName(QStringLiteral("btnAlterar"));
    btnExcluir = new QPushButton(QStringLiteral("Excluir"));
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    lateral->addWidget(btnIncluir);
    lateral->addWidget(btnAlterar);
    lateral->addWidget(btnExcluir);
    lateral->addStretch();
    meio->addLayout(lateral);
    raiz->addLayout(meio, 1);

    PanelEdicao = new QWidget;
    PanelEdicao->setObjectName(QStringLiteral("PanelEdicao"));
    auto *painel = new QGridLayout(PanelEdicao);
    DBLookupComboBoxCor = new QComboBox;
    DBLookupComboBoxCor->setObjectName(QStringLiteral("DBLookupComboBoxCor"));
    // Level 1 is the colour and level 2 the size. Both lists are read once, while the dialog is
    // built, so a level registered later is not offered in this instance.
    preencheNiveis(DBLookupComboBoxCor, NiveisGradeXml(conexao, 1));
    DBLookupComboBoxTamanho = new QComboBox;
    DBLookupComboBoxTamanho->setObjectName(QStringLiteral("DBLookupComboBoxTamanho"));
    preencheNiveis(DBLookupComboBoxTamanho, NiveisGradeXml(conexao, 2));
    EditQuantidade = new QLineEdit;
    EditQuantidade->setObjectName(QStringLiteral("EditQuantidade"));
    btnConfirma = new QPushButton(QStringLiteral("Confirma"));
    btnConfirma->setObjectName(QStringLiteral("btnConfirma"));
    painel->addWidget(new QLabel(QStringLiteral("Cor:")), 0, 0);
    painel->addWidget(DBLookupComboBoxCor, 0, 1);
    painel->addWidget(new QLabel(QStringLiteral("Tamanho:")), 0, 2);
    painel->addWidget(DBLookupComboBoxTamanho, 0, 3);
    painel->addWidget(new QLabel(QStringLiteral("Quantidade:")), 0, 4);
    painel->addWidget(EditQuantidade, 0, 5);
    painel->addWidget(btnConfirma, 0, 6);
    // The panel's visibility is also state: while it is hidden there is no pending entry, and
    // btnConfirmaClick and BitBtnOKClick both test it.
    PanelEdicao->setVisible(false);
    raiz->addWidget(PanelEdicao);

    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    BitBtnOK = new QPushButton(QStringLiteral("OK"));
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    BitBtnCancelar = new QPushButton(QStringLiteral("Cancelar"));
    BitBtnCancelar->setObjectName(QStringLiteral("BitBtnCancelar"));
    rodape->addWidget(BitBtnOK);
    rodape->addWidget(BitBtnCancelar);
    raiz->addLayout(rodape);

    BitBtnOK->setAutoDefault(false);
    btnConfirma->setAutoDefault(false);
    connect(btnIncluir, &QPushButton::clicked, this, &TFNFCompraVisualizaXML_Item::btnIncluirClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TFNFCompraVisualizaXML_Item::btnAlterarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TFNFCompraVisualizaXML_Item::btnExcluirClick);
    // The result is dropped here and for Enter in the quantity field; only BitBtnOKClick needs to
    // know whether the entry was accepted.
    connect(btnConfirma, &QPushButton::clicked, this, [this] { btnConfirmaClick(); });
    connect(EditQuantidade, &QLineEdit::returnPressed, this, [this] { btnConfirmaClick(); });
    connect(BitBtnOK, &QPushButton::clicked, this, &TFNFCompraVisualizaXML_Item::BitBtnOKClick);
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Covers moves of the current row; changes to the list itself are covered by the call at the
    // end of mostraLinhas.
    connect(DBGridItens, &QTableWidget::currentCellChanged, this, [this] { atualizaBotoes(); });
    atualizaBotoes();
}

void TFNFCompraVisualizaXML_Item::mostraLinhas()
{
    // The row count is set first because setItem has no effect on a cell outside the table. Items
    // already in a cell are deleted by setItem when replaced.
    DBGridItens->setRowCount(int(CDSALTERACAO.size()));
    for (int i = 0; i < CDSALTERACAO.size(); ++i) {
        const auto &c = CDSALTERACAO.at(i);
        DBGridItens->setItem(i, 0, new QTableWidgetItem(c.DESCNIVEL1));
        DBGridItens->setItem(i, 1, new QTableWidgetItem(c.DESCNIVEL2));
        auto *q = new QTableWidgetItem(quantidadeTexto(c.QTD_ITEM));
        q->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DBGridItens->setItem(i, 2, q);
    }
    atualizaBotoes();
}

void TFNFCompraVisualizaXML_Item::atualizaBotoes()
{
    // The bound is the list's size, not the table's: when the list has just shrunk,
    // currentCellChanged can arrive while mostraLinhas is still removing table rows.
    const bool atual = DBGridItens->currentRow() >= 0 && DBGridItens->currentRow() < CDSALTERACAO.size();
    btnAlterar->setEnabled(atual);
    btnExcluir->setEnabled(atual);
}

// Callers set m_editando and fill the three fields first; this only shows the panel and places the
// focus.
void TFNFCompraVisualizaXML_Item::abrePainel()
{
    PanelEdicao->setVisible(true);
    DBLookupComboBoxTamanho->setFocus();
}

void TFNFCompraVisualizaXML_Item::btnIncluirClick()
{
    // Resets any row left over from an earlier Alterar, so that the confirm appends instead of
    // overwriting that row.
    m_editando = -1;
    DBLookupComboBoxCor->setCurrentIndex(0);
    DBLookupComboBoxTamanho->setCurrentIndex(0);
    EditQuantidade->clear();
    abrePainel();
}

void TFNFCompraVisualizaXML_Item::btnAlterarClick()
{
    const int linha = DBGridItens->currentRow();
    if (linha < 0 || linha >= CDSALTERACAO.size())
        return;
    m_editando = linha;
    const auto &c = CDSALTERACAO.at(linha);
    // findData answers -1 for an id that is not in the combo, and qMax turns that into index 0,
    // the blank entry. A row saved with id 0 finds the blank entry directly.
    DBLookupComboBoxCor->setCurrentIndex(qMax(0, DBLookupComboBoxCor->findData(c.ID_NIVEL1)));
    DBLookupComboBoxTamanho->setCurrentIndex(qMax(0, DBLookupComboBoxTamanho->findData(c.ID_NIVEL2)));
    EditQuantidade->setText(quantidadeTexto(c.QTD_ITEM));
    abrePainel();
}

void TFNFCompraVisualizaXML_Item::btnExcluirClick()
{
    const int linha = DBGridItens->currentRow();
    if (linha < 0 || linha >= CDSALTERACAO.size())
        return;
    CDSALTERACAO.removeAt(linha);
    mostraLinhas();
}

// Builds a complete row from the panel, has it checked, and only then stores it. A hidden panel
// counts as success, since there is nothing to confirm. On failure the list and m_editando stay as
// they were and the panel remains open for correction.
bool TFNFCompraVisualizaXML_Item::btnConfirmaClick()
{
    if (!PanelEdicao->isVisible())
        return true;
    TCombinacaoGradeXml c;
    c.RECNO = m_recno;
    c.ID_NIVEL1 = DBLookupComboBoxCor->currentData().toInt();
    c.ID_NIVEL2 = DBLookupComboBoxTamanho->currentData().toInt();
    c.DESCNIVEL1 = c.ID_NIVEL1 ? DBLookupComboBoxCor->currentText() : QString();
    c.DESCNIVEL2 = c.ID_NIVEL2 ? DBLookupComboBoxTamanho->currentText() : QString();
    Currency quantidade;
    // Dots are removed as thousands separators before the comma becomes the decimal point, so
    // "1.234,5" is parsed as "1234.5"; the reverse order would remove the decimal point too. Text
    // that does not parse becomes a default Currency and is left to the check below.
    if (!Currency::tryParse(EditQuantidade->text().trimmed().replace(u'.', QString()).replace(u',', u'.'),
                            &quantidade))
        quantidade = Currency();
    c.QTD_ITEM = quantidade;
    // SemNivel and SemQuantidade move the focus to the field concerned, while Gravacao leaves it
    // where it is. Only Nenhuma reaches the code that stores the row.
    switch (ConfirmaCombinacaoGrade(m_conexao, m_idEstoque, c)) {
    case TFalhaCombinacao::SemNivel:
        DBLookupComboBoxCor->setFocus();
        return false;
    case TFalhaCombinacao::SemQuantidade:
        EditQuantidade->setFocus();
        return false;
    case TFalhaCombinacao::Gravacao:
        return false;
    case TFalhaCombinacao::Nenhuma:
        break;
    }
    // An index of -1, or one past the end, means append, and linha then becomes the new row's
    // index: a third row gives 2.
    int linha = m_editando;
    if (linha >= 0 && linha < CDSALTERACAO.size()) {
        CDSALTERACAO[linha] = c;
    } else {
        CDSALTERACAO.append(c);
        linha = int(CDSALTERACAO.size()) - 1;
    }
    m_editando = -1;
    mostraLinhas();
    // Must follow mostraLinhas, because an appended row does not exist in the table before the
    // redraw. Making it current also enables Alterar and Excluir for it.
    DBGridItens->setCurrentCell(linha, 0);
    PanelEdicao->setVisible(false);
    btnIncluir->setFocus();
    return true;
}

void TFNFCompraVisualizaXML_Item::BitBtnOKClick()
{
    // An entry typed but not yet confirmed is stored first, so that it counts in the total; if it
    // is refused, the dialog stays open with the panel showing. A total that fails the next check
    // also keeps the dialog and its rows.
    if (PanelEdicao->isVisible() && !btnConfirmaClick())
        return;
    if (ConfereTotalGrade(CDSALTERACAO, m_quantidade))
        accept();
}

} // namespace tavil::backoffice
