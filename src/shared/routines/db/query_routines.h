#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "platform/db/query.h"

// Short-lived queries of the shared routines: created per call, named uniquely (the name travels in
// error reports), opened with or without error handling and freed before the routine returns.
namespace tavil::shared {

// A query with the component name that error reports show.
class NamedQuery : public platform::db::Query
{
public:
    using platform::db::Query::Query;
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

private:
    QString m_name;
};

inline constexpr const char *kPrefixoNovaQuery = "qryKvF30";
inline constexpr const char *kPrefixoCriaQuery = "qryuFKv";

// A query on `conexao` (ConexaoPrincipal when null) named with the prefix "qryKvF30".
std::unique_ptr<NamedQuery> NovaQuery(platform::db::Connection *conexao = nullptr);
// A query on `conexao` named with the prefix "qryuFKv".
std::unique_ptr<NamedQuery> CriaQuery(platform::db::Connection &conexao);

// Names a query: the prefix, then the name of the focused control (or, when there is none or it has no
// name, of the active form), "_" and the next number of one counter shared by every prefix (the first
// query of the run is numbered 1; the counter is never reset). A name that is not a valid identifier
// leaves the query without a name.
void NomeiaQueryUnico(NamedQuery &query, const QString &prefixo);

// Closes the query, clears its parameters, sets the text and opens it: true. On an error: a lost
// connection goes to TrataConexaoPerdida, any other error to EnviaRelatorioErro as
// "<name> - <sql> - <error>" with the level "error"; nothing is shown and nothing raised; false (the query
// is left closed). With `ampulheta` the hourglass is shown meanwhile.
bool AbreConsulta(NamedQuery &query, const QString &sql, bool ampulheta = true);

// The same, binding values to the text's ":NAME" parameters with `vincula` after the text is set (every
// value that comes from a user, a file or a peer is bound this way, never joined into the text).
using VinculaParametros = std::function<void(platform::db::Query &query)>;
bool AbreConsulta(NamedQuery &query, const QString &sql, bool ampulheta, const VinculaParametros &vincula);

// The same on the query's own text, which stays prepared: the parameters keep their values until `vincula`
// binds new ones.
bool ReabreConsulta(NamedQuery &query, bool ampulheta, const VinculaParametros &vincula);

// The same steps under the hourglass; any error gives false and nothing else.
bool AbreQuery(platform::db::Query &query, const QString &sql);

// The first column of the first row of `sql` on the main connection (in `transacao` when given), with
// the values bound by `vincula`; empty when there is no row or the query failed (the failure is reported
// by AbreConsulta).
QString ConsultaTexto(const QString &sql, const VinculaParametros &vincula,
                      platform::db::Transaction *transacao = nullptr);

} // namespace tavil::shared
