#pragma once

#include <QList>
#include <QString>

#include "backoffice/finance/cards/card_recon_rules.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The write-off of the receipts the acquirer paid, without widgets: the walk over the marked rows, the
// registered bank account of the payment, the texts and the withdrawal of the day's cancellation discounts.
namespace tavil::backoffice {

inline constexpr const char *kHistoricoSaqueDesconto = "Saque Stone Desconto de venda cancelada";

struct PreparacaoBaixa
{
    QString recusa;              // why the write-off stops (empty: it goes on)
    QList<int> contas;           // the receivables to write off, in the view's order
    platform::Currency total;    // what the acquirer paid for them
    platform::Currency desconto; // the day's cancellation discounts
    int codigoBanco = 0;         // of the first marked row; 0: the payment carried no bank account
    QString banco, agencia, conta, codigo; // the bank account of the payment as the statement gives it
};
// Walks the receipts view: adds up the day's cancellation discounts, checks every marked row (the reason of
// the first refused one stops), keeps the first one's bank account (another bank stops) and adds up what
// was paid. No marked row gives "Nenhuma conta marcada para ser baixada.".
PreparacaoBaixa PreparaBaixa(const QList<const LinhaConciliacaoCartao *> &linhas, const EstadoConciliacaoDia &e);

// The Yes/No question about posting the discount as a bank withdrawal.
QString PerguntaDescontoBaixa(platform::Currency desconto);
// The message about the bank account of the payment: not registered, or not given by the statement.
QString AvisoContaNaoEncontrada(const PreparacaoBaixa &p);
QString AvisoSemContaBancaria();
inline constexpr const char *kMensagemBaixaNaoRealizada =
    "A baixa das contas a receber não foi realizada.\r\nO valor dos descontos não será lançado como um saque da "
    "conta bancária.";

// The description of the active bank account of the bank with this code whose branch and account number
// (digits only, with or without their last check digit) are the given ones; the last one found, empty when
// none or when any of the three is missing.
QString DescricaoContaBancaria(platform::db::Connection &conexao, int codigoBanco, const QString &agencia,
                               const QString &conta);

// Posts the discount (above 0) as the withdrawal "Saque Stone Desconto de venda cancelada" of the day from
// the bank account, in the given transaction (the write-off's own, so both are kept or neither). Once per day
// and account: the account's row is locked first, and a withdrawal of the day already there and not
// reversed (another station's or an earlier run's) is kept as it is. The write-off's settlements `baixas`
// name the withdrawal posted (the receipt's reversal takes it back with the last of them). False, with
// `erro` set, when refused (the caller rolls back).
bool LancaSaqueDesconto(platform::db::Transaction &transacao, int idConta, int idContaPlano, const QDate &dia,
                        platform::Currency desconto, QString *erro, const QList<int> &baixas = {});

} // namespace tavil::backoffice
