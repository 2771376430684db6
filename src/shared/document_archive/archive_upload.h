#pragma once

// The copy of an issued, cancelled or voided fiscal document to the document-archive service. One silent
// attempt per document, on a worker thread with its own connection: only when the terms are accepted
// (RDB$SUP.NOTELIO_ACEITE "S") and the upload of the document's kind is switched on (API_ENVIO_NFE,
// API_ENVIO_NFCE, API_ENVIO_SAT "S"). An accepted upload stamps envio_api of the document's row; the
// documents the service lists in its answer have their stamps cleared. Failures end the attempt quietly
// (a line in the program's log, never the token); the worker never ends the program.

#include <QByteArray>
#include <QString>
#include <QThread>

namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared {

struct ConfiguracaoNotelio;

// How one upload ended, for a caller that waits for it.
struct TResultadoEnvioApi
{
    enum class Situacao {
        Aceito,   // the archive took the document (its row is stamped)
        Recusado, // the archive or the exchange failed; `motivo` says why
        Ignorado  // nothing was sent: terms not accepted or the kind's upload switched off (`motivo`)
    };
    Situacao situacao = Situacao::Ignorado;
    QString motivo;
};

class TThreadEnviaDadosApi : public QThread
{
    Q_OBJECT
public:
    // `pXml`: the document's XML (the authorised document, the processed cancellation event or the
    // number-voiding answer); `aChave`: its 44-digit access key; `pModelo`: "55", "65" or "59";
    // `pSuportDate`: "dd/mm/yyyy". An invalid date raises std::invalid_argument. Not started.
    TThreadEnviaDadosApi(const QByteArray &pXml, const QString &aChave, int pIdNFVenda, bool pProduction,
                         const QString &pModelo, const QString &pSuportDate);

    // Creates the thread and starts it; it deletes itself when done.
    static void Inicia(const QByteArray &pXml, const QString &aChave, int pIdNFVenda, bool pProduction,
                       const QString &pModelo, const QString &pSuportDate);

    // Runs one upload on a thread of its own and waits for its outcome, the caller's events processed
    // meanwhile (a window stays painted). An invalid date raises std::invalid_argument.
    static TResultadoEnvioApi EnviaAguardando(const QByteArray &pXml, const QString &aChave, int pIdNFVenda,
                                              bool pProduction, const QString &pModelo,
                                              const QString &pSuportDate);

    // The thread body: connects, checks the terms and the switch, uploads. Never throws; the outcome is
    // kept in Resultado().
    void Execute();
    const TResultadoEnvioApi &Resultado() const { return m_resultado; }
    // The upload on `connThread` with the chosen address and token; false when nothing was stamped.
    bool EnviaXml(platform::db::Connection &connThread, const ConfiguracaoNotelio &config);

    const QString &tipoEnvio() const { return m_tipoEnvio; }
    const QString &sDT_Suporte() const { return m_dtSuporte; }
    // The whole exchange's time-out (10 s).
    int tempoLimiteMs = 10000;

protected:
    void run() override { Execute(); }

private:
    QString m_tipoEnvio;
    QByteArray m_xml;
    int m_idNFVenda = 0;
    bool m_producao = false;
    QString m_dtSuporte;
    QString m_chave;
    TResultadoEnvioApi m_resultado;
    void recusa(const QString &motivo);
};

// Why a document of model `pModelo` ("55", "65", "59") would not be copied to the archive now, read on
// `conexao`: the terms not accepted, or the kind's upload switched off (the texts the upload's outcome
// gives); empty when it would be.
QString MotivoSemEnvioApi(platform::db::Connection &conexao, const QString &pModelo);

// The statement that sets (or, with `nulo`, clears) the stamp of the row an XML belongs to, with the one
// parameter :id_doc (the sale's ID_NFVENDA): a CF-e cancellation (element CFeCanc) stamps TB_SAT_CANC, a
// cancellation event (tpEvento 110111) TB_NFE_CANC, anything else the sale. The XML is parsed, not searched.
QString SqlMarcaEnvio(const QByteArray &xml, bool nulo);

// Clears the stamps of the document with that access key (a key longer than 44 characters does nothing).
void DesmarcaEnvio(const QString &chave, platform::db::Connection &conexao);

} // namespace tavil::shared
