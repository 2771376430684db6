#pragma once

// A TEF client of the file exchange, for the tests: it looks at the request folder whenever `passo` runs
// (the tests call it from the counting sleeper, so every protocol pause lets the client act once), takes a
// request "IntPos.001", answers with the status file "IntPos.sts" and, for CRT, ADM and CNC, with an answer
// file from its script. Every CNF, NCN and CNC it receives is journaled in a file, so a journal survives a
// process that ends in the middle.
//
//     TEFClientStandin cliente(pastaReq, pastaResp, diario);
//     cliente.roteiro.push_back(TEFClientStandin::Aprova(2500, "123456"));
//     test::CountingSleeper pausas([&](auto) { cliente.passo(); });
//
// or on a thread of its own, looking every few milliseconds while the program really waits:
//
//     TEFClientStandinThread linha(cliente);

#include <atomic>
#include <chrono>
#include <deque>
#include <thread>

#include <QList>
#include <QString>
#include <QStringList>

namespace tavil::test {

class TEFClientStandin
{
public:
    // One scripted answer: its lines between the identifier and the trailer, and how it is delivered.
    struct Resposta
    {
        QStringList linhas;
        int atraso = 0;          // passos after the status before the answer is written
        bool idAntigo = false;   // first an answer of another request, then this one
        bool comNul = false;     // NUL characters inside the lines
        bool lixo = false;       // garbage bytes instead of the answer
        bool semTrailer = false; // cut before the 999-999 line
    };

    TEFClientStandin(const QString &pastaReq, const QString &pastaResp, const QString &arquivoDiario);

    // An approved card payment of `centavos` with its receipt (three lines per copy).
    static Resposta Aprova(int centavos, const QString &nsu, const QString &rede = QStringLiteral("REDECARD"),
                           const QString &autorizacao = QStringLiteral("654321"),
                           const QString &finalizacao = QStringLiteral("FIN1"));
    // A refusal with the operator's message and no receipt.
    static Resposta Recusa(const QString &mensagem);
    // An administrative receipt (two lines) with an operator message.
    static Resposta ComprovanteADM(const QString &nsu);

    // Looks once: writes a pending answer or takes a request.
    void passo();

    std::deque<Resposta> roteiro;
    bool silencioso = false; // takes requests but never writes a status
    int desvioIdStatus = 0;  // added to the identifier of the status files (a status of another request)
    QString nomeRequisicao = QStringLiteral("IntPos.001");
    QString nomeStatus = QStringLiteral("IntPos.sts");

    // "HDR;REDE;NSU;FINALIZACAO" per CNF, NCN and CNC, in order.
    QStringList diario() const;
    // Every request taken ("HDR id"), in order.
    const QStringList &requisicoes() const { return m_requisicoes; }
    // The text of the last request taken, and of every request in order.
    const QByteArray &ultimaRequisicao() const { return m_ultima; }
    const QList<QByteArray> &textos() const { return m_textos; }

private:
    void escreve(const QString &arquivo, const QByteArray &bytes);
    QByteArray monta(const QString &header, int id, const Resposta &r) const;

    QString m_req, m_resp, m_diario;
    QStringList m_requisicoes;
    QByteArray m_ultima;
    QList<QByteArray> m_textos;
    std::deque<std::pair<int, QByteArray>> m_pendentes; // passos left, bytes
};

// Runs a client's `passo` on a thread of its own every `intervalo` until destroyed, so the client acts while
// the program waits with its real pauses. Read the client's journal and requests once it is destroyed.
class TEFClientStandinThread
{
public:
    explicit TEFClientStandinThread(TEFClientStandin &cliente,
                                    std::chrono::milliseconds intervalo = std::chrono::milliseconds(5));
    ~TEFClientStandinThread();
    TEFClientStandinThread(const TEFClientStandinThread &) = delete;
    TEFClientStandinThread &operator=(const TEFClientStandinThread &) = delete;

private:
    std::atomic<bool> m_parar{false};
    std::thread m_linha;
};

} // namespace tavil::test
