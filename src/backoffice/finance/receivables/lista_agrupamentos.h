#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The list of grouped receivables without widgets ("Cadastro de Agrupamento de Contas"): the search by
// document and customer (both bound), the deletion of a group without boleto in one transaction, the
// inactive-customer check before a change, and the resend / withdrawal of a group's boleto
// (AlteraBoletoAgrupado), each in one transaction.
namespace tavil::backoffice::contas {

struct TLinhaAgrupamento
{
    int id = 0;
    QString documento;
    QString historico;
    platform::Currency valor;
    QDate emissao;
    QDate vencimento;
    int idCliente = 0;
    QString cliente;
    QString portador;
    QString nossoNumero;
    QString codigoBarras, linhaDigitavel; // of the group's boleto (empty: none)
};

// The groups whose document and customer name contain the texts (upper-cased), newest first.
std::vector<TLinhaAgrupamento> PesquisaAgrupamentos(platform::db::Connection &conexao, const QString &documento,
                                                    const QString &cliente);

// Whether the customer's status is "I" (a change of his group is refused with the message
// kClienteInativoAgrupamento).
bool ClienteInativoAgrupamento(platform::db::Connection &conexao, int idCliente);
inline const QString kClienteInativoAgrupamento =
    QStringLiteral("Cliente com status inativo.\rNão é possível efetuar a alteração.");

// Deletes the group and its items in one transaction. A group with a boleto row is refused with the
// referential warning ("Tabela de boletos do agrupamento") and nothing deleted. True when deleted.
bool ExcluiAgrupamento(platform::db::Connection &conexao, int idAgrupamento);

// Resends (`reenviar`: INV_TRANSMIT "R") or withdraws (the boleto row deleted) the group's boleto in one
// transaction and answers the message to show: "Dados gravados com sucesso." when done, else why not
// ("Motivo: Não possue boleto gerado.", "Motivo: Boleto já transmitido." / "Motivo: Boleto ainda não enviado
// em remessa.") or "Não foi possível <ação> o boleto." when the statement failed.
QString AlteraBoletoAgrupado(platform::db::Connection &conexao, int idAgrupamento, const QString &documento,
                             bool reenviar);

} // namespace tavil::backoffice::contas
