/*
 * Clears, duplicates and copies client datasets, matching fields by name so that source and
 * destination may differ in field order. The record copies all pass through one template, which
 * puts the destination in insert or edit state, calls the field copy for the source's type and
 * posts. The multi-record copy repeats that while it moves the source's cursor.
 */
#include "shared/routines/data/dataset_helpers.h"

#include <QVector>

#include "platform/dataset/client_dataset.h"
#include "platform/db/query.h"

namespace tavil::shared {

using platform::dataset::ClientDataSet;
using platform::dataset::Field;

void LimpaClientDataSet(platform::dataset::ClientDataSet &dataSet)
{
    if (!dataSet.active())
        return;
    dataSet.close();
    dataSet.setIndexFieldNames(QString());
    dataSet.setFiltered(false);
    dataSet.setFilter(nullptr);
}

bool ExisteCampo(const ClientDataSet &dataSet, const QString &nome)
{
    return dataSet.findField(nome) != nullptr;
}

bool ExisteCampo(const platform::db::Query &query, const QString &nome)
{
    return query.fieldIndex(nome) >= 0;
}

void DuplicaRegistro(ClientDataSet &dataSet)
{
    // The values must be read before append(), which makes the new record the current one.
    // Non-data fields are read too, so that positions in the list match field indexes in the
    // second loop.
    QVector<QVariant> valores;
    valores.reserve(dataSet.fieldCount());
    for (int i = 0; i < dataSet.fieldCount(); ++i)
        valores.append(dataSet.field(i).value());
    dataSet.append();
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        Field &campo = dataSet.field(i);
        if (campo.isDataField())
            campo.setValue(valores.at(i));
    }
}

void CopiaEstruturaDataSet(const ClientDataSet &origem, ClientDataSet &destino)
{
    if (destino.active())
        destino.close();
    for (int i = 0; i < origem.fieldCount(); ++i) {
        const Field &campo = origem.field(i);
        // A field that the destination already has keeps its own type and size.
        if (!campo.isDataField() || destino.findField(campo.fieldName()))
            continue;
        // Not required, so a record whose source value is null can still be posted.
        destino.addField(campo.fieldName(), campo.dataType(), campo.size()).setRequired(false);
    }
    destino.createDataSet();
}

void CopiaCamposMesmoNome(const ClientDataSet &origem, ClientDataSet &destino)
{
    for (int i = 0; i < origem.fieldCount(); ++i) {
        const Field &campo = origem.field(i);
        if (!campo.isDataField())
            continue;
        if (Field *alvo = destino.findField(campo.fieldName()))
            alvo->setValue(campo.value());
    }
}

void CopiaCamposMesmoNome(const platform::db::Query &origem, ClientDataSet &destino)
{
    for (int i = 0; i < origem.fieldCount(); ++i) {
        if (Field *alvo = destino.findField(origem.fieldInfo(i).name))
            alvo->setValue(origem.field(i).asVariant());
    }
}

namespace {

template <typename Origem> void copiaRegistro(bool novo, const Origem &origem, ClientDataSet &destino)
{
    if (novo)
        destino.insert();
    else
        destino.edit();
    // Overload resolution on Origem picks the dataset or the query version.
    CopiaCamposMesmoNome(origem, destino);
    destino.post();
}

} // namespace

void CopiaRegistroAtual(bool novo, const ClientDataSet &origem, ClientDataSet &destino)
{
    copiaRegistro(novo, origem, destino);
}

void CopiaRegistroAtual(bool novo, const platform::db::Query &origem, ClientDataSet &destino)
{
    copiaRegistro(novo, origem, destino);
}

void CopiaRegistrosDataSet(ClientDataSet &origem, ClientDataSet &destino, int quantidade)
{
    if (origem.isEmpty())
        return;
    if (quantidade < 0)
        origem.first();
    // The loop copies before it tests, so it needs a current record: a source already at its end
    // is put back on its last record, which is then copied even when quantidade is 0.
    if (origem.eof())
        origem.last();
    int copiados = 0;
    do {
        CopiaRegistroAtual(true, origem, destino);
        ++copiados;
        // The source does not advance after the last copy asked for. With quantidade 2 it copies,
        // moves once, copies again and stops on the second record; a source that ends sooner stops
        // the loop by eof().
        if (quantidade <= 0 || copiados < quantidade)
            origem.next();
    } while (!origem.eof() && (quantidade <= 0 || copiados < quantidade));
}

} // namespace tavil::shared
