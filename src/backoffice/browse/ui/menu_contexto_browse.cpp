// The grid's context menu: the actions on the current record and the employee's marks behind the batch
// actions, with their total in the "Totaliza marcadas" page.
#include "backoffice/browse/ui/menu_contexto_browse.h"

#include "backoffice/browse/ui/browse_form.h"

#include <QApplication>
#include <QMenu>
#include <QTabWidget>
#include <QTextEdit>

#include "backoffice/browse/browse_context_rules.h"
#include "platform/dataset/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/image_button.h"
#include "shared/routines/browse/record_marks.h"
#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

namespace {

// The hourglass while a batch runs, put back also when it ends by an error.
class CursorEspera
{
public:
    // Qt keeps override cursors on a stack, so the push here must be matched by exactly one pop.
    // The destructor does that pop, which covers early returns and exceptions inside the block as
    // well.
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    // Copying is ruled out because a copy would pop the cursor stack a second time for a single
    // push.
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;
};

} // namespace

TMenuContextoBrowse::TMenuContextoBrowse(TFormBrowse &janela) : m_janela(janela) {}

int TMenuContextoBrowse::numeroModulo() const
{
    return m_janela.numeroModulo();
}

// Creates the menu and fills ItensContexto, so it has to run before PopupMenuContextoPopup or
// MostraMenuContexto, which use both. It is meant to run once: a second run would build another
// menu and connect the grid's signal again.
void TMenuContextoBrowse::Monta()
{
    PopupMenuContexto = new QMenu(&m_janela);
    PopupMenuContexto->setObjectName(QStringLiteral("PopupMenuContexto"));
    for (const ItemContexto &i : ItensMenuContexto()) {
        QAction *a = PopupMenuContexto->addAction(QString::fromUtf8(i.legenda));
        a->setObjectName(QLatin1String(i.nome));
        a->setVisible(false);
        ItensContexto.insert(QLatin1String(i.nome), a);
    }
    // The name must be one that ItensMenuContexto supplies: for any other, the hash returns null
    // and nothing gets connected. The window is the context object, so the connection ends with
    // it, while the lambda calls into this object, which therefore has to live as long as the
    // window can send the signal.
    const auto liga = [this](const char *nome, void (TMenuContextoBrowse::*acao)()) {
        QObject::connect(ItensContexto.value(QLatin1String(nome)), &QAction::triggered, &m_janela,
                         [this, acao] { (this->*acao)(); });
    };
    // the record actions of the documents and finance modules, installed by them by name
    const auto despachaNome = [this](const char *nome, const char *manipulador) {
        // The lambda keeps only the handler's char pointer, so callers must pass string literals
        // or other text that outlives the menu. The handler is looked up by that name at the
        // click, not here.
        QAction *acao = ItensContexto.value(QLatin1String(nome));
        QObject::connect(acao, &QAction::triggered, &m_janela, [this, manipulador] {
            ExecutaManipuladorBrowse(QLatin1String(manipulador), m_janela);
        });
        shared::RequerFormulario(acao, QLatin1String(manipulador));
    };
    despachaNome("MenuItemReceberEstaConta", "MenuItemReceberEstaContaClick");
    despachaNome("MenuItemPagarEstaConta", "MenuItemPagarEstaContaClick");
    despachaNome("MenuItemConverter", "MenuItemConverterClick");
    despachaNome("mniBaixaresteCheque", "mniBaixaresteChequeClick");
    despachaNome("mniConverterContaFixa", "mniConverterContaFixaClick");
    despachaNome("mniDevolucaoNota", "mniDevolucaoNotaClick");
    despachaNome("DevoluoPartial1", "DevoluoPartial1Click");
    // Item and handler names are separate arguments because they do not always match: this entry
    // runs MenuItemCancelarNFVClick, and VisualizarDANFE2 runs VisualizarDANFE1Click.
    despachaNome("CancelarInutilizarNFe1", "MenuItemCancelarNFVClick");
    despachaNome("VisualizarDANFE2", "VisualizarDANFE1Click");
    despachaNome("DepsitoLocalizado1", "DepsitoLocalizado1Click");
    liga("MenuItemMarcarReceber", &TMenuContextoBrowse::MenuItemMarcarReceberClick);
    liga("MenuItemMarcarPagar", &TMenuContextoBrowse::MenuItemMarcarPagarClick);
    liga("MenuItemMarcarCheque", &TMenuContextoBrowse::MenuItemMarcarChequeClick);
    liga("MenuItemMarcarParaReceberTodas", &TMenuContextoBrowse::MenuItemMarcarParaReceberTodasClick);
    liga("MenuItemMarcarParaPagarTodas", &TMenuContextoBrowse::MenuItemMarcarParaPagarTodasClick);
    liga("MenuItemMarcarParaDepositarTodos", &TMenuContextoBrowse::MenuItemMarcarParaDepositarTodosClick);
    liga("MenuItemDesMarcarTodas", &TMenuContextoBrowse::MenuItemDesMarcarTodasClick);
    liga("LimparTX_IDReceber", &TMenuContextoBrowse::LimparTX_IDReceberClick);
    liga("mniClonarNota", &TMenuContextoBrowse::mniClonarNotaClick);

    platform::ui::DBGrid *grade = m_janela.DBGridPrincipal;
    grade->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as the grid, Qt gives the position in viewport coordinates. Mapping
    // it from the grid itself would shift the menu by the size of the headers.
    QObject::connect(grade, &QWidget::customContextMenuRequested, &m_janela, [this, grade](const QPoint &p) {
        MostraMenuContexto(grade->viewport()->mapToGlobal(p));
    });
}

// Gathers the module, profile, employee and row state into one input, lets RegrasMenuContexto
// decide, then copies the answer onto the actions. A change in who sees an item belongs in the
// rules, not here.
void TMenuContextoBrowse::PopupMenuContextoPopup()
{
    EntradaMenuContexto e;
    e.modulo = m_janela.sModulo;
    e.perfil = m_janela.FPermissaoUsuario;
    e.idFuncionario = m_janela.Contexto().iFuncionarioLogado;
    e.excluirHabilitado = m_janela.ImageButtonExcluir->isEnabled();
    // An open but empty list counts as having no current row, so both conditions are needed.
    e.linhaAtual = m_janela.cdsModulo.active() && !m_janela.cdsModulo.isEmpty();
    e.cfopDevolucaoRetorno = [](const QString &cfop) { return shared::CFOPDevolucaoRetorno(cfop); };
    e.cfopEntradaRemessaRetorno = [](const QString &cfop) { return shared::CFOPEntradaRemessaRetorno(cfop); };
    const MenuContexto m = RegrasMenuContexto(e, linhaAtual());
    for (auto it = ItensContexto.cbegin(); it != ItensContexto.cend(); ++it) {
        it.value()->setVisible(m.visivel(it.key()));
        shared::DefineHabilitado(it.value(), m.habilitado(it.key()));
    }
    ItensContexto.value(QStringLiteral("MenuItemDesMarcarTodas"))->setText(m.legendaDesmarcarTodas);
}

void TMenuContextoBrowse::MostraMenuContexto(const QPoint &posicao)
{
    PopupMenuContextoPopup();
    // With every action hidden the loop leaves this false, and no empty popup frame appears.
    // popup() returns at once, so the chosen action runs later through its triggered signal.
    bool algum = false;
    for (QAction *a : PopupMenuContexto->actions())
        algum = algum || a->isVisible();
    if (algum)
        PopupMenuContexto->popup(posicao);
}

void TMenuContextoBrowse::AtualizaListaMantendoPosicao()
{
    platform::dataset::ClientDataSet &dados = m_janela.cdsModulo;
    platform::ui::DBGrid *grade = m_janela.DBGridPrincipal;
    // The position has to be read before Filtra reads the list again. It is the row number that is
    // kept, not the record: if the new list is ordered differently or has lost rows, another
    // record may end up current.
    const int linha = dados.recNo();
    m_janela.Filtra();
    if (linha <= 0 || !dados.active())
        return;
    // The list arrives in pages, so the old row may not be loaded yet. With row 120 current and 50
    // rows back, pages are fetched until 120 are there or none is left.
    while (dados.recordCount() < linha && dados.canFetchMore())
        dados.fetchMore();
    // Clamps to the new length: row 7 of a list that now has 5 becomes row 5. recNo counts from 1
    // and the grid model from 0, so the index set below is row 4. On an empty list the recNo check
    // leaves the grid alone.
    dados.setRecNo(std::min(linha, dados.recordCount()));
    if (grade->dataModel() && grade->dataModel()->columnCount() > 0 && dados.recNo() > 0)
        grade->setCurrentIndex(grade->dataModel()->index(dados.recNo() - 1, 0));
}

// Returns false when the module has no column to mark by, when the row has no id, or when the
// update fails. alternaMarcaAtual then skips reading the list again.
bool TMenuContextoBrowse::marcaAtual(bool remover)
{
    const QString campo = CampoMarcado(m_janela.sModulo);
    const QVariant id = m_janela.valorAtual(campo);
    if (campo.isEmpty() || id.isNull())
        return false;
    const ContextoBrowse &ctx = m_janela.Contexto();
    return shared::AtualizaMarcado(*ctx.conexao, id.toInt(), ctx.iFuncionarioLogado, numeroModulo(), remover,
                                   false);
}

ValorCampo TMenuContextoBrowse::linhaAtual() const
{
    // The returned function reads the window at each call and holds no snapshot. If the current
    // record moves between two calls, the second one sees the new record.
    return [this](const QString &c) { return m_janela.valorAtual(c); };
}

// `pode` carries the caller's rule check, and nothing happens when it is false. Otherwise the list
// is read again only after a successful change, but the total is refreshed either way.
void TMenuContextoBrowse::alternaMarcaAtual(bool pode)
{
    if (!pode)
        return;
    if (marcaAtual(false))
        AtualizaListaMantendoPosicao();
    TotalizaMarcadas();
}

// The rules are checked again at the click: a shortcut or a stale menu must not mark a closed title.
void TMenuContextoBrowse::MenuItemMarcarReceberClick()
{
    alternaMarcaAtual(PerfilCompleto(m_janela.FPermissaoUsuario) && TituloReceberEmAberto(linhaAtual()));
}

void TMenuContextoBrowse::MenuItemMarcarPagarClick()
{
    alternaMarcaAtual(PerfilCompleto(m_janela.FPermissaoUsuario) && TituloPagarMarcavel(linhaAtual()));
}

void TMenuContextoBrowse::MenuItemMarcarChequeClick()
{
    // Applies the batch rule to this single row. Only Alternar lets the click through, so a cheque
    // that the batch would skip or unmark is left as it is.
    alternaMarcaAtual(AcaoMarcarTodasLinha(m_janela.sModulo, linhaAtual()) == AcaoMarcarTodas::Alternar);
}

// Serves the three "mark all" entries. The module name chooses the id column and the rule for each
// row, so the callers differ only in their profile check. Rows are read by index, which leaves the
// current record where it is for the refresh at the end.
void TMenuContextoBrowse::marcaTodas()
{
    const QString campo = CampoMarcado(m_janela.sModulo);
    platform::dataset::ClientDataSet &dados = m_janela.cdsModulo;
    const ContextoBrowse &ctx = m_janela.Contexto();
    if (campo.isEmpty() || !dados.active())
        return;
    {
        // The inner block limits the hourglass to the batch: it is gone before the list is read
        // again and the total shown.
        CursorEspera espera;
        // Must come before the count is taken. With 50 of 300 rows loaded, the loop would
        // otherwise stop at 50 and leave the rest untouched.
        m_janela.LeTodosRegistros();
        const platform::dataset::Field *chave = dados.findField(campo);
        if (!chave)
            return;
        const int modulo = numeroModulo();
        const int total = dados.recordCount();
        for (int linha = 0; linha < total; ++linha) {
            // Gives the rules the same by-name access as linhaAtual, but for row `linha`. A column
            // the list lacks yields a null value instead of an error.
            const auto valor = [&](const QString &c) {
                const platform::dataset::Field *f = dados.findField(c);
                return f ? dados.valueAt(linha, f->index()) : QVariant();
            };
            // Nada skips the row, Remover sends the removal flag as true, and Alternar sends it as
            // false.
            const AcaoMarcarTodas acao = AcaoMarcarTodasLinha(m_janela.sModulo, valor);
            if (acao == AcaoMarcarTodas::Nada)
                continue;
            const QVariant id = dados.valueAt(linha, chave->index());
            if (id.isNull())
                continue;
            // a failure was shown; the marks already changed are shown below
            if (!shared::AtualizaMarcado(*ctx.conexao, id.toInt(), ctx.iFuncionarioLogado, modulo,
                                         acao == AcaoMarcarTodas::Remover, false))
                break;
        }
    }
    // Runs after a break too, because rows handled before the failure have already changed in the
    // database.
    AtualizaListaMantendoPosicao();
    TotalizaMarcadas();
}

void TMenuContextoBrowse::MenuItemMarcarParaReceberTodasClick()
{
    if (PerfilCompleto(m_janela.FPermissaoUsuario))
        marcaTodas();
}

void TMenuContextoBrowse::MenuItemMarcarParaPagarTodasClick()
{
    if (PerfilCompleto(m_janela.FPermissaoUsuario))
        marcaTodas();
}

void TMenuContextoBrowse::MenuItemMarcarParaDepositarTodosClick()
{
    marcaTodas();
}

// The supervisor is employee number 0, and anyone else returns at once. Desmarca_Todas receives
// the module but no employee, which is why the check has to stand before it.
void TMenuContextoBrowse::MenuItemDesMarcarTodasClick()
{
    // every user's marks: the supervisor's only
    if (m_janela.Contexto().iFuncionarioLogado != 0 || CampoMarcado(m_janela.sModulo).isEmpty())
        return;
    if (Desmarca_Todas(*m_janela.Contexto().conexao, numeroModulo()))
        AtualizaListaMantendoPosicao();
    TotalizaMarcadas();
}

void TMenuContextoBrowse::LimparTX_IDReceberClick()
{
    const QVariant id = m_janela.valorAtual(QStringLiteral("ID_CTAREC"));
    // The module, the id and the profile are tested at the click, as the marking handlers do, so
    // the action does not depend on the state the menu had when it opened.
    if (m_janela.sModulo != QLatin1String("CTASRECEBER") || id.isNull() ||
        !PerfilCompleto(m_janela.FPermissaoUsuario))
        return;
    // a failure leaves the title as it was, silently
    if (LimpaDadosPixReceber(*m_janela.Contexto().conexao, id.toInt()))
        shared::MostraMensagem(QStringLiteral("Dados para QrCode removidos com sucesso."),
                               platform::MessageKind::Information);
}

void TMenuContextoBrowse::mniClonarNotaClick()
{
    const QVariant id = m_janela.valorAtual(QStringLiteral("ID_NFVENDA"));
    if (m_janela.sModulo != QLatin1String("NFVENDA") || id.isNull())
        return;
    // The number has to be in place before the click that starts the new invoice, since that
    // invoice copies from it.
    iNF_Clonar = id.toInt();
    m_janela.ImageButtonNovoClick();
}

// Does nothing while the grids' panel is hidden or the totals page is not offered, which saves the
// query. A page missing from the tabs gives index -1, for which isTabVisible is false, so that
// case returns here too.
void TMenuContextoBrowse::TotalizaMarcadas()
{
    QTabWidget *paginas = m_janela.detalhes->PageControlBrowseSecundario;
    const int aba = paginas->indexOf(m_janela.detalhes->TabSheetTotalizaValores);
    if (m_janela.PanelGrids->isHidden() || !paginas->isTabVisible(aba))
        return;
    QString texto;
    try {
        const ContextoBrowse &ctx = m_janela.Contexto();
        texto = TextoTotalizaMarcados(*ctx.conexao, m_janela.sModulo, ctx.iFuncionarioLogado);
    } catch (const std::exception &e) {
        // A failed query is shown and ends here, so the exception does not reach the Qt event that
        // started the action. The page keeps its previous text.
        shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
        return;
    }
    // An empty text leaves the earlier total on the page; it does not clear it.
    if (texto.isEmpty())
        return;
    m_janela.detalhes->MemoDetalhestotal->clear();
    m_janela.detalhes->MemoDetalhestotal->setPlainText(texto);
}

} // namespace tavil::backoffice
