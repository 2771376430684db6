/*
 * Reads, checks and stores post-dated cheques in TB_CTAREC_CHEQUE, and sends a cheque to
 * collection by opening a new receivable for it. Saving and sending both put their writes in a
 * lambda that takes a transaction. The lambda runs in the caller's transaction when one is given;
 * otherwise it runs in a local one that is committed here and whose outcome is shown to the user.
 * With a caller's transaction, database errors rise to the caller, which decides on commit and
 * rollback. Sending starts from the cheque as CarregaChequePre reads it, so its number, value and
 * dates are those already saved.
 */
#include "backoffice/finance/bank/cheques_pre.h"

#include "platform/core/datetime.h"
#include "platform/core/format.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/movimenta_cheque.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/finance/receivables.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messages/messages_on_exit.h"
#include "shared/routines/text/check_digits.h"
#include "shared/routines/text/dates.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// Blank text, spaces included, is stored as NULL; other text is bound as given, without trimming.
void nuloOuTexto(Query &q, const QString &nome, const QString &v)
{
    if (v.trimmed().isEmpty())
        q.param(nome).setNull();
    else
        q.param(nome).setString(v);
}

void nuloOuData(Query &q, const QString &nome, const QDate &d)
{
    if (d.isValid())
        q.param(nome).setDate(d);
    else
        q.param(nome).setNull();
}

// The pointer form of dynamic_cast yields null for other exception types instead of throwing, so a
// database error gives its own message and the rest fall back to what(), read as UTF-8.
QString textoErro(const std::exception &e)
{
    const auto *db = dynamic_cast<const platform::db::DbError *>(&e);
    return db ? db->message() : QString::fromUtf8(e.what());
}

} // namespace

// Looks through the whole movement history, not just the newest state: a cheque that once had
// movement 5 still answers true after later movements.
bool ChequeEnviadoCobranca(Connection &conexao, int idCheque)
{
    Query q(conexao, QStringLiteral("select first 1 1 from TB_CTAREC_CHEQUE_MOVTO where ID_CHEQUE = :I and "
                                    "ID_STATUS = 5"));
    q.param(QStringLiteral("I")).setInteger(idCheque);
    q.open();
    return !q.eof();
}

// States 2 (deposited), 3 (settled in cash) and 6 upwards block changes. For example 4, a returned
// cheque, gives false and stays editable, as do 1 and 5.
bool ChequeNaoAlteravel(int estado)
{
    return estado == 2 || estado == 3 || estado >= 6;
}

// Returns false and leaves `c` untouched when the id has no row. Value and due date each come from
// a pair of columns, VLR_CHEQUE before VALOR and DT_PREDATA before BOM_PARA, so a row with just
// the second one filled still loads. The fields are read by position, so a change to the select
// list must be matched below.
bool CarregaChequePre(Connection &conexao, int idCheque, TChequePre &c)
{
    Query q(conexao,
            QStringLiteral("select ID_CHEQUE, ID_CTAREC, ID_CLIENTE, CMC7, AGENCIA, CONTA, NUM_COMPES, "
                           "CPF_CNPJ, OBSERVACAO, NUM_CHEQUE, ID_BANCO, coalesce(VLR_CHEQUE, VALOR), "
                           "DT_EMISSAO, coalesce(DT_PREDATA, BOM_PARA) from TB_CTAREC_CHEQUE where "
                           "ID_CHEQUE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCheque);
    q.open();
    if (q.eof())
        return false;
    // A NULL key becomes 0, which GravaChequePre turns back into NULL for the receivable and the
    // bank.
    auto inteiro = [&](int i) { return q.field(i).isNull() ? 0 : q.field(i).asInteger(); };
    c.id = inteiro(0);
    c.idContaReceber = inteiro(1);
    c.idCliente = inteiro(2);
    c.cmc7 = q.field(3).asString();
    c.agencia = q.field(4).asString();
    c.conta = q.field(5).asString();
    c.compensacao = q.field(6).asString();
    c.cpfCnpj = q.field(7).asString();
    c.observacao = q.field(8).asString();
    // The number is kept as text in the table; text that is not a whole number loads as 0.
    c.numero = q.field(9).asString().trimmed().toInt();
    c.idBanco = inteiro(10);
    c.valor = q.field(11).isNull() ? Currency() : q.field(11).asCurrency();
    c.emissao = q.field(12).asDate();
    c.bomPara = q.field(13).asDate();
    return true;
}

// Several receivables may share a document, so all matches are returned in id order. The left join
// keeps those without a client, whose id then becomes 0.
std::vector<TContaDoCheque> ContasDoDocumentoCheque(Connection &conexao, const QString &documento)
{
    std::vector<TContaDoCheque> r;
    // The length is measured before trimming, so 24 characters plus two spaces count as 26 and
    // give an empty list without a query.
    if (documento.trimmed().isEmpty() || documento.size() > 25)
        return r;
    Query q(conexao,
            QStringLiteral("select R.ID_CTAREC, R.DOCUMENTO, R.HISTORICO, R.DT_VENCTO, C.NOME, "
                           "R.VLR_CTAREC, (select max(B.DT_BAIXA) from TB_CTAREC_BAIXA B where "
                           "B.ID_CTAREC = R.ID_CTAREC), R.ID_CLIENTE from TB_CONTA_RECEBER R left join "
                           "TB_CLIENTE C on C.ID_CLIENTE = R.ID_CLIENTE where R.DOCUMENTO = :D order by "
                           "R.ID_CTAREC"));
    q.param(QStringLiteral("D")).setString(documento.trimmed());
    // The seventh value is a flag: max(DT_BAIXA) is NULL when the receivable has no settlement
    // row, so one settlement is enough to make it true.
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString(),
                     q.field(3).asDate(), q.field(4).asString(), q.field(5).asCurrency(),
                     !q.field(6).isNull(), q.field(7).isNull() ? 0 : q.field(7).asInteger()});
    return r;
}

// Changes its argument as well as checking it: a valid CPF or CNPJ is rewritten in its formatted
// form, and that is what gets saved. The document is optional; one without digits passes and stays
// as typed. The magnetic band is mandatory.
bool ValidaChequePre(TChequePre &cheque)
{
    if (cheque.cmc7.trimmed().isEmpty()) {
        shared::MostraMensagem(
            QStringLiteral("Campo %1 deve ser preenchido.").arg(QStringLiteral("Banda Magnética")),
            MessageKind::Warning);
        return false;
    }
    if (!shared::ApenasNumeros(cheque.cpfCnpj).isEmpty() &&
        !shared::ValidaCnpjCpf(shared::ApenasNumeros(cheque.cpfCnpj))) {
        shared::MostraMensagem(QStringLiteral("CPF inválido."), MessageKind::Warning);
        return false;
    }
    if (!shared::ApenasNumeros(cheque.cpfCnpj).isEmpty())
        cheque.cpfCnpj = shared::FormataCnpjCpf(shared::ApenasNumeros(cheque.cpfCnpj));
    return true;
}

// An id of 0 or less means insert, otherwise update. Validation runs first in both transaction
// modes, so a refused cheque shows its message and returns false before anything is written.
bool GravaChequePre(Connection &conexao, TChequePre &cheque, Transaction *chamador)
{
    if (!ValidaChequePre(cheque))
        return false;
    const bool novo = cheque.id <= 0;
    auto escreve = [&](Transaction &t) {
        int id = cheque.id;
        // The key is drawn from the generator beforehand, so the new id is known without reading
        // the row back.
        if (novo) {
            Query g(conexao, QStringLiteral("select gen_id(GEN_TB_CTAREC_CHEQUE_ID, 1) from rdb$database"),
                    &t);
            g.open();
            id = g.field(0).asInteger();
        }
        // Both statements write the same value and the same date to the old and new column pairs,
        // which keeps the coalesce in CarregaChequePre consistent. The insert copies the client
        // from the receivable; the update leaves ID_CLIENTE as it was, even when the receivable
        // changes.
        Query q(conexao,
                novo ? QStringLiteral(
                           "insert into TB_CTAREC_CHEQUE (ID_CHEQUE, ID_CTAREC, ID_CLIENTE, AGENCIA, CONTA, "
                           "NUM_CHEQUE, DT_PREDATA, BOM_PARA, CMC7, NUM_COMPES, CPF_CNPJ, ID_BANCO, "
                           "VLR_CHEQUE, VALOR, DT_EMISSAO, OBSERVACAO) values (:ID, :CR, (select "
                           "ID_CLIENTE from TB_CONTA_RECEBER where ID_CTAREC = :CR), :AG, :CT, :N, :P, "
                           ":P, :CMC7, :COMP, :CPF, :B, :V, :V, :E, :O)")
                     : QStringLiteral(
                           "update TB_CTAREC_CHEQUE set ID_CTAREC = :CR, AGENCIA = :AG, CONTA = :CT, "
                           "NUM_CHEQUE = :N, DT_PREDATA = :P, BOM_PARA = :P, CMC7 = :CMC7, NUM_COMPES = "
                           ":COMP, CPF_CNPJ = :CPF, ID_BANCO = :B, VLR_CHEQUE = :V, VALOR = :V, "
                           "DT_EMISSAO = :E, OBSERVACAO = :O where ID_CHEQUE = :ID"),
                &t);
        q.param(QStringLiteral("ID")).setInteger(id);
        // With NULL here the insert's subselect matches no row, so the client is NULL too.
        if (cheque.idContaReceber > 0)
            q.param(QStringLiteral("CR")).setInteger(cheque.idContaReceber);
        else
            q.param(QStringLiteral("CR")).setNull();
        nuloOuTexto(q, QStringLiteral("AG"), cheque.agencia);
        nuloOuTexto(q, QStringLiteral("CT"), cheque.conta);
        q.param(QStringLiteral("N")).setString(QString::number(cheque.numero));
        nuloOuData(q, QStringLiteral("P"), cheque.bomPara);
        q.param(QStringLiteral("CMC7")).setString(cheque.cmc7);
        nuloOuTexto(q, QStringLiteral("COMP"), cheque.compensacao);
        nuloOuTexto(q, QStringLiteral("CPF"), cheque.cpfCnpj);
        if (cheque.idBanco > 0)
            q.param(QStringLiteral("B")).setInteger(cheque.idBanco);
        else
            q.param(QStringLiteral("B")).setNull();
        q.param(QStringLiteral("V")).setCurrency(cheque.valor);
        nuloOuData(q, QStringLiteral("E"), cheque.emissao);
        nuloOuTexto(q, QStringLiteral("O"), cheque.observacao.left(50));
        q.execute();
        return id;
    };
    // No commit and no success message: both belong to the owner of the transaction, and
    // exceptions pass straight through.
    if (chamador) {
        cheque.id = escreve(*chamador);
        return true;
    }
    try {
        // Declared before the transaction because locals are destroyed in reverse order: the held
        // messages come out after the transaction object is gone, not while it is open.
        shared::TMensagensAoSair avisos; // what the postings say, once the transaction ended
        Transaction t(conexao);
        const int id = escreve(t);
        t.commit();
        // Set after the commit, so a failed insert leaves the id unset and a second attempt
        // inserts again.
        cheque.id = id;
    } catch (const std::exception &e) {
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."), MessageKind::Information);
        shared::MostraMensagem(textoErro(e), MessageKind::Error);
        return false;
    }
    shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), MessageKind::Information);
    return true;
}

// Returns the id of the new receivable, or 0. In the caller's transaction a 0 can come after the
// cheque's movement and some postings were already written, so the caller must not commit on it;
// no message is shown here in that case. An unknown cheque also gives 0, silently and before any
// write.
int EnviaChequeCobranca(Connection &conexao, int idCheque, const QString &historico, Transaction *chamador)
{
    TChequePre ch;
    if (!CarregaChequePre(conexao, idCheque, ch))
        return 0;
    const QString hist = historico.trimmed();
    const QString numero = QString::number(ch.numero);
    QString erro;
    bool semMovimento = false;
    auto escreve = [&](Transaction &t) -> int {
        // Date and time come from the database server, so the movement and both daily rows carry
        // the same moment whatever the station's clock says.
        Query relogio(conexao, QStringLiteral("select current_date, current_time from rdb$database"), &t);
        relogio.open();
        const QDate hoje = relogio.field(0).asDate();
        const QString hora = relogio.field(1).asTime().toString(QStringLiteral("HH:mm"));
        relogio.close();
        // Done first, so a cheque whose state refuses the step raises ERecusaCheque before any
        // posting is made.
        shared::MovimentaCheque(t, idCheque, shared::TPassoCheque::EnvioCobranca, hoje, hist);
        const int caixa = shared::LeParametro(conexao, QStringLiteral("CTA_CAIXA")).toInt();
        const int receber = shared::LeParametro(conexao, QStringLiteral("CTA_CTAS_RECEBER")).toInt();
        const auto data = platform::TDateTime::fromDate(hoje);
        // Cash side of the pair: "C" here, "D" on the receivables account below, both for the
        // cheque's value. Number 123 with history "ABC" gives the text "Cheque: 123-ABC", cut at
        // 60 characters.
        const int movCaixa = shared::InsereMovimentoDiario(
            conexao, caixa, hora, data, (QStringLiteral("Cheque: ") + numero + "-" + hist).left(60).trimmed(),
            QStringLiteral("C"), ch.valor, -1, QString(), &t);
        if (movCaixa == 0) {
            semMovimento = true;
            return 0;
        }
        int cliente = 0;
        {
            Query c(conexao, QStringLiteral("select ID_CLIENTE from TB_CONTA_RECEBER where ID_CTAREC = :ID"),
                    &t);
            c.param(QStringLiteral("ID")).setInteger(ch.idContaReceber);
            c.open();
            if (!c.eof() && !c.field(0).isNull())
                cliente = c.field(0).asInteger();
        }
        // The client of the original receivable takes precedence; the one on the cheque serves
        // when there is no such receivable or it has no client.
        if (cliente == 0)
            cliente = ch.idCliente;
        // The new receivable carries the cheque's number as its document, and today's date stands
        // in for a missing issue or due date.
        const int nova = shared::GravaContaReceber(
            t, 0, cliente, 1, 0, 0, numero,
            (QStringLiteral("Cheque: ") + numero + "-" + hist).left(50).trimmed(), QStringLiteral("D"),
            QString(), ch.emissao.isValid() ? ch.emissao : hoje, ch.bomPara.isValid() ? ch.bomPara : hoje,
            ch.valor, 0, QString(), QString());
        if (nova == 0)
            return 0;
        const int movReceber = shared::InsereMovimentoDiario(
            conexao, receber, hora, data, (numero + "-" + hist).left(45).trimmed(), QStringLiteral("D"),
            ch.valor, -1, QString(), &t);
        if (movReceber == 0) {
            semMovimento = true;
            return 0;
        }
        // Both daily rows must be tied to the new receivable; if either link fails the result is 0
        // and the local transaction is rolled back.
        if (!shared::VinculaMovimentoContaReceber(t, nova, movReceber) ||
            !shared::VinculaMovimentoContaReceber(t, nova, movCaixa))
            return 0;
        return nova;
    };
    int nova = 0;
    try {
        if (chamador)
            return escreve(*chamador);
        shared::TMensagensAoSair avisos; // what the postings say, once the transaction ended
        Transaction t(conexao);
        nova = escreve(t);
        if (nova > 0)
            t.commit();
        else
            t.rollback();
    } catch (const shared::ERecusaCheque &e) {
        if (chamador)
            throw;
        erro = e.mensagem;
        // Needed because a failing commit arrives here with the new id already in `nova`; left as
        // it was, the code below would report success.
        nova = 0;
    } catch (const std::exception &e) {
        if (chamador)
            throw;
        erro = textoErro(e);
        nova = 0;
    }
    if (nova > 0) {
        shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), MessageKind::Information);
        return nova;
    }
    // The specific reason comes first, then the general failure, then the error text if an
    // exception supplied one.
    if (semMovimento)
        shared::MostraMensagem(QStringLiteral("O sistema não gravou o lançamento no movimento diário."),
                               MessageKind::Information);
    shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."), MessageKind::Information);
    if (!erro.isEmpty())
        shared::MostraMensagem(erro, MessageKind::Error);
    return 0;
}

// Gives nullopt when the receivable does not exist. One without a client still returns its
// document, thanks to the left join.
std::optional<TDocumentoCheque> DocumentoDaContaCheque(platform::db::Connection &conexao, int idCtaRec)
{
    platform::db::Query q(conexao,
                          QStringLiteral("select R.DOCUMENTO, C.NOME from TB_CONTA_RECEBER R left join "
                                         "TB_CLIENTE C on C.ID_CLIENTE = R.ID_CLIENTE where "
                                         "R.ID_CTAREC = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCtaRec);
    q.open();
    if (q.eof())
        return std::nullopt;
    return TDocumentoCheque{q.field(0).asString(), q.field(1).asString()};
}

} // namespace tavil::backoffice
