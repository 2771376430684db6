#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include <QList>
#include <QObject>
#include <QString>

#include "issuer/actions/acoes_nfe.h"
#include "issuer/list/lista_nfe.h"
#include "platform/db/connection.h"

class QThread;

// Range processing and the monitor issue the listed NF-e on one worker thread with its own connection
// (the same code as F11, ProcessaNFe), so the windows stay responsive.
namespace tavil::issuer {

// The monitor's interval field: its digits as seconds × 1000; 0 or no digits give 5000 ms.
int IntervaloMonitorMs(const QString &texto);

// The range window's "De:"/"Até:" as integers; false for an empty or non-numeric one.
bool LeNumeroFaixa(const QString &texto, int &numero);

// The worker. `Processa` hands it a list; it issues the rows one after another and reports each through
// the signals (queued to the caller's thread, in row order). `Cancela` stops it after the document in
// progress: a send and the storing of its answer are never split. With `logInformacoes` the information
// messages of the worker go to `mensagem` (the monitor's log) instead of dialogs; warnings, errors and
// questions still show as dialogs on the user-interface thread (the worker waits for them).
class TProcessamentoNFe : public QObject
{
    Q_OBJECT
public:
    TProcessamentoNFe(platform::db::ConnectionParams parametros, QString pastaXml, bool logInformacoes,
                      QObject *parent = nullptr);
    ~TProcessamentoNFe() override;

    // The issue itself (default fiscal::GeraTransmiteNFe), run on the worker.
    TEmissorNFe Emissor;
    // Only the rows F11 would send, silently (the monitor); otherwise every row with its messages.
    bool SoPendentes = false;

    // Starts a run over `linhas`; false while one is running.
    bool Processa(const QList<TLinhaNFe> &linhas);
    void Cancela() { m_cancelar = true; }
    bool EmAndamento() const { return m_andamento; }
    // Waits for the worker to end its run (closing a window).
    void Aguarda();

Q_SIGNALS:
    // Row `indice` (0-based) of `total` starts.
    void Inicio(int indice, int total, const TLinhaNFe &linha);
    // Row `indice` ended, read again.
    void Concluida(int indice, const TLinhaNFe &linha, tavil::issuer::TDesfechoEmissao desfecho);
    // A line for the log (the monitor's information messages, skipped rows, failures).
    void Mensagem(const QString &texto);
    // The run ended: `feitas` rows taken, `cancelado` when "&Cancelar" stopped it.
    void Fim(int feitas, bool cancelado);

private:
    void executa(QList<TLinhaNFe> linhas);

    platform::db::ConnectionParams m_parametros;
    QString m_pastaXml;
    bool m_logInformacoes;
    std::atomic<bool> m_cancelar{false};
    std::atomic<bool> m_andamento{false};
    QThread *m_thread = nullptr;
};

} // namespace tavil::issuer

Q_DECLARE_METATYPE(tavil::issuer::TLinhaNFe)
Q_DECLARE_METATYPE(tavil::issuer::TDesfechoEmissao)
