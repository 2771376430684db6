#pragma once

#include <memory>

#include <QString>
#include <QStringList>

#include "platform/dataset/client_dataset.h"

namespace tavil::test {

// An open in-memory list of (id, DESCRICAO) rows, ids from 1 in order, as the card dialogs get their
// brands and administrators.
inline std::unique_ptr<platform::dataset::ClientDataSet> ListaDescricoes(const QString &campoId,
                                                                         const QStringList &descricoes)
{
    auto cds = std::make_unique<platform::dataset::ClientDataSet>();
    cds->addField(campoId, platform::ftInteger);
    cds->addField(QStringLiteral("DESCRICAO"), platform::ftString, 50);
    cds->createDataSet();
    int id = 0;
    for (const QString &d : descricoes) {
        cds->append();
        cds->fieldByName(campoId).setAsInteger(++id);
        cds->fieldByName(QStringLiteral("DESCRICAO")).setAsString(d);
        cds->post();
    }
    return cds;
}

} // namespace tavil::test
