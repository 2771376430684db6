#include "shared/routines/messaging/sms_thread.h"

#include <mutex>
#include <vector>

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::shared {

namespace {

QString digitos(const QString &texto)
{
    QString d;
    for (const QChar c : texto)
        if (c.isDigit())
            d += c;
    return d;
}

struct LinhaSMS
{
    int id = 0;
    int idCliente = 0;
    QString telefone, mensagem, assunto, status;
};

} // namespace

QString ResultadoEnvioSMS(const QString &resposta)
{
    if (resposta.startsWith(QLatin1String("OK")))
        return kSMSEnviado;
    if (resposta == QLatin1String("-3"))
        return kSMSAEnviar;
    return kSMSSemCelular;
}

bool TelefoneAceitaSMS(const QString &telefone)
{
    return digitos(telefone).size() >= 10;
}

TSMSThread::TSMSThread(const platform::db::ConnectionParams &conexao,
                       std::shared_ptr<TDisparadorSMS> disparador, TRemetenteSMS remetente)
    : m_parametros(conexao), m_disparador(std::move(disparador)), m_remetente(std::move(remetente))
{
    relogio = [] { return QDateTime::currentDateTime(); };
}

TSMSThread::~TSMSThread()
{
    Termina();
    wait();
}

QString TSMSThread::ultimoErro() const
{
    return m_erro;
}

void TSMSThread::run()
{
    Execute();
}

void TSMSThread::Execute()
{
    m_enviando.store(true);
    m_erro.clear();
    try {
        platform::db::Connection conexao(m_parametros);
        conexao.open();
        // The queue is read first, then each row is sent and written in transactions of its own.
        std::vector<LinhaSMS> fila;
        {
            platform::db::Query q(
                conexao, QStringLiteral("select ID_SMS, ID_CLIENTE, TELEFONE, MENSAGEM, ASSUNTO, STATUS "
                                        "from TB_SMS where DT_SMS is null and STATUS = :STATUS "
                                        "order by ID_SMS"));
            q.param(QStringLiteral("STATUS")).setString(kSMSAEnviar);
            for (q.open(); !q.eof(); q.next()) {
                LinhaSMS l;
                l.id = q.field(0).asInteger();
                l.idCliente = q.field(1).isNull() ? 0 : q.field(1).asInteger();
                l.telefone = q.field(2).asString();
                l.mensagem = q.field(3).asString();
                l.assunto = q.field(4).asString();
                l.status = q.field(5).asString();
                fila.push_back(l);
            }
        }
        for (const LinhaSMS &linha : fila) {
            if (m_parar.load())
                break;
            // The row is taken by moving it to "Enviando" in a committed statement of its own; a row another
            // run took or handled meanwhile changes nothing and is skipped. A run stopped between the take
            // and the outcome leaves the row "Enviando", never sent again by itself.
            {
                platform::db::Transaction transacao(conexao);
                platform::db::Query toma(
                    conexao,
                    QStringLiteral("update TB_SMS set STATUS = :ENVIANDO where ID_SMS = :ID and STATUS = "
                                   ":A_ENVIAR and DT_SMS is null"),
                    &transacao);
                toma.param(QStringLiteral("ENVIANDO")).setString(kSMSEnviando);
                toma.param(QStringLiteral("ID")).setInteger(linha.id);
                toma.param(QStringLiteral("A_ENVIAR")).setString(kSMSAEnviar);
                toma.execute();
                const qint64 tomadas = toma.rowsAffected();
                transacao.commit();
                if (tomadas != 1)
                    continue;
            }
            QString resultado;
            if (TelefoneAceitaSMS(linha.telefone) && m_disparador)
                resultado = ResultadoEnvioSMS(m_disparador->DisparaSMS(
                    m_remetente.fantasia.trimmed(), QStringLiteral("55") + digitos(linha.telefone),
                    linha.mensagem, m_remetente.rota, m_remetente.cnpj, m_remetente.serial));
            else
                resultado = kSMSSemCelular;
            const QDateTime agora = relogio ? relogio() : QDateTime::currentDateTime();
            {
                platform::db::Transaction transacao(conexao);
                const bool enviado = resultado == kSMSEnviado;
                platform::db::Query u(
                    conexao,
                    enviado ? QStringLiteral(
                                  "update TB_SMS set DT_SMS = :DT_SMS, HR_SMS = :HR_SMS, STATUS = :STATUS "
                                  "where ID_SMS = :ID")
                            : QStringLiteral("update TB_SMS set STATUS = :STATUS where ID_SMS = :ID"),
                    &transacao);
                if (enviado) {
                    u.param(QStringLiteral("DT_SMS")).setDate(agora.date());
                    u.param(QStringLiteral("HR_SMS"))
                        .setTime(QTime(agora.time().hour(), agora.time().minute()));
                }
                u.param(QStringLiteral("STATUS")).setString(resultado.left(13).trimmed());
                u.param(QStringLiteral("ID")).setInteger(linha.id);
                u.execute();
                transacao.commit();
            }
            if (resultado == kSMSEnviado && linha.assunto.trimmed() != kAssuntoContasReceber) {
                platform::db::Transaction transacao(conexao);
                platform::db::Query c(
                    conexao,
                    QStringLiteral(
                        "insert into TB_CLI_CONT_AGENDADO (ID_AGENDA, ID_CLIENTE, DT_AGENDA, HR_AGENDA, "
                        "ASSUNTO, ID_FORMAS, CONTEUDO, DT_CONTATO, HR_CONTATO) values (next value for "
                        "GEN_TB_CLI_CONT_AGEND_ID, :ID_CLIENTE, :DT, :HR, :ASSUNTO, :ID_FORMAS, :CONTEUDO, "
                        ":DT, :HR)"),
                    &transacao);
                c.param(QStringLiteral("ID_CLIENTE")).setInteger(linha.idCliente);
                c.param(QStringLiteral("DT")).setDate(agora.date());
                c.param(QStringLiteral("HR")).setTime(QTime(agora.time().hour(), agora.time().minute()));
                c.param(QStringLiteral("ASSUNTO")).setString(linha.assunto.left(100));
                c.param(QStringLiteral("ID_FORMAS")).setInteger(kFormaContatoSMS);
                c.param(QStringLiteral("CONTEUDO")).setTextBlob(linha.mensagem);
                c.execute();
                transacao.commit();
            }
            if (aposLinha)
                aposLinha(linha.id);
        }
    } catch (const std::exception &e) {
        // The run ends here: a row whose outcome was not written stays "Enviando" (it may have gone).
        m_erro = QString::fromUtf8(e.what());
    }
    m_enviando.store(false);
}

namespace {

std::mutex &mutexEnvio()
{
    static std::mutex m;
    return m;
}
TSMSThread *&threadEnvio()
{
    static TSMSThread *t = nullptr;
    return t;
}

} // namespace

bool IniciaEnvioSMS(const platform::db::ConnectionParams &conexao, std::shared_ptr<TDisparadorSMS> disparador,
                    const TRemetenteSMS &remetente)
{
    std::lock_guard trava(mutexEnvio());
    if (TSMSThread *atual = threadEnvio(); atual && atual->isRunning())
        return false;
    auto *thread = new TSMSThread(conexao, std::move(disparador), remetente);
    threadEnvio() = thread;
    QObject::connect(thread, &QThread::finished, thread, [thread] {
        {
            std::lock_guard t(mutexEnvio());
            if (threadEnvio() == thread)
                threadEnvio() = nullptr;
        }
        thread->deleteLater();
    });
    thread->start();
    return true;
}

bool EnviandoSMS()
{
    std::lock_guard trava(mutexEnvio());
    TSMSThread *atual = threadEnvio();
    return atual && atual->isRunning() && !atual->isFinished();
}

void InterrompeEnvioSMS()
{
    std::lock_guard trava(mutexEnvio());
    if (TSMSThread *atual = threadEnvio())
        atual->Termina();
}

void AguardaEnvioSMS()
{
    TSMSThread *atual = nullptr;
    {
        std::lock_guard trava(mutexEnvio());
        atual = threadEnvio();
    }
    if (atual)
        atual->wait();
}

} // namespace tavil::shared
