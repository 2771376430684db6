#pragma once

// The report of the store's answer to the document-archive service's terms (production service). Started at
// start-up when the answer changed after the last accepted report; one silent attempt on a worker thread
// with its own connection; a status 200 stamps RDB$SUP.NOTELIO_TERMOS_ENVIO.

#include <QByteArray>
#include <QThread>

namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared {

struct ConfiguracaoNotelio;

class TThreadEnviaTermosApi : public QThread
{
    Q_OBJECT
public:
    TThreadEnviaTermosApi() = default;
    // Creates the thread and starts it; it deletes itself when done.
    static void Inicia();
    // True when the report is due: an answer and its date are stored and no report is newer.
    static bool EnvioTermosPendente(platform::db::Connection &conexao);

    // The thread body. Never throws.
    void Execute();
    // The report on `conexao`; true when the service accepted it and the stamp was written.
    static bool EnviaTermos(platform::db::Connection &conexao, const ConfiguracaoNotelio &config);
    // The JSON body of the report.
    static QByteArray CorpoTermos(platform::db::Connection &conexao);

protected:
    void run() override { Execute(); }
};

} // namespace tavil::shared
