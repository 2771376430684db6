#pragma once

#include <QString>

#include "backoffice/finance/cards/card_recon_row.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The receivable the card reconciliation creates for an acquirer sale the system lacks, or creates again
// for one cancelled in the system while still active at the acquirer, without widgets.
namespace tavil::backoffice {

// What the new receivable takes over: the cancelled one's customer, bearer, seller, chart entry of
// origin, account and note on a re-creation; "CLIENTES DIVERSOS", bearer 1 and the sales integration
// account otherwise.
struct DadosInclusaoConta
{
    int idContaAntiga = 0; // the cancelled receivable on a re-creation
    int idCliente = 0;
    int idPortador = 1;
    int idVendedor = 0;
    int idContaPlanoOrigem = 0;
    int idConta = 0;
    QString observacao;
    QString nomeCliente = QStringLiteral("CLIENTES DIVERSOS");
};

enum class TipoInclusao { Nenhuma, Recriacao, Criacao };
// Re-creation for a linked row cancelled in the system, active at the acquirer, with status 4 in the
// view's field; creation for status 3; nothing otherwise.
TipoInclusao TipoInclusaoConta(const LinhaConciliacaoCartao &r, CampoStatus campo);

// "Essa parcela não pode ser cadastrada no Tavil, pois está cancelada na Stone." for a row cancelled at the
// acquirer; empty otherwise.
QString RecusaInclusao(const LinhaConciliacaoCartao &r);

// The document: "<authorisation>-NN" for an instalment document ("Parcela NN"), else the row's document.
QString DocumentoInclusao(const LinhaConciliacaoCartao &r);
// "D" + the new id's last four digits + the last twelve of the zero-filled document without its first
// dash: 17 characters.
QString ReferenciaInclusao(int idContaReceber, const QString &documento);
// The note: the previous one, "Gerada na conciliação" and "Stone ID: <key>", one per line, trimmed.
QString ObservacaoInclusao(const QString &anterior, const LinhaConciliacaoCartao &r);

// The cancelled receivable's data for its re-creation (empty `nomeCliente` when it is not found).
DadosInclusaoConta LeDadosRecriacao(platform::db::Connection &conexao, int idContaReceber);

// Writes, in one transaction, the receivable (value: the acquirer's gross less its cancelled part), its
// sales credit and receivables debit linked to it, the old receivable's exit from the reconciliation on a
// re-creation and the card link. Answers the new id; 0 with `erro` set (possibly empty) and nothing kept
// when any step failed.
int GravaInclusaoConta(platform::db::Connection &conexao, const LinhaConciliacaoCartao &r,
                       const DadosInclusaoConta &dados, int idAdministradora, int idBandeira, QString *erro);

} // namespace tavil::backoffice
