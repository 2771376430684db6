/*
 * Turns a libcurl result code into a Portuguese sentence that can be shown to a user. One switch
 * groups the codes by what the user would notice, so several codes share a sentence, and a code
 * without a group of its own falls through to a generic text carrying its number. Nothing is kept
 * between calls, and `detail` is only searched, not copied into the answer.
 */
#include "platform/net/transport_failure.h"

#include <curl/curl.h>

namespace tavil::platform::net {

QString transportFailureWords(int curlCode, const QString &detail, bool secureSession)
{
    const QString canaisSeguros = QStringLiteral("Ocorreu um erro no suporte a canais seguros");
    switch (curlCode) {
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("O tempo limite da operação foi atingido");
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CLIENTCERT:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_USE_SSL_FAILED:
        return canaisSeguros;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QStringLiteral("O nome ou o endereço do servidor não pôde ser resolvido");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Não foi possível estabelecer conexão com o servidor");
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return QStringLiteral("A conexão com o servidor foi encerrada de forma anormal");
    // The code alone can't say whether TLS was the cause, so either hint is enough: a `detail`
    // with "SSL" in it, in any letter case, or `secureSession`. With "Connection reset by peer"
    // and false, the plain reset sentence is given.
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        // A peer that refuses our certificate closes the TLS session with an alert at this point.
        return secureSession || detail.contains(QLatin1String("SSL"), Qt::CaseInsensitive)
                   ? canaisSeguros
                   : QStringLiteral("A conexão com o servidor foi redefinida");
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return QStringLiteral("O endereço do servidor é inválido");
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("O servidor recusou o usuário ou a senha");
    case CURLE_TOO_MANY_REDIRECTS:
        return QStringLiteral("O servidor redirecionou o pedido vezes demais");
    case CURLE_ABORTED_BY_CALLBACK:
    case CURLE_WRITE_ERROR:
        return QStringLiteral("A transferência foi interrompida");
    case CURLE_FILESIZE_EXCEEDED:
        return QStringLiteral("A resposta do servidor passou do limite de tamanho");
    case CURLE_OUT_OF_MEMORY:
        return QStringLiteral("Memória insuficiente para a comunicação");
    default:
        break;
    }
    // CURLE_REMOTE_ACCESS_DENIED, for example, gives "código 9". CURLE_OK would end here too, so
    // call this only after a failure.
    return QStringLiteral("Falha de comunicação (código %1)").arg(curlCode);
}

} // namespace tavil::platform::net
