/*
 * Turns the received JSON documents of one table into SQL commands: an insert when the key is not
 * in the database yet, an update otherwise, and a marking of the table's log for each. The
 * documents are loaded in groups into an in-memory dataset, one query counts which keys exist, and
 * the generators build each statement as text and in bound form. Nothing built here is run here;
 * the commands go back to the caller in a list. An entry that cannot be used goes to a second list
 * with its reason. The groups share one work dataset and the caller's query, so they must run one
 * after the other.
 */
#include "shared/persistence/sharing/params_create_json.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "platform/dataset/client_dataset.h"
#include "platform/db/query.h"
#include "platform/json/le_json_limitado.h"
#include "shared/persistence/schema/crud_object.h"
#include "shared/persistence/schema/sql_identifier.h"
#include "shared/persistence/schema/statement_runners.h"
#include "shared/persistence/schema/tabela.h"

namespace tavil::shared {

using namespace platform;
using dataset::ClientDataSet;

namespace {

// Limits both the rows held in the work dataset and the selects joined in one look-up. 120 entries
// make groups of 50, 50 and 20.
constexpr int kTamanhoLote = 50;

void mostrar(const QString &texto)
{
    messageHook().showMessage(texto, MessageKind::Error, QString());
}

// Writes a text as an SQL literal with its inner quotes doubled: D'Agua becomes 'D''Agua'. It
// serves the text forms only; the bound forms carry the value as a parameter.
QString aspas(const QString &texto)
{
    QString q = texto;
    q.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// A received JSON value in the work column's kind (the reverse of the row documents): texts, numbers,
// booleans; currency as text with "," or "."; dates "YYYY-MM-DD", times "hh:nn:ss", date-times
// "yyyy-mm-dd hh:nn:ss". Raises on a value of another kind.
QVariant valorRecebido(const nlohmann::json &v, const dataset::Field &campo)
{
    // Null is accepted for every kind of column and gives an invalid variant.
    if (v.is_null())
        return {};
    // Always throws, so the breaks after its calls are not reached. carregar catches the exception
    // and refuses that one document.
    auto recusar = [&campo] {
        throw std::runtime_error(
            QStringLiteral("valor inválido para a coluna %1").arg(campo.fieldName()).toStdString());
    };
    // Stays empty when the value is not a string. The date and time cases rely on this: an empty
    // text fails to parse, so a number is refused without a test of its own.
    const QString texto = v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
    switch (dataset::valueStorage(campo.dataType())) {
    case dataset::ValueStorage::Text:
        if (v.is_string())
            return texto;
        // A whole number is accepted in a text column as its digits, 42 as "42"; decimals and
        // booleans are refused.
        if (v.is_number_integer())
            return QString::number(v.get<qint64>());
        recusar();
        break;
    case dataset::ValueStorage::Integer:
    case dataset::ValueStorage::Boolean:
        // Only JSON integers pass: 1.0 and "1" are both refused for these columns.
        if (v.is_number_integer())
            return qint64(v.get<qint64>());
        if (v.is_boolean())
            return v.get<bool>();
        recusar();
        break;
    case dataset::ValueStorage::Real:
        if (v.is_number())
            return v.get<double>();
        recusar();
        break;
    case dataset::ValueStorage::Money: {
        // Integers are taken first so that they do not go through a double.
        if (v.is_number_integer())
            return QVariant::fromValue(Currency(v.get<long long>()));
        Currency c;
        // A text that does not parse as currency also fails the number test below and ends in
        // recusar.
        if (v.is_string() && Currency::tryParse(texto.trimmed(), &c))
            return QVariant::fromValue(c);
        if (v.is_number_float())
            return QVariant::fromValue(Currency::fromDouble(v.get<double>()));
        recusar();
        break;
    }
    case dataset::ValueStorage::Date: {
        // Only the first ten characters count, so a date column also takes a date-time:
        // "2024-03-15 10:20:00" gives 15 March 2024.
        const QDate d = QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
        if (!d.isValid())
            recusar();
        return d;
    }
    case dataset::ValueStorage::Time: {
        const QTime t = QTime::fromString(texto, QStringLiteral("HH:mm:ss"));
        if (!t.isValid())
            recusar();
        return t;
    }
    case dataset::ValueStorage::DateTime: {
        // The full form is tried first; a date alone is then taken as midnight, "2024-03-15" as
        // 2024-03-15 00:00:00. If that fails too, the value is refused.
        QDateTime dt = QDateTime::fromString(texto, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid())
            dt = QDateTime(QDate::fromString(texto, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
        if (!dt.isValid())
            recusar();
        return dt;
    }
    case dataset::ValueStorage::Bytes:
        if (v.is_string())
            return texto.toUtf8();
        recusar();
        break;
    }
    return {};
}

// The value handed to a generator: dates and times in the text form it reads.
QVariant valorGerador(const dataset::Field &campo)
{
    // Day first is the first order in which the generators read a date, so 5 March 2024 must go
    // out as "05/03/2024". Other kinds pass unchanged.
    const QVariant v = campo.value();
    switch (dataset::valueStorage(campo.dataType())) {
    case dataset::ValueStorage::Date:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case dataset::ValueStorage::DateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case dataset::ValueStorage::Time:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        return v;
    }
}

// Columns of these kinds are handed over as a whole field through addFieldValueBlob, without
// passing through valorGerador.
bool colunaBlob(FieldType tipo)
{
    return tipo == ftBlob || tipo == ftMemo || tipo == ftGraphic || tipo == ftWideMemo;
}

// The column of the work dataset for a table column.
void definirColuna(ClientDataSet &ds, const TTavilField *f)
{
    // A column name is written into the SQL text, where it cannot be a bound parameter, so it is
    // checked before the column exists in the work dataset.
    exigirIdentificador(f->Field());
    switch (f->getFieldType()) {
    case ftWord: // fixed-length text; no size, so a longer value reaches the database and fails there
        ds.addField(f->Field(), ftString, 0);
        break;
    case ftString:
        ds.addField(f->Field(), ftString, 0);
        break;
    case ftCurrency:
        ds.addField(f->Field(), ftCurrency, 0);
        break;
    default:
        ds.addField(f->Field(), f->getFieldType(), f->FieldSize());
    }
}

} // namespace

// Gives the columns that identify a row, in the table's field order. Key values are matched to
// them by position everywhere below, so this order must not change between calls. IGNORE_UNQ
// leaves a column out even when it is the primary key. The pointers are the table's own and must
// not outlive it.
std::vector<TTavilField *> camposChave(const TTabela &tabela)
{
    std::vector<TTavilField *> chaves;
    for (TTavilField *f : tabela.Fields())
        if ((f->PK() || f->UNQ || f->UNQ_VIRTUAL) && !f->IGNORE_UNQ)
            chaves.push_back(f);
    return chaves;
}

// Decides how a key value is written, bound and compared: as text for these two kinds, as a 64-bit
// integer for any other.
bool chaveTexto(const TTavilField *campo)
{
    return campo->getFieldType() == ftString || campo->getFieldType() == ftWord;
}

// Starts with an empty dataset because prepararDataSet closes the current one before replacing it.
TParamConexaoRedis::TParamConexaoRedis() : m_dataSet(std::make_unique<ClientDataSet>()) {}

// Defined here, where ClientDataSet is a complete type, as unique_ptr needs in order to delete it.
TParamConexaoRedis::~TParamConexaoRedis() = default;

TParamsCreateJson::TParamsCreateJson() = default;

TParamsCreateJson::~TParamsCreateJson() = default;

// Builds the look-up as text and, when asked, the marking of the log. For table T with key ID = 7
// they read, spacing aside, "Select count(*) as qtd, 7 as ID from T where ID = 7" and "update
// T_log set sinc_log = 1 where ID = 7;". The values must follow the order of camposChave, one for
// each column, since the loop stops at the shorter list.
QString TParamsCreateJson::montaConsultaExistencia(const TTabela &tabela, const QVariantList &chaves,
                                                   QString *marcacao)
{
    const auto campos = camposChave(tabela);
    QStringList itens;
    QString condicoes;
    for (std::size_t i = 0; i < campos.size() && i < std::size_t(chaves.size()); ++i) {
        const TTavilField *f = campos[i];
        const QString valor =
            chaveTexto(f) ? aspas(chaves[int(i)].toString()) : QString::number(chaves[int(i)].toLongLong());
        itens << QStringLiteral(" %1 as %2").arg(valor, f->Field());
        condicoes += (condicoes.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ")) +
                     QStringLiteral(" %1 = %2").arg(f->Field(), valor);
    }
    condicoes = RemoverQuebrasDeLinha(condicoes);
    // The conditions are inserted last, so a "%1" inside a key value is not taken for a
    // placeholder by a later arg.
    if (marcacao)
        *marcacao = QStringLiteral("update %1_log set sinc_log = %2 %3;")
                        .arg(tabela.NomeTabela())
                        .arg(1)
                        .arg(condicoes);
    return RemoverQuebrasDeLinha(QStringLiteral("Select count(*) as qtd,") + itens.join(QLatin1Char(',')) +
                                 QStringLiteral(" from ") + tabela.NomeTabela() + condicoes);
}

// The statement builder of one call.
class TConstrutorDDLRegistros
{
public:
    // Holds references only and lives for one call. The table name is checked here, before any
    // entry is read, and m_nome is the form used in the statements.
    TConstrutorDDLRegistros(TParamConexaoRedis &conexao, TTabela &tabela, db::Query &query)
        : m_conexao(conexao), m_tabela(tabela), m_query(query), m_chaves(camposChave(tabela)),
          m_nome(exigirIdentificador(tabela.NomeTabela()))
    {
    }

    // Runs the groups in received order and appends the log markings only after the commands of
    // all groups.
    void executar(std::vector<TComandoRecebido> &comandos, std::vector<TEntradaRecusada> &recusadas)
    {
        prepararDataSet();
        const auto &entradas = m_conexao.JsonValuesRedis;
        const int total = int(entradas.size());
        auto progresso = m_tabela.CrudProgressObject;
        if (progresso)
            progresso->MaxProgress(total, QStringLiteral("Gerando DDL ") + m_nome);
        std::vector<int> lote;
        for (int i = 0; i < total; ++i) {
            lote.push_back(i);
            if (progresso)
                progresso->IncrementProgress(1);
            if (int(lote.size()) == kTamanhoLote) {
                // What arrives here concerns the group as a whole, such as a failed look-up. All
                // its entries are recorded as refused and the next group still runs.
                try {
                    processaLote(lote, comandos, recusadas);
                } catch (const std::exception &e) {
                    mostrar(QStringLiteral("error: ") + textoErro(e));
                    for (int entrada : lote)
                        recusadas.push_back({entrada, textoErro(e)});
                }
                lote.clear();
            }
        }
        // Handles what is left after the full groups; with exactly 100 entries that is an empty
        // group, which returns at once. A failure here is recorded and then passed on, so the
        // markings below are not added, while the commands of earlier groups stay in the list.
        try {
            processaLote(lote, comandos, recusadas);
        } catch (const std::exception &e) {
            for (int entrada : lote)
                recusadas.push_back({entrada, textoErro(e)});
            throw;
        }
        if (progresso)
            progresso->MaxProgress(total, QStringLiteral("Adicionando DDL ") + m_nome);
        // The markings are handed over only when LimparChave is set; the progress advances either
        // way.
        for (TComandoRecebido &marca : m_marcas) {
            if (progresso)
                progresso->IncrementProgress(1);
            if (m_conexao.LimparChave)
                comandos.push_back(std::move(marca));
        }
    }

private:
    // One loaded document on its way to a statement.
    struct Linha
    {
        // Index in JsonValuesRedis, by which a command or a refusal is traced back to its entry.
        int entrada;
        int registro; // record number in the work dataset
        // One value for each column of m_chaves, in the same order.
        QVariantList chave;
        // How many database rows have this key; 0 leads to an insert.
        qint64 qtd = 0;
    };

    // The work dataset is built anew for each call, as its columns follow the table.
    void prepararDataSet()
    {
        ClientDataSet &ds = *m_conexao.m_dataSet;
        ds.close();
        m_conexao.m_dataSet = std::make_unique<ClientDataSet>();
        ClientDataSet &novo = *m_conexao.m_dataSet;
        for (const TTavilField *f : m_tabela.Fields()) {
            // A column that fails is shown and left out, and the others go on. Its values are then
            // ignored in the documents and in the statements; if it is a key column, lerChave
            // refuses every entry.
            try {
                definirColuna(novo, f);
            } catch (const std::exception &e) {
                mostrar(f->Field() + QStringLiteral(" - ") + textoErro(e));
            }
        }
        // The two extra columns belong to the work dataset. carregar sets GERADO itself and skips
        // a member of that name, so a document cannot fill it.
        novo.addField(QStringLiteral("GERADO"), ftBoolean);
        novo.addField(QStringLiteral("OPERACAO_LOG"), ftString, 50);
        novo.createDataSet();
    }

    // Loads one document as a new work row; false (with the reason) when it cannot be.
    bool carregar(const QString &documento, QString *erro)
    {
        nlohmann::json objeto;
        const QByteArray texto = RemoverQuebrasDeLinha(documento).toUtf8();
        QString motivo;
        // The parser reads straight from the buffer of texto, which must stay alive and unchanged
        // during the call.
        if (!json_limitado::le(texto.constData(), texto.constData() + texto.size(), objeto, motivo)) {
            *erro = QStringLiteral("TJSONObject.ParseJSONValue ") + motivo;
            return false;
        }
        // An array or a single value is valid JSON too, but has no members to match with columns.
        if (!objeto.is_object()) {
            *erro = QStringLiteral("TJSONObject.ParseJSONValue documento não é um objeto JSON");
            return false;
        }
        ClientDataSet &ds = *m_conexao.m_dataSet;
        try {
            ds.append();
            for (auto it = objeto.begin(); it != objeto.end(); ++it) {
                dataset::Field *campo = ds.findField(QString::fromStdString(it.key()));
                // Members without a column are ignored, so a sender with more columns is still
                // accepted. A single value that does not convert refuses the whole document.
                if (!campo || campo->fieldName() == QLatin1String("GERADO"))
                    continue;
                campo->setValue(valorRecebido(it.value(), *campo));
            }
            ds.fieldByName(QStringLiteral("GERADO")).setValue(false);
            ds.post();
        } catch (const std::exception &e) {
            // Drops the half-filled row. Without this the next append would start with a row still
            // being edited.
            if (ds.state() != dataset::DataSetState::Browse)
                ds.cancel();
            *erro = QStringLiteral("Converter.JSON.Source(") + textoErro(e);
            return false;
        }
        return true;
    }

    // Takes one group through loading, look-up, sorting and generation. Refusals of single entries
    // are recorded here; other exceptions go up to executar.
    void processaLote(const std::vector<int> &lote, std::vector<TComandoRecebido> &comandos,
                      std::vector<TEntradaRecusada> &recusadas)
    {
        if (lote.empty())
            return;
        ClientDataSet &ds = *m_conexao.m_dataSet;
        // Empties the work dataset on every way out, exceptions included, so that the next group
        // starts without rows of this one. The record numbers kept in Linha are therefore valid
        // only within the group.
        struct Esvazia
        {
            ClientDataSet &ds;
            ~Esvazia()
            {
                ds.setIndexFieldNames(QString());
                ds.first();
                while (!ds.isEmpty())
                    ds.deleteRecord();
            }
        } esvazia{ds};
        std::vector<Linha> linhas;
        for (int entrada : lote) {
            QString erro;
            if (!carregar(m_conexao.JsonValuesRedis[std::size_t(entrada)].Value(), &erro)) {
                mostrar(erro);
                recusadas.push_back({entrada, erro});
                continue;
            }
            // The row just posted is taken as the last one, and its number is kept to find it
            // again after the sort.
            ds.last();
            Linha linha{entrada, ds.recNo(), {}, 0};
            // A row refused for its key stays in the dataset until the group ends, so the numbers
            // already noted do not shift; no Linha points to it, so it yields no statement.
            if (!lerChave(linha, &erro)) {
                recusadas.push_back({entrada, erro});
                continue;
            }
            linhas.push_back(linha);
        }
        // Without rows the look-up would have no select to run.
        if (linhas.empty())
            return;
        consultarExistencia(linhas);
        // rows in key order (received order among equal keys), as the work dataset is ordered by its keys
        std::stable_sort(linhas.begin(), linhas.end(), [this](const Linha &a, const Linha &b) {
            // The first column that differs decides: (1, "B") comes before (2, "A"), and the
            // number 9 before 10. The stable sort matters for a key received twice, whose later
            // document must also be applied later.
            for (int i = 0; i < a.chave.size(); ++i) {
                const int c = chaveTexto(m_chaves[std::size_t(i)])
                                  ? QString::compare(a.chave[i].toString(), b.chave[i].toString())
                                  : (a.chave[i].toLongLong() < b.chave[i].toLongLong()
                                         ? -1
                                         : a.chave[i].toLongLong() > b.chave[i].toLongLong());
                if (c != 0)
                    return c < 0;
            }
            return false;
        });
        geraComandos(linhas, comandos, recusadas);
    }

    // Joins the key into one map key. The control character between the parts keeps ("1", "23")
    // and ("12", "3") apart.
    static QString textoChave(const QVariantList &chave)
    {
        QStringList partes;
        for (const QVariant &v : chave)
            partes << v.toString();
        return partes.join(QChar(0x1f));
    }

    // Fills the key in the order of m_chaves. A null is refused because an SQL comparison with
    // null matches no row.
    bool lerChave(Linha &linha, QString *erro)
    {
        ClientDataSet &ds = *m_conexao.m_dataSet;
        for (const TTavilField *f : m_chaves) {
            const dataset::Field *campo = ds.findField(f->Field());
            if (!campo || campo->isNull()) {
                *erro = QStringLiteral("Documento sem a chave %1").arg(f->Field());
                return false;
            }
            if (chaveTexto(f)) {
                linha.chave << campo->asString();
            } else {
                bool ok = false;
                // A failed conversion yields 0, which would address some other row; the flag turns
                // it into a refusal instead.
                const qint64 v = campo->value().toLongLong(&ok);
                if (!ok) {
                    *erro = QStringLiteral("Chave %1 não numérica").arg(f->Field());
                    return false;
                }
                linha.chave << v;
            }
        }
        return true;
    }

    // One look-up for the whole group: "select count(*) as QTD, <n> as LINHA from T where K = :Pi" for
    // each row, joined with "union all", every key value bound.
    void consultarExistencia(std::vector<Linha> &linhas)
    {
        QStringList partes;
        // Each value is stored with whether it is bound as text. Its position is its parameter
        // number: with two key columns, the first row uses :P0 and :P1, the second :P2 and :P3.
        std::vector<std::pair<QVariant, bool>> valores;
        for (std::size_t n = 0; n < linhas.size(); ++n) {
            QString condicoes;
            for (std::size_t i = 0; i < m_chaves.size(); ++i) {
                condicoes += (i == 0 ? QStringLiteral(" where ") : QStringLiteral(" and ")) +
                             QStringLiteral("%1 = :P%2").arg(m_chaves[i]->Field()).arg(valores.size());
                valores.emplace_back(linhas[n].chave[int(i)], chaveTexto(m_chaves[i]));
            }
            // LINHA carries the index of the row, as a union promises no order. A count without
            // grouping returns one line even when nothing matches, so each row gets its answer.
            partes << QStringLiteral("select count(*) as QTD, %1 as LINHA from %2%3")
                          .arg(n)
                          .arg(m_nome, condicoes);
        }
        m_query.setSql(partes.join(QStringLiteral(" union all ")));
        for (std::size_t i = 0; i < valores.size(); ++i) {
            db::Param &p = m_query.param(QStringLiteral("P%1").arg(i));
            if (valores[i].second)
                p.setString(valores[i].first.toString());
            else
                p.setInteger(valores[i].first.toLongLong());
        }
        // Closes the caller's query even when reading fails, leaving it ready for the next group.
        struct Fecha
        {
            db::Query &q;
            ~Fecha() { q.close(); }
        } fecha{m_query};
        // The at() call checks the index, so an unexpected LINHA raises an exception instead of
        // writing outside the vector.
        for (m_query.open(); !m_query.eof(); m_query.next())
            linhas.at(std::size_t(m_query.field(QStringLiteral("LINHA")).asInt64())).qtd =
                m_query.field(QStringLiteral("QTD")).asInt64();
    }

    // Walks the sorted rows and builds one command and one marking for each accepted row. A key
    // received twice and absent from the database gives an insert for the first document and an
    // update for the second.
    void geraComandos(std::vector<Linha> &linhas, std::vector<TComandoRecebido> &comandos,
                      std::vector<TEntradaRecusada> &recusadas)
    {
        ClientDataSet &ds = *m_conexao.m_dataSet;
        // Both generators are reused from row to row, so each must be emptied after its statement
        // or its columns would carry over to the next.
        TObjGeradorInsertMU insert(m_nome);
        TObjGeradorUpdateMU update(m_nome);
        std::map<QString, bool> inseridas; // keys whose insert this group already generated
        for (Linha &linha : linhas) {
            // The sort changed the order of linhas only, so the dataset has to be moved to the
            // row's own record.
            ds.setRecNo(linha.registro);
            TComandoRecebido comando;
            comando.entradas = {linha.entrada};
            const QString chave = textoChave(linha.chave);
            const bool jaGerada = inseridas.count(chave) > 0;
            if (linha.qtd == 0 && !jaGerada) {
                for (const TTavilField *f : m_tabela.Fields()) {
                    const dataset::Field *campo = ds.findField(f->Field());
                    // Null columns stay out of the statement. The same test in the update leaves
                    // the stored value as it is.
                    if (f->IsIgnoredSelectField || !campo || campo->isNull())
                        continue;
                    if (colunaBlob(f->getFieldType()))
                        insert.addFieldValueBlob(*campo);
                    else
                        insert.addFieldValue(f->Field(), valorGerador(*campo), f->getFieldType());
                }
                // The bound form must be taken first, because getDDL(true) clears the columns.
                comando.comando = insert.getComando();
                comando.texto = insert.getDDL(true);
                inseridas[chave] = true; // marcaGerados: later rows of this key become updates
            } else {
                for (const TTavilField *f : m_tabela.Fields()) {
                    const dataset::Field *campo = ds.findField(f->Field());
                    if (f->IsIgnoredSelectField || !campo || campo->isNull())
                        continue;
                    // Built like the insert, except that the last argument makes a key column a
                    // condition instead of a value to set.
                    if (colunaBlob(f->getFieldType()))
                        update.addFieldValueBlob(*campo);
                    else
                        update.addFieldValue(f->Field(), valorGerador(*campo), f->getFieldType(),
                                             f->PK() || f->UNQ || f->UNQ_VIRTUAL);
                }
                // Only EPersistencia is handled for the single entry; any other exception fails
                // the group. When it is raised, getDDL(true) has not cleared the generator, so
                // clearDDL must do it.
                try {
                    comando.comando = update.getComando();
                    comando.texto = update.getDDL(true);
                } catch (const EPersistencia &e) {
                    // No update without its whole key: this entry is refused, the others go on.
                    update.clearDDL();
                    mostrar(e.mensagem());
                    recusadas.push_back({linha.entrada, e.mensagem()});
                    continue;
                }
                comando.atualizacao = true;
            }
            comandos.push_back(std::move(comando));
            // Reached only by rows that got a command, so a refused entry never has its log
            // marked.
            m_marcas.push_back(marcacao(linha));
        }
    }

    // Gives the marking in both forms. For table T with keys EMP = 3 and COD = 'A' the bound form
    // is "update T_log set SINC_LOG = 1 where EMP = :P0 and COD = :P1", with 3 and A as
    // parameters.
    TComandoRecebido marcacao(const Linha &linha) const
    {
        TComandoRecebido marca;
        marca.entradas = {linha.entrada};
        TParamsCreateJson::montaConsultaExistencia(m_tabela, linha.chave, &marca.texto);
        QStringList condicoes;
        for (std::size_t i = 0; i < m_chaves.size(); ++i) {
            condicoes << QStringLiteral("%1 = :P%2").arg(m_chaves[i]->Field()).arg(i);
            // The position in parametros must equal the number in the :P name.
            marca.comando.parametros.push_back(
                {linha.chave[int(i)], chaveTexto(m_chaves[i]) ? ftString : ftLargeint});
        }
        marca.comando.sql = QStringLiteral("update %1_log set SINC_LOG = 1 where ").arg(m_nome) +
                            condicoes.join(QStringLiteral(" and "));
        return marca;
    }

    TParamConexaoRedis &m_conexao;
    TTabela &m_tabela;
    db::Query &m_query;
    // The order here fixes the order of Linha::chave.
    std::vector<TTavilField *> m_chaves;
    QString m_nome;
    // Collected over all groups and handed over at the end of executar.
    std::vector<TComandoRecebido> m_marcas;
};

void TParamsCreateJson::gerarDDLRegistros(TTabela &_aTabela, std::vector<TComandoRecebido> &comandos,
                                          std::vector<TEntradaRecusada> &recusadas, db::Query &_aQuery)
{
    // Cleared first, so that after an exception the lists hold results of this call only.
    comandos.clear();
    recusadas.clear();
    TConstrutorDDLRegistros(m_conexao, _aTabela, _aQuery).executar(comandos, recusadas);
}

// The same generation for callers that want only the texts. The list of refused entries is local
// and is dropped on return.
void TParamsCreateJson::gerarDDLRegistros(TTabela &_aTabela, QStringList &_aLista, db::Query &_aQuery)
{
    _aLista.clear();
    std::vector<TComandoRecebido> comandos;
    std::vector<TEntradaRecusada> recusadas;
    // Copies the texts in its destructor, so the caller's list is filled even when the generation
    // throws. It must be declared after comandos, so that it is destroyed while that vector still
    // exists.
    struct Copia
    {
        std::vector<TComandoRecebido> &comandos;
        QStringList &lista;
        ~Copia()
        {
            for (const TComandoRecebido &c : comandos)
                lista << c.texto;
        }
    } copia{comandos, _aLista};
    gerarDDLRegistros(_aTabela, comandos, recusadas, _aQuery);
}

} // namespace tavil::shared
