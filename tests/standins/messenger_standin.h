#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

namespace tavil::test {

// A WhatsApp sending service on 127.0.0.1 (plain HTTP): POST /mensagens with the JSON object {"numero",
// "mensagem", "arquivo"} answers {"status": "enviado"} and counts the message. Modes: answering garbage (an
// HTML page) or keeping silent (no answer until the stand-in is released or destroyed).
class WhatsAppStandIn
{
public:
    enum class Modo { Aceita, Lixo, Silencio };
    WhatsAppStandIn();
    ~WhatsAppStandIn();
    QString url() const; // http://127.0.0.1:<port>/mensagens
    void setModo(Modo modo);
    QStringList recebidas() const;            // the texts received, in arrival order
    int vezes(const QString &mensagem) const; // how often that text arrived
    QStringList arquivos() const;             // the file names received

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The reference consumer of the messenger queue, following the contract of docs/messaging.md: it takes a
// row by changing it from "PENDENTE" to "EM PROCESSAMENTO" in one committed statement that must change
// exactly one row, sends it, and writes "PROCESSADO" or "ERRO" with the error's text. It never takes an
// "EM PROCESSAMENTO" row; only files inside `pasta` are sent.
class ConsumidorMessenger
{
public:
    ConsumidorMessenger(platform::db::Connection &conexao, QString url, QString pasta, int esperaMs = 2000);

    // Called right after a row was taken; answering false stops the consumer there, the row left taken (as a
    // service that died before sending).
    std::function<bool(int idMensagem)> aoTomar;

    // Takes and sends until no pending row is left or it is stopped; answers the number of rows it took.
    int executa();

private:
    bool toma(int id);
    void envia(int id);
    void conclui(int id, const QString &status, const QString &erro);

    platform::db::Connection &m_conexao;
    QString m_url;
    QString m_pasta;
    int m_esperaMs;
};

} // namespace tavil::test
