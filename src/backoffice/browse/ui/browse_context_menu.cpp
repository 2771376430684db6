// The grid's context menu: the actions on the current record and the employee's marks behind the batch
// actions, with their total in the "Totaliza marcadas" page.
#include "backoffice/browse/ui/browse_form.h"

#include <QApplication>
#include <QMenu>
#include <QTabWidget>
#include <QTextEdit>

#include "backoffice/browse/browse_context_rules.h"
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
    // Qt keeps override cursors on a stack, so each push here needs exactly one restore in the
    // destructor. Copying is disabled because a copy would restore a second time.
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;
};

} // namespace

// Creates every action once and files it in ItensContexto under its object name; later code finds
// the actions only by that name. The map must be filled before the connections below, which look
// the actions up in it.
void TFormBrowse::montaMenuContexto()
{
    PopupMenuContexto = new QMenu(this);
    PopupMenuContexto->setObjectName(QStringLiteral("PopupMenuContexto"));
    for (const ItemContexto &i : ItensMenuContexto()) {
        QAction *a = PopupMenuContexto->addAction(QString::fromUtf8(i.legenda));
        a->setObjectName(QLatin1String(i.nome));
        // Actions start hidden, and PopupMenuContextoPopup decides before each opening which ones
        // show.
        a->setVisible(false);
        ItensContexto.insert(QLatin1String(i.nome), a);
    }
    // The name must match an entry of ItensMenuContexto exactly. For an unknown name value() gives
    // a null action and the connection is not made.
    const auto liga = [this](const char *nome, void (TFormBrowse::*acao)()) {
        connect(ItensContexto.value(QLatin1String(nome)), &QAction::triggered, this, acao);
    };
    // the record actions of the documents and finance modules, installed by them by name
    const auto despachaNome = [this](const char *nome, const char *manipulador) {
        // These actions run a handler found by name instead of a method of this form, so the
        // handler name is also passed to RequerFormulario.
        QAction *acao = ItensContexto.value(QLatin1String(nome));
        connect(acao, &QAction::triggered, this,
                [this, manipulador] { ExecutaManipuladorBrowse(QLatin1String(manipulador), *this); });
        shared::RequerFormulario(acao, QLatin1String(manipulador));
    };
    despachaNome("MenuItemReceberEstaConta", "MenuItemReceberEstaContaClick");
    despachaNome("MenuItemPagarEstaConta", "MenuItemPagarEstaContaClick");
    despachaNome("MenuItemConverter", "MenuItemConverterClick");
    despachaNome("mniBaixaresteCheque", "mniBaixaresteChequeClick");
    despachaNome("mniConverterContaFixa", "mniConverterContaFixaClick");
    despachaNome("mniDevolucaoNota", "mniDevolucaoNotaClick");
    despachaNome("DevoluoPartial1", "DevoluoPartial1Click");
    // The handler name is not always the action name plus "Click": this entry and the DANFE one
    // below run handlers named after other items.
    despachaNome("CancelarInutilizarNFe1", "MenuItemCancelarNFVClick");
    despachaNome("VisualizarDANFE2", "VisualizarDANFE1Click");
    despachaNome("DepsitoLocalizado1", "DepsitoLocalizado1Click");
    liga("MenuItemMarcarReceber", &TFormBrowse::MenuItemMarcarReceberClick);
    liga("MenuItemMarcarPagar", &TFormBrowse::MenuItemMarcarPagarClick);
    liga("MenuItemMarcarCheque", &TFormBrowse::MenuItemMarcarChequeClick);
    liga("MenuItemMarcarParaReceberTodas", &TFormBrowse::MenuItemMarcarParaReceberTodasClick);
    liga("MenuItemMarcarParaPagarTodas", &TFormBrowse::MenuItemMarcarParaPagarTodasClick);
    liga("MenuItemMarcarParaDepositarTodos", &TFormBrowse::MenuItemMarcarParaDepositarTodosClick);
    liga("MenuItemDesMarcarTodas", &TFormBrowse::MenuItemDesMarcarTodasClick);
    liga("LimparTX_IDReceber", &TFormBrowse::LimparTX_IDReceberClick);
    liga("mniClonarNota", &TFormBrowse::mniClonarNotaClick);

    DBGridPrincipal->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as the grid the requested point is in viewport coordinates, so the
    // viewport does the mapping; mapping from the grid itself would shift the menu by the headers
    // and frame.
    connect(DBGridPrincipal, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { MostraMenuContexto(DBGridPrincipal->viewport()->mapToGlobal(p)); });
}

// Reads a field of the current record. With no open data, no rows or no such field it returns an
// invalid QVariant, which callers see as null, 0 or empty text.
QVariant TFormBrowse::valorAtual(const QString &campo) const
{
    if (!cdsModulo.active() || cdsModulo.isEmpty())
        return {};
    const platform::dataset::Field *f = cdsModulo.findField(campo);
    // recNo counts from 1 and valueAt from 0, so record 3 is read from row 2.
    return f ? cdsModulo.valueAt(cdsModulo.recNo() - 1, f->index()) : QVariant();
}

void TFormBrowse::PopupMenuContextoPopup()
{
    // The rules get the module, profile, employee and button state as plain values and read fields
    // through a callback, so they need no access to the form or its dataset.
    EntradaMenuContexto e;
    e.modulo = sModulo;
    e.perfil = FPermissaoUsuario;
    e.idFuncionario = m_ctx.iFuncionarioLogado;
    e.excluirHabilitado = ImageButtonExcluir->isEnabled();
    e.linhaAtual = cdsModulo.active() && !cdsModulo.isEmpty();
    e.cfopDevolucaoRetorno = [](const QString &cfop) { return shared::CFOPDevolucaoRetorno(cfop); };
    e.cfopEntradaRemessaRetorno = [](const QString &cfop) { return shared::CFOPEntradaRemessaRetorno(cfop); };
    const MenuContexto m = RegrasMenuContexto(e, [this](const QString &campo) { return valorAtual(campo); });
    for (auto it = ItensContexto.cbegin(); it != ItensContexto.cend(); ++it) {
        it.value()->setVisible(m.visivel(it.key()));
        shared::DefineHabilitado(it.value(), m.habilitado(it.key()));
    }
    ItensContexto.value(QStringLiteral("MenuItemDesMarcarTodas"))->setText(m.legendaDesmarcarTodas);
}

void TFormBrowse::MostraMenuContexto(const QPoint &posicao)
{
    // The rules must run before the visibility check, since the actions still carry the state of
    // the previous opening.
    PopupMenuContextoPopup();
    bool algum = false;
    for (QAction *a : PopupMenuContexto->actions())
        algum = algum || a->isVisible();
    // With no visible action no empty menu pops up. A visible but disabled action is enough to
    // open it.
    if (algum)
        PopupMenuContexto->popup(posicao);
}

// Reloads the list and returns to the same row number, not to the same record: if the reload drops
// or reorders rows, another record may become current.
void TFormBrowse::AtualizaListaMantendoPosicao()
{
    const int linha = cdsModulo.recNo();
    Filtra();
    if (linha <= 0 || !cdsModulo.active())
        return;
    // The reload may bring only the first rows, so more are fetched until the old position exists
    // or nothing is left.
    while (cdsModulo.recordCount() < linha && cdsModulo.canFetchMore())
        cdsModulo.fetchMore();
    // If row 40 was current and only 37 rows remain, row 37 becomes current. With no rows the
    // result is 0, and the recNo test below keeps the grid from being given row -1.
    cdsModulo.setRecNo(std::min(linha, cdsModulo.recordCount()));
    if (DBGridPrincipal->dataModel() && DBGridPrincipal->dataModel()->columnCount() > 0 &&
        cdsModulo.recNo() > 0)
        DBGridPrincipal->setCurrentIndex(DBGridPrincipal->dataModel()->index(cdsModulo.recNo() - 1, 0));
}

bool TFormBrowse::marcaAtual(bool remover)
{
    const QString campo = CampoMarcado(sModulo);
    const QVariant id = valorAtual(campo);
    // Modules without a mark field, and lists without a current record, end here with false, so
    // callers skip the reload.
    if (campo.isEmpty() || id.isNull())
        return false;
    return shared::AtualizaMarcado(*m_ctx.conexao, id.toInt(), m_ctx.iFuncionarioLogado, numeroModulo(),
                                   remover, false);
}

void TFormBrowse::MenuItemMarcarReceberClick()
{
    // the rules are checked again here: a shortcut or a stale menu must not mark a received title
    if (!PerfilCompleto(FPermissaoUsuario) ||
        !TituloReceberEmAberto([this](const QString &c) { return valorAtual(c); }))
        return;
    if (marcaAtual(false))
        AtualizaListaMantendoPosicao();
    // The total is refreshed even when the mark was not changed; only the reload depends on
    // success.
    TotalizaMarcadas();
}

void TFormBrowse::MenuItemMarcarPagarClick()
{
    // Titles of type A or F are refused whatever their value, and so are those with a payment
    // value other than zero.
    const QString tipo = valorAtual(QStringLiteral("TIP_CTAPAG")).toString().trimmed();
    if (!PerfilCompleto(FPermissaoUsuario) || tipo == QLatin1String("A") || tipo == QLatin1String("F") ||
        NumeroCampo(valorAtual(QStringLiteral("VLR_PAGTO"))) != 0)
        return;
    if (marcaAtual(false))
        AtualizaListaMantendoPosicao();
    TotalizaMarcadas();
}

void TFormBrowse::MenuItemMarcarChequeClick()
{
    // Uses the same row rule as the batch in marcaTodas, but accepts only Alternar; rows that the
    // batch would skip or unmark are left alone here.
    if (AcaoMarcarTodasLinha(sModulo, [this](const QString &c) { return valorAtual(c); }) !=
        AcaoMarcarTodas::Alternar)
        return;
    if (marcaAtual(false))
        AtualizaListaMantendoPosicao();
    TotalizaMarcadas();
}

// Applies the module's row rule to the whole list, not just to the rows already loaded in the
// grid.
void TFormBrowse::marcaTodas()
{
    const QString campo = CampoMarcado(sModulo);
    if (campo.isEmpty() || !cdsModulo.active())
        return;
    {
        // The block ends before the reload, so the normal cursor is back by then; the early return
        // for a missing key field restores it as well.
        CursorEspera espera;
        // recordCount covers only the rows fetched so far, so everything is read before the count
        // is taken.
        LeTodosRegistros();
        const platform::dataset::Field *chave = cdsModulo.findField(campo);
        if (!chave)
            return;
        const int modulo = numeroModulo();
        const int total = cdsModulo.recordCount();
        for (int linha = 0; linha < total; ++linha) {
            // Reads from the row of the loop, unlike valorAtual, so the batch does not have to
            // move the current record.
            const auto valor = [&](const QString &c) {
                const platform::dataset::Field *f = cdsModulo.findField(c);
                return f ? cdsModulo.valueAt(linha, f->index()) : QVariant();
            };
            const AcaoMarcarTodas acao = AcaoMarcarTodasLinha(sModulo, valor);
            if (acao == AcaoMarcarTodas::Nada)
                continue;
            // A row without an id cannot be marked; it is skipped and the batch goes on, whereas a
            // failed update stops it.
            const QVariant id = cdsModulo.valueAt(linha, chave->index());
            if (id.isNull())
                continue;
            // a failure was shown; the marks already changed are shown below
            if (!shared::AtualizaMarcado(*m_ctx.conexao, id.toInt(), m_ctx.iFuncionarioLogado, modulo,
                                         acao == AcaoMarcarTodas::Remover, false))
                break;
        }
    }
    AtualizaListaMantendoPosicao();
    TotalizaMarcadas();
}

// The receive and pay entries run the same batch; sModulo, not the entry clicked, decides the key
// field and the row rule.
void TFormBrowse::MenuItemMarcarParaReceberTodasClick()
{
    if (PerfilCompleto(FPermissaoUsuario))
        marcaTodas();
}

void TFormBrowse::MenuItemMarcarParaPagarTodasClick()
{
    if (PerfilCompleto(FPermissaoUsuario))
        marcaTodas();
}

void TFormBrowse::MenuItemMarcarParaDepositarTodosClick()
{
    marcaTodas();
}

void TFormBrowse::MenuItemDesMarcarTodasClick()
{
    // every user's marks: the supervisor's only
    if (m_ctx.iFuncionarioLogado != 0 || CampoMarcado(sModulo).isEmpty())
        return;
    // The list is reloaded only if the marks were cleared, but the total is refreshed either way.
    if (Desmarca_Todas(*m_ctx.conexao, numeroModulo()))
        AtualizaListaMantendoPosicao();
    TotalizaMarcadas();
}

void TFormBrowse::LimparTX_IDReceberClick()
{
    // The id is also null when the module has no ID_CTAREC field, and the handler then ends
    // without a message.
    const QVariant id = valorAtual(QStringLiteral("ID_CTAREC"));
    if (sModulo != QLatin1String("CTASRECEBER") || id.isNull() || !PerfilCompleto(FPermissaoUsuario))
        return;
    // a failure leaves the title as it was, silently
    if (LimpaDadosPixReceber(*m_ctx.conexao, id.toInt()))
        shared::MostraMensagem(QStringLiteral("Dados para QrCode removidos com sucesso."),
                               platform::MessageKind::Information);
}

void TFormBrowse::mniClonarNotaClick()
{
    const QVariant id = valorAtual(QStringLiteral("ID_NFVENDA"));
    if (sModulo != QLatin1String("NFVENDA") || id.isNull())
        return;
    // The id is stored before the Novo action is dispatched, so it is already set when that action
    // runs.
    iNF_Clonar = id.toInt();
    despacha(BotaoBrowse::Novo);
}

void TFormBrowse::TotalizaMarcadas()
{
    const int aba = PageControlBrowseSecundario->indexOf(TabSheetTotalizaValores);
    // The total needs a database query, so it is skipped while the grids panel is hidden or its
    // page is not offered.
    if (PanelGrids->isHidden() || !PageControlBrowseSecundario->isTabVisible(aba))
        return;
    QString texto;
    // An error from the query is shown as a message and goes no further, so the marking that led
    // here still completes and the memo keeps its text.
    try {
        texto = TextoTotalizaMarcados(*m_ctx.conexao, sModulo, m_ctx.iFuncionarioLogado);
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
        return;
    }
    if (texto.isEmpty())
        return;
    MemoDetalhestotal->clear();
    MemoDetalhestotal->setPlainText(texto);
}

} // namespace tavil::backoffice
