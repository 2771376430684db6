/*
 * Adds the cheque actions to "Arquivo" and the situation filters to "Exibir", and does nothing for
 * a module other than CHEQUESPRE. The actions are built once, and a handler on the menu's
 * aboutToShow then sets their enabled state from the row current at that moment. Which step a
 * cheque may take is not decided here but asked of shared::EstadoAposPasso.
 */
#include "backoffice/browse/ui/menus_cheques_browse.h"

#include <QAction>
#include <QMenu>

#include "shared/routines/browse/module_rights.h"
#include "shared/routines/finance/movimenta_cheque.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

void TMenusChequesBrowse::Monta()
{
    if (modulo() != QLatin1String("CHEQUESPRE"))
        return;
    QMenu *arquivo = menuArquivo();
    const auto acao = [this, arquivo](const char *nome, const QString &texto, const char *manipulador) {
        QAction *a = itemAcao(arquivo, nome, texto, manipulador);
        // insertAction moves an action the menu already holds. Each one lands directly before the
        // same anchor, so the entries keep the order of the calls below.
        arquivo->insertAction(itemVisualizar(), a);
        return a;
    };
    QAction *deposito = acao("MenuItemDeposito", QStringLiteral("Depósito"), "MenuItemDepositoClick");
    // This action is not kept, so the opening handler leaves its enabled state alone whatever the
    // current cheque is.
    acao("MenuItemDepositoBonsHoje", QStringLiteral("Depósito (Bons para hoje)"),
         "MenuItemDepositoBonsHojeClick");
    QAction *devolucao = acao("MenuItemDevolucao", QStringLiteral("Devolução"), "MenuItemDevolucaoClick");
    QAction *liquidacao = acao("mniChequeLiquidaoemCaixa", QStringLiteral("Liquidação em Caixa"),
                               "mniChequeLiquidaoemCaixaClick");
    QAction *historico = acao("MenuItemHistoricoDoCheque", QStringLiteral("Histórico do Cheque"),
                              "MenuItemHistoricoDoChequeClick");
    QAction *cobranca = acao("MenuItemEnviarParaCobranca", QStringLiteral("Enviar para Cobrança"),
                             "MenuItemEnviarParaCobrancaClick");
    arquivo->insertSeparator(itemVisualizar());
    // on opening: deposit for a cheque still to deposit, return for a deposited one, settlement for an
    // open one (full rights for the three); history and collection with a current cheque
    QObject::connect(
        arquivo, &QMenu::aboutToShow, arquivo, [this, deposito, devolucao, liquidacao, historico, cobranca] {
            const bool linha = temLinhaAtual();
            // Status 0 stands for "no current row" here.
            const int estado = linha ? valorAtual(QStringLiteral("ID_STATUS")).toInt() : 0;
            const bool completo = permissoesModulo() == QLatin1String(shared::kAcessoCompleto);
            // the steps the current cheque's state allows
            const auto permite = [estado](shared::TPassoCheque passo) {
                // A result of 0 means the step cannot be taken from this status; another value is
                // the status the step would lead to.
                return shared::EstadoAposPasso(passo, estado) != 0;
            };
            // Deposit is refused only by a current cheque that does not allow it. With no row,
            // naoDeposita is false and the entry stays enabled for an employee with full rights,
            // while return and settlement are still tested against status 0.
            const bool naoDeposita = linha && !permite(shared::TPassoCheque::Deposito);
            shared::DefineHabilitado(deposito, !naoDeposita && completo);
            shared::DefineHabilitado(devolucao, permite(shared::TPassoCheque::Devolucao) && completo);
            shared::DefineHabilitado(liquidacao, permite(shared::TPassoCheque::LiquidacaoCaixa) && completo);
            shared::DefineHabilitado(historico, linha);
            shared::DefineHabilitado(cobranca, linha);
        });
    struct Situacao
    {
        const char *nome, *texto, *dica;
    };
    // The order of the rows is significant: a row's index is the number handed to filtroFixo, so
    // "Devolvidos", the fourth row, applies filter 3. Inserting or moving a row renumbers the
    // filters after it.
    static const Situacao situacoes[] = {
        {"MenuItemChequeBonsParaHoje", "Bons para Hoje", ""},
        {"MenuItemChequesPreTodos", "Todos", "Todos os Cheques"},
        {"MenuItemChequesPreDepositados", "Depositados/Recebidos", "Cheques Depositados/Recebidos"},
        {"MenuItemChequesPreDevolvidos", "Devolvidos", ""},
        {"MenuItemChequesPreNaoDepositados", "Não Depositados/Não Recebidos", ""},
        {"MenuItemChequesEmCobranca", "Em Cobrança", ""},
    };
    menuExibir()->addSeparator();
    int posicao = 0;
    for (const Situacao &s : situacoes) {
        // The index is copied into p for each entry; a reference to posicao would dangle once
        // Monta returns.
        QAction *a =
            item(menuExibir(), s.nome, QString::fromUtf8(s.texto), [this, p = posicao] { filtroFixo(p); });
        if (*s.dica)
            a->setStatusTip(QString::fromUtf8(s.dica));
        ++posicao;
    }
}

} // namespace tavil::backoffice
