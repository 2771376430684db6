/*
 * Builds up the list of goods to return, one reading at a time, and keeps it in m_leitura, which
 * the opener takes through Leitura() once the dialog is accepted. Text in the code field is
 * handled by two roads, Enter (EditProdutoKeyPress) and leaving the field (PanelProdutoExit); both
 * ask LeituraIdentificaItem whether it names an item and end in AdicionarItens when it does.
 * Otherwise DBGridProdutos offers candidates, and m_produtos maps its rows back to item indices.
 * dbgItens is a view redrawn from m_leitura after each change, with m_preenchendo muting the cell
 * signal meanwhile.
 */
#include "backoffice/documents/purchase/returns/ui/form_devolucao_pesquisa_leitor.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/documents/purchase/returns/ui/grade_devolucao.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_images.h"

namespace tavil::backoffice::purchase_returns {

namespace {

QString quantidade(Currency q)
{
    return QuantidadeDevolucao(q);
}

// Column 1 is the description in both tables of this dialog, so it takes the spare width; a new
// column placed before it would move the stretch to the wrong one.
QTableWidget *grade(QWidget *pai, const QString &nome, const QStringList &titulos)
{
    auto *g = GradeDevolucao(pai, nome, titulos);
    g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    return g;
}

void Atencao(const QString &texto)
{
    shared::CaixaMensagem(texto, QStringLiteral("Atenção"), platform::MbOk | platform::MbIconWarning);
}

} // namespace

// The items are moved into m_leitura, and from then on every index used here (search results,
// m_produtos, AdicionarItens) counts positions in m_leitura.Itens().
TForm_DevolucaoPesquisaLeitor::TForm_DevolucaoPesquisaLeitor(std::vector<TItemDevolucao> itens,
                                                             QWidget *parent)
    : QDialog(parent), m_leitura(std::move(itens))
{
    setObjectName(QStringLiteral("TForm_DevolucaoPesquisaLeitor"));
    setWindowTitle(QStringLiteral("Informe os itens para devolução"));
    resize(760, 520);
    auto *layout = new QVBoxLayout(this);
    lblInforme = new QLabel(
        QStringLiteral("Faça a leitura do código de barras ou informe o identificador ou descrição"), this);
    lblInforme->setObjectName(QStringLiteral("lblInforme"));
    layout->addWidget(lblInforme);

    auto *lp = new QHBoxLayout;
    EditProduto = new QLineEdit(this);
    EditProduto->setObjectName(QStringLiteral("EditProduto"));
    SpeedButtonProcuraProduto = new QPushButton(QStringLiteral("Forma de pesquisa"), this);
    SpeedButtonProcuraProduto->setObjectName(QStringLiteral("SpeedButtonProcuraProduto"));
    // With autoDefault on, QDialog could press the button on an Enter meant for a field or a grid;
    // the same holds for the OK and Cancelar buttons below.
    SpeedButtonProcuraProduto->setAutoDefault(false);
    auto *menu = new QMenu(SpeedButtonProcuraProduto);
    auto *grupo = new QActionGroup(menu);
    // The lambda takes its surroundings by reference because it runs only inside this constructor;
    // the slot that outlives it captures just `this`. Changing the mode repeats the search at
    // once, but not for an empty field, where EditProdutoKeyPress would open the whole item list.
    const auto modoAcao = [&](const QString &nome, const QString &texto) {
        QAction *a = menu->addAction(texto);
        a->setObjectName(nome);
        a->setCheckable(true);
        grupo->addAction(a);
        connect(a, &QAction::triggered, this, [this] {
            if (!EditProduto->text().trimmed().isEmpty())
                EditProdutoKeyPress();
        });
        return a;
    };
    PesquisarCampoInteiro =
        modoAcao(QStringLiteral("PesquisarCampoInteiro"), QStringLiteral("Campo inteiro"));
    PesquisarComecandoCom =
        modoAcao(QStringLiteral("PesquisarComecandoCom"), QStringLiteral("Começando com"));
    PesquisarContendo = modoAcao(QStringLiteral("PesquisarContendo"), QStringLiteral("Contendo"));
    // setChecked does not emit triggered, so choosing the starting mode runs no search.
    PesquisarComecandoCom->setChecked(true);
    SpeedButtonProcuraProduto->setMenu(menu);
    lp->addWidget(EditProduto, 1);
    lp->addWidget(SpeedButtonProcuraProduto);
    layout->addLayout(lp);

    DBGridProdutos = grade(
        this, QStringLiteral("DBGridProdutos"),
        {QStringLiteral("Identificador"), QStringLiteral("Produto/Serviço"), QStringLiteral("Qtd. nota")});
    DBGridProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridProdutos->setMaximumHeight(179);
    DBGridProdutos->setVisible(false);
    layout->addWidget(DBGridProdutos);

    dbgItens = grade(
        this, QStringLiteral("dbgItens"),
        {QStringLiteral("Identificador"), QStringLiteral("Descrição"), QStringLiteral("Qtd. devolver")});
    // With this policy the table's own actions form its context menu, so adding Excluir1 to
    // dbgItens is all the menu needs.
    dbgItens->setContextMenuPolicy(Qt::ActionsContextMenu);
    Excluir1 = new QAction(QStringLiteral("Excluir"), dbgItens);
    Excluir1->setObjectName(QStringLiteral("Excluir1"));
    dbgItens->addAction(Excluir1);
    layout->addWidget(dbgItens, 1);

    auto *lb = new QHBoxLayout;
    lb->addStretch();
    btnOK = new QPushButton(QStringLiteral("F3 - OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // Stays off until AdicionarItens first runs: there is nothing to confirm before a reading.
    btnOK->setEnabled(false);
    btnOK->setAutoDefault(false);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setAutoDefault(false);
    lb->addWidget(btnOK);
    lb->addWidget(btnCancelar);
    shared::CopiaGlifos(
        {{btnOK, QStringLiteral("BitBtnOK")}, {btnCancelar, QStringLiteral("BitBtnCancelar")}});
    layout->addLayout(lb);

    // The shortcut belongs to the dialog and not to the button, so a disabled btnOK would not stop
    // it; the state is tested by hand.
    auto *f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(f3, &QShortcut::activated, this, [this] {
        if (btnOK->isEnabled())
            btnOKClick();
    });
    connect(btnOK, &QPushButton::clicked, this, &TForm_DevolucaoPesquisaLeitor::btnOKClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(Excluir1, &QAction::triggered, this, &TForm_DevolucaoPesquisaLeitor::Excluir1Click);
    // cellChanged is also emitted when the code itself fills cells, which is why QuantidadeEditada
    // starts by testing m_preenchendo.
    connect(dbgItens, &QTableWidget::cellChanged, this, &TForm_DevolucaoPesquisaLeitor::QuantidadeEditada);
    connect(DBGridProdutos, &QTableWidget::cellDoubleClicked, this,
            [this](int linha, int) { EscolheProduto(linha); });
    // A click copies the description and leaves the list open; a double click goes on through
    // EscolheProduto, which closes it.
    connect(DBGridProdutos, &QTableWidget::cellClicked, this, [this](int linha, int) {
        if (linha >= 0 && linha < int(m_produtos.size()))
            EditProduto->setText(m_leitura.Itens()[size_t(m_produtos[size_t(linha)])].DESC_GRADE.trimmed());
    });
    EditProduto->installEventFilter(this);
    DBGridProdutos->installEventFilter(this);
    dbgItens->installEventFilter(this);
    EditProduto->setFocus();
}

// The actions are exclusive within their group, so testing two of them is enough and the last
// return stands for PesquisarComecandoCom.
TModoPesquisaLeitor TForm_DevolucaoPesquisaLeitor::modo() const
{
    if (PesquisarCampoInteiro->isChecked())
        return TModoPesquisaLeitor::CampoInteiro;
    if (PesquisarContendo->isChecked())
        return TModoPesquisaLeitor::Contendo;
    return TModoPesquisaLeitor::ComecandoCom;
}

// Answering true ends the key's journey, so neither the widget nor the dialog sees it; the other
// events go on to QDialog.
bool TForm_DevolucaoPesquisaLeitor::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (objeto == EditProduto) {
            // Swallowed here because an Escape that reached QDialog would close the window and
            // lose the rows read.
            if (k->key() == Qt::Key_Escape) {
                EditProduto->clear();
                FechaProdutos();
                return true;
            }
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                EditProdutoKeyPress();
                return true;
            }
            if (k->key() == Qt::Key_Down && DBGridProdutos->isVisible() && DBGridProdutos->rowCount() > 0) {
                DBGridProdutos->setFocus();
                DBGridProdutos->selectRow(0);
                return true;
            }
            if (k->text().contains(QLatin1Char('"')) || k->text().contains(QLatin1Char('\''))) {
                shared::MostraMensagem(QStringLiteral("Não é permitido digitar aspas"),
                                       platform::MessageKind::Information);
                return true;
            }
        } else if (objeto == DBGridProdutos) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                EscolheProduto(DBGridProdutos->currentRow());
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                EditProduto->setFocus();
                return true;
            }
            // Ctrl+Delete and, in dbgItens, Insert do nothing; rows leave the list read through
            // Excluir1Click, which asks first.
            if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier))
                return true;
        } else if (objeto == dbgItens) {
            // For an empty list both sides are -1, so it counts as the last row too. On the last
            // row, Down is stopped, as is Tab from the quantity column, which keeps the cursor
            // inside the grid.
            const bool ultima = dbgItens->currentRow() == dbgItens->rowCount() - 1;
            if (k->key() == Qt::Key_Insert ||
                (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)))
                return true;
            if (ultima &&
                (k->key() == Qt::Key_Down || (k->key() == Qt::Key_Tab && dbgItens->currentColumn() == 2)))
                return true;
        }
    } else if (evento->type() == QEvent::KeyRelease && objeto == DBGridProdutos &&
               DBGridProdutos->isVisible()) {
        // Moving in the list shows the row's description in the field.
        const int linha = DBGridProdutos->currentRow();
        if (linha >= 0 && linha < int(m_produtos.size()))
            EditProduto->setText(m_leitura.Itens()[size_t(m_produtos[size_t(linha)])].DESC_GRADE.trimmed());
    } else if (evento->type() == QEvent::FocusOut && objeto == EditProduto) {
        // Opening a popup such as the search mode menu, or switching windows, also takes the focus
        // but does not mean the user is done with the field. Qt has already moved the focus when
        // FocusOut arrives, so hasFocus() tells whether it went to the candidates' list.
        auto *f = static_cast<QFocusEvent *>(evento);
        if (f->reason() != Qt::PopupFocusReason && f->reason() != Qt::ActiveWindowFocusReason &&
            !DBGridProdutos->hasFocus())
            PanelProdutoExit();
    }
    return QDialog::eventFilter(objeto, evento);
}

// Row r of the list stands for item indices[r]: with indices {4, 9}, row 1 is item 9. An empty
// vector still shows the grid, with no rows, as the sign that nothing was found.
void TForm_DevolucaoPesquisaLeitor::MostraProdutos(const std::vector<int> &indices)
{
    m_produtos = indices;
    DBGridProdutos->setRowCount(int(indices.size()));
    for (int r = 0; r < int(indices.size()); ++r) {
        const auto &i = m_leitura.Itens()[size_t(indices[size_t(r)])];
        // The third column shows QTD_ORIGINAL, what was still returnable on loading, and not the
        // quantity read so far.
        const QStringList textos{QString::number(i.ID_IDENTIFICADOR), i.DESC_GRADE.trimmed(),
                                 quantidade(i.QTD_ORIGINAL)};
        for (int c = 0; c < textos.size(); ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            if (c != 1)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGridProdutos->setItem(r, c, item);
        }
    }
    DBGridProdutos->setVisible(true);
    if (!indices.empty())
        DBGridProdutos->selectRow(0);
}

// m_produtos is emptied together with the rows; handlers check a row against its size, so a late
// signal for an old row changes nothing.
void TForm_DevolucaoPesquisaLeitor::FechaProdutos()
{
    m_produtos.clear();
    DBGridProdutos->setRowCount(0);
    DBGridProdutos->setVisible(false);
}

// Choosing a row only writes its description into the field; the item is added by the next Enter
// or by leaving the field. The text has to be set before FechaProdutos, which empties the index
// map it is read through. A row of -1 just closes the list.
void TForm_DevolucaoPesquisaLeitor::EscolheProduto(int linha)
{
    if (linha >= 0 && linha < int(m_produtos.size()))
        EditProduto->setText(m_leitura.Itens()[size_t(m_produtos[size_t(linha)])].DESC_GRADE.trimmed());
    FechaProdutos();
    EditProduto->setFocus();
}

void TForm_DevolucaoPesquisaLeitor::EditProdutoKeyPress()
{
    const QString texto = EditProduto->text().trimmed();
    if (texto.isEmpty()) {
        // Enter on an empty field lists the whole document, using the indices 0 to n-1.
        std::vector<int> todos(m_leitura.Itens().size());
        for (int n = 0; n < int(todos.size()); ++n)
            todos[size_t(n)] = n;
        MostraProdutos(todos);
        return;
    }
    const std::vector<int> achados = PesquisaItensLeitor(m_leitura.Itens(), texto, modo());
    if (achados.empty()) {
        // A scale label: the product number it carries is read next.
        const QString codigo = CodigoEtiquetaBalanca(texto);
        if (!codigo.isEmpty())
            EditProduto->setText(codigo);
        MostraProdutos(achados);
        return;
    }
    // Only the first item found is tested. If the text identifies it, it is added without a
    // further question; if the text merely matched under the current mode, the list opens for a
    // choice.
    if (LeituraIdentificaItem(m_leitura.Itens()[size_t(achados.front())], texto)) {
        FechaProdutos();
        EditProduto->clear();
        AdicionarItens(achados.front());
        return;
    }
    MostraProdutos(achados);
}

// Works apart from the chosen search mode. An item identified by the text wins over a description
// that starts with it, and among several the first in the document's order is taken.
void TForm_DevolucaoPesquisaLeitor::PanelProdutoExit()
{
    const QString texto = EditProduto->text().trimmed();
    if (texto.isEmpty())
        return;
    // Both sides are put in upper case, so a description typed in small letters still matches.
    const QString maiusculo = texto.toUpper();
    const auto &itens = m_leitura.Itens();
    for (int n = 0; n < int(itens.size()); ++n)
        if (LeituraIdentificaItem(itens[size_t(n)], texto)) {
            FechaProdutos();
            EditProduto->clear();
            AdicionarItens(n);
            return;
        }
    for (const auto &i : itens)
        if (i.DESC_GRADE.trimmed().toUpper().startsWith(maiusculo)) {
            // A description typed in part: the list stays for the user to pick.
            MostraProdutos(PesquisaItensLeitor(itens, texto, TModoPesquisaLeitor::ComecandoCom));
            return;
        }
    // The field is emptied before the message, so leaving it again finds no text and the same
    // warning is not repeated.
    FechaProdutos();
    EditProduto->clear();
    shared::MostraMensagem(QStringLiteral("Produto não encontrado no cadastro de estoque."),
                           platform::MessageKind::Information);
    EditProduto->setFocus();
}

// btnOK is enabled even when Adiciona refuses the item, since ConfereOK still decides at the end.
// The list is redrawn before the refusal is shown, so the user reads the message over the current
// rows.
void TForm_DevolucaoPesquisaLeitor::AdicionarItens(int indice)
{
    btnOK->setEnabled(true);
    const QString recusa = m_leitura.Adiciona(indice);
    MostraLidos();
    if (!recusa.isEmpty())
        shared::MostraMensagem(recusa, platform::MessageKind::Information);
    EditProduto->setFocus();
}

void TForm_DevolucaoPesquisaLeitor::MostraLidos()
{
    // Each setItem below emits cellChanged; without the flag, QuantidadeEditada would take it for
    // typing and call this method again in the middle of the fill.
    m_preenchendo = true;
    const auto &lidos = m_leitura.Lidos();
    dbgItens->setRowCount(int(lidos.size()));
    for (int r = 0; r < int(lidos.size()); ++r) {
        const auto &l = lidos[size_t(r)];
        const QStringList textos{QString::number(l.ID_IDENTIFICADOR), l.DESCRICAO, quantidade(l.QTD)};
        for (int c = 0; c < textos.size(); ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            item->setFlags(c == 2 ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable)
                                  : (Qt::ItemIsEnabled | Qt::ItemIsSelectable));
            if (c != 1)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            dbgItens->setItem(r, c, item);
        }
    }
    // The quantity of the last row becomes current: with 3 rows, cell (2, 2).
    if (!lidos.empty())
        dbgItens->setCurrentCell(int(lidos.size()) - 1, 2);
    m_preenchendo = false;
}

// The cell's text is only a proposal. Text that is no number is dropped without a message and a
// quantity refused by AlteraQuantidade brings one; in both cases MostraLidos puts the stored value
// back.
void TForm_DevolucaoPesquisaLeitor::QuantidadeEditada(int linha, int coluna)
{
    if (m_preenchendo || coluna != 2 || linha < 0 || linha >= int(m_leitura.Lidos().size()))
        return;
    Currency q;
    QString recusa;
    // Copied before MostraLidos, which replaces the cell's item.
    const QString texto = dbgItens->item(linha, coluna)->text().trimmed();
    if (Currency::tryParse(texto, &q))
        recusa = m_leitura.AlteraQuantidade(linha, q);
    MostraLidos();
    if (!recusa.isEmpty())
        shared::MostraMensagem(recusa, platform::MessageKind::Information);
}

// The grid has one row per entry of Lidos(), so once the list is known not to be empty and the row
// not negative, the row serves as index for the question and for Remove.
void TForm_DevolucaoPesquisaLeitor::Excluir1Click()
{
    const int linha = dbgItens->currentRow();
    if (m_leitura.Lidos().empty() || linha < 0) {
        Atencao(QStringLiteral("Nenhum item selecionado."));
        return;
    }
    const QString pergunta =
        QStringLiteral("Deseja excluir o item %1?").arg(m_leitura.Lidos()[size_t(linha)].DESCRICAO);
    if (shared::CaixaMensagem(pergunta, QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    m_leitura.Remove(linha);
    MostraLidos();
}

void TForm_DevolucaoPesquisaLeitor::btnOKClick()
{
    const QString falha = m_leitura.ConfereOK();
    if (!falha.isEmpty()) {
        // The start of the message chooses the branch: those beginning with "Existe" get a warning
        // box and send the focus to the rows. Rewording the messages of ConfereOK can therefore
        // change what happens here.
        if (falha.startsWith(QStringLiteral("Existe"))) {
            Atencao(falha);
            dbgItens->setFocus();
        } else {
            shared::MostraMensagem(falha, platform::MessageKind::Information);
        }
        return;
    }
    accept();
}

} // namespace tavil::backoffice::purchase_returns
