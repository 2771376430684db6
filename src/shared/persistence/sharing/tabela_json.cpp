/*
 * Moves the rows of a table's main query to and from Redis hashes, one JSON document per hash
 * field. Export serialises every row first, posts the documents to each destination in turn, and
 * only then marks the change-log entries of the rows that reached them all. Import gathers the
 * hashes flagged as local, has the parameters object turn them into statements, runs these in
 * batches and deletes the entries that met no error. Both directions build the store key with
 * getChaveRedis and track rows by position, so the parallel lists must keep their order. Store
 * errors end up as progress messages or are dropped, not thrown to the caller.
 */
#include "shared/persistence/sharing/tabela_json.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QtEndian>

#include <nlohmann/json.hpp>

#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "platform/core/program_folder.h"
#include "platform/core/sleeper.h"
#include "platform/dataset/client_dataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/redis/redis_client.h"
#include "shared/persistence/schema/sql_identifier.h"
#include "shared/persistence/sharing/comandos_recebidos.h"

namespace tavil::shared {

using namespace platform;
using dataset::ClientDataSet;

namespace {

// Serves twice: as the channel name, and as the suffix of the store key that holds the UTF-16LE
// copies.
const QByteArray kCanal = QByteArrayLiteral("Tavil.web");
// Upper limit of statements per batch on import: 2500 statements run as 1000, 1000 and 500.
constexpr int kTamanhoBatelada = 1000;

// Writes an output file of the exchange into the program folder, only with the trace switch on, readable
// by its owner only; it replaces the one of the last run.
void gravarSaida(const QString &nome, const QStringList &linhas)
{
    if (!RastroLigado())
        return;
    const QString caminho = programFolder() + QLatin1Char('/') + nome;
    // The old file goes first because the permissions apply only to a file being created. NewOnly
    // then refuses to open one that could not be removed, so a file with other permissions is not
    // reused; in that case nothing is written.
    QFile::remove(caminho);
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return;
    for (const QString &linha : linhas)
        arquivo.write(linha.toUtf8() + "\r\n");
}

// Becomes the tail of each hash field name. HSET overwrites an existing field, so the time keeps a
// later export from replacing entries of the same table and row position still waiting in the
// store.
QString agora()
{
    return FormatDateTime(QStringLiteral("ddmmyy hh:nn:ss:zzzz"), TDateTime::now());
}

// Low byte first and no byte order mark: "é" (U+00E9) gives E9 00. A character outside the basic
// plane is two QChars and so gives four bytes.
QByteArray utf16le(const QString &texto)
{
    QByteArray bytes;
    bytes.reserve(texto.size() * 2);
    for (const QChar c : texto) {
        char par[2];
        qToLittleEndian<quint16>(c.unicode(), par);
        bytes.append(par, 2);
    }
    return bytes;
}

redis::RedisConnectionParams parametrosRedis(const TParamConexaoRedis &p)
{
    redis::RedisConnectionParams r;
    r.host = p.IP;
    r.port = p.Porta;
    r.password = p.SenhaServer;
    return r;
}

// The progress object is optional. Besides setting the length of a run, this is how the exchange
// reports store errors and entries not applied, with a maximum of 1 and the message as text.
void progressoMax(const std::shared_ptr<TCrudProgressObject> &progresso, int maximo, const QString &texto)
{
    if (progresso)
        progresso->MaxProgress(maximo, texto);
}

void progressoInc(const std::shared_ptr<TCrudProgressObject> &progresso)
{
    if (progresso)
        progresso->IncrementProgress(1);
}

bool tipoBlob(FieldType tipo)
{
    return tipo == ftBlob || tipo == ftMemo || tipo == ftGraphic || tipo == ftFmtMemo || tipo == ftWideMemo ||
           tipo == ftOraBlob || tipo == ftOraClob || tipo == ftTypedBinary;
}

// The key condition of the current row of the main query, in text and bound.
struct CondicaoChave
{
    // Starts with " where ", whereas `bound` holds bare conditions that the caller joins.
    QString texto;
    QStringList bound;
    // Same order as `bound`: the element at position n is the value of :Pn.
    std::vector<TComandoMU::Parametro> parametros;
};

// Restores the cursor of the main query on the way out.
struct RestauraPosicao
{
    // Holds a record number, not a bookmark, so it must be created after any refresh of the
    // dataset. On an empty dataset, or if the rows became fewer than the number, the cursor is
    // left where it is.
    ClientDataSet *ds;
    int registro;
    ~RestauraPosicao()
    {
        if (ds && ds->active() && registro > 0 && registro <= ds->recordCount())
            ds->setRecNo(registro);
    }
};

} // namespace

QString registroJson(const ClientDataSet &ds)
{
    // The ordered variant keeps the members in column order; the plain json type would sort them
    // by name.
    nlohmann::ordered_json objeto = nlohmann::ordered_json::object();
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const dataset::Field &campo = ds.field(i);
        // Tested before visibility and null, so even a hidden or empty blob column ends the
        // document and the columns after it are not sent. Columns to be exchanged must come before
        // the first blob in the query.
        if (tipoBlob(campo.dataType()))
            break;
        // A null is left out rather than written as null, so the document alone does not tell a
        // null column from a hidden one.
        if (!campo.visible() || campo.isNull())
            continue;
        const std::string nome = campo.fieldName().toStdString();
        const QVariant v = campo.value();
        switch (campo.dataType()) {
        case ftSmallint:
        case ftInteger:
        case ftLargeint:
        case ftWord:
        case ftAutoInc:
        case ftShortint:
        case ftByte:
        case ftLongWord:
            objeto[nome] = campo.asInteger();
            break;
        case ftFloat:
        case ftSingle:
        case ftExtended:
            objeto[nome] = campo.asFloat();
            break;
        case ftBoolean:
            objeto[nome] = campo.asBoolean();
            break;
        // Sent as text with two to four decimals, which avoids the rounding of a binary
        // floating-point number.
        case ftCurrency:
        case ftBCD:
        case ftFMTBcd:
            objeto[nome] = FormatFloat(QStringLiteral("0.00##"), campo.asCurrency()).toStdString();
            break;
        case ftDate:
            objeto[nome] = v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
            break;
        case ftTime:
            objeto[nome] = v.toTime().toString(QStringLiteral("HH:mm:ss")).toStdString();
            break;
        case ftDateTime:
        case ftTimeStamp:
            objeto[nome] = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
            break;
        default:
            objeto[nome] = campo.asString().toStdString();
        }
    }
    return QString::fromStdString(objeto.dump());
}

TTabelaJson::TTabelaJson(QObject *_aAOwner, db::Connection *_aConnection, const QString &_aNomeClasse)
    : TTabela(_aAOwner, _aConnection, _aNomeClasse), Pausa([](int ms) { platform::sleepFor(std::chrono::milliseconds(ms)); })
{
}

QString TTabelaJson::getNomeTabelaEntidade() const
{
    QString nome = NomeTabela();
    // Takes out "_log" wherever it stands, in any letter case: "tb_cliente_log" gives
    // "TB_CLIENTE". The result is the last part of the store key, so exporter and importer must
    // derive the same name or the import reads another hash.
    nome.remove(QStringLiteral("_log"), Qt::CaseInsensitive);
    return nome.toUpper();
}

QString TTabelaJson::getNomeTabelaLog() const
{
    // The suffix stays in lower case after the upper-case entity ("TB_CLIENTE_log"). The mark
    // statements do not use this name; they append "_log" to NomeTabela().
    return getNomeTabelaEntidade() + QStringLiteral("_log");
}

// With Banco "db0", a destination "filial2" and table tb_cliente the key is
// "db0.filial2.TB_CLIENTE". An index outside Chaves throws std::out_of_range.
QString TTabelaJson::getChaveRedis(const TParamsCreateJson &_aParams, int _aIndice) const
{
    const TParamConexaoRedis &c = _aParams.ParamsConexaoRedis();
    return c.Banco + QLatin1Char('.') + c.Chaves.at(std::size_t(_aIndice)).Valor + QLatin1Char('.') +
           getNomeTabelaEntidade();
}

namespace {

// Reads the key values from the row the cursor is on, so callers position the query first. For
// ID_CLIENTE = 15 it yields the text " where ID_CLIENTE = 15", the bound condition "ID_CLIENTE =
// :P0" and the parameter 15; a second key column adds " and ..." and :P1.
CondicaoChave condicaoChave(const TTabela &tabela)
{
    CondicaoChave c;
    const ClientDataSet *ds = tabela.Query();
    for (const TTavilField *f : camposChave(tabela)) {
        // A column name cannot be a bound parameter and goes into the SQL text itself, hence the
        // check on the name in both forms.
        const QString nome = exigirIdentificador(f->Field());
        const dataset::Field &campo = ds->fieldByName(nome);
        const bool texto = chaveTexto(f);
        QString valor = campo.asString();
        // The text form needs its own quoting: O'Neil becomes 'O''Neil'. The bound form below
        // takes the raw value.
        if (texto)
            valor = QLatin1Char('\'') + QString(valor).replace(QLatin1Char('\''), QStringLiteral("''")) +
                    QLatin1Char('\'');
        else
            valor = QString::number(campo.asInteger());
        c.texto += (c.texto.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ")) + nome +
                   QStringLiteral(" = ") + valor;
        c.bound << nome + QStringLiteral(" = :P%1").arg(c.parametros.size());
        c.parametros.push_back({texto ? QVariant(campo.asString()) : QVariant(campo.asInteger()),
                                texto ? ftString : ftLargeint});
    }
    // Without a key column the text form would have no where clause and would mark the whole log
    // table, so this stops with an exception.
    if (c.parametros.empty())
        throw EPersistencia(QStringLiteral("A tabela %1 não tem coluna chave").arg(tabela.NomeTabela()));
    c.texto = RemoverQuebrasDeLinha(c.texto);
    return c;
}

} // namespace

QString TTabelaJson::getSqlSincronizaLog() const
{
    // The three values go in through a single arg call, which substitutes them in one pass; with
    // chained calls a "%2" inside a key value would be taken for a placeholder.
    return QStringLiteral("update %1_log set %2 = 1 %3;")
        .arg(NomeTabela(), QStringLiteral("SINC_LOG"), condicaoChave(*this).texto);
}

// Only the parameters differ from row to row; the SQL text is the same for the whole table, which
// marcarSincronizados relies on to prepare it once.
TComandoMU TTabelaJson::getComandoSincronizaLog() const
{
    CondicaoChave c = condicaoChave(*this);
    TComandoMU comando;
    comando.sql =
        QStringLiteral("update %1_log set SINC_LOG = 1 where ").arg(exigirIdentificador(NomeTabela())) +
        c.bound.join(QStringLiteral(" and "));
    comando.parametros = std::move(c.parametros);
    return comando;
}

void TTabelaJson::marcarSincronizados(const std::vector<TComandoMU> &marcas)
{
    if (marcas.empty() || !getConnection())
        return;
    try { // one transaction; a failure leaves every entry pending, silently
        db::Transaction transacao(*getConnection());
        db::Query q(*getConnection(), &transacao);
        for (const TComandoMU &m : marcas) {
            if (q.sql() != m.sql)
                q.setSql(m.sql); // the same text for every row: prepared once
            m.vincular(q);
            q.execute();
        }
        transacao.commit();
    } catch (const std::exception &) {
    }
}

QStringList TTabelaJson::getJson(bool _aResetLogs)
{
    // Works on the rows as already loaded, without the refresh that SaveToRedis does.
    QStringList documentos;
    ClientDataSet *ds = Query();
    if (!ds || !ds->active() || ds->isEmpty())
        return documentos;
    std::vector<TComandoMU> marcas;
    {
        RestauraPosicao posicao{ds, ds->recNo()};
        progressoMax(CrudProgressObject, ds->recordCount(),
                     QStringLiteral("Gerando arquivos de: ") + NomeTabela());
        for (ds->first(); !ds->eof(); ds->next()) {
            progressoInc(CrudProgressObject);
            // An error is shown and costs only its own row. The document is built before the mark,
            // so a row that cannot be serialised is not marked as synchronised.
            try {
                documentos << registroJson(*ds);
                if (_aResetLogs)
                    marcas.push_back(getComandoSincronizaLog());
            } catch (const std::exception &e) {
                mostrarErro(e);
            }
        }
    }
    // Runs after the block above has closed, when the cursor is already back on its record.
    marcarSincronizados(marcas);
    return documentos;
}

void TTabelaJson::SaveToRedis(TParamsCreateJson &_aParamsGerarJSon)
{
    const TParamConexaoRedis &conexao = _aParamsGerarJSon.ParamsConexaoRedis();
    QStringList saida;
    // Writes the trace in its destructor, so each way out of the method, early returns and
    // exceptions included, leaves the documents posted so far in the file.
    struct GravaSaida
    {
        QStringList &linhas;
        ~GravaSaida() { gravarSaida(QStringLiteral("saidaRedis.txt"), linhas); }
    } gravaSaida{saida};

    redis::RedisClient cliente;
    // Connecting comes before the rows are touched: if the store cannot be reached, nothing is
    // refreshed, sent or marked.
    try {
        cliente.connect(parametrosRedis(conexao));
    } catch (const redis::RedisError &e) {
        progressoMax(CrudProgressObject, 1, QStringLiteral("Erro ao postar no REDIS: ") + e.mensagem());
        return;
    }
    ClientDataSet *ds = Query();
    if (!ds || !ds->active())
        return;
    ds->refresh();
    if (ds->isEmpty())
        return;

    // documentos[i] and marcas[i] belong to the same row. All rows are serialised before the first
    // write, so an exception here leaves the method with nothing posted or marked.
    QStringList documentos;
    std::vector<TComandoMU> marcas;
    {
        RestauraPosicao posicao{ds, ds->recNo()};
        const int total = ds->recordCount();
        progressoMax(
            CrudProgressObject, total,
            QStringLiteral("Enviando novas informações de: %1 = %2 registros").arg(NomeTabela()).arg(total));
        for (ds->first(); !ds->eof(); ds->next()) {
            progressoInc(CrudProgressObject);
            documentos << registroJson(*ds);
            marcas.push_back(getComandoSincronizaLog());
        }
    }

    // Rows whose documents reached every destination are the ones marked.
    int completos = int(documentos.size());
    QStringList publicar;
    for (int d = 0; d < int(conexao.Chaves.size()) && completos > 0; ++d) {
        const QString chave = getChaveRedis(_aParamsGerarJSon, d);
        progressoMax(CrudProgressObject, int(documentos.size()),
                     QStringLiteral("Enviando novas informações de %1 do %2 para o servidor remoto: ")
                         .arg(NomeTabela(), conexao.Chaves[std::size_t(d)].Valor));
        // Declared outside the try because the handler needs the position of the row that failed.
        int j = 0;
        try {
            for (; j < int(documentos.size()); ++j) {
                progressoInc(CrudProgressObject);
                const QByteArray documento = documentos[j].toUtf8();
                // The row position keeps rows written within the same instant apart. The time is
                // taken again for the channel copy below, so the two field names of a row can
                // differ.
                cliente.hset(chave.toUtf8(),
                             (NomeTabela() + QLatin1Char('_') + QString::number(j) + agora()).toUtf8(),
                             documento);
                saida << documentos[j];
                if (ChanelSubscribe)
                    cliente.hset((chave + QString::fromLatin1(kCanal)).toUtf8(),
                                 (NomeTabela() + QLatin1Char('_') + QString::number(j) + agora()).toUtf8(),
                                 utf16le(documentos[j]));
                if (Pausa)
                    Pausa(1);
            }
            // Reached only when every row went to this destination; one that stopped halfway is
            // not announced.
            publicar << chave;
        } catch (const redis::RedisError &) { // the first error ends the posting
            // With 10 rows, a first destination complete and a second failing at j = 4, completos
            // becomes 4: rows 0 to 3 reached both and are marked, while the others stay pending
            // for a later export.
            completos = std::min(completos, j);
            break;
        }
    }
    // Announced after the writes, so a subscriber that reacts at once finds the hash filled. A
    // publishing error is dropped and does not stop the marking, since the documents are already
    // stored.
    if (ChanelSubscribe) {
        try {
            for (const QString &chave : publicar)
                cliente.publish(kCanal, chave.toUtf8());
        } catch (const redis::RedisError &) {
        }
    }
    // Cuts the marks down to the leading rows that reached every destination.
    marcas.resize(std::size_t(std::max(completos, 0)));
    marcarSincronizados(marcas);
}

void TTabelaJson::LoadRedisFromJson(TParamsCreateJson &_aParamsGerarJSon, bool _aGerarLog)
{
    TParamConexaoRedis &conexao = _aParamsGerarJSon.ParamsConexaoRedis();
    auto &entradas = conexao.JsonValuesRedis;
    // `entradas` refers to the list inside the parameters object, which gerarDDLRegistros also
    // reads. Statements and refusals point into it by position, so nothing may be added or removed
    // until the method ends; this guard empties it on the way out.
    struct Limpa
    {
        std::vector<TJsonValuesRedis> &entradas;
        ~Limpa() { entradas.clear(); }
    } limpa{entradas};
    entradas.clear();

    redis::RedisClient cliente;
    try {
        cliente.connect(parametrosRedis(conexao));
        for (int d = 0; d < int(conexao.Chaves.size()); ++d) {
            // Hashes meant for other companies are not read.
            if (!conexao.Chaves[std::size_t(d)].Local)
                continue;
            for (const auto &[campo, valor] : cliente.hgetall(getChaveRedis(_aParamsGerarJSon, d).toUtf8()))
                entradas.emplace_back(QString::fromUtf8(campo), QString::fromUtf8(valor));
        }
    } catch (const redis::RedisError &e) {
        progressoMax(CrudProgressObject, 1, QStringLiteral("Erro ao buscar na base REDIS: ") + e.mensagem());
        return;
    }
    if (entradas.empty() || !getConnection())
        return;

    // Kept outside the try, so statements built before an exception are still run below.
    std::vector<TComandoRecebido> comandos;
    std::vector<TEntradaRecusada> recusadas;
    try {
        db::Query consulta(*getConnection());
        _aParamsGerarJSon.gerarDDLRegistros(*this, comandos, recusadas, consulta);
    } catch (const std::exception &) {
        // the entries of the failed group are among the refused ones
    }
    progressoMax(CrudProgressObject, int(comandos.size()),
                 QStringLiteral("Recebendo Novas Informações de: ") + NomeTabela());

    // One slot per received entry. An empty text means no error so far, and it is what later lets
    // the entry be deleted from the store.
    std::vector<QString> falhas(entradas.size());
    for (const TEntradaRecusada &r : recusadas)
        falhas[std::size_t(r.entrada)] = r.erro;
    // Points at elements of `comandos`, which therefore must not grow or be reordered while
    // batches run.
    std::vector<TComandoRecebido *> batelada;
    auto executar = [&] {
        QStringList textos;
        for (const TComandoRecebido *c : batelada)
            textos << c->texto;
        // Written before the batch runs, so the trace shows its statements even when they fail.
        gravarSaida(QStringLiteral("saidacommands.txt"), textos);
        // f.indice counts within the batch, not the whole import: the third statement of the
        // second batch is 2, not 1002. The failure goes to every entry the statement carries, and
        // the first error recorded for an entry is kept. An entry carried by several statements
        // thus stays in the store if one of them fails.
        for (const TFalhaComando &f : ExecutarComandosRecebidos(batelada, *getConnection()))
            for (int entrada : batelada[std::size_t(f.indice)]->entradas)
                if (falhas[std::size_t(entrada)].isEmpty())
                    falhas[std::size_t(entrada)] = f.erro;
        batelada.clear();
    };
    for (TComandoRecebido &c : comandos) {
        progressoInc(CrudProgressObject);
        // Done before the statement joins the batch, so the trace and the execution both see its
        // result.
        aplicarNaoGerarLog(c, _aGerarLog);
        batelada.push_back(&c);
        if (int(batelada.size()) == kTamanhoBatelada)
            executar();
    }
    // Runs the remainder that did not fill a batch.
    executar();

    // The consumed entries leave the store; the others stay for a later import.
    std::vector<QByteArray> consumidas;
    for (std::size_t i = 0; i < entradas.size(); ++i) {
        if (falhas[i].isEmpty())
            consumidas.push_back(entradas[i].Key().toUtf8());
        else
            progressoMax(CrudProgressObject, 1,
                         QStringLiteral("Registro %1 de %2 não aplicado, mantido para nova tentativa: %3")
                             .arg(entradas[i].Key(), NomeTabela(), falhas[i]));
    }
    // Deletion comes after the statements have run, so an interruption in between repeats work
    // rather than losing rows: entries left behind are received again, and since their keys now
    // exist locally they turn into updates.
    try {
        for (int d = 0; d < int(conexao.Chaves.size()); ++d)
            cliente.hdel(getChaveRedis(_aParamsGerarJSon, d).toUtf8(), consumidas);
    } catch (const redis::RedisError &e) {
        progressoMax(CrudProgressObject, 1, QStringLiteral("Erro ao buscar na base REDIS: ") + e.mensagem());
    }
}

TRetornoExecuteLog *TTabelaJson::PostFromJson(const QStringList &)
{
    return nullptr;
}

} // namespace tavil::shared
