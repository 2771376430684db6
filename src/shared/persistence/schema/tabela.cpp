/*
 * Carries values between the columns of a table and the rows of its query, and saves or deletes
 * those rows. Each column holds a pending ValorField, which reads prefer to the row and which is
 * emptied by a move, a save or a close. Opening goes through gerarSql and abrirQuery; saving by
 * default goes through gravarPadrao and gravarSemValidacoes to gravarAlteracoes, which sends the
 * posted rows to the database. Deleting ends in gravarAlteracoes as well.
 */
#include "shared/persistence/schema/tabela.h"

#include <stdexcept>

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/dataset_error.h"
#include "platform/db/query.h"
#include "shared/persistence/schema/valor_field.h"

namespace tavil::shared {

using namespace platform;
using dataset::DataSetState;

TTabela::TTabela(QObject *_aAOwner, db::Connection *_aConnection, const QString &_aNomeClasse)
    : TCrudObjectTabela(_aAOwner, _aConnection)
{
    if (_aConnection)
        m_consulta = std::make_unique<db::Query>(*_aConnection);
    m_eventoGravar = [this] { gravarPadrao(); };
    if (m_nome.isEmpty())
        m_nome = _aNomeClasse;
}

TTabela::~TTabela() = default; // the columns are children of the table

// --- columns and name

TTavilField *TTabela::addField()
{
    auto *f = new TTavilField(this, NomeTabela());
    m_fields.push_back(f);
    return f;
}

TTavilField *TTabela::FieldDefinitions(const QString &_aFieldName) const
{
    const QString nome = _aFieldName.trimmed().toUpper();
    for (TTavilField *f : m_fields)
        if (f->Field().toUpper() == nome)
            return f;
    return nullptr;
}

TTavilField *TTabela::getIndexField(int _aIndexField) const
{
    if (_aIndexField < 0 || std::size_t(_aIndexField) >= m_fields.size())
        throw std::out_of_range("TTabela::getIndexField: posição fora da lista de colunas");
    return m_fields[std::size_t(_aIndexField)];
}

void TTabela::addAllFieldsAsIsIgnoredSelectField(bool _aIgnored)
{
    for (TTavilField *f : m_fields)
        f->IsIgnoredSelectField = _aIgnored;
}

void TTabela::limparValoresFields()
{
    for (TTavilField *f : m_fields)
        f->ValorField = QVariant();
}

// m_nome is kept in the form of a class name: the leading "T" goes and "88_" stands for "$", so
// "TRDB88_FIELDS" gives "RDB$FIELDS".
QString TTabela::NomeTabela() const
{
    QString nome = m_nome;
    nome.replace(QStringLiteral("88_"), QStringLiteral("$"));
    return nome.mid(1);
}

void TTabela::setNomeTabela(const QString &nome)
{
    m_nome = QLatin1Char('T') + nome;
    for (TTavilField *f : m_fields)
        f->TableName = nome;
}

// --- shaping

void TTabela::JustFields(const QString &_aFields)
{
    // Each entry after the first brings its own comma: "ID" and then "NOME" are stored as "ID" and
    // " ,NOME".
    m_justFields << (m_justFields.isEmpty() ? _aFields : QStringLiteral(" ,") + _aFields);
}

void TTabela::addFieldExtra(const QString &_aFields)
{
    m_fieldsExtra << QStringLiteral(" ,") + _aFields;
}

void TTabela::addJoins(const QString &_aJoin)
{
    m_joins << _aJoin;
}

void TTabela::addWhere(const QString &_aWhere)
{
    m_wheres << _aWhere;
}

void TTabela::addOrderBy(const QString &_aOrder)
{
    m_orderBy << (m_orderBy.isEmpty() ? QStringLiteral("order by ") : QStringLiteral(" ,")) + _aOrder;
}

void TTabela::addDistinct(const QString &_aDistinct)
{
    m_distinct = _aDistinct;
}

// The columns given to JustFields and the text of addDistinct stay in force.
void TTabela::limparJoinsExtras()
{
    m_joins.clear();
    m_wheres.clear();
    m_orderBy.clear();
    m_fieldsExtra.clear();
}

void TTabela::usarTransacao(db::Transaction *transacao)
{
    // m_consulta is this class's own query, unknown to the base, and has to join the transaction
    // separately.
    TCrudObjectTabela::usarTransacao(transacao);
    if (m_consulta)
        m_consulta->setTransaction(transacao);
}

// --- rows

void TTabela::abrirQuery()
{
    // Values are bound before opening, to the parameters of the current statement, so callers run
    // gerarSql first. They also check that there is a query.
    for (TTavilField *f : m_parametrosSelect)
        vincularValor(QueryProvider()->query().param(f->Field()), f->getFieldType(), f->SubType,
                      f->ValorField);
    Query()->close();
    Query()->open();
}

void TTabela::abrir()
{
    if (!Query())
        return;
    gerarSql(true);
    abrirQuery();
    dataset::ClientDataSet &q = *Query();
    QStringList ordem;
    for (int i = 0; i < q.fieldCount(); ++i)
        q.field(i).setReadOnly(false);
    // Rows are ordered by the key and unique columns, in the order the columns were added, leaving
    // out those the select did not bring; keys EMPRESA and ID give "EMPRESA;ID".
    for (TTavilField *f : m_fields)
        if ((f->PK() || f->UNQ) && q.findField(f->Field()))
            ordem << f->Field();
    q.setIndexFieldNames(ordem.join(QLatin1Char(';')));
    q.first();
}

// Values are emptied before the move, here and in the other three moves, because getValorVariant
// prefers them to the row and would go on answering with the old record.
void TTabela::primeiro()
{
    limparValoresFields();
    TCrudObjectTabela::primeiro();
}

void TTabela::proximo()
{
    limparValoresFields();
    TCrudObjectTabela::proximo();
}

void TTabela::anterior()
{
    limparValoresFields();
    TCrudObjectTabela::anterior();
}

void TTabela::ultimo()
{
    limparValoresFields();
    TCrudObjectTabela::ultimo();
}

void TTabela::fechar()
{
    limparValoresFields();
    if (Query())
        Query()->close();
}

namespace {

// Closes the main query on the way out when the operation opened it.
struct FechaQuery
{
    dataset::ClientDataSet *query = nullptr;
    ~FechaQuery()
    {
        if (query)
            query->close();
    }
};

} // namespace

void TTabela::gravar()
{
    m_eventoGravar();
}

void TTabela::gravarPadrao()
{
    if (!Query())
        return;
    dataset::ClientDataSet &q = *Query();
    FechaQuery fecha;
    if (q.active()) {
        // Columns without a value take the row's, so unset ones are saved unchanged. A column
        // marked SetValueToNull may be filled here too, but gravarSemValidacoes tests the mark
        // first and still writes null.
        for (TTavilField *f : m_fields)
            if (!f->ValorField.isValid())
                if (const dataset::Field *coluna = q.findField(f->Field()))
                    f->ValorField = coluna->value();
    } else {
        // A closed query is opened on the key values alone, and fecha closes it again even if
        // saving fails.
        gerarSql(false);
        abrirQuery();
        fecha.query = &q;
    }
    if (q.state() != DataSetState::Edit && q.state() != DataSetState::Insert) {
        // Editing needs both a yes from existeRegistro and a row loaded in the query; otherwise a
        // new row is added. A row already being edited or inserted is used as it is.
        if (existeRegistro() && !q.isEmpty())
            q.edit();
        else
            q.append();
    }
    gravarSemValidacoes();
}

void TTabela::gravarAlteracoes()
{
    dataset::ClientDataSet &q = *Query();
    try {
        q.applyUpdates(transacao());
    } catch (...) {
        // Changes that were refused are dropped, or they would go out again with the next save.
        q.cancelUpdates();
        throw;
    }
}

void TTabela::gravarSemValidacoes()
{
    if (!Query())
        return;
    dataset::ClientDataSet &q = *Query();
    // Both are read now, since post ends the edit and may move the row when a key changes;
    // terminar uses them to go back to the same row number.
    const bool editando = q.state() == DataSetState::Edit;
    const int registro = q.recNo();
    auto terminar = [&] {
        limparValoresFields();
        if (editando && registro >= 1 && registro <= q.recordCount())
            q.setRecNo(registro);
    };
    try {
        for (TTavilField *f : m_fields) {
            // The mark beats any value and serves once; a column with neither is left as the row
            // has it.
            if (f->SetValueToNull) {
                q.fieldByName(f->Field()).clear();
                f->SetValueToNull = false;
            } else if (f->ValorField.isValid()) {
                q.fieldByName(f->Field()).setValue(converterValor(f->ValorField, f->getFieldType()));
            }
        }
        q.post();
        gravarAlteracoes();
    } catch (const std::exception &e) {
        // Still editing means the failure came before post finished; after a failed
        // gravarAlteracoes the pending changes are already cancelled.
        if (q.state() == DataSetState::Edit || q.state() == DataSetState::Insert)
            q.cancel();
        mostrarErro(e);
        terminar();
        throw;
    }
    terminar();
}

void TTabela::gravarInsert()
{
    db::Query *comando = Execute();
    if (!comando)
        return;
    struct LimpaValores
    {
        TTabela *tabela;
        ~LimpaValores() { tabela->limparValoresFields(); }
    } limpa{this};
    // Parameters are matched by column name, so columns the insert does not mention are passed
    // over.
    for (TTavilField *f : m_fields) {
        if (!comando->hasParam(f->Field()))
            continue;
        db::Param &p = comando->param(f->Field());
        if (f->SetValueToNull) {
            p.setNull();
            f->SetValueToNull = false;
        } else if (f->ValorField.isValid()) {
            vincularValor(p, f->getFieldType(), f->SubType, f->ValorField);
        }
    }
    TCrudObjectTabela::gravarInsert();
}

void TTabela::deletar()
{
    if (!Query())
        return;
    dataset::ClientDataSet &q = *Query();
    // With the query open and browsing, the current row is the one meant and no key value is asked
    // for.
    if (q.active() && q.state() == DataSetState::Browse) {
        if (!q.isEmpty()) {
            q.deleteRecord();
            gravarAlteracoes();
        }
        return;
    }
    // without the whole key the select below would reach other rows than the one meant
    QStringList chaves;
    bool faltaValor = false;
    for (TTavilField *f : m_fields) {
        if (!colunaChave(f))
            continue;
        chaves << f->Field();
        faltaValor = faltaValor || !f->ValorField.isValid();
    }
    if (chaves.isEmpty() || faltaValor)
        throw EPersistencia(
            QStringLiteral("Exclusão não realizada: informe o valor da chave (%1) do registro da tabela %2.")
                .arg(chaves.join(QStringLiteral(", ")), NomeTabela()));
    gerarSql(false);
    abrirQuery();
    FechaQuery fecha{&q};
    if (!q.isEmpty()) {
        q.first();
        q.deleteRecord();
        gravarAlteracoes();
    }
}

// --- values by name

namespace {

TTavilField *campoExato(const std::vector<TTavilField *> &campos, const QString &nome)
{
    for (TTavilField *f : campos)
        if (f->Field() == nome)
            return f;
    return nullptr;
}

TTavilField *campoSemCaixa(const std::vector<TTavilField *> &campos, const QString &nome)
{
    for (TTavilField *f : campos)
        if (f->Field().compare(nome, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

} // namespace

// A value set on the column wins over the row: with ID 5 in the row and 9 set, the answer is 9.
// While a new row is being inserted only set values are seen; with nothing found the result is an
// invalid QVariant. Set values are looked up by exact case, though the setters ignore case.
QVariant TTabela::getValorVariant(const QString &nome) const
{
    if (const TTavilField *f = campoExato(m_fields, nome); f && f->ValorField.isValid())
        return f->ValorField;
    const dataset::ClientDataSet *q = Query();
    if (q && (q->state() == DataSetState::Browse || q->state() == DataSetState::Edit))
        if (const dataset::Field *coluna = q->findField(nome))
            return coluna->value();
    return {};
}

qint64 TTabela::getValorInt64(const QString &nome) const
{
    return valorInt64(getValorVariant(nome));
}

int TTabela::getValorInteger(const QString &nome) const
{
    return int(valorInt64(getValorVariant(nome)));
}

QString TTabela::getValorString(const QString &nome) const
{
    return valorString(getValorVariant(nome));
}

double TTabela::getValorFloat(const QString &nome) const
{
    return valorFloat(getValorVariant(nome));
}

QDateTime TTabela::getValorDateTime(const QString &nome) const
{
    return valorDateTime(getValorVariant(nome), QDateTime::currentDateTime());
}

// A name with no column is ignored, here and in the other setters.
void TTabela::setValorInteger(const QString &nome, qint64 valor)
{
    if (TTavilField *f = campoSemCaixa(m_fields, nome))
        f->ValorField = valor;
}

void TTabela::setValorString(const QString &nome, const QString &valor)
{
    if (TTavilField *f = campoSemCaixa(m_fields, nome))
        f->ValorField = valor;
}

void TTabela::setValorFloat(const QString &nome, double valor)
{
    if (TTavilField *f = campoSemCaixa(m_fields, nome))
        f->ValorField = valor;
}

void TTabela::setValorVariant(const QString &nome, const QVariant &valor)
{
    TTavilField *f = campoSemCaixa(m_fields, nome);
    if (!f)
        return;
    if (f->getFieldType() == ftDate || f->getFieldType() == ftDateTime) {
        // An empty date mask counts as no entry: the value the column had before stays, and it is
        // not set to null.
        const QString texto = valor.typeId() == QMetaType::QString ? valor.toString() : QString();
        if (texto == QLatin1String("  /  /    ") || texto == QLatin1String("00/00/0000"))
            return;
    }
    f->ValorField = valor;
}

} // namespace tavil::shared
