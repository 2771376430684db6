#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The messenger queue TB_MENSAGENS_MESSENGER as this system writes and follows it (docs/messaging.md holds
// the contract for the service that sends the rows), the service's signs of life (TB_APARELHO_STATUS) and
// the three settings of the messenger.
namespace tavil::shared {

inline const QString kMsgPendente = QStringLiteral("PENDENTE");
inline const QString kMsgEmProcessamento = QStringLiteral("EM PROCESSAMENTO");
inline const QString kMsgProcessado = QStringLiteral("PROCESSADO");
inline const QString kMsgErro = QStringLiteral("ERRO");
inline const QString kMsgCancelado = QStringLiteral("CANCELADO");

// One message of a batch.
struct TMensagemFila
{
    QString numeroDestino; // laid out without prefix by the queue
    QString mensagem;
    QString caminhoArquivo; // empty: none
};

// Queues the batch from one sender in ONE transaction on `conexao`: each file is first copied into the
// messenger folder by its file name only (so the queued path is always inside that folder), then every row
// is inserted as "PENDENTE", the sender laid out with "+55" and the recipient without prefix. Any failure
// (a missing folder, a failed copy, an insert) queues none of the batch and gives false with the reason in
// `erro`.
bool EnfileiraLoteWhatsApp(platform::db::Connection &conexao, const QString &numeroOrigem,
                           const QList<TMensagemFila> &mensagens, int idFuncionario, QString *erro = nullptr);

// A file's place inside the messenger folder `pasta`, copied there by its file name when it is elsewhere
// (replacing a file of that name); empty when the name is empty, the file is missing or the copy failed.
QString CopiaParaPastaMessenger(const QString &pasta, const QString &caminho);

// True when the sender number (laid out with "+55") has a sign of life in TB_APARELHO_STATUS later than
// ten minutes before the database's clock.
bool AparelhoAtivo(platform::db::Connection &conexao, const QString &numeroOrigemFormatado);

// The history's filter: creation day from `inicio` 00:00:00 to `fim` 23:59:59; the status ("" = every one);
// the sender, recipient and message each containing the trimmed text, ignoring case. Every value bound.
struct TFiltroHistorico
{
    QDate inicio;
    QDate fim;
    QString status;
    QString origem;
    QString destino;
    QString mensagem;
};

struct TLinhaHistorico
{
    int id = 0;
    QString origem;
    QString destino;
    QDateTime criada;
    QDateTime atualizada;
    QString status;
    QString funcionario;
    QString mensagem;
    QString erro;
};

// The rows of the filter, newest first.
QList<TLinhaHistorico> CarregaHistoricoMensagens(platform::db::Connection &conexao,
                                                 const TFiltroHistorico &filtro);

struct TResultadoStatus
{
    bool ok = false;
    int alteradas = 0; // rows changed
    int ignoradas = 0; // "PROCESSADO" rows, and rows the service took or finished since the list was loaded
    QString erro;      // the database's message of a failure
};

// Gives `novoStatus` and the database's time as updated_at to every listed row that is not "PROCESSADO" AND
// whose stored status is still the one listed, in one transaction; commits and writes the audit row (type
// 11) "Alterado STATUS das mensagens para <status>. Quantidade: <n>". A failure rolls everything back.
TResultadoStatus AlteraStatusMensagens(platform::db::Connection &conexao,
                                       const QList<TLinhaHistorico> &listadas, const QString &novoStatus,
                                       qint16 idFuncionario, const QString &build);

// The messenger settings, the shared row of TB_PARAMETRO.
inline const QString kParamMessengerPasta = QStringLiteral("MESSENGER_CAMINHO_ARQUIVOS");
inline const QString kParamMessengerUtiliza = QStringLiteral("MESSENGER_UTILIZA");
inline const QString kParamMessengerNumero = QStringLiteral("MESSENGER_NUM_PADRAO");

struct TConfigMessenger
{
    QString pasta;
    bool utiliza = false;
    QString numeroPadrao;
};
TConfigMessenger LeConfigMessenger(platform::db::Connection &conexao);
// Each writes one setting through GravaParametroFuncionario (its own transaction); true when stored.
bool GravaPastaMessenger(platform::db::Connection &conexao, const QString &pasta);
bool GravaUtilizaMessenger(platform::db::Connection &conexao, bool utiliza);
bool GravaNumeroPadraoMessenger(platform::db::Connection &conexao, const QString &numero); // laid out

// True when the number has 10 or 11 digits (area code and number).
bool NumeroCelularValido(const QString &numero);

} // namespace tavil::shared
