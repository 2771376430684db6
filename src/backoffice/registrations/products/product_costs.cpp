/*
 * Replays a goods row's average cost through the database and, once the user agrees, puts the
 * result into the in-memory record. Control passes through up to three gates: permission, an
 * actual difference in cost, and confirmation. A stop at any of them returns false with the record
 * unchanged.
 */
#include "backoffice/registrations/products/product_costs.h"

#include "platform/core/format.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/average_cost.h"

namespace tavil::backoffice {

bool RecalculaCustoMedioProduto(platform::db::Connection &conexao, TCadastroProduto &cadastro,
                                const QString &permissoesEstoque, TInteracaoProduto &interacao)
{
    if (AcessoRestrito(permissoesEstoque)) {
        if (!interacao.pergunta(
                QStringLiteral("Usuário sem permissão para alterar Custo médio, favor informe a "
                               "senha do seu supervisor! Deseja continuar?"),
                QStringLiteral("Atenção")))
            return false;
        if (!interacao.senhaSupervisor())
            return false;
    }
    TItemProduto &item = cadastro.atual();
    Currency novo;
    {
        // The inner block ends the read-only transaction before the question below, so it is not
        // held open while the user decides.
        platform::db::Transaction tr(conexao, platform::db::TransactionOptions::readOnlyCommitted());
        novo = shared::RecalculaCustoMedio(tr, item.idIdentificador, Currency(0));
    }
    // An equal cost ends here without a question, so false also means there was nothing to change.
    if (novo == item.prcMedio)
        return false;
    const QString pergunta = QStringLiteral("O custo médio do produto atual é de: ") +
                             platform::FormatFloat(QStringLiteral("0.00"), item.prcMedio) +
                             QStringLiteral(".") + QStringLiteral("\r") +
                             QStringLiteral("O novo custo médio calculado é de: ") +
                             platform::FormatFloat(QStringLiteral("0.00"), novo) + QStringLiteral(".") +
                             QStringLiteral("\r") + QStringLiteral("Deseja atualizar?");
    if (!interacao.pergunta(pergunta, QStringLiteral("Atenção")))
        return false;
    item.prcMedio = novo;
    // Only a row still as loaded becomes Alterada; a row in any other state keeps it.
    if (item.estado == EstadoLinha::Carregada)
        item.estado = EstadoLinha::Alterada;
    return true;
}

} // namespace tavil::backoffice
