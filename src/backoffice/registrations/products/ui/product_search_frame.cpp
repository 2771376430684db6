/*
 * Runs a search box whose matches drop down in a grid, and a modal dialog built around the same
 * box. Text confirmed with Return goes to `m_pesquisa`, which fills `cdsEstoque`; the grid shows
 * that dataset through `m_ds`. A row picked by key, double click or automatic match passes through
 * `escolhe`, which emits `escolhido`, and the dialog accepts on that signal. Type and mode are
 * kept in `m_pesquisa`, so both must be set before a search runs.
 */
#include "backoffice/registrations/products/ui/product_search_frame.h"

#include <QActionGroup>
#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/dataset/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/system/program_values.h"

namespace tavil::backoffice {

namespace {
constexpr int kAlturaGrade = 149;
}

TFrPadrao_pesquisa::TFrPadrao_pesquisa(platform::db::Connection &conexao, QWidget *parent)
    : QWidget(parent), m_pesquisa(conexao), m_ds(std::make_unique<platform::dataset::DataSource>())
{
    setObjectName(QStringLiteral("PanelProduto"));
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(1);
    auto *linha = new QHBoxLayout;
    EditProduto = new QLineEdit;
    EditProduto->setObjectName(QStringLiteral("EditProduto"));
    // The filter sees Return and Down before the edit does; `eventFilter` turns them into a search
    // and a move into the results.
    EditProduto->installEventFilter(this);
    // `textEdited` comes from typing and not from `setText`, so upper-casing here does not call
    // itself again. `setText` sends the cursor to the end, hence the saved position: a letter
    // inserted at the start of a word leaves the cursor right after it.
    connect(EditProduto, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = EditProduto->cursorPosition();
        EditProduto->setText(t.toUpper());
        EditProduto->setCursorPosition(pos);
        if (t.trimmed().isEmpty())
            mostraResultados(false);
    });
    SpeedButtonProcuraProduto = new QToolButton;
    SpeedButtonProcuraProduto->setObjectName(QStringLiteral("SpeedButtonProcuraProduto"));
    SpeedButtonProcuraProduto->setText(QStringLiteral("..."));
    SpeedButtonProcuraProduto->setPopupMode(QToolButton::InstantPopup);
    PopupMenuPesquisaProduto = new QMenu(this);
    PopupMenuPesquisaProduto->setObjectName(QStringLiteral("PopupMenuPesquisaProduto"));
    auto *grupo = new QActionGroup(this);
    auto item = [&](const QString &texto, TModoPesquisa modo) {
        QAction *a = PopupMenuPesquisaProduto->addAction(texto);
        a->setCheckable(true);
        grupo->addAction(a);
        // `triggered` fires when the user picks the item, not on `setChecked`, so `setModo` can
        // tick the items without starting a search. Text already in the edit is searched again
        // under the new mode.
        connect(a, &QAction::triggered, this, [this, modo] {
            setModo(modo);
            if (!EditProduto->text().trimmed().isEmpty())
                EditProdutoKeyPress(Qt::Key_Return);
        });
        return a;
    };
    CampoInteiro = item(QStringLiteral("Campo inteiro"), TModoPesquisa::CampoInteiro);
    ComecandoCom = item(QStringLiteral("Começando com"), TModoPesquisa::ComecandoCom);
    Contendo = item(QStringLiteral("Contendo"), TModoPesquisa::Contendo);
    // Ticks the menu item only; `m_pesquisa` keeps its own starting mode until `setModo` is
    // called, so the two have to agree.
    ComecandoCom->setChecked(true);
    PopupMenuPesquisaProduto->addSeparator();
    Novo = PopupMenuPesquisaProduto->addAction(QStringLiteral("Novo..."));
    Novo->setShortcut(Qt::Key_Insert);
    // A hidden action does not answer its shortcut, so Insert stays free while this one is
    // invisible.
    Novo->setVisible(false);
    SpeedButtonProcuraProduto->setMenu(PopupMenuPesquisaProduto);
    linha->addWidget(EditProduto);
    linha->addWidget(SpeedButtonProcuraProduto);
    raiz->addLayout(linha);

    m_ds->setDataSet(&m_pesquisa.cdsEstoque());
    DBGridProdutos = new platform::ui::DBGrid;
    DBGridProdutos->setObjectName(QStringLiteral("DBGridProdutos"));
    DBGridProdutos->setDataSource(m_ds.get());
    // Tab skips the results; they are reached by mouse or with Down from the edit.
    DBGridProdutos->setFocusPolicy(Qt::ClickFocus);
    DBGridProdutos->setFixedHeight(kAlturaGrade);
    DBGridProdutos->setColumns({{QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("Ident."), 60},
                                {QStringLiteral("DESC_COM_NIVEL"), QStringLiteral("Produto/Serviço"), 380},
                                {QStringLiteral("PRC_VENDA"), QStringLiteral("Preço"), 80}});
    DBGridProdutos->setVisible(false);
    DBGridProdutos->onKeyDown = [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // 0 asks for the current row to be chosen, where Return would search again.
            EditProdutoKeyPress(0);
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            EditProduto->setFocus();
            return true;
        }
        return e->key() == Qt::Key_Delete || (e->modifiers() & Qt::ControlModifier);
    };
    connect(DBGridProdutos, &platform::ui::DBGrid::dblClick, this, [this] { EditProdutoKeyPress(0); });
    // Both tests matter: a search also moves the dataset while focus is still in the edit, and
    // without them the typed text would be overwritten by the first row.
    connect(m_ds.get(), &platform::dataset::DataSource::dataChanged, this, [this] {
        // Moving in the results shows the row's text in the edit.
        if (DBGridProdutos->isVisible() && DBGridProdutos->hasFocus())
            EditProduto->setText(m_pesquisa.textoAtual());
    });
    raiz->addWidget(DBGridProdutos);
}

TFrPadrao_pesquisa::~TFrPadrao_pesquisa()
{
    // `m_ds` is destroyed with the members, before the base class deletes the child widgets, so
    // the grid must let go of it first.
    DBGridProdutos->setDataSource(nullptr);
}

// Type 'C' replaces the columns and other types leave them alone, so a caller with its own columns
// sets them after this call.
void TFrPadrao_pesquisa::setTipo(QChar tipo)
{
    m_pesquisa.ctipo_estoque = tipo;
    if (tipo == QLatin1Char('C'))
        DBGridProdutos->setColumns({{QStringLiteral("ID_CLIENTE"), QStringLiteral("Código"), 60},
                                    {QStringLiteral("NOME"), QStringLiteral("Nome"), 300},
                                    {QStringLiteral("CPF_CNPJ"), QStringLiteral("CPF/CNPJ"), 130}});
}

void TFrPadrao_pesquisa::setModo(TModoPesquisa modo)
{
    m_pesquisa.modo = modo;
    CampoInteiro->setChecked(modo == TModoPesquisa::CampoInteiro);
    ComecandoCom->setChecked(modo == TModoPesquisa::ComecandoCom);
    Contendo->setChecked(modo == TModoPesquisa::Contendo);
}

bool TFrPadrao_pesquisa::resultadosVisiveis() const
{
    return DBGridProdutos->isVisible();
}

void TFrPadrao_pesquisa::mostraResultados(bool mostra)
{
    DBGridProdutos->setVisible(mostra);
    adjustSize();
}

// The state and the text are set before the signal, so a receiver already finds them in place. The
// signal goes last because a receiver may close the window, as the dialog does.
void TFrPadrao_pesquisa::escolhe()
{
    m_pesquisa.bselecionado = true;
    tag = 7;
    EditProduto->setText(m_pesquisa.textoAtual());
    mostraResultados(false);
    focusNextChild();
    Q_EMIT escolhido();
}

// Any key other than 0 means search; the value itself is not looked at further. Blank text does
// nothing, and 0 is ignored without an open, non-empty result.
void TFrPadrao_pesquisa::EditProdutoKeyPress(int tecla)
{
    if (tecla == 0) {
        if (m_pesquisa.cdsEstoque().active() && !m_pesquisa.cdsEstoque().isEmpty())
            escolhe();
        return;
    }
    const QString texto = EditProduto->text().trimmed();
    if (texto.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString erro, ajustado;
    const bool ok = m_pesquisa.pesquisa(texto, &erro, &ajustado);
    // Restored before the result is tested, so the failure message does not appear under the wait
    // cursor.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        shared::MostraMensagem(erro, platform::MessageKind::Information);
        return;
    }
    if (ajustado != texto)
        EditProduto->setText(ajustado);
    mostraResultados(true);
    // Tests the text as the search adjusted it, not as typed. On a match `escolhe` hides the grid
    // just shown; otherwise the text is left selected so that typing replaces it.
    if (m_pesquisa.escolhaAutomatica(ajustado)) {
        escolhe();
        return;
    }
    EditProduto->selectAll();
}

// Only type 'E' must match a record on leaving: a blank edit takes the focus back, a match is
// rewritten as the record's text, and anything else is reported, cleared and focused again. With
// 'C' the text stays as typed.
void TFrPadrao_pesquisa::PanelProdutoExit()
{
    mostraResultados(false);
    if (m_pesquisa.ctipo_estoque != QLatin1Char('E'))
        return;
    const QString texto = EditProduto->text().trimmed();
    if (texto.isEmpty()) {
        EditProduto->setFocus();
        return;
    }
    if (m_pesquisa.confereSaida(texto)) {
        EditProduto->setText(m_pesquisa.textoAtual());
        return;
    }
    shared::MostraMensagem(QStringLiteral("Produto não encontrado no cadastro de estoque."),
                           platform::MessageKind::Information);
    EditProduto->clear();
    EditProduto->setFocus();
}

// Returning true consumes the key. In the dialog this keeps Return in the edit from also pressing
// the default button, which could close it before the user sees the results.
bool TFrPadrao_pesquisa::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == EditProduto && evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            EditProdutoKeyPress(Qt::Key_Return);
            return true;
        }
        if (k->key() == Qt::Key_Down && DBGridProdutos->isVisible()) {
            DBGridProdutos->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// --- TFormPesquisa

TFormPesquisa::TFormPesquisa(platform::db::Connection &conexao, const QString &texto, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormPesquisa"));
    setWindowTitle(QStringLiteral("Pesquisa"));
    auto *raiz = new QVBoxLayout(this);
    m_frame = new TFrPadrao_pesquisa(conexao);
    m_frame->setTipo(QLatin1Char('E'));
    // Upper-cased by hand, since `setText` does not reach the typing handler. The frame has no
    // parent yet; adding it to the layout gives it to the dialog.
    m_frame->EditProduto->setText(texto.toUpper());
    m_frame->DBGridProdutos->setColumns(
        {{QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("Ident."), 60},
         {QStringLiteral("DESC_COM_NIVEL"), QStringLiteral("Produto/Serviço"), 420}});
    m_frame->DBGridProdutos->setFixedHeight(260);
    raiz->addWidget(m_frame);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    raiz->addWidget(botoes);
    // OK accepts the current row without passing through `escolhe`, so `bselecionado` and `tag`
    // are not set on this path. With no rows the dialog stays open.
    connect(botoes, &QDialogButtonBox::accepted, this, [this] {
        if (m_frame->cdsEstoque().active() && !m_frame->cdsEstoque().isEmpty())
            accept();
    });
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_frame, &TFrPadrao_pesquisa::escolhido, this, &QDialog::accept);
    resize(520, 360);
    // the logged-in employee's search mode of the module in use
    aplicaModoFuncionario(shared::NumeroModulo(shared::ModuloAtual), shared::CodigoFuncionarioLogado);
}

// Called from the constructor, so the mode is in place before `showEvent` searches. When no mode
// is found for the employee, the frame keeps the one it has.
void TFormPesquisa::aplicaModoFuncionario(int idModulo, int idFuncionario)
{
    if (const auto modo = ModoPesquisaFuncionario(m_conexao, idModulo, idFuncionario))
        m_frame->setModo(*modo);
}

void TFormPesquisa::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_F1) {
        shared::AbreAjuda(QStringLiteral("inicial.htm"));
        return;
    }
    QDialog::keyPressEvent(evento);
}

void TFormPesquisa::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // The dialog's results are a list to pick from: the search runs at once without choosing by itself.
    const QString texto = m_frame->EditProduto->text().trimmed();
    // Calls the search directly because `EditProdutoKeyPress` could choose a single match and
    // close the dialog while it is opening. Showing the dialog again with results still visible
    // does not repeat the search.
    if (!texto.isEmpty() && !m_frame->resultadosVisiveis()) {
        QString erro;
        if (m_frame->pesquisa().pesquisa(texto, &erro))
            m_frame->DBGridProdutos->setVisible(true);
        else
            shared::MostraMensagem(erro, platform::MessageKind::Information);
    }
    m_frame->EditProduto->setFocus();
}

} // namespace tavil::backoffice
