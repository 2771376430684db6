// The opening of a module in the browse window: the employee's rights, look and kept filters, the detail
// pages, the module's own first steps and first filter, and the window made ready for use.
#include "backoffice/browse/ui/abertura_browse.h"

#include <QAction>
#include <QDebug>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

#include "backoffice/browse/browse_opening.h"
#include "backoffice/browse/ui/browse_form.h"
#include "platform/db/db_error.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/image_button.h"
#include "shared/routines/browse/grid_column_rows.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/browse/ui/browse_controls.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/document_routines.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

TAberturaBrowse::TAberturaBrowse(TFormBrowse &janela) : m_janela(janela) {}

// Runs the opening in a fixed order: rights, filter strip, look, account in use, kept filters and
// extra fields come first because AbreModulo filters and loads columns with them. The grid
// position, rights and hints follow, once the list exists. Failures in the account lookup, the
// kept filters and the module's block are logged and the opening goes on.
void TAberturaBrowse::Abre()
{
    TFormBrowse &j = m_janela;
    const ModuloBrowse *m = ModuloBrowsePorNome(j.sModulo);
    // A name that is not in the module table gives number 0, and the opening continues with it.
    const int numero = m ? m->numero : 0;
    j.mostraHintAjuda = true;
    // "11110000" kept whole: the rules compare the eight profiles
    j.FPermissaoUsuario = shared::PermissoesModulo(j.m_ctx.iFuncionarioLogado, numero, true);
    j.FPermissaoUsuarioNFVenda = shared::PermissoesModulo(
        j.m_ctx.iFuncionarioLogado, shared::NumeroModulo(QStringLiteral("NFVENDA")), true);
    // True for exactly this string: a further "1" in another position makes it false.
    j.Filtro.FAcessarSomenteRelatorios = j.FPermissaoUsuario == QLatin1String("00010000");

    // the filter strip
    j.Filtro.bNovasOpcoesFiltro = m && j.sModulo != QLatin1String("GERADORRELATORIOS");
    j.faixa->LabelFiltros->setText(QStringLiteral("Filtros:"));
    j.faixa->LabelFiltros->adjustSize();
    j.faixa->PanelFiltros->setVisible(j.Filtro.bNovasOpcoesFiltro);
    j.faixa->AjustarLabelPesquisas(QString(), false);

    // fixed preparation
    j.detalhes->PageControlBrowseSecundario->setTabVisible(2, false);
    j.detalhes->PageControlBrowseSecundario->setTabVisible(4, false);
    // The label keeps at least 100 pixels: a computed 60 becomes 100, while 340 stays 340.
    j.faixa->LabelPesquisas->setMaximumWidth(qMax(100, j.faixa->MaxWidthLabelPesquisa()));
    j.PanelGrids->hide();
    j.grade->bMovendoColuna = j.grade->bMudouTamanhoColuna = false;
    j.Filtro.bPesquisouNosDetalhes = false;
    // These buttons start hidden for every module; AbreModulo shows the ones its module uses.
    for (platform::ui::TImageButton *b :
         {j.ImageButtonBoleto, j.ImageButtonConciliacao, j.ImageButtonMovBanco, j.ImageButtonReceberContas,
          j.ImageButtonPagarContas})
        b->hide();

    // the employee's settings row ("Arial" 8 on the first opening)
    const PreferenciasModulo pref =
        PreparaPreferenciasModulo(*j.m_ctx.conexao, numero, j.m_ctx.iFuncionarioLogado,
                                  j.m_ctx.iCorListraPadrao, j.grade->EstiloFontePadrao());
    j.grade->AplicaPreferencias(pref);
    j.bAtivaEventoAfterScroll = true;

    // the account whose movement is shown is known before the list's fields are read
    if (j.sModulo == QLatin1String("MOVBANCOS")) {
        // Stays empty when the lookup fails, and the account is then set to 0, just as for an
        // account without a description.
        QString banco;
        try {
            banco = DescricaoContaBancaria(*j.m_ctx.conexao, j.m_ctx.iContaEmUso);
        } catch (const platform::db::DbError &e) {
            qWarning().noquote() << "Abertura do módulo" << j.sModulo << ":" << e.what();
        }
        j.defineContaEmUso(banco.isEmpty() ? 0 : j.m_ctx.iContaEmUso, banco);
    }

    // the kept filters
    try {
        RestauraFiltrosGravados(j.Filtro, j.sModulo);
    } catch (const std::exception &e) {
        qWarning().noquote() << "Abertura do módulo" << j.sModulo << ":" << e.what();
    }
    j.Filtro.status_pesquisa = j.Filtro.status_pesquisa.trimmed();

    // extra fields named by the settings; a field without a caption stays hidden
    j.campos.DefineAdicionais(j.m_ctx);

    // details
    j.MostrarDetalhes->setChecked(pref.detalhes);
    j.PanelGrids->setVisible(pref.detalhes);
    j.detalhes->MontaDetalhesModulo();

    try {
        AbreModulo();
    } catch (const std::exception &e) {
        // the window stays open with what was bound; the log keeps the reason
        qWarning().noquote() << "Abertura do módulo" << j.sModulo << ":" << e.what();
        // Only the report generator also tells the user; for the other modules the reason goes to
        // the log alone.
        if (j.sModulo == QLatin1String("GERADORRELATORIOS"))
            shared::MostraMensagem(
                QStringLiteral("Não foi possível gerar o relatório. Verifique!\r\rMensagem "
                               "original: ") +
                    QString::fromUtf8(e.what()),
                platform::MessageKind::Information);
    }
    // CTASRECEBER has already applied its formats inside AbreModulo, and a dataset that did not
    // open has no fields to format.
    if (j.sModulo != QLatin1String("CTASRECEBER") && j.cdsModulo.active())
        j.campos.AplicaFormatos(ConjuntoBrowse::Principal, j.cdsModulo);

    // tail
    j.DBGridPrincipal->verticalHeader()->setDefaultSectionSize(j.grade->iRowHeight);
    // recNo counts from 1 and grid rows from 0, so record 250 selects row 249. With no current
    // record nothing is selected.
    if (j.DBGridPrincipal->dataModel() && j.DBGridPrincipal->dataModel()->columnCount() > 0 &&
        j.cdsModulo.recNo() > 0)
        j.DBGridPrincipal->setCurrentIndex(j.DBGridPrincipal->dataModel()->index(j.cdsModulo.recNo() - 1, 0));
    if (j.sModulo == QLatin1String("GERADORRELATORIOS"))
        j.ImageButtonImprimir->setEnabled(true);
    // An iFiltroInicial of -1 stands for filters that are not kept, so the item is unticked.
    j.MenuItemGravarFiltros->setChecked(j.Filtro.iFiltroInicial != -1);
    // Cleared a second time because the columns were loaded since the first; the window starts
    // with no pending size change.
    j.grade->bMudouTamanhoColuna = false;
    // Comes after the module's block, so the rights are applied to buttons that block has already
    // shown or enabled.
    j.AplicaPermissoes();
    j.FAbrindoSistema = false;
    // The lookup gives null when this window has no such menu item, and the step is skipped.
    if (QAction *auditoria = j.ItensMenu.value(QStringLiteral("EventosdeAuditoria1")))
        shared::DefineHabilitado(auditoria,
                                 PodeVerEventosAuditoria(*j.m_ctx.conexao, j.m_ctx.iFuncionarioLogado));
    j.MostraDicaAjuda();
}

// Each branch follows the same path: column tags and buttons first, then the first filter with the
// employee's columns, then the position in the list and the detail panel. Tags must be set before
// inicial(), which loads the columns. An exception leaves the rest of the branch undone and is
// caught in Abre. A module without a branch gets no filter here.
void TAberturaBrowse::AbreModulo()
{
    TFormBrowse &j = m_janela;
    platform::db::Connection &con = *j.m_ctx.conexao;
    const auto colunas = [&j] { j.grade->CarregaColunasUsuario(); };
    const auto filtraCom = [&j](const QString &nome) { j.Filtra(nome); };
    // The filter runs before the columns are loaded, so the employee's columns are applied to the
    // list it opened.
    const auto inicial = [&] {
        AplicaFiltroInicial(j.Filtro, j.sModulo, j.m_ctx.bFiltrosIniciais, filtraCom);
        colunas();
    };
    // Reads all records before moving, so the window opens at the end of the whole list.
    const auto ultimo = [&j] {
        j.LeTodosRegistros();
        j.cdsModulo.last();
    };
    // Panel and menu tick change together, so that they never disagree; this overrides the stored
    // choice for this opening.
    const auto escondeDetalhes = [&j] {
        j.PanelGrids->hide();
        j.MostrarDetalhes->setChecked(false);
    };

    if (j.sModulo == QLatin1String("CLIENTES")) {
        j.MenuOtica->menuAction()->setVisible(shared::EmitenteRamoOtica(con));
        // "CPF/CNPJ" shows the customer's document once: its two source columns stay out of the list
        j.campos.DefineTag(QStringLiteral("CPF"), 1);
        j.campos.DefineTag(QStringLiteral("CNPJ"), 1);
        inicial();
    } else if (j.sModulo == QLatin1String("FORNECEDORES")) {
        inicial();
    } else if (j.sModulo == QLatin1String("ESTOQUE")) {
        if (j.m_ctx.sUsuario_IMendes != QLatin1String("S")) {
            // Tag 1 keeps the column out of the list and 0 lets it in. In the second case the
            // employee's column row is also written before inicial() loads the columns.
            j.campos.DefineTag(QStringLiteral("STATUS_IMENDES"), 1);
        } else {
            j.campos.DefineTag(QStringLiteral("STATUS_IMENDES"), 0);
            shared::GravaColunaGrid(con, QStringLiteral("STATUS_IMENDES"), 40, 3, j.m_ctx.iFuncionarioLogado,
                                    0);
        }
        inicial();
    } else if (j.sModulo == QLatin1String("NFVENDA")) {
        const bool tabela =
            shared::LeParametro(con, QStringLiteral("NFE_USAR_TABELA_PRECO")) == QLatin1String("S");
        j.campos.DefineTag(QStringLiteral("DESCR_TAB_PRECO"), tabela ? 0 : 1);
        inicial();
        // Can only be asked after the filter has run; an empty list has no record to detail.
        if (j.cdsModulo.isEmpty())
            escondeDetalhes();
        ultimo();
        shared::DefineDicaDisponivel(j.ImageButtonExcluir, QStringLiteral("Cancelar"));
        // Both handlers run with the list already open. If the first throws, the second is not
        // reached.
        ExecutaManipuladorBrowse(QStringLiteral("RecarregaSerieCertificadoNFe"), j);
        ExecutaManipuladorBrowse(QStringLiteral("AvisaDocumentosPendentes"), j);
    } else if (j.sModulo == QLatin1String("NFCOMPRA")) {
        inicial();
        if (j.cdsModulo.isEmpty())
            escondeDetalhes();
        ultimo();
        shared::DefineDicaDisponivel(j.ImageButtonExcluir, QStringLiteral("Cancelar"));
    } else if (ModuloEntre(j.sModulo, {"MOVDIARIO", "CAIXA"})) {
        inicial();
        ultimo();
        escondeDetalhes();
        if (j.sModulo == QLatin1String("CAIXA"))
            shared::DefineHabilitado(j.ImageButtonVisualizar, false);
    } else if (ModuloEntre(j.sModulo, {"CHEQUESPRE", "DESCONTOS"})) {
        inicial();
        escondeDetalhes();
    } else if (j.sModulo == QLatin1String("FUNCIONARIOS")) {
        // Read before escondeDetalhes unticks it, so the stored choice can be restored by the
        // click below.
        const bool mostrava = j.MostrarDetalhes->isChecked();
        inicial();
        if (mostrava) {
            escondeDetalhes();
            j.MostrarDetalhesClick(); // switched on again: notes and discounts
        } else {
            escondeDetalhes();
        }
    } else if (j.sModulo == QLatin1String("BANCOS")) {
        j.ImageButtonMovBanco->show();
        inicial();
        escondeDetalhes();
        // The list of accounts has no single account in use, so the parameter goes back to "0";
        // MOVBANCOS writes the real number.
        shared::GravaParametro(con, QStringLiteral("BCO_MOV_EM_USO"), QStringLiteral("0"),
                               QStringLiteral("Conta bancária em uso"), j.m_ctx.iFuncionarioLogado, true);
    } else if (j.sModulo == QLatin1String("MOVBANCOS")) {
        j.ImageButtonConciliacao->show();
        shared::DefineHabilitado(j.ImageButtonVisualizar, false);
        j.setWindowTitle(LegendaMovimentoBancario(j.m_ctx.sBancoEmUso));
        // Applies only when no account is named and the employee positioned the balance; set ahead
        // of inicial() like the other tags.
        if (j.m_ctx.sBancoEmUso.isEmpty() && SaldoPosicionadoPeloUsuario(con, j.m_ctx.iFuncionarioLogado))
            j.campos.DefineTag(QStringLiteral("SALDO"), 2);
        inicial();
        ultimo();
        escondeDetalhes();
        shared::GravaParametro(con, QStringLiteral("BCO_MOV_EM_USO"), QString::number(j.m_ctx.iContaEmUso),
                               QStringLiteral("Conta bancária em uso"), j.m_ctx.iFuncionarioLogado, true);
        bool ok = false;
        // Reads back the value just written, for this employee, and makes it the account in use: "
        // 12 " gives 12, while an empty or non-numeric text gives 0.
        const int conta =
            shared::LeParametro(con, QStringLiteral("BCO_MOV_EM_USO"), j.m_ctx.iFuncionarioLogado)
                .trimmed()
                .toInt(&ok);
        j.m_ctx.iContaEmUso = ok ? conta : 0;
    } else if (j.sModulo == QLatin1String("CTASRECEBER")) {
        j.campos.DefineTag(QStringLiteral("TIPO_CLIENTE"), 0);
        j.ImageButtonBoleto->show();
        j.ImageButtonReceberContas->show();
        // The same button serves MOVBANCOS, so its hint is changed here to the card meaning.
        j.ImageButtonConciliacao->setToolTip(QStringLiteral("Conciliação com Administradora de Cartão"));
        j.ImageButtonConciliacao->show();
        inicial();
        // Done here rather than in Abre so that the formats are in place before the automatic
        // receipt check runs.
        j.campos.AplicaFormatos(ConjuntoBrowse::Principal, j.cdsModulo);
        ExecutaManipuladorBrowse(QStringLiteral("VerificaRecebimentoAutomatico"), j);
    } else if (j.sModulo == QLatin1String("CTASPAGAR")) {
        j.ImageButtonPagarContas->show();
        // Becomes true only when the answer was yes; a no, or no overdue scheduled accounts, leads
        // to the usual first filter.
        bool perguntou = false;
        if (ExistemContasAgendadasVencidas(con) &&
            shared::CaixaMensagem(QString::fromUtf8(kPerguntaContasAgendadas), QStringLiteral("Confirmação"),
                                  platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes) {
            perguntou = true;
            // The prefix "TEMPORÁRIO-" is eleven characters long, the length that nomeRapido
            // skips, which leaves "Contas AGENDADAS VENCIDAS" as the quick filter's name.
            j.Filtra(QStringLiteral("TEMPORÁRIO-Contas AGENDADAS VENCIDAS"));
            colunas();
        }
        if (!perguntou)
            inicial();
    } else if (j.sModulo == QLatin1String("GERADORRELATORIOS")) {
        j.TodosLancamentosClick();
        colunas();
        // Without kept filters both lists are emptied together, since descriptions and conditions
        // go in pairs, before the active filters are composed for Filtra.
        if (j.Filtro.iFiltroInicial == -1) {
            j.Filtro.ListFiltros.clear();
            j.Filtro.ListWhereBrowse.clear();
        }
        j.Filtra(j.Filtro.sFiltrosAtivos());
        escondeDetalhes();
    }
}

} // namespace tavil::backoffice
