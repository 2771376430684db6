#pragma once

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// What the store's card acquirer (Stone) integration shares: the installation settings of its three
// services, the parameter keys and texts (`TConst_Stone`) and the private key of its order API, stored
// enciphered among the parameters.
namespace tavil::shared::acquirer {

// The installation settings of section [STONE] of tavil.ini (else the shipped values of config/padrao.ini).
// A secret may be written in clear or, enciphered with the installation's key, as "GCM:...".
struct TConfigStone
{
    QString enderecoRelay;            // RELAY_ENDERECO: scheme and host of the maker's relay
    QString autorizacaoRelay;         // RELAY_AUTORIZACAO: the relay's whole Authorization value
    QString enderecoConciliacao;      // CONCILIACAO_ENDERECO: scheme and host of the conciliation API
    QString tokenConciliacao;         // CONCILIACAO_TOKEN: the bearer token
    QString rawDataConciliacao;       // CONCILIACAO_RAW_DATA: X-Authorization-Raw-Data
    QString encryptedDataConciliacao; // CONCILIACAO_ENCRYPTED_DATA: X-Authorization-Encrypted-Data
    QString enderecoPedidos;          // PEDIDOS_ENDERECO: scheme and host of the order API
    QString basePedidos;              // PEDIDOS_BASE: "/core/v5/orders/"
    QString baseImpressao;            // IMPRESSAO_BASE: "/posconnect/v1/orders/"
    QString refererId;                // REFERER_ID: the partner referer id (ServiceRefererName)
    QString caBundle;                 // CA_BUNDLE: authorities to trust instead of the system's
    qint64 limiteExtratoBytes = 0;    // EXTRATO_LIMITE_MB: the most an unpacked statement may hold
    int tempoLimiteSegundos = 60;     // TEMPO_LIMITE: the most one exchange may take, in seconds
};

// The settings as the installation has them now (read at every call: the clients are made per use).
TConfigStone ConfigStone();

// Parameter keys, their descriptions and the user texts of the acquirer integration.
class TConst_Stone
{
public:
    static QString PARAM_StoneCode();
    static QString PARAM_ChavePrivada_API2_0();
    static QString PARAM_TipoIntegracao_API2_0();
    static QString PARAM_Impressao_POS_API2_0();
    static QString Desc_PARAM_StoneCode();
    static QString Desc_PARAM_ChavePrivada_API2_0();
    static QString Desc_PARAM_TipoIntegracao_API2_0();
    static QString Desc_PARAM_Impressao_POS_API2_0();
    static QString Msg_RespostaStone();
    static QString Msg_SemInternet(bool bServStone);
    static bool Provavel_SemInternet(const QString &sErro);
    static bool Pedido_JaCancelado(const QString &sErro);
    // The information messages of a payment split on the terminal and of a terminal amount above the form's.
    static void Msg_Valor_Desmembrado_POS(int iQtd_POS);
    static void Msg_Valor_Diferente_POS(platform::Currency cValorForma, platform::Currency cValorPOS,
                                        bool bTroco);
    // The texts of the two messages above (shown by them).
    static QString TextoValorDesmembrado(int iQtd_POS);
    static QString TextoValorDiferente(platform::Currency cValorForma, platform::Currency cValorPOS,
                                       bool bTroco);
};

// A failure shown to the cashier: `inicio`, the no-internet hint when the answer says "host not found",
// `meio`, then "\r\n", "Resposta da Stone: \r\n" and the answer.
QString MontaFalhaStone(const QString &inicio, const QString &resposta, const QString &meio = QString());

// The private key of the order API as every reader takes it (the settings frame, the sale screen, the
// receipt): the shared row of STONE_PRIVATEKEY_2_0, deciphered when it was stored enciphered, as it stands
// when an earlier installation stored it in clear. A value that does not decipher reads empty (the
// integration is off) and a warning without the value is logged.
QString LeChavePrivadaStone(platform::db::Connection &conexao);
// Stores the key enciphered with the installation's key (an empty key stores an empty value: the
// integration is switched off). False when the write failed.
bool GravaChavePrivadaStone(platform::db::Connection &conexao, const QString &chave);

// The point of sale's copy of the key and integration kind (the sale screen loads them at start; the
// settings frame replaces them when it saves).
struct TSessaoStone
{
    QString chavePrivada;
    int tipoIntegracao = 0;
};
TSessaoStone &SessaoStone();
// The key a request of this program sends: the point of sale's copy, else (a program that has not loaded
// the sale screen's settings) the stored key read as LeChavePrivadaStone reads it on the main connection.
QString ChavePrivadaStoneDoCaixa();

} // namespace tavil::shared::acquirer
