#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include <QString>

#include "backoffice/registrations/promotions/scanntech_types.h"
#include "platform/net/http_client.h"

namespace tavil::platform::db {
class Connection;
} // namespace tavil::platform::db

// The client of the promotions service (REST/JSON over HTTPS with Basic authentication): the fetch of
// the accepted promotions and their store, the uploads of sales, batches and daily closings, and the
// resend query. Every request and answer goes to the daily log "ScannTechLog/ScannTech_ddmmyyyy.log" in
// the data folder, with customer documents, card BINs, last digits and authorisation numbers masked.
namespace tavil::backoffice {

// A failure of the service's answer ("Erro de autenticação. ...", "Json não recuperado.", a malformed
// answer).
class EScannTech : public std::runtime_error
{
public:
    explicit EScannTech(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
    {
    }
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

class TScannTech
{
public:
    TScannTech(const QString &AUsuarioScanntech, const QString &ASenhaScanntech, int AEmpresa, int ALoja,
               int ANumCaja, const QString &AURL, bool AEnvioLote, platform::db::Connection &AConexao,
               platform::net::HttpClientOptions opcoesHttp = {});

    // Fetches the accepted promotions into the three lists and the payment forms; raises EScannTech.
    void BuscaPromocoes();
    // Reads a service answer into the lists (the fetch's second half; raises on a malformed answer).
    void LeRespostaPromocoes(const QByteArray &resposta);
    // Stores the lists in ONE transaction: every stored promotion rejected, then each fetched promotion
    // replaced with its articles, benefit articles and payment forms. A failure leaves the tables as they
    // were and raises.
    void GravaPromocoes(const std::vector<TSTPromocoes> &AListaPromocoes,
                        const std::vector<TSTPromocoesItens> &AListaItensPromocao,
                        const std::vector<TSTPromocoesItens> &AListaBeneficios);

    int EnviaVendas(const std::vector<TMOVIMENTO_SC> &AMovimentos);
    std::unique_ptr<TScannTechLoteResponse> EnviaVendasLote(const std::vector<TMOVIMENTO_SC> &AMovimentos);
    int EnviaFechamento(const std::vector<TMOVIMENTO_FECHAMENTO_SC> &AFechamento, int _aCodigoFechamento);
    // Resets the sent flags of the days the service asks again (an unreadable date changes nothing).
    void BuscaReenvios();

    const std::vector<TSTPromocoes> &ListaPromocoes() const { return FListaPromocoes; }
    const std::vector<TSTPromocoesItens> &ListaItensPromocao() const { return FListaItensPromocao; }
    const std::vector<TSTPromocoesItens> &ListaItensBeneficios() const { return FListaItensBeneficios; }
    const std::vector<TFormasPagoRoot> &FormasPagoRootList() const { return FFormasPagoRootList; }
    bool EnvioLote() const { return FEnvioLote; }

    // The log line writer (the data text masked).
    void RegistraLog(const QString &texto, const QString &dados = QString());
    static QString ArquivoLog(const QDate &dia);
    // The text with the card and customer data of JSON bodies masked.
    static QString MascaraDadosSensiveis(const QString &texto);

private:
    platform::net::HttpHeaders Cabecalhos() const;
    QString Prefixo() const;
    platform::net::HttpResponse Post(const QString &endereco, const QByteArray &corpo);
    void ReenviosDe(const QString &caminho, const QString &campoEnviado, const QString &campoRetorno);

    QString fUsuario;
    QString fSenha;
    int fEmpresa = 0;
    int fLoja = 0;
    QString FNumCaja;
    QString fURL;
    bool FEnvioLote = false;
    QString FVersaoTavil;
    QString FVersaoCFE;
    platform::db::Connection &FConexao;
    platform::net::HttpClient FHttp;
    std::vector<TSTPromocoes> FListaPromocoes;
    std::vector<TSTPromocoesItens> FListaItensPromocao;
    std::vector<TSTPromocoesItens> FListaItensBeneficios;
    std::vector<TFormasPagoRoot> FFormasPagoRootList;
};

} // namespace tavil::backoffice
