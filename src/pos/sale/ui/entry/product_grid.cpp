/*
 * Feeds one grid from two row sources: a paged search and, while EscolheProduto waits, a fixed
 * list that linhas() prefers. A key release on the command line stores the text and starts the
 * timer, whose timeout builds the search and fills the grid. Navigation keys move the focus into a
 * visible grid, and Enter or Esc hides it and gives the focus back to the command line.
 * mostraLinhas writes the rows of either source, so one of them must be set before it is called.
 */
#include "pos/sale/ui/entry/product_grid.h"

#include <QAbstractItemView>
#include <QEventLoop>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

#include "pos/sale/entry/grid_line.h"
#include "pos/sale/entry/product_grid_search.h"
#include "pos/sale/ui/main_screen.h"
#include "pos/sale_data/produto_venda.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

TGradeProdutosTela::TGradeProdutosTela(TFormPrincipal &tela, platform::db::Connection &conexao,
                                       std::function<void()> registraItem)
    : QObject(&tela), m_tela(tela), m_conexao(conexao), m_registraItem(std::move(registraItem))
{
    TimerConsultaProdutos = new QTimer(this);
    TimerConsultaProdutos->setObjectName(QStringLiteral("TimerConsultaProdutos"));
    // Single shot, and started anew by key releases: with keys 100 ms apart only one search runs,
    // 250 ms after the last release.
    TimerConsultaProdutos->setSingleShot(true);
    TimerConsultaProdutos->setInterval(250);
    connect(TimerConsultaProdutos, &QTimer::timeout, this, [this] { TimerConsultaProdutosTimer(); });

    QTableWidget *g = m_tela.DBGridProdutos;
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setTabKeyNavigation(false);
    g->setShowGrid(true);
    g->verticalHeader()->hide();
    g->installEventFilter(this);
    m_tela.EditComando->installEventFilter(this);
    // An emptied grid has current row -1, which equals rowCount() - 1 when there are no rows; the
    // linha >= 0 test keeps that from reading a page.
    connect(g, &QTableWidget::currentCellChanged, this, [this](int linha) {
        // The next page is read as the cursor reaches the last row read.
        if (!m_escolha && m_consulta && linha >= 0 && linha == m_tela.DBGridProdutos->rowCount() - 1 &&
            m_consulta->temMais()) {
            // The count before reading is the index of the first new row: with 50 rows read,
            // writing resumes at row 50 and the earlier ones stay untouched.
            const int antes = int(m_consulta->linhas().size());
            m_consulta->LeProximaPagina();
            mostraLinhas(antes);
        }
        if (m_tela.DBGridProdutos->hasFocus())
            DBGridProdutosKeyUp();
    });
    connect(g->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int valor) {
        QScrollBar *barra = m_tela.DBGridProdutos->verticalScrollBar();
        // When all rows fit, the bar's value and maximum are both 0; valor > 0 keeps that from
        // passing for a scroll to the end.
        if (!m_escolha && m_consulta && valor == barra->maximum() && valor > 0 && m_consulta->temMais()) {
            const int antes = int(m_consulta->linhas().size());
            m_consulta->LeProximaPagina();
            mostraLinhas(antes);
        }
    });
    MontaFiltroTipoItem();
}

// Defined here because the header only forward-declares the types held by the unique_ptr members,
// and deleting them needs the complete types.
TGradeProdutosTela::~TGradeProdutosTela() = default;

void TGradeProdutosTela::MontaFiltroTipoItem()
{
    // The pos:: prefix is required: unqualified, the name would find this member function instead
    // of the free one. The new condition reaches the next search, as a search receives it when
    // built.
    m_filtroTipoItem = pos::MontaFiltroTipoItem(m_conexao);
}

void TGradeProdutosTela::TimerConsultaProdutosTimer()
{
    TimerConsultaProdutos->stop();
    // The sale may have closed during the wait between the key release and the timeout.
    if (!m_tela.bCupomAberto)
        return;
    m_consulta = std::make_unique<TConsultaGradeProdutos>(m_conexao, m_tela.Configuracoes.sTipoPesquisaProduto,
                                                          m_filtroTipoItem);
    m_consulta->Consulta(sProdutoConsultaTimer);
    m_tela.DBGridProdutos->setRowCount(0);
    mostraLinhas(0);
    m_tela.AjustaGradeProdutos();
    m_tela.DBGridProdutos->raise();
}

void TGradeProdutosTela::EscolheProduto(const QList<TProdutoVenda> &produtos, const QString &aviso)
{
    // Set before the grid is emptied, so that the cursor and scroll handlers see a choice in
    // progress and read no page of an earlier search.
    m_escolha = std::make_unique<QVector<TLinhaGradeProduto>>();
    for (const TProdutoVenda &p : produtos) {
        TLinhaGradeProduto l;
        l.idIdentificador = p.idIdentificador;
        l.descricao = p.descricao;
        m_escolha->append(l);
    }
    QTableWidget *g = m_tela.DBGridProdutos;
    g->setRowCount(0);
    mostraLinhas(0);
    m_tela.AjustaGradeProdutos();
    g->raise();
    g->show();
    if (!aviso.isEmpty())
        shared::MostraMensagem(aviso, platform::MessageKind::Information);
    g->setFocus();
    QEventLoop espera;
    QTimer verifica;
    verifica.setInterval(1);
    // Hiding the grid is the only signal that the choice ended, so its visibility is polled. The
    // keys that hide it are handled inside this loop, through the event filter.
    connect(&verifica, &QTimer::timeout, &espera, [&] {
        if (!g->isVisible())
            espera.quit();
    });
    verifica.start();
    if (g->isVisible())
        espera.exec();
    // The list must live until here, since Enter reads the chosen row from it while the loop runs.
    m_escolha.reset();
    g->setRowCount(0);
}

const QVector<TLinhaGradeProduto> *TGradeProdutosTela::linhas() const
{
    if (m_escolha)
        return m_escolha.get();
    return m_consulta ? &m_consulta->linhas() : nullptr;
}

void TGradeProdutosTela::mostraLinhas(int primeira)
{
    QTableWidget *g = m_tela.DBGridProdutos;
    const QVector<TLinhaGradeProduto> &linhas = *this->linhas();
    // Keeps setCurrentCell below from firing currentCellChanged, which could read another page
    // while this one is being written. The labels are therefore not updated here; the grid's
    // focus-in does that.
    const QSignalBlocker bloqueio(g);
    g->setRowCount(int(linhas.size()));
    for (int i = primeira; i < linhas.size(); ++i) {
        g->setItem(i, 0, new QTableWidgetItem(QString::number(linhas.at(i).idIdentificador)));
        g->setItem(i, 1, new QTableWidgetItem(linhas.at(i).descricao));
    }
    if (primeira == 0 && !linhas.isEmpty())
        g->setCurrentCell(0, 0);
}

void TGradeProdutosTela::escondeGrade()
{
    m_tela.DBGridProdutos->hide();
}

// The command line is read on release because its text then already holds the typed character.
// Auto-repeat releases are ignored, so a held key starts no search until it is let go.
bool TGradeProdutosTela::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_tela.EditComando) {
        // Every key pressed stops a search waiting to run; the release decides on the next one.
        if (evento->type() == QEvent::KeyPress)
            TimerConsultaProdutos->stop();
        else if (evento->type() == QEvent::KeyRelease && !static_cast<QKeyEvent *>(evento)->isAutoRepeat())
            EditComandoKeyUp(static_cast<QKeyEvent *>(evento)->key());
        return false;
    }
    if (objeto == m_tela.DBGridProdutos) {
        switch (evento->type()) {
        case QEvent::FocusIn:
            DBGridProdutosEnter();
            break;
        case QEvent::FocusOut:
            DBGridProdutosExit();
            break;
        case QEvent::KeyPress: {
            auto *tecla = static_cast<QKeyEvent *>(evento);
            // Rows are never deleted.
            if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier))
                return true;
            if (DBGridProdutosKeyPress(tecla->key()))
                return true;
            break;
        }
        default:
            break;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

void TGradeProdutosTela::EditComandoKeyUp(int tecla)
{
    QTableWidget *g = m_tela.DBGridProdutos;
    const bool seta = tecla == Qt::Key_Up || tecla == Qt::Key_Down;
    const bool navega = seta || tecla == Qt::Key_PageUp || tecla == Qt::Key_PageDown;
    if (m_tela.bCupomAberto) {
        // Any key but an arrow may have changed the text, leaving the listed rows out of date.
        if (!seta)
            escondeGrade();
        const QString texto = TextoPesquisaProduto(m_tela.EditComando->text());
        if (TextoIniciaPesquisa(texto) || tecla == Qt::Key_F7 || bProdutoConsultaF7) {
            if (tecla == Qt::Key_F7)
                bProdutoConsultaF7 = true;
            sProdutoConsultaTimer = texto;
            // The timer searches the text stored above, not what the line holds when it fires. An
            // arrow or either code-only mode stores the text but starts no search.
            if (!seta && !m_tela.FLancarSomenteCodBarras && !m_tela.FLancarSomenteReferencia)
                TimerConsultaProdutos->start();
            if (navega && m_consulta && !m_consulta->linhas().isEmpty())
                m_tela.AjustaGradeProdutos();
        }
        if (navega && g->isVisible())
            g->setFocus();
    } else if (!m_tela.bNFCe_5949) {
        escondeGrade();
    }
    // Cleared at the end, so the first key after F7 still searches whatever the text is; from the
    // second on, TextoIniciaPesquisa decides again.
    if (tecla != Qt::Key_F7)
        bProdutoConsultaF7 = false;
}

void TGradeProdutosTela::DBGridProdutosEnter()
{
    DBGridProdutosKeyUp();
}

void TGradeProdutosTela::DBGridProdutosKeyUp()
{
    const int linha = m_tela.DBGridProdutos->currentRow();
    const QVector<TLinhaGradeProduto> *ls = linhas();
    // There is no list before the first search, and an empty grid has current row -1.
    if (!ls || linha < 0 || linha >= ls->size())
        return;
    const TLinhaGradeProduto &l = ls->at(linha);
    m_tela.LabelDisplay->setText(l.descricao);
    m_tela.LabelQuantidade->setText(QStringLiteral("Qtd em estoque:"));
    m_tela.LabelQtdValor->setText(FormataNumero(l.qtdAtual));
    m_tela.LabelUnitarioValor->setText(FormataNumero(l.prcVenda));
}

// LabelDisplay is left alone, so the description stays after Enter; Esc clears it separately.
void TGradeProdutosTela::DBGridProdutosExit()
{
    m_tela.LabelQuantidade->setText(QStringLiteral("Quantidade:"));
    m_tela.LabelQtdValor->setText(QStringLiteral("0,00"));
    m_tela.LabelUnitarioValor->setText(QStringLiteral("0,00"));
}

bool TGradeProdutosTela::DBGridProdutosKeyPress(int tecla)
{
    QTableWidget *g = m_tela.DBGridProdutos;
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        const int linha = g->currentRow();
        const QVector<TLinhaGradeProduto> *ls = linhas();
        // Hiding the grid keeps its rows and list, so the row number taken above is still valid
        // for the lookup below.
        escondeGrade();
        if (!ls || linha < 0 || linha >= ls->size()) {
            m_tela.EditComando->setFocus();
            return true;
        }
        m_tela.EditComando->setText(
            ComandoDaLinhaEscolhida(m_tela.EditComando->text(), ls->at(linha).idIdentificador));
        m_tela.EditComando->setFocus();
        // Runs after the command line has its new text, since that text is what gets rung up.
        // During EscolheProduto this happens inside its waiting loop, before that method returns.
        if (!m_tela.bNFCe_5949 && m_registraItem)
            m_registraItem();
        return true;
    }
    if (tecla == Qt::Key_Escape) {
        escondeGrade();
        m_tela.EditComando->clear();
        m_tela.LabelDisplay->clear();
        m_tela.EditComando->setFocus();
        return true;
    }
    return false;
}

} // namespace tavil::pos
