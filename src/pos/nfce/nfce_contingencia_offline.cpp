// The station's entry into and exit from the NFC-e's offline contingency, by hand or on a failed send. The
// contingency's periods and their guard row are the contingency's own tables, not a sale's rows.
#include "pos/nfce/nfce_contingencia_offline.h"

#include <chrono>

#include <QTime>

#include "fiscal/webservices/causa_falha_transmissao.h"
#include "platform/core/sleeper.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/contingency/contingencia.h"
#include "pos/nfce/nfce.h"
#include "pos/sale_data/le_documento_venda.h"
#include "pos/sale_data/le_vendas_pendentes.h"
#include "pos/sat/pdv/reenvio_cfe.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

using platform::Currency;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionOptions;

namespace {

// Tries of the guard row while another station holds it, and the pause between them.
constexpr int kTentativasTrava = 50;
// With 50 tries this gives 49 pauses, about 4.9 seconds of waiting in all, before a guard row
// still held makes the entry fail.
constexpr std::chrono::milliseconds kPausaTrava(100);

// Names the guard row to hold. Serials are trimmed, so " ABC " and "ABC" contend for the same row;
// a blank one becomes "*", the row of entries for every station.
QString escopo(const QString &serialHD)
{
    return serialHD.trimmed().isEmpty() ? QStringLiteral("*") : serialHD.trimmed();
}

} // namespace

TEntradaContingencia EntraContingenciaNFCe(platform::db::Connection &c, const QString &motivo,
                                           int idFuncionario, const QString &serialHD,
                                           const QString &serialEstacao)
{
    // No end condition: the loop is left by a return or by the last try's exception. Only the
    // guard write is retried; an error in the count or the insert goes straight to the caller.
    for (int tentativa = 1;; ++tentativa) {
        // A new transaction for each try, as the failed one was rolled back. No-wait makes a held
        // row raise at once, so the pause and the count of tries stay under this loop's control.
        Transaction t(c, TransactionOptions::noWait());
        try {
            // Creates the scope's row at its first use and rewrites it afterwards. Either way the
            // row stays locked until this transaction ends, and that lock makes the count and the
            // insert below one step.
            Query g(
                c,
                QStringLiteral("update or insert into TB_NFCE_CONTING_TRAVA (ESCOPO, ATUALIZADO) values (:E, "
                               "current_timestamp) matching (ESCOPO)"),
                &t);
            g.param(QStringLiteral("E")).setString(escopo(serialHD));
            g.execute();
        } catch (const std::exception &) {
            t.rollback();
            if (tentativa >= kTentativasTrava)
                throw;
            platform::sleepFor(kPausaTrava);
            continue;
        }
        // Holding the guard: an entry committed by another station just before is seen now.
        Query a(c,
                QStringLiteral("select count(*) from TB_NFCE_CONTING where DT_HR_SAIDA is null and ") +
                    CondicaoContingenciaDaEstacao(),
                &t);
        // The check goes by the station, the insert by `serialHD`: in an entry for every station
        // the latter is empty while the station still has its own serial here.
        a.param(QStringLiteral("SERIAL_HD")).setString(serialEstacao);
        a.open();
        if (a.field(0).asInteger() > 0) {
            // Also lets the guard go, so the next station waiting need not spend its tries.
            t.rollback();
            return TEntradaContingencia::JaAberta;
        }
        a.close();
        Query i(
            c,
            QStringLiteral("insert into TB_NFCE_CONTING (DT_HR_ENTRADA, MOTIVO, ID_FUNCIONARIO, SERIAL_HD) "
                           "values (current_timestamp, :M, :F, :S)"),
            &t);
        // A reason over 256 characters loses its end: of 300, the last 44 are dropped.
        i.param(QStringLiteral("M")).setString(motivo.left(256));
        i.param(QStringLiteral("F")).setInteger(idFuncionario);
        // NULL is what marks a row as holding for every station; the "*" of `escopo` exists only
        // in the guard table.
        if (serialHD.trimmed().isEmpty())
            i.param(QStringLiteral("S")).setNull();
        else
            i.param(QStringLiteral("S")).setString(serialHD.trimmed());
        i.execute();
        // Publishes the open row and frees the guard together, so a station that was waiting finds
        // the row in its own count.
        t.commit();
        return TEntradaContingencia::Aberta;
    }
}

bool OfereceContingencia(const QString &erro)
{
    return erro.contains(QLatin1String("Erro Interno"), Qt::CaseInsensitive) ||
           erro.contains(QLatin1String("paralisado"), Qt::CaseInsensitive);
}

QString PerguntaContingenciaTexto(const QString &erro)
{
    return QStringLiteral("Não foi possível emitir a NFC-e.\rDeseja alterar automaticamente para emissão em "
                          "contingência?\rMensagem do sistema: \r\r") +
           erro;
}

// The conditions run before the question, so the cashier is interrupted only when a Yes can lead
// to an entry. No guard is held while the question is on screen.
bool EntraContingenciaAutomatica(platform::db::Connection &c, const QString &erro, int idFuncionario,
                                 const QString &serialEstacao)
{
    if (shared::LeParametro(c, QStringLiteral("NFCE_AUTOCONTINGENCIA")) != QLatin1String("S"))
        return false;
    if (!OfereceContingencia(erro))
        return false;
    if (TContingencia::IDContingencia(c, serialEstacao) != 0)
        return false;
    if (shared::CaixaMensagem(PerguntaContingenciaTexto(erro), QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return false;
    // The station's serial goes in twice, as the scope and as the station. If a contingency was
    // opened while the question waited, the answer is JaAberta and the result is false despite the
    // Yes.
    return EntraContingenciaNFCe(c, QStringLiteral("Dificuldades com conexão com o serviço da NFC-e."),
                                 idFuncionario, serialEstacao, serialEstacao) == TEntradaContingencia::Aberta;
}

int SaiContingenciaNFCe(platform::db::Connection &c, const QString &serialEstacao)
{
    Transaction t(c);
    // Rows already closed keep their first exit time, since only those without DT_HR_SAIDA match;
    // a second call therefore closes nothing and returns 0.
    Query u(
        c,
        QStringLiteral("update TB_NFCE_CONTING set DT_HR_SAIDA = current_timestamp where DT_HR_SAIDA is null "
                       "and ") +
            CondicaoContingenciaDaEstacao(),
        &t);
    u.param(QStringLiteral("SERIAL_HD")).setString(serialEstacao);
    u.execute();
    const int n = int(u.rowsAffected());
    t.commit();
    return n;
}

bool SaiContingenciaManual(platform::db::Connection &c, const QString &serialEstacao)
{
    if (shared::CaixaMensagem(
            QStringLiteral("Você está optando por sair do modo de contingência off-line e retornar "
                           "a emissão normal da NFC-e. Deseja prosseguir?"),
            QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return false;
    // A Yes with no open row gives false, the same result as a No.
    return SaiContingenciaNFCe(c, serialEstacao) > 0;
}

bool SaiContingenciaAutomatica(platform::db::Connection &c, const QString &serialEstacao,
                               const std::function<QString()> &consultaServico)
{
    if (shared::LeParametro(c, QStringLiteral("NFCE_AUTOCONTINGENCIA")) != QLatin1String("S"))
        return false;
    // Checked before the service is asked, so a station outside contingency makes no network call
    // from the timer.
    if (TContingencia::IDContingencia(c, serialEstacao) == 0)
        return false;
    QString resposta;
    try {
        // Without a function the answer is empty, fails the "107" test and leaves the contingency
        // open.
        resposta = consultaServico ? consultaServico() : QString();
    } catch (const std::exception &) {
        return false;
    }
    // The answer has the form "code - reason", so only its start is compared: "107 - ..." leaves,
    // "108 - ..." stays.
    if (!resposta.startsWith(QLatin1String("107")))
        return false;
    return SaiContingenciaNFCe(c, serialEstacao) > 0;
}

int MinutosAutoContingencia(platform::db::Connection &c)
{
    bool ok = false;
    const int minutos =
        shared::LeParametro(c, QStringLiteral("NFCE_TEMPO_AUTOCONTINGENCIA")).trimmed().toInt(&ok);
    // An empty, non-numeric, zero or negative setting falls back to 15; "30" gives 30.
    return ok && minutos > 0 ? minutos : 15;
}

QString AvisoPrazoContingencia(const QDateTime &maisAntiga, const QDateTime &agora)
{
    if (!maisAntiga.isValid())
        return {};
    // Both limits are strict: exactly 20 hours (72000 s) gives no warning and 72001 s the first;
    // exactly 24 hours (86400 s) still gives the 20-hour text. The longer limit must be tested
    // first, or it would never be reached.
    const qint64 segundos = maisAntiga.secsTo(agora);
    if (segundos > 24 * 3600)
        return QStringLiteral(
            "Atenção: existem NFC-e emitidas em contingência há mais de 24 horas. Transmita-as "
            "imediatamente.");
    if (segundos > 20 * 3600)
        return QStringLiteral(
            "Atenção: existem NFC-e emitidas em contingência há mais de 20 horas. Transmita-as "
            "antes de completarem 24 horas.");
    return {};
}

QString AvisoPrazoContingencia(platform::db::Connection &c, const QDateTime &agora)
{
    Transaction t(c, TransactionOptions::readOnlyCommitted());
    QDateTime maisAntiga;
    // Takes the minimum without relying on the list's order. An empty list leaves the date
    // invalid, which the other overload turns into no warning.
    for (const QDateTime &d : EmissoesContingenciaSemResposta(t))
        if (!maisAntiga.isValid() || d < maisAntiga)
            maisAntiga = d;
    return AvisoPrazoContingencia(maisAntiga, agora);
}

// The authority's answer a tried document holds now: authorised, rejected (with its reason) or none (the
// failure's text).
void TReenvioNFCe::classifica(const TDocumentoReenvio &d, const QString &falha)
{
    QString status, motivo;
    try {
        // Read through the connection, not the send's transaction, which has ended by now: what
        // counts is the status that was committed.
        const TLinhaDocumentoVenda nfce = LinhaNFCeVenda(m_conexao, d.idNFVenda);
        status = nfce.status.trimmed();
        motivo = nfce.descricaoStatus.trimmed();
    } catch (const std::exception &) {
        // unknown: judged by the failure alone
    }
    if (status == QLatin1String("100") || status == QLatin1String("150"))
        Autorizadas << d.numero;
    else if (!status.isEmpty())
        Rejeitadas << d.numero + QStringLiteral(": ") + status +
                          (motivo.isEmpty() ? QString() : QStringLiteral(" - ") + motivo);
    else if (!falha.isEmpty()) {
        // The known cause in words is preferred; otherwise the failure's first line, so
        // "Timeout\rDetails" is listed as "Timeout". With neither status nor failure the document
        // enters none of the three lists.
        const QString causa = fiscal::CausaFalhaTransmissao(falha);
        NaoTransmitidas << d.numero + QStringLiteral(": ") +
                               (causa.isEmpty() ? falha.section(QLatin1Char('\r'), 0, 0).trimmed() : causa);
    }
}

int TReenvioNFCe::Executa(const std::vector<TDocumentoReenvio> &lista)
{
    // Cleared on each run, so the same object can be used again without mixing two results.
    Enviados = 0;
    Faltas.clear();
    Falhas.clear();
    Autorizadas.clear();
    Rejeitadas.clear();
    NaoTransmitidas.clear();
    const bool semEstoque =
        shared::LeParametro(m_conexao, QStringLiteral("VENDAS_ESTOQUE_NEGATIVO")) == QLatin1String("S");
    int posicao = 0;
    for (auto it = lista.rbegin(); it != lista.rend(); ++it) {
        if (Cancelado && Cancelado())
            break;
        // Counts skipped documents too, so an uncancelled run brings the progress to the list's
        // size.
        ++posicao;
        const TDocumentoReenvio &d = *it;
        const auto avanca = [&] {
            if (Progresso)
                Progresso(posicao);
        };
        // The filter works in pending mode alone; otherwise a document not issued in contingency
        // goes on to the checks below.
        if (bPendentes && d.contingencia) {
            avanca();
            continue;
        }
        if (!semEstoque) {
            const QString abertura =
                QStringLiteral("A nota ") + d.numero +
                (bPendentes ? QStringLiteral(" não pode ser enviada.")
                            : QStringLiteral(" emitida em contingência não pode ser enviada."));
            if (d.contingencia) {
                // The consumer holds it: it goes all the same, and the shortage is listed.
                QString falta;
                if (!TFuncoesNFCe::ValidarEstoqueItens(
                        m_conexao, d.idNFVenda,
                        QStringLiteral("A nota ") + d.numero +
                            QStringLiteral(" emitida em contingência foi enviada com estoque insuficiente."),
                        &falta, false, ProduzComposicao))
                    Faltas << falta;
            } else if (!TFuncoesNFCe::ValidarEstoqueItens(m_conexao, d.idNFVenda, abertura, nullptr, true,
                                                          ProduzComposicao)) {
                avanca();
                continue;
            }
        }
        if (!d.contingencia && !d.convertidaDeCupom && d.tefNaoConfirmado) {
            avanca();
            continue;
        }
        // Declared first: the document's lock it keeps outlives the commit.
        std::unique_ptr<TNFCe> nfce;
        Transaction t(m_conexao);
        bool retornoGravado = false;
        QString falha;
        try {
            // Read inside the send's transaction because the list may be old: another station may
            // have had an answer meanwhile, and such a document is not sent again.
            const bool comStatus = !LinhaNFCeVenda(t, d.idNFVenda).status.trimmed().isEmpty();
            if (comStatus) {
                t.rollback();
                avanca();
                continue;
            }
            // Counted before the send, so a failure still counts as tried.
            ++Enviados;
            if (d.modelo == QLatin1String("59")) {
                // A failure here is swallowed: the transaction is committed, `Falhas` gets no
                // line, and the document is judged by its stored status alone.
                try {
                    if (EnviaCFe)
                        EnviaCFe(d.idNFVenda, d.valorTotal, t);
                    else
                        sat::ReenviaCFe(d.idNFVenda, d.valorTotal, caixa, m_conexao);
                } catch (const std::exception &) {
                    // The device's own routine reports its failures.
                }
            } else if (EnviaNFCe) {
                EnviaNFCe(d.idNFVenda, t);
            } else {
                nfce = std::make_unique<TNFCe>(nullptr, &m_conexao);
                try {
                    nfce->EnviarNFCe(d.idNFVenda, t);
                } catch (...) {
                    // The authority's answer (a rejection) is kept.
                    retornoGravado = nfce->bRetornoGravado;
                    throw;
                }
            }
            t.commit();
        } catch (const std::exception &e) {
            // The send may have ended the transaction itself, and then there is nothing left to
            // commit or undo.
            if (t.isActive()) {
                if (retornoGravado)
                    t.commit();
                else
                    t.rollback();
            }
            falha = QString::fromUtf8(e.what());
            Falhas << d.numero + QStringLiteral(": ") + falha;
        }
        classifica(d, falha);
        avanca();
        // One second between documents that reached the send; those skipped earlier leave by
        // `continue` and do not wait.
        platform::sleepFor(std::chrono::milliseconds(1000));
    }
    return Enviados;
}

} // namespace tavil::pos
