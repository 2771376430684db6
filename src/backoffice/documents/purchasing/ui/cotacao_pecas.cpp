/*
 * Builds two purchasing widgets by hand: a small dialog that edits one quotation item, and a frame
 * that lists stock products and offers the selected ones with a suggested quantity. The dialog
 * works on an item passed in by the caller: its fields are filled from it, OK checks them, and a
 * separate call copies them back. In the frame, the search button loads the products and fills the
 * grid row by row, so the vector and the grid share one index that the text search and the
 * inclusion both rely on. The frame hands each product to a callback and does not touch the
 * quotation itself.
 */
#include "backoffice/documents/purchasing/ui/cotacao_pecas.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "backoffice/documents/purchasing/cotacao_regras.h"
#include "backoffice/documents/purchasing/ordem_regras.h"
#include "backoffice/documents/purchasing/ui/compras_widgets.h"
#include "platform/core/format.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/numbers.h"

namespace tavil::backoffice::purchasing {

namespace {
// Real text in the field, not a Qt placeholder, so the code has to recognise it: the focus
// handling clears and restores it, and Localiza ignores its upper-case form.
const QString kTextoPesquisa = QStringLiteral("Pesquisa - digite aqui");
}

// Keeps a reference to the product list, not a copy, so the caller's vector must outlive the
// dialog. CopiaPara reads it again after OK.
TFormCompra_Orcamento_Edicao::TFormCompra_Orcamento_Edicao(const std::vector<TProdutoEstoque> &produtos,
                                                           QWidget *parent)
    : QDialog(parent), m_produtos(produtos)
{
    setObjectName(QStringLiteral("FormCompra_Orcamento_Edicao"));
    setWindowTitle(QStringLiteral("Orçamento"));
    auto *f = new QFormLayout(this);
    dblProduto = new QComboBox(this);
    dblProduto->setObjectName(QStringLiteral("dblProduto"));
    for (const TProdutoEstoque &p : produtos)
        dblProduto->addItem(p.descComNivel, p.idIdentificador);
    // A combo box selects its first entry as soon as items are added. Clearing the choice makes
    // the user pick a product; otherwise the check in btnOKClick would accept the first one
    // unasked.
    dblProduto->setCurrentIndex(-1);
    edtQuantidade = CriaCampo(this, "edtQuantidade", true, 14);
    edtMarca = CriaCampo(this, "edtMarca", false, 15);
    f->addRow(QStringLiteral("Produto/Serviço:"), dblProduto);
    f->addRow(QStringLiteral("Quantidade"), edtQuantidade);
    f->addRow(QStringLiteral("Marca"), edtMarca);
    auto *b = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    b->addStretch();
    b->addWidget(btnOK);
    b->addWidget(btnCancelar);
    f->addRow(b);
    connect(btnOK, &QPushButton::clicked, this, &TFormCompra_Orcamento_Edicao::btnOKClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 140);
}

void TFormCompra_Orcamento_Edicao::CarregaItem(const TItemCotacao &item)
{
    EscolheNoCombo(dblProduto, item.idIdentificador);
    edtQuantidade->setText(TextoValor(item.qtdItem));
    edtMarca->setText(item.marca);
}

// Writes only product, description, unit, quantity and brand, so whatever else the item holds is
// kept. Meant to run after btnOKClick has accepted the fields, because the result of LeValor is
// not checked here.
void TFormCompra_Orcamento_Edicao::CopiaPara(TItemCotacao &item) const
{
    item.idIdentificador = IdDoCombo(dblProduto);
    // Description and unit come from the list entry with the chosen identifier. If no entry
    // matches, both keep the values the item already had.
    for (const TProdutoEstoque &p : m_produtos)
        if (p.idIdentificador == item.idIdentificador) {
            item.prodServ = p.prodServ;
            // A product registered without a unit is quoted in "UND", so the item does not take an
            // empty unit from the list.
            item.uniMedida = p.uniMedida.isEmpty() ? QStringLiteral("UND") : p.uniMedida;
        }
    LeValor(edtQuantidade->text(), &item.qtdItem);
    item.marca = edtMarca->text().left(15);
}

// Closes the dialog only when both checks pass. A failed check shows its message, puts the focus
// on the field concerned and leaves the dialog open with the typed values.
void TFormCompra_Orcamento_Edicao::btnOKClick()
{
    if (IdDoCombo(dblProduto) <= 0) {
        shared::MostraMensagem(
            QStringLiteral("Campo %1 deve ser selecionado.").arg(QStringLiteral("Produto/Serviço:")),
            shared::MessageKind::Information);
        dblProduto->setFocus();
        return;
    }
    Currency qtd;
    // Refuses a plain "0", a text that cannot be read as a number, and any value that reads as
    // zero or less, such as "0,00".
    if (edtQuantidade->text().trimmed() == QLatin1String("0") || !LeValor(edtQuantidade->text(), &qtd) ||
        qtd <= Currency()) {
        shared::MostraMensagem(QStringLiteral("Campo %1 inválido.").arg(QStringLiteral("Quantidade")),
                               shared::MessageKind::Information);
        edtQuantidade->setFocus();
        return;
    }
    accept();
}

TFREstoque_pesquisa::TFREstoque_pesquisa(platform::db::Connection &conexao, QWidget *parent)
    : QWidget(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FREstoque_pesquisa"));
    // The date is read each time Hoje is called, not when the frame is built. The owner may
    // replace the function to supply another date.
    Hoje = [this] { return shared::LeDataHoraServidor(&m_conexao, QLatin1Char('D')).date(); };
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto *topo = new QHBoxLayout;
    btnRecolher = new QToolButton(this);
    btnRecolher->setObjectName(QStringLiteral("btnRecolher"));
    btnRecolher->setText(QStringLiteral("▾"));
    topo->addWidget(btnRecolher);
    topo->addWidget(new QLabel(QStringLiteral("Filtro de Produtos do Estoque"), this));
    topo->addStretch();
    v->addLayout(topo);
    painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("painel"));
    auto *p = new QVBoxLayout(painel);
    p->setContentsMargins(0, 0, 0, 0);
    auto *linha = new QHBoxLayout;
    edtPesquisa = CriaCampo(painel, "edtPesquisa");
    edtPesquisa->setText(kTextoPesquisa);
    edtDias = CriaCampo(painel, "edtDias", true, 4);
    edtDias->setText(QStringLiteral("20"));
    edtDias->setMaximumWidth(50);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), painel);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnIncluirNaCotacao = new QPushButton(QStringLiteral("Incluir na cotação"), painel);
    btnIncluirNaCotacao->setObjectName(QStringLiteral("btnIncluirNaCotacao"));
    linha->addWidget(edtPesquisa, 1);
    linha->addWidget(btnPesquisar);
    linha->addWidget(new QLabel(QStringLiteral("Estoque para (dias):"), painel));
    linha->addWidget(edtDias);
    linha->addWidget(btnIncluirNaCotacao);
    p->addLayout(linha);
    gridProdutos =
        CriaGrade(painel, "gridProdutos",
                  {QStringLiteral("Ident."), QStringLiteral("Produto/Serviço"), QStringLiteral("Und."),
                   QStringLiteral("Tipo"), QStringLiteral("Grupo"), QStringLiteral("Qtd. Atual"),
                   QStringLiteral("Qtd. Mínima"), QStringLiteral("Qtd. Compra"),
                   QStringLiteral("Qtd. Reserva"), QStringLiteral("Custo"), QStringLiteral("Últ. Venda"),
                   QStringLiteral("Últ. Compra"), QStringLiteral("Preço Médio"),
                   QStringLiteral("Últ. Fornecedor"), QStringLiteral("Fornec. Preferencial")});
    // Several rows can be selected at once; btnIncluirNaCotacaoClick handles the whole selection
    // in one go.
    gridProdutos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    gridProdutos->horizontalHeader()->setStretchLastSection(false);
    gridProdutos->setColumnWidth(1, 240);
    p->addWidget(gridProdutos);
    v->addWidget(painel);
    edtPesquisa->installEventFilter(this);
    connect(btnPesquisar, &QPushButton::clicked, this, &TFREstoque_pesquisa::btnPesquisarClick);
    connect(btnIncluirNaCotacao, &QPushButton::clicked, this, &TFREstoque_pesquisa::btnIncluirNaCotacaoClick);
    connect(btnRecolher, &QToolButton::clicked, this, [this] {
        // The height is chosen after the panel has been toggled, so isVisible() already gives the
        // new state: 200 with the panel open, 24 with just the title row left.
        painel->setVisible(!painel->isVisible());
        setFixedHeight(painel->isVisible() ? 200 : 24);
    });
    // textEdited fires for the user's typing but not for setText, so rewriting the text in upper
    // case does not call this handler again.
    connect(edtPesquisa, &QLineEdit::textEdited, this, [this](const QString &t) {
        // setText moves the cursor to the end. Restoring the position lets the user correct a
        // letter in the middle of the text.
        const int pos = edtPesquisa->cursorPosition();
        edtPesquisa->setText(t.toUpper());
        edtPesquisa->setCursorPosition(pos);
        Localiza(t.toUpper());
    });
    setFixedHeight(200);
}

// Reloads the products and rebuilds the grid. Row i must stay the product at index i, because
// Localiza and btnIncluirNaCotacaoClick go from one to the other by number; sorting just the grid
// would pair rows with the wrong products.
void TFREstoque_pesquisa::btnPesquisarClick()
{
    produtos = ProdutosEstoqueCotacao(m_conexao);
    gridProdutos->setRowCount(int(produtos.size()));
    const auto qtd = [](Currency c) { return platform::FormatFloat(shared::sFormatoQtde, c); };
    const auto preco = [](Currency c) { return platform::FormatFloat(shared::sFormatoPreco, c); };
    const auto data = [](const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    for (int i = 0; i < int(produtos.size()); ++i) {
        const TProdutoEstoque &pr = produtos[std::size_t(i)];
        const QStringList textos = {QString::number(pr.idIdentificador),
                                    pr.descComNivel,
                                    pr.uniMedida,
                                    pr.tipo,
                                    pr.grupo,
                                    qtd(pr.qtdAtual),
                                    qtd(pr.qtdMinima),
                                    qtd(pr.qtdCompra),
                                    qtd(pr.qtdReserva),
                                    preco(pr.custo),
                                    data(pr.ultVenda),
                                    data(pr.ultCompra),
                                    preco(pr.precoMedio),
                                    pr.ultFornecedor,
                                    pr.fornecPreferencial};
        for (int c = 0; c < int(textos.size()); ++c)
            DefineCelula(gridProdutos, i, c, textos[c], c == 0 || (c >= 5 && c <= 9) || c == 12);
    }
}

// Expects upper-case text, since descriptions are converted before the comparison. Nothing is
// found until a search has filled the list, and without a match the current row stays where it
// was.
void TFREstoque_pesquisa::Localiza(const QString &texto)
{
    if (texto.isEmpty() || texto == kTextoPesquisa.toUpper())
        return;
    // One digit anywhere switches the search to identifiers. Typing "12" stops at the first
    // product in list order whose number starts that way, which may be 120 if it comes before 12.
    const bool numero = std::any_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); });
    for (int i = 0; i < int(produtos.size()); ++i) {
        const TProdutoEstoque &p = produtos[std::size_t(i)];
        // The description compared is prodServ, while the grid shows descComNivel, so the match
        // can differ from what the row's text suggests.
        const QString alvo = numero ? QString::number(p.idIdentificador) : p.prodServ.toUpper();
        if (alvo.startsWith(texto)) {
            gridProdutos->setCurrentCell(i, 0);
            gridProdutos->scrollToItem(gridProdutos->item(i, 0));
            return;
        }
    }
}

void TFREstoque_pesquisa::btnIncluirNaCotacaoClick()
{
    QList<int> linhas;
    for (const QModelIndex &i : gridProdutos->selectionModel()->selectedRows())
        linhas << i.row();
    // The selection model does not promise row order; sorting delivers the products in the order
    // of the list.
    std::sort(linhas.begin(), linhas.end());
    if (linhas.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Selecione um produto"), shared::MessageKind::Information);
        return;
    }
    // Days and date are read once, before the loop, so all products of one click get their
    // suggestion on the same basis.
    const int dias = DiasEstoqueCotacao(edtDias->text());
    const QDate hoje = Hoje();
    for (int l : linhas) {
        // The vector is public and can change without the grid, so a row with no product behind it
        // is skipped.
        if (l < 0 || l >= int(produtos.size()))
            continue;
        const TProdutoEstoque &p = produtos[std::size_t(l)];
        if (IncluiNaCotacao)
            IncluiNaCotacao(p, SugestaoProdutoCotacao(m_conexao, p, dias, hoje));
    }
}

// Swaps the hint text in and out as the field gains and loses focus. A typed search survives,
// because only the exact hint is cleared and only an empty field gets it back. The event is still
// passed on, as the line edit needs it for its own focus handling.
bool TFREstoque_pesquisa::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtPesquisa) {
        if (evento->type() == QEvent::FocusIn && edtPesquisa->text() == kTextoPesquisa)
            edtPesquisa->clear();
        if (evento->type() == QEvent::FocusOut && edtPesquisa->text().isEmpty())
            edtPesquisa->setText(kTextoPesquisa);
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace tavil::backoffice::purchasing
