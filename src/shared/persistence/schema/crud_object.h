#pragma once

#include <memory>

#include <QObject>
#include <QString>

#include "platform/dataset/provider.h"

namespace tavil::platform::db {
class Connection;
class Query;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::platform::dataset {
class ClientDataSet;
}

namespace tavil::shared {

// Row navigation of a persistence object, whatever its class.
class ICrud
{
public:
    virtual ~ICrud() = default;
    virtual void abrir() = 0;
    virtual void proximo() = 0;
    virtual void anterior() = 0;
    virtual void primeiro() = 0;
    virtual void ultimo() = 0;
    virtual void fechar() = 0;
};

// Navigation plus saving and deleting.
class ICrudTabela : public virtual ICrud
{
public:
    virtual void gravar() = 0;
    virtual void deletar() = 0;
};

// Where long table operations report their progress (a progress window, for example). Held through a
// shared pointer: the table keeps it while set.
class TCrudProgressObject
{
public:
    virtual ~TCrudProgressObject() = default;
    virtual void IncrementProgress(int _aInc) = 0;
    virtual void MaxProgress(int _aMax, const QString &_aMensagem) = 0;
};

// The database plumbing of every table object: on the connection given (not owned; may be absent) it
// owns the main query (a client dataset read through its provider), the direct insert command
// `Execute` (committing each run at once) and offers row navigation and the direct insert. Without a
// connection there is no query nor command: only schema work is possible.
class TCrudObject : public QObject, public virtual ICrud
{
public:
    TCrudObject(QObject *_aAOwner, platform::db::Connection *_aConnection);
    ~TCrudObject() override;

    platform::db::Connection *getConnection() const { return m_connection; }
    virtual QObject *getOwner() const { return parent(); }

    // The main query (null without a connection) and its provider.
    platform::dataset::ClientDataSet *Query() const { return m_query.get(); }
    platform::dataset::Provider *QueryProvider() const { return m_provider.get(); }
    // The direct insert command (null without a connection).
    platform::db::Query *Execute() const { return m_execute.get(); }

    // The text of the direct insert command: every ":NEW_" becomes ":" and the line breaks go, so an
    // insert written for the update object gets parameters named after the columns. Nothing without a
    // connection.
    void setCommandSQlInsert(const QString &texto);

    // Builds every statement; the argument: filter the main select by every value set (true) or by the
    // key values only (false).
    virtual void gerarSql(bool _aWhereCompleto) = 0;
    // Runs the direct insert command once. A failure is shown to the user and raised again; the
    // command's parameters are cleared in every case.
    virtual void gravarInsert();
    void abrir() override = 0;
    void proximo() override;
    void anterior() override;
    void primeiro() override;
    void ultimo() override;
    void fechar() override = 0;
    virtual bool getEof() const;

    // Runs every statement of the object (reads, look-ups, writes) in the transaction given, which the
    // caller commits; null: each statement in its own, as usual.
    virtual void usarTransacao(platform::db::Transaction *transacao);
    platform::db::Transaction *transacao() const { return m_transacao; }

protected:
    // Whether the main query is open and browsing (not editing or inserting).
    bool navegavel() const;

private:
    platform::db::Connection *m_connection;
    std::unique_ptr<platform::dataset::Provider> m_provider;
    std::unique_ptr<platform::dataset::ClientDataSet> m_query;
    std::unique_ptr<platform::db::Query> m_execute;
    platform::db::Transaction *m_transacao = nullptr;
};

// Adds the update object: the insert, modify, delete and refetch statements through which rows posted
// to or deleted from the main query reach the database (":NEW_X" new values, ":OLD_X" values as read).
class TCrudObjectTabela : public TCrudObject, public ICrudTabela
{
public:
    TCrudObjectTabela(QObject *_aAOwner, platform::db::Connection *_aConnection);

    platform::dataset::UpdateStatements &UpdateObject() { return m_updateObject; }
    const platform::dataset::UpdateStatements &UpdateObject() const { return m_updateObject; }

    void gravar() override = 0;
    void deletar() override = 0;

private:
    platform::dataset::UpdateStatements m_updateObject;
};

// The text of an error as shown to the user.
QString textoErro(const std::exception &erro);
// Shows an error's text to the user (the message box of the persistence objects).
void mostrarErro(const std::exception &erro);

} // namespace tavil::shared
