/*
 * Adds the post-dated cheque actions and situation filters, and does nothing in other modules. The
 * actions run handlers by name, and their enabled state is worked out again each time the menu
 * opens, from the row that is current then. The filters come from a table whose order supplies the
 * filter numbers.
 */
#include "backoffice/browse/ui/browse_form.h"

#include <QAction>
#include <QMenu>

#include "backoffice/browse/browse_opening.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/finance/movimenta_cheque.h"
#include "shared/routines/ui/form_registry.h"

// The post-dated cheques' "Arquivo" entries (deposit, return, settlement in cash, history, collection),
// enabled by the current cheque's state and the employee's rights, and the situation filters.
namespace tavil::backoffice {

void TFormBrowse::montaMenusCheques()
{
    if (sModulo != QLatin1String("CHEQUESPRE"))
        return;
    // The lambda keeps the manipulador pointer, not a copy of the text, so callers must pass
    // string literals or other text that outlives the menu.
    const auto acao = [this](const char *nome, const QString &texto, const char *manipulador) {
        QAction *a = itemMenu(MenuArquivo, nome, texto,
                              [this, manipulador] { ExecutaManipuladorBrowse(QLatin1String(manipulador), *this); });
        shared::RequerFormulario(a, QLatin1String(manipulador));
        // Every action goes in front of the same anchor, so the entries appear in the order of the
        // calls below, and the separator added last falls between them and MenuItemVisualizar.
        MenuArquivo->insertAction(MenuItemVisualizar, a);
        return a;
    };
    QAction *deposito = acao("MenuItemDeposito", QStringLiteral("Depósito"), "MenuItemDepositoClick");
    acao("MenuItemDepositoBonsHoje", QStringLiteral("Depósito (Bons para hoje)"), "MenuItemDepositoBonsHojeClick");
    QAction *devolucao = acao("MenuItemDevolucao", QStringLiteral("Devolução"), "MenuItemDevolucaoClick");
    QAction *liquidacao =
        acao("mniChequeLiquidaoemCaixa", QStringLiteral("Liquidação em Caixa"), "mniChequeLiquidaoemCaixaClick");
    QAction *historico =
        acao("MenuItemHistoricoDoCheque", QStringLiteral("Histórico do Cheque"), "MenuItemHistoricoDoChequeClick");
    QAction *cobranca =
        acao("MenuItemEnviarParaCobranca", QStringLiteral("Enviar para Cobrança"), "MenuItemEnviarParaCobrancaClick");
    MenuArquivo->insertSeparator(MenuItemVisualizar);
    // on opening: deposit for a cheque still to deposit, return for a deposited one, settlement for an
    // open one (full rights for the three); history and collection with a current cheque
    connect(MenuArquivo, &QMenu::aboutToShow, this,
            [this, deposito, devolucao, liquidacao, historico, cobranca] {
                // The lambda asks for the row at opening time because the current cheque changes
                // while the menu actions live on.
                const bool linha = cdsModulo.active() && !cdsModulo.isEmpty();
                // State 0 stands for no current cheque.
                const int estado = linha ? valorAtual(QStringLiteral("ID_STATUS")).toInt() : 0;
                const bool completo = shared::PermissoesFuncionarioModulo(m_ctx.iFuncionarioLogado, numeroModulo()) ==
                                      QLatin1String(shared::kAcessoCompleto);
                // the steps the current cheque's state allows
                const auto permite = [estado](shared::TPassoCheque passo) {
                    // EstadoAposPasso gives the state that would follow the step, and 0 means that
                    // the step is not possible from the present state.
                    return shared::EstadoAposPasso(passo, estado) != 0;
                };
                // Deposit is blocked only by a current cheque that cannot be deposited. With an
                // empty list linha is false, so naoDeposita is false too and the entry stays
                // available to an employee with full access.
                const bool naoDeposita = linha && !permite(shared::TPassoCheque::Deposito);
                shared::DefineHabilitado(deposito, !naoDeposita && completo);
                shared::DefineHabilitado(devolucao, permite(shared::TPassoCheque::Devolucao) && completo);
                shared::DefineHabilitado(liquidacao, permite(shared::TPassoCheque::LiquidacaoCaixa) && completo);
                // History and collection need a row but do not look at its state or at the access
                // level.
                shared::DefineHabilitado(historico, linha);
                shared::DefineHabilitado(cobranca, linha);
            });
    struct Situacao
    {
        // An empty dica means no status tip. It must not be null, because the loop below reads its
        // first character.
        const char *nome, *texto, *dica;
    };
    static const Situacao situacoes[] = {
        {"MenuItemChequeBonsParaHoje", "Bons para Hoje", ""},
        {"MenuItemChequesPreTodos", "Todos", "Todos os Cheques"},
        {"MenuItemChequesPreDepositados", "Depositados/Recebidos", "Cheques Depositados/Recebidos"},
        {"MenuItemChequesPreDevolvidos", "Devolvidos", ""},
        {"MenuItemChequesPreNaoDepositados", "Não Depositados/Não Recebidos", ""},
        {"MenuItemChequesEmCobranca", "Em Cobrança", ""},
    };
    MenuExibir->addSeparator();
    int posicao = 0;
    for (const Situacao &s : situacoes) {
        // The position is copied into p for each entry; a reference to posicao would dangle once
        // this method returns.
        QAction *a = itemMenu(MenuExibir, s.nome, QString::fromUtf8(s.texto), [this, p = posicao] {
            Filtro.LimpaPesquisaFiltros();
            FiltroRapido(NomeFiltroRapido(sModulo, p), p);
        });
        if (*s.dica)
            a->setStatusTip(QString::fromUtf8(s.dica));
        ++posicao;
    }
}

} // namespace tavil::backoffice
