/*
 * Form-level helpers for windows, grids and input controls: tab order, sizes fitted to the screen,
 * opening of forms, grid painting and sorting, and enabling of controls by type. Most act at once
 * on the widgets they are given. Others leave something behind that works later: an event filter
 * on a window, key handlers on a grid, a validator on an edit. The sort direction of a grid is
 * kept in its column titles, so sorting and title marking depend on each other.
 */
#include "shared/routines/ui/form_helpers.h"

#include <algorithm>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolTip>

#include "platform/core/message_hook.h"
#include "platform/dataset/client_dataset.h"
#include "platform/db/query.h"
#include "platform/ui/colors.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "platform/ui/modal_result.h"

namespace tavil::shared {

namespace {

// The items of a layout in the order they are seen.
QList<QLayoutItem *> ItensEmOrdemVisual(QLayout *layout)
{
    // Form layouts are read row by row, label before field, and grids by cell. Other layouts keep
    // their index order.
    QList<QLayoutItem *> itens;
    if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        for (int linha = 0; linha < form->rowCount(); ++linha)
            for (auto papel : {QFormLayout::LabelRole, QFormLayout::FieldRole, QFormLayout::SpanningRole})
                if (QLayoutItem *item = form->itemAt(linha, papel))
                    itens << item;
        return itens;
    }
    if (auto *grade = qobject_cast<QGridLayout *>(layout)) {
        struct Celula
        {
            int linha, coluna;
            QLayoutItem *item;
        };
        QList<Celula> celulas;
        for (int i = 0; i < grade->count(); ++i) {
            int linha = 0, coluna = 0, linhas = 0, colunas = 0;
            grade->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
            celulas.push_back({linha, coluna, grade->itemAt(i)});
        }
        // A grid layout lists its items as they were added, which need not be how they are seen:
        // cell (1,0) added before (0,1) comes after it here. The stable sort keeps the adding
        // order of items that start in the same cell.
        std::stable_sort(celulas.begin(), celulas.end(), [](const Celula &a, const Celula &b) {
            return a.linha != b.linha ? a.linha < b.linha : a.coluna < b.coluna;
        });
        for (const Celula &c : celulas)
            itens << c.item;
        return itens;
    }
    for (int i = 0; i < layout->count(); ++i)
        itens << layout->itemAt(i);
    return itens;
}

} // namespace

// Finds the first control inside `area` that Tab can reach, following the window's focus chain.
// Controls in `porUltimo` are taken only when no other qualifies; null when there is none at all.
QWidget *PrimeiroControleTab(QWidget *area, const QList<QWidget *> &porUltimo)
{
    if (!area)
        return nullptr;
    QWidget *janela = area->window();
    QWidget *reserva = nullptr;
    // The focus chain is a ring, so coming back to the window ends the search.
    for (QWidget *w = janela->nextInFocusChain(); w && w != janela; w = w->nextInFocusChain()) {
        // isVisibleTo(janela) is also true before the window is shown, so this can pick the first
        // control while the form is still being prepared.
        if (!area->isAncestorOf(w) || !w->isEnabled() || !w->isVisibleTo(janela) ||
            !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (!porUltimo.contains(w))
            return w;
        if (!reserva)
            reserva = w;
    }
    return reserva;
}

// Links the controls of a layout into one tab chain after `anterior` and returns the last one
// linked. Passing that result to the next call continues the chain over several layouts; the
// recursion into nested layouts and panels does the same.
QWidget *OrdemTabulacaoVisual(QLayout *layout, QWidget *anterior)
{
    if (!layout)
        return anterior;
    for (QLayoutItem *item : ItensEmOrdemVisual(layout)) {
        if (QLayout *interno = item->layout()) {
            anterior = OrdemTabulacaoVisual(interno, anterior);
            continue;
        }
        QWidget *w = item->widget();
        if (!w)
            continue;
        // Only a container that takes no Tab itself is opened. One with TabFocus is a stop of its
        // own, and its inner controls are not reordered.
        if ((w->focusPolicy() & Qt::TabFocus) == 0 && w->layout()) {
            anterior = OrdemTabulacaoVisual(w->layout(), anterior); // a panel: its controls in place
            continue;
        }
        if ((w->focusPolicy() & Qt::TabFocus) == 0)
            continue;
        // Without a previous control, the first one found only starts the chain.
        if (anterior)
            QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
    return anterior;
}

void DimensionaNaTela(QWidget *janela, QSize pedido)
{
    const QScreen *tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    const QRect livre = tela ? tela->availableGeometry() : QRect(0, 0, 1366, 768);
    // room for the window manager's frame and title bar
    constexpr int kMoldura = 16, kTitulo = 40;
    // A request of 1600 x 700 on the fallback area of 1366 x 768 becomes 1350 x 700: the width is
    // cut to 1366 - 16, and the height is under 768 - 40 = 728.
    janela->resize(qMin(pedido.width(), livre.width() - kMoldura),
                   qMin(pedido.height(), livre.height() - kTitulo));
}

namespace {

// Widens a window until the content of its scroll area fits without horizontal scrolling, as far
// as the screen allows. It is a child of the window and dies with it; the area is held by QPointer
// because it may be destroyed earlier.
class AlargaAoConteudo : public QObject
{
public:
    AlargaAoConteudo(QWidget *janela, QScrollArea *area) : QObject(janela), m_janela(janela), m_area(area)
    {
        janela->installEventFilter(this);
        // Only the widget in the area at this moment is watched, so the content must be set before
        // the helper is installed.
        if (area->widget())
            area->widget()->installEventFilter(this);
    }

protected:
    // at the showing, and when the fields grow while shown (a page shown, a section opened)
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool mostra = watched == m_janela && event->type() == QEvent::Show;
        const bool cresce = m_area && watched == m_area->widget() && event->type() == QEvent::LayoutRequest &&
                            m_janela->isVisible();
        if ((mostra || cresce) && m_area && m_area->widget()) {
            // Room for the vertical bar is counted even while it is hidden, since its appearance
            // would narrow the viewport.
            const int barra = m_area->verticalScrollBar()->sizeHint().width();
            const int falta =
                m_area->widget()->minimumSizeHint().width() + barra - m_area->viewport()->width();
            // Content of 500 with a bar of 15 in a viewport of 480 lacks 35, and the window grows
            // by that. Content that becomes narrower does not bring the window back.
            if (falta > 0)
                DimensionaNaTela(m_janela, QSize(m_janela->width() + falta, m_janela->height()));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_janela;
    QPointer<QScrollArea> m_area;
};

} // namespace

void AlargaAoConteudoAoMostrar(QWidget *janela, QScrollArea *area)
{
    new AlargaAoConteudo(janela, area);
}

using namespace platform::ui;

// Opens a form in one of two ways. With `novo` a form is made on each call, and a dialog is run
// and destroyed before returning. Without it the form in `referencia` is reused while it exists.
// The result is a dialog's own only when it was run here; a form merely shown or brought to the
// front returns mrCancel.
int AbreFormulario(const std::function<QWidget *()> &cria, QPointer<QWidget> &referencia, QWidget *travar,
                   bool novo, Qt::WindowStates estado, int tag)
{
    auto criaTravado = [&] {
        // Painting is switched back on only if it was switched off here, so a widget already
        // locked by the caller stays locked.
        const bool travado = travar && travar->updatesEnabled();
        if (travado)
            travar->setUpdatesEnabled(false);
        QWidget *f = cria();
        if (travado)
            travar->setUpdatesEnabled(true);
        f->setProperty("Tag", tag);
        return f;
    };
    if (novo) {
        referencia = criaTravado();
        auto *dialogo = qobject_cast<QDialog *>(referencia.data());
        if (!dialogo) {
            referencia->show();
            return mrCancel;
        }
        int resultado = mrCancel;
        // The dialog must not survive an error raised while it runs: it is destroyed and the
        // reference emptied before the error goes on to the caller.
        try {
            resultado = dialogo->exec();
        } catch (...) {
            delete referencia.data();
            referencia = nullptr;
            throw;
        }
        // The QPointer reads null if the dialog was already destroyed during exec(), and deleting
        // null does nothing.
        delete referencia.data();
        referencia = nullptr;
        return resultado;
    }
    if (referencia) {
        // A minimised form returns in the state asked for. One that is not minimised keeps its
        // state and only comes to the front.
        if (referencia->windowState() & Qt::WindowMinimized)
            referencia->setWindowState(estado);
        else {
            referencia->raise();
            referencia->activateWindow();
        }
        return mrCancel;
    }
    referencia = criaTravado();
    referencia->setWindowState(estado);
    if (auto *dialogo = qobject_cast<QDialog *>(referencia.data()))
        return dialogo->exec();
    referencia->show();
    return mrCancel;
}

// The window is not used: the question goes to the application's message hook, whose answer is
// returned.
int CaixaMensagemJanela(QWidget *, const QString &texto, const QString &titulo, int flags)
{
    return platform::messageHook().ask(texto, titulo, flags);
}

void ReabreQuery(platform::db::Query &query, const QString &sql)
{
    query.close();
    query.setSql(sql);
    query.open();
}

// Sets the colours of one cell in steps where the later one wins: the band of alternate rows
// first, the selection last.
void DesenhaGradeZebrada(DBGrid *grade, GridCell &celula, int cor)
{
    // A `cor` of 0 asks for the default tone, so black cannot be chosen as the band colour.
    const QColor tom = colorFromTColor(cor == 0 ? 15987689 : cor);
    if (celula.datasetEmpty) {
        celula.brush = tom;
        celula.drawValue = false;
        return;
    }
    const bool amarelo = celula.brush.isValid() && tcolorFromColor(celula.brush) == clYellow;
    // Odd records (1, 3, 5) take the tone and even ones keep their brush. A yellow brush set
    // before this call is kept as a highlight.
    if (!amarelo && celula.recNo % 2 == 1 && (!celula.selected || !celula.gridFocused))
        celula.brush = tom;
    // The Active colour group is asked for by name, so the selected row looks the same when the
    // grid loses the focus.
    if (celula.selected) {
        celula.bold = true;
        celula.brush = grade->palette().color(QPalette::Active, QPalette::Highlight);
        celula.fontColor = grade->palette().color(QPalette::Active, QPalette::HighlightedText);
    }
}

// Runs `escolhe` on a double click or Enter, provided the list has rows at that moment. It
// replaces the grid's onKeyDown, so it has to come before VoltaParaPesquisaComEsc, which wraps the
// handler it finds.
void EscolheNaLista(DBGrid *lista, const std::function<void()> &escolhe)
{
    const auto temLinhas = [lista] { return lista->dataSet() && !lista->dataSet()->isEmpty(); };
    QObject::connect(lista, &DBGrid::dblClick, lista, [temLinhas, escolhe] {
        if (temLinhas())
            escolhe();
    });
    lista->onKeyDown = [temLinhas, escolhe](QKeyEvent *e) {
        if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || !temLinhas())
            return false;
        escolhe();
        return true;
    };
}

void VoltaParaPesquisaComEsc(DBGrid *lista, QWidget *pesquisa)
{
    // `antes` copies the handler in place before the assignment replaces it; keys not treated here
    // go on to it. Ctrl and Delete are consumed and reach neither that handler nor the grid.
    lista->onKeyDown = [pesquisa, antes = lista->onKeyDown](QKeyEvent *e) {
        switch (e->key()) {
        case Qt::Key_Escape:
            pesquisa->setFocus();
            return true;
        case Qt::Key_Control:
        case Qt::Key_Delete:
            return true;
        default:
            return antes && antes(e);
        }
    };
}

namespace {

// Moves the sort mark to one column. Any mark on the shown columns is removed first, so a single
// title carries it and marks do not pile up: "»Nome" sorted downwards becomes "Nome" and then
// "«Nome".
void marcaTitulo(DBGrid *grade, int coluna, bool descendente)
{
    const QString asc = QStringLiteral("»"), desc = QStringLiteral("«");
    for (int i = 0; i < grade->columnCountShown(); ++i) {
        const QString titulo = grade->columnTitle(i);
        if (titulo.startsWith(asc) || titulo.startsWith(desc))
            grade->setColumnTitle(i, titulo.mid(1, 99));
    }
    grade->setColumnTitle(coluna, (descendente ? desc : asc) + grade->columnTitle(coluna));
}

} // namespace

void OrdenaGridPelaColuna(DBGrid *grade, int coluna, bool alterna)
{
    platform::dataset::ClientDataSet *ds = grade->dataSet();
    if (!ds || !ds->active())
        return;
    // The title is the only memory of the direction: "»" means ascending now, so this click
    // descends. No mark or "«" gives ascending, and repeated clicks alternate. It has to be read
    // before marcaTitulo rewrites the titles.
    const bool descendente = alterna && grade->columnTitle(coluna).startsWith(QStringLiteral("»"));
    platform::dataset::Field *campo = grade->columnField(coluna);
    // A column without a field, a blob or a field that is not a data field cannot be sorted; order
    // and mark stay as they were.
    if (!campo || campo->isBlob() || !campo->isDataField())
        return;
    // All rows are brought in first, so that the order covers the whole result and not just the
    // part fetched so far.
    ds->fetchAll();
    // The index in use is released before the definitions are cleared, and the new order is set on
    // a clean state.
    ds->setIndexName(QString());
    ds->setIndexFieldNames(QString());
    ds->clearIndexDefs();
    if (!descendente)
        ds->setIndexFieldNames(campo->fieldName());
    else {
        // Ascending order needs only the field name. Descending goes through a named index
        // definition, as NOME_DESC for the field NOME.
        const QString nome = campo->fieldName() + QStringLiteral("_DESC");
        ds->addIndexDef(nome, campo->fieldName(), true);
        ds->setIndexName(nome);
    }
    marcaTitulo(grade, coluna, descendente);
}

// Marks a column as ascending without sorting, for data that already comes in that order. The next
// alternating OrdenaGridPelaColuna on it then gives descending.
void MarcaColunaOrdenada(DBGrid *grade, int coluna)
{
    if (grade && coluna >= 0 && coluna < grade->columnCountShown())
        marcaTitulo(grade, coluna, false);
}

namespace {

// Paints the background of an input. A negative `cor` means the application's normal input colour.
// A disabled control takes its parent's window colour and so blends into the form.
void corDeFundo(QWidget *w, bool habilita, int cor)
{
    QPalette p = w->palette();
    if (habilita) {
        p.setColor(QPalette::Base,
                   cor < 0 ? QApplication::palette(w).color(QPalette::Base) : colorFromTColor(cor));
    } else {
        const QWidget *pai = w->parentWidget();
        p.setColor(QPalette::Base, pai ? pai->palette().color(QPalette::Window) : p.color(QPalette::Window));
    }
    w->setPalette(p);
}

void paradaTab(QWidget *w, bool habilita)
{
    // A disabled control still takes the focus by mouse, so a read-only text can be selected and
    // copied, but Tab passes over it.
    w->setFocusPolicy(habilita ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace

// Enables or disables a control in the way its type needs: some are really disabled, while text
// inputs become read-only. The order of the tests matters, as a derived class must come before its
// base: QDateTimeEdit is also a QAbstractSpinBox and would otherwise end up read-only instead of
// disabled.
void HabilitaControle(bool habilita, QWidget *controle, bool limpa, int cor)
{
    if (!controle)
        return;
    // Values are cleared only on disabling. Date, multi-line text and spin controls keep theirs
    // even when `limpa` is given.
    const bool limpar = !habilita && limpa;
    if (auto *lk = qobject_cast<DBLookupComboBox *>(controle)) {
        lk->setEnabled(habilita);
        lk->setReadOnly(!habilita);
        corDeFundo(lk, habilita, cor);
        paradaTab(lk, habilita);
        if (limpar)
            lk->setKeyValue(QVariant());
    } else if (auto *cb = qobject_cast<QComboBox *>(controle)) {
        cb->setEnabled(habilita);
        corDeFundo(cb, habilita, cor);
        if (limpar)
            cb->setCurrentIndex(-1);
    } else if (auto *de = qobject_cast<DBEdit *>(controle)) {
        de->setReadOnlyControl(!habilita);
        corDeFundo(de, habilita, cor);
        paradaTab(de, habilita);
        // Clearing writes to the record, so it happens only while the dataset is being edited or
        // inserted; otherwise the value stays.
        if (limpar && de->field()) {
            const auto s = de->field()->dataSet()->state();
            if (s == platform::dataset::DataSetState::Edit || s == platform::dataset::DataSetState::Insert)
                de->field()->clear();
        }
    } else if (auto *dt = qobject_cast<QDateTimeEdit *>(controle)) {
        dt->setEnabled(habilita);
        corDeFundo(dt, habilita, cor);
    } else if (auto *le = qobject_cast<QLineEdit *>(controle)) {
        le->setReadOnly(!habilita);
        corDeFundo(le, habilita, cor);
        paradaTab(le, habilita);
        if (limpar)
            le->clear();
    } else if (auto *gb = qobject_cast<QGroupBox *>(controle)) {
        gb->setEnabled(habilita);
        paradaTab(gb, habilita);
        if (limpar)
            for (QRadioButton *rb : gb->findChildren<QRadioButton *>()) {
                // An auto-exclusive group does not let its checked button be unchecked, so
                // exclusivity is lifted for the change and then restored.
                rb->setAutoExclusive(false);
                rb->setChecked(false);
                rb->setAutoExclusive(true);
            }
    } else if (auto *ck = qobject_cast<QCheckBox *>(controle)) {
        ck->setEnabled(habilita);
        corDeFundo(ck, habilita, cor);
        if (limpar)
            ck->setChecked(false);
    } else if (auto *te = qobject_cast<QTextEdit *>(controle)) {
        te->setReadOnly(!habilita);
        corDeFundo(te, habilita, cor);
        paradaTab(te, habilita);
    } else if (auto *pt = qobject_cast<QPlainTextEdit *>(controle)) {
        pt->setReadOnly(!habilita);
        corDeFundo(pt, habilita, cor);
        paradaTab(pt, habilita);
    } else if (auto *sp = qobject_cast<QAbstractSpinBox *>(controle)) {
        sp->setReadOnly(!habilita);
        corDeFundo(sp, habilita, cor);
        paradaTab(sp, habilita);
    } else if (auto *lw = qobject_cast<QListWidget *>(controle)) {
        lw->setEnabled(habilita);
        if (habilita) {
            corDeFundo(lw, true, cor);
        } else {
            // a disabled check list takes the button face, not its parent's colour
            QPalette p = lw->palette();
            p.setColor(QPalette::Base, QApplication::palette(lw).color(QPalette::Button));
            lw->setPalette(p);
        }
        if (limpar)
            for (int i = 0; i < lw->count(); ++i)
                if (lw->item(i)->flags() & Qt::ItemIsUserCheckable)
                    lw->item(i)->setCheckState(Qt::Unchecked);
    }
}

void AtivaEntradaNumerica(QLineEdit *edit)
{
    // The "*" accepts an empty edit as well. The edit owns the validator, which checks what the
    // user types and not what setText puts in.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

void DefineFonteRichEdit(QTextEdit *edit, const QString &fonte, int tamanho, int estilo)
{
    QFont f(fonte);
    // A size of zero or less keeps the default size of the font; larger ones are held to 255.
    if (tamanho > 0)
        f.setPointSize(qBound(1, tamanho, 255));
    f.setBold(estilo & fsBold);
    f.setItalic(estilo & fsItalic);
    f.setUnderline(estilo & fsUnderline);
    f.setStrikeOut(estilo & fsStrikeOut);
    // setFont changes the widget's base font, while setCurrentFont sets the format of the
    // selection or of the text typed next.
    edit->setFont(f);
    edit->setCurrentFont(f);
}

void ExibeBalaoDica(QWidget *edit, const QString &titulo, const QString &texto, int)
{
    // With a title the tip is HTML, so both parts are escaped and a "<" in them is shown as typed.
    const QString dica =
        titulo.isEmpty()
            ? texto
            : QStringLiteral("<b>%1</b><br>%2").arg(titulo.toHtmlEscaped(), texto.toHtmlEscaped());
    // The tip's anchor is the lower left corner of the control, in screen coordinates.
    QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), dica, edit);
}

void OcultaBalaoDica(QWidget *)
{
    QToolTip::hideText();
}

void ExibeMenuImagem(QWidget *imagem, QMenu *menu, int tipo)
{
    if (!menu || !imagem)
        return;
    // The position is in the coordinates of the image's parent, which is why the parent maps it to
    // the screen. Type 3 opens below: an image at y 10 with height 24 gives 35. Type 1 opens
    // above, and other values level with the image's top.
    QPoint p(imagem->x() + 1, imagem->y());
    if (tipo == 1)
        p.setY(imagem->y() - 53);
    else if (tipo == 3)
        p.setY(imagem->y() + imagem->height() + 1);
    const QWidget *pai = imagem->parentWidget();
    menu->popup(pai ? pai->mapToGlobal(p) : p);
}

void NavegaBotoesPorSetas(QPushButton *proximo, QPushButton *anterior, int tecla, Qt::KeyboardModifiers shift)
{
    // The modifiers must be exactly Ctrl: Ctrl+Shift with an arrow does nothing.
    if (shift != Qt::ControlModifier)
        return;
    if (tecla == Qt::Key_Right && proximo && proximo->isEnabled())
        proximo->click();
    else if (tecla == Qt::Key_Left && anterior && anterior->isEnabled())
        anterior->click();
}

QString SelecionaArquivo(const QString &extensao, const QString &descricao, const QString &pastaInicial)
{
    const QString filtro = QStringLiteral("%1 (*.%2);;Todos os Arquivos (*.*)").arg(descricao, extensao);
    return QFileDialog::getOpenFileName(nullptr, QString(), pastaInicial, filtro);
}

// The caption decides whether the extra field exists for the user: "Lote" shows "Lote: " beside
// the field, and a blank caption hides both. The field's content is not touched.
void MostraCampoAdicional(QWidget *rotulo, QWidget *campo, const QString &legenda)
{
    const QString texto = legenda.trimmed();
    if (auto *l = qobject_cast<QLabel *>(rotulo))
        l->setText(texto.isEmpty() ? QString() : texto + QStringLiteral(": "));
    rotulo->setVisible(!texto.isEmpty());
    campo->setVisible(!texto.isEmpty());
}

} // namespace tavil::shared
