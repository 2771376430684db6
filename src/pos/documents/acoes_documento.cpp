/*
 * Decides by document model whether a sale document is authorised, words the refusal for actions
 * that need an authorised one, and reads the customer's contact for a sale.
 */
#include "pos/documents/acoes_documento.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/documents/status_documentos.h"

namespace tavil::pos {

bool EhModeloSAT(const QString &modelo)
{
    return modelo.trimmed() == QLatin1String("59");
}

// Any model other than 59, an empty one included, is judged by the NFC-e statuses.
bool DocumentoAutorizado(const QString &modelo, const QString &status)
{
    return EhModeloSAT(modelo) ? EhSATAutorizado(status) : EhNFCeAutorizada(status);
}

QString MensagemApenasAutorizado(const QString &legenda, const QString &modelo)
{
    // Reduces the model to 59 or 65, so name and gender ending agree. The "&" that marks a menu
    // shortcut is dropped: "&Imprimir" starts the message as "Imprimir".
    const QString tipo = EhModeloSAT(modelo) ? QStringLiteral("59") : QStringLiteral("65");
    return QString(legenda).remove(QLatin1Char('&')) + QStringLiteral(" disponível apenas para ") +
           NomeDocumento(tipo) + QStringLiteral(" autorizad") + SufixoGenero(tipo) + QLatin1Char('.');
}

// The inner join gives no row for an unknown sale or one without a registered customer; both
// fields then stay empty.
TContatoCliente ContatoClienteVenda(platform::db::Connection &conexao, int idNFVenda)
{
    platform::db::Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    platform::db::Query q(conexao,
                          QStringLiteral("select tb_cliente.ddd_celul, tb_cliente.fone_celul, tb_cliente.nome "
                                         "from v_nfce inner join tb_cliente on tb_cliente.id_cliente = "
                                         "v_nfce.id_cliente where v_nfce.id_nfvenda = :id_nfvenda"),
                          &t);
    q.param(QStringLiteral("id_nfvenda")).setInteger(idNFVenda);
    q.open();
    TContatoCliente c;
    if (q.eof())
        return c;
    c.celular = q.field(0).asString().trimmed() + q.field(1).asString().trimmed();
    c.nome = q.field(2).asString().trimmed();
    return c;
}

} // namespace tavil::pos
