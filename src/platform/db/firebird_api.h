#pragma once

// Internal to platform/db: access to the Firebird client's interfaces and the conversion of its
// status vectors into DbError. Not included by other folders (they see only our own headers).

#include <firebird/Interface.h>

#include <QByteArray>

#include "platform/db/db_error.h"

namespace tavil::platform::db::fb {

// The client's master interface; the first call loads and initialises the client library (after this,
// changes to the FIREBIRD environment are no longer seen).
Firebird::IMaster *master();
Firebird::IUtil *util();
bool clientStarted();

// A DbError built from a status vector.
DbError errorFromStatus(const Firebird::IStatus *status);

// Runs `f` with a throwing status wrapper and turns the client's exception into a DbError.
template <typename F> auto guarded(F &&f)
{
    Firebird::ThrowStatusWrapper status(master()->getStatus());
    struct Dispose
    {
        Firebird::ThrowStatusWrapper &s;
        ~Dispose() { s.dispose(); }
    } dispose{status};
    try {
        return f(&status);
    } catch (const Firebird::FbException &e) {
        throw errorFromStatus(e.getStatus());
    }
}

// Builds a DPB or TPB.
class Xpb
{
public:
    explicit Xpb(unsigned kind);
    ~Xpb();
    Xpb(const Xpb &) = delete;
    Xpb &operator=(const Xpb &) = delete;

    void tag(unsigned char t);
    void integer(unsigned char t, int value);
    void string(unsigned char t, const QByteArray &value);
    unsigned length();
    const unsigned char *buffer();

private:
    Firebird::IXpbBuilder *m_builder = nullptr;
};

} // namespace tavil::platform::db::fb
