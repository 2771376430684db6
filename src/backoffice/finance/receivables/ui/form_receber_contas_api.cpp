/*
 * Queries a wallet for paid titles and carries the answer into the receiving form. A single wallet
 * is queried at once, while several are offered in a popup menu whose actions lead to the same
 * query. The query works on m_lista and m_contexto, and its result then sets the payment form and
 * the history and may trigger the OK step.
 */
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "backoffice/finance/receivables/retorno/pagos_api.h"
#include "backoffice/finance/receivables/ui/form_periodo_recebimento.h"
#include "backoffice/finance/receivables/ui/form_receber_contas.h"
#include "platform/db/query.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/wait_popup.h"

// "Importar Ret. API" of "Recebimento de contas": the paid titles of the API wallets into the list.
namespace tavil::backoffice {

void TFormReceberContas::BitBtnImportarAPIClick()
{
    const auto carteiras = retorno::CarteirasAPI(*m_conexao);
    if (carteiras.empty()) {
        shared::MostraMensagem(QStringLiteral("Não há carteira configurada via API."), platform::MessageKind::Information);
        return;
    }
    if (carteiras.size() == 1) {
        ConsultaPagamentosAPI(carteiras.front());
        return;
    }
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("PopupMenuRetornoAPI"));
    // Each action captures its own copy of the wallet, so it doesn't depend on the loop variable.
    for (const auto &c : carteiras)
        connect(menu.addAction(c.descConta), &QAction::triggered, this, [this, c] { MenuRetornoAPIClick(c); });
    // When set, this callback takes the place of the menu's blocking exec().
    if (escolheMenuRetornoAPI)
        escolheMenuRetornoAPI(menu);
    else
        menu.exec(QCursor::pos());
}

void TFormReceberContas::MenuRetornoAPIClick(const retorno::TCarteiraAPI &carteira)
{
    ConsultaPagamentosAPI(carteira);
}

void TFormReceberContas::ConsultaPagamentosAPI(const retorno::TCarteiraAPI &carteira)
{
    retorno::TOpcoesAPI opcoes;
    opcoes.idFuncionario = idFuncionario;
    // The query supplies the start date; the other date comes from the database server rather than
    // the workstation's clock.
    opcoes.periodo = [this](const QDate &inicio) {
        return PerguntaPeriodoRecebimento(this, inicio, shared::DataHoraServidor(m_conexao, u'D').date());
    };
    opcoes.configuracaoInter = configuracaoInter;
    opcoes.configuracaoCresol = configuracaoCresol;
    opcoes.configuraWS = configuraBoletoWS;
    opcoes.aguarde = [](bool mostra, const QString &mensagem) {
        if (mostra)
            shared::uFuncoesKv::MostraAguarde(0, mensagem, false, false);
        else
            shared::FechaAguarde();
    };
    const retorno::TResultadoAPI r = retorno::ConsultaPagamentosAPI(m_lista, m_contexto, carteira, opcoes);
    // Closes the wait popup whatever the last callback asked for, before the form is updated.
    shared::FechaAguarde();
    atualizaGrade();
    // The first entry equal to the returned name, ignoring case, is selected; without a match the
    // current selection stays.
    if (!r.formaPagamento.isEmpty())
        for (int i = 0; i < ComboBoxFormaPgto->count(); ++i)
            if (ComboBoxFormaPgto->itemText(i).compare(r.formaPagamento, Qt::CaseInsensitive) == 0) {
                ComboBoxFormaPgto->setCurrentIndex(i);
                break;
            }
    if (!r.historico.isEmpty())
        EditHistorico->setText(r.historico);
    // Comes last so that the OK step sees the refreshed grid, payment form and history.
    if (r.executarOK)
        BitBtnOKClick();
}

} // namespace tavil::backoffice
