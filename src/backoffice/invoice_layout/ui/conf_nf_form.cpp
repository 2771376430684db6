/*
 * Lets the user edit the print layout of a pre-printed invoice form, series by series, beside a
 * preview window. Choosing a series sets idSermod and recarrega fills linhas from the database;
 * linhas then feeds the grid through cdsLayout, the controls at the top and the preview. Writes of
 * rows and settings go through grava, which reloads afterwards, so the screen shows what is
 * stored. The sheet for one row and the panel for a new series are hidden until needed, and while
 * one is open the rest is disabled. Focus events, caught by eventFilter, load the series and move
 * the grid to the row being set.
 */
#include "backoffice/invoice_layout/ui/conf_nf_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include "backoffice/invoice_layout/ui/layout_preview.h"
#include "platform/core/message_hook.h"
#include "platform/dataset/data_source.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/browse/ui/browse_controls.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/ui/form_helpers.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/supervisor_dialogs.h"

namespace tavil::backoffice {

namespace {

// The position is the section code: ComboBoxGrupoChange compares the index with GRUPO, so "Fatura"
// at index 3 shows the rows with "3". Index 0 shows all. An entry put in the middle would shift
// the codes after it.
const QStringList kGrupos = {QStringLiteral("Todos"),
                             QStringLiteral("Cabeçalho"),
                             QStringLiteral("Destinatário / Remetente"),
                             QStringLiteral("Fatura"),
                             QStringLiteral("Produtos"),
                             QStringLiteral("Serviços"),
                             QStringLiteral("Cálculo Impostos"),
                             QStringLiteral("Transportador / Volumes Transportados"),
                             QStringLiteral("Dados Adicionais / Rodapé"),
                             QStringLiteral("Outros")};

// The range also limits values set by code: a QSpinBox cuts a value outside it to the nearest
// bound.
QSpinBox *spin(QWidget *pai, const char *nome, int minimo, int maximo, const QString &dica = QString())
{
    auto *s = new QSpinBox(pai);
    s->setObjectName(QLatin1String(nome));
    s->setRange(minimo, maximo);
    s->setToolTip(dica);
    return s;
}

// Buttons in a QDialog are auto-default, so Enter in another control could press one. This is
// turned off because keyPressEvent uses Enter to move to the next control.
QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

// The OK and Cancelar buttons at the foot of a sheet, named prefix + "Ok" / "Cancelar".
void botoesFicha(QFormLayout *ficha, QWidget *pai, const char *prefixo, QPushButton *&ok,
                 QPushButton *&cancelar)
{
    // The joined name is a temporary that lives until the end of the statement, long enough for
    // botao to make its own string of it. The buttons are handed back through the reference
    // parameters, and pai owns them.
    ok = botao(pai, (QByteArray(prefixo) + "Ok").constData(), QStringLiteral("OK"));
    cancelar = botao(pai, (QByteArray(prefixo) + "Cancelar").constData(), QStringLiteral("Cancelar"));
    auto *linha = new QHBoxLayout;
    linha->addStretch(1);
    linha->addWidget(ok);
    linha->addWidget(cancelar);
    ficha->addRow(linha);
}

// An edit that takes up to the given number of digits. Empty counts as valid, so editingFinished
// also comes from an edit left blank, and the slots have to test for that.
QLineEdit *digitos(QWidget *pai, const char *nome, int quantos)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(quantos);
    e->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(quantos)), e));
    return e;
}

} // namespace

// Builds all controls once and reads no series yet; that happens in showEvent. Without a given
// connection the main one is used, which must exist by then.
TFormConfNF::TFormConfNF(QWidget *parent, platform::db::Connection *conexao)
    : QDialog(parent), m_conexao(conexao ? *conexao : *shared::ConexaoPrincipal),
      m_fonte(new platform::dataset::DataSource(this))
{
    setObjectName(QStringLiteral("FormConfNF"));
    setWindowTitle(QStringLiteral("Configuração de impressão de Nota Fiscal Matricial"));
    auto *l = new QVBoxLayout(this);

    PanelTopo = new QWidget(this);
    PanelTopo->setObjectName(QStringLiteral("PanelTopo"));
    auto *topo = new QGridLayout(PanelTopo);
    topo->setContentsMargins(0, 0, 0, 0);
    DBLookupComboBoxSerieModelo = new QComboBox(PanelTopo);
    DBLookupComboBoxSerieModelo->setObjectName(QStringLiteral("DBLookupComboBoxSerieModelo"));
    btnNova = botao(PanelTopo, "btnNova", QStringLiteral("Nova"));
    ComboBoxEspacamento = new QComboBox(PanelTopo);
    ComboBoxEspacamento->setObjectName(QStringLiteral("ComboBoxEspacamento"));
    ComboBoxEspacamento->addItems({QStringLiteral("1/6"), QStringLiteral("1/8"), QStringLiteral("7/72")});
    // The upper limit is the 200 lines a laid-out page can have.
    SpinEditPagina = spin(PanelTopo, "SpinEditPagina", 10, 200,
                          QStringLiteral("Defina o número máximo de linhas de impressão do formulário + a "
                                         "quantidade de linhas para o avanço do papel."));
    const QString dicaItens = QStringLiteral("Defina o número máximo de ítens por página.");
    SpinEditProdPorPagina = spin(PanelTopo, "SpinEditProdPorPagina", 1, 200, dicaItens);
    SpinEditServPorPagina = spin(PanelTopo, "SpinEditServPorPagina", 1, 200, dicaItens);
    ComboBoxGrupo = new QComboBox(PanelTopo);
    ComboBoxGrupo->setObjectName(QStringLiteral("ComboBoxGrupo"));
    ComboBoxGrupo->addItems(kGrupos);
    const auto rotulo = [&](const QString &texto, QWidget *controle) {
        auto *r = new QLabel(texto, PanelTopo);
        r->setBuddy(controle);
        return r;
    };
    topo->addWidget(rotulo(QStringLiteral("Série/Modelo:"), DBLookupComboBoxSerieModelo), 0, 0);
    topo->addWidget(DBLookupComboBoxSerieModelo, 0, 1);
    topo->addWidget(btnNova, 0, 2);
    topo->addWidget(rotulo(QStringLiteral("Espaçamento:"), ComboBoxEspacamento), 1, 0);
    topo->addWidget(ComboBoxEspacamento, 1, 1);
    topo->addWidget(rotulo(QStringLiteral("Tamanho da página:"), SpinEditPagina), 2, 0);
    topo->addWidget(SpinEditPagina, 2, 1);
    topo->addWidget(rotulo(QStringLiteral("Nº de itens p/ página - Produtos:"), SpinEditProdPorPagina), 3, 0);
    topo->addWidget(SpinEditProdPorPagina, 3, 1);
    topo->addWidget(rotulo(QStringLiteral("Serviços:"), SpinEditServPorPagina), 4, 0);
    topo->addWidget(SpinEditServPorPagina, 4, 1);
    topo->addWidget(rotulo(QStringLiteral("Filtro:"), ComboBoxGrupo), 5, 0);
    topo->addWidget(ComboBoxGrupo, 5, 1, 1, 2);
    topo->setColumnStretch(1, 1);
    l->addWidget(PanelTopo);

    auto *botoes = new QHBoxLayout;
    btnAlterar = botao(this, "btnAlterar", QStringLiteral("Alterar"));
    btnNovo = botao(this, "btnNovo", QStringLiteral("Novo"));
    btnImprimir = botao(this, "btnImprimir", QStringLiteral("Imprimir"));
    btnRegua = botao(this, "btnRegua", QStringLiteral("Régua"));
    btnMais = botao(this, "btnMais", QStringLiteral("..."));
    // QPushButton does not take ownership of a menu set on it, so the menu gets the button as its
    // parent.
    auto *menu = new QMenu(btnMais);
    actInserirDuplicatas = menu->addAction(QStringLiteral("Inserir duplicatas (K até T)"));
    actInserirDuplicatas->setObjectName(QStringLiteral("InserirDuplicatas"));
    btnMais->setMenu(menu);
    for (QPushButton *b : {btnAlterar, btnNovo, btnImprimir, btnRegua, btnMais})
        botoes->addWidget(b);
    botoes->addStretch(1);
    l->addLayout(botoes);

    // The order of these fields is the order of the values in each row built by preencheGrade; the
    // two must be changed together.
    cdsLayout.objectName = QStringLiteral("cdsLayout");
    cdsLayout.addField(QStringLiteral("ID_NF"), platform::ftInteger);
    cdsLayout.addField(QStringLiteral("INFORMACAO"), platform::ftString, 35);
    cdsLayout.addField(QStringLiteral("LINHA"), platform::ftInteger);
    cdsLayout.addField(QStringLiteral("COLUNA"), platform::ftInteger);
    cdsLayout.addField(QStringLiteral("TAMANHO"), platform::ftInteger);
    cdsLayout.addField(QStringLiteral("ATIVO"), platform::ftString, 1);
    cdsLayout.addField(QStringLiteral("MASCARA"), platform::ftString, 30);
    cdsLayout.addField(QStringLiteral("GRUPO"), platform::ftString, 1);
    cdsLayout.createDataSet();
    m_fonte->setDataSet(&cdsLayout);
    DBGridPrincipal = new platform::ui::DBGrid(this);
    DBGridPrincipal->setObjectName(QStringLiteral("DBGridPrincipal"));
    DBGridPrincipal->setDataSource(m_fonte);
    // ID_NF and GRUPO are not shown: the key serves to find a row again, the section to filter and
    // colour it.
    DBGridPrincipal->setColumns({{QStringLiteral("INFORMACAO"), QStringLiteral("Informação"), 190},
                                 {QStringLiteral("LINHA"), QStringLiteral("Linha"), 40},
                                 {QStringLiteral("COLUNA"), QStringLiteral("Coluna"), 45},
                                 {QStringLiteral("TAMANHO"), QStringLiteral("Tamanho"), 55},
                                 {QStringLiteral("ATIVO"), QStringLiteral("Ativo"), 35},
                                 {QStringLiteral("MASCARA"), QStringLiteral("Máscara"), 130}});
    // Stripes are drawn first, then the text takes the colour of its section. recNo counts from 1
    // and valueAt from 0, hence the minus one; a selected row keeps its selection colours.
    DBGridPrincipal->onDrawColumnCell = [this](platform::ui::GridCell &c) {
        shared::DesenhaGradeZebrada(DBGridPrincipal, c, 0);
        if (c.recNo <= 0 || c.selected)
            return;
        c.fontColor = CorGrupoLayout(
            cdsLayout.valueAt(c.recNo - 1, cdsLayout.fieldByName(QStringLiteral("GRUPO")).index())
                .toString());
    };
    // True tells the grid that the key was dealt with. Enter on a row highlights its element in
    // the preview, as a click does, instead of moving on.
    DBGridPrincipal->onKeyDown = [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier))
            return true; // rows are never deleted here
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            DBGridPrincipalClick();
            return true;
        }
        return false;
    };
    l->addWidget(DBGridPrincipal, 1);

    PanelFicha = new QGroupBox(this);
    PanelFicha->setObjectName(QStringLiteral("PanelFicha"));
    auto *lf = new QFormLayout(PanelFicha);
    edtInformacao = new QLineEdit(PanelFicha);
    edtInformacao->setObjectName(QStringLiteral("edtInformacao"));
    // The name is not typed: it comes from the row being edited or, for a new row, from
    // ComboBoxTipo.
    edtInformacao->setReadOnly(true);
    ComboBoxTipo = new QComboBox(PanelFicha);
    ComboBoxTipo->setObjectName(QStringLiteral("ComboBoxTipo"));
    ComboBoxTipo->addItems({QStringLiteral("Caractere Normal"), QStringLiteral("Caractere Comprimido"),
                            QStringLiteral("Texto Fixo")});
    // Stored positions pass through these ranges when the sheet opens: a line of 250 is shown as
    // 200, and OK writes 200.
    SpinEditLinha = spin(PanelFicha, "SpinEditLinha", 0, 200);
    SpinEditColuna = spin(PanelFicha, "SpinEditColuna", 0, 132);
    ComboBoxAtivo = new QComboBox(PanelFicha);
    ComboBoxAtivo->setObjectName(QStringLiteral("ComboBoxAtivo"));
    ComboBoxAtivo->addItems({QStringLiteral("S"), QStringLiteral("N")});
    edtMascara = new QLineEdit(PanelFicha);
    edtMascara->setObjectName(QStringLiteral("edtMascara"));
    // The same length as the MASCARA field of cdsLayout.
    edtMascara->setMaxLength(30);
    lf->addRow(edtInformacao);
    lf->addRow(ComboBoxTipo);
    lf->addRow(QStringLiteral("Linha:"), SpinEditLinha);
    lf->addRow(QStringLiteral("Coluna:"), SpinEditColuna);
    lf->addRow(QStringLiteral("Ativo:"), ComboBoxAtivo);
    lf->addRow(QStringLiteral("Máscara:"), edtMascara);
    botoesFicha(lf, PanelFicha, "btnFicha", btnFichaOk, btnFichaCancelar);
    PanelFicha->hide();
    l->addWidget(PanelFicha);

    PanelNovaNF = new QGroupBox(this);
    PanelNovaNF->setObjectName(QStringLiteral("PanelNovaNF"));
    auto *ln = new QFormLayout(PanelNovaNF);
    edtSerie = digitos(PanelNovaNF, "edtSerie", 3);
    edtModelo = digitos(PanelNovaNF, "edtModelo", 2);
    edtProxima = digitos(PanelNovaNF, "edtProxima", 6);
    ln->addRow(QStringLiteral("Série:"), edtSerie);
    ln->addRow(QStringLiteral("Modelo:"), edtModelo);
    ln->addRow(QStringLiteral("Nº Próxima NF:"), edtProxima);
    botoesFicha(ln, PanelNovaNF, "btnNova", btnNovaOk, btnNovaCancelar);
    PanelNovaNF->hide();
    l->addWidget(PanelNovaNF);

    // activated comes from the user's choice alone, so CarregaSeries can fill the list and set its
    // index without loading a series. The filter below uses currentIndexChanged instead, so that
    // setting it by code refilters the grid.
    connect(DBLookupComboBoxSerieModelo, qOverload<int>(&QComboBox::activated), this,
            &TFormConfNF::EscolheSerie);
    connect(ComboBoxGrupo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TFormConfNF::ComboBoxGrupoChange);
    connect(ComboBoxEspacamento, qOverload<int>(&QComboBox::activated), this,
            &TFormConfNF::ComboBoxEspacamentoExit);
    // editingFinished comes on Enter and on leaving the box, not at each step of the arrows, so a
    // value is written once settled and not for each number passed on the way.
    connect(SpinEditPagina, &QSpinBox::editingFinished, this, &TFormConfNF::SpinEditPaginaExit);
    connect(SpinEditProdPorPagina, &QSpinBox::editingFinished, this, [this] { SpinEditItensExit(false); });
    connect(SpinEditServPorPagina, &QSpinBox::editingFinished, this, [this] { SpinEditItensExit(true); });
    connect(btnAlterar, &QPushButton::clicked, this, &TFormConfNF::btnAlterarClick);
    connect(DBGridPrincipal, &platform::ui::DBGrid::dblClick, this, &TFormConfNF::btnAlterarClick);
    connect(DBGridPrincipal, &QTableView::clicked, this, &TFormConfNF::DBGridPrincipalClick);
    connect(DBGridPrincipal, &platform::ui::DBGrid::titleClick, this,
            [this](int coluna) { shared::OrdenaGridPelaColuna(DBGridPrincipal, coluna, false); });
    connect(btnNovo, &QPushButton::clicked, this, &TFormConfNF::btnNovoClick);
    connect(ComboBoxTipo, qOverload<int>(&QComboBox::activated), this, &TFormConfNF::ComboBoxTipoExit);
    connect(btnFichaOk, &QPushButton::clicked, this, &TFormConfNF::btnFichaOkClick);
    connect(btnFichaCancelar, &QPushButton::clicked, this, &TFormConfNF::FechaFicha);
    connect(btnNova, &QPushButton::clicked, this, &TFormConfNF::btnNovaClick);
    // Both edits lead to the same check, since series and model identify the entry together and
    // either may be filled last.
    connect(edtSerie, &QLineEdit::editingFinished, this, &TFormConfNF::ConfereSerieNova);
    connect(edtModelo, &QLineEdit::editingFinished, this, &TFormConfNF::ConfereSerieNova);
    connect(btnNovaOk, &QPushButton::clicked, this, &TFormConfNF::btnNovaOkClick);
    // Giving up on a new series brings the list back if a series was chosen before; otherwise the
    // rows stay disabled.
    connect(btnNovaCancelar, &QPushButton::clicked, this, [this] {
        PanelNovaNF->hide();
        habilitaLista(idSermod != 0);
        PanelTopo->setEnabled(true);
    });
    connect(btnImprimir, &QPushButton::clicked, this, &TFormConfNF::btnImprimirClick);
    connect(btnRegua, &QPushButton::clicked, this, &TFormConfNF::btnReguaClick);
    connect(actInserirDuplicatas, &QAction::triggered, this, &TFormConfNF::InserirDuplicatasClick);
    // The filter watches focus on the controls that each stand for a layout row, and on the series
    // list, whose entering and leaving close and open the rows.
    for (QWidget *w : controlesDeConfiguracao())
        w->installEventFilter(this);
    DBLookupComboBoxSerieModelo->installEventFilter(this);
    topo->setVerticalSpacing(2);
    resize(460, 720);
    // No series is chosen yet, so nothing that works on rows may be used.
    habilitaLista(false);
}

// The filters come off before the preview is deleted, because closing a window can move the focus
// and eventFilter would then work on a form that is going away.
TFormConfNF::~TFormConfNF()
{
    for (QWidget *w : controlesDeConfiguracao())
        w->removeEventFilter(this);
    DBLookupComboBoxSerieModelo->removeEventFilter(this);
    delete m_preview;
}

// Each time the form is opened the series are read anew and a new preview is made. A spontaneous
// event comes from the window system, such as restoring a minimized window, and must not throw
// away the user's place.
void TFormConfNF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // under the main window, at its left edge, down to the bottom of the screen
    if (const QRect area = shared::AreaAcopladaAbaixoJanelaPrincipal(); !area.isNull())
        setGeometry(area.left(), area.top(), 400, std::max(area.height(), 300));
    // Rows may already be loaded here, when there is just one series, before the new preview
    // exists; the redesenhaPreview at the end is what draws them in it.
    CarregaSeries();
    delete m_preview;
    m_preview = new TFormLayOutDaNotaFiscal(this);
    m_preview->FormActivate(this);
    m_preview->show();
    redesenhaPreview();
}

// A spontaneous hide, such as minimizing, keeps the preview.
void TFormConfNF::hideEvent(QHideEvent *event)
{
    // closed by any way (close button, Esc, the opener): the preview goes with it
    if (!event->spontaneous())
        delete m_preview;
    QDialog::hideEvent(event);
}

void TFormConfNF::keyPressEvent(QKeyEvent *event)
{
    // Enter moves to the next control (not from a button or the list); in edits, Up and Down move back
    // and forth
    QWidget *foco = focusWidget();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && foco && !qobject_cast<QAbstractButton *>(foco) && foco != DBGridPrincipal) {
        focusNextChild();
        return;
    }
    // A spin box has the focus itself, not its inner edit, so Up and Down go on changing its
    // number. The arrows move the focus in plain text edits.
    if (qobject_cast<QLineEdit *>(foco) && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        event->key() == Qt::Key_Up ? focusPreviousChild() : focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Watches without consuming: each event is passed on at the end, so the controls still behave as
// usual.
bool TFormConfNF::eventFilter(QObject *objeto, QEvent *evento)
{
    // Entering the series list closes the rows until a series is chosen again; leaving it chooses the
    // series shown, or closes the window when there is none (not when going to "Nova", which creates one).
    if (objeto == DBLookupComboBoxSerieModelo &&
        (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        // Opening the drop-down or switching to another window also moves the focus, and neither
        // means the user left the list. Nothing is done either while the form is not visible or
        // the panel for a new series is open.
        if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason && isVisible() &&
            PanelNovaNF->isHidden()) {
            if (evento->type() == QEvent::FocusIn) {
                habilitaLista(false);
                PanelTopo->setFixedHeight(40);
                // The rows are emptied first, then grid and preview are redrawn from the empty
                // list. idSermod is kept, and leaving the list loads the rows again.
                linhas.clear();
                preencheGrade();
                redesenhaPreview();
            } else if (DBLookupComboBoxSerieModelo->currentIndex() >= 0) {
                EscolheSerie(DBLookupComboBoxSerieModelo->currentIndex());
            } else if (QApplication::focusWidget() != btnNova) {
                // Queued, so the form closes after the focus change has finished and not in the
                // middle of its event.
                QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
            }
        }
    }
    // leaving the spacing list for another control of this window (not its drop-down, not another window)
    if (evento->type() == QEvent::FocusOut && objeto == ComboBoxEspacamento) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason)
            ComboBoxEspacamentoExit();
    }
    // Takes the grid to the layout row the control writes: with "1/8" chosen, entering the spacing
    // list goes to the row "@ ESP 1/8".
    if (evento->type() == QEvent::FocusIn) {
        if (objeto == ComboBoxEspacamento)
            posicionaNaLinha(QStringLiteral("@ ESP ") + ComboBoxEspacamento->currentText());
        else if (objeto == SpinEditPagina)
            posicionaNaLinha(QStringLiteral("@ TAM PAG"));
        else if (objeto == SpinEditProdPorPagina)
            posicionaNaLinha(QStringLiteral("@ NUMPROD"));
        else if (objeto == SpinEditServPorPagina)
            posicionaNaLinha(QStringLiteral("@ NUMSERV"));
    }
    return QDialog::eventFilter(objeto, evento);
}

// Goes back to the state with no series chosen and fills the list again. Items are added in the
// order of the vector, so an index of the list is an index of series, which EscolheSerie relies
// on.
void TFormConfNF::CarregaSeries()
{
    series = CarregaSeriesNF(m_conexao);
    idSermod = 0;
    linhas.clear();
    preencheGrade();
    habilitaLista(false);
    PanelTopo->setFixedHeight(40);
    DBLookupComboBoxSerieModelo->clear();
    for (const TSerieNF &s : series)
        DBLookupComboBoxSerieModelo->addItem(s.SERIEMODELO, s.ID_SERMOD);
    // A combo box selects its first item by itself when it was empty; -1 undoes that, so no series
    // looks chosen while idSermod is 0.
    DBLookupComboBoxSerieModelo->setCurrentIndex(-1);
    // With a single series there is nothing to choose: it is loaded at once and its name becomes
    // the window title.
    if (series.size() == 1) {
        DBLookupComboBoxSerieModelo->setCurrentIndex(0);
        setWindowTitle(series.front().SERIEMODELO);
        EscolheSerie(0);
    }
}

// An index outside the vector, such as the -1 of an empty selection, is ignored. The rows are read
// again even when the same series is chosen.
void TFormConfNF::EscolheSerie(int indice)
{
    if (indice < 0 || indice >= int(series.size()))
        return;
    idSermod = series[size_t(indice)].ID_SERMOD;
    // Reads by idSermod, so that has to be set first.
    recarrega();
    PanelTopo->setFixedHeight(160);
    // A new series starts with all sections shown; if another one was selected, this change also
    // refilters the grid.
    ComboBoxGrupo->setCurrentIndex(0);
    habilitaLista(true);
}

// Reads the rows of the current series and shows them everywhere: controls, grid, preview. It
// replaces linhas, so a pointer got from linhaAtual() is no longer valid after it. With idSermod 0
// the list is empty and the database is not read.
void TFormConfNF::recarrega()
{
    linhas = idSermod ? CarregaLayout(m_conexao, idSermod) : std::vector<TLinhaLayoutNF>();
    // No signal of the spin boxes goes out while stored values are put in them. A setting the
    // layout does not have leaves its box as it was.
    const QSignalBlocker b1(SpinEditPagina), b2(SpinEditProdPorPagina), b3(SpinEditServPorPagina);
    if (const auto pagina = TamanhoPagina(linhas))
        SpinEditPagina->setValue(*pagina);
    if (const auto itens = ItensPorPagina(linhas, false))
        SpinEditProdPorPagina->setValue(*itens);
    if (const auto itens = ItensPorPagina(linhas, true))
        SpinEditServPorPagina->setValue(*itens);
    // Setting the text by code does not raise activated, so showing the stored spacing does not
    // write it again.
    const QString espacamento = EspacamentoEscolhido(linhas);
    if (!espacamento.isEmpty())
        ComboBoxEspacamento->setCurrentText(espacamento);
    preencheGrade();
    redesenhaPreview();
}

// Loads linhas into the grid and goes back to the row that was current, found by its key because
// its position may have changed. A key of 0 means there was none.
void TFormConfNF::preencheGrade()
{
    const int atual = cdsLayout.isEmpty() ? 0 : cdsLayout.fieldByName(QStringLiteral("ID_NF")).asInteger();
    std::vector<QVector<QVariant>> rows;
    for (const TLinhaLayoutNF &x : linhas)
        rows.push_back({x.ID_NF, x.INFORMACAO, x.LINHA, x.COLUNA, x.TAMANHO, x.ATIVO, x.MASCARA, x.GRUPO});
    cdsLayout.loadRows(std::move(rows));
    // The filter is set again on the newly loaded rows, before the search for the old row.
    ComboBoxGrupoChange();
    if (atual)
        cdsLayout.locate(QStringLiteral("ID_NF"), atual);
}

void TFormConfNF::ComboBoxGrupoChange()
{
    const QString grupo = QString::number(ComboBoxGrupo->currentIndex());
    cdsLayout.setFilter([grupo](const platform::dataset::RecordView &r) {
        return r.value(QStringLiteral("GRUPO")).toString().trimmed() == grupo;
    });
    cdsLayout.setFiltered(ComboBoxGrupo->currentIndex() > 0);
}

// The series list and btnNova are left out on purpose of this switch: with the rows disabled they
// are the way to choose or create a series. Blocking those as well is done by disabling PanelTopo.
void TFormConfNF::habilitaLista(bool habilita)
{
    DBGridPrincipal->setEnabled(habilita);
    for (QWidget *w : std::initializer_list<QWidget *>{
             btnAlterar, btnNovo, btnImprimir, btnRegua, btnMais, ComboBoxEspacamento, SpinEditPagina,
             SpinEditProdPorPagina, SpinEditServPorPagina, ComboBoxGrupo})
        w->setEnabled(habilita);
}

// Finds the row by its CAMPO, trimmed and compared exactly, and moves the grid to its key. Without
// such a row the grid stays where it is.
void TFormConfNF::posicionaNaLinha(const QString &campo)
{
    for (const TLinhaLayoutNF &x : linhas)
        if (x.CAMPO.trimmed() == campo) {
            cdsLayout.locate(QStringLiteral("ID_NF"), x.ID_NF);
            return;
        }
}

void TFormConfNF::redesenhaPreview()
{
    if (m_preview)
        m_preview->FormClick(linhas);
}

// One list for installing and removing the event filter, so both act on the same controls.
QList<QWidget *> TFormConfNF::controlesDeConfiguracao() const
{
    return {ComboBoxEspacamento, SpinEditPagina, SpinEditProdPorPagina, SpinEditServPorPagina};
}

// Runs a write and reloads in either case: after a success to show what was stored, after a
// failure to put the old values back in the controls. The write runs before grava returns, so
// callers may capture locals by reference.
bool TFormConfNF::grava(const std::function<void()> &escrita)
{
    try {
        escrita();
        recarrega();
        return true;
    } catch (const std::exception &e) {
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados.\r") +
                                   QString::fromUtf8(e.what()),
                               shared::MessageKind::Error);
        recarrega();
        return false;
    }
}

// The row under the grid's cursor as an element of linhas, searched by key since sorting and
// filtering change the grid's order. Null when the grid is empty or the key is not found; valid
// until linhas is next loaded or cleared.
const TLinhaLayoutNF *TFormConfNF::linhaAtual() const
{
    if (cdsLayout.isEmpty())
        return nullptr;
    const int id = int(cdsLayout.fieldByName(QStringLiteral("ID_NF")).asInteger());
    for (const TLinhaLayoutNF &x : linhas)
        if (x.ID_NF == id)
            return &x;
    return nullptr;
}

void TFormConfNF::ComboBoxEspacamentoExit()
{
    if (!idSermod)
        return;
    // Taken before the write because the reload sets the list from the stored spacing. The same
    // text then finds the row to go to.
    const QString escolhido = ComboBoxEspacamento->currentText();
    if (grava([&] { GravaEspacamento(m_conexao, idSermod, escolhido); }))
        posicionaNaLinha(QStringLiteral("@ ESP ") + escolhido);
}

// Without a series there is no layout to write to. The value is copied first since the reload
// inside grava sets this box again.
void TFormConfNF::SpinEditPaginaExit()
{
    if (!idSermod)
        return;
    const int valor = SpinEditPagina->value();
    grava([&] { GravaTamanhoPagina(m_conexao, idSermod, valor); });
}

void TFormConfNF::SpinEditItensExit(bool servicos)
{
    if (!idSermod)
        return;
    const int valor = (servicos ? SpinEditServPorPagina : SpinEditProdPorPagina)->value();
    grava([&] { GravaItensPorPagina(m_conexao, idSermod, servicos, valor); });
}

// The spacing and page size rows are set by their controls at the top, so the focus goes there and
// no sheet opens. The rows "@ NUMPROD" and "@ NUMSERV" do open it.
void TFormConfNF::btnAlterarClick()
{
    const TLinhaLayoutNF *x = linhaAtual();
    if (!x)
        return;
    const QString campo = x->CAMPO.trimmed();
    if (campo.startsWith(QLatin1String("@ ESP"))) {
        ComboBoxEspacamento->setFocus();
        return;
    }
    if (campo.startsWith(QLatin1String("@ TAM"))) {
        SpinEditPagina->setFocus();
        return;
    }
    abreFicha(*x);
}

// Works on a copy in ficha, so neither a reload nor Cancelar touches the row in linhas. FechaFicha
// is the counterpart that undoes the locking done here.
void TFormConfNF::abreFicha(const TLinhaLayoutNF &x)
{
    ficha = x;
    edtInformacao->setText(ficha.INFORMACAO);
    SpinEditLinha->setValue(ficha.LINHA);
    SpinEditColuna->setValue(ficha.COLUNA);
    // Anything but "N" counts as active, so a row with an empty ATIVO is shown as "S".
    ComboBoxAtivo->setCurrentText(ficha.ATIVO.trimmed() == QLatin1String("N") ? QStringLiteral("N")
                                                                              : QStringLiteral("S"));
    edtMascara->setText(ficha.MASCARA);
    // A row without a name is a new one or has no type yet; it gets the type list, with nothing
    // chosen. A named row starts at its line number.
    const bool semNome = ficha.INFORMACAO.trimmed().isEmpty();
    ComboBoxTipo->setVisible(semNome);
    ComboBoxTipo->setCurrentIndex(-1);
    // The list and the top panel are locked while the sheet is open, so the series cannot change
    // under the row being edited.
    habilitaLista(false);
    PanelTopo->setEnabled(false);
    PanelFicha->show();
    (semNome ? static_cast<QWidget *>(ComboBoxTipo) : static_cast<QWidget *>(SpinEditLinha))->setFocus();
}

// The new row lives in ficha alone until OK writes it, so cancelling leaves nothing to undo.
void TFormConfNF::btnNovoClick()
{
    if (!idSermod)
        return;
    TLinhaLayoutNF nova; // key 0, active, section "9"
    nova.ID_SERMOD = idSermod;
    abreFicha(nova);
}

// The chosen type gives the row its name, field, size and first mask. "Caractere Comprimido", for
// example, sets CAMPO "@ CAR Compr", size 1 and the mask "@& CHR(15)". With nothing chosen the row
// stays unnamed and OK will not write it.
void TFormConfNF::ComboBoxTipoExit()
{
    const QString tipo = ComboBoxTipo->currentText();
    if (tipo.isEmpty())
        return;
    ficha.INFORMACAO = tipo;
    const QString t = tipo.toUpper();
    if (t == QLatin1String("TEXTO FIXO")) {
        ficha.MASCARA.clear();
        ficha.CAMPO = QStringLiteral("@R");
        ficha.TAMANHO = 30;
    } else if (t == QLatin1String("CARACTERE COMPRIMIDO")) {
        ficha.MASCARA = QStringLiteral("@& CHR(15)");
        ficha.CAMPO = QStringLiteral("@ CAR Compr");
        ficha.TAMANHO = 1;
    } else if (t == QLatin1String("CARACTERE NORMAL")) {
        ficha.MASCARA = QStringLiteral("@& CHR(18)");
        ficha.CAMPO = QStringLiteral("@ CAR Normal");
        ficha.TAMANHO = 1;
    }
    edtInformacao->setText(ficha.INFORMACAO);
    // The edit must follow the new mask because btnFichaOkClick takes the mask from it, including
    // what the user changes afterwards.
    edtMascara->setText(ficha.MASCARA);
}

// A row without a name is not written; the sheet just closes. Key, CAMPO, TAMANHO and GRUPO are
// not in the sheet's edits and go back as they stand in ficha.
void TFormConfNF::btnFichaOkClick()
{
    if (!ficha.INFORMACAO.trimmed().isEmpty()) {
        ficha.LINHA = SpinEditLinha->value();
        ficha.COLUNA = SpinEditColuna->value();
        ficha.ATIVO = ComboBoxAtivo->currentText();
        ficha.MASCARA = edtMascara->text();
        ficha.ID_SERMOD = idSermod;
        const TLinhaLayoutNF gravar = ficha;
        grava([&] { GravaLinhaLayout(m_conexao, gravar); });
    }
    // Also after a failed write, which grava has already reported.
    FechaFicha();
}

// Used by both OK and Cancelar. The controls are enabled before the grid gets the focus, as a
// disabled widget cannot take it.
void TFormConfNF::FechaFicha()
{
    ficha = TLinhaLayoutNF();
    PanelFicha->hide();
    PanelTopo->setEnabled(true);
    habilitaLista(idSermod != 0);
    redesenhaPreview();
    DBGridPrincipal->setFocus();
}

void TFormConfNF::btnNovaClick()
{
    if (shared::CaixaMensagem(QStringLiteral("Cadastrar uma nova série de Nota Fiscal ? "), windowTitle(),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    edtSerie->clear();
    edtModelo->clear();
    edtProxima->clear();
    // ConfereSerieNova may have disabled the button in an earlier use of the panel; the edits are
    // empty again, so it starts enabled.
    btnNovaOk->setEnabled(true);
    habilitaLista(false);
    PanelTopo->setEnabled(false);
    PanelNovaNF->show();
    edtSerie->setFocus();
}

// Waits until both parts are filled: with series "2" and no model nothing is looked up. When the
// pair exists OK stays disabled, and changing either part checks again.
void TFormConfNF::ConfereSerieNova()
{
    if (edtSerie->text().isEmpty() || edtModelo->text().isEmpty())
        return;
    const bool existe = SerieJaCadastrada(m_conexao, edtSerie->text(), edtModelo->text());
    btnNovaOk->setEnabled(!existe);
    if (existe)
        shared::MostraMensagem(MensagemSerieJaCadastrada(), shared::MessageKind::Warning);
}

void TFormConfNF::btnNovaOkClick()
{
    // The result is the text of a refusal, empty when the series was created. The supervisor's
    // password is asked through the function passed along, so CriaSerieNF decides when to ask.
    const QString recusa = CriaSerieNF(m_conexao, {edtSerie->text(), edtModelo->text(), edtProxima->text()},
                                       [] { return shared::SolicitaSenhaSupervisor(QString(), true, true); });
    if (!recusa.isEmpty()) {
        // The panel stays open with what was typed, so the user can correct it and try again.
        shared::MostraMensagem(recusa, shared::MessageKind::Warning);
        return;
    }
    PanelNovaNF->hide();
    PanelTopo->setEnabled(true);
    // The list is read again so that it includes the new series. It is then up to the user to
    // choose it, unless it is the single one.
    CarregaSeries();
    redesenhaPreview();
}

// Prints the list of rows, not an invoice: the grid is exported to an HTML page, which is then
// opened. An empty path means there is no page to open.
void TFormConfNF::btnImprimirClick()
{
    if (cdsLayout.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Não há dados a exibir."), shared::MessageKind::Information);
        return;
    }
    const QString pagina = shared::ExportaGridHTML(m_conexao, DBGridPrincipal,
                                                   QStringLiteral("Relatório de Configuração de NF"));
    if (!pagina.isEmpty())
        shared::AbreArquivo(pagina);
}

// Uses the rows now loaded and the station's ini file. The returned text is the reason of a
// failure, empty when there is none to show.
void TFormConfNF::btnReguaClick()
{
    const QString falha = ImprimeRegua(linhas, shared::ArquivoIniLocal);
    if (!falha.isEmpty())
        shared::MostraMensagem(falha, shared::MessageKind::Warning);
}

// False means the extra instalment fields were already there, so a second use adds nothing and no
// reload is needed.
void TFormConfNF::InserirDuplicatasClick()
{
    if (!idSermod)
        return;
    if (!InsereDuplicatasExtras(m_conexao, idSermod)) {
        shared::MostraMensagem(MensagemDuplicatasJaAdicionadas(), shared::MessageKind::Information);
        return;
    }
    shared::MostraMensagem(QStringLiteral("Campos adicionados com sucesso!"),
                           shared::MessageKind::Information);
    recarrega();
}

// Highlights by the row's INFORMACAO, not by its key. With no current row or no preview a click
// does nothing.
void TFormConfNF::DBGridPrincipalClick()
{
    if (const TLinhaLayoutNF *x = linhaAtual(); x && m_preview)
        m_preview->DestacaElemento(x->INFORMACAO);
}

// Registers a function that creates the form under its class name. The main connection is read
// when the form is created, not here, so this may run before it is set; the new form belongs to
// dono.
void InstalaLayoutNotaFiscal()
{
    shared::RegistraFormulario(QStringLiteral("TFormConfNF"), [](QWidget *dono) -> QWidget * {
        return new TFormConfNF(dono, shared::ConexaoPrincipal);
    });
}

} // namespace tavil::backoffice
