#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// Employee discounts and advances: the reference month, the source accounts, the checks and the save of a
// discount with its daily movements (and the bank withdrawal when paid from a bank account).
namespace tavil::backoffice {

// The reference month "MM/YY" of what was typed: its digits, four of them with a month 1 to 12 and a year
// within one of `data`'s; otherwise `data`'s month and year with `*valido` false.
QString MesAnoReferencia(const QString &digitado, const QDate &data, bool *valido = nullptr);

inline const QString kMensagemMesAnoInvalido = QStringLiteral("Mês/Ano inválidos, assumirá mês/ano atuais.");

// A source account: the cash account (idConta 0) or a bank account's chart entry.
struct ContaOrigem
{
    int idCtaPla = 0;
    int idConta = 0;
    QString descricao;
    QString codConta;
};

// The cash account (the chart entry `idContaCaixa`) followed by the chart entry of every active bank
// account. Errors go to the caller.
QList<ContaOrigem> ContasOrigem(platform::db::Connection &conexao, int idContaCaixa);

struct DescontoFuncionario
{
    int idFuncionario = 0;
    QString nomeFuncionario;
    int idDesc = 0;
    QString descricaoDesc;
    platform::Currency valor;
    QString historico;
    QString mesAno;
    ContaOrigem origem;
    QDate data;        // the server's date at opening
    QDate dataEstacao; // the workstation's date, of the bank withdrawal
    QString hora;      // the server's time "HH:nn"
};

// The first failed check of the save ("Campo %s deve ser preenchido." ...), empty when it may be saved.
// `recibo` applies the receipt's order (value not above 0 refused).
QString ValidaDesconto(const DescontoFuncionario &desconto, bool recibo = false);

// Saves the discount and its money movements in one transaction: the debit on `idContaDescontos`, the credit
// on the source account, their links, and with a bank source the withdrawal with its two links. Answers the
// new ID_FUNDESC, or 0 when anything failed (nothing kept) with the message in `erro`.
int GravaDescontoFuncionario(platform::db::Connection &conexao, const DescontoFuncionario &desconto,
                             int idContaDescontos, QString *erro = nullptr);

inline const QString kMensagemConfirmaDesconto = QStringLiteral(
    "Verifique os dados antes de gravar, este registro não será mais possível alterar, caso houver alteração "
    "favor estornar e lançar um registro novo, deseja prosseguir?");

} // namespace tavil::backoffice
