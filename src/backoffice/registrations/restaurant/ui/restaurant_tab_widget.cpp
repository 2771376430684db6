/*
 * Builds the product form's restaurant tab and keeps it in step with m_dados, the in-memory copy
 * of the product's sizes, technical sheet and questions. mostra loads m_dados and fills the
 * widgets; the handlers then change m_dados and call MostraListas, which redraws the lists from
 * it. The current row of the size grid decides which size the sheet shows, and the two size combos
 * follow it. m_mostrando is raised while code fills widgets, so that their change signals are not
 * taken for user input. On saving, valida checks the data and hands the group and category to the
 * product, and etapas adds the restaurant step.
 */
#include "backoffice/registrations/restaurant/ui/restaurant_tab_widget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/registrations/products/ui/product_form.h"
#include "backoffice/registrations/products/ui/product_interaction.h"
#include "backoffice/registrations/restaurant/questions/question_sql.h"
#include "backoffice/registrations/restaurant/questions/ui/question_forms.h"
#include "backoffice/registrations/restaurant/questions/ui/sale_question_dialog.h"
#include "backoffice/registrations/restaurant/questions/ui/technical_sheet_dialogs.h"
#include "platform/core/format.h"
#include "platform/dataset/client_dataset.h"
#include "platform/ui/colors.h"
#include "platform/ui/modal_result.h"
#include "shared/routines/controls/input_filters.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/ui/input_controls.h"

namespace tavil::backoffice {

using platform::MessageKind;
using platform::dataset::ClientDataSet;
using shared::MostraMensagem;

namespace {

// Starts with no rows and one column per title. Cells are read-only here; the size grid replaces
// the edit triggers after the call. The parent owns the table.
QTableWidget *grade(const QStringList &titulos, const char *nome, QWidget *pai)
{
    auto *g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setAlternatingRowColors(true);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->hide();
    return g;
}

// The button goes to the end of the layout, so the order of the calls is the order on screen, from
// left to right.
QPushButton *botao(const QString &texto, const char *nome, QWidget *pai, QHBoxLayout *l)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    l->addWidget(b);
    return b;
}

// Starts hidden; AjustaPainelTamanho decides when it shows.
QLabel *indisponivel(const char *nome, QWidget *pai)
{
    auto *l = new QLabel(QStringLiteral("Indisponível para venda"), pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    l->hide();
    return l;
}

// leTamanhos parses the size grid's price cells back with TryStrToCurr, so the text made here has
// to stay readable to it. A cell that cannot be parsed leaves the old price in the row.
QString dinheiro(Currency v)
{
    return shared::FormataPreco(v);
}

// The sheet rows of one size as the item dialog's list (with ORDEM_ANT and ID_TAMANHO).
void criaListaFicha(ClientDataSet &d)
{
    // CopiaDeOutroTamanho uses the same layout for questions too, and then fills just ID_TAMANHO,
    // ORDEM and ID_PERGUNTA.
    d.addField(QStringLiteral("DESC_COM_NIVEL"), platform::ftString, 200);
    d.addField(QStringLiteral("UNI_MEDIDA"), platform::ftString, 6);
    d.addField(QStringLiteral("QTD"), platform::ftBCD, 4);
    d.addField(QStringLiteral("PRC_CUSTO"), platform::ftBCD, 4);
    d.addField(QStringLiteral("PRC_CUSTOCAD"), platform::ftBCD, 4);
    d.addField(QStringLiteral("ID_IDENT_INSUMO"), platform::ftInteger);
    d.addField(QStringLiteral("ORDEM"), platform::ftInteger);
    d.addField(QStringLiteral("ORDEM_ANT"), platform::ftInteger);
    d.addField(QStringLiteral("ID_TAMANHO"), platform::ftInteger);
    d.addField(QStringLiteral("ID_PERGUNTA"), platform::ftInteger);
    d.createDataSet();
}

// The cost and price cells of a size take digits, one decimal separator and at most two decimals.
class EditorPrecoTamanho : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int kTamanhoMaximo = 15;

    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao,
                          const QModelIndex &indice) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
        // The base delegate picks the editor by the type of the cell's data. The cast gives null
        // for anything but a line edit, and such an editor is returned without the filter.
        if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
            edit->setMaxLength(kTamanhoMaximo);
            // The key comes in by reference, so FiltraTeclaDecimal can change it before the edit
            // takes it. It also gets the text typed so far, which it needs to judge a second
            // separator or a third decimal.
            shared::InstalaFiltroTecla(edit, [](const QLineEdit &e, QChar &tecla) {
                shared::FiltraTeclaDecimal(e.text(), tecla, 2, e.maxLength());
            });
        }
        return editor;
    }
};

} // namespace

// Creates all the widgets first and connects the signals last, so nothing done while building
// reaches a handler. The widgets stay empty until mostra loads a product. Each connection has this
// object as its context and is dropped when the object is destroyed.
TAbaRestaurante::TAbaRestaurante(TFormCadEstoque &form) : m_form(form)
{
    // Made without a parent: the addTab call on the form's pages further down takes it over, and
    // the form's widgets then delete it with all its children.
    tsRestaurante = new QWidget;
    tsRestaurante->setObjectName(QStringLiteral("tsRestaurante"));
    auto *v = new QVBoxLayout(tsRestaurante);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Grupo de Favoritos:"), tsRestaurante));
    DBLFavoritos = new QComboBox(tsRestaurante);
    DBLFavoritos->setObjectName(QStringLiteral("DBLFavoritos"));
    topo->addWidget(DBLFavoritos, 1);
    topo->addWidget(new QLabel(QStringLiteral("Categoria:"), tsRestaurante));
    DBLCategoria = new QComboBox(tsRestaurante);
    DBLCategoria->setObjectName(QStringLiteral("DBLCategoria"));
    topo->addWidget(DBLCategoria, 1);
    v->addLayout(topo);
    lblFavoritos = new QLabel(tsRestaurante);
    v->addWidget(lblFavoritos);
    pgcRestaurante = new QTabWidget(tsRestaurante);
    pgcRestaurante->setObjectName(QStringLiteral("pgcRestaurante"));
    v->addWidget(pgcRestaurante, 1);

    // sizes
    auto *tsTamanhos = new QWidget;
    auto *vt = new QVBoxLayout(tsTamanhos);
    lblTamanhos = new QLabel(tsTamanhos);
    vt->addWidget(lblTamanhos);
    DBCtrlGridTamanhos = grade({QStringLiteral("Tamanhos disponíveis para venda"),
                                QStringLiteral("Preço Custo"), QStringLiteral("Preço Venda")},
                               "DBCtrlGridTamanhos", tsTamanhos);
    // Undoes the read-only setting from grade. The name column still opens no editor, because
    // preencheCombos leaves ItemIsEditable out of its flags; only the prices of available sizes
    // can be typed.
    DBCtrlGridTamanhos->setEditTriggers(QAbstractItemView::AllEditTriggers);
    DBCtrlGridTamanhos->setColumnWidth(0, 260);
    // The table does not take ownership of a column delegate, so the grid is passed as parent to
    // have it deleted with the grid.
    DBCtrlGridTamanhos->setItemDelegateForColumn(1, new EditorPrecoTamanho(DBCtrlGridTamanhos));
    DBCtrlGridTamanhos->setItemDelegateForColumn(2, new EditorPrecoTamanho(DBCtrlGridTamanhos));
    DBCtrlGridTamanhos->installEventFilter(this);
    vt->addWidget(DBCtrlGridTamanhos);
    // The order of the addTab calls matters: sizes are page 0, the sheet 1, questions 2 and
    // add-ons 3. MostraListas and carregaAdicionais write the counts into the tab titles by these
    // numbers, and valida opens page 0 by number.
    pgcRestaurante->addTab(tsTamanhos, QStringLiteral("Tamanhos"));

    // technical sheet
    auto *tsFicha = new QWidget;
    auto *vf = new QVBoxLayout(tsFicha);
    pnlTamanho_Ficha = new QWidget(tsFicha);
    pnlTamanho_Ficha->setObjectName(QStringLiteral("pnlTamanho_Ficha"));
    auto *hf = new QHBoxLayout(pnlTamanho_Ficha);
    hf->setContentsMargins(0, 0, 0, 0);
    hf->addWidget(new QLabel(QStringLiteral("Tamanho:"), pnlTamanho_Ficha));
    cbTamanho_Ficha = new QComboBox(pnlTamanho_Ficha);
    cbTamanho_Ficha->setObjectName(QStringLiteral("cbTamanho_Ficha"));
    hf->addWidget(cbTamanho_Ficha, 1);
    lblIndisponivelFicha = indisponivel("lblIndisponivelFicha", pnlTamanho_Ficha);
    hf->addWidget(lblIndisponivelFicha);
    vf->addWidget(pnlTamanho_Ficha);
    dbgrdFicha = grade({QStringLiteral("Ordem"), QStringLiteral("Produto"), QStringLiteral("Quantidade"),
                        QStringLiteral("Unidade"), QStringLiteral("Preço Custo"), QStringLiteral("% Custo")},
                       "dbgrdFicha", tsFicha);
    dbgrdFicha->setColumnWidth(1, 260);
    vf->addWidget(dbgrdFicha);
    auto *bf = new QHBoxLayout;
    btnAcimaFichaTec = botao(QStringLiteral("Para cima"), "btnAcimaFichaTec", tsFicha, bf);
    btnAbaixoFichaTec = botao(QStringLiteral("Para baixo"), "btnAbaixoFichaTec", tsFicha, bf);
    bitbtnCopiarFicha = botao(QStringLiteral("&Copiar de outro Tamanho"), "bitbtnCopiarFicha", tsFicha, bf);
    bf->addStretch();
    lblCustoTotal = new QLabel(tsFicha);
    lblCustoTotal->setObjectName(QStringLiteral("lblCustoTotal"));
    bf->addWidget(lblCustoTotal);
    btnExcluir_FichaTec = botao(QStringLiteral("&Excluir"), "btnExcluir_FichaTec", tsFicha, bf);
    btnAlterar_FichaTec = botao(QStringLiteral("&Alterar"), "btnAlterar_FichaTec", tsFicha, bf);
    btnInserir_FichaTec = botao(QStringLiteral("&Incluir"), "btnInserir_FichaTec", tsFicha, bf);
    vf->addLayout(bf);
    pgcRestaurante->addTab(tsFicha, QStringLiteral("Ficha Técnica"));

    // questions
    auto *tsPerguntas = new QWidget;
    auto *vp = new QVBoxLayout(tsPerguntas);
    pnlTamanho_Pergunta = new QWidget(tsPerguntas);
    pnlTamanho_Pergunta->setObjectName(QStringLiteral("pnlTamanho_Pergunta"));
    auto *hp = new QHBoxLayout(pnlTamanho_Pergunta);
    hp->setContentsMargins(0, 0, 0, 0);
    hp->addWidget(new QLabel(QStringLiteral("Tamanho:"), pnlTamanho_Pergunta));
    cbTamanho_Pergunta = new QComboBox(pnlTamanho_Pergunta);
    cbTamanho_Pergunta->setObjectName(QStringLiteral("cbTamanho_Pergunta"));
    hp->addWidget(cbTamanho_Pergunta, 1);
    lblIndisponivelPergunta = indisponivel("lblIndisponivelPergunta", pnlTamanho_Pergunta);
    hp->addWidget(lblIndisponivelPergunta);
    vp->addWidget(pnlTamanho_Pergunta);
    lblPerguntasPizza =
        new QLabel(QStringLiteral("Opção não permitida\r\n\r\npara itens do tipo Pizza\r\n\r\n(massas, "
                                  "bordas ou sabores)"),
                   tsPerguntas);
    lblPerguntasPizza->setAlignment(Qt::AlignCenter);
    lblPerguntasPizza->hide();
    vp->addWidget(lblPerguntasPizza);
    DBGridPerguntas = grade({QStringLiteral("Tipo"), QStringLiteral("Ordem"), QStringLiteral("Pergunta"),
                             QStringLiteral("Opções de resposta")},
                            "DBGridPerguntas", tsPerguntas);
    DBGridPerguntas->setColumnWidth(2, 220);
    vp->addWidget(DBGridPerguntas);
    auto *bp = new QHBoxLayout;
    btnAcimaPergunta = botao(QStringLiteral("Para cima"), "btnAcimaPergunta", tsPerguntas, bp);
    btnAbaixoPergunta = botao(QStringLiteral("Para baixo"), "btnAbaixoPergunta", tsPerguntas, bp);
    BitBtnCopiarPergunta =
        botao(QStringLiteral("&Copiar de outro Tamanho"), "BitBtnCopiarPergunta", tsPerguntas, bp);
    btnSimularPergunta = botao(QStringLiteral("Simular"), "btnSimularPergunta", tsPerguntas, bp);
    bp->addStretch();
    btnExcluirPergunta = botao(QStringLiteral("&Excluir"), "btnExcluirPergunta", tsPerguntas, bp);
    btnDefinePergunta = botao(QStringLiteral("&Definir"), "btnDefinePergunta", tsPerguntas, bp);
    vp->addLayout(bp);
    pgcRestaurante->addTab(tsPerguntas, QStringLiteral("Perguntas"));

    // add-ons
    auto *tsAdicionais = new QWidget;
    auto *va = new QVBoxLayout(tsAdicionais);
    lblAdicionais = new QLabel(tsAdicionais);
    va->addWidget(lblAdicionais);
    DBGridAdicionais =
        grade({QStringLiteral("Adicional"), QStringLiteral("Valor")}, "DBGridAdicionais", tsAdicionais);
    DBGridAdicionais->setColumnWidth(0, 300);
    va->addWidget(DBGridAdicionais);
    pgcRestaurante->addTab(tsAdicionais, QStringLiteral("Adicionais"));

    form.paginas()->addTab(tsRestaurante, QStringLiteral("Restaurante"));

    // activated comes only from a choice made by the user, so the setCurrentIndex calls that fill
    // or restore this combo do not run the handler.
    connect(DBLFavoritos, qOverload<int>(&QComboBox::activated), this, [this] { DBLFavoritosExit(); });
    connect(DBLCategoria, qOverload<int>(&QComboBox::activated), this, [this] { DBLCategoriaExit(); });
    // itemChanged also fires when code sets an item, its flags or its check state, hence the test
    // of m_mostrando. Without it, filling the grid would read half-filled rows back into m_dados.
    connect(DBCtrlGridTamanhos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *) {
        if (!m_mostrando)
            leTamanhos();
    });
    // The central point for a change of size: both combos are moved to the new row and the lists
    // are redrawn. The flag is raised meanwhile, or the sheet combo's own handler would set the
    // grid cell again.
    connect(DBCtrlGridTamanhos, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (m_mostrando || linha < 0)
            return;
        m_mostrando = true;
        cbTamanho_Ficha->setCurrentIndex(linha);
        // Index 0 of the question combo stands for all sizes, so each size sits one place after
        // its grid row: row 2 is index 3. If the combo is on 0, the questions are not split by
        // size and it stays there.
        if (cbTamanho_Pergunta->currentIndex() > 0)
            cbTamanho_Pergunta->setCurrentIndex(linha + 1);
        m_mostrando = false;
        MostraListas();
    });
    // Does not redraw anything itself. Moving the grid's current cell raises currentCellChanged,
    // and that handler updates the other combo and the lists.
    connect(cbTamanho_Ficha, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
        if (!m_mostrando && i >= 0)
            DBCtrlGridTamanhos->setCurrentCell(i, 0);
    });
    connect(cbTamanho_Pergunta, qOverload<int>(&QComboBox::activated), this,
            [this] { cbTamanho_PerguntaChange(); });
    connect(btnInserir_FichaTec, &QPushButton::clicked, this, [this] { btnInserir_FichaTecClick(false); });
    connect(btnAlterar_FichaTec, &QPushButton::clicked, this, [this] { btnInserir_FichaTecClick(true); });
    connect(btnExcluir_FichaTec, &QPushButton::clicked, this, [this] { btnExcluir_FichaTecClick(); });
    connect(btnDefinePergunta, &QPushButton::clicked, this, [this] { btnDefinePerguntaClick(); });
    connect(btnExcluirPergunta, &QPushButton::clicked, this, [this] { btnExcluirPerguntaClick(); });
    connect(bitbtnCopiarFicha, &QPushButton::clicked, this, [this] { CopiaDeOutroTamanho(true); });
    connect(BitBtnCopiarPergunta, &QPushButton::clicked, this, [this] { CopiaDeOutroTamanho(false); });
    connect(btnSimularPergunta, &QPushButton::clicked, this, [this] { btnSimularPerguntaClick(); });
    // Shared by the four move buttons. The first cell of a row carries, under UserRole, the
    // position of its item in the m_dados vector, which differs from the grid row because the
    // lists are filtered by size and sorted.
    auto move = [this](QTableWidget *g, bool ficha, bool paraCima) {
        const int linha = g->currentRow();
        if (linha < 0)
            return;
        const int indice = g->item(linha, 0)->data(Qt::UserRole).toInt();
        if (ficha)
            MoveItemFicha(m_dados, std::size_t(indice), paraCima);
        else
            MovePergunta(m_dados, std::size_t(indice), paraCima);
        MostraListas();
        // The selection follows the moved item and is clamped to the grid. With four rows, moving
        // row 3 down gives qBound(0, 4, 3) = 3, and moving row 0 up gives 0.
        const int alvo = qBound(0, linha + (paraCima ? -1 : 1), g->rowCount() - 1);
        g->setCurrentCell(alvo, 0);
        g->setFocus();
    };
    connect(btnAcimaFichaTec, &QPushButton::clicked, this, [this, move] { move(dbgrdFicha, true, true); });
    connect(btnAbaixoFichaTec, &QPushButton::clicked, this, [this, move] { move(dbgrdFicha, true, false); });
    connect(btnAcimaPergunta, &QPushButton::clicked, this,
            [this, move] { move(DBGridPerguntas, false, true); });
    connect(btnAbaixoPergunta, &QPushButton::clicked, this,
            [this, move] { move(DBGridPerguntas, false, false); });
}

TAbaRestaurante::~TAbaRestaurante() = default;

// Gives the id of the size on the grid's current row, or 0 when the product has no sizes. A
// current row of -1, as when nothing is selected, is clamped to 0 and yields the first size, so
// the index stays inside the vector.
int TAbaRestaurante::TamanhoAtual() const
{
    const int i = DBCtrlGridTamanhos->currentRow();
    if (m_dados.tamanhos.empty())
        return 0;
    return m_dados.tamanhos[std::size_t(qBound(0, i, int(m_dados.tamanhos.size()) - 1))].idTamanho;
}

// Loads a product into the tab. The order counts: m_dados and m_categorias have to be ready before
// preencheCombos, which filters the categories from them, and the category combo has to be filled
// before carregaAdicionais, which quotes its text.
void TAbaRestaurante::mostra(const TCadastroProduto &cadastro)
{
    auto &conexao = shared::ConexaoOuPrincipal(nullptr);
    m_dados = CarregaAbaRestaurante(conexao, cadastro.novo() ? 0 : cadastro.estoque.idEstoque,
                                    cadastro.estoque.idFavorito, cadastro.estoque.idCategoria);
    if (!cadastro.itens.empty()) {
        m_idIdentificador = cadastro.atual().idIdentificador;
        m_prcPromocional = cadastro.atual().prcPromocional;
    }
    // These product prices serve a product without sizes: btnSimularPerguntaClick falls back to
    // the promotional or sale price, and valida may copy the cost back to the product. A missing
    // sale price counts as zero.
    m_prcVenda = cadastro.estoque.prcVenda.value_or(Currency());
    m_prcCusto = cadastro.estoque.prcCusto;
    m_dados.produtoGrade = cadastro.grade();
    m_mostrando = true;
    DBLFavoritos->clear();
    DBLFavoritos->addItem(QString(), 0);
    for (const TFavorito &f : m_dados.favoritos)
        DBLFavoritos->addItem(f.descricao, f.idFavorito);
    // findData gives -1 for a group that is not in the list; qMax turns that into 0, the blank
    // entry. The category combo is handled the same way.
    DBLFavoritos->setCurrentIndex(qMax(0, DBLFavoritos->findData(m_dados.idFavorito)));
    m_categorias = LeCategorias(conexao);
    m_mostrando = false;
    preencheCombos();
    carregaAdicionais();
    // The loop runs over a copy of the sizes, because the calculation receives m_dados itself and
    // a change it made to that vector must not disturb the iteration.
    if (m_dados.atlzCustoFichaTecnica)
        for (const TTamanhoProduto &t : std::vector<TTamanhoProduto>(m_dados.tamanhos))
            CalculaCustoFichaTecnica(m_dados, t.idTamanho, 2, nullptr);
    MostraListas();
}

// Rebuilds everything that depends on the list of sizes: both size combos, the size grid, the
// categories and the enabled states. It is run after a load and after a change of group that
// reloaded the sizes. It does not draw the sheet or the questions, so callers follow it with
// MostraListas.
void TAbaRestaurante::preencheCombos()
{
    m_mostrando = true;
    cbTamanho_Ficha->clear();
    cbTamanho_Pergunta->clear();
    cbTamanho_Pergunta->addItem(kTodos, 0);
    for (const TTamanhoProduto &t : m_dados.tamanhos) {
        cbTamanho_Ficha->addItem(t.tamanho, t.idTamanho);
        cbTamanho_Pergunta->addItem(t.tamanho, t.idTamanho);
    }
    // The first question tells how the whole list is kept: a size id above 0 means questions per
    // size, and the combo starts on the first size (index 1). With id 0, or with no questions, it
    // starts on the entry for all sizes.
    const bool porTamanho = !m_dados.perguntas.empty() && m_dados.perguntas.front().idTamanho > 0;
    cbTamanho_Pergunta->setCurrentIndex(porTamanho && !m_dados.tamanhos.empty() ? 1 : 0);
    DBCtrlGridTamanhos->setRowCount(int(m_dados.tamanhos.size()));
    for (int i = 0; i < int(m_dados.tamanhos.size()); ++i) {
        const TTamanhoProduto &t = m_dados.tamanhos[std::size_t(i)];
        auto *nome = new QTableWidgetItem(t.tamanho);
        nome->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        nome->setCheckState(t.status == QLatin1String("A") ? Qt::Checked : Qt::Unchecked);
        // The table owns the items and deletes the one a cell held before, so refilling the grid
        // needs no clean-up.
        DBCtrlGridTamanhos->setItem(i, 0, nome);
        DBCtrlGridTamanhos->setItem(i, 1, new QTableWidgetItem(dinheiro(t.prcCusto)));
        DBCtrlGridTamanhos->setItem(i, 2, new QTableWidgetItem(dinheiro(t.prcVenda)));
        for (int c : {1, 2}) // an unavailable size's prices are not typed
            DBCtrlGridTamanhos->item(i, c)->setFlags(
                t.status == QLatin1String("A") ? Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsSelectable
                                               : Qt::ItemIsSelectable);
    }
    // Row 0 matches the sheet combo, which selected its first entry when it was filled. The flag
    // is still raised, so the lists are not redrawn from here.
    if (!m_dados.tamanhos.empty())
        DBCtrlGridTamanhos->setCurrentCell(0, 0);
    const bool comTamanhos = !m_dados.tamanhos.empty();
    DBCtrlGridTamanhos->setVisible(comTamanhos);
    cbTamanho_Ficha->setEnabled(comTamanhos);
    cbTamanho_Pergunta->setEnabled(comTamanhos);
    const TFavorito *f = m_dados.favorito();
    // Three cases: sizes exist and the label is empty, a group is chosen but has no sizes, or no
    // group is chosen at all. The null test of f separates the last two.
    lblTamanhos->setText(comTamanhos ? QString()
                         : f         ? QStringLiteral("O Grupo de Favoritos ") + f->descricao +
                                   QStringLiteral("\r\nnão é vendido por Tamanho.")
                             : QStringLiteral("Nenhum Grupo de Favoritos selecionado."));
    filtraCategorias();
    AjustaPainelTamanho();
    DBLFavoritos->setEnabled(HabilitaFavorito(m_dados));
    DBLCategoria->setEnabled(HabilitaCategoria(m_dados, m_dados.idEstoque > 0));
    m_mostrando = false;
}

// Refills the category combo with the categories that FiltraCategoriasGrupo returns for the
// current group. The selection is looked up after that call, so it shows the category m_dados
// holds once the filter has run.
void TAbaRestaurante::filtraCategorias()
{
    const TCategoriasDoGrupo c = FiltraCategoriasGrupo(m_dados, m_categorias);
    // The flag is put back to its former value rather than to false, because preencheCombos calls
    // this method with it raised and still has widgets to set afterwards.
    const bool antes = m_mostrando;
    m_mostrando = true;
    DBLCategoria->clear();
    DBLCategoria->addItem(QString(), 0);
    for (const TCategoriaAdicional &cat : c.lista)
        DBLCategoria->addItem(cat.descricao, cat.idCategoria);
    DBLCategoria->setCurrentIndex(qMax(0, DBLCategoria->findData(m_dados.idCategoria)));
    m_mostrando = antes;
    lblFavoritos->setText(c.legenda);
    // When the filter reports the category as cleared, the add-ons on screen belong to a category
    // no longer chosen, so they are read again.
    if (c.categoriaLimpa)
        carregaAdicionais();
}

// Shows or hides the size panels and the warnings for unavailable sizes. The sheet's warning goes
// by the grid's current row, the one for questions by its own combo, where 0 means all sizes and
// gives no warning.
void TAbaRestaurante::AjustaPainelTamanho()
{
    const bool comTamanhos = !m_dados.tamanhos.empty();
    pnlTamanho_Ficha->setVisible(comTamanhos);
    pnlTamanho_Pergunta->setVisible(comTamanhos);
    const int tamFicha = TamanhoAtual();
    lblIndisponivelFicha->setVisible(comTamanhos && TamanhoIndisponivel(m_dados, tamFicha));
    const int tamPerg = comTamanhos ? cbTamanho_Pergunta->currentData().toInt() : 0;
    lblIndisponivelPergunta->setVisible(tamPerg > 0 && TamanhoIndisponivel(m_dados, tamPerg));
}

// Reads the whole grid back into m_dados, whichever cell changed. The loop stops at the shorter of
// grid and vector. valida calls it too, so the check works on what the grid shows.
void TAbaRestaurante::leTamanhos()
{
    for (int i = 0; i < DBCtrlGridTamanhos->rowCount() && i < int(m_dados.tamanhos.size()); ++i) {
        TTamanhoProduto &t = m_dados.tamanhos[std::size_t(i)];
        t.status = DBCtrlGridTamanhos->item(i, 0)->checkState() == Qt::Checked ? QStringLiteral("A")
                                                                               : QStringLiteral("I");
        Currency v;
        // Text that does not parse, such as an empty cell, is passed over and the row keeps its
        // last price.
        if (platform::TryStrToCurr(DBCtrlGridTamanhos->item(i, 1)->text(), &v))
            t.prcCusto = v;
        if (platform::TryStrToCurr(DBCtrlGridTamanhos->item(i, 2)->text(), &v))
            t.prcVenda = v;
        // setFlags raises itemChanged again; without the flag, that signal would re-enter this
        // method from within its own loop.
        m_mostrando = true;
        for (int c : {1, 2})
            DBCtrlGridTamanhos->item(i, c)->setFlags(
                t.status == QLatin1String("A") ? Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsSelectable
                                               : Qt::ItemIsSelectable);
        m_mostrando = false;
    }
    AjustaPainelTamanho();
}

void TAbaRestaurante::dbtxtTAMANHOClick()
{
    // The row is -1 while the grid has no current cell, for instance when the product has no
    // sizes.
    const int linha = DBCtrlGridTamanhos->currentRow();
    if (linha < 0 || linha >= int(m_dados.tamanhos.size()))
        return;
    QTableWidgetItem *nome = DBCtrlGridTamanhos->item(linha, 0);
    // itemChanged reads the grid back into the rows
    nome->setCheckState(nome->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

bool TAbaRestaurante::eventFilter(QObject *objeto, QEvent *evento)
{
    // Space flips the current size on any column (the availability box is the name cell, so it never
    // takes the key apart); an open price editor gets its keys itself.
    if (objeto == DBCtrlGridTamanhos && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Space) {
        dbtxtTAMANHOClick();
        // The key is used up here. If it went on to the table, Space on the name cell would toggle
        // the check box a second time and undo the flip.
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}

// Reads the add-ons of the current category and shows them, or a text that tells why there are
// none. With category 0 the database is not queried.
void TAbaRestaurante::carregaAdicionais()
{
    DBGridAdicionais->setRowCount(0);
    int n = 0;
    if (m_dados.idCategoria > 0) {
        for (const auto &a :
             LeAdicionaisCategoria(shared::ConexaoOuPrincipal(nullptr), m_dados.idCategoria)) {
            DBGridAdicionais->setRowCount(n + 1);
            DBGridAdicionais->setItem(n, 0, new QTableWidgetItem(a.adicional));
            DBGridAdicionais->setItem(n, 1, new QTableWidgetItem(dinheiro(a.valor)));
            ++n;
        }
    }
    // Remembered even when nothing was found, so that DBLCategoriaExit reads again only after a
    // real change of category.
    m_dados.ultCategoria = m_dados.idCategoria;
    DBGridAdicionais->setVisible(n > 0);
    lblAdicionais->setText(n > 0 ? QString()
                           : m_dados.idCategoria > 0
                               ? QStringLiteral("A Categoria ") + DBLCategoria->currentText() +
                                     QStringLiteral("\r\nnão tem Adicionais ativos/cadastrados.")
                               : QStringLiteral("Nenhuma Categoria selecionada."));
    pgcRestaurante->setTabText(3, n > 0 ? QStringLiteral("Adicionais (%1)").arg(n)
                                        : QStringLiteral("Adicionais"));
}

// Redraws the sheet and the questions from m_dados, and sets the tab titles and buttons. Call it
// after any change to those vectors: the rows hold vector positions under UserRole, and an
// insertion, removal or move makes the old ones stale.
void TAbaRestaurante::MostraListas()
{
    AjustaPainelTamanho();
    const int tamanho = TamanhoAtual();
    // Has to run before the rows are written, as they show the cost and percentage stored in the
    // sheet items. m_prcCusto goes in by address, so the call can update the product cost that
    // valida later uses.
    CalculaCustoFichaTecnica(m_dados, tamanho, 2, &m_prcCusto);
    // technical sheet of the size, in order
    std::vector<std::size_t> linhas;
    // Positions are collected and sorted instead of the items, so m_dados keeps its own order. The
    // sort is stable: items with the same ordem stay in vector order.
    for (std::size_t i = 0; i < m_dados.ficha.size(); ++i)
        if (m_dados.ficha[i].idTamanho == tamanho)
            linhas.push_back(i);
    std::stable_sort(linhas.begin(), linhas.end(), [this](std::size_t a, std::size_t b) {
        return m_dados.ficha[a].ordem < m_dados.ficha[b].ordem;
    });
    dbgrdFicha->setRowCount(int(linhas.size()));
    Currency total;
    for (int r = 0; r < int(linhas.size()); ++r) {
        const TItemFichaTecnica &i = m_dados.ficha[linhas[std::size_t(r)]];
        auto *ordem = new QTableWidgetItem(QString::number(i.ordem));
        ordem->setData(Qt::UserRole, int(linhas[std::size_t(r)]));
        QFont f = ordem->font();
        f.setBold(true);
        ordem->setFont(f);
        dbgrdFicha->setItem(r, 0, ordem);
        dbgrdFicha->setItem(r, 1, new QTableWidgetItem(i.descComNivel));
        dbgrdFicha->setItem(r, 2, new QTableWidgetItem(shared::FormataQuantidade(i.qtd)));
        dbgrdFicha->setItem(r, 3, new QTableWidgetItem(i.uniMedida));
        dbgrdFicha->setItem(r, 4, new QTableWidgetItem(dinheiro(i.prcCusto)));
        dbgrdFicha->setItem(
            r, 5, new QTableWidgetItem(platform::FormatFloat(QStringLiteral(",#0.0000%"), i.percCusto)));
        // Each cost is rounded to two decimals before it is added. Two items of 1.234 give 1.23 +
        // 1.23 = 2.46, while adding first would give 2.468.
        total += i.prcCusto.rounded(2);
    }
    lblCustoTotal->setText(QStringLiteral("Custo total: ") + dinheiro(total));
    pgcRestaurante->setTabText(1, linhas.empty() ? QStringLiteral("Ficha Técnica")
                                                 : QStringLiteral("Ficha Técnica (%1)").arg(linhas.size()));
    btnAlterar_FichaTec->setEnabled(!linhas.empty());
    btnExcluir_FichaTec->setEnabled(!linhas.empty());
    // questions of the combo's choice
    const bool pizza = !FavoritoNaoPizza(m_dados);
    // For a pizza group the questions give way to the notice, and all six question buttons
    // disappear with the grid.
    lblPerguntasPizza->setVisible(pizza);
    DBGridPerguntas->setVisible(!pizza);
    for (auto *b : {btnDefinePergunta, btnExcluirPergunta, btnAcimaPergunta, btnAbaixoPergunta,
                    BitBtnCopiarPergunta, btnSimularPergunta})
        b->setVisible(!pizza);
    // Without sizes the questions are those stored under size 0, the same id that the combo's
    // entry for all sizes carries.
    const int tamPerg = m_dados.tamanhos.empty() ? 0 : cbTamanho_Pergunta->currentData().toInt();
    std::vector<std::size_t> perg;
    for (std::size_t i = 0; i < m_dados.perguntas.size(); ++i)
        if (m_dados.perguntas[i].idTamanho == tamPerg)
            perg.push_back(i);
    std::stable_sort(perg.begin(), perg.end(), [this](std::size_t a, std::size_t b) {
        return m_dados.perguntas[a].ordem < m_dados.perguntas[b].ordem;
    });
    DBGridPerguntas->setRowCount(int(perg.size()));
    for (int r = 0; r < int(perg.size()); ++r) {
        const TPerguntaProduto &p = m_dados.perguntas[perg[std::size_t(r)]];
        auto *tipo = new QTableWidgetItem(p.descrTipo);
        tipo->setData(Qt::UserRole, int(perg[std::size_t(r)]));
        tipo->setBackground(platform::ui::colorFromTColor(CorTipoPergunta(p.tipo)));
        DBGridPerguntas->setItem(r, 0, tipo);
        DBGridPerguntas->setItem(r, 1, new QTableWidgetItem(QString::number(p.ordem)));
        auto *texto = new QTableWidgetItem(p.pergunta);
        QFont f = texto->font();
        f.setBold(true);
        texto->setFont(f);
        DBGridPerguntas->setItem(r, 2, texto);
        DBGridPerguntas->setItem(r, 3, new QTableWidgetItem(p.opcoesResp));
    }
    pgcRestaurante->setTabText(2, perg.empty() ? QStringLiteral("Perguntas")
                                               : QStringLiteral("Perguntas (%1)").arg(perg.size()));
    btnExcluirPergunta->setEnabled(!perg.empty());
    btnSimularPergunta->setEnabled(!perg.empty());
    // the ordering columns follow the lists: the move buttons act on the current row
    for (QTableWidget *g : {dbgrdFicha, DBGridPerguntas})
        if (g->rowCount() > 0 && g->currentRow() < 0)
            g->setCurrentCell(0, 0);
}

// Runs when the user picks a group. The form is asked again whether the product is a grid one,
// since that choice may have changed after mostra.
void TAbaRestaurante::DBLFavoritosExit()
{
    m_dados.produtoGrade = m_form.gradeSerieEscolhida() == QLatin1String("G");
    const int novo = DBLFavoritos->currentData().toInt();
    auto &conexao = shared::ConexaoOuPrincipal(nullptr);
    const TTrocaGrupo r = CarregaTamanhos(conexao, m_dados, novo);
    if (!r.recusa.isEmpty())
        MostraMensagem(r.recusa, MessageKind::Information);
    m_mostrando = true;
    // The combo is set from m_dados and not from the choice, so after a refusal it goes back to
    // the group that is still in force.
    DBLFavoritos->setCurrentIndex(qMax(0, DBLFavoritos->findData(m_dados.idFavorito)));
    m_mostrando = false;
    // Reloaded sizes need the full rebuild; otherwise only the categories are filtered again for
    // the group.
    if (r.recarregou)
        preencheCombos();
    else
        filtraCategorias();
    MostraListas();
}

void TAbaRestaurante::DBLCategoriaExit()
{
    m_dados.idCategoria = DBLCategoria->currentData().toInt();
    if (m_dados.idCategoria != m_dados.ultCategoria)
        carregaAdicionais();
}

// Serves both the insert and the change button. The current size's items are copied to a temporary
// dataset, the dialog edits that copy, and m_dados is touched only after the dialog returns mrOk,
// so a cancel leaves the sheet as it was.
void TAbaRestaurante::btnInserir_FichaTecClick(bool alterar)
{
    auto &conexao = shared::ConexaoOuPrincipal(nullptr);
    if (!alterar) {
        // Checked for a new item only. A non-empty text is the reason for refusing, and the dialog
        // does not open.
        const QString m = ValidaFichaComComposicao(conexao, m_dados.idEstoque);
        if (!m.isEmpty()) {
            MostraMensagem(m, MessageKind::Information);
            return;
        }
    }
    const int tamanho = TamanhoAtual();
    ClientDataSet lista;
    criaListaFicha(lista);
    int atual = -1;
    const int linhaAtual = dbgrdFicha->currentRow();
    if (alterar && linhaAtual >= 0)
        atual = dbgrdFicha->item(linhaAtual, 0)->data(Qt::UserRole).toInt();
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < m_dados.ficha.size(); ++i) {
        const TItemFichaTecnica &f = m_dados.ficha[i];
        if (f.idTamanho != tamanho)
            continue;
        lista.append();
        lista.fieldByName(QStringLiteral("DESC_COM_NIVEL")).setValue(f.descComNivel);
        lista.fieldByName(QStringLiteral("UNI_MEDIDA")).setValue(f.uniMedida);
        lista.fieldByName(QStringLiteral("QTD")).setAsCurrency(f.qtd);
        lista.fieldByName(QStringLiteral("PRC_CUSTO")).setAsCurrency(f.prcCusto);
        lista.fieldByName(QStringLiteral("PRC_CUSTOCAD")).setAsCurrency(f.prcCustoCad);
        lista.fieldByName(QStringLiteral("ID_IDENT_INSUMO")).setValue(f.idIdentInsumo);
        lista.fieldByName(QStringLiteral("ORDEM")).setValue(f.ordem);
        lista.fieldByName(QStringLiteral("ID_TAMANHO")).setValue(tamanho);
        lista.post();
        indices.push_back(i);
        if (int(i) == atual)
            atual = lista.recNo();
    }
    if (alterar && atual > 0)
        lista.setRecNo(atual);
    else if (alterar)
        return;
    TFCadFichaTecnica d(&m_form);
    // The dialog is told its mode by Tag: 1 to change the current record, 0 to insert. It works on
    // the local dataset through a pointer, so that dataset has to outlive exec.
    d.Tag = alterar ? 1 : 0;
    d.CDSDados = &lista;
    d.id_Tamanho = tamanho;
    if (d.exec() != platform::ui::mrOk)
        return;
    auto leLinha = [&](TItemFichaTecnica &f) {
        f.descComNivel = lista.fieldByName(QStringLiteral("DESC_COM_NIVEL")).asString();
        f.uniMedida = lista.fieldByName(QStringLiteral("UNI_MEDIDA")).asString();
        f.qtd = lista.fieldByName(QStringLiteral("QTD")).asCurrency();
        f.prcCusto = lista.fieldByName(QStringLiteral("PRC_CUSTO")).asCurrency();
        f.prcCustoCad = lista.fieldByName(QStringLiteral("PRC_CUSTOCAD")).asCurrency();
        f.idIdentInsumo = int(lista.fieldByName(QStringLiteral("ID_IDENT_INSUMO")).asInteger());
        f.ordem = int(lista.fieldByName(QStringLiteral("ORDEM")).asInteger());
        f.idTamanho = tamanho;
    };
    if (alterar) {
        // Record numbers start at 1 and indices at 0. With items of sizes 1, 2, 1 and size 1
        // current, indices is {0, 2}; record 2 reads indices[1] and writes ficha[2]. This holds as
        // long as the dialog leaves the records in the order they were appended.
        leLinha(m_dados.ficha[indices[std::size_t(lista.recNo() - 1)]]);
    } else {
        // The inserted item is taken from the last record, so the dialog has to append it at the
        // end.
        lista.last();
        TItemFichaTecnica nova;
        leLinha(nova);
        // perguntaAoFechar looks for this mark to warn that closing the form would lose the item.
        nova.salvo = false;
        m_dados.ficha.push_back(nova);
    }
    MostraListas();
}

void TAbaRestaurante::btnExcluir_FichaTecClick()
{
    const int linha = dbgrdFicha->currentRow();
    // With no row selected the test ends before the question box is shown. Any answer but yes
    // leaves the sheet unchanged.
    if (linha < 0 ||
        shared::CaixaMensagem(QStringLiteral("Confirma a exclusão?"),
                              QStringLiteral("Remoção do Insumo selecionado"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    // The stored position is passed, not the grid row. The removal can shift later items, so
    // MostraListas follows at once to renew the positions.
    ExcluiItemFicha(m_dados, std::size_t(dbgrdFicha->item(linha, 0)->data(Qt::UserRole).toInt()));
    MostraListas();
    dbgrdFicha->setFocus();
}

// Switches between questions for all sizes (index 0) and questions per size, if
// ValidaEscolhaTamanhoPerguntas raises no objection.
void TAbaRestaurante::cbTamanho_PerguntaChange()
{
    const bool emTamanho = cbTamanho_Pergunta->currentIndex() > 0;
    const QString aviso = ValidaEscolhaTamanhoPerguntas(m_dados, emTamanho);
    if (!aviso.isEmpty()) {
        MostraMensagem(aviso, MessageKind::Information);
        m_mostrando = true;
        // A refusal returns the combo to the other mode: a chosen size goes back to 0, and a
        // choice of all sizes goes back to the grid's size. With grid row 1 that is index 2.
        cbTamanho_Pergunta->setCurrentIndex(emTamanho ? 0 : DBCtrlGridTamanhos->currentRow() + 1);
        m_mostrando = false;
    } else if (emTamanho) {
        // Choosing a size moves the size grid as well, so sheet and questions stay on the same
        // size.
        DBCtrlGridTamanhos->setCurrentCell(cbTamanho_Pergunta->currentIndex() - 1, 0);
    }
    // Still needed after moving the grid: if that row was already current, no signal came and
    // nothing was redrawn.
    MostraListas();
}

// Lets the user pick a question from the browse window and adds it to the current size, or to size
// 0 when the questions are for all sizes.
void TAbaRestaurante::btnDefinePerguntaClick()
{
    TFBrowsePerguntas lista(&m_form);
    lista.Tela_Selecao = true;
    lista.setWindowModality(Qt::ApplicationModal);
    lista.show();
    // The window has no exec here, so this loop waits until it is closed or hidden.
    // WaitForMoreEvents sleeps between events instead of spinning. The window is a local object
    // and has to stay alive after closing, because the chosen record is read from its dataset.
    while (lista.isVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!lista.Selecionou())
        return;
    TPerguntaProduto p;
    auto &c = lista.CDSCADASTRO;
    p.idPergunta = int(c.fieldByName(QStringLiteral("ID_PERGUNTA")).asInteger());
    p.pergunta = c.fieldByName(QStringLiteral("PERGUNTA")).asString();
    p.descrTipo = c.fieldByName(QStringLiteral("DESCR_TIPO")).asString();
    p.opcoesResp = c.fieldByName(QStringLiteral("OPCOES_RESP")).asString();
    p.tipo = int(c.fieldByName(QStringLiteral("TIPO")).asInteger());
    const int tamanho = m_dados.tamanhos.empty() ? 0 : cbTamanho_Pergunta->currentData().toInt();
    // A true result means the question was already in the list, and the user is told so.
    if (DefinePergunta(m_dados, p, tamanho))
        MostraMensagem(MensagemPerguntaRepetida(), MessageKind::Information);
    MostraListas();
}

void TAbaRestaurante::btnExcluirPerguntaClick()
{
    const int linha = DBGridPerguntas->currentRow();
    if (linha < 0 ||
        shared::CaixaMensagem(QStringLiteral("Confirma a exclusão?"),
                              QStringLiteral("Remoção da pergunta selecionada"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    ExcluiPergunta(m_dados, std::size_t(DBGridPerguntas->item(linha, 0)->data(Qt::UserRole).toInt()));
    MostraListas();
    DBGridPerguntas->setFocus();
}

// Copies the sheet (ficha true) or the questions from another size into the current one. Both
// kinds travel through the same temporary dataset and dialog, and m_dados is changed only after
// mrOk.
void TAbaRestaurante::CopiaDeOutroTamanho(bool ficha)
{
    // Only questions can be kept for all sizes; the target is then size 0 and not the grid's size.
    const bool todos = !ficha && cbTamanho_Pergunta->currentIndex() <= 0;
    const int tamanho = todos ? 0 : TamanhoAtual();
    if (const QString impedimento = ImpedimentoCopiaTamanho(m_dados, ficha, tamanho);
        !impedimento.isEmpty()) {
        MostraMensagem(impedimento, MessageKind::Information);
        if (todos)
            DBGridPerguntas->setFocus();
        return;
    }
    const TCadastro_Copiar cadastro =
        ficha ? TCadastro_Copiar::cadFichaTecnica : TCadastro_Copiar::cadPerguntas;
    ClientDataSet lista;
    criaListaFicha(lista);
    // Writes the fields both kinds share and lets the caller's lambda fill the rest between append
    // and post, while the record is open.
    auto acrescenta = [&](int idTamanho, int ordem, auto preenche) {
        lista.append();
        lista.fieldByName(QStringLiteral("ID_TAMANHO")).setValue(idTamanho);
        lista.fieldByName(QStringLiteral("ORDEM")).setValue(ordem);
        preenche();
        lista.post();
    };
    if (ficha)
        for (const auto &i : m_dados.ficha)
            acrescenta(i.idTamanho, i.ordem, [&] {
                lista.fieldByName(QStringLiteral("DESC_COM_NIVEL")).setValue(i.descComNivel);
                lista.fieldByName(QStringLiteral("UNI_MEDIDA")).setValue(i.uniMedida);
                lista.fieldByName(QStringLiteral("QTD")).setAsCurrency(i.qtd);
                lista.fieldByName(QStringLiteral("PRC_CUSTO")).setAsCurrency(i.prcCusto);
                lista.fieldByName(QStringLiteral("PRC_CUSTOCAD")).setAsCurrency(i.prcCustoCad);
                lista.fieldByName(QStringLiteral("ID_IDENT_INSUMO")).setValue(i.idIdentInsumo);
            });
    else
        for (const auto &p : m_dados.perguntas)
            acrescenta(p.idTamanho, p.ordem,
                       [&] { lista.fieldByName(QStringLiteral("ID_PERGUNTA")).setValue(p.idPergunta); });
    // The dataset receives the rows of all sizes, since the dialog needs those of the others as
    // its source. The filter starts on the target size.
    lista.setFilter([tamanho](const platform::dataset::RecordView &r) {
        return r.value(QStringLiteral("ID_TAMANHO")).toInt() == tamanho;
    });
    lista.setFiltered(true);
    TFCopiaCadastro d(&m_form);
    d.Cadastro_Copiar = cadastro;
    d.CDSOrigem = &lista;
    for (const auto &t : m_dados.tamanhos)
        d.Tamanhos.push_back({t.tamanho, t.idTamanho});
    d.idTamanhoAtual = tamanho;
    if (d.exec() != platform::ui::mrOk)
        return;
    // the current size's rows are replaced by the copied ones
    if (ficha) {
        std::vector<TItemFichaTecnica> copia;
        // Reads the rows the dataset shows after the dialog, under whatever filter is then in
        // force. The size is not read from them; the target goes to SubstituiFichaDoTamanho as an
        // argument.
        for (lista.first(); !lista.eof(); lista.next()) {
            TItemFichaTecnica i;
            i.descComNivel = lista.fieldByName(QStringLiteral("DESC_COM_NIVEL")).asString();
            i.uniMedida = lista.fieldByName(QStringLiteral("UNI_MEDIDA")).asString();
            i.qtd = lista.fieldByName(QStringLiteral("QTD")).asCurrency();
            i.prcCusto = lista.fieldByName(QStringLiteral("PRC_CUSTO")).asCurrency();
            i.prcCustoCad = lista.fieldByName(QStringLiteral("PRC_CUSTOCAD")).asCurrency();
            i.idIdentInsumo = int(lista.fieldByName(QStringLiteral("ID_IDENT_INSUMO")).asInteger());
            i.ordem = int(lista.fieldByName(QStringLiteral("ORDEM")).asInteger());
            copia.push_back(i);
        }
        SubstituiFichaDoTamanho(m_dados, tamanho, std::move(copia));
    } else {
        std::vector<TPerguntaProduto> copia;
        for (lista.first(); !lista.eof(); lista.next()) {
            const int id = int(lista.fieldByName(QStringLiteral("ID_PERGUNTA")).asInteger());
            // The dataset carries only the question's id and order, so the texts and type come
            // from m_dados. The same question can be stored under several sizes; stopping at the
            // first match gives one copy per record, where question 7 under sizes 1 and 2 would
            // otherwise be added twice.
            for (const auto &p : m_dados.perguntas)
                if (p.idPergunta == id) {
                    TPerguntaProduto n = p;
                    n.ordem = int(lista.fieldByName(QStringLiteral("ORDEM")).asInteger());
                    copia.push_back(n);
                    break;
                }
        }
        SubstituiPerguntasDoTamanho(m_dados, tamanho, std::move(copia));
    }
    MostraListas();
}

// Runs the sale's question dialog on the list built from m_dados, so questions that are not saved
// yet can be tried out. The result of exec is not used and the product does not change.
void TAbaRestaurante::btnSimularPerguntaClick()
{
    const std::vector<TLinhaSimulacao> lista = ListaSimulacao(m_dados);
    TFVenda_Pergunta d(&m_form);
    d.ID_Identificador = m_idIdentificador;
    d.DataSet_Simular = &lista;
    const int tamanho = TamanhoAtual();
    if (tamanho > 0) {
        d.ID_Tamanho = tamanho;
        d.Vlr_Unit = m_dados.tamanhos[std::size_t(m_dados.tamanhoIndice(tamanho))].prcVenda;
    } else {
        // Without sizes, a promotional price above zero wins over the sale price: 8 and 10 give 8,
        // while 0 and 10 give 10.
        d.Vlr_Unit = m_prcPromocional > Currency(0) ? m_prcPromocional : m_prcVenda;
    }
    d.exec();
}

// Returns false to stop the save. The grid is read first, so that the check and the values handed
// to the product come from what is on screen. Group and category are written to the product even
// when the check then fails.
bool TAbaRestaurante::valida(TCadastroProduto &cadastro)
{
    leTamanhos();
    m_dados.produtoGrade = cadastro.grade();
    cadastro.estoque.idFavorito = m_dados.idFavorito;
    cadastro.estoque.idCategoria = m_dados.idCategoria;
    // The cost worked out from the sheet replaces the product's cost only if that option is on,
    // the product has no sizes and the cost is above zero; a product without a sheet cost keeps
    // its own. With sizes, the cost is kept per size.
    if (m_dados.atlzCustoFichaTecnica && m_dados.tamanhos.empty() && m_prcCusto > Currency(0))
        cadastro.estoque.prcCusto = m_prcCusto;
    InteracaoFormularioProduto interacao;
    const int ident = cadastro.itens.empty() ? 0 : cadastro.atual().idIdentificador;
    // A result means the save must not go on. An empty message shows no box but still returns
    // false.
    if (auto r = ValidaRestaurante(shared::ConexaoOuPrincipal(nullptr), m_dados, ident, interacao)) {
        if (!r->mensagem.isEmpty())
            MostraMensagem(r->mensagem, MessageKind::Information);
        m_form.paginas()->setCurrentWidget(tsRestaurante);
        pgcRestaurante->setCurrentIndex(0);
        // foco names the combo to go to. Other values leave the user on the sizes page without
        // moving the focus.
        if (r->foco == QLatin1String("DBLCategoria"))
            DBLCategoria->setFocus();
        else if (r->foco == QLatin1String("DBLFavoritos"))
            DBLFavoritos->setFocus();
        return false;
    }
    return true;
}

void TAbaRestaurante::etapas(TContextoGravacaoProduto &gravacao)
{
    // The step joins the list of further steps in the save context, built with the price decimals
    // that this save uses.
    gravacao.etapasComplementares.push_back(GravaDadosRestaurante(m_dados, gravacao.casasDecimaisPreco));
}

void InstalaAbaRestaurante()
{
    RegistraExtensaoFormProduto(QStringLiteral("Restaurante"),
                                [](TFormCadEstoque &form) -> std::unique_ptr<TExtensaoFormProduto> {
                                    // Asked each time a form is made, not once at installation, so
                                    // a change of the setting reaches the next form. A null result
                                    // means the form gets no such tab.
                                    if (!BraskNovo())
                                        return nullptr;
                                    return std::make_unique<TAbaRestaurante>(form);
                                });
}

} // namespace tavil::backoffice

namespace tavil::backoffice {

void TAbaRestaurante::checagem(TContextoChecagemProduto &contexto)
{
    // The lambda captures nothing and gets its connection when it is called, so it does not depend
    // on this object still being alive.
    contexto.confereTipoItem = [](int idEstoque, int tipoCarregado, int tipoNovo) {
        return ConfereTipoItemFichaTecnica(shared::ConexaoOuPrincipal(nullptr), idEstoque, tipoCarregado,
                                           tipoNovo);
    };
}

// An empty text means there is nothing to ask. The first unsaved sheet item is enough to return
// the question; questions and prices are not looked at.
QString TAbaRestaurante::perguntaAoFechar() const
{
    for (const auto &f : m_dados.ficha)
        if (!f.salvo)
            return QStringLiteral("Existem itens informados no cadastro de Ficha Técnica e não serão salvos. "
                                  "Deseja continuar?");
    return QString();
}

// Compares the loaded sizes with the grid choice being made on the form. produtoGrade is the value
// last set by mostra, DBLFavoritosExit or valida, while escolhendoGrade tells what the user is
// choosing now.
QString TAbaRestaurante::conflitoGrade(bool escolhendoGrade)
{
    return GradeConflitaTamanho(m_dados.tamanhos, m_dados.grupoPizza(), m_dados.produtoGrade,
                                escolhendoGrade);
}

} // namespace tavil::backoffice
