#pragma once

// The shared table of the exchange tests and a progress sink that records its calls.

#include <memory>
#include <ostream>

#include <QStringList>

#include "platform/db/connection.h"
#include "shared/persistence/sharing/tabela_json.h"

// Readable texts in the test failures.
inline void PrintTo(const QString &texto, std::ostream *os)
{
    *os << '"' << texto.toStdString() << '"';
}

namespace tavil::test {

// tb_teste: ID (key), NOME (not null), VALOR (currency), DATA (date), MOMENTO (date-time), NAOGERARLOG.
class Ttb_teste : public shared::TTabelaJson
{
public:
    explicit Ttb_teste(platform::db::Connection *conn);
};

// Creates tb_teste and tb_teste_log from the DDL the class writes (once per database) and empties them.
void prepararTbTeste(platform::db::Connection &conn);

// Records "max N caption" and "inc" for each call.
class ProgressoGravado : public shared::TCrudProgressObject
{
public:
    QStringList chamadas;
    void IncrementProgress(int _aInc) override { chamadas << QStringLiteral("inc %1").arg(_aInc); }
    void MaxProgress(int _aMax, const QString &_aMensagem) override
    {
        chamadas << QStringLiteral("max %1 %2").arg(_aMax).arg(_aMensagem);
    }
    // The captions only.
    QStringList legendas() const;
};

// A received document of tb_teste (NOME left out when empty).
QString documento(int id, const QString &nome, const QString &valor = QStringLiteral("1,50"));

} // namespace tavil::test
