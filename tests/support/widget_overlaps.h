#pragma once

// What a window draws over itself or cuts: two visible widgets of one parent whose rectangles intersect while
// neither holds the other (a label under a field, a list grown over the buttons below it), or one held inside
// another over the controls that other shows there (a picture over the first button of a bar); a widget
// reaching out of the one that holds it (an editor wider than its window); a button's text wider than the
// room the button leaves for it; a grid's caption or value wider than its column; a window larger than the
// 1366 × 768 screen a store has; a modal window opened while a document viewer is shown, which then cannot
// be reached. The parts of a compound control (a combo box's button, a list's scroll bars, a spin box's
// arrows) are its own business and are not compared, nor a window's corner grip.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSizeGrip>
#include <QSplitterHandle>
#include <QStringList>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>
#include <QWidget>

namespace tavil::test {

inline QString NomeWidget(const QWidget *w)
{
    QString nome = w->objectName();
    if (nome.isEmpty()) {
        nome = QString::fromLatin1(w->metaObject()->className());
        if (const auto *b = qobject_cast<const QAbstractButton *>(w); b && !b->text().isEmpty())
            nome +=
                QStringLiteral("(\"") + QString(b->text()).remove(QLatin1Char('&')) + QStringLiteral("\")");
    }
    return nome;
}

// A control whose children are its own parts.
inline bool ControleComposto(const QWidget *w)
{
    if (qobject_cast<const QScrollArea *>(w))
        return false;
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QTabBar *>(w) ||
           qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractButton *>(w) ||
           qobject_cast<const QCalendarWidget *>(w) || qobject_cast<const QAbstractSlider *>(w) ||
           qobject_cast<const QProgressBar *>(w);
}

// The controls `w` shows (itself when it is one, else its visible descendants that are), in the coordinates
// of `w`'s parent.
inline void ControlesVisiveis(const QWidget *w, QPoint origem,
                              QList<QPair<QRect, const QWidget *>> &controles)
{
    const QRect r = w->geometry().translated(origem);
    QList<const QWidget *> filhos;
    for (const QObject *o : w->children())
        if (const auto *f = qobject_cast<const QWidget *>(o); f && !f->isWindow() && f->isVisible())
            filhos << f;
    if (ControleComposto(w) || filhos.isEmpty()) {
        controles << qMakePair(r, w);
        return;
    }
    for (const QWidget *f : filhos)
        ControlesVisiveis(f, r.topLeft(), controles);
}

// The text of a push button (with its glyph) wider than what its frame leaves (it runs into the edge).
inline void TextoDoBotao(const QWidget *w, const QString &janela, QStringList &faltas)
{
    const auto *b = qobject_cast<const QPushButton *>(w);
    if (!b || b->text().isEmpty())
        return;
    const QStyle *estilo = b->style();
    QString texto = b->text();
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
    texto.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    const QFontMetrics fm(b->font());
    int precisa = 0;
    for (const QString &linha : texto.split(QLatin1Char('\n')))
        precisa = qMax(precisa, fm.horizontalAdvance(linha));
    if (!b->icon().isNull())
        precisa += b->iconSize().width() + 4;
    precisa += 2 * estilo->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    if (b->isFlat())
        return;
    if (precisa > b->width())
        faltas << janela + QStringLiteral(": o texto \"%1\" não cabe em %2 (%3 de %4 pontos)")
                               .arg(texto, NomeWidget(b))
                               .arg(precisa)
                               .arg(b->width());
}

// The widest line of a text in a font.
inline int LarguraTexto(const QFont &fonte, const QString &texto)
{
    const QFontMetrics fm(fonte);
    int largura = 0;
    for (const QString &linha : texto.split(QLatin1Char('\n')))
        largura = qMax(largura, fm.horizontalAdvance(linha));
    return largura;
}

// The captions and the values (of the first rows) of a grid wider than their columns as the window shows
// them: what is cut ("tuaç", "02/01/20…").
inline void ColunasDaGrade(const QAbstractItemView *v, const QString &janela, QStringList &faltas)
{
    const QHeaderView *h = nullptr;
    if (const auto *t = qobject_cast<const QTableView *>(v))
        h = t->horizontalHeader();
    else if (const auto *t = qobject_cast<const QTreeView *>(v))
        h = t->header();
    const QAbstractItemModel *m = v->model();
    if (!h || !m)
        return;
    const QStyle *estilo = v->style();
    const int margemTitulo = estilo->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    const int margemValor = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
    const int linhas = qMin(m->rowCount(), 50);
    for (int s = 0; s < h->count(); ++s) {
        const int largura = h->sectionSize(s);
        if (h->isSectionHidden(s) || largura <= 0)
            continue;
        const QString titulo = m->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString();
        if (h->isVisible() && !titulo.isEmpty()) {
            const QVariant f = m->headerData(s, Qt::Horizontal, Qt::FontRole);
            int precisa =
                LarguraTexto(f.canConvert<QFont>() ? f.value<QFont>() : h->font(), titulo) + 2 * margemTitulo;
            if (h->isSortIndicatorShown() && h->sortIndicatorSection() == s)
                precisa += estilo->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h) + margemTitulo;
            if (precisa > largura)
                faltas << janela +
                              QStringLiteral(": o título \"%1\" não cabe na coluna de %2 (%3 de %4 pontos)")
                                  .arg(titulo, NomeWidget(v))
                                  .arg(precisa)
                                  .arg(largura);
        }
        for (int l = 0; l < linhas; ++l) {
            const QModelIndex i = m->index(l, s);
            const QString valor = i.data(Qt::DisplayRole).toString();
            if (valor.isEmpty() ||
                (qobject_cast<const QTableView *>(v) && static_cast<const QTableView *>(v)->isRowHidden(l)))
                continue;
            const QVariant f = i.data(Qt::FontRole);
            int precisa =
                LarguraTexto(f.canConvert<QFont>() ? f.value<QFont>() : v->font(), valor) + 2 * margemValor;
            if (!i.data(Qt::DecorationRole).isNull())
                precisa += v->iconSize().isValid() ? v->iconSize().width() + margemValor : 16 + margemValor;
            if (precisa > largura) {
                faltas << janela +
                              QStringLiteral(": o valor \"%1\" não cabe na coluna \"%2\" de %3 (%4 de %5 "
                                             "pontos)")
                                  .arg(valor, titulo, NomeWidget(v))
                                  .arg(precisa)
                                  .arg(largura);
                break;
            }
        }
    }
}

inline void SobreposicoesEm(const QWidget *pai, const QString &janela, QStringList &faltas)
{
    QList<const QWidget *> filhos;
    for (const QObject *o : pai->children())
        if (const auto *w = qobject_cast<const QWidget *>(o);
            w && !w->isWindow() && w->isVisible() && !w->geometry().isEmpty() &&
            !qobject_cast<const QSplitterHandle *>(w) && !qobject_cast<const QSizeGrip *>(w))
            filhos << w;
    // a control's tip lies over what is beside its control, as a tooltip does; alone, it is a fault
    for (int i = int(filhos.size()) - 1; i >= 0; --i)
        if (const auto *dica = qobject_cast<const QLabel *>(filhos[i]);
            dica && dica->objectName() == QLatin1String("DicaControle")) {
            if (!dica->buddy() || !dica->buddy()->isVisible())
                faltas << janela + QStringLiteral(": a dica \"%1\" ficou sem o controle que explica")
                                       .arg(dica->text());
            filhos.removeAt(i);
        }
    for (int i = 0; i < filhos.size(); ++i)
        for (int j = i + 1; j < filhos.size(); ++j) {
            const QRect a = filhos[i]->geometry(), b = filhos[j]->geometry();
            if (a.intersects(b) && !a.contains(b) && !b.contains(a)) {
                faltas << janela + QStringLiteral(": ") + NomeWidget(filhos[i]) + QStringLiteral(" sobre ") +
                              NomeWidget(filhos[j]);
                continue;
            }
            // one held inside the other: a fault where it lies over a control the other shows there
            if (!a.intersects(b))
                continue;
            const QWidget *fora = a.contains(b) ? filhos[i] : filhos[j];
            const QWidget *dentro = fora == filhos[i] ? filhos[j] : filhos[i];
            if (ControleComposto(fora))
                continue;
            QList<QPair<QRect, const QWidget *>> controles;
            for (const QObject *o : fora->children())
                if (const auto *f = qobject_cast<const QWidget *>(o); f && !f->isWindow() && f->isVisible())
                    ControlesVisiveis(f, fora->geometry().topLeft(), controles);
            for (const auto &[r, controle] : controles)
                if (r.intersects(dentro->geometry()) && controle != dentro) {
                    faltas << janela + QStringLiteral(": ") + NomeWidget(dentro) + QStringLiteral(" sobre ") +
                                  NomeWidget(controle);
                    break;
                }
        }
    const QRect area = pai->rect();
    for (const QWidget *w : filhos) {
        // a widget reaching out of the one holding it is cut there (one put wholly outside, a command line
        // kept out of sight, is not drawn at all)
        if (!area.contains(w->geometry()) && area.intersects(w->geometry()))
            faltas << janela + QStringLiteral(": ") + NomeWidget(w) + QStringLiteral(" sai de ") +
                          NomeWidget(pai) +
                          QStringLiteral(" (%1 × %2 em %3 × %4)")
                              .arg(w->geometry().right() + 1)
                              .arg(w->geometry().bottom() + 1)
                              .arg(area.width())
                              .arg(area.height());
        TextoDoBotao(w, janela, faltas);
        // (the library's own file dialog lays out its list itself)
        if (const auto *grade = qobject_cast<const QAbstractItemView *>(w);
            grade && !qobject_cast<const QFileDialog *>(w->window()))
            ColunasDaGrade(grade, janela, faltas);
    }
    for (const QWidget *w : filhos)
        if (const auto *area = qobject_cast<const QScrollArea *>(w)) {
            // fields that scroll down are the window's design, as a bar made to scroll sideways (a row of
            // buttons); fields wider than the window are cut at its edge
            if (area->widget() && area->widget()->isVisible() &&
                area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
                area->widget()->width() > area->viewport()->width())
                faltas << janela + QStringLiteral(": ") + NomeWidget(area->widget()) +
                              QStringLiteral(" mais largo que ") + NomeWidget(area) +
                              QStringLiteral(" (%1 de %2 pontos)")
                                  .arg(area->widget()->width())
                                  .arg(area->viewport()->width());
            if (area->widget())
                SobreposicoesEm(area->widget(), janela, faltas);
        } else if (!ControleComposto(w)) {
            SobreposicoesEm(w, janela, faltas);
        }
}

// A document viewer the user keeps open beside the work: a modal window shown after it leaves it unreachable.
inline bool VisualizadorDeDocumento(const QWidget *w)
{
    return w->inherits("tavil::shared::TVisualizadorPdf");
}

// The faults of a shown window, "<window>: <widget> sobre <widget>", "<window>: maior que 1366 × 768",
// "<window>: <widget> sai de <widget>", "<window>: o texto … não cabe em <button>", "<window>: o título/valor
// … não cabe na coluna …" and "<window>: modal sobre o visualizador …".
inline QStringList SobreposicoesJanela(const QWidget *janela)
{
    QStringList faltas;
    const QString nome = NomeWidget(janela);
    const QSize tamanho = janela->size();
    if (tamanho.width() > 1366 || tamanho.height() > 768)
        faltas << nome + QStringLiteral(": maior que 1366 × 768 (%1 × %2)")
                             .arg(tamanho.width())
                             .arg(tamanho.height());
    if (janela->isModal() && !VisualizadorDeDocumento(janela))
        for (const QWidget *w : QApplication::topLevelWidgets())
            if (w != janela && w->isVisible() && VisualizadorDeDocumento(w) && !w->isAncestorOf(janela))
                faltas << nome + QStringLiteral(": modal sobre o visualizador \"%1\", que fica inalcançável")
                                     .arg(w->windowTitle());
    SobreposicoesEm(janela, nome, faltas);
    return faltas;
}

} // namespace tavil::test
