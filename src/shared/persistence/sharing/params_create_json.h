#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "shared/persistence/sharing/gerador_ddl_mu.h"

namespace tavil::platform::dataset {
class ClientDataSet;
}
namespace tavil::platform::db {
class Query;
}

namespace tavil::shared {

class TTabela;
class TTavilField;

// Where the documents of an exchange go (carried; the engine does not read it).
enum class TDestinoJson { TDJArquivo, TDJRedis };

// A destination key: its name inside the store keys, and whether this company reads its hash.
class TChave
{
public:
    TChave(const QString &_aValor, bool _aLocal) : Valor(_aValor), Local(_aLocal) {}
    QString Valor;
    bool Local = false;
};

// One received entry: its field name in the Redis hash and the row's JSON document.
class TJsonValuesRedis
{
public:
    TJsonValuesRedis(const QString &_aKey, const QString &_aValue) : m_key(_aKey), m_value(_aValue) {}
    const QString &Key() const { return m_key; }
    const QString &Value() const { return m_value; }

private:
    QString m_key;
    QString m_value;
};

// Where the store is and which destinations an exchange uses.
class TParamConexaoRedis
{
public:
    TParamConexaoRedis();
    ~TParamConexaoRedis();

    QString Banco = QStringLiteral("db0"); // first part of every store key (no database is selected)
    QString SenhaServer;                   // AUTH before any command when not empty; never shown
    QString IP;
    int Porta = 0;
    std::vector<TChave> Chaves;
    std::vector<TJsonValuesRedis> JsonValuesRedis; // entries received by the last import
    bool LimparChave = true; // the change-log mark statements are handed back with the others

    // The work dataset of the statement builder (rebuilt by every gerarDDLRegistros).
    platform::dataset::ClientDataSet *DataSet() const { return m_dataSet.get(); }

private:
    friend class TConstrutorDDLRegistros;
    std::unique_ptr<platform::dataset::ClientDataSet> m_dataSet;
};

// A statement built from received rows: its text (traces, "saidacommands.txt"), its bound form (what
// runs) and the received entries (positions in JsonValuesRedis) it carries.
struct TComandoRecebido
{
    QString texto;
    TComandoMU comando;
    bool atualizacao = false; // an update of the shared table (not an insert, not a mark)
    std::vector<int> entradas;
};

// A received entry that produced no statement, and why.
struct TEntradaRecusada
{
    int entrada = -1;
    QString erro;
};

// The parameters of one exchange (created by its caller and handed to SaveToRedis or LoadRedisFromJson).
class TParamsCreateJson
{
public:
    TParamsCreateJson();
    ~TParamsCreateJson();

    TParamConexaoRedis &ParamsConexaoRedis() { return m_conexao; }
    const TParamConexaoRedis &ParamsConexaoRedis() const { return m_conexao; }
    bool Subscribe = false;
    TDestinoJson DestinoJson = TDestinoJson::TDJRedis;

    // Turns the received entries (all rows of `_aTabela`'s table) into the statements that bring the
    // local table up to date, in groups of 50: an insert for a key the table lacks (the first time in
    // the group), an update otherwise, and (with LimparChave) after all of them the statements that mark
    // the rows' change-log entries as synchronised. `_aLista` is emptied first and receives the
    // statements' texts; `_aQuery` runs the existence look-ups on the local database.
    void gerarDDLRegistros(TTabela &_aTabela, QStringList &_aLista, platform::db::Query &_aQuery);
    // The same with the bound forms and the entries each statement carries; `recusadas` receives the
    // entries that produced nothing (a malformed document, a value of the wrong kind, a missing key).
    void gerarDDLRegistros(TTabela &_aTabela, std::vector<TComandoRecebido> &comandos,
                           std::vector<TEntradaRecusada> &recusadas, platform::db::Query &_aQuery);

    // The existence query of a row and its mark statement, in text (for a row with key 15 in ID_CLIENTE
    // of tb_cliente: "Select count(*) as qtd, 15 as ID_CLIENTE from tb_cliente where  ID_CLIENTE = 15").
    static QString montaConsultaExistencia(const TTabela &tabela, const QVariantList &chaves,
                                           QString *marcacao = nullptr);

private:
    TParamConexaoRedis m_conexao;
};

// The key columns of a table: PK, UNQ or UNQ_VIRTUAL, and not IGNORE_UNQ, in declaration order.
std::vector<TTavilField *> camposChave(const TTabela &tabela);
// Whether a key column is taken as text (text kinds) rather than as a 64-bit integer.
bool chaveTexto(const TTavilField *campo);

} // namespace tavil::shared
