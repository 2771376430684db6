#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// What the NFC-e cancellation window reads: the cancellation events of an environment (the authorised NFC-e
// its search lists are read by LeNFCeAutorizadas, beside the sale's value). A failed read raises.
namespace tavil::pos {

// A cancellation event (V_NFE_CANC), its texts trimmed but the correction's; the authorisation time is
// null when there is none.
struct TEventoCancelamento
{
    QString idCancela, status, statusDes, idNfe, protocolo;
    QDateTime autorizacao;
    QString correcao;
};

class TConsultasDocumentos
{
public:
    explicit TConsultasDocumentos(platform::db::Connection &conexao) : m_conexao(conexao) {}

    // By document and event.
    QList<TEventoCancelamento> Cancelamentos(const QString &ambiente) const;

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::pos
