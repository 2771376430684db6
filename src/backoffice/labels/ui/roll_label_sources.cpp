// The product sources of the roll-label form: the stock browse's list, the related products with their
// search and lots, and the items of a purchase invoice.
#include "backoffice/labels/ui/roll_label_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include "backoffice/labels/ui/lotes_geral_form.h"
#include "platform/core/format.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::labels {

namespace {

// Builds an empty grid with one column per title; the parent owns it, so callers do not delete it.
// Single selection by whole rows lets the form use the current row as an index into the vector
// behind the grid. Editing stays at Qt's default, so a caller that wants no editing turns the
// triggers off itself.
QTableWidget *grade(QWidget *pai, const char *nome, const QStringList &titulos)
{
    auto *g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QLatin1String(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->verticalHeader()->hide();
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

// A new table item is editable by default, so the flag is removed unless the caller asks to keep
// it. The grid takes ownership of the item in setItem.
QTableWidgetItem *item(const QString &texto, bool editavel = false)
{
    auto *i = new QTableWidgetItem(texto);
    if (!editavel)
        i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

// The pattern asks for at least one integer digit and up to four decimals, so 3 shows as "3" and
// not "3.0000".
QString quantidade(double q)
{
    return platform::FormatFloat(QStringLiteral("0.####"), q);
}

} // namespace

// The page is created without a parent and passes to PageControl1 in addTab. A product goes from
// EditProcura to DBGridProcura through EditProcuraExit, and from there to DBGridRelacionar through
// RelacionaProduto.
void TFormEtiquetasBobina::montaRelacionar()
{
    TabSheet4 = new QWidget;
    TabSheet4->setObjectName(QStringLiteral("TabSheet4"));
    auto *l = new QGridLayout(TabSheet4);
    l->addWidget(new QLabel(QStringLiteral("Procura:"), TabSheet4), 0, 0);
    EditProcura = new QLineEdit(TabSheet4);
    EditProcura->setObjectName(QStringLiteral("EditProcura"));
    l->addWidget(EditProcura, 0, 1);
    DBGridProcura =
        grade(TabSheet4, "DBGridProcura", {QStringLiteral("Produto"), QStringLiteral("Quantidade")});
    DBGridProcura->setToolTip(QStringLiteral("2 cliques ou enter para relacionar o produto"));
    DBGridProcura->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridProcura->setColumnWidth(0, 282);
    DBGridProcura->setColumnWidth(1, 60);
    l->addWidget(DBGridProcura, 1, 0, 1, 2);
    DBGridRelacionar =
        grade(TabSheet4, "DBGridRelacionar",
              {QStringLiteral("Produto"), QStringLiteral("Quantidade"), QStringLiteral("Adicional 1"),
               QStringLiteral("Adicional 2"), QStringLiteral("Descrição complementar")});
    DBGridRelacionar->setColumnWidth(0, 282);
    DBGridRelacionar->setColumnWidth(1, 60);
    l->addWidget(DBGridRelacionar, 2, 0, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("Ctrl + DEL para remover itens da lista"), TabSheet4), 3, 0, 1, 2);
    // editingFinished comes on Enter and also when the field loses focus, which is why
    // EditProcuraExit has to cope with an empty text.
    connect(EditProcura, &QLineEdit::editingFinished, this, &TFormEtiquetasBobina::EditProcuraExit);
    connect(DBGridProcura, &QTableWidget::cellDoubleClicked, this, [this] { RelacionaProduto(); });
    // Takes over a quantity typed in the list. The row is the index in m_relacionar and column 1
    // is the quantity; changes in other columns are ignored. cellChanged also fires when code
    // fills the cells, so mostraRelacionar blocks the grid's signals while it writes.
    connect(DBGridRelacionar, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        if (coluna != 1 || linha < 0 || linha >= int(m_relacionar.size()))
            return;
        TProdutoFonte &p = m_relacionar[size_t(linha)];
        double q = 0;
        const bool lido = platform::TryStrToFloat(DBGridRelacionar->item(linha, 1)->text().trimmed(), &q);
        // Taken before anything is stored, so both refusals below can put back the value still
        // held in m_relacionar.
        const QString anterior = quantidade(p.quantidade);
        // The quantity of a lot-controlled product comes from its chosen lots, so nothing but the
        // same number is accepted. With 5 stored, typing 5 falls through to the last branch, while
        // 6 or an unreadable text brings this message and the cell returns to 5.
        if (p.controlaLoteVenda == QLatin1String("S") && (!lido || q != p.quantidade)) {
            shared::MostraMensagem(
                QStringLiteral("Não é permitido alterar a quantidade de um item controlado por "
                               "lote. Se necessário remova o item e informe novamente!"),
                platform::MessageKind::Information);
        } else if (!lido) {
            shared::MostraMensagem(QStringLiteral("Valor inválido. Digite novamente."),
                                   platform::MessageKind::Warning);
        } else {
            p.quantidade = q;
            return;
        }
        // Reached after a refusal, since an accepted value has already returned. Without the
        // block, setText would fire cellChanged and run this handler again.
        QSignalBlocker b(DBGridRelacionar);
        DBGridRelacionar->item(linha, 1)->setText(anterior);
    });
    PageControl1->addTab(TabSheet4, QStringLiteral("Relacionar Produtos"));
    // A chooser assigned before the page is built is kept; otherwise the lots window is used. The
    // result of exec is not looked at: the optional returned here tells RelacionaProduto whether
    // to go on, and without a value the product is not added.
    if (!escolheLotes)
        escolheLotes = [this](int identificador) -> std::optional<std::vector<TLoteProduto>> {
            TFormLotesGeral lotes(this, m_conexao);
            lotes.setNomeColunaQtd(QStringLiteral("Quantidade Imprimir"));
            lotes.idIdentificador = identificador;
            lotes.exec();
            return lotes.cdsDadosConsultados();
        };
}

// Two grids in a master and detail relation: the current row of DBGridNota decides which items
// DBGridProdutos shows, and cdsNotaAfterScroll does the reading when the current cell changes.
void TFormEtiquetasBobina::montaNotas()
{
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    auto *l = new QGridLayout(TabSheet3);
    auto *rotulo = new QLabel(QStringLiteral("Nº da NF"), TabSheet3);
    rotulo->setObjectName(QStringLiteral("LabelNota"));
    l->addWidget(rotulo, 0, 0);
    EditNota = new QLineEdit(TabSheet3);
    EditNota->setObjectName(QStringLiteral("EditNota"));
    l->addWidget(EditNota, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("Notas de Compra"), TabSheet3), 1, 0, 1, 2);
    DBGridNota = grade(TabSheet3, "DBGridNota",
                       {QStringLiteral("Nota"), QStringLiteral("Serie"), QStringLiteral("Modelo"),
                        QStringLiteral("Fornecedor")});
    DBGridNota->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->addWidget(DBGridNota, 2, 0, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("Produtos"), TabSheet3), 3, 0, 1, 2);
    DBGridProdutos =
        grade(TabSheet3, "DBGridProdutos", {QStringLiteral("Produto"), QStringLiteral("Quantidade")});
    DBGridProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridProdutos->setColumnWidth(0, 282);
    DBGridProdutos->setColumnWidth(1, 60);
    l->addWidget(DBGridProdutos, 4, 0, 1, 2);
    connect(EditNota, &QLineEdit::editingFinished, this, &TFormEtiquetasBobina::EditNotaExit);
    connect(DBGridNota, &QTableWidget::currentCellChanged, this, [this] { cdsNotaAfterScroll(); });
    PageControl1->addTab(TabSheet3, QStringLiteral("Notas de Compra"));
}

// Stock is the fallback: it is returned when neither of the other two buttons is checked, so the
// result is valid even before a choice is made.
TFonteProdutos TFormEtiquetasBobina::fonteSelecionada() const
{
    if (RadioRelacionarProdutos->isChecked())
        return TFonteProdutos::Relacionar;
    if (RadioNFCompra->isChecked())
        return TFonteProdutos::NotaCompra;
    return TFonteProdutos::Estoque;
}

// The quantity controls make sense for stock, where the user chooses between the quantity in stock
// and a fixed number of labels; the other two sources disable them.
void TFormEtiquetasBobina::RadioButtonEmEstoqueClick()
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{RadioButtonQtdEmEstoque, RadioButton1ParaCada, SpinEdit1, Label18})
        w->setEnabled(true);
    // indexOf gives -1 for a page not yet added, and hiding it then has no effect, so montaNotas
    // and montaRelacionar have to run before this handler.
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet3), false);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet4), false);
    chbxPrecoPromo->setVisible(cckPreco->isChecked());
    HabilitaBotoesImpressao(true);
}

void TFormEtiquetasBobina::RadioRelacionarProdutosClick()
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{RadioButtonQtdEmEstoque, RadioButton1ParaCada, SpinEdit1, Label18})
        w->setEnabled(false);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet3), false);
    chbxPrecoPromo->show();
    HabilitaBotoesImpressao(true);
    // Choosing this source begins with an empty list and an empty search result. The grids are
    // just a picture of the vectors, so each vector is cleared before its grid is redrawn.
    m_relacionar.clear();
    mostraRelacionar();
    m_procura.clear();
    mostraProcura();
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet4), true);
    PageControl1->setCurrentWidget(TabSheet4);
    EditProcura->setFocus();
}

void TFormEtiquetasBobina::RadioNFCompraClick()
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{RadioButtonQtdEmEstoque, RadioButton1ParaCada, SpinEdit1, Label18})
        w->setEnabled(false);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet4), false);
    // Hiding alone would leave a checked box checked, and its value would still be read as chosen,
    // so it is unchecked too.
    chbxPrecoPromo->setChecked(false);
    chbxPrecoPromo->hide();
    m_notas = NotasCompra(m_conexao);
    // Drawn before the empty test, so an empty result also clears the rows and items left from an
    // earlier reading.
    mostraNotas();
    // With no invoices there is nothing to print: the buttons are disabled and the method returns
    // before it brings the page forward.
    if (m_notas.empty()) {
        HabilitaBotoesImpressao(false);
        shared::MostraMensagem(QStringLiteral("Nenhuma nota de compra encontrada."),
                               platform::MessageKind::Information);
        return;
    }
    HabilitaBotoesImpressao(true);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet3), true);
    PageControl1->setCurrentWidget(TabSheet3);
}

void TFormEtiquetasBobina::EditProcuraExit()
{
    const QString texto = EditProcura->text();
    if (texto.isEmpty())
        return;
    m_procura = ProcuraProdutosRelacionar(m_conexao, texto);
    mostraProcura();
    DBGridProcura->show();
    DBGridProcura->setFocus();
    // The first result becomes current, so RelacionaProduto has a row to work with straight away.
    if (!m_procura.empty())
        DBGridProcura->setCurrentCell(0, 0);
}

// Adds the current search result to the list. Nothing is stored until the stock test and the
// choice of lots have passed, so giving up on the way leaves m_lotes and m_relacionar as they
// were.
void TFormEtiquetasBobina::RelacionaProduto()
{
    const int linha = DBGridProcura->currentRow();
    if (m_procura.empty() || linha < 0 || linha >= int(m_procura.size())) {
        shared::MostraMensagem(QStringLiteral("Nenhum produto encontrado."),
                               platform::MessageKind::Information);
        return;
    }
    // A copy, because the quantity may be replaced below while the search result must go on
    // showing its own.
    TProdutoFonte p = m_procura[size_t(linha)];
    if (p.quantidade <= 0) {
        shared::MostraMensagem(
            QStringLiteral("Produto com quantidade zerada / insuficiente em estoque, revisar o item."),
            platform::MessageKind::Information);
        return;
    }
    int total = 0;
    if (p.controlaLoteVenda == QLatin1String("S")) {
        const std::optional<std::vector<TLoteProduto>> lotes = escolheLotes(p.identificador);
        if (!lotes)
            return;
        // The range expression runs once, before the first pass, so total is already filled in
        // when the loop starts and the lots can be moved out one by one.
        for (TLoteEtiqueta &l : LinhasLotes(p.identificador, *lotes, &total))
            m_lotes.push_back(std::move(l));
    }
    // Chosen lots decide the quantity: with 10 found and lots adding up to 4, the list gets 4.
    // When total stays 0, as for a product without lot control, the 10 is kept.
    if (total > 0)
        p.quantidade = total;
    m_relacionar.push_back(p);
    mostraRelacionar();
    EditProcura->clear();
    EditProcura->setFocus();
}

// m_lotes is one flat vector for the whole list, so lots are found by the product's identificador.
// The id is read before the erase, after which the same index would point at the next product.
void TFormEtiquetasBobina::RemoveRelacionado()
{
    const int linha = DBGridRelacionar->currentRow();
    if (linha < 0 || linha >= int(m_relacionar.size()))
        return;
    const int id = m_relacionar[size_t(linha)].identificador;
    std::erase_if(m_lotes, [id](const TLoteEtiqueta &l) { return l.identificador == id; });
    m_relacionar.erase(m_relacionar.begin() + linha);
    mostraRelacionar();
}

void TFormEtiquetasBobina::EditNotaExit()
{
    // A text in which ApenasNumeros finds nothing is ignored and the current list stays. The query
    // itself gets the text as typed.
    if (EditNota->text().trimmed().isEmpty() || shared::ApenasNumeros(EditNota->text()).isEmpty())
        return;
    m_notas = NotasCompra(m_conexao, EditNota->text());
    mostraNotas();
}

void TFormEtiquetasBobina::cdsNotaAfterScroll()
{
    const int linha = DBGridNota->currentRow();
    // With no current row, as in an empty grid, the items are emptied instead of keeping those of
    // an earlier invoice.
    m_produtosNota = linha >= 0 && linha < int(m_notas.size())
                         ? ProdutosNotaCompra(m_conexao, m_notas[size_t(linha)].idNfCompra)
                         : std::vector<TProdutoFonte>{};
    mostraProdutosNota();
}

void TFormEtiquetasBobina::mostraProcura()
{
    DBGridProcura->setRowCount(int(m_procura.size()));
    for (int i = 0; i < int(m_procura.size()); ++i) {
        DBGridProcura->setItem(i, 0, item(m_procura[size_t(i)].produto));
        DBGridProcura->setItem(i, 1, item(quantidade(m_procura[size_t(i)].quantidade)));
    }
}

void TFormEtiquetasBobina::mostraRelacionar()
{
    // setItem fires cellChanged, and the handler from montaRelacionar would take these writes for
    // typing by the user. The view still repaints, since the block covers just the widget's own
    // signals.
    QSignalBlocker b(DBGridRelacionar);
    DBGridRelacionar->setRowCount(int(m_relacionar.size()));
    for (int i = 0; i < int(m_relacionar.size()); ++i) {
        const TProdutoFonte &p = m_relacionar[size_t(i)];
        DBGridRelacionar->setItem(i, 0, item(p.produto));
        DBGridRelacionar->setItem(i, 1, item(quantidade(p.quantidade), true));
        DBGridRelacionar->setItem(i, 2, item(p.adicional1));
        DBGridRelacionar->setItem(i, 3, item(p.adicional2));
        DBGridRelacionar->setItem(i, 4, item(p.descCmpl));
    }
}

void TFormEtiquetasBobina::mostraNotas()
{
    {
        // Blocked while the rows change, so the current cell moving about does not read items for
        // rows that are half filled. The scope ends before setCurrentCell, whose signal is wanted.
        QSignalBlocker b(DBGridNota);
        DBGridNota->setRowCount(int(m_notas.size()));
        for (int i = 0; i < int(m_notas.size()); ++i) {
            const TNotaCompra &n = m_notas[size_t(i)];
            const QString textos[] = {n.nota, n.serie, n.modelo, n.fornecedor};
            for (int c = 0; c < 4; ++c)
                DBGridNota->setItem(i, c, item(textos[c]));
        }
    }
    if (!m_notas.empty())
        DBGridNota->setCurrentCell(0, 0);
    // Called directly because setCurrentCell gives no signal when the current cell is already (0,
    // 0), nor is it called for an empty list; in both cases the items still have to follow the new
    // m_notas.
    cdsNotaAfterScroll();
}

void TFormEtiquetasBobina::mostraProdutosNota()
{
    DBGridProdutos->setRowCount(int(m_produtosNota.size()));
    for (int i = 0; i < int(m_produtosNota.size()); ++i) {
        DBGridProdutos->setItem(i, 0, item(m_produtosNota[size_t(i)].descricao));
        DBGridProdutos->setItem(i, 1, item(quantidade(m_produtosNota[size_t(i)].quantidade)));
    }
}

} // namespace tavil::backoffice::labels
