/*
 * Decides whether a recorded sale invoice may be changed by running a fixed chain of checks that
 * stops at the first refusal. ConfereAlteracaoNFVenda first reads the invoice row and its NF-e
 * rows through one transaction, the caller's or a short read-only one of its own, and then works
 * on the trimmed values. StatusNFeDefinitivo picks out the settled NF-e status. The order of the
 * checks decides which message the user sees when several reasons apply.
 */
#include "backoffice/documents/sale/model/alteracao_nfvenda.h"

#include <optional>

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/system/program_values.h"

namespace tavil::backoffice::sale {

using platform::MessageKind;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionOptions;

bool StatusNFeDefinitivo(const QString &status)
{
    static const QStringList definitivos = {QStringLiteral("100"), QStringLiteral("101"),
                                            QStringLiteral("102"), QStringLiteral("110"),
                                            QStringLiteral("301"), QStringLiteral("302")};
    return definitivos.contains(status.trimmed());
}

TRecusaAlteracaoNFVenda ConfereAlteracaoNFVenda(platform::db::Connection &conexao, int idNFVenda,
                                                Transaction *transacao, bool travar)
{
    // The optional keeps the function's own transaction alive until it returns. That transaction
    // is read-only and ends here, so a caller that sets travar must pass its own transaction for
    // the lock to be taken and to last until the save.
    std::optional<Transaction> propria;
    if (!transacao) {
        propria.emplace(conexao, TransactionOptions::readOnlyCommitted());
        transacao = &*propria;
    }
    const QString bloqueio = travar ? QStringLiteral(" with lock") : QString();
    auto recusa = [](const QString &texto, MessageKind tipo) {
        return TRecusaAlteracaoNFVenda{true, texto, tipo};
    };

    QString entSai, modelo, status;
    {
        Query q(conexao,
                QStringLiteral("select ENT_SAI, NF_MODELO, STATUS from TB_NFVENDA where ID_NFVENDA = :ID") +
                    bloqueio,
                transacao);
        q.param(QStringLiteral("ID")).setInteger(idNFVenda);
        q.open();
        if (q.eof())
            return recusa(QStringLiteral("Nota fiscal não encontrada."), MessageKind::Warning);
        entSai = q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
        modelo = q.field(1).isNull() ? QString() : q.field(1).asString().trimmed();
        status = q.field(2).isNull() ? QString() : q.field(2).asString().trimmed().toUpper();
    }
    // The NF-e rows of the invoice: the first one the authority settled.
    QString statusNFe;
    {
        Query q(conexao, QStringLiteral("select STATUS from TB_NFE where ID_NFVENDA = :ID") + bloqueio,
                transacao);
        q.param(QStringLiteral("ID")).setInteger(idNFVenda);
        // The loop goes on to the last row even after a settled status is found: rows are locked
        // as they are fetched, so stopping early would leave the remaining ones unlocked.
        for (q.open(); !q.eof(); q.next()) {
            const QString s = q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
            if (statusNFe.isEmpty() && StatusNFeDefinitivo(s))
                statusNFe = s;
        }
    }
    const QString eletronica =
        QStringLiteral("Não é possível alterar nota fiscal eletrônica.\rStatus da nota: ");
    // An entry invoice is refused in both cases; a settled NF-e only changes the message.
    if (entSai == QLatin1String("0")) {
        if (!statusNFe.isEmpty())
            return recusa(eletronica + statusNFe, MessageKind::Information);
        return recusa(QStringLiteral("Esta nota é de entrada e não pode ser alterada pelo módulo de venda.\r"
                                     "Utilize o módulo de compra para realizar o procedimento."),
                      MessageKind::Information);
    }
    if (modelo == QLatin1String("65"))
        return recusa(QStringLiteral("Não é possível alterar nota fiscal de consumidor - NFC-e."),
                      MessageKind::Warning);
    if (modelo == QLatin1String("59"))
        return recusa(QStringLiteral("Não é possível alterar cupom fiscal eletrônico - SAT."),
                      MessageKind::Warning);
    bool ok = false;
    const int ultimaConvertida = shared::LeParametro(conexao, QStringLiteral("ID_ULTIMA_NFVENDA_CONV"),
                                                     shared::CodigoFuncionarioLogado)
                                     .trimmed()
                                     .toInt(&ok);
    // The parameter holds the highest converted ID: with 500, invoices up to and including 500 are
    // refused and 501 goes on. An empty, non-numeric or zero value turns the check off.
    if (ok && ultimaConvertida > 0 && ultimaConvertida >= idNFVenda)
        return recusa(
            QStringLiteral("Não é possível alterar nota fiscal emitida anteriormente a conversão do "
                           "banco de dados para o Tavil."),
            MessageKind::Warning);
    if (status.startsWith(QLatin1Char('C')))
        return recusa(QStringLiteral("Esta nota fiscal já foi cancelada."), MessageKind::Information);
    if (status.startsWith(QLatin1Char('I')))
        return recusa(QStringLiteral("Esta nota fiscal já foi impressa."), MessageKind::Information);
    if (status.startsWith(QLatin1Char('X')))
        return recusa(QStringLiteral("Esta nota fiscal foi inutilizada e não pode ser alterada."),
                      MessageKind::Information);
    // Comes after the checks on the invoice's own status, so an invoice with status "C" and an
    // NF-e row "101" is reported as cancelled and not by its NF-e number.
    if (!statusNFe.isEmpty())
        return recusa(eletronica + statusNFe, MessageKind::Information);
    return {};
}

} // namespace tavil::backoffice::sale
