/*
 * Common steps for reversing the settlement of receivables and payables: finding the posting of a
 * difference, moving an amount between accounts, posting to the daily and bank movements, and
 * running it all as one unit. ExecutaEstorno is the frame: it opens the transaction, hands it to
 * the caller's function, commits, and starts again after a deadlock. Inside it, TLancamentos
 * reports failure by throwing TFalha, while TransfereParaSaida returns false and leaves its text
 * as the last finance error, so its caller must check the result.
 */
#include "shared/routines/finance/estorno_contas.h"

#include <chrono>
#include <optional>

#include "platform/core/format.h"
#include "platform/core/sleeper.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/bank_account_list.h"
#include "shared/routines/finance/bank_daily_link.h"
#include "shared/routines/finance/credito_cliente.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/movimenta_cheque.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/messages/messages.h"

namespace tavil::shared::estorno {

using platform::Currency;
using platform::MessageKind;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// At most 200 pauses of 50 ms, so up to 10 seconds of waiting besides the time of the attempts
// themselves.
constexpr int kTentativasDeadlock = 200;
constexpr std::chrono::milliseconds kPausaDeadlock(50);

} // namespace

// Only the beginning of the text is compared, so whatever follows the word does not matter. Any
// other text, an empty one included, is taken as a bank.
TDestino DestinoDoTexto(const QString &texto)
{
    if (texto.startsWith(QLatin1String("<Dinheiro")))
        return TDestino::Dinheiro;
    if (texto.startsWith(QLatin1String("<Adiantamento")))
        return TDestino::Adiantamento;
    return TDestino::Banco;
}

// Gives back one of three things: an empty result when there is no such movement, a result with
// only `aviso` filled when the movement cannot be attributed, or the movement's data.
TDiferenca DiferencaDaBaixa(Connection &conexao, int idMovimento, TBaixas baixas)
{
    TDiferenca dif;
    if (idMovimento <= 0)
        return dif;
    const QString tabela = baixas == TBaixas::Recebimento ? QStringLiteral("TB_CTAREC_BAIXA")
                                                          : QStringLiteral("TB_CTAPAG_BAIXA");
    Query q(conexao, QStringLiteral("select M.ID_CTAPLA, M.VLR_MOVTO, M.TIP_MOVTO, (select count(*) from ") +
                         tabela +
                         QStringLiteral(" B where B.ID_MOVDIARIO_DIF = M.ID_MOVTO) from TB_MOVDIARIO M where "
                                        "M.ID_MOVTO = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idMovimento);
    q.open();
    if (q.eof())
        return dif;
    const Currency valor = q.field(1).asCurrency();
    // A difference posting that two or more settlements point to does not belong to this one
    // alone, so its data is withheld and only the warning goes back.
    if (q.field(3).asInteger() > 1) {
        dif.aviso = QStringLiteral("Encontrado no movimento diário um vínculo no valor de ") +
                    platform::FormatFloat(QStringLiteral("0.00"), valor) +
                    QStringLiteral(" referente a uma conta de diferença. Verifique.");
        return dif;
    }
    dif.idMovimento = idMovimento;
    dif.idContaPlano = int(q.field(0).asInteger());
    dif.valor = valor;
    dif.tipo = q.field(2).asString().trimmed();
    return dif;
}

TDiferenca DiferencaDasBaixas(Transaction &transacao, int idConta, TBaixas baixas)
{
    const bool recebimento = baixas == TBaixas::Recebimento;
    const QString tabela =
        recebimento ? QStringLiteral("TB_CTAREC_BAIXA") : QStringLiteral("TB_CTAPAG_BAIXA");
    // Takes the latest settlement that is not marked 'C' and has a difference movement. The
    // coalesce matters: in SQL a null type compared with 'C' is neither true nor false, and the
    // row would be dropped.
    Query q(transacao.connection(),
            QStringLiteral(
                "select first 1 M.ID_MOVTO, M.ID_CTAPLA, M.VLR_MOVTO, M.TIP_MOVTO, (select count(*) from %1 "
                "X where X.ID_MOVDIARIO_DIF = M.ID_MOVTO) from %1 B join TB_MOVDIARIO M on M.ID_MOVTO = "
                "B.ID_MOVDIARIO_DIF where B.%2 = :ID and coalesce(B.%3, '') <> 'C' order by B.ID_BAIXA "
                "desc")
                .arg(tabela, recebimento ? QStringLiteral("ID_CTAREC") : QStringLiteral("ID_CTAPAG"),
                     recebimento ? QStringLiteral("TIP_RECBTO") : QStringLiteral("TIP_PAGTO")),
            &transacao);
    q.param(QStringLiteral("ID")).setInteger(idConta);
    q.open();
    TDiferenca dif;
    // As above, a movement shared by several settlements is not used, but here the result is
    // simply empty, with no warning.
    if (q.eof() || q.field(4).asInteger() != 1)
        return dif;
    dif.idMovimento = int(q.field(0).asInteger());
    dif.idContaPlano = int(q.field(1).asInteger());
    dif.valor = q.field(2).asCurrency();
    dif.tipo = q.field(3).asString().trimmed();
    return dif;
}

void PrefixaHistorico(Transaction &transacao, int idMovimento, const QString &prefixo)
{
    // Joining text to null gives null in SQL, so without the coalesce a movement with no history
    // would lose the prefix too. The result is cut at 60 characters, at the end of the old text.
    Query q(
        transacao.connection(),
        QStringLiteral("update TB_MOVDIARIO set HISTORICO = substring(:PREFIXO || coalesce(HISTORICO, '') "
                       "from 1 for 60) where ID_MOVTO = :ID"),
        &transacao);
    q.param(QStringLiteral("PREFIXO")).setString(prefixo);
    q.param(QStringLiteral("ID")).setInteger(idMovimento);
    q.execute();
}

TTrocaDeSaida TrocaDeSaida(Connection &conexao, int idContaPlanoOrigem, int idContaPlanoSaida,
                           int idContaBancaria, const QString &parametroDestino,
                           const QString &tipoLancamento, const QString &historico,
                           const QString &historicoBanco)
{
    TTrocaDeSaida troca;
    troca.idContaPlanoOrigem = idContaPlanoOrigem;
    troca.idContaPlanoSaida = idContaPlanoSaida;
    troca.idContaBancaria = idContaBancaria;
    // The destination account is looked up here once, so TransfereParaSaida can use the record for
    // several amounts without reading the parameter again.
    troca.idContaPlanoDestinoBanco = financeiro::ContaDoParametro(conexao, parametroDestino);
    troca.tipoLancamento = tipoLancamento;
    troca.historico = historico;
    troca.historicoBanco = historicoBanco;
    return troca;
}

// `saiDaSaida` sets the direction. For 50 with true: D on the origin account, C on the outgoing
// account, and a bank movement D of -50. With false: C, D, and a bank movement C of 50. On false
// as the result, earlier postings are still in the transaction and have to be rolled back.
bool TransfereParaSaida(Transaction &transacao, const TTrocaDeSaida &troca, Currency valor, bool saiDaSaida)
{
    // Zero or less is a success with nothing posted, so callers need not test the amount.
    if (valor <= Currency())
        return true;
    Connection &c = transacao.connection();
    const QString hora = financeiro::HoraServidor(transacao);
    const QString historico = (QStringLiteral("Transf. ") + troca.historico).left(60).trimmed();
    const auto diario = [&](int conta, bool debito) {
        const int movimento = InsereMovimentoDiario(c, conta, hora, platform::TDateTime(), historico,
                                                    debito ? QStringLiteral("D") : QStringLiteral("C"), valor,
                                                    -1, QString(), &transacao);
        if (movimento == 0)
            DefineUltimoErroFinanceiro(
                QStringLiteral("O sistema não gravou o lançamento no movimento diário."));
        return movimento;
    };
    if (diario(troca.idContaPlanoOrigem, saiDaSaida) == 0)
        return false;
    const int saida = diario(troca.idContaPlanoSaida, !saiDaSaida);
    if (saida == 0)
        return false;
    // Without a bank account the transfer ends with the two daily postings.
    if (troca.idContaBancaria <= 0)
        return true;
    const int banco = InsereMovimentoBancario(
        c, 0, troca.idContaBancaria, platform::TDateTime(), troca.historicoBanco.left(60),
        saiDaSaida ? QStringLiteral("D") : QStringLiteral("C"), saiDaSaida ? Currency() - valor : valor,
        troca.idContaPlanoDestinoBanco, troca.tipoLancamento,
        financeiro::DataServidor(c).toString(QStringLiteral("dd/MM/yyyy")), &transacao);
    if (banco == 0) {
        DefineUltimoErroFinanceiro(QStringLiteral("Não foi possível gravar o estorno na conta bancária."));
        return false;
    }
    // The link joins the bank movement to the posting on the outgoing account, not to the one on
    // the origin account.
    return GravaVinculoMovDiarioBanco(c, transacao, saida, banco);
}

std::vector<TContaBancaria> ContasBancariasComPlano(Connection &conexao)
{
    std::vector<TContaBancaria> contas;
    for (const TContaBancariaLida &c : LeContasBancarias(
             conexao, {.situacao = TFiltroContasBancarias::Situacao::Ativas, .comContaPlano = true}))
        contas.push_back({c.id, c.descricao.trimmed(), c.idContaPlano});
    return contas;
}

const QString kSemBaixa =
    QStringLiteral("Não encontramos o registro de baixa.\r\nOutro usuário já pode ter realizado o estorno.");

// Never returns normally. Callers rely on that: after a failed insert they go on without a test of
// their own, and a return would let them use id 0.
void Falha(const QString &mensagem, const QString &detalhe)
{
    if (!mensagem.isEmpty())
        MostraMensagem(mensagem, MessageKind::Information);
    throw TFalha{detalhe};
}

// The server's time is read once, so all daily postings made through one object carry the same
// hour.
TLancamentos::TLancamentos(Connection &conexao, Transaction &transacao)
    : m_c(conexao), m_t(transacao), m_hora(financeiro::HoraServidor(conexao))
{
}

int TLancamentos::diario(int idContaPlano, const QString &tipo, Currency valor, const QString &historico)
{
    const int mov = InsereMovimentoDiario(m_c, idContaPlano, m_hora, platform::TDateTime(), historico, tipo,
                                          valor, -1, QString(), &m_t);
    if (mov == 0)
        Falha(QStringLiteral("O sistema não gravou o lançamento no movimento diário."));
    return mov;
}

// The bank movement and the daily posting are written first because the link row needs both ids.
// Types and amounts are given separately for each side, so the caller decides the sign of the
// bank's amount.
void TLancamentos::banco(int idConta, int idContaPlano, int idContaDestino, const QString &historicoBanco,
                         const QString &tipoBanco, const QString &tipoLancamento, Currency valorBanco,
                         const QString &tipoDiario, Currency valorDiario, const QString &historicoDiario)
{
    const QDate hoje = financeiro::DataServidor(m_c);
    const int movBanco = InsereMovimentoBancario(m_c, 0, idConta, platform::TDateTime(), historicoBanco,
                                                 tipoBanco, valorBanco, idContaDestino, tipoLancamento,
                                                 hoje.toString(QStringLiteral("dd/MM/yyyy")), &m_t);
    if (movBanco == 0)
        Falha();
    const int mov = diario(idContaPlano, tipoDiario, valorDiario, historicoDiario);
    Query q(m_c, QStringLiteral("insert into TB_BANCO_MOVDIARIO (ID_MOVTO, ID_MOVBCO) values (:MOV, :BCO)"),
            &m_t);
    q.param(QStringLiteral("MOV")).setInteger(mov);
    q.param(QStringLiteral("BCO")).setInteger(movBanco);
    q.execute();
}

void TLancamentos::prefixaHistorico(int idMovimento, const QString &prefixo)
{
    PrefixaHistorico(m_t, idMovimento, prefixo);
}

void TLancamentos::apaga(const QString &sql, int id, const QString &erro)
{
    try {
        Query q(m_c, sql, &m_t);
        q.param(QStringLiteral("ID")).setInteger(id);
        q.execute();
    } catch (const DbError &e) {
        // A deadlock must go up as a DbError, since ExecutaEstorno repeats only those; turned into
        // TFalha it would end the reversal. With no text in `erro` the database error also goes up
        // unchanged.
        if (e.isDeadlock() || erro.isEmpty())
            throw;
        Falha(erro, e.message());
    }
}

bool EstornoLiberado(Connection &conexao, const std::function<bool()> &supervisor)
{
    if (LeParametroFuncionario(conexao, QStringLiteral("SENHA_ESTORNOS_CONTAS"), 0).trimmed() !=
        QLatin1String("1"))
        return true;
    // Reached only when the parameter is "1". A missing supervisor function counts as a refusal.
    return supervisor && supervisor();
}

// `executa` may run many times, from its beginning each time, so whatever it keeps outside the
// transaction must stand being repeated. True is returned only after a commit.
bool ExecutaEstorno(Connection &conexao, const std::function<void(Transaction &)> &executa)
{
    QString detalhe;
    // The reversal's messages are shown once its transaction ended; an attempt a deadlock undid says nothing.
    std::optional<TMensagensAdiadas> mensagens;
    for (int tentativa = 0;; ++tentativa) {
        mensagens.emplace();
        // Optional because opening the transaction can itself throw; the handlers then find it
        // empty and have nothing to roll back.
        std::optional<Transaction> t;
        try {
            t.emplace(conexao);
            executa(*t);
            t->commit();
            mensagens->Mostra();
            MostraMensagem(QStringLiteral("Dados gravados com sucesso."), MessageKind::Information);
            return true;
        } catch (const TFalha &f) {
            detalhe = f.detalhe;
        } catch (const DbError &e) {
            // The deadlocked transaction is ended before the pause, so its locks are not held
            // while the other one finishes. Once the retries are used up, the deadlock is reported
            // like any other database error.
            if (e.isDeadlock() && tentativa < kTentativasDeadlock) {
                if (t && t->isActive())
                    t->rollback();
                platform::sleepFor(kPausaDeadlock);
                continue;
            }
            detalhe = e.message();
        } catch (const ECredito &e) {
            detalhe = e.mensagem();
        } catch (const ERecusaCheque &e) {
            detalhe = e.mensagem;
        }
        // The rollback comes before the messages below, so no row stays locked while the user
        // reads them.
        if (t && t->isActive())
            t->rollback();
        break;
    }
    mensagens->Mostra();
    MostraMensagem(detalhe.isEmpty() ? QStringLiteral("Não foi possível gravar os dados.")
                                     : QStringLiteral("Não foi possível gravar os dados.\r\n") + detalhe,
                   MessageKind::Information);
    return false;
}

} // namespace tavil::shared::estorno
