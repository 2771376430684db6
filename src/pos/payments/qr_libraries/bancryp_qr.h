#pragma once

#include <functional>

#include <QByteArray>
#include <QString>

#include "platform/net/http_client.h"
#include "pos/payments/qr_libraries/qr_library.h"

namespace tavil::platform::db {
class Connection;
}

// Bancryp QR payment (payment form 13) without widgets: the payment started through the Bancryp library,
// its QR image fetched from the service, and the payment searched until paid; and the settings.
namespace tavil::pos::qr {

struct TConfigBancryp
{
    QString apiKey;     // tavil.ini [BANCRYP] APIKEY (shipped: the installation's partner key)
    QString secret;     // SECRET (enciphered "GCM:" or, from earlier installations, plain)
    QString url;        // URL, the service's API address
    QString biblioteca; // BIBLIOTECA (empty: <program folder>/libbancryp.so)
    platform::net::HttpClientOptions http; // CA_BUNDLE
};

// The settings of tavil.ini in `pasta` (empty: the program folder).
TConfigBancryp LeConfigBancryp(const QString &pasta = QString());

// The settings dialog's "Confirmar": writes APIKEY and SECRET (enciphered) to tavil.ini in `pasta` and sets
// STATUS of payment form 13 to "A" when the key, trimmed, is not empty, else "I".
void GravaConfigBancryp(platform::db::Connection &conexao, const QString &apiKey, const QString &secret,
                        const QString &pasta = QString());

class TPagamentoBancryp
{
public:
    enum class EResultado { Aguardando, Pago };

    TPagamentoBancryp(TConfigBancryp config, platform::db::Connection &conexao);

    std::function<void(const QString &)> OnStatus;

    // Starts the payment with the next GEN_EXTERNAL_ID_QRCODE as the sequence number and fetches the QR
    // image when a coin address came. Raises EPagamentoQr with the library's or the download's message.
    void Iniciar(double valor);
    // One search: "payment not found" is Aguardando; status "1" (trimmed) is Pago. Raises EPagamentoQr
    // when the answer is neither (the dialog keeps polling).
    EResultado Consultar();
    void Confirmar();

    qint64 IdOperacao() const { return m_sequencia; }
    qint64 IdNumPag() const { return m_idNumPag; }
    const QString &PaymentId() const { return m_paymentId; }
    const QString &CoinRate() const { return m_coinRate; }
    const QString &CoinValue() const { return m_coinValue; }
    const QString &CoinAddr() const { return m_coinAddr; }
    const QString &ValueBrl() const { return m_valueBrl; }
    const QString &EnderecoQr() const { return m_enderecoQr; }
    const QByteArray &ImagemQr() const { return m_imagem; }
    // The rate as "#,##0.00" (0,00 when it is no number).
    QString CotacaoFormatada() const;

private:
    void status(const QString &texto);
    TConfigBancryp m_config;
    platform::db::Connection &m_conexao;
    TBibliotecaQr m_lib;
    qint64 m_sequencia = 0;
    qint64 m_idNumPag = 0;
    QString m_paymentId, m_coinRate, m_coinValue, m_coinAddr, m_valueBrl, m_enderecoQr;
    QByteArray m_imagem;
};

} // namespace tavil::pos::qr
