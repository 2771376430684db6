#include "standins/messenger_standin.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <httplib.h>

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::test {

using platform::db::Query;
using platform::db::Transaction;

struct WhatsAppStandIn::Impl
{
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::condition_variable solto;
    bool encerrando = false;
    Modo modo = Modo::Aceita;
    QStringList recebidas;
    QStringList arquivos;
};

WhatsAppStandIn::WhatsAppStandIn() : m_impl(std::make_unique<Impl>())
{
    Impl *impl = m_impl.get();
    impl->server.Post("/mensagens", [impl](const httplib::Request &req, httplib::Response &res) {
        const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
        std::unique_lock lock(impl->mutex);
        if (impl->modo == Modo::Silencio) {
            impl->solto.wait(lock, [impl] { return impl->encerrando || impl->modo != Modo::Silencio; });
            res.status = 503;
            return;
        }
        if (impl->modo == Modo::Lixo) {
            res.set_content("<html><body>Bad gateway</body></html>", "text/html");
            return;
        }
        impl->recebidas << o.value(QStringLiteral("mensagem")).toString();
        if (!o.value(QStringLiteral("arquivo")).toString().isEmpty())
            impl->arquivos << o.value(QStringLiteral("arquivo")).toString();
        res.set_content("{\"status\": \"enviado\"}", "application/json");
    });
    impl->port = impl->server.bind_to_any_port("127.0.0.1");
    impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
    while (!impl->server.is_running())
        std::this_thread::yield();
}

WhatsAppStandIn::~WhatsAppStandIn()
{
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->encerrando = true;
    }
    m_impl->solto.notify_all();
    m_impl->server.stop();
    if (m_impl->thread.joinable())
        m_impl->thread.join();
}

QString WhatsAppStandIn::url() const
{
    return QStringLiteral("http://127.0.0.1:%1/mensagens").arg(m_impl->port);
}

void WhatsAppStandIn::setModo(Modo modo)
{
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->modo = modo;
    }
    m_impl->solto.notify_all();
}

QStringList WhatsAppStandIn::recebidas() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->recebidas;
}

int WhatsAppStandIn::vezes(const QString &mensagem) const
{
    std::lock_guard lock(m_impl->mutex);
    return int(m_impl->recebidas.count(mensagem));
}

QStringList WhatsAppStandIn::arquivos() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->arquivos;
}

ConsumidorMessenger::ConsumidorMessenger(platform::db::Connection &conexao, QString url, QString pasta,
                                         int esperaMs)
    : m_conexao(conexao), m_url(std::move(url)), m_pasta(std::move(pasta)), m_esperaMs(esperaMs)
{
}

int ConsumidorMessenger::executa()
{
    int tomadas = 0;
    for (;;) {
        QList<int> candidatas;
        {
            Transaction leitura(m_conexao, platform::db::TransactionOptions::readOnlyCommitted());
            Query q(m_conexao,
                    QStringLiteral("select first 20 ID_MENSAGEM from TB_MENSAGENS_MESSENGER where STATUS = "
                                   "'PENDENTE' order by CREATED_AT, ID_MENSAGEM"),
                    &leitura);
            for (q.open(); !q.eof(); q.next())
                candidatas << q.field(0).asInteger();
            q.close();
            leitura.commit();
        }
        if (candidatas.isEmpty())
            return tomadas;
        for (int id : candidatas) {
            if (!toma(id))
                continue; // another consumer took it first
            ++tomadas;
            if (aoTomar && !aoTomar(id))
                return tomadas;
            envia(id);
        }
    }
}

bool ConsumidorMessenger::toma(int id)
{
    Transaction t(m_conexao);
    try {
        Query q(m_conexao,
                QStringLiteral("update TB_MENSAGENS_MESSENGER set STATUS = 'EM PROCESSAMENTO', UPDATED_AT = "
                               "current_timestamp where ID_MENSAGEM = :ID and STATUS = 'PENDENTE'"),
                &t);
        q.param(QStringLiteral("ID")).setInteger(id);
        q.execute();
        if (q.rowsAffected() != 1) {
            t.rollback();
            return false;
        }
        t.commit();
        return true;
    } catch (const platform::db::DbError &) {
        if (t.isActive())
            t.rollback();
        return false;
    }
}

void ConsumidorMessenger::envia(int id)
{
    Query q(m_conexao,
            QStringLiteral("select NUMERO_DESTINO, MENSAGEM, CAMINHO_ARQUIVO from TB_MENSAGENS_MESSENGER "
                           "where ID_MENSAGEM = :ID"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    const QString destino = q.field(0).asString();
    const QString mensagem = q.field(1).asString();
    const QString arquivo = q.field(2).asString();
    q.close();

    QString nomeArquivo;
    if (!arquivo.isEmpty()) {
        const QString pasta = QFileInfo(m_pasta).canonicalFilePath();
        const QString real = QFileInfo(arquivo).canonicalFilePath();
        if (pasta.isEmpty() || real.isEmpty() || !real.startsWith(pasta + QLatin1Char('/'))) {
            conclui(id, QStringLiteral("ERRO"),
                    QStringLiteral("Arquivo fora da pasta do messenger: ") + arquivo);
            return;
        }
        nomeArquivo = QFileInfo(real).fileName();
    }
    const QUrl url(m_url);
    httplib::Client cliente(url.host().toStdString(), url.port());
    cliente.set_connection_timeout(0, m_esperaMs * 1000);
    cliente.set_read_timeout(0, m_esperaMs * 1000);
    const QByteArray corpo = QJsonDocument(QJsonObject{{QStringLiteral("numero"), destino},
                                                       {QStringLiteral("mensagem"), mensagem},
                                                       {QStringLiteral("arquivo"), nomeArquivo}})
                                 .toJson(QJsonDocument::Compact);
    const auto resposta = cliente.Post(url.path().toStdString(), corpo.toStdString(), "application/json");
    if (!resposta) {
        conclui(id, QStringLiteral("ERRO"),
                QStringLiteral("Sem resposta do serviço de WhatsApp: ") +
                    QString::fromStdString(httplib::to_string(resposta.error())));
        return;
    }
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(resposta->body)).object();
    if (resposta->status != 200 || o.value(QStringLiteral("status")).toString() != QLatin1String("enviado")) {
        conclui(id, QStringLiteral("ERRO"),
                QStringLiteral("Resposta inválida do serviço de WhatsApp (HTTP %1): %2")
                    .arg(resposta->status)
                    .arg(QString::fromStdString(resposta->body).left(200)));
        return;
    }
    conclui(id, QStringLiteral("PROCESSADO"), QString());
}

void ConsumidorMessenger::conclui(int id, const QString &status, const QString &erro)
{
    Query q(m_conexao,
            QStringLiteral("update TB_MENSAGENS_MESSENGER set STATUS = :STATUS, ERRO = :ERRO, UPDATED_AT = "
                           "current_timestamp where ID_MENSAGEM = :ID and STATUS = 'EM PROCESSAMENTO'"));
    q.param(QStringLiteral("STATUS")).setString(status);
    if (erro.isEmpty())
        q.param(QStringLiteral("ERRO")).setNull();
    else
        q.param(QStringLiteral("ERRO")).setString(erro);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.execute();
}

} // namespace tavil::test
