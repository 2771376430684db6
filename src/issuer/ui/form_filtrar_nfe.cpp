/*
 * Asks for the value by which one column of the NF-e list is to be filtered, in a small fixed-size
 * dialog. The constructor picks one of three inputs from the column: a customer search, a date
 * period or a plain text box. The text box also carries data for the others: it receives the
 * cell's value first, the customer and date inputs start from it, and on confirmation the
 * customer's name is copied back into it. So the text result is read from one place, while a
 * period is read from the two date boxes. Both clearing and filtering end in accept(), and the
 * limpar flag tells them apart.
 */
#include "issuer/ui/form_filtrar_nfe.h"

#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QToolButton>

#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_images.h"

namespace tavil::issuer {

namespace {

// Returns the pointer it was given, so creation, naming and assignment fit in one expression. It
// takes no ownership: the parent passed to the widget's constructor keeps that.
template <typename T> T *nomeado(T *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// The geometry is laid out by hand from this width: an 8-pixel margin on both sides leaves 342,
// and the last button ends at 240 + 110 = 350. Changing the width means moving the buttons and the
// date boxes as well.
constexpr int kLargura = 358;
constexpr int kAltura = 125;

} // namespace

// Puts the column title into the question, then shortens a doubled "da NFe". A title "Número"
// gives "Informe o(a) Número que pretende filtrar:", and "Chave da NFe da NFe" comes out as "Chave
// da NFe".
QString TfrmFiltrarNfe::TextoRotulo(const QString &tituloColuna)
{
    QString t = QStringLiteral("Informe o(a) :prCampo que pretende filtrar:");
    t.replace(QStringLiteral(":prCampo"), tituloColuna, Qt::CaseInsensitive);
    t.replace(QStringLiteral("da NFe da NFe"), QStringLiteral("da NFe"));
    return t;
}

TfrmFiltrarNfe::TfrmFiltrarNfe(platform::db::Connection &conexao, const TCampoGradeNFe &campo,
                               const QString &valorCelula, QWidget *parent)
    : QDialog(parent), m_conexao(conexao), m_campo(campo)
{
    setObjectName(QStringLiteral("frmFiltrarNfe"));
    setWindowTitle(QStringLiteral("Filtrar NFe"));
    setFixedSize(kLargura, kAltura);

    lbFiltro = nomeado(new QLabel(TextoRotulo(campo.titulo), this), "lbFiltro");
    lbFiltro->setGeometry(8, 6, kLargura - 16, 18);
    edFiltro = nomeado(new QLineEdit(this), "edFiltro");
    edFiltro->setMaxLength(44);
    edFiltro->setGeometry(8, 28, kLargura - 16, 24);
    // Nine digits at most: the largest entry, 999999999, still fits a 32-bit integer.
    if (campo.tipo == TTipoCampoNFe::Inteiro)
        edFiltro->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edFiltro));
    // Filled in whatever the column's type, because the customer and date inputs take their
    // starting value from this box further down.
    if (!valorCelula.isEmpty())
        edFiltro->setText(valorCelula);

    pnlDataPeriodo = nomeado(new QWidget(this), "pnlDataPeriodo");
    pnlDataPeriodo->setGeometry(8, 24, kLargura - 16, 56);
    auto *rotuloIni = new QLabel(QStringLiteral("Data Inicial"), pnlDataPeriodo);
    rotuloIni->setGeometry(0, 0, 160, 18);
    dtInicial = nomeado(new QDateEdit(pnlDataPeriodo), "dtInicial");
    dtInicial->setGeometry(0, 20, 160, 26);
    auto *rotuloFim = new QLabel(QStringLiteral("Data Final"), pnlDataPeriodo);
    rotuloFim->setGeometry(180, 0, 160, 18);
    dtFinal = nomeado(new QDateEdit(pnlDataPeriodo), "dtFinal");
    dtFinal->setGeometry(180, 20, 160, 26);
    for (QDateEdit *d : {dtInicial, dtFinal}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }

    PanelCliente = nomeado(new QWidget(this), "PanelCliente");
    PanelCliente->setAutoFillBackground(true);
    EditCliente = nomeado(new QLineEdit(PanelCliente), "EditCliente");
    btnFormasPesquisa = nomeado(new QToolButton(PanelCliente), "btnFormasPesquisa");
    btnFormasPesquisa->setToolTip(QStringLiteral("Formas de pesquisa"));
    btnFormasPesquisa->setText(QStringLiteral("..."));
    mnuFormasPesquisa = nomeado(new QMenu(this), "mnuFormasPesquisa");
    mniCampoInteiro = mnuFormasPesquisa->addAction(QStringLiteral("Campo inteiro"));
    mniComecandoCom = mnuFormasPesquisa->addAction(QStringLiteral("Começando com"));
    mniContendo = mnuFormasPesquisa->addAction(QStringLiteral("Contendo"));
    mnuFormasPesquisa->addSeparator();
    mniNomeFantasia = mnuFormasPesquisa->addAction(QStringLiteral("Procurar pelo Nome Fantasia"));
    for (QAction *a : {mniCampoInteiro, mniComecandoCom, mniContendo, mniNomeFantasia})
        a->setCheckable(true);
    mniComecandoCom->setChecked(true);
    // triggered comes from the user's choice and not from setChecked(), so escolheModo can set the
    // ticks without calling itself again.
    for (QAction *a : {mniCampoInteiro, mniComecandoCom, mniContendo})
        connect(a, &QAction::triggered, this, [this, a] { escolheModo(a); });
    // The fantasy name switches the searched column; the mode stays.
    connect(btnFormasPesquisa, &QToolButton::clicked, this,
            [this] { mnuFormasPesquisa->popup(QCursor::pos()); });
    DBGridCliente = nomeado(new QTableWidget(0, 2, PanelCliente), "DBGridCliente");
    DBGridCliente->setHorizontalHeaderLabels({QStringLiteral("NOME"), QStringLiteral("ID_CLIENTE")});
    DBGridCliente->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridCliente->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridCliente->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridCliente->verticalHeader()->hide();
    DBGridCliente->horizontalHeader()->setStretchLastSection(true);
    DBGridCliente->setColumnWidth(0, 250);
    DBGridCliente->hide();
    DBGridCliente->installEventFilter(this);
    EditCliente->installEventFilter(this);
    // One click copies the name and leaves the grid open for another choice; a double click also
    // closes it and moves on to the filter button. That button is created further down, which
    // works because the lambda reads the member only when it runs.
    connect(DBGridCliente, &QTableWidget::cellClicked, this, [this] { copiaClienteDaGrade(false); });
    connect(DBGridCliente, &QTableWidget::cellDoubleClicked, this, [this] {
        copiaClienteDaGrade(true);
        btnFiltrar->setFocus();
    });
    ajustaPainelCliente(false);

    btnLimpar = nomeado(new QPushButton(QStringLiteral("Limpar Filtro"), this), "btnLimpar");
    btnSair = nomeado(new QPushButton(QStringLiteral("ESC - Sair"), this), "btnSair");
    btnFiltrar = nomeado(new QPushButton(QStringLiteral("F3 - Filtrar"), this), "btnFiltrar");
    {
        // Each button keeps its own QIcon, so the image form is needed only inside this block.
        shared::TFormImagens imagens;
        btnLimpar->setIcon(imagens.Glifo(QStringLiteral("bitbtnLimpar")));
        btnSair->setIcon(imagens.Glifo(QStringLiteral("BitBtnCancelar")));
        btnFiltrar->setIcon(imagens.Glifo(QStringLiteral("BitBtnOK")));
    }
    btnLimpar->setGeometry(8, 88, 110, 30);
    btnSair->setGeometry(124, 88, 110, 30);
    btnFiltrar->setGeometry(240, 88, 110, 30);
    // With autoDefault off, a focused button passes Enter up to the dialog, where keyPressEvent
    // clicks it.
    for (QPushButton *b : {btnLimpar, btnSair, btnFiltrar})
        b->setAutoDefault(false);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        limpar = true;
        accept();
    });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnFiltrar, &QPushButton::clicked, this, &TfrmFiltrarNfe::btnFiltrarClick);

    // On show: one of the three inputs, over edFiltro.
    edFiltro->hide();
    pnlDataPeriodo->hide();
    PanelCliente->hide();
    // The customer column is recognised by its field name, in any case, and is tested before the
    // type, so it gets the search panel whatever its type is.
    if (campo.campo.toUpper() == QLatin1String("CLIENTE")) {
        PanelCliente->show();
        PanelCliente->raise();
        EditCliente->setText(edFiltro->text());
        EditCliente->setFocus();
    } else if (campo.tipo != TTipoCampoNFe::Data) {
        edFiltro->show();
        edFiltro->setFocus();
    } else {
        // Both ends start on the cell's day: "05/03/2024" opens the period from 5 March to 5
        // March. Text that is empty or not exactly in this format starts it on today.
        QDate d = QDate::fromString(edFiltro->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            d = QDate::currentDate();
        dtInicial->setDate(d);
        dtFinal->setDate(d);
        pnlDataPeriodo->show();
        dtInicial->setFocus();
    }
}

// Sizes the customer panel with or without the result grid. Closed, it ends at 28 + 26 = 54, above
// the buttons. Open, it ends at 28 + 89 = 117 and lies over the buttons, which start at 88; hence
// the raise() and the panel's filled background. F3 still filters while they are covered.
void TfrmFiltrarNfe::ajustaPainelCliente(bool comGrade)
{
    const int alturaEdit = 24;
    const int largura = kLargura - 16;
    EditCliente->setGeometry(0, 0, largura - 30, alturaEdit);
    btnFormasPesquisa->setGeometry(largura - 28, 0, 28, alturaEdit);
    if (comGrade) {
        PanelCliente->setGeometry(8, 28, largura, alturaEdit + 65);
        DBGridCliente->setGeometry(2, alturaEdit + 3, largura - 4, 60);
        DBGridCliente->show();
        PanelCliente->raise();
    } else {
        DBGridCliente->hide();
        PanelCliente->setGeometry(8, 28, largura, alturaEdit + 2);
    }
}

// Starting-with is both the initial tick and the fallback when neither of the other two modes is
// ticked.
TModoBuscaCliente TfrmFiltrarNfe::ModoBusca() const
{
    if (mniCampoInteiro->isChecked())
        return TModoBuscaCliente::CampoInteiro;
    if (mniContendo->isChecked())
        return TModoBuscaCliente::Contendo;
    return TModoBuscaCliente::ComecandoCom;
}

// Keeps one mode ticked at a time. Clicking the mode already ticked makes Qt untick it first, and
// this loop ticks it again. The loop also reaches the fantasy-name action, so choosing a mode
// clears that one; the separator is not checkable and is skipped.
void TfrmFiltrarNfe::escolheModo(QAction *modo)
{
    for (QAction *a : mnuFormasPesquisa->actions())
        if (a->isCheckable())
            a->setChecked(a == modo);
}

// Runs the search for the typed text and decides from the result where the focus goes. Row i of
// the grid is m_clientes[i], which copiaClienteDaGrade relies on, so the two must be refilled
// together and the grid must not be sorted on its own.
void TfrmFiltrarNfe::PesquisaCliente()
{
    const QString texto = EditCliente->text();
    if (texto.isEmpty())
        return;
    if (TemAspas(texto)) {
        // a pasted quote: nothing is searched
        shared::MostraMensagem(QString::fromUtf8(kMensagemAspas), shared::MessageKind::Information);
        return;
    }
    TResultadoBuscaCliente r;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The destructor restores the cursor when the block ends, even if the search throws, so
        // the wait cursor does not outlast the query.
        struct Restaura
        {
            ~Restaura() { QApplication::restoreOverrideCursor(); }
        } restaura;
        r = BuscaClientesFiltro(m_conexao, texto, ModoBusca(), mniNomeFantasia->isChecked());
    }
    EditCliente->setText(r.textoEdit);
    m_clientes = r.clientes;
    DBGridCliente->setRowCount(int(m_clientes.size()));
    for (int i = 0; i < m_clientes.size(); ++i) {
        DBGridCliente->setItem(i, 0, new QTableWidgetItem(m_clientes[i].nome));
        DBGridCliente->setItem(i, 1, new QTableWidgetItem(QString::number(m_clientes[i].idCliente)));
    }
    // Must come before the uses of first() below, which need at least one customer.
    if (m_clientes.isEmpty()) {
        ajustaPainelCliente(false);
        EditCliente->setFocus();
        return;
    }
    // A single exact match needs no choice: the name goes straight into the box and the next Enter
    // presses the filter button.
    if (r.unicoExato) {
        EditCliente->setText(m_clientes.first().nome);
        ajustaPainelCliente(false);
        btnFiltrar->setFocus();
        return;
    }
    ajustaPainelCliente(true);
    DBGridCliente->selectRow(0);
    // When the first name contains the text, the grid gets the focus and Enter takes that row.
    // Otherwise, as when a fantasy name matched a customer with a different name, the text stays
    // selected so that typing replaces it.
    if (m_clientes.first().nome.toUpper().contains(r.textoEdit.trimmed().toUpper())) {
        DBGridCliente->setFocus();
    } else {
        EditCliente->setFocus();
        EditCliente->selectAll();
    }
}

// Does nothing without a current row, or with one beyond the customers held.
void TfrmFiltrarNfe::copiaClienteDaGrade(bool esconde)
{
    const int linha = DBGridCliente->currentRow();
    if (linha < 0 || linha >= m_clientes.size())
        return;
    EditCliente->setText(m_clientes.at(linha).nome);
    if (esconde)
        ajustaPainelCliente(false);
}

// Tells the inputs apart by visibility, so it works only while the dialog is shown: before that,
// isVisible() is false for all of them and the plain text box would be checked.
void TfrmFiltrarNfe::btnFiltrarClick()
{
    const QString aviso = QStringLiteral("Informe o que deseja filtrar.");
    if (PanelCliente->isVisible()) {
        if (EditCliente->text().isEmpty()) {
            shared::MostraMensagem(aviso, shared::MessageKind::Information);
            EditCliente->setFocus();
            return;
        }
        // a customer's name may be longer than a typed filter
        edFiltro->setMaxLength(60);
        // setText() cuts to the current maximum length, so the limit has to be raised first: under
        // 44, a 50-character name would lose its last 6.
        edFiltro->setText(EditCliente->text());
        accept();
        return;
    }
    if (pnlDataPeriodo->isVisible()) {
        accept();
        return;
    }
    if (edFiltro->text().isEmpty()) {
        shared::MostraMensagem(aviso, shared::MessageKind::Information);
        edFiltro->setFocus();
        return;
    }
    accept();
}

// For a customer column this is the chosen name only after btnFiltrarClick has copied it. For a
// date column it still holds the cell's starting text, not the period.
QString TfrmFiltrarNfe::Filtro() const
{
    return edFiltro->text();
}

// Meaningful for date columns only, as is DataFinal: in the other modes the constructor sets
// neither date.
QDate TfrmFiltrarNfe::DataInicial() const
{
    return dtInicial->date();
}

QDate TfrmFiltrarNfe::DataFinal() const
{
    return dtFinal->date();
}

// Enter clicks the focused button and elsewhere moves to the next control, like Tab. The customer
// box and its grid never get that far with Enter, because eventFilter consumes it first.
void TfrmFiltrarNfe::keyPressEvent(QKeyEvent *ev)
{
    switch (ev->key()) {
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_F3:
        btnFiltrarClick();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (QWidget *w = focusWidget(); w && qobject_cast<QPushButton *>(w)) {
            static_cast<QPushButton *>(w)->click();
            return;
        }
        focusNextChild();
        return;
    default:
        QDialog::keyPressEvent(ev);
    }
}

// Accepting the ShortcutOverride makes Qt deliver F3 as an ordinary key press, which then reaches
// keyPressEvent.
bool TfrmFiltrarNfe::event(QEvent *ev)
{
    // F3 filters here: the main window's F3 (the correction letter) must not take it.
    if (ev->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(ev)->key() == Qt::Key_F3) {
        ev->accept();
        return true;
    }
    return QDialog::event(ev);
}

bool TfrmFiltrarNfe::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() != QEvent::KeyPress)
        return QDialog::eventFilter(obj, ev);
    auto *k = static_cast<QKeyEvent *>(ev);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (obj == EditCliente) {
        // Catches typed quotes only; pasted text does not come through here as a quote key, so
        // PesquisaCliente checks the whole text again.
        if (k->text() == QLatin1String("\"") || k->text() == QLatin1String("'")) {
            shared::MostraMensagem(QString::fromUtf8(kMensagemAspas), shared::MessageKind::Information);
            return true; // the key is dropped
        }
        if (enter) {
            PesquisaCliente();
            return true;
        }
        if (k->key() == Qt::Key_Down) {
            if (DBGridCliente->isVisible()) {
                DBGridCliente->setFocus();
                // Goes one row down and stops at the last: with 3 rows, row 0 leads to 1, and row
                // 2 stays at min(3, 2) = 2. Without a current row, -1 + 1 gives the first.
                const int proxima = std::min(DBGridCliente->currentRow() + 1, DBGridCliente->rowCount() - 1);
                DBGridCliente->selectRow(std::max(proxima, 0));
            } else {
                focusNextChild();
            }
            return true;
        }
    } else if (obj == DBGridCliente) {
        // Ctrl combinations and Delete are swallowed, so they reach neither the table nor the
        // dialog.
        if ((k->modifiers() & Qt::ControlModifier) || k->key() == Qt::Key_Delete)
            return true;
        if (enter) {
            copiaClienteDaGrade(true);
            EditCliente->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(obj, ev);
}

} // namespace tavil::issuer
