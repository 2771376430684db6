/*
 * Stores the bank number of a boleto and answers the checks made around it. The two public store
 * routines differ only in the AlvoBoleto and the bearer updates they pass to grava, which opens
 * the unit, moves the bearer and leaves the number to gravaNumero. All writes of one call share
 * that unit, so a refused number also takes back the bearer change. The wallet check, the question
 * before a new boleto and the check digit stand apart and write nothing.
 */
#include "shared/routines/finance/boleto_numbers.h"

#include "platform/core/convert_error.h"
#include "platform/core/format.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/finance/finance_transaction.h"
#include "shared/routines/messages/messages.h"

namespace tavil::shared {

using platform::MessageKind;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// What differs between a receivable's boleto and a group's.
struct AlvoBoleto
{
    // Table and key names are put into the SQL as text, so they must stay constants of this code;
    // the number and the ids go in as parameters.
    QString tabelaBoleto; // TB_CTAREC_BOLETO / TB_CTAREC_AGRUPA_BOLETO
    QString chave;        // ID_CTAREC / ID_RECAGRUPA
    QString mensagem;     // lines after the first of the refusal
    // Handed to TransacaoFinanceira when the unit is opened; each of the two routines has its own
    // name.
    QString pontoSalvamento;
};

// Reads inside the unit's transaction. Answers 0 when the wallet has no row.
int portadorDaCarteira(Connection &conexao, Transaction &t, int idCarteira)
{
    Query q(conexao, QStringLiteral("select ID_PORTADOR from TB_BANCO_CARTEIRA where ID_CTA_CART = :ID"), &t);
    q.param(QStringLiteral("ID")).setInteger(idCarteira);
    q.open();
    return q.eof() ? 0 : int(q.field(0).asInteger());
}

void recusaNumero(const QString &numero, const AlvoBoleto &alvo)
{
    MostraMensagem(QStringLiteral("Campo Nosso Número (") + numero + QStringLiteral(") não será gerado.\r") +
                       alvo.mensagem,
                   MessageKind::Information);
}

// Steps 3 to 5 of both routines, after the bearer was moved.
bool gravaNumero(Connection &conexao, TransacaoFinanceira &unidade, const QString &numero, int idCarteira,
                 int id, const AlvoBoleto &alvo, bool grupo)
{
    Transaction &t = unidade.transacao();
    {
        // Leaves out the row of this same id, so storing a number again for its own receivable or
        // group is no conflict. The block also ends the query before the writes begin.
        Query outro(
            conexao,
            QStringLiteral("select CTB.NOSSO_NUM from %1 CTB where CTB.NOSSO_NUM = :NUM and CTB.%2 <> :ID")
                .arg(alvo.tabelaBoleto, alvo.chave),
            &t);
        outro.param(QStringLiteral("NUM")).setString(numero);
        outro.param(QStringLiteral("ID")).setInteger(id);
        outro.open();
        if (!outro.eof()) {
            // The cursor is closed before the unit it reads in is undone, and the message comes
            // last, so the writes are not left pending while the user reads it.
            outro.close();
            unidade.desfaz();
            recusaNumero(numero, alvo);
            return false;
        }
    }
    // Must run before the new number is written, because it compares the stored number with the
    // new one. With 123 stored, saving 124 resets the transmission, while saving 123 again leaves
    // it as it was. "is distinct from" also counts a null stored number as different, which "<>"
    // would not. Without a boleto row it changes nothing.
    Query reinicia(conexao,
                   QStringLiteral("update %1 set INV_TRANSMIT = 'N', DT_TRANSMIT = null where %2 = :ID and "
                                  "NOSSO_NUM is distinct from :NUM")
                       .arg(alvo.tabelaBoleto, alvo.chave),
                   &t);
    reinicia.param(QStringLiteral("ID")).setInteger(id);
    reinicia.param(QStringLiteral("NUM")).setString(numero);
    reinicia.execute();

    // This form stays for a group: one statement that updates the row with the same key or inserts
    // it.
    QString sql =
        QStringLiteral("update or insert into %1 (NOSSO_NUM, %2, ID_CTA_CART) values (:NOSSO_NUM, :ID, "
                       ":ID_CTA_CART) matching (%2)");
    // For a single receivable the row is looked up first, because only the insert fills
    // DT_CADASTRO; an update keeps the date already there. All three texts use the same three
    // parameter names, so one set of bindings below serves whichever was chosen.
    if (!grupo) {
        Query atual(conexao,
                    QStringLiteral("select CTB.NOSSO_NUM from %1 CTB where CTB.%2 = :ID")
                        .arg(alvo.tabelaBoleto, alvo.chave),
                    &t);
        atual.param(QStringLiteral("ID")).setInteger(id);
        atual.open();
        sql = atual.eof()
                  ? QStringLiteral("insert into %1 (NOSSO_NUM, %2, ID_CTA_CART, DT_CADASTRO) values "
                                   "(:NOSSO_NUM, :ID, :ID_CTA_CART, current_date)")
                  : QStringLiteral("update %1 set NOSSO_NUM = :NOSSO_NUM, ID_CTA_CART = :ID_CTA_CART where "
                                   "%2 = :ID");
    }
    Query grava(conexao, sql.arg(alvo.tabelaBoleto, alvo.chave), &t);
    grava.param(QStringLiteral("NOSSO_NUM")).setString(numero);
    grava.param(QStringLiteral("ID")).setInteger(id);
    grava.param(QStringLiteral("ID_CTA_CART")).setInteger(idCarteira);
    grava.execute();
    // The only place where the unit is confirmed; the other ways out of this method are the
    // refusal above and an exception, which grava catches.
    unidade.confirma();
    return true;
}

// Runs the shared path: bearer read from the wallet, bearer updates, then the number. Every text
// in atualizacoesPortador must hold both :PORTADOR and :ID, since both are bound for each one.
bool grava(Connection &conexao, Transaction *transacao, const QString &numero, int idCarteira, int id,
           const AlvoBoleto &alvo, const QStringList &atualizacoesPortador, bool grupo)
{
    try {
        TransacaoFinanceira unidade(conexao, transacao, alvo.pontoSalvamento);
        const int portador = portadorDaCarteira(conexao, unidade.transacao(), idCarteira);
        for (const QString &sql : atualizacoesPortador) {
            Query q(conexao, sql, &unidade.transacao());
            q.param(QStringLiteral("PORTADOR")).setInteger(portador);
            q.param(QStringLiteral("ID")).setInteger(id);
            q.execute();
        }
        return gravaNumero(conexao, unidade, numero, idCarteira, id, alvo, grupo);
    } catch (const DbError &erro) {
        // The search in gravaNumero can't see a number another transaction has not committed yet,
        // so a unique key violation on the write is treated as the same refusal. Other database
        // errors show no message from here. The unit, local to the try block, is already destroyed
        // when this handler runs.
        if (erro.isUniqueViolation())
            recusaNumero(numero, alvo);
        return false;
    }
}

} // namespace

bool GravaNossoNumero(Connection &conexao, const QString &nossoNumero, int idCarteira, int idContaReceber,
                      Transaction *transacao)
{
    const AlvoBoleto alvo{QStringLiteral("TB_CTAREC_BOLETO"), QStringLiteral("ID_CTAREC"),
                          QStringLiteral("Boleto já existente para este documento.\rVerifique a faixa na "
                                         "configuração da carteira."),
                          QStringLiteral("SP_NOSSO_NUMERO")};
    return grava(
        conexao, transacao, nossoNumero, idCarteira, idContaReceber, alvo,
        {QStringLiteral("update TB_CONTA_RECEBER set ID_PORTADOR = :PORTADOR where ID_CTAREC = :ID")}, false);
}

bool GravaNossoNumeroAgrupado(Connection &conexao, const QString &nossoNumero, int idCarteira, int idGrupo,
                              Transaction *transacao)
{
    const AlvoBoleto alvo{QStringLiteral("TB_CTAREC_AGRUPA_BOLETO"), QStringLiteral("ID_RECAGRUPA"),
                          QStringLiteral("Boleto já existente para este documento."),
                          QStringLiteral("SP_NOSSO_NUMERO_GRUPO")};
    // The second update reaches the receivables through the group's item rows, so its :ID is the
    // group's id as well, not that of a receivable.
    return grava(
        conexao, transacao, nossoNumero, idCarteira, idGrupo, alvo,
        {QStringLiteral("update TB_CTAREC_AGRUPA set ID_PORTADOR = :PORTADOR where ID_RECAGRUPA = :ID"),
         QStringLiteral("update TB_CONTA_RECEBER set ID_PORTADOR = :PORTADOR where ID_CTAREC in (select "
                        "I.ID_CTAREC from TB_CTAREC_AGRUPA_ITENS I where I.ID_RECAGRUPA = :ID)")},
        true);
}

bool ConfirmaNovoBoleto(int idContaReceber)
{
    auto q = NovaQuery();
    // The question is put only when the query opened and found a row. If AbreConsulta answers
    // false, the result is true without asking.
    if (!AbreConsulta(*q, QStringLiteral("select NOSSO_NUM from TB_CTAREC_BOLETO where ID_CTAREC = :ID"),
                      false,
                      [idContaReceber](Query &query) {
                          query.param(QStringLiteral("ID")).setInteger(idContaReceber);
                      }) ||
        q->eof())
        return true;
    return CaixaMensagem(
               QStringLiteral("O boleto dessa conta já foi gerado. Deseja gerar o boleto novamente?"),
               QStringLiteral("Atenção"),
               platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) == platform::AnswerYes;
}

bool ValidaCarteirasAtendidas()
{
    struct Par
    {
        qint64 banco;
        QString carteira;
    };
    // The pairs found by the first query become the conditions of the second, and the same pass
    // builds the lines for the message, so the list shown matches what was searched.
    std::vector<Par> pares;
    QString linhas;
    {
        auto q = NovaQuery();
        if (!AbreConsulta(
                *q,
                QStringLiteral("select BCS.ID_BANCO, BCS.CARTEIRA, BSI.NOME from TB_BANCO_CART_SIS BCS "
                               "left join TB_BANCO_SIS BSI on BSI.ID_BANCO = BCS.ID_BANCO "
                               "order by BCS.ID_BANCO, BCS.CARTEIRA"),
                false))
            return false;
        for (; !q->eof(); q->next()) {
            pares.push_back({q->field(0).asInt64(), q->field(1).asString()});
            linhas +=
                q->field(2).asString() + QStringLiteral(": ") + q->field(1).asString() + QLatin1Char('\r');
        }
    }
    // Without pairs the second select would end in a bare "where".
    if (pares.empty())
        return false;

    QStringList condicoes;
    // Each pair gets its own numbered parameters, %1 being replaced in both places: two pairs give
    // "(BCS.ID_BANCO = :B0 and BCS.CARTEIRA = :C0) or (BCS.ID_BANCO = :B1 and BCS.CARTEIRA =
    // :C1)". The binding loop below must number them the same way.
    for (std::size_t i = 0; i < pares.size(); ++i)
        condicoes << QStringLiteral("(BCS.ID_BANCO = :B%1 and BCS.CARTEIRA = :C%1)").arg(i);
    auto q = NovaQuery();
    const bool aberta = AbreConsulta(
        *q,
        QStringLiteral("select first 1 BCT.ID_CTA_CART from TB_BANCO_CARTEIRA BCT "
                       "join TB_BANCO_CTA_CART BCC on BCC.ID_CTA_CART = BCT.ID_CTA_CART "
                       "join TB_BANCO_CART_SIS BCS on BCS.ID_CARTEIRA = BCC.ID_CARTEIRA where ") +
            condicoes.join(QStringLiteral(" or ")),
        false, [&pares](Query &query) {
            for (std::size_t i = 0; i < pares.size(); ++i) {
                query.param(QStringLiteral("B%1").arg(i)).setInteger(pares[i].banco);
                query.param(QStringLiteral("C%1").arg(i)).setString(pares[i].carteira);
            }
        });
    if (aberta && !q->eof())
        return true;
    MostraMensagem(
        QStringLiteral("Nenhuma das carteiras atendidas está configurada.\rCarteiras atendidas: \r\r") +
            linhas,
        MessageKind::Information);
    return false;
}

// Example: "12345" gives 5*2 + 4*3 + 3*4 + 2*5 + 1*6 = 50, 50 % 11 = 6, and 11 - 6 = 5, so the
// digit is "5". An empty number sums to 0 and gives "0".
bool DigitoNossoNumero(const QString &numero, bool dezComoZero, QString &digito)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        const QChar c = numero.at(i);
        // isDigit also accepts digits of other scripts; the second test turns those away, so the
        // subtraction below stays within 0 to 9.
        if (!c.isDigit() || c.unicode() > '9') {
            const QString erro = QStringLiteral("'%1' is not a valid integer value").arg(c);
            MostraMensagem(erro, MessageKind::Information);
            return false;
        }
        soma += (c.unicode() - '0') * peso;
        // Weights run 2, 3, 4, 5, 6, 7 and start again at 2 with the seventh character from the
        // right.
        peso = peso == 7 ? 2 : peso + 1;
    }
    // The result lies between 1 and 11. 11 comes from a remainder of 0 and 10 from a remainder of
    // 1: "6" sums to 12, which leaves 1 and gives "P", or "0" with dezComoZero.
    const int resultado = 11 - soma % 11;
    if (resultado == 11)
        digito = QStringLiteral("0");
    else if (resultado == 10)
        digito = dezComoZero ? QStringLiteral("0") : QStringLiteral("P");
    else
        digito = QString::number(resultado);
    return true;
}

// Drops the success flag: after an invalid character the message has been shown and the answer is
// an empty text.
QString DigitoNossoNumero(const QString &numero, bool dezComoZero)
{
    QString digito;
    DigitoNossoNumero(numero, dezComoZero, digito);
    return digito;
}

} // namespace tavil::shared
