#pragma once

#include <functional>

#include <QByteArray>
#include <QString>

#include "platform/net/http_client.h"
#include "pos/payments/qr_libraries/qr_library.h"

namespace tavil::platform::db {
class Connection;
}

// Mercado Pago QR payment (payment form 12) without widgets: the register's order is created through the
// Mercado Pago library, its QR image fetched, and the payment searched until found.
namespace tavil::pos::qr {

struct TConfigMercadoPago
{
    QString tokenSandbox;  // station INI [MERCADO_PAGO] Token_sandbox
    QString tokenProducao; // Token_producao
    int homolog = 0;       // Homolog: not 0 picks Token_producao (as stored files rely on)
    QString biblioteca; // tavil.ini [MERCADO_PAGO] BIBLIOTECA (empty: <program folder>/libmercadopagoqr.so)
    platform::net::HttpClientOptions http; // for the QR image (tavil.ini [MERCADO_PAGO] CA_BUNDLE)
};

// The settings: tokens from the station file `arquivoEstacao` (enciphered "GCM:" values deciphered, plain
// ones read as they stand), the library and authorities from the installation file.
TConfigMercadoPago LeConfigMercadoPago(const QString &arquivoEstacao);

// The order sent to the register: one item "Compras" in BRL, the amount with a decimal point, quantity 1.0.
QByteArray PedidoMercadoPagoJson(const QString &externalReference, double valor);

class TPedidoQrMercadoPago
{
public:
    enum class EResultado { Aguardando, Pago };

    TPedidoQrMercadoPago(TConfigMercadoPago config, platform::db::Connection &conexao);

    // Every status text of the dialog's message line.
    std::function<void(const QString &)> OnStatus;

    // Creates the order: token, external reference (the register's id, "(", the next GEN_EXTERNAL_ID_QRCODE,
    // ")"), clears the register's old order, creates or reuses the QR point (a "409" answer), fetches its
    // image and sends the order. Raises EPagamentoQr with the library's or the download's message.
    void Abrir(double valor, const QString &caixaExternalId);
    // One search for the payment, with the token the order was created with. A total above 0 gives the
    // payment's id (ID_OPERACAO) and Pago. An answer that is no JSON raises EPagamentoQr with its text.
    EResultado Consultar();
    // The confirmation: "OK" and the 2-second pause.
    void Confirmar();

    const QString &ExternalRef() const { return m_externalRef; }
    const QString &Token() const { return m_token; }
    const QString &EnderecoQr() const { return m_enderecoQr; }
    const QByteArray &ImagemQr() const { return m_imagem; }
    const QString &UserId() const { return m_userId; }
    const QString &PontoId() const { return m_pontoId; }
    qint64 IdOperacao() const { return m_idOperacao; }

private:
    void status(const QString &texto);
    TConfigMercadoPago m_config;
    platform::db::Connection &m_conexao;
    TBibliotecaQr m_lib;
    QString m_token;
    QString m_externalId;
    QString m_externalRef;
    QString m_enderecoQr;
    QByteArray m_imagem;
    QString m_userId;
    QString m_pontoId;
    qint64 m_idOperacao = 0;
};

} // namespace tavil::pos::qr
