#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "platform/db/connection.h"

class QThread;

// The remote switches of the XML upload: the maker's data service answers, over verified HTTPS, a JSON
// object whose members "dadosxmlnfce", "dadosxmlnfe" and "dadosxmlsat" say whether documents of each kind
// go to its API. They are stored as the shared parameters API_ENVIO_NFCE, API_ENVIO_NFE and API_ENVIO_SAT.
namespace tavil::pos {

struct TChavesEnvioApi
{
    QString nfce, nfe, sat; // "S", "N" or "" (not stored)
};

// The three members upper-cased and trimmed; nothing (so nothing is stored) when the answer is not such an
// object, a member is missing or not a text, or a value is other than "S", "N" or empty.
std::optional<TChavesEnvioApi> InterpretaChavesEnvioApi(const QByteArray &json);

// Stores the non-empty values with their descriptions.
void GravaChavesEnvioApi(platform::db::Connection &conexao, const TChavesEnvioApi &chaves);

// The service's address and the authorities that sign its certificate: [CFE] DADOS_API and CA_DADOS_API of
// the installation settings (empty address: not asked; empty authorities: the system's).
QString EnderecoDadosApi();
QString AutoridadesDadosApi();

// Asks the service at `endereco` (https only, certificate verified against `caBundle` or the system's;
// time-out 5 s) and stores the switches on a connection of its own opened with `parametros`. Any failure is
// logged and changes nothing; true when they were stored.
bool AtualizaChavesEnvioApi(const QString &endereco, const QString &caBundle,
                            const platform::db::ConnectionParams &parametros);

// The same on a worker thread, started at once; the caller owns (and waits for) the thread. Null when no
// address is set.
QThread *IniciaChavesEnvioApi(const platform::db::ConnectionParams &parametros);

} // namespace tavil::pos
