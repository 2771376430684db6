#pragma once

#include <functional>
#include <memory>

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

#include "fiscal/dfe/fsc_exception.h"

namespace tavil::fiscal {

class EIntegradorException : public EFscException
{
public:
    using EFscException::EFscException;
};
class EComandoIntegradorException : public EFscException
{
public:
    using EFscException::EFscException;
};

class TFscIntegrador;

// The header of an integrator's answer: Integrador / Identificador / Valor and IntegradorResposta /
// Codigo, Valor. Read as XML (no network, DTD or entities; element names without regard to case).
class TIntegradorResposta
{
public:
    int Identificador = 0;
    QString Codigo;
    QString Valor;
    void Clear();
    void LerResposta(const QString &xml);
};

// One command exchange through the integrator's folders: the command is written under a temporary name
// and renamed; while the integrator has not taken it, it is written again under a new name every 5 s;
// the answer carrying this command's number is taken from the output folder (others stay), waiting at
// least 25 s. Pauses go through platform::sleepFor; the time is read from `Relogio` (tests move both).
class TComandoIntegrador
{
public:
    explicit TComandoIntegrador(TFscIntegrador &owner);

    QString PastaInput() const { return m_pastaInput; }
    void SetPastaInput(const QString &pasta);
    QString PastaOutput() const { return m_pastaOutput; }
    void SetPastaOutput(const QString &pasta);
    // Root of the owner-only copies of commands and answers, one folder per day; empty: no copies.
    QString PastaBackup;
    int Timeout = 30; // seconds
    std::function<QDateTime()> Relogio = [] { return QDateTime::currentDateTime(); };

    QString Erro;
    bool ErroTimeout = false;
    QString Resposta;
    TIntegradorResposta IntegradorResposta;

    void Clear();
    QString EnviaComando(int numeroSessao, const QString &nome, const QString &comando, int timeOutComando);

private:
    QString criaArquivo(const QString &nome, const QString &conteudo);
    // Logs "EComandoIntegradorException: " and the message, then raises it.
    [[noreturn]] void falha(const QString &mensagem);
    QString aguardaResposta(int numeroSessao);
    void copiaBackup(const QString &nome, const QString &conteudo);

    TFscIntegrador &m_owner;
    QString m_pastaInput;
    QString m_pastaOutput;
};

// Client of the state's fiscal integrator, a program that reads command files from one folder and
// writes answers to another. Its folders default to "integrador/input" and "integrador/output" under
// the data folder given to it.
class TFscIntegrador
{
public:
    TFscIntegrador();

    QString NomeMetodo;
    QString NomeComponente;
    int NumeroSessao = 0;
    std::function<void(int &numeroSessao)> OnGetNumeroSessao;
    // Parameters of the current command, in order.
    std::vector<std::pair<QString, QString>> Parametros;
    QStringList Respostas;
    QString ArqLOG;
    // The error raised when no answer came (the wait ended, or the command left no error of its own);
    // empty: "Sem Resposta do Integrador" and "Sem resposta do Integrador".
    QString TextoSemResposta;
    std::function<void(const QString &linha, bool &tratado)> OnGravarLog;

    TComandoIntegrador &ComandoIntegrador() { return m_comando; }
    // Sets the three folders under `pastaDados` ("integrador/input", "integrador/output",
    // "integrador/backup" when `comBackup`).
    void UsarPastasPadrao(const QString &pastaDados, bool comBackup = false);

    void Clear();
    void SetNomeMetodo(const QString &nomeMetodo, bool homologacao);
    void AdicionarParametro(const QString &nome, const QString &valor);
    int GerarNumeroSessao();
    // Sends the command built from NomeComponente, NomeMetodo and Parametros; the answer's fields
    // (split on "|") are in Respostas.
    QString Enviar(bool adicionarNumeroSessao);
    // Asks the integrator about an earlier command by its number (component "ConsultaNumeroSessao",
    // method "numeroSessao"); the command itself carries no number of its own.
    QString ConsultarNumeroSessaoIntegrador(int numeroSessao);
    void DoLog(const QString &linha);

private:
    QString montaComando() const;
    TComandoIntegrador m_comando;
};

} // namespace tavil::fiscal
