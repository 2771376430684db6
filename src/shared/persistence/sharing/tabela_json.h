#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include "shared/persistence/schema/statement_runners.h"
#include "shared/persistence/schema/tabela.h"
#include "shared/persistence/sharing/params_create_json.h"

namespace tavil::platform::dataset {
class ClientDataSet;
}

namespace tavil::shared {

// The JSON document of the current record of a dataset: one flat object, one member per visible column
// whose value is not null, in column order; texts as strings, integers and floats as numbers, booleans
// as true/false, currency and BCD as text "0.00##", dates "yyyy-mm-dd", times "hh:nn:ss", date-times
// "yyyy-mm-dd hh:nn:ss". A blob or graphic column ends the document.
QString registroJson(const platform::dataset::ClientDataSet &dataSet);

// A shared table whose rows the companies of a group exchange through the sharing central's Redis
// store: an export writes every row of the open query as a JSON document into one hash per destination
// ("<Banco>.<destination>.<ENTITY>") and marks the rows' change-log entries as synchronised; an import
// reads the hashes meant for this company, inserts or updates the rows with bound statements, and
// removes the consumed entries from the store. Entries whose statements failed, and malformed
// documents, stay in the store for a later import and are reported through the progress object.
//
// With "gerarlog.ini" in the program folder the last export's documents are written to
// "saidaRedis.txt" and the last batch of statements of an import to "saidacommands.txt" (both in the
// program folder, readable by their owner only); without it nothing is written.
class TTabelaJson : public TTabela
{
public:
    TTabelaJson(QObject *_aAOwner, platform::db::Connection *_aConnection,
                const QString &_aNomeClasse = QStringLiteral("TTabelaJson"));

    // Every exported row is also written to "<store key>Tavil.web" (as UTF-16LE bytes) and each
    // destination's store key is published on the channel "Tavil.web".
    bool ChanelSubscribe = false;

    // The table name without any "_log", in upper case.
    virtual QString getNomeTabelaEntidade() const;
    QString getNomeTabelaLog() const;
    // "<Banco>.<Valor of destination _aIndice>.<entity name>".
    QString getChaveRedis(const TParamsCreateJson &_aParams, int _aIndice) const;
    // "update <table>_log set SINC_LOG = 1  where K = v;" for the current row of the main query (text
    // keys quoted, quotes doubled).
    QString getSqlSincronizaLog() const;
    // The same statement with the key values bound.
    TComandoMU getComandoSincronizaLog() const;

    // One document per row of the open main query; `_aResetLogs` marks the rows as synchronised.
    QStringList getJson(bool _aResetLogs);
    void SaveToRedis(TParamsCreateJson &_aParamsGerarJSon);
    void LoadRedisFromJson(TParamsCreateJson &_aParamsGerarJSon, bool _aGerarLog);
    // Declared by the exchange and doing nothing: always null.
    TRetornoExecuteLog *PostFromJson(const QStringList &_aJsonRegs);

    // The pause after each write to the store (1 ms); replaceable in tests.
    std::function<void(int)> Pausa;

private:
    void marcarSincronizados(const std::vector<TComandoMU> &marcas);
};

} // namespace tavil::shared
