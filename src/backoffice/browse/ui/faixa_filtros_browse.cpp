// The strip under the browse window's buttons: the filters (one chip each, or their text), the searches and
// the search box with its quick search.
#include "backoffice/browse/ui/faixa_filtros_browse.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QStyle>

#include "backoffice/browse/browse_opening.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/field.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::backoffice {

namespace {

// Serves as both the layout's margins and its spacing, so AjustarLabelFiltro can count the fixed
// part of the width in multiples of it: two margins and three gaps with chips (20 px), two margins
// and two gaps with the text (16 px).
constexpr int kMargemFaixa = 4;

} // namespace

// Builds the widgets and the chips' menu once; the chips come later, from MontaPainelFiltros.
// `janela`, `filtro` and `dados` are kept by reference and must outlive the strip. The window's
// callbacks start empty, so each is tested before its call.
TFaixaFiltrosBrowse::TFaixaFiltrosBrowse(QWidget &janela, QWidget *centro, TFiltroBrowse &filtro,
                                         platform::dataset::ClientDataSet &dados)
    : m_janela(janela), m_filtro(filtro), m_dados(dados)
{
    PanelProcura = new QWidget(centro);
    PanelProcura->setObjectName(QStringLiteral("PanelProcura"));
    auto *linha = new QHBoxLayout(PanelProcura);
    linha->setContentsMargins(kMargemFaixa, kMargemFaixa, kMargemFaixa, kMargemFaixa);
    linha->setSpacing(kMargemFaixa);
    LabelFiltros = new QLabel(QStringLiteral("Filtros: "), PanelProcura);
    LabelFiltros->setObjectName(QStringLiteral("LabelFiltros"));
    LabelFiltros->setCursor(Qt::PointingHandCursor);
    LabelFiltros->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A QLabel has no click signal: the mouse release is caught in eventFilter, which calls
    // `clicaFiltrar`.
    LabelFiltros->installEventFilter(this);
    PanelFiltros = new QWidget(PanelProcura);
    PanelFiltros->setObjectName(QStringLiteral("PanelFiltros"));
    PanelFiltros->setFixedHeight(kAlturaLinhaChip);
    PanelFiltros->hide();
    LabelPesquisas = new QLabel(QStringLiteral("Pesquisas:"), PanelProcura);
    LabelPesquisas->setObjectName(QStringLiteral("LabelPesquisas"));
    LabelPesquisas->setAlignment(Qt::AlignRight | Qt::AlignTop);
    LabelPesquisas->setCursor(Qt::PointingHandCursor);
    LabelPesquisas->setMinimumWidth(100);
    LabelPesquisas->installEventFilter(this);
    ButtonedEditPesquisa = new QLineEdit(PanelProcura);
    ButtonedEditPesquisa->setObjectName(QStringLiteral("ButtonedEditPesquisa"));
    ButtonedEditPesquisa->setPlaceholderText(QStringLiteral("Pesquisa"));
    ButtonedEditPesquisa->setFixedWidth(200);
    QAction *lupa = ButtonedEditPesquisa->addAction(
        m_janela.style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    connect(lupa, &QAction::triggered, this, [this] { ButtonedEditPesquisaRightButtonClick(); });
    connect(ButtonedEditPesquisa, &QLineEdit::returnPressed, this,
            [this] { ButtonedEditPesquisaRightButtonClick(); });
    ButtonedEditPesquisa->installEventFilter(this);
    linha->addWidget(LabelFiltros, 0, Qt::AlignTop);
    linha->addWidget(PanelFiltros, 1, Qt::AlignTop);
    linha->addStretch(0);
    linha->addWidget(LabelPesquisas, 0, Qt::AlignTop);
    linha->addWidget(ButtonedEditPesquisa, 0, Qt::AlignTop);

    PopupOpcoesFiltro = new QMenu(&m_janela);
    PopupOpcoesFiltro->setObjectName(QStringLiteral("PopupOpcoesFiltro"));
    mniAlterarFiltro = PopupOpcoesFiltro->addAction(QStringLiteral("Alterar Filtro"), this,
                                                    [this] { mniAlterarFiltroClick(); });
    mniStatusFiltro = PopupOpcoesFiltro->addAction(QStringLiteral("Alterar Status Filtro"), this,
                                                   [this] { mniStatusFiltroClick(); });
    mniExcluirFiltro = PopupOpcoesFiltro->addAction(QStringLiteral("Excluir Filtro"), this,
                                                    [this] { mniExcluirFiltroClick(); });
    mniAlterarFiltro->setObjectName(QStringLiteral("mniAlterarFiltro"));
    mniStatusFiltro->setObjectName(QStringLiteral("mniStatusFiltro"));
    mniExcluirFiltro->setObjectName(QStringLiteral("mniExcluirFiltro"));
    // The default answer for the quick search's loop. Processing events here lets an Esc press
    // reach eventFilter while the loop is running; that sets m_pararPesquisa, which is read right
    // after.
    continuaPesquisa = [this] {
        QApplication::processEvents();
        return !m_pararPesquisa;
    };
}

// --- the filter list ------------------------------------------------------------------------------

int TFaixaFiltrosBrowse::Filtro_Indice(const QString &nome) const
{
    // The widgets carry their filter's index only in their name: the box "chk_Filtro_2" stands for
    // filter 2. The names therefore hold only for the list as it was when MontaPainelFiltros built
    // the chips.
    return IndiceDoComponente(nome, int(m_filtro.ListFiltros.size()));
}

// The result tells whether the index exists, not how the reload went. A filter already in the
// wanted state gives true without a reload.
bool TFaixaFiltrosBrowse::Filtro_AlterarStatus(int i, bool bAtivar)
{
    if (i < 0 || i >= m_filtro.ListFiltros.size())
        return false;
    if (bAtivar == m_filtro.Filtro_Ativo(i))
        return true;
    // Raised before the reload: if AjustarLabelFiltro is called while `filtra` runs, it only sets
    // the boxes and does not rebuild the chips.
    bAlterandoStatusFiltro = true;
    m_filtro.Filtro_DefineStatus(i, bAtivar);
    if (filtra)
        filtra(m_filtro.sFiltrosAtivos());
    bAlterandoStatusFiltro = false;
    // With the flag down again this is a full layout, which also gives the labels the colour of
    // their new status; the pass that only sets the boxes leaves the colours alone.
    AjustarLabelFiltro(m_filtro.LabelFiltros, false);
    return true;
}

bool TFaixaFiltrosBrowse::Filtro_Excluir(int i, bool bFiltrar)
{
    if (i < 0 || i >= m_filtro.ListFiltros.size())
        return false;
    // Taking out the last filter with no temporary one in force leaves nothing to filter by, so
    // the window clears everything instead. `bFiltrar` is not looked at on this path.
    if (m_filtro.ListFiltros.size() == 1 && m_filtro.sBrowseTempDescricao.isEmpty()) {
        if (limpaFiltros)
            limpaFiltros();
        return true;
    }
    m_filtro.Filtro_Remove(i);
    if (bFiltrar && filtra)
        filtra(m_filtro.sFiltrosAtivos());
    return true;
}

// --- chips -----------------------------------------------------------------------------------------

void TFaixaFiltrosBrowse::MontaPainelFiltros()
{
    // Only the direct children are listed, because each chip's box and label are deleted along
    // with their panel; listing them too would delete them twice.
    for (QWidget *w : PanelFiltros->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        delete w;
    struct Chip
    {
        QWidget *painel;
        int largura;
    };
    QList<Chip> chips;
    const auto novoPainel = [this](const QString &nome) {
        auto *p = new QWidget(PanelFiltros);
        p->setObjectName(nome);
        p->setFixedHeight(kAlturaLinhaChip);
        return p;
    };
    // The temporary filter takes the first place. It has no box, menu or double click, as it is
    // not in ListFiltros and has no index.
    if (!m_filtro.sBrowseTempDescricao.isEmpty()) {
        QWidget *p = novoPainel(QStringLiteral("pnl_Filtro_Temporario"));
        auto *l = new QLabel(m_filtro.sBrowseTempDescricao, p);
        l->setObjectName(QStringLiteral("label_Filtro_Temporario"));
        l->adjustSize();
        l->move(0, 0);
        // The chip's width is the label's right edge plus 2 px: a 90 px label gives 92. The chips
        // are all measured first and placed afterwards, since DispoeChips needs every width at
        // once.
        chips.append({p, l->x() + l->width() + 2});
    }
    for (int i = 0; i < m_filtro.ListFiltros.size(); ++i) {
        const QString n = QString::number(i);
        QWidget *p = novoPainel(QStringLiteral("pnl_Filtro_") + n);
        auto *caixa = new QCheckBox(p);
        caixa->setObjectName(QStringLiteral("chk_Filtro_") + n);
        caixa->setFixedSize(kAlturaLinhaChip, kAlturaLinhaChip);
        caixa->move(0, 0);
        auto *l = new QLabel(QStringLiteral(" ") + m_filtro.Filtro_Descricao_Visivel(i), p);
        l->setObjectName(QStringLiteral("label_Filtro_") + n);
        l->setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu is set up for this label's filter before it opens, because its actions do not
        // know which chip was clicked.
        connect(l, &QLabel::customContextMenuRequested, this, [this, l](const QPoint &pos) {
            PopupOpcoesFiltroPopup(Filtro_Indice(l->objectName()));
            PopupOpcoesFiltro->popup(l->mapToGlobal(pos));
        });
        // Filters of this type cannot be changed in the dialog, so their label gets neither the
        // hint nor the double click. PopupOpcoesFiltroPopup and LabelFiltro_DblClick keep the same
        // rule.
        if (!m_filtro.Filtro_TipoExceto(i)) {
            l->setToolTip(QStringLiteral("Duplo clique para alterar o filtro"));
            l->installEventFilter(this);
        }
        const bool ativo = m_filtro.Filtro_Ativo(i);
        caixa->setChecked(ativo);
        QPalette pal = l->palette();
        // An inactive filter only borrows the disabled colour. The label itself stays enabled, or
        // it would no longer take the double click and the menu that switches the filter back on.
        pal.setColor(QPalette::WindowText,
                     ativo ? m_janela.palette().color(QPalette::WindowText)
                           : m_janela.palette().color(QPalette::Disabled, QPalette::WindowText));
        l->setPalette(pal);
        l->adjustSize();
        l->move(caixa->width(), 0);
        // `clicked` comes from the user's click and not from setChecked, so filling in or
        // correcting a box from code does not reload the list.
        connect(caixa, &QCheckBox::clicked, this, [this, caixa] { CheckBoxFiltro_Click(caixa); });
        chips.append({p, l->x() + l->width() + 2});
    }
    QList<int> larguras;
    for (const Chip &c : chips)
        larguras << c.largura;
    const DisposicaoChips d = DispoeChips(larguras, PanelFiltros->width());
    for (int i = 0; i < chips.size(); ++i) {
        // DispoeChips may return fewer positions than chips: with 5 chips and 3 positions the last
        // two are deleted. Their filters stay in m_filtro with their status unchanged.
        if (i >= d.posicoes.size()) {
            delete chips[i].painel; // no room left: no chip
            continue;
        }
        chips[i].painel->setFixedWidth(chips[i].largura);
        chips[i].painel->move(d.posicoes[i].x, d.posicoes[i].y);
        // A child created under a parent that is already visible stays hidden until it is shown.
        chips[i].painel->show();
    }
    PanelFiltros->setFixedHeight(d.altura);
}

void TFaixaFiltrosBrowse::CheckBoxFiltro_Click(QCheckBox *caixa)
{
    // The chips are disabled while the list reloads, so a second click cannot start another switch
    // in the middle of the first.
    PanelFiltros->setEnabled(false);
    const int i = Filtro_Indice(caixa->objectName());
    // Qt has already toggled the box when this runs, so the box holds the wanted state and
    // m_filtro the old one. Unticking an active filter compares true with false and asks for the
    // switch to false; if that is refused, the box goes back to the filter's status.
    if (i >= 0 && m_filtro.Filtro_Ativo(i) != caixa->isChecked() &&
        !Filtro_AlterarStatus(i, caixa->isChecked())) {
        const QSignalBlocker bloqueio(caixa);
        caixa->setChecked(m_filtro.Filtro_Ativo(i));
    }
    PanelFiltros->setEnabled(true);
}

void TFaixaFiltrosBrowse::LabelFiltro_DblClick(QObject *rotulo)
{
    PanelFiltros->setEnabled(false);
    const int i = qobject_cast<QLabel *>(rotulo) ? Filtro_Indice(rotulo->objectName()) : -1;
    if (i >= 0 && !m_filtro.Filtro_TipoExceto(i))
        if (chamaTela)
            chamaTela(false, i);
    PanelFiltros->setEnabled(true);
}

void TFaixaFiltrosBrowse::PopupOpcoesFiltroPopup(int i)
{
    // Kept for the three menu actions, which read it when they are triggered. With -1 they are all
    // disabled and their handlers do nothing.
    m_indicePopup = i;
    const bool filtro = i >= 0;
    mniStatusFiltro->setText(!filtro                      ? QStringLiteral("Alterar Status Filtro")
                             : m_filtro.Filtro_Inativo(i) ? QStringLiteral("Ativar Filtro")
                                                          : QStringLiteral("Inativar Filtro"));
    mniStatusFiltro->setEnabled(filtro);
    mniExcluirFiltro->setEnabled(filtro);
    mniAlterarFiltro->setEnabled(filtro && !m_filtro.Filtro_TipoExceto(i));
}

void TFaixaFiltrosBrowse::mniExcluirFiltroClick()
{
    PanelFiltros->setEnabled(false);
    if (m_indicePopup >= 0)
        Filtro_Excluir(m_indicePopup, true);
    PanelFiltros->setEnabled(true);
}

void TFaixaFiltrosBrowse::mniAlterarFiltroClick()
{
    PanelFiltros->setEnabled(false);
    if (m_indicePopup >= 0)
        if (chamaTela)
            chamaTela(true, m_indicePopup);
    PanelFiltros->setEnabled(true);
}

void TFaixaFiltrosBrowse::mniStatusFiltroClick()
{
    PanelFiltros->setEnabled(false);
    // The current "inactive" state is the state to set: an inactive filter gives true and is
    // switched on, an active one gives false and is switched off. This agrees with the text chosen
    // in PopupOpcoesFiltroPopup.
    if (m_indicePopup >= 0)
        Filtro_AlterarStatus(m_indicePopup, m_filtro.Filtro_Inativo(m_indicePopup));
    PanelFiltros->setEnabled(true);
}

// --- sizing ----------------------------------------------------------------------------------------

int TFaixaFiltrosBrowse::larguraFaixa() const
{
    // before the first layout the strip is as wide as the window
    return PanelProcura->isVisible() ? PanelProcura->width() : m_janela.width();
}

// Half the screen less the search box and 20 px: on a 1920 px screen 960 - 200 - 20 = 740. With no
// screen at all, 1024 gives 292.
int TFaixaFiltrosBrowse::MaxWidthLabelPesquisa() const
{
    const QScreen *tela = m_janela.screen() ? m_janela.screen() : QGuiApplication::primaryScreen();
    const int largura = tela ? tela->geometry().width() : 1024;
    return largura / 2 - ButtonedEditPesquisa->width() - 20;
}

// This method and AjustarLabelPesquisas depend on each other's size, so each calls the other once.
// The flag tells the second one that it was called by the first; it then finishes with
// AjustarPanelProcura, which ends the exchange and sets the height when both sides are known.
void TFaixaFiltrosBrowse::AjustarLabelFiltro(const QString &sTexto, bool bPesquisaChamou)
{
    m_janela.setUpdatesEnabled(false);
    if (m_filtro.bNovasOpcoesFiltro) {
        if (bAlterandoStatusFiltro) {
            for (QCheckBox *c : PanelFiltros->findChildren<QCheckBox *>()) {
                const int i = Filtro_Indice(c->objectName());
                const QSignalBlocker bloqueio(c);
                c->setChecked(i >= 0 && m_filtro.Filtro_Ativo(i));
            }
        } else {
            // the space up to the searches' label
            const int largura =
                qMax(kAlturaLinhaChip, larguraFaixa() - 5 * kMargemFaixa - LabelFiltros->sizeHint().width() -
                                           LabelPesquisas->width() - ButtonedEditPesquisa->width());
            PanelFiltros->setFixedWidth(largura);
            MontaPainelFiltros();
            LabelFiltros->setFixedHeight(PanelFiltros->height());
        }
    } else {
        const int largura = qMax(100, larguraFaixa() - 4 * kMargemFaixa - LabelPesquisas->width() -
                                          ButtonedEditPesquisa->width());
        LabelFiltros->setFixedWidth(largura);
        LabelFiltros->setWordWrap(true);
        LabelFiltros->setText(sTexto);
        // Measured only after the width, wrapping and text are set, since the height depends on
        // all three. Text beyond the maximum height is cut off.
        LabelFiltros->setFixedHeight(
            qBound(kAlturaLinhaChip, LabelFiltros->heightForWidth(largura), kAlturaMaximaFiltros));
    }
    m_janela.setUpdatesEnabled(true);
    if (bPesquisaChamou)
        AjustarPanelProcura();
    else
        AjustarLabelPesquisas(LabelPesquisas->text(), true);
}

void TFaixaFiltrosBrowse::AjustarLabelPesquisas(const QString &sTexto, bool bFiltroChamou)
{
    // The same text needs no work unless the filters' side called: its height may have changed,
    // and the width chosen below depends on it.
    if (LabelPesquisas->text() == sTexto && !bFiltroChamou)
        return;
    m_janela.setUpdatesEnabled(false);
    LabelPesquisas->setMaximumWidth(qMax(100, MaxWidthLabelPesquisa()));
    // Wrapping is off while the size hint is read, so the hint is the width of the text on one
    // line. With a maximum of 740, a 300 px text starts at 300 and a 900 px one at 740.
    LabelPesquisas->setWordWrap(false);
    LabelPesquisas->setText(sTexto);
    int largura = qBound(100, LabelPesquisas->sizeHint().width(), LabelPesquisas->maximumWidth());
    LabelPesquisas->setWordWrap(true);
    // narrowed while it stays no taller than the filters' side
    const int limite = qMax(LabelFiltros->height(), kAlturaLinhaChip);
    // Each step tests the next narrower width before taking it, so the width kept still fits. If
    // the filters' side has room for two lines, a 300 px line shrinks towards half that, which
    // leaves more width for the filters; it stops at 100.
    while (largura > 100 && LabelPesquisas->heightForWidth(largura - 1) <= limite &&
           LabelPesquisas->heightForWidth(largura - 1) < kAlturaMaximaFiltros)
        --largura;
    LabelPesquisas->setFixedWidth(largura);
    LabelPesquisas->setFixedHeight(
        qBound(kAlturaLinhaChip, LabelPesquisas->heightForWidth(largura), kAlturaMaximaFiltros));
    m_janela.setUpdatesEnabled(true);
    if (bFiltroChamou)
        AjustarPanelProcura();
    else
        AjustarLabelFiltro(LabelFiltros->text(), true);
}

void TFaixaFiltrosBrowse::AjustarPanelProcura()
{
    const int filtros = m_filtro.bNovasOpcoesFiltro ? qMax(LabelFiltros->height(), PanelFiltros->height())
                                                    : LabelFiltros->height();
    const int maior = qMax(filtros, LabelPesquisas->height());
    // The taller side plus both margins, kept within limits: 30 px gives 38, while 15 px would
    // give 23 and is raised to 28.
    PanelProcura->setFixedHeight(
        qBound(28, maior + 2 * kMargemFaixa, 2 * kMargemFaixa + kAlturaMaximaFiltros));
}

// --- quick search ----------------------------------------------------------------------------------

bool TFaixaFiltrosBrowse::ButtonedEditPesquisaRightButtonClick()
{
    // Handles pending events first, so keys still queued are in the text when it is read.
    QApplication::processEvents();
    const QString procurado = ButtonedEditPesquisa->text();
    if (!grade)
        return false;
    // With no current cell the search goes through the first column.
    const int coluna = grade->currentIndex().isValid() ? grade->currentIndex().column() : 0;
    const platform::dataset::Field *campo = grade->columnField(coluna);
    if (!campo || !m_dados.active() || m_dados.isEmpty() || procurado.isEmpty())
        return false;
    if (m_dados.eof())
        m_dados.first();
    const int inicio = m_dados.recNo(); // 1-based: the row after it has index `inicio`
    const int casas = shared::CasasDecimaisFormato(campo->displayFormat());
    int achado = -1;
    m_pararPesquisa = false;
    m_pesquisando = true;
    qApp->installEventFilter(this); // Esc stops the search
    QPointer<shared::TFormAguarde> aguarde;
    // Rows are read by index and the cursor stays put until the end, so the grid does not scroll
    // through every row tested. From record 5 the first row tested is index 5, the sixth record.
    // The search does not wrap round to the top.
    for (int r = inicio;; ++r) {
        // The loaded rows are used up: another packet is read if there is one. The end of the
        // data, a stop and a packet without rows all leave `achado` at -1.
        if (r >= m_dados.recordCount()) {
            // The wait popup appears only once a packet has to be read, so a search that ends
            // within the loaded rows does not show it.
            if (!m_dados.canFetchMore())
                break;
            if (!aguarde)
                shared::MostraAguardeEm(aguarde, 0, QStringLiteral("Pesquisando... (Esc para parar)"), false,
                                        false);
            if (!continuaPesquisa || !continuaPesquisa())
                break;
            if (m_dados.fetchMore() <= 0)
                break;
        }
        const QVariant v = m_dados.valueAt(r, campo->index());
        // The match gets both the raw value and its displayed text, with the decimal places of the
        // column's format.
        if (CorrespondePesquisaRapida(campo->dataType(), v, campo->textOf(v, QString()), casas, procurado)) {
            // Back from a 0-based index to a 1-based record number: index 7 is record 8.
            achado = r + 1;
            break;
        }
    }
    // Search mode ends before the message below is shown; otherwise eventFilter would swallow the
    // Esc meant to close it.
    m_pesquisando = false;
    qApp->removeEventFilter(this);
    shared::LiberaComponente(aguarde);
    // the cursor moves, the searched column stays the grid's current one
    const auto vaiPara = [&](int linha) {
        m_dados.setRecNo(linha);
        if (grade->dataModel())
            grade->setCurrentIndex(grade->dataModel()->index(linha - 1, coluna));
    };
    if (achado > 0) {
        vaiPara(achado);
        return true;
    }
    // Puts the cursor back on the record where the search began.
    vaiPara(inicio);
    shared::MostraMensagem(QStringLiteral("Não encontrado..."), platform::MessageKind::Information);
    return false;
}

// --- the strip's mouse and keys -----------------------------------------------------------------

bool TFaixaFiltrosBrowse::eventFilter(QObject *objeto, QEvent *event)
{
    const QEvent::Type tipo = event->type();
    // Tested before the objects: during a search this filter sits on the whole application, and
    // the key may be addressed to any widget. It is swallowed so that Esc only stops the search
    // and does not also close something.
    if (m_pesquisando && tipo == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        m_pararPesquisa = true;
        return true;
    }
    if (objeto == LabelFiltros && tipo == QEvent::MouseButtonRelease) {
        if (clicaFiltrar)
            clicaFiltrar();
        return true;
    }
    if (objeto == LabelPesquisas && tipo == QEvent::MouseButtonRelease) {
        if (clicaProcurar)
            clicaProcurar();
        return true;
    }
    if (objeto == ButtonedEditPesquisa) {
        if (tipo == QEvent::FocusIn)
            ButtonedEditPesquisa->setPlaceholderText(QString());
        if (tipo == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            // Ctrl+F inside the box empties it for a new search and goes no further; other keys
            // are left to the box.
            if (k->key() == Qt::Key_F && k->modifiers() == Qt::ControlModifier) {
                ButtonedEditPesquisa->clear();
                return true;
            }
        }
        return false;
    }
    // The chips' labels are recreated at each layout, so they are recognised by their name and not
    // by a stored pointer.
    if (tipo == QEvent::MouseButtonDblClick &&
        objeto->objectName().startsWith(QLatin1String("label_Filtro_"))) {
        LabelFiltro_DblClick(objeto);
        return true;
    }
    return QObject::eventFilter(objeto, event);
}

} // namespace tavil::backoffice
