/*
 * Shows a supplier's NF-e before it is imported: its header in read-only edits and its items in a
 * grid, both filled from m_modelo. The constructor builds the widgets and their connections; the
 * first show runs FormShow, and MostraDocumento puts the document held by the model on the screen.
 * A change of row, of an item or of the whole table leads to AtualizaBotoesItem and, for the last
 * two, atualizaPaineis, which work the state out anew from the model. The column layout is read
 * when a document is shown and written when the window loses activation or closes.
 */
#include "backoffice/documents/purchase/imports/ui/form_visualiza_xml.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "backoffice/documents/purchase/imports/ui/tabela_itens_xml.h"
#include "backoffice/documents/purchase/imports/vinculo_item_xml.h"
#include "platform/core/field_type.h"
#include "shared/routines/browse/grid_column_rows.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_images.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

namespace {

// kSecao is the INI section of the remembered check box and kModulo the module under which the
// grid's columns are stored; with another value the settings already saved would no longer be
// found.
const QString kSecao = QStringLiteral("TFNFCompraVisualizaXML");
const QString kModulo = QStringLiteral("IMPORTACAO_XML");

// Typing into the supplier's description: the refused characters are dropped.
class TFiltroDescricao : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            const QString t = static_cast<QKeyEvent *>(evento)->text();
            // Keys without text, such as the arrows, pass through. Returning true consumes the
            // key, so the line edit does not receive the refused character.
            if (t.size() == 1 && CaractereRecusadoDescricaoXml(t.at(0)))
                return true;
        }
        return QObject::eventFilter(objeto, evento);
    }
};

// The editors of the grid: a list for the look-up columns, a line for the supplier's description.
class TDelegadoItensXml : public QStyledItemDelegate
{
public:
    TDelegadoItensXml(TTabelaItensXml *tabela, QObject *parent)
        : QStyledItemDelegate(parent), m_tabela(tabela)
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &opcao,
                          const QModelIndex &index) const override
    {
        if (TTabelaItensXml::ColunaLookup(index.column())) {
            auto *combo = new QComboBox(parent);
            combo->setObjectName(QStringLiteral("EditorLookup"));
            // The text is what the user sees; the value travels as item data, and setEditorData
            // and setModelData work on that value alone.
            for (const auto &o : m_tabela->Lista(index.column()))
                combo->addItem(o.texto, o.valor);
            return combo;
        }
        auto *editor = QStyledItemDelegate::createEditor(parent, opcao, index);
        // The base class chooses the editor by the type of the data, so only a line edit gets the
        // limit and the filter. The filter is a child of the edit and goes with it.
        if (auto *linha = qobject_cast<QLineEdit *>(editor)) {
            linha->setObjectName(QStringLiteral("EditorDescricao"));
            linha->setMaxLength(120);
            linha->installEventFilter(new TFiltroDescricao(linha));
        }
        return editor;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            // findData gives -1 for a value that is not in the list, and the combo then shows
            // nothing selected.
            combo->setCurrentIndex(combo->findData(index.data(Qt::EditRole).toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            // With nothing selected the model is left alone, so opening and closing the list on an
            // unlisted value does not erase it.
            if (combo->currentIndex() >= 0)
                model->setData(index, combo->currentData(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    // Not owned: the table is a child of the dialog.
    TTabelaItensXml *m_tabela;
};

QLineEdit *campo(const char *nome, QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    // mostraCabecalho tells the header edits from other line edits by this flag.
    e->setReadOnly(true);
    return e;
}

QPushButton *botao(const char *nome, const QString &texto)
{
    // Created without a parent; the dialog becomes the parent once the layout holding the button
    // is installed in it.
    auto *b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nome));
    // In a QDialog an auto-default button can be pressed by Enter; here Enter belongs to the grid,
    // where eventFilter handles it.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Only builds the screen; the database is first read in FormShow or MostraDocumento. conexao is
// held by reference, so it must outlive the dialog, closing included, when the column layout is
// written.
TFNFCompraVisualizaXML::TFNFCompraVisualizaXML(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FNFCompraVisualizaXML"));
    setWindowTitle(QStringLiteral("Visualização da NF-e a ser importada"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    resize(964, 627);
    montaTela();
}

TFNFCompraVisualizaXML::~TFNFCompraVisualizaXML() = default;

void TFNFCompraVisualizaXML::montaTela()
{
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(6, 6, 6, 6);

    auto *carga = new QHBoxLayout;
    btnImportarSite = botao("btnImportarSite", QStringLiteral("Importar via site"));
    btnImportarXML = botao("btnImportarXML", QStringLiteral("Importar via XML"));
    btnImportarMDe = botao("btnImportarMDe", QStringLiteral("Importar via MDe"));
    btnImportacaoRapida = botao("btnImportacaoRapida", QStringLiteral("Importação rápida"));
    carga->addWidget(btnImportarSite);
    carga->addWidget(btnImportarXML);
    carga->addWidget(btnImportarMDe);
    carga->addWidget(btnImportacaoRapida);
    connect(btnImportarXML, &QPushButton::clicked, this, &TFNFCompraVisualizaXML::BitBtnLocalizarXMLClick);
    connect(btnImportarSite, &QPushButton::clicked, this, &TFNFCompraVisualizaXML::BitBtnImportarSite_Click);
    connect(btnImportarMDe, &QPushButton::clicked, this, &TFNFCompraVisualizaXML::BitBtnImportarMDeClick);
    connect(btnImportacaoRapida, &QPushButton::clicked, this,
            &TFNFCompraVisualizaXML::btnImportacaoRapidaClick);
    chkDesconsiderarEAN = new QCheckBox(QStringLiteral("Desconsiderar EAN"));
    chkDesconsiderarEAN->setObjectName(QStringLiteral("chkDesconsiderarEAN"));
    chkDesconsiderarDescricao = new QCheckBox(QStringLiteral("Desconsiderar descrição"));
    // The object name is also the key under which FormShow reads and FormClose writes the box in
    // the INI file.
    chkDesconsiderarDescricao->setObjectName(QStringLiteral("chkDesconsiderarDescricao"));
    chkControlarLoteVenda = new QCheckBox(QStringLiteral("Controlar lote na venda"));
    chkControlarLoteVenda->setObjectName(QStringLiteral("chkControlarLoteVenda"));
    chkCodFornecedorReferencia =
        new QCheckBox(QStringLiteral("Código do fornecedor na referência dos produtos"));
    chkCodFornecedorReferencia->setObjectName(QStringLiteral("chkCodFornecedorReferencia"));
    auto *opcoes = new QGridLayout;
    opcoes->addWidget(chkDesconsiderarEAN, 0, 0);
    opcoes->addWidget(chkDesconsiderarDescricao, 0, 1);
    opcoes->addWidget(chkControlarLoteVenda, 1, 0);
    opcoes->addWidget(chkCodFornecedorReferencia, 1, 1);
    carga->addLayout(opcoes);
    carga->addStretch();
    raiz->addLayout(carga);

    auto *cabecalho = new QGroupBox(QStringLiteral("Dados da NF-e"));
    cabecalho->setObjectName(QStringLiteral("GroupBoxCabecalho"));
    auto *g = new QGridLayout(cabecalho);
    g->setContentsMargins(6, 4, 6, 4);
    g->setVerticalSpacing(2);
    const auto rotulo = [&](const QString &t, int l, int c) { g->addWidget(new QLabel(t), l, c); };
    // The document's header as the file holds it, each edit named after what it shows.
    struct Campo
    {
        // Address of the member pointer: the loop below creates the edit and stores it in the
        // member through it.
        QLineEdit **edit;
        const char *nome, *rotulo;
        // The label sits at coluna and the edit starts at coluna + 1, spanning largura columns:
        // EditChave, at 6 with width 3, has its label in column 6 and its edit in 7 to 9. A new
        // entry must not overlap its neighbours.
        int linha, coluna, largura;
    };
    // A field added here also needs its pair in mostraCabecalho, or its edit stays empty.
    const Campo campos[] = {
        {&EditNumero, "EditNumero", "Número:", 0, 0, 1},
        {&EditSerie, "EditSerie", "Série:", 0, 2, 1},
        {&EditEmissao, "EditEmissao", "Emissão:", 0, 4, 1},
        {&EditChave, "EditChave", "Chave:", 0, 6, 3},
        {&EditFornecedor, "EditFornecedor", "Fornecedor:", 1, 0, 3},
        {&EditCnpj, "EditCnpj", "CNPJ:", 1, 4, 1},
        {&EditOperacao, "EditOperacao", "Natureza:", 1, 6, 3},
        {&EditEndereco, "EditEndereco", "Endereço:", 2, 0, 1},
        {&EditNumeroEnd, "EditNumeroEnd", "Nº:", 2, 2, 1},
        {&EditBairroEnd, "EditBairroEnd", "Bairro:", 2, 4, 1},
        {&EditCidadeEnd, "EditCidadeEnd", "Cidade:", 2, 6, 1},
        {&EditUfEnd, "EditUfEnd", "UF:", 2, 8, 1},
        {&EditCepEnd, "EditCepEnd", "CEP:", 3, 0, 1},
        {&EditTransportadora, "EditTransportadora", "Transportadora:", 3, 2, 1},
        {&EditCNPJTransp, "EditCNPJTransp", "CNPJ Transp.:", 3, 4, 1},
        {&EditTranspEndereco, "EditTranspEndereco", "End. Transp.:", 3, 6, 3},
        {&MaskEditTotalNF, "MaskEditTotalNF", "Total NF:", 4, 0, 1},
        {&maskEditTotalProd, "maskEditTotalProd", "Produtos:", 4, 2, 1},
        {&MaskEditTotalServ, "MaskEditTotalServ", "Serviços:", 4, 4, 1},
        {&EditBaseIcms, "EditBaseIcms", "Base ICMS:", 4, 6, 1},
        {&EditValorIcms, "EditValorIcms", "ICMS:", 4, 8, 1},
        {&editValorIpi, "editValorIpi", "IPI:", 5, 0, 1},
        {&EditFrete, "EditFrete", "Frete:", 5, 2, 1},
        {&EditSeguro, "EditSeguro", "Seguro:", 5, 4, 1},
        {&EditOutras, "EditOutras", "Outras:", 5, 6, 1},
        {&EditDesconto, "EditDesconto", "Desconto:", 5, 8, 1},
        {&Editcpst, "Editcpst", "FCP ST:", 6, 0, 1},
    };
    for (const Campo &c : campos) {
        *c.edit = campo(c.nome, cabecalho);
        // The labels are narrow literals with accents, so they are converted as UTF-8.
        rotulo(QString::fromUtf8(c.rotulo), c.linha, c.coluna);
        g->addWidget(*c.edit, c.linha, c.coluna + 1, 1, c.largura);
    }
    EditCnpj->setMinimumWidth(125);
    EditChave->setMinimumWidth(310);
    MemoInformacoes = new QPlainTextEdit;
    MemoInformacoes->setObjectName(QStringLiteral("MemoInformacoes"));
    MemoInformacoes->setReadOnly(true);
    MemoInformacoes->setFixedHeight(34);
    rotulo(QStringLiteral("Informações:"), 6, 2);
    g->addWidget(MemoInformacoes, 6, 3, 1, 7);
    raiz->addWidget(cabecalho);

    auto *acoes = new QHBoxLayout;
    BitBtnProdutoLocalizar = botao("BitBtnProdutoLocalizar", QStringLiteral("Localizar"));
    BitBtnDesvincular = botao("BitBtnDesvincular", QStringLiteral("Desvincular"));
    btnCadastrar = botao("btnCadastrar", QStringLiteral("Cadastrar"));
    btnEditar = botao("btnEditar", QStringLiteral("Editar Prod"));
    btnCadUnMedida = botao("btnCadUnMedida", QStringLiteral("Fator Conversão"));
    btnParametrizar = botao("btnParametrizar", QStringLiteral("Parametrizar"));
    btnGrade = botao("btnGrade", QStringLiteral("Grade"));
    btnEditarForn = botao("btnEditarForn", QStringLiteral("Editar Fornec"));
    // Gives a button a right-click menu with one action and returns that action. The menu is the
    // button's child, and the position comes in the button's coordinates, so it is mapped to the
    // screen before popup.
    const auto menu = [this](QPushButton *b, const char *nome, const QString &texto) {
        auto *m = new QMenu(b);
        m->setObjectName(QString::fromLatin1(nome) + QStringLiteral("Menu"));
        auto *a = m->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(b, &QWidget::customContextMenuRequested, m,
                [b, m](const QPoint &p) { m->popup(b->mapToGlobal(p)); });
        return a;
    };
    Desvinculartodos1 = menu(BitBtnDesvincular, "Desvinculartodos1", QStringLiteral("Desvincular todos"));
    Cadastrartodos1 = menu(btnCadastrar, "Cadastrartodos1", QStringLiteral("Cadastrar todos"));
    mniParametrizarTodos =
        menu(btnParametrizar, "mniParametrizarTodos", QStringLiteral("Parametrizar todos"));
    for (auto *b : {BitBtnProdutoLocalizar, BitBtnDesvincular, btnCadastrar, btnEditar, btnCadUnMedida,
                    btnParametrizar, btnGrade, btnEditarForn})
        acoes->addWidget(b);
    acoes->addStretch();
    PanelLocalizar = botao("PanelLocalizar", QStringLiteral("Localizar"));
    PanelConferir = botao("PanelConferir", QStringLiteral("Conferir"));
    PanelConferido = botao("PanelConferido", QStringLiteral("Conferido"));
    auto *paineisLinha = new QHBoxLayout;
    // The numbers are the SITUACAO values that the panels count and, on a click, search for.
    const QList<QPair<QPushButton *, int>> paineis{
        {PanelLocalizar, 1}, {PanelConferir, 2}, {PanelConferido, 3}};
    for (const auto &[p, s] : paineis) {
        const QColor cor = CorSituacaoItemXml(s);
        p->setFlat(true);
        // One arg() fills both %1 marks, so text and border take the same colour.
        p->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: bold; border: 1px solid %1; "
                                        "padding: 2px 8px; }")
                             .arg(cor.name()));
        paineisLinha->addWidget(p);
        // s is a structured binding, which C++17 does not let a lambda capture by plain name; the
        // copy s = s does.
        connect(p, &QPushButton::clicked, this, [this, s = s] { SelecionaSituacao(s); });
    }
    raiz->addLayout(acoes);

    m_tabela = new TTabelaItensXml(m_modelo, this);
    dbGridProdutos = new QTableView;
    dbGridProdutos->setObjectName(QStringLiteral("dbGridProdutos"));
    dbGridProdutos->setModel(m_tabela);
    dbGridProdutos->setItemDelegate(new TDelegadoItensXml(m_tabela, dbGridProdutos));
    dbGridProdutos->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbGridProdutos->setSelectionMode(QAbstractItemView::SingleSelection);
    // Double click is left out of the triggers because it runs BitBtnProdutoLocalizarClick
    // instead.
    dbGridProdutos->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::AnyKeyPressed);
    // Moving a section changes only its visual index; the logical column numbers, by which the
    // model and the delegate work, stay the same.
    dbGridProdutos->horizontalHeader()->setSectionsMovable(true);
    // The columns fill the grid's width.
    dbGridProdutos->horizontalHeader()->setStretchLastSection(true);
    dbGridProdutos->verticalHeader()->setDefaultSectionSize(20);
    dbGridProdutos->setFont(QFont(QStringLiteral("Arial"), 8));
    for (int i = 0; i < TTabelaItensXml::Colunas().size(); ++i)
        dbGridProdutos->setColumnWidth(i, TTabelaItensXml::Colunas().at(i).largura);
    dbGridProdutos->installEventFilter(this);
    raiz->addWidget(dbGridProdutos, 1);

    auto *rodape = new QHBoxLayout;
    rodape->addLayout(paineisLinha);
    rodape->addStretch();
    btnImportar = botao("btnImportar", QStringLiteral("Importar"));
    btnImportar->setEnabled(false);
    connect(btnImportar, &QPushButton::clicked, this, &TFNFCompraVisualizaXML::BitBtnImportarClick);
    rodape->addWidget(btnImportar);
    raiz->addLayout(rodape);

    // setModel creates the selection model, so this connection has to come after it; a later
    // setModel would leave it on the old one.
    connect(dbGridProdutos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) { linhaMudou(atual.row()); });
    // An edit may change an item's state, so the buttons and the counts follow the data, not only
    // the row.
    connect(m_tabela, &QAbstractItemModel::dataChanged, this, [this] {
        AtualizaBotoesItem();
        atualizaPaineis();
    });
    connect(m_tabela, &QAbstractItemModel::modelReset, this, [this] {
        AtualizaBotoesItem();
        atualizaPaineis();
    });
    // Does the same as Enter in eventFilter: handles the row and goes on to the next. On the last
    // row setLinhaAtual refuses the move: with 3 items, row 2 asks for 3 and stays.
    connect(dbGridProdutos, &QAbstractItemView::doubleClicked, this, [this] {
        if (BitBtnProdutoLocalizar->isEnabled()) {
            BitBtnProdutoLocalizarClick();
            setLinhaAtual(linhaAtual() + 1);
        }
    });
    connect(BitBtnProdutoLocalizar, &QPushButton::clicked, this,
            &TFNFCompraVisualizaXML::BitBtnProdutoLocalizarClick);
    connect(BitBtnDesvincular, &QPushButton::clicked, this, &TFNFCompraVisualizaXML::BitBtnDesvincularClick);
    connect(Desvinculartodos1, &QAction::triggered, this, &TFNFCompraVisualizaXML::Desvinculartodos1Click);
    connect(btnEditar, &QPushButton::clicked, this, &TFNFCompraVisualizaXML::btnEditarClick);
    connect(btnCadUnMedida, &QPushButton::clicked, this, &TFNFCompraVisualizaXML::btnCadUnMedidaClick);
    connect(btnParametrizar, &QPushButton::clicked, this, &TFNFCompraVisualizaXML::btnParametrizarClick);
    connect(mniParametrizarTodos, &QAction::triggered, this,
            &TFNFCompraVisualizaXML::mniParametrizarTodosClick);
    connect(btnCadastrar, &QPushButton::clicked, this, &TFNFCompraVisualizaXML::btnCadastrarClick);
    connect(Cadastrartodos1, &QAction::triggered, this, &TFNFCompraVisualizaXML::Cadastrartodos1Click);
    connect(btnGrade, &QPushButton::clicked, this, &TFNFCompraVisualizaXML::btnGradeClick);
    connect(btnEditarForn, &QPushButton::clicked, this, &TFNFCompraVisualizaXML::btnEditarFornClick);
    AtualizaBotoesItem();
}

void TFNFCompraVisualizaXML::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // A window can be shown more than once; the flag keeps FormShow to the first time. changeEvent
    // and MostraDocumento read it as well.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFNFCompraVisualizaXML::FormShow()
{
    m_tabela->CarregaListas(m_conexao);
    chkDesconsiderarDescricao->setChecked(shared::LeParametroIni(shared::ArquivoIniLocal, kSecao,
                                                                 chkDesconsiderarDescricao->objectName(),
                                                                 platform::ftBoolean, false)
                                              .toBool());
    const QString lote = shared::LeParametro(m_conexao, QStringLiteral("XML_LOTE_CONTROLA_VENDA")).trimmed();
    // A parameter not filled in counts as on: an empty value and "S" tick the box, "N" does not.
    chkControlarLoteVenda->setChecked(lote.isEmpty() || lote == u"S");
    atualizaBotoesCarga();
    btnImportarXML->setFocus();
    shared::CopiaGlifos({{btnImportarSite, QStringLiteral("BitBtnInternet")},
                         {btnImportarXML, QStringLiteral("BitBtnXML")},
                         {BitBtnProdutoLocalizar, QStringLiteral("BitBtnProcurar")},
                         {btnCadastrar, QStringLiteral("BitBtnIncluir")},
                         {btnEditar, QStringLiteral("BitBtnAlterar")},
                         {BitBtnDesvincular, QStringLiteral("BitBtnDesvincular")},
                         {btnParametrizar, QStringLiteral("BitBtnVinculo")},
                         {btnGrade, QStringLiteral("BitBtnGrade")},
                         {btnImportar, QStringLiteral("BitBtnCadastroImportar")}});
    AtualizaBotoesItem();
    atualizaPaineis();
}

// Saves the check box and then the column layout. A failed INI write is caught here so that
// FormDeactivate still runs.
void TFNFCompraVisualizaXML::FormClose()
{
    try {
        shared::GravaParametroIni(shared::ArquivoIniLocal, kSecao, chkDesconsiderarDescricao->objectName(),
                                  platform::ftBoolean, chkDesconsiderarDescricao->isChecked());
    } catch (const shared::IniWriteError &) {
        // already told to the user
    }
    FormDeactivate();
}

void TFNFCompraVisualizaXML::closeEvent(QCloseEvent *evento)
{
    FormClose();
    QDialog::closeEvent(evento);
}

void TFNFCompraVisualizaXML::changeEvent(QEvent *evento)
{
    QDialog::changeEvent(evento);
    // ActivationChange comes both when the window gains and when it loses activation; the layout
    // is written only on the loss, which includes another window of the program opening over it.
    if (evento->type() == QEvent::ActivationChange && m_mostrado && !isActiveWindow())
        FormDeactivate();
}

// Writes the order and width of the columns for the logged employee. Before a document is shown
// the grid still has the widths from montaTela, and writing them would replace the saved ones.
void TFNFCompraVisualizaXML::FormDeactivate()
{
    if (m_modelo.CDSITEM.isEmpty())
        return; // the columns are laid out only once a document is shown
    auto *cabecalho = dbGridProdutos->horizontalHeader();
    const int modulo = shared::NumeroModulo(kModulo);
    for (int i = 0; i < TTabelaItensXml::Colunas().size(); ++i) {
        // -1 stands for a hidden column, and aplicaLayoutColunas hides a column on a negative
        // value. Otherwise the visual position is stored, since the logical index does not change
        // when the user moves a column.
        const int posicao = cabecalho->isSectionHidden(i) ? -1 : cabecalho->visualIndex(i);
        shared::GravaColunaGrid(m_conexao, TTabelaItensXml::Colunas().at(i).campo, posicao, modulo,
                                shared::CodigoFuncionarioLogado, cabecalho->sectionSize(i));
    }
}

// Puts the saved layout on the grid, entry by entry; a column without an entry keeps its
// visibility and width, though the moves of others may shift it.
void TFNFCompraVisualizaXML::aplicaLayoutColunas()
{
    const auto linhas =
        shared::LeColunasGrid(m_conexao, shared::NumeroModulo(kModulo), shared::CodigoFuncionarioLogado);
    auto *cabecalho = dbGridProdutos->horizontalHeader();
    for (const auto &l : linhas) {
        const int coluna = TTabelaItensXml::ColunaDoCampo(l.campo);
        if (coluna < 0)
            continue;
        if (l.valor < 0) {
            cabecalho->setSectionHidden(coluna, true);
            continue;
        }
        cabecalho->setSectionHidden(coluna, false);
        // moveSection works with visual positions, so the column's current one is looked up first.
        // A saved position beyond the end is capped: 12 in a grid of 10 columns would become 9.
        cabecalho->moveSection(cabecalho->visualIndex(coluna),
                               qMin(l.valor, int(TTabelaItensXml::Colunas().size()) - 1));
        // A stored width of 0 would make the column vanish, so the present width stays.
        if (l.tamanho > 0)
            cabecalho->resizeSection(coluna, l.tamanho);
    }
}

void TFNFCompraVisualizaXML::mostraCabecalho()
{
    const auto &t = m_modelo.Tela;
    const std::pair<QLineEdit *, const QString &> textos[] = {
        {EditNumero, t.EditNumero},
        {EditSerie, t.EditSerie},
        {EditEmissao, t.EditEmissao},
        {EditChave, t.EditChave},
        {EditOperacao, t.EditOperacao},
        {EditFornecedor, t.EditFornecedor},
        {EditCnpj, t.EditCnpj},
        {EditEndereco, t.EditEndereco},
        {EditNumeroEnd, t.EditNumeroEnd},
        {EditBairroEnd, t.EditBairroEnd},
        {EditCidadeEnd, t.EditCidadeEnd},
        {EditUfEnd, t.EditUfEnd},
        {EditCepEnd, t.EditCepEnd},
        {EditTransportadora, t.EditTransportadora},
        {EditCNPJTransp, t.EditCNPJTransp},
        {EditTranspEndereco, t.EditTranspEndereco},
        {MaskEditTotalNF, t.MaskEditTotalNF},
        {maskEditTotalProd, t.maskEditTotalProd},
        {MaskEditTotalServ, t.MaskEditTotalServ},
        {EditBaseIcms, t.EditBaseIcms},
        {EditValorIcms, t.EditValorIcms},
        {editValorIpi, t.editValorIpi},
        {EditFrete, t.EditFrete},
        {EditSeguro, t.EditSeguro},
        {EditOutras, t.EditOutras},
        {EditDesconto, t.EditDesconto},
        {Editcpst, t.Editcpst},
    };
    for (const auto &[edit, texto] : textos)
        edit->setText(texto);
    MemoInformacoes->setPlainText(t.MemoInformacoes);
    // The read-only test leaves out an open grid editor, which is a line edit below the dialog
    // too.
    for (auto *e : findChildren<QLineEdit *>())
        if (e->isReadOnly())
            e->setCursorPosition(0); // the beginning of a long text shows
}

// To be called once m_modelo holds the document. The table is reloaded before the layout and the
// row are set, because the reset drops the current row.
void TFNFCompraVisualizaXML::MostraDocumento()
{
    // Before the first show FormShow has not loaded the look-up lists yet, so they are loaded
    // here.
    if (!m_mostrado) {
        m_tabela->CarregaListas(m_conexao);
    }
    mostraCabecalho();
    m_tabela->recarrega();
    aplicaLayoutColunas();
    setLinhaAtual(m_modelo.CDSITEM.isEmpty() ? -1 : 0);
    // Needed for an empty document: setLinhaAtual(-1) returns without touching the buttons.
    AtualizaBotoesItem();
    atualizaPaineis();
}

int TFNFCompraVisualizaXML::linhaAtual() const
{
    const QModelIndex i = dbGridProdutos->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TFNFCompraVisualizaXML::setLinhaAtual(int linha)
{
    if (linha < 0 || linha >= m_tabela->rowCount())
        return;
    // Keeps the current column; with no current cell column() is -1 and 0 is used.
    const int coluna = qMax(0, dbGridProdutos->currentIndex().column());
    dbGridProdutos->setCurrentIndex(m_tabela->index(linha, coluna));
    // Choosing the row that is already current emits no currentRowChanged, so the buttons are
    // brought up to date here.
    AtualizaBotoesItem();
}

void TFNFCompraVisualizaXML::linhaMudou(int)
{
    // Leaving a row ends the permission F2 gave to edit its description; -1 names no row.
    m_tabela->setLinhaEmEdicao(-1);
    AtualizaBotoesItem();
}

void TFNFCompraVisualizaXML::AtualizaBotoesItem()
{
    if (!BitBtnProdutoLocalizar)
        return;
    const TBotoesItemXml b = EstadoBotoesItem(m_modelo, linhaAtual());
    BitBtnProdutoLocalizar->setEnabled(b.localizar);
    BitBtnDesvincular->setEnabled(b.desvincular);
    // The actions for all items need only a document with items, not a current row.
    Desvinculartodos1->setEnabled(!m_modelo.CDSITEM.isEmpty());
    btnEditar->setEnabled(b.editarProduto);
    btnCadUnMedida->setEnabled(b.fatorConversao);
    btnCadastrar->setEnabled(b.cadastrar);
    Cadastrartodos1->setEnabled(!m_modelo.CDSITEM.isEmpty());
    // The state of the row is not enough: TFormCadFornecedores must be registered too.
    btnEditarForn->setEnabled(b.editarFornecedor &&
                              shared::FormularioInstalado(QStringLiteral("TFormCadFornecedores")));
    btnParametrizar->setEnabled(b.parametrizar);
    mniParametrizarTodos->setEnabled(!m_modelo.CDSITEM.isEmpty() && !m_modelo.aDI);
    btnGrade->setEnabled(b.grade);
}

void TFNFCompraVisualizaXML::atualizaPaineis()
{
    // Slot 0 stays unused so that SITUACAO indexes directly, and values outside 1 to 3 are not
    // counted: items in states 1, 3 and 3 give 1, 0 and 2 on the panels.
    int n[4] = {0, 0, 0, 0};
    for (const auto &item : m_modelo.CDSITEM)
        if (item.SITUACAO >= 1 && item.SITUACAO <= 3)
            ++n[item.SITUACAO];
    PanelLocalizar->setText(QStringLiteral("Localizar: %1").arg(n[1]));
    PanelConferir->setText(QStringLiteral("Conferir: %1").arg(n[2]));
    PanelConferido->setText(QStringLiteral("Conferido: %1").arg(n[3]));
}

void TFNFCompraVisualizaXML::SelecionaSituacao(int situacao)
{
    // A negative row means that no item is in that state, and the selection stays.
    const int linha = PrimeiraLinhaSituacao(m_modelo, situacao);
    if (linha >= 0)
        setLinhaAtual(linha);
}

// Sees the grid's keys before the grid does; returning true consumes a key, and the rest go on as
// usual.
bool TFNFCompraVisualizaXML::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == dbGridProdutos && evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        const int linha = linhaAtual();
        switch (k->key()) {
        case Qt::Key_F2:
            if (linha >= 0 && m_modelo.CDSITEM.at(linha).SITUACAO == 1) {
                // Set before edit(), which refuses a cell that is not editable. Moving to another
                // column of the same row does not call linhaMudou, so the mark survives until the
                // editor opens.
                m_tabela->setLinhaEmEdicao(linha);
                const QModelIndex i = m_tabela->index(
                    linha, TTabelaItensXml::ColunaDoCampo(QStringLiteral("DESCRICAO_FORNECEDOR")));
                dbGridProdutos->setCurrentIndex(i);
                dbGridProdutos->edit(i);
            }
            return true;
        case Qt::Key_Insert:
            return true; // no row is added
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The Enter that ends an edit reaches the grid too: it posts the row and runs nothing else.
            if (auto *foco = QApplication::focusWidget();
                foco && foco != dbGridProdutos && dbGridProdutos->isAncestorOf(foco))
                return true;
            // With the button disabled Enter is not consumed and takes its usual way.
            if (BitBtnProdutoLocalizar->isEnabled()) {
                BitBtnProdutoLocalizarClick();
                setLinhaAtual(linhaAtual() + 1);
                return true;
            }
            break;
        // Without this the view would take a printable character on a read-only cell as a keyboard
        // search and could jump to another row. Ctrl combinations give no printable text and pass.
        default:
            // Typing starts an edit only in the look-up columns (the description after F2).
            if (!k->text().isEmpty() && k->text().at(0).isPrint() &&
                !(m_tabela->flags(dbGridProdutos->currentIndex()) & Qt::ItemIsEditable))
                return true;
            break;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

int TFNFCompraVisualizaXML::executa(QDialog &dialogo)
{
    // A function set in executaDialogo takes the place of exec(), so a dialog can be answered
    // without being shown; its result is returned as the dialog's.
    return executaDialogo ? executaDialogo(dialogo) : dialogo.exec();
}

} // namespace tavil::backoffice
