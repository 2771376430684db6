/*
 * Loads, checks and posts a cash movement as a pair of daily rows, "D" on the account the money
 * enters and "C" on the one it leaves. LadosMovimentoCaixa turns the form's fields into those two
 * accounts, and both the check and the save go through it, so they judge the same pair. A side
 * whose chart account mirrors a bank account also gets a bank row linked to its daily row. A
 * change reverses the old pair and posts a new one in the same transaction, so a failure keeps the
 * old movement as it was. The save does not validate; ValidaMovimentoCaixa has to run first.
 */
#include "backoffice/finance/bank/cash_movement.h"

#include "backoffice/finance/bank/estorno_movimento_diario.h"

#include "platform/core/datetime.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/messages/messages_on_exit.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::TDateTime;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// One row of TB_MOVDIARIO. An `id` of 0 means that no row was read, which the load and the save
// both test before using the other fields.
struct Linha
{
    int id = 0;
    int idContaPlano = 0;
    QString tipo;
    Currency valor;
    QString historico;
    QDate dataReal;
    QString cpfCnpj;
    int vinculado = 0;
};

// Answers false and leaves `l` untouched when the row does not exist, so a default Linha stays
// recognisable by its id of 0. Pass the transaction when the row must be read along with changes
// still pending in it.
bool leLinha(Connection &conexao, Transaction *t, int id, Linha &l)
{
    Query q(conexao,
            QStringLiteral(
                "select ID_MOVTO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, HISTORICO, DT_MOVTO_REAL, CPF_CNPJ, "
                "ID_MOVTO_VINC from TB_MOVDIARIO where ID_MOVTO = :ID"),
            t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    if (q.eof())
        return false;
    l.id = q.field(0).asInteger();
    l.idContaPlano = q.field(1).asInteger();
    l.tipo = q.field(2).asString().trimmed();
    l.valor = q.field(3).asCurrency();
    l.historico = q.field(4).asString().trimmed();
    l.dataReal = q.field(5).asDate();
    l.cpfCnpj = q.field(6).asString().trimmed();
    l.vinculado = q.field(7).asInteger();
    return true;
}

// The bank account mirrored by the chart account (0: none) and its status.
int bancoDaConta(Connection &conexao, Transaction *t, int idContaPlano, QString *status = nullptr)
{
    // `status` is written only when a bank account is found, so callers test the returned id
    // before they look at it.
    Query q(conexao,
            QStringLiteral("select first 1 ID_CONTA, STATUS from TB_BANCO_CTA where ID_CTAPLA = :ID"), t);
    q.param(QStringLiteral("ID")).setInteger(idContaPlano);
    q.open();
    if (q.eof())
        return 0;
    if (status)
        *status = q.field(1).asString().trimmed();
    return q.field(0).asInteger();
}

// Thrown inside the save to leave it from any depth; the catch there rolls back and shows
// `mensagem` ahead of the general refusal.
struct Falha
{
    QString mensagem;
};

// Writes one bank row and answers its key. A key of 0 becomes a Falha, so the daily rows already
// posted in `t` are undone with it. `valor` must come signed: the amount is passed on as given,
// not derived from `tipo`.
int banco(Connection &conexao, Transaction &t, int idConta, const QDate &data, const QString &historico,
          const QString &tipo, Currency valor, int idContaDestino, const QString &tipoLancamento,
          const QDate &dataReal)
{
    const int id = shared::InsereMovimentoBancario(conexao, 0, idConta, TDateTime::fromDate(data), historico,
                                                   tipo, valor, idContaDestino, tipoLancamento,
                                                   dataReal.toString(QStringLiteral("dd/MM/yyyy")), &t);
    if (id == 0)
        throw Falha{QStringLiteral("O sistema não gravou o lançamento no movimento bancário.")};
    return id;
}

} // namespace

bool CarregaMovimentoCaixa(Connection &conexao, TMovimentoCaixa &m)
{
    Linha a;
    if (!leLinha(conexao, nullptr, m.idMovimento, a))
        return false;
    Linha b;
    // A pair already named by the caller wins; otherwise it is looked up from the row and its
    // stored link.
    const int par = m.idMovimentoVinculado > 0 ? m.idMovimentoVinculado
                                               : ParDoMovimentoDiario(conexao, nullptr, a.id, a.vinculado);
    // When the pair cannot be read, `b` stays empty and that side comes out with account 0 and a
    // blank history.
    if (par > 0 && leLinha(conexao, nullptr, par, b))
        m.idMovimentoVinculado = b.id;
    // Either row of the pair may have been selected, so the sides follow the type: if `a` is "C"
    // it is the exit and `b` the entry, otherwise the reverse.
    const Linha &entrada = a.tipo == QLatin1String("C") ? b : a;
    const Linha &saida = a.tipo == QLatin1String("C") ? a : b;
    m.tipoMovimento = a.tipo;
    m.idContaEntrada = entrada.idContaPlano;
    m.idContaSaida = saida.idContaPlano;
    m.historicoEntrada = entrada.historico;
    m.historicoSaida = saida.historico;
    // The exit row supplies the amount and the real date; the entry row steps in when there is no
    // exit row.
    m.valor = saida.id ? saida.valor : entrada.valor;
    m.dataReal = saida.id ? saida.dataReal : entrada.dataReal;
    m.cpfCnpj = entrada.cpfCnpj;
    return true;
}

// In cash mode `idContaSaida` holds the counterpart whatever the direction, and `idContaEntrada`
// is ignored. With cash account 10 and counterpart 25, an entry gives entrada 10 and saida 25, an
// exit gives entrada 25 and saida 10.
void LadosMovimentoCaixa(const TMovimentoCaixa &m, int idContaCaixa, int &entrada, int &saida)
{
    if (!m.modoCaixa) {
        entrada = m.idContaEntrada;
        saida = m.idContaSaida;
    } else if (m.entrada) {
        entrada = idContaCaixa;
        saida = m.idContaSaida;
    } else {
        entrada = m.idContaSaida;
        saida = idContaCaixa;
    }
}

// The first failing check answers, with its text and the field concerned; a default TRecusaCaixa
// means the movement is accepted. The account fields are tested before the sides are worked out,
// because a missing one would go on as account 0.
TRecusaCaixa ValidaMovimentoCaixa(Connection &conexao, const TMovimentoCaixa &m, int idContaCaixa,
                                  const QString &rotuloEntrada, const QString &rotuloSaida)
{
    const auto aviso = [](const QString &texto, const QString &campo,
                          platform::MessageKind tipo = platform::MessageKind::Warning) {
        return TRecusaCaixa{texto, tipo, campo};
    };
    if (m.idContaSaida == 0)
        return aviso(QStringLiteral("Campo %1 deve ser selecionado.").arg(rotuloSaida),
                     QStringLiteral("saida"), platform::MessageKind::Information);
    if (!m.modoCaixa && m.idContaEntrada == 0)
        return aviso(QStringLiteral("Campo %1 deve ser selecionado.").arg(rotuloEntrada),
                     QStringLiteral("entrada"), platform::MessageKind::Information);
    int entrada = 0, saida = 0;
    LadosMovimentoCaixa(m, idContaCaixa, entrada, saida);
    // Compares the resolved sides, not the typed fields, so choosing the cash account as its own
    // counterpart is caught too.
    if (entrada == saida)
        return aviso(QStringLiteral("Selecione contas diferentes para entrada e saída."),
                     QStringLiteral("saida"));
    QString status;
    if (bancoDaConta(conexao, nullptr, entrada, &status) && status == QLatin1String("I"))
        return aviso(QStringLiteral("A conta de entrada possui um banco com cadastro inativo."),
                     QStringLiteral("entrada"));
    status.clear();
    if (bancoDaConta(conexao, nullptr, saida, &status) && status == QLatin1String("I"))
        return aviso(QStringLiteral("A conta de saída possui um banco com cadastro inativo."),
                     QStringLiteral("saida"));
    // Today is the server's date, so a wrong clock on the workstation does not change the outcome.
    const QDate hoje = DataDoServidor(conexao);
    if (m.data > hoje)
        return aviso(QStringLiteral("Data maior que a atual."), QStringLiteral("data"));
    // A past date is accepted only while no daily row is dated after it. If today is the 10th and
    // the entry is for the 8th, a row of the 9th refuses it, while rows of the 8th do not.
    if (m.data < hoje) {
        Query q(conexao, QStringLiteral("select first 1 1 from TB_MOVDIARIO where DT_MOVTO > :D"));
        q.param(QStringLiteral("D")).setDate(m.data);
        q.open();
        if (!q.eof())
            return aviso(QStringLiteral("Existe(m) lançamento(s) com data superior a data informada."),
                         QStringLiteral("data"));
    }
    return {};
}

TGravacaoMovimento GravaMovimentoCaixa(Connection &conexao, const TMovimentoCaixa &m, int idContaCaixa)
{
    TGravacaoMovimento r;
    int entrada = 0, saida = 0;
    LadosMovimentoCaixa(m, idContaCaixa, entrada, saida);
    // Cash mode has a single history, held in `historicoSaida`, and both rows receive it.
    const QString historicoEntrada = (m.modoCaixa ? m.historicoSaida : m.historicoEntrada).trimmed();
    const QString historicoSaida = m.historicoSaida.trimmed();
    const QDate dataReal = m.dataReal.isValid() ? m.dataReal : m.data;
    // Declared before the transaction on purpose: locals are destroyed in reverse order, so this
    // one outlives `t`.
    shared::TMensagensAoSair avisos; // what the postings say, once the transaction ended
    Transaction t(conexao);
    try {
        // Read once, so both rows of the pair carry the same time.
        const QString hora = HoraDoServidor(conexao, &t);
        if (m.idMovimento > 0) {
            Linha antigas[2];
            const int ids[2] = {m.idMovimento, m.idMovimentoVinculado};
            // The old rows are kept in `antigas` as they are reversed, because the bank reversals
            // below need the account of the opposite row, known only after both were read. An id
            // of 0 or a row that is not found is skipped.
            for (int i = 0; i < 2; ++i) {
                if (ids[i] <= 0 || !leLinha(conexao, &t, ids[i], antigas[i]))
                    continue;
                if (!shared::EstornaMovimentoDiario(conexao, ids[i], &t))
                    throw Falha{QStringLiteral("O sistema não gravou o lançamento no movimento diário.")};
                Query limpa(
                    conexao,
                    QStringLiteral("update TB_MOVDIARIO set ID_MOVTO_VINC = null where ID_MOVTO = :ID"), &t);
                limpa.param(QStringLiteral("ID")).setInteger(ids[i]);
                limpa.execute();
            }
            for (int i = 0; i < 2; ++i) {
                const Linha &l = antigas[i];
                const Linha &outra = antigas[1 - i];
                const int conta = l.id ? bancoDaConta(conexao, &t, l.idContaPlano) : 0;
                if (conta == 0)
                    continue;
                // The contra row takes the daily row's own type, which is the opposite of what its
                // bank row had. An old entry of 80 is "D" in the daily rows and was posted to the
                // bank as "C" +80; here it gets "D" −80, and the two add up to zero.
                banco(conexao, t, conta, m.data, QStringLiteral("Estorno ") + l.historico, l.tipo,
                      l.tipo == QLatin1String("D") ? -l.valor.abs() : l.valor.abs(), outra.idContaPlano,
                      QStringLiteral("E"), m.data);
            }
        }
        const int bancoEntrada = bancoDaConta(conexao, &t, entrada);
        const int bancoSaida = bancoDaConta(conexao, &t, saida);
        const QString cpf = m.cpfCnpj;
        // The entry goes first because its key is handed to the posting of the exit row.
        const int idEntrada = shared::LancaMovimentoDiario(
            conexao, entrada, TDateTime::fromDate(m.data), hora, historicoEntrada, QStringLiteral("D"),
            m.valor, -1, dataReal.toString(QStringLiteral("dd/MM/yyyy")), QString(), cpf, &t);
        if (idEntrada == 0)
            throw Falha{QStringLiteral("O sistema não gravou o lançamento no movimento diário.")};
        // The bank sees the entry as a credit, so daily "D" becomes bank "C" with a positive
        // amount. Moving 100 between two bank accounts writes +100 here and −100 on the exit, both
        // "T"; when the exit account has no bank, this row is "D" and stands alone.
        if (bancoEntrada)
            VinculaMovimentoBanco(conexao, t, idEntrada,
                                  banco(conexao, t, bancoEntrada, m.data, historicoEntrada,
                                        QStringLiteral("C"), m.valor.abs(), saida,
                                        bancoSaida ? QStringLiteral("T") : QStringLiteral("D"), dataReal));
        const int idSaida = shared::LancaMovimentoDiario(
            conexao, saida, TDateTime::fromDate(m.data), hora, historicoSaida, QStringLiteral("C"), m.valor,
            idEntrada, dataReal.toString(QStringLiteral("dd/MM/yyyy")), QString(), cpf, &t);
        if (idSaida == 0)
            throw Falha{QStringLiteral("O sistema não gravou o lançamento no movimento diário.")};
        if (bancoSaida)
            VinculaMovimentoBanco(conexao, t, idSaida,
                                  banco(conexao, t, bancoSaida, m.data, historicoSaida, QStringLiteral("D"),
                                        -m.valor.abs(), entrada,
                                        bancoEntrada ? QStringLiteral("T") : QStringLiteral("P"), dataReal));
        t.commit();
        r.gravado = true;
        r.movimentos << idEntrada << idSaida;
        r.mensagens << kDadosGravados;
    } catch (const Falha &f) {
        // Undoes the reversal of the old pair as well as the new rows.
        t.rollback();
        r.mensagens << f.mensagem << kNaoGravou;
        return r;
    } catch (const DbError &) {
        t.rollback();
        r.mensagens << kNaoGravou;
        return r;
    }
    // Reached only after the commit, since both refusals return earlier, so a refused movement
    // does not change the remembered direction.
    shared::GravaParametro(conexao, QStringLiteral("CAIXA_ENT_SAIDA"),
                           m.entrada ? QStringLiteral("E") : QStringLiteral("S"),
                           QStringLiteral("Grava último tipo de lançamento (Entrada-Saída)"));
    return r;
}

} // namespace tavil::backoffice
