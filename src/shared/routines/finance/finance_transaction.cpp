#include "shared/routines/finance/finance_transaction.h"

#include <atomic>
#include <utility>

#include "platform/db/transaction.h"
#include "shared/routines/messages/messages.h"

namespace tavil::shared {

namespace {

// Savepoints nest (a settlement inside a reversal inside the caller's document): each gets a name of its
// own, since a savepoint set again under a name in use replaces the earlier one.
QString nomeUnico(const QString &base)
{
    static std::atomic<unsigned> sequencia{0};
    return base + QStringLiteral("_") + QString::number(++sequencia);
}

} // namespace

using platform::db::Transaction;

TransacaoFinanceira::TransacaoFinanceira(platform::db::Connection &conexao, Transaction *transacaoChamador,
                                         const QString &pontoSalvamento)
    : m_pontoSalvamento(nomeUnico(pontoSalvamento))
{
    if (transacaoChamador) {
        m_transacao = transacaoChamador;
        if (!m_transacao->isActive())
            m_transacao->start();
        m_transacao->setSavepoint(m_pontoSalvamento);
    } else {
        m_mensagens = std::make_unique<TMensagensAdiadas>();
        m_propria = std::make_unique<Transaction>(conexao);
        m_transacao = m_propria.get();
    }
}

TransacaoFinanceira::~TransacaoFinanceira()
{
    if (m_encerrada)
        return;
    try {
        desfaz();
    } catch (...) {
        // A lost connection already took the work back.
    }
}

void TransacaoFinanceira::confirma()
{
    if (m_propria)
        m_propria->commit();
    else
        m_transacao->releaseSavepoint(m_pontoSalvamento);
    m_encerrada = true;
    mostraMensagens();
}

// What the operation said, once its own transaction ended (a refusal's text after the rollback too).
void TransacaoFinanceira::mostraMensagens()
{
    if (m_mensagens)
        std::exchange(m_mensagens, nullptr)->Mostra();
}

void TransacaoFinanceira::desfaz()
{
    m_encerrada = true;
    if (m_propria) {
        if (m_propria->isActive())
            m_propria->rollback();
        mostraMensagens();
    } else if (m_transacao->isActive()) {
        m_transacao->rollbackToSavepoint(m_pontoSalvamento);
        m_transacao->releaseSavepoint(m_pontoSalvamento);
    }
}

} // namespace tavil::shared
