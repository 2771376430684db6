#pragma once

#include <QDateTime>
#include <QString>

#include "pos/sale_data/dados_venda_pdv.h"

namespace tavil::platform::db {
class Transaction;
}

namespace tavil::pos {

// A pair of daily movements of the sale (one credit, one debit) written together and grown payment by
// payment.
struct TParMovimentoVenda
{
    int idMovtoC = 0;
    int idMovtoD = 0;
};

// The sale's money postings (TB_MOVDIARIO) at the recording's date and time, in the caller's transaction,
// and their links to what they post: the register's direct-sale row, the receivables, the settlements and
// the wallet rows. Amounts are as given: the caller decides which account takes what.
class TGravaMovimentosVenda
{
public:
    TGravaMovimentosVenda(platform::db::Transaction &transacao, const QDateTime &agora);

    // One movement ("C" or "D") on the chart entry `conta`; answers its key.
    int Lanca(int conta, const QString &tipo, const QString &historico, Currency valor);
    // C on `contaCredito` and D on `contaDebito`, the same history and amount.
    TParMovimentoVenda LancaPar(int contaCredito, int contaDebito, const QString &historico, Currency valor);
    // Both movements of the pair grow by `valor`.
    void Acumula(const TParMovimentoVenda &par, Currency valor);

    // The pair belongs to the sale's direct-sale row (TB_PDV_VENDA_DIRETA) of the sale `idNFVenda`, when the
    // sale has one; a reopened sale drops them with it.
    void VinculaVendaDireta(int idNFVenda, const TParMovimentoVenda &par);
    void VinculaContaReceber(int idContaReceber, const TParMovimentoVenda &par);
    void VinculaBaixa(int idBaixa, int idMovimento);
    void VinculaTrocoCarteira(int idTroco, const TParMovimentoVenda &par);

private:
    void insereVinculo(const QString &sql, int chave, int idMovimento);

    platform::db::Transaction &m_transacao;
    QDateTime m_agora;
};

// Moves what one sale moved for its customer to another sale, in the caller's transaction: the cash-back,
// the change kept as store credit and, on a direct-posting till, the pair of movements of that change
// (those whose history starts with `historicoTroco`) to the other sale's direct-sale row when it has one.
void TransfereMovimentosDaVenda(platform::db::Transaction &transacao, int idPrimeira, int idSegunda,
                                const QString &historicoTroco);

// What of the sale's payments the register's drawer takes (the cash side of a direct-posting register's
// sale): every payment that enters the drawer, the change already off the cash.
Currency ValorNaGaveta(const TDadosVendaPdv &venda);

} // namespace tavil::pos
