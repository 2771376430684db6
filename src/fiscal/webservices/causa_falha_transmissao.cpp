/*
 * Turns the error text of a failed transmission into a Portuguese phrase, chosen by the number
 * that follows "Erro Interno:" in it.
 */
#include "fiscal/webservices/causa_falha_transmissao.h"

#include <QRegularExpression>

namespace tavil::fiscal {

QString CausaFalhaTransmissao(const QString &erro)
{
    // Built once, on the first call. Letter case is ignored and the spaces after the colon are
    // optional, so "erro interno:28" also matches and gives the time-limit text.
    static const QRegularExpression codigo(QStringLiteral("Erro Interno:\\s*(\\d+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = codigo.match(erro);
    if (!m.hasMatch())
        return QString();
    // A number too large for int makes toInt() return 0, which has no case and ends in the general
    // text.
    switch (m.captured(1).toInt()) {
    case 5: // the proxy's name
    case 6: // the server's name
        return QStringLiteral("o endereço do servidor da SEFAZ não foi encontrado (sem internet ou sem DNS)");
    case 7:
        return QStringLiteral(
            "não foi possível conectar ao servidor da SEFAZ (sem internet, ou o serviço está "
            "fora do ar)");
    case 28:
        return QStringLiteral("o servidor da SEFAZ não respondeu no tempo limite");
    case 35:
    case 51:
    case 53:
    case 54:
    case 58:
    case 59:
    case 60:
    case 64:
    case 66:
    case 77:
    case 83:
        return QStringLiteral("a conexão segura com a SEFAZ falhou (certificado digital ou cadeia de "
                              "certificados)");
    case 18:
    case 52:
    case 55:
    case 56:
        return QStringLiteral("a conexão com o servidor da SEFAZ foi interrompida");
    default:
        return QStringLiteral("a transmissão para a SEFAZ falhou");
    }
}

} // namespace tavil::fiscal
