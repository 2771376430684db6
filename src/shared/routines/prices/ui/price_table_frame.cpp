/*
 * Puts the picker on screen and turns keys, clicks and focus changes into calls on the base class,
 * which holds the list, the selection and the rules. Enter in either widget ends in
 * EscolhaDigitada, whose answer decides whether the list opens, the focus moves on or the text is
 * put back; list mode skips that step and takes the current row directly. The highlighted row of
 * the grid and the base's current row are kept in step by a signal.
 */
#include "shared/routines/prices/ui/price_table_frame.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tavil::shared {

TfraPesqTabelaPrecos::TfraPesqTabelaPrecos(platform::db::Connection &conexao, QWidget *parent)
    : QFrame(parent), TPesqTabelaPrecos(conexao)
{
    setObjectName(QStringLiteral("TfraPesqTabelaPrecos"));
    Cor_Desabilitada = palette().color(QPalette::Button);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    lblCaption = new QLabel(QStringLiteral("Tabela de Preços"), this);
    raiz->addWidget(lblCaption);
    PanelTabPreco = new QFrame(this);
    PanelTabPreco->setObjectName(QStringLiteral("PanelTabPreco"));
    auto *painel = new QVBoxLayout(PanelTabPreco);
    painel->setContentsMargins(0, 0, 0, 0);
    painel->setSpacing(1);
    edtTab_Preco = new QLineEdit(PanelTabPreco);
    edtTab_Preco->setObjectName(QStringLiteral("edtTab_Preco"));
    QFont negrito = edtTab_Preco->font();
    negrito.setBold(true);
    edtTab_Preco->setFont(negrito);
    DBGridTabPreco = new QTableWidget(PanelTabPreco);
    DBGridTabPreco->setObjectName(QStringLiteral("DBGridTabPreco"));
    DBGridTabPreco->setColumnCount(1);
    DBGridTabPreco->horizontalHeader()->hide();
    DBGridTabPreco->horizontalHeader()->setStretchLastSection(true);
    DBGridTabPreco->verticalHeader()->hide();
    DBGridTabPreco->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridTabPreco->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridTabPreco->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridTabPreco->hide();
    painel->addWidget(edtTab_Preco);
    painel->addWidget(DBGridTabPreco);
    raiz->addWidget(PanelTabPreco);
    // Both widgets send their events through eventFilter first, so Enter, Escape and the arrow can
    // be handled before the widgets see them.
    edtTab_Preco->installEventFilter(this);
    DBGridTabPreco->installEventFilter(this);
    // Each move in the grid also moves the base's current row and copies the name to the edit box.
    // This is a highlight, not yet a selection, which is why PanelTabPrecoExit compares the two.
    // The item can be null while PreencheGrade is still filling new rows.
    connect(DBGridTabPreco, &QTableWidget::currentCellChanged, this, [this](int linha) {
        setLinhaAtual(linha);
        if (linha >= 0 && DBGridTabPreco->item(linha, 0))
            edtTab_Preco->setText(DBGridTabPreco->item(linha, 0)->text());
    });
    connect(DBGridTabPreco, &QTableWidget::cellDoubleClicked, this, [this] { DBGridTabPrecoEnter(); });
    aoRecolherLista = [this] { Recolher_Grade(); };
    // The signal covers the whole application, so the test keeps only moves from inside the frame
    // to a widget outside it. A null new widget, as when the application loses the focus, does not
    // count as leaving.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antigo, QWidget *novo) {
        if (antigo && isAncestorOf(antigo) && novo && !isAncestorOf(novo) && novo != this)
            PanelTabPrecoExit();
        else if (novo == PanelTabPreco && bUsar_Tab_Preco() && !m_modoListar)
            edtTab_Preco->setFocus();
    });
    // Comes last because the override uses the edit box and Cor_Desabilitada, which must already
    // be set.
    setUsar_Tab_Preco(false);
}

void TfraPesqTabelaPrecos::PanelTabPrecoExit()
{
    if (m_modoListar)
        return;
    Recolher_Grade();
    QPalette p = edtTab_Preco->palette();
    p.setColor(QPalette::Base, bUsar_Tab_Preco() ? QColor(Qt::white) : Cor_Desabilitada);
    edtTab_Preco->setPalette(p);
    if (!bUsar_Tab_Preco())
        return;
    // A name typed or highlighted but never confirmed keeps the user in the edit box: leaving would
    // show one table while the document uses another.
    const bool temLinha = LinhaAtual() >= 0;
    // Key 0 stands for no row, which matches a selection of 0.
    const int chaveLinha = temLinha ? Lista()[size_t(LinhaAtual())].ID_TAB_PRECO : 0;
    const QString nomeLinha = temLinha ? Lista()[size_t(LinhaAtual())].DESCRICAO : QString();
    const QString texto = edtTab_Preco->text();
    // With nothing selected and an empty box the user may leave, whatever row the list stands on.
    // Otherwise both key and name must agree: with table 3 selected and row 3 named "Varejo", a
    // text of "Var" brings the focus back.
    const bool nadaEscolhido = Selecionada() <= 0 && texto.isEmpty();
    if (!nadaEscolhido && (chaveLinha != Selecionada() || texto != nomeLinha))
        edtTab_Preco->setFocus();
}

void TfraPesqTabelaPrecos::setUsar_Tab_Preco(bool usar)
{
    // The base stores the flag that bUsar_Tab_Preco() returns; the qualified name keeps this call
    // from recursing into the override.
    TPesqTabelaPrecos::setUsar_Tab_Preco(usar);
    edtTab_Preco->setReadOnly(!usar);
    edtTab_Preco->setEnabled(usar);
    QPalette p = edtTab_Preco->palette();
    p.setColor(QPalette::Base,
               !usar ? Cor_Desabilitada : (edtTab_Preco->hasFocus() ? Cor_Foco : QColor(Qt::white)));
    edtTab_Preco->setPalette(p);
}

void TfraPesqTabelaPrecos::setModoListar(bool listar)
{
    // Set before anything else, since Recolher_Grade does nothing while the flag is on.
    m_modoListar = listar;
    edtTab_Preco->setVisible(!listar);
    if (!listar) {
        Recolher_Grade();
        return;
    }
    // Passing the selected key keeps an inactive selected table in the list, so the loop below can
    // highlight it. With no selection, the loop matches the empty row, whose key is 0.
    Abrir_Tabela_Preco(QString(), Selecionada(), true);
    PreencheGrade();
    for (int i = 0; i < int(Lista().size()); ++i)
        if (Lista()[size_t(i)].ID_TAB_PRECO == Selecionada())
            DBGridTabPreco->setCurrentCell(i, 0);
    DBGridTabPreco->show();
}

void TfraPesqTabelaPrecos::PreencheGrade()
{
    DBGridTabPreco->setRowCount(int(Lista().size()));
    // The grid owns the items and deletes the one it replaces, so refilling does not leak.
    for (int i = 0; i < int(Lista().size()); ++i)
        DBGridTabPreco->setItem(i, 0, new QTableWidgetItem(Lista()[size_t(i)].DESCRICAO));
}

void TfraPesqTabelaPrecos::Exibir_Grade()
{
    PreencheGrade();
    DBGridTabPreco->show();
    // Without a height from the host, 150 pixels are left for the list: a panel at 20 and a grid
    // at 4 inside it give 174.
    const int altura =
        HeightMaximo_Frame > 0 ? HeightMaximo_Frame : PanelTabPreco->y() + DBGridTabPreco->y() + 150;
    setMinimumHeight(altura);
    raise();
    if (!Lista().empty())
        DBGridTabPreco->setCurrentCell(0, 0);
}

void TfraPesqTabelaPrecos::Recolher_Grade()
{
    // In list mode the grid stays visible even when the base asks for a collapse before a message.
    if (m_modoListar)
        return;
    DBGridTabPreco->hide();
    setMinimumHeight(0);
}

void TfraPesqTabelaPrecos::AtualizaEdicao()
{
    edtTab_Preco->setText(TextoEdicao());
}

void TfraPesqTabelaPrecos::edtTab_PrecoEnter()
{
    switch (EscolhaDigitada(edtTab_Preco->text())) {
    case TResultadoDigitado::MostrarLista:
        Exibir_Grade();
        DBGridTabPreco->setFocus();
        return;
    case TResultadoDigitado::Selecionou:
        Recolher_Grade();
        // The text must show the new selection before the focus moves on, or PanelTabPrecoExit
        // would see a mismatch and pull the focus back.
        AtualizaEdicao();
        if (bUsar_Tab_Preco())
            focusNextChild();
        return;
    case TResultadoDigitado::Recusou:
    case TResultadoDigitado::Limpou:
        // Whatever was typed gives way to the base's text, and the user stays in the box to try
        // again.
        Recolher_Grade();
        AtualizaEdicao();
        if (bUsar_Tab_Preco())
            edtTab_Preco->setFocus();
        return;
    }
}

void TfraPesqTabelaPrecos::DBGridTabPrecoEnter()
{
    if (m_modoListar) {
        setLinhaAtual(DBGridTabPreco->currentRow());
        SelecionaLinhaAtual();
        AtualizaEdicao();
        focusNextChild();
        return;
    }
    const int linha = DBGridTabPreco->currentRow();
    // The row's full name replaces the typed text, so a choice from the drop-down list passes
    // through the same checks as a typed one.
    if (linha >= 0 && linha < int(Lista().size()))
        edtTab_Preco->setText(Lista()[size_t(linha)].DESCRICAO);
    edtTab_PrecoEnter();
}

bool TfraPesqTabelaPrecos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const int k = tecla->key();
        if (objeto == edtTab_Preco) {
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                edtTab_PrecoEnter();
                // Returning true consumes the key, so it does not go on to a parent dialog as
                // well.
                return true;
            }
            if (k == Qt::Key_Down && DBGridTabPreco->isVisible()) {
                DBGridTabPreco->setFocus();
                return true;
            }
        } else if (objeto == DBGridTabPreco) {
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                DBGridTabPrecoEnter();
                return true;
            }
            if (k == Qt::Key_Escape) {
                // Goes back to the edit box with the list still open; Down returns to it.
                edtTab_Preco->setFocus();
                return true;
            }
            // Swallows Delete and every key pressed with Ctrl, so the grid never acts on them.
            if (k == Qt::Key_Delete || (tecla->modifiers() & Qt::ControlModifier))
                return true;
        }
    } else if (objeto == edtTab_Preco && evento->type() == QEvent::FocusIn && bUsar_Tab_Preco()) {
        // Only the colour changes here; the event goes on to the edit box, which still needs it.
        QPalette p = edtTab_Preco->palette();
        p.setColor(QPalette::Base, Cor_Foco);
        edtTab_Preco->setPalette(p);
    }
    return QFrame::eventFilter(objeto, evento);
}

} // namespace tavil::shared
