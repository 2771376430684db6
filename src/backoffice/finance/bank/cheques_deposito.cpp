/*
 * Moves post-dated cheques through deposit, return and cash settlement, and handles the choice of
 * cheques used to pay bills. For deposits, an employee's marks in TB_TEMP_MARCADO feed the list,
 * RecusaCheque tests each cheque, and ProcessaDeposito repeats that test under lock before it
 * posts bank, daily and cheque movements in one transaction. An unfinished list can be kept in a
 * file per employee and taken up again later. For bills, TEscolhaCheques holds the offered cheques
 * with their marks in memory, and GravaEscolhaCheques writes the chosen ones inside the caller's
 * transaction.
 */
#include "backoffice/finance/bank/cheques_deposito.h"

#include "backoffice/finance/bank/bank_movements.h"

#include <map>

#include <QFile>

#include "platform/core/datetime.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/dataset_file.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/movimenta_cheque.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messages/messages_on_exit.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// leLinha reads these columns by position, so the list and its indices have to change together.
// The trailing space lets callers append a where clause.
const QString kColunas =
    QStringLiteral("select ID_CHEQUE, BANDA, COMPENSACAO, COD_BANCO, BANCO, AGENCIA, CONTA, NUM_CHEQUE, "
                   "CPF_CNPJ, CLIENTE, VALOR, "
                   "DT_EMISSAO, BOM_PARA, OBSERVACAO, ID_STATUS, ID_CONTA from V_CHEQUESPRE_BROWSE ");

// Gives NULL columns a usable value: no amount becomes zero, no state becomes 1 and no account
// becomes 0. Needs a query built on kColunas and standing on a row.
TChequeLista leLinha(const Query &q)
{
    TChequeLista c;
    c.id = q.field(0).asInteger();
    c.banda = q.field(1).asString();
    c.compensacao = q.field(2).asString();
    c.codigoBanco = q.field(3).asString().trimmed();
    c.banco = q.field(4).asString();
    c.agencia = q.field(5).asString();
    c.conta = q.field(6).asString();
    // The stored number is text; converting it drops leading zeros, so "000123" becomes 123, and
    // text that is not a number becomes 0.
    c.numero = q.field(7).asString().trimmed().toInt();
    c.cpfCnpj = q.field(8).asString();
    c.cliente = q.field(9).asString();
    c.valor = q.field(10).isNull() ? Currency() : q.field(10).asCurrency();
    c.emissao = q.field(11).asDate();
    c.bomPara = q.field(12).asDate();
    c.observacao = q.field(13).asString();
    c.status = q.field(14).isNull() ? 1 : q.field(14).asInteger();
    c.idConta = q.field(15).isNull() ? 0 : q.field(15).asInteger();
    return c;
}

// Answers 0 when the cheque does not exist, and then leaves `conta` as the caller set it. A NULL
// state reads as 1, as in leLinha, which keeps 0 free to mean "gone". Running in the caller's
// transaction, it reads after the lock taken there.
int estadoAtual(Transaction &t, int idCheque, int &conta)
{
    Query q(t.connection(),
            QStringLiteral("select ID_STATUS, ID_CONTA from V_CHEQUESPRE_BROWSE where ID_CHEQUE = :ID"), &t);
    q.param(QStringLiteral("ID")).setInteger(idCheque);
    q.open();
    if (q.eof())
        return 0;
    conta = q.field(1).isNull() ? 0 : q.field(1).asInteger();
    return q.field(0).isNull() ? 1 : q.field(0).asInteger();
}

// Whether the cheque's newest bank movement (its deposit, for a deposited cheque) is known and not cleared
// yet. A deposit stored without its bank movement reads as cleared.
bool depositoPendente(Transaction &t, int idCheque)
{
    // The left join keeps the newest cheque movement even when it has no bank movement. An inner
    // join would skip it and answer from an older deposit.
    Query q(
        t.connection(),
        QStringLiteral("select first 1 B.ID_MOVBCO, B.DT_COMPENS from TB_CTAREC_CHEQUE_MOVTO M left join "
                       "TB_BANCO_CTA_MOVTO B on B.ID_MOVBCO = M.ID_MOVBCO where M.ID_CHEQUE = :ID order by "
                       "M.ID_MOVTO_CHEQUE desc"),
        &t);
    q.param(QStringLiteral("ID")).setInteger(idCheque);
    q.open();
    // Three cases must hold: a movement exists, its bank movement was found, and that one has no
    // clearing date.
    return !q.eof() && !q.field(0).isNull() && q.field(1).isNull();
}

// Uses the caller's transaction, so when the posting is rolled back the effect on the employee's
// marks is undone with it.
void tiraDaSelecao(Transaction &t, int idCheque, int idFuncionario)
{
    Query q(t.connection(), QStringLiteral("execute procedure SP_ATUALIZA_MARCADO (:R, :F, :M, 'S', 'N')"),
            &t);
    q.param(QStringLiteral("R")).setInteger(idCheque);
    q.param(QStringLiteral("F")).setInteger(idFuncionario);
    q.param(QStringLiteral("M")).setInteger(kModuloChequesPre);
    q.execute();
}

// Thrown inside ProcessaDeposito to leave the posting and reach the rollback. It does not derive
// from std::exception, so it needs its own handler; an empty message means that only the general
// failure text is shown.
struct TFalha
{
    QString mensagem;
};

// Translates the window's mode into the step that the shared cheque rules know. There is no
// default label, which lets a compiler warn when a new mode is not handled.
shared::TPassoCheque passoDoModo(TModoDeposito modo)
{
    switch (modo) {
    case TModoDeposito::Devolucao:
        return shared::TPassoCheque::Devolucao;
    case TModoDeposito::LiquidacaoCaixa:
        return shared::TPassoCheque::LiquidacaoCaixa;
    case TModoDeposito::Deposito:
        break;
    }
    return shared::TPassoCheque::Deposito;
}

} // namespace

// Replaces the employee's whole selection for this module. Old marks are removed first, in the
// same transaction, so the result never mixes two selections and a failure keeps the previous one.
bool MarcaChequesBonsParaHoje(Connection &conexao, int idFuncionario)
{
    Transaction t(conexao);
    Query apaga(conexao,
                QStringLiteral("delete from TB_TEMP_MARCADO where ID_FUNCIONARIO = :F and ID_MODULO = :M"),
                &t);
    apaga.param(QStringLiteral("F")).setInteger(idFuncionario);
    apaga.param(QStringLiteral("M")).setInteger(kModuloChequesPre);
    apaga.execute();
    // Takes cheques due today or earlier whose state is 1 or 4, the same states that
    // ChequesOferecidos lists. A cheque without a due date does not satisfy the comparison and
    // stays unmarked.
    Query marca(
        conexao,
        QStringLiteral("insert into TB_TEMP_MARCADO (ID_REGISTRO, ID_FUNCIONARIO, ID_MODULO) select "
                       "ID_CHEQUE, :F, :M from V_CHEQUESPRE_BROWSE where BOM_PARA <= current_date and "
                       "ID_STATUS in (1, 4)"),
        &t);
    marca.param(QStringLiteral("F")).setInteger(idFuncionario);
    marca.param(QStringLiteral("M")).setInteger(kModuloChequesPre);
    marca.execute();
    // The commit follows even when nothing was marked, so a false answer also means that the
    // earlier marks are gone.
    const bool algum = marca.rowsAffected() > 0;
    t.commit();
    return algum;
}

// `cheque` is changed only when the answer is true, so the caller's previous data survives a
// failed reading.
bool LeChequePorBanda(Connection &conexao, const QString &banda, TChequeLista &cheque)
{
    // The length is measured before trimming, so surrounding blanks count towards the 34
    // characters.
    if (banda.trimmed().isEmpty() || banda.size() > 34)
        return false;
    Query q(conexao, kColunas + QStringLiteral("where BANDA = :B"));
    q.param(QStringLiteral("B")).setString(banda.trimmed());
    q.open();
    if (q.eof())
        return false;
    cheque = leLinha(q);
    return true;
}

// Filters by mark and not by state, so a cheque that changed after it was marked still appears;
// RecusaCheque is what turns it down.
std::vector<TChequeLista> ChequesMarcados(Connection &conexao, int idFuncionario)
{
    Query q(conexao,
            kColunas + QStringLiteral("where ID_CHEQUE in (select ID_REGISTRO from TB_TEMP_MARCADO where "
                                      "ID_FUNCIONARIO = :F and ID_MODULO = :M) order by ID_CHEQUE"));
    q.param(QStringLiteral("F")).setInteger(idFuncionario);
    q.param(QStringLiteral("M")).setInteger(kModuloChequesPre);
    std::vector<TChequeLista> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back(leLinha(q));
    return r;
}

// Picks the most specific refusal for the mode first and leaves the rest to the shared rule;
// ProcessaDeposito takes an empty answer as permission. It reads only the structure it is given,
// so the answer is as fresh as that structure.
QString RecusaCheque(TModoDeposito modo, const TChequeLista &cheque, int idConta)
{
    using shared::TEstadoCheque;
    const shared::TPassoCheque passo = passoDoModo(modo);
    // EstadoAposPasso answers the state that the step leads to, with 0 meaning that the step is
    // not allowed from the present state.
    const bool permitido = shared::EstadoAposPasso(passo, cheque.status) != 0;
    const bool depositado =
        cheque.status == int(TEstadoCheque::Depositado) || cheque.status == int(TEstadoCheque::Reapresentado);
    if (modo == TModoDeposito::Devolucao) {
        if (cheque.status == int(TEstadoCheque::Devolvido))
            return kJaDevolvido;
        if (cheque.status == int(TEstadoCheque::Recebido))
            return kNaoDepositado;
        // The account is compared only when the state permits the return, so a wrong state is
        // reported before a wrong bank. An `idConta` of 0 means that no account is fixed yet and
        // accepts any.
        if (permitido && idConta != 0 && cheque.idConta != idConta)
            return kOutroBanco;
    } else if (depositado) {
        return kJaDepositado;
    } else if (modo == TModoDeposito::LiquidacaoCaixa && !permitido &&
               cheque.status <= int(TEstadoCheque::Compensado)) {
        // Covers the states up to Compensado that cannot be settled in cash; later ones get the
        // wording of the shared rule.
        return kSoEmAberto;
    }
    return shared::RecusaPassoCheque(passo, QString::number(cheque.numero), cheque.status);
}

// First locks and checks every cheque, then posts the money, then moves the cheques, so a refusal
// is found before anything is posted. Any failure undoes the whole batch, and a batch is never
// posted in part. Messages are shown here, and the caller only learns whether it was saved.
bool ProcessaDeposito(Connection &conexao, const TDeposito &dep, const std::vector<TChequeLista> &cheques)
{
    // A cash settlement writes no bank or daily movement in this function; the cheques are then
    // moved with a bank movement id of 0.
    const bool comDinheiro = dep.modo != TModoDeposito::LiquidacaoCaixa;
    Currency total;
    for (const auto &c : cheques)
        total += c.valor;
    QString erro;
    try {
        // Declared before the transaction on purpose: locals are destroyed in reverse order, so
        // the transaction has ended when these messages come out.
        shared::TMensagensAoSair avisos; // what the postings say, once the transaction ended
        Transaction t(conexao);
        try {
            // Date and time come from the database server, so stations with different clocks post
            // alike.
            Query relogio(conexao, QStringLiteral("select current_date, current_time from rdb$database"), &t);
            relogio.open();
            const QDate hoje = relogio.field(0).asDate();
            const QString hora = relogio.field(1).asTime().toString(QStringLiteral("HH:mm"));
            relogio.close();
            // The chosen date goes to the bank movement and to the cheque steps, while the two
            // daily rows are dated with the server's today.
            const QDate data = dep.data.isValid() ? dep.data : hoje;

            // each cheque locked, then its state read again
            int contaFixada = dep.modo == TModoDeposito::Devolucao ? dep.idConta : 0;
            // Keeps each state as it was before the step, because the description chosen further
            // down depends on it.
            std::map<int, int> estados;
            // a return of cheques whose every deposit is still to be cleared
            bool pendentes = dep.modo == TModoDeposito::Devolucao && !cheques.empty();
            for (const auto &c : cheques) {
                int conta = 0;
                shared::financeiro::TravaTitulo(t, QStringLiteral("TB_CTAREC_CHEQUE"),
                                                QStringLiteral("ID_CHEQUE"), c.id, [&] { return false; });
                // The copy keeps the cheque's number for the refusal text, while state and account
                // are replaced by what the locked row says now.
                TChequeLista agora = c;
                agora.status = estadoAtual(t, c.id, conta);
                agora.idConta = conta;
                if (agora.status == 0)
                    throw TFalha{kChequeNaoCadastrado};
                const QString recusa = RecusaCheque(dep.modo, agora, contaFixada);
                if (!recusa.isEmpty())
                    throw TFalha{recusa};
                estados[c.id] = agora.status;
                // One cleared deposit settles the question for the batch, because the return is a
                // single bank movement: with three cheques of which the second was cleared, the
                // movement is not marked as pending. Once false, no further query is made.
                if (pendentes && !depositoPendente(t, c.id))
                    pendentes = false;
            }

            int idMov = 0;
            if (comDinheiro) {
                Query banco(
                    conexao,
                    QStringLiteral("select ID_CTAPLA, DESCRICAO from TB_BANCO_CTA where ID_CONTA = :C"), &t);
                banco.param(QStringLiteral("C")).setInteger(dep.idConta);
                banco.open();
                // An unknown bank account has no wording of its own, so the user sees only the
                // general failure message.
                if (banco.eof())
                    throw TFalha{};
                const int contaPlano = banco.field(0).isNull() ? 0 : banco.field(0).asInteger();
                const QString descricao = banco.field(1).asString();
                banco.close();
                const int caixa = shared::LeParametro(conexao, QStringLiteral("CTA_CAIXA")).toInt();
                const bool deposito = dep.modo == TModoDeposito::Deposito;
                // The bank movement takes up to 100 characters of the history; the daily rows
                // further down take only 40.
                const QString historico = dep.historico.left(100).trimmed();
                const auto dia = platform::TDateTime::fromDate(data);
                // The batch becomes one bank movement with a signed amount. Cheques of 100 and 250
                // post +350 as "C" on a deposit and -350 as "D" on a return.
                idMov = shared::InsereMovimentoBancario(conexao, 0, dep.idConta, dia, historico,
                                                        deposito ? QStringLiteral("C") : QStringLiteral("D"),
                                                        deposito ? total : -total, caixa,
                                                        deposito ? QStringLiteral("D") : QStringLiteral("S"),
                                                        hoje.toString(QStringLiteral("dd/MM/yyyy")), &t);
                // An id of 0 reports a failed insert, and it must stop here because the daily rows
                // and the cheques are about to be linked to this id.
                if (idMov == 0)
                    throw TFalha{};
                // the return of cheques whose deposit was not cleared takes out money that never became
                // available: it leaves the available balance only once cleared, as the deposit would enter it
                if (pendentes) {
                    Query marca(conexao,
                                QStringLiteral("update TB_BANCO_CTA_MOVTO set DESFAZ_PENDENTE = 'S' where "
                                               "ID_MOVBCO = :M"),
                                &t);
                    marca.param(QStringLiteral("M")).setInteger(idMov);
                    marca.execute();
                }
                const QString historico40 = dep.historico.left(40).trimmed();
                // The daily pair carries the positive total on both sides and the letter gives the
                // direction. On a deposit the bank's chart account gets "D" and the cash account
                // "C"; a return swaps them, so the two rows balance.
                const int movBanco = shared::InsereMovimentoDiario(
                    conexao, contaPlano, hora, platform::TDateTime::fromDate(hoje), historico40,
                    deposito ? QStringLiteral("D") : QStringLiteral("C"), total, -1, QString(), &t);
                if (movBanco == 0)
                    throw TFalha{QStringLiteral("O sistema não gravou o lançamento no movimento diário")};
                VinculaMovimentoBanco(conexao, t, movBanco, idMov);
                // The cash row also names the bank account, within the same 40 characters: a
                // history of 30 leaves room for the dash and 9 characters of the description, and
                // one of 40 leaves none.
                const int movCaixa = shared::InsereMovimentoDiario(
                    conexao, caixa, hora, platform::TDateTime::fromDate(hoje),
                    (historico40 + QStringLiteral("-") + descricao).left(40).trimmed(),
                    deposito ? QStringLiteral("C") : QStringLiteral("D"), total, -1, QString(), &t);
                if (movCaixa == 0)
                    throw TFalha{QStringLiteral("O sistema não gravou o lançamento no movimento diário")};
                // Both daily rows point to the same bank movement, so the pair can be traced back
                // to it from either side.
                VinculaMovimentoBanco(conexao, t, movCaixa, idMov);
            }

            for (const auto &c : cheques) {
                // A deposit of a cheque that had been returned is described as a new presentation.
                // Its earlier state comes from `estados`, read before the step.
                QString descricao = QStringLiteral("Depósito");
                if (dep.modo == TModoDeposito::Devolucao)
                    descricao = QStringLiteral("Devolução");
                else if (dep.modo == TModoDeposito::LiquidacaoCaixa)
                    descricao = QStringLiteral("Liquidação em caixa");
                else if (estados[c.id] == int(shared::TEstadoCheque::Devolvido))
                    descricao = QStringLiteral("Depósito (reapresentação)");
                // The account is passed only for a deposit; a return and a cash settlement pass 0.
                // `idMov` ties the cheque's movement to the bank movement, which is how
                // depositoPendente later finds its clearing date.
                shared::MovimentaCheque(t, c.id, passoDoModo(dep.modo), data, descricao,
                                        dep.modo == TModoDeposito::Deposito ? dep.idConta : 0, idMov);
                tiraDaSelecao(t, c.id, dep.idFuncionario);
            }
            t.commit();
        } catch (...) {
            // Rolled back before the exception travels on, so the locks are released by the time
            // the outer handlers show a message and wait for the user.
            t.rollback();
            throw;
        }
    } catch (const shared::ERecusaCheque &e) {
        shared::MostraMensagem(e.mensagem, MessageKind::Information);
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."), MessageKind::Information);
        return false;
    } catch (const TFalha &f) {
        if (!f.mensagem.isEmpty())
            shared::MostraMensagem(f.mensagem, MessageKind::Information);
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."), MessageKind::Information);
        return false;
    } catch (const std::exception &e) {
        // A database error carries its own message text; any other exception offers only what(),
        // which is read as UTF-8.
        const auto *db = dynamic_cast<const platform::db::DbError *>(&e);
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."), MessageKind::Information);
        shared::MostraMensagem(db ? db->message() : QString::fromUtf8(e.what()), MessageKind::Error);
        return false;
    }
    shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), MessageKind::Information);
    return true;
}

namespace {

// Saving and loading both define their fields here, so the file's layout and the reader's
// expectation stay the same. A new field must also be copied in both loops.
void camposDeposito(platform::dataset::ClientDataSet &d)
{
    using namespace platform;
    d.addField(QStringLiteral("ID_CHEQUE"), ftInteger);
    for (const char *c : {"BANDA", "COMPENSACAO", "COD_BANCO", "BANCO", "AGENCIA", "CONTA", "CPF_CNPJ",
                          "CLIENTE", "OBSERVACAO"})
        d.addField(QLatin1String(c), ftString, 60);
    d.addField(QStringLiteral("NUM_CHEQUE"), ftInteger);
    d.addField(QStringLiteral("VALOR"), ftCurrency);
    d.addField(QStringLiteral("DT_EMISSAO"), ftDate);
    d.addField(QStringLiteral("BOM_PARA"), ftDate);
    d.addField(QStringLiteral("ID_STATUS"), ftInteger);
    d.addField(QStringLiteral("ID_CONTA"), ftInteger);
}

} // namespace

// The number is padded to four digits: employee 7 with folder "dados" gives "dados/TVL_U0007.DEP".
// An empty folder leaves a bare file name, relative to the current directory.
QString ArquivoDepositoAdiado(const QString &pasta, int idFuncionario)
{
    QString p = pasta;
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p + QStringLiteral("TVL_U%1.DEP").arg(idFuncionario, 4, 10, QLatin1Char('0'));
}

void SalvaDepositoAdiado(const std::vector<TChequeLista> &cheques, const QString &arquivo)
{
    platform::dataset::ClientDataSet d;
    camposDeposito(d);
    d.createDataSet();
    for (const auto &c : cheques) {
        d.append();
        auto s = [&](const char *campo, const QVariant &v) {
            d.fieldByName(QLatin1String(campo)).setValue(v);
        };
        s("ID_CHEQUE", c.id);
        s("BANDA", c.banda);
        s("COMPENSACAO", c.compensacao);
        s("COD_BANCO", c.codigoBanco);
        s("BANCO", c.banco);
        s("AGENCIA", c.agencia);
        s("CONTA", c.conta);
        s("CPF_CNPJ", c.cpfCnpj);
        s("CLIENTE", c.cliente);
        s("OBSERVACAO", c.observacao);
        s("NUM_CHEQUE", c.numero);
        // Set through the currency accessor instead of the QVariant helper, so the amount stays a
        // Currency.
        d.fieldByName(QStringLiteral("VALOR")).setAsCurrency(c.valor);
        s("DT_EMISSAO", c.emissao);
        s("BOM_PARA", c.bomPara);
        s("ID_STATUS", c.status);
        s("ID_CONTA", c.idConta);
        d.post();
    }
    platform::dataset::SalvaDataSetArquivo(d, arquivo);
}

// Reading consumes the file, so a postponed list is offered once. The states in it are those of
// the day it was saved; ProcessaDeposito reads them again before it posts.
std::vector<TChequeLista> CarregaDepositoAdiado(const QString &arquivo)
{
    std::vector<TChequeLista> r;
    if (!QFile::exists(arquivo))
        return r;
    platform::dataset::ClientDataSet d;
    camposDeposito(d);
    try {
        platform::dataset::CarregaDataSetArquivo(d, arquivo);
    } catch (const std::exception &) {
        // QFile::rename does not overwrite, so an older ".bad" is removed first. Setting the
        // unreadable file aside keeps its content and stops it from failing again at the next
        // opening.
        QFile::remove(arquivo + QStringLiteral(".bad"));
        QFile::rename(arquivo, arquivo + QStringLiteral(".bad"));
        return r;
    }
    // Removed only after a complete load, when the rows are already in memory.
    QFile::remove(arquivo);
    for (d.first(); !d.eof(); d.next()) {
        auto t = [&](const char *campo) { return d.fieldByName(QLatin1String(campo)).asString(); };
        TChequeLista c;
        c.id = int(d.fieldByName(QStringLiteral("ID_CHEQUE")).asInteger());
        c.banda = t("BANDA");
        c.compensacao = t("COMPENSACAO");
        c.codigoBanco = t("COD_BANCO");
        c.banco = t("BANCO");
        c.agencia = t("AGENCIA");
        c.conta = t("CONTA");
        c.cpfCnpj = t("CPF_CNPJ");
        c.cliente = t("CLIENTE");
        c.observacao = t("OBSERVACAO");
        c.numero = int(d.fieldByName(QStringLiteral("NUM_CHEQUE")).asInteger());
        c.valor = d.fieldByName(QStringLiteral("VALOR")).asCurrency();
        c.emissao = d.fieldByName(QStringLiteral("DT_EMISSAO")).asDate();
        c.bomPara = d.fieldByName(QStringLiteral("BOM_PARA")).asDate();
        c.status = int(d.fieldByName(QStringLiteral("ID_STATUS")).asInteger());
        c.idConta = int(d.fieldByName(QStringLiteral("ID_CONTA")).asInteger());
        // Rows without a band or with a zero amount are left out of the list.
        if (!c.banda.trimmed().isEmpty() && c.valor != Currency())
            r.push_back(c);
    }
    return r;
}

// Earliest due date first, with the id as a tie-break so that the order is stable. Every cheque
// starts unmarked.
std::vector<TChequeEscolha> ChequesOferecidos(Connection &conexao)
{
    Query q(conexao, kColunas + QStringLiteral("where ID_STATUS in (1, 4) order by BOM_PARA, ID_CHEQUE"));
    std::vector<TChequeEscolha> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({leLinha(q), false});
    return r;
}

// Summed afresh on each call, so there is no stored total to keep in step with the marks.
Currency TEscolhaCheques::TotalEscolhido() const
{
    Currency s;
    for (const auto &c : cheques)
        if (c.marcado)
            s += c.cheque.valor;
    return s;
}

// Unmarking never asks. Marking asks only when the chosen total would exceed the bills, and
// without a callback such a cheque stays unmarked.
void TEscolhaCheques::Alterna(std::size_t linha, const PerguntaEscolha &pergunta)
{
    if (linha >= cheques.size())
        return;
    auto &c = cheques[linha];
    if (c.marcado) {
        c.marcado = false;
        return;
    }
    // With bills of 500 and 300 already chosen, a cheque of 200 leaves 0 and is marked at once,
    // while one of 250 leaves -50 and needs the confirmation.
    const Currency sobra = valorContas - TotalEscolhido() - c.cheque.valor;
    c.marcado = sobra >= Currency() ||
                (pergunta &&
                 pergunta(QStringLiteral("O valor dos cheques marcados ultrapassa o valor da(s) Conta(s), "
                                         "\nMarcar este cheque ?")));
}

// Goes through the list in order and asks for each cheque that does not fit. A refusal does not
// end the loop, since a smaller one may still fit: with bills of 500 and cheques of 300, 250 and
// 200, refusing the 250 still lets the 200 in.
void TEscolhaCheques::SelecionaTodos(const PerguntaEscolha &pergunta)
{
    for (auto &c : cheques) {
        if (c.marcado)
            continue; // already chosen: its value is in the total once
        const Currency sobra = valorContas - TotalEscolhido() - c.cheque.valor;
        c.marcado =
            sobra >= Currency() ||
            (pergunta && pergunta(QStringLiteral("O valor dos cheques marcados ultrapassa o valor da(s) "
                                                 "Conta(s), \nMarcar assim mesmo ?")));
    }
}

void TEscolhaCheques::DesmarcaTodos()
{
    for (auto &c : cheques)
        c.marcado = false;
}

// Searches downwards from the current row without wrapping round and answers -1 when nothing
// follows. A blank number keeps the current row. The whole number must match, so "12" does not
// find 123.
int TEscolhaCheques::Localiza(const QString &numero, int atual, bool primeira) const
{
    const QString n = numero.trimmed();
    if (n.isEmpty())
        return atual;
    const int total = int(cheques.size());
    if (atual < 0 || atual >= total)
        atual = 0;
    // Only the first search may stop on the current row; a repeated one starts below it and so
    // moves on to the next cheque with the same number.
    if (primeira && QString::number(cheques[std::size_t(atual)].cheque.numero) == n)
        return atual;
    for (int i = atual + 1; i < total; ++i)
        if (QString::number(cheques[std::size_t(i)].cheque.numero) == n)
            return i;
    return -1;
}

std::vector<int> TEscolhaCheques::Escolhidos() const
{
    std::vector<int> r;
    for (const auto &c : cheques)
        if (c.marcado)
            r.push_back(c.cheque.id);
    return r;
}

// Neither commits nor catches: the cheques belong to the payment that the caller is writing, and
// an error here must undo both.
void GravaEscolhaCheques(Transaction &t, const std::vector<int> &cheques, int idBaixa, const QDate &data,
                         int idFuncionario)
{
    for (int id : cheques) {
        shared::MovimentaCheque(t, id, shared::TPassoCheque::Repasse, data,
                                QStringLiteral("Liquidação em caixa"));
        // A negative `idBaixa` means that there is no settlement to link to, and then only the
        // cheque's own movement is written. These link rows are what HistoricoCheque follows to
        // show the payable's document and supplier.
        if (idBaixa >= 0) {
            Query q(t.connection(),
                    QStringLiteral("insert into TB_CTAREC_CHEQUE_CP (ID_CHEQUE, ID_BAIXA) values (:C, :B)"),
                    &t);
            q.param(QStringLiteral("C")).setInteger(id);
            q.param(QStringLiteral("B")).setInteger(idBaixa);
            q.execute();
        }
        tiraDaSelecao(t, id, idFuncionario);
    }
}

} // namespace tavil::backoffice
