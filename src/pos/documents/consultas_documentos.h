#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// What the NFC-e cancellation window and its search read: the cancellation events of an environment and the
// authorised NFC-e of an environment. A failed read raises.
namespace tavil::pos {

// A cancellation event (V_NFE_CANC), its texts trimmed but the correction's; the authorisation time is
// null when there is none.
struct TEventoCancelamento
{
    QString idCancela, status, statusDes, idNfe, protocolo;
    QDateTime autorizacao;
    QString correcao;
};

// An authorised NFC-e: number, issue date (invalid when empty), customer, key, "Contingência"/"Normal",
// status, its description ("Não Processada" when none), till (0 when none) and total.
struct TNFCeAutorizada
{
    int numero = 0;
    QDate emissao;
    QString cliente, chave, tipo, status, descricao;
    int caixa = 0;
    bool temCaixa = false;
    platform::Currency total;
};

class TConsultasDocumentos
{
public:
    explicit TConsultasDocumentos(platform::db::Connection &conexao) : m_conexao(conexao) {}

    // By document and event.
    QList<TEventoCancelamento> Cancelamentos(const QString &ambiente) const;
    // The model-65 sales with status 100, the newest first.
    QList<TNFCeAutorizada> NFCeAutorizadas(const QString &ambiente) const;

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::pos
