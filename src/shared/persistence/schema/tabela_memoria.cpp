// The in-memory copy of a table object's rows: read, changed and added in memory, then written back.
#include "shared/persistence/schema/tabela.h"

#include "platform/dataset/client_dataset.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"
#include "shared/routines/messages/messages_on_exit.h"

namespace tavil::shared {

using namespace platform;
using dataset::ClientDataSet;
using dataset::DataSetState;

namespace {

// Marker column of each memory row: 1 for a row that is in the database, 0 for one that exists
// only in memory. persistirDataSetMem chooses between update and insert by it.
const QString kGravadoBanco = QStringLiteral("GRAVADO_BANCO");

// The memory column type of a result column type; false for a type the copy does not hold.
bool tipoMemoria(FieldType tipo, FieldType *memoria)
{
    switch (tipo) {
    case ftString:
    case ftWord:
    case ftFixedChar:
        *memoria = ftString;
        return true;
    case ftSmallint:
    case ftInteger:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftLargeint:
    case ftTimeStamp:
        *memoria = tipo;
        return true;
    // ftBlob ends here too. The output is left untouched, and startDataSetMem turns the false into
    // an EPersistencia naming the column.
    default:
        return false;
    }
}

} // namespace

// Takes the column structure from the main query when it is active, and its rows only when it is
// browsing. Without an active query the copy has just the marker column.
void TTabela::startDataSetMem()
{
    // Any earlier copy is destroyed here with its unsaved rows, and pointers obtained from
    // DataSetMemoria() before this call become invalid.
    m_dataSetMemoria = std::make_unique<ClientDataSet>();
    ClientDataSet &mem = *m_dataSetMemoria;
    mem.objectName = QStringLiteral("DataSetMemoria");
    ClientDataSet *q = Query();
    if (q && q->active()) {
        for (int i = 0; i < q->fieldCount(); ++i) {
            const dataset::Field &coluna = q->field(i);
            FieldType tipo = ftUnknown;
            if (!tipoMemoria(coluna.dataType(), &tipo))
                throw EPersistencia(QStringLiteral("FieldName:%1 DataType:%2 not supported")
                                        .arg(coluna.fieldName(), fieldTypeName(coluna.dataType())));
            mem.addField(coluna.fieldName(), tipo, tipo == ftString ? coluna.size() : 0);
        }
    }
    mem.addField(kGravadoBanco, ftInteger);
    mem.createDataSet();
    if (!q || q->state() != DataSetState::Browse)
        return;
    for (q->first(); !q->eof(); q->next()) {
        mem.append();
        // Values are copied by name for the declared columns only. A result column that comes from
        // an extra field or a join exists in the copy but receives no value.
        for (TTavilField *f : m_fields) {
            const dataset::Field *origem = q->findField(f->Field());
            dataset::Field *destino = mem.findField(f->Field());
            if (origem && destino)
                destino->setValue(origem->value());
        }
        mem.fieldByName(kGravadoBanco).setAsInteger(1);
        mem.post();
    }
    // The index is set after loading, so the rows are appended in the order of the query and
    // sorted afterwards.
    mem.setIndexFieldNames(q->indexFieldNames());
    mem.first();
}

void TTabela::InsertDataSetMem()
{
    if (!m_dataSetMemoria)
        startDataSetMem();
    ClientDataSet &mem = *m_dataSetMemoria;
    mem.append();
    // A column without a valid ValorField is not assigned, which differs from assigning it a null.
    for (TTavilField *f : m_fields)
        if (f->ValorField.isValid())
            mem.fieldByName(f->Field()).setValue(f->ValorField);
    mem.fieldByName(kGravadoBanco).setAsInteger(0);
    mem.post();
}

// Changes the current memory row with the values set, or adds a row when there is none to change.
// The marker is not touched, so an edited row that was never written is still inserted later.
void TTabela::EditDataSetMem()
{
    if (!m_dataSetMemoria || m_dataSetMemoria->isEmpty()) {
        InsertDataSetMem();
        return;
    }
    ClientDataSet &mem = *m_dataSetMemoria;
    mem.edit();
    for (TTavilField *f : m_fields)
        if (f->ValorField.isValid())
            mem.fieldByName(f->Field()).setValue(f->ValorField);
    mem.post();
}

void TTabela::persistirDataSetMem()
{
    if (!m_dataSetMemoria || !getConnection())
        return;
    ClientDataSet &mem = *m_dataSetMemoria;
    // Without a PK or UNQ column a stored row cannot be found again, so every row then takes the
    // insert path, whatever its marker says.
    bool temChaves = false;
    for (TTavilField *f : m_fields)
        temChaves = temChaves || f->PK() || f->UNQ;

    const int posicao = mem.recNo();
    std::vector<int> marcados; // rows inserted now and marked as read, by position
    // A failing row's error is shown once the transaction has been rolled back, not while it holds the
    // rows written before it.
    TMensagensAoSair mensagens;
    // Locals are destroyed in reverse order: restaura first detaches the table from the
    // transaction, then the transaction goes, and the messages come last.
    db::Transaction transacao(*getConnection());
    struct Restaura
    {
        TTabela *tabela;
        ClientDataSet &mem;
        int posicao;
        ~Restaura()
        {
            tabela->usarTransacao(nullptr);
            // The range check covers an empty copy, where there is no row to return to.
            if (posicao >= 1 && posicao <= mem.recordCount())
                mem.setRecNo(posicao);
        }
    } restaura{this, mem, posicao};
    usarTransacao(&transacao);

    auto valoresDaLinha = [&](bool soChaves) {
        for (TTavilField *f : m_fields) {
            if (soChaves && !f->PK() && !f->UNQ)
                continue;
            if (const dataset::Field *coluna = mem.findField(f->Field()))
                f->ValorField = coluna->value();
        }
    };
    try {
        for (mem.first(); !mem.eof(); mem.next()) {
            // Values left from the previous row would otherwise mix with this one where a column
            // is missing from the copy.
            limparValoresFields();
            if (mem.fieldByName(kGravadoBanco).asInteger() == 1 && temChaves) {
                // Only the keys are set while the row is looked up, since a value set on another
                // column can act as a filter. The full row is set afterwards for gravar.
                valoresDaLinha(true);
                abrir();
                valoresDaLinha(false);
                gravar();
            } else {
                valoresDaLinha(false);
                gravarInsert();
                // Rows already marked 1 can also arrive here, in a table without keys. They are
                // not recorded in marcados, so a rollback does not turn them into new rows.
                if (mem.fieldByName(kGravadoBanco).asInteger() != 1) {
                    // written: a second write-back updates it instead of inserting it again
                    mem.edit();
                    mem.fieldByName(kGravadoBanco).setAsInteger(1);
                    mem.post();
                    marcados.push_back(mem.recNo());
                }
            }
        }
        transacao.commit();
    } catch (...) {
        try {
            // The rollback has its own handler so that its failure does not replace the error that
            // caused it, which is raised again below.
            if (transacao.isActive())
                transacao.rollback();
        } catch (const db::DbError &) {
            // A lost connection: the server rolled the work back itself.
        }
        limparValoresFields();
        for (int registro : marcados) {
            mem.setRecNo(registro);
            mem.edit();
            mem.fieldByName(kGravadoBanco).setAsInteger(0);
            mem.post();
        }
        throw;
    }
}

} // namespace tavil::shared
