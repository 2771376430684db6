/*
 * Creates uniquely named queries and opens them through one shared sequence: close, set the text,
 * bind, open. AbreConsulta and ReabreConsulta both end in abreConsulta, which turns a database
 * error into a report and a false result, while AbreQuery gives false without reporting.
 * ConsultaTexto combines a new query with AbreConsulta to fetch a single value.
 */
#include "shared/routines/db/query_routines.h"

#include <atomic>

#include <QRegularExpression>

#include "platform/db/db_error.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/hooks/routine_hooks.h"

namespace tavil::shared {

using platform::db::DbError;

namespace {
// Atomic, so that queries named from different threads never draw the same number.
std::atomic<qint32> g_contadorQuery{0};

bool identificadorValido(const QString &nome)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(nome).hasMatch();
}

// Opens with the common steps (no `sql`: the query's own text, kept prepared); rethrows the error.
void abre(platform::db::Query &query, const QString *sql, const VinculaParametros &vincula = {})
{
    query.close();
    if (sql)
        query.setSql(*sql); // clears the parameters
    // Binding has to come after the text, because setting the text clears the parameters and would
    // discard the values.
    if (vincula)
        vincula(query);
    query.open();
}
} // namespace

std::unique_ptr<NamedQuery> NovaQuery(platform::db::Connection *conexao)
{
    auto query = std::make_unique<NamedQuery>(ConexaoOuPrincipal(conexao));
    NomeiaQueryUnico(*query, QString::fromLatin1(kPrefixoNovaQuery));
    return query;
}

std::unique_ptr<NamedQuery> CriaQuery(platform::db::Connection &conexao)
{
    auto query = std::make_unique<NamedQuery>(conexao);
    NomeiaQueryUnico(*query, QString::fromLatin1(kPrefixoCriaQuery));
    return query;
}

void NomeiaQueryUnico(NamedQuery &query, const QString &prefixo)
{
    const NomesInterfaceAtiva ativos = NomesInterfaceAtual();
    // With a focused control edtNome and the counter at 6, the prefix "qryuFKv" gives
    // "qryuFKvedtNome_7". The form's name is used only when the control's name adds nothing to the
    // prefix.
    QString nome = prefixo + ativos.controle;
    if (nome == prefixo && !ativos.formulario.isEmpty())
        nome = prefixo + ativos.formulario;
    nome += QLatin1Char('_') + QString::number(++g_contadorQuery);
    // The number is used up even when the name is refused, for instance because a control's name
    // holds an accented letter.
    query.setName(identificadorValido(nome) ? nome : QString());
}

bool AbreConsulta(NamedQuery &query, const QString &sql, bool ampulheta)
{
    return AbreConsulta(query, sql, ampulheta, {});
}

// AbreConsulta's steps and report, on `sql` or (none) the query's own text.
static bool abreConsulta(NamedQuery &query, const QString *sql, bool ampulheta,
                         const VinculaParametros &vincula)
{
    Ampulheta cursor(ampulheta);
    // Only DbError is turned into false; an exception of another type, such as one raised by
    // vincula, reaches the caller.
    try {
        abre(query, sql, vincula);
        return true;
    } catch (const DbError &erro) {
        query.close();
        // A lost connection is handled apart from statement errors and sends no report from here.
        if (erro.isLostConnection()) {
            TrataConexaoPerdida(erro, &query.connection());
        } else {
            EnviaRelatorioErro(QStringLiteral("%1 - %2 - %3").arg(query.name(), query.sql(), erro.message()),
                               QStringLiteral("error"), &query.connection());
        }
    }
    return false;
}

bool AbreConsulta(NamedQuery &query, const QString &sql, bool ampulheta, const VinculaParametros &vincula)
{
    return abreConsulta(query, &sql, ampulheta, vincula);
}

bool ReabreConsulta(NamedQuery &query, bool ampulheta, const VinculaParametros &vincula)
{
    // The null text tells abre to keep the query's current SQL and parameters.
    return abreConsulta(query, nullptr, ampulheta, vincula);
}

bool AbreQuery(platform::db::Query &query, const QString &sql)
{
    Ampulheta cursor;
    try {
        abre(query, &sql);
        return true;
    } catch (const DbError &) {
        query.close();
        return false;
    }
}

QString ConsultaTexto(const QString &sql, const VinculaParametros &vincula,
                      platform::db::Transaction *transacao)
{
    auto query = NovaQuery();
    // Set before opening, so that the read runs in the caller's transaction and sees its
    // uncommitted changes.
    if (transacao)
        query->setTransaction(transacao);
    // A failure and a missing row both give an empty string, so the caller cannot tell them apart
    // from the result.
    if (!AbreConsulta(*query, sql, false, vincula) || query->eof())
        return QString();
    return query->field(0).asString();
}

} // namespace tavil::shared
