// The numbering of a new sale and its register link, in the caller's transaction.
#include "pos/sale/recording/numeracao_venda.h"

#include <algorithm>

#include <QDebug>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/recording/gravacao_venda_apoio.h"
#include "pos/station/pdv.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/em_uso_outra_estacao.h"

namespace tavil::pos {

using namespace apoio;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// Update conflicts of the movement row taken again (each one a closing or another sale committed meanwhile).
constexpr int kTentativasMovimento = 100;

// Gives a new sale its series, model and number and ties it to its register. NumeraNovaVenda
// chooses the numbering by document type and environment; both reservations lock a counter row and
// retry from a savepoint when the error text speaks of a lock, deadlock or conflict, which is what
// this function tests. GravaVinculoCaixa locks the open movement before inserting the link.
// Nothing here commits, so the locks and the reserved number last until the caller ends the
// transaction, and a rollback gives the number back.
bool conflitoDeTrava(const DbError &e)
{
    return e.contains(QStringLiteral("lock")) || e.contains(QStringLiteral("deadlock")) ||
           e.contains(QStringLiteral("conflict"));
}

QString mensagemSerieOcupada(const QString &serie)
{
    return QStringLiteral("Não foi possível reservar o número da venda: a série %1 está em uso por outro "
                          "terminal.[n]Tente fechar a venda novamente.")
        .arg(serie);
}

// The next homologation number: NFCE_PROXNF_HOMOLOGACAO moved past every number TB_NFVENDA holds (of any
// model and series), stored plus one in the caller's transaction. The parameter's row is locked first, so a
// second terminal waits for this transaction.
int proximoNumeroHomologacao(Connection &conexao, Transaction &t)
{
    // Writes the value back unchanged: the update is there only for the row lock, and it must come
    // before the read, or two terminals could start from the same number.
    Executa(t, QStringLiteral("update TB_PARAMETRO set CONTEUDO = CONTEUDO where INFORMACAO = "
                              "'NFCE_PROXNF_HOMOLOGACAO' and ID_FUNCIONARIO = 0"));
    const QHash<QString, QString> p =
        shared::LeParametrosCompartilhados(conexao, t, {QStringLiteral("NFCE_PROXNF_HOMOLOGACAO")});
    // A missing, empty or non-numeric parameter converts to 0 and is raised to 1.
    qint64 numero = std::max<qint64>(1, p.value(QStringLiteral("NFCE_PROXNF_HOMOLOGACAO")).toLongLong());
    for (;;) {
        // If the parameter says 120, that number is taken and the highest one is 450, the next
        // candidate is 451. It is checked again, found free and returned, and 452 is stored.
        Query q(conexao, QStringLiteral("select first 1 NF_NUMERO from TB_NFVENDA where NF_NUMERO = :N"), &t);
        q.param(QStringLiteral("N")).setInteger(numero);
        q.open();
        if (q.eof())
            break;
        q.close();
        Query m(conexao, QStringLiteral("select max(NF_NUMERO) as NF_NUMERO from TB_NFVENDA "), &t);
        m.open();
        numero = m.field(0).asInt64() + 1;
    }
    // Stored even when the first candidate was free, since the parameter always has to point past
    // the number handed out.
    shared::GravaParametroTransacao(conexao, t, QStringLiteral("NFCE_PROXNF_HOMOLOGACAO"),
                                    QString::number(numero + 1), QString());
    return int(numero);
}

} // namespace

// The series row locked (a second terminal waits `TempoEsperaSerie` seconds per attempt) and its next number
// moved past numbers already recorded on the series (earlier installations hold such pairs).
int ReservaNumeroSerie(Connection &conexao, Transaction &t, const QString &serie, const QString &modelo,
                       int id, int tentativas)
{
    // Attempts count from 1 and the loop is left only by a return or an exception. Even with
    // `tentativas` at 0 one attempt is made.
    for (int tentativa = 1;; ++tentativa) {
        try {
            Transaction &tr = t;
            // Lets a failed attempt be taken back without losing what the caller already wrote in
            // this transaction.
            tr.setSavepoint(QStringLiteral("NUMERACAO"));
            // WITH LOCK holds the counter row until the transaction ends, so two terminals cannot
            // both read the same next number and go on.
            Query q(conexao,
                    QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_SERIE = :S and "
                                   "NF_MODELO = :M with lock"),
                    &t);
            q.param(QStringLiteral("S")).setString(serie);
            q.param(QStringLiteral("M")).setString(modelo);
            q.open();
            // A series without a counter row is refused; none is created here.
            if (q.eof())
                throw EGravacaoVenda(
                    QStringLiteral("A série %1 do modelo %2 não está cadastrada na numeração dos documentos.")
                        .arg(serie, modelo));
            // A counter that is zero or negative starts at 1.
            const int proxima = std::max(1, q.field(0).asInteger());
            q.close();
            int numero = proxima;
            for (;;) {
                // The sale's own row is left out, so a sale that already holds the number does not
                // count it as taken.
                Query u(conexao,
                        QStringLiteral("select first 1 ID_NFVENDA from TB_NFVENDA where NF_MODELO = :M and "
                                       "NF_SERIE = :S and NF_NUMERO = :N and ID_NFVENDA <> :ID"),
                        &t);
                u.param(QStringLiteral("M")).setString(modelo);
                u.param(QStringLiteral("S")).setString(serie);
                u.param(QStringLiteral("N")).setInteger(numero);
                u.param(QStringLiteral("ID")).setInteger(id);
                u.open();
                if (u.eof())
                    break;
                // Moves one at a time, so the first gap is used. With the counter at 100 and
                // numbers 100 and 101 recorded, the sale gets 102 and the counter becomes 102.
                ++numero;
            }
            // The counter is set to the number returned, not to the one after it, and only if
            // taken numbers were skipped. This differs from the homologation parameter, which is
            // stored plus one.
            if (numero != proxima)
                Executa(t,
                        QStringLiteral("update TB_NFVENDA_GEN_ID set NF_PROXIMA = :N where NF_SERIE = :S and "
                                       "NF_MODELO = :M"),
                        [&](Query &x) {
                            x.param(QStringLiteral("N")).setInteger(numero);
                            x.param(QStringLiteral("S")).setString(serie);
                            x.param(QStringLiteral("M")).setString(modelo);
                        });
            tr.releaseSavepoint(QStringLiteral("NUMERACAO"));
            return numero;
        } catch (const DbError &e) {
            // Only lock conflicts are worth another attempt; anything else, a lost connection
            // included, goes to the caller unchanged.
            if (e.isLostConnection() || !conflitoDeTrava(e))
                throw;
            // A failure of the rollback itself is ignored, for instance when the savepoint was
            // never set, and the attempt still counts.
            try {
                t.rollbackToSavepoint(QStringLiteral("NUMERACAO"));
            } catch (const DbError &) {
            }
            qInfo().noquote() << QStringLiteral("Série %1/%2 em uso por outro terminal (tentativa %3 de %4).")
                                     .arg(serie, modelo)
                                     .arg(tentativa)
                                     .arg(tentativas);
            // After the last attempt the database error is replaced by a message the operator can
            // act on.
            if (tentativa >= tentativas)
                throw EGravacaoVenda(mensagemSerieOcupada(serie));
        }
    }
}

// Same retry scheme as ReservaNumeroSerie, around the parameter's row instead of a series row. The
// series is used only in the message, because homologation numbers are checked across all series.
int ReservaNumeroHomologacao(Connection &conexao, Transaction &t, const QString &serie, int tentativas)
{
    for (int tentativa = 1;; ++tentativa) {
        try {
            t.setSavepoint(QStringLiteral("NUMERACAO"));
            const int n = proximoNumeroHomologacao(conexao, t);
            t.releaseSavepoint(QStringLiteral("NUMERACAO"));
            return n;
        } catch (const DbError &e) {
            if (e.isLostConnection() || !conflitoDeTrava(e))
                throw;
            try {
                t.rollbackToSavepoint(QStringLiteral("NUMERACAO"));
            } catch (const DbError &) {
            }
            if (tentativa >= tentativas)
                throw EGravacaoVenda(mensagemSerieOcupada(serie));
        }
    }
}

// Fills in series, model and number together. The document type is tested first, so for SAT the
// environment has no influence. The number is only reserved here; the caller has to record the
// sale in the same transaction.
TNumeracaoVenda NumeraNovaVenda(Connection &conexao, Transaction &t, const QString &sTipoCFe,
                                const QString &ambiente, const QString &serieProducao, int idVenda,
                                int tentativas)
{
    TNumeracaoVenda n;
    if (sTipoCFe == QStringLiteral("SAT")) {
        n.serie = QStringLiteral("1");
        n.modelo = QStringLiteral("59");
        n.numero = ReservaNumeroSerie(conexao, t, n.serie, n.modelo, idVenda, tentativas);
    } else if (ambiente == QStringLiteral("1")) {
        // In production the series is the configured one, without surrounding blanks, as it has to
        // match the counter row's NF_SERIE.
        n.serie = serieProducao.trimmed();
        n.modelo = QStringLiteral("65");
        n.numero = ReservaNumeroSerie(conexao, t, n.serie, n.modelo, idVenda, tentativas);
    } else if (ambiente == QStringLiteral("2")) {
        // Homologation uses a fixed series, whatever series is configured for production.
        n.serie = QStringLiteral("99");
        n.modelo = QStringLiteral("65");
        n.numero = ReservaNumeroHomologacao(conexao, t, n.serie, tentativas);
    } else {
        // An environment other than "1" or "2" stops the sale instead of assuming one of them.
        throw EGravacaoVenda(
            QStringLiteral("O ambiente da NFC-e (parâmetro NFCE_AMBIENTE) não está configurado."
                           "[n]Informe produção ou homologação nas configurações."));
    }
    return n;
}

// Returns the register's open movement with its row locked, or 0 when there is none. It finds the
// movement, locks it and then checks that it is still open, since a closing may have been
// committed between the first two steps.
int MovimentoAbertoTravado(Connection &conexao, Transaction &t, int iID_PDV)
{
    for (int tentativa = 0;; ++tentativa) {
        // This read takes no lock, so its answer is provisional until the locked read below
        // confirms it.
        const int mov = MovimentoAberto(conexao, iID_PDV, &t);
        if (mov == 0)
            return 0;
        // While this lock is held no other transaction can update the movement's row, so it cannot
        // be closed before the sale is linked.
        Query q(conexao,
                QStringLiteral("select DT_HR_FECHAMENTO from TB_PDV_MOV where ID_PDV_MOV = :M with lock"),
                &t);
        q.param(QStringLiteral("M")).setInteger(mov);
        try {
            q.open();
        } catch (const DbError &e) {
            QString estacao;
            // The wait ran out: the message names the register, the station found and the seconds
            // waited. Without a positive timeout on the transaction, the general lock wait is
            // shown instead.
            if (shared::EsperaTravaEsgotada(conexao, e, &estacao)) {
                const int espera = t.options().lockTimeout;
                throw EGravacaoVenda(shared::MensagemEmUsoOutraEstacao(
                    QStringLiteral("O caixa nº %1").arg(NumeroCaixa(iID_PDV)),
                    espera > 0 ? espera : shared::EsperaTravaSegundos(), estacao));
            }
            // A closing that ended while this sale waited: the movement is read again as it now stands.
            if (!e.isDeadlock() || e.isLostConnection() || tentativa >= kTentativasMovimento)
                throw;
            continue;
        }
        // Closed meanwhile by a closing committed before this read (a second open one is looked for).
        if (!q.eof() && q.field(0).isNull())
            return mov;
        // The movement found was closed or gone each time; after the last attempt this is reported
        // as no open movement.
        if (tentativa >= kTentativasMovimento)
            return 0;
    }
}

// Writes the sale's link to its register. Regime "F" requires an open movement and links to that;
// other regimes link straight to the register and never look for a movement.
void GravaVinculoCaixa(Connection &conexao, Transaction &t, int iIDNFVenda, int iID_PDV)
{
    if (TPdv::Regime(iID_PDV, &conexao) != QStringLiteral("F")) {
        Executa(t,
                QStringLiteral(
                    "insert into TB_PDV_VENDA_DIRETA (ID_NFVENDA, ID_PDV)  values (:ID_NFVENDA, :ID_PDV) "),
                [&](Query &q) {
                    q.param(QStringLiteral("ID_NFVENDA")).setInteger(iIDNFVenda);
                    q.param(QStringLiteral("ID_PDV")).setInteger(iID_PDV);
                });
        return;
    }
    const int mov = MovimentoAbertoTravado(conexao, t, iID_PDV);
    // The sale cannot be linked without an open movement, so the exception leaves the caller to
    // end the transaction.
    if (mov == 0)
        throw EGravacaoVenda(QStringLiteral("Esse caixa foi fechado por outro terminal.[n]Reabra o caixa "
                                            "em outro terminal para encerrar esta "
                                            "venda ou cancele este lançamento."));
    // Has to run in the same transaction as the locking read, or the movement could be closed
    // before the link is stored.
    Executa(t,
            QStringLiteral(
                " insert into TB_PDV_VENDA (ID_NFVENDA, ID_PDV_MOV) values (:ID_NFVENDA, :ID_PDV_MOV) "),
            [&](Query &q) {
                q.param(QStringLiteral("ID_NFVENDA")).setInteger(iIDNFVenda);
                q.param(QStringLiteral("ID_PDV_MOV")).setInteger(mov);
            });
}

} // namespace tavil::pos
