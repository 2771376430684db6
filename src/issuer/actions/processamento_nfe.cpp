/*
 * Issues a list of NF-e rows on a worker thread, one after another, and reports through signals.
 * Processa starts the thread on executa, which opens its own connection, runs ProcessaNFe on the
 * rows and ends with Fim; GanchoTrabalhador diverts the worker's messages to the log or to the
 * installed hook. Both threads share the atomic flags m_cancelar and m_andamento, and the thread
 * must be joined through Aguarda before the object goes.
 */
#include "issuer/actions/processamento_nfe.h"

#include <QThread>

#include "platform/core/message_hook.h"
#include "platform/db/query_pool.h"
#include "platform/db/statement_cache.h"
#include "platform/net/http_client.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::issuer {

namespace {

// The worker's messages: information to the log (when asked), the rest to the installed hook.
class GanchoTrabalhador : public platform::MessageHook
{
public:
    GanchoTrabalhador(TProcessamentoNFe &dono, bool logInformacoes) : m_dono(dono), m_log(logInformacoes) {}
    void showMessage(const QString &text, platform::MessageKind kind, const QString &caption) override
    {
        if (m_log && kind == platform::MessageKind::Information) {
            // The log takes one line per message, so "Atenção:\r\rNota" becomes "Atenção: Nota".
            QString linha = text;
            linha.replace(QStringLiteral("\r\n"), QStringLiteral(" "))
                .replace(QLatin1Char('\r'), QLatin1Char(' '));
            Q_EMIT m_dono.Mensagem(linha.simplified());
            return;
        }
        platform::installedMessageHook().showMessage(text, kind, caption);
    }
    int ask(const QString &text, const QString &caption, int flags) override
    {
        return platform::installedMessageHook().ask(text, caption, flags);
    }

private:
    TProcessamentoNFe &m_dono;
    bool m_log;
};

} // namespace

int IntervaloMonitorMs(const QString &texto)
{
    // Only the first two digits count: "10" gives 10000 and "120" gives 12000.
    const int segundos = shared::ApenasNumeros(texto).left(2).toInt();
    return segundos <= 0 ? 5000 : segundos * 1000;
}

bool LeNumeroFaixa(const QString &texto, int &numero)
{
    // 0 is accepted. Text that does not convert leaves `numero` at 0, so only the result tells the
    // two apart.
    bool ok = false;
    numero = texto.trimmed().toInt(&ok);
    return ok && numero >= 0;
}

TProcessamentoNFe::TProcessamentoNFe(platform::db::ConnectionParams parametros, QString pastaXml,
                                     bool logInformacoes, QObject *parent)
    : QObject(parent), m_parametros(std::move(parametros)), m_pastaXml(std::move(pastaXml)),
      m_logInformacoes(logInformacoes)
{
    // Queued signals copy their arguments from one thread to the other, which needs these types
    // registered.
    qRegisterMetaType<TLinhaNFe>();
    qRegisterMetaType<TDesfechoEmissao>();
}

TProcessamentoNFe::~TProcessamentoNFe()
{
    // The flag is set first so that the wait lasts no longer than the row in progress.
    Cancela();
    Aguarda();
}

void TProcessamentoNFe::Aguarda()
{
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
}

bool TProcessamentoNFe::Processa(const QList<TLinhaNFe> &linhas)
{
    if (m_andamento)
        return false;
    // A finished run leaves its QThread object behind, and m_andamento falls before the thread has
    // fully ended; this joins and deletes it before m_thread is reused.
    Aguarda();
    m_cancelar = false;
    m_andamento = true;
    m_thread = QThread::create([this, linhas] { executa(linhas); });
    m_thread->start();
    return true;
}

void TProcessamentoNFe::executa(QList<TLinhaNFe> linhas)
{
    int feitas = 0;
    try {
        platform::db::Connection conexao(m_parametros);
        conexao.open();
        const shared::TConexaoDaThread propria(conexao);
        // The settings each document reads again (some twenty keys) keep their statement for the run,
        // and every statement the issuing runs is prepared once for the whole range.
        const platform::db::PreparedStatementScope preparados(conexao);
        const platform::db::QueryPoolScope consultas(conexao);
        // One TLS connection to each of the authority's services for the whole range.
        const platform::net::KeptConnectionsScope conexoesMantidas;
        const platform::TThreadMessageHook gancho(
            std::make_shared<GanchoTrabalhador>(*this, m_logInformacoes));
        for (int i = 0; i < linhas.size() && !m_cancelar; ++i) {
            TLinhaNFe linha = linhas.at(i);
            if (SoPendentes && !LinhaParaEmitir(linha))
                continue;
            Q_EMIT Inicio(i, int(linhas.size()), linha);
            // A standard exception leaves this value in place, so a failed row is reported as
            // Recusada and still counted in `feitas`.
            TDesfechoEmissao d = TDesfechoEmissao::Recusada;
            try {
                d = ProcessaNFe(conexao, linha, m_pastaXml, Emissor, !SoPendentes);
            } catch (const std::exception &e) {
                // told in the log (the monitor) or as a dialog; the next row is taken
                platform::messageHook().showMessage(QString::fromUtf8(e.what()), platform::MessageKind::Error,
                                                    QString());
            }
            ++feitas;
            Q_EMIT Concluida(i, linha, d);
            if (d == TDesfechoEmissao::Interrompida)
                break;
        }
        conexao.close();
    } catch (const std::exception &e) {
        // A connection that cannot be opened ends here; Fim still follows, with 0 rows taken.
        Q_EMIT Mensagem(QString::fromUtf8(e.what()));
    }
    // Read before m_andamento is cleared, because from then on Processa may start a new run and
    // reset m_cancelar. Clearing m_andamento before Fim lets a slot of that signal start the next
    // run.
    const bool cancelado = m_cancelar;
    m_andamento = false;
    Q_EMIT Fim(feitas, cancelado);
}

} // namespace tavil::issuer
