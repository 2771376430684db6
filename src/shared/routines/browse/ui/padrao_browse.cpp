/*
 * Base window for browsing a table: a button panel, a grid fed by packets of rows, status bars and
 * a menu, all working on one dataset. Provider, dataset, data source and grid form a chain, and
 * the data source's signals come back to refresh the record count and the state of the edit and
 * delete buttons. Keys, menu items and double clicks end in the same button handlers. Edits and
 * deletions go to the database apart from the browse dataset, which is refreshed afterwards.
 * Showing the window loads the grid's font, and its first activation with open data sorts the
 * list.
 */
#include "shared/routines/browse/ui/padrao_browse.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include "platform/core/datetime.h"
#include "platform/core/message_hook.h"
#include "platform/dataset/field.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/ui/colors.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/image_button.h"
#include "platform/ui/modal_result.h"
#include "shared/routines/browse/browse_records.h"
#include "shared/routines/browse/consultas_padrao_browse.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/browse/ui/browse_controls.h"
#include "shared/routines/browse/ui/colunas.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/db/sql_names.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/control_helpers.h"
#include "shared/routines/ui/form_helpers.h"
#include "shared/routines/ui/form_images.h"
#include "shared/routines/ui/grid_columns.h"
#include "shared/routines/ui/key_preview.h"
#include "shared/routines/ui/padrao_form_geral.h"

namespace tavil::shared {

using platform::dataset::Field;
using platform::ui::DBGrid;
using platform::ui::GridCell;
using platform::ui::TImageButton;

namespace {

// This is 0x818181: the three colour bytes are all 129, so the byte order of the colour value
// makes no difference.
constexpr int kCorInativo = 8487297; // grey

// Tells which key fields are bound as integers in AbreFormularioEdicao. The BCD types are among
// them, so a key column delivered as BCD is also read with asInteger.
bool tipoInteiro(platform::FieldType t)
{
    using namespace platform;
    return t == ftSmallint || t == ftInteger || t == ftBCD || t == ftFMTBcd || t == ftWord ||
           t == ftLargeint || t == ftAutoInc;
}

} // namespace

// The order of construction matters: the data chain comes first because the grid is attached to
// DSCADASTRO, and the signals are connected once the panels and buttons they update exist. The
// closing call to DSCADASTRODataChange puts these in the state of a dataset still closed.
TFormPadraoBrowse::TFormPadraoBrowse(QWidget *parent, platform::db::Connection *conexao)
    : QMainWindow(parent), m_conexao(&ConexaoOuPrincipal(conexao))
{
    setObjectName(QStringLiteral("FormPadraoBrowse"));
    // Closing just hides the window, so whoever created it stays responsible for deleting it and
    // may show it again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(1071, 417);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSize(8);
    setFont(fonte);

    DSPCADASTRO = std::make_unique<platform::dataset::Provider>(*m_conexao);
    // The query belongs to the provider; QRYCADASTRO is a mere shortcut to it and must not be
    // deleted.
    QRYCADASTRO = &DSPCADASTRO->query();
    QRYTEMP = std::make_unique<platform::db::Query>(*m_conexao);
    CDSCADASTRO.objectName = QStringLiteral("CDSCADASTRO");
    CDSCADASTRO.setProvider(DSPCADASTRO.get());
    // Opening reads just the first rows, so code that needs the whole list has to fetch the rest
    // first, as DBGridPrincipalTitleClick does.
    CDSCADASTRO.setPacketRecords(RegistrosPorPacote);
    DSCADASTRO = new platform::dataset::DataSource(this);
    DSCADASTRO->setObjectName(QStringLiteral("DSCADASTRO"));
    DSCADASTRO->setDataSet(&CDSCADASTRO);
    CDSCADASTRO.afterOpen = [this](platform::dataset::ClientDataSet &) { CDSCADASTROAfterOpen(); };

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PanelBotoes = new QWidget(central);
    PanelBotoes->setObjectName(QStringLiteral("PanelBotoes"));
    PanelBotoes->setFixedHeight(96);
    PanelBotoes->setAutoFillBackground(true);
    QPalette painel = PanelBotoes->palette();
    painel.setColor(QPalette::Window, platform::ui::colorFromTColor(14079702));
    PanelBotoes->setPalette(painel);
    layout->addWidget(PanelBotoes);
    montaBotoes();

    StatusBarBrowse = new QWidget(central);
    StatusBarBrowse->setObjectName(QStringLiteral("StatusBarBrowse"));
    StatusBarBrowse->setFixedHeight(24);
    StatusBarBrowse->setAutoFillBackground(true);
    QPalette ceu = StatusBarBrowse->palette();
    ceu.setColor(QPalette::Window, QColor(0xA6, 0xCA, 0xF0)); // sky blue
    StatusBarBrowse->setPalette(ceu);
    auto *barra = new QHBoxLayout(StatusBarBrowse);
    barra->setContentsMargins(4, 0, 4, 0);
    for (int i = 0; i < 2; ++i) {
        m_paineisBrowse[i] = new QLabel(StatusBarBrowse);
        m_paineisBrowse[i]->setObjectName(QStringLiteral("StatusBarBrowsePainel%1").arg(i));
        barra->addWidget(m_paineisBrowse[i], i == 0 ? 9 : 1);
    }
    layout->addWidget(StatusBarBrowse);

    DBGridPrincipal = new DBGrid(central);
    DBGridPrincipal->setObjectName(QStringLiteral("DBGridPrincipal"));
    DBGridPrincipal->setDataSource(DSCADASTRO);
    // The grid is for reading and choosing; changes to a record are made in the dialog opened by
    // AbreFormularioEdicao.
    DBGridPrincipal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(DBGridPrincipal, 1);
    setCentralWidget(central);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        m_paineis[i] = new QLabel(StatusBar1);
        m_paineis[i]->setObjectName(QStringLiteral("StatusBar1Painel%1").arg(i));
        m_paineis[i]->setFixedWidth(i == 2 ? 50 : 300);
        StatusBar1->addWidget(m_paineis[i]);
    }
    setStatusBar(StatusBar1);
    montaMenu();

    DBGridPrincipal->onDrawColumnCell = [this](GridCell &celula) { DBGridPrincipalDrawColumnCell(celula); };
    DBGridPrincipal->onKeyDown = [this](QKeyEvent *e) { return DBGridPrincipalKeyDown(e); };
    connect(DBGridPrincipal, &DBGrid::dblClick, this, [this] { DBGridPrincipalDblClick(); });
    connect(DBGridPrincipal, &DBGrid::titleClick, this, [this](int c) { DBGridPrincipalTitleClick(c); });
    connect(DSCADASTRO, &platform::dataset::DataSource::dataChanged, this,
            [this] { DSCADASTRODataChange(); });
    connect(DSCADASTRO, &platform::dataset::DataSource::recordsChanged, this,
            [this] { DSCADASTRODataChange(); });
    connect(DSCADASTRO, &platform::dataset::DataSource::stateChanged, this,
            [this] { DSCADASTRODataChange(); });

    m_teclas = new PreVisualizacaoTeclas(this, [this](QKeyEvent *e) { return FormKeyDown(e); });
    DSCADASTRODataChange();
}

// Child widgets and the data source are destroyed by the Qt base classes, after this class's own
// members are gone. Unhooking them here keeps a late repaint or signal from reaching the dataset
// or the handlers of a window already half destroyed.
TFormPadraoBrowse::~TFormPadraoBrowse()
{
    DBGridPrincipal->onDrawColumnCell = nullptr;
    DBGridPrincipal->onKeyDown = nullptr;
    CDSCADASTRO.afterOpen = nullptr;
    DSCADASTRO->setDataSet(nullptr);
}

void TFormPadraoBrowse::montaBotoes()
{
    auto *linha = new QHBoxLayout(PanelBotoes);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(0);
    auto cria = [&](const char *nome, const QString &dica, const char *glifo) {
        auto *b = new TImageButton(PanelBotoes);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        // The caption doubles as the tooltip. AplicaGlifoBotao draws the normal picture alone at
        // this point, which keeps the opening of a window with nine buttons short.
        AplicaGlifoBotao(b, QString::fromLatin1(glifo), dica);
        b->setFixedSize(96, 96);
        linha->addWidget(b);
        return b;
    };
    ImageButtonNovo = cria("ImageButtonNovo", QStringLiteral("Novo"), "BitBtnIncluir");
    ImageButtonAlterar = cria("ImageButtonAlterar", QStringLiteral("Alterar"), "BitBtnAlterar");
    ImageButtonProcura = cria("ImageButtonProcura", QStringLiteral("Procurar"), "BitBtnProcurar");
    ImageButtonImprimir = cria("ImageButtonImprimir", QStringLiteral("Imprimir"), "BitBtnImprimir");
    ImageButtonExcluir = cria("ImageButtonExcluir", QStringLiteral("Excluir"), "BitBtnExcluir");
    ImageButtonFiltrar = cria("ImageButtonFiltrar", QStringLiteral("Filtrar"), "BitBtnFiltro");
    ImageButtonVisualizar = cria("ImageButtonVisualizar", QStringLiteral("Visualizar"), "BitBtnVisualizar");
    ImageButtonMostrar = cria("ImageButtonMostrar", QStringLiteral("Mostrar"), "BitBtnGrade");
    ImageButtonFontes = cria("ImageButtonFontes", QStringLiteral("Fontes"), "BitBtnConfigurar");
    // Mostrar works through the menu action MenuItemColunasClientes, which montaMenu also creates
    // disabled. A window that offers the column chooser has to enable both, since QAction::trigger
    // does nothing on a disabled action.
    ImageButtonMostrar->setEnabled(false);
    ImageButtonFontes->setEnabled(false);
    linha->addStretch(1);
    ImageTavil = new QLabel(PanelBotoes);
    ImageTavil->setObjectName(QStringLiteral("ImageTavil"));
    {
        // The image form lives for this block alone; the pixmap is a shared copy and outlives it.
        TFormImagens imagens;
        const QPixmap logo = imagens.Imagem(QStringLiteral("ImageLogoTavilStore"));
        // A missing picture is passed on as it is, because QPixmap warns when asked to scale a
        // null pixmap.
        ImageTavil->setPixmap(logo.isNull() ? logo : logo.scaledToHeight(88, Qt::SmoothTransformation));
    }
    linha->addWidget(ImageTavil);

    ImageButtonNovo->OnClick = [this] { ImageButtonNovoClick(); };
    ImageButtonAlterar->OnClick = [this] { ImageButtonAlterarClick(); };
    ImageButtonExcluir->OnClick = [this] { ImageButtonExcluirClick(); };
    // The action does not exist yet when this handler is set. It is looked up at the click, by
    // which time montaMenu has run.
    ImageButtonMostrar->OnClick = [this] { MenuItemColunasClientes->trigger(); };
}

void TFormPadraoBrowse::montaMenu()
{
    QMenuBar *menu = menuBar();
    menu->setObjectName(QStringLiteral("MainMenuPrincipal"));
    auto item = [this](QMenu *pai, const char *nome, const QString &legenda, bool habilitado) {
        QAction *a = pai->addAction(legenda);
        a->setObjectName(QString::fromLatin1(nome));
        a->setEnabled(habilitado);
        return a;
    };
    // A menu item can be enabled while its button is not, for example Alterar on an empty list, so
    // the button's state decides whether the item has an effect.
    auto clicaSeHabilitado = [](TImageButton *b) {
        if (b->isEnabled())
            b->Click();
    };
    MenuItemArquivoCLIENTES = menu->addMenu(QStringLiteral("&Arquivo"));
    MenuItemArquivoCLIENTES->setObjectName(QStringLiteral("MenuItemArquivoCLIENTES"));
    MenuItemImprimirClientes =
        item(MenuItemArquivoCLIENTES, "MenuItemImprimirClientes", QStringLiteral("&Imprimir..."), false);
    MenuItemImprimirClientes->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    MenuItemArquivoCLIENTES->addSeparator()->setObjectName(QStringLiteral("MenuItem3"));
    MenuItemSairClientes =
        item(MenuItemArquivoCLIENTES, "MenuItemSairClientes", QStringLiteral("&Sair"), true);

    MenuItemEditarClientes = menu->addMenu(QStringLiteral("&Editar"));
    MenuItemEditarClientes->setObjectName(QStringLiteral("MenuItemEditarClientes"));
    MenuItemNovoCliente =
        item(MenuItemEditarClientes, "MenuItemNovoCliente", QStringLiteral("&Novo..."), true);
    MenuItemAlterarCliente =
        item(MenuItemEditarClientes, "MenuItemAlterarCliente", QStringLiteral("&Alterar..."), true);
    MenuItemExcluirCliente =
        item(MenuItemEditarClientes, "MenuItemExcluirCliente", QStringLiteral("E&xcluir..."), true);
    MenuItemEditarClientes->addSeparator()->setObjectName(QStringLiteral("N40"));
    MenuItemFiltrarCliente =
        item(MenuItemEditarClientes, "MenuItemFiltrarCliente", QStringLiteral("&Filtrar"), false);

    MenuItemExibirClientes = menu->addMenu(QStringLiteral("E&xibir"));
    MenuItemExibirClientes->setObjectName(QStringLiteral("MenuItemExibirClientes"));
    MenuItemTodosClientes =
        item(MenuItemExibirClientes, "MenuItemTodosClientes", QStringLiteral("&Todos"), true);
    MenuItemExibirClientes->addSeparator()->setObjectName(QStringLiteral("N10"));
    MenuItemColunasClientes =
        item(MenuItemExibirClientes, "MenuItemColunasClientes", QStringLiteral("&Colunas"), false);
    MenuItemProcurarClientes =
        item(MenuItemExibirClientes, "MenuItemProcurarClientes", QStringLiteral("&Procurar"), false);
    MenuItemCaractereClientes =
        item(MenuItemExibirClientes, "MenuItemCaractereClientes", QStringLiteral("&Caractere"), false);

    connect(MenuItemImprimirClientes, &QAction::triggered, this,
            [this, clicaSeHabilitado] { clicaSeHabilitado(ImageButtonImprimir); });
    connect(MenuItemSairClientes, &QAction::triggered, this, [this] { close(); });
    connect(MenuItemNovoCliente, &QAction::triggered, this, [this] { ImageButtonNovo->Click(); });
    connect(MenuItemAlterarCliente, &QAction::triggered, this,
            [this, clicaSeHabilitado] { clicaSeHabilitado(ImageButtonAlterar); });
    connect(MenuItemExcluirCliente, &QAction::triggered, this,
            [this, clicaSeHabilitado] { clicaSeHabilitado(ImageButtonExcluir); });
    connect(MenuItemFiltrarCliente, &QAction::triggered, this,
            [this, clicaSeHabilitado] { clicaSeHabilitado(ImageButtonFiltrar); });
    connect(MenuItemColunasClientes, &QAction::triggered, this, [this] { MenuItemColunasClientesClick(); });
    connect(MenuItemProcurarClientes, &QAction::triggered, this,
            [this, clicaSeHabilitado] { clicaSeHabilitado(ImageButtonProcura); });
    connect(MenuItemCaractereClientes, &QAction::triggered, this, [this] { ImageButtonFontes->Click(); });
}

// An index out of range is brought to the nearest panel instead of reading past the array: -1
// gives panel 0 and 7 gives panel 2.
QLabel *TFormPadraoBrowse::PainelStatus(int painel) const
{
    return m_paineis[qBound(0, painel, 2)];
}

QLabel *TFormPadraoBrowse::PainelBrowse(int painel) const
{
    return m_paineisBrowse[qBound(0, painel, 1)];
}

QStringList TFormPadraoBrowse::Chave_Primaria_Tabela() const
{
    return ChavePrimariaTabela(*m_conexao, stabela);
}

void TFormPadraoBrowse::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The key handler is switched on while the window is visible and off again in hideEvent, so a
    // hidden window does not take keys meant for another.
    m_teclas->ativa(true);
    FormShow();
}

void TFormPadraoBrowse::hideEvent(QHideEvent *event)
{
    m_teclas->ativa(false);
    QMainWindow::hideEvent(event);
}

bool TFormPadraoBrowse::event(QEvent *event)
{
    // Qt's own handling goes first, so FormActivate moves and focuses a window that Qt already
    // treats as active.
    const bool r = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return r;
}

void TFormPadraoBrowse::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormConstrainedResize();
}

void TFormPadraoBrowse::FormShow()
{
    setProperty("Tag", 0);
    // The font is looked up under the module CLIENTES for the logged-in employee, whichever table
    // the window browses. Without a stored font the grid keeps the one it has.
    const std::optional<TFonteGradeModulo> lida = TConsultasPadraoBrowse(m_conexao).FonteGrade(
        NumeroModulo(QStringLiteral("CLIENTES")), CodigoFuncionarioLogado);
    if (!lida)
        return;
    QFont fonte = DBGridPrincipal->font();
    if (!lida->nome.isEmpty())
        fonte.setFamily(lida->nome);
    if (lida->tamanho > 0)
        fonte.setPointSize(lida->tamanho);
    // The stored style is a single word, so bold and italic exclude each other, and other values
    // give a plain font.
    fonte.setBold(lida->estilo == QLatin1String("FSBOLD"));
    fonte.setItalic(lida->estilo == QLatin1String("FSITALIC"));
    DBGridPrincipal->setFont(fonte);
    if (lida->cor) {
        QPalette p = DBGridPrincipal->palette();
        p.setColor(QPalette::Text, platform::ui::colorFromTColor(*lida->cor));
        DBGridPrincipal->setPalette(p);
    }
    // The titles follow the stored family and size, but their weight comes from TitleFontBold and
    // they are not slanted, even when the rows are in italics.
    QFont titulo = fonte;
    titulo.setBold(TitleFontBold);
    titulo.setItalic(false);
    DBGridPrincipal->horizontalHeader()->setFont(titulo);
}

void TFormPadraoBrowse::FormActivate()
{
    if (Redimensionar) {
        const QRect area = AreaAbaixoJanelaPrincipal();
        // The area is null when no main window is registered; the window then stays where it is.
        if (!area.isNull() && area.height() > 0) {
            move(area.topLeft());
            // resize() sets the size without the frame, so the frame's height is taken off: an
            // area 600 high and a frame of 30 leave 570. The minimum height still holds on a low
            // screen.
            resize(area.width(),
                   qMax(minimumHeight(), area.height() - (frameGeometry().height() - height())));
        }
    }
    DBGridPrincipal->setFocus();
    // the first activation sorts; later ones would flip the order of the clicked column
    if (Ordenar_Activate && !m_ordenada && CDSCADASTRO.active()) {
        // The flag is set only once the dataset is open, so a window activated before its data
        // arrive is still sorted at a later activation.
        m_ordenada = true;
        const int colunas = DBGridPrincipal->columnCountShown();
        // An index outside the grid falls back to the second column, or to the first when there is
        // just one. With no columns at all the fallback 1 fails the next test and nothing is
        // sorted.
        if (Coluna_Ordenar < 0 || Coluna_Ordenar >= colunas)
            Coluna_Ordenar = colunas == 1 ? 0 : 1;
        if (Coluna_Ordenar < colunas) {
            const Field *campo = DBGridPrincipal->columnField(Coluna_Ordenar);
            // Without a command text of its own the dataset runs the provider's query, so that
            // statement is the one examined.
            const QString sql =
                CDSCADASTRO.commandText().isEmpty() ? QRYCADASTRO->sql() : CDSCADASTRO.commandText();
            // Field indexes start at 0 and positions in an "order by" at 1, hence the + 1: the
            // field of index 2 matches "order by 3". When the order already fits, marking the
            // title saves reading the remaining packets.
            if (campo && SqlJaOrdenadoPor(sql, campo->fieldName(), campo->index() + 1))
                MarcaColunaOrdenada(DBGridPrincipal, Coluna_Ordenar); // the rows already come so
            else {
                CDSCADASTRO.fetchAll(); // while the window is activated: no wait popup taking the focus
                DBGridPrincipalTitleClick(Coluna_Ordenar);
            }
        }
        // Reading and sorting may have moved the cursor; the list opens on its first row.
        CDSCADASTRO.first();
    }
}

void TFormPadraoBrowse::FormConstrainedResize()
{
    AjustaPaineisProporcionais(StatusBar1, {m_paineis[0], m_paineis[1], m_paineis[2]});
    // Either value is enough to set a minimum; the other may stay 0, which sets no limit in that
    // direction.
    if (iMinWidth > 0 || iMinHeigth > 0)
        setMinimumSize(iMinWidth, iMinHeigth);
    if (bAjustarColumn)
        AjustaColunasGrade(DBGridPrincipal, 0);
}

bool TFormPadraoBrowse::FormKeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F5:
        CDSCADASTRO.refresh();
        // Written after the refresh, because the data change signals put the record count in this
        // same panel.
        m_paineis[0]->setText(QStringLiteral("Dados em exibição atualizados com sucesso."));
        return true;
    case Qt::Key_F1:
        AbreAjuda(QStringLiteral("inicial.htm"));
        return true;
    case Qt::Key_F7:
        VisualizaGradeHTML();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter opens the record only from the grid, so that it keeps its usual effect in other
        // controls. On an empty list the key is still consumed.
        if (QApplication::focusWidget() == DBGridPrincipal && event->modifiers() == Qt::NoModifier) {
            if (!CDSCADASTRO.isEmpty())
                DBGridPrincipalDblClick();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool TFormPadraoBrowse::DBGridPrincipalKeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F1:
        AbreAjuda(QStringLiteral("inicial.htm"));
        return true;
    case Qt::Key_F3:
        if (ImageButtonProcura->isEnabled())
            ImageButtonProcura->Click();
        return true;
    case Qt::Key_F5:
        m_paineis[0]->setText(QStringLiteral("Atualizando dados em exibição"));
        // Lets the panel repaint now; the refresh blocks the event loop, and the text would
        // otherwise not be seen until it was replaced.
        QApplication::processEvents();
        CDSCADASTRO.refresh();
        m_paineis[0]->setText(QStringLiteral("Dados em exibição atualizados com sucesso."));
        return true;
    case Qt::Key_Insert:
        if (ImageButtonNovo->isEnabled())
            ImageButtonNovo->Click();
        return true;
    case Qt::Key_Delete:
        // Needs no test of the button's state here, as ImageButtonExcluirClick asks ValidaExclusao
        // before doing anything.
        ImageButtonExcluir->Click();
        return true;
    default:
        return false;
    }
}

void TFormPadraoBrowse::DBGridPrincipalDblClick()
{
    if (!CDSCADASTRO.isEmpty())
        ImageButtonAlterarClick();
}

void TFormPadraoBrowse::DBGridPrincipalTitleClick(int coluna)
{
    // The remaining packets are read before the sort, so that the order covers the whole list and
    // not just the rows scrolled to so far.
    LeTodosRegistros(CDSCADASTRO);
    OrdenaGridPelaColuna(DBGridPrincipal, coluna, true);
}

void TFormPadraoBrowse::DBGridPrincipalDrawColumnCell(GridCell &celula)
{
    const Field *status = CDSCADASTRO.findField(QStringLiteral("STATUS"));
    // The row being painted is seldom the current record, so its value is taken by row number.
    // recNo counts from 1 and valueAt from 0: the first row reads valueAt(0), and recNo 0 is
    // passed over. Lists without a STATUS field keep their normal colour.
    if (status && celula.recNo > 0 &&
        CDSCADASTRO.valueAt(celula.recNo - 1, status->index()).toString() == QLatin1String("I"))
        celula.fontColor = platform::ui::colorFromTColor(kCorInativo);
    DesenhaGradeZebrada(DBGridPrincipal, celula, CorGradeZebrada);
}

// Runs on each data, record or state signal and overwrites panel 0, so a message meant to stay
// there has to be written after the operation that caused the signal.
void TFormPadraoBrowse::DSCADASTRODataChange()
{
    m_paineis[0]->setText(QString::number(CDSCADASTRO.recordCount()) + QStringLiteral(" Registros"));
    const bool temRegistros = CDSCADASTRO.active() && !CDSCADASTRO.isEmpty();
    ImageButtonAlterar->setEnabled(temRegistros);
    ImageButtonExcluir->setEnabled(temRegistros);
}

void TFormPadraoBrowse::CDSCADASTROAfterOpen()
{
    // Only pure date and time fields get a format; fields holding both keep theirs.
    for (int i = 0; i < CDSCADASTRO.fieldCount(); ++i) {
        Field &f = CDSCADASTRO.field(i);
        if (f.dataType() == platform::ftDate)
            f.setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        else if (f.dataType() == platform::ftTime)
            f.setDisplayFormat(QStringLiteral("HH:nn"));
    }
}

void TFormPadraoBrowse::ImageButtonNovoClick()
{
    AbreFormularioEdicao(false);
}

void TFormPadraoBrowse::ImageButtonAlterarClick()
{
    // Double click and Enter call this handler directly, without passing through the button, so
    // the state is tested here too.
    if (ImageButtonAlterar->isEnabled())
        AbreFormularioEdicao(true);
}

void TFormPadraoBrowse::focaPrimeiroControle()
{
    DBGridPrincipal->setFocus();
}

// Opens the edit dialog on the selected record, or on a new one when alterar is false. The dialog
// loads the record by primary key through its own query, and the browse dataset just supplies the
// key values. Without a FormEdicaoClass no dialog opens, but the list is still refreshed.
void TFormPadraoBrowse::AbreFormularioEdicao(bool alterar)
{
    const QStringList chave = Chave_Primaria_Tabela();
    int ultimoCodigo = 0;
    std::unique_ptr<TFPadraoFormGeral> dialogo;

    // afterwards, also when the dialog raised an error
    auto conclui = [&] {
        // The code has to be taken before the dialog is destroyed. After a new record saved as 57,
        // the refresh brings it into the list and locate puts the cursor on it; 0 means there is
        // no record to look for.
        if (dialogo)
            ultimoCodigo = dialogo->UltimoCodigo();
        focaPrimeiroControle();
        if (CDSCADASTRO.active())
            CDSCADASTRO.refresh();
        if (!scampocodigo.isEmpty() && ultimoCodigo > 0)
            CDSCADASTRO.locate(scampocodigo, QVariant(ultimoCodigo));
        // Cleared before the dialog is deleted, so that m_formCadastro does not point to a
        // destroyed object.
        m_formCadastro = nullptr;
        dialogo.reset();
    };

    try {
        if (FormEdicaoClass) {
            // The record is selected by its key, so a table without one cannot be edited here. The
            // error is thrown before the dialog exists, which conclui allows for.
            if (chave.isEmpty())
                throw platform::db::DbError(QStringLiteral("A tabela ") + stabela +
                                            QStringLiteral(" não tem chave primária."));
            dialogo.reset(FormEdicaoClass(this));
            m_formCadastro = dialogo.get();
            dialogo->setTabela(stabela);
            dialogo->CDSALTERACAO.close();
            dialogo->QRYALTERACAO->setSql(TConsultasPadraoBrowse::SqlRegistroPorChave(stabela, chave));
            for (const QString &k : chave) {
                // The browse statement has to return every key column, since the values come from
                // the selected row, and each parameter bears the name of its column. For a new
                // record, neutral values are bound in place of the selected key.
                const Field &campo = CDSCADASTRO.fieldByName(k);
                platform::db::Param &p = dialogo->QRYALTERACAO->param(k);
                const platform::FieldType tipo = campo.dataType();
                if (tipoInteiro(tipo))
                    p.setInteger(alterar ? campo.asInteger() : 0);
                else if (tipo == platform::ftDate)
                    p.setDate(alterar ? campo.asDate() : platform::TDateTime(0).date());
                else if (tipo == platform::ftTimeStamp || tipo == platform::ftDateTime)
                    p.setDateTime(alterar ? campo.asDateTime() : platform::TDateTime(0).toDateTime());
                else
                    p.setString(alterar ? campo.asString() : QString());
            }
            // Opened before edit() or append(), which need the table's fields to be loaded.
            dialogo->CDSALTERACAO.open();
            if (alterar) {
                dialogo->CDSALTERACAO.edit();
                dialogo->setTitleCaption(QStringLiteral("Alteração"));
                dialogo->icodigo =
                    scampocodigo.isEmpty() ? 0 : int(CDSCADASTRO.fieldByName(scampocodigo).asInteger());
            } else {
                dialogo->CDSALTERACAO.append();
                dialogo->setTitleCaption(QStringLiteral("Inclusão"));
                // The dialog receives -1 for a new record, the selected record's code for a
                // change, or 0 when the window has no code field.
                dialogo->icodigo = -1;
            }
            dialogo->exec();
        }
    } catch (...) {
        conclui();
        throw;
    }
    conclui();
}

// Deleting needs an open list, a selected record and an enabled button; the last lets a window
// forbid deletion by disabling the button.
bool TFormPadraoBrowse::ValidaExclusao()
{
    return CDSCADASTRO.active() && !CDSCADASTRO.isEmpty() && ImageButtonExcluir->isEnabled();
}

void TFormPadraoBrowse::ImageButtonExcluirClick()
{
    if (!ValidaExclusao())
        return;
    const bool excluido = ExcluiCadastroSelecionado();
    // The list is refreshed even when the user declined or the deletion failed.
    CDSCADASTRO.refresh();
    // after the refresh, whose record count would cover it
    if (excluido)
        m_paineis[0]->setText(QStringLiteral("Registro excluído com sucesso."));
    focaPrimeiroControle();
}

// Returns true only when the record was deleted; a refusal and an error both give false, and the
// error is shown here instead of reaching the caller.
bool TFormPadraoBrowse::ExcluiCadastroSelecionado()
{
    // MbDefButton2 makes No the default answer, so a hasty Enter deletes nothing.
    const int resposta = CaixaMensagemJanela(
        this, QStringLiteral("Confirma a exclusão definitiva do cadastro selecionado?"),
        QStringLiteral("Confirmação"), platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2);
    if (resposta != platform::AnswerYes)
        return false;
    try {
        ExcluiRegistroComFilhos(*m_conexao, stabela, TabelasFilho_Excluir, scampocodigo,
                                CDSCADASTRO.fieldByName(scampocodigo).value());
        return true;
    } catch (const std::exception &e) {
        // A database error carries its text as a QString; other exceptions have just what(), read
        // as UTF-8.
        const auto *erroBanco = dynamic_cast<const platform::db::DbError *>(&e);
        MostraMensagem(QStringLiteral("Não foi possível excluir.\r\n\r\n") +
                           (erroBanco ? erroBanco->message() : QString::fromUtf8(e.what())),
                       MessageKind::Warning);
        return false;
    }
}

void TFormPadraoBrowse::VisualizaGradeHTML()
{
    if (!CDSCADASTRO.active() || CDSCADASTRO.isEmpty())
        return;
    // One window hands its title to the page; for the others an empty title is passed.
    const QString titulo =
        windowTitle() == QLatin1String("Cadastro de Parcelamentos") ? windowTitle() : QString();
    const QString pagina = ExportaGridHTML(*m_conexao, DBGridPrincipal, titulo);
    AbreArquivo(pagina);
}

void TFormPadraoBrowse::MenuItemColunasClientesClick()
{
    TFormColunas dialogo(this);
    // The choice holds for this window alone: the dialog stores nothing for the employee.
    dialogo.bgravar_configuracao = false;
    dialogo.DBGrid_Origem = DBGridPrincipal;
    if (dialogo.exec() != platform::ui::mrOk)
        return;
    QVector<platform::dataset::GridColumn> colunas = ColunasGrid(DBGridPrincipal);
    // Tells a grid with columns of its own from one that shows a column per field; ColunasGrid
    // returns a list in both cases, so the difference has to be noted before the columns are set.
    const bool proprias = !DBGridPrincipal->dataModel()->columns().isEmpty();
    for (const auto &[texto, marcado] : dialogo.Itens()) {
        for (auto &coluna : colunas) {
            // Items are matched by title and the first match wins. Field and column are changed
            // together, so that the dataset and the grid agree on what is visible.
            if (coluna.title != texto)
                continue;
            if (Field *f = CDSCADASTRO.findField(coluna.fieldName))
                f->setVisible(marcado);
            coluna.visible = marcado;
            break;
        }
    }
    // Own columns are given back with their new visibility. For a grid without them, an empty list
    // keeps it on one column per field, governed by the field visibility just set.
    if (proprias)
        DBGridPrincipal->setColumns(colunas);
    else
        DBGridPrincipal->setColumns({});
}

} // namespace tavil::shared
