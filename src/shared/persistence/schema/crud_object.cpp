/*
 * Ties a client dataset, its provider and a direct insert command to one connection, and turns
 * failures into text for the user. Reads go from the dataset through the provider, while inserts
 * made with gravarInsert go straight to the command. Both can be placed in a caller's transaction
 * with usarTransacao.
 */
#include "shared/persistence/schema/crud_object.h"

#include "platform/core/message_hook.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/dataset_error.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "shared/persistence/schema/ddl_types.h"
#include "shared/persistence/schema/statement_runners.h"

namespace tavil::shared {

using namespace platform;

QString textoErro(const std::exception &erro)
{
    if (const auto *e = dynamic_cast<const db::DbError *>(&erro))
        return e->message();
    if (const auto *e = dynamic_cast<const dataset::DataSetError *>(&erro))
        return e->message();
    if (const auto *e = dynamic_cast<const EPersistencia *>(&erro))
        return e->mensagem();
    return QString::fromUtf8(erro.what());
}

void mostrarErro(const std::exception &erro)
{
    messageHook().showMessage(textoErro(erro), MessageKind::Error, QString());
}

TCrudObject::TCrudObject(QObject *_aAOwner, db::Connection *_aConnection)
    : QObject(_aAOwner), m_connection(_aConnection)
{
    if (!m_connection)
        return;
    m_provider = std::make_unique<dataset::Provider>(*m_connection);
    m_query = std::make_unique<dataset::ClientDataSet>();
    m_query->objectName = QStringLiteral("Query");
    // The dataset points to the provider, which the header declares first so that it is destroyed
    // after the dataset.
    m_query->setProvider(m_provider.get());
    m_execute = std::make_unique<db::Query>(*m_connection);
}

TCrudObject::~TCrudObject() = default;

void TCrudObject::setCommandSQlInsert(const QString &texto)
{
    if (!m_execute)
        return;
    QString sql = texto;
    // ":NEW_ID" becomes ":ID", the name under which TTabela::gravarInsert looks up the parameter
    // of column ID.
    sql.replace(QStringLiteral(":NEW_"), QStringLiteral(":"));
    m_execute->setSql(RemoverQuebrasDeLinha(sql));
}

void TCrudObject::gravarInsert()
{
    if (!m_execute)
        return;
    // Clears on every way out, so a failed insert leaves no value behind for the next one.
    struct LimpaParametros
    {
        db::Query &q;
        ~LimpaParametros() { q.clearParams(); }
    } limpa{*m_execute};
    try {
        m_execute->execute();
    } catch (const std::exception &e) {
        mostrarErro(e);
        throw;
    }
}

bool TCrudObject::navegavel() const
{
    return m_query && m_query->state() == dataset::DataSetState::Browse;
}

void TCrudObject::proximo()
{
    if (navegavel())
        m_query->next();
}

void TCrudObject::anterior()
{
    if (navegavel())
        m_query->prior();
}

void TCrudObject::primeiro()
{
    if (navegavel())
        m_query->first();
}

void TCrudObject::ultimo()
{
    if (navegavel())
        m_query->last();
}

// Without a query this answers true, so a loop that runs until the end stops at once.
bool TCrudObject::getEof() const
{
    return !m_query || m_query->eof();
}

// The pointer is kept, not owned: pass null before the transaction is destroyed, or later
// statements would use a dead one.
void TCrudObject::usarTransacao(db::Transaction *transacao)
{
    m_transacao = transacao;
    if (!m_connection)
        return;
    m_execute->setTransaction(transacao);
    m_provider->query().setTransaction(transacao);
}

TCrudObjectTabela::TCrudObjectTabela(QObject *_aAOwner, db::Connection *_aConnection)
    : TCrudObject(_aAOwner, _aConnection)
{
    if (QueryProvider())
        QueryProvider()->setUpdateStatements(&m_updateObject);
}

} // namespace tavil::shared
